/*
 * Turns a match or roster file into season data in steps: a reader parses it into a cleared
 * object, the confirmed ids are checked, and then names, teams and rosters are handled. A match
 * goes through ReadImportedMatch and then ApplyImportEdits, which changes it in memory and leaves
 * saving it to the caller. A roster goes through ReadImportedRoster and then StoreImportedRoster.
 * Both paths that write a roster first read the team's existing file and hand that record to the
 * save.
 */
#include "match/Import.h"

#include <cstdio>
#include <utility>

#include "common/LineFiles.h"
#include "common/PersonNames.h"
#include "common/StrUtils.h"
#include "match/GameFile.h"
#include "platform/core/Blanks.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/FileAsRead.h"
#include "platform/core/Files.h"
#include "season/GamesList.h"
#include "season/ListFiles.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/Roster.h"
#include "season/SeasonFileNames.h"
#include "season/TeamMaint.h"
#include "season/TeamsList.h"

namespace {

// Shows that the roster of team id is not written, and why; false.
bool RosterNotWritten(const std::string& id, const std::string& why) {
    ShowMessage("Cannot write the roster of team " + id + ": " + why + ".");
    // The fixed false lets a caller end with "saved || RosterNotWritten(...)", so the message
    // appears only on failure.
    return false;
}

// A roster file of team id that could not be read whole is never replaced:
// shows why and gives false. True when the roster may be written; read then
// tells what was read of the file, which the new roster replaces.
bool RosterMayBeReplaced(const std::string& id, platform::FileAsRead& read) {
    MoxRoster existing;
    const bool whole = existing.LoadRoster(id);
    read = existing.FileRead();
    return whole || RosterNotWritten(id, NotWrittenOverText(existing.Damage()));
}

}  // namespace

// ---------------------------------------------------------------- match import

std::string ImportMatchId(const std::string& fileName) {
    std::string id = fileName;
    // Starts at 1 because the test looks at the character before; leading dots stay, so "..ab.tn"
    // is cut to "..ab".
    for (std::size_t i = 1; i < id.size(); ++i)
        if (id[i] == '.' && id[i - 1] != '.') {
            id.resize(i);
            break;
        }
    for (char& c : id) c = static_cast<char>(AnsiUpper(static_cast<unsigned char>(c)));
    if (id.size() > 8) id.resize(8);
    // Trimmed last, since the cut to 8 can end on a blank: "MATCH 1 FINAL" becomes "MATCH 1 " and
    // then "MATCH 1".
    id.resize(platform::TrimTrailingBlanks(id).size());
    return id;
}

bool ReadImportedMatch(MoxtnGame& match, const std::string& path, const std::string& id) {
    match.Clear();
    if (!VisibleFileExists(path) || !ReadGameXml(match, path, id)) {
        // What a damaged file left behind is not taken for the match.
        match.Clear();
        return false;
    }
    match.loadedAs.clear();
    return true;
}

std::string ImportIdError(const std::string& id, const char* what, const char* ending) {
    return IdInputError(id, what, ending, "\r\r");
}

// ---------------------------------------------------------------- names

bool ImportReconciler::ReconcileName(char (&name)[21], const MoxRoster& roster) {
    if (FieldBlank(name)) return false;
    const std::string have(FieldText(name));
    for (int i = 0; i < roster.Count(); ++i) {
        const std::string spelling(FieldText(roster.PlayerAt(i)->name));
        // An entry already spelled this way is passed over, so count_ rises only for a differing
        // spelling.
        if (!SameNameText(spelling, have) && CompareNames(spelling, have) == 0) {
            SetField(name, spelling);
            ++count_;
            return true;
        }
    }
    return false;
}

namespace {

// A team made from an imported side: its id and name, and a roster of the
// side's named line-up entries.
bool CreateTeamFromSide(const MoxtnGame& match, int side, const std::string& id) {
    // Asked before the teams list is touched: a roster file that cannot be read whole then leaves
    // no new team behind.
    platform::FileAsRead replaced;
    if (!RosterMayBeReplaced(id, replaced)) return false;
    TeamRecord team{};
    CopyField(team.id, id);
    CopyField(team.name, std::string(FieldText(match.team[side].name)));
    // Added to the teams list as it is now: a list another program saved
    // since this one read it keeps what that program saved.
    if (!AddTeamReported(gDirectory.teams, team, "import the match again")) return false;
    MoxRoster roster;
    for (int i = 0; i < kLineupSize; ++i) {
        const MatchPlayerRecord& entry = match.players[side][i];
        if (FieldBlank(entry.name)) continue;
        PlayerRecord p = NewPlayerRecord();
        CopyField(p.uni, std::string(FieldText(entry.uni)));
        CopyField(p.name, std::string(FieldText(entry.name)));
        CopyField(p.pos, std::string(FieldText(entry.pos)));
        CopyField(p.pos2, std::string(FieldText(entry.pos2)));
        CopyField(p.cls, std::string(FieldText(entry.class_)));
        p.active = 1;
        roster.Add(p);
    }
    // The roster was built here rather than loaded, so it has no record of the file it replaces
    // until given the one read above.
    roster.SetFileRead(replaced);
    std::string why;
    return roster.SaveRoster(id, &why) || RosterNotWritten(id, why);
}

}  // namespace

// Takes the team from match.team[side], so that id must be set first. For an unknown team no names
// are reconciled, as the new roster takes its spellings from this side's line-up.
bool ImportReconciler::ReconcileDualSide(MoxtnGame& match, int side) {
    if (match.IsTournament()) return true;
    const std::string id(FieldText(match.team[side].id));
    if (!gDirectory.teams.FindTeam(id)) {
        if (ShowMessageBox("Team ID " + id + " not found - create a new team with this ID?", "Import match",
                           MsgButtons::YesNo) != MsgYes)
            return false;
        return CreateTeamFromSide(match, side, id);
    }
    MoxRoster roster;
    roster.LoadRoster(id);
    for (int i = 0; i < kLineupSize; ++i) ReconcileName(match.players[side][i].name, roster);
    for (int i = 0; i < kSinglesFlights; ++i) ReconcileName(match.singles[i].name[side], roster);
    // A doubles line keeps the visitor pair at names 0 and 1 and the home pair at 2 and 3: side 1
    // with p 0 is 2 * 1 + 0 = 2.
    for (int i = 0; i < kDoublesFlights; ++i)
        for (int p = 0; p < 2; ++p) ReconcileName(match.doubles[i].name[2 * side + p], roster);
    return true;
}

void ImportReconciler::ReconcileTournamentNames(MoxtnGame& match) {
    MoxRoster roster;
    for (const TourTeamRecord& team : match.tourTeams) {
        // A blank id would equal the blank teamId of unassigned players and lines, which belong to
        // no roster.
        if (FieldBlank(team.id)) continue;
        const std::string id(FieldText(team.id));
        roster.LoadRoster(id);
        if (roster.Count() == 0) continue;
        for (TourPlayerRecord& player : match.tourPlayers)
            if (FieldText(player.teamId) == id) ReconcileName(player.name, roster);
        for (SinglesLineRecord& line : match.singles)
            for (int side = 0; side < 2; ++side)
                if (FieldText(line.teamId[side]) == id) ReconcileName(line.name[side], roster);
        for (DoublesLineRecord& line : match.doubles)
            for (int side = 0; side < 2; ++side)
                if (FieldText(line.teamId[side]) == id)
                    for (int p = 0; p < 2; ++p) ReconcileName(line.name[2 * side + p], roster);
    }
}

// A false return undoes nothing: fileName, and possibly the team ids and names, may already be
// changed in match.
bool ImportReconciler::ApplyImportEdits(MoxtnGame& match, const ImportEdits& edits) {
    const std::string id(StrTrimBlanks(edits.matchId));
    if (id.empty()) {
        ShowMessage("Match ID is blank -- cannot apply");
        return false;
    }
    if (const std::string why = ImportIdError(id); !why.empty()) {
        ShowMessage(why);
        return false;
    }
    match.fileName = id;
    bool result = true;
    if (match.IsTournament()) {
        SetField(match.tourName, edits.tourName);
        ReconcileTournamentNames(match);
    } else {
        // The ids come from the file or the dialog: neither becomes part of
        // a file name before it passes the same check as a typed one.
        const std::string ids[2] = {std::string(StrTrimBlanks(edits.visitorId)),
                                    std::string(StrTrimBlanks(edits.homeId))};
        // Both ids are checked before either is stored, so a bad home id does not leave a new
        // visitor id in the match.
        for (const std::string& teamId : ids) {
            if (teamId.empty()) {
                ShowMessage("Select the visitor and home teams before saving a game.");
                return false;
            }
            if (const std::string why = ImportIdError(teamId, "Team ID", "team ID"); !why.empty()) {
                ShowMessage(why);
                return false;
            }
        }
        SetField(match.team[0].id, ids[0]);
        SetField(match.team[1].id, ids[1]);
        // The visitor side goes first; if it is refused, && stops and the home side is not asked
        // about.
        result = ReconcileDualSide(match, 0) && ReconcileDualSide(match, 1);
    }
    // count_ is not reset here and holds the changes since the last Reset. The message also
    // appears when the visitor's names changed but the home side was then refused.
    if (count_ > 0) ShowMessage("Player names reconciled");
    return result;
}

// ---------------------------------------------------------------- roster import

bool ReadImportedRoster(const std::string& path, MoxRoster& roster, std::string* error) {
    roster.Clear();
    std::string reason;
    if (ParseRosterFile(path, gConfig.rosterRoot, roster, &reason)) return true;
    // The order of the tests matters: a missing file also has no players, so it must be caught
    // before the empty-roster case, which counts as success. What is left is a file that gave some
    // players and then broke off.
    std::string why;
    if (!reason.empty())
        why = PathInText(path) + " " + platform::NotReadText(reason);
    else if (!VisibleFileExists(path))
        why = "cannot read " + PathInText(path);
    else if (roster.Count() == 0)
        return true;  // another format: no players, which the caller says
    else
        why = platform::NotReadToEndText(path);  // the players after the damage are not there
    // Drops the players read before the failure, so the caller is not left with a partial roster.
    roster.Clear();
    if (error) *error = why;
    return false;
}

bool StoreImportedRoster(MoxRoster& roster, const std::string& idIn, const std::string& nameIn) {
    const std::string id(StrTrimBlanks(idIn));
    const std::string name(StrTrimBlanks(nameIn));
    if (id.empty() || name.empty()) return true;
    if (const std::string why = ImportIdError(id, "Team ID", "team ID"); !why.empty()) {
        ShowMessage(why);
        return false;
    }
    platform::FileAsRead replaced;
    if (!RosterMayBeReplaced(id, replaced)) return false;
    // A team already listed keeps its own name; nameIn is used just for a new one.
    if (!gDirectory.teams.FindTeam(id)) {
        TeamRecord team{};
        CopyField(team.id, id);
        CopyField(team.name, name);
        if (!AddTeamReported(gDirectory.teams, team, "import the roster again")) return false;
    }
    // Looked up again because the team may have just been added. The pointer is taken back after
    // the save, whether or not that succeeded, so the caller's roster does not keep it.
    roster.SetTeam(gDirectory.teams.FindTeam(id));
    // The imported roster replaces the team's roster as it was just checked.
    roster.SetFileRead(replaced);
    std::string why;
    const bool saved = roster.SaveRoster(id, &why);
    roster.SetTeam(nullptr);
    if (!saved) return RosterNotWritten(id, why);
    ShowMessage("Imported roster");
    return true;
}

// ---------------------------------------------------------------- rearranging

std::string RearrangeLine(const GamesListEntry& entry) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%-8s %s", entry.id, entry.desc);
    return buf;
}

// Swaps in memory and saves nothing. With 3 entries, moving index 2 down gives other = 3, which is
// out of range, so 2 comes back and the list is unchanged.
int MoveGamesListEntry(MoxGamesList& list, int index, bool up) {
    const int other = up ? index - 1 : index + 1;
    if (index < 0 || index >= list.Count() || other < 0 || other >= list.Count()) return index;
    std::swap(list.games.items[index], list.games.items[other]);
    return other;
}
