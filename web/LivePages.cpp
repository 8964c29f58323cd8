// The live update page of a dual match or a tournament.
#include "web/LivePages.h"

#include <string>
#include <vector>

#include "common/HtmlText.h"
#include "common/IncludeFiles.h"
#include "common/StrUtils.h"
#include "match/LineSets.h"
#include "match/MoxtnGame.h"
#include "match/SetCodes.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/OwnFiles.h"
#include "web/HtmlFrame.h"

namespace {

std::string Font(const MainWebSettings& web, HtmlFontClass sizeClass, bool withColor = false) {
    return HtmlFontOpen(web, sizeClass, withColor);
}

std::string Esc(const char* text) { return HtmlEscape(text); }

// ---- the lines' results

// The side a decided line gives its point to, else -1. A line is decided
// once it has an order of finish, or a result code that ends it: a line won
// by default or walkover often never gets an order of finish.
template <int Players>
int DecidedWinner(const LineRecord<Players>& line) {
    const LineSets counted = CountLineSets(line.sets);
    // Three things must hold: the line has ended (an order of at least 1, or an ending code), no
    // set is unfinished, and at least one set was played. A line with full scores but neither
    // order nor code therefore still counts as running.
    if ((line.order < 1 && !IsLineEndedByCode(line.sets)) || counted.unfinished || counted.playedSets == 0) return -1;
    return counted.winner;
}

// The note of a row walked from the side's own cells: the last code that
// ends the line found in sets 1 to 5 names who won the line and how.
std::string CodeNote(const int (&cells)[2][kSetsPerLine], int side, const std::string& who) {
    std::string note;
    // Each later match overwrites the note, so the last ending code stands. Values that are no
    // code, and codes that do not end the line, change nothing.
    for (const int value : cells[side])
        if (const SetCode* code = FindSetCode(value); code != nullptr && code->endsLine)
            note = who + " " + code->meaning;
    return note;
}

// The side's games of a set played by games: blank for a set not played and
// for one with a value of the code band (InCodeBand) on either side.
std::string GamesText(const int (&cells)[2][kSetsPerLine], int side, int set) {
    // Both sides are looked at before one is printed. At 6-0 the rows show "6" and "0", because
    // only 0-0 counts as not played; a code on one side blanks the set in both rows.
    const int v = cells[0][set], h = cells[1][set];
    if ((v != 0 || h != 0) && !InCodeBand(v) && !InCodeBand(h)) return Format("%i", cells[side][set]);
    return {};
}

// ---- the line tables

void WriteTableHeader(const MainWebSettings& web, std::FILE* f, const std::vector<std::string>& texts) {
    // The texts are printed without escaping, since the callers pass "&nbsp;" in them; text typed
    // by a user would have to be escaped first.
    std::fprintf(f, "<tr bgcolor=\"%s\">\n", web.statBgColor.c_str());
    const std::string font = Font(web, kFontMedium, true);
    for (const std::string& text : texts)
        std::fprintf(f, "<td>%s<b>%s</b>%s</td>\n", font.c_str(), text.c_str(), HtmlFontClose());
    std::fputs("</tr>\n", f);
}

// The caller gives the leading headers and this adds four more. A dual line passes one, making
// five columns, and a tournament line passes two, making six; the cells of each row must come to
// the same number.
std::vector<std::string> SetHeaders(std::vector<std::string> texts) {
    for (int k = 1; k <= 3; ++k) texts.push_back(Format("&nbsp;&nbsp;%i&nbsp;&nbsp;", k));
    texts.push_back("Notes");
    return texts;
}

// One player row after its leading cells: name, sets 1 to 3, note. name and
// note are page text (escaped already).
void WriteRowCells(const MainWebSettings& web, std::FILE* f, const std::string& name,
                   const int (&cells)[2][kSetsPerLine], int side, const std::string& note) {
    // The caller has already opened the row, with a round cell in a tournament, and this function
    // closes it. Its five cells match the name header and the four that SetHeaders adds.
    const std::string font = Font(web, kFontMedium);
    std::fprintf(f, "<td>%s%s%s</td>", font.c_str(), name.c_str(), HtmlFontClose());
    for (int k = 0; k < 3; ++k)
        std::fprintf(f, "<td>%s<center><b>%s</b></center>%s</td>", font.c_str(), GamesText(cells, side, k).c_str(),
                     HtmlFontClose());
    std::fprintf(f, "<td>%s<i>%s</i>%s</td>", font.c_str(), note.c_str(), HtmlFontClose());
    std::fputs("</tr>\n", f);
}

// The opening and closing functions must be used as a pair: each line is a small table inside one
// cell of an outer table, which the section writer opens and closes.
void OpenLineTable(std::FILE* f) { std::fputs("<tr><td>\n<table border=0 cellspacing=2>\n", f); }
void CloseLineTable(std::FILE* f) { std::fputs("</table>\n<p>\n</td></tr>\n", f); }

// The note of a row: the order of finish in the visitor's row, else the
// result code walk when the side is present.
template <int Players>
std::string RowNote(const LineRecord<Players>& line, int side, bool present, const std::string& who) {
    // The order of finish belongs to the whole line, so it is shown once, in the first row. There
    // it takes the place of that side's code note; the other row can still show its own.
    if (side == 0 && line.order >= 1) return Format("Order of finish: %i", line.order);
    return present ? CodeNote(line.sets, side, who) : std::string();
}

// The name comes back escaped already, so callers join it into page text as it is. Escaping it
// again would show the entities to the reader.
std::string PlayerName(MoxtnGame& m, int side, const char* uni) {
    return Esc(m.FindPlayerByUni(side, uni, true)->name);
}

void WriteDualSinglesLine(const LivePageBody& body, std::FILE* f, int n) {
    MoxtnGame& m = body.match;
    // n counts from 1, as the heading and IsExhibitionPosition use it, while the array counts from
    // 0.
    const SinglesLineRecord& line = m.singles[n - 1];
    OpenLineTable(f);
    WriteTableHeader(body.options.web, f,
                     SetHeaders({IsExhibitionPosition(n) ? std::string("Exhibition") : Format("#%i SINGLES", n)}));
    for (int side = 0; side < 2; ++side) {
        // A side without a player still gets its row and its games, with the name cell empty, so
        // the table keeps two rows.
        const bool present = !StrIsBlank(line.uni[side]);
        std::string name, who;
        if (present) {
            who = PlayerName(m, side, line.uni[side]);
            // The parts are escaped one by one because the italic tags between them must stay
            // tags. who is kept apart, without rank and team, for the note.
            name = Esc(m.SinglesRankPrefix(side, line).c_str()) + who + ", <i>" + Esc(m.TeamName(side)) + "</i>";
        }
        std::fputs("<tr>", f);
        WriteRowCells(body.options.web, f, name, line.sets, side, RowNote(line, side, present, who));
    }
    CloseLineTable(f);
}

void WriteDualDoublesLine(const LivePageBody& body, std::FILE* f, int n) {
    MoxtnGame& m = body.match;
    const DoublesLineRecord& line = m.doubles[n - 1];
    OpenLineTable(f);
    WriteTableHeader(body.options.web, f,
                     SetHeaders({IsExtraPairPosition(n) ? std::string("Extra Match") : Format("#%i DOUBLES", n)}));
    for (int side = 0; side < 2; ++side) {
        // The four players are stored side by side: the visitors at 0 and 1, the home pair at 2
        // and 3.
        const char* u1 = line.uni[2 * side];
        const char* u2 = line.uni[2 * side + 1];
        // Both partners must be entered before the pair is named; with only one, the name cell
        // stays empty and no code note is written.
        const bool present = !StrIsBlank(u1) && !StrIsBlank(u2);
        std::string name, who;
        if (present) {
            who = PlayerName(m, side, u1) + "/" + PlayerName(m, side, u2);
            name = Esc(m.DoublesRankPrefix(side, line).c_str()) + who + ", <i>" + Esc(m.TeamName(side)) + "</i>";
        }
        std::fputs("<tr>", f);
        WriteRowCells(body.options.web, f, name, line.sets, side, RowNote(line, side, present, who));
    }
    CloseLineTable(f);
}

// The notes table of a match or a tournament under header.
void WriteNotesTable(const LivePageBody& body, std::FILE* f, const char* header) {
    const MoxtnGame& m = body.match;
    const MainWebSettings& web = body.options.web;
    const std::string font = Font(web, kFontMedium);
    std::fprintf(f, "<table %s>\n", web.statTable.c_str());
    std::fprintf(f, "<tr bgcolor=\"%s\">\n", web.statBgColor.c_str());
    std::fprintf(f, "<td>%s<b>%s</b>%s</td>\n", Font(web, kFontMedium, true).c_str(), header, HtmlFontClose());
    std::fputs("</tr>\n", f);
    // Home (1) comes before the visitor (0), the same order as on the scoreboard.
    for (const int side : {1, 0}) {
        // A blank record drops the team's whole row, its rankings included. With a record, a
        // ranking of 0 or less is left out.
        if (StrIsBlank(m.recordText[side])) continue;
        std::fprintf(f, "<tr><td>%s", font.c_str());
        std::fprintf(f, "%s %s", Esc(m.TeamName(side)).c_str(), Esc(m.recordText[side]).c_str());
        if (m.natRank[side] > 0) std::fprintf(f, "; National ranking #%i", m.natRank[side]);
        if (m.regRank[side] > 0) std::fprintf(f, "; Regional ranking #%i", m.regRank[side]);
        std::fprintf(f, "%s</td></tr>\n", HtmlFontClose());
    }
    for (const auto& note : m.notes)
        if (!StrIsBlank(note))
            std::fprintf(f, "<tr><td>%s%s%s</td></tr>\n", font.c_str(), Esc(note).c_str(), HtmlFontClose());
    // The outer test keeps an empty row off the page when no official, duration or attendance is
    // entered; each part is then tested again because any of them may be missing alone.
    if (!StrIsBlank(m.officials[0]) || !StrIsBlank(m.Duration()) || m.Attendance() != 0) {
        std::fprintf(f, "<tr><td>%s", font.c_str());
        if (!StrIsBlank(m.officials[0])) std::fprintf(f, "Official: %s&nbsp;&nbsp;", Esc(m.officials[0]).c_str());
        if (!StrIsBlank(m.Duration())) std::fprintf(f, "T-%s&nbsp;&nbsp;", Esc(m.Duration()).c_str());
        if (m.Attendance() != 0) std::fprintf(f, "A-%ld  ", static_cast<long>(m.Attendance()));
        std::fprintf(f, "%s</td></tr>\n", HtmlFontClose());
    }
    std::fputs("</table>\n\n", f);
}

// Date, site and status lines at the top of both bodies.
void WriteSiteLines(const MainWebSettings& web, std::FILE* f, const MoxtnGame& m, const std::string& status) {
    // Leaves two things open on purpose: the centering, which the body ends before its line
    // tables, and the font printed on its own line, which the body closes as its last output. A
    // new body that calls this must do both.
    const std::string font = Font(web, kFontMedium);
    std::fputs("<center>\n", f);
    std::fprintf(f, "%s\n", font.c_str());
    // A tournament's title leaves no "at" hanging where its site is blank,
    // as its report and its page do; a dual match's keeps its form.
    const std::string site = m.IsTournament() ? m.DateAtSite() : std::string(m.GameDate()) + " at " + m.Location();
    std::fprintf(f, "%s<b>%s</b>%s\n", font.c_str(), HtmlEscape(site).c_str(), HtmlFontClose());
    if (!StrIsBlank(m.Arena()))
        std::fprintf(f, "<br>%s<b>(%s)</b>%s\n", font.c_str(), Esc(m.Arena()).c_str(), HtmlFontClose());
    // status is printed without escaping because the running tournament's text holds a line break
    // tag.
    std::fprintf(f, "<br>%s<b>%s</b>%s\n", font.c_str(), status.c_str(), HtmlFontClose());
}

// A logo cell of the scoreboard: the logo the window shows used as an
// image source (its first 132 characters, escaped, so its quotes cannot end
// the attribute), or an empty cell when it is blank.
std::string LogoCell(const std::string& shown) {
    // The cut is made before escaping, so it cannot split an entity in half. A shorter string is
    // taken whole.
    const std::string logo = shown.substr(0, 132);
    // The empty cell spans the same three rows as a logo, so the columns stay in place when only
    // one team has a logo.
    if (StrIsBlank(logo)) return "<td rowspan=3></td>\n";
    return "<td rowspan=3><img src=" + HtmlAttr(logo) + " height=100></td>\n";
}

// ---- tournament lines

// The school shown after a player: the entered tournament team's name, or
// the team id itself when no team has that id.
std::string School(MoxtnGame& m, const std::string& teamId) {
    const TourTeamRecord* team = m.FindTourTeam(teamId);
    return team ? std::string(FieldText(team->name)) : teamId;
}

// Every line of a tournament table in order: heading rows and one line
// table per result line with a name.
template <int Players, int Count>
void WriteTournamentLines(const LivePageBody& body, std::FILE* f, LineRecord<Players> (&lines)[Count]) {
    MoxtnGame& m = body.match;
    // Known when compiled, from the number of names per line, so one function serves both tables
    // and the rank call below can be chosen by type.
    constexpr bool doubles = Players == 4;
    const std::string font = Font(body.options.web, kFontMedium);
    for (int i = 0; i < Count; ++i) {
        const LineRecord<Players>& line = lines[i];
        // A flight of "-" marks a heading. Its title is the first name and its second part is the
        // other side's first name, at index 1 in singles and 2 in doubles.
        if (FieldText(line.asflight) == "-") {
            std::string text(FieldText(line.name[0]));
            const std::string sub(FieldText(line.name[Players / 2]));
            if (!StrIsBlank(sub)) text += " -- " + sub;
            std::string anchor;
            // The number is the slot in the array, not a count of headings: a heading in slot 12
            // becomes "sing0012", and the numbers skip the result lines between. Doubles headings
            // and blank ones get no anchor.
            if (!doubles && !StrIsBlank(text)) anchor = Format("<a name=\"sing%04i\">&nbsp;</a>", i);
            std::fprintf(f, "<tr><td><center>%s%s<b>%s</b>%s</center></td></tr>\n", font.c_str(), anchor.c_str(),
                         HtmlEscape(text).c_str(), HtmlFontClose());
            continue;
        }
        bool anyName = false;
        // One name on either side is enough to show the line; only a line with no names at all is
        // skipped.
        for (int k = 0; k < Players; ++k) anyName = anyName || !FieldBlank(line.name[k]);
        if (!anyName) continue;
        OpenLineTable(f);
        WriteTableHeader(body.options.web, f, SetHeaders({"&nbsp;Round&nbsp;", "&nbsp;Players"}));
        for (int side = 0; side < 2; ++side) {
            constexpr int per = Players / 2;
            bool present = true;
            std::string who;
            for (int k = 0; k < per; ++k) {
                // who collects whatever names there are, but the name cell is filled only if none
                // is blank. In doubles, side 1 reads names 2 and 3.
                present = present && !FieldBlank(line.name[per * side + k]);
                who += (k ? "/" : "") + HtmlEscape(FieldText(line.name[per * side + k]));
            }
            std::string name;
            if (present) {
                std::string prefix;
                // The branch not taken is not compiled for this line type, so each rank function
                // is called only with its own kind of line; a plain if would need both calls to
                // compile.
                if constexpr (doubles)
                    prefix = m.DoublesRankPrefix(side, line);
                else
                    prefix = m.SinglesRankPrefix(side, line);
                name = HtmlEscape(prefix) + who + ", <i>" +
                       HtmlEscape(School(m, std::string(FieldText(line.teamId[side])))) + "</i>";
            }
            // The round stands only in the first of the two rows. The second gets a blank cell so
            // that its columns still line up with the header.
            std::fprintf(f, "<tr><td align=center>%s%s%s</td>", font.c_str(),
                         side == 0 ? HtmlEscape(FieldText(line.asflight)).c_str() : "&nbsp;", HtmlFontClose());
            // For the code note a side counts as present when its team id is filled in, not its
            // names, so a note can appear in a row whose name cell is empty.
            WriteRowCells(body.options.web, f, name, line.sets, side,
                          RowNote(line, side, !FieldBlank(line.teamId[side]), who));
        }
        CloseLineTable(f);
    }
}

}  // namespace

// The page is written into this folder and SendLiveUpdate names the same folder in the hand-off
// file, so what is sent includes the page just made.
std::string LiveFolder() { return platform::JoinPath(BaseDirBuffer, kLiveFolderName); }

std::string LivePagePath() { return platform::JoinPath(LiveFolder(), "xlive.htm"); }

bool WriteLiveUpdatePage(MoxtnGame& match, const LivePageOptions& options, std::string* error) {
    platform::SafeFileWriter page(LivePagePath(), platform::SafeFileWriter::Mode::Text);
    // Every failure goes through here, so the writer's reason reaches the caller; error may be
    // null when no reason is wanted.
    auto fail = [&] {
        if (error) *error = page.error();
        return false;
    };
    if (!page.file()) return fail();
    const bool tournament = match.IsTournament();
    // The title is page text: its parts are escaped singly so that the line break tag between
    // heading and teams survives.
    const std::string title =
        tournament ? HtmlEscape(match.TournamentName())
                   : HtmlEscape(gDirectory.Heading) + "<br>" + Esc(match.TeamName(0)) + " vs " + Esc(match.TeamName(1));
    WriteHtmlHead(options.web, page.file(), title, true);
    // Both bodies are always true: the page says whether its bytes were written.
    if (tournament)
        (void)WriteLiveTournamentUpdateBody(match, page.file(), options);
    else
        (void)WriteLiveMatchUpdateBody(match, page.file(), options);
    WriteHtmlFoot(page.file());
    // The page counts as written only when the commit succeeds; fail runs only if it does not, and
    // passes on the reason.
    return page.commit() || fail();
}

bool WriteLiveMatchUpdateBody(MoxtnGame& match, std::FILE* f, const LivePageOptions& options) {
    const LivePageBody body{match, options};
    WriteSiteLines(options.web, f, match, options.final ? "FINAL" : "Live Match Update");
    std::fputs("<p>\n", f);
    WriteLiveScoreboard(body, f);
    // Ends the centering begun in WriteSiteLines; the notes further down open and close their own.
    std::fputs("</center>\n", f);
    WriteLineSections(
        SportOf(match), f, [&] { WriteLiveSinglesTables(body, f); }, [&] { WriteLiveDoublesTables(body, f); });
    std::fputs("<p>\n<center>\n", f);
    WriteLiveMatchNotes(body, f);
    std::fputs("</center>\n<br>\n", f);
    std::fprintf(f, "%s\n", HtmlFontClose());
    return true;
}

void WriteLiveScoreboard(const LivePageBody& body, std::FILE* f) {
    const MoxtnGame& m = body.match;
    int score[2];
    LiveScoreboardScore(m, body.options.final, score);
    std::fprintf(f, "<table %s>\n", body.options.web.statTable.c_str());
    std::fputs("<tr>\n", f);
    std::fputs(LogoCell(body.options.homeLogo).c_str(), f);
    const std::string large = Font(body.options.web, kFontLarge);
    // The names here and the scores in the next row must be walked in the same order, home first,
    // or a score would stand under the other team. The home logo is on the left to match.
    for (const int side : {1, 0}) {
        std::fputs("<td>&nbsp;</td>\n", f);
        std::fprintf(f, "<td><b>%s%s%s</b></td>\n", large.c_str(), Esc(m.TeamName(side)).c_str(), HtmlFontClose());
    }
    std::fputs("<td>&nbsp;</td>\n", f);
    std::fputs(LogoCell(body.options.visLogo).c_str(), f);
    std::fputs("</tr>\n", f);
    std::fputs("<tr>\n", f);
    for (const int side : {1, 0}) {
        std::fputs("<td>&nbsp;</td>\n", f);
        std::fprintf(f, "<td>%s<font size=+3><center><b>%i</b></center></font>%s</td>\n", large.c_str(), score[side],
                     HtmlFontClose());
    }
    std::fputs("<td>&nbsp;</td>\n<td>&nbsp;</td>\n</tr>\n</table>\n", f);
}

// A final page shows the scores stored with the match and does not look at the lines. Until then
// the score is worked out afresh from the lines decided so far.
void LiveScoreboardScore(const MoxtnGame& m, bool final, int (&score)[2]) {
    if (!final) {
        ComputeLiveTeamScore(m, score);
        return;
    }
    score[0] = m.FinalScore(0);
    score[1] = m.FinalScore(1);
}

// Each decided singles line gives one point, and the doubles are turned into points by the match's
// rule. With singles 3-2 and doubles 2-1 the score is 5-3 with neither flag set, 4-2 with
// doublesone and 5-2 with doublestwo.
void ComputeLiveTeamScore(const MoxtnGame& m, int (&score)[2]) {
    int singles[2] = {0, 0};
    int doubles[2] = {0, 0};
    const int singlesLines = SportOf(m).SinglesPositions();
    for (int i = 0; i < singlesLines; ++i) {
        const SinglesLineRecord& line = m.singles[i];
        // A line needs a player on both sides to give a point, even if sets are entered for it.
        if (StrIsBlank(line.uni[0]) || StrIsBlank(line.uni[1])) continue;
        const int w = DecidedWinner(line);
        if (w >= 0) ++singles[w];
    }
    const int doublesLines = SportOf(m).DoublesPositions();
    for (int i = 0; i < doublesLines; ++i) {
        const DoublesLineRecord& line = m.doubles[i];
        // Looks at the first player of each pair only, indexes 0 and 2.
        if (StrIsBlank(line.uni[0]) || StrIsBlank(line.uni[2])) continue;
        const int w = DecidedWinner(line);
        if (w >= 0) ++doubles[w];
    }
    int points[2] = {doubles[0], doubles[1]};
    // doublesone is tested first and so decides when both flags are set. The one point goes to a
    // side with at least two doubles lines, and the two conditions exclude each other, so it is
    // not given twice.
    if (m.doublesone) {
        points[0] = doubles[0] >= 2 ? 1 : 0;
        points[1] = doubles[0] < 2 && doubles[1] >= 2 ? 1 : 0;
    } else if (m.doublestwo) {
        points[0] = points[1] = 0;
        // Two doubles wins settle the two points. Before that a first win already earns them for
        // the live score: doubles at 0-1 give the home team 2.
        if (doubles[0] >= 2)
            points[0] = 2;
        else if (doubles[1] >= 2)
            points[1] = 2;
        else if (doubles[0] >= 1)
            points[0] = 2;
        else if (doubles[1] >= 1)
            points[1] = 2;
    }
    score[0] = singles[0] + points[0];
    score[1] = singles[1] + points[1];
}

void WriteLiveSinglesTables(const LivePageBody& body, std::FILE* f) {
    std::fputs("<table border=0 align=center>\n", f);
    // Opens the outer table whose rows the line tables are. The same number of positions bounds
    // the loop in ComputeLiveTeamScore, so the lines shown are the lines counted.
    const int lines = SportOf(body.match).SinglesPositions();
    for (int n = 1; n <= lines; ++n) WriteDualSinglesLine(body, f, n);
    std::fputs("</table>\n", f);
}

void WriteLiveDoublesTables(const LivePageBody& body, std::FILE* f) {
    std::fputs("<table border=0 align=center>\n", f);
    const int lines = SportOf(body.match).DoublesPositions();
    for (int n = 1; n <= lines; ++n) WriteDualDoublesLine(body, f, n);
    std::fputs("</table>\n", f);
}

void WriteLiveMatchNotes(const LivePageBody& body, std::FILE* f) { WriteNotesTable(body, f, "Match Notes"); }

std::string LiveTournamentStatus(const std::tm& now) {
    const int hour = now.tm_hour;
    // Turns the 24-hour clock into a 12-hour one: 0 becomes 12 a.m., 12 stays 12 p.m. and 13
    // becomes 1 p.m. At five past midnight the page says "12:05 a.m.".
    const int shown = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
    // tm_mon counts months from 0 and tm_year counts years from 1900, hence the two additions.
    return Format("Live Match Update<br>%i/%i/%i - %i:%02i %s local time", now.tm_mon + 1, now.tm_mday,
                  now.tm_year + 1900, shown, now.tm_min, hour < 12 ? "a.m." : "p.m.");
}

bool WriteLiveTournamentUpdateBody(MoxtnGame& match, std::FILE* f, const LivePageOptions& options) {
    const LivePageBody body{match, options};
    // The clock is read only while the tournament is running; a final page carries no time.
    WriteSiteLines(options.web, f, match,
                   options.final ? std::string("FINAL") : LiveTournamentStatus(platform::LocalNow()));
    std::fputs("<p>\n", f);
    // One flag governs both the link at the top and the doubles section with its anchor, so the
    // link is not written without its target. The anchor's name must stay the same as the link's.
    const bool withDoubles = SportOf(match).IsTennis();
    if (withDoubles) std::fputs("<a href=\"#doubles\">Doubles Results</a>\n", f);
    std::fputs("</center>\n<p>\n", f);
    WriteLiveTournamentSingles(body, f);
    std::fputs("<br>\n", f);
    if (withDoubles) {
        std::fputs("<p>\n<a name=\"doubles\">&nbsp;</a>\n", f);
        WriteLiveTournamentDoubles(body, f);
        std::fputs("<br>\n", f);
    }
    std::fputs("<p>\n<center>\n", f);
    WriteLiveTournamentNotes(body, f);
    std::fputs("</center>\n<br>\n", f);
    // Closes the font that WriteSiteLines left open, so it must come after all the sections.
    std::fprintf(f, "%s\n", HtmlFontClose());
    return true;
}

void WriteLiveTournamentSingles(const LivePageBody& body, std::FILE* f) {
    WriteHtmlSectionBar(f, "Singles Results", true);
    std::fputs("<p>\n<table border=0 align=center>\n", f);
    // The array type tells WriteTournamentLines both the names per line and the number of slots.
    // All slots are walked, since headings take up slots between the results.
    WriteTournamentLines(body, f, body.match.singles);
    std::fputs("</table>\n", f);
}

void WriteLiveTournamentDoubles(const LivePageBody& body, std::FILE* f) {
    WriteHtmlSectionBar(f, "Doubles Results", true);
    std::fputs("<p>\n<table border=0 align=center>\n", f);
    WriteTournamentLines(body, f, body.match.doubles);
    std::fputs("</table>\n", f);
}

void WriteLiveTournamentNotes(const LivePageBody& body, std::FILE* f) { WriteNotesTable(body, f, "Tournament Notes"); }
