// What the benchmark programs share: the main of one that prints a table of
// its figures after the runs (the ratios and growth the goals are stated
// in), the clocks they time with, the timing of a piece of work beside its
// reference, and the median those figures take of repeated runs.
//
// A benchmark that times a part of its iteration itself (a step beside its
// reference, a step of several, a child process) times it with the clocks
// here: a Stopwatch, SecondsOf or MillisecondsOf for the time that passes,
// TimeAndCpuOf for that and the process's CPU time. The others leave the
// timing to Google Benchmark's loop.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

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

// The time that passes from its making (or its restart) on.
class Stopwatch {
public:
    void Restart() { start_ = std::chrono::steady_clock::now(); }
    double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }
    double Milliseconds() const { return Seconds() * 1000; }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The seconds that pass while work runs.
template <typename Work>
double SecondsOf(Work&& work) {
    const Stopwatch watch;
    work();
    return watch.Seconds();
}

// The milliseconds that pass while work runs.
template <typename Work>
double MillisecondsOf(Work&& work) {
    return SecondsOf(work) * 1000;
}

// The CPU time of the whole process (every thread, the kernel's work for it
// included), in seconds.
inline double ProcessCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What a piece of work took: the seconds that passed and the CPU seconds the
// process used.
struct Took {
    double wall = 0;
    double cpu = 0;
};

template <typename Work>
Took TimeAndCpuOf(Work&& work) {
    const Stopwatch watch;
    const double cpu = ProcessCpuSeconds();
    work();
    return {watch.Seconds(), ProcessCpuSeconds() - cpu};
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
