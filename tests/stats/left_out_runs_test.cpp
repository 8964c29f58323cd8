// Every season run over a damaged season folder: each ends naming what it
// left out (and only that), counts everything else, and says "Complete" or
// nothing, as before, over a whole folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "SeasonDirFixture.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "stats/Conference.h"
#include "stats/Season.h"
#include "stats/SeasonFile.h"
#include "stats/SeasonResults.h"
#include "tests/support/DamagedFiles.h"

namespace {

class LeftOutRunsTest : public SeasonDirFixture {
protected:
    void SetUp() override {
        SeasonDirFixture::SetUp();
        fs::current_path(root);
        fs::create_directories(gConfig.reportsDir);
        WriteSeason();
        for (int i = 0; i < gDirectory.teams.Count(); ++i) gDirectory.teams.TeamAt(i)->confteam = 1;
    }
    void TearDown() override {
        ResetSeason(gSeason);
        ResetSeason(gConfSeason);
        GalListFree(&gConfTeams);
        SeasonDirFixture::TearDown();
    }

    // The master games list with one more entry written into it by hand.
    void AddListEntry(const std::string& id) {
        const std::string path = season + "/xxgames.xtd";
        std::string text = ReadAll(path);
        text.insert(text.rfind("</team>"), "  <game id=\"" + id + "\" desc=\"Added by hand\"/>\r\n");
        WriteAll(path, text);
    }
    void Cut(const std::string& file) {
        const std::string bytes = ReadAll(season + "/" + file);
        WriteAll(season + "/" + file, bytes.substr(0, bytes.size() / 2));
    }
};

TEST_F(LeftOutRunsTest, EachRunNamesWhatItLeftOutAtItsEnd) {
    struct Damage {
        const char* name;
        std::function<void()> apply;
        const char* leftOut;  // "" when nothing is
        int wins;  // NSU's wins compiled: every match that could be read
    };
    const Damage damages[] = {
        {"a whole folder", [] {}, "", 5},
        {"a match cut in half", [this] { Cut("M3.xtg"); }, "1 match left out: M3 (could not be read to its end)", 4},
        // Refused unread, without waiting on the pipe or reading the device.
        {"a match linked to an endless device",
         [this] {
             fs::remove(season + "/M3.xtg");
             fs::create_symlink("/dev/zero", season + "/M3.xtg");
         },
         "1 match left out: M3 (could not be read: not a regular file)", 4},
        {"a match a pipe",
         [this] {
             fs::remove(season + "/M3.xtg");
             ASSERT_EQ(::mkfifo((season + "/M3.xtg").c_str(), 0600), 0);
         },
         "1 match left out: M3 (could not be read: not a regular file)", 4},
        {"a missing match and ids that cannot name a file",
         [this] {
             fs::remove(season + "/M4.xtg");
             AddListEntry("../evil");
             AddListEntry("..");
             AddListEntry("M11");
         },
         "4 matches left out: M4 (its file is missing), ../evil (its id cannot name a file), .. (its id cannot name "
         "a file), M11 (its file is missing)",
         4},
        // Counted once, as its first entry, and the list named.
        {"a match listed again under other spellings of its id",
         [this] {
             AddListEntry("m3");
             AddListEntry("M3 ");
         },
         "xxgames.xtd lists match M3 more than once", 5},
        {"the master games list as random bytes",
         [this] {
             std::string noise;
             for (int i = 0; i < 400; ++i) noise += static_cast<char>((i * 97 + 13) % 256);
             WriteAll(season + "/xxgames.xtd", noise);
         },
         "xxgames.xtd could not be read", 0},
        // Not read as no list, with a bare "Complete".
        {"the master games list a folder",
         [this] {
             fs::remove(season + "/xxgames.xtd");
             fs::create_directory(season + "/xxgames.xtd");
         },
         "xxgames.xtd could not be read (a folder)", 0},
    };
    struct Run {
        const char* name;
        std::function<bool()> write;
        const char* clean;  // the status at the end over a whole folder ("": none)
    };
    const std::string reports = gConfig.reportsDir;
    const Run runs[] = {
        {"season results", [&] { return WriteSeasonResultsReport(GetMainOptions(), gSeason, reports + "/team.res"); },
         "Complete"},
        {"season statistics",
         [&] { return WriteSeasonStatsReport(GetMainOptions(), gSeason, reports + "/team.ind", 0); }, "Complete"},
        {"team match-by-match",
         [&] { return WriteTeamMatchByMatchReport(GetMainOptions(), gSeason, reports + "/team.gbg"); }, ""},
        {"individual match-by-match",
         [&] { return WriteIndividualMatchByMatchReport(GetMainOptions(), gSeason, reports + "/indiv.gbg"); }, ""},
        {"season capture",
         [&] {
             platform::FileAsRead replaced = platform::FileSeenAt(root + "/2004.sea");
             return CompileAndWriteSeasonXml(GetMainOptions(), gSeason, root + "/2004.sea", replaced);
         },
         ""},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        fs::remove_all(season + "/xxgames.xtd");
        fs::remove(season + "/M3.xtg");
        WriteSeason();
        d.apply();
        ASSERT_TRUE(SetSeasonTeam(gSeason, "NSU"));
        for (const Run& r : runs) {
            SCOPED_TRACE(r.name);
            status.clear();
            ASSERT_TRUE(r.write());
            const std::string end = *d.leftOut ? std::string("Complete, ") + d.leftOut : std::string(r.clean);
            if (end.empty())
                EXPECT_TRUE(status.empty() || status.back().empty()) << status.back();
            else
                EXPECT_EQ(status.empty() ? "" : status.back(), end);
            // The compile counted every match it could read.
            EXPECT_EQ(gSeason.tallies.At(kTallyAll, kSiteAll, kResultWon), d.wins);
            // Nothing was named before the end: a later text cannot hide it.
            for (std::size_t i = 0; i + 1 < status.size(); ++i)
                EXPECT_EQ(status[i].find("left out"), std::string::npos) << status[i];
        }
        // The conference report builds every conference team's season.
        status.clear();
        ASSERT_TRUE(WriteConferenceStatsReport(GetMainOptions(), gConfSeason, reports + "/conf.ind"));
        EXPECT_EQ(status.back(), *d.leftOut ? std::string("Complete, ") + d.leftOut : std::string());
    }
}

// A roster or a divisions file that could not be read whole is named at the
// end of every run that reads it: the roster by the compile's merge of the
// roster fields, the divisions files by the conference standings. No run
// writes them.
TEST_F(LeftOutRunsTest, ADamagedRosterOrDivisionsFileIsNamedByTheRunsThatReadIt) {
    MoxRoster roster;
    for (const char* name : {"Able, Al", "Baker, Bo", "Cole, Cy"}) {
        PlayerRecord p = NewPlayerRecord();
        SetField(p.name, name);
        roster.Add(p);
    }
    ASSERT_TRUE(roster.SaveRoster("NSU"));
    struct File {
        const char* name;
        std::string whole;
        std::size_t keep;  // the bytes before the damage
        bool seasonRuns;  // read by the season runs too, not only by the conference's
    };
    const std::string rosterText = ReadAll(season + "/NSU.xtr");
    const File files[] = {
        {"NSU.xtr", rosterText, rosterText.rfind("<player", rosterText.find("Baker")), true},
        {"divs.txt", "North\r\nSouth\r\n", 7, false},
        {"div1.txt", "NSU\r\nOPP1\r\n", 5, false},
    };
    const std::string reports = gConfig.reportsDir;
    for (const File& file : files) {
        for (const testsupport::FileDamage& damage : testsupport::kFileDamages) {
            SCOPED_TRACE(std::string(file.name) + ", " + damage.name);
            for (const File& other : files) {
                fs::remove_all(season + "/" + other.name);
                WriteAll(season + "/" + other.name, other.whole);
            }
            const std::string path = season + "/" + file.name;
            testsupport::PlaceDamaged(path, damage, file.whole, file.keep);
            const std::string before = testsupport::WhatLiesAt(path);
            const std::string named = std::string("Complete, ") + file.name + " " + damage.finding;

            status.clear();
            ASSERT_TRUE(SetSeasonTeam(gSeason, "NSU"));
            ASSERT_TRUE(WriteSeasonStatsReport(GetMainOptions(), gSeason, reports + "/team.ind", 0));
            EXPECT_EQ(status.back(), file.seasonRuns ? named : "Complete");
            status.clear();
            ASSERT_TRUE(WriteConferenceStatsReport(GetMainOptions(), gConfSeason, reports + "/conf.ind"));
            EXPECT_EQ(status.back(), named);
            EXPECT_EQ(testsupport::WhatLiesAt(path), before);
        }
    }
}

// The season box scores (beach volleyball's page) say what is missing and
// what was left out, also when written into a web page.
TEST_F(LeftOutRunsTest, SeasonBoxScoresNameAMatchLeftOut) {
    Cut("M2.xtg");
    ASSERT_TRUE(SetSeasonTeam(gSeason, "NSU"));
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    gSeason.reportFile = f;
    EXPECT_TRUE(WriteSeasonBoxScores(GetMainOptions(), gSeason));
    gSeason.reportFile = nullptr;
    std::fclose(f);
    EXPECT_EQ(status.back(), "Complete, 1 match left out: M2 (could not be read to its end)");
}

// Two conference teams under one id: the team is built once, as its first
// entry, and the run says so.
TEST_F(LeftOutRunsTest, AConferenceTeamIdListedTwiceCountsOnce) {
    TeamRecord again = *gDirectory.teams.FindTeam("OPP1");
    SetField(again.name, "Opponent listed again");
    gDirectory.teams.Add(again);
    ASSERT_TRUE(WriteConferenceStatsReport(GetMainOptions(), gConfSeason, gConfig.reportsDir + "/conf.ind"));
    EXPECT_EQ(status.back(), "Complete, 1 team id listed more than once: OPP1 (only its first entry counts)");
    std::vector<std::string> built;
    for (int i = 0; i < GalListCount(&gConfTeams); ++i)
        built.emplace_back(static_cast<const ConferenceTeamSummary*>(GalListItem(&gConfTeams, i))->team.name);
    std::sort(built.begin(), built.end());
    EXPECT_EQ(built, (std::vector<std::string>{"Team NSU", "Team OPP1", "Team OPP2", "Team OPP3"}));
}

}  // namespace
