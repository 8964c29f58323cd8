// Report markup as the report window shows it: any bytes, as a file, read into
// lines, counted, drawn on the screen from a few scroll positions and printed
// page by page at 96 and 600 dpi, onto a canvas that reads a picture's size
// from its header as the window does. A folder of pictures is at hand, named
// by "@/" in the input: "logo.bmp" (20 x 10) and "huge.bmp" (a header
// claiming 20000 x 20000).
//
// Whatever the numbers of the lines, every position stays within what a
// page can hold, font sizes within 1 to 20, and no picture larger than a page
// is drawn.
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "common/TextLines.h"
#include "platform/core/Files.h"
#include "platform/core/Pictures.h"
#include "season/ReportMarkup.h"

namespace {

class CheckingCanvas : public ReportCanvas {
public:
    explicit CheckingCanvas(int dpi) : dpi_(dpi) {}
    int DpiX() const override { return dpi_; }
    int DpiY() const override { return dpi_; }
    void SetFont(const std::string&, int size, bool) override {
        fuzz::Check(size >= 1 && size <= 20, "a font size is 1 to 20 points");
    }
    void SetFontColor(uint32_t) override {}
    void SetBackColor(uint32_t) override {}
    void DrawText(int x, int, const std::string&) override {
        fuzz::Check(x >= -2 * Reach() && x <= 2 * Reach(), "text starts on or beside the page");
    }
    bool LoadImage(const std::string& path, int& width, int& height, std::string&) override {
        const std::optional<PictureSize> size = BmpFileSize(path);
        if (!size || size->width <= 0 || size->height <= 0) return false;
        width = static_cast<int>(std::min<long long>(size->width, INT32_MAX));
        height = static_cast<int>(std::min<long long>(size->height, INT32_MAX));
        loaded_ = PictureFitsPage(size->width, size->height);
        return true;
    }
    void DrawImage(int, int, int width, int height) override {
        fuzz::Check(loaded_, "only a picture a page can show is drawn");
        fuzz::Check(width >= 0 && width <= Reach() && height >= 0 && height <= Reach(), "a picture fits a page");
    }

private:
    long long Reach() const { return static_cast<long long>(kMarkupMaxPageInches) * dpi_; }
    int dpi_;
    bool loaded_ = false;
};

// A ".bmp" header claiming width x height.
std::string BmpHeader(std::uint32_t width, std::uint32_t height) {
    std::string b = "BM" + std::string(12, '\0');
    for (std::uint32_t v : {40u, width, height})
        for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    b.resize(54, '\0');
    return b;
}

const std::string& Folder() {
    static const std::string dir = [] {
        const std::string d = fuzz::ScratchDir("report-markup");
        fuzz::Check(platform::AtomicWriteFile(d + "/logo.bmp", BmpHeader(20, 10)), "picture written");
        fuzz::Check(platform::AtomicWriteFile(d + "/huge.bmp", BmpHeader(20000, 20000)), "picture written");
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = fuzz::Text(data, size);
    for (std::size_t at = text.find("@/"); at != std::string::npos; at = text.find("@/", at + Folder().size() + 1))
        text.replace(at, 2, Folder() + "/");
    const std::string path = Folder() + "/report.txt";
    fuzz::Check(platform::AtomicWriteFile(path, text), "report written");

    ReportLayout layout;
    fuzz::Check(ReadTextLines(path, layout.lines), "report read");
    CountReportPages(layout);
    fuzz::Check(layout.pageCount >= 1 && layout.textLineCount <= static_cast<int>(layout.lines.size()),
                "pages and lines counted");
    ReportCopyText(layout.lines);
    for (int scroll : {0, 1, layout.textLineCount / 2}) {
        CheckingCanvas screen(96);
        layout.scrollLine = scroll;
        DrawReportLines(layout, screen, kDrawScreen, 0);
    }
    for (int dpi : {96, 600}) {
        CheckingCanvas printer(dpi);
        for (int page = 1; page <= std::min(layout.pageCount, 20); ++page)
            DrawReportLines(layout, printer, kDrawPrinter, page);
    }
    return 0;
}
