// The main of a benchmark program that prints a table of its figures after
// the runs (the ratios and growth the goals are stated in), and the median
// those figures take of repeated runs.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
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

// The median of the times of repeated runs (0 for none): one slow run on a
// busy machine does not move it.
inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    if (n == 0) return 0;
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace benchmain
