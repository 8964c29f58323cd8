/*
 * Writes a season's statistics as HTML tables for singles, doubles pairs and individual doubles.
 * WriteSeasonStatsHtml prepares the season, makes one HtmlStatsCall and passes it to the header
 * and row writers, so they all work from the same options. Headings, data rows and percentage rows
 * each walk a column list from the table rules, and the small cell helpers wrap the values in
 * markup. The sorts reorder the season itself, so their place between the tables decides the order
 * of the rows.
 */
#include "web/HtmlSeasonStats.h"

#include <string>
#include <vector>

#include "common/GalList.h"
#include "common/HtmlText.h"
#include "common/Percent.h"
#include "common/PersonNames.h"
#include "common/StrUtils.h"
#include "season/MainOptions.h"
#include "stats/Career.h"
#include "stats/Compile.h"
#include "stats/ReportRun.h"
#include "stats/ReportSorts.h"
#include "stats/ReportValues.h"
#include "stats/Season.h"
#include "stats/SeasonTableRules.h"
#include "stats/TitleBlocks.h"
#include "web/HtmlFrame.h"
#include "web/WebServices.h"

namespace {

using K = StatsColumnKind;

std::string HeadFont(const HtmlStatsCall& call) { return HtmlFontOpen(call.web, kFontSmall, true); }
std::string DataFont(const HtmlStatsCall& call) { return HtmlFontOpen(call.web, kFontSmall); }

std::string Caption(const HtmlStatsCall& call, StatsTable table, const StatsColumn& c) {
    const std::string text = StatsCaption(table, c, call.options, StatsLayout::kHtml);
    // There is no default case, so a compiler that warns about unhandled enumerators points out a
    // newly added column kind. The return after the switch is reached only by a value outside the
    // cases.
    switch (c.kind) {
        case K::kPosition:
        case K::kCareer:
        case K::kName: return text;
        case K::kConference: return "&nbsp;" + HtmlEscape(text) + "&nbsp;";  // the team's own abbreviation
        case K::kOverall:
        case K::kDual:
        case K::kTour:
        case K::kNational:
        case K::kRegional:
        case K::kStreak:
        case K::kLastTen: return "&nbsp;" + text + "&nbsp;";
    }
    return text;
}

// Headings and cells line up only because both are drawn from this list in the same order; a
// column should be added or moved in the table rules, not in one writer.
std::vector<StatsColumn> Columns(const HtmlStatsCall& call, StatsTable table) {
    return StatsColumns(table, call.options, StatsLayout::kHtml);
}

void Header(const HtmlStatsCall& call, std::FILE* f, StatsTable table) {
    const MainWebSettings& web = call.web;
    const std::vector<StatsColumn> cols = Columns(call, table);
    const std::string font = HeadFont(call);
    if (call.options.showRankings) {
        // The extra row above the captions groups the ranked columns. With before 4 and count 2,
        // the blank cell spans the first four columns and the title spans the fifth and sixth.
        // Columns after those get no cell in this row.
        const StatsColumnSpan ranked = RankedSpan(cols);
        std::fprintf(f, "<tr bgcolor=\"%s\">\n", web.statBgColor.c_str());
        std::fprintf(f, "<td colspan=%i bgcolor=\"%s\"></td>\n", ranked.before, web.statTextColor.c_str());
        std::fprintf(f, "<td colspan=%i>%s<b><center>%s</center></b>%s</td>\n", ranked.count, font.c_str(), "vs Ranked",
                     HtmlFontClose());
        std::fputs("</tr>\n", f);
    }
    std::fprintf(f, "<tr bgcolor=\"%s\">\n", web.statBgColor.c_str());
    for (const StatsColumn& c : cols) {
        if (IsNameColumn(c))
            std::fprintf(f, "<td>%s<b>%s</b>%s</td>\n", font.c_str(), Caption(call, table, c).c_str(), HtmlFontClose());
        else
            std::fprintf(f, "<td>%s<b><center>%s</center></b>%s</td>\n", font.c_str(), Caption(call, table, c).c_str(),
                         HtmlFontClose());
    }
    std::fputs("</tr>\n", f);
}

// Writes the text unescaped: DataRow escapes the name before the call, and PctRow passes a fixed
// word.
void NameCell(const HtmlStatsCall& call, std::FILE* f, const std::string& text) {
    std::fprintf(f, "<td>%s%s%s</td>\n", DataFont(call).c_str(), text.c_str(), HtmlFontClose());
}

void TextCell(const HtmlStatsCall& call, std::FILE* f, const std::string& text) {
    std::fprintf(f, "<td>%s<center>%s</center>%s</td>\n", DataFont(call).c_str(), text.c_str(), HtmlFontClose());
}

void FlightCell(const HtmlStatsCall& call, std::FILE* f, const std::string& text) {
    std::fprintf(f, "<td>%s<center>&nbsp;%s&nbsp;</center>%s</td>\n", DataFont(call).c_str(), text.c_str(),
                 HtmlFontClose());
}

// A won-lost cell: a flight cell in a flight column, else the counts
// centred.
void CountsCell(const HtmlStatsCall& call, std::FILE* f, const StatsColumn& c, const WonLost& wl) {
    // Only a flight column can show dashes. Any other column prints its counts as they are, so a
    // player without matches there reads 0-0.
    if (c.flight)
        FlightCell(call, f, ShowsDashes(c, wl) ? "---" : Format("%i-%i", wl.won, wl.lost));
    else
        std::fprintf(f, "<td>%s<center>%i-%i</center>%s</td>\n", DataFont(call).c_str(), wl.won, wl.lost,
                     HtmlFontClose());
}

// One data row of cells (PlayerCell, PairCell) under the name given; an
// empty career cell of the totals row is left out.
template <typename CellOf>
void DataRow(const HtmlStatsCall& call, std::FILE* f, const std::vector<StatsColumn>& cols, const std::string& name,
             CellOf cellOf) {
    std::fputs("<tr>\n", f);
    for (const StatsColumn& c : cols) {
        // The caller's function supplies the cell, which lets one layout serve both player and
        // pair records. The switch below decides only how the kind of column is printed.
        const StatsRowCell v = cellOf(c);
        switch (c.kind) {
            case K::kName: NameCell(call, f, HtmlEscape(name)); break;
            case K::kStreak: TextCell(call, f, SpacedStreakText(v.streak)); break;
            case K::kLastTen: TextCell(call, f, v.text); break;
            case K::kNational:
            case K::kRegional: TextCell(call, f, WonLostText(v.counts.won, v.counts.lost)); break;
            case K::kCareer:
                if (!v.empty) CountsCell(call, f, c, v.counts);
                break;
            case K::kOverall:
            case K::kDual:
            case K::kTour:
            case K::kConference:
            case K::kPosition: CountsCell(call, f, c, v.counts); break;
        }
    }
    std::fputs("</tr>\n", f);
}

void PctRow(const HtmlStatsCall& call, std::FILE* f, StatsTable table, const SeasonPlayerRecord& r) {
    std::fputs("<tr>\n", f);
    for (const StatsColumn& c : Columns(call, table)) {
        // This test comes before the name test, so the row's label appears only if
        // HasPercentageCell accepts the name column too. A rejected column gets no cell at all,
        // not a blank one.
        if (!HasPercentageCell(c)) continue;
        if (IsNameColumn(c)) {
            NameCell(call, f, "Percentage");
            continue;
        }
        // The percentage is worked out from the counts of the record passed in. For the totals
        // record this is the team's own won and lost, not an average of the percentages of the
        // rows above.
        const WonLost wl = PlayerCounts(table, r, c, call.careerTotals);
        if (!c.flight) {
            TextCell(call, f, PctText(wl.won, wl.lost));
            continue;
        }
        const std::string text = ShowsDashes(c, wl) ? std::string("---") : PctText(wl.won, wl.lost);
        // The two branches differ only in spacing: FlightCell puts a non-breaking space on each
        // side of the text.
        if (table == StatsTable::kSingles && IsPositionColumn(c))
            TextCell(call, f, text);
        else
            FlightCell(call, f, text);
    }
    std::fputs("</tr>\n", f);
}

void OpenTable(const HtmlStatsCall& call, std::FILE* f) {
    std::fprintf(f, "<p>\n<table %s>\n", call.web.statTable.c_str());
}
void CloseTable(std::FILE* f) { std::fputs("</table>\n\n", f); }

// Writes to season.reportFile rather than to a file parameter, so the caller must set that first.
// The list is freed only after its lines are written, because the strings are read straight from
// it.
void WriteRecordLines(const HtmlStatsCall& call, const MainOptions& options, MoxtnSeason& season) {
    std::FILE* f = season.reportFile;
    GalList list;
    GalListInit(&list);
    BuildTeamRecordLines(options, season, &list, ReportForm::kHtml);
    std::fprintf(f, "%s\n", DataFont(call).c_str());
    for (int i = 0; i < GalListCount(&list); ++i) std::fprintf(f, "%s&nbsp;&nbsp;\n", GalListStr(&list, i));
    GalListFree(&list);
    std::fprintf(f, "\n%s\n", HtmlFontClose());
}

}  // namespace

void WriteSinglesStatsHeader(const HtmlStatsCall& call, std::FILE* file, bool write) {
    if (write) Header(call, file, StatsTable::kSingles);
}

// A false isPlayer does two things: it replaces the record's name with the word Totals, and it
// tells PlayerCell that this is the totals row, which can leave the career cell empty.
void WriteSinglesStatsRow(const HtmlStatsCall& call, std::FILE* file, const SeasonPlayerRecord& r, bool isPlayer) {
    DataRow(call, file, Columns(call, StatsTable::kSingles),
            isPlayer ? std::string(FieldText(r.name)) : std::string("Totals"),
            [&](const StatsColumn& c) { return PlayerCell(StatsTable::kSingles, c, r, !isPlayer, call.careerTotals); });
}

void WriteSinglesPctRow(const HtmlStatsCall& call, std::FILE* file, const SeasonPlayerRecord& r) {
    PctRow(call, file, StatsTable::kSingles, r);
}

void WriteDoublesStatsHeader(const HtmlStatsCall& call, std::FILE* file, bool write) {
    if (write) Header(call, file, StatsTable::kDoubles);
}

// The row is labelled with the record's own name, and that goes for season.totals as well.
void WriteDoublesStatsRow(const HtmlStatsCall& call, std::FILE* file, const SeasonPlayerRecord& r) {
    DataRow(call, file, Columns(call, StatsTable::kDoubles), std::string(FieldText(r.name)),
            [&](const StatsColumn& c) { return PlayerCell(StatsTable::kDoubles, c, r, false, call.careerTotals); });
}

void WriteDoublesPctRow(const HtmlStatsCall& call, std::FILE* file, const SeasonPlayerRecord& r) {
    PctRow(call, file, StatsTable::kDoubles, r);
}

void WritePairStatsHeader(const HtmlStatsCall& call, std::FILE* file, bool write) {
    if (write) Header(call, file, StatsTable::kPairs);
}

void WritePairStatsRow(const HtmlStatsCall& call, std::FILE* file, const DoublesPairRecord& r) {
    DataRow(call, file, Columns(call, StatsTable::kPairs), PairName(r),
            [&](const StatsColumn& c) { return PairCell(c, r); });
}

bool WriteSeasonStatsHtml(const MainOptions& m, MoxtnSeason& season, std::FILE* file, int withRecordLines, int mode) {
    if (!file) return false;
    CareerTotalsIndex careerTotals(gCareer);
    // The call holds references to the web settings and to the local careerTotals, so it must not
    // be kept after this function returns.
    const HtmlStatsCall call{m.web, MakeStatsTableOptions(m, season, mode == 1), mode, careerTotals};
    const StatsTableOptions& o = call.options;
    // Has to be set before WriteRecordLines, which takes its output file from the season.
    season.reportFile = file;
    if (o.showCareer) m.ReloadCareer();
    // Mode 1 takes the records as the caller left them, with no compile here. In any other mode
    // the season is compiled first, and the sort then orders the freshly compiled players.
    if (mode == 1) {
        WriteHtmlHead(m.web, file, HtmlEscape(Format("%s Season Statistics", season.label.c_str())));
    } else {
        CompileSeason(m, season, std::string(FieldText(season.team.id)));
        // Sorting by flight also starts from name order here; the flight sorts follow just before
        // the tables that need them.
        if (m.sortBy == kSortByUni)
            SortPlayersByPos(season);
        else
            SortPlayersByName(season);
    }
    std::fputs("<center>\n\n", file);
    if (withRecordLines) WriteRecordLines(call, m, season);
    const bool flt = m.sortBy == kSortByFlt;
    if (o.sport().ShowsSingles()) {
        OpenTable(call, file);
        // The individual doubles table below walks the same player list, so it keeps this singles
        // flight order. If the sport shows no singles, this sort does not run and the earlier
        // order stands.
        if (flt) SortPlayersBySinglesFlight(season);
        WriteSinglesStatsHeader(call, file, true);
        for (int i = 0; i < season.PlayerCount(); ++i) {
            const SeasonPlayerRecord& r = *season.PlayerAt(i);
            // The totals row is a record of its own and not a sum of the rows written, so skipping
            // a player here does not change it.
            if (HasSinglesRow(r) && !IsNoPlayer(FieldText(r.name))) WriteSinglesStatsRow(call, file, r, true);
        }
        WriteSinglesStatsRow(call, file, season.totals, false);
        WriteSinglesPctRow(call, file, season.totals);
        CloseTable(file);
    }
    if (flt) SortPairsByFlight(season);
    // A career season page has no pairs table, and its individual doubles table ends without the
    // totals and percentage rows.
    if (o.sport().ShowsDoubles() && mode != 1) {
        OpenTable(call, file);
        WritePairStatsHeader(call, file, true);
        for (int i = 0; i < season.PairCount(); ++i) WritePairStatsRow(call, file, *season.PairAt(i));
        // These two rows are laid out from the columns of the doubles table under a heading from
        // the pairs table. The two column lists must agree for the cells to fall under the right
        // captions.
        WriteDoublesStatsRow(call, file, season.totals);
        WriteDoublesPctRow(call, file, season.totals);
        CloseTable(file);
    }
    if (o.sport().ShowsDoubles()) {
        OpenTable(call, file);
        WriteDoublesStatsHeader(call, file, true);
        for (int i = 0; i < season.PlayerCount(); ++i) {
            const SeasonPlayerRecord& r = *season.PlayerAt(i);
            if (HasDoublesRow(r)) WriteDoublesStatsRow(call, file, r);
        }
        if (mode != 1) {
            WriteDoublesStatsRow(call, file, season.totals);
            WriteDoublesPctRow(call, file, season.totals);
        }
        CloseTable(file);
    }
    std::fputs("</center>\n\n", file);
    // Closes the page begun by WriteHtmlHead above. In the other modes the caller owns the page
    // and writes what surrounds the tables.
    if (mode == 1) WriteHtmlFoot(file);
    return true;
}
