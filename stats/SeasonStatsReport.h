// The season statistics report: the team's record lines, the singles,
// doubles-pairs and individual doubles tables, and the list of the season's
// matches with the schedule legend.
#pragma once

#include <string>
#include <vector>

class MoxtnSeason;
class ReportOut;
class ReportRun;
struct MainOptions;

// Modes of WriteSeasonStatsReport.
enum SeasonStatsMode : int {
    kStatsOfCompiledSeason = 0,  // the selected team's season from its match files
    kStatsOfCareerFile = 1,  // a season read from a career season file
};

// True while (and after) a run on a career season file: the mode of the
// last run, kept between runs. Nothing in the programs asks it now: the
// report's own tables take the mode from the run's options
// (StatsTableOptions::careerFile).
bool IsCareerFileRun();

// One line of the results list of the markup and tab forms; a command line
// ("<bold>") is written as it stands, a data line is kept from reading as
// a command.
struct ResultsListLine {
    std::string text;
    bool command = false;
};

// The results list's header (tab-separated when the run is, else markup).
// The report's run fills the list and the results table (report XML) from
// per-match callbacks of its compile, which write into the run's state.
void BuildResultsHeader(const ReportRun& run, std::vector<ResultsListLine>& lines, const MoxtnSeason& season);
void WriteResultsHeaderXml(const MainOptions& options, ReportOut& out, const MoxtnSeason& season);
