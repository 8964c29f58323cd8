// Adding lines to a GalList, as the line-file readers do (a divisions file,
// an include file: one short string item per line), at 125,000 to 2,000,000
// lines. The reference, measured beside each run in the same repetition
// (the order alternates), copies the same lines into separately allocated
// blocks kept in a std::vector. The figure is the median of the list's time
// over the reference's; the goal: it grows at most 1.15x when the lines
// double (the array grows by doubling, so its copies add up to about twice
// the lines, not to n^2 / 100 pointers). The table at the end gives the
// figure and the time per line by size and the growth at each doubling, and
// the pointers the growing array had to copy, per line: at most 2 (what a
// release build's moving of large blocks may hide from the time, a build
// with the sanitizers pays in full).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "bench/BenchMain.h"
#include "common/GalList.h"

namespace {

using benchmain::Median;
using benchmain::SecondsOf;

struct Figure {
    double ratio = 0;
    double nsPerLine = 0;
    double copiedPerLine = 0;  // item pointers in the array each time it grew, over the lines
};

std::map<int, Figure>& Figures() {
    static std::map<int, Figure> figures;
    return figures;
}

constexpr char kLine[] = "NSU";

void BM_GalListAdd(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    std::vector<double> ratios, perLine;
    double copied = 0;
    int iteration = 0;
    for (auto _ : state) {
        bool ok = true;
        auto add = [&] {
            GalList list;
            GalListInit(&list);
            copied = 0;
            for (int i = 0; i < lines; ++i) {
                if (list.count == list.capacity) copied += list.count;
                GalListAddStr(&list, kLine);
            }
            ok = GalListCount(&list) == lines;
            GalListFree(&list);
        };
        auto reference = [&] {
            std::vector<char*> items;
            for (int i = 0; i < lines; ++i) {
                char* item = static_cast<char*>(std::malloc(sizeof kLine));
                std::memcpy(item, kLine, sizeof kLine);
                items.push_back(item);
            }
            benchmark::DoNotOptimize(items.data());
            for (char* item : items) std::free(item);
        };
        const auto [took, ref] = benchmain::TimedBesideReference(
            iteration++, [](auto& work) { return SecondsOf(work); }, add, reference);
        if (!ok) {
            state.SkipWithError("the list does not hold every line");
            return;
        }
        state.SetIterationTime(took);
        ratios.push_back(ref > 0 ? took / ref : 0);
        perLine.push_back(took * 1e9 / lines);
    }
    const Figure figure{Median(ratios), Median(perLine), copied / lines};
    state.counters["vs_vector"] = figure.ratio;
    state.counters["copied_per_line"] = figure.copiedPerLine;
    state.counters["ns_per_line"] = figure.nsPerLine;
    Figures()[lines] = figure;
}

void PrintTable() {
    std::printf("\n%-10s %-70s %s\n", "", "add / vector at lines (ns per line)", "growth at each doubling");
    std::printf("%-10s", "GalList");
    for (const auto& [lines, f] : Figures()) std::printf(" %7i:%.2f (%.1f)", lines, f.ratio, f.nsPerLine);
    double last = 0;
    for (const auto& [lines, f] : Figures()) {
        if (last > 0) std::printf(" %.2f", f.ratio / last);
        last = f.ratio;
    }
    std::printf("\n%-10s", "copied");
    for (const auto& [lines, f] : Figures()) std::printf(" %7i:%.2f", lines, f.copiedPerLine);
    std::printf("\ngoal: growth at most 1.15; at most 2 pointers copied per line\n");
}

}  // namespace

BENCHMARK(BM_GalListAdd)
    ->ArgName("lines")
    ->Arg(125000)
    ->Arg(250000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Arg(2000000)
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchmain::RunThen(argc, argv, &PrintTable); }
