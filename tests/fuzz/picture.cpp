// Pictures a report names: any bytes, as a ".bmp" file, read as both programs
// read a picture. The viewer's reading (LoadReportImage with the Qt loader
// the viewer installs): the bitmap header's size checked against what a page
// can show, then decoded by Qt whatever format the bytes are in. Moxtn's
// report window (ReadPictureFile): the size the file claims, from the bitmap
// header or Qt's reader of its format, then decoded. What comes out is
// painted small, as the preview paints a page and the window draws a picture.
// Qt runs offscreen.
//
// A decoded picture has every pixel (three bytes a pixel in the viewer) and
// is never larger than a report page shows; a bitmap whose header claims
// more, a JPEG of more scans than any picture has, or a PNG or GIF whose
// compressed data unpack to more than its pixels need, is never decoded,
// and both programs name the file they refuse. Of a PNG only the chunks
// that make its pixels are handed to the decoder, never more bytes than the
// file's.
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "FuzzQt.h"
#include "FuzzScratch.h"
#include "platform/core/Files.h"
#include "platform/core/PageModel.h"
#include "platform/core/Pictures.h"
#include "platform/qt/PagePainter.h"
#include "platform/qt/PictureFiles.h"
#include "platform/qt/QtText.h"
#include "viewer/ReportRenderer.h"
#include "viewer/qt/ReportOutput.h"

// libFuzzer's coverage sees this program's code only, not Qt's readers, and
// would keep few of the inputs that reach a reader of its own. So each
// input's outcome counts as coverage of its own (libFuzzer reads counters of
// this section beside its own): the reader that took the bytes, the pixel
// format it made and the picture's size in powers of two.
extern "C" {
__attribute__((used, section("__libfuzzer_extra_counters"))) std::uint8_t gPictureOutcomes[3][16][32];
}

namespace {

// A small page showing the picture over most of it, painted as the preview
// paints.
void PaintInPage(const std::shared_ptr<const PageBitmap>& bitmap) {
    PageModel model;
    model.pageWidth = model.pageHeight = 2;
    PageImage item;
    item.x = item.y = 0.25;
    item.w = item.h = 1.5;
    item.bitmap = bitmap;
    item.source = "picture.bmp";
    model.AddPage().items.push_back(item);
    QImage page(20, 20, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    PagePictures pictures;
    PaintPage(painter, model, 0, 10, 10, pictures);
}

void CountOutcome(const std::string& path, const QImage& image) {
    static const char* const kReaders[] = {"bmp", "png", "jpeg", "gif", "ico", "cur",
                                           "pbm", "pgm", "ppm",  "xbm", "xpm"};
    const QByteArray format = QImageReader::imageFormat(ToQPath(path));
    std::size_t reader = std::size(kReaders);
    for (std::size_t i = 0; i < std::size(kReaders); ++i)
        if (format == kReaders[i]) reader = i;
    const auto count = [](std::uint8_t& counter) {
        counter = static_cast<std::uint8_t>(counter < 255 ? counter + 1 : 255);
    };
    const auto bits = [](int n) {
        return std::min<std::size_t>(std::bit_width(static_cast<unsigned>(std::max(n, 0))), 31);
    };
    count(gPictureOutcomes[0][reader][std::min<std::size_t>(static_cast<std::size_t>(image.format()), 31)]);
    count(gPictureOutcomes[1][reader][bits(image.width())]);
    count(gPictureOutcomes[2][reader][bits(image.height())]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::StartQt();
    const std::string bytes = fuzz::Text(data, size);
    const std::string path = fuzz::ScratchDir("picture") + "/picture.bmp";
    fuzz::Check(platform::AtomicWriteFile(path, bytes), "picture written");
    const std::optional<PictureSize> claimed = BmpHeaderSize(bytes);
    const bool claimsTooMuch = claimed && !PictureFitsPage(claimed->width, claimed->height);

    std::string refusal;
    const auto bitmap = LoadReportImage(path, vistrel::LoadBmpWithQt, &refusal);
    if (!refusal.empty()) {
        fuzz::Check(bitmap == nullptr, "a refused picture is not decoded");
        fuzz::Check(refusal.find(path) != std::string::npos, "the refusal names the file");
    }
    if (claimsTooMuch) fuzz::Check(!refusal.empty(), "a bitmap claiming more than a page shows is refused");
    const bool tooManyScans = StartsAsJpeg(bytes) && JpegScans(bytes) > kMaxJpegScans;
    if (tooManyScans) fuzz::Check(refusal == TooManyScansText(path), "a JPEG of too many scans is refused");
    const std::string dataRefusal = PictureDataRefusal(path, bytes);
    if (!dataRefusal.empty()) fuzz::Check(refusal == dataRefusal, "a picture of too much data is refused");
    std::string kept = bytes;
    if (KeepPngDecoderChunks(kept))
        fuzz::Check(kept.size() <= bytes.size() && StartsAsPng(kept), "a PNG's chunks kept are a PNG, no larger");
    if (bitmap) {
        fuzz::Check(bitmap->width > 0 && bitmap->height > 0, "a picture has pixels");
        fuzz::Check(PictureFitsPage(bitmap->width, bitmap->height), "a picture fits a page");
        fuzz::Check(bitmap->rgb.size() == static_cast<std::size_t>(bitmap->width) * bitmap->height * 3,
                    "three bytes a pixel");
        PaintInPage(bitmap);
    }

    const PictureFileRead read = ReadPictureFile(path);
    CountOutcome(path, read.image);
    if (claimsTooMuch) fuzz::Check(read.image.isNull(), "a bitmap claiming more than a page shows is not decoded");
    if (tooManyScans) fuzz::Check(read.refusal == TooManyScansText(path), "the window refuses too many scans too");
    if (!dataRefusal.empty()) fuzz::Check(read.refusal == dataRefusal, "the window refuses too much data too");
    if (!read.refusal.empty()) {
        fuzz::Check(read.image.isNull(), "the window decodes no picture it refuses");
        fuzz::Check(read.refusal.find(path) != std::string::npos, "the window's refusal names the file");
    }
    if (!read.image.isNull()) {
        fuzz::Check(read.size == read.image.size(), "the window's size is the decoded picture's");
        fuzz::Check(PictureFitsPage(read.image.width(), read.image.height()),
                    "a picture the window decodes fits a page");
        QImage window(20, 20, QImage::Format_RGB32);
        window.fill(Qt::white);
        QPainter painter(&window);
        painter.drawImage(QRect(2, 2, 16, 16), read.image);
    } else if (read.size.isValid()) {
        fuzz::Check(!PictureFitsPage(read.size.width(), read.size.height()),
                    "only a picture too large for a page keeps its size undecoded");
    }
    return 0;
}
