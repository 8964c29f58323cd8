/*
 * Keeps picked matches as text lines and finds them by the match file that a line's first 8
 * characters name, so AddSelectedMatch appends no second line for another spelling of a listed
 * match.
 */
#include "season/SelectedMatches.h"

#include <cstdio>
#include <string_view>

#include "season/GamesList.h"
#include "season/SeasonFileNames.h"

namespace {

// The match id of a selection line: its first 8 characters.
std::string_view IdOf(std::string_view line) { return line.substr(0, 8); }

}  // namespace

std::string SelectedMatchLine(const GamesListEntry& entry) {
    char buf[160];
    // Pads a short id to 8 characters, blanks that SameMatchFile trims off again.
    std::snprintf(buf, sizeof buf, "%-8s %s", entry.id, entry.desc);
    return buf;
}

bool IsMatchSelected(const SelectedMatchList& list, std::string_view id) {
    for (const std::string& line : list.lines)
        if (SameMatchFile(IdOf(line), IdOf(id))) return true;
    return false;
}

void AddSelectedMatch(SelectedMatchList& list, const std::string& line) {
    if (!IsMatchSelected(list, IdOf(line))) list.lines.push_back(line);
}

void ClearSelectedMatches(SelectedMatchList& list) { list.lines.clear(); }
