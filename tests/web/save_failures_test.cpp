// Every writer of the programs on a full disk, a read-only folder and a
// folder the user may not write to: what the user is told names the file and
// the reason the system gave, and the file in place stays as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/GalList.h"
#include "common/IncludeFiles.h"
#include "common/LineFiles.h"
#include "common/TextLines.h"
#include "match/Import.h"
#include "match/MoxtnGame.h"
#include "match/Propagate.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "platform/core/PageModel.h"
#include "season/FolderCopy.h"
#include "season/MainOptions.h"
#include "season/MainSettings.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxUtilities.h"
#include "season/RosterEdit.h"
#include "season/SeasonFileNames.h"
#include "season/TeamMaint.h"
#include "stats/Career.h"
#include "stats/CareerRecords.h"
#include "stats/CareerReports.h"
#include "stats/Conference.h"
#include "stats/Season.h"
#include "stats/SeasonResults.h"
#include "tests/stats/CareerFixture.h"
#include "tests/stats/ReportMatches.h"
#include "tests/stats/SeasonDirFixture.h"
#include "viewer/HtmlExport.h"
#include "viewer/ViewerSettings.h"
#include "web/HtmlFrame.h"
#include "web/LiveHandOff.h"
#include "web/LivePages.h"

namespace {

// Runs writers of match, season, career, web and viewer files into failing saves and checks what
// the user is told and what is left on disk. SetUp builds a season folder and a career folder and
// loads them into the global stores, which the table of writers then uses. For each error code the
// first test arms a failure, runs a writer's save, disarms it, then searches the collected
// messages and compares the target's bytes. The second test uses real obstacles instead, a missing
// folder and a pipe, and compares whole error texts. TearDown undoes the global changes that would
// reach beyond the fixture.
class SaveFailuresTest : public SeasonDirFixture {
protected:
    // The steps depend on each other: the base class sets up the folder root points to, the base
    // directory must be set before lists and rosters are saved, and the team is chosen only once
    // its season and roster are on disk. A failed ASSERT here ends SetUp, and gtest then skips the
    // test body.
    void SetUp() override {
        SeasonDirFixture::SetUp();
        // Relative file names now resolve inside the test's own folder rather than wherever the
        // test was started.
        fs::current_path(root);
        fs::create_directories(gConfig.reportsDir);
        fs::create_directories(root + "/live");
        SetBaseDir(root.c_str());
        gDirectory.Heading = "Test Conference Tennis";
        ASSERT_TRUE(gDirectory.teams.SaveTeamsList());
        WriteSeason();
        // One single-player roster is saved under two ids: NSU serves the roster and report rows,
        // SOLO the row that changes a team id.
        MoxRoster roster;
        PlayerRecord p = NewPlayerRecord();
        SetField(p.uni, "1");
        SetField(p.name, "Adams, Al");
        roster.Add(p);
        ASSERT_TRUE(roster.SaveRoster("NSU"));
        ASSERT_TRUE(roster.SaveRoster("SOLO"));  // a team with a roster and no matches
        ASSERT_TRUE(SetSeasonTeam(gSeason, "NSU"));
        careerDir = careertest::WriteThreeSeasonFolder(root);
        GetMainOptions().careerDir = careerDir;
        LoadCareerSeasons(careerDir, ListCareerFiles(careerDir), gCareerSeasons, gCareer);
        // The callback holds this fixture's pointer, so TearDown has to remove it before the
        // fixture is destroyed; otherwise a later settings failure would call into a dead object.
        GetMainSettings().reportFailure = [this](const std::string& message) { reported.push_back(message); };
    }

    void TearDown() override {
        // Disarmed first, in case a test ended between arming a failure and disarming it; the
        // cleanup below and the next test must not meet it.
        platform::SimulateSaveFailures(0);
        GetMainSettings().reportFailure = nullptr;
        // These stores are globals and would otherwise carry this test's seasons into the next
        // one.
        ResetSeason(gSeason);
        ResetSeason(gCareerSeasons);
        ResetSeason(gCareer);
        SetBaseDir(".");
        SeasonDirFixture::TearDown();
    }

    // What the user was told: the message boxes, the settings reports and
    // the status line, one text.
    std::string Told(const std::string& error = std::string()) const {
        // The error comes first, then each box and each report on a line of its own, then only the
        // newest status line. With error "a", one box "b" and status lines "c" and "d" the result
        // is "a\nb\nd". An empty error leaves a leading newline, which does not matter because the
        // text is only searched.
        std::string text = error;
        for (const std::string& box : boxes.Texts()) text += "\n" + box;
        for (const std::string& report : reported) text += "\n" + report;
        if (!status.empty()) text += "\n" + status.back();
        return text;
    }

    // An absent file gives nullopt and an empty one gives "", so comparing before and after also
    // catches an empty file left where there was none.
    static std::optional<std::string> Bytes(const std::string& path) {
        if (!fs::exists(path)) return std::nullopt;
        return ReadAll(path);
    }

    std::string careerDir;
    // Filled by the callback that SetUp installs, and emptied before each writer runs.
    std::vector<std::string> reported;
};

// A writer: the file its message must name, and a save that runs into the
// failure and returns what the user is told.
struct Writer {
    // Used only to label a failed check in the trace.
    const char* what;
    // A function rather than a string, so the path is worked out in each round, just before the
    // save.
    std::function<std::string()> file;
    // Runs while the failure is armed. It also checks the writer's own return value, since writers
    // signal failure in different ways.
    std::function<std::string()> save;
};

TEST_F(SaveFailuresTest, EveryWriterNamesTheFileAndTheReasonAndKeepsTheOldFile) {
    const auto report = [this](const char* name) { return gConfig.ReportFilePath(name); };
    // A writer of the report file name, which returns false and its error.
    const auto reportWriter = [&](const char* what, const char* name, auto write) {
        // The name is copied into both lambdas, and write into the second, because they are
        // parameters of a call that has returned long before the loop runs the lambdas; references
        // to them would dangle.
        return Writer{what, [report, name] { return report(name); },
                      [&, name, write] {
                          std::string error;
                          EXPECT_FALSE(write(report(name), &error));
                          return Told(error);
                      }};
    };
    const MainOptions& o = GetMainOptions();
    // Shared by the two match rows. Each makes a new object and loads M1 again, so a date changed
    // in one round does not carry over to the next.
    std::unique_ptr<MoxtnGame> match;
    const std::vector<Writer> writers = {
        {"match file", [] { return gConfig.dataDir + "/M1.xtg"; },
         [&] {
             match = std::make_unique<MoxtnGame>();
             match->Load("M1");
             SetField(match->date, "3/2/2004");
             EXPECT_FALSE(match->Save("M1"));
             // No error string is passed, so the file and the reason must have reached the user
             // through a box, a settings report or the status line.
             return Told();
         }},
        {"games list of a saved match", [] { return SeasonFilePath("OPP1", gConfig.gamesExt); },
         [&] {
             match = std::make_unique<MoxtnGame>();
             match->Load("M1");
             SetField(match->date, "3/3/2004");  // a new description for every list
             // The qualified name calls MoxGame's own Save directly, whatever MoxtnGame does in
             // its Save. The file this row expects in the message is accordingly OPP1's games list
             // and not the match file.
             EXPECT_FALSE(match->MoxGame::Save("M1"));
             return Told();
         }},
        {"games list rearranged", [] { return SeasonFilePath(gConfig.gamesListName, gConfig.gamesExt); },
         [&] {
             MoxGamesList list;
             list.LoadGamesList(gConfig.gamesListName);
             std::string error;
             EXPECT_FALSE(list.SaveGamesList(gConfig.gamesListName, &error));
             return Told(error);
         }},
        {"games list entry removed", [] { return SeasonFilePath("NSU", gConfig.gamesExt); },
         [&] {
             std::string error;
             EXPECT_FALSE(RemoveGamesListEntry("NSU", "M2", &error));
             return Told(error);
         }},
        {"teams list", [] { return gDirectory.teams.TeamsListPath(); },
         [&] {
             EXPECT_FALSE(SaveTeamsListReported(gDirectory.teams));
             return Told();
         }},
        {"roster from the roster editor", [] { return SeasonFilePath("NSU", gConfig.rosterExt); },
         [&] {
             MoxRoster roster;
             roster.LoadRoster("NSU");
             EXPECT_FALSE(ApplyRoster(roster, "NSU", false));
             return Told();
         }},
        {"roster imported", [] { return SeasonFilePath("NSU", gConfig.rosterExt); },
         [&] {
             MoxRoster roster;
             roster.LoadRoster("NSU");
             EXPECT_FALSE(StoreImportedRoster(roster, "NSU", "Team NSU"));
             return Told();
         }},
        {"roster moved to a new team id", [] { return gConfig.dataDir + "/SOLO2.xtr"; },
         [&] {
             // SetUp saves no roster as SOLO2, so the loop's comparison also checks that none
             // appears under the new id. The old roster must be listed as kept, because the move
             // did not succeed.
             const GamesPushResult result = ChangeTeamIdInGames(nullptr, "SOLO", "SOLO2");
             EXPECT_EQ(result.keptFiles, std::vector<std::string>{"SOLO.xtr"});
             return Told();
         }},
        {"a setting", [] { return gConfig.dirIniPath; },
         [&] {
             EXPECT_FALSE(GetMainSettings().Write(pref::kPostSeason, false));
             return Told();
         }},
        {"the last backup folder", [] { return gConfig.programIniPath; },
         [&] {
             // This value is expected in the program's ini file, unlike the setting in the row
             // above, which is expected in the one at dirIniPath.
             EXPECT_FALSE(SaveLastBackupFolder(root));
             return Told();
         }},
        {"records settings", [&] { return CareerRecordSettingsPath(careerDir); },
         [&] {
             std::string error;
             EXPECT_FALSE(WriteCareerRecordSettings(careerDir, CareerRecordSettings{}, &error));
             // As the records dialog says it.
             return Told(platform::SettingsNotSavedMessage(CareerRecordSettingsPath(careerDir), error));
         }},
        {"season file", [&] { return CareerSeasonFilePath(careerDir, "2002-03"); },
         [&] {
             std::string error;
             // Taken inside the save, so the writer gets the file's state from this round and not
             // from an earlier one.
             platform::FileAsRead read = platform::FileSeenAt(CareerSeasonFilePath(careerDir, "2002-03"));
             EXPECT_FALSE(WriteSeasonXml(gSeason, CareerSeasonFilePath(careerDir, "2002-03"), read, &error));
             return Told(error);
         }},
        {"season capture", [&] { return CareerSeasonFilePath(careerDir, "2003-04"); },
         [&] {
             std::string error;
             platform::FileAsRead read = platform::FileSeenAt(CareerSeasonFilePath(careerDir, "2003-04"));
             EXPECT_FALSE(
                 CompileAndWriteSeasonXml(o, gSeason, CareerSeasonFilePath(careerDir, "2003-04"), read, &error));
             return Told(error);
         }},
        {"division names", [] { return DivisionsFilePath(); },
         [&] {
             std::string error;
             ReadConferenceDivisions();  // as the divisions dialog reads them
             EXPECT_FALSE(SaveConferenceDivisions({"East"}, &error));
             return Told(error);
         }},
        {"division teams", [] { return DivisionTeamsFilePath(1); },
         [&] {
             std::string error;
             platform::FileAsRead read = platform::FileSeenAt(DivisionTeamsFilePath(1));
             EXPECT_FALSE(WriteConferenceListFile(DivisionTeamsFilePath(1), {"NSU"}, &error, read));
             return Told(error);
         }},
        reportWriter("box score", "game.box",
                     [&](const std::string& path, std::string* error) {
                         return WriteBoxScore(o, *reporttest::DualMatch(), path, error);
                     }),
        reportWriter("tournament results", "game.box",
                     [&](const std::string& path, std::string* error) {
                         // The same function and report name as the box score row, with a
                         // tournament in place of a dual match.
                         return WriteBoxScore(o, *reporttest::Tournament(4, 2), path, error);
                     }),
        reportWriter("pre-match information", "game.pre",
                     [&](const std::string& path, std::string* error) {
                         return WritePreMatchReport(o, *reporttest::DualMatch(), path, error);
                     }),
        reportWriter("season results", "team.res",
                     [&](const std::string& path, std::string* error) {
                         return WriteSeasonResultsReport(o, gSeason, path, error);
                     }),
        reportWriter("season statistics", "team.ind",
                     [&](const std::string& path, std::string* error) {
                         return WriteSeasonStatsReport(o, gSeason, path, 0, error);
                     }),
        reportWriter("team match-by-match", "team.gbg",
                     [&](const std::string& path, std::string* error) {
                         return WriteTeamMatchByMatchReport(o, gSeason, path, error);
                     }),
        reportWriter("individual match-by-match", "indiv.gbg",
                     [&](const std::string& path, std::string* error) {
                         return WriteIndividualMatchByMatchReport(o, gSeason, path, error);
                     }),
        reportWriter("conference statistics", "conf.ind",
                     [&](const std::string& path, std::string* error) {
                         return WriteConferenceStatsReport(o, gConfSeason, path, error);
                     }),
        reportWriter("career summary", "career.ind",
                     [&](const std::string& path, std::string* error) {
                         return WriteCareerSummaryReport(o, gCareer, gCareerSeasons, path, error);
                     }),
        reportWriter("individual career", "career.ind",
                     [&](const std::string& path, std::string* error) {
                         return WriteIndividualCareerReport(o, gCareerSeasons, gCareer, {}, {}, path, error);
                     }),
        reportWriter("career records", "career.rec",
                     [&](const std::string& path, std::string* error) {
                         return WriteCareerRecordsReport(o, gCareer, gCareerSeasons, path, {}, error);
                     }),
        reportWriter("season records", "season.rec",
                     [&](const std::string& path, std::string* error) {
                         return WriteSeasonRecordsReport(o, gCareerSeasons, path, {}, error);
                     }),
        reportWriter("roster report", "roster.tem",
                     [&](const std::string& path, std::string* error) {
                         MoxRoster roster;
                         roster.LoadRoster("NSU");
                         return WriteRosterReport(roster, "Team NSU", path, error);
                     }),
        {"season box scores' scratch file", [&] { return std::string("frag.txt"); },
         [&] {
             // The page itself goes to an unnamed temporary file, so the save that fails is the
             // one of the scratch file.
             std::FILE* page = std::tmpfile();
             gSeason.reportFile = page;
             // The call returns true although the scratch file failed, so only the message shows
             // the failure.
             EXPECT_TRUE(WriteSeasonBoxScoresHtml(o, gSeason));
             // Cleared before the close, so that the global season does not keep a pointer to a
             // closed file for the rows that follow.
             gSeason.reportFile = nullptr;
             std::fclose(page);
             return Told();
         }},
        {"web page", [] { return std::string("teamrost.htm"); },
         [&] {
             HtmlSiteRun run(gConfig.dataDir);
             {
                 HtmlPage page(run, "teamrost");
                 std::fputs("<p>roster</p>\n", page.file());
                 // Without WriteTogether the page is put in place by Finish itself, so the failure
                 // already shows in its result.
                 EXPECT_FALSE(page.Finish());
             }
             return Told(run.StatusText());
         }},
        {"web pages written together", [] { return std::string("teamstat.htm"); },
         [&] {
             HtmlSiteRun run(gConfig.dataDir);
             // Has to come before the page is finished: Finish then only queues the page and
             // returns true, and the failure appears in PutInPlace, where Complete and the status
             // text report it.
             run.WriteTogether();
             {
                 HtmlPage page(run, "teamstat");
                 std::fputs("<p>index</p>\n", page.file());
                 EXPECT_TRUE(page.Finish());  // waits for the run's commit
             }
             run.PutInPlace();
             EXPECT_FALSE(run.Complete());
             return Told(run.StatusText());
         }},
        {"live page", [] { return LivePagePath(); },
         [&] {
             EXPECT_EQ(ViewLiveUpdate(*reporttest::DualMatch(), {}), LiveOutcome::PageNotWritten);
             return Told();
         }},
        {"exported match", [&] { return root + "/M1-copy.xtg"; },
         [&] {
             std::string error;
             // The sentence built below holds no path, so the name of the copy has to come from
             // error itself.
             EXPECT_FALSE(CopyFileVerified(gConfig.dataDir + "/M1.xtg", root + "/M1-copy.xtg", &error));
             return Told("The match was not exported: " + error + ".");
         }},
        {"school-code error log", [] { return MoxRpiCodes::RpiErrorsPath(); },
         [&] {
             MoxRpiCodes codes;
             MoxTeamsList teams;
             // A made-up team, so that the lookup has something to write to its error log, the
             // file this row expects to be named.
             TeamRecord team{};
             SetField(team.id, "NOWHERE");
             SetField(team.name, "Nowhere Tech");
             teams.Add(team);
             EXPECT_FALSE(codes.LookupRpiCodes(teams));
             return Told();
         }},
        {"edited text file", [] { return gConfig.dataDir + "/xxlegend"; },
         [&] {
             std::string error;
             // Here the sentence around error supplies the path, so error is needed only for the
             // reason. The HTML copy and the list of lines work the same way.
             EXPECT_FALSE(WriteTextLines(gConfig.dataDir + "/xxlegend", {"* conference match"}, &error));
             // As the editor's save says it.
             return Told("Cannot write file \"" + gConfig.dataDir + "/xxlegend\": " + error + ".");
         }},
        {"viewer's HTML copy of a report", [&] { return root + "/report.html"; },
         [&] {
             std::string error;
             EXPECT_FALSE(WritePageModelHtml(PageModel{}, "Box score", root + "/report.html", &error));
             return Told("Cannot write the file " + root + "/report.html: " + error + ".");
         }},
        {"viewer settings", [&] { return ViewerIniPath(root); },
         [&] {
             std::string error;
             EXPECT_FALSE(SaveViewerSettings(ViewerIniPath(root), ViewerSettings{}, &error));
             return Told(platform::SettingsNotSavedMessage(ViewerIniPath(root), error));
         }},
        {"a list of lines", [&] { return root + "/lines.txt"; },
         [&] {
             GalList lines;
             GalListInit(&lines);
             GalListAddStr(&lines, "one");
             std::string error;
             // This writer returns an int, and 1 is its failure result. The list is freed only
             // after the write has read it.
             EXPECT_EQ(WriteListToFile((root + "/lines.txt").c_str(), &lines, &error), 1);
             GalListFree(&lines);
             return Told(root + "/lines.txt: " + error);
         }},
    };
    // Nothing is rebuilt between rounds. The later error codes work on the same files as the
    // first, which relies on the failed saves having left them alone.
    for (const int err : {ENOSPC, EROFS, EACCES}) {
        // The expected reason comes from the platform's own function, so the test ties the
        // messages to that text without fixing its wording.
        const std::string reason = platform::SaveErrorText(err);
        for (const Writer& w : writers) {
            SCOPED_TRACE(std::string(w.what) + ", " + reason);
            // Old messages would hide a silent writer: the box score's text names game.box with
            // the same reason, and would satisfy the tournament row after it.
            boxes.Clear();
            reported.clear();
            status.clear();
            const std::string file = w.file();
            // Read before the failure is armed, so it shows the file as it stood ahead of this
            // save.
            const std::optional<std::string> before = Bytes(file);
            platform::SimulateSaveFailures(1, err);
            const std::string told = w.save();
            // Disarmed at once, so that a failure the writer did not use up cannot hit the next
            // one.
            platform::SimulateSaveFailures(0);
            EXPECT_NE(told.find(file), std::string::npos) << told;
            EXPECT_NE(told.find(reason), std::string::npos) << told;
            // Some rows give a bare name, such as "teamrost.htm". Bytes would look for it in the
            // current folder, root, while the site run was given gConfig.dataDir, so for these
            // only the message is checked.
            if (platform::IsFullPath(file)) {
                EXPECT_EQ(Bytes(file), before) << "the file in place is kept";
            }
        }
    }
    // Checked once after all the rounds: a leftover temporary file shows up here, with the
    // listing, but without the writer that left it.
    EXPECT_EQ(Listing(gConfig.dataDir).find(".tmp"), std::string::npos) << Listing(gConfig.dataDir);
    EXPECT_EQ(Listing(gConfig.reportsDir).find(".tmp"), std::string::npos) << Listing(gConfig.reportsDir);
}

// A report that cannot even be begun (its folder gone, a pipe at its name)
// says so, with the reason, where a full disk says it.
TEST_F(SaveFailuresTest, AReportThatCannotBeCreatedIsNamedWithTheReason) {
    // The folder is not created anywhere in the test, so the report has no place to begin in.
    const std::string missing = root + "/missing/team.ind";
    const std::string fifo = gConfig.ReportFilePath("team.res");
    // Nothing reads from this pipe. A plain open for writing would wait for a reader and hang the
    // test, so the writer has to recognise the pipe and refuse it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // One string serves all three calls. As the whole text is compared, a writer that appended to
    // it instead of replacing it would fail.
    std::string error;
    EXPECT_FALSE(WriteSeasonStatsReport(GetMainOptions(), gSeason, missing, 0, &error));
    EXPECT_EQ(error, "The report " + PathInText(missing) + " could not be written: folder does not exist.");
    EXPECT_FALSE(WriteSeasonResultsReport(GetMainOptions(), gSeason, fifo, &error));
    EXPECT_EQ(error, "The report " + PathInText(fifo) + " could not be written: not a regular file.");
    MoxRoster roster;
    roster.LoadRoster("NSU");
    // The same sentence is expected as in the first case. The pipe's error in between ensures that
    // a writer leaving the string untouched cannot pass on the earlier text.
    EXPECT_FALSE(WriteRosterReport(roster, "Team NSU", missing, &error));
    EXPECT_EQ(error, "The report " + PathInText(missing) + " could not be written: folder does not exist.");
}

}  // namespace
