// The season statistics report written from a small season directory, in
// every output form, venue and sort order, and its tables' rules.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "GoldenFile.h"
#include "SeasonDirFixture.h"
#include "common/PersonNames.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "stats/Career.h"
#include "stats/ReportRun.h"
#include "stats/Season.h"
#include "stats/SeasonStatsReport.h"
#include "stats/SeasonTableRules.h"

namespace {

// Writes the season statistics report for team NSU from a scratch season directory and checks it
// against golden files and by searching its text. Report picks a form, writes the file and reads
// it back; by default the season is compiled, while the career-file mode takes the global season
// as it stands. The career column reads the global career, which a callback in the main options
// fills. The SeasonTableRules tests need no files: they call the column, cell and career look-up
// functions directly, and reset the global career themselves because no fixture does it for them.
class SeasonStatsTest : public SeasonDirFixture {
protected:
    void SetUp() override {
        SeasonDirFixture::SetUp();
        fs::current_path(root);
        fs::create_directories(gConfig.reportsDir);
        gDirectory.Heading = "Test Conference Tennis";
        gDirectory.AsOfDate = "Apr 1, 2004";
        WriteSeason();
        WriteAll(gConfig.dataDir + "/xxlegend", "% region match\r\n* conference match\r\n");
        // Positions of the roster: Brown first in the "##" order, Clark
        // without one last.
        MoxRoster roster;
        const struct {
            const char* uni;
            const char* name;
            const char* pos;
        } players[] = {{"1", "Adams, Al", "3"}, {"2", "Brown, Bo", "1"}, {"3", "Clark, Cy", ""}};
        for (const auto& p : players) {
            PlayerRecord r{};
            SetField(r.uni, p.uni);
            SetField(r.name, p.name);
            SetField(r.pos, p.pos);
            r.active = 1;
            roster.Add(r);
        }
        // The roster is saved before the team is chosen and before any report runs, so the
        // positions are there for the sort orders.
        ASSERT_TRUE(roster.SaveRoster("NSU"));
        // The options are one global object. The four set here are given fixed values so that no
        // test depends on what another one left in them.
        MainOptions& o = GetMainOptions();
        o.miscInfo = true;
        o.vsRanked = true;
        o.seasonCareer = false;
        o.sortBy = kSortByName;
        ASSERT_TRUE(SetSeasonTeam(gSeason, "NSU"));
    }

    // The career is reset along with the season, because a report with the career column can add
    // players to it.
    void TearDown() override {
        gDirectory.TabStops = 0;
        gDirectory.AsOfDate.clear();
        ResetSeason(gSeason);
        ResetSeason(gCareer);
        SeasonDirFixture::TearDown();
    }

    // Both switches are written on each call, whichever form is asked for, so a loop over the
    // forms carries nothing over from the one before.
    void UseForm(ReportForm form) {
        gDirectory.TabStops = form == ReportForm::kTabbed ? 1 : 0;
        WriteAll(root + "/Vistrel.ini",
                 form == ReportForm::kXml ? "[Vistrel]\r\nEnabled=1\r\n" : "[Vistrel]\r\nEnabled=0\r\n");
    }

    // A report must succeed and leave the error text empty. The path is the same each time, so a
    // later report replaces the earlier one, and the text is returned for the caller to keep.
    std::string Report(ReportForm form, int mode = kStatsOfCompiledSeason) {
        UseForm(form);
        const std::string path = gConfig.ReportFilePath("team.ind");
        std::string error;
        EXPECT_TRUE(WriteSeasonStatsReport(GetMainOptions(), gSeason, path, mode, &error)) << error;
        EXPECT_EQ(error, "");
        return ReadAll(path);
    }

    // The season holds its own team record, so changing the flag in the directory is not enough:
    // the team is chosen again to bring the change into the season.
    void SetConferenceTeam(bool on) {
        for (int i = 0; i < gDirectory.teams.Count(); ++i) {
            TeamRecord* t = gDirectory.teams.TeamAt(i);
            if (std::string(FieldText(t->id)) == "NSU") t->confteam = on ? 1 : 0;
        }
        ASSERT_TRUE(SetSeasonTeam(gSeason, "NSU"));
    }

    struct Form {
        ReportForm form;
        const char* ext;
    };
    static constexpr Form kForms[] = {
        {ReportForm::kXml, "xml"}, {ReportForm::kMarkup, "txt"}, {ReportForm::kTabbed, "tab"}};
};

// Three venues, three sort orders and three forms give 27 golden files, with names such as
// tennis_name.xml and sandvb_flt.tab.
TEST_F(SeasonStatsTest, GoldenReportsPerVenueFormAndSortOrder) {
    struct Venue {
        const char* name;
        bool squash;
        bool sandvb;
        bool confTeam;
    } const venues[] = {{"tennis", false, false, false}, {"squash", true, false, false}, {"sandvb", false, true, true}};
    struct Sort {
        int sortBy;
        const char* name;
    } const sorts[] = {{kSortByName, "name"}, {kSortByUni, "uni"}, {kSortByFlt, "flt"}};
    for (const Venue& v : venues) {
        GetMainOptions().squash = v.squash;
        GetMainOptions().sandvb = v.sandvb;
        // Set for each venue, because the flag stays in the directory's team: sandvb switches it
        // on, the other two need it off.
        SetConferenceTeam(v.confTeam);
        for (const Sort& s : sorts) {
            GetMainOptions().sortBy = s.sortBy;
            for (const Form& f : kForms) {
                SCOPED_TRACE(std::string(v.name) + " " + s.name + " " + f.ext);
                status.clear();
                ExpectGoldenFile(Report(f.form), std::string("season_stats/") + v.name + "_" + s.name + "." + f.ext);
                ASSERT_FALSE(status.empty());
                EXPECT_EQ(status.back(), "Complete");
            }
        }
    }
}

TEST_F(SeasonStatsTest, GoldenReportsWithoutOptionalColumnsAndOfACareerFileSeason) {
    GetMainOptions().miscInfo = false;
    GetMainOptions().vsRanked = false;
    for (const Form& f : kForms) {
        SCOPED_TRACE(f.ext);
        ExpectGoldenFile(Report(f.form), std::string("season_stats/tennis_plain.") + f.ext);
    }
    // A season as a career file gives it: the report takes it as it stands,
    // with no results list, record lines or pairs table, whatever the boxes
    // say.
    GetMainOptions().miscInfo = true;
    GetMainOptions().vsRanked = true;
    // The boxes are switched on so that the career and streak columns, absent below, are left out
    // by the career-file mode and not by the options.
    GetMainOptions().seasonCareer = true;
    // The season is compiled by hand, since in the career-file mode the report does not compile it
    // and would print whatever the global season held.
    CompileSeason(GetMainOptions(), gSeason, "NSU");
    gSeason.label = "2003-04";
    for (const Form& f : kForms) {
        SCOPED_TRACE(std::string("career file ") + f.ext);
        const std::string text = Report(f.form, kStatsOfCareerFile);
        // The flag can still be read after the report has returned. It describes the last run and
        // changes when the next one starts, as the end of this test shows.
        EXPECT_TRUE(IsCareerFileRun());
        ExpectGoldenFile(text, std::string("season_stats/career_file.") + f.ext);
        EXPECT_EQ(text.find("Opponent"), std::string::npos);
        EXPECT_EQ(text.find("DOUBLES TEAMS"), std::string::npos);
        EXPECT_EQ(text.find("Career"), std::string::npos);
        EXPECT_EQ(text.find("Strk"), std::string::npos);
    }
    // The label is cleared by hand because a reset of the season keeps it.
    gSeason.label.clear();
    // The next run, of the compiled season, keeps nothing of it.
    EXPECT_NE(Report(ReportForm::kMarkup).find("Opponent"), std::string::npos);
    EXPECT_FALSE(IsCareerFileRun());
}

TEST_F(SeasonStatsTest, CareerColumnAddsAZeroRecordForAPlayerWithoutCareerTotals) {
    GetMainOptions().seasonCareer = true;
    int reloads = 0;
    // The report calls this to fill the career. Only Adams is put in, so a record for another
    // player must have been added by the report itself.
    GetMainOptions().reloadCareer = [&] {
        ++reloads;
        ResetSeason(gCareer);
        SeasonPlayerRecord* adams = FindOrAddCareerTotals(gCareer, "NSU", "Adams, Al");
        adams->singles[0] = {30, 12, 0};
    };
    const std::string text = Report(ReportForm::kTabbed);
    // Removed before the test ends, since the callback holds a reference to the local counter.
    GetMainOptions().reloadCareer = nullptr;
    EXPECT_EQ(reloads, 1);
    // The caption is followed directly by the line end: the career column is the last one and has
    // no tab after it.
    EXPECT_NE(text.find("\tCareer\r\n"), std::string::npos);
    // Adams's row ends with the career record; Brown is added with zeros.
    EXPECT_NE(text.find("\t30-12\r\n"), std::string::npos) << text;
    // Adams comes from the callback; the other two were added while the report was written.
    ASSERT_EQ(gCareer.PlayerCount(), 3);
    // The flag makes sure that Brown was met at all; without it the loop could pass by never
    // reaching its checks.
    bool brown = false;
    for (int i = 0; i < gCareer.PlayerCount(); ++i) {
        const SeasonPlayerRecord& r = *gCareer.PlayerAt(i);
        if (std::string(FieldText(r.name)) != "Brown, Bo") continue;
        brown = true;
        EXPECT_EQ(r.singles[0].won + r.singles[0].lost, 0);
        EXPECT_EQ(std::string(FieldText(r.label)), "Totals");
    }
    EXPECT_TRUE(brown);
}

// The career column closes the singles table in every form: wide counts in
// markup (a three-digit career), no tab after it in the tab form, its cell
// left out of the totals row.
TEST_F(SeasonStatsTest, GoldenReportsWithTheCareerColumn) {
    GetMainOptions().seasonCareer = true;
    // The career is reset in the callback because each form writes a report of its own, and the
    // players added for one form would otherwise still be there for the next.
    GetMainOptions().reloadCareer = [] {
        ResetSeason(gCareer);
        FindOrAddCareerTotals(gCareer, "NSU", "Adams, Al")->singles[0] = {130, 12, 0};
    };
    for (const Form& f : kForms) {
        SCOPED_TRACE(f.ext);
        ExpectGoldenFile(Report(f.form), std::string("season_stats/tennis_career.") + f.ext);
    }
    GetMainOptions().reloadCareer = nullptr;
}

TEST_F(SeasonStatsTest, ALongSeasonPutsTheXmlResultsTableOnItsOwnPage) {
    // Both cases expect one page element, so the count alone does not tell them apart. What
    // differs is where the element stands: after the results table in the short season, before it
    // in the long one.
    struct Case {
        int matches;
        int pages;  // page elements in the file
    } const cases[] = {{0, 1}, {40, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matches);
        for (int i = 0; i < c.matches; ++i) {
            // The added matches have no result in any place and serve only to lengthen the results
            // list. They come on top of the matches WriteSeason made.
            auto g = Dual(0, "OPP2", {'-', '-', '-'});
            SetField(g->time, "7pm");
            Save(*g, "U" + std::to_string(i));
        }
        ASSERT_TRUE(SetSeasonTeam(gSeason, "NSU"));
        const std::string text = Report(ReportForm::kXml);
        int pages = 0;
        // Each search starts one character past the last hit, so every element is counted once and
        // the loop ends at npos.
        for (std::size_t at = text.find("<page"); at != std::string::npos; at = text.find("<page", at + 1)) ++pages;
        EXPECT_EQ(pages, c.pages);
        const std::size_t page = text.find("<page");
        const std::size_t results = text.find("text=\"Opponent\"");
        const std::size_t doubles = text.find("text=\"DOUBLES\"");
        // npos is the largest value of its type, so without this assertion a report with no page
        // element would pass the first comparison of the short season.
        ASSERT_NE(page, std::string::npos);
        if (c.matches == 0) {
            // Results on the first page, the doubles table on the second.
            EXPECT_LT(results, page);
            EXPECT_LT(page, doubles);
        } else {
            // Titles repeated, then the results table, and the doubles table
            // follows it without another page.
            EXPECT_LT(page, results);
            EXPECT_LT(results, doubles);
            EXPECT_NE(text.find("<titles>", page), std::string::npos);
            EXPECT_NE(text.find("lpi=\"7\""), std::string::npos) << "more than 43 rows print at 7 lines per inch";
            EXPECT_NE(text.find("</titles>\r\n  <lpi lpi=\"7\"/>\r\n  <text nobold text=\"\"/>", page),
                      std::string::npos)
                << "the repeated titles are followed by the page's own line spacing and an empty line";
        }
    }
}

TEST_F(SeasonStatsTest, AMatchNotPlayedYetShowsItsTimeAndLocation) {
    auto g = Dual(1, "OPP1", {'-', '-', '-'});
    SetField(g->time, "2:00 PM");
    SetField(g->location, "Center Courts");
    Save(*g, "U1");
    auto h = Dual(0, "OPP3", {'-', '-', '-'});
    SetField(h->time, "9:30 AM");
    Save(*h, "U2");
    ASSERT_TRUE(SetSeasonTeam(gSeason, "NSU"));
    // Each expected text runs up to the end of its line or, in XML, to the closing quote. For the
    // match without a location this shows that nothing follows the time, neither empty brackets
    // nor an empty tab cell.
    struct Case {
        ReportForm form;
        const char* withLocation;
        const char* timeAlone;
    } const cases[] = {
        {ReportForm::kMarkup, " 2:00 PM (Center Courts)\r\n", " 9:30 AM\r\n"},
        {ReportForm::kTabbed, "\t2:00 PM\tCenter Courts\r\n", "\t9:30 AM\r\n"},
        {ReportForm::kXml, "<text hover text=\"2:00 PM (Center Courts)\"/>", "<text hover text=\"9:30 AM\"/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withLocation);
        const std::string text = Report(c.form);
        EXPECT_NE(text.find(c.withLocation), std::string::npos) << text;
        EXPECT_NE(text.find(c.timeAlone), std::string::npos);
    }
}

TEST_F(SeasonStatsTest, AFailedReportWriteSaysWhichFileAndIsNotComplete) {
    for (const Form& f : kForms) {
        SCOPED_TRACE(f.ext);
        UseForm(f.form);
        status.clear();
        std::string error;
        // The first failure is a folder that does not exist, the second a save that breaks off.
        // The messages differ: "could not be written" against "could not be written completely".
        EXPECT_FALSE(WriteSeasonStatsReport(GetMainOptions(), gSeason, root + "/missing/team.ind",
                                            kStatsOfCompiledSeason, &error));
        EXPECT_EQ(error, "The report " + PathInText(root + "/missing/team.ind") +
                             " could not be written: folder does not exist.");
        const std::string full = gConfig.ReportFilePath("full.ind");
        platform::SimulateSaveFailures(1);
        EXPECT_FALSE(WriteSeasonStatsReport(GetMainOptions(), gSeason, full, kStatsOfCompiledSeason, &error));
        platform::SimulateSaveFailures(0);
        EXPECT_EQ(error, "The report " + PathInText(full) + " could not be written completely: disk full.");
        // A write that broke off leaves no partial report under the final name.
        EXPECT_FALSE(fs::exists(full));
        for (const std::string& s : status) EXPECT_NE(s, "Complete");
        // After a failure the season no longer points to a report file, so nothing later can write
        // through a closed one.
        EXPECT_EQ(gSeason.reportFile, nullptr);
        // A normal report has to work straight after both failures, in the same form and with the
        // same season.
        EXPECT_TRUE(WriteSeasonStatsReport(GetMainOptions(), gSeason, gConfig.ReportFilePath("team.ind"), 0, &error))
            << error;
    }
}

// The column rules the report and the web pages share.
TEST(SeasonTableRules, ColumnsPerTableVenueAndLayout) {
    // Joins the captions with commas, so one string comparison checks which columns there are,
    // their order and their wording.
    auto names = [](const std::vector<StatsColumn>& cols, StatsTable table, const StatsTableOptions& o,
                    StatsLayout layout) {
        std::string s;
        for (const StatsColumn& c : cols) s += (s.empty() ? "" : ",") + StatsCaption(table, c, o, layout);
        return s;
    };
    // The option sets build on one another by copying: "all" and sandvb start from tennis, squash
    // from "all", and sandvbConf from sandvb. A change to the tennis set therefore reaches all of
    // them.
    StatsTableOptions tennis;
    tennis.confLabel = "BSC";
    StatsTableOptions all = tennis;
    all.showRankings = all.showMisc = all.showCareer = true;
    StatsTableOptions squash = all;
    squash.squash = true;
    StatsTableOptions sandvb = tennis;
    sandvb.sandvb = true;
    StatsTableOptions sandvbConf = sandvb;
    sandvbConf.confTeam = true;
    StatsTableOptions careerFile = tennis;
    careerFile.careerFile = true;
    // The columns depend on table, options and layout together. A career file drops the conference
    // column in XML but keeps it in HTML; sandvb pairs follow the tennis order in the text layout
    // and put Tour last in XML and HTML. Wording varies too: the last ten are "10" in XML and
    // "Last10" in text, the streak is "Strk" for singles and "Streak" for pairs.
    struct Case {
        const char* what;
        StatsTable table;
        const StatsTableOptions& o;
        StatsLayout layout;
        const char* columns;
    } const cases[] = {
        {"tennis singles", StatsTable::kSingles, tennis, StatsLayout::kText,
         "SINGLES,Overall,Dual,Tour,BSC,1,2,3,4,5,6"},
        {"every option", StatsTable::kSingles, all, StatsLayout::kXml,
         "SINGLES,Overall,Dual,Tour,BSC,1,2,3,4,5,6,Nat'l,Reg'l,Strk,10,Career"},
        {"squash", StatsTable::kSingles, squash, StatsLayout::kText,
         "SINGLES,Overall,1,2,3,4,5,6,7,8,9,Exh,Tour,Nat'l,Reg'l,Strk,Last10,Career"},
        {"career file xml", StatsTable::kSingles, careerFile, StatsLayout::kXml,
         "SINGLES,Overall,Dual,Tour,1,2,3,4,5,6"},
        {"career file html", StatsTable::kSingles, careerFile, StatsLayout::kHtml,
         "SINGLES,Overall,Dual,Tour,BSC,1,2,3,4,5,6"},
        {"tennis pairs", StatsTable::kPairs, all, StatsLayout::kText,
         "DOUBLES TEAMS,Overall,Dual,Tour,BSC,1,2,3,Nat'l,Reg'l,Streak,Last10"},
        {"sandvb pairs text", StatsTable::kPairs, sandvb, StatsLayout::kText,
         "DOUBLES TEAMS,Overall,Dual,Tour,BSC,1,2,3,4,5,Ext"},
        {"sandvb pairs xml", StatsTable::kPairs, sandvb, StatsLayout::kXml, "Pairs,Overall,1,2,3,4,5,Ext,Tour"},
        {"sandvb conf pairs html", StatsTable::kPairs, sandvbConf, StatsLayout::kHtml,
         "Pairs,Overall,BSC,1,2,3,4,5,Ext,Tour"},
        {"sandvb doubles xml", StatsTable::kDoubles, sandvbConf, StatsLayout::kXml,
         "Individuals,Overall,BSC,1,2,3,4,5,Ext,Tour"},
        {"career file doubles xml", StatsTable::kDoubles, careerFile, StatsLayout::kXml,
         "DOUBLES,Overall,Dual,Tour,1,2,3"},
        {"doubles: no misc or career", StatsTable::kDoubles, all, StatsLayout::kHtml,
         "DOUBLES,Overall,Dual,Tour,BSC,1,2,3,Nat'l,Reg'l"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(names(StatsColumns(c.table, c.o, c.layout), c.table, c.o, c.layout), c.columns);
    }
}

// The forms place their headers by two rules of the columns: the ranked
// pair stands side by side, national first, under one "vs Ranked" caption,
// and the career column ends the line (the tab form writes no tab after it).
// Both hold for every table, layout and choice of options.
TEST(SeasonTableRules, RankedPairStandsTogetherAndCareerEndsTheLine) {
    const StatsTable tables[] = {StatsTable::kSingles, StatsTable::kPairs, StatsTable::kDoubles};
    const StatsLayout layouts[] = {StatsLayout::kText, StatsLayout::kXml, StatsLayout::kHtml};
    // Each of the seven bits is one option, so the loop covers all 128 settings, each with three
    // tables and three layouts.
    for (int bits = 0; bits < (1 << 7); ++bits) {
        StatsTableOptions o;
        o.squash = (bits & 1) != 0;
        // Squash and sandvb are not combined: with both bits set, squash wins and the round
        // repeats a squash setting.
        o.sandvb = (bits & 2) != 0 && !o.squash;
        o.showCareer = (bits & 4) != 0;
        o.showRankings = (bits & 8) != 0;
        o.showMisc = (bits & 16) != 0;
        o.confTeam = (bits & 32) != 0;
        o.careerFile = (bits & 64) != 0;
        for (StatsTable table : tables) {
            for (StatsLayout layout : layouts) {
                const std::vector<StatsColumn> cols = StatsColumns(table, o, layout);
                std::string shown;
                for (const StatsColumn& c : cols) shown += StatsCaption(table, c, o, layout) + ",";
                SCOPED_TRACE(shown);
                // The span gives the number of columns before the pair, which is also the index of
                // its first column. Tennis singles with every option have eleven columns before
                // the national one, so the pair stands at 11 and 12.
                const StatsColumnSpan ranked = RankedSpan(cols);
                EXPECT_EQ(ranked.count, o.showRankings ? 2 : 0);
                for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
                    SCOPED_TRACE(i);
                    // The expected place is worked out from the span alone, so that RankedSpan and
                    // RankedPlaceOf are checked against each other for each column.
                    RankedPlace want = RankedPlace::kNone;
                    if (ranked.count > 0 && i == ranked.before) want = RankedPlace::kFirst;
                    if (ranked.count > 0 && i == ranked.before + 1) want = RankedPlace::kSecond;
                    EXPECT_EQ(static_cast<int>(RankedPlaceOf(cols[i])), static_cast<int>(want));
                    // Reads as "if this column ends the line, it is the last one"; columns that do
                    // not end the line pass at once.
                    EXPECT_TRUE(!EndsTextLine(cols[i]) || i + 1 == static_cast<int>(cols.size()))
                        << "a column after the career";
                }
            }
        }
    }
}

TEST(SeasonTableRules, RowsAndValues) {
    SeasonPlayerRecord r{};
    EXPECT_FALSE(HasSinglesRow(r));
    EXPECT_FALSE(HasDoublesRow(r));
    r.singles[0].tied = 1;
    EXPECT_TRUE(HasSinglesRow(r)) << "a player with only ties in singles gets a row";
    r.doubles[6].lost = 1;
    EXPECT_TRUE(HasDoublesRow(r)) << "the extra doubles line alone makes a row";
    SetField(r.name, "PLAYER, NO");
    EXPECT_TRUE(IsNoPlayer(FieldText(r.name)));

    // The dual record is not stored but results from overall less tournament: 7-3 without 2-1
    // leaves 5-2.
    r.singles[0] = {7, 3, 0};
    r.singlesTour = {2, 1, 0};
    r.singles[2] = {0, 0, 0};
    // The look-up is made before the career has the player. The record appended further down must
    // still be found, so the look-up may not rely on what it saw at the start.
    CareerTotalsIndex career(gCareer);
    EXPECT_EQ(PlayerCounts(StatsTable::kSingles, r, {StatsColumnKind::kDual}, career).won, 5);
    EXPECT_EQ(PlayerCounts(StatsTable::kSingles, r, {StatsColumnKind::kDual}, career).lost, 2);
    const StatsColumn position{StatsColumnKind::kPosition, 2, true};
    // A position without a win or loss prints dashes, unlike the overall column, which prints 0-0.
    EXPECT_TRUE(ShowsDashes(position, PlayerCounts(StatsTable::kSingles, r, position, career)));
    // The career column: the player's career singles through the look-up.
    AppendCareerTotals(gCareer, "NSU", "Player, No")->singles[0] = {30, 12, 0};
    EXPECT_EQ(PlayerCounts(StatsTable::kSingles, r, {StatsColumnKind::kCareer}, career).won, 30);
    // The global career is emptied by hand so that the next test does not find this player.
    ResetSeason(gCareer);
    EXPECT_FALSE(ShowsDashes({StatsColumnKind::kOverall}, WonLost{0, 0})) << "overall shows 0-0";

    DoublesPairRecord p{};
    SetField(p.nameA, "Adams, Al");
    SetField(p.nameB, "Clark, Cy");
    EXPECT_EQ(PairName(p), "Adams, Al/Clark, Cy");
}

// Every form takes its cells from PlayerCell and PairCell: the totals row
// leaves the streak, the last ten and the career empty and never looks the
// career up (which would add a "Totals" player to it); a player's row and a
// pair's row fill every cell.
TEST(SeasonTableRules, TheTotalsRowLeavesTheRunningAndCareerCellsEmpty) {
    using K = StatsColumnKind;
    SeasonPlayerRecord r{};
    SetField(r.name, "Adams, Al");
    r.singles[0] = {7, 3, 0};
    r.streak = -2;
    // Exactly ten characters are copied, blanks included, without the closing zero. Only the
    // letters count: three W and two L give the 3-2 expected below.
    std::memcpy(r.last10, "WWLWL     ", kLastResults);
    DoublesPairRecord pair{};
    SetField(pair.nameA, "Adams, Al");
    SetField(pair.nameB, "Clark, Cy");
    pair.streak = 3;
    std::memcpy(pair.last10, "WWW       ", kLastResults);
    // The dual cell of the player equals the overall 7-3 because the record has no tournament
    // matches. The pair has no career of its own, so its career cell shows zeros.
    struct Case {
        StatsColumn column;
        bool emptyOnTotals;
        std::string playerCell;  // text, streak or counts of the player's row
        std::string pairCell;
    } const cases[] = {
        {{K::kName}, false, "Adams, Al", "Adams, Al/Clark, Cy"},
        {{K::kOverall}, false, "7-3", "0-0"},
        {{K::kDual}, false, "7-3", "0-0"},
        {{K::kTour}, false, "0-0", "0-0"},
        {{K::kConference}, false, "0-0", "0-0"},
        {{K::kPosition, 1, true}, false, "0-0", "0-0"},
        {{K::kNational}, false, "0-0", "0-0"},
        {{K::kRegional}, false, "0-0", "0-0"},
        {{K::kStreak}, true, "-2", "3"},
        {{K::kLastTen}, true, "3-2", "3-0"},
        {{K::kCareer}, true, "0-0", "0-0"},
    };
    // Turns a cell into text by the kind of content its column holds: the text itself, the streak
    // as a number, or the counts as won-lost.
    auto shown = [](const StatsColumn& c, const StatsRowCell& v) {
        switch (CellContentOf(c)) {
            case StatsCellContent::kName:
            case StatsCellContent::kLastTen: return v.text;
            case StatsCellContent::kStreak: return std::to_string(v.streak);
            case StatsCellContent::kCounts: break;
        }
        return std::to_string(v.counts.won) + "-" + std::to_string(v.counts.lost);
    };
    // The career must start empty, since the checks in the loop count the players added to it.
    ResetSeason(gCareer);
    CareerTotalsIndex career(gCareer);
    for (const Case& c : cases) {
        SCOPED_TRACE(StatsCaption(StatsTable::kSingles, c.column, StatsTableOptions{}, StatsLayout::kText));
        EXPECT_EQ(EmptyOnTotalsRow(c.column), c.emptyOnTotals);
        // The cells left empty on the totals row are just those without a percentage, so one flag
        // in the table checks both rules.
        EXPECT_EQ(HasPercentageCell(c.column), !c.emptyOnTotals);
        const StatsRowCell totals = PlayerCell(StatsTable::kSingles, c.column, r, true, career);
        EXPECT_EQ(totals.empty, c.emptyOnTotals);
        if (totals.empty) {
            // An empty cell must look like a newly made one: the streak of -2 from the record, for
            // example, may not linger in it.
            EXPECT_EQ(shown(c.column, totals), shown(c.column, StatsRowCell{}));
        }
        // Counted before the player's cell is asked for, because the player's career cell adds a
        // record. The career case stands last in the table for the same reason: after it the count
        // is 1, and a further round would fail here.
        EXPECT_EQ(gCareer.PlayerCount(), 0);
        const StatsRowCell player = PlayerCell(StatsTable::kSingles, c.column, r, false, career);
        EXPECT_FALSE(player.empty);
        EXPECT_EQ(shown(c.column, player), c.playerCell);
        const StatsRowCell paired = PairCell(c.column, pair);
        EXPECT_FALSE(paired.empty);
        EXPECT_EQ(shown(c.column, paired), c.pairCell);
    }
    EXPECT_EQ(gCareer.PlayerCount(), 1) << "the player's career cell adds the player's zero career";
    ResetSeason(gCareer);
}

// The career column's look-up through a CareerTotalsIndex finds and adds the
// records a walk over the career (FindOrAddCareerTotals) finds and adds: for
// names in other forms, names not there (added once), a career sorted or
// read again under the look-up, and with "NAMESOK" switched on.
TEST(SeasonTableRules, CareerTotalsIndexFindsWhatAWalkFinds) {
    const char* const career[] = {"Adams, Al", "Brown, Bo", "AL ADAMS", "Clark, Cy"};
    const char* const asked[] = {"Adams, Al", "adams,al.", "Brown, Bo", "Zed, Zo", "ZED, ZO", "Clark, Cy", "Young, Yo"};
    // Starting at another name rotates the list: from 1 the order is Brown, AL ADAMS, Clark,
    // Adams. The number of records stays at four, so a look-up that noticed only a changed count
    // would return wrong positions.
    auto fill = [&](MoxtnSeason& s, int from) {
        ResetSeason(s);
        for (int i = 0; i < 4; ++i) AppendCareerTotals(s, "NSU", career[(i + from) % 4]);
    };
    auto names = [](const MoxtnSeason& s) {
        std::string out;
        for (int i = 0; i < s.PlayerCount(); ++i) out += std::string(s.PlayerAt(i)->name) + ";";
        return out;
    };
    // Each name asked for on gCareer through the look-up, and on walked
    // without it: the same position.
    MoxtnSeason walked;
    // Asks for each name in both careers and compares the results. Names that are not there are
    // added on the way, so the order of the asked names matters and has to be the same on both
    // sides.
    auto askAll = [&](CareerTotalsIndex& lookup, const char* step) {
        SCOPED_TRACE(step);
        for (const char* name : asked) {
            SCOPED_TRACE(name);
            const SeasonPlayerRecord* a = &lookup.FindOrAdd("NSU", name);
            const SeasonPlayerRecord* b = FindOrAddCareerTotals(walked, "NSU", name);
            // The records live in two separate careers, so their addresses cannot be compared;
            // each is turned into its position in its own list first.
            int at = -1, bt = -1;
            for (int i = 0; i < gCareer.PlayerCount(); ++i)
                if (gCareer.PlayerAt(i) == a) at = i;
            for (int i = 0; i < walked.PlayerCount(); ++i)
                if (walked.PlayerAt(i) == b) bt = i;
            EXPECT_EQ(at, bt);
        }
        // Comparing the full lists after the questions shows that neither side added a player the
        // other did not.
        EXPECT_EQ(names(gCareer), names(walked));
    };
    fill(gCareer, 0);
    fill(walked, 0);
    {
        // One look-up lives through all four steps and is never made anew, so it has to notice by
        // itself that the career was sorted or filled again.
        CareerTotalsIndex lookup(gCareer);
        askAll(lookup, "as read");
        // Both careers are sorted, since positions can agree only if the two lists change in the
        // same way.
        SortPlayersByName(gCareer);
        SortPlayersByName(walked);
        askAll(lookup, "sorted");
        fill(gCareer, 1);  // read again: as many records, in another order
        fill(walked, 1);
        askAll(lookup, "read again");
        // The name rule changes while the look-up is alive, so names it prepared under the old
        // rule may no longer be used. The variable belongs to the whole process and is removed
        // again right after the step.
        setenv("NAMESOK", "", 1);
        askAll(lookup, "names as typed");
        unsetenv("NAMESOK");
    }
    ResetSeason(gCareer);
}

}  // namespace
