// JPEG report images and the HTML save of a page model.
#include "RenderTestSupport.h"

#include "platform/core/CodePage.h"
#include "platform/core/Pictures.h"
#include "tests/support/JpegFiles.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/StoredPictures.h"
#include "tests/support/TempFolder.h"
#include "viewer/HtmlExport.h"
#include "viewer/JpegImage.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include <png.h>

namespace fs = std::filesystem;

namespace {

// Writes a width x height JPEG, left half red, right half blue, or of
// noise (as hard to compress as a photograph's grain).
void WriteJpeg(const std::string& path, int width, int height, bool noise = false) {
    std::uint32_t seed = 7;
    testsupport::WriteBytes(path, testsupport::EncodeJpeg(width, height, testsupport::JpegColours::kYCbCr,
                                                          [&](int x, int, unsigned char* rgb) {
                                                              for (int i = 0; i < 3; ++i) {
                                                                  seed = seed * 1103515245u + 12345u;
                                                                  const bool left = x < width / 2;
                                                                  rgb[i] = noise
                                                                               ? static_cast<unsigned char>(seed >> 16)
                                                                           : (i == 0 && left) || (i == 2 && !left) ? 255
                                                                                                                   : 0;
                                                              }
                                                          }));
}

// Rewrites the frame header of a JPEG to claim another size; the picture
// data stays that of the small picture, as in a hostile file.
void ClaimJpegSize(const std::string& path, int width, int height) {
    std::string bytes = testsupport::ReadBytes(path);
    ASSERT_TRUE(testsupport::ClaimJpegSize(bytes, width, height));
    testsupport::WriteBytes(path, bytes);
}

// A ".bmp" file of a header only, claiming width x height.
void WriteBmpHeader(const std::string& path, int width, int height) {
    testsupport::WriteBytes(path, testsupport::BmpHeaderClaiming(width, height));
}

// A PNG file's bytes as libpng reads them, a piece at a time.
struct PngSource {
    const std::string* bytes = nullptr;
    std::size_t at = 0;
};

void ReadPngPiece(png_structp png, png_bytep data, png_size_t size) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->bytes->size() - source->at < size) png_error(png, "the file ends early");
    std::memcpy(data, source->bytes->data() + source->at, size);
    source->at += size;
}

void OnPngReadError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void OnPngReadWarning(png_structp, png_const_charp) {}

// Reads an 8-bit RGB PNG file (what the HTML save writes) of any size PNG
// allows, a side of more than a million pixels too; false for any other
// file. Kept apart so that no object with a destructor lives in the frame
// png_longjmp returns to.
bool ReadRgbPng(PngSource* source, PageBitmap* b) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngReadError, OnPngReadWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_set_read_fn(png, source, ReadPngPiece);
    png_read_info(png, info);
    const bool rgb = png_get_bit_depth(png, info) == 8 && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB &&
                     png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
    if (rgb) {
        b->width = static_cast<int>(png_get_image_width(png, info));
        b->height = static_cast<int>(png_get_image_height(png, info));
        b->rgb.resize(static_cast<std::size_t>(b->width) * b->height * 3);
        for (int y = 0; y < b->height; ++y)
            png_read_row(png, b->rgb.data() + static_cast<std::size_t>(y) * b->width * 3, nullptr);
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return rgb;
}

// The pixels of a PNG file, 8-bit RGB; nothing when it cannot be read.
std::optional<PageBitmap> DecodePng(const std::string& bytes) {
    PngSource source;
    source.bytes = &bytes;
    PageBitmap b;
    if (!ReadRgbPng(&source, &b)) return std::nullopt;
    return b;
}

// The pixels a stored picture's bytes decode to, by its kind.
std::optional<PageBitmap> DecodeStored(const testsupport::StoredPicture& picture, const fs::path& scratch) {
    if (picture.kind == "image/png") return DecodePng(picture.bytes);
    if (picture.kind != "image/jpeg") return std::nullopt;
    testsupport::WriteBytes(scratch.string(), picture.bytes);
    const auto decoded = DecodeJpegFile(scratch.string());
    if (!decoded) return std::nullopt;
    return *decoded;
}

// A JPEG file's bytes with a camera's Exif segment after the start: the
// camera turned a quarter (orientation 6), which a browser applies.
std::string WithExifTurn(const std::string& jpeg) {
    const std::string tiff = std::string("II*\0\x08\0\0\0\x01\0", 10) +
                             std::string("\x12\x01\x03\0\x01\0\0\0\x06\0\0\0", 12) + std::string(4, '\0');
    const std::string exif = std::string("Exif\0\0", 6) + tiff;
    const std::size_t length = exif.size() + 2;
    std::string segment = "\xFF\xE1";
    segment += static_cast<char>(length >> 8);
    segment += static_cast<char>(length & 0xFF);
    return jpeg.substr(0, 2) + segment + exif + jpeg.substr(2);
}

// A JPEG file's bytes with `bytes` of application segments (all but JFIF's
// and Adobe's) and comments after the start, of the largest size each.
std::string WithSegmentsOf(const std::string& jpeg, std::size_t bytes) {
    std::string segments;
    for (unsigned n = 0; segments.size() < bytes; ++n) {
        const unsigned marker = n % 15 == 14 ? 0xFE : 0xE1 + n % 15;  // APP1 to APP13, APP15, COM
        segments += {'\xFF', static_cast<char>(marker == 0xEE ? 0xEF : marker), '\xFF', '\xFF'};
        segments += std::string(65533, static_cast<char>('a' + n % 26));
    }
    return jpeg.substr(0, 2) + segments + jpeg.substr(2);
}

// A width x height bitmap of noise, as a photograph is to a compressor.
std::shared_ptr<PageBitmap> NoiseBitmap(int width, int height) {
    auto b = std::make_shared<PageBitmap>();
    b->width = width;
    b->height = height;
    b->rgb.resize(static_cast<std::size_t>(width) * height * 3);
    std::uint32_t x = 12345;
    for (auto& byte : b->rgb) {
        x = x * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(x >> 16);
    }
    return b;
}

// A layout of report text by one renderer that counts the ".bmp" loads and
// keeps the messages it gives.
struct CountingLayout {
    PageModel Run(const std::string& xml, const ViewerSettings& settings = TestSettings()) {
        XMLParseResult result;
        const XMLNode root = BuildXmlTree(xml, "report", &result);
        EXPECT_EQ(result.error, XmlErrNone);
        renderer = std::make_unique<ReportRenderer>(settings, measurer);
        renderer->bmpLoader = [this](const std::string& path, std::string*) {
            ++loads;
            return FakeBmpLoader(path);
        };
        renderer->errorSink = [this](const std::string& caption, const std::string& text) {
            messages.push_back(caption + ": " + WithoutPathMarks(text));
        };
        return renderer->Layout(root);
    }
    FixedWidthMeasurer measurer;
    std::unique_ptr<ReportRenderer> renderer;
    int loads = 0;
    std::vector<std::string> messages;
};

struct TempDir : ::testing::Test {
    testsupport::TempFolder folder{"vistrel-img-"};
    fs::path dir = folder.path();
};

}  // namespace

TEST_F(TempDir, JpegDecodesAndBadFilesGiveNothing) {
    const std::string good = (dir / "logo.JPG").string();
    WriteJpeg(good, 64, 32);
    auto bmp = DecodeJpegFile(good);
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->width, 64);
    EXPECT_EQ(bmp->height, 32);
    ASSERT_EQ(bmp->rgb.size(), 64u * 32 * 3);
    EXPECT_GT(bmp->rgb[0], 200);  // red on the left
    EXPECT_GT(bmp->rgb[(63) * 3 + 2], 200);  // blue on the right

    // Missing, not a JPEG, and cut short after the header.
    EXPECT_EQ(DecodeJpegFile((dir / "none.jpg").string()), nullptr);
    std::ofstream(dir / "text.jpg") << "not an image at all";
    EXPECT_EQ(DecodeJpegFile((dir / "text.jpg").string()), nullptr);
    testsupport::WriteBytes((dir / "cut.jpg").string(), testsupport::ReadBytes(good).substr(0, 20));
    EXPECT_EQ(DecodeJpegFile((dir / "cut.jpg").string()), nullptr);
}

// A CMYK or YCCK JPEG (from print work) is shown in its colours: libjpeg
// gives no RGB of it, so its CMYK, stored inverted as Adobe's programs
// store it, is turned into RGB.
TEST_F(TempDir, CmykAndYcckJpegsAreShownInTheirColours) {
    using testsupport::JpegColours;
    const struct {
        const char* what;
        JpegColours colours;
        bool progressive;
    } cases[] = {
        {"CMYK", JpegColours::kCmyk, false},
        {"YCCK", JpegColours::kYcck, false},
        {"progressive YCCK", JpegColours::kYcck, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = (dir / "print.jpg").string();
        // Inverted: 200 of black is a little ink, 255 of cyan none.
        testsupport::WriteBytes(
            file, testsupport::TwoColourJpeg(64, 32, c.colours, {255, 128, 0, 200}, {30, 60, 220, 255}, c.progressive));
        const auto bmp = DecodeJpegFile(file);
        ASSERT_NE(bmp, nullptr);
        ASSERT_EQ(bmp->rgb.size(), 64u * 32 * 3);
        const auto near = [&](int x, int r, int g, int b) {
            const std::uint8_t* p = bmp->rgb.data() + (16 * 64 + x) * 3;
            EXPECT_NEAR(p[0], r, 4) << "x " << x;
            EXPECT_NEAR(p[1], g, 4) << "x " << x;
            EXPECT_NEAR(p[2], b, 4) << "x " << x;
        };
        near(8, 200, 100, 0);
        near(56, 30, 60, 220);
    }
}

// A progressive JPEG's decoder reads every scan before the first row, and a
// small file may hold thousands (each costing milliseconds of a large
// picture): one of more scans than any picture has is refused before it is
// decoded, named once however often the report shows it; one of as many as
// that is shown.
TEST_F(TempDir, AJpegOfMoreScansThanAnyPictureHasIsRefusedUndecodedAndNamed) {
    const std::string progressive =
        testsupport::TwoColourJpeg(64, 32, testsupport::JpegColours::kYCbCr, {255, 0, 0}, {0, 0, 255}, true);
    ASSERT_EQ(JpegScans(progressive), 10);
    for (const int scans : {kMaxJpegScans, kMaxJpegScans + 1, 10000}) {
        SCOPED_TRACE(std::to_string(scans) + " scans");
        const std::string file = (dir / ("scans" + std::to_string(scans) + ".jpg")).string();
        testsupport::WriteBytes(file, testsupport::WithScans(progressive, scans));
        std::string refusal;
        const auto bmp = DecodeJpegFile(file, &refusal);
        if (scans <= kMaxJpegScans) {
            EXPECT_NE(bmp, nullptr);
            EXPECT_EQ(refusal, "");
            continue;
        }
        EXPECT_EQ(bmp, nullptr);
        EXPECT_EQ(refusal, "The picture " + PathInText(file) +
                               " is not shown: it is a JPEG of more than 500 scans, more than any picture has.");
        CountingLayout layout;
        const PageModel model = layout.Run("<report><image src=\"" + file + "\" h=\"1\"/><page/><image src=\"" + file +
                                           "\" h=\"1\"/></report>");
        EXPECT_TRUE(ItemsOf<PageImage>(model, 0).empty());
        EXPECT_EQ(layout.messages, std::vector<std::string>{"Picture not shown: " + WithoutPathMarks(refusal)});
    }
}

TEST_F(TempDir, RendererDrawsJpegByExtensionAnyCase) {
    const std::string jpg = (dir / "Team.Jpeg").string();
    WriteJpeg(jpg, 300, 100);
    std::ofstream(dir / "fake.gif") << "GIF89a";
    PageModel model = LayoutText("<report><image src=\"" + jpg +
                                 "\" x=\"left\" y=\"top\" h=\"0.5\"/>"
                                 "<image src=\"" +
                                 (dir / "fake.gif").string() + "\" x=\"left\" y=\"top\" h=\"1\"/></report>");
    auto images = ItemsOf<PageImage>(model, 0);
    ASSERT_EQ(images.size(), 1u);  // the .gif draws nothing
    EXPECT_NEAR(images[0].w, 1.5, 1e-9);
    EXPECT_NEAR(images[0].y, 0.25, 1e-9);  // "top" is a quarter inch above the top margin
}

TEST_F(TempDir, TitleImagesDrawnAtEndOfTitles) {
    ViewerSettings s = TestSettings();
    s.image1 = "right.bmp";
    s.image1Enabled = true;
    s.image1Height = "0.75";
    s.image2 = "left.bmp";
    s.image2Enabled = false;
    PageModel model = LayoutText(
        "<report><titles><title text=\"T\"/></titles><text text=\"body\"/>"
        "<page titles/><page/></report>",
        s);
    auto first = ItemsOf<PageImage>(model, 0);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NEAR(first[0].x + first[0].w, 8.0, 1e-9);  // top right
    EXPECT_NEAR(first[0].w, 1.5, 1e-9);
    EXPECT_NEAR(first[0].y, 0.25, 1e-9);
    // The body starts 0.17 below the image: 0.25 + 0.75 + 0.17.
    EXPECT_NEAR(FindText(model, "body")->y, 1.17, 1e-9);
    EXPECT_EQ(ItemsOf<PageImage>(model, 1).size(), 1u);
    EXPECT_TRUE(ItemsOf<PageImage>(model, 2).empty());
}

TEST(HtmlExportTest, PagesTextsAndImages) {
    PageModel model;
    Page& p1 = model.AddPage();
    PageText t;
    t.x = 1;
    t.y = 1;
    t.text = "Smith & \"Jones\" <caf\xE9>";
    t.font.bold = true;
    p1.items.push_back(t);
    PageFill fill{0.5, 0.5, 2, 0.2, 0x00FFFF};
    p1.items.push_back(fill);
    PageImage img;
    img.w = img.h = 1;
    auto bmp = std::make_shared<PageBitmap>();
    bmp->width = 2;
    bmp->height = 1;
    bmp->rgb = {255, 0, 0, 0, 0, 255};
    img.bitmap = bmp;
    p1.items.push_back(img);
    model.AddPage();
    const std::string html = PageModelToHtml(model, "Box & score");
    EXPECT_NE(html.find("<title>Box &amp; score</title>"), std::string::npos);
    EXPECT_NE(html.find("Smith &amp; &quot;Jones&quot; &lt;caf\xC3\xA9&gt;"), std::string::npos);
    EXPECT_NE(html.find("font-weight:bold"), std::string::npos);
    EXPECT_NE(html.find("background:#FFFF00"), std::string::npos);  // BGR yellow as CSS RGB
    EXPECT_NE(html.find("data:image/png;base64,iVBORw0KGgo"), std::string::npos);  // a PNG file
    size_t pages = 0;
    for (size_t pos = 0; (pos = html.find("class=\"page\"", pos)) != std::string::npos; ++pos) ++pages;
    EXPECT_EQ(pages, 2u);
    EXPECT_FALSE(WritePageModelHtml(model, "x", "/nonexistent-dir/report.html"));
}

// A font name in the page is only a font name: it stands in the page's CSS
// as a quoted string in which every character that could end the string,
// the declaration or the attribute is an escape, so a name cannot add a
// declaration (a background fetched from outside). Sizes are those every
// output draws: 1 point for 0 and below.
TEST(HtmlExportTest, FontNamesAndSizesAsEveryOutputDrawsThem) {
    const struct {
        const char* name;
        double size;
        const char* css;
    } cases[] = {
        {"Arial", 10, "font-family:'Liberation Sans',sans-serif;font-size:10pt\""},
        {"Times New Roman", 10.5, "font-family:'Liberation Serif',serif;font-size:10.5pt\""},
        {"x';background:url(http://example.invalid/a)", 12,
         "font-family:'x\\27 ;background:url(http://example.invalid/a)',sans-serif;font-size:12pt\""},
        {"a\"b<c>&d", 9, "font-family:'a\\22 b\\3C c\\3E \\26 d',sans-serif;"},
        {"back\\slash\nline", 9, "font-family:'back\\5C slash\\A line',sans-serif;"},
        {"Caf\xE9 Sans", 9, "font-family:'Caf\xC3\xA9 Sans',sans-serif;"},
        {"Arial", 0, "font-size:1pt\""},
        {"Arial", -100000, "font-size:1pt\""},
        {"Arial", 0.04, "font-size:0.04pt\""},
        {"Arial", 100000, "font-size:100000pt\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + std::string(" at ") + std::to_string(c.size));
        PageModel model;
        PageText t;
        t.x = 1;
        t.y = 1;
        t.text = "Riverton";
        t.font.name = c.name;
        t.font.size = c.size;
        model.AddPage().items.push_back(t);
        const std::string html = PageModelToHtml(model, "Fonts");
        EXPECT_NE(html.find(c.css), std::string::npos) << html;
        // The style attribute ends where the text begins.
        const size_t span = html.find("<span style=\"");
        ASSERT_NE(span, std::string::npos);
        EXPECT_EQ(html.find('"', span + 13), html.find("\">Riverton</span>"));
    }
}

// The HTML is handed on in pieces as it is made, and each page is told as
// it begins.
TEST(HtmlExportTest, WrittenInPiecesAsItIsMadeWithEachPageTold) {
    PageModel model;
    for (int p = 0; p < 60; ++p) {
        Page& page = model.AddPage();
        for (int row = 0; row < 60; ++row) {
            PageText t;
            t.x = 1;
            t.y = 1 + row * 0.15;
            t.text = "Row " + std::to_string(row) + " of page " + std::to_string(p + 1);
            page.items.push_back(t);
            page.items.push_back(PageFill{1, t.y - 0.1, 6, 0.15, 0xE0E0E0});
        }
    }
    std::vector<size_t> pieces;
    std::vector<PageProgressStep> told;
    std::string joined;
    const std::function<bool(std::string_view)> write = [&](std::string_view piece) {
        pieces.push_back(piece.size());
        joined += piece;
        return true;
    };
    ASSERT_TRUE(
        WritePageModelHtmlTo(model, "Pieces", write, [&](const PageProgressStep& step) { told.push_back(step); }));
    EXPECT_EQ(joined, PageModelToHtml(model, "Pieces"));
    EXPECT_GT(pieces.size(), 3u);
    EXPECT_LE(*std::max_element(pieces.begin(), pieces.end()), 300u * 1024);
    ASSERT_EQ(told.size(), 60u);
    for (size_t p = 0; p < told.size(); ++p) EXPECT_EQ(told[p], (PageProgressStep{p + 1, 60, p, 60}));

    // A picture of some MB goes out in pieces too.
    testsupport::TempFolder folder{"vistrel-pieces-"};
    const std::string photo = folder.File("photo.jpg");
    WriteJpeg(photo, 1000, 800, true);
    ASSERT_GT(fs::file_size(photo), 500000u);
    PageImage image;
    image.w = image.h = 1;
    image.bitmap = DecodeJpegFile(photo);
    image.source = photo;
    model.pages[0].items.push_back(image);
    pieces.clear();
    ASSERT_TRUE(WritePageModelHtmlTo(model, "Pieces", write));
    EXPECT_LE(*std::max_element(pieces.begin(), pieces.end()), 300u * 1024);

    // A refused piece ends the writing.
    size_t offered = 0;
    EXPECT_FALSE(WritePageModelHtmlTo(model, "Pieces", [&](std::string_view) { return ++offered > 2 ? false : true; }));
    EXPECT_EQ(offered, 3u);
}

// Each picture is stored compressed, once: one read from a JPEG file, under
// any name, as the file's own bytes less what no decoder needs (a camera's
// Exif segment, whose turn a browser would apply, a colour profile, which a
// browser would apply too, every other application segment and comment, the
// tables no scan is decoded with, markers decoders pass over, and what
// follows the end of the image) when they decode to what the page shows; any other as a lossless PNG: a JPEG cut short (a browser fills in
// the rest its own way) and a CMYK JPEG (which browsers turn into RGB each
// its own way) too. Whatever its kind, the stored bytes decode to exactly
// the pixels shown, and the page is the size of what is stored.
TEST_F(TempDir, EachPictureIsStoredAsItsJpegBytesOrALosslessPng) {
    const std::string plain = (dir / "plain.jpg").string();
    WriteJpeg(plain, 120, 80);
    const std::string jpeg = testsupport::ReadBytes(plain);
    const std::string other = (dir / "other.jpg").string();
    WriteJpeg(other, 64, 64);
    // Adobe's segment as a decoder reads it (its colour transform: YCbCr),
    // and as an editor may write it, with more after.
    const std::string adobe("Adobe\0\x64\0\0\0\0\x01", 12);
    const std::string profile = "ICC_PROFILE" + std::string("\0\x01\x01", 3) + std::string(3000, '\x42');
    // Tables and markers a decoder reads but needs no more than once, a
    // megabyte of each: tables defined again before a scan uses them, or
    // after the last scan, restart intervals, JFIF's header, restart markers
    // between segments.
    using testsupport::JpegSegmentsOf;
    using testsupport::WithRepeatedBefore;
    const std::size_t kMegabyte = std::size_t{1} << 20;
    const std::string huffman = JpegSegmentsOf(jpeg, 0xC4);
    const std::string interval("\xFF\xDD\0\x04\0\0", 6);
    const std::size_t scan = jpeg.find("\xFF\xDA");
    const std::string progressive =
        testsupport::TwoColourJpeg(120, 80, testsupport::JpegColours::kYCbCr, {255, 0, 0}, {0, 0, 255}, true);
    const struct {
        const char* what;
        const char* name;
        std::string bytes;  // of the file the report names
        std::string changedTo;  // the file's bytes after the layout, when not empty
        const char* kind;
        std::string stored;  // the bytes stored, when they are the file's
    } cases[] = {
        {"a JPEG file", "photo.jpg", jpeg, "", "image/jpeg", jpeg},
        {"a JPEG under a bitmap's name", "photo.bmp", jpeg, "", "image/jpeg", jpeg},
        {"a JPEG with a camera's turn", "turned.JPG", WithExifTurn(jpeg), "", "image/jpeg", jpeg},
        {"a JPEG with a colour profile", "profiled.jpg", testsupport::WithJpegSegment(jpeg, 0xE2, profile), "",
         "image/jpeg", jpeg},
        {"a JPEG with 10 MB of application segments and comments", "heavy.jpg", WithSegmentsOf(jpeg, 10 << 20), "",
         "image/jpeg", jpeg},
        {"a JPEG with Adobe's segment longer than decoders read", "adobe.jpg",
         testsupport::WithJpegSegment(jpeg, 0xEE, adobe + std::string(5000, 'x')), "", "image/jpeg",
         testsupport::WithJpegSegment(jpeg, 0xEE, adobe)},
        {"a JPEG with bytes after its end", "trailing.jpg", jpeg + std::string(1 << 20, '\x17'), "", "image/jpeg",
         jpeg},
        {"a JPEG whose Huffman tables are defined again and again", "huffman.jpg",
         WithRepeatedBefore(jpeg, 0xC4, huffman, kMegabyte), "", "image/jpeg", jpeg},
        {"... under a bitmap's name", "huffman.bmp", WithRepeatedBefore(jpeg, 0xC4, huffman, kMegabyte), "",
         "image/jpeg", jpeg},
        {"... and its quantisation tables", "quantised.jpg",
         WithRepeatedBefore(jpeg, 0xDB, JpegSegmentsOf(jpeg, 0xDB), kMegabyte), "", "image/jpeg", jpeg},
        {"... and Huffman tables after its scan", "after.jpg", WithRepeatedBefore(jpeg, 0xD9, huffman, kMegabyte), "",
         "image/jpeg", jpeg},
        {"a JPEG of restart intervals, the last before its scan kept", "intervals.jpg",
         WithRepeatedBefore(jpeg, 0xDA, interval, kMegabyte), "", "image/jpeg",
         jpeg.substr(0, scan) + interval + jpeg.substr(scan)},
        {"a JPEG of JFIF's header again and again", "jfif.jpg",
         WithRepeatedBefore(jpeg, 0xDB, JpegSegmentsOf(jpeg, 0xE0), kMegabyte), "", "image/jpeg", jpeg},
        {"a JPEG of restart markers between segments", "restarts.jpg",
         WithRepeatedBefore(jpeg, 0xDA, "\xFF\xD0", kMegabyte), "", "image/jpeg", jpeg},
        {"a progressive JPEG, each scan's tables before it", "progressive.jpg", progressive, "", "image/jpeg",
         progressive},
        {"a JPEG cut short", "cut.jpg", jpeg.substr(0, jpeg.size() * 2 / 3), "", "image/png", ""},
        {"a CMYK JPEG", "print.jpg",
         testsupport::TwoColourJpeg(120, 80, testsupport::JpegColours::kCmyk, {255, 128, 0, 200}, {30, 60, 220, 255}),
         "", "image/png", ""},
        {"a JPEG changed since the layout", "changed.jpg", jpeg, testsupport::ReadBytes(other), "image/png", ""},
        {"a bitmap", "logo.bmp", "BM", "", "image/png", ""},
    };
    const auto noise = NoiseBitmap(97, 31);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = (dir / c.name).string();
        testsupport::WriteBytes(file, c.bytes);
        FixedWidthMeasurer measurer;
        ReportRenderer renderer(TestSettings(), measurer);
        // The viewer's loader of ".bmp" names decodes a JPEG as the core does.
        renderer.bmpLoader = [&](const std::string& path, std::string*) -> std::shared_ptr<PageBitmap> {
            if (auto decoded = DecodeJpegFile(path)) return decoded;
            return noise;
        };
        XMLParseResult result;
        const std::string image = "<image src=\"" + file + "\" h=\"1\"/>";
        const PageModel model =
            renderer.Layout(BuildXmlTree("<report>" + image + "<page/>" + image + "</report>", "report", &result));
        ASSERT_EQ(ItemsOf<PageImage>(model, 1).size(), 1u);
        const PageBitmap& shown = *ItemsOf<PageImage>(model, 1)[0].bitmap;
        if (!c.changedTo.empty()) testsupport::WriteBytes(file, c.changedTo);

        const std::string html = PageModelToHtml(model, "Pictures");
        const auto stored = testsupport::StoredPictures(html);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].kind, c.kind);
        if (!c.stored.empty()) {
            EXPECT_TRUE(stored[0].bytes == c.stored) << stored[0].bytes.size() << " bytes";
        }
        // The page holds the picture stored (as base64) and little more.
        EXPECT_LT(html.size(), stored[0].bytes.size() * 4 / 3 + 2048);
        const auto decoded = DecodeStored(stored[0], dir / "stored");
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->width, shown.width);
        EXPECT_EQ(decoded->height, shown.height);
        EXPECT_TRUE(decoded->rgb == shown.rgb);
    }
}

// A picture may be as long as it likes while it fits a page: a side of more
// than a million pixels, which libpng refuses unless told otherwise, is
// stored as a PNG of exactly its pixels, not refused as wanting memory.
TEST(HtmlExportTest, PicturesWithASideOfMoreThanAMillionPixelsAreStored) {
    const struct {
        int width;
        int height;
    } cases[] = {{1000001, 1}, {1, 1000001}, {1000000, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        PageModel model;
        PageImage image;
        image.w = image.h = 1;
        image.bitmap = NoiseBitmap(c.width, c.height);
        model.AddPage().items.push_back(image);
        std::string html;
        std::string error;
        ASSERT_TRUE(WritePageModelHtmlTo(
            model, "Long",
            [&](std::string_view piece) {
                html += piece;
                return true;
            },
            {}, &error))
            << error;
        const auto stored = testsupport::StoredPictures(html);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].kind, "image/png");
        const auto decoded = DecodePng(stored[0].bytes);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->width, c.width);
        EXPECT_EQ(decoded->height, c.height);
        EXPECT_TRUE(decoded->rgb == image.bitmap->rgb);
    }
}

// The pictures, written before the first page, are told as they are
// written: a step per million pixels as their rows go out, then a step per
// page, so that what is told moves all the while.
TEST(HtmlExportTest, ThePicturesPartOfTheWorkIsTold) {
    PageModel model;
    for (int p = 0; p < 3; ++p) {
        Page& page = model.AddPage();
        PageImage image;
        image.w = image.h = 1;
        if (p < 2) {
            auto bitmap = std::make_shared<PageBitmap>();  // 2 steps each
            bitmap->width = 1500;
            bitmap->height = 1000 - p;
            bitmap->rgb.assign(static_cast<std::size_t>(bitmap->width) * bitmap->height * 3, 0x40);
            image.bitmap = bitmap;
        }
        page.items.push_back(image);
    }
    std::vector<std::size_t> done;
    ASSERT_TRUE(WritePageModelHtmlTo(
        model, "Told", [](std::string_view) { return true; },
        [&](const PageProgressStep& step) {
            EXPECT_EQ(step.pages, 3u);
            EXPECT_EQ(step.steps, 7u);
            EXPECT_EQ(step.page, std::max<std::size_t>(1, step.done > 4 ? step.done - 3 : 1));
            done.push_back(step.done);
        }));
    EXPECT_EQ(done, (std::vector<std::size_t>{0, 1, 2, 2, 3, 4, 4, 5, 6}));
}

// A small file may claim a huge picture (a 20000 x 20000 JPEG would take 1.2
// GB): a picture of more pixels than a report page shows is refused before it
// is decoded, and named once however often the report places it.
TEST_F(TempDir, PicturesLargerThanAPageAreRefusedUndecodedAndNamedOnce) {
    const std::string jpg = (dir / "big.jpg").string();
    WriteJpeg(jpg, 8, 8);
    ClaimJpegSize(jpg, 20000, 20000);
    std::string refusal;
    EXPECT_EQ(DecodeJpegFile(jpg, &refusal), nullptr);
    EXPECT_EQ(refusal, "The picture " + PathInText(jpg) +
                           " is not shown: it is 20000 x 20000 pixels, more than a report page can show "
                           "(33,660,000 pixels).");

    const std::string bmp = (dir / "big.bmp").string();
    WriteBmpHeader(bmp, 20000, 20000);
    std::string xml = "<report>";
    for (int i = 0; i < 6; ++i)
        xml += "<image src=\"" + jpg + "\" h=\"1\"/><image src=\"" + bmp + "\" h=\"1\"/><page/>";
    CountingLayout layout;
    const PageModel model = layout.Run(xml + "</report>");
    for (size_t p = 0; p < model.pages.size(); ++p) EXPECT_TRUE(ItemsOf<PageImage>(model, p).empty());
    EXPECT_EQ(layout.loads, 0);  // the header said enough
    ASSERT_EQ(layout.messages.size(), 2u);
    EXPECT_EQ(layout.messages[0], "Picture not shown: " + WithoutPathMarks(refusal));
    EXPECT_NE(layout.messages[1].find(bmp + " is not shown: it is 20000 x 20000 pixels"), std::string::npos);
}

// Every picture file is decoded once per layout: the report's own images and
// the title images repeated on each page share one bitmap.
TEST_F(TempDir, EachPictureFileIsDecodedOncePerLayout) {
    const std::string jpg = (dir / "logo.jpg").string();
    WriteJpeg(jpg, 64, 32);
    ViewerSettings s = TestSettings();
    s.image1 = (dir / "crest.bmp").string();  // no such file: the fake loader draws it
    s.image1Enabled = true;
    s.image1Height = "0.5";
    std::string xml = "<report><titles><title text=\"T\"/></titles>";
    for (int i = 0; i < 6; ++i) xml += "<image src=\"" + jpg + "\" h=\"0.5\"/><page titles/>";
    CountingLayout layout;
    const PageModel model = layout.Run(xml + "</report>", s);
    std::set<const PageBitmap*> bitmaps;
    size_t placed = 0;
    for (size_t p = 0; p < model.pages.size(); ++p)
        for (const PageImage& image : ItemsOf<PageImage>(model, p)) {
            bitmaps.insert(image.bitmap.get());
            ++placed;
        }
    EXPECT_EQ(placed, 6u + model.pages.size());
    EXPECT_EQ(bitmaps.size(), 2u);
    EXPECT_EQ(layout.loads, 1);
    EXPECT_TRUE(layout.messages.empty());

    XMLParseResult result;
    layout.renderer->Layout(BuildXmlTree(xml + "</report>", "report", &result));  // the next one reads them again
    EXPECT_EQ(layout.loads, 2);
}

// A picture file is decoded once however the report names it: with "./" or
// "sub/.." in the path, a doubled slash, through a symbolic or a hard link.
// A name that has it read as another kind is another picture, and a picture
// refused for its size is named once.
TEST_F(TempDir, EveryNameOfOnePictureFileGivesOneDecode) {
    fs::create_directory(dir / "sub");
    WriteJpeg((dir / "p.jpg").string(), 64, 32);
    WriteBmpHeader((dir / "p.bmp").string(), 4, 4);
    WriteJpeg((dir / "big.jpg").string(), 8, 8);
    ClaimJpegSize((dir / "big.jpg").string(), 20000, 20000);
    const std::string d = dir.string();
    const struct {
        const char* file;
        std::vector<std::string> names;
        size_t pictures;  // bitmaps decoded
        int loads;  // of ".bmp" files
        size_t messages;
    } cases[] = {
        {"p.jpg", {"p.jpg", "./p.jpg", "././p.jpg", "sub/../p.jpg", "/p.jpg", "link.jpg", "hard.jpg"}, 1, 0, 0},
        {"p.bmp", {"p.bmp", "./p.bmp", "sub/../p.bmp", "link.bmp", "hard.bmp"}, 1, 1, 0},
        {"p.jpg", {"p.jpg", "link.bmp"}, 2, 1, 0},
        {"big.jpg", {"big.jpg", "./big.jpg", "link.jpg"}, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.back());
        for (const char* link : {"link.jpg", "link.bmp", "hard.jpg", "hard.bmp"}) fs::remove(dir / link);
        for (const char* ext : {".jpg", ".bmp"}) {
            fs::create_symlink(dir / c.file, dir / (std::string("link") + ext));
            fs::create_hard_link(dir / c.file, dir / (std::string("hard") + ext));
        }
        std::string xml = "<report>";
        for (const std::string& name : c.names) xml += "<image src=\"" + d + "/" + name + "\" h=\"1\"/>";
        CountingLayout layout;
        const PageModel model = layout.Run(xml + "</report>");
        std::set<const PageBitmap*> bitmaps;
        for (const PageImage& image : ItemsOf<PageImage>(model, 0)) bitmaps.insert(image.bitmap.get());
        EXPECT_EQ(bitmaps.size(), c.pictures);
        EXPECT_EQ(ItemsOf<PageImage>(model, 0).size(), c.pictures ? c.names.size() : 0);
        EXPECT_EQ(layout.loads, c.loads);
        EXPECT_EQ(layout.messages.size(), c.messages);
    }
}
