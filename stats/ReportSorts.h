// The orders in which the season, career, conference and web writers list
// players, doubles pairs and conference teams. Each sort reorders the list
// in place; records that compare equal keep their earlier order.
#pragma once

#include "stats/Season.h"

void SortPlayersByName(MoxtnSeason& season);
void SortPlayersByUni(MoxtnSeason& season);
void SortPlayersByNameAndSeason(MoxtnSeason& season);
// The "##" order: position number, a blank position after 98.
void SortPlayersByPos(MoxtnSeason& season);
void SortPlayersBySinglesPct(MoxtnSeason& season, int flight);
void SortPlayersByDoublesPct(MoxtnSeason& season, int flight);
void SortPairsByPct(MoxtnSeason& season, int flight);
void SortPlayersBySinglesWins(MoxtnSeason& season, int flight);
void SortPlayersByDoublesWins(MoxtnSeason& season, int flight);
// The "Flt" orders: by the position played most (most wins and losses).
void SortPlayersBySinglesFlight(MoxtnSeason& season);
void SortPairsByFlight(MoxtnSeason& season);
void SortPlayersByDoublesFlight(MoxtnSeason& season);
// The conference table gConfTeams in standings order.
void SortConferenceTable();

// Comparators: below 0 puts a first. The percentage and wins orders look at
// the position flight (0 overall), which their sorts are given.
int ComparePlayersByUni(const SeasonPlayerRecord& a, const SeasonPlayerRecord& b);
int ComparePlayersByPos(const SeasonPlayerRecord& a, const SeasonPlayerRecord& b);
int ComparePlayersBySinglesPct(const SeasonPlayerRecord& a, const SeasonPlayerRecord& b, int flight);
int ComparePlayersByDoublesPct(const SeasonPlayerRecord& a, const SeasonPlayerRecord& b, int flight);
int ComparePairsByPct(const DoublesPairRecord& a, const DoublesPairRecord& b, int flight);
int ComparePlayersBySinglesWins(const SeasonPlayerRecord& a, const SeasonPlayerRecord& b, int flight);
int ComparePlayersByDoublesWins(const SeasonPlayerRecord& a, const SeasonPlayerRecord& b, int flight);
int ComparePlayersBySinglesFlight(const SeasonPlayerRecord& a, const SeasonPlayerRecord& b);
int ComparePairsByFlight(const DoublesPairRecord& a, const DoublesPairRecord& b);
int ComparePlayersByDoublesFlight(const SeasonPlayerRecord& a, const SeasonPlayerRecord& b);
int CompareTeamsByConfPct(const ConferenceTeamSummary& a, const ConferenceTeamSummary& b);

// Winning percentage of a conference team from its tallies: k 0 all
// matches, 1 conference matches.
float SummaryWinPct(const ConferenceTeamSummary& entry, int k);
