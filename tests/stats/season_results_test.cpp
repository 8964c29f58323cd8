// The season results report and the season box scores written from a small
// season directory, in every output form and venue.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "GoldenFile.h"
#include "SeasonDirFixture.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "stats/MatchCache.h"
#include "stats/ReportRun.h"
#include "stats/Season.h"

namespace {

// Writes the season results report for team NSU from match files in a scratch season directory and
// checks the text read back, the status messages and the error text. UseForm selects the output
// form through the directory's tab setting and an ini file, and Report writes one report and
// returns its content. The tests share the global directory, season and main options, so each sets
// what it needs and TearDown clears the rest. A test that saves further matches chooses the team
// again before it reports, because that call takes up the games list.
class SeasonResultsTest : public SeasonDirFixture {
protected:
    // The tests put Vistrel.ini and frag.txt in root. Making root the working directory lets file
    // names without a folder resolve to it.
    void SetUp() override {
        SeasonDirFixture::SetUp();
        fs::current_path(root);
        fs::create_directories(gConfig.reportsDir);
        gDirectory.Heading = "Test Conference Tennis";
        gDirectory.AsOfDate = "Apr 1, 2004";
        WriteSeason();
        WriteAll(gConfig.dataDir + "/xxlegend", "% region match\r\n* conference match\r\n");
        // This has to follow WriteSeason, since choosing the team also loads the saved master
        // games list.
        ASSERT_TRUE(SetSeasonTeam(gSeason, "NSU"));
    }

    // The directory and the season are globals that outlive the fixture. Without this a later test
    // could start in the tab form or with the statistics of this one.
    void TearDown() override {
        gDirectory.TabStops = 0;
        gDirectory.AsOfDate.clear();
        ResetSeason(gSeason);
        SeasonDirFixture::TearDown();
    }

    // Two switches give three forms: tab stops on for tabbed, the ini entry on for XML, both off
    // for markup. Both are written on each call, so nothing of the form used before remains.
    void UseForm(ReportForm form) {
        gDirectory.TabStops = form == ReportForm::kTabbed ? 1 : 0;
        WriteAll(root + "/Vistrel.ini",
                 form == ReportForm::kXml ? "[Vistrel]\r\nEnabled=1\r\n" : "[Vistrel]\r\nEnabled=0\r\n");
    }

    // The checks are EXPECT ones because a fatal gtest assertion cannot stand in a function that
    // returns a value. A successful write must also leave the error text empty.
    std::string Report(ReportForm form) {
        UseForm(form);
        const std::string path = gConfig.ReportFilePath("team.res");
        std::string error;
        EXPECT_TRUE(WriteSeasonResultsReport(GetMainOptions(), gSeason, path, &error)) << error;
        EXPECT_EQ(error, "");
        return ReadAll(path);
    }
};

TEST_F(SeasonResultsTest, GoldenReportsPerVenueAndForm) {
    struct Venue {
        const char* name;
        bool squash;
        bool sandvb;
    } const venues[] = {{"tennis", false, false}, {"squash", true, false}, {"sandvb", false, true}};
    struct Form {
        ReportForm form;
        const char* ext;
    } const forms[] = {{ReportForm::kXml, "xml"}, {ReportForm::kMarkup, "txt"}, {ReportForm::kTabbed, "tab"}};
    for (const Venue& v : venues) {
        // Both venue flags are set in each round, so that squash does not stay on when sandvb
        // takes its turn.
        GetMainOptions().squash = v.squash;
        GetMainOptions().sandvb = v.sandvb;
        for (const Form& f : forms) {
            SCOPED_TRACE(std::string(v.name) + " " + f.ext);
            // Cleared so that the last status checked below belongs to this report and not to the
            // one before.
            status.clear();
            ExpectGoldenFile(Report(f.form), std::string("season_results/") + v.name + "." + f.ext);
            ASSERT_FALSE(status.empty());
            EXPECT_EQ(status.back(), "Complete");
        }
    }
}

TEST_F(SeasonResultsTest, RunOfIndividualOnlyDualsAgainstOneOpponentGivesOneLine) {
    for (const char* id : {"I1", "I2", "I3"}) {
        auto g = Dual(0, "OPP2", {'W', 'L', '-'});
        g->indivonly = 1;
        // The time field carries the match id, which makes each match recognizable in the report
        // text.
        SetField(g->time, id);
        Save(*g, id);
    }
    auto other = Dual(0, "OPP3", {'W', 'L', '-'});
    other->indivonly = 1;
    SetField(other->time, "I4");
    Save(*other, "I4");
    // The team is chosen again so that the season works from the games list as it stands after the
    // four saves.
    ASSERT_TRUE(SetSeasonTeam(gSeason, "NSU"));
    const std::string text = Report(ReportForm::kTabbed);
    EXPECT_NE(text.find("I1"), std::string::npos);
    EXPECT_EQ(text.find("I2"), std::string::npos);
    EXPECT_EQ(text.find("I3"), std::string::npos);
    EXPECT_NE(text.find("I4"), std::string::npos);
}

TEST_F(SeasonResultsTest, AReportRunParsesEachMatchFileOnceAndTheNextRunSeesAChange) {
    // Files older than the clock step of a read stay in the run's memory.
    const auto past = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const auto& e : fs::directory_iterator(gConfig.dataDir))
        if (e.path().extension() == ".xtg") fs::last_write_time(e.path(), past);
    // With the season box scores the report compiles four times.
    GetMainOptions().sandvb = true;
    std::vector<int> parses;
    // The parse count is sampled with each status text, while the run is going on; the run is no
    // longer active once the report returns.
    GetMainOptions().showStatus = [&](const std::string& text) {
        status.push_back(text);
        parses.push_back(MatchLoadRun::ParseCount());
    };
    EXPECT_FALSE(MatchLoadRun::Active());
    const std::string first = Report(ReportForm::kMarkup);
    EXPECT_FALSE(MatchLoadRun::Active());
    ASSERT_FALSE(parses.empty());
    // The last sample covers the whole run. If each compilation parsed the files afresh, the count
    // would go beyond eleven.
    EXPECT_EQ(parses.back(), 11);  // every match file of the master list once

    // The next report reads the files again: a changed match shows.
    auto m3 = Dual(1, "OPP3", {'W', 'W', 'L'});
    m3->neutral = 1;
    m3->league = 1;
    SetField(m3->team[0].name, "Renamed Opponent");
    Save(*m3, "M3");
    // Both texts are lowered before the search, so the check does not depend on how the report
    // capitalizes team names.
    EXPECT_EQ(platform::AsciiLower(first).find("renamed opponent"), std::string::npos);
    EXPECT_NE(platform::AsciiLower(Report(ReportForm::kMarkup)).find("renamed opponent"), std::string::npos);
}

TEST_F(SeasonResultsTest, ScratchFileIsReplacedNeverWrittenThroughALink) {
    GetMainOptions().sandvb = true;
    const std::string outside = root + "/outside.txt";
    WriteAll(outside, "keep me");
    fs::create_symlink(outside, root + "/frag.txt");
    Report(ReportForm::kMarkup);
    EXPECT_EQ(ReadAll(outside), "keep me");
    // Both checks are needed: is_regular_file follows links, so a link to outside.txt would pass
    // it as well.
    EXPECT_FALSE(fs::is_symlink(root + "/frag.txt"));
    EXPECT_TRUE(fs::is_regular_file(root + "/frag.txt"));
    EXPECT_EQ(status.back(), "Complete");
}

TEST_F(SeasonResultsTest, UnwritableScratchFileNamesTheMatchesWithoutBlock) {
    GetMainOptions().sandvb = true;
    fs::create_directory(root + "/frag.txt");  // cannot be replaced by a file
    const std::string text = Report(ReportForm::kMarkup);
    ASSERT_FALSE(status.empty());
    const std::string& last = status.back();
    EXPECT_NE(last.find("frag.txt"), std::string::npos) << last;
    for (const char* id : {"M1", "M2", "M3", "M4", "T1", "M5"}) EXPECT_NE(last.find(id), std::string::npos) << id;
    // M1 is also the beginning of M10, so this check confirms too that the hit for M1 was not just
    // part of M10.
    EXPECT_EQ(last.find("M10"), std::string::npos) << "an unplayed match has no block";
    // The results list itself is whole.
    EXPECT_NE(text.find("TEAM OPP1"), std::string::npos);
}

TEST_F(SeasonResultsTest, AFailedReportWriteSaysWhichFileAndIsNotComplete) {
    for (ReportForm form : {ReportForm::kXml, ReportForm::kMarkup, ReportForm::kTabbed}) {
        UseForm(form);
        status.clear();
        std::string error;
        EXPECT_FALSE(WriteSeasonResultsReport(GetMainOptions(), gSeason, root + "/missing/team.res", &error));
        EXPECT_EQ(error, "The report " + PathInText(root + "/missing/team.res") +
                             " could not be written: folder does not exist.");
        const std::string full = gConfig.ReportFilePath("full.res");
        // The simulated failure covers just the next report and is switched off again before the
        // write that has to succeed.
        platform::SimulateSaveFailures(1);
        EXPECT_FALSE(WriteSeasonResultsReport(GetMainOptions(), gSeason, full, &error));
        platform::SimulateSaveFailures(0);
        EXPECT_EQ(error, "The report " + PathInText(full) + " could not be written completely: disk full.");
        EXPECT_FALSE(fs::exists(full));
        // Checked before the successful write below, which may report "Complete"; the list holds
        // the texts of both failed writes.
        for (const std::string& s : status) EXPECT_NE(s, "Complete");
        EXPECT_TRUE(WriteSeasonResultsReport(GetMainOptions(), gSeason, gConfig.ReportFilePath("team.res"), &error))
            << error;
    }
}

TEST_F(SeasonResultsTest, MarkupLinesPerInchFollowTheMasterListSize) {
    // The number is the size the master list is filled up to, not how many games are added. It has
    // to rise from case to case, because each round starts from the list the round before saved.
    struct Case {
        int extra;
        const char* lpi;
    } const cases[] = {{47, "<lpi=6>"}, {50, "<lpi=7>"}, {61, "<lpi=8>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        MoxGamesList list;
        list.LoadGamesList(gConfig.gamesListName);
        while (list.Count() < c.extra) list.Add("X" + std::to_string(list.Count()), "not played");
        ASSERT_TRUE(list.SaveGamesList(gConfig.gamesListName));
        ASSERT_TRUE(SetSeasonTeam(gSeason, "NSU"));
        const std::string text = Report(ReportForm::kMarkup);
        // The spacing mark must follow the header line directly. The closing bold mark and its
        // line end are 9 characters, hence the offset below. If "Opponent" is not found, the
        // second search starts at npos and fails as well, so one assertion covers both.
        const std::size_t header = text.find("</bold>\r\n", text.find("Opponent"));
        ASSERT_NE(header, std::string::npos);
        EXPECT_EQ(text.compare(header + 9, std::string(c.lpi).size(), c.lpi), 0) << text.substr(header, 30);
    }
}

}  // namespace
