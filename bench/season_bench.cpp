// Saving a new match late in a season against saving the first: the match is
// the same small dual match each time, only the games lists around it grow.
// Every match of the season is our team's, so its list and the master list
// hold all of them; the opponents' lists hold a share each, and the folder
// holds every match file. The figure is the
// CPU time of BM_SaveNewMatch/1000 over that of BM_SaveNewMatch/1.
//
// BM_ReadIniKey reads one key of a season's directory INI as the program does
// at every match load; its reference is one stat() of the file.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "frame/MoxConfiguration.h"
#include "frame/MoxDirectory.h"
#include "frame/MoxLists.h"
#include "match/MoxtnGame.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Ini.h"
#include "platform/core/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kOpponents = 20;
const char* const kOurTeam = "NSU";

std::string OpponentId(int n) { return "OPP" + std::to_string(n % kOpponents); }

std::string MatchId(int n) { return "G" + std::to_string(n); }

std::string Describe(int n) {
    return "Opponent number " + std::to_string(n % kOpponents) + " vs North State University (Mar 07, 2026)";
}

// A fresh season directory whose lists hold `played` matches.
struct Season {
    explicit Season(int played) {
        gConfig.title = "Moxtn Tennis";
        gConfig.gameExt = "xtg";
        gConfig.gamesExt = "xtd";
        gConfig.gamesRoot = "tngameslist";
        gConfig.gamesListName = "tngames";
        gConfig.dirIniName = "tngames.ini";
        gConfig.dataDir = dir;
        gConfig.SetDataDirectory();
        SetMessageBoxes(&boxes);
        std::string text;
        for (int s = 0; s < 10; ++s) {
            text += "[Section" + std::to_string(s) + "]\r\n";
            for (int k = 0; k < 8; ++k) text += "Key" + std::to_string(k) + "=value\r\n";
        }
        testsupport::WriteBytes(gConfig.dirIniPath, text + "[RuleCtrl]\r\nPeriods=5\r\n");

        MoxGamesList all;
        MoxGamesList ours;
        MoxGamesList opponents[kOpponents];
        for (int n = 0; n < played; ++n) {
            // The season's folder holds the match files too (their content
            // does not matter here).
            testsupport::WriteBytes(dir + "/" + MatchId(n) + ".xtg", "<tngame></tngame>\r\n");
            all.Add(MatchId(n), Describe(n));
            ours.Add(MatchId(n), Describe(n));
            opponents[n % kOpponents].Add(MatchId(n), Describe(n));
        }
        ok = all.SaveGamesList(gConfig.gamesListName) && ours.SaveGamesList(kOurTeam);
        for (int i = 0; i < kOpponents; ++i) ok = ok && opponents[i].SaveGamesList(OpponentId(i));
    }
    ~Season() { SetMessageBoxes(nullptr); }

    testsupport::TempFolder folder{"moxtn-season-bench-"};
    std::string dir = folder.path();
    ScriptedMessageBoxes boxes;
    bool ok = false;
};

std::unique_ptr<MoxtnGame> SmallDual(int n) {
    auto g = std::make_unique<MoxtnGame>();
    SetField(g->team[0].id, OpponentId(n));
    SetField(g->team[0].name, "Opponent number " + std::to_string(n % kOpponents));
    SetField(g->team[1].id, kOurTeam);
    SetField(g->team[1].name, "North State University");
    SetField(g->date, "Mar 07, 2026");
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 8; ++i) {
            SetField(g->players[s][i].uni, std::to_string(i + 1));
            SetField(g->players[s][i].name, "Player" + std::to_string(i) + ", Given" + std::to_string(s));
        }
    for (int k = 0; k < 6; ++k) {
        SetField(g->singles[k].uni[0], std::to_string(k + 1));
        SetField(g->singles[k].uni[1], std::to_string(k + 1));
        g->singles[k].sets[0][0] = 6;
        g->singles[k].sets[1][0] = k % 2 ? 7 : 3;
    }
    g->ComputeStats();
    return g;
}

// Saves match number `n` (1-based) of the season as a new match. Between the
// timed saves the match is taken out of the lists again, through the
// program's own call, so each timed save adds a match.
void BM_SaveNewMatch(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Season season(n - 1);
    if (!season.ok) state.SkipWithError("season setup failed");
    auto g = SmallDual(n - 1);
    const std::string id = MatchId(n - 1);
    for (auto _ : state) {
        if (!g->Save(id)) state.SkipWithError("save failed");
        state.PauseTiming();
        RemoveGameFromList(id, gConfig.gamesListName);
        RemoveGameFromList(id, kOurTeam);
        RemoveGameFromList(id, OpponentId(n - 1));
        state.ResumeTiming();
    }
}

void BM_ReadIniKey(benchmark::State& state) {
    Season season(0);
    for (auto _ : state) benchmark::DoNotOptimize(gConfig.DirIniReadInt("RuleCtrl", "Periods", "5"));
}

void BM_ReadIniKey_Ref_Stat(benchmark::State& state) {
    Season season(0);
    struct stat st;
    for (auto _ : state) benchmark::DoNotOptimize(::stat(gConfig.dirIniPath.c_str(), &st));
}

}  // namespace

BENCHMARK(BM_SaveNewMatch)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadIniKey);
BENCHMARK(BM_ReadIniKey_Ref_Stat);

BENCHMARK_MAIN();
