/*
 * Builds and takes apart the texts of the tournament's team and player lists, and carries a
 * changed team id or player name through the records that repeat it. A line holds its team ids and
 * player names as text, not as references, so MovePlayersAndLines and RenameTourPlayerInLines walk
 * both the singles and the doubles arrays to keep them in step. A blank id marks a free entry, so
 * the lists skip it and the id changes refuse it.
 */
#include "match/TourRoster.h"

#include <algorithm>

#include "common/PersonNames.h"
#include "common/StrUtils.h"
#include "match/TourGrids.h"

namespace {

template <int Players>
void RenameInLine(LineRecord<Players>& line, std::string_view teamId, std::string_view oldName,
                  std::string_view newName) {
    constexpr int kPerSide = Players / 2;
    // Each side is checked by itself, as both may name the team. The id must match exactly, while
    // SameNameText decides on the name.
    for (int side = 0; side <= 1; ++side) {
        if (FieldText(line.teamId[side]) != teamId) continue;
        for (int p = 0; p < kPerSide; ++p) {
            // Side 0's names come first, then side 1's: in doubles side 1's second player is at 1
            // * 2 + 1 = 3.
            char(&name)[21] = line.name[side * kPerSide + p];
            if (SameNameText(FieldText(name), oldName)) SetField(name, newName);
        }
    }
}

template <int Players>
int ChangeTeamInLine(LineRecord<Players>& line, std::string_view oldId, std::string_view newId) {
    // Counts sides, not lines: a line with oldId on both sides adds 2.
    int changed = 0;
    for (auto& id : line.teamId)
        if (FieldText(id) == oldId) {
            SetField(id, newId);
            ++changed;
        }
    return changed;
}

// Gives the tournament players of team oldId and every side of a line that
// names it the id newId (neither blank); the number of ids changed.
int MovePlayersAndLines(MoxtnGame& game, std::string_view oldId, std::string_view newId) {
    int changed = 0;
    for (TourPlayerRecord& p : game.tourPlayers)
        if (FieldText(p.teamId) == oldId) {
            SetField(p.teamId, newId);
            ++changed;
        }
    for (SinglesLineRecord& line : game.singles) changed += ChangeTeamInLine(line, oldId, newId);
    for (DoublesLineRecord& line : game.doubles) changed += ChangeTeamInLine(line, oldId, newId);
    return changed;
}

}  // namespace

std::string TourListEntry(std::string_view id, std::string_view name) {
    // For an id of up to 8 characters the name starts at index 9, where TourListEntryName reads
    // it; for a longer id the width grows and the name starts later.
    return StrPadRightWith(std::string(id), std::max<int>(8, static_cast<int>(id.size()))) + " " + std::string(name);
}

std::string TourListEntryId(std::string_view entry) {
    return StrTrimControls(entry.substr(0, std::min<std::size_t>(8, entry.size())));
}

std::string TourListEntryName(std::string_view entry) {
    // An entry this short has no name; the check also keeps substr from starting past the end.
    if (entry.size() <= 9) return std::string();
    return StrTrimControls(entry.substr(9, 99));
}

// Free entries are left out, so an index in the result is no index into game.tourTeams.
std::vector<std::string> TourTeamEntries(const MoxtnGame& game) {
    std::vector<std::string> out;
    for (const TourTeamRecord& t : game.tourTeams)
        if (!FieldBlank(t.id)) out.push_back(TourListEntry(FieldText(t.id), FieldText(t.name)));
    return out;
}

std::vector<std::string> TourPlayerEntries(const MoxtnGame& game) {
    std::vector<std::string> out;
    for (const TourPlayerRecord& p : game.tourPlayers)
        if (!FieldBlank(p.teamId)) out.push_back(TourListEntry(FieldText(p.teamId), FieldText(p.name)));
    return out;
}

// Unlike TourPlayerEntries this pads the ids with dots, the form that FillFromRoster and
// DropFromRoster take apart.
std::vector<std::string> TourGridRosterEntries(const MoxtnGame& game) {
    std::vector<std::string> out;
    for (const TourPlayerRecord& p : game.tourPlayers)
        if (!FieldBlank(p.teamId)) out.push_back(GridRosterEntry(FieldText(p.teamId), FieldText(p.name)));
    return out;
}

int TourTeamSelection(const std::vector<std::string>& entries, std::string_view currentId) {
    const std::string want = StrTrimRight(std::string(currentId));
    // With no current team the first entry is chosen; an id that is given but not listed yields
    // -1, so no other team is picked in its place.
    if (StrIsBlank(want)) return entries.empty() ? -1 : 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (TourListEntryId(entries[i]) == want) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> TourTeamRosterNames(MoxtnGame& game, const std::string& teamId,
                                             const std::vector<std::string>& rosterNames) {
    // Roster names that are already tournament players are skipped in the first loop and come from
    // the second, so the result holds the names not yet entered, then the team's tournament
    // players.
    std::vector<std::string> out;
    for (const std::string& name : rosterNames)
        if (!StrIsBlank(name) && !game.FindTourPlayer(teamId, name)) out.push_back(name);
    const std::string id = StrTrimRight(teamId);
    for (const TourPlayerRecord& p : game.tourPlayers)
        if (!FieldBlank(p.teamId) && FieldText(p.teamId) == id) out.emplace_back(FieldText(p.name));
    return out;
}

// teamId is compared as passed, without the trimming TourTeamRosterNames does, so trailing blanks
// would keep it from matching.
int CountTourTeamPlayers(const MoxtnGame& game, std::string_view teamId) {
    int count = 0;
    for (const TourPlayerRecord& p : game.tourPlayers)
        if (!FieldBlank(p.teamId) && FieldText(p.teamId) == teamId) ++count;
    return count;
}

bool ChangeTourTeam(MoxtnGame& game, const std::string& oldIdIn, const std::string& newIdIn,
                    const std::string& newName) {
    // A blank id would find a free entry.
    if (StrIsBlank(oldIdIn) || StrIsBlank(newIdIn)) return false;
    TourTeamRecord* team = game.FindTourTeam(oldIdIn);
    if (!team) return false;
    // Copied before SetField overwrites the entry's id, and taken from the entry rather than the
    // argument because MovePlayersAndLines compares ids exactly.
    const std::string oldId(FieldText(team->id));
    const std::string newId = StrTrimRight(newIdIn);
    if (newId != oldId) {
        MovePlayersAndLines(game, oldId, newId);
        SetField(team->id, newId);
    }
    SetField(team->name, newName);
    return true;
}

int ChangeTeamIdInTournament(MoxtnGame& game, const std::string& oldIdIn, const std::string& newIdIn) {
    const std::string oldId = StrTrimRight(oldIdIn);
    const std::string newId = StrTrimRight(newIdIn);
    // A blank id would name the free entries and the lines of no team.
    if (oldId.empty() || newId.empty() || oldId == newId) return 0;
    int changed = 0;
    // The match's two side blocks carry ids of their own, which ChangeTourTeam leaves alone.
    for (MoxTeamBlock& side : game.team)
        if (FieldText(side.id) == oldId) {
            SetField(side.id, newId);
            ++changed;
        }
    // One entry per team: the new id's own entry, when there is one, stays
    // with its name, as the teams list keeps the team the id went to.
    bool entryOfNewId = game.FindTourTeam(newId) != nullptr;
    // With two entries of the old id and none of the new, the first takes the new id and sets
    // entryOfNewId, and the second is cleared; both are counted. Had the new id an entry already,
    // both would be cleared.
    for (TourTeamRecord& team : game.tourTeams) {
        if (FieldText(team.id) != oldId) continue;
        if (entryOfNewId) {
            team = TourTeamRecord{};
        } else {
            SetField(team.id, newId);
            entryOfNewId = true;
        }
        ++changed;
    }
    return changed + MovePlayersAndLines(game, oldId, newId);
}

// Changes the lines alone: the player's record in game.tourPlayers keeps its name and has to be
// changed separately.
void RenameTourPlayerInLines(MoxtnGame& game, std::string_view teamId, std::string_view oldName,
                             std::string_view newName) {
    for (SinglesLineRecord& line : game.singles) RenameInLine(line, teamId, oldName, newName);
    for (DoublesLineRecord& line : game.doubles) RenameInLine(line, teamId, oldName, newName);
}
