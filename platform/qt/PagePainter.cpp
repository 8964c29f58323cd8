/*
 * Measures page text at one fixed resolution and paints pages, laid out in inches, at the
 * resolution of the device. Both sides build their fonts through PageQFont, so drawn text matches
 * its measured width. PaintPage walks the items of a page and scales them by the dots per inch;
 * pictures come from a PagePictures that outlives the page. A picture too long for the device goes
 * through PartShown, which picks its pixels and size, and then AveragedPart, which shrinks them.
 */
#include "platform/qt/PagePainter.h"

#include "platform/qt/QtText.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

QFont PageQFont(const PageFont& font) {
    QFont f(QString::fromStdString(MapFontFamily(font.name)));
    f.setPointSizeF(DrawnPointSize(font));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Without kerning and hinting, glyph advances grow evenly with the size, so widths measured at
    // 1200 dpi also hold at other resolutions.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

QtTextMeasurer::QtTextMeasurer() : reference_(8, 8, QImage::Format_RGB32) {
    // An image keeps its resolution in whole dots per metre: 1200 / 0.0254 = 47244.09 becomes
    // 47244. Metrics made on it are in its pixels, hence the divisions by kReferenceDpi to get
    // inches.
    const int dpm = static_cast<int>(std::lround(kReferenceDpi / 0.0254));
    reference_.setDotsPerMeterX(dpm);
    reference_.setDotsPerMeterY(dpm);
}

QtTextMeasurer::~QtTextMeasurer() = default;

const QFontMetricsF& QtTextMeasurer::Metrics(const PageFont& font) const {
    if (const auto known = byFont_.find(font); known != byFont_.end()) {
        // Splicing moves the node without copying it, so the iterators in byFont_ stay valid. The
        // returned reference lasts only until its font is dropped.
        held_.splice(held_.begin(), held_, known->second);
        return *held_.front().metrics;
    }
    if (held_.size() >= kHeldFontMetrics) {
        // The font used longest ago is let go, and Qt may free it.
        byFont_.erase(held_.back().font);
        // The map entry has to go first, since its key is read from this node.
        held_.pop_back();
    }
    held_.push_front(Held{font, std::make_unique<QFontMetricsF>(PageQFont(font), &reference_)});
    byFont_.emplace(font, held_.begin());
    return *held_.front().metrics;
}

double QtTextMeasurer::TextWidth(const PageFont& font, std::string_view text) const {
    if (text.empty()) return 0;
    return Metrics(font).horizontalAdvance(ToQString(text)) / kReferenceDpi;
}

double QtTextMeasurer::Ascent(const PageFont& font) const { return Metrics(font).ascent() / kReferenceDpi; }

double QtTextMeasurer::LineHeight(const PageFont& font) const { return Metrics(font).lineSpacing() / kReferenceDpi; }

namespace {

QColor FromBgr(std::uint32_t bgr) {
    // The lowest byte is red: 0xFF8000 gives red 0, green 128 and blue 255.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace

const QImage& PagePictures::Image(const std::shared_ptr<const PageBitmap>& bitmap) {
    static const QImage kNone;
    if (!bitmap) return kNone;
    const auto known = images_.find(bitmap.get());
    if (known != images_.end()) return known->second;
    QImage image;
    const PageBitmap& b = *bitmap;
    if (b.HasPixels()) {
        // The image reads the bitmap's pixels where they are, and holds the
        // bitmap until its last copy is gone.
        auto* keep = new std::shared_ptr<const PageBitmap>(bitmap);
        // The row length is passed because QImage otherwise expects rows padded to 4 bytes: 5
        // pixels take 15 bytes here, not 16.
        image = QImage(
            b.rgb.data(), b.width, b.height, static_cast<qsizetype>(b.width) * 3, QImage::Format_RGB888,
            [](void* held) { delete static_cast<std::shared_ptr<const PageBitmap>*>(held); }, keep);
        // A null image never calls the cleanup function, so the holder is freed here.
        if (image.isNull()) delete keep;
    }
    return images_.emplace(bitmap.get(), std::move(image)).first->second;
}

namespace {

// The pixels of source, each pixel of a picture of `size` the average of
// the source pixels under it. Each source pixel is read once.
QImage AveragedPart(const PageBitmap& b, const QRect& source, const QSize& size) {
    QImage out(size, QImage::Format_RGB888);
    if (out.isNull()) return out;
    const int tw = size.width(), th = size.height();
    // Column i covers source columns columns[i] up to, not including, columns[i + 1]. Ten source
    // pixels over four give the bounds 0, 2, 5, 7, 10, with no gap or overlap. The size must not
    // exceed the source on either side, or a column would be empty and the average would divide by
    // zero; PartShown keeps to that. The product is taken in long long, as it can pass the range
    // of int.
    std::vector<int> columns(static_cast<std::size_t>(tw) + 1);  // the source columns of each
    for (int i = 0; i <= tw; ++i)
        columns[i] = source.x() + static_cast<int>(static_cast<long long>(i) * source.width() / tw);
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(tw) * 3);
    for (int ty = 0; ty < th; ++ty) {
        const int top = source.y() + static_cast<int>(static_cast<long long>(ty) * source.height() / th);
        const int bottom = source.y() + static_cast<int>(static_cast<long long>(ty + 1) * source.height() / th);
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = top; y < bottom; ++y) {
            const std::uint8_t* row = b.rgb.data() + static_cast<std::size_t>(y) * b.width * 3;
            for (int tx = 0; tx < tw; ++tx)
                for (int x = columns[tx]; x < columns[tx + 1]; ++x)
                    for (int c = 0; c < 3; ++c) sums[static_cast<std::size_t>(tx) * 3 + c] += row[x * 3 + c];
        }
        uchar* line = out.scanLine(ty);
        for (int tx = 0; tx < tw; ++tx) {
            // Adding half the count rounds to the nearest value: a sum of 10 over 4 pixels gives
            // (10 + 2) / 4 = 3, not 2.
            const std::uint64_t count = static_cast<std::uint64_t>(bottom - top) * (columns[tx + 1] - columns[tx]);
            for (int c = 0; c < 3; ++c)
                line[tx * 3 + c] = static_cast<uchar>((sums[static_cast<std::size_t>(tx) * 3 + c] + count / 2) / count);
        }
    }
    return out;
}

}  // namespace

std::optional<PicturePart> PartShown(const QSize& picture, const QRectF& box, const QRectF& page, int longest) {
    const QRectF shown = box.intersected(page);
    // Tested before the divisions below, which need a box with width and height.
    if (shown.isEmpty() || picture.isEmpty() || box.isEmpty()) return std::nullopt;
    const double sx = picture.width() / box.width(), sy = picture.height() / box.height();
    const auto first = [](double at, int count) { return std::clamp(static_cast<int>(std::floor(at)), 0, count - 1); };
    // At least one pixel is kept. The clamp needs from + 1 <= count, which holds because first
    // returns at most count - 1. The cap at 2e9 comes before the cast, since converting a double
    // beyond the range of int is undefined.
    const auto last = [](double at, int from, int count) {
        return std::clamp(static_cast<int>(std::min(std::ceil(at), 2e9)), from + 1, count);
    };
    // For a picture 10 pixels wide in a box from -1 to 3, sx is 2.5. The page starts at 0, which
    // is source position 2.5, so x0 is 2 and x1 is 10. The target then starts at -1 + 2 / 2.5 =
    // -0.2 and is 3.2 wide: whole source pixels may stick out a little past the page edge.
    const int x0 = first((shown.left() - box.left()) * sx, picture.width());
    const int x1 = last((shown.right() - box.left()) * sx, x0, picture.width());
    const int y0 = first((shown.top() - box.top()) * sy, picture.height());
    const int y1 = last((shown.bottom() - box.top()) * sy, y0, picture.height());
    PicturePart part;
    part.source = QRect(x0, y0, x1 - x0, y1 - y0);
    part.target = QRectF(box.left() + x0 / sx, box.top() + y0 / sy, (x1 - x0) / sx, (y1 - y0) / sy);
    // In that example the width is min(8, ceil(3.2)) = 4. longest must be above 0 here; PaintPage
    // asks for a part only when TakesWhole is false, which needs such a limit.
    const auto side = [longest](int pixels, double dots) {
        return std::max(1, std::min({pixels, static_cast<int>(std::min(std::ceil(dots), 2e9)), longest}));
    };
    part.size = QSize(side(x1 - x0, part.target.width()), side(y1 - y0, part.target.height()));
    return part;
}

const QImage& PagePictures::Part(const std::shared_ptr<const PageBitmap>& bitmap, const PicturePart& part) {
    // The target is left out of the key, so a part drawn at several places shares one image. The
    // key does not keep the bitmap alive; the entry Image made for it does.
    const PartKey key{bitmap.get(),         part.source.x(),   part.source.y(),   part.source.width(),
                      part.source.height(), part.size.width(), part.size.height()};
    const auto known = parts_.find(key);
    if (known != parts_.end()) return known->second;
    return parts_.emplace(key, AveragedPart(*bitmap, part.source, part.size)).first->second;
}

std::shared_ptr<PageBitmap> ImageToPageBitmap(const QImage& image) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return nullptr;
    QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    auto bmp = std::make_shared<PageBitmap>();
    bmp->width = rgb.width();
    bmp->height = rgb.height();
    bmp->rgb.resize(static_cast<size_t>(bmp->width) * bmp->height * 3);
    // Copied row by row, because QImage pads its rows to 4 bytes and the page bitmap has none.
    for (int y = 0; y < rgb.height(); ++y)
        std::copy_n(rgb.constScanLine(y), static_cast<size_t>(bmp->width) * 3,
                    bmp->rgb.data() + static_cast<size_t>(y) * bmp->width * 3);
    return bmp;
}

void PaintPage(QPainter& painter, const PageModel& model, int pageIndex, double dpiX, double dpiY,
               PagePictures& pictures, const QRectF& visible) {
    if (pageIndex < 0 || pageIndex >= static_cast<int>(model.pages.size())) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Fonts are sized by the device's logical resolution; scale them so that a
    // point is 1/72 inch at the resolution we paint at.
    const QPaintDevice* device = painter.device();
    // At 300 dpi on a device of 96 logical dpi the scale is 3.125: a 10 point font is set as 31.25
    // points, which Qt draws 31.25 * 96 / 72 = 41.67 pixels high, the same as 10 * 300 / 72.
    const double fontScale = device && device->logicalDpiY() > 0 ? dpiY / device->logicalDpiY() : 1.0;
    const PageItems& items = model.pages[pageIndex].items;
    // A font is set only when it changes, the pen likewise. The fonts made
    // are kept in a few slots, not one for each font of the page: a QFont
    // that has drawn holds its font in Qt's font cache, which looks at every
    // font it holds each time it meets a new one, so a page of thousands of
    // fonts would have made each font dearer than the one before.
    constexpr std::size_t kFontSlots = 16;
    struct FontSlot {
        std::uint32_t index = 0;
        bool made = false;
        QFont font;
    };
    std::array<FontSlot, kFontSlots> fontSlots;
    // Fonts 3 and 19 share slot 3 and replace each other there, so the reference is good only
    // until the next call.
    auto fontOf = [&](std::uint32_t index) -> const QFont& {
        FontSlot& slot = fontSlots[index % kFontSlots];
        if (!slot.made || slot.index != index) {
            PageFont f = items.Fonts()[index];
            // DrawnPointSize is applied before scaling, so that the 1 point standing in for a size
            // of 0 is scaled too.
            f.size = DrawnPointSize(f) * fontScale;
            slot.font = PageQFont(f);
            slot.index = index;
            slot.made = true;
        }
        return slot.font;
    };
    // True when nothing between device rows top and bottom can show.
    const bool culling = !visible.isEmpty();
    auto hidden = [&](double top, double bottom) {
        return culling && (bottom < visible.top() - 2 || top > visible.bottom() + 2);
    };
    std::optional<std::uint32_t> fontInForce;
    bool textPen = false;
    // The painter has a single pen for lines and text, so a line must set it again after text even
    // when its own colour and width are unchanged. The width of -1 matches no line, as drawn
    // widths are at least 1.
    struct {
        std::uint32_t color = 0;
        double width = -1;
    } linePen;
    // A return inside the visitor skips only the item at hand.
    items.Visit([&](const auto& item) {
        using T = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<T, PageFill>) {
            if (hidden(item.y * dpiY, (item.y + item.h) * dpiY)) return;
            painter.fillRect(QRectF(item.x * dpiX, item.y * dpiY, item.w * dpiX, item.h * dpiY), FromBgr(item.color));
        } else if constexpr (std::is_same_v<T, PageLine>) {
            const double width = std::max(item.width * dpiX, 1.0);
            if (hidden(std::min(item.y1, item.y2) * dpiY - width, std::max(item.y1, item.y2) * dpiY + width)) return;
            if (textPen || linePen.width != width || linePen.color != item.color) {
                QPen pen(FromBgr(item.color));
                pen.setWidthF(width);
                pen.setCapStyle(Qt::SquareCap);
                painter.setPen(pen);
                linePen.width = width;
                linePen.color = item.color;
                textPen = false;
            }
            painter.drawLine(QPointF(item.x1 * dpiX, item.y1 * dpiY), QPointF(item.x2 * dpiX, item.y2 * dpiY));
        } else if constexpr (std::is_same_v<T, PageImage>) {
            if (hidden(item.y * dpiY, (item.y + item.h) * dpiY)) return;
            if (item.w > 0 && item.h > 0) {
                const QImage& img = pictures.Image(item.bitmap);
                const QRectF box(item.x * dpiX, item.y * dpiY, item.w * dpiX, item.h * dpiY);
                if (img.isNull()) return;
                if (pictures.TakesWhole(img)) {
                    painter.drawImage(box, img);
                } else if (const std::optional<PicturePart> part =
                               PartShown(img.size(), box, QRectF(0, 0, model.pageWidth * dpiX, model.pageHeight * dpiY),
                                         pictures.LongestSide())) {
                    const QImage& shown = pictures.Part(item.bitmap, *part);
                    if (!shown.isNull()) painter.drawImage(part->target, shown);
                }
            }
        } else {
            // A glyph reaches at most about its size above and below the
            // baseline; twice that is kept for tall faces and accents.
            const double reach = 2 * DrawnPointSize(*item.font) * dpiY / 72 + 2;
            // The item's y is the baseline: 12 points at 300 dpi reach 2 * 12 * 300 / 72 + 2 = 102
            // pixels either way.
            if (hidden(item.y * dpiY - reach, item.y * dpiY + reach)) return;
            if (item.fontIndex != fontInForce) {
                painter.setFont(fontOf(item.fontIndex));
                fontInForce = item.fontIndex;
            }
            if (!textPen) {
                painter.setPen(Qt::black);
                textPen = true;
            }
            painter.drawText(QPointF(item.x * dpiX, item.y * dpiY), ToQString(item.text));
        }
    });
    painter.restore();
}

QImage RenderPageImage(const PageModel& model, int pageIndex, double dpi) {
    const int w = std::max(1, static_cast<int>(std::lround(model.pageWidth * dpi)));
    const int h = std::max(1, static_cast<int>(std::lround(model.pageHeight * dpi)));
    QImage img(w, h, QImage::Format_RGB32);
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    // PaintPage reads the logical resolution back from the image, so with this set its font scale
    // comes out at about 1.
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    // A new QImage holds undefined pixels until it is filled.
    img.fill(Qt::white);
    QPainter p(&img);
    PagePictures pictures;
    PaintPage(p, model, pageIndex, dpi, dpi, pictures);
    p.end();
    return img;
}
