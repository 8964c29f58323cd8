// Report markup interpreter driven against a canvas that records every call.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/CodePage.h"
#include "platform/core/Pictures.h"
#include "season/ReportMarkup.h"
#include "tests/support/TempFolder.h"

namespace {

// Runs the report markup interpreter without a device: RecordingCanvas takes the place of printer
// or screen and turns each text or picture drawn into one line of text. Layout wraps a list of
// report lines and runs CountReportPages; Print and Screen then hand it to DrawReportLines on a
// new canvas, and the tests compare the recorded lines with exact positions, sizes and colours.
// Font and colour calls leave no record of their own but show in the next text drawn. The layout
// is passed by reference and keeps what drawing writes into it, while canvas state is lost between
// calls.
class RecordingCanvas : public ReportCanvas {
public:
    RecordingCanvas(int dpiX, int dpiY) : dx(dpiX), dy(dpiY) {}
    int DpiX() const override { return dx; }
    int DpiY() const override { return dy; }
    void SetFont(const std::string& name, int size, bool bold) override {
        fontName = name;
        fontSize = size;
        fontBold = bold;
    }
    void SetFontColor(uint32_t bgr) override { color = bgr; }
    void SetBackColor(uint32_t bgr) override { back = bgr; }
    void DrawText(int x, int y, const std::string& text) override {
        // "T 0,75 s12b c0 kffffff second" is text at x 0, y 75, size 12 bold, colour 0 on
        // background ffffff. Colours are hexadecimal in blue-green-red order, so cff is pure red;
        // std::dec then sets the stream back to decimal.
        std::ostringstream o;
        o << "T " << x << "," << y << " s" << fontSize << (fontBold ? "b" : "") << " c" << std::hex << color << " k"
          << back << std::dec << " " << text;
        ops.push_back(o.str());
    }
    bool LoadImage(const std::string&, int& w, int& h, std::string& refused) override {
        // The size is filled in even for a refused picture; the return value tells the two apart.
        // Nothing is recorded here, so a picture shows in ops only once DrawImage is called.
        refused = refusal;
        w = imageW;
        h = imageH;
        return refusal.empty();
    }
    void DrawImage(int x, int y, int w, int h) override {
        ops.push_back("I " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
                      std::to_string(h));
    }

    int dx, dy;
    std::string fontName;
    int fontSize = 0;
    bool fontBold = false;
    // Both start at 0, so the kffffff in the expected lines can only come from the interpreter
    // setting a white background itself.
    uint32_t color = 0, back = 0;
    int imageW = 100, imageH = 50;
    std::string refusal;  // of every picture, when not empty
    std::vector<std::string> ops;
};

ReportLayout Layout(std::vector<std::string> lines) {
    ReportLayout L;
    L.lines = std::move(lines);
    CountReportPages(L);
    return L;
}

// Each call draws one page on a fresh canvas, so size or bold carried over from an earlier page
// must come from the interpreter, not from state left on the canvas.
std::vector<std::string> Print(ReportLayout& L, int dpi, int page) {
    RecordingCanvas c(dpi, dpi);
    DrawReportLines(L, c, kDrawPrinter, page);
    return c.ops;
}

std::vector<std::string> Screen(ReportLayout& L, int dpi) {
    RecordingCanvas c(dpi, dpi);
    DrawReportLines(L, c, kDrawScreen, 0);
    return c.ops;
}

// A real (empty) file for the image commands; the canvas supplies its size.
struct TempImage {
    // Members are built in declaration order, folder before path, and this body runs after both,
    // so the path is ready when the file is written.
    TempImage() { testsupport::WriteBytes(path, "BM"); }
    testsupport::TempFolder folder{"markup_test_"};
    std::string path = folder.File("logo.bmp");
};

}  // namespace

TEST(ReportMarkup, PrinterPagesCarryStateAndDrawOnlyTheirOwnLines) {
    ReportLayout L =
        Layout({"<size=12>", "<lpi=8>", "first", "<bold>", "second", "<page>", "third", "</bold>", "fourth"});
    EXPECT_EQ(L.pageCount, 2);
    // The five markup lines are not counted, and the one <page> makes two pages.
    EXPECT_EQ(L.textLineCount, 4);
    EXPECT_EQ(ReportLinesLabel(L.textLineCount, L.pageCount), "4 lines 2 pages");

    // 600 dpi: 8 lines per inch gives 75 dots a line.
    std::vector<std::string> p1 = Print(L, 600, 1);
    ASSERT_EQ(p1.size(), 2u);
    EXPECT_EQ(p1[0], "T 0,0 s12 c0 kffffff first");
    EXPECT_EQ(p1[1], "T 0,75 s12b c0 kffffff second");

    // Page 2 starts at the top with the size, spacing and bold of page 1.
    std::vector<std::string> p2 = Print(L, 600, 2);
    ASSERT_EQ(p2.size(), 2u);
    EXPECT_EQ(p2[0], "T 0,0 s12b c0 kffffff third");
    EXPECT_EQ(p2[1], "T 0,75 s12 c0 kffffff fourth");

    // The same report at 300 dpi scales the spacing with the device.
    std::vector<std::string> q2 = Print(L, 300, 2);
    // 300 / 8 is 37.5 dots; the fraction is dropped.
    EXPECT_EQ(q2[1], "T 0,37 s12 c0 kffffff fourth");
}

TEST(ReportMarkup, SizeWithoutLpiKeepsSpacingAndColumnWidth) {
    ReportLayout L = Layout({"<size=12>", "a", "b"});
    std::vector<std::string> ops = Print(L, 600, 1);
    // Without <lpi> the spacing is 6 lines per inch, 600 / 6 = 100 dots, whatever the font size.
    EXPECT_EQ(ops[1], "T 0,100 s12 c0 kffffff b");
    // 600 dots per inch over 60 dots a column is 10 columns per inch, also untouched by <size=12>.
    EXPECT_EQ(L.columnWidth, 60);
    EXPECT_EQ(L.lineHeight, 100);
}

TEST(ReportMarkup, ScreenShowsPageLinesEndLineAndSkipsScrolledLines) {
    ReportLayout L = Layout({"<size=10>", "one", "<page>", "two", "three"});
    L.screenTop = 40;
    std::vector<std::string> ops = Screen(L, 96);
    ASSERT_EQ(ops.size(), 5u);
    // At 96 dpi and 6 lines per inch a line is 16 dots, so the five lines stand at 40, 56, 72, 88
    // and 104. The page line and the end line take a line each, and text starts 2 dots from the
    // left.
    EXPECT_EQ(ops[0], "T 2,40 s10 c0 kffffff one");
    EXPECT_EQ(ops[1], "T 2,56 s10 cff kffffff ========== Page 2 ==========");
    EXPECT_EQ(ops[2], "T 2,72 s10 c0 kffffff two");
    EXPECT_EQ(ops[4], "T 2,104 s10 cff kffffff ========== End of report ==========");

    // Scrolled to the third text line: the earlier lines and the page line
    // take no room.
    L.scrollLine = 2;
    L.scrollColumn = 3;
    ops = Screen(L, 120);
    ASSERT_EQ(ops.size(), 2u);
    // At 120 dpi a column is 12 dots, so three scrolled columns move the text from 2 to 2 - 36 =
    // -34. The first visible line still starts at screenTop.
    EXPECT_EQ(ops[0], "T -34,40 s10 c0 kffffff three");
    // The scroll position counts from 0 and the label from 1.
    EXPECT_EQ(ReportScrollLabel(40, 120), "Line 41 of 120");
}

TEST(ReportMarkup, BoldSettingMakesEverythingBoldAndTagsInert) {
    ReportLayout L = Layout({"a", "</bold>", "b"});
    L.boldSetting = true;
    std::vector<std::string> ops = Print(L, 300, 1);
    EXPECT_EQ(ops[0], "T 0,0 s10b c0 kffffff a");
    // The "</bold>" line neither turns bold off nor takes room: b follows a by one line, 300 / 6 =
    // 50 dots.
    EXPECT_EQ(ops[1], "T 0,50 s10b c0 kffffff b");
}

TEST(ReportMarkup, ReverseTabsAndMargins) {
    ReportLayout L = Layout({"<rev>", "a\tb", "</rev>", "c"});
    L.leftMargin = 3.7;
    L.topMargin = 2;
    std::vector<std::string> ops = Print(L, 600, 1);
    ASSERT_EQ(ops.size(), 4u);
    // The top margin is drawn as empty text lines, here at 0 and 100, so the first real line
    // stands at 200 and is the third record.
    EXPECT_EQ(ops[0], "T 0,0 s10 c0 kffffff ");
    // A left margin of 3.7 gives three whole blanks; the fourth blank in the expected text is the
    // separator the canvas writes. The tab is drawn as "~".
    EXPECT_EQ(ops[2], "T 0,200 s10 c0 kb0b0b0    a~b");
    EXPECT_EQ(ops[3], "T 0,300 s10 c0 kffffff    c");
    // Copy keeps tabs and adds no margin; markup lines are left out.
    EXPECT_EQ(ReportCopyText(L.lines), "a\tb\r\nc\r\n");
}

TEST(ReportMarkup, PositionedTextOnPrinterAndScreen) {
    ReportLayout L = Layout({"head", "<at=1.5,2,0>Total", "<at=0,0,2>Later", "<at=1>", "next"});
    EXPECT_EQ(L.textLineCount, 5);  // "<at=" lines count as text lines
    std::vector<std::string> ops = Print(L, 300, 1);
    ASSERT_EQ(ops.size(), 5u);
    // The first two numbers are inches: 1.5 * 300 = 450 across, 2 * 300 = 600 down.
    EXPECT_EQ(ops[1], "T 450,600 s10 c0 kffffff Total");
    // The third number counts lines, 2 * 50 = 100, and on the printer it is measured from the top
    // of the page, not from the current line.
    EXPECT_EQ(ops[2], "T 0,100 s10 c0 kffffff Later");
    EXPECT_EQ(ops[3], "T 300,0 s10 c0 kffffff ");  // nothing after ">"
    EXPECT_EQ(ops[4], "T 0,50 s10 c0 kffffff next");  // line position did not move

    L.screenTop = 30;
    ops = Screen(L, 96);
    // On the screen the inches down are ignored. The text goes on the current line, 30 + 16 = 46,
    // and the third number adds lines to that: "Later" stands at 46 + 2 * 16 = 78.
    EXPECT_EQ(ops[1], "T 144,46 s10 c0 kffffff Total");
    EXPECT_EQ(ops[2], "T 0,78 s10 c0 kffffff Later");
}

TEST(ReportMarkup, PositionedTextPrintsOnlyOnItsOwnPage) {
    ReportLayout L = Layout({"<at=1,1,0>first", "<page>", "<at=1,1,0>second"});
    std::vector<std::string> ops = Print(L, 100, 2);
    // Both lines give the same position, so only the count and the text show that the one from
    // page 1 was left out.
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0], "T 100,100 s10 c0 kffffff second");
}

TEST(ReportMarkup, ImagesScaleCentreAndMissingFilesShowRed) {
    TempImage img;
    ReportLayout L = Layout({"<img src=\"" + img.path + "\" width=3", "<center>", "text", "<img src=" + img.path,
                             "<img src=\"/no/such/file.bmp\"", "after"});
    std::vector<std::string> ops = Print(L, 600, 1);
    ASSERT_EQ(ops.size(), 5u);
    // At 600 dpi the 100 x 50 picture is enlarged six times. The width=3 changes nothing: the
    // picture without it comes out the same size.
    EXPECT_EQ(ops[0], "I 0,0 600x300");
    EXPECT_EQ(ops[1], "T 0,300 s10 c0 kffffff text");  // text is not centred
    EXPECT_EQ(ops[2], "I 2100,400 600x300");  // 600*8/2 - 300
    // The picture at 400 moves the next line down by its 300 dots. The missing file's own markup
    // line is printed in red and takes one normal line, so "after" stands at 800 in black again.
    EXPECT_EQ(ops[3], "T 0,700 s10 cff kffffff <img src=\"/no/such/file.bmp\"");
    EXPECT_EQ(ops[4], "T 0,800 s10 c0 kffffff after");

    // A 96-dpi and a 120-dpi screen both scale by 1.
    for (int dpi : {96, 120}) {
        ReportLayout S = Layout({"<img src=" + img.path});
        S.screenTop = 0;
        std::vector<std::string> s = Screen(S, dpi);
        EXPECT_EQ(s[0], "I 2,0 100x50") << dpi;
    }
}

TEST(ReportMarkup, TwoColumnsOnThePrinterOnly) {
    ReportLayout L =
        Layout({"top", "<checkpoint", "left1", "left2", "left3", "<viewport=40>", "right1", "</viewport", "below"});
    std::vector<std::string> ops = Print(L, 100, 1);
    ASSERT_EQ(ops.size(), 6u);
    // 40 columns of 10 dots shift the text to 400. It starts at 16, the line where the checkpoint
    // stood (100 / 6, fraction dropped).
    EXPECT_EQ(ops[4], "T 400,16 s10 c0 kffffff right1");  // back at the checkpoint
    // The left column ends at 16 + 3 * 16 = 64 and the right one at 32; text continues from the
    // larger.
    EXPECT_EQ(ops[5], "T 0,64 s10 c0 kffffff below");  // below the longer column
    EXPECT_EQ(ReportViewportMark(), 64);

    ops = Screen(L, 100);
    // The screen runs the columns one below the other: right1 is the fifth line, 2 + 4 * 16 = 66,
    // with no shift to the right.
    EXPECT_EQ(ops[4], "T 2,66 s10 c0 kffffff right1");
}

TEST(ReportMarkup, OutOfRangeNumbersAreClamped) {
    ReportLayout L = Layout({"<lpi=0>", "a", "b", "<size=0>", "c", "<size=99>", "d", "<lpi=-4>", "e"});
    std::vector<std::string> ops = Print(L, 300, 1);
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_EQ(ops[1], "T 0,300 s10 c0 kffffff b");  // 1 line per inch
    // Font sizes are held between 1 and 20: 0 becomes 1 here, and 99 becomes 20 for the next line.
    EXPECT_EQ(ops[2], "T 0,600 s1 c0 kffffff c");
    EXPECT_EQ(ops[3], "T 0,900 s20 c0 kffffff d");
    // A negative <lpi> also leaves one line per inch, so the step from 900 is again 300.
    EXPECT_EQ(ops[4], "T 0,1200 s20 c0 kffffff e");
}

// Numbers of a report line may be anything: positions and shifts stop at
// kMarkupMaxPageInches (30000 dots at 300 dpi) either way, and a number that
// is no number counts 0.
TEST(ReportMarkup, PositionsAndShiftsBeyondAPageStopAtItsEdge) {
    // The two viewport numbers are the ends of the 32-bit int range. Multiplied by a column of 30
    // dots they would overflow it, yet the result must stop at 30000 on either side.
    struct Case {
        std::vector<std::string> lines;
        std::string op;
    } const cases[] = {
        {{"<at=1, 1, 1e12, text>"}, "T 300,30000 s10 c0 kffffff "},  // the text follows ">"
        {{"<at=-1e300,0,0>x"}, "T -30000,0 s10 c0 kffffff x"},
        {{"<at=inf,nan,0>x"}, "T 30000,0 s10 c0 kffffff x"},
        {{"<checkpoint", "<viewport=2147483647>", "x"}, "T 30000,0 s10 c0 kffffff x"},
        {{"<checkpoint", "<viewport=-2147483648>", "x"}, "T -30000,0 s10 c0 kffffff x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        ReportLayout L = Layout(c.lines);
        const std::vector<std::string> ops = Print(L, 300, 1);
        ASSERT_EQ(ops.size(), 1u);
        EXPECT_EQ(ops[0], c.op);
    }
    ReportLayout L = Layout({"<at=1,0,1e12>x"});
    L.screenTop = 2;
    // The limit of 100 inches is 9600 dots at 96 dpi, and screenTop is added after the limit is
    // applied, giving 9602.
    EXPECT_EQ(Screen(L, 96)[0], "T 96,9602 s10 c0 kffffff x");
}

// A picture of more pixels than a page shows at 600 dpi (5100 x 6600), or
// one the canvas refused for what its file holds, is named in red on its
// line, and never drawn.
TEST(ReportMarkup, PicturesLargerThanAPageAreNamedNotDrawn) {
    TempImage img;
    // The limit is on width times height: 5100 x 6600 is exactly 33,660,000 and is drawn, 5101 x
    // 6600 is 33,666,600 and is not. A single row of 33,660,000 pixels therefore passes, but its
    // drawn width stops at 100 inches, 9600 dots at 96 dpi.
    struct Case {
        int w, h;
        std::string op;
        std::string refusal = "";
    } const cases[] = {
        {5100, 6600, "I 0,0 5100x6600"},
        {33660000, 1, "I 0,0 9600x1"},  // as wide as the page can be
        {5101, 6600,
         "T 0,0 s10 cff kffffff The picture " + PathInText(img.path) +
             " is not shown: it is 5101 x 6600 pixels, more than a report page can show (33,660,000 pixels)."},
        {20000, 20000,
         "T 0,0 s10 cff kffffff The picture " + PathInText(img.path) +
             " is not shown: it is 20000 x 20000 pixels, more than a report page can show (33,660,000 pixels)."},
        {0, 0, "T 0,0 s10 cff kffffff " + TooManyScansText(img.path), TooManyScansText(img.path)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        ReportLayout L = Layout({"<img src=\"" + img.path + "\"", "after"});
        RecordingCanvas canvas(96, 96);
        canvas.imageW = c.w;
        canvas.imageH = c.h;
        canvas.refusal = c.refusal;
        DrawReportLines(L, canvas, kDrawPrinter, 1);
        ASSERT_EQ(canvas.ops.size(), 2u);
        EXPECT_EQ(canvas.ops[0], c.op);
        // A drawn picture pushes the next line down by its height, unscaled at 96 dpi; a red
        // message takes one text line, 96 / 6 = 16 dots.
        EXPECT_EQ(canvas.ops[1], "T 0," + std::to_string(c.op[0] == 'I' ? c.h : 16) + " s10 c0 kffffff after");
    }
}

TEST(ReportMarkup, EmptyReportDrawsNothing) {
    ReportLayout L = Layout({});
    EXPECT_EQ(L.textLineCount, 0);
    EXPECT_EQ(L.pageCount, 1);
    // An empty report has one page but no end line on the screen.
    EXPECT_TRUE(Screen(L, 96).empty());
    EXPECT_TRUE(Print(L, 300, 1).empty());
    EXPECT_EQ(ReportLinesLabel(1, 1), "1 lines 1 page");
}

TEST(ReportMarkup, PaginateLines) {
    std::vector<std::string> src;
    for (int i = 1; i <= 130; ++i) src.push_back("line " + std::to_string(i));
    std::vector<std::string> out{"kept"};
    PaginateLines(src, out, 10, 58);
    // What was already in the output stays; then come the size line, the 130 lines and two page
    // breaks.
    ASSERT_EQ(out.size(), 1u + 1u + 130u + 2u);
    EXPECT_EQ(out[0], "kept");
    EXPECT_EQ(out[1], "<size=10>");
    EXPECT_EQ(out[60], "line 59");
    EXPECT_EQ(out[61], "<page>");
    EXPECT_EQ(out[62], "line 60");
    EXPECT_EQ(out[119], "line 117");
    EXPECT_EQ(out[120], "<page>");
    EXPECT_EQ(out[121], "line 118");
    EXPECT_EQ(out.back(), "line 130");

    // n below 1 counts as 1.
    std::vector<std::string> tiny;
    PaginateLines({"a", "b", "c"}, tiny, 9, 0);
    // With n as 1 the same rule breaks after two lines and then after each one, so a break can
    // also end the output.
    EXPECT_EQ(tiny, (std::vector<std::string>{"<size=9>", "a", "b", "<page>", "c", "<page>"}));
}

TEST(ReportMarkup, UserDataLinesAreNeverTakenAsCommands) {
    // A blank in front is enough, because commands are recognised only at the very start of a line
    // and in small letters; "<Page>" and a tag further along stay as they are.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"<page> of notes", " <page> of notes"},
        {"<size=40>", " <size=40>"},
        {"<at=1,1>x", " <at=1,1>x"},
        {"<img src=/etc/passwd", " <img src=/etc/passwd"},
        {"</viewport", " </viewport"},
        {"<Page>", "<Page>"},
        {"plain <bold>", "plain <bold>"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarkupSafeLine(c.in), c.out) << c.in;
        // Runs the result through the real page counter: an unprotected "<page>" would give two
        // pages and no text line.
        ReportLayout L = Layout({MarkupSafeLine(c.in)});
        EXPECT_EQ(L.pageCount, 1) << c.in;
        EXPECT_EQ(L.textLineCount, 1) << c.in;
    }
}
