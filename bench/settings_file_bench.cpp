// The settings files (INI) as large as one may be: a key read from, and a
// key saved to, a file of 1 to 16 MB of empty lines (just under the bound a
// settings file may hold; one over it is refused unread), and the names of a
// file of many keys listed.
//
// This program counts every byte its heap hands out (operator new), so it
// knows the most the heap held at any moment. "peak_ratio" is the most the
// heap held during the read (or the save) above what it held before, over
// the file's size; "kept_ratio" what stays held after it (the file kept in
// memory while it is unchanged) over the file's size. Goals: peak_ratio at
// most 2, kept_ratio at most about 1 (the settings files kept together hold
// at most one file's bound). "time_ratio" sets the read's time beside one
// open and one read of the same bytes (References.h); "growth" is the time
// over that of the size before it (twice smaller), goal at most about 2.2.
//
// On the machine it was written on (busy): a read's peak_ratio 1.0 at every
// size and kept_ratio 1.0, time_ratio 1.3 to 1.5 (95 ms for 16 MB), growth
// 2.0; a save's peak_ratio 1.0 above the file kept (the file as read and as
// saved, 200 ms for 16 MB); 100,000 key names listed in 25 ms, growth 2.4 to
// 4 at each doubling (the sets outgrow the caches). Before: one key read
// from 16 MB of line ends took 2.47 GB and 5 s, and 2.39 GB stayed held;
// 100,000 names took 12 s to list.
#include "bench/BenchMain.h"
#include "bench/HeapCount.h"
#include "bench/References.h"
#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using heapcount::Held;
using heapcount::HeldBy;

// A settings file of megabytes MB (the last byte left off, so that 16 MB is
// just under the bound) of empty lines, with one key at its end.
std::string EmptyLines(std::size_t megabytes) {
    const std::string key = "[Game]\r\nBoxFormat=1\r\n";
    std::string text((megabytes << 20) - 1 - key.size(), '\n');
    return text + key;
}

void BM_ReadKeyFromEmptyLines(benchmark::State& state) {
    const testsupport::TempFolder folder{"settings-bench-"};
    const std::string path = folder.File("tngames.ini");
    const std::string bytes = EmptyLines(static_cast<std::size_t>(state.range(0)));
    testsupport::WriteBytes(path, bytes);
    const double size = static_cast<double>(bytes.size());
    Held held;
    std::vector<double> took, ref;
    bool failed = false;
    for (auto _ : state) {
        platform::ForgetIniFiles();
        const auto [ms, plainMs] = benchmain::TimedBesideReference(
            static_cast<int>(took.size()), [](auto&& work) { return benchmain::MillisecondsOf(work); },
            [&] { held = HeldBy([&] { failed = platform::IniReadInt(path, "Game", "BoxFormat", 0) != 1 || failed; }); },
            [&] { failed = benchref::ReadWhole(path).size() != bytes.size() || failed; });
        took.push_back(ms);
        ref.push_back(plainMs);
    }
    platform::ForgetIniFiles();
    if (failed) state.SkipWithError("the key was not read");
    static double smallerMs = 0;
    const double ms = benchmain::Median(took);
    state.counters["file_mb"] = size / (1 << 20);
    state.counters["peak_ratio"] = held.peak / size;
    state.counters["kept_ratio"] = held.kept / size;
    state.counters["read_ms"] = ms;
    state.counters["time_ratio"] = ms / benchmain::Median(ref);
    if (smallerMs > 0) state.counters["growth"] = ms / smallerMs;
    smallerMs = ms;
}
BENCHMARK(BM_ReadKeyFromEmptyLines)->RangeMultiplier(2)->Range(1, 16)->Unit(benchmark::kMillisecond)->Iterations(5);

// A file one byte over the bound is refused unread: nothing is held.
void BM_ReadKeyFromAFileOverTheBound(benchmark::State& state) {
    const testsupport::TempFolder folder{"settings-bench-"};
    const std::string path = folder.File("tngames.ini");
    testsupport::WriteBytes(path, EmptyLines(16) + "\n\n");
    Held held;
    bool failed = false;
    for (auto _ : state) {
        platform::ForgetIniFiles();
        held = HeldBy([&] { failed = platform::IniReadInt(path, "Game", "BoxFormat", 7) != 7 || failed; });
        failed = platform::IniReadRefusal(path).empty() || failed;
    }
    if (failed) state.SkipWithError("the file was not refused");
    state.counters["peak_bytes"] = held.peak;
}
BENCHMARK(BM_ReadKeyFromAFileOverTheBound)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveKeyToEmptyLines(benchmark::State& state) {
    const testsupport::TempFolder folder{"settings-bench-"};
    const std::string path = folder.File("tngames.ini");
    const std::string bytes = EmptyLines(static_cast<std::size_t>(state.range(0)));
    const double size = static_cast<double>(bytes.size());
    Held held;
    double ms = 0;
    bool failed = false;
    int value = 1;
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::WriteBytes(path, bytes);
        platform::ForgetIniFiles();
        (void)platform::IniReadInt(path, "Game", "BoxFormat", 0);
        state.ResumeTiming();
        ms = benchmain::MillisecondsOf([&] {
            held = HeldBy([&] { failed = !platform::IniWriteInt(path, "Game", "BoxFormat", ++value) || failed; });
        });
    }
    platform::ForgetIniFiles();
    if (failed) state.SkipWithError("the key was not saved");
    state.counters["file_mb"] = size / (1 << 20);
    state.counters["peak_ratio"] = held.peak / size;
    state.counters["save_ms"] = ms;
}
BENCHMARK(BM_SaveKeyToEmptyLines)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(3);

// The key names of one section of n keys, listed once each.
void BM_ListKeyNames(benchmark::State& state) {
    const testsupport::TempFolder folder{"settings-bench-"};
    const std::string path = folder.File("tngames.ini");
    const auto n = static_cast<std::size_t>(state.range(0));
    std::string text = "[Keys]\r\n";
    for (std::size_t i = 0; i < n; ++i) text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    testsupport::WriteBytes(path, text);
    std::vector<double> took;
    bool failed = false;
    for (auto _ : state) {
        platform::ForgetIniFiles();
        took.push_back(
            benchmain::MillisecondsOf([&] { failed = platform::IniKeyNames(path, "Keys").size() != n || failed; }));
    }
    platform::ForgetIniFiles();
    if (failed) state.SkipWithError("the names were not listed");
    static double smallerMs = 0;
    const double ms = benchmain::Median(took);
    state.counters["list_ms"] = ms;
    if (smallerMs > 0) state.counters["growth"] = ms / smallerMs;
    smallerMs = ms;
}
BENCHMARK(BM_ListKeyNames)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
