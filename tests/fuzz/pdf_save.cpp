// The viewer's save as PDF (SavePageModelPdf: Qt's PDF engine painting
// every page into the safe writer's file) of any report and its pictures
// (SavedReport.h). A PDF save is slow, so a case keeps it small: its first
// eight pages, ".bmp" pictures of up to 64 x 64 pixels, and none that shows
// a picture of more than 1024 x 1024 pixels. Qt runs offscreen.
//
// The save is made whole: the file ends as a PDF ends, has a page for every
// page of the report, and stores each picture shown at most once, never as
// an empty image.
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzQt.h"
#include "SavedReport.h"
#include "viewer/qt/ReportOutput.h"

// fontconfig, which Qt asks for the fonts, keeps what it has read for the
// program's life: not a leak of the save.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

constexpr std::size_t kMostPages = 8;
constexpr std::size_t kMostBmpPixels = 64 * 64;
constexpr std::size_t kMostPixels = 1024 * 1024;

// The number after key in the object that begins at `at`; -1 when it has none.
long NumberAfter(const std::string& pdf, std::size_t at, std::string_view key) {
    const std::size_t end = pdf.find(">>", at);
    const std::size_t found = pdf.find(key, at);
    if (found == std::string::npos || found > end) return -1;
    return std::strtol(pdf.c_str() + found + key.size(), nullptr, 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::StartQt();
    fuzz::SavedReport report = fuzz::LayOutInput("pdf-save", data, size, kMostBmpPixels);
    if (report.model.pages.size() > kMostPages) report.model.pages.resize(kMostPages);
    const std::vector<const PageBitmap*> shown = fuzz::ShownPictures(report.model);
    for (const PageBitmap* picture : shown)
        if (static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) > kMostPixels)
            return 0;

    const std::string path = report.folder + "/saved.pdf";
    std::string error;
    fuzz::Check(vistrel::SavePageModelPdf(report.model, path, "Report", &error), "the PDF is saved");
    const std::string pdf = platform::ReadFileBytes(path).value_or("");
    fuzz::Check(pdf.starts_with("%PDF-") && pdf.ends_with("%%EOF\n"), "the PDF is whole");
    fuzz::Check(fuzz::Count(pdf, "/Type /Page\n") == report.model.pages.size(), "a page for every page");
    std::size_t images = 0;
    for (std::size_t at = pdf.find("/Subtype /Image"); at != std::string::npos;
         at = pdf.find("/Subtype /Image", at + 1)) {
        ++images;
        fuzz::Check(NumberAfter(pdf, at, "/Width ") > 0 && NumberAfter(pdf, at, "/Height ") > 0,
                    "a picture has a size");
        fuzz::Check(NumberAfter(pdf, at, "/Length ") > 0, "a picture is not empty");
    }
    fuzz::Check(images <= shown.size(), "each picture is stored at most once");
    return 0;
}
