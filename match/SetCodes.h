// What each set-score code means, in one table: the text the entry grids
// show and read for it, the letter and words the reports and pages write for
// it, and how a line holding it counts. Any other set value is games won; 0
// on both sides is a set not played. Every code but the unfinished one stands
// in a cell of the side it credits; the unfinished code in either side's.
//
// A new code is a new row of kSetCodes; the grids, the prompt, the set count,
// the tallies, the line winner, the reports and the pages all ask the table.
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
    // The box score's text after the players when the winner's first set
    // holds the code; nullptr: the sets are written.
    const char* lineWords;
    // A score's text for a set holding the code on either side; nullptr: the
    // games are written.
    const char* setWord;
    bool creditsPlayers;  // the line counts in its players' won-lost records (the team's count it always)
    bool endsLine;  // the line is over without being played out: decided without an order of finish
    bool codedLine;  // the line has no winner by its sets: its line winner is kLineCoded
    SetCodeCount count;
};

// The rows stand in the order the entry windows' prompt lists them. Where
// both sides of a set hold a code with a set word, the earlier row's word
// is written.
inline constexpr SetCode kSetCodes[] = {
    {kSetWonByForfeit, "wf", "f", "won by forfeit", ", by forfeit", nullptr, false, true, true, SetCodeCount::kAsGames},
    {kSetWonByDefault, "wd", "d", "won by default", ", by default", nullptr, false, true, true, SetCodeCount::kAsGames},
    {kSetWonByWalkover, "ww", "w", "won by walkover", ", by walkover", nullptr, false, true, true,
     SetCodeCount::kAsGames},
    {kSetWonByRetirement, "wr", "r", "won by retirement", nullptr, "retired", true, true, false,
     SetCodeCount::kWinsLine},
    {kSetUnfinished, "uf", "u", "unfinished", nullptr, "unfinished", true, false, true,
     SetCodeCount::kLeavesUnfinished},
};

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
// False when a cell holds a code that credits no player.
bool LineCreditsPlayers(const int (&sets)[2][kSetsPerLine]);
// True when a cell holds a code that ends the line without playing it out.
bool IsLineEndedByCode(const int (&sets)[2][kSetsPerLine]);
// True when a cell holds a code that leaves the line without a winner by
// its sets.
bool IsCodedLine(const int (&sets)[2][kSetsPerLine]);
