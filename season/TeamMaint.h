// What the team pickers and the roster maintenance window do to the teams
// list, apart from showing it: the list lines, the header sorts, and storing
// an edited, new or deleted team with its files. The windows call these and
// show the result; messages go through the message boxes.
#pragma once

#include <string>

#include "platform/core/FileAsRead.h"
#include "season/GamesList.h"
#include "season/TeamsList.h"

// ---- list lines (columns separated by one tab)

// "c" for a conference team, else a blank.
std::string ConfTeamMark(const TeamRecord& team);
// Team picker: mark, id, name.
std::string TeamPickerLine(const TeamRecord& team);
// Roster maintenance: mark, id, name, code, site, conference.
std::string TeamMaintLine(const TeamRecord& team);
// Match picker: match id, description.
std::string GamePickerLine(const GamesListEntry& entry);

// ---- header sorts

// Sorts the list by the header section captioned caption: "c" (conference
// teams first, then by name), "Team ID", "Team name". False (nothing done)
// for any other caption.
bool SortTeamsForPicker(GalList* list, const std::string& caption);
// The picker's sorts and "Code", "Site" (then name), "Conf" (then name).
bool SortTeamsForMaintenance(GalList* list, const std::string& caption);

// ---- team information checks

// The message for a typed id (trimmed with StrTrimControls) that cannot be a file
// name, or "". An empty id is not checked here.
std::string TeamIdInputError(const std::string& id);
// "Team ID '%s' is already in the teams list." for a new team whose id the
// list holds (exact comparison), or "".
std::string DuplicateNewTeamError(const MoxTeamsList& list, const TeamRecord& team, bool newTeam);

// ---- maintenance of the directory's teams list

// Saves the teams list; a file that cannot be written, or was changed since
// it was read (the list is then read again: MoxTeamsList::ReadAgain), is
// reported. The report of a list read again ends with again, what the user
// does to have what was not saved ("add the team again"), when given.
[[nodiscard]] bool SaveTeamsListReported(MoxTeamsList& list, const std::string& again = {});
// Adds team to the teams list as one step with the list's file
// (MoxTeamsList::AddTeamAndSave), for a command that adds a team of its own
// accord; a list that could not be saved is reported as by
// SaveTeamsListReported.
[[nodiscard]] bool AddTeamReported(MoxTeamsList& list, const TeamRecord& team, const std::string& again);

struct TeamEditResult {
    bool stored = false;  // the list was changed and saved
    bool idChanged = false;  // the match files were asked to follow
    bool merged = false;  // the id became another team's: the entry was dropped
    std::string oldId;
    std::string newId;
};
// Stores an edited copy of team index (confirmed in the team information
// dialog): checked with ValidateTeam; when its id became the id of another
// team, the edited entry is removed (its matches go to that team), else the
// copy replaces the record. The list is saved, and a changed id is pushed
// into the match files (changeTeamIdInGames hook), unless another entry of
// the list holds the old id too (a team id listed twice, which the user
// mends here): the matches stay with that entry. When the teams list file
// was changed since it was read, nothing is stored and nothing pushed: the
// list is read again (ReadAgain), and the result is empty. A changed id is
// pushed only once the list was saved with it: when the list cannot be
// saved for another reason (it was not read to its end, the disk is full),
// the edit is taken back, nothing is pushed, and the result is empty too.
[[nodiscard]] TeamEditResult StoreEditedTeam(MoxTeamsList& list, int index, const TeamRecord& edited);
// Appends a new team confirmed in the dialog when ValidateTeam accepts it,
// and saves the list. True when it was added; false also when the file was
// changed since it was read (the list is read again without it).
[[nodiscard]] bool StoreNewTeam(MoxTeamsList& list, const TeamRecord& team);

enum class DeleteTeamResult { Refused, Declined, Deleted };
// Deletes team index unless its games list holds matches or could not be
// read (the list is loaded into the directory's work games list and
// counted): asks first, then removes the entry, saves the teams list and
// deletes the team's games list and roster files as they were before the
// question (a roster changed since is kept and named). An entry whose id
// another entry holds too goes alone (after the question): the files and
// matches stay with the other entry. Nothing is asked or deleted while the
// teams list cannot be saved (it did not read whole, or was changed since it
// was read: it is then read again); that is reported, and Refused. So is a
// games list changed while the question was open (a match may have been
// entered), and no file is deleted when the teams list could not be saved.
[[nodiscard]] DeleteTeamResult DeleteTeamWithFiles(MoxTeamsList& list, int index);

// Deletes the roster file and the games list file of team id from the season
// directory, each only while it is still the one read (roster, games: what
// was read of them; platform::RemoveFileAsRead): one changed since, or made
// where nothing was read, is kept. Nothing is deleted for an id that cannot
// be a file name, and nothing outside the season directory. False when a
// file was kept; error (when given) then says which and why
// (platform::ChangedSinceReadNotRemovedText, or "<path>: <system's reason>").
// A new kind of file per team goes here and into ChangeTeamIdInGames
// (match/Propagate.h; season/OwnFiles.h).
[[nodiscard]] bool DeleteTeamFiles(const std::string& id, const platform::FileAsRead& roster,
                                   const platform::FileAsRead& games, std::string* error = nullptr);
