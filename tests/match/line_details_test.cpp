// The details of one line: what the details dialogs show from the line and
// its grid, what they store back, and the ranking texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "match/LineDetails.h"
#include "tests/match/MatchBuilders.h"

namespace {

// Builds the grid for one singles line. Row 1 is home and row 2 is visitor; column 1 holds the
// name and columns 2 to 6 the games of the five sets. Both arrays need six entries, because the
// size in the parameter is not checked by the language.
LineGridText SinglesGrid(const char* home[6], const char* visitor[6]) {
    LineGridText grid(kSinglesGridRows);
    for (int c = 0; c < 6; ++c) {
        grid.SetCell(c + 1, 1, home[c]);
        grid.SetCell(c + 1, 2, visitor[c]);
    }
    return grid;
}

TEST(LineDetails, SinglesLoadShowsLineAndGrid) {
    SinglesLineRecord line{};
    // In the record, index 1 is the home side and index 0 the visitor, the reverse of the order of
    // the grid rows.
    SetField(line.info[1], "(10-2)");
    SetField(line.info[0], "(3-9)");
    line.natRank[1] = 12;
    // A ranking of zero or below means none and is shown as blank, as is an order of zero.
    line.natRank[0] = 0;
    line.regRank[0] = -3;
    line.regRank[1] = 4;
    line.order = 0;
    SetField(line.asflight, "FLIGHT A");
    SetField(line.touropp, "Stanford");
    line.ties[1][1] = 7;
    line.ties[0][1] = 0;
    line.ties[1][4] = 3;  // a tie-break kept for a set without games
    const char* home[] = {"Ann Lee", "6", "6", "", "", ""};
    const char* visitor[] = {"Doe, Jane", "4", "7", "", "", ""};
    const LineDetailsText t = LoadSinglesDetails(line, SinglesGrid(home, visitor), 3);

    EXPECT_EQ(t.caption, "Singles Flight 3 details");
    EXPECT_EQ(t.homeName, "Ann Lee");
    EXPECT_EQ(t.visitorName, "Doe, Jane");
    EXPECT_EQ(t.homePre, "(10-2)");
    EXPECT_EQ(t.visitorPre, "(3-9)");
    EXPECT_EQ(t.homeRank, "12");
    EXPECT_EQ(t.visitorRank, "");
    EXPECT_EQ(t.homeRankReg, "4");
    EXPECT_EQ(t.visitorRankReg, "");
    EXPECT_EQ(t.order, "");
    EXPECT_EQ(t.flight, "FLIGHT A");
    EXPECT_EQ(t.tourOpp, "Stanford");
    // A tie-break is blank only when both sides are zero. In set 2 the score 7 to 0 shows its
    // zero, and set 5 gives "3" and "0" although it is hidden. Whether it is shown follows the
    // games: set 1 at 6-4 is shown even without a tie-break.
    const char* homeTie[] = {"", "7", "", "", "3"};
    const char* visitorTie[] = {"", "0", "", "", "0"};
    const bool shown[] = {true, true, false, false, false};
    for (int k = 0; k < kSetsPerLine; ++k) {
        SCOPED_TRACE("set " + std::to_string(k + 1));
        EXPECT_EQ(t.homeGames[k], home[k + 1]);
        EXPECT_EQ(t.visitorGames[k], visitor[k + 1]);
        EXPECT_EQ(t.homeTie[k], homeTie[k]);
        EXPECT_EQ(t.visitorTie[k], visitorTie[k]);
        EXPECT_EQ(t.tieShown[k], shown[k]);
    }
}

// Done without an edit writes back what was loaded, hidden fields included.
TEST(LineDetails, DoneWithoutEditsKeepsTheLine) {
    auto g = matchtest::DualMatch();
    SinglesLineRecord& s = g->singles[0];
    // The fifth set has no games in the grid below, so this tie-break is hidden in the dialog and
    // has to survive the round trip unseen.
    s.ties[1][4] = 5;
    SetField(s.asflight, "R1");
    SetField(s.touropp, "Opponent U");
    const SinglesLineRecord before = s;
    const char* home[] = {"x", "6", "6", "6", "", ""};
    const char* visitor[] = {"y", "4", "7", "3", "", ""};
    StoreSinglesDetails(LoadSinglesDetails(s, SinglesGrid(home, visitor), 1), s);
    // memcmp compares the whole field, so bytes behind the end of the text must be unchanged too.
    EXPECT_EQ(std::memcmp(s.info, before.info, sizeof s.info), 0);
    EXPECT_EQ(std::memcmp(s.natRank, before.natRank, sizeof s.natRank), 0);
    EXPECT_EQ(std::memcmp(s.regRank, before.regRank, sizeof s.regRank), 0);
    EXPECT_EQ(std::memcmp(s.ties, before.ties, sizeof s.ties), 0);
    EXPECT_EQ(s.order, before.order);
    EXPECT_EQ(std::string(FieldText(s.asflight)), "R1");
    EXPECT_EQ(std::string(FieldText(s.touropp)), "Opponent U");

    DoublesLineRecord& d = g->doubles[1];
    const DoublesLineRecord dBefore = d;
    // The empty grid leaves every set without games, and the tie-breaks must be kept all the same.
    StoreDoublesDetails(LoadDoublesDetails(d, LineGridText(kDoublesGridRows), 2), d);
    EXPECT_EQ(std::memcmp(d.ties, dBefore.ties, sizeof d.ties), 0);
    EXPECT_EQ(d.order, dBefore.order);
}

TEST(LineDetails, StoreReadsTypedTexts) {
    LineDetailsText t;
    t.homePre = "  (4-1)\t";
    // The control character in front is trimmed just like blanks and tabs.
    t.visitorPre = "\x01 (2-2) ";
    t.homeRank = "15";
    // Text that is no number is stored as zero, and so is an empty box.
    t.visitorRank = "abc";
    t.homeRankReg = "";
    t.visitorRankReg = " 8";
    t.order = "3";
    t.flight = "R2";
    // Longer than its field: only the first 22 characters are kept, up to the t of "team".
    t.tourOpp = "A very long opponent team name";
    t.homeTie = {"7", "", "x", "", ""};
    t.visitorTie = {"5", "", "", "", "-1"};
    SinglesLineRecord line{};
    // An old value under a box left blank. It must become zero, so storing overwrites and does not
    // skip empty texts.
    line.ties[1][3] = 9;
    StoreSinglesDetails(t, line);
    EXPECT_EQ(std::string(FieldText(line.info[1])), "(4-1)");
    EXPECT_EQ(std::string(FieldText(line.info[0])), "(2-2)");
    EXPECT_EQ(line.natRank[1], 15);
    EXPECT_EQ(line.natRank[0], 0);
    EXPECT_EQ(line.regRank[1], 0);
    EXPECT_EQ(line.regRank[0], 8);
    EXPECT_EQ(line.order, 3);
    EXPECT_EQ(std::string(FieldText(line.asflight)), "R2");
    EXPECT_EQ(std::string(FieldText(line.touropp)), "A very long opponent t");
    const int home[] = {7, 0, 0, 0, 0};
    const int visitor[] = {5, 0, 0, 0, -1};
    for (int k = 0; k < kSetsPerLine; ++k) {
        SCOPED_TRACE("set " + std::to_string(k + 1));
        EXPECT_EQ(line.ties[1][k], home[k]);
        EXPECT_EQ(line.ties[0][k], visitor[k]);
    }
}

TEST(LineDetails, DoublesShowsPairsAndPairGames) {
    DoublesLineRecord line{};
    line.order = 2;
    LineGridText grid(kDoublesGridRows);
    // The first entry is a filler, so that the index equals the grid row: rows 1 and 2 are the
    // home pair, rows 3 and 4 the visitors.
    const char* names[] = {"", "Ann Lee", "Kim Park", "Doe, Jane", "Smith, John"};
    for (int row = 1; row <= 4; ++row) grid.SetCell(1, row, names[row]);
    grid.SetCell(2, 1, "8");
    grid.SetCell(2, 3, "6");
    // The games of a pair are read from its first row, 1 or 3. This text stands in the second
    // partner's row and must neither appear as games nor make set 2 count as played.
    grid.SetCell(3, 2, "greyed");
    const LineDetailsText t = LoadDoublesDetails(line, grid, 4);
    EXPECT_EQ(t.caption, "Doubles Flight 4 details");
    EXPECT_EQ(t.homeName, "Ann Lee\nKim Park");
    EXPECT_EQ(t.visitorName, "Doe, Jane\nSmith, John");
    EXPECT_EQ(t.order, "2");
    EXPECT_EQ(t.homeGames[0], "8");
    EXPECT_EQ(t.visitorGames[0], "6");
    EXPECT_TRUE(t.tieShown[0]);
    EXPECT_EQ(t.homeGames[1], "");
    EXPECT_FALSE(t.tieShown[1]);
}

// One leading # is dropped, then blanks are skipped and the leading digits are read, so "# 5"
// gives 5 and "3x" gives 3. Anything that does not come out above zero becomes blank: "#-2" is
// read as -2 and shows nothing.
TEST(LineDetails, RankingTextOnLeaving) {
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {{"#12", "12"}, {"# 5", "5"}, {"007", "7"}, {"0", ""},   {"-4", ""}, {"#", ""},
                 {"abc", ""},   {"", ""},     {" 9", "9"},  {"3x", "3"}, {"#-2", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        EXPECT_EQ(NormalizeRankText(c.typed), c.shown);
    }
}

}  // namespace
