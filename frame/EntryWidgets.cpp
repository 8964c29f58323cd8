/*
 * Builds controls for the match entry windows and guards the match id against overwriting another
 * match's file. CheckMatchIdEdit tidies and checks the typed id, then leaves the question of
 * replacing a file to MayReplaceMatchFile. The user's consent is kept in two places, the caller's
 * agreedId and the match itself, and both must still hold for the question to be skipped.
 */
#include "frame/EntryWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <utility>

#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "platform/core/Dialogs.h"
#include "platform/qt/LimitedEdit.h"
#include "platform/qt/QtText.h"
#include "season/SeasonFileNames.h"

namespace moxtn {

QCheckBox* NewBox(QWidget* parent, const char* caption, const char* name, const char* hint) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    if (hint) box->setToolTip(hint);
    return box;
}

QPushButton* NewButton(QWidget* parent, const char* caption, const char* name, const char* hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    if (hint) button->setToolTip(hint);
    return button;
}

QWidget* AddResultsPage(QTabWidget* pages, const char* name, bool doubles) {
    // Created without a parent; addTab hands the page over to the tab widget, which then owns it.
    auto* page = new QWidget;
    page->setObjectName(name);
    pages->addTab(page, doubles ? "&Doubles results" : "&Singles results");
    return page;
}

bool HandleEntryWindowKey(QKeyEvent* event, const std::function<void()>& cancel) {
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return true;
    }
    // Enter is reported as handled although nothing is done with it, while other keys return false
    // and stay with the caller.
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

void ShowPageTab(QTabWidget* pages, QWidget* page, bool shown) {
    // indexOf gives -1 for a page that is not in pages, and the call then does nothing.
    const int index = pages->indexOf(page);
    if (index >= 0 && pages->isTabVisible(index) != shown) pages->setTabVisible(index, shown);
}

void CheckMatchIdEdit(QLineEdit* edit, MoxtnGame* match, std::string& agreedId) {
    const std::string id = StrTrimControls(FromQString(edit->text()));
    edit->setText(ToQString(id));
    // Done before the early returns below, so an id that is refused also drops the consent given
    // for a different file.
    if (!SameMatchFile(id, agreedId)) agreedId.clear();
    if (id.empty()) return;
    if (const std::string why = MatchIdInputError(id); !why.empty()) {
        ShowMessage(why);
        edit->clear();
        edit->setFocus();
        return;
    }
    if (MayReplaceMatchFile(match, id, agreedId)) return;
    ShowMessage("Re-enter game-id");
    // match is not null here, since MayReplaceMatchFile returns true without one.
    edit->setText(ToQString(match->loadedAs));
    edit->setFocus();
}

bool MayReplaceMatchFile(MoxtnGame* match, const std::string& id, std::string& agreedId) {
    // Suppose a match loaded as A1 is given the id B2, whose file exists. The first call asks, and
    // Yes stores B2 in agreedId; a second call finds both consents and returns true without
    // asking.
    if (!match || !MatchFileTaken(id, match->loadedAs)) return true;
    // The agreement covers the file as it was when the user answered; one
    // saved since (by another window or program) is asked about again.
    if (SameMatchFile(id, agreedId) && match->StillAgreedToReplace(id)) return true;
    if (AskBeforeDestroying(id + " already exists -- Continue?", "Save") != MsgYes) {
        // agreedId may still hold an earlier Yes for this same id, given before its file changed.
        agreedId.clear();
        return false;
    }
    agreedId = id;
    match->AgreeToReplace(id);
    return true;
}

QGroupBox* BuildDateSiteGroup(QWidget* parent, const char* caption, DateSiteEdits edits, int& nextRow) {
    auto* general = new QGroupBox(caption, parent);
    auto* gl = new QGridLayout(general);
    // The members of edits are references to pointers, so these assignments fill the caller's own
    // variables even though the struct is passed by value.
    edits.date = NewLimitedEdit(general, "edGameDate", 20, 150);
    edits.start = NewLimitedEdit(general, "edTimeStart", 8, 70);
    edits.location = NewLimitedEdit(general, "edSiteLocation", 40, 260);
    edits.arena = NewLimitedEdit(general, "edSiteArena", 40, 260);
    edits.schedNote = NewLimitedEdit(general, "edSchedNote", 3, 40);
    for (QLineEdit* e : {edits.date, edits.start, edits.location, edits.arena})
        e->setToolTip("Enter general information about this match");
    edits.schedNote->setToolTip(
        "Enter a schedule note character to display for this match in the Match Results report (use the Schedule "
        "legend function to explain these characters)");
    // This table copies the pointers, so it must come after the edits are created.
    const std::pair<const char*, QLineEdit*> rows[] = {{"Date:", edits.date},
                                                       {"Start time:", edits.start},
                                                       {"Site:", edits.location},
                                                       {"Venue:", edits.arena},
                                                       {"Sched note:", edits.schedNote}};
    int r = 0;
    for (const auto& [label, edit] : rows) {
        gl->addWidget(new QLabel(label), r, 0);
        // The increment sits in the second call so that label and edit share a row. Left alignment
        // keeps the edit from stretching across its column.
        gl->addWidget(edit, r++, 1, Qt::AlignLeft);
    }
    // The five rows take 0 to 4, so the caller gets 5.
    nextRow = r;
    return general;
}

}  // namespace moxtn
