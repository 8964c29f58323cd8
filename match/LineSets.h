// Who won a singles or doubles line: the sets each side won from the line's
// five set scores. The one rule behind the match's tallies and line winners,
// the reports' line outcome and the live page's score.
#pragma once

#include "match/MatchRecords.h"
#include "match/SetCodes.h"

struct LineSets {
    int setsWon[2] = {0, 0};  // visitor, home
    int winner = -1;  // the side with more sets: 0 visitor, 1 home; -1 when equal
    int playedSets = 0;  // number of the last set with a value on either side; 0 without scores
    bool unfinished = false;  // a set holds a code that leaves the line unfinished
};

// Per set in order: the side with more games gains a set; a value on either
// side extends the played sets to it; a code counted kWinsLine (retirement)
// makes the tally 1 to 0 for its side (the home side's when both have one);
// one counted kLeavesUnfinished (unfinished) on either side makes it 0 to 0
// and the line unfinished. The sets after a code still count. Any other
// value, the codes counted kAsGames included, counts as games.
LineSets CountLineSets(const int (&sets)[2][kSetsPerLine]);
