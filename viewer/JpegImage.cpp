#include "viewer/JpegImage.h"

#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <new>

#include <jpeglib.h>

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

}  // namespace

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
