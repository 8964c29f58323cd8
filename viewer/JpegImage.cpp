#include "viewer/JpegImage.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <utility>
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
    // Every row decoded, but libjpeg warned on the way (data cut short or
    // corrupt, a segment it did not know): it filled in or guessed what it
    // could not read.
    kDamaged,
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
    // Once the decoder has started, with the size it gives, and whether the
    // picture's colours are CMYK (converted to RGB row by row).
    virtual bool Start(JDIMENSION width, JDIMENSION height, bool cmyk) = 0;
    // Room for row y (RGB).
    virtual JSAMPROW Row(JDIMENSION y) = 0;
    // After row y is decoded into its room.
    virtual bool RowDecoded(JDIMENSION y) = 0;

protected:
    ~RowSteps() = default;
};

// A row of CMYK as RGB. A JPEG's CMYK is stored inverted (Adobe's form,
// which every program that writes CMYK JPEGs uses): a value of 255 is no
// ink. Computed as Qt's reader computes it, so that the picture shows alike
// whichever program or reader takes it.
void CmykToRgb(const JSAMPLE* cmyk, JSAMPLE* rgb, JDIMENSION width) {
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const unsigned k = cmyk[3];
        rgb[0] = static_cast<JSAMPLE>(k * cmyk[0] / 255);
        rgb[1] = static_cast<JSAMPLE>(k * cmyk[1] / 255);
        rgb[2] = static_cast<JSAMPLE>(k * cmyk[2] / 255);
    }
}

// Decodes the size bytes at bytes as 8-bit RGB, a row at a time; a CMYK or
// YCCK picture is decoded as CMYK and turned into RGB. Kept apart so that no
// C++ object with a destructor lives in the frame that longjmp returns to;
// the steps live in the caller's.
RowsEnd DecodeRows(const unsigned char* bytes, std::size_t size, RowSteps* steps) {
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
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!steps->Header(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return RowsEnd::kStopped;
    }
    // libjpeg gives no RGB of CMYK; it turns YCCK into CMYK.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != (cmyk ? 4 : 3)) {
        jpeg_destroy_decompress(&info);
        return RowsEnd::kFailed;
    }
    if (!steps->Start(info.output_width, info.output_height, cmyk)) {
        jpeg_destroy_decompress(&info);
        return RowsEnd::kStopped;
    }
    // Room for a row of CMYK, given back with the decoder.
    JSAMPARRAY cmykRow =
        cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 4, 1)
             : nullptr;
    while (info.output_scanline < info.output_height) {
        const JDIMENSION y = info.output_scanline;
        JSAMPROW row = steps->Row(y);
        if (cmyk) {
            jpeg_read_scanlines(&info, cmykRow, 1);
            CmykToRgb(cmykRow[0], row, info.output_width);
        } else {
            jpeg_read_scanlines(&info, &row, 1);
        }
        if (!steps->RowDecoded(y)) {
            jpeg_destroy_decompress(&info);
            return RowsEnd::kStopped;
        }
    }
    jpeg_finish_decompress(&info);
    const bool damaged = err.mgr.num_warnings > 0;
    jpeg_destroy_decompress(&info);
    return damaged ? RowsEnd::kDamaged : RowsEnd::kDone;
}

// What DecodeJpegFile found: the picture, or why there is none.
enum class JpegOutcome { kDecoded, kUnreadable, kTooLarge, kNoMemory };

// Decodes a file's bytes into a bitmap. The size the header claims is checked
// before the decoder sets aside any memory for the picture.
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
    bool Start(JDIMENSION width, JDIMENSION height, bool) override {
        if (!PictureFitsPage(width, height)) {
            claimedWidth = width;
            claimedHeight = height;
            outcome = JpegOutcome::kTooLarge;
            return false;
        }
        if (width == 0 || height == 0) return false;  // unreadable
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
    // A browser turns CMYK into RGB its own way, which may differ by a
    // level: such bytes are not the picture shown.
    bool Start(JDIMENSION width, JDIMENSION height, bool cmyk) override { return !cmyk && Header(width, height); }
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

// What a decoder reads of an application segment (APPn) or a comment: the
// header of JFIF's (APP0, without its thumbnail) and of Adobe's (APP14: the
// colour transform), whose colour spaces decide how the picture's colours
// are read; nothing of any other. The bytes of the segment to keep, 0 for
// none.
std::size_t DecoderPart(std::string_view bytes, const JpegSegment& segment) {
    const std::string_view data = bytes.substr(segment.at + 4, segment.size - 4);
    if (segment.marker == 0xE0 && data.size() >= 14 && data.starts_with(std::string_view("JFIF\0", 5))) return 18;
    if (segment.marker == 0xEE && data.size() >= 12 && data.starts_with("Adobe")) return 16;
    return 0;
}

bool IsApplicationOrComment(unsigned marker) { return (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE; }

// Markers a decoder passes over between segments: restarts and TEM outside a
// scan, and the number of lines (DNL), which no picture a decoder shows
// needs.
bool PassedOver(unsigned marker) { return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01 || marker == 0xDC; }

// Segments that define tables a scan is decoded with: Huffman tables (DHT),
// quantisation tables (DQT), arithmetic coding conditions (DAC) and the
// restart interval (DRI).
bool DefinesTables(unsigned marker) { return marker == 0xC4 || marker == 0xDB || marker == 0xCC || marker == 0xDD; }

// The tables a scan uses are those in force at its start, one for each slot
// (a table's kind and number): Huffman by class and number, quantisation
// by number, conditions by class and number, and the one restart interval.
constexpr unsigned kTableSlots = 0x401;

// Calls take(slot, at, size) for each table a table segment defines, in
// order: its slot and where its bytes lie. A table that runs past its
// segment ends there (the decoder refuses the segment).
template <typename Take>
void ForEachTable(std::string_view bytes, const JpegSegment& segment, Take take) {
    const auto byte = [&bytes](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])); };
    const std::size_t end = segment.at + segment.size;
    std::size_t at = segment.at + 4;
    while (at < end) {
        const unsigned first = byte(at);
        std::size_t size = end - at;
        unsigned slot = 0x400;  // the restart interval: the whole segment
        if (segment.marker == 0xC4) {
            // Class and number, the counts of the 16 code lengths, the values.
            slot = 0x100 | first;
            if (size >= 17) {
                size = 17;
                for (std::size_t i = 1; i <= 16; ++i) size += byte(at + i);
            }
        } else if (segment.marker == 0xDB) {
            // Precision and number, then 64 values of one or two bytes.
            slot = 0x200 | (first & 0x0F);
            size = (first >> 4) != 0 ? 129 : 65;
        } else if (segment.marker == 0xCC) {
            slot = 0x300 | first;  // class and number, then its value
            size = 2;
        }
        size = std::min(size, end - at);
        take(slot, at, size);
        at += size;
    }
}

// Where the tables lie that some scan is decoded with: of each slot's
// definitions between two scans, the last one before the second scan. A
// definition that another replaces before a scan uses it, or that follows
// the last scan, only makes the file larger. In order of the bytes.
std::vector<std::size_t> TablesScansUse(std::string_view bytes) {
    std::vector<std::size_t> used;
    std::vector<std::size_t> last(kTableSlots, 0);  // of each slot since the last scan; 0 for none
    std::vector<unsigned> defined;  // the slots defined since the last scan
    (void)WalkJpegSegments(bytes, [&](const JpegSegment& segment) {
        if (DefinesTables(segment.marker)) {
            ForEachTable(bytes, segment, [&](unsigned slot, std::size_t at, std::size_t) {
                if (last[slot] == 0) defined.push_back(slot);
                last[slot] = at;
            });
        } else if (segment.marker == 0xDA) {
            const std::size_t from = used.size();
            for (const unsigned slot : defined) {
                used.push_back(last[slot]);
                last[slot] = 0;
            }
            defined.clear();
            std::sort(used.begin() + static_cast<std::ptrdiff_t>(from), used.end());
        }
        return true;
    });
    return used;
}

}  // namespace

bool JpegDecodesTo(std::string_view bytes, const PageBitmap& bitmap, const std::function<void()>& rowDone) {
    if (!bitmap.HasPixels() || bytes.size() < 4) return false;
    // libjpeg reads bytes of a memory source without changing them.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::vector<unsigned char> row(static_cast<std::size_t>(bitmap.width) * 3);
    AgainstBitmap against(bitmap, row.data(), rowDone ? &rowDone : nullptr);
    const RowsEnd end = DecodeRows(data, bytes.size(), &against);
    if (against.thrown) std::rethrow_exception(against.thrown);
    // Damaged bytes are not the picture, even where libjpeg fills in what it
    // could not read as the picture was filled in (a browser fills it in its
    // own way); libjpeg's want of memory is the caller's.
    if (end == RowsEnd::kNoMemory) throw std::bad_alloc();
    return end == RowsEnd::kDone;
}

bool KeepJpegDecoderSegments(std::string& bytes) {
    const std::vector<std::size_t> used = TablesScansUse(bytes);
    std::size_t nextUsed = 0;  // the first of used not passed yet
    // The segments kept move down over those left out, in place: each is
    // written no further on than where the walk found it.
    char* const data = bytes.data();
    std::size_t out = 2;  // after the start-of-image marker
    bool jfif = false, adobe = false;  // their headers kept already
    const JpegWalkEnd end = WalkJpegSegments(bytes, [&](const JpegSegment& segment) {
        if (PassedOver(segment.marker)) return true;
        if (DefinesTables(segment.marker)) {
            // The tables a scan uses, after the segment's marker and length,
            // which are written once the count of its bytes is known.
            std::size_t written = out + 4;
            ForEachTable(bytes, segment, [&](unsigned, std::size_t at, std::size_t size) {
                while (nextUsed < used.size() && used[nextUsed] < at) ++nextUsed;
                if (nextUsed == used.size() || used[nextUsed] != at) return;
                std::memmove(data + written, data + at, size);
                written += size;
            });
            if (written == out + 4) return true;
            data[out] = '\xFF';
            data[out + 1] = static_cast<char>(segment.marker);
            data[out + 2] = static_cast<char>((written - out - 2) >> 8);
            data[out + 3] = static_cast<char>((written - out - 2) & 0xFF);
            out = written;
            return true;
        }
        std::size_t keep = segment.size;
        if (IsApplicationOrComment(segment.marker)) {
            // One header of each kind: the decoder takes its colour space
            // from one.
            keep = DecoderPart(bytes, segment);
            bool& kept = segment.marker == 0xE0 ? jfif : adobe;
            if (keep == 0 || kept) return true;
            kept = true;
        }
        std::memmove(data + out, data + segment.at, keep);
        if (keep != segment.size) {
            data[out + 2] = static_cast<char>((keep - 2) >> 8);
            data[out + 3] = static_cast<char>((keep - 2) & 0xFF);
            if (segment.marker == 0xE0) data[out + 16] = data[out + 17] = 0;  // no thumbnail
        }
        out += keep;
        return true;
    });
    if (end != JpegWalkEnd::kEnded) {
        bytes.clear();
        return false;
    }
    bytes.resize(out);
    return true;
}

std::shared_ptr<PageBitmap> DecodeJpegFile(const std::string& path, std::string* refusal) {
    // Only a regular file within the bound of a picture: a pipe or a device
    // at the name is never read, a larger file is named. The file is read
    // whole (a JPEG is a small part of its pixels) and its scans counted
    // before it is decoded.
    if (std::string refused = PictureFileRefusal(path); !refused.empty()) {
        if (refusal) *refusal = std::move(refused);
        return nullptr;
    }
    const std::optional<std::string> bytes = platform::ReadFileBytes(path, kMaxPictureFileBytes);
    if (!bytes) return nullptr;
    if (std::string refused = JpegRefusal(path, *bytes); !refused.empty()) {
        if (refusal) *refusal = std::move(refused);
        return nullptr;
    }
    auto bmp = std::make_shared<PageBitmap>();
    IntoBitmap into(*bmp);
    const RowsEnd end = DecodeRows(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size(), &into);
    // A file libjpeg cannot decode, for want of its own memory too, is an
    // unreadable picture; one it decoded with damage shows what it read.
    const bool decoded = end == RowsEnd::kDone || end == RowsEnd::kDamaged;
    const JpegOutcome outcome = decoded ? JpegOutcome::kDecoded : into.outcome;
    const long long width = into.claimedWidth, height = into.claimedHeight;
    if (outcome == JpegOutcome::kNoMemory) throw std::bad_alloc();
    if (outcome == JpegOutcome::kTooLarge && refusal) *refusal = PictureTooLargeText(path, width, height);
    if (outcome != JpegOutcome::kDecoded) return nullptr;
    return bmp;
}
