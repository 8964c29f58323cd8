#include "viewer/PngImage.h"

#include <csetjmp>
#include <exception>

#include <png.h>

namespace {

// What the encoder's callbacks carry: the caller's write and row, and what
// stopped them.
struct PngTarget {
    const std::function<bool(std::string_view)>* write = nullptr;
    const std::function<void()>* rowDone = nullptr;
    bool refused = false;
    std::exception_ptr thrown;
};

// libpng's callbacks must not throw: a failure is kept and the encoder is
// stopped through png_error, which jumps back to Encode.
void WritePiece(png_structp png, png_bytep data, png_size_t size) {
    auto* target = static_cast<PngTarget*>(png_get_io_ptr(png));
    bool written = false;
    try {
        written = (*target->write)(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (...) {
        target->thrown = std::current_exception();
    }
    if (!written) {
        if (!target->thrown) target->refused = true;
        png_error(png, "the piece was not written");
    }
}

void Flush(png_structp) {}

// Warnings and errors are not printed: the outcome says what happened.
void OnPngWarning(png_structp, png_const_charp) {}

void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

bool TellRow(PngTarget* target) noexcept {
    try {
        (*target->rowDone)();
        return true;
    } catch (...) {
        target->thrown = std::current_exception();
        return false;
    }
}

// Kept apart so that no C++ object with a destructor lives in the frame
// that png_longjmp returns to. False when the encoder stopped.
bool Encode(const PageBitmap* b, PngTarget* target) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, target, WritePiece, Flush);
    // libpng refuses a side of more than a million pixels by default; a
    // picture that fits a page may be longer (1,000,001 x 1), and the
    // largest side PNG allows is 2^31 - 1.
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_set_IHDR(png, info, static_cast<png_uint_32>(b->width), static_cast<png_uint_32>(b->height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(b->width) * 3;
    for (int y = 0; y < b->height; ++y) {
        png_write_row(png, b->rgb.data() + static_cast<std::size_t>(y) * rowBytes);
        if (target->rowDone && !TellRow(target)) {
            png_destroy_write_struct(&png, &info);
            return false;
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

PngOutcome WritePng(const PageBitmap& bitmap, const std::function<bool(std::string_view)>& write,
                    const std::function<void()>& rowDone) {
    PngTarget target;
    target.write = &write;
    if (rowDone) target.rowDone = &rowDone;
    if (!bitmap.HasPixels()) return PngOutcome::kRefused;  // no picture to write
    const bool written = Encode(&bitmap, &target);
    if (target.thrown) std::rethrow_exception(target.thrown);
    if (written) return PngOutcome::kWritten;
    // A bitmap that HasPixels has its rows whole and sides libpng takes (an
    // int side is at most 2^31 - 1, within the limits Encode sets, and a row
    // of such a side fits a 64-bit size), so an encoder whose write took
    // every piece fails for want of memory alone.
    return target.refused ? PngOutcome::kRefused : PngOutcome::kNoMemory;
}
