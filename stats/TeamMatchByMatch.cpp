// The team match-by-match report: one row per dual match of the team's
// season with the result, the score and how every singles and doubles
// position went, then the schedule legend.
#include <string>
#include <utility>
#include <vector>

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
#include "stats/ReportRun.h"
#include "stats/ReportValues.h"
#include "stats/Season.h"
#include "stats/TitleBlocks.h"

namespace {

constexpr const char* kTitle = "Team Match-by-Match";
constexpr int kCellSize = 8;  // report XML cells: one below the markup's 9

// Declared ahead because TeamLayout's functions take a TeamGbgRun, which in turn points to a
// TeamLayout.
struct TeamGbgRun;

// The result columns of a played match's row.
struct PlayedRow {
    // The row writer fills this struct by position, so the order of the fields must not change
    // without changing that list too.
    std::string mark;
    int own = 0;
    int opp = 0;
    // The two rank texts appear in the markup and tab forms; the report XML row does not write
    // them.
    std::string nat;
    std::string reg;
};

// What one match's row says, before a form sets it out.
struct TeamRow {
    std::string marks;
    std::string date;  // as entered; markup and report XML fill it with dots
    std::string site;
    std::string opponent;
    // Decides which of the next two fields holds something: result when true, when if not.
    bool played = false;
    PlayedRow result;  // a played match
    std::string when;  // a match still to play: its time and place
};

// How the run's form sets out the column headings and a match's row: a
// padded markup line, a tab-separated line or a report XML table row.
struct TeamLayout {
    // The header is called once before the season is compiled, the row once per match listed. The
    // row also gets the match and the side, because the position cells are read from the match
    // while the row is written.
    void (*header)(const TeamGbgRun& st);
    void (*row)(const TeamGbgRun& st, MoxtnGame& match, int side, const TeamRow& row);
};

// The settings of one run, made by the run and given to the row writer.
struct TeamGbgRun {
    // Both pointers must be set before the layout is used, as the header and row functions follow
    // them without a test.
    ReportRun* run = nullptr;
    const TeamLayout* layout = nullptr;
    Sport sport = kTennis;
};

// Defined at the end of the file, after the report function that calls it.
void WriteTeamMatchByMatchRow(const TeamGbgRun& st, MoxtnSeason& season, MoxtnGame& match, int side);

void MarkupHeader(const TeamGbgRun& st) {
    ReportRun& run = *st.run;
    ReportOut& out = run.Out();
    out.Size(9);
    out.LinesPerInch(7);
    run.Put("<bold>\n<rev>\n");
    if (st.sport.ShowsDoubles()) {
        // The blanks follow the caption line below: 50 characters up to the opponent and 10 for
        // result and score. SINGLES then fills 24, six positions of 4, and DOUBLES 12, three
        // positions of 4.
        run.Line(Format("%3s%-12s %2s %-30s ", "", "", "", "") + Format("%-3s %5s ", "", "") +
                 "        SINGLES         " + "  " + "  DOUBLES   ");
    }
    std::string line = Format("%3s%-12s %2s %-30s ", "", "Date", "", "Opponent") + Format("%-3s %5s ", "", "Score");
    // A one-digit position takes 4 characters, the same as "%1s%-2s " in MarkupPlayedCells.
    for (int i = 1; i <= st.sport.SinglesPositions(); ++i) line += Format("%1s%i%1s ", "", i, "");
    if (st.sport.ShowsDoubles()) {
        line += "  ";
        for (int i = 1; i <= st.sport.DoublesPositions(); ++i) line += Format("%1s%i%1s ", "", i, "");
    }
    line += "Natl Rgnl ";
    run.Line(line);
    run.Put("</rev>\n</bold>\n");
    out.LinesPerInch(6);
}

void TabbedHeader(const TeamGbgRun& st) {
    ReportRun& run = *st.run;
    // Six tabs pass over the marks, date, site, opponent, result and score fields, so the group
    // name starts at the first position.
    std::string banner = "\t\t\t\t\t\t";
    if (st.sport.IsSquash())
        banner += "SINGLES\t\t\t\t\t\t\t\t\t";
    else if (st.sport.IsSandVb())
        banner += "DOUBLES\t\t\t\t\t\t\t";
    else
        banner += "SINGLES\t\t\t\t\t\tDOUBLES\t\t\t\t";
    run.Line(banner);
    std::string line = "\tDate\t\tOpponent\t\tScore\t";
    // These branches have to agree with ShowsSingles and ShowsDoubles, which decide in
    // TabbedPlayedCells which positions a row writes.
    if (st.sport.IsSquash()) {
        for (int i = 1; i <= st.sport.SinglesPositions(); ++i) line += Format("%i\t", i);
    } else if (st.sport.IsSandVb()) {
        for (int i = 1; i <= st.sport.DoublesPositions(); ++i) line += Format("%i\t", i);
    } else {
        for (int i = 1; i <= st.sport.SinglesPositions(); ++i) line += Format("%i\t", i);
        for (int i = 1; i <= st.sport.DoublesPositions(); ++i) line += Format("%i\t", i);
    }
    line += "Natl\tRgnl\t";
    run.Line(line);
}

// The table's column stops: the match columns, then the positions, either
// one stop over each group (the group headings' row) or one per position.
void XmlRuler(ReportOut& out, const TeamGbgRun& st, bool perPosition) {
    // Six stops in the order of the row's cells: marks, date, site, opponent, result, score.
    static constexpr std::pair<int, int> kMatchStops[] = {{3, kRpxAlignRight},  {14, kRpxAlignLeft},
                                                          {3, kRpxAlignRight},  {30, kRpxAlignLeft},
                                                          {3, kRpxAlignCenter}, {6, kRpxAlignCenter}};
    out.OpenRuler();
    for (const auto& [width, align] : kMatchStops) out.Tab(width, align);
    if (st.sport.ShowsSingles()) {
        // Both choices take the same room: six positions give one stop of 18 or six stops of 3.
        if (perPosition)
            for (int i = 0; i < st.sport.SinglesPositions(); ++i) out.Tab(3, kRpxAlignCenter);
        else
            out.Tab(3 * st.sport.SinglesPositions(), kRpxAlignCenter);
    }
    if (st.sport.ShowsDoubles()) {
        // A narrow stop between the groups. Each row with doubles columns has to write an empty
        // cell for it, or the doubles would start one column too early.
        out.Tab(2, kRpxAlignCenter);
        if (perPosition)
            for (int i = 0; i < st.sport.DoublesPositions(); ++i) out.Tab(3, kRpxAlignCenter);
        else
            out.Tab(st.sport.IsSandVb() ? 12 : 9, kRpxAlignCenter);
    }
    out.CloseRuler();
}

// Position headings 1 to count; position named is headed by its name.
void XmlPositionHeadings(ReportOut& out, int count, int named, const char* name) {
    for (int i = 1; i <= count; ++i) {
        if (i == named)
            out.HeaderCell(name);
        else
            out.HeaderCellInt(i);
    }
}

void XmlHeader(const TeamGbgRun& st) {
    ReportOut& out = st.run->Out();
    out.LinesPerInch(6);
    out.EmptyLine();
    RpxTable table;
    table.shading = 2;
    table.padding = 2;
    out.OpenTable(table);

    // The first ruler serves only the group headings. It is replaced before the captions, which
    // need one stop per position, and the match rows then use that second ruler.
    XmlRuler(out, st, false);
    out.font().bold = 1;
    out.OpenHeaderRow();
    // One empty cell for each of the six match columns, so that the group names start over the
    // positions.
    for (int i = 0; i < 6; ++i) out.HeaderCell("");
    if (st.sport.ShowsSingles()) out.HeaderCell("Singles");
    if (st.sport.ShowsDoubles()) {
        out.HeaderCell("");
        out.HeaderCell("Doubles");
    }
    out.CloseHeaderRow();

    XmlRuler(out, st, true);
    // Set after the group headings are closed, so the rule falls under the captions only; rule and
    // bold are both taken off again before the match rows.
    out.ReRuleRows(RpxRowRules::kBelow);
    out.font().bold = 1;
    out.OpenHeaderRow();
    for (const char* text : {"", "Date", "", "Opponent", "", "Score"}) out.HeaderCell(text);
    if (st.sport.ShowsSingles()) XmlPositionHeadings(out, st.sport.SinglesPositions(), kExhibitionPosition, "Exh");
    if (st.sport.ShowsDoubles()) {
        out.HeaderCell("");
        XmlPositionHeadings(out, st.sport.DoublesPositions(), kExtraPairPosition, "Ext");
    }
    out.CloseHeaderRow();
    out.ReRuleRows(RpxRowRules::kNone);
    out.font().bold = 0;
}

void XmlPlayedCells(ReportOut& out, const TeamGbgRun& st, MoxtnGame& match, int side, const PlayedRow& row) {
    out.font().size = kCellSize;
    // ResultText pads its marks for the markup line. This column is centred, so the blanks are
    // trimmed: "  T" becomes "T".
    out.Cell(StrTrim(row.mark));
    out.Cell(Format("%i-%i", row.own, row.opp));
    if (st.sport.ShowsSingles()) {
        for (int p = 1; p <= st.sport.SinglesPositions(); ++p) {
            out.font().size = kCellSize;
            out.Cell(TeamSinglesCell(match, side, p));
        }
    }
    if (st.sport.ShowsDoubles()) {
        out.Cell("");
        for (int p = 1; p <= st.sport.DoublesPositions(); ++p) {
            out.font().size = kCellSize;
            out.Cell(TeamDoublesCell(match, side, p));
        }
    }
}

void XmlRow(const TeamGbgRun& st, MoxtnGame& match, int side, const TeamRow& row) {
    ReportOut& out = st.run->Out();
    out.OpenRow();
    for (const std::string& cell : {row.marks, DottedDate(row.date, 12), row.site, row.opponent}) out.Cell(cell);
    if (row.played) {
        XmlPlayedCells(out, st, match, side, row.result);
    } else {
        // Without a result the mark's cell stays empty, and the time and place follow as one text
        // in place of the score and the positions.
        out.Cell("");
        out.PlacedText(row.when, true);
    }
    out.CloseRow();
}

std::string TabbedPlayedCells(const TeamGbgRun& st, MoxtnGame& match, int side, const PlayedRow& row) {
    std::string line = Format("%s\t%i-%i\t", row.mark.c_str(), row.own, row.opp);
    // The tab form has no spacer field between singles and doubles, and neither does its header.
    if (st.sport.ShowsSingles())
        for (int p = 1; p <= st.sport.SinglesPositions(); ++p) line += TeamSinglesCell(match, side, p) + "\t";
    if (st.sport.ShowsDoubles())
        for (int p = 1; p <= st.sport.DoublesPositions(); ++p) line += TeamDoublesCell(match, side, p) + "\t";
    return line + row.nat + "\t" + row.reg + "\t";
}

void TabbedRow(const TeamGbgRun& st, MoxtnGame& match, int side, const TeamRow& row) {
    const std::string line =
        Format("%s\t%s\t%s\t%s\t", row.marks.c_str(), row.date.c_str(), row.site.c_str(), row.opponent.c_str());
    // For a match still to play the time and place start in the result field, and the line has no
    // position or rank fields.
    st.run->Out().Text(line + (row.played ? TabbedPlayedCells(st, match, side, row.result) : row.when));
}

std::string MarkupPlayedCells(const TeamGbgRun& st, MoxtnGame& match, int side, const PlayedRow& row) {
    // Ten characters, as in the header: a 5-2 win gives "W    5-2  ".
    std::string line = Format("%-3s %2i-%-2i ", row.mark.c_str(), row.own, row.opp);
    for (int p = 1; p <= st.sport.SinglesPositions(); ++p)
        line += Format("%1s%-2s ", "", TeamSinglesCell(match, side, p).c_str());
    if (st.sport.ShowsDoubles()) {
        line += "  ";
        for (int p = 1; p <= st.sport.DoublesPositions(); ++p)
            line += Format("%1s%-2s ", "", TeamDoublesCell(match, side, p).c_str());
    }
    return line + Format("%4s ", row.nat.c_str()) + Format("%4s ", row.reg.c_str());
}

void MarkupRow(const TeamGbgRun& st, MoxtnGame& match, int side, const TeamRow& row) {
    // The same format as the header's, so the two must be changed together. Date and opponent are
    // filled with dots to their widths of 12 and 30.
    const std::string line = Format("%3s%-12s %2s %-30s ", row.marks.c_str(), DottedDate(row.date, 12).c_str(),
                                    row.site.c_str(), DotFilled(row.opponent, 30).c_str());
    st.run->Out().Text(line + (row.played ? MarkupPlayedCells(st, match, side, row.result) : row.when));
}

constexpr TeamLayout kMarkupLayout{MarkupHeader, MarkupRow};
constexpr TeamLayout kTabbedLayout{TabbedHeader, TabbedRow};
constexpr TeamLayout kXmlLayout{XmlHeader, XmlRow};

// The result refers to a constant of this file, so the run can keep its address. A new form needs
// a layout constant and a case here, or it gets the markup one.
const TeamLayout& LayoutOf(ReportForm form) {
    switch (form) {
        case ReportForm::kXml: return kXmlLayout;
        case ReportForm::kTabbed: return kTabbedLayout;
        case ReportForm::kMarkup:
        case ReportForm::kHtml: break;
    }
    return kMarkupLayout;
}

// "sus", "W", " L" or "  T".
std::string ResultText(const MoxtnGame& match, int result) {
    // Suspension is tested first, whatever the result says. The leading blanks set W, L and T in
    // three different places of the three-character column.
    if (match.suspended) return "sus";
    if (result == kResultWon) return "W";
    if (result == kResultLost) return " L";
    return "  T";
}

}  // namespace

bool WriteTeamMatchByMatchReport(const MainOptions& options, MoxtnSeason& season, const std::string& path,
                                 std::string* error) {
    LeftOutRun leftOut("Team match-by-match");
    TeamGbgRun st;
    st.sport = SportOf(options);
    ReportRun run;
    // Nothing has been written to the season or the report at this point, so a failed open simply
    // returns, with leftOut.Finish not called.
    if (!run.Open(options, path, ChooseReportForm(true), error)) return false;
    st.run = &run;
    // The form is known only once the run is open, so the layout is chosen here, before the title
    // and header.
    st.layout = &LayoutOf(run.form());
    WriteReportTitle(run, season, kTitle, 10, 6);
    st.layout->header(st);
    // The rows are written while the season is being compiled, one callback per match. The
    // callback uses st by reference, and st points to the local run, so neither may be kept beyond
    // this function.
    CompileSeason(options, season, std::string(FieldText(season.team.id)),
                  [&st](MoxtnSeason& s, MoxtnGame& match, int side) { WriteTeamMatchByMatchRow(st, s, match, side); });
    run.Out().CloseTable();
    WriteScheduleLegend(run);
    // The report counts as written only if closing succeeds; that result is returned, and leftOut
    // is finished only then.
    const bool ok = run.Close(error);
    if (ok) leftOut.Finish("");
    return ok;
}

namespace {

void WriteTeamMatchByMatchRow(const TeamGbgRun& st, MoxtnSeason& season, MoxtnGame& match, int side) {
    // Tournaments are individual-only from their creation; one that is not
    // has no side of the team (side -1) and so no row either.
    if (match.indivonly || match.IsTournament() || (side != 0 && side != 1)) return;

    int conference = 0, site = 0, result = kResultUnplayed;
    // Takes the season and the side but not the match, so it belongs here, inside the callback for
    // this match.
    GetMatchOutcome(season, side, conference, site, result);
    TeamRow row;
    row.marks = MatchMarks(match);
    row.date = match.GameDate();
    row.site = SiteWord(site);
    row.opponent = OpponentText(match, side, site == kSiteHome);
    row.played = match.IsPlayed();
    if (row.played) {
        // side ^ 1 turns 0 into 1 and 1 into 0, which holds because other sides have already
        // returned. A match that ended 5 to 2 for side 0 reads 5-2 for side 0 and 2-5 for side 1.
        row.result = {ResultText(match, result), match.FinalScore(side), match.FinalScore(side ^ 1),
                      match.TeamNatRankPrefix(side), match.TeamRegRankPrefix(side)};
    } else {
        row.when = TimeAndPlaceText(match);
    }
    st.layout->row(st, match, side, row);
}

}  // namespace
