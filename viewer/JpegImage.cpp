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

// How a decode by rows ended.
enum class RowsEnd {
    kDone,  // every row decoded
    kStopped,  // a step said no
    kFailed,  // libjpeg could not read the bytes
    kNoMemory,  // libjpeg had no memory for its work
};

// The steps of a decode by rows that each caller takes its own way. Each
// returns false to stop the decode there, keeping why itself; none throws.
class RowSteps {
public:
    // After the header, with the size it claims.
    virtual bool Header(JDIMENSION width, JDIMENSION height) = 0;
    // Once the decoder has started, with the size and components it gives.
    virtual bool Start(JDIMENSION width, JDIMENSION height, int components) = 0;
    // Room for row y.
    virtual JSAMPROW Row(JDIMENSION y) = 0;
    // After row y is decoded into its room.
    virtual bool RowDecoded(JDIMENSION y) = 0;

protected:
    ~RowSteps() = default;
};

// Decodes a JPEG as 8-bit RGB, a row at a time, from file when given, else
// from the size bytes at bytes. Kept apart so that no C++ object with a
// destructor lives in the frame that longjmp returns to; the steps live in
// the caller's.
RowsEnd DecodeRows(std::FILE* file, const unsigned char* bytes, std::size_t size, RowSteps* steps) {
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    err.mgr.output_message = OnJpegMessage;
    if (setjmp(err.jump)) {
        const bool noMemory = err.mgr.msg_code == JERR_OUT_OF_MEMORY;
        jpeg_destroy_decompress(&info);
        return noMemory ? RowsEnd::kNoMemory : RowsEnd::kFailed;
    }
    jpeg_create_decompress(&info);
    if (file != nullptr)
        jpeg_stdio_src(&info, file);
    else
        jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!steps->Header(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return RowsEnd::kStopped;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (!steps->Start(info.output_width, info.output_height, info.output_components)) {
        jpeg_destroy_decompress(&info);
        return RowsEnd::kStopped;
    }
    while (info.output_scanline < info.output_height) {
        const JDIMENSION y = info.output_scanline;
        JSAMPROW row = steps->Row(y);
        jpeg_read_scanlines(&info, &row, 1);
        if (!steps->RowDecoded(y)) {
            jpeg_destroy_decompress(&info);
            return RowsEnd::kStopped;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return RowsEnd::kDone;
}

// What DecodeJpegFile found: the picture, or why there is none.
enum class JpegOutcome { kDecoded, kUnreadable, kTooLarge, kNoMemory };

// Decodes a file into a bitmap. The size the header claims is checked before
// the decoder sets aside any memory for the picture.
class IntoBitmap final : public RowSteps {
public:
    explicit IntoBitmap(PageBitmap& out) : out_(out) {}

    bool Header(JDIMENSION width, JDIMENSION height) override {
        claimedWidth = width;
        claimedHeight = height;
        if (PictureFitsPage(width, height)) return true;
        outcome = JpegOutcome::kTooLarge;
        return false;
    }
    bool Start(JDIMENSION width, JDIMENSION height, int components) override {
        if (!PictureFitsPage(width, height)) {
            claimedWidth = width;
            claimedHeight = height;
            outcome = JpegOutcome::kTooLarge;
            return false;
        }
        if (components != 3 || width == 0 || height == 0) return false;  // unreadable
        out_.width = static_cast<int>(width);
        out_.height = static_cast<int>(height);
        try {
            out_.rgb.resize(static_cast<size_t>(out_.width) * out_.height * 3);
        } catch (const std::bad_alloc&) {
            outcome = JpegOutcome::kNoMemory;
            return false;
        }
        return true;
    }
    JSAMPROW Row(JDIMENSION y) override { return out_.rgb.data() + static_cast<size_t>(y) * out_.width * 3; }
    bool RowDecoded(JDIMENSION) override { return true; }

    // Why the decode stopped (kUnreadable unless a step says otherwise).
    JpegOutcome outcome = JpegOutcome::kUnreadable;
    long long claimedWidth = 0;
    long long claimedHeight = 0;

private:
    PageBitmap& out_;
};

// Compares each decoded row with the bitmap's, telling the caller of
// JpegDecodesTo after each: whatever the caller throws is kept, to be thrown
// again once the decoder is given back.
class AgainstBitmap final : public RowSteps {
public:
    AgainstBitmap(const PageBitmap& b, unsigned char* row, const std::function<void()>* told)
        : b_(b), row_(row), told_(told) {}

    // Another size is another picture: nothing more is decoded.
    bool Header(JDIMENSION width, JDIMENSION height) override {
        return width == static_cast<JDIMENSION>(b_.width) && height == static_cast<JDIMENSION>(b_.height);
    }
    bool Start(JDIMENSION width, JDIMENSION height, int components) override {
        return components == 3 && Header(width, height);
    }
    JSAMPROW Row(JDIMENSION) override { return row_; }
    bool RowDecoded(JDIMENSION y) override {
        const std::size_t rowBytes = static_cast<std::size_t>(b_.width) * 3;
        if (std::memcmp(row_, b_.rgb.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes) != 0) return false;
        if (told_ == nullptr) return true;
        try {
            (*told_)();
            return true;
        } catch (...) {
            thrown = std::current_exception();
            return false;
        }
    }

    std::exception_ptr thrown;

private:
    const PageBitmap& b_;
    unsigned char* row_;  // room for one row
    const std::function<void()>* told_;
};

unsigned Byte(const std::string& bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

}  // namespace

bool JpegDecodesTo(std::string_view bytes, const PageBitmap& bitmap, const std::function<void()>& rowDone) {
    if (!bitmap.HasPixels() || bytes.size() < 4) return false;
    // libjpeg reads bytes of a memory source without changing them.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::vector<unsigned char> row(static_cast<std::size_t>(bitmap.width) * 3);
    AgainstBitmap against(bitmap, row.data(), rowDone ? &rowDone : nullptr);
    const RowsEnd end = DecodeRows(nullptr, data, bytes.size(), &against);
    if (against.thrown) std::rethrow_exception(against.thrown);
    // Damaged bytes are not the picture; libjpeg's want of memory is the
    // caller's.
    if (end == RowsEnd::kNoMemory) throw std::bad_alloc();
    return end == RowsEnd::kDone;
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
    IntoBitmap into(*bmp);
    const RowsEnd end = DecodeRows(f, nullptr, 0, &into);
    std::fclose(f);
    // A file libjpeg cannot decode, for want of its own memory too, is an
    // unreadable picture.
    const JpegOutcome outcome = end == RowsEnd::kDone ? JpegOutcome::kDecoded : into.outcome;
    const long long width = into.claimedWidth, height = into.claimedHeight;
    if (outcome == JpegOutcome::kNoMemory) throw std::bad_alloc();
    if (outcome == JpegOutcome::kTooLarge && refusal) *refusal = PictureTooLargeText(path, width, height);
    if (outcome != JpegOutcome::kDecoded) return nullptr;
    return bmp;
}
