// The rules every window of the programs keeps with the keyboard and in what
// it shows, installed once for the application, so that each window, dialog
// and list follows them wherever it is built:
// - Enter presses the focused push button (a dialog's default button still
//   takes Enter from any other control).
// - Enter in a list that does not use the key itself acts on its current row
//   with the list's own command, the one a double-click gives.
// - A tab's access key shows its page and puts the focus on the page's first
//   field (FirstField: its first control, or the one the page names).
// - A focused button that is turned off or hidden hands the focus on to its
//   neighbour in its group (the run of controls it stands in, in its
//   layout), else to the control before the group; never further on, where
//   the buttons that close the window stand.
// - A label and a tooltip show their text as it is, as plain text, unless
//   the label was made for rich text: "<body>" or "stats <table>" is shown,
//   not taken as markup.
// - A control that shows its focus faintly or not at all (a list or a grid,
//   empty or not, a scrolled page, a text of several lines, a control marked
//   with FrameFocus) is framed while it has the focus; so are a grid's open cell
//   editor and the grid around it while the user types in the cell. Every
//   window shows its focus as after a key (ShowFocusOnActivation).
// - A grid that takes the focus without a current cell (a table never
//   entered, or one whose cell was taken away) makes its first editable
//   cell current, so the first key typed goes into a cell; a grid keeps the
//   cell it was left at. A grid marked with PlacesOwnCurrentCell does this
//   itself.
// - The row a list marks is the row its buttons act on: a row made current
//   is selected with it (KeepCurrentRowSelected), also the row a list that
//   takes the focus without one makes current.
// - A read-only one-line box only shows a value (a count, a name chosen
//   elsewhere): it is no Tab stop. A click still focuses it, to select its
//   text.
// - A window opens inside the available area of its screen, its frame
//   included: one the program placed (a restored or centred position) is
//   moved in, one larger than the area shrunk to it. A dialog, and a window
//   no one placed, opens with its client area centred over the window it
//   belongs to (else the active window, else the screen), the same at every
//   showing. Once the window manager has framed the window, its real frame
//   is kept inside too.
// - A window is at least as wide as its title in the window manager's title
//   bar needs (TitleBarWidth), so a message box with a short text does not
//   cut its caption.
// - A text field keeps only the letters the program can hold, and says which
//   it refused (LettersKept.h).
#pragma once

#include <QMargins>
#include <functional>

class QAbstractItemView;
class QModelIndex;
class QString;
class QWidget;

namespace platform {

// Installs the rules for the application; once is enough.
void InstallWindowRules();

// A tooltip's text as a tooltip shows it, as plain text: text that looks
// like markup is given as such, each character standing for itself.
QString PlainToolTipText(const QString& text);

// Marks a control that paints itself (a report page) for the focus frame.
void FrameFocus(QWidget* control);
// Whether control is framed while it has the focus.
bool FramesFocus(const QWidget* control);

// Marks a grid that gives itself a current cell when it takes the focus
// without one, so the rules leave that to it.
void PlacesOwnCurrentCell(QWidget* grid);

// The cell a grid that takes the focus without a current cell starts at:
// its first editable cell, else its first enabled one; invalid when it has
// none.
QModelIndex FirstEntryCell(const QAbstractItemView* grid);

// The control the focus goes to from button when the button is turned off
// or hidden while it has the focus: the nearest control of its group that takes the
// focus, the ones after it first; else the control before the group in the
// Tab order; nullptr when there is none.
QWidget* FocusHeirOf(QWidget* button);

// The frame the window manager puts around window: its own once known,
// else that of another window of the program on the screen, which the same
// window manager draws alike; no margins when none is known.
QMargins KnownFrameMargins(const QWidget* window);

// Puts window's client area centred over owner's client area (as any
// placement, kept inside the screen when the window is shown).
void CentreOver(QWidget* window, const QWidget* owner);

// The width window needs for its whole title in the title bar: the title as
// the window manager shows it, in a bold font, between room for the bar's
// buttons on either side.
int TitleBarWidth(const QWidget* window);

// Runs action once window has been drawn on the screen after it is next
// shown (from the event loop, when it is on the screen now), so that a
// message about what the window shows comes over it, not before it on an
// empty screen. Nothing runs when the window goes first.
void RunWhenDrawn(QWidget* window, std::function<void()> action);

}  // namespace platform
