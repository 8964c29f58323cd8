#include "platform/qt/PrintToFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QVariant>

#include <memory>
#include <string>

#include "platform/qt/QtText.h"
#include "tests/support/NoDrawingEngine.h"
#include "tests/support/TempFolder.h"

namespace {

// A print engine that writes one line naming the pages it was given to the
// file it is pointed at, and that can be made to fail where a real printer
// fails: at its start, at a new page, or at its end. Qt's PDF engine does
// not fail at a new page or at its end, so this engine shows a print that
// goes wrong there.
class ScriptedPrintEngine final : public testsupport::NoDrawingEngine, public QPrintEngine {
public:
    bool beginFails = false;
    bool newPageRefused = false;
    bool endFails = false;
    int aborts = 0;  // how often the job was aborted

    bool begin(QPaintDevice*) override {
        if (beginFails) return false;
        active_ = true;
        pages_ = 1;
        return true;
    }
    bool end() override {
        active_ = false;
        if (aborted_) return true;  // an aborted job prints nothing
        const QString name = property(PPK_OutputFileName).toString();
        if (!name.isEmpty()) {
            QFile out(name);
            if (out.open(QIODevice::WriteOnly)) out.write(QByteArray::number(pages_) + " pages\n");
        }
        return !endFails;
    }
    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override { properties_[key] = value; }
    QVariant property(PrintEnginePropertyKey key) const override { return properties_.value(key); }
    bool newPage() override {
        if (newPageRefused) return false;
        ++pages_;
        return true;
    }
    bool abort() override {
        ++aborts;
        aborted_ = true;
        return true;
    }
    int metric(QPaintDevice::PaintDeviceMetric id) const override {
        switch (id) {
            case QPaintDevice::PdmWidth: return 612;
            case QPaintDevice::PdmHeight: return 792;
            case QPaintDevice::PdmDpiX:
            case QPaintDevice::PdmDpiY:
            case QPaintDevice::PdmPhysicalDpiX:
            case QPaintDevice::PdmPhysicalDpiY: return 72;
            case QPaintDevice::PdmWidthMM: return 216;
            case QPaintDevice::PdmHeightMM: return 279;
            case QPaintDevice::PdmDepth: return 32;
            case QPaintDevice::PdmNumColors: return 0x7fffffff;
            case QPaintDevice::PdmDevicePixelRatio: return 1;
            case QPaintDevice::PdmDevicePixelRatioScaled:
                return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
            default: return 0;
        }
    }
    QPrinter::PrinterState printerState() const override {
        if (aborted_) return QPrinter::Aborted;
        return active_ ? QPrinter::Active : QPrinter::Idle;
    }

private:
    QHash<PrintEnginePropertyKey, QVariant> properties_;
    bool active_ = false;
    bool aborted_ = false;
    int pages_ = 0;
};

// The bytes as a failure shows them: a whole PDF would bury the message.
std::string Shown(const std::string& bytes) { return bytes.size() <= 40 ? bytes : bytes.substr(0, 40) + "..."; }

// A printer that prints through the scripted engine, which outlives it.
class ScriptedPrinter final : public QPrinter {
public:
    explicit ScriptedPrinter(ScriptedPrintEngine& engine) {
        setOutputFormat(QPrinter::PdfFormat);  // a later file name ending ".pdf" keeps the engine
        setEngines(&engine, &engine);
    }
};

// Whether a print counts as printed: only when the painter began, every page
// was drawn and the painter ended well. Otherwise a file chosen in the dialog
// keeps its old bytes, nothing is left beside it, and the caller is told the
// pages could not be drawn (with the file's name, or none for a printer).
// A printer's job whose pages were not all drawn is aborted, so that the
// pages drawn so far are not printed; a file's never is.
TEST(PrintPages, APrintNotDrawnWholeOrNotEndedWellKeepsTheOldFileAndIsNotPrinted) {
    enum class Engine { kPdf, kScripted };
    const struct {
        const char* name;
        Engine engine;
        bool toFile;
        int stopsAfter;  // the page after which the drawing gives up; 0: it never does
        bool beginFails, newPageRefused, endFails;
        bool printed;
        const char* printedHolds;  // what the printed file holds when printed
        int aborts;  // of the scripted engine's job
    } cases[] = {
        {"a PDF file, every page drawn", Engine::kPdf, true, 0, false, false, false, true, "/Count 3", 0},
        {"a PDF file, the drawing stops after page 2", Engine::kPdf, true, 2, false, false, false, false, "", 0},
        {"a file through an engine that ends well", Engine::kScripted, true, 0, false, false, false, true, "3 pages\n",
         0},
        {"a file through an engine that cannot start", Engine::kScripted, true, 0, true, false, false, false, "", 0},
        {"a file through an engine that refuses a new page", Engine::kScripted, true, 0, false, true, false, false, "",
         0},
        {"a file through an engine whose end fails", Engine::kScripted, true, 0, false, false, true, false, "", 0},
        {"a file through an engine, the drawing stops after page 2", Engine::kScripted, true, 2, false, false, false,
         false, "", 0},
        {"a printer that ends well", Engine::kScripted, false, 0, false, false, false, true, "", 0},
        {"a printer whose end fails", Engine::kScripted, false, 0, false, false, true, false, "", 0},
        {"a printer, the drawing stops after page 2", Engine::kScripted, false, 2, false, false, false, false, "", 1},
        {"a printer that refuses a new page", Engine::kScripted, false, 0, false, true, false, false, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder dir("moxtn-print-");
        const std::string path = dir.File("printed.pdf");
        testsupport::WriteBytes(path, "the file printed before");
        const std::string before = testsupport::Listing(dir.path());

        ScriptedPrintEngine engine;
        engine.beginFails = c.beginFails;
        engine.newPageRefused = c.newPageRefused;
        engine.endFails = c.endFails;
        std::unique_ptr<QPrinter> printer;
        if (c.engine == Engine::kPdf) {
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
        } else {
            printer = std::make_unique<ScriptedPrinter>(engine);
        }
        if (c.toFile) printer->setOutputFileName(ToQPath(path));

        // Drawn as the report windows draw: a new page before each page after
        // the first, giving up when the printer refuses one.
        const PrintOutcome outcome = PrintPages(*printer, [&](QPainter& painter) {
            for (int page = 1; page <= 3; ++page) {
                if (page > 1 && !printer->newPage()) return false;
                painter.drawText(100, 100, QString("page %1").arg(page));
                if (page == c.stopsAfter) return false;
            }
            return true;
        });

        EXPECT_EQ(outcome.printed, c.printed);
        EXPECT_EQ(outcome.path, c.toFile ? path : "");
        EXPECT_EQ(outcome.error, c.printed ? "" : "the pages could not be drawn");
        const std::string bytes = testsupport::ReadBytes(path);
        if (c.printed && c.toFile)
            EXPECT_NE(bytes.find(c.printedHolds), std::string::npos) << Shown(bytes);
        else
            EXPECT_EQ(Shown(bytes), "the file printed before");
        EXPECT_EQ(testsupport::Listing(dir.path()), before);
        EXPECT_EQ(engine.aborts, c.aborts);
    }
}

}  // namespace
