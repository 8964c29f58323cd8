#include "season/MoxDirectory.h"

#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "common/LineFiles.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "season/MainSettings.h"
#include "season/MoxConfiguration.h"
#include "season/MoxHooks.h"
#include "season/OwnFiles.h"
#include "platform/core/CodePage.h"

namespace {

void CreateFolder(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) std::filesystem::create_directory(path, ec);  // a failure is not reported
}

}  // namespace

MoxDirectory::MoxDirectory() = default;
MoxDirectory::~MoxDirectory() = default;

void MoxDirectory::TakeProfileKey(const char* section, const char* key, const std::string& stored) {
    profileTaken_.Note(gConfig.dirIniPath, section, key, stored);
}

void MoxDirectory::LoadProfile() {
    gConfig.ShowStatus("Games profile");
    auto read = [this](const char* section, const char* key, std::string& field) {
        field = gConfig.DirIniRead(section, key, field);
        TakeProfileKey(section, key, field);
    };
    read("Options", "Heading", Heading);
    read("Options", "Team", Team);
    read("Options", "AsOfPrefix", AsOfPrefix);
    StartPrompt = gConfig.DirIniReadInt("Options", "StartPrompt", "1") != 0 ? 1 : 0;
    TakeProfileKey("Options", "StartPrompt", StartPrompt ? "1" : "0");
    read("Venue", "Type", Type);
    read("Venue", "Division", Division);
    read("Venue", "Season", Season);
}

void MoxDirectory::SaveProfile() {
    SettingsGroup group(GetMainSettings());
    SetProfileKeys(group);
    (void)group.Commit();  // a failure is reported by the group
}

void MoxDirectory::SetProfileKeys(SettingsGroup& group) {
    auto put = [&](const char* section, const char* key, const std::string& value) {
        group.SetKey(SettingsFile::Directory, section, key, value, profileTaken_);
    };
    put("Options", "Heading", Heading);
    put("Options", "Team", Team);
    put("Options", "AsOfPrefix", AsOfPrefix);
    put("Options", "StartPrompt", StartPrompt ? "1" : "0");
    put("Venue", "Type", Type);
    put("Venue", "Division", Division);
    put("Venue", "Season", Season);
}

void MoxDirectory::ActivateDirectory() {
    if (!IsDriveReady(gConfig.dataDir)) {
        ShowMessage("Cannot access drive for " + PathInText(gConfig.dataDir) + ".  Please re-select a drive");
        SelectDataDirectory();
        return;
    }
    try {
        gConfig.SetDataDirectory();
        for (const OwnFolder& folder : SeasonDirectoryFolders(gConfig)) {
            CreateFolder(folder.path);
            // What saves cut off by a crash left behind.
            platform::RemoveLeftoverTemporaryFiles(folder.path, folder.files);
        }
        LoadProfile();
        if (!VisibleFileExists(gConfig.dirIniPath)) SaveProfile();
        teams.LoadTeamsList();
    } catch (const std::exception&) {
        ShowMessage("Cannot open directory " + PathInText(gConfig.dataDir));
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
    std::string dir = gConfig.dataDir;
    if (!gConfig.BrowseForDirectory(dir)) return false;
    gConfig.dataDir = dir;
    ActivateDirectory();
    gConfig.SaveConfig();
    return true;
}

void MoxDirectory::ShowRosterMaintenance(MoxWindow* owner) {
    if (FrameHooks().showRosterMaintenance) FrameHooks().showRosterMaintenance(owner);
}

const std::string& MoxDirectory::DataDirPath() const { return gConfig.dataDir; }

void MoxtnDirectory::LoadProfile() {
    MoxDirectory::LoadProfile();
    BoxFormat = gConfig.DirIniReadInt("Game", "BoxFormat", "0");
    TakeProfileKey("Game", "BoxFormat", std::to_string(BoxFormat));
    GetMainSettings().ReportUnreadable(gConfig.dirIniPath);
    // A new season directory gets its full default INI here, before the main
    // window loads its settings: setting a control runs its handler, which
    // writes one key and would leave a file without the profile.
    if (!VisibleFileExists(gConfig.dirIniPath)) WriteProfile(false);
    if (FrameHooks().loadDirectorySettings) FrameHooks().loadDirectorySettings();
}

void MoxtnDirectory::SaveProfile() { WriteProfile(true); }

void MoxtnDirectory::WriteProfile(bool withWindow) {
    // One save of the directory INI: the profile and the formats together.
    SettingsGroup group(GetMainSettings());
    SetProfileKeys(group);
    group.SetKey(SettingsFile::Directory, "Game", "BoxFormat", std::to_string(BoxFormat), profileTaken_);
    if (withWindow && FrameHooks().saveDirectorySettings) {
        FrameHooks().saveDirectorySettings(group);
    } else {
        // Without the main window's choices (a new directory, or no window)
        // the stored choices are written back, their defaults when there are
        // none.
        const MainSettings& settings = GetMainSettings();
        group.Set(pref::kDateFormat, settings.Read(pref::kDateFormat));
        group.Set(pref::kGbgFormat, settings.Read(pref::kGbgFormat));
    }
    (void)group.Commit();  // a failure is reported by the group
}

void MoxtnDirectory::ActivateDirectory() {
    MoxDirectory::ActivateDirectory();
    if (FrameHooks().directoryActivated) FrameHooks().directoryActivated();
}

bool RemoveGameFromList(const std::string& matchId, const std::string& listName, std::string* error) {
    return RemoveGamesListEntry(listName, matchId, error);
}
