// The size bound of report pictures and of their files, the size a ".bmp"
// header claims, the segments and scans of a JPEG's bytes, and what the
// compressed data of a PNG or a GIF unpack to beside what its pixels need.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/core/CodePage.h"
#include "platform/core/Pictures.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/TempFolder.h"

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

// A picture file larger than any picture's is named for its size, and not
// read: a file of the bound is a picture like any other.
TEST(Pictures, AFileLargerThanAnyPicturesIsNamed) {
    const testsupport::TempFolder folder("pictures-");
    const std::string file = folder.path() + "/huge.jpg";
    testsupport::WriteBytes(file, "\xFF\xD8\xFF");
    for (const std::uint64_t size : {kMaxPictureFileBytes, kMaxPictureFileBytes + 1}) {
        SCOPED_TRACE(size);
        ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(size)), 0);  // sparse: no disk taken
        EXPECT_EQ(PictureFileRefusal(file),
                  size > kMaxPictureFileBytes ? PictureFileTooLargeText(file, size) : std::string());
    }
    EXPECT_EQ(PictureFileRefusal(folder.path() + "/none.jpg"), "");
    EXPECT_EQ(PictureFileRefusal(folder.path()), "");  // not a file: the reader's affair
    EXPECT_EQ(PictureFileTooLargeText("/p/photo.jpg", 150000000),
              "The picture " + PathInText("/p/photo.jpg") +
                  " is not shown: its file is 150,000,000 bytes, more than any picture a report page can show "
                  "needs (134,217,728 bytes).");
}

// What a PNG's image data hold for its pixels: a filter byte and the
// pixels' whole bytes for each row, each of the seven interlaced passes
// apart; no data for a form no PNG has.
TEST(Pictures, PngImageDataAndTheChunksADecoderNeeds) {
    const struct {
        const char* what;
        long long width, height;
        unsigned depth, colour;
        bool interlaced;
        std::uint64_t bytes;
    } sizes[] = {
        {"RGB", 100, 100, 8, 2, false, 100 * 301},
        {"bits of grey in a byte", 9, 2, 1, 0, false, 2 * 3},
        {"a page of RGB with alpha at 16 bits", 5100, 6600, 16, 6, false, 6600ULL * (1 + 5100 * 8)},
        {"a palette of 4 bits", 5, 1, 4, 3, false, 1 + 3},
        {"grey with alpha", 3, 3, 16, 4, false, 3 * (1 + 12)},
        {"one pixel interlaced", 1, 1, 8, 2, true, 4},
        {"8 x 8 interlaced: seven passes", 8, 8, 8, 0, true, 2 + 2 + 3 + 6 + 10 + 20 + 36},
        {"a palette of 16 bits", 5, 5, 16, 3, false, 0},
        {"RGB of 4 bits", 5, 5, 4, 2, false, 0},
        {"an unknown colour type", 5, 5, 8, 5, false, 0},
        {"no width", 0, 5, 8, 2, false, 0},
    };
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PngImageDataBytes(c.width, c.height, c.depth, c.colour, c.interlaced), c.bytes);
    }

    // A decoder is handed the chunks that make the pixels, nothing else:
    // critical chunks (a type it does not know too) and transparency.
    using testsupport::PngChunk;
    const std::string signature("\x89PNG\r\n\x1a\n", 8);
    const std::string header = testsupport::PngHeader(2, 1, 8, 3);
    const std::string palette = PngChunk("PLTE", std::string(6, '\x40'));
    const std::string alpha = PngChunk("tRNS", "\x80");
    const std::string data = PngChunk("IDAT", testsupport::Zlib(std::string("\0\0\1", 3)));
    const std::string unknown = PngChunk("ABCD", "critical");
    const std::string end = PngChunk("IEND", "");
    const std::string cut = PngChunk("IDAT", std::string(40, 'x')).substr(0, 20);
    const struct {
        const char* what;
        std::string bytes;
        bool png;
        std::string kept;
    } chunks[] = {
        {"text, profile, gamma and what follows the end left out",
         signature + header + PngChunk("tEXt", "Title\0x") + PngChunk("zTXt", "Comment\0\0" + testsupport::Zlib("x")) +
             PngChunk("iCCP", "p\0\0" + testsupport::Zlib("icc")) + palette + alpha + PngChunk("gAMA", "1234") + data +
             unknown + data + end + "trailing",
         true, signature + header + palette + alpha + data + unknown + data + end},
        {"a chunk cut short kept as far as it goes", signature + header + PngChunk("tIME", "1234567") + cut, true,
         signature + header + cut},
        {"no PNG", "GIF89a" + header, false, "GIF89a" + header},
    };
    for (const auto& c : chunks) {
        SCOPED_TRACE(c.what);
        std::string bytes = c.bytes;
        EXPECT_EQ(KeepPngDecoderChunks(bytes), c.png);
        EXPECT_TRUE(bytes == c.kept) << bytes.size() << " bytes";
    }
}

// What the compressed data of a PNG (also the first picture of an icon
// file) or a GIF unpack to is counted, as far as what its pixels need and
// a margin: a picture whose data unpack to more is refused, by name, before
// it is decoded, however much more (a megabyte of file unpacked to a
// gigabyte, which the decoders unpacked whole). A picture that claims more
// than a page can show has nothing unpacked: its size refuses it.
TEST(Pictures, CompressedDataBeyondWhatThePixelsNeedIsRefused) {
    using namespace testsupport;
    const std::string path = "/p/logo.bmp";
    const std::string refused = PictureDataText(path, 100, 100);
    const std::string rows = PngRows(100, 100);
    const std::string png = PngFile(PngHeader(100, 100), Zlib(rows));
    const std::string bomb = PngUnpackingToMore(100, 100, 1024);  // a megabyte of file
    ASSERT_LT(bomb.size(), std::size_t{2} << 20);
    const std::string grey = PngHeader(8, 8, 8, 0, true);
    const std::string margin(kPictureDataMargin, '\0');
    const struct {
        const char* what;
        std::string bytes;
        std::string refusal;
    } cases[] = {
        {"a PNG as made", png, ""},
        {"a PNG whose data unpack to a gigabyte", bomb, refused},
        {"data the margin beyond the rows", PngFile(PngHeader(100, 100), Zlib(rows + margin)), ""},
        {"a byte more", PngFile(PngHeader(100, 100), Zlib(rows + margin + '\0')), refused},
        {"interlaced: the passes' rows and the margin", PngFile(grey, Zlib(std::string(79, '\0') + margin)), ""},
        {"interlaced: a byte more", PngFile(grey, Zlib(std::string(80, '\0') + margin)), PictureDataText(path, 8, 8)},
        {"a PNG claiming more than a page", PngFile(PngHeader(20000, 20000), ZlibWithZeros("", 64)), ""},
        {"damaged data", PngFile(PngHeader(100, 100), "not zlib at all"), ""},
        {"an icon of a PNG as made", IconHolding(png, 100, 100), ""},
        {"an icon of the PNG bomb", IconHolding(bomb, 100, 100), refused},
        {"a GIF as made", GifOfCodes(100, 100, 0), ""},
        {"a GIF whose data unpack to gigabytes", GifOfCodes(100, 100, 700000), refused},
        {"... without a clear code first", GifOfCodes(100, 100, 700000, false), refused},
        {"a JPEG of too many scans", WithScans(std::string("\xFF\xD8\xFF\xDA\0\x02\x01\xFF\xD9", 9), 600),
         TooManyScansText(path)},
        {"a bitmap", BmpHeaderClaiming(100, 100), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(PictureDataLookedAt(std::string_view(c.bytes).substr(0, 8)) ||
                    std::string_view(c.what) == "a bitmap");
        EXPECT_EQ(PictureDataRefusal(path, c.bytes), c.refusal);
    }
    EXPECT_EQ(IconPng(IconHolding(png, 100, 100)), png);
    EXPECT_EQ(IconPng(png), "");
    EXPECT_EQ(refused, "The picture " + PathInText(path) +
                           " is not shown: its compressed data unpack to more than its 100 x 100 pixels need.");
}
