// One line grid of the results-entry window on screen: a small table of 7
// columns (row label, player, sets 1 to 5) and 3 rows for a singles line or
// 5 for a doubles line, whose first row and column are fixed. The grid only
// shows and edits text; what the text means (players, set codes, Tab moves,
// greyed cells) is worked out by the line grid core over LineGridText.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "frame/EntryGrid.h"
#include "match/EntryGrids.h"

namespace moxtn {

class TStringGrid : public TEntryGrid {
    Q_OBJECT
public:
    // rows: kSinglesGridRows or kDoublesGridRows.
    TStringGrid(int rows, QWidget* parent = nullptr);

    bool IsDoubles() const { return rowCount() == kDoublesGridRows; }
    // Every cell's text; an open cell editor counts with what it holds.
    LineGridText Text() const;
    // Every cell's text (the heading cells too).
    void SetText(const LineGridText& text);
    void SetCellText(int column, int row, const std::string& text);
    // Row height, font size and the column widths of the layout; a column
    // is widened where the font needs more room for its texts.
    void SetGridLayout(int rowHeight, int fontSize);
    // The pixels a cell keeps beside its text: the cell painters leave 2
    // left of it and 4 right of it, and the grid line takes one.
    static constexpr int kCellTextRoom = 7;
    int RowHeight() const { return rowHeight_; }

    // While a player cell is typed in: given the column, row and the text
    // typed so far, the text the cell takes at once, or nothing.
    std::function<std::optional<std::string>(int column, int row, const std::string& typed)> typingResolver;
    // A cell the user moves to (by key, mouse or code): whether the move is
    // allowed and where the selection goes instead.
    std::function<CellChoice(GridCell cell)> selectCell;

signals:
    // An accepted drag was dropped: the source widget (null from another
    // program), the dragged item's text and the drop height in pixels.
    void itemDropped(QObject* source, const QString& itemText, int dropY);

protected:
    void EditorTyped(QLineEdit* editor, int column, int row, const QString& text) override;
    void Dropped(const QDropEvent* event) override;

private:
    void CurrentChanged(int row, int column, int previousRow, int previousColumn);

    int rowHeight_ = 18;
};

// The text of a dragged roster item: the selected item of a tabbed list
// source, else the first line of the item MIME data; empty when neither.
QString DraggedItemText(const QDropEvent* event);

}  // namespace moxtn
