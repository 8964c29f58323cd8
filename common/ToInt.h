// The program-wide conversion of a text to an integer: leading white space
// skipped, an optional sign, decimal digits up to the first other character;
// 0 when there are none. Values beyond the int range are held at its limits.
#pragma once

#include <string>
#include <string_view>

int ToInt(const char* s);
int ToInt(std::string_view s);
inline int ToInt(const std::string& s) { return ToInt(std::string_view(s)); }
