#include "stats/LineOutcome.h"

#include <cstdio>

LineOutcome DecideLine(const int (&sets)[2][kSetsPerLine]) {
    LineOutcome out;
    for (int k = 0; k < kSetsPerLine; ++k) {
        const int v = sets[0][k];
        const int h = sets[1][k];
        if (v > h) ++out.setsWon[0];
        if (h > v) ++out.setsWon[1];
        if (v != 0 || h != 0) out.playedSets = k + 1;
        if (v == kSetWonByRetirement) out.setsWon[0] = 1, out.setsWon[1] = 0;
        if (h == kSetWonByRetirement) out.setsWon[0] = 0, out.setsWon[1] = 1;
        if (v == kSetUnfinished || h == kSetUnfinished) {
            out.setsWon[0] = out.setsWon[1] = 0;
            out.unfinished = true;
        }
    }
    if (out.setsWon[0] > out.setsWon[1]) out.winner = 0;
    if (out.setsWon[1] > out.setsWon[0]) out.winner = 1;
    return out;
}

std::string LineScoreText(const int (&sets)[2][kSetsPerLine], const int (&ties)[2][kSetsPerLine],
                          const LineOutcome& outcome, WalkoverWording walkover) {
    const int w = outcome.First();
    const int l = outcome.Second();
    switch (sets[w][0]) {
        case kSetWonByDefault: return ", by default";
        case kSetWonByForfeit: return ", by forfeit";
        case kSetWonByWalkover: return walkover == WalkoverWording::kByWalkover ? ", by walkover" : ", walkover";
        default: break;
    }
    std::string text;
    char buf[64];
    for (int k = 0; k < outcome.playedSets; ++k) {
        text += k == 0 ? " " : ", ";
        if (sets[0][k] == kSetWonByRetirement || sets[1][k] == kSetWonByRetirement) {
            text += "retired";
        } else if (sets[0][k] == kSetUnfinished || sets[1][k] == kSetUnfinished) {
            text += "unfinished";
        } else {
            std::snprintf(buf, sizeof buf, "%i-%i", sets[w][k], sets[l][k]);
            text += buf;
            if (ties[0][k] != 0 || ties[1][k] != 0) {
                std::snprintf(buf, sizeof buf, " (%i-%i)", ties[w][k], ties[l][k]);
                text += buf;
            }
        }
    }
    return text;
}
