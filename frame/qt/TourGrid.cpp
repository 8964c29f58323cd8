/*
 * Shows the text of a tournament result sheet as an editable table, and supplies a list box laid
 * out in columns that its entries can be dragged from. The sheet's heading rows go into the
 * table's header, so table row 0 is text row kTourHeadRows, and the methods add or subtract that
 * number wherever they pass between the two. Painting, the choice of cell, Tab and the acceptance
 * of drags go through callbacks that may be unset, while typing and drops are reported by signals.
 * The open cell editor can hold text its item does not have yet, so Text, SetText and CommitEdit
 * each deal with the editor as well as the items.
 */
#include "frame/qt/TourGrid.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

#include "frame/qt/MoxWidgets.h"
#include "platform/qt/QtText.h"

namespace moxtn {

namespace {

constexpr int kRowHeight = 18;

}  // namespace

// Paints a cell through the grid's cell painter, marks the focused cell and
// the selected range; gives each editable cell a frameless editor that
// reports every change.
class TourCellDelegate : public QStyledItemDelegate {
public:
    // The grid is the delegate's QObject parent and deletes it, so grid_ is a plain pointer that
    // stays valid for the delegate's life.
    explicit TourCellDelegate(TTourGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The callback may change pen, brush or font; the save and restore keep that from leaking
        // into the next cell.
        painter->save();
        if (grid_->drawCell)
            grid_->drawCell(painter, index.column(), index.row() + kTourHeadRows, option.rect);
        else
            painter->fillRect(option.rect, grid_->palette().color(QPalette::Base));
        // The focus frame takes precedence over the tint, so the focused cell of a selected range
        // gets the frame alone.
        if (grid_->hasFocus() && grid_->currentIndex() == index) {
            painter->setPen(QPen(grid_->palette().color(QPalette::Highlight), 2));
            painter->setBrush(Qt::NoBrush);
            // A pen 2 wide reaches 1 pixel to either side of its line. In a cell 10 wide the inset
            // rectangle runs from 1 to 9 and the stroke covers 0 to 10, so nothing spills into the
            // neighbouring cells.
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        } else if (option.state & QStyle::State_Selected) {
            QColor tint = grid_->palette().color(QPalette::Highlight);
            // 60 of 255 is about a quarter opaque, so what drawCell painted underneath stays
            // readable.
            tint.setAlpha(60);
            painter->fillRect(option.rect, tint);
        }
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        QFont bold = grid_->font();
        bold.setBold(true);
        editor->setFont(bold);
        const int column = index.column();
        const int row = index.row() + kTourHeadRows;
        // textEdited is emitted for the user's typing but not for setText, so filling the editor
        // from code raises no cellTyped. Column and row can be captured by value because an editor
        // serves the one cell it was opened for.
        QObject::connect(editor, &QLineEdit::textEdited, grid_,
                         [this, column, row] { emit grid_->cellTyped(column, row); });
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        QStyledItemDelegate::setEditorData(editor, index);
        // The editor opens on every selected cell: its text is selected, so
        // typing replaces the cell and the arrow keys still edit.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
    }

private:
    TTourGrid* grid_;
};

// The base class needs the table's size before doubles_ is initialised, so the size comes from
// temporary texts built from the parameter.
TTourGrid::TTourGrid(bool doubles, QWidget* parent)
    : QTableWidget(TourGridText(doubles).Rows() - kTourHeadRows, TourGridText(doubles).Columns(), parent),
      doubles_(doubles) {
    const std::vector<std::string>& heads = TourColumnHeads(doubles);
    const std::vector<int>& widths = TourColumnWidths(doubles);
    QStringList labels;
    for (const std::string& head : heads) labels << ToQString(head);
    setHorizontalHeaderLabels(labels);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Rows keep the one fixed height; the user cannot drag them taller.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    // The widths the grid was laid out with, widened where the fonts need
    // more for a head or for the widest text of a column's cells (drawn
    // bold).
    const TourGridText layout(doubles);
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics headMetrics(horizontalHeader()->font());
    const QFontMetrics cellMetrics(bold);
    // The order of the tests matters: each later one takes in only the columns the earlier ones
    // left. The samples are the longest texts expected in that kind of column.
    for (int column = 0; column < columnCount(); ++column) {
        QStringList samples;
        if (column == kTourRoundColumn)
            samples = {"32", "qf", "sf", "fi"};
        else if (column == kTourTeamColumn)
            samples = {kLongTeamId};
        else if (column <= layout.LastPlayerColumn())
            samples = {kLongPlayerName};
        else if (column < layout.NatRankColumn())
            samples = {"wd", "wf", "ww", "wr", "uf", "7 (10)"};
        else
            samples = {"125"};
        // Fitted twice: first to the head in the header's font, then to the samples in bold, with
        // the first result passed on as the starting width.
        const int width =
            FitColumnWidth(headMetrics, widths[column], {labels[column]}, HeaderCaptionRoom(horizontalHeader()));
        setColumnWidth(column, FitColumnWidth(cellMetrics, width, samples, kCellTextRoom));
    }
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setTabKeyNavigation(true);
    // These triggers include the change of the current cell, so moving to an editable cell opens
    // its editor without a key or click.
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setItemDelegate(new TourCellDelegate(this));
    setToolTip("Right-click to generate headings");
    for (int r = 0; r < rowCount(); ++r)
        for (int column = 0; column < columnCount(); ++column) {
            // Every cell gets an item here, also those that cannot be edited. SetText relies on
            // that when it reads the current item without a null check.
            auto* item = new QTableWidgetItem;
            item->setFlags(TourCellEditable(column, r + kTourHeadRows)
                               ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                               : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(r, column, item);
        }
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { CurrentChanged(row, column); });
}

// Starts from a fresh text of the same kind, whose heading rows are left as constructed, and fills
// in the rows below them.
TourGridText TTourGrid::Text() const {
    TourGridText text(doubles_);
    for (int r = 0; r < rowCount(); ++r)
        for (int column = 0; column < columnCount(); ++column)
            text.SetCell(column, r + kTourHeadRows, CellText(column, r + kTourHeadRows));
    // indexWidget also returns an open editor. Its text is taken last and so wins over the item,
    // which does not have the latest typing until the edit is committed.
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex())))
        text.SetCell(currentColumn(), currentRow() + kTourHeadRows, FromQString(editor->text()));
    return text;
}

void TTourGrid::SetText(const TourGridText& text) {
    // Holds back repainting until all cells are in, so a full refill is drawn once.
    setUpdatesEnabled(false);
    for (int r = 0; r < rowCount(); ++r)
        for (int column = 0; column < columnCount(); ++column) {
            QTableWidgetItem* cell = item(r, column);
            const QString q = ToQString(text.Cell(column, r + kTourHeadRows));
            // Unchanged cells are skipped, which spares their change notifications.
            if (cell && cell->text() != q) cell->setText(q);
        }
    // Text and CommitEdit read the editor, so it has to follow the new text or the old one could
    // come back through them.
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex())))
        editor->setText(item(currentRow(), currentColumn())->text());
    setUpdatesEnabled(true);
}

std::string TTourGrid::CellText(int column, int row) const {
    // A heading row gives a negative table row, for which item returns null, and the result is an
    // empty string.
    const QTableWidgetItem* cell = item(row - kTourHeadRows, column);
    return cell ? FromQString(cell->text()) : std::string();
}

void TTourGrid::SetCellText(int column, int row, const std::string& text) {
    if (QTableWidgetItem* cell = item(row - kTourHeadRows, column)) cell->setText(ToQString(text));
}

// Copies the editor's text into its item and leaves the editor open; with no editor open nothing
// happens.
void TTourGrid::CommitEdit() {
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex())))
        if (QTableWidgetItem* cell = currentItem()) cell->setText(editor->text());
}

GridCell TTourGrid::Current() const {
    // {-1, -1} stands for no current cell; without this test an absent row would be shifted into a
    // number that looks like a real one.
    if (!currentIndex().isValid()) return {-1, -1};
    return {currentColumn(), currentRow() + kTourHeadRows};
}

void TTourGrid::SetCurrent(GridCell cell) {
    // Heading rows are not part of the table, so a request for one leaves the current cell where
    // it is.
    if (cell.row < kTourHeadRows) return;
    setCurrentCell(cell.row - kTourHeadRows, cell.column);
}

// Takes row before column, as Qt's signal does, while selectCell and GridCell put column first.
// The callback answers with the cell that should be current; if that is another one, the selection
// is moved there.
void TTourGrid::CurrentChanged(int r, int column) {
    if (redirecting_ || r < 0 || column < 0 || !selectCell) return;
    const GridCell to = selectCell(column, r + kTourHeadRows);
    if (to.column != column || to.row != r + kTourHeadRows) {
        // setCurrentCell emits currentCellChanged again before it returns. The flag makes that
        // nested call return at once, so a redirected cell is not put to selectCell a second time.
        redirecting_ = true;
        setCurrentCell(to.row - kTourHeadRows, to.column);
        redirecting_ = false;
    }
}

QModelIndex TTourGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Tab and Shift+Tab arrive here, also from an open cell editor.
    if ((action == MoveNext || action == MovePrevious) && keyDown) {
        const bool backward = action == MovePrevious;
        // An empty answer from keyDown leaves the move to Qt's own Tab order.
        if (const std::optional<GridCell> to =
                keyDown(backward ? Qt::Key_Backtab : Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier))
            return model()->index(to->row - kTourHeadRows, to->column);
    }
    return QTableWidget::moveCursor(action, modifiers);
}

// With no dragOver callback set, every drag is refused.
bool TTourGrid::AcceptsDrag(const QDropEvent* event) const { return dragOver && dragOver(event->source()); }

void TTourGrid::dragEnterEvent(QDragEnterEvent* event) {
    if (!AcceptsDrag(event)) return event->ignore();
    // Copy is set explicitly because a drag that ends as a move would make the source list remove
    // its entry.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TTourGrid::dragMoveEvent(QDragMoveEvent* event) {
    if (!AcceptsDrag(event)) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TTourGrid::dropEvent(QDropEvent* event) {
    if (!AcceptsDrag(event)) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    // The drop is accepted before the entry is looked at, so a drop below the last row or without
    // a selected entry ends quietly and emits nothing.
    event->accept();
    auto* list = qobject_cast<QListWidget*>(event->source());
    const QListWidgetItem* entry = list ? list->currentItem() : nullptr;
    if (!entry || !entry->isSelected()) return;
    const QPoint at = event->position().toPoint();
    const int r = rowAt(at.y());
    if (r < 0) return;
    // Scrolled sideways, the second player column is found where it shows.
    emit entryDropped(r + kTourHeadRows, at.x() >= columnViewportPosition(kTourPlayerColumn + 1), entry->text());
}

TColumnsListBox::TColumnsListBox(QWidget* parent) : QListWidget(parent) {
    // Entries run down the first column and wrap into the next; the grid size set in Relayout
    // decides how many columns fit.
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TColumnsListBox::SetColumns(int columns) {
    // At least 1, as Relayout divides by it.
    columns_ = std::max(columns, 1);
    Relayout();
}

void TColumnsListBox::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    Relayout();
}

void TColumnsListBox::Relayout() {
    // Integer division rounds down so the columns fit: a viewport of 305 with 3 columns gives 101
    // each, 303 in all. In a very narrow list the minimum of 20 takes over, and then fewer columns
    // may fit than were asked for.
    const int width = std::max(viewport()->width() / columns_, 20);
    setGridSize(QSize(width, fontMetrics().height() + 2));
}

}  // namespace moxtn
