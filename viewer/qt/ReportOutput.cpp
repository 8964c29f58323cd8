#include "viewer/qt/ReportOutput.h"

#include "platform/core/AsciiCase.h"
#include "platform/core/Files.h"
#include "platform/core/Pictures.h"
#include "platform/qt/PagePainter.h"
#include "platform/qt/PrintToFile.h"
#include "platform/qt/QtText.h"
#include "viewer/HtmlExport.h"

#include <QBuffer>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace vistrel {

std::shared_ptr<PageBitmap> LoadBmpWithQt(const std::string& path, std::string* refusal) {
    // Qt's reader would wait on a pipe: only a regular file is read.
    if (!platform::ReadRefusal(path, kMaxPictureFileBytes).empty()) return nullptr;
    const auto tooLarge = [&](const QSize& size) {
        if (PictureFitsPage(size.width(), size.height())) return false;
        if (refusal) *refusal = PictureTooLargeText(path, size.width(), size.height());
        return true;
    };
    QImageReader reader(ToQPath(path));
    reader.setDecideFormatFromContent(true);
    // A file named ".bmp" may hold another format, whose header the core
    // does not read: its size is checked here before it is decoded.
    const QSize size = reader.size();
    if (size.isValid() && tooLarge(size)) return nullptr;
    QImage img = reader.read();
    // A format whose size shows only once it is decoded.
    if (img.isNull() || tooLarge(img.size())) return nullptr;
    return ImageToPageBitmap(img);
}

namespace {

QPageLayout PaperLayout(const PageModel& model) {
    return QPageLayout(QPageSize(QSizeF(model.landscape ? model.pageHeight : model.pageWidth,
                                        model.landscape ? model.pageWidth : model.pageHeight),
                                 QPageSize::Inch),
                       model.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// Paints pages from to to (from 1) through one set of pictures, so that
// each picture is the same image on every page.
bool PaintPages(QPainter& painter, QPagedPaintDevice& device, const PageModel& model, int from, int to, double dpi,
                const PageProgress& progress) {
    const int count = static_cast<int>(model.pages.size());
    if (from <= 0) from = 1;
    if (to <= 0 || to > count) to = count;
    PagePictures pictures;
    for (int p = from; p <= to; ++p) {
        if (progress) progress(static_cast<std::size_t>(p - from + 1), static_cast<std::size_t>(to - from + 1));
        if (p != from && !device.newPage()) return false;
        PaintPage(painter, model, p - 1, dpi, dpi, pictures);
    }
    return true;
}

}  // namespace

bool PrintPageModel(QPrinter& printer, const PageModel& model, int fromPage, int toPage, std::string* error,
                    const PageProgress& progress) {
    printer.setDocName(kPrintJobTitle);
    printer.setFullPage(true);
    printer.setPageLayout(PaperLayout(model));
    const PrintOutcome printed = PrintPages(printer, [&](QPainter& painter) {
        return PaintPages(painter, printer, model, fromPage, toPage, printer.resolution(), progress);
    });
    if (!printed.printed && error) *error = printed.error;
    return printed.printed;
}

bool SavePageModelPdf(const PageModel& model, const std::string& path, const QString& title, std::string* error,
                      const PageProgress& progress) {
    // Made in memory, then written into a new temporary file beside the
    // target and renamed over it once every byte is on the disk: a failed or
    // interrupted save leaves the old file as it was, and a failed write
    // gives the system's reason ("disk full").
    platform::SafeFileWriter out(path);
    auto fail = [&](const char* why) {
        if (error) *error = out.error().empty() ? why : out.error();
        return false;
    };
    if (!out.ok()) return fail("the file cannot be made");
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator("Vistrel");
        writer.setResolution(600);
        writer.setPageLayout(PaperLayout(model));
        QPainter painter;
        if (!painter.begin(&writer)) return fail(kPagesNotDrawn);
        const bool ok = PaintPages(painter, writer, model, 0, 0, writer.resolution(), progress);
        if (!painter.end() || !ok) return fail(kPagesNotDrawn);
    }
    if (out.write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))) && out.commit())
        return true;
    return fail("the file cannot be put in place");
}

bool SavePageModelAs(const PageModel& model, const std::string& path, const std::string& title, std::string* error,
                     const PageProgress& progress) {
    const std::string lower = platform::AsciiLower(path);
    if (lower.ends_with(".htm") || lower.ends_with(".html"))
        return WritePageModelHtml(model, title, path, error, progress);
    return SavePageModelPdf(model, path, ToQString(title), error, progress);
}

}  // namespace vistrel
