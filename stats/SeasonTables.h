// The singles, doubles-pairs and individual doubles tables of the season
// statistics report, written in the run's form: report markup, tab-separated
// lines or report XML. Which columns and rows the tables hold is decided by
// SeasonTableRules; this writer only lays them out.
#pragma once

#include "stats/SeasonTableRules.h"

class MoxtnSeason;
class ReportRun;

class StatsTableWriter {
public:
    // careerTotals: the run's look-up of the career column.
    StatsTableWriter(ReportRun& run, const StatsTableOptions& options, CareerTotalsIndex& careerTotals);

    // Whole tables in the list order the report sorted them into. Singles
    // and pairs return the rows they counted for paging.
    [[nodiscard]] int WriteSinglesTable(MoxtnSeason& season);
    [[nodiscard]] int WritePairsTable(MoxtnSeason& season);
    void WriteDoublesTable(MoxtnSeason& season);

    // Header writers (nothing when write is off) and row dispatchers.
    void SinglesHeader(bool write);
    void SinglesRow(const SeasonPlayerRecord& r, bool isPlayer);
    void SinglesPctRow(const SeasonPlayerRecord& r);
    void PairsHeader(bool write);
    void PairRow(const DoublesPairRecord& r);
    void DoublesHeader(bool write);
    void DoublesRow(const SeasonPlayerRecord& r, int nameWidth, bool isPlayer);
    void DoublesPctRow(const SeasonPlayerRecord& r, int nameWidth);

private:
    void Header(StatsTable table);
    void Row(StatsTable table, const std::vector<StatsColumn>& cols, const std::vector<StatsRowCell>& cells,
             int nameWidth, bool totals);
    void PctRow(StatsTable table, const SeasonPlayerRecord& r, int nameWidth);
    std::vector<StatsColumn> Columns(StatsTable table) const;
    StatsLayout Layout() const;

    ReportRun& run_;
    StatsTableOptions o_;
    CareerTotalsIndex& careerTotals_;
};
