#include "match/Propagate.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/LineFiles.h"
#include "common/PersonNames.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/FileAsRead.h"
#include "platform/core/Files.h"
#include "season/MoxConfiguration.h"
#include "season/MoxLists.h"

namespace {

// The side of the match that belongs to team id: the home side when both
// do, -1 when neither.
int SideOfTeam(const MoxtnGame& match, const std::string& id) {
    if (FieldText(match.team[1].id) == id) return 1;
    if (FieldText(match.team[0].id) == id) return 0;
    return -1;
}

// The match ids of a team's games list, in list order; whole is cleared
// when the list could not be read to its end, and asRead (when given) tells
// what was read of it.
std::vector<std::string> GamesOf(const std::string& listName, bool* whole = nullptr,
                                 platform::FileAsRead* asRead = nullptr) {
    MoxGamesList list;
    const bool read = list.LoadGamesList(listName);
    if (whole) *whole = read;
    if (asRead) *asRead = list.FileRead();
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

// Gives name newName when it holds oldName (compared with CompareNames) and
// is not newName already; true when it changed.
template <std::size_t N>
bool RenameField(char (&name)[N], const std::string& oldName, const std::string& newName) {
    if (FieldBlank(name) || CompareNames(std::string(FieldText(name)), oldName) != 0 ||
        SameNameText(FieldText(name), newName))
        return false;
    SetField(name, newName);
    return true;
}

// Renames oldName as newName wherever match names a player of team teamId:
// in a dual match the line-up of the team's side (its lines name players by
// uni); in a tournament the line-up of a side of the team, the team's
// players and the players its lines give on the team's sides: a typed name,
// or the line-up entry the player's uni stands for (whose name the file
// writes for it). The number of names changed.
int RenameInMatch(MoxtnGame& match, const std::string& teamId, const std::string& oldName, const std::string& newName) {
    int renamed = 0;
    auto rename = [&](auto& name) { renamed += RenameField(name, oldName, newName) ? 1 : 0; };
    auto renameLineup = [&](int side) {
        for (int i = 0; i < kLineupSize; ++i) rename(match.players[side][i].name);
    };
    if (!match.IsTournament()) {
        if (const int side = SideOfTeam(match, teamId); side >= 0) renameLineup(side);
        return renamed;
    }
    for (int side = 0; side < 2; ++side)
        if (FieldText(match.team[side].id) == teamId) renameLineup(side);
    for (TourPlayerRecord& player : match.tourPlayers)
        if (FieldText(player.teamId) == teamId) rename(player.name);
    auto renameLine = [&](auto& line, int perSide) {
        for (int side = 0; side < 2; ++side) {
            if (FieldText(line.teamId[side]) != teamId) continue;
            for (int k = perSide * side; k < perSide * (side + 1); ++k) {
                rename(line.name[k]);
                if (FieldBlank(line.uni[k])) continue;
                if (MatchPlayerRecord* entry = match.FindPlayerByUni(side, std::string(FieldText(line.uni[k])), false))
                    rename(entry->name);
            }
        }
    };
    for (SinglesLineRecord& line : match.singles) renameLine(line, 1);
    for (DoublesLineRecord& line : match.doubles) renameLine(line, 2);
    return renamed;
}

// Whether match file id, read again, holds newName wherever it held oldName
// for team teamId.
bool WrittenWith(MoxtnGame& match, const std::string& id, const std::string& teamId, const std::string& oldName,
                 const std::string& newName) {
    return LoadWhole(match, id) && RenameInMatch(match, teamId, oldName, newName) == 0;
}

// The matches a player of team teamId may stand in: those of the team's
// games list, then those of the master list it does not hold (the
// tournaments, which are entered in the master list only), each match file
// once.
std::vector<std::string> MatchesOfTeam(const std::string& teamId) {
    std::vector<std::string> ids;
    std::set<std::string> files;
    for (const std::string& list : {teamId, gConfig.gamesListName})
        for (std::string& id : GamesOf(list)) {
            // An id that cannot name a file is its own key (it is named as
            // not read).
            const std::string path = SeasonFilePath(id, gConfig.gameExt);
            if (files.insert(path.empty() ? "\n" + id : path).second) ids.push_back(std::move(id));
        }
    return ids;
}

// Whether match file id, read again, names newId as the team of side.
bool WrittenWithTeam(MoxtnGame& match, const std::string& id, int side, const std::string& newId) {
    return LoadWhole(match, id) && FieldText(match.team[side].id) == newId;
}

void ShowChanges(const GamesPushResult& result) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%i changes were made to game files.", result.changedFiles);
    std::string text = buf;
    if (!result.skipped.empty())
        text += "\r\rThese match files were missing, " + platform::NotReadToTheirEndText() +
                " or could not be saved, and were not changed: " + StrJoin(result.skipped, ", ") + ".";
    if (!result.keptFiles.empty()) {
        std::vector<std::string> kept;
        for (const std::string& file : result.keptFiles) kept.push_back(PathInText(file));
        text += "\r\rKept under the old team id: " + StrJoin(kept, ", ") + ".";
    }
    if (!result.rosterNotMoved.empty()) text += "\r\rThe roster was not moved: " + result.rosterNotMoved + ".";
    ShowMessage(text);
}

// Writes bytes through the safe writer at to and reads them back; true only
// when to now holds exactly those bytes. makeNew: to is made as a new file,
// and one made there meanwhile is not written over; else a file there is
// replaced. error as CopyFileVerified.
bool WriteVerified(const std::string& bytes, const std::string& to, bool makeNew, std::string* error) {
    std::string why;
    platform::FileAsRead made = platform::NothingReadAt(to);
    const bool written =
        makeNew ? platform::SaveFileAsRead(to, bytes, made, &why) : platform::AtomicWriteFile(to, bytes, &why);
    if (!written) {
        if (error) *error = "cannot write " + PathInText(to) + ": " + why;
        return false;
    }
    const std::optional<std::string> copy = platform::ReadFileBytes(to, kMaxListFileBytes);
    if (copy && *copy == bytes) return true;
    if (error) *error = "the copy " + PathInText(to) + " does not read back the same";
    return false;
}

// The roster of the old team id as a team-id change read it at its start.
struct RosterAsRead {
    platform::FileAsRead read;
    std::string bytes;
    std::string refusal;  // why it could not be read; "" when it was, or there was none
};

RosterAsRead ReadRosterAt(const std::string& path) {
    RosterAsRead roster;
    std::optional<platform::FileSnapshot> read = platform::ReadFileSnapshot(path, kMaxListFileBytes, &roster.refusal);
    if (!read) {
        roster.read = platform::FileSeenAt(path, kMaxListFileBytes);
        return roster;
    }
    roster.read = platform::FileReadAs(path, *read);
    roster.bytes = std::move(read->bytes);
    return roster;
}

// Moves the roster the run read (old, at oldPath) of team oldId to newPath
// of team newId; the old file goes only once the copy reads back the same.
// It stays where it is, and is not copied, when the new id has a roster of
// its own (the teams are not merged player by player, and the old players
// would be lost), and when it was changed, replaced or made since the run
// read it (it is no longer the one the run moves). False when it stays
// (error says why).
bool MoveRoster(const RosterAsRead& old, const std::string& oldPath, const std::string& newPath,
                const std::string& newId, std::string* error) {
    if (oldPath == newPath) return true;  // the same file (ids differing in case only)
    auto stays = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!old.refusal.empty()) return stays("cannot read " + PathInText(oldPath) + " (" + old.refusal + ")");
    if (!platform::StillAsRead(old.read, oldPath))
        return stays(platform::ChangedSinceReadNotRemovedText(platform::NameOf(oldPath)));
    if (!old.read.present || !VisibleFileExists(oldPath)) return true;  // no roster (left), nothing to move
    if (VisibleFileExists(newPath))
        return stays("team " + newId + " has a roster of its own, " + PathInText(platform::NameOf(newPath)));
    if (!WriteVerified(old.bytes, newPath, true, error)) return false;
    return platform::RemoveFileAsRead(old.read, error);
}

}  // namespace

bool CopyFileVerified(const std::string& from, const std::string& to, std::string* error) {
    std::string refusal;
    const std::optional<std::string> bytes = platform::ReadFileBytes(from, kMaxListFileBytes, &refusal);
    if (bytes) return WriteVerified(*bytes, to, false, error);
    if (error) *error = "cannot read " + PathInText(from) + (refusal.empty() ? "" : " (" + refusal + ")");
    return false;
}

GamesPushResult ChangeTeamIdInGames(MoxConfiguration* /*config*/, const std::string& oldId, const std::string& newId) {
    GamesPushResult result;
    if (oldId == newId || !IsUsableId(oldId) || !IsUsableId(newId)) return result;
    auto match = std::make_unique<MoxtnGame>();
    // The old id's files go at the end only as the run read them now.
    const std::string oldRoster = SeasonFilePath(oldId, gConfig.rosterExt);
    const std::string newRoster = SeasonFilePath(newId, gConfig.rosterExt);
    const bool rosterPaths = !oldRoster.empty() && !newRoster.empty();
    const RosterAsRead rosterRead = rosterPaths ? ReadRosterAt(oldRoster) : RosterAsRead{};
    bool listWhole = true;
    bool listEntriesMissing = false;  // a rewritten match not entered in every games list
    platform::FileAsRead listRead;
    for (const std::string& id : GamesOf(oldId, &listWhole, &listRead)) {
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
        if (match->Save(id)) {
            ++result.changedFiles;
        } else if (WrittenWithTeam(*match, id, side, newId)) {
            // The match file was written but a games list entry was not (its
            // own message says so): the file is changed all the same.
            ++result.changedFiles;
            listEntriesMissing = true;
        } else {
            result.skipped.push_back(id);
        }
    }

    if (rosterPaths && !MoveRoster(rosterRead, oldRoster, newRoster, newId, &result.rosterNotMoved))
        result.keptFiles.push_back(platform::NameOf(oldRoster));
    MoxGamesList games;
    std::string oldList, newList;
    if (games.GamesListPath(oldId, oldList) && games.GamesListPath(newId, newList) && oldList != newList) {
        // The old list is the only index of the matches that were skipped,
        // of those it holds beyond what could be read of it, of those
        // entered in it since the run read it, and of a rewritten match that
        // a games list of the new id may lack.
        const bool removed =
            result.skipped.empty() && !listEntriesMissing && listWhole && platform::RemoveFileAsRead(listRead);
        if (!removed && VisibleFileExists(oldList)) result.keptFiles.push_back(platform::NameOf(oldList));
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
    for (const std::string& id : matches ? *matches : MatchesOfTeam(teamId)) {
        if (!LoadWhole(*match, id)) {
            result.skipped.push_back(id);
            continue;
        }
        if (RenameInMatch(*match, teamId, oldName, newName) == 0) continue;
        // A save that wrote the match file but not a games list entry (its
        // own message says so) has renamed the player all the same.
        if (match->Save(id) || WrittenWith(*match, id, teamId, oldName, newName)) {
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
