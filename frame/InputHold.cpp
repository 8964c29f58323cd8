#include "frame/InputHold.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "season/MoxHooks.h"

namespace moxtn {

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::Drop:
        case QEvent::Close: return true;
        default: return false;
    }
}

class InputHoldFilter : public QObject {
public:
    // The modal window in front when the hold began (none, or the dialog a
    // run was started from): its input is held like any other window's.
    explicit InputHoldFilter(QWidget* modalAtStart) : modalAtStart_(modalAtStart) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only what comes from the window system: the program's own events
        // (a focus change it makes, a close it asks for) go through.
        if (!event->spontaneous() || !IsUserInput(event->type())) return QObject::eventFilter(watched, event);
        // A dialog opened inside the run is answered as usual; the windows
        // behind it stay held.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != modalAtStart_ && BelongsTo(watched, modal)) return QObject::eventFilter(watched, event);
        event->ignore();
        return true;
    }

    // Whether target is the dialog, one of its controls, or a window of it
    // (its popups included).
    static bool BelongsTo(QObject* target, QWidget* dialog) {
        if (auto* window = qobject_cast<QWindow*>(target)) {
            for (QWindow* w = window; w; w = w->transientParent())
                if (w == dialog->windowHandle()) return true;
            return false;
        }
        for (auto* w = qobject_cast<QWidget*>(target); w; w = w->parentWidget())
            if (w == dialog) return true;
        return false;
    }

private:
    QPointer<QWidget> modalAtStart_;
};

InputHoldFilter* gFilter = nullptr;

}  // namespace

void HoldUserInput(bool on) {
    if (on && !gFilter && qApp) {
        gFilter = new InputHoldFilter(QApplication::activeModalWidget());
        qApp->installEventFilter(gFilter);
    } else if (!on && gFilter) {
        if (qApp) qApp->removeEventFilter(gFilter);
        delete gFilter;
        gFilter = nullptr;
    }
}

bool UserInputHeld() { return gFilter != nullptr; }

void InstallInputHold() {
    FrameHooks().holdUserInput = [](bool on) { HoldUserInput(on); };
}

}  // namespace moxtn
