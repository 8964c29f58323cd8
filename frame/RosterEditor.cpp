/*
 * Shows one team's roster as a list of lines and lets the user change the players behind it. The
 * window works on the caller's MoxRoster through roster_, not on a copy, and FillList sorts that
 * roster before listing it, so a row number in the list is also the player's position in the
 * roster. The handlers rely on this match when they turn the current row into a player. Changes
 * are made in memory first, and Apply takes them to the file together with the renames gathered in
 * renames_. When Apply finds that the roster was read again, it refills the list and returns
 * false, which keeps the window open on "Okay".
 */
#include "frame/RosterEditor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/PlayerEdit.h"
#include "platform/core/Dialogs.h"
#include "platform/qt/FocusKeys.h"
#include "platform/qt/ListRows.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TabbedListBox.h"
#include "season/MoxConfiguration.h"
#include "season/Roster.h"
#include "season/RosterEdit.h"

namespace moxtn {

namespace {

// Qt makes push buttons in a dialog auto-default, so Enter could press one of them. Turning that
// off leaves Enter to the list, whose enterPressed signal opens the player editor.
QPushButton* Button(const char* caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TformMoxRoster::TformMoxRoster(QWidget* owner, MoxRoster* roster)
    : MoxPositionedDialog(owner, "Roster"), roster_(roster) {
    setObjectName("formMoxRoster");
    setWindowTitle(ToQString("(" + TeamId() + ") " + TeamName() + " roster"));
    hdrRoster = new THeaderControl(this);
    hdrRoster->setObjectName("hdrRoster");
    // hdrRosterSectionClick compares the captions "##" and "Name" as text, so changing either one
    // here must be matched there.
    const struct {
        const char* caption;
        int width;
    } sections[] = {{"##", 34},       {"Name", 160}, {"Year", 44}, {"Active", 50},
                    {"Position", 80}, {"Hgt", 44},   {"Wgt", 44},  {"Home town/School", 170},
                    {"Misc", 120}};
    for (const auto& s : sections) hdrRoster->AddSection(s.caption, s.width);
    lbRoster = new TRzTabbedListBox(this);
    lbRoster->setObjectName("lbRoster");

    btnDone = Button("&Okay", "btnDone", this);
    btnApply = Button("&Apply", "btnApply", this);
    btnEdit = Button("&Edit player", "btnEdit", this);
    btnNew = Button("&New player", "btnNew", this);
    btnDelete = Button("&Delete player", "btnDelete", this);
    btnReport = Button("&Report", "btnReport", this);
    btnFirstLast = Button("&First Last", "btnFirstLast", this);
    btnLastFirst = Button("&Last, First", "btnLastFirst", this);
    btnMixedCase = Button("&Mixed case", "btnMixedCase", this);
    btnUpperCase = Button("&Upper case", "btnUpperCase", this);

    auto* players = new QHBoxLayout();
    for (QPushButton* b : {btnEdit, btnNew, btnDelete, btnReport}) players->addWidget(b);
    players->addStretch(1);
    players->addWidget(btnApply);
    players->addWidget(btnDone);
    auto* names = new QHBoxLayout();
    for (QPushButton* b : {btnFirstLast, btnLastFirst, btnMixedCase, btnUpperCase}) names->addWidget(b);
    names->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    // The stretch of 1 gives the list the extra height when the window grows; the two button rows
    // keep theirs.
    outer->addLayout(HeaderedList(hdrRoster, lbRoster), 1);
    outer->addLayout(names);
    outer->addLayout(players);
    resize(800, 460);

    connect(btnDone, &QPushButton::clicked, this, &TformMoxRoster::btnDoneClick);
    connect(btnApply, &QPushButton::clicked, this, &TformMoxRoster::btnApplyClick);
    connect(btnEdit, &QPushButton::clicked, this, &TformMoxRoster::btnEditClick);
    connect(btnNew, &QPushButton::clicked, this, &TformMoxRoster::btnNewClick);
    connect(btnDelete, &QPushButton::clicked, this, &TformMoxRoster::btnDeleteClick);
    connect(btnReport, &QPushButton::clicked, this, &TformMoxRoster::btnReportClick);
    connect(btnFirstLast, &QPushButton::clicked, this, &TformMoxRoster::btnFirstLastClick);
    connect(btnLastFirst, &QPushButton::clicked, this, &TformMoxRoster::btnLastFirstClick);
    connect(btnMixedCase, &QPushButton::clicked, this, &TformMoxRoster::btnMixedCaseClick);
    connect(btnUpperCase, &QPushButton::clicked, this, &TformMoxRoster::btnUpperCaseClick);
    connect(lbRoster, &QListWidget::itemDoubleClicked, this, &TformMoxRoster::btnEditClick);
    connect(lbRoster, &TRzTabbedListBox::enterPressed, this, &TformMoxRoster::btnEditClick);
    connect(hdrRoster, &QHeaderView::sectionClicked, this, &TformMoxRoster::hdrRosterSectionClick);
    // Tab reads the window from the top: the list, the row of name buttons,
    // then the row of player buttons, left to right.
    platform::ChainTabOrder({lbRoster, btnFirstLast, btnLastFirst, btnMixedCase, btnUpperCase, btnEdit, btnNew,
                             btnDelete, btnReport, btnApply, btnDone});

    // The roster must be loaded before FillList, which lists what the roster holds in memory.
    roster_->LoadRoster(TeamId());
    FillList();
    // A damaged file: the players read before the damage are shown, and
    // every save below is refused.
    if (const std::string damaged = DamagedRosterText(*roster_, TeamId(), true); !damaged.empty()) ShowMessage(damaged);
}

// A roster without a team gives an empty id here, and TeamName gives an empty name, instead of
// following a null pointer.
std::string TformMoxRoster::TeamId() const { return roster_->team ? roster_->team->id : ""; }

std::string TformMoxRoster::TeamName() const { return roster_->team ? roster_->team->name : ""; }

// The sort changes the order of the roster itself, not just of the rows. Code that holds a row
// number from before a refill must read it again, because the same number may now mean another
// player.
void TformMoxRoster::FillList() {
    roster_->SortRosterByUni();
    // The cursor stays on its player wherever the sort puts the player.
    platform::KeepCurrentRow(lbRoster, [this] {
        lbRoster->clear();
        for (int i = 0; i < roster_->Count(); ++i) lbRoster->AddLine(RosterListLine(*roster_->PlayerAt(i)));
    });
}

// Escape is caught before the base class sees it, because QDialog answers Escape with reject(),
// which would skip the save made by btnDoneClick.
void TformMoxRoster::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        btnDoneClick();
        return;
    }
    MoxPositionedDialog::keyPressEvent(e);
}

void TformMoxRoster::btnDoneClick() {
    // A roster read again stays open with the roster as its file now holds it;
    // one that could not be saved (a full disk, a damaged file) closes only
    // when the user agrees to drop the changes.
    bool saved = false;
    // A false result means the roster was read again, so the window stays open. A failed write
    // alone still gives true, with saved left false for the question that follows.
    if (!Apply(true, true, &saved)) return;
    if (!MayCloseRoster(TeamId(), saved, renames_)) return;
    accept();
}

// Unlike btnDoneClick, this path does not call Apply; it asks about the pending renames and then
// closes.
void TformMoxRoster::reject() {
    if (!MayCloseWithRenames(renames_)) return;
    MoxPositionedDialog::reject();
}

void TformMoxRoster::btnApplyClick() {
    (void)Apply(true);  // a roster not saved says why; one read again is shown as read
    FillList();
}

// The two results answer different questions: the return value says whether the roster still
// stands as the window had it, saved whether the file was written. With a full disk and no new
// read, saved is false and the return value true. After a new read the list has already been
// refilled when false is returned.
bool TformMoxRoster::Apply(bool check, bool closing, bool* saved) {
    const bool written = ApplyRosterWithRenames(*roster_, TeamId(), check, renames_, !closing);
    if (saved) *saved = written;
    if (!roster_->ReadAgain()) return true;
    FillList();
    return false;
}

void TformMoxRoster::btnEditClick() {
    const int index = lbRoster->ItemIndex();
    if (index < 0) {
        ShowMessage("Select a player to edit");
        return;
    }
    // This is a reference into the roster, so the editor changes the listed player directly. The
    // copy taken next keeps the old name, which the rename offer needs once the edit is done.
    PlayerRecord& player = *roster_->PlayerAt(index);
    const PlayerRecord old = player;
    if (!EditRosterPlayer(this, player, roster_->team)) return;
    // The row is replaced in place without a sort, so row and roster position still match even if
    // the uni was changed. The player moves to the new place at the next FillList.
    lbRoster->SetLine(index, RosterListLine(player));
    // A pushed rename saves the roster, which sorts it by uni; a roster read
    // again shows what its file holds now.
    if (OfferPlayerRename(*roster_, TeamId(), old.name, player.name, renames_) || roster_->ReadAgain()) FillList();
}

void TformMoxRoster::btnNewClick() {
    // The new player is edited in a local record, so cancelling the editor adds nothing to the
    // roster.
    PlayerRecord player = NewPlayerRecord();
    if (!EditRosterPlayer(this, player, roster_->team)) return;
    roster_->Add(player);
    FillList();
    // The new player is the marked one, where the sort by uni put it (after
    // any player with the same line).
    const std::string line = RosterListLine(player);
    // The search runs from the bottom so that the last of several equal lines wins. With five rows
    // and equal lines at 2 and 3, i goes from 4 to 3 and stops there.
    for (int i = lbRoster->count() - 1; i >= 0; --i)
        if (lbRoster->Line(i) == line) {
            platform::SetCurrentRow(lbRoster, i);
            break;
        }
    (void)Apply(false);  // as "Apply"
}

void TformMoxRoster::btnDeleteClick() {
    const int index = lbRoster->ItemIndex();
    if (index < 0) {
        ShowMessage("Select a player to edit");
        return;
    }
    // The name is copied for the question; any answer but Yes leaves the roster as it is.
    const std::string name = roster_->PlayerAt(index)->name;
    if (AskBeforeDestroying("Delete player '" + name + "'?", "Roster") != MsgYes) return;
    GalListDelete(roster_->Players(), index);
    FillList();
    (void)Apply(false);  // as "Apply"
}

void TformMoxRoster::btnReportClick() {
    // The refill afterwards puts the roster back in uni order, so rows and positions match
    // whatever order the report leaves.
    ShowRosterReport(*roster_, TeamName(), this);
    FillList();
}

// The rows hold text made earlier, so the list has to be rebuilt to show the rewritten names. This
// handler and the other three name commands do not call Apply, unlike adding or deleting a player.
void TformMoxRoster::btnFirstLastClick() {
    RewritePlayerNames(*roster_, PlayerNameForm::FirstLast);
    FillList();
}

void TformMoxRoster::btnLastFirstClick() {
    RewritePlayerNames(*roster_, PlayerNameForm::LastFirst);
    FillList();
}

void TformMoxRoster::btnMixedCaseClick() {
    RewritePlayerNames(*roster_, PlayerNameForm::MixedCase);
    FillList();
}

void TformMoxRoster::btnUpperCaseClick() {
    RewritePlayerNames(*roster_, PlayerNameForm::UpperCase);
    FillList();
}

void TformMoxRoster::hdrRosterSectionClick(int section) {
    // The section is recognised by its caption; a click on one that is neither "##" nor "Name"
    // returns before the refill and the save.
    const std::string caption = FromQString(hdrRoster->SectionText(section));
    if (caption == "##")
        roster_->SortRosterByUni();
    else if (caption == "Name")
        roster_->SortRosterByName();
    else
        return;
    lbRoster->KeepCurrentLine([this] { FillList(); });
    (void)Apply(false);  // as "Apply"
}

// exec() returns when the window closes, so roster has to live just as long as this call.
void ShowRosterEditor(MoxRoster& roster, QWidget* owner) {
    TformMoxRoster form(owner, &roster);
    form.exec();
}

}  // namespace moxtn
