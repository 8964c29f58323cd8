/*
 * Converts between the text of a results-entry grid and the line records of a match, and holds the
 * rules for typing, moving and dropping in such a grid. Loading turns unis into names and set
 * values into numbers or code texts; storing looks the names up again and reads the set cells
 * back. SideRow ties a side to its rows for loading, storing and checking, so those agree on the
 * layout. Player cells are resolved against the line-up of their side, and a text that fits nobody
 * is marked by a leading question mark, which storing treats as nobody. Set cells should pass
 * RefusedSetCell before a store, because storing turns unreadable text into 0.
 */
#include "match/EntryGrids.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <set>

#include "common/PersonNames.h"
#include "common/StrUtils.h"
#include "common/ToInt.h"
#include "match/SetCodes.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Dialogs.h"

namespace {

// Cell returns a reference, so the empty answer for a cell outside the grid needs a string that
// outlives the call.
const std::string kEmpty;

// Only the space character counts as blank; an empty text is blank too, as nothing is found in it.
bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The leading question mark is what StorePlayerCell and ResolvePlayerCell test for, so the frame
// has to begin with it: "45" becomes "? 45 ?".
std::string Unresolved(const std::string& text) { return "? " + text + " ?"; }

// The cell of a player: the name of the side's line-up entry with uni; an
// empty uni shows nothing and looks nothing up (it would otherwise find a
// free entry, or with a full line-up the team's entry).
std::string PlayerCellText(MoxtnGame& game, int side, const char (&uni)[4]) {
    if (FieldBlank(uni)) return std::string();
    const MatchPlayerRecord* p = game.FindPlayerByUni(side, std::string(FieldText(uni)), true);
    return p ? std::string(FieldText(p->name)) : std::string();
}

// The uni a player cell stores: the uni of the entry its text names; an
// empty or unresolved cell names nobody and is not looked up.
void StorePlayerCell(MoxtnGame& game, int side, const std::string& text, char (&uni)[4]) {
    // The blank test comes first and so guarantees a first character to look at. When p stays null
    // the field is emptied, so the uni stored before does not survive a cell that names nobody.
    const MatchPlayerRecord* p = nullptr;
    if (!IsBlank(text) && text[0] != '?') p = game.FindPlayerByName(side, text);
    SetField(uni, p ? FieldText(p->uni) : std::string_view());
}

// The row of a side's first player and its sets: the home side (1) on top,
// the visitor below it (a doubles pair takes two rows, its sets the first).
int SideRow(bool doubles, int side) { return side == 1 ? 1 : doubles ? 3 : 2; }

template <int Players>
void LoadSets(const LineRecord<Players>& line, int side, int row, LineGridText& grid) {
    // Both sides' values are passed because a lone 0 must show: 6 against 0 gives "6" and "0",
    // while 0 against 0 leaves both cells empty.
    for (int k = 0; k < kSetsPerLine; ++k)
        grid.SetCell(kFirstSetColumn + k, row, SetCellText(line.sets[side][k], line.sets[1 - side][k]));
}

template <int Players>
void StoreSets(const LineGridText& grid, int row, int side, LineRecord<Players>& line) {
    // A blank cell and a 0 are stored alike; the difference is made again on loading, from the
    // other side's value.
    for (int k = 0; k < kSetsPerLine; ++k) line.sets[side][k] = SetCellValue(grid.Cell(kFirstSetColumn + k, row));
}

void SetHeadings(LineGridText& grid, const char* kind, int n, bool plainLayout) {
    grid.SetCell(0, 0, std::string(kind) + " " + std::to_string(n));
    grid.SetCell(kPlayerColumn, 0, plainLayout ? "Players" : "");
    // Set k stands in column k + 1, so heading "1" goes into column 2 and "5" into column 6.
    for (int k = 1; k <= kSetsPerLine; ++k) grid.SetCell(kPlayerColumn + k, 0, std::to_string(k));
}

// Blank unis and team entries may stand on several lines of a side, so they are kept out of the
// search for duplicates.
bool IsCountedUni(const char (&uni)[4]) {
    const std::string_view u = FieldText(uni);
    return !u.empty() && !IsTeamEntryUni(u);
}

}  // namespace

// Any row count other than the doubles one becomes the singles one, so rows_ cannot exceed the
// rows cells_ has room for.
LineGridText::LineGridText(int rows) : rows_(rows == kDoublesGridRows ? kDoublesGridRows : kSinglesGridRows) {}

const std::string& LineGridText::Cell(int column, int row) const {
    // The limit is rows_, not the size of the array: row 3 of a singles grid reads as empty
    // although storage for it exists.
    if (column < 0 || column >= kGridColumns || row < 0 || row >= rows_) return kEmpty;
    return cells_[row][column];
}

void LineGridText::SetCell(int column, int row, std::string text) {
    if (column < 0 || column >= kGridColumns || row < 0 || row >= rows_) return;
    cells_[row][column] = std::move(text);
}

void LineGridText::Clear() {
    // Headings and row labels go too, so the grid needs its setup call again before it is shown.
    for (auto& row : cells_)
        for (auto& cell : row) cell.clear();
}

std::string SetCellText(int value, int otherSideValue) {
    // Codes are looked up first; otherwise a code would appear as its bare number.
    if (const SetCode* code = FindSetCode(value)) return std::string(code->text);
    if (value == 0 && otherSideValue == 0) return std::string();
    return std::to_string(value);
}

// 0 means that the text is no code. ReadSetCell depends on this when it goes on to read a number.
int SetCodeValue(std::string_view text) {
    const SetCode* code = FindSetCodeText(platform::AsciiLower(text));
    return code != nullptr ? code->value : 0;
}

std::string SetCodesPrompt() {
    std::string prompt = "Notes: In score-by-set use";
    for (const SetCode& code : kSetCodes) prompt += "\n " + std::string(code.text) + " = " + code.meaning;
    return prompt;
}

// An empty optional means refused, which callers must keep apart from the valid 0 of a blank cell.
// "+7" gives 7, while a lone "+" leaves no digits and is refused.
std::optional<int> ReadSetCell(std::string_view text) {
    text = StrTrimBlanks(text);
    if (text.empty()) return 0;
    if (const int code = SetCodeValue(text); code != 0) return code;
    const bool sign = text[0] == '+' || text[0] == '-';
    const std::string_view digits = text.substr(sign ? 1 : 0);
    // Checking every character beforehand is needed because strtoll stops at the first non-digit
    // and would take the 6 out of "6-4".
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    // ToInt holds a value beyond the int range at its limit: such a number
    // is not taken whole either.
    const long long value = std::strtoll(std::string(text).c_str(), nullptr, 10);
    // The largest int, 2147483647, has 10 digits. 3000000000 also has 10 and fails the range test;
    // anything longer is refused by its length, even when it is only padded with leading zeros.
    if (digits.size() > 10 || value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

int SetCellValue(std::string_view text) { return ReadSetCell(text).value_or(0); }

std::optional<GridCell> RefusedSetCell(const LineGridText& grid) {
    // The set cells that are stored, the home side's row first.
    for (int side : {1, 0}) {
        // In a doubles grid this gives row 1 and then row 3, so text in the greyed rows 2 and 4 is
        // neither checked nor reported.
        const int row = SideRow(grid.IsDoubles(), side);
        for (int column = kFirstSetColumn; column <= kLastSetColumn; ++column)
            if (!ReadSetCell(grid.Cell(column, row))) return GridCell{column, row};
    }
    return std::nullopt;
}

std::string SetCellRefusalText(std::string_view text, SetCellGrid grid) {
    std::string codes;
    // The separator goes in front of every code but the first, so the list has no trailing comma.
    for (const SetCode& code : kSetCodes) codes += (codes.empty() ? "" : ", ") + std::string(code.text);
    const bool tournament = grid == SetCellGrid::kTournamentGrid;
    const std::string takes =
        "A set cell takes the games of one side in that set (a whole number" +
        std::string(tournament ? ", 0 or more" : "") + ") or a code (" + codes + ")" +
        (tournament ? ", either followed by the tie-break points in parentheses if the set had one, as 7 (5) or wr (5)"
                    : "");
    const std::string refused = takes + "; '" + std::string(text) + "' is neither.";
    if (tournament) return refused;
    return refused + "\r\rA tie-break is entered in the line's details (its \">>>\" button).";
}

void SetupSinglesGridText(LineGridText& grid, int n, const std::string& homeLabel, const std::string& visitorLabel,
                          bool squash) {
    // The flag is turned round: squash asks for no "Players" heading, which SetHeadings expresses
    // as not being the plain layout. Player and set cells are left as they are.
    SetHeadings(grid, "SINGLES", n, !squash);
    grid.SetCell(0, 1, homeLabel);
    grid.SetCell(0, 2, visitorLabel);
}

void SetupDoublesGridText(LineGridText& grid, int n, const std::string& homeLabel, const std::string& visitorLabel,
                          bool beachVb) {
    SetHeadings(grid, "DOUBLES", n, !beachVb);
    grid.SetCell(0, 1, homeLabel);
    // The second player of each pair has no label of its own; writing empty texts removes whatever
    // a reused grid held there.
    grid.SetCell(0, 2, "");
    grid.SetCell(0, 3, visitorLabel);
    grid.SetCell(0, 4, "");
}

void LoadSinglesGrid(MoxtnGame& game, int lineIndex, LineGridText& grid) {
    // An index outside the table returns before anything is written, so the grid keeps its earlier
    // texts.
    if (lineIndex < 0 || lineIndex >= kSinglesLines) return;
    const SinglesLineRecord& line = game.singles[lineIndex];
    for (int side = 0; side <= 1; ++side) {
        const int row = SideRow(false, side);
        grid.SetCell(kPlayerColumn, row, PlayerCellText(game, side, line.uni[side]));
        LoadSets(line, side, row, grid);
    }
}

void LoadDoublesGrid(MoxtnGame& game, int lineIndex, LineGridText& grid) {
    if (lineIndex < 0 || lineIndex >= kDoublesLines) return;
    const DoublesLineRecord& line = game.doubles[lineIndex];
    for (int side = 0; side <= 1; ++side) {
        const int row = SideRow(true, side);
        // The four unis stand visitor first: 0 and 1 are the visitor pair, 2 and 3 the home pair.
        // On screen the order is reversed, so uni 2 is shown in row 1 and uni 0 in row 3.
        grid.SetCell(kPlayerColumn, row, PlayerCellText(game, side, line.uni[2 * side]));
        grid.SetCell(kPlayerColumn, row + 1, PlayerCellText(game, side, line.uni[2 * side + 1]));
        LoadSets(line, side, row, grid);
    }
}

void StoreSinglesGrid(const LineGridText& grid, MoxtnGame& game, int lineIndex) {
    if (lineIndex < 0 || lineIndex >= kSinglesLines) return;
    SinglesLineRecord& line = game.singles[lineIndex];
    for (int side = 0; side <= 1; ++side) {
        // The rows are those of a singles grid whatever grid is passed; a doubles grid given here
        // would have its second home player read as the visitor.
        const int row = SideRow(false, side);
        StorePlayerCell(game, side, grid.Cell(kPlayerColumn, row), line.uni[side]);
        StoreSets(grid, row, side, line);
    }
}

void StoreDoublesGrid(const LineGridText& grid, MoxtnGame& game, int lineIndex) {
    if (lineIndex < 0 || lineIndex >= kDoublesLines) return;
    DoublesLineRecord& line = game.doubles[lineIndex];
    for (int side = 0; side <= 1; ++side) {
        const int row = SideRow(true, side);
        StorePlayerCell(game, side, grid.Cell(kPlayerColumn, row), line.uni[2 * side]);
        StorePlayerCell(game, side, grid.Cell(kPlayerColumn, row + 1), line.uni[2 * side + 1]);
        // Both sides' scores come from the first row of their pair, the same rows RefusedSetCell
        // checks.
        StoreSets(grid, row, side, line);
    }
}

// The reverse of SideRow; the heading row and any row outside the grid give -1.
int SinglesRowSide(int row) { return row == 1 ? 1 : row == 2 ? 0 : -1; }

int DoublesRowSide(int row) { return row == 1 || row == 2 ? 1 : row == 3 || row == 4 ? 0 : -1; }

bool ResolvePlayerCell(MoxtnGame& game, LineGridText& grid, int column, int row, int side, const std::string& typed) {
    const bool resolving = typed == "0";
    // A copy, not a reference: SetCell below overwrites the cell, and the return value compares
    // the old text with the new one.
    const std::string before = grid.Cell(column, row);
    const std::string text = StrTrimRight(resolving ? before : typed);
    if (IsBlank(text)) return false;
    // The cast is needed because isdigit is undefined for negative values, which a plain char can
    // have for letters outside ASCII.
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        // A uni: while typing only once two characters stand in the cell.
        if (!resolving && typed.size() != 2) return false;
        // The last argument is false here, so looking up a typed uni does not add it to the
        // line-up, as loading a line may.
        const MatchPlayerRecord* p = game.FindPlayerByUni(side, text, false);
        // An unknown uni is framed in both modes: typing "12" for a uni the side lacks leaves "?
        // 12 ?" as soon as the second character is in.
        grid.SetCell(column, row, p ? std::string(FieldText(p->name)) : Unresolved(resolving ? text : typed));
    } else {
        // While typing, a name that fits nobody yet changes nothing and the function returns
        // false, so the user can type on.
        const MatchPlayerRecord* p = game.FindPlayerByName(side, text);
        if (p)
            grid.SetCell(column, row, std::string(FieldText(p->name)));
        else if (resolving && text[0] != '?')
            grid.SetCell(column, row, Unresolved(text));
    }
    return grid.Cell(column, row) != before;
}

void ResolveSinglesPlayers(MoxtnGame& game, LineGridText& grid) {
    for (int row = 1; row <= 2; ++row) ResolvePlayerCell(game, grid, kPlayerColumn, row, SinglesRowSide(row), "0");
}

void ResolveDoublesPlayers(MoxtnGame& game, LineGridText& grid) {
    for (int row = 1; row <= 4; ++row) ResolvePlayerCell(game, grid, kPlayerColumn, row, DoublesRowSide(row), "0");
}

GridCell SinglesTabMove(GridCell cell, bool backward) {
    int column = std::clamp(cell.column, kPlayerColumn, kLastSetColumn);
    int row = cell.row;
    if (!backward) {
        // Tab runs down a column before it goes right: (1,1), (1,2), (2,1) and so on to (6,2),
        // then back to (1,1), each written as column, row. Backward takes the same path in
        // reverse.
        if (++row > 2) {
            row = 1;
            if (++column > kLastSetColumn) column = kPlayerColumn;
        }
    } else {
        if (--row < 1) {
            row = 2;
            if (--column < kPlayerColumn) column = kLastSetColumn;
        }
    }
    return {column, row};
}

GridCell DoublesTabMove(GridCell cell, bool backward) {
    // Clamping first means that a start in the label column or the heading row counts as the
    // nearest cell of the path.
    const int column = std::clamp(cell.column, kPlayerColumn, kLastSetColumn);
    const int row = std::clamp(cell.row, 1, 4);
    if (column == kPlayerColumn) {
        // Forward the player column is walked from row 1 to 4 and then leads to (2,1); backward
        // from (1,1) the path wraps to (6,3), the last set cell that can be edited.
        if (!backward) return row < 4 ? GridCell{column, row + 1} : GridCell{kFirstSetColumn, 1};
        return row > 1 ? GridCell{column, row - 1} : GridCell{kLastSetColumn, 3};
    }
    // A set column: the pair rows 1 and 3 (a greyed row counts as its pair's).
    const bool upper = row < 3;
    // From (2,1) Tab goes to (2,3) and then to (3,1). A start in greyed row 2 also goes to row 3,
    // just as from row 1.
    if (!backward) {
        if (upper) return {column, 3};
        return column < kLastSetColumn ? GridCell{column + 1, 1} : GridCell{kPlayerColumn, 1};
    }
    if (!upper) return {column, 1};
    // Going back from the first set column lands on the last player, row 4, and not on row 3 as
    // between set columns.
    return column - 1 == kPlayerColumn ? GridCell{kPlayerColumn, 4} : GridCell{column - 1, 3};
}

CellChoice DoublesSelectCell(GridCell cell) {
    if (cell.column >= kFirstSetColumn && cell.row == 2)
        return {false, true, cell.column == kLastSetColumn ? GridCell{kPlayerColumn, 2} : GridCell{kPlayerColumn, 3}};
    // Neither here nor for an allowed cell is there a move; target just repeats the cell that was
    // asked for.
    if (cell.column >= kFirstSetColumn && cell.row == 4) return {false, false, cell};
    return {true, false, cell};
}

std::string DroppedPlayerName(std::string_view itemText) {
    const std::size_t tab = itemText.find('\t');
    // An item "12", tab, "abc" gives "abc"; an item without a tab is used from its start.
    if (tab != std::string_view::npos) itemText.remove_prefix(tab + 1);
    return std::string(itemText.substr(0, 20));
}

int SinglesDropRow(bool fromHomeList) { return fromHomeList ? 1 : 2; }

int DoublesDropRow(bool fromHomeList, int dropY, int rowHeight) {
    // With rows 20 high, a drop at 45 gives r = 2: from the home list that is row 2, from the
    // visitor list row 3. A drop on the other side's rows is thus pulled to the nearest row of the
    // player's own side. A height of 0 counts as r = 0, which avoids the division.
    const int r = rowHeight > 0 ? dropY / rowHeight : 0;
    if (fromHomeList) return r > 1 ? 2 : 1;
    return r > 3 ? 4 : 3;
}

int AltDigitGridNumber(bool singlesTab, bool doublesTab, int digit) {
    // The digit has to fit the tab that is showing: 5 gives 5 on the singles tab and 0 on the
    // doubles tab.
    if (singlesTab && digit >= 1 && digit <= 6) return digit;
    if (doublesTab && digit >= 1 && digit <= 3) return digit;
    return 0;
}

DuplicateNames FindDuplicateNames(const MoxtnGame& game) {
    DuplicateNames found{false, false};
    for (int side = 0; side <= 1; ++side) {
        std::set<std::string_view> seen;
        // Only the first kSinglesFlights lines are compared, although the table of lines is
        // longer.
        for (int i = 0; i < kSinglesFlights; ++i) {
            const auto& uni = game.singles[i].uni[side];
            // insert reports false when the uni is already in the set, which makes this the second
            // time the side uses it.
            if (IsCountedUni(uni) && !seen.insert(FieldText(uni)).second) found.singles = true;
        }
        // Singles and doubles are judged apart, so a player who plays one of each is no duplicate.
        // Each side likewise starts with a set of its own, and the same uni on both sides is fine.
        seen.clear();
        for (int i = 0; i < kDoublesFlights; ++i)
            for (int p = 0; p < 2; ++p) {
                const auto& uni = game.doubles[i].uni[2 * side + p];
                if (IsCountedUni(uni) && !seen.insert(FieldText(uni)).second) found.doubles = true;
            }
    }
    return found;
}

void CheckDuplicateNames(const MoxtnGame& game, bool dualMatch) {
    if (!dualMatch) return;
    const DuplicateNames found = FindDuplicateNames(game);
    if (found.singles) ShowMessage("Warning: There are duplicate names in the singles results.");
    if (found.doubles) ShowMessage("Warning: There are duplicate names in the doubles results.");
}
