/*
 * Draws lines of tab-separated text as columns and keeps those columns under a header. The
 * header's section edges become the list's tab stops, and once attached they are read again after
 * each resize. The delegate fetches them while painting and splits the text through LayoutColumns,
 * so the stored line is not changed. Ctrl with a digit in the list is turned into the header's
 * sectionClicked, under the same test that decides whether a tooltip names the key.
 */
#include "platform/qt/TabbedListBox.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMimeData>
#include <QPainter>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>

#include "platform/qt/ListRows.h"
#include "platform/qt/QtText.h"

namespace {

constexpr int kColumnPadding = TRzTabbedListBox::kColumnTextRoom / 2;

// The first sections of a header over a list are clicked by Ctrl+1 ... Ctrl+9
// in the list.
constexpr int kKeyedSections = 9;
// Qt's digit keys are consecutive, so index 0 gives Ctrl+1 and index 8 gives Ctrl+9; a higher
// index would leave the digits.
QKeySequence KeyOfSection(int index) { return QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + index)); }

// Paints an item's columns at the list's tab stops.
class TabbedItemDelegate : public QStyledItemDelegate {
public:
    explicit TabbedItemDelegate(TRzTabbedListBox* list) : QStyledItemDelegate(list), list_(list) {}

    // Works in two passes: the style draws the item without text, for its background and
    // selection, then the columns are drawn over it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // If the text stayed in, the style would draw the raw line beneath the columns.
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

        painter->save();
        const bool selected = (opt.state & QStyle::State_Selected) != 0;
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(opt.font);
        const QRect row = opt.rect;
        for (const TRzTabbedListBox::Column& c : TRzTabbedListBox::LayoutColumns(text, list_->TabStops())) {
            const int left = row.left() + c.left + kColumnPadding;
            // With stops 50 and 120, the second column has left 50 and width 70, so its text runs
            // from 53 to 117. A negative width means up to the row's right edge.
            const int right = c.width < 0 ? row.right() : row.left() + c.left + c.width - kColumnPadding;
            // A column 6 pixels wide or less is used up by its padding and shows nothing.
            if (right <= left) continue;
            const QRect cell(left, row.top(), right - left, row.height());
            const QString shown = opt.fontMetrics.elidedText(c.text, Qt::ElideRight, cell.width());
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), option.fontMetrics.height() + 2));
        return size;
    }

private:
    TRzTabbedListBox* list_;
};

}  // namespace

// ---------------------------------------------------------------- header

THeaderControl::THeaderControl(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), model_(new QStandardItemModel(0, 0, this)) {
    // The model needs no rows, as it only supplies the sections and their captions.
    setModel(model_);
    setSectionsClickable(true);
    setSectionResizeMode(QHeaderView::Interactive);
    setMinimumSectionSize(8);  // a one-letter column stays narrow
    // One line of text high, like the header controls the forms were laid
    // out with, whatever the layout offers.
    setFixedHeight(fontMetrics().height() + 8);
    // The last section fills the width left over, just as the list's last column runs to the row's
    // edge.
    setStretchLastSection(true);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHighlightSections(false);
    setSortIndicatorShown(false);
}

void THeaderControl::AddSection(const QString& caption, int width) {
    const int index = model_->columnCount();
    // The column has to exist before its caption and width can be set.
    model_->insertColumns(index, 1);
    model_->setHeaderData(index, Qt::Horizontal, caption);
    resizeSection(index, width);
}

int THeaderControl::SectionCount() const { return model_->columnCount(); }

QString THeaderControl::SectionText(int index) const { return model_->headerData(index, Qt::Horizontal).toString(); }

// This also switches off the section keys and their tooltips, because SectionKey tests whether
// sections are clickable.
void THeaderControl::SetFlat(bool flat) { setSectionsClickable(!flat); }

// Both the shortcuts and the tooltips ask here at the moment of use, so a later SetFlat or a newly
// connected receiver takes effect without further calls.
QKeySequence THeaderControl::SectionKey(int index) const {
    // Only a click that does something has a key.
    if (!keysInList_ || !sectionsClickable() ||
        !isSignalConnected(QMetaMethod::fromSignal(&QHeaderView::sectionClicked)))
        return {};
    // The lower test also catches the -1 that logicalIndexAt gives for a spot beside the sections.
    // Of 12 sections, indexes 0 to 8 have keys.
    if (index < 0 || index >= std::min(SectionCount(), kKeyedSections)) return {};
    return KeyOfSection(index);
}

QString THeaderControl::SectionToolTip(int index) const {
    const QKeySequence key = SectionKey(index);
    if (key.isEmpty()) return QString();
    return SectionText(index) + QStringLiteral(" (click, or ") + key.toString(QKeySequence::NativeText) +
           QStringLiteral(" in the list)");
}

bool THeaderControl::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = SectionToolTip(logicalIndexAt(help->pos()));
        if (tip.isEmpty()) {
            // A tip still showing from a neighbouring section would otherwise stay up over one
            // that has none.
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        return true;
    }
    return QHeaderView::viewportEvent(event);
}

// ---------------------------------------------------------------- list

TRzTabbedListBox::TRzTabbedListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new TabbedItemDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt then measures one item and uses its size for the others, so rows cannot differ in height.
    setUniformItemSizes(true);
}

void TRzTabbedListBox::SetTabStops(std::vector<int> stops) {
    stops_ = std::move(stops);
    // The stops matter only to painting, so a repaint is enough and the items need no new layout.
    viewport()->update();
}

void TRzTabbedListBox::UpdateFromHeader(const QHeaderView* header) {
    std::vector<int> stops;
    const int count = header->count();
    // Going by position on screen keeps the stops ascending even if sections were moved. Widths
    // 50, 70 and 100 give the stops 50 and 120.
    for (int visual = 0; visual + 1 < count; ++visual) {
        const int logical = header->logicalIndex(visual);
        stops.push_back(header->sectionPosition(logical) + header->sectionSize(logical));
    }
    SetTabStops(std::move(stops));
}

void TRzTabbedListBox::AttachHeader(QHeaderView* header) {
    UpdateFromHeader(header);
    connect(header, &QHeaderView::sectionResized, this, [this, header] { UpdateFromHeader(header); });
    auto* control = qobject_cast<THeaderControl*>(header);
    if (!control) return;
    // The header's clicks have keys in the list: a sort by a column is not
    // the mouse's alone.
    control->keysInList_ = true;
    // All nine shortcuts are made at once, whatever the number of sections now; sections added
    // later get their key because SectionKey is asked at each press.
    for (int index = 0; index < kKeyedSections; ++index) {
        auto* key = new QShortcut(KeyOfSection(index), this);
        // The keys act only while the focus is in this list, so two lists in one window can both
        // use Ctrl+1.
        key->setContext(Qt::WidgetWithChildrenShortcut);
        // With control as the context object, the connection ends if the header is destroyed
        // before the list.
        connect(key, &QShortcut::activated, control, [control, index] {
            if (!control->SectionKey(index).isEmpty()) emit control->sectionClicked(index);
        });
    }
}

void TRzTabbedListBox::AddLine(const std::string& line) { addItem(ToQString(line)); }

// An index outside the list gives an empty string, which looks the same as an empty line.
std::string TRzTabbedListBox::Line(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? FromQString(it->text()) : std::string();
}

void TRzTabbedListBox::SetLine(int index, const std::string& line) {
    if (QListWidgetItem* it = item(index)) it->setText(ToQString(line));
}

// A row that is current but not selected counts as -1; SelectCurrent closes that gap.
int TRzTabbedListBox::ItemIndex() const {
    const QListWidgetItem* it = currentItem();
    return it && it->isSelected() ? row(it) : -1;
}

void TRzTabbedListBox::SetItemIndex(int index) {
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    // In single selection mode, making a row current also selects it, so ItemIndex then reports
    // it.
    setCurrentRow(index);
}

void TRzTabbedListBox::SelectCurrent() {
    if (ItemIndex() >= 0) return;
    if (QListWidgetItem* it = currentItem()) it->setSelected(true);
}

void TRzTabbedListBox::KeepCurrentLine(const std::function<void()>& refill) {
    platform::KeepCurrentRow(this, refill, platform::WithoutCurrentRow::FirstRow);
}

void TRzTabbedListBox::SetDragSource(bool on) {
    setDragEnabled(on);
    // DragOnly also keeps the list from accepting drops, its own items included.
    setDragDropMode(on ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
    // After a completed move the view would remove the dragged rows, so copying is the default.
    setDefaultDropAction(Qt::CopyAction);
}

// With stops 50 and 120, the parts a, b, c, d give a at 0 with width 50, b at 50 with width 70,
// and "c d" at 120 with width -1. Without stops the whole line is one column.
std::vector<TRzTabbedListBox::Column> TRzTabbedListBox::LayoutColumns(const QString& text,
                                                                      const std::vector<int>& stops) {
    std::vector<Column> out;
    const QStringList parts = text.split(QLatin1Char('\t'));
    for (int i = 0; i < parts.size(); ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // The slot equal to the number of stops is the last column itself. Slot 0 never gets in
        // here, so out has an element to append to.
        if (slot > stops.size()) {
            // Past the last stop: the parts share the last column.
            out.back().text += QLatin1Char(' ') + parts[i];
            continue;
        }
        Column c;
        c.text = parts[i];
        c.left = slot == 0 ? 0 : stops[slot - 1];
        // Clamping at 0 matters if stops descend: a negative width would be painted as reaching
        // the right edge.
        c.width = slot < stops.size() ? std::max(0, stops[slot] - c.left) : -1;
        out.push_back(c);
    }
    return out;
}

void TRzTabbedListBox::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        isSignalConnected(QMetaMethod::fromSignal(&TRzTabbedListBox::enterPressed))) {
        // Enter means the row under the cursor, also when it is only current
        // (after Home or a refill) and not selected.
        SelectCurrent();
        emit enterPressed();
        // Accepting the key keeps it from going on to the window, where it could also press a
        // default button.
        event->accept();
        return;
    }
    // Without a command of its own, Enter is passed on: to the row's
    // double-click command (the windows' rule), else to the window.
    QListWidget::keyPressEvent(event);
}

QStringList TRzTabbedListBox::mimeTypes() const {
    return {QString::fromLatin1(kMimeType), QStringLiteral("text/plain")};
}

// The caller takes ownership of the result. Characters without a Windows-1252 byte become "?" in
// the list's own format, while the plain text keeps them.
QMimeData* TRzTabbedListBox::mimeData(const QList<QListWidgetItem*>& items) const {
    auto* data = new QMimeData();
    QStringList lines;
    for (const QListWidgetItem* it : items) lines.push_back(it->text());
    const QString joined = lines.join(QLatin1Char('\n'));
    data->setText(joined);
    data->setData(QString::fromLatin1(kMimeType), QByteArray::fromStdString(FromQString(joined)));
    return data;
}
