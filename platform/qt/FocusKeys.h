// Keyboard reach of the windows: keys that belong to one control and its
// cell editors, the way out of a control that uses Tab for itself, the Tab
// order set from a list, and a focus that stays visible.
#pragma once

#include <QKeySequence>
#include <functional>
#include <initializer_list>

class QShortcut;
class QWidget;

namespace platform {

// A key that runs while control or one of its children (an open cell
// editor) has the focus.
QShortcut* AddControlKey(QWidget* control, const QKeySequence& key, std::function<void()> run);

// The control that Tab (forward) or Shift+Tab would give the focus to from
// control, passing over control's own children; nullptr when there is none.
QWidget* NextTabStop(QWidget* control, bool forward);

// The first control of container (a window or a page of one) that Tab
// reaches, also before the window is shown; nullptr when there is none.
QWidget* FirstTabStop(QWidget* container);

// Names control as the one the focus goes to first in container (a page,
// by its tab's access key or FocusFirstField), where that is not the first
// control Tab reaches: a page whose grid stands below the buttons that
// serve it.
void SetFirstField(QWidget* container, QWidget* control);

// The control the focus goes to first in container: the one named by
// SetFirstField while it takes the focus, else the first control Tab
// reaches; nullptr when there is none.
QWidget* FirstField(QWidget* container);

// Gives the focus to the first field of container (FirstField).
void FocusFirstField(QWidget* container);

// Ctrl+Tab and Ctrl+Shift+Tab take the focus out of control (a grid that
// moves between its cells with Tab) to the next and the previous control of
// the window.
void LeaveWithCtrlTab(QWidget* control);

// Sets the Tab order of the controls as listed; a null entry is passed over.
void ChainTabOrder(std::initializer_list<QWidget*> controls);

// Keeps the focused control of every window framed: when a window is
// shown or becomes active again (a modal window closed over it), the focus
// is shown as after a key, not hidden as after a click.
void ShowFocusOnActivation();

}  // namespace platform
