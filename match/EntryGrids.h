// The line grids of the results-entry window as text: one small table per
// singles or doubles line of a dual match, holding the players of each side
// and the set scores with their result codes. Everything here works on the
// text of a grid, so the window's grids only show and edit it.
//
// Singles grid (7 columns, 3 rows): row 0 headings ("SINGLES n", "Players",
// set numbers "1" to "5"), row 1 home, row 2 visitor; column 0 the row
// label, column 1 the player, columns 2 to 6 sets 1 to 5.
// Doubles grid (7 columns, 5 rows): rows 1 and 2 the home players, rows 3
// and 4 the visitor players; the sets of a pair stand in its first row, the
// set cells of rows 2 and 4 are greyed and hold nothing.
//
// A player cell holds a line-up name, or a text that named nobody framed as
// "? text ?". Cell texts have no length limit: a text longer than a name or
// a uni simply names nobody.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "match/MoxtnGame.h"

constexpr int kGridColumns = 7;
constexpr int kSinglesGridRows = 3;
constexpr int kDoublesGridRows = 5;
constexpr int kPlayerColumn = 1;
constexpr int kFirstSetColumn = 2;  // set k (1-5) stands in column k + 1
constexpr int kLastSetColumn = 6;

// The texts of one line grid; (column, row) as on screen.
class LineGridText {
public:
    explicit LineGridText(int rows = kSinglesGridRows);

    int Rows() const { return rows_; }
    bool IsDoubles() const { return rows_ == kDoublesGridRows; }
    // Empty for a cell outside the grid.
    const std::string& Cell(int column, int row) const;
    // A cell outside the grid is left alone.
    void SetCell(int column, int row, std::string text);
    // Empties every cell.
    void Clear();

private:
    int rows_;
    std::array<std::array<std::string, kGridColumns>, kDoublesGridRows> cells_{};
};

// A cell of a grid.
struct GridCell {
    int column;
    int row;
    bool operator==(const GridCell&) const = default;
};

// ---- set cells

// The text a set value shows beside the other side's value of the same set:
// a code's text (match/SetCodes.h), nothing when both are 0, else the
// decimal number (so a 0 beside a score shows "0").
std::string SetCellText(int value, int otherSideValue);
// The value of a set cell's text, taken whole: nothing (0) for a blank
// cell, a code's text in any case gives the code, a whole number (digits
// with an optional sign, within the range of an int) its value; blanks
// around either are no part of it. Nothing for any other text: the cell
// does not take it, as part of what it says would be lost ("6(5)" and
// "8 (7)" hold a tie-break, "6-4" and "6 4" both sides' games, "1e3" more
// than a number).
std::optional<int> ReadSetCell(std::string_view text);
// The value a set cell stores: ReadSetCell, 0 for text the cell does not
// take (the window refuses such text before it stores: RefusedSetCell).
int SetCellValue(std::string_view text);
// The first set cell of the grid, row by row, whose text the cell does not
// take (ReadSetCell); nothing when every one takes its text.
std::optional<GridCell> RefusedSetCell(const LineGridText& grid);
// The grid a set cell stands in: a line grid of the results-entry window,
// whose tie-breaks are entered in the line's details, or a tournament
// result grid, whose cell holds the tie-break after the games or code.
enum class SetCellGrid { kLineGrid, kTournamentGrid };
// What a window says of text a set cell does not take: what the cell
// takes, and where a tie-break goes.
std::string SetCellRefusalText(std::string_view text, SetCellGrid grid = SetCellGrid::kLineGrid);
// The code of a code's text in any case; 0 for any other text.
int SetCodeValue(std::string_view text);
// The prompt beside the grids: each code's text and meaning, a line each.
std::string SetCodesPrompt();

// ---- headings

// Heading row and row labels of singles grid n; the labels are the team ids,
// or "Home" / "Visitor" before a match is bound. The squash layout leaves
// the "Players" heading empty.
void SetupSinglesGridText(LineGridText& grid, int n, const std::string& homeLabel, const std::string& visitorLabel,
                          bool squash);
// The same for doubles grid n (labels in rows 1 and 3); the beach-volleyball
// layout leaves "Players" empty.
void SetupDoublesGridText(LineGridText& grid, int n, const std::string& homeLabel, const std::string& visitorLabel,
                          bool beachVb);

// ---- grid <-> line

// Player cells and set cells of the grid from singles line lineIndex (0-199)
// of the match. A uni is looked up in its side's line-up with creation
// allowed; a side without a uni shows an empty cell without any look-up.
void LoadSinglesGrid(MoxtnGame& game, int lineIndex, LineGridText& grid);
void LoadDoublesGrid(MoxtnGame& game, int lineIndex, LineGridText& grid);
// The unis and set scores of the line from the grid; nothing else of the
// line is touched. A player cell is resolved to a line-up entry by name; an
// empty cell, a cell framed as unresolved or a name that fits nobody stores
// an empty uni.
void StoreSinglesGrid(const LineGridText& grid, MoxtnGame& game, int lineIndex);
void StoreDoublesGrid(const LineGridText& grid, MoxtnGame& game, int lineIndex);

// ---- player cells

// The side a row's player belongs to: 1 home, 0 visitor, -1 the heading row.
int SinglesRowSide(int row);
int DoublesRowSide(int row);

// Resolves one player cell of side. typed "0" resolves the cell's own text
// (as when the cell is left); any other typed text is what is being typed.
// A text beginning with a digit is a uni: while typing only a 2-character
// uni is looked up; when resolving, an unknown uni is framed "? uni ?". Any
// other text is a name, completed as soon as it names one line-up entry;
// when resolving, a name that fits nobody is framed (a text already
// beginning with "?" stays as it is). Returns true when the cell changed.
bool ResolvePlayerCell(MoxtnGame& game, LineGridText& grid, int column, int row, int side, const std::string& typed);
// Resolves every player cell of the grid (singles rows 1-2, doubles rows 1-4).
void ResolveSinglesPlayers(MoxtnGame& game, LineGridText& grid);
void ResolveDoublesPlayers(MoxtnGame& game, LineGridText& grid);

// ---- moving and selecting

// The cell Tab (backward: Shift+Tab) moves to from cell. Columns 1 to 6 are
// visited, column 0 never; the last cell wraps to the first.
GridCell SinglesTabMove(GridCell cell, bool backward);
// In a doubles grid the player column visits rows 1 to 4, the set columns
// rows 1 and 3 only, so no greyed cell is passed.
GridCell DoublesTabMove(GridCell cell, bool backward);

// Whether a doubles cell may be selected. A greyed cell of row 2 is refused
// and the selection moves to the player cell of row 3 (row 2 from column 6);
// a greyed cell of row 4 is refused and the selection stays.
struct CellChoice {
    bool allowed;
    bool moves;  // when refused: whether the selection moves to target
    GridCell target;
};
CellChoice DoublesSelectCell(GridCell cell);

// ---- dropping players from the roster lists

// The player name of a dropped roster item: the text after its first tab
// character, at most 20 characters.
std::string DroppedPlayerName(std::string_view itemText);
// Player row of a drop: singles row 1 from the home list, else row 2.
int SinglesDropRow(bool fromHomeList);
// Doubles: the drop height over the row height picks the upper or lower
// player of the pair (home rows 1-2, visitor rows 3-4).
int DoublesDropRow(bool fromHomeList, int dropY, int rowHeight);

// The grid Alt+digit focuses: singles grids 1-6 on the singles tab, doubles
// grids 1-3 on the doubles tab; 0 for none.
int AltDigitGridNumber(bool singlesTab, bool doublesTab, int digit);

// ---- duplicate players

struct DuplicateNames {
    bool singles;  // a side has the same uni on two singles lines 1-10
    bool doubles;  // a side has a uni twice among doubles lines 1-6
};
// Unis that are blank or "TM" are never duplicates.
DuplicateNames FindDuplicateNames(const MoxtnGame& game);
// The warnings shown after a dual match is stored; a tournament shows none.
// Nothing is changed.
void CheckDuplicateNames(const MoxtnGame& game, bool dualMatch);
