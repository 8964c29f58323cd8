// Where the windows show, offscreen, where each window has a frame of its own
// around the client area (as under a window manager): the windows that keep
// their position in the program INI come back where they were closed, start
// after start; every window opens inside the screen, wide enough for its
// title, and at the same place each time it is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/EdPlayer.h"
#include "frame/GameEntry.h"
#include "frame/MainWindow.h"
#include "frame/ReportWindow.h"
#include "frame/TourEntry.h"
#include "frame/TourHeadings.h"
#include "frame/TourTeamDialog.h"
#include "platform/core/Ini.h"
#include "season/MoxWindowPos.h"
#include "tests/frame/EveryWindow.h"
#include "tests/frame/FrameQtFixture.h"
#include "tests/support/WindowPlacement.h"

using namespace moxtn;

namespace {

// A window as a start of the program opens it: made, shown and activated
// (each restores its position on showing or on its first activation).
struct Opened {
    std::unique_ptr<QWidget> widget;
    MoxWindow* window;
};

}  // namespace

class WindowPositionsTest : public FrameQtTest {};

// A window's position is its client area, read at close and set at the
// next start alike; a window placed at 40,30 by the user comes back there
// at every start, with its frame around it, and the INI keeps the value.
TEST_F(WindowPositionsTest, EachWindowComesBackWhereItWasClosed) {
    const std::vector<std::string> lines{"a report line"};
    const struct {
        const char* key;
        std::function<Opened()> open;
    } windows[] = {
        {"Main",
         [] {
             auto main = std::make_unique<TformMain>();
             main->FormCreate();
             MoxWindow* w = main.get();
             return Opened{std::move(main), w};
         }},
        {"GameEntry",
         [] {
             auto entry = std::make_unique<TformGameEntry>();
             MoxWindow* w = entry.get();
             return Opened{std::move(entry), w};
         }},
        {"Report",
         [&lines] {
             auto report = std::make_unique<TformReport>(nullptr, "Report", "", &lines);
             MoxWindow* w = report.get();
             return Opened{std::move(report), w};
         }},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.key);
        const QRect placed(40, 30, 900, 700);
        for (int start = 1; start <= 4; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            Opened opened = window.open();
            QWidget& w = *opened.widget;
            w.show();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            if (start == 1)
                opened.window->SetWindowBounds(placed.top(), placed.left(), placed.width(), placed.height());
            EXPECT_EQ(w.geometry(), placed);
            // The frame is there, so a position of the frame would differ.
            EXPECT_NE(w.frameGeometry().topLeft(), placed.topLeft());
            EXPECT_EQ(opened.window->WindowTop(), placed.top());
            EXPECT_EQ(opened.window->WindowLeft(), placed.left());
            w.close();
            EXPECT_EQ(platform::IniReadString(gConfig.programIniPath, "Window", window.key, ""), "30,40,900,700");
        }
    }
}

// Set before the window is first shown (no frame yet), the position is the
// client area's as well.
TEST_F(WindowPositionsTest, APositionSetBeforeTheFirstShowingIsTheClientArea) {
    TformGameEntry entry;
    entry.SetWindowBounds(30, 40, 900, 700);
    entry.show();
    EXPECT_EQ(entry.geometry(), QRect(40, 30, 900, 700));
    entry.close();
    EXPECT_EQ(platform::IniReadString(gConfig.programIniPath, "Window", "GameEntry", ""), "30,40,900,700");
}

class EveryWindowPlacementTest : public GameEntryTest {};

// Every window opens with its frame inside the screen's available area (here
// 1024x768), as it is made and when the program placed it reaching out of
// the screen or larger than it; it is as wide as its title needs; and shown
// again, it opens where it opened the first time.
TEST_F(EveryWindowPlacementTest, EveryWindowOpensInsideTheScreenTheSameEachTime) {
    EveryWindowData data(gConfig.dataDir);
    for (const auto& w : everywindow::EveryWindow(data, entry.get())) {
        SCOPED_TRACE(w.name);
        testsupport::ExpectOpensInsideTheScreen(w.make);
    }
}

// The windows made once and shown again and again: the tournament window,
// centred over the main window, and the dialogs it opens (the player dialog
// for a new player, its team and headings dialogs), centred over it; each
// opens with its client area centred so at every showing, not one frame
// lower from the second on, nor one frame off from the first.
TEST_F(EveryWindowPlacementTest, ReusedWindowsOpenCentredAtEveryShowing) {
    TformMain main;
    main.FormCreate();
    const QRect mainArea(162, 124, 700, 520);  // in the middle of the screen
    main.setGeometry(mainArea);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    TformTourEntry tour(&main, entry.get());
    TformEdPlayer player;
    TformEdTeam team(&tour);
    TformTourHdg headings(&tour);
    for (int showing = 1; showing <= 3; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing));
        main.hide();  // as while the tournament window is open
        tour.show();
        tour.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tour));
        EXPECT_EQ(tour.geometry().center(), mainArea.center());
        for (QDialog* dialog :
             {static_cast<QDialog*>(&player), static_cast<QDialog*>(&team), static_cast<QDialog*>(&headings)}) {
            SCOPED_TRACE(dialog->metaObject()->className());
            dialog->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            EXPECT_EQ(dialog->geometry().center(), tour.geometry().center());
            dialog->hide();
        }
        tour.hide();
    }
}
