/*
 * Finds where the keyboard focus should go by walking Qt's focus chain, and moves it there on a
 * key or on request. FirstTabStop and NextTabStop accept a widget by the same test, TakesTabFocus;
 * FirstField tries a control named in a property of the container before it falls back on the
 * walk. Apart from this, an event filter on the application keeps the focus frame visible.
 */
#include "platform/qt/FocusKeys.h"

#include <QApplication>
#include <QEvent>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

namespace platform {

QShortcut* AddControlKey(QWidget* control, const QKeySequence& key, std::function<void()> run) {
    auto* shortcut = new QShortcut(key, control);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // control is the context object as well as the shortcut's parent, so run is not called once
    // control is gone.
    QObject::connect(shortcut, &QShortcut::activated, control, std::move(run));
    return shortcut;
}

namespace {

// isVisibleTo(window) can hold before the window itself is shown. A widget with a focus proxy is
// passed over, because the proxy is what gets the focus.
bool TakesTabFocus(const QWidget* w, const QWidget* window) {
    return w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled() &&
           !w->focusProxy();
}

}  // namespace

QWidget* FirstTabStop(QWidget* container) {
    QWidget* window = container->window();
    // The chain is a ring through the whole window, which starts it.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w != container && container->isAncestorOf(w) && TakesTabFocus(w, window)) return w;
    return nullptr;
}

namespace {

constexpr const char* kFirstFieldProperty = "moxFirstField";

}  // namespace

void SetFirstField(QWidget* container, QWidget* control) {
    container->setProperty(kFirstFieldProperty, QVariant::fromValue<QObject*>(control));
    // The property holds a bare pointer; without this reset FirstField would cast a destroyed
    // control.
    QObject::connect(control, &QObject::destroyed, container,
                     [container] { container->setProperty(kFirstFieldProperty, QVariant()); });
}

QWidget* FirstField(QWidget* container) {
    auto* named = qobject_cast<QWidget*>(container->property(kFirstFieldProperty).value<QObject*>());
    if (named && TakesTabFocus(named, container->window())) return named;
    return FirstTabStop(container);
}

void FocusFirstField(QWidget* container) {
    if (QWidget* first = FirstField(container)) first->setFocus(Qt::TabFocusReason);
}

QWidget* NextTabStop(QWidget* control, bool forward) {
    const QWidget* window = control->window();
    QWidget* w = control;
    // The chain is a ring through every widget of the window; one round is
    // enough.
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == control) return nullptr;
        // An open cell editor is a child of control; stopping there would keep the focus inside.
        if (control->isAncestorOf(w)) continue;
        if (TakesTabFocus(w, window)) return w;
    }
}

void LeaveWithCtrlTab(QWidget* control) {
    const auto leave = [control](bool forward) {
        if (QWidget* to = NextTabStop(control, forward))
            to->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    };
    AddControlKey(control, QKeySequence(Qt::CTRL | Qt::Key_Tab), [leave] { leave(true); });
    // Shift+Tab arrives as Backtab with Shift held.
    AddControlKey(control, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [leave] { leave(false); });
    AddControlKey(control, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), [leave] { leave(false); });
}

void ChainTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* before = nullptr;
    for (QWidget* w : controls) {
        // A null leaves before as it is: {a, nullptr, b} makes one call, setTabOrder(a, b).
        if (!w) continue;
        if (before) QWidget::setTabOrder(before, w);
        before = w;
    }
}

namespace {

class FocusShower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow()) {
                // Styles read this window attribute when they decide whether to draw the focus
                // frame; the update() below repaints the control with it.
                w->setAttribute(Qt::WA_KeyboardFocusChange);
                if (QWidget* focus = w->focusWidget()) focus->update();
            }
        }
        return false;
    }
};

}  // namespace

void ShowFocusOnActivation() {
    static FocusShower* shower = nullptr;
    // A call made before the application object exists leaves shower null, so a later one can
    // still install the filter.
    if (shower || !qApp) return;
    shower = new FocusShower(qApp);
    qApp->installEventFilter(shower);
}

}  // namespace platform
