// The team web site of a 30-match season with 15 players and every page
// option on, against parsing every match file of the season once (the
// program's own match load). The figure is the CPU time of BM_TeamSite over
// that of BM_ParseEveryMatch_Ref; the goal is at most 5. BM_TeamSite makes
// the site again over the pages of the run before (a page that comes out the
// same is left in place); BM_TeamSiteNewFolder writes every page anew.
//
// The conference web site of 12 conference teams with 20 dual matches each
// (120 match files) against parsing each of those files once: the CPU time
// of BM_ConferenceSite over that of BM_ParseConferenceMatches_Ref; the goal
// is at most 5.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchData.h"
#include "bench/BenchSeason.h"
#include "common/IncludeFiles.h"
#include "match/MoxtnGame.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Ini.h"
#include "platform/core/ScriptedDialogs.h"
#include "season/MainOptions.h"
#include "season/MainSettings.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/ProductConstants.h"
#include "stats/Season.h"
#include "tests/support/TempFolder.h"
#include "web/WebServices.h"

namespace {

constexpr int kMatches = 30;
constexpr int kPlayers = 15;
constexpr int kOpponents = 8;

std::string PlayerName(int side, int i) {
    return (side ? "Home" : "Road") + std::to_string(i) + ", Player" + std::to_string(i);
}

std::unique_ptr<MoxtnGame> Match(int n) {
    auto g = std::make_unique<MoxtnGame>();
    const int us = n % 2;
    const std::string opp = "OPP" + std::to_string(n % kOpponents);
    if (n % 10 == 9) {
        // A tournament of our team and two others.
        g->tournament = 1;
        g->indivonly = 1;
        SetField(g->team[0].id, "NSU");
        SetField(g->team[1].id, opp);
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
            SetField(l.name[0], PlayerName(0, k % kPlayers));
            SetField(l.name[1], PlayerName(1, k % kPlayers));
            l.sets[0][0] = 6;
            l.sets[1][0] = k % 2 ? 7 : 3;
        }
        g->played = 1;
        return g;
    }
    SetField(g->team[us].id, "NSU");
    SetField(g->team[us].name, "North State");
    SetField(g->team[1 - us].id, opp);
    SetField(g->team[1 - us].name, "Team " + opp);
    SetField(g->date, "Mar " + std::to_string(n + 1) + ", 2026");
    SetField(g->location, "Springfield");
    g->league = n % 3 == 0;
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < kPlayers; ++i) {
            SetField(g->players[s][i].uni, std::to_string(i + 1));
            SetField(g->players[s][i].name, s == us ? PlayerName(0, i) : PlayerName(1, i));
        }
    benchdata::FillDualLines(*g, n, kPlayers, false);
    SetField(g->notes[0], "A note on match " + std::to_string(n));
    g->ComputeStats();
    return g;
}

// A season directory with the matches, the roster and the options.
struct SeasonDir {
    SeasonDir() {
        benchseason::UseSeasonFolder(dir, &boxes);
        gDirectory.Heading = "North State Tennis";
        for (int i = -1; i < kOpponents; ++i) {
            TeamRecord t{};
            const std::string id = i < 0 ? "NSU" : "OPP" + std::to_string(i);
            SetField(t.id, id);
            SetField(t.name, "Team " + id);
            gDirectory.teams.Add(t);
        }
        gDirectory.Team = "NSU";
        for (int n = 0; n < kMatches; ++n) {
            const std::string id = "G" + std::to_string(n);
            ok = Match(n)->Save(id) && ok;
            ids.push_back(id);
        }
        MoxRoster roster;
        for (int i = 0; i < kPlayers; ++i) {
            PlayerRecord r = NewPlayerRecord();
            SetField(r.uni, std::to_string(i + 1));
            SetField(r.name, PlayerName(0, i));
            SetField(r.hometown, "Town " + std::to_string(i));
            roster.Add(r);
        }
        ok = roster.SaveRoster("NSU") && ok;
        testsupport::WriteBytes(gConfig.dataDir + "/xxlegend", "* conference match\r\n");
        MainOptions& o = GetMainOptions();
        o.optionsTeam = "NSU";
        o.htmlDir = gConfig.dataDir + "/html";
        o.htmlConfOnly = o.htmlTeamRoster = o.htmlIndPages = o.htmlIndCareer = true;
        o.seasonCareer = true;
        std::filesystem::create_directory(o.htmlDir);
    }
    ~SeasonDir() {
        SetMessageBoxes(nullptr);
        SetBaseDir(".");
    }

    testsupport::TempFolder folder{"moxtn-web-bench-"};
    std::string dir = folder.path();
    ScriptedMessageBoxes boxes;
    std::vector<std::string> ids;
    bool ok = false;
};

void BM_TeamSite(benchmark::State& state) {
    SeasonDir season;
    if (!season.ok) state.SkipWithError("season setup failed");
    for (auto _ : state) {
        const TeamSiteResult result = GenerateTeamHtml(GetMainOptions(), gSeason);
        if (!result.Complete()) state.SkipWithError(result.status.c_str());
    }
}

// The same site written into an empty folder each time: every page is new
// (no page in place to keep), as on the first run of a season.
void BM_TeamSiteNewFolder(benchmark::State& state) {
    SeasonDir season;
    if (!season.ok) state.SkipWithError("season setup failed");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(GetMainOptions().htmlDir);
        std::filesystem::create_directory(GetMainOptions().htmlDir);
        state.ResumeTiming();
        const TeamSiteResult result = GenerateTeamHtml(GetMainOptions(), gSeason);
        if (!result.Complete()) state.SkipWithError(result.status.c_str());
    }
}

void BM_ParseEveryMatch_Ref(benchmark::State& state) {
    SeasonDir season;
    if (!season.ok) state.SkipWithError("season setup failed");
    auto g = std::make_unique<MoxtnGame>();
    for (auto _ : state)
        for (const std::string& id : season.ids) benchmark::DoNotOptimize(g->Load(id));
}

// ---- The conference site

constexpr int kConfTeams = 12;
constexpr int kConfMatchesPerTeam = 20;

using benchdata::ConfMatch;
using benchdata::ConfPlayerName;
using benchdata::ConfTeamId;
using benchdata::kConfPlayers;
using benchdata::RoundPairs;

// A conference season directory: 12 conference teams in two divisions,
// each playing 20 dual matches (rounds of a round robin, the second time
// round with sides swapped).
struct ConferenceDir {
    ConferenceDir() {
        benchseason::UseSeasonFolder(dir, &boxes);
        gDirectory.Heading = "Conference Tennis";
        gDirectory.teams.Clear();
        // The directory's profile, which every season directory has.
        ok = GetMainSettings().Write(pref::kConfName, "Bench Conference") &&
             GetMainSettings().Write(pref::kConfSeason, "2026");
        std::string east, west;
        for (int t = 0; t < kConfTeams; ++t) {
            TeamRecord team{};
            SetField(team.id, ConfTeamId(t));
            SetField(team.name, "Team " + ConfTeamId(t));
            team.confteam = 1;
            gDirectory.teams.Add(team);
            (t % 2 ? west : east) += ConfTeamId(t) + "\r\n";
        }
        // Each team's roster, as the office keeps them to enter the matches.
        for (int t = 0; t < kConfTeams; ++t) {
            MoxRoster roster;
            for (int i = 0; i < kConfPlayers; ++i) {
                PlayerRecord r = NewPlayerRecord();
                SetField(r.uni, std::to_string(i + 1));
                SetField(r.name, ConfPlayerName(t, i));
                roster.Add(r);
            }
            ok = roster.SaveRoster(ConfTeamId(t)) && ok;
        }
        testsupport::WriteBytes(gConfig.dataDir + "/divs.txt", "East\r\nWest\r\n");
        testsupport::WriteBytes(gConfig.dataDir + "/div1.txt", east);
        testsupport::WriteBytes(gConfig.dataDir + "/div2.txt", west);
        int n = 0;
        for (int r = 0; r < kConfMatchesPerTeam; ++r) {
            for (const auto& [a, b] : RoundPairs(kConfTeams, r % (kConfTeams - 1))) {
                const bool swap = r >= kConfTeams - 1;
                const std::string id = "K" + std::to_string(n);
                ok = ConfMatch(n, swap ? b : a, swap ? a : b)->Save(id) && ok;
                ids.push_back(id);
                ++n;
            }
        }
        testsupport::WriteBytes(gConfig.dataDir + "/xxlegend", "* conference match\r\n");
        MainOptions& o = GetMainOptions();
        o.htmlDir = gConfig.dataDir + "/html";
        o.confName = "Bench Conference";
        o.confSeason = "2026";
        o.includeMode = kIncludeAll;
        o.seasonCareer = true;
        std::filesystem::create_directory(o.htmlDir);
    }
    ~ConferenceDir() {
        SetMessageBoxes(nullptr);
        SetBaseDir(".");
        gDirectory.teams.Clear();
    }

    testsupport::TempFolder folder{"moxtn-conf-bench-"};
    std::string dir = folder.path();
    ScriptedMessageBoxes boxes;
    std::vector<std::string> ids;
    bool ok = false;
};

void BM_ConferenceSite(benchmark::State& state) {
    ConferenceDir conference;
    if (!conference.ok || conference.ids.size() != kConfTeams * kConfMatchesPerTeam / 2)
        state.SkipWithError("conference setup failed");
    for (auto _ : state) {
        const ConferenceSiteResult result = GenerateConferenceHtml(GetMainOptions(), gConfSeason);
        if (!result.Complete()) state.SkipWithError(result.status.c_str());
    }
}

void BM_ParseConferenceMatches_Ref(benchmark::State& state) {
    ConferenceDir conference;
    if (!conference.ok) state.SkipWithError("conference setup failed");
    auto g = std::make_unique<MoxtnGame>();
    for (auto _ : state)
        for (const std::string& id : conference.ids) benchmark::DoNotOptimize(g->Load(id));
}

}  // namespace

BENCHMARK(BM_TeamSite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TeamSiteNewFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseEveryMatch_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConferenceSite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseConferenceMatches_Ref)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
