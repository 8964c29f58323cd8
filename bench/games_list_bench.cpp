// Loading a games list whose every match id is listed twice (each match is
// then read once and the list named for each id it repeats), as a run reads
// it (a compile, a site), at 8,000 to 64,000 ids, and the same ids listed
// once. The reference, measured beside each load in the same repetition
// (the order alternates), reads the same file and parses it with plain expat
// (References.h). The figure is the median of the load's time over the
// reference's; the goal: it grows at most 1.3x when the ids double (the time
// per id grows with the file, not with the ids repeated). The table at the
// end gives the figure and the time per id by size and the growth at each
// doubling.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/References.h"
#include "season/GamesList.h"
#include "season/LeftOut.h"
#include "season/MoxConfiguration.h"
#include "tests/support/TempFolder.h"

namespace {

using benchmain::Median;
using benchmain::SecondsOf;

// A games list as the program writes it: ids M0 .. M(ids - 1), the whole
// run of them `times` times over.
std::string ListText(int ids, int times) {
    std::string text =
        "<tngameslist source=\"Moxtn Tennis\" version=\"1.0.0\" date=\"3/7/2026\">\r\n"
        "  <venue type=\"Outdoor\" season=\"2025-26\" ncaadivision=\"I\"></venue>\r\n"
        "  <team id=\"NSU\" name=\"North State University\" code=\"NSU\">\r\n";
    for (int t = 0; t < times; ++t)
        for (int i = 0; i < ids; ++i)
            text += "    <game id=\"M" + std::to_string(i) + "\" desc=\"Opponent " + std::to_string(i % 40) +
                    " vs North State University (3/7/2026)\"></game>\r\n";
    text += "  </team>\r\n</tngameslist>\r\n";
    return text;
}

struct Figure {
    double ratio = 0;
    double usPerId = 0;
};
// By times listed, then by ids.
std::map<int, std::map<int, Figure>>& Figures() {
    static std::map<int, std::map<int, Figure>> figures;
    return figures;
}

void BM_LoadGamesList(benchmark::State& state) {
    const int ids = static_cast<int>(state.range(0));
    const int times = static_cast<int>(state.range(1));
    testsupport::TempFolder folder{"moxtn-games-list-bench-"};
    gConfig.gameExt = "xtg";
    gConfig.gamesExt = "xtd";
    gConfig.gamesRoot = "tngameslist";
    gConfig.dataDir = folder.path();
    gConfig.SetDataDirectory();
    const std::string path = folder.File("NSU.xtd");
    const std::string text = ListText(ids, times);
    std::vector<double> ratios, perId;
    int iteration = 0;
    for (auto _ : state) {
        // Written anew each time, so the load reads and parses the file and
        // does not take what it kept of the last read.
        testsupport::WriteBytes(path, text);
        bool ok = true;
        auto load = [&] {
            LeftOutRun run("Games list");
            MoxGamesList list;
            list.LoadGamesList("NSU");
            ok = list.Count() == ids;
        };
        auto reference = [&] { benchmark::DoNotOptimize(benchref::PlainExpat(benchref::ReadWhole(path))); };
        const auto [took, ref] = benchmain::TimedBesideReference(
            iteration++, [](auto& work) { return SecondsOf(work); }, load, reference);
        if (!ok) {
            state.SkipWithError("the list read is not one entry per match");
            return;
        }
        state.SetIterationTime(took);
        ratios.push_back(ref > 0 ? took / ref : 0);
        perId.push_back(took * 1e6 / ids);
    }
    const Figure figure{Median(ratios), Median(perId)};
    state.counters["vs_expat"] = figure.ratio;
    state.counters["us_per_id"] = figure.usPerId;
    Figures()[times][ids] = figure;
}

void PrintTable() {
    std::printf("\n%-14s %-44s %s\n", "ids listed", "load / expat at ids (us per id)", "growth at each doubling");
    for (const auto& [times, bySize] : Figures()) {
        std::printf("%-14s", times == 1 ? "once" : "twice");
        for (const auto& [ids, f] : bySize) std::printf(" %5i:%.2f (%.2f)", ids, f.ratio, f.usPerId);
        double last = 0;
        for (const auto& [ids, f] : bySize) {
            if (last > 0) std::printf(" %.2f", f.ratio / last);
            last = f.ratio;
        }
        std::printf("\n");
    }
    std::printf("goal: growth at most 1.3\n");
}

}  // namespace

BENCHMARK(BM_LoadGamesList)
    ->ArgNames({"ids", "times"})
    ->ArgsProduct({{8000, 16000, 32000, 64000}, {1, 2}})
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchmain::RunThen(argc, argv, &PrintTable); }
