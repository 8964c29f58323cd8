// The individual match-by-match report: for every player of the team's
// season, in name order, a heading, the singles lines and the doubles lines
// the player played, and the schedule legend.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/Files.h"
#include "common/GalList.h"
#include "common/PersonNames.h"
#include "common/RpxXml.h"
#include "common/ScopedValue.h"
#include "common/StrUtils.h"
#include "frame/LeftOut.h"
#include "frame/MainOptions.h"
#include "frame/MoxConfiguration.h"
#include "match/MoxtnGame.h"
#include "platform/core/Files.h"
#include "stats/Compile.h"
#include "stats/MatchByMatch.h"
#include "stats/MatchByMatchReports.h"
#include "stats/MatchCache.h"
#include "stats/ReportRun.h"
#include "stats/ReportSorts.h"
#include "stats/ReportValues.h"
#include "stats/Season.h"
#include "stats/TitleBlocks.h"

namespace {

constexpr const char* kTitle = "Individual Match-by-Match";
constexpr int kMarkupSize = 8;  // body font size and lines per inch of markup
constexpr int kMarkupLpi = 8;
constexpr int kXmlLineSpacing = 7;
constexpr int kDoublesPageResults = 55;  // more results: doubles on a page of their own

// The settings of one run, read by the heading, headers and line writers.
struct IndivGbgState {
    MoxtnSeason* season = nullptr;
    ReportRun* run = nullptr;
    bool squash = false;
    bool sandvb = false;
    bool rankings = false;
    int singles = 6;  // flights
    int doubles = 3;
    int baseSize = 9;  // report XML
    std::string player;  // the current player
    int headings = 0;  // headings written so far
};

IndivGbgState* gState = nullptr;

bool Tabbed(const ReportRun& run) { return run.form() == ReportForm::kTabbed; }

std::string OpponentLabel(const IndivGbgState& st) { return st.rankings ? "Opponent (Rank Nat/Reg)" : "Opponent"; }

void Ruler(std::FILE* f, std::initializer_list<std::pair<int, int>> stops) {
    gRpxXml.OpenRuler(f);
    for (const auto& [width, align] : stops) gRpxXml.Tab(f, width, align);
    gRpxXml.CloseRuler(f);
}

void Rerule(std::FILE* f, bool bottomLines) {
    RpxReRuleRows(f, bottomLines ? RpxRowRules::kBelow : RpxRowRules::kNone);
}

void OpenTable(std::FILE* f) {
    RpxTable table;
    table.shading = 2;
    table.padding = 2;
    gRpxXml.OpenTable(f, table);
}

std::vector<std::string> ReadLegend() {
    GalList list;
    GalListInit(&list);
    ReadFileToList(platform::JoinPath(gConfig.dataDir, "xxlegend").c_str(), &list);
    std::vector<std::string> lines;
    for (int i = 0; i < GalListCount(&list); ++i) lines.emplace_back(GalListStr(&list, i));
    GalListFree(&list);
    return lines;
}

void WriteLegend(ReportRun& run, const std::vector<std::string>& legend) {
    for (const std::string& line : legend) {
        if (run.Xml())
            run.Text(line);
        else
            run.DataLine(line);
    }
}

// Dates of the report forms.
std::string CutAtComma(const std::string& date) { return date.substr(0, date.find(',')); }

std::string SinglesDate(const IndivLineValues& v, const ReportRun& run) {
    if (!v.tournament) return ShortenMatchDate(v.date, 12);
    if (Tabbed(run)) return v.date;
    return StrTrimRight(v.date.size() > 12 ? CutAtComma(v.date) : v.date);
}

std::string DoublesDate(const IndivLineValues& v, const ReportRun& run) {
    if (v.tournament) return ShortenMatchDate(v.date, Tabbed(run) ? 12 : 9);
    if (Tabbed(run)) return StrTrimRight(v.date);
    return StrTrimRight(CutAtComma(v.date).substr(0, 9));
}

std::string OwnRanks(const IndivLineValues& v, const IndivGbgState& st) {
    if (!st.rankings) return "";
    if (Tabbed(*st.run)) return RankPairText(v.ownNat, v.ownReg, "%i/", "-/", "%i", "-");
    return RankPairText(v.ownNat, v.ownReg, "%3i/", "  -/", "%-3i", "-  ");
}

// Result and score of the markup and tab-separated forms.
std::string ResultAndScore(const IndivLineValues& v, const ReportRun& run) {
    const std::string result = Tabbed(run) ? StrTrimRight(IndivResultText(v.result)) + " " : IndivResultText(v.result);
    return result + IndivScoreText(v, "unf.");
}

// The result cell of report XML.
std::string XmlResult(const IndivLineValues& v) {
    if (v.tournament) return IndivResultText(v.result);
    return v.result == 'W' ? "Won" : v.result == 'L' ? "Lost" : "-";
}

std::string MarkupPosition(const IndivLineValues& v) {
    return Format("%-5.5s", IndivPositionText(v, "t-%-2.2s ", "%-4i ", "Ext  ").c_str());
}

std::string OtherPosition(const IndivLineValues& v, const ReportRun& run) {
    if (Tabbed(run)) return IndivPositionText(v, "t-%s", "%i", "Ext");
    return IndivPositionText(v, v.tournament ? "t-%-2.2s " : "t-%-2.2s", "%i", "Ext");
}

void WriteSinglesLine(const IndivGbgState& st, const IndivLineValues& v) {
    ReportRun& run = *st.run;
    std::FILE* f = run.file();
    const std::string date = SinglesDate(v, run);
    const std::string opponent = IndivOpponentText(v, "/", st.rankings);
    if (run.Xml()) {
        gRpxXml.OpenRow(f);
        for (const std::string& cell : {v.marks, date, v.siteWord, IndivSchoolText(v, false, false)})
            gRpxXml.Cell(f, cell);
        if (v.played) {
            for (const std::string& cell : {OtherPosition(v, run), opponent, XmlResult(v), IndivScoreText(v, "unf.")})
                gRpxXml.Cell(f, cell);
        }
        gRpxXml.CloseRow(f);
        return;
    }
    if (Tabbed(run)) {
        const std::string school = StrTrimRight(IndivSchoolText(v, true, false));
        std::string line =
            Format("%s\t%s\t%s\t%s\t", v.marks.c_str(), date.c_str(), v.siteWord.c_str(), school.c_str());
        if (v.played) {
            line += OtherPosition(v, run) + "\t" + opponent + "\t";
            if (v.tournament)
                line += ResultAndScore(v, run) + "\t" + OwnRanks(v, st);
            else
                line += ResultAndScore(v, run) + "\t" + OwnRanks(v, st) + "\t";
        }
        run.DataLine(line);
        return;
    }
    const std::string school = DotFilled(IndivSchoolText(v, true, false), 30);
    std::string line =
        Format("%3s%-12s %2s %-25.25s ", v.marks.c_str(), date.c_str(), v.siteWord.c_str(), school.c_str());
    if (v.played) {
        line += MarkupPosition(v) + Format("%-29.29s", opponent.c_str());
        line += Format("%-*s %s", 33, ResultAndScore(v, run).c_str(), OwnRanks(v, st).c_str());
    }
    run.DataLine(line);
}

void WriteDoublesLine(const IndivGbgState& st, const IndivLineValues& v) {
    ReportRun& run = *st.run;
    std::FILE* f = run.file();
    const std::string date = DoublesDate(v, run);
    const std::string opponents = IndivOpponentText(v, "/", st.rankings);
    const std::string scoreAndPartner = IndivScoreText(v, "unf.") + "/" + v.partner;
    if (run.Xml()) {
        if (!v.tournament && st.sandvb) gRpxXml.font.size = 7;
        gRpxXml.OpenRow(f);
        for (const std::string& cell : {v.marks, date, IndivSchoolText(v, false, true)}) gRpxXml.Cell(f, cell);
        if (v.played) {
            gRpxXml.Cell(f, OtherPosition(v, run));
            gRpxXml.Cell(f, opponents);
            if (!v.tournament) gRpxXml.font.size = st.baseSize - 1;
            gRpxXml.Cell(f, XmlResult(v));
            gRpxXml.Cell(f, scoreAndPartner);
        }
        gRpxXml.CloseRow(f);
        return;
    }
    const std::string result = Tabbed(run) ? StrTrimRight(IndivResultText(v.result)) + " " : IndivResultText(v.result);
    if (Tabbed(run)) {
        const std::string school = StrTrimRight(IndivSchoolText(v, true, true));
        std::string line = Format("%s\t%s\t%s\t", v.marks.c_str(), date.c_str(), school.c_str());
        if (v.played) {
            line += OtherPosition(v, run) + "\t" + opponents + "\t";
            if (v.tournament)
                line += result + scoreAndPartner + "\t" + OwnRanks(v, st);
            else
                line += result + scoreAndPartner + "\t" + OwnRanks(v, st) + "\t";
        }
        run.DataLine(line);
        return;
    }
    const std::string school = DotFilled(IndivSchoolText(v, true, true), 30);
    std::string line = Format("%3s%-9s %-21.21s ", v.marks.c_str(), date.c_str(), school.c_str());
    if (v.played) {
        line += MarkupPosition(v) + Format("%-43.43s", opponents.c_str());
        line += Format("%-*s %s", 30, (result + scoreAndPartner).c_str(), OwnRanks(v, st).c_str());
    }
    run.DataLine(line);
}

void WriteLines(MoxtnSeason& season, MoxtnGame& match, int side, bool doubles) {
    if (!gState) return;
    const IndivGbgState& st = *gState;
    const int flights = doubles ? st.doubles : st.singles;
    for (const IndivLineRef& ref : FindIndividualLines(season, match, side, st.player, doubles, flights)) {
        const IndivLineValues v = BuildIndividualLine(season, match, side, st.player, doubles, ref, st.sandvb);
        if (doubles)
            WriteDoublesLine(st, v);
        else
            WriteSinglesLine(st, v);
    }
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

void GatherLines(LinesByPlayer& lines, const IndivGbgState& st, MoxtnSeason& season, MoxtnGame& match, int side) {
    if (!st.sandvb)
        for (const IndivPlayerLine& l : FindEveryPlayersLines(season, match, side, false, st.singles))
            lines[l.key].singles.push_back(BuildIndividualLine(season, match, side, l.player, false, l.ref, st.sandvb));
    if (!st.squash)
        for (const IndivPlayerLine& l : FindEveryPlayersLines(season, match, side, true, st.doubles))
            lines[l.key].doubles.push_back(BuildIndividualLine(season, match, side, l.player, true, l.ref, st.sandvb));
}

// The end of a player's table.
void CloseTable(ReportRun& run) {
    if (run.Xml()) {
        gRpxXml.CloseTable(run.file());
        run.Text("");
        run.Text("");
    } else {
        run.Line("");
        run.Line("");
    }
}

void MarkupBodyFont(ReportRun& run) {
    run.Put(Format("<size=%i>\n", kMarkupSize));
    run.Put(Format("<lpi=%i>\n", kMarkupLpi));
}

// Singles and doubles results of the player's season record.
int ResultCount(MoxtnSeason& season, const std::string& name) {
    const SeasonPlayerRecord& r = *FindOrAddSeasonPlayer(season, std::string(FieldText(season.team.id)), name, "");
    return r.singles[0].won + r.singles[0].lost + r.singles[0].tied + r.doubles[0].won + r.doubles[0].lost +
           r.doubles[0].tied;
}

void WritePlayerBlock(MoxtnSeason& season, IndivGbgState& st, const std::string& name, const PlayerLines* lines,
                      const std::vector<std::string>& legend) {
    ReportRun& run = *st.run;
    const int count = ResultCount(season, name);
    run.options().ShowStatus(name);
    WriteIndividualPlayerHeading(season, name);
    if (!st.sandvb) {
        WriteIndividualSinglesHeader();
        if (lines)
            for (const IndivLineValues& v : lines->singles) WriteSinglesLine(st, v);
        CloseTable(run);
    }
    if (!st.squash) {
        if (count > kDoublesPageResults) {
            WriteIndividualPlayerHeading(season, name);
            if (run.Xml())
                gRpxXml.Lpi(run.file(), kXmlLineSpacing - 1);
            else
                MarkupBodyFont(run);
        }
        WriteIndividualDoublesHeader();
        if (lines)
            for (const IndivLineValues& v : lines->doubles) WriteDoublesLine(st, v);
        CloseTable(run);
    }
    if (!Tabbed(run)) WriteLegend(run, legend);
}

}  // namespace

bool WriteIndividualMatchByMatchReport(const MainOptions& options, MoxtnSeason& season, const std::string& path,
                                       std::string* error) {
    if (error) error->clear();
    LeftOutRun leftOut("Individual match-by-match");
    MatchLoadRun loads;
    IndivGbgState st;
    st.season = &season;
    st.squash = options.squash;
    st.sandvb = options.sandvb;
    st.singles = st.squash ? 10 : 6;
    st.doubles = st.sandvb ? 6 : 3;
    const std::vector<std::string> legend = ReadLegend();

    // One compile gives the players and every player's lines.
    const std::string teamId(FieldText(season.team.id));
    LinesByPlayer lines;
    CompileSeason(options, season, teamId,
                  [&](MoxtnSeason& s, MoxtnGame& match, int side) { GatherLines(lines, st, s, match, side); });
    SortPlayersByName(season);
    std::vector<std::string> names;
    for (int i = 0; i < season.PlayerCount(); ++i) {
        const std::string name(FieldText(season.PlayerAt(i)->name));
        if (CompareNames(name, "No player") != 0) names.push_back(name);
    }

    ReportRun run;
    if (!run.Open(options, path, ChooseReportForm(true), error)) {
        options.ShowStatus("");
        return false;
    }
    st.run = &run;
    ScopedValue scope(gState, &st);
    std::FILE* kept = season.reportFile;
    season.reportFile = run.file();
    st.rankings = options.vsRanked;
    if (run.Xml()) {
        WriteReportTitle(run, season, kTitle, 10, 6, 11, 5);
        gRpxXml.Lpi(run.file(), kXmlLineSpacing);
        st.baseSize = st.sandvb ? 8 : 9;
        gRpxXml.font.size = st.baseSize;
        run.Text("");
    } else {
        WriteReportTitle(run, season, kTitle, 10, 6, 11, 5);
        MarkupBodyFont(run);
    }
    for (const std::string& name : names) {
        const auto found = lines.find(IndivPlayerKey(name));
        WritePlayerBlock(season, st, name, found == lines.end() ? nullptr : &found->second, legend);
    }
    if (Tabbed(run)) WriteLegend(run, legend);
    season.reportFile = kept;
    const bool ok = run.Close(error);
    options.ShowStatus("");
    if (ok) leftOut.Finish("");
    return ok;
}

void WriteIndividualSinglesLines(MoxtnSeason& season, MoxtnGame& match, int side) {
    WriteLines(season, match, side, false);
}

void WriteIndividualDoublesLines(MoxtnSeason& season, MoxtnGame& match, int side) {
    WriteLines(season, match, side, true);
}

void WriteIndividualPlayerHeading(MoxtnSeason& season, const std::string& name) {
    if (!gState) return;
    IndivGbgState& st = *gState;
    ReportRun& run = *st.run;
    st.player = name;
    if (Tabbed(run)) {
        run.DataLine(name);
        run.Line("");
        return;
    }
    std::FILE* f = run.file();
    if (st.headings++ > 0) {
        if (run.Xml()) {
            gRpxXml.Page(f);
            WriteReportTitle(run, season, kTitle, 10, 6, 11, 5);
            run.Text("");
        } else {
            run.Put("<page>\n");
            WriteReportTitle(run, season, kTitle, 10, 6, 11, 5);
        }
    }
    if (run.Xml()) {
        gRpxXml.Lpi(f, 5);
        gRpxXml.font.bold = 1;
        gRpxXml.font.size = st.baseSize + 1;
        run.Text(name);
        gRpxXml.font.size = st.baseSize;
        gRpxXml.font.bold = 0;
        gRpxXml.Lpi(f, kXmlLineSpacing);
        run.Text("", true);
        return;
    }
    run.Put("<bold>\n<size=11>\n<lpi=5>\n");
    run.DataLine(StrCenter(name, 80));
    run.Line("");
    MarkupBodyFont(run);
    run.Put("</bold>\n");
}

void WriteIndividualSinglesHeader() {
    if (!gState) return;
    const IndivGbgState& st = *gState;
    ReportRun& run = *st.run;
    const std::string label = OpponentLabel(st);
    if (run.Xml()) {
        std::FILE* f = run.file();
        OpenTable(f);
        Ruler(f, {{16, kRpxAlignLeft},
                  {3, kRpxAlignLeft},
                  {24, kRpxAlignLeft},
                  {4, kRpxAlignCenter},
                  {27, kRpxAlignLeft},
                  {5, kRpxAlignLeft},
                  {25, kRpxAlignLeft}});
        Rerule(f, true);
        gRpxXml.font.bold = 1;
        gRpxXml.OpenHeaderRow(f);
        for (const std::string& text : {std::string("SINGLES"), std::string(), std::string("Team/School"),
                                        std::string("Pos"), label, std::string(), std::string("Singles score")})
            gRpxXml.HeaderCell(f, text);
        gRpxXml.CloseHeaderRow(f);
        gRpxXml.font.bold = 0;
        Ruler(f, {{4, kRpxAlignLeft},
                  {12, kRpxAlignLeft},
                  {3, kRpxAlignLeft},
                  {24, kRpxAlignLeft},
                  {4, kRpxAlignCenter},
                  {27, kRpxAlignLeft},
                  {5, kRpxAlignLeft},
                  {25, kRpxAlignLeft}});
        Rerule(f, false);
        return;
    }
    if (Tabbed(run)) {
        std::string line = Format("%s\t%s\t%s\t%s\t", "", "SINGLES", "", "Team/School");
        line += Format("%s\t%s\t%s\t", "Pos", label.c_str(), "Singles score");
        if (st.rankings) line += "Nat/Reg\t";
        run.Line(line);
        return;
    }
    run.Put("<bold>\n<rev>\n");
    if (st.rankings) {
        run.Line(Format("%3s%-12s %2s %-25s ", "", "    ", "", "       ") +
                 Format("%-4s %-28s %-*s Ranking", "", "", 33, ""));
    }
    std::string line = Format("%3s%-12s %2s %-25s ", "", "SINGLES", "", "Team/School");
    line += Format("%-4s %-28s %-*s", "Pos", label.c_str(), 33, "Singles score");
    if (st.rankings) line += " Nat/Reg";
    run.Line(line);
    run.Line("");
    run.Put("</rev>\n</bold>\n");
}

void WriteIndividualDoublesHeader() {
    if (!gState) return;
    const IndivGbgState& st = *gState;
    ReportRun& run = *st.run;
    const std::string label = OpponentLabel(st);
    if (run.Xml()) {
        std::FILE* f = run.file();
        const int wide = st.sandvb ? 37 : 40;
        const int last = st.sandvb ? 37 : 25;
        OpenTable(f);
        Ruler(f, {{11, kRpxAlignLeft},
                  {21, kRpxAlignLeft},
                  {4, kRpxAlignCenter},
                  {wide, kRpxAlignLeft},
                  {5, kRpxAlignLeft},
                  {last, kRpxAlignLeft}});
        Rerule(f, true);
        gRpxXml.font.bold = 1;
        gRpxXml.OpenHeaderRow(f);
        for (const std::string& text : {std::string("DOUBLES"), std::string("Team/School"), std::string("Pos"), label,
                                        std::string(), std::string("Doubles score/partner")})
            gRpxXml.HeaderCell(f, text);
        gRpxXml.CloseHeaderRow(f);
        gRpxXml.font.bold = 0;
        Ruler(f, {{3, kRpxAlignLeft},
                  {8, kRpxAlignLeft},
                  {21, kRpxAlignLeft},
                  {4, kRpxAlignCenter},
                  {wide, kRpxAlignLeft},
                  {5, kRpxAlignLeft},
                  {last, kRpxAlignLeft}});
        Rerule(f, false);
        return;
    }
    if (Tabbed(run)) {
        std::string line = Format("%s\t%s\t%s\t", "", "DOUBLES", "Team/School");
        line += Format("%s\t%s\t%s\t", "Pos", label.c_str(), "Doubles score/Partner");
        if (st.rankings) line += "Nat/Reg\t";
        run.Line(line);
        run.Line("");
        return;
    }
    run.Put("<bold>\n<rev>\n");
    if (st.rankings) {
        run.Line(Format("%3s%-9s %-21s ", "", "    ", "       ") + Format("%-4s %-42s %-*s Ranking", "", "", 30, ""));
    }
    std::string line = Format("%3s%-9s %-21s ", "", "DOUBLES", "Team/School");
    line += Format("%-4s %-42s %-*s", "Pos", label.c_str(), 30, "Doubles score/Partner");
    if (st.rankings) line += " Nat/Reg";
    run.Line(line);
    run.Line("");
    run.Put("</rev>\n</bold>\n");
}
