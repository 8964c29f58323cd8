/*
 * Opens a data directory and moves its profile between the object's fields and the directory's INI
 * file. Activation runs in order: check the drive, set the paths, create the folders, load the
 * profile, write an INI file if there is none, load the teams. MoxtnDirectory wraps these steps
 * with its own game settings and tells the window layer through hooks. The paths and the INI file
 * are reached through the shared gConfig, so changing the directory there affects every function
 * here that reads it.
 */
#include "frame/MoxDirectory.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "common/StrUtils.h"
#include "frame/MainSettings.h"
#include "frame/MoxConfiguration.h"
#include "frame/MoxHooks.h"
#include "platform/core/Dialogs.h"

namespace {

void CreateFolder(const std::string& path) {
    std::error_code ec;
    // The error_code overloads report through ec instead of throwing. create_directory makes one
    // level only, so a folder whose parent is missing is not created.
    if (!std::filesystem::exists(path, ec)) std::filesystem::create_directory(path, ec);  // a failure is not reported
}

}  // namespace

MoxDirectory::MoxDirectory() = default;
MoxDirectory::~MoxDirectory() = default;

void MoxDirectory::LoadProfile() {
    gConfig.ShowStatus("Games profile");
    // Each text field is passed as its own fallback, so the values set before the call matter.
    Heading = gConfig.DirIniRead("Options", "Heading", Heading);
    Team = gConfig.DirIniRead("Options", "Team", Team);
    AsOfPrefix = gConfig.DirIniRead("Options", "AsOfPrefix", AsOfPrefix);
    // Any nonzero number becomes 1: a stored 5 loads as 1, and the next save writes "1".
    StartPrompt = gConfig.DirIniReadInt("Options", "StartPrompt", "1") != 0 ? 1 : 0;
    Type = gConfig.DirIniRead("Venue", "Type", Type);
    Division = gConfig.DirIniRead("Venue", "Division", Division);
    Season = gConfig.DirIniRead("Venue", "Season", Season);
}

void MoxDirectory::SaveProfile() {
    std::string error;
    if (!WriteProfileKeys(error)) ReportSettingsNotSaved(gConfig.dirIniPath, error);
}

bool MoxDirectory::WriteProfileKeys(std::string& error) {
    // Every key is tried; error keeps the reason of the first that failed.
    bool ok = true;
    auto put = [&](const char* section, const char* key, const std::string& value) {
        std::string why;
        if (gConfig.DirIniWrite(section, key, value, &why)) return;
        // ok is still true only at the first failure, so later failures cannot replace its reason.
        if (ok) error = why;
        ok = false;
    };
    put("Options", "Heading", Heading);
    put("Options", "Team", Team);
    put("Options", "AsOfPrefix", AsOfPrefix);
    put("Options", "StartPrompt", StartPrompt ? "1" : "0");
    put("Venue", "Type", Type);
    put("Venue", "Division", Division);
    put("Venue", "Season", Season);
    return ok;
}

void MoxDirectory::ActivateDirectory() {
    if (!IsDriveReady(gConfig.dataDir)) {
        ShowMessage("Cannot access drive for " + gConfig.dataDir + ".  Please re-select a drive");
        // This calls ActivateDirectory again with the folder picked. The exchange ends when a
        // drive is ready or the user cancels, and the return below keeps this outer call from
        // loading a second time.
        SelectDataDirectory();
        return;
    }
    try {
        gConfig.SetDataDirectory();
        CreateFolder(gConfig.dataDir);
        CreateFolder(gConfig.reportsDir);
        CreateFolder(gConfig.htmlDir);
        LoadProfile();
        if (!FileExists(gConfig.dirIniPath)) SaveProfile();
        teams.LoadTeamsList();
    } catch (const std::exception&) {
        // An exception skips the steps after the one that threw; a failure in LoadProfile, for
        // example, leaves the teams unloaded.
        ShowMessage("Cannot open directory " + gConfig.dataDir);
    }
}

void MoxDirectory::OpenAtStartup(MoxWindow* /*owner*/) {
    ActivateDirectory();
    if (WantsOptionsAtStart()) ShowDirectoryOptions(nullptr);
}

void MoxDirectory::ShowDirectoryOptions(MoxWindow* owner) {
    if (FrameHooks().showDirectoryOptions) FrameHooks().showDirectoryOptions(owner);
}

bool MoxDirectory::SelectDataDirectory() {
    // Browsing works on a copy, so a cancelled choice leaves the active directory as it was.
    std::string dir = gConfig.dataDir;
    if (!gConfig.BrowseForDirectory(dir)) return false;
    gConfig.dataDir = dir;
    ActivateDirectory();
    // Saved after activation, because an unready drive can make the user pick again there; the
    // configuration then holds the last folder chosen.
    gConfig.SaveConfig();
    return true;
}

void MoxDirectory::ShowRosterMaintenance(MoxWindow* owner) {
    if (FrameHooks().showRosterMaintenance) FrameHooks().showRosterMaintenance(owner);
}

const std::string& MoxDirectory::DataDirPath() const { return gConfig.dataDir; }

void MoxtnDirectory::LoadProfile() {
    MoxDirectory::LoadProfile();
    // Must be read before WriteProfile below, which stores this field.
    BoxFormat = gConfig.DirIniReadInt("Game", "BoxFormat", "0");
    // A new season directory gets its full default INI here, before the main
    // window loads its settings: setting a control runs its handler, which
    // writes one key and would leave a file without the profile.
    if (!FileExists(gConfig.dirIniPath)) WriteProfile(false);
    if (FrameHooks().loadDirectorySettings) FrameHooks().loadDirectorySettings();
}

void MoxtnDirectory::SaveProfile() { WriteProfile(true); }

void MoxtnDirectory::WriteProfile(bool withWindow) {
    std::string error;
    // The || stops at the first failure: BoxFormat is not tried after a failed profile key, and
    // error keeps that key's reason.
    if (!WriteProfileKeys(error) || !gConfig.DirIniWriteInt("Game", "BoxFormat", BoxFormat, &error)) {
        ReportSettingsNotSaved(gConfig.dirIniPath, error);
        return;
    }
    if (withWindow && FrameHooks().saveDirectorySettings) {
        FrameHooks().saveDirectorySettings();
        return;
    }
    // Without the main window's choices (a new directory, or no window) the
    // stored choices are written back, their defaults when there are none.
    const int dateFormat = gConfig.DirIniReadInt("Game", "DateFormat", "0");
    // A stored 1 is written back as 1.
    const int gbgFormat = gConfig.DirIniReadInt("Season", "GbgFormat", "2");
    if (!gConfig.DirIniWriteInt("Game", "DateFormat", dateFormat, &error) ||
        !gConfig.DirIniWriteInt("Season", "GbgFormat", gbgFormat, &error))
        ReportSettingsNotSaved(gConfig.dirIniPath, error);
}

void MoxtnDirectory::ActivateDirectory() {
    MoxDirectory::ActivateDirectory();
    // The base call catches standard exceptions and returns normally, so the hook also runs after
    // a directory that could not be opened.
    if (FrameHooks().directoryActivated) FrameHooks().directoryActivated();
}

const std::string& ReportsDirPath() { return gConfig.reportsDir; }

const std::string& HtmlDirPath() { return gConfig.htmlDir; }

bool RemoveGameFromList(const std::string& matchId, const std::string& listName) {
    // The list name goes first here, the reverse of this function's own order. Both are strings,
    // so the compiler would not notice a swap.
    return RemoveGamesListEntry(listName, matchId);
}
