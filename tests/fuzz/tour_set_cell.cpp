// A set cell of the tournament result grids as the user types it
// (ParseTourSetCell): any bytes are the cell's text.
//
// A text the cell takes gives games of 0 or more, and what the cell shows of
// them beside the other side's games (TourSetCellText) reads back as the
// games and tie-break it was shown from; a set both sides left at 0 is not
// played and shows nothing. A text the cell refuses is the cell the grid
// refuses. Through a match line, stored from the grid, shown and stored
// again, the line is unchanged.
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "match/TourGrids.h"

namespace {

// Side 0's set 2 of singles line 0 holds the typed text; side 1 other's
// games.
bool StoredTwiceTheSame(const std::string& text, const std::string& other) {
    TourGridText grid(false);
    const int column = grid.FirstSetColumn() + 1;
    grid.SetCell(column, LineFirstRow(0), text);
    grid.SetCell(column, LineFirstRow(0) + 1, other);
    MoxtnGame first;
    TourGridToSingles(grid, first);
    TourGridText shown(false);
    SinglesToTourGrid(first, shown);
    MoxtnGame second;
    TourGridToSingles(shown, second);
    const SinglesLineRecord& a = first.singles[0];
    const SinglesLineRecord& b = second.singles[0];
    for (int side = 0; side <= 1; ++side)
        if (a.sets[side][1] != b.sets[side][1] || a.ties[side][1] != b.ties[side][1]) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const std::optional<TourSetScore> read = ParseTourSetCell(text);
    TourGridText grid(true);
    grid.SetCell(grid.FirstSetColumn() + 2, LineFirstRow(3) + 1, text);
    const std::optional<GridCell> refused = RefusedTourSetCell(grid);
    fuzz::Check(refused.has_value() == !read.has_value(), "the grid refuses the cells the cell refuses");
    if (!read) {
        fuzz::Check(*refused == (GridCell{grid.FirstSetColumn() + 2, LineFirstRow(3) + 1}), "the refused cell");
        return 0;
    }
    fuzz::Check(read->games >= 0, "the games taken are 0 or more");
    for (const int other : {0, 6, 96}) {
        const std::string shown = TourSetCellText(read->games, other, read->ties);
        const TourSetScore played = read->games == 0 && other == 0 ? TourSetScore{} : *read;
        fuzz::Check(ParseTourSetCell(shown) == played, "what a cell shows reads back as what it was shown from");
    }
    for (const char* other : {"", "6", "wr (3)"})
        fuzz::Check(StoredTwiceTheSame(text, other), "a line stored, shown and stored again is unchanged");
    return 0;
}
