/*
 * Collects the user's edits and choices in modal dialogs and hands them to the match, the games
 * list or the roster for storing. For an imported match, BindMatch fills the edits, and Save and
 * Edit both pass through ApplyImportEdits, which checks the match id again before the edits reach
 * the match. Rearranging works directly on the shared gDirectory.games, so leaving without a save
 * means loading that list again. The roster import stores only after its dialog was accepted and
 * keeps the confirmed team in a static record for the next import.
 */
#include "frame/ImportForms.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/LineFiles.h"
#include "common/StrUtils.h"
#include "frame/FormShells.h"
#include "frame/GameEntry.h"
#include "frame/MoxWidgets.h"
#include "frame/UpperCaseEdit.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/qt/QtText.h"
#include "season/GamesList.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/Roster.h"
#include "season/SeasonFileNames.h"
#include "season/TeamsList.h"

namespace moxtn {

namespace {

QLineEdit* IdEdit(QWidget* parent, const char* name, int limit, bool upper) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(limit);
    if (upper) TypeInUpperCase(edit);
    return edit;
}

QPushButton* Button(QWidget* parent, const char* caption, const char* name) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Buttons in a QDialog are auto-default unless told otherwise; this is turned off so that
    // Enter in an edit does not press one of them.
    button->setAutoDefault(false);
    return button;
}

std::string Text(const QLineEdit* edit) { return FromQString(edit->text()); }

// The team id and name last confirmed in the roster import during this run.
TeamRecord& RememberedTeam() {
    static TeamRecord team{};
    return team;
}

}  // namespace

void ResetImportRosterTeam() { RememberedTeam() = TeamRecord{}; }

// ---------------------------------------------------------------- import edit

TformImportEdit::TformImportEdit(QWidget* owner) : QDialog(owner) {
    setObjectName("formImportEdit");
    setWindowTitle("Import match");
    auto* outer = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    edGameId = IdEdit(this, "edGameId", 8, true);
    top->addRow("Match ID:", edGameId);
    outer->addLayout(top);

    gpDualInfo = new QGroupBox("Dual match info", this);
    gpDualInfo->setObjectName("gpDualInfo");
    auto* dual = new QGridLayout(gpDualInfo);
    edVisId = IdEdit(gpDualInfo, "edVisId", 8, true);
    edHomeId = IdEdit(gpDualInfo, "edHomeId", 8, true);
    lblVisName = new QLabel(gpDualInfo);
    lblVisName->setObjectName("lblVisName");
    lblHomeName = new QLabel(gpDualInfo);
    lblHomeName->setObjectName("lblHomeName");
    dual->addWidget(new QLabel("Visitor team ID:"), 0, 0);
    dual->addWidget(edVisId, 0, 1);
    dual->addWidget(lblVisName, 0, 2);
    dual->addWidget(new QLabel("Home team ID:"), 1, 0);
    dual->addWidget(edHomeId, 1, 1);
    dual->addWidget(lblHomeName, 1, 2);
    dual->setColumnStretch(2, 1);
    outer->addWidget(gpDualInfo);

    // Stands in the place of the dual group; one of the two is shown.
    gpTourInfo = new QGroupBox("Tournament name", this);
    gpTourInfo->setObjectName("gpTourInfo");
    auto* tour = new QHBoxLayout(gpTourInfo);
    edTourName = IdEdit(gpTourInfo, "edTourName", 40, false);
    tour->addWidget(edTourName);
    outer->addWidget(gpTourInfo);

    auto* buttons = new QHBoxLayout;
    btnSave = Button(this, "&Save", "btnSave");
    btnEdit = Button(this, "&Edit", "btnEdit");
    btnCancel = Button(this, "&Cancel", "btnCancel");
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnEdit);
    buttons->addWidget(btnCancel);
    outer->addLayout(buttons);
    // The dialog fits whichever group is shown, without room for the other.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    gpDualInfo->setMinimumWidth(440);
    gpTourInfo->setMinimumWidth(440);
    edGameId->setFixedWidth(100);

    connect(btnSave, &QPushButton::clicked, this, &TformImportEdit::btnSaveClick);
    connect(btnEdit, &QPushButton::clicked, this, &TformImportEdit::btnEditClick);
    connect(btnCancel, &QPushButton::clicked, this, &TformImportEdit::btnCancelClick);
    new ExitFilter(edGameId, [this] { edGameIdExit(); });
    new ExitFilter(edVisId, [this] { edVisIdExit(); });
    new ExitFilter(edHomeId, [this] { edHomeIdExit(); });
}

// match must not be null and is kept as a plain pointer, so it has to outlive its use in the
// dialog. The dialog serves one match after another, so the agreement and the reconciler's state
// left by the previous one are dropped before the edits are filled.
void TformImportEdit::BindMatch(MoxtnGame* match) {
    match_ = match;
    confirmedId_.clear();
    reconciler_.Reset();
    setWindowTitle(ToQString(std::string(FieldText(match->team[0].name)) + " vs " +
                             std::string(FieldText(match->team[1].name)) + " (" + std::string(FieldText(match->date)) +
                             ")"));
    edGameId->setText(ToQString(match->fileName));
    edVisId->setText(ToQString(FieldText(match->team[0].id)));
    edHomeId->setText(ToQString(FieldText(match->team[1].id)));
    lblVisName->setText(ToQString(FieldText(match->team[0].name)));
    lblHomeName->setText(ToQString(FieldText(match->team[1].name)));
    edTourName->setText(ToQString(FieldText(match->tourName)));
    const bool tournament = match->IsTournament();
    gpTourInfo->setVisible(tournament);
    gpDualInfo->setVisible(!tournament);
    edGameId->setFocus();
}

void TformImportEdit::ShowImportedMatch(MoxtnGame* match) {
    BindMatch(match);
    exec();
}

// Team ids only go through the trimming and the check by ImportIdError; the match id is also
// compared with the files on disk. An empty edit passes, and the edit already shows the trimmed id
// when the checks begin.
bool TformImportEdit::ValidateImportId(QLineEdit* edit) {
    const std::string id(StrTrimBlanks(Text(edit)));
    edit->setText(ToQString(id));
    if (id.empty()) return true;
    if (const std::string why = ImportIdError(id); !why.empty()) {
        ShowMessage(why);
        edit->clear();
        edit->setFocus();
        return false;
    }
    // A match stored again under the id it was loaded from needs no question. With loadedAs "G1"
    // and "G2" typed, the question can only come when a file for G2 exists.
    if (edit != edGameId || !match_ || id == match_->loadedAs) return true;
    const std::string path = SeasonFilePath(id, gConfig.gameExt);
    if (path.empty() || !VisibleFileExists(path)) return true;
    // Agreed to before, and the file is still as it was then; one saved
    // since is asked about again.
    if (id == confirmedId_ && match_->StillAgreedToReplace(id)) return true;
    if (AskBeforeDestroying(id + " already exists -- Continue?", "Save") == MsgYes) {
        // The agreement is kept in two places: confirmedId_ tells this dialog which id was
        // answered, and the match keeps its own, which StillAgreedToReplace tests.
        confirmedId_ = id;
        match_->AgreeToReplace(id);
        return true;
    }
    // A refusal also withdraws an earlier agreement, and the edit goes back to loadedAs, which
    // passes this check without a question.
    confirmedId_.clear();
    ShowMessage("Re-enter game-id");
    edit->setText(ToQString(match_->loadedAs));
    edit->setFocus();
    return false;
}

void TformImportEdit::edGameIdExit() { ValidateImportId(edGameId); }
void TformImportEdit::edVisIdExit() { ValidateImportId(edVisId); }
void TformImportEdit::edHomeIdExit() { ValidateImportId(edHomeId); }

// Save and Edit both start here and go no further on false, which comes from a missing match, a
// refused match id or the reconciler itself.
bool TformImportEdit::ApplyImportEdits() {
    if (!match_) return false;
    // The match id may have been typed without leaving its edit: another
    // match's file is not replaced unasked.
    if (!ValidateImportId(edGameId)) return false;
    return reconciler_.ApplyImportEdits(*match_, {Text(edGameId), Text(edVisId), Text(edHomeId), Text(edTourName)});
}

void TformImportEdit::btnSaveClick() {
    if (!ApplyImportEdits()) return;
    // A refusal shows its own message, but for the match file saved by
    // another program or window between the agreement to replace it and the
    // save (the save writes nothing then and says nothing): that is said
    // here, and the dialog stays, so that the next Save asks about the file
    // as it is now.
    if (!match_->Save("0") && match_->ChangedSinceRead()) {
        std::string path;
        match_->GamePath(match_->fileName, path);
        ShowMessage("The match file " + PathInText(path) +
                    " is not saved: it was changed (by another program or window) after it was agreed to replace it, "
                    "so it is not written over; save again to be asked about it as it is now.");
        return;
    }
    // Reached after a save and also after a refusal that showed its own message; only the changed
    // file keeps the dialog open.
    accept();
}

void TformImportEdit::btnEditClick() {
    if (!ApplyImportEdits()) return;
    // Storing over an existing match was agreed to here already: the entry
    // window does not ask a second time for the same id.
    if (!confirmedId_.empty() && match_->fileName == confirmedId_) match_->loadedAs = confirmedId_;
    // Hidden before the entry window opens, so that this modal dialog does not block it; accept()
    // afterwards sets the result. The entry window gets the same match object, with the edits
    // already applied.
    hide();
    if (match_->IsTournament()) {
        if (formTourEntry) formTourEntry->EditTournament(match_);
    } else if (formGameEntry) {
        formGameEntry->ShowPage("tbIdent");
        formGameEntry->EditGame(match_, false);
    }
    accept();
}

void TformImportEdit::btnCancelClick() { reject(); }

// ---------------------------------------------------------------- rearrange

TformRearrange::TformRearrange(QWidget* owner) : QDialog(owner) {
    setObjectName("formRearrange");
    auto* outer = new QVBoxLayout(this);
    lblNote = new QLabel(this);
    lblNote->setObjectName("lblNote");
    lblNote->setText(
        "Select a match and then use 'Move up' or 'Move down'\nto arrange the desired order.  Click 'Done' when "
        "finished.");
    outer->addWidget(lblNote);
    auto* row = new QHBoxLayout;
    lbMatches = new QListWidget(this);
    lbMatches->setObjectName("lbMatches");
    lbMatches->setFont(FixedPitchFont("Lucida Sans Typewriter"));
    row->addWidget(lbMatches, 1);
    auto* side = new QVBoxLayout;
    btnUp = Button(this, "Move &up", "btnUp");
    btnDown = Button(this, "Move &down", "btnDown");
    btnDone = Button(this, "D&one", "btnDone");
    btnCancel = Button(this, "&Cancel", "btnCancel");
    for (QPushButton* b : {btnUp, btnDown}) side->addWidget(b);
    side->addStretch(1);
    for (QPushButton* b : {btnDone, btnCancel}) side->addWidget(b);
    row->addLayout(side);
    outer->addLayout(row);
    resize(560, 420);
    connect(btnUp, &QPushButton::clicked, this, &TformRearrange::btnUpClick);
    connect(btnDown, &QPushButton::clicked, this, &TformRearrange::btnDownClick);
    connect(btnDone, &QPushButton::clicked, this, &TformRearrange::btnDoneClick);
    connect(btnCancel, &QPushButton::clicked, this, &TformRearrange::btnCancelClick);
    connect(lbMatches, &QListWidget::itemSelectionChanged, this, &TformRearrange::UpdateMoveButtons);
    UpdateMoveButtons();
}

void TformRearrange::UpdateMoveButtons() {
    // A move needs a selected match with a neighbour on that side; without
    // one the button is off instead of doing nothing.
    const QListWidgetItem* item = lbMatches->currentItem();
    // The current row need not be selected, so the selection is tested too, and -1 turns both
    // buttons off. In a list of three, row 0 allows only down, row 1 both, and row 2 only up, as 2
    // + 1 is not below 3.
    const int index = item && item->isSelected() ? lbMatches->currentRow() : -1;
    btnUp->setEnabled(index > 0);
    btnDown->setEnabled(index >= 0 && index + 1 < lbMatches->count());
}

// Sets listId_, which the later save and reload use, so this has to run before either.
// LoadGamesList works on the shared gDirectory.games, and ShowMatches then reads from there.
void TformRearrange::FillMatchList(const TeamRecord& team) {
    listId_ = std::string(FieldText(team.id));
    setWindowTitle(ToQString("Rearrange matches for " + std::string(FieldText(team.name)) + " (" + listId_ + ")"));
    gDirectory.games.LoadGamesList(listId_);
    ShowMatches();
}

void TformRearrange::ShowMatches() {
    lbMatches->clear();
    const MoxGamesList& games = gDirectory.games;
    // Rows are added in list order, one for each game, so a row number is also the index into the
    // games list; Move relies on this.
    for (int i = 0; i < games.Count(); ++i) lbMatches->addItem(ToQString(RearrangeLine(*games.GameAt(i))));
    UpdateMoveButtons();
}

void TformRearrange::RearrangeMatches(const TeamRecord& team) {
    FillMatchList(team);
    // Left without a save, the work list goes back to the order on disk:
    // moves not saved (or whose save failed) are not kept as the list.
    if (exec() != QDialog::Accepted) gDirectory.games.LoadGamesList(listId_);
}

void TformRearrange::Move(bool up) {
    const int index = lbMatches->currentRow();
    if (index < 0 || !lbMatches->currentItem()->isSelected()) return;
    // The games list is changed first and the view follows it; an unchanged index means that
    // nothing moved, so the view is left alone too.
    const int now = MoveGamesListEntry(gDirectory.games, index, up);
    if (now == index) return;
    // takeItem shortens the view before the insert, so now is already the right row: in A, B, C,
    // moving B one place down gives 2, taking it out leaves A, C, and inserting at 2 gives A, C,
    // B. The item belongs to this method until insertItem hands it back. It is then selected
    // again, so that further clicks move the same match.
    QListWidgetItem* item = lbMatches->takeItem(index);
    lbMatches->insertItem(now, item);
    lbMatches->setCurrentRow(now);
}

void TformRearrange::btnUpClick() { Move(true); }
void TformRearrange::btnDownClick() { Move(false); }

void TformRearrange::btnDoneClick() {
    std::string why;
    if (!gDirectory.games.SaveGamesList(listId_, &why)) {
        // For list "T1" and the reason "disk full" this reads "Cannot write the match list T1:
        // disk full; the order was not saved." Without a reason the part from the colon on is left
        // out, and after a re-read the ending asks for the matches to be arranged again.
        ShowMessage("Cannot write the match list " + listId_ + (why.empty() ? "" : ": " + why) +
                    "; the order was not saved" +
                    (gDirectory.games.ReadAgain() ? ": arrange the matches again." : "."));
        // A list changed since it was read is shown as it is now.
        if (gDirectory.games.ReadAgain()) ShowMatches();
        return;
    }
    accept();
}

void TformRearrange::btnCancelClick() { reject(); }

// ---------------------------------------------------------------- roster import

TformImportRoster::TformImportRoster(QWidget* owner) : QDialog(owner) {
    setObjectName("formImportRoster");
    setWindowTitle("Import roster");
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edTeamId = IdEdit(this, "edTeamId", 8, true);
    edTeamName = IdEdit(this, "edTeamName", 30, false);
    form->addRow("Team ID:", edTeamId);
    form->addRow("Team name:", edTeamName);
    outer->addLayout(form);
    outer->addWidget(new QLabel("Players in roster:", this));
    lbPlayers = new QListWidget(this);
    lbPlayers->setObjectName("lbPlayers");
    outer->addWidget(lbPlayers, 1);
    auto* buttons = new QHBoxLayout;
    btnImport = Button(this, "&Import", "btnImport");
    btnCancel = Button(this, "&Cancel", "btnCancel");
    buttons->addStretch(1);
    buttons->addWidget(btnImport);
    buttons->addWidget(btnCancel);
    outer->addLayout(buttons);
    resize(360, 420);
    connect(btnImport, &QPushButton::clicked, this, &TformImportRoster::btnImportClick);
    connect(btnCancel, &QPushButton::clicked, this, &TformImportRoster::btnCancelClick);
    new ExitFilter(edTeamId, [this] { edTeamIdExit(); });
}

// Starts from the team confirmed last, so several rosters in a row for one team need its id typed
// only once.
void TformImportRoster::FillFrom(const MoxRoster& roster) {
    edTeamId->setText(ToQString(FieldText(RememberedTeam().id)));
    edTeamName->setText(ToQString(FieldText(RememberedTeam().name)));
    lbPlayers->clear();
    for (int i = 0; i < roster.Count(); ++i) lbPlayers->addItem(ToQString(FieldText(roster.PlayerAt(i)->name)));
    edTeamId->setFocus();
}

void TformImportRoster::ShowImportRosterDialog(MoxRoster& roster) {
    FillFrom(roster);
    // Nothing is stored or remembered unless the dialog was accepted. The edits can still be read
    // after exec() returns, because closing only hides the dialog.
    if (exec() == QDialog::Accepted) StoreConfirmed(roster);
}

void TformImportRoster::StoreConfirmed(MoxRoster& roster) {
    const std::string id(StrTrimBlanks(Text(edTeamId)));
    const std::string name(StrTrimBlanks(Text(edTeamName)));
    // The team is remembered before the store is tried, so it is offered again in the next import
    // even when the roster was refused. The store gets the trimmed text itself, not the copy in
    // the record.
    CopyField(RememberedTeam().id, id);
    CopyField(RememberedTeam().name, name);
    (void)StoreImportedRoster(roster, id, name);  // a refusal shows its own message
}

void TformImportRoster::edTeamIdExit() {
    const std::string id(StrTrimBlanks(Text(edTeamId)));
    edTeamId->setText(ToQString(id));
    // Unlike in ValidateImportId, an empty id is not let through beforehand: ImportIdError judges
    // it as well.
    if (const std::string why = ImportIdError(id, "Team ID", "team ID"); !why.empty()) {
        ShowMessage(why);
        edTeamId->clear();
        edTeamId->setFocus();
    }
}

// Only closes the dialog; ShowImportRosterDialog stores the roster once exec() has returned
// Accepted.
void TformImportRoster::btnImportClick() { accept(); }

void TformImportRoster::btnCancelClick() { reject(); }

}  // namespace moxtn
