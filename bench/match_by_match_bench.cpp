// The individual match-by-match report compiles the season once for the
// player list and then once for every player's singles and every player's
// doubles table: with 8 players, 17 compiles. Inside the report each match
// file is parsed once, so the whole report should cost a small multiple of a
// single compile that parses every file. The figure is the CPU time of
// BM_IndividualReport over that of BM_OneCompile_Ref (one compile of the
// same season, every file parsed); BM_TeamReport (one compile and a row per
// match) is shown beside it.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSeason.h"

namespace {

using benchseason::Season;

Season& TheSeason() {
    static Season season{"moxtn-gbg-bench-"};
    return season;
}

void BM_IndividualReport(benchmark::State& state) {
    if (!TheSeason().ok) state.SkipWithError("season setup failed");
    const std::string path = gConfig.ReportFilePath("indiv.gbg");
    for (auto _ : state)
        if (!WriteIndividualMatchByMatchReport(GetMainOptions(), gSeason, path))
            state.SkipWithError("report not written");
}

void BM_TeamReport(benchmark::State& state) {
    if (!TheSeason().ok) state.SkipWithError("season setup failed");
    const std::string path = gConfig.ReportFilePath("team.gbg");
    for (auto _ : state)
        if (!WriteTeamMatchByMatchReport(GetMainOptions(), gSeason, path)) state.SkipWithError("report not written");
}

void BM_OneCompile_Ref(benchmark::State& state) {
    if (!TheSeason().ok) state.SkipWithError("season setup failed");
    for (auto _ : state) CompileSeason(GetMainOptions(), gSeason, "NSU");
}

}  // namespace

BENCHMARK(BM_IndividualReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TeamReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneCompile_Ref)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
