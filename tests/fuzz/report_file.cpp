// A report file as the viewer opens it: any bytes, as a file, read with the
// encoding guess (UTF-16 either way round, UTF-8 by its mark, its declaration
// or its bytes, else Windows-1252), parsed and laid out with the fixed-width
// measurer: as a report, and in batch mode when the first tag is not
// "report". A file that cannot be loaded gives one message, no longer than a
// message box takes, and a model of one blank page.
//
// A folder of pictures is at hand, named by "@/" in the input: "logo.jpg" and
// "logo.bmp" (small), "huge.jpg" and "huge.bmp" (headers claiming 20000 x
// 20000 pixels). A picture too large is never decoded and named once per
// layout; every ".bmp" file is loaded once per layout. A run of text too long
// for a page is told at most once per layout.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "platform/core/Files.h"
#include "platform/core/PageModel.h"
#include "platform/core/Pictures.h"
#include "tests/support/JpegFiles.h"
#include "tests/support/PictureBytes.h"
#include "viewer/ReportRenderer.h"
#include "viewer/ViewerSettings.h"
#include "viewer/xmlParser.h"

namespace {

// An 8 x 8 grey JPEG; with a size, its frame header claims that size.
std::string SmallJpeg(int claimedWidth = 0, int claimedHeight = 0) {
    std::string jpeg = testsupport::EncodeJpeg(
        8, 8, testsupport::JpegColours::kYCbCr, [](int, int, unsigned char* rgb) { std::fill_n(rgb, 3, 0x80); }, false,
        75);
    if (claimedWidth > 0)
        fuzz::Check(testsupport::ClaimJpegSize(jpeg, claimedWidth, claimedHeight), "frame header found");
    return jpeg;
}

const std::string& Folder() {
    static const std::string dir = [] {
        const std::string d = fuzz::ScratchDir("report-file");
        fuzz::Check(platform::AtomicWriteFile(d + "/logo.jpg", SmallJpeg()), "picture written");
        fuzz::Check(platform::AtomicWriteFile(d + "/huge.jpg", SmallJpeg(20000, 20000)), "picture written");
        fuzz::Check(platform::AtomicWriteFile(d + "/logo.bmp", testsupport::BmpHeaderClaiming(20, 10)),
                    "picture written");
        fuzz::Check(platform::AtomicWriteFile(d + "/huge.bmp", testsupport::BmpHeaderClaiming(20000, 20000)),
                    "picture written");
        return d;
    }();
    return dir;
}

struct Layout {
    std::vector<std::string> loadErrors;
    std::map<std::string, int> refused;  // messages per picture refused
    std::map<std::string, int> loads;  // ".bmp" loads per path
    int cutTold = 0;  // messages of a text cut
    PageModel model;
};

Layout Lay(const std::string& path, bool batch) {
    static const FixedWidthMeasurer measurer;
    Layout out;
    ReportRenderer renderer(ViewerSettings(), measurer);
    renderer.batch = batch;
    renderer.bmpLoader = [&out](const std::string& file, std::string*) {
        ++out.loads[file];
        const std::optional<PictureSize> claimed = BmpFileSize(file);
        fuzz::Check(!claimed || PictureFitsPage(claimed->width, claimed->height), "a picture too large is not loaded");
        auto bmp = std::make_shared<PageBitmap>();
        bmp->width = 20;
        bmp->height = 10;
        bmp->rgb.assign(20 * 10 * 3, 0x80);
        return bmp;
    };
    out.model = renderer.LayoutFile(path, [&out](const std::string& caption, const std::string& text) {
        fuzz::Check(text.size() <= 1999, "a message fits its box");
        if (caption == "Picture not shown")
            ++out.refused[text];
        else if (caption == kTextCutCaption)
            ++out.cutTold;
        else
            out.loadErrors.push_back(text);
    });
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Folder() + "/report.xml";
    std::string text = fuzz::Text(data, size);
    for (std::size_t at = text.find("@/"); at != std::string::npos; at = text.find("@/", at + Folder().size() + 1))
        text.replace(at, 2, Folder() + "/");
    fuzz::Check(platform::AtomicWriteFile(path, text), "report written");
    for (bool batch : {false, true}) {
        const Layout layout = Lay(path, batch);
        fuzz::Check(layout.loadErrors.size() <= 1, "a load says what went wrong once");
        fuzz::Check(layout.cutTold <= 1, "a text cut is told once");
        for (const auto& [text, count] : layout.refused) fuzz::Check(count == 1, "a picture is refused once");
        for (const auto& [file, count] : layout.loads) fuzz::Check(count == 1, "a picture is loaded once");
        fuzz::Check(!layout.model.pages.empty(), "a report has a page");
        layout.model.Dump();
        gReportRoot = XMLNode();
        if (layout.loadErrors.empty() || layout.loadErrors[0].find("First Tag should be") == std::string::npos) break;
    }
    return 0;
}
