// Conversion between the core's Windows-1252 byte strings and QString.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// Windows-1252 bytes to a QString, with the full code page table.
QString ToQString(std::string_view text);
// A text the program says to the user (a message, the status line, a
// caption), which may name files and folders: the code page's text as
// ToQString gives it, and each path put into it between its marks
// (PathInText, platform/core/CodePage.h) as the file system names it.
QString ToQMessage(std::string_view text);
// A QString to Windows-1252 bytes; characters the code page lacks become "?".
std::string FromQString(const QString& text);

// File paths keep the bytes they have on disk: these use the file system's
// encoding (UTF-8), not the code page, so a path from a dialog opens the same
// file. A byte of a name that begins no UTF-8 character (a name the program
// made from a text of the code page) shows as the code page's character.
QString ToQPath(const std::string& path);
std::string FromQPath(const QString& path);
