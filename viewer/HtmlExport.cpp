#include "viewer/HtmlExport.h"

#include "platform/core/CodePage.h"
#include "platform/core/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::string Inch(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.3fin", v);
    return buf;
}

std::string Css(std::uint32_t bgr) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", static_cast<unsigned>(bgr & 0xFF),
                  static_cast<unsigned>((bgr >> 8) & 0xFF), static_cast<unsigned>((bgr >> 16) & 0xFF));
    return buf;
}

// Windows-1252 text to escaped UTF-8 HTML.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : Cp1252ToUtf8(text)) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c; break;
        }
    }
    return out;
}

std::string Base64(const std::string& data) {
    static const char* kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(data[i]) << 16) | (static_cast<unsigned char>(data[i + 1]) << 8) |
                     static_cast<unsigned char>(data[i + 2]);
        out += kChars[(v >> 18) & 63];
        out += kChars[(v >> 12) & 63];
        out += kChars[(v >> 6) & 63];
        out += kChars[v & 63];
    }
    if (i < data.size()) {
        unsigned v = static_cast<unsigned char>(data[i]) << 16;
        if (i + 1 < data.size()) v |= static_cast<unsigned char>(data[i + 1]) << 8;
        out += kChars[(v >> 18) & 63];
        out += kChars[(v >> 12) & 63];
        out += i + 1 < data.size() ? kChars[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 24-bit Windows bitmap file of the pixels, for a data URL.
std::string BmpFile(const PageBitmap& b) {
    const std::uint32_t rowSize = (static_cast<std::uint32_t>(b.width) * 3 + 3) & ~3u;
    const std::uint32_t dataSize = rowSize * static_cast<std::uint32_t>(b.height);
    std::string s = "BM";
    Put32(s, 54 + dataSize);
    Put32(s, 0);
    Put32(s, 54);
    Put32(s, 40);
    Put32(s, static_cast<std::uint32_t>(b.width));
    Put32(s, static_cast<std::uint32_t>(b.height));
    s += '\x01';
    s += '\0';
    s += '\x18';
    s += '\0';
    Put32(s, 0);
    Put32(s, dataSize);
    Put32(s, 2835);
    Put32(s, 2835);
    Put32(s, 0);
    Put32(s, 0);
    for (int y = b.height - 1; y >= 0; --y) {
        const std::uint8_t* row = b.rgb.data() + static_cast<size_t>(y) * b.width * 3;
        for (int x = 0; x < b.width; ++x) {
            s += static_cast<char>(row[x * 3 + 2]);
            s += static_cast<char>(row[x * 3 + 1]);
            s += static_cast<char>(row[x * 3]);
        }
        for (std::uint32_t p = static_cast<std::uint32_t>(b.width) * 3; p < rowSize; ++p) s += '\0';
    }
    return s;
}

std::string FontCss(const PageFont& f) {
    std::string family = MapFontFamily(f.name);
    std::string generic = family.find("Serif") != std::string::npos  ? "serif"
                          : family.find("Mono") != std::string::npos ? "monospace"
                                                                     : "sans-serif";
    char size[32];
    std::snprintf(size, sizeof size, "%.1fpt", f.size);
    std::string css = "font-family:'" + Escape(family) + "'," + generic + ";font-size:" + size;
    if (f.bold) css += ";font-weight:bold";
    if (f.italic) css += ";font-style:italic";
    if (f.underline) css += ";text-decoration:underline";
    return css;
}

}  // namespace

std::string PageModelToHtml(const PageModel& model, const std::string& title) {
    std::string out;
    out += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + Escape(title) + "</title>\n";
    out +=
        "<style>\n.page{position:relative;background:#fff;margin:0.2in auto;border:1px solid #999;overflow:hidden}\n"
        ".page>*{position:absolute;margin:0;white-space:pre}\nbody{background:#ddd}\n</style>\n</head>\n<body>\n";
    for (const Page& page : model.pages) {
        out += "<div class=\"page\" style=\"width:" + Inch(model.pageWidth) + ";height:" + Inch(model.pageHeight) +
               "\">\n";
        for (const PageItem& item : page.items) {
            if (const auto* f = std::get_if<PageFill>(&item)) {
                out += "<div style=\"left:" + Inch(f->x) + ";top:" + Inch(f->y) + ";width:" + Inch(f->w) +
                       ";height:" + Inch(f->h) + ";background:" + Css(f->color) + "\"></div>\n";
            } else if (const auto* l = std::get_if<PageLine>(&item)) {
                const bool vertical = l->x1 == l->x2;
                const double x = std::min(l->x1, l->x2) - (vertical ? l->width / 2 : 0);
                const double y = std::min(l->y1, l->y2) - (vertical ? 0 : l->width / 2);
                const double w = vertical ? l->width : std::abs(l->x2 - l->x1);
                const double h = vertical ? std::abs(l->y2 - l->y1) : l->width;
                out += "<div style=\"left:" + Inch(x) + ";top:" + Inch(y) + ";width:" + Inch(w) + ";height:" + Inch(h) +
                       ";background:" + Css(l->color) + "\"></div>\n";
            } else if (const auto* i = std::get_if<PageImage>(&item)) {
                if (!i->bitmap || i->bitmap->width <= 0 || i->bitmap->height <= 0) continue;
                out += "<img alt=\"\" style=\"left:" + Inch(i->x) + ";top:" + Inch(i->y) + ";width:" + Inch(i->w) +
                       ";height:" + Inch(i->h) + "\" src=\"data:image/bmp;base64," + Base64(BmpFile(*i->bitmap)) +
                       "\">\n";
            } else if (const auto* t = std::get_if<PageText>(&item)) {
                // The span's box starts one ascent (about 0.8 of the size) above the baseline.
                const double top = t->y - 0.9 * t->font.size / 72.0;
                out += "<span style=\"left:" + Inch(t->x) + ";top:" + Inch(top) + ";line-height:1;" + FontCss(t->font) +
                       "\">" + Escape(t->text) + "</span>\n";
            }
        }
        out += "</div>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

bool WritePageModelHtml(const PageModel& model, const std::string& title, const std::string& path, std::string* error) {
    return platform::AtomicWriteFile(path, PageModelToHtml(model, title), error);
}
