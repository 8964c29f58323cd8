// The team and individual match-by-match reports ("team.gbg", "indiv.gbg"):
// the per-match callbacks and the pieces of a player's block. The writers
// themselves (WriteTeamMatchByMatchReport, WriteIndividualMatchByMatchReport)
// are declared with the other report writers in stats/Season.h.
//
// The callbacks and pieces write into the run of the writer that is under
// way (its form, venue and current player); outside a run they write
// nothing.
#pragma once

#include <string>

class MoxtnGame;
class MoxtnSeason;

// One team row of a dual match; nothing for an individual-only match or a
// tournament.
void WriteTeamMatchByMatchRow(MoxtnSeason& season, MoxtnGame& match, int side);

// The current player's singles (doubles) lines of one match.
void WriteIndividualSinglesLines(MoxtnSeason& season, MoxtnGame& match, int side);
void WriteIndividualDoublesLines(MoxtnSeason& season, MoxtnGame& match, int side);
// Makes name the current player and writes its heading; every heading after
// the first of a run starts a new page (report markup and report XML).
void WriteIndividualPlayerHeading(MoxtnSeason& season, const std::string& name);
// The column headers of a player's tables; in report XML each opens the
// table.
void WriteIndividualSinglesHeader();
void WriteIndividualDoublesHeader();
