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
    for (int side = 0; side <= 1; ++side) {
        if (FieldText(line.teamId[side]) != teamId) continue;
        for (int p = 0; p < kPerSide; ++p) {
            char(&name)[21] = line.name[side * kPerSide + p];
            if (SameNameText(FieldText(name), oldName)) SetField(name, newName);
        }
    }
}

template <int Players>
void ChangeTeamInLine(LineRecord<Players>& line, std::string_view oldId, std::string_view newId) {
    for (auto& id : line.teamId)
        if (FieldText(id) == oldId) SetField(id, newId);
}

}  // namespace

std::string TourListEntry(std::string_view id, std::string_view name) {
    return StrPadRightWith(std::string(id), std::max<int>(8, static_cast<int>(id.size()))) + " " + std::string(name);
}

std::string TourListEntryId(std::string_view entry) {
    return StrTrimControls(entry.substr(0, std::min<std::size_t>(8, entry.size())));
}

std::string TourListEntryName(std::string_view entry) {
    if (entry.size() <= 9) return std::string();
    return StrTrimControls(entry.substr(9, 99));
}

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

std::vector<std::string> TourGridRosterEntries(const MoxtnGame& game) {
    std::vector<std::string> out;
    for (const TourPlayerRecord& p : game.tourPlayers)
        if (!FieldBlank(p.teamId)) out.push_back(GridRosterEntry(FieldText(p.teamId), FieldText(p.name)));
    return out;
}

int TourTeamSelection(const std::vector<std::string>& entries, std::string_view currentId) {
    const std::string want = StrTrimRight(std::string(currentId));
    if (StrIsBlank(want)) return entries.empty() ? -1 : 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (TourListEntryId(entries[i]) == want) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> TourTeamRosterNames(MoxtnGame& game, const std::string& teamId,
                                             const std::vector<std::string>& rosterNames) {
    std::vector<std::string> out;
    for (const std::string& name : rosterNames)
        if (!StrIsBlank(name) && !game.FindTourPlayer(teamId, name)) out.push_back(name);
    const std::string id = StrTrimRight(teamId);
    for (const TourPlayerRecord& p : game.tourPlayers)
        if (!FieldBlank(p.teamId) && FieldText(p.teamId) == id) out.emplace_back(FieldText(p.name));
    return out;
}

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
    const std::string oldId(FieldText(team->id));
    const std::string newId = StrTrimRight(newIdIn);
    if (newId != oldId) {
        for (TourPlayerRecord& p : game.tourPlayers)
            if (!FieldBlank(p.teamId) && FieldText(p.teamId) == oldId) SetField(p.teamId, newId);
        SetField(team->id, newId);
    }
    SetField(team->name, newName);
    for (SinglesLineRecord& line : game.singles) ChangeTeamInLine(line, oldId, newId);
    for (DoublesLineRecord& line : game.doubles) ChangeTeamInLine(line, oldId, newId);
    return true;
}

void RenameTourPlayerInLines(MoxtnGame& game, std::string_view teamId, std::string_view oldName,
                             std::string_view newName) {
    for (SinglesLineRecord& line : game.singles) RenameInLine(line, teamId, oldName, newName);
    for (DoublesLineRecord& line : game.doubles) RenameInLine(line, teamId, oldName, newName);
}
