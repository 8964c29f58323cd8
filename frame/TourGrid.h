// The two large result grids of the tournament window and the roster lists
// above them. A grid shows the text of a TourGridText: its column heads
// stand in the table's header, every line takes two table rows. Rows and
// columns in the signals and functions here are the grid's own (row 0 the
// head row, as in TourGridText). What the text means is worked out by the
// core (match/TourGrids.h).
#pragma once

#include <QListWidget>
#include <functional>

#include "frame/EntryGrid.h"
#include "match/TourGrids.h"

namespace moxtn {

class TTourGrid : public TEntryGrid {
    Q_OBJECT
public:
    TTourGrid(bool doubles, QWidget* parent = nullptr);

    bool IsDoubles() const { return doubles_; }
    // Every cell's text; an open cell editor counts with what it holds.
    TourGridText Text() const;
    // The pixels a cell keeps beside its text: the cell painter leaves 2
    // left of it and 4 right of it, and the grid line takes one.
    static constexpr int kCellTextRoom = 7;
    void SetText(const TourGridText& text);
    void SetCellText(int column, int row, const std::string& text);
    // The current cell ({-1, -1} for none) and moving it.
    GridCell Current() const;
    void SetCurrent(GridCell cell);

    // A cell the user moves to (by key, mouse or code): the cell the
    // selection ends on.
    std::function<GridCell(int column, int row)> selectCell;

signals:
    // The cell editor changed a cell's text.
    void cellTyped(int column, int row);
    // The selected entry of an accepted source list was dropped on row;
    // toPlayer2 when it fell on or right of the second player column.
    void entryDropped(int row, bool toPlayer2, const QString& entry);

protected:
    void EditorTyped(QLineEdit* editor, int column, int row, const QString& text) override;
    void Dropped(const QDropEvent* event) override;

private:
    void CurrentChanged(int row, int column, int previousRow, int previousColumn);

    bool doubles_ = false;
};

// A list of roster entries laid out in a number of columns that share the
// list's width, filled top to bottom.
class TColumnsListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TColumnsListBox(QWidget* parent = nullptr);
    int Columns() const { return columns_; }
    void SetColumns(int columns);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Relayout();
    int columns_ = 3;
};

}  // namespace moxtn
