// Page model of the report canvas: a display list per page, laid out once and
// then painted to the preview, the printer, a PDF file or written as HTML.
//
// Every position and size is in inches from the top left edge of the paper.
// Text is single-byte Windows-1252. Colours are Windows BGR values
// (0x00BBGGRR: red in the lowest byte).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A font as the report asks for it (Windows face names such as "Arial").
struct PageFont {
    std::string name = "Arial";
    double size = 10.0;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const PageFont&) const = default;
};

// Decoded pixels of an image, 8-bit RGB, rows top to bottom.
struct PageBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes
};

// One text run. (x, y) is the left end of its baseline.
struct PageText {
    double x = 0;
    double y = 0;
    double width = 0;  // measured width of the run
    PageFont font;
    std::string text;
};

// A straight line drawn with a pen of the given width (inches; the painter
// draws at least one device dot).
struct PageLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.01;
    std::uint32_t color = 0;
};

// A filled rectangle (cell shading).
struct PageFill {
    double x = 0, y = 0, w = 0, h = 0;
    std::uint32_t color = 0;
};

// An image stretched into a rectangle.
struct PageImage {
    double x = 0, y = 0, w = 0, h = 0;
    std::shared_ptr<const PageBitmap> bitmap;
    std::string source;  // file it came from, for the dump and diagnostics
};

using PageItem = std::variant<PageText, PageLine, PageFill, PageImage>;

struct Page {
    std::vector<PageItem> items;
};

class PageModel {
public:
    double pageWidth = 8.5;  // inches
    double pageHeight = 11.0;
    bool landscape = false;
    std::string caption;
    std::vector<Page> pages;

    // Appends an empty page and returns it.
    Page& AddPage();
    // The last page, created when there is none.
    Page& CurrentPage();

    // A stable text form of every page (positions to 4 decimals), used by
    // golden tests and for diagnostics.
    std::string Dump() const;
};

// Measures text on one reference device, so that every output of a report
// breaks and places its lines alike. All results in inches.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double TextWidth(const PageFont& font, std::string_view text) const = 0;
    // Distance from the top of the line to the baseline.
    virtual double Ascent(const PageFont& font) const = 0;
    // Distance from baseline to baseline of lines in this font.
    virtual double LineHeight(const PageFont& font) const = 0;
};

// A measurer without a device: every character is size/100 inch wide (0.1
// inch at 10 points, 0.06 inch in a narrow face), the ascent is 0.8 and the
// line height 1.2 times the size. Used by tests and benchmarks.
class FixedWidthMeasurer : public TextMeasurer {
public:
    double TextWidth(const PageFont& font, std::string_view text) const override;
    double Ascent(const PageFont& font) const override;
    double LineHeight(const PageFont& font) const override;
};

// Windows face name -> installed metric-compatible family.
std::string MapFontFamily(const std::string& windowsName);
// True for the narrow faces ("Arial Narrow").
bool IsNarrowFont(const std::string& windowsName);
