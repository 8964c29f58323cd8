// The current season directory: its profile in the directory INI, its teams
// list, a work games list and a work roster.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Ini.h"
#include "season/GamesList.h"
#include "season/Roster.h"
#include "season/TeamsList.h"

class MoxWindow;
class SettingsGroup;

class MoxDirectory {
public:
    MoxDirectory();
    virtual ~MoxDirectory();
    MoxDirectory(const MoxDirectory&) = delete;
    MoxDirectory& operator=(const MoxDirectory&) = delete;

    // The parts of the profile the user sets, each stored under one key of
    // the directory INI.
    enum class ProfileKey { kHeading, kTeam, kAsOfPrefix, kStartPrompt, kVenueType, kDivision, kSeason };

    // Reads the profile from the directory INI, each key with the held value
    // as default (the status "Games profile" first).
    virtual void LoadProfile();
    // Reads the profile's keys again as the file holds them now, without the
    // status (the main window when it becomes active again).
    virtual void ReadProfile();
    // Writes the profile to the directory INI (one write; a failure is
    // reported as the settings report theirs): the keys the user set since
    // they were read or last written (MarkSet), whatever they equal, and the
    // keys whose values are not the ones read or last written, so that
    // another program's save of the others stands (a file made new gets them
    // all).
    virtual void SaveProfile();
    // The user set a part of the profile (a team picked, a field of the
    // general options typed in or retyped, its box clicked): the next save
    // writes it whatever the file holds.
    void MarkSet(ProfileKey key);
    // Adds the profile's keys to a save of the directory INI.
    void SetProfileKeys(SettingsGroup& group);
    // Makes the configuration's season directory the current one: folders,
    // profile (a new INI when missing) and teams list.
    virtual void ActivateDirectory();

    // Activation at program start, then the general options dialog when the
    // start prompt is set or the heading is empty.
    void OpenAtStartup(MoxWindow* owner);
    void ShowDirectoryOptions(MoxWindow* owner);
    // Folder chooser; a chosen folder becomes the season directory, is
    // activated and saved in the program INI. True when one was chosen.
    bool SelectDataDirectory();
    void ShowRosterMaintenance(MoxWindow* owner);
    const std::string& DataDirPath() const;
    // True when the last activation asked for the general options dialog:
    // the profile asks for it, or has no heading. Not for a profile whose
    // file is there but could not be read (its defaults are no heading the
    // user left empty, and the user has been told of the file).
    bool WantsOptionsAtStart() const { return !profileUnread_ && (StartPrompt != 0 || Heading.empty()); }

    // Profile.
    std::string Heading;
    std::string Team;  // current team id
    std::string AsOfDate;  // run-time only
    std::string AsOfPrefix{"Through games of"};
    std::string Type;  // venue type
    std::string Division;
    std::string Season;
    std::uint8_t StartPrompt = 1;
    std::uint8_t TabStops = 0;  // run-time only

    MoxTeamsList teams;
    MoxGamesList games;  // work games list
    MoxRoster roster;  // work roster

protected:
    // Notes a key of the profile as read (or written), in the text written for it.
    void TakeProfileKey(const char* section, const char* key, const std::string& stored);
    // The profile's keys as read or last written.
    platform::IniBaseline profileTaken_;
    // The last LoadProfile found the file there but could not read it.
    bool profileUnread_ = false;
};

// The product's directory: adds the box-score format and the main window's
// settings (through the frame hooks). A new directory INI is written whole
// while the profile is loaded, before the window's settings are.
class MoxtnDirectory : public MoxDirectory {
public:
    void LoadProfile() override;
    void ReadProfile() override;
    void SaveProfile() override;
    void ActivateDirectory() override;

    std::int32_t BoxFormat = 0;

private:
    // The profile, [Game] BoxFormat, then [Game] DateFormat and [Season]
    // GbgFormat: the main window's choices when withWindow is set and the
    // window is there, otherwise the values stored (or their defaults); all
    // in one write of the directory INI.
    void WriteProfile(bool withWindow);
};

// Loads the games list listName into a list of its own, removes every entry
// of match matchId (under any spelling of the id, SameMatchFile) and saves
// it; nothing written when no entry matches. True when an entry was removed
// and saved; error (when given) says why a list that holds the entry was not
// saved.
[[nodiscard]] bool RemoveGameFromList(const std::string& matchId, const std::string& listName,
                                      std::string* error = nullptr);

extern MoxtnDirectory gDirectory;
