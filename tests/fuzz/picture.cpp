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
// more is never decoded, and the viewer names the file it refuses.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "FuzzScratch.h"
#include "platform/core/Files.h"
#include "platform/core/PageModel.h"
#include "platform/core/Pictures.h"
#include "platform/qt/PagePainter.h"
#include "platform/qt/PictureFiles.h"
#include "viewer/ReportRenderer.h"
#include "viewer/qt/ReportOutput.h"

namespace {

// The application the painting and the picture readers need, made at the
// first input and kept for the run.
void StartQt() {
    static QGuiApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "fuzz_picture";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartQt();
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
    if (bitmap) {
        fuzz::Check(bitmap->width > 0 && bitmap->height > 0, "a picture has pixels");
        fuzz::Check(PictureFitsPage(bitmap->width, bitmap->height), "a picture fits a page");
        fuzz::Check(bitmap->rgb.size() == static_cast<std::size_t>(bitmap->width) * bitmap->height * 3,
                    "three bytes a pixel");
        PaintInPage(bitmap);
    }

    const PictureFileRead read = ReadPictureFile(path);
    if (claimsTooMuch) fuzz::Check(read.image.isNull(), "a bitmap claiming more than a page shows is not decoded");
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
