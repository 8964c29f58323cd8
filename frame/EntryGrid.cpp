#include "frame/EntryGrid.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "platform/qt/CommandKeys.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowRules.h"

namespace moxtn {

// Paints a cell through the grid's cell painter and frames the focused cell;
// gives each editable cell a frameless line editor that reports every
// keystroke.
class EntryCellDelegate : public QStyledItemDelegate {
public:
    explicit EntryCellDelegate(TEntryGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        if (grid_->drawCell)
            grid_->drawCell(painter, index.column(), index.row() + grid_->headRows_, option.rect);
        else
            painter->fillRect(option.rect, grid_->palette().color(QPalette::Base));
        // The focused cell is framed over whatever the cell painter drew.
        if (grid_->hasFocus() && grid_->currentIndex() == index) {
            painter->setPen(QPen(grid_->palette().color(QPalette::Highlight), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        } else if (grid_->look_.tintSelected && (option.state & QStyle::State_Selected)) {
            QColor tint = grid_->palette().color(QPalette::Highlight);
            tint.setAlpha(60);
            painter->fillRect(option.rect, tint);
        }
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        QFont font = grid_->font();
        if (grid_->look_.boldEditor) font.setBold(true);
        editor->setFont(font);
        // The grid's own keys (arrows, F2) are looked at before the editor's;
        // a grid with a menu of its own shows it over the editor too.
        editor->installEventFilter(grid_);
        if (grid_->hasMenu_) editor->setContextMenuPolicy(Qt::NoContextMenu);
        const int column = index.column();
        const int row = index.row() + grid_->headRows_;
        QObject::connect(editor, &QLineEdit::textEdited, grid_, [this, editor, column, row](const QString& text) {
            grid_->EditorTyped(editor, column, row, text);
        });
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        QStyledItemDelegate::setEditorData(editor, index);
        // An editor that opens on every selected cell selects its text, so
        // typing replaces the cell and the arrow keys still edit.
        if (grid_->look_.selectOnOpen)
            if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
    }

private:
    TEntryGrid* grid_ = nullptr;
};

namespace {

// What F2 does to a cell editor: its text is kept for changing, with nothing
// selected and the text cursor at the end.
void CursorToEnd(QLineEdit* editor) {
    editor->deselect();
    editor->end(false);
}

}  // namespace

TEntryGrid::TEntryGrid(int tableRows, int columns, int headRows, CellLook look, QWidget* parent)
    : QTableWidget(tableRows, columns, parent), headRows_(headRows), look_(look) {
    setTabKeyNavigation(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setItemDelegate(new EntryCellDelegate(this));
    platform::PlacesOwnCurrentCell(this);
}

void TEntryGrid::FillItems(const std::function<Qt::ItemFlags(int column, int row)>& flags) {
    for (int r = 0; r < rowCount(); ++r)
        for (int column = 0; column < columnCount(); ++column) {
            auto* cell = new QTableWidgetItem;
            cell->setFlags(flags(column, r + headRows_));
            setItem(r, column, cell);
        }
}

std::string TEntryGrid::CellText(int column, int row) const {
    const QTableWidgetItem* cell = Cell(column, row);
    return cell ? FromQString(cell->text()) : std::string();
}

std::string TEntryGrid::EditorText(const QLineEdit* editor) { return FromQString(editor->text()); }

QLineEdit* TEntryGrid::OpenEditor() const { return qobject_cast<QLineEdit*>(indexWidget(currentIndex())); }

void TEntryGrid::CommitEdit() {
    if (QLineEdit* editor = OpenEditor())
        if (QTableWidgetItem* cell = currentItem()) cell->setText(editor->text());
}

void TEntryGrid::EditCell(int column, int row) {
    Redirect(column, row);
    edit(currentIndex(), EditKeyPressed, nullptr);
    // A grid whose editor opens as soon as a cell is current has it open
    // already, with its text selected.
    if (QLineEdit* editor = OpenEditor()) CursorToEnd(editor);
}

void TEntryGrid::SetMenu(QMenu* menu) {
    hasMenu_ = true;
    platform::AttachContextMenu(this, menu);
}

void TEntryGrid::Redirect(int column, int row) {
    redirecting_ = true;
    setCurrentCell(row - headRows_, column);
    redirecting_ = false;
}

QModelIndex TEntryGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Tab and Shift+Tab arrive here, also from an open cell editor.
    if ((action == MoveNext || action == MovePrevious) && keyDown) {
        const bool backward = action == MovePrevious;
        if (const std::optional<GridCell> to =
                keyDown(backward ? Qt::Key_Backtab : Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier))
            return model()->index(to->row - headRows_, to->column);
    }
    return QTableWidget::moveCursor(action, modifiers);
}

namespace {

// Whether key, pressed in a cell editor, moves to another cell: Left and
// Home when the text cursor cannot go further left, Right and End when it
// cannot go further right, and all four while the whole text is selected
// (an empty text counts as selected). Ctrl+Home and Ctrl+End go the same
// way to the grid's first and last cell.
bool KeyLeavesEditor(const QLineEdit* editor, const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool home = key->key() == Qt::Key_Home;
    const bool end = key->key() == Qt::Key_End;
    const bool left = key->key() == Qt::Key_Left || home;
    const bool right = key->key() == Qt::Key_Right || end;
    if (!left && !right) return false;
    if (mods != Qt::NoModifier && !((home || end) && mods == Qt::ControlModifier)) return false;
    const qsizetype length = editor->text().size();
    if (editor->hasSelectedText()) return editor->selectionStart() == 0 && editor->selectedText().size() == length;
    return left ? editor->cursorPosition() == 0 : editor->cursorPosition() == length;
}

}  // namespace

bool TEntryGrid::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (editor && event->type() == QEvent::KeyPress && editor == OpenEditor()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier) {
            CursorToEnd(editor);
            return true;
        }
        if (KeyLeavesEditor(editor, key)) {
            // The grid moves its cursor as for the key pressed on it; the
            // editor's text goes into its cell as the cell is left.
            keyPressEvent(key);
            return true;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

bool TEntryGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool editing = QTableWidget::edit(index, trigger, event);
    // F2 opens the editor for changing the text, not for replacing it.
    if (editing && trigger == EditKeyPressed)
        if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(index))) CursorToEnd(editor);
    return editing;
}

void TEntryGrid::PlaceCursor() {
    if (currentIndex().isValid()) return;
    const QModelIndex first = platform::FirstEntryCell(this);
    if (first.isValid()) Redirect(first.column(), first.row() + headRows_);
}

void TEntryGrid::focusInEvent(QFocusEvent* event) {
    // Placed before the table's own handling, which would otherwise start
    // at the cell a Tab goes to and report it as the user's choice.
    if (event->reason() != Qt::MouseFocusReason) PlaceCursor();
    QTableWidget::focusInEvent(event);
}

void TEntryGrid::mousePressEvent(QMouseEvent* event) {
    QTableWidget::mousePressEvent(event);
    // A click beside every editable cell (a row label) leaves none current.
    if (hasFocus()) PlaceCursor();
}

bool TEntryGrid::AcceptsDrag(const QDropEvent* event) const {
    return dragOver && dragOver(event->source(), event->mimeData());
}

void TEntryGrid::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void TEntryGrid::dragMoveEvent(QDragMoveEvent* event) {
    if (!AcceptsDrag(event)) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TEntryGrid::dropEvent(QDropEvent* event) {
    if (!AcceptsDrag(event)) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    Dropped(event);
}

}  // namespace moxtn
