// Web output: the team and conference web sites and the live update pages.
// The writers take the main window's options, the seasons and the matches;
// they know no window.
#pragma once

#include <cstdio>

class MoxtnGame;
class MoxtnSeason;
struct MainOptions;

// Team web site of the directory's current team (options.optionsTeam) in
// the web folder (options.htmlDir); true when every page was written.
bool GenerateTeamHtml(const MainOptions& options, MoxtnSeason& season);
// Conference web site from the Conference tab's settings in the options.
bool GenerateConferenceHtml(const MainOptions& options, MoxtnSeason& confSeason);
// A whole season statistics page (mode 1: a career season file as read).
void WriteSeasonStatsHtml(MoxtnSeason& season, std::FILE* file, int withRecordLines, int mode);
// Body of the live tournament update page.
void WriteLiveTournamentUpdateBody(MoxtnGame& game, std::FILE* file);
