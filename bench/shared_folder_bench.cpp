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
//
// The same beside a third program stopped while it waited its turn (SIGSTOP,
// as a debugger, Ctrl-Z or a laptop put to sleep stop it): it is passed once,
// after about 0.1 s, and costs the other steps nothing after. Figures as
// above, and the milliseconds the stopped program's own settings write takes
// to be done once it goes on. Goal: the median as beside the settings loop
// alone (a few ms, at most 20), the stopped program's write done within a
// second of its going on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/BenchSeason.h"
#include "common/StrUtils.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "platform/core/ScriptedDialogs.h"
#include "season/GamesList.h"
#include "season/MoxConfiguration.h"
#include "season/ProductConstants.h"
#include "season/TeamsList.h"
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
    double stoppedDoneMs = -1;  // the stopped program's write, from its going on; -1: none stopped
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

// A program whose settings write waits its turn behind another program's
// step and is stopped there (SIGSTOP); false when it could not be put in line.
bool StopAProgramInLine(std::optional<testsupport::ChildProcess>& stopped) {
    const std::string ini = gConfig.dirIniPath;
    testsupport::ChildProcess holder([&ini](testsupport::ChildProcess& self) {
        const platform::PutInPlaceLock step(ini);
        self.TellTest("p");
        self.AwaitTest();
        return step.refusal().empty() ? 0 : 1;
    });
    if (holder.Heard(20000) != "p") return false;
    stopped.emplace([&ini](testsupport::ChildProcess&) {
        return platform::IniWriteString(ini, "Stopped", "Key", "written") ? 0 : 1;
    });
    bool inLine = false;
    for (int tries = 0; tries < 20000 && !inLine; ++tries) {
        inLine = platform::WaitingSteps(platform::FolderOf(ini)) == 1;
        if (!inLine) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (inLine) stopped->Stop();
    holder.TellChild('g');
    return holder.Wait() == 0 && inLine;
}

void RunBesideSettingsLoop(benchmark::State& state, const std::string& name, const std::function<Save()>& makeSave,
                           bool besideAStoppedProgram = false) {
    testsupport::TempFolder folder{"moxtn-shared-folder-bench-"};
    ScriptedMessageBoxes boxes;
    benchseason::UseSeasonFolder(folder.path(), &boxes);
    Figure figure;
    for (auto _ : state) {
        const Save save = makeSave();
        int refusedAlone = 0;
        const std::vector<double> alone = TimeSaves(save, refusedAlone);
        std::optional<testsupport::ChildProcess> stopped;
        if (besideAStoppedProgram && !StopAProgramInLine(stopped)) {
            state.SkipWithError("no program could be stopped in line");
            return;
        }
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
        bool stoppedDone = true;
        if (stopped) {
            // It goes on while the other program still writes.
            stopped->Continue();
            figure.stoppedDoneMs = MillisecondsOf([&] { stoppedDone = stopped->Wait() == 0; });
        }
        other.Kill();
        const int exit = other.Wait();
        if (written.empty() || exit != -1 || refusedAlone > 0 || !stoppedDone) {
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
    if (figure.stoppedDoneMs >= 0) state.counters["stopped_done_ms"] = figure.stoppedDoneMs;
    Figures()[name] = figure;
    SetMessageBoxes(nullptr);
}

Save TeamsListSave() {
    auto teams = std::make_shared<MoxTeamsList>();
    teams->LoadTeamsList();
    return [teams](int n) {
        TeamRecord t{};
        CopyField(t.id, "T" + std::to_string(teams->Count()));
        CopyField(t.name, "Team " + std::to_string(n));
        teams->Add(t);
        return teams->SaveTeamsList();
    };
}

Save GamesListEntrySave() {
    static int made = 0;
    return [](int) {
        const std::string id = "M" + std::to_string(++made);
        return SetGamesListEntry(gConfig.gamesListName, id, "match " + id);
    };
}

void BM_TeamsListBesideSettingsLoop(benchmark::State& state) {
    RunBesideSettingsLoop(state, "teams list", TeamsListSave);
}

void BM_GamesListEntryBesideSettingsLoop(benchmark::State& state) {
    RunBesideSettingsLoop(state, "games list entry", GamesListEntrySave);
}

void BM_TeamsListBesideAStoppedProgram(benchmark::State& state) {
    RunBesideSettingsLoop(state, "teams list, stopped", TeamsListSave, true);
}

void BM_GamesListEntryBesideAStoppedProgram(benchmark::State& state) {
    RunBesideSettingsLoop(state, "games entry, stopped", GamesListEntrySave, true);
}

void PrintTable() {
    std::printf("\n%-21s %10s %10s %12s %14s %8s %16s %18s\n", "save", "median ms", "worst ms", "alone ms",
                "median/alone", "refused", "settings writes", "stopped done ms");
    for (const auto& [name, f] : Figures())
        std::printf("%-21s %10.2f %10.2f %12.2f %14.2f %8i %16li %18.2f\n", name.c_str(), f.medianMs, f.worstMs,
                    f.referenceMs, f.referenceMs > 0 ? f.medianMs / f.referenceMs : 0, f.refused, f.settingsWrites,
                    f.stoppedDoneMs);
    std::printf(
        "goal: the longest save at most 1000 ms, none refused; beside a stopped program the median at most\n"
        "20 ms and its own write done within 1000 ms of its going on\n");
}

}  // namespace

BENCHMARK(BM_TeamsListBesideSettingsLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GamesListEntryBesideSettingsLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TeamsListBesideAStoppedProgram)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GamesListEntryBesideAStoppedProgram)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchmain::RunThen(argc, argv, &PrintTable); }
