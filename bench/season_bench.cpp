// Saving a new match late in a season against saving the first: the match is
// the same small dual match each time, only the games lists around it grow.
// Every match of the season is our team's, so its list and the master list
// hold all of them; the opponents' lists hold a share each, and the folder
// holds every match file. The figure is the
// CPU time of BM_SaveNewMatch/1000 over that of BM_SaveNewMatch/1.
//
// BM_ReadIniKey reads one key of a season's directory INI as the program does
// at every match load; its reference is one stat() of the file.
//
// Compiling seasons from a generated season directory of 16 teams, each the
// home team of 25 dual matches (400 match files). The reference,
// BM_ParseAllMatches, parses every match file once through the program's
// reader. BM_CompileCold is one compile of one team in a run whose memory
// is empty at the start; BM_Compile16Teams is one compile per team in one
// run, as a web-site run compiles. Each of the two also measures the
// reference itself in the same run and reports its own time over it as the
// counter "vs_parse" (goals: at most 1.5 and 3). BM_Compile16TeamsNoRun
// shows the same 16 compiles outside a run, every file read each time.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "match/GameFile.h"
#include "match/MoxtnGame.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Ini.h"
#include "platform/core/ScriptedDialogs.h"
#include "season/GamesList.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/TeamsList.h"
#include "stats/Compile.h"
#include "stats/MatchCache.h"
#include "stats/Season.h"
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
            // The season's folder holds the match files too. Their content
            // does not matter here, so they are names of one file: removing
            // the folder then frees one inode, not one per match. Without a
            // journal, ext4 passes over inodes freed in the last minutes at
            // each file it makes, so the next season folder's saves would
            // pay for this one's removal.
            const std::string path = dir + "/" + MatchId(n) + ".xtg";
            if (n == 0 || ::link((dir + "/" + MatchId(0) + ".xtg").c_str(), path.c_str()) != 0)
                testsupport::WriteBytes(path, "<tngame></tngame>\r\n");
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
        if (!RemoveGameFromList(id, gConfig.gamesListName) || !RemoveGameFromList(id, kOurTeam) ||
            !RemoveGameFromList(id, OpponentId(n - 1)))
            state.SkipWithError("taking the match out of its lists failed");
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

constexpr int kTeams = 16;
constexpr int kMatchesPerTeam = 25;

std::string TeamId(int t) { return "T" + std::to_string(t); }

std::unique_ptr<MoxtnGame> FullDual(int home, int visitor, int n) {
    auto g = std::make_unique<MoxtnGame>();
    SetField(g->team[0].id, TeamId(visitor));
    SetField(g->team[0].name, "Visiting University " + std::to_string(visitor));
    SetField(g->team[1].id, TeamId(home));
    SetField(g->team[1].name, "Home State College " + std::to_string(home));
    SetField(g->date, "3/" + std::to_string(n % 28 + 1) + "/2026");
    SetField(g->location, "Campus courts");
    g->league = n % 3 == 0;
    g->natRank[0] = n % 40;
    for (int s = 0; s < 2; ++s) {
        const int team = s == 0 ? visitor : home;
        for (int i = 0; i < 8; ++i) {
            SetField(g->players[s][i].uni, std::to_string(i + 1));
            SetField(g->players[s][i].name, "Player" + std::to_string(team) + std::to_string(i) + ", Given");
        }
    }
    for (int k = 0; k < 6; ++k) {
        SinglesLineRecord& l = g->singles[k];
        SetField(l.uni[0], std::to_string(k + 1));
        SetField(l.uni[1], std::to_string(k + 1));
        l.sets[0][0] = 6;
        l.sets[1][0] = (n + k) % 2 ? 7 : 3;
        l.sets[0][1] = 4;
        l.sets[1][1] = 6;
        l.natRank[0] = (k + n) % 120;
    }
    for (int k = 0; k < 3; ++k) {
        DoublesLineRecord& d = g->doubles[k];
        for (int p = 0; p < 4; ++p) SetField(d.uni[p], std::to_string(2 * k + p % 2 + 1));
        d.sets[0][0] = 8;
        d.sets[1][0] = (n + k) % 3 ? 6 : 9;
    }
    g->ComputeStats();
    return g;
}

// The season directory, written once for the whole program.
struct CompileSeasonDir {
    CompileSeasonDir() {
        Use();
        MoxGamesList all;
        for (int t = 0; t < kTeams; ++t)
            for (int k = 0; k < kMatchesPerTeam; ++k) {
                const int n = t * kMatchesPerTeam + k;
                const std::string id = "G" + std::to_string(n);
                auto g = FullDual(t, (t + k + 1) % kTeams, n);
                const std::string path = dir + "/" + id + ".xtg";
                platform::FileAsRead made = platform::NothingReadAt(path);
                ok = ok && WriteGameXml(*g, path, id, made);
                all.Add(id, "match " + id);
                ids.push_back(id);
            }
        ok = ok && all.SaveGamesList(gConfig.gamesListName);
        // Settled files: a run keeps only what was read from a file that did
        // not change within the clock step of the read.
        const auto then = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::last_write_time(e.path(), then);
    }

    // The configuration points at this directory (the other benchmarks
    // point it at theirs).
    void Use() {
        gConfig.title = "Moxtn Tennis";
        gConfig.gameExt = "xtg";
        gConfig.gamesExt = "xtd";
        gConfig.gamesRoot = "tngameslist";
        gConfig.gamesListName = "xxgames";
        gConfig.dirIniName = "tngames.ini";
        gConfig.dataDir = dir;
        gConfig.SetDataDirectory();
        SetMessageBoxes(&boxes);
    }

    void UseTeam(MoxtnSeason& season, int t) {
        season.team = TeamRecord{};
        SetField(season.team.id, TeamId(t));
    }

    testsupport::TempFolder folder{"moxtn-compile-bench-"};
    std::string dir = folder.path();
    ScriptedMessageBoxes boxes;
    std::vector<std::string> ids;
    bool ok = true;
};

CompileSeasonDir& CompileDir() {
    static CompileSeasonDir d;
    d.Use();
    return d;
}

void ParseAllMatches(const CompileSeasonDir& d, MoxtnGame& g) {
    for (const std::string& id : d.ids) {
        g.Load(id);
        benchmark::DoNotOptimize(g.finalScore[0]);
    }
}

using benchmain::SecondsOf;

// The reference measured in this run: the best of five parses of every file.
double ParseAllSeconds(const CompileSeasonDir& d) {
    auto g = std::make_unique<MoxtnGame>();
    double best = 1e9;
    for (int k = 0; k < 5; ++k) best = std::min(best, SecondsOf([&] { ParseAllMatches(d, *g); }));
    return best;
}

// Times work once per iteration and reports its mean over the reference.
void RunAgainstParse(benchmark::State& state, const std::function<void()>& work) {
    CompileSeasonDir& d = CompileDir();
    if (!d.ok) state.SkipWithError("season setup failed");
    const double reference = ParseAllSeconds(d);
    double total = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        total += SecondsOf(work);
        ++n;
    }
    if (n > 0 && reference > 0) state.counters["vs_parse"] = total / static_cast<double>(n) / reference;
}

void BM_ParseAllMatches(benchmark::State& state) {
    CompileSeasonDir& d = CompileDir();
    if (!d.ok) state.SkipWithError("season setup failed");
    auto g = std::make_unique<MoxtnGame>();
    for (auto _ : state) ParseAllMatches(d, *g);
}

void BM_CompileCold(benchmark::State& state) {
    CompileSeasonDir& d = CompileDir();
    MoxtnSeason season;
    d.UseTeam(season, 0);
    LoadSeasonGamesList(season);
    RunAgainstParse(state, [&] {
        MatchLoadRun run;
        CompileSeason(GetMainOptions(), season, TeamId(0));
        benchmark::DoNotOptimize(season.tallies.cells[0]);
    });
}

// One compile per team, as the conference web site compiles.
void CompileEveryTeam(CompileSeasonDir& d, MoxtnSeason& season) {
    for (int t = 0; t < kTeams; ++t) {
        d.UseTeam(season, t);
        LoadSeasonGamesList(season);
        CompileSeason(GetMainOptions(), season, TeamId(t));
    }
    benchmark::DoNotOptimize(season.tallies.cells[0]);
}

void BM_Compile16Teams(benchmark::State& state) {
    CompileSeasonDir& d = CompileDir();
    MoxtnSeason season;
    RunAgainstParse(state, [&] {
        MatchLoadRun run;
        CompileEveryTeam(d, season);
    });
}

void BM_Compile16TeamsNoRun(benchmark::State& state) {
    CompileSeasonDir& d = CompileDir();
    MoxtnSeason season;
    RunAgainstParse(state, [&] { CompileEveryTeam(d, season); });
}

}  // namespace

BENCHMARK(BM_SaveNewMatch)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadIniKey);
BENCHMARK(BM_ReadIniKey_Ref_Stat);
BENCHMARK(BM_ParseAllMatches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compile16Teams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compile16TeamsNoRun)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
