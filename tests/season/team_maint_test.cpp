// Team maintenance without windows: list lines, header sorts, the team id
// checks, and storing an edited, new or deleted team with its files.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "SeasonFixture.h"
#include "common/StrUtils.h"
#include "season/TeamMaint.h"
#include "tests/support/HeldFolder.h"
#include "tests/support/OutsideChanges.h"

namespace {

// Runs the team maintenance functions on the shared gDirectory.teams and compares what they return
// with the list in memory, the files in the season folder and the message boxes shown. SetUp puts
// ABC at index 0 and XYZ at index 1, and the store and delete functions are told by index which
// entry to work on. A test queues the answers to the boxes it expects before it makes the call.
// Changes of a team id reach the matches through a frame hook, which is replaced here by one that
// notes the old and new id in idChanges.
TeamRecord Team(const char* id, const char* name, bool conf = false, const char* site = "", const char* code = "") {
    TeamRecord t{};
    CopyField(t.id, id);
    CopyField(t.name, name);
    CopyField(t.site, site);
    CopyField(t.code, code);
    t.confteam = conf ? 1 : 0;
    return t;
}

// Keeps list order and duplicates, so a comparison checks sorting and ids listed twice as well as
// membership.
std::vector<std::string> Ids(const MoxTeamsList& list) {
    std::vector<std::string> ids;
    for (int i = 0; i < list.Count(); ++i) ids.push_back(list.TeamAt(i)->id);
    return ids;
}

class TeamMaintTest : public SeasonFixture {
protected:
    void SetUp() override {
        SeasonFixture::SetUp();
        // The change is noted and not carried out, so no games list is rewritten by these tests;
        // an empty idChanges means that nothing was pushed.
        FrameHooks().changeTeamIdInGames = [this](const std::string& oldId, const std::string& newId) {
            idChanges.emplace_back(oldId, newId);
        };
        // These two go into the list in memory. Tests that compare the teams file with an earlier
        // state save the list, or store a team, first.
        teams().Add(Team("ABC", "Abbot College", true, "Abbot", "101"));
        teams().Add(Team("XYZ", "Xavier State", false, "Xenia", "202"));
    }
    MoxTeamsList& teams() { return gDirectory.teams; }
    std::string TeamsFile() { return ReadAll(season + "/xxteams.xtt"); }
    // A games list file of id holding the given match ids.
    void WriteGamesList(const std::string& id, const std::vector<std::string>& matches) {
        // With no matches given, this still writes a games list file, an empty one, which lets a
        // test tell a team without matches from a team without a file. The ASSERT leaves this
        // helper alone, not the test that called it.
        MoxGamesList list;
        for (const std::string& m : matches) list.Add(m, "match " + m);
        ASSERT_TRUE(list.SaveGamesList(id));
    }
    std::vector<std::pair<std::string, std::string>> idChanges;
};

TEST_F(TeamMaintTest, ListLines) {
    TeamRecord conf = Team("ABC", "Abbot College", true, "Abbot", "101");
    CopyField(conf.conf, "Big Lakes");
    const TeamRecord plain = Team("XYZ", "Xavier State");
    EXPECT_EQ(TeamPickerLine(conf), "c\tABC\tAbbot College");
    EXPECT_EQ(TeamPickerLine(plain), " \tXYZ\tXavier State");
    EXPECT_EQ(TeamMaintLine(conf), "c\tABC\tAbbot College\t101\tAbbot\tBig Lakes");
    // Empty fields keep their tabs, five in each maintenance line, so that the later columns stay
    // under their headers.
    EXPECT_EQ(TeamMaintLine(plain), " \tXYZ\tXavier State\t\t\t");
    GamesListEntry e{};
    CopyField(e.id, "AB0312");
    CopyField(e.desc, "Mar 12 Abbot at Xavier");
    EXPECT_EQ(GamePickerLine(e), "AB0312\tMar 12 Abbot at Xavier");
}

TEST_F(TeamMaintTest, HeaderSortsByCaption) {
    MoxTeamsList list;
    list.Add(Team("B2", "Delta", false, "North", "9"));
    list.Add(Team("A1", "Charlie", true, "South", "7"));
    list.Add(Team("C3", "Alpha", false, "North", "8"));
    list.Add(Team("D4", "Bravo", true, "North", "6"));
    struct Case {
        const char* caption;
        bool picker;  // known to the picker
        std::vector<std::string> order;
    };
    // Under "c" the conference teams come first, and names decide within each group: Bravo (D4)
    // and Charlie (A1), then Alpha (C3) and Delta (B2). "Code" gives the same order by 6, 7, 8, 9.
    // The picker does not know "Code" and "Site" and must return false for them.
    const std::vector<Case> cases = {
        {"c", true, {"D4", "A1", "C3", "B2"}},         {"Team ID", true, {"A1", "B2", "C3", "D4"}},
        {"Team name", true, {"C3", "D4", "A1", "B2"}}, {"Code", false, {"D4", "A1", "C3", "B2"}},
        {"Site", false, {"C3", "D4", "B2", "A1"}},  // same site: by name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Back to id order first, so that an order left by the case before cannot pass for the
        // result of this one.
        SortTeamsForPicker(&list, "Team ID");
        EXPECT_EQ(SortTeamsForPicker(&list, c.caption), c.picker);
        ASSERT_TRUE(SortTeamsForMaintenance(&list, c.caption));
        EXPECT_EQ(Ids(list), c.order);
    }
    SortTeamsForMaintenance(&list, "Team ID");
    // An unknown caption returns false and leaves the order as it was. Captions are compared with
    // case, so "team id" is unknown too.
    EXPECT_FALSE(SortTeamsForMaintenance(&list, "Misc"));
    EXPECT_FALSE(SortTeamsForMaintenance(&list, "team id"));
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"A1", "B2", "C3", "D4"}));
}

TEST_F(TeamMaintTest, TypedTeamIdChecks) {
    EXPECT_EQ(StrTrimControls(" \t AB12\r\n "), "AB12");
    EXPECT_EQ(StrTrimControls("  "), "");
    // An empty message means the id is accepted, and the empty id passes this check. A refusal
    // gives the reason, then the id as typed. The literals with \x01 are split before the B
    // because a hex escape takes in all hex digits that follow, and B is one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"AB12", ""},
        {"", ""},
        {"CON", "This name is a reserved DOS device name.\r\rTeam ID 'CON' is not allowed - re-enter a new team ID."},
        {"A.B",
         "You cannot use these characters in the name: @:\\./\r\rTeam ID 'A.B' is not allowed - re-enter a new team "
         "ID."},
        {"A B",
         "You cannot have embedded spaces in the name.\r\rTeam ID 'A B' is not allowed - re-enter a new team ID."},
        {"A\x01"
         "B",
         "You cannot use control characters in the name.\r\rTeam ID 'A\x01"
         "B' is not allowed - re-enter a new team "
         "ID."},
    };
    for (const auto& [id, message] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(TeamIdInputError(id), message);
    }
    // The last argument switches the check on. Ids are compared with case, so "abc" does not clash
    // with "ABC".
    EXPECT_EQ(DuplicateNewTeamError(teams(), Team("ABC", "Other"), true),
              "Team ID 'ABC' is already in the teams list.");
    EXPECT_EQ(DuplicateNewTeamError(teams(), Team("ABC", "Other"), false), "");
    EXPECT_EQ(DuplicateNewTeamError(teams(), Team("abc", "Other"), true), "");
}

TEST_F(TeamMaintTest, EditWithANewIdReplacesTheRecordAndPushesTheChange) {
    TeamRecord edited = *teams().TeamAt(0);
    // The trailing blanks must be gone before the id is compared, stored and pushed: the list, the
    // file and the hook are all expected to get "ABD".
    CopyField(edited.id, "ABD ");
    CopyField(edited.coach, "Pat Lee   ");
    const TeamEditResult r = StoreEditedTeam(teams(), 0, edited);
    EXPECT_TRUE(r.stored);
    EXPECT_TRUE(r.idChanged);
    EXPECT_FALSE(r.merged);
    EXPECT_EQ(Ids(teams()), (std::vector<std::string>{"ABD", "XYZ"}));
    EXPECT_STREQ(teams().TeamAt(0)->coach, "Pat Lee");
    // One call, old id first. The matches are found by the old id, so the pair has to name both.
    EXPECT_EQ(idChanges, (std::vector<std::pair<std::string, std::string>>{{"ABC", "ABD"}}));
    const std::string file = TeamsFile();
    EXPECT_NE(file.find("id=\"ABD\""), std::string::npos);
    EXPECT_EQ(file.find("id=\"ABC\""), std::string::npos);
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(TeamMaintTest, EditOntoAnotherTeamsIdMergesIntoThatTeam) {
    TeamRecord edited = *teams().TeamAt(0);
    CopyField(edited.id, "XYZ");
    CopyField(edited.name, "Renamed");
    const TeamEditResult r = StoreEditedTeam(teams(), 0, edited);
    // The edited entry gives way to the one that already has the id, and the typed name "Renamed"
    // is dropped with it. The id change is still pushed, so that matches under ABC pass to XYZ.
    EXPECT_TRUE(r.merged);
    ASSERT_EQ(Ids(teams()), std::vector<std::string>{"XYZ"});
    EXPECT_STREQ(teams().TeamAt(0)->name, "Xavier State");  // the other team keeps its data
    EXPECT_EQ(idChanges, (std::vector<std::pair<std::string, std::string>>{{"ABC", "XYZ"}}));
    EXPECT_EQ(TeamsFile().find("ABC"), std::string::npos);
}

TEST_F(TeamMaintTest, EditKeepingTheIdPushesNothingAndARejectedRecordChangesNothing) {
    TeamRecord edited = *teams().TeamAt(1);
    CopyField(edited.name, "Xavier University");
    EXPECT_TRUE(StoreEditedTeam(teams(), 1, edited).stored);
    EXPECT_STREQ(teams().TeamAt(1)->name, "Xavier University");
    EXPECT_TRUE(idChanges.empty());

    const std::string before = TeamsFile();
    CopyField(edited.name, "   ");
    // The new id goes in along with the blank name, so that a change stored or pushed before the
    // name was checked would show up below.
    CopyField(edited.id, "NEW");
    boxes.Answer(MsgOk);
    EXPECT_FALSE(StoreEditedTeam(teams(), 1, edited).stored);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Team name must be filled in."});
    EXPECT_STREQ(teams().TeamAt(1)->id, "XYZ");
    EXPECT_EQ(TeamsFile(), before);
    EXPECT_TRUE(idChanges.empty());
}

TEST_F(TeamMaintTest, NewTeamIsAppendedAndSaved) {
    // The blanks around the id and the name are trimmed before the team is stored, and the file is
    // written by the same call.
    EXPECT_TRUE(StoreNewTeam(teams(), Team(" NEW1", "New School ")));
    EXPECT_EQ(Ids(teams()), (std::vector<std::string>{"ABC", "XYZ", "NEW1"}));
    EXPECT_NE(TeamsFile().find("<team id=\"NEW1\" code=\"\" name=\"New School\""), std::string::npos);
    boxes.Answer(MsgOk);
    // A new team passes the same id rules as a typed id: CON is a reserved device name, so the box
    // is answered and the count stays at 3.
    EXPECT_FALSE(StoreNewTeam(teams(), Team("CON", "Reserved")));
    EXPECT_EQ(teams().Count(), 3);
}

TEST_F(TeamMaintTest, DeleteIsRefusedWhileTheTeamHasMatches) {
    WriteGamesList("ABC", {"M1", "M2"});
    // SetUp leaves the list in memory, so it is saved here to give the comparison with "before" a
    // real file.
    ASSERT_TRUE(SaveTeamsListReported(teams()));
    const std::string before = TeamsFile();
    boxes.Answer(MsgOk);
    EXPECT_EQ(DeleteTeamWithFiles(teams(), 0), DeleteTeamResult::Refused);
    // The refusal is the sole box: matches are counted before the question is asked, so the user
    // is not asked about a deletion that cannot go ahead.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Cannot delete team 'ABC' - 2 game(s) assigned."});
    EXPECT_EQ(teams().Count(), 2);
    EXPECT_TRUE(fs::exists(season + "/ABC.xtd"));
    EXPECT_EQ(TeamsFile(), before);
}

TEST_F(TeamMaintTest, DeleteAsksThenRemovesTheTeamAndItsFiles) {
    ASSERT_TRUE(SaveTeamsListReported(teams()));
    MoxRoster roster;
    // A player on the roster does not hold up the deletion, and a games list without matches does
    // not either; both files are there to be removed with the team.
    roster.Add(NewPlayerRecord());
    ASSERT_TRUE(roster.SaveRoster("XYZ"));
    WriteGamesList("XYZ", {});

    // Answering No must leave the list and the files alone, so the same index 1 is still XYZ for
    // the second try.
    boxes.Answer(MsgNo);
    EXPECT_EQ(DeleteTeamWithFiles(teams(), 1), DeleteTeamResult::Declined);
    EXPECT_EQ(teams().Count(), 2);
    EXPECT_TRUE(fs::exists(season + "/XYZ.xtr"));

    boxes.Answer(MsgYes);
    EXPECT_EQ(DeleteTeamWithFiles(teams(), 1), DeleteTeamResult::Deleted);
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[1].text, "Delete team XYZ (Xavier State)?");
    EXPECT_EQ(boxes.Calls()[1].caption, "Roster maintenance");
    EXPECT_EQ(Ids(teams()), std::vector<std::string>{"ABC"});
    EXPECT_FALSE(fs::exists(season + "/XYZ.xtr"));
    EXPECT_FALSE(fs::exists(season + "/XYZ.xtd"));
    EXPECT_EQ(TeamsFile().find("XYZ"), std::string::npos);
}

// A team's files go as they were when the question was asked: a games list
// another program changed or made while it was open (a match entered for
// the team) keeps the team; a roster changed so stays, and is named.
TEST_F(TeamMaintTest, DeleteRemovesTheTeamsFilesOnlyAsTheyWereWhenAsked) {
    // Runs outside.meanwhile while a box is open, which places the other program's change between
    // the question and the removal.
    testsupport::BoxesWhileAnotherProgramActs outside(boxes);
    for (const testsupport::OutsideChange& c : testsupport::OutsideChanges()) {
        for (const std::string ext : {"xtr", "xtd"}) {
            SCOPED_TRACE(std::string(c.what) + ", XYZ." + ext);
            // The pass before may have deleted the team or left a changed file behind, so each one
            // starts from new files and a new list.
            for (const char* file : {"xxteams.xtt", "XYZ.xtr", "XYZ.xtd"}) fs::remove(season + "/" + file);
            teams().Clear();
            teams().Add(Team("ABC", "Abbot College"));
            teams().Add(Team("XYZ", "Xavier State"));
            ASSERT_TRUE(SaveTeamsListReported(teams()));
            MoxRoster roster;
            roster.Add(NewPlayerRecord());
            ASSERT_TRUE(roster.SaveRoster("XYZ"));
            WriteGamesList("XYZ", {});
            const std::string path = season + "/XYZ." + ext;
            const std::string theirs = testsupport::OtherDigit(ReadAll(path));
            // Some cases start without the file, so that the other program makes it while the
            // question is open.
            if (!c.fileWhenRead) fs::remove(path);
            testsupport::AsJustChanged(path);
            outside.meanwhile = [&] { c.change(path, theirs); };
            boxes.Clear();
            // Yes answers the question. Ok is for the report that follows when the file no longer
            // is as it was read; otherwise the question is the one box shown.
            boxes.Answer(MsgYes);
            boxes.Answer(MsgOk);
            const DeleteTeamResult result = DeleteTeamWithFiles(teams(), 1);
            const std::vector<std::string> texts = boxes.Texts();
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts[0], "Delete team XYZ (Xavier State)?");
            const std::string kept = "XYZ." + ext +
                                     " was changed since it was read (by another program or window), so it is not "
                                     "removed";
            if (c.stillAsRead) {
                EXPECT_EQ(result, DeleteTeamResult::Deleted);
                EXPECT_EQ(texts.size(), 1u);
                EXPECT_EQ(Ids(teams()), std::vector<std::string>{"ABC"});
                EXPECT_FALSE(fs::exists(season + "/XYZ.xtr"));
                EXPECT_FALSE(fs::exists(season + "/XYZ.xtd"));
                continue;
            }
            ASSERT_EQ(texts.size(), 2u);
            EXPECT_EQ(ReadAll(path), theirs);
            // The two files weigh differently. A changed games list may hold a new match, so the
            // whole deletion is refused, with the team still listed and its roster in place. A
            // changed roster does not save the team: the entry and the games list go, and the
            // message names the file left behind.
            if (ext == "xtd") {
                EXPECT_EQ(result, DeleteTeamResult::Refused);
                EXPECT_EQ(texts[1], "Cannot delete team 'XYZ' - " + kept + ".");
                EXPECT_EQ(Ids(teams()), (std::vector<std::string>{"ABC", "XYZ"}));
                EXPECT_NE(TeamsFile().find("XYZ"), std::string::npos);
                EXPECT_TRUE(fs::exists(season + "/XYZ.xtr"));
            } else {
                EXPECT_EQ(result, DeleteTeamResult::Deleted);
                EXPECT_EQ(texts[1], "Team XYZ is deleted, but not all of its files: " + kept + ".");
                EXPECT_EQ(Ids(teams()), std::vector<std::string>{"ABC"});
                EXPECT_EQ(TeamsFile().find("XYZ"), std::string::npos);
                EXPECT_FALSE(fs::exists(season + "/XYZ.xtd"));
            }
        }
    }
}

TEST_F(TeamMaintTest, ATeamsListThatCannotBeWrittenIsReported) {
    fs::remove_all(season);
    // With a plain file where the folder should be, the list cannot be written whatever rights the
    // user running the test has.
    WriteAll(season, "a file where the season folder was");
    boxes.Answer(MsgOk);
    EXPECT_FALSE(SaveTeamsListReported(teams()));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    // rfind from position 0 tests how the text begins; the reason after it may differ between
    // systems.
    EXPECT_EQ(boxes.Texts()[0].rfind("The teams list could not be written: ", 0), 0u);
}

// A team a command adds while another program holds the folder is refused
// as a list that could not be written, even right after a save of the list
// was refused as changed since it was read: this refusal read nothing again,
// so it does not ask to do anything again.
TEST_F(TeamMaintTest, ATeamAddedIntoABusyFolderIsNotReportedAsReadAgain) {
    ASSERT_TRUE(teams().SaveTeamsList());
    {
        MoxTeamsList theirs;
        theirs.LoadTeamsList();
        theirs.Add(Team("DEF", "Theirs"));
        ASSERT_TRUE(theirs.SaveTeamsList());
    }
    // This entry is in memory while the file already holds DEF, so the save below is refused and
    // the list is read again. That sets ReadAgain() to true, the state which must not leak into
    // the next refusal.
    teams().Add(Team("GHI", "Mine"));
    boxes.Answer(MsgOk);
    EXPECT_FALSE(SaveTeamsListReported(teams(), "add the team again"));
    ASSERT_TRUE(teams().ReadAgain());
    // Taken after the first refusal, so it holds DEF but not GHI, and the busy folder must leave
    // it unchanged.
    const std::string file = TeamsFile();
    boxes.Clear();
    {
        testsupport::FolderHeldByAnotherProgram other(season);
        boxes.Answer(MsgOk);
        EXPECT_FALSE(AddTeamReported(teams(), Team("JKL", "Imported"), "import the match again"));
    }
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The teams list could not be written: " + season +
                                                      "/xxteams.xtt: " + platform::FolderBusyText() + "."});
    // The second refusal has to clear the mark left by the first; a caller that repeats its change
    // when ReadAgain() is true would otherwise act on a list that was not read again.
    EXPECT_FALSE(teams().ReadAgain());
    EXPECT_EQ(TeamsFile(), file);
}

}  // namespace

// A team id listed twice (a teams list edited by hand): both entries are
// there to be mended, and mending one leaves the team's matches and files
// with the other.
TEST_F(TeamMaintTest, AnEntryOfATeamIdListedTwiceIsMendedAlone) {
    // ABC now stands at indexes 0, 2 and 3, with XYZ at 1. The calls below pick an entry by index,
    // as the id no longer tells them apart.
    teams().Add(Team("ABC", "Abbot by mistake"));
    teams().Add(Team("ABC", "Abbot again"));
    WriteGamesList("ABC", {"M1", "M2"});
    MoxRoster roster;
    roster.Add(NewPlayerRecord());
    ASSERT_TRUE(roster.SaveRoster("ABC"));

    TeamRecord edited = *teams().TeamAt(2);
    CopyField(edited.id, "ABD");
    const TeamEditResult r = StoreEditedTeam(teams(), 2, edited);
    EXPECT_TRUE(r.stored);
    // The entry's id did change, but idChanged stays false and the hook is not called: other
    // entries still hold ABC, and its two matches must stay with them.
    EXPECT_FALSE(r.idChanged);
    EXPECT_TRUE(idChanges.empty());
    EXPECT_EQ(Ids(teams()), (std::vector<std::string>{"ABC", "XYZ", "ABD", "ABC"}));

    // Deleting the other extra entry: asked, then the entry alone goes,
    // though the team has matches.
    boxes.Answer(MsgYes);
    // With two matches a sole ABC entry would be refused. Here index 0 still holds the id, so the
    // entry at index 3 goes after one question, and the roster and games list stay.
    EXPECT_EQ(DeleteTeamWithFiles(teams(), 3), DeleteTeamResult::Deleted);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Delete team ABC (Abbot again)?"});
    EXPECT_EQ(Ids(teams()), (std::vector<std::string>{"ABC", "XYZ", "ABD"}));
    EXPECT_STREQ(teams().TeamAt(0)->name, "Abbot College");
    EXPECT_TRUE(fs::exists(season + "/ABC.xtd"));
    EXPECT_TRUE(fs::exists(season + "/ABC.xtr"));
    EXPECT_EQ(TeamsFile().find("Abbot again"), std::string::npos);
}

TEST_F(TeamMaintTest, DeleteIsRefusedWhileTheTeamsMatchListCannotBeRead) {
    WriteGamesList("XYZ", {"M1", "M2"});
    const std::string list = ReadAll(season + "/XYZ.xtd");
    // Half a file must count as unreadable, not as a list without matches, or the team would be
    // deleted while M1 and M2 may still belong to it.
    WriteAll(season + "/XYZ.xtd", list.substr(0, list.size() / 2));
    boxes.Answer(MsgOk);
    EXPECT_EQ(DeleteTeamWithFiles(teams(), 1), DeleteTeamResult::Refused);
    // Refused before any question, as with a team that has matches. The damaged file is left as
    // found.
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"Cannot delete team 'XYZ' - its match list XYZ.xtd could not be read."});
    EXPECT_EQ(teams().Count(), 2);
    EXPECT_EQ(ReadAll(season + "/XYZ.xtd"), list.substr(0, list.size() / 2));
}

// The deletion of an entry whose id another entry holds too, when another
// program saved the teams list while the question was open: the list is read
// again with the entry, so the deletion is refused, as for any other team.
TEST_F(TeamMaintTest, AnEntryListedTwiceIsNotDeletedOverAListSavedMeanwhile) {
    teams().Add(Team("ABC", "Abbot again"));
    ASSERT_TRUE(SaveTeamsListReported(teams()));
    testsupport::BoxesWhileAnotherProgramActs outside(boxes);
    // The other program loads the saved list, adds DEF and saves it while the question is open, so
    // the list in memory is out of date by the time Yes is answered.
    outside.meanwhile = [] {
        MoxTeamsList theirs;
        theirs.LoadTeamsList();
        theirs.Add(Team("DEF", "Theirs"));
        ASSERT_TRUE(theirs.SaveTeamsList());
    };
    boxes.Answer(MsgYes);
    boxes.Answer(MsgOk);
    EXPECT_EQ(DeleteTeamWithFiles(teams(), 2), DeleteTeamResult::Refused);
    const std::vector<std::string> texts = boxes.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Delete team ABC (Abbot again)?");
    // This wording differs from "could not be written": the list was refused as changed and has
    // been read again, so the user is told to repeat the deletion.
    EXPECT_EQ(texts[1].rfind("The teams list is not saved: ", 0), 0u);
    EXPECT_NE(texts[1].find("delete the team again"), std::string::npos);
    EXPECT_TRUE(teams().ReadAgain());
    // The entry taken out in memory is back from the file, at index 2 as before, and DEF has come
    // in behind it.
    EXPECT_EQ(Ids(teams()), (std::vector<std::string>{"ABC", "XYZ", "ABC", "DEF"}));
}
