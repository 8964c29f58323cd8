// Pushing a changed team id or player name into the match files of a small
// season built here: matches on either side, a listed match of another
// team, a missing file and a file cut off half-way, and the team's roster
// and games list files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/LineFiles.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "match/Propagate.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/SafeWriter.h"
#include "season/GamesList.h"
#include "season/Roster.h"
#include "season/RosterEdit.h"
#include "season/TeamMaint.h"
#include "season/TeamsList.h"
#include "tests/season/SeasonFixture.h"
#include "tests/support/OutsideChanges.h"
#include "tests/support/SmallDisk.h"

namespace {

class PropagateTest : public SeasonFixture {
protected:
    std::string Path(const std::string& name, const char* ext) { return season + "/" + name + "." + ext; }

    // A dual match saved under id: visitor vis, home home, each with a
    // line-up of the given names (unis from 1) and singles 1 between the
    // first players.
    void SaveMatch(const std::string& id, const std::string& vis, const std::string& home,
                   std::vector<std::string> visNames, std::vector<std::string> homeNames) {
        auto match = std::make_unique<MoxtnGame>();
        match->Clear();
        SetField(match->team[0].id, vis);
        SetField(match->team[0].name, vis + " College");
        SetField(match->team[1].id, home);
        SetField(match->team[1].name, home + " College");
        SetField(match->date, "Mar 07, 2026");
        match->format = 1;
        const std::vector<std::string>* names[2] = {&visNames, &homeNames};
        for (int side = 0; side < 2; ++side)
            for (size_t i = 0; i < names[side]->size(); ++i) {
                SetField(match->players[side][i].uni, std::to_string(i + 1));
                SetField(match->players[side][i].name, (*names[side])[i]);
            }
        SetField(match->singles[0].uni[0], "1");
        SetField(match->singles[0].uni[1], "1");
        ASSERT_TRUE(match->Save(id));
    }

    std::unique_ptr<MoxtnGame> Load(const std::string& id) {
        auto match = std::make_unique<MoxtnGame>();
        match->Clear();
        match->Load(id);
        return match;
    }

    static std::vector<std::string> Ids(const std::string& list) {
        MoxGamesList games;
        games.LoadGamesList(list);
        std::vector<std::string> ids;
        for (int i = 0; i < games.Count(); ++i) ids.emplace_back(games.GameAt(i)->id);
        return ids;
    }

    void SaveRoster(const std::string& id, std::vector<std::string> names) {
        MoxRoster roster;
        for (size_t i = 0; i < names.size(); ++i) {
            PlayerRecord p = NewPlayerRecord();
            CopyField(p.uni, std::to_string(i + 1));
            CopyField(p.name, names[i]);
            roster.Add(p);
        }
        ASSERT_TRUE(roster.SaveRoster(id));
    }

    // A season where team AB plays M1 away and M2 at home; its games list
    // also names M3 (a match of two other teams), M4 (no file) and M5 (a
    // file cut off half-way).
    void BuildSeason() {
        SaveRoster("AB", {"Smith, John", "Lee, Ann"});
        SaveMatch("M1", "AB", "CD", {"Smith, John", "Lee, Ann"}, {"Ray, Bo"});
        SaveMatch("M2", "CD", "AB", {"Ray, Bo"}, {"SMITH, JOHN"});
        SaveMatch("M3", "CD", "EF", {"Ray, Bo"}, {"Smith, John"});
        ASSERT_TRUE(SetGamesListEntry("AB", "M3", "listed by mistake"));
        ASSERT_TRUE(SetGamesListEntry("AB", "M4", "file gone"));
        SaveMatch("M5", "AB", "EF", {"Smith, John"}, {"Kay, Di"});
        const std::string whole = ReadAll(Path("M5", "xtg"));
        damaged = whole.substr(0, whole.size() / 2);
        WriteAll(Path("M5", "xtg"), damaged);
    }

    std::string damaged;

    // A tournament of team ours against theirs, both entered with their
    // player "Smith, John" after the team entries: singles 1 between them (typed names), singles 2
    // naming ours' player by the uni of its side's line-up, as older files
    // do, and doubles 1 the other way round.
    static std::unique_ptr<MoxtnGame> Tournament(const std::string& ours, const std::string& theirs) {
        auto t = std::make_unique<MoxtnGame>();
        t->Clear();
        t->tournament = 1;
        SetField(t->team[0].id, ours);
        SetField(t->team[1].id, theirs);
        SetField(t->tourName, "Spring Open");
        for (const std::string& id : {ours, theirs}) {
            TourTeamRecord team{};
            SetField(team.id, id);
            SetField(team.name, id + " College");
            t->AddTourTeam(team);
        }
        t->AddTourPlayer(ours, "Smith, John");
        t->AddTourPlayer(theirs, "Smith, John");
        SinglesLineRecord& s = t->singles[0];
        SetField(s.teamId[0], ours);
        SetField(s.teamId[1], theirs);
        SetField(s.name[0], "John Smith");
        SetField(s.name[1], "Smith, John");
        // A line of an older file names its player by the uni of the
        // line-up of the team's side, whose name the file writes for it.
        SetField(t->players[0][0].uni, "1");
        SetField(t->players[0][0].name, "Smith, John");
        SinglesLineRecord& byUni = t->singles[1];
        SetField(byUni.teamId[0], ours);
        SetField(byUni.teamId[1], theirs);
        SetField(byUni.uni[0], "1");
        SetField(byUni.name[1], "Smith, John");
        DoublesLineRecord& d = t->doubles[0];
        SetField(d.teamId[0], theirs);
        SetField(d.teamId[1], ours);
        for (int p = 0; p < 4; ++p) SetField(d.name[p], p % 2 ? "Lee, Ann" : "SMITH, JOHN");
        return t;
    }

    // T1 of AB against CD, T2 of CD against EF, and T3 of AB against EF cut
    // off half-way (its bytes in t3Cut); T2's bytes in t2.
    void SaveTournaments() {
        ASSERT_TRUE(Tournament("AB", "CD")->Save("T1"));
        ASSERT_TRUE(Tournament("CD", "EF")->Save("T2"));
        ASSERT_TRUE(Tournament("AB", "EF")->Save("T3"));
        t2 = ReadAll(Path("T2", "xtg"));
        const std::string t3 = ReadAll(Path("T3", "xtg"));
        t3Cut = t3.substr(0, t3.size() / 2);
        WriteAll(Path("T3", "xtg"), t3Cut);
    }
    std::string t2, t3Cut;

    // AB's match M1 and its games list, which also names M3 (a match of two
    // other teams): a team-id change of AB stops at M3 to say it cannot find
    // AB there, and the test's other program acts meanwhile.
    void SaveMatchAndOneListedByMistake() {
        SaveMatch("M1", "AB", "CD", {"Smith, John"}, {"Ray, Bo"});
        SaveMatch("M3", "CD", "EF", {"Ray, Bo"}, {"Kay, Di"});
        ASSERT_TRUE(SetGamesListEntry("AB", "M3", "listed by mistake"));
    }

    // AB becomes XY, the message about M3 and the closing one answered.
    GamesPushResult ChangeAbToXy() {
        boxes.Clear();
        boxes.Answer(MsgOk);
        boxes.Answer(MsgOk);
        return ChangeTeamIdInGames(nullptr, "AB", "XY");
    }
};

TEST_F(PropagateTest, TeamIdChangeRewritesOnlyWholeMatchesAndKeepsTheListOfTheRest) {
    BuildSeason();
    const std::string roster = ReadAll(Path("AB", "xtr"));
    boxes.Answer(MsgOk);
    boxes.Answer(MsgOk);
    const GamesPushResult result = ChangeTeamIdInGames(nullptr, "AB", "XY");

    EXPECT_TRUE(result.done);
    EXPECT_EQ(result.changedFiles, 2);
    EXPECT_EQ(result.skipped, (std::vector<std::string>{"M4", "M5"}));
    EXPECT_EQ(std::string(Load("M1")->team[0].id), "XY");
    EXPECT_EQ(std::string(Load("M2")->team[1].id), "XY");
    EXPECT_EQ(std::string(Load("M2")->team[0].id), "CD");
    EXPECT_EQ(Ids("XY"), (std::vector<std::string>{"M1", "M2"}));
    // The missing file is not made up, the damaged one keeps its bytes.
    EXPECT_FALSE(VisibleFileExists(Path("M4", "xtg")));
    EXPECT_EQ(ReadAll(Path("M5", "xtg")), damaged);
    // The roster moved whole; the old games list stays as the index of the
    // matches that still name AB.
    EXPECT_EQ(ReadAll(Path("XY", "xtr")), roster);
    EXPECT_FALSE(VisibleFileExists(Path("AB", "xtr")));
    EXPECT_EQ(Ids("AB"), (std::vector<std::string>{"M1", "M2", "M3", "M4", "M5"}));
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[0], "Could not find teamid 'AB' in game 'M3'.");
    EXPECT_EQ(boxes.Texts()[1].rfind("2 changes were made to game files.", 0), 0u);
    EXPECT_NE(boxes.Texts()[1].find("M4, M5"), std::string::npos) << boxes.Texts()[1];
    EXPECT_NE(boxes.Texts()[1].find("AB.xtd"), std::string::npos) << boxes.Texts()[1];
}

TEST_F(PropagateTest, TeamIdChangeOfAWholeTeamRemovesItsOldFiles) {
    SaveRoster("AB", {"Smith, John"});
    SaveMatch("M1", "AB", "CD", {"Smith, John"}, {"Ray, Bo"});
    const std::string roster = ReadAll(Path("AB", "xtr"));
    boxes.Answer(MsgOk);
    const GamesPushResult result = ChangeTeamIdInGames(nullptr, "AB", "XY");
    EXPECT_EQ(result.changedFiles, 1);
    EXPECT_TRUE(result.skipped.empty());
    EXPECT_TRUE(result.keptFiles.empty());
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"1 changes were made to game files."}));
    EXPECT_EQ(ReadAll(Path("XY", "xtr")), roster);
    EXPECT_FALSE(VisibleFileExists(Path("AB", "xtr")));
    EXPECT_FALSE(VisibleFileExists(Path("AB", "xtd")));
    EXPECT_EQ(Ids("CD"), (std::vector<std::string>{"M1"}));
}

// A team given the id of a team with a roster of its own: the rosters are
// not merged, so the old one stays under the old id, whole, and the closing
// message names it. What counts is the new id's roster at the end of the
// run, whatever another program did to it meanwhile: only when there is
// none then does the old roster move.
TEST_F(PropagateTest, TeamIdChangeOntoATeamWithARosterKeepsTheOldRoster) {
    testsupport::BoxesWhileAnotherProgramActs outside(boxes);
    for (const testsupport::OutsideChange& c : testsupport::OutsideChanges()) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(season)) fs::remove(e.path());
        SaveRoster("AB", {"Smith, John", "Lee, Ann"});
        SaveRoster("XY", {"Other, Roster"});
        SaveMatchAndOneListedByMistake();
        const std::string oldRoster = ReadAll(Path("AB", "xtr"));
        const std::string newPath = Path("XY", "xtr");
        const std::string theirs = testsupport::OtherDigit(ReadAll(newPath));
        if (!c.fileWhenRead) fs::remove(newPath);
        testsupport::AsJustChanged(newPath);
        // Another program acts on XY's roster while "Could not find teamid
        // 'AB' in game 'M3'." waits.
        outside.meanwhile = [&] { c.change(newPath, theirs); };
        const GamesPushResult result = ChangeAbToXy();

        EXPECT_EQ(result.changedFiles, 1);
        EXPECT_EQ(std::string(Load("M1")->team[0].id), "XY");
        EXPECT_FALSE(VisibleFileExists(Path("AB", "xtd")));
        ASSERT_EQ(boxes.Texts().size(), 2u);
        const std::string closing = boxes.Texts()[1];
        if (!fs::exists(newPath) || ReadAll(newPath) == oldRoster) {
            // XY had no roster at the end: AB's moved there.
            EXPECT_FALSE(fs::exists(Path("AB", "xtr")));
            EXPECT_EQ(ReadAll(newPath), oldRoster);
            EXPECT_EQ(closing, "1 changes were made to game files.");
            continue;
        }
        EXPECT_EQ(ReadAll(Path("AB", "xtr")), oldRoster);
        EXPECT_EQ(result.keptFiles, std::vector<std::string>{"AB.xtr"});
        EXPECT_EQ(result.rosterNotMoved, "team XY has a roster of its own, " + PathInText("XY.xtr"));
        EXPECT_EQ(closing,
                  "1 changes were made to game files.\r\rKept under the old team id: AB.xtr.\r\rThe roster was not "
                  "moved: team XY has a roster of its own, XY.xtr.");
    }
}

// The old id's roster and games list go at the end of a team-id change only
// as the run read them at its start: one another program changed, replaced
// or made while the run waited on a message stays, with that program's
// bytes, and the closing message names it; the roster is then not copied.
TEST_F(PropagateTest, TeamIdChangeRemovesTheOldFilesOnlyAsItReadThem) {
    testsupport::BoxesWhileAnotherProgramActs outside(boxes);
    for (const testsupport::OutsideChange& c : testsupport::OutsideChanges()) {
        for (const char* ext : {"xtr", "xtd"}) {
            SCOPED_TRACE(std::string(c.what) + ", AB." + ext);
            // With no games list the run has no match to wait on.
            if (!c.fileWhenRead && std::string(ext) == "xtd") continue;
            for (const auto& e : fs::directory_iterator(season)) fs::remove(e.path());
            SaveRoster("AB", {"Smith, John"});
            SaveMatchAndOneListedByMistake();
            const std::string path = Path("AB", ext);
            const std::string roster = ReadAll(Path("AB", "xtr"));
            const std::string theirs = testsupport::OtherDigit(ReadAll(path));
            if (!c.fileWhenRead) fs::remove(path);
            testsupport::AsJustChanged(path);
            // Another program acts while "Could not find teamid 'AB' in game
            // 'M3'." waits, after M1 was saved.
            bool rosterLeft = false;
            outside.meanwhile = [&] {
                c.change(path, theirs);
                rosterLeft = fs::exists(Path("AB", "xtr"));
            };
            const GamesPushResult result = ChangeAbToXy();

            EXPECT_EQ(result.changedFiles, 1);
            EXPECT_EQ(std::string(Load("M1")->team[0].id), "XY");
            ASSERT_EQ(boxes.Texts().size(), 2u);
            const std::string closing = boxes.Texts()[1];
            // The roster moves as the run read it, or not at all.
            const bool rosterMoved = (std::string(ext) == "xtd" || c.stillAsRead) && rosterLeft;
            EXPECT_EQ(ReadAll(Path("XY", "xtr")), rosterMoved ? roster : "") << "the new roster";
            if (c.stillAsRead) {
                EXPECT_FALSE(fs::exists(path));
                EXPECT_TRUE(result.keptFiles.empty());
                EXPECT_EQ(closing, "1 changes were made to game files.");
                continue;
            }
            const std::string name = std::string("AB.") + ext;
            EXPECT_EQ(ReadAll(path), theirs);
            EXPECT_EQ(result.keptFiles, std::vector<std::string>{name});
            EXPECT_NE(closing.find("Kept under the old team id: " + name + "."), std::string::npos) << closing;
            if (std::string(ext) == "xtr") {
                EXPECT_EQ(result.rosterNotMoved, PathInText(name) +
                                                     " was changed since it was read (by another program or "
                                                     "window), so it is not removed");
            }
        }
    }
}

// A team given another id in team maintenance: the matches, the roster and
// the games list follow only once the teams list was saved with the new id.
// The list's save fails when another program changed the file since it was
// read (the table), when the file could not be read to its end, and on a
// full disk; then nothing moves, the message says the list is not saved
// and no change of game files, and the list kept holds the team as before
// (the edit is not left to a later save). Both a new id and the id of
// another team (the teams merged) are tried.
TEST_F(PropagateTest, TeamIdChangeMovesNothingUnlessTheTeamsListWasSavedWithIt) {
    struct Trouble {
        std::string what;
        bool fileWhenRead;
        std::function<void(const std::string&, const std::string&)> meanwhile;  // after the read
        bool cutShort;  // the file does not read to its end
        bool diskFull;
        bool saved;
    };
    std::vector<Trouble> troubles;
    for (const testsupport::OutsideChange& c : testsupport::OutsideChanges())
        troubles.push_back({c.what, c.fileWhenRead, c.change, false, false, c.stillAsRead});
    const auto nothing = [](const std::string&, const std::string&) {};
    troubles.push_back({"could not be read to its end", true, nothing, true, false, false});
    troubles.push_back({"disk full", true, nothing, false, true, false});
    FrameHooks().changeTeamIdInGames = [](const std::string& oldId, const std::string& newId) {
        (void)ChangeTeamIdInGames(nullptr, oldId, newId);
    };
    auto team = [](const char* id) {
        TeamRecord t{};
        CopyField(t.id, id);
        CopyField(t.name, std::string(id) + " College");
        return t;
    };
    MoxTeamsList& teams = gDirectory.teams;
    const std::string path = Path("xxteams", "xtt");
    for (const Trouble& t : troubles) {
        for (const char* newId : {"XY", "CD"}) {
            SCOPED_TRACE(t.what + ", AB to " + newId);
            for (const auto& e : fs::directory_iterator(season)) fs::remove(e.path());
            teams.Clear();
            teams.Add(team("AB"));
            teams.Add(team("CD"));
            ASSERT_TRUE(teams.SaveTeamsList());
            SaveRoster("AB", {"Smith, John"});
            SaveMatch("M1", "AB", "CD", {"Smith, John"}, {"Ray, Bo"});
            const std::string roster = ReadAll(Path("AB", "xtr"));
            const std::string theirs = testsupport::OtherDigit(ReadAll(path));
            if (!t.fileWhenRead) fs::remove(path);
            if (t.cutShort) {
                const std::string whole = ReadAll(path);
                WriteAll(path, whole.substr(0, whole.rfind("</")));
            }
            testsupport::AsJustChanged(path);
            teams.LoadTeamsList();
            if (!t.fileWhenRead) {
                teams.Add(team("AB"));
                teams.Add(team("CD"));
            }
            t.meanwhile(path, theirs);
            if (t.diskFull) platform::SimulateSaveFailures(1);
            boxes.Clear();
            TeamRecord edited = *teams.TeamAt(0);
            CopyField(edited.id, newId);
            const TeamEditResult result = StoreEditedTeam(teams, 0, edited);
            platform::SimulateSaveFailures(0);

            const std::vector<std::string> said = boxes.Texts();
            const bool pushed =
                !said.empty() && said.back().find("changes were made to game files") != std::string::npos;
            const std::string file = fs::exists(path) ? ReadAll(path) : "";
            if (t.saved) {
                EXPECT_TRUE(result.stored);
                EXPECT_EQ(file.find("id=\"AB\""), std::string::npos);
                EXPECT_TRUE(pushed) << ::testing::PrintToString(said);
                EXPECT_EQ(std::string(Load("M1")->team[0].id), newId);
                continue;
            }
            EXPECT_FALSE(result.stored);
            EXPECT_FALSE(pushed) << ::testing::PrintToString(said);
            ASSERT_FALSE(said.empty());
            EXPECT_EQ(said[0].rfind("The teams list ", 0), 0u) << said[0];
            EXPECT_EQ(std::string(Load("M1")->team[0].id), "AB");
            EXPECT_EQ(Ids("AB"), std::vector<std::string>{"M1"});
            EXPECT_EQ(ReadAll(Path("AB", "xtr")), roster);
            EXPECT_FALSE(fs::exists(Path("XY", "xtr")));
            // Neither the file nor the list kept names AB by another id.
            EXPECT_EQ(file.find("id=\"XY\""), std::string::npos);
            std::vector<std::string> kept;
            for (int i = 0; i < teams.Count(); ++i) kept.emplace_back(teams.TeamAt(i)->id);
            EXPECT_EQ(kept, (std::vector<std::string>{"AB", "CD"}));
        }
    }
}

// A games list that does not read to its end may index more matches than
// were changed: it stays, and the message names it. A match of the team
// that the master list holds is reached all the same (M3); one that only
// the unread part of the team's list holds keeps the old id (M2).
TEST_F(PropagateTest, TeamIdChangeKeepsAGamesListThatCouldNotBeRead) {
    SaveMatch("M1", "AB", "CD", {"Smith, John"}, {"Ray, Bo"});
    SaveMatch("M3", "AB", "EF", {"Smith, John"}, {"Kay, Di"});
    const std::string master = ReadAll(Path("xxgames", "xtd"));
    SaveMatch("M2", "AB", "CD", {"Smith, John"}, {"Ray, Bo"});
    WriteAll(Path("xxgames", "xtd"), master);
    const std::string list = ReadAll(Path("AB", "xtd"));
    const std::string cut = list.substr(0, list.find("M3") - 8);
    WriteAll(Path("AB", "xtd"), cut);
    boxes.Answer(MsgOk);
    const GamesPushResult result = ChangeTeamIdInGames(nullptr, "AB", "XY");
    EXPECT_EQ(result.changedFiles, 2);
    EXPECT_EQ(result.keptFiles, (std::vector<std::string>{"AB.xtd"}));
    EXPECT_EQ(ReadAll(Path("AB", "xtd")), cut);
    EXPECT_EQ(std::string(Load("M3")->team[0].id), "XY");
    EXPECT_EQ(std::string(Load("M2")->team[0].id), "AB");
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("Kept under the old team id: AB.xtd."), std::string::npos) << boxes.Texts()[0];
}

TEST_F(PropagateTest, TeamIdChangeKeepsTheRosterWhenItsCopyFails) {
    SaveRoster("EF", {"Kay, Di"});
    const std::string roster = ReadAll(Path("EF", "xtr"));
    platform::SimulateSaveFailures(1);
    boxes.Answer(MsgOk);
    const GamesPushResult result = ChangeTeamIdInGames(nullptr, "EF", "GH");
    platform::SimulateSaveFailures(0);
    EXPECT_EQ(result.keptFiles, (std::vector<std::string>{"EF.xtr"}));
    EXPECT_EQ(ReadAll(Path("EF", "xtr")), roster);
    EXPECT_FALSE(VisibleFileExists(Path("GH", "xtr")));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("EF.xtr"), std::string::npos);
}

TEST_F(PropagateTest, TeamIdChangeInCaseOnlyKeepsTheFilesBothIdsName) {
    SaveRoster("AB", {"Smith, John"});
    SaveMatch("M1", "AB", "CD", {"Smith, John"}, {"Ray, Bo"});
    const std::string roster = ReadAll(Path("AB", "xtr"));
    boxes.Answer(MsgOk);
    ChangeTeamIdInGames(nullptr, "AB", "ab");
    // Both ids find the same files: nothing is deleted under either.
    EXPECT_EQ(ReadAll(Path("AB", "xtr")), roster);
    EXPECT_EQ(Ids("ab"), (std::vector<std::string>{"M1"}));
    EXPECT_EQ(std::string(Load("M1")->team[0].id), "ab");
}

TEST_F(PropagateTest, PlayerRenameChangesOnlyTheTeamsLineupsInWholeFiles) {
    BuildSeason();
    const std::string m3 = ReadAll(Path("M3", "xtg"));
    boxes.Answer(MsgOk);
    const GamesPushResult result = RenamePlayerInGames(nullptr, "AB", "John Smith", "Smith, Jon");
    EXPECT_EQ(result.changedFiles, 2);
    EXPECT_EQ(result.skipped, (std::vector<std::string>{"M4", "M5"}));
    EXPECT_EQ(std::string(Load("M1")->players[0][0].name), "Smith, Jon");
    EXPECT_EQ(std::string(Load("M1")->players[0][1].name), "Lee, Ann");
    EXPECT_EQ(std::string(Load("M2")->players[1][0].name), "Smith, Jon");
    // The other teams' Smith stays; so does the file that was cut off.
    EXPECT_EQ(ReadAll(Path("M3", "xtg")), m3);
    EXPECT_EQ(ReadAll(Path("M5", "xtg")), damaged);
    EXPECT_FALSE(VisibleFileExists(Path("M4", "xtg")));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0].rfind("2 changes were made to game files.", 0), 0u);
    EXPECT_NE(boxes.Texts()[0].find("M4, M5"), std::string::npos);
}

// A tournament is entered in the master list only: the rename reaches the
// team's players, its line-up and the players its lines give on the team's
// sides (typed, or by the uni of a line-up entry, as older files do), while
// the same name of another team stays, as does a tournament without the
// team. A tournament file cut off half-way is named.
TEST_F(PropagateTest, PlayerRenameReachesTheTeamsSidesOfTheTournaments) {
    SaveMatch("M1", "AB", "CD", {"Smith, John"}, {"Ray, Bo"});
    SaveTournaments();
    ASSERT_EQ(Ids("AB"), std::vector<std::string>{"M1"});

    boxes.Answer(MsgOk);
    const GamesPushResult result = RenamePlayerInGames(nullptr, "AB", "Smith, John", "Smith, Jon");
    EXPECT_EQ(result.changedFiles, 2);
    EXPECT_EQ(result.skipped, std::vector<std::string>{"T3"});
    const auto t1 = Load("T1");
    EXPECT_EQ(std::string(t1->tourPlayers[0].teamId) + ":" + t1->tourPlayers[0].name, "AB:Smith, Jon");
    EXPECT_EQ(std::string(t1->tourPlayers[1].teamId) + ":" + t1->tourPlayers[1].name, "CD:Smith, John");
    EXPECT_EQ(std::string(t1->singles[0].name[0]), "Smith, Jon");
    EXPECT_EQ(std::string(t1->singles[0].name[1]), "Smith, John");
    EXPECT_EQ(std::string(t1->players[0][0].name), "Smith, Jon");
    EXPECT_EQ(std::string(t1->singles[1].name[0]), "Smith, Jon");
    EXPECT_EQ(std::string(t1->singles[1].name[1]), "Smith, John");
    EXPECT_EQ(std::vector<std::string>(std::begin(t1->doubles[0].name), std::end(t1->doubles[0].name)),
              (std::vector<std::string>{"SMITH, JOHN", "Lee, Ann", "Smith, Jon", "Lee, Ann"}));
    EXPECT_EQ(std::string(Load("M1")->players[0][0].name), "Smith, Jon");
    EXPECT_EQ(ReadAll(Path("T2", "xtg")), t2);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0].rfind("2 changes were made to game files.", 0), 0u);
    EXPECT_NE(boxes.Texts()[0].find("not changed: T3."), std::string::npos) << boxes.Texts()[0];
}

// A tournament is entered in the master list only: a team-id change reaches
// the sides of the team in it (with their line-ups), its team entry, its
// players and its lines' sides, while the other teams stay, as does a
// tournament without the team. Given the id of a team the tournament holds
// too (two teams made one), the old entry goes and the other keeps its name.
// A tournament file cut off half-way is named; the old games list goes all
// the same, as it does not index tournaments.
TEST_F(PropagateTest, TeamIdChangeReachesTheTournamentsOfTheTeam) {
    struct Case {
        const char* newId;
        std::vector<std::string> teams;  // T1's entries, "id:name"
        std::vector<std::string> players;  // T1's players, "team:name"
    };
    const Case cases[] = {
        {"XY", {"XY:AB College", "CD:CD College"}, {"XY:Smith, John", "CD:Smith, John"}},
        {"CD", {"CD:CD College"}, {"CD:Smith, John", "CD:Smith, John"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newId);
        for (const auto& e : fs::directory_iterator(season)) fs::remove(e.path());
        SaveMatch("M1", "AB", "CD", {"Smith, John"}, {"Ray, Bo"});
        SaveTournaments();
        boxes.Clear();
        boxes.Answer(MsgOk);
        const GamesPushResult result = ChangeTeamIdInGames(nullptr, "AB", c.newId);

        EXPECT_EQ(result.changedFiles, 2);
        EXPECT_EQ(result.skipped, std::vector<std::string>{"T3"});
        EXPECT_TRUE(result.keptFiles.empty()) << ::testing::PrintToString(result.keptFiles);
        EXPECT_FALSE(VisibleFileExists(Path("AB", "xtd")));
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"2 changes were made to game files.\r\rThese match files "
                                                          "were missing, could not be read to their end or could "
                                                          "not be saved, and were not changed: T3."});
        const auto t1 = Load("T1");
        EXPECT_EQ(std::string(t1->team[0].id) + " " + t1->team[1].id, c.newId + std::string(" CD"));
        std::vector<std::string> teams, players;
        for (const TourTeamRecord& t : t1->tourTeams)
            if (!FieldBlank(t.id)) teams.push_back(std::string(t.id) + ":" + t.name);
        for (const TourPlayerRecord& p : t1->tourPlayers)
            if (!FieldBlank(p.teamId)) players.push_back(std::string(p.teamId) + ":" + p.name);
        EXPECT_EQ(teams, c.teams);
        EXPECT_EQ(players, c.players);
        for (const SinglesLineRecord* line : {&t1->singles[0], &t1->singles[1]})
            EXPECT_EQ(std::string(line->teamId[0]) + " " + line->teamId[1], c.newId + std::string(" CD"));
        EXPECT_EQ(std::string(t1->doubles[0].teamId[0]) + " " + t1->doubles[0].teamId[1], "CD " + std::string(c.newId));
        // The names stay; the old id is nowhere in the files changed.
        EXPECT_EQ(std::string(t1->singles[0].name[0]), "John Smith");
        EXPECT_EQ(std::string(t1->players[0][0].name), "Smith, John");
        for (const char* id : {"M1", "T1"}) EXPECT_EQ(ReadAll(Path(id, "xtg")).find("\"AB\""), std::string::npos) << id;
        EXPECT_EQ(ReadAll(Path("T2", "xtg")), t2);
        EXPECT_EQ(ReadAll(Path("T3", "xtg")), t3Cut);
    }
}

// A tournament whose file was saved but whose entry in the master list could
// not be (the list does not read to its end) holds the new id: it is counted
// as changed, not named among the files left as they were. So too when the
// tournament's entry of the old id was freed (the new id has one), which
// the file leaves out.
TEST_F(PropagateTest, TeamIdChangeCountsATournamentWrittenAlthoughTheMasterListWasNot) {
    for (const char* newId : {"XY", "CD"}) {
        SCOPED_TRACE(newId);
        for (const auto& e : fs::directory_iterator(season)) fs::remove(e.path());
        ASSERT_TRUE(Tournament("AB", "CD")->Save("T1"));
        const std::string list = ReadAll(Path("xxgames", "xtd"));
        WriteAll(Path("xxgames", "xtd"), list.substr(0, list.rfind("</")));
        boxes.Clear();
        boxes.Answer(MsgOk);
        boxes.Answer(MsgOk);
        const GamesPushResult result = ChangeTeamIdInGames(nullptr, "AB", newId);
        EXPECT_EQ(result.changedFiles, 1);
        EXPECT_TRUE(result.skipped.empty());
        EXPECT_EQ(std::string(Load("T1")->tourTeams[0].id), newId);
        ASSERT_EQ(boxes.Texts().size(), 2u);
        EXPECT_EQ(boxes.Texts()[0].rfind("Cannot write the match list xxgames", 0), 0u) << boxes.Texts()[0];
        EXPECT_EQ(boxes.Texts()[1], "1 changes were made to game files.");
    }
}

// A match whose file was saved but whose entry in a games list could not be
// (the opponent's list cut short) holds the new name: it is counted as
// changed, not as a file still holding the old name.
TEST_F(PropagateTest, PlayerRenameCountsAFileWrittenAlthoughAGamesListWasNot) {
    SaveMatch("M1", "AB", "CD", {"Smith, John"}, {"Ray, Bo"});
    const std::string list = ReadAll(Path("CD", "xtd"));
    WriteAll(Path("CD", "xtd"), list.substr(0, list.size() / 2));
    const GamesPushResult result = RenamePlayerInGames(nullptr, "AB", "Smith, John", "Smith, Jon");
    EXPECT_EQ(result.changedFiles, 1);
    EXPECT_TRUE(result.notSaved.empty());
    EXPECT_TRUE(result.skipped.empty());
    EXPECT_EQ(std::string(Load("M1")->players[0][0].name), "Smith, Jon");
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[0].rfind("Cannot write the match list CD", 0), 0u) << boxes.Texts()[0];
    EXPECT_EQ(boxes.Texts()[1], "1 changes were made to game files.");
}

// The same for a team id: the match holds the new id and is counted as
// changed, not named among the files left as they were; the old games list
// stays, as the new id's list may lack the match.
TEST_F(PropagateTest, TeamIdChangeCountsAFileWrittenAlthoughAGamesListWasNot) {
    SaveMatch("M1", "AB", "CD", {"Smith, John"}, {"Ray, Bo"});
    const std::string list = ReadAll(Path("CD", "xtd"));
    WriteAll(Path("CD", "xtd"), list.substr(0, list.size() / 2));
    boxes.Answer(MsgOk);
    const GamesPushResult result = ChangeTeamIdInGames(nullptr, "AB", "XY");
    EXPECT_EQ(result.changedFiles, 1);
    EXPECT_TRUE(result.skipped.empty());
    EXPECT_EQ(std::string(Load("M1")->team[0].id), "XY");
    EXPECT_EQ(result.keptFiles, (std::vector<std::string>{"AB.xtd"}));
    EXPECT_EQ(Ids("AB"), (std::vector<std::string>{"M1"}));
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[0].rfind("Cannot write the match list CD", 0), 0u) << boxes.Texts()[0];
    EXPECT_EQ(boxes.Texts()[1], "1 changes were made to game files.\r\rKept under the old team id: AB.xtd.");
}

// The roster editor's rename as a user meets it: the player is renamed in
// the roster, the push into the match files cannot save some of them, and
// the roster's saves try them again.
class PlayerRenameTest : public PropagateTest {
protected:
    void SetUp() override {
        PropagateTest::SetUp();
        FrameHooks().renamePlayerInGames = [](const std::string& team, const std::string& from, const std::string& to,
                                              const std::vector<std::string>* matches) {
            return RenamePlayerInGames(nullptr, team, from, to, matches).notSaved;
        };
    }
    void TearDown() override {
        platform::SimulateSaveFailures(0);
        PropagateTest::TearDown();
    }

    // Team AB's roster with the player, and M1 (away), M2 (at home, the
    // name written the other way round) and M3 (without him).
    // Each case starts from no files, so every save below makes its file.
    void BuildTeam(const std::string& name) {
        for (const char* file : {"AB.xtr", "M1.xtg", "M2.xtg", "M3.xtg", "xxgames.xtd", "AB.xtd", "CD.xtd"})
            std::filesystem::remove(season + "/" + file);
        SaveRoster("AB", {name, "Lee, Ann"});
        SaveMatch("M1", "AB", "CD", {name, "Lee, Ann"}, {"Ray, Bo"});
        SaveMatch("M2", "CD", "AB", {"Ray, Bo"}, {"Lee, Ann", "BROWN, BOB"});
        SaveMatch("M3", "AB", "CD", {"Lee, Ann"}, {"Ray, Bo"});
        roster.LoadRoster("AB");
    }
    // The player's name in each of M1, M2 and the roster file.
    std::vector<std::string> Names() {
        MoxRoster saved;
        saved.LoadRoster("AB");
        std::string inRoster;
        for (int i = 0; i < saved.Count(); ++i)
            if (std::string(saved.PlayerAt(i)->name) != "Lee, Ann") inRoster = saved.PlayerAt(i)->name;
        return {Load("M1")->players[0][0].name, Load("M2")->players[1][1].name, inRoster};
    }
    // Edits the player's name in the roster and answers Yes to the push.
    bool Rename(const std::string& from, const std::string& to) {
        for (int i = 0; i < roster.Count(); ++i)
            if (std::string(roster.PlayerAt(i)->name) == from) CopyField(roster.PlayerAt(i)->name, to);
        boxes.Answer(MsgYes);
        return OfferPlayerRename(roster, "AB", from, to, pending);
    }

    MoxRoster roster;
    PendingRenames pending;
};

// On a full disk neither the matches nor the roster take the new name; the
// message names the files still holding the old one, closing asks first,
// and once there is room the next save of the roster renames them.
TEST_F(PlayerRenameTest, ARenameOnAFullDiskIsFinishedByTheNextSaveOfTheRoster) {
    testsupport::SmallDisk disk(root + "/small", 128 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << disk.why();
    season = disk.folder();
    UseSeason(season);
    BuildTeam("Bob Brown");
    const std::string m1 = ReadAll(Path("M1", "xtg")), m3 = ReadAll(Path("M3", "xtg"));
    const std::string rosterPath = Path("AB", "xtr");
    disk.LeaveFree(0);
    boxes.Clear();

    EXPECT_TRUE(Rename("Bob Brown", "Bob Brownx"));
    const std::vector<std::string> said = boxes.Texts();
    ASSERT_EQ(said.size(), 6u) << ::testing::PrintToString(said);
    EXPECT_EQ(said[1], "Cannot write the match file " + Path("M1", "xtg") + ": disk full.");
    EXPECT_EQ(said[2], "Cannot write the match file " + Path("M2", "xtg") + ": disk full.");
    EXPECT_NE(said[3].find("could not be saved, and were not changed: M1, M2."), std::string::npos) << said[3];
    EXPECT_EQ(said[4], "The roster of team AB could not be written: " + rosterPath + ": disk full.");
    EXPECT_EQ(said[5],
              "'Bob Brown' is still the name in M1, M2, which could not be saved with 'Bob Brownx'.\r\rThe name is "
              "changed there at the next save of this roster.");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bob Brown", "BROWN, BOB", "Bob Brown"}));
    EXPECT_EQ(ReadAll(Path("M1", "xtg")), m1);

    // Closing now would leave them: the question says what, No keeps it.
    boxes.Clear();
    boxes.Answer(MsgNo);
    EXPECT_FALSE(MayCloseWithRenames(pending));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text,
              "'Bob Brown' is still the name in M1, M2, which could not be saved with 'Bob Brownx'. The roster is not "
              "saved with 'Bob Brownx' yet.\r\rClose the roster all the same? What is named here stays as it is.");
    EXPECT_EQ(boxes.Calls()[0].caption, "Player name change");
    EXPECT_EQ(boxes.Calls()[0].defaultButton, MsgNo);

    // Room again: the next save renames what was left, then saves the roster.
    disk.Empty();
    boxes.Clear();
    EXPECT_TRUE(ApplyRosterWithRenames(roster, "AB", true, pending));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"2 changes were made to game files."});
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Bob Brownx", "Bob Brownx", "Bob Brownx"}));
    EXPECT_EQ(ReadAll(Path("M3", "xtg")), m3);
    boxes.Clear();
    EXPECT_TRUE(MayCloseWithRenames(pending));
    EXPECT_TRUE(boxes.Texts().empty());
}

// Renames that follow one another while a file is still not reached: the
// file left gets the newest name, a rename back leaves it as it is, and a
// rename whose roster was saved but not every match is still asked about
// at closing.
TEST_F(PlayerRenameTest, ChainsAndRenamesBackStayRight) {
    struct Step {
        const char* from;
        const char* to;
        int failures;  // saves that fail during the rename (M1's save is the first)
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> left;  // pending matches after the steps
        std::vector<std::string> names;  // in M1, M2 and the roster after the next save
    };
    const std::vector<Case> cases = {
        {"chained while M1 still fails",
         {{"Brown, Bob", "Brownx, Bob", 1}, {"Brownx, Bob", "Brownx, Rob", 1}},
         {"M1"},
         {"Brownx, Rob", "Brownx, Rob", "Brownx, Rob"}},
        {"chained once M1 can be saved",
         {{"Brown, Bob", "Brownx, Bob", 1}, {"Brownx, Bob", "Brownx, Rob", 0}},
         {},
         {"Brownx, Rob", "Brownx, Rob", "Brownx, Rob"}},
        {"renamed back",
         {{"Brown, Bob", "Brownx, Bob", 1}, {"Brownx, Bob", "Brown, Bob", 0}},
         {},
         {"Brown, Bob", "Brown, Bob", "Brown, Bob"}},
        {"renamed back in another spelling",
         {{"Brown, Bob", "Brownx, Bob", 1}, {"Brownx, Bob", "Bob Brown", 1}},
         {"M1"},
         {"Bob Brown", "Bob Brown", "Bob Brown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildTeam("Brown, Bob");
        pending.clear();
        for (const Step& step : c.steps) {
            platform::SimulateSaveFailures(step.failures);
            EXPECT_TRUE(Rename(step.from, step.to));
            platform::SimulateSaveFailures(0);
        }
        std::vector<std::string> left;
        for (const PendingRename& r : pending) left.insert(left.end(), r.matches.begin(), r.matches.end());
        EXPECT_EQ(left, c.left);
        if (!left.empty()) {
            // The roster was saved: still the close question names the file.
            boxes.Clear();
            boxes.Answer(MsgYes);
            EXPECT_TRUE(MayCloseWithRenames(pending));
            ASSERT_EQ(boxes.Texts().size(), 1u);
            EXPECT_EQ(
                boxes.Texts()[0].rfind(
                    "'Brown, Bob' is still the name in M1, which could not be saved with '" + c.names[0] + "'.\r\r", 0),
                0u)
                << boxes.Texts()[0];
        }
        EXPECT_TRUE(ApplyRosterWithRenames(roster, "AB", false, pending));
        EXPECT_TRUE(pending.empty());
        EXPECT_EQ(Names(), c.names);
    }
}

}  // namespace
