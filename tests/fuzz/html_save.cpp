// The viewer's save as HTML (WritePageModelHtml) of any report and its
// pictures (SavedReport.h): the JPEG check, which reads a picture's file again
// at the save and keeps its bytes when they decode to the pixels shown, and
// the PNG writer for every other picture.
//
// The save is made whole, and as the page made in memory is: one page box a
// page, every text in its span and every box closed (no text, title or font
// name ends a tag or opens one). Each picture shown is stored once, in the
// order the pages first show it, as bytes that decode to exactly its pixels,
// and each place that shows it is a box of its class.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "SavedReport.h"
#include "tests/support/StoredPictures.h"
#include "viewer/HtmlExport.h"
#include "viewer/JpegImage.h"

namespace {

// The pictures a ".bmp" may make: up to a page of 1,024 x 1,024.
constexpr std::size_t kMostPixels = std::size_t{1} << 20;

// Whether the text is UTF-8 throughout.
bool Utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// Whether the PNG bytes decode to exactly the bitmap's pixels: read a row at
// a time, with libpng's limit on a side raised as the writer raises it.
bool PngDecodesTo(const std::string& bytes, const PageBitmap& bitmap) {
    struct Reading {
        const std::string& bytes;
        std::size_t at = 0;
    } reading{bytes};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    std::vector<png_byte> row;
    bool same = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
        png_set_read_fn(png, &reading, [](png_structp p, png_bytep out, png_size_t length) {
            auto& r = *static_cast<Reading*>(png_get_io_ptr(p));
            if (r.bytes.size() - r.at < length) png_error(p, "cut short");
            std::memcpy(out, r.bytes.data() + r.at, length);
            r.at += length;
        });
        png_read_info(png, info);
        const auto width = static_cast<std::size_t>(png_get_image_width(png, info));
        const auto height = static_cast<std::size_t>(png_get_image_height(png, info));
        same = width == static_cast<std::size_t>(bitmap.width) && height == static_cast<std::size_t>(bitmap.height) &&
               png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8 &&
               png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
        row.resize(width * 3);
        for (std::size_t y = 0; same && y < height; ++y) {
            png_read_row(png, row.data(), nullptr);
            same = std::equal(row.begin(), row.end(), bitmap.rgb.begin() + static_cast<std::ptrdiff_t>(y * width * 3));
        }
    } else {
        same = false;  // libpng said the bytes are no such PNG
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return same;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::SavedReport report = fuzz::LayOutInput("html-save", data, size, kMostPixels);
    const std::string path = report.folder + "/saved.html";
    const std::string title = "Report <b>\"&'";
    std::string error;
    fuzz::Check(WritePageModelHtml(report.model, title, path, &error), "the page is saved");
    const std::string html = platform::ReadFileBytes(path).value_or("");
    fuzz::Check(html == PageModelToHtml(report.model, title), "the saved page is the page made in memory");
    fuzz::Check(html.starts_with("<!DOCTYPE html>\n") && html.ends_with("</body>\n</html>\n"), "the page is whole");
    fuzz::Check(Utf8(html), "the page is UTF-8");

    const std::string_view body = std::string_view(html).substr(html.find("<body>"));
    std::size_t texts = 0;
    for (const Page& page : report.model.pages)
        page.items.Visit([&texts](const auto& item) {
            using T = std::decay_t<decltype(item)>;
            texts += !std::is_same_v<T, PageLine> && !std::is_same_v<T, PageFill> && !std::is_same_v<T, PageImage>;
        });
    fuzz::Check(fuzz::Count(body, "<div class=\"page\"") == report.model.pages.size(), "a box a page");
    fuzz::Check(fuzz::Count(body, "<span ") == texts && fuzz::Count(body, "</span>") == texts, "a span a text");
    fuzz::Check(fuzz::Count(body, "<div ") == fuzz::Count(body, "</div>"), "every box closed");
    fuzz::Check(fuzz::Count(body, "<") == 2 * (texts + fuzz::Count(body, "<div ")) + 3, "no text makes a tag");

    const std::vector<const PageBitmap*> shown = fuzz::ShownPictures(report.model);
    const std::vector<testsupport::StoredPicture> stored = testsupport::StoredPictures(html);
    fuzz::Check(stored.size() == shown.size(), "each picture shown is stored once");
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const testsupport::StoredPicture& picture = stored[i];
        if (picture.kind == "image/jpeg")
            fuzz::Check(JpegDecodesTo(picture.bytes, *shown[i]), "a JPEG stored decodes to the pixels shown");
        else
            fuzz::Check(picture.kind == "image/png" && PngDecodesTo(picture.bytes, *shown[i]),
                        "any other picture is a PNG of the pixels shown");
        std::size_t places = 0;
        for (const Page& page : report.model.pages)
            for (const PageImage& image : page.items.Images()) places += image.bitmap.get() == shown[i];
        const std::string box = "<div class=\"pic" + std::to_string(i + 1) + "\"";
        fuzz::Check(fuzz::Count(body, box) == places, "each place of a picture is a box of its class");
    }
    return 0;
}
