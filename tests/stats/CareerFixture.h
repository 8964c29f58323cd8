// Seasons and career folders built by the test: season objects with a few
// players whose records are set directly, written as season files.
#pragma once

#include <string>
#include <vector>

#include "GoldenFile.h"
#include "common/RpxXml.h"
#include "platform/core/Files.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "stats/Career.h"
#include "stats/ReportRun.h"
#include "stats/Season.h"
#include "stats/SeasonFile.h"
#include "tests/season/SeasonFixture.h"

namespace careertest {

// One player's season: singles by position (index 0 overall is summed),
// doubles likewise, tournament and conference records.
struct PlayerPlan {
    PlayerPlan(std::string n, std::vector<WltCount> s = {}, std::vector<WltCount> d = {}, WltCount st = {},
               WltCount dt = {}, WltCount cs = {}, WltCount cd = {}, std::string u = "")
        : name(std::move(n)),
          singles(std::move(s)),
          doubles(std::move(d)),
          singlesTour(st),
          doublesTour(dt),
          confSingles(cs),
          confDoubles(cd),
          uni(std::move(u)) {}
    std::string name;
    std::vector<WltCount> singles;  // positions 1, 2, ...
    std::vector<WltCount> doubles;
    WltCount singlesTour{};
    WltCount doublesTour{};
    WltCount confSingles{};
    WltCount confDoubles{};
    std::string uni;
};

inline SeasonPlayerRecord MakePlayer(const PlayerPlan& p) {
    SeasonPlayerRecord r{};
    SetField(r.name, p.name);
    SetField(r.uni, p.uni);
    for (std::size_t i = 0; i < p.singles.size(); ++i) {
        r.singles[i + 1] = p.singles[i];
        r.singles[0].won += p.singles[i].won;
        r.singles[0].lost += p.singles[i].lost;
        r.singles[0].tied += p.singles[i].tied;
    }
    for (std::size_t i = 0; i < p.doubles.size(); ++i) {
        r.doubles[i + 1] = p.doubles[i];
        r.doubles[0].won += p.doubles[i].won;
        r.doubles[0].lost += p.doubles[i].lost;
        r.doubles[0].tied += p.doubles[i].tied;
    }
    r.singles[0].won += p.singlesTour.won;
    r.singles[0].lost += p.singlesTour.lost;
    r.doubles[0].won += p.doublesTour.won;
    r.doubles[0].lost += p.doublesTour.lost;
    r.singlesTour = p.singlesTour;
    r.doublesTour = p.doublesTour;
    r.confSingles = p.confSingles;
    r.confDoubles = p.confDoubles;
    return r;
}

inline void FillSeason(MoxtnSeason& season, const std::string& label, const std::vector<PlayerPlan>& players) {
    ResetSeason(season);
    season.team = TeamRecord{};
    SetField(season.team.id, "NSU");
    SetField(season.team.name, "North State");
    SetField(season.team.conf, "Big Sky Conference");
    SetField(season.team.confabb, "BSC");
    SetField(season.team.coach, "Pat Coach");
    season.label = label;
    season.venueType = "WOMENS";
    season.division = "I";
    season.tallies.At(kTallyAll, kSiteAll, kResultWon) = 12;
    season.tallies.At(kTallyAll, kSiteAll, kResultLost) = 8;
    season.tallies.At(kTallyAll, kSiteHome, kResultWon) = 7;
    for (const PlayerPlan& p : players) GalListAddRecord(&season.players, MakePlayer(p));
}

// The three seasons of the career tests: a player who played all three, one
// who moved from singles to doubles, a doubles-only player and one whose
// name is spelled differently in one season.
inline std::vector<std::pair<std::string, std::vector<PlayerPlan>>> ThreeSeasons() {
    return {
        {"2001-02",
         {{"Adams, Al", {{5, 2, 0}, {3, 1, 0}}, {{4, 4, 0}}, {1, 0, 0}, {0, 1, 0}, {2, 1, 0}, {1, 1, 0}, "1"},
          {"Brown, Bo", {{0, 0, 0}, {2, 2, 0}}, {{4, 4, 0}}, {}, {}, {}, {}, "2"}}},
        {"2002-03",
         {{"ADAMS,AL", {{8, 1, 0}}, {{6, 2, 0}, {1, 0, 0}}, {}, {}, {4, 0, 0}, {3, 1, 0}, "1"},
          {"Brown, Bo", {}, {{6, 2, 0}}, {}, {}, {}, {}, "2"},
          {"Clark, Cy", {{0, 0, 0}, {0, 0, 0}, {1, 6, 0}}, {}, {}, {}, {}, {}, "3"}}},
        {"2003-04",
         {{"Adams, Al", {{9, 3, 0}}, {}, {2, 1, 0}, {}, {5, 1, 0}, {}, "1"},
          {"Dunn, Di", {}, {{0, 0, 0}, {0, 0, 0}, {7, 3, 0}}, {}, {1, 1, 0}, {}, {2, 0, 0}, "4"},
          {"Clark, Cy", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {3, 3, 0}}, {}, {}, {}, {}, {}, "3"}}},
    };
}

// A career folder in the start directory with the three seasons written.
inline std::string WriteThreeSeasonFolder(const std::string& progDir) {
    const std::string dir = CareerFolder(progDir, "WOMENS", false, false);
    MakeCareerFolders(dir, progDir);
    MoxtnSeason season;
    for (const auto& [label, players] : ThreeSeasons()) {
        FillSeason(season, label, players);
        std::string error;
        platform::FileAsRead made = platform::NothingReadAt(CareerSeasonFilePath(dir, label));
        EXPECT_TRUE(WriteSeasonXml(season, CareerSeasonFilePath(dir, label), made, &error)) << error;
    }
    return dir;
}

}  // namespace careertest
