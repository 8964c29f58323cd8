// The matches the user picked for the include mode "Selected matches": the
// selection lines ("%-8s %s" of match id and description) and the report
// title note. The program's selection travels in its options
// (MainOptions::selectedMatches), where the dialog edits it; it lives for the
// run of the program only, and changing the season directory empties it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct GamesListEntry;

struct SelectedMatchList {
    std::vector<std::string> lines;
    std::string note;  // the title line of reports in this mode
};

// "%-8s %s" of the entry's id and description.
std::string SelectedMatchLine(const GamesListEntry& entry);
// True when the id, cut to 8 characters, names the match file of a line's
// first 8 characters (SameMatchFile).
bool IsMatchSelected(const SelectedMatchList& list, std::string_view id);
// Appends line unless a line of the same match is there.
void AddSelectedMatch(SelectedMatchList& list, const std::string& line);
void ClearSelectedMatches(SelectedMatchList& list);
