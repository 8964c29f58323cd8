/*
 * Shows a TourGridText in a table widget and reads it back. The head rows live in the header, so
 * table row r is grid row r + kTourHeadRows, and each method taking or giving a grid cell converts
 * between the two. A move of the current cell first asks leaveCell, which can hold the user back,
 * then selectCell, which can send the move elsewhere; typing and drops go out as signals. The list
 * box is a drag source whose column width follows its viewport.
 */
#include "frame/TourGrid.h"

#include <QDropEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>

#include "frame/MoxWidgets.h"
#include "platform/qt/QtText.h"

namespace moxtn {

namespace {

constexpr int kRowHeight = 18;

}  // namespace

TTourGrid::TTourGrid(bool doubles, QWidget* parent)
    : TEntryGrid(TourGridText(doubles).Rows() - kTourHeadRows, TourGridText(doubles).Columns(), kTourHeadRows,
                 {.boldEditor = true, .tintSelected = true, .selectOnOpen = true}, parent),
      doubles_(doubles) {
    // Heads and widths are indexed by table column below, so both need an entry for every column
    // TourGridText reports.
    const std::vector<std::string>& heads = TourColumnHeads(doubles);
    const std::vector<int>& widths = TourColumnWidths(doubles);
    QStringList labels;
    for (const std::string& head : heads) labels << ToQString(head);
    setHorizontalHeaderLabels(labels);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kRowHeight);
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
    for (int column = 0; column < columnCount(); ++column) {
        QStringList samples;
        if (column == kTourRoundColumn)
            samples = {"32", "qf", "sf", "fi"};
        else if (column == kTourTeamColumn)
            samples = {kLongTeamId};
        else if (column <= layout.LastPlayerColumn())
            samples = {kLongPlayerName};
        else if (column < layout.NatRankColumn())
            samples = SetCodeTexts() << "7 (10)";
        else
            samples = {"125"};
        // Two passes: the head's width in the header font becomes the starting width for the
        // samples in the bold cell font.
        const int width =
            FitColumnWidth(headMetrics, widths[column], {labels[column]}, HeaderCaptionRoom(horizontalHeader()));
        setColumnWidth(column, FitColumnWidth(cellMetrics, width, samples, kCellTextRoom));
    }
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setToolTip("Right-click to generate headings");
    FillItems([](int column, int row) -> Qt::ItemFlags {
        return TourCellEditable(column, row) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                             : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    });
    connect(this, &QTableWidget::currentCellChanged, this, &TTourGrid::CurrentChanged);
}

TourGridText TTourGrid::Text() const {
    TourGridText text(doubles_);
    ReadText(text);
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
    // The loop skips a cell whose item already matches, yet an editor open on it may hold typing
    // not yet committed. Setting the editor too keeps that typing from being written back when it
    // closes.
    if (QLineEdit* editor = OpenEditor()) editor->setText(currentItem()->text());
    setUpdatesEnabled(true);
}

void TTourGrid::SetCellText(int column, int row, const std::string& text) {
    if (QTableWidgetItem* cell = Cell(column, row)) cell->setText(ToQString(text));
}

GridCell TTourGrid::Current() const {
    if (!currentIndex().isValid()) return {-1, -1};
    return {currentColumn(), currentRow() + kTourHeadRows};
}

void TTourGrid::SetCurrent(GridCell cell) {
    // Head rows have no table row to go to. This also ignores the {-1, -1} that Current() returns
    // for no cell.
    if (cell.row < kTourHeadRows) return;
    setCurrentCell(cell.row - kTourHeadRows, cell.column);
}

void TTourGrid::CurrentChanged(int r, int column, int previousR, int previousColumn) {
    // A negative r or column means that no cell is current any more, which needs no check.
    if (Redirecting() || r < 0 || column < 0) return;
    // When leaveCell refuses, the user is put back into the old cell's editor and selectCell is
    // not asked about the new one.
    if (leaveCell && previousR >= 0 && previousColumn >= 0 && !leaveCell({previousColumn, previousR + kTourHeadRows})) {
        EditCell(previousColumn, previousR + kTourHeadRows);
        return;
    }
    if (!selectCell) return;
    const GridCell to = selectCell(column, r + kTourHeadRows);
    // Redirect only when selectCell names another cell; an answer equal to the cell just entered
    // leaves the move as it is.
    if (to.column != column || to.row != r + kTourHeadRows) Redirect(to.column, to.row);
}

void TTourGrid::EditorTyped(QLineEdit*, int column, int row, const QString&) { emit cellTyped(column, row); }

void TTourGrid::Dropped(const QDropEvent* event) {
    // Only a drag from a list widget counts; any other source gives null here and the drop is
    // ignored.
    auto* list = qobject_cast<QListWidget*>(event->source());
    const QListWidgetItem* entry = list ? list->currentItem() : nullptr;
    // A list can have a current item that is not selected, and that one is not taken as the
    // dragged entry.
    if (!entry || !entry->isSelected()) return;
    const QPoint at = event->position().toPoint();
    const int r = rowAt(at.y());
    // rowAt gives -1 below the last row.
    if (r < 0) return;
    // Scrolled sideways, the second player column is found where it shows.
    emit entryDropped(r + kTourHeadRows, at.x() >= columnViewportPosition(kTourPlayerColumn + 1), entry->text());
}

TColumnsListBox::TColumnsListBox(QWidget* parent) : QListWidget(parent) {
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    // Copying leaves the dragged entry in the list.
    setDefaultDropAction(Qt::CopyAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TColumnsListBox::SetColumns(int columns) {
    // At least 1, because Relayout divides by it.
    columns_ = std::max(columns, 1);
    Relayout();
}

void TColumnsListBox::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    Relayout();
}

void TColumnsListBox::Relayout() {
    // A 300 pixel viewport with 3 columns gives 100 each. At 50 pixels the division gives 16, so
    // the minimum of 20 applies and the columns no longer all fit.
    const int width = std::max(viewport()->width() / columns_, 20);
    setGridSize(QSize(width, fontMetrics().height() + 2));
}

}  // namespace moxtn
