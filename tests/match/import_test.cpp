// Importing matches and rosters into a season built here: the proposed match
// id, reading a match file whole or not at all, names brought to the roster
// spelling, a team created from an imported side, hostile ids inside an
// imported file, the roster import and its export copy, and moving games-list
// entries.
#include <gtest/gtest.h>

#include <memory>

#include "common/LineFiles.h"
#include "common/StrUtils.h"
#include "match/Import.h"
#include "match/MoxtnGame.h"
#include "match/Propagate.h"
#include "platform/core/CodePage.h"
#include "season/GamesList.h"
#include "season/MainOptions.h"
#include "season/Roster.h"
#include "season/TeamsList.h"
#include "tests/season/SeasonFixture.h"
#include "tests/support/DamagedFiles.h"

namespace {

// Each test starts from a season that holds one team, AB, with a saved roster of three players.
// The files to import lie in a separate folder, so anything found in the season afterwards was put
// there by the set-up or by the call under test.
class ImportTest : public SeasonFixture {
protected:
    void SetUp() override {
        SeasonFixture::SetUp();
        outside = root + "/outside";
        fs::create_directory(outside);
        // Value-initialised, so the fields not filled below are zero.
        TeamRecord ab{};
        CopyField(ab.id, "AB");
        CopyField(ab.name, "Abbot College");
        gDirectory.teams.Add(ab);
        ASSERT_TRUE(gDirectory.teams.SaveTeamsList());
        MoxRoster roster;
        for (const char* name : {"Smith, John", "Lee, Ann", "O'Neil, Pat"}) {
            PlayerRecord p = NewPlayerRecord();
            // The count is read before the player is added, so the three players get the numbers
            // 1, 2 and 3.
            CopyField(p.uni, std::to_string(roster.Count() + 1));
            CopyField(p.name, name);
            roster.Add(p);
        }
        // The roster has to be on disk and not only in memory, because later tests read AB.xtr as
        // raw text, copy it and damage it.
        ASSERT_TRUE(roster.SaveRoster("AB"));
    }

    std::string SeasonPath(const std::string& name) { return season + "/" + name; }

    std::string outside;

    // A match file written outside the season: visitor AB with the given
    // line-up names, home team NEW ("New State") with two players.
    std::string WriteOutsideMatch(const std::string& fileName, std::vector<std::string> visNames,
                                  const std::string& typedName = "") {
        auto match = std::make_unique<MoxtnGame>();
        match->Clear();
        SetField(match->team[0].id, "AB");
        SetField(match->team[0].name, "Abbot College");
        SetField(match->team[1].id, "NEW");
        SetField(match->team[1].name, "New State");
        SetField(match->date, "Mar 07, 2026");
        match->format = 1;
        // Nothing checks the length here, so a caller must not pass more names than one side has
        // player places.
        for (size_t i = 0; i < visNames.size(); ++i) {
            SetField(match->players[0][i].uni, std::to_string(i + 1));
            SetField(match->players[0][i].name, visNames[i]);
        }
        SetField(match->players[1][0].uni, "7");
        SetField(match->players[1][0].name, "Home, One");
        SetField(match->players[1][0].pos, "1");
        SetField(match->players[1][1].uni, "8");
        SetField(match->players[1][1].name, "Home, Two");
        // The second singles line, visitor side. It is filled apart from the line-up, so a test
        // can see whether names typed into a line are reconciled too. By default it stays blank.
        SetField(match->singles[1].name[0], typedName);
        // Save writes into the season, so the bytes are copied outside and the season copy is
        // deleted. Without that, an import test would find the match already stored.
        EXPECT_TRUE(match->Save("TMP"));
        const std::string path = outside + "/" + fileName;
        WriteAll(path, ReadAll(SeasonPath("TMP.xtg")));
        fs::remove(SeasonPath("TMP.xtg"));
        // These season files would also give away the temporary match. fs::remove returns false
        // for a path that does not exist, so the clean-up works whether or not Save wrote each of
        // them.
        fs::remove(SeasonPath("AB.xtd"));
        fs::remove(SeasonPath("NEW.xtd"));
        fs::remove(SeasonPath("xxgames.xtd"));
        return path;
    }
};

// The id is the name up to its first dot after any leading dots, in capitals, cut to eight
// characters and with trailing blanks removed. "Spring.Open.2024.xtg" stops at the first dot and
// gives SPRING, "a very long name" is cut to "A VERY L", and "..x.xtg" keeps its leading dots. The
// last case shows that the single byte e9 is raised to c9, so capitals are not limited to ASCII.
TEST_F(ImportTest, MatchIdFromTheFileName) {
    const struct {
        const char* file;
        const char* id;
    } cases[] = {{"ab12.xtg", "AB12"},
                 {"Spring.Open.2024.xtg", "SPRING"},
                 {"verylongname.xtg", "VERYLONG"},
                 {"..x.xtg", "..X"},
                 {"nodot", "NODOT"},
                 {"a very long name", "A VERY L"},
                 {"ab  .xtg", "AB"},
                 {"caf\xe9.xtg", "CAF\xc9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(ImportMatchId(c.file), c.id);
    }
}

TEST_F(ImportTest, AMatchFileIsReadWholeOrNotAtAll) {
    const std::string path = WriteOutsideMatch("ab12.xtg", {"Smith, John"});
    MoxtnGame match;
    // Set beforehand so that the empty value expected below proves that the read clears it.
    match.loadedAs = "OLD";
    ASSERT_TRUE(ReadImportedMatch(match, path, "AB12"));
    EXPECT_EQ(match.fileName, "AB12");
    EXPECT_EQ(match.loadedAs, "");
    EXPECT_EQ(std::string(match.team[1].name), "New State");

    // Two kinds of bad file: the first half of a good one, and a complete one with another root
    // element. The match still holds the good import at the first pass, so the blank fields show
    // that a failed read clears old data and leaves nothing half filled.
    for (const std::string& bad : {ReadAll(path).substr(0, ReadAll(path).size() / 2), std::string("<roster/>")}) {
        SCOPED_TRACE(bad.substr(0, 20));
        WriteAll(outside + "/bad.xtg", bad);
        EXPECT_FALSE(ReadImportedMatch(match, outside + "/bad.xtg", "BAD"));
        EXPECT_TRUE(FieldBlank(match.players[0][0].name));
        EXPECT_TRUE(FieldBlank(match.date));
        EXPECT_EQ(match.fileName, "");
    }
    EXPECT_FALSE(ReadImportedMatch(match, outside + "/none.xtg", "NONE"));
}

TEST_F(ImportTest, NamesTakeTheRosterSpellingAndAMissingTeamIsCreated) {
    const std::string path = WriteOutsideMatch("m.xtg", {"John Smith", "Lee, Ann", "Nobody, Known"}, "JOHN SMITH");
    MoxtnGame match;
    ASSERT_TRUE(ReadImportedMatch(match, path, "M"));
    {
        SCOPED_TRACE("the new team is declined: nothing is stored");
        ImportReconciler reconciler;
        // Answers are queued in the order in which the boxes are expected, so the question about
        // the team comes before the note about the names.
        boxes.Answer(MsgNo);  // create NEW?
        boxes.Answer(MsgOk);  // names reconciled
        // The edits are, in order, the match id, the visitor id, the home id and the tournament
        // name.
        EXPECT_FALSE(reconciler.ApplyImportEdits(match, {"M1", "AB", "NEW", ""}));
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Team ID NEW not found - create a new team with this ID?",
                                                           "Player names reconciled"}));
        EXPECT_EQ(boxes.Calls()[0].caption, "Import match");
        // Two places change: "John Smith" in the line-up and "JOHN SMITH" on the singles line.
        // "Lee, Ann" already has the roster spelling, and "Nobody, Known" is not on the roster.
        EXPECT_EQ(reconciler.Count(), 2);
        EXPECT_EQ(gDirectory.teams.FindTeam("NEW"), nullptr);
        EXPECT_FALSE(VisibleFileExists(SeasonPath("NEW.xtr")));
    }
    // The names in the match in memory are changed even though the call returned false, and that
    // is why the second attempt below has nothing left to reconcile.
    EXPECT_EQ(std::string(match.players[0][0].name), "Smith, John");
    EXPECT_EQ(std::string(match.players[0][1].name), "Lee, Ann");
    EXPECT_EQ(std::string(match.players[0][2].name), "Nobody, Known");
    EXPECT_EQ(std::string(match.singles[1].name[0]), "Smith, John");
    {
        SCOPED_TRACE("accepted: the team and its roster from the home line-up");
        boxes.Clear();
        ImportReconciler reconciler;
        boxes.Answer(MsgYes);
        // The blanks around the id are trimmed before it becomes the file name. Only the team
        // question needs an answer now, since no name changes.
        EXPECT_TRUE(reconciler.ApplyImportEdits(match, {" M1 ", "AB", "NEW", ""}));
        EXPECT_EQ(reconciler.Count(), 0);  // already the roster's spelling
        EXPECT_EQ(match.fileName, "M1");
        const TeamRecord* created = gDirectory.teams.FindTeam("NEW");
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(std::string(created->name), "New State");
        // Loaded afresh from the season, so this checks the stored roster file and not the line-up
        // still held in the match.
        MoxRoster roster;
        roster.LoadRoster("NEW");
        ASSERT_EQ(roster.Count(), 2);
        EXPECT_EQ(std::string(roster.PlayerAt(0)->name), "Home, One");
        EXPECT_EQ(roster.PlayerAt(1)->active, 1);
    }
}

// A roster that could not be read whole: the match import reconciles names
// with the players read before the damage and names the file; neither import
// writes it over, nor takes a roster file read only in part for a roster.
TEST_F(ImportTest, ARosterReadOnlyInPartIsNamedAndNeverWrittenOver) {
    const std::string whole = ReadAll(SeasonPath("AB.xtr"));
    // Searching backwards from O'Neil finds the start of the third player's element. Damage placed
    // there leaves Smith and Lee in front of it.
    const std::size_t third = whole.rfind("<player", whole.find("O'Neil"));
    // The first name belongs to a player before the damage, the second to the player at the
    // damage. Only the first can be matched, and only if the earlier records are still readable.
    const std::string path = WriteOutsideMatch("m.xtg", {"John Smith", "O'NEIL, PAT"});
    std::vector<std::string> status;
    GetMainOptions().showStatus = [&](const std::string& text) { status.push_back(text); };
    for (const testsupport::FileDamage& damage : testsupport::kFileDamages) {
        SCOPED_TRACE(damage.name);
        // Some kinds of damage leave no readable records at all. Then AB offers no spellings, no
        // name changes and the box about names does not appear.
        const bool placed = damage.KeepsRecordsBefore();
        const std::string refusal = std::string("Cannot write the roster of team NEW: NEW.xtr ") + damage.refusal +
                                    ", so it is not written over (mend it with \"Edit data files\" on the "
                                    "Utilities tab).";
        testsupport::PlaceDamaged(SeasonPath("AB.xtr"), damage, whole, third);
        // NEW is in no teams list, but a roster of its id lies in the folder.
        testsupport::PlaceDamaged(SeasonPath("NEW.xtr"), damage, whole, third);
        // What lies at the path is taken before the call and compared after each attempt, so even
        // a partial overwrite of the damaged roster would show.
        const std::string before = testsupport::WhatLiesAt(SeasonPath("NEW.xtr"));
        const std::string teams = ReadAll(SeasonPath("xxteams.xtt"));

        MoxtnGame match;
        ASSERT_TRUE(ReadImportedMatch(match, path, "M"));
        ImportReconciler reconciler;
        status.clear();
        boxes.Clear();
        boxes.Answer(MsgYes);  // create NEW?
        if (placed) boxes.Answer(MsgOk);  // names reconciled
        EXPECT_FALSE(reconciler.ApplyImportEdits(match, {"M1", "AB", "NEW", ""}));
        // The refusal comes before the names are reported, so a failed team creation does not stop
        // the reconciling.
        std::vector<std::string> said = {"Team ID NEW not found - create a new team with this ID?", refusal};
        if (placed) said.push_back("Player names reconciled");
        EXPECT_EQ(boxes.Texts(), said);
        EXPECT_EQ(status, (std::vector<std::string>{PathInText("AB.xtr") + " " + damage.finding,
                                                    PathInText("NEW.xtr") + " " + damage.finding}));
        // Only the players read before the damage give their spelling.
        EXPECT_EQ(std::string(match.players[0][0].name), placed ? "Smith, John" : "John Smith");
        EXPECT_EQ(std::string(match.players[0][1].name), "O'NEIL, PAT");
        // A team whose roster cannot be written must not be listed either, so both the list in
        // memory and its file are checked.
        EXPECT_EQ(gDirectory.teams.FindTeam("NEW"), nullptr);
        EXPECT_EQ(ReadAll(SeasonPath("xxteams.xtt")), teams);
        EXPECT_EQ(testsupport::WhatLiesAt(SeasonPath("NEW.xtr")), before);

        // The roster import under the id of the damaged roster.
        MoxRoster imported;
        // One good player is enough here: the refusal depends on the damaged file already in the
        // season, not on the roster being imported.
        imported.Add(NewPlayerRecord());
        CopyField(imported.PlayerAt(0)->name, "Solo, Sam");
        boxes.Clear();
        EXPECT_FALSE(StoreImportedRoster(imported, "NEW", "New State"));
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{refusal});
        EXPECT_EQ(testsupport::WhatLiesAt(SeasonPath("NEW.xtr")), before);
        EXPECT_EQ(gDirectory.teams.FindTeam("NEW"), nullptr);

        // A roster file read only in part is not imported: the players after
        // the damage would be lost.
        MoxRoster read;
        std::string why;
        testsupport::PlaceDamaged(outside + "/r.xtr", damage, whole, third);
        EXPECT_FALSE(ReadImportedRoster(outside + "/r.xtr", read, &why));
        EXPECT_EQ(why, PathInText(outside + "/r.xtr") + " " + damage.refusal);
        // The roster stays empty even for damage that leaves the first two players readable, so a
        // caller cannot store a shortened roster by mistake.
        EXPECT_EQ(read.Count(), 0);
    }
    // The callback holds a reference to the local status list, so it is removed before that list
    // goes out of scope.
    GetMainOptions().showStatus = nullptr;
}

TEST_F(ImportTest, HostileIdsInAnImportedFileAreRefusedBeforeAnythingIsSaved) {
    const std::string path = WriteOutsideMatch("h.xtg", {"Smith, John"});
    std::string text = ReadAll(path);
    // Replaces every occurrence. The search goes on after the inserted text, so a replacement that
    // contained the searched text would not be replaced again without end.
    auto swap = [&text](const std::string& from, const std::string& to) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    // The quotes are part of the search, so only a whole value equal to NEW is replaced.
    swap("\"NEW\"", "\"../../x\"");
    swap("New State", std::string(60, 'N'));
    WriteAll(path, text);
    MoxtnGame match;
    // Reading does not judge ids: the path-like id arrives as plain text and is refused only when
    // the edits are applied. The name of sixty letters is cut to the thirty that its field holds.
    ASSERT_TRUE(ReadImportedMatch(match, path, "H"));
    EXPECT_EQ(std::string(match.team[1].id), "../../x");
    EXPECT_EQ(std::string(match.team[1].name), std::string(30, 'N'));

    const std::string teams = ReadAll(SeasonPath("xxteams.xtt"));
    // The cases cover a path as team id, a missing team, a path as match id, the Windows device
    // name CON and a blank match id. NEW is not in the teams list, yet the cases that use it
    // expect no question about creating it, so the match id has to be checked first.
    const struct {
        ImportEdits edits;
        const char* says;
    } cases[] = {
        {{"H", "AB", "../../x", ""}, "Team ID '../../x' is not allowed"},
        {{"H", "AB", "", ""}, "Select the visitor and home teams before saving a game."},
        {{"../H", "AB", "NEW", ""}, "Value '../H' is not allowed - re-enter a new game ID."},
        {{"CON", "AB", "NEW", ""}, "Value 'CON' is not allowed"},
        {{"", "AB", "NEW", ""}, "Match ID is blank -- cannot apply"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        boxes.Clear();
        ImportReconciler reconciler;
        boxes.Answer(MsgOk);
        EXPECT_FALSE(reconciler.ApplyImportEdits(match, c.edits));
        // Exactly one box: the first refusal ends the call.
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_NE(boxes.Texts()[0].find(c.says), std::string::npos) << boxes.Texts()[0];
    }
    EXPECT_EQ(ReadAll(SeasonPath("xxteams.xtt")), teams);
    // Nothing was written where the id points, outside the season.
    EXPECT_FALSE(VisibleFileExists((fs::path(root).parent_path() / "x.xtr").string()));
    EXPECT_FALSE(VisibleFileExists((fs::path(root).parent_path() / "x.xtd").string()));
    EXPECT_FALSE(VisibleFileExists(SeasonPath("H.xtg")));
}

TEST_F(ImportTest, RosterExportAndImportRoundTrip) {
    // Export: a byte-for-byte copy that reads back the same.
    const std::string exported = outside + "/ab.xtr";
    ASSERT_TRUE(CopyFileVerified(SeasonPath("AB.xtr"), exported));
    EXPECT_EQ(ReadAll(exported), ReadAll(SeasonPath("AB.xtr")));
    std::string why;
    // A copy that fails gives a reason and leaves no target file behind.
    EXPECT_FALSE(CopyFileVerified(SeasonPath("none.xtr"), outside + "/none.xtr", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(VisibleFileExists(outside + "/none.xtr"));

    // Import under a new id: the team joins the teams list.
    MoxRoster roster;
    ASSERT_TRUE(ReadImportedRoster(exported, roster));
    ASSERT_EQ(roster.Count(), 3);
    boxes.Answer(MsgOk);
    // Id and name are both trimmed, so the team is found as CD and not under an id with blanks.
    EXPECT_TRUE(StoreImportedRoster(roster, " CD ", " Cedar College "));
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Imported roster"}));
    ASSERT_NE(gDirectory.teams.FindTeam("CD"), nullptr);
    EXPECT_EQ(std::string(gDirectory.teams.FindTeam("CD")->name), "Cedar College");
    MoxRoster stored;
    stored.LoadRoster("CD");
    ASSERT_EQ(stored.Count(), 3);
    EXPECT_EQ(std::string(stored.PlayerAt(2)->name), "O'Neil, Pat");

    // Under an existing id: its roster is replaced, the teams list stays.
    const std::string teams = ReadAll(SeasonPath("xxteams.xtt"));
    MoxRoster one;
    PlayerRecord p = NewPlayerRecord();
    CopyField(p.uni, "9");
    CopyField(p.name, "Solo, Sam");
    one.Add(p);
    boxes.Clear();
    boxes.Answer(MsgOk);
    // The name given here is ignored because AB already exists. Only the roster file changes, and
    // the teams list must stay the same byte for byte.
    EXPECT_TRUE(StoreImportedRoster(one, "AB", "Whatever"));
    EXPECT_EQ(ReadAll(SeasonPath("xxteams.xtt")), teams);
    stored.LoadRoster("AB");
    // One player and not four: an import replaces the old roster and does not merge with it.
    ASSERT_EQ(stored.Count(), 1);

    // Nothing for an empty id or name; a refused id says why.
    boxes.Clear();
    // A blank id or name counts as nothing to do, so the call returns true without a box. That
    // differs from a refused id, which returns false.
    EXPECT_TRUE(StoreImportedRoster(one, "", "Name"));
    EXPECT_TRUE(StoreImportedRoster(one, "ZZ", " "));
    EXPECT_TRUE(boxes.Texts().empty()) << ::testing::PrintToString(boxes.Texts());
    boxes.Answer(MsgOk);
    EXPECT_FALSE(StoreImportedRoster(one, "../ZZ", "Name"));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("Team ID '../ZZ' is not allowed - re-enter a new team ID."), std::string::npos);
    EXPECT_EQ(gDirectory.teams.FindTeam("../ZZ"), nullptr);

    // A file of another format reads as no players; a missing one fails.
    WriteAll(outside + "/other.txt", "<something><player name=\"x\"/></something>");
    // The foreign file even contains a player element, but under another root it does not count.
    // The roster held three players before, so the zero also shows that the read empties it first.
    EXPECT_TRUE(ReadImportedRoster(outside + "/other.txt", roster));
    EXPECT_EQ(roster.Count(), 0);
    EXPECT_FALSE(ReadImportedRoster(outside + "/missing.xtr", roster));
}

TEST_F(ImportTest, GamesListEntriesMoveOnePlace) {
    MoxGamesList list;
    for (const char* id : {"A", "B", "C"}) list.Add(id, std::string("match ") + id);
    auto order = [&list] {
        std::string s;
        for (int i = 0; i < list.Count(); ++i) s += list.GameAt(i)->id;
        return s;
    };
    // The cases share one list, so each starts from the order the previous one left. From ABC,
    // moving index 2 up gives ACB, then moving index 0 down gives CAB. Moves past either end and
    // indexes outside the list change nothing and return the index they were given.
    const struct {
        int index;
        bool up;
        int now;
        const char* order;
    } cases[] = {{0, true, 0, "ABC"},  {2, false, 2, "ABC"},  {2, true, 1, "ACB"},
                 {0, false, 1, "CAB"}, {-1, true, -1, "CAB"}, {5, false, 5, "CAB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + (c.up ? " up" : " down"));
        EXPECT_EQ(MoveGamesListEntry(list, c.index, c.up), c.now);
        EXPECT_EQ(order(), c.order);
    }
    // C is first after the moves above. Its id is padded with blanks before the game text.
    EXPECT_EQ(RearrangeLine(*list.GameAt(0)), "C        match C");
}

}  // namespace

namespace {

TEST_F(ImportTest, TournamentNamesTakeTheSpellingOfEachTeamsRoster) {
    MoxtnGame match;
    match.Clear();
    // With this flag set, the blank visitor and home ids passed below are accepted, while a dual
    // match refuses them.
    match.tournament = 1;
    SetField(match.tourTeams[0].id, "AB");
    SetField(match.tourTeams[1].id, "ZZ");  // no roster: left alone
    SetField(match.tourPlayers[0].teamId, "AB");
    SetField(match.tourPlayers[0].name, "John Smith");
    SetField(match.tourPlayers[1].teamId, "ZZ");
    SetField(match.tourPlayers[1].name, "John Smith");
    // Entries far down the arrays, so reconciling cannot stop after the first few lines.
    SetField(match.singles[150].teamId[1], "AB");
    SetField(match.singles[150].name[1], "ann lee");
    SetField(match.doubles[120].teamId[0], "AB");
    // In a doubles line names 0 and 1 belong to the first team and names 2 and 3 to the second.
    // The same text is therefore corrected at name 1, under AB, and left alone at name 2, under
    // ZZ.
    SetField(match.doubles[120].name[1], "Pat O'Neil");
    SetField(match.doubles[120].teamId[1], "ZZ");
    SetField(match.doubles[120].name[2], "Pat O'Neil");
    ImportReconciler reconciler;
    boxes.Answer(MsgOk);
    ASSERT_TRUE(reconciler.ApplyImportEdits(match, {"T1", "", "", "Spring Open"}));
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Player names reconciled"}));
    // The three changes are the first tournament player, the singles name and the doubles name of
    // AB. ZZ leads to no question about creating a team.
    EXPECT_EQ(reconciler.Count(), 3);
    EXPECT_EQ(match.fileName, "T1");
    EXPECT_EQ(std::string(match.tourName), "Spring Open");
    EXPECT_EQ(std::string(match.tourPlayers[0].name), "Smith, John");
    EXPECT_EQ(std::string(match.tourPlayers[1].name), "John Smith");
    EXPECT_EQ(std::string(match.singles[150].name[1]), "Lee, Ann");
    EXPECT_EQ(std::string(match.doubles[120].name[1]), "O'Neil, Pat");
    EXPECT_EQ(std::string(match.doubles[120].name[2]), "Pat O'Neil");
}

}  // namespace
