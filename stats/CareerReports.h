// The career statistics reports, written to "career.ind": the career summary
// in report XML, report markup or tab-separated lines, and the individual
// career statistics in report markup or tab-separated lines.
#pragma once

#include <string>
#include <vector>

#include "stats/Season.h"

// The career summary of career's players (career totals), with the seasons
// text of each taken from seasons (one record per player and season). Both
// lists are sorted by name and season. False when the file cannot be created
// or written whole (error names it and says why).
[[nodiscard]] bool WriteCareerSummaryReport(const MainOptions& options, MoxtnSeason& career, MoxtnSeason& seasons,
                                            const std::string& path, std::string* error);
// The individual career statistics of the names (in their order) that are
// selected, or of every name when none is; "No player" never. Each player's
// seasons come from seasons, the career total from career (a name missing
// there gets a zeroed total appended).
[[nodiscard]] bool WriteIndividualCareerReport(const MainOptions& options, MoxtnSeason& seasons, MoxtnSeason& career,
                                               const std::vector<std::string>& names, const std::vector<bool>& selected,
                                               const std::string& path, std::string* error);
