// The match-by-match pages of the team web site: the team page (one row per
// dual match with how every position went) and the individual pages (each
// player's singles and doubles lines), both laid out from the line rules of
// the match-by-match reports.
#pragma once

#include <cstdio>
#include <string>

#include "match/Sport.h"

class HtmlSiteRun;
class MoxtnGame;
class MoxtnSeason;
struct MainOptions;
struct MainWebSettings;
struct TeamSiteRun;

// One match-by-match page being written: the venue and rankings settings
// taken from the options when its writer starts and the site run that names
// the pages its rows link to.
// The writers make it and pass it to their row writers.
struct MbmHtmlRun {
    MbmHtmlRun(const MainOptions& options, HtmlSiteRun& pages);
    const MainOptions& options;  // the options the writer was given
    HtmlSiteRun& pages;
    Sport sport;
    bool rankings = false;
};

// "teamtgbg" and "teamigbg" of the team site.
void WriteTeamMatchByMatchPage(TeamSiteRun& run);
void WriteIndividualMatchByMatchPage(TeamSiteRun& run);

// Body of the team page for the season's team (set by the caller): the
// table, one row per team dual match from the season compile, and the
// schedule legend. False with nothing written for a null file.
[[nodiscard]] bool WriteTeamMatchByMatchHtml(const MainOptions& options, HtmlSiteRun& pages, MoxtnSeason& season,
                                             std::FILE* file);
// One row of run into season.reportFile for a match the compile walks:
// WriteTeamMatchByMatchHtml calls it from the callback it gives its
// compile. Individual-only matches and tournaments give none.
void WriteTeamMatchByMatchHtmlRow(const MbmHtmlRun& run, MoxtnSeason& season, MoxtnGame& match, int side);

// Body of the individual page: the index of the team's players by name, then
// each player's heading, singles and doubles tables. With
// options.htmlIndPages (one page per player) each block goes into a page
// "i-<name>" of its own, written through pages; a player page that cannot be
// written is skipped and named in the run. False when page is null (after
// the first compile).
[[nodiscard]] bool WriteIndividualMatchByMatchHtml(const MainOptions& options, HtmlSiteRun& pages, MoxtnSeason& season,
                                                   std::FILE* page);
// Writes the heading bar of name's tables.
void WriteIndividualPlayerHeadingHtml(const MbmHtmlRun& run, MoxtnSeason& season, std::FILE* file,
                                      const std::string& name);
void WriteIndividualSinglesHeaderHtml(const MbmHtmlRun& run, std::FILE* file);
void WriteIndividualDoublesHeaderHtml(const MbmHtmlRun& run, std::FILE* file);
// The schedule legend table (the season directory's "xxlegend", as text).
void WriteScheduleLegendHtml(const MainWebSettings& web, std::FILE* file);
// The base name of a player's own page: "i-" and the name with blanks as
// "-", lower case, made safe as a file name.
std::string PlayerPageName(const std::string& name);
