// The preview while its report is still being laid out: a save, a print or
// the last page asked for then finishes the layout first, and a message that
// layout shows (a picture not shown, a text cut) is answered in a real
// message box, whose event loop runs the preview's timers, as the user meets
// it.
#include "platform/core/ScriptedDialogs.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtText.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/TempFolder.h"
#include "viewer/HtmlExport.h"
#include "viewer/ReportRenderer.h"
#include "viewer/qt/ReportOutput.h"
#include "viewer/qt/ReportPreview.h"
#include "viewer/qt/TformRave.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace vistrel;

namespace {

// The message boxes of the Qt layer, each answered with OK once it has been
// shown for a while (its event loop running meanwhile, as while a user reads
// it); the caption and text of each are kept.
class AnsweredMessageBoxes {
public:
    struct Shown {
        std::string caption;
        std::string text;
    };

    AnsweredMessageBoxes() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    const std::vector<Shown>& shown() const { return shown_; }

private:
    void Look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            open_ = nullptr;
            return;
        }
        if (box != open_) {
            open_ = box;
            since_.start();
            shown_.push_back({FromQString(box->windowTitle()), FromQString(box->text())});
        }
        if (since_.elapsed() < kReadMs) return;
        open_ = nullptr;
        box->button(QMessageBox::Ok)->click();
    }

    static constexpr int kReadMs = 150;
    QtMessageBoxes boxes_;
    ScopedMessageBoxes scoped_{&boxes_};
    QTimer timer_;
    QMessageBox* open_ = nullptr;
    QElapsedTimer since_;
    std::vector<Shown> shown_;
};

// A report of `pages` pages of a few lines; `element` stands on page `at`
// (from 1).
std::string ReportWith(int pages, int at, const std::string& element) {
    std::string xml = "<report>\n  <titles><title bold caption text=\"Long Report\"/></titles>\n";
    for (int p = 1; p <= pages; ++p) {
        if (p > 1) xml += "  <page titles/>\n";
        if (p == at) xml += "  " + element + "\n";
        for (int r = 0; r < 4; ++r)
            xml += "  <text text=\"Line " + std::to_string(r) + " of page " + std::to_string(p) + "\"/>\n";
    }
    return xml + "</report>\n";
}

// Pages of a PDF file (its page objects).
int PdfPages(const std::string& pdf) {
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

// Answers the print dialog: printing to the file `path`.
void PrintToFileWhenAsked(const std::string& path, bool* asked) {
    QTimer::singleShot(10, [path, asked] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            PrintToFileWhenAsked(path, asked);  // the layout's message first
            return;
        }
        *asked = true;
        auto* printers = dialog->findChild<QComboBox*>("printers");
        auto* file = dialog->findChild<QLineEdit*>("filename");
        if (printers == nullptr || file == nullptr) {
            ADD_FAILURE() << "the print dialog has no printer list or file name";
            dialog->reject();
            return;
        }
        printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)"
        file->setText(ToQPath(path));
        dialog->accept();
    });
}

struct PreviewLayout : ::testing::Test {
    testsupport::TempFolder folder{"vistrel-layout-"};
    fs::path dir = folder.path();
    fs::path oldDir = fs::current_path();
    void SetUp() override { fs::current_path(dir); }  // the viewer's settings file lives there
    void TearDown() override { fs::current_path(oldDir); }
};

// Shows report in rave's preview, runs act on the preview as soon as it is
// shown (its layout not yet done) and closes it; whether act ran.
bool ActOnPreview(TformRave& rave, const std::string& report, const std::function<void(ReportPreview&)>& act) {
    bool acted = false;
    QTimer::singleShot(0, [&] {
        ReportPreview* preview = rave.Preview();
        if (preview == nullptr) {
            ADD_FAILURE() << "no preview";
            return;
        }
        acted = true;
        act(*preview);
        preview->close();
    });
    rave.DisplayFile("Velmora report", report, false, false);
    return acted;
}

}  // namespace

// Save, Print to a file and End pressed while the layout runs, before it
// reaches a page whose layout shows a message: the message is shown once,
// the layout completes once (its pages are those of the report laid out
// alone), and the save, the print or the last page goes on; the program
// goes on too, and the preview closes as usual. (A message box's event loop
// had the layout timer step the same layout inside the step that showed it,
// which finished the layout and freed its renderer under that step.)
TEST_F(PreviewLayout, AMessageOfTheLayoutDuringASaveAPrintOrEndIsShownOnceAndTheWorkGoesOn) {
    const int kPages = 400;
    const std::string huge = (dir / "huge.bmp").string();
    testsupport::WriteBytes(huge, testsupport::BmpHeaderClaiming(20000, 20000));
    const std::string picture = "<image src=\"" + huge + "\" h=\"1\"/>";
    const std::string longText = "<text text=\"" + std::string(40000, 'x') + "\"/>";
    const std::string pdf = (dir / "saved.pdf").string();
    const std::string html = (dir / "saved.html").string();
    const std::string printed = (dir / "printed.pdf").string();
    const struct {
        const char* what;
        const std::string& element;
        const char* caption;  // of the message
        std::function<void(ReportPreview&)> act;
        std::function<void(ReportPreview&)> check;  // after the message
    } cases[] = {
        {"Save as PDF", picture, "Picture not shown", [&](ReportPreview& p) { EXPECT_TRUE(p.SaveReportTo(pdf)); },
         [&](ReportPreview&) {
             const std::string bytes = testsupport::ReadBytes(pdf);
             EXPECT_TRUE(bytes.starts_with("%PDF-") && bytes.ends_with("%%EOF\n"));
             EXPECT_EQ(PdfPages(bytes), kPages);
         }},
        {"Save as HTML", longText, kTextCutCaption, [&](ReportPreview& p) { EXPECT_TRUE(p.SaveReportTo(html)); },
         [&](ReportPreview& p) {
             std::string whole;
             ASSERT_TRUE(SavePageModelAs(p.Model(), (dir / "alone.html").string(), "Long Report", &whole)) << whole;
             EXPECT_EQ(testsupport::ReadBytes(html), testsupport::ReadBytes((dir / "alone.html").string()));
         }},
        {"End", picture, "Picture not shown",
         [](ReportPreview& p) {
             // The key reaches the preview's command once its window is active.
             ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
             ASSERT_FALSE(p.LayoutDone());
             QTest::keyClick(&p, Qt::Key_End);
         },
         [&](ReportPreview& p) { EXPECT_EQ(p.CurrentPage(), kPages - 1); }},
        {"Print to a file", picture, "Picture not shown",
         [&](ReportPreview& p) {
             bool asked = false;
             PrintToFileWhenAsked(printed, &asked);
             p.PrintReport();
             EXPECT_TRUE(asked);
         },
         [&](ReportPreview&) {
             const std::string bytes = testsupport::ReadBytes(printed);
             EXPECT_TRUE(bytes.starts_with("%PDF-") && bytes.ends_with("%%EOF\n"));
             EXPECT_EQ(PdfPages(bytes), kPages);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string report = (dir / "long.rpx").string();
        testsupport::WriteBytes(report, ReportWith(kPages, kPages - 10, c.element));
        PageModel alone;
        {
            ScriptedMessageBoxes quiet;
            const ScopedMessageBoxes scoped(&quiet);
            alone = TformRave().LayoutReport(report);
            ASSERT_EQ(quiet.Calls().size(), 1u);
        }
        ASSERT_EQ(alone.pages.size(), static_cast<std::size_t>(kPages));

        AnsweredMessageBoxes boxes;
        TformRave rave;
        const auto whileLaidOut = [&](ReportPreview& preview) {
            ASSERT_FALSE(preview.LayoutDone());
            ASSERT_TRUE(boxes.shown().empty());
            c.act(preview);
            EXPECT_TRUE(preview.LayoutDone());
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].caption, c.caption);
            EXPECT_EQ(preview.Model().Dump(), alone.Dump());
            c.check(preview);
        };
        EXPECT_TRUE(ActOnPreview(rave, report, whileLaidOut));
        EXPECT_EQ(rave.Preview(), nullptr);
        EXPECT_EQ(boxes.shown().size(), 1u);
    }
}

namespace {

// Message boxes that run `inside` while the box is shown, as a program could
// within the step of the layout that shows it, and answer OK.
class BoxesRunning : public MessageBoxes {
public:
    int Show(const std::string&, const std::string& caption, MsgButtons, MsgIcon, int) override {
        captions.push_back(caption);
        if (inside) inside();
        return MsgOk;
    }
    std::function<void()> inside;
    std::vector<std::string> captions;
};

}  // namespace

// A save, or the finish of the layout, asked for inside a step of the
// layout (from the message that step shows: only a program can, as the
// message holds the user's keys and clicks off) does nothing: the save says
// it did not save and writes no file, rather than one of part of the report,
// and the layout is not said to be done. Once the step is over, the layout
// goes on to its end, and a save then holds every page.
TEST_F(PreviewLayout, ASaveOrTheFinishAskedForInsideAStepOfTheLayoutDoesNothing) {
    const int kPages = 200;
    const std::string huge = (dir / "huge.bmp").string();
    testsupport::WriteBytes(huge, testsupport::BmpHeaderClaiming(20000, 20000));
    const std::string report = (dir / "long.rpx").string();
    testsupport::WriteBytes(report, ReportWith(kPages, kPages / 2, "<image src=\"" + huge + "\" h=\"1\"/>"));
    const std::string pdf = (dir / "saved.pdf").string();
    BoxesRunning boxes;
    const ScopedMessageBoxes scoped(&boxes);
    TformRave rave;
    bool inside = false;
    boxes.inside = [&] {
        inside = true;
        ReportPreview* preview = rave.Preview();
        ASSERT_NE(preview, nullptr);
        EXPECT_FALSE(preview->FinishLayout());
        EXPECT_FALSE(preview->LayoutDone());
        EXPECT_FALSE(preview->SaveReportTo(pdf));
        EXPECT_FALSE(fs::exists(pdf));
    };
    EXPECT_TRUE(ActOnPreview(rave, report, [&](ReportPreview& preview) {
        EXPECT_TRUE(preview.FinishLayout());
        EXPECT_TRUE(inside);
        EXPECT_TRUE(preview.LayoutDone());
        EXPECT_EQ(preview.ModelSoFar().pages.size(), static_cast<std::size_t>(kPages));
        EXPECT_TRUE(preview.SaveReportTo(pdf));
        EXPECT_EQ(PdfPages(testsupport::ReadBytes(pdf)), kPages);
    }));
    EXPECT_EQ(boxes.captions, std::vector<std::string>{"Picture not shown"});
}
