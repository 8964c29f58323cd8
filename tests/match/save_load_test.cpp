// Saving and loading matches in a temporary season directory, with the
// games lists of both teams and the master list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MatchBuilders.h"
#include "common/StrUtils.h"
#include "match/GameFile.h"
#include "match/MoxtnGame.h"
#include "platform/core/Clock.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "platform/core/ScriptedDialogs.h"
#include "season/GamesList.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/TeamsList.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) { return testsupport::ReadBytes(path); }
void WriteAll(const std::string& path, const std::string& bytes) { testsupport::WriteBytes(path, bytes); }

class SaveLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        season_ = root_ + "/season";
        fs::create_directory(season_);
        saved_ = {gConfig.dataDir,    gConfig.title,      gConfig.gameExt,    gConfig.gamesExt, gConfig.gamesRoot,
                  gConfig.dirIniName, gConfig.dirIniPath, gConfig.reportsDir, gConfig.htmlDir};
        gConfig.title = "Moxtn Tennis Test";
        gConfig.gameExt = "xtg";
        gConfig.gamesExt = "xtd";
        gConfig.gamesRoot = "tngameslist";
        gConfig.dirIniName = "tngames.ini";
        gConfig.dataDir = season_;
        gConfig.SetDataDirectory();
        previousBoxes_ = SetMessageBoxes(&boxes_);
    }

    void TearDown() override {
        SetMessageBoxes(previousBoxes_);
        platform::SimulateSaveFailures(0);
        gConfig.dataDir = saved_[0];
        gConfig.title = saved_[1];
        gConfig.gameExt = saved_[2];
        gConfig.gamesExt = saved_[3];
        gConfig.gamesRoot = saved_[4];
        gConfig.dirIniName = saved_[5];
        gConfig.dirIniPath = saved_[6];
        gConfig.reportsDir = saved_[7];
        gConfig.htmlDir = saved_[8];
    }

    // "id=description;" for each entry of a games list.
    static std::string Entries(const std::string& list) {
        MoxGamesList l;
        l.LoadGamesList(list);
        std::string s;
        for (int i = 0; i < l.Count(); ++i) s += std::string(l.GameAt(i)->id) + "=" + l.GameAt(i)->desc + ";";
        return s;
    }

    std::string Listing() const { return testsupport::Listing(season_); }

    testsupport::TempFolder folder_{"moxtn-match-"};
    std::string root_ = folder_.path();
    std::string season_;
    std::vector<std::string> saved_;
    ScriptedMessageBoxes boxes_;
    MessageBoxes* previousBoxes_ = nullptr;
    platform::FixedClock clock_{2026, 3, 7, 12};
    platform::ScopedClock scoped_{clock_};
};

TEST_F(SaveLoadTest, SaveWritesTheFileAndEntersTheGamesLists) {
    auto g = matchtest::DualMatch();
    g->modified = 1;
    ASSERT_TRUE(g->Save("DUAL1"));
    EXPECT_EQ(g->fileName, "DUAL1");
    EXPECT_EQ(g->loadedAs, "DUAL1");
    EXPECT_EQ(g->modified, 0u);
    EXPECT_EQ(g->played, 1);
    const std::string golden = ReadAll(std::string(MOXTN_TESTDATA_DIR) + "/match/dual.xtg");
    EXPECT_EQ(ReadAll(season_ + "/DUAL1.xtg"), golden);
    const std::string entry = "DUAL1=North \"State\" vs Caf\xE9 College (Mar 07, 2026);";
    EXPECT_EQ(Entries("NSU"), entry);
    EXPECT_EQ(Entries("CAFE"), entry);
    EXPECT_EQ(Entries("xxgames"), entry);
    EXPECT_TRUE(boxes_.Texts().empty());

    auto back = std::make_unique<MoxtnGame>();
    ASSERT_TRUE(back->Load("DUAL1"));
    EXPECT_TRUE(back->LastReadComplete());
    EXPECT_EQ(back->fileName, "DUAL1");
    EXPECT_EQ(back->loadedAs, "DUAL1");
    EXPECT_EQ(back->finalScore[0], 2);
    EXPECT_EQ(back->finalScore[1], 1);

    // Save "0" writes the same file again under its id; the changed date
    // updates the entries in place.
    SetField(back->date, "Mar 08, 2026");
    ASSERT_TRUE(back->Save("0"));
    EXPECT_EQ(Listing(), "CAFE.xtd;DUAL1.xtg;NSU.xtd;xxgames.xtd;");
    EXPECT_EQ(Entries("xxgames"), "DUAL1=North \"State\" vs Caf\xE9 College (Mar 08, 2026);");
    EXPECT_NE(ReadAll(season_ + "/DUAL1.xtg").find("date=\"Mar 08, 2026\""), std::string::npos);
}

TEST_F(SaveLoadTest, TournamentGoesToTheMasterListOnlyAndLoadsAsPlayed) {
    auto g = matchtest::Tournament();
    ASSERT_TRUE(g->Save("TOUR3"));
    EXPECT_EQ(Entries("xxgames"), "TOUR3=Apr 10-12, 2026 -- Spring Invitational;");
    EXPECT_EQ(Listing(), "TOUR3.xtg;xxgames.xtd;");
    auto back = std::make_unique<MoxtnGame>();
    back->Load("TOUR3");
    EXPECT_EQ(back->played, 1);  // no team result, but a tournament counts as played
    EXPECT_EQ(back->finalScore[0], 0);
}

TEST_F(SaveLoadTest, FilesFromWindowsFoldersAreFoundWhateverTheCase) {
    const std::string golden = ReadAll(std::string(MOXTN_TESTDATA_DIR) + "/match/dual.xtg");
    WriteAll(season_ + "/AB12.XTG", golden);
    auto g = std::make_unique<MoxtnGame>();
    g->Load("AB12");
    ASSERT_TRUE(g->LastReadComplete());
    EXPECT_STREQ(g->team[0].id, "NSU");
    EXPECT_EQ(g->fileName, "AB12");
    // Saving again replaces that file instead of adding a second one.
    SetField(g->arena, "New Courts");
    ASSERT_TRUE(g->Save("0"));
    EXPECT_EQ(Listing(), "AB12.XTG;CAFE.xtd;NSU.xtd;xxgames.xtd;");
    EXPECT_NE(ReadAll(season_ + "/AB12.XTG").find("arena=\"New Courts\""), std::string::npos);
}

TEST_F(SaveLoadTest, LoadOfMissingOrDamagedFiles) {
    auto g = matchtest::DualMatch();
    g->Load("NOPE");
    EXPECT_FALSE(g->LastReadComplete());
    EXPECT_STREQ(g->team[0].id, "VIS");  // cleared
    EXPECT_EQ(g->fileName, "");
    EXPECT_EQ(g->loadedAs, "");
    EXPECT_FALSE(g->totals[0].stats.IsNonZero());

    const std::string golden = ReadAll(std::string(MOXTN_TESTDATA_DIR) + "/match/dual.xtg");
    WriteAll(season_ + "/CUT.xtg", golden.substr(0, golden.size() / 2));
    EXPECT_TRUE(g->Load("CUT"));
    EXPECT_FALSE(g->LastReadComplete());
    EXPECT_STREQ(g->team[0].id, "NSU");  // what was read before the cut stays
    EXPECT_EQ(g->fileName, "");
    EXPECT_EQ(g->loadedAs, "CUT");

    // A later good load reports success again.
    WriteAll(season_ + "/GOOD.xtg", golden);
    g->Load("GOOD");
    EXPECT_TRUE(g->LastReadComplete());

    // An id that is no file name reads nothing outside the season folder.
    WriteAll(root_ + "/x.xtg", golden);
    g->Load("../x");
    EXPECT_FALSE(g->LastReadComplete());
    EXPECT_STREQ(g->team[0].id, "VIS");
}

TEST_F(SaveLoadTest, RefusedSavesChangeNothing) {
    auto g = matchtest::DualMatch();
    SetField(g->team[1].id, "");
    EXPECT_FALSE(g->Save("M1"));
    EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"Select the visitor and home teams before saving a game."});
    EXPECT_EQ(Listing(), "");

    SetField(g->team[1].id, "CAFE");
    boxes_.Clear();
    for (const char* bad : {"../x", "a b", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(g->Save(bad));
    }
    EXPECT_EQ(boxes_.Texts().size(), 3u);
    EXPECT_EQ(Listing(), "");
    EXPECT_FALSE(fs::exists(root_ + "/x.xtg"));
}

// A dual match whose side still holds the id a cleared match gives it has no
// team chosen: nothing is written and no games list is made. A team of the
// season that really has that id, and a tournament, which has no teams to
// choose, are saved.
TEST_F(SaveLoadTest, ADualMatchWithoutBothTeamsChosenIsNotSaved) {
    const struct {
        const char* what;
        const char* visitor;  // nullptr: as cleared
        const char* home;
        std::vector<std::string> teamsList;
        bool tournament;
        const char* listing;  // after the save; "" when refused
    } cases[] = {
        {"a new match, no team chosen", nullptr, nullptr, {}, false, ""},
        {"only the home team chosen", nullptr, "CAFE", {"CAFE"}, false, ""},
        {"only the visitor chosen", "NSU", nullptr, {"NSU"}, false, ""},
        {"a blank home id", "NSU", "", {"NSU"}, false, ""},
        {"both chosen", "NSU", "CAFE", {}, false, "CAFE.xtd;M1.xtg;NSU.xtd;xxgames.xtd;"},
        {"teams of the season named as a cleared match's",
         nullptr,
         nullptr,
         {"VIS", "HOME"},
         false,
         "HOME.xtd;M1.xtg;VIS.xtd;xxgames.xtd;"},
        {"a tournament", nullptr, nullptr, {}, true, "M1.xtg;xxgames.xtd;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(season_)) fs::remove_all(entry.path());
        boxes_.Clear();
        gDirectory.teams.Clear();
        for (const std::string& id : c.teamsList) {
            TeamRecord t{};
            CopyField(t.id, id);
            gDirectory.teams.Add(t);
        }
        auto g = std::make_unique<MoxtnGame>();
        g->tournament = c.tournament ? 1 : 0;
        SetField(g->date, "Mar 07, 2026");
        if (c.visitor) SetField(g->team[0].id, c.visitor);
        if (c.home) SetField(g->team[1].id, c.home);
        const bool saved = g->Save("M1");
        EXPECT_EQ(saved, *c.listing != '\0');
        EXPECT_EQ(Listing(), c.listing);
        if (saved)
            EXPECT_TRUE(boxes_.Texts().empty());
        else
            EXPECT_EQ(boxes_.Texts(),
                      std::vector<std::string>{"Select the visitor and home teams before saving a game."});
        EXPECT_EQ(g->loadedAs, saved ? "M1" : "");
    }
    gDirectory.teams.Clear();
}

TEST_F(SaveLoadTest, FailedWriteKeepsTheOldFileAndTheGamesLists) {
    auto g = matchtest::DualMatch();
    ASSERT_TRUE(g->Save("M1"));
    const std::string before = ReadAll(season_ + "/M1.xtg");
    const std::string lists = Entries("NSU") + Entries("CAFE") + Entries("xxgames");

    SetField(g->date, "May 1, 2026");
    platform::SimulateSaveFailures(1);
    boxes_.Clear();
    EXPECT_FALSE(g->Save("0"));
    EXPECT_EQ(boxes_.Texts().size(), 1u);
    EXPECT_EQ(ReadAll(season_ + "/M1.xtg"), before);
    EXPECT_EQ(Entries("NSU") + Entries("CAFE") + Entries("xxgames"), lists);
    EXPECT_EQ(Listing(), "CAFE.xtd;M1.xtg;NSU.xtd;xxgames.xtd;");  // no temporary file left

    // A new match whose file cannot be written is not listed at all.
    auto other = matchtest::ForfeitMatch();
    platform::SimulateSaveFailures(1);
    EXPECT_FALSE(other->Save("M2"));
    EXPECT_EQ(Entries("xxgames"), "M1=North \"State\" vs Caf\xE9 College (Mar 07, 2026);");
    EXPECT_FALSE(fs::exists(season_ + "/M2.xtg"));
}

// Two programs load the same match; the one that saves second finds its file
// changed since it read it and writes nothing (nor the games lists), without
// a message of its own: the window says so and reads the match again. A
// match saved, or loaded again, saves as usual.
TEST_F(SaveLoadTest, AMatchFileChangedSinceItWasReadIsNotWrittenOver) {
    ASSERT_TRUE(matchtest::DualMatch()->Save("M1"));
    auto mine = std::make_unique<MoxtnGame>();
    auto theirs = std::make_unique<MoxtnGame>();
    ASSERT_TRUE(mine->Load("M1"));
    ASSERT_TRUE(theirs->Load("M1"));
    SetField(theirs->location, "Their court");
    ASSERT_TRUE(theirs->Save("0"));
    const std::string saved = ReadAll(season_ + "/M1.xtg");
    const std::string lists = Entries("NSU") + Entries("CAFE") + Entries("xxgames");

    SetField(mine->date, "Apr 1, 2026");
    boxes_.Clear();
    EXPECT_FALSE(mine->Save("0"));
    EXPECT_TRUE(mine->ChangedSinceRead());
    EXPECT_TRUE(boxes_.Texts().empty());
    EXPECT_EQ(ReadAll(season_ + "/M1.xtg"), saved);
    EXPECT_EQ(Entries("NSU") + Entries("CAFE") + Entries("xxgames"), lists);

    // Saved under another id, it replaces nothing it did not read.
    ASSERT_TRUE(mine->Save("M2"));
    EXPECT_FALSE(mine->ChangedSinceRead());
    // Loaded again, it holds their change and may be saved.
    mine->Clear();
    ASSERT_TRUE(mine->Load("M1"));
    EXPECT_STREQ(mine->location, "Their court");
    SetField(mine->date, "Apr 1, 2026");
    ASSERT_TRUE(mine->Save("0"));
    // Now theirs is the one whose file was saved since it read it.
    SetField(theirs->arena, "Court 2");
    EXPECT_FALSE(theirs->Save("0"));
    EXPECT_TRUE(theirs->ChangedSinceRead());
}

// A games list that cannot be written is named, the other lists are still
// updated, and the save is not taken as done: saved again once the list can
// be written, the match is entered in it.
TEST_F(SaveLoadTest, AGamesListThatCannotBeWrittenIsNamedAndTheSaveIsNotDone) {
    auto g = matchtest::DualMatch();
    fs::create_directory(season_ + "/NSU.xtd");  // a folder where the list should be
    boxes_.Clear();
    EXPECT_FALSE(g->Save("M1"));
    EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{
                                  "Cannot write the match list NSU: NSU.xtd could not be read (a folder), so it is not "
                                  "written over (mend it with \"Edit data files\" on the Utilities tab); match M1 is "
                                  "not entered in it."});
    EXPECT_TRUE(fs::exists(season_ + "/M1.xtg"));
    EXPECT_EQ(Entries("CAFE"), "M1=North \"State\" vs Caf\xE9 College (Mar 07, 2026);");
    EXPECT_EQ(Entries("xxgames"), Entries("CAFE"));

    fs::remove(season_ + "/NSU.xtd");
    boxes_.Clear();
    EXPECT_TRUE(g->Save("M1"));
    EXPECT_TRUE(boxes_.Texts().empty());
    EXPECT_EQ(Entries("NSU"), Entries("CAFE"));
}

// A games list that does not read to its end keeps its bytes: the save names
// it and says how to mend it, and the other lists are updated.
TEST_F(SaveLoadTest, AGamesListThatCannotBeReadIsNotWrittenOver) {
    const std::string cut = "<tngameslist>\r\n<team id=\"NSU\">\r\n  <game id=\"M0\" desc=\"Earlier\"/>\r\n  <ga";
    WriteAll(season_ + "/NSU.xtd", cut);
    auto g = matchtest::DualMatch();
    boxes_.Clear();
    EXPECT_FALSE(g->Save("M1"));
    EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{
                                  "Cannot write the match list NSU: NSU.xtd could not be read to its end, so it is not "
                                  "written over (mend it with \"Edit data files\" on the Utilities tab); match M1 is "
                                  "not entered in it."});
    EXPECT_EQ(ReadAll(season_ + "/NSU.xtd"), cut);
    EXPECT_EQ(Entries("CAFE"), "M1=North \"State\" vs Caf\xE9 College (Mar 07, 2026);");
}

TEST_F(SaveLoadTest, PeriodsComeFromTheDirectoryIni) {
    WriteAll(season_ + "/tngames.ini", "[RuleCtrl]\r\nPeriods=3\r\n");
    gConfig.SetDataDirectory();
    auto g = std::make_unique<MoxtnGame>();
    EXPECT_EQ(g->periods, 3);
    fs::remove(season_ + "/tngames.ini");
    g->Clear();
    EXPECT_EQ(g->periods, 5);
}

TEST_F(SaveLoadTest, ALoadedMatchTakesItsOwnPeriodsElseTheDirectoryIniOfThatMoment) {
    WriteAll(season_ + "/tngames.ini", "[RuleCtrl]\r\nPeriods=3\r\n");
    gConfig.SetDataDirectory();
    ASSERT_TRUE(matchtest::ForfeitMatch()->Save("M1"));
    // The program writes no periods; a file from elsewhere may.
    const std::string saved = ReadAll(season_ + "/M1.xtg");
    const size_t at = saved.find("<rules ");
    ASSERT_NE(at, std::string::npos);
    WriteAll(season_ + "/OWN.xtg", saved.substr(0, at + 7) + "prds=\"4\" " + saved.substr(at + 7));
    WriteAll(season_ + "/NONE.xtg", saved);

    auto g = std::make_unique<MoxtnGame>();
    const struct {
        const char* id;
        const char* ini;  // Periods in the directory INI at the load
        int periods;
        bool loaded;
    } cases[] = {
        {"OWN", "7", 4, true},
        {"NONE", "3", 3, true},
        // Changed by another program between two loads: the next load sees it.
        {"NONE", "6", 6, true},
        {"MISSING", "2", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        WriteAll(season_ + "/tngames.ini", std::string("[RuleCtrl]\r\nPeriods=") + c.ini + "\r\n");
        g->Load(c.id);
        EXPECT_EQ(g->periods, c.periods);
        EXPECT_EQ(g->LastReadComplete(), c.loaded);
        EXPECT_EQ(g->loadedAs, c.loaded ? c.id : "");
    }
}

}  // namespace
