#include "web/HtmlSeasonStats.h"

#include <string>
#include <vector>

#include "common/GalList.h"
#include "common/HtmlText.h"
#include "common/Percent.h"
#include "common/ScopedValue.h"
#include "frame/MainOptions.h"
#include "stats/Compile.h"
#include "stats/ReportRun.h"
#include "stats/ReportSorts.h"
#include "stats/Season.h"
#include "stats/SeasonTableRules.h"
#include "stats/TitleBlocks.h"
#include "web/HtmlFrame.h"
#include "web/WebServices.h"

namespace {

using K = StatsColumnKind;

// The options, web settings, season and page mode of the current call; the
// row writers read them.
struct StatsPageCall {
    StatsTableOptions options;
    MainWebSettings web;
    MoxtnSeason* season = nullptr;
    int mode = 0;
    CareerTotalsLookup* careerTotals = nullptr;  // the career column's look-up of the call
};
StatsPageCall gCall;

std::string HeadFont() { return HtmlFontOpen(gCall.web, kFontSmall, true); }
std::string DataFont() { return HtmlFontOpen(gCall.web, kFontSmall); }

std::string Caption(StatsTable table, const StatsColumn& c) {
    const std::string text = StatsCaption(table, c, gCall.options, StatsLayout::kHtml);
    switch (c.kind) {
        case K::kPosition:
        case K::kCareer:
        case K::kName: return text;
        default: return "&nbsp;" + text + "&nbsp;";
    }
}

std::vector<StatsColumn> Columns(StatsTable table) { return StatsColumns(table, gCall.options, StatsLayout::kHtml); }

void Header(std::FILE* f, StatsTable table) {
    const MainWebSettings& web = gCall.web;
    const std::vector<StatsColumn> cols = Columns(table);
    const std::string font = HeadFont();
    if (gCall.options.showRankings) {
        int before = 0;
        while (before < static_cast<int>(cols.size()) && cols[before].kind != K::kNational) ++before;
        std::fprintf(f, "<tr bgcolor=\"%s\">\n", web.statBgColor.c_str());
        std::fprintf(f, "<td colspan=%i bgcolor=\"%s\"></td>\n", before, web.statTextColor.c_str());
        std::fprintf(f, "<td colspan=2>%s<b><center>%s</center></b>%s</td>\n", font.c_str(), "vs Ranked",
                     HtmlFontClose());
        std::fputs("</tr>\n", f);
    }
    std::fprintf(f, "<tr bgcolor=\"%s\">\n", web.statBgColor.c_str());
    for (const StatsColumn& c : cols) {
        if (c.kind == K::kName)
            std::fprintf(f, "<td>%s<b>%s</b>%s</td>\n", font.c_str(), Caption(table, c).c_str(), HtmlFontClose());
        else if (c.kind == K::kConference)
            std::fprintf(f, "<td>%s<b><center>&nbsp;%s&nbsp;</center></b>%s</td>\n", font.c_str(),
                         HtmlEscape(gCall.options.confLabel).c_str(), HtmlFontClose());
        else
            std::fprintf(f, "<td>%s<b><center>%s</center></b>%s</td>\n", font.c_str(), Caption(table, c).c_str(),
                         HtmlFontClose());
    }
    std::fputs("</tr>\n", f);
}

void NameCell(std::FILE* f, const std::string& text) {
    std::fprintf(f, "<td>%s%s%s</td>\n", DataFont().c_str(), text.c_str(), HtmlFontClose());
}

void TextCell(std::FILE* f, const std::string& text) {
    std::fprintf(f, "<td>%s<center>%s</center>%s</td>\n", DataFont().c_str(), text.c_str(), HtmlFontClose());
}

void FlightCell(std::FILE* f, const std::string& text) {
    std::fprintf(f, "<td>%s<center>&nbsp;%s&nbsp;</center>%s</td>\n", DataFont().c_str(), text.c_str(),
                 HtmlFontClose());
}

std::string StreakText(int streak) {
    if (streak == 0) return "";
    return Format("%c %i", streak > 0 ? 'W' : 'L', streak > 0 ? streak : -streak);
}

std::string LastTenText(const char (&last10)[kLastResults]) {
    int won = 0;
    int lost = 0;
    for (char c : last10) {
        if (c == 'W') ++won;
        if (c == 'L') ++lost;
    }
    return Format("%i-%i", won, lost);
}

// One data row: counts from the record, streak and last ten as given (the
// totals rows leave them empty and have no career cell).
template <typename CountsOf>
void DataRow(std::FILE* f, const std::vector<StatsColumn>& cols, const std::string& name, CountsOf counts, int streak,
             const char (*last10)[kLastResults], bool totals) {
    std::fputs("<tr>\n", f);
    for (const StatsColumn& c : cols) {
        switch (c.kind) {
            case K::kName: NameCell(f, HtmlEscape(name)); break;
            case K::kStreak: TextCell(f, totals ? "" : StreakText(streak)); break;
            case K::kLastTen: TextCell(f, totals || !last10 ? "" : LastTenText(*last10)); break;
            case K::kNational:
            case K::kRegional: {
                const WonLost wl = counts(c);
                TextCell(f, Format("%i-%i", wl.won, wl.lost));
                break;
            }
            case K::kCareer:
                if (totals) break;
                [[fallthrough]];
            default: {
                const WonLost wl = counts(c);
                if (c.dashes)
                    FlightCell(f, ShowsDashes(c, wl) ? "---" : Format("%i-%i", wl.won, wl.lost));
                else
                    std::fprintf(f, "<td>%s<center>%i-%i</center>%s</td>\n", DataFont().c_str(), wl.won, wl.lost,
                                 HtmlFontClose());
            }
        }
    }
    std::fputs("</tr>\n", f);
}

void PctRow(std::FILE* f, StatsTable table, const SeasonPlayerRecord& r) {
    std::fputs("<tr>\n", f);
    for (const StatsColumn& c : StatsColumns(table, gCall.options, StatsLayout::kHtml)) {
        if (!HasPercentageCell(c)) continue;
        if (c.kind == K::kName) {
            NameCell(f, "Percentage");
            continue;
        }
        const WonLost wl = PlayerCounts(table, r, c, *gCall.careerTotals);
        if (!c.dashes) {
            TextCell(f, PctText(wl.won, wl.lost));
            continue;
        }
        const std::string text = ShowsDashes(c, wl) ? std::string("---") : PctText(wl.won, wl.lost);
        if (table == StatsTable::kSingles && c.kind == K::kPosition)
            TextCell(f, text);
        else
            FlightCell(f, text);
    }
    std::fputs("</tr>\n", f);
}

void OpenTable(std::FILE* f) { std::fprintf(f, "<p>\n<table %s>\n", gCall.web.statTable.c_str()); }
void CloseTable(std::FILE* f) { std::fputs("</table>\n\n", f); }

void WriteRecordLines(const MainOptions& options, MoxtnSeason& season) {
    std::FILE* f = season.reportFile;
    GalList list;
    GalListInit(&list);
    BuildTeamRecordLines(options, season, &list, ReportForm::kHtml);
    std::fprintf(f, "%s\n", DataFont().c_str());
    for (int i = 0; i < GalListCount(&list); ++i) std::fprintf(f, "%s&nbsp;&nbsp;\n", GalListStr(&list, i));
    GalListFree(&list);
    std::fprintf(f, "\n%s\n", HtmlFontClose());
}

}  // namespace

bool IsCareerSeasonMode() { return gCall.mode == 1; }

void WriteSinglesStatsHeader(std::FILE* file, bool write) {
    if (write) Header(file, StatsTable::kSingles);
}

void WriteSinglesStatsRow(std::FILE* file, const SeasonPlayerRecord& r, bool isPlayer) {
    DataRow(
        file, Columns(StatsTable::kSingles), isPlayer ? std::string(FieldText(r.name)) : std::string("Totals"),
        [&](const StatsColumn& c) { return PlayerCounts(StatsTable::kSingles, r, c, *gCall.careerTotals); }, r.streak,
        &r.last10, !isPlayer);
}

void WriteSinglesPctRow(std::FILE* file, const SeasonPlayerRecord& r) { PctRow(file, StatsTable::kSingles, r); }

void WriteDoublesStatsHeader(std::FILE* file, bool write) {
    if (write) Header(file, StatsTable::kDoubles);
}

void WriteDoublesStatsRow(std::FILE* file, const SeasonPlayerRecord& r) {
    DataRow(
        file, Columns(StatsTable::kDoubles), std::string(FieldText(r.name)),
        [&](const StatsColumn& c) { return PlayerCounts(StatsTable::kDoubles, r, c, *gCall.careerTotals); }, 0, nullptr,
        false);
}

void WriteDoublesPctRow(std::FILE* file, const SeasonPlayerRecord& r) { PctRow(file, StatsTable::kDoubles, r); }

void WritePairStatsHeader(std::FILE* file, bool write) {
    if (write) Header(file, StatsTable::kPairs);
}

void WritePairStatsRow(std::FILE* file, const DoublesPairRecord& r) {
    DataRow(
        file, Columns(StatsTable::kPairs), PairName(r), [&](const StatsColumn& c) { return PairCounts(r, c); },
        r.streak, &r.last10, false);
}

bool WriteSeasonStatsHtml(const MainOptions& m, MoxtnSeason& season, std::FILE* file, int withRecordLines, int mode) {
    if (!file) return false;
    gCall.mode = mode;
    gCall.web = m.web;
    gCall.season = &season;
    gCall.options = MakeStatsTableOptions(m, season, mode == 1);
    const StatsTableOptions& o = gCall.options;
    season.reportFile = file;
    if (o.showCareer) m.ReloadCareer();
    CareerTotalsLookup careerTotals;
    ScopedValue<CareerTotalsLookup*> lookup(gCall.careerTotals, &careerTotals);
    if (mode == 1) {
        WriteHtmlHead(m.web, file, HtmlEscape(Format("%s Season Statistics", season.label.c_str())));
    } else {
        CompileSeason(m, season, std::string(FieldText(season.team.id)));
        if (m.sortBy == kSortByUni)
            SortPlayersByPos(season);
        else
            SortPlayersByName(season);
    }
    std::fputs("<center>\n\n", file);
    if (withRecordLines) WriteRecordLines(m, season);
    const bool flt = m.sortBy == kSortByFlt;
    if (!o.sandvb) {
        OpenTable(file);
        if (flt) SortPlayersBySinglesFlight(season);
        WriteSinglesStatsHeader(file, true);
        for (int i = 0; i < season.PlayerCount(); ++i) {
            const SeasonPlayerRecord& r = *season.PlayerAt(i);
            if (HasSinglesRow(r) && !IsNoPlayer(r)) WriteSinglesStatsRow(file, r, true);
        }
        WriteSinglesStatsRow(file, season.totals, false);
        WriteSinglesPctRow(file, season.totals);
        CloseTable(file);
    }
    if (flt) SortPairsByFlight(season);
    if (!o.squash && mode != 1) {
        OpenTable(file);
        WritePairStatsHeader(file, true);
        for (int i = 0; i < season.PairCount(); ++i) WritePairStatsRow(file, *season.PairAt(i));
        WriteDoublesStatsRow(file, season.totals);
        WriteDoublesPctRow(file, season.totals);
        CloseTable(file);
    }
    if (!o.squash) {
        OpenTable(file);
        WriteDoublesStatsHeader(file, true);
        for (int i = 0; i < season.PlayerCount(); ++i) {
            const SeasonPlayerRecord& r = *season.PlayerAt(i);
            if (HasDoublesRow(r)) WriteDoublesStatsRow(file, r);
        }
        if (mode != 1) {
            WriteDoublesStatsRow(file, season.totals);
            WriteDoublesPctRow(file, season.totals);
        }
        CloseTable(file);
    }
    std::fputs("</center>\n\n", file);
    if (mode == 1) WriteHtmlFoot(file);
    return true;
}
