// Golden page models of whole reports, laid out with the fixed-width
// measurer (0.1 inch per character at 10 points, ascent 0.8 and line height
// 1.2 times the size). Each golden file was checked by hand against the
// canvas conventions of the renderer; the tests beside them pin the numbers
// that matter.
#include "RenderTestSupport.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cmath>

namespace {

std::string ReadData(const std::string& name) {
    return testsupport::ReadBytes(std::string(MOXTN_TESTDATA_DIR) + "/viewer/" + name);
}

// The lines along the table row of cell (10-point text): those above and
// below the row and the upright ones that start at its top. Lines of later
// rows are left out.
struct RowLines {
    std::vector<PageLine> above, below, upright;
};

RowLines LinesOfRow(const PageModel& model, const PageText& cell) {
    const double top = cell.y - 0.8 * 10 / 72;
    const double bottom = top + 1.2 * 10 / 72;
    RowLines lines;
    for (const PageLine& l : ItemsOf<PageLine>(model, 0)) {
        if (l.y1 > bottom + 1e-9) continue;  // later rows
        if (l.y1 == l.y2 && std::abs(l.y1 - top) < 1e-9)
            lines.above.push_back(l);
        else if (l.y1 == l.y2 && std::abs(l.y1 - bottom) < 1e-9)
            lines.below.push_back(l);
        else if (l.x1 == l.x2 && std::abs(l.y1 - top) < 1e-9)
            lines.upright.push_back(l);
    }
    return lines;
}

}  // namespace

TEST(RendererGolden, BoxScore) {
    PageModel model = LayoutText(ReadData("boxscore.box"));
    ExpectGolden(model, "boxscore");
    ASSERT_EQ(model.pages.size(), 2u);
    EXPECT_EQ(model.caption, "State College at Riverton University");

    // First title: 14 points, top of the line on the top margin, centred on
    // the middle of the paper.
    const PageText* title = FindText(model, "State College at Riverton University");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->y, 0.5 + 0.8 * 14 / 72, 1e-9);
    EXPECT_NEAR(title->x + title->width / 2, 4.25, 1e-9);
    EXPECT_TRUE(title->font.bold);

    // The table's first stop starts at the indent (the left margin); the
    // 40-character column at 10 points is 40/12 inch wide, so the centred
    // second column is centred in [0.5 + 3.3333, +0.5].
    const PageText* score = FindText(model, "6-3");
    ASSERT_NE(score, nullptr);
    EXPECT_NEAR(score->x + score->width / 2, 0.5 + 40.0 / 12 + 0.25, 1e-9);
    const PageText* first = FindText(model, "1. Anna Smith (RU) d. Beth Jones (SC)");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->x, 0.5 + 0.04, 1e-9);  // padding 4 hundredths
}

TEST(RendererGolden, ShadingModes) {
    const char* xml = R"(<report shadeval="20">
  <table shading="3" padding="2">
    <ruler><tab align="left" width="10"/></ruler>
    <trh><th text="Head"/></trh>
    <tr><td text="r0"/></tr>
    <tr><td text="r1"/></tr>
    <tr><td text="r2"/></tr>
    <tr><td text="r3"/></tr>
    <tr><td shadecolor="yellow" text="r4"/></tr>
    <tr><td text="r5"/></tr>
  </table>
  <table shading="2" shadecolor="blue">
    <ruler><tab align="left" width="10"/></ruler>
    <trh><th text="Head"/></trh>
    <tr><td text="s0"/></tr>
    <tr><td text="s1"/></tr>
    <tr><td text="s2"/></tr>
  </table>
</report>)";
    PageModel model = LayoutText(xml);
    ExpectGolden(model, "shading");

    // Mode 3 after a header: unshaded, level 1 (20), level 2 (27), unshaded,
    // then the yellow cell at level 1 whatever the mode, then level 2 again.
    // Mode 2 with blue: unshaded, shaded, unshaded.
    auto fills = ItemsOf<PageFill>(model, 0);
    ASSERT_EQ(fills.size(), 5u);
    const std::uint32_t grey20 = LayoutCanvas::ShadeColor(0, 20);
    const std::uint32_t grey27 = LayoutCanvas::ShadeColor(0, 27);
    EXPECT_EQ(fills[0].color, grey20);
    EXPECT_EQ(fills[1].color, grey27);
    EXPECT_EQ(fills[2].color, LayoutCanvas::ShadeColor(0x00FFFF, 20));
    EXPECT_EQ(fills[3].color, grey27);
    EXPECT_EQ(fills[4].color, LayoutCanvas::ShadeColor(0xFF0000, 20));
    const PageText* r1 = FindText(model, "r1");
    const PageText* r4 = FindText(model, "r4");
    ASSERT_TRUE(r1 && r4);
    EXPECT_NEAR(fills[0].y, r1->y - 0.8 * 10 / 72, 1e-9);
    EXPECT_NEAR(fills[2].y, r4->y - 0.8 * 10 / 72, 1e-9);
}

TEST(RendererGolden, ShadingOffInSettingsUnlessReportSetsIt) {
    ViewerSettings noShade = TestSettings();
    noShade.shadeEnabled = false;
    const char* body = R"(<table shading="1"><ruler><tab width="5"/></ruler><tr><td text="x"/></tr></table></report>)";
    EXPECT_TRUE(ItemsOf<PageFill>(LayoutText(std::string("<report>") + body, noShade), 0).empty());
    auto fills = ItemsOf<PageFill>(LayoutText(std::string("<report shadeval=\"30\">") + body, noShade), 0);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].color, LayoutCanvas::ShadeColor(0, 30));
}

TEST(RendererGolden, ReRulerBoxLines) {
    const char* xml = R"(<report>
  <table>
    <ruler><tab width="10"/><tab width="5"/><tab width="5"/><tab width="5"/></ruler>
    <tr><reruler scheme="boxtop" bot=".1."/><td text="a"/><td text="b"/><td text="c"/><td text="d"/></tr>
    <tr><reruler scheme="boxedge" vert=".2."/><td text="e"/><td text="f"/><td text="g"/><td text="h"/></tr>
    <tr><reruler scheme="boxbottom"/><td text="i"/><td text="j"/><td text="k"/><td text="l"/></tr>
  </table>
</report>)";
    PageModel model = LayoutText(xml);
    ExpectGolden(model, "reruler");

    // Row 1: top on all four, left on the first, right on the last, bottom
    // under the second only: 4 + 1 + 1 + 1 lines.
    const PageText* a = FindText(model, "a");
    ASSERT_NE(a, nullptr);
    const RowLines row = LinesOfRow(model, *a);
    EXPECT_EQ(row.above.size(), 4u);
    ASSERT_EQ(row.below.size(), 1u);
    EXPECT_NEAR(row.below[0].x1, 0.5 + 10.0 / 12, 1e-9);  // the second stop
    EXPECT_EQ(row.upright.size(), 2u);
    // Default pen: 1 hundredth of an inch.
    EXPECT_NEAR(ItemsOf<PageLine>(model, 0).front().width, 0.01, 1e-12);
}

// The schemes and stop lists the golden above leaves out, on a one-row
// table of three stops: the lines above and below the row and the upright
// lines beside its stops.
TEST(RendererGolden, ReRulerSchemesAndStopLists) {
    struct Case {
        const char* attrs;
        size_t above, below, upright;
    };
    const Case cases[] = {
        {R"(scheme="all")", 3, 3, 6},
        {R"(scheme="boxbottom")", 0, 3, 2},
        {R"(scheme="none" ls=".0." rs=".2.")", 0, 0, 2},
        {R"(scheme="none" horiz=".1.")", 1, 1, 0},
        {R"(scheme="none" top="all" bot=".0.2.")", 3, 2, 0},
        {R"(scheme="boxtop" top="none" bot="" ls="none")", 3, 3, 2},
        {R"(scheme="none")", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        const std::string xml = std::string(R"(<report><table><ruler><tab width="10"/><tab width="5"/><tab width="5"/>)"
                                            R"(</ruler><tr><reruler )") +
                                c.attrs + R"(/><td text="a"/><td text="b"/><td text="c"/></tr></table></report>)";
        PageModel model = LayoutText(xml);
        const PageText* a = FindText(model, "a");
        ASSERT_NE(a, nullptr);
        const RowLines row = LinesOfRow(model, *a);
        EXPECT_EQ(row.above.size(), c.above);
        EXPECT_EQ(row.below.size(), c.below);
        EXPECT_EQ(row.upright.size(), c.upright);
    }
}

// Ruler changes among the other changes of the stops: a change inside a
// row, a stop set after a change, titles repeated on a page that add stops
// after the changed ones, a table begun inside a changed row, and stops
// that follow the cursor because the first was set after a cell.
TEST(RendererGolden, ReRulingsAmongOtherStopChanges) {
    const char* xml = R"(<report>
  <titles><title text="Heading"/><tab width="3"/><tab width="2" align="left"/></titles>
  <table>
    <ruler><tab width="4"/><tab width="5" align="center"/><tab width="6"/></ruler>
    <tr><reruler scheme="boxtop" bot=".1."/><td text="a"/><reruler scheme="all" ls=".2."/><td text="b"/><td text="c"/></tr>
    <reruler scheme="boxedge"/><tab width="2" lines="all"/>
    <tr><td text="d"/><td text="e"/><td text="f"/><td text="g"/></tr>
    <tr><reruler vert=".3." horiz=".0."/><td text="h"/><td text="i"/><td text="j"/><td text="k"/></tr>
    <page titles/>
    <tr><td text="l"/><td text="m"/><td text="n"/><td text="o"/><td text="p"/><td text="q"/></tr>
    <tr><reruler scheme="all"/><td text="r"/><td text="s"/><td text="t"/><td text="u"/><td text="v"/><td text="w"/></tr>
    <page titles/>
    <tr><td text="x1"/><td text="x2"/><td text="x3"/><td text="x4"/><td text="x5"/><td text="x6"/><td text="x7"/><td text="x8"/></tr>
    <reruler scheme="boxbottom"/>
    <table>
    <tr><td text="y1"/><td text="y2"/><td text="y3"/></tr>
    </table>
  </table>
  <table><td text="z0"/><tab width="3"/><tab width="4"/>
    <text hover text="moved"/><reruler scheme="all"/><td text="z1"/><td text="z2"/>
    <goto x="2"/><reruler scheme="boxtop"/><td text="z3"/>
    <tr><reruler scheme="all"/><td text="z4"/><td text="z5"/></tr>
  </table>
</report>)";
    ExpectGolden(LayoutText(xml), "rerulings");
}

// Stops that follow the cursor (the first was set after a cell) are placed
// again where the cursor stands at each change: the second row, moved to
// 3 inches from the margin before its change, has its cells there, not
// where the first row had them.
TEST(RendererGolden, ReRulingAfterTheCursorMoved) {
    const char* xml = R"(<report>
  <table padding="5">
    <td text="z0"/><tab width="10" align="left"/><tab width="10" align="left"/>
    <tr><reruler scheme="all"/><td text="a"/><td text="b"/></tr>
    <tr><goto x="3"/><reruler scheme="all"/><td text="c"/><td text="d"/></tr>
  </table>
</report>)";
    const PageModel model = LayoutText(xml);
    const double column = 10.0 / 12;
    struct Cell {
        const char* text;
        double box;  // the left edge of its stop
    };
    // The first row stands where "z0" left the cursor: 0.5 + 2 characters.
    const Cell cells[] = {{"a", 0.7}, {"b", 0.7 + column}, {"c", 3.5}, {"d", 3.5 + column}};
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.text);
        const PageText* text = FindText(model, cell.text);
        ASSERT_NE(text, nullptr);
        EXPECT_NEAR(text->x, cell.box + 0.05, 1e-9);  // padding 5 hundredths
        // Each stop is boxed: an upright line on its left edge.
        const RowLines row = LinesOfRow(model, *text);
        EXPECT_TRUE(std::any_of(row.upright.begin(), row.upright.end(),
                                [&](const PageLine& l) { return std::abs(l.x1 - cell.box) < 1e-9; }));
    }
}

TEST(RendererGolden, CoordAndYmax) {
    const char* xml = R"(<report>
  <text text="first"/>
  <coord save x="0" y="0"/>
  <text text="second"/>
  <text text="third"/>
  <coord save y="1"/>
  <goto y="2.00"/>
  <coord save y="2"/>
  <coord restore y="0"/>
  <text hover text="back at slot 0"/>
  <coord restore num="3" ymax="0"/>
  <text text="below the lowest"/>
  <coord save y="9"/>
  <coord save x="12" y="-1"/>
  <text text="x"/>
  <coord restore num="5" ymax="9"/>
  <text text="at slot 9"/>
  <coord restore y="10" num="2" ymax="20"/>
  <text text="after bad slots"/>
</report>)";
    PageModel model = LayoutText(xml);
    ExpectGolden(model, "coord");
    const PageText* first = FindText(model, "first");
    const PageText* second = FindText(model, "second");
    const PageText* back = FindText(model, "back at slot 0");
    const PageText* lowest = FindText(model, "below the lowest");
    const PageText* after = FindText(model, "after bad slots");
    const PageText* x = FindText(model, "x");
    const PageText* slot9 = FindText(model, "at slot 9");
    ASSERT_TRUE(first && second && back && lowest && after && x && slot9);
    // Slot 0 holds the line after "first".
    EXPECT_NEAR(back->y, second->y, 1e-9);
    // The largest of slots 0 to 2 is 2.00.
    EXPECT_NEAR(lowest->y, 2.0, 1e-9);
    // Slots 12 and -1 do not exist: nothing is saved and nothing breaks. A
    // range of 5 slots from slot 9 reads slot 9 alone.
    EXPECT_NEAR(x->y, lowest->y + 1.2 * 10 / 72, 1e-9);
    EXPECT_NEAR(slot9->y, x->y, 1e-9);
    // Restoring slot 10 and a range wholly past slot 9 leave Y alone.
    EXPECT_NEAR(after->y, slot9->y + 1.2 * 10 / 72, 1e-9);
}

TEST(RendererGolden, LinesPerInch) {
    const char* xml = R"(<report>
  <text text="a"/>
  <lpi lpi="8"/>
  <text text="b"/>
  <text text="c"/>
  <lpi lpi="0"/>
  <text text="d"/>
  <lpi/>
  <text text="e"/>
  <text text="f"/>
</report>)";
    PageModel model = LayoutText(xml);
    ExpectGolden(model, "lpi");
    const double font = 1.2 * 10 / 72;
    auto y = [&](const char* t) { return FindText(model, t)->y; };
    EXPECT_NEAR(y("b") - y("a"), font, 1e-9);  // the line of "a" was ended in font height
    EXPECT_NEAR(y("c") - y("b"), 0.125, 1e-9);  // 8 lines per inch
    EXPECT_NEAR(y("d") - y("c"), 0.125, 1e-9);
    EXPECT_NEAR(y("e") - y("d"), 0.125, 1e-9);  // lpi 0 kept 8
    EXPECT_NEAR(y("f") - y("e"), font, 1e-9);  // back to the font
}

TEST(RendererGolden, TitlesRepeatOnNewPage) {
    const char* xml = R"(<report>
  <titles>
    <title size="12" bold center="1/2" text="Season Results"/>
    <title size="10" nobold center="" text="Riverton"/>
  </titles>
  <indent x="1/4"/>
  <text text="body one"/>
  <page titles/>
  <text text="body two"/>
  <page/>
  <text text="body three"/>
</report>)";
    PageModel model = LayoutText(xml);
    ExpectGolden(model, "titles");
    ASSERT_EQ(model.pages.size(), 3u);
    auto titles = [&](size_t page) {
        int n = 0;
        for (const PageText& t : ItemsOf<PageText>(model, page))
            n += t.text == "Season Results" || t.text == "Riverton";
        return n;
    };
    EXPECT_EQ(titles(0), 2);
    EXPECT_EQ(titles(1), 2);
    EXPECT_EQ(titles(2), 0);
    // The body after a page with titles starts at the left margin (the page
    // resets the indent), under the titles, where it started on page 1.
    size_t p = 0;
    const PageText* one = FindText(model, "body one", &p);
    const PageText* two = FindText(model, "body two", &p);
    ASSERT_TRUE(one && two);
    EXPECT_NEAR(two->y, one->y, 1e-9);
    EXPECT_NEAR(two->x, 0.5, 1e-9);
}

TEST(RendererGolden, ImageWithZeroWidth) {
    const char* xml = R"(<report>
  <image src="logo.bmp" x="right" y="1.00" w="0" h="1"/>
  <image src="logo.bmp" x="left" y="bot" w="1" h="0" adjusty/>
  <text text="after"/>
  <image src="missing.bmp" x="left" y="3.00" h="1" adjusty/>
  <text text="after missing"/>
</report>)";
    PageModel model = LayoutText(xml);
    ExpectGolden(model, "image");
    auto images = ItemsOf<PageImage>(model, 0);
    ASSERT_EQ(images.size(), 2u);
    // 200 x 100 pixels, 1 inch high: 2 inches wide, right edge on the margin.
    EXPECT_NEAR(images[0].w, 2.0, 1e-9);
    EXPECT_NEAR(images[0].h, 1.0, 1e-9);
    EXPECT_NEAR(images[0].x + images[0].w, 8.0, 1e-9);
    EXPECT_NEAR(images[0].y, 1.0, 1e-9);
    // 1 inch wide: half an inch high, bottom edge on the bottom margin.
    EXPECT_NEAR(images[1].h, 0.5, 1e-9);
    EXPECT_NEAR(images[1].y + images[1].h, 10.5, 1e-9);
    // adjusty: the text continues 0.17 below the image.
    EXPECT_NEAR(FindText(model, "after")->y, 10.5 + 0.17, 1e-9);
    // A missing image draws nothing; with adjusty, Y still moves below the
    // rectangle it asked for (3.00 + 1 + 0.17) when that is lower.
    EXPECT_NEAR(FindText(model, "after missing")->y, 10.67 + 1.2 * 10 / 72, 1e-9);
}
