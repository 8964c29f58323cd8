// What the benchmark programs share: the main of one that prints a table of
// its figures after the runs (the ratios and growth the goals are stated
// in), the timing of a piece of work beside its reference, and the median
// those figures take of repeated runs.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace benchmain {

inline int RunThen(int argc, char** argv, void (*after)()) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (after) after();
    return 0;
}

// The seconds that pass while work runs.
template <typename Work>
double SecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times work and its reference with timeOf, the reference first on even
// iterations and last on odd ones, so that neither always meets the caches
// the other left. Returns {work's time, the reference's}.
template <typename TimeOf, typename Work, typename Reference>
auto TimedBesideReference(int iteration, TimeOf&& timeOf, Work&& work, Reference&& reference) {
    decltype(timeOf(work)) took{}, ref{};
    if (iteration % 2 == 0) {
        ref = timeOf(reference);
        took = timeOf(work);
    } else {
        took = timeOf(work);
        ref = timeOf(reference);
    }
    return std::pair{took, ref};
}

// The median of the times of repeated runs (0 for none): one slow run on a
// busy machine does not move it.
inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    if (n == 0) return 0;
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace benchmain
