// Keys for the commands a mouse gives: a control's context menu opened and
// its commands run from the keyboard, a list row's click or double-click
// given by a key on the list's current row, and a button's own key.
#pragma once

#include <QKeySequence>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QAbstractItemView;
class QMenu;
class QWidget;

namespace platform {

// Makes menu the context menu of control. A right-click opens it where the
// mouse is; the Menu key and Shift+F10 open it at the control's current item
// (a list or grid) or at the control's top left. Each command's shortcut
// runs it while control or one of its children (an open cell editor) has the
// focus, and is shown beside the command in the menu. After a command the
// focus is in control, unless the command put it elsewhere. Commands added
// to the menu later get no key.
void AttachContextMenu(QWidget* control, QMenu* menu);

// Selects the current row of list (a row can be current without being
// selected, as after Tab into the list); nothing when there is none.
void SelectCurrentRow(QAbstractItemView* list);

// Each of keys pressed in list selects its current row and runs act, as a
// click or double-click on that row does; with no current row act runs
// with the list as it is.
void AddRowKeys(QAbstractItemView* list, std::initializer_list<QKeySequence> keys, const std::function<void()>& act);

// Gives button a key of its own, for a button whose window has no letter of
// its caption left for an access key; the button's tooltip names the key.
// The key goes with the caption: set it after the caption.
void SetButtonKey(QAbstractButton* button, const QKeySequence& key);

}  // namespace platform
