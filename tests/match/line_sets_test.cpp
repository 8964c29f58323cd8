// Who won a line: the sets each side won from the five set scores, with the
// retirement and unfinished codes, and the line winner a match gives for it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

#include "MatchBuilders.h"
#include "match/LineSets.h"
#include "match/MoxtnGame.h"

namespace {

// Each row goes through two layers: CountLineSets on the bare scores, then the match's winner
// calls on whole line records. The two can differ on purpose, so a row states both expectations.
TEST(LineSets, SetsWonWinnerPlayedSetsAndTheCodes) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, int>> sets;  // visitor-home per set
        int visitor, home;  // sets won
        int winner;
        int playedSets;
        bool unfinished;
        int lineWinner;  // MoxtnGame::SinglesWinner
    } const cases[] = {
        {"no scores", {}, 0, 0, -1, 0, false, kLineNoDecision},
        {"straight sets", {{6, 4}, {6, 3}}, 2, 0, 0, 2, false, kLineVisitor},
        {"three sets to the home side", {{4, 6}, {6, 3}, {3, 6}}, 1, 2, 1, 3, false, kLineHome},
        {"one set each", {{6, 4}, {4, 6}}, 1, 1, -1, 2, false, kLineNoDecision},
        {"equal games win no set", {{6, 6}, {6, 2}}, 1, 0, 0, 2, false, kLineVisitor},
        {"a set without games inside the played sets", {{6, 0}, {0, 0}, {0, 6}}, 1, 1, -1, 3, false, kLineNoDecision},
        {"only the fifth set", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {7, 5}}, 1, 0, 0, 5, false, kLineVisitor},
        {"retirement replaces the earlier sets", {{3, 6}, {96, 0}}, 1, 0, 0, 2, false, kLineVisitor},
        {"the home side's retirement", {{6, 3}, {6, 4}, {0, 96}}, 0, 1, 1, 3, false, kLineHome},
        {"later sets still add after a retirement", {{96, 0}, {0, 6}, {0, 6}}, 1, 2, 1, 3, false, kLineHome},
        {"a retirement on both sides goes to the home side", {{96, 96}}, 0, 1, 1, 1, false, kLineHome},
        {"unfinished resets the tally", {{6, 3}, {95, 0}}, 0, 0, -1, 2, true, kLineCoded},
        {"unfinished in the home cell", {{6, 4}, {0, 95}}, 0, 0, -1, 2, true, kLineCoded},
        {"a set after unfinished still counts", {{95, 0}, {6, 0}}, 1, 0, 0, 2, true, kLineCoded},
        {"a default counts as games", {{99, 0}}, 1, 0, 0, 1, false, kLineCoded},
        {"a forfeit in the home cell", {{0, 98}}, 0, 1, 1, 1, false, kLineCoded},
        {"a walkover in a later set", {{4, 6}, {97, 0}}, 1, 1, -1, 2, false, kLineCoded},
    };
    // One match serves all rows, because each line is passed in as an argument and no line is
    // stored in the match.
    const auto match = std::make_unique<MoxtnGame>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh zeroed record per row keeps scores of an earlier row out; sets a row leaves out
        // start at 0-0.
        SinglesLineRecord line{};
        matchtest::Sets(line.sets, c.sets);
        // Order matters to the tally: 3-6 then 96-0 goes from 0-1 to 1-0, while 96-0, 0-6, 0-6
        // goes from 1-0 to 1-2.
        const LineSets counted = CountLineSets(line.sets);
        EXPECT_EQ(counted.setsWon[0], c.visitor);
        EXPECT_EQ(counted.setsWon[1], c.home);
        // The winner is a side index, 0 or 1, and -1 when the sets are level, 0-0 included.
        EXPECT_EQ(counted.winner, c.winner);
        // This is the position of the last set with a score, not a count of scored sets: 6-0, 0-0,
        // 0-6 gives 3.
        EXPECT_EQ(counted.playedSets, c.playedSets);
        EXPECT_EQ(counted.unfinished, c.unfinished);
        // A doubles line is decided by the same rule.
        DoublesLineRecord pair{};
        matchtest::Sets(pair.sets, c.sets);
        // A code other than 96 outranks the tally: 99-0 has set winner 0, yet the line is
        // kLineCoded.
        EXPECT_EQ(match->SinglesWinner(line), c.lineWinner);
        EXPECT_EQ(match->DoublesWinner(pair), c.lineWinner);
    }
}

}  // namespace
