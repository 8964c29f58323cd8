#include "season/MoxDirectory.h"

#include <exception>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "common/LineFiles.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "season/MainSettings.h"
#include "season/MoxConfiguration.h"
#include "season/MoxHooks.h"
#include "season/OwnFiles.h"

namespace {

// The box-score format: read with the profile, written with it.
constexpr const char* kBoxFormatSection = "Game";
constexpr const char* kBoxFormatKey = "BoxFormat";

void CreateFolder(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) std::filesystem::create_directory(path, ec);  // a failure is not reported
}

}  // namespace

MoxDirectory::MoxDirectory() = default;
MoxDirectory::~MoxDirectory() = default;

namespace {

// The profile's keys in the order they are read and written, each with the
// field that holds it (none for the start prompt, a number), in the order of
// MoxDirectory::ProfileKey.
struct ProfileEntry {
    const char* section;
    const char* key;
    std::string MoxDirectory::*text;
};
constexpr ProfileEntry kProfile[] = {
    {"Options", "Heading", &MoxDirectory::Heading},
    {"Options", "Team", &MoxDirectory::Team},
    {"Options", "AsOfPrefix", &MoxDirectory::AsOfPrefix},
    {"Options", "StartPrompt", nullptr},
    {"Venue", "Type", &MoxDirectory::Type},
    {"Venue", "Division", &MoxDirectory::Division},
    {"Venue", "Season", &MoxDirectory::Season},
};
static_assert(std::size(kProfile) == static_cast<std::size_t>(MoxDirectory::ProfileKey::kSeason) + 1);

}  // namespace

void MoxDirectory::TakeProfileKey(const char* section, const char* key, const std::string& stored) {
    profileTaken_.Note(gConfig.dirIniPath, section, key, stored);
}

void MoxDirectory::LoadProfile() {
    gConfig.ShowStatus("Games profile");
    profileUnread_ = !platform::IniReadRefusal(gConfig.dirIniPath).empty();
    ReadProfile();
}

void MoxDirectory::ReadProfile() {
    for (const ProfileEntry& e : kProfile) {
        if (e.text) {
            std::string& field = this->*e.text;
            field = gConfig.DirIniRead(e.section, e.key, field);
            TakeProfileKey(e.section, e.key, field);
        } else {
            StartPrompt = gConfig.DirIniReadInt(e.section, e.key, "1") != 0 ? 1 : 0;
            TakeProfileKey(e.section, e.key, StartPrompt ? "1" : "0");
        }
    }
}

void MoxDirectory::MarkSet(ProfileKey key) {
    const ProfileEntry& e = kProfile[static_cast<std::size_t>(key)];
    profileTaken_.MarkSet(gConfig.dirIniPath, e.section, e.key);
}

void MoxDirectory::SaveProfile() {
    SettingsGroup group(GetMainSettings());
    SetProfileKeys(group);
    (void)group.Commit();  // a failure is reported by the group
}

void MoxDirectory::SetProfileKeys(SettingsGroup& group) {
    for (const ProfileEntry& e : kProfile) {
        const std::string stored = e.text ? this->*e.text : StartPrompt ? "1" : "0";
        group.SetKey(SettingsFile::Directory, e.section, e.key, stored, profileTaken_);
    }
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
        // Made with its defaults when nothing is there; what is there and
        // cannot be read was named as the profile was read, and is left.
        if (SettingsFileMissing(gConfig.dirIniPath)) SaveProfile();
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
    gConfig.ChooseDataDirectory(dir);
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
    GetMainSettings().ReportUnreadable(gConfig.dirIniPath);
    // A new season directory gets its full default INI here, before the main
    // window loads its settings: setting a control runs its handler, which
    // writes one key and would leave a file without the profile.
    if (SettingsFileMissing(gConfig.dirIniPath)) WriteProfile(false);
    if (FrameHooks().loadDirectorySettings) FrameHooks().loadDirectorySettings();
}

void MoxtnDirectory::ReadProfile() {
    MoxDirectory::ReadProfile();
    BoxFormat = gConfig.DirIniReadInt(kBoxFormatSection, kBoxFormatKey, "0");
    TakeProfileKey(kBoxFormatSection, kBoxFormatKey, std::to_string(BoxFormat));
}

void MoxtnDirectory::SaveProfile() { WriteProfile(true); }

void MoxtnDirectory::WriteProfile(bool withWindow) {
    // One save of the directory INI: the profile and the formats together.
    SettingsGroup group(GetMainSettings());
    SetProfileKeys(group);
    group.SetKey(SettingsFile::Directory, kBoxFormatSection, kBoxFormatKey, std::to_string(BoxFormat), profileTaken_);
    if (withWindow && FrameHooks().saveDirectorySettings) {
        FrameHooks().saveDirectorySettings(group);
    } else {
        // Without the main window's choices (a new directory, or no window)
        // the stored choices are written back (into a file made new, their
        // defaults when there are none).
        const MainSettings& settings = GetMainSettings();
        group.SetIfChanged(pref::kDateFormat, settings.Read(pref::kDateFormat));
        group.SetIfChanged(pref::kGbgFormat, settings.Read(pref::kGbgFormat));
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
