// Measuring report text on one reference device and painting the page model
// of the report canvas with a QPainter (preview, printer, PDF).
#pragma once

#include "platform/core/PageModel.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

class QPainter;
class QFontMetricsF;

// The reference resolution text is measured at.
inline constexpr int kReferenceDpi = 1200;

// QFont of a page font: Windows face names map to the installed
// metric-compatible families; the size is the one every output draws
// (DrawnPointSize: 1 point for a size of 0 or below).
QFont PageQFont(const PageFont& font);

// The longest side of a picture a PDF holds: Qt's PDF engine stores a
// picture through libjpeg, which takes no longer side, and stores a longer
// one empty. A printer gets its pages from the same engine.
inline constexpr int kPdfLongestPictureSide = 65500;

// What to draw of a picture with a side longer than a device takes,
// stretched over box on a page (both in device pixels): the whole pixels of
// the picture under the part of the box the page shows (source), the
// rectangle they cover (target), and the size to draw them at, which is at
// most the device pixels of that rectangle and at most `longest` a side: at
// the device's resolution nothing shown is lost.
struct PicturePart {
    QRect source;
    QRectF target;
    QSize size;
};
// Nothing when the page shows none of the box.
std::optional<PicturePart> PartShown(const QSize& picture, const QRectF& box, const QRectF& page, int longest);

// The pictures of a page model as images for the painter, one QImage per
// picture (per PageBitmap), made at its first paint without copying the
// pixels (the image shares the bitmap and keeps it alive). Painting every
// page through one PagePictures hands the painter the same image wherever
// a picture shows, so a PDF stores it once.
//
// For a device that takes no side longer than longestSide (a PDF's
// kPdfLongestPictureSide; 0 for any), a longer picture is drawn as the part
// a page shows of it at the device's resolution (PartShown), its source
// pixels averaged; each such part is made once too, so a picture shown
// alike on every page is still stored once.
class PagePictures {
public:
    explicit PagePictures(int longestSide = 0) : longestSide_(longestSide) {}
    // The image of the picture; a null image for a bitmap without pixels.
    const QImage& Image(const std::shared_ptr<const PageBitmap>& bitmap);
    // Whether the device takes the image whole.
    bool TakesWhole(const QImage& image) const {
        return longestSide_ <= 0 || (image.width() <= longestSide_ && image.height() <= longestSide_);
    }
    int LongestSide() const { return longestSide_; }
    // The part of the picture to draw (a null image when Qt had no memory
    // for it).
    const QImage& Part(const std::shared_ptr<const PageBitmap>& bitmap, const PicturePart& part);
    size_t size() const { return images_.size(); }

private:
    using PartKey = std::tuple<const PageBitmap*, int, int, int, int, int, int>;
    int longestSide_;
    std::unordered_map<const PageBitmap*, QImage> images_;
    std::map<PartKey, QImage> parts_;
};

// Measures with QFontMetricsF on a fixed 1200 dpi image, whatever the screen
// or printer, so preview, print and PDF place and break lines alike.
//
// It keeps the metrics of the fonts it used last only (kHeldFontMetrics):
// metrics hold their font in Qt's font cache, which looks at every font it
// holds each time it meets a new one once it is full, so metrics kept for
// every font of a report of thousands made each new font dearer than the
// last. What was measured is kept by the measurement cache in front of it.
class QtTextMeasurer : public TextMeasurer {
public:
    static constexpr std::size_t kHeldFontMetrics = 32;

    QtTextMeasurer();
    ~QtTextMeasurer() override;
    double TextWidth(const PageFont& font, std::string_view text) const override;
    double Ascent(const PageFont& font) const override;
    double LineHeight(const PageFont& font) const override;

    // The fonts whose metrics are held now (at most kHeldFontMetrics).
    std::size_t HeldFonts() const { return held_.size(); }

private:
    struct Held {
        PageFont font;
        std::unique_ptr<QFontMetricsF> metrics;
    };
    const QFontMetricsF& Metrics(const PageFont& font) const;
    QImage reference_;
    // Last used first.
    mutable std::list<Held> held_;
    mutable std::unordered_map<PageFont, std::list<Held>::iterator, PageFontHash> byFont_;
};

// Paints page pageIndex of the model onto painter, whose device has dpiX by
// dpiY device pixels per inch; (0, 0) is the top left edge of the paper.
// Pens are at least one device pixel wide. When `visible` is given (in device
// pixels), items wholly above or below it are passed over: a screen paints
// only the rows it shows. The pictures are drawn through pictures.
void PaintPage(QPainter& painter, const PageModel& model, int pageIndex, double dpiX, double dpiY,
               PagePictures& pictures, const QRectF& visible = QRectF());

// The page as an image at the given resolution (white paper).
QImage RenderPageImage(const PageModel& model, int pageIndex, double dpi);

// A QImage as a page bitmap.
std::shared_ptr<PageBitmap> ImageToPageBitmap(const QImage& image);
