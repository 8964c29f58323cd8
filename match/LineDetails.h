// What the singles and doubles details dialogs show and keep of one line of
// a dual match: the players and set games from the line's grid, and the
// fields the grid does not show (pre-match records, rankings, order of
// finish, tie-breaks, and for a tournament the position and opponent).
#pragma once

#include <array>
#include <string>

#include "match/EntryGrids.h"
#include "match/MatchRecords.h"

class MoxtnGame;

// The texts of the details dialog's controls.
struct LineDetailsText {
    std::string caption;
    std::string homeName;  // a doubles pair: both names, one a line
    std::string visitorName;
    std::string homePre;  // info of side 1
    std::string visitorPre;  // info of side 0
    std::string homeRank, visitorRank;  // national
    std::string homeRankReg, visitorRankReg;  // regional
    std::string order;
    std::string flight;
    std::string tourOpp;
    std::array<std::string, kSetsPerLine> homeGames, visitorGames;  // from the grid
    std::array<std::string, kSetsPerLine> homeTie, visitorTie;
    // A set without games on either side hides its tie-break edits (their
    // texts are kept and stored as they stand).
    std::array<bool, kSetsPerLine> tieShown{};
};

// The dialog's texts for singles line position (1-10) and its grid.
LineDetailsText LoadSinglesDetails(const SinglesLineRecord& line, const LineGridText& grid, int position);
// The same for doubles line position (1-6).
LineDetailsText LoadDoublesDetails(const DoublesLineRecord& line, const LineGridText& grid, int position);
// Stores every field of the dialog into the line, shown or hidden: info
// texts trimmed, numbers read as ToInt (0 when empty or not a number),
// position and opponent as typed.
void StoreSinglesDetails(const LineDetailsText& text, SinglesLineRecord& line);
void StoreDoublesDetails(const LineDetailsText& text, DoublesLineRecord& line);

// A ranking edit's text once it is left: a leading "#" dropped, then the
// number, or nothing when it is below 1 ("#12" -> "12", "007" -> "7",
// "-4" -> "").
std::string NormalizeRankText(const std::string& text);

// The results-entry window as the details dialogs use it: its bound match,
// the text of its line grids, its match type and its change counter.
class LineDetailsHost {
public:
    virtual ~LineDetailsHost() = default;
    // The bound match, null before one is bound.
    virtual MoxtnGame* DetailsGame() = 0;
    // Singles grid 1-10, doubles grid 1-6.
    virtual LineGridText SinglesGridText(int position) = 0;
    virtual LineGridText DoublesGridText(int position) = 0;
    // True when the match type chosen is "Tournament".
    virtual bool TournamentChosen() = 0;
    // One change of the match (the window's SomethingChanged).
    virtual void DetailsChanged() = 0;
};
