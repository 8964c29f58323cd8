// The career statistics reports of "career.ind": the career summary (every
// player's career records with the seasons played, singles and doubles
// tables) and the individual career statistics (one line per season and a
// career total line for each chosen player).
#include <string>
#include <vector>

#include "common/RpxXml.h"
#include "common/Saturating.h"
#include "common/StrUtils.h"
#include "match/Sport.h"
#include "season/LeftOut.h"
#include "season/MainOptions.h"
#include "season/MoxUtilities.h"
#include "stats/Career.h"
#include "stats/CareerReports.h"
#include "stats/ReportRun.h"
#include "stats/ReportSorts.h"
#include "stats/ReportValues.h"
#include "stats/Season.h"
#include "stats/TitleBlocks.h"
#include "stats/XmlTable.h"

namespace {

constexpr int kSummaryPageLines = 55;
constexpr int kIndivPlayersPerPage = 3;
constexpr int kBodyFontSize = 9;

bool Empty(const WltCount& c) { return c.won == 0 && c.lost == 0; }

WltCount Dual(const WltCount& overall, const WltCount& tour) {
    return WltCount{SaturatedDifference(overall.won, tour.won), SaturatedDifference(overall.lost, tour.lost), 0};
}

std::string Name(const SeasonPlayerRecord& r) { return std::string(FieldText(r.name)); }

// A won-lost cell of the markup form: "%*i-%-*i", or "-" on both sides for
// an empty pair.
std::string MarkupPair(const WltCount& c, int width) {
    if (Empty(c)) return Format(" %*s-%-*s", width, "-", width, "-");
    return Format(" %*i-%-*i", width, c.won, width, c.lost);
}

std::string TabPair(const WltCount& c) { return Empty(c) ? std::string("---\t") : Format("%i-%i\t", c.won, c.lost); }

std::string XmlPair(const WltCount& c) { return Empty(c) ? std::string("---") : Format("%i-%i", c.won, c.lost); }

// The cells after the name and overall record of one table line: the
// positions, the dual pair (unless left out), the tournament pair and, in
// the forms that have it, the conference pair.
struct LineCells {
    std::vector<WltCount> positions;
    bool withDual = true;
    WltCount dual{};
    WltCount tour{};
    WltCount conf{};
};

LineCells SinglesCells(const SeasonPlayerRecord& r, int n, bool squash) {
    LineCells cells;
    for (int p = 1; p <= n; ++p) cells.positions.push_back(r.singles[p]);
    cells.withDual = !squash;
    cells.dual = Dual(r.singles[0], r.singlesTour);
    cells.tour = r.singlesTour;
    cells.conf = r.confSingles;
    return cells;
}

LineCells DoublesCells(const SeasonPlayerRecord& r, int m) {
    LineCells cells;
    for (int p = 1; p <= m; ++p) cells.positions.push_back(r.doubles[p]);
    cells.dual = Dual(r.doubles[0], r.doublesTour);
    cells.tour = r.doublesTour;
    cells.conf = r.confDoubles;
    return cells;
}

std::string MarkupCells(const LineCells& cells, int width, bool withConf) {
    std::string out;
    for (const WltCount& c : cells.positions) out += MarkupPair(c, width);
    if (cells.withDual) out += MarkupPair(cells.dual, width);
    out += MarkupPair(cells.tour, width);
    if (withConf) out += MarkupPair(cells.conf, width);
    return out;
}

std::string TabCells(const LineCells& cells) {
    std::string out;
    for (const WltCount& c : cells.positions) out += TabPair(c);
    if (cells.withDual) out += TabPair(cells.dual);
    out += TabPair(cells.tour);
    return out;
}

// The state of one run of either report, made by the run and given to its
// section writers.
struct CareerReportRun {
    explicit CareerReportRun(const MainOptions& options) : sport(SportOf(options)) {}
    const CareerHistory* history = nullptr;  // summary: the seasons texts of the season records
    Sport sport;
    int pageCounter = 0;  // individual: the players on the page so far
};

// ---------------------------------------------------------------- summary

// The title block, then the body's size: the viewer sets the tables in a
// smaller font under an empty line, the text forms only size them (smaller
// still for the wider squash table).
void WriteSummaryPageTop(ReportRun& run, const CareerReportRun& s, MoxtnSeason& season) {
    WriteReportTitle(run, season, "Career Summary", 10, 6);
    ReportOut& out = run.Out();
    if (run.Xml()) {
        out.LinesPerInch(6);
        out.Font("", kBodyFontSize);
        out.EmptyLine();
    } else {
        out.Size(s.sport.IsSquash() ? 9 : 10);
    }
}

// One summary table's heading in each form.
struct SummaryHeading {
    const char* title;  // the text forms' title above the table
    const char* boxTitle;  // report XML: the boxed title above the table
    std::string tabbed;  // the tab-separated heading line
    std::string markup;  // the markup heading line
    std::vector<XmlColumn> columns;  // report XML columns and their header cells
};

SummaryHeading SinglesHeading(const CareerReportRun& s) {
    SummaryHeading h{"SINGLES",
                     "Career Singles",
                     "Player\tOverall\t",
                     Format("%-20s %7s", "Player", "Overall"),
                     {{20, kRpxAlignLeft, "Player"}, {7, kRpxAlignCenter, "Overall"}}};
    for (int p = 1; p <= s.sport.SinglesPositions(); ++p) {
        const bool exhibition = IsExhibitionPosition(p);
        h.tabbed += exhibition ? std::string("Exh.\t") : Format("%i\t", p);
        h.markup += exhibition ? std::string("  Exh ") : Format("   %i  ", p);
        h.columns.push_back({5, kRpxAlignCenter, exhibition ? std::string("Exh") : Format("%i", p)});
    }
    if (s.sport.ShowsDoubles()) {
        h.columns.push_back({7, kRpxAlignCenter, "Dual"});
    }
    h.tabbed += s.sport.IsSquash() ? "Tour\tSeasons" : "Dual\tTour\tSeasons";
    h.markup += s.sport.IsSquash() ? Format("%5s   %s", "Tour", "Seasons")
                                   : Format("%5s %5s   %s", " Dual", " Tour", "Seasons");
    h.columns.insert(h.columns.end(),
                     {{7, kRpxAlignCenter, "Tour"}, {7, kRpxAlignCenter, "Conf"}, {20, kRpxAlignLeft, "Seasons"}});
    return h;
}

SummaryHeading DoublesHeading(const CareerReportRun& s) {
    SummaryHeading h{"DOUBLES",
                     "Career Doubles",
                     "Player\tOverall\t",
                     Format("%-20s %9s", "Player", "Overall "),
                     {{21, kRpxAlignLeft, "Player"}, {9, kRpxAlignCenter, "Overall"}}};
    for (int p = 1; p <= s.sport.DoublesPositions(); ++p) {
        h.tabbed += Format("%i\t", p);
        h.markup += Format("    %i   ", p);
        h.columns.push_back({7, kRpxAlignCenter, IsExtraPairPosition(p) ? std::string("Ext") : Format("%i", p)});
    }
    h.tabbed += "Dual\tTour\tSeasons";
    h.markup += Format("%7s %7s   %s", "Dual ", "Tour ", "Seasons");
    h.columns.insert(h.columns.end(), {{9, kRpxAlignCenter, "Dual"},
                                       {9, kRpxAlignCenter, "Tour"},
                                       {9, kRpxAlignCenter, "Conf"},
                                       {21, kRpxAlignLeft, "Seasons"}});
    return h;
}

// The table heading of the report XML form: the section's title box, then
// the table with its ruler and header row.
void WriteXmlTableHeading(ReportOut& out, const SummaryHeading& h) {
    out.Indent("3.05");
    out.TextTable(h.boxTitle, 20, 1, kRpxAlignCenter, 5, 0);
    out.Indent("left");
    out.font().bold = 0;
    out.EmptyLine();
    OpenHeadedXmlTable(out, h.columns, 0);
    out.font().bold = 0;
    out.ReRuleRows(RpxRowRules::kNone);
}

// A table heading in the run's form; titled, the text forms put the
// table's title above it.
void WriteSummaryHeading(ReportRun& run, const SummaryHeading& h, bool titled) {
    switch (run.form()) {
        case ReportForm::kXml: WriteXmlTableHeading(run.Out(), h); return;
        case ReportForm::kTabbed:
            if (titled) run.Put(std::string(h.title) + "\n\n");
            run.Line(h.tabbed);
            return;
        case ReportForm::kMarkup:
        case ReportForm::kHtml:
            if (titled) run.Put("<bold>\n" + StrCenter(std::string(h.title), 90) + "\n</bold>\n\n");
            run.BannerLine(h.markup);
            return;
    }
}

// The column widths of a summary table's markup lines.
struct MarkupWidths {
    int name;  // the dot-filled name
    int overall;  // each side of the overall pair
    int pair;  // each side of the other pairs
};

// One player's line: the name, the overall pair, the cells and the seasons.
void WriteSummaryLine(ReportRun& run, const CareerReportRun& s, const SeasonPlayerRecord& r, const WltCount& all,
                      const LineCells& cells, const MarkupWidths& w) {
    const std::string name = Name(r);
    const std::string years = s.history->YearsText(name);
    ReportOut& out = run.Out();
    switch (run.form()) {
        case ReportForm::kXml:
            out.OpenRow();
            out.Cell(name);
            out.Cell(Format("%i-%i", all.won, all.lost));
            for (const WltCount& c : cells.positions) out.Cell(XmlPair(c));
            if (cells.withDual) out.Cell(XmlPair(cells.dual));
            out.Cell(XmlPair(cells.tour));
            out.Cell(XmlPair(cells.conf));
            out.Cell(years);
            out.CloseRow();
            return;
        case ReportForm::kTabbed:
            run.DataLine(Format("%s\t%i-%i\t", name.c_str(), all.won, all.lost) + TabCells(cells) + years);
            return;
        case ReportForm::kMarkup:
        case ReportForm::kHtml:
            run.DataLine(Format("%-*s %*i-%-*i", w.name, DotFilled(name, w.name).c_str(), w.overall, all.won, w.overall,
                                all.lost) +
                         MarkupCells(cells, w.pair, false) + "  " + years);
            return;
    }
}

void WriteSummarySinglesHeading(ReportRun& run, const CareerReportRun& s, bool show) {
    if (show) WriteSummaryHeading(run, SinglesHeading(s), !s.sport.IsSquash());
}

void WriteSummarySinglesLine(ReportRun& run, const CareerReportRun& s, const SeasonPlayerRecord& r) {
    WriteSummaryLine(run, s, r, r.singles[0], SinglesCells(r, s.sport.SinglesPositions(), s.sport.IsSquash()),
                     {20, 3, 2});
}

void WriteSummaryDoublesHeading(ReportRun& run, const CareerReportRun& s, bool show) {
    if (show) WriteSummaryHeading(run, DoublesHeading(s), true);
}

void WriteSummaryDoublesLine(ReportRun& run, const CareerReportRun& s, const SeasonPlayerRecord& r, int nameWidth) {
    const int w = nameWidth == 0 ? 20 : nameWidth;
    WriteSummaryLine(run, s, r, r.doubles[0], DoublesCells(r, s.sport.DoublesPositions()), {w, 4, 3});
}

// One table of the summary: the heading, then a line per player with
// results of its kind, breaking the page every kSummaryPageLines lines.
void WriteSummarySection(ReportRun& run, const CareerReportRun& s, MoxtnSeason& season, bool singles) {
    auto heading = [&] {
        if (singles)
            WriteSummarySinglesHeading(run, s, true);
        else
            WriteSummaryDoublesHeading(run, s, true);
    };
    ReportOut& out = run.Out();
    int lines = 0;
    heading();
    for (int i = 0; i < season.PlayerCount(); ++i) {
        const SeasonPlayerRecord& r = *season.PlayerAt(i);
        if (Empty(singles ? r.singles[0] : r.doubles[0])) continue;
        if (lines >= kSummaryPageLines) {
            out.CloseTable();
            out.Page();
            WriteSummaryPageTop(run, s, season);
            heading();
            lines = 0;
        }
        if (singles)
            WriteSummarySinglesLine(run, s, r);
        else
            WriteSummaryDoublesLine(run, s, r, 0);
        ++lines;
    }
    out.CloseTable();
    out.EmptyLine();
}

}  // namespace

bool WriteCareerSummaryReport(const MainOptions& options, MoxtnSeason& career, MoxtnSeason& seasons,
                              const std::string& path, std::string* error) {
    LeftOutRun leftOut("Career statistics");
    NoteUnreadSeasonFiles(seasons);
    CareerReportRun s(options);
    ReportRun run;
    if (!run.Open(options, path, ChooseReportForm(true), error)) return false;
    WriteSummaryPageTop(run, s, career);
    SortPlayersByNameAndSeason(career);
    SortPlayersByNameAndSeason(seasons);
    const CareerHistory history(seasons, career);
    s.history = &history;
    if (s.sport.ShowsSingles()) WriteSummarySection(run, s, career, true);
    if (s.sport.ShowsDoubles()) {
        if (s.sport.ShowsSingles()) {
            run.Out().Page();
            WriteSummaryPageTop(run, s, career);
        }
        WriteSummarySection(run, s, career, false);
    }
    const bool ok = run.Close(error);
    if (ok) leftOut.Finish("");
    return ok;
}

// ---------------------------------------------------------------- individual

namespace {

// The heading of a player's singles or doubles table ("SINGLES" or
// "DOUBLES" as kind); the position extra (0: none) is labelled "Ext".
void WriteIndivHeading(ReportRun& run, const char* kind, int positions, int extra, bool squash) {
    if (run.Tabbed()) {
        std::string line = std::string(kind) + "\tTotal\t";
        for (int p = 1; p <= positions; ++p) line += p == extra ? std::string("Ext\t") : Format("%i\t", p);
        run.Line(line + (squash ? "Tour" : "Dual\tTour"));
        return;
    }
    std::string line = Format("%-10s %7s", kind, " Total ");
    for (int p = 1; p <= positions; ++p) line += p == extra ? std::string("  Ext ") : Format("   %i  ", p);
    line += squash ? Format("%5s", "Tour") : Format("%5s %5s %5s", "Dual", "Tour", "Conf");
    run.BannerLine(line);
}

// One line of a player's table: the season's label (or "Totals"), the
// overall pair and the cells.
void WriteIndivLine(ReportRun& run, const SeasonPlayerRecord& r, const WltCount& all, const LineCells& cells) {
    const std::string label(FieldText(r.label));
    if (run.Tabbed())
        run.DataLine(Format("%s\t%i-%i\t", label.c_str(), all.won, all.lost) + TabCells(cells));
    else
        run.DataLine(Format("%-10s %3i-%-3i", label.c_str(), all.won, all.lost) + MarkupCells(cells, 2, true));
}

void WriteIndivPlayerHeading(ReportRun& run, CareerReportRun& s, const std::string& name, MoxtnSeason& season) {
    ReportOut& out = run.Out();
    if (run.Tabbed()) {
        out.EmptyLine();
        out.Text(name);
        out.EmptyLine();
        return;
    }
    if (++s.pageCounter == kIndivPlayersPerPage + 1) {
        s.pageCounter = 1;
        out.Page();
        WriteReportTitle(run, season, "Individual Career Statistics", 10, 6);
        out.Size(10);
    }
    out.EmptyLine();
    run.Put("<bold>\n");
    out.Size(11);
    out.LinesPerInch(5);
    out.Text(name);
    out.Size(10);
    out.LinesPerInch(6);
    run.Put("</bold>\n");
    out.EmptyLine();
}

void WriteIndivSinglesHeading(ReportRun& run, const CareerReportRun& s, bool show) {
    if (show) WriteIndivHeading(run, "SINGLES", s.sport.SinglesPositions(), 0, s.sport.IsSquash());
}

void WriteIndivSinglesLine(ReportRun& run, const CareerReportRun& s, const SeasonPlayerRecord& r) {
    WriteIndivLine(run, r, r.singles[0], SinglesCells(r, s.sport.SinglesPositions(), s.sport.IsSquash()));
}

void WriteIndivDoublesHeading(ReportRun& run, const CareerReportRun& s, bool show) {
    if (show) WriteIndivHeading(run, "DOUBLES", s.sport.DoublesPositions(), kExtraPairPosition, false);
}

void WriteIndivDoublesLine(ReportRun& run, const CareerReportRun& s, const SeasonPlayerRecord& r) {
    WriteIndivLine(run, r, r.doubles[0], DoublesCells(r, s.sport.DoublesPositions()));
}

}  // namespace

bool WriteIndividualCareerReport(const MainOptions& options, MoxtnSeason& seasons, MoxtnSeason& career,
                                 const std::vector<std::string>& names, const std::vector<bool>& selected,
                                 const std::string& path, std::string* error) {
    LeftOutRun leftOut("Individual career statistics");
    NoteUnreadSeasonFiles(seasons);
    CareerReportRun s(options);
    // The viewer has no form of this report: it is markup then.
    ReportRun run;
    if (!run.Open(options, path, ChooseReportFormWithoutXml(), error)) return false;
    ReportOut& out = run.Out();
    WriteReportTitle(run, seasons, "Individual Career Statistics", 10, 6);
    out.Size(10);
    SortPlayersByNameAndSeason(seasons);
    CareerHistory history(seasons, career);
    for (const std::size_t i : ShownCareerPlayers(names, selected, true)) {
        const std::string& name = names[i];
        WriteIndivPlayerHeading(run, s, name, seasons);
        const auto forEachSeason = [&](void (*write)(ReportRun&, const CareerReportRun&, const SeasonPlayerRecord&)) {
            for (const SeasonPlayerRecord* r : history.Seasons(name)) write(run, s, *r);
            write(run, s, history.Total(name));
        };
        if (s.sport.ShowsSingles()) {
            WriteIndivSinglesHeading(run, s, true);
            forEachSeason(&WriteIndivSinglesLine);
            out.EmptyLine();
        }
        if (s.sport.ShowsDoubles()) {
            WriteIndivDoublesHeading(run, s, true);
            forEachSeason(&WriteIndivDoublesLine);
        }
        out.EmptyLine();
        out.EmptyLine();
    }
    const bool ok = run.Close(error);
    if (ok) leftOut.Finish("");
    return ok;
}
