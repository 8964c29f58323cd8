/*
 * Two modal pickers, one for teams and one for matches, that return the index of the chosen entry
 * in the caller's list or -1 for none. Rows are added in list order, so the row number is the
 * index. OK, Enter and a double click mark the current row and accept; Cancel goes through
 * reject(), which clears the mark. Execute reads the mark after exec() has returned, so it needs
 * no look at the dialog result.
 */
#include "frame/TeamPickers.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "frame/MoxWidgets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TabbedListBox.h"
#include "season/GamesList.h"
#include "season/TeamMaint.h"
#include "season/TeamsList.h"

namespace moxtn {

// ---------------------------------------------------------------- team picker

TformSelectTeam::TformSelectTeam(QWidget* owner) : MoxPositionedDialog(owner, "SelectTeam") {
    setObjectName("formSelectTeam");
    setWindowTitle("Select team");
    hdrTeams = new THeaderControl(this);
    hdrTeams->setObjectName("hdrTeams");
    hdrTeams->AddSection("c", 22);
    hdrTeams->AddSection("Team ID", 90);
    hdrTeams->AddSection("Team name", 220);
    lbTeams = new TRzTabbedListBox(this);
    lbTeams->setObjectName("lbTeams");
    btnOkay = new QPushButton("&OK", this);
    btnOkay->setObjectName("btnOkay");
    btnCancel = new QPushButton("&Cancel", this);
    btnCancel->setObjectName("btnCancel");
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(HeaderedList(hdrTeams, lbTeams), 1);
    outer->addLayout(OkCancelRow(btnOkay, btnCancel));
    resize(380, 400);

    connect(btnOkay, &QPushButton::clicked, this, &TformSelectTeam::btnOkayClick);
    connect(btnCancel, &QPushButton::clicked, this, &TformSelectTeam::btnCancelClick);
    connect(lbTeams, &QListWidget::itemDoubleClicked, this, &TformSelectTeam::lbTeamsDblClick);
    connect(lbTeams, &TRzTabbedListBox::enterPressed, this, &TformSelectTeam::btnOkayClick);
    connect(hdrTeams, &QHeaderView::sectionClicked, this, &TformSelectTeam::hdrTeamsSectionClick);
}

// Shows the teams in their present order, one row each, which keeps row and index equal after a
// sort as well. Before Execute there is no list to show.
void TformSelectTeam::FillList() {
    lbTeams->clear();
    if (!teams_) return;
    for (int i = 0; i < teams_->Count(); ++i) lbTeams->AddLine(TeamPickerLine(*teams_->TeamAt(i)));
}

// Keeps a pointer to the caller's list, which the heading clicks sort. The index returned is
// therefore valid for the order the list has on return, not the one it came with.
int TformSelectTeam::Execute(MoxTeamsList& teams) {
    teams_ = &teams;
    FillList();
    lbTeams->setFocus();
    exec();
    return lbTeams->ItemIndex();
}

// The row must be marked before the dialog closes, since Execute takes its answer from the list
// box.
void TformSelectTeam::btnOkayClick() {
    lbTeams->SelectCurrent();
    accept();
}

void TformSelectTeam::btnCancelClick() { reject(); }

// Overridden because Escape ends here too, without a click on Cancel. Without the reset, a row the
// user had merely highlighted would be returned as chosen.
void TformSelectTeam::reject() {
    lbTeams->SetItemIndex(-1);
    MoxPositionedDialog::reject();
}

void TformSelectTeam::lbTeamsDblClick() { btnOkayClick(); }

// The caption of the heading, not its number, decides the sort. The rows are filled again only
// when the sort reports success, inside KeepCurrentLine so that the user's line stays current
// although its row may change.
void TformSelectTeam::hdrTeamsSectionClick(int section) {
    if (teams_ && SortTeamsForPicker(teams_, FromQString(hdrTeams->SectionText(section))))
        lbTeams->KeepCurrentLine([this] { FillList(); });
}

int SelectTeamFromList(MoxTeamsList& teams, QWidget* owner) {
    TformSelectTeam form(owner);
    return form.Execute(teams);
}

// ---------------------------------------------------------------- match picker

TformMoxSelGame::TformMoxSelGame(QWidget* owner) : MoxPositionedDialog(owner, "SelectGame") {
    setObjectName("formMoxSelGame");
    setWindowTitle("Select game/match");
    hdrGames = new THeaderControl(this);
    hdrGames->setObjectName("hdrGames");
    hdrGames->AddSection("Game ID", 90);
    hdrGames->AddSection("Description", 320);
    // No click on these headings is handled, so the matches stay in list order.
    hdrGames->SetFlat(true);
    lbGames = new TRzTabbedListBox(this);
    lbGames->setObjectName("lbGames");
    btnOkay = new QPushButton("&OK", this);
    btnOkay->setObjectName("btnOkay");
    btnCancel = new QPushButton("&Cancel", this);
    btnCancel->setObjectName("btnCancel");
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(HeaderedList(hdrGames, lbGames), 1);
    outer->addLayout(OkCancelRow(btnOkay, btnCancel));
    resize(480, 400);

    connect(btnOkay, &QPushButton::clicked, this, &TformMoxSelGame::btnOkayClick);
    connect(btnCancel, &QPushButton::clicked, this, &TformMoxSelGame::btnCancelClick);
    connect(lbGames, &QListWidget::itemDoubleClicked, this, &TformMoxSelGame::lbGamesDblClick);
    connect(lbGames, &TRzTabbedListBox::enterPressed, this, &TformMoxSelGame::btnOkayClick);
}

// Loads the named list into the caller's games object first; the index returned refers to what
// that object holds afterwards.
int TformMoxSelGame::Execute(MoxGamesList& games, const std::string& name) {
    games.LoadGamesList(name);
    lbGames->clear();
    for (int i = 0; i < games.Count(); ++i) lbGames->AddLine(GamePickerLine(*games.GameAt(i)));
    // Starts with no match chosen, so an empty list or a cancelled dialog gives -1.
    lbGames->SetItemIndex(-1);
    lbGames->setFocus();
    exec();
    return lbGames->ItemIndex();
}

void TformMoxSelGame::btnOkayClick() {
    lbGames->SelectCurrent();
    accept();
}

void TformMoxSelGame::btnCancelClick() { reject(); }

// As in the team picker, any way of cancelling has to leave -1 for Execute to return.
void TformMoxSelGame::reject() {
    lbGames->SetItemIndex(-1);
    MoxPositionedDialog::reject();
}

void TformMoxSelGame::lbGamesDblClick() { btnOkayClick(); }

// The dialog lives for this one call; only the index and the loaded list remain.
int SelectGameFromList(MoxGamesList& games, QWidget* owner, const std::string& name) {
    TformMoxSelGame form(owner);
    return form.Execute(games, name);
}

}  // namespace moxtn
