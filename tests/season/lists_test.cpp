// Teams list, rosters and games lists through their files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "SeasonFixture.h"
#include "common/StrUtils.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "season/GamesList.h"
#include "season/ListFiles.h"
#include "season/MainOptions.h"
#include "season/Roster.h"
#include "season/SeasonFileNames.h"
#include "season/SelectedMatches.h"
#include "season/TeamMaint.h"
#include "season/TeamsList.h"
#include "tests/support/DamagedFiles.h"
#include "tests/support/HeldFolder.h"
#include "tests/support/HostileXml.h"
#include "tests/support/OutsideChanges.h"

namespace {

// Checks the teams list, rosters and games lists by saving them, reading them back into new
// objects and, where the layout counts, comparing bytes. The same rules are put to several kinds
// of list: text comes back as typed, an id that cannot name a file is refused, and a file that is
// damaged, or was changed since it was read, is not written over. Games lists are also changed one
// entry at a time by SetGamesListEntry and the removal functions, which work from the file as it
// is then. The tests share gDirectory and global hooks, so those that set showStatus clear it at
// their end.
TeamRecord MakeTeam(const std::string& id, const std::string& name, const std::string& code = "", int confteam = 0) {
    TeamRecord t{};
    CopyField(t.id, id);
    CopyField(t.name, name);
    CopyField(t.code, code);
    t.confteam = static_cast<std::uint8_t>(confteam);
    return t;
}

// A text of exactly n bytes that starts with head.
std::string Wide(const std::string& head, std::size_t n) {
    std::string s = head;
    while (s.size() < n) s += static_cast<char>('a' + s.size() % 26);
    return s.substr(0, n);
}

// One byte outside ASCII, used to check that such bytes come back unchanged. The form with a count
// makes a string of exactly one character.
const std::string kE9(1, '\xE9');

class ListsTest : public SeasonFixture {};

TEST_F(ListsTest, TeamsListRoundTripKeepsSpecialCharactersAtFullWidth) {
    TeamRecord t{};
    // The values fill their fields to the last byte and mix both kinds of quote, ampersands, angle
    // brackets and a byte outside ASCII. Escapes make them longer in the file than in the record,
    // so a width applied to the escaped text would cut them.
    CopyField(t.id, Wide("A&'" + kE9, 8));
    CopyField(t.name, Wide("The \"Big\" & 'Co' " + kE9, 30));
    CopyField(t.code, Wide("C\"", 8));
    CopyField(t.site, Wide("Site & <place> " + kE9, 40));
    CopyField(t.conf, Wide("Conf 'x'", 40));
    CopyField(t.confabb, Wide("AB&", 8));
    CopyField(t.coach, Wide("O'Neil " + kE9, 20));
    t.confteam = 1;
    gDirectory.teams.Add(t);
    // A plain second team shows that the reader goes on correctly after the first, and that the
    // first team's confteam of 1 does not carry over.
    gDirectory.teams.Add(MakeTeam("ZZ", "Zed"));
    ASSERT_TRUE(gDirectory.teams.SaveTeamsList());

    MoxTeamsList back;
    back.LoadTeamsList();
    ASSERT_EQ(back.Count(), 2);
    const TeamRecord& r = *back.TeamAt(0);
    EXPECT_STREQ(r.id, t.id);
    EXPECT_STREQ(r.name, t.name);
    EXPECT_STREQ(r.code, t.code);
    EXPECT_STREQ(r.site, t.site);
    EXPECT_STREQ(r.conf, t.conf);
    EXPECT_STREQ(r.confabb, t.confabb);
    EXPECT_STREQ(r.coach, t.coach);
    EXPECT_EQ(r.confteam, 1);
    EXPECT_STREQ(back.TeamAt(1)->id, "ZZ");
    EXPECT_EQ(back.TeamAt(1)->confteam, 0);
}

TEST_F(ListsTest, TeamsListFileLayout) {
    // The blanks at the end of the id and the name are missing from the expected text, as the save
    // trims them.
    TeamRecord t = MakeTeam("AB12  ", "Abbot \"U\"  ", "C1", 1);
    CopyField(t.coach, "Smith");
    gDirectory.teams.Add(t);
    ASSERT_TRUE(gDirectory.teams.SaveTeamsList());
    // A value that holds double quotes is written between single ones, the others between double
    // ones. Lines end in CR LF, and the date is that of the fixture's clock, which is what makes a
    // comparison with a fixed text possible.
    const std::string expected =
        "<tnteams source=\"The Tallivar For Tennis\" version=\"1.0.0\" date=\"9/1/2003\">\r\n"
        "  <venue type=\"Outdoor\" season=\"2003-04\" ncaadivision=\"I\"></venue>\r\n"
        "  <team id=\"AB12\" code=\"C1\" name='Abbot \"U\"' site=\"\" conf=\"\" confabb=\"\" "
        "coach=\"Smith\" confteam=\"1\"></team>\r\n"
        "</tnteams>\r\n";
    EXPECT_EQ(ReadAll(season + "/xxteams.xtt"), expected);
}

TEST_F(ListsTest, RosterRoundTripAtFullWidthAndTrimsInPlace) {
    gDirectory.teams.Add(MakeTeam("AB12", "Abbot", "C1"));
    MoxRoster roster;
    PlayerRecord p = NewPlayerRecord();
    CopyField(p.uni, "12 ");
    CopyField(p.name, Wide("O'Hara, \"J\" & " + kE9, 20));
    CopyField(p.code, Wide("P&", 8));
    // A blank inside a value stays; only those at the end are trimmed.
    CopyField(p.pos, Wide("1 ", 8));
    CopyField(p.pos2, Wide("2", 8));
    CopyField(p.cls, Wide("Sr", 4));
    CopyField(p.height, Wide("6'1\"", 8));
    CopyField(p.weight, Wide("180", 8));
    CopyField(p.hometown, Wide("Montr" + kE9 + "al <QC>", 40));
    CopyField(p.misc, Wide("misc & more", 40));
    roster.Add(p);
    PlayerRecord q = NewPlayerRecord();
    CopyField(q.name, "Lee, Ann");
    q.active = 0;
    roster.Add(q);
    // The save trims the roster's own records and not p. The uni is therefore checked against a
    // literal, while the other fields, which have no blanks at the end, are compared with p.
    ASSERT_TRUE(roster.SaveRoster("AB12"));
    EXPECT_STREQ(roster.PlayerAt(0)->uni, "12");  // trimmed in the list itself

    MoxRoster back;
    back.LoadRoster("AB12");
    ASSERT_EQ(back.Count(), 2);
    const PlayerRecord& r = *back.PlayerAt(0);
    EXPECT_STREQ(r.uni, "12");
    EXPECT_STREQ(r.name, p.name);
    EXPECT_STREQ(r.code, p.code);
    EXPECT_STREQ(r.pos, p.pos);
    EXPECT_STREQ(r.pos2, p.pos2);
    EXPECT_STREQ(r.cls, p.cls);
    EXPECT_STREQ(r.height, p.height);
    EXPECT_STREQ(r.weight, p.weight);
    EXPECT_STREQ(r.hometown, p.hometown);
    EXPECT_STREQ(r.misc, p.misc);
    EXPECT_EQ(r.active, 1);
    EXPECT_EQ(back.PlayerAt(1)->active, 0);
    // Loading a roster also fills this global with the team named in the roster file.
    EXPECT_STREQ(gRosterFileTeam.id, "AB12");
    EXPECT_STREQ(gRosterFileTeam.name, "Abbot");
    EXPECT_STREQ(gRosterFileTeam.code, "");  // the roster's team code is not read
}

TEST_F(ListsTest, RosterAndGamesListTeamElement) {
    gDirectory.teams.Add(MakeTeam("AB12", "Abbot", "C1", 1));
    MoxRoster roster;
    // An empty roster is saved all the same, with a team element that holds no players.
    ASSERT_TRUE(roster.SaveRoster("AB12"));
    ASSERT_TRUE(roster.SaveRoster("NEW"));
    MoxGamesList games;
    games.Add("G1", "A vs B (Sep 1, 2003)");
    ASSERT_TRUE(games.SaveGamesList("AB12"));
    ASSERT_TRUE(games.SaveGamesList("xxgames"));

    const std::string head =
        "<tnrost source=\"The Tallivar For Tennis\" version=\"1.0.0\" date=\"9/1/2003\">\r\n"
        "  <venue type=\"Outdoor\" season=\"2003-04\" ncaadivision=\"I\"></venue>\r\n";
    EXPECT_EQ(ReadAll(season + "/AB12.xtr"),
              head +
                  "  <team id=\"AB12\" name=\"Abbot\" code=\"C1\" site=\"\" conf=\"\" confabb=\"\" "
                  "coach=\"\" confteam=\"1\">\r\n  </team>\r\n</tnrost>\r\n");
    // NEW is not in the teams list, so there is nothing to write about the team but its id.
    EXPECT_EQ(ReadAll(season + "/NEW.xtr"), head + "  <team id=\"NEW\">\r\n  </team>\r\n</tnrost>\r\n");

    const std::string games1 = ReadAll(season + "/AB12.xtd");
    // A games list writes less about its team than a roster does: id, name and code only.
    EXPECT_NE(games1.find("  <team id=\"AB12\" name=\"Abbot\" code=\"C1\">\r\n"
                          "    <game id=\"G1\" desc=\"A vs B (Sep 1, 2003)\"></game>\r\n"
                          "  </team>\r\n</tngameslist>\r\n"),
              std::string::npos)
        << games1;
    EXPECT_NE(ReadAll(season + "/xxgames.xtd").find("  <team id=\"xxgames\">\r\n"), std::string::npos);
}

TEST_F(ListsTest, GamesListRoundTripAtFullWidth) {
    MoxGamesList games;
    // The description's full width, with the characters that need escaping at the front, so both a
    // wrong escape and a lost last byte would show.
    const std::string desc = Wide("\"Quoted\" & 'single' " + kE9 + " <x>", 132);
    games.Add(Wide("G&'" + kE9, 8), desc);
    games.Add("G2", "second");
    ASSERT_TRUE(games.SaveGamesList("AB12"));
    MoxGamesList back;
    back.LoadGamesList("AB12");
    ASSERT_EQ(back.Count(), 2);
    EXPECT_STREQ(back.GameAt(0)->id, games.GameAt(0)->id);
    EXPECT_EQ(std::string(back.GameAt(0)->desc), desc);
    EXPECT_STREQ(back.GameAt(1)->desc, "second");
}

// Values are written as typed: a text that only looks like a reference comes
// back as typed in every text field, and the records after it are still read.
TEST_F(ListsTest, ReferencesToNoCharacterAndUnknownEntitiesReadBackAsTyped) {
    // These look like references but stand for no character that XML allows: zero, a number past
    // the last code point, a surrogate, an entity nobody declared, and references without a number
    // or a name. Each must be treated as plain text on the way out and on the way in.
    const char* texts[] = {"a &#0; b", "a &#99999999; b", "a &#xD800; b", "x&foo; b", "&#x0;&#xFFFE;&#;&"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Each text's lists are made anew.
        for (const char* file : {"xxteams.xtt", "AB12.xtr", "AB12.xtd"}) fs::remove(season + "/" + file);
        gDirectory.teams.Clear();
        TeamRecord t = MakeTeam("AB12", text, text);
        // A braced list takes pointers of one type only, so fields can share a loop only where
        // their arrays have the same size. That is why confabb and coach are set on their own.
        for (auto* field : {&t.site, &t.conf}) CopyField(*field, text);
        CopyField(t.confabb, text);
        CopyField(t.coach, text);
        gDirectory.teams.Add(t);
        gDirectory.teams.Add(MakeTeam("ZZ", "Zed"));
        ASSERT_TRUE(gDirectory.teams.SaveTeamsList());
        MoxTeamsList teams;
        teams.LoadTeamsList();
        ASSERT_EQ(teams.Count(), 2);
        const TeamRecord& r = *teams.TeamAt(0);
        // In the pairs the arrays become pointers, which EXPECT_STREQ compares as text.
        for (auto [got, want] : {std::pair{r.name, t.name},
                                 {r.code, t.code},
                                 {r.site, t.site},
                                 {r.conf, t.conf},
                                 {r.confabb, t.confabb},
                                 {r.coach, t.coach}})
            EXPECT_STREQ(got, want);

        MoxRoster roster;
        PlayerRecord p = NewPlayerRecord();
        CopyField(p.uni, "7");
        for (auto* field : {&p.code, &p.pos, &p.pos2, &p.height, &p.weight}) CopyField(*field, text);
        CopyField(p.name, text);
        CopyField(p.cls, text);
        CopyField(p.hometown, text);
        CopyField(p.misc, text);
        roster.Add(p);
        // A blank player after the odd one, so that the count of two shows that reading went on
        // past it.
        roster.Add(NewPlayerRecord());
        ASSERT_TRUE(roster.SaveRoster("AB12"));
        MoxRoster players;
        players.LoadRoster("AB12");
        ASSERT_EQ(players.Count(), 2);
        const PlayerRecord& q = *players.PlayerAt(0);
        for (auto [got, want] : {std::pair{q.name, p.name},
                                 {q.code, p.code},
                                 {q.pos, p.pos},
                                 {q.pos2, p.pos2},
                                 {q.cls, p.cls},
                                 {q.height, p.height},
                                 {q.weight, p.weight},
                                 {q.hometown, p.hometown},
                                 {q.misc, p.misc}})
            EXPECT_STREQ(got, want);

        MoxGamesList games;
        games.Add("G1", text);
        games.Add("G2", "second");
        ASSERT_TRUE(games.SaveGamesList("AB12"));
        MoxGamesList back;
        back.LoadGamesList("AB12");
        ASSERT_EQ(back.Count(), 2);
        EXPECT_STREQ(back.GameAt(0)->desc, text);
    }
}

// Files written on Windows: CR LF, upper-case names of files, elements and
// attributes, an element after the root, a duplicate attribute, values
// longer than their fields.
TEST_F(ListsTest, ReadsFilesWrittenOnWindows) {
    fs::copy_file(std::string(MOXTN_TESTDATA_DIR) + "/frame/XXTEAMS.XTT", season + "/XXTEAMS.XTT");
    fs::copy_file(std::string(MOXTN_TESTDATA_DIR) + "/frame/AB12.XTR", season + "/AB12.XTR");
    fs::copy_file(std::string(MOXTN_TESTDATA_DIR) + "/frame/AB12.XTD", season + "/AB12.XTD");

    MoxTeamsList teams;
    teams.LoadTeamsList();
    ASSERT_EQ(teams.Count(), 2);
    EXPECT_STREQ(teams.TeamAt(0)->id, "AB12");
    EXPECT_STREQ(teams.TeamAt(0)->name, "Abbot & Sons");
    EXPECT_STREQ(teams.TeamAt(0)->code, "NEWCODE");  // the last of two wins
    EXPECT_EQ(teams.TeamAt(0)->confteam, 1);
    EXPECT_EQ(std::string(teams.TeamAt(1)->name), "Caf" + kE9 + " State");
    EXPECT_EQ(std::string(teams.TeamAt(1)->site).size(), 40u);  // cut to the field
    EXPECT_EQ(teams.FindTeam("LATE"), nullptr);  // after the root's end

    MoxRoster roster;
    // Asked for in lower case and found as AB12.XTR: neither the name nor the extension has to
    // match in case.
    roster.LoadRoster("ab12");
    ASSERT_EQ(roster.Count(), 3);
    EXPECT_EQ(roster.PlayerAt(0)->active, 1);  // no "active"
    EXPECT_EQ(roster.PlayerAt(1)->active, 1);  // empty "active"
    EXPECT_EQ(roster.PlayerAt(2)->active, 0);
    EXPECT_STREQ(roster.PlayerAt(0)->weight, "175");

    MoxGamesList games;
    games.LoadGamesList("AB12");
    ASSERT_EQ(games.Count(), 2);
    EXPECT_STREQ(games.GameAt(0)->desc, "Abbot vs Caf\xE9 State (Sep 1, 2003)");  // trimmed
    EXPECT_STREQ(games.GameAt(1)->id, "G2");
}

TEST_F(ListsTest, OtherRootOrMissingFileReadsEmpty) {
    // The root's name is the right one with a letter added. A comparison by its beginning only
    // would accept the file and read team A.
    WriteAll(season + "/xxteams.xtt", "<tnteamsx>\r\n<team id=\"A\" name=\"B\"/>\r\n</tnteamsx>\r\n");
    MoxTeamsList teams;
    // An entry from before the load shows that loading empties the list even when it then finds
    // nothing to read.
    teams.Add(MakeTeam("OLD", "Old"));
    teams.LoadTeamsList();
    EXPECT_EQ(teams.Count(), 0);

    MoxRoster roster;
    roster.Add(NewPlayerRecord());
    roster.LoadRoster("NONE");
    EXPECT_EQ(roster.Count(), 0);
}

// A file cut off in the middle keeps the records completed before the cut.
TEST_F(ListsTest, CutOffFileKeepsTheCompletedRecords) {
    // The cut falls inside the name of CD. Its tag never ends, so the half name C must not be
    // taken for a team.
    WriteAll(season + "/xxteams.xtt",
             "<tnteams source=\"x\">\r\n  <team id=\"AB\" name=\"Ab\"></team>\r\n"
             "  <team id=\"CD\" name=\"C");
    MoxTeamsList teams;
    teams.LoadTeamsList();
    ASSERT_EQ(teams.Count(), 1);
    EXPECT_STREQ(teams.TeamAt(0)->id, "AB");
}

TEST_F(ListsTest, FindTeamIsCaseSensitive) {
    gDirectory.teams.Add(MakeTeam("ABC", "Abc"));
    // Files are found whatever the case of their names, but this lookup compares ids exactly, so
    // abc and ABC are two teams.
    EXPECT_EQ(gDirectory.teams.FindTeam("abc"), nullptr);
    EXPECT_NE(gDirectory.teams.FindTeam("ABC"), nullptr);
}

TEST_F(ListsTest, ValidateTeamMessages) {
    // An id or a name of blanks only counts as not filled in. The other refusals share one
    // message, whether the id is a Windows device name, holds a blank, a path or a control
    // character, or is the master list's own name in any case.
    struct Case {
        std::string id, name;
        bool ok;
        std::string message;
    } cases[] = {
        {"  AB12 ", " Abbot ", true, ""},
        {"   ", "Abbot", false, "Team ID must be filled in."},
        {"AB12", "  ", false, "Team name must be filled in."},
        {"CON", "Con", false, "'CON' is a reserved name."},
        {"a b", "Ab", false, "'a b' is a reserved name."},
        {"../x", "Up", false, "'../x' is a reserved name."},
        {"xxgames", "Master", false, "'xxgames' is a reserved name."},
        {"XXGames", "Master", false, "'XXGames' is a reserved name."},
        {"A\x01", "Ctl", false, "'A\x01' is a reserved name."},
    };
    for (const Case& c : cases) {
        // Drops the boxes of the case before, so that the single call expected below belongs to
        // this one.
        boxes.Clear();
        TeamRecord t = MakeTeam(c.id, c.name);
        EXPECT_EQ(MoxTeamsList::ValidateTeam(&t), c.ok) << c.id;
        if (c.ok) {
            EXPECT_TRUE(boxes.Calls().empty());
            // ValidateTeam writes the trimmed id and name back into the record it is given, and
            // the caller goes on with those.
            EXPECT_STREQ(t.id, "AB12");
            EXPECT_STREQ(t.name, "Abbot");
        } else {
            ASSERT_EQ(boxes.Calls().size(), 1u) << c.id;
            EXPECT_EQ(boxes.Calls()[0].text, c.message);
            EXPECT_EQ(boxes.Calls()[0].caption, "MOX For Tennis");
        }
    }
}

// Ids from files or typed by the user never lead outside the season folder.
TEST_F(ListsTest, HostileIdsTouchNothing) {
    // Two files outside the season folder, where "../x" with a list's extension would lead, and
    // one inside it under a reserved name. None of them may be read, replaced or deleted.
    WriteAll(root + "/x.xtr", "outside");
    WriteAll(root + "/x.xtd", "outside");
    WriteAll(season + "/CON.xtr", "keep");
    const std::string before = Listing(season);
    const std::string outside = Listing(root);

    for (const std::string id : {"../x", "CON", "a b", "a/b", "..", "", "x\x01"}) {
        MoxRoster roster;
        // With a player in it beforehand, the count of zero after the refused load shows that
        // LoadRoster empties the roster for an unusable id as well.
        roster.Add(NewPlayerRecord());
        EXPECT_FALSE(roster.SaveRoster(id)) << id;
        roster.LoadRoster(id);
        EXPECT_EQ(roster.Count(), 0) << id;
        MoxGamesList games;
        games.Add("G1", "d");
        EXPECT_FALSE(games.SaveGamesList(id)) << id;
        EXPECT_FALSE(RemoveGameFromList("G1", id)) << id;
        std::string path = "unchanged";
        EXPECT_FALSE(roster.RosterPath(id, path)) << id;
        // A refused id also clears the output, so a caller that overlooks the result is not left
        // with an earlier path.
        EXPECT_EQ(path, "");
        // For an id that cannot name a file there is nothing to remove, and that counts as
        // success.
        EXPECT_TRUE(DeleteTeamFiles(id, platform::FileAsRead{}, platform::FileAsRead{}));
    }
    EXPECT_EQ(Listing(season), before);
    EXPECT_EQ(Listing(root), outside);
    EXPECT_EQ(ReadAll(root + "/x.xtr"), "outside");
    EXPECT_EQ(ReadAll(season + "/CON.xtr"), "keep");
}

// A team's roster and games list go as they were read: one another program
// saved, or made, since is kept and named; the other one goes all the same.
TEST_F(ListsTest, DeleteTeamFilesRemovesRosterAndGamesListOnlyAsRead) {
    for (const testsupport::OutsideChange& c : testsupport::OutsideChanges()) {
        SCOPED_TRACE(c.what);
        // Each kind of change is made once to the roster and once to the games list, with the
        // other file left alone as the counterpart.
        for (const char* changedFile : {"AB12.xtr", "AB12.xtd"}) {
            SCOPED_TRACE(changedFile);
            const std::string changedPath = season + "/" + changedFile;
            // Index 7 is the last letter of the extension: an r in AB12.xtr makes AB12.xtd the
            // other file, and a d the reverse.
            const std::string otherPath = season + "/" + (changedFile[7] == 'r' ? "AB12.xtd" : "AB12.xtr");
            for (const std::string& p : {changedPath, otherPath}) fs::remove(p);
            MoxRoster roster;
            roster.Add(NewPlayerRecord());
            MoxGamesList games;
            games.Add("G1", "one");
            // The file the change is made to is there when it is read or not.
            ASSERT_TRUE(roster.SaveRoster("AB12"));
            ASSERT_TRUE(games.SaveGamesList("AB12"));
            // Taken before the file may be removed, as the change made later is built from these
            // bytes.
            const std::string theirs = ReadAll(changedPath);
            if (!c.fileWhenRead) fs::remove(changedPath);
            testsupport::AsJustChanged(changedPath);
            // Both loads come after the file was put into its first state and before the change.
            // What they saw is what FileRead later hands to DeleteTeamFiles for comparison.
            roster.LoadRoster("AB12");
            games.LoadGamesList("AB12");
            // A match file that happens to bear the team's id. Deleting a team takes its roster
            // and games list, so this one must stay.
            WriteAll(season + "/AB12.xtg", "match");
            c.change(changedPath, testsupport::OtherDigit(theirs));
            // The change may leave no file behind, which is held here as an empty text.
            const std::string kept = fs::exists(changedPath) ? ReadAll(changedPath) : "";
            std::string why;
            // The answer covers both files: one that was changed makes it false even though the
            // other has been removed.
            EXPECT_EQ(DeleteTeamFiles("AB12", roster.FileRead(), games.FileRead(), &why), c.stillAsRead);
            EXPECT_FALSE(fs::exists(otherPath));
            EXPECT_TRUE(fs::exists(season + "/AB12.xtg"));
            if (c.stillAsRead) {
                EXPECT_FALSE(fs::exists(changedPath));
                EXPECT_EQ(why, "");
                continue;
            }
            EXPECT_EQ(ReadAll(changedPath), kept);
            EXPECT_EQ(why, PathInText(changedFile) +
                               " was changed since it was read (by another program or window), so it is not removed");
        }
    }
}

TEST_F(ListsTest, FailedSaveKeepsOldFile) {
    gDirectory.teams.Add(MakeTeam("AB12", "Abbot"));
    ASSERT_TRUE(gDirectory.teams.SaveTeamsList());
    const std::string old = ReadAll(season + "/xxteams.xtt");
    gDirectory.teams.Add(MakeTeam("CD", "Cd"));
    platform::SimulateSaveFailures(1);
    EXPECT_FALSE(gDirectory.teams.SaveTeamsList());
    // Set back to 0 at once, so that no later save, here or in another test, is made to fail.
    platform::SimulateSaveFailures(0);
    EXPECT_EQ(ReadAll(season + "/xxteams.xtt"), old);

    // A season folder that does not exist has to end in a refused save as well.
    UseSeason(root + "/missing");
    EXPECT_FALSE(gDirectory.teams.SaveTeamsList());
}

// The match's file goes with its entries: no entry of it is left behind,
// also where a list named it twice.
TEST_F(ListsTest, RemoveGameFromListRemovesEveryEntryOfTheMatch) {
    MoxGamesList games;
    games.Add("G1", "one");
    games.Add("G2", "two");
    games.Add("G1", "again");
    ASSERT_TRUE(games.SaveGamesList("AB12"));
    EXPECT_TRUE(RemoveGameFromList("G1", "AB12"));
    MoxGamesList back;
    back.LoadGamesList("AB12");
    ASSERT_EQ(back.Count(), 1);
    EXPECT_STREQ(back.GameAt(0)->id, "G2");

    const std::string bytes = ReadAll(season + "/AB12.xtd");
    // A list carries the day it was written, so with the clock moved a rewrite would show in the
    // bytes even if the entries stayed the same.
    clock.advance(86400 * 3);
    EXPECT_FALSE(RemoveGameFromList("NOPE", "AB12"));
    EXPECT_EQ(ReadAll(season + "/AB12.xtd"), bytes);  // not rewritten
}

// A list saved again after a change is byte for byte what a fresh write of
// the same entries gives, whatever changed since its last save.
TEST_F(ListsTest, SavingAGamesListAgainWritesWhatAFreshWriteWrites) {
    const std::string path = season + "/AB12.xtd";
    // Gives the reference text: the entries are loaded and saved under an id that has no file, so
    // nothing of an earlier text can be reused. No team is added in this test, so the team element
    // holds just the id for either name.
    auto fresh = [&] {
        MoxGamesList list;
        list.LoadGamesList("AB12");
        // Saved as another list, it makes that one anew.
        std::filesystem::remove(season + "/FRESH.xtd");
        EXPECT_TRUE(list.SaveGamesList("FRESH"));
        std::string bytes = ReadAll(season + "/FRESH.xtd");
        const std::string id = "id=\"FRESH\"";
        // The id is the one place where the two files rightly differ, so it is put back before
        // they are compared.
        bytes.replace(bytes.find(id), id.size(), "id=\"AB12\"");
        return bytes;
    };
    struct Step {
        const char* what;
        std::function<bool()> run;
    };
    // The steps run in this order on one file, each starting from what the last one left. At the
    // end the list holds G9, G3, G5 and G1, as the G1 added again goes to the end. The change from
    // "three" to "THREE" keeps the length, so a check by size alone would miss it.
    const std::vector<Step> steps = {
        {"first entries",
         [] { return SetGamesListEntry("AB12", "G1", "one") && SetGamesListEntry("AB12", "G2", "two"); }},
        {"saved unchanged",
         [] { return SetGamesListEntry("AB12", "G2", "two") && SetGamesListEntry("AB12", "G9", "nine"); }},
        {"an entry added", [] { return SetGamesListEntry("AB12", "G3", "three"); }},
        {"a description changed", [] { return SetGamesListEntry("AB12", "G2", "two, played again"); }},
        {"a description changed at the same length", [] { return SetGamesListEntry("AB12", "G3", "THREE"); }},
        {"a description needing escapes",
         [] { return SetGamesListEntry("AB12", "G4", "Smith & \"Jones\" <b> 'x' " + kE9); }},
        {"an entry in the middle removed", [] { return RemoveGameFromList("G2", "AB12"); }},
        {"the last entry removed", [] { return RemoveGameFromList("G4", "AB12"); }},
        {"an entry added after removals", [] { return SetGamesListEntry("AB12", "G5", "five"); }},
        {"the first entry removed", [] { return RemoveGameFromList("G1", "AB12"); }},
        {"an entry added in the place of a removed one", [] { return SetGamesListEntry("AB12", "G1", "one again"); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // ASSERT and not EXPECT, because the steps after a failed one would start from the wrong
        // list.
        ASSERT_TRUE(step.run());
        EXPECT_EQ(ReadAll(path), fresh());
    }
}

// A games list whose save failed is read back from the disk: the list kept
// in memory (entries and their kept text) never stands in for the file, so
// the next read and the next save see only what the file holds.
TEST_F(ListsTest, AFailedGamesListSaveLeavesMemoryAndDiskAgreeing) {
    const std::string path = season + "/AB12.xtd";
    // Loads into a new object on each call, so any copy kept in memory between loads has its
    // chance to show up instead of the file.
    auto ids = [] {
        MoxGamesList list;
        list.LoadGamesList("AB12");
        std::string out;
        for (int i = 0; i < list.Count(); ++i)
            out += std::string(list.GameAt(i)->id) + "=" + list.GameAt(i)->desc + " ";
        return out;
    };
    struct Step {
        const char* what;
        std::function<bool()> run;
    };
    const std::vector<Step> failing = {
        {"an entry added", [] { return SetGamesListEntry("AB12", "G3", "three"); }},
        {"a description changed", [] { return SetGamesListEntry("AB12", "G1", "one, again"); }},
        {"an entry removed", [] { return RemoveGameFromList("G1", "AB12"); }},
        {"the whole list saved",
         [] {
             MoxGamesList list;
             list.LoadGamesList("AB12");
             // Emptied through the inner list, so that this save, had it gone through, would have
             // left G9 in place of both entries.
             GalListFree(list.List());
             list.Add("G9", "nine");
             return list.SaveGamesList("AB12");
         }},
    };
    for (const Step& step : failing) {
        SCOPED_TRACE(step.what);
        // Both files go, so that each failing step starts from the same two entries, G1 and G2.
        for (const char* list : {"AB12.xtd", "FRESH.xtd"}) std::filesystem::remove(season + "/" + list);
        MoxGamesList start;
        start.Add("G1", "one");
        start.Add("G2", "two");
        ASSERT_TRUE(start.SaveGamesList("AB12"));
        ASSERT_EQ(ids(), "G1=one G2=two ");
        const std::string before = ReadAll(path);

        platform::SimulateSaveFailures(1);
        EXPECT_FALSE(step.run());
        platform::SimulateSaveFailures(0);
        EXPECT_EQ(ReadAll(path), before);
        EXPECT_EQ(ids(), "G1=one G2=two ");
        // The next save starts from the file, and writes what a fresh write
        // of it writes.
        ASSERT_TRUE(SetGamesListEntry("AB12", "G4", "four"));
        EXPECT_EQ(ids(), "G1=one G2=two G4=four ");
        MoxGamesList list;
        list.LoadGamesList("AB12");
        ASSERT_TRUE(list.SaveGamesList("FRESH"));
        std::string fresh = ReadAll(season + "/FRESH.xtd");
        // Ten is the length of id="FRESH", quotes included.
        fresh.replace(fresh.find("id=\"FRESH\""), 10, "id=\"AB12\"");
        EXPECT_EQ(ReadAll(path), fresh);
    }
    // The failed saves must not leave their temporary files in the season folder either.
    EXPECT_EQ(Listing(season).find(".moxtn-tmp"), std::string::npos) << Listing(season);
}

// A games list changed by another program between two uses is read again:
// by the list window and by the next save, which must keep what the other
// program wrote. Each change keeps the file's size and comes at once.
TEST_F(ListsTest, GamesListChangedByAnotherProgramIsSeen) {
    const std::string path = season + "/AB12.xtd";
    auto ids = [] {
        MoxGamesList list;
        list.LoadGamesList("AB12");
        std::string out;
        for (int i = 0; i < list.Count(); ++i) out += std::string(list.GameAt(i)->id) + " ";
        return out;
    };
    // Writes past the program's own functions, as another process would. Truncating keeps the file
    // itself and changes its content, unlike the rename below, which puts a new file under the
    // name. The callers replace an id by one of the same length, so the size gives no hint.
    auto replaceInFile = [&](const std::string& from, const std::string& to) {
        std::string bytes = ReadAll(path);
        bytes.replace(bytes.find(from), from.size(), to);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    };
    // Whether two writes get the same time stamp depends on the moment, so a single round could
    // pass by luck.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        std::filesystem::remove(path);  // a new list each round
        MoxGamesList games;
        games.Add("G1", "one");
        ASSERT_TRUE(games.SaveGamesList("AB12"));
        ASSERT_EQ(ids(), "G1 ");
        replaceInFile("\"G1\"", "\"G9\"");  // rewritten in place
        EXPECT_EQ(ids(), "G9 ");
        ASSERT_TRUE(SetGamesListEntry("AB12", "G2", "two"));
        // The change comes right after a save of the program's own. An update that started from
        // the list it had just saved would bring G2 back and lose G8.
        replaceInFile("\"G2\"", "\"G8\"");  // right after the program's own save
        ASSERT_TRUE(SetGamesListEntry("AB12", "G3", "three"));
        EXPECT_EQ(ids(), "G9 G8 G3 ");
        std::filesystem::rename(path, path + ".old");  // replaced by another file
        // The new file first holds the same bytes as the one moved away, and only the next line
        // changes an id in it.
        std::ofstream(path, std::ios::binary) << ReadAll(path + ".old");
        replaceInFile("\"G3\"", "\"G7\"");
        // G7 stands only in the file written from outside, so the answer true shows that the
        // removal read that file.
        EXPECT_TRUE(RemoveGameFromList("G7", "AB12"));
        EXPECT_EQ(ids(), "G9 G8 ");
        std::filesystem::remove(path);  // removed: the next save starts a new list
        ASSERT_TRUE(SetGamesListEntry("AB12", "G4", "four"));
        EXPECT_EQ(ids(), "G4 ");
    }
}

// Two programs (or two windows) read the same list; the one that saves
// last finds the file changed since it read it: it writes nothing, says
// so, and reads the list again, so its next save keeps what the other
// saved. Also when the first one read no file at all.
template <typename List>
struct ListUse {
    // The file that load and save work on, named within the season folder.
    const char* file;
    std::function<void(List&)> load;
    // Adds an entry known by the given text: the id of a team or a match, or the name of a player.
    std::function<void(List&, const std::string&)> add;
    // The pointer receives the reason of a refusal and may be null.
    std::function<bool(List&, std::string*)> save;
    // Gives the entries in list order, each followed by a blank.
    std::function<std::string(List&)> ids;
};

// Plays two programs with two list objects: both load, theirs saves, and mine then finds the file
// changed. The refused save loads mine again and thereby drops the entry that was waiting to be
// saved, so MINE has to be added a second time before the next save can succeed.
template <typename List>
void CheckTwoLoadsAndASave(const ListUse<List>& use, const std::string& season) {
    SCOPED_TRACE(use.file);
    const std::string path = season + "/" + use.file;
    // "No file" is also something a load has seen: a file that appears afterwards counts as a
    // change just as a rewritten one does.
    for (const bool fileFirst : {false, true}) {
        SCOPED_TRACE(fileFirst ? "a list on disk" : "no list on disk yet");
        std::filesystem::remove(path);
        if (fileFirst) {
            List first;
            use.add(first, "AA");
            ASSERT_TRUE(use.save(first, nullptr));
        }
        const std::string had = fileFirst ? "AA " : "";
        List mine, theirs;
        use.load(mine);
        use.load(theirs);
        use.add(theirs, "THEIRS");
        ASSERT_TRUE(use.save(theirs, nullptr));
        const std::string saved = SeasonFixture::ReadAll(path);

        use.add(mine, "MINE");
        std::string why;
        EXPECT_FALSE(use.save(mine, &why));
        EXPECT_EQ(why, PathInText(use.file) +
                           " was changed since it was read (by another program or window), so it is not written "
                           "over; it is read again as it is now");
        EXPECT_TRUE(mine.ReadAgain());
        EXPECT_EQ(SeasonFixture::ReadAll(path), saved);
        // What mine holds now is the content of the file, with the other program's entry and
        // without its own.
        EXPECT_EQ(use.ids(mine), had + "THEIRS ");

        use.add(mine, "MINE");
        ASSERT_TRUE(use.save(mine, &why)) << why;
        // ReadAgain speaks of the latest save: true after the refusal above, false again once a
        // save has gone through.
        EXPECT_FALSE(mine.ReadAgain());
        List back;
        use.load(back);
        EXPECT_EQ(use.ids(back), had + "THEIRS MINE ");
    }
}

TEST_F(ListsTest, AListChangedSinceItWasReadIsReadAgainNotWrittenOver) {
    CheckTwoLoadsAndASave<MoxTeamsList>(
        {"xxteams.xtt", [](MoxTeamsList& l) { l.LoadTeamsList(); },
         [](MoxTeamsList& l, const std::string& id) { l.Add(MakeTeam(id, "Team " + id)); },
         [](MoxTeamsList& l, std::string* e) { return l.SaveTeamsList(e); },
         [](MoxTeamsList& l) {
             std::string out;
             for (int i = 0; i < l.Count(); ++i) out += std::string(l.TeamAt(i)->id) + " ";
             return out;
         }},
        season);
    // For a roster the player's name serves to tell the entries apart, so it is what the last
    // function collects.
    CheckTwoLoadsAndASave<MoxRoster>({"NSU.xtr", [](MoxRoster& r) { r.LoadRoster("NSU"); },
                                      [](MoxRoster& r, const std::string& name) {
                                          PlayerRecord p = NewPlayerRecord();
                                          CopyField(p.name, name);
                                          r.Add(p);
                                      },
                                      [](MoxRoster& r, std::string* e) { return r.SaveRoster("NSU", e); },
                                      [](MoxRoster& r) {
                                          std::string out;
                                          for (int i = 0; i < r.Count(); ++i)
                                              out += std::string(r.PlayerAt(i)->name) + " ";
                                          return out;
                                      }},
                                     season);
    CheckTwoLoadsAndASave<MoxGamesList>(
        {"NSU.xtd", [](MoxGamesList& g) { g.LoadGamesList("NSU"); },
         [](MoxGamesList& g, const std::string& id) { g.Add(id.substr(0, 8), "Match " + id); },
         [](MoxGamesList& g, std::string* e) { return g.SaveGamesList("NSU", e); },
         [](MoxGamesList& g) {
             std::string out;
             for (int i = 0; i < g.Count(); ++i) out += std::string(g.GameAt(i)->id) + " ";
             return out;
         }},
        season);
}

TEST_F(ListsTest, Sorts) {
    MoxTeamsList teams;
    teams.Add(MakeTeam("b", "Zed", "2", 0));
    teams.Add(MakeTeam("a", "Yak", "3", 1));
    teams.Add(MakeTeam("C", "Xan", "1", 0));
    auto ids = [&] {
        std::string s;
        for (int i = 0; i < teams.Count(); ++i) s += teams.TeamAt(i)->id;
        return s;
    };
    MoxTeamsList::SortById(&teams);
    EXPECT_EQ(ids(), "Cab");  // byte order: upper case first
    MoxTeamsList::SortByName(&teams);
    // The same text as for the ids, but for another reason: Xan, Yak and Zed belong to C, a and b.
    EXPECT_EQ(ids(), "Cab");
    MoxTeamsList::SortByCode(&teams);
    EXPECT_EQ(ids(), "Cba");
    MoxTeamsList::SortByConfTeam(&teams);
    // The conference team comes first. C and b are equal here and keep the order that the sort by
    // code left, so this result depends on the sort before it.
    EXPECT_EQ(ids(), "aCb");

    MoxRoster roster;
    // The numbers are compared as values: the blank in " 2" does not matter, and a text without a
    // number counts as 0. Sorted as text, "10" would come before "x".
    for (const char* uni : {"10", " 2", "", "x"}) {
        PlayerRecord p = NewPlayerRecord();
        CopyField(p.uni, uni);
        CopyField(p.name, std::string("N") + uni);
        roster.Add(p);
    }
    roster.SortRosterByUni();
    EXPECT_STREQ(roster.PlayerAt(0)->uni, "");  // 0, kept before "x" (stable)
    EXPECT_STREQ(roster.PlayerAt(1)->uni, "x");
    EXPECT_STREQ(roster.PlayerAt(2)->uni, " 2");
    EXPECT_STREQ(roster.PlayerAt(3)->uni, "10");
}

TEST_F(ListsTest, SetCurrentTeamSavesProfile) {
    gDirectory.teams.Add(MakeTeam("AB12", "Abbot"));
    SetCurrentTeam(gDirectory.teams, "AB12");
    EXPECT_EQ(gDirectory.Team, "AB12");
    // The choice is written to the season's ini file at once. The question mark is the default,
    // which would show if nothing had been stored.
    EXPECT_EQ(platform::IniReadString(season + "/tngames.ini", "Options", "Team", "?"), "AB12");

    // The hook answers in place of the dialog with the index of the picked team, here the first
    // one.
    FrameHooks().selectTeam = [](MoxTeamsList&, MoxWindow*) { return 0; };
    gDirectory.Team.clear();
    EXPECT_EQ(MoxTeamsList::SelectTeamDialog(gDirectory.teams, nullptr, false), 0);
    EXPECT_EQ(gDirectory.Team, "");
    // Both calls return the picked index; only with true as the last argument does the pick become
    // the current team.
    EXPECT_EQ(MoxTeamsList::SelectTeamDialog(gDirectory.teams, nullptr, true), 0);
    EXPECT_EQ(gDirectory.Team, "AB12");
}

TEST_F(ListsTest, PickTeamGivesACopyOfThePickedTeamOrNothing) {
    gDirectory.teams.Add(MakeTeam("AB12", "Abbot"));
    gDirectory.teams.Add(MakeTeam("CD34", "Cedar"));
    const struct {
        const char* what;
        int picked;
        const char* id;  // null for nothing
    } cases[] = {
        {"the second team", 1, "CD34"},
        {"cancelled", -1, nullptr},
        {"an index past the list", 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrameHooks().selectTeam = [&c](MoxTeamsList&, MoxWindow*) { return c.picked; };
        gDirectory.Team.clear();
        const std::optional<TeamRecord> team = MoxTeamsList::PickTeam(gDirectory.teams, nullptr, true);
        ASSERT_EQ(team.has_value(), c.id != nullptr);
        // Cancelling and an index past the list end here, as there is no team to look at.
        if (!team) continue;
        EXPECT_STREQ(team->id, c.id);
        EXPECT_EQ(gDirectory.Team, c.id);
        // A copy: the list may change while the window fills from it.
        gDirectory.teams.Clear();
        EXPECT_STREQ(team->name, "Cedar");
    }
    FrameHooks().selectTeam = [](MoxTeamsList&, MoxWindow*) { return 0; };
    gDirectory.teams.Add(MakeTeam("AB12", "Abbot"));
    gDirectory.Team.clear();
    ASSERT_TRUE(MoxTeamsList::PickTeam(gDirectory.teams, nullptr).has_value());
    EXPECT_EQ(gDirectory.Team, "") << "the current team stays without setCurrent";
}

// A damaged or hostile teams list must not freeze the program: a team tag
// with 100,000 attributes reads in about the time of a list of ordinary team
// tags of the same size, and a name given twice keeps its last value.
TEST_F(ListsTest, ATeamTagWithManyAttributesReadsInLinearTime) {
    // One tag with the name first and last and 100,000 attributes in between. A parser that
    // searched the earlier attributes for each new one would make about 100,000 x 100,000 / 2,
    // that is five billion, comparisons.
    const std::string many = "<tnteams>\r\n<team id=\"AB\" name=\"First\"" + testsupport::ManyAttributes(100000) +
                             " name=\"Last\"></team>\r\n</tnteams>\r\n";
    // Padded to the same size, so that the two times differ by the shape of the tags and not by
    // the amount of text.
    const std::string ordinary =
        "<tnteams>\r\n" +
        testsupport::OrdinaryElements(
            "team", {{"id", "T"}, {"name", "Team "}, {"code", "C"}, {"site", "Site "}, {"confteam", ""}}, many.size()) +
        "</tnteams>\r\n";
    MoxTeamsList list;
    const double manySeconds = testsupport::BestSeconds([&] {
        // Part of the timed work, because teams from an earlier run of it would otherwise add up
        // and spoil the count checked below.
        list.Clear();
        ParseTeamsText(many, "tnteams", list);
    });
    ASSERT_EQ(list.Count(), 1);
    EXPECT_STREQ(list.TeamAt(0)->id, "AB");
    EXPECT_STREQ(list.TeamAt(0)->name, "Last");
    const double ordinarySeconds = testsupport::BestSeconds([&] {
        list.Clear();
        ParseTeamsText(ordinary, "tnteams", list);
    });
    // A ratio of two times taken on the same machine, so the limit does not depend on how fast
    // that machine is.
    EXPECT_LT(manySeconds, testsupport::kManyAttributesMaxRatio * ordinarySeconds)
        << manySeconds << " s against " << ordinarySeconds << " s";
}

}  // namespace

// A teams or games list that cannot be read to its end keeps what it could
// read and is named, never taken as complete (or as empty) in silence.
TEST_F(ListsTest, DamagedListsAreNamedAndKeepWhatCouldBeRead) {
    const std::string teams =
        "<tnteams source=\"x\">\r\n  <team id=\"AB\" name=\"Ab\"/>\r\n"
        "  <team id=\"CD\" name=\"Cd\"/>\r\n</tnteams>\r\n";
    const std::string games =
        "<tngameslist source=\"x\">\r\n<team id=\"xxgames\">\r\n"
        "  <game id=\"M1\" desc=\"One\"/>\r\n  <game id=\"M2\" desc=\"Two\"/>\r\n"
        "</team>\r\n</tngameslist>\r\n";
    std::string noise;
    // A fixed formula, so each run of the test sees the same bytes: 7, 158, 53 and so on. As 151
    // is odd, the first 256 bytes are all different and include a zero byte.
    for (int i = 0; i < 300; ++i) noise += static_cast<char>((i * 151 + 7) % 256);
    struct Case {
        const char* name;
        std::string teamsFile;  // nullptr-like: "-" for no file
        std::string gamesFile;
        int teamsRead;
        int gamesRead;
        // Whether the load must count as complete. A missing file does, since a new season has
        // none; an empty file does not.
        bool whole;
    };
    // The amounts added to the halves move the cut into the second record. The teams text has 92
    // bytes, and its half, 46, still lies inside the first team; with 8 more the cut falls at 54,
    // three bytes into the second team's line. In the last case both records are read and the list
    // still counts as damaged, so the number of entries alone does not tell.
    const Case cases[] = {
        {"whole lists", teams, games, 2, 2, true},
        {"no files: a new season", "-", "-", 0, 0, true},
        {"cut in half", teams.substr(0, teams.size() / 2 + 8), games.substr(0, games.size() / 2 + 20), 1, 1, false},
        {"random bytes", noise, noise, 0, 0, false},
        {"an empty file", "", "", 0, 0, false},
        {"another list's root", games, teams, 0, 0, false},
        {"the root never closed", teams.substr(0, teams.find("</tnteams>")),
         games.substr(0, games.find("</tngameslist>")), 2, 2, false},
    };
    std::vector<std::string> status;
    GetMainOptions().showStatus = [&](const std::string& text) { status.push_back(text); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        status.clear();
        fs::remove(season + "/xxteams.xtt");
        fs::remove(season + "/xxgames.xtd");
        if (c.teamsFile != "-") WriteAll(season + "/xxteams.xtt", c.teamsFile);
        if (c.gamesFile != "-") WriteAll(season + "/xxgames.xtd", c.gamesFile);

        MoxTeamsList list;
        list.LoadTeamsList();
        EXPECT_EQ(list.Count(), c.teamsRead);
        EXPECT_EQ(list.UnreadFile(), c.whole ? "" : "xxteams.xtt");
        EXPECT_EQ(list.LoadStatus(), c.whole ? "" : PathInText("xxteams.xtt") + " could not be read");

        MoxGamesList gamesList;
        EXPECT_EQ(gamesList.LoadGamesList("xxgames"), c.whole);
        EXPECT_EQ(gamesList.Count(), c.gamesRead);
        EXPECT_EQ(gamesList.UnreadFile(), c.whole ? "" : "xxgames.xtd");
        // Loading the teams list announces itself with "Teams list"; loading the games list says
        // nothing unless its file is damaged.
        const std::vector<std::string> named =
            c.whole ? std::vector<std::string>{"Teams list"}
                    : std::vector<std::string>{"Teams list", PathInText("xxteams.xtt") + " could not be read",
                                               PathInText("xxgames.xtd") + " could not be read"};
        EXPECT_EQ(status, named);
    }
    // The hook holds a reference to the local status vector, so it must be gone before this test
    // returns.
    GetMainOptions().showStatus = nullptr;
}

// What could be read of a damaged list is not the whole list: no save writes
// it over the file, which the user can still mend by hand.
TEST_F(ListsTest, ADamagedListIsNeverWrittenOver) {
    // Each case has a list of its own, so what one case saved is not what the
    // next one finds in memory.
    struct Case {
        const char* name;
        const char* list;
        std::function<bool(const std::string&, std::string*)> save;
    };
    const Case cases[] = {
        {"an entry set", "AB",
         [](const std::string& l, std::string* e) { return SetGamesListEntry(l, "M3", "Three", e); }},
        {"an entry changed", "CD",
         [](const std::string& l, std::string* e) { return SetGamesListEntry(l, "M1", "Uno", e); }},
        {"an entry removed", "EF",
         [](const std::string& l, std::string* e) { return RemoveGamesListEntry(l, "M1", e); }},
        {"the list loaded and saved whole", "GH",
         [](const std::string& l, std::string* e) {
             MoxGamesList list;
             const bool whole = list.LoadGamesList(l);
             // This save is given no place for a reason, so the text is made here from the name of
             // the unread file. The save itself is called after the incomplete load all the same,
             // and has to refuse on its own.
             if (!whole) *e = NotWrittenOverText(list.UnreadFile());
             return list.SaveGamesList(l);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = c.list;
        const std::string file = season + "/" + id + ".xtd";
        const std::string games = "<tngameslist source=\"x\">\r\n<team id=\"" + id +
                                  "\">\r\n  <game id=\"M1\" desc=\"One\"/>\r\n  <game id=\"M2\" desc=\"Two\"/>\r\n"
                                  "</team>\r\n</tngameslist>\r\n";
        // Cut just before the second entry: M1 can be read in full, but neither the team element
        // nor the root is closed.
        const std::string cut = games.substr(0, games.find("  <game id=\"M2\""));
        WriteAll(file, cut);
        std::string error;
        EXPECT_FALSE(c.save(id, &error));
        EXPECT_EQ(ReadAll(file), cut);
        EXPECT_EQ(error, PathInText(id + ".xtd") +
                             " could not be read to its end, so it is not written over (mend it with \"Edit "
                             "data files\" on the Utilities tab)");
    }

    // Both teams are complete and only the closing root tag is missing, which is enough to refuse
    // a save.
    const std::string teams = "<tnteams>\r\n  <team id=\"AB\" name=\"Ab\"/>\r\n  <team id=\"CD\" name=\"Cd\"/>\r\n";
    WriteAll(season + "/xxteams.xtt", teams);
    MoxTeamsList list;
    list.LoadTeamsList();
    list.Add(MakeTeam("EF", "Ef"));
    EXPECT_FALSE(list.SaveTeamsList());
    EXPECT_EQ(ReadAll(season + "/xxteams.xtt"), teams);
    std::string error;
    // Adding a single team starts from the file as it is on disk and has to meet the same refusal,
    // this time with its reason.
    EXPECT_FALSE(list.AddTeamAndSave(MakeTeam("GH", "Gh"), &error));
    EXPECT_EQ(ReadAll(season + "/xxteams.xtt"), teams);
    EXPECT_EQ(error, PathInText("xxteams.xtt") +
                         " could not be read to its end, so it is not written over (mend it with \"Edit "
                         "data files\" on the Utilities tab)");
}

// A team added by a command (an import) goes into the teams list as the
// file holds it now: a team another program saved since this program read
// the list stays, and a team of the same id saved meanwhile is left as it
// is. While another program holds the folder, the addition waits for it,
// and is refused, writing nothing, only when that program does not let go
// within the wait; so is a games-list entry update.
TEST_F(ListsTest, AnEntryAddedByACommandTakesTheListAsItIsNow) {
    MoxTeamsList mine;
    mine.Add(MakeTeam("AB", "Ab"));
    ASSERT_TRUE(mine.SaveTeamsList());
    {
        // A second object stands for the other program. It saves CD after mine wrote the file, so
        // mine does not know of CD.
        MoxTeamsList theirs;
        theirs.LoadTeamsList();
        theirs.Add(MakeTeam("CD", "Theirs"));
        ASSERT_TRUE(theirs.SaveTeamsList());
    }
    auto ids = [](const MoxTeamsList& list) {
        std::string s;
        for (int i = 0; i < list.Count(); ++i) s += std::string(list.TeamAt(i)->id) + "=" + list.TeamAt(i)->name + " ";
        return s;
    };
    std::string error;
    // SaveTeamsList would be refused here, as the file has changed since mine last saw it.
    // AddTeamAndSave takes the list from the file first, so it keeps CD and puts EF behind it.
    EXPECT_TRUE(mine.AddTeamAndSave(MakeTeam("EF", "Mine"), &error)) << error;
    EXPECT_FALSE(mine.ReadAgain());
    // CD is already in the file under the name Theirs. The call counts as done, and the name given
    // here is not stored.
    EXPECT_TRUE(mine.AddTeamAndSave(MakeTeam("CD", "Mine too"), &error)) << error;
    MoxTeamsList back;
    back.LoadTeamsList();
    EXPECT_EQ(ids(back), "AB=Ab CD=Theirs EF=Mine ");
    // The list in memory has been brought up to the file as well, including the entry of the other
    // program.
    EXPECT_EQ(ids(mine), ids(back));

    const std::string teams = ReadAll(season + "/xxteams.xtt");
    ASSERT_TRUE(SetGamesListEntry("AB", "M1", "One"));
    const std::string games = ReadAll(season + "/AB.xtd");
    {
        // The folder counts as held while this object lives; it is released at the closing brace,
        // after which the same kind of call succeeds again.
        testsupport::FolderHeldByAnotherProgram other(season);
        EXPECT_FALSE(mine.AddTeamAndSave(MakeTeam("GH", "Gh"), &error));
        // This reason names the file with its season folder, unlike the one for a damaged list,
        // which gives the file name alone.
        EXPECT_EQ(error, PathInText(season + "/xxteams.xtt") + ": " + platform::FolderBusyText());
        EXPECT_FALSE(SetGamesListEntry("AB", "M2", "Two", &error));
        EXPECT_EQ(error, PathInText(season + "/AB.xtd") + ": " + platform::FolderBusyText());
        EXPECT_FALSE(RemoveGamesListEntry("AB", "M1", &error));
        EXPECT_EQ(error, PathInText(season + "/AB.xtd") + ": " + platform::FolderBusyText());
    }
    EXPECT_EQ(ReadAll(season + "/xxteams.xtt"), teams);
    EXPECT_EQ(ReadAll(season + "/AB.xtd"), games);
    EXPECT_TRUE(mine.AddTeamAndSave(MakeTeam("GH", "Gh"), &error)) << error;
    EXPECT_TRUE(SetGamesListEntry("AB", "M2", "Two", &error)) << error;
}

// A teams or games list that is a folder or a pipe is named like a damaged
// one, never read as no list: a pipe does not hold the reader, and nothing
// is put in its place.
TEST_F(ListsTest, AListThatIsNoFileIsNamedAndNotReplaced) {
    std::vector<std::string> status;
    GetMainOptions().showStatus = [&](const std::string& text) { status.push_back(text); };
    for (const testsupport::FileDamage& damage : testsupport::kFileDamages) {
        // The shared table serves other tests as well; only the two kinds that are no regular file
        // are wanted here.
        if (damage.kind != testsupport::FileDamage::kFolder && damage.kind != testsupport::FileDamage::kPipe) continue;
        SCOPED_TRACE(damage.name);
        testsupport::PlaceDamaged(season + "/xxteams.xtt", damage, "", 0);
        testsupport::PlaceDamaged(season + "/xxgames.xtd", damage, "", 0);
        status.clear();

        MoxTeamsList teams;
        teams.LoadTeamsList();
        EXPECT_EQ(teams.UnreadFile(), "xxteams.xtt");
        EXPECT_EQ(teams.LoadStatus(), PathInText("xxteams.xtt") + " " + damage.finding);
        teams.Add(MakeTeam("EF", "Ef"));
        EXPECT_FALSE(teams.SaveTeamsList());

        MoxGamesList games;
        EXPECT_FALSE(games.LoadGamesList("xxgames"));
        EXPECT_EQ(games.UnreadFile(), "xxgames.xtd");
        EXPECT_FALSE(games.SaveGamesList("xxgames"));
        // Each file is named once, by its load. The two refused saves in between have added
        // nothing to the status.
        EXPECT_EQ(status, (std::vector<std::string>{"Teams list", PathInText("xxteams.xtt") + " " + damage.finding,
                                                    PathInText("xxgames.xtd") + " " + damage.finding}));
        // A damage kind words its finding in two ways: one for the status after a load, and one
        // for the reason of a refused write.
        const std::string refusal = PathInText("xxgames.xtd") + " " + damage.refusal +
                                    ", so it is not written over (mend it with \"Edit data files\" on the "
                                    "Utilities tab)";
        std::string error;
        EXPECT_FALSE(SetGamesListEntry("xxgames", "M3", "Three", &error));
        EXPECT_EQ(error, refusal);
        // Emptied so that the comparison below cannot be met by the text left from the call
        // before.
        error.clear();
        EXPECT_FALSE(RemoveGamesListEntry("xxgames", "M1", &error));
        EXPECT_EQ(error, refusal);
        // After the refused saves and updates the folder or pipe must still lie in both places.
        EXPECT_EQ(testsupport::WhatLiesAt(season + "/xxteams.xtt"), testsupport::WhatLiesAt(season + "/xxgames.xtd"));
        EXPECT_EQ(testsupport::WhatLiesAt(season + "/xxgames.xtd"),
                  damage.kind == testsupport::FileDamage::kFolder ? "<folder>" : "<pipe>");
    }
    GetMainOptions().showStatus = nullptr;
}

TEST_F(ListsTest, EachTeamIdListedMoreThanOnceIsNamedOnce) {
    std::string file = "<tnteams>\r\n";
    // ALD stands here three times and BOS twice. Ald is a team of its own, since ids are compared
    // with their case, and CAL comes once, so two of the seven entries' ids are named.
    for (const char* id : {"ALD", "BOS", "ALD", "Ald", "ALD", "BOS", "CAL"})
        file += std::string("  <team id=\"") + id + "\" name=\"Team " + id + "\"/>\r\n";
    WriteAll(season + "/xxteams.xtt", file + "</tnteams>\r\n");
    gDiagnostics.level = 4;
    std::vector<std::string> status;
    GetMainOptions().showStatus = [&](const std::string& text) { status.push_back(text); };
    MoxTeamsList teams;
    teams.LoadTeamsList();
    // Every entry stays, so team maintenance shows each one to be mended.
    EXPECT_EQ(teams.Count(), 7);
    const std::string text =
        "2 team ids listed more than once: ALD (only its first entry counts), BOS (only its first entry counts)";
    EXPECT_EQ(teams.LoadStatus(), text);
    EXPECT_EQ(status, (std::vector<std::string>{"Teams list", text}));
    // The file was read to its end, so a repeated id does not make it an unread file.
    EXPECT_EQ(teams.UnreadFile(), "");
    gDiagnostics.Close();
    EXPECT_NE(ReadAll(root + "/moxdiag.log").find("Teams list: " + text), std::string::npos);

    WriteAll(season + "/xxteams.xtt", "<tnteams>\r\n  <team id=\"ALD\" name=\"A\"/>\r\n</tnteams>\r\n");
    // A new load must take back what the last one found, or the old text would stay with a list
    // that no longer has repeats.
    teams.LoadTeamsList();
    EXPECT_EQ(teams.LoadStatus(), "");
    GetMainOptions().showStatus = nullptr;
}

// Entries are compared as they are written: an id a hand edit left with a
// trailing blank is the same match as the id written without it, before and
// after the list is saved, so an update changes that entry in place and the
// list never names the match twice. A list that does name an id twice is
// named wherever it is read, and reads as one entry of it.
TEST_F(ListsTest, AGamesListEntryIsFoundAsWrittenAndAnIdNamedTwiceIsNamed) {
    const std::string path = season + "/NSU.xtd";
    WriteAll(path,
             "<tngameslist>\r\n<team id=\"NSU\">\r\n  <game id=\"AB \" desc=\"first\"/>\r\n"
             "  <game id=\"CD\" desc=\"second\"/>\r\n</team>\r\n</tngameslist>\r\n");
    auto entries = [] {
        MoxGamesList list;
        list.LoadGamesList("NSU");
        std::string out;
        for (int i = 0; i < list.Count(); ++i)
            out += "[" + std::string(list.GameAt(i)->id) + "]=" + list.GameAt(i)->desc + " ";
        return out;
    };
    ASSERT_TRUE(SetGamesListEntry("NSU", "CD", "second, changed"));  // written: "AB"
    // The entry was written by hand as "AB " with a blank. It has to be found here as AB and
    // changed where it stands, before CD.
    ASSERT_TRUE(SetGamesListEntry("NSU", "AB", "first, changed"));
    EXPECT_EQ(entries(), "[AB]=first, changed [CD]=second, changed ");
    EXPECT_EQ(ReadAll(path).find("id=\"AB \""), std::string::npos);
    ASSERT_TRUE(SetGamesListEntry("NSU", "AB", "first, again"));
    EXPECT_EQ(entries(), "[AB]=first, again [CD]=second, changed ");

    // A whole list saved holds what it wrote.
    MoxGamesList list;
    list.Add("EF  ", "third  ");
    ASSERT_TRUE(list.SaveGamesList("OTH"));
    EXPECT_STREQ(list.GameAt(0)->id, "EF");
    EXPECT_STREQ(list.GameAt(0)->desc, "third");

    WriteAll(path,
             "<tngameslist>\r\n<team id=\"NSU\">\r\n  <game id=\"AB\" desc=\"one\"/>\r\n"
             "  <game id=\"AB \" desc=\"two\"/>\r\n  <game id=\"CD\" desc=\"three\"/>\r\n</team>\r\n"
             "</tngameslist>\r\n");
    std::vector<std::string> status;
    GetMainOptions().showStatus = [&](const std::string& text) { status.push_back(text); };
    MoxGamesList named;
    // Still true, as the file was read in full. The first entry wins and the repeat is dropped, so
    // CD moves up to index 1, whereas a teams list keeps its repeated entries.
    EXPECT_TRUE(named.LoadGamesList("NSU"));
    ASSERT_EQ(named.Count(), 2);
    EXPECT_STREQ(named.GameAt(0)->desc, "one");
    EXPECT_STREQ(named.GameAt(1)->id, "CD");
    EXPECT_EQ(status, std::vector<std::string>{PathInText("NSU.xtd") + " lists match AB more than once"});
    GetMainOptions().showStatus = nullptr;
}

// A match id finds its file whatever the case of its letters, so a games list
// holds one entry per match file under any spelling: a save under another
// spelling sets the match's entry to it, a removal finds it, and a list that
// names the match twice reads as its first entry and is named. Only two files
// of their own whose names differ in case are two matches.
TEST_F(ListsTest, AGamesListHoldsOneEntryPerMatchFileWhateverTheCaseOfItsId) {
    using Entries = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        std::vector<std::string> matchFiles;  // the match files there are
        Entries file;  // the list as written by hand
        // Null for a case that only reads the list.
        std::function<bool(const std::string& list)> act;
        std::string after;  // the list as read then
        std::string named;  // the match the list is named for listing twice, or ""
    };
    // One match in two spellings, the second also with a blank at its end. CD stands between them,
    // so the order afterwards shows which of the two was kept.
    const Entries twice = {{"m0002", "one"}, {"CD", "two"}, {"M0002 ", "again"}};
    // Makes a step for the table. Id and description are captured by value, as the arguments are
    // gone by the time the step runs.
    const auto save = [](std::string id, std::string desc) {
        return [id, desc](const std::string& list) { return SetGamesListEntry(list, id, desc); };
    };
    const auto remove = [](std::string id) {
        return [id](const std::string& list) { return RemoveGamesListEntry(list, id); };
    };
    // A save under another spelling replaces the stored id in place. In a list that names the
    // match twice it changes the first entry and leaves the repeat in the file, so the list is
    // still named, now by the new spelling; a removal takes out both. Only ASCII letters are
    // treated alike in either case, so \xE9T and \xC9T stay two matches.
    const Case cases[] = {
        {"saved under another spelling",
         {"M0002"},
         {{"m0002", "old"}, {"CD", "two"}},
         save("M0002", "new"),
         "[M0002]=new [CD]=two ",
         ""},
        {"saved under another spelling before its file is written",
         {},
         {{"m0002", "old"}},
         save("M0002", "new"),
         "[M0002]=new ",
         ""},
        {"removed under another spelling",
         {"m0002"},
         {{"m0002", "one"}, {"CD", "two"}},
         remove("M0002"),
         "[CD]=two ",
         ""},
        {"named under two spellings", {"M0002"}, twice, nullptr, "[m0002]=one [CD]=two ", "m0002"},
        {"named under two spellings, saved", {"M0002"}, twice, save("M0002", "new"), "[M0002]=new [CD]=two ", "M0002"},
        {"named under two spellings, removed", {"M0002"}, twice, remove("m0002"), "[CD]=two ", ""},
        {"two files whose names differ in case",
         {"M3", "m3"},
         {{"M3", "upper"}, {"m3", "lower"}},
         save("m3", "lower, changed"),
         "[M3]=upper [m3]=lower, changed ",
         ""},
        {"a letter outside ASCII", {}, {{"\xE9T", "one"}}, save("\xC9T", "two"), "[\xE9T]=one [\xC9T]=two ", ""},
    };
    std::vector<std::string> status;
    GetMainOptions().showStatus = [&](const std::string& text) { status.push_back(text); };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A list and match files of the case's own.
        const std::string list = "L" + std::to_string(++n);
        // The values go in without escaping, which suits the ids and descriptions in the table.
        std::string text = "<tngameslist>\r\n<team id=\"" + list + "\">\r\n";
        for (const auto& [id, desc] : c.file) text += "  <game id=\"" + id + "\" desc=\"" + desc + "\"/>\r\n";
        WriteAll(season + "/" + list + ".xtd", text + "</team>\r\n</tngameslist>\r\n");
        for (const std::string& id : c.matchFiles) WriteAll(season + "/" + id + ".xtg", "match " + id);
        if (c.act) {
            EXPECT_TRUE(c.act(list));
        }
        // Cleared after the step, so that only what the load below says is compared.
        status.clear();
        MoxGamesList read;
        EXPECT_TRUE(read.LoadGamesList(list));
        std::string after;
        for (int i = 0; i < read.Count(); ++i)
            after += "[" + std::string(read.GameAt(i)->id) + "]=" + read.GameAt(i)->desc + " ";
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(status, c.named.empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{PathInText(list + ".xtd") + " lists match " +
                                                                     c.named + " more than once"});
        // Which match files exist decides whether two spellings are one match, so they must not
        // stay for the next case; the second one needs M0002.xtg to be missing.
        for (const std::string& id : c.matchFiles) fs::remove(season + "/" + id + ".xtg");
    }
    GetMainOptions().showStatus = nullptr;
}

// Two ids name one match when they find one match file: the entry windows
// ask before replacing another match's file, and the selected matches hold a
// match once, by these.
TEST_F(ListsTest, MatchIdsAreTheSameMatchWhenTheyFindTheSameFile) {
    WriteAll(season + "/M0002.xtg", "m");
    WriteAll(season + "/X1.xtg", "x");
    // These two need a file system that keeps names differing only in case apart.
    WriteAll(season + "/P3.xtg", "upper");
    WriteAll(season + "/p3.xtg", "lower");
    struct Pair {
        const char* a;
        const char* b;
        bool same;
    };
    // Where an id has a file in its own spelling, that file is its match, so P3 and p3 differ.
    // Without a file, as for new and NEW, the ASCII letters are compared regardless of case.
    // Blanks at the end do not count, X1 is not taken for the beginning of X12, and bytes outside
    // ASCII must be equal.
    const Pair pairs[] = {
        {"m0002", "M0002", true},  {"M0002 ", "m0002", true}, {"new", "NEW", true},    {"P3", "p3", false},
        {"m0002", "m0003", false}, {"X1", "X12", false},      {"\xE9", "\xC9", false},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::string(p.a) + " / " + p.b);
        EXPECT_EQ(SameMatchFile(p.a, p.b), p.same);
        // The answer must not depend on which of the two ids is spelled like the file.
        EXPECT_EQ(SameMatchFile(p.b, p.a), p.same);
    }

    // The loaded file itself under another spelling is not another match's.
    EXPECT_FALSE(MatchFileTaken("M0002", "m0002"));
    // The first id is the one to be saved under and the second the one loaded. X1.xtg is found for
    // x1, and it is not the file of m0002.
    EXPECT_TRUE(MatchFileTaken("x1", "m0002"));
    // With nothing loaded, an existing file is another match's in any case.
    EXPECT_TRUE(MatchFileTaken("m0002", ""));
    // Both spellings have a file of their own, so from P3 the file p3 belongs to another match.
    EXPECT_TRUE(MatchFileTaken("p3", "P3"));
    // No file is found under NEW in any case, so there is nothing to be replaced.
    EXPECT_FALSE(MatchFileTaken("NEW", "m0002"));

    SelectedMatchList selected;
    // A line begins with the match id filled up with blanks to nine columns, followed by the text.
    // The checks below ask by id alone.
    AddSelectedMatch(selected, "m0002    Home vs Away");
    AddSelectedMatch(selected, "M0002    Home vs Away");
    AddSelectedMatch(selected, "P3       upper");
    AddSelectedMatch(selected, "p3       lower");
    // Four lines are added and three are kept: the second is m0002 in another spelling, while P3
    // and p3 are two matches.
    EXPECT_EQ(selected.lines.size(), 3u);
    EXPECT_TRUE(IsMatchSelected(selected, "M0002"));
    EXPECT_TRUE(IsMatchSelected(selected, "p3"));
    EXPECT_FALSE(IsMatchSelected(selected, "X1"));
}

// An entry's id names its match file: an id the match save refuses is
// never stored in a games list either.
TEST_F(ListsTest, AGamesListEntryTakesOnlyAnIdThatCanNameAFile) {
    ASSERT_TRUE(SetGamesListEntry("xxgames", "M1", "First"));
    const std::string list = ReadAll(season + "/xxgames.xtd");
    const std::string outside = Listing(root);
    for (const std::string id : {"../e", "..", "/abs", "a/b", "a\\b", "", "CON", "a b", "x\x01"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(SetGamesListEntry("xxgames", id, "Hostile"));
        // This team has no list yet, and a refused entry must not create one, not even an empty
        // one.
        EXPECT_FALSE(SetGamesListEntry("NEWTEAM", id, "Hostile"));
    }
    EXPECT_EQ(ReadAll(season + "/xxgames.xtd"), list);
    EXPECT_FALSE(fs::exists(season + "/NEWTEAM.xtd"));
    EXPECT_EQ(Listing(root), outside);
    // An underscore is accepted, which shows that the refusals above do not extend to each
    // character that is neither a letter nor a digit.
    ASSERT_TRUE(SetGamesListEntry("xxgames", "M_2", "Second"));
    MoxGamesList games;
    games.LoadGamesList("xxgames");
    ASSERT_EQ(games.Count(), 2);
    EXPECT_STREQ(games.GameAt(1)->id, "M_2");
}
