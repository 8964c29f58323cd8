#include "platform/core/Pictures.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/core/CodePage.h"
#include "platform/core/Files.h"

namespace {

std::uint32_t Le32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

unsigned Le16(std::string_view b, std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(b[at])) |
           static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 8;
}

unsigned ByteAt(std::string_view b, std::size_t at) { return static_cast<unsigned char>(b[at]); }

std::uint32_t Be32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(ByteAt(b, at)) << 24 | static_cast<std::uint32_t>(ByteAt(b, at + 1)) << 16 |
           static_cast<std::uint32_t>(ByteAt(b, at + 2)) << 8 | static_cast<std::uint32_t>(ByteAt(b, at + 3));
}

// The first byte at or after `from` that is 0xFF; b.size() for none.
std::size_t NextFF(std::string_view b, std::size_t from) {
    if (from >= b.size()) return b.size();
    const void* ff = std::memchr(b.data() + from, 0xFF, b.size() - from);
    return ff == nullptr ? b.size() : static_cast<std::size_t>(static_cast<const char*>(ff) - b.data());
}

// Past the fill bytes (0xFF) that begin at ff: where the code after them
// stands; b.size() when the bytes end first.
std::size_t PastFill(std::string_view b, std::size_t ff) {
    while (ff < b.size() && ByteAt(b, ff) == 0xFF) ++ff;
    return ff;
}

// Markers without a length: start and end of image, restarts, and TEM.
bool StandsAlone(unsigned marker) {
    return marker == 0xD8 || marker == 0xD9 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// "33,660,000".
std::string Grouped(long long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return n < 0 ? "-" + digits : digits;
}

}  // namespace

std::string PictureFileTooLargeText(const std::string& path, std::uint64_t bytes) {
    return "The picture " + PathInText(path) + " is not shown: its file is " +
           Grouped(static_cast<long long>(std::min<std::uint64_t>(bytes, INT64_MAX))) +
           " bytes, more than any picture a report page can show needs (" +
           Grouped(static_cast<long long>(kMaxPictureFileBytes)) + " bytes).";
}

std::string PictureFileRefusal(const std::string& path) {
    const std::optional<platform::FileStamp> stamp = platform::CurrentStamp(path);
    if (!stamp || stamp->size < 0 || static_cast<std::uint64_t>(stamp->size) <= kMaxPictureFileBytes) return {};
    return PictureFileTooLargeText(path, static_cast<std::uint64_t>(stamp->size));
}

bool PictureFitsPage(long long width, long long height) {
    if (width <= 0 || height <= 0) return true;
    return width <= kMaxPicturePixels / height;
}

std::string PictureTooLargeText(const std::string& path, long long width, long long height) {
    return "The picture " + PathInText(path) + " is not shown: it is " + std::to_string(width) + " x " +
           std::to_string(height) + " pixels, more than a report page can show (" + Grouped(kMaxPicturePixels) +
           " pixels).";
}

std::optional<PictureSize> BmpHeaderSize(std::string_view b) {
    // File header (14 bytes), then the bitmap header, which begins with its
    // own size: 12 for the oldest form (16-bit sizes), more for the others
    // (32-bit sizes).
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const std::uint32_t headerSize = Le32(b, 14);
    if (headerSize == 12) return PictureSize{Le16(b, 18), Le16(b, 20)};
    if (headerSize < 16) return std::nullopt;
    const auto width = static_cast<std::int32_t>(Le32(b, 18));
    const auto height = static_cast<std::int32_t>(Le32(b, 22));
    const long long down = height < 0 ? -static_cast<long long>(height) : height;
    return PictureSize{width, down};
}

std::optional<PictureSize> BmpFileSize(const std::string& path) {
    const std::string head = platform::ReadFileStart(path, 26, kMaxPictureFileBytes);
    if (head.size() < 26) return std::nullopt;
    return BmpHeaderSize(head);
}

bool StartsAsJpeg(std::string_view b) {
    return b.size() >= 3 && ByteAt(b, 0) == 0xFF && ByteAt(b, 1) == 0xD8 && ByteAt(b, 2) == 0xFF;
}

bool FileStartsAsJpeg(const std::string& path) {
    return StartsAsJpeg(platform::ReadFileStart(path, 3, kMaxPictureFileBytes));
}

JpegWalkEnd WalkJpegSegments(std::string_view b, const std::function<bool(const JpegSegment&)>& visit) {
    if (b.size() < 2 || ByteAt(b, 0) != 0xFF || ByteAt(b, 1) != 0xD8) return JpegWalkEnd::kNotJpeg;
    std::size_t at = 2;
    for (;;) {
        // The next marker, as the decoder finds it: bytes before a 0xFF,
        // and a 0xFF followed by 0, are passed over; fill bytes before its
        // code belong to no segment.
        const std::size_t code = PastFill(b, NextFF(b, at));
        if (code >= b.size()) return JpegWalkEnd::kCutShort;
        const unsigned marker = ByteAt(b, code);
        if (marker == 0x00) {
            at = code + 1;
            continue;
        }
        JpegSegment segment{marker, code - 1, 2};
        bool cut = false;
        if (!StandsAlone(marker)) {
            if (b.size() - segment.at < 4) return JpegWalkEnd::kCutShort;
            const std::size_t length = ByteAt(b, segment.at + 2) << 8 | ByteAt(b, segment.at + 3);
            if (length < 2) return JpegWalkEnd::kNotJpeg;
            if (length > b.size() - segment.at - 2) return JpegWalkEnd::kCutShort;
            segment.size = 2 + length;
        }
        if (marker == 0xDA) {
            // The scan's coded data runs to the next marker other than a
            // restart; 0xFF 0 stands for a data byte of 0xFF.
            std::size_t data = segment.at + segment.size;
            for (;;) {
                const std::size_t ff = NextFF(b, data);
                const std::size_t next = PastFill(b, ff);
                if (next >= b.size()) {
                    segment.size = b.size() - segment.at;  // a scan cut short is a scan too
                    cut = true;
                    break;
                }
                const unsigned after = ByteAt(b, next);
                if (after != 0x00 && (after < 0xD0 || after > 0xD7)) {
                    segment.size = ff - segment.at;
                    break;
                }
                data = next + 1;
            }
        }
        if (!visit(segment)) return JpegWalkEnd::kStopped;
        if (cut) return JpegWalkEnd::kCutShort;
        if (marker == 0xD9) return JpegWalkEnd::kEnded;
        at = segment.at + segment.size;
    }
}

int JpegScans(std::string_view bytes) {
    int scans = 0;
    (void)WalkJpegSegments(bytes, [&scans](const JpegSegment& segment) {
        if (segment.marker == 0xDA) ++scans;
        return scans <= kMaxJpegScans;
    });
    return scans;
}

std::string TooManyScansText(const std::string& path) {
    return "The picture " + PathInText(path) + " is not shown: it is a JPEG of more than " +
           std::to_string(kMaxJpegScans) + " scans, more than any picture has.";
}

std::string JpegRefusal(const std::string& path, std::string_view bytes) {
    return JpegScans(bytes) > kMaxJpegScans ? TooManyScansText(path) : std::string();
}

// ---- PNG, GIF and icon files

namespace {

const std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// A chunk of a PNG file: its type and where its bytes lie (from its length
// to its check sum, or to the end of the bytes for one cut short).
struct PngChunk {
    std::string_view type;
    std::size_t at = 0;
    std::size_t size = 0;
    std::size_t dataSize = 0;  // of its data as far as the bytes hold them
    bool whole = false;
};

// Visits the chunks of a PNG's bytes in order, from the one after the
// signature to the end chunk (visited too) or to a chunk cut short (visited,
// and the last); a tail too short for a chunk's length and type is in none.
template <typename Visit>
void WalkPngChunks(std::string_view b, Visit visit) {
    std::size_t at = kPngSignature.size();
    while (b.size() - at >= 8) {
        PngChunk chunk;
        chunk.at = at;
        chunk.type = b.substr(at + 4, 4);
        const std::uint64_t length = Be32(b, at);
        chunk.whole = length <= 0x7FFFFFFFu && length + 12 <= b.size() - at;
        chunk.size = chunk.whole ? static_cast<std::size_t>(length) + 12 : b.size() - at;
        chunk.dataSize = std::min<std::size_t>(static_cast<std::size_t>(length), chunk.size - 8);
        visit(chunk);
        if (!chunk.whole || chunk.type == "IEND") return;
        at += chunk.size;
    }
}

// Whether the zlib stream made of pieces, one after the other, unpacks to
// more than limit bytes. What it unpacks to is counted in a small buffer,
// and no further than the limit; a stream that ends, or is damaged, before
// the limit does not.
bool UnpacksBeyond(const std::vector<std::string_view>& pieces, std::uint64_t limit) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    std::vector<unsigned char> out(std::size_t{64} << 10);
    std::uint64_t total = 0;
    bool beyond = false;
    bool ended = false;
    for (const std::string_view piece : pieces) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        z.avail_in = static_cast<uInt>(piece.size());  // a PNG chunk holds less than 2^31 bytes
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            const int result = inflate(&z, Z_NO_FLUSH);
            total += out.size() - z.avail_out;
            if (total > limit) {
                beyond = true;
                break;
            }
            if (result == Z_BUF_ERROR && z.avail_in == 0) break;  // the next piece goes on
            if (result != Z_OK) {
                ended = true;
                break;
            }
        } while (z.avail_in > 0 || z.avail_out == 0);
        if (beyond || ended) break;
    }
    inflateEnd(&z);
    return beyond;
}

// a * b, or the largest number for a product beyond it.
std::uint64_t SaturatedProduct(std::uint64_t a, std::uint64_t b) {
    if (a != 0 && b > UINT64_MAX / a) return UINT64_MAX;
    return a * b;
}

std::uint64_t SaturatedSum(std::uint64_t a, std::uint64_t b) { return b > UINT64_MAX - a ? UINT64_MAX : a + b; }

std::string PngRefusal(const std::string& path, std::string_view png) {
    if (!StartsAsPng(png) || png.size() < 33 || png.substr(12, 4) != "IHDR" || Be32(png, 8) != 13) return {};
    const long long width = Be32(png, 16), height = Be32(png, 20);
    if (!PictureFitsPage(width, height)) return {};  // refused for its size, nothing unpacked
    const std::uint64_t need = PngImageDataBytes(width, height, ByteAt(png, 24), ByteAt(png, 25), ByteAt(png, 28) == 1);
    if (need == 0) return {};  // no PNG: its decoder refuses it
    std::vector<std::string_view> data;
    WalkPngChunks(png, [&](const PngChunk& chunk) {
        if (chunk.type == "IDAT") data.push_back(png.substr(chunk.at + 8, chunk.dataSize));
    });
    return UnpacksBeyond(data, SaturatedSum(need, kPictureDataMargin)) ? PictureDataText(path, width, height)
                                                                       : std::string();
}

// How many pixels the codes of a GIF picture's compressed data (LZW) unpack
// to, counted as Qt's decoder unpacks them (every code, until the end code
// or the end of the data; the codes a bit wider once the table's next entry
// reaches the width's end), up to more than limit and no further. A code the
// table does not hold yet counts as its decoder takes it (the code before
// and one pixel more); an entry of unknown length as the longest any entry
// may have. Whether the decoder takes the data's first code as after a
// clear code (no entry made of it) is its own state at the picture's start:
// startsCleared says which (a GIF as made begins with a clear code, and then
// the two are one).
class GifPixelCount {
public:
    GifPixelCount(unsigned codeSize, std::uint64_t limit, bool startsCleared)
        : codeSize_(codeSize), clear_(1u << codeSize), limit_(limit) {
        Clear();
        first_ = startsCleared;
    }
    // Takes the next byte of data; false once the count is beyond the
    // limit or the end code came (and for every byte after).
    bool Take(unsigned byte) {
        if (ended_) return false;
        bits_ |= byte << held_;
        held_ += 8;
        while (held_ >= width_) {
            const unsigned code = bits_ & ((1u << width_) - 1);
            bits_ >>= width_;
            held_ -= width_;
            if (!Code(code)) {
                ended_ = true;
                return false;
            }
        }
        return true;
    }
    bool Beyond() const { return pixels_ > limit_; }

private:
    static constexpr unsigned kCodes = 4096;

    void Clear() {
        width_ = codeSize_ + 1;
        next_ = clear_ + 2;
        first_ = true;
    }
    // The length of the entry of code: 1 for a pixel's own code, as the
    // table holds it, or the longest for one it does not hold.
    std::uint32_t Length(unsigned code) const {
        if (code < clear_) return 1;
        return code >= clear_ + 2 && code < next_ ? lengths_[code] : kCodes;
    }
    bool Code(unsigned code) {
        if (code == clear_) {
            Clear();
            return true;
        }
        if (code == clear_ + 1) return false;
        std::uint32_t out = 1;
        if (first_) {
            first_ = false;
        } else {
            const std::uint32_t entry = std::min<std::uint32_t>(Length(previous_) + 1, kCodes);
            out = code < next_ ? Length(code) : entry;
            if (next_ < kCodes) {
                lengths_[next_] = entry;
                ++next_;
                if (next_ >= (1u << width_) && width_ < 12) ++width_;
            }
        }
        previous_ = code;
        pixels_ += out;
        return !Beyond();
    }

    unsigned codeSize_;
    unsigned clear_;
    std::uint64_t limit_;
    unsigned width_ = 0;
    unsigned next_ = 0;
    bool first_ = true;
    bool ended_ = false;
    unsigned previous_ = 0;
    std::uint32_t bits_ = 0;
    unsigned held_ = 0;
    std::uint64_t pixels_ = 0;
    std::array<std::uint32_t, kCodes> lengths_{};
};

std::string GifRefusal(const std::string& path, std::string_view b) {
    if (b.size() < 13 || (b.substr(0, 6) != "GIF87a" && b.substr(0, 6) != "GIF89a")) return {};
    const long long screen = static_cast<long long>(Le16(b, 6)) * Le16(b, 8);
    const auto colourTable = [&b](std::size_t flags) -> std::size_t {
        return (ByteAt(b, flags) & 0x80) != 0 ? std::size_t{3} << ((ByteAt(b, flags) & 7) + 1) : 0;
    };
    std::size_t at = 13 + colourTable(10);
    // Past the data blocks that begin at at (each a length, then that many
    // bytes), the end block included; take, when given, takes each byte, and
    // the walk stops where it says no.
    const auto blocks = [&b, &at](const std::function<bool(unsigned)>& take) {
        while (at < b.size()) {
            const std::size_t length = ByteAt(b, at++);
            if (length == 0) return;
            const std::size_t end = std::min(b.size(), at + length);
            if (take) {
                for (; at < end; ++at)
                    if (!take(ByteAt(b, at))) return;
            }
            at = end;
        }
    };
    while (at < b.size()) {
        const unsigned introducer = ByteAt(b, at++);
        if (introducer == 0x3B) return {};  // the end of the file
        if (introducer == 0x21) {  // an extension: its label, then its blocks
            ++at;
            blocks({});
        } else if (introducer == 0x2C) {  // the first picture: the one decoded
            if (b.size() - at < 10) return {};
            const long long width = Le16(b, at + 4), height = Le16(b, at + 6);
            at += 9 + colourTable(at + 8);
            if (at >= b.size()) return {};
            const unsigned codeSize = ByteAt(b, at++);
            if (codeSize > 12) return {};  // its decoder refuses it
            // The pixels it may show: its own, within the GIF's size (that of
            // the picture its decoder makes) and a page's.
            long long stated = std::min(width * height, kMaxPicturePixels);
            if (screen > 0) stated = std::min(stated, screen);
            const std::uint64_t limit = static_cast<std::uint64_t>(stated) + kPictureDataMargin;
            GifPixelCount cleared(codeSize, limit, true), uncleared(codeSize, limit, false);
            blocks([&](unsigned byte) {
                const bool more = cleared.Take(byte);
                return uncleared.Take(byte) || more;
            });
            if (!cleared.Beyond() && !uncleared.Beyond()) return {};
            return screen > 0 ? PictureDataText(path, Le16(b, 6), Le16(b, 8)) : PictureDataText(path, width, height);
        }
        // Any other byte between blocks is passed over, as its decoder does.
    }
    return {};
}

}  // namespace

std::string PictureDataText(const std::string& path, long long width, long long height) {
    return "The picture " + PathInText(path) + " is not shown: its compressed data unpack to more than its " +
           std::to_string(width) + " x " + std::to_string(height) + " pixels need.";
}

bool StartsAsPng(std::string_view bytes) { return bytes.starts_with(kPngSignature); }

std::uint64_t PngImageDataBytes(long long width, long long height, unsigned bitDepth, unsigned colourType,
                                bool interlaced) {
    unsigned samples = 0;
    bool depthFits = false;
    switch (colourType) {
        case 0:
            samples = 1;
            depthFits = bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
            break;
        case 3:
            samples = 1;
            depthFits = bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
            break;
        case 2: samples = 3; break;
        case 4: samples = 2; break;
        case 6: samples = 4; break;
        default: return 0;
    }
    if (samples > 1) depthFits = bitDepth == 8 || bitDepth == 16;
    if (!depthFits || width <= 0 || height <= 0) return 0;
    const std::uint64_t bitsAPixel = std::uint64_t{samples} * bitDepth;
    // Each row: a filter byte, then its pixels in whole bytes.
    const auto rows = [bitsAPixel](std::uint64_t across, std::uint64_t down) {
        if (across == 0 || down == 0) return std::uint64_t{0};
        return SaturatedProduct(down, 1 + SaturatedSum(SaturatedProduct(across, bitsAPixel), 7) / 8);
    };
    const auto w = static_cast<std::uint64_t>(width), h = static_cast<std::uint64_t>(height);
    if (!interlaced) return rows(w, h);
    // The seven passes of Adam7: the first column and row of each, and the
    // steps between them.
    static constexpr unsigned kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                               {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::uint64_t total = 0;
    for (const auto& pass : kPasses) {
        const std::uint64_t across = w > pass[0] ? (w - pass[0] + pass[2] - 1) / pass[2] : 0;
        const std::uint64_t down = h > pass[1] ? (h - pass[1] + pass[3] - 1) / pass[3] : 0;
        total = SaturatedSum(total, rows(across, down));
    }
    return total;
}

std::string_view IconPng(std::string_view b) {
    // The directory (reserved 0, type 1 for icons or 2 for cursors, a count),
    // then an entry of 16 bytes per picture, the first one's ending with the
    // offset of its bytes.
    if (b.size() < 22 || Le16(b, 0) != 0 || (Le16(b, 2) != 1 && Le16(b, 2) != 2) || Le16(b, 4) == 0) return {};
    const std::uint32_t offset = Le32(b, 18);
    if (offset >= b.size() || !StartsAsPng(b.substr(offset))) return {};
    return b.substr(offset);
}

bool KeepPngDecoderChunks(std::string& bytes) {
    if (!StartsAsPng(bytes)) return false;
    // The chunks kept move down over those left out, in place.
    std::size_t out = kPngSignature.size();
    WalkPngChunks(bytes, [&](const PngChunk& chunk) {
        const bool critical = (static_cast<unsigned char>(chunk.type[0]) & 0x20) == 0;
        if (!critical && chunk.type != "tRNS") return;
        std::memmove(bytes.data() + out, bytes.data() + chunk.at, chunk.size);
        out += chunk.size;
    });
    bytes.resize(out);
    return true;
}

bool PictureDataLookedAt(std::string_view head) {
    const bool icon = head.size() >= 6 && Le16(head, 0) == 0 && (Le16(head, 2) == 1 || Le16(head, 2) == 2);
    return StartsAsJpeg(head) || StartsAsPng(head) || head.starts_with("GIF8") || icon;
}

std::string PictureDataRefusal(const std::string& path, std::string_view bytes) {
    if (StartsAsJpeg(bytes)) return JpegRefusal(path, bytes);
    if (StartsAsPng(bytes)) return PngRefusal(path, bytes);
    if (const std::string_view png = IconPng(bytes); !png.empty()) return PngRefusal(path, png);
    return GifRefusal(path, bytes);
}
