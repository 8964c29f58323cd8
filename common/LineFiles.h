// Line files, file-name checks, file lookup and directory listings.
// These functions keep the int codes their callers test, not the bool and
// error text of the rest of the core: opening, closing, reading into a list
// and writing a list return 0 when done and 1 when not (only WriteListToFile
// can say why, through its error text), ListDirectory 1 when nothing was
// listed; TextFileReadLine returns 1 for a line read, ValidateFileName a
// check code. VisibleFileExists answers true
// or false. Each function below says what its result means. Text files read
// and saved whole as lists of lines, with bool and error text and through the
// safe writer, are in common/TextLines.h.
//
// Line ends: files are written with CR LF, as the Windows program wrote them.
// WriteListToFile, IncludeFileAsHtml and the XML writer emit "\r\n" wherever
// a line feed is written, and files are opened in binary mode so nothing else
// is translated. Callers that print lines into such files themselves should
// end them with kCrLf. Readers accept LF and CR LF: a CR right before the line
// feed is dropped.
//
// A TextFile only reads: a line file is saved whole through the safe writer
// (WriteListToFile here, WriteTextLines and SaveTextLines in
// common/TextLines.h), never written in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

struct GalList;

inline constexpr const char* kCrLf = "\r\n";

// True when path names an existing regular file whose name does not start
// with "." (folders and hidden files are not found). The name is found in any
// case, as a file copied from Windows keeps its own, and a name with "*" or
// "?" is true when any such file matches it.
bool VisibleFileExists(const char* path);
bool VisibleFileExists(const std::string& path);

// Flags of a TextFile.
inline constexpr int kTextFileTrim = 1;  // reading: remove trailing blanks
inline constexpr int kTextFileLines = 2;  // reading: drop one line feed

struct TextFile {
    FILE* file = nullptr;
    int flags = 0;
};

// The most bytes a line file (a divisions file, the schedule legend, an HTML
// include file) may hold: TextFileOpen refuses a larger one for reading, as
// it refuses anything but a regular file. The real ones hold some lines.
inline constexpr std::uint64_t kMaxLineFileBytes = std::uint64_t{16} << 20;

// TextFileOpenEx with both flags.
int TextFileOpen(TextFile* tf, const char* path, const char* mode);
// Opens path for reading with the C mode "r" (binary is added); 1 on failure,
// also when path is no regular file or one larger than kMaxLineFileBytes, and
// for any mode that writes ("w", "a" or "+"), which is refused without
// touching the file.
int TextFileOpenEx(TextFile* tf, const char* path, const char* mode, int flags);
// Reads the next line (at most size - 1 bytes); 1 when a line was read,
// 0 at the end or when the file is not open.
int TextFileReadLine(TextFile* tf, char* buf, int size);
// Closes the file; 1 when it was not open.
int TextFileClose(TextFile* tf);

// Appends every line (at most 510 bytes per item) as a string item; 1 when
// the file cannot be opened. The list is not emptied first.
int ReadFileToList(const char* path, GalList* list);
// Creates path and writes every string item as a line; 1 when it cannot be
// created or written whole (*error, when given, then says why: "disk full").
[[nodiscard]] int WriteListToFile(const char* path, const GalList* list, std::string* error = nullptr);

// Checks a file base name: 0 valid, 1 reserved device name, 2 blank,
// 3 embedded blank, 4 one of "@:\./".
int ValidateFileName(const char* name);
int ValidateFileName(const std::string& name);
// Message of a ValidateFileName code; "" above 4.
const char* FileNameErrorText(int code);

// One directory entry. The name field holds any Linux file name (longer
// than the 15 characters of the Windows listing).
inline constexpr std::size_t kDirNameSize = 256;
struct DirListEntry {
    char name[kDirNameSize];
    int32_t year;  // year - 1900
    int32_t month;  // 1-12
    int32_t day;
    int32_t hour;
    int32_t minute;
    int32_t second;
    int32_t size;  // bytes (capped at INT32_MAX)
    uint32_t attributes;  // 16 = folder (never listed)
};

// Lists the regular, non-hidden files of dir whose names match pattern
// ("*" and "?" wildcards, case-insensitive) into list as DirListEntry items,
// sorted by name ascending. Returns 1 (empty list) when nothing matched.
int ListDirectory(const char* dir, const char* pattern, GalList* list);
