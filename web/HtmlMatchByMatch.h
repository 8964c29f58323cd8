// The match-by-match pages of the team web site: the team page (one row per
// dual match with how every position went) and the individual pages (each
// player's singles and doubles lines), both laid out from the line rules of
// the match-by-match reports.
#pragma once

#include <cstdio>
#include <string>

class HtmlSiteRun;
class MoxtnGame;
class MoxtnSeason;
struct MainOptions;
struct TeamSiteRun;

// "teamtgbg" and "teamigbg" of the team site.
void WriteTeamMatchByMatchPage(TeamSiteRun& run);
void WriteIndividualMatchByMatchPage(TeamSiteRun& run);

// Body of the team page for the season's team (set by the caller): the
// table, one row per team dual match from the season compile, and the
// schedule legend. False with nothing written for a null file.
bool WriteTeamMatchByMatchHtml(const MainOptions& options, MoxtnSeason& season, std::FILE* file);
// The compile's per-match callback writing one row into season.reportFile;
// individual-only matches and tournaments give none.
void WriteTeamMatchByMatchHtmlRow(MoxtnSeason& season, MoxtnGame& match, int side);

// Body of the individual page: the index of the team's players by name, then
// each player's heading, singles and doubles tables. With pages (one page
// per player) each block goes into a page "i-<name>" of its own, written
// through pages; a player page that cannot be written is skipped and named
// in the run. False when page is null (after the first compile).
bool WriteIndividualMatchByMatchHtml(const MainOptions& options, MoxtnSeason& season, std::FILE* page,
                                     HtmlSiteRun* pages);
// The compile's callbacks writing the current player's rows of one match.
void WriteIndividualSinglesRowsHtml(MoxtnSeason& season, MoxtnGame& match, int side);
void WriteIndividualDoublesRowsHtml(MoxtnSeason& season, MoxtnGame& match, int side);
// Makes name the current player and writes its heading bar.
void WriteIndividualPlayerHeadingHtml(MoxtnSeason& season, std::FILE* file, const std::string& name);
void WriteIndividualSinglesHeaderHtml(std::FILE* file);
void WriteIndividualDoublesHeaderHtml(std::FILE* file);
// The schedule legend table (the season directory's "xxlegend", as text).
void WriteScheduleLegendHtml(std::FILE* file);
// The base name of a player's own page: "i-" and the name with blanks as
// "-", lower case, made safe as a file name.
std::string PlayerPageName(const std::string& name);
