// The windows used with the keyboard alone: the line grids' own keys (the
// line's details, the line-up, leaving the grid), Enter on a list's current
// row, and every window's Tab chain walked as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "frame/qt/FormShells.h"
#include "frame/qt/GameEntry.h"
#include "frame/qt/LineGrid.h"
#include "match/qt/DetailsForms.h"
#include "platform/qt/TabbedListBox.h"
#include "tests/frame/qt/GameEntryFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TabChain.h"

using namespace moxtn;

namespace {

void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
}

QString Focused() { return testsupport::ControlName(testsupport::FocusedControl()); }

}  // namespace

class KeyboardTest : public GameEntryTest {
protected:
    void SetUp() override {
        GameEntryTest::SetUp();
        singles_ = std::make_unique<TformSinglesDetails>();
        doubles_ = std::make_unique<TformDoublesDetails>();
        formSinglesDetails = singles_.get();
        formDoublesDetails = doubles_.get();
    }
    void TearDown() override {
        formSinglesDetails = nullptr;
        formDoublesDetails = nullptr;
        GameEntryTest::TearDown();
    }

    // The window open on the match with both teams chosen, on page.
    void OpenOn(const char* page) {
        entry->BindGame(game.get(), true);
        formSinglesDetails->SetEntryWindow(entry.get());
        formDoublesDetails->SetEntryWindow(entry.get());
        entry->show();
        entry->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(entry.get()));
        ChooseTeams();
        entry->ShowPage(page);
    }

    std::unique_ptr<TformSinglesDetails> singles_;
    std::unique_ptr<TformDoublesDetails> doubles_;
};

// F4 in any cell of a line grid, with or without an open cell editor, opens
// that line's details, as its ">>>" button does.
TEST_F(KeyboardTest, F4InALineGridOpensThatLinesDetails) {
    OpenOn("tbSinglesResults");
    Grid("sgSingles3")->SetCellText(kPlayerColumn, 1, "CLARK, CY");
    Grid("sgSingles4")->SetCellText(kPlayerColumn, 1, "DAVIS, DI");
    entry->ShowPage("tbDoublesResults");
    Grid("sgDoubles2")->SetCellText(kPlayerColumn, 1, "CLARK, CY");
    const struct {
        const char* page;
        const char* grid;
        GridCell cell;
        bool editing;
        const char* details;
        const char* homeName;
    } kCases[] = {
        {"tbSinglesResults", "sgSingles3", {1, 1}, false, "formSinglesDetails", "CLARK, CY"},
        {"tbSinglesResults", "sgSingles4", {5, 2}, true, "formSinglesDetails", "DAVIS, DI"},
        {"tbDoublesResults", "sgDoubles2", {3, 3}, false, "formDoublesDetails", "CLARK, CY"},
        {"tbDoublesResults", "sgDoubles2", {1, 4}, true, "formDoublesDetails", "CLARK, CY"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.grid) + (c.editing ? " while editing" : ""));
        entry->activateWindow();  // back from the last case's dialog
        ASSERT_TRUE(QTest::qWaitForWindowActive(entry.get()));
        entry->ShowPage(c.page);
        TStringGrid* grid = Grid(c.grid);
        grid->setFocus();
        grid->setCurrentCell(c.cell.row, c.cell.column);
        if (c.editing) grid->edit(grid->currentIndex());
        QString shown, name;
        WhenShown<QDialog>([&](QDialog& dialog) {
            shown = dialog.objectName();
            name = Find<QLabel>(dialog, "lblHname")->text();
            dialog.reject();
        });
        Press(Qt::Key_F4);
        EXPECT_EQ(shown, c.details);
        // A doubles line names the pair, one player a line.
        EXPECT_EQ(name.section('\n', 0, 0), c.homeName);
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab leave a grid (whose Tab moves between its
// cells) for the next and previous control, also from an open cell editor;
// the ">>>" buttons stand in the Tab chain after their grids.
TEST_F(KeyboardTest, CtrlTabLeavesALineGridAndTabReachesTheDetailsButtons) {
    OpenOn("tbSinglesResults");
    const struct {
        const char* from;
        bool editing;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* to;
    } kMoves[] = {
        {"sgSingles2", false, Qt::Key_Tab, Qt::ControlModifier, "btnS2"},
        {"btnS2", false, Qt::Key_Tab, Qt::NoModifier, "sgSingles3"},
        {"sgSingles3", false, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "btnS2"},
        {"btnS2", false, Qt::Key_Backtab, Qt::ShiftModifier, "sgSingles2"},
        {"sgSingles4", true, Qt::Key_Tab, Qt::ControlModifier, "btnS4"},
        {"sgSingles6", false, Qt::Key_Tab, Qt::ControlModifier, "btnS6"},
        {"btnS6", false, Qt::Key_Tab, Qt::NoModifier, "lbSinglesHome"},
        {"sgSingles1", true, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "qt_tabwidget_tabbar"},
    };
    for (const auto& m : kMoves) {
        SCOPED_TRACE(std::string(m.from) + (m.editing ? " while editing" : "") + " to " + m.to);
        QWidget* from = Find<QWidget>(*entry, m.from);
        from->setFocus(Qt::TabFocusReason);
        if (auto* grid = qobject_cast<TStringGrid*>(from)) {
            grid->setCurrentCell(1, kPlayerColumn);
            if (m.editing) grid->edit(grid->currentIndex());
        }
        Press(m.key, m.mods);
        EXPECT_EQ(Focused(), m.to);
    }
    {
        SCOPED_TRACE("Tab in a grid still moves between its cells");
        TStringGrid* grid = Grid("sgSingles5");
        grid->setFocus();
        grid->setCurrentCell(1, kPlayerColumn);
        Press(Qt::Key_Tab);
        EXPECT_EQ(Focused(), "sgSingles5");
        EXPECT_EQ((GridCell{grid->currentColumn(), grid->currentRow()}), (GridCell{kPlayerColumn, 2}));
    }
}

// Ctrl+L in a grid gets the line-up of the side of the current row, as
// "Get lineup" of that side's roster list does.
TEST_F(KeyboardTest, CtrlLInALineGridGetsTheLineupOfTheRowsSide) {
    OpenOn("tbSinglesResults");
    TStringGrid* first = Grid("sgSingles1");
    first->setFocus();
    first->setCurrentCell(2, 3);
    Press(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(first->CellText(kPlayerColumn, 2), "MILLER, MO");
    EXPECT_EQ(first->CellText(kPlayerColumn, 1), "");
    EXPECT_EQ(Grid("sgSingles6")->CellText(kPlayerColumn, 2), "REED, RAY");
    EXPECT_EQ(Grid("sgDoubles1")->CellText(kPlayerColumn, 3), "MILLER, MO");
    EXPECT_EQ(Grid("sgDoubles1")->CellText(kPlayerColumn, 1), "");

    entry->ShowPage("tbDoublesResults");
    TStringGrid* pair = Grid("sgDoubles3");
    pair->setFocus();
    pair->setCurrentCell(2, kPlayerColumn);
    Press(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(pair->CellText(kPlayerColumn, 1), "EVANS, ED");
    EXPECT_EQ(pair->CellText(kPlayerColumn, 2), "FOX, FAY");
    EXPECT_EQ(Grid("sgSingles1")->CellText(kPlayerColumn, 1), "ADAMS, AL");
}
