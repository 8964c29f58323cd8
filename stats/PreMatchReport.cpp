// The pre-match information of a dual match: the line-up sheet with each
// player's information text and ranks.
#include <string>
#include <vector>

#include "common/RpxXml.h"
#include "common/StrUtils.h"
#include "frame/MainOptions.h"
#include "frame/MoxConfiguration.h"
#include "match/MoxtnGame.h"
#include "stats/ReportRun.h"
#include "stats/Season.h"

namespace {

constexpr int kColumnWidth = 50;
constexpr const char* kVisitorColumn = "0.50";
constexpr const char* kHomeColumn = "4.00";

struct PreMatchState {
    ReportRun* run = nullptr;
    MoxtnGame* match = nullptr;
};

std::string PlayerName(MoxtnGame& match, int side, const char* uni) {
    return std::string(FieldText(match.FindPlayerByUni(side, uni, true)->name));
}

std::string InfoPart(const char (&info)[21]) {
    const std::string text(FieldText(info));
    return text.empty() ? std::string() : "(" + text + ")";
}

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

void WritePosition(PreMatchState& st, int number, const PositionColumns& c) {
    ReportRun& run = *st.run;
    std::FILE* f = run.file();
    if (run.Xml()) {
        gRpxXml.Indent(f, "left");
        run.Text(Format("%i.", number), true);
        gRpxXml.Indent(f, kVisitorColumn);
        run.Text(c.player[0], true);
        gRpxXml.Indent(f, kHomeColumn);
        run.Text(c.player[1], true);
        run.Text("");
        gRpxXml.Indent(f, kVisitorColumn);
        run.Text(c.rank[0], true);
        gRpxXml.Indent(f, kHomeColumn);
        run.Text(c.rank[1], true);
        run.Text("");
        run.Text("");
    } else {
        run.Line(Format("%i.  %-*s %s", number, kColumnWidth, c.player[0].c_str(), c.player[1].c_str()));
        run.Line(Format("    %-*s %s", kColumnWidth, c.rank[0].c_str(), c.rank[1].c_str()));
        run.Line("");
    }
}

void WriteSectionHead(PreMatchState& st, const char* heading, const char* markupHeading) {
    ReportRun& run = *st.run;
    const MoxtnGame& m = *st.match;
    std::FILE* f = run.file();
    std::string team[2];
    for (int side = 0; side < 2; ++side) team[side] = Format("%s (%s)", m.TeamName(side), m.TeamId(side));
    if (run.Xml()) {
        gRpxXml.font.size = 10;
        gRpxXml.Indent(f, "2.50");
        RpxWriteTextTable(f, heading, 18, 1, kRpxAlignLeft, 5, 0);
        run.Text("");
        gRpxXml.SaveCoord(f, kRpxCoordY, 1);
        const char* columns[2] = {kVisitorColumn, kHomeColumn};
        for (int side = 0; side < 2; ++side) {
            gRpxXml.font.bold = 1;
            gRpxXml.RestoreCoord(f, kRpxCoordY, 1);
            gRpxXml.Indent(f, columns[side]);
            run.Text(team[side]);
        }
        gRpxXml.font.bold = 0;
        gRpxXml.font.size = 9;
        run.Text("");
    } else {
        run.Line(StrCenter(markupHeading, 100) + "\n");
        const std::string visitor = "    " + team[0];
        const std::string home = "    " + team[1];
        run.Line(Format("%-*s %s", kColumnWidth, visitor.c_str(), home.c_str()) + "\n");
    }
}

void WritePreMatchSingles(PreMatchState& st) {
    WriteSectionHead(st, "Singles competition", "--- SINGLES COMPETITION ---");
    const int positions = st.match->IsSquash() ? 10 : 6;
    for (int n = 1; n <= positions; ++n) WritePosition(st, n, SinglesColumns(*st.match, st.match->singles[n - 1]));
}

void WritePreMatchDoubles(PreMatchState& st) {
    WriteSectionHead(st, "Doubles competition", "--- DOUBLES COMPETITION ---");
    const int positions = st.match->IsSandVb() ? 6 : 3;
    for (int n = 1; n <= positions; ++n) WritePosition(st, n, DoublesColumns(*st.match, st.match->doubles[n - 1]));
}

void WritePreMatchNotes(PreMatchState& st) {
    ReportRun& run = *st.run;
    const std::vector<std::string> notes = st.match->BoxNotes();
    if (run.Xml()) {
        gRpxXml.Indent(run.file(), "left");
        run.Text("Match Notes:");
        for (const std::string& note : notes) run.Text(note);
    } else {
        run.Line("Match Notes:");
        for (const std::string& note : notes) run.DataLine(note);
    }
}

void WriteTitleBlock(PreMatchState& st) {
    ReportRun& run = *st.run;
    const MoxtnGame& m = *st.match;
    std::FILE* f = run.file();
    const char* title = m.IsSquash()   ? "Squash Match Information"
                        : m.IsSandVb() ? "Beach Volleyball Match Information"
                                       : "Tennis Match Information";
    std::vector<std::string> titles = {title, Format("%s vs %s", m.TeamName(0), m.TeamName(1)),
                                       Format("%s at %s", m.GameDate(), m.Location())};
    const bool arena = !StrIsBlank(m.Arena());
    if (arena) titles.push_back(Format("(%s)", m.Arena()));
    if (run.Xml()) {
        gRpxXml.Font(f, "", 11, 1);
        gRpxXml.OpenTitles(f);
        for (std::size_t i = 0; i < titles.size(); ++i) gRpxXml.Title(f, titles[i], i == 3 ? "no" : "");
        gRpxXml.CloseTitles(f);
        gRpxXml.Font(f, "", 9, 0);
        gRpxXml.Lpi(f, 6);
        run.Text("");
    } else {
        gConfig.WriteDefaultReportFont(f);
        run.Put("<size=11>\n");
        for (const std::string& t : titles) run.DataLine(StrCenter(t, 80));
        run.Put("\n<size=9>\n");
    }
}

}  // namespace

bool WritePreMatchReport(const MainOptions& options, MoxtnGame& match, const std::string& path, std::string* error) {
    ReportRun run;
    if (!run.Open(options, path, ChooseReportForm(false), error)) return false;
    PreMatchState st{&run, &match};
    WriteTitleBlock(st);
    if (!match.IsSandVb()) {
        WritePreMatchSingles(st);
        run.EmptyLine();
    }
    if (!match.IsSquash()) {
        WritePreMatchDoubles(st);
        run.EmptyLine();
    }
    if (run.Xml())
        gRpxXml.font.size = 10;
    else
        run.Put("<size=10>\n");
    WritePreMatchNotes(st);
    return run.Close(error);
}
