// The season results report: one line per match of the team's season with
// the running records, the record summary above and the schedule legend
// below, and (for a beach-volleyball venue) the season box scores, the
// result block of every played match.
#include <string>
#include <vector>

#include "common/GalList.h"
#include "common/HtmlText.h"
#include "common/LineFiles.h"
#include "common/RpxXml.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "season/LeftOut.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "season/MoxUtilities.h"
#include "season/OwnFiles.h"
#include "stats/Compile.h"
#include "stats/MatchByMatch.h"
#include "stats/MatchReports.h"
#include "stats/ReportRun.h"
#include "stats/ReportValues.h"
#include "stats/Season.h"
#include "stats/SeasonResults.h"
#include "stats/TitleBlocks.h"
#include "stats/XmlTable.h"

namespace {

constexpr const char* kTitle = "Season Results";
constexpr int kRowFontSize = 8;  // first and result column of a results row
constexpr int kBoxScorePageLines = 60;
constexpr int kBoxScoreFontSize = 8;
constexpr int kBoxScoreLpi = 7;

// The state of one pass over the season's matches, made by the run and
// given to the per-match callbacks.
struct SeasonResultsRun {
    ReportRun* run = nullptr;
    std::string lastIndivOpponent;  // opponent of the last individual-only dual
    int linesUsed = 0;  // season box scores: lines on the current page
    std::vector<std::string> missingBlocks;  // matches whose block could not be written
    std::string fragError;  // why the first of them could not be
};

// The per-match callbacks of the results lines and the box scores' blocks.
void WriteSeasonResultsLine(SeasonResultsRun& st, MoxtnSeason& season, MoxtnGame& match, int side);
void WriteMatchBoxScoreFragment(SeasonResultsRun& st, MoxtnSeason& season, MoxtnGame& match, int side);

std::string TeamId(const MoxtnSeason& season) { return std::string(FieldText(season.team.id)); }

std::string RecordCell(const TeamTallies& t, int category) {
    WltCount r{t.At(category, kSiteAll, kResultWon), t.At(category, kSiteAll, kResultLost),
               t.At(category, kSiteAll, kResultTied)};
    return RecordText(r);
}

// The conference column shows unless the venue is squash, and for beach
// volleyball only for a conference team.
bool ShowConferenceColumn(const MoxtnSeason& season, const ReportRun& run) {
    if (run.Tabbed()) return true;
    if (run.options().squash) return false;
    if (run.options().sandvb) return season.team.confteam != 0;
    return true;
}

std::string ConferenceLabel(const MoxtnSeason& season) {
    const std::string abb(FieldText(season.team.confabb));
    return StrIsBlank(abb.c_str()) ? "Conf" : StrTrimRight(abb);
}

bool SkipRepeatedIndividualOnly(const SeasonResultsRun& st, const MoxtnGame& match, int side) {
    return side >= 0 && match.indivonly && !st.lastIndivOpponent.empty() &&
           StrTrimRight(std::string(match.TeamId(1 - side))) == st.lastIndivOpponent;
}

void NoteIndividualOnly(SeasonResultsRun& st, const MoxtnGame& match, int side) {
    if (side >= 0 && match.indivonly)
        st.lastIndivOpponent = StrTrimRight(std::string(match.TeamId(1 - side)));
    else
        st.lastIndivOpponent.clear();
}

// Report XML: the results table and its header row.
void OpenResultsTable(ReportOut& out, bool conf, const std::string& label) {
    std::vector<XmlColumn> columns = {{3, kRpxAlignRight, ""},         {14, kRpxAlignLeft, "Date"},
                                      {3, kRpxAlignRight, ""},         {30, kRpxAlignLeft, "Opponent"},
                                      {2, kRpxAlignCenter, ""},        {6, kRpxAlignCenter, "Score"},
                                      {8, kRpxAlignCenter, "Overall"}, {8, kRpxAlignCenter, label},
                                      {7, kRpxAlignCenter, "Nation"},  {7, kRpxAlignCenter, "Region"}};
    if (!conf) columns.erase(columns.begin() + 7);
    OpenHeadedXmlTable(out, columns);
    out.ReRuleRows(RpxRowRules::kNone);
}

// Markup: the reversed header line, then the line spacing by the number of
// entries in the directory's work games list (every match of the directory).
void WriteMarkupColumnHeader(ReportRun& run, bool conf, const std::string& label) {
    ReportOut& out = run.Out();
    out.Size(9);
    out.LinesPerInch(6);
    run.Put("<bold>\n<rev>\n");
    std::string line = Format("%3s%-20s %2s %-30s ", "", "Date", "", "Opponent");
    line += Format("%-3s %5s ", "", "Score");
    line += Format("%8s ", "Overall");
    if (conf) line += Format("%-8s ", StrCenter(label, 8).c_str());
    line += "Nation Region ";
    run.DataLine(line);
    run.Put("</rev>\n</bold>\n");
    const int games = DirectoryWorkGamesCount();
    out.LinesPerInch(games > 60 ? 8 : games >= 48 ? 7 : 6);
}

void WriteColumnHeader(MoxtnSeason& season, ReportRun& run) {
    const bool conf = ShowConferenceColumn(season, run);
    const std::string label = ConferenceLabel(season);
    switch (run.form()) {
        case ReportForm::kTabbed:
            run.Put(Format("\tDate\t\tOpponent\t\tScore\tOverall\t%s\tNation\tRegion\n", label.c_str()));
            break;
        case ReportForm::kXml: OpenResultsTable(run.Out(), conf, label); break;
        case ReportForm::kMarkup:
        case ReportForm::kHtml: WriteMarkupColumnHeader(run, conf, label); break;
    }
}

std::string ResultMarkText(const MoxtnGame& match, int result) {
    std::string mark = match.suspended ? "sus" : result == kResultWon ? "W  " : result == kResultLost ? " L " : "  T";
    if (match.IsForfeited()) mark[2] = 'f';
    return mark;
}

// The heading of one match's block in the season box scores.
std::string BlockHeading(const MoxtnSeason& season, const MoxtnGame& match, int side) {
    if (side < 0) return Format("%s in %s - %s", match.TournamentName(), match.Location(), match.GameDate());
    int conference = 0, site = 0, result = 0;
    GetMatchOutcome(season, side, conference, site, result);
    const char* mark = site == kSiteNeutral ? "vs." : site == kSiteAway ? "at" : "vs";
    return Format("%s %s %s in %s - %s", match.TeamName(side), mark,
                  OpponentText(match, side, site == kSiteHome).c_str(), match.Location(), match.GameDate());
}

// The report's title block; report XML sets the font (when xmlFontSize is
// given) and line spacing of what follows and leaves an empty line.
void WriteTitle(MoxtnSeason& season, ReportRun& run, int xmlLpi, int xmlFontSize = 0) {
    WriteReportTitle(run, season, kTitle, 10, 6);
    if (!run.Xml()) return;
    ReportOut& out = run.Out();
    if (xmlFontSize > 0) out.Font("", xmlFontSize);
    out.LinesPerInch(xmlLpi);
    out.EmptyLine();
}

void WriteBoxScoresPageTop(MoxtnSeason& season, ReportRun& run) {
    WriteTitle(season, run, kBoxScoreLpi, kBoxScoreFontSize);
}

// Writes the season box scores through run (which writes into the season's
// open report file).
void WriteBoxScoresPart(MoxtnSeason& season, SeasonResultsRun& st) {
    ReportRun& run = *st.run;
    st.linesUsed = 0;
    WriteBoxScoresPageTop(season, run);
    CompileSeason(run.options(), season, TeamId(season));
    WriteTeamRecordLines(season, run, {.emptyLineAfter = true});
    st.lastIndivOpponent.clear();
    CompileSeason(run.options(), season, TeamId(season), [&st](MoxtnSeason& s, MoxtnGame& match, int side) {
        WriteMatchBoxScoreFragment(st, s, match, side);
    });
}

// The status line after a run: "Complete", or what is missing, with what
// the run left out.
void ReportMissingBlocks(const SeasonResultsRun& st, LeftOutRun& leftOut) {
    if (st.missingBlocks.empty()) {
        leftOut.Finish("Complete");
        return;
    }
    // Inside a larger run (a web page) the run names the missing blocks.
    if (!leftOut.Outermost())
        for (const std::string& id : st.missingBlocks)
            LeftOutRun::Note(LeftOutKind::kMatch, id, "its box score could not be written");
    std::string ids;
    for (const std::string& id : st.missingBlocks) ids += (ids.empty() ? "" : ", ") + id;
    leftOut.Finish("Season box scores incomplete: " + PathInText(kBoxScoreScratchFileName) +
                   " could not be written: " + st.fragError + "; no block for " + ids);
}

}  // namespace

bool WriteSeasonResultsReport(const MainOptions& options, MoxtnSeason& season, const std::string& path,
                              std::string* error) {
    LeftOutRun leftOut("Season results");
    ReportRun run;
    if (!run.Open(options, path, ChooseReportForm(true), error)) return false;
    SeasonResultsRun st;
    st.run = &run;
    WriteTitle(season, run, 6);
    CompileSeason(options, season, TeamId(season));
    WriteTeamRecordLines(season, run, {.emptyLineAfter = true});
    WriteColumnHeader(season, run);
    st.lastIndivOpponent.clear();
    CompileSeason(options, season, TeamId(season),
                  [&st](MoxtnSeason& s, MoxtnGame& match, int side) { WriteSeasonResultsLine(st, s, match, side); });
    run.Out().CloseTable();
    WriteScheduleLegend(run);
    if (options.sandvb) {
        run.Out().Page();
        WriteBoxScoresPart(season, st);
    }
    const bool ok = run.Close(error);
    if (ok) ReportMissingBlocks(st, leftOut);
    return ok;
}

namespace {

// What one results line shows: marks, date, where and opponent, then for a
// played team match the result, score, running records and ranks, else
// the time and place.
struct ResultsLine {
    std::string marks;
    std::string date;
    const char* siteMark = "";
    std::string opponent;
    bool teamResult = false;
    std::string mark;  // "W  ", " L ", "  T", "sus", with "f" last for a forfeit
    int own = 0;
    int opp = 0;
    std::string nat;
    std::string reg;
    std::string time;
    std::string location;  // blank: not said
};

ResultsLine MakeResultsLine(const MoxtnSeason& season, const MoxtnGame& match, int side) {
    int conference = 0, site = 0, result = kResultUnplayed;
    if (side >= 0) GetMatchOutcome(season, side, conference, site, result);
    ResultsLine l;
    l.marks = MatchMarks(match);
    l.date = match.GameDate();
    l.siteMark = side < 0 || site == kSiteHome ? "" : site == kSiteNeutral ? "vs" : "at";
    l.opponent = OpponentText(match, side < 0 ? 0 : side, side >= 0 && site == kSiteHome);
    l.teamResult = side >= 0 && match.IsPlayed() && !match.indivonly;
    if (l.teamResult) {
        l.mark = ResultMarkText(match, result);
        l.own = match.FinalScore(side);
        l.opp = match.FinalScore(1 - side);
        l.nat = match.TeamNatRankPrefix(side);
        l.reg = match.TeamRegRankPrefix(side);
    }
    l.time = match.GameTime();
    l.location = match.Location();
    return l;
}

std::string TimeAndPlace(const ResultsLine& l, const char* joined = "%s (%s)") {
    return TimeAndPlaceText(l.time, l.location, joined);
}

std::string TabbedResultsLine(const ResultsLine& l, const TeamTallies& t) {
    std::string line = Format("%s\t%s\t%s\t%s\t", l.marks.c_str(), l.date.c_str(), l.siteMark, l.opponent.c_str());
    if (!l.teamResult) return line + TimeAndPlace(l, "%s\t%s");
    line += Format("%s\t%i-%i\t", StrTrim(l.mark).c_str(), l.own, l.opp);
    line += TabbedRecord(t, kTallyAll) + "\t";
    line += TabbedRecord(t, kTallyConference) + "\t";
    return line + l.nat + "\t" + l.reg + "\t";
}

std::string MarkupResultsLine(const ResultsLine& l, const TeamTallies& t, bool conf) {
    const std::string date = static_cast<int>(l.date.size()) > 20 ? DottedDate(l.date, 20) : l.date;
    std::string line =
        Format("%3s%-20s %2s %-30s ", l.marks.c_str(), date.c_str(), l.siteMark, DotFilled(l.opponent, 30).c_str());
    if (!l.teamResult) return line + TimeAndPlace(l);
    line += Format("%-3s %2i-%-2i ", l.mark.c_str(), l.own, l.opp);
    line += MarkupRecord(t, kTallyAll) + " ";
    if (conf) line += MarkupRecord(t, kTallyConference) + " ";
    return line + Format("%6s %6s ", l.nat.c_str(), l.reg.c_str());
}

void WriteResultsRow(ReportOut& out, const ResultsLine& l, const TeamTallies& t, bool conf) {
    out.OpenRow();
    out.font().size = kRowFontSize;
    for (const std::string& cell : {l.marks, l.date, std::string(l.siteMark), l.opponent}) out.Cell(cell);
    if (l.teamResult) {
        out.font().size = kRowFontSize;
        out.Cell(StrTrim(l.mark));
        out.Cell(Format("%i-%i", l.own, l.opp));
        out.Cell(RecordCell(t, kTallyAll));
        if (conf) out.Cell(RecordCell(t, kTallyConference));
        out.Cell(l.nat);
        out.Cell(l.reg);
    } else {
        out.Cell("");
        out.PlacedText(TimeAndPlace(l), true);
    }
    out.CloseRow();
}

void WriteSeasonResultsLine(SeasonResultsRun& st, MoxtnSeason& season, MoxtnGame& match, int side) {
    ReportRun& run = *st.run;
    if (SkipRepeatedIndividualOnly(st, match, side)) return;
    const ResultsLine line = MakeResultsLine(season, match, side);
    const bool conf = ShowConferenceColumn(season, run);
    switch (run.form()) {
        case ReportForm::kTabbed: run.Line(TabbedResultsLine(line, season.tallies)); break;
        case ReportForm::kXml: WriteResultsRow(run.Out(), line, season.tallies, conf); break;
        case ReportForm::kMarkup:
        case ReportForm::kHtml: run.Line(MarkupResultsLine(line, season.tallies, conf)); break;
    }
    NoteIndividualOnly(st, match, side);
}

}  // namespace

bool WriteSeasonBoxScores(const MainOptions& options, MoxtnSeason& season) {
    if (!season.reportFile) return true;
    LeftOutRun leftOut("Season box scores");
    ReportRun run;
    run.Attach(options, season.reportFile, ChooseReportForm(true));
    SeasonResultsRun st;
    st.run = &run;
    WriteBoxScoresPart(season, st);
    ReportMissingBlocks(st, leftOut);
    return true;
}

bool WriteSeasonBoxScoresHtml(const MainOptions& options, MoxtnSeason& season) {
    if (!season.reportFile) return true;
    LeftOutRun leftOut("Season box scores");
    ReportRun run;
    run.Attach(options, season.reportFile, ReportForm::kHtml);
    SeasonResultsRun st;
    st.run = &run;
    CompileSeason(options, season, TeamId(season), [&st](MoxtnSeason& s, MoxtnGame& match, int side) {
        WriteMatchBoxScoreFragment(st, s, match, side);
    });
    ReportMissingBlocks(st, leftOut);
    return true;
}

namespace {

void WriteMatchBoxScoreFragment(SeasonResultsRun& st, MoxtnSeason& season, MoxtnGame& match, int side) {
    ReportRun& run = *st.run;
    if (SkipRepeatedIndividualOnly(st, match, side) || !match.IsPlayed()) return;

    // The block goes through the scratch file "frag.txt" in the current
    // folder; it is replaced whole, never written through whatever lies at
    // its name.
    const std::string fragPath = kBoxScoreScratchFileName;
    int count = 0;
    {
        platform::SafeFileWriter writer(fragPath, platform::SafeFileWriter::Mode::Text);
        if (writer.file()) count = WriteMatchResultsBlock(run.options(), match, writer.file(), run.Html());
        if (!writer.commit()) {
            if (st.missingBlocks.empty()) st.fragError = writer.error();
            st.missingBlocks.push_back(match.fileName);
            NoteIndividualOnly(st, match, side);
            return;
        }
    }
    if (count == 0) {
        NoteIndividualOnly(st, match, side);
        return;
    }
    const int n = count + 3;
    if (st.linesUsed + n > kBoxScorePageLines) {
        // A web page has no pages: neither the break nor the title shows.
        run.Out().Page();
        WriteBoxScoresPageTop(season, run);
        st.linesUsed = 0;
    }
    const std::string heading = BlockHeading(season, match, side);
    if (run.Html()) run.Put("&nbsp;<br>\n");
    run.Out().BoldText(heading);
    if (side >= 0 && match.IsPlayed() && !match.indivonly) {
        int conference = 0, site = 0, result = 0;
        GetMatchOutcome(season, side, conference, site, result);
        const int lead = result == kResultLost ? 1 - side : side;
        const std::string score = Format("%s %i, %s %i", match.TeamName(lead), match.FinalScore(lead),
                                         match.TeamName(1 - lead), match.FinalScore(1 - lead));
        run.Out().Text(score);
    } else {
        // Report XML: an empty line in the score's place.
        run.Out().PlacedText("", true);
    }
    GalList lines;
    GalListInit(&lines);
    ReadFileToList(fragPath.c_str(), &lines);
    for (int i = 0; i < GalListCount(&lines); ++i) run.Line(GalListStr(&lines, i));
    GalListFree(&lines);
    run.Out().EmptyLine();
    st.linesUsed += n;
    NoteIndividualOnly(st, match, side);
}

}  // namespace
