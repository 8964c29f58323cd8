// The season results report: one line per match of the team's season with
// the running records, the record summary above and the schedule legend
// below, and (for a beach-volleyball venue) the season box scores, the
// result block of every played match.
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/GalList.h"
#include "common/HtmlText.h"
#include "common/RpxXml.h"
#include "common/ScopedValue.h"
#include "common/StrUtils.h"
#include "frame/LeftOut.h"
#include "frame/MainOptions.h"
#include "frame/MoxConfiguration.h"
#include "frame/MoxUtilities.h"
#include "match/MoxtnGame.h"
#include "platform/core/Files.h"
#include "stats/Compile.h"
#include "stats/MatchReports.h"
#include "stats/ReportRun.h"
#include "stats/ReportValues.h"
#include "stats/Season.h"
#include "stats/SeasonResults.h"
#include "stats/TitleBlocks.h"

namespace {

constexpr const char* kTitle = "Season Results";
constexpr int kRowFontSize = 8;  // first and result column of a results row
constexpr int kBoxScorePageLines = 60;
constexpr int kBoxScoreFontSize = 8;
constexpr int kBoxScoreLpi = 7;

// The state of one pass over the season's matches.
struct ResultsState {
    ReportRun* run = nullptr;
    std::string lastIndivOpponent;  // opponent of the last individual-only dual
    int linesUsed = 0;  // season box scores: lines on the current page
    std::vector<std::string> missingBlocks;  // matches whose block could not be written
};

ResultsState* gState = nullptr;

std::string TeamId(const MoxtnSeason& season) { return std::string(FieldText(season.team.id)); }

std::string RecordCell(const TeamTallies& t, int category) {
    WltCount r{t.At(category, kSiteAll, kResultWon), t.At(category, kSiteAll, kResultLost),
               t.At(category, kSiteAll, kResultTied)};
    return RecordText(r);
}

// The conference column shows unless the venue is squash, and for beach
// volleyball only for a conference team.
bool ShowConferenceColumn(const MoxtnSeason& season, const ReportRun& run) {
    if (run.form() == ReportForm::kTabbed) return true;
    if (run.options().squash) return false;
    if (run.options().sandvb) return season.team.confteam != 0;
    return true;
}

std::string ConferenceLabel(const MoxtnSeason& season) {
    const std::string abb(FieldText(season.team.confabb));
    return StrIsBlank(abb.c_str()) ? "Conf" : StrTrimRight(abb);
}

bool SkipRepeatedIndividualOnly(const ResultsState& st, const MoxtnGame& match, int side) {
    return side >= 0 && match.indivonly && !st.lastIndivOpponent.empty() &&
           StrTrimRight(std::string(match.TeamId(1 - side))) == st.lastIndivOpponent;
}

void NoteIndividualOnly(ResultsState& st, const MoxtnGame& match, int side) {
    if (side >= 0 && match.indivonly)
        st.lastIndivOpponent = StrTrimRight(std::string(match.TeamId(1 - side)));
    else
        st.lastIndivOpponent.clear();
}

void WriteColumnHeader(MoxtnSeason& season, ReportRun& run) {
    const bool conf = ShowConferenceColumn(season, run);
    const std::string label = ConferenceLabel(season);
    std::FILE* f = run.file();
    if (run.form() == ReportForm::kTabbed) {
        run.Put(Format("\tDate\t\tOpponent\t\tScore\tOverall\t%s\tNation\tRegion\n", label.c_str()));
        return;
    }
    if (run.Xml()) {
        RpxTable table;
        table.shading = 2;
        table.padding = 2;
        gRpxXml.OpenTable(f, table);
        gRpxXml.OpenRuler(f);
        const std::pair<int, int> tabs[] = {{3, kRpxAlignRight},  {14, kRpxAlignLeft},  {3, kRpxAlignRight},
                                            {30, kRpxAlignLeft},  {2, kRpxAlignCenter}, {6, kRpxAlignCenter},
                                            {8, kRpxAlignCenter}, {8, kRpxAlignCenter}, {7, kRpxAlignCenter},
                                            {7, kRpxAlignCenter}};
        for (std::size_t i = 0; i < std::size(tabs); ++i)
            if (i != 7 || conf) gRpxXml.Tab(f, tabs[i].first, tabs[i].second);
        gRpxXml.CloseRuler(f);
        RpxReRuleRows(f, RpxRowRules::kBelow);
        gRpxXml.font.bold = 1;
        gRpxXml.OpenHeaderRow(f);
        std::vector<std::string> cells = {"", "Date", "", "Opponent", "", "Score", "Overall"};
        if (conf) cells.push_back(label);
        cells.push_back("Nation");
        cells.push_back("Region");
        for (const std::string& c : cells) gRpxXml.HeaderCell(f, c);
        gRpxXml.CloseHeaderRow(f);
        RpxReRuleRows(f, RpxRowRules::kNone);
        return;
    }
    run.Put("<size=9>\n<lpi=6>\n<bold>\n<rev>\n");
    std::string line = Format("%3s%-20s %2s %-30s ", "", "Date", "", "Opponent");
    line += Format("%-3s %5s ", "", "Score");
    line += Format("%8s ", "Overall");
    if (conf) line += Format("%-8s ", StrCenter(label, 8).c_str());
    line += "Nation Region ";
    run.DataLine(line);
    run.Put("</rev>\n</bold>\n");
    const int games = SeasonGameCount(season);
    run.Put(games > 60 ? "<lpi=8>\n" : games >= 48 ? "<lpi=7>\n" : "<lpi=6>\n");
}

std::string ResultMarkText(const MoxtnGame& match, int result) {
    std::string mark = match.suspended ? "sus" : result == kResultWon ? "W  " : result == kResultLost ? " L " : "  T";
    if (match.forfeitby == 'V' || match.forfeitby == 'H') mark[2] = 'f';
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

void WriteBoxScoresPageTop(MoxtnSeason& season, ReportRun& run) {
    if (run.Xml()) {
        WriteReportTitle(run, season, kTitle, 10, 6);
        gRpxXml.Font(run.file(), "", kBoxScoreFontSize);
        gRpxXml.Lpi(run.file(), kBoxScoreLpi);
        run.Text("");
    } else {
        WriteReportTitle(run, season, kTitle, 10, 6);
    }
}

// Writes the season box scores through run (which writes into the season's
// open report file).
void WriteBoxScoresPart(MoxtnSeason& season, ResultsState& st) {
    ReportRun& run = *st.run;
    st.linesUsed = 0;
    WriteBoxScoresPageTop(season, run);
    CompileSeason(run.options(), season, TeamId(season));
    WriteTeamRecordLines(season, run, {.emptyLineAfter = true});
    st.lastIndivOpponent.clear();
    CompileSeason(run.options(), season, TeamId(season), WriteMatchBoxScoreFragment);
}

// The status line after a run: "Complete", or what is missing, with what
// the run left out.
void ReportMissingBlocks(const ResultsState& st, LeftOutRun& leftOut) {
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
    leftOut.Finish("Season box scores incomplete: frag.txt could not be written; no block for " + ids);
}

}  // namespace

bool WriteSeasonResultsReport(const MainOptions& options, MoxtnSeason& season, const std::string& path,
                              std::string* error) {
    LeftOutRun leftOut("Season results");
    ReportRun run;
    if (!run.Open(options, path, ChooseReportForm(true), error)) return false;
    ResultsState st;
    st.run = &run;
    ScopedValue scope(gState, &st);
    std::FILE* kept = season.reportFile;
    season.reportFile = run.file();
    if (run.Xml()) {
        WriteReportTitle(run, season, kTitle, 10, 6);
        gRpxXml.Lpi(run.file(), 6);
        run.Text("");
    } else {
        WriteReportTitle(run, season, kTitle, 10, 6);
    }
    CompileSeason(options, season, TeamId(season));
    WriteTeamRecordLines(season, run, {.emptyLineAfter = true});
    WriteColumnHeader(season, run);
    st.lastIndivOpponent.clear();
    CompileSeason(options, season, TeamId(season), WriteSeasonResultsLine);
    if (run.Xml()) gRpxXml.CloseTable(run.file());
    WriteScheduleLegend(run);
    if (options.sandvb) {
        run.Out().Page();
        WriteBoxScoresPart(season, st);
    }
    season.reportFile = kept;
    const bool ok = run.Close(error);
    if (ok) ReportMissingBlocks(st, leftOut);
    return ok;
}

namespace {

// Marks, date, where and opponent of one results line.
void WriteMatchCells(ReportRun& run, const MoxtnGame& match, int side, int site) {
    std::FILE* f = run.file();
    std::string marks = StrTrimRight(std::string(match.SchedNote()) + (match.IsRegionGame() ? "%" : ""));
    marks = StrTrimRight(marks + (match.IsLeagueGame() ? "*" : ""));
    std::string date(match.GameDate());
    const char* siteMark = side < 0 || site == kSiteHome ? "" : site == kSiteNeutral ? "vs" : "at";
    std::string opponent = OpponentText(match, side < 0 ? 0 : side, side >= 0 && site == kSiteHome);
    switch (run.form()) {
        case ReportForm::kTabbed:
            run.Put(Format("%s\t%s\t%s\t%s\t", marks.c_str(), date.c_str(), siteMark, opponent.c_str()));
            break;
        case ReportForm::kXml:
            gRpxXml.font.size = kRowFontSize;
            gRpxXml.Cell(f, marks);
            gRpxXml.Cell(f, date);
            gRpxXml.Cell(f, siteMark);
            gRpxXml.Cell(f, opponent);
            break;
        default:
            if (static_cast<int>(date.size()) > 20) date = DottedDate(date, 20);
            run.Put(
                Format("%3s%-20s %2s %-30s ", marks.c_str(), date.c_str(), siteMark, DotFilled(opponent, 30).c_str()));
            break;
    }
}

// Result, score, the running records and the ranks of a played team match.
void WriteResultCells(ReportRun& run, const MoxtnSeason& season, const MoxtnGame& match, int side, int result) {
    std::FILE* f = run.file();
    const TeamTallies& t = season.tallies;
    const bool conf = ShowConferenceColumn(season, run);
    const std::string mark = ResultMarkText(match, result);
    const int own = match.FinalScore(side);
    const int opp = match.FinalScore(1 - side);
    const std::string nat = match.TeamNatRankPrefix(side);
    const std::string reg = match.TeamRegRankPrefix(side);
    switch (run.form()) {
        case ReportForm::kTabbed:
            run.Put(Format("%s\t%i-%i\t", StrTrim(mark).c_str(), own, opp));
            run.Put(TabbedRecord(t, kTallyAll) + "\t");
            run.Put(TabbedRecord(t, kTallyConference) + "\t");
            run.Put(nat + "\t" + reg + "\t");
            break;
        case ReportForm::kXml:
            gRpxXml.font.size = kRowFontSize;
            gRpxXml.Cell(f, StrTrim(mark));
            gRpxXml.Cell(f, Format("%i-%i", own, opp));
            gRpxXml.Cell(f, RecordCell(t, kTallyAll));
            if (conf) gRpxXml.Cell(f, RecordCell(t, kTallyConference));
            gRpxXml.Cell(f, nat);
            gRpxXml.Cell(f, reg);
            break;
        default:
            run.Put(Format("%-3s %2i-%-2i ", mark.c_str(), own, opp));
            run.Put(MarkupRecord(t, kTallyAll) + " ");
            if (conf) run.Put(MarkupRecord(t, kTallyConference) + " ");
            run.Put(Format("%6s %6s ", nat.c_str(), reg.c_str()));
            break;
    }
}

// Time and place of a match not played (or not a team match).
void WriteTimeCells(ReportRun& run, const MoxtnGame& match) {
    const std::string time(match.GameTime());
    const std::string location(match.Location());
    const bool blank = StrIsBlank(location.c_str());
    switch (run.form()) {
        case ReportForm::kTabbed: run.Put(blank ? time : time + "\t" + location); break;
        case ReportForm::kXml:
            gRpxXml.Cell(run.file(), "");
            gRpxXml.Text(run.file(), blank ? time : Format("%s (%s)", time.c_str(), location.c_str()), true);
            break;
        default: run.Put(blank ? time : Format("%s (%s)", time.c_str(), location.c_str())); break;
    }
}

}  // namespace

void WriteSeasonResultsLine(MoxtnSeason& season, MoxtnGame& match, int side) {
    if (!gState) return;
    ResultsState& st = *gState;
    ReportRun& run = *st.run;
    if (SkipRepeatedIndividualOnly(st, match, side)) return;
    if (run.Xml()) gRpxXml.OpenRow(run.file());
    int conference = 0, site = 0, result = kResultUnplayed;
    if (side >= 0) GetMatchOutcome(season, side, conference, site, result);
    WriteMatchCells(run, match, side, site);
    if (side >= 0 && match.IsPlayed() && !match.indivonly)
        WriteResultCells(run, season, match, side, result);
    else
        WriteTimeCells(run, match);
    if (run.Xml())
        gRpxXml.CloseRow(run.file());
    else
        run.Put("\n");
    NoteIndividualOnly(st, match, side);
}

bool WriteSeasonBoxScores(const MainOptions& options, MoxtnSeason& season) {
    if (!season.reportFile) return true;
    LeftOutRun leftOut("Season box scores");
    ReportRun run;
    run.Attach(options, season.reportFile, ChooseReportForm(true));
    ResultsState st;
    st.run = &run;
    ScopedValue scope(gState, &st);
    WriteBoxScoresPart(season, st);
    ReportMissingBlocks(st, leftOut);
    return true;
}

bool WriteSeasonBoxScoresHtml(const MainOptions& options, MoxtnSeason& season) {
    if (!season.reportFile) return true;
    LeftOutRun leftOut("Season box scores");
    ReportRun run;
    run.Attach(options, season.reportFile, ReportForm::kHtml);
    ResultsState st;
    st.run = &run;
    ScopedValue scope(gState, &st);
    CompileSeason(options, season, TeamId(season), WriteMatchBoxScoreFragment);
    ReportMissingBlocks(st, leftOut);
    return true;
}

void WriteMatchBoxScoreFragment(MoxtnSeason& season, MoxtnGame& match, int side) {
    if (!gState) return;
    ResultsState& st = *gState;
    ReportRun& run = *st.run;
    if (SkipRepeatedIndividualOnly(st, match, side) || !match.IsPlayed()) return;

    // The block goes through the scratch file "frag.txt" in the current
    // folder; it is replaced whole, never written through whatever lies at
    // its name.
    const std::string fragPath = "frag.txt";
    int count = 0;
    {
        platform::SafeFileWriter writer(fragPath, platform::SafeFileWriter::Mode::Text);
        if (writer.file()) count = WriteMatchResultsBlock(run.options(), match, writer.file(), run.Html());
        if (!writer.commit()) {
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
        if (!run.Html()) {
            run.Out().Page();
            WriteBoxScoresPageTop(season, run);
        }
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
    } else if (run.Xml()) {
        run.Text("", true);
    }
    GalList lines;
    GalListInit(&lines);
    ReadFileToList(fragPath.c_str(), &lines);
    for (int i = 0; i < GalListCount(&lines); ++i) run.Line(GalListStr(&lines, i));
    GalListFree(&lines);
    run.EmptyLine();
    st.linesUsed += n;
    NoteIndividualOnly(st, match, side);
}
