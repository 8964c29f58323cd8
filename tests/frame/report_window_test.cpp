// The report window over real files: counts and scroll ranges, the file
// name, reading from the keyboard, the grey band, copy, save, in-place
// editing, margins, printing a page range and the lifetime of modeless
// windows.
#include <QBuffer>
#include <QClipboard>
#include <QColorSpace>
#include <QImage>
#include <QImageWriter>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <sstream>

#include <unistd.h>

#include "FrameQtFixture.h"
#include "frame/EditFile.h"
#include "frame/Launchers.h"
#include "frame/MoxWidgets.h"
#include "frame/ReportWindow.h"
#include "platform/core/CodePage.h"
#include "platform/core/Ini.h"
#include "platform/core/Pictures.h"
#include "platform/qt/ElidedLabel.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/RefusedPictures.h"
#include "tests/support/SmallDisk.h"

using namespace moxtn;

namespace {

std::string Lines(int n, const std::string& prefix = "line ") {
    std::string s;
    for (int i = 1; i <= n; ++i) s += prefix + std::to_string(i) + "\r\n";
    return s;
}

// The print dialog answered with every page to the PDF file pdf, until the
// test ends.
struct PrintsToPdf {
    explicit PrintsToPdf(const std::string& pdf) {
        TformReport::printDialogOverride = [pdf](QPrinter& printer, int, int, int&, int&) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf));
            return true;
        };
    }
    ~PrintsToPdf() { TformReport::printDialogOverride = nullptr; }
    PrintsToPdf(const PrintsToPdf&) = delete;
    PrintsToPdf& operator=(const PrintsToPdf&) = delete;
};

}  // namespace

class ReportWindowTest : public FrameQtTest {};

TEST_F(ReportWindowTest, CountsLabelsAndScrollRanges) {
    struct Case {
        std::string text;
        const char* label;
        int max;
        int pageStep;
    } cases[] = {
        {"<size=10>\r\n<lpi=6>\r\n" + Lines(15), "15 lines 1 page", 14, 10},
        {Lines(10) + "<page>\r\n" + Lines(15), "25 lines 2 pages", 24, 20},
        {"<at=1,1,0>x\r\n<checkpoint\r\n", "2 lines 1 page", 1, 10},
        {"", "0 lines 1 page", 0, 10},
    };
    for (const Case& c : cases) {
        std::string path = start + "/Team.RES";
        WriteFile(path, c.text);
        TformReport form(nullptr, "Season Results", path, nullptr);
        EXPECT_EQ(form.findChild<QLabel*>("labelLines")->text().toStdString(), c.label);
        EXPECT_EQ(form.findChild<QLabel*>("labelFilename")->text().toStdString(), (start + "/team.res"));
        EXPECT_EQ(form.findChild<QScrollBar*>("scrollVert")->minimum(), 0);
        EXPECT_EQ(form.findChild<QScrollBar*>("scrollVert")->maximum(), c.max);
        EXPECT_EQ(form.findChild<QScrollBar*>("scrollVert")->pageStep(), c.pageStep);
        EXPECT_EQ(form.findChild<QScrollBar*>("scrollHoriz")->maximum(), 132);
        // Painting any of them, the empty one included, draws without fault.
        QImage img(400, 300, QImage::Format_RGB32);
        QPainter p(&img);
        form.FormPaint(p);
    }
}

// A window reads each picture file once, however often it paints or prints
// it; a picture larger than a report page shows keeps its size only.
TEST_F(ReportWindowTest, PicturesAreReadOncePerWindowAndTooLargeOnesNeverDecoded) {
    const std::string logo = start + "/logo.bmp";
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(logo), "BMP"));
    const std::string big = start + "/big.bmp";
    QImage small(2, 2, QImage::Format_RGB32);  // a real header, then the size patched in
    small.fill(Qt::blue);
    ASSERT_TRUE(small.save(QString::fromStdString(big), "BMP"));
    std::string header = ReadFile(big);
    for (int at : {18, 22})
        for (int i = 0; i < 4; ++i) header[at + i] = static_cast<char>((20000u >> (8 * i)) & 0xFF);
    WriteFile(big, header);

    const std::string path = start + "/logo.rpt";
    WriteFile(path, "<img src=\"" + logo + "\"\r\n<img src=\"" + big + "\"\r\nafter\r\n");
    TformReport form(nullptr, "Pictures", path, nullptr);
    auto paint = [&form] {
        QImage img(400, 300, QImage::Format_RGB32);
        img.setDotsPerMeterX(3780);  // 96 dpi: one pixel of the picture a dot
        img.setDotsPerMeterY(3780);
        img.fill(Qt::white);
        QPainter p(&img);
        form.FormPaint(p);
        return img;
    };
    EXPECT_EQ(paint().pixel(10, 6), QColor(Qt::red).rgb());
    ASSERT_TRUE(small.save(QString::fromStdString(logo), "BMP"));  // another picture under the same name
    EXPECT_EQ(paint().pixel(10, 6), QColor(Qt::red).rgb());  // drawn from what was read

    ReportPictures pictures;
    int w = 0, h = 0;
    ASSERT_TRUE(pictures.Size(big, w, h));
    EXPECT_EQ(w, 20000);
    EXPECT_EQ(h, 20000);
    EXPECT_TRUE(pictures.Image(big).isNull());
    ASSERT_TRUE(pictures.Size(logo, w, h));  // another window reads the file as it is now
    EXPECT_EQ(w, 2);
}

// The window reads a picture as the viewer does (ReadPictureFile): every
// picture within the bound a report page can show is drawn, a bitmap, a PNG
// or a JPEG (Qt's readers refused to take the 135 MB of one at the bound).
// A picture refused for what its file holds is refused before it is
// decoded, and the window names it in red on its line: a JPEG of more scans
// than any picture has; a PNG (also in an icon file) or a GIF whose
// compressed data unpack to more than its pixels need (a megabyte of file
// to gigabytes, which Qt's readers unpacked whole: seconds a megabyte, the
// window not answering); a valid JPEG in a file larger than any picture's
// (its markup line was printed as text). A PNG whose compressed text
// unpacks to gigabytes is drawn: its reader is not handed the text.
TEST_F(ReportWindowTest, PicturesAtTheBoundAreShownAndEveryPictureRefusedForWhatItsFileHoldsIsNamed) {
    QImage bound(5100, 6600, QImage::Format_RGB888);
    bound.fill(qRgb(20, 140, 60));
    for (const char* format : {"BMP", "PNG", "JPEG"}) {
        SCOPED_TRACE(format);
        const std::string file = start + "/bound." + format;
        ASSERT_TRUE(bound.save(QString::fromStdString(file), format));
        ReportPictures pictures;
        int w = 0, h = 0;
        ASSERT_TRUE(pictures.Size(file, w, h));
        EXPECT_EQ(QSize(w, h), QSize(5100, 6600));
        EXPECT_EQ(pictures.Image(file).size(), QSize(5100, 6600));
        EXPECT_EQ(pictures.Refusal(file), "");
        std::filesystem::remove(file);
    }

    // Under the name of its format, and under a bitmap's.
    for (const testsupport::RefusedPicture& c : testsupport::RefusedPictures()) {
        for (const std::string& extension : {std::string(c.extension), std::string(".bmp")}) {
            const std::string file = start + "/" + c.name + extension;
            SCOPED_TRACE(file);
            ASSERT_TRUE(testsupport::WriteRefusedPicture(file, c));
            ReportPictures pictures;
            EXPECT_TRUE(pictures.Image(file).isNull());
            QImage page(400, 300, QImage::Format_RGB32);
            QPainter painter(&page);
            QtReportCanvas canvas(painter, pictures);
            int w = 0, h = 0;
            std::string refusal;
            EXPECT_FALSE(canvas.LoadImage(file, w, h, refusal));
            EXPECT_EQ(refusal, c.refusal(file));
            std::filesystem::remove(file);
        }
    }
    EXPECT_EQ(TooManyScansText(start + "/scans.jpg"),
              "The picture " + PathInText(start + "/scans.jpg") +
                  " is not shown: it is a JPEG of more than 500 scans, more than any picture has.");

    const std::string text = start + "/text.png";
    WriteFile(text, testsupport::PngWithCompressedText(100, 100, 1));
    ReportPictures pictures;
    EXPECT_EQ(pictures.Refusal(text), "");
    const QImage& shown = pictures.Image(text);
    EXPECT_EQ(shown.size(), QSize(100, 100));
    EXPECT_EQ(shown.pixel(50, 50), qRgb(20, 140, 60));
    EXPECT_TRUE(shown.textKeys().isEmpty());
}

// What a print to a PDF file holds of a picture is its pixels: a JPEG's
// 10 MB of colour profile (which Qt's reader makes the picture's colour
// space of, and its PDF engine copied into the file whole) is not printed,
// nor applied: the picture shows as the screen shows it.
TEST_F(ReportWindowTest, APrintedPictureIsItsPixelsNotItsFilesSegments) {
    QImage photo(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(x % 256, y % 256, 100));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, "JPEG", 90));
    const std::string logo = start + "/profiled.jpg";
    WriteFile(logo, testsupport::WithIccProfile(buffer.data().toStdString(),
                                                QColorSpace(QColorSpace::SRgb).iccProfile().toStdString(),
                                                std::size_t{10} << 20));
    ReportPictures pictures;
    EXPECT_FALSE(pictures.Image(logo).colorSpace().isValid());
    const std::string path = start + "/profiled.txt";
    WriteFile(path, "<img src=\"" + logo + "\"\r\nafter\r\n");
    TformReport form(nullptr, "Profiled", path, nullptr);
    const std::string pdf = start + "/profiled.pdf";
    const PrintsToPdf printsToPdf(pdf);
    form.btnPrintClick();
    const std::string printed = ReadFile(pdf);
    EXPECT_TRUE(printed.ends_with("%%EOF\n"));
    EXPECT_LT(printed.size(), 1000000u);
    EXPECT_EQ(printed.find("ICCBased"), std::string::npos);
}

TEST_F(ReportWindowTest, ScrollingShowsTheCurrentLine) {
    std::string path = start + "/team.ind";
    WriteFile(path, Lines(120));
    TformReport form(nullptr, "Season Statistics", path, nullptr);
    form.findChild<QScrollBar*>("scrollVert")->setValue(40);
    EXPECT_EQ(form.findChild<QLabel*>("labelLines")->text().toStdString(), "Line 41 of 120");
}

// A long path does not widen the window: its start gives way to an
// ellipsis, so the file's own name stays in sight, and the whole path is
// the label's tooltip then.
TEST_F(ReportWindowTest, ALongFilePathIsCutAtItsStartAndShownWholeInTheTooltip) {
    std::string folder = start + "/" + std::string(80, 'f') + "/" + std::string(80, 'g');
    std::filesystem::create_directories(folder);
    WriteFile(folder + "/GAME.BOX", "line\r\n");
    TformReport form(nullptr, "Match Results", folder + "/GAME.BOX", nullptr);
    auto* label = Find<ElidedLabel>(form, "labelFilename");
    EXPECT_EQ(label->text().toStdString(), folder + "/game.box");
    EXPECT_LE(form.minimumSizeHint().width(), 720);
    form.resize(720, 560);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QString shown = label->ShownText();
    EXPECT_TRUE(shown.startsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("ggg/game.box")) << shown.toStdString();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
    EXPECT_EQ(label->ToolTipText().toStdString(), folder + "/game.box");

    // A short path is shown whole, without a tooltip.
    WriteFile(start + "/a.box", "line\r\n");
    TformReport shortPath(nullptr, "Match Results", start + "/a.box", nullptr);
    shortPath.resize(1400, 560);
    shortPath.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shortPath));
    auto* whole = Find<ElidedLabel>(shortPath, "labelFilename");
    EXPECT_EQ(whole->ShownText(), whole->text());
    EXPECT_EQ(whole->ToolTipText(), "");
}

// The report is read from the keyboard: the window opens with its text
// focused and framed, the arrow keys, PgUp, PgDn, Home, End, Ctrl+Home and
// Ctrl+End scroll it, and the Menu key opens the margins menu.
TEST_F(ReportWindowTest, TheReportIsReadFromTheKeyboard) {
    std::string path = start + "/team.ind";
    WriteFile(path, Lines(120));
    TformReport form(nullptr, "Season Statistics", path, nullptr);
    form.resize(720, 560);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QWidget* area = Find<QWidget>(form, "area");
    ASSERT_EQ(QApplication::focusWidget(), area);
    QWidget* mark = area->findChild<QWidget*>("focusMark");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());

    QScrollBar* lines = Find<QScrollBar>(form, "scrollVert");
    QScrollBar* columns = Find<QScrollBar>(form, "scrollHoriz");
    QImage image(area->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    form.FormPaint(painter);  // the line spacing of the screen
    painter.end();
    const int shown = (area->height() - form.layout.screenTop) / form.layout.lineHeight;
    ASSERT_GT(shown, 5);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int line, column;
    } kKeys[] = {
        {Qt::Key_Down, Qt::NoModifier, 1, 0},
        {Qt::Key_PageDown, Qt::NoModifier, shown, 0},  // the last line shown stays in sight
        {Qt::Key_Up, Qt::NoModifier, shown - 1, 0},
        {Qt::Key_PageUp, Qt::NoModifier, 0, 0},
        {Qt::Key_Up, Qt::NoModifier, 0, 0},
        {Qt::Key_Right, Qt::NoModifier, 0, 1},
        {Qt::Key_End, Qt::ControlModifier, 119, 1},
        {Qt::Key_Down, Qt::NoModifier, 119, 1},
        {Qt::Key_Home, Qt::ControlModifier, 0, 0},
        {Qt::Key_End, Qt::NoModifier, 119, 0},
        {Qt::Key_Home, Qt::NoModifier, 0, 0},
    };
    for (const auto& k : kKeys) {
        SCOPED_TRACE(QKeySequence(k.key | k.mods).toString().toStdString());
        QTest::keyClick(area, k.key, k.mods);
        EXPECT_EQ(lines->value(), k.line);
        EXPECT_EQ(columns->value(), k.column);
    }
    EXPECT_EQ(Find<QLabel>(form, "labelLines")->text(), "Line 1 of 120");

    auto* menu = Find<QMenu>(form, "popMemo");
    for (const auto& [key, mods] :
         {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
        QTimer::singleShot(0, menu, [menu] { menu->close(); });
        QTest::keyClick(area, key, mods);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
    }
}

// The grey band of "<rev>" covers its own lines at the spacing in force,
// not the font's height, which reaches into the next line: the heading of
// the team match-by-match leaves its first data row white.
TEST_F(ReportWindowTest, TheReverseBandCoversOnlyItsOwnLines) {
    std::string path = start + "/team.gbg";
    WriteFile(path,
              "<size=9>\r\n<lpi=7>\r\n<bold>\r\n<rev>\r\n    SINGLES\r\n   Date   Opponent\r\n</rev>\r\n</bold>\r\n"
              "<lpi=6>\r\n  *3/1/2004....    #20 TEAM OPP1\r\n");
    TformReport form(nullptr, "Team Match-by-Match", path, nullptr);
    QImage image(600, 120, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 dpi
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    form.FormPaint(painter);
    painter.end();
    const int spacing = 96 / 7;
    ASSERT_LT(spacing, QFontMetrics(FixedPitchFont("Lucida Sans Typewriter", 9), &image).height());
    // A column in the lines' leading blanks, where no letter is drawn.
    const int x = form.layout.screenLeft + 3;
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) != qRgb(0xB0, 0xB0, 0xB0)) continue;
        if (first < 0) first = y;
        last = y;
    }
    EXPECT_EQ(first, form.layout.screenTop);
    EXPECT_EQ(last, form.layout.screenTop + 2 * spacing - 1);
    // The data row below has its letters, on white.
    bool dataInk = false;
    for (int y = last + 1; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dataInk = dataInk || image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(dataInk);
}

TEST_F(ReportWindowTest, MissingFileFailsCreation) {
    EXPECT_THROW(TformReport(nullptr, "x", start + "/none.box", nullptr), std::runtime_error);
}

TEST_F(ReportWindowTest, CopyLeavesMarkupOutAndKeepsTabs) {
    std::string path = start + "/game.box";
    WriteFile(path, "<size=10>\r\n<bold>\r\nA\tB\r\n<at=1,1,0>x\r\n");
    TformReport form(nullptr, "Box", path, nullptr);
    boxes.Answer(MsgOk);
    form.btnCopyClick();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "A\tB\r\n<at=1,1,0>x\r\n");
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Text copied to clipboard."});
}

TEST_F(ReportWindowTest, SaveWritesEveryLineAndRemembersTheFolder) {
    std::string path = start + "/game.box";
    WriteFile(path, "<size=10>\nfirst\nsecond\n");
    TformReport form(nullptr, "Box", path, nullptr);

    files.Answer(std::nullopt);  // cancelled: nothing written
    form.btnSaveClick();
    EXPECT_EQ(platform::IniReadString(gConfig.programIniPath, "Report", "SaveDir", "-"), "-");

    std::filesystem::create_directories(start + "/out");
    files.Answer(start + "/out/copy.txt");
    form.btnSaveClick();
    ASSERT_EQ(files.Calls().size(), 2u);
    EXPECT_EQ(files.Calls()[1].request.title, "Save text to file");
    EXPECT_EQ(files.Calls()[1].request.fileName, "game.box");
    EXPECT_EQ(ReadFile(start + "/out/copy.txt"), "<size=10>\r\nfirst\r\nsecond\r\n");
    EXPECT_EQ(platform::IniReadString(gConfig.programIniPath, "Report", "SaveDir", ""), start + "/out");

    // The next save starts in that folder.
    files.Answer(std::nullopt);
    form.btnSaveClick();
    EXPECT_EQ(files.Calls()[2].request.initialDir, start + "/out");

    // A file that cannot be written is an error; the folder is not taken.
    files.Answer(start + "/missing/copy.txt");
    EXPECT_THROW(form.btnSaveClick(), std::runtime_error);
    EXPECT_EQ(platform::IniReadString(gConfig.programIniPath, "Report", "SaveDir", ""), start + "/out");
}

TEST_F(ReportWindowTest, EditingReplacesTheWindowsCopyOnly) {
    std::string path = start + "/team.gbg";
    WriteFile(path, "one\r\ntwo\r\n");
    TformReport form(nullptr, "Gbg", path, nullptr);
    form.btnEditClick();
    EXPECT_TRUE(form.editing());
    EXPECT_EQ(form.findChild<QPushButton*>("btnEdit")->text().toStdString(), "&Done");
    EXPECT_FALSE(form.findChild<QPushButton*>("btnPrint")->isEnabled());
    EXPECT_FALSE(form.findChild<QPushButton*>("btnCopy")->isEnabled());
    EXPECT_FALSE(form.findChild<QPushButton*>("btnSave")->isEnabled());
    EXPECT_EQ(form.findChild<QPlainTextEdit*>("memoEdit")->toPlainText().toStdString(), "one\ntwo");

    form.findChild<QPlainTextEdit*>("memoEdit")->setPlainText("one\n<page>\ntwo\nthree");
    form.btnEditClick();
    EXPECT_FALSE(form.editing());
    EXPECT_EQ(form.findChild<QPushButton*>("btnEdit")->text().toStdString(), "&Edit");
    EXPECT_TRUE(form.findChild<QPushButton*>("btnPrint")->isEnabled());
    EXPECT_EQ(form.layout.lines, (std::vector<std::string>{"one", "<page>", "two", "three"}));
    EXPECT_EQ(form.findChild<QLabel*>("labelLines")->text().toStdString(), "3 lines 2 pages");
    EXPECT_TRUE(form.findChild<QPlainTextEdit*>("memoEdit")->toPlainText().isEmpty());
    EXPECT_EQ(ReadFile(path), "one\r\ntwo\r\n");
}

TEST_F(ReportWindowTest, EditingSurfacesKeepColumnsAligned) {
    // Report lines are laid out in columns of blanks; the report window's
    // memo and the text editor use a fixed-pitch face even when the named
    // one is not installed.
    TformReport form(nullptr, "Gbg", "", nullptr);
    TformMoxEditFile editor(nullptr, false, start + "/xxlegend");
    for (QPlainTextEdit* memo :
         {form.findChild<QPlainTextEdit*>("memoEdit"), editor.findChild<QPlainTextEdit*>("memoLines")}) {
        QFontMetrics fm(memo->font());
        EXPECT_EQ(fm.horizontalAdvance("iiii"), fm.horizontalAdvance("WWWW"))
            << QFontInfo(memo->font()).family().toStdString();
    }
}

TEST_F(ReportWindowTest, MarginsClampAndAreStored) {
    WriteFile(gConfig.programIniPath, "[Report]\r\nLeftMargin=19.5\r\nTopMargin=0\r\n");
    std::string path = start + "/a.txt";
    WriteFile(path, "x\r\n");
    TformReport form(nullptr, "A", path, nullptr);
    form.LeftMarginPlusClick();
    form.LeftMarginPlusClick();
    EXPECT_EQ(form.layout.leftMargin, 20.0);
    EXPECT_EQ(platform::IniReadString(gConfig.programIniPath, "Report", "LeftMargin", ""), "20");
    form.TopMarginMinusClick();
    EXPECT_EQ(form.layout.topMargin, 0.0);
    EXPECT_EQ(platform::IniReadString(gConfig.programIniPath, "Report", "TopMargin", ""), "0");
}

TEST_F(ReportWindowTest, PrintsTheChosenPagesWithTheEarlierState) {
    std::string path = start + "/two.txt";
    WriteFile(path, "<size=14>\r\nfirst page\r\n<page>\r\nsecond page\r\n");
    TformReport form(nullptr, "Two pages", path, nullptr);
    std::string pdf = start + "/out.pdf";
    int offeredMin = 0, offeredMax = 0;
    TformReport::printDialogOverride = [&](QPrinter& printer, int minPage, int maxPage, int& from, int& to) {
        offeredMin = minPage;
        offeredMax = maxPage;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        from = to = 2;
        return true;
    };
    form.btnPrintClick();
    EXPECT_EQ(offeredMin, 1);
    EXPECT_EQ(offeredMax, 2);
    std::string out = ReadFile(pdf);
    EXPECT_NE(out.find("%PDF"), std::string::npos);
    EXPECT_NE(out.find("/Count 1"), std::string::npos);  // one sheet

    // Printed to a file whose name is a planted link: the link is replaced
    // by the printed file, what it points at is not written.
    std::filesystem::remove(pdf);
    WriteFile(start + "/victim.txt", "keep");
    std::filesystem::create_symlink(start + "/victim.txt", pdf);
    form.btnPrintClick();
    EXPECT_FALSE(std::filesystem::is_symlink(pdf));
    EXPECT_NE(ReadFile(pdf).find("%PDF"), std::string::npos);
    EXPECT_EQ(ReadFile(start + "/victim.txt"), "keep");

    // Cancelled: nothing printed.
    std::filesystem::remove(pdf);
    TformReport::printDialogOverride = [](QPrinter&, int, int, int&, int&) { return false; };
    form.btnPrintClick();
    EXPECT_FALSE(std::filesystem::exists(pdf));
    TformReport::printDialogOverride = nullptr;
}

// A picture longer than a printer takes (Qt's PDF engine, which makes a
// printer's pages, stores a picture of a side over 65,500 pixels empty) is
// printed as the part the page shows, at the printer's resolution.
TEST_F(ReportWindowTest, APictureLongerThanAPrinterTakesIsPrintedAsThePageShowsIt) {
    if (std::system("command -v pdfimages pdftoppm > /dev/null 2>&1") != 0) GTEST_SKIP() << "no poppler tools";
    const std::string logo = start + "/long.bmp";
    QImage longPicture(65501, 10, QImage::Format_RGB32);
    longPicture.fill(Qt::red);
    ASSERT_TRUE(longPicture.save(QString::fromStdString(logo), "BMP"));
    const std::string path = start + "/long.txt";
    WriteFile(path, "<img src=\"" + logo + "\"\r\nafter\r\n");
    TformReport form(nullptr, "Long", path, nullptr);
    const std::string pdf = start + "/long.pdf";
    const PrintsToPdf printsToPdf(pdf);
    form.btnPrintClick();
    ASSERT_EQ(std::system(("pdfimages -list '" + pdf + "' > '" + pdf + ".txt'").c_str()), 0);
    std::istringstream list(ReadFile(pdf + ".txt"));
    std::string line;
    std::getline(list, line);
    std::getline(list, line);
    int page = 0, number = 0, width = 0, height = 0;
    std::string type;
    ASSERT_TRUE(std::getline(list, line));
    std::istringstream(line) >> page >> number >> type >> width >> height;
    EXPECT_GT(width, 0);
    EXPECT_LE(width, 65500);
    EXPECT_EQ(height, 10);
    EXPECT_FALSE(std::getline(list, line));  // one picture
    // Drawn red across the page's width.
    ASSERT_EQ(std::system(("pdftoppm -r 20 -png -singlefile '" + pdf + "' '" + start + "/long'").c_str()), 0);
    const QImage printed = QImage(QString::fromStdString(start + "/long.png")).convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int x = 0; x < printed.width(); ++x)
        for (int y = 0; y < 20; ++y) red += qRed(printed.pixel(x, y)) > 200 && qGreen(printed.pixel(x, y)) < 80;
    EXPECT_GT(red, printed.width() * 3 / 4);
}

// Printed to a file on a disk with too little room left: the old file
// stays as it was, nothing is left beside it, and the message names the file
// and the system's reason (the print engine itself never tells of a failed
// write). With room again the file is printed whole.
TEST_F(ReportWindowTest, APrintToAFullDiskKeepsTheOldFileAndSaysWhy) {
    testsupport::SmallDisk disk(start + "/small");
    if (!disk.Mounted()) GTEST_SKIP() << disk.why();
    std::string text = "<size=14>\r\n";
    for (int page = 1; page <= 6; ++page) text += "page " + std::to_string(page) + Lines(40) + "<page>\r\n";
    WriteFile(start + "/long.txt", text);
    TformReport form(nullptr, "Long", start + "/long.txt", nullptr);
    const std::string pdf = disk.folder() + "/out.pdf";
    const PrintsToPdf printsToPdf(pdf);
    WriteFile(pdf, "the PDF printed before");
    disk.LeaveFree(8 * 1024);
    const std::string before = testsupport::Listing(disk.folder());
    boxes.Answer(MsgOk);
    form.btnPrintClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Cannot write the file " + pdf + ": disk full."});
    EXPECT_EQ(ReadFile(pdf), "the PDF printed before");
    EXPECT_EQ(testsupport::Listing(disk.folder()), before);

    disk.Empty();
    boxes.Clear();
    form.btnPrintClick();
    EXPECT_TRUE(boxes.Texts().empty());
    const std::string printed = ReadFile(pdf);
    EXPECT_GT(printed.size(), 8u * 1024);
    EXPECT_TRUE(printed.ends_with("%%EOF\n"));
    EXPECT_NE(printed.find("/Count 7"), std::string::npos);
}

TEST_F(ReportWindowTest, ModelessWindowIsFreedWhenClosed) {
    std::string path = start + "/roster.tem";
    WriteFile(path, "Team Roster\r\n");
    QWidget owner;
    QPointer<TformReport> form = ShowReport(&owner, path, "Team Roster", 0, false);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->parent(), &owner);
    form->btnCloseClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_F(ReportWindowTest, ModalWindowClosesOnEscapeAndStoresItsPosition) {
    std::string path = start + "/errlog";
    WriteFile(path, "ZZZ not found\r\n");
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TformReport*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        seen = true;
        form->SetWindowBounds(11, 12, 900, 400);
        QTest::keyClick(form, Qt::Key_Escape);
    });
    EXPECT_EQ(ShowReport(nullptr, path, "RPI lookup errors", 0, true), nullptr);
    EXPECT_TRUE(seen);
    EXPECT_EQ(platform::IniReadString(gConfig.programIniPath, "Window", "Report", ""), "11,12,900,400");
}
