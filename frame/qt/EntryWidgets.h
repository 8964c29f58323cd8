// Controls shared by the results-entry and tournament windows.
#pragma once

#include <functional>

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;
class MoxtnGame;

namespace moxtn {

// A check box with its object name and an optional hint.
QCheckBox* NewBox(QWidget* parent, const char* caption, const char* name, const char* hint = nullptr);
// A push button with its object name and an optional hint; it never becomes
// the default button, so Enter in a grid or edit stays there.
QPushButton* NewButton(QWidget* parent, const char* caption, const char* name, const char* hint = nullptr);

// The keys both entry windows handle themselves: Escape asks before dropping
// changes, as Cancel does, and Enter in an edit does not close the window.
// True when the key was handled.
bool HandleEntryWindowKey(QKeyEvent* event, const std::function<void()>& cancel);

// The check both entry windows run when the match id edit is left: the id
// loses its leading and trailing blanks and control characters; one that
// cannot name a match file is refused with the reason and cleared; the id of
// another match's file asks before that file would be replaced, and No puts
// back the id the match was loaded as.
void CheckMatchIdEdit(QLineEdit* edit, const MoxtnGame* match);

// The date, start time, site, venue and schedule-note edits of a match.
struct DateSiteEdits {
    QLineEdit*& date;
    QLineEdit*& start;
    QLineEdit*& location;
    QLineEdit*& arena;
    QLineEdit*& schedNote;
};
// Builds the titled group of the date and site edits, one captioned row
// each; nextRow gets the first free row of the group's grid layout.
QGroupBox* BuildDateSiteGroup(QWidget* parent, const char* caption, DateSiteEdits edits, int& nextRow);

}  // namespace moxtn
