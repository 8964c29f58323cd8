// Web output: the team and conference web sites and the live update pages,
// as the main window and the entry windows reach them.
#pragma once

#include <cstdio>

class MoxtnGame;
class MoxtnSeason;
class TformMain;

// Team web site of the directory's current team in the web folder.
void GenerateTeamHtml(TformMain* mainWindow);
// Conference web site from the Conference tab's settings.
void GenerateConferenceHtml(TformMain* mainWindow);
// A whole season statistics page (mode 1: a career season file as read).
void WriteSeasonStatsHtml(MoxtnSeason& season, std::FILE* file, int withRecordLines, int mode);
// Body of the live tournament update page.
void WriteLiveTournamentUpdateBody(MoxtnGame& game, std::FILE* file);
