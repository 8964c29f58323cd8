// Window captions as the window system shows them, and dialogs wide enough
// for theirs.
#pragma once

#include <QString>

class QWidget;

namespace vistrel {

// The caption shown in a window's title bar: its title, then " — " and the
// application's display name unless the title already ends with that name.
QString ShownCaption(const QWidget& window);

// Gives a window a minimum width at which its title bar holds the whole
// shown caption beside the window system's buttons, each time it is shown
// (the caption may have changed meanwhile).
void FitWidthToCaption(QWidget& window);

}  // namespace vistrel
