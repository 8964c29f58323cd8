// Layout of the report viewer: a 200-page report of titles and shaded, boxed
// tables, parsed and laid out onto the page model with the fixed-width
// measurer; and the memory the laid-out page model keeps, against the size of
// the report XML it came from.
#include "bench/BenchReport.h"
#include "platform/core/PageModel.h"
#include "viewer/ReportRenderer.h"
#include "viewer/xmlParser.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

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

// Bytes of heap in use now.
size_t HeapInUse() { return mallinfo2().uordblks; }

// Heap bytes the page model of the 200-page report keeps per page, against
// the report XML's bytes per page (ratio = model / XML).
void BM_PageModelMemory(benchmark::State& state) {
    FixedWidthMeasurer measurer;
    XMLParseResult result;
    XMLNode root = BuildXmlTree(Report200(), "report", &result);
    double modelBytes = 0;
    size_t pages = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = HeapInUse();
        auto model = std::make_unique<PageModel>();
        {
            ReportRenderer renderer(ViewerSettings(), measurer);
            *model = renderer.Layout(root);
        }
        modelBytes = static_cast<double>(HeapInUse() - before);
        pages = model->pages.size();
        benchmark::DoNotOptimize(model.get());
    }
    const double xmlPerPage = static_cast<double>(Report200().size()) / static_cast<double>(pages);
    const double modelPerPage = modelBytes / static_cast<double>(pages);
    state.counters["xml_bytes_per_page"] = xmlPerPage;
    state.counters["model_bytes_per_page"] = modelPerPage;
    state.counters["ratio"] = modelPerPage / xmlPerPage;
}
BENCHMARK(BM_PageModelMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
