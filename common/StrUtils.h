// Helper library: blank-padded strings and dates.
//
// Conventions: a "blank" is the character ' ' only. Text is single-byte
// Windows-1252. Functions that take a buffer change it in place and return it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------- strings

// Removes trailing blanks (the rule of platform::TrimTrailingBlanks, which
// the std::string form below takes too); null is returned unchanged.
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
// The text without the blanks and control characters (bytes up to 32) at its
// two ends: what a user typed or pasted, or a fixed-width field.
std::string StrTrimControls(std::string_view s);
// The text without the blanks at its two ends, a view into s; a text of
// blanks only gives "" (StrTrim keeps it).
std::string_view StrTrimBlanks(std::string_view s);
bool StrIsBlank(const std::string& s);
std::string StrPadRightWith(const std::string& s, int n, char c = ' ');
std::string StrCenter(const std::string& s, int width);
// The parts in order with separator between them ("M1, M2" with ", ").
std::string StrJoin(const std::vector<std::string>& parts, const std::string& separator);
// printf into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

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
