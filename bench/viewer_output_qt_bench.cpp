// The viewer's saves of reports of pictures, with Qt.
//
// BM_PdfSavePeakMemory/N: a report of 2N pages, each with a photograph of
// its own (a 1600 x 1200 JPEG file, noisy as a photograph of grass, so the
// PDF is large), laid out and saved as PDF by "Save as PDF". Each run is a
// child process of this program, which reads its own peak of resident
// memory (VmHWM, set back between the steps through /proc/self/clear_refs),
// so what Qt allocates counts too. "layout_mb" is what the layout took at
// its peak, the reference; "save_extra_mb" what the save took at its peak
// beyond what was held before it; "pdf_mb" the file's size. The save writes
// the PDF into its file as Qt's engine makes it, so its extra memory is the
// engine's work on one picture, whatever the size of the PDF: goal "growth"
// (the save's extra over that of the report half the size) at most 1.1, so
// "extra_over_pdf" and "extra_over_layout" fall as the report grows.
// "whole_extra_mb" is the same save made whole in memory before it is
// written, as the viewer did before: it grows with the PDF. On the machine
// it was written on: 11 MB at every size (PDF of 2.4 to 39 MB, layout of 15
// to 180 MB), growth 0.99 to 1.00; made whole, 13 to 49 MB.
//
// BM_HtmlSizeAgainstPdf/K: the HTML and the PDF of 8 pages of photographs,
// read from JPEG files (K = 0) or from 24-bit bitmap files of the same
// pictures (K = 1). An HTML page stores a JPEG as its own bytes and any other
// picture as a lossless PNG. Goal for the JPEG photographs: "html_over_pdf"
// at most 1.5 (the PDF's engine stores photographs as JPEG too). A bitmap is
// stored losslessly in the HTML, while the PDF engine makes it a JPEG: the
// ratio of that kind is reported beside it, without a goal. There: 1.09 for
// the JPEG files (10.5 MB beside 9.6 MB), 5.1 for the bitmaps (51 MB of
// PNG beside 10 MB).
#include "bench/BenchMain.h"
#include "platform/core/Files.h"
#include "platform/qt/PagePainter.h"
#include "platform/qt/QtText.h"
#include "viewer/ReportRenderer.h"
#include "viewer/qt/ReportOutput.h"
#include "viewer/qt/ReportPreview.h"
#include "viewer/xmlParser.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace vistrel;

namespace {

constexpr int kPictureWidth = 1600;
constexpr int kPictureHeight = 1200;
constexpr int kMostPictures = 32;

// A photograph as a compressor sees one: smooth shades with a fine grain.
QImage Photograph(int seed) {
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB888);
    std::mt19937 grain(static_cast<unsigned>(seed));
    std::uniform_int_distribution<int> noise(-40, 40);
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const int base[3] = {(x / 7 + seed * 40) % 200, (y / 5 + x / 11) % 220, (x + y) / 17 % 180};
            for (int c = 0; c < 3; ++c) row[x * 3 + c] = static_cast<uchar>(std::clamp(base[c] + noise(grain), 0, 255));
        }
    }
    return image;
}

// A folder of its own with the pictures, as JPEG files and as bitmaps.
struct PictureFolder {
    fs::path dir;
    PictureFolder() {
        std::string templ = (fs::temp_directory_path() / "vistrel-output-bench-XXXXXX").string();
        dir = mkdtemp(templ.data());
        for (int i = 0; i < kMostPictures; ++i) {
            const QImage photo = Photograph(i);
            photo.save(ToQPath(Jpeg(i)), "JPG", 90);
            if (i < 8) photo.save(ToQPath(Bitmap(i)), "BMP");
        }
    }
    ~PictureFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string Jpeg(int i) const { return (dir / ("photo" + std::to_string(i) + ".jpg")).string(); }
    std::string Bitmap(int i) const { return (dir / ("photo" + std::to_string(i) + ".bmp")).string(); }
};

// A report of one picture a page, each under its title.
std::string PicturesReport(const std::vector<std::string>& files) {
    std::string xml = "<report>\n";
    for (std::size_t p = 0; p < files.size(); ++p) {
        if (p > 0) xml += "<page/>\n";
        xml += "<text size=\"14\" bold text=\"Photograph " + std::to_string(p + 1) + "\"/>\n";
        xml += "<image src=\"" + files[p] + "\" x=\"left\" w=\"7.5\" h=\"5.6\"/>\n";
    }
    return xml + "</report>\n";
}

PageModel LayOut(const std::vector<std::string>& files) {
    XMLParseResult result;
    const XMLNode root = BuildXmlTree(PicturesReport(files), "report", &result);
    ReportRenderer renderer(ViewerSettings(), ReportMeasurer());
    renderer.bmpLoader = LoadBmpWithQt;
    return renderer.Layout(root);
}

// ---- Memory of a child process -------------------------------------------------

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM").
double StatusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) * 1024;
    return 0;
}

// Sets the peak of resident memory back to what is resident now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The save as the viewer made it before: the whole PDF in memory, then
// written.
bool SaveWholeInMemory(const PageModel& model, const std::string& path) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(model.pageWidth, model.pageHeight), QPageSize::Inch),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&writer)) return false;
        PagePictures pictures;
        for (std::size_t p = 0; p < model.pages.size(); ++p) {
            if (p > 0) writer.newPage();
            PaintPage(painter, model, static_cast<int>(p), 600, 600, pictures);
        }
        if (!painter.end()) return false;
    }
    return platform::AtomicWriteFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The child: lays out 2N pages of pictures and saves them ("stream": as the
// viewer saves, "whole": made whole in memory first); prints "layout_bytes
// save_extra_bytes pdf_bytes".
int ChildPdfPeak(int argc, char** argv) {
    QApplication app(argc, argv);
    const fs::path dir = argv[2];
    const int pages = 2 * std::atoi(argv[3]);
    const bool whole = std::strcmp(argv[4], "whole") == 0;
    std::vector<std::string> files;
    for (int i = 0; i < pages; ++i) files.push_back((dir / ("photo" + std::to_string(i) + ".jpg")).string());
    malloc_trim(0);
    const double beforeLayout = StatusBytes("VmRSS");
    ResetPeak();
    const PageModel model = LayOut(files);
    const double layout = StatusBytes("VmHWM") - beforeLayout;
    malloc_trim(0);
    const double beforeSave = StatusBytes("VmRSS");
    ResetPeak();
    const std::string pdf = (dir / (std::string(argv[4]) + argv[3] + ".pdf")).string();
    const bool saved = whole ? SaveWholeInMemory(model, pdf) : SavePageModelAs(model, pdf, "Photographs");
    const double extra = StatusBytes("VmHWM") - beforeSave;
    struct stat st {};
    ::stat(pdf.c_str(), &st);
    ::unlink(pdf.c_str());
    std::printf("%.0f %.0f %lld\n", layout, extra, static_cast<long long>(st.st_size));
    return saved ? 0 : 1;
}

// Runs the child, without a shell; false when it failed.
bool RunChild(const std::string& dir, int n, const char* mode, double& layout, double& extra, double& pdf) {
    int out[2];
    if (::pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {"/proc/self/exe", "--pdf-peak", dir, std::to_string(n), mode};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string said;
    char buffer[256];
    for (ssize_t got; spawned && (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(got));
    ::close(out[0]);
    int status = 0;
    if (!spawned || ::waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::sscanf(said.c_str(), "%lf %lf %lf", &layout, &extra, &pdf) == 3;
}

const PictureFolder& Pictures() {
    static const PictureFolder folder;
    return folder;
}

constexpr double kMb = 1024.0 * 1024.0;

void BM_PdfSavePeakMemory(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string dir = Pictures().dir.string();
    double layout = 0, extra = 0, pdf = 0, wholeLayout = 0, wholeExtra = 0, wholePdf = 0;
    bool failed = false;
    for (auto _ : state) {
        failed = !RunChild(dir, n, "stream", layout, extra, pdf) || failed;
        failed = !RunChild(dir, n, "whole", wholeLayout, wholeExtra, wholePdf) || failed;
    }
    if (failed) state.SkipWithError("a child process failed");
    static double smallerExtra = 0;
    state.counters["pages"] = 2.0 * n;
    state.counters["layout_mb"] = layout / kMb;
    state.counters["pdf_mb"] = pdf / kMb;
    state.counters["save_extra_mb"] = extra / kMb;
    state.counters["extra_over_layout"] = layout > 0 ? extra / layout : 0;
    state.counters["extra_over_pdf"] = pdf > 0 ? extra / pdf : 0;
    state.counters["whole_extra_mb"] = wholeExtra / kMb;
    if (smallerExtra > 0) state.counters["growth"] = extra / smallerExtra;
    smallerExtra = extra;
}
BENCHMARK(BM_PdfSavePeakMemory)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HtmlSizeAgainstPdf(benchmark::State& state) {
    const bool bitmaps = state.range(0) == 1;
    std::vector<std::string> files;
    for (int i = 0; i < 8; ++i) files.push_back(bitmaps ? Pictures().Bitmap(i) : Pictures().Jpeg(i));
    const PageModel model = LayOut(files);
    const std::string html = (Pictures().dir / "photos.html").string();
    const std::string pdf = (Pictures().dir / "photos.pdf").string();
    double htmlMs = 0, pdfMs = 0;
    bool failed = false;
    for (auto _ : state) {
        htmlMs = benchmain::MillisecondsOf([&] { failed = !SavePageModelAs(model, html, "Photographs") || failed; });
        pdfMs = benchmain::MillisecondsOf([&] { failed = !SavePageModelAs(model, pdf, "Photographs") || failed; });
    }
    if (failed) state.SkipWithError("a file could not be saved");
    double pictureBytes = 0;
    for (const std::string& file : files) pictureBytes += static_cast<double>(fs::file_size(file));
    const double htmlBytes = static_cast<double>(fs::file_size(html));
    const double pdfBytes = static_cast<double>(fs::file_size(pdf));
    state.counters["pictures_mb"] = pictureBytes / kMb;
    state.counters["html_mb"] = htmlBytes / kMb;
    state.counters["pdf_mb"] = pdfBytes / kMb;
    state.counters["html_over_pdf"] = htmlBytes / pdfBytes;
    state.counters["html_ms"] = htmlMs;
    state.counters["pdf_ms"] = pdfMs;
    fs::remove(html);
    fs::remove(pdf);
}
BENCHMARK(BM_HtmlSizeAgainstPdf)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && std::strcmp(argv[1], "--pdf-peak") == 0) return ChildPdfPeak(argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    return benchmain::RunThen(argc, argv, nullptr);
}
