// The career statistics reports of "career.ind": the career summary (every
// player's career records with the seasons played, singles and doubles
// tables) and the individual career statistics (one line per season and a
// career total line for each chosen player).
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/PersonNames.h"
#include "common/RpxXml.h"
#include "common/Saturating.h"
#include "common/ScopedValue.h"
#include "common/StrUtils.h"
#include "frame/LeftOut.h"
#include "frame/MainOptions.h"
#include "frame/MoxUtilities.h"
#include "stats/Career.h"
#include "stats/CareerReports.h"
#include "stats/ReportRun.h"
#include "stats/ReportSorts.h"
#include "stats/ReportValues.h"
#include "stats/Season.h"
#include "stats/TitleBlocks.h"

namespace {

constexpr int kSummaryPageLines = 55;
constexpr int kIndivPlayersPerPage = 3;
constexpr int kBodyFontSize = 9;

// The state of one summary run.
struct SummaryRun {
    ReportRun run;
    const SeasonYearsIndex* years = nullptr;  // the seasons texts of the season records
    bool squash = false;
    bool sandvb = false;
    int singlesPositions() const { return squash ? 10 : 6; }
    int doublesPositions() const { return sandvb ? 6 : 3; }
};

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

// ---------------------------------------------------------------- summary

void WriteSummaryPageTop(SummaryRun& s, MoxtnSeason& season) {
    std::FILE* f = s.run.file();
    if (s.run.Xml()) {
        WriteReportTitle(s.run, season, "Career Summary", 10, 6);
        gRpxXml.Lpi(f, 6);
        gRpxXml.Font(f, "", kBodyFontSize);
        gRpxXml.Text(f, "");
        return;
    }
    WriteReportTitle(s.run, season, "Career Summary", 10, 6);
    s.run.Put(s.squash ? "<size=9>\n" : "<size=10>\n");
}

// The table heading of the report XML form: the section's title box, then
// the table with its ruler and header row.
void WriteXmlTableHeading(std::FILE* f, const char* title, const std::vector<std::pair<int, int>>& tabs,
                          const std::vector<std::string>& headers) {
    gRpxXml.Indent(f, "3.05");
    RpxWriteTextTable(f, title, 20, 1, kRpxAlignCenter, 5, 0);
    gRpxXml.Indent(f, "left");
    gRpxXml.font.bold = 0;
    gRpxXml.Text(f, "");
    RpxTable table;
    table.shading = 2;
    table.padding = 0;
    gRpxXml.OpenTable(f, table);
    gRpxXml.OpenRuler(f);
    for (const auto& [width, align] : tabs) gRpxXml.Tab(f, width, align);
    gRpxXml.CloseRuler(f);
    RpxReRuleRows(f, RpxRowRules::kBelow);
    gRpxXml.font.bold = 1;
    gRpxXml.OpenHeaderRow(f);
    for (const std::string& h : headers) gRpxXml.HeaderCell(f, h);
    gRpxXml.CloseHeaderRow(f);
    gRpxXml.font.bold = 0;
    RpxReRuleRows(f, RpxRowRules::kNone);
}

void WriteXmlLine(std::FILE* f, const SeasonPlayerRecord& r, const WltCount& overall, const LineCells& cells,
                  const std::string& years) {
    gRpxXml.OpenRow(f);
    gRpxXml.Cell(f, Name(r));
    gRpxXml.Cell(f, Format("%i-%i", overall.won, overall.lost));
    for (const WltCount& c : cells.positions) gRpxXml.Cell(f, XmlPair(c));
    if (cells.withDual) gRpxXml.Cell(f, XmlPair(cells.dual));
    gRpxXml.Cell(f, XmlPair(cells.tour));
    gRpxXml.Cell(f, XmlPair(cells.conf));
    gRpxXml.Cell(f, years);
    gRpxXml.CloseRow(f);
}

SummaryRun* gSummary = nullptr;

}  // namespace

void WriteSummarySinglesHeading(std::FILE* f, bool show) {
    if (!show) return;
    SummaryRun& s = *gSummary;
    const int n = s.singlesPositions();
    if (s.run.form() == ReportForm::kTabbed) {
        if (!s.squash) s.run.Put("SINGLES\n\n");
        std::string line = "Player\tOverall\t";
        for (int p = 1; p <= n; ++p) line += p == 10 ? std::string("Exh.\t") : Format("%i\t", p);
        line += s.squash ? "Tour\tSeasons" : "Dual\tTour\tSeasons";
        s.run.Line(line);
        return;
    }
    if (s.run.Xml()) {
        std::vector<std::pair<int, int>> tabs = {{20, kRpxAlignLeft}, {7, kRpxAlignCenter}};
        std::vector<std::string> headers = {"Player", "Overall"};
        for (int p = 1; p <= n; ++p) {
            tabs.push_back({5, kRpxAlignCenter});
            headers.push_back(p == 10 ? std::string("Exh") : Format("%i", p));
        }
        if (!s.squash) {
            tabs.push_back({7, kRpxAlignCenter});
            headers.push_back("Dual");
        }
        tabs.insert(tabs.end(), {{7, kRpxAlignCenter}, {7, kRpxAlignCenter}, {20, kRpxAlignLeft}});
        headers.insert(headers.end(), {"Tour", "Conf", "Seasons"});
        WriteXmlTableHeading(f, "Career Singles", tabs, headers);
        return;
    }
    if (!s.squash) s.run.Put("<bold>\n" + StrCenter(std::string("SINGLES"), 90) + "\n</bold>\n\n");
    std::string line = Format("%-20s %7s", "Player", "Overall");
    for (int p = 1; p <= n; ++p) line += p == 10 ? std::string("  Exh ") : Format("   %i  ", p);
    line += s.squash ? Format("%5s   %s", "Tour", "Seasons") : Format("%5s %5s   %s", " Dual", " Tour", "Seasons");
    s.run.Put("<bold>\n<rev>\n");
    s.run.Line(line);
    s.run.Put("</rev>\n</bold>\n");
}

void WriteSummarySinglesLine(std::FILE* f, const SeasonPlayerRecord& r) {
    SummaryRun& s = *gSummary;
    const LineCells cells = SinglesCells(r, s.singlesPositions(), s.squash);
    const std::string years = s.years->Text(Name(r));
    const WltCount& all = r.singles[0];
    if (s.run.form() == ReportForm::kTabbed) {
        s.run.DataLine(Format("%s\t%i-%i\t", Name(r).c_str(), all.won, all.lost) + TabCells(cells) + years);
    } else if (s.run.Xml()) {
        WriteXmlLine(f, r, all, cells, years);
    } else {
        s.run.DataLine(Format("%-20s %3i-%-3i", DotFilled(Name(r), 20).c_str(), all.won, all.lost) +
                       MarkupCells(cells, 2, false) + "  " + years);
    }
}

void WriteSummaryDoublesHeading(std::FILE* f, bool show) {
    if (!show) return;
    SummaryRun& s = *gSummary;
    const int m = s.doublesPositions();
    if (s.run.form() == ReportForm::kTabbed) {
        s.run.Put("DOUBLES\n\n");
        std::string line = "Player\tOverall\t";
        for (int p = 1; p <= m; ++p) line += Format("%i\t", p);
        s.run.Line(line + "Dual\tTour\tSeasons");
        return;
    }
    if (s.run.Xml()) {
        std::vector<std::pair<int, int>> tabs = {{21, kRpxAlignLeft}, {9, kRpxAlignCenter}};
        std::vector<std::string> headers = {"Player", "Overall"};
        for (int p = 1; p <= m; ++p) {
            tabs.push_back({7, kRpxAlignCenter});
            headers.push_back(p == 6 ? std::string("Ext") : Format("%i", p));
        }
        tabs.insert(tabs.end(),
                    {{9, kRpxAlignCenter}, {9, kRpxAlignCenter}, {9, kRpxAlignCenter}, {21, kRpxAlignLeft}});
        headers.insert(headers.end(), {"Dual", "Tour", "Conf", "Seasons"});
        WriteXmlTableHeading(f, "Career Doubles", tabs, headers);
        return;
    }
    s.run.Put("<bold>\n" + StrCenter(std::string("DOUBLES"), 90) + "\n</bold>\n\n");
    std::string line = Format("%-20s %9s", "Player", "Overall ");
    for (int p = 1; p <= m; ++p) line += Format("    %i   ", p);
    line += Format("%7s %7s   %s", "Dual ", "Tour ", "Seasons");
    s.run.Put("<bold>\n<rev>\n");
    s.run.Line(line);
    s.run.Put("</rev>\n</bold>\n");
}

void WriteSummaryDoublesLine(std::FILE* f, const SeasonPlayerRecord& r, int nameWidth) {
    SummaryRun& s = *gSummary;
    const int w = nameWidth == 0 ? 20 : nameWidth;
    const LineCells cells = DoublesCells(r, s.doublesPositions());
    const std::string years = s.years->Text(Name(r));
    const WltCount& all = r.doubles[0];
    if (s.run.form() == ReportForm::kTabbed) {
        s.run.DataLine(Format("%s\t%i-%i\t", Name(r).c_str(), all.won, all.lost) + TabCells(cells) + years);
    } else if (s.run.Xml()) {
        WriteXmlLine(f, r, all, cells, years);
    } else {
        s.run.DataLine(Format("%-*s %4i-%-4i", w, DotFilled(Name(r), w).c_str(), all.won, all.lost) +
                       MarkupCells(cells, 3, false) + "  " + years);
    }
}

namespace {

// One table of the summary: the heading, then a line per player with
// results of its kind, breaking the page every kSummaryPageLines lines.
void WriteSummarySection(SummaryRun& s, MoxtnSeason& season, bool singles) {
    std::FILE* f = s.run.file();
    auto heading = [&] {
        if (singles)
            WriteSummarySinglesHeading(f, true);
        else
            WriteSummaryDoublesHeading(f, true);
    };
    int lines = 0;
    heading();
    for (int i = 0; i < season.PlayerCount(); ++i) {
        const SeasonPlayerRecord& r = *season.PlayerAt(i);
        if (Empty(singles ? r.singles[0] : r.doubles[0])) continue;
        if (lines >= kSummaryPageLines) {
            if (s.run.Xml()) gRpxXml.CloseTable(f);
            s.run.Out().Page();
            WriteSummaryPageTop(s, season);
            heading();
            lines = 0;
        }
        if (singles)
            WriteSummarySinglesLine(f, r);
        else
            WriteSummaryDoublesLine(f, r, 0);
        ++lines;
    }
    if (s.run.Xml()) {
        gRpxXml.CloseTable(f);
        gRpxXml.Text(f, "");
    } else {
        s.run.Put("\n");
    }
}

}  // namespace

bool WriteCareerSummaryReport(const MainOptions& options, MoxtnSeason& career, MoxtnSeason& seasons,
                              const std::string& path, std::string* error) {
    LeftOutRun leftOut("Career statistics");
    NoteUnreadSeasonFiles(seasons);
    SummaryRun s;
    s.squash = options.squash;
    s.sandvb = options.sandvb;
    if (!s.run.Open(options, path, ChooseReportForm(true), error)) return false;
    ScopedValue<SummaryRun*> state(gSummary, &s);
    ScopedValue<std::FILE*> file(career.reportFile, s.run.file());
    WriteSummaryPageTop(s, career);
    SortPlayersByNameAndSeason(career);
    SortPlayersByNameAndSeason(seasons);
    const SeasonYearsIndex years(seasons);
    s.years = &years;
    if (!s.sandvb) WriteSummarySection(s, career, true);
    if (!s.squash) {
        if (!s.sandvb) {
            s.run.Out().Page();
            WriteSummaryPageTop(s, career);
        }
        WriteSummarySection(s, career, false);
    }
    const bool ok = s.run.Close(error);
    if (ok) leftOut.Finish("");
    return ok;
}

bool WriteCareerSummaryReport(const MainOptions& options, MoxtnSeason& careerTotals, const std::string& path) {
    return WriteCareerSummaryReport(options, careerTotals, gCareerSeasons, path, nullptr);
}

// ---------------------------------------------------------------- individual

namespace {

struct IndividualRun {
    ReportRun run;
    bool squash = false;
    bool sandvb = false;
    int pageCounter = 0;
    int singlesPositions() const { return squash ? 10 : 6; }
    int doublesPositions() const { return sandvb ? 6 : 3; }
};

IndividualRun* gIndividual = nullptr;

}  // namespace

void WriteIndivPlayerHeading(std::FILE*, const std::string& name, MoxtnSeason& season) {
    IndividualRun& s = *gIndividual;
    if (s.run.form() == ReportForm::kTabbed) {
        s.run.Put("\n");
        s.run.DataLine(name);
        s.run.Put("\n");
        return;
    }
    if (++s.pageCounter == kIndivPlayersPerPage + 1) {
        s.pageCounter = 1;
        s.run.Put("<page>\n");
        WriteReportTitle(s.run, season, "Individual Career Statistics", 10, 6);
        s.run.Put("<size=10>\n");
    }
    s.run.Put("\n<bold>\n<size=11>\n<lpi=5>\n");
    s.run.DataLine(name);
    s.run.Put("<size=10>\n<lpi=6>\n</bold>\n\n");
}

void WriteIndivSinglesHeading(std::FILE*, bool show) {
    if (!show) return;
    IndividualRun& s = *gIndividual;
    const int n = s.singlesPositions();
    if (s.run.form() == ReportForm::kTabbed) {
        std::string line = "SINGLES\tTotal\t";
        for (int p = 1; p <= n; ++p) line += Format("%i\t", p);
        s.run.Line(line + (s.squash ? "Tour" : "Dual\tTour"));
        return;
    }
    std::string line = Format("%-10s %7s", "SINGLES", " Total ");
    for (int p = 1; p <= n; ++p) line += Format("   %i  ", p);
    line += s.squash ? Format("%5s", "Tour") : Format("%5s %5s %5s", "Dual", "Tour", "Conf");
    s.run.Put("<bold>\n<rev>\n");
    s.run.Line(line);
    s.run.Put("</rev>\n</bold>\n");
}

void WriteIndivSinglesLine(std::FILE*, const SeasonPlayerRecord& r) {
    IndividualRun& s = *gIndividual;
    const LineCells cells = SinglesCells(r, s.singlesPositions(), s.squash);
    const std::string label(FieldText(r.label));
    const WltCount& all = r.singles[0];
    if (s.run.form() == ReportForm::kTabbed) {
        std::string line = Format("%s\t%i-%i\t", label.c_str(), all.won, all.lost) + TabCells(cells);
        s.run.DataLine(line);
        return;
    }
    s.run.DataLine(Format("%-10s %3i-%-3i", label.c_str(), all.won, all.lost) + MarkupCells(cells, 2, true));
}

void WriteIndivDoublesHeading(std::FILE*, bool show) {
    if (!show) return;
    IndividualRun& s = *gIndividual;
    const int m = s.doublesPositions();
    if (s.run.form() == ReportForm::kTabbed) {
        std::string line = "DOUBLES\tTotal\t";
        for (int p = 1; p <= m; ++p) line += p == 6 ? std::string("Ext\t") : Format("%i\t", p);
        s.run.Line(line + "Dual\tTour");
        return;
    }
    std::string line = Format("%-10s %7s", "DOUBLES", " Total ");
    for (int p = 1; p <= m; ++p) line += p == 6 ? std::string("  Ext ") : Format("   %i  ", p);
    line += Format("%5s %5s %5s", "Dual", "Tour", "Conf");
    s.run.Put("<bold>\n<rev>\n");
    s.run.Line(line);
    s.run.Put("</rev>\n</bold>\n");
}

void WriteIndivDoublesLine(std::FILE*, const SeasonPlayerRecord& r) {
    IndividualRun& s = *gIndividual;
    const LineCells cells = DoublesCells(r, s.doublesPositions());
    const std::string label(FieldText(r.label));
    const WltCount& all = r.doubles[0];
    if (s.run.form() == ReportForm::kTabbed) {
        s.run.DataLine(Format("%s\t%i-%-i\t", label.c_str(), all.won, all.lost) + TabCells(cells));
        return;
    }
    s.run.DataLine(Format("%-10s %3i-%-3i", label.c_str(), all.won, all.lost) + MarkupCells(cells, 2, true));
}

bool WriteIndividualCareerReport(const MainOptions& options, MoxtnSeason& seasons, MoxtnSeason& career,
                                 const std::vector<std::string>& names, const std::vector<bool>& selected,
                                 const std::string& path, std::string* error) {
    LeftOutRun leftOut("Individual career statistics");
    NoteUnreadSeasonFiles(seasons);
    IndividualRun s;
    s.squash = options.squash;
    s.sandvb = options.sandvb;
    if (!s.run.Open(options, path, TabbedReports() ? ReportForm::kTabbed : ReportForm::kMarkup, error)) return false;
    ScopedValue<IndividualRun*> state(gIndividual, &s);
    ScopedValue<std::FILE*> file(seasons.reportFile, s.run.file());
    std::FILE* f = s.run.file();
    WriteReportTitle(s.run, seasons, "Individual Career Statistics", 10, 6);
    s.run.Put("<size=10>\n");
    SortPlayersByNameAndSeason(seasons);
    // The season records of each name key, in list order.
    std::unordered_map<std::string, std::vector<int>> records;
    for (int k = 0; k < seasons.PlayerCount(); ++k) records[PlayerNameKey(Name(*seasons.PlayerAt(k)))].push_back(k);
    std::unordered_map<std::string, SeasonPlayerRecord*> totals;  // the career totals by name key
    for (int k = 0; k < career.PlayerCount(); ++k)
        totals.emplace(PlayerNameKey(Name(*career.PlayerAt(k))), career.PlayerAt(k));
    const auto totalOf = [&](const std::string& name, const std::string& key) {
        auto it = totals.find(key);
        if (it == totals.end()) it = totals.emplace(key, FindOrAddCareerTotals(career, "", name)).first;
        return it->second;
    };
    bool anySelected = false;
    for (std::size_t i = 0; i < names.size() && i < selected.size(); ++i) anySelected = anySelected || selected[i];
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const bool isSelected = i < selected.size() && selected[i];
        if (anySelected && !isSelected) continue;
        const std::string key = PlayerNameKey(name);
        if (key == PlayerNameKey("No player")) continue;
        WriteIndivPlayerHeading(f, name, seasons);
        const auto forEachSeason = [&](void (*write)(std::FILE*, const SeasonPlayerRecord&)) {
            if (const auto it = records.find(key); it != records.end())
                for (const int k : it->second) write(f, *seasons.PlayerAt(k));
            write(f, *totalOf(name, key));
        };
        if (!s.sandvb) {
            WriteIndivSinglesHeading(f, true);
            forEachSeason(&WriteIndivSinglesLine);
            s.run.Put("\n");
        }
        if (!s.squash) {
            WriteIndivDoublesHeading(f, true);
            forEachSeason(&WriteIndivDoublesLine);
        }
        s.run.Put("\n\n");
    }
    const bool ok = s.run.Close(error);
    if (ok) leftOut.Finish("");
    return ok;
}

bool WriteIndividualCareerReport(const MainOptions& options, MoxtnSeason& careerSeasons, const std::string& path) {
    const MainOptions& o = options;
    const std::unordered_set<std::string> picked(o.selectedCareerPlayers.begin(), o.selectedCareerPlayers.end());
    std::vector<bool> selected;
    for (const std::string& name : o.careerPlayers) selected.push_back(picked.count(name) > 0);
    return WriteIndividualCareerReport(options, careerSeasons, gCareer, o.careerPlayers, selected, path, nullptr);
}
