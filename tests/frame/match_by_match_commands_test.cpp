// The match-by-match buttons of the main window's season tab: the team of
// the season asked for first, then the report written and shown in the
// viewer or in a report window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <cstring>
#include <filesystem>

#include "frame/MainWindow.h"
#include "frame/ReportWindow.h"
#include "match/MoxtnGame.h"
#include "season/ProductConstants.h"
#include "tests/frame/FrameQtFixture.h"

using namespace moxtn;

namespace {

// Each test starts with match M1 saved on disk and gGame cleared, so a report cannot take its
// content from a match left in memory.
class MatchByMatchCommandsTest : public FrameQtTest {
protected:
    void SetUp() override {
        FrameQtTest::SetUp();
        UseDataFolderWithTwoTeams();
        MoxtnGame& g = gGame;
        StartMatchOfTwoTeams(g);
        AddOneSinglesLine(g);
        ASSERT_TRUE(g.Save("M1"));
        g.Clear();
    }

    void TearDown() override {
        // A report window left open would satisfy OpenReportWindow in a later test.
        // topLevelWidgets() returns its list by value, so deleting a window does not change the
        // list being walked.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TformReport*>(w)) delete w;
        gGame.Clear();
        FrameQtTest::TearDown();
    }

    // Throws instead of returning null, so a wrong name fails the test with that name rather than
    // crashing at the click.
    static QPushButton* Button(const TformMain& main, const char* name) {
        auto* b = main.findChild<QPushButton*>(QString::fromLatin1(name));
        if (!b) throw std::runtime_error(std::string("no button ") + name);
        return b;
    }

    // A hidden window or one with another title does not count; null means no match.
    static TformReport* OpenReportWindow(const QString& caption) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<TformReport*>(w); r && r->isVisible() && r->windowTitle() == caption) return r;
        return nullptr;
    }
};

struct Command {
    const char* button;
    const char* file;
    const char* caption;
    const char* title;  // the second title line, markup
};
const Command kCommands[] = {
    {"btnSeasonTeamGbg", "team.gbg", "Team Match-by-Match", "Home University Team Match-by-Match"},
    {"btnSeasonIndGbg", "indiv.gbg", "Individual Match-by-Match", "Home University Individual Match-by-Match"},
};

TEST_F(MatchByMatchCommandsTest, WithoutATeamTheButtonsAskForOne) {
    TformMain main;
    main.FormCreate();
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.button);
        // The answer is set up first because click() runs the handler before it returns, and the
        // message comes up inside it.
        boxes.Answer(MsgOk);
        ASSERT_TRUE(Button(main, c.button)->isEnabled());
        Button(main, c.button)->click();
        EXPECT_EQ(boxes.Texts().back(), "Select a team.");
        EXPECT_FALSE(std::filesystem::exists(gConfig.ReportFilePath(c.file)));
    }
}

TEST_F(MatchByMatchCommandsTest, ReportsOpenInAReportWindowOrInTheViewer) {
    TformMain main;
    main.FormCreate();
    WriteFile(gConfig.dirIniPath, "[Options]\r\nTeam=HU\r\n");
    // The team was written to the ini file after FormCreate, so the settings must be read again
    // before the clicks.
    main.ReloadSettings();  // the window comes to the front again
    WriteFile(start + "/Vistrel.ini", "[Vistrel]\r\nEnabled=0\r\n");
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.button);
        Button(main, c.button)->click();
        const std::string text = ReadFile(gConfig.ReportFilePath(c.file));
        EXPECT_NE(text.find(c.title), std::string::npos) << text;
        EXPECT_NE(OpenReportWindow(c.caption), nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_NE(ReadFile(gConfig.ReportFilePath("indiv.gbg")).find("ADAMS, AL"), std::string::npos);
    EXPECT_NE(ReadFile(gConfig.ReportFilePath("team.gbg")).find("VISITING COLLEGE"), std::string::npos);
    EXPECT_TRUE(processes.Starts().empty());

    // No ReloadSettings follows, so the buttons have to notice the changed viewer setting by
    // themselves.
    WriteFile(start + "/Vistrel.ini", "[Vistrel]\r\nEnabled=1\r\n");
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.button);
        // Starts add up over the loop: the first button takes the count from 0 to 1, the second
        // from 1 to 2. The ASSERT also keeps back() off an empty list.
        const std::size_t before = processes.Starts().size();
        Button(main, c.button)->click();
        ASSERT_EQ(processes.Starts().size(), before + 1);
        EXPECT_EQ(processes.Starts().back().args, std::vector<std::string>{gConfig.ReportFilePath(c.file)});
        // rfind with position 0 can match only at the very start, so 0 means the file begins with
        // this tag.
        EXPECT_EQ(ReadFile(gConfig.ReportFilePath(c.file)).rfind("<report", 0), 0u);
    }
}

}  // namespace
