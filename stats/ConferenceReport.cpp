#include "stats/ConferenceReport.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/GalList.h"
#include "common/RpxXml.h"
#include "common/StrUtils.h"
#include "season/LeftOut.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "stats/Conference.h"
#include "stats/ReportRun.h"
#include "stats/ReportValues.h"
#include "stats/Season.h"
#include "stats/TitleBlocks.h"

namespace {

// What the leaders tables are chosen from.
struct LeaderSource {
    MoxtnSeason& season;
    LeaderLimits limits;
};

// One row of a leaders table: the player or pair and the record there.
struct LeaderLine {
    std::string label;
    WltCount record;
};

// The label column of a leaders table, in markup characters and in report
// XML tab width.
struct LabelWidth {
    int markup;
    int xml;
};
constexpr LabelWidth kSinglesLabel{30, 28};
constexpr LabelWidth kDoublesLabel{50, 42};

// The markup standings are indented so far; as no line starts at the
// margin, no team or division name can read as a markup command.
constexpr int kStandingsIndent = 13;

void Add(GalList* lines, const std::string& text) { GalListAddStr(lines, text.c_str()); }

std::string ConfAbbreviation(const MainOptions& options) { return ConferenceColumnLabel(options.confAbb); }

std::string Pct(const WltCount& r) { return PctText(r.won, r.lost); }

// A report XML table ends with an empty text under it.
void EndTable(ReportOut& out) {
    out.CloseTable();
    out.Text("");
}

// ---- Standings

void WriteDivisionStandingsTable(const MainOptions& options, ReportOut& out, int division) {
    RpxTable table;
    table.shading = 2;
    table.padding = 2;
    out.OpenTable(table);
    out.OpenRuler();
    out.Tab(25, kRpxAlignLeft);
    out.Tab(14, kRpxAlignRight);
    out.Tab(3, kRpxAlignLeft);
    out.Tab(14, kRpxAlignRight);
    out.CloseRuler();
    out.font().bold = 1;
    out.OpenHeaderRow();
    for (const std::string& cell : {std::string(), ConfAbbreviation(options), std::string(), std::string("Overall")})
        out.HeaderCell(cell);
    out.CloseHeaderRow();
    out.font().bold = 0;

    out.OpenRuler();
    const std::pair<int, int> tabs[] = {{25, kRpxAlignLeft}, {7, kRpxAlignRight}, {7, kRpxAlignRight},
                                        {3, kRpxAlignLeft},  {7, kRpxAlignRight}, {7, kRpxAlignRight}};
    for (const auto& [width, align] : tabs) out.Tab(width, align);
    out.CloseRuler();
    out.ReRuleRows(RpxRowRules::kBelow);
    out.font().bold = 1;
    out.OpenHeaderRow();
    for (const std::string& cell : {DivisionName(division), std::string("W-L"), std::string("Pct."), std::string(),
                                    std::string("W-L"), std::string("Pct.")})
        out.HeaderCell(cell);
    out.CloseHeaderRow();
    out.font().bold = 0;
    out.ReRuleRows(RpxRowRules::kNone);

    for (const ConferenceTeamSummary* entry : DivisionStandings(division)) {
        const WltCount conf = StandingsRecord(*entry, kTallyConference);
        const WltCount all = StandingsRecord(*entry, kTallyAll);
        out.OpenRow();
        out.Cell(std::string(FieldText(entry->team.name)));
        out.Cell(WonLostText(conf.won, conf.lost));
        out.Cell(Pct(conf));
        out.Cell("");
        out.Cell(WonLostText(all.won, all.lost));
        out.Cell(Pct(all));
        out.CloseRow();
    }
    EndTable(out);
}

// Report XML: a table per division. Markup: the padded lines of every
// division, one empty line further down.
void WriteStandings(ReportRun& run) {
    if (run.Xml()) {
        for (int d : StandingsDivisions()) WriteDivisionStandingsTable(run.options(), run.Out(), d);
        return;
    }
    GalList lines;
    GalListInit(&lines);
    BuildStandingsLines(run.options(), &lines);
    run.Line("");
    const std::string indent(kStandingsIndent, ' ');
    for (int i = 0; i < GalListCount(&lines); ++i) run.Line(indent + GalListStr(&lines, i));
    GalListFree(&lines);
}

// A section's title block, then its body's size and line spacing and, in
// report XML, the empty hover line the body starts under.
void OpenSection(ReportRun& run, const std::string& title, int titleSize, int titleLpi, int size, int lpi) {
    ReportOut& out = run.Out();
    WriteStandingsReportTitle(run, title, titleSize, titleLpi);
    out.Size(size);
    out.LinesPerInch(lpi);
    out.font().bold = 0;
    out.PlacedText("", true);
}

void WriteStandingsSection(ReportRun& run) {
    ReportOut& out = run.Out();
    OpenSection(run, "Standings", 11, 5, 10, 5);
    out.EmptyLine();
    out.Indent("1.00");
    WriteStandings(run);
    out.Indent("left");
    out.Page();
}

// ---- Leaders

std::vector<LeaderLine> SinglesLeaders(LeaderSource& source, int position) {
    std::vector<LeaderLine> lines;
    for (const SeasonPlayerRecord* r :
         SelectSinglesLeaders(source.season, position, source.limits.singlesEntries, source.limits.singlesMin))
        lines.push_back({LeaderLabel(*r), r->singles[position]});
    return lines;
}

std::vector<LeaderLine> DoublesLeaders(LeaderSource& source, int position) {
    std::vector<LeaderLine> lines;
    for (const DoublesPairRecord* r :
         SelectDoublesLeaders(source.season, position, source.limits.doublesEntries, source.limits.doublesMin))
        lines.push_back({LeaderLabel(*r), r->doubles[position]});
    return lines;
}

void WriteLeadersTableXml(ReportOut& out, const std::string& title, const std::vector<LeaderLine>& rows,
                          int labelWidth) {
    RpxTable table;  // border "none", padding 2, no shading
    out.OpenTable(table);
    out.OpenRuler();
    out.Tab(labelWidth, kRpxAlignLeft);
    out.Tab(8, kRpxAlignRight);
    out.Tab(8, kRpxAlignRight);
    out.CloseRuler();
    out.font().bold = 1;
    out.OpenHeaderRow();
    out.HeaderCell(title);
    out.HeaderCell("W-L");
    out.HeaderCell("Pct.");
    out.CloseHeaderRow();
    out.font().bold = 0;
    for (const LeaderLine& row : rows) {
        out.OpenRow();
        out.Cell(row.label);
        out.Cell(WonLostText(row.record.won, row.record.lost));
        out.Cell(Pct(row.record));
        out.CloseRow();
    }
    EndTable(out);
}

// Report XML: a table where the output stands. Markup: the table's lines and
// an empty line at the end of column.
void WriteLeadersTable(ReportRun& run, const std::string& title, const std::vector<LeaderLine>& rows, LabelWidth width,
                       std::vector<std::string>& column) {
    if (run.Xml()) {
        WriteLeadersTableXml(run.Out(), title, rows, width.xml);
        return;
    }
    column.push_back(Format("%-*s %3s-%-3s %5s", width.markup, title.c_str(), "W", "L", "Pct."));
    for (const LeaderLine& row : rows)
        column.push_back(Format("%-*s %3i-%-3i %5s", width.markup, DotFilled(row.label, width.markup).c_str(),
                                row.record.won, row.record.lost, Pct(row.record).c_str()));
    column.emplace_back();
}

// The singles tables and, beside them, the doubles tables. Report XML places
// each column's tables from the same height; markup sets the two columns
// side by side in its lines (in report XML the columns stay empty).
void WriteLeadersSection(ReportRun& run, LeaderSource& source) {
    const MainOptions& o = run.options();
    ReportOut& out = run.Out();
    OpenSection(run, "Individual Leaders", 9, 7, 8, 8);
    out.SaveCoord(kRpxCoordY, 1);
    if (o.squash && !o.sandvb) out.Indent("2.0");
    std::vector<std::string> left;
    for (int p : SinglesLeaderPositions(SportOf(o)))
        WriteLeadersTable(run, LeadersTitle(p, false), SinglesLeaders(source, p), kSinglesLabel, left);
    out.RestoreCoord(kRpxCoordY, 1);
    out.Indent(o.sandvb ? "1.8" : "3.5");
    std::vector<std::string> right;
    for (int p : DoublesLeaderPositions(SportOf(o)))
        WriteLeadersTable(run, LeadersTitle(p, true), DoublesLeaders(source, p), kDoublesLabel, right);
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i)
        run.Line(
            TwoColumnLine(i < left.size() ? left[i] : "", i < right.size() ? right[i] : "", kDoublesLabel.markup, 2));
}

}  // namespace

// ---------------------------------------------------------------- standings

void BuildStandingsLines(const MainOptions& options, GalList* lines) {
    for (int d : StandingsDivisions()) BuildDivisionStandings(options, lines, d);
}

void BuildDivisionStandings(const MainOptions& options, GalList* lines, int division) {
    const char* kRow = "%-30s %3s-%-3s %5s   %3s-%-3s %5s";
    Add(lines, Format("%-30s %-13s   %13s", "", StrCenter(ConfAbbreviation(options), 13).c_str(), "   Overall   "));
    Add(lines, Format(kRow, DivisionName(division).c_str(), "W", "L", "Pct", "W", "L", "Pct"));
    Add(lines, Format(kRow, "", "--", "--", "-----", "--", "--", "-----"));
    for (const ConferenceTeamSummary* entry : DivisionStandings(division)) {
        const WltCount conf = StandingsRecord(*entry, kTallyConference);
        const WltCount all = StandingsRecord(*entry, kTallyAll);
        Add(lines,
            Format("%-30s %3i-%-3i %5s   %3i-%-3i %5s", DotFilled(std::string(FieldText(entry->team.name)), 30).c_str(),
                   conf.won, conf.lost, Pct(conf).c_str(), all.won, all.lost, Pct(all).c_str()));
    }
    Add(lines, "");
}

// ---------------------------------------------------------------- the report

bool WriteConferenceStatsReport(const MainOptions& options, MoxtnSeason& season, const std::string& path,
                                std::string* error) {
    LeftOutRun leftOut("Conference statistics");
    ReportRun run;
    if (!run.Open(options, path, ChooseReportForm(false), error)) return false;
    LeaderSource leaders{season, CurrentLeaderLimits(options)};

    options.ShowStatus("Loading statistics ...");
    BuildConferenceSeason(options, season);
    options.ShowStatus("");

    if (options.includeMode == kIncludeAll) WriteStandingsSection(run);
    WriteLeadersSection(run, leaders);
    const bool ok = run.Close(error);
    if (ok) leftOut.Finish("");
    return ok;
}
