/*
 * Walks the sets once, keeping a running tally that special codes overwrite, and names the winner
 * from the final tally.
 */
#include "match/LineSets.h"

LineSets CountLineSets(const int (&sets)[2][kSetsPerLine]) {
    LineSets out;
    for (int k = 0; k < kSetsPerLine; ++k) {
        const int v = sets[0][k];
        const int h = sets[1][k];
        if (v > h) ++out.setsWon[0];
        if (h > v) ++out.setsWon[1];
        if (v != 0 || h != 0) out.playedSets = k + 1;
        const SetCodeCount vc = CountOfSet(v);
        const SetCodeCount hc = CountOfSet(h);
        // Runs after the plain count, so the code replaces it: at 1 to 1, a home code gives 0 to
        // 1.
        if (vc == SetCodeCount::kWinsLine) out.setsWon[0] = 1, out.setsWon[1] = 0;
        if (hc == SetCodeCount::kWinsLine) out.setsWon[0] = 0, out.setsWon[1] = 1;
        if (vc == SetCodeCount::kLeavesUnfinished || hc == SetCodeCount::kLeavesUnfinished) {
            out.setsWon[0] = out.setsWon[1] = 0;
            out.unfinished = true;
        }
    }
    if (out.setsWon[0] > out.setsWon[1]) out.winner = 0;
    if (out.setsWon[1] > out.setsWon[0]) out.winner = 1;
    return out;
}
