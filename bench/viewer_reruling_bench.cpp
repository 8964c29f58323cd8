// Ruler changes of the report viewer on tables of many stops, and pages that
// look the report's titles up.
//
// BM_ReRulingByStopLists lays out a table of 10,000, 20,000 and 40,000 stops
// whose one ruler change names every stop in its "top" and "bot" lists, and,
// in the same run, the same table changed by a scheme ("boxtop", no lists).
// Each list is read once per change, so the layout's time grows with the
// stops as the file does: "growth" is the time with lists over that of the
// next smaller table (half the stops), "ratio" the time with lists over the
// time with the scheme. Goals: growth at most 2.6, ratio at most 5 (1.5 to
// 2.2 and 1.0 to 2.0 on the machine it was written on, busy with other work;
// when each stop searched the whole of each list, growth was 3.7 to 4.1 and
// the ratio 72 at 10,000 stops already).
//
// BM_ManyReRulings lays out a table of 10,000, 20,000 and 40,000 stops
// changed as many times (a ruler change before each of as many rows of
// three cells). A change costs its own attributes, not the stops: "growth"
// is the time over that of the next smaller table, goal at most 2.6 (about
// 2 on the machine it was written on; 4 to 5.7 when every change set every
// stop again, 5.4 seconds at 20,000).
//
// BM_PagesLookingUpTitles lays out 20,000, 40,000 and 80,000 pages, each
// started by a page element that repeats the titles, in a report whose
// titles element stands after the pages (so a search from the first child
// passes every page element). The titles are looked up once per report:
// "growth" is the time over that of the next smaller report (half the
// pages), goal at most 2.6 (about 2 on the machine it was written on; 4.0
// when every page searched the report's children, 5.8 seconds at 20,000
// pages).
#include "bench/BenchMain.h"
#include "platform/core/PageModel.h"
#include "viewer/ReportRenderer.h"
#include "viewer/xmlParser.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

// A table of `stops` stops re-ruled once, by lists naming every stop or by
// a scheme, and one row of three cells.
std::string ReRuledTable(int stops, bool byLists) {
    std::string xml = "<report><table><ruler>";
    for (int i = 0; i < stops; ++i) xml += "<tab width=\"1\"/>";
    xml += "</ruler><tr><reruler ";
    if (byLists) {
        std::string list = ".";
        for (int i = 0; i < stops; ++i) list += std::to_string(i) + ".";
        xml += "top=\"" + list + "\" bot=\"" + list + "\"";
    } else {
        xml += "scheme=\"boxtop\"";
    }
    return xml + "/><td text=\"a\"/><td text=\"b\"/><td text=\"c\"/></tr></table></report>";
}

constexpr double kNoTime = 1e300;

// Milliseconds of one layout of root. The benchmarks keep the fastest of
// their runs, the one least disturbed by the rest of the machine.
double LayoutMs(const XMLNode& root) {
    FixedWidthMeasurer measurer;
    const benchmain::Stopwatch watch;
    ReportRenderer renderer(ViewerSettings(), measurer);
    PageModel model = renderer.Layout(root);
    benchmark::DoNotOptimize(model.pages.data());
    return watch.Milliseconds();
}

// Lays xml out once per iteration and reports the fastest layout, and its
// growth over the fastest of the benchmark's previous (half as large) run,
// kept in smaller.
void FastestLayoutAndGrowth(benchmark::State& state, const std::string& xml, double& smaller) {
    XMLParseResult result;
    const XMLNode root = BuildXmlTree(xml, "report", &result);
    double ms = kNoTime;
    for (auto _ : state) ms = std::min(ms, LayoutMs(root));
    state.counters["layout_ms"] = ms;
    if (smaller > 0) state.counters["growth"] = ms / smaller;
    smaller = ms;
}

void BM_ReRulingByStopLists(benchmark::State& state) {
    const int stops = static_cast<int>(state.range(0));
    XMLParseResult result;
    const XMLNode lists = BuildXmlTree(ReRuledTable(stops, true), "report", &result);
    const XMLNode scheme = BuildXmlTree(ReRuledTable(stops, false), "report", &result);
    double listsMs = kNoTime, schemeMs = kNoTime;
    for (auto _ : state) {
        listsMs = std::min(listsMs, LayoutMs(lists));
        schemeMs = std::min(schemeMs, LayoutMs(scheme));
    }
    static double smaller = 0;
    state.counters["lists_ms"] = listsMs;
    state.counters["scheme_ms"] = schemeMs;
    state.counters["ratio"] = listsMs / schemeMs;
    if (smaller > 0) state.counters["growth"] = listsMs / smaller;
    smaller = listsMs;
}
BENCHMARK(BM_ReRulingByStopLists)->Arg(10000)->Arg(20000)->Arg(40000)->Iterations(20)->Unit(benchmark::kMillisecond);

// `stops` stops changed before each of as many rows.
std::string ManyReRulings(int stops) {
    std::string xml = "<report><table><ruler>";
    for (int i = 0; i < stops; ++i) xml += "<tab width=\"1\"/>";
    xml += "</ruler>";
    for (int i = 0; i < stops; ++i)
        xml += i % 2 ? "<tr><reruler scheme=\"all\"/><td text=\"a\"/><td text=\"b\"/><td text=\"c\"/></tr>"
                     : "<tr><reruler/><td text=\"a\"/><td text=\"b\"/><td text=\"c\"/></tr>";
    return xml + "</table></report>";
}

void BM_ManyReRulings(benchmark::State& state) {
    static double smaller = 0;
    FastestLayoutAndGrowth(state, ManyReRulings(static_cast<int>(state.range(0))), smaller);
}
BENCHMARK(BM_ManyReRulings)->Arg(10000)->Arg(20000)->Arg(40000)->Iterations(10)->Unit(benchmark::kMillisecond);

// `pages` pages, each after the first begun by a page element repeating
// the titles, which stand at the report's end.
std::string TitlesLastReport(int pages) {
    std::string xml = "<report><text text=\"First page\"/>";
    for (int p = 1; p < pages; ++p) xml += "<page titles/><text text=\"Page\"/>";
    return xml + "<titles><title text=\"Titles\"/></titles></report>";
}

void BM_PagesLookingUpTitles(benchmark::State& state) {
    static double smaller = 0;
    FastestLayoutAndGrowth(state, TitlesLastReport(static_cast<int>(state.range(0))), smaller);
}
BENCHMARK(BM_PagesLookingUpTitles)->Arg(20000)->Arg(40000)->Arg(80000)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
