// The size bound of report pictures, the size a ".bmp" header claims, and
// the segments and scans of a JPEG's bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/core/CodePage.h"
#include "platform/core/Pictures.h"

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

// A JPEG segment: 0xFF, its marker and, unless it stands alone, its length
// (counting itself) and data.
std::string Segment(unsigned marker, const std::string& data = "", bool alone = false) {
    std::string s = {'\xFF', static_cast<char>(marker)};
    if (alone) return s;
    const std::size_t length = data.size() + 2;
    return s + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) + data;
}

const std::string kSoi = "\xFF\xD8";
const std::string kEoi = "\xFF\xD9";

// A start of scan (one component) and its coded data.
std::string Scan(const std::string& coded) { return Segment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6)) + coded; }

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
              "The picture " + PathInText("/p/logo.jpg") +
                  " is not shown: it is 20000 x 20000 pixels, more than a report page can show "
                  "(33,660,000 pixels).");
}

// A JPEG's segments as its decoder meets them: a scan's coded data (with its
// stuffed 0xFF bytes and restart markers) belongs to the scan, fill bytes
// and bytes between segments to none, and nothing after the end of the
// image is looked at. The scans are counted so, and no further than one
// past the most a picture may have.
TEST(Pictures, JpegSegmentsAndScans) {
    const std::string coded = std::string("\x12\xFF\x00\x34\xFF\xD0\x56\xFF\xFF\x00", 10);
    const std::string table = Segment(0xDB, std::string(5, '\x01'));
    std::string manyScans = kSoi + table;
    for (int i = 0; i < 600; ++i) manyScans += Scan("\x11\x22");
    manyScans += kEoi;
    const struct {
        const char* what;
        std::string bytes;
        JpegWalkEnd end;
        std::string segments;  // marker:size of each segment met
        int scans;
    } cases[] = {
        {"segments and scans", kSoi + Segment(0xE0, "JFIF") + table + Scan(coded) + Scan("\x01") + kEoi,
         JpegWalkEnd::kEnded, "e0:8 db:9 da:20 da:11 d9:2", 2},
        {"fill bytes and stray bytes passed over",
         kSoi + "\xFF\xFF" + table + "stray" + Segment(0xFE, "comment") + Scan("\x01") + "\xFF\xFF" + kEoi,
         JpegWalkEnd::kEnded, "db:9 fe:11 da:11 d9:2", 1},
        {"a restart and a zero after 0xFF between segments",
         kSoi + Segment(0xD0, "", true) + "\xFF\x00" + Scan("\x01") + kEoi, JpegWalkEnd::kEnded, "d0:2 da:11 d9:2", 1},
        {"nothing after the end looked at", kSoi + Scan("\x01") + kEoi + Scan("\x02") + Scan("\x03"),
         JpegWalkEnd::kEnded, "da:11 d9:2", 1},
        {"cut short in a scan, which counts", kSoi + table + Scan("\x01\x02\x03"), JpegWalkEnd::kCutShort, "db:9 da:13",
         1},
        {"cut short before the end", kSoi + table + Scan("\x01") + "\xFF", JpegWalkEnd::kCutShort, "db:9 da:12", 1},
        {"cut short in a length", kSoi + table.substr(0, 6), JpegWalkEnd::kCutShort, "", 0},
        {"a length below its own", kSoi + "\xFF\xDB" + std::string(2, '\0') + kEoi, JpegWalkEnd::kNotJpeg, "", 0},
        {"no start of image", "\xFF\xE0" + table + kEoi, JpegWalkEnd::kNotJpeg, "", 0},
        {"600 scans", manyScans, JpegWalkEnd::kEnded, "", kMaxJpegScans + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string met;
        std::size_t next = 0;
        const JpegWalkEnd end = WalkJpegSegments(c.bytes, [&](const JpegSegment& segment) {
            EXPECT_GE(segment.at, next);  // in order, none overlapping
            EXPECT_EQ(c.bytes.substr(segment.at, 2), std::string("\xFF") + static_cast<char>(segment.marker));
            next = segment.at + segment.size;
            char text[24];
            std::snprintf(text, sizeof text, "%s%x:%zu", met.empty() ? "" : " ", segment.marker, segment.size);
            met += text;
            return true;
        });
        EXPECT_EQ(end, c.end);
        if (c.scans <= kMaxJpegScans) {
            EXPECT_EQ(met, c.segments);
        }
        EXPECT_EQ(JpegScans(c.bytes), c.scans);
        EXPECT_EQ(JpegRefusal("/p/photo.jpg", c.bytes).empty(), c.scans <= kMaxJpegScans);
    }
    EXPECT_EQ(TooManyScansText("/p/photo.jpg"),
              "The picture " + PathInText("/p/photo.jpg") +
                  " is not shown: it is a JPEG of more than 500 scans, more than any picture has.");
    EXPECT_TRUE(StartsAsJpeg("\xFF\xD8\xFF"));
    EXPECT_FALSE(StartsAsJpeg("\xFF\xD8"));
}
