// The pages of the team web site that the site run writes itself, and the
// run's shared state. The page bodies of other writers plug into the index's
// section table (TeamSite.cpp).
#pragma once

#include <cstdio>
#include <string>

#include "season/MainOptions.h"
#include "web/HtmlFrame.h"
#include "web/WebServices.h"

// One team site run.
struct TeamSiteRun {
    const MainOptions& options;  // as the caller gave them
    MoxtnSeason& season;
    const TeamSiteHooks& hooks;
    HtmlSiteRun pages;
    IncludeMode includeMode = kIncludeAll;  // the matches the page being written counts

    // The options the page being written compiles its season with.
    MainOptions PageOptions() const { return WithIncludeMode(options, includeMode); }
};

// "teamres" (all matches) and "teamtour" (individual-only matches and
// tournaments).
void WriteScheduleResultsPages(TeamSiteRun& run);
// "teamrost": the active players of the season team's roster by name.
void WriteRosterPage(TeamSiteRun& run);
// A season statistics page of the page's include mode, with the record lines.
void WriteSeasonStatsPage(TeamSiteRun& run, const char* page, const char* title);
// The box-score list into the open index and one page per qualifying match
// of the master games list, newest first.
void WriteBoxScoreIndex(TeamSiteRun& run, std::FILE* index, const std::string& teamId);
