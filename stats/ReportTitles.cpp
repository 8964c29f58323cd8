/*
 * Builds the heading of a team report and the won-lost summary beneath it. The two title writers
 * print the same lines, heading, team and title, then an include mode line when matches are
 * filtered, one as text markup and the other through the shared gRpxXml writer. Both take their
 * wording from gDirectory and the main options and write to season.reportFile, which must already
 * be open. The summary builder writes nothing itself: it turns the season's tallies into strings
 * through FormatRecord and leaves the output to its caller.
 */
#include "stats/ReportTitles.h"

#include <cstdio>

#include "common/RpxXml.h"
#include "common/StrUtils.h"
#include "frame/MainOptions.h"
#include "frame/MoxDirectory.h"
#include "frame/MoxUtilities.h"
#include "stats/ReportRun.h"
#include "stats/Season.h"

// Text is added to what buffer already holds, so several records can be chained on one line; a
// caller wanting a fresh line must pass an empty buffer. Cells must point at three adjacent
// counts, as the third is read even when it is not printed.
std::string& FormatRecord(std::string& buffer, const char* label, const std::int32_t* cells, const char* trailer) {
    if (label) buffer += Format("%s: ", label);
    if (cells[2] != 0)
        buffer += Format("%i-%i-%i", cells[0], cells[1], cells[2]);
    else
        buffer += Format("%i-%i", cells[0], cells[1]);
    if (trailer) buffer += Format(" %s", trailer);
    return buffer;
}

std::string IncludeModeLine(int mode) {
    switch (mode) {
        case kIncludeConference: return "Conference-only matches";
        case kIncludeRegion: return "Region-only matches";
        case kIncludeHome: return "Home matches only";
        case kIncludeAway: return "Away matches only";
        case kIncludeNeutral: return "Neutral site matches only";
        // The only text not fixed here: it comes from the options, as the selection has no
        // standard wording.
        case kIncludeSelected: return GetMainOptions().selectedNote;
        default: return "";
    }
}

namespace {

// A date set in the directory wins over today's, so a report can be dated to an earlier day.
std::string AsOfDate() { return gDirectory.AsOfDate.empty() ? FormatToday() : gDirectory.AsOfDate; }

// A season with a label is named by it and carries no date; one without a label gets the as-of
// prefix and date in brackets instead.
std::string SecondTitleLine(const MoxtnSeason& season, const std::string& title) {
    // The field is copied into a string because the %s below needs terminated text.
    const std::string name(FieldText(season.team.name));
    if (StrIsBlank(season.label.c_str()))
        return Format("%s %s (%s %s)", name.c_str(), title.c_str(), gDirectory.AsOfPrefix.c_str(), AsOfDate().c_str());
    return Format("%s %s %s", name.c_str(), season.label.c_str(), title.c_str());
}

void PutLine(std::FILE* file, const std::string& text) { std::fprintf(file, "%s\n", text.c_str()); }

}  // namespace

void WriteReportTitle(MoxtnSeason& season, const std::string& title, int size, int lpi) {
    std::FILE* f = season.reportFile;
    std::fprintf(f, "<bold>\n<size=%i>\n<lpi=%i>\n", size, lpi);
    PutLine(f, StrCenter(gDirectory.Heading, 90));
    PutLine(f, StrCenter(SecondTitleLine(season, title), 90));
    const int mode = GetMainOptions().includeMode;
    // With all matches included the line is left out altogether, rather than printed as an empty
    // centred one.
    if (mode != kIncludeAll) PutLine(f, StrCenter(IncludeModeLine(mode), 90));
    std::fputs("</bold>\n\n", f);
}

void WriteReportTitleXml(MoxtnSeason& season, const std::string& title, int size, int lpi) {
    std::FILE* f = season.reportFile;
    gRpxXml.OpenTitles(f);
    gRpxXml.Lpi(f, lpi);
    // The font is state of the shared writer, so it is set before the Title calls. Bold is
    // switched off again at the end, but size is not put back here.
    gRpxXml.font.size = size;
    gRpxXml.font.bold = 1;
    gRpxXml.Title(f, gDirectory.Heading, kReportCenter);
    gRpxXml.Title(f, SecondTitleLine(season, title), kReportCenter);
    const int mode = GetMainOptions().includeMode;
    if (mode != kIncludeAll) gRpxXml.Title(f, IncludeModeLine(mode), kReportCenter);
    gRpxXml.CloseTitles(f);
    gRpxXml.font.bold = 0;
}

// Markup gives one line of records plus an optional ranked line, tab-separated reports one line
// per record, and HTML or XML exactly two lines. If both flags are set, html decides the separator
// and line end.
void BuildTeamRecordLines(const MoxtnSeason& season, std::vector<std::string>& lines, bool html, bool xml) {
    const MainOptions& o = GetMainOptions();
    const TeamTallies& t = season.tallies;
    // Points at the first of the three result cells of a category and site, the triple
    // FormatRecord reads. The pointers lead into season.tallies, so no counts are copied.
    auto cells = [&t](int category, int site) { return &t.cells[TeamTallies::Index(category, site, 0)]; };
    const std::string abb(FieldText(season.team.confabb));
    // May point into abb, which therefore has to live as long as the records that carry this
    // label.
    const char* confLabel = StrIsBlank(abb.c_str()) ? "Conference" : abb.c_str();
    const bool squash = IsSquashVenue();
    const bool sandvb = IsSandVbVenue();
    // Squash shows neither conference nor region; sand volleyball never shows region, and
    // conference only when the team's confteam is set.
    const bool showConf = !squash && (!sandvb || season.team.confteam != 0);
    const bool showRegion = !squash && !sandvb;
    struct Rec {
        const char* label;
        const std::int32_t* cells;
    };
    // The overall record must stay first, as the tab-separated branch takes it from records[0].
    std::vector<Rec> records = {{"Overall record", cells(kTallyAll, kSiteAll)}};
    if (showConf) records.push_back({confLabel, cells(kTallyConference, kSiteAll)});
    if (showRegion) records.push_back({"Region", cells(kTallyRegional, kSiteAll)});
    records.push_back({"Home", cells(kTallyAll, kSiteHome)});
    records.push_back({"Away", cells(kTallyAll, kSiteAway)});
    records.push_back({"Neutral", cells(kTallyAll, kSiteNeutral)});
    const Rec nat{"vs National ranked", cells(kTallyVsNatRanked, kSiteAll)};
    const Rec reg{"vs Regional ranked", cells(kTallyVsRegRanked, kSiteAll)};

    if (!html && !xml) {
        if (TabbedReports()) {
            // This list ignores showConf and showRegion, so a tab-separated report has the same
            // six rows in the same order at any venue.
            const Rec all[] = {records[0],
                               {confLabel, cells(kTallyConference, kSiteAll)},
                               {"Region", cells(kTallyRegional, kSiteAll)},
                               {"Home", cells(kTallyAll, kSiteHome)},
                               {"Away", cells(kTallyAll, kSiteAway)},
                               {"Neutral", cells(kTallyAll, kSiteNeutral)}};
            for (const Rec& r : all) {
                std::string line;
                lines.push_back(FormatRecord(line, r.label, r.cells));
            }
            if (o.vsRanked) {
                std::string line;
                if (o.tmTopNat > 0) lines.push_back(FormatRecord(line, nat.label, nat.cells));
                // FormatRecord appends, so without this the regional line would begin with the
                // national record. The line already pushed is a copy and is not affected.
                line.clear();
                if (o.tmTopReg > 0) lines.push_back(FormatRecord(line, reg.label, reg.cells));
            }
            return;
        }
        std::string line;
        // The trailer is a blank after the format's own blank, so records stand two blanks apart:
        // "Overall record: 5-2  Home: 3-0  ".
        for (const Rec& r : records) FormatRecord(line, r.label, r.cells, " ");
        lines.push_back(line);
        if (o.vsRanked) {
            std::string second;
            if (o.tmTopNat > 0) FormatRecord(second, nat.label, nat.cells, " ");
            if (o.tmTopReg > 0) FormatRecord(second, reg.label, reg.cells);
            // With both ranking limits at 0 nothing was appended, and no empty line is added.
            if (!StrIsBlank(second.c_str())) lines.push_back(second);
        }
        return;
    }
    const std::string separator = html ? "&nbsp;&#149;&nbsp;" : " &#149; ";
    std::string line;
    for (std::size_t i = 0; i < records.size(); ++i) {
        FormatRecord(line, records[i].label, records[i].cells);
        // The separator goes between records only; the last one is followed by a line break in
        // HTML and by nothing in XML.
        line += i + 1 < records.size() ? separator : html ? "<br>" : "";
    }
    lines.push_back(line);
    std::string second;
    if (o.vsRanked) {
        if (o.tmTopNat > 0) FormatRecord(second, nat.label, nat.cells) += separator;
        if (o.tmTopReg > 0) FormatRecord(second, reg.label, reg.cells);
    }
    // Pushed even when empty, so an HTML or XML caller finds two new lines whatever the ranking
    // options are.
    lines.push_back(second);
}
