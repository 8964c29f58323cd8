#include "stats/ConferenceReport.h"

#include <string>
#include <vector>

#include "common/GalList.h"
#include "common/RpxXml.h"
#include "common/StrUtils.h"
#include "frame/LeftOut.h"
#include "frame/MainOptions.h"
#include "frame/MoxConfiguration.h"
#include "frame/MoxUtilities.h"
#include "stats/Conference.h"
#include "stats/ReportRun.h"
#include "stats/ReportValues.h"
#include "stats/Season.h"
#include "stats/TitleBlocks.h"

namespace {

// The run of one report: set at its start, read by the row writers.
struct ConferenceRun {
    MoxtnSeason* season = nullptr;
    ReportRun* report = nullptr;
    LeaderLimits limits;
    bool xml = false;
    bool squash = false;
    bool sandvb = false;
};

ConferenceRun gRun;

// Puts the run in place and clears it at the end, also when a compile
// throws, so the report-XML choice never outlives its run.
class RunScope {
public:
    explicit RunScope(const ConferenceRun& run) { gRun = run; }
    ~RunScope() { gRun = ConferenceRun{}; }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;
};

void Add(GalList* lines, const std::string& text) { GalListAddStr(lines, text.c_str()); }

std::string ConfAbbreviation(const MainOptions& options) { return ConferenceColumnLabel(options.confAbb); }

std::string Pct(const WltCount& r) { return PctText(r.won, r.lost); }

void LeadersTableXml(std::FILE* f, const std::string& title, int labelWidth) {
    RpxTable table;  // border "none", padding 2, no shading
    gRpxXml.OpenTable(f, table);
    gRpxXml.OpenRuler(f);
    gRpxXml.Tab(f, labelWidth, kRpxAlignLeft);
    gRpxXml.Tab(f, 8, kRpxAlignRight);
    gRpxXml.Tab(f, 8, kRpxAlignRight);
    gRpxXml.CloseRuler(f);
    gRpxXml.font.bold = 1;
    gRpxXml.OpenHeaderRow(f);
    gRpxXml.HeaderCell(f, title);
    gRpxXml.HeaderCell(f, "W-L");
    gRpxXml.HeaderCell(f, "Pct.");
    gRpxXml.CloseHeaderRow(f);
    gRpxXml.font.bold = 0;
}

void LeaderRowXml(std::FILE* f, const std::string& label, const WltCount& r) {
    gRpxXml.OpenRow(f);
    gRpxXml.Cell(f, label);
    gRpxXml.Cell(f, WonLostText(r.won, r.lost));
    gRpxXml.Cell(f, Pct(r));
    gRpxXml.CloseRow(f);
}

void EndTableXml(std::FILE* f) {
    gRpxXml.CloseTable(f);
    gRpxXml.Text(f, "");
}

std::string LeaderHeader(const std::string& title, int width) {
    return Format("%-*s %3s-%-3s %5s", width, title.c_str(), "W", "L", "Pct.");
}

std::string LeaderRow(const std::string& label, const WltCount& r, int width) {
    return Format("%-*s %3i-%-3i %5s", width, DotFilled(label, width).c_str(), r.won, r.lost, Pct(r).c_str());
}

// ---- The two sections

void WriteStandingsSection(const MainOptions& options, MoxtnSeason& season) {
    std::FILE* f = season.reportFile;
    if (gRun.xml) {
        WriteStandingsReportTitle(*gRun.report, "Standings", 11, 5);
        gRpxXml.font.size = 10;
        gRpxXml.Lpi(f, 5);
        gRpxXml.font.bold = 0;
        gRpxXml.Text(f, "", true);
        gRpxXml.Text(f, "");
        gRpxXml.Indent(f, "1.00");
        WriteStandingsXml(options, f);
        gRpxXml.Indent(f, "left");
        gRpxXml.Page(f);
        return;
    }
    WriteStandingsReportTitle(*gRun.report, "Standings", 11, 5);
    std::fputs("<size=10>\n<lpi=5>\n\n\n", f);
    GalList lines;
    GalListInit(&lines);
    BuildStandingsLines(options, &lines);
    WriteIndentedLines(f, &lines, 13);
    GalListFree(&lines);
    std::fputs("<page>\n", f);
}

void WriteLeadersSection(MoxtnSeason& season) {
    std::FILE* f = season.reportFile;
    const std::vector<int> singles = SinglesLeaderPositions(gRun.squash, gRun.sandvb);
    const std::vector<int> doubles = DoublesLeaderPositions(gRun.squash, gRun.sandvb);
    if (gRun.xml) {
        WriteStandingsReportTitle(*gRun.report, "Individual Leaders", 9, 7);
        gRpxXml.font.size = 8;
        gRpxXml.Lpi(f, 8);
        gRpxXml.font.bold = 0;
        gRpxXml.Text(f, "", true);
        gRpxXml.SaveCoord(f, kRpxCoordY, 1);
        if (!gRun.sandvb) {
            if (gRun.squash) gRpxXml.Indent(f, "2.0");
            for (int p : singles) BuildSinglesLeaders(p, nullptr);
        }
        gRpxXml.RestoreCoord(f, kRpxCoordY, 1);
        gRpxXml.Indent(f, gRun.sandvb ? "1.8" : "3.5");
        if (!gRun.squash)
            for (int p : doubles) BuildDoublesLeaders(p, nullptr);
        return;
    }
    WriteStandingsReportTitle(*gRun.report, "Individual Leaders", 9, 7);
    std::fputs("<size=8>\n<lpi=8>\n", f);
    GalList left;
    GalList right;
    GalListInit(&left);
    GalListInit(&right);
    for (int p : singles) {
        BuildSinglesLeaders(p, &left);
        Add(&left, "");
    }
    for (int p : doubles) {
        BuildDoublesLeaders(p, &right);
        Add(&right, "");
    }
    WriteTwoColumns(f, &left, &right, 50, 2);
    GalListFree(&left);
    GalListFree(&right);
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

void WriteStandingsXml(const MainOptions& options, std::FILE* file) {
    for (int d : StandingsDivisions()) WriteDivisionStandingsXml(options, file, d);
}

void WriteDivisionStandingsXml(const MainOptions& options, std::FILE* f, int division) {
    RpxTable table;
    table.shading = 2;
    table.padding = 2;
    gRpxXml.OpenTable(f, table);
    gRpxXml.OpenRuler(f);
    gRpxXml.Tab(f, 25, kRpxAlignLeft);
    gRpxXml.Tab(f, 14, kRpxAlignRight);
    gRpxXml.Tab(f, 3, kRpxAlignLeft);
    gRpxXml.Tab(f, 14, kRpxAlignRight);
    gRpxXml.CloseRuler(f);
    gRpxXml.font.bold = 1;
    gRpxXml.OpenHeaderRow(f);
    for (const std::string& cell : {std::string(), ConfAbbreviation(options), std::string(), std::string("Overall")})
        gRpxXml.HeaderCell(f, cell);
    gRpxXml.CloseHeaderRow(f);
    gRpxXml.font.bold = 0;

    gRpxXml.OpenRuler(f);
    const std::pair<int, int> tabs[] = {{25, kRpxAlignLeft}, {7, kRpxAlignRight}, {7, kRpxAlignRight},
                                        {3, kRpxAlignLeft},  {7, kRpxAlignRight}, {7, kRpxAlignRight}};
    for (const auto& [width, align] : tabs) gRpxXml.Tab(f, width, align);
    gRpxXml.CloseRuler(f);
    RpxReRuleRows(f, RpxRowRules::kBelow);
    gRpxXml.font.bold = 1;
    gRpxXml.OpenHeaderRow(f);
    for (const std::string& cell : {DivisionName(division), std::string("W-L"), std::string("Pct."), std::string(),
                                    std::string("W-L"), std::string("Pct.")})
        gRpxXml.HeaderCell(f, cell);
    gRpxXml.CloseHeaderRow(f);
    gRpxXml.font.bold = 0;
    RpxReRuleRows(f, RpxRowRules::kNone);

    for (const ConferenceTeamSummary* entry : DivisionStandings(division)) {
        const WltCount conf = StandingsRecord(*entry, kTallyConference);
        const WltCount all = StandingsRecord(*entry, kTallyAll);
        gRpxXml.OpenRow(f);
        gRpxXml.Cell(f, std::string(FieldText(entry->team.name)));
        gRpxXml.Cell(f, WonLostText(conf.won, conf.lost));
        gRpxXml.Cell(f, Pct(conf));
        gRpxXml.Cell(f, "");
        gRpxXml.Cell(f, WonLostText(all.won, all.lost));
        gRpxXml.Cell(f, Pct(all));
        gRpxXml.CloseRow(f);
    }
    EndTableXml(f);
}

// ---------------------------------------------------------------- leaders

void BuildSinglesLeaders(int position, GalList* lines) {
    if (!gRun.season) return;
    const auto rows = SelectSinglesLeaders(*gRun.season, position, gRun.limits.singlesEntries, gRun.limits.singlesMin);
    const std::string title = LeadersTitle(position, false);
    if (gRun.xml) {
        std::FILE* f = gRun.season->reportFile;
        LeadersTableXml(f, title, 28);
        for (const SeasonPlayerRecord* r : rows) LeaderRowXml(f, LeaderLabel(*r), r->singles[position]);
        EndTableXml(f);
        return;
    }
    Add(lines, LeaderHeader(title, 30));
    for (const SeasonPlayerRecord* r : rows) Add(lines, LeaderRow(LeaderLabel(*r), r->singles[position], 30));
}

void BuildDoublesLeaders(int position, GalList* lines) {
    if (!gRun.season) return;
    const auto rows = SelectDoublesLeaders(*gRun.season, position, gRun.limits.doublesEntries, gRun.limits.doublesMin);
    const std::string title = LeadersTitle(position, true);
    if (gRun.xml) {
        std::FILE* f = gRun.season->reportFile;
        LeadersTableXml(f, title, 42);
        for (const DoublesPairRecord* r : rows) LeaderRowXml(f, LeaderLabel(*r), r->doubles[position]);
        EndTableXml(f);
        return;
    }
    Add(lines, LeaderHeader(title, 50));
    for (const DoublesPairRecord* r : rows) Add(lines, LeaderRow(LeaderLabel(*r), r->doubles[position], 50));
}

// ---------------------------------------------------------------- the report

bool WriteConferenceStatsReport(const MainOptions& options, MoxtnSeason& season, const std::string& path,
                                std::string* error) {
    LeftOutRun leftOut("Conference statistics");
    ConferenceRun state;
    state.xml = UseReportViewer();
    state.squash = options.squash;
    state.sandvb = options.sandvb;
    state.season = &season;
    ReportRun report;
    if (!report.Open(options, path, state.xml ? ReportForm::kXml : ReportForm::kMarkup, error)) return false;
    state.report = &report;
    state.limits = CurrentLeaderLimits(options);
    RunScope scope(state);
    std::FILE* kept = season.reportFile;
    season.reportFile = report.file();

    options.ShowStatus("Loading statistics ...");
    BuildConferenceSeason(options, season);
    options.ShowStatus("");

    if (options.includeMode == kIncludeAll) WriteStandingsSection(options, season);
    WriteLeadersSection(season);
    season.reportFile = kept;
    const bool ok = report.Close(error);
    if (ok) leftOut.Finish("");
    return ok;
}
