// The conference season, its standings and leaders, the conference
// statistics report in every form and venue, and the divisions files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "ConferenceDirFixture.h"
#include "GoldenFile.h"
#include "common/GalList.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "stats/ConferenceReport.h"
#include "stats/ReportRun.h"
#include "stats/Season.h"

namespace {

// Fixture with a freshly written conference and its divisions files for each test. The season,
// directory and options objects are globals shared with the code under test, so TearDown puts back
// what a test may have changed. The records expected below come from the data WriteConference and
// WriteDivisions write.
class ConferenceTest : public ConferenceDirFixture {
protected:
    // The base class goes first because root is used right after it. The current folder moves to
    // root before the reports folder is made, so a relative reportsDir lands inside the test's own
    // folder.
    void SetUp() override {
        ConferenceDirFixture::SetUp();
        fs::current_path(root);
        fs::create_directories(gConfig.reportsDir);
        // A fixed date keeps text that prints it the same on every run, which the golden files
        // need.
        gDirectory.AsOfDate = "Apr 1, 2004";
        WriteConference();
        WriteDivisions();
    }

    // Undoes the globals before the base class takes its own part down. Simulated failures are
    // switched off here too, because a failed ASSERT leaves a test early and would otherwise pass
    // them on to the next one.
    void TearDown() override {
        gDirectory.TabStops = 0;
        gDirectory.AsOfDate.clear();
        ResetSeason(gConfSeason);
        ResetSeason(gSeason);
        SetField(gSeason.team.id, "");
        platform::SimulateSaveFailures(0);
        ConferenceDirFixture::TearDown();
    }

    // The form depends on two settings, the tab stops in gDirectory and the Enabled switch in
    // Vistrel.ini. Both are set on each call, so a form chosen earlier in the same test cannot
    // linger.
    void UseForm(ReportForm form) {
        gDirectory.TabStops = form == ReportForm::kTabbed ? 1 : 0;
        WriteAll(root + "/Vistrel.ini",
                 form == ReportForm::kXml ? "[Vistrel]\r\nEnabled=1\r\n" : "[Vistrel]\r\nEnabled=0\r\n");
    }

    // Writes the report in the given form and returns its bytes. The report call compiles the
    // season itself, so tests need no build first. Every form goes to the same conf.ind, so a
    // later call replaces the file and the returned text is the only copy of the earlier one.
    std::string Report(ReportForm form) {
        UseForm(form);
        const std::string path = gConfig.ReportFilePath("conf.ind");
        std::string error;
        EXPECT_TRUE(WriteConferenceStatsReport(GetMainOptions(), gConfSeason, path, &error)) << error;
        EXPECT_EQ(error, "");
        return ReadAll(path);
    }

    // Keeps the order of the pointers, so comparing the result checks the sorting as well as the
    // membership.
    static std::vector<std::string> Names(const std::vector<const ConferenceTeamSummary*>& teams) {
        std::vector<std::string> names;
        for (const ConferenceTeamSummary* t : teams) names.emplace_back(FieldText(t->team.name));
        return names;
    }

    using Names_ = std::vector<std::string>;
};

TEST_F(ConferenceTest, BuildGathersEveryConferenceTeamInListOrder) {
    BuildConferenceSeason(GetMainOptions(), gConfSeason);
    // ASSERT, not EXPECT: the loop below takes items 0 to 5 and casts them without a check.
    ASSERT_EQ(GalListCount(&gConfTeams), 6);
    std::string order;
    for (int i = 0; i < 6; ++i)
        order += std::string(static_cast<ConferenceTeamSummary*>(GalListItem(&gConfTeams, i))->team.id) + " ";
    EXPECT_EQ(order, "HAW FAL EAG SWA RAV OWL ");
    // Three players and two pairs of each team, team after team; the team
    // outside the conference contributes nothing.
    EXPECT_EQ(gConfSeason.PlayerCount(), 18);
    // Six teams with two pairs each give 12, as three players each give 18. The players checked
    // next, 0 and 17, are therefore the first and the last.
    EXPECT_EQ(gConfSeason.PairCount(), 12);
    EXPECT_STREQ(gConfSeason.PlayerAt(0)->teamId, "HAW");
    EXPECT_STREQ(gConfSeason.PlayerAt(17)->teamId, "OWL");
    for (int i = 0; i < gConfSeason.PlayerCount(); ++i) EXPECT_STRNE(gConfSeason.PlayerAt(i)->teamId, "NON");
    // The work season holds the last conference team.
    EXPECT_STREQ(gSeason.team.id, "OWL");
    // Each team's name went to the status line while it was compiled.
    const std::vector<std::string> expected = {"Hawks", "Falcons", "Eagles", "Swans", "Ravens", "Owls"};
    // The whole list is compared, so the build alone sends six names and nothing else. The loading
    // text and the clearing at the end come from the report.
    EXPECT_EQ(status, expected);
    ASSERT_EQ(GalListCount(&gConfDivisions), 2);
    // The list counts from 0 and divisions count from 1, so entry 1 is division 2.
    EXPECT_STREQ(GalListStr(&gConfDivisions, 1), "West");
}

TEST_F(ConferenceTest, StandingsPerDivisionByConferenceThenOverallThenName) {
    BuildConferenceSeason(GetMainOptions(), gConfSeason);
    // Real divisions are numbered from 1. Number 0 is kept for the single table shown when there
    // are no division names, which is why it has no name.
    EXPECT_EQ(StandingsDivisions(), (std::vector<int>{1, 2}));
    EXPECT_EQ(DivisionName(1), "East");
    EXPECT_EQ(DivisionName(0), "");
    // Eagles 1-1 in the conference but 2-1 overall.
    EXPECT_EQ(Names(DivisionStandings(1)), (Names_{"Hawks", "Eagles", "Falcons"}));
    // Every West team 1-1 in both: team-name order, not list order.
    EXPECT_EQ(Names(DivisionStandings(2)), (Names_{"Owls", "Ravens", "Swans"}));
    const ConferenceTeamSummary* eagles = DivisionStandings(1)[1];
    // The conference tally is 1-1 and the full tally 2-1, so the difference is one win outside the
    // conference. That win is what lifts Eagles over teams with the same conference record.
    EXPECT_EQ(eagles->tallies.At(kTallyConference, kSiteAll, kResultWon), 1);
    EXPECT_EQ(eagles->tallies.At(kTallyConference, kSiteAll, kResultLost), 1);
    EXPECT_EQ(eagles->tallies.At(kTallyAll, kSiteAll, kResultWon), 2);
    EXPECT_EQ(eagles->tallies.At(kTallyAll, kSiteAll, kResultLost), 1);
}

TEST_F(ConferenceTest, DivisionMembersComeFromTheirFilesAndMustBeTeamIds) {
    // The rows show the matching rules: case counts, so "haw" is no team, while the blank after
    // "FAL " is dropped. The result is in standings order, not file order: OWL before HAW in the
    // file still gives Hawks, then Owls.
    struct Case {
        const char* what;
        const char* file;  // nullptr: no file
        Names_ shown;
    } const cases[] = {
        {"missing file", nullptr, {}},
        {"exact ids only", "haw\r\nFAL \r\nEAG\r\n", {"Eagles", "Falcons"}},
        {"a team of another division too", "OWL\r\nHAW\r\n", {"Hawks", "Owls"}},
        {"entries that cannot be ids", "../HAW\r\nH/AW\r\nEA G\r\n\r\nRAV\r\n", {"Ravens"}},
        {"a team outside the conference", "NON\r\n", {}},
    };
    // One build serves all the cases. DivisionStandings reads the division's team file when it is
    // called, so a changed div1.txt shows without another build.
    BuildConferenceSeason(GetMainOptions(), gConfSeason);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed first, so the case without a file does not see the one an earlier case left.
        fs::remove(season + "/div1.txt");
        if (c.file) WriteAll(season + "/div1.txt", c.file);
        EXPECT_EQ(Names(DivisionStandings(1)), c.shown);
    }
    // No division names: one table of every conference team.
    fs::remove(season + "/divs.txt");
    // The division names are held in gConfDivisions, so unlike the team files they need a new
    // build before their absence shows.
    BuildConferenceSeason(GetMainOptions(), gConfSeason);
    EXPECT_EQ(StandingsDivisions(), (std::vector<int>{0}));
    // Eagles and the three West teams are all 1-1 in the conference. Eagles come first on 2-1
    // overall against 1-1, and the other three follow by name.
    EXPECT_EQ(Names(DivisionStandings(0)), (Names_{"Hawks", "Eagles", "Owls", "Ravens", "Swans", "Falcons"}));
}

TEST_F(ConferenceTest, LeadersTakeTheBestWithEnoughDecisionsUpToTheEntries) {
    MoxtnSeason s;
    struct Player {
        const char* name;
        // Wins, losses and ties, in that order: {3, 0, 1} is three wins and a tie.
        WltCount at1;
    } const players[] = {
        {"Tie, Ty", {3, 0, 1}},  {"Two, Tu", {2, 0, 0}},  {"Four, Fo", {4, 1, 0}},
        {"Half, Ha", {1, 1, 0}}, {"None, No", {0, 0, 0}}, {"One, On", {1, 0, 0}},
    };
    // Each line-up entry becomes both a singles player and a doubles pair with the same record, so
    // one set of expected rows serves both selections.
    for (const Player& p : players) {
        SeasonPlayerRecord r{};
        SetField(r.name, p.name);
        SetField(r.teamId, "T");
        // Only position 1 is filled, and it is the position asked for below.
        r.singles[1] = p.at1;
        GalListAddRecord(&s.players, r);
        DoublesPairRecord d{};
        SetField(d.nameA, p.name);
        SetField(d.nameB, "Mate, Ma");
        SetField(d.teamId, "T");
        d.doubles[1] = p.at1;
        GalListAddRecord(&s.pairs, d);
    }
    // Percentage decides first, then wins: 3-0, 2-0 and 1-0 all stand at 1.000 and come in that
    // order, before 4-1 at .800. With a minimum of 4 only 4-1 has enough decisions, five of them.
    // A minimum of 0 lets in even the player without a match, and zero or negative entries give no
    // rows.
    struct Case {
        int entries;
        int minimum;
        Names_ rows;
    } const cases[] = {
        {3, 2, {"Tie, Ty-T", "Two, Tu-T", "Four, Fo-T"}},  // One, On has one decision: no row used
        {10, 4, {"Four, Fo-T"}},  // 3 wins and a tie are 3 decisions
        {2, 1, {"Tie, Ty-T", "Two, Tu-T"}},
        {0, 1, {}},
        {-1, 0, {}},
        {10, 0, {"Tie, Ty-T", "Two, Tu-T", "One, On-T", "Four, Fo-T", "Half, Ha-T", "None, No-T"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries) + "/" + std::to_string(c.minimum));
        Names_ singles;
        for (const SeasonPlayerRecord* r : SelectSinglesLeaders(s, 1, c.entries, c.minimum))
            singles.push_back(LeaderLabel(*r));
        EXPECT_EQ(singles, c.rows);
        Names_ doubles;
        for (const DoublesPairRecord* r : SelectDoublesLeaders(s, 1, c.entries, c.minimum)) {
            std::string label = LeaderLabel(*r);
            const std::string mate = "/Mate, Ma";
            // Checked before the erase below, since erasing at npos would throw.
            ASSERT_NE(label.find(mate), std::string::npos) << label;
            // Cuts the partner out, so "Four, Fo/Mate, Ma-T" becomes "Four, Fo-T" and can be
            // compared with the singles row.
            doubles.push_back(label.erase(label.find(mate), mate.size()));
        }
        EXPECT_EQ(doubles, c.rows);
    }
}

TEST_F(ConferenceTest, TablesAndTitlesPerVenue) {
    // Position 0 is the table over all positions, titled "ALL" below, and the others are the
    // numbered places. An empty list means the venue has no tables of that kind: no singles on the
    // beach, no doubles in squash.
    EXPECT_EQ(SinglesLeaderPositions(kTennis), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(SinglesLeaderPositions(kSquash).size(), 11u);
    EXPECT_TRUE(SinglesLeaderPositions(kBeachVolleyball).empty());
    EXPECT_EQ(DoublesLeaderPositions(kTennis), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(DoublesLeaderPositions(kSquash).empty());
    EXPECT_EQ(DoublesLeaderPositions(kBeachVolleyball).size(), 7u);
    EXPECT_EQ(LeadersTitle(0, false), "ALL SINGLES LEADERS");
    EXPECT_EQ(LeadersTitle(1, false), "#1 SINGLES LEADERS");
    EXPECT_EQ(LeadersTitle(3, true), "#3 DOUBLES LEADERS");
}

TEST_F(ConferenceTest, GoldenReportsPerVenueIncludeAndForm) {
    struct Variant {
        const char* name;
        IncludeMode include;
        bool squash;
        bool sandvb;
    } const variants[] = {{"overall", kIncludeAll, false, false},
                          {"confonly", kIncludeConference, false, false},
                          {"squash", kIncludeAll, true, false},
                          {"sandvb", kIncludeAll, false, true}};
    for (const Variant& v : variants) {
        // The options are one shared object, so all three fields are set in every round. Otherwise
        // the squash setting would still be on for the beach round.
        MainOptions& o = GetMainOptions();
        o.includeMode = v.include;
        o.squash = v.squash;
        o.sandvb = v.sandvb;
        SCOPED_TRACE(v.name);
        const std::string xml = Report(ReportForm::kXml);
        ExpectGoldenFile(xml, std::string("conf_stats/") + v.name + ".xml");
        const std::string markup = Report(ReportForm::kMarkup);
        ExpectGoldenFile(markup, std::string("conf_stats/") + v.name + ".txt");
        // The report has no tab-separated form: with tab stops on it is the
        // same report markup.
        EXPECT_EQ(Report(ReportForm::kTabbed), markup);
        // Standings appear only when all matches are included, and the page break goes with them.
        // A conference-only report starts with the leaders and has neither.
        const bool standings = v.include == kIncludeAll;
        EXPECT_EQ(markup.find("Standings") != std::string::npos, standings);
        EXPECT_EQ(markup.find("<page>") != std::string::npos, standings);
        // Searched without the closing bracket, so the tag is found with or without attributes.
        EXPECT_EQ(xml.find("<page") != std::string::npos, standings);
    }
}

TEST_F(ConferenceTest, ReportRowsInMarkup) {
    // Enough rows to reach a player at .500, well down the order.
    GetMainOptions().confSinglesEntries = "10";
    // The last search below starts at the line break because a pair's label ends in the second
    // player's name and the team. Without that anchor, a doubles row could match in place of the
    // singles row.
    const std::string text = Report(ReportForm::kMarkup);
    // Standings: conference record and percentage, then overall.
    EXPECT_NE(text.find("Eagles........................   1-1    .500     2-1    .667"), std::string::npos) << text;
    // Leaders: the label is name and team, dotted to 30.
    EXPECT_NE(text.find("Eads, Al-EAG..................   3-0   1.000"), std::string::npos) << text;
    // A tied line is no decision: a tie, a loss and a win.
    EXPECT_NE(text.find("\n  Eads, Cy-EAG..................   1-1    .500"), std::string::npos) << text;
}

TEST_F(ConferenceTest, ConferenceOnlyLeadersCountConferenceMatchesOnly) {
    GetMainOptions().includeMode = kIncludeConference;
    // With ten entries there is room for more players, so a missing row further down means too few
    // decisions and not a full table.
    GetMainOptions().confSinglesEntries = "10";
    const std::string text = Report(ReportForm::kMarkup);
    EXPECT_NE(text.find("Conference-only matches"), std::string::npos);
    // The win against the Nonconf team does not count here.
    EXPECT_NE(text.find("Eads, Al-EAG..................   2-0   1.000"), std::string::npos) << text;
    // A tie and a loss: one decision, below the minimum of two.
    EXPECT_EQ(text.find("\n  Eads, Cy-EAG"), std::string::npos) << text;
}

TEST_F(ConferenceTest, StandingsLinesKeepLongNamesAndAbbreviations) {
    // Nothing is built in this test. The standings are made straight from gConfTeams, so one
    // hand-made team in an emptied list is enough.
    GalListFree(&gConfTeams);
    ConferenceTeamSummary t{};
    SetField(t.team.id, "LNG");
    SetField(t.team.name, "Thirty Character Team Name Abc");
    // The only count set. The overall tally stays 0-0, which also checks that a team without
    // decisions shows .000.
    t.tallies.At(kTallyConference, kSiteAll, kResultWon) = 2;
    GalListAddRecord(&gConfTeams, t);
    // With no abbreviation the heading falls back to "Conference". The 13-letter one starts a
    // column earlier and uses up two blanks after it, so "Overall" stays in the same column. The
    // name is exactly 30 characters, which fills its column and leaves no dots.
    struct Case {
        const char* abb;
        const char* header;
    } const cases[] = {
        {"", "                                Conference        Overall   "},
        {"ABCDEFGHIJKLM", "                               ABCDEFGHIJKLM      Overall   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.abb);
        GetMainOptions().confAbb = c.abb;
        GalList lines;
        GalListInit(&lines);
        // Division 0 takes every conference team, so the divisions files play no part.
        BuildDivisionStandings(GetMainOptions(), &lines, 0);
        ASSERT_EQ(GalListCount(&lines), 5);
        EXPECT_STREQ(GalListStr(&lines, 0), c.header);
        EXPECT_STREQ(GalListStr(&lines, 3), "Thirty Character Team Name Abc   2-0   1.000     0-0    .000");
        EXPECT_STREQ(GalListStr(&lines, 4), "");
        GalListFree(&lines);
    }
}

TEST_F(ConferenceTest, NamesThatReadLikeMarkupStayRowsOfTheStandings) {
    // Were such a row written at the margin, the report window would take it
    // for a page break or a bold switch and the row would be gone.
    WriteAll(season + "/divs.txt", "<page>East\r\n<bold>West\r\n");
    const std::string text = Report(ReportForm::kMarkup);
    for (const char* name : {"<page>East", "<bold>West"}) {
        SCOPED_TRACE(name);
        // The name must stand indented on its own line, followed by a blank. The check after it
        // refuses the same name at the margin, where it would be read as markup.
        EXPECT_NE(text.find(std::string("\r\n             ") + name + " "), std::string::npos) << text;
        EXPECT_EQ(text.find(std::string("\r\n") + name), std::string::npos) << text;
    }
}

TEST_F(ConferenceTest, AReportThatCannotBeCreatedBuildsNothing) {
    UseForm(ReportForm::kXml);
    std::string error;
    EXPECT_FALSE(WriteConferenceStatsReport(GetMainOptions(), gConfSeason, root + "/missing/conf.ind", &error));
    EXPECT_EQ(error,
              "The report " + PathInText(root + "/missing/conf.ind") + " could not be written: folder does not exist.");
    // No status text and no teams: the report file is opened before the season is compiled, so a
    // bad path costs no work.
    EXPECT_TRUE(status.empty());
    EXPECT_EQ(GalListCount(&gConfTeams), 0);
    // A full disk: false and the reason.
    const std::string full = gConfig.ReportFilePath("full.ind");
    platform::SimulateSaveFailures(1);
    EXPECT_FALSE(WriteConferenceStatsReport(GetMainOptions(), gConfSeason, full, &error));
    platform::SimulateSaveFailures(0);
    EXPECT_EQ(error, "The report " + PathInText(full) + " could not be written completely: disk full.");
    // A report cut short is removed, so it cannot be taken for a whole one.
    EXPECT_FALSE(fs::exists(full));
    // The report XML writer is left ready for the next report.
    const std::string text = Report(ReportForm::kXml);
    // rfind from position 0 matches only at the very start, so anything left over from the failed
    // report in front of the root element would show.
    EXPECT_EQ(text.rfind("<report", 0), 0u) << text.substr(0, 40);
}

TEST_F(ConferenceTest, StatusLineDuringTheReport) {
    Report(ReportForm::kMarkup);
    // The first two entries are read by index below, so there must be at least two.
    ASSERT_GE(status.size(), 2u);
    EXPECT_EQ(status.front(), "Loading statistics ...");
    EXPECT_EQ(status[1], "Hawks");
    // The last text is empty, which clears the status line once the report is done.
    EXPECT_EQ(status.back(), "");
}

TEST_F(ConferenceTest, DivisionNamesEditedSavedAndReadBack) {
    const std::vector<std::string> edited = {"  North ", "", "\tSouth\r", "   "};
    // Blanks, tabs and carriage returns are trimmed and empty names dropped. The names behind a
    // dropped one move up: South was third in the edit and becomes division 2.
    const std::vector<std::string> names = CleanDivisionNames(edited);
    EXPECT_EQ(names, (Names_{"North", "South"}));
    std::string error;
    // Saving compares the file with its state when last read, so the read has to come first.
    ReadConferenceDivisions();  // as the dialog's names were read
    ASSERT_TRUE(SaveConferenceDivisions(names, &error)) << error;
    EXPECT_EQ(ReadAll(season + "/divs.txt"), "North\r\nSouth\r\n");
    // Builds again so that the names checked next come from the file and not from the list the
    // save left in memory.
    BuildConferenceSeason(GetMainOptions(), gConfSeason);
    EXPECT_EQ(DivisionName(1), "North");
    EXPECT_EQ(DivisionName(2), "South");
    // The team files belong to the positions: North shows div1's teams.
    EXPECT_EQ(Names(DivisionStandings(1)), (Names_{"Hawks", "Eagles", "Falcons"}));

    // Takes the file's present state as the one the edit started from. The write goes ahead only
    // while the file still matches it.
    platform::FileAsRead div2 = platform::FileSeenAt(DivisionTeamsFilePath(2));
    ASSERT_TRUE(WriteConferenceListFile(DivisionTeamsFilePath(2), {"HAW", "OWL"}, &error, div2)) << error;
    std::vector<std::string> read;
    ASSERT_TRUE(ReadConferenceListFile(DivisionTeamsFilePath(2), read));
    EXPECT_EQ(read, (Names_{"HAW", "OWL"}));
    // DivisionMembers goes to the file too, so it sees the new teams without a build.
    EXPECT_EQ(DivisionMembers(2), (Names_{"HAW", "OWL"}));
}

// The divisions reader takes whole lines only: a file cut short, or holding
// a zero byte or a line longer than an entry, keeps the entries before the
// damage and is named; so is anything at the name that is not a file.
TEST_F(ConferenceTest, ADivisionsFileReadOnlyInPartIsNamed) {
    // Some rules in the rows: blanks at the end of a line are dropped, an empty line stays as an
    // empty entry, and a missing file counts as read whole. An entry may hold 510 characters; 511
    // is damage.
    struct Case {
        const char* what;
        // A std::string because one row holds a zero byte, where a plain literal would end. That
        // row gives its length: 6 + 7 + 7 = 20 bytes.
        std::string bytes;  // "<folder>", "<pipe>" or "<none>" for no file
        Names_ read;
        // An empty reason still means damage, the ordinary kind where the content stops short.
        // Only nullptr means the file was read whole.
        const char* reason;  // nullptr: read whole
    } const cases[] = {
        {"CR LF lines", "East \r\n\r\nWest\r\n", {"East", "", "West"}, nullptr},
        {"LF lines", "East\nWest\n", {"East", "West"}, nullptr},
        {"an empty file", "", {}, nullptr},
        {"no file", "<none>", {}, nullptr},
        {"an entry at its longest", std::string(510, 'x') + "\r\n", {std::string(510, 'x')}, nullptr},
        {"cut short", "East\r\nWe", {"East"}, ""},
        {"cut between CR and LF", "East\r\nWest\r", {"East"}, ""},
        {"a zero byte", std::string("East\r\nW\0est\r\nNorth\r\n", 20), {"East"}, ""},
        {"a line longer than an entry", "East\r\n" + std::string(511, 'x') + "\r\nWest\r\n", {"East"}, ""},
        {"a folder", "<folder>", {}, "a folder"},
        {"a pipe", "<pipe>", {}, "not a regular file"},
    };
    const std::string path = season + "/div9.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all, because the earlier case may have left a folder or a pipe here instead of a
        // file.
        fs::remove_all(path);
        // A pipe without a writer blocks a plain open for reading, so the reader has to look at
        // the kind of file first or this test would hang.
        if (c.bytes == "<folder>")
            fs::create_directory(path);
        else if (c.bytes == "<pipe>")
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else if (c.bytes != "<none>")
            WriteAll(path, c.bytes);
        // Both results start with old content, to show that the reader clears them even when there
        // is no file to read.
        std::vector<std::string> read = {"left over"};
        ListDamage damage{"left", "over"};
        EXPECT_EQ(ReadConferenceListFile(path, read, &damage), c.reason == nullptr);
        EXPECT_EQ(read, c.read);
        // The bare file name without its folder. It is what tells damage from a whole read, since
        // the reason can be empty in both.
        EXPECT_EQ(damage.file, c.reason ? "div9.txt" : "");
        EXPECT_EQ(damage.reason, c.reason ? c.reason : "");
    }
}

// Names edited from a "divs.txt" that could not be read whole are not saved
// over it; the file mended by hand is read whole by the next build and
// saved again.
TEST_F(ConferenceTest, DivisionNamesReadOnlyInPartAreNeverWrittenOver) {
    // "We" has no line end, so it may be part of a longer name and is not taken as an entry.
    const std::string cut = "East\r\nWe";
    WriteAll(season + "/divs.txt", cut);
    BuildConferenceSeason(GetMainOptions(), gConfSeason);
    EXPECT_EQ(ConferenceDivisionsDamage().file, "divs.txt");
    ASSERT_EQ(GalListCount(&gConfDivisions), 1);
    std::string error;
    // Saving would replace the file with the edited names and lose whatever follows the point
    // where reading stopped.
    EXPECT_FALSE(SaveConferenceDivisions({"East", "West"}, &error));
    EXPECT_EQ(error, "Could not save " + PathInText(season + "/divs.txt") + ": " + PathInText("divs.txt") +
                         " could not be read to its end, so it is not written over (mend it with "
                         "\"Edit data files\" on the Utilities tab).");
    EXPECT_EQ(ReadAll(season + "/divs.txt"), cut);
    ASSERT_EQ(GalListCount(&gConfDivisions), 1);  // the names as read
    EXPECT_STREQ(GalListStr(&gConfDivisions, 0), "East");

    WriteAll(season + "/divs.txt", "East\r\nWest\r\n");
    BuildConferenceSeason(GetMainOptions(), gConfSeason);
    // The new build replaces the earlier damage record, which is what lets the next save through.
    EXPECT_FALSE(ConferenceDivisionsDamage().Any());
    EXPECT_TRUE(SaveConferenceDivisions({"East", "West", "North"}, &error)) << error;
    EXPECT_EQ(ReadAll(season + "/divs.txt"), "East\r\nWest\r\nNorth\r\n");
}

// Division names or a division's teams edited from a file that another
// program (or the data-file editor) saved since it was read are not saved
// over it: the names are read again; a save after that goes ahead.
TEST_F(ConferenceTest, DivisionsFilesChangedSinceTheyWereReadAreNotWrittenOver) {
    // The build reads divs.txt and remembers its state, which the save below is checked against.
    BuildConferenceSeason(GetMainOptions(), gConfSeason);
    ASSERT_TRUE(platform::AtomicWriteFile(season + "/divs.txt", "East\r\nWest\r\nTheirs\r\n"));
    std::string error;
    EXPECT_FALSE(SaveConferenceDivisions({"Mine"}, &error));
    EXPECT_EQ(error, "Could not save " + PathInText(season + "/divs.txt") + ": " + PathInText("divs.txt") +
                         " was changed since it was read (by another program or window), so it is "
                         "not written over; it is read again as it is now; make the change again.");
    EXPECT_EQ(ReadAll(season + "/divs.txt"), "East\r\nWest\r\nTheirs\r\n");
    // The refused save has read the file again itself: the third name is there without a build in
    // between. The next save is checked against that newer state and passes.
    ASSERT_EQ(GalListCount(&gConfDivisions), 3);
    EXPECT_STREQ(GalListStr(&gConfDivisions, 2), "Theirs");
    EXPECT_TRUE(SaveConferenceDivisions({"East", "West", "Theirs", "Mine"}, &error)) << error;
    EXPECT_EQ(ReadAll(season + "/divs.txt"), "East\r\nWest\r\nTheirs\r\nMine\r\n");

    const std::string teams = DivisionTeamsFilePath(1);
    std::vector<std::string> ids;
    platform::FileAsRead read;
    // For a team file the caller holds the state read and hands it back when writing, whereas for
    // the division names it is kept behind SaveConferenceDivisions.
    ASSERT_TRUE(ReadConferenceListFile(teams, ids, nullptr, &read));
    ASSERT_TRUE(platform::AtomicWriteFile(teams, "EAG\r\nOWL\r\n"));
    bool changed = false;
    EXPECT_FALSE(WriteConferenceListFile(teams, {"EAG", "HAW"}, &error, read, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(error, "Could not save " + PathInText(teams) + ": " + PathInText("div1.txt") +
                         " was changed since it was read (by another program or window), so it is not "
                         "written over; it is read again as it is now; make the change again.");
    EXPECT_EQ(ReadAll(teams), "EAG\r\nOWL\r\n");
    // The refused write leaves the caller's state as it was, so it takes a new read before the
    // second try can pass.
    ASSERT_TRUE(ReadConferenceListFile(teams, ids, nullptr, &read));
    EXPECT_TRUE(WriteConferenceListFile(teams, {"EAG", "HAW", "OWL"}, &error, read, &changed)) << error;
    // Still true from the refused write, so this shows that a good write sets it back.
    EXPECT_FALSE(changed);
}

TEST_F(ConferenceTest, AFailedDivisionsWriteKeepsTheOldFileAndSaysWhy) {
    const std::string before = ReadAll(season + "/divs.txt");
    platform::SimulateSaveFailures(1);
    std::string error;
    EXPECT_FALSE(SaveConferenceDivisions({"Only"}, &error));
    EXPECT_NE(error.find("divs.txt"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(season + "/divs.txt"), before);
    // The list keeps the edit all the same.
    ASSERT_EQ(GalListCount(&gConfDivisions), 1);
    EXPECT_STREQ(GalListStr(&gConfDivisions, 0), "Only");

    platform::SimulateSaveFailures(1);
    // The state is taken just before the write, so the refusal comes from the failed save and not
    // from the check for changes.
    platform::FileAsRead div1 = platform::FileSeenAt(DivisionTeamsFilePath(1));
    EXPECT_FALSE(WriteConferenceListFile(DivisionTeamsFilePath(1), {"HAW"}, &error, div1));
    EXPECT_NE(error.find("div1.txt"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(season + "/div1.txt"), "EAG\r\nFAL\r\nHAW\r\n");
    // No temporary file is left behind.
    EXPECT_EQ(Listing(season).find(".moxtn-tmp"), std::string::npos) << Listing(season);
}

TEST_F(ConferenceTest, ConferenceTeamLines) {
    TeamRecord t{};
    SetField(t.id, "AB");
    SetField(t.name, "Abbey");
    // The id is padded to eight columns and one blank follows, so the name starts in the tenth.
    EXPECT_EQ(ConferenceTeamLine(t), "AB       Abbey");
    EXPECT_EQ(ConferenceTeamLineId(ConferenceTeamLine(t)), "AB");
    SetField(t.id, "ABCDEFGH");
    // An id of eight letters fills its column, and the blank after it still keeps it apart from
    // the name.
    EXPECT_EQ(ConferenceTeamLineId(ConferenceTeamLine(t)), "ABCDEFGH");
}

}  // namespace
