/*
 * Builds a team's web site: an index page with links to the schedule, statistics, match-by-match,
 * career and roster pages, followed by a box-score list with one page per qualifying match.
 * GenerateTeamHtml sets up the run, reserves the fixed page names and walks kSections while the
 * index stays open, writing each wanted section's page and then its link. The writers share one
 * season and the run's page set, so they work one after another, and the statistics and schedule
 * writers take their match selection from the run's include mode at the time of the call. Pages go
 * in place only after the index is finished, and the result is read after that.
 */
#include "web/TeamSite.h"

#include <memory>
#include <tuple>

#include "common/HtmlText.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Files.h"
#include "season/LeftOut.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "stats/Career.h"
#include "stats/Compile.h"
#include "stats/MatchCache.h"
#include "stats/Season.h"
#include "web/HtmlCareer.h"
#include "web/HtmlMatchByMatch.h"
#include "web/HtmlMatchPages.h"
#include "web/HtmlSchedule.h"

namespace {

// The value the askYesNo hook returns for Yes; every other answer counts as No.
constexpr int kAnswerYes = 6;

// One page of the fixed set: head with the page title, the body, foot.
template <typename Body>
void WriteFixedPage(TeamSiteRun& run, const char* name, const char* title, Body body) {
    HtmlPage page(run.pages, name);
    // A page that did not open gets no head, body or foot, so the body writers can rely on an open
    // file.
    if (!page) return;
    WriteHtmlHead(run.options.web, page.file(), HtmlPageTitle(title));
    body(page.file());
    WriteHtmlFoot(page.file());
}

// The text goes out unescaped, so it must be ready HTML, as the literals in the section table are.
void WriteLink(const MainWebSettings& web, std::FILE* f, const char* page, const char* text) {
    std::fprintf(f, "<center>\n<b>%s<a %s>%s</a>%s</b>\n</center>\n", HtmlFontOpen(web, kFontLarge).c_str(),
                 PageLinkAttr(page).c_str(), text, HtmlFontClose());
}

// A section of the index: its progress text, the page it writes and links,
// and when it is written. A section whose writer is not there yet writes
// neither page nor link.
struct IndexSection {
    const char* progress;
    // The loop reserves and links the page by this name, while the writer opens its page by a name
    // of its own. The two must stay equal, or the link leads nowhere.
    const char* page;
    const char* linkText;
    bool paragraphBefore;
    IncludeMode includeMode;  // the matches the page counts
    // Asked twice in a run, once to reserve the page name and once to write the page, so it must
    // depend on the options alone.
    bool (*wanted)(const MainOptions&);
    // Gets the run but not the index's file; the loop adds the link to the index itself.
    void (*write)(TeamSiteRun&);
    bool progressAlways = false;  // the progress text also when not wanted
    bool paragraphAfterPage = false;  // "<p>" between the page and its link
};

bool Always(const MainOptions&) { return true; }
bool RosterWanted(const MainOptions& o) { return o.htmlTeamRoster; }
bool ConfOnlyWanted(const MainOptions& o) { return o.htmlConfOnly; }

// The index's sections in order. Every page counts all matches but the
// conference-only statistics.
const IndexSection kSections[] = {
    {"Results", "teamres", "Schedule and results", false, kIncludeAll, Always, WriteScheduleResultsPages},
    {"Season", "teamcume", "Season statistics", true, kIncludeAll, Always,
     [](TeamSiteRun& run) { WriteSeasonStatsPage(run, "teamcume", "Season statistics"); }},
    {"Conf-only", "teamconf", "Conference-only statistics", true, kIncludeConference, ConfOnlyWanted,
     [](TeamSiteRun& run) { WriteSeasonStatsPage(run, "teamconf", "Conference-only statistics"); }},
    {"Team match-by-match", "teamtgbg", "Team match-by-match", true, kIncludeAll, Always, WriteTeamMatchByMatchPage},
    {"Individual match-by-match", "teamigbg", "Individual match-by-match", true, kIncludeAll, Always,
     WriteIndividualMatchByMatchPage},
    {"Career", "teamcar", "Career statistics", true, kIncludeAll, CareerPageWanted, WriteCareerPage, true},
    {"Roster", "teamrost", "Team roster", false, kIncludeAll, RosterWanted, WriteRosterPage, false, true},
};

// Offers to switch the career set when its gender and the team's differ, comparing first letters
// without regard to case. With a Type beginning with "w" and a careerGender of "MENS", W differs
// from M, the question is asked, and Yes switches to "WOMENS". Nothing is asked when either text
// is empty or the season shows no career.
void AskCareerVenue(const MainOptions& o, const TeamSiteHooks& hooks) {
    if (gDirectory.Type.empty() || o.careerGender.empty() || !o.seasonCareer) return;
    const char venue = platform::AsciiUpper(gDirectory.Type[0]);
    const char career = platform::AsciiUpper(o.careerGender[0]);
    // A type that begins with neither W nor M names no career set to switch to.
    if (venue == career || (venue != 'W' && venue != 'M')) return;
    if (!hooks.askYesNo ||
        hooks.askYesNo("Use career stats for " + gDirectory.Type + " venue?", "Generate HTML") != kAnswerYes)
        return;
    if (hooks.switchCareer) hooks.switchCareer(venue == 'W' ? "WOMENS" : "MENS");
}

// The index row of a qualifying match; lastOpponent as the run keeps it.
void WriteBoxScoreRow(const MainWebSettings& web, std::FILE* f, MoxtnGame& m, int teamSide, const std::string& pageBase,
                      std::string& lastOpponent) {
    const std::string font = HtmlFontOpen(web, kFontMedium);
    // Writes the date as the row's link; the caller chooses the target, since not every row leads
    // to the match's own page.
    auto dateCell = [&](const std::string& link) {
        std::fprintf(f, "<td>%s<a %s>%s</a>%s</td>\n", font.c_str(), link.c_str(), HtmlEscape(m.GameDate()).c_str(),
                     HtmlFontClose());
    };
    const std::string ownLink = PageLinkAttr(pageBase);
    if (m.IsTournament()) {
        std::fputs("<tr>\n", f);
        dateCell(ownLink);
        std::fprintf(f, "<td>%s%s -- %s%s</td>\n", font.c_str(), HtmlEscape(m.TournamentName()).c_str(),
                     HtmlEscape(m.Location()).c_str(), HtmlFontClose());
        std::fputs("</tr>\n", f);
        return;
    }
    if (!m.indivonly) {
        // The higher score is named first: 3 to 4 gives side 1 and a text such as "B 4, A 3".
        // Equal scores also put side 1 first.
        const int win = m.FinalScore(0) > m.FinalScore(1) ? 0 : 1;
        const std::string text =
            Format("%s %i, %s %i", m.TeamName(win), m.FinalScore(win), m.TeamName(1 - win), m.FinalScore(1 - win));
        std::fputs("<tr>\n", f);
        dateCell(ownLink);
        std::fprintf(f, "<td>%s%s%s</td>\n", font.c_str(), HtmlEscape(text).c_str(), HtmlFontClose());
        std::fputs("</tr>\n", f);
        // A team match ends a run of individual-only matches, so the same opponent gets a new row
        // after it. The tournament branch above leaves the run as it is.
        lastOpponent.clear();
        return;
    }
    // Only individual-only matches get here, and for them the caller has set teamSide to 0 or 1;
    // the -1 of a tournament has already returned.
    const int opp = 1 - teamSide;
    const std::string oppId(FieldText(m.team[opp].id));
    // Consecutive individual-only matches against one opponent share a single row. Three in a row
    // against the same id give one row, with the date of the first one met.
    if (oppId != lastOpponent) {
        std::fputs("<tr>\n", f);
        // The row stands for several matches, so it links to the page that lists them all instead
        // of to one match.
        dateCell("href=\"teamtour.htm\"");
        std::fprintf(f, "<td>%s%s %s</td>\n", font.c_str(), HtmlEscape(m.TeamName(opp)).c_str(), HtmlFontClose());
        std::fputs("</tr>\n", f);
    }
    lastOpponent = oppId;
}

}  // namespace

void WriteScheduleResultsPages(TeamSiteRun& run) {
    // Both pages' rows come from one compile of the season.
    HtmlPage all(run.pages, "teamres");
    HtmlPage tournaments(run.pages, "teamtour");
    for (const auto& [page, title] :
         {std::pair<HtmlPage*, const char*>{&all, "Schedule and results"},
          std::pair<HtmlPage*, const char*>{&tournaments, "Tournament schedule and results"}}) {
        // Each page stands alone: if one did not open, the other still gets its head, rows and
        // foot.
        if (!*page) continue;
        WriteHtmlHead(run.options.web, page->file(), HtmlPageTitle(title));
        std::fputs("\n", page->file());
    }
    if ((all || tournaments) && SetSeasonTeam(run.season, ""))
        WriteScheduleHtmlPages(run.PageOptions(), run.pages, run.season, all.file(), tournaments.file());
    // The season outlives these pages, so it must not keep a pointer to a file that is finished
    // below.
    run.season.reportFile = nullptr;
    for (HtmlPage* page : {&all, &tournaments}) {
        if (*page) WriteHtmlFoot(page->file());
        page->Finish();
    }
}

// Serves both the overall and the conference-only page: the title differs, but the matches counted
// come from run.includeMode, which must be set before the call.
void WriteSeasonStatsPage(TeamSiteRun& run, const char* page, const char* title) {
    WriteFixedPage(run, page, title, [&](std::FILE* f) {
        std::fputs("\n", f);
        // True for an open page, which says whether its bytes were written.
        if (SetSeasonTeam(run.season, "")) (void)WriteSeasonStatsHtml(run.PageOptions(), run.season, f, 1, 0);
        run.season.reportFile = nullptr;
    });
}

void WriteRosterPage(TeamSiteRun& run) {
    WriteFixedPage(run, "teamrost", "Team roster", [&](std::FILE* f) {
        const MainWebSettings& web = run.options.web;
        std::fprintf(f, "<center>\n<table %s>\n<tr bgcolor=\"%s\">\n", web.statTable.c_str(), web.statBgColor.c_str());
        const std::string head = HtmlFontOpen(web, kFontMedium, true);
        for (const char* h :
             {"&nbsp;Player&nbsp;", "&nbsp;Year&nbsp;", "&nbsp;Hometown/School&nbsp;", "&nbsp;Miscellaneous&nbsp;"})
            std::fprintf(f, "<td>%s<b>%s</b>%s</td>\n", head.c_str(), h, HtmlFontClose());
        std::fputs("</tr>\n", f);
        // This is the directory's shared roster, not a copy: loading and sorting here changes what
        // other users of gDirectory see afterwards.
        MoxRoster& roster = gDirectory.roster;
        roster.LoadRoster(std::string(FieldText(run.season.team.id)));
        roster.SortRosterByName();
        const std::string font = HtmlFontOpen(web, kFontMedium);
        for (int i = 0; i < roster.Count(); ++i) {
            const PlayerRecord* p = roster.PlayerAt(i);
            // Empty slots, inactive players and records without a name get no row.
            if (!p || !p->active || StrIsBlank(p->name)) continue;
            std::fputs("<tr>\n", f);
            std::fprintf(f, "<td>%s&nbsp;%s%s</td>\n", font.c_str(), HtmlEscape(FieldText(p->name)).c_str(),
                         HtmlFontClose());
            std::fprintf(f, "<td align=center>%s%s%s</td>\n", font.c_str(), HtmlEscape(FieldText(p->cls)).c_str(),
                         HtmlFontClose());
            std::fprintf(f, "<td>%s&nbsp;%s%s</td>\n", font.c_str(), HtmlEscape(FieldText(p->hometown)).c_str(),
                         HtmlFontClose());
            std::fprintf(f, "<td>%s&nbsp;%s%s</td>\n", font.c_str(), HtmlEscape(FieldText(p->misc)).c_str(),
                         HtmlFontClose());
            std::fputs("</tr>\n", f);
        }
        std::fputs("</table>\n\n</center>\n", f);
    });
}

// One walk over the games does two jobs for each qualifying match: it adds the row to the index
// and writes the match's own page.
void WriteBoxScoreIndex(TeamSiteRun& run, std::FILE* index, const std::string& teamId) {
    const MainWebSettings& web = run.options.web;
    const std::string head = HtmlFontOpen(web, kFontMedium, true);
    std::fprintf(index, "<center>\n<table border=0 cellspacing=5>\n<tr bgcolor=\"%s\">\n", web.statBgColor.c_str());
    std::fprintf(index, "<td>%s<b>%s</b>%s</td>\n", head.c_str(), "Date", HtmlFontClose());
    std::fprintf(index, "<td colspan=2>%s<b>%s</b>%s</td>\n", head.c_str(), "Results", HtmlFontClose());
    std::fputs("</tr>\n", index);
    // Lives across the whole walk, because a row depends on the individual-only match before it.
    std::string lastOpponent;
    ForEachMatchOfSite([&](const GamesListEntry& entry, MoxtnGame& m) {
        // Stays -1 for a tournament, which is listed without a check of its team ids. Other
        // matches must have the team on one side.
        int side = -1;
        if (!m.IsTournament()) {
            if (FieldText(m.team[0].id) == teamId)
                side = 0;
            else if (FieldText(m.team[1].id) == teamId)
                side = 1;
            else
                return;
            // A team match needs to have been played to be listed; an individual-only match is let
            // through without this test.
            if (!m.indivonly && !m.IsPlayed()) return;
        }
        // Taken once and used for both the row's link and the page, so that the two agree even
        // when the match is given another name.
        const std::string base = MatchPageName(run.pages, std::string(FieldText(entry.id)));
        WriteBoxScoreRow(web, index, m, side, base, lastOpponent);
        WriteMatchPageHtml(
            web, run.pages, base, m, HtmlPageTitle(std::string(FieldText(entry.desc))),
            [&web](std::FILE* f, const std::string& title) { WriteHtmlHead(web, f, title); }, WriteHtmlFoot);
    });
    std::fputs("</table>\n\n</center>\n", index);
}

TeamSiteResult GenerateTeamHtml(const MainOptions& options, MoxtnSeason& season, const TeamSiteHooks& hooks) {
    TeamSiteResult result;
    // Comes first because a switch of the career set must be done before the options are asked
    // which sections are wanted.
    AskCareerVenue(options, hooks);
    LeftOutRun leftOut("Team web site");
    TeamSiteRun run{options, season, hooks, HtmlSiteRun(options.htmlDir)};
    // The run's fixed pages keep their names: a match or player page whose
    // name one of them has is named anew.
    run.pages.Reserve("teamstat");
    for (const IndexSection& s : kSections)
        if (s.wanted(options)) run.pages.Reserve(s.page);
    // Has no entry in the section table, since the "teamres" writer produces it as a second page,
    // so it is reserved by hand.
    run.pages.Reserve("teamtour");
    gDirectory.teams.Damage().Note();
    // Without the season's team the schedule, statistics and match-by-match
    // pages hold their headings alone: the end text says why.
    if (!SetSeasonTeam(season, "")) {
        const std::string& team = options.optionsTeam;
        const std::string why =
            StrIsBlank(team) ? std::string("no team is selected") : "team " + team + " is not in the teams list";
        LeftOutRun::Note(LeftOutKind::kNote, why + ": the schedule, statistics and match-by-match pages have no rows");
    }
    // Every compile of the run parses each match file once, and the pages
    // that reload the career each career season file once.
    MatchLoadRun loads;
    CareerLoadRun careerLoads;
    // The pages go in place together at the end, after one sync of all of
    // them; the folder, which makes the renames themselves last, is synced
    // once after that.
    platform::FolderSyncBatch folderSync;
    run.pages.WriteTogether();
    HtmlIncludeFilesRun includeFiles;
    {
        HtmlPage index(run.pages, "teamstat");
        // Without an index no section is written at all; the result then carries only the failures
        // and the status text.
        if (!index) {
            index.Finish();
            result.failed = run.pages.failed();
            result.status = leftOut.Finish(run.pages.StatusText(), false);
            return result;
        }
        std::FILE* f = index.file();
        WriteHtmlHead(options.web, f, HtmlPageTitle(""));
        for (const IndexSection& s : kSections) {
            if (!s.wanted(options)) {
                if (s.progressAlways) ShowHtmlProgress(options, s.progress);
                continue;
            }
            ShowHtmlProgress(options, s.progress);
            // Must be set before the writer runs, as PageOptions reads it when the page compiles
            // its season.
            run.includeMode = s.includeMode;
            if (s.paragraphBefore) std::fputs("<p>\n", f);
            s.write(run);
            if (s.paragraphAfterPage) std::fputs("<p>\n", f);
            WriteLink(options.web, f, s.page, s.linkText);
        }
        // Put back so that the mode of the last section written does not outlast the loop,
        // whatever the table's order.
        run.includeMode = kIncludeAll;
        ShowHtmlProgress(options, "Box scores");
        std::fputs("<p>\n", f);
        WriteBoxScoreIndex(run, f, options.optionsTeam);
        WriteHtmlFoot(f);
        result.indexWritten = index.Finish();
    }
    run.pages.PutInPlace();
    // Finishing the index is not enough: it counts as written only if it also went in place under
    // its final name.
    result.indexWritten = result.indexWritten && run.pages.IsWritten("teamstat.htm");
    result.written = run.pages.written();
    result.failed = run.pages.failed();
    result.status = leftOut.Finish(run.pages.StatusText(), false);
    return result;
}
