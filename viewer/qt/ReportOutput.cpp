#include "viewer/qt/ReportOutput.h"

#include "platform/core/Files.h"
#include "platform/core/Pictures.h"
#include "platform/qt/PagePainter.h"
#include "platform/qt/PrintToFile.h"
#include "platform/qt/QtText.h"
#include "viewer/HtmlExport.h"

#include <QFile>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace vistrel {

std::shared_ptr<PageBitmap> LoadBmpWithQt(const std::string& path) {
    // Qt's reader would wait on a pipe: only a regular file is read.
    if (!platform::ReadRefusal(path, kMaxPictureFileBytes).empty()) return nullptr;
    QImageReader reader(ToQPath(path));
    reader.setDecideFormatFromContent(true);
    // A file named ".bmp" may hold another format, whose header the core
    // does not read: its size is checked here before it is decoded.
    const QSize size = reader.size();
    if (size.isValid() && !PictureFitsPage(size.width(), size.height())) return nullptr;
    QImage img = reader.read();
    if (img.isNull()) return nullptr;
    return ImageToPageBitmap(img);
}

namespace {

QPageLayout PaperLayout(const PageModel& model) {
    return QPageLayout(QPageSize(QSizeF(model.landscape ? model.pageHeight : model.pageWidth,
                                        model.landscape ? model.pageWidth : model.pageHeight),
                                 QPageSize::Inch),
                       model.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

bool PaintPages(QPainter& painter, QPagedPaintDevice& device, const PageModel& model, int from, int to, double dpi) {
    const int count = static_cast<int>(model.pages.size());
    if (from <= 0) from = 1;
    if (to <= 0 || to > count) to = count;
    for (int p = from; p <= to; ++p) {
        if (p != from && !device.newPage()) return false;
        PaintPage(painter, model, p - 1, dpi, dpi);
    }
    return true;
}

}  // namespace

bool PrintPageModel(QPrinter& printer, const PageModel& model, int fromPage, int toPage) {
    printer.setDocName(kPrintJobTitle);
    printer.setFullPage(true);
    printer.setPageLayout(PaperLayout(model));
    PrintToFile toFile(printer);
    if (!toFile.ok()) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const bool ok = PaintPages(painter, printer, model, fromPage, toPage, printer.resolution());
    return painter.end() && ok && toFile.Commit();
}

bool SavePageModelPdf(const PageModel& model, const QString& path, const QString& title) {
    // Written into a new temporary file beside the target and renamed over it
    // once complete: a failed or interrupted save leaves the old file as it was.
    platform::SafeFileWriter out(FromQPath(path));
    if (!out.ok()) return false;
    QFile file;
    if (!file.open(out.file(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator("Vistrel");
        writer.setResolution(600);
        writer.setPageLayout(PaperLayout(model));
        QPainter painter;
        if (!painter.begin(&writer)) return false;
        const bool ok = PaintPages(painter, writer, model, 0, 0, writer.resolution());
        if (!painter.end() || !ok) return false;
    }
    const bool written = file.flush() && file.error() == QFileDevice::NoError && file.size() > 0;
    file.close();
    return written && out.commit();
}

bool SavePageModelAs(const PageModel& model, const std::string& path, const std::string& title) {
    const QString lower = ToQPath(path).toLower();
    if (lower.endsWith(".htm") || lower.endsWith(".html")) return WritePageModelHtml(model, title, path);
    return SavePageModelPdf(model, ToQPath(path), ToQString(title));
}

}  // namespace vistrel
