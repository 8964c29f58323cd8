// Blanks at the end of a text: the character ' ' only, which the program's
// fixed-width fields and records are padded with, and which names, ids and
// attribute values are compared and written without. For every layer (the
// std::string forms of common/StrUtils.h take it too).
#pragma once

#include <string_view>

namespace platform {

// s without the blanks at its end, a view into s.
constexpr std::string_view TrimTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace platform
