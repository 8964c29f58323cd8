// The result grids of the tournament window as text: every singles or
// doubles line of a tournament takes two rows of one large grid, side 0 in
// the line's first row and side 1 in its second, below one head row.
//
// Singles grid (10 columns, 401 rows): round, team, player, sets 1 to 5,
// national rank, regional rank. Doubles grid (9 columns, 301 rows): round,
// team, player 1, player 2, sets 1 to 3, national rank, regional rank.
// The round cell of a line's first row holds the line's round text; "-"
// marks a heading line, whose player cells hold heading texts. The round
// cell of a line's second row is always empty.
//
// A set cell shows the games of its side or a result code in lower case,
// with the tie-break points in parentheses ("7 (5)", "wr (5)"). Typing
// accepts more: "6-4", "6/4", "6,4", "6.4" and "6 4" all mean 6 games and a
// tie-break of 4, "96/5" and "wr-5" a retirement with a tie-break of 5.
// Whatever a cell shows reads back as what it was shown from; negative
// games, which would not, are refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/EntryGrids.h"
#include "match/MoxtnGame.h"

constexpr int kTourHeadRows = 1;
constexpr int kTourSinglesColumns = 10;
constexpr int kTourDoublesColumns = 9;
constexpr int kTourRoundColumn = 0;
constexpr int kTourTeamColumn = 1;
constexpr int kTourPlayerColumn = 2;  // doubles: player 1; player 2 is column 3
constexpr int kTourSinglesSets = 5;
constexpr int kTourDoublesSets = 3;
// The round text that marks a heading line.
inline constexpr std::string_view kHeadingRound = "-";

// The texts of one result grid; (column, row) as on screen, row 0 the head.
class TourGridText {
public:
    explicit TourGridText(bool doubles);

    bool IsDoubles() const { return doubles_; }
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    int Lines() const { return (rows_ - kTourHeadRows) / 2; }
    // Empty for a cell outside the grid.
    const std::string& Cell(int column, int row) const;
    // A cell outside the grid is left alone.
    void SetCell(int column, int row, std::string text);
    // Empties every row below the head row.
    void ClearBody();

    // Column layout of the grid.
    int FirstSetColumn() const { return doubles_ ? 4 : 3; }
    int Sets() const { return doubles_ ? kTourDoublesSets : kTourSinglesSets; }
    int NatRankColumn() const { return FirstSetColumn() + Sets(); }
    int RegRankColumn() const { return NatRankColumn() + 1; }
    int LastPlayerColumn() const { return doubles_ ? 3 : 2; }

private:
    bool doubles_;
    int rows_;
    int columns_;
    std::vector<std::string> cells_;
};

// Column heads of the singles and doubles grids.
const std::vector<std::string>& TourColumnHeads(bool doubles);
// Column widths in pixels, in the same order.
const std::vector<int>& TourColumnWidths(bool doubles);

// The line a grid row belongs to: (row - 1) / 2, cut toward zero.
int GridRowToLine(int row);
// 0 for a line's first row, 1 for its second, -1 for the head row.
int GridRowHalf(int row);
// First row of line.
inline int LineFirstRow(int line) { return kTourHeadRows + 2 * line; }
// True when the line of row is a heading line (its round cell holds "-").
bool IsHeadingRow(const TourGridText& grid, int row);

// ---- set cells

struct TourSetScore {
    int games = 0;
    int ties = 0;
    bool operator==(const TourSetScore&) const = default;
};
// A typed set cell: the games, or a result code's text in any case, with an
// optional tie-break after the first separator found, tried in the order
// "(", "/", "-", ",", "." and blank (a "-" that opens the text is the sign
// of the games, no separator). Text that is no number gives 0, and blanks
// around the games or the code are no part of them. Nothing for negative
// games: the cell does not take them (TourSetCellText would show them as a
// text that reads back as a tie-break).
std::optional<TourSetScore> ParseTourSetCell(std::string_view text);
// What a set cell shows: nothing when both sides' games are 0 (a set not
// played, whose tie-break is dropped), a code as its lower-case text, else
// the games; then, when ties is not 0, " (ties)". ParseTourSetCell reads
// every text shown for games of 0 or more back as the games and ties it
// was shown from.
std::string TourSetCellText(int games, int otherGames, int ties);
// The first set cell of the grid, row by row, whose text the cell does not
// take (ParseTourSetCell); nothing when every one takes its text.
std::optional<GridCell> RefusedTourSetCell(const TourGridText& grid);

// ---- grid <-> lines

// Fills the whole grid from the match's singles (doubles) lines; the head
// row is left alone.
void SinglesToTourGrid(const MoxtnGame& game, TourGridText& grid);
void DoublesToTourGrid(const MoxtnGame& game, TourGridText& grid);
// Rebuilds every singles (doubles) line of the match from the grid. Each
// line is cleared first, so what the grid does not show is emptied; texts
// are cut to their fields, team ids upper-cased. A set both sides leave at
// 0 keeps no tie-break (it is not played, and shows nothing). A set cell
// the grid does not take stores nothing (the window refuses such text
// before it stores: RefusedTourSetCell).
void TourGridToSingles(const TourGridText& grid, MoxtnGame& game);
void TourGridToDoubles(const TourGridText& grid, MoxtnGame& game);

// ---- moving and selecting

// The cell Tab (backward: Shift+Tab) moves to: through a line column by
// column, first row then second row, wrapping at the grid's ends.
GridCell TourTabMove(GridCell cell, bool backward, int rows, int columns);
// The cell a selection of cell ends on: the round cell of a line's second
// row is refused in favour of the team cell of that row.
GridCell TourSelectCell(GridCell cell);
// Whether a cell takes typing: not the head row, not the round cell of a
// line's second row.
bool TourCellEditable(int column, int row);

// ---- line operations on the match

// Lines line .. last-1 move one place down (the last is dropped) and line
// becomes empty; with heading it gets the round "-" and "<heading>" as side
// 0's (first) player.
void InsertTourLine(MoxtnGame& game, bool doubles, int line, bool heading);
// The lines after line move one place up; the last becomes empty.
void DeleteTourLine(MoxtnGame& game, bool doubles, int line);

// ---- roster entries

// An entry of the roster lists above the grids: the team id right-trimmed
// and padded with "." to 9 characters, then the name.
std::string GridRosterEntry(std::string_view teamId, std::string_view name);
// The team id of such an entry: its first 8 characters, trimmed, cut before
// the first ".".
std::string RosterEntryTeamId(std::string_view entry);
// The name: the entry from its 10th character on (at most 99), trimmed.
std::string RosterEntryName(std::string_view entry);

// What a fill from the roster does to the grid and where the cursor goes.
struct RosterFill {
    GridCell cursor;
    bool filled = false;
    std::string error;  // why nothing was filled, for a message ("" on the head row)
};
// Double-click (or Enter) of a roster entry with the grid's cursor at cell:
// singles put team and name into the row and move one row down; doubles put
// the team and the name into player 1 (cursor then on player 2) or, from the
// player 2 column, into player 2 (cursor then on player 1 of the next row).
// Nothing on the head row. A heading line is never written over: from
// either of its rows the fill goes to the first row of the next result line
// (player 1 of a doubles line), and is refused with a message when no
// result line follows.
RosterFill FillFromRoster(TourGridText& grid, GridCell cell, std::string_view entry);
// A drop on row: team and name, the name into player 2 of a doubles grid
// when toPlayer2. Nothing on the head row or outside the grid.
bool DropFromRoster(TourGridText& grid, int row, bool toPlayer2, std::string_view entry);

// ---- headings

struct HeadingSection {
    std::string name;
    std::string matches;
    std::string abbrev;
};
struct HeadingsLayout {
    std::string titleTemplate = "Singles flight No. {}";
    std::string repeats = "6";
    std::vector<HeadingSection> sections;
};
// The flight title of pass: the template's first "{" up to the next "}"
// replaced by pass; the template as it stands without such a pair.
std::string FlightTitle(const std::string& titleTemplate, int pass);
// Empties the grid's body and lays out the flights: per pass and named
// section a heading line (title over section name) and its matches, each
// with the round abbreviation. The grid's last line is never written.
void GenerateHeadings(const HeadingsLayout& layout, TourGridText& grid);
