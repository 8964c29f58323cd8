#include "web/HtmlSchedule.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "common/GalList.h"
#include "common/HtmlText.h"
#include "common/LineFiles.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "platform/core/AsciiCase.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "stats/Compile.h"
#include "stats/ReportRun.h"
#include "stats/SeasonResults.h"
#include "stats/TitleBlocks.h"
#include "web/HtmlFrame.h"

namespace {

// What the cells of one row are written from.
struct RowContext {
    const MainOptions& options;
    HtmlSiteRun& pages;
    const MoxtnSeason& season;
    const MoxtnGame& match;
    int side;
    std::FILE* f;
    std::string font;  // the data font tag
};

// The conference column: not at a squash venue; at a beach-volleyball venue
// only for a conference team.
bool HasConferenceColumn(const MainOptions& o, const MoxtnSeason& season) {
    if (o.squash) return false;
    return !o.sandvb || season.team.confteam != 0;
}

std::string RunningRecord(const MoxtnSeason& season, int category) {
    const int won = season.tallies.At(category, kSiteAll, kResultWon);
    const int lost = season.tallies.At(category, kSiteAll, kResultLost);
    const int tied = season.tallies.At(category, kSiteAll, kResultTied);
    return tied != 0 ? Format("%i-%i-%i", won, lost, tied) : Format("%i-%i", won, lost);
}

// The team's record lines of the season as compiled.
void WriteRecordSummary(const MainOptions& o, MoxtnSeason& season, std::FILE* f) {
    std::fprintf(f, "%s\n", HtmlFontOpen(o.web, kFontMedium).c_str());
    GalList lines;
    GalListInit(&lines);
    BuildTeamRecordLines(o, season, &lines, ReportForm::kHtml);
    for (int i = 0; i < GalListCount(&lines); ++i) std::fprintf(f, "%s&nbsp;&nbsp;\n", GalListStr(&lines, i));
    std::fprintf(f, "\n%s\n<p>\n", HtmlFontClose());
    GalListFree(&lines);
}

void WriteTableHead(const MainOptions& o, const MoxtnSeason& season, std::FILE* f) {
    const MainWebSettings& web = o.web;
    const std::string font = HtmlFontOpen(web, kFontMedium, true);
    auto narrow = [&] {
        std::fprintf(f, "<td bgcolor=%s>%s<b>&nbsp;</b>%s</td>\n", web.statTextColor.c_str(), font.c_str(),
                     HtmlFontClose());
    };
    auto plain = [&](const std::string& text) {
        std::fprintf(f, "<td>%s<b>%s</b>%s</td>\n", font.c_str(), text.c_str(), HtmlFontClose());
    };
    auto centred = [&](const std::string& text) {
        std::fprintf(f, "<td>%s<b><center>&nbsp;%s&nbsp;</center></b>%s</td>\n", font.c_str(), text.c_str(),
                     HtmlFontClose());
    };
    std::fprintf(f, "<table %s>\n", web.statTable.c_str());
    std::fprintf(f, "<tr bgcolor=\"%s\">\n", web.statBgColor.c_str());
    narrow();
    plain("Date");
    narrow();
    plain("Opponent");
    narrow();
    plain("&nbsp;Score&nbsp;");
    centred("Overall");
    if (HasConferenceColumn(o, season))
        centred(FieldBlank(season.team.confabb) ? std::string("Conference")
                                                : HtmlEscape(FieldText(season.team.confabb)));
    plain("Nation");
    plain("Region");
    std::fputs("</tr>\n", f);
}

void WriteLegend(const MainOptions& o, std::FILE* f) {
    WriteScheduleLegendTable(o.web, f);
    std::fputs("</center>\n\n", f);
}

void WriteDetailedResults(const MainOptions& o, MoxtnSeason& season, std::FILE* f) {
    WriteHtmlSectionBar(f, "Detailed Results", true);
    std::fputs("<center><table><tr><td>\n<font face=verdana size=2>\n", f);
    // Always true: the page says whether its bytes were written, and the run
    // names the matches it left out.
    (void)WriteSeasonBoxScoresHtml(o, season);
    std::fputs("</font>\n</td></tr></table></center>\n&nbsp;<br>\n", f);
}

// Whether the run leaves the match out: an individual-only match against
// the opponent of the row above it, or on the tournament page a dual match.
bool SkipsRow(const ScheduleRun& st, const MoxtnGame& match, const std::string& oppId) {
    const bool tournament = match.IsTournament();
    if (!st.tournamentsOnly && !tournament && match.indivonly && oppId == st.lastOpponent) return true;
    return st.tournamentsOnly && !match.indivonly && !tournament;
}

// The schedule note with "%" for a region match and "*" for a conference one.
std::string ScheduleMarks(const MoxtnGame& match) {
    std::string marks = std::string(match.SchedNote());
    if (match.IsRegionGame()) marks += "%";
    marks = StrTrimRight(marks);
    if (match.IsLeagueGame()) marks += "*";
    return StrTrimRight(marks);
}

// The opponent with its rank prefix, in upper case at home; a tournament has none.
std::string OpponentText(const MoxtnGame& match, int oppSide, int site) {
    if (match.IsTournament()) return "";
    std::string opponent = match.TeamRankPrefix(oppSide) + match.TeamName(oppSide);
    if (site == kSiteHome) opponent = platform::AsciiUpper(opponent);
    return StrTrimRight(opponent);
}

// The result, score, running records and ranks of a played dual match.
void WritePlayedCells(const RowContext& row, int result) {
    const MoxtnGame& match = row.match;
    std::FILE* f = row.f;
    const char* close = HtmlFontClose();
    std::string letter = match.suspended ? "s" : result == kResultWon ? "W" : result == kResultLost ? "L" : "T";
    if (match.IsForfeited()) letter += "f";
    std::fprintf(f, "<td>%s&nbsp;%s&nbsp;%s</td>\n", row.font.c_str(), letter.c_str(), close);
    std::fprintf(f, "<td>%s<center><a %s>%i-%i</a></center>%s</td>\n", row.font.c_str(),
                 PageLinkAttr(MatchPageName(row.pages, match.fileName)).c_str(), match.FinalScore(row.side),
                 match.FinalScore(row.side ^ 1), close);
    auto centredCell = [&](const std::string& text) {
        std::fprintf(f, "<td>%s<center>%s</center>%s</td>\n", row.font.c_str(), text.c_str(), close);
    };
    centredCell(RunningRecord(row.season, kTallyAll));
    if (HasConferenceColumn(row.options, row.season)) centredCell(RunningRecord(row.season, kTallyConference));
    centredCell(match.TeamNatRankPrefix(row.side));
    centredCell(match.TeamRegRankPrefix(row.side));
}

// The time and place of a match without a result (a tournament: its name,
// place and time), linked to the match's page or, for an individual-only
// match on the schedule of all matches, to the tournament schedule.
void WriteTimeAndPlaceCell(const RowContext& row, bool tournamentsOnly) {
    const MoxtnGame& match = row.match;
    std::FILE* f = row.f;
    const bool tournament = match.IsTournament();
    const std::string link = !tournament && !tournamentsOnly ? std::string("href=\"teamtour.htm\"")
                                                             : PageLinkAttr(MatchPageName(row.pages, match.fileName));
    std::fprintf(f, "<td colspan=4>%s", row.font.c_str());
    const std::string time = HtmlEscape(match.GameTime());
    const std::string location = HtmlEscape(match.Location());
    if (tournament)
        std::fprintf(f, "<a %s>%s</a> -- %s -- %s", link.c_str(), HtmlEscape(match.TournamentName()).c_str(),
                     location.c_str(), time.c_str());
    else if (StrIsBlank(match.Location()))
        std::fprintf(f, "<a %s>%s</a>", link.c_str(), time.c_str());
    else
        std::fprintf(f, "%s (<a %s>%s</a>)", time.c_str(), link.c_str(), location.c_str());
    std::fprintf(f, "%s</td>", HtmlFontClose());
}

// One row of the schedule run st into f.
void WriteRow(const MainOptions& o, ScheduleRun& st, std::FILE* f, MoxtnSeason& season, MoxtnGame& match, int side) {
    const bool tournament = match.IsTournament();
    const int oppSide = side == 0 ? 1 : 0;
    const std::string oppId(FieldText(match.team[oppSide].id));
    if (SkipsRow(st, match, oppId)) return;

    std::fputs("<tr>\n", f);
    int conference = 0, site = 0, result = 0;
    GetMatchOutcome(season, side, conference, site, result);
    const char* siteText = site == kSiteNeutral ? "vs" : site == kSiteAway ? "at" : "";
    const RowContext row{o, st.pages, season, match, side, f, HtmlFontOpen(o.web, kFontMedium)};
    for (const std::string& cell : {ScheduleMarks(match), StrTrimRight(std::string(match.GameDate())),
                                    std::string(siteText), OpponentText(match, oppSide, site)})
        std::fprintf(f, "<td>%s%s%s</td>\n", row.font.c_str(), HtmlEscape(cell).c_str(), HtmlFontClose());
    if (match.IsPlayed() && !match.indivonly && !tournament)
        WritePlayedCells(row, result);
    else
        WriteTimeAndPlaceCell(row, st.tournamentsOnly);
    std::fputs("</tr>\n", f);
    st.lastOpponent =
        match.indivonly || tournament ? std::string(FieldText(match.team[tournament ? 0 : oppSide].id)) : "";
}

// Rows written into memory while a compile runs: the page shows the season's
// record above them, which is known only at the compile's end.
class HeldRows {
public:
    HeldRows() : file_(::open_memstream(&bytes_, &size_)) {}
    ~HeldRows() {
        if (file_) std::fclose(file_);
        std::free(bytes_);
    }
    HeldRows(const HeldRows&) = delete;
    HeldRows& operator=(const HeldRows&) = delete;

    std::FILE* file() const { return file_; }
    // Ends the rows; false when they could not all be held.
    bool Close() {
        if (!file_) return false;
        const bool written = !std::ferror(file_);
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        return written && closed;
    }
    void WriteTo(std::FILE* f) const {
        if (bytes_) std::fwrite(bytes_, 1, size_, f);
    }

private:
    char* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_ = nullptr;
};

// The body of a schedule page with its rows: the record lines (all matches
// only), the table and what follows it.
void WriteBody(const MainOptions& o, MoxtnSeason& season, std::FILE* f, bool tournamentsOnly,
               const std::function<void()>& rows) {
    season.reportFile = f;
    if (!tournamentsOnly) WriteRecordSummary(o, season, f);
    WriteTableHead(o, season, f);
    rows();
    std::fputs("</table>\n\n<p>\n", f);
    WriteLegend(o, f);
    if (o.sandvb) WriteDetailedResults(o, season, f);
}

}  // namespace

bool WriteScheduleHtml(const MainOptions& options, HtmlSiteRun& pages, MoxtnSeason& season, std::FILE* f,
                       bool tournamentsOnly) {
    season.reportFile = f;
    if (!f) return false;
    std::fputs("<center>\n\n", f);
    const std::string teamId(FieldText(season.team.id));
    auto compileRows = [&](std::FILE* to) {
        ScheduleRun run{pages, tournamentsOnly, ""};
        CompileSeason(options, season, teamId, [&options, &run, to](MoxtnSeason& s, MoxtnGame& m, int side) {
            WriteRow(options, run, to, s, m, side);
        });
    };
    // One compile gives the rows (each with the record so far) and then the
    // season's record; without memory to hold the rows, the season is
    // compiled once for the record and once more for the rows.
    HeldRows held;
    bool whole = false;
    if (held.file()) {
        compileRows(held.file());
        whole = held.Close();
    }
    if (!whole) CompileSeason(options, season, teamId);
    WriteBody(options, season, f, tournamentsOnly, [&] {
        if (whole)
            held.WriteTo(f);
        else
            compileRows(f);
    });
    season.reportFile = f;
    return true;
}

void WriteScheduleHtmlPages(const MainOptions& options, HtmlSiteRun& sitePages, MoxtnSeason& season, std::FILE* allFile,
                            std::FILE* tournamentsFile) {
    if (!allFile && !tournamentsFile) return;
    // Without the rows held in memory, each page compiles the season itself.
    // Each writes nothing for a null page and is true otherwise: the pages
    // say whether their bytes were written.
    const auto eachAlone = [&] {
        (void)WriteScheduleHtml(options, sitePages, season, allFile, false);
        (void)WriteScheduleHtml(options, sitePages, season, tournamentsFile, true);
    };
    HeldRows all, tournaments;
    if (!all.file() || !tournaments.file()) return eachAlone();
    ScheduleRun allRun{sitePages, false, ""};
    ScheduleRun tournamentsRun{sitePages, true, ""};
    CompileSeason(options, season, std::string(FieldText(season.team.id)), [&](MoxtnSeason& s, MoxtnGame& m, int side) {
        WriteRow(options, allRun, all.file(), s, m, side);
        WriteRow(options, tournamentsRun, tournaments.file(), s, m, side);
    });
    const bool whole = all.Close() && tournaments.Close();
    if (!whole) return eachAlone();
    const struct {
        std::FILE* file;
        bool tournamentsOnly;
        const HeldRows& rows;
    } pages[] = {{allFile, false, all}, {tournamentsFile, true, tournaments}};
    for (const auto& page : pages) {
        if (!page.file) continue;
        std::fputs("<center>\n\n", page.file);
        WriteBody(options, season, page.file, page.tournamentsOnly, [&] { page.rows.WriteTo(page.file); });
    }
}

void WriteScheduleLegendTable(const MainWebSettings& web, std::FILE* f) {
    std::fprintf(f, "<table %s>\n\n<p>\n", web.statTable.c_str());
    std::fprintf(f, "<tr bgcolor=\"%s\">\n", web.statBgColor.c_str());
    std::fprintf(f, "<td>%s<b>%s</b>%s</td>\n<p>\n", HtmlFontOpen(web, kFontSmall, true).c_str(), "Schedule legend",
                 HtmlFontClose());
    std::fprintf(f, "<tr><td>%s\n", HtmlFontOpen(web, kFontSmall).c_str());
    for (const std::string& line : ReadScheduleLegend()) std::fprintf(f, "%s<br>\n", HtmlEscape(line).c_str());
    std::fprintf(f, "%s</td></tr>\n</table>\n\n", HtmlFontClose());
}
