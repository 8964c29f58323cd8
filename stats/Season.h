// Season statistics and reports: the objects and operations the frame and
// the match entry reach. The statistics themselves are built in this folder.
#pragma once

#include <cstdio>
#include <string>

#include "common/StrUtils.h"
#include "frame/MoxLists.h"

class MoxtnGame;
class MoxTeamsList;
struct SeasonPlayerRecord;

// The season statistics of one team or of a merged set of teams.
class MoxtnSeason {
public:
    MoxtnSeason();
    ~MoxtnSeason();
    MoxtnSeason(const MoxtnSeason&) = delete;
    MoxtnSeason& operator=(const MoxtnSeason&) = delete;

    std::FILE* reportFile = nullptr;  // the report or page being written
    TeamRecord team{};  // the season's team
    MoxtnGame* game = nullptr;  // the match being added
    GalList players{};  // SeasonPlayerRecord items
    GalList pairs{};  // doubles pairs
    std::string label;  // season label of a career file
    std::string venueType;
    std::string division;
};

// Constructed in this order at program start, destroyed in reverse.
extern MoxtnSeason gSeason;  // the selected team's season
extern MoxtnSeason gCareerSeasons;  // every career season file appended
extern MoxtnSeason gCareer;  // career totals per player
extern MoxtnSeason gConfSeason;  // all conference teams

// Conference team summaries in standings order, built by the conference
// reports; emptied when the main window closes.
extern GalList gConfTeams;

// ---- Season operations
GalList* TeamsListHandle(MoxTeamsList& teams);
bool SetSeasonTeam(MoxtnSeason& season, const std::string& teamId);
void ResetSeason(MoxtnSeason& season);
bool ReadSeasonXml(MoxtnSeason& season, const std::string& path, bool reset);
SeasonPlayerRecord* FindOrAddCareerTotals(MoxtnSeason& season, const std::string& teamId, const std::string& name);
void SortPlayersByName(MoxtnSeason& season);
void BuildConferenceSeason(MoxtnSeason& confSeason);
bool CompileAndWriteSeasonXml(MoxtnSeason& season, const std::string& path);
bool WriteSeasonXml(MoxtnSeason& season, const std::string& path);

// ---- Report writers: true when the report file was written, false (and
// no message) when it could not be created.
bool WriteBoxScore(MoxtnGame& game, const std::string& path);
bool WriteTournamentBoxScore(MoxtnGame& game, const std::string& path);
bool WritePreMatchReport(MoxtnGame& game, const std::string& path);
bool WriteSeasonResultsReport(MoxtnSeason& season, const std::string& path);
bool WriteSeasonStatsReport(MoxtnSeason& season, const std::string& path, int mode);
bool WriteTeamMatchByMatchReport(MoxtnSeason& season, const std::string& path);
bool WriteIndividualMatchByMatchReport(MoxtnSeason& season, const std::string& path);
bool WriteCareerSummaryReport(MoxtnSeason& careerTotals, const std::string& path);
bool WriteIndividualCareerReport(MoxtnSeason& careerSeasons, const std::string& path);
bool WriteConferenceStatsReport(MoxtnSeason& confSeason, const std::string& path);
