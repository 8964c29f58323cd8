// Page model of the report canvas: a display list per page, laid out once and
// then painted to the preview, the printer, a PDF file or written as HTML.
//
// Every position and size is in inches from the top left edge of the paper.
// Text is single-byte Windows-1252. Colours are Windows BGR values
// (0x00BBGGRR: red in the lowest byte).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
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

// The size in points a font is drawn at, by every output (preview, print,
// PDF, HTML): its own size, or 1 point when that is 0 or below.
inline double DrawnPointSize(const PageFont& font) { return font.size > 0 ? font.size : 1.0; }

// Hash of a font, for tables keyed by font: fonts that compare equal hash
// alike.
struct PageFontHash {
    size_t operator()(const PageFont& font) const;
};

// Decoded pixels of an image, 8-bit RGB, rows top to bottom. A picture is
// decoded once per layout into one bitmap, which every page that shows it
// refers to: the bitmap is the picture's identity in the outputs, which
// store and draw it once however many pages show it.
struct PageBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes

    // Whether it has a size and every pixel of it: only such a bitmap is
    // drawn or saved.
    bool HasPixels() const {
        return width > 0 && height > 0 && rgb.size() >= static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
    }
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

// A text run as a page holds it, seen without copying: the font is one of
// the page's fonts (fontIndex into PageItems::Fonts()).
struct PageTextView {
    double x = 0;
    double y = 0;
    double width = 0;
    std::uint32_t fontIndex = 0;
    const PageFont* font = nullptr;
    std::string_view text;
};

// The items of one page in the order they were added, kept compactly: each
// item is a short record in one byte buffer, text runs hold their bytes
// inline, and fonts, pens and images are stored once per page and referred
// to by number, so a page of any size keeps each apart. Finding
// the number of a font or pen takes the same time however many the page
// has. Iterating gives each item back as a PageItem (a copy); Visit hands
// out views without copying, for painting.
class PageItems {
public:
    class const_iterator {
    public:
        using value_type = PageItem;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::input_iterator_tag;
        using reference = PageItem;
        using pointer = void;

        const_iterator() = default;
        PageItem operator*() const;
        const_iterator& operator++();
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const const_iterator& other) const { return offset_ == other.offset_; }

    private:
        friend class PageItems;
        const_iterator(const PageItems* items, size_t offset) : items_(items), offset_(offset) {}
        const PageItems* items_ = nullptr;
        size_t offset_ = 0;
    };

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, bytes_.size()); }
    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }
    void clear();

    void push_back(const PageItem& item);
    template <typename T>
    void emplace_back(T&& item) {
        push_back(PageItem(std::forward<T>(item)));
    }
    void AddText(double x, double y, double width, const PageFont& font, std::string_view text);
    void AddLine(const PageLine& line);
    void AddFill(const PageFill& fill);
    void AddImage(PageImage image);

    // Calls visitor with a PageTextView, or a const PageLine&, PageFill& or
    // PageImage&, for every item in order.
    template <typename Visitor>
    void Visit(Visitor&& visitor) const;

    const std::vector<PageFont>& Fonts() const { return fonts_; }
    // The images of the page, in the order they were added.
    const std::vector<PageImage>& Images() const { return images_; }
    // Heap bytes held (capacity, not just use).
    size_t MemoryBytes() const;
    // Gives back the room reserved beyond what the items use, and the index
    // of fonts and pens (made again if items are added after all).
    void Shrink();
    // Reserves room for about this many bytes of records.
    void Reserve(size_t bytes) { bytes_.reserve(bytes); }
    size_t RecordBytes() const { return bytes_.size(); }

private:
    enum Tag : unsigned char { kText = 1, kLine, kFill, kImage };
    std::uint32_t FontIndex(const PageFont& font);
    std::uint32_t PenIndex(double width, std::uint32_t color);
    // Room for a record of that many bytes at the end; where it starts.
    unsigned char* Grow(size_t bytes);
    template <typename T>
    static unsigned char* Put(unsigned char* at, const T& value);
    template <typename T>
    static T Get(const unsigned char* p) {
        T value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    // A font or pen number in a record: two bytes, or for the numbers from
    // kWideNumber on, those two bytes set to kWideNumber and four more.
    static constexpr std::uint16_t kWideNumber = 0xFFFF;
    static size_t NumberBytes(std::uint32_t n) { return n < kWideNumber ? 2 : 6; }
    static unsigned char* PutNumber(unsigned char* at, std::uint32_t n);
    static std::uint32_t GetNumber(const unsigned char*& p) {
        const std::uint16_t n = Get<std::uint16_t>(p);
        p += 2;
        if (n != kWideNumber) return n;
        const auto wide = Get<std::uint32_t>(p);
        p += 4;
        return wide;
    }
    // Decodes the record at p, hands it to visitor and moves p past it.
    template <typename Visitor>
    void VisitOne(const unsigned char*& p, Visitor&& visitor) const;
    // The item at offset as a variant; offset moves past it.
    PageItem Decode(size_t& offset) const;

    struct Pen {
        double width;
        std::uint32_t color;
        bool operator==(const Pen&) const = default;
    };
    std::vector<unsigned char> bytes_;
    std::vector<PageFont> fonts_;
    std::vector<Pen> pens_;
    std::vector<PageImage> images_;
    // Open-addressed hash tables of the numbers of fonts_ and pens_, made
    // once a page has more than a few of them (a short list is searched).
    std::vector<std::uint32_t> fontSlots_;
    std::vector<std::uint32_t> penSlots_;
    size_t count_ = 0;
    std::uint32_t lastFont_ = 0;
};

template <typename Visitor>
void PageItems::VisitOne(const unsigned char*& p, Visitor&& visitor) const {
    switch (static_cast<Tag>(*p++)) {
        case kText: {
            PageTextView t;
            t.fontIndex = GetNumber(p);
            t.font = &fonts_[t.fontIndex];
            const auto length = Get<std::uint32_t>(p);
            t.x = Get<double>(p + 4);
            t.y = Get<double>(p + 12);
            t.width = Get<double>(p + 20);
            t.text = std::string_view(reinterpret_cast<const char*>(p + 28), length);
            p += 28 + length;
            visitor(t);
            break;
        }
        case kLine: {
            PageLine l;
            l.x1 = Get<double>(p);
            l.y1 = Get<double>(p + 8);
            l.x2 = Get<double>(p + 16);
            l.y2 = Get<double>(p + 24);
            p += 32;
            const Pen& pen = pens_[GetNumber(p)];
            l.width = pen.width;
            l.color = pen.color;
            visitor(static_cast<const PageLine&>(l));
            break;
        }
        case kFill: {
            PageFill f;
            f.x = Get<double>(p);
            f.y = Get<double>(p + 8);
            f.w = Get<double>(p + 16);
            f.h = Get<double>(p + 24);
            f.color = Get<std::uint32_t>(p + 32);
            p += 36;
            visitor(static_cast<const PageFill&>(f));
            break;
        }
        case kImage: {
            visitor(static_cast<const PageImage&>(images_[Get<std::uint32_t>(p)]));
            p += 4;
            break;
        }
    }
}

template <typename Visitor>
void PageItems::Visit(Visitor&& visitor) const {
    const unsigned char* p = bytes_.data();
    const unsigned char* const end = p + bytes_.size();
    while (p < end) VisitOne(p, visitor);
}

struct Page {
    PageItems items;
};

class PageModel {
public:
    double pageWidth = 8.5;  // inches
    double pageHeight = 11.0;
    bool landscape = false;
    std::string caption;
    std::vector<Page> pages;

    // Appends an empty page and returns it. The page before it gives back
    // the room it does not use.
    Page& AddPage();
    // The last page, created when there is none.
    Page& CurrentPage();

    // A stable text form of every page (positions to 4 decimals), used by
    // golden tests and for diagnostics.
    std::string Dump() const;

    // Heap bytes the pages hold.
    size_t MemoryBytes() const;
};

// How far a save or a print has come: the page it is at (from 1) of the
// pages it makes, and the work done so far of the whole work, in steps. A
// page is one step; the pictures an HTML file holds before its first page
// are steps too (a step per million pixels), so that what is told moves
// while they are written.
struct PageProgressStep {
    std::size_t page = 0;
    std::size_t pages = 0;
    std::size_t done = 0;  // steps done before this moment
    std::size_t steps = 0;  // steps of the whole work

    bool operator==(const PageProgressStep&) const = default;
};

// Told as each page of a save or a print begins, and as the pictures of an
// HTML file are written.
using PageProgress = std::function<void(const PageProgressStep&)>;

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
