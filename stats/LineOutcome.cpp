#include "stats/LineOutcome.h"

#include <cstdio>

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
