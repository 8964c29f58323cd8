#include "platform/qt/ListRows.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPointer>
#include <QVariant>

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

constexpr const char* kKeptModelProperty = "moxCurrentRowKept";

// Selects the current row of list where the rule asks for it. made: the
// row has just been made current, and previous was current before it.
void SelectCurrent(QAbstractItemView* list, bool made, const QModelIndex& previous) {
    QItemSelectionModel* selection = list->selectionModel();
    const QModelIndex current = selection ? selection->currentIndex() : QModelIndex();
    if (!current.isValid() || selection->isSelected(current)) return;
    switch (list->selectionMode()) {
        case QAbstractItemView::SingleSelection:
            selection->select(current, QItemSelectionModel::ClearAndSelect);
            return;
        case QAbstractItemView::ExtendedSelection:
        case QAbstractItemView::ContiguousSelection:
            // Ctrl and an arrow key move the cursor off the chosen rows on
            // purpose; only a cursor that comes where none was is taken.
            if (made && !previous.isValid() && !selection->hasSelection())
                selection->select(current, QItemSelectionModel::Select);
            return;
        default: return;
    }
}

}  // namespace

void KeepCurrentRowSelected(QAbstractItemView* list) {
    QItemSelectionModel* selection = list->selectionModel();
    if (!selection) return;
    // Once per selection model: a view given another model gets a new one.
    const QVariant kept = list->property(kKeptModelProperty);
    if (kept.isValid() && kept.value<QObject*>() == selection) return;
    list->setProperty(kKeptModelProperty, QVariant::fromValue<QObject*>(selection));
    QPointer<QItemSelectionModel> watched(selection);
    QObject::connect(selection, &QItemSelectionModel::currentChanged, list,
                     [list, watched](const QModelIndex&, const QModelIndex& previous) {
                         if (watched == list->selectionModel()) SelectCurrent(list, true, previous);
                     });
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, list, [list, watched] {
        if (watched == list->selectionModel()) SelectCurrent(list, false, QModelIndex());
    });
    SelectCurrent(list, true, QModelIndex());
}

void SetCurrentRow(QListWidget* list, int row) {
    if (row < 0 || row >= list->count()) {
        list->setCurrentRow(-1, QItemSelectionModel::Clear);
        return;
    }
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(list->item(row));
}

void KeepCurrentRow(QListWidget* list, const std::function<void()>& refill, WithoutCurrentRow without) {
    const QListWidgetItem* before = list->currentItem();
    const int place = before ? list->row(before) : -1;
    const QString text = before ? before->text() : QString();
    refill();
    int row = -1;
    if (place >= 0) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text && (row < 0 || std::abs(i - place) < std::abs(row - place))) row = i;
        if (row < 0) row = std::min(place, list->count() - 1);
    } else if (without == WithoutCurrentRow::FirstRow || list->hasFocus()) {
        row = 0;
    }
    SetCurrentRow(list, row);
}

void FillAnew(QListWidget* list, const std::function<void()>& refill) {
    refill();
    SetCurrentRow(list, list->hasFocus() ? 0 : -1);
}

}  // namespace platform
