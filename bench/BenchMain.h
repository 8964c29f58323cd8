// The main of a benchmark program that prints a table of its figures after
// the runs (the ratios and growth the goals are stated in).
#pragma once

#include <benchmark/benchmark.h>

namespace benchmain {

inline int RunThen(int argc, char** argv, void (*after)()) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (after) after();
    return 0;
}

}  // namespace benchmain
