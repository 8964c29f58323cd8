// The box-score page of a dual match: the printed box score's lines in
// tables, every font tag of the medium size.
#include <memory>
#include <string>
#include <vector>

#include "common/HtmlText.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "season/GamesList.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "stats/Compile.h"
#include "stats/MatchReports.h"
#include "web/HtmlFrame.h"
#include "web/HtmlMatchPages.h"

namespace {

// Leaves the table open: WriteLinesTable and WriteBoxScoreNotesTable write the end tag after their
// rows. heading goes out as it stands, so it has to be HTML already, while the row texts are
// escaped.
void WriteTableHead(const MainWebSettings& web, std::FILE* f, const char* heading) {
    std::fprintf(f, "<table %s>\n", web.statTable.c_str());
    std::fprintf(f, "<tr bgcolor=\"%s\">\n", web.statBgColor.c_str());
    std::fprintf(f, "<td>%s<b>%s</b>%s</td>\n", HtmlFontOpen(web, kFontMedium, true).c_str(), heading, HtmlFontClose());
    std::fputs("</tr>\n", f);
}

// Both formats take the same three strings in the same order (font, text, font end), so a change
// to one has to be matched in the other.
void WriteLineRow(const MainWebSettings& web, std::FILE* f, const std::string& text, bool decided) {
    std::fprintf(f, decided ? "<tr><td>%s%s%s</td></tr>\n" : "<tr><td>%s%s no result%s</td></tr>\n",
                 HtmlFontOpen(web, kFontMedium).c_str(), HtmlEscape(text).c_str(), HtmlFontClose());
}

using LineText = std::string (*)(MoxtnGame&, int, bool&);

void WriteLinesTable(const MatchPageBody& body, std::FILE* f, const char* heading, int lines, LineText lineText) {
    WriteTableHead(body.web, f, heading);
    for (int n = 1; n <= lines; ++n) {
        // Reset for each line, so that a lineText that leaves the flag alone gives "no result" and
        // not the answer of the line before.
        bool decided = false;
        const std::string text = lineText(body.match, n, decided);
        // A flight without text gets no row, so a table can end up with its heading alone.
        if (!text.empty()) WriteLineRow(body.web, f, text, decided);
    }
    std::fputs("</table>\n\n", f);
}

}  // namespace

void WriteBoxScoreHeadline(const MatchPageBody& body, std::FILE* f) {
    const std::string text = BoxTitleText(body.match);
    std::fputs(HtmlEscape(text).c_str(), f);
}

void WriteBoxScoreSinglesTable(const MatchPageBody& body, std::FILE* f) {
    WriteLinesTable(body, f, "Singles competition", kSinglesFlights, DualSinglesLineText);
}

void WriteBoxScoreDoublesTable(const MatchPageBody& body, std::FILE* f) {
    WriteLinesTable(body, f, "Doubles competition", kDoublesFlights, DualDoublesLineText);
}

void WriteBoxScoreNotesTable(const MatchPageBody& body, std::FILE* f) {
    WriteTableHead(body.web, f, "Match Notes");
    for (const std::string& note : body.match.BoxNotes())
        std::fprintf(f, "<tr><td>%s%s%s</td></tr>\n", HtmlFontOpen(body.web, kFontMedium).c_str(),
                     HtmlEscape(note).c_str(), HtmlFontClose());
    std::fputs("</table>\n\n", f);
}

// The font tag opened first stays open over the headline, the site line and the tables, and is
// closed last.
bool WriteDualBoxScoreHtml(const MainWebSettings& web, MoxtnGame& match, std::FILE* f) {
    const MatchPageBody body{web, match};
    std::fprintf(f, "%s\n", HtmlFontOpen(web, kFontMedium).c_str());
    WriteBoxScoreHeadline(body, f);
    std::fputs("<br>\n", f);
    std::string site = Format("%s at %s", match.GameDate(), match.Location());
    // site is joined as plain text and escaped once when it is written; escaping the parts here as
    // well would turn an ampersand into a doubly escaped one.
    if (!StrIsBlank(match.Arena())) site += Format(" (%s)", match.Arena());
    std::fprintf(f, "%s\n<br>\n", HtmlEscape(site).c_str());
    WriteLineSections(
        SportOf(match), f, [&] { WriteBoxScoreSinglesTable(body, f); }, [&] { WriteBoxScoreDoublesTable(body, f); });
    std::fputs("<p>\n", f);
    WriteBoxScoreNotesTable(body, f);
    std::fputs("<br>\n", f);
    std::fprintf(f, "%s\n", HtmlFontClose());
    return true;
}

void WriteMatchPageHtml(const MainWebSettings& web, HtmlSiteRun& pages, const std::string& base, MoxtnGame& match,
                        const std::string& title, const MatchPageHead& head, const MatchPageFoot& foot) {
    // page finishes when it goes out of scope, on either way out, and is then entered in pages as
    // written or failed. The early return below therefore still leaves the failure on record.
    HtmlPage page(pages, base);
    if (!page) return;
    head(page.file(), title);
    // Both bodies are always true: the page says whether its bytes were written.
    if (match.IsTournament())
        (void)WriteTournamentResultsHtml(web, match, page.file());
    else
        (void)WriteDualBoxScoreHtml(web, match, page.file());
    foot(page.file());
}

void ForEachMatchOfSite(const SiteMatch& each) {
    MoxGamesList games;
    games.LoadGamesList(gConfig.gamesListName);
    // One match object is loaded again for each entry, so the callback must take what it needs
    // during its call and keep no reference to the match.
    auto match = std::make_unique<MoxtnGame>();
    for (int i = games.Count() - 1; i >= 0; --i) {
        const GamesListEntry* entry = games.GameAt(i);
        if (!entry) continue;
        if (!LoadWholeMatchOfRun(*match, std::string(FieldText(entry->id)))) continue;
        each(*entry, *match);
    }
}
