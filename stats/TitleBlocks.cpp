#include "stats/TitleBlocks.h"

#include <cstdio>
#include <vector>

#include "common/GalList.h"
#include "common/HtmlText.h"
#include "common/RpxXml.h"
#include "common/StrUtils.h"
#include "frame/MainOptions.h"
#include "frame/MoxDirectory.h"
#include "frame/MoxUtilities.h"
#include "stats/ReportRun.h"
#include "stats/ReportValues.h"
#include "stats/SelectedMatches.h"

const char* const kTitleCenter = "3.90";

namespace {

void Line(std::FILE* f, const std::string& text) { std::fprintf(f, "%s\n", text.c_str()); }

std::string Centered(const std::string& text, int width) { return StrCenter(text, width); }

std::string TeamName(const MoxtnSeason& season) { return std::string(FieldText(season.team.name)); }

// "%s %s (%s %s)": who, title, as-of prefix, as-of date.
std::string WithAsOf(const std::string& who, const std::string& title) {
    return who + " " + title + " (" + gDirectory.AsOfPrefix + " " + AsOfDateText() + ")";
}

// Second line of a team report's title.
std::string TeamTitleLine(const MoxtnSeason& season, const std::string& title) {
    if (StrIsBlank(season.label)) return WithAsOf(TeamName(season), title);
    return TeamName(season) + " " + season.label + " " + title;
}

int StandingsWidth(int size) { return size == 11 ? 75 : size == 9 ? 96 : 80; }

std::string StandingsLine(const MainOptions& options, const std::string& title) {
    return WithAsOf(options.confSeason, title);
}

const std::int32_t* Cells(const MoxtnSeason& season, int category, int site) {
    return &season.tallies.cells[TeamTallies::Index(category, site, kResultWon)];
}

// One record to print: label and its tally cells.
struct RecordItem {
    std::string label;
    const std::int32_t* cells;
};

// The records of the one-line forms, by venue.
std::vector<RecordItem> LineRecords(const MainOptions& options, const MoxtnSeason& season) {
    const std::string conf =
        FieldBlank(season.team.confabb) ? "Conference" : std::string(FieldText(season.team.confabb));
    std::vector<RecordItem> items{{"Overall record", Cells(season, kTallyAll, kSiteAll)}};
    if (options.squash) {
    } else if (options.sandvb) {
        if (season.team.confteam) items.push_back({conf, Cells(season, kTallyConference, kSiteAll)});
    } else {
        items.push_back({conf, Cells(season, kTallyConference, kSiteAll)});
        items.push_back({"Region", Cells(season, kTallyRegional, kSiteAll)});
    }
    items.push_back({"Home", Cells(season, kTallyAll, kSiteHome)});
    items.push_back({"Away", Cells(season, kTallyAll, kSiteAway)});
    items.push_back({"Neutral", Cells(season, kTallyAll, kSiteNeutral)});
    return items;
}

void Add(GalList* lines, const std::string& text) { GalListAddStr(lines, text.c_str()); }

}  // namespace

std::string& FormatRecord(std::string& buffer, const char* label, const WltCount& cells, const char* trailer) {
    if (label) buffer += std::string(label) + ": ";
    buffer += RecordText(cells);
    if (trailer) buffer += std::string(" ") + trailer;
    return buffer;
}

std::string& FormatRecord(std::string& buffer, const char* label, const std::int32_t* cells, const char* trailer) {
    return FormatRecord(buffer, label, WltCount{cells[0], cells[1], cells[2]}, trailer);
}

std::string IncludeModeLine(const MainOptions& options) {
    switch (options.includeMode) {
        case kIncludeConference: return "Conference-only matches";
        case kIncludeRegion: return "Region-only matches";
        case kIncludeHome: return "Home matches only";
        case kIncludeAway: return "Away matches only";
        case kIncludeNeutral: return "Neutral site matches only";
        case kIncludeSelected: return SelectedMatches().note;
        default: return "";
    }
}

std::string AsOfDateText() { return StrIsBlank(gDirectory.AsOfDate) ? FormatToday() : gDirectory.AsOfDate; }

void WriteReportTitle(const MainOptions& options, MoxtnSeason& season, const std::string& title, int size, int lpi) {
    std::FILE* f = season.reportFile;
    Line(f, "<bold>");
    std::fprintf(f, "<size=%i>\n<lpi=%i>\n", size, lpi);
    Line(f, Centered(gDirectory.Heading, 90));
    Line(f, Centered(TeamTitleLine(season, title), 90));
    if (options.includeMode != kIncludeAll) Line(f, Centered(IncludeModeLine(options), 90));
    Line(f, "</bold>");
    Line(f, "");
}

void WriteReportTitleXml(const MainOptions& options, MoxtnSeason& season, const std::string& title, int size, int lpi) {
    std::FILE* f = season.reportFile;
    gRpxXml.OpenTitles(f);
    gRpxXml.Lpi(f, lpi);
    gRpxXml.font.size = size;
    gRpxXml.font.bold = 1;
    gRpxXml.Title(f, gDirectory.Heading, kTitleCenter);
    gRpxXml.Title(f, TeamTitleLine(season, title), kTitleCenter);
    if (options.includeMode != kIncludeAll) gRpxXml.Title(f, IncludeModeLine(options), kTitleCenter);
    gRpxXml.CloseTitles(f);
    gRpxXml.font.bold = 0;
}

void WriteRecordsReportTitle(const MainOptions& options, MoxtnSeason& season, const std::string& title, int size,
                             int lpi, bool withTeamAndDate, bool center) {
    std::FILE* f = season.reportFile;
    auto maybeCentered = [center](const std::string& text) { return center ? Centered(text, 80) : text; };
    Line(f, "<bold>");
    std::fprintf(f, "<size=%i>\n<lpi=%i>\n", size, lpi);
    Line(f, maybeCentered(gDirectory.Heading));
    Line(f, maybeCentered(withTeamAndDate ? WithAsOf(TeamName(season), title) : title));
    if (options.includeMode != kIncludeAll) Line(f, Centered(IncludeModeLine(options), 80));
    Line(f, "</bold>");
    Line(f, "");
}

void WriteRecordsReportTitleXml(MoxtnSeason& season, const std::string& title, int size, int lpi, bool withTeamAndDate,
                                bool center) {
    std::FILE* f = season.reportFile;
    const std::string where = center ? kTitleCenter : "no";
    gRpxXml.font.size = size;
    gRpxXml.font.bold = 1;
    gRpxXml.Lpi(f, lpi);
    gRpxXml.OpenTitles(f);
    gRpxXml.Title(f, gDirectory.Heading, where);
    gRpxXml.Title(f, withTeamAndDate ? title + " (" + AsOfDateText() + ")" : title, where);
    gRpxXml.CloseTitles(f);
    gRpxXml.font.bold = 0;
    gRpxXml.Text(f, "");
}

void WriteStandingsReportTitle(const MainOptions& options, MoxtnSeason& season, const std::string& title, int size,
                               int lpi) {
    std::FILE* f = season.reportFile;
    const int width = StandingsWidth(size);
    std::fprintf(f, "<size=%i>\n<lpi=%i>\n", size, lpi);
    Line(f, Centered(options.confName, width));
    Line(f, Centered(StandingsLine(options, title), width));
    if (options.includeMode != kIncludeAll) Line(f, Centered(IncludeModeLine(options), width));
    Line(f, "");
}

void WriteStandingsReportTitleXml(const MainOptions& options, MoxtnSeason& season, const std::string& title, int size,
                                  int lpi) {
    std::FILE* f = season.reportFile;
    gRpxXml.font.bold = 1;
    gRpxXml.OpenTitles(f);
    gRpxXml.font.size = size;
    gRpxXml.Lpi(f, lpi);
    gRpxXml.Title(f, options.confName, "1");
    gRpxXml.Title(f, StandingsLine(options, title), "1");
    if (options.includeMode != kIncludeAll) gRpxXml.Title(f, IncludeModeLine(options), "1");
    gRpxXml.CloseTitles(f);
    gRpxXml.font.bold = 1;
    gRpxXml.Text(f, "");
}

void BuildTeamRecordLines(const MainOptions& options, MoxtnSeason& season, GalList* lines, bool html, bool xml) {
    const MainOptions& o = options;
    const std::int32_t* nat = Cells(season, kTallyVsNatRanked, kSiteAll);
    const std::int32_t* reg = Cells(season, kTallyVsRegRanked, kSiteAll);
    if (!html && !xml) {
        if (TabbedReports()) {
            const std::string conf =
                FieldBlank(season.team.confabb) ? "Conference" : std::string(FieldText(season.team.confabb));
            const RecordItem all[] = {{"Overall record", Cells(season, kTallyAll, kSiteAll)},
                                      {conf, Cells(season, kTallyConference, kSiteAll)},
                                      {"Region", Cells(season, kTallyRegional, kSiteAll)},
                                      {"Home", Cells(season, kTallyAll, kSiteHome)},
                                      {"Away", Cells(season, kTallyAll, kSiteAway)},
                                      {"Neutral", Cells(season, kTallyAll, kSiteNeutral)}};
            for (const RecordItem& item : all) {
                std::string text;
                Add(lines, FormatRecord(text, item.label.c_str(), item.cells, nullptr));
            }
            if (o.vsRanked) {
                std::string text;
                if (o.tmTopNat > 0) Add(lines, FormatRecord(text, "vs National ranked", nat, nullptr));
                text.clear();
                if (o.tmTopReg > 0) Add(lines, FormatRecord(text, "vs Regional ranked", reg, nullptr));
            }
            return;
        }
        std::string text;
        for (const RecordItem& item : LineRecords(options, season))
            FormatRecord(text, item.label.c_str(), item.cells, " ");
        Add(lines, text);
        if (o.vsRanked) {
            std::string ranked;
            if (o.tmTopNat > 0) FormatRecord(ranked, "vs National ranked", nat, " ");
            if (o.tmTopReg > 0) FormatRecord(ranked, "vs Regional ranked", reg, nullptr);
            if (!StrIsBlank(ranked)) Add(lines, ranked);
        }
        return;
    }
    const char* separator = html ? "&nbsp;&#149;&nbsp;" : " &#149; ";
    const std::vector<RecordItem> items = LineRecords(options, season);
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool last = i + 1 == items.size();
        // The conference label is the team's abbreviation: data, escaped in
        // a page.
        const std::string label = html ? HtmlEscape(items[i].label) : items[i].label;
        FormatRecord(text, label.c_str(), items[i].cells, last ? (html ? "<br>" : nullptr) : separator);
    }
    Add(lines, text);
    std::string ranked;
    if (o.vsRanked) {
        if (o.tmTopNat > 0) FormatRecord(ranked, "vs National ranked", nat, separator);
        if (o.tmTopReg > 0) FormatRecord(ranked, "vs Regional ranked", reg, nullptr);
    }
    Add(lines, ranked);
}

void WriteTeamRecordLines(MoxtnSeason& season, ReportRun& run, const RecordLinesLayout& layout) {
    GalList list;
    GalListInit(&list);
    BuildTeamRecordLines(run.options(), season, &list, false, run.Xml());
    std::vector<std::string> lines;
    for (int i = 0; i < GalListCount(&list); ++i) lines.emplace_back(GalListStr(&list, i));
    GalListFree(&list);
    if (run.Xml()) {
        if (layout.xmlFontSize > 0) gRpxXml.font.size = layout.xmlFontSize;
        for (const std::string& line : lines) gRpxXml.Text(run.file(), line, false, kTitleCenter);
        if (layout.emptyLineAfter) run.Text("");
        return;
    }
    run.Put(Format("<size=%d>\n", layout.markupSize));
    const bool tabbed = run.form() == ReportForm::kTabbed;
    for (const std::string& line : lines) run.DataLine(tabbed ? line : StrCenter(line, layout.centerWidth));
    if (layout.emptyLineAfter) run.Line("");
}
