#include "match/Propagate.h"

#include <cstdio>
#include <memory>

#include "common/LineFiles.h"
#include "common/PersonNames.h"
#include "common/StrUtils.h"
#include "frame/MoxConfiguration.h"
#include "frame/MoxLists.h"
#include "match/MoxtnGame.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"

namespace {

// The side of the match that belongs to team id: the home side when both
// do, -1 when neither.
int SideOfTeam(const MoxtnGame& match, const std::string& id) {
    if (FieldText(match.team[1].id) == id) return 1;
    if (FieldText(match.team[0].id) == id) return 0;
    return -1;
}

// The match ids of a team's games list, in list order; whole is cleared
// when the list could not be read to its end.
std::vector<std::string> GamesOf(const std::string& listName, bool* whole = nullptr) {
    MoxGamesList list;
    const bool read = list.LoadGamesList(listName);
    if (whole) *whole = read;
    std::vector<std::string> ids;
    for (int i = 0; i < list.Count(); ++i) ids.emplace_back(FieldText(list.GameAt(i)->id));
    return ids;
}

// Loads match id; false (the file left alone) when the file is missing or
// does not read to its end, so that no part-read match is saved over it.
bool LoadWhole(MoxtnGame& match, const std::string& id) {
    match.Clear();
    match.Load(id);
    return match.LastReadComplete();
}

// Whether match file id, read again, holds newName in each of the entries
// of the line-up of side.
bool WrittenWith(MoxtnGame& match, const std::string& id, int side, const std::vector<int>& entries,
                 const std::string& newName) {
    if (!LoadWhole(match, id)) return false;
    for (int i : entries)
        if (FieldText(match.players[side][i].name) != newName) return false;
    return true;
}

std::string JoinIds(const std::vector<std::string>& ids) { return StrJoin(ids, ", "); }

void ShowChanges(const GamesPushResult& result) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%i changes were made to game files.", result.changedFiles);
    std::string text = buf;
    if (!result.skipped.empty())
        text +=
            "\r\rThese match files were missing, could not be read to their end or could not be saved, and "
            "were not changed: " +
            JoinIds(result.skipped) + ".";
    if (!result.keptFiles.empty()) text += "\r\rKept under the old team id: " + JoinIds(result.keptFiles) + ".";
    if (!result.rosterNotMoved.empty()) text += "\r\rThe roster was not moved: " + result.rosterNotMoved + ".";
    ShowMessage(text);
}

// Moves the roster of oldId to newId unless newId has one already; the old
// file goes only once the copy reads back the same. False when it stays
// (error says why).
bool MoveRoster(const std::string& oldPath, const std::string& newPath, std::string* error) {
    if (oldPath == newPath) return true;  // the same file (ids differing in case only)
    if (VisibleFileExists(oldPath) && !VisibleFileExists(newPath) && !CopyFileVerified(oldPath, newPath, error))
        return false;
    std::remove(oldPath.c_str());
    return true;
}

}  // namespace

bool CopyFileVerified(const std::string& from, const std::string& to, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::string refusal;
    const std::optional<std::string> bytes = platform::ReadFileBytes(from, kMaxListFileBytes, &refusal);
    if (!bytes) return fail("cannot read " + from + (refusal.empty() ? "" : " (" + refusal + ")"));
    std::string why;
    if (!platform::AtomicWriteFile(to, *bytes, &why)) return fail("cannot write " + to + ": " + why);
    const std::optional<std::string> copy = platform::ReadFileBytes(to, kMaxListFileBytes);
    if (!copy || *copy != *bytes) return fail("the copy " + to + " does not read back the same");
    return true;
}

GamesPushResult ChangeTeamIdInGames(MoxConfiguration* /*config*/, const std::string& oldId, const std::string& newId) {
    GamesPushResult result;
    if (oldId == newId || !IsUsableId(oldId) || !IsUsableId(newId)) return result;
    auto match = std::make_unique<MoxtnGame>();
    bool listWhole = true;
    for (const std::string& id : GamesOf(oldId, &listWhole)) {
        if (!LoadWhole(*match, id)) {
            result.skipped.push_back(id);
            continue;
        }
        const int side = SideOfTeam(*match, oldId);
        if (side < 0) {
            ShowMessage("Could not find teamid '" + oldId + "' in game '" + id + "'.");
            continue;
        }
        SetField(match->team[side].id, newId);
        if (match->Save(id))
            ++result.changedFiles;
        else
            result.skipped.push_back(id);
    }

    MoxRoster roster;
    std::string oldRoster, newRoster;
    if (roster.RosterPath(oldId, oldRoster) && roster.RosterPath(newId, newRoster) &&
        !MoveRoster(oldRoster, newRoster, &result.rosterNotMoved))
        result.keptFiles.push_back(platform::NameOf(oldRoster));
    MoxGamesList games;
    std::string oldList, newList;
    if (games.GamesListPath(oldId, oldList) && games.GamesListPath(newId, newList) && oldList != newList) {
        // The old list is the only index of the matches that were skipped,
        // or of those it holds beyond what could be read of it.
        if (result.skipped.empty() && listWhole)
            std::remove(oldList.c_str());
        else if (VisibleFileExists(oldList))
            result.keptFiles.push_back(platform::NameOf(oldList));
    }
    result.done = true;
    ShowChanges(result);
    return result;
}

GamesPushResult RenamePlayerInGames(MoxConfiguration* /*config*/, const std::string& teamId, const std::string& oldName,
                                    const std::string& newName, const std::vector<std::string>* matches) {
    GamesPushResult result;
    if (!IsUsableId(teamId)) return result;
    auto match = std::make_unique<MoxtnGame>();
    for (const std::string& id : matches ? *matches : GamesOf(teamId)) {
        if (!LoadWhole(*match, id)) {
            result.skipped.push_back(id);
            continue;
        }
        const int side = SideOfTeam(*match, teamId);
        if (side < 0) continue;
        std::vector<int> renamed;  // the line-up entries given the new name
        for (int i = 0; i < kLineupSize; ++i) {
            MatchPlayerRecord& entry = match->players[side][i];
            if (FieldBlank(entry.name) || CompareNames(std::string(FieldText(entry.name)), oldName) != 0 ||
                FieldText(entry.name) == newName)
                continue;
            SetField(entry.name, newName);
            renamed.push_back(i);
        }
        if (renamed.empty()) continue;
        // A save that wrote the match file but not a games list entry (its
        // own message says so) has renamed the player all the same.
        if (match->Save(id) || WrittenWith(*match, id, side, renamed, newName)) {
            ++result.changedFiles;
        } else {
            result.skipped.push_back(id);
            result.notSaved.push_back(id);
        }
    }
    result.done = true;
    ShowChanges(result);
    return result;
}
