// The career page of the team web site "teamcar.htm": the link bar to the
// records sections, each career player's history (one row per season and a
// career total row, singles and doubles) and the career and season records
// (web/HtmlRecords.h).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "match/Sport.h"

class MoxtnSeason;
struct MainOptions;
struct MainWebSettings;
struct SeasonPlayerRecord;
struct TeamSiteRun;

// Whether the site has a career page: "Individual career history" is
// checked, or either records group of the career folder's "tncar.ini" has
// "Include in HTML" on.
bool CareerPageWanted(const MainOptions& options);
// "teamcar": reloads the career set and selects every career player (the
// run's hook), then the link bar, the histories and the records sections
// that the settings ask for.
void WriteCareerPage(TeamSiteRun& run);

// The histories of the career player list's selected entries ("No player"
// never), in list order: an index of links "#plyrNNNN" (NNNN the entry's
// position in the list), then per player a heading, the singles table
// (unless beach volleyball) and the doubles table (unless squash), one row
// per season record of seasons and the career total from career (a name
// missing there gets a zeroed total appended). seasons is sorted by name and
// season. False with nothing written when file is null.
[[nodiscard]] bool WriteIndividualCareerHtml(const MainOptions& options, MoxtnSeason& seasons, MoxtnSeason& career,
                                             const std::vector<std::string>& names, const std::vector<bool>& selected,
                                             std::FILE* file);

// The venue and web settings a call of the histories writes with, taken
// from its options; the parts of a player's history below read them.
struct CareerHtmlVenue {
    const MainWebSettings& web;
    Sport sport;
};

// Parts of a player's history.
void WriteCareerPlayerHeading(const CareerHtmlVenue& venue, std::FILE* file, const std::string& name);
void WriteCareerSinglesHeader(const CareerHtmlVenue& venue, std::FILE* file, bool showPositions);
void WriteCareerDoublesHeader(const CareerHtmlVenue& venue, std::FILE* file, bool showPositions);
void WriteCareerSinglesRow(const CareerHtmlVenue& venue, std::FILE* file, const SeasonPlayerRecord& record);
void WriteCareerDoublesRow(const CareerHtmlVenue& venue, std::FILE* file, const SeasonPlayerRecord& record);
