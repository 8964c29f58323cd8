// The season statistics report compiles the season once for the results
// list and the tables and, in report XML, once more for the results table.
// Inside the report each match file is parsed once per compile, so the
// report should cost about one (markup) or two (report XML) compiles that
// parse every file. The figures are the CPU time of BM_StatsReportMarkup and
// BM_StatsReportXml over that of BM_OneCompile_Ref (one compile of the same
// season).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSeason.h"

namespace {

using benchseason::Season;

Season& TheSeason() {
    static Season season{"moxtn-stats-bench-"};
    return season;
}

// Writes team.ind with the viewer on (report XML) or off (markup).
void StatsReport(benchmark::State& state, bool xml) {
    if (!TheSeason().ok) state.SkipWithError("season setup failed");
    benchseason::WriteViewerSwitch(TheSeason().dir, xml);
    const std::string path = gConfig.ReportFilePath("team.ind");
    for (auto _ : state)
        if (!WriteSeasonStatsReport(GetMainOptions(), gSeason, path, 0)) state.SkipWithError("report not written");
}

void BM_StatsReportMarkup(benchmark::State& state) { StatsReport(state, false); }
void BM_StatsReportXml(benchmark::State& state) { StatsReport(state, true); }

void BM_OneCompile_Ref(benchmark::State& state) {
    if (!TheSeason().ok) state.SkipWithError("season setup failed");
    for (auto _ : state) CompileSeason(GetMainOptions(), gSeason, "NSU");
}

}  // namespace

BENCHMARK(BM_StatsReportMarkup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsReportXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneCompile_Ref)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
