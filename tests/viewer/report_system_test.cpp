// The report system the renderer runs in: set-up for showing a report, page
// generation through OnPrint, the renderer as that handler, and the sample
// pages of the test window.
#include "RenderTestSupport.h"

#include "platform/core/CodePage.h"
#include "tests/support/TempFolder.h"
#include "viewer/RaveSystem.h"
#include "viewer/ReportRenderer.h"
#include "viewer/SamplePage.h"

TEST(ReportSystem, ConfiguredForShowingOneReport) {
    const struct {
        bool landscape;
        bool sizePreview;
        PreviewScreen screen;
        TPrinterOrientation orientation;
        int width, height;
    } cases[] = {
        // 8.8 inches (844 pixels at 96 per inch) is narrower than 3/4 of 1280.
        {true, true, {1280, 1024, 96}, poLandScape, 844, 768},
        // On a small desktop three quarters of its width is the smaller.
        {false, true, {800, 600, 96}, poPortrait, 600, 450},
        {false, true, {1920, 1080, 144}, poPortrait, 1267, 810},
        // Without sizing the preview keeps the runner's own size.
        {false, false, {1280, 1024, 96}, poPortrait, 0, 0},
    };
    for (const auto& c : cases) {
        TRvSystem rv;
        ASSERT_TRUE(rv.SystemOptions & soPreviewModal);
        ASSERT_TRUE(rv.SystemSetups & ssAllowSetup);
        ConfigureReportSystem(rv, "Velmora report", c.landscape, c.sizePreview, c.screen);
        EXPECT_FALSE(rv.SystemOptions & soPreviewModal);
        EXPECT_FALSE(rv.SystemSetups & ssAllowSetup);
        EXPECT_EQ(rv.TitlePreview, "Velmora report");
        EXPECT_EQ(rv.TitleSetup, "Velmora reportsetup");
        EXPECT_EQ(rv.TitleStatus, "Velmora reportstatus");
        EXPECT_EQ(rv.SystemPrinter.Orientation, c.orientation);
        EXPECT_EQ(rv.SystemPreview.FormWidth, c.width) << c.screen.desktopWidth;
        EXPECT_EQ(rv.SystemPreview.FormHeight, c.height) << c.screen.desktopHeight;
        EXPECT_EQ(rv.SystemPreview.ZoomFactor, 100);
    }
}

TEST(ReportSystem, GenerateRunsOnPrintOnPaperOfTheOrientation) {
    FixedWidthMeasurer measurer;
    TRvSystem rv;
    rv.TitlePreview = "Preview";
    PageModel blank = rv.Generate(measurer);
    EXPECT_EQ(blank.pages.size(), 1u);  // nothing printed: one blank page
    EXPECT_EQ(blank.caption, "Preview");
    EXPECT_FALSE(blank.landscape);

    rv.SystemPrinter.Orientation = poLandScape;
    int calls = 0;
    rv.OnPrint = [&](LayoutCanvas& sender) {
        ++calls;
        EXPECT_DOUBLE_EQ(sender.PageWidth(), 11.0);
        sender.Print("one");
        sender.NewPage();
        sender.Print("two");
    };
    PageModel model = rv.Generate(measurer);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(model.landscape);
    EXPECT_EQ(model.pages.size(), 2u);
}

TEST(ReportSystem, ExecuteHandsTheSystemToTheInstalledRunner) {
    FixedWidthMeasurer measurer;
    TRvSystem rv;
    rv.TitlePreview = "Box";
    int printed = 0;
    rv.OnPrint = [&](LayoutCanvas&) { ++printed; };
    size_t pages = 0;
    SetRvPreviewRunner([&](TRvSystem& system, const TextMeasurer& m) {
        EXPECT_EQ(&system, &rv);
        pages = system.Generate(m).pages.size();
    });
    rv.Execute(measurer);
    SetRvPreviewRunner(nullptr);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(pages, 1u);
    rv.Execute(measurer);  // without a runner the pages are still generated
    EXPECT_EQ(printed, 2);
}

TEST(ReportSystem, RendererAsOnPrintLoadsTheFileAndSetsThePreviewTitle) {
    testsupport::TempFolder folder("rv_onprint_");
    const std::string file = folder.File("rv_onprint.box");
    testsupport::WriteBytes(file,
                            "<report font=\"_default_\" size=\"12\">\n"
                            "  <titles>\n"
                            "    <title center=\"1\" caption text=\"Riverton at Home\"/>\n"
                            "  </titles>\n"
                            "  <text text=\"Body\"/>\n"
                            "  <page titles/>\n"
                            "</report>\n");
    FixedWidthMeasurer measurer;
    ViewerSettings settings = TestSettings();
    settings.fontName = "Courier New";
    ReportRenderer renderer(settings, measurer);
    renderer.fileName = file;
    std::vector<std::string> errors;
    renderer.errorSink = [&](const std::string&, const std::string& text) { errors.push_back(text); };

    TRvSystem rv;
    ConfigureReportSystem(rv, "Velmora report", false, false, PreviewScreen());
    rv.OnPrint = [&](LayoutCanvas& sender) { renderer.rvOnPrint(sender); };
    renderer.rvSystem = &rv;
    PageModel model = rv.Generate(measurer);

    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(rv.TitlePreview, "Riverton at Home");
    EXPECT_EQ(model.caption, "Riverton at Home");
    EXPECT_EQ(rv.TitleSetup, "Velmora reportsetup");  // set before the layout, kept
    ASSERT_FALSE(gReportRoot.IsNullNode());
    EXPECT_STREQ(gReportRoot.ElementName(), "report");
    // The page element found its titles in the kept root.
    ASSERT_EQ(model.pages.size(), 2u);
    ASSERT_NE(FindText(model, "Body"), nullptr);
    const PageText* repeated = nullptr;
    for (const PageText& t : ItemsOf<PageText>(model, 1))
        if (t.text == "Riverton at Home") repeated = &t;
    ASSERT_NE(repeated, nullptr);
    // "_default_" on the report element is the base font of the settings.
    const PageText* body = FindText(model, "Body");
    EXPECT_EQ(body->font.name, "Courier New");
    EXPECT_DOUBLE_EQ(body->font.size, 12);
}

TEST(ReportSystem, RendererAsOnPrintWithAMissingFilePrintsNothing) {
    FixedWidthMeasurer measurer;
    ReportRenderer renderer(TestSettings(), measurer);
    renderer.fileName = "/nonexistent/dir/game.box";
    std::vector<std::string> errors;
    renderer.errorSink = [&](const std::string&, const std::string& text) { errors.push_back(text); };
    TRvSystem rv;
    rv.OnPrint = [&](LayoutCanvas& sender) { renderer.rvOnPrint(sender); };
    PageModel model = rv.Generate(measurer);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Error: File not found"), std::string::npos);
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_TRUE(model.pages[0].items.empty());
    EXPECT_TRUE(gReportRoot.IsNullNode());
}

TEST(SamplePages, TwoPagesWithHeadingRulerImagesAndPositionedTexts) {
    FixedWidthMeasurer measurer;
    const std::string keptFont = gSampleFontName;
    gSampleFontName = "Times New Roman";
    std::vector<std::string> loaded;
    TRvSystem rv;
    rv.OnPrint = [&](LayoutCanvas& sender) {
        DrawSamplePage(sender, [&](const std::string& path, std::string*) {
            loaded.push_back(path);
            return FakeBmpLoader(path);
        });
    };
    PageModel model = rv.Generate(measurer);
    gSampleFontName = keptFont;

    ASSERT_EQ(model.pages.size(), 2u);
    size_t page = 9;
    const PageText* heading = FindText(model, "Test Page", &page);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(page, 0u);
    EXPECT_NEAR(heading->x + heading->width / 2, 4.25, 1e-9);  // centred on the paper
    EXPECT_EQ(heading->font.name, "Times New Roman");
    // The ruler's nine cells, boxed on every side, two of three columns shaded.
    for (const char* cell : {"Name", "Won", "Lost", "First row", "Second row"})
        EXPECT_NE(FindText(model, cell, &page), nullptr) << cell;
    EXPECT_EQ(ItemsOf<PageFill>(model, 0).size(), 6u);
    EXPECT_EQ(ItemsOf<PageLine>(model, 0).size(), 36u);
    const PageText* fixed = FindText(model, "Text at 4.0, 5.5", &page);
    ASSERT_NE(fixed, nullptr);
    EXPECT_DOUBLE_EQ(fixed->x, 4.0);
    EXPECT_DOUBLE_EQ(fixed->y, 5.5);
    // Second page: the bitmap one inch high at half an inch, and offset texts.
    ASSERT_EQ(loaded, std::vector<std::string>{"whatever.bmp"});
    const auto images = ItemsOf<PageImage>(model, 1);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_DOUBLE_EQ(images[0].x, 0.5);
    EXPECT_DOUBLE_EQ(images[0].y, 0.5);
    EXPECT_DOUBLE_EQ(images[0].h, 1.0);
    EXPECT_DOUBLE_EQ(images[0].w, 2.0);  // a 200 by 100 bitmap
    const PageText* offset = FindText(model, "Offset text 4", &page);
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(page, 1u);
    EXPECT_DOUBLE_EQ(offset->x, 3.0);
    EXPECT_DOUBLE_EQ(offset->y, 4.0);
}

namespace {

// A report of `pages` pages: titles with a caption, each later page started
// by a page element repeating the titles, a table and a text on each.
std::string PagedReport(int pages) {
    std::string xml =
        "<report>\n  <titles>\n"
        "    <title size=\"14\" bold caption text=\"Paged Report\"/>\n"
        "    <title nobold text=\"Second title line\"/>\n  </titles>\n";
    for (int p = 0; p < pages; ++p) {
        if (p > 0) xml += p % 3 ? "  <page titles/>\n" : "  <page/>\n";
        xml += "  <table shading=\"2\"><ruler><tab align=\"left\" width=\"20\"/><tab width=\"6\"/></ruler>\n";
        for (int r = 0; r < 4; ++r)
            xml +=
                "    <tr><td text=\"Row " + std::to_string(r) + "\"/><td text=\"" + std::to_string(p) + "\"/></tr>\n";
        xml += "  </table>\n  <text bold text=\"End of page " + std::to_string(p + 1) + "\"/>\n";
    }
    return xml + "</report>\n";
}

}  // namespace

TEST(ReportSystem, PageByPageLayoutShowsTheFirstPageFirstAndEndsAsTheWholeLayout) {
    FixedWidthMeasurer measurer;
    testsupport::TempFolder folder{"vistrel-paged-"};
    for (int pages : {1, 2, 7}) {
        SCOPED_TRACE(pages);
        const std::string file = folder.path() + "/paged" + std::to_string(pages) + ".rpx";
        testsupport::WriteBytes(file, PagedReport(pages));

        ReportRenderer whole(TestSettings(), measurer);
        whole.fileName = file;
        TRvSystem all;
        all.OnPrint = [&](LayoutCanvas& sender) { whole.rvOnPrint(sender); };
        whole.rvSystem = &all;
        const PageModel expected = all.Generate(measurer);
        ASSERT_EQ(expected.pages.size(), static_cast<size_t>(pages));

        ReportRenderer parts(TestSettings(), measurer);
        parts.fileName = file;
        TRvSystem rv;
        rv.OnPrint = [&](LayoutCanvas& sender) { parts.rvOnPrintFirstPage(sender); };
        rv.OnPrintMore = [&](LayoutCanvas&) { return parts.LayoutNextPage(); };
        parts.rvSystem = &rv;
        PageModel model;
        RvGeneration run(rv, measurer, model);
        // The first page is complete and the caption known before the rest
        // is laid out; only the page just begun follows it.
        EXPECT_EQ(run.ReadyPages(), 1u);
        EXPECT_EQ(rv.TitlePreview, "Paged Report");
        EXPECT_EQ(run.Done(), pages == 1);
        if (pages > 1) {
            EXPECT_EQ(model.pages.size(), 2u);
            PageModel firstSoFar = model, firstOfAll = expected;
            firstSoFar.pages.resize(1);
            firstOfAll.pages.resize(1);
            firstSoFar.caption = firstOfAll.caption;
            EXPECT_EQ(firstSoFar.Dump(), firstOfAll.Dump());
        }
        int steps = 0;
        while (run.Step()) {
            ++steps;
            EXPECT_EQ(model.pages.size(), run.ReadyPages() + 1);
        }
        EXPECT_EQ(steps, std::max(pages - 2, 0));
        EXPECT_EQ(run.ReadyPages(), static_cast<size_t>(pages));
        EXPECT_EQ(model.Dump(), expected.Dump());
        EXPECT_EQ(model.caption, "Paged Report");
    }
}

namespace {

// The fixed-width measurer, whose memory runs out at a given measure, as an
// allocation would in the middle of a layout.
struct ExhaustibleMeasurer : FixedWidthMeasurer {
    mutable int measuresLeft = 1 << 30;
    double TextWidth(const PageFont& font, std::string_view text) const override {
        if (measuresLeft-- <= 0) throw std::bad_alloc();
        return FixedWidthMeasurer::TextWidth(font, text);
    }
};

}  // namespace

// A layout that cannot have the memory it needs, because an allocation fails
// or because it would pass the bound set for it, stops there: it keeps the
// pages finished before, gives back the page in progress and names the file
// in one message. The same renderer lays the next report out whole.
TEST(ReportSystem, ALayoutOutOfMemoryKeepsThePagesBeforeAndNamesTheFile) {
    testsupport::TempFolder folder{"vistrel-memory-"};
    const std::string file = folder.path() + "/big.rpx";
    const std::string picture = folder.path() + "/logo.bmp";
    testsupport::WriteBytes(picture, "BM");
    // Six pages of 100 lines, one measure each; the picture on the third.
    std::string xml = "<report>";
    for (int p = 0; p < 6; ++p) {
        if (p > 0) xml += "<page/>";
        if (p == 2) xml += "<image src=\"" + picture + "\" h=\"1\"/>";
        for (int line = 0; line < 100; ++line)
            xml += "<text text=\"Page " + std::to_string(p) + " line " + std::to_string(line) + "\"/>";
    }
    testsupport::WriteBytes(file, xml + "</report>");

    ExhaustibleMeasurer measurer;
    ReportRenderer renderer(TestSettings(), measurer);
    renderer.bmpLoader = FakeBmpLoader;
    const PageModel whole = renderer.LayoutFile(file, {});
    ASSERT_EQ(whole.pages.size(), 6u);
    const std::size_t pageBytes = whole.pages[1].items.MemoryBytes();
    const std::size_t allBytes = whole.MemoryBytes() + FakeBmpLoader(picture)->rgb.size();

    const struct {
        const char* what;
        int measures;  // before the memory runs out
        std::size_t cap;
        bool pictureFails;
        std::size_t pagesKept;
        const char* ending;
    } cases[] = {
        {"memory runs out on the first page", 50, SIZE_MAX, false, 0, "None of its pages can be shown."},
        {"memory runs out on the fifth page", 450, SIZE_MAX, false, 4, "Only the first 4 pages are shown."},
        {"the picture's memory runs out", 1 << 30, SIZE_MAX, true, 2, "Only the first 2 pages are shown."},
        {"the bound is passed on the second page", 1 << 30, pageBytes * 3 / 2, false, 1,
         "Only the first page is shown."},
        {"the bound holds every page", 1 << 30, allBytes * 5 / 4, false, 6, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        measurer.measuresLeft = c.measures;
        renderer.memoryCap = c.cap;
        renderer.bmpLoader = [&](const std::string& path, std::string*) -> std::shared_ptr<PageBitmap> {
            if (c.pictureFails) throw std::bad_alloc();
            return FakeBmpLoader(path);
        };
        std::vector<std::string> messages;
        const PageModel model = renderer.LayoutFile(file, [&](const std::string& caption, const std::string& text) {
            messages.push_back(caption + ": " + WithoutPathMarks(text));
        });
        ASSERT_EQ(model.pages.size(), std::max<std::size_t>(c.pagesKept, 1));
        for (std::size_t p = 0; p < c.pagesKept; ++p) {
            EXPECT_EQ(model.pages[p].items.size(), whole.pages[p].items.size());
        }
        if (c.pagesKept == 0) {
            EXPECT_TRUE(model.pages[0].items.empty());
        }
        if (c.ending) {
            EXPECT_EQ(messages, std::vector<std::string>{"Report too large: The report " + file +
                                                         " is too large for this machine: laying it out needs more "
                                                         "memory than it has. " +
                                                         c.ending});
        } else {
            EXPECT_TRUE(messages.empty());
        }

        measurer.measuresLeft = 1 << 30;
        renderer.memoryCap = SIZE_MAX;
        renderer.bmpLoader = FakeBmpLoader;
        EXPECT_EQ(renderer.LayoutFile(file, {}).Dump(), whole.Dump());
    }
}

// The tab stops a report sets count toward the bound as its pages do: a
// small file may set stops enough to fill the memory.
TEST(ReportSystem, TabStopsCountTowardTheMemoryBound) {
    testsupport::TempFolder folder{"vistrel-stops-bound-"};
    const std::string file = folder.path() + "/stops.rpx";
    constexpr std::size_t kStops = 20000;
    std::string xml = R"(<report><text text="one"/><page/>)";
    for (std::size_t i = 0; i < kStops; ++i) xml += R"(<tab width="1"/>)";
    testsupport::WriteBytes(file, xml + "</report>");

    // The canvas and the renderer each keep every stop.
    const std::size_t stopBytes = kStops * (sizeof(CanvasTabStop) + sizeof(SavedTabStop));
    const struct {
        std::size_t cap;
        std::size_t pages;
        std::vector<std::string> messages;
    } cases[] = {
        {stopBytes / 2,
         1,
         {"Report too large: The report " + file +
          " is too large for this machine: laying it out needs more memory than it has. Only the first page is "
          "shown."}},
        {stopBytes * 4, 2, {}},
    };
    FixedWidthMeasurer measurer;
    ReportRenderer renderer(TestSettings(), measurer);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cap);
        renderer.memoryCap = c.cap;
        std::vector<std::string> messages;
        const PageModel model = renderer.LayoutFile(file, [&](const std::string& caption, const std::string& text) {
            messages.push_back(caption + ": " + WithoutPathMarks(text));
        });
        EXPECT_EQ(model.pages.size(), c.pages);
        EXPECT_EQ(messages, c.messages);
    }
}

namespace {

// Lays the file out with the fixed-width measurer, page by page as the
// viewer does, and gathers its messages as "caption: text".
struct ToldLayout {
    PageModel model;
    std::vector<std::string> messages;
};

ToldLayout LayOutAndTell(const std::string& file, const TextMeasurer& measurer) {
    ToldLayout out;
    ReportRenderer renderer(TestSettings(), measurer);
    out.model = renderer.LayoutFile(file, [&](const std::string& caption, const std::string& text) {
        out.messages.push_back(caption + ": " + WithoutPathMarks(text));
    });
    return out;
}

// Every text of the model, page by page, one a line.
std::string TextsOf(const PageModel& model) {
    std::string out;
    for (size_t p = 0; p < model.pages.size(); ++p)
        for (const PageText& t : ItemsOf<PageText>(model, p)) out += t.text + "\n";
    return out;
}

}  // namespace

// A zero byte ends the text of a report: what stands before it is laid out
// (an attribute value as far as it goes), and the file is named as one that
// could not be read to its end, with the place of the byte, in the one
// message of the load.
TEST(ReportSystem, AZeroByteIsToldAsAReportNotReadToItsEnd) {
    using namespace std::string_literals;
    const std::string utf16 = "\xFF\xFE"s + std::string("<\0r\0e\0p\0o\0r\0t\0>\0\0\0<\0/\0r\0e\0p\0o\0r\0t\0>\0"s);
    const struct {
        const char* what;
        std::string bytes;
        std::string texts;
        std::string parseMessage;  // before the zero byte's sentence
        const char* place;
    } cases[] = {
        {"between elements", "<report><text text=\"before\"/>\0<text text=\"after\"/></report>"s, "before\n", "",
         "line 1, column 30"},
        {"inside a value", "<report>\n  <text text=\"ab\0cd\"/>\n</report>"s, "\"ab\n", "", "line 2, column 17"},
        {"after the end", "<report><text text=\"all\"/></report>\n\0"s, "all\n", "", "line 2, column 1"},
        {"inside a comment", "<report><text text=\"x\"/><!-- a \0 --></report>"s, "",
         "Error: Unmatched clear tag end\nAt line 1, column 29.\n", "line 1, column 32"},
        {"in UTF-16", utf16, "", "", "line 1, column 9"},
    };
    testsupport::TempFolder folder{"vistrel-zero-"};
    const std::string file = folder.path() + "/zero.rpx";
    FixedWidthMeasurer measurer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::WriteBytes(file, c.bytes);
        const ToldLayout layout = LayOutAndTell(file, measurer);
        EXPECT_EQ(TextsOf(layout.model), c.texts);
        const std::string zero = "The report " + file + " could not be read to its end: it holds a zero byte at " +
                                 c.place + ", and nothing after it is read.";
        const std::string parse =
            c.parseMessage.empty() ? "" : "XML Parsing error inside file '" + file + "'.\n" + c.parseMessage + "\n";
        EXPECT_EQ(layout.messages, std::vector<std::string>{"XML Parsing error: " + parse + zero});
    }
}

namespace {

// The fixed-width measurer, noting the longest text it was asked to measure.
struct NotingMeasurer : FixedWidthMeasurer {
    mutable size_t longest = 0;
    double TextWidth(const PageFont& font, std::string_view text) const override {
        longest = std::max(longest, text.size());
        return FixedWidthMeasurer::TextWidth(font, text);
    }
};

}  // namespace

// A run of text longer than any page can show is cut to its first
// kMaxTextRun characters wherever it is printed, measured only as far as
// that, and told once per layout with the longest met so far; the rest of
// the report is laid out as before. A caption is the title line as laid out
// (a window title of millions of characters breaks the window system).
TEST(ReportSystem, ARunLongerThanAPageCanShowIsCutAndTold) {
    const std::string longest(kMaxTextRun + 5, 'w');
    const std::string longer(kMaxTextRun + 1, 'v');
    const std::string cut(kMaxTextRun, 'w');
    const std::string fits(kMaxTextRun, 'f');
    const struct {
        const char* what;
        std::string body;
        std::vector<std::string> texts;  // on the page, before "next"
        size_t told;  // the length named, 0 for no message
    } cases[] = {
        {"a text", R"(<text text=")" + longest + R"("/>)", {cut}, longest.size()},
        {"a run as long as may be", R"(<text text=")" + fits + R"("/>)", {fits}, 0},
        {"runs between tabs", R"(<text text=")" + fits + "&#9;" + fits + R"("/>)", {fits, fits}, 0},
        {"a run after a tab", R"(<text text="a&#9;)" + longest + R"("/>)", {"a", cut}, longest.size()},
        {"a centred text", R"(<text center="1/2" text=")" + longest + R"("/>)", {cut}, longest.size()},
        {"a caption title", R"(<titles><title caption text=")" + longest + R"("/></titles>)", {cut}, longest.size()},
        {"cells",
         R"(<table><ruler><tab width="5"/></ruler><tr><td maxwidth="1" text=")" + longest + R"("/><td text=")" +
             longer + R"("/></tr></table>)",
         {cut, std::string(kMaxTextRun, 'v')},
         longest.size()},
        {"two texts, the longer first",
         R"(<text text=")" + longest + R"("/><text text=")" + longer + R"("/>)",
         {cut, std::string(kMaxTextRun, 'v')},
         longest.size()},
    };
    testsupport::TempFolder folder{"vistrel-long-run-"};
    const std::string file = folder.path() + "/long.rpx";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::WriteBytes(file, "<report>" + c.body + R"(<text text="next"/></report>)");
        NotingMeasurer measurer;
        const ToldLayout layout = LayOutAndTell(file, measurer);
        std::string texts;
        for (const std::string& t : c.texts) texts += t + "\n";
        EXPECT_EQ(TextsOf(layout.model), texts + "next\n");
        EXPECT_EQ(layout.model.caption, c.body.find("caption") != std::string::npos ? cut : "");
        EXPECT_LE(measurer.longest, kMaxTextRun);
        std::vector<std::string> told;
        if (c.told)
            told.push_back("Text too long: The report " + file + " holds a text of " + std::to_string(c.told) +
                           " characters, more than a page can show: it is cut to its first " +
                           std::to_string(kMaxTextRun) + " characters, as is any other text that long.");
        EXPECT_EQ(layout.messages, told);
    }
}
