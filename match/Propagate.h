// Pushing a changed team id or player name into every match file of a team,
// so that the matches follow the teams list and the rosters.
//
// Not done yet in this program: both operations change nothing and say so
// in their result. The team maintenance and the roster editor call them
// already, so that the match files follow once they do their work.
#pragma once

#include <string>

class MoxConfiguration;

struct GamesPushResult {
    bool done = false;  // false: the match files were not touched
    int changedFiles = 0;  // match files rewritten
};

// Rewrites team id oldId as newId in every match of oldId's games list and
// moves the team's roster and games list files to the new id. The
// configuration is not used.
GamesPushResult ChangeTeamIdInGames(MoxConfiguration* config, const std::string& oldId, const std::string& newId);
// Renames the player oldName (compared with CompareNames) as newName in the
// line-ups of team teamId in every match of its games list. The
// configuration is not used.
GamesPushResult RenamePlayerInGames(MoxConfiguration* config, const std::string& teamId, const std::string& oldName,
                                    const std::string& newName);
