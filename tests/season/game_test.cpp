// The match header entering matches in the games lists, and its report heading.
#include <gtest/gtest.h>

#include "SeasonFixture.h"
#include "common/GalList.h"
#include "common/StrUtils.h"
#include "season/GamesList.h"
#include "season/MoxGame.h"

namespace {

// Checks that saving a match enters it in the games lists on disk: one list for each team id and
// the master list xxgames, or the master list alone for a tournament. The tests build a match with
// DualMatch, save it and read the lists back through Entries, which loads a new list object, so
// what is compared has gone through the files. Seed puts an older entry into a list beforehand to
// show where a new one lands. The later tests turn to refused ids, the path of a match file, the
// clearing done by Load, and the title and report heading made from a match.
class GameTest : public SeasonFixture {
protected:
    static void SetSide(MoxGame& g, int side, const std::string& id, const std::string& name) {
        CopyField(g.team[side].id, id);
        CopyField(g.team[side].name, name);
    }

    MoxGame DualMatch() {
        MoxGame g;
        g.Clear();
        SetSide(g, 0, "VIS", "Visitors U");
        SetSide(g, 1, "HOM", "Home State");
        CopyField(g.date, "Sep 1, 2003");
        return g;
    }

    // Joins id and description of the entries in list order, so one string comparison checks ids,
    // texts, order and the absence of extra entries at once.
    std::string Entries(const std::string& list) {
        MoxGamesList l;
        l.LoadGamesList(list);
        std::string s;
        for (int i = 0; i < l.Count(); ++i) s += std::string(l.GameAt(i)->id) + "=" + l.GameAt(i)->desc + ";";
        return s;
    }

    // The ASSERT leaves only this helper when it fails; the calling test runs on, already marked
    // as failed.
    void Seed(const std::string& list) {
        MoxGamesList l;
        l.Add("OLD1", "older match");
        ASSERT_TRUE(l.SaveGamesList(list));
    }
};

TEST_F(GameTest, NewMatchGoesToTheEndOfAllThreeLists) {
    Seed("VIS");
    Seed("xxgames");
    MoxGame g = DualMatch();
    // Set by hand so that the zero expected after the save can only come from Save.
    g.modified = 1;
    ASSERT_TRUE(g.Save("M1"));
    EXPECT_EQ(g.fileName, "M1");
    EXPECT_EQ(g.modified, 0u);
    const std::string entry = "M1=Visitors U vs Home State (Sep 1, 2003);";
    EXPECT_EQ(Entries("VIS"), "OLD1=older match;" + entry);
    // HOM was not seeded, so Save has to create this list, and the entry stands in it alone.
    EXPECT_EQ(Entries("HOM"), entry);
    EXPECT_EQ(Entries("xxgames"), "OLD1=older match;" + entry);
}

TEST_F(GameTest, SavingAgainUnchangedWritesNothing) {
    MoxGame g = DualMatch();
    ASSERT_TRUE(g.Save("M1"));
    const std::string vis = ReadAll(season + "/VIS.xtd");
    const std::string home = ReadAll(season + "/HOM.xtd");
    const std::string master = ReadAll(season + "/xxgames.xtd");
    clock.advance(86400 * 40);  // a rewrite would carry another date
    ASSERT_TRUE(g.Save("M1"));
    EXPECT_EQ(ReadAll(season + "/VIS.xtd"), vis);
    EXPECT_EQ(ReadAll(season + "/HOM.xtd"), home);
    EXPECT_EQ(ReadAll(season + "/xxgames.xtd"), master);
}

TEST_F(GameTest, ChangedDateUpdatesTheEntryInPlace) {
    MoxGame first = DualMatch();
    ASSERT_TRUE(first.Save("M1"));
    // A second match follows M1 so that M1 is not the last entry: an update made by removing and
    // appending would put M2 first and fail the comparison.
    MoxGame second = DualMatch();
    ASSERT_TRUE(second.Save("M2"));
    CopyField(first.date, "Sep 9, 2003");
    ASSERT_TRUE(first.Save("M1"));
    const std::string expected = "M1=Visitors U vs Home State (Sep 9, 2003);M2=Visitors U vs Home State (Sep 1, 2003);";
    EXPECT_EQ(Entries("VIS"), expected);
    EXPECT_EQ(Entries("HOM"), expected);
    EXPECT_EQ(Entries("xxgames"), expected);
}

// The lists store ids right-trimmed and cut to eight characters; a match
// saved again under the same id must find its entry.
TEST_F(GameTest, SavingAgainFindsTheEntryAsTheListStoresIt) {
    // "M1  " is stored as M1, and the nine characters of LONGID123 as LONGID12. A search for the
    // id as given would miss both, and the second save would append a duplicate.
    for (const std::string id : {"M1  ", "LONGID123"}) {
        MoxGame g = DualMatch();
        ASSERT_TRUE(g.Save(id));
        ASSERT_TRUE(g.Save(id));
    }
    const std::string expected =
        "M1=Visitors U vs Home State (Sep 1, 2003);LONGID12=Visitors U vs Home State (Sep 1, 2003);";
    EXPECT_EQ(Entries("VIS"), expected);
    EXPECT_EQ(Entries("xxgames"), expected);
}

TEST_F(GameTest, TournamentGoesToTheMasterListOnly) {
    MoxGame g = DualMatch();
    g.tournament = 1;
    CopyField(g.tourName, "Fall Invitational");
    ASSERT_TRUE(g.Save("T1"));
    EXPECT_EQ(Entries("xxgames"), "T1=Sep 1, 2003 -- Fall Invitational;");
    // Both team ids are filled in, so it is the tournament flag and not a blank id that keeps
    // these lists from being made.
    EXPECT_FALSE(fs::exists(season + "/VIS.xtd"));
    EXPECT_FALSE(fs::exists(season + "/HOM.xtd"));
}

TEST_F(GameTest, SameTeamOnBothSidesEntersItsListOnce) {
    MoxGame g = DualMatch();
    // With VIS on both sides, a save that takes the sides one by one meets the same list twice.
    SetSide(g, 1, "VIS", "Visitors U");
    ASSERT_TRUE(g.Save("M1"));
    EXPECT_EQ(Entries("VIS"), "M1=Visitors U vs Visitors U (Sep 1, 2003);");
}

// The season compile walks the directory's work games list while matches
// are saved; saving must leave that list alone.
TEST_F(GameTest, SaveLeavesTheWorkGamesListAlone) {
    Seed("VIS");
    // The shared list in memory holds one entry while the file grows to two, which lets the checks
    // below tell them apart.
    gDirectory.games.LoadGamesList("VIS");
    ASSERT_EQ(gDirectory.games.Count(), 1);
    MoxGame g = DualMatch();
    ASSERT_TRUE(g.Save("M1"));
    ASSERT_EQ(gDirectory.games.Count(), 1);
    EXPECT_STREQ(gDirectory.games.GameAt(0)->id, "OLD1");
    EXPECT_EQ(Entries("VIS"), "OLD1=older match;M1=Visitors U vs Home State (Sep 1, 2003);");
}

TEST_F(GameTest, UnusableMatchIdsAreRefused) {
    WriteAll(root + "/x.xtg", "outside");
    const std::string before = Listing(season);
    for (const std::string id : {"../x", "CON", "a b", "", "a/b"}) {
        MoxGame g = DualMatch();
        EXPECT_FALSE(g.Save(id)) << id;
        // Starts as a question mark so that the empty string below proves that a refused GamePath
        // clears its output.
        std::string path = "?";
        EXPECT_FALSE(g.GamePath(id, path)) << id;
        EXPECT_EQ(path, "");
    }
    EXPECT_EQ(Listing(season), before);

    MoxGame g = DualMatch();
    SetSide(g, 0, "../x", "Sneaky");
    ASSERT_TRUE(g.Save("M1"));  // the bad list is skipped, the others are written
    EXPECT_EQ(ReadAll(root + "/x.xtg"), "outside");
    EXPECT_FALSE(fs::exists(root + "/x.xtd"));
    EXPECT_TRUE(fs::exists(season + "/HOM.xtd"));
}

TEST_F(GameTest, GamePathFindsExistingFileInAnyCase) {
    WriteAll(season + "/AB12.XTG", "m");
    MoxGame g;
    std::string path;
    // An existing file is returned with the spelling it has on disk, extension included; a name
    // without a file gets the id as given and a lower-case .xtg.
    ASSERT_TRUE(g.GamePath("ab12", path));
    EXPECT_EQ(path, season + "/AB12.XTG");
    ASSERT_TRUE(g.GamePath("NEW1", path));
    EXPECT_EQ(path, season + "/NEW1.xtg");
}

TEST_F(GameTest, ClearAndLoad) {
    MoxGame g = DualMatch();
    g.played = 1;
    g.attendance = 300;
    g.forfeitby = 'H';
    g.source = "x";
    // This test writes no M9 file, and Load still answers true: the match takes the new name and
    // loses what was set above.
    ASSERT_TRUE(g.Load("M9"));
    EXPECT_EQ(g.fileName, "M9");
    EXPECT_EQ(g.source, "");
    EXPECT_STREQ(g.TeamName(0), "");
    EXPECT_EQ(g.attendance, 0);
    EXPECT_EQ(g.forfeitby, 0);
    EXPECT_FALSE(g.IsPlayed());
    // Clearing does not mean zero throughout: the side letters are set to V and H.
    EXPECT_EQ(g.sideLetter[0], 'V');
    EXPECT_EQ(g.sideLetter[1], 'H');
}

// A match's date and site as its titles give them: "<date> at <site>", or
// the date alone when the site is empty or only blanks (a field held as
// written, not as a reader trims it), never an "at" left hanging.
TEST_F(GameTest, DateAtSiteLeavesNoAtWithoutASite) {
    const struct {
        const char* location;
        const char* title;
    } cases[] = {
        {"Town", "Sep 1, 2003 at Town"},
        {"", "Sep 1, 2003"},
        {" ", "Sep 1, 2003"},
        {"      ", "Sep 1, 2003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("site '") + c.location + "'");
        MoxGame g = DualMatch();
        CopyField(g.location, c.location);
        EXPECT_EQ(g.DateAtSite(), c.title);
    }
}

TEST_F(GameTest, ReportHeadingLeadsWithTheWinnerAndHomeOnTies) {
    gDirectory.Heading = "Tennis";
    // The played flag and not the score chooses the form of the line: 0 to 0 unplayed gives "vs"
    // with the visitors first.
    struct Case {
        int vis, home;
        bool played;
        const char* line;
    } cases[] = {
        {3, 4, true, "Home State 4, Visitors U 3"},
        {4, 4, true, "Home State 4, Visitors U 4"},
        {5, 2, true, "Visitors U 5, Home State 2"},
        {0, 0, false, "Visitors U vs Home State"},
    };
    for (const Case& c : cases) {
        MoxGame g = DualMatch();
        g.finalScore[0] = c.vis;
        g.finalScore[1] = c.home;
        g.played = c.played;
        CopyField(g.location, "Town");
        CopyField(g.arena, "Courts");
        GalList lines;
        GalListInit(&lines);
        g.WriteReportHeading(&lines, c.played ? "Box score" : "", 40, 10, 6);
        // An empty report title adds no line of its own, so the unplayed match has five lines and
        // the others six.
        ASSERT_EQ(GalListCount(&lines), c.played ? 6 : 5);
        EXPECT_STREQ(GalListStr(&lines, 0), "<size=10>");
        EXPECT_STREQ(GalListStr(&lines, 1), "<lpi=6>");
        // Centred in the 40 columns passed above: "Tennis" has 6 letters, and (40 - 6) / 2 gives
        // 17 blanks.
        EXPECT_EQ(std::string(GalListStr(&lines, 2)), std::string(17, ' ') + "Tennis");
        EXPECT_EQ(StrTrim(std::string(GalListStr(&lines, 3))), c.line);
        EXPECT_EQ(StrTrim(std::string(GalListStr(&lines, 4))), "Sep 1, 2003 at Town (Courts)");
        if (c.played) {
            // "Box score" has 9 characters; (40 - 9) / 2 is rounded down to 15 blanks.
            EXPECT_EQ(std::string(GalListStr(&lines, 5)), std::string(15, ' ') + "Box score");
        }
        GalListFree(&lines);
    }
}

}  // namespace
