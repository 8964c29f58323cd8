#include "season/MoxGame.h"

#include <cstdio>
#include <cstring>

#include "common/GalList.h"
#include "common/StrUtils.h"
#include "platform/core/Dialogs.h"
#include "season/GamesList.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/SeasonFileNames.h"

void MoxGame::Clear() {
    fileName.clear();
    source.clear();
    version.clear();
    generated.clear();
    sideLetter[0] = 'V';
    sideLetter[1] = 'H';
    std::memset(team, 0, sizeof team);
    std::memset(recordText, 0, sizeof recordText);
    finalScore[0] = finalScore[1] = 0;
    std::memset(schedNote, 0, sizeof schedNote);
    std::memset(date, 0, sizeof date);
    std::memset(time, 0, sizeof time);
    std::memset(duration, 0, sizeof duration);
    std::memset(location, 0, sizeof location);
    std::memset(arena, 0, sizeof arena);
    std::memset(tourName, 0, sizeof tourName);
    league = postSeason = neutral = nite = forceHome = played = forfeitKeep = region = tournament = 0;
    forfeitby = 0;
    attendance = 0;
    modified = 0;
}

bool MoxGame::Load(const std::string& name) {
    Clear();
    fileName = name;
    return true;
}

bool MoxGame::Save(const std::string& name) {
    // The id becomes the match file's name and an entry of the games lists.
    if (!IsUsableId(name)) return false;
    fileName = name;
    if (!UpdateGamesLists()) return false;
    modified = 0;
    return true;
}

bool MoxGame::GamePath(const std::string& name, std::string& out) const {
    out = SeasonFilePath(name, gConfig.gameExt);
    return !out.empty();
}

bool MoxGame::UpdateGamesLists() {
    if (tournament) {
        const std::string desc = std::string(date) + " -- " + tourName;
        return AddToGamesList(gConfig.gamesListName, desc);
    }
    const std::string desc = std::string(team[0].name) + " vs " + team[1].name + " (" + date + ")";
    // Every list is tried: one that cannot be written keeps no other from
    // being updated.
    bool ok = AddToGamesList(team[0].id, desc);
    ok = AddToGamesList(team[1].id, desc) && ok;
    return AddToGamesList(gConfig.gamesListName, desc) && ok;
}

bool MoxGame::AddToGamesList(const std::string& listName, const std::string& desc) {
    if (!IsUsableId(listName)) return true;
    // The list file is changed on its own, not through the directory's work
    // games list, which a caller may hold (the season compile walks it while
    // matches are saved).
    // The id as the list stores it: cut to its field and right-trimmed, as
    // the writer leaves it in the file.
    GamesListEntry wanted{};
    CopyField(wanted.id, fileName);
    StrTrimRight(wanted.id);
    CopyField(wanted.desc, desc);
    const std::string text = StrTrim(std::string(wanted.desc));

    std::string why;
    bool changed = false;
    if (SetGamesListEntry(listName, wanted.id, text, &why, &changed)) return true;
    // The list on disk is as it was, and the next read of it comes from
    // there; the match stays unsaved, so saving it again tries the list again.
    // A list another program kept saving meanwhile is likely to take it then,
    // and the user is told so.
    ShowMessage("Cannot write the match list " + listName + (why.empty() ? "" : ": " + why) + "; match " + fileName +
                " is not entered in it" + (changed ? "; save the match again to enter it." : "."));
    return false;
}

std::string MoxGame::DateAtSite() const {
    // A blank location leaves no "at" hanging after the date.
    if (StrIsBlank(location)) return date;
    return std::string(date) + " at " + location;
}

void MoxGame::WriteReportHeading(GalList* lines, const std::string& title, int width, int size, int lpi) {
    auto add = [lines](const std::string& s) { GalListAddStr(lines, s.c_str()); };
    auto addCentered = [&](const std::string& s) { add(StrCenter(s, width)); };
    char buf[256];
    std::snprintf(buf, sizeof buf, "<size=%i>", size);
    add(buf);
    std::snprintf(buf, sizeof buf, "<lpi=%i>", lpi);
    add(buf);
    addCentered(gDirectory.Heading);
    if (played) {
        const int lead = finalScore[0] > finalScore[1] ? 0 : 1;
        const int other = 1 - lead;
        std::snprintf(buf, sizeof buf, "%s %i, %s %i", team[lead].name, finalScore[lead], team[other].name,
                      finalScore[other]);
    } else {
        std::snprintf(buf, sizeof buf, "%s vs %s", team[0].name, team[1].name);
    }
    addCentered(buf);
    std::snprintf(buf, sizeof buf, "%s at %s (%s)", date, location, arena);
    addCentered(buf);
    if (!title.empty()) addCentered(title);
}
