/*
 * Lays out the utilities tab and runs its commands on the season directory: deleting, exporting
 * and importing matches and rosters, and opening the maintenance dialogs. An export or import
 * follows one path: SetUpDialog prepares a shared dialog request, the user names a file, and it is
 * copied out or read and handed to an import form. These four commands remember their folder in
 * pref::kImportDir. Delete works in a fixed order: it reads the match first, clears the match
 * lists next and removes the file last.
 */
#include "frame/MainTabUtilities.h"

#include <QGridLayout>
#include <QPushButton>
#include <memory>

#include "common/LineFiles.h"
#include "common/StrUtils.h"
#include "frame/FormShells.h"
#include "frame/MainWindow.h"
#include "frame/MoxWidgets.h"
#include "match/Import.h"
#include "match/MoxtnGame.h"
#include "match/Propagate.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/FileAsRead.h"
#include "platform/core/Files.h"
#include "platform/qt/CommandKeys.h"
#include "platform/qt/FocusKeys.h"
#include "season/GamesList.h"
#include "season/MainSettings.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxUtilities.h"
#include "season/OwnFiles.h"
#include "season/Roster.h"
#include "season/SeasonFileNames.h"
#include "season/TeamsList.h"

namespace moxtn {

MainTabUtilities::MainTabUtilities(QWidget* parent) : QWidget(parent) {
    setObjectName("tbUtils");
    auto* grid = new QGridLayout(this);
    btnSelectDir = MakeButton("Select or create directory", this, "btnSelectDir");
    btnRmaint = MakeButton("Roster a&nd team maintenance", this, "btnRmaint");
    btnBackup = MakeButton("&Backup directory", this, "btnBackup");
    btnRestore = MakeButton("Restore director&y", this, "btnRestore");
    btnNcaaCodes = MakeButton("Reportin&g codes", this, "btnNcaaCodes");
    btnDelete = MakeButton("De&lete match", this, "btnDelete");
    btnExport = MakeButton("&Export match", this, "btnExport");
    btnImport = MakeButton("&Import match", this, "btnImport");
    btnExpRoster = MakeButton("Ex&port roster", this, "btnExpRoster");
    btnImpRoster = MakeButton("Impor&t roster", this, "btnImpRoster");
    btnEditData = MakeButton("Edit data files", this, "btnEditData");
    btnArrangeMaster = MakeButton("Arrange master match list", this, "btnArrangeMaster");
    btnRearrange = MakeButton("Arrange matches for a team", this, "btnRearrange");
    // Hidden and never shown: the button carries no behaviour.
    btnRearrange->hide();
    btnRearrange->setEnabled(false);

    btnDelete->setToolTip("Delete a match file and take it out of the match lists");
    btnExport->setToolTip("Copy a match file to a folder you choose");
    btnImport->setToolTip("Read a match file from another folder into the season directory");
    btnExpRoster->setToolTip("Copy a team's roster file to a folder you choose");
    btnImpRoster->setToolTip("Read a roster file from another folder and store it under a team");
    btnArrangeMaster->setToolTip("Put the master match list in order");
    // The letters of these captions are the other commands' access keys.
    platform::SetButtonKey(btnSelectDir, QKeySequence(Qt::CTRL | Qt::Key_D));
    platform::SetButtonKey(btnEditData, QKeySequence(Qt::CTRL | Qt::Key_E));
    platform::SetButtonKey(btnArrangeMaster, QKeySequence(Qt::CTRL | Qt::Key_M));

    // These arrays give the row order. The loops below count 7 and 5 by hand and the stretch sits
    // in row 7, just under the last left button, so a new button changes these numbers and the tab
    // order list too.
    QPushButton* left[] = {btnSelectDir, btnRmaint, btnBackup, btnRestore, btnNcaaCodes, btnEditData, btnArrangeMaster};
    QPushButton* right[] = {btnDelete, btnExport, btnImport, btnExpRoster, btnImpRoster};
    // Both columns of buttons share one width.
    for (QPushButton* b : left) b->setMinimumWidth(200);
    for (QPushButton* b : right) b->setMinimumWidth(200);
    for (int i = 0; i < 7; ++i) grid->addWidget(left[i], i, 0);
    for (int i = 0; i < 5; ++i) grid->addWidget(right[i], i, 1);
    // Tab goes down the left column, then down the right one.
    platform::ChainTabOrder({btnSelectDir, btnRmaint, btnBackup, btnRestore, btnNcaaCodes, btnEditData,
                             btnArrangeMaster, btnDelete, btnExport, btnImport, btnExpRoster, btnImpRoster});
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(2, 1);
}

// ---------------------------------------------------------------- handlers

// The export and import of a match or a roster: copied out to a folder the
// user names, or read in from one and handed to the import dialogs. The four
// file commands share one remembered folder.
namespace {

// Writes the fields afresh for each command, because dlgSaveMatch serves both exports and
// dlgOpenMatch both imports; a title, name or filter left from the roster command would otherwise
// show up in the match command.
void SetUpDialog(FileDialogRequest& dlg, const char* title, const std::string& folder, const std::string& fileName,
                 const char* filter, bool save) {
    dlg.title = title;
    dlg.initialDir = folder;
    dlg.fileName = fileName;
    dlg.filter = filter;
    dlg.filterIndex = 1;
    dlg.overwritePrompt = true;
    // An opened file has to exist already; a saved one may be new, but its folder has to exist.
    dlg.fileMustExist = !save;
    dlg.pathMustExist = save;
}

// Copies a stored file out; a failure says why.
void ExportFile(const std::string& from, const std::string& to, const char* what) {
    std::string why;
    // There are three outcomes: a missing source gets its own reason, a good copy returns without
    // a message, and a failed copy falls through with the reason CopyFileVerified put in why. For
    // a roster that is not there the message begins "The roster was not exported: there is no
    // roster file", followed by the path.
    if (from.empty() || !VisibleFileExists(from))
        why = "there is no " + std::string(what) + " file " + (from.empty() ? std::string() : PathInText(from));
    else if (CopyFileVerified(from, to, &why))
        return;
    ShowMessage("The " + std::string(what) + " was not exported: " + why + ".");
}

}  // namespace

void TformMain::ConnectUtilitiesTab() {
    Command(utils_->btnSelectDir, &TformMain::btnSelectDirClick);
    Command(utils_->btnRmaint, &TformMain::btnRmaintClick);
    Command(utils_->btnBackup, &TformMain::btnBackupClick);
    Command(utils_->btnRestore, &TformMain::btnRestoreClick);
    Command(utils_->btnNcaaCodes, &TformMain::btnNcaaCodesClick);
    Command(utils_->btnEditData, &TformMain::btnEditDataClick);
    Command(utils_->btnDelete, &TformMain::btnDeleteClick);
    Command(utils_->btnExport, &TformMain::btnExportClick);
    Command(utils_->btnImport, &TformMain::btnImportClick);
    Command(utils_->btnExpRoster, &TformMain::btnExpRosterClick);
    Command(utils_->btnImpRoster, &TformMain::btnImpRosterClick);
    Command(utils_->btnArrangeMaster, &TformMain::btnArrangeMasterClick);
}

void TformMain::btnSelectDirClick() { Directory1Click(); }

void TformMain::btnRmaintClick() { gDirectory.ShowRosterMaintenance(this); }

void TformMain::btnBackupClick() { gUtilities.ShowBackup(); }

void TformMain::btnRestoreClick() { gUtilities.ShowRestore(); }

void TformMain::btnNcaaCodesClick() { gUtilities.EditRpiCodes(); }

void TformMain::btnEditDataClick() {
    dlgOpenData.title = "Edit data files";
    dlgOpenData.initialDir = gDirectory.DataDirPath();
    // Emptied so that the file opened last time is not offered again. The folder is the data
    // directory here, not the one the import and export commands share.
    dlgOpenData.fileName.clear();
    dlgOpenData.filter = EditDataFilesFilter(gConfig);
    dlgOpenData.fileMustExist = true;
    std::optional<std::string> chosen = GetFileDialogs().OpenFile(dlgOpenData);
    if (chosen) gUtilities.ShowFileEditor(this, *chosen, false, false);
}

void TformMain::btnDeleteClick() {
    const GamesListEntry* entry = ChooseMatch();
    if (!entry) return;
    const std::string id(FieldText(entry->id));
    const std::string desc(FieldText(entry->desc));
    // The match goes as it was read when the question was asked: one saved
    // since (by another program or window) is not deleted.
    auto match = std::make_unique<MoxtnGame>();
    match->Clear();
    // The match is read into an object of its own, so gGame keeps whatever it holds.
    match->Load(id);
    if (AskBeforeDestroying("Delete match " + id + " - " + desc + "?", "Delete match") != MsgYes) return;
    std::string path;
    // The check runs only on a file that was read. With a refused read there is nothing to
    // compare: the lists are still cleaned, and the message at the end says why the file stays.
    // GamePath also sets path, which the removal below needs.
    if (match->GamePath(id, path) && match->LastReadRefusal().empty() &&
        !platform::StillAsRead(platform::AsReadAt(match->FileRead(), path), path)) {
        ShowMessage("Match " + id +
                    " is not deleted: " + platform::ChangedSinceReadNotRemovedText(platform::NameOf(path)) + ".");
        return;
    }
    // The file goes only once no list still names the match, so a list that
    // keeps its entry never names a match that is gone.
    const std::string lists[] = {gConfig.gamesListName, match->TeamId(0), match->TeamId(1)};
    for (const std::string& list : lists) {
        std::string why;
        // A false result with an empty why does not count as a failure, and the loop goes on. A
        // reason given stops the command, and the match file stays.
        if (!RemoveGameFromList(id, list, &why) && !why.empty()) {
            ShowMessage("Match " + id + " is still in the match list " + list + ": " + why + ".");
            return;
        }
    }
    std::string why;
    // With no path there is no file to remove, and the command ends without a message.
    if (path.empty()) return;
    // A refused read leaves the file where it is. Otherwise RemoveFileAsRead is given the state
    // recorded at reading, not just the path, and on success the command ends quietly.
    if (!match->LastReadRefusal().empty())
        why = "it " + platform::NotReadText(match->LastReadRefusal());
    else if (platform::RemoveFileAsRead(platform::AsReadAt(match->FileRead(), path), &why))
        return;
    ShowMessage("Cannot delete the match file " + PathInText(path) + ": " + why + ".");
}

void TformMain::btnExportClick() {
    const std::string folder = GetMainSettings().Read(pref::kImportDir);
    const GamesListEntry* entry = ChooseMatch();
    if (!entry) return;
    const std::string id(FieldText(entry->id));
    // For id ABC01 and extension xtg the dialog proposes ABC01.xtg.
    SetUpDialog(dlgSaveMatch, "Export match", folder, id + "." + gConfig.gameExt, "MOX tennis matches (*.xtg)|*.XTG",
                true);
    const std::optional<std::string> chosen = GetFileDialogs().SaveFile(dlgSaveMatch);
    if (!chosen) return;
    ExportFile(SeasonFilePath(id, gConfig.gameExt), *chosen, "match");
    // The folder is remembered once a file name is chosen, even if the copy then failed; a
    // cancelled dialog leaves the setting alone.
    Store(pref::kImportDir, platform::FolderOf(*chosen));
}

void TformMain::btnImportClick() {
    const std::string folder = GetMainSettings().Read(pref::kImportDir);
    SetUpDialog(dlgOpenMatch, "Import match", folder, "", "MOX tennis match files (*.xtg)|*.xtg|All files (*.*)|*.*",
                false);
    const std::optional<std::string> chosen = GetFileDialogs().OpenFile(dlgOpenMatch);
    if (!chosen) return;
    // At most 99 characters of the file name go on to ImportMatchId: a name of 120 loses its last
    // 21, and a shorter one passes unchanged.
    const std::string name = platform::NameOf(*chosen).substr(0, 99);
    const std::string id = ImportMatchId(name);
    Store(pref::kImportDir, platform::FolderOf(*chosen));
    // A file that is no complete match leaves gGame cleared.
    if (!ReadImportedMatch(gGame, *chosen, id)) {
        ShowMessage(PathInText(*chosen) + " is not a tennis match file.");
        return;
    }
    // gGame holds the imported match by now and the form works on that object, so what it held
    // before is gone.
    hide();
    if (formImportEdit) formImportEdit->ShowImportedMatch(&gGame);
    show();
    raise();
    activateWindow();
}

void TformMain::btnExpRosterClick() {
    const std::optional<TeamRecord> team = MoxTeamsList::PickTeam(gDirectory.teams, this);
    if (!team) return;
    const std::string id(FieldText(team->id));
    const std::string folder = GetMainSettings().Read(pref::kImportDir);
    SetUpDialog(dlgSaveMatch, "Export roster", folder, id + "." + gConfig.rosterExt, "MOX tennis rosters (*.xtr)|*.XTR",
                true);
    const std::optional<std::string> chosen = GetFileDialogs().SaveFile(dlgSaveMatch);
    if (!chosen) return;
    ExportFile(SeasonFilePath(id, gConfig.rosterExt), *chosen, "roster");
    Store(pref::kImportDir, platform::FolderOf(*chosen));
}

void TformMain::btnImpRosterClick() {
    const std::string folder = GetMainSettings().Read(pref::kImportDir);
    SetUpDialog(dlgOpenMatch, "Import roster", folder, "", "MOX tennis roster files (*.xtr)|*.xtr|All files (*.*)|*.*",
                false);
    const std::optional<std::string> chosen = GetFileDialogs().OpenFile(dlgOpenMatch);
    if (!chosen) return;
    // Stored before the file is read, so a file that turns out to be no roster still moves the
    // remembered folder.
    Store(pref::kImportDir, platform::FolderOf(*chosen));
    // The chosen file is read itself: no copy in the season directory, so
    // nothing of an earlier import can be taken for this one.
    MoxRoster roster;
    std::string why;
    if (!ReadImportedRoster(*chosen, roster, &why)) {
        ShowMessage("The roster was not imported: " + why + ".");
        return;
    }
    if (roster.Count() == 0) {
        ShowMessage("There are no players listed in this file.");
        return;
    }
    // roster is a local object and ends with this method, so the dialog cannot refer to it
    // afterwards.
    if (formImportRoster) formImportRoster->ShowImportRosterDialog(roster);
}

void TformMain::btnArrangeMasterClick() {
    // The master list is dressed up as a team, with the list's name as its id, so RearrangeMatches
    // can take it through the same parameter as a team. The braces clear the other fields first.
    TeamRecord master{};
    CopyField(master.id, gConfig.gamesListName);
    CopyField(master.name, "Master match list");
    if (formRearrange) formRearrange->RearrangeMatches(master);
}

}  // namespace moxtn
