// The individual match-by-match report: for every player of the team's
// season, in name order, a heading, the singles lines and the doubles lines
// the player played, and the schedule legend.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/GalList.h"
#include "common/LineFiles.h"
#include "common/PersonNames.h"
#include "common/RpxXml.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "match/Sport.h"
#include "platform/core/Files.h"
#include "season/LeftOut.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "stats/Compile.h"
#include "stats/MatchByMatch.h"
#include "stats/MatchCache.h"
#include "stats/ReportRun.h"
#include "stats/ReportSorts.h"
#include "stats/ReportValues.h"
#include "stats/Season.h"
#include "stats/TitleBlocks.h"
#include "stats/XmlTable.h"

namespace {

constexpr const char* kTitle = "Individual Match-by-Match";
constexpr int kMarkupSize = 8;  // body font size and lines per inch of markup
constexpr int kMarkupLpi = 8;
constexpr int kXmlLineSpacing = 7;
constexpr int kDoublesPageResults = 55;  // more results: doubles on a page of their own

// The settings of one run, made by the run and given to the heading, headers
// and line writers.
struct IndivGbgRun {
    ReportRun* run = nullptr;
    Sport sport = kTennis;
    bool rankings = false;
    int baseSize = 9;  // report XML
    int headings = 0;  // headings written so far
};

// The heading of player name; every heading after the first of a run starts
// a new page (report markup and report XML).
void WriteIndividualPlayerHeading(IndivGbgRun& st, MoxtnSeason& season, const std::string& name);
// The column headers of a player's tables; in report XML each opens the
// table.
void WriteIndividualSinglesHeader(const IndivGbgRun& st);
void WriteIndividualDoublesHeader(const IndivGbgRun& st);

std::string OpponentLabel(const IndivGbgRun& st) { return st.rankings ? "Opponent (Rank Nat/Reg)" : "Opponent"; }

void WriteLegend(ReportRun& run, const std::vector<std::string>& legend) {
    for (const std::string& line : legend) run.Out().Text(line);
}

// Dates of the report forms.
std::string CutAtComma(const std::string& date) { return date.substr(0, date.find(',')); }

std::string SinglesDate(const IndivLineValues& v, const ReportRun& run) {
    if (!v.tournament) return ShortenMatchDate(v.date, 12);
    if (run.Tabbed()) return v.date;
    return StrTrimRight(v.date.size() > 12 ? CutAtComma(v.date) : v.date);
}

std::string DoublesDate(const IndivLineValues& v, const ReportRun& run) {
    if (v.tournament) return ShortenMatchDate(v.date, run.Tabbed() ? 12 : 9);
    if (run.Tabbed()) return StrTrimRight(v.date);
    return StrTrimRight(CutAtComma(v.date).substr(0, 9));
}

std::string OwnRanks(const IndivLineValues& v, const IndivGbgRun& st) {
    if (!st.rankings) return "";
    if (st.run->Tabbed()) return RankPairText(v.ownNat, v.ownReg, "%i/", "-/", "%i", "-");
    return RankPairText(v.ownNat, v.ownReg, "%3i/", "  -/", "%-3i", "-  ");
}

// The result cell of report XML.
std::string XmlResult(const IndivLineValues& v) {
    if (v.tournament) return IndivResultText(v.result);
    return v.result == 'W' ? "Won" : v.result == 'L' ? "Lost" : "-";
}

std::string OtherPosition(const IndivLineValues& v, const ReportRun& run) {
    if (run.Tabbed()) return IndivPositionText(v, "t-%s", "%i", "Ext");
    return IndivPositionText(v, v.tournament ? "t-%-2.2s " : "t-%-2.2s", "%i", "Ext");
}

// The columns of a played line after the school in the markup and
// tab-separated forms: position, opponent, result with score (doubles: and
// partner), and the player's own ranks. Markup pads the opponent and the
// result to their widths.
std::string PlayedColumns(const IndivGbgRun& st, const IndivLineValues& v, const std::string& opponent,
                          const std::string& score, int opponentWidth, int resultWidth) {
    const ReportRun& run = *st.run;
    const std::string result = IndivResultText(v.result);
    if (run.Tabbed()) {
        const std::string columns = OtherPosition(v, run) + "\t" + opponent + "\t" + StrTrimRight(result) + " " +
                                    score + "\t" + OwnRanks(v, st);
        return v.tournament ? columns : columns + "\t";
    }
    const std::string position = Format("%-5.5s", IndivPositionText(v, "t-%-2.2s ", "%-4i ", "Ext  ").c_str());
    return position + Format("%-*.*s", opponentWidth, opponentWidth, opponent.c_str()) +
           Format("%-*s %s", resultWidth, (result + score).c_str(), OwnRanks(v, st).c_str());
}

// The columns before the position in the text forms: marks, date, site,
// school.
std::string SinglesLead(const IndivLineValues& v, const ReportRun& run, const std::string& date) {
    const std::string school = IndivSchoolText(v, true, false);
    if (run.Tabbed())
        return Format("%s\t%s\t%s\t%s\t", v.marks.c_str(), date.c_str(), v.siteWord.c_str(),
                      StrTrimRight(school).c_str());
    return Format("%3s%-12s %2s %-25.25s ", v.marks.c_str(), date.c_str(), v.siteWord.c_str(),
                  DotFilled(school, 30).c_str());
}

// The same for doubles: marks, date, school.
std::string DoublesLead(const IndivLineValues& v, const ReportRun& run, const std::string& date) {
    const std::string school = IndivSchoolText(v, true, true);
    if (run.Tabbed()) return Format("%s\t%s\t%s\t", v.marks.c_str(), date.c_str(), StrTrimRight(school).c_str());
    return Format("%3s%-9s %-21.21s ", v.marks.c_str(), date.c_str(), DotFilled(school, 30).c_str());
}

void WriteSinglesLine(const IndivGbgRun& st, const IndivLineValues& v) {
    ReportRun& run = *st.run;
    const std::string date = SinglesDate(v, run);
    const std::string opponent = IndivOpponentText(v, "/", st.rankings);
    const std::string score = IndivScoreText(v, SetWordLength::kShort);
    if (run.Xml()) {
        ReportOut& out = run.Out();
        out.OpenRow();
        for (const std::string& cell : {v.marks, date, v.siteWord, IndivSchoolText(v, false, false)}) out.Cell(cell);
        if (v.played)
            for (const std::string& cell : {OtherPosition(v, run), opponent, XmlResult(v), score}) out.Cell(cell);
        out.CloseRow();
        return;
    }
    std::string line = SinglesLead(v, run, date);
    if (v.played) line += PlayedColumns(st, v, opponent, score, 29, 33);
    run.DataLine(line);
}

void WriteDoublesLine(const IndivGbgRun& st, const IndivLineValues& v) {
    ReportRun& run = *st.run;
    const std::string date = DoublesDate(v, run);
    const std::string opponents = IndivOpponentText(v, "/", st.rankings);
    const std::string scoreAndPartner = IndivScoreText(v, SetWordLength::kShort) + "/" + v.partner;
    if (run.Xml()) {
        ReportOut& out = run.Out();
        if (!v.tournament && st.sport.IsSandVb()) out.font().size = 7;
        out.OpenRow();
        for (const std::string& cell : {v.marks, date, IndivSchoolText(v, false, true)}) out.Cell(cell);
        if (v.played) {
            out.Cell(OtherPosition(v, run));
            out.Cell(opponents);
            if (!v.tournament) out.font().size = st.baseSize - 1;
            out.Cell(XmlResult(v));
            out.Cell(scoreAndPartner);
        }
        out.CloseRow();
        return;
    }
    std::string line = DoublesLead(v, run, date);
    if (v.played) line += PlayedColumns(st, v, opponents, scoreAndPartner, 43, 30);
    run.DataLine(line);
}

// A player's singles and doubles lines, in the order of the season's matches.
struct PlayerLines {
    std::vector<IndivLineValues> singles;
    std::vector<IndivLineValues> doubles;
};

// Every player's lines by player key (IndivPlayerKey), gathered during one
// compile: a line depends on the match and the player only, so one walk
// over the season serves every table.
using LinesByPlayer = std::unordered_map<std::string, PlayerLines>;

void GatherLines(LinesByPlayer& lines, const IndivGbgRun& st, MoxtnSeason& season, MoxtnGame& match, int side) {
    if (st.sport.ShowsSingles())
        for (const IndivPlayerLine& l : FindEveryPlayersLines(season, match, side, false, st.sport.SinglesPositions()))
            lines[l.key].singles.push_back(BuildIndividualLine(season, match, side, l.player, false, l.ref, st.sport));
    if (st.sport.ShowsDoubles())
        for (const IndivPlayerLine& l : FindEveryPlayersLines(season, match, side, true, st.sport.DoublesPositions()))
            lines[l.key].doubles.push_back(BuildIndividualLine(season, match, side, l.player, true, l.ref, st.sport));
}

// The end of a player's table.
void CloseTable(ReportOut& out) {
    out.CloseTable();
    out.EmptyLine();
    out.EmptyLine();
}

void MarkupBodyFont(ReportOut& out) {
    out.Size(kMarkupSize);
    out.LinesPerInch(kMarkupLpi);
}

void WriteTitle(ReportRun& run, MoxtnSeason& season) { WriteReportTitle(run, season, kTitle, 10, 6, 11, 5); }

// Singles and doubles results of the player's season record.
int ResultCount(MoxtnSeason& season, const std::string& name) {
    const SeasonPlayerRecord& r = *FindOrAddSeasonPlayer(season, std::string(FieldText(season.team.id)), name, "");
    return r.singles[0].won + r.singles[0].lost + r.singles[0].tied + r.doubles[0].won + r.doubles[0].lost +
           r.doubles[0].tied;
}

void WritePlayerBlock(MoxtnSeason& season, IndivGbgRun& st, const std::string& name, const PlayerLines* lines,
                      const std::vector<std::string>& legend) {
    ReportRun& run = *st.run;
    const int count = ResultCount(season, name);
    run.options().ShowStatus(name);
    WriteIndividualPlayerHeading(st, season, name);
    if (st.sport.ShowsSingles()) {
        WriteIndividualSinglesHeader(st);
        if (lines)
            for (const IndivLineValues& v : lines->singles) WriteSinglesLine(st, v);
        CloseTable(run.Out());
    }
    if (st.sport.ShowsDoubles()) {
        if (count > kDoublesPageResults) {
            WriteIndividualPlayerHeading(st, season, name);
            if (run.Xml())
                run.Out().LinesPerInch(kXmlLineSpacing - 1);
            else
                MarkupBodyFont(run.Out());
        }
        WriteIndividualDoublesHeader(st);
        if (lines)
            for (const IndivLineValues& v : lines->doubles) WriteDoublesLine(st, v);
        CloseTable(run.Out());
    }
    if (!run.Tabbed()) WriteLegend(run, legend);
}

// A player's table header. Report XML: the table with its bold header row;
// the lines have a ruler of their own, which splits the header's first
// column into the marks and the date. The text forms: a header line, which
// markup reverses under a line that marks the ranks.
struct TableHeader {
    std::vector<XmlColumn> xmlColumns;
    int xmlMarksWidth = 0;
    std::string lead;  // the text forms' columns before the position
    int opponentWidth = 0;  // markup
    int scoreWidth = 0;
    std::string score;  // the score column's heading in the text forms
    bool tabbedEmptyLine = false;  // tab-separated: an empty line after the header
};

void OpenXmlPlayerTable(ReportOut& out, const TableHeader& h) {
    OpenHeadedXmlTable(out, h.xmlColumns);
    out.font().bold = 0;
    std::vector<XmlColumn> lines = {{h.xmlMarksWidth, kRpxAlignLeft, ""},
                                    {h.xmlColumns[0].width - h.xmlMarksWidth, kRpxAlignLeft, ""}};
    lines.insert(lines.end(), h.xmlColumns.begin() + 1, h.xmlColumns.end());
    WriteXmlRuler(out, lines);
    out.ReRuleRows(RpxRowRules::kNone);
}

void WriteMarkupHeader(ReportRun& run, const IndivGbgRun& st, const TableHeader& h) {
    run.Put("<bold>\n<rev>\n");
    if (st.rankings)
        run.Line(std::string(h.lead.size(), ' ') +
                 Format("%-4s %-*s %-*s Ranking", "", h.opponentWidth, "", h.scoreWidth, ""));
    std::string line = h.lead + Format("%-4s %-*s %-*s", "Pos", h.opponentWidth, OpponentLabel(st).c_str(),
                                       h.scoreWidth, h.score.c_str());
    if (st.rankings) line += " Nat/Reg";
    run.Line(line);
    run.Line("");
    run.Put("</rev>\n</bold>\n");
}

void WriteTableHeader(const IndivGbgRun& st, const TableHeader& h) {
    ReportRun& run = *st.run;
    switch (run.form()) {
        case ReportForm::kXml: OpenXmlPlayerTable(run.Out(), h); return;
        case ReportForm::kTabbed:
            run.Line(h.lead + "Pos\t" + OpponentLabel(st) + "\t" + h.score + "\t" + (st.rankings ? "Nat/Reg\t" : ""));
            if (h.tabbedEmptyLine) run.Line("");
            return;
        case ReportForm::kMarkup:
        case ReportForm::kHtml: break;
    }
    WriteMarkupHeader(run, st, h);
}

TableHeader SinglesHeader(const IndivGbgRun& st) {
    return {.xmlColumns = {{16, kRpxAlignLeft, "SINGLES"},
                           {3, kRpxAlignLeft, ""},
                           {24, kRpxAlignLeft, "Team/School"},
                           {4, kRpxAlignCenter, "Pos"},
                           {27, kRpxAlignLeft, OpponentLabel(st)},
                           {5, kRpxAlignLeft, ""},
                           {25, kRpxAlignLeft, "Singles score"}},
            .xmlMarksWidth = 4,
            .lead = st.run->Tabbed() ? std::string("\tSINGLES\t\tTeam/School\t")
                                     : Format("%3s%-12s %2s %-25s ", "", "SINGLES", "", "Team/School"),
            .opponentWidth = 28,
            .scoreWidth = 33,
            .score = "Singles score"};
}

TableHeader DoublesHeader(const IndivGbgRun& st) {
    const int wide = st.sport.IsSandVb() ? 37 : 40;
    const int last = st.sport.IsSandVb() ? 37 : 25;
    return {.xmlColumns = {{11, kRpxAlignLeft, "DOUBLES"},
                           {21, kRpxAlignLeft, "Team/School"},
                           {4, kRpxAlignCenter, "Pos"},
                           {wide, kRpxAlignLeft, OpponentLabel(st)},
                           {5, kRpxAlignLeft, ""},
                           {last, kRpxAlignLeft, "Doubles score/partner"}},
            .xmlMarksWidth = 3,
            .lead = st.run->Tabbed() ? std::string("\tDOUBLES\tTeam/School\t")
                                     : Format("%3s%-9s %-21s ", "", "DOUBLES", "Team/School"),
            .opponentWidth = 42,
            .scoreWidth = 30,
            .score = "Doubles score/Partner",
            .tabbedEmptyLine = true};
}

}  // namespace

bool WriteIndividualMatchByMatchReport(const MainOptions& options, MoxtnSeason& season, const std::string& path,
                                       std::string* error) {
    if (error) error->clear();
    LeftOutRun leftOut("Individual match-by-match");
    MatchLoadRun loads;
    IndivGbgRun st;
    st.sport = SportOf(options);
    st.baseSize = st.sport.IsSandVb() ? 8 : 9;
    const std::vector<std::string> legend = ReadScheduleLegend();

    // One compile gives the players and every player's lines.
    const std::string teamId(FieldText(season.team.id));
    LinesByPlayer lines;
    CompileSeason(options, season, teamId,
                  [&](MoxtnSeason& s, MoxtnGame& match, int side) { GatherLines(lines, st, s, match, side); });
    SortPlayersByName(season);
    std::vector<std::string> names;
    for (int i = 0; i < season.PlayerCount(); ++i) {
        const std::string name(FieldText(season.PlayerAt(i)->name));
        if (!IsNoPlayer(name)) names.push_back(name);
    }

    ReportRun run;
    if (!run.Open(options, path, ChooseReportForm(true), error)) {
        options.ShowStatus("");
        return false;
    }
    st.run = &run;
    st.rankings = options.vsRanked;
    WriteTitle(run, season);
    if (run.Xml()) {
        run.Out().LinesPerInch(kXmlLineSpacing);
        run.Out().Size(st.baseSize);
        run.Out().EmptyLine();
    } else {
        MarkupBodyFont(run.Out());
    }
    for (const std::string& name : names) {
        const auto found = lines.find(IndivPlayerKey(name));
        WritePlayerBlock(season, st, name, found == lines.end() ? nullptr : &found->second, legend);
    }
    if (run.Tabbed()) WriteLegend(run, legend);
    const bool ok = run.Close(error);
    options.ShowStatus("");
    if (ok) leftOut.Finish("");
    return ok;
}

namespace {

void WriteIndividualPlayerHeading(IndivGbgRun& st, MoxtnSeason& season, const std::string& name) {
    ReportRun& run = *st.run;
    ReportOut& out = run.Out();
    if (run.Tabbed()) {
        out.Text(name);
        out.EmptyLine();
        return;
    }
    if (st.headings++ > 0) {
        out.Page();
        WriteTitle(run, season);
        // The markup title block ends with an empty line of its own.
        if (run.Xml()) out.EmptyLine();
    }
    if (run.Xml()) {
        out.LinesPerInch(5);
        out.font().bold = 1;
        out.Size(st.baseSize + 1);
        out.Text(name);
        out.Size(st.baseSize);
        out.font().bold = 0;
        out.LinesPerInch(kXmlLineSpacing);
        out.PlacedText("", true);
        return;
    }
    run.Put("<bold>\n");
    out.Size(11);
    out.LinesPerInch(5);
    out.Text(StrCenter(name, 80));
    out.EmptyLine();
    MarkupBodyFont(out);
    run.Put("</bold>\n");
}

void WriteIndividualSinglesHeader(const IndivGbgRun& st) { WriteTableHeader(st, SinglesHeader(st)); }

void WriteIndividualDoublesHeader(const IndivGbgRun& st) { WriteTableHeader(st, DoublesHeader(st)); }

}  // namespace
