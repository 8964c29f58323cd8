// How the whole-season operations grow with the season. Seasons of 100, 400
// and 1,600 matches (15, 60 and 120 players on the roster, a career folder
// of 4, 8 and 16 season files of as many players each), and conferences of
// 12, 48 and 96 teams (20 dual matches each), all written through the
// program's own writers.
//
// Each operation is timed against a reference measured just before or after
// it in the same repetition (the order alternates): parsing every match file
// of the season or conference once through the program's match reader, and
// for the career reports reading every season file once through the season
// file reader. Each benchmark reports, per operation, the median of those
// ratios over its repetitions; at the end the program prints them as a table
// with the growth between the two largest sizes (the ratio at the largest
// over the ratio at the one before). Goals: at most 3 everywhere, the
// conference site at most 5 at 96 teams, the team site into an empty folder
// at most 5 at 1,600 matches, growth at most 1.15.
//
// The generated folders stay until the program ends: removing thousands of
// files frees their inodes, and on a file system without a journal the files
// made in the next minutes pay for passing over them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchData.h"
#include "bench/BenchMain.h"
#include "bench/BenchSeason.h"
#include "common/GalList.h"
#include "common/IncludeFiles.h"
#include "match/GameFile.h"
#include "match/MoxtnGame.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "platform/core/ScriptedDialogs.h"
#include "season/MainOptions.h"
#include "season/MainSettings.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/ProductConstants.h"
#include "stats/Career.h"
#include "stats/CareerRecords.h"
#include "stats/CareerReports.h"
#include "stats/Compile.h"
#include "stats/Season.h"
#include "tests/support/TempFolder.h"
#include "web/WebServices.h"

namespace fs = std::filesystem;

namespace {

using benchmain::Median;
using benchmain::SecondsOf;

// The medians of every benchmark, by operation and size, for the tables at
// the end.
struct Figures {
    struct Medians {
        double cpuRatio = 0, wallRatio = 0;
        double cpuMs = 0, cpuRefMs = 0, wallMs = 0, wallRefMs = 0;
    };
    std::vector<std::string> operations;  // in the order first met
    std::map<std::string, std::map<int, Medians>> at;  // operation -> size -> medians
};

Figures& AllFigures() {
    static Figures figures;
    return figures;
}

// One operation of a group: its name in the table, what it does and what it
// is measured against. A failed run ends the benchmark with an error.
struct Operation {
    const char* name;
    std::function<void()> reference;
    std::function<bool()> run;
    std::function<void()> before = nullptr;  // untimed, before each run
};

// Whether an operation is measured: MOXTN_GROWTH_ONLY, when set, names the
// one operation to measure (to look at it under a profiler).
bool Wanted(const Operation& op) {
    const char* only = std::getenv("MOXTN_GROWTH_ONLY");
    return !only || !*only || std::string(only) == op.name;
}

// Each operation starts as a command after a pause does: what earlier ones
// wrote is on the disk (not timed), so that flushing it does not fall into
// the next operation's time.
void QuietDisk() {
    platform::WaitForFolderSyncs();
    const int fd = ::open("/tmp", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
}

// How many times an operation and its reference run in one timing: a
// reference of a few milliseconds (a small career) runs often enough to take
// some 10 ms, so that one moment of a busy machine does not make the ratio.
// An operation with a step before it runs once.
int TimesPerTiming(const Operation& op) {
    if (op.before) return 1;
    const double ref = SecondsOf(op.reference);
    return static_cast<int>(std::clamp(std::ceil(0.010 / std::max(ref, 1e-6)), 1.0, 50.0));
}

// Runs every operation once per iteration beside its reference, in an order
// that alternates which of the two runs first.
void RunGroup(benchmark::State& state, int size, const std::vector<Operation>& all) {
    std::vector<Operation> operations;
    std::map<std::string, int> times;
    for (const Operation& op : all) {
        if (!Wanted(op)) continue;
        operations.push_back(op);
        times[op.name] = TimesPerTiming(op);
    }
    // By operation: the ratios and times of each repetition.
    std::map<std::string, std::array<std::vector<double>, 6>> seen;
    double total = 0;
    int iteration = 0;
    for (auto _ : state) {
        const benchmain::Stopwatch watch;
        for (const Operation& op : operations) {
            if (op.before) op.before();
            QuietDisk();
            bool ok = true;
            const int n = times[op.name];
            auto reference = [&] {
                for (int k = 0; k < n; ++k) op.reference();
            };
            auto run = [&] {
                for (int k = 0; k < n && ok; ++k) ok = op.run();
            };
            const auto [took, ref] = benchmain::TimedBesideReference(
                iteration, [](auto& work) { return benchmain::TimeAndCpuOf(work); }, run, reference);
            if (!ok) {
                state.SkipWithError((std::string(op.name) + " failed").c_str());
                return;
            }
            std::array<std::vector<double>, 6>& v = seen[op.name];
            v[0].push_back(ref.cpu > 0 ? took.cpu / ref.cpu : 0);
            v[1].push_back(ref.wall > 0 ? took.wall / ref.wall : 0);
            v[2].push_back(took.cpu * 1000 / n);
            v[3].push_back(ref.cpu * 1000 / n);
            v[4].push_back(took.wall * 1000 / n);
            v[5].push_back(ref.wall * 1000 / n);
        }
        const double spent = watch.Seconds();
        total += spent;
        state.SetIterationTime(spent);
        ++iteration;
    }
    Figures& figures = AllFigures();
    for (const Operation& op : operations) {
        const std::array<std::vector<double>, 6>& v = seen[op.name];
        const Figures::Medians m{Median(v[0]), Median(v[1]), Median(v[2]), Median(v[3]), Median(v[4]), Median(v[5])};
        state.counters[std::string(op.name)] = m.cpuRatio;
        state.counters[std::string(op.name) + "_wall"] = m.wallRatio;
        if (std::find(figures.operations.begin(), figures.operations.end(), op.name) == figures.operations.end())
            figures.operations.push_back(op.name);
        figures.at[op.name][size] = m;
    }
    benchmark::DoNotOptimize(total);
}

// Every file of the folder (not below) an hour old: a run keeps only what
// it read from a file that stood still.
void AgeFiles(const std::string& dir) {
    const auto then = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) fs::last_write_time(e.path(), then);
}

void ParseEvery(const std::vector<std::string>& ids) {
    auto g = std::make_unique<MoxtnGame>();
    for (const std::string& id : ids) benchmark::DoNotOptimize(g->Load(id));
}

// ---- A team's season

constexpr int kOpponents = 12;
constexpr int kLineup = 12;  // our players in a dual match's line-up

struct SeasonShape {
    int matches;
    int players;
    int careerSeasons;
};

std::string OurPlayer(int i) {
    static const char* const kLast[] = {"Adams", "Baker", "Clark", "Diaz", "Evans", "Fisher", "Garcia", "Hughes"};
    return std::string(kLast[i % 8]) + std::to_string(i) + ", Pat" + std::to_string(i % 5);
}

std::string OpponentPlayer(int team, int i) {
    return "Road" + std::to_string(team) + "x" + std::to_string(i) + ", Lee";
}

std::string OpponentId(int n) { return "OPP" + std::to_string(n % kOpponents); }

// Dual match n of the season: our line-up is kLineup players of the roster,
// taken in turn so that every player plays.
std::unique_ptr<MoxtnGame> SeasonDual(int n, int players) {
    auto g = std::make_unique<MoxtnGame>();
    const int us = n % 2;
    const int opp = n % kOpponents;
    SetField(g->team[us].id, "NSU");
    SetField(g->team[us].name, "North State");
    SetField(g->team[us ^ 1].id, OpponentId(n));
    SetField(g->team[us ^ 1].name, "Team " + OpponentId(n));
    SetField(g->date, "Mar " + std::to_string(n % 28 + 1) + ", 2026");
    SetField(g->location, "Springfield");
    g->league = n % 3 == 0;
    g->natRank[us ^ 1] = n % 50;
    const int lineup = std::min(kLineup, players);
    for (int i = 0; i < lineup; ++i) {
        const int who = (n * 5 + i) % players;
        SetField(g->players[us][i].uni, std::to_string(who + 1));
        SetField(g->players[us][i].name, OurPlayer(who));
        SetField(g->players[us ^ 1][i].uni, std::to_string(i + 1));
        SetField(g->players[us ^ 1][i].name, OpponentPlayer(opp, i));
    }
    for (int k = 0; k < 6; ++k) {
        SinglesLineRecord& l = g->singles[k];
        SetField(l.uni[us], FieldText(g->players[us][k].uni));
        SetField(l.uni[us ^ 1], FieldText(g->players[us ^ 1][k].uni));
        l.sets[0][0] = 6;
        l.sets[1][0] = (k + n) % 3 ? 3 : 7;
        l.sets[0][1] = 6;
        l.sets[1][1] = 4;
        l.natRank[us ^ 1] = (k + n) % 90;
    }
    for (int k = 0; k < 3; ++k) {
        DoublesLineRecord& d = g->doubles[k];
        for (int p = 0; p < 2; ++p) {
            SetField(d.uni[2 * us + p], FieldText(g->players[us][2 * k + p + (n % 2)].uni));
            SetField(d.uni[2 * (us ^ 1) + p], FieldText(g->players[us ^ 1][2 * k + p].uni));
        }
        d.sets[0][0] = 8;
        d.sets[1][0] = (k + n) % 2 ? 9 : 5;
    }
    SetField(g->notes[0], "A note on match " + std::to_string(n));
    g->ComputeStats();
    g->played = 1;
    return g;
}

// A tournament of our team and two others: singles and doubles lines with
// typed names.
std::unique_ptr<MoxtnGame> SeasonTournament(int n, int players) {
    auto g = std::make_unique<MoxtnGame>();
    const std::string opp = OpponentId(n);
    g->tournament = 1;
    g->indivonly = 1;
    SetField(g->team[0].id, "NSU");
    SetField(g->team[1].id, opp);
    SetField(g->date, "Apr " + std::to_string(n % 28 + 1) + ", 2026");
    SetField(g->tourName, "Invitational " + std::to_string(n));
    for (const std::string& id : {std::string("NSU"), opp, std::string("XTRA")}) {
        TourTeamRecord t{};
        SetField(t.id, id);
        SetField(t.name, "Team " + id);
        g->AddTourTeam(t);
    }
    for (int k = 0; k < 24; ++k) {
        SinglesLineRecord& l = g->singles[k];
        SetField(l.asflight, k % 8 == 0 ? "-" : "R" + std::to_string(k % 4));
        SetField(l.teamId[0], k % 3 ? "NSU" : "XTRA");
        SetField(l.teamId[1], opp);
        SetField(l.name[0], OurPlayer((n + k) % players));
        SetField(l.name[1], OpponentPlayer(n % kOpponents, k));
        l.sets[0][0] = 6;
        l.sets[1][0] = k % 2 ? 7 : 3;
    }
    for (int k = 0; k < 8; ++k) {
        DoublesLineRecord& d = g->doubles[k];
        SetField(d.asflight, "R" + std::to_string(k % 3));
        SetField(d.teamId[0], "NSU");
        SetField(d.teamId[1], opp);
        SetField(d.name[0], OurPlayer((n + 2 * k) % players));
        SetField(d.name[1], OurPlayer((n + 2 * k + 1) % players));
        SetField(d.name[2], OpponentPlayer(n % kOpponents, 2 * k));
        SetField(d.name[3], OpponentPlayer(n % kOpponents, 2 * k + 1));
        d.sets[0][0] = 8;
        d.sets[1][0] = k % 2 ? 6 : 9;
    }
    g->played = 1;
    return g;
}

// The season's career folder: season files of the program's writer, each
// with the roster's size of players; a player plays four seasons.
bool WriteCareer(const std::string& startDir, const SeasonShape& shape, std::string& careerDir) {
    careerDir = CareerFolder(startDir, "WOMENS", false, false);
    MakeCareerFolders(careerDir, startDir);
    MoxtnSeason season;
    for (int s = 0; s < shape.careerSeasons; ++s) {
        ResetSeason(season);
        season.label =
            std::to_string(1960 + s) + "-" + std::to_string((61 + s) % 100 / 10) + std::to_string((61 + s) % 10);
        SetField(season.team.id, "NSU");
        SetField(season.team.name, "North State");
        season.venueType = "WOMENS";
        for (int j = 0; j < shape.players; ++j) {
            const int id = s * shape.players / 4 + j;
            const SeasonPlayerRecord r = benchdata::CareerSeasonPlayer(id, j + 1, OurPlayer(1000 + id));
            GalListAddRecord(&season.players, r);
        }
        const std::string path = CareerSeasonFilePath(careerDir, season.label);
        platform::FileAsRead made = platform::NothingReadAt(path);
        if (!WriteSeasonXml(season, path, made)) return false;
    }
    return true;
}

// A season folder of one team with its opponents, the master and every
// team's games list, the roster, the schedule legend and a career folder.
struct SeasonFolder {
    explicit SeasonFolder(const SeasonShape& s) : shape(s) {
        Use();
        fs::create_directories(gConfig.dataDir);
        fs::create_directories(gConfig.reportsDir);
        benchseason::WriteViewerSwitch(dir, true);
        gDirectory.Heading = "North State Tennis";
        gDirectory.Team = "NSU";
        MoxGamesList all, ours;
        std::vector<MoxGamesList> theirs(kOpponents);
        for (int n = 0; n < shape.matches; ++n) {
            const std::string id = "G" + std::to_string(n);
            auto g = n % 10 == 9 ? SeasonTournament(n, shape.players) : SeasonDual(n, shape.players);
            const std::string path = gConfig.dataDir + "/" + id + ".xtg";
            platform::FileAsRead made = platform::NothingReadAt(path);
            ok = ok && WriteGameXml(*g, path, id, made);
            const std::string desc = "Match " + std::to_string(n) + " of the season (Mar 2026)";
            all.Add(id, desc);
            ours.Add(id, desc);
            theirs[static_cast<std::size_t>(n % kOpponents)].Add(id, desc);
            ids.push_back(id);
        }
        ok = ok && all.SaveGamesList(gConfig.gamesListName) && ours.SaveGamesList("NSU");
        for (int t = 0; t < kOpponents; ++t)
            ok = ok && theirs[static_cast<std::size_t>(t)].SaveGamesList(OpponentId(t));
        MoxRoster roster;
        for (int i = 0; i < shape.players; ++i) {
            PlayerRecord r = NewPlayerRecord();
            SetField(r.uni, std::to_string(i + 1));
            SetField(r.name, OurPlayer(i));
            SetField(r.hometown, "Town " + std::to_string(i));
            roster.Add(r);
        }
        ok = ok && roster.SaveRoster("NSU");
        testsupport::WriteBytes(gConfig.dataDir + "/xxlegend", "% region match\r\n* conference match\r\n");
        ok = ok && WriteCareer(dir, shape, careerDir);
        AgeFiles(gConfig.dataDir);
        AgeFiles(careerDir);
        labels = ListCareerFiles(careerDir);
    }
    ~SeasonFolder() { SetMessageBoxes(nullptr); }

    // The configuration, the teams and the options point at this folder.
    void Use() {
        benchseason::UseSeasonFolder(dir, &boxes);
        gDirectory.teams.Clear();
        for (int i = -1; i < kOpponents; ++i) {
            TeamRecord t{};
            const std::string id = i < 0 ? "NSU" : OpponentId(i);
            SetField(t.id, id);
            SetField(t.name, i < 0 ? "North State" : "Team " + id);
            gDirectory.teams.Add(t);
        }
        gDirectory.Heading = "North State Tennis";
        MainOptions& o = GetMainOptions();
        o.optionsTeam = "NSU";
        o.includeMode = kIncludeAll;
        o.htmlDir = gConfig.dataDir + "/html";
        o.htmlConfOnly = o.htmlTeamRoster = o.htmlIndPages = o.htmlIndCareer = true;
        o.seasonCareer = true;
        o.careerGender = "WOMENS";
        o.careerDir = careerDir;
        o.reloadCareer = [this] { ReloadCareer(); };
        fs::create_directories(o.htmlDir);
        SetSeasonTeam(gSeason, "NSU");
    }

    // What the career tab's reload and "Select all" do.
    void ReloadCareer() {
        LoadCareerSeasons(careerDir, ListCareerFiles(careerDir), gCareerSeasons, gCareer);
        SortPlayersByName(gCareer);
        MainOptions& o = GetMainOptions();
        o.careerPlayers.clear();
        for (int i = 0; i < gCareer.PlayerCount(); ++i)
            o.careerPlayers.emplace_back(FieldText(gCareer.PlayerAt(i)->name));
        o.selectedCareerPlayers = o.careerPlayers;
    }

    void ReadEverySeasonFile() const {
        MoxtnSeason season;
        for (const std::string& label : labels)
            benchmark::DoNotOptimize(ReadSeasonXml(season, CareerSeasonFilePath(careerDir, label), true));
    }

    SeasonShape shape;
    testsupport::TempFolder folder{"moxtn-growth-bench-"};
    std::string dir = folder.path();
    ScriptedMessageBoxes boxes;
    // The main window keeps the season files it read while they stay unchanged.
    CareerLoadRun careerLoads;
    std::vector<std::string> ids;
    std::string careerDir;
    std::vector<std::string> labels;
    bool ok = true;
};

// The folders of every size, kept to the end of the program.
template <typename Folder, typename Shape>
Folder& Kept(int key, const Shape& shape) {
    static std::map<int, std::unique_ptr<Folder>> folders;
    auto& slot = folders[key];
    if (!slot) slot = std::make_unique<Folder>(shape);
    slot->Use();
    return *slot;
}

void BM_Season(benchmark::State& state) {
    const int matches = static_cast<int>(state.range(0));
    const SeasonShape shape{matches, static_cast<int>(state.range(1)), static_cast<int>(state.range(2))};
    SeasonFolder& season = Kept<SeasonFolder>(matches, shape);
    if (!season.ok) {
        state.SkipWithError("season setup failed");
        return;
    }
    auto report = [](const char* file) { return gConfig.ReportFilePath(file); };
    const std::function<void()> parse = [&] { ParseEvery(season.ids); };
    const std::function<void()> read = [&] { season.ReadEverySeasonFile(); };
    const std::string keptHtml = GetMainOptions().htmlDir;
    auto inKeptFolder = [&] { GetMainOptions().htmlDir = keptHtml; };
    // The career reloaded for the career page, as the main window does.
    TeamSiteHooks hooks;
    hooks.reloadCareer = [&] { season.ReloadCareer(); };
    auto site = [&] { return GenerateTeamHtml(GetMainOptions(), gSeason, hooks).Complete(); };
    // The site over its own pages: a first run puts them there.
    if (!site()) {
        state.SkipWithError("team site failed");
        return;
    }
    int fresh = 0;
    const std::vector<Operation> ops = {
        {"compile", parse,
         [] {
             CompileSeason(GetMainOptions(), gSeason, "NSU");
             return gSeason.PlayerCount() > 0;
         }},
        {"season_stats", parse,
         [&] { return WriteSeasonStatsReport(GetMainOptions(), gSeason, report("team.ind"), 0); }},
        {"season_results", parse,
         [&] { return WriteSeasonResultsReport(GetMainOptions(), gSeason, report("team.res")); }},
        {"team_gbg", parse, [&] { return WriteTeamMatchByMatchReport(GetMainOptions(), gSeason, report("team.gbg")); }},
        {"indiv_gbg", parse,
         [&] { return WriteIndividualMatchByMatchReport(GetMainOptions(), gSeason, report("indiv.gbg")); }},
        {"team_site", parse, site, inKeptFolder},
        // Into a folder of its own each time, as at a season's first run.
        {"team_site_new", parse, site,
         [&] {
             const std::string htmlDir = season.dir + "/new" + std::to_string(fresh++);
             fs::create_directories(htmlDir);
             GetMainOptions().htmlDir = htmlDir;
         }},
        {"career_load", read,
         [&] {
             season.ReloadCareer();
             return gCareer.PlayerCount() > 0;
         },
         inKeptFolder},
        {"career_summary", read,
         [&] {
             season.ReloadCareer();
             return WriteCareerSummaryReport(GetMainOptions(), gCareer, gCareerSeasons, report("career.ind"), nullptr);
         }},
        {"career_individual", read,
         [&] {
             season.ReloadCareer();
             return WriteIndividualCareerReport(GetMainOptions(), gCareerSeasons, gCareer,
                                                GetMainOptions().careerPlayers, {}, report("career.ind"), nullptr);
         }},
        {"career_records", read,
         [&] {
             season.ReloadCareer();
             return WriteCareerRecordsReport(GetMainOptions(), gCareer, gCareerSeasons, report("career.ind"),
                                             RecordsGroupSettings{});
         }},
        {"season_records", read,
         [&] {
             season.ReloadCareer();
             return WriteSeasonRecordsReport(GetMainOptions(), gCareerSeasons, report("career.ind"),
                                             CareerRecordSettings{}.season);
         }},
    };
    RunGroup(state, matches, ops);
    inKeptFolder();
}

// ---- A conference

using benchdata::ConfMatch;
using benchdata::ConfPlayerName;
using benchdata::ConfTeamId;
using benchdata::kConfPlayers;
using benchdata::RoundPairs;

// A conference match as the season holds it once its result is entered.
std::unique_ptr<MoxtnGame> PlayedConfMatch(int n, int visitor, int home) {
    auto g = ConfMatch(n, visitor, home);
    g->played = 1;
    return g;
}

constexpr int kConfMatchesPerTeam = 20;

// A conference season folder: every team a conference team, one division
// per twelve teams, each team playing kConfMatchesPerTeam dual matches
// (rounds of a round robin, sides swapped the second time round).
struct ConferenceFolder {
    explicit ConferenceFolder(int teamCount) : teams(teamCount) {
        Use();
        fs::create_directories(gConfig.dataDir);
        fs::create_directories(gConfig.reportsDir);
        benchseason::WriteViewerSwitch(dir, true);
        ok = GetMainSettings().Write(pref::kConfName, "Bench Conference") &&
             GetMainSettings().Write(pref::kConfSeason, "2026");
        const int divisions = std::max(1, teams / 12);
        std::string names;
        std::vector<std::string> members(static_cast<std::size_t>(divisions));
        for (int t = 0; t < teams; ++t) members[static_cast<std::size_t>(t % divisions)] += ConfTeamId(t) + "\r\n";
        for (int d = 0; d < divisions; ++d) {
            names += "Division " + std::to_string(d + 1) + "\r\n";
            testsupport::WriteBytes(gConfig.dataDir + "/div" + std::to_string(d + 1) + ".txt",
                                    members[static_cast<std::size_t>(d)]);
        }
        testsupport::WriteBytes(gConfig.dataDir + "/divs.txt", names);
        for (int t = 0; t < teams; ++t) {
            MoxRoster roster;
            for (int i = 0; i < kConfPlayers; ++i) {
                PlayerRecord r = NewPlayerRecord();
                SetField(r.uni, std::to_string(i + 1));
                SetField(r.name, ConfPlayerName(t, i));
                roster.Add(r);
            }
            ok = ok && roster.SaveRoster(ConfTeamId(t));
        }
        MoxGamesList all;
        std::vector<MoxGamesList> lists(static_cast<std::size_t>(teams));
        int n = 0;
        for (int r = 0; r < kConfMatchesPerTeam; ++r) {
            for (const auto& [a, b] : RoundPairs(teams, r % (teams - 1))) {
                const bool swap = (r / (teams - 1)) % 2 == 1;
                const int visitor = swap ? b : a, home = swap ? a : b;
                const std::string id = "K" + std::to_string(n);
                const std::string path = gConfig.dataDir + "/" + id + ".xtg";
                platform::FileAsRead made = platform::NothingReadAt(path);
                ok = ok && WriteGameXml(*PlayedConfMatch(n, visitor, home), path, id, made);
                const std::string desc = ConfTeamId(visitor) + " at " + ConfTeamId(home);
                all.Add(id, desc);
                lists[static_cast<std::size_t>(visitor)].Add(id, desc);
                lists[static_cast<std::size_t>(home)].Add(id, desc);
                ids.push_back(id);
                ++n;
            }
        }
        ok = ok && all.SaveGamesList(gConfig.gamesListName);
        for (int t = 0; t < teams; ++t) ok = ok && lists[static_cast<std::size_t>(t)].SaveGamesList(ConfTeamId(t));
        testsupport::WriteBytes(gConfig.dataDir + "/xxlegend", "* conference match\r\n");
        AgeFiles(gConfig.dataDir);
    }
    ~ConferenceFolder() { SetMessageBoxes(nullptr); }

    void Use() {
        benchseason::UseSeasonFolder(dir, &boxes);
        gDirectory.Heading = "Conference Tennis";
        gDirectory.teams.Clear();
        for (int t = 0; t < teams; ++t) {
            TeamRecord team{};
            SetField(team.id, ConfTeamId(t));
            SetField(team.name, "Team " + ConfTeamId(t));
            team.confteam = 1;
            gDirectory.teams.Add(team);
        }
        MainOptions& o = GetMainOptions();
        o.htmlDir = gConfig.dataDir + "/html";
        o.confName = "Bench Conference";
        o.confSeason = "2026";
        o.includeMode = kIncludeAll;
        o.seasonCareer = false;
        o.reloadCareer = nullptr;
        fs::create_directories(o.htmlDir);
    }

    int teams;
    testsupport::TempFolder folder{"moxtn-growth-conf-"};
    std::string dir = folder.path();
    ScriptedMessageBoxes boxes;
    std::vector<std::string> ids;
    bool ok = true;
};

void BM_Conference(benchmark::State& state) {
    const int teams = static_cast<int>(state.range(0));
    ConferenceFolder& conference = Kept<ConferenceFolder>(teams, teams);
    if (!conference.ok) {
        state.SkipWithError("conference setup failed");
        return;
    }
    const std::function<void()> parse = [&] { ParseEvery(conference.ids); };
    if (!GenerateConferenceHtml(GetMainOptions(), gConfSeason).Complete()) {
        state.SkipWithError("conference site failed");
        return;
    }
    const std::vector<Operation> ops = {
        {"conf_report", parse,
         [] { return WriteConferenceStatsReport(GetMainOptions(), gConfSeason, gConfig.ReportFilePath("conf.ind")); }},
        {"conf_site", parse, [&] { return GenerateConferenceHtml(GetMainOptions(), gConfSeason).Complete(); }},
    };
    RunGroup(state, teams, ops);
}

// Repetitions of each benchmark (MOXTN_GROWTH_REPS, 5 when unset).
int Repetitions() {
    const char* text = std::getenv("MOXTN_GROWTH_REPS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 5;
}

// The median ratios of every operation by size (matches or teams) and the
// growth between the two largest sizes measured, by CPU time and by the time
// that passed, with the medians of the operation and its reference in
// milliseconds.
void PrintTable() {
    const Figures& figures = AllFigures();
    if (figures.operations.empty()) return;
    for (const bool cpu : {true, false}) {
        std::printf("\n%s\n%-18s %-29s %7s   %s\n", cpu ? "CPU time" : "Time passed", "operation", "ratio at size",
                    "growth", "ms (reference ms) at size");
        for (const std::string& op : figures.operations) {
            std::printf("%-18s", op.c_str());
            std::vector<double> values;
            for (const auto& [size, m] : figures.at.at(op)) {
                const double ratio = cpu ? m.cpuRatio : m.wallRatio;
                std::printf(" %4i:%4.2f", size, ratio);
                values.push_back(ratio);
            }
            for (std::size_t k = values.size(); k < 3; ++k) std::printf(" %9s", "");
            if (values.size() >= 2 && values[values.size() - 2] > 0)
                std::printf(" %7.2f  ", values.back() / values[values.size() - 2]);
            else
                std::printf(" %7s  ", "");
            for (const auto& [size, m] : figures.at.at(op))
                std::printf(" %.1f (%.1f)", cpu ? m.cpuMs : m.wallMs, cpu ? m.cpuRefMs : m.wallRefMs);
            std::printf("\n");
        }
    }
}

}  // namespace

BENCHMARK(BM_Season)
    ->Args({100, 15, 4})
    ->Args({400, 60, 8})
    ->Args({1600, 120, 16})
    ->Iterations(Repetitions())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Conference)
    ->Arg(12)
    ->Arg(48)
    ->Arg(96)
    ->Iterations(Repetitions())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchmain::RunThen(argc, argv, &PrintTable); }
