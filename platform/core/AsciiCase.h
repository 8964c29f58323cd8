// Case folding of plain ASCII letters: only A-Z and a-z change; every other
// byte, Windows-1252 letters included, stays as it is. For names and
// keywords that compare without regard to case. Also the ASCII digits of
// character references and numbers: only 0-9 (and a-f, A-F) count.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

inline std::string AsciiUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = AsciiUpper(c);
    return out;
}

inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

inline bool IsAsciiHexDigit(char c) {
    const char lower = AsciiLower(c);
    return IsAsciiDigit(c) || (lower >= 'a' && lower <= 'f');
}

// The value of a digit of IsAsciiHexDigit: 0 to 15.
inline unsigned AsciiHexDigitValue(char c) {
    return IsAsciiDigit(c) ? static_cast<unsigned>(c - '0') : static_cast<unsigned>(AsciiLower(c) - 'a' + 10);
}

// True when a and b are the same text but for the case of ASCII letters.
inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

}  // namespace platform
