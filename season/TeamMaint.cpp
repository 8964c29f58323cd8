#include "season/TeamMaint.h"

#include <algorithm>
#include <map>

#include "common/GalList.h"
#include "common/StrUtils.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxHooks.h"
#include "season/SeasonFileNames.h"

namespace {

using TeamSort = void (*)(GalList*);

bool SortBy(const std::map<std::string, TeamSort>& sorts, GalList* list, const std::string& caption) {
    const auto it = sorts.find(caption);
    if (it == sorts.end()) return false;
    it->second(list);
    return true;
}

const std::map<std::string, TeamSort>& PickerSorts() {
    static const std::map<std::string, TeamSort> sorts = {
        {"c", &MoxTeamsList::SortByConfTeam},
        {"Team ID", &MoxTeamsList::SortById},
        {"Team name", &MoxTeamsList::SortByName},
    };
    return sorts;
}

const std::map<std::string, TeamSort>& MaintenanceSorts() {
    static const std::map<std::string, TeamSort> sorts = [] {
        std::map<std::string, TeamSort> all = PickerSorts();
        all["Code"] = &MoxTeamsList::SortByCode;
        all["Site"] = &MoxTeamsList::SortBySite;
        all["Conf"] = &MoxTeamsList::SortByConf;
        return all;
    }();
    return sorts;
}

// What the user does when a deletion from the teams list was not saved
// because another program saved the list meanwhile (the list is read again;
// kChangeAgain for any other change).
const char* const kDeleteAgain = "delete the team again";

void TrimRightFields(TeamRecord& t) {
    for (char* field : {t.id, t.name, t.code, t.site, t.conf, t.confabb, t.coach}) StrTrimRight(field);
}

// Whether an entry of the list other than index holds id: the entry at
// index is one of a team id listed more than once.
bool IdListedElsewhere(const MoxTeamsList& list, int index, const std::string& id) {
    for (int i = 0; i < list.Count(); ++i)
        if (i != index && id == list.TeamAt(i)->id) return true;
    return false;
}

// Puts record back as entry index of the list: in place of the entry there,
// or, when that entry was removed (removed), as a new entry at index.
void PutBack(MoxTeamsList& list, int index, const TeamRecord& record, bool removed) {
    if (!removed) {
        *list.TeamAt(index) = record;
        return;
    }
    list.Add(record);
    std::rotate(list.items + index, list.items + list.count - 1, list.items + list.count);
}

}  // namespace

std::string ConfTeamMark(const TeamRecord& team) { return team.confteam ? "c" : " "; }

std::string TeamPickerLine(const TeamRecord& team) { return ConfTeamMark(team) + "\t" + team.id + "\t" + team.name; }

std::string TeamMaintLine(const TeamRecord& team) {
    return TeamPickerLine(team) + "\t" + team.code + "\t" + team.site + "\t" + team.conf;
}

std::string GamePickerLine(const GamesListEntry& entry) { return std::string(entry.id) + "\t" + entry.desc; }

bool SortTeamsForPicker(GalList* list, const std::string& caption) { return SortBy(PickerSorts(), list, caption); }

bool SortTeamsForMaintenance(GalList* list, const std::string& caption) {
    return SortBy(MaintenanceSorts(), list, caption);
}

std::string TeamIdInputError(const std::string& id) { return IdInputError(id, "Team ID", "team ID", "\r\r"); }

std::string DuplicateNewTeamError(const MoxTeamsList& list, const TeamRecord& team, bool newTeam) {
    if (!newTeam || !list.FindTeam(team.id)) return {};
    return std::string("Team ID '") + team.id + "' is already in the teams list.";
}

namespace {

// Says why the teams list was not saved (why: what the save said). A list
// read again because another program saved it meanwhile no longer holds what
// was done to it here: again says what the user does to have it
// ("add the team again").
void ShowTeamsListNotSaved(const MoxTeamsList& list, const std::string& why, const std::string& again) {
    if (list.ReadAgain())
        ShowMessage("The teams list is not saved: " + why + (again.empty() ? "" : "; " + again) + ".");
    else if (!list.UnreadFile().empty())
        ShowMessage("The teams list is not saved: " + NotWrittenOverText(list.Damage()) +
                    "; the list is read again when it is saved there.");
    else
        ShowMessage("The teams list could not be written: " + why + ".");
}

}  // namespace

bool SaveTeamsListReported(MoxTeamsList& list, const std::string& again) {
    std::string why;
    if (list.SaveTeamsList(&why)) return true;
    ShowTeamsListNotSaved(list, why, again);
    return false;
}

bool AddTeamReported(MoxTeamsList& list, const TeamRecord& team, const std::string& again) {
    std::string why;
    if (list.AddTeamAndSave(team, &why)) return true;
    ShowTeamsListNotSaved(list, why, again);
    return false;
}

TeamEditResult StoreEditedTeam(MoxTeamsList& list, int index, const TeamRecord& edited) {
    TeamEditResult result;
    const TeamRecord* current = list.TeamAt(index);
    if (!current) return result;
    TeamRecord oldTeam = *current;
    TeamRecord newTeam = edited;
    // A team id listed twice: its matches, roster and games list stay with
    // the entry that keeps the id when this one is given another.
    const bool duplicate = IdListedElsewhere(list, index, current->id);
    if (!MoxTeamsList::ValidateTeam(&newTeam)) return result;
    TrimRightFields(oldTeam);
    TrimRightFields(newTeam);
    result.oldId = oldTeam.id;
    result.newId = newTeam.id;
    result.idChanged = result.oldId != result.newId;

    const TeamRecord* other = list.FindTeam(newTeam.id);
    const TeamRecord before = *current;
    if (result.idChanged && other && other != current) {
        // The team's matches are merged into the other team below.
        GalListDelete(&list, index);
        result.merged = true;
    } else {
        *list.TeamAt(index) = newTeam;
    }
    if (duplicate) result.idChanged = false;
    if (!SaveTeamsListReported(list, kChangeAgain)) {
        // A list read again holds the file as it is now, without the edit.
        if (list.ReadAgain()) return TeamEditResult{};
        // The matches, roster and games list follow a new id only once the
        // teams list file names it. Not saved (it could not be read to its
        // end, the disk is full), the edit is taken back, so that no later
        // save of the list writes an id the files never moved to.
        if (result.idChanged) {
            PutBack(list, index, before, result.merged);
            return TeamEditResult{};
        }
    }
    result.stored = true;
    if (result.idChanged && FrameHooks().changeTeamIdInGames)
        FrameHooks().changeTeamIdInGames(result.oldId, result.newId);
    return result;
}

bool StoreNewTeam(MoxTeamsList& list, const TeamRecord& team) {
    TeamRecord t = team;
    if (!MoxTeamsList::ValidateTeam(&t)) return false;
    list.Add(t);
    return SaveTeamsListReported(list, "add the team again") || !list.ReadAgain();
}

DeleteTeamResult DeleteTeamWithFiles(MoxTeamsList& list, int index) {
    if (!list.TeamAt(index)) return DeleteTeamResult::Refused;
    // Nothing goes, files included, while the list cannot be saved.
    if (std::string why; !list.MaySave(&why)) {
        ShowTeamsListNotSaved(list, why, kDeleteAgain);
        return DeleteTeamResult::Refused;
    }
    const TeamRecord* team = list.TeamAt(index);
    const std::string id = team->id;
    const std::string name = team->name;
    // An entry of a team id listed twice goes alone: the team's files and
    // matches stay with the entry that keeps the id.
    if (IdListedElsewhere(list, index, id)) {
        if (AskBeforeDestroying("Delete team " + id + " (" + name + ")?", "Roster maintenance") != MsgYes)
            return DeleteTeamResult::Declined;
        GalListDelete(&list, index);
        // As below: a list read again holds the entry once more.
        if (!SaveTeamsListReported(list, kDeleteAgain) && list.ReadAgain()) return DeleteTeamResult::Refused;
        return DeleteTeamResult::Deleted;
    }
    // A games list that could not be read may hold matches: it is kept.
    if (!gDirectory.games.LoadGamesList(id)) {
        const ListDamage& unread = gDirectory.games.Damage();
        ShowMessage("Cannot delete team '" + id + "' - its match list " + PathInText(unread.file) + " " +
                    unread.Finding() + ".");
        return DeleteTeamResult::Refused;
    }
    const int matches = gDirectory.games.Count();
    if (matches > 0) {
        ShowMessage("Cannot delete team '" + id + "' - " + std::to_string(matches) + " game(s) assigned.");
        return DeleteTeamResult::Refused;
    }
    // The files go as they were when the question was asked.
    const platform::FileAsRead games = gDirectory.games.FileRead();
    const platform::FileAsRead roster = platform::FileSeenAt(SeasonFilePath(id, gConfig.rosterExt), kMaxListFileBytes);
    if (AskBeforeDestroying("Delete team " + id + " (" + name + ")?", "Roster maintenance") != MsgYes)
        return DeleteTeamResult::Declined;
    // A match entered for the team meanwhile keeps it.
    if (const std::string path = SeasonFilePath(id, gConfig.gamesExt);
        !path.empty() && !platform::StillAsRead(platform::AsReadAt(games, path), path)) {
        ShowMessage("Cannot delete team '" + id + "' - " +
                    platform::ChangedSinceReadNotRemovedText(platform::NameOf(path)) + ".");
        gDirectory.games.LoadGamesList(id);
        return DeleteTeamResult::Refused;
    }
    GalListDelete(&list, index);
    // The team's files stay while the file of the list still names it; a list
    // read again holds the team once more.
    if (!SaveTeamsListReported(list, kDeleteAgain))
        return list.ReadAgain() ? DeleteTeamResult::Refused : DeleteTeamResult::Deleted;
    if (std::string why; !DeleteTeamFiles(id, roster, games, &why))
        ShowMessage("Team " + id + " is deleted, but not all of its files: " + why + ".");
    return DeleteTeamResult::Deleted;
}

bool DeleteTeamFiles(const std::string& id, const platform::FileAsRead& roster, const platform::FileAsRead& games,
                     std::string* error) {
    if (!IsUsableId(id)) return true;
    std::string why;
    for (const auto& [ext, read] : {std::pair{gConfig.gamesExt, &games}, std::pair{gConfig.rosterExt, &roster}}) {
        // The path is the season directory plus one checked name.
        const std::string path = SeasonFilePath(id, ext);
        if (path.empty()) continue;
        std::string kept;
        bool changed = false;
        if (platform::RemoveFileAsRead(platform::AsReadAt(*read, path), &kept, &changed)) continue;
        why += (why.empty() ? "" : "; ") + (changed ? kept : PathInText(path) + ": " + kept);
    }
    if (error) *error = why;
    return why.empty();
}
