// The season results report and the season box scores.
#pragma once

#include <string>

class MoxtnSeason;
struct MainOptions;

// The season box scores into the season's open report file, in the form
// the options choose; HTML into the season's open web page.
[[nodiscard]] bool WriteSeasonBoxScores(const MainOptions& options, MoxtnSeason& season);
[[nodiscard]] bool WriteSeasonBoxScoresHtml(const MainOptions& options, MoxtnSeason& season);
