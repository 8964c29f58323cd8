// Behaviour of single elements of the renderer: positions, fonts, titles,
// text lines, tab stops and colours.
#include "RenderTestSupport.h"

#include "tests/support/TempFolder.h"

namespace {

// A renderer with a laid-out empty report, so that its canvas exists.
struct RendererFixture : ::testing::Test {
    FixedWidthMeasurer measurer;
    ReportRenderer renderer{TestSettings(), measurer};
    PageModel model;
    void SetUp() override {
        XMLParseResult r;
        model = renderer.Layout(BuildXmlTree("<report marginleft=\"1.0\" marginright=\"0.5\"/>", "report", &r));
    }
};

}  // namespace

TEST_F(RendererFixture, XPositions) {
    // Letter paper 8.5 wide, margins 1.0 and 0.5: printable width 7.
    const struct {
        const char* text;
        double x;
    } cases[] = {
        {"left", 1.0},
        {"right", 8.0},
        {"center", 4.25},
        {"0/3", 1.0},
        {"1/2", 4.5},
        {"1/3", 1.0 + 7.0 / 3},
        {"2/3", 1.0 + 14.0 / 3},
        {"3/4", 6.25},
        {"7/8", 7.125},
        {"3.90", 4.9},
        {"junk", 1.0},
        {"5/9", 6.0},  // not a fraction the canvas knows: read as a number
    };
    for (const auto& c : cases) EXPECT_NEAR(renderer.ParseXPosition(c.text), c.x, 1e-9) << c.text;
}

TEST_F(RendererFixture, YPositions) {
    renderer.bodyTop = 1.75;
    const struct {
        const char* text;
        double y;
    } cases[] = {
        {"bodytop", 1.75}, {"top", 0.5},   {"bot", 10.5}, {"1/2", 5.5},
        {"1/4", 3.0},      {"2.25", 2.25}, {"1/8", 1.0},  // eighths are not vertical fractions
    };
    for (const auto& c : cases) EXPECT_NEAR(renderer.ParseYPosition(c.text), c.y, 1e-9) << c.text;
}

TEST_F(RendererFixture, CharacterWidthsBySize) {
    const struct {
        double size;
        double cpi;
    } cases[] = {{6, 17},  {7, 16}, {8, 15}, {9, 14},     {9.5, 14}, {10, 12}, {11, 11},
                 {12, 10}, {13, 9}, {14, 8}, {14.95, 10}, {15, 10},  {5, 10},  {8.9, 14}};
    for (const auto& c : cases) {
        renderer.Canvas().Font().size = c.size;
        EXPECT_NEAR(renderer.CharWidthForFontSize(), 1.0 / c.cpi, 1e-12) << c.size;
    }
}

TEST(RendererTables, RulerStopsFollowEachOther) {
    PageModel model = LayoutText(R"(<report>
  <indent x="0.25"/>
  <table><ruler><tab width="20"/><tab width="5" align="left"/><tab width="5" align="center"/></ruler>
  <tr><td text="a"/><td text="b"/><td text="c"/></tr></table></report>)");
    const PageText* a = FindText(model, "a");
    const PageText* b = FindText(model, "b");
    const PageText* c = FindText(model, "c");
    ASSERT_TRUE(a && b && c);
    // 1.6667, 0.4167 and 0.4167 inches, from the indent 0.75; no padding.
    EXPECT_NEAR(a->x + a->width, 0.75 + 20.0 / 12, 1e-9);  // right aligned by default
    EXPECT_NEAR(b->x, 0.75 + 20.0 / 12, 1e-9);  // left
    EXPECT_NEAR(c->x + c->width / 2, 0.75 + 25.0 / 12 + 2.5 / 12, 1e-9);  // centred
}

TEST(RendererTables, CellPastLastStopAndTabsInText) {
    PageModel model = LayoutText(R"(<report>
  <table><ruler><tab width="10" align="left"/></ruler>
  <tr><td text="one"/><td text="two"/></tr></table>
  <table><ruler><tab width="10" align="left"/><tab width="10" align="left"/></ruler></table>
  <text text="x&#9;y"/></report>)");
    const PageText* one = FindText(model, "one");
    const PageText* two = FindText(model, "two");
    ASSERT_TRUE(one && two);
    EXPECT_NEAR(two->x, 0.5 + 10.0 / 12, 1e-9);  // at the current X, after the last stop
    // The table's end cleared its stops: a tab in a text then prints at the
    // current X.
    const PageText* y = FindText(model, "y");
    ASSERT_NE(y, nullptr);
    EXPECT_NEAR(y->x, 0.6, 1e-9);
}

TEST(RendererTables, MaxWidthSwitchesOneCellToNarrowFont) {
    PageModel model = LayoutText(R"(<report>
  <table><ruler><tab width="30" align="left"/><tab width="30" align="left"/></ruler>
  <tr><td maxwidth="1.5" text="eighteen chars wid"/><td maxwidth="1.5" text="short"/></tr></table></report>)");
    const PageText* wide = FindText(model, "eighteen chars wid");
    const PageText* shortText = FindText(model, "short");
    ASSERT_TRUE(wide && shortText);
    EXPECT_EQ(wide->font.name, "Arial Narrow");
    EXPECT_EQ(shortText->font.name, "Arial");
}

TEST(RendererTables, CellFontsAreRestoredAndRowsResetStyles) {
    PageModel model = LayoutText(R"(<report>
  <font size="9"/>
  <table bold><ruler><tab width="10"/><tab width="10"/></ruler>
  <trh italic><th text="H1"/><th size="12" text="H2"/></trh>
  <tr><td text="D1"/><td underline="0" text="D2"/></tr></table>
  <text text="after"/></report>)");
    EXPECT_TRUE(FindText(model, "H1")->font.italic);
    EXPECT_EQ(FindText(model, "H2")->font.size, 12);
    // The end of the header row put bold back to its state before the table
    // and turned italic off.
    const PageText* d1 = FindText(model, "D1");
    EXPECT_FALSE(d1->font.bold);
    EXPECT_FALSE(d1->font.italic);
    EXPECT_EQ(d1->font.size, 9);
    EXPECT_EQ(FindText(model, "after")->font.size, 9);
}

TEST(RendererTables, ParsersAndColours) {
    EXPECT_EQ(ReportRenderer::ParseBoxLines("none"), 0);
    EXPECT_EQ(ReportRenderer::ParseBoxLines("bottom"), 8);
    EXPECT_EQ(ReportRenderer::ParseBoxLines("all"), 15);
    EXPECT_EQ(ReportRenderer::ParseBoxLines("All"), 0);
    EXPECT_EQ(ReportRenderer::BoxLineFlags(true, false, true, false), 4 + 1);
    EXPECT_EQ(ReportRenderer::ParseColorName("Yellow"), 0x00FFFFu);
    EXPECT_EQ(ReportRenderer::ParseColorName("SKYBLUE"), 0xF0CAA6u);
    EXPECT_EQ(ReportRenderer::ParseColorName("orange"), 0u);
    // Shade moves every channel towards white: 10 percent of black is
    // 255 - 0.1 * 255 = 229 (integer arithmetic), white stays white.
    EXPECT_EQ(LayoutCanvas::ShadeColor(0x000000, 10), 0xE5E5E5u);
    EXPECT_EQ(LayoutCanvas::ShadeColor(0xFFFFFF, 50), 0xFFFFFFu);
    EXPECT_EQ(LayoutCanvas::ShadeColor(0x0000FF, 150), 0x0000FFu);  // limited to 100
}

// A stop list of a ruler change names each stop whose number stands between
// two dots, written without sign or leading zero; numbers past the last stop
// name none.
TEST(RendererTables, StopListsNameTheStopsBetweenDots) {
    const struct {
        const char* list;
        size_t stops;
        const char* marks;  // one digit a stop
    } cases[] = {
        {"none", 4, "0000"},
        {"", 4, "1111"},
        {"all", 3, "111"},
        {"All", 3, "000"},
        {".0.3.", 4, "1001"},
        {".3.0.", 4, "1001"},
        {".1..2.", 4, "0110"},
        {"x.2.y", 4, "0010"},
        {".1.1.1.", 3, "010"},
        {".12.", 13, "0000000000001"},
        {".12.", 12, "000000000000"},
        {".2", 4, "0000"},
        {"2.", 4, "0000"},
        {".02.", 4, "0000"},
        {".00.", 4, "0000"},
        {".-1.", 4, "0000"},
        {".+1.", 4, "0000"},
        {". 1.", 4, "0000"},
        {".1a.2.", 4, "0010"},
        {".99999999999999999999999999.1.", 4, "0100"},
        {".18446744073709551615.2.", 4, "0010"},
        {".0.", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.list + "\" of " + std::to_string(c.stops));
        const StopList list(c.list);
        std::string marks;
        for (size_t i = 0; i < c.stops; ++i) marks += list.Selects(i) ? '1' : '0';
        EXPECT_EQ(marks, c.marks);
    }
}

TEST(RendererText, CentringKeywords) {
    ViewerSettings withImage = TestSettings();
    withImage.image2 = "left.bmp";
    withImage.image2Enabled = true;
    const char* xml = R"(<report>
  <title center="3.80" text="T1"/>
  <title center="4.80" text="T2"/>
  <title center="2.00" text="T3"/>
  <title center="" text="T4"/>
  <text center="" text="X1"/>
  <text text="X2"/>
</report>)";
    PageModel plain = LayoutText(xml);
    auto mid = [](const PageText* t) { return t->x + t->width / 2; };
    EXPECT_NEAR(mid(FindText(plain, "T1")), 4.25, 1e-9);
    EXPECT_NEAR(mid(FindText(plain, "T2")), 4.25, 1e-9);
    EXPECT_NEAR(mid(FindText(plain, "T3")), 2.5, 1e-9);
    EXPECT_NEAR(FindText(plain, "T4")->x, 0.5, 1e-9);  // at the current position
    EXPECT_NEAR(mid(FindText(plain, "X1")), 4.25, 1e-9);  // middle between the margins
    EXPECT_NEAR(FindText(plain, "X2")->x, 0.5, 1e-9);
    // With the top/left image on, an empty centre is centred.
    PageModel images = LayoutText(xml, withImage);
    EXPECT_NEAR(mid(FindText(images, "T4")), 4.25, 1e-9);
}

TEST(RendererText, LongTitleWithImageUsesNarrowFontForThatLine) {
    ViewerSettings s = TestSettings();
    s.image1 = "logo.bmp";
    s.image1Enabled = true;
    // 46 characters at 10 points: 4.6 inches, wider than 4.5.
    const std::string longText(46, 'W');
    PageModel model =
        LayoutText("<report><titles><title text=\"" + longText + "\"/><title text=\"next\"/></titles></report>", s);
    EXPECT_EQ(FindText(model, longText)->font.name, "Arial Narrow");
    EXPECT_EQ(FindText(model, "next")->font.name, "Arial");
    // Without images the same line keeps its font.
    EXPECT_EQ(FindText(LayoutText("<report><title text=\"" + longText + "\"/></report>"), longText)->font.name,
              "Arial");
}

TEST(RendererText, FontAttributesAndHover) {
    PageModel model = LayoutText(R"(<report font="Times New Roman" size="12">
  <text bold="1" italic text="a" hover/>
  <text text="b"/>
  <text normal underline font="_default_" size="9.5" text="c"/>
  <text nounderline bold="0" text="d"/>
</report>)");
    const PageText* a = FindText(model, "a");
    const PageText* b = FindText(model, "b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->font.name, "Times New Roman");
    EXPECT_EQ(a->font.size, 12);
    EXPECT_TRUE(a->font.bold && a->font.italic);
    // hover: "b" continues on the same line right after "a".
    EXPECT_NEAR(b->y, a->y, 1e-9);
    EXPECT_NEAR(b->x, a->x + a->width, 1e-9);
    const PageText* c = FindText(model, "c");
    EXPECT_EQ(c->font.name, "Arial");
    EXPECT_EQ(c->font.size, 9.5);
    EXPECT_TRUE(c->font.underline);
    EXPECT_FALSE(c->font.bold);
    const PageText* d = FindText(model, "d");
    EXPECT_FALSE(d->font.underline);
    EXPECT_FALSE(d->font.bold);
}

TEST(RendererText, ElementNameCase) {
    // A report in capitals is a report (its margins apply); titles in
    // capitals are not the titles container, so no body top is set.
    PageModel model = LayoutText(R"(<REPORT marginleft="2.0"><TITLES><title text="t"/></TITLES>
  <goto y="bodytop"/><text text="body"/></REPORT>)");
    EXPECT_NEAR(FindText(model, "t")->x + FindText(model, "t")->width / 2, 4.25, 1e-9);
    EXPECT_NEAR(FindText(model, "body")->x, 2.0, 1e-9);
    EXPECT_NEAR(FindText(model, "body")->y, 0.0, 1e-9);
}

TEST(RendererText, ReportDefaultsAndLandscape) {
    ViewerSettings s = TestSettings();
    s.marginLeft = "0.75";
    s.marginTop = "1";
    PageModel model = LayoutText("<report><text text=\"x\"/></report>", s);
    EXPECT_NEAR(FindText(model, "x")->x, 0.75, 1e-9);
    EXPECT_NEAR(FindText(model, "x")->y, 1.0 + 0.8 * 10 / 72, 1e-9);
    EXPECT_EQ(FindText(model, "x")->font.size, 10);
    PageModel land = LayoutText("<report landscape><text center=\"right\" text=\"x\"/></report>");
    EXPECT_TRUE(land.landscape);
    EXPECT_NEAR(land.pageWidth, 11.0, 1e-9);
    EXPECT_NEAR(FindText(land, "x")->x + 0.05, 10.5, 1e-9);
    EXPECT_TRUE(LayoutText("<report/>", s, false, true).landscape);
}

TEST(RendererText, BodyTopIndentAndGoto) {
    PageModel model = LayoutText(R"(<report>
  <titles><title text="T"/></titles>
  <text text="a"/>
  <text text="b"/>
  <bodytop/>
  <indent inch="3.0"/>
  <text hover text="c"/>
  <goto x="1/2" y="4.00"/>
  <text hover text="d"/>
  <indent clear/>
  <text hover text="e"/>
</report>)");
    EXPECT_NEAR(FindText(model, "c")->y, FindText(model, "a")->y, 1e-9);
    EXPECT_NEAR(FindText(model, "c")->x, 3.0, 1e-9);
    EXPECT_NEAR(FindText(model, "d")->x, 4.25, 1e-9);
    EXPECT_NEAR(FindText(model, "d")->y, 4.0, 1e-9);
    EXPECT_NEAR(FindText(model, "e")->x, 0.0, 1e-9);
}

TEST(RendererBatch, ReportsRunOnOneAfterAnother) {
    PageModel model = LayoutText(R"(<reports>
  <report><text text="r1"/></report>
  <report marginleft="1.5"><text text="r2"/><page titles/><text text="r2p2"/></report>
</reports>)",
                                 TestSettings(), true);
    ASSERT_EQ(model.pages.size(), 2u);
    EXPECT_NEAR(FindText(model, "r2")->y - FindText(model, "r1")->y, 1.2 * 10 / 72, 1e-9);
    EXPECT_NEAR(FindText(model, "r2")->x, 0.5, 1e-9);  // the line started before the new margin
    EXPECT_NEAR(FindText(model, "r2p2")->x, 1.5, 1e-9);
}

TEST(RendererFile, MissingFileGivesOneEmptyPageAndTheMessage) {
    FixedWidthMeasurer m;
    ReportRenderer renderer(TestSettings(), m);
    std::vector<std::string> messages;
    PageModel model = renderer.LayoutFile(
        "/nonexistent/game.box", [&](const std::string&, const std::string& text) { messages.push_back(text); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Error: File not found"), std::string::npos);
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_TRUE(model.pages[0].items.empty());
}

// A page repeats the first titles element of the report being laid out,
// wherever it stands; one renderer laying out several reports takes each
// report's own.
TEST(RendererFile, PagesRepeatTheTitlesOfTheReportBeingLaidOut) {
    const struct {
        const char* xml;
        const char* firstOnSecondPage;
    } cases[] = {
        {R"(<report><text text="one"/><page titles/><titles><title text="Last"/></titles></report>)", "Last"},
        {R"(<report><titles><title text="First"/></titles><page titles/><titles><title text="Other"/></titles>)"
         R"(</report>)",
         "First"},
        {R"(<report><text text="one"/><page titles/><text text="two"/></report>)", "two"},
        {R"(<report><TITLES><title text="Capitals"/></TITLES><page titles/></report>)", "Capitals"},
    };
    FixedWidthMeasurer m;
    ReportRenderer renderer(TestSettings(), m);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        XMLParseResult r;
        const PageModel model = renderer.Layout(BuildXmlTree(c.xml, "report", &r));
        ASSERT_EQ(model.pages.size(), 2u);
        const std::vector<PageText> second = ItemsOf<PageText>(model, 1);
        ASSERT_FALSE(second.empty());
        EXPECT_EQ(second.front().text, c.firstOnSecondPage);
    }
}

TEST(RendererFile, DeeplyNestedElementsDoNotExhaustTheStack) {
    const int depth = 200000;
    std::string xml = "<report>";
    xml.reserve(static_cast<size_t>(depth) * 8 + 64);
    for (int i = 0; i < depth; ++i) xml += "<x>";
    xml += "<text text=\"deep\"/>";
    for (int i = 0; i < depth; ++i) xml += "</x>";
    xml += "</report>";
    PageModel model = LayoutText(xml);
    EXPECT_NE(FindText(model, "deep"), nullptr);
}

TEST(RendererFile, PageWithTitlesInsideTheTitlesRepeatsThemOnce) {
    // The repeated titles meet their own "page titles" again: that page is
    // started, but the titles are not repeated a second time (which would
    // never end).
    PageModel model = LayoutText(R"(<report>
  <titles><title text="T"/><page titles/></titles>
  <text text="body"/>
</report>)");
    ASSERT_EQ(model.pages.size(), 3u);
    auto titles = [&](size_t page) {
        int n = 0;
        for (const PageText& t : ItemsOf<PageText>(model, page)) n += t.text == "T";
        return n;
    };
    EXPECT_EQ(titles(0), 1);
    EXPECT_EQ(titles(1), 1);
    EXPECT_EQ(titles(2), 0);
    size_t page = 0;
    ASSERT_NE(FindText(model, "body", &page), nullptr);
    EXPECT_EQ(page, 2u);
}

namespace {

// The title lines ("Line ...") of a page with their baselines, in order.
std::vector<std::pair<std::string, double>> TitleLines(const PageModel& model, size_t page) {
    std::vector<std::pair<std::string, double>> lines;
    for (const PageText& t : ItemsOf<PageText>(model, page))
        if (t.text.rfind("Line ", 0) == 0) lines.emplace_back(t.text, t.y);
    return lines;
}

}  // namespace

// Titles repeated on every page keep the lines that lie on the paper and no
// more, so that a report of many title lines and many pages holds a model
// that grows with its file, not with titles times pages. The first page
// keeps every line, as before.
TEST(RendererFile, RepeatedTitlesKeepOnlyTheLinesOnThePaper) {
    const struct {
        int titles;
        int pages;
        const char* gotoY;  // where the title lines start; "" right at the top margin
        size_t onPaper;  // title lines on the paper
    } cases[] = {
        {3, 4, "", 3},        {200, 50, "", 64},  // some 64 lines fill the paper
        {1000, 200, "", 64},  {1000, 200, "-200", 0},  // every line above the paper
        {40, 20, "-3", 22},  // the first 18 lines above it
        {40, 20, "0.05", 40},  // the first line crosses the top edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.titles) + " titles from y " + c.gotoY + ", " + std::to_string(c.pages) +
                     " pages");
        std::string xml = "<report><titles>";
        if (*c.gotoY) xml += std::string("<goto y=\"") + c.gotoY + "\"/>";
        for (int i = 0; i < c.titles; ++i) xml += "<title text=\"Line " + std::to_string(i) + "\"/>";
        xml += "</titles>";
        for (int p = 0; p < c.pages; ++p) xml += "<page titles/><text text=\"body\"/>";
        xml += "</report>";
        const PageModel model = LayoutText(xml);
        ASSERT_EQ(model.pages.size(), static_cast<size_t>(c.pages) + 1);

        const auto first = TitleLines(model, 0);
        ASSERT_EQ(first.size(), static_cast<size_t>(c.titles));
        // A line is on the paper when its top (baseline less the ascent of
        // 10 points) is above the paper's bottom edge and its foot (a line
        // of 10 points below the top) below the paper's top edge.
        std::vector<std::pair<std::string, double>> onPaper;
        for (const auto& line : first) {
            const double top = line.second - 0.8 * 10 / 72;
            if (top < model.pageHeight && top + 1.2 * 10 / 72 > 0) onPaper.push_back(line);
        }
        EXPECT_EQ(onPaper.size(), c.onPaper);
        for (size_t p = 1; p < model.pages.size(); ++p) ASSERT_EQ(TitleLines(model, p), onPaper) << "page " << p;
        // Every line on every page would take some 260 bytes of model per
        // byte of the file in the largest case.
        EXPECT_LT(model.MemoryBytes(), 40 * xml.size());
    }
}

// Only the record leaves the lines past the paper out: titles that move back
// up (a goto) show what they print there on every page, and the body after
// the titles starts where it starts on the first page.
TEST(RendererFile, RepeatedTitlesPastThePaperKeepTheirPositions) {
    std::string xml = "<report><titles>";
    for (int i = 0; i < 100; ++i) xml += "<title text=\"Line " + std::to_string(i) + "\"/>";
    xml += R"(<goto y="2"/><title text="back"/></titles><text text="body"/><page titles/><text text="body"/></report>)";
    const PageModel model = LayoutText(xml);
    ASSERT_EQ(model.pages.size(), 2u);
    const auto back = ItemsOf<PageText>(model, 1);
    const auto find = [](const std::vector<PageText>& texts, const std::string& text) {
        for (const PageText& t : texts)
            if (t.text == text) return t.y;
        return -1.0;
    };
    const auto front = ItemsOf<PageText>(model, 0);
    EXPECT_NEAR(find(back, "back"), find(front, "back"), 1e-9);
    EXPECT_NEAR(find(back, "body"), find(front, "body"), 1e-9);
    EXPECT_LT(TitleLines(model, 1).size(), 70u);
}

// Boxes, shades and pictures of the titles are left out of a repeated
// page as their lines are, above the paper as below it.
TEST(RendererFile, RepeatedTitlesLeaveEveryKindOfItemOffThePaperOut) {
    for (const char* y : {"-4", "20"}) {
        SCOPED_TRACE(std::string("titles moved to y ") + y);
        const std::string xml = std::string(R"(<report><titles><title text="Heading"/><coord save y="0"/>)") +
                                "<goto y=\"" + y + R"("/><table border="all"><ruler><tab width="9"/></ruler>)" +
                                R"(<tr><td shadecolor="yellow" text="Boxed"/></tr></table>)" +
                                R"(<image src="logo.bmp" x="left" y=")" + y + R"(" h="1"/>)" +
                                R"(<coord restore y="0"/></titles><text text="body"/><page titles/>)" +
                                R"(<text text="body"/></report>)";
        const PageModel model = LayoutText(xml);
        ASSERT_EQ(model.pages.size(), 2u);
        EXPECT_EQ(ItemsOf<PageLine>(model, 0).size(), 4u);
        EXPECT_EQ(ItemsOf<PageFill>(model, 0).size(), 1u);
        EXPECT_EQ(ItemsOf<PageImage>(model, 0).size(), 1u);
        EXPECT_EQ(ItemsOf<PageText>(model, 0).size(), 3u);
        EXPECT_EQ(ItemsOf<PageLine>(model, 1).size(), 0u);
        EXPECT_EQ(ItemsOf<PageFill>(model, 1).size(), 0u);
        EXPECT_EQ(ItemsOf<PageImage>(model, 1).size(), 0u);
        std::vector<std::string> texts;
        for (const PageText& t : ItemsOf<PageText>(model, 1)) texts.push_back(t.text);
        EXPECT_EQ(texts, (std::vector<std::string>{"Heading", "body"}));
    }
}

TEST(RendererTables, PenWidthOfBoxLines) {
    const struct {
        const char* reportAttrs;
        const char* settingsPen;
        double inches;
    } cases[] = {
        {"", "3", 0.03},  // settings: hundredths, sign dropped
        {"", "-3", 0.03},
        {"penwidth=\"-5\"", "1", 0.05},  // report: negative is hundredths
        {"penwidth=\"3\"", "1", 3.0 / 300},  // positive is device dots
        {"penwidth=\"0\"", "1", 1.0 / 300},  // at least one dot
        {"penwidth=\"-2147483648\"", "1", 21474836.48},  // the most negative int
        {"penwidth=\"-99999999999\"", "1", 21474836.48},  // saturates to it
    };
    for (const auto& c : cases) {
        ViewerSettings s = TestSettings();
        s.penWidth = c.settingsPen;
        PageModel model = LayoutText(std::string("<report ") + c.reportAttrs +
                                         "><table border=\"all\"><ruler><tab width=\"5\"/></ruler>"
                                         "<tr><td text=\"x\"/></tr></table></report>",
                                     s);
        auto lines = ItemsOf<PageLine>(model, 0);
        ASSERT_EQ(lines.size(), 4u) << c.reportAttrs;
        EXPECT_NEAR(lines[0].width, c.inches, 1e-12) << c.reportAttrs << " " << c.settingsPen;
    }
}

// The two shades of a striped table (mode 3: unshaded, first level, second
// level seven points darker) for any shade value of the report or the
// settings: a fill shows 0 to 100 percent, and values at the ends of the
// integer range give the full shade for both levels rather than overflow.
TEST(RendererTables, StripeShadesOfAnyShadeValue) {
    const struct {
        const char* reportAttrs;
        const char* settingsShade;
        std::vector<int> shades;  // percent of each fill, in row order
    } cases[] = {
        {"shadeval=\"20\"", "10", {20, 27}},
        {"shadeval=\"96\"", "10", {96, 100}},
        {"shadeval=\"-3\"", "10", {4}},  // first level unshaded
        {"shadeval=\"2147483647\"", "10", {100, 100}},
        {"shadeval=\"99999999999\"", "10", {100, 100}},
        {"shadeval=\"-2147483648\"", "10", {}},
        {"", "2147483647", {100, 100}},
        {"", "-99999999999", {}},
    };
    for (const auto& c : cases) {
        ViewerSettings s = TestSettings();
        s.shadePct = c.settingsShade;
        PageModel model = LayoutText(std::string("<report ") + c.reportAttrs +
                                         "><table shading=\"3\"><ruler><tab width=\"5\"/></ruler>"
                                         "<trh><th text=\"h\"/></trh><tr><td text=\"a\"/></tr>"
                                         "<tr><td text=\"b\"/></tr><tr><td text=\"c\"/></tr></table></report>",
                                     s);
        std::vector<std::uint32_t> want;
        for (int shade : c.shades) want.push_back(LayoutCanvas::ShadeColor(0, shade));
        std::vector<std::uint32_t> got;
        for (const PageFill& f : ItemsOf<PageFill>(model, 0)) got.push_back(f.color);
        EXPECT_EQ(got, want) << c.reportAttrs << " " << c.settingsShade;
    }
}

// Titles repeated on a new page look as on the first page whatever font the
// body ended in (a narrow face, another size, bold); after them the body
// goes on in its own face and size, the titles' styles applied.
TEST(RendererText, RepeatedTitlesKeepTheirFirstPageFont) {
    const struct {
        const char* body;  // font element of the body before the page break
    } cases[] = {
        {R"(<font font="Arial Narrow"/>)"},
        {R"(<font font="Times New Roman" size="8" italic/>)"},
        {R"(<font bold underline/>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const std::string xml = std::string(R"(<report>
  <titles>
    <title size="14" bold center="1/2" text="Season Results"/>
    <title nobold text="Riverton University"/>
  </titles>
  )") + c.body + R"(
  <text text="body one"/>
  <page titles/>
  <text text="body two"/>
</report>)";
        ViewerSettings withImage = TestSettings();
        withImage.image1 = "logo.bmp";  // long titles would switch to the narrow face
        withImage.image1Enabled = true;
        for (const ViewerSettings& settings : {TestSettings(), withImage}) {
            PageModel model = LayoutText(xml, settings);
            ASSERT_EQ(model.pages.size(), 2u);
            for (const char* title : {"Season Results", "Riverton University"}) {
                const auto first = ItemsOf<PageText>(model, 0);
                const auto second = ItemsOf<PageText>(model, 1);
                auto find = [&](const std::vector<PageText>& texts) {
                    for (const PageText& t : texts)
                        if (t.text == title) return t;
                    ADD_FAILURE() << "no title " << title;
                    return PageText();
                };
                const PageText a = find(first), b = find(second);
                EXPECT_EQ(a.font, b.font) << title;
                EXPECT_DOUBLE_EQ(a.width, b.width) << title;
                EXPECT_DOUBLE_EQ(a.x, b.x) << title;
            }
            PageFont expected = FindText(model, "body one")->font;
            expected.size = 14;  // the first title's size
            expected.bold = false;  // the last title's "nobold"
            EXPECT_EQ(FindText(model, "body two")->font, expected);
        }
    }
}

// A page of more than 65,535 fonts, and a batch of reports whose more than
// 65,535 pen widths all go on one page, show the last font and pen as they
// were asked for, not as the first of the page.
TEST(RendererFile, APageOfSixtyFiveThousandFontsOrPensKeepsEachApart) {
    constexpr int kMany = 65536;  // the last one asked for is number 65,536, counted from 0
    std::string fonts = R"(<report><text text="first"/>)";
    for (int i = 1; i < kMany; ++i) {
        const std::string digits = std::to_string(i);
        fonts += "<text size=\"6." + std::string(5 - digits.size(), '0') + digits + "\" text=\".\" hover/>";
    }
    fonts += R"(<text size="24" bold text="last"/></report>)";
    const PageModel fontPage = LayoutText(fonts);
    ASSERT_EQ(fontPage.pages.size(), 1u);
    ASSERT_EQ(fontPage.pages[0].items.Fonts().size(), static_cast<size_t>(kMany) + 1);
    const PageText* last = FindText(fontPage, "last");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->font.size, 24);
    EXPECT_TRUE(last->font.bold);

    // The first report boxes its cell with lines 0.20 inch wide, each next
    // one with lines 0.21, 0.22 ... inch wide, the last with lines one dot wide.
    std::string pens = R"(<reports><report penwidth="-20"><ruler><tab width="5" lines="all"/></ruler>)"
                       R"(<tr><td text="first"/></tr></report>)";
    for (int i = 1; i < kMany; ++i)
        pens += "<report penwidth=\"-" + std::to_string(20 + i) + "\"><tr><td text=\".\"/></tr></report>";
    pens += R"(<report penwidth="1"><tr><td text="last"/></tr></report></reports>)";
    const PageModel penPage = LayoutText(pens, TestSettings(), true);
    ASSERT_EQ(penPage.pages.size(), 1u);
    const std::vector<PageLine> lines = ItemsOf<PageLine>(penPage, 0);
    ASSERT_EQ(lines.size(), 4u * (kMany + 1));
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(lines[i].width, 0.2, 1e-12);
        EXPECT_NEAR(lines[lines.size() - 1 - i].width, 1.0 / 300, 1e-12);
    }
}

namespace {

// Lays the report file out page by page on a canvas of the test's own and
// gives, for each page from the second on, the tab stops set on the canvas
// and kept by the renderer once the page has begun (its titles laid out).
struct StopCounts {
    size_t canvas = 0, saved = 0;
};
std::vector<StopCounts> StopsPageByPage(const std::string& file, PageModel& model) {
    FixedWidthMeasurer measurer;
    ReportRenderer renderer(TestSettings(), measurer);
    renderer.fileName = file;
    LayoutCanvas canvas(model, measurer);
    std::vector<StopCounts> counts;
    renderer.rvOnPrintFirstPage(canvas);  // up to where the second page begins
    if (model.pages.size() > 1) counts.push_back({canvas.TabCount(), renderer.savedTabs.size()});
    while (renderer.LayoutNextPage()) counts.push_back({canvas.TabCount(), renderer.savedTabs.size()});
    return counts;
}

}  // namespace

// Stops set by titles without a ruler are added to the stops already set.
// Where a page repeats the titles, the stops they added on the page before
// go first, so the stops grow with what the body sets and no more, and a
// title line printed into them lies where it lay on the first page.
TEST(RendererTables, StopsOfRepeatedTitlesDoNotGrowWithThePages) {
    const struct {
        int titleStops;
        int bodyStops;  // per page
        bool titlesRuler;  // the titles set their stops in a ruler of their own
    } cases[] = {{3, 0, false}, {300, 0, false}, {3, 2, false}, {3, 2, true}};
    testsupport::TempFolder folder{"vistrel-stops-"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.titleStops) + " stops in the titles, " + std::to_string(c.bodyStops) +
                     " in the body of each page" + (c.titlesRuler ? ", the titles' in a ruler" : ""));
        std::string stops;
        for (int i = 0; i < c.titleStops; ++i) stops += R"(<tab align="left" width="4"/>)";
        std::string xml = R"(<report><titles><title text="Heading"/>)" +
                          (c.titlesRuler ? "<ruler>" + stops + "</ruler>" : stops) +
                          R"(<title center="" text="A&#9;B&#9;C"/></titles>)";
        constexpr int kPages = 30;
        for (int p = 0; p < kPages; ++p) {
            if (p > 0) xml += "<page titles/>";
            for (int i = 0; i < c.bodyStops; ++i) xml += R"(<tab width="1"/>)";
            xml += R"(<text text="body"/>)";
        }
        const std::string file = folder.path() + "/stops.rpx";
        testsupport::WriteBytes(file, xml + "</report>");
        PageModel model;
        const std::vector<StopCounts> counts = StopsPageByPage(file, model);
        ASSERT_EQ(counts.size(), static_cast<size_t>(kPages) - 1);
        // A ruler empties the stops before it sets its own.
        const size_t growth = c.titlesRuler ? 0 : static_cast<size_t>(c.bodyStops);
        for (size_t p = 1; p < counts.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 2));
            EXPECT_EQ(counts[p].canvas, counts[p - 1].canvas + growth);
            EXPECT_EQ(counts[p].saved, counts[p - 1].saved + growth);
        }
        ASSERT_EQ(model.pages.size(), static_cast<size_t>(kPages));
        const std::vector<PageText> first = ItemsOf<PageText>(model, 0);
        for (size_t p = 1; p < model.pages.size(); ++p) {
            const std::vector<PageText> page = ItemsOf<PageText>(model, p);
            ASSERT_EQ(page.size(), first.size());
            for (size_t i = 0; i < first.size(); ++i) {
                EXPECT_EQ(page[i].text, first[i].text);
                EXPECT_DOUBLE_EQ(page[i].x, first[i].x) << page[i].text << " on page " << p + 1;
            }
        }
    }
}
