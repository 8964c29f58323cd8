#include "platform/core/PageModel.h"

#include "platform/core/AsciiCase.h"

#include <cstdio>

Page& PageModel::AddPage() {
    pages.emplace_back();
    return pages.back();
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
    if (s == "-0.0000") s = "0.0000";
    return s;
}

std::string Hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(v & 0xFFFFFFu));
    return buf;
}

std::string FontText(const PageFont& f) {
    const std::string size = Num(f.size);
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

double FixedWidthMeasurer::TextWidth(const PageFont& font, std::string_view text) const {
    double perChar = font.size / 100.0;
    if (IsNarrowFont(font.name)) perChar *= 0.6;
    return perChar * static_cast<double>(text.size());
}

double FixedWidthMeasurer::Ascent(const PageFont& font) const { return 0.8 * font.size / 72.0; }

double FixedWidthMeasurer::LineHeight(const PageFont& font) const { return 1.2 * font.size / 72.0; }

std::string MapFontFamily(const std::string& windowsName) {
    const std::string n = platform::AsciiLower(windowsName);
    if (n == "arial" || n == "helvetica" || n == "ms sans serif" || n.empty()) return "Liberation Sans";
    if (n == "arial narrow") return "Liberation Sans Narrow";
    if (n == "times new roman" || n == "times") return "Liberation Serif";
    if (n == "courier new" || n == "courier") return "Liberation Mono";
    return windowsName;
}

bool IsNarrowFont(const std::string& windowsName) {
    return platform::AsciiLower(windowsName).find("narrow") != std::string::npos;
}
