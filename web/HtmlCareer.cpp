/*
 * Writes the career page of the team site: a link bar, the players' histories and the career and
 * season records. WriteCareerPage opens the page, has the career sets reloaded and then writes the
 * parts the settings ask for, leaving the records to their own writers. WriteIndividualCareerHtml
 * takes each history from a season set and a career set, through header and row functions that
 * pick the singles or doubles counts and share one table layout. The season set holds the page's
 * stream during this, so WriteCareerPage takes it away again before the page closes.
 */
#include "web/HtmlCareer.h"

#include "common/HtmlText.h"
#include "common/StrUtils.h"
#include "season/MainOptions.h"
#include "stats/Career.h"
#include "stats/CareerRecords.h"
#include "stats/ReportSorts.h"
#include "stats/Season.h"
#include "web/HtmlFrame.h"
#include "web/HtmlRecords.h"
#include "web/TeamSite.h"

namespace {

// A pair with nothing won or lost shows as dashes: 0 and 0 give "---", while 3 and 0 give "3-0".
std::string PairCell(const WltCount& c) {
    return c.won == 0 && c.lost == 0 ? std::string("---") : Format("%i-%i", c.won, c.lost);
}

// The heading row of a table: its kind, "Record", the positions and "Tour".
void WriteHeader(const MainWebSettings& web, std::FILE* f, const char* kind, int positions, bool show,
                 const char* lastHead, int lastAt) {
    const std::string font = HtmlFontOpen(web, kFontMedium, true);
    std::fprintf(f, "<tr bgcolor=\"%s\">\n", web.statBgColor.c_str());
    std::fprintf(f, "<td>%s<b>&nbsp;%s&nbsp;</b>%s</td>\n", font.c_str(), kind, HtmlFontClose());
    const auto centred = [&](const char* pad, const std::string& text) {
        std::fprintf(f, "<td>%s<b><center>%s%s%s</center></b>%s</td>\n", font.c_str(), pad, text.c_str(), pad,
                     HtmlFontClose());
    };
    centred("&nbsp;", "Record");
    if (show) {
        // The column at lastAt carries lastHead in place of its number; if lastAt lies above
        // positions, the label does not appear. With show off these columns drop out, but WriteRow
        // writes a cell for each position, so its rows need a heading with show on.
        for (int k = 1; k <= positions; ++k) centred("&nbsp;&nbsp;", k == lastAt ? lastHead : Format("%i", k));
        std::fputs("\n", f);
    }
    centred("&nbsp;", "Tour");
    std::fputs("</tr>\n", f);
}

// counts: the overall pair, then the positions from 1.
void WriteRow(const MainWebSettings& web, std::FILE* f, const SeasonPlayerRecord& r, const WltCount* counts,
              int positions, const WltCount& tour) {
    const std::string font = HtmlFontOpen(web, kFontMedium);
    std::fputs("<tr>\n", f);
    std::fprintf(f, "<td>%s%s%s</td>\n", font.c_str(), HtmlEscape(FieldText(r.label)).c_str(), HtmlFontClose());
    // The overall record is written as numbers even at 0-0; the dashes of PairCell are for the
    // position and tour cells.
    std::fprintf(f, "<td>%s<center>%i-%i</center>%s</td>\n", font.c_str(), counts[0].won, counts[0].lost,
                 HtmlFontClose());
    const auto cell = [&](const WltCount& c) {
        std::fprintf(f, "<td>%s<center>&nbsp;%s&nbsp;</center>%s</td>\n", font.c_str(), PairCell(c).c_str(),
                     HtmlFontClose());
    };
    // Element 0 is the overall pair, so counts must hold at least positions + 1 elements.
    for (int k = 1; k <= positions; ++k) cell(counts[k]);
    cell(tour);
    std::fputs("</tr>\n\n", f);
}

// The records settings of the options' career folder; none without one.
CareerRecordSettings RecordSettings(const MainOptions& o) {
    if (o.careerDir.empty()) return {};
    return ReadCareerRecordSettings(o.careerDir);
}

std::vector<bool> SelectedFlags(const MainOptions& o) {
    return CareerPlayersSelected(o.careerPlayers, o.selectedCareerPlayers);
}

}  // namespace

void WriteCareerPlayerHeading(const CareerHtmlVenue& venue, std::FILE* f, const std::string& name) {
    std::fputs("<hr size=10>\n", f);
    std::fprintf(f, "%s<center><b>%s</b></center>%s\n", HtmlFontOpen(venue.web, kFontLarge).c_str(),
                 HtmlEscape(name).c_str(), HtmlFontClose());
    std::fputs("<p>\n", f);
}

// The number of positions comes from the sport, as it does in WriteCareerSinglesRow, which keeps
// the heading and the rows at the same number of columns.
void WriteCareerSinglesHeader(const CareerHtmlVenue& venue, std::FILE* f, bool showPositions) {
    WriteHeader(venue.web, f, "SINGLES", venue.sport.SinglesPositions(), showPositions, "Exh", kExhibitionPosition);
}

void WriteCareerDoublesHeader(const CareerHtmlVenue& venue, std::FILE* f, bool showPositions) {
    WriteHeader(venue.web, f, "DOUBLES", venue.sport.DoublesPositions(), showPositions, "Ext", kExtraPairPosition);
}

void WriteCareerSinglesRow(const CareerHtmlVenue& venue, std::FILE* f, const SeasonPlayerRecord& r) {
    WriteRow(venue.web, f, r, r.singles, venue.sport.SinglesPositions(), r.singlesTour);
}

void WriteCareerDoublesRow(const CareerHtmlVenue& venue, std::FILE* f, const SeasonPlayerRecord& r) {
    WriteRow(venue.web, f, r, r.doubles, venue.sport.DoublesPositions(), r.doublesTour);
}

bool WriteIndividualCareerHtml(const MainOptions& options, MoxtnSeason& seasons, MoxtnSeason& career,
                               const std::vector<std::string>& names, const std::vector<bool>& selected, std::FILE* f) {
    const CareerHtmlVenue venue{options.web, SportOf(options)};
    // Set ahead of the null check, so a call with a null file also replaces the stream that
    // seasons held.
    seasons.reportFile = f;
    if (!f) return false;
    SortPlayersByNameAndSeason(seasons);
    CareerHistory history(seasons, career);
    // The entries written: selected, not "No player"; their list positions
    // name the anchors.
    const std::vector<std::size_t> shown = ShownCareerPlayers(names, selected, false);

    std::fputs("<center><table>\n", f);
    for (const std::size_t i : shown) {
        std::fputs("<tr><td>\n<font face=verdana size=2>\n", f);
        // i is the position in names, not in shown: if entries 0 and 12 are shown, the links are
        // "#plyr0000" and "#plyr0012". The anchors in the loop below must keep the same format.
        std::fprintf(f, "<a href=\"#plyr%04i\">%s</a>", static_cast<int>(i), HtmlEscape(names[i]).c_str());
        std::fputs("</font>\n</td></tr>\n", f);
    }
    std::fputs("</table></center>\n", f);

    const std::string table = venue.web.statTable;
    for (const std::size_t i : shown) {
        const std::string& name = names[i];
        std::fprintf(f, "<center>\n<a name=\"plyr%04i\">&nbsp;</a>", static_cast<int>(i));
        WriteCareerPlayerHeading(venue, f, name);
        // Total may append to career for a name it lacks, so the reference is taken anew for each
        // player and not kept past this round.
        const SeasonPlayerRecord& total = history.Total(name);
        // Leaves the table open for the caller to end. header and row must be of the same kind,
        // singles or doubles, or the counts stand under the wrong heading.
        const auto writeTable = [&](void (*header)(const CareerHtmlVenue&, std::FILE*, bool),
                                    void (*row)(const CareerHtmlVenue&, std::FILE*, const SeasonPlayerRecord&)) {
            std::fprintf(f, "<table %s>\n", table.c_str());
            header(venue, f, true);
            for (const SeasonPlayerRecord* r : history.Seasons(name)) row(venue, f, *r);
            row(venue, f, total);
        };
        if (venue.sport.ShowsSingles()) {
            writeTable(&WriteCareerSinglesHeader, &WriteCareerSinglesRow);
            std::fputs("\n</table>\n\n", f);
        }
        if (venue.sport.ShowsDoubles()) {
            writeTable(&WriteCareerDoublesHeader, &WriteCareerDoublesRow);
            std::fputs("</table>\n\n", f);
        }
        std::fputs("</center>\n<p>\n", f);
    }
    return true;
}

// The same three switches decide the sections in WriteCareerPage. A section added there needs its
// switch here too, or a site that asks for that section alone gets no page.
bool CareerPageWanted(const MainOptions& o) {
    const CareerRecordSettings s = RecordSettings(o);
    return o.htmlIndCareer || s.career.includeHtml || s.season.includeHtml;
}

void WriteCareerPage(TeamSiteRun& run) {
    HtmlPage page(run.pages, "teamcar");
    // Returns before the reload, so the career sets stay as they were; the page's destructor
    // records the failure in run.pages.
    if (!page) return;
    std::FILE* f = page.file();
    WriteHtmlHead(run.options.web, f, HtmlPageTitle("Career statistics"));
    std::fputs("<center><font face=verdana>\n\n", f);
    // The career files as they are now, every player of the list selected.
    if (run.hooks.reloadCareer) run.hooks.reloadCareer();
    NoteUnreadSeasonFiles(gCareerSeasons);
    const MainOptions& o = run.options;
    const CareerRecordSettings records = RecordSettings(o);
    const bool careerRecords = records.career.includeHtml;
    const bool seasonRecords = records.season.includeHtml;
    if (careerRecords || seasonRecords) {
        std::fputs("<center><font size=2>\n &#149; ", f);
        // The link works only if the records writer names its anchor "carrecs"; the same holds for
        // "searecs" in the next link.
        if (careerRecords) std::fputs("<a href=\"#carrecs\">Career records</a>\n &#149; ", f);
        if (seasonRecords) std::fputs("<a href=\"#searecs\">Season records</a>\n &#149; ", f);
        std::fputs("</font></center>\n<p>\n<p>\n", f);
    }
    // The parts are true for an open page: the page says whether its bytes
    // were written.
    if (o.htmlIndCareer)
        (void)WriteIndividualCareerHtml(o, gCareerSeasons, gCareer, o.careerPlayers, SelectedFlags(o), f);
    if (careerRecords) (void)WriteCareerRecordsHtml(o, gCareer, gCareerSeasons, records.career, f);
    if (seasonRecords) (void)WriteSeasonRecordsHtml(o, gCareerSeasons, records.season, f);
    std::fputs("</font></center>\n", f);
    WriteHtmlFoot(f);
    // The page is closed once written: the career sets keep no stream to it.
    gCareerSeasons.reportFile = nullptr;
    gCareer.reportFile = nullptr;
}
