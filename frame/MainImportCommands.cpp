// The main window's import and export commands: a match or a roster file
// copied out to a folder the user names, or read in from one and handed to
// the import dialogs; and the order of the master match list. The four file
// commands share one remembered folder.
#include <QPushButton>

#include "common/LineFiles.h"
#include "common/StrUtils.h"
#include "frame/FormShells.h"
#include "frame/MainTabUtilities.h"
#include "frame/MainWindow.h"
#include "match/Import.h"
#include "match/MoxtnGame.h"
#include "match/Propagate.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "season/MainSettings.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxLists.h"

namespace moxtn {

namespace {

// The request objects are members used for both matches and rosters, so each of these fields is
// set on every call and none keeps a value from the command before. Saving asks for an existing
// folder, opening for an existing file.
void SetUpDialog(FileDialogRequest& dlg, const char* title, const std::string& folder, const std::string& fileName,
                 const char* filter, bool save) {
    dlg.title = title;
    dlg.initialDir = folder;
    dlg.fileName = fileName;
    dlg.filter = filter;
    dlg.filterIndex = 1;
    dlg.overwritePrompt = true;
    dlg.fileMustExist = !save;
    dlg.pathMustExist = save;
}

// Copies a stored file out; a failure says why.
void ExportFile(const std::string& from, const std::string& to, const char* what) {
    // There are two ways to fail: the source is missing, which gives "there is no match file" and
    // its path, or the copy fails and CopyFileVerified supplies the reason. A successful copy
    // returns without a message.
    std::string why;
    if (from.empty() || !VisibleFileExists(from))
        why = "there is no " + std::string(what) + " file " + (from.empty() ? std::string() : from);
    else if (CopyFileVerified(from, to, &why))
        return;
    ShowMessage("The " + std::string(what) + " was not exported: " + why + ".");
}

}  // namespace

// The buttons belong to the utilities tab, so utils_ must be built before this runs.
void TformMain::ConnectImportCommands() {
    Command(utils_->btnExport, &TformMain::btnExportClick);
    Command(utils_->btnImport, &TformMain::btnImportClick);
    Command(utils_->btnExpRoster, &TformMain::btnExpRosterClick);
    Command(utils_->btnImpRoster, &TformMain::btnImpRosterClick);
    Command(utils_->btnArrangeMaster, &TformMain::btnArrangeMasterClick);
}

// Picks a match, asks for a target and copies the stored file as it is, without loading it into
// gGame. Cancelling either dialog ends the command with nothing copied and the remembered folder
// unchanged.
void TformMain::btnExportClick() {
    const std::string folder = GetMainSettings().Read(pref::kImportDir);
    const int index = ChooseMatch();
    if (index < 0) return;
    const GamesListEntry* entry = gDirectory.games.GameAt(index);
    if (!entry) return;
    // The id names both the source file and the suggested target: id M1 with extension xtg
    // suggests M1.xtg.
    const std::string id(FieldText(entry->id));
    SetUpDialog(dlgSaveMatch, "Export match", folder, id + "." + gConfig.gameExt, "MOX tennis matches (*.xtg)|*.XTG",
                true);
    const std::optional<std::string> chosen = GetFileDialogs().SaveFile(dlgSaveMatch);
    if (!chosen) return;
    ExportFile(SeasonFilePath(id, gConfig.gameExt), *chosen, "match");
    // The folder is remembered even when the copy failed, as ExportFile reports the failure itself
    // and returns nothing.
    Store(pref::kImportDir, platform::FolderOf(*chosen));
}

// Reads the chosen file into gGame, so the match held there before is replaced, including one
// picked for the match reports.
void TformMain::btnImportClick() {
    const std::string folder = GetMainSettings().Read(pref::kImportDir);
    SetUpDialog(dlgOpenMatch, "Import match", folder, "", "MOX tennis match files (*.xtg)|*.xtg|All files (*.*)|*.*",
                false);
    const std::optional<std::string> chosen = GetFileDialogs().OpenFile(dlgOpenMatch);
    if (!chosen) return;
    // The file name is cut to its first 99 characters before the match id is made from it; the
    // file itself is still opened by its full path.
    const std::string name = platform::NameOf(*chosen).substr(0, 99);
    const std::string id = ImportMatchId(name);
    // Stored before the file is read, so the next dialog opens in this folder even if the file
    // turns out to be no match.
    Store(pref::kImportDir, platform::FolderOf(*chosen));
    // A file that is no complete match leaves gGame cleared.
    if (!ReadImportedMatch(gGame, *chosen, id)) {
        ShowMessage(*chosen + " is not a tennis match file.");
        return;
    }
    // The main window is out of sight while the import window works on gGame and returns when that
    // call ends. Without an import form it just reappears.
    hide();
    if (formImportEdit) formImportEdit->ShowImportedMatch(&gGame);
    show();
    raise();
    activateWindow();
}

// Works like btnExportClick but starts from a team: the roster file carries the team's id with the
// roster extension. It reuses dlgSaveMatch, whose fields SetUpDialog sets again.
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

// Unlike a match import this leaves gGame alone: the players go into a local roster that lasts
// until the handler ends. An unreadable file and a readable one without players get different
// messages, and neither reaches the import dialog.
void TformMain::btnImpRosterClick() {
    const std::string folder = GetMainSettings().Read(pref::kImportDir);
    SetUpDialog(dlgOpenMatch, "Import roster", folder, "", "MOX tennis roster files (*.xtr)|*.xtr|All files (*.*)|*.*",
                false);
    const std::optional<std::string> chosen = GetFileDialogs().OpenFile(dlgOpenMatch);
    if (!chosen) return;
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
    if (formImportRoster) formImportRoster->ShowImportRosterDialog(roster);
}

void TformMain::btnArrangeMasterClick() {
    // RearrangeMatches works on a team's match list, so the master list is presented as a team
    // whose id is the list's name. The braces zero the remaining fields, so the dialog finds no
    // stray values in them.
    TeamRecord master{};
    CopyField(master.id, gConfig.gamesListName);
    CopyField(master.name, "Master match list");
    if (formRearrange) formRearrange->RearrangeMatches(master);
}

}  // namespace moxtn
