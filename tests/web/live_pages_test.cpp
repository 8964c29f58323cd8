// The live update page of a dual match and of a tournament, the live team
// score, and sending the page: the hand-off file, the uploader start, the
// refusals and the browser fallback.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/IncludeFiles.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "platform/core/Env.h"
#include "platform/core/ScriptedDialogs.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "tests/stats/GoldenFile.h"
#include "tests/stats/ReportMatches.h"
#include "tests/stats/SeasonDirFixture.h"
#include "web/HtmlFrame.h"
#include "web/LiveHandOff.h"
#include "web/LivePages.h"

namespace {

// Fixture that gives each test a live folder, a home folder with a place for the uploader, and a
// recorder in place of the real process launcher. The base folder, HOME and the launcher are
// global and are set back in TearDown.
class LivePagesTest : public SeasonDirFixture {
protected:
    void SetUp() override {
        SeasonDirFixture::SetUp();
        SetBaseDir(root.c_str());
        SetTopHtmlName("");
        SetBotHtmlName("");
        // The page writer does not create this folder; without it each write ends in
        // PageNotWritten.
        fs::create_directory(root + "/live");
        gDirectory.Heading = "Test Conference Tennis";
        GetMainOptions().web = MainWebSettings{};
        home = root + "/home";
        // The folder is then made private, because sending is refused when group or others may
        // write to it.
        fs::create_directories(home + "/moxftp");
        ::chmod((home + "/moxftp").c_str(), 0700);
        // The uploader is looked for under HOME, so the override keeps the tests away from the
        // real home folder.
        platform::SetEnvOverride("HOME", home);
        // From here on program starts and opened documents are recorded, not carried out.
        previousProcesses = SetProcesses(&processes);
    }

    void TearDown() override {
        // The recorder is a member of this fixture, so the global pointer must leave it before the
        // fixture is destroyed.
        SetProcesses(previousProcesses);
        platform::ClearEnvOverride("HOME");
        SetBaseDir(".");
        SeasonDirFixture::TearDown();
    }

    std::string Page() const { return ReadAll(root + "/live/xlive.htm"); }
    std::string Program() const { return home + "/moxftp/moxftp"; }
    // The script is a placeholder that is not run; its presence and its permissions are what the
    // send code looks at.
    void InstallUploader() const {
        WriteAll(Program(), "#!/bin/sh\n");
        ::chmod(Program().c_str(), 0700);
    }
    // The blanks around the host are deliberate, to show that they are trimmed, while the blank
    // inside the password must survive.
    static FtpFields Fields() { return {"  ftp.example.edu ", "coach", "p@ss word", "/live/"}; }

    RecordingProcesses processes;
    Processes* previousProcesses = nullptr;
    std::string home;
};

// ---------------------------------------------------------------- pages

TEST_F(LivePagesTest, GoldenPagesOfADualMatchInProgressAndFinal) {
    // A logo value with a quote and markup stays inside its attribute.
    LivePageOptions progressing;
    progressing.homeLogo = "img/cafe \"logo\" <b>.gif";
    auto match = reporttest::DualMatch();
    match->doublestwo = 1;
    match->ComputeStats();  // as the entry window's apply does
    // The name is set after the statistics are computed, and carries markup that must reach the
    // page escaped.
    SetField(match->team[0].name, "North <State>");
    ASSERT_TRUE(WriteLiveUpdatePage(*match, progressing));
    const std::string progress = Page();
    // The golden file fixes the whole page. The separate checks below still catch raw markup if
    // the golden file is ever regenerated from a faulty page.
    ExpectGoldenFile(progress, "live/dual_progress.htm");
    EXPECT_NE(progress.find("<img src=\"img/cafe &quot;logo&quot; &lt;b&gt;.gif\" height=100>"), std::string::npos);
    EXPECT_EQ(progress.find("<State>"), std::string::npos);
    EXPECT_EQ(progress.find("<strong>"), std::string::npos);
    EXPECT_NE(progress.find("<meta http-equiv=\"refresh\" content=\"60\">"), std::string::npos);
    EXPECT_NE(progress.find("<title>Test Conference Tennis -- North &lt;State&gt; vs Caf&#233; College</title>"),
              std::string::npos);

    LivePageOptions final;
    final.final = true;
    // A logo of blanks counts as no logo, just like the home logo that is left unset, so both
    // cells come out empty.
    final.visLogo = "   ";
    ASSERT_TRUE(WriteLiveUpdatePage(*match, final));
    const std::string done = Page();
    ExpectGoldenFile(done, "live/dual_final.htm");
    EXPECT_NE(done.find("<b>FINAL</b>"), std::string::npos);
    // Both logo cells are there, empty.
    std::size_t cells = 0;
    // Each search starts one character after the last hit, so every cell is counted once.
    for (std::size_t at = done.find("<td rowspan=3></td>"); at != std::string::npos;
         at = done.find("<td rowspan=3></td>", at + 1))
        ++cells;
    EXPECT_EQ(cells, 2u);
    // Nothing but the page is left in the live folder.
    EXPECT_EQ(Listing(root + "/live"), "xlive.htm;");
}

// The line headings depend on the sport: squash has singles up to #9 and an exhibition, beach
// volleyball has doubles up to #5 and an extra match. The search is case-sensitive, so it rules
// out the upper-case line headings of the other kind.
TEST_F(LivePagesTest, SquashAndBeachVolleyballPagesShowTheirOwnLines) {
    auto squash = reporttest::SquashMatch();
    ASSERT_TRUE(WriteLiveUpdatePage(*squash, {}));
    std::string page = Page();
    EXPECT_NE(page.find("<b>Exhibition</b>"), std::string::npos);
    EXPECT_NE(page.find("<b>#9 SINGLES</b>"), std::string::npos);
    EXPECT_EQ(page.find("DOUBLES"), std::string::npos);
    auto beach = reporttest::BeachMatch();
    ASSERT_TRUE(WriteLiveUpdatePage(*beach, {}));
    page = Page();
    EXPECT_NE(page.find("<b>Extra Match</b>"), std::string::npos);
    EXPECT_NE(page.find("<b>#5 DOUBLES</b>"), std::string::npos);
    EXPECT_EQ(page.find("SINGLES"), std::string::npos);
}

TEST_F(LivePagesTest, GoldenPagesOfATournamentInProgressAndFinal) {
    auto tour = reporttest::Tournament(24, 13);
    // Markup in a player's name and, on the next line, in a heading text, which must both arrive
    // escaped.
    SetField(tour->singles[1].name[0], "<script>x</script>");
    SetField(tour->singles[2].asflight, "R<1>");
    // A result line with only the visitor's name; a blank heading line.
    SinglesLineRecord& lone = tour->singles[24];
    SetField(lone.asflight, "QF");
    // The id is shown as it was entered, in italics after the player's name.
    SetField(lone.teamId[0], "NOPE");
    SetField(lone.name[0], "Lone Player");
    lone.order = 3;
    reporttest::Sets(lone, {{6, 1}, {0, 96}});
    SetField(tour->singles[25].asflight, "-");
    ASSERT_TRUE(WriteLiveUpdatePage(*tour, {}));
    const std::string progress = Page();
    ExpectGoldenFile(progress, "live/tour_progress.htm");
    // A tournament page takes its title from the tournament and not from the directory heading
    // used for a dual match.
    EXPECT_NE(progress.find("<title>Spring Invitational</title>"), std::string::npos);
    EXPECT_NE(progress.find("Live Match Update<br>9/1/2003 - 2:05 p.m. local time"), std::string::npos);
    EXPECT_EQ(progress.find("<script>"), std::string::npos);
    EXPECT_NE(progress.find("Lone Player, <i>NOPE</i>"), std::string::npos);
    EXPECT_NE(progress.find("<a name=\"sing0000\">&nbsp;</a>"), std::string::npos);
    EXPECT_NE(progress.find("<tr><td><center>" + HtmlFontOpen(GetMainOptions().web, kFontMedium) +
                            "<b></b></font></center></td></tr>"),
              std::string::npos)
        << "a blank heading line gives an empty heading row without an anchor";

    LivePageOptions final;
    final.final = true;
    ASSERT_TRUE(WriteLiveUpdatePage(*tour, final));
    ExpectGoldenFile(Page(), "live/tour_final.htm");

    // The same tournament marked as squash loses its doubles section, even though the final page
    // is asked for with the same options.
    tour->squash = 1;
    ASSERT_TRUE(WriteLiveUpdatePage(*tour, final));
    EXPECT_EQ(Page().find("Doubles Results"), std::string::npos);
}

TEST_F(LivePagesTest, ATournamentWithoutASiteIsTitledByItsDateAlone) {
    auto tour = reporttest::Tournament(4, 0);
    for (const char* blank : {"", "   "}) {
        SCOPED_TRACE(std::string("site '") + blank + "'");
        CopyField(tour->location, blank);  // held as written: SetField would trim the blanks away
        ASSERT_TRUE(WriteLiveUpdatePage(*tour, {}));
        const std::string page = Page();
        // The closing tag straight after the date shows that nothing follows it, neither a site
        // nor the blanks held in the field.
        EXPECT_NE(page.find("<b>" + std::string(tour->GameDate()) + "</b>"), std::string::npos);
        EXPECT_EQ(page.find(std::string(tour->GameDate()) + " at"), std::string::npos);
    }
}

// Hour 0 and hour 12 both show as 12, and from 13 on 12 is taken off: 13:05 gives "1:05 p.m.",
// with the minutes kept at two digits.
TEST_F(LivePagesTest, TournamentStatusTellsTheLocalTimeOnATwelveHourClock) {
    const struct {
        int hour, minute;
        const char* text;
    } cases[] = {{0, 15, "12:15 a.m."},
                 {11, 59, "11:59 a.m."},
                 {12, 40, "12:40 p.m."},
                 {13, 5, "1:05 p.m."},
                 {23, 59, "11:59 p.m."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::tm t{};
        // In std::tm years count from 1900 and months from 0, so month 3 is April and the date
        // reads 4/3/2021.
        t.tm_year = 2021 - 1900;
        t.tm_mon = 3;
        t.tm_mday = 3;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        EXPECT_EQ(LiveTournamentStatus(t), std::string("Live Match Update<br>4/3/2021 - ") + c.text + " local time");
    }
}

// ---------------------------------------------------------------- live score

TEST_F(LivePagesTest, LiveTeamScoreCountsOnlyDecidedLines) {
    auto m = std::make_unique<MoxtnGame>();
    struct Case {
        const char* what;
        // Each pair is one set, the visitor's cell first and the home side's second.
        std::vector<std::pair<int, int>> sets;
        int order;
        int visitor, home;
    };
    // A line won on sets needs an order of finish to count. A default, walkover, forfeit or
    // retirement (99, 97, 98, 96 in the winner's cell) decides it without one, unless the other
    // side is ahead in sets: after 6-4 to the visitor and a home default, nobody has won. A 95
    // marks the line unfinished and overrides even a default.
    const Case singles[] = {
        {"won but no order of finish", {{6, 1}, {6, 1}}, 0, 0, 0},
        {"won and finished", {{6, 1}, {6, 1}}, 1, 1, 0},
        {"one set each", {{6, 4}, {4, 6}}, 2, 0, 0},
        {"unfinished in the visitor's cell", {{6, 1}, {95, 2}}, 1, 0, 0},
        {"home retires the visitor after set 1", {{6, 4}, {0, 96}}, 1, 0, 1},
        {"no sets at all", {}, 1, 0, 0},
        {"won by default, no order of finish", {{99, 0}}, 0, 1, 0},
        {"won by walkover, no order of finish", {{97, 0}, {6, 2}}, 0, 1, 0},
        {"home wins by forfeit, no order of finish", {{0, 98}}, 0, 0, 1},
        {"home wins by retirement, no order of finish", {{6, 4}, {0, 96}}, 0, 0, 1},
        {"a default in the third set after a set each way", {{6, 4}, {4, 6}, {99, 0}}, 0, 1, 0},
        {"a default after the other side won a set: no winner", {{6, 4}, {0, 99}}, 0, 0, 0},
        {"a default on an unfinished line", {{99, 0}, {2, 95}}, 0, 0, 0},
    };
    for (const Case& c : singles) {
        SCOPED_TRACE(c.what);
        // The match object is reused, so sets and order from the previous case must be wiped
        // first.
        m->Clear();
        reporttest::Unis(m->singles[0], "1", "11");
        for (std::size_t k = 0; k < c.sets.size(); ++k) {
            // The first index of sets is the side, 0 for the visitor and 1 for home; the second is
            // the set.
            m->singles[0].sets[0][k] = c.sets[k].first;
            m->singles[0].sets[1][k] = c.sets[k].second;
        }
        m->singles[0].order = c.order;
        int score[2];
        ComputeLiveTeamScore(*m, score);
        EXPECT_EQ(score[0], c.visitor);
        EXPECT_EQ(score[1], c.home);
    }

    // Doubles: visitor wins line 1, home line 2, line 3 by the rules below.
    const struct {
        const char* what;
        // With neither flag each line won is a point. With doublestwo the majority takes both
        // points, and 1-1 with one line open already gives the visitor 2-0. With doublesone the
        // majority takes one point, and 1-1 gives nobody anything.
        int one, two;
        int third;  // -1 not played, 0 visitor, 1 home
        int visitor, home;
    } doubles[] = {
        {"each win a point", 0, 0, -1, 1, 1},      {"two points, 1-1 goes to the visitor", 0, 1, -1, 2, 0},
        {"two points, home 2-1", 0, 1, 1, 0, 2},   {"one decision, 1-1", 1, 0, -1, 0, 0},
        {"one decision, home 2-1", 1, 0, 1, 0, 1}, {"one decision, visitor 2-1", 1, 0, 0, 1, 0},
    };
    for (const auto& c : doubles) {
        SCOPED_TRACE(c.what);
        m->Clear();
        // The flags are set after Clear, so that each case starts from a blank match and its own
        // scoring rule.
        m->doublesone = static_cast<std::uint8_t>(c.one);
        m->doublestwo = static_cast<std::uint8_t>(c.two);
        const int winners[3] = {0, 1, c.third};
        for (int i = 0; i < 3; ++i) {
            // A line not played stays as Clear left it, without sets or an order of finish.
            if (winners[i] < 0) continue;
            DoublesLineRecord& line = m->doubles[i];
            reporttest::Unis(line, "1", "2", "11", "12");
            // The winner's side gets 8 games and the other 3, so the same two statements serve a
            // visitor's and a home win.
            line.sets[winners[i]][0] = 8;
            line.sets[1 - winners[i]][0] = 3;
            // Without a nonzero order of finish an 8-3 result would not count as decided.
            line.order = i + 1;
        }
        int score[2];
        ComputeLiveTeamScore(*m, score);
        EXPECT_EQ(score[0], c.visitor);
        EXPECT_EQ(score[1], c.home);
    }
}

// A finished match: the page's scoreboard, while live and once final, against
// the team score the match saves (the model's). While live only decided
// lines count and the doubles rules score as they stand mid-match, so the
// live score agrees only where every line was decided; the final page always
// agrees.
TEST_F(LivePagesTest, TheFinalPageShowsTheSavedTeamScore) {
    // "visitor-home" of the scoreboard: the home score stands first.
    const auto scoreboard = [this] {
        // The page is read anew on every call, so the result belongs to whichever page was written
        // last.
        const std::string page = Page();
        const std::string cell = "<font size=+3><center><b>";
        const std::size_t home = page.find(cell);
        const std::size_t visitor = page.find(cell, home + 1);
        // Fewer than two score cells gives "none", which cannot equal a score, so the comparison
        // fails clearly.
        if (visitor == std::string::npos) return std::string("none");
        // atoi stops at the markup after the digits. The visitor's number is put first here, to
        // match the order of the saved score.
        return std::to_string(std::atoi(page.c_str() + visitor + cell.size())) + "-" +
               std::to_string(std::atoi(page.c_str() + home + cell.size()));
    };
    // Visitor wins the doubles point and singles 1, 3 and 6; home wins
    // singles 4 and 5 and singles 2 by default, which got no order of finish.
    const auto fourThree = [] {
        auto m = std::make_unique<MoxtnGame>();
        SetField(m->team[0].id, "NSU");
        SetField(m->team[1].id, "CAFE");
        // One point for the doubles: the visitor wins two of the three lines, 8-5, 8-5 and 5-8.
        // Added to singles 1, 3 and 6 that makes 4, against 3 for home.
        m->doublesone = 1;
        const std::pair<int, int> singles[6] = {{6, 1}, {0, 99}, {6, 2}, {1, 6}, {2, 6}, {6, 3}};
        for (int i = 0; i < 6; ++i) {
            reporttest::Unis(m->singles[i], std::to_string(i + 1).c_str(), std::to_string(i + 11).c_str());
            // The pair is used for both sets, so {6, 1} is a win in straight sets and {0, 99} is a
            // default to home in each.
            reporttest::Sets(m->singles[i], {singles[i], singles[i]});
            // The defaulted line keeps order 0. The others get 3, 5, 6, 7 and 8, which is enough
            // to mark them as finished.
            m->singles[i].order = i == 1 ? 0 : i + 3;
        }
        for (int i = 0; i < 3; ++i) {
            reporttest::Unis(m->doubles[i], "1", "2", "11", "12");
            reporttest::Sets(m->doubles[i], {i < 2 ? std::pair{8, 5} : std::pair{5, 8}});
            m->doubles[i].order = i + 1;
        }
        return m;
    };
    const struct {
        const char* what;
        std::unique_ptr<MoxtnGame> match;
        // When this is empty no literal score is expected, and the case checks just that the page
        // and the model agree.
        const char* saved;
        // False means agreement is not required, not that the two scores must differ.
        bool liveAgrees;
    } cases[] = {
        {"a line won by default without an order of finish", fourThree(), "4-3", true},
        {"every outcome a line can have", reporttest::DualMatch(), "", false},
        {"squash: the exhibition line does not count", reporttest::SquashMatch(), "", false},
        {"beach volleyball", reporttest::BeachMatch(), "", false},
        {"forfeited by the home side",
         [] {
             auto m = reporttest::DualMatch();
             // The forfeit decides the score: the visitor is saved with 7-0 whatever the lines
             // hold.
             m->forfeitby = 'H';
             m->finalScore[0] = 7;
             m->finalScore[1] = 0;
             return m;
         }(),
         "7-0", false},
        {"suspended",
         [] {
             auto m = reporttest::DualMatch();
             // A suspended match is saved as 0-0 although its lines have results.
             m->suspended = 1;
             return m;
         }(),
         "0-0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is const, but a const unique_ptr still gives access to a match that can be
        // changed, which ComputeStats needs.
        MoxtnGame& m = *c.match;
        // FinalScore is read after this call, so that it reflects the lines and the forfeit or
        // suspension just set.
        m.ComputeStats();  // as the entry window's apply does before the page
        const std::string saved = std::to_string(m.FinalScore(0)) + "-" + std::to_string(m.FinalScore(1));
        if (*c.saved) {
            EXPECT_EQ(saved, c.saved);
        }
        LivePageOptions final;
        final.final = true;
        ASSERT_TRUE(WriteLiveUpdatePage(m, final));
        EXPECT_EQ(scoreboard(), saved);
        // The live page overwrites the final one at the same path, so the final scoreboard had to
        // be read before this.
        ASSERT_TRUE(WriteLiveUpdatePage(m, {}));
        int live[2];
        ComputeLiveTeamScore(m, live);
        EXPECT_EQ(scoreboard(), std::to_string(live[0]) + "-" + std::to_string(live[1]));
        if (c.liveAgrees) {
            EXPECT_EQ(scoreboard(), saved);
        }
    }
}

// ---------------------------------------------------------------- hand-off file

TEST_F(LivePagesTest, HandOffFileHoldsSixLinesForTheUserAlone) {
    const std::string folder = home + "/moxftp";
    // Trimming is a separate step that comes first: the host loses its blanks here, and the
    // password keeps its inner one.
    const std::string text = HandOffText("/data/live", TrimFtpFields(Fields()));
    EXPECT_EQ(text,
              "[Config]\r\nLocalDir=/data/live\r\nRemoteHost=ftp.example.edu\r\nRemoteUser=coach\r\n"
              "RemotePass=p@ss word\r\nRemoteDir=/live/\r\n");
    // An earlier file open to everyone is replaced by a private one, whatever
    // the umask.
    WriteAll(folder + "/wakeup", "old");
    ::chmod((folder + "/wakeup").c_str(), 0666);
    // With a umask of 0 the system withholds no permission bits, so the 0600 found below must come
    // from WriteHandOffFile itself. The old mask is put back before the assertion, so a failed
    // test does not leave it changed.
    const mode_t mask = ::umask(0);
    const bool written = WriteHandOffFile(folder, text);
    ::umask(mask);
    ASSERT_TRUE(written);
    EXPECT_EQ(ReadAll(folder + "/wakeup"), text);
    struct stat st;
    ASSERT_EQ(::lstat((folder + "/wakeup").c_str(), &st), 0);
    // The mask drops the file type and keeps the permission and special bits, so a stray setuid or
    // sticky bit would fail as well.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // Just the finished file is in the folder; any temporary file used on the way is gone.
    EXPECT_EQ(Listing(folder), "wakeup;");

    // A link planted at the name is replaced, its target left alone.
    const std::string target = root + "/elsewhere";
    WriteAll(target, "keep");
    fs::remove(folder + "/wakeup");
    fs::create_symlink(target, folder + "/wakeup");
    // The new file takes over the name instead of being written through the link, which would have
    // overwritten the target.
    ASSERT_TRUE(WriteHandOffFile(folder, text));
    EXPECT_EQ(ReadAll(target), "keep");
    // lstat does not follow links, so a regular file here proves that the link itself is gone.
    ASSERT_EQ(::lstat((folder + "/wakeup").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(ReadAll(folder + "/wakeup"), text);

    // A folder that cannot be written: false, nothing left behind.
    std::string error;
    // The reason comes back through the optional last argument, which the earlier calls leave out.
    EXPECT_FALSE(WriteHandOffFile(root + "/missing", text, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(LivePagesTest, FieldsWithControlCharactersAreRefused) {
    // An empty result means that the fields are accepted; otherwise the result is the message to
    // show.
    EXPECT_EQ(CheckFtpFields(TrimFtpFields(Fields())), "");
    // The hand-off file has one key per line, so a line break inside a value would add a line: the
    // first case would yield a second RemoteHost entry. Tabs and the delete character are refused
    // as well.
    const struct {
        int field;
        const char* value;
        const char* name;
    } cases[] = {{0, "host\nRemoteHost=evil", "host name"},
                 {1, "coach\r", "userid"},
                 {2, "pa\nRemoteDir=/", "password"},
                 {3, "dir\tx", "directory"},
                 {2, "pa\x7Fss", "password"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bad value is put in after trimming, so the carriage return at the end of "coach"
        // reaches the check instead of being trimmed away.
        FtpFields f = TrimFtpFields(Fields());
        // The order must match the field numbers in the table: 0 host, 1 userid, 2 password, 3
        // directory.
        std::string* fields[] = {&f.host, &f.userid, &f.password, &f.directory};
        *fields[c.field] = c.value;
        EXPECT_EQ(CheckFtpFields(f), std::string("The FTP ") + c.name +
                                         " holds a line break or another control character.  The live update is "
                                         "not sent.");
    }
}

// ---------------------------------------------------------------- send and view

TEST_F(LivePagesTest, SendWritesTheHandOffAndStartsTheUploaderWithItsArguments) {
    InstallUploader();
    auto match = reporttest::DualMatch();
    // This outcome needs three steps to succeed in turn: the page is written, then the hand-off
    // file, then the uploader is started.
    EXPECT_EQ(SendLiveUpdate(*match, {}, Fields()), LiveOutcome::UploaderStarted);
    ASSERT_EQ(processes.Starts().size(), 1u);
    EXPECT_EQ(processes.Starts()[0].program, Program());
    EXPECT_EQ(processes.Starts()[0].args, (std::vector<std::string>{"-m", "-q"}));
    EXPECT_EQ(processes.Starts()[0].workingDir, "");
    EXPECT_TRUE(processes.Documents().empty());
    EXPECT_TRUE(boxes.Texts().empty());
    // LocalDir names the live folder and not the page, and the fields were trimmed on the way
    // although the caller passed them raw.
    EXPECT_EQ(ReadAll(home + "/moxftp/wakeup"), HandOffText(root + "/live", TrimFtpFields(Fields())));
    EXPECT_NE(Page().find("Live Match Update"), std::string::npos);

    // The uploader that cannot be started is named.
    processes.SetResult(false);
    // The answer is queued before the call, because the message box takes it while the call is
    // running.
    boxes.Answer(MsgOk);
    EXPECT_EQ(SendLiveUpdate(*match, {}, Fields()), LiveOutcome::UploaderNotStarted);
    EXPECT_EQ(boxes.Texts().back(), "Error running " + Program());
}

TEST_F(LivePagesTest, WithoutUploaderOrHostThePageOpensInTheBrowser) {
    const std::string message =
        "Cannot transmit the live match update -- either MoxFtp is not installed, or the FTP host name is not "
        "entered.  Showing the live update page in a browser instead.";
    auto match = reporttest::DualMatch();
    // No uploader; then an uploader but a host of blanks only.
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed);
        // The second round has an uploader, so the blank host alone must be what leads to the
        // browser.
        if (installed) InstallUploader();
        FtpFields fields = Fields();
        if (installed) fields.host = "   ";
        // Messages and documents of the first round are dropped, so that the exact comparisons
        // below see one round.
        boxes.Clear();
        processes.Clear();
        boxes.Answer(MsgOk);
        EXPECT_EQ(SendLiveUpdate(*match, {}, fields), LiveOutcome::BrowserOpened);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{message});
        EXPECT_EQ(processes.Documents(), std::vector<std::string>{root + "/live/xlive.htm"});
        EXPECT_TRUE(processes.Starts().empty());
        // The browser path leaves no hand-off file, so the password is not stored when nothing is
        // sent.
        EXPECT_FALSE(fs::exists(home + "/moxftp/wakeup"));
    }
    // No browser to open the page: the page is named, with what to install.
    processes.SetResult(false);
    boxes.Clear();
    boxes.Answer(MsgOk);
    // Viewing goes straight to the browser, so the message about failing to transmit does not come
    // up; only the missing browser is reported.
    EXPECT_EQ(ViewLiveUpdate(*match, {}), LiveOutcome::BrowserNotOpened);
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"No program to open web pages was found, so " + root +
                                       "/live/xlive.htm cannot be shown. Install a web browser to view it."});
}

TEST_F(LivePagesTest, UnsafeFoldersProgramsAndFieldsAreRefusedBeforeAnythingIsWritten) {
    const std::string folder = home + "/moxftp";
    auto match = reporttest::DualMatch();
    const struct {
        const char* what;
        // Permission bits as for chmod: 0777 and 0770 let others or the group write to the folder,
        // and 0702 lets others write to the program. In the last case both are private, so the
        // host alone causes the refusal.
        mode_t folderMode, programMode;
        const char* host;
        // Just the beginning is compared, since the rest of the message is not fixed here.
        const char* start;  // beginning of the message
    } cases[] = {
        {"folder writable by everyone", 0777, 0700, "ftp.example.edu", "The uploader "},
        {"folder writable by the group", 0770, 0700, "ftp.example.edu", "The uploader "},
        {"program writable by others", 0700, 0702, "ftp.example.edu", "The uploader "},
        {"line feed in the host", 0700, 0700, "ftp.example.edu\nRemotePass=x", "The FTP host name holds"},
    };
    InstallUploader();
    for (const auto& c : cases) {
        // Both modes are set in every round, so the loose permissions of one case do not carry
        // over into the next.
        SCOPED_TRACE(c.what);
        ::chmod(folder.c_str(), c.folderMode);
        ::chmod(Program().c_str(), c.programMode);
        boxes.Clear();
        processes.Clear();
        boxes.Answer(MsgOk);
        FtpFields fields = Fields();
        fields.host = c.host;
        EXPECT_EQ(SendLiveUpdate(*match, {}, fields), LiveOutcome::Refused);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0].rfind(c.start, 0), 0u) << boxes.Texts()[0];
        EXPECT_TRUE(processes.Starts().empty());
        EXPECT_TRUE(processes.Documents().empty());
        // The refusal comes before the hand-off file is written, so no password is left in a
        // folder that failed the check.
        EXPECT_FALSE(fs::exists(folder + "/wakeup"));
    }
    ::chmod(folder.c_str(), 0700);
    // With the folder private again the check returns an empty text, so the refusals above came
    // from the permissions. A missing folder gives a reason too.
    EXPECT_EQ(CheckHandOffFolder(folder), "");
    EXPECT_NE(CheckHandOffFolder(root + "/missing"), "");
}

TEST_F(LivePagesTest, APageThatCannotBeWrittenEndsThePressWithItsReason) {
    InstallUploader();
    // Removing the live folder makes the page fail while the uploader and the fields are in order.
    fs::remove_all(root + "/live");
    auto match = reporttest::DualMatch();
    // Sending and viewing share the page step, so both stop there with the same outcome and the
    // same message.
    EXPECT_EQ(SendLiveUpdate(*match, {}, Fields()), LiveOutcome::PageNotWritten);
    EXPECT_EQ(ViewLiveUpdate(*match, {}), LiveOutcome::PageNotWritten);
    const std::string said = "Cannot write the live update page " + root + "/live/xlive.htm: folder does not exist.";
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{said, said}));
    EXPECT_TRUE(processes.Starts().empty());
    EXPECT_TRUE(processes.Documents().empty());
    // The page comes before the hand-off, so its failure leaves the uploader's folder untouched.
    EXPECT_FALSE(fs::exists(home + "/moxftp/wakeup"));
}

TEST_F(LivePagesTest, AHandOffFileThatCannotBeWrittenIsNamedWithItsReasonAndNothingIsSent) {
    InstallUploader();
    fs::create_directory(home + "/moxftp/wakeup");  // no file can take its name
    auto match = reporttest::DualMatch();
    EXPECT_EQ(SendLiveUpdate(*match, {}, Fields()), LiveOutcome::HandOffNotWritten);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    const std::string said = boxes.Texts()[0];
    const std::string begin = "Cannot write the hand-off file " + home + "/moxftp/wakeup: ";
    const std::string end = ".  The live update is not sent.";
    // The message is checked from both ends, because the reason in the middle depends on the
    // system.
    EXPECT_EQ(said.rfind(begin, 0), 0u) << said;
    // A longer message than the two ends together means that the reason is not empty. It also
    // stops the test before the subtraction below could wrap around.
    ASSERT_GT(said.size(), begin.size() + end.size()) << "a reason between: " << said;
    EXPECT_EQ(said.substr(said.size() - end.size()), end) << said;
    EXPECT_TRUE(processes.Starts().empty());
    // The folder that holds the name is neither removed nor replaced by the failed write.
    EXPECT_TRUE(fs::is_directory(home + "/moxftp/wakeup"));
}

}  // namespace
