// Bringing a match file or a roster file from another folder into the season
// directory, and putting a games list in order. The windows of the import
// dialogs and the main window's commands call these; everything here runs
// without a window (questions and messages go through the message boxes).
#pragma once

#include <string>
#include <vector>

#include "match/MoxtnGame.h"

class MoxRoster;
class MoxGamesList;
struct GamesListEntry;

// ---- match import

// The match id proposed for an imported file name: cut at the first "."
// that follows a character other than ".", upper case, at most 8
// characters, trailing blanks removed. The id is not checked here.
std::string ImportMatchId(const std::string& fileName);

// Reads the match file at path into match under the name id. True when a
// complete match was read; its loaded-as name is then emptied, so the match
// counts as stored under no id. False when the file is missing or is no
// complete match file: match is left cleared, so no part of a damaged file
// is kept.
bool ReadImportedMatch(MoxtnGame& match, const std::string& path, const std::string& id);

// The ids and name the user confirms in the import dialog.
struct ImportEdits {
    std::string matchId;
    std::string visitorId;
    std::string homeId;
    std::string tourName;
};

// Player names brought to the spelling of the team rosters during one
// showing of the import dialog.
class ImportReconciler {
public:
    // Gives name the spelling of the first roster player whose name equals
    // it by CompareNames but differs byte for byte; true when it changed. A
    // blank name is left alone.
    bool ReconcileName(char (&name)[21], const MoxRoster& roster);
    // A dual match side: the side's names take the spelling of its team's
    // roster (line-up, then the names typed in singles lines 1-10 and doubles
    // lines 1-6); a roster that could not be read whole is named (LeftOutRun)
    // and gives the players read before the damage. A team id missing from
    // the teams list is offered as a new team, with a roster made of the
    // side's named line-up entries; false when the user declines or the new
    // team cannot be stored (a roster file of its id that could not be read
    // whole is never written over).
    bool ReconcileDualSide(MoxtnGame& match, int side);
    // Every tournament player and line name of each tournament team takes
    // the spelling of that team's roster.
    void ReconcileTournamentNames(MoxtnGame& match);
    // Puts the confirmed ids into the match and reconciles its names; shows
    // "Player names reconciled" when any name changed. False (nothing
    // saved) when the match id is blank or cannot be a file name, a dual
    // match's team id is blank or cannot be a file name, or a side is
    // refused.
    bool ApplyImportEdits(MoxtnGame& match, const ImportEdits& edits);

    int Count() const { return count_; }
    void Reset() { count_ = 0; }

private:
    int count_ = 0;
};

// The message for an id typed into an import dialog, or "" when the id is
// accepted (an empty id is): what is wrong, then "Value '%s' is not allowed
// - re-enter a new game ID." (what "Team ID" in the roster import).
std::string ImportIdError(const std::string& id, const char* what = "Value", const char* ending = "game ID");

// ---- roster import

// Reads the roster file at path itself. False, with *error, when the file
// cannot be read, or does not read to its end after some players (the rest
// would be lost); a file of another format reads as a roster without
// players.
bool ReadImportedRoster(const std::string& path, MoxRoster& roster, std::string* error = nullptr);
// Stores an imported roster under team id with team name: a team missing
// from the teams list is added to it and the list saved, then the roster
// replaces that team's roster file and "Imported roster" is shown. An empty
// id or name stores nothing (true). False, with a message, when the id
// cannot be a file name, the team's roster file could not be read whole
// (it is never written over) or a file could not be written.
[[nodiscard]] bool StoreImportedRoster(MoxRoster& roster, const std::string& id, const std::string& name);

// ---- rearranging a games list

// The line of a games-list entry in the rearrange dialog: "%-8s %s".
std::string RearrangeLine(const GamesListEntry& entry);
// Moves entry index one place up (towards the start) or down; the index it
// now has, or the old one when it cannot move.
int MoveGamesListEntry(MoxGamesList& list, int index, bool up);
