// The records sections of the career page: the career and season leader
// lists (most wins, best winning percentage) as HTML tables. Which lists,
// their sizes, minimums and ties are the records rules of
// stats/CareerRecords.h; these writers only lay them out.
#pragma once

#include <cstdio>

class MoxtnSeason;
struct MainOptions;
struct RecordsGroupSettings;

// The career lists of career (the career totals) under the anchor
// "carrecs", each player with the years of his seasons in seasons (sorted
// by name and season here). False with nothing written when page is null.
[[nodiscard]] bool WriteCareerRecordsHtml(const MainOptions& options, MoxtnSeason& career, MoxtnSeason& seasons,
                                          const RecordsGroupSettings& settings, std::FILE* page);
// The season lists of seasons (one record per player and season) under the
// anchor "searecs", each row with its season label.
[[nodiscard]] bool WriteSeasonRecordsHtml(const MainOptions& options, MoxtnSeason& seasons,
                                          const RecordsGroupSettings& settings, std::FILE* page);
