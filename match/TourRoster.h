// The teams and players of a tournament as the roster tab shows them: list
// entries built from the match's team and player tables, and the changes
// that carry a team's new id or a player's new name into the result lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "match/MoxtnGame.h"

// "%-8s %s" of an id (or team id) and a name: an entry of the teams list and
// of the tournament roster list.
std::string TourListEntry(std::string_view id, std::string_view name);
// The id of such an entry (its first 8 characters) and its name (characters
// 10 to 108), both trimmed.
std::string TourListEntryId(std::string_view entry);
std::string TourListEntryName(std::string_view entry);

// One entry per used team, in table order.
std::vector<std::string> TourTeamEntries(const MoxtnGame& game);
// One entry per used player, in table order.
std::vector<std::string> TourPlayerEntries(const MoxtnGame& game);
// The entries of the lists above the result grids, in the same order.
std::vector<std::string> TourGridRosterEntries(const MoxtnGame& game);
// The index among TourTeamEntries of the team currentId: the first entry
// when currentId is blank (-1 with no teams), -1 when no entry has it.
int TourTeamSelection(const std::vector<std::string>& entries, std::string_view currentId);
// The team roster of teamId: the names of the roster file (rosterNames, in
// file order) that are not blank and not already players of that team in
// the tournament, then the tournament's players of that team.
std::vector<std::string> TourTeamRosterNames(MoxtnGame& game, const std::string& teamId,
                                             const std::vector<std::string>& rosterNames);
// Number of tournament players of teamId.
int CountTourTeamPlayers(const MoxtnGame& game, std::string_view teamId);

// Gives team oldId the id newId (its players and every side of every
// singles and doubles line that names oldId follow) and the name newName.
// False when no team has oldId.
bool ChangeTourTeam(MoxtnGame& game, const std::string& oldId, const std::string& newId, const std::string& newName);
// Gives team oldId the id newId wherever the tournament names it, as a
// team-id change of the season does: the match's sides (and so their
// line-ups), the team entry, its players and every side of a line; other
// teams stay. When the tournament has an entry of newId already (two teams
// made one), the entry of oldId is freed and that of newId keeps its name.
// The number of ids changed: 0 when the tournament does not name oldId, or
// either id is blank.
int ChangeTeamIdInTournament(MoxtnGame& game, const std::string& oldId, const std::string& newId);
// Every side of team teamId whose player (either player of a doubles side)
// is exactly oldName gets newName.
void RenameTourPlayerInLines(MoxtnGame& game, std::string_view teamId, std::string_view oldName,
                             std::string_view newName);
