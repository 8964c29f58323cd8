// A check the list readers' fuzz targets share: every text field of a record
// read from a file ends inside its fixed width.
#pragma once

#include <cstring>

#include "FuzzCheck.h"

namespace fuzz {

template <std::size_t N>
void CheckField(const char (&field)[N]) {
    Check(std::memchr(field, '\0', N) != nullptr, "a field ends inside its width");
}

}  // namespace fuzz
