/*
 * Lays out report XML with fixed text widths and bitmaps made in memory. LayoutText parses and
 * renders; its model goes to ExpectGolden, which compares the whole dump, or to FindText, which
 * picks one run.
 */
#include "RenderTestSupport.h"

#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>

ViewerSettings TestSettings() { return ViewerSettings(); }

std::shared_ptr<PageBitmap> FakeBmpLoader(const std::string& path, std::string*) {
    // No file is opened: "missing" anywhere in the path, even in a folder's name, gives no bitmap.
    if (path.find("missing") != std::string::npos) return nullptr;
    auto bmp = std::make_shared<PageBitmap>();
    bmp->width = 200;
    bmp->height = 100;
    bmp->rgb.assign(200 * 100 * 3, 0x80);
    return bmp;
}

PageModel LayoutText(const std::string& xml, const ViewerSettings& settings, bool batch, bool landscape) {
    static FixedWidthMeasurer measurer;
    XMLParseResult result;
    XMLNode root = BuildXmlTree(xml, batch ? "reports" : "report", &result);
    // Not fatal: after a parse error the test counts as failed, but the layout still runs.
    EXPECT_EQ(result.error, XmlErrNone) << XmlErrorText(result.error);
    ReportRenderer renderer(settings, measurer);
    renderer.batch = batch;
    renderer.landscape = landscape;
    renderer.bmpLoader = FakeBmpLoader;
    return renderer.Layout(root);
}

void ExpectGolden(const PageModel& model, const std::string& name) {
    const std::string path = std::string(MOXTN_TESTDATA_DIR) + "/viewer/golden/" + name + ".txt";
    const std::string actual = model.Dump();
    // Being set is enough, even to "0"; nothing is compared then.
    if (std::getenv("MOXTN_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden file " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str()) << "page model differs from " << path;
}

const PageText* FindText(const PageModel& model, const std::string& text, size_t* page) {
    // Pages give out copies of their items: the found run is kept here, for
    // the rest of the test program, so that the pointer stays good.
    static std::deque<PageText> found;
    for (size_t p = 0; p < model.pages.size(); ++p)
        for (const PageItem& item : model.pages[p].items)
            if (const auto* t = std::get_if<PageText>(&item); t && t->text == text) {
                if (page) *page = p;
                // Growing a deque at its end moves no element, so pointers from earlier calls stay
                // valid; a vector could move them.
                return &found.emplace_back(*t);
            }
    return nullptr;
}
