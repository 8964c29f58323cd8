// The program start directory and the web include files: the page-top and
// page-bottom files copied into every page of the web sites.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// Program start directory ("." until the main window sets it) and the names
// of the page-top and page-bottom include files. The start directory field
// holds any Linux path rather than the 91 characters of the Windows program.
inline constexpr std::size_t kBaseDirSize = 4096;
inline constexpr std::size_t kHtmlNameSize = 81;
extern char BaseDirBuffer[kBaseDirSize];
extern char TopHtmlName[kHtmlNameSize];
extern char BotHtmlName[kHtmlNameSize];
// Bounded copies into the buffers above (cut to fit).
void SetBaseDir(const char* dir);
void SetTopHtmlName(const char* name);
void SetBotHtmlName(const char* name);

// Size of a TopHtmlPath/BotHtmlPath buffer.
inline constexpr std::size_t kHtmlPathSize = kBaseDirSize + kHtmlNameSize + 1;
// The name as it stands when it holds ":" or starts with "/", else
// BaseDirBuffer + "/" + name. out holds kHtmlPathSize bytes.
char* TopHtmlPath(char* out);
char* BotHtmlPath(char* out);
std::string TopHtmlPath();
std::string BotHtmlPath();
// Copy the include files into an open page file; return 0.
int IncludeTopHtml(FILE* file);
int IncludeBotHtml(FILE* file);
// Writes "<!File source:NAME>" (the base name of the file only) and then
// every line of the file at path; nothing when the file is missing or
// empty. Returns 0.
int IncludeFileAsHtml(FILE* file, const char* path);
// The text IncludeFileAsHtml writes for the file at path ("" for none).
std::string IncludeFileHtmlText(const char* path);
