/*
 * Turns set scores into text, one set at a time or a whole decided line from the winner's side,
 * with a set code's words in place of numbers where it has them.
 */
#include "stats/LineOutcome.h"

#include <cstdio>

#include "match/SetCodes.h"

std::string SetScoreText(int own, int other, int ownTie, int otherTie, SetWordLength length) {
    if (const SetCode* code = SetWordCode(own, other))
        return length == SetWordLength::kShort ? code->shortSetWord : code->setWord;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%i-%i", own, other);
    std::string text = buf;
    // Own 6, other 7 with ties 4 and 7 gives "6-7 (4-7)".
    if (ownTie != 0 || otherTie != 0) {
        std::snprintf(buf, sizeof buf, " (%i-%i)", ownTie, otherTie);
        text += buf;
    }
    return text;
}

std::string LineScoreText(const int (&sets)[2][kSetsPerLine], const int (&ties)[2][kSetsPerLine],
                          const LineOutcome& outcome, LineWordsOf wording) {
    // The outcome must be Decided(): without a winner First() is negative and would index outside
    // sets.
    const int w = outcome.First();
    const int l = outcome.Second();
    if (const SetCode* code = FindSetCode(sets[w][0])) {
        const char* words = wording == LineWordsOf::kTournament ? code->tourLineWords : code->lineWords;
        if (words != nullptr) return words;
    }
    std::string text;
    for (int k = 0; k < outcome.playedSets; ++k) {
        text += k == 0 ? " " : ", ";
        text += SetScoreText(sets[w][k], sets[l][k], ties[w][k], ties[l][k]);
    }
    return text;
}
