// Pushing a changed team id or player name into every match file of a team,
// so that the matches follow the teams list and the rosters.
//
// A match file is rewritten only when it was read to its end: a missing file
// is never created and a damaged one is never replaced by the part that
// could be read. The files left alone are named in the closing message.
#pragma once

#include <string>
#include <vector>

class MoxConfiguration;

struct GamesPushResult {
    bool done = false;  // true: the run went through the games list
    int changedFiles = 0;  // match files rewritten
    // Matches of the list left as they were because their file is missing,
    // could not be read to its end or could not be saved.
    std::vector<std::string> skipped;
    // Files of the old team id kept because moving them was not safe (the
    // roster when the new id has a roster of its own or its copy failed,
    // the games list while matches were skipped or a rewritten match could
    // not be entered in every games list, either when it was changed since
    // the run read it); empty when everything moved.
    std::vector<std::string> keptFiles;
    // Why the roster was kept: the new id has a roster of its own ("team XY
    // has a roster of its own, XY.xtr"), its copy failed ("cannot write
    // <path>: disk full"), or it was changed since the run read it; empty
    // otherwise.
    std::string rosterNotMoved;
    // Player rename: the matches of skipped that hold the old name still
    // because their save failed (disk full, say), so a later try may reach
    // them.
    std::vector<std::string> notSaved;
};

// Rewrites team id oldId as newId in every match of oldId's games list (the
// side that holds it) and of the master list, which alone lists the
// tournaments (wherever a tournament names the team: its sides, team entry,
// players and lines' sides), each file once. Moves the team's roster to the
// new id when that has none (a roster of the new id is never merged with
// it: the old roster then stays), then deletes the old id's games list,
// each only while it is still what the run read at its start: one changed,
// replaced or made since by another program stays (the roster is then not
// copied either). A file that stays is named in the closing message as kept
// under the old team id. Each match is saved under its own id, which enters
// it in the games lists of the new id, the opponent and the master list.
// Shows "Could not find teamid '%s' in game '%s'." for a match of oldId's
// games list that does not hold the old id, and the number of files changed
// at the end, naming those it could not read or save. The configuration is
// not used.
GamesPushResult ChangeTeamIdInGames(MoxConfiguration* config, const std::string& oldId, const std::string& newId);
// Renames the player oldName (compared with CompareNames) as newName
// wherever a match names a player of team teamId: the line-up of the team's
// side of a dual match; in a tournament the line-up of a side of the team,
// the team's players and the players its lines give on the team's sides.
// It goes through every match of the team's games list and of the master
// list (which alone lists the tournaments), each file once, or only the
// matches given (a rename tried again on the files it did not reach), and
// shows the number of files changed, naming those it could not read or
// save. The configuration is not used.
GamesPushResult RenamePlayerInGames(MoxConfiguration* config, const std::string& teamId, const std::string& oldName,
                                    const std::string& newName, const std::vector<std::string>* matches = nullptr);

// Copies a file byte for byte through a temporary file beside the target and
// reads the copy back; true only when the target now holds exactly the
// source's bytes. On failure *error (when given) says why and an existing
// target is left as it was.
[[nodiscard]] bool CopyFileVerified(const std::string& from, const std::string& to, std::string* error = nullptr);
