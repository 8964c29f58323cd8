/*
 * Keeps the selected matches as text lines and tells them apart by the id in their first 8
 * characters, whatever the description says.
 */
#include "frame/SelectedMatches.h"

#include <cstdio>
#include <string_view>

#include "frame/MoxLists.h"

namespace {

// The match id of a selection line: its first 8 characters.
std::string_view IdOf(const std::string& line) { return std::string_view(line).substr(0, 8); }

}  // namespace

// An id "M12" is padded to 8 places, so its description starts at the tenth character.
std::string SelectedMatchLine(const GamesListEntry& entry) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%-8s %s", entry.id, entry.desc);
    return buf;
}

bool IsMatchSelected(const SelectedMatchList& list, const std::string& id) {
    for (const std::string& line : list.lines)
        if (SameMatchFile(IdOf(line), IdOf(id))) return true;
    return false;
}

void AddSelectedMatch(SelectedMatchList& list, const std::string& line) {
    if (!IsMatchSelected(list, line)) list.lines.push_back(line);
}

void ClearSelectedMatches(SelectedMatchList& list) { list.lines.clear(); }
