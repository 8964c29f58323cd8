// The main window's conference tab: the two conference statistics reports
// under their include choice, and the standings divisions dialog (with the
// mouse and with the keyboard alone).
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "FrameQtFixture.h"
#include "frame/ConfDivs.h"
#include "frame/FormShells.h"
#include "frame/MainWindow.h"
#include "frame/MoxWidgets.h"
#include "frame/ReportWindow.h"
#include "match/MoxtnGame.h"
#include "platform/core/Files.h"
#include "season/MainOptions.h"
#include "stats/Conference.h"
#include "tests/support/DamagedFiles.h"

using namespace moxtn;

namespace {

template <class T>
T* Control(const QObject& window, const char* name) {
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (!control) throw std::runtime_error(std::string("no control named ") + name);
    return control;
}

class ConferenceTabTest : public FrameQtTest {
protected:
    void SetUp() override {
        FrameQtTest::SetUp();
        // Made in the test's folder: the window makes its career and live
        // folders where it starts.
        main = std::make_unique<TformMain>();
        main->FormCreate();
        WriteFile(start + "/Vistrel.ini", "[Vistrel]\r\nEnabled=0\r\n");
        const char* teams[][2] = {{"ASU", "Arbor State"}, {"BCU", "Bay City"}, {"CTC", "Cedar Tech"}};
        for (const auto& [id, name] : teams) {
            TeamRecord t{};
            SetField(t.id, id);
            SetField(t.name, name);
            t.confteam = 1;
            gDirectory.teams.Add(t);
        }
        MoxtnGame g;
        SetField(g.team[0].id, "ASU");
        SetField(g.team[0].name, "Arbor State");
        SetField(g.team[1].id, "BCU");
        SetField(g.team[1].name, "Bay City");
        g.league = 1;
        for (int s = 0; s < 2; ++s) {
            SetField(g.players[s][0].uni, "1");
            SetField(g.players[s][0].name, s == 0 ? "Ash, Al" : "Birch, Bo");
        }
        SetField(g.singles[0].uni[0], "1");
        SetField(g.singles[0].uni[1], "1");
        g.singles[0].sets[0][0] = 6;
        g.singles[0].sets[1][0] = 2;
        g.ComputeStats();
        ASSERT_TRUE(g.Save("G1"));
        GalListFree(&gConfDivisions);
    }

    void TearDown() override {
        platform::SimulateSaveFailures(0);
        GalListFree(&gConfDivisions);
        GalListFree(&gConfTeams);
        gDirectory.teams.Clear();
        main.reset();
        FrameQtTest::TearDown();
    }

    TformReport* LastReportWindow() {
        const QList<TformReport*> windows = main->findChildren<TformReport*>();
        return windows.isEmpty() ? nullptr : windows.back();
    }

    // Runs act on the divisions dialog once it is shown modally. The
    // conference season is built (with status texts that let events run)
    // before the dialog opens, so the script waits for it.
    static void WhenDivisionsShown(std::function<void(TformConfDivs&)> act, int triesLeft = 200) {
        QTimer::singleShot(5, [act, triesLeft] {
            auto* form = qobject_cast<TformConfDivs*>(QApplication::activeModalWidget());
            if (form) {
                act(*form);
                // A script that stopped early never leaves the test waiting.
                if (form->isVisible()) form->reject();
            } else if (triesLeft > 0) {
                WhenDivisionsShown(act, triesLeft - 1);
            } else {
                ADD_FAILURE() << "divisions dialog not shown";
            }
        });
    }

    static void Key(QWidget* w, Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }

    std::unique_ptr<TformMain> main;
};

TEST_F(ConferenceTabTest, ReportsRunUnderTheirIncludeChoiceAndPutItBack) {
    struct Case {
        const char* button;
        const char* caption;
        bool standings;
    } const cases[] = {
        {"btnIndLeaders", "Individual Leaders", true},
        {"btnIndLeadersConf", "Individual Leaders - Conference-only", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        main->SetIncludeChoice(kIncludeHome);
        Control<QPushButton>(*main, c.button)->click();
        const std::string text = ReadFile(gConfig.ReportFilePath("conf.ind"));
        EXPECT_EQ(text.find("Standings") != std::string::npos, c.standings) << text;
        EXPECT_NE(text.find("Ash, Al-ASU"), std::string::npos) << text;
        TformReport* window = LastReportWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle().toStdString(), c.caption);
        window->close();
        EXPECT_EQ(main->includeMode, kIncludeHome);
        EXPECT_EQ(Control<MoxRadioGroup>(*main, "rgSeasonInclude")->ItemIndex(), kIncludeHome);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(Control<QLabel>(*main, "lblStatus")->text().toStdString(), "");
    }
}

TEST_F(ConferenceTabTest, ReportThatCannotBeCreatedIsNamedWithTheReason) {
    std::filesystem::remove_all(gConfig.reportsDir);
    boxes.Answer(MsgOk);
    Control<QPushButton>(*main, "btnIndLeaders")->click();
    EXPECT_EQ(LastReportWindow(), nullptr);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The report " + gConfig.ReportFilePath("conf.ind") +
                                                      " could not be written: folder does not exist."});
    EXPECT_EQ(main->includeMode, kIncludeAll);
}

TEST_F(ConferenceTabTest, DivisionsNamedAndTeamsAssignedInTheDialog) {
    const std::string div1 = gConfig.dataDir + "/div1.txt";
    bool shown = false;
    formConfDivs = new TformConfDivs();
    WhenDivisionsShown([&](TformConfDivs& f) {
        shown = true;
        auto* lbDivs = Control<QListWidget>(f, "lbDivs");
        auto* lbTeams = Control<QListWidget>(f, "lbTeams");
        auto* lbDivTeams = Control<QListWidget>(f, "lbDivTeams");
        auto* memo = Control<QPlainTextEdit>(f, "memoDivs");
        EXPECT_EQ(lbDivs->count(), 0);
        ASSERT_EQ(lbTeams->count(), 3);
        EXPECT_EQ(lbTeams->item(0)->text().toStdString(), "ASU      Arbor State");
        EXPECT_FALSE(memo->isVisible());

        // Names edited: blanks around a name and empty lines go.
        Control<QPushButton>(f, "btnEditDivs")->click();
        EXPECT_TRUE(memo->isVisible());
        EXPECT_FALSE(lbTeams->isEnabled());
        memo->setPlainText("  East \n\nWest");
        Control<QPushButton>(f, "btnDoneDivs")->click();
        EXPECT_EQ(ReadFile(gConfig.dataDir + "/divs.txt"), "East\r\nWest\r\n");
        EXPECT_FALSE(memo->isVisible());
        ASSERT_EQ(lbDivs->count(), 2);
        EXPECT_EQ(lbDivs->currentRow(), 0);
        EXPECT_EQ(Control<QLabel>(f, "lblSelectedDiv")->text().toStdString(), "East:");

        // Teams inserted (double click, the I key), in sorted order; one the
        // division holds already writes the file unchanged.
        lbTeams->setCurrentRow(2);
        f.lbTeamsDblClick();
        lbTeams->setCurrentRow(0);
        Key(lbTeams, Qt::Key_I);
        EXPECT_EQ(ReadFile(div1), "ASU\r\nCTC\r\n");
        lbTeams->setCurrentRow(0);
        f.lbTeamsDblClick();
        EXPECT_EQ(ReadFile(div1), "ASU\r\nCTC\r\n");
        ASSERT_EQ(lbDivTeams->count(), 2);

        // Removed with the D key.
        lbDivTeams->setCurrentRow(0);
        Key(lbDivTeams, Qt::Key_D);
        EXPECT_EQ(ReadFile(div1), "CTC\r\n");

        // A save that fails is reported and keeps the old file; the list
        // keeps the change.
        platform::SimulateSaveFailures(1);
        boxes.Answer(MsgOk);
        lbTeams->setCurrentRow(1);
        f.lbTeamsDblClick();
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_NE(boxes.Texts()[0].find("div1.txt"), std::string::npos) << boxes.Texts()[0];
        EXPECT_EQ(ReadFile(div1), "CTC\r\n");
        EXPECT_EQ(lbDivTeams->count(), 2);

        // The second division has no team file yet.
        lbDivs->setCurrentRow(1);
        EXPECT_EQ(Control<QLabel>(f, "lblSelectedDiv")->text().toStdString(), "West:");
        EXPECT_EQ(lbDivTeams->count(), 0);
        Control<QPushButton>(f, "btnDone")->click();
    });
    Control<QPushButton>(*main, "btnConfDivs")->click();
    delete formConfDivs;
    formConfDivs = nullptr;
    EXPECT_TRUE(shown);
    // The standings read what the dialog saved.
    BuildConferenceSeason(GetMainOptions(), gConfSeason);
    EXPECT_EQ(DivisionName(2), "West");
    EXPECT_EQ(DivisionMembers(1), std::vector<std::string>{"CTC"});
}

// With the keyboard alone: Enter (or Insert) on the current conference team
// adds it to the division, not opening the names' editor; Enter (or Delete)
// on the current division team removes it and leaves the next team current;
// in the names' editor Tab and Ctrl+Tab move on instead of typing a tab.
TEST_F(ConferenceTabTest, DivisionTeamsAndNamesByKeyboardAlone) {
    WriteFile(gConfig.dataDir + "/divs.txt", "East\r\nWest\r\n");
    const std::string div1 = gConfig.dataDir + "/div1.txt";
    bool shown = false;
    formConfDivs = new TformConfDivs();
    WhenDivisionsShown([&](TformConfDivs& f) {
        shown = true;
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), key, mods);
        };
        // The row is current, not selected, as after Tab into the list.
        const auto focusRow = [](QListWidget* list, int row) {
            list->setFocus();
            list->clearSelection();
            list->selectionModel()->setCurrentIndex(list->model()->index(row, 0), QItemSelectionModel::NoUpdate);
        };
        auto* lbTeams = Control<QListWidget>(f, "lbTeams");
        auto* lbDivTeams = Control<QListWidget>(f, "lbDivTeams");
        auto* memo = Control<QPlainTextEdit>(f, "memoDivs");
        ASSERT_EQ(Control<QListWidget>(f, "lbDivs")->currentRow(), 0);

        focusRow(lbTeams, 1);
        press(Qt::Key_Return);
        EXPECT_FALSE(memo->isVisible());
        focusRow(lbTeams, 2);
        press(Qt::Key_Insert);
        EXPECT_EQ(ReadFile(div1), "BCU\r\nCTC\r\n");
        EXPECT_TRUE(lbTeams->toolTip().contains("Enter, Insert or I"));

        focusRow(lbDivTeams, 0);
        press(Qt::Key_Return);
        EXPECT_EQ(ReadFile(div1), "CTC\r\n");
        EXPECT_EQ(lbDivTeams->currentRow(), 0);
        press(Qt::Key_Delete);
        EXPECT_EQ(ReadFile(div1), "");
        EXPECT_TRUE(lbDivTeams->toolTip().contains("Enter, Delete or D"));

        Control<QPushButton>(f, "btnEditDivs")->click();
        ASSERT_EQ(QApplication::focusWidget(), memo);
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "btnDoneDivs");
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), memo);
        press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "btnDoneDivs");
        EXPECT_FALSE(memo->toPlainText().contains('\t'));
        f.btnDoneClick();
    });
    Control<QPushButton>(*main, "btnConfDivs")->click();
    delete formConfDivs;
    formConfDivs = nullptr;
    EXPECT_TRUE(shown);
}

// A divisions file that could not be read whole is shown as far as it was
// read, with a message naming it, and nothing in the dialog writes it over:
// "Apply edit" for the names, an insert or a remove for a division's teams.
TEST_F(ConferenceTabTest, ADivisionsFileReadOnlyInPartIsShownAndNeverWrittenOver) {
    struct File {
        const char* name;
        std::string whole;
        std::size_t keep;
    };
    const File files[] = {{"divs.txt", "East\r\nWest\r\n", 6}, {"div1.txt", "ASU\r\nBCU\r\n", 5}};
    formConfDivs = new TformConfDivs();
    for (const File& file : files) {
        for (const testsupport::FileDamage& damage : testsupport::kFileDamages) {
            SCOPED_TRACE(std::string(file.name) + ", " + damage.name);
            for (const File& other : files) {
                std::filesystem::remove_all(gConfig.dataDir + "/" + other.name);
                WriteFile(gConfig.dataDir + "/" + other.name, other.whole);
            }
            const std::string path = gConfig.dataDir + "/" + file.name;
            testsupport::PlaceDamaged(path, damage, file.whole, file.keep);
            const std::string before = testsupport::WhatLiesAt(path);
            const bool names = std::string(file.name) == "divs.txt";
            const bool placed = damage.KeepsRecordsBefore();
            const std::string refusal = "Could not save " + path + ": " + file.name + " " + damage.refusal +
                                        ", so it is not written over (mend it with \"Edit data files\" on the "
                                        "Utilities tab).";
            boxes.Clear();
            boxes.Answer(MsgOk);  // what the dialog says as it opens
            bool shown = false;
            WhenDivisionsShown([&](TformConfDivs& f) {
                shown = true;
                auto* lbDivs = Control<QListWidget>(f, "lbDivs");
                auto* lbTeams = Control<QListWidget>(f, "lbTeams");
                auto* lbDivTeams = Control<QListWidget>(f, "lbDivTeams");
                EXPECT_EQ(boxes.Texts(),
                          std::vector<std::string>{
                              names ? std::string("The divisions are shown as far as they could be read: divs.txt ") +
                                          damage.refusal + "."
                                    : std::string("The teams of division East are shown as far as they could be "
                                                  "read: div1.txt ") +
                                          damage.refusal + "."});
                if (names) {
                    EXPECT_EQ(lbDivs->count(), placed ? 1 : 0);
                    Control<QPushButton>(f, "btnEditDivs")->click();
                    Control<QPlainTextEdit>(f, "memoDivs")->setPlainText("East\nWest\nNorth");
                    boxes.Clear();
                    boxes.Answer(MsgOk);
                    Control<QPushButton>(f, "btnDoneDivs")->click();
                    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{refusal});
                    EXPECT_EQ(lbDivs->count(), placed ? 1 : 0);  // the names as read
                } else {
                    EXPECT_EQ(lbDivTeams->count(), placed ? 1 : 0);
                    // An insert, and a remove when there is a team to remove.
                    const std::size_t said = placed ? 2u : 1u;
                    boxes.Clear();
                    for (std::size_t i = 0; i < said; ++i) boxes.Answer(MsgOk);
                    lbTeams->setCurrentRow(2);
                    f.lbTeamsDblClick();
                    if (placed) {
                        lbDivTeams->setCurrentRow(0);
                        f.lbDivTeamsDblClick();
                    }
                    EXPECT_EQ(boxes.Texts(), std::vector<std::string>(said, refusal));
                    EXPECT_EQ(lbDivTeams->count(), placed ? 1 : 0);  // the teams as read
                }
                Control<QPushButton>(f, "btnDone")->click();
            });
            Control<QPushButton>(*main, "btnConfDivs")->click();
            EXPECT_TRUE(shown);
            EXPECT_EQ(testsupport::WhatLiesAt(path), before);
        }
    }
    delete formConfDivs;
    formConfDivs = nullptr;
}

}  // namespace
