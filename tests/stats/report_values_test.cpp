// The values the statistics reports share: records, percentages, marks,
// streaks, last-ten results, dotted dates and texts, and the opponent.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "match/MoxtnGame.h"
#include "stats/ReportValues.h"

// A record text leaves the tied count out when it is 0, so {12, 3, 0} gives "12-3" and {12, 3, 1}
// gives "12-3-1". Percentages are five characters wide, with a blank where the 1 of "1.000"
// stands, so that columns line up.
TEST(ReportValues, RecordsPercentagesAndMarks) {
    EXPECT_EQ(RecordText({12, 3, 0}), "12-3");
    EXPECT_EQ(RecordText({12, 3, 1}), "12-3-1");
    EXPECT_EQ(WonLostText(0, 0), "0-0");
    EXPECT_EQ(PctText(3, 1), " .750");
    EXPECT_EQ(PctText(4, 0), "1.000");
    EXPECT_EQ(PctText(0, 0), " .000");
    EXPECT_EQ(PctText(INT_MAX, 1), "1.000");  // the decisions are summed past the int range
    EXPECT_EQ(ResultMark(kResultWon, false), "W");
    EXPECT_EQ(ResultMark(kResultLost, false), "L");
    EXPECT_EQ(ResultMark(kResultTied, false), "T");
    EXPECT_EQ(ResultMark(kResultUnplayed, false), "");
    // The second argument wins over the result: even a won match is marked "sus".
    EXPECT_EQ(ResultMark(kResultWon, true), "sus");
    // Blanks and zero bytes count for neither side: five W and two L among the ten entries give
    // "5-2".
    const char last10[kLastResults] = {'W', 'L', ' ', 'W', 'W', 0, 0, 'L', 'W', 'W'};
    EXPECT_EQ(LastTenText(last10), "5-2");
}

// The three forms of a streak the tables print, each under its own name.
TEST(ReportValues, StreakForms) {
    struct Case {
        int streak;
        const char* compact;
        const char* aligned;
        const char* spaced;
    } const cases[] = {
        {3, "W3", "W 3", "W 3"},         {-2, "L2", "L 2", "L 2"}, {12, "W12", "W12", "W 12"},
        {-105, "L105", "L105", "L 105"}, {0, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.streak);
        EXPECT_EQ(CompactStreakText(c.streak), c.compact);
        // The aligned form pads the number to two places, so 3 gives "W 3" and 12 gives "W12"; a
        // third digit widens the text.
        EXPECT_EQ(AlignedStreakText(c.streak), c.aligned);
        EXPECT_EQ(SpacedStreakText(c.streak), c.spaced);
    }
}

TEST(ReportValues, DottedDatesAndTexts) {
    struct Case {
        const char* date;
        int width;
        const char* shown;
    } const cases[] = {
        {"March 15, 2021", 12, "March 15...."},  // cut at the comma
        {"Sep 1, 2003", 12, "Sep 1, 2003."},  // fits: only filled
        {"Feb 3 2004", 12, "Feb 3 2004.."},
        {"September 18, 2021", 12, "September 18"},
        {"Wednesday December 31, 2025", 12, "Wednesday De"},  // still too long: cut
        {"", 5, "....."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        // The comma matters just when the date is too long: "March 15, 2021" has 14 characters for
        // 12 places, so it is cut to "March 15" and gets four dots, while "Sep 1, 2003" has 11 and
        // keeps its year.
        EXPECT_EQ(DottedDate(c.date, c.width), c.shown);
    }
    // The cut at 30 characters ends on the blank after "the", and that blank is turned into a dot
    // like the blanks typed after "Lake College" below.
    EXPECT_EQ(DotFilled("North State University of the West", 30), "North State University of the.");
    EXPECT_EQ(DotFilled("Lake College   ", 15), "Lake College...");
}

TEST(ReportValues, OpponentIsTheOtherSideOrTheTournament) {
    MoxtnGame match;
    match.Clear();
    SetField(match.team[0].name, "North State");
    SetField(match.team[1].name, "Caf\xE9 College");
    // The rank belongs to side 1, so it shows when side 0 asks for its opponent. Upper case leaves
    // the byte above 127 as it is.
    match.natRank[1] = 12;
    EXPECT_EQ(OpponentText(match, 0, false), "#12 Caf\xE9 College");
    EXPECT_EQ(OpponentText(match, 0, true), "#12 CAF\xE9 COLLEGE");
    EXPECT_EQ(OpponentText(match, 1, false), "North State");
    // In a tournament the tournament's name takes the opponent's place, without a rank and not put
    // in upper case.
    match.tournament = 1;
    SetField(match.tourName, "Spring Open");
    EXPECT_EQ(OpponentText(match, 0, true), "Spring Open");
}
