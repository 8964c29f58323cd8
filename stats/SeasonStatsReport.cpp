// The season statistics report in report markup, tab-separated lines and
// report XML: title, team record lines, the three statistics tables, the
// list of the season's matches and the schedule legend.
#include "stats/SeasonStatsReport.h"

#include <string>
#include <vector>

#include "common/GalList.h"
#include "common/RpxXml.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "platform/core/Files.h"
#include "season/LeftOut.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "season/MoxUtilities.h"
#include "stats/Career.h"
#include "stats/Compile.h"
#include "stats/ReportRun.h"
#include "stats/ReportSorts.h"
#include "stats/ReportValues.h"
#include "stats/Season.h"
#include "stats/SeasonTableRules.h"
#include "stats/SeasonTables.h"
#include "stats/TitleBlocks.h"
#include "stats/XmlTable.h"

namespace {

// The mode of the current run, or between runs of the last one (IsCareerFileRun).
bool gCareerFileRun = false;

constexpr const char* kTitle = "Season Statistics";
constexpr int kTitleSize = 10;
constexpr int kStartLpi = 6;
constexpr int kXmlRowsAtSixLpi = 43;  // more rows than this print at 7 lines per inch
constexpr int kXmlRowsOnFirstPage = 45;  // more: the results table starts a page
constexpr int kResultsFontSize = 8;

// The state of one report run, made by the run and given to the per-match
// callbacks.
struct SeasonStatsRun {
    ReportRun* run = nullptr;
    StatsTableOptions options;
    std::vector<ResultsListLine> results;  // the results list of the markup and tab forms
    int callbacks = 0;  // results-list callbacks of the first compile
    int resultLines = 0;  // lines the first compile added to the results list
    std::string lastIndivOpponent;  // of the last individual-only dual listed (report XML)
    int xmlLpi = kStartLpi;
};

void WriteSeasonStatsResultLine(SeasonStatsRun& st, MoxtnSeason& season, MoxtnGame& match, int side);
void WriteSeasonStatsResultLineXml(SeasonStatsRun& st, MoxtnSeason& season, MoxtnGame& match, int side);

std::string TeamId(const MoxtnSeason& season) { return std::string(FieldText(season.team.id)); }

// The conference column of the results list: unless squash, for a squash
// venue only for a conference team.
bool MarkupConferenceColumn(const StatsTableOptions& o) { return !o.squash || o.confTeam; }

// In report XML: tennis, and beach volleyball for a conference team.
bool XmlConferenceColumn(const StatsTableOptions& o) {
    if (o.squash) return false;
    return !o.sandvb || o.confTeam;
}

// Size of the tables' font: smaller when many columns are shown.
int TableFontSize(const StatsTableOptions& o) {
    return (o.showMisc && o.showRankings) || (o.sandvb && o.showMisc) ? 8 : 9;
}

std::string Marks(const MoxtnGame& match) {
    std::string marks = StrTrimRight(std::string(match.SchedNote()));
    if (match.IsRegionGame()) marks = StrTrimRight(marks + "%");
    if (match.IsLeagueGame()) marks = StrTrimRight(marks + "*");
    return marks;
}

// "W  ", " L " or "  T"; a forfeit puts "f" in the third place.
std::string ResultText(const MoxtnGame& match, int result) {
    std::string text = result == kResultWon ? "W  " : result == kResultLost ? " L " : "  T";
    if (match.IsForfeited()) text[2] = 'f';
    return text;
}

// Marks, date, where and opponent of a results line or row.
struct MatchCells {
    std::string marks;
    std::string date;
    std::string where;
    std::string opponent;
    int result = kResultUnplayed;
};

MatchCells CellsOf(const MoxtnSeason& season, const MoxtnGame& match, int side) {
    MatchCells c;
    c.marks = Marks(match);
    c.date = match.GameDate();
    int conference = 0, site = kSiteHome;
    if (side >= 0) GetMatchOutcome(season, side, conference, site, c.result);
    if (side >= 0 && !match.IsTournament()) c.where = site == kSiteNeutral ? "vs" : site == kSiteAway ? "at" : "";
    c.opponent = OpponentText(match, side < 0 ? 0 : side, side >= 0 && site == kSiteHome);
    return c;
}

bool PlayedTeamMatch(const MoxtnGame& match, int side) { return side >= 0 && match.IsPlayed() && !match.indivonly; }

// The title block. Report XML repeats it on every page, so the line spacing
// of the page is set again after it, and an empty text stands for the
// empty line that closes the markup block.
void WriteTitle(MoxtnSeason& season, const SeasonStatsRun& st) {
    ReportRun& run = *st.run;
    WriteReportTitle(run, season, kTitle, kTitleSize, kStartLpi);
    if (run.Xml()) {
        run.Out().LinesPerInch(st.xmlLpi);
        run.Out().EmptyLine();
    }
}

void SortPlayers(const MainOptions& options, MoxtnSeason& season) {
    if (options.sortBy == kSortByUni)
        SortPlayersByPos(season);
    else
        SortPlayersByName(season);
}

// The results table of report XML, after the tables; a page of its own when
// the first page is full. True when the page was broken.
[[nodiscard]] bool WriteResultsTableXml(MoxtnSeason& season, SeasonStatsRun& st, int rowsWritten) {
    ReportRun& run = *st.run;
    ReportOut& out = run.Out();
    const int tableFont = st.options.showMisc && st.options.showRankings ? 8 : 9;
    bool broken = false;
    if (rowsWritten + st.callbacks > kXmlRowsOnFirstPage) {
        out.Page();
        WriteTitle(season, st);
        out.Size(tableFont);
        out.EmptyLine();
        broken = true;
    }
    st.lastIndivOpponent.clear();
    out.EmptyLine();
    out.LinesPerInch(st.options.sandvb ? 6 : 8);
    WriteResultsHeaderXml(run.options(), out, season);
    CompileSeason(run.options(), season, TeamId(season), [&st](MoxtnSeason& s, MoxtnGame& match, int side) {
        WriteSeasonStatsResultLineXml(st, s, match, side);
    });
    SortPlayers(run.options(), season);
    if (run.options().sortBy == kSortByFlt) SortPlayersBySinglesFlight(season);
    out.CloseTable();
    out.EmptyLine();
    return broken;
}

// Report XML: 7 lines per inch when the tables and results are long.
void ChooseXmlLpi(MoxtnSeason& season, SeasonStatsRun& st) {
    int rows = st.resultLines + season.PairCount();
    for (int i = 0; i < season.PlayerCount(); ++i)
        if (HasSinglesRow(*season.PlayerAt(i))) ++rows;
    st.xmlLpi = rows > kXmlRowsAtSixLpi ? 7 : 6;
    st.run->Out().LinesPerInch(st.xmlLpi);
}

// The results list (markup and tab forms) or table (report XML) and the
// schedule legend; true when report XML broke the page for them.
[[nodiscard]] bool WriteResultsPart(MoxtnSeason& season, SeasonStatsRun& st, int rowsWritten) {
    ReportRun& run = *st.run;
    bool pageBroken = false;
    if (run.Xml()) {
        pageBroken = WriteResultsTableXml(season, st, rowsWritten);
    } else {
        run.Out().Size(8);
        run.Out().LinesPerInch(8);
        for (const ResultsListLine& line : st.results) {
            if (line.command)
                run.Line(line.text);
            else
                run.DataLine(line.text);
        }
    }
    WriteScheduleLegend(run);
    run.Out().EmptyLine();
    return pageBroken;
}

// The page of the individual doubles table of a season compiled from its
// match files: a new page with the title, unless report XML broke the page
// already.
void WriteDoublesPageTop(MoxtnSeason& season, SeasonStatsRun& st, bool pageBroken) {
    if (pageBroken) return;
    st.run->Out().Page();
    WriteTitle(season, st);
    st.run->Out().Indent("0.50");
}

void WriteDoublesPart(MoxtnSeason& season, SeasonStatsRun& st, StatsTableWriter& tables) {
    ReportRun& run = *st.run;
    const StatsTableOptions& o = st.options;
    const int size = o.showMisc && o.showRankings ? 8 : 9;
    // Report XML sets this size with a font element of its own.
    if (run.Xml())
        run.Out().Font("", size);
    else
        run.Out().Size(size);
    run.Out().EmptyLine();
    tables.WriteDoublesTable(season);
}

}  // namespace

bool IsCareerFileRun() { return gCareerFileRun; }

bool WriteSeasonStatsReport(const MainOptions& options, MoxtnSeason& season, const std::string& path, int mode,
                            std::string* error) {
    LeftOutRun leftOut("Season statistics");
    ReportRun run;
    if (!run.Open(options, path, ChooseReportForm(true), error)) return false;
    const bool careerFile = mode == kStatsOfCareerFile;
    gCareerFileRun = careerFile;
    SeasonStatsRun st;
    st.run = &run;
    st.options = MakeStatsTableOptions(options, season, careerFile);
    const StatsTableOptions& o = st.options;
    ReportOut& out = run.Out();
    const bool flt = options.sortBy == kSortByFlt;
    if (o.showCareer) {
        options.ReloadCareer();
        NoteUnreadSeasonFiles(gCareer);
    }
    CareerTotalsIndex careerTotals(gCareer);

    WriteTitle(season, st);
    if (!careerFile) {
        BuildResultsHeader(run, st.results, season);
        CompileSeason(options, season, TeamId(season), [&st](MoxtnSeason& s, MoxtnGame& match, int side) {
            WriteSeasonStatsResultLine(st, s, match, side);
        });
    }
    SortPlayers(options, season);
    if (run.Xml()) ChooseXmlLpi(season, st);
    if (!careerFile) WriteTeamRecordLines(season, run, {.xmlFontSize = 9});
    const int tableFont = TableFontSize(o);
    out.Size(tableFont);
    out.EmptyLine();
    if (careerFile) out.Indent("1.10");

    StatsTableWriter tables(run, o, careerTotals);
    int rowsWritten = 0;
    if (flt) SortPlayersBySinglesFlight(season);
    const Sport sport = o.sport();
    if (sport.ShowsSingles()) rowsWritten += tables.WriteSinglesTable(season);
    if (flt) SortPairsByFlight(season);
    if (sport.ShowsDoubles() && !careerFile) rowsWritten += tables.WritePairsTable(season);

    const bool pageBroken = !careerFile && WriteResultsPart(season, st, rowsWritten);
    if (sport.ShowsDoubles() && !careerFile) WriteDoublesPageTop(season, st, pageBroken);
    if (sport.ShowsDoubles()) WriteDoublesPart(season, st, tables);
    const bool ok = run.Close(error);
    if (ok) leftOut.Finish("Complete");
    return ok;
}

void BuildResultsHeader(const ReportRun& run, std::vector<ResultsListLine>& lines, const MoxtnSeason& season) {
    const StatsTableOptions o = MakeStatsTableOptions(run.options(), season, false);
    if (run.Tabbed()) {
        std::string line = Format("%s\t%s\t%s\t%s\t", "", "Date", "", "Opponent");
        line += Format("%s\t%s\t", "", "Score");
        line += Format("%s\t", "Overall");
        line += StrCenter(o.confLabel, 8) + "\t";
        line += "Nation\tRegion\t";
        lines.push_back({line, false});
        return;
    }
    lines.push_back({"<bold>", true});
    lines.push_back({"<rev>", true});
    std::string line = Format("%2s%-20s %2s %-30s ", "", "Date", "", "Opponent");
    line += Format("%-3s %5s ", "", "Score");
    line += Format("%8s ", "Overall");
    if (MarkupConferenceColumn(o)) line += Format("%-9s", StrCenter(o.confLabel, 8).c_str());
    line += "Nation Region ";
    lines.push_back({line, false});
    lines.push_back({"</rev>", true});
    lines.push_back({"</bold>", true});
}

namespace {

void WriteSeasonStatsResultLine(SeasonStatsRun& st, MoxtnSeason& season, MoxtnGame& match, int side) {
    ++st.callbacks;
    if (side >= 0 && match.indivonly) return;
    const bool tabbed = st.run->Tabbed();
    const MatchCells c = CellsOf(season, match, side);
    std::string line;
    if (tabbed) {
        line = Format("%s\t%s\t%s\t%s\t", c.marks.c_str(), c.date.c_str(), c.where.c_str(), c.opponent.c_str());
    } else {
        line = Format("%2s%-20s %2s %-30s ", c.marks.c_str(), DottedDate(c.date, 20).c_str(), c.where.c_str(),
                      DotFilled(c.opponent, 30).c_str());
    }
    if (PlayedTeamMatch(match, side)) {
        const std::string result = ResultText(match, c.result);
        const int own = match.FinalScore(side);
        const int opp = match.FinalScore(1 - side);
        const TeamTallies& t = season.tallies;
        const std::string nat = match.TeamNatRankPrefix(side);
        const std::string reg = match.TeamRegRankPrefix(side);
        if (tabbed) {
            line += Format("%s\t%i-%i\t", StrTrim(result).c_str(), own, opp);
            line += TabbedRecord(t, kTallyAll) + "\t";
            line += TabbedRecord(t, kTallyConference) + "\t";
            line += Format("%s\t%s\t", nat.c_str(), reg.c_str());
        } else {
            line += Format("%-3s %2i-%-2i ", result.c_str(), own, opp);
            line += MarkupRecord(t, kTallyAll) + " ";
            if (MarkupConferenceColumn(st.options)) line += MarkupRecord(t, kTallyConference) + " ";
            line += Format("%6s %6s ", nat.c_str(), reg.c_str());
        }
    } else {
        line += TimeAndPlaceText(match, tabbed ? "%s\t%s" : "%s (%s)");
    }
    st.results.push_back({line, false});
    ++st.resultLines;
}

}  // namespace

void WriteResultsHeaderXml(const MainOptions& options, ReportOut& out, const MoxtnSeason& season) {
    const StatsTableOptions o = MakeStatsTableOptions(options, season, false);
    std::vector<XmlColumn> columns = {{3, kRpxAlignRight, ""},         {14, kRpxAlignLeft, "Date"},
                                      {3, kRpxAlignRight, ""},         {30, kRpxAlignLeft, "Opponent"},
                                      {3, kRpxAlignCenter, ""},        {7, kRpxAlignCenter, "Score"},
                                      {8, kRpxAlignCenter, "Overall"}, {8, kRpxAlignCenter, o.confLabel},
                                      {7, kRpxAlignCenter, "Nat'l"},   {7, kRpxAlignCenter, "Reg'l"}};
    if (!XmlConferenceColumn(o)) columns.erase(columns.begin() + 7);
    OpenHeadedXmlTable(out, columns);
    out.ReRuleRows(RpxRowRules::kNone);
    out.font().bold = 0;
}

namespace {

void WriteSeasonStatsResultLineXml(SeasonStatsRun& st, MoxtnSeason& season, MoxtnGame& match, int side) {
    ReportOut& out = st.run->Out();
    const bool indivDual = side >= 0 && match.indivonly;
    const std::string opponentId = side >= 0 ? StrTrimRight(std::string(match.TeamId(1 - side))) : "";
    if (indivDual && !st.lastIndivOpponent.empty() && opponentId == st.lastIndivOpponent) return;
    const MatchCells c = CellsOf(season, match, side);
    out.OpenRow();
    out.font().size = kResultsFontSize;
    out.Cell(c.marks);
    out.Cell(c.date);
    out.Cell(c.where);
    out.Cell(c.opponent);
    if (PlayedTeamMatch(match, side)) {
        const TeamTallies& t = season.tallies;
        out.font().size = kResultsFontSize;
        out.Cell(ResultMark(static_cast<MatchResult>(c.result), match.suspended != 0));
        out.Cell(Format("%i-%i", match.FinalScore(side), match.FinalScore(1 - side)));
        out.Cell(StrTrim(MarkupRecord(t, kTallyAll)));
        if (XmlConferenceColumn(st.options)) out.Cell(StrTrim(MarkupRecord(t, kTallyConference)));
        out.Cell(match.TeamNatRankPrefix(side));
        out.Cell(match.TeamRegRankPrefix(side));
    } else {
        out.Cell("");
        out.PlacedText(TimeAndPlaceText(match), true);
    }
    out.CloseRow();
    st.lastIndivOpponent = indivDual ? opponentId : "";
}

}  // namespace
