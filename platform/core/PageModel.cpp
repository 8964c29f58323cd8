/*
 * Turns the items of a page into records in one byte buffer and back, keeping fonts, pens and
 * images in side lists that the records refer to by number. Adding an item first settles its
 * number, then grows the buffer by the exact record size and fills it; reading walks the records
 * from the start, since only decoding one tells where the next begins. Page functions above that
 * release spare room as a new page begins and write all pages out as text. The rest supplies text
 * measures computed from font size alone, and font name lookups.
 */
#include "platform/core/PageModel.h"

#include "platform/core/AsciiCase.h"

#include <bit>
#include <cstdio>
#include <functional>
#include <type_traits>

// ---- PageItems -------------------------------------------------------------------
//
// Records, each starting with its tag byte:
//   text:  font (number), length (u32), x, y, width (doubles), then the bytes
//   line:  x1, y1, x2, y2 (doubles), pen (number)
//   fill:  x, y, w, h (doubles), colour (u32)
//   image: index into the page's images (u32)
// A number is a u16, or from 0xFFFF on (pages of that many fonts or pens
// and more) the u16 0xFFFF followed by a u32.

namespace {

// Up to this many fonts or pens a page searches its list; beyond, it keeps
// a hash table of their numbers.
constexpr size_t kSearchedValues = 16;
// Marks a slot that holds no number; 0 would not do, as it is the number of the first value.
constexpr std::uint32_t kFreeSlot = 0xFFFFFFFFu;

void HashInto(size_t& h, size_t more) { h ^= more + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); }

size_t HashOf(const PageFont& f) { return PageFontHash()(f); }

// A template because Pen is a private type of PageItems that cannot be named here; for a PageFont
// the plain overload above is chosen.
template <typename Pen>
size_t HashOf(const Pen& pen) {
    size_t h = std::hash<double>()(pen.width);
    HashInto(h, pen.color);
    return h;
}

// The number of value in values, appended when it is not there. slots is
// an open-addressed table of the numbers (empty while the list is short,
// and when it was given back), at most half full.
template <typename T>
std::uint32_t NumberOf(std::vector<T>& values, std::vector<std::uint32_t>& slots, const T& value) {
    // The table is not touched on this path, so it is first built when a value is looked up with
    // 16 already in the list.
    if (values.size() < kSearchedValues) {
        // The latest values are the likeliest.
        for (size_t i = values.size(); i-- > 0;)
            if (values[i] == value) return static_cast<std::uint32_t>(i);
        values.push_back(value);
        return static_cast<std::uint32_t>(values.size() - 1);
    }
    // Keeps room for one more value at no more than half full. With 16 values the test asks for 34
    // slots and makes bit_ceil(68) = 128, which last until 64 values are held; the next lookup
    // then makes 512. A table dropped by Shrink has size 0 and is rebuilt here from the list. The
    // power of two lets the mask stand in for a modulo.
    if (slots.size() < 2 * (values.size() + 1)) {
        slots.assign(std::bit_ceil(4 * (values.size() + 1)), kFreeSlot);
        const size_t mask = slots.size() - 1;
        for (size_t i = 0; i < values.size(); ++i) {
            size_t s = HashOf(values[i]) & mask;
            while (slots[s] != kFreeSlot) s = (s + 1) & mask;
            slots[s] = static_cast<std::uint32_t>(i);
        }
    }
    const size_t mask = slots.size() - 1;
    // Linear probing that wraps at the end of the table. It stops because at least half of the
    // slots are free, and the first free one proves that the value is new.
    for (size_t s = HashOf(value) & mask;; s = (s + 1) & mask) {
        if (slots[s] == kFreeSlot) {
            values.push_back(value);
            return slots[s] = static_cast<std::uint32_t>(values.size() - 1);
        }
        if (values[slots[s]] == value) return slots[s];
    }
}

}  // namespace

size_t PageFontHash::operator()(const PageFont& f) const {
    size_t h = std::hash<std::string>()(f.name);
    HashInto(h, std::hash<double>()(f.size));  // equal sizes (0 and -0 too) hash alike
    // One bit per style, so bold with italic (3) differs from underline (4).
    HashInto(h, (f.bold ? 1u : 0u) | (f.italic ? 2u : 0u) | (f.underline ? 4u : 0u));
    return h;
}

// Copies bytewise because values follow a one-byte tag and texts of any length, so they are seldom
// aligned for their type. Returns the place after the value.
template <typename T>
unsigned char* PageItems::Put(unsigned char* at, const T& value) {
    std::memcpy(at, &value, sizeof value);
    return at + sizeof value;
}

// The bytes written must match NumberBytes, from which callers size the record: 65534 takes two
// bytes, 65535 takes six, the marker and then the full number.
unsigned char* PageItems::PutNumber(unsigned char* at, std::uint32_t n) {
    if (n < kWideNumber) return Put(at, static_cast<std::uint16_t>(n));
    return Put(Put(at, kWideNumber), n);
}

// The resize may move the buffer, so the pointer holds only until the next record is added.
// Callers must fill exactly the bytes asked for, or the reader loses its place.
unsigned char* PageItems::Grow(size_t bytes) {
    const size_t at = bytes_.size();
    bytes_.resize(at + bytes);
    return bytes_.data() + at;
}

std::uint32_t PageItems::FontIndex(const PageFont& font) {
    // Runs of text in one font are the rule.
    if (lastFont_ < fonts_.size() && fonts_[lastFont_] == font) return lastFont_;
    return lastFont_ = NumberOf(fonts_, fontSlots_, font);
}

std::uint32_t PageItems::PenIndex(double width, std::uint32_t color) {
    return NumberOf(pens_, penSlots_, Pen{width, color});
}

// The hash tables must go together with the lists, as their slots hold indexes into them.
void PageItems::clear() {
    bytes_.clear();
    fonts_.clear();
    pens_.clear();
    images_.clear();
    fontSlots_.clear();
    penSlots_.clear();
    count_ = 0;
    lastFont_ = 0;
}

// The 29 fixed bytes are the tag, a 4-byte length and three doubles; "Total" in one of a page's
// first fonts makes 29 + 2 + 5 = 36. The font number comes first because its size is part of the
// sum.
void PageItems::AddText(double x, double y, double width, const PageFont& font, std::string_view text) {
    const std::uint32_t f = FontIndex(font);
    unsigned char* p = Grow(29 + NumberBytes(f) + text.size());
    *p++ = kText;
    p = PutNumber(p, f);
    p = Put(p, static_cast<std::uint32_t>(text.size()));
    p = Put(p, x);
    p = Put(p, y);
    p = Put(p, width);
    // An empty view may have a null data pointer, which memcpy must not be given.
    if (!text.empty()) std::memcpy(p, text.data(), text.size());
    ++count_;
}

// The pen number, whose size varies, goes last, so the four coordinates sit at fixed offsets.
// Usually 35 bytes: tag, 32 and 2.
void PageItems::AddLine(const PageLine& l) {
    const std::uint32_t pen = PenIndex(l.width, l.color);
    unsigned char* p = Grow(33 + NumberBytes(pen));
    *p++ = kLine;
    p = Put(p, l.x1);
    p = Put(p, l.y1);
    p = Put(p, l.x2);
    p = Put(p, l.y2);
    PutNumber(p, pen);
    ++count_;
}

void PageItems::AddFill(const PageFill& f) {
    unsigned char* p = Grow(37);
    *p++ = kFill;
    p = Put(p, f.x);
    p = Put(p, f.y);
    p = Put(p, f.w);
    p = Put(p, f.h);
    Put(p, f.color);
    ++count_;
}

void PageItems::AddImage(PageImage image) {
    unsigned char* p = Grow(5);
    *p++ = kImage;
    // Written before the push_back, while the list's size is still the index this image will get.
    // Images are not compared, so adding one twice stores two entries.
    Put(p, static_cast<std::uint32_t>(images_.size()));
    images_.push_back(std::move(image));
    ++count_;
}

void PageItems::push_back(const PageItem& item) {
    if (const auto* t = std::get_if<PageText>(&item))
        AddText(t->x, t->y, t->width, t->font, t->text);
    else if (const auto* l = std::get_if<PageLine>(&item))
        AddLine(*l);
    else if (const auto* f = std::get_if<PageFill>(&item))
        AddFill(*f);
    else if (const auto* i = std::get_if<PageImage>(&item))
        AddImage(*i);
}

// VisitOne moves p past the record, and the distance covered advances offset. A text view only
// points into the page, so it is copied into a PageText that owns its font and bytes.
PageItem PageItems::Decode(size_t& offset) const {
    const unsigned char* p = bytes_.data() + offset;
    const unsigned char* const start = p;
    PageItem out;
    VisitOne(p, [&](const auto& item) {
        if constexpr (std::is_same_v<std::decay_t<decltype(item)>, PageTextView>)
            out = PageText{item.x, item.y, item.width, *item.font, std::string(item.text)};
        else
            out = item;
    });
    offset += static_cast<size_t>(p - start);
    return out;
}

PageItem PageItems::const_iterator::operator*() const {
    size_t at = offset_;
    return items_->Decode(at);
}

// Decodes a whole item just to learn its length, so a range loop decodes each item twice; Visit
// does it once and without copies.
PageItems::const_iterator& PageItems::const_iterator::operator++() {
    items_->Decode(offset_);
    return *this;
}

size_t PageItems::MemoryBytes() const {
    size_t n = bytes_.capacity() + fonts_.capacity() * sizeof(PageFont) + pens_.capacity() * sizeof(Pen) +
               images_.capacity() * sizeof(PageImage) +
               (fontSlots_.capacity() + penSlots_.capacity()) * sizeof(std::uint32_t);
    // A string capacity up to 15 is taken as stored inside the object, which sizeof already
    // counted; beyond that the characters and their terminator are added. The pixels of shared
    // bitmaps are not included.
    for (const PageFont& f : fonts_)
        if (f.name.capacity() > 15) n += f.name.capacity() + 1;
    for (const PageImage& i : images_) n += i.source.capacity() > 15 ? i.source.capacity() + 1 : 0;
    return n;
}

void PageItems::Shrink() {
    bytes_.shrink_to_fit();
    fonts_.shrink_to_fit();
    pens_.shrink_to_fit();
    images_.shrink_to_fit();
    // Swapping with an empty vector lets go of the memory, where clear would keep the capacity.
    // NumberOf makes the table again when needed.
    std::vector<std::uint32_t>().swap(fontSlots_);
    std::vector<std::uint32_t>().swap(penSlots_);
}

// ---- PageModel ---------------------------------------------------------------------

Page& PageModel::AddPage() {
    size_t reserve = 0;
    if (!pages.empty()) {
        pages.back().items.Shrink();
        // Read before emplace_back, which may move the pages and so also ends the validity of
        // references to earlier ones.
        reserve = pages.back().items.RecordBytes();  // pages of a report are much alike
    }
    pages.emplace_back();
    pages.back().items.Reserve(reserve);
    return pages.back();
}

size_t PageModel::MemoryBytes() const {
    size_t n = pages.capacity() * sizeof(Page);
    for (const Page& p : pages) n += p.items.MemoryBytes();
    return n;
}

Page& PageModel::CurrentPage() {
    if (pages.empty()) pages.emplace_back();
    return pages.back();
}

namespace {

std::string Num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    // A tiny negative such as -0.00001 prints as "-0.0000"; dropping the sign keeps it equal to
    // zero in the dump.
    if (s == "-0.0000") s = "0.0000";
    return s;
}

// Prints the value in its stored BGR order, so pure red, 0x000000FF, gives "0000FF". The top byte
// is masked off.
std::string Hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(v & 0xFFFFFFu));
    return buf;
}

std::string FontText(const PageFont& f) {
    const std::string size = Num(f.size);
    // Cuts rather than rounds: 10.129 gives "10.1290" and then "10.12".
    std::string s = f.name + "/" + size.substr(0, size.size() - 2);  // two decimals
    if (f.bold) s += "/b";
    if (f.italic) s += "/i";
    if (f.underline) s += "/u";
    return s;
}

// Text in the dump: printable ASCII as is, other bytes as \xNN.
std::string Printable(const std::string& t) {
    std::string out;
    for (unsigned char c : t) {
        // The backslash is escaped too, so that one in the output always begins an escape. The
        // unsigned type keeps bytes from 128 up out of the negative range.
        if (c >= 32 && c < 127 && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace

// Pages are numbered from 1 and items appear in the order they were added. An image is shown by
// its rectangle and pixel size, or "none" without a bitmap.
std::string PageModel::Dump() const {
    std::string out;
    out += "paper " + Num(pageWidth) + " x " + Num(pageHeight) + (landscape ? " landscape" : "") + "\n";
    for (size_t p = 0; p < pages.size(); ++p) {
        out += "page " + std::to_string(p + 1) + "\n";
        for (const PageItem& item : pages[p].items) {
            if (const auto* t = std::get_if<PageText>(&item)) {
                out += "  text " + Num(t->x) + " " + Num(t->y) + " w=" + Num(t->width) + " " + FontText(t->font) +
                       " \"" + Printable(t->text) + "\"\n";
            } else if (const auto* l = std::get_if<PageLine>(&item)) {
                out += "  line " + Num(l->x1) + " " + Num(l->y1) + " " + Num(l->x2) + " " + Num(l->y2) +
                       " w=" + Num(l->width) + " #" + Hex(l->color) + "\n";
            } else if (const auto* f = std::get_if<PageFill>(&item)) {
                out += "  fill " + Num(f->x) + " " + Num(f->y) + " " + Num(f->w) + " " + Num(f->h) + " #" +
                       Hex(f->color) + "\n";
            } else if (const auto* i = std::get_if<PageImage>(&item)) {
                out +=
                    "  image " + Num(i->x) + " " + Num(i->y) + " " + Num(i->w) + " " + Num(i->h) + " " +
                    (i->bitmap ? std::to_string(i->bitmap->width) + "x" + std::to_string(i->bitmap->height) : "none") +
                    "\n";
            }
        }
    }
    return out;
}

// Five characters at 10 points measure 0.5 inch, or 0.3 in a narrow face. Bytes are counted, one
// per character.
double FixedWidthMeasurer::TextWidth(const PageFont& font, std::string_view text) const {
    double perChar = font.size / 100.0;
    if (IsNarrowFont(font.name)) perChar *= 0.6;
    return perChar * static_cast<double>(text.size());
}

// Dividing by 72 turns points into inches.
double FixedWidthMeasurer::Ascent(const PageFont& font) const { return 0.8 * font.size / 72.0; }

double FixedWidthMeasurer::LineHeight(const PageFont& font) const { return 1.2 * font.size / 72.0; }

// Whole names are compared, ignoring ASCII case; an empty name gets the sans family, and an
// unlisted one comes back with its spelling unchanged.
std::string MapFontFamily(const std::string& windowsName) {
    const std::string n = platform::AsciiLower(windowsName);
    if (n == "arial" || n == "helvetica" || n == "ms sans serif" || n.empty()) return "Liberation Sans";
    if (n == "arial narrow") return "Liberation Sans Narrow";
    if (n == "times new roman" || n == "times") return "Liberation Serif";
    if (n == "courier new" || n == "courier") return "Liberation Mono";
    return windowsName;
}

// Looks for the word anywhere in the name, so the mapped "Liberation Sans Narrow" counts as well.
bool IsNarrowFont(const std::string& windowsName) {
    return platform::AsciiLower(windowsName).find("narrow") != std::string::npos;
}
