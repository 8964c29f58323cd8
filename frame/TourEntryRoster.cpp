// The "Tournament roster" tab of the tournament window: the teams taking
// part, the roster of the selected team, and the tournament roster, which
// also fills the roster lists above the result grids.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/StrUtils.h"
#include "frame/EdPlayer.h"
#include "frame/EntryWidgets.h"
#include "frame/MoxWidgets.h"
#include "frame/TourEntry.h"
#include "frame/TourGrid.h"
#include "frame/TourTeamDialog.h"
#include "match/MoxtnGame.h"
#include "match/TourRoster.h"
#include "platform/core/Dialogs.h"
#include "platform/qt/CommandKeys.h"
#include "platform/qt/ListRows.h"
#include "platform/qt/QtText.h"
#include "season/MoxDirectory.h"
#include "season/Roster.h"
#include "season/RosterEdit.h"
#include "season/TeamsList.h"

namespace moxtn {

namespace {

// Read-only because the counts are derived: FillTeamsList and FillTourRoster write them from the
// number of rows in their lists.
QLineEdit* CountEdit(QWidget* parent, const char* name, const char* hint) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFixedWidth(50);
    edit->setToolTip(hint);
    return edit;
}

// Qt keeps the current item and the selection apart, so a row can be current without being
// selected. Both are required here, and an empty string means that no row is selected.
std::string SelectedText(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? FromQString(item->text()) : std::string();
}

// The same test as in SelectedText. Handlers call it first, so that they can tell "nothing
// selected" from an entry whose text is empty.
bool HasSelection(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected();
}

// The index of the list's top visible entry.
int TopRow(const QListWidget* list) {
    // The point lies just inside the top left corner of the viewport. An empty list has no item
    // there and gives row 0.
    const QListWidgetItem* top = list->itemAt(2, 2);
    return top ? list->row(top) : 0;
}

void ScrollToTop(QListWidget* list, int row) {
    // Rows out of range are ignored, so callers can pass a computed row, such as 0 for an empty
    // list, without checking it.
    if (row < 0 || row >= list->count()) return;
    list->scrollToItem(list->item(row), QAbstractItemView::PositionAtTop);
}

}  // namespace

QListWidget* TformTourEntry::NewList(QWidget* parent, const char* name, bool fixedPitch) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    if (fixedPitch) list->setFont(FixedPitchFont("Courier New"));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Builds the three columns with stretch 3:2:3 and connects their signals. It needs pgResults to
// exist already, and it only creates the widgets: FillTeamsList, FillTeamRoster and FillTourRoster
// put the data in.
void TformTourEntry::BuildRosterTab() {
    tbRoster = new QWidget;
    tbRoster->setObjectName("tbRoster");
    pgResults->addTab(tbRoster, "To&urnament roster");
    auto* columns = new QHBoxLayout(tbRoster);
    auto* teamsColumn = new QGridLayout;
    auto* rosterColumn = new QVBoxLayout;
    auto* tourColumn = new QGridLayout;
    columns->addLayout(teamsColumn, 3);
    columns->addLayout(rosterColumn, 2);
    columns->addLayout(tourColumn, 3);

    // Teams
    teamsColumn->addWidget(new QLabel("Teams:"), 0, 0, 1, 4);
    lbTeams = NewList(tbRoster, "lbTeams", true);
    teamsColumn->addWidget(lbTeams, 1, 0, 1, 4);
    auto* add = NewButton(tbRoster, "I&nclude", "btnTeamsAdd", "Include team roster");
    auto* newTeam = NewButton(tbRoster, "Ne&w", "btnTeamsNew", "Add a new team");
    auto* remove = NewButton(tbRoster, "De&l", "btnTeamsRemove", "Remove the selected team");
    auto* edit = NewButton(tbRoster, "&Edit", "btnTeamsEdit", "Edit team info");
    teamsColumn->addWidget(add, 2, 0);
    teamsColumn->addWidget(newTeam, 2, 1);
    teamsColumn->addWidget(remove, 2, 2);
    teamsColumn->addWidget(edit, 2, 3);
    teamsColumn->addWidget(new QLabel("# teams:"), 3, 0);
    edNumberTeams = CountEdit(tbRoster, "edNumberTeams", "Number of teams in the tournament");
    teamsColumn->addWidget(edNumberTeams, 3, 1);

    // The selected team's roster
    lblTeamRoster = new QLabel("Team name:", tbRoster);
    lblTeamRoster->setObjectName("lblTeamRoster");
    QFont bold = lblTeamRoster->font();
    bold.setBold(true);
    lblTeamRoster->setFont(bold);
    rosterColumn->addWidget(lblTeamRoster);
    rosterColumn->addWidget(new QLabel("Team roster (click player to include):"));
    lbTeamRoster = NewList(tbRoster, "lbTeamRoster", false);
    rosterColumn->addWidget(lbTeamRoster, 1);
    auto* newPlayer = NewButton(tbRoster, "New &player", "btnPlayerNew", "Add/include a new player");
    rosterColumn->addWidget(newPlayer);

    // The tournament roster
    tourColumn->addWidget(new QLabel("Tournament roster:"), 0, 0, 1, 4);
    lbTourRoster = NewList(tbRoster, "lbTourRoster", true);
    tourColumn->addWidget(lbTourRoster, 1, 0, 1, 4);
    auto* tourRemove = NewButton(tbRoster, "Remo&ve", "btnTourRemove", "Remove player from tournament roster");
    auto* tourEdit = NewButton(tbRoster, "Edi&t", "btnTourEdit");
    auto* sortTeam = NewButton(tbRoster, "&By Team", "btnTourSortTeam", "Sort by team ID");
    auto* sortName = NewButton(tbRoster, "By Na&me", "btnTourSortName", "Sort by player name");
    tourColumn->addWidget(tourRemove, 2, 0);
    tourColumn->addWidget(tourEdit, 2, 1);
    tourColumn->addWidget(sortTeam, 2, 2);
    tourColumn->addWidget(sortName, 2, 3);
    tourColumn->addWidget(new QLabel("# players:"), 3, 0);
    edNumberPlayers = CountEdit(tbRoster, "edNumberPlayers", "Number of players in the tournament");
    tourColumn->addWidget(edNumberPlayers, 3, 1);

    connect(add, &QPushButton::clicked, this, &TformTourEntry::btnTeamsAddClick);
    connect(newTeam, &QPushButton::clicked, this, &TformTourEntry::btnTeamsNewClick);
    connect(remove, &QPushButton::clicked, this, &TformTourEntry::btnTeamsRemoveClick);
    connect(edit, &QPushButton::clicked, this, &TformTourEntry::btnTeamsEditClick);
    connect(newPlayer, &QPushButton::clicked, this, &TformTourEntry::btnPlayerNewClick);
    connect(tourRemove, &QPushButton::clicked, this, &TformTourEntry::btnTourRemoveClick);
    connect(tourEdit, &QPushButton::clicked, this, &TformTourEntry::btnTourEditClick);
    connect(sortTeam, &QPushButton::clicked, this, &TformTourEntry::btnTourSortTeamClick);
    connect(sortName, &QPushButton::clicked, this, &TformTourEntry::btnTourSortNameClick);
    // Clearing the list and setting its current row also emit this signal. While FillTeamsList
    // does so, filling_ keeps the handler quiet; otherwise the team's roster would be loaded in
    // the middle of the refill and again at its end.
    connect(lbTeams, &QListWidget::itemSelectionChanged, this, [this] {
        if (!filling_) lbTeamsClick();
    });
    connect(lbTeams, &QListWidget::itemDoubleClicked, this, &TformTourEntry::lbTeamsDblClick);
    // Bound to a click and not to a change of selection, because the handler adds the player to
    // the tournament: moving through the list with the arrow keys must not include anyone.
    connect(lbTeamRoster, &QListWidget::itemClicked, this, &TformTourEntry::lbTeamRosterClick);
    // The keys that do what a click or double-click on a row does.
    lbTeamRoster->setToolTip("Click a player, or press Enter or Space, to include the player");
    platform::AddRowKeys(lbTeamRoster,
                         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Space)},
                         [this] { lbTeamRosterClick(); });
    lbTeams->setToolTip("Double-click a team, or press Enter, to add a new player to it");
    // Both Return and the keypad's Enter are bound, as Qt treats them as different keys. Space is
    // left out here, unlike in the team roster list.
    platform::AddRowKeys(lbTeams, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
                         [this] { lbTeamsDblClick(); });
}

// ---------------------------------------------------------------- lists

void TformTourEntry::FillTeamsList() {
    // Set for the whole rebuild, so that the selection signals of lbTeams do not reach
    // lbTeamsClick. It has to be reset on every way out; a return added in between would leave the
    // list deaf to clicks.
    filling_ = true;
    lbTeams->clear();
    if (game) {
        // Sorts the teams in the match itself, before the entries are taken from it, so the list
        // follows the match's order.
        game->SortTourTeams();
        const std::vector<std::string> entries = TourTeamEntries(*game);
        for (const std::string& entry : entries) lbTeams->addItem(ToQString(entry));
        // The selection survives the refill through currentTeamId, not through the row number,
        // which may shift when teams are added or sorted. Callers therefore set currentTeamId
        // first to have their team selected. A negative result leaves the row unset.
        const int selected = TourTeamSelection(entries, currentTeamId);
        if (selected >= 0) lbTeams->setCurrentRow(selected);
    }
    edNumberTeams->setText(QString::number(lbTeams->count()));
    filling_ = false;
    // Called directly because the signal that would normally do it was held back above. It also
    // covers a list left with no selection, where the roster list is emptied.
    FillTeamRoster();
}

// Shows the roster of the team selected in lbTeams. The id is parsed from the entry's text, the
// roster is loaded under that id, and its player names go through TourTeamRosterNames into the
// list.
void TformTourEntry::FillTeamRoster() {
    if (!game || !HasSelection(lbTeams)) {
        lbTeamRoster->clear();
        damagedRosterNamed_.clear();
        return;
    }
    const std::string entry = SelectedText(lbTeams);
    const std::string id = TourListEntryId(entry);
    lblTeamRoster->setText(ToQString(TourListEntryName(entry)));
    // From here on the players included or created on this tab go to this team: lbTeamRosterClick
    // and btnPlayerNewClick read currentTeamId, not the selection of lbTeams.
    currentTeamId = id;
    // A reference to the directory's shared roster, not a copy: loading a team here replaces what
    // other users of gDirectory.roster see.
    MoxRoster& roster = gDirectory.roster;
    roster.LoadRoster(id);
    // Said when the team's roster is shown, not again at each refill of its list.
    const std::string damaged = DamagedRosterText(roster, id);
    if (!damaged.empty() && damagedRosterNamed_ != id) ShowMessage(damaged);
    // Remembers the team last reported. With A damaged and B readable, showing A gives the
    // message, refilling A stays silent, showing B clears the name, and going back to A gives the
    // message again.
    damagedRosterNamed_ = damaged.empty() ? std::string() : id;
    std::vector<std::string> names;
    for (int i = 0; i < roster.Count(); ++i)
        if (const PlayerRecord* p = roster.PlayerAt(i)) names.emplace_back(FieldText(p->name));
    lbTeamRoster->clear();
    for (const std::string& name : TourTeamRosterNames(*game, id, names)) lbTeamRoster->addItem(ToQString(name));
}

void TformTourEntry::FillTourRoster() {
    // A refill (a sort, a player included or edited) keeps each list's
    // cursor on its player.
    const auto fill = [](QListWidget* list, const std::vector<std::string>& entries) {
        // The inner lambda holds entries by reference, so it must run before this call returns.
        platform::KeepCurrentRow(list, [list, &entries] {
            list->clear();
            for (const std::string& entry : entries) list->addItem(ToQString(entry));
        });
    };
    // Without a match the lists are filled from an empty vector, which clears them and brings the
    // player count to 0.
    fill(lbTourRoster, game ? TourPlayerEntries(*game) : std::vector<std::string>());
    const std::vector<std::string> gridEntries = game ? TourGridRosterEntries(*game) : std::vector<std::string>();
    // Both result tabs offer the same entries. Their lists must have been built by now, since the
    // fill uses them without a null check.
    fill(lbSinglesRoster, gridEntries);
    fill(lbDoublesRoster, gridEntries);
    edNumberPlayers->setText(QString::number(lbTourRoster->count()));
}

// Refills the rosters, then puts lbTourRoster back to a given top row and selection, overriding
// the cursor that FillTourRoster kept. Both numbers must be read before the call, while the old
// rows still exist. A selected row out of range, such as -1, leaves no current row.
void TformTourEntry::RefillTourRosterKeeping(int top, int selected) {
    FillTourRoster();
    ScrollToTop(lbTourRoster, top);
    if (selected >= 0 && selected < lbTourRoster->count())
        lbTourRoster->setCurrentRow(selected);
    else
        lbTourRoster->setCurrentRow(-1);
}

// ---------------------------------------------------------------- teams

void TformTourEntry::lbTeamsClick() { FillTeamRoster(); }

void TformTourEntry::btnTeamsAddClick() {
    if (!game) return;
    // The result is empty when no team was picked, and then nothing changes.
    const std::optional<TeamRecord> team = MoxTeamsList::PickTeam(gDirectory.teams, this);
    if (!team) return;
    const std::string id(FieldText(team->id));
    // A team already taking part is not added twice, but it still becomes the selected one below.
    if (!game->FindTourTeam(id)) {
        TourTeamRecord entry{};
        SetField(entry.id, id);
        SetField(entry.name, FieldText(team->name));
        game->AddTourTeam(entry);
    }
    // Set before FillTeamsList, which selects the row of this team and loads its roster.
    currentTeamId = id;
    SomethingChanged();
    FillTeamsList();
}

void TformTourEntry::btnTeamsNewClick() {
    if (!game) return;
    TourTeamRecord entry{};
    // A dialog set through SetDialogs takes precedence over the program's own one. The record
    // stays local until the dialog is accepted, so cancelling leaves the match untouched.
    if (!ShowTeamDialog(teamDialog_ ? teamDialog_ : formEdTeam, entry)) return;
    const std::string id(FieldText(entry.id));
    // If the id entered is already in the tournament, its existing record stays as it is and the
    // name just typed is not stored. The team is only selected.
    if (!game->FindTourTeam(id)) game->AddTourTeam(entry);
    currentTeamId = id;
    SomethingChanged();
    FillTeamsList();
}

void TformTourEntry::btnTeamsRemoveClick() {
    if (!game) return;
    if (!HasSelection(lbTeams)) {
        ShowMessage("Select a team to delete.");
        return;
    }
    const std::string id = TourListEntryId(SelectedText(lbTeams));
    // An empty id is not looked up. Removing a team below blanks its record in place, so a record
    // without an id does not stand for a team.
    TourTeamRecord* team = id.empty() ? nullptr : game->FindTourTeam(id);
    if (!team) return;
    // Players refer to their team by its id. A team that still has players is refused, as its
    // removal would leave them pointing at a team that is gone.
    const int players = CountTourTeamPlayers(*game, FieldText(team->id));
    if (players > 0) {
        ShowMessage(id + " - has " + std::to_string(players) + " player(s) assigned -- cannot remove");
        return;
    }
    if (AskBeforeDestroying(
            "Remove " + std::string(FieldText(team->id)) + " - " + std::string(FieldText(team->name)) + "?",
            "Delete team") != MsgYes)
        return;
    *team = TourTeamRecord{};
    // The removed team must not remain the target for new players or be searched for in the
    // refill. While the id is blank, btnPlayerNewClick does nothing.
    currentTeamId.clear();
    SomethingChanged();
    FillTeamsList();
}

void TformTourEntry::btnTeamsEditClick() {
    if (!game) return;
    if (!HasSelection(lbTeams)) {
        ShowMessage("Select a team to edit.");
        return;
    }
    const std::string oldId = TourListEntryId(SelectedText(lbTeams));
    TourTeamRecord* team = oldId.empty() ? nullptr : game->FindTourTeam(oldId);
    if (!team) return;
    // The dialog works on a copy, so the match still holds the old id and name when ChangeTourTeam
    // is given the old id along with the new values.
    TourTeamRecord copy = *team;
    if (!ShowTeamDialog(teamDialog_ ? teamDialog_ : formEdTeam, copy)) return;
    ChangeTourTeam(*game, oldId, std::string(FieldText(copy.id)), std::string(FieldText(copy.name)));
    // The grids and both kinds of roster list are shown again from the match, because a team's id
    // and name can appear in more places than the teams list.
    TournamentToGrids();
    SomethingChanged();
    FillTeamsList();
    FillTourRoster();
}

// ---------------------------------------------------------------- players

void TformTourEntry::lbTeamRosterClick() {
    // Reached by a click and by Enter or Space, and the keys can be pressed with no row selected,
    // hence the check.
    if (!game || !HasSelection(lbTeamRoster)) return;
    game->AddTourPlayer(currentTeamId, SelectedText(lbTeamRoster));
    SomethingChanged();
    FillTourRoster();
    // The last entries show, where the new player went.
    ScrollToTop(lbTourRoster, std::max(lbTourRoster->count() - 20, 0));
}

void TformTourEntry::lbTeamsDblClick() { btnPlayerNewClick(); }

void TformTourEntry::btnPlayerNewClick() {
    // A player belongs to the selected team: without one there is nowhere
    // to put a new player.
    if (!game || StrIsBlank(currentTeamId)) return;
    TourPlayerRecord entry{};
    if (!EditTournamentPlayer(currentTeamId, entry)) return;
    const std::string name(FieldText(entry.name));
    // A blank name, or a player this team already has in the tournament, is dropped without a
    // message and without counting as a change.
    if (StrIsBlank(name) || game->FindTourPlayer(currentTeamId, name)) return;
    // A negative result means the player was not added, so the lists and the change counter stay
    // as they are.
    if (game->AddTourPlayer(currentTeamId, name) < 0) return;
    // The name is appended to the list shown instead of filling it again, which would load the
    // team's roster once more.
    lbTeamRoster->addItem(ToQString(name));
    SomethingChanged();
    FillTourRoster();
    // Brings the end of the list into view: with 50 players the top row becomes 30, with 12 it
    // becomes 0.
    ScrollToTop(lbTourRoster, std::max(lbTourRoster->count() - 20, 0));
}

void TformTourEntry::btnTourRemoveClick() {
    if (!game) return;
    if (!HasSelection(lbTourRoster)) {
        ShowMessage("Select a player to remove.");
        return;
    }
    const std::string entry = SelectedText(lbTourRoster);
    const std::string teamId = TourListEntryId(entry);
    // The player is found by the team id and name parsed from the entry's text, not by row number,
    // so the list need not have the same numbering as the match's records.
    TourPlayerRecord* player = teamId.empty() ? nullptr : game->FindTourPlayer(teamId, TourListEntryName(entry));
    if (!player) return;
    if (AskBeforeDestroying(
            "Remove " + std::string(FieldText(player->teamId)) + " - " + std::string(FieldText(player->name)) + "?",
            "Remove player") != MsgYes)
        return;
    // Both positions are read before the refill, which clears the list and loses them.
    const int top = TopRow(lbTourRoster);
    const int row = lbTourRoster->currentRow();
    *player = TourPlayerRecord{};
    // The selection moves to the entry above the removed one: removing row 5 selects row 4, and
    // removing row 0 passes -1, which selects nothing.
    RefillTourRosterKeeping(top, row - 1);
    SomethingChanged();
}

void TformTourEntry::btnTourEditClick() {
    // The lines are filled again from the match after the edit: a refused
    // set cell would be lost.
    if (!game || !SetCellsTaken()) return;
    // Pending edits go into the match first, because TournamentToGrids at the end shows the grids
    // from the match and would overwrite whatever was only typed. The result is ignored, so the
    // edit goes on even if saving failed.
    if (changeCount != 0) (void)ApplyTournament();  // a tournament not saved says why
    if (!HasSelection(lbTourRoster)) {
        ShowMessage("Select a player to edit.");
        return;
    }
    const std::string entry = SelectedText(lbTourRoster);
    const std::string teamId = TourListEntryId(entry);
    TourPlayerRecord* player = teamId.empty() ? nullptr : game->FindTourPlayer(teamId, TourListEntryName(entry));
    if (!player) return;
    // A copy of the name is needed: the dialog writes straight into the match's record, and the
    // old name is what RenameTourPlayerInLines has to look for.
    const std::string oldName(FieldText(player->name));
    if (!EditTournamentPlayer(currentTeamId, *player)) return;
    const std::string newName(FieldText(player->name));
    SomethingChanged();
    // The arguments are evaluated before the call, so they still describe the list as it was
    // before the refill.
    RefillTourRosterKeeping(TopRow(lbTourRoster), lbTourRoster->currentRow());
    // The record's pointer is used again here, so nothing between the lookup and this line may
    // reorder or remove the match's players. The rename must also come before TournamentToGrids,
    // or the grids would show the old name.
    RenameTourPlayerInLines(*game, FieldText(player->teamId), oldName, newName);
    TournamentToGrids();
}

void TformTourEntry::btnTourSortTeamClick() {
    if (!game) return;
    // Sorts the players in the match, not just the rows on screen; the refill then reads the lists
    // from it again and keeps each cursor on its player.
    game->SortTourPlayersByCode();
    FillTourRoster();
}

void TformTourEntry::btnTourSortNameClick() {
    if (!game) return;
    game->SortTourPlayersByName();
    FillTourRoster();
}

}  // namespace moxtn
