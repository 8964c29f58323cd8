#include "web/ConferenceSite.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "common/GalList.h"
#include "common/HtmlText.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "platform/core/Files.h"
#include "season/LeftOut.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "stats/Career.h"
#include "stats/Compile.h"
#include "stats/Conference.h"
#include "stats/MatchCache.h"
#include "stats/ReportValues.h"
#include "stats/Season.h"
#include "web/HtmlMatchPages.h"
#include "web/HtmlSchedule.h"
#include "web/WebServices.h"

namespace {

// A centred heading line in the heading font.
void WriteHeading(const MainWebSettings& web, std::FILE* f, const char* text) {
    std::fprintf(f, "<center>\n%s%s%s\n</center>\n", HtmlFontOpen(web, kFontHeading).c_str(), text, HtmlFontClose());
}

// A bold heading in the large font, as the team pages head their parts.
void WriteTeamPartHeading(const MainWebSettings& web, std::FILE* f, const char* text) {
    std::fprintf(f, "<center>\n%s<b>%s</b>%s\n</center>\n", HtmlFontOpen(web, kFontLarge).c_str(), text,
                 HtmlFontClose());
}

// A conference build as it stood when taken: the season's players and pairs
// and the team summaries, in the order the build left them. When the run
// needs the same build again (the include mode is the same), it is put back
// instead of compiling every team once more.
class ConferenceBuildCopy {
public:
    ConferenceBuildCopy(const MoxtnSeason& season, IncludeMode includeMode) : includeMode_(includeMode) {
        for (int i = 0; i < season.PlayerCount(); ++i) players_.push_back(*season.PlayerAt(i));
        for (int i = 0; i < season.PairCount(); ++i) pairs_.push_back(*season.PairAt(i));
        for (int i = 0; i < GalListCount(&gConfTeams); ++i)
            teams_.push_back(*static_cast<const ConferenceTeamSummary*>(GalListItem(&gConfTeams, i)));
    }
    IncludeMode includeMode() const { return includeMode_; }
    void PutBack(MoxtnSeason& season) const {
        ResetSeason(season);
        for (const SeasonPlayerRecord& r : players_) GalListAddRecord(&season.players, r);
        for (const DoublesPairRecord& r : pairs_) GalListAddRecord(&season.pairs, r);
        GalListFree(&gConfTeams);
        for (const ConferenceTeamSummary& t : teams_) GalListAddRecord(&gConfTeams, t);
    }

private:
    IncludeMode includeMode_;
    std::vector<SeasonPlayerRecord> players_;
    std::vector<DoublesPairRecord> pairs_;
    std::vector<ConferenceTeamSummary> teams_;
};

// The singles and doubles tables of one leaders section.
void WriteLeadersBlock(const ConferenceSiteRun& run, std::FILE* f) {
    if (run.sport.ShowsSingles()) {
        WriteHeading(run.web, f, "Singles Leaders");
        std::fputs("<p>\n", f);
        for (int p : SinglesLeaderPositions(run.sport)) {
            WriteSinglesLeadersHtml(run, p, f);
            std::fputs("<p>\n", f);
        }
    }
    if (run.sport.ShowsDoubles()) {
        WriteHeading(run.web, f, "Doubles Leaders");
        std::fputs("<p>\n", f);
        for (int p : DoublesLeaderPositions(run.sport)) {
            WriteDoublesLeadersHtml(run, p, f);
            std::fputs("<p>\n", f);
        }
    }
}

// The head of a leaders table: its title with the minimum under it, the
// team, won, lost and percentage columns.
void OpenLeadersTable(const MainWebSettings& web, std::FILE* f, int position, const char* kind, int minimum) {
    std::fputs("<center>\n<table border=0 cellspacing=0>\n", f);
    const std::string title = position == 0 ? Format("ALL %s", kind) : Format("#%i %s", position, kind);
    const std::string font = HtmlFontOpen(web, kFontMedium, true);
    const char* close = HtmlFontClose();
    std::fprintf(f, "<tr bgcolor=\"%s\">\n", web.statBgColor.c_str());
    std::fprintf(f, "<td>%s<b>&nbsp;%s&nbsp;&nbsp;&nbsp;</b><br>(Min %i decisions)%s</td>\n", font.c_str(),
                 title.c_str(), minimum, close);
    std::fprintf(f, "<td>%s<b>%s</b>%s</td>\n", font.c_str(), "Team&nbsp;&nbsp;&nbsp;", close);
    std::fprintf(f, "<td><center>%s<b>%s</b>%s</center></td>\n", font.c_str(), "&nbsp;&nbsp;W&nbsp;&nbsp;", close);
    std::fprintf(f, "<td><center>%s<b>%s</b>%s</center></td>\n", font.c_str(), "&nbsp;&nbsp;L&nbsp;&nbsp;", close);
    std::fprintf(f, "<td align=right>%s<b>%s</b>%s</td>\n", font.c_str(), "Pct", close);
    std::fputs("</tr>\n", f);
}

// The team, won, lost and percentage cells of a leaders row and its end.
void WriteLeaderCells(std::FILE* f, const std::string& font, std::string_view teamId, const WltCount& r) {
    const char* close = HtmlFontClose();
    std::fprintf(f, "<td>%s%s&nbsp;%s</td>\n", font.c_str(), HtmlEscape(teamId).c_str(), close);
    std::fprintf(f, "<td><center>%s%i%s</center></td>\n", font.c_str(), r.won, close);
    std::fprintf(f, "<td><center>%s%i%s</center></td>\n", font.c_str(), r.lost, close);
    std::fprintf(f, "<td align=right>%s%s%s</td>\n", font.c_str(), PctText(r.won, r.lost).c_str(), close);
    std::fputs("</tr>\n", f);
}

void CloseLeadersTable(std::FILE* f) { std::fputs("</table>\n\n</center>\n", f); }

}  // namespace

// ---------------------------------------------------------------- head and foot

void WriteConfHtmlHead(const MainWebSettings& web, std::FILE* f, const std::string& title) {
    std::string shown = title;
    const std::size_t br = shown.find("<br>");
    if (br != std::string::npos) shown.replace(br, 4, " -- ");
    std::fputs("<html>\n", f);
    std::fprintf(f, "<title>%s</title>\n", shown.c_str());
    std::fprintf(f, "<body %s>\n", web.body.c_str());
    std::fputs("\n", f);
    WriteTopIncludeFile(f);
    std::fputs("\n", f);
    std::fprintf(f, "<center>\n<h3>%s%s%s</h3>\n</center>\n", HtmlFontOpen(web, kFontHeading).c_str(), title.c_str(),
                 HtmlFontClose());
}

void WriteConfHtmlFoot(std::FILE* f) {
    WriteBotIncludeFile(f);
    std::fputs("\n</body>\n</html>\n", f);
}

// ---------------------------------------------------------------- match pages

void WriteBoxScorePagesHtml(ConferenceSiteRun& run) {
    const MainWebSettings& web = run.web;
    ForEachMatchOfSite([&run, &web](const GamesListEntry& entry, MoxtnGame& m) {
        WriteMatchPageHtml(
            web, run.pages, MatchPageName(run.pages, std::string(FieldText(entry.id))), m,
            HtmlPageTitle(std::string(FieldText(entry.desc))),
            [&web](std::FILE* f, const std::string& title) { WriteConfHtmlHead(web, f, title); }, WriteConfHtmlFoot);
    });
}

// ---------------------------------------------------------------- standings

void WriteStandingsHtml(ConferenceSiteRun& run, std::FILE* f) {
    WriteHeading(run.web, f, "Standings");
    std::fputs("<p>\n<center>\n<table border=0 cellspacing=0>\n", f);
    const bool divisions = GalListCount(&gConfDivisions) > 0;
    for (int d : StandingsDivisions()) {
        WriteDivisionStandingsHtml(run, f, d);
        if (divisions) std::fputs("<tr><td>&nbsp;</td></tr>\n", f);
    }
    std::fputs("</table>\n\n</center>\n", f);
}

void WriteDivisionStandingsHtml(ConferenceSiteRun& run, std::FILE* f, int division) {
    const std::string head = HtmlFontOpen(run.web, kFontMedium, true);
    const std::string font = HtmlFontOpen(run.web, kFontMedium);
    const char* close = HtmlFontClose();
    const std::string rowStart = Format("<tr bgcolor=\"%s\">\n", run.web.statBgColor.c_str());
    auto headCell = [&](const char* format, const std::string& text) {
        std::fprintf(f, format, head.c_str(), text.c_str(), close);
        std::fputc('\n', f);
    };
    const char* plain = "<td>%s<b>%s</b>%s</td>";
    const char* spanned = "<td colspan=3><center>%s<b>%s</b>%s</center></td>";
    const char* centred = "<td><center>%s<b>%s</b>%s</center></td>";
    const char* right = "<td align=right>%s<b>%s</b>%s</td>";

    std::fputs(rowStart.c_str(), f);
    headCell(plain, "");
    headCell(spanned, HtmlEscape(ConferenceColumnLabel(run.confAbb)));
    headCell(plain, "&nbsp;&nbsp;&nbsp;&nbsp;");
    headCell(spanned, "Overall");
    std::fputs("</tr>\n", f);

    std::fputs(rowStart.c_str(), f);
    headCell("<td>%s<b>&nbsp;%s</b>%s</td>", HtmlEscape(DivisionName(division)));
    for (int pass = 0; pass < 2; ++pass) {
        if (pass) headCell(plain, "");
        headCell(centred, "&nbsp;&nbsp;&nbsp;W&nbsp;&nbsp;&nbsp;");
        headCell(centred, "&nbsp;&nbsp;&nbsp;L&nbsp;&nbsp;&nbsp;");
        headCell(right, "Pct");
    }
    std::fputs("</tr>\n", f);

    for (const ConferenceTeamSummary* entry : DivisionStandings(division)) {
        std::fputs("<tr>\n", f);
        const std::string name = StrTrimRight(std::string(FieldText(entry->team.name)));
        std::fprintf(f, "<td>%s<a href=\"%s\">%s</a>%s</td>\n", font.c_str(),
                     PageHref(TeamPageName(run.pages, std::string(FieldText(entry->team.id)))).c_str(),
                     HtmlEscape(name).c_str(), close);
        const WltCount records[] = {StandingsRecord(*entry, kTallyConference), StandingsRecord(*entry, kTallyAll)};
        for (int k = 0; k < 2; ++k) {
            if (k) std::fprintf(f, "<td>%s%s</td>\n", font.c_str(), close);
            std::fprintf(f, "<td><center>%s%i%s</center></td>\n", font.c_str(), records[k].won, close);
            std::fprintf(f, "<td><center>%s%i%s</center></td>\n", font.c_str(), records[k].lost, close);
            std::fprintf(f, "<td align=right>%s%s%s</td>\n", font.c_str(),
                         PctText(records[k].won, records[k].lost).c_str(), close);
        }
        std::fputs("</tr>\n", f);
    }
}

// ---------------------------------------------------------------- leaders

void WriteSinglesLeadersHtml(const ConferenceSiteRun& run, int position, std::FILE* f) {
    const LeaderLimits& limits = run.limits;
    const auto rows = SelectSinglesLeaders(run.season, position, limits.singlesEntries, limits.singlesMin);
    OpenLeadersTable(run.web, f, position, "SINGLES", limits.singlesMin);
    const std::string font = HtmlFontOpen(run.web, kFontMedium);
    for (const SeasonPlayerRecord* r : rows) {
        std::fputs("<tr>\n", f);
        std::fprintf(f, "<td>%s%s&nbsp;%s</td>\n", font.c_str(), HtmlEscape(FieldText(r->name)).c_str(),
                     HtmlFontClose());
        WriteLeaderCells(f, font, FieldText(r->teamId), r->singles[position]);
    }
    CloseLeadersTable(f);
}

void WriteDoublesLeadersHtml(const ConferenceSiteRun& run, int position, std::FILE* f) {
    const LeaderLimits& limits = run.limits;
    const auto rows = SelectDoublesLeaders(run.season, position, limits.doublesEntries, limits.doublesMin);
    std::fputs("<p>\n", f);
    OpenLeadersTable(run.web, f, position, "DOUBLES", limits.doublesMin);
    const std::string font = HtmlFontOpen(run.web, kFontMedium);
    for (const DoublesPairRecord* r : rows) {
        std::fputs("<tr>\n", f);
        std::fprintf(f, "<td>%s%s/%s&nbsp;%s</td>\n", font.c_str(), HtmlEscape(FieldText(r->nameA)).c_str(),
                     HtmlEscape(FieldText(r->nameB)).c_str(), HtmlFontClose());
        WriteLeaderCells(f, font, FieldText(r->teamId), r->doubles[position]);
    }
    CloseLeadersTable(f);
}

// ---------------------------------------------------------------- team pages

void WriteTeamPagesHtml(const MainOptions& options, ConferenceSiteRun& run) {
    // The list as the last conference build left it; copied, because the
    // compiles below must not move the entries under the loop.
    std::vector<TeamRecord> teams;
    for (int i = 0; i < GalListCount(&gConfTeams); ++i)
        teams.push_back(static_cast<const ConferenceTeamSummary*>(GalListItem(&gConfTeams, i))->team);
    for (const TeamRecord& team : teams) {
        const std::string id(FieldText(team.id));
        const std::string name(FieldText(team.name));
        HtmlPage page(run.pages, TeamPageName(run.pages, id));
        if (!page) continue;
        std::FILE* f = page.file();
        ShowHtmlProgress(options, name);
        WriteConfHtmlHead(run.web, f, HtmlEscape(name) + "<br>Season statistics");
        std::fputs("\n", f);
        if (SetSeasonTeam(gSeason, id)) {
            WriteTeamPartHeading(run.web, f, "Schedule and Results");
            std::fputs("<p>\n", f);
            // The body writers are true for an open page: the page says whether
            // its bytes were written.
            (void)WriteScheduleHtml(options, run.pages, gSeason, f, false);
            std::fputs("<p>\n", f);
            WriteTeamPartHeading(run.web, f, "Individual Statistics");
            std::fputs("<p>\n", f);
            (void)WriteSeasonStatsHtml(options, gSeason, f, 0, 0);
            gSeason.reportFile = nullptr;
        }
        WriteConfHtmlFoot(f);
    }
}

// ---------------------------------------------------------------- the run

ConferenceSiteResult GenerateConferenceHtml(const MainOptions& options, MoxtnSeason& confSeason) {
    ConferenceSiteResult result;
    LeftOutRun leftOut("Conference web site");
    // The compiles of the run: the standings and overall leaders count all
    // matches, the conference-only leaders conference matches, the team
    // pages what the user chose. None shows the career column, whose totals
    // belong to the directory's own team.
    MainOptions teamPages = options;
    teamPages.seasonCareer = false;
    const MainOptions allMatches = WithIncludeMode(teamPages, kIncludeAll);
    const MainOptions confMatches = WithIncludeMode(teamPages, kIncludeConference);
    // Every compile of the run (one per conference team and build, one per
    // team page) parses each match file once, and the pages that reload the
    // career each career season file once.
    MatchLoadRun loads;
    CareerLoadRun careerLoads;
    // The pages go in place together at the end, after one sync of all of
    // them; the folder, which makes the renames themselves last, is synced
    // once after that.
    platform::FolderSyncBatch folderSync;
    // The top and bottom include files are read once for the run's pages
    // instead of once per page (the run writes well over a hundred).
    HtmlIncludeFilesRun includeFiles;

    ConferenceSiteRun run{confSeason,       options.web,     HtmlSiteRun(options.htmlDir),
                          SportOf(options), options.confAbb, LeaderLimits{}};
    ShowHtmlProgress(options, "Loading statistics ...");
    BuildConferenceSeason(allMatches, confSeason);
    const ConferenceBuildCopy firstBuild(confSeason, allMatches.includeMode);
    run.limits = CurrentLeaderLimits(options);

    HtmlSiteRun& pages = run.pages;
    pages.Reserve("confstat");
    pages.WriteTogether();
    {
        HtmlPage index(pages, "confstat");
        if (!index) {
            index.Finish();
            result.failed = pages.failed();
            result.status = leftOut.Finish(pages.StatusText(), false);
            ShowHtmlProgress(options, "");
            return result;
        }
        std::FILE* f = index.file();
        WriteConfHtmlHead(options.web, f,
                          HtmlEscape(options.confName) + " <br>" + HtmlEscape(options.confSeason) + " Statistics");

        ShowHtmlProgress(options, "Box scores");
        std::fputs("<p>\n", f);
        WriteBoxScorePagesHtml(run);

        ShowHtmlProgress(options, "Standings");
        WriteStandingsHtml(run, f);

        WriteHtmlSectionBar(f, "Overall Leaders", true);
        ShowHtmlProgress(options, "Overall leaders");
        std::fputs("<p>\n", f);
        WriteLeadersBlock(run, f);

        WriteHtmlSectionBar(f, "Conference-Only Leaders", true);
        ShowHtmlProgress(options, "Conference-only leaders");
        BuildConferenceSeason(confMatches, confSeason);
        std::fputs("<p>\n", f);
        WriteLeadersBlock(run, f);

        // The conference season is left built under the user's choice (the
        // first build again, when that counted the same matches).
        if (teamPages.includeMode == firstBuild.includeMode())
            firstBuild.PutBack(confSeason);
        else
            BuildConferenceSeason(teamPages, confSeason);
        WriteConfHtmlFoot(f);

        ShowHtmlProgress(options, "Teams");
        WriteTeamPagesHtml(teamPages, run);
        result.indexWritten = index.Finish();
    }
    pages.PutInPlace();
    result.indexWritten = result.indexWritten && pages.IsWritten("confstat.htm");
    ShowHtmlProgress(options, "");
    result.written = pages.written();
    result.failed = pages.failed();
    result.status = leftOut.Finish(pages.StatusText(), false);
    return result;
}
