/*
 * Turns a match's singles or doubles lines into the text cells of a TourGridText and back, and
 * handles the cursor, line insertion, roster fills and generated headings on that layout.
 * LinesToGrid and GridToLines are a pair: one writes a line over two rows, the other clears the
 * record and rebuilds it from the same cells, so a column or format changed in one must change in
 * the other. RefusedTourSetCell has to run before a store, because GridToLines turns a refused set
 * text into 0. InsertTourLine and DeleteTourLine change the match, so the grid must be filled
 * again to show their result.
 */
#include "match/TourGrids.h"

#include <algorithm>

#include "common/StrUtils.h"
#include "common/ToInt.h"
#include "platform/core/AsciiCase.h"

namespace {

// Cell returns a reference, so a cell outside the grid needs a string that outlives the call.
const std::string kEmpty;

// One head row, then two rows a line: 200 singles lines make 1 + 2 * 200 = 401 rows.
constexpr int kTourSinglesRows = kTourHeadRows + 2 * kSinglesLines;
constexpr int kTourDoublesRows = kTourHeadRows + 2 * kDoublesLines;
constexpr std::size_t kRoundWidth = 8;
constexpr std::size_t kTeamIdWidth = 8;
constexpr std::size_t kNameWidth = 20;

std::string_view Head(std::string_view text, std::size_t n) { return text.substr(0, std::min(text.size(), n)); }

// A rank of 0 shows as blank, which ToInt reads back as 0.
std::string RankCellText(int rank) { return rank != 0 ? std::to_string(rank) : std::string(); }

// Side s's player p (0 or 1) of a line with Players names: visitor names
// first, then home names.
template <int Players>
constexpr int NameIndex(int side, int p) {
    // Doubles hold four names, so side 1's player 0 is at 1 * 2 + 0 = 2; in singles side 1 is at
    // 1.
    return side * (Players / 2) + p;
}

// Players picks the array size at compile time, 2 for singles and 4 for doubles. The callers check
// that grid is of the same kind, since grid.Lines() bounds the loop over the array.
template <int Players>
void LinesToGrid(const LineRecord<Players> (&lines)[Players == 2 ? kSinglesLines : kDoublesLines], TourGridText& grid) {
    constexpr int kPlayersPerSide = Players / 2;
    const int sets = grid.Sets();
    for (int line = 0; line < grid.Lines(); ++line) {
        const LineRecord<Players>& rec = lines[line];
        for (int side = 0; side <= 1; ++side) {
            const int row = LineFirstRow(line) + side;
            // Clearing the row first keeps nothing of an earlier fill, such as a round cell, which
            // is written below just for a text that is not blank.
            for (int column = 0; column < grid.Columns(); ++column) grid.SetCell(column, row, std::string());
            grid.SetCell(kTourTeamColumn, row, std::string(FieldText(rec.teamId[side])));
            for (int p = 0; p < kPlayersPerSide; ++p)
                grid.SetCell(kTourPlayerColumn + p, row, std::string(FieldText(rec.name[NameIndex<Players>(side, p)])));
            // The other side's games go along because a 0 shows as blank when both sides have 0.
            for (int k = 0; k < sets; ++k)
                grid.SetCell(grid.FirstSetColumn() + k, row,
                             TourSetCellText(rec.sets[side][k], rec.sets[1 - side][k], rec.ties[side][k]));
            grid.SetCell(grid.NatRankColumn(), row, RankCellText(rec.natRank[side]));
            grid.SetCell(grid.RegRankColumn(), row, RankCellText(rec.regRank[side]));
        }
        if (!FieldBlank(rec.asflight))
            grid.SetCell(kTourRoundColumn, LineFirstRow(line), std::string(FieldText(rec.asflight)));
    }
}

template <int Players>
void GridToLines(const TourGridText& grid, LineRecord<Players> (&lines)[Players == 2 ? kSinglesLines : kDoublesLines]) {
    constexpr int kPlayersPerSide = Players / 2;
    const int sets = grid.Sets();
    for (int line = 0; line < grid.Lines(); ++line) {
        LineRecord<Players>& rec = lines[line];
        // Starting from an empty record drops whatever the grid has no column for and leaves the
        // ties at 0 unless a set cell gives some.
        rec = LineRecord<Players>{};
        // The cut to 8 characters comes before the trimming, so leading blanks use up part of the
        // width.
        SetField(rec.asflight, StrTrimControls(Head(grid.Cell(kTourRoundColumn, LineFirstRow(line)), kRoundWidth)));
        for (int side = 0; side <= 1; ++side) {
            const int row = LineFirstRow(line) + side;
            SetField(rec.teamId[side], platform::AsciiUpper(Head(grid.Cell(kTourTeamColumn, row), kTeamIdWidth)));
            for (int p = 0; p < kPlayersPerSide; ++p)
                SetField(rec.name[NameIndex<Players>(side, p)],
                         Head(grid.Cell(kTourPlayerColumn + p, row), kNameWidth));
            for (int k = 0; k < sets; ++k) {
                // A refused text such as "-3" falls back to 0 games and no tie-break.
                const TourSetScore score =
                    ParseTourSetCell(grid.Cell(grid.FirstSetColumn() + k, row)).value_or(TourSetScore{});
                rec.sets[side][k] = score.games;
                if (score.ties != 0) rec.ties[side][k] = score.ties;
            }
            rec.natRank[side] = ToInt(grid.Cell(grid.NatRankColumn(), row));
            rec.regRank[side] = ToInt(grid.Cell(grid.RegRankColumn(), row));
        }
        // A set both sides left at 0 is not played and shows nothing: it
        // keeps no tie-break, so the next store keeps what this one did.
        for (int k = 0; k < sets; ++k)
            if (rec.sets[0][k] == 0 && rec.sets[1][k] == 0) rec.ties[0][k] = rec.ties[1][k] = 0;
    }
}

template <class Line, std::size_t N>
void InsertLine(Line (&lines)[N], int line) {
    if (line < 0 || line >= static_cast<int>(N)) return;
    // Copying from the end down moves each line before it is overwritten; running the other way
    // would spread one record over the lines that follow.
    for (int i = static_cast<int>(N) - 1; i > line; --i) lines[i] = lines[i - 1];
    lines[line] = Line{};
}

template <class Line, std::size_t N>
void DeleteLine(Line (&lines)[N], int line) {
    if (line < 0 || line >= static_cast<int>(N)) return;
    // Here the copying runs upward, for the same reason. The bound keeps lines[i + 1] inside the
    // array, and the last line, left double by the shift, is emptied afterwards.
    for (int i = line; i + 1 < static_cast<int>(N); ++i) lines[i] = lines[i + 1];
    lines[N - 1] = Line{};
}

// A doubles row has one team cell for both players, so filling the second player writes the team
// again from that player's entry.
void FillTeamAndName(TourGridText& grid, int row, int nameColumn, std::string_view entry) {
    grid.SetCell(kTourTeamColumn, row, RosterEntryTeamId(entry));
    grid.SetCell(nameColumn, row, RosterEntryName(entry));
}

}  // namespace

// cells_ is sized from rows_ and columns_, which works because the class declares them before it:
// members are initialised in declaration order, not in the order of this list. Singles get 401 *
// 10 = 4010 cells.
TourGridText::TourGridText(bool doubles)
    : doubles_(doubles),
      rows_(doubles ? kTourDoublesRows : kTourSinglesRows),
      columns_(doubles ? kTourDoublesColumns : kTourSinglesColumns),
      cells_(static_cast<std::size_t>(rows_ * columns_)) {
    const std::vector<std::string>& heads = TourColumnHeads(doubles);
    for (int column = 0; column < columns_; ++column) cells_[static_cast<std::size_t>(column)] = heads[column];
}

const std::string& TourGridText::Cell(int column, int row) const {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return kEmpty;
    // Cells lie row after row: column 3 of row 2 in a singles grid is at 2 * 10 + 3 = 23.
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
}

void TourGridText::SetCell(int column, int row, std::string text) {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return;
    cells_[static_cast<std::size_t>(row * columns_ + column)] = std::move(text);
}

void TourGridText::ClearBody() {
    for (std::size_t i = static_cast<std::size_t>(kTourHeadRows * columns_); i < cells_.size(); ++i) cells_[i].clear();
}

// The order has to agree with the column numbers of TourGridText: set "1" stands at index 3 for
// singles and 4 for doubles, as in FirstSetColumn.
const std::vector<std::string>& TourColumnHeads(bool doubles) {
    static const std::vector<std::string> singles{"Round", "Team", "Singles Players", "1",        "2", "3",
                                                  "4",     "5",    "Nat. Rank",       "Reg. Rank"};
    static const std::vector<std::string> pairs{
        "Round", "Team", "Doubles Player 1", "Doubles Player 2", "1", "2", "3", "N.Rank", "R.Rank"};
    return doubles ? pairs : singles;
}

const std::vector<int>& TourColumnWidths(bool doubles) {
    static const std::vector<int> singles{42, 70, 135, 42, 42, 42, 42, 42, 68, 68};
    static const std::vector<int> pairs{42, 69, 128, 128, 42, 42, 42, 50, 50};
    return doubles ? pairs : singles;
}

int GridRowToLine(int row) { return (row - kTourHeadRows) / 2; }

int GridRowHalf(int row) { return (row - kTourHeadRows) % 2; }

bool IsHeadingRow(const TourGridText& grid, int row) {
    if (row < kTourHeadRows) return false;
    // Both rows of a line look at its first row's round cell. The match is exact, so "- " marks no
    // heading, and a row past the grid's end reads as empty and gives false.
    return grid.Cell(kTourRoundColumn, LineFirstRow(GridRowToLine(row))) == kHeadingRound;
}

namespace {

// The games of a set cell's text before its tie-break: a code's text, else
// the number the text begins with.
int SetCellGames(std::string_view text) {
    // A code's text is tried before the number, since ToInt would read its letters as 0.
    if (const int code = SetCodeValue(StrTrimControls(text)); code != 0) return code;
    return ToInt(text);
}

}  // namespace

std::optional<TourSetScore> ParseTourSetCell(std::string_view text) {
    const std::string cell = platform::AsciiLower(StrTrimControls(text));
    // The whole text counts as games until a separator is found, so "6" gives 6 and no tie-break.
    TourSetScore score{SetCellGames(cell), 0};
    // The order matters for the shown form: "7 (5)" splits at "(" into "7 " and "5)", giving 7 and
    // 5, whereas splitting at the blank would leave "(5)", which begins with no number.
    for (const char separator : {'(', '/', '-', ',', '.', ' '}) {
        // A "-" at the start is the sign of the games.
        const std::size_t at = cell.find(separator, separator == '-' ? 1 : 0);
        if (at == std::string::npos) continue;
        score = {SetCellGames(std::string_view(cell).substr(0, at)), ToInt(std::string_view(cell).substr(at + 1))};
        break;
    }
    // For "-3" the search for "-" starts at index 1 and finds none, so the games are -3 and the
    // text is refused.
    if (score.games < 0) return std::nullopt;
    return score;
}

std::string TourSetCellText(int games, int otherGames, int ties) {
    if (games == 0 && otherGames == 0) return std::string();
    std::string text = SetCellText(games, otherGames);
    if (ties != 0) text += " (" + std::to_string(ties) + ")";
    return text;
}

// Heading lines are checked too, because GridToLines reads their set cells like those of other
// lines.
std::optional<GridCell> RefusedTourSetCell(const TourGridText& grid) {
    for (int row = kTourHeadRows; row < grid.Rows(); ++row)
        for (int k = 0; k < grid.Sets(); ++k)
            if (!ParseTourSetCell(grid.Cell(grid.FirstSetColumn() + k, row)))
                return GridCell{grid.FirstSetColumn() + k, row};
    return std::nullopt;
}

void SinglesToTourGrid(const MoxtnGame& game, TourGridText& grid) {
    if (!grid.IsDoubles()) LinesToGrid<2>(game.singles, grid);
}

// A singles grid is turned away: its 200 lines would run past the 150 doubles records.
void DoublesToTourGrid(const MoxtnGame& game, TourGridText& grid) {
    if (grid.IsDoubles()) LinesToGrid<4>(game.doubles, grid);
}

// A grid of the other kind leaves the game untouched, its lines not even cleared.
void TourGridToSingles(const TourGridText& grid, MoxtnGame& game) {
    if (!grid.IsDoubles()) GridToLines<2>(grid, game.singles);
}

void TourGridToDoubles(const TourGridText& grid, MoxtnGame& game) {
    if (grid.IsDoubles()) GridToLines<4>(grid, game.doubles);
}

// Forward from (0, 1) in singles the path is (1, 1), (1, 2), (2, 1), (2, 2) and so on to (9, 2),
// then (0, 3). The round column is left sideways, since its second-row cell takes no typing.
// Backward walks the same path in reverse.
GridCell TourTabMove(GridCell cell, bool backward, int rows, int columns) {
    const int lastColumn = columns - 1;
    const int lastRow = rows - 1;
    const int column = std::clamp(cell.column, 0, lastColumn);
    // A cell on the head row moves as if it stood on the first line's first row.
    const int row = std::clamp(cell.row, kTourHeadRows, lastRow);
    const bool firstRow = GridRowHalf(row) == 0;
    if (!backward) {
        if (firstRow) return column == 0 ? GridCell{1, row} : GridCell{column, row + 1};
        if (column < lastColumn) return {column + 1, row - 1};
        return row + 1 <= lastRow ? GridCell{0, row + 1} : GridCell{0, kTourHeadRows};
    }
    if (!firstRow) return {column, row - 1};
    if (column == 1) return {0, row};
    if (column > 1) return {column - 1, row + 1};
    // From a round cell the move goes to the last cell of the line before, as from row 3 to row 2;
    // from row 1 it wraps to the grid's end.
    return row == kTourHeadRows ? GridCell{lastColumn, lastRow} : GridCell{lastColumn, row - 1};
}

GridCell TourSelectCell(GridCell cell) {
    if (cell.column == kTourRoundColumn && cell.row >= kTourHeadRows && GridRowHalf(cell.row) == 1)
        return {kTourTeamColumn, cell.row};
    return cell;
}

// The round cell refused here is the one TourSelectCell steers away from, so the two must change
// together.
bool TourCellEditable(int column, int row) {
    if (row < kTourHeadRows) return false;
    return !(column == kTourRoundColumn && GridRowHalf(row) == 1);
}

void InsertTourLine(MoxtnGame& game, bool doubles, int line, bool heading) {
    if (doubles) {
        InsertLine(game.doubles, line);
        // InsertLine ignores a line out of range, but the heading texts index the array directly
        // and need the check again.
        if (heading && line >= 0 && line < kDoublesLines) {
            SetField(game.doubles[line].asflight, kHeadingRound);
            SetField(game.doubles[line].name[0], "<heading>");
        }
        return;
    }
    InsertLine(game.singles, line);
    if (heading && line >= 0 && line < kSinglesLines) {
        SetField(game.singles[line].asflight, kHeadingRound);
        SetField(game.singles[line].name[0], "<heading>");
    }
}

void DeleteTourLine(MoxtnGame& game, bool doubles, int line) {
    if (doubles)
        DeleteLine(game.doubles, line);
    else
        DeleteLine(game.singles, line);
}

// An id "ABC" and a name "Smith" give "ABC......Smith", so the name starts at index 9, where
// RosterEntryName looks. An id of 8 characters still gets one dot.
std::string GridRosterEntry(std::string_view teamId, std::string_view name) {
    return StrPadRightWith(StrTrimRight(std::string(teamId)), 9, '.') + std::string(name);
}

std::string RosterEntryTeamId(std::string_view entry) {
    std::string id = StrTrimControls(Head(entry, 8));
    const std::size_t dot = id.find('.');
    if (dot != std::string::npos) id.resize(dot);
    return id;
}

std::string RosterEntryName(std::string_view entry) {
    // Such an entry has nothing after its id part; the check also keeps substr from throwing on a
    // start past the end.
    if (entry.size() <= 9) return std::string();
    return StrTrimControls(Head(entry.substr(9), 99));
}

RosterFill FillFromRoster(TourGridText& grid, GridCell cell, std::string_view entry) {
    if (cell.row < kTourHeadRows || cell.row >= grid.Rows()) return {cell, false, {}};
    if (IsHeadingRow(grid, cell.row)) {
        // The heading's texts stay: the player goes to the next result line.
        int row = LineFirstRow(GridRowToLine(cell.row) + 1);
        while (row < grid.Rows() && IsHeadingRow(grid, row)) row += 2;
        if (row >= grid.Rows())
            return {cell, false, "No result line follows this heading line: choose a result line for the player."};
        cell = {grid.IsDoubles() ? kTourPlayerColumn : cell.column, row};
    }
    // On the grid's last row the cursor stays in that row instead of leaving the grid.
    const bool rowBelow = cell.row + 1 < grid.Rows();
    if (!grid.IsDoubles()) {
        FillTeamAndName(grid, cell.row, kTourPlayerColumn, entry);
        return {{cell.column, rowBelow ? cell.row + 1 : cell.row}, true, {}};
    }
    // A doubles cursor in a column other than player 2's, even on a set cell, fills player 1
    // below.
    if (cell.column == kTourPlayerColumn + 1) {
        FillTeamAndName(grid, cell.row, kTourPlayerColumn + 1, entry);
        return {rowBelow ? GridCell{kTourPlayerColumn, cell.row + 1} : GridCell{kTourPlayerColumn, cell.row}, true, {}};
    }
    FillTeamAndName(grid, cell.row, kTourPlayerColumn, entry);
    return {{kTourPlayerColumn + 1, cell.row}, true, {}};
}

// Writes into the very row it is given, without the step past heading lines that FillFromRoster
// makes. A singles grid ignores toPlayer2.
bool DropFromRoster(TourGridText& grid, int row, bool toPlayer2, std::string_view entry) {
    if (row < kTourHeadRows || row >= grid.Rows()) return false;
    FillTeamAndName(grid, row, grid.IsDoubles() && toPlayer2 ? kTourPlayerColumn + 1 : kTourPlayerColumn, entry);
    return true;
}

std::string FlightTitle(const std::string& titleTemplate, int pass) {
    const std::size_t open = titleTemplate.find('{');
    if (open == std::string::npos) return titleTemplate;
    const std::size_t close = titleTemplate.find('}', open);
    // A "}" only before the first "{" pairs with nothing: the template
    // stands as it is.
    if (close == std::string::npos) return titleTemplate;
    // Whatever stands between the braces is dropped: "Flight {x}" with pass 3 gives "Flight 3".
    // Later pairs stay as they are.
    return titleTemplate.substr(0, open) + std::to_string(pass) + titleTemplate.substr(close + 1);
}

void GenerateHeadings(const HeadingsLayout& layout, TourGridText& grid) {
    grid.ClearBody();
    // The row where the last line starts, 399 in a grid of 401 rows. Lines are written while next
    // is below it, so the last one written takes rows 397 and 398.
    const int limit = grid.Rows() - kTourHeadRows - 1;
    // A text that is no number reads as 0 and still gives one pass; the match count below is
    // treated alike.
    const int repeats = std::max(ToInt(layout.repeats), 1);
    int next = kTourHeadRows;
    for (int pass = 1; pass <= repeats && next < limit; ++pass) {
        for (const HeadingSection& section : layout.sections) {
            if (next >= limit) break;
            // An unnamed section takes no rows, not even for its matches.
            if (StrIsBlank(section.name)) continue;
            grid.SetCell(kTourRoundColumn, next, std::string(kHeadingRound));
            grid.SetCell(kTourPlayerColumn, next, FlightTitle(layout.titleTemplate, pass));
            grid.SetCell(kTourPlayerColumn, next + 1, section.name);
            // A section with 2 matches that starts at row 1 has its heading on rows 1 and 2 and
            // its matches on rows 3 and 5, and leaves next at 7.
            next += 2;
            const int matches = std::max(ToInt(section.matches), 1);
            const std::string abbrev = StrTrimControls(Head(section.abbrev, 4));
            // The limit is tested again for each match, since the grid may fill up partway through
            // a section; the remaining matches are left out.
            for (int m = 0; m < matches && next < limit; ++m) {
                grid.SetCell(kTourRoundColumn, next, abbrev);
                next += 2;
            }
        }
    }
}
