/*
 * Implements an editable table whose behaviour comes from callbacks: drawCell paints,
 * typingResolver completes typing, selectCell vets the current cell, keyDown steers Tab and
 * dragOver judges drags. A delegate opens the line editors, whose keystrokes return to the grid
 * through EditorTyped. While an editor is open its text can be ahead of the table item, so Text
 * and CommitEdit read the editor and SetCellText writes both. Drops are not written into the
 * table; they leave through the itemDropped signal.
 */
#include "frame/qt/LineGrid.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>

#include "frame/qt/MoxWidgets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TabbedListBox.h"

namespace moxtn {

namespace {

bool IsFixedCell(int column, int row) { return column == 0 || row == 0; }

bool IsGreyedCell(bool doubles, int column, int row) {
    return doubles && column >= kFirstSetColumn && (row == 2 || row == 4);
}

}  // namespace

// Paints the cells through the grid's cell painter and gives each editable
// cell a frameless line editor that reports every keystroke.
class GridCellDelegate : public QStyledItemDelegate {
public:
    explicit GridCellDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The base delegate is not called, so text, background and selection look are up to
        // drawCell. Save and restore keep its pen, brush and font changes from reaching the next
        // cell.
        painter->save();
        if (grid_->drawCell)
            grid_->drawCell(painter, index.column(), index.row(), option.rect);
        else
            painter->fillRect(option.rect, grid_->palette().color(QPalette::Base));
        // The focused cell is framed over whatever the cell painter drew.
        if (grid_->hasFocus() && grid_->currentIndex() == index) {
            painter->setPen(QPen(grid_->palette().color(QPalette::Highlight), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setFont(grid_->font());
        // Column and row are copied because the handler outlives this call's index reference.
        // textEdited fires for the user's typing but not for setText, so a completion written by
        // EditorTyped does not call it again.
        const int column = index.column();
        const int row = index.row();
        QObject::connect(editor, &QLineEdit::textEdited, grid_, [this, editor, column, row](const QString& text) {
            grid_->EditorTyped(editor, column, row, text);
        });
        return editor;
    }

private:
    TStringGrid* grid_;
};

TStringGrid::TStringGrid(int rows, QWidget* parent) : QTableWidget(rows, kGridColumns, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The set columns are narrower than the style's smallest section.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setItemDelegate(new GridCellDelegate(this));
    setToolTip("Enter uni, name, or drag from list");
    // Each cell gets its item now, since CellText reads a missing item as empty and SetCellText
    // ignores it. Fixed cells have no flags; greyed ones are enabled but can be neither selected
    // nor edited.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < kGridColumns; ++column) {
            auto* item = new QTableWidgetItem;
            if (IsFixedCell(column, row))
                item->setFlags(Qt::NoItemFlags);
            else if (IsGreyedCell(IsDoubles(), column, row))
                item->setFlags(Qt::ItemIsEnabled);
            else
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            setItem(row, column, item);
        }
    connect(this, &QTableWidget::currentCellChanged, this, &TStringGrid::CurrentChanged);
    SetGridLayout(18, 10);
}

LineGridText TStringGrid::Text() const {
    LineGridText text(rowCount());
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < kGridColumns; ++column) text.SetCell(column, row, CellText(column, row));
    // The item lags behind an open editor until the edit is committed, so the text being typed
    // replaces the item's. With no editor on the current cell the cast gives null and the item's
    // text stands.
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex())))
        text.SetCell(currentColumn(), currentRow(), FromQString(editor->text()));
    return text;
}

void TStringGrid::SetText(const LineGridText& text) {
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < kGridColumns; ++column) SetCellText(column, row, text.Cell(column, row));
}

std::string TStringGrid::CellText(int column, int row) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? FromQString(cell->text()) : std::string();
}

void TStringGrid::SetCellText(int column, int row, const std::string& text) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell) return;
    const QString q = ToQString(text);
    if (cell->text() != q) cell->setText(q);
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(model()->index(row, column))))
        if (editor->text() != q) editor->setText(q);
}

void TStringGrid::CommitEdit() {
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex()))) {
        if (QTableWidgetItem* cell = currentItem()) cell->setText(editor->text());
    }
}

// Sets the font first, because the widths are measured with it, then fixes the widget's size to
// the sum of its sections, as the scroll bars are off. Five rows of 18 give a height of 5 * 18 + 1
// = 91. Row labels are measured as they stand, so longer ones set later need another call.
void TStringGrid::SetGridLayout(int rowHeight, int fontSize) {
    rowHeight_ = rowHeight;
    QFont f = font();
    f.setPointSize(fontSize);
    setFont(f);
    // The widths the grid was laid out with, widened where this font needs
    // more for the row labels (the present ones and the longest kinds), a
    // long player name, or a set code.
    const QFontMetrics metrics(f);
    QStringList labels{"SINGLES 10", "DOUBLES 6", "Visitor", "Home", kLongTeamId};
    for (int row = 0; row < rowCount(); ++row) labels << ToQString(CellText(0, row));
    setColumnWidth(0, FitColumnWidth(metrics, 80, labels, kCellTextRoom));
    setColumnWidth(1, FitColumnWidth(metrics, 175, {"Players", kLongPlayerName}, kCellTextRoom));
    const int setWidth = FitColumnWidth(metrics, 23, {"wd", "wf", "ww", "wr", "uf", "10"}, kCellTextRoom);
    for (int column = kFirstSetColumn; column <= kLastSetColumn; ++column) setColumnWidth(column, setWidth);
    for (int row = 0; row < rowCount(); ++row) setRowHeight(row, rowHeight);
    int width = 0;
    for (int column = 0; column < kGridColumns; ++column) width += columnWidth(column);
    setFixedSize(width + 1, rowHeight * rowCount() + 1);
}

// If "smi" is typed and the resolver answers "Smith", editor and item both get "Smith" and 2
// characters from position 3, "th", are selected. An answer that does not begin with the typed
// text is shown without a selection; no answer leaves the typing alone.
void TStringGrid::EditorTyped(QLineEdit* editor, int column, int row, const QString& text) {
    if (!typingResolver) return;
    const std::optional<std::string> now = typingResolver(column, row, FromQString(text));
    if (now && ToQString(*now) != editor->text()) {
        const QString completed = ToQString(*now);
        editor->setText(completed);
        if (QTableWidgetItem* cell = item(row, column)) cell->setText(completed);
        // A completed name keeps the completion selected, so the next key
        // typed goes on with the name instead of being added after it.
        if (completed.startsWith(text, Qt::CaseInsensitive))
            editor->setSelection(static_cast<int>(text.size()), static_cast<int>(completed.size() - text.size()));
    }
}

// Qt reports the row first, while the cell passed to selectCell has its column first. A refused
// move goes to the choice's target, else back to the previous cell, else to row 1 of the player
// column, for example when there was no previous cell and its indexes are -1.
void TStringGrid::CurrentChanged(int row, int column, int previousRow, int previousColumn) {
    if (redirecting_ || row < 0 || column < 0 || !selectCell) return;
    const CellChoice choice = selectCell({column, row});
    if (choice.allowed) return;
    // setCurrentCell emits currentCellChanged again before it returns. The flag makes that nested
    // call leave at once, so the cell redirected to is not put to selectCell and no endless chain
    // of redirects can start.
    redirecting_ = true;
    if (choice.moves)
        setCurrentCell(choice.target.row, choice.target.column);
    else if (previousRow >= 1 && previousColumn >= 1)
        setCurrentCell(previousRow, previousColumn);
    else
        setCurrentCell(1, kPlayerColumn);
    redirecting_ = false;
}

QModelIndex TStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Tab and Shift+Tab arrive here, also from an open cell editor.
    if ((action == MoveNext || action == MovePrevious) && keyDown) {
        const bool backward = action == MovePrevious;
        // An empty answer falls through to the table's own cursor movement. A cell given here
        // still passes CurrentChanged once it becomes current.
        if (const std::optional<GridCell> to =
                keyDown(backward ? Qt::Key_Backtab : Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier))
            return model()->index(to->row, to->column);
    }
    return QTableWidget::moveCursor(action, modifiers);
}

// A drag from a list in this program is read from its current line, or gives an empty string if
// there is none. Otherwise the bytes up to the first line break count; without a break, find
// returns npos and substr keeps them all.
QString DraggedItemText(const QDropEvent* event) {
    if (auto* list = qobject_cast<TRzTabbedListBox*>(event->source())) {
        const int index = list->ItemIndex();
        return index >= 0 ? ToQString(list->Line(index)) : QString();
    }
    const QMimeData* data = event->mimeData();
    if (data && data->hasFormat(TRzTabbedListBox::kMimeType)) {
        const std::string bytes = data->data(TRzTabbedListBox::kMimeType).toStdString();
        return ToQString(bytes.substr(0, bytes.find('\n')));
    }
    return QString();
}

// Without a dragOver callback every drag is refused. Enter, move and drop each ask again, so the
// answer may change on the way.
bool TStringGrid::AcceptsDrag(const QDropEvent* event) const {
    return dragOver && dragOver(event->source(), event->mimeData());
}

void TStringGrid::dragEnterEvent(QDragEnterEvent* event) {
    if (AcceptsDrag(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TStringGrid::dragMoveEvent(QDragMoveEvent* event) {
    if (AcceptsDrag(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TStringGrid::dropEvent(QDropEvent* event) {
    if (!AcceptsDrag(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The base handler is not called, so the table inserts nothing itself. The text may be empty,
    // and y lets the receiver work out the row.
    emit itemDropped(event->source(), DraggedItemText(event), static_cast<int>(event->position().y()));
}

}  // namespace moxtn
