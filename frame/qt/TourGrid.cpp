#include "frame/qt/TourGrid.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

#include "platform/qt/QtText.h"
#include "platform/qt/TabbedListBox.h"

namespace moxtn {

namespace {

constexpr int kRowHeight = 18;
const QColor kHeadingColour(192, 192, 192);
const QColor kOddLineColour(203, 217, 254);

bool LeftAligned(bool doubles, int column) {
    return column == kTourTeamColumn || column == kTourPlayerColumn || (doubles && column == kTourPlayerColumn + 1);
}

}  // namespace

// Paints a cell in its line's colour (grey for a heading line, else lines
// alternating), its text bold; gives each editable cell a frameless editor
// that reports every change.
class TourCellDelegate : public QStyledItemDelegate {
public:
    explicit TourCellDelegate(TTourGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int column = index.column();
        const int row = index.row() + kTourHeadRows;
        const int line = GridRowToLine(row);
        const bool heading = grid_->CellText(kTourRoundColumn, LineFirstRow(line)) == kHeadingRound;
        QColor back =
            heading ? kHeadingColour : (line % 2 == 0 ? grid_->palette().color(QPalette::ToolTipBase) : kOddLineColour);
        painter->save();
        painter->fillRect(option.rect, back);
        if (grid_->hasFocus() && grid_->currentIndex() == index) {
            painter->setPen(QPen(grid_->palette().color(QPalette::Highlight), 2));
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        } else if (option.state & QStyle::State_Selected) {
            QColor tint = grid_->palette().color(QPalette::Highlight);
            tint.setAlpha(60);
            painter->fillRect(option.rect, tint);
        }
        QFont bold = grid_->font();
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(grid_->palette().color(QPalette::ToolTipText));
        const Qt::Alignment align =
            (LeftAligned(grid_->IsDoubles(), column) ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
        painter->drawText(option.rect.adjusted(2, 2, -4, 0), align, index.data(Qt::DisplayRole).toString());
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
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    for (int column = 0; column < columnCount(); ++column) setColumnWidth(column, widths[column]);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setTabKeyNavigation(true);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setItemDelegate(new TourCellDelegate(this));
    setToolTip("Right-click to generate headings");
    for (int r = 0; r < rowCount(); ++r)
        for (int column = 0; column < columnCount(); ++column) {
            auto* item = new QTableWidgetItem;
            item->setFlags(TourCellEditable(column, r + kTourHeadRows)
                               ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                               : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(r, column, item);
        }
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { CurrentChanged(row, column); });
}

TourGridText TTourGrid::Text() const {
    TourGridText text(doubles_);
    for (int r = 0; r < rowCount(); ++r)
        for (int column = 0; column < columnCount(); ++column)
            text.SetCell(column, r + kTourHeadRows, CellText(column, r + kTourHeadRows));
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex())))
        text.SetCell(currentColumn(), currentRow() + kTourHeadRows, FromQString(editor->text()));
    return text;
}

void TTourGrid::SetText(const TourGridText& text) {
    setUpdatesEnabled(false);
    for (int r = 0; r < rowCount(); ++r)
        for (int column = 0; column < columnCount(); ++column) {
            QTableWidgetItem* cell = item(r, column);
            const QString q = ToQString(text.Cell(column, r + kTourHeadRows));
            if (cell && cell->text() != q) cell->setText(q);
        }
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex())))
        editor->setText(item(currentRow(), currentColumn())->text());
    setUpdatesEnabled(true);
}

std::string TTourGrid::CellText(int column, int row) const {
    const QTableWidgetItem* cell = item(row - kTourHeadRows, column);
    return cell ? FromQString(cell->text()) : std::string();
}

void TTourGrid::CommitEdit() {
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex())))
        if (QTableWidgetItem* cell = currentItem()) cell->setText(editor->text());
}

GridCell TTourGrid::Current() const {
    if (!currentIndex().isValid()) return {-1, -1};
    return {currentColumn(), currentRow() + kTourHeadRows};
}

void TTourGrid::SetCurrent(GridCell cell) {
    if (cell.row < kTourHeadRows) return;
    setCurrentCell(cell.row - kTourHeadRows, cell.column);
}

void TTourGrid::CurrentChanged(int r, int column) {
    if (redirecting_ || r < 0 || column < 0) return;
    const GridCell to = TourSelectCell({column, r + kTourHeadRows});
    if (to.column != column) {
        redirecting_ = true;
        setCurrentCell(to.row - kTourHeadRows, to.column);
        redirecting_ = false;
    }
    emit cellSelected(to.column, to.row);
}

QModelIndex TTourGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action == MoveNext || action == MovePrevious) {
        if (!currentIndex().isValid()) return model()->index(0, 0);
        const GridCell to = TourTabMove({currentColumn(), currentRow() + kTourHeadRows}, action == MovePrevious,
                                        rowCount() + kTourHeadRows, columnCount());
        return model()->index(to.row - kTourHeadRows, to.column);
    }
    return QTableWidget::moveCursor(action, modifiers);
}

bool TTourGrid::AcceptsDrag(const QDropEvent* event) const {
    // Entries come from the plain roster lists, not from the tabbed lists
    // of the results-entry window.
    auto* list = qobject_cast<QListWidget*>(event->source());
    return list && !qobject_cast<TRzTabbedListBox*>(list);
}

void TTourGrid::dragEnterEvent(QDragEnterEvent* event) {
    if (!AcceptsDrag(event)) return event->ignore();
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
    event->accept();
    auto* list = qobject_cast<QListWidget*>(event->source());
    const QListWidgetItem* entry = list->currentItem();
    if (!entry || !entry->isSelected()) return;
    const QPoint at = event->position().toPoint();
    const int r = rowAt(at.y());
    if (r < 0) return;
    emit entryDropped(r + kTourHeadRows, columnAt(at.x()) >= kTourPlayerColumn + 1, entry->text());
}

TColumnsListBox::TColumnsListBox(QWidget* parent) : QListWidget(parent) {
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
    columns_ = std::max(columns, 1);
    Relayout();
}

void TColumnsListBox::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    Relayout();
}

void TColumnsListBox::Relayout() {
    const int width = std::max(viewport()->width() / columns_, 20);
    setGridSize(QSize(width, fontMetrics().height() + 2));
}

}  // namespace moxtn
