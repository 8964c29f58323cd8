// The live buttons of the results-entry and tournament windows: unapplied
// edits applied first (and only then), the live page written, the uploader
// started with the window's FTP settings or the page opened in the browser.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/GameEntry.h"
#include "frame/TourEntry.h"
#include "match/MoxtnGame.h"
#include "platform/core/Env.h"
#include "season/ProductConstants.h"
#include "tests/frame/FrameQtFixture.h"

using namespace moxtn;

namespace {

// Clicks the live buttons of real windows and judges the outcome from what lands on disk and from
// the process starts, opened documents and message boxes the fixture records. The set-up redirects
// HOME to a folder below the test's start folder, and the uploader is expected there. A test that
// needs an uploader installs a stub first; the stub and the page are reached through the same path
// helpers the checks use. Windows are bound to the global game, so a test fills that game before
// binding and the tear-down empties it.
class LiveUpdateCommandsTest : public FrameQtTest {
protected:
    // The base set-up has to run first, because the paths below are built from start.
    void SetUp() override {
        FrameQtTest::SetUp();
        UseDataFolderWithTwoTeams();
        std::filesystem::create_directories(start + "/live");
        home = start + "/home";
        // Made even for tests that install no uploader; the settings file wakeup is also expected
        // in this folder.
        std::filesystem::create_directories(home + "/moxftp");
        ::chmod((home + "/moxftp").c_str(), 0700);
        platform::SetEnvOverride("HOME", home);
    }

    // The HOME override and the global game outlive a single test, so both are reset here, or the
    // next test would start with them.
    void TearDown() override {
        platform::ClearEnvOverride("HOME");
        gGame.Clear();
        FrameQtTest::TearDown();
    }

    // The stub is a script with a shebang line and no commands, so running it would do nothing.
    void InstallUploader() {
        WriteFile(Program(), "#!/bin/sh\n");
        ::chmod(Program().c_str(), 0700);
    }
    std::string Program() const { return home + "/moxftp/moxftp"; }
    std::string Page() const { return ReadFile(start + "/live/xlive.htm"); }

    // QLineEdit::setText does not emit textEdited, which Qt keeps for user input, so the signal is
    // sent by hand to make the change look typed.
    static void Type(QLineEdit* edit, const char* text) {
        edit->setText(QString::fromLatin1(text));
        emit edit->textEdited(edit->text());
    }

    std::string home;
};

TEST_F(LiveUpdateCommandsTest, ResultsEntryAppliesPendingEditsThenSendsThePage) {
    MoxtnGame& g = gGame;
    StartMatchOfTwoTeams(g);
    std::strcpy(g.location, "Springfield");
    // Saving and loading back gives the match a file, M1.xtg, whose contents and stamp are
    // compared below.
    ASSERT_TRUE(g.Save("M1"));
    g.Load("M1");
    InstallUploader();
    TformGameEntry entry;
    entry.BindGame(&gGame, true);
    entry.show();
    QPushButton* send = Find<QPushButton>(entry, "btnLive");
    QPushButton* view = Find<QPushButton>(entry, "btnLiveView");
    EXPECT_TRUE(send->isEnabled());
    EXPECT_TRUE(view->isEnabled());
    // The blanks around the host are deliberate: the settings file must hold
    // RemoteHost=ftp.example.edu without them.
    Find<QLineEdit>(entry, "edFtpHost")->setText(" ftp.example.edu ");
    Find<QLineEdit>(entry, "edFtpUserid")->setText("coach");
    Find<QLineEdit>(entry, "edFtpPassword")->setText("secret");
    Find<QLineEdit>(entry, "edFtpDirectory")->setText("/live");
    Type(Find<QLineEdit>(entry, "edSiteLocation"), "Lakeside");
    // Without a pending edit here, the count of 0 after the click would prove nothing.
    ASSERT_NE(entry.ChangeCount(), 0);

    send->click();
    EXPECT_EQ(entry.ChangeCount(), 0);
    // Read from disk, so the edit must have been saved and not just moved into the game in memory.
    EXPECT_NE(ReadFile(gConfig.dataDir + "/M1.xtg").find("location=\"Lakeside\""), std::string::npos);
    EXPECT_NE(Page().find("Mar 7, 2026 at Lakeside"), std::string::npos);
    EXPECT_NE(Page().find("Live Match Update"), std::string::npos);
    ASSERT_EQ(processes.Starts().size(), 1u);
    EXPECT_EQ(processes.Starts()[0].program, Program());
    EXPECT_EQ(processes.Starts()[0].args, (std::vector<std::string>{"-m", "-q"}));
    EXPECT_EQ(
        ReadFile(home + "/moxftp/wakeup"),
        "[Config]\r\nLocalDir=" + start +
            "/live\r\nRemoteHost=ftp.example.edu\r\nRemoteUser=coach\r\nRemotePass=secret\r\nRemoteDir=/live\r\n");

    // Nothing left to apply: the match file is not written again.
    const auto before = platform::CurrentStamp(gConfig.dataDir + "/M1.xtg");
    // The final mark must reach the page without counting as an edit of the match, so the file's
    // stamp has to stay the same.
    Find<QCheckBox>(entry, "cbLiveFinal")->setChecked(true);
    view->click();
    EXPECT_EQ(platform::CurrentStamp(gConfig.dataDir + "/M1.xtg"), before);
    EXPECT_NE(Page().find("<b>FINAL</b>"), std::string::npos);
    // The list covers both clicks, so a single entry also shows that sending opened no browser.
    EXPECT_EQ(processes.Documents(), std::vector<std::string>{start + "/live/xlive.htm"});
}

// The live page's view says so when the desktop's opener finds no browser
// for the page.
TEST_F(LiveUpdateCommandsTest, LivePageViewSaysWhenNoBrowserTakesThePage) {
    MoxtnGame& g = gGame;
    StartMatchOfTwoTeams(g);
    ASSERT_TRUE(g.Save("M1"));
    g.Load("M1");
    TformGameEntry entry;
    entry.BindGame(&gGame, true);
    Find<QPushButton>(entry, "btnLiveView")->click();
    EXPECT_EQ(processes.Documents(), std::vector<std::string>{start + "/live/xlive.htm"});
    // The page was handed over, so the click itself reports nothing; the message comes only when
    // the opener fails later.
    EXPECT_TRUE(boxes.Texts().empty());
    boxes.Answer(MsgOk);
    processes.FailOpenedDocuments();
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"No program to open web pages was found, so " + start +
                                       "/live/xlive.htm cannot be shown. Install a web browser to view it."});
}

TEST_F(LiveUpdateCommandsTest, TournamentWindowShowsThePageWhenNoHostIsEntered) {
    ASSERT_TRUE(SaveAndLoadOneLineTournament());
    // With the uploader in place, the missing host is the one reason left for falling back to the
    // browser.
    InstallUploader();
    TformGameEntry entry;
    TformTourEntry tour(nullptr, &entry);
    tour.BindTournament(&gGame);
    QPushButton* send = Find<QPushButton>(tour, "btnLive");
    EXPECT_TRUE(send->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(tour, "btnLiveView")->isEnabled());
    Find<QCheckBox>(tour, "cbLiveFinal")->setChecked(true);
    // The answer is queued before the click because the message box appears while the click is
    // being handled.
    boxes.Answer(MsgOk);
    send->click();
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"Cannot transmit the live match update -- either MoxFtp is not installed, or "
                                       "the FTP host name is not entered.  Showing the live update page in a browser "
                                       "instead."});
    EXPECT_TRUE(processes.Starts().empty());
    EXPECT_EQ(processes.Documents(), std::vector<std::string>{start + "/live/xlive.htm"});
    const std::string page = Page();
    EXPECT_NE(page.find("<title>Spring Open</title>"), std::string::npos);
    EXPECT_NE(page.find("MILLER, MO, <i>VC</i>"), std::string::npos);
    EXPECT_NE(page.find("<b>FINAL</b>"), std::string::npos);
}

}  // namespace
