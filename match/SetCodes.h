// What each set-score code means, in one table: the text the entry grids
// show and read for it, the letter and words the reports and pages write for
// it, and how a line holding it counts. Any other set value is games won; 0
// on both sides is a set not played. Every code but the unfinished one stands
// in a cell of the side it credits; the unfinished code in either side's.
//
// A new code is a value of SetScoreCode (from kCodeBandFrom up) and a row of
// kSetCodes; the grids (their texts and column widths), the prompt, the set
// count, the tallies, the line winner, the reports and the pages all ask the
// table or the rules below it. Two places outside the code name every code,
// and a test fails until the new one is added there: its case in
// tests/match/set_codes_test.cpp (what it means, and the prompt's text), and
// the user's help, frame/help/htmain.rtf ("For a decision without play
// use ...", each code followed by its meaning in parentheses). Each row's
// value, text and letter are its own (tested over the table).
//
// Two rules are wider than the table, on purpose: the live page writes no
// games for any value from kCodeBandFrom up, a code or not (InCodeBand; every
// row lies there), and which lines credit their players is decided two ways:
// by every cell for the players' tallies (LineCreditsPlayers), by the first
// set for a tournament's lines in the match-by-match tables
// (FirstSetCreditsPlayers).
#pragma once

#include <string_view>

#include "match/MatchRecords.h"

// Set values with a meaning of their own.
enum SetScoreCode : int {
    kSetWonByDefault = 99,
    kSetWonByForfeit = 98,
    kSetWonByWalkover = 97,
    kSetWonByRetirement = 96,
    kSetUnfinished = 95
};

// How the sets of a line are counted (CountLineSets) where a set holds the
// code.
enum class SetCodeCount {
    kAsGames,  // like games won: the code's side takes the set
    kWinsLine,  // the sets won become 1 to 0 for the code's side
    kLeavesUnfinished,  // the sets won become 0 to 0 and the line is unfinished
};

struct SetCode {
    SetScoreCode value;
    std::string_view text;  // what a set cell shows, and reads in any case
    const char* letter;  // the status letter of the match-by-match reports
    const char* meaning;  // the entry windows' prompt; the live page's note after the winner's name
    // The text after the players when the winner's first set holds the code,
    // in the box score (lineWords) and in the tournament results
    // (tourLineWords); nullptr: the sets are written.
    const char* lineWords;
    const char* tourLineWords;
    // A score's text for a set holding the code on either side, in full
    // (setWord) and in the individual match-by-match report's narrow score
    // column (shortSetWord); nullptr: the games are written.
    const char* setWord;
    const char* shortSetWord;
    bool creditsPlayers;  // the line counts in its players' won-lost records (the team's count it always)
    bool endsLine;  // the line is over without being played out: decided without an order of finish
    bool codedLine;  // the line has no winner by its sets: its line winner is kLineCoded
    SetCodeCount count;
};

// The rows stand in the order the entry windows' prompt lists them. Where
// both sides of a set hold a code with a set word, the earlier row's word
// is written.
inline constexpr SetCode kSetCodes[] = {
    // value, text, letter, meaning, lineWords, tourLineWords, setWord, shortSetWord,
    // creditsPlayers, endsLine, codedLine, count
    {kSetWonByForfeit, "wf", "f", "won by forfeit", ", by forfeit", ", by forfeit", nullptr, nullptr, false, true, true,
     SetCodeCount::kAsGames},
    {kSetWonByDefault, "wd", "d", "won by default", ", by default", ", by default", nullptr, nullptr, false, true, true,
     SetCodeCount::kAsGames},
    {kSetWonByWalkover, "ww", "w", "won by walkover", ", by walkover", ", walkover", nullptr, nullptr, false, true,
     true, SetCodeCount::kAsGames},
    {kSetWonByRetirement, "wr", "r", "won by retirement", nullptr, nullptr, "retired", "retired", true, true, false,
     SetCodeCount::kWinsLine},
    {kSetUnfinished, "uf", "u", "unfinished", nullptr, nullptr, "unfinished", "unf.", true, false, true,
     SetCodeCount::kLeavesUnfinished},
};

// Set values from here up are kept for codes: every row of kSetCodes lies
// there, and the live page writes no games for any value there, whether a
// row has it or not.
inline constexpr int kCodeBandFrom = 90;
constexpr bool InCodeBand(int value) { return value >= kCodeBandFrom; }
constexpr bool EveryCodeInBand() {
    for (const SetCode& code : kSetCodes)
        if (!InCodeBand(code.value)) return false;
    return true;
}
static_assert(EveryCodeInBand(), "a set code below kCodeBandFrom would be written as games on the live page");

// ---- one set value

// The row of a set value; nullptr for games.
constexpr const SetCode* FindSetCode(int value) {
    for (const SetCode& code : kSetCodes)
        if (code.value == value) return &code;
    return nullptr;
}
// The row whose text is lowerText ("wd", lower case); nullptr for any other.
constexpr const SetCode* FindSetCodeText(std::string_view lowerText) {
    for (const SetCode& code : kSetCodes)
        if (code.text == lowerText) return &code;
    return nullptr;
}
// Games credit the players; a code as its row says.
constexpr bool CreditsPlayers(int value) {
    const SetCode* code = FindSetCode(value);
    return code == nullptr || code->creditsPlayers;
}
constexpr SetCodeCount CountOfSet(int value) {
    const SetCode* code = FindSetCode(value);
    return code == nullptr ? SetCodeCount::kAsGames : code->count;
}
// The row whose set word a score writes for a set of the values a and b
// (either side's first), nullptr when the games are written.
constexpr const SetCode* SetWordCode(int a, int b) {
    for (const SetCode& code : kSetCodes)
        if (code.setWord != nullptr && (code.value == a || code.value == b)) return &code;
    return nullptr;
}

// ---- the five sets of a line (visitor, home)

// The first code in the cells, the visitor's sets 1 to 5 before the home
// side's; nullptr when there is none.
const SetCode* FirstSetCode(const int (&sets)[2][kSetsPerLine]);
// The two rules of which lines count for their players; they differ for a
// line whose code stands in a later set only.
// The players' tallies: false when any cell holds a code that credits no
// player.
bool LineCreditsPlayers(const int (&sets)[2][kSetsPerLine]);
// A tournament's lines in the match-by-match tables: false when set 1 of
// either side holds a code that credits no player.
bool FirstSetCreditsPlayers(const int (&sets)[2][kSetsPerLine]);
// True when a cell holds a code that ends the line without playing it out.
bool IsLineEndedByCode(const int (&sets)[2][kSetsPerLine]);
// True when a cell holds a code that leaves the line without a winner by
// its sets.
bool IsCodedLine(const int (&sets)[2][kSetsPerLine]);
