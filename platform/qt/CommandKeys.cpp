#include "platform/qt/CommandKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QShortcut>
#include <QWidget>
#include <algorithm>

namespace platform {

namespace {

// Where a menu opened by key stands: below the current item of a list or
// grid (inside the part that shows), else below the focused control inside
// control (a window's button), else a little inside the control.
QPoint KeyMenuPosition(QWidget* control) {
    if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
        const QRect item = view->visualRect(view->currentIndex());
        QWidget* port = view->viewport();
        if (item.isValid() && port->rect().intersects(item)) {
            const QPoint at(std::clamp(item.left(), 0, port->width() - 1),
                            std::clamp(item.bottom(), 0, port->height() - 1));
            return port->mapToGlobal(at);
        }
        return port->mapToGlobal(QPoint(4, 4));
    }
    if (QWidget* focused = QApplication::focusWidget(); focused && control->isAncestorOf(focused))
        return focused->mapToGlobal(focused->rect().bottomLeft());
    return control->mapToGlobal(QPoint(4, 4));
}

}  // namespace

void AttachContextMenu(QWidget* control, QMenu* menu) {
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area (a list, a grid) gives the point in its viewport.
    QObject::connect(control, &QWidget::customContextMenuRequested, menu, [control, menu](const QPoint& at) {
        auto* area = qobject_cast<QAbstractScrollArea*>(control);
        menu->popup((area ? area->viewport() : control)->mapToGlobal(at));
    });
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->menu()) continue;
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setShortcutVisibleInContextMenu(true);
        control->addAction(action);
        // After the command (connected before), the focus is back in the
        // control: a command that opened a dialog while the menu held the
        // focus, and closed the cell editor that had it, would leave the
        // window without a focused control, and the next key without a
        // place to go.
        QObject::connect(action, &QAction::triggered, control, [control] {
            const QWidget* focus = control->window()->focusWidget();
            if (!focus || !focus->isVisible()) control->setFocus(Qt::PopupFocusReason);
        });
    }
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* shortcut = new QShortcut(key, control);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, menu,
                         [control, menu] { menu->popup(KeyMenuPosition(control)); });
    }
}

void SelectCurrentRow(QAbstractItemView* list) {
    const QModelIndex current = list->currentIndex();
    if (current.isValid() && list->selectionModel())
        list->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void AddRowKeys(QAbstractItemView* list, std::initializer_list<QKeySequence> keys, const std::function<void()>& act) {
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, list);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, list, [list, act] {
            SelectCurrentRow(list);
            act();
        });
    }
}

void SetButtonKey(QAbstractButton* button, const QKeySequence& key) {
    button->setShortcut(key);
    const QString tip =
        button->toolTip().isEmpty() ? QString(button->text()).remove(QLatin1Char('&')) : button->toolTip();
    button->setToolTip(tip + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QLatin1Char(')'));
}

}  // namespace platform
