// The conference statistics report "conf.ind": the standings of every
// division (when all matches are included) and the individual leaders, in
// report markup or report XML.
#pragma once

#include "common/GalList.h"

struct MainOptions;

// Report markup: the standings of every division and of one division,
// appended to lines.
void BuildStandingsLines(const MainOptions& options, GalList* lines);
void BuildDivisionStandings(const MainOptions& options, GalList* lines, int division);
