// Controls shared by the results-entry and tournament windows.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <cstddef>
#include <functional>
#include <string>

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class MoxtnGame;

namespace moxtn {

// A check box with its object name and an optional hint.
QCheckBox* NewBox(QWidget* parent, const char* caption, const char* name, const char* hint = nullptr);
// A push button with its object name and an optional hint; it never becomes
// the default button, so Enter in a grid or edit stays there.
QPushButton* NewButton(QWidget* parent, const char* caption, const char* name, const char* hint = nullptr);

// Adds the singles or doubles results page, named name, to pages under
// its caption ("&Singles results" or "&Doubles results").
QWidget* AddResultsPage(QTabWidget* pages, const char* name, bool doubles);

// A command of a popup menu: its caption (none for a separator), object
// name, key and the handler of Form that runs it.
template <class Form>
struct MenuCommand {
    const char* caption;
    const char* name;
    QKeySequence key;
    void (Form::*handler)();
};
// Adds commands to menu in their order, each triggering its handler on form.
template <class Form, std::size_t N>
void AddMenuCommands(QMenu* menu, Form* form, const MenuCommand<Form> (&commands)[N]) {
    for (const MenuCommand<Form>& command : commands) {
        if (!command.caption) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(command.caption);
        action->setObjectName(command.name);
        action->setShortcut(command.key);
        QObject::connect(action, &QAction::triggered, form, command.handler);
    }
}

// The keys both entry windows handle themselves: Escape asks before dropping
// changes, as Cancel does, and Enter in an edit does not close the window.
// True when the key was handled.
bool HandleEntryWindowKey(QKeyEvent* event, const std::function<void()>& cancel);

// Shows or hides the tab of page. Only a change reaches the tab bar: a tab
// bar that is hidden and told a tab's state that does not change drops the
// layout it still owes, and once shown draws the tabs it had before (two
// stretched tabs of a tournament where a dual match has five).
void ShowPageTab(QTabWidget* pages, QWidget* page, bool shown);

// The check both entry windows run when the match id edit is left: the id
// loses its leading and trailing blanks and control characters; one that
// cannot name a match file is refused with the reason and cleared; the id of
// another match's file asks before that file would be replaced, and No puts
// back the id the match was loaded as. agreedId holds the id whose
// replacement the user agreed to: it is not asked about again while it
// stays in the edit and its file stays as it was when the user agreed, and
// is forgotten when another id is left in it.
void CheckMatchIdEdit(QLineEdit* edit, MoxtnGame* match, std::string& agreedId);
// Whether match may be saved as id: true when id names no other match's
// file, or the user agreed to replace that file before (agreedId) and it
// is still as it was then (MoxtnGame::StillAgreedToReplace), or agrees now
// ("<id> already exists -- Continue?"), which agreedId then keeps (No
// forgets it). The match is then told that file as it is now
// (MoxtnGame::AgreeToReplace), which its save may replace.
bool MayReplaceMatchFile(MoxtnGame* match, const std::string& id, std::string& agreedId);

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
