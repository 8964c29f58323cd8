// Text files of lines, read whole and saved whole: the divisions files, a
// report shown or saved from the report window, a data file edited in the
// program. Unlike the line files of common/LineFiles.h these answer with bool
// and error text, and every save goes through the safe writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/FileAsRead.h"

// The most bytes a text file shown or edited in a report window may hold
// (the reader refuses a larger one unread): a report of a whole season's box
// scores is some tens of MB.
inline constexpr std::uint64_t kMaxTextFileBytes = std::uint64_t{256} << 20;
// Reads a text file into lines (LF or CR LF); false when it cannot be read,
// with *why (when given) saying why ("not a regular file", ...; empty for a
// missing file). asRead (when given) tells what was read.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines, std::string* why = nullptr,
                   platform::FileAsRead* asRead = nullptr);
// The message of a text file ReadTextLines could not read, with its why:
// "Cannot open file "<path>" (<why>)." ("Cannot open file "<path>"." for a
// missing file).
std::string CannotOpenFileText(const std::string& path, const std::string& why);
// The lines as WriteTextLines and SaveTextLines write them: the first
// without the bytes of a byte-order mark at its start (WithoutLeadingMarks),
// since every reader takes a file that begins with them for a marked one and
// would read the lines after them as UTF-8. So the file holds exactly these
// lines, and reads back as them.
std::vector<std::string> TextLinesAsSaved(std::vector<std::string> lines);
// Writes lines (as saved) with CR LF ends, replacing the file safely (a report saved to
// a file the user chose); false on failure.
[[nodiscard]] bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines,
                                  std::string* error = nullptr);
// Saves a data file of lines (as saved, CR LF ends) over the file as it was read (read:
// what was read of it, platform::SaveFileAsRead): false, writing nothing,
// when it was changed since (*changed set, when given; error
// platform::ChangedSinceReadText) or could not be written (error says why).
// On success read describes the file written.
[[nodiscard]] bool SaveTextLines(const std::string& path, const std::vector<std::string>& lines,
                                 platform::FileAsRead& read, std::string* error = nullptr, bool* changed = nullptr);
