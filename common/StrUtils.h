// Helper library: blank-padded strings, dates, line files, file-name checks,
// the generic owned-record list GalList, directory listings and the web
// include files.
//
// Conventions: a "blank" is the character ' ' only. Text is single-byte
// Windows-1252. Functions that take a buffer change it in place and return it.
// List and file functions return 0 for success and 1 for failure unless noted.
//
// Line ends: files are written with CR LF, as the Windows program wrote them.
// TextFileWriteLine, WriteListToFile, IncludeFileAsHtml and the XML writer
// emit "\r\n" wherever a line feed is written (a "\n" inside a text given to
// TextFileWriteLine is written as "\r\n" too, as a text-mode file would), and
// files are opened in binary mode so nothing else is translated. Callers that
// print lines into such files themselves should end them with kCrLf. Readers
// accept LF and CR LF: a CR right before the line feed is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

inline constexpr const char* kCrLf = "\r\n";

// ---------------------------------------------------------------- strings

// Removes trailing blanks; null is returned unchanged.
char* StrTrimRight(char* s);
// Removes leading and trailing blanks; an empty or all-blank text is kept.
char* StrTrim(char* s);
// True when s is null, empty or all blanks.
bool StrIsBlank(const char* s);
// Removes one trailing line feed.
char* StrStripNewline(char* s);
// Fills with c from the end up to length n and terminates at n (a longer
// text is cut to n). s must hold n + 1 bytes.
char* StrPadRight(char* s, int n);
char* StrPadRightWith(char* s, int n, char c);
// s becomes n copies of c (s holds n + 1 bytes).
char* StrFill(char* s, int n);
char* StrFillWith(char* s, int n, char c);
// Right-trimmed text preceded by (width - length) / 2 blanks when shorter
// than width; otherwise s is left as it is. s must hold width + 1 bytes.
char* StrCenter(char* s, int width);
// True when all n bytes are 0 (also when n <= 0).
bool BufIsZero(const void* buf, int n);
bool BufIsNonZero(const void* buf, int n);

// Copies text into a fixed field of size bytes (terminator included), cut
// to the field's width; a zero size leaves the field alone.
void CopyField(char* field, std::size_t size, std::string_view text);
template <std::size_t N>
void CopyField(char (&field)[N], std::string_view text) {
    CopyField(field, N, text);
}

// std::string forms of the above.
std::string StrTrimRight(const std::string& s);
std::string StrTrim(const std::string& s);
bool StrIsBlank(const std::string& s);
std::string StrPadRightWith(const std::string& s, int n, char c = ' ');
std::string StrCenter(const std::string& s, int width);

// Upper case of a Windows-1252 byte: ASCII letters, the accented letters
// 0xE0-0xFE (not 0xF7) and the four letters of 0x9A-0xFF whose capitals lie
// elsewhere in the code page.
unsigned char AnsiUpper(unsigned char c);

// ------------------------------------------------------------------ dates

// Size of a FormatNow buffer (79 characters and the terminator).
inline constexpr std::size_t kFormatNowSize = 80;
// Current local date and time (from the injectable clock of platform/core)
// formatted with strftime in the C locale; buf holds kFormatNowSize bytes.
char* FormatNow(char* buf, const char* format);
// FormatNow with "%b %d, %Y" ("Sep 01, 2003").
char* FormatToday(char* buf);
std::string FormatNow(const char* format);
std::string FormatToday();

// Rewrites a date text ("Sep 01, 2003", "9/1/03", "9-1-03") as "m/d/yyyy";
// left unchanged when it cannot be read. The result is cut to size - 1.
char* NormalizeDate(char* s, std::size_t size);
template <std::size_t N>
char* NormalizeDate(char (&s)[N]) {
    return NormalizeDate(s, N);
}
std::string NormalizeDate(const std::string& s);

// ---------------------------------------------------------------- GalList

// A list of separately allocated copies of records. Must be initialised with
// GalListInit/GalListInitEx before use and freed with GalListFree.
struct GalList {
    int32_t capacity;  // item slots allocated (grows by 50)
    int32_t count;  // number of items
    int32_t keyPosition;  // 1-based byte position of the sort key in an item
    int32_t order;  // 'a' ascending or 'd' descending
    void** items;  // one pointer per item
};

int GalListInitEx(GalList* list, int keyPosition, char order);
int GalListInitEx(GalList* list, int keyPosition, const char* order);
int GalListInit(GalList* list);
// Frees every item and the array and initialises the list again.
int GalListFree(GalList* list);
// Appends a copy of size bytes of data; 1 (nothing added) when data is null.
int GalListAdd(GalList* list, const void* data, int size);
int GalListAddStr(GalList* list, const char* s);
// Appends a copy of a whole record. The list copies and frees items as raw
// bytes, so only a record whose bytes are its whole value may go in: no
// owning members (std::string, containers), no virtual functions, and not a
// pointer (that would store the address, not the record).
template <typename Record>
int GalListAddRecord(GalList* list, const Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>, "GalList stores records as bytes: trivially copyable only");
    static_assert(!std::is_pointer_v<Record>, "pass the record, not a pointer to it");
    return GalListAdd(list, &record, static_cast<int>(sizeof record));
}
// Item i (from 0), or null when i is out of range.
void* GalListItem(const GalList* list, int i);
char* GalListStr(const GalList* list, int i);
int GalListCount(const GalList* list);
// Frees item i and moves the later ones down; 1 when i is out of range.
int GalListDelete(GalList* list, int i);
void GalListSetOrder(GalList* list, char order);
void GalListSetOrder(GalList* list, const char* order);
// Sorts by the 80 bytes from the key position (unsigned bytes, never past the
// end of the shorter item); 'd' reverses. The sort is stable.
void GalListSort(GalList* list);
// Internal allocation steps of GalListAdd: grow the array when full; one item.
void GalListAlloc(GalList* list);
void* GalItemAlloc(int size);

// ---------------------------------------------------------------- files

// True when path names an existing regular file whose name does not start
// with "." (folders and hidden files are not found).
bool FileExists(const char* path);
bool FileExists(const std::string& path);

// Flags of a TextFile.
inline constexpr int kTextFileTrim = 1;  // reading: remove trailing blanks
inline constexpr int kTextFileLines = 2;  // reading: drop one line feed; writing: add one

struct TextFile {
    FILE* file = nullptr;
    int flags = 0;
};

// TextFileOpenEx with both flags.
int TextFileOpen(TextFile* tf, const char* path, const char* mode);
// Opens path with the C mode ("r", "w", "a", ...; binary is added); 1 on failure.
int TextFileOpenEx(TextFile* tf, const char* path, const char* mode, int flags);
// Reads the next line (at most size - 1 bytes); 1 when a line was read,
// 0 at the end or when the file is not open.
int TextFileReadLine(TextFile* tf, char* buf, int size);
// Writes text (and CR LF with the lines flag); the byte count written, or
// -1 when the file is not open.
int TextFileWriteLine(TextFile* tf, const char* text);
// Closes the file; 1 when it was not open.
int TextFileClose(TextFile* tf);

// Appends every line (at most 510 bytes per item) as a string item; 1 when
// the file cannot be opened. The list is not emptied first.
int ReadFileToList(const char* path, GalList* list);
// Creates path and writes every string item as a line; 1 when it cannot be created.
int WriteListToFile(const char* path, const GalList* list);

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

// ------------------------------------------------------ web include files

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
