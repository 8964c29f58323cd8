// Tallies, line winners and the team score of a match, with the line-up and
// tournament lookups they rely on.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/GalList.h"
#include "match/MoxtnGame.h"
#include "season/MainOptions.h"

namespace {

// Sets written as "6-4 3-6 96-0" (visitor first).
void ParseSets(const std::string& text, int (&sets)[2][kSetsPerLine]) {
    // Splits at white space and stops after kSetsPerLine sets. "6-4 3-6" gives sets[0] = 6, 3 and
    // sets[1] = 4, 6. Sets beyond the text are not written, so the caller passes a zeroed line,
    // and an empty text leaves it without scores.
    std::istringstream in(text);
    std::string set;
    int k = 0;
    while (in >> set && k < kSetsPerLine) {
        const auto dash = set.find('-');
        sets[0][k] = std::stoi(set.substr(0, dash));
        sets[1][k] = std::stoi(set.substr(dash + 1));
        ++k;
    }
}

// The number counts from 1, while the match's line arrays and flight tallies are indexed from 0;
// users of it subtract 1.
struct LineSpec {
    int number;  // line (= flight) number
    const char* sets;  // visitor-home per set
};

struct Wlt {
    int won, lost, tied;
};

// Compares the match's own count type with the plain expected one, so that the case table can use
// braced numbers.
bool operator==(const WltCount& a, const Wlt& b) { return a.won == b.won && a.lost == b.lost && a.tied == b.tied; }

// Gives a failed comparison a readable text, as EXPECT_TRUE alone would report only "false".
std::string Show(const WltCount& c) {
    return std::to_string(c.won) + "-" + std::to_string(c.lost) + "-" + std::to_string(c.tied);
}

// The rows are filled by position, so the order of these fields is the order of the values in
// kScoreCases. A field put in between shifts the values after it in each row.
struct ScoreCase {
    const char* label;
    std::vector<LineSpec> singles;
    std::vector<LineSpec> doubles;
    // flags of the match
    int squash, sandvb, indivonly, doublesone, doublestwo, suspended;
    // 'V' or 'H' names the side that forfeits; 0 and a blank both mean no forfeit.
    char forfeitby;
    // Placed in finalScore before the tallies run. With a forfeit by 'H' the entered 0-3 stays;
    // with a blank side the entered 5-2 gives way to the computed 0-0.
    int enteredFinal[2];
    // expectations
    std::vector<int> singlesWinners;  // one per singles line, in order
    std::vector<int> doublesWinners;
    // Looked at only when the row has a singles line; rows with doubles alone hold kNone here as a
    // filler.
    Wlt visitorSingles;  // the first visitor player's overall singles
    Wlt visitorSinglesFlight;  // ... at the first line's flight
    int visitorPlayed;  // ... played flag
    // Can differ from the player's own count: a forfeit code "98-0" credits no player, yet the
    // visitor's totals show 1-0-0.
    Wlt visitorTotalsSingles;
    Wlt visitorTotalsDoubles;
    Wlt homeTotalsSingles;
    int final[2];
    // In these rows it is 0 just where the score ends 0-0 with neither a forfeit nor a suspension.
    int played;
};

// Every singles line puts visitor uni "1n" against home uni "2n" (n = line);
// every doubles line visitor "3n","4n" against home "5n","6n".
std::unique_ptr<MoxtnGame> BuildMatch(const ScoreCase& c) {
    auto g = std::make_unique<MoxtnGame>();
    for (const LineSpec& s : c.singles) {
        SinglesLineRecord& line = g->singles[s.number - 1];
        SetField(line.uni[0], "1" + std::to_string(s.number));
        SetField(line.uni[1], "2" + std::to_string(s.number));
        ParseSets(s.sets, line.sets);
    }
    for (const LineSpec& s : c.doubles) {
        DoublesLineRecord& line = g->doubles[s.number - 1];
        for (int p = 0; p < 4; ++p) SetField(line.uni[p], std::to_string(3 + p) + std::to_string(s.number));
        ParseSets(s.sets, line.sets);
    }
    g->squash = c.squash;
    g->sandvb = c.sandvb;
    g->indivonly = static_cast<std::uint8_t>(c.indivonly);
    g->doublesone = static_cast<std::uint8_t>(c.doublesone);
    g->doublestwo = static_cast<std::uint8_t>(c.doublestwo);
    g->suspended = static_cast<std::uint8_t>(c.suspended);
    g->forfeitby = c.forfeitby;
    // Entered scores go in before ComputeStats runs, which decides whether they stay or are
    // replaced.
    g->finalScore[0] = c.enteredFinal[0];
    g->finalScore[1] = c.enteredFinal[1];
    return g;
}

const Wlt kNone{0, 0, 0};

// Some rows turn on a fine rule. A 96 in the last set takes the line for the side whose cell holds
// it, even at one set each; followed by a set to the other side, it leaves no decision. Doubles
// lines won 2-1 give the score 1-0 under one point, 2-0 under two points, and a point for each
// line without a rule: with one singles win added, 3-1.
const ScoreCase kScoreCases[] = {
    {"straight sets to the visitor",
     {{1, "6-4 6-3"}},
     {},
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     {0, 0},
     {kLineVisitor},
     {},
     {1, 0, 0},
     {1, 0, 0},
     1,
     {1, 0, 0},
     kNone,
     {0, 1, 0},
     {1, 0},
     1},
    {"three sets to the home side",
     {{2, "6-4 3-6 4-6"}},
     {},
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     {0, 0},
     {kLineHome},
     {},
     {0, 1, 0},
     {0, 1, 0},
     1,
     {0, 1, 0},
     kNone,
     {1, 0, 0},
     {0, 1},
     1},
    {"a line without scores is a tie and no point",
     {{1, ""}},
     {},
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     {0, 0},
     {kLineNoDecision},
     {},
     {0, 0, 1},
     {0, 0, 1},
     1,
     {0, 0, 1},
     kNone,
     {0, 0, 1},
     {0, 0},
     0},
    {"retirement in the third set",
     {{1, "6-4 3-6 96-0"}},
     {},
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     {0, 0},
     {kLineVisitor},
     {},
     {1, 0, 0},
     {1, 0, 0},
     1,
     {1, 0, 0},
     kNone,
     {0, 1, 0},
     {1, 0},
     1},
    {"retirement then a set to the home side",
     {{1, "96-0 3-6"}},
     {},
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     {0, 0},
     {kLineNoDecision},
     {},
     {0, 0, 1},
     {0, 0, 1},
     1,
     {0, 0, 1},
     kNone,
     {0, 0, 1},
     {0, 0},
     0},
    {"retirement in the home cell",
     {{1, "6-1 0-96"}},
     {},
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     {0, 0},
     {kLineHome},
     {},
     {0, 1, 0},
     {0, 1, 0},
     1,
     {0, 1, 0},
     kNone,
     {1, 0, 0},
     {0, 1},
     1},
    {"forfeit code credits no player but counts in totals",
     {{1, "98-0"}},
     {},
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     {0, 0},
     {kLineCoded},
     {},
     kNone,
     kNone,
     1,
     {1, 0, 0},
     kNone,
     {0, 1, 0},
     {1, 0},
     1},
    {"default and walkover codes",
     {{1, "0-99"}, {2, "97-0"}},
     {},
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     {0, 0},
     {kLineCoded, kLineCoded},
     {},
     kNone,
     kNone,
     1,
     {1, 1, 0},
     kNone,
     {1, 1, 0},
     {1, 1},
     1},
    {"unfinished line is tied but coded",
     {{1, "6-4 95-0"}},
     {},
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     {0, 0},
     {kLineCoded},
     {},
     {0, 0, 1},
     {0, 0, 1},
     1,
     {0, 0, 1},
     kNone,
     {0, 0, 1},
     {0, 0},
     0},
    {"unfinished code in the home cell",
     {{1, "6-0 6-0 0-95"}},
     {},
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     {0, 0},
     {kLineCoded},
     {},
     {0, 0, 1},
     {0, 0, 1},
     1,
     {0, 0, 1},
     kNone,
     {0, 0, 1},
     {0, 0},
     0},
    {"doubles as one point",
     {},
     {{1, "8-5"}, {2, "8-6"}, {3, "3-8"}},
     0,
     0,
     0,
     1,
     0,
     0,
     0,
     {0, 0},
     {},
     {kLineVisitor, kLineVisitor, kLineHome},
     kNone,
     kNone,
     0,
     kNone,
     {2, 1, 0},
     kNone,
     {1, 0},
     1},
    {"doubles as two points",
     {},
     {{1, "8-5"}, {2, "8-6"}, {3, "3-8"}},
     0,
     0,
     0,
     0,
     1,
     0,
     0,
     {0, 0},
     {},
     {kLineVisitor, kLineVisitor, kLineHome},
     kNone,
     kNone,
     0,
     kNone,
     {2, 1, 0},
     kNone,
     {2, 0},
     1},
    {"doubles split evenly under one point",
     {},
     {{1, "8-5"}, {2, "3-8"}, {3, "0-0"}},
     0,
     0,
     0,
     1,
     0,
     0,
     0,
     {0, 0},
     {},
     {kLineVisitor, kLineHome, kLineNoDecision},
     kNone,
     kNone,
     0,
     kNone,
     {1, 1, 1},
     kNone,
     {0, 0},
     0},
    {"doubles split evenly under two points",
     {},
     {{1, "8-5"}, {2, "3-8"}},
     0,
     0,
     0,
     0,
     1,
     0,
     0,
     {0, 0},
     {},
     {kLineVisitor, kLineHome},
     kNone,
     kNone,
     0,
     kNone,
     {1, 1, 0},
     kNone,
     {0, 0},
     0},
    {"each doubles line a point without a rule",
     {{1, "6-0 6-0"}},
     {{1, "8-5"}, {2, "8-6"}, {3, "3-8"}},
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     {0, 0},
     {kLineVisitor},
     {kLineVisitor, kLineVisitor, kLineHome},
     {1, 0, 0},
     {1, 0, 0},
     1,
     {1, 0, 0},
     {2, 1, 0},
     {0, 1, 0},
     {3, 1},
     1},
    {"squash exhibition line counts at its flight only",
     {{10, "3-0"}},
     {},
     1,
     0,
     0,
     0,
     0,
     0,
     0,
     {0, 0},
     {kLineVisitor},
     {},
     kNone,
     {1, 0, 0},
     1,
     kNone,
     kNone,
     kNone,
     {0, 0},
     0},
    {"squash exhibition line counts in an individual-only match",
     {{10, "3-0"}},
     {},
     1,
     0,
     1,
     0,
     0,
     0,
     0,
     {0, 0},
     {kLineVisitor},
     {},
     {1, 0, 0},
     {1, 0, 0},
     1,
     {1, 0, 0},
     kNone,
     {0, 1, 0},
     {1, 0},
     1},
    {"tennis singles line 10 counts overall",
     {{10, "6-0 6-0"}},
     {},
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     {0, 0},
     {kLineVisitor},
     {},
     {1, 0, 0},
     {1, 0, 0},
     1,
     {1, 0, 0},
     kNone,
     {0, 1, 0},
     {1, 0},
     1},
    {"beach volleyball extra line is left out overall",
     {},
     {{6, "21-10 21-12"}},
     0,
     1,
     0,
     0,
     0,
     0,
     0,
     {0, 0},
     {},
     {kLineVisitor},
     kNone,
     kNone,
     0,
     kNone,
     kNone,
     kNone,
     {0, 0},
     0},
    {"beach volleyball extra line counts when individual-only",
     {},
     {{6, "21-10 21-12"}},
     0,
     1,
     1,
     0,
     0,
     0,
     0,
     {0, 0},
     {},
     {kLineVisitor},
     kNone,
     kNone,
     0,
     kNone,
     {1, 0, 0},
     kNone,
     {1, 0},
     1},
    {"squash leaves doubles line 6 in the overall counts",
     {},
     {{6, "8-5"}},
     1,
     0,
     0,
     0,
     0,
     0,
     0,
     {0, 0},
     {},
     {kLineVisitor},
     kNone,
     kNone,
     0,
     kNone,
     {1, 0, 0},
     kNone,
     {1, 0},
     1},
    {"beach volleyball leaves singles line 10 in the overall counts",
     {{10, "6-0 6-0"}},
     {},
     0,
     1,
     0,
     0,
     0,
     0,
     0,
     {0, 0},
     {kLineVisitor},
     {},
     {1, 0, 0},
     {1, 0, 0},
     1,
     {1, 0, 0},
     kNone,
     {0, 1, 0},
     {1, 0},
     1},
    {"one point wins over two points when both rules are set",
     {},
     {{1, "8-5"}, {2, "8-6"}, {3, "3-8"}},
     0,
     0,
     0,
     1,
     1,
     0,
     0,
     {0, 0},
     {},
     {kLineVisitor, kLineVisitor, kLineHome},
     kNone,
     kNone,
     0,
     kNone,
     {2, 1, 0},
     kNone,
     {1, 0},
     1},
    {"unfinished doubles line is tied but coded",
     {},
     {{1, "6-4 0-95"}},
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     {0, 0},
     {},
     {kLineCoded},
     kNone,
     kNone,
     0,
     kNone,
     {0, 0, 1},
     kNone,
     {0, 0},
     0},
    {"forfeit keeps the entered scores",
     {{1, "6-0 6-0"}},
     {},
     0,
     0,
     0,
     0,
     0,
     0,
     'H',
     {0, 3},
     {kLineVisitor},
     {},
     {1, 0, 0},
     {1, 0, 0},
     1,
     {1, 0, 0},
     kNone,
     {0, 1, 0},
     {0, 3},
     1},
    {"forfeit without lines is played",
     {},
     {},
     0,
     0,
     0,
     0,
     0,
     0,
     'V',
     {0, 0},
     {},
     {},
     kNone,
     kNone,
     0,
     kNone,
     kNone,
     kNone,
     {0, 0},
     1},
    {"suspended match ends 0-0 but played",
     {{1, "6-0 6-0"}},
     {},
     0,
     0,
     0,
     0,
     0,
     1,
     0,
     {0, 0},
     {kLineVisitor},
     {},
     {1, 0, 0},
     {1, 0, 0},
     1,
     {1, 0, 0},
     kNone,
     {0, 1, 0},
     {0, 0},
     1},
    {"suspended forfeit ends 0-0",
     {},
     {},
     0,
     0,
     0,
     0,
     0,
     1,
     'V',
     {5, 0},
     {},
     {},
     kNone,
     kNone,
     0,
     kNone,
     kNone,
     kNone,
     {0, 0},
     1},
    {"blank forfeiting side is no forfeit",
     {},
     {},
     0,
     0,
     0,
     0,
     0,
     0,
     ' ',
     {5, 2},
     {},
     {},
     kNone,
     kNone,
     0,
     kNone,
     kNone,
     kNone,
     {0, 0},
     0},
};

// Builds a fresh match for each row, computes it once and then compares from the inside out: line
// winners, player tallies, side totals, team score. The trace names the row in a failure, and a
// failed ASSERT ends the test with the rows after it not run.
TEST(MatchScore, TalliesWinnersAndTeamScore) {
    for (const ScoreCase& c : kScoreCases) {
        SCOPED_TRACE(c.label);
        auto g = BuildMatch(c);
        g->ComputeStats();

        // The sizes must agree before the loop, which indexes the expected winners by the position
        // of the line in the row.
        ASSERT_EQ(c.singlesWinners.size(), c.singles.size());
        for (std::size_t i = 0; i < c.singles.size(); ++i)
            EXPECT_EQ(g->SinglesWinner(g->singles[c.singles[i].number - 1]), c.singlesWinners[i]) << "singles " << i;
        ASSERT_EQ(c.doublesWinners.size(), c.doubles.size());
        for (std::size_t i = 0; i < c.doubles.size(); ++i)
            EXPECT_EQ(g->DoublesWinner(g->doubles[c.doubles[i].number - 1]), c.doublesWinners[i]) << "doubles " << i;

        // Rows with doubles alone have no singles player to look up.
        if (!c.singles.empty()) {
            const int n = c.singles[0].number;
            const std::string uni = "1" + std::to_string(n);
            // BuildMatch never fills the line-up, and false asks for no new entry. A hit therefore
            // shows that ComputeStats itself added the player from the line's uni.
            MatchPlayerRecord* vp = g->FindPlayerByUni(0, uni.c_str(), false);
            ASSERT_NE(vp, nullptr);
            EXPECT_TRUE(vp->stats.singles == c.visitorSingles) << Show(vp->stats.singles);
            EXPECT_TRUE(vp->stats.singlesByFlight[n - 1] == c.visitorSinglesFlight)
                << Show(vp->stats.singlesByFlight[n - 1]);
            EXPECT_EQ(vp->stats.played, c.visitorPlayed);
            MatchPlayerRecord* hp = g->FindPlayerByUni(1, ("2" + std::to_string(n)).c_str(), false);
            ASSERT_NE(hp, nullptr);
            // A singles line marks its players as played even when it is coded or has no scores.
            EXPECT_EQ(hp->stats.played, 1);
        }
        EXPECT_TRUE(g->totals[0].stats.singles == c.visitorTotalsSingles) << Show(g->totals[0].stats.singles);
        EXPECT_TRUE(g->totals[0].stats.doubles == c.visitorTotalsDoubles) << Show(g->totals[0].stats.doubles);
        EXPECT_TRUE(g->totals[1].stats.singles == c.homeTotalsSingles) << Show(g->totals[1].stats.singles);
        EXPECT_EQ(g->finalScore[0], c.final[0]);
        EXPECT_EQ(g->finalScore[1], c.final[1]);
        EXPECT_EQ(g->played, c.played);
        // Doubles never mark a player as having played.
        for (const LineSpec& d : c.doubles) {
            // Looks up the first visitor of each doubles line; that player must exist in the
            // line-up, with the played flag still 0.
            MatchPlayerRecord* p = g->FindPlayerByUni(0, ("3" + std::to_string(d.number)).c_str(), false);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->stats.played, 0);
        }
    }
}

// Uses flight 2, not flight 1, so that a tally put at the wrong index shows up in
// doublesByFlight[0].
TEST(MatchScore, DoublesCreditAllFourPlayersAtTheirFlight) {
    auto g = std::make_unique<MoxtnGame>();
    DoublesLineRecord& line = g->doubles[1];
    const char* unis[4] = {"1", "2", "3", "4"};
    for (int p = 0; p < 4; ++p) SetField(line.uni[p], unis[p]);
    ParseSets("6-8", line.sets);
    g->ComputeStats();
    for (int p = 0; p < 4; ++p) {
        // Slots 0 and 1 are the visitor's pair, 2 and 3 the home pair.
        const int side = p < 2 ? 0 : 1;
        const MatchPlayerRecord* r = g->FindPlayerByUni(side, unis[p], false);
        ASSERT_NE(r, nullptr);
        // The single set 6-8 goes to the home side, so both visitors take a loss and both home
        // players a win.
        const Wlt want = side == 0 ? Wlt{0, 1, 0} : Wlt{1, 0, 0};
        EXPECT_TRUE(r->stats.doublesByFlight[1] == want) << p;
        EXPECT_TRUE(r->stats.doubles == want) << p;
        EXPECT_TRUE(r->stats.doublesByFlight[0] == kNone) << p;
    }
    // The numbered layout: doubles overall at 35-37, flight 2 at 41-43.
    const MatchPlayerStats& s = g->FindPlayerByUni(1, "3", false)->stats;
    EXPECT_EQ(s.Counter(35), 1);
    // Doubles flights start at counter 38 with three counters each, so flight 2 begins at 38 + 3 =
    // 41 with its wins.
    EXPECT_EQ(s.Counter(41), 1);
    // Counter 1 belongs to no field and 56 lies one past the last flight; both read as 0.
    EXPECT_EQ(s.Counter(1), 0);
    EXPECT_EQ(s.Counter(56), 0);
}

// Each of the three lines breaks one condition but holds a clear score, so a line counted by
// mistake would show in the totals or in the played flag.
TEST(MatchScore, LinesNeedEveryUniAndOnlyTheDualLinesCount) {
    auto g = std::make_unique<MoxtnGame>();
    SetField(g->singles[0].uni[0], "1");  // home side blank: not counted
    ParseSets("6-0 6-0", g->singles[0].sets);
    SetField(g->singles[10].uni[0], "2");  // line 11: beyond the dual lines
    SetField(g->singles[10].uni[1], "3");
    ParseSets("6-0 6-0", g->singles[10].sets);
    // Only three of the four unis are set, which is enough to leave the whole doubles line out.
    for (int p = 0; p < 3; ++p) SetField(g->doubles[0].uni[p], std::to_string(p + 4));
    ParseSets("8-0", g->doubles[0].sets);
    g->ComputeStats();
    EXPECT_FALSE(g->totals[0].stats.IsNonZero());
    EXPECT_FALSE(g->totals[1].stats.IsNonZero());
    EXPECT_EQ(g->played, 0);
}

// Counter 0 is the played flag and 2 to 4 the overall singles. Singles flights start at 5 and
// doubles flights at 38, three counters each, with the overall doubles at 35 to 37. Singles flight
// 10 is thus at 5 + 27 = 32 and doubles flight 6 at 38 + 15 = 53.
TEST(MatchScore, NumberedCountersFollowTheNamedFields) {
    MatchPlayerStats s{};
    s.played = 1;
    // The values differ from field to field, so two counters read from each other's place cannot
    // pass.
    s.singles = {2, 3, 4};
    s.singlesByFlight[0] = {5, 6, 7};
    s.singlesByFlight[9] = {8, 9, 10};
    s.doubles = {11, 12, 13};
    s.doublesByFlight[5] = {14, 15, 16};
    // Also covers numbers without a value behind them: the unused 1, the unset doubles flight at
    // 38, and -1, which is out of range and gives 0.
    const int expect[][2] = {{0, 1},   {1, 0},   {2, 2},   {4, 4},  {5, 5},   {7, 7},   {32, 8},
                             {34, 10}, {35, 11}, {37, 13}, {38, 0}, {53, 14}, {55, 16}, {-1, 0}};
    for (const auto& e : expect) EXPECT_EQ(s.Counter(e[0]), e[1]) << "counter " << e[0];
}

// Applying a match again must give the same tallies everywhere, also in
// the overflow entry that takes unknown unis of a full line-up.
TEST(MatchScore, RepeatedComputeKeepsEveryTallyIncludingOverflow) {
    auto g = std::make_unique<MoxtnGame>();
    // Fills the whole line-up with "100" and up, leaving just the extra entry at index kLineupSize
    // for an unknown uni.
    for (int i = 0; i < kLineupSize; ++i) SetField(g->players[0][i].uni, std::to_string(100 + i));
    SetField(g->singles[0].uni[0], "77");  // not in the full line-up, no "TM" entry
    SetField(g->singles[0].uni[1], "5");
    ParseSets("6-0 6-0", g->singles[0].sets);
    // Run three times: if the overflow entry were not reset with the others, it would show 3-0-0
    // instead of 1-0-0.
    g->ComputeStats();
    g->ComputeStats();
    g->ComputeStats();
    const MatchPlayerRecord& overflow = g->players[0][kLineupSize];
    EXPECT_TRUE(overflow.stats.singles == (Wlt{1, 0, 0})) << Show(overflow.stats.singles);
    EXPECT_EQ(overflow.stats.played, 1);
    EXPECT_TRUE(g->totals[0].stats.singles == (Wlt{1, 0, 0}));
    EXPECT_EQ(g->finalScore[0], 1);
}

// The steps build on one another: the line-up goes from one player to full, and later lookups
// depend on the entries made before them.
TEST(MatchLineup, FindPlayerByUni) {
    auto g = std::make_unique<MoxtnGame>();
    SetField(g->players[1][0].uni, "4");
    SetField(g->players[1][0].name, "Ann Lee");

    // Compares addresses, since the lookup gives the entry in the match itself and callers write
    // through it.
    EXPECT_EQ(g->FindPlayerByUni(1, "4", false), &g->players[1][0]);
    EXPECT_EQ(g->FindPlayerByUni(1, "9", false), nullptr);
    EXPECT_EQ(g->FindPlayerByUni(0, "4", false), nullptr);  // sides are separate
    // A side other than 0 or 1 gives null even when an entry may be created.
    EXPECT_EQ(g->FindPlayerByUni(2, "4", true), nullptr);
    EXPECT_EQ(g->FindPlayerByUni(-1, "4", true), nullptr);

    // create takes the first blank entry and keeps its other fields
    SetField(g->players[1][1].name, "kept");
    // The side has one player, so the new uni goes to entry 1, the first one whose uni is blank.
    MatchPlayerRecord* p = g->FindPlayerByUni(1, "9", true);
    EXPECT_EQ(p, &g->players[1][1]);
    EXPECT_STREQ(p->uni, "9");
    EXPECT_STREQ(p->name, "kept");
    EXPECT_EQ(g->FindPlayerByUni(1, "9", false), p);

    // An empty uni finds the first entry whose uni is empty.
    EXPECT_EQ(g->FindPlayerByUni(1, "", false), &g->players[1][2]);

    // Full line-up: unknown unis go to the "TM" entry when there is one ...
    for (int i = 2; i < kLineupSize; ++i) SetField(g->players[1][i].uni, std::to_string(100 + i));
    // Takes the place of uni "140" in a full line-up. With the "TM" entry removed again below, the
    // same lookup has to change its answer.
    SetField(g->players[1][40].uni, "TM");
    EXPECT_EQ(g->FindPlayerByUni(1, "55", true), &g->players[1][40]);
    // ... and to the overflow entry without one.
    SetField(g->players[1][40].uni, "140");
    EXPECT_EQ(g->FindPlayerByUni(1, "55", true), &g->players[1][kLineupSize]);
    // Without such an entry "TM" is itself an unknown uni and ends in the overflow entry too.
    EXPECT_EQ(g->FindPlayerByUni(1, "TM", true), &g->players[1][kLineupSize]);
    EXPECT_STREQ(g->players[1][kLineupSize].uni, "");  // its uni is not changed
    // A full line-up changes nothing for a lookup that may not create: an unknown uni still gives
    // null.
    EXPECT_EQ(g->FindPlayerByUni(1, "55", false), nullptr);
}

// A full name or the start of one is enough, without regard to case or trailing blanks, as long as
// it fits one player. "Smith" fits both "Smith, John" and "Smithers, Al" and gives null, while
// "Smithe" fits only the second. A blank text finds nobody.
TEST(MatchLineup, FindPlayerByName) {
    auto g = std::make_unique<MoxtnGame>();
    const char* names[] = {"Smith, John", "Smithers, Al", "Jones, Mary  ", "Brown, Ed", "Browning, Kate"};
    for (int i = 0; i < 5; ++i) SetField(g->players[0][i].name, names[i]);

    // The index is the place in names, which is also the line-up slot.
    struct Case {
        const char* text;
        int index;  // -1: null
    } cases[] = {
        {"Smith, John", 0}, {"smith, john  ", 0}, {"Smith", -1},  {"Smithe", 1}, {"JONES", 2}, {"Brown, Ed", 3},
        {"Brown", -1},      {"Browni", 4},        {"Nobody", -1}, {"", -1},      {"   ", -1},  {"Jones, Mary", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MatchPlayerRecord* want = c.index < 0 ? nullptr : &g->players[0][c.index];
        EXPECT_EQ(g->FindPlayerByName(0, c.text), want);
    }
    EXPECT_EQ(g->FindPlayerByName(1, "Smith, John"), nullptr);
    // Accented letters compare without case too.
    SetField(g->players[1][0].name, "B\xE9la");
    // \xC9 and \xE9 are the capital and small form of the same accented letter in Latin-1; folding
    // only A to Z would miss this match.
    EXPECT_EQ(g->FindPlayerByName(1, "B\xC9LA"), &g->players[1][0]);
}

// A rank of 0 means unranked and gives an empty text. A set rank gives "#", the number and a
// blank, so that a name can follow directly.
TEST(MatchRanks, PrefixesAreIndependentTexts) {
    auto g = std::make_unique<MoxtnGame>();
    g->natRank[0] = 7;
    g->regRank[1] = 12;
    g->singles[0].natRank[1] = 3;
    g->singles[0].regRank[0] = 40;
    g->doubles[2].natRank[0] = 1;
    g->doubles[2].regRank[1] = 2;

    EXPECT_EQ(g->TeamRankPrefix(0), "#7 ");
    EXPECT_EQ(g->TeamNatRankPrefix(0), "#7 ");
    EXPECT_EQ(g->TeamNatRankPrefix(1), "");
    EXPECT_EQ(g->TeamRegRankPrefix(1), "#12 ");
    // The side is the first argument and the line the second; side 1 has the national rank 3 while
    // side 0 has only a regional one.
    EXPECT_EQ(g->SinglesRankPrefix(1, g->singles[0]), "#3 ");
    EXPECT_EQ(g->SinglesNatRankPrefix(0, g->singles[0]), "");
    EXPECT_EQ(g->SinglesRegRankPrefix(0, g->singles[0]), "#40 ");
    EXPECT_EQ(g->DoublesRankPrefix(0, g->doubles[2]), "#1 ");
    EXPECT_EQ(g->DoublesNatRankPrefix(1, g->doubles[2]), "");
    EXPECT_EQ(g->DoublesRegRankPrefix(1, g->doubles[2]), "#2 ");
    // Two prefixes in one expression keep their own texts.
    EXPECT_EQ(g->TeamNatRankPrefix(0) + g->TeamRegRankPrefix(1), "#7 #12 ");
    // A regional match still shows the national ranking, and nothing without one.
    g->region = 1;
    EXPECT_EQ(g->TeamRankPrefix(0), "#7 ");
    // This side has the regional rank 12, which does not step in for the missing national one.
    EXPECT_EQ(g->TeamRankPrefix(1), "");
}

// Fills each source of the notes once and compares the whole list, so the order of the lines is
// tested along with their texts.
TEST(MatchBoxNotes, AllParts) {
    auto g = std::make_unique<MoxtnGame>();
    SetField(g->team[0].name, "North State");
    SetField(g->recordText[0], "(10-2)");
    g->natRank[0] = 7;
    g->regRank[0] = 2;
    // The home side has no name or national rank set, so its line shows the default "Home team"
    // and leaves the national part out.
    SetField(g->recordText[1], "(3-4)");
    g->regRank[1] = 9;
    const int dOrder[] = {2, 3, 1};
    for (int i = 0; i < 3; ++i) g->doubles[i].order = dOrder[i];
    for (int i = 0; i < 6; ++i) g->singles[i].order = i + 1;
    // Note 0 is left blank and must give no empty line in the result.
    SetField(g->notes[1], "Played indoors");
    SetField(g->officials[0], "Pat Ref");
    SetField(g->duration, "2:45");
    g->attendance = 120;

    GalList list;
    GalListInit(&list);
    // An entry from before the call; it must be gone afterwards, as BuildBoxNotes replaces what
    // the list held.
    GalListAddStr(&list, "stale");
    g->BuildBoxNotes(&list);
    std::vector<std::string> lines;
    // The texts are copied into strings here, because the list is freed before they are compared.
    for (int i = 0; i < GalListCount(&list); ++i) lines.emplace_back(GalListStr(&list, i));
    GalListFree(&list);
    const std::vector<std::string> want = {
        "North State (10-2); National ranking #7; Regional ranking #2",
        "Home team (3-4); Regional ranking #9",
        "Order of finish: Doubles (3,1,2); Singles (1,2,3,4,5,6)",
        "Played indoors",
        "Official: Pat Ref  T-2:45  A-120  ",
    };
    EXPECT_EQ(lines, want);
}

TEST(MatchBoxNotes, OrderOfFinishVariants) {
    // The notes list line numbers by finishing place. With orders {0, 2} nobody holds place 1, so
    // its number is missing but its comma stays: "(,2)".
    struct Case {
        const char* label;
        int squash, sandvb, indivonly;
        // Lines not given in a row are 0, which means no place. The six doubles lines allow places
        // 1 to 6, so the 7 in one row is skipped.
        int dOrder[6];
        int sOrder[10];
        // An empty list means no line at all, not a line with empty brackets.
        std::vector<std::string> want;
    } cases[] = {
        {"missing first place gives a leading comma",
         0,
         0,
         0,
         {0, 2},
         {},
         {"Order of finish: Doubles (,2); Singles ()"}},
        {"squash lists singles only", 1, 0, 0, {1}, {0, 0, 2, 1}, {"Order of finish: Singles (4,3)"}},
        {"beach volleyball lists doubles only", 0, 1, 0, {0, 1}, {}, {"Order of finish: Doubles (2); "}},
        {"individual-only shows no order", 0, 0, 1, {1}, {1}, {}},
        {"orders out of range are not listed",
         0,
         0,
         0,
         {7, 1},
         {11, 0, 2},
         {"Order of finish: Doubles (2); Singles (,3)"}},
        {"no order at all", 0, 0, 0, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto g = std::make_unique<MoxtnGame>();
        g->squash = c.squash;
        g->sandvb = c.sandvb;
        g->indivonly = static_cast<std::uint8_t>(c.indivonly);
        for (int i = 0; i < 6; ++i) g->doubles[i].order = c.dOrder[i];
        for (int i = 0; i < 10; ++i) g->singles[i].order = c.sOrder[i];
        // The match has no other notes, ranks or officials, so the order of finish is the only
        // line that can appear.
        EXPECT_EQ(g->BoxNotes(), c.want);
    }
}

// AddTourTeam returns the index of the entry, whether new or found, and -1 when a new team has no
// room.
TEST(MatchTournament, TeamTable) {
    auto g = std::make_unique<MoxtnGame>();
    TourTeamRecord t{};
    SetField(t.id, "UCLA");
    SetField(t.name, "California, Los Angeles");
    EXPECT_EQ(g->AddTourTeam(t), 0);
    EXPECT_EQ(g->AddTourTeam(t), 0);  // already there
    // Copied raw because SetField would trim the blanks before AddTourTeam could. The 9 bytes are
    // eight characters and the terminator.
    std::memcpy(t.id, "STAN    ", 9);  // trailing blanks are trimmed on entry
    EXPECT_EQ(g->AddTourTeam(t), 1);
    EXPECT_STREQ(g->tourTeams[1].id, "STAN");
    EXPECT_EQ(g->FindTourTeam("STAN  "), &g->tourTeams[1]);
    EXPECT_EQ(g->FindTourTeam("stan"), nullptr);  // ids compare exactly

    // Two entries are taken, so the rest of the table is filled from index 2, each id naming its
    // own index.
    for (int i = 2; i < kTourTeams; ++i) {
        SetField(t.id, "T" + std::to_string(i));
        ASSERT_EQ(g->AddTourTeam(t), i);
    }
    SetField(t.id, "EXTRA");
    EXPECT_EQ(g->AddTourTeam(t), -1);
    SetField(t.id, "T50");
    // A team already listed is found even in a full table, at the index it was given when "T50"
    // was added.
    EXPECT_EQ(g->AddTourTeam(t), 50);
}

// A player is identified by team and name together, so the same name under another team gets an
// entry of its own. Adding compares the trimmed text, while finding compares normalised names.
TEST(MatchTournament, PlayerTable) {
    auto g = std::make_unique<MoxtnGame>();
    EXPECT_EQ(g->AddTourPlayer("UCLA  ", "John Smith  "), 0);
    EXPECT_EQ(g->AddTourPlayer("UCLA", "John Smith"), 0);
    EXPECT_EQ(g->AddTourPlayer("STAN", "John Smith"), 1);
    EXPECT_STREQ(g->tourPlayers[0].teamId, "UCLA");
    EXPECT_STREQ(g->tourPlayers[0].name, "John Smith");
    // Names compare in their normalised form.
    EXPECT_EQ(g->FindTourPlayer("UCLA ", "SMITH, JOHN"), &g->tourPlayers[0]);
    EXPECT_EQ(g->FindTourPlayer("USC", "John Smith"), nullptr);
    // An entry is added unless its text is there: another spelling of the
    // same player is an entry of its own.
    EXPECT_EQ(g->AddTourPlayer("UCLA", "SMITH, JOHN"), 2);
    // Three entries are used by now; the loop fills the remaining ones so that the next add has no
    // room.
    for (int i = 3; i < kTourPlayers; ++i) ASSERT_EQ(g->AddTourPlayer("T", "P" + std::to_string(i)), i);
    EXPECT_EQ(g->AddTourPlayer("T", "One more"), -1);
}

// The two tables treat their free entries differently: sorting teams moves them to the front,
// sorting players leaves them at the end. Code that walks a sorted table must allow for either.
TEST(MatchTournament, SortsPlaceFreeEntries) {
    auto g = std::make_unique<MoxtnGame>();
    TourTeamRecord t{};
    // Two teams share the name "Beta", so only the id can decide that AAA comes before ZED.
    const char* teams[][2] = {{"ZED", "Beta"}, {"ALF", "Alpha"}, {"AAA", "Beta"}};
    for (auto& row : teams) {
        SetField(t.id, row[0]);
        SetField(t.name, row[1]);
        g->AddTourTeam(t);
    }
    g->SortTourTeams();
    // free entries (empty names) first, then by name and id
    EXPECT_TRUE(FieldBlank(g->tourTeams[0].id));
    // With the free entries in front, the three teams fill the last three places.
    EXPECT_STREQ(g->tourTeams[kTourTeams - 3].id, "ALF");
    EXPECT_STREQ(g->tourTeams[kTourTeams - 2].id, "AAA");
    EXPECT_STREQ(g->tourTeams[kTourTeams - 1].id, "ZED");

    g->AddTourPlayer("UCLA", "Zoe Adams");
    g->AddTourPlayer("STAN", "Bob Young");
    g->AddTourPlayer("AAA", "Zoe Adams");
    g->SortTourPlayersByName();
    EXPECT_STREQ(g->tourPlayers[0].teamId, "AAA");  // ADAMS,ZOE from two teams: by team id
    EXPECT_STREQ(g->tourPlayers[1].teamId, "UCLA");
    // Names sort by their normalised form, last name first, so ADAMS comes before YOUNG although
    // "Bob" precedes "Zoe". The stored text stays as typed.
    EXPECT_STREQ(g->tourPlayers[2].name, "Bob Young");
    EXPECT_TRUE(FieldBlank(g->tourPlayers[3].teamId));
    EXPECT_TRUE(FieldBlank(g->tourPlayers[kTourPlayers - 1].teamId));

    // Now the team id decides: STAN moves ahead of UCLA, and the free entries remain behind the
    // players.
    g->SortTourPlayersByCode();
    EXPECT_STREQ(g->tourPlayers[0].teamId, "AAA");
    EXPECT_STREQ(g->tourPlayers[1].teamId, "STAN");
    EXPECT_STREQ(g->tourPlayers[2].teamId, "UCLA");
    EXPECT_TRUE(FieldBlank(g->tourPlayers[3].teamId));
}

// The first checks are the defaults of a new match. Then values are set in many places, and Clear
// must bring back the defaults, not just zeros.
TEST(MatchClear, ResetsEverythingButTheReaderState) {
    auto g = std::make_unique<MoxtnGame>();
    EXPECT_STREQ(g->team[0].id, "VIS");
    EXPECT_STREQ(g->team[1].id, "HOME");
    EXPECT_STREQ(g->team[0].name, "Visitors");
    EXPECT_STREQ(g->team[1].name, "Home team");
    EXPECT_STREQ(g->totals[0].name, "Totals");
    EXPECT_STREQ(g->totals[1].name, "Totals");
    EXPECT_EQ(g->periods, 5);

    // The entries written here lie at the far ends of their tables, overflow entries included, so
    // a clear that stops short is noticed.
    SetField(g->players[1][kLineupSize].uni, "X");
    g->players[0][kLineupSize].stats.singles.won = 3;
    g->singles[199].order = 4;
    g->doubles[149].sets[1][4] = 6;
    SetField(g->tourPlayers[299].teamId, "T");
    SetField(g->officials[3], "Ref");
    g->squash = 1;
    g->indwlt = 1;
    g->loadedAs = "G1";
    g->fileName = "G1";
    g->rdLine = 9;
    g->Clear();
    EXPECT_STREQ(g->players[1][kLineupSize].uni, "");
    EXPECT_EQ(g->players[0][kLineupSize].stats.singles.won, 0);
    EXPECT_EQ(g->singles[199].order, 0);
    EXPECT_EQ(g->doubles[149].sets[1][4], 0);
    EXPECT_TRUE(FieldBlank(g->tourPlayers[299].teamId));
    EXPECT_TRUE(FieldBlank(g->officials[3]));
    EXPECT_EQ(g->squash, 0);
    EXPECT_EQ(g->indwlt, 0);
    EXPECT_EQ(g->loadedAs, "");
    EXPECT_EQ(g->fileName, "");
    // The one value set above that must survive, since it belongs to the reader and not to the
    // match.
    EXPECT_EQ(g->rdLine, 9);
    EXPECT_STREQ(g->team[1].name, "Home team");
}

TEST(MatchFields, SetFieldCutsTrimsAndTerminates) {
    char f[9];
    // Filled with 'x' first, so a terminator found later can only have come from SetField.
    std::memset(f, 'x', sizeof f);
    // Nine bytes hold eight characters and the terminator, so the eleven letters are cut after
    // "H".
    SetField(f, "ABCDEFGHIJK");
    EXPECT_STREQ(f, "ABCDEFGH");
    SetField(f, "AB   ");
    EXPECT_STREQ(f, "AB");
    EXPECT_EQ(f[8], '\0');
    SetField(f, "ABCDEFG  Z");  // cut first, then trimmed
    EXPECT_STREQ(f, "ABCDEFG");
    EXPECT_TRUE(FieldBlank(f) == false);
    SetField(f, "   ");
    EXPECT_TRUE(FieldBlank(f));
    // A field without terminator is never read past its size.
    char raw[4] = {'a', 'b', 'c', 'd'};
    // All four bytes are text, so the length has to come from the array's size.
    EXPECT_EQ(FieldText(raw), "abcd");
}

}  // namespace

namespace {

TEST(MatchInclude, FiltersFollowTheIncludeMode) {
    // Each row sets one mode against the flags it looks at. Conference follows league, region
    // follows region, and home and away pick one side of a match that is not neutral. A listed
    // tournament team is left out in the home, away and neutral modes, even when the neutral flag
    // is set.
    struct Case {
        IncludeMode mode;
        int league, region, neutral;
        bool selected;
        bool visitor, home, tournament;  // expected for side 0, side 1, a listed tournament
    } cases[] = {
        {kIncludeAll, 0, 0, 0, false, true, true, true},
        {kIncludeConference, 1, 0, 0, false, true, true, true},
        {kIncludeConference, 0, 1, 0, false, false, false, false},
        {kIncludeRegion, 0, 1, 0, false, true, true, true},
        {kIncludeRegion, 1, 0, 0, false, false, false, false},
        {kIncludeHome, 0, 0, 0, false, false, true, false},
        {kIncludeHome, 0, 0, 1, false, false, false, false},
        {kIncludeAway, 0, 0, 0, false, true, false, false},
        {kIncludeAway, 0, 0, 1, false, false, false, false},
        {kIncludeNeutral, 0, 0, 1, false, true, true, false},
        {kIncludeNeutral, 0, 0, 0, false, false, false, false},
        {kIncludeSelected, 0, 0, 0, true, true, true, true},
        {kIncludeSelected, 0, 0, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " league " + std::to_string(c.league) + " region " +
                     std::to_string(c.region) + " neutral " + std::to_string(c.neutral));
        MainOptions options;
        options.includeMode = c.mode;
        // A selected line starts with the match's file name, followed by a description; "M7" is
        // what ties it to this match.
        if (c.selected) options.selectedMatches.lines = {"M7       Spring trip"};
        auto g = std::make_unique<MoxtnGame>();
        g->fileName = "M7";
        g->league = static_cast<std::uint8_t>(c.league);
        g->region = static_cast<std::uint8_t>(c.region);
        g->neutral = static_cast<std::uint8_t>(c.neutral);
        EXPECT_EQ(g->IncludeGameForSide(0, options), c.visitor);
        EXPECT_EQ(g->IncludeGameForSide(1, options), c.home);
        // A side that is neither 0 nor 1 is refused in each mode, even when all matches are
        // included.
        EXPECT_FALSE(g->IncludeGameForSide(-1, options));
        TourTeamRecord t{};
        SetField(t.id, "UCLA");
        g->AddTourTeam(t);
        // The id is passed with trailing blanks, which must not keep it from matching the listed
        // team.
        EXPECT_EQ(g->IncludeGameForTeam("UCLA  ", options), c.tournament);
        // A team missing from the tournament's table is left out whatever the mode and flags say.
        EXPECT_FALSE(g->IncludeGameForTeam("STAN", options));
    }
}

}  // namespace
