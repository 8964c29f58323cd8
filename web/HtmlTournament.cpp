// The web page of a tournament: every heading and result line of every team,
// with the line outcome and score texts of the printed tournament results.
#include <string>

#include "common/HtmlText.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "season/MainOptions.h"
#include "stats/MatchReports.h"
#include "web/HtmlFrame.h"
#include "web/HtmlMatchPages.h"

namespace {

// Leaves the table open: WriteLines, or the loop over the notes, writes the rows and the closing
// tag. span goes in straight after "<td", so it has to begin with a blank or be empty. heading is
// printed as it stands, without escaping.
void WriteTableHead(const MainWebSettings& web, std::FILE* f, const char* heading, const char* span) {
    std::fprintf(f, "<table %s>\n", web.statTable.c_str());
    std::fprintf(f, "<tr bgcolor=\"%s\">\n", web.statBgColor.c_str());
    std::fprintf(f, "<td%s>%s<b>%s</b>%s</td>\n", span, HtmlFontOpen(web, kFontMedium, true).c_str(), heading,
                 HtmlFontClose());
    std::fputs("</tr>\n", f);
}

// The array comes in by reference, so Count is deduced and every slot is walked. players is the
// number of names on a line, both sides together: 2 for singles, 4 for doubles.
template <typename Line, int Count>
void WriteLines(const MatchPageBody& body, std::FILE* f, Line (&lines)[Count], int players) {
    const std::string font = HtmlFontOpen(body.web, kFontMedium);
    for (const Line& line : lines) {
        if (IsTournamentHeadingLine(line)) {
            std::string text(FieldText(line.name[0]));
            // The second part of a heading sits where the other side's first name would be:
            // name[1] in singles, name[2] in doubles. A blank one adds no " -- ".
            const std::string sub(FieldText(line.name[players / 2]));
            if (!StrIsBlank(sub)) text += " -- " + sub;
            std::fprintf(f, "<tr><td colspan=2>%s<b>%s</b>%s</td></tr>\n", font.c_str(), HtmlEscape(text).c_str(),
                         HtmlFontClose());
            continue;
        }
        // A line that is neither a heading nor a result leaves no row at all.
        if (!IsTournamentResultLine(line)) continue;
        // TournamentLineText gets this flag along with the line, and it must run before the format
        // is chosen below. If the flag is still false, the row ends in " -- no result".
        bool decided = false;
        const std::string text = "&nbsp;&nbsp; " + HtmlEscape(TournamentLineText(body.match, line, decided));
        const std::string label = HtmlEscape(FieldText(line.asflight));
        // Both formats take the same six strings in the same order, so a change to one must be
        // made in the other and in the shared arguments.
        std::fprintf(f,
                     decided ? "<tr><td>%s%s%s</td><td>%s%s%s</td></tr>\n"
                             : "<tr><td>%s%s%s</td><td>%s%s -- no result%s</td></tr>\n",
                     font.c_str(), label.c_str(), HtmlFontClose(), font.c_str(), text.c_str(), HtmlFontClose());
    }
    std::fputs("</table>\n\n", f);
}

}  // namespace

void WriteTournamentSinglesHtml(const MatchPageBody& body, std::FILE* f) {
    WriteTableHead(body.web, f, "Singles competition", " colspan=2");
    WriteLines(body, f, body.match.singles, 2);
}

void WriteTournamentDoublesHtml(const MatchPageBody& body, std::FILE* f) {
    WriteTableHead(body.web, f, "Doubles competition", " colspan=2");
    WriteLines(body, f, body.match.doubles, 4);
}

void WriteTournamentNotesHtml(const MatchPageBody& body, std::FILE* f) {
    WriteTableHead(body.web, f, "Tournament Notes", "");
    for (const std::string& note : body.match.BoxNotes())
        std::fprintf(f, "<tr><td>%s%s%s</td></tr>\n", HtmlFontOpen(body.web, kFontMedium).c_str(),
                     HtmlEscape(note).c_str(), HtmlFontClose());
    std::fputs("</table>\n\n", f);
}

// The font opened first stays open around all the sections and is closed by the last print. The
// bold part covers only the name, date and arena lines.
bool WriteTournamentResultsHtml(const MainWebSettings& web, MoxtnGame& match, std::FILE* f) {
    const MatchPageBody body{web, match};
    std::fprintf(f, "%s\n<b>\n", HtmlFontOpen(web, kFontMedium).c_str());
    std::fprintf(f, "%s<br>\n", HtmlEscape(match.TournamentName()).c_str());
    std::fprintf(f, "%s\n", HtmlEscape(match.DateAtSite()).c_str());
    if (!StrIsBlank(match.Arena())) std::fprintf(f, "(%s)\n", HtmlEscape(match.Arena()).c_str());
    std::fputs("\n<br>\n</b>\n", f);
    // WriteLineSections gets the sport and both section writers as callbacks, so the choice and
    // order of the sections are left to it.
    WriteLineSections(
        SportOf(match), f, [&] { WriteTournamentSinglesHtml(body, f); }, [&] { WriteTournamentDoublesHtml(body, f); });
    std::fputs("<p>\n", f);
    WriteTournamentNotesHtml(body, f);
    std::fputs("<br>\n", f);
    std::fprintf(f, "%s\n", HtmlFontClose());
    return true;
}
