// The report buttons of the results-entry window, of the tournament window
// and of the main window's match reports: the report written, then the viewer started or a report
// window opened as the output choice says; a match chosen first when none is
// loaded; a report that cannot be written whole is reported.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "frame/GameEntry.h"
#include "frame/MainWindow.h"
#include "frame/ReportWindow.h"
#include "frame/TourEntry.h"
#include "match/MoxtnGame.h"
#include "platform/core/Files.h"
#include "season/GamesList.h"
#include "season/MoxUtilities.h"
#include "season/ProductConstants.h"
#include "tests/frame/FrameQtFixture.h"

using namespace moxtn;

namespace {

class MatchReportCommandsTest : public FrameQtTest {
protected:
    void SetUp() override {
        FrameQtTest::SetUp();
        UseDataFolderWithTwoTeams();
        // A saved match: one singles line.
        MoxtnGame& g = gGame;
        StartMatchOfTwoTeams(g);
        std::strcpy(g.location, "Springfield");
        g.format = 1;
        AddOneSinglesLine(g);
        ASSERT_TRUE(g.Save("M1"));
        g.Clear();
    }

    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TformReport*>(w)) delete w;
        FrameHooks().selectGame = nullptr;
        gGame.Clear();
        FrameQtTest::TearDown();
    }

    void ViewerEnabled(bool on) {
        WriteFile(start + "/Vistrel.ini", on ? "[Vistrel]\r\nEnabled=1\r\n" : "[Vistrel]\r\nEnabled=0\r\n");
    }

    static TformReport* OpenReportWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<TformReport*>(w); r && r->isVisible()) return r;
        return nullptr;
    }

    std::string Report(const char* name) { return ReadFile(gConfig.reportsDir + "/" + name); }
};

TEST_F(MatchReportCommandsTest, MainWindowBoxScoreAsksForAMatchThenShowsItInTheViewer) {
    TformMain main;
    main.FormCreate();
    ViewerEnabled(true);
    // No match loaded, the picker cancelled: the message.
    FrameHooks().selectGame = [](MoxGamesList&, MoxWindow*, const std::string&) { return -1; };
    boxes.Answer(MsgOk);
    Find<QPushButton>(main, "btnEventBox1")->click();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Select a match."});
    EXPECT_TRUE(processes.Starts().empty());
    EXPECT_FALSE(std::filesystem::exists(gConfig.reportsDir + "/game.box"));

    // The match chosen: the box score is written and the viewer started on it.
    FrameHooks().selectGame = [](MoxGamesList& list, MoxWindow*, const std::string& name) {
        list.LoadGamesList(name);
        return 0;
    };
    Find<QPushButton>(main, "btnEventBox1")->click();
    ASSERT_EQ(processes.Starts().size(), 1u);
    EXPECT_EQ(processes.Starts()[0].args, std::vector<std::string>{gConfig.reportsDir + "/game.box"});
    EXPECT_EQ(processes.Starts()[0].program, ViewerProgramPath());
    EXPECT_NE(Report("game.box").find("text=\"Visiting College 1, Home University 0\""), std::string::npos);

    // The match stays loaded: the pre-match report goes straight on.
    FrameHooks().selectGame = nullptr;
    Find<QPushButton>(main, "btnPre")->click();
    ASSERT_EQ(processes.Starts().size(), 2u);
    EXPECT_NE(Report("game.pre").find("Tennis Match Information"), std::string::npos);

    // A viewer that cannot be started (not beside moxtn) is named.
    processes.SetResult(false);
    boxes.Clear();
    boxes.Answer(MsgOk);
    Find<QPushButton>(main, "btnPre")->click();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error running " + ViewerProgramPath()});
    processes.SetResult(true);
}

TEST_F(MatchReportCommandsTest, WithoutTheViewerTheReportOpensInAReportWindow) {
    TformMain main;
    main.FormCreate();
    ViewerEnabled(false);
    FrameHooks().selectGame = [](MoxGamesList& list, MoxWindow*, const std::string& name) {
        list.LoadGamesList(name);
        return 0;
    };
    Find<QPushButton>(main, "btnEventSelectGame")->click();
    Find<QPushButton>(main, "btnPre")->click();
    TformReport* report = OpenReportWindow();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), "Pre-match information");
    EXPECT_TRUE(processes.Starts().empty());
    EXPECT_EQ(Report("game.pre").rfind("<size=10>\r\n<lpi=6>\r\n<size=11>\r\n", 0), 0u);
}

// A match file that is no file the reader takes (a link to an endless
// device, a pipe) is named at once when it is chosen, and nothing of it is
// opened or selected.
TEST_F(MatchReportCommandsTest, AMatchFileThatIsNoFileIsNamedWhenChosen) {
    TformMain main;
    main.FormCreate();
    FrameHooks().selectGame = [](MoxGamesList& list, MoxWindow*, const std::string& name) {
        list.LoadGamesList(name);
        return 0;
    };
    const std::string path = gConfig.dataDir + "/M1.xtg";
    const std::pair<const char*, std::function<void()>> odd[] = {
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", path); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    };
    for (const auto& [name, place] : odd) {
        SCOPED_TRACE(name);
        std::filesystem::remove(path);
        place();
        for (const char* button : {"btnLoadGame", "btnEventSelectGame"}) {
            SCOPED_TRACE(button);
            boxes.Clear();
            boxes.Answer(MsgOk);
            Find<QPushButton>(main, button)->click();
            EXPECT_EQ(boxes.Texts(),
                      std::vector<std::string>{"The match file M1.xtg could not be read (not a regular file)."});
            EXPECT_TRUE(gGame.fileName.empty());
            const QWidgetList windows = QApplication::topLevelWidgets();
            EXPECT_EQ(std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }), 0)
                << "no entry window opens";
        }
    }
}

TEST_F(MatchReportCommandsTest, EntryWindowAppliesFirstAndShowsTheReport) {
    ViewerEnabled(false);
    gGame.Load("M1");
    TformGameEntry entry;
    entry.BindGame(&gGame, true);
    entry.show();
    // An edit not yet applied goes into the match file and the report.
    QLineEdit* site = Find<QLineEdit>(entry, "edSiteLocation");
    site->setText("Lakeside");
    emit site->textEdited(site->text());
    ASSERT_NE(entry.ChangeCount(), 0);
    QPushButton* box = Find<QPushButton>(entry, "btnBox1");
    EXPECT_TRUE(box->isEnabled());
    box->click();
    EXPECT_EQ(entry.ChangeCount(), 0);
    EXPECT_NE(ReadFile(gConfig.dataDir + "/M1.xtg").find("location=\"Lakeside\""), std::string::npos);
    EXPECT_NE(Report("game.box").find("Mar 7, 2026 at Lakeside"), std::string::npos);
    TformReport* report = OpenReportWindow();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), "Results");
    EXPECT_NE(Report("game.box").find("Visiting College 1, Home University 0"), std::string::npos);

    ViewerEnabled(true);
    Find<QPushButton>(entry, "btnPreMatch")->click();
    ASSERT_EQ(processes.Starts().size(), 1u);
    EXPECT_EQ(processes.Starts()[0].args, std::vector<std::string>{gConfig.reportsDir + "/game.pre"});
}

TEST_F(MatchReportCommandsTest, TournamentWindowShowsTheTournamentResults) {
    ViewerEnabled(false);
    ASSERT_TRUE(SaveAndLoadOneLineTournament());
    TformGameEntry entry;
    TformTourEntry tour(nullptr, &entry);
    tour.BindTournament(&gGame);
    QPushButton* box = Find<QPushButton>(tour, "btnBox1");
    EXPECT_TRUE(box->isEnabled());
    box->click();
    TformReport* report = OpenReportWindow();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), "Results");
    const std::string text = Report("game.box");
    EXPECT_NE(text.find("Tennis Tournament Results\r\nSpring Open\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("QF   MILLER, MO (VC) def. ADAMS, AL (HU) 8-3"), std::string::npos) << text;
}

TEST_F(MatchReportCommandsTest, AReportThatCannotBeWrittenWholeIsReported) {
    ViewerEnabled(true);
    gGame.Load("M1");
    std::filesystem::create_directories(gConfig.reportsDir);
    TformGameEntry entry;
    entry.BindGame(&gGame, true);
    boxes.Answer(MsgOk);
    // The disk is full when the report is put in place.
    platform::SimulateSaveFailures(1);
    Find<QPushButton>(entry, "btnBox1")->click();
    platform::SimulateSaveFailures(0);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The report " + gConfig.reportsDir +
                                                      "/game.box could not be written completely: disk full."});
    EXPECT_FALSE(std::filesystem::exists(gConfig.reportsDir + "/game.box"));
    EXPECT_TRUE(processes.Starts().empty());
}

}  // namespace
