// The points where the season's code, which knows no toolkit, reaches the
// main window and the dialogs of Moxtn's windows (frame/). The main window
// fills them in at start; an unset hook does nothing (or answers "nothing
// chosen"), so the core runs in tests without any window.
#pragma once

#include <functional>
#include <string>
#include <vector>

class MoxWindow;
class MoxRoster;
class MoxGamesList;
class MoxTeamsList;
class MoxConfiguration;
class MoxDirectory;
class MoxUtilities;
class SettingsGroup;

struct MoxFrameHooks {
    // A long run starts (true) or ends (false): while it runs, user input to
    // the program's windows is held off; the status line still paints.
    std::function<void(bool running)> holdUserInput;
    // Application icon loaded from a file, and the application title.
    std::function<void(const std::string& iconPath)> setApplicationIcon;
    std::function<void(const std::string& title)> setApplicationTitle;

    // Modal dialogs of the windows (owner may be null).
    std::function<void(MoxWindow* owner)> showDirectoryOptions;
    std::function<void(MoxWindow* owner)> showRosterMaintenance;
    std::function<void(MoxWindow* owner)> showAbout;
    // Team picker over a list of TeamRecord; the chosen index or -1.
    std::function<int(MoxTeamsList& list, MoxWindow* owner)> selectTeam;
    // Match picker for the games list named name; the chosen index or -1.
    std::function<int(MoxGamesList& list, MoxWindow* owner, const std::string& name)> selectGame;
    // Roster editor for a roster.
    std::function<void(MoxRoster& roster, MoxWindow* owner)> showRosterForm;

    // Pushing a change into every match file of a team (the match library's
    // operations, installed by the program; unset: nothing is pushed). A
    // changed team id, after the teams list was saved with it.
    std::function<void(const std::string& oldId, const std::string& newId)> changeTeamIdInGames;
    // A renamed player of team teamId, in every match of its games list or
    // only in the matches given; returns the matches that still hold the old
    // name because they could not be saved.
    std::function<std::vector<std::string>(const std::string& teamId, const std::string& oldName,
                                           const std::string& newName, const std::vector<std::string>* matches)>
        renamePlayerInGames;

    // Main-window parts of the season directory (the product directory
    // calls them after the generic steps): settings read from and written
    // to the directory INI, and the refresh after an activation. A new
    // directory INI is written whole with the default formats before
    // loadDirectorySettings runs; saveDirectorySettings is not called for it.
    // saveDirectorySettings adds the window's keys to the profile's save, so
    // the file is written once.
    std::function<void()> loadDirectorySettings;
    std::function<void(SettingsGroup& group)> saveDirectorySettings;
    std::function<void()> directoryActivated;
};

// The one set of hooks of the program.
MoxFrameHooks& FrameHooks();

// Addresses of the product's global objects.
MoxConfiguration* GetConfiguration();
MoxDirectory* GetDirectory();
MoxUtilities* GetUtilities();
