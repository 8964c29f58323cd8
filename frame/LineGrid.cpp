/*
 * Shows one results line as an editable table and passes the user's typing, moves and drops on to
 * callbacks and a signal. The constructor sets the cell flags by line type and then measures the
 * layout. After that, text goes in through SetText and comes back through Text, while
 * typingResolver may complete a name as it is typed. A move between cells passes leaveCell first
 * and selectCell second, and either can send the selection elsewhere. The callbacks may be left
 * unset, which means no completion and no veto.
 */
#include "frame/LineGrid.h"

#include <QDropEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>

#include "frame/MoxWidgets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TabbedListBox.h"

namespace moxtn {

namespace {

bool IsFixedCell(int column, int row) { return column == 0 || row == 0; }

// In a doubles grid the set cells of rows 2 and 4 take no text, so a set code belongs in row 1 or
// 3. The player cells of rows 2 and 4 stay editable.
bool IsGreyedCell(bool doubles, int column, int row) {
    return doubles && column >= kFirstSetColumn && (row == 2 || row == 4);
}

}  // namespace

TStringGrid::TStringGrid(int rows, QWidget* parent)
    : TEntryGrid(rows, kGridColumns, 0, {.boldEditor = false, .tintSelected = false, .selectOnOpen = false}, parent) {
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
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setToolTip("Enter uni, name, or drag from list");
    const bool doubles = IsDoubles();
    // Fixed cells get no flags at all, so they can be neither selected nor edited. Greyed cells
    // stay enabled but cannot be selected or edited. The fixed test comes first because row 0 and
    // column 0 are fixed in both line types.
    FillItems([doubles](int column, int row) -> Qt::ItemFlags {
        if (IsFixedCell(column, row)) return Qt::NoItemFlags;
        if (IsGreyedCell(doubles, column, row)) return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    });
    connect(this, &QTableWidget::currentCellChanged, this, &TStringGrid::CurrentChanged);
    SetGridLayout(18, 10);
}

LineGridText TStringGrid::Text() const {
    LineGridText text(rowCount());
    ReadText(text);
    return text;
}

void TStringGrid::SetText(const LineGridText& text) {
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < kGridColumns; ++column) SetCellText(column, row, text.Cell(column, row));
}

// An open editor holds its own copy of the text, so it is updated along with the cell. The
// comparison matters there: setText on a line edit moves the cursor to the end and drops the
// selection, even when the text is the same.
void TStringGrid::SetCellText(int column, int row, const std::string& text) {
    QTableWidgetItem* cell = Cell(column, row);
    if (!cell) return;
    const QString q = ToQString(text);
    if (cell->text() != q) cell->setText(q);
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(model()->index(row, column))))
        if (editor->text() != q) editor->setText(q);
}

// The label column is measured from the texts present now, and SetText does not measure again, so
// longer labels set later need another call.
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
    const int setWidth = FitColumnWidth(metrics, 23, SetCodeTexts() << "10", kCellTextRoom);
    for (int column = kFirstSetColumn; column <= kLastSetColumn; ++column) setColumnWidth(column, setWidth);
    for (int row = 0; row < rowCount(); ++row) setRowHeight(row, rowHeight);
    int width = 0;
    for (int column = 0; column < kGridColumns; ++column) width += columnWidth(column);
    // The extra pixel leaves room for the closing grid line. At a row height of 18 a singles grid
    // is 3 * 18 + 1 = 55 pixels high and a doubles grid 5 * 18 + 1 = 91.
    setFixedSize(width + 1, rowHeight * rowCount() + 1);
}

void TStringGrid::EditorTyped(QLineEdit* editor, int column, int row, const QString& text) {
    if (!typingResolver) return;
    const std::optional<std::string> now = typingResolver(column, row, FromQString(text));
    // Typing "sm" that resolves to "Smith" puts "Smith" in both editor and cell and selects 3
    // characters from position 2, the "ith". A replacement that does not begin with the typed text
    // is shown without a selection.
    if (now && ToQString(*now) != editor->text()) {
        const QString completed = ToQString(*now);
        editor->setText(completed);
        if (QTableWidgetItem* cell = Cell(column, row)) cell->setText(completed);
        // A completed name keeps the completion selected, so the next key
        // typed goes on with the name instead of being added after it.
        if (completed.startsWith(text, Qt::CaseInsensitive))
            editor->setSelection(static_cast<int>(text.size()), static_cast<int>(completed.size() - text.size()));
    }
}

// Qt passes row before column, while GridCell, EditCell and Redirect take column first. Changes
// made by Redirect itself are ignored, or a refused move would be questioned again; a negative row
// or column means there is no current cell.
void TStringGrid::CurrentChanged(int row, int column, int previousRow, int previousColumn) {
    if (Redirecting() || row < 0 || column < 0) return;
    // A refused leave reopens the old cell and skips selectCell, since the move does not take
    // place. Previous positions in row or column 0, or -1 for none, are not asked about.
    if (leaveCell && previousRow >= 1 && previousColumn >= 1 && !leaveCell({previousColumn, previousRow})) {
        EditCell(previousColumn, previousRow);
        return;
    }
    if (!selectCell) return;
    const CellChoice choice = selectCell({column, row});
    if (choice.allowed) return;
    // A refused move goes to the target the callback names, else back to the previous cell, else
    // to the player cell of row 1, which exists in both line types.
    if (choice.moves)
        Redirect(choice.target.column, choice.target.row);
    else if (previousRow >= 1 && previousColumn >= 1)
        Redirect(previousColumn, previousRow);
    else
        Redirect(kPlayerColumn, 1);
}

QString DraggedItemText(const QDropEvent* event) {
    // A list of this program is asked directly; with nothing selected the result is empty and the
    // MIME data is not tried.
    if (auto* list = qobject_cast<TRzTabbedListBox*>(event->source())) {
        const int index = list->ItemIndex();
        return index >= 0 ? ToQString(list->Line(index)) : QString();
    }
    const QMimeData* data = event->mimeData();
    if (data && data->hasFormat(TRzTabbedListBox::kMimeType)) {
        const std::string bytes = data->data(TRzTabbedListBox::kMimeType).toStdString();
        // Without a line break find gives npos and the whole text is taken; "A\nB" gives "A".
        return ToQString(bytes.substr(0, bytes.find('\n')));
    }
    return QString();
}

void TStringGrid::Dropped(const QDropEvent* event) {
    emit itemDropped(event->source(), DraggedItemText(event), static_cast<int>(event->position().y()));
}

}  // namespace moxtn
