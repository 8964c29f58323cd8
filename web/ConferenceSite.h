// The pages of the conference web site: its own page head and foot, the
// standings and leaders tables of the index, the match pages and the team
// pages. GenerateConferenceHtml (WebServices.h) runs them in order.
#pragma once

#include <cstdio>
#include <string>

#include "match/Sport.h"
#include "season/MainOptions.h"
#include "stats/Conference.h"
#include "web/HtmlFrame.h"

class MoxtnSeason;

// One conference site run: its pages and what its tables are written from
// (the conference season, the leader limits, the venue and the web
// settings). GenerateConferenceHtml makes it and passes it to the writers
// below.
struct ConferenceSiteRun {
    MoxtnSeason& season;  // the conference season
    const MainWebSettings& web;  // the fonts, colours and tables of the pages
    HtmlSiteRun pages;
    Sport sport;
    std::string confAbb;  // the conference column's label
    LeaderLimits limits;  // set once the season is first built
};

// Head of a conference site page: the title bar (the first "<br>" of the
// title shown as " -- "), the body tag, the top include file and the
// centred heading. title is HTML: its parts escaped, joined by "<br>".
void WriteConfHtmlHead(const MainWebSettings& web, std::FILE* file, const std::string& title);
// The bottom include file and the end of the page.
void WriteConfHtmlFoot(std::FILE* file);

// One page per entry of the master games list, newest first, named by the
// match id: a dual match's box score or a tournament's results. An entry
// whose match does not read to its end (its file missing or damaged, or its
// id naming no file) gets no page and is noted as left out (LeftOutRun).
void WriteBoxScorePagesHtml(ConferenceSiteRun& run);

// The standings block of the index: one table with a block per division
// (each followed by an empty row), or one block of every conference team
// when there are no divisions. Team names link to the team pages.
void WriteStandingsHtml(ConferenceSiteRun& run, std::FILE* file);
void WriteDivisionStandingsHtml(ConferenceSiteRun& run, std::FILE* file, int division);

// One leaders table at position (0: all positions) from the run's
// conference season, selected as the conference report selects them.
void WriteSinglesLeadersHtml(const ConferenceSiteRun& run, int position, std::FILE* file);
void WriteDoublesLeadersHtml(const ConferenceSiteRun& run, int position, std::FILE* file);

// One page per conference team of gConfTeams, in its order, named by the
// team id: the team's schedule and results and its statistics under the
// include mode of options. gSeason ends holding the last team's season.
void WriteTeamPagesHtml(const MainOptions& options, ConferenceSiteRun& run);
