// The conference statistics report "conf.ind": the standings of every
// division (when all matches are included) and the individual leaders, in
// report markup or report XML. The row writers work on the run set up by
// WriteConferenceStatsReport.
#pragma once

#include <cstdio>

#include "common/GalList.h"

struct MainOptions;

// Report markup: the standings of every division, of one division, and one
// leaders table, appended to lines.
void BuildStandingsLines(const MainOptions& options, GalList* lines);
void BuildDivisionStandings(const MainOptions& options, GalList* lines, int division);
void BuildSinglesLeaders(int position, GalList* lines);
void BuildDoublesLeaders(int position, GalList* lines);
// Report XML: the standings into file. In report XML the leaders tables are
// written straight into the report file and nothing is appended to lines.
void WriteStandingsXml(const MainOptions& options, std::FILE* file);
void WriteDivisionStandingsXml(const MainOptions& options, std::FILE* file, int division);
