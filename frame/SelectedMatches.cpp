#include "frame/SelectedMatches.h"

#include "common/StrUtils.h"
#include "frame/MoxLists.h"

namespace {

std::string Key(const std::string& text) { return StrPadRightWith(text.substr(0, 8), 8, ' '); }

}  // namespace

std::string SelectedMatchLine(const GamesListEntry& entry) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%-8s %s", entry.id, entry.desc);
    return buf;
}

bool IsMatchSelected(const SelectedMatchList& list, const std::string& id) {
    const std::string key = Key(id);
    for (const std::string& line : list.lines)
        if (Key(line) == key) return true;
    return false;
}

void AddSelectedMatch(SelectedMatchList& list, const std::string& line) {
    const std::string key = Key(line);
    for (const std::string& have : list.lines)
        if (Key(have) == key) return;
    list.lines.push_back(line);
}

void ClearSelectedMatches(SelectedMatchList& list) { list.lines.clear(); }
