// The Tab chain of a window as a user walks it with the keyboard: Tab from
// control to control, and Ctrl+Tab out of a control that takes Tab for
// itself (a grid moving between its cells, a text editor). Controls are
// named by object name; one without a name by its class and its parent's
// name.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

namespace testsupport {

inline QString ControlName(const QWidget* w) {
    if (!w) return "(none)";
    if (!w->objectName().isEmpty()) return w->objectName();
    return QString::fromLatin1(w->metaObject()->className()) + " in " + ControlName(w->parentWidget());
}

// Whether Tab stays in w: it moves between a grid's cells, or is typed into
// a text editor.
inline bool KeepsTab(const QWidget* w) {
    if (auto* view = qobject_cast<const QAbstractItemView*>(w)) return view->tabKeyNavigation();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(w)) return !text->tabChangesFocus() && !text->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(w)) return !text->tabChangesFocus() && !text->isReadOnly();
    return false;
}

// The control that has the focus, or the grid or text editor whose cell
// editor has it.
inline QWidget* FocusedControl() {
    QWidget* w = QApplication::focusWidget();
    for (QWidget* up = w; up && !up->isWindow(); up = up->parentWidget())
        if (qobject_cast<QAbstractItemView*>(up) || qobject_cast<QPlainTextEdit*>(up) || qobject_cast<QTextEdit*>(up))
            return up;
    return w;
}

// Every control Tab can reach in window now: shown, enabled and taking the
// focus by Tab, in the order of the window's children.
inline QStringList TabStops(const QWidget& window) {
    QStringList names;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !w->isVisibleTo(&window) || !w->isEnabled()) continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
        bool inView = false;  // a grid's viewport or open cell editor
        for (const QWidget* up = w->parentWidget(); up && up != &window; up = up->parentWidget())
            if (qobject_cast<const QAbstractItemView*>(up) || qobject_cast<const QPlainTextEdit*>(up) ||
                qobject_cast<const QTextEdit*>(up))
                inView = true;
        if (!inView) names << ControlName(w);
    }
    return names;
}

// The controls visited from the one that has the focus now (first in the
// list) until the walk comes back to it; at most limit steps.
inline QStringList WalkTabChain(int limit = 200, bool backward = false) {
    QStringList visited;
    QWidget* start = FocusedControl();
    QWidget* now = start;
    for (int step = 0; step < limit && now; ++step) {
        visited << ControlName(now);
        const Qt::KeyboardModifiers mods =
            (KeepsTab(now) ? Qt::ControlModifier : Qt::NoModifier) | (backward ? Qt::ShiftModifier : Qt::NoModifier);
        QTest::keyClick(QApplication::focusWidget(), backward ? Qt::Key_Backtab : Qt::Key_Tab, mods);
        now = FocusedControl();
        if (now == start) break;
    }
    return visited;
}

}  // namespace testsupport
