// The schedule and results page body: the team's record lines, one row per
// match of the season (from the season compile), the schedule legend and, at
// a beach-volleyball venue, every match's detailed results.
#pragma once

#include <cstdio>
#include <string>

class HtmlSiteRun;
class MoxtnGame;
class MoxtnSeason;
struct MainOptions;
struct MainWebSettings;

// One schedule body being written: which rows it takes, the opponent of its
// last individual-only row, and the site run that names the match pages its
// rows link to.
struct ScheduleRun {
    HtmlSiteRun& pages;
    bool tournamentsOnly = false;
    std::string lastOpponent;  // team id of the last individual-only opponent
};

// Writes the body into file for the season's team (set by the caller with
// SetSeasonTeam). tournamentsOnly: only individual-only matches and
// tournaments, one row each. False with nothing written for a null file.
// The rows are the matches options.includeMode lets count; their links
// name the match pages as pages does.
[[nodiscard]] bool WriteScheduleHtml(const MainOptions& options, HtmlSiteRun& pages, MoxtnSeason& season,
                                     std::FILE* file, bool tournamentsOnly);
// Both bodies, all matches into allFile and the tournaments only into
// tournamentsFile, from one compile of the season; a null file gets
// nothing.
void WriteScheduleHtmlPages(const MainOptions& options, HtmlSiteRun& pages, MoxtnSeason& season, std::FILE* allFile,
                            std::FILE* tournamentsFile);
// The "Schedule legend" table of the statistics colours with the lines of
// the season's legend file, escaped.
void WriteScheduleLegendTable(const MainWebSettings& web, std::FILE* file);
