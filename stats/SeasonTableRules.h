// What the season statistics tables hold, whatever form they are written
// in: which columns each table has, which records are rows, and the value
// of every cell. The report writer (markup, tab-separated, report XML) and
// the web pages lay these out in their own forms.
#pragma once

#include <string>
#include <vector>

#include "match/Sport.h"
#include "stats/SeasonRecords.h"

class CareerTotalsIndex;
class MoxtnSeason;
struct MainOptions;

// The options the tables follow, taken once at the start of a run.
struct StatsTableOptions {
    bool squash = false;
    bool sandvb = false;
    bool showCareer = false;  // "Show career W-L"
    bool showRankings = false;  // "Show rankings info"
    bool showMisc = false;  // "Show misc statistics"
    bool confTeam = false;  // the season team is a conference team
    bool careerFile = false;  // a season read from a career season file
    std::string confLabel = "Conf";  // the team's conference abbreviation, or "Conf"

    Sport sport() const { return Sport(squash, sandvb); }
};

// The options of the main window for season (career-file seasons show no
// career, rankings or misc columns).
StatsTableOptions MakeStatsTableOptions(const MainOptions& options, const MoxtnSeason& season, bool careerFile);

enum class StatsTable { kSingles, kPairs, kDoubles };

// The column sets differ a little between the text forms (markup and
// tab-separated), report XML and HTML.
enum class StatsLayout { kText, kXml, kHtml };

// The kinds of column. Every decision by kind is a switch over it that names
// each kind and has no default label: here (the caption, the counts, and one
// line a kind for the cell content and the layout rules below) and in the
// forms' own layout (the markup captions and the line over them, report
// XML's tab widths, the HTML captions and cells). No form tests a kind
// otherwise, so the compiler lists each place a new kind must be decided.
enum class StatsColumnKind {
    kName,
    kOverall,
    kDual,  // overall minus tournaments
    kTour,  // tournaments and individual-only matches
    kConference,
    kPosition,
    kNational,  // against nationally ranked opponents
    kRegional,
    kStreak,
    kLastTen,
    kCareer,  // the player's career singles record
};

struct StatsColumn {
    StatsColumnKind kind;
    int position = 0;  // kPosition: 1 to the table's position count
    // A flight column: a team position, or squash's tournament column, which
    // stands after the positions and is set out as one of them. A 0-0 record
    // shows dashes ("---", ShowsDashes), and every form sets the column out
    // as a position: narrow counts in the text forms (HasWideCounts), and for
    // the tournament column report XML's narrow tab and the markup's narrow
    // caption (stats/SeasonTables.cpp); the HTML tables write its cells as
    // flight cells (web/HtmlSeasonStats.cpp), but for the percentages of the
    // singles positions (IsPositionColumn).
    bool flight = false;
};

// What a cell of a column holds: the row's name, its streak, its last ten
// results, or won-lost counts (every other kind: the counting columns).
// Decided once per kind here; the row cells (PlayerCell, PairCell), the
// running columns and the report XML and tab-separated cells follow it.
enum class StatsCellContent { kName, kStreak, kLastTen, kCounts };
StatsCellContent CellContentOf(const StatsColumn& c);

// Positions of a table: those the sport plays in singles or in doubles.
int StatsPositionCount(StatsTable table, const StatsTableOptions& o);
// The columns of a table, in order.
std::vector<StatsColumn> StatsColumns(StatsTable table, const StatsTableOptions& o, StatsLayout layout);
// The plain caption of a column ("SINGLES", "Overall", "Dual", "3", "Exh",
// "Nat'l", ...); the forms pad or centre it as they need.
std::string StatsCaption(StatsTable table, const StatsColumn& c, const StatsTableOptions& o, StatsLayout layout);

// Which records are rows. A singles row of "No player" is left out of the
// table (IsNoPlayer, common/PersonNames.h) but still counts as a row for
// paging.
bool HasSinglesRow(const SeasonPlayerRecord& r);
bool HasDoublesRow(const SeasonPlayerRecord& r);

// The won and lost counts of a counting column (every kind but name,
// streak and last ten) for a player in the singles or doubles table, or a
// pair. kCareer looks the player up in the career totals through the run's
// careerTotals (stats/Career.h), which adds a zero record for a player who is
// not there. A statistics writer makes that index on gCareer for its run;
// it follows gCareer when the run loads it again.
WonLost PlayerCounts(StatsTable table, const SeasonPlayerRecord& r, const StatsColumn& c,
                     CareerTotalsIndex& careerTotals);
WonLost PairCounts(const DoublesPairRecord& r, const StatsColumn& c);
// True when the column's cell shows dashes for these counts: a flight
// column's 0-0 record.
bool ShowsDashes(const StatsColumn& c, const WonLost& counts);
// The name cell of a pair: "A/B".
std::string PairName(const DoublesPairRecord& r);
// A column whose cell the totals row leaves empty: the results as they run
// through the season (the streak and the last ten) and the career. Every
// form follows it; report XML writes such a cell empty, the markup,
// tab-separated and HTML forms leave the career cell out (EndsTextLine).
bool EmptyOnTotalsRow(const StatsColumn& c);
// A column that the percentage row leaves out: the same columns, which hold
// no won-lost counts of the season's totals.
bool HasPercentageCell(const StatsColumn& c);

// The rules of the kinds that the forms follow in their layout.
//
// The name column: left-aligned, "Percentage" in the percentage row.
bool IsNameColumn(const StatsColumn& c);
// A team position's column: the tab-separated header numbers the singles
// positions (the exhibition one too) and the HTML percentage row writes
// them as plain cells.
bool IsPositionColumn(const StatsColumn& c);
// How the text forms (markup, tab-separated) lay out a counting column: wide
// (" %3i-%-3i", a percentage "%5s  ") for the season's records (overall,
// dual, conference, career and the tournament column before the positions),
// narrow as a position (" %2i-%-2i", "%5s ") for the positions, the squash
// tournament column after them and the ranked columns. False for a column
// without counts.
bool HasWideCounts(const StatsColumn& c);
// The ranked columns stand side by side, national first, under one caption
// over their own: "vs Ranked" (report XML splits it, "vs" over the first and
// "ranked" over the second).
enum class RankedPlace { kNone, kFirst, kSecond };
RankedPlace RankedPlaceOf(const StatsColumn& c);
// Where the ranked columns stand in a table: the number of columns before
// them and how many they are (0 without rankings).
struct StatsColumnSpan {
    int before = 0;
    int count = 0;
};
StatsColumnSpan RankedSpan(const std::vector<StatsColumn>& cols);
// The career column stands last and ends the line of the text forms: the
// tab-separated form writes no tab after it, and the totals row, which
// leaves it empty, ends before it (the running columns' empty cells are
// written blank).
bool EndsTextLine(const StatsColumn& c);

// One cell of a table row, whatever form writes it.
struct StatsRowCell {
    std::string text;  // kName and kLastTen
    int streak = 0;  // kStreak; 0: none
    WonLost counts{0, 0};  // the counting columns
    bool empty = false;  // a cell the totals row leaves empty (EmptyOnTotalsRow)
};
// The cell of column c in the row of a player (totals: the season's totals
// row) of the singles or doubles table, or of a pair. The name cell holds the
// record's name, "A/B" for a pair.
StatsRowCell PlayerCell(StatsTable table, const StatsColumn& c, const SeasonPlayerRecord& r, bool totals,
                        CareerTotalsIndex& careerTotals);
StatsRowCell PairCell(const StatsColumn& c, const DoublesPairRecord& r);
