// A data-file save of one program while another program saves settings in
// the same season folder in a loop, as fast as it can: each of its writes
// reads "tngames.ini", sets a key and puts the file back, synced, as one
// step of the folder's lock, and takes the lock again at once. The saves
// measured: the teams list (its check and rename are the step) and an entry
// of the master games list (read, changed and saved as one step, as a match
// save enters its match).
//
// Each benchmark makes 100 saves of its kind, 10 ms apart, and times each
// one from its call to its return. The reference is the same save with no
// other program in the folder, 100 times, measured in the same run just
// before the other program starts. Figures: the median and the longest save
// beside the other program, in milliseconds and over the reference's median,
// and the saves refused ("another program is saving in this folder and has
// not finished"). Goal: the longest at most 1 second, none refused. A save
// that waited in turn waits for about one settings write (its read, write,
// sync and rename), not for as long as the other program keeps writing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/BenchSeason.h"
#include "common/StrUtils.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Ini.h"
#include "platform/core/ScriptedDialogs.h"
#include "season/MoxConfiguration.h"
#include "season/MoxLists.h"
#include "season/ProductConstants.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using benchmain::Median;
using benchmain::MillisecondsOf;

constexpr int kSaves = 100;

struct Figure {
    double medianMs = 0;
    double worstMs = 0;
    double referenceMs = 0;
    int refused = 0;
    long settingsWrites = 0;
};

std::map<std::string, Figure>& Figures() {
    static std::map<std::string, Figure> figures;
    return figures;
}

// One save of a kind: n counts the saves made so far; false when refused.
using Save = std::function<bool(int n)>;

// Times kSaves saves, 10 ms apart: the milliseconds of each, and the number
// refused.
std::vector<double> TimeSaves(const Save& save, int& refused) {
    std::vector<double> ms;
    for (int i = 0; i < kSaves; ++i) {
        bool saved = true;
        ms.push_back(MillisecondsOf([&] { saved = save(i); }));
        if (!saved) ++refused;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ms;
}

void RunBesideSettingsLoop(benchmark::State& state, const std::string& name, const std::function<Save()>& makeSave) {
    testsupport::TempFolder folder{"moxtn-shared-folder-bench-"};
    ScriptedMessageBoxes boxes;
    benchseason::UseSeasonFolder(folder.path(), &boxes);
    Figure figure;
    for (auto _ : state) {
        const Save save = makeSave();
        int refusedAlone = 0;
        const std::vector<double> alone = TimeSaves(save, refusedAlone);
        // The other program writes a key of the season's settings file,
        // changed each time, until it is killed; it says how many it wrote
        // every 100.
        testsupport::ChildProcess other([](testsupport::ChildProcess& self) {
            for (long n = 1;; ++n) {
                if (!platform::IniWriteString(gConfig.dirIniPath, "Bench", "Loop", std::to_string(n))) return 4;
                if (n % 100 == 0) self.TellTest(".");
            }
        });
        // Under way before the first save measured.
        std::string written = other.Heard(20000);
        std::vector<double> beside = TimeSaves(save, figure.refused);
        written += other.Heard(0);
        other.Kill();
        const int exit = other.Wait();
        if (written.empty() || exit != -1 || refusedAlone > 0) {
            state.SkipWithError("the other program's writes, or the saves alone, failed");
            return;
        }
        figure.settingsWrites = 100 * static_cast<long>(written.size());
        figure.referenceMs = Median(alone);
        figure.medianMs = Median(beside);
        figure.worstMs = *std::max_element(beside.begin(), beside.end());
        state.SetIterationTime(figure.worstMs / 1000);
    }
    state.counters["median_ms"] = figure.medianMs;
    state.counters["worst_ms"] = figure.worstMs;
    state.counters["median_vs_alone"] = figure.referenceMs > 0 ? figure.medianMs / figure.referenceMs : 0;
    state.counters["refused"] = figure.refused;
    Figures()[name] = figure;
    SetMessageBoxes(nullptr);
}

void BM_TeamsListBesideSettingsLoop(benchmark::State& state) {
    RunBesideSettingsLoop(state, "teams list", [] {
        auto teams = std::make_shared<MoxTeamsList>();
        teams->LoadTeamsList();
        return [teams](int n) {
            TeamRecord t{};
            CopyField(t.id, "T" + std::to_string(teams->Count()));
            CopyField(t.name, "Team " + std::to_string(n));
            teams->Add(t);
            return teams->SaveTeamsList();
        };
    });
}

void BM_GamesListEntryBesideSettingsLoop(benchmark::State& state) {
    RunBesideSettingsLoop(state, "games list entry", [] {
        static int made = 0;
        return [](int) {
            const std::string id = "M" + std::to_string(++made);
            return SetGamesListEntry(gConfig.gamesListName, id, "match " + id);
        };
    });
}

void PrintTable() {
    std::printf("\n%-18s %10s %10s %12s %14s %8s %16s\n", "save", "median ms", "worst ms", "alone ms", "median/alone",
                "refused", "settings writes");
    for (const auto& [name, f] : Figures())
        std::printf("%-18s %10.2f %10.2f %12.2f %14.2f %8i %16li\n", name.c_str(), f.medianMs, f.worstMs, f.referenceMs,
                    f.referenceMs > 0 ? f.medianMs / f.referenceMs : 0, f.refused, f.settingsWrites);
    std::printf("goal: the longest save at most 1000 ms, none refused\n");
}

}  // namespace

BENCHMARK(BM_TeamsListBesideSettingsLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GamesListEntryBesideSettingsLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchmain::RunThen(argc, argv, &PrintTable); }
