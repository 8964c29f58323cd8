#include "viewer/qt/ReportOutput.h"

#include "platform/core/AsciiCase.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/qt/PagePainter.h"
#include "platform/qt/PaintSafely.h"
#include "platform/qt/PictureFiles.h"
#include "platform/qt/PrintToFile.h"
#include "platform/qt/QtText.h"
#include "viewer/HtmlExport.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <unordered_set>
#include <vector>

namespace vistrel {

std::shared_ptr<PageBitmap> LoadBmpWithQt(const std::string& path, std::string* refusal) {
    // Read as Moxtn's report window reads a picture: the same checks before
    // it is decoded, the same memory for Qt's readers.
    const PictureFileRead read = ReadPictureFile(path);
    // Qt's want of memory for the picture is the layout's memory running
    // out, not a damaged picture.
    if (read.noMemory) throw std::bad_alloc();
    if (!read.refusal.empty() && refusal) *refusal = read.refusal;
    if (read.image.isNull()) return nullptr;
    const ImageMemoryWatch watch;
    auto bitmap = ImageToPageBitmap(read.image);
    if (watch.Count() > 0) throw std::bad_alloc();
    return bitmap;
}

namespace {

// The test hooks' settings (see ReportOutput.h).
std::size_t gOutOfMemoryAtPage = 0;
std::uint64_t gOutOfMemoryAtByte = 0;
std::string gNullPicture;

QPageLayout PaperLayout(const PageModel& model) {
    return QPageLayout(QPageSize(QSizeF(model.landscape ? model.pageHeight : model.pageWidth,
                                        model.landscape ? model.pageWidth : model.pageHeight),
                                 QPageSize::Inch),
                       model.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// Why a save fails when Qt could not make the image of a picture.
std::string PictureNotMadeText(const std::string& file) {
    return std::string(platform::kNotEnoughMemoryText) + " for the picture" +
           (file.empty() ? "" : " " + PathInText(file));
}

// Paints pages from to to (from 1) through one set of pictures, so that
// each picture is the same image on every page. "" when every page was
// painted; else why not. A picture Qt could not make an image of for the
// painter before its page (a null image) ends the painting, named. Qt's
// warning that it had no memory for an image while the page was painted
// (as the engine stores a picture) ends it too; the warning does not say
// which image, so the name given is that of the first picture the page
// shows for the first time (which may not be the one that failed), or none
// when the page shows no picture for the first time.
std::string PaintPages(QPainter& painter, QPagedPaintDevice& device, const PageModel& model, int from, int to,
                       double dpi, const PageProgress& progress) {
    const int count = static_cast<int>(model.pages.size());
    if (from <= 0) from = 1;
    if (to <= 0 || to > count) to = count;
    const auto pages = static_cast<std::size_t>(std::max(to - from + 1, 0));
    // Both devices are Qt's PDF engine (a printer gets its pages from it).
    PagePictures pictures(kPdfLongestPictureSide);
    std::unordered_set<const PageBitmap*> made;
    const ImageMemoryWatch watch;
    for (int p = from; p <= to; ++p) {
        const auto step = static_cast<std::size_t>(p - from);
        if (progress) progress(PageProgressStep{step + 1, pages, step, pages});
        if (p != from && !device.newPage()) return kPagesNotDrawn;
        if (static_cast<std::size_t>(p) == gOutOfMemoryAtPage) {
            gOutOfMemoryAtPage = 0;
            throw std::bad_alloc();  // as the page's pictures are made
        }
        // The pictures the page shows first.
        std::vector<const PageImage*> first;
        for (const PageImage& image : model.pages[p - 1].items.Images())
            if (image.w > 0 && image.h > 0 && image.bitmap && image.bitmap->HasPixels() &&
                made.insert(image.bitmap.get()).second)
                first.push_back(&image);
        const std::size_t warned = watch.Count();
        for (const PageImage* image : first) {
            if (pictures.Image(image->bitmap).isNull()) return PictureNotMadeText(image->source);
            if (!gNullPicture.empty() && image->source == gNullPicture)
                qWarning("QImage: out of memory, returning null image");  // as Qt says it
        }
        PaintPage(painter, model, p - 1, dpi, dpi, pictures);
        // Named by the first picture new on the page: the warning names none.
        if (watch.Count() != warned)
            return first.empty() ? std::string(platform::kNotEnoughMemoryText) : PictureNotMadeText(first[0]->source);
    }
    return std::string();
}

// The file of a save as a device for Qt's PDF engine: what the engine
// writes goes into the safe writer's temporary file as it is made, in
// pieces, so the save holds a piece beyond what the engine keeps. A failed
// write is the file's error, told by the writer once the engine has ended.
class FileDevice : public QIODevice {
public:
    explicit FileDevice(platform::SafeFileWriter& file) : file_(file) { open(QIODevice::WriteOnly); }
    // After the memory ran out: nothing more is written, and the piece held
    // is given back.
    void DropWrites() {
        dropped_ = true;
        std::string().swap(piece_);
    }
    // Writes out the piece held; false when the file has failed.
    bool Flush() {
        if (!dropped_ && !piece_.empty()) (void)file_.write(piece_);
        piece_.clear();
        return file_.ok();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (dropped_ || size <= 0) return size;
        const auto bytes = static_cast<std::size_t>(size);
        if (gOutOfMemoryAtByte > 0 && taken_ + bytes >= gOutOfMemoryAtByte) {
            gOutOfMemoryAtByte = 0;
            throw std::bad_alloc();  // as the piece cannot grow
        }
        taken_ += bytes;
        if (piece_.size() + bytes > kPieceBytes) Flush();
        if (bytes >= kPieceBytes) {
            (void)file_.write(std::string_view(data, bytes));  // a large block (a picture) goes as it is
        } else {
            if (piece_.capacity() < kPieceBytes) piece_.reserve(kPieceBytes);
            piece_.append(data, bytes);
        }
        return size;
    }

private:
    static constexpr std::size_t kPieceBytes = 256 * 1024;
    platform::SafeFileWriter& file_;
    std::string piece_;
    std::uint64_t taken_ = 0;
    bool dropped_ = false;
};

// The PDF save; "" when the file is in place, else why not.
std::string WritePdf(const PageModel& model, const std::string& path, const QString& title,
                     const PageProgress& progress) {
    // Written into a new temporary file beside the target as Qt's engine
    // makes it, and renamed over the target once every byte is on the disk:
    // a failed or interrupted save leaves the old file as it was, and a
    // failed write gives the system's reason ("disk full").
    platform::SafeFileWriter out(path);
    if (!out.ok()) return out.error().empty() ? "the file cannot be made" : out.error();
    FileDevice device(out);
    std::string notDrawn;
    PaintEnd painted = PaintEnd::kNotPainted;
    {
        QPdfWriter writer(&device);
        writer.setTitle(title);
        writer.setCreator("Vistrel");
        writer.setResolution(600);
        writer.setPageLayout(PaperLayout(model));
        painted = PaintOnDevice(
            writer,
            [&](QPainter& painter) {
                notDrawn = PaintPages(painter, writer, model, 0, 0, writer.resolution(), progress);
                return notDrawn.empty();
            },
            [&device] { device.DropWrites(); });
    }
    if (painted == PaintEnd::kOutOfMemory) return platform::kNotEnoughMemoryText;
    if (!device.Flush()) return out.error();
    if (painted != PaintEnd::kPainted) return notDrawn.empty() ? kPagesNotDrawn : notDrawn;
    if (!out.commit()) return out.error().empty() ? "the file cannot be put in place" : out.error();
    return std::string();
}

}  // namespace

bool PrintPageModel(QPrinter& printer, const PageModel& model, int fromPage, int toPage, std::string* error,
                    const PageProgress& progress) {
    std::string why;
    try {
        printer.setDocName(kPrintJobTitle);
        printer.setFullPage(true);
        printer.setPageLayout(PaperLayout(model));
        const PrintOutcome printed = PrintPages(printer, [&](QPainter& painter) {
            why = PaintPages(painter, printer, model, fromPage, toPage, printer.resolution(), progress);
            return why.empty();
        });
        if (printed.printed) return true;
        // The painting's own reason, unless the file or the memory failed.
        if (why.empty() || printed.error != kPagesNotDrawn) why = printed.error;
    } catch (const std::bad_alloc&) {
        why = platform::kNotEnoughMemoryText;
    }
    if (error) *error = why;
    return false;
}

bool SavePageModelPdf(const PageModel& model, const std::string& path, const QString& title, std::string* error,
                      const PageProgress& progress) {
    std::string why;
    try {
        why = WritePdf(model, path, title, progress);
    } catch (const std::bad_alloc&) {
        why = platform::kNotEnoughMemoryText;
    }
    if (why.empty()) return true;
    if (error) *error = why;
    return false;
}

bool SavePageModelAs(const PageModel& model, const std::string& path, const std::string& title, std::string* error,
                     const PageProgress& progress) {
    const std::string lower = platform::AsciiLower(path);
    if (lower.ends_with(".htm") || lower.ends_with(".html")) {
        if (gOutOfMemoryAtPage == 0) return WritePageModelHtml(model, title, path, error, progress);
        // The test hook: as that page (or, for the first, its pictures) is
        // told.
        return WritePageModelHtml(model, title, path, error, [&progress](const PageProgressStep& step) {
            if (step.page == gOutOfMemoryAtPage) {
                gOutOfMemoryAtPage = 0;
                throw std::bad_alloc();
            }
            if (progress) progress(step);
        });
    }
    return SavePageModelPdf(model, path, ToQString(title), error, progress);
}

std::string SaveFailedText(const std::string& path, const std::string& why) {
    if (!why.starts_with(platform::kNotEnoughMemoryText))
        return "Cannot write the file " + PathInText(path) + ": " + why + ".";
    struct stat there;
    const bool kept = ::lstat(path.c_str(), &there) == 0;
    return "The file " + PathInText(path) + " could not be written: " + why + (kept ? "; the old file is kept." : ".");
}

void SimulateOutputOutOfMemory(std::size_t page, std::uint64_t bytes) {
    gOutOfMemoryAtPage = page;
    gOutOfMemoryAtByte = bytes;
}

void SimulateNullPicture(const std::string& file) { gNullPicture = file; }

}  // namespace vistrel
