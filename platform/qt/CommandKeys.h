// Keys for the commands a mouse gives: a control's context menu opened and
// its commands run from the keyboard.
#pragma once

class QMenu;
class QWidget;

namespace platform {

// Makes menu the context menu of control. A right-click opens it where the
// mouse is; the Menu key and Shift+F10 open it at the control's current item
// (a list or grid) or at the control's top left. Each command's shortcut
// runs it while control or one of its children (an open cell editor) has the
// focus, and is shown beside the command in the menu. Commands added to the
// menu later get no key.
void AttachContextMenu(QWidget* control, QMenu* menu);

}  // namespace platform
