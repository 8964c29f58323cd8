// Strings and dates of the helper library.
#include "common/StrUtils.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/ToInt.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Blanks.h"
#include "platform/core/Clock.h"

namespace {

// A null src counts as an empty text, so dst still gets its terminator.
void CopyBounded(char* dst, std::size_t size, const char* src) {
    CopyField(dst, size, src ? std::string_view(src) : std::string_view());
}

}  // namespace

// ---------------------------------------------------------------- strings

char* StrTrimRight(char* s) {
    if (s) s[platform::TrimTrailingBlanks(s).size()] = '\0';
    return s;
}

char* StrTrim(char* s) {
    // Null and all-blank texts leave here, so the loop below is sure to meet a character other
    // than a blank.
    if (StrIsBlank(s)) return s;
    StrTrimRight(s);
    std::size_t lead = 0;
    while (s[lead] == ' ') ++lead;
    // The two ranges overlap, hence memmove; the extra byte brings the terminator along.
    if (lead) std::memmove(s, s + lead, std::strlen(s + lead) + 1);
    return s;
}

bool StrIsBlank(const char* s) {
    if (!s) return true;
    for (; *s; ++s)
        if (*s != ' ') return false;
    return true;
}

char* StrStripNewline(char* s) {
    if (!s || !*s) return s;
    std::size_t n = std::strlen(s);
    if (s[n - 1] == '\n') {
        // n is kept at the new length, so the next test looks at the character before the line
        // feed. A CR without a line feed after it stays.
        s[--n] = '\0';
        // A line read from a CR LF file loses its CR with the line feed.
        if (n > 0 && s[n - 1] == '\r') s[--n] = '\0';
    }
    return s;
}

char* StrPadRight(char* s, int n) { return StrPadRightWith(s, n, ' '); }

char* StrPadRightWith(char* s, int n, char c) {
    if (!s) return s;
    if (n < 0) n = 0;
    std::size_t len = std::strlen(s);
    // The first fill character overwrites the old terminator, so the one written at n is needed
    // even when the text was shorter.
    for (std::size_t i = len; i < static_cast<std::size_t>(n); ++i) s[i] = c;
    s[n] = '\0';
    return s;
}

char* StrFill(char* s, int n) { return StrFillWith(s, n, ' '); }

char* StrFillWith(char* s, int n, char c) {
    if (!s) return s;
    if (n < 0) n = 0;
    std::memset(s, c, static_cast<std::size_t>(n));
    s[n] = '\0';
    return s;
}

char* StrCenter(char* s, int width) {
    if (!s) return s;
    // The blanks are written over s itself, so its text is first set aside here, cut to 135
    // characters.
    char copy[136];
    CopyBounded(copy, sizeof copy, s);
    StrTrimRight(copy);
    int len = static_cast<int>(std::strlen(copy));
    if (len >= width) return s;
    // "abc" in a width of 10 gets (10 - 3) / 2 = 3 blanks in front and none behind, so the result
    // is 6 characters long.
    int lead = (width - len) / 2;
    std::memset(s, ' ', static_cast<std::size_t>(lead));
    std::memcpy(s + lead, copy, static_cast<std::size_t>(len) + 1);
    return s;
}

void CopyField(char* field, std::size_t size, std::string_view text) {
    if (size == 0) return;
    // One byte is kept for the terminator: "abcdef" in a field of size 4 becomes "abc".
    const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    // An empty view may have a null data pointer, which memcpy must not be given even for 0 bytes.
    if (n) std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

bool BufIsZero(const void* buf, int n) {
    const unsigned char* p = static_cast<const unsigned char*>(buf);
    for (int i = 0; i < n; ++i)
        if (p[i] != 0) return false;
    return true;
}

bool BufIsNonZero(const void* buf, int n) { return !BufIsZero(buf, n); }

std::string StrTrimRight(const std::string& s) { return std::string(platform::TrimTrailingBlanks(s)); }

std::string StrTrimControls(std::string_view s) {
    // The casts below matter where char is signed: a letter such as 0xE9 would be negative there
    // and be trimmed as if it were a control character.
    std::size_t first = 0, last = s.size();
    while (first < last && static_cast<unsigned char>(s[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(s[last - 1]) <= ' ') --last;
    return std::string(s.substr(first, last - first));
}

std::string_view StrTrimBlanks(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    // Without this return, substr would be called with npos as its start and throw.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string StrTrim(const std::string& s) { return StrIsBlank(s) ? s : std::string(StrTrimBlanks(s)); }

bool StrIsBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

std::string StrPadRightWith(const std::string& s, int n, char c) {
    if (n < 0) n = 0;
    std::string t = s.substr(0, std::min(s.size(), static_cast<std::size_t>(n)));
    t.resize(static_cast<std::size_t>(n), c);
    return t;
}

std::string StrCenter(const std::string& s, int width) {
    // Cut to 135 characters as in the buffer form. When the trimmed text is not shorter than
    // width, s itself is returned, uncut and with its trailing blanks.
    std::string copy = StrTrimRight(s.substr(0, 135));
    int len = static_cast<int>(copy.size());
    if (len >= width) return s;
    return std::string(static_cast<std::size_t>((width - len) / 2), ' ') + copy;
}

std::string StrJoin(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    // The separator goes before each part but the first, and an empty part still gets its own:
    // "a", "" and "b" with "," give "a,,b".
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : separator) + parts[i];
    return text;
}

std::string Format(const char* format, ...) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    // vsnprintf returns the full length of the text even when buf was too small. Up to 1023
    // characters fit here; a longer text is formatted again at its exact size.
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < sizeof buf) return std::string(buf, static_cast<std::size_t>(n));
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    // The first pass has used up args, so the list must be started again before it is read a
    // second time.
    va_start(args, format);
    std::vsnprintf(out.data(), out.size(), format, args);
    va_end(args);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

unsigned char AnsiUpper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
    // Lower and upper case lie 0x20 apart here too, as 0xE9 and 0xC9 do. 0xF7 is the division sign
    // and would turn into the multiplication sign 0xD7.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
    switch (c) {
        case 0x9A: return 0x8A;
        case 0x9C: return 0x8C;
        case 0x9E: return 0x8E;
        case 0xFF: return 0x9F;
        default: return c;
    }
}

// ------------------------------------------------------------------ dates

char* FormatNow(char* buf, const char* format) {
    if (!buf) return buf;
    std::string text = FormatNow(format);
    CopyBounded(buf, kFormatNowSize, text.c_str());
    return buf;
}

char* FormatToday(char* buf) { return FormatNow(buf, "%b %d, %Y"); }

std::string FormatNow(const char* format) {
    if (!format) return std::string();
    std::string text = platform::FormatNow(format);
    // Cut to 79 characters, so that this form and the buffer form give the same text.
    if (text.size() > kFormatNowSize - 1) text.resize(kFormatNowSize - 1);
    return text;
}

std::string FormatToday() { return FormatNow("%b %d, %Y"); }

namespace {

bool IsScanSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A "%d" conversion: white space, an optional sign and at least one digit.
bool ScanInt(const char*& p, int& out) {
    // Reading goes through q, so p and out are left alone when no number is found.
    const char* q = p;
    while (IsScanSpace(*q)) ++q;
    const char* start = q;
    if (*q == '+' || *q == '-') ++q;
    if (*q < '0' || *q > '9') return false;
    while (*q >= '0' && *q <= '9') ++q;
    out = ToInt(std::string_view(start, static_cast<std::size_t>(q - start)));
    p = q;
    return true;
}

// "%[^stop]" followed by the literal stop (for '/' and '-') or by "%d,%d"
// (for ' ', where the blank is not a literal but is skipped by "%d").
bool ScanDate(const char* s, char stop, std::string& month, int& day, int& year) {
    const char* p = s;
    while (*p && *p != stop) ++p;
    if (p == s) return false;
    month.assign(s, p);
    // p still stands on the blank here, and ScanInt skips it. "Sep 01, 2003" gives the month text
    // "Sep", then 1, the comma and 2003.
    if (stop == ' ') {
        if (!ScanInt(p, day)) return false;
        if (*p != ',') return false;
        ++p;
    } else {
        if (*p != stop) return false;
        ++p;
        if (!ScanInt(p, day)) return false;
        if (*p != stop) return false;
        ++p;
    }
    // What follows the year's digits is not looked at, so a date with more text behind it is still
    // read.
    return ScanInt(p, year);
}

}  // namespace

std::string NormalizeDate(const std::string& s) {
    std::string monthText;
    int day = 0;
    int year = 0;
    // "9/1/03" holds no blank, so the first try fails and the second reads it. A failed try may
    // leave a month text or day behind, but a later successful one sets all three values anew.
    if (!ScanDate(s.c_str(), ' ', monthText, day, year) && !ScanDate(s.c_str(), '/', monthText, day, year) &&
        !ScanDate(s.c_str(), '-', monthText, day, year))
        return s;
    // A month name has no leading digits and gives 0, which sends it to the table of names.
    int month = ToInt(monthText);
    if (month < 1) {
        static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
        // Three letters in either case decide, so "September" and "sep" both match "SEP".
        const std::string upper = platform::AsciiUpper(monthText.substr(0, 3));
        for (int i = 0; i < 12; ++i)
            if (upper == kMonths[i]) month = i + 1;
        if (month < 1) return s;
    }
    // Two-digit years: 25 and below belong to this century, 26 up to the last.
    if (year >= 1900) {
    } else if (year > 25) {
        year += 1900;
    } else {
        year += 2000;
    }
    // The numbers are written without leading zeros: "Sep 01, 2003" becomes "9/1/2003".
    return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
}

char* NormalizeDate(char* s, std::size_t size) {
    if (!s || size == 0) return s;
    std::string text = NormalizeDate(std::string(s));
    // The new text may be longer than the old one: "9/1/03" grows from 6 to 8 characters, so it is
    // the field's size that bounds the copy.
    CopyBounded(s, size, text.c_str());
    return s;
}
