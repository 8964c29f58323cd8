// The outcome of one singles or doubles line from its five set scores, and
// the score text written after the players: one rule for the box score, the
// tournament results and their web pages.
#pragma once

#include <string>

#include "match/LineSets.h"
#include "match/MatchRecords.h"

// The sets of a line (CountLineSets) as the reports write it.
struct LineOutcome : LineSets {
    // Decided lines are written winner first; an unfinished one is written
    // as decided with the home side first.
    bool Decided() const { return winner >= 0 || unfinished; }
    // The side written first (the winner) of a decided line.
    int First() const { return unfinished ? 1 : winner; }
    int Second() const { return 1 - First(); }
    // "def.", or "vs." for an unfinished line.
    const char* ResultWord() const { return unfinished ? "vs." : "def."; }
};

// The outcome of a line: its sets counted by CountLineSets.
inline LineOutcome DecideLine(const int (&sets)[2][kSetsPerLine]) { return LineOutcome{CountLineSets(sets)}; }
template <int Players>
LineOutcome DecideLine(const LineRecord<Players>& line) {
    return DecideLine(line.sets);
}

// Whose words a code in the winner's first set is written in: the box
// score's (SetCode::lineWords, ", by walkover") or the tournament results'
// (SetCode::tourLineWords, ", walkover").
enum class LineWordsOf { kBoxScore, kTournament };

// Which of a code's set words a score writes: the full one (the box score,
// the pages), or the short one of the individual match-by-match report's
// narrow score column ("unf.").
enum class SetWordLength { kFull, kShort };
// The score of one set from one side, as every score of a line writes it:
// the set word of a code on either side (SetWordCode: "retired",
// "unfinished") in length, or "%i-%i" (own games first) and " (%i-%i)" with
// the tie-break points when either side has some.
std::string SetScoreText(int own, int other, int ownTie, int otherTie, SetWordLength length = SetWordLength::kFull);

// The score part of a decided line: the line words of a code in the
// winner's first set as wording says (", by default"); otherwise each
// played set from the winner's side (" " before the first, ", " before the
// others) as SetScoreText writes it.
std::string LineScoreText(const int (&sets)[2][kSetsPerLine], const int (&ties)[2][kSetsPerLine],
                          const LineOutcome& outcome, LineWordsOf wording);
template <int Players>
std::string LineScoreText(const LineRecord<Players>& line, const LineOutcome& outcome, LineWordsOf wording) {
    return LineScoreText(line.sets, line.ties, outcome, wording);
}
