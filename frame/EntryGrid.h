// What the result grids of both entry windows share: a table whose cells the
// window paints, edited in a frameless line editor, whose Tab moves the
// window decides, and that takes the entries dragged from the window's lists.
// The arrow keys Left and Right and the keys Home and End move from cell to
// cell while the cell editor's whole text is selected (as when the cursor
// arrives) or the editor's text cursor cannot go further that way; else
// they move within the text. F2 puts the text cursor at the end of the text.
// A grid that takes the focus without a current cell starts at its first
// editable cell; that cell is the grid's choice, not the user's, so no cell
// handler of the window runs for it.
// Rows here are the grid's own: a grid whose head row stands in the table's
// header counts it, so its first table row is its row 1.
#pragma once

#include <QTableWidget>
#include <functional>
#include <optional>
#include <string>

#include "match/EntryGrids.h"

class QLineEdit;
class QMenu;
class QMimeData;
class QPainter;
class QRect;

namespace moxtn {

class TEntryGrid : public QTableWidget {
    Q_OBJECT
public:
    using QTableWidget::edit;
    std::string CellText(int column, int row) const;
    // Puts what an open cell editor holds into its cell.
    void CommitEdit();
    // Makes (column, row) the current cell without asking the window and
    // opens its editor with its text kept, the text cursor at the end (as
    // F2 does): a cell whose text was refused, for correction.
    void EditCell(int column, int row);
    // Makes menu the grid's context menu, also over an open cell editor: a
    // right-click, the Menu key or Shift+F10 opens it, and its commands
    // answer their keys in the grid and in its cell editor.
    void SetMenu(QMenu* menu);

    // Paints one cell (background and text) into rect; without it a cell
    // shows only the base colour.
    std::function<void(QPainter* canvas, int column, int row, const QRect& rect)> drawCell;
    // Tab (key Qt::Key_Tab) or Shift+Tab (Qt::Key_Backtab with the Shift
    // modifier) pressed: the cell the cursor goes to, or nothing to leave
    // the key to the grid.
    std::function<std::optional<GridCell>(int key, Qt::KeyboardModifiers shift)> keyDown;
    // Whether a drag from source carrying data may be dropped here; without
    // it nothing is accepted.
    std::function<bool(QObject* source, const QMimeData* data)> dragOver;
    // The cell the user moves from (the grid's own row): whether it may be
    // left. Refused, the cursor goes back to it, its editor open with its
    // text for correction, and the grid's cell choice is not asked.
    std::function<bool(GridCell cell)> leaveCell;

protected:
    // How the cells look while selected and edited.
    struct CellLook {
        bool boldEditor;  // the editor writes in bold
        bool tintSelected;  // selected cells other than the focused one are tinted
        bool selectOnOpen;  // an opened editor selects its text
    };
    // headRows: the grid's rows that stand in the table's header.
    TEntryGrid(int tableRows, int columns, int headRows, CellLook look, QWidget* parent);

    // Gives every cell an item with the flags for its column and row.
    void FillItems(const std::function<Qt::ItemFlags(int column, int row)>& flags);
    // Every cell's text into text; an open cell editor counts with what it
    // holds.
    template <class GridText>
    void ReadText(GridText& text) const {
        for (int r = 0; r < rowCount(); ++r)
            for (int column = 0; column < columnCount(); ++column)
                text.SetCell(column, r + headRows_, CellText(column, r + headRows_));
        if (const QLineEdit* editor = OpenEditor())
            text.SetCell(currentColumn(), currentRow() + headRows_, EditorText(editor));
    }
    QLineEdit* OpenEditor() const;
    QTableWidgetItem* Cell(int column, int row) const { return item(row - headRows_, column); }
    // Moves the current cell to the grid's row without asking the window.
    void Redirect(int column, int row);
    bool Redirecting() const { return redirecting_; }

    // The cell editor of (column, row) changed its text to text.
    virtual void EditorTyped(QLineEdit* editor, int column, int row, const QString& text) = 0;
    // An accepted drag was dropped.
    virtual void Dropped(const QDropEvent* event) = 0;

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class EntryCellDelegate;
    bool AcceptsDrag(const QDropEvent* event) const;
    // Makes the first editable cell current when no cell is.
    void PlaceCursor();
    static std::string EditorText(const QLineEdit* editor);

    int headRows_ = 0;
    CellLook look_{};
    bool redirecting_ = false;
    bool hasMenu_ = false;
};

}  // namespace moxtn
