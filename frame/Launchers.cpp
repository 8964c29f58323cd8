/*
 * Opens the report, print and text-editor windows, and fills two tables of callbacks through which
 * other code starts them and the frame's dialogs. InstallFrameLaunchers has to run before any of
 * those slots is called. Most calls then come in with a MoxWindow owner, which QtWidgetOf turns
 * into the QWidget parent for the function that builds the window. The windows differ in who frees
 * them, so the pointers returned here have different lifetimes.
 */
#include "frame/Launchers.h"

#include <QApplication>

#include "frame/AboutAndOptions.h"
#include "frame/BackupForms.h"
#include "frame/EditFile.h"
#include "frame/MoxForm.h"
#include "frame/ReportWindow.h"
#include "frame/RosterEditor.h"
#include "frame/RosterMaint.h"
#include "frame/TeamPickers.h"
#include "match/Propagate.h"
#include "season/MoxConfiguration.h"
#include "season/MoxHooks.h"
#include "season/MoxUtilities.h"

namespace moxtn {

TformReport* ShowReport(QWidget* owner, const std::string& file, const std::string& caption, int options, bool modal) {
    auto* form = new TformReport(owner, caption, file, nullptr);
    // Bit 0 of options picks the orientation: 1 or 3 gives landscape, 0 or 2 does not.
    form->layout.landscape = (options & 1) != 0;
    if (modal) {
        // exec() returns once the window is closed, so it can be freed here; the null result
        // leaves the caller no pointer to a freed window.
        form->exec();
        delete form;
        return nullptr;
    }
    // From here the window frees itself on closing, so the returned pointer must not be used after
    // that.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    form->activateWindow();
    return form;
}

void PrintReport(QWidget* owner, const std::vector<std::string>& lines, const std::string& caption) {
    // The form lives on the stack and gets the address of the caller's lines, so printing and
    // closing must both be finished before this function returns.
    TformReport form(owner, caption, "", &lines);
    form.showMinimized();
    form.btnPrintClick();
    form.btnCloseClick();
}

TformMoxEditFile* ShowFileEditor(QWidget* owner, const std::string& file, bool readOnly, bool modal) {
    auto* editor = new TformMoxEditFile(owner, readOnly, file);
    // Neither branch frees the editor: after a modal run the returned pointer can still be used to
    // look at it.
    if (modal)
        editor->exec();
    else {
        editor->show();
        editor->activateWindow();
    }
    return editor;
}

void InstallFrameLaunchers() {
    MoxUtilities::Launchers& l = gUtilities.launchers;
    l.showReport = [](MoxWindow* owner, const std::string& file, const std::string& caption, int options, bool modal) {
        ShowReport(QtWidgetOf(owner), file, caption, options, modal);
    };
    l.printReport = [](MoxWindow* owner, const std::vector<std::string>& lines, const std::string& caption) {
        PrintReport(QtWidgetOf(owner), lines, caption);
    };
    l.showFileEditor = [](MoxWindow* owner, const std::string& file, bool readOnly, bool modal) {
        ShowFileEditor(QtWidgetOf(owner), file, readOnly, modal);
    };
    l.inputFieldDialog = [](const std::string& caption, const std::string& prompt, std::string& value, int maxLength) {
        return InputFieldDialog(caption, prompt, value, maxLength);
    };
    // Backup and restore are started without an owner, so the active window stands in; it is null
    // when no window of the program is active.
    l.showBackup = []() { ShowBackupDialog(QApplication::activeWindow()); };
    l.showRestore = []() { ShowRestoreDialog(QApplication::activeWindow()); };
    MoxFrameHooks& hooks = FrameHooks();
    hooks.showAbout = [](MoxWindow* owner) { ShowAboutBox(QtWidgetOf(owner)); };
    hooks.showDirectoryOptions = [](MoxWindow* owner) { ShowDirectoryOptionsDialog(QtWidgetOf(owner)); };
    hooks.showRosterMaintenance = [](MoxWindow* owner) { ShowRosterMaintenanceWindow(QtWidgetOf(owner)); };
    hooks.selectTeam = [](MoxTeamsList& list, MoxWindow* owner) { return SelectTeamFromList(list, QtWidgetOf(owner)); };
    hooks.selectGame = [](MoxGamesList& list, MoxWindow* owner, const std::string& name) {
        return SelectGameFromList(list, QtWidgetOf(owner), name);
    };
    hooks.showRosterForm = [](MoxRoster& roster, MoxWindow* owner) { ShowRosterEditor(roster, QtWidgetOf(owner)); };
    hooks.changeTeamIdInGames = [](const std::string& oldId, const std::string& newId) {
        ChangeTeamIdInGames(&gConfig, oldId, newId);
    };
    hooks.renamePlayerInGames = [](const std::string& teamId, const std::string& oldName, const std::string& newName,
                                   const std::vector<std::string>* matches) {
        // The caller gets just the notSaved part of the result.
        return RenamePlayerInGames(&gConfig, teamId, oldName, newName, matches).notSaved;
    };
}

}  // namespace moxtn
