/*
 * Lays out the season of one team as HTML tables, match by match and player by player. Both page
 * writers go through WriteSeasonPage, which opens the page, sets the team and writes head and foot
 * around a body. Each body walks the season through CompileSeason and a callback. The team body
 * prints a row as each match comes by, into season.reportFile, which must be set before the walk.
 * The individual body keeps its rows in memory by player key and writes them after sorting the
 * players, on one page or on a page per player.
 */
#include "web/HtmlMatchByMatch.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/HtmlText.h"
#include "common/PersonNames.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "platform/core/Files.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "stats/Compile.h"
#include "stats/MatchByMatch.h"
#include "stats/ReportSorts.h"
#include "stats/ReportValues.h"
#include "stats/Season.h"
#include "web/HtmlFrame.h"
#include "web/HtmlSchedule.h"
#include "web/TeamSite.h"

namespace {

// One fixed page of the site around body: head with the page title, a blank
// line, the body when the season's team is set, foot.
template <typename Body>
void WriteSeasonPage(TeamSiteRun& run, const char* name, const char* title, Body body) {
    HtmlPage page(run.pages, name);
    if (!page) return;
    std::FILE* f = page.file();
    WriteHtmlHead(run.options.web, f, HtmlPageTitle(title));
    std::fputs("\n", f);
    // Without a team only the body is left out: the page still gets its head and foot and replaces
    // the old one.
    if (SetSeasonTeam(run.season, "")) body(f);
    // The body left reportFile pointing at this page's stream, which closes when page goes out of
    // scope. Clearing it keeps the season from holding a dead stream.
    run.season.reportFile = nullptr;
    WriteHtmlFoot(f);
}

// ---- Team page

void WriteTeamHeader(std::FILE* f, const MbmHtmlRun& st) {
    const MainWebSettings& web = st.options.web;
    const std::string head = HtmlFontOpen(web, kFontMedium, true);
    if (st.sport.IsTennis()) {
        std::fprintf(f, "<tr bgcolor=\"%s\">\n", web.statBgColor.c_str());
        std::fprintf(f, "<td colspan=6 bgcolor=%s>%s<b>%s</b>%s</td>\n", web.statTextColor.c_str(), head.c_str(),
                     "&nbsp;", HtmlFontClose());
        // The spans are constants, while the row below counts its columns from the sport: 6 + 6 +
        // 3 + 2 = 17 cells fit 6 singles and 3 doubles positions. A change to those counts needs a
        // change here too.
        for (const auto& [span, text] : {std::pair{6, "SINGLES"}, std::pair{3, "DOUBLES"}, std::pair{2, "Rankings"}})
            std::fprintf(f, "<td colspan=%i>%s<center><b>%s</b></center>%s</td>\n", span, head.c_str(), text,
                         HtmlFontClose());
        std::fputs("</tr>\n", f);
    }
    std::fprintf(f, "<tr bgcolor=\"%s\">\n", web.statBgColor.c_str());
    // The text goes out as HTML, unescaped, so that "&nbsp;" works; data must not be passed to it.
    auto cell = [&](const char* text) {
        std::fprintf(f, "<td>%s<b>%s</b>%s</td>\n", head.c_str(), text, HtmlFontClose());
    };
    for (const char* text : {"&nbsp;", "Date", "&nbsp;", "Opponent", "&nbsp;", "&nbsp;Score&nbsp;"}) cell(text);
    if (st.sport.ShowsSingles())
        for (int i = 1; i <= st.sport.SinglesPositions(); ++i)
            std::fprintf(f, "<td>%s<b>&nbsp;%i&nbsp;</b>%s</td>\n", head.c_str(), i, HtmlFontClose());
    if (st.sport.ShowsDoubles())
        for (int i = 1; i <= st.sport.DoublesPositions(); ++i)
            std::fprintf(f, "<td>%s<b>&nbsp;%s&nbsp;</b>%s</td>\n", head.c_str(),
                         IsExtraPairPosition(i) ? "Ext" : Format("%i", i).c_str(), HtmlFontClose());
    cell("Nation");
    cell("Region");
    std::fputs("</tr>\n", f);
}

// Suspension is tested first, so a suspended match shows "s" whatever result was worked out for
// it. Any result other than won or lost reads as "T".
const char* TeamResultText(const MoxtnGame& match, int result) {
    if (match.suspended) return "s";
    if (result == kResultWon) return "W";
    if (result == kResultLost) return "L";
    return "T";
}

// ---- Individual pages

std::string OpponentLabel(const MbmHtmlRun& run) { return run.rankings ? "Opponent (Rank Nat/Reg)" : "Opponent"; }

// With rankings an extra row stands on top: its blank cell spans 7 columns and "Ranking" takes the
// eighth. That is the count of the row below: spacer, kind, spacer, school, position, opponent and
// score make 7, and "Nat/Reg" is the eighth. A column added below must be added to the span as
// well.
void WriteIndividualHeader(const MbmHtmlRun& run, std::FILE* f, const char* kind, const char* scoreLabel) {
    const MainWebSettings& web = run.options.web;
    const std::string head = HtmlFontOpen(web, kFontSmall, true);
    if (run.rankings) {
        std::fprintf(f, "<tr bgcolor=\"%s\">\n", web.statBgColor.c_str());
        std::fprintf(f, "<td bgcolor=\"%s\" colspan=7>%s<b>%s</b>%s</td>\n", web.statTextColor.c_str(), head.c_str(),
                     "&nbsp;", HtmlFontClose());
        std::fprintf(f, "<td>%s<center><b>%s</b></center>%s</td>\n", head.c_str(), "Ranking", HtmlFontClose());
        std::fputs("</tr>\n", f);
    }
    std::fprintf(f, "<tr bgcolor=\"%s\">\n", web.statBgColor.c_str());
    auto spacer = [&] {
        std::fprintf(f, "<td bgcolor=\"%s\">%s<b>%s</b>%s</td>\n", web.statTextColor.c_str(), head.c_str(), "&nbsp;",
                     HtmlFontClose());
    };
    auto cell = [&](const std::string& text) {
        std::fprintf(f, "<td>%s<b>%s</b>%s</td>\n", head.c_str(), text.c_str(), HtmlFontClose());
    };
    spacer();
    cell(kind);
    spacer();
    for (const std::string& text : {std::string("Team/School"), std::string("Pos"), OpponentLabel(run)}) cell(text);
    cell(scoreLabel);
    if (run.rankings)
        std::fprintf(f, "<td>%s<center><b>%s</b></center>%s</td>\n", head.c_str(), "Nat/Reg", HtmlFontClose());
    std::fputs("</tr>\n", f);
}

// The date cell's text; link: the attribute of the link to the match's page.
std::string RowDate(const IndivLineValues& v, const std::string& link) {
    // Escaped here because the result may carry a link tag, so the caller writes it as it stands;
    // escaping it again would show the tag as text. An unplayed match gets the bare date.
    const std::string date = HtmlEscape(StrTrimRight(v.date));
    if (!v.played) return date;
    return "<a " + link + ">" + date + "</a>";
}

// What the rows of one match share: the font tag of a row's cells, the link
// to the match's page and whether the rows show rankings.
struct RowFrame {
    std::string font;
    std::string link;
    bool rankings;
    // Making a frame asks the run for the match's page name, which takes that name in the run. An
    // owner keeps the name it got first, so the link agrees with other links to the same match
    // made through this run.
    RowFrame(const MbmHtmlRun& run, const MoxtnGame& match)
        : font(HtmlFontOpen(run.options.web, kFontSmall)),
          link(PageLinkAttr(MatchPageName(run.pages, match.fileName))),
          rankings(run.rankings) {}
};

// Gives plain text, which the caller escapes as a whole. In doubles the partner follows the score,
// after "/" in a tournament and " / " in a dual match.
std::string RowScore(const IndivLineValues& v) {
    std::string text = std::string(IndivResultText(v.result)) + IndivScoreText(v, SetWordLength::kFull);
    if (v.doubles) text += (v.tournament ? "/" : " / ") + v.partner;
    return text;
}

// Tournament singles use formats without padding. The others pad each rank to three places, the
// national one on the left and the regional one on the right, so that 7 and 12 give "  7/12 ".
std::string RowOwnRanks(const IndivLineValues& v) {
    if (v.tournament && !v.doubles) return RankPairText(v.ownNat, v.ownReg, "%i/", "  -/", "%i", "-  ");
    return RankPairText(v.ownNat, v.ownReg, "%3i/", "  -/", "%-3i", "-  ");
}

// One row of a player's table, appended to out.
void AppendIndividualRow(std::string& out, const IndivLineValues& v, const RowFrame& frame) {
    const std::string& font = frame.font;
    // Both cell writers take finished HTML: data must be escaped by the caller, once.
    auto cell = [&](const std::string& html) {
        out.append("<td>").append(font).append(html).append(HtmlFontClose()).append("</td>\n");
    };
    auto centred = [&](const std::string& html) {
        out.append("<td>").append(font).append("<center>").append(html).append("</center>");
        out.append(HtmlFontClose()).append("</td>\n");
    };
    out += "<tr>\n";
    cell(HtmlEscape(v.marks));
    cell(RowDate(v, frame.link));
    cell(HtmlEscape(v.siteWord));
    cell(HtmlEscape(StrTrimRight(IndivSchoolText(v, true, false))));
    // A match not yet played ends its row after the school cell; position, opponent, score and
    // ranks exist only for played lines.
    if (v.played) {
        centred(HtmlEscape(IndivPositionText(v, "t-%s ", "%i ", "Ext ")));
        cell(HtmlEscape(IndivOpponentText(v, v.tournament ? "/" : " / ", frame.rankings)));
        cell(HtmlEscape(RowScore(v)));
        if (frame.rankings) centred(HtmlEscape(RowOwnRanks(v)));
    }
    out += "</tr>\n\n";
}

// A player's singles and doubles rows, in the order of the season's matches.
// Each row is a text of its own: a table grows row by row without copying
// what it holds already.
struct PlayerRows {
    std::vector<std::string> singles;
    std::vector<std::string> doubles;
};

// A player's heading and tables into f.
void WritePlayerBlock(const MbmHtmlRun& run, MoxtnSeason& season, std::FILE* f, const std::string& name, int i,
                      const PlayerRows& rows) {
    const std::string table = Format("<table %s>\n", run.options.web.statTable.c_str());
    std::fputs("<center>\n", f);
    // The anchor number is the player's place in the sorted name list, counted from 0, and must be
    // formatted as in the index links: the fourth name is "plyr0003" in both.
    std::fprintf(f, "<a name=\"plyr%04i\">&nbsp;</a>", i);
    WriteIndividualPlayerHeadingHtml(run, season, f, name);
    if (run.sport.ShowsSingles()) {
        std::fputs(table.c_str(), f);
        WriteIndividualSinglesHeaderHtml(run, f);
        // Written by length and not as a format string, so a percent sign in a name or score stays
        // plain text.
        for (const std::string& row : rows.singles) std::fwrite(row.data(), 1, row.size(), f);
        std::fputs("</table>\n\n", f);
    }
    if (run.sport.ShowsDoubles()) {
        std::fputs(table.c_str(), f);
        WriteIndividualDoublesHeaderHtml(run, f);
        for (const std::string& row : rows.doubles) std::fwrite(row.data(), 1, row.size(), f);
        std::fputs("</table>\n\n", f);
    }
    std::fputs("</center>\n<p>\n", f);
}

}  // namespace

// options and pages are held by reference and must outlive this object. sport and rankings are
// taken once, so headers and rows of a page agree on their columns.
MbmHtmlRun::MbmHtmlRun(const MainOptions& o, HtmlSiteRun& sitePages)
    : options(o), pages(sitePages), sport(SportOf(o)), rankings(o.vsRanked) {}

// ---- Team page

void WriteTeamMatchByMatchPage(TeamSiteRun& run) {
    WriteSeasonPage(run, "teamtgbg", "Team match-by-match", [&](std::FILE* f) {
        // True for an open page, which says whether its bytes were written.
        (void)WriteTeamMatchByMatchHtml(run.PageOptions(), run.pages, run.season, f);
    });
}

bool WriteTeamMatchByMatchHtml(const MainOptions& options, HtmlSiteRun& pages, MoxtnSeason& season, std::FILE* f) {
    const MbmHtmlRun run(options, pages);
    // The row writer finds its stream here, so this must come before the compile. A null file
    // returns before any compiling, unlike in the individual body.
    season.reportFile = f;
    if (!f) return false;
    std::fprintf(f, "<center>\n\n<table %s>\n", options.web.statTable.c_str());
    WriteTeamHeader(f, run);
    CompileSeason(
        options, season, std::string(FieldText(season.team.id)),
        [&run](MoxtnSeason& s, MoxtnGame& match, int side) { WriteTeamMatchByMatchHtmlRow(run, s, match, side); });
    std::fputs("</table>\n\n<p>\n", f);
    WriteScheduleLegendTable(options.web, f);
    std::fputs("</center>\n\n", f);
    return true;
}

void WriteTeamMatchByMatchHtmlRow(const MbmHtmlRun& st, MoxtnSeason& season, MoxtnGame& match, int side) {
    std::FILE* f = season.reportFile;
    // Tournaments are individual-only from their creation; one that is not
    // has no side of the team and so no row either.
    if (!f || match.indivonly || match.IsTournament() || (side != 0 && side != 1)) return;
    const std::string font = HtmlFontOpen(st.options.web, kFontMedium);
    int conference = 0, site = 0, result = kResultUnplayed;
    // Must come before the cells: site decides the site word and how the opponent is worded, and
    // result gives the letter of a played match.
    GetMatchOutcome(season, side, conference, site, result);
    std::fputs("<tr>\n", f);
    for (const std::string& value :
         {MatchMarks(match), StrTrimRight(std::string(match.GameDate())), std::string(SiteWord(site)),
          StrTrimRight(OpponentText(match, side, site == kSiteHome))})
        std::fprintf(f, "<td>%s%s%s</td>\n", font.c_str(), HtmlEscape(value).c_str(), HtmlFontClose());
    if (match.IsPlayed()) {
        auto centred = [&](const std::string& text) {
            std::fprintf(f, "<td>%s<center>%s</center>%s</td>\n", font.c_str(), HtmlEscape(text).c_str(),
                         HtmlFontClose());
        };
        std::fprintf(f, "<td>%s&nbsp;%s&nbsp;%s</td>\n", font.c_str(), TeamResultText(match, result), HtmlFontClose());
        // side is 0 or 1 after the check above, so side ^ 1 is the other team. For side 1 the cell
        // shows FinalScore(1), a dash and FinalScore(0): the score of the team whose season this
        // is comes first.
        std::fprintf(f, "<td>%s<center><a %s>%i-%i</a></center>%s</td>\n", font.c_str(),
                     PageLinkAttr(MatchPageName(st.pages, match.fileName)).c_str(), match.FinalScore(side),
                     match.FinalScore(side ^ 1), HtmlFontClose());
        if (st.sport.ShowsSingles())
            for (int p = 1; p <= st.sport.SinglesPositions(); ++p) centred(TeamSinglesCell(match, side, p));
        if (st.sport.ShowsDoubles()) {
            std::fputs("  ", f);
            for (int p = 1; p <= st.sport.DoublesPositions(); ++p) centred(TeamDoublesCell(match, side, p));
        }
        centred(match.TeamNatRankPrefix(side));
        centred(match.TeamRegRankPrefix(side));
    } else {
        std::fprintf(f, "<td colspan=11>%s%s%s</td>", font.c_str(), HtmlEscape(TimeAndPlaceText(match)).c_str(),
                     HtmlFontClose());
    }
    std::fputs("</tr>\n\n", f);
}

// ---- Individual pages

void WriteIndividualMatchByMatchPage(TeamSiteRun& run) {
    WriteSeasonPage(run, "teamigbg", "Individual match-by-match", [&](std::FILE* f) {
        // True for an open page, which says whether its bytes were written;
        // the player pages left unwritten are named in the run.
        (void)WriteIndividualMatchByMatchHtml(run.PageOptions(), run.pages, run.season, f);
    });
}

// Trailing blanks go first, or they would become dashes. Inner blanks are changed before
// SafePageName, which would turn them into "_". "Ab Cd  " becomes "Ab-Cd" and then "i-ab-cd".
std::string PlayerPageName(const std::string& name) {
    std::string base = StrTrimRight(name);
    for (char& c : base)
        if (c == ' ') c = '-';
    return SafePageName("i-" + base);
}

bool WriteIndividualMatchByMatchHtml(const MainOptions& options, HtmlSiteRun& pages, MoxtnSeason& season,
                                     std::FILE* page) {
    const bool ownPages = options.htmlIndPages;
    const MbmHtmlRun run(options, pages);
    const std::string teamId(FieldText(season.team.id));
    // One compile gives the players and every player's rows: a row depends
    // on the match and the player only, so one walk over the season serves
    // all tables.
    std::unordered_map<std::string, PlayerRows> rowsByKey;
    // Rows are collected, not printed, because matches arrive in season order while the page is
    // ordered by player and opens with an index. The compile runs even for a null page; only the
    // rows are skipped then.
    CompileSeason(options, season, teamId, [&](MoxtnSeason& s, MoxtnGame& match, int side) {
        if (!page) return;
        std::optional<RowFrame> frame;  // made at the match's first row
        for (const bool doubles : {false, true}) {
            if (!(doubles ? run.sport.ShowsDoubles() : run.sport.ShowsSingles())) continue;
            const int flights = doubles ? run.sport.DoublesPositions() : run.sport.SinglesPositions();
            for (const IndivPlayerLine& l : FindEveryPlayersLines(s, match, side, doubles, flights)) {
                // The key stored with the line has to equal what IndivPlayerKey gives for the
                // player's name, since the tables are looked up by it further down. A player's
                // first row creates the entry.
                PlayerRows& rows = rowsByKey[l.key];
                std::string& row = (doubles ? rows.doubles : rows.singles).emplace_back();
                // Made only when a row needs it, so a match without lines for these players takes
                // no page name. Singles and doubles rows then share the one frame.
                if (!frame) frame.emplace(run, match);
                AppendIndividualRow(row, BuildIndividualLine(s, match, side, l.player, doubles, l.ref, run.sport),
                                    *frame);
            }
        }
    });
    // Sorting comes before the names are copied, as their order fixes the index, the page names
    // and the anchors.
    SortPlayersByName(season);
    std::vector<std::string> names;
    for (int i = 0; i < season.PlayerCount(); ++i) {
        const std::string name(FieldText(season.PlayerAt(i)->name));
        // Empty player places are dropped here, so from now on an index counts listed names and
        // not places in the season. names, bases and rows all use it.
        if (!IsNoPlayer(name)) names.push_back(name);
    }
    season.reportFile = page;
    if (!page) return false;

    // Page names, one per player: two names that come out alike keep apart,
    // and a name another page of the site run has is not taken.
    std::vector<std::string> bases;
    // All names are settled before the index is written, so its links are final. If "Ab Cd" and
    // "Ab-Cd" both lead to "i-ab-cd", the later one in the list gets "i-ab-cd-2" when that is
    // free.
    if (ownPages)
        for (const std::string& name : names) bases.push_back(pages.PageName("player " + name, PlayerPageName(name)));

    std::fputs("<center><table>\n", page);
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::fputs("<tr><td>\n<font face=verdana size=2>\n", page);
        if (ownPages)
            std::fprintf(page, "<a href=\"%s\">%s</a>", PageHref(bases[i]).c_str(), HtmlEscape(names[i]).c_str());
        else
            std::fprintf(page, "<a href=\"#plyr%04i\">%s</a>", static_cast<int>(i), HtmlEscape(names[i]).c_str());
        std::fputs("</font>\n</td></tr>\n", page);
    }
    std::fputs("</table></center>\n", page);

    const PlayerRows none;
    // Players without any line share the one empty entry, so they still get a heading and empty
    // tables. The pointers into rowsByKey stay good because nothing is added to it after the
    // compile; find is used for that reason too.
    std::vector<const PlayerRows*> rows(names.size(), &none);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (const auto found = rowsByKey.find(IndivPlayerKey(names[i])); found != rowsByKey.end())
            rows[i] = &found->second;

    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!ownPages) {
            WritePlayerBlock(run, season, page, names[i], static_cast<int>(i), *rows[i]);
            continue;
        }
        HtmlPage own(pages, bases[i]);
        if (!own) continue;
        // The season follows the stream being written: the player's page during the block, then
        // the main page again once Finish has closed this one.
        season.reportFile = own.file();
        // The page head takes its title as HTML, so the name is escaped here, while
        // WritePlayerBlock takes it raw.
        WritePlayerPageHead(options.web, own.file(), HtmlEscape(names[i]));
        WritePlayerBlock(run, season, own.file(), names[i], static_cast<int>(i), *rows[i]);
        WriteScheduleLegendHtml(options.web, own.file());
        WriteHtmlFoot(own.file());
        own.Finish();
        season.reportFile = page;
    }
    // With pages of their own the players' pages each carry the legend, and the index page closes
    // with a blank paragraph instead.
    if (ownPages)
        std::fputs("<p>&nbsp;\n", page);
    else
        WriteScheduleLegendHtml(options.web, page);
    return true;
}

void WriteIndividualPlayerHeadingHtml(const MbmHtmlRun& run, MoxtnSeason&, std::FILE* f, const std::string& name) {
    ShowHtmlProgress(run.options, name);
    // The name is passed raw because the bar escapes it; escaping here as well would show "&" as
    // "&amp;".
    WriteHtmlSectionBar(f, name, true);
}

void WriteIndividualSinglesHeaderHtml(const MbmHtmlRun& run, std::FILE* f) {
    WriteIndividualHeader(run, f, "SINGLES", "Singles score");
}

void WriteIndividualDoublesHeaderHtml(const MbmHtmlRun& run, std::FILE* f) {
    WriteIndividualHeader(run, f, "DOUBLES", "Doubles score/Partner");
}

// Adds its own centring for pages where no centred block is open. The team page calls
// WriteScheduleLegendTable directly, being inside one already.
void WriteScheduleLegendHtml(const MainWebSettings& web, std::FILE* f) {
    std::fputs("<center>\n", f);
    WriteScheduleLegendTable(web, f);
    std::fputs("</center>\n<p>\n", f);
}
