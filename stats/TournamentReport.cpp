// The results of a tournament: the whole report, with its lines-per-inch
// choice and page breaks, and the one-team fragment of the season box scores.
#include <string>
#include <string_view>
#include <vector>

#include "common/HtmlText.h"
#include "common/RpxXml.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "platform/core/AsciiCase.h"
#include "season/MainOptions.h"
#include "stats/LineOutcome.h"
#include "stats/MatchReports.h"
#include "stats/ReportRun.h"
#include "stats/Season.h"

namespace {

constexpr int kBodySize = 9;

constexpr int kStartLinesPerInch = 6;

// The lines per inch that carry over from one report to the next: the title
// block of a report in report XML is written at the spacing the last report
// XML section chose, until its own first section chooses.
int gCarriedLinesPerInch = kStartLinesPerInch;

// The writer state of one report or fragment run, made by the run.
struct TourReportRun {
    ReportRun* run = nullptr;
    MoxtnGame* match = nullptr;
    bool fragment = false;
    std::string filterTeam;  // the season team, in the fragment
    int lineCount = 0;
    // Chosen by each section of the report: paging, and in report XML the
    // spacing of the title block and after a page break, which starts at the
    // spacing carried from the last report.
    bool paging = false;
    int linesPerInch = kStartLinesPerInch;
    // Per section.
    int rows = 0;
    std::string pendingHeading;
};

template <int Players>
bool IsHeadingLine(const LineRecord<Players>& line) {
    return FieldText(line.asflight) == "-";
}

template <int Players>
bool IsResultLine(const LineRecord<Players>& line) {
    if (IsHeadingLine(line)) return false;
    for (int k = 0; k < Players; ++k)
        if (FieldBlank(line.name[k])) return false;
    return true;
}

template <int Players, int Count>
int CountRows(const LineRecord<Players> (&lines)[Count]) {
    int n = 0;
    for (const auto& line : lines)
        if (IsHeadingLine(line) || IsResultLine(line)) ++n;
    return n;
}

// The title block, repeated after every page break: the title, the
// tournament's name, and its date and place. Report XML keeps the titles in
// a titles element of its own, which the viewer repeats on every page.
void WriteTournamentTitleBlock(TourReportRun& st) {
    ReportRun& run = *st.run;
    ReportOut& out = run.Out();
    const MoxtnGame& m = *st.match;
    std::string site = m.DateAtSite();
    if (!StrIsBlank(m.Arena())) site += Format(" (%s)", m.Arena());
    const std::string titles[] = {"Tennis Tournament Results", m.TournamentName(), site};
    if (run.Xml()) {
        out.Font("", 11, 1);
        out.OpenTitles();
        for (const std::string& title : titles) out.Title(title);
        out.CloseTitles();
        out.Font("", kBodySize, 0);
        out.LinesPerInch(st.linesPerInch);
        out.EmptyLine();
    } else {
        out.Size(11);
        out.LinesPerInch(5);
        run.Put("<bold>\n");
        for (const std::string& title : titles) out.Text(title);
        run.Put("\n</bold>\n");
    }
}

// A new page, which starts with the title block. A fragment stands inside
// another report or page and never breaks it.
void WritePageBreak(TourReportRun& st) {
    if (st.fragment) return;
    ReportRun& run = *st.run;
    ReportOut& out = run.Out();
    out.Page();
    if (run.Xml()) {
        // Back to the viewer's spacing for the titles, then the section's.
        out.LinesPerInch(0);
        WriteTournamentTitleBlock(st);
        out.LinesPerInch(st.linesPerInch);
    } else {
        WriteTournamentTitleBlock(st);
        out.Size(kBodySize);
        out.LinesPerInch(6);
    }
}

// The heading of the singles or the doubles: in report XML a bordered box of
// width characters at 2.5 inches, followed by the narrow font when asked.
void WriteSectionHeading(TourReportRun& st, const char* heading, int width, bool narrowFont) {
    ReportRun& run = *st.run;
    ReportOut& out = run.Out();
    out.Size(10);
    if (run.Xml()) {
        out.Indent("2.50");
        out.TextTable(heading, width, 1, kRpxAlignLeft, 5, 0);
        if (narrowFont) out.Font("Arial Narrow");
        out.Indent("left");
    } else {
        out.LinesPerInch(5);
        run.BannerLine(std::string(" ") + heading + " ");
    }
    out.Size(kBodySize);
}

// Lines per inch and paging of a section of rows rows.
void ChooseSectionDensity(TourReportRun& st, int rows) {
    st.paging = false;
    int lpi = 6;
    if (rows > 65)
        st.paging = true;
    else if (rows > 55)
        lpi = 7;
    st.run->Out().LinesPerInch(lpi);
    // Only the report XML title block sets the spacing again, after a break
    // and at the start of the next report.
    if (st.run->Xml()) st.linesPerInch = lpi;
}

void WriteHeadingLine(TourReportRun& st, const std::string& heading, const std::string& subheading) {
    ReportRun& run = *st.run;
    if (st.rows >= 54 && st.paging) {
        WritePageBreak(st);
        st.rows = 0;
    }
    std::string text = heading;
    if (!StrIsBlank(subheading)) text += " -- " + subheading;
    if (run.Markup()) {
        run.Put("<bold>\n");
        run.Out().Text(text);
        run.Put("</bold>\n");
    } else if (st.fragment) {
        // Written with the season team's lines under it, if it has any.
        st.pendingHeading = text;
    } else {
        run.Out().Indent("left");
        run.Out().BoldText(text);
    }
    ++st.rows;
}

// One result text: the label in its first four characters, then a blank and
// the result. Report XML: the result at 0.3 inches (a fragment's pending
// heading in italics before it), the label in small letters at the margin.
void WriteXmlResultLine(TourReportRun& st, const std::string& text) {
    ReportOut& out = st.run->Out();
    if (st.fragment && !StrIsBlank(st.pendingHeading)) {
        out.font().italic = 1;
        out.Text(st.pendingHeading);
        out.font().italic = 0;
        st.pendingHeading.clear();
    }
    out.Indent("0.30");
    out.PlacedText(text.size() > 4 ? text.substr(4) : std::string(), true);
    out.Indent("left");
    out.Text(platform::AsciiLower(text.substr(0, 4)));
}

// HTML: the heading in italics, "label - result".
void WriteHtmlResultLine(TourReportRun& st, const std::string& text) {
    ReportRun& run = *st.run;
    if (!StrIsBlank(st.pendingHeading)) run.Put("<i>" + HtmlEscape(st.pendingHeading) + "</i><br>\n");
    const std::string label = StrTrimRight(platform::AsciiLower(text.substr(0, 4)));
    if (!StrIsBlank(label)) run.Put(HtmlEscape(label) + " - ");
    run.Put(HtmlEscape(text.size() > 5 ? text.substr(5) : std::string()) + "<br>\n");
}

void WriteResultText(TourReportRun& st, const std::string& text, bool decided) {
    ReportRun& run = *st.run;
    const std::string line = decided ? text : text + " no result";
    switch (run.form()) {
        case ReportForm::kXml: WriteXmlResultLine(st, line); break;
        case ReportForm::kHtml: WriteHtmlResultLine(st, line); break;
        case ReportForm::kMarkup:
        case ReportForm::kTabbed: run.Out().Text(line); break;
    }
    ++st.lineCount;
}

std::string TeamText(MoxtnGame& match, const char* teamId) {
    const std::string id(FieldText(teamId, sizeof(SinglesLineRecord::teamId[0])));
    const TourTeamRecord* team = match.FindTourTeam(id);
    return team ? std::string(FieldText(team->name)) : id;
}

// Names of one side as written: "name" for singles, "first/second" for
// doubles.
template <int Players>
std::string SideNames(const LineRecord<Players>& line, int side) {
    if constexpr (Players == 2)
        return std::string(FieldText(line.name[side]));
    else
        return std::string(FieldText(line.name[2 * side])) + "/" + std::string(FieldText(line.name[2 * side + 1]));
}

template <int Players>
std::string RankPrefix(const MoxtnGame& m, int side, const LineRecord<Players>& line) {
    if constexpr (Players == 2)
        return m.SinglesRankPrefix(side, line);
    else
        return m.DoublesRankPrefix(side, line);
}

// The result of a line without its label: the winner's side first, the
// result word and the score part; "side vs. side" when undecided.
template <int Players>
std::string ResultText(MoxtnGame& m, const LineRecord<Players>& line, bool& decided) {
    const LineOutcome out = DecideLine(line);
    auto side = [&](int s) {
        return RankPrefix(m, s, line) + SideNames(line, s) + " (" + TeamText(m, line.teamId[s]) + ")";
    };
    decided = out.Decided();
    if (!decided) return side(0) + " vs. " + side(1);
    return side(out.First()) + " " + out.ResultWord() + " " + side(out.Second()) +
           LineScoreText(line, out, LineWordsOf::kTournament);
}

template <int Players, int Count>
void WriteSection(TourReportRun& st, LineRecord<Players> (&lines)[Count]) {
    MoxtnGame& m = *st.match;
    for (auto& line : lines) {
        if (st.fragment) st.rows = 0;
        if (IsHeadingLine(line)) {
            WriteHeadingLine(st, std::string(FieldText(line.name[0])), std::string(FieldText(line.name[Players / 2])));
            continue;
        }
        if (!IsResultLine(line)) continue;
        if (st.fragment && FieldText(line.teamId[0]) != st.filterTeam && FieldText(line.teamId[1]) != st.filterTeam)
            continue;
        if (st.rows >= 55 && st.paging) {
            WritePageBreak(st);
            st.rows = 0;
        }
        ++st.rows;
        const std::string label(FieldText(line.asflight));
        bool decided = false;
        const std::string result = ResultText(m, line, decided);
        const std::string text = Format("%-4s %s", label.c_str(), result.c_str());
        WriteResultText(st, text, decided);
    }
}

template <int Players, int Count>
void StartSection(TourReportRun& st, LineRecord<Players> (&lines)[Count]) {
    st.rows = 0;
    st.pendingHeading.clear();
    WriteSection(st, lines);
}

// One section's lines of the state's match.
void WriteTournamentSingles(TourReportRun& st) { StartSection(st, st.match->singles); }
void WriteTournamentDoubles(TourReportRun& st) { StartSection(st, st.match->doubles); }

// The notes under their heading.
void WriteTournamentNotes(TourReportRun& st) {
    ReportRun& run = *st.run;
    ReportOut& out = run.Out();
    if (run.Xml()) {
        out.EmptyLine();
        out.Size(10);
        out.Text("Tournament notes:");
    } else {
        out.Size(10);
        out.LinesPerInch(5);
        run.BannerLine(" Tournament notes ");
        out.Size(kBodySize);
        out.LinesPerInch(6);
    }
    for (const std::string& note : st.match->BoxNotes()) out.Text(note);
}

}  // namespace

std::string TournamentLineText(MoxtnGame& match, const SinglesLineRecord& line, bool& decided) {
    return ResultText(match, line, decided);
}

std::string TournamentLineText(MoxtnGame& match, const DoublesLineRecord& line, bool& decided) {
    return ResultText(match, line, decided);
}

bool IsTournamentHeadingLine(const SinglesLineRecord& line) { return IsHeadingLine(line); }
bool IsTournamentHeadingLine(const DoublesLineRecord& line) { return IsHeadingLine(line); }
bool IsTournamentResultLine(const SinglesLineRecord& line) { return IsResultLine(line); }
bool IsTournamentResultLine(const DoublesLineRecord& line) { return IsResultLine(line); }

int CountTournamentSinglesRows(const MoxtnGame& match) { return CountRows(match.singles); }

int CountTournamentDoublesRows(const MoxtnGame& match) { return CountRows(match.doubles); }

int TournamentLinesPerInch() { return gCarriedLinesPerInch; }

void ResetTournamentReportState() { gCarriedLinesPerInch = kStartLinesPerInch; }

bool WriteTournamentBoxScore(const MainOptions& options, MoxtnGame& match, const std::string& path,
                             std::string* error) {
    ReportRun run;
    if (!run.Open(options, path, ChooseReportForm(false), error)) return false;
    TourReportRun st;
    st.run = &run;
    st.match = &match;
    st.linesPerInch = gCarriedLinesPerInch;
    const int singlesRows = CountTournamentSinglesRows(match);
    const int doublesRows = CountTournamentDoublesRows(match);
    WriteTournamentTitleBlock(st);
    if (SportOf(match).ShowsSingles()) {
        WriteSectionHeading(st, "Singles competition", 20, false);
        ChooseSectionDensity(st, singlesRows);
        WriteTournamentSingles(st);
        run.Out().EmptyLine();
    }
    if (singlesRows + doublesRows > 50) WritePageBreak(st);
    if (SportOf(match).ShowsDoubles()) {
        WriteSectionHeading(st, "Doubles competition", 22, true);
        ChooseSectionDensity(st, doublesRows);
        WriteTournamentDoubles(st);
        run.Out().EmptyLine();
    }
    WriteTournamentNotes(st);
    gCarriedLinesPerInch = st.linesPerInch;
    return run.Close(error);
}

int WriteTournamentResultsFragment(const MainOptions& options, MoxtnGame& match, std::FILE* file, bool html) {
    ReportRun run;
    run.Attach(options, file, html ? ReportForm::kHtml : ChooseReportForm(false));
    TourReportRun st;
    st.run = &run;
    st.match = &match;
    st.fragment = true;
    st.filterTeam = std::string(FieldText(gSeason.team.id));
    auto heading = [&](const char* text) {
        run.Out().Text(text);
        ++st.lineCount;
    };
    if (SportOf(match).ShowsSingles()) {
        heading("Singles competition");
        WriteTournamentSingles(st);
    }
    if (SportOf(match).ShowsDoubles()) {
        heading("Doubles competition");
        WriteTournamentDoubles(st);
    }
    return st.lineCount;
}
