// Loading and saving match files: a full dual match (ten singles and six
// doubles lines, full line-ups) and a tournament with 200 singles lines and
// full tables, through the season directory as the program does it. Each
// "_Ref_" benchmark is the reference of the one before it (bench/References.h,
// or a plain append of the same lines for the text building);
// the figure is the ratio of the two, measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/References.h"
#include "match/GameFile.h"
#include "match/MoxtnGame.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "platform/core/ScriptedDialogs.h"
#include "season/MoxConfiguration.h"
#include "tests/match/MatchBuilders.h"
#include "tests/support/TempFolder.h"

namespace {

using matchtest::Sets;

std::unique_ptr<MoxtnGame> FullDual() {
    auto g = std::make_unique<MoxtnGame>();
    SetField(g->team[0].id, "NSU");
    SetField(g->team[0].name, "North State University");
    SetField(g->team[1].id, "CAFE");
    SetField(g->team[1].name, "Caf\xE9 College");
    SetField(g->date, "Mar 07, 2026");
    SetField(g->location, "Springfield");
    SetField(g->arena, "Varsity Courts");
    for (int i = 0; i < 4; ++i) {
        SetField(g->officials[i], "Official " + std::to_string(i + 1));
        SetField(g->notes[i], "A note line of the box score, number " + std::to_string(i + 1));
    }
    g->format = 1;
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 20; ++i) {
            SetField(g->players[s][i].uni, std::to_string(s * 50 + i + 1));
            SetField(g->players[s][i].name, "Player" + std::to_string(i) + ", Given" + std::to_string(s));
        }
    for (int n = 0; n < 10; ++n) {
        SinglesLineRecord& l = g->singles[n];
        SetField(l.uni[0], std::to_string(n + 1));
        SetField(l.uni[1], std::to_string(50 + n + 1));
        l.natRank[0] = n + 3;
        Sets(l.sets, {{6, 4}, {6 - n % 2 * 3, 7}, {7, 6}});
        l.ties[0][2] = 7;
        l.ties[1][2] = 5;
        l.order = n + 1;
    }
    for (int n = 0; n < 6; ++n) {
        DoublesLineRecord& l = g->doubles[n];
        SetField(l.uni[0], std::to_string(11 + 2 * n));
        SetField(l.uni[1], std::to_string(12 + 2 * n));
        SetField(l.uni[2], std::to_string(61 + 2 * n));
        SetField(l.uni[3], std::to_string(62 + 2 * n));
        Sets(l.sets, {{8, 6 + n % 3}});
        l.order = n + 1;
    }
    g->ComputeStats();
    return g;
}

std::unique_ptr<MoxtnGame> BigTournament() {
    auto g = std::make_unique<MoxtnGame>();
    SetField(g->team[0].id, "NSU");
    SetField(g->team[0].name, "North State University");
    SetField(g->team[1].id, "TOUR");
    SetField(g->tourName, "Spring Invitational");
    g->tournament = 1;
    g->indivonly = 1;
    g->format = 1;
    for (int i = 0; i < kTourTeams; ++i) {
        TourTeamRecord t{};
        SetField(t.id, "T" + std::to_string(i));
        SetField(t.name, "Tournament team number " + std::to_string(i));
        g->AddTourTeam(t);
    }
    for (int i = 0; i < kTourPlayers; ++i)
        g->AddTourPlayer("T" + std::to_string(i % kTourTeams), "Player " + std::to_string(i));
    for (int n = 0; n < kSinglesLines; ++n) {
        SinglesLineRecord& l = g->singles[n];
        SetField(l.asflight, "R" + std::to_string(n % 6 + 1));
        SetField(l.touropp, "T" + std::to_string(n % kTourTeams));
        SetField(l.teamId[0], "T" + std::to_string(n % kTourTeams));
        SetField(l.name[0], "Player " + std::to_string(n));
        SetField(l.teamId[1], "T" + std::to_string((n + 7) % kTourTeams));
        SetField(l.name[1], "Player " + std::to_string(n + 7));
        Sets(l.sets, {{6, 3}, {4, 6}, {10, 8}});
    }
    for (int n = 0; n < kDoublesLines; ++n) {
        DoublesLineRecord& l = g->doubles[n];
        SetField(l.asflight, "R" + std::to_string(n % 6 + 1));
        for (int p = 0; p < 4; ++p) SetField(l.name[p], "Player " + std::to_string(n + p));
        Sets(l.sets, {{8, 5}});
    }
    g->ComputeStats();
    return g;
}

// A directory INI of the size a season's has: ten sections of eight keys.
std::string DirectoryIni() {
    std::string text;
    for (int s = 0; s < 10; ++s) {
        text += "[Section" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 8; ++k) text += "Key" + std::to_string(k) + "=value " + std::to_string(s * 8 + k) + "\r\n";
    }
    return text + "[RuleCtrl]\r\nPeriods=5\r\n";
}

// A temporary season directory for the whole run.
struct Season {
    Season() {
        gConfig.title = "Moxtn Tennis";
        gConfig.gameExt = "xtg";
        gConfig.gamesExt = "xtd";
        gConfig.gamesRoot = "tngameslist";
        gConfig.dirIniName = "tngames.ini";
        gConfig.dataDir = dir;
        testsupport::WriteBytes(dir + "/tngames.ini", DirectoryIni());
        gConfig.SetDataDirectory();
        SetMessageBoxes(&boxes);
    }
    ~Season() { SetMessageBoxes(nullptr); }
    testsupport::TempFolder folder{"moxtn-bench-"};
    std::string dir = folder.path();
    ScriptedMessageBoxes boxes;  // answers every box with its default, shows nothing
};

Season& TheSeason() {
    static Season season;
    return season;
}

using Builder = std::unique_ptr<MoxtnGame> (*)();

// The match text as the program writes it for id.
std::string MatchText(Builder build, const char* id) {
    TheSeason();
    return GameXmlText(*build(), id);
}

// The save benchmarks run twice: back to back (spaced:0), and spaced as a
// user's saves are (spaced:1), each starting on a quiet disk: the previous
// save's folder sync has finished and the disk has had a moment. The pause
// is not timed, so spaced figures are the time a save keeps the user waiting.
void Settle(benchmark::State& state) {
    if (state.range(0) == 0) return;
    state.PauseTiming();
    platform::WaitForFolderSyncs();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    state.ResumeTiming();
}

// Saving a match that is already in the games lists: the match file is
// replaced, the lists stay as they are. Each save follows a change of one
// line, as during entry (a result entered, then saved); the line changed
// goes round the singles lines in use.
void SaveMatch(benchmark::State& state, Builder build, const char* id) {
    TheSeason();
    auto g = build();
    g->AgreeToReplace(id);  // the run before this one saved the same id
    std::vector<SinglesLineRecord*> lines;
    for (SinglesLineRecord& line : g->singles)
        if (LineHasData(line)) lines.push_back(&line);
    if (lines.empty() || !g->Save(id)) state.SkipWithError("save failed");
    std::size_t next = 0;
    for (auto _ : state) {
        Settle(state);
        int& rank = lines[next++ % lines.size()]->natRank[0];
        rank = rank == 0 ? 1 : 0;
        if (!g->Save(id)) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(GameXmlText(*g, id).size()));
}

// Reference: the same bytes written with one open, one write and one fsync.
void WriteAndSync(benchmark::State& state, Builder build, const char* id) {
    const std::string text = MatchText(build, id);
    const std::string path = TheSeason().dir + "/reference.bin";
    for (auto _ : state) {
        Settle(state);
        if (!benchref::WriteAndSync(path, text)) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// The file layer alone: the finished text saved as a match save saves it
// (temporary file, sync, rename), without building the text.
void ReplaceFile(benchmark::State& state, Builder build, const char* id) {
    const std::string text = MatchText(build, id);
    const std::string path = TheSeason().dir + "/replaced.bin";
    for (auto _ : state) {
        Settle(state);
        if (!platform::AtomicWriteFile(path, text)) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// A match built and saved under id, replacing the file an earlier run saved.
bool SavedAnew(Builder build, const char* id) {
    auto g = build();
    g->AgreeToReplace(id);
    return g->Save(id);
}

void LoadMatch(benchmark::State& state, Builder build, const char* id) {
    TheSeason();
    if (!SavedAnew(build, id)) state.SkipWithError("save failed");
    auto g = std::make_unique<MoxtnGame>();
    for (auto _ : state) {
        g->Load(id);
        if (!g->LastReadComplete()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(g->finalScore[0]);
    }
}

// Reference: the saved file read with one open and parsed by plain expat.
void ReadAndExpat(benchmark::State& state, Builder build, const char* id) {
    TheSeason();
    if (!SavedAnew(build, id)) state.SkipWithError("save failed");
    const std::string path = TheSeason().dir + "/" + id + ".xtg";
    for (auto _ : state) benchmark::DoNotOptimize(benchref::PlainExpat(benchref::ReadWhole(path)));
}

// The in-memory halves: writing the text and parsing it back.
void WriteText(benchmark::State& state, Builder build, const char* id) {
    TheSeason();
    auto g = build();
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string text = GameXmlText(*g, id);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

// Reference of the text building: the same bytes put together by a plain
// program that has them at hand already, one append per line into a string
// reserved for the whole text (the least any writer of the lines costs).
void AppendLines(benchmark::State& state, Builder build, const char* id) {
    const std::string text = MatchText(build, id);
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(std::string_view(text).substr(at, end - at));
        at = end;
    }
    for (auto _ : state) {
        std::string out;
        out.reserve(text.size());
        for (std::string_view line : lines) out.append(line);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    // A label, not a counter: the CSV output wants the same counters in every run.
    state.SetLabel(std::to_string(lines.size()) + " lines");
}

void ParseText(benchmark::State& state, Builder build, const char* id) {
    const std::string text = MatchText(build, id);
    auto g = std::make_unique<MoxtnGame>();
    for (auto _ : state) {
        g->Clear();
        benchmark::DoNotOptimize(ReadGameXmlText(*g, text, id));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// Reference: plain expat over the same text.
void ExpatText(benchmark::State& state, Builder build, const char* id) {
    const std::string text = MatchText(build, id);
    for (auto _ : state) benchmark::DoNotOptimize(benchref::PlainExpat(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_SaveDualMatch(benchmark::State& state) { SaveMatch(state, &FullDual, "DUAL"); }
void BM_SaveDualMatch_Ref_WriteSync(benchmark::State& state) { WriteAndSync(state, &FullDual, "DUAL"); }
void BM_SaveDualMatch_FileOnly(benchmark::State& state) { ReplaceFile(state, &FullDual, "DUAL"); }
void BM_SaveTournament200(benchmark::State& state) { SaveMatch(state, &BigTournament, "TOUR"); }
void BM_SaveTournament200_Ref_WriteSync(benchmark::State& state) { WriteAndSync(state, &BigTournament, "TOUR"); }
void BM_SaveTournament200_FileOnly(benchmark::State& state) { ReplaceFile(state, &BigTournament, "TOUR"); }
void BM_LoadDualMatch(benchmark::State& state) { LoadMatch(state, &FullDual, "DUAL"); }
void BM_LoadDualMatch_Ref_ReadExpat(benchmark::State& state) { ReadAndExpat(state, &FullDual, "DUAL"); }
void BM_LoadTournament200(benchmark::State& state) { LoadMatch(state, &BigTournament, "TOUR"); }
void BM_LoadTournament200_Ref_ReadExpat(benchmark::State& state) { ReadAndExpat(state, &BigTournament, "TOUR"); }
void BM_WriteDualText(benchmark::State& state) { WriteText(state, &FullDual, "DUAL"); }
void BM_WriteDualText_Ref_AppendLines(benchmark::State& state) { AppendLines(state, &FullDual, "DUAL"); }
void BM_WriteTournament200Text(benchmark::State& state) { WriteText(state, &BigTournament, "TOUR"); }
void BM_WriteTournament200Text_Ref_AppendLines(benchmark::State& state) { AppendLines(state, &BigTournament, "TOUR"); }
void BM_ParseDualText(benchmark::State& state) { ParseText(state, &FullDual, "DUAL"); }
void BM_ParseDualText_Ref_Expat(benchmark::State& state) { ExpatText(state, &FullDual, "DUAL"); }
void BM_ParseTournament200Text(benchmark::State& state) { ParseText(state, &BigTournament, "TOUR"); }
void BM_ParseTournament200Text_Ref_Expat(benchmark::State& state) { ExpatText(state, &BigTournament, "TOUR"); }

void BM_ComputeStatsDual(benchmark::State& state) {
    TheSeason();
    auto g = FullDual();
    for (auto _ : state) {
        g->ComputeStats();
        benchmark::DoNotOptimize(g->finalScore[0]);
    }
}

}  // namespace

BENCHMARK(BM_SaveDualMatch)->ArgName("spaced")->Arg(0)->Arg(1);
BENCHMARK(BM_SaveDualMatch_Ref_WriteSync)->ArgName("spaced")->Arg(0)->Arg(1);
BENCHMARK(BM_SaveDualMatch_FileOnly)->ArgName("spaced")->Arg(0)->Arg(1);
BENCHMARK(BM_SaveTournament200)->ArgName("spaced")->Arg(0)->Arg(1);
BENCHMARK(BM_SaveTournament200_Ref_WriteSync)->ArgName("spaced")->Arg(0)->Arg(1);
BENCHMARK(BM_SaveTournament200_FileOnly)->ArgName("spaced")->Arg(0)->Arg(1);
BENCHMARK(BM_LoadDualMatch);
BENCHMARK(BM_LoadDualMatch_Ref_ReadExpat);
BENCHMARK(BM_LoadTournament200);
BENCHMARK(BM_LoadTournament200_Ref_ReadExpat);
BENCHMARK(BM_WriteDualText);
BENCHMARK(BM_WriteDualText_Ref_AppendLines);
BENCHMARK(BM_WriteTournament200Text);
BENCHMARK(BM_WriteTournament200Text_Ref_AppendLines);
BENCHMARK(BM_ParseDualText);
BENCHMARK(BM_ParseDualText_Ref_Expat);
BENCHMARK(BM_ParseTournament200Text);
BENCHMARK(BM_ParseTournament200Text_Ref_Expat);
BENCHMARK(BM_ComputeStatsDual);

BENCHMARK_MAIN();
