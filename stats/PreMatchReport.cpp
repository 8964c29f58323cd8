// The pre-match information of a dual match: the line-up sheet with each
// player's information text and ranks.
#include <string>
#include <vector>

#include "common/RpxXml.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "season/MainOptions.h"
#include "stats/MatchReports.h"
#include "stats/ReportRun.h"
#include "stats/Season.h"

namespace {

// Least width of the visitor column in markup. The "%-*s" formats pad a shorter text to 50
// characters but cut nothing, so a longer text pushes the home column to the right.
constexpr int kColumnWidth = 50;
constexpr const char* kVisitorColumn = "0.50";
constexpr const char* kHomeColumn = "4.00";

struct PreMatchRun {
    ReportRun* run = nullptr;
    MoxtnGame* match = nullptr;
};

// Takes a filled uni only: SinglesColumns and DoublesColumns test for a blank one first and then
// leave the name out.
std::string PlayerName(MoxtnGame& match, int side, const char* uni) {
    return std::string(FieldText(match.FindPlayerByUni(side, uni, true)->name));
}

// An empty field gives an empty text, not "()", so a player without information shows the name
// alone.
std::string InfoPart(const char (&info)[21]) {
    const std::string text(FieldText(info));
    return text.empty() ? std::string() : "(" + text + ")";
}

// Either rank may be blank. With nat "5 " and reg "3" the text is "Nation rank 5; Region rank 3":
// the right trim keeps a blank from standing before the semicolon, which is added only when both
// ranks are there.
std::string RankColumn(const std::string& nat, const std::string& reg) {
    std::string text;
    if (!StrIsBlank(nat)) text = "Nation rank " + StrTrimRight(nat);
    if (!StrIsBlank(reg)) {
        if (!text.empty()) text += "; ";
        text += "Region rank " + reg;
    }
    return text;
}

// The player and rank columns of one side of one position.
struct PositionColumns {
    std::string player[2];
    std::string rank[2];
};

PositionColumns SinglesColumns(MoxtnGame& m, const SinglesLineRecord& line) {
    PositionColumns c;
    for (int side = 0; side < 2; ++side) {
        if (StrIsBlank(line.uni[side])) continue;
        c.player[side] = PlayerName(m, side, line.uni[side]) + " " + InfoPart(line.info[side]);
        c.rank[side] = RankColumn(m.SinglesNatRankPrefix(side, line), m.SinglesRegRankPrefix(side, line));
    }
    return c;
}

// The unis of both pairs share one array: 0 and 1 are the visitors, 2 and 3 the home pair. The
// names need both unis of a pair, the ranks only the first.
PositionColumns DoublesColumns(MoxtnGame& m, const DoublesLineRecord& line) {
    PositionColumns c;
    for (int side = 0; side < 2; ++side) {
        const char* first = line.uni[2 * side];
        const char* second = line.uni[2 * side + 1];
        if (!StrIsBlank(first) && !StrIsBlank(second))
            c.player[side] =
                PlayerName(m, side, first) + "/" + PlayerName(m, side, second) + " " + InfoPart(line.info[side]);
        if (!StrIsBlank(first))
            c.rank[side] = RankColumn(m.DoublesNatRankPrefix(side, line), m.DoublesRegRankPrefix(side, line));
    }
    return c;
}

// A position: its number, the players of each side with their information,
// and under them their ranks. Report XML places each column at its indent;
// markup pads the columns.
void WritePosition(PreMatchRun& st, int number, const PositionColumns& c) {
    ReportRun& run = *st.run;
    if (!run.Xml()) {
        run.Line(Format("%i.  %-*s %s", number, kColumnWidth, c.player[0].c_str(), c.player[1].c_str()));
        // The four blanks are as wide as "1.  " in the line above, so the ranks stand under the
        // names.
        run.Line(Format("    %-*s %s", kColumnWidth, c.rank[0].c_str(), c.rank[1].c_str()));
        run.Line("");
        return;
    }
    ReportOut& out = run.Out();
    out.Indent("left");
    out.PlacedText(Format("%i.", number), true);
    // Both arrays decay to pointers to their first string, so row[0] is the visitor and row[1] the
    // home side. The first pass writes the names, the second the ranks.
    for (const std::string* row : {c.player, c.rank}) {
        out.Indent(kVisitorColumn);
        out.PlacedText(row[0], true);
        out.Indent(kHomeColumn);
        out.PlacedText(row[1], true);
        out.EmptyLine();
    }
    out.EmptyLine();
}

// The section's heading, then each team's name and id over its column.
void WriteSectionHead(PreMatchRun& st, const char* heading, const char* markupHeading) {
    ReportRun& run = *st.run;
    const MoxtnGame& m = *st.match;
    std::string team[2];
    for (int side = 0; side < 2; ++side) team[side] = Format("%s (%s)", m.TeamName(side), m.TeamId(side));
    if (!run.Xml()) {
        run.Line(StrCenter(markupHeading, 100) + "\n");
        // The blanks line the team names up with the players. The home team starts at 50 + 1 + 4 =
        // 55 characters, and a home player in WritePosition at 4 + 50 + 1 = 55.
        const std::string visitor = "    " + team[0];
        const std::string home = "    " + team[1];
        run.Line(Format("%-*s %s", kColumnWidth, visitor.c_str(), home.c_str()) + "\n");
        return;
    }
    ReportOut& out = run.Out();
    out.font().size = 10;
    out.Indent("2.50");
    out.TextTable(heading, 18, 1, kRpxAlignLeft, 5, 0);
    out.EmptyLine();
    out.SaveCoord(kRpxCoordY, 1);
    const char* columns[2] = {kVisitorColumn, kHomeColumn};
    for (int side = 0; side < 2; ++side) {
        // Set anew for each side, since the output forgets its font once it has handed it to the
        // XML writer. The restored height puts both teams on one line.
        out.font().bold = 1;
        out.RestoreCoord(kRpxCoordY, 1);
        out.Indent(columns[side]);
        out.Text(team[side]);
    }
    out.font().bold = 0;
    out.font().size = 9;
    out.EmptyLine();
}

void WritePreMatchSingles(PreMatchRun& st) {
    WriteSectionHead(st, "Singles competition", "--- SINGLES COMPETITION ---");
    // The count comes from the sport, not from the lines filled in, so a position without players
    // still gets its number and empty columns.
    const int positions = SportOf(*st.match).SinglesPositions();
    for (int n = 1; n <= positions; ++n) WritePosition(st, n, SinglesColumns(*st.match, st.match->singles[n - 1]));
}

void WritePreMatchDoubles(PreMatchRun& st) {
    WriteSectionHead(st, "Doubles competition", "--- DOUBLES COMPETITION ---");
    const int positions = SportOf(*st.match).DoublesPositions();
    for (int n = 1; n <= positions; ++n) WritePosition(st, n, DoublesColumns(*st.match, st.match->doubles[n - 1]));
}

void WritePreMatchNotes(PreMatchRun& st) {
    ReportOut& out = st.run->Out();
    // The last indent a position sets is the home column; the notes start from the left again.
    out.Indent("left");
    WriteMatchNotes(out, *st.match);
}

// The match, the teams, date and place, and the arena when there is one, at
// 11 points; the line-up goes on at 9.
void WriteTitleBlock(PreMatchRun& st) {
    ReportRun& run = *st.run;
    ReportOut& out = run.Out();
    const MoxtnGame& m = *st.match;
    const std::vector<std::string> titles = MatchTitleLines(m, "Information");
    if (run.Xml()) {
        // Titles repeated on every page; the arena line is not centred.
        out.Font("", 11, 1);
        out.OpenTitles();
        // The heading, the teams, and the date and place are titles 0 to 2, so index 3 is the
        // arena and is reached only when the match has one.
        for (std::size_t i = 0; i < titles.size(); ++i) out.Title(titles[i], i == 3 ? "no" : "");
        out.CloseTitles();
        out.Font("", 9, 0);
        out.LinesPerInch(6);
        out.EmptyLine();
    } else {
        out.Size(10);
        out.LinesPerInch(6);
        out.Size(11);
        for (const std::string& t : titles) out.Text(StrCenter(t, 80));
        out.EmptyLine();
        out.Size(9);
    }
}

}  // namespace

bool WritePreMatchReport(const MainOptions& options, MoxtnGame& match, const std::string& path, std::string* error) {
    ReportRun run;
    if (!run.Open(options, path, ChooseReportForm(false), error)) return false;
    PreMatchRun st{&run, &match};
    WriteTitleBlock(st);
    if (SportOf(match).ShowsSingles()) {
        WritePreMatchSingles(st);
        run.Out().EmptyLine();
    }
    if (SportOf(match).ShowsDoubles()) {
        WritePreMatchDoubles(st);
        run.Out().EmptyLine();
    }
    run.Out().Size(10);
    WritePreMatchNotes(st);
    // The single writes above report nothing themselves; whether the report was written is known
    // only from this result.
    return run.Close(error);
}
