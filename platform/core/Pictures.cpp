#include "platform/core/Pictures.h"

#include <cstdint>

#include "platform/core/Files.h"
#include "platform/core/CodePage.h"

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
    return "The picture " + PathInText(path) + " is not shown: it is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, more than a report page can show (" + Grouped(kMaxPicturePixels) + " pixels).";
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
