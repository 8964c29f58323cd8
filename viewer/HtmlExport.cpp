#include "viewer/HtmlExport.h"

#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/Pictures.h"
#include "viewer/JpegImage.h"
#include "viewer/PngImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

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
std::string Escape(std::string_view text) {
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

// Bytes written out in pieces of about this size.
constexpr std::size_t kPieceBytes = 256 * 1024;

// The HTML as it is made, handed on in pieces; after a refused piece,
// nothing more is handed on.
class HtmlOut {
public:
    explicit HtmlOut(const std::function<bool(std::string_view)>& write) : write_(write) {
        buffer_.reserve(kPieceBytes + 4096);
    }
    HtmlOut& operator<<(std::string_view text) {
        buffer_ += text;
        if (buffer_.size() >= kPieceBytes) Flush();
        return *this;
    }
    bool Flush() {
        if (ok_ && !buffer_.empty()) ok_ = write_(buffer_);
        buffer_.clear();
        return ok_;
    }
    bool ok() const { return ok_; }

private:
    const std::function<bool(std::string_view)>& write_;
    std::string buffer_;
    bool ok_ = true;
};

// Base64 of bytes given in any number of parts.
class Base64Out {
public:
    explicit Base64Out(HtmlOut& out) : out_(out) {}
    // Bytes of any size: written out in parts, so that no more than a
    // part's text is held at once.
    void Put(std::string_view bytes) {
        constexpr std::size_t kPart = 3 * 16 * 1024;
        while (bytes.size() > kPart) {
            PutPart(bytes.substr(0, kPart));
            bytes.remove_prefix(kPart);
        }
        PutPart(bytes);
    }

    // Writes what is held, padded.
    void End() {
        if (count_ == 0) return;
        for (int i = count_; i < 3; ++i) held_[i] = 0;
        text_.clear();
        Quad(held_, count_);
        count_ = 0;
        out_ << text_;
    }

private:
    void PutPart(std::string_view bytes) {
        text_.clear();
        size_t i = 0;
        while (count_ > 0 && count_ < 3 && i < bytes.size()) held_[count_++] = static_cast<unsigned char>(bytes[i++]);
        if (count_ == 3) {
            Quad(held_, 3);
            count_ = 0;
        }
        for (; i + 3 <= bytes.size(); i += 3) Quad(reinterpret_cast<const unsigned char*>(bytes.data() + i), 3);
        while (i < bytes.size()) held_[count_++] = static_cast<unsigned char>(bytes[i++]);
        out_ << text_;
    }
    void Quad(const unsigned char* b, int bytes) {
        static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const unsigned v = (static_cast<unsigned>(b[0]) << 16) | (static_cast<unsigned>(b[1]) << 8) | b[2];
        text_ += kChars[(v >> 18) & 63];
        text_ += kChars[(v >> 12) & 63];
        text_ += bytes > 1 ? kChars[(v >> 6) & 63] : '=';
        text_ += bytes > 2 ? kChars[v & 63] : '=';
    }
    HtmlOut& out_;
    std::string text_;
    unsigned char held_[3] = {};
    int count_ = 0;
};

// The pictures the pages show, each once, numbered from 1 in the order they
// first appear, with the file each was read from ("" for none).
struct Picture {
    const PageBitmap* bitmap = nullptr;
    std::string file;
};

std::unordered_map<const PageBitmap*, std::size_t> NumberPictures(const PageModel& model, std::vector<Picture>& order) {
    std::unordered_map<const PageBitmap*, std::size_t> numbers;
    for (const Page& page : model.pages)
        for (const PageImage& image : page.items.Images())
            if (image.bitmap && image.bitmap->HasPixels() &&
                numbers.emplace(image.bitmap.get(), order.size() + 1).second)
                order.push_back(Picture{image.bitmap.get(), image.source});
    return numbers;
}

// The steps of the work a picture is (a step per million pixels, at least
// one).
std::size_t PictureSteps(const PageBitmap& b) {
    constexpr std::size_t kPixelsPerStep = 1000000;
    const std::size_t pixels = static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height);
    return std::max<std::size_t>(1, (pixels + kPixelsPerStep - 1) / kPixelsPerStep);
}

// Tells the progress of the whole save: the pictures, a step per million
// pixels told as their rows are written, then a step per page.
class WorkTold {
public:
    WorkTold(const PageProgress& progress, std::size_t pages, std::size_t pictureSteps)
        : progress_(progress), pages_(pages), pictureSteps_(pictureSteps) {}
    // A picture of that many steps and rows begins.
    void PictureBegins(std::size_t steps, int rows) {
        pictureDone_ += stepsNow_;
        stepsNow_ = steps;
        rows_ = rows > 0 ? static_cast<std::size_t>(rows) : 1;
        rowsDone_ = 0;
        within_ = 0;
        Tell(1, pictureDone_);
    }
    // Another row of the picture is done (also once more when a picture is
    // written another way after a first try: what is told never goes back).
    void RowDone(std::size_t row) {
        rowsDone_ = std::max(rowsDone_, row);
        const std::size_t within = std::min(stepsNow_, rowsDone_ * stepsNow_ / rows_);
        if (within > within_) {
            within_ = within;
            Tell(1, pictureDone_ + within_);
        }
    }
    void PageBegins(std::size_t page) { Tell(page, pictureSteps_ + page - 1); }

private:
    void Tell(std::size_t page, std::size_t done) const {
        if (progress_) progress_(PageProgressStep{page, pages_, done, pictureSteps_ + pages_});
    }
    const PageProgress& progress_;
    std::size_t pages_;
    std::size_t pictureSteps_;
    std::size_t pictureDone_ = 0;  // steps of the pictures written before this one
    std::size_t stepsNow_ = 0;
    std::size_t rows_ = 1;
    std::size_t rowsDone_ = 0;
    std::size_t within_ = 0;  // steps told of this picture
};

// The bytes of the picture's JPEG file as the page stores them, when they
// show exactly the pixels the preview shows: a JPEG read by the layout,
// whatever its name (a ".bmp" may hold one), and not changed since, of
// which only what a decoder reads is kept (no colour profile, turn or
// thumbnail a browser would apply or carry), whole and not CMYK. Nothing
// for any other picture.
std::optional<std::string> ShownJpeg(const Picture& picture, WorkTold& told) {
    if (picture.file.empty() || !FileStartsAsJpeg(picture.file)) return std::nullopt;
    std::optional<std::string> bytes = platform::ReadFileBytes(picture.file, kMaxPictureFileBytes);
    if (!bytes || !KeepJpegDecoderSegments(*bytes)) return std::nullopt;
    std::size_t row = 0;
    if (!JpegDecodesTo(*bytes, *picture.bitmap, [&] { told.RowDone(++row); })) return std::nullopt;
    return bytes;
}

// Writes the picture's data URL: a JPEG as it is, any other picture as a
// lossless PNG. False when the PNG could not be made (error says why) or a
// piece was refused.
bool PutPicture(HtmlOut& out, const Picture& picture, WorkTold& told, std::string& error) {
    const PageBitmap& b = *picture.bitmap;
    told.PictureBegins(PictureSteps(b), b.height);
    Base64Out base64(out);
    if (const std::optional<std::string> jpeg = ShownJpeg(picture, told)) {
        out << "data:image/jpeg;base64,";
        base64.Put(*jpeg);
        base64.End();
        return out.ok();
    }
    out << "data:image/png;base64,";
    std::size_t row = 0;
    const PngOutcome png = WritePng(
        b,
        [&](std::string_view piece) {
            base64.Put(piece);
            return out.ok();
        },
        [&] { told.RowDone(++row); });
    if (png == PngOutcome::kNoMemory) error = platform::kNotEnoughMemoryText;
    if (png != PngOutcome::kWritten) return false;
    base64.End();
    return out.ok();
}

// A number as CSS writes it: at most three decimals, no trailing zeros.
std::string CssNumber(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// A font name as a CSS string in single quotes. Every character that could
// end the string, or the declaration or attribute it stands in, is written
// as a CSS escape: the name stays only a name, whatever it holds.
std::string CssString(const std::string& utf8) {
    std::string out = "'";
    for (const unsigned char c : utf8) {
        if (c < 0x20 || c == 0x7F || c == '\'' || c == '"' || c == '\\' || c == '<' || c == '>' || c == '&') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%X ", static_cast<unsigned>(c));
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "'";
}

std::string FontCss(const PageFont& f) {
    const std::string family = MapFontFamily(f.name);
    const char* generic = family.find("Serif") != std::string::npos  ? "serif"
                          : family.find("Mono") != std::string::npos ? "monospace"
                                                                     : "sans-serif";
    std::string css = "font-family:" + CssString(Cp1252ToUtf8(family)) + "," + generic +
                      ";font-size:" + CssNumber(DrawnPointSize(f)) + "pt";
    if (f.bold) css += ";font-weight:bold";
    if (f.italic) css += ";font-style:italic";
    if (f.underline) css += ";text-decoration:underline";
    return css;
}

std::string Box(double x, double y, double w, double h) {
    return "left:" + Inch(x) + ";top:" + Inch(y) + ";width:" + Inch(w) + ";height:" + Inch(h);
}

void PutItems(HtmlOut& out, const PageItems& items,
              const std::unordered_map<const PageBitmap*, std::size_t>& pictures) {
    std::vector<std::string> fontCss;  // of each font of the page
    fontCss.reserve(items.Fonts().size());
    for (const PageFont& f : items.Fonts()) fontCss.push_back(FontCss(f));
    items.Visit([&](const auto& item) {
        using T = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<T, PageFill>) {
            out << "<div style=\"" << Box(item.x, item.y, item.w, item.h) << ";background:" << Css(item.color)
                << "\"></div>\n";
        } else if constexpr (std::is_same_v<T, PageLine>) {
            const bool vertical = item.x1 == item.x2;
            const double x = std::min(item.x1, item.x2) - (vertical ? item.width / 2 : 0);
            const double y = std::min(item.y1, item.y2) - (vertical ? 0 : item.width / 2);
            const double w = vertical ? item.width : std::abs(item.x2 - item.x1);
            const double h = vertical ? std::abs(item.y2 - item.y1) : item.width;
            out << "<div style=\"" << Box(x, y, w, h) << ";background:" << Css(item.color) << "\"></div>\n";
        } else if constexpr (std::is_same_v<T, PageImage>) {
            const auto picture = pictures.find(item.bitmap.get());
            if (picture == pictures.end()) return;
            out << "<div class=\"pic" << std::to_string(picture->second) << "\" style=\""
                << Box(item.x, item.y, item.w, item.h) << "\"></div>\n";
        } else {
            // The span's box starts one ascent (about 0.8 of the size) above the baseline.
            const double top = item.y - 0.9 * DrawnPointSize(*item.font) / 72.0;
            out << "<span style=\"left:" << Inch(item.x) << ";top:" << Inch(top) << ";line-height:1;"
                << fontCss[item.fontIndex] << "\">" << Escape(item.text) << "</span>\n";
        }
    });
}

// The page's HTML through write, as WritePageModelHtmlTo; why says why not
// when a picture could not be made.
[[nodiscard]] bool WriteHtml(const PageModel& model, const std::string& title,
                             const std::function<bool(std::string_view)>& write, const PageProgress& progress,
                             std::string& why) {
    HtmlOut out(write);
    std::vector<Picture> order;
    const auto pictures = NumberPictures(model, order);
    std::size_t pictureSteps = 0;
    for (const Picture& picture : order) pictureSteps += PictureSteps(*picture.bitmap);
    WorkTold told(progress, model.pages.size(), pictureSteps);
    out << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" << Escape(title) << "</title>\n";
    out << "<style>\n.page{position:relative;background:#fff;margin:0.2in auto;border:1px solid #999;overflow:hidden}\n"
           ".page>*{position:absolute;margin:0;white-space:pre}\nbody{background:#ddd}\n";
    // Each picture once, stretched over the box of every place that shows
    // it, and printed like the texts.
    for (std::size_t i = 0; i < order.size(); ++i) {
        out << ".pic" << std::to_string(i + 1) << "{background:url(";
        if (!PutPicture(out, order[i], told, why)) return false;
        out << ") 0 0/100% 100% no-repeat;-webkit-print-color-adjust:exact;print-color-adjust:exact}\n";
    }
    out << "</style>\n</head>\n<body>\n";
    const std::string pageBox =
        "<div class=\"page\" style=\"width:" + Inch(model.pageWidth) + ";height:" + Inch(model.pageHeight) + "\">\n";
    for (std::size_t p = 0; p < model.pages.size() && out.ok(); ++p) {
        told.PageBegins(p + 1);
        out << pageBox;
        PutItems(out, model.pages[p].items, pictures);
        out << "</div>\n";
    }
    out << "</body>\n</html>\n";
    return out.Flush();
}

}  // namespace

bool WritePageModelHtmlTo(const PageModel& model, const std::string& title,
                          const std::function<bool(std::string_view)>& write, const PageProgress& progress,
                          std::string* error) {
    std::string why;
    bool written = false;
    try {
        written = WriteHtml(model, title, write, progress, why);
    } catch (const std::bad_alloc&) {
        why = platform::kNotEnoughMemoryText;
    }
    if (!written && error) *error = why;
    return written;
}

std::string PageModelToHtml(const PageModel& model, const std::string& title) {
    std::string html;
    const std::function<bool(std::string_view)> append = [&html](std::string_view piece) {
        html += piece;
        return true;
    };
    (void)WritePageModelHtmlTo(model, title, append);  // the string takes every piece; only a want of memory stops it
    return html;
}

bool WritePageModelHtml(const PageModel& model, const std::string& title, const std::string& path, std::string* error,
                        const PageProgress& progress) {
    std::string why;
    try {
        platform::SafeFileWriter file(path);
        const std::function<bool(std::string_view)> write = [&file](std::string_view piece) {
            return file.write(piece);
        };
        if (file.ok() && WritePageModelHtmlTo(model, title, write, progress, &why) && file.commit()) return true;
        // The file's own failure first ("disk full"), else the page's.
        if (!file.error().empty()) why = file.error();
    } catch (const std::bad_alloc&) {
        why = platform::kNotEnoughMemoryText;
    }
    if (error) *error = why;
    return false;
}
