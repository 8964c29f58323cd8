// Compiling one team's season from the match files of the season directory:
// the team result by category and site, the streaks and last-ten results,
// every player's and doubles pair's record and the team's summary record,
// under the include mode, post-season choice, ranking thresholds and venue of
// the options it is given.
#pragma once

#include <functional>
#include <string>

#include "stats/Season.h"

struct MainOptions;
struct MatchPlayerRecord;

// Called once for every games-list entry that counts for the team (played or
// not), after the match was added: side 0 visitor, 1 home, -1 tournament.
// The match is gGame, holding that match.
using SeasonMatchCallback = std::function<void(MoxtnSeason& season, MoxtnGame& match, int side)>;

// Rebuilds season for teamId (compared exactly) from the master games list
// loaded for the season (DirectoryWorkGamesList, normally through SetSeasonTeam),
// counting the matches options.includeMode lets count. A caller that wants
// another rule than the user's passes a copy of the options with it.
// The walk follows a copy of that list taken at the start, so a callback or
// a dialog that loads another list into the shared work list changes
// nothing of this compile. A match whose file is missing, cannot be read to
// its end or whose id cannot name a file is left out whole, and it and a
// master games list that could not be read are noted in the run in progress
// (LeftOutRun), which names them at its end.
// User input to the program's windows is held off while the compile runs.
void CompileSeason(const MainOptions& options, MoxtnSeason& season, const std::string& teamId,
                   const SeasonMatchCallback& callback = nullptr);

// Notes games-list entry id, whose load into game did not read its file to
// the end, as a match left out (LeftOutRun), with why: its id cannot name a
// file, its file is missing, or it could not be read to its end.
void NoteMatchNotRead(const MoxtnGame& game, const std::string& id);
// Loads games-list entry id into game for the run in progress
// (LoadMatchOfRun); false, with the match noted as left out
// (NoteMatchNotRead), when the load did not read its file to the end.
bool LoadWholeMatchOfRun(MoxtnGame& game, const std::string& id);

// Conference flag of GetMatchOutcome.
enum MatchConference : int { kConferenceMatch = 1, kNonConferenceMatch = 2 };

// Outcome of the season's current match (season.game) for side: 0 visitor,
// 1 home, -1 a tournament, which is at home unless at a neutral site.
void GetMatchOutcome(const MoxtnSeason& season, int side, int& conference, int& site, int& result);

// The steps of the compile, on the season's current match.
void AddTeamResult(const MainOptions& options, MoxtnSeason& season, int side);
void AddTeamTally(MoxtnSeason& season, int conference, int site, int result);
void AddDualIndividuals(const MainOptions& options, MoxtnSeason& season, int side);
void AddTournamentIndividuals(const MainOptions& options, MoxtnSeason& season, const std::string& teamId);
void AddMatchPlayerBlock(MoxtnSeason& season, SeasonPlayerRecord& record, const MatchPlayerRecord& entry, bool isTotals,
                         bool individualOnly);
void MergeRosterInfo(MoxtnSeason& season, const std::string& teamId);

// The player's record: the first whose team id equals teamId exactly and
// whose name equals name in upper-case normalised form (whatever "NAMESOK"
// says); else a new zeroed record with teamId, the name as given and uni.
SeasonPlayerRecord* FindOrAddSeasonPlayer(MoxtnSeason& season, const std::string& teamId, const std::string& name,
                                          const std::string& uni);
SeasonPlayerRecord* FindOrAddSeasonPlayer(MoxtnSeason& season, const std::string& teamId,
                                          const MatchPlayerRecord& entry);
// The pair of side's two players on doubles line `line` of the current
// match (typed names in a tournament, the line-up names of the unis in a
// dual match); name A is the one that sorts first by CompareNames.
DoublesPairRecord* FindOrAddDoublesPair(MoxtnSeason& season, int side, const DoublesLineRecord& line);
