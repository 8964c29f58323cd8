// The team match-by-match report: one row per dual match of the team's
// season with the result, the score and how every singles and doubles
// position went, then the schedule legend.
#include <string>
#include <utility>
#include <vector>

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
#include "stats/ReportRun.h"
#include "stats/ReportValues.h"
#include "stats/Season.h"
#include "stats/TitleBlocks.h"

namespace {

constexpr const char* kTitle = "Team Match-by-Match";
constexpr int kCellSize = 8;  // report XML cells: one below the markup's 9

// The settings of one run, read by the row writer.
struct TeamGbgState {
    ReportRun* run = nullptr;
    bool squash = false;
    bool sandvb = false;
    int singles = 6;  // positions
    int doubles = 3;
};

TeamGbgState* gState = nullptr;

void MarkupHeader(MoxtnSeason& season, const TeamGbgState& st) {
    ReportRun& run = *st.run;
    WriteReportTitle(run, season, kTitle, 10, 6);
    run.Put("<size=9>\n<lpi=7>\n<bold>\n<rev>\n");
    if (!st.squash) {
        run.Put(Format("%3s%-12s %2s %-30s ", "", "", "", "") + Format("%-3s %5s ", "", ""));
        run.Put("        SINGLES         ");
        run.Put("  ");
        run.Put("  DOUBLES   ");
        run.Put("\n");
    }
    std::string line = Format("%3s%-12s %2s %-30s ", "", "Date", "", "Opponent") + Format("%-3s %5s ", "", "Score");
    for (int i = 1; i <= st.singles; ++i) line += Format("%1s%i%1s ", "", i, "");
    if (!st.squash) {
        line += "  ";
        for (int i = 1; i <= st.doubles; ++i) line += Format("%1s%i%1s ", "", i, "");
    }
    line += "Natl Rgnl ";
    run.Line(line);
    run.Put("</rev>\n</bold>\n<lpi=6>\n");
}

void TabbedHeader(MoxtnSeason& season, const TeamGbgState& st) {
    ReportRun& run = *st.run;
    WriteReportTitle(run, season, kTitle, 10, 6);
    std::string banner = "\t\t\t\t\t\t";
    if (st.squash)
        banner += "SINGLES\t\t\t\t\t\t\t\t\t";
    else if (st.sandvb)
        banner += "DOUBLES\t\t\t\t\t\t\t";
    else
        banner += "SINGLES\t\t\t\t\t\tDOUBLES\t\t\t\t";
    run.Line(banner);
    std::string line = "\tDate\t\tOpponent\t\tScore\t";
    if (st.squash) {
        for (int i = 1; i <= 10; ++i) line += Format("%i\t", i);
    } else if (st.sandvb) {
        for (int i = 1; i <= 6; ++i) line += Format("%i\t", i);
    } else {
        for (int i = 1; i <= 6; ++i) line += Format("%i\t", i);
        for (int i = 1; i <= 3; ++i) line += Format("%i\t", i);
    }
    line += "Natl\tRgnl\t";
    run.Line(line);
}

void XmlHeader(MoxtnSeason& season, const TeamGbgState& st) {
    std::FILE* f = st.run->file();
    WriteReportTitle(*st.run, season, kTitle, 10, 6);
    gRpxXml.Lpi(f, 6);
    gRpxXml.Text(f, "");
    RpxTable table;
    table.shading = 2;
    table.padding = 2;
    gRpxXml.OpenTable(f, table);

    const std::pair<int, int> matchStops[] = {{3, kRpxAlignRight}, {14, kRpxAlignLeft},  {3, kRpxAlignRight},
                                              {30, kRpxAlignLeft}, {3, kRpxAlignCenter}, {6, kRpxAlignCenter}};
    gRpxXml.OpenRuler(f);
    for (const auto& [width, align] : matchStops) gRpxXml.Tab(f, width, align);
    if (!st.sandvb) gRpxXml.Tab(f, 3 * st.singles, kRpxAlignCenter);
    if (!st.squash) {
        gRpxXml.Tab(f, 2, kRpxAlignCenter);
        gRpxXml.Tab(f, st.sandvb ? 12 : 9, kRpxAlignCenter);
    }
    gRpxXml.CloseRuler(f);

    gRpxXml.font.bold = 1;
    gRpxXml.OpenHeaderRow(f);
    for (int i = 0; i < 6; ++i) gRpxXml.HeaderCell(f, "");
    if (!st.sandvb) gRpxXml.HeaderCell(f, "Singles");
    if (!st.squash) {
        gRpxXml.HeaderCell(f, "");
        gRpxXml.HeaderCell(f, "Doubles");
    }
    gRpxXml.CloseHeaderRow(f);

    gRpxXml.OpenRuler(f);
    for (const auto& [width, align] : matchStops) gRpxXml.Tab(f, width, align);
    if (!st.sandvb)
        for (int i = 0; i < st.singles; ++i) gRpxXml.Tab(f, 3, kRpxAlignCenter);
    if (!st.squash) {
        gRpxXml.Tab(f, 2, kRpxAlignCenter);
        for (int i = 0; i < st.doubles; ++i) gRpxXml.Tab(f, 3, kRpxAlignCenter);
    }
    gRpxXml.CloseRuler(f);

    RpxReRuleRows(f, RpxRowRules::kBelow);
    gRpxXml.font.bold = 1;
    gRpxXml.OpenHeaderRow(f);
    for (const char* text : {"", "Date", "", "Opponent", "", "Score"}) gRpxXml.HeaderCell(f, text);
    if (!st.sandvb) {
        for (int i = 1; i <= st.singles; ++i) {
            if (i == 10)
                gRpxXml.HeaderCell(f, "Exh");
            else
                gRpxXml.HeaderCellInt(f, i);
        }
    }
    if (!st.squash) {
        gRpxXml.HeaderCell(f, "");
        for (int i = 1; i <= st.doubles; ++i) {
            if (i == 6)
                gRpxXml.HeaderCell(f, "Ext");
            else
                gRpxXml.HeaderCellInt(f, i);
        }
    }
    gRpxXml.CloseHeaderRow(f);
    RpxReRuleRows(f, RpxRowRules::kNone);
    gRpxXml.font.bold = 0;
}

// "sus", "W", " L" or "  T".
std::string ResultText(const MoxtnGame& match, int result) {
    if (match.suspended) return "sus";
    if (result == kResultWon) return "W";
    if (result == kResultLost) return " L";
    return "  T";
}

}  // namespace

bool WriteTeamMatchByMatchReport(const MainOptions& options, MoxtnSeason& season, const std::string& path,
                                 std::string* error) {
    LeftOutRun leftOut("Team match-by-match");
    TeamGbgState st;
    st.squash = options.squash;
    st.sandvb = options.sandvb;
    st.singles = st.squash ? 10 : 6;
    st.doubles = st.sandvb ? 6 : 3;
    ReportRun run;
    if (!run.Open(options, path, ChooseReportForm(true), error)) return false;
    st.run = &run;
    ScopedValue scope(gState, &st);
    std::FILE* kept = season.reportFile;
    season.reportFile = run.file();
    if (run.Xml()) {
        XmlHeader(season, st);
    } else if (run.form() == ReportForm::kTabbed) {
        TabbedHeader(season, st);
    } else {
        MarkupHeader(season, st);
    }
    CompileSeason(options, season, std::string(FieldText(season.team.id)), WriteTeamMatchByMatchRow);
    if (run.Xml()) gRpxXml.CloseTable(run.file());
    WriteScheduleLegend(run);
    season.reportFile = kept;
    const bool ok = run.Close(error);
    if (ok) leftOut.Finish("");
    return ok;
}

namespace {

// The result columns of a played match's row.
struct PlayedRow {
    std::string mark;
    int own = 0;
    int opp = 0;
    std::string nat;
    std::string reg;
};

void XmlPlayedCells(std::FILE* f, const TeamGbgState& st, MoxtnGame& match, int side, const PlayedRow& row) {
    gRpxXml.font.size = kCellSize;
    gRpxXml.Cell(f, StrTrim(row.mark));
    gRpxXml.Cell(f, Format("%i-%i", row.own, row.opp));
    if (!st.sandvb) {
        for (int p = 1; p <= st.singles; ++p) {
            gRpxXml.font.size = kCellSize;
            gRpxXml.Cell(f, TeamSinglesCell(match, side, p));
        }
    }
    if (!st.squash) {
        gRpxXml.Cell(f, "");
        for (int p = 1; p <= st.doubles; ++p) {
            gRpxXml.font.size = kCellSize;
            gRpxXml.Cell(f, TeamDoublesCell(match, side, p));
        }
    }
}

std::string TabbedPlayedCells(const TeamGbgState& st, MoxtnGame& match, int side, const PlayedRow& row) {
    std::string line = Format("%s\t%i-%i\t", row.mark.c_str(), row.own, row.opp);
    if (!st.sandvb)
        for (int p = 1; p <= st.singles; ++p) line += TeamSinglesCell(match, side, p) + "\t";
    if (!st.squash)
        for (int p = 1; p <= st.doubles; ++p) line += TeamDoublesCell(match, side, p) + "\t";
    return line + row.nat + "\t" + row.reg + "\t";
}

std::string MarkupPlayedCells(const TeamGbgState& st, MoxtnGame& match, int side, const PlayedRow& row) {
    std::string line = Format("%-3s %2i-%-2i ", row.mark.c_str(), row.own, row.opp);
    for (int p = 1; p <= st.singles; ++p) line += Format("%1s%-2s ", "", TeamSinglesCell(match, side, p).c_str());
    if (!st.squash) {
        line += "  ";
        for (int p = 1; p <= st.doubles; ++p) line += Format("%1s%-2s ", "", TeamDoublesCell(match, side, p).c_str());
    }
    return line + Format("%4s ", row.nat.c_str()) + Format("%4s ", row.reg.c_str());
}

}  // namespace

void WriteTeamMatchByMatchRow(MoxtnSeason& season, MoxtnGame& match, int side) {
    if (!gState) return;
    // Tournaments are individual-only from their creation; one that is not
    // has no side of the team (side -1) and so no row either.
    if (match.indivonly || match.IsTournament() || (side != 0 && side != 1)) return;
    const TeamGbgState& st = *gState;
    ReportRun& run = *st.run;
    std::FILE* f = run.file();
    if (run.Xml()) gRpxXml.OpenRow(f);

    int conference = 0, site = 0, result = kResultUnplayed;
    GetMatchOutcome(season, side, conference, site, result);
    const std::string marks = MatchMarks(match);
    const bool tabbed = run.form() == ReportForm::kTabbed;
    const std::string date = tabbed ? std::string(match.GameDate()) : DottedDate(match.GameDate(), 12);
    const std::string siteWord = SiteWord(site);
    std::string opponent = OpponentText(match, side, site == kSiteHome);

    std::string line;
    if (run.Xml()) {
        for (const std::string& cell : {marks, date, siteWord, opponent}) gRpxXml.Cell(f, cell);
    } else if (tabbed) {
        line = Format("%s\t%s\t%s\t%s\t", marks.c_str(), date.c_str(), siteWord.c_str(), opponent.c_str());
    } else {
        line = Format("%3s%-12s %2s %-30s ", marks.c_str(), date.c_str(), siteWord.c_str(),
                      DotFilled(opponent, 30).c_str());
    }

    if (match.IsPlayed()) {
        const PlayedRow row{ResultText(match, result), match.FinalScore(side), match.FinalScore(side ^ 1),
                            match.TeamNatRankPrefix(side), match.TeamRegRankPrefix(side)};
        if (run.Xml())
            XmlPlayedCells(f, st, match, side, row);
        else if (tabbed)
            line += TabbedPlayedCells(st, match, side, row);
        else
            line += MarkupPlayedCells(st, match, side, row);
    } else {
        const std::string time(match.GameTime());
        const std::string location(match.Location());
        const std::string when = StrIsBlank(location) ? time : Format("%s (%s)", time.c_str(), location.c_str());
        if (run.Xml()) {
            gRpxXml.Cell(f, "");
            gRpxXml.Text(f, when, true);
        } else {
            line += when;
        }
    }
    if (run.Xml())
        gRpxXml.CloseRow(f);
    else
        run.DataLine(line);
}
