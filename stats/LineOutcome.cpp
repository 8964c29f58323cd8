#include "stats/LineOutcome.h"

#include <cstdio>

#include "match/SetCodes.h"

std::string LineScoreText(const int (&sets)[2][kSetsPerLine], const int (&ties)[2][kSetsPerLine],
                          const LineOutcome& outcome, LineWordsOf wording) {
    const int w = outcome.First();
    const int l = outcome.Second();
    if (const SetCode* code = FindSetCode(sets[w][0])) {
        const char* words = wording == LineWordsOf::kTournament ? code->tourLineWords : code->lineWords;
        if (words != nullptr) return words;
    }
    std::string text;
    char buf[64];
    for (int k = 0; k < outcome.playedSets; ++k) {
        text += k == 0 ? " " : ", ";
        if (const SetCode* code = SetWordCode(sets[0][k], sets[1][k])) {
            text += code->setWord;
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
