/*
 * Builds title blocks and won-lost-tied record lines as plain data, then passes them to the run's
 * ReportOut for writing. The title writers fill a ReportTitles with two fixed lines and layout
 * values, then append the include mode line if the matches are filtered. Record lines start as
 * tally cells of a season, which one builder per ReportForm turns into strings through
 * FormatRecord. Both public record functions share those builders: one appends the strings to a
 * caller's list, the other writes them to the run. Headings and as-of dates come from the global
 * gDirectory, read anew at each call.
 */
#include "stats/TitleBlocks.h"

#include <cstdio>
#include <vector>

#include "common/GalList.h"
#include "common/HtmlText.h"
#include "common/RpxXml.h"
#include "common/StrUtils.h"
#include "season/MainOptions.h"
#include "season/MoxDirectory.h"
#include "season/MoxUtilities.h"
#include "season/SelectedMatches.h"
#include "stats/ReportRun.h"
#include "stats/ReportValues.h"

// A namespace-scope const is internal to its file by default; the extern declaration in the
// header, seen first, is what lets other files link to this one.
const char* const kTitleCenter = "3.90";

namespace {

std::string TeamName(const MoxtnSeason& season) { return std::string(FieldText(season.team.name)); }

// "%s %s (%s %s)": who, title, as-of prefix, as-of date.
std::string WithAsOf(const std::string& who, const std::string& title) {
    return who + " " + title + " (" + gDirectory.AsOfPrefix + " " + AsOfDateText() + ")";
}

// Second line of a team report's title.
std::string TeamTitleLine(const MoxtnSeason& season, const std::string& title) {
    // A season label takes the place of the as-of date: it stands between team name and title, and
    // no date is printed.
    if (StrIsBlank(season.label)) return WithAsOf(TeamName(season), title);
    return TeamName(season) + " " + season.label + " " + title;
}

// Columns for a font size: 11 gives 75, 9 gives 96, and other sizes, such as 10, give 80.
int StandingsWidth(int size) { return size == 11 ? 75 : size == 9 ? 96 : 80; }

std::string StandingsLine(const MainOptions& options, const std::string& title) {
    return WithAsOf(options.confSeason, title);
}

const std::int32_t* Cells(const MoxtnSeason& season, int category, int site) {
    // Points at the won cell. FormatRecord reads the two cells after it as lost and tied, so
    // TeamTallies::Index must keep a category and site's results adjacent in that order.
    return &season.tallies.cells[TeamTallies::Index(category, site, kResultWon)];
}

// One record to print: label and its tally cells.
struct RecordItem {
    std::string label;
    // Borrowed from the season's tallies, not copied, so an item must not outlive its season.
    const std::int32_t* cells;
};

// The records of the one-line forms, by venue.
std::vector<RecordItem> LineRecords(const MainOptions& options, const MoxtnSeason& season) {
    const std::string conf =
        FieldBlank(season.team.confabb) ? "Conference" : std::string(FieldText(season.team.confabb));
    std::vector<RecordItem> items{{"Overall record", Cells(season, kTallyAll, kSiteAll)}};
    // Squash is tested first and adds neither conference nor region, leaving four records. Sand
    // volleyball adds the conference only for a team with confteam set, giving four or five; other
    // sports get all six.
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
    // Adds its own blank before the trailer, so a trailer of " " leaves two blanks. Because buffer
    // is appended to, repeated calls chain: "Home: 5-2  Away: 3-4  ".
    if (trailer) buffer += std::string(" ") + trailer;
    return buffer;
}

std::string& FormatRecord(std::string& buffer, const char* label, const std::int32_t* cells, const char* trailer) {
    return FormatRecord(buffer, label, WltCount{cells[0], cells[1], cells[2]}, trailer);
}

std::string IncludeModeLine(const MainOptions& options) {
    switch (options.includeMode) {
        case kIncludeAll: return "";
        case kIncludeConference: return "Conference-only matches";
        case kIncludeRegion: return "Region-only matches";
        case kIncludeHome: return "Home matches only";
        case kIncludeAway: return "Away matches only";
        case kIncludeNeutral: return "Neutral site matches only";
        case kIncludeSelected: return options.selectedMatches.note;
    }
    // A mode outside the cases yields an empty text, the same as kIncludeAll.
    return "";
}

std::string AsOfDateText() { return StrIsBlank(gDirectory.AsOfDate) ? FormatToday() : gDirectory.AsOfDate; }

namespace {

void AddIncludeModeLine(const MainOptions& options, ReportTitles& titles, bool markupOnly = false) {
    // Tests the mode, not the text, so selected matches with an empty note still add a line. Call
    // it after the fixed lines are set, since it appends.
    if (options.includeMode != kIncludeAll) titles.lines.push_back({IncludeModeLine(options), true, markupOnly});
}

}  // namespace

void WriteReportTitle(ReportRun& run, MoxtnSeason& season, const std::string& title, int size, int lpi, int xmlSize,
                      int xmlLpi) {
    // XML size and spacing fall back separately: size 9, lpi 6 and xmlSize 8 with xmlLpi 0 give
    // XML size 8 at 6 lines per inch.
    ReportTitles t{.lines = {{gDirectory.Heading}, {TeamTitleLine(season, title)}},
                   .size = size,
                   .lpi = lpi,
                   .xmlSize = xmlSize > 0 ? xmlSize : size,
                   .xmlLpi = xmlLpi > 0 ? xmlLpi : lpi,
                   .xmlCenter = kTitleCenter};
    AddIncludeModeLine(run.options(), t);
    run.Out().Titles(t);
}

void WriteRecordsReportTitle(ReportRun& run, const std::string& title, int size, int lpi) {
    ReportTitles t{.lines = {{gDirectory.Heading, false}, {title, false}},
                   .size = size,
                   .lpi = lpi,
                   .xmlSize = size,
                   .xmlLpi = lpi,
                   .markupWidth = 80,
                   .xmlCenter = "no",
                   .xmlLpiFirst = true,
                   .xmlEmptyLineAfter = true};
    // The report XML form never showed the include mode here.
    AddIncludeModeLine(run.options(), t, true);
    run.Out().Titles(t);
}

void WriteStandingsReportTitle(ReportRun& run, const std::string& title, int size, int lpi) {
    const MainOptions& options = run.options();
    // Both lines come from the options, so no season is needed. The markup width follows the font
    // size, for example 96 columns at size 9.
    ReportTitles t{.lines = {{options.confName}, {StandingsLine(options, title)}},
                   .size = size,
                   .lpi = lpi,
                   .xmlSize = size,
                   .xmlLpi = lpi,
                   .bold = false,
                   .markupWidth = StandingsWidth(size),
                   .xmlCenter = "1",
                   .xmlBoldAfter = true,
                   .xmlEmptyLineAfter = true};
    AddIncludeModeLine(options, t);
    run.Out().Titles(t);
}

namespace {

const std::int32_t* NatRankedCells(const MoxtnSeason& season) { return Cells(season, kTallyVsNatRanked, kSiteAll); }
const std::int32_t* RegRankedCells(const MoxtnSeason& season) { return Cells(season, kTallyVsRegRanked, kSiteAll); }

// Tab-separated: one record a line.
std::vector<std::string> TabbedRecordLines(const MainOptions& o, const MoxtnSeason& season) {
    const std::string conf =
        FieldBlank(season.team.confabb) ? "Conference" : std::string(FieldText(season.team.confabb));
    // Unlike LineRecords, this list does not vary by sport: conference and region are present in
    // every case.
    std::vector<RecordItem> items = {
        {"Overall record", Cells(season, kTallyAll, kSiteAll)}, {conf, Cells(season, kTallyConference, kSiteAll)},
        {"Region", Cells(season, kTallyRegional, kSiteAll)},    {"Home", Cells(season, kTallyAll, kSiteHome)},
        {"Away", Cells(season, kTallyAll, kSiteAway)},          {"Neutral", Cells(season, kTallyAll, kSiteNeutral)}};
    // A ranked record needs both the vsRanked switch and a ranking depth above 0; national and
    // regional are decided independently.
    if (o.vsRanked && o.tmTopNat > 0) items.push_back({"vs National ranked", NatRankedCells(season)});
    if (o.vsRanked && o.tmTopReg > 0) items.push_back({"vs Regional ranked", RegRankedCells(season)});
    std::vector<std::string> lines;
    for (const RecordItem& item : items) {
        // Must start empty for each record, because FormatRecord appends and would otherwise
        // repeat the earlier ones.
        std::string text;
        lines.push_back(FormatRecord(text, item.label.c_str(), item.cells, nullptr));
    }
    return lines;
}

// The ranked records of the one-line forms: national (then trailer) and
// regional, as the options show them; empty when they show neither.
std::string RankedRecords(const MainOptions& o, const MoxtnSeason& season, const char* trailer) {
    std::string ranked;
    if (!o.vsRanked) return ranked;
    if (o.tmTopNat > 0) FormatRecord(ranked, "vs National ranked", NatRankedCells(season), trailer);
    if (o.tmTopReg > 0) FormatRecord(ranked, "vs Regional ranked", RegRankedCells(season), nullptr);
    return ranked;
}

// Report markup: the venue's records on one line, the ranked records (when
// any) on a second.
std::vector<std::string> MarkupRecordLines(const MainOptions& o, const MoxtnSeason& season) {
    std::string text;
    // The last record gets the trailer too, so the line ends in two blanks.
    for (const RecordItem& item : LineRecords(o, season)) FormatRecord(text, item.label.c_str(), item.cells, " ");
    std::vector<std::string> lines{text};
    const std::string ranked = RankedRecords(o, season, " ");
    // Without ranked records the result has one line, where the bulleted form returns two entries
    // regardless.
    if (!StrIsBlank(ranked)) lines.push_back(ranked);
    return lines;
}

// HTML and report XML: the venue's records on one line with bullets between
// them, and the ranked records on a second line (empty when there are none).
std::vector<std::string> BulletedRecordLines(const MainOptions& o, const MoxtnSeason& season, bool html) {
    const char* separator = html ? "&nbsp;&#149;&nbsp;" : " &#149; ";
    const std::vector<RecordItem> items = LineRecords(o, season);
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool last = i + 1 == items.size();
        // The conference label is the team's abbreviation: data, escaped in
        // a page.
        const std::string label = html ? HtmlEscape(items[i].label) : items[i].label;
        // Only the label is escaped; the separator and "<br>" are markup and must reach the page
        // unchanged. The last record takes no bullet: HTML ends the line with "<br>", XML with
        // nothing.
        FormatRecord(text, label.c_str(), items[i].cells, last ? (html ? "<br>" : nullptr) : separator);
    }
    return {text, RankedRecords(o, season, separator)};
}

std::vector<std::string> TeamRecordLines(const MainOptions& options, const MoxtnSeason& season, ReportForm form) {
    switch (form) {
        case ReportForm::kTabbed: return TabbedRecordLines(options, season);
        case ReportForm::kMarkup: return MarkupRecordLines(options, season);
        case ReportForm::kXml: return BulletedRecordLines(options, season, false);
        case ReportForm::kHtml: return BulletedRecordLines(options, season, true);
    }
    // Reached only by a form value outside the four cases; the caller then gets no lines.
    return {};
}

}  // namespace

void BuildTeamRecordLines(const MainOptions& options, MoxtnSeason& season, GalList* lines, ReportForm form) {
    // Adds after whatever the list already holds. The strings die with this loop, which works
    // because GalListAddStr stores its own copy.
    for (const std::string& line : TeamRecordLines(options, season, form)) Add(lines, line);
}

void WriteTeamRecordLines(MoxtnSeason& season, ReportRun& run, const RecordLinesLayout& layout) {
    const std::vector<std::string> lines = TeamRecordLines(run.options(), season, run.form());
    ReportOut& out = run.Out();
    if (run.Xml()) {
        if (layout.xmlFontSize > 0) out.Size(layout.xmlFontSize);
        for (const std::string& line : lines) out.PlacedText(line, false, kTitleCenter);
    } else {
        out.Size(layout.markupSize);
        // Tabbed lines skip centring, since padding blanks would become part of the first field.
        for (const std::string& line : lines) out.Text(run.Tabbed() ? line : StrCenter(line, layout.centerWidth));
    }
    if (layout.emptyLineAfter) out.EmptyLine();
}
