#include "match/Propagate.h"

#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/LineFiles.h"
#include "common/PersonNames.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "match/TourRoster.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/FileAsRead.h"
#include "platform/core/Files.h"
#include "season/GamesList.h"
#include "season/ListFiles.h"
#include "season/MoxConfiguration.h"
#include "season/SeasonFileNames.h"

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

// The matches a team may stand in: those of its games list, then those of
// the master list the team's list does not hold (the tournaments, which are
// entered in the master list only), each match file once.
struct TeamMatches {
    std::vector<std::string> ids;
    std::size_t listed = 0;  // the first ids: those of the team's games list
    bool listWhole = true;  // the team's games list was read to its end
    platform::FileAsRead listRead;  // what was read of it
};

TeamMatches MatchesOfTeam(const std::string& teamId) {
    TeamMatches matches;
    std::set<std::string> files;
    auto add = [&](std::vector<std::string> ids) {
        for (std::string& id : ids) {
            // An id that cannot name a file is its own key (it is named as
            // not read).
            const std::string path = SeasonFilePath(id, gConfig.gameExt);
            if (files.insert(path.empty() ? "\n" + id : path).second) matches.ids.push_back(std::move(id));
        }
    };
    add(GamesOf(teamId, &matches.listWhole, &matches.listRead));
    matches.listed = matches.ids.size();
    add(GamesOf(gConfig.gamesListName));
    return matches;
}

// What became of one match of a push.
enum class PushStep {
    kNotRead,  // missing, or not read to its end: left alone
    kNotNamed,  // nothing in it to change
    kSaved,
    kSavedNotListed,  // the file holds the change, a games list entry could not be saved
    kNotSaved
};

// Loads match id whole, changes it (change gives the number of fields it
// changed) and saves it. A save that wrote the match file but not an entry
// of a games list (its own message says so) made the change all the same
// when writtenWith, given the changed match and id, finds the file holds it.
template <class Change, class Written>
PushStep PushIntoMatch(MoxtnGame& match, const std::string& id, Change change, Written writtenWith) {
    if (!LoadWhole(match, id)) return PushStep::kNotRead;
    if (change(match) == 0) return PushStep::kNotNamed;
    if (match.Save(id)) return PushStep::kSaved;
    return writtenWith(match, id) ? PushStep::kSavedNotListed : PushStep::kNotSaved;
}

// Gives team oldId the id newId in match: in a dual match the side that
// holds it (the home side when both do), in a tournament wherever it names
// the team. The number of ids changed.
int ChangeTeamInMatch(MoxtnGame& match, const std::string& oldId, const std::string& newId) {
    if (match.IsTournament()) return ChangeTeamIdInTournament(match, oldId, newId);
    const int side = SideOfTeam(match, oldId);
    if (side < 0) return 0;
    SetField(match.team[side].id, newId);
    return 1;
}

// Whether a and b give every side, tournament team, tournament player and
// line side the same team id. The tournament tables are compared by their
// used entries in order, as a file keeps them (it leaves out the free ones).
bool SameTeamIds(const MoxtnGame& a, const MoxtnGame& b) {
    auto same = [](const auto& x, const auto& y) { return FieldText(x) == FieldText(y); };
    auto used = [](const auto& entries, auto id) {
        std::vector<std::string_view> ids;
        for (const auto& entry : entries)
            if (!FieldBlank(entry.*id)) ids.push_back(FieldText(entry.*id));
        return ids;
    };
    auto sameLines = [&](const auto& x, const auto& y) {
        for (std::size_t i = 0; i < std::size(x); ++i)
            if (!same(x[i].teamId[0], y[i].teamId[0]) || !same(x[i].teamId[1], y[i].teamId[1])) return false;
        return true;
    };
    return same(a.team[0].id, b.team[0].id) && same(a.team[1].id, b.team[1].id) &&
           used(a.tourTeams, &TourTeamRecord::id) == used(b.tourTeams, &TourTeamRecord::id) &&
           used(a.tourPlayers, &TourPlayerRecord::teamId) == used(b.tourPlayers, &TourPlayerRecord::teamId) &&
           sameLines(a.singles, b.singles) && sameLines(a.doubles, b.doubles);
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
[[nodiscard]] bool WriteVerified(const std::string& bytes, const std::string& to, bool makeNew, std::string* error) {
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
    const TeamMatches matches = MatchesOfTeam(oldId);
    bool listLeft = false;  // a match of the old games list that still names the old id
    bool listEntriesMissing = false;  // a rewritten match not entered in every games list
    auto change = [&](MoxtnGame& m) { return ChangeTeamInMatch(m, oldId, newId); };
    auto writtenWith = [](const MoxtnGame& saved, const std::string& id) {
        auto again = std::make_unique<MoxtnGame>();
        return LoadWhole(*again, id) && SameTeamIds(*again, saved);
    };
    for (std::size_t i = 0; i < matches.ids.size(); ++i) {
        const std::string& id = matches.ids[i];
        const bool listed = i < matches.listed;
        switch (PushIntoMatch(*match, id, change, writtenWith)) {
            case PushStep::kNotRead:
            case PushStep::kNotSaved:
                result.skipped.push_back(id);
                listLeft = listLeft || listed;
                break;
            case PushStep::kNotNamed:
                // A match of the master list alone that does not name the
                // team is none of its matches: passed without a word.
                if (listed) ShowMessage("Could not find teamid '" + oldId + "' in game '" + id + "'.");
                break;
            case PushStep::kSavedNotListed:
                // The match file was written but a games list entry was not:
                // the file is changed all the same.
                listEntriesMissing = listEntriesMissing || listed;
                ++result.changedFiles;
                break;
            case PushStep::kSaved: ++result.changedFiles; break;
        }
    }

    if (rosterPaths && !MoveRoster(rosterRead, oldRoster, newRoster, newId, &result.rosterNotMoved))
        result.keptFiles.push_back(platform::NameOf(oldRoster));
    MoxGamesList games;
    std::string oldList, newList;
    if (games.GamesListPath(oldId, oldList) && games.GamesListPath(newId, newList) && oldList != newList) {
        // The old list is the only index of its matches that were skipped,
        // of those it holds beyond what could be read of it, of those
        // entered in it since the run read it, and of a rewritten match that
        // a games list of the new id may lack.
        const bool removed =
            !listLeft && !listEntriesMissing && matches.listWhole && platform::RemoveFileAsRead(matches.listRead);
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
    auto change = [&](MoxtnGame& m) { return RenameInMatch(m, teamId, oldName, newName); };
    auto writtenWith = [&](MoxtnGame& m, const std::string& id) {
        return WrittenWith(m, id, teamId, oldName, newName);
    };
    for (const std::string& id : matches ? *matches : MatchesOfTeam(teamId).ids) {
        switch (PushIntoMatch(*match, id, change, writtenWith)) {
            case PushStep::kNotRead: result.skipped.push_back(id); break;
            case PushStep::kNotSaved:
                result.skipped.push_back(id);
                result.notSaved.push_back(id);
                break;
            case PushStep::kSaved:
            case PushStep::kSavedNotListed: ++result.changedFiles; break;
            case PushStep::kNotNamed: break;
        }
    }
    result.done = true;
    ShowChanges(result);
    return result;
}
