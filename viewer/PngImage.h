// Writing a report picture as a PNG file (lossless) with libpng.
#pragma once

#include "platform/core/PageModel.h"

#include <functional>
#include <string_view>

// How writing a PNG file ended.
enum class PngOutcome {
    kWritten,
    kRefused,  // write refused a piece
    kNoMemory,  // the encoder had no memory for its work
};

// Writes the bitmap (one that HasPixels: nothing is written of any other,
// kRefused) as an 8-bit RGB PNG file through write, in pieces as it
// is compressed, a row at a time (the encoder's memory and a row beyond the
// bitmap); rowDone, when given, is told after each row. Whatever write or
// rowDone throws is thrown again once the encoder is given back.
[[nodiscard]] PngOutcome WritePng(const PageBitmap& bitmap, const std::function<bool(std::string_view)>& write,
                                  const std::function<void()>& rowDone = {});
