#include "platform/core/Pictures.h"

#include <cstdint>
#include <cstring>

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

unsigned Byte(std::string_view b, std::size_t at) { return static_cast<unsigned char>(b[at]); }

// The first byte at or after `from` that is 0xFF; b.size() for none.
std::size_t NextFF(std::string_view b, std::size_t from) {
    if (from >= b.size()) return b.size();
    const void* ff = std::memchr(b.data() + from, 0xFF, b.size() - from);
    return ff == nullptr ? b.size() : static_cast<std::size_t>(static_cast<const char*>(ff) - b.data());
}

// Past the fill bytes (0xFF) that begin at ff: where the code after them
// stands; b.size() when the bytes end first.
std::size_t PastFill(std::string_view b, std::size_t ff) {
    while (ff < b.size() && Byte(b, ff) == 0xFF) ++ff;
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
    return b.size() >= 3 && Byte(b, 0) == 0xFF && Byte(b, 1) == 0xD8 && Byte(b, 2) == 0xFF;
}

bool FileStartsAsJpeg(const std::string& path) {
    return StartsAsJpeg(platform::ReadFileStart(path, 3, kMaxPictureFileBytes));
}

JpegWalkEnd WalkJpegSegments(std::string_view b, const std::function<bool(const JpegSegment&)>& visit) {
    if (b.size() < 2 || Byte(b, 0) != 0xFF || Byte(b, 1) != 0xD8) return JpegWalkEnd::kNotJpeg;
    std::size_t at = 2;
    for (;;) {
        // The next marker, as the decoder finds it: bytes before a 0xFF,
        // and a 0xFF followed by 0, are passed over; fill bytes before its
        // code belong to no segment.
        const std::size_t code = PastFill(b, NextFF(b, at));
        if (code >= b.size()) return JpegWalkEnd::kCutShort;
        const unsigned marker = Byte(b, code);
        if (marker == 0x00) {
            at = code + 1;
            continue;
        }
        JpegSegment segment{marker, code - 1, 2};
        bool cut = false;
        if (!StandsAlone(marker)) {
            if (b.size() - segment.at < 4) return JpegWalkEnd::kCutShort;
            const std::size_t length = Byte(b, segment.at + 2) << 8 | Byte(b, segment.at + 3);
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
                const unsigned after = Byte(b, next);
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
