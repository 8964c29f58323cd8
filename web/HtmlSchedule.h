// The schedule and results page body: the team's record lines, one row per
// match of the season (from the season compile), the schedule legend and, at
// a beach-volleyball venue, every match's detailed results.
#pragma once

#include <cstdio>

class MoxtnGame;
class MoxtnSeason;
struct MainOptions;
struct MainWebSettings;

// Writes the body into file for the season's team (set by the caller with
// SetSeasonTeam). tournamentsOnly: only individual-only matches and
// tournaments, one row each. False with nothing written for a null file.
// The rows are the matches options.includeMode lets count.
bool WriteScheduleHtml(const MainOptions& options, MoxtnSeason& season, std::FILE* file, bool tournamentsOnly);
// Both bodies, all matches into allFile and the tournaments only into
// tournamentsFile, from one compile of the season; a null file gets
// nothing.
void WriteScheduleHtmlPages(const MainOptions& options, MoxtnSeason& season, std::FILE* allFile,
                            std::FILE* tournamentsFile);
// The compile's per-match callback that writes one row; side 0 visitor,
// 1 home, -1 a tournament.
int WriteScheduleRow(const MainOptions& options, MoxtnSeason& season, MoxtnGame& match, int side);
// The "Schedule legend" table of the statistics colours with the lines of
// the season's legend file, escaped.
void WriteScheduleLegendTable(const MainWebSettings& web, std::FILE* file);
