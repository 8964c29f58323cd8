/*
 * Shows the teams list in a modal window from which teams are edited, added, deleted, sorted and
 * looked up, and from which a team's roster is opened. The window works on the caller's list
 * through teams_, and FillList shows it in the order it holds, so a row number is also the index
 * of the team. Changes go through helper functions that store or save the list. Where such a step
 * may have caused the list to be read again, ShowListReadAgain rebuilds the rows, since the old
 * ones may no longer match.
 */
#include "frame/RosterMaint.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/EditTeam.h"
#include "frame/MoxWidgets.h"
#include "platform/core/Dialogs.h"
#include "platform/qt/ListRows.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TabbedListBox.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxUtilities.h"
#include "season/Roster.h"
#include "season/TeamMaint.h"
#include "season/TeamsList.h"

namespace moxtn {

namespace {

// With auto-default off, Enter in the list does not press a button and is free to open the
// selected team's roster.
QPushButton* PanelButton(const char* caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TformMoxRmaint::TformMoxRmaint(QWidget* owner, MoxTeamsList* teams)
    : MoxPositionedDialog(owner, "RosterMaint"), teams_(teams) {
    setObjectName("formMoxRmaint");
    setWindowTitle(ToQString(gConfig.shortName + " - roster maintenance"));
    hdrTeams = new THeaderControl(this);
    hdrTeams->setObjectName("hdrTeams");
    // hdrTeamsSectionClick hands the caption text to the sort, so these captions do more than
    // label the columns.
    hdrTeams->AddSection("c", 22);
    hdrTeams->AddSection("Team ID", 80);
    hdrTeams->AddSection("Team name", 190);
    hdrTeams->AddSection("Code", 60);
    hdrTeams->AddSection("Site", 120);
    hdrTeams->AddSection("Conf", 120);
    // The list has to exist before the widths are fitted, because its font is measured for them.
    // Sections count from 0, so 1 and 3 are "Team ID" and "Code".
    lbTeams = new TRzTabbedListBox(this);
    lbTeams->setObjectName("lbTeams");
    // The id and code columns show 8 characters whole in the list's font.
    for (int section : {1, 3})
        hdrTeams->resizeSection(section, FitColumnWidth(lbTeams->fontMetrics(), hdrTeams->sectionSize(section),
                                                        {kLongTeamId}, TRzTabbedListBox::kColumnTextRoom));

    btnRoster = PanelButton("Team &roster", "btnRoster", this);
    btnEdit = PanelButton("Team &info", "btnEdit", this);
    btnNew = PanelButton("&New team", "btnNew", this);
    btnDelete = PanelButton("&Delete team", "btnDelete", this);
    btnLookup = PanelButton("&Lookup RPIs", "btnLookup", this);
    btnDone = PanelButton("D&one", "btnDone", this);
    auto* panel = new QVBoxLayout();
    for (QPushButton* b : {btnRoster, btnEdit, btnNew, btnDelete, btnLookup}) panel->addWidget(b);
    panel->addStretch(1);
    panel->addWidget(btnDone);

    auto* outer = new QHBoxLayout(this);
    outer->addLayout(HeaderedList(hdrTeams, lbTeams), 1);
    outer->addLayout(panel);
    resize(760, 420);

    connect(btnRoster, &QPushButton::clicked, this, &TformMoxRmaint::btnRosterClick);
    connect(btnEdit, &QPushButton::clicked, this, &TformMoxRmaint::btnEditClick);
    connect(btnNew, &QPushButton::clicked, this, &TformMoxRmaint::btnNewClick);
    connect(btnDelete, &QPushButton::clicked, this, &TformMoxRmaint::btnDeleteClick);
    connect(btnLookup, &QPushButton::clicked, this, &TformMoxRmaint::btnLookupClick);
    connect(btnDone, &QPushButton::clicked, this, &TformMoxRmaint::btnDoneClick);
    connect(lbTeams, &QListWidget::itemDoubleClicked, this, &TformMoxRmaint::btnRosterClick);
    connect(lbTeams, &TRzTabbedListBox::enterPressed, this, &TformMoxRmaint::btnRosterClick);
    connect(hdrTeams, &QHeaderView::sectionClicked, this, &TformMoxRmaint::hdrTeamsSectionClick);
    FillList();
}

// There is no sort here, unlike in the roster window; sorting the rows alone would break the match
// between row and team index.
void TformMoxRmaint::FillList() {
    // A refill (after an edit, a lookup, a list read again) keeps the
    // cursor on its team.
    platform::KeepCurrentRow(lbTeams, [this] {
        lbTeams->clear();
        for (int i = 0; i < teams_->Count(); ++i) lbTeams->AddLine(TeamMaintLine(*teams_->TeamAt(i)));
    });
}

void TformMoxRmaint::btnRosterClick() {
    const int index = lbTeams->ItemIndex();
    if (index < 0) {
        ShowMessage("Select a team roster to edit");
        return;
    }
    // The roster is a local object and is gone when this handler ends, so the form must be
    // finished with it when ShowRosterForm returns.
    MoxRoster roster(teams_->TeamAt(index));
    ShowRosterForm(roster, this);
}

void TformMoxRmaint::btnEditClick() {
    const int index = lbTeams->ItemIndex();
    if (index < 0) {
        ShowMessage("Select a team to edit");
        return;
    }
    // The editor works on a copy, so cancelling leaves the team in the list untouched. The list
    // changes only through StoreEditedTeam.
    TeamRecord edited = *teams_->TeamAt(index);
    if (!EditTeamInfo(this, edited)) return;
    const TeamEditResult result = StoreEditedTeam(*teams_, index, edited);
    if (!result.stored) {
        ShowListReadAgain();
        return;
    }
    FillList();
    // Without a merge the cursor is set back on the edited team's row. After a merge that index
    // may mean another team, so the cursor stays where FillList left it.
    if (!result.merged) lbTeams->SetItemIndex(index);
}

void TformMoxRmaint::btnNewClick() {
    TeamRecord team{};
    if (!EditTeamInfo(this, team)) return;
    if (!StoreNewTeam(*teams_, team)) {
        ShowListReadAgain();
        return;
    }
    FillList();
    // The cursor goes to the last row, where the new team is expected: with 12 rows that is index
    // 11.
    lbTeams->SetItemIndex(lbTeams->count() - 1);
}

void TformMoxRmaint::btnDeleteClick() {
    const int index = lbTeams->ItemIndex();
    if (index < 0) {
        ShowMessage("Select a team to delete");
        return;
    }
    // Any result other than Deleted refills the list just when it was read again; otherwise the
    // rows stay as they are.
    if (DeleteTeamWithFiles(*teams_, index) == DeleteTeamResult::Deleted)
        FillList();
    else
        ShowListReadAgain();
}

void TformMoxRmaint::btnLookupClick() {
    // The result is kept until the end, because the question about missing teams comes after the
    // save. The list is refilled before the save, so the codes found are on the screen even if the
    // file cannot be written.
    const bool allFound = gUtilities.LookupRpiCodes(*teams_);
    FillList();
    (void)SaveTeamsListReported(*teams_, "look the codes up again");  // a list not saved says why
    ShowListReadAgain();
    if (!allFound && gConfig.AskYesNo("Some teams were not found - view the error log", "Lookup RPIs") == MsgYes)
        gUtilities.ShowRpiErrors(this);
}

void TformMoxRmaint::btnDoneClick() { accept(); }

void TformMoxRmaint::hdrTeamsSectionClick(int section) {
    // A caption the sort does not accept ends the handler with nothing saved. Otherwise the teams
    // themselves are reordered, and the new order is saved with the list.
    if (!SortTeamsForMaintenance(teams_, FromQString(hdrTeams->SectionText(section)))) return;
    lbTeams->KeepCurrentLine([this] { FillList(); });
    (void)SaveTeamsListReported(*teams_, "sort the list again");  // a list not saved says why
    ShowListReadAgain();
}

void TformMoxRmaint::ShowListReadAgain() {
    // The check makes this cheap to call after a store or save: without a new read the rows are
    // left alone.
    if (teams_->ReadAgain()) FillList();
}

void ShowRosterMaintenanceWindow(QWidget* owner) {
    // A teams list saved by another program since it was read is read again:
    // the window shows, and its saves write, the list as it is now.
    if (!gDirectory.teams.FileUnchanged()) gDirectory.teams.LoadTeamsList();
    // The form is built after the check above because its constructor already fills the rows from
    // the list.
    TformMoxRmaint form(owner, &gDirectory.teams);
    form.exec();
}

}  // namespace moxtn
