// The team and individual match-by-match reports: the line rules they share
// with the web pages, and both reports written from a small season
// directory in every output form and venue.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GoldenFile.h"
#include "SeasonDirFixture.h"
#include "match/SetCodes.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "stats/MatchByMatch.h"
#include "stats/MatchCache.h"
#include "stats/ReportRun.h"
#include "stats/Season.h"

namespace {

// ---------------------------------------------------------------- rules

TEST(MatchByMatchRules, StatusLetterIsTheFirstCodeVisitorSetsFirst) {
    // The codes 95 to 99 stand in a set's score in place of games. The cases fix both the letter
    // of each code and the order of the search. In the case {0, 99}, {96, 0} the visitor's scores
    // are 0 and 96, so 96 is found, giving "r", before the home side's 99 is looked at.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> sets;  // visitor, home per set
        const char* letter;
    } const cases[] = {
        {"plain score", {{6, 4}, {6, 3}}, ""},
        {"no score", {}, ""},
        {"default", {{99, 0}}, "d"},
        {"forfeit on the home side", {{0, 98}}, "f"},
        {"walkover", {{97, 0}, {6, 2}}, "w"},
        {"retirement in set 2", {{6, 4}, {0, 96}}, "r"},
        {"unfinished", {{6, 3}, {2, 95}}, "u"},
        // The visitor's five sets are read before the home side's.
        {"visitor's later set before home's first", {{0, 99}, {96, 0}}, "r"},
        {"first code of the visitor wins", {{95, 0}, {99, 0}}, "u"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SinglesLineRecord s{};
        DoublesLineRecord d{};
        // The same scores go into a singles and a doubles record, so one table shows that both
        // kinds of line follow the same rule.
        int k = 0;
        for (const auto& [v, h] : c.sets) {
            s.sets[0][k] = d.sets[0][k] = v;
            s.sets[1][k] = d.sets[1][k] = h;
            ++k;
        }
        const SetCode* singles = FirstSetCode(s.sets);
        const SetCode* doubles = FirstSetCode(d.sets);
        // A null result means that no set holds a code. It is turned into "" here, because
        // EXPECT_STREQ treats a null pointer and an empty string as different.
        EXPECT_STREQ(singles != nullptr ? singles->letter : "", c.letter);
        EXPECT_STREQ(doubles != nullptr ? doubles->letter : "", c.letter);
    }
}

// The counts are wins, losses and ties for one position. A win or loss gives W or L with the
// code's letter after it, as in "Wr" for 96. With neither, an unfinished line shows a bare "u",
// and other codes show their letter after a dot, as in ".w". A tie without a code is just ".".
TEST(MatchByMatchRules, TeamPositionCell) {
    struct Case {
        WltCount counts;
        int code;  // the line's first code, 0 for none
        const char* cell;
    } const cases[] = {
        {{1, 0, 0}, 0, "W"},   {{1, 0, 0}, 96, "Wr"}, {{0, 1, 0}, 99, "Ld"}, {{0, 1, 0}, 0, "L"},
        {{1, 0, 0}, 95, "Wu"}, {{0, 0, 1}, 95, "u"},  {{0, 0, 0}, 95, "u"},  {{0, 0, 0}, 97, ".w"},
        {{0, 0, 0}, 98, ".f"}, {{0, 0, 0}, 96, ".r"}, {{0, 0, 0}, 0, "."},   {{0, 0, 1}, 0, "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(TeamPositionCell(c.counts, FindSetCode(c.code)), c.cell);
    }
}

// The expected texts show the steps. "September 18, 2021" loses its year and fits 12 characters
// exactly. At 9 it is still too long, so the month goes down to three letters. "Sep 1, 2003" has
// 11 characters, fits 12 and keeps its year. What still does not fit is cut at the width, as in
// "Sat 12 Septe".
TEST(MatchByMatchRules, ShortenMatchDate) {
    struct Case {
        const char* date;
        int width;
        const char* shortened;
    } const cases[] = {
        {"September 18, 2021", 9, "Sep 18"},
        {"September 18, 2021", 12, "September 18"},
        {"Sep 1, 2003", 12, "Sep 1, 2003"},
        {"Sep 1, 2003", 9, "Sep 1"},
        {"3/15/2021", 9, "3/15/2021"},
        {"10/15/2021", 9, "10/15/202"},  // no comma, no blank: cut
        {"Saturday 12 September", 12, "Sat 12 Septe"},
        {"", 9, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + std::to_string(c.width));
        EXPECT_EQ(ShortenMatchDate(c.date, c.width), c.shortened);
    }
}

TEST(MatchByMatchRules, ScoreOpponentAndRankTexts) {
    IndivLineValues v;
    // Own side first; a set with nothing on either side is skipped but the
    // separator still follows the set's position.
    // The report's narrow column shortens only the unfinished code's word.
    v.ownSets[0] = 7, v.otherSets[0] = 6, v.ownTies[0] = 7, v.otherTies[0] = 5;
    // The middle set stays empty, so the retirement stands in the third place. The code is on the
    // other side and the own side has 0, yet the text shows just the word and no score.
    v.ownSets[2] = 0, v.otherSets[2] = 96;
    EXPECT_EQ(IndivScoreText(v, SetWordLength::kShort), "7-6 (7-5), retired");
    EXPECT_EQ(IndivScoreText(v, SetWordLength::kFull), "7-6 (7-5), retired");
    // Starts from empty values again, or the tie-break set above would still be in the text.
    v = IndivLineValues{};
    v.ownSets[1] = 2, v.otherSets[1] = 95;
    EXPECT_EQ(IndivScoreText(v, SetWordLength::kShort), ", unf.");
    EXPECT_EQ(IndivScoreText(v, SetWordLength::kFull), ", unfinished");

    v.opponents = {"Xu, Xi", "Young, Yo"};
    EXPECT_EQ(IndivOpponentText(v, "/", true), "Xu, Xi/Young, Yo");
    // National rank comes first and regional second, with "-" for a rank of 0. With both at 0, as
    // above, the brackets go too. The last argument switches the ranks off even where they are
    // set.
    v.oppReg = 4;
    EXPECT_EQ(IndivOpponentText(v, " / ", true), "Xu, Xi / Young, Yo (-/4)");
    EXPECT_EQ(IndivOpponentText(v, "/", false), "Xu, Xi/Young, Yo");
    v.oppNat = 12;
    EXPECT_EQ(IndivOpponentText(v, "/", true), "Xu, Xi/Young, Yo (12/4)");

    // A rank of 0 stands for none and takes the placeholder given after its format. For the
    // columns to line up, placeholder and format must be equally wide: "  -/" matches "%3i/" with
    // four characters, and "-  " matches "%-3i" with three.
    EXPECT_EQ(RankPairText(0, 0, "%3i/", "  -/", "%-3i", "-  "), "  -/-  ");
    EXPECT_EQ(RankPairText(5, 0, "%3i/", "  -/", "%-3i", "-  "), "  5/-  ");
    EXPECT_EQ(RankPairText(0, 12, "%i/", "-/", "%i", "-"), "-/12");
    // Each text is padded to five characters so that the scores after it start in one column. A
    // tie and a line without a result look the same.
    EXPECT_STREQ(IndivResultText('W'), "Won  ");
    EXPECT_STREQ(IndivResultText('L'), "Lost ");
    EXPECT_STREQ(IndivResultText('T'), "-    ");
    EXPECT_STREQ(IndivResultText('-'), "-    ");
}

// The caller's formats apply to the short text and the flight number, while a longer text passes
// through unpadded. "Q" under "t-%-2.2s " becomes "t-Q" plus two blanks, five characters like the
// "3" under "%-4i ". For kExtra the caller's own text is used and the flight of 6 does not appear.
TEST(MatchByMatchRules, PositionTexts) {
    IndivLineValues v;
    struct Case {
        IndivPosition kind;
        const char* text;
        int flight;
        const char* markup;
        const char* tabbed;
    } const cases[] = {
        {IndivPosition::kNone, "", 0, "", ""},
        {IndivPosition::kText, "Round of 16", 0, "Round of 16", "Round of 16"},
        {IndivPosition::kShort, "Q", 0, "t-Q  ", "t-Q"},
        {IndivPosition::kShort, "QF", 0, "t-QF ", "t-QF"},
        {IndivPosition::kFlight, "", 3, "3    ", "3"},
        {IndivPosition::kExtra, "", 6, "Ext  ", "Ext"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        v.position = c.kind;
        v.positionText = c.text;
        v.flight = c.flight;
        EXPECT_EQ(IndivPositionText(v, "t-%-2.2s ", "%-4i ", "Ext  "), c.markup);
        EXPECT_EQ(IndivPositionText(v, "t-%s", "%i", "Ext"), c.tabbed);
    }
}

// ---------------------------------------------------------------- season

class MatchByMatchTest : public SeasonDirFixture {
protected:
    // Writes the folder first and sets the season's team last, since the team's season is built
    // from the matches on disk. A test that saves one more match for a report calls SetSeasonTeam
    // again for the same reason.
    void SetUp() override {
        SeasonDirFixture::SetUp();
        // A relative path is resolved in root from here on, so this comes before the reports
        // folder is created.
        fs::current_path(root);
        fs::create_directories(gConfig.reportsDir);
        gDirectory.Heading = "Test Conference Tennis";
        gDirectory.AsOfDate = "Apr 1, 2004";
        WriteSeason();
        WriteExtraMatches();
        WriteAll(gConfig.dataDir + "/xxlegend", "% region match\r\n* conference match\r\n");
        ASSERT_TRUE(SetSeasonTeam(gSeason, "NSU"));
    }

    // TabStops still has the value of the last form a test used, and it lives in a global object.
    // It is cleared here so that the next test does not start with tabbed reports.
    void TearDown() override {
        gDirectory.TabStops = 0;
        gDirectory.AsOfDate.clear();
        ResetSeason(gSeason);
        SeasonDirFixture::TearDown();
    }

    static void Entry(MoxtnGame& g, int side, int slot, const char* uni, const char* name) {
        SetField(g.players[side][slot].uni, uni);
        SetField(g.players[side][slot].name, name);
    }

    // The pairs are visitor first, then home, whichever side NSU is on. Sets beyond the list keep
    // what they held, so a short list does not clear a line already filled. The list must not be
    // longer than the record's sets.
    template <int Players>
    static void Sets(LineRecord<Players>& line, std::initializer_list<std::pair<int, int>> sets) {
        int k = 0;
        for (const auto& [v, h] : sets) {
            line.sets[0][k] = v;
            line.sets[1][k] = h;
            ++k;
        }
    }

    static void Unis(SinglesLineRecord& l, const char* v, const char* h) {
        SetField(l.uni[0], v);
        SetField(l.uni[1], h);
    }

    // The first two numbers are the visitor's pair and the last two the home pair, the same order
    // as the four names of a doubles line.
    static void Unis(DoublesLineRecord& l, const char* v1, const char* v2, const char* h1, const char* h2) {
        SetField(l.uni[0], v1);
        SetField(l.uni[1], v2);
        SetField(l.uni[2], h1);
        SetField(l.uni[3], h2);
    }

    // Besides the shared season: a home match with every status letter
    // (NSU at home, so its lines are the home side's), a match whose
    // doubles split under "doubles as one decision" and so is not played,
    // an unplayed match with time and place, an individual-only match with
    // its own school and position texts, and a tournament with round texts,
    // ranks, a tie-break, an unfinished line and a retirement.
    void WriteExtraMatches() {
        // The line results are left open here and are filled in by hand below. Side 1 is NSU, so
        // its numbers are the later ones in each Unis call and its games are the second of each
        // pair.
        auto s = Dual(1, "OPP2", {'-', '-', '-'});
        MoxtnGame& g = *s;
        SetField(g.date, "March 15, 2021");
        SetField(g.schedNote, "C");
        g.natRank[1] = 9;
        g.regRank[1] = 2;
        Entry(g, 1, 3, "4", "Dunn, Di");
        Entry(g, 1, 4, "5", "Evans, Ev");
        // Gives the visitors numbers 4 to 10, so that the numbers used for them in the lines below
        // belong to an entry. The shared name is enough, as these are just opponents.
        for (int i = 3; i < 10; ++i) Entry(g, 0, i, std::to_string(i + 1).c_str(), "Other, Player");
        SinglesLineRecord* l = g.singles;
        Unis(l[0], "1", "5");
        // A default, forfeit, walkover or retirement code stands in the winner's score. With 99 on
        // the visitor's side Evans loses, and with 98 on the home side in the next line Adams
        // wins.
        Sets(l[0], {{99, 0}});  // Evans loses by default
        Unis(l[1], "2", "1");
        Sets(l[1], {{0, 98}});  // Adams wins by forfeit
        Unis(l[2], "3", "2");
        Sets(l[2], {{97, 0}});  // Brown loses by walkover
        Unis(l[3], "4", "4");
        Sets(l[3], {{6, 4}, {0, 96}});  // Dunn wins by retirement
        Unis(l[4], "5", "3");
        Sets(l[4], {{3, 6}, {0, 95}});  // Clark unfinished
        Unis(l[5], "6", "1");
        Sets(l[5], {{6, 7}, {4, 6}});  // Adams, with a tie-break
        // Tie-break points are stored by side and then by set, like the games. Here the visitor
        // has 5 and Adams 7 in the set that Adams won 7-6.
        l[5].ties[0][0] = 5;
        l[5].ties[1][0] = 7;
        l[5].natRank[0] = 40;
        l[5].natRank[1] = 33;
        l[5].regRank[1] = 4;
        // Index 9 lies beyond the six regular singles lines, which leaves indexes 6 to 8 empty.
        // The finders must not take a gap for the end of the lines.
        Unis(l[9], "7", "2");
        Sets(l[9], {{2, 6}});  // the exhibition line
        DoublesLineRecord* d = g.doubles;
        Unis(d[0], "1", "2", "1", "2");
        Sets(d[0], {{96, 0}});  // Adams and Brown lose by retirement
        Unis(d[1], "3", "4", "3", "4");
        Sets(d[1], {{4, 4}, {0, 95}});  // Clark and Dunn unfinished
        Unis(d[2], "5", "6", "2", "3");
        Sets(d[2], {{0, 99}});  // Brown and Clark win by default
        Unis(d[5], "7", "8", "3", "1");
        Sets(d[5], {{3, 8}});  // the beach-volleyball extra line
        d[5].regRank[0] = 11;
        Save(g, "MS");

        auto split = Dual(0, "OPP1", {'-', '-', 'W'});
        Unis(split->doubles[1], "3", "1", "3", "1");
        Sets(split->doubles[1], {{2, 6}});
        split->doublesone = 1;
        SetField(split->time, "1:00 PM");
        SetField(split->location, "Springfield");
        SetField(split->date, "3/20/2004");
        Save(*split, "MD");

        auto later = Dual(0, "OPP2", {'-', '-', '-'});
        SetField(later->time, "7:00 PM");
        SetField(later->location, "Capital City");
        Save(*later, "MU");

        auto indiv = Dual(0, "OPP3", {'W', 'L', 'W'});
        indiv->indivonly = 1;
        SetField(indiv->singles[0].touropp, "State Tech");
        // One position text of a single letter and one of several words, so both ways of showing a
        // position occur in a match that is not a tournament.
        SetField(indiv->singles[0].asflight, "A");
        SetField(indiv->singles[1].asflight, "Flt 2");
        SetField(indiv->doubles[0].touropp, "Other U");
        Save(*indiv, "MI");

        auto t = std::make_unique<MoxtnGame>();
        t->tournament = 1;
        t->indivonly = 1;
        SetField(t->team[0].id, "NSU");
        SetField(t->team[1].id, "OPP3");
        SetField(t->tourName, "Spring Open");
        SetField(t->date, "April 2, 2004");
        TourTeamRecord team{};
        SetField(team.id, "NSU");
        SetField(team.name, "North State");
        t->AddTourTeam(team);
        SetField(team.id, "OPP3");
        SetField(team.name, "Third College");
        t->AddTourTeam(team);
        // A generic lambda, because singles and doubles lines are different types that both have a
        // team id for the visitor and one for the home side. A tournament needs these on each
        // line, as its lines can be between different teams.
        auto line = [](auto& l, const char* v, const char* h) {
            SetField(l.teamId[0], v);
            SetField(l.teamId[1], h);
        };
        SinglesLineRecord* ts = t->singles;
        line(ts[0], "NSU", "OPP3");
        SetField(ts[0].name[0], "AL ADAMS");  // the same player as "Adams, Al"
        SetField(ts[0].name[1], "Zane, Zo");
        SetField(ts[0].asflight, "QF");
        Sets(ts[0], {{7, 6}, {3, 6}, {6, 4}});
        ts[0].ties[0][0] = 7;
        ts[0].ties[1][0] = 3;
        // The index is the side, so 12 and 3 are the ranks of the NSU player and 5 is the
        // opponent's national rank. The opponent has no regional rank, so the report shows "(5/-)"
        // for Zane and "12/3" for Adams.
        ts[0].natRank[0] = 12;
        ts[0].regRank[0] = 3;
        ts[0].natRank[1] = 5;
        // "UNK" is not among the tournament teams added above, so this line has an opponent whose
        // school cannot be looked up there.
        line(ts[1], "UNK", "NSU");
        SetField(ts[1].name[0], "Xu, Xi");
        SetField(ts[1].name[1], "Brown, Bo");
        SetField(ts[1].asflight, "Round 16");
        Sets(ts[1], {{6, 3}, {0, 95}});
        line(ts[2], "OPP3", "NSU");
        SetField(ts[2].name[0], "Young, Yo");
        SetField(ts[2].name[1], "Clark, Cy");
        Sets(ts[2], {{97, 0}});  // a walkover is not listed
        line(ts[3], "OPP3", "NSU");
        SetField(ts[3].name[0], "Young, Yo");
        SetField(ts[3].name[1], "Clark, Cy");
        Sets(ts[3], {{6, 4}, {96, 0}});
        DoublesLineRecord* td = t->doubles;
        line(td[0], "OPP3", "NSU");
        SetField(td[0].name[0], "Xu, Xi");
        SetField(td[0].name[1], "Young, Yo");
        SetField(td[0].name[2], "Brown, Bo");
        SetField(td[0].name[3], "Adams, Al");
        SetField(td[0].asflight, "F");
        td[0].natRank[0] = 3;
        td[0].regRank[0] = 4;
        // Scores are stored from the visitor's side and NSU is at home here. The report turns them
        // round to 6-4, 3-6, 6-2 and names Brown as the partner of Adams.
        Sets(td[0], {{4, 6}, {6, 3}, {2, 6}});
        t->played = 1;
        Save(*t, "T2");
    }

    // The form depends on two settings, the tab stops and the Enabled value in Vistrel.ini. Both
    // are written each time, because a value left by the form before would otherwise select the
    // wrong one. Markup is the form with both switched off.
    void UseForm(ReportForm form) {
        gDirectory.TabStops = form == ReportForm::kTabbed ? 1 : 0;
        WriteAll(root + "/Vistrel.ini",
                 form == ReportForm::kXml ? "[Vistrel]\r\nEnabled=1\r\n" : "[Vistrel]\r\nEnabled=0\r\n");
    }

    using Writer = bool (*)(const MainOptions&, MoxtnSeason&, const std::string&, std::string*);

    // Sets the form, writes the report and returns the bytes of the file, so a later report to the
    // same path does not change a text already returned. A successful write must also leave the
    // error text empty.
    std::string Report(Writer writer, ReportForm form, const char* name = "team.gbg") {
        UseForm(form);
        const std::string path = gConfig.ReportFilePath(name);
        std::string error;
        EXPECT_TRUE(writer(GetMainOptions(), gSeason, path, &error)) << error;
        EXPECT_EQ(error, "");
        return ReadAll(path);
    }

    // Counts occurrences that do not overlap, since the search goes on behind the match just
    // found: "aa" is counted once in "aaa". The text looked for must not be empty, or the search
    // would stay in one place and not end.
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
        return n;
    }

    struct Venue {
        const char* name;
        bool squash;
        bool sandvb;
    };
    // At most one of the two flags is on in a row. The name is also the golden file's base name,
    // so a changed name needs its golden files renamed.
    static constexpr Venue kVenues[] = {{"tennis", false, false}, {"squash", true, false}, {"sandvb", false, true}};
    struct Form {
        ReportForm form;
        const char* ext;
    };
    static constexpr Form kForms[] = {
        {ReportForm::kXml, "xml"}, {ReportForm::kMarkup, "txt"}, {ReportForm::kTabbed, "tab"}};
};

TEST_F(MatchByMatchTest, TeamReportGoldenPerVenueAndForm) {
    for (const Venue& v : kVenues) {
        // Both flags are set for each venue, so the squash flag of the second round is off again
        // when the third one runs.
        GetMainOptions().squash = v.squash;
        GetMainOptions().sandvb = v.sandvb;
        for (const Form& f : kForms) {
            SCOPED_TRACE(std::string(v.name) + " " + f.ext);
            ExpectGoldenFile(Report(WriteTeamMatchByMatchReport, f.form),
                             std::string("team_gbg/") + v.name + "." + f.ext);
        }
    }
}

TEST_F(MatchByMatchTest, IndividualReportGoldenPerVenueAndForm) {
    for (const Venue& v : kVenues) {
        GetMainOptions().squash = v.squash;
        GetMainOptions().sandvb = v.sandvb;
        for (const Form& f : kForms) {
            SCOPED_TRACE(std::string(v.name) + " " + f.ext);
            // Cleared before each report, so that the last entry and the player's name found below
            // come from this report and not from an earlier form.
            status.clear();
            ExpectGoldenFile(Report(WriteIndividualMatchByMatchReport, f.form, "indiv.gbg"),
                             std::string("indiv_gbg/") + v.name + "." + f.ext);
            // The status line named every player in turn and was cleared.
            ASSERT_FALSE(status.empty());
            EXPECT_EQ(status.back(), "");
            EXPECT_NE(std::find(status.begin(), status.end(), "Dunn, Di"), status.end());
        }
    }
    // Without rankings the rank columns go.
    GetMainOptions().squash = GetMainOptions().sandvb = false;
    // The loop ended with the beach volleyball flag on, so the venue is set back to tennis before
    // the rankings are switched off.
    GetMainOptions().vsRanked = false;
    ExpectGoldenFile(Report(WriteIndividualMatchByMatchReport, ReportForm::kMarkup, "indiv.gbg"),
                     "indiv_gbg/tennis-norank.txt");
}

TEST_F(MatchByMatchTest, PlayersWithoutLinesOneMatchAndAFullSeason) {
    const std::string text = Report(WriteIndividualMatchByMatchReport, ReportForm::kTabbed, "indiv.gbg");
    auto block = [&](const std::string& name) {
        // The name must fill a whole line to be taken as the heading. Names also occur in the
        // opponent and partner cells, for example "/Clark, Cy", and those must not start a block.
        const std::size_t at = text.find("\n" + name + "\r\n");
        EXPECT_NE(at, std::string::npos) << name;
        // The end is looked for behind the DOUBLES heading, so that a gap further up cannot cut
        // the block short. If no gap follows, as may be the case for the last player, the
        // substring runs to the end of the text.
        const std::size_t end = text.find("\r\n\r\n\r\n", text.find("DOUBLES", at));
        return text.substr(at, end - at);
    };
    // Evans lost his only line by default, which counts for nobody: his
    // block has the heading and two empty tables.
    const std::string evans = block("Evans, Ev");
    // A listed line would add a line end of its own, so the exact count shows that both tables are
    // empty.
    EXPECT_EQ(Count(evans, "\r\n"), 5) << evans;
    // Dunn played one match: his retirement win, and the unfinished doubles
    // line that counts as a tie.
    const std::string dunn = block("Dunn, Di");
    // The line is stored as 6-4 and then 0-96, visitor first. Seen from the home side that is 4-6,
    // and the 96 in Dunn's own score makes it a win by retirement.
    EXPECT_NE(dunn.find("Won 4-6, retired"), std::string::npos) << dunn;
    EXPECT_NE(dunn.find("- 4-4, unf./Clark, Cy"), std::string::npos) << dunn;
    // The match date stands once in each row: one singles row and one doubles row make two.
    EXPECT_EQ(Count(dunn, "March 15"), 2);
    // Adams: the tournament line typed "AL ADAMS" is his, and so is the
    // doubles line where he is the second partner.
    const std::string adams = block("Adams, Al");
    // Follows one line through the whole report: "QF" gets its "t-", the opponent has the national
    // rank alone, the tie-break of 7-3 stands behind its set, and the player's own ranks close the
    // row.
    EXPECT_NE(adams.find("t-QF\tZane, Zo (5/-)\tWon 7-6 (7-3), 3-6, 6-4\t12/3"), std::string::npos) << adams;
    EXPECT_NE(adams.find("Won 6-4, 3-6, 6-2/Brown, Bo"), std::string::npos) << adams;
    // Every player of the season has a block, in name order, no one else.
    std::vector<std::size_t> at;
    for (const char* name : {"Adams, Al", "Brown, Bo", "Clark, Cy", "Dunn, Di", "Evans, Ev"})
        at.push_back(text.find("\n" + std::string(name) + "\r\n"));
    // The offsets rise only if the blocks come in name order. As each block has one SINGLES
    // heading, the count of five that follows rules out a block for anyone else.
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    EXPECT_EQ(Count(text, "SINGLES"), 5);
}

TEST_F(MatchByMatchTest, NoPlayerAndAnEmptySeason) {
    auto g = Dual(1, "OPP1", {'W', '-', '-'});
    // Slot 0 of side 1 is NSU's first player, who has a won line in this match. Without the
    // special name he would have a block in the report.
    SetField(g->players[1][0].name, "NO PLAYER");
    Save(*g, "NP");
    ASSERT_TRUE(SetSeasonTeam(gSeason, "NSU"));
    std::string text = Report(WriteIndividualMatchByMatchReport, ReportForm::kTabbed, "indiv.gbg");
    EXPECT_EQ(text.find("NO PLAYER"), std::string::npos);

    // A team without matches: the header and the legend only.
    TeamRecord t{};
    SetField(t.id, "NONE");
    SetField(t.name, "Team None");
    gDirectory.teams.Add(t);
    ASSERT_TRUE(SetSeasonTeam(gSeason, "NONE"));
    for (const Form& f : kForms) {
        SCOPED_TRACE(f.ext);
        text = Report(WriteTeamMatchByMatchReport, f.form);
        // The opponents' ids all begin with OPP, so a row of some match would show up here. The
        // legend must still be printed, as it does not depend on there being matches.
        EXPECT_EQ(text.find("OPP"), std::string::npos) << text;
        EXPECT_NE(text.find("conference match"), std::string::npos);
        text = Report(WriteIndividualMatchByMatchReport, f.form, "indiv.gbg");
        EXPECT_EQ(text.find("SINGLES"), std::string::npos);
        EXPECT_NE(text.find("Individual Match-by-Match"), std::string::npos);
    }
}

TEST_F(MatchByMatchTest, ATournamentWithoutTheIndividualOnlyFlagGivesNoTeamRow) {
    const std::string before = Report(WriteTeamMatchByMatchReport, ReportForm::kXml);
    auto t = Tournament();
    t->indivonly = 0;
    SetField(t->tourName, "Unflagged Cup");
    SetField(t->date, "June 9, 2004");
    Save(*t, "T9");
    ASSERT_TRUE(SetSeasonTeam(gSeason, "NSU"));
    const std::string after = Report(WriteTeamMatchByMatchReport, ReportForm::kXml);
    // The whole text is compared, so besides an added row this would also catch a change in any
    // figure or heading of the report.
    EXPECT_EQ(after, before);
    // Its lines still reach the individual report.
    const std::string indiv = Report(WriteIndividualMatchByMatchReport, ReportForm::kTabbed, "indiv.gbg");
    EXPECT_NE(indiv.find("June 9, 2004\tvs\tOPP1\t\tXu, Xi (100/-)\tWon 6-3\t"), std::string::npos) << indiv;
}

TEST_F(MatchByMatchTest, TournamentLinesFollowTheCompilesIdentityRule) {
    // Lines of another team, and of a player whose name only begins like
    // the player's, are not the player's.
    auto t = std::make_unique<MoxtnGame>();
    // These flags are set by hand because the match is passed straight to the finders and not
    // saved and loaded first.
    t->tournament = t->indivonly = t->played = 1;
    SetField(t->singles[0].teamId[0], "NSU");
    SetField(t->singles[0].teamId[1], "OPP1");
    // Neither name on this line may count for "Adams, Al": the NSU player is just "ADAMS", and the
    // player with the full name is on the other team.
    SetField(t->singles[0].name[0], "ADAMS");
    SetField(t->singles[0].name[1], "Adams, Al");
    Sets(t->singles[0], {{6, 0}});
    SetField(t->singles[1].teamId[0], "OPP1");
    // The blank after the id and the reversed name in small letters must not prevent a match. The
    // same goes for the extra blanks and the full stop in the doubles name below.
    SetField(t->singles[1].teamId[1], "NSU ");
    SetField(t->singles[1].name[0], "Xu, Xi");
    SetField(t->singles[1].name[1], "al adams");
    Sets(t->singles[1], {{3, 3}});
    SetField(t->doubles[0].teamId[0], "NSU");
    SetField(t->doubles[0].teamId[1], "OPP1");
    SetField(t->doubles[0].name[0], "Brown, Bo");
    SetField(t->doubles[0].name[1], "Adams,   Al.");
    Sets(t->doubles[0], {{2, 6}});
    // The season only borrows the match here. The pointer moves to the dual match further down and
    // is set to null at the end, before the matches are destroyed, so that TearDown does not find
    // a dangling pointer.
    gSeason.game = t.get();
    const auto singles = FindIndividualLines(gSeason, *t, -1, "Adams, Al", false, 6);
    ASSERT_EQ(singles.size(), 1u);
    EXPECT_EQ(singles[0].index, 1);
    EXPECT_EQ(singles[0].ownSide, 1);
    EXPECT_EQ(singles[0].result, '-');
    const auto doubles = FindIndividualLines(gSeason, *t, -1, "Adams, Al", true, 3);
    ASSERT_EQ(doubles.size(), 1u);
    EXPECT_EQ(doubles[0].result, 'L');
    const IndivLineValues v =
        BuildIndividualLine(gSeason, *t, -1, "Adams, Al", true, doubles[0], SportOf(GetMainOptions()));
    EXPECT_EQ(v.partner, "Brown, Bo");
    EXPECT_EQ(v.school, "OPP1");  // no tournament team of that id: the id
    // The short name has a line of its own, the one typed "ADAMS". The match is on the whole name
    // in either direction, so the lines of "Adams, Al" are not added to it.
    EXPECT_TRUE(FindIndividualLines(gSeason, *t, -1, "Adams", false, 6).size() == 1);

    // In a dual match the line-up name is matched the same way: "Adams"
    // is not "Adams, Al" (no prefix match).
    auto g = Dual(1, "OPP1", {'W', 'L', 'W'});
    g->players[1][0].gp = 1;  // as read from a saved file
    gSeason.game = g.get();
    EXPECT_TRUE(FindIndividualLines(gSeason, *g, 1, "Adams", false, 6).empty());
    EXPECT_EQ(FindIndividualLines(gSeason, *g, 1, "ADAMS, AL", false, 6).size(), 1u);
    // The third argument is the team's side. For a tournament it is -1, since each line has its
    // own team ids. A dual match needs the real side, here 1, and gives no lines for -1.
    EXPECT_TRUE(FindIndividualLines(gSeason, *g, -1, "Adams, Al", false, 6).empty());
    gSeason.game = nullptr;
}

// A tournament line is left out of the player's table only for a default,
// forfeit or walkover in its first set; one in a later set is listed,
// although the tallies credit no player for it. Both finders agree.
TEST_F(MatchByMatchTest, ATournamentLineIsLeftOutOnlyForACodeInItsFirstSet) {
    // Compare {98, 0} with {6, 4}, {0, 98}: the same code drops the line in the first set and
    // keeps it in the second. A retirement or unfinished code in the first set does not drop the
    // line either.
    struct Line {
        std::initializer_list<std::pair<int, int>> sets;  // visitor-home per set
        bool listed;
    } const lines[] = {
        {{{98, 0}}, false}, {{{0, 99}}, false}, {{{6, 4}, {97, 0}}, true}, {{{6, 4}, {0, 98}}, true},
        {{{96, 0}}, true},  {{{95, 3}}, true},  {{{6, 1}, {6, 2}}, true},
    };
    auto t = std::make_unique<MoxtnGame>();
    t->tournament = t->indivonly = t->played = 1;
    std::vector<int> listed;
    int i = 0;
    for (const Line& line : lines) {
        SetField(t->singles[i].teamId[0], "NSU");
        SetField(t->singles[i].teamId[1], "OPP1");
        SetField(t->singles[i].name[0], "Adams, Al");
        SetField(t->singles[i].name[1], "Xu, Xi");
        Sets(t->singles[i], line.sets);
        // The expected indexes are 2 to 6. The last one is the seventh line, so the 6 passed to
        // the finders does not limit the lines of a tournament.
        if (line.listed) listed.push_back(i);
        ++i;
    }
    gSeason.game = t.get();
    std::vector<int> found;
    for (const IndivLineRef& ref : FindIndividualLines(gSeason, *t, -1, "Adams, Al", false, 6))
        found.push_back(ref.index);
    EXPECT_EQ(found, listed);
    found.clear();
    // This finder returns lines for several players at once, so they are narrowed down by the
    // player's key before the two results are compared. The order has to agree as well as the
    // indexes.
    for (const IndivPlayerLine& line : FindEveryPlayersLines(gSeason, *t, -1, false, 6))
        if (line.key == IndivPlayerKey("Adams, Al")) found.push_back(line.ref.index);
    EXPECT_EQ(found, listed);
    gSeason.game = nullptr;
}

TEST_F(MatchByMatchTest, ManyResultsPutTheDoublesOnANewPageUnderARepeatedHeading) {
    auto t = std::make_unique<MoxtnGame>();
    t->tournament = t->indivonly = t->played = 1;
    SetField(t->team[0].id, "NSU");
    SetField(t->date, "May 1, 2004");
    TourTeamRecord nsu{};
    SetField(nsu.id, "NSU");
    t->AddTourTeam(nsu);
    // 56 lines for one player are enough to fill a page, so the doubles table has to move to the
    // next one.
    for (int i = 0; i < 56; ++i) {
        SetField(t->singles[i].teamId[0], "NSU");
        SetField(t->singles[i].teamId[1], "OPP1");
        SetField(t->singles[i].name[0], "Long, Lu");
        SetField(t->singles[i].name[1], "Xu, Xi");
        Sets(t->singles[i], {{6, 1}});
    }
    Save(*t, "TL");
    ASSERT_TRUE(SetSeasonTeam(gSeason, "NSU"));
    std::string text = Report(WriteIndividualMatchByMatchReport, ReportForm::kMarkup, "indiv.gbg");
    const std::size_t block = text.find("Long, Lu");
    const std::size_t doubles = text.find("DOUBLES", block);
    ASSERT_NE(doubles, std::string::npos);
    // Starts 8 characters on, the length of "Long, Lu", to leave out the first heading. The one
    // name still found before DOUBLES is then the heading repeated on the new page.
    const std::string between = text.substr(block + 8, doubles - block - 8);
    EXPECT_EQ(Count(between, "<page>"), 1);
    EXPECT_EQ(Count(between, "Long, Lu"), 1);
    // All the rows come before the doubles heading, so the page break loses none of them. Markup
    // pads the result to five characters, which is why two blanks stand before the score.
    EXPECT_EQ(Count(between, "Won  6-1"), 56);
    // Fewer results (Adams) keep singles and doubles on one page.
    const std::size_t adams = text.find("Adams, Al");
    EXPECT_EQ(text.substr(adams, text.find("DOUBLES", adams) - adams).find("<page>"), std::string::npos);

    text = Report(WriteIndividualMatchByMatchReport, ReportForm::kTabbed, "indiv.gbg");
    // Tabbed text has no page marks, yet the heading is still repeated before the doubles. XML is
    // expected to do the same below.
    EXPECT_EQ(Count(text, "Long, Lu\r\n\r\n"), 2);
    EXPECT_EQ(Count(text, "<page>"), 0);
    text = Report(WriteIndividualMatchByMatchReport, ReportForm::kXml, "indiv.gbg");
    EXPECT_EQ(Count(text, "text=\"Long, Lu\""), 2);
}

TEST_F(MatchByMatchTest, EachMatchFileIsReadOnceForTheWholeIndividualReport) {
    // Files just written may change again within the clock's step, so the
    // run would read them again: these are older.
    for (const auto& entry : fs::directory_iterator(gConfig.dataDir))
        fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    // Declared before the report and still alive when the count is read. The report goes through
    // the matches for several players, so without sharing what was loaded the number of parses
    // would exceed the number of entries in the list.
    MatchLoadRun run;
    Report(WriteIndividualMatchByMatchReport, ReportForm::kXml, "indiv.gbg");
    MoxGamesList list;
    list.LoadGamesList(gConfig.gamesListName);
    EXPECT_EQ(MatchLoadRun::ParseCount(), list.Count());
}

TEST_F(MatchByMatchTest, AFailedReportWriteIsNeverAWrittenReport) {
    const Writer writers[] = {WriteTeamMatchByMatchReport, WriteIndividualMatchByMatchReport};
    for (Writer writer : writers) {
        for (const Form& f : kForms) {
            SCOPED_TRACE(f.ext);
            UseForm(f.form);
            // Starts with an old text, so the comparison below shows that a failure replaces the
            // message and does not add to it.
            std::string error = "old";
            EXPECT_FALSE(writer(GetMainOptions(), gSeason, root + "/missing/team.gbg", &error));
            EXPECT_EQ(error, "The report " + PathInText(root + "/missing/team.gbg") +
                                 " could not be written: folder does not exist.");
            // A full disk: false and the reason; no report is put in place.
            const std::string full = gConfig.ReportFilePath("full.gbg");
            platform::SimulateSaveFailures(1);
            EXPECT_FALSE(writer(GetMainOptions(), gSeason, full, &error));
            // Switched off before the next save, because the last step of the loop writes a report
            // that must succeed.
            platform::SimulateSaveFailures(0);
            EXPECT_EQ(error, "The report " + PathInText(full) + " could not be written completely: disk full.");
            // A report that failed part way must leave no file under its name, or it could be
            // taken for a finished one.
            EXPECT_FALSE(fs::exists(full));
            // The report XML writer is ready for the next report.
            EXPECT_TRUE(writer(GetMainOptions(), gSeason, gConfig.ReportFilePath("team.gbg"), &error)) << error;
        }
    }
}

}  // namespace
