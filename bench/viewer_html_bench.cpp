// The viewer's "Save as HTML" of a large report: pages of shaded, boxed
// tables (nine cells a row, 45 rows a page) with a title picture on every
// page, laid out with the fixed-width measurer and saved through the safe
// writer.
//
// This program counts every byte its heap hands out (operator new), so it
// knows the most the heap held at any moment. "model_bytes" is what the
// laid-out page model keeps, the reference: the save should cost little
// beyond the layout. "save_peak_bytes" is the most the heap held during the
// save above what it held before; "memory_ratio" is that over model_bytes.
// The HTML is written to its temporary file as it is made, and the picture
// once (a PNG, written a row at a time; the encoder's own memory, some
// hundreds of KB from malloc, is not counted here), so the save's peak is a
// buffer and a row of the picture whatever the size of the report. Goals: memory_ratio at most 0.1 at 100 pages and less
// beyond, "growth" (the save's peak over that of the next smaller report,
// four times smaller) at most 1.1. On the machine it was written on: 0.08,
// 0.027 and 0.0063, growth 1.0, a peak of 270 KB at every size. (Built whole
// in memory before it was written, the HTML took 3.8 to 5 times the model,
// growth 3.9 to 4.)
//
// The time is set beside one write and one sync of as many bytes
// ("time_ratio", goal at most 3; 0.6 to 1.5 there, 4 to 5 built whole).
#include "bench/BenchMain.h"
#include "bench/BenchReport.h"
#include "bench/HeapCount.h"
#include "bench/References.h"
#include "tests/support/TempFolder.h"
#include "viewer/HtmlExport.h"
#include "viewer/ReportRenderer.h"
#include "viewer/xmlParser.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using heapcount::HeldBy;

// A title picture of 300 x 200 pixels, as the settings' logo.
std::shared_ptr<PageBitmap> Logo() {
    auto bmp = std::make_shared<PageBitmap>();
    bmp->width = 300;
    bmp->height = 200;
    bmp->rgb.resize(300 * 200 * 3);
    for (std::size_t i = 0; i < bmp->rgb.size(); ++i) bmp->rgb[i] = static_cast<std::uint8_t>(i * 7 % 251);
    return bmp;
}

void BM_SaveHtmlMemory(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    const testsupport::TempFolder folder{"vistrel-html-bench-"};
    const std::string path = folder.File("report.html");
    FixedWidthMeasurer measurer;
    ViewerSettings settings;
    settings.image1 = "logo.bmp";
    settings.image1Enabled = true;
    settings.image1Height = "0.75";
    const std::shared_ptr<PageBitmap> logo = Logo();

    std::unique_ptr<PageModel> model;
    const auto layOut = [&] {
        model = std::make_unique<PageModel>();
        XMLParseResult result;
        const XMLNode root = BuildXmlTree(benchreport::BuildReport(pages, 45), "report", &result);
        ReportRenderer renderer(settings, measurer);
        renderer.bmpLoader = [&logo](const std::string&, std::string*) { return logo; };
        *model = renderer.Layout(root);
    };
    const double modelBytes = HeldBy(layOut).kept;

    double savePeak = 0, fileBytes = 0, saveMs = 0, plainMs = 0;
    bool failed = false;
    for (auto _ : state) {
        benchmain::Stopwatch watch;
        std::string error;
        savePeak =
            HeldBy([&] { failed = !WritePageModelHtml(*model, "Season Statistics", path, &error) || failed; }).peak;
        saveMs = watch.Milliseconds();
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) fileBytes = static_cast<double>(st.st_size);
        // The reference: as many bytes in one write and one sync.
        const std::string bytes(static_cast<std::size_t>(fileBytes), 'x');
        watch.Restart();
        failed = !benchref::WriteAndSync(folder.File("plain.html"), bytes) || failed;
        plainMs = watch.Milliseconds();
    }
    if (failed) state.SkipWithError("a file could not be written");
    static double smallerPeak = 0;
    state.counters["pages"] = static_cast<double>(model->pages.size());
    state.counters["model_bytes"] = modelBytes;
    state.counters["file_bytes"] = fileBytes;
    state.counters["save_peak_bytes"] = savePeak;
    state.counters["memory_ratio"] = savePeak / modelBytes;
    if (smallerPeak > 0) state.counters["growth"] = savePeak / smallerPeak;
    smallerPeak = savePeak;
    state.counters["save_ms"] = saveMs;
    state.counters["time_ratio"] = plainMs > 0 ? saveMs / plainMs : 0;
}
BENCHMARK(BM_SaveHtmlMemory)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
