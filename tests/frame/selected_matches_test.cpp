// The selected-matches dialog: the inventory from the master match list, the
// picks and the title note; the include choice "Selected matches" of the main
// window opening it, and a season report counting only the picked matches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "frame/FormShells.h"
#include "frame/MainWindow.h"
#include "frame/MoxWidgets.h"
#include "frame/ReportWindow.h"
#include "frame/SelectedMatchesForm.h"
#include "match/MoxtnGame.h"
#include "season/GamesList.h"
#include "season/MainOptions.h"
#include "season/ProductConstants.h"
#include "season/SelectedMatches.h"
#include "season/TeamsList.h"
#include "tests/frame/FrameQtFixture.h"

using namespace moxtn;

namespace {

QStringList Lines(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

void Highlight(QListWidget* list, std::initializer_list<int> rows) {
    list->clearSelection();
    for (int r : rows) list->item(r)->setSelected(true);
}

// Answers each showing of the dialog with the next script; a showing
// without a script is closed and counted, so a test never hangs on it.
class DialogScript : public QObject {
public:
    explicit DialogScript(TformSelectedMatches& form) : form_(form) { form.installEventFilter(this); }
    ~DialogScript() override { form_.removeEventFilter(this); }

    void Then(std::function<void(TformSelectedMatches&)> act) { scripts_.push_back(std::move(act)); }
    int shown = 0;
    int unscripted = 0;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &form_ && event->type() == QEvent::Show) {
            ++shown;
            std::function<void(TformSelectedMatches&)> act;
            if (!scripts_.empty()) {
                act = std::move(scripts_.front());
                scripts_.pop_front();
            } else {
                ++unscripted;
                act = [](TformSelectedMatches& f) { f.reject(); };
            }
            QTimer::singleShot(0, &form_, [this, act] { act(form_); });
        }
        return false;
    }

private:
    TformSelectedMatches& form_;
    std::deque<std::function<void(TformSelectedMatches&)>> scripts_;
};

class SelectedMatchesTest : public FrameQtTest {
protected:
    void SetUp() override {
        FrameQtTest::SetUp();
        ApplyProductConstants(gConfig);
        gConfig.SetDataDirectory();
        std::filesystem::create_directories(gConfig.dataDir);
        std::filesystem::create_directories(gConfig.reportsDir);
        GetMainOptions().selectedMatches = SelectedMatchList{};
        for (const char* id : {"NSU", "ALPHA", "BRAVO", "CHARLIE", "DELTA"}) {
            TeamRecord t{};
            std::strcpy(t.id, id);
            std::strcpy(t.name, (std::string("Team ") + id).c_str());
            gDirectory.teams.Add(t);
        }
        ASSERT_TRUE(gDirectory.teams.SaveTeamsList());
        // One home match against each opponent, saved in this order; the
        // last id has the full 8 characters.
        SaveMatch("M1", "ALPHA");
        SaveMatch("M2", "BRAVO");
        SaveMatch("M3", "CHARLIE");
        SaveMatch("LONGID08", "DELTA");
    }

    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TformReport*>(w)) delete w;
        formSelectedMatches = nullptr;
        GetMainOptions().selectedMatches = SelectedMatchList{};
        gGame.Clear();
        FrameQtTest::TearDown();
    }

    static void SaveMatch(const char* id, const char* opponent) {
        MoxtnGame& g = gGame;
        g.Clear();
        std::strcpy(g.team[0].id, opponent);
        std::strcpy(g.team[0].name, (std::string("Team ") + opponent).c_str());
        std::strcpy(g.team[1].id, "NSU");
        std::strcpy(g.team[1].name, "Team NSU");
        std::strcpy(g.date, "3/7/2026");
        std::strcpy(g.players[0][0].uni, "1");
        std::strcpy(g.players[0][0].name, "MILLER, MO");
        std::strcpy(g.players[1][0].uni, "1");
        std::strcpy(g.players[1][0].name, "ADAMS, AL");
        std::strcpy(g.singles[0].uni[0], "1");
        std::strcpy(g.singles[0].uni[1], "1");
        g.singles[0].sets[0][0] = 2;
        g.singles[0].sets[1][0] = 6;
        g.ComputeStats();
        ASSERT_TRUE(g.Save(id)) << id;
        g.Clear();
    }

    // Starts main for the team NSU, its reports shown in the report window,
    // with the selected-matches dialog it returns.
    std::unique_ptr<TformSelectedMatches> OpenMain(TformMain& main) {
        main.FormCreate();
        WriteFile(start + "/Vistrel.ini", "[Vistrel]\r\nEnabled=0\r\n");
        WriteFile(gConfig.dirIniPath, "[Options]\r\nTeam=NSU\r\n");
        auto form = std::make_unique<TformSelectedMatches>(&main);
        formSelectedMatches = form.get();
        return form;
    }

    // The line of a match as both lists show it.
    static QString Line(const char* id, const char* opponent) {
        MoxGamesList master;
        master.LoadGamesList(gConfig.gamesListName);
        for (int i = 0; i < master.Count(); ++i)
            if (std::strcmp(master.GameAt(i)->id, id) == 0)
                return QString::fromStdString(SelectedMatchLine(*master.GameAt(i)));
        ADD_FAILURE() << "no match " << id << " vs " << opponent;
        return {};
    }
};

TEST_F(SelectedMatchesTest, DialogPicksMatchesOfTheMasterList) {
    TformSelectedMatches form;
    DialogScript script(form);
    const QString m1 = Line("M1", "ALPHA"), m2 = Line("M2", "BRAVO"), m3 = Line("M3", "CHARLIE"),
                  m4 = Line("LONGID08", "DELTA");
    ASSERT_TRUE(m1.startsWith("M1       ")) << m1.toStdString();  // "%-8s %s"
    ASSERT_TRUE(m4.startsWith("LONGID08 ")) << m4.toStdString();

    script.Then([&](TformSelectedMatches& f) {
        QListWidget* inventory = Find<QListWidget>(f, "lbMatches");
        QListWidget* selected = Find<QListWidget>(f, "lbSelected");
        EXPECT_EQ(f.windowTitle(), "Specify 'Selected matches'");
        EXPECT_EQ(Lines(inventory), (QStringList{m1, m2, m3, m4}));
        EXPECT_EQ(selected->count(), 0);
        // Highlighted lines are added in inventory order; a match already
        // selected is not added twice.
        Highlight(inventory, {3, 1});
        Find<QPushButton>(f, "btnInclude")->click();
        Highlight(inventory, {1, 2});
        Find<QPushButton>(f, "btnInclude")->click();
        EXPECT_EQ(Lines(selected), (QStringList{m2, m4, m3}));
        // Remove takes the highlighted selected lines out.
        Highlight(selected, {0, 2});
        Find<QPushButton>(f, "btnRemove")->click();
        EXPECT_EQ(Lines(selected), (QStringList{m4}));
        QTest::keyClicks(Find<QLineEdit>(f, "edSelectedNote"), "Spring trip");
        Find<QPushButton>(f, "btnDone")->click();
    });
    // Showing loads the master list into the work list.
    gDirectory.games.Clear();
    ShowSelectedMatchesDialog(&form);
    EXPECT_EQ(script.shown, 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(gDirectory.games.Count(), 4);
    EXPECT_EQ(GetMainOptions().selectedMatches.lines, std::vector<std::string>{m4.toStdString()});
    EXPECT_EQ(GetMainOptions().selectedMatches.note, "Spring trip");
    EXPECT_TRUE(IsMatchSelected(&form, "LONGID08"));
    EXPECT_FALSE(IsMatchSelected(&form, "M2"));

    // Shown again: a match added to the master list meanwhile is in the
    // inventory; the picks and the note stayed. "All" replaces the picks by
    // the whole inventory in its order; "Clear" empties them.
    SaveMatch("M5", "ALPHA");
    const QString m5 = Line("M5", "ALPHA");
    script.Then([&](TformSelectedMatches& f) {
        QListWidget* selected = Find<QListWidget>(f, "lbSelected");
        EXPECT_EQ(Find<QListWidget>(f, "lbMatches")->count(), 5);
        EXPECT_EQ(Lines(selected), (QStringList{m4}));
        EXPECT_EQ(Find<QLineEdit>(f, "edSelectedNote")->text(), "Spring trip");
        Find<QPushButton>(f, "btnAll")->click();
        EXPECT_EQ(Lines(selected), (QStringList{m1, m2, m3, m4, m5}));
        Find<QPushButton>(f, "btnClear")->click();
        EXPECT_EQ(selected->count(), 0);
        Find<QPushButton>(f, "btnAll")->click();
        f.reject();  // closed by the window's frame: the picks count all the same
    });
    ShowSelectedMatchesDialog(&form);
    EXPECT_EQ(script.shown, 2);
    EXPECT_EQ(GetMainOptions().selectedMatches.lines.size(), 5u);
    EXPECT_EQ(script.unscripted, 0);

    // Emptied from outside (a new season directory): the list follows.
    AddSelectedMatch(&form, m1.toStdString());
    ClearSelectedMatches(&form);
    EXPECT_TRUE(GetMainOptions().selectedMatches.lines.empty());
    EXPECT_EQ(Find<QListWidget>(form, "lbSelected")->count(), 0);
}

TEST_F(SelectedMatchesTest, IncludeChoiceOpensTheDialogAndTheSeasonReportCountsOnlyThePicks) {
    TformMain main;
    const std::unique_ptr<TformSelectedMatches> form = OpenMain(main);
    DialogScript script(*form);
    QRadioButton* selectedChoice = Find<MoxRadioGroup>(main, "rgSeasonInclude")->Button(kIncludeSelected);
    EXPECT_TRUE(selectedChoice->isEnabled());
    EXPECT_EQ(selectedChoice->text(), "Selected matches");

    script.Then([](TformSelectedMatches& f) {
        Highlight(Find<QListWidget>(f, "lbMatches"), {1, 3});  // M2 and LONGID08
        Find<QPushButton>(f, "btnInclude")->click();
        QTest::keyClicks(Find<QLineEdit>(f, "edSelectedNote"), "Picked matches");
        Find<QPushButton>(f, "btnDone")->click();
    });
    main.show();
    QTest::mouseClick(selectedChoice, Qt::LeftButton);
    EXPECT_EQ(script.shown, 1);
    EXPECT_EQ(main.includeMode, kIncludeSelected);
    EXPECT_EQ(GetMainOptions().includeMode, kIncludeSelected);
    // Chosen again while it is the choice: the index does not change and the
    // dialog stays closed.
    main.SetIncludeChoice(kIncludeSelected);
    QTest::mouseClick(selectedChoice, Qt::LeftButton);
    EXPECT_EQ(script.shown, 1);

    main.btnSeasonResultsClick();
    const std::string report = ReadFile(gConfig.ReportFilePath("team.res"));
    EXPECT_NE(report.find("Picked matches"), std::string::npos) << report;
    EXPECT_NE(report.find("TEAM BRAVO"), std::string::npos) << report;
    EXPECT_NE(report.find("TEAM DELTA"), std::string::npos) << report;
    EXPECT_EQ(report.find("TEAM ALPHA"), std::string::npos) << report;
    EXPECT_EQ(report.find("TEAM CHARLIE"), std::string::npos) << report;

    // Set from code (as a run puts the choice back): the dialog opens once.
    main.SetIncludeChoice(kIncludeAll);
    script.Then([](TformSelectedMatches& f) { f.accept(); });
    main.SetIncludeChoice(kIncludeSelected);
    EXPECT_EQ(script.shown, 2);
    EXPECT_EQ(GetMainOptions().selectedMatches.lines.size(), 2u);

    // A new season directory empties the picks.
    const std::string other = start + "/season2";
    std::filesystem::create_directories(other);
    files.Answer(other);
    main.Directory1Click();
    EXPECT_TRUE(GetMainOptions().selectedMatches.lines.empty());
    EXPECT_EQ(script.unscripted, 0);
}

// The web sites count the matches each page is for: they leave the user's
// choice "Selected matches" as it is, so its dialog does not open again, and
// the next season report still counts only the picks.
TEST_F(SelectedMatchesTest, SiteRunsLeaveTheSelectedMatchesChoiceAsItIs) {
    TformMain main;
    const std::unique_ptr<TformSelectedMatches> form = OpenMain(main);
    DialogScript script(*form);
    script.Then([](TformSelectedMatches& f) {
        Highlight(Find<QListWidget>(f, "lbMatches"), {1});  // M2
        Find<QPushButton>(f, "btnInclude")->click();
        Find<QPushButton>(f, "btnDone")->click();
    });
    main.show();
    QTest::mouseClick(Find<MoxRadioGroup>(main, "rgSeasonInclude")->Button(kIncludeSelected), Qt::LeftButton);
    ASSERT_EQ(script.shown, 1);

    for (const char* button : {"btnTeamHtml", "btnConfHtml"}) {
        SCOPED_TRACE(button);
        boxes.Answer(MsgOk);
        Find<QPushButton>(main, button)->click();
        EXPECT_EQ(boxes.Texts().back(), "Generated HTML in directory " + gConfig.dataDir + "/html");
        EXPECT_EQ(script.shown, 1);
        EXPECT_EQ(Find<MoxRadioGroup>(main, "rgSeasonInclude")->ItemIndex(), kIncludeSelected);
        EXPECT_EQ(main.includeMode, kIncludeSelected);
        EXPECT_EQ(GetMainOptions().includeMode, kIncludeSelected);
    }
    // The team site's schedule counts every match.
    const std::string schedule = ReadFile(gConfig.dataDir + "/html/teamres.htm");
    for (const char* opponent : {"TEAM ALPHA", "TEAM BRAVO", "TEAM CHARLIE", "TEAM DELTA"})
        EXPECT_NE(schedule.find(opponent), std::string::npos) << opponent;

    main.btnSeasonResultsClick();
    const std::string report = ReadFile(gConfig.ReportFilePath("team.res"));
    EXPECT_NE(report.find("TEAM BRAVO"), std::string::npos) << report;
    EXPECT_EQ(report.find("TEAM ALPHA"), std::string::npos) << report;
    EXPECT_EQ(GetMainOptions().selectedMatches.lines.size(), 1u);
    EXPECT_EQ(script.unscripted, 0);
}

}  // namespace
