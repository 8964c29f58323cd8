// The pages of the conference web site: its own page head and foot, the
// standings and leaders tables of the index, the match pages and the team
// pages. GenerateConferenceHtml (WebServices.h) runs them in order.
#pragma once

#include <cstdio>
#include <string>

#include "frame/MainOptions.h"
#include "web/HtmlFrame.h"

class MoxtnSeason;

// Head of a conference site page: the title bar (the first "<br>" of the
// title shown as " -- "), the body tag, the top include file and the
// centred heading. title is HTML: its parts escaped, joined by "<br>".
void WriteConfHtmlHead(std::FILE* file, const std::string& title);
// The bottom include file and the end of the page.
void WriteConfHtmlFoot(std::FILE* file);

// One page per entry of the master games list, newest first, named by the
// match id: a dual match's box score or a tournament's results. An entry
// whose match does not read to its end (its file missing or damaged, or its
// id naming no file) gets no page and is noted as left out (LeftOutRun).
void WriteBoxScorePagesHtml(HtmlSiteRun& pages);

// The standings block of the index: one table with a block per division
// (each followed by an empty row), or one block of every conference team
// when there are no divisions. Team names link to the team pages.
void WriteStandingsHtml(std::FILE* file);
void WriteDivisionStandingsHtml(std::FILE* file, int division);

// The settings the leaders tables read: the conference season, the leader
// limits and the venue. Set by each site run; they stay set after it.
struct ConferenceSiteSettings {
    MoxtnSeason* season = nullptr;
    int singlesEntries = 0;
    int singlesMin = 0;
    int doublesEntries = 0;
    int doublesMin = 0;
    bool squash = false;
    bool sandvb = false;
    MainWebSettings web;  // the fonts, colours and tables of the pages
    std::string confAbb;  // the conference column's label
};
ConferenceSiteSettings& ConferenceSiteRunSettings();

// One leaders table at position (0: all positions) from the run's
// conference season, selected as the conference report selects them.
void WriteSinglesLeadersHtml(int position, std::FILE* file);
void WriteDoublesLeadersHtml(int position, std::FILE* file);

// One page per conference team of gConfTeams, in its order, named by the
// team id: the team's schedule and results and its statistics under the
// include mode of options. gSeason ends holding the last team's season.
void WriteTeamPagesHtml(const MainOptions& options, HtmlSiteRun& pages);
