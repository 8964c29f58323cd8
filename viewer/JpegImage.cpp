#include "viewer/JpegImage.h"

#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <vector>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include "platform/core/Files.h"
#include "platform/core/Pictures.h"

namespace {

// libjpeg reports fatal errors through error_exit, which must not return:
// jump back out of the decoder instead of ending the program.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(err->jump, 1);
}

void OnJpegMessage(j_common_ptr) {}

// What Decode found: the picture, or why there is none.
enum class JpegOutcome { kDecoded, kUnreadable, kTooLarge, kNoMemory };

// Kept apart from DecodeJpegFile so that no C++ object with a destructor
// lives in the frame that longjmp returns to. The size the header claims is
// checked before the decoder sets aside any memory for the picture.
JpegOutcome Decode(std::FILE* f, PageBitmap* out, long long* claimedWidth, long long* claimedHeight) {
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    err.mgr.output_message = OnJpegMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return JpegOutcome::kUnreadable;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, f);
    jpeg_read_header(&info, TRUE);
    *claimedWidth = info.image_width;
    *claimedHeight = info.image_height;
    if (!PictureFitsPage(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return JpegOutcome::kTooLarge;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (!PictureFitsPage(info.output_width, info.output_height)) {
        *claimedWidth = info.output_width;
        *claimedHeight = info.output_height;
        jpeg_destroy_decompress(&info);
        return JpegOutcome::kTooLarge;
    }
    if (info.output_components != 3 || info.output_width == 0 || info.output_height == 0) {
        jpeg_destroy_decompress(&info);
        return JpegOutcome::kUnreadable;
    }
    out->width = static_cast<int>(info.output_width);
    out->height = static_cast<int>(info.output_height);
    try {
        out->rgb.resize(static_cast<size_t>(out->width) * out->height * 3);
    } catch (const std::bad_alloc&) {
        jpeg_destroy_decompress(&info);
        return JpegOutcome::kNoMemory;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out->rgb.data() + static_cast<size_t>(info.output_scanline) * out->width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return JpegOutcome::kDecoded;
}

// What Compare found.
enum class Likeness { kSame, kDifferent, kNoMemory, kStopped };

// A row told to the caller of JpegDecodesTo: whatever the caller throws is
// kept, to be thrown again once the decoder is given back.
struct RowTold {
    const std::function<void()>* told = nullptr;
    std::exception_ptr thrown;
};

bool TellRow(RowTold* row) noexcept {
    try {
        (*row->told)();
        return true;
    } catch (...) {
        row->thrown = std::current_exception();
        return false;
    }
}

// Decodes bytes as DecodeJpegFile decodes a file and compares each row with
// the bitmap's (row: room for one). Kept apart, like Decode, so that no C++
// object with a destructor lives in the frame that longjmp returns to.
Likeness Compare(const unsigned char* bytes, std::size_t size, const PageBitmap* b, unsigned char* row, RowTold* told) {
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    err.mgr.output_message = OnJpegMessage;
    if (setjmp(err.jump)) {
        const bool noMemory = err.mgr.msg_code == JERR_OUT_OF_MEMORY;
        jpeg_destroy_decompress(&info);
        return noMemory ? Likeness::kNoMemory : Likeness::kDifferent;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Another size is another picture: nothing more is decoded.
    if (info.image_width != static_cast<JDIMENSION>(b->width) ||
        info.image_height != static_cast<JDIMENSION>(b->height)) {
        jpeg_destroy_decompress(&info);
        return Likeness::kDifferent;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || info.output_width != static_cast<JDIMENSION>(b->width) ||
        info.output_height != static_cast<JDIMENSION>(b->height)) {
        jpeg_destroy_decompress(&info);
        return Likeness::kDifferent;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(b->width) * 3;
    while (info.output_scanline < info.output_height) {
        const std::size_t y = info.output_scanline;
        JSAMPROW into = row;
        jpeg_read_scanlines(&info, &into, 1);
        if (std::memcmp(row, b->rgb.data() + y * rowBytes, rowBytes) != 0) {
            jpeg_destroy_decompress(&info);
            return Likeness::kDifferent;
        }
        if (told->told && !TellRow(told)) {
            jpeg_destroy_decompress(&info);
            return Likeness::kStopped;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return Likeness::kSame;
}

unsigned Byte(const std::string& bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

}  // namespace

bool JpegDecodesTo(std::string_view bytes, const PageBitmap& bitmap, const std::function<void()>& rowDone) {
    if (!bitmap.HasPixels() || bytes.size() < 4) return false;
    // libjpeg reads bytes of a memory source without changing them.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::vector<unsigned char> row(static_cast<std::size_t>(bitmap.width) * 3);
    RowTold told;
    if (rowDone) told.told = &rowDone;
    const Likeness likeness = Compare(data, bytes.size(), &bitmap, row.data(), &told);
    if (told.thrown) std::rethrow_exception(told.thrown);
    if (likeness == Likeness::kNoMemory) throw std::bad_alloc();
    return likeness == Likeness::kSame;
}

void DropJpegExif(std::string& bytes) {
    if (bytes.size() < 4 || Byte(bytes, 0) != 0xFF || Byte(bytes, 1) != 0xD8) return;
    static constexpr char kExif[] = {'E', 'x', 'i', 'f', 0, 0};
    // The segments before the picture's data: a marker (0xFF and a code,
    // maybe after more 0xFF bytes), most with a length of two bytes that
    // counts itself.
    std::size_t at = 2;
    while (at + 4 <= bytes.size() && Byte(bytes, at) == 0xFF) {
        const unsigned marker = Byte(bytes, at + 1);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return;  // the picture's data, or the end
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const std::size_t length = Byte(bytes, at + 2) << 8 | Byte(bytes, at + 3);
        if (length < 2 || length > bytes.size() - at - 2) return;
        if (marker == 0xE1 && length >= 2 + sizeof kExif &&
            bytes.compare(at + 4, sizeof kExif, kExif, sizeof kExif) == 0)
            bytes.erase(at, 2 + length);
        else
            at += 2 + length;
    }
}

std::shared_ptr<PageBitmap> DecodeJpegFile(const std::string& path, std::string* refusal) {
    // Only a regular file within the bound of a picture: a pipe or a device
    // at the name is never read.
    auto bmp = std::make_shared<PageBitmap>();
    const int fd = platform::OpenFileForReading(path, kMaxPictureFileBytes);
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!f) {
        if (fd >= 0) ::close(fd);
        return nullptr;
    }
    long long width = 0, height = 0;
    const JpegOutcome outcome = Decode(f, bmp.get(), &width, &height);
    std::fclose(f);
    if (outcome == JpegOutcome::kNoMemory) throw std::bad_alloc();
    if (outcome == JpegOutcome::kTooLarge && refusal) *refusal = PictureTooLargeText(path, width, height);
    if (outcome != JpegOutcome::kDecoded) return nullptr;
    return bmp;
}
