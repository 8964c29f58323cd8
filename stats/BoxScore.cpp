// The box score of a dual match and the compact result block of a match.
#include <string>
#include <string_view>
#include <vector>

#include "common/RpxXml.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "match/Sport.h"
#include "season/MainOptions.h"
#include "stats/LineOutcome.h"
#include "stats/MatchReports.h"
#include "stats/ReportRun.h"
#include "stats/Season.h"

namespace {

// The writer state of one box score or result block.
struct BoxScoreRun {
    ReportRun* run = nullptr;
    MoxtnGame* match = nullptr;
    bool compact = false;  // the result block
    int lineCount = 0;
};

// The name is copied into a string. The look-up's result is dereferenced unchecked, so callers
// first make sure that the uniform is not blank.
std::string PlayerName(MoxtnGame& match, int side, const char* uni) {
    return std::string(FieldText(match.FindPlayerByUni(side, uni, true)->name));
}

// The team text of a side on a decided line.
std::string DecidedTeamText(const MoxtnGame& match, int side, std::string_view touropp) {
    // With indivonly set, side 0 takes its text from the line's own touropp, and from the match's
    // team name when touropp is empty; side 1 still shows its team id.
    if (!match.indivonly || side == 1) return match.TeamId(side);
    return touropp.empty() ? std::string(match.TeamName(0)) : std::string(touropp);
}

void WriteBoxTitleLine(BoxScoreRun& st) { st.run->Out().BoldText(BoxTitleText(*st.match)); }

// The heading of a section: in markup a reversed bold line; in a web page
// italic; in report XML a boxed heading, or a text in the result block. The
// result block counts its headings; markup and the boxed headings are not
// counted, and the venue boxes hide the doubles heading outside markup.
void WriteSectionHeading(BoxScoreRun& st, const char* heading, bool doubles) {
    ReportRun& run = *st.run;
    if (run.Markup()) {
        run.BannerLine(Format(" %s ", heading));
        return;
    }
    if (doubles && !SportOf(run.options()).IsTennis()) return;
    if (!st.compact) {
        run.Out().TextTable(heading, 20, 1, kRpxAlignLeft, 5, 0);
        return;
    }
    if (run.Html())
        run.Put(Format("<i>%s</i><br>\n", heading));
    else
        run.Out().Text(heading);
    ++st.lineCount;
}

// A line with players but no decision is still written and still counts, as in "2. A (X) vs. B (Y)
// no result".
void WriteResultLine(BoxScoreRun& st, const std::string& text, bool decided) {
    st.run->Out().Text(decided ? text : text + " no result");
    ++st.lineCount;
}

void WriteSinglesResults(BoxScoreRun& st) {
    MoxtnGame& m = *st.match;
    WriteSectionHeading(st, "Singles competition", false);
    // Flights are numbered from 1. One with a blank uniform gives an empty text and is passed over
    // without closing the gap: with flight 3 blank the block runs 1., 2., 4.
    for (int n = 1; n <= kSinglesFlights; ++n) {
        bool decided = false;
        const std::string text = DualSinglesLineText(m, n, decided);
        if (!text.empty()) WriteResultLine(st, text, decided);
    }
}

void WriteDoublesResults(BoxScoreRun& st) {
    MoxtnGame& m = *st.match;
    WriteSectionHeading(st, "Doubles competition", true);
    for (int n = 1; n <= kDoublesFlights; ++n) {
        bool decided = false;
        const std::string text = DualDoublesLineText(m, n, decided);
        if (!text.empty()) WriteResultLine(st, text, decided);
    }
}

// The match, the teams, date and place, and the arena when there is one, in
// bold at 11 points; the report goes on at 10.
void WriteTitleBlock(BoxScoreRun& st) {
    ReportRun& run = *st.run;
    ReportOut& out = run.Out();
    const MoxtnGame& m = *st.match;
    const std::vector<std::string> titles = MatchTitleLines(m, "Results");
    if (run.Xml()) {
        // Titles repeated on every page, not centred.
        out.Font("", 11, 1);
        out.OpenTitles();
        for (const std::string& t : titles) out.Title(t, "no");
        out.CloseTitles();
        out.Font("", 10, 0);
        out.LinesPerInch(5);
    } else {
        out.Size(10);
        out.LinesPerInch(6);
        run.Put("<bold>\n");
        out.Size(11);
        for (const std::string& t : titles) out.Text(t);
        run.Put("</bold>\n");
        out.Size(10);
    }
    out.EmptyLine();
}

}  // namespace

// With indivonly set the title carries no score and names side 1 before side 0; otherwise the
// higher score comes first.
std::string BoxTitleText(const MoxtnGame& m) {
    std::string text;
    if (m.indivonly) {
        text = Format("%s vs %s", m.TeamName(1), m.TeamName(0));
    } else {
        // With 3 for side 0 and 4 for side 1, lead is 1 and the text reads "B 4, A 3". The
        // comparison is strict, so a tie also puts side 1 first.
        const int lead = m.FinalScore(0) > m.FinalScore(1) ? 0 : 1;
        const int other = 1 - lead;
        text = m.TeamRankPrefix(lead) + Format("%s %i, ", m.TeamName(lead), m.FinalScore(lead)) +
               m.TeamRankPrefix(other) + Format("%s %i", m.TeamName(other), m.FinalScore(other));
        if (m.suspended) text += " [Suspended]";
    }
    return text;
}

// n counts from 1 and picks the record at n - 1, so it must lie in 1 to kSinglesFlights. An empty
// result means a blank uniform on either side, and decided is then false.
std::string DualSinglesLineText(MoxtnGame& m, int n, bool& decided) {
    const SinglesLineRecord& line = m.singles[n - 1];
    decided = false;
    if (StrIsBlank(line.uni[0]) || StrIsBlank(line.uni[1])) return {};
    const LineOutcome out = DecideLine(line);
    decided = out.Decided();
    // Without a decision side 0 stays on the left, both sides show their team ids, and the flight
    // number is used even at an exhibition position.
    if (!decided)
        return Format("%i. %s%s (%s) vs. %s%s (%s)", n, m.SinglesRankPrefix(0, line).c_str(),
                      PlayerName(m, 0, line.uni[0]).c_str(), m.TeamId(0), m.SinglesRankPrefix(1, line).c_str(),
                      PlayerName(m, 1, line.uni[1]).c_str(), m.TeamId(1));
    // From here on each text of a side is fetched through w or l, so rank, name and team move
    // together: with w = 1, side 1 is written on the left.
    const int w = out.First(), l = out.Second();
    const std::string label = IsExhibitionPosition(n) ? std::string("Exh.") : Format("%i.", n);
    // The strings behind the c_str() calls are temporaries that live until the whole expression
    // ends, which is after Format has read them.
    return Format("%s %s%s (%s) %s %s%s (%s)", label.c_str(), m.SinglesRankPrefix(w, line).c_str(),
                  PlayerName(m, w, line.uni[w]).c_str(), DecidedTeamText(m, w, FieldText(line.touropp)).c_str(),
                  out.ResultWord(), m.SinglesRankPrefix(l, line).c_str(), PlayerName(m, l, line.uni[l]).c_str(),
                  DecidedTeamText(m, l, FieldText(line.touropp)).c_str()) +
           LineScoreText(line, out, LineWordsOf::kBoxScore);
}

std::string DualDoublesLineText(MoxtnGame& m, int n, bool& decided) {
    const DoublesLineRecord& line = m.doubles[n - 1];
    decided = false;
    // uni holds side 0's pair at 0 and 1 and side 1's at 2 and 3; one blank among the four leaves
    // the whole line out.
    if (StrIsBlank(line.uni[0]) || StrIsBlank(line.uni[1]) || StrIsBlank(line.uni[2]) || StrIsBlank(line.uni[3]))
        return {};
    auto pair = [&](int side) {
        return PlayerName(m, side, line.uni[2 * side]) + "/" + PlayerName(m, side, line.uni[2 * side + 1]);
    };
    const LineOutcome out = DecideLine(line);
    decided = out.Decided();
    if (!decided)
        return Format("%i. %s%s (%s) vs. %s%s (%s)", n, m.DoublesRankPrefix(0, line).c_str(), pair(0).c_str(),
                      m.TeamId(0), m.DoublesRankPrefix(1, line).c_str(), pair(1).c_str(), m.TeamId(1));
    const int w = out.First(), l = out.Second();
    const std::string label = IsExtraPairPosition(n) ? std::string("Ext.") : Format("%i.", n);
    return Format("%s %s%s (%s) %s %s%s (%s)", label.c_str(), m.DoublesRankPrefix(w, line).c_str(), pair(w).c_str(),
                  DecidedTeamText(m, w, FieldText(line.touropp)).c_str(), out.ResultWord(),
                  m.DoublesRankPrefix(l, line).c_str(), pair(l).c_str(),
                  DecidedTeamText(m, l, FieldText(line.touropp)).c_str()) +
           LineScoreText(line, out, LineWordsOf::kBoxScore);
}

bool WriteBoxScore(const MainOptions& options, MoxtnGame& match, const std::string& path, std::string* error) {
    // The tournament case leaves before any run is opened on path.
    if (match.IsTournament()) return WriteTournamentBoxScore(options, match, path, error);
    ReportRun run;
    if (!run.Open(options, path, ChooseReportForm(false), error)) return false;
    BoxScoreRun st{&run, &match, false, 0};
    WriteTitleBlock(st);
    WriteBoxTitleLine(st);
    run.Out().EmptyLine();
    if (SportOf(match).ShowsSingles()) {
        WriteSinglesResults(st);
        run.Out().EmptyLine();
    }
    if (SportOf(match).ShowsDoubles()) {
        WriteDoublesResults(st);
        run.Out().EmptyLine();
    }
    WriteMatchNotes(st.run->Out(), *st.match);
    // The result is Close's: nothing the writers do before it is checked here.
    return run.Close(error);
}

// Writes only the sections into the caller's open file: no titles, score line or notes. The
// returned count covers result lines and counted headings: a singles section alone with six lines
// gives 7 in a web page and 6 in markup.
int WriteMatchResultsBlock(const MainOptions& options, MoxtnGame& match, std::FILE* file, bool html) {
    if (match.IsTournament()) return WriteTournamentResultsFragment(options, match, file, html);
    ReportRun run;
    run.Attach(options, file, html ? ReportForm::kHtml : ChooseReportForm(false));
    BoxScoreRun st{&run, &match, true, 0};
    if (SportOf(options).ShowsSingles()) WriteSinglesResults(st);
    if (SportOf(options).ShowsDoubles()) WriteDoublesResults(st);
    return st.lineCount;
}

// The heading is written even when the match has no notes.
void WriteMatchNotes(ReportOut& out, const MoxtnGame& match) {
    out.Text("Match Notes:");
    for (const std::string& note : match.BoxNotes()) out.Text(note);
}

// Gives three titles, or four when the arena is not blank; what ends the first one, as in "...
// Match Results".
std::vector<std::string> MatchTitleLines(const MoxtnGame& m, const std::string& what) {
    std::vector<std::string> titles = {std::string(SportOf(m).Name()) + " Match " + what,
                                       Format("%s vs %s", m.TeamName(0), m.TeamName(1)),
                                       Format("%s at %s", m.GameDate(), m.Location())};
    if (!StrIsBlank(m.Arena())) titles.push_back(Format("(%s)", m.Arena()));
    return titles;
}
