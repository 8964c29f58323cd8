// The season statistics tables in report markup (fixed-width lines),
// tab-separated lines and report XML.
#include "stats/SeasonTables.h"

#include "common/Percent.h"
#include "common/PersonNames.h"
#include "common/RpxXml.h"
#include "common/StrUtils.h"
#include "season/MainOptions.h"
#include "stats/ReportRun.h"
#include "stats/ReportSorts.h"
#include "stats/ReportValues.h"
#include "stats/Season.h"

namespace {

using K = StatsColumnKind;

// Name width of the singles and individual doubles tables in the markup form. The header and the
// rows of a table must use the same width, or the columns after the name no longer line up.
constexpr int kNameWidth = 20;
// Serves the pair names and also the doubles totals and percentage rows that WritePairsTable puts
// under them.
constexpr int kPairNameWidth = 38;
constexpr int kCaptionFontSize = 7;
// XmlUpperCaption goes back to this size once the small "vs" and "ranked" cells are written.
constexpr int kTableFontSize = 9;
constexpr const char* kNarrowFont = "Arial Narrow";
// Passed with each cell of a report XML totals row; the other rows pass an empty shade.
constexpr const char* kTotalsShade = "white";

// Tab stop width of a report XML column.
int XmlTabWidth(StatsTable table, const StatsColumn& c) {
    switch (c.kind) {
        case K::kName: return table == StatsTable::kPairs ? 40 : 20;
        case K::kPosition: return table == StatsTable::kDoubles ? 8 : 5;
        case K::kTour:
            // A tour column with flight set takes 5, as a position does outside the doubles table.
            // MarkupCaption likewise gives it a six-character caption instead of eight.
            if (c.flight) return 5;
            return 8;
        case K::kNational:
        case K::kRegional: return table == StatsTable::kDoubles ? 8 : 5;
        case K::kStreak: return table == StatsTable::kPairs ? 6 : 7;
        case K::kLastTen: return table == StatsTable::kPairs ? 5 : 7;
        case K::kCareer: return 6;
        case K::kOverall:
        case K::kDual:
        case K::kConference: return 8;
    }
    return 8;
}

}  // namespace

// The options are copied, so a later change by the caller has no effect here. The run and the
// career look-up are held by reference and must outlive the writer.
StatsTableWriter::StatsTableWriter(ReportRun& run, const StatsTableOptions& options, CareerTotalsIndex& careerTotals)
    : run_(run), o_(options), careerTotals_(careerTotals) {}

// The header and each row ask for the columns afresh. They agree because table, options and layout
// are the same each time, so changing o_ between a header and its rows would break the table.
std::vector<StatsColumn> StatsTableWriter::Columns(StatsTable table) const { return StatsColumns(table, o_, Layout()); }

// The column set of the run's form: the web pages write their tables
// themselves (web/HtmlSeasonStats.cpp), so an HTML run has the text forms'.
StatsLayout StatsTableWriter::Layout() const {
    switch (run_.form()) {
        case ReportForm::kXml: return StatsLayout::kXml;
        case ReportForm::kMarkup:
        case ReportForm::kTabbed:
        case ReportForm::kHtml: break;
    }
    return StatsLayout::kText;
}

// ---------------------------------------------------------------- headers

void StatsTableWriter::SinglesHeader(bool write) {
    if (write) Header(StatsTable::kSingles);
}

void StatsTableWriter::PairsHeader(bool write) {
    if (write) Header(StatsTable::kPairs);
}

void StatsTableWriter::DoublesHeader(bool write) {
    if (write) Header(StatsTable::kDoubles);
}

namespace {

// A cell of report XML's line over the captions: "vs" and "ranked" over the
// ranked pair in the small caption font, "Last" over the last ten ("10").
void XmlUpperCaption(ReportOut& out, StatsTable table, const StatsColumn& c) {
    // The first cell of the ranked pair leaves the size small and the second sets it back to 9 for
    // the cells that follow, so the two belong next to each other in this order.
    switch (RankedPlaceOf(c)) {
        case RankedPlace::kFirst:
            out.font().size = kCaptionFontSize;
            out.HeaderCell("vs");
            return;
        case RankedPlace::kSecond:
            out.font().size = kCaptionFontSize;
            out.HeaderCell("ranked");
            out.font().size = kTableFontSize;
            return;
        case RankedPlace::kNone: break;
    }
    if (CellContentOf(c) == StatsCellContent::kLastTen) {
        // In the pairs table "Last" is also made bold and small; its column there is 5 wide
        // instead of 7.
        if (table == StatsTable::kPairs) {
            out.font().bold = 1;
            out.font().size = kCaptionFontSize;
        }
        out.HeaderCell("Last");
        return;
    }
    // A column without an upper caption still takes a cell, so that "vs", "ranked" and "Last"
    // stand over their own columns.
    out.HeaderCell("");
}

// The report XML header: a row of the small captions over the ranked and
// last-ten columns, then the captions.
void XmlHeader(ReportOut& out, StatsTable table, const std::vector<StatsColumn>& cols, const StatsTableOptions& o) {
    // The table opened here stays open when the header is done: the rows go into it until the
    // table method calls CloseTable.
    RpxTable t;
    t.shading = table == StatsTable::kDoubles ? 0 : 2;
    t.padding = 0;
    out.OpenTable(t);
    out.OpenRuler();
    for (const StatsColumn& c : cols) out.Tab(XmlTabWidth(table, c), IsNameColumn(c) ? kRpxAlignLeft : kRpxAlignCenter);
    out.CloseRuler();
    out.OpenHeaderRow();
    for (const StatsColumn& c : cols) XmlUpperCaption(out, table, c);
    out.CloseHeaderRow();
    // Set between the two header rows, so that only the captions get the rule below them. It is
    // taken off again before the first body row.
    out.ReRuleRows(RpxRowRules::kBelow);
    out.font().bold = 1;
    out.OpenHeaderRow();
    for (const StatsColumn& c : cols) out.HeaderCell(StatsCaption(table, c, o, StatsLayout::kXml));
    out.CloseHeaderRow();
    out.ReRuleRows(RpxRowRules::kNone);
}

std::string TabbedHeader(StatsTable table, const std::vector<StatsColumn>& cols, const StatsTableOptions& o) {
    std::string line;
    for (const StatsColumn& c : cols) {
        // The tab form numbers every singles position, the tenth too.
        if (table == StatsTable::kSingles && IsPositionColumn(c))
            line += std::to_string(c.position);
        else
            line += StatsCaption(table, c, o, StatsLayout::kText);
        // TabbedCell makes the same test, so a caption and the values under it fall into the same
        // field.
        if (!EndsTextLine(c)) line += "\t";
    }
    return line;
}

// The markup line over the captions when rankings are shown: " vs Ranked "
// over the ranked columns.
std::string MarkupRankingsCell(StatsTable table, const StatsColumn& c) {
    // Each blank has to be as wide as MarkupCaption's text for the same column, because this line
    // stands directly over the captions: 8 characters for a wide count, 6 for a position, 7 for
    // the career.
    const bool singles = table == StatsTable::kSingles;
    switch (c.kind) {
        case K::kName: return "";  // the line starts with the name's width
        case K::kOverall:
        case K::kDual:
        case K::kConference:
        case K::kTour:
        case K::kPosition: return HasWideCounts(c) ? Format(" %7s", "") : "      ";
        // One blank and 11 characters make 12, exactly the two captions below, " Nat'l" and "
        // Reg'l" (6 + 6). The regional column therefore adds nothing of its own outside the pairs
        // table.
        case K::kNational: return Format(" %11s", " vs Ranked ");
        // For pairs these 14 blanks already cover the streak and last-ten captions (7 + 7), which
        // is why those two columns return nothing for that table.
        case K::kRegional: return table == StatsTable::kPairs ? Format(" %6s %6s", "", "") : "";
        case K::kStreak: return singles ? Format(" %4s", "") : "";
        case K::kLastTen: return singles ? Format(" %6s", "") : "";
        case K::kCareer: return "       ";
    }
    return "";
}

std::string MarkupRankingsLine(StatsTable table, const std::vector<StatsColumn>& cols, int nameWidth) {
    // The name column's cell is empty, so its width has to be put in here first.
    std::string line = Format("%-*s", nameWidth, "");
    for (const StatsColumn& c : cols) line += MarkupRankingsCell(table, c);
    return line;
}

// All three captions are six characters wide for a one-digit position. The format sets a minimum
// only: a two-digit number would take seven and push the rest of the line to the right.
std::string MarkupPositionCaption(StatsTable table, int position) {
    if (table == StatsTable::kSingles && IsExhibitionPosition(position)) return "  Exh ";
    if (table == StatsTable::kPairs && IsExtraPairPosition(position)) return " Ext  ";
    return Format("   %i  ", position);
}

// Wide captions take 8 characters, like the " %3i-%-3i" counts under them, and position captions
// 6, like " %2i-%-2i". Change a width here only together with MarkupRankingsCell, MarkupCell and
// MarkupPctCell.
std::string MarkupCaption(StatsTable table, const StatsColumn& c, const StatsTableOptions& o, int nameWidth) {
    switch (c.kind) {
        case K::kName: return Format("%-*s", nameWidth, StatsCaption(table, c, o, StatsLayout::kText).c_str());
        case K::kOverall: return Format(" %7s", "Overall");
        case K::kDual: return Format(" %7s", " Dual  ");
        case K::kTour: return c.flight ? " Tour " : Format(" %7s", " Tour  ");
        case K::kConference: return Format(" %-7s", StrCenter(o.confLabel, 7).c_str());
        case K::kPosition: return MarkupPositionCaption(table, c.position);
        case K::kNational: return Format(" %5s", "Nat'l");
        case K::kRegional: return Format(" %5s", "Reg'l");
        // With its leading blank the caption is 5 wide for singles and 7 otherwise, the same as
        // the streak cells of MarkupCell.
        case K::kStreak: return table == StatsTable::kSingles ? Format(" %4s", "Strk") : Format(" %6s", "Streak");
        case K::kLastTen: return Format(" %6s", "Last10");
        case K::kCareer: return " Career";
    }
    return "";
}

}  // namespace

void StatsTableWriter::Header(StatsTable table) {
    const std::vector<StatsColumn> cols = Columns(table);
    const int nameWidth = table == StatsTable::kPairs ? kPairNameWidth : kNameWidth;
    // Report XML and the tab form finish inside the switch. Markup goes on below it, and an HTML
    // run goes the same way, matching the text columns that Layout gives it.
    switch (run_.form()) {
        case ReportForm::kXml: XmlHeader(run_.Out(), table, cols, o_); return;
        case ReportForm::kTabbed: run_.DataLine(TabbedHeader(table, cols, o_)); return;
        case ReportForm::kMarkup:
        case ReportForm::kHtml: break;
    }
    // These marks enclose both header lines and are closed in reverse order afterwards; the line
    // spacing then returns from 7 to 6 lines per inch for the rows.
    run_.Put("<bold>\n<rev>\n<lpi=7>\n");
    if (o_.showRankings) run_.Line(MarkupRankingsLine(table, cols, nameWidth));
    std::string line;
    for (const StatsColumn& c : cols) line += MarkupCaption(table, c, o_, nameWidth);
    run_.DataLine(line);
    run_.Put("</rev>\n</bold>\n<lpi=6>\n");
}

// ---------------------------------------------------------------- rows

namespace {

// A row's cell in each form. Report XML writes a cell the totals row leaves
// empty as an empty cell; the text forms write the empty streak and last ten
// cells blank and leave the career cell out (Row).
std::string XmlCell(const StatsColumn& c, const StatsRowCell& v) {
    if (v.empty) return "";
    const WonLost& n = v.counts;
    switch (CellContentOf(c)) {
        case StatsCellContent::kName:
        case StatsCellContent::kLastTen: return v.text;
        case StatsCellContent::kStreak: return CompactStreakText(v.streak);
        case StatsCellContent::kCounts: return ShowsDashes(c, n) ? "---" : WonLostText(n.won, n.lost);
    }
    return "";
}

std::string TabbedCellText(StatsTable table, const StatsColumn& c, const StatsRowCell& v) {
    const WonLost& n = v.counts;
    switch (CellContentOf(c)) {
        case StatsCellContent::kName:
        case StatsCellContent::kLastTen: return v.text;
        case StatsCellContent::kStreak:
            // The pairs table keeps the aligned streak text of the markup form even between tabs;
            // the other tables use the compact one.
            return table == StatsTable::kPairs ? AlignedStreakText(v.streak) : CompactStreakText(v.streak);
        case StatsCellContent::kCounts: return ShowsDashes(c, n) ? "---" : WonLostText(n.won, n.lost);
    }
    return "";
}

std::string TabbedCell(StatsTable table, const StatsColumn& c, const StatsRowCell& v) {
    const std::string text = TabbedCellText(table, c, v);
    return EndsTextLine(c) ? text : text + "\t";
}

// A won-lost cell of the markup form: narrow (" %2i-%-2i", dashes when the
// column shows them) or wide (" %3i-%-3i").
std::string MarkupCounts(const StatsColumn& c, const WonLost& n, bool narrow) {
    // A wide cell shows its numbers without asking ShowsDashes. For example, 12-3 becomes "  12-3
    // " (8 characters) when wide and 4-11 becomes "  4-11" (6) when narrow; the dashes give "  ---
    // ", also 6.
    if (!narrow) return Format(" %3i-%-3i", n.won, n.lost);
    return ShowsDashes(c, n) ? Format(" %2s-%-2s", "-", "-") : Format(" %2i-%-2i", n.won, n.lost);
}

std::string MarkupCell(StatsTable table, const StatsColumn& c, const StatsRowCell& v, int nameWidth) {
    const bool singles = table == StatsTable::kSingles;
    switch (CellContentOf(c)) {
        case StatsCellContent::kName: return Format("%-*s", nameWidth, DotFilled(v.text, nameWidth).c_str());
        case StatsCellContent::kStreak: {
            const std::string streak = AlignedStreakText(v.streak);
            return singles ? Format(" %4s", streak.c_str()) : Format(" %5s ", streak.c_str());
        }
        case StatsCellContent::kLastTen:
            return singles ? Format("%5s ", v.text.c_str()) : Format(" %5s ", v.text.c_str());
        case StatsCellContent::kCounts: return MarkupCounts(c, v.counts, !HasWideCounts(c));
    }
    return "";
}

// A percentage cell of the totals in each form.
std::string TabbedPctCell(StatsTable table, const StatsColumn& c, const WonLost& n) {
    const bool singles = table == StatsTable::kSingles;
    // The cells of this line bring their own tab and do not make the EndsTextLine test of
    // TabbedCell.
    if (IsNameColumn(c)) return "Percentage\t";
    std::string cell;
    if (ShowsDashes(c, n))
        cell = singles ? "---\t" : " ---\t";
    else
        cell = PctText(n.won, n.lost) + "\t";
    // The singles line has a blank after the ranked pair.
    if (RankedPlaceOf(c) == RankedPlace::kSecond && singles) cell += " ";
    return cell;
}

std::string MarkupPctCell(StatsTable table, const StatsColumn& c, const WonLost& n, int nameWidth) {
    if (IsNameColumn(c)) return Format("%-*s", nameWidth, DotFilled("Percentage", nameWidth).c_str());
    const std::string pct = PctText(n.won, n.lost);
    if (ShowsDashes(c, n)) return Format(" %2s-%-2s", "-", "-");
    // Eight characters, the width of a wide count in the totals row above; the plain cell at the
    // end is six, the width of a narrow count.
    if (HasWideCounts(c)) return Format(" %5s  ", pct.c_str());
    // The doubles tables end the ranked pair without a blank.
    if (RankedPlaceOf(c) == RankedPlace::kSecond && table != StatsTable::kSingles) return Format("%5s", pct.c_str());
    return Format("%5s ", pct.c_str());
}

// The totals' percentage row of report XML; a cell without a loss (100%)
// takes the narrow font so that it fits.
void XmlPctRow(ReportOut& out, StatsTable table, const std::vector<StatsColumn>& cols, const SeasonPlayerRecord& r,
               CareerTotalsIndex& careerTotals) {
    out.OpenRow();
    for (const StatsColumn& c : cols) {
        // A column without a percentage gets no cell at all, not even an empty one. Such columns
        // must come after the others, since a cell behind a skipped column would move to the left.
        if (!HasPercentageCell(c)) continue;
        // The name is dealt with before PlayerCounts is asked, as it has no counts to turn into a
        // percentage.
        if (IsNameColumn(c)) {
            out.Cell("Percentage");
            continue;
        }
        const WonLost n = PlayerCounts(table, r, c, careerTotals);
        if (ShowsDashes(c, n)) {
            out.Cell("---");
            continue;
        }
        // 5-0 takes the narrow font; 5-1 does not, and neither does 0-0, because at least one win
        // is required.
        if (n.won >= 1 && n.lost == 0) out.font().SetName(kNarrowFont);
        out.Cell(StrTrim(PctText(n.won, n.lost)));
    }
    out.CloseRow();
}

// A report XML row of cells; the totals row is set apart by a rule.
void XmlRow(ReportOut& out, const std::vector<StatsColumn>& cols, const std::vector<StatsRowCell>& cells, bool totals) {
    // The rule is set before the row opens and cleared after it closes, so the percentage row that
    // follows gets none.
    if (totals) out.ReRuleRows(RpxRowRules::kAbove);
    out.OpenRow();
    // cells[i] belongs to cols[i]. The callers build one cell per column in the same order, and
    // nothing here checks the sizes.
    for (std::size_t i = 0; i < cols.size(); ++i) out.Cell(XmlCell(cols[i], cells[i]), totals ? kTotalsShade : "");
    out.CloseRow();
    if (totals) out.ReRuleRows(RpxRowRules::kNone);
}

}  // namespace

// A row: report XML cells, or one line of the text form's cells.
void StatsTableWriter::Row(StatsTable table, const std::vector<StatsColumn>& cols,
                           const std::vector<StatsRowCell>& cells, int nameWidth, bool totals) {
    // The last two parameters each matter to one form only: totals to report XML, nameWidth to
    // markup.
    if (run_.Xml()) {
        XmlRow(run_.Out(), cols, cells, totals);
        return;
    }
    const bool tabbed = run_.Tabbed();
    std::string line;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const StatsColumn& c = cols[i];
        // Only the column that ends the line can be dropped, as nothing stands after it. An empty
        // cell elsewhere still goes through its cell writer, so that the later columns keep their
        // place.
        if (EndsTextLine(c) && cells[i].empty) continue;
        line += tabbed ? TabbedCell(table, c, cells[i]) : MarkupCell(table, c, cells[i], nameWidth);
    }
    run_.DataLine(line);
}

// When isPlayer is false, r holds the season totals. The flag is passed on inverted, to PlayerCell
// for the cell contents and to Row for the rule and shade.
void StatsTableWriter::SinglesRow(const SeasonPlayerRecord& r, bool isPlayer) {
    const std::vector<StatsColumn> cols = Columns(StatsTable::kSingles);
    std::vector<StatsRowCell> cells;
    for (const StatsColumn& c : cols) cells.push_back(PlayerCell(StatsTable::kSingles, c, r, !isPlayer, careerTotals_));
    Row(StatsTable::kSingles, cols, cells, kNameWidth, !isPlayer);
}

// A pair row is never a totals row: the totals under the pairs are written by DoublesRow.
void StatsTableWriter::PairRow(const DoublesPairRecord& r) {
    const std::vector<StatsColumn> cols = Columns(StatsTable::kPairs);
    std::vector<StatsRowCell> cells;
    for (const StatsColumn& c : cols) cells.push_back(PairCell(c, r));
    Row(StatsTable::kPairs, cols, cells, kPairNameWidth, false);
}

// The name width is a parameter because the totals go under two tables, 38 wide after the pairs
// and 20 wide after the individual players. The columns are those of the doubles table in both
// cases.
void StatsTableWriter::DoublesRow(const SeasonPlayerRecord& r, int nameWidth, bool isPlayer) {
    const std::vector<StatsColumn> cols = Columns(StatsTable::kDoubles);
    std::vector<StatsRowCell> cells;
    for (const StatsColumn& c : cols) cells.push_back(PlayerCell(StatsTable::kDoubles, c, r, !isPlayer, careerTotals_));
    Row(StatsTable::kDoubles, cols, cells, nameWidth, !isPlayer);
}

void StatsTableWriter::SinglesPctRow(const SeasonPlayerRecord& r) { PctRow(StatsTable::kSingles, r, kNameWidth); }

void StatsTableWriter::DoublesPctRow(const SeasonPlayerRecord& r, int nameWidth) {
    PctRow(StatsTable::kDoubles, r, nameWidth);
}

// Works from the counts of the record again, column by column, and not from the totals row already
// written. Report XML has a row writer of its own; the text forms share the loop.
void StatsTableWriter::PctRow(StatsTable table, const SeasonPlayerRecord& r, int nameWidth) {
    const std::vector<StatsColumn> cols = Columns(table);
    if (run_.Xml()) {
        XmlPctRow(run_.Out(), table, cols, r, careerTotals_);
        return;
    }
    const bool tabbed = run_.Tabbed();
    std::string line;
    for (const StatsColumn& c : cols) {
        if (!HasPercentageCell(c)) continue;
        const WonLost n = PlayerCounts(table, r, c, careerTotals_);  // the name column: none
        line += tabbed ? TabbedPctCell(table, c, n) : MarkupPctCell(table, c, n, nameWidth);
    }
    run_.DataLine(line);
}

// ---------------------------------------------------------------- tables

int StatsTableWriter::WriteSinglesTable(MoxtnSeason& season) {
    // Counts the records that HasSinglesRow accepts, printed or not; the header, totals and
    // percentage rows are not in the number returned.
    int rows = 0;
    SinglesHeader(true);
    for (int i = 0; i < season.PlayerCount(); ++i) {
        const SeasonPlayerRecord& r = *season.PlayerAt(i);
        if (!HasSinglesRow(r)) continue;
        ++rows;
        // A record whose name stands for no player is counted but not printed: with 8 accepted
        // records and one of these, 7 players appear and 8 is returned.
        if (!IsNoPlayer(FieldText(r.name))) SinglesRow(r, true);
    }
    // The totals come ready-made from the season and are not summed from the rows printed above.
    SinglesRow(season.totals, false);
    SinglesPctRow(season.totals);
    run_.Out().CloseTable();
    run_.Out().EmptyLine();
    return rows;
}

// Each pair gets a row without a test, unlike the players of the other two tables, so the pair
// count is also the row count.
int StatsTableWriter::WritePairsTable(MoxtnSeason& season) {
    PairsHeader(true);
    for (int i = 0; i < season.PairCount(); ++i) PairRow(*season.PairAt(i));
    DoublesRow(season.totals, kPairNameWidth, false);
    DoublesPctRow(season.totals, kPairNameWidth);
    run_.Out().CloseTable();
    // The results that follow open report XML with an empty line of their own.
    if (!run_.Xml()) run_.Out().EmptyLine();
    return season.PairCount();
}

void StatsTableWriter::WriteDoublesTable(MoxtnSeason& season) {
    // The sort works on the season itself, so it has to run before the rows are read, and later
    // users of the season meet the new order.
    if (o_.careerFile && run_.options().sortBy == kSortByFlt) SortPlayersByDoublesFlight(season);
    DoublesHeader(true);
    for (int i = 0; i < season.PlayerCount(); ++i) {
        const SeasonPlayerRecord& r = *season.PlayerAt(i);
        if (HasDoublesRow(r)) DoublesRow(r, kNameWidth, true);
    }
    // With a career file the table ends after the players, with neither totals nor percentages.
    if (!o_.careerFile) {
        DoublesRow(season.totals, kNameWidth, false);
        DoublesPctRow(season.totals, kNameWidth);
    }
    run_.Out().CloseTable();
    run_.Out().EmptyLine();
}
