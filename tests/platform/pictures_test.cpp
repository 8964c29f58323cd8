// The size bound of report pictures and the size a ".bmp" header claims.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/Pictures.h"
#include "platform/core/CodePage.h"

namespace {

// "BM", the file header's other 12 bytes, then a bitmap header of the given
// size holding width and height (16-bit for the 12-byte header).
std::string BmpHeader(std::uint32_t headerSize, std::int32_t width, std::int32_t height) {
    std::string b = "BM" + std::string(12, '\0');
    auto put = [&b](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(headerSize, 4);
    const int sizeBytes = headerSize == 12 ? 2 : 4;
    put(static_cast<std::uint32_t>(width), sizeBytes);
    put(static_cast<std::uint32_t>(height), sizeBytes);
    b.resize(std::max<std::size_t>(b.size(), 54), '\0');
    return b;
}

}  // namespace

TEST(Pictures, PageBoundAndBmpHeaderSizes) {
    struct Case {
        std::string what;
        std::string bytes;
        bool read;
        long long width, height;
        bool fits;
    } const cases[] = {
        {"usual header", BmpHeader(40, 640, 480), true, 640, 480, true},
        {"rows top down", BmpHeader(40, 640, -480), true, 640, 480, true},
        {"most negative height", BmpHeader(124, 2, INT32_MIN), true, 2, 2147483648LL, false},
        {"oldest header", BmpHeader(12, 65535, 65535), true, 65535, 65535, false},
        {"a Letter page at 600 dpi", BmpHeader(40, 5100, 6600), true, 5100, 6600, true},
        {"one row more", BmpHeader(40, 5100, 6601), true, 5100, 6601, false},
        {"claims 20000 x 20000", BmpHeader(108, 20000, 20000), true, 20000, 20000, false},
        {"no size", BmpHeader(40, 0, 0), true, 0, 0, true},  // left to the decoder
        {"unknown header", BmpHeader(8, 1, 1), false, 0, 0, true},
        {"not a bitmap", "GIF89a" + std::string(40, '\0'), false, 0, 0, true},
        {"cut short", BmpHeader(40, 1, 1).substr(0, 25), false, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<PictureSize> size = BmpHeaderSize(c.bytes);
        ASSERT_EQ(size.has_value(), c.read);
        if (!size) continue;
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
        EXPECT_EQ(PictureFitsPage(size->width, size->height), c.fits);
    }
    EXPECT_EQ(PictureTooLargeText("/p/logo.jpg", 20000, 20000),
              "The picture " + PathInText("/p/logo.jpg") + " is not shown: it is 20000 x 20000 pixels, more than a report page can show "
              "(33,660,000 pixels).");
}
