// Layout of the report viewer: a 200-page report of titles and shaded, boxed
// tables, parsed and laid out onto the page model with the fixed-width
// measurer; the memory the laid-out page model keeps, against the size of
// the report XML it came from; and the viewer's load of that report file
// (read and tree built), beside one plain read of the same file. (Plain expat
// is no reference here: report XML has bare attribute flags, which expat
// rejects at the first one.)
//
// BM_RepeatedTitlesMemory lays out reports of many title lines, each page
// starting with the titles again, with pages and title lines growing
// together (a tenth as many title lines as pages). The page model keeps, on
// each page after the first, only the title lines on the paper, so its heap
// bytes over the report's bytes ("ratio") stay flat as the report grows:
// "growth" is the ratio over that of the next smaller report (three times
// smaller). Goals: ratio at most 100, growth at the largest at most 1.1
// (74 and 0.99 on the machine it was written on). (Were every line
// kept on every page, the ratio would grow with the report: some 1,000 at
// 9,000 pages, growth 3.)
//
// BM_PageOfManyFonts lays out one page of texts each in a font of its own,
// 1,000, 8,000 and 64,000 of them, measured through the measurement cache as
// the viewer measures: "ns_per_text" is the layout's time per text, "growth"
// that over the time per text of the next smaller page (eight times fewer
// fonts). The cache and the page find a font in a time that does not grow
// with the fonts; what grows is the cost of memory no longer in the
// processor's caches. Goal growth at most 3 at both sizes (1.1 to 1.2 and
// 1.9 to 2.2 on the machine it was written on, 0.5 to 2 microseconds a text;
// the page searching its fonts one by one gave 6.5 and 8.6, and 80
// microseconds a text at 64,000, without the cache).
#include "bench/BenchMain.h"
#include "bench/BenchReport.h"
#include "bench/References.h"
#include "platform/core/LargeBlocks.h"
#include "platform/core/PageModel.h"
#include "viewer/CachedMeasurer.h"
#include "viewer/ReportRenderer.h"
#include "viewer/xmlParser.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using benchreport::Report200;

void BM_Layout200Pages(benchmark::State& state) {
    FixedWidthMeasurer measurer;
    XMLParseResult result;
    XMLNode root = BuildXmlTree(Report200(), "report", &result);
    size_t pages = 0;
    for (auto _ : state) {
        ReportRenderer renderer(ViewerSettings(), measurer);
        PageModel model = renderer.Layout(root);
        pages = model.pages.size();
        benchmark::DoNotOptimize(model.pages.data());
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_Layout200Pages)->Unit(benchmark::kMillisecond);

void BM_ParseAndLayout200Pages(benchmark::State& state) {
    FixedWidthMeasurer measurer;
    for (auto _ : state) {
        XMLParseResult result;
        XMLNode root = BuildXmlTree(Report200(), "report", &result);
        ReportRenderer renderer(ViewerSettings(), measurer);
        PageModel model = renderer.Layout(root);
        benchmark::DoNotOptimize(model.pages.data());
    }
    state.counters["bytes"] = static_cast<double>(Report200().size());
}
BENCHMARK(BM_ParseAndLayout200Pages)->Unit(benchmark::kMillisecond);

// The 200-page report as a file, in a folder of its own removed at the end.
struct ReportFile {
    std::string dir, path;
    ReportFile() {
        char templ[] = "/tmp/vistrel-layout-bench-XXXXXX";
        dir = mkdtemp(templ);
        path = dir + "/report.rpx";
        benchref::WriteAndSync(path, Report200());
    }
    ~ReportFile() {
        ::unlink(path.c_str());
        ::rmdir(dir.c_str());
    }
};

const ReportFile& TheReportFile() {
    static const ReportFile file;
    return file;
}

// Minor page faults of this process so far: pages of memory touched for the
// first time.
long PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The viewer's load of the report: the file read, its encoding found and its
// tree built (the first step before the first page). "faults" counts the
// pages of fresh memory one load touches, which is most of its cost where
// the first touch of a page is dear.
void BM_LoadReport200(benchmark::State& state) {
    const std::string& path = TheReportFile().path;
    const long faults = PageFaults();
    for (auto _ : state) {
        XMLParseResult result;
        XMLNode root = LoadXmlDocument(
            path, "report", [](const std::string&, const std::string&) { std::abort(); }, &result);
        benchmark::DoNotOptimize(root.ChildElementCount());
    }
    state.counters["faults"] = static_cast<double>(PageFaults() - faults) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Report200().size()));
}
BENCHMARK(BM_LoadReport200)->Unit(benchmark::kMillisecond);

// Reference: the same file read with one open and one read.
void BM_ReadReport200(benchmark::State& state) {
    const std::string& path = TheReportFile().path;
    for (auto _ : state) benchmark::DoNotOptimize(benchref::ReadWhole(path).size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Report200().size()));
}
BENCHMARK(BM_ReadReport200)->Unit(benchmark::kMillisecond);

// Bytes of heap in use now, blocks of their own mapping (the large ones)
// included.
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Lays root out and gives the heap bytes its page model keeps (the renderer
// gone) and its pages.
double ModelHeapBytes(const XMLNode& root, size_t* pages) {
    FixedWidthMeasurer measurer;
    malloc_trim(0);
    const size_t before = HeapInUse();
    auto model = std::make_unique<PageModel>();
    {
        ReportRenderer renderer(ViewerSettings(), measurer);
        *model = renderer.Layout(root);
    }
    const double bytes = static_cast<double>(HeapInUse() - before);
    *pages = model->pages.size();
    benchmark::DoNotOptimize(model.get());
    return bytes;
}

// Heap bytes the page model of the 200-page report keeps per page, against
// the report XML's bytes per page (ratio = model / XML).
void BM_PageModelMemory(benchmark::State& state) {
    XMLParseResult result;
    XMLNode root = BuildXmlTree(Report200(), "report", &result);
    double modelBytes = 0;
    size_t pages = 0;
    for (auto _ : state) modelBytes = ModelHeapBytes(root, &pages);
    const double xmlPerPage = static_cast<double>(Report200().size()) / static_cast<double>(pages);
    const double modelPerPage = modelBytes / static_cast<double>(pages);
    state.counters["xml_bytes_per_page"] = xmlPerPage;
    state.counters["model_bytes_per_page"] = modelPerPage;
    state.counters["ratio"] = modelPerPage / xmlPerPage;
}
BENCHMARK(BM_PageModelMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// A report of `titles` title lines and `pages` pages, each page after the
// first starting with the titles again.
std::string RepeatedTitlesReport(int titles, int pages) {
    std::string xml = "<report><titles>";
    for (int i = 0; i < titles; ++i) xml += "<title text=\"Title line " + std::to_string(i) + "\"/>";
    xml += "</titles><text text=\"First page\"/>";
    for (int p = 1; p < pages; ++p) xml += "<page titles/><text text=\"Page " + std::to_string(p + 1) + "\"/>";
    return xml + "</report>";
}

void BM_RepeatedTitlesMemory(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    const std::string xml = RepeatedTitlesReport(pages / 10, pages);
    XMLParseResult result;
    const XMLNode root = BuildXmlTree(xml, "report", &result);
    double modelBytes = 0;
    size_t laidOut = 0;
    for (auto _ : state) modelBytes = ModelHeapBytes(root, &laidOut);
    static double smallerRatio = 0;
    const double ratio = modelBytes / static_cast<double>(xml.size());
    state.counters["pages"] = static_cast<double>(laidOut);
    state.counters["report_bytes"] = static_cast<double>(xml.size());
    state.counters["model_bytes"] = modelBytes;
    state.counters["ratio"] = ratio;
    if (smallerRatio > 0) state.counters["growth"] = ratio / smallerRatio;
    smallerRatio = ratio;
}
BENCHMARK(BM_RepeatedTitlesMemory)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond)->Iterations(1);

// One page of `fonts` texts on one line, each in a size of its own.
std::string ManyFontsReport(int fonts) {
    std::string xml = "<report>";
    for (int i = 0; i < fonts; ++i) {
        const std::string digits = std::to_string(i);
        xml += "<text size=\"6." + std::string(6 - digits.size(), '0') + digits + "\" text=\"x\" hover/>";
    }
    return xml + "</report>";
}

void BM_PageOfManyFonts(benchmark::State& state) {
    // The heap as the viewer has it, serving the page's arrays itself, so
    // that the time is the layout's and not the system's mapping them anew
    // for every run. (The last benchmark here: the others keep the heap as
    // they found it.)
    static const bool heap = (platform::ReserveHugePageHeap(std::size_t{16} << 20), true);
    benchmark::DoNotOptimize(heap);
    const int fonts = static_cast<int>(state.range(0));
    XMLParseResult result;
    const XMLNode root = BuildXmlTree(ManyFontsReport(fonts), "report", &result);
    FixedWidthMeasurer fixed;
    double spent = 0;
    size_t recorded = 0;
    for (auto _ : state) {
        // The layout is timed, not the freeing of what it made.
        const benchmain::Stopwatch watch;
        CachedMeasurer measurer(fixed);
        ReportRenderer renderer(ViewerSettings(), measurer);
        PageModel model = renderer.Layout(root);
        spent += watch.Seconds();
        recorded = model.pages.front().items.Fonts().size();
        benchmark::DoNotOptimize(model.pages.data());
    }
    static double smallerPerText = 0;
    const double perText = spent * 1e9 / static_cast<double>(state.iterations()) / fonts;
    state.counters["fonts"] = static_cast<double>(recorded);
    state.counters["ns_per_text"] = perText;
    if (smallerPerText > 0) state.counters["growth"] = perText / smallerPerText;
    smallerPerText = perText;
}
// A fixed number of runs each, about as long for every size: the growth
// compares each size with the one run before it.
BENCHMARK(BM_PageOfManyFonts)->Arg(1000)->Iterations(512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageOfManyFonts)->Arg(8000)->Iterations(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageOfManyFonts)->Arg(64000)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
