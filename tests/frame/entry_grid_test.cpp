// The grid both entry windows build their result grids on: its rows are the
// grid's own (a head row in the table's header counts), so what the window
// hears from a typed key, a Tab or a drop must name the grid's row, not the
// table's; the keys that leave a cell editor; and the grid's own menu.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <map>
#include <utility>

#include "frame/EntryGrid.h"

using namespace moxtn;

namespace {

struct ProbeText {
    std::map<std::pair<int, int>, std::string> cells;
    void SetCell(int column, int row, std::string text) { cells[{column, row}] = std::move(text); }
};

// Three table rows under one head row: grid rows 1 to 3.
class ProbeGrid : public TEntryGrid {
public:
    explicit ProbeGrid(int headRows)
        : TEntryGrid(3, 3, headRows, {.boldEditor = true, .tintSelected = true, .selectOnOpen = true}, nullptr) {
        FillItems([this](int column, int row) {
            flagged.push_back({column, row});
            return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
        });
    }
    ProbeText Text() const {
        ProbeText text;
        ReadText(text);
        return text;
    }

    std::vector<GridCell> flagged;
    std::vector<GridCell> typed;
    std::vector<int> droppedAtY;

protected:
    void EditorTyped(QLineEdit*, int column, int row, const QString&) override { typed.push_back({column, row}); }
    void Dropped(const QDropEvent* event) override { droppedAtY.push_back(static_cast<int>(event->position().y())); }
};

QLineEdit* OpenEditorOn(ProbeGrid& grid, int tableRow, int column) {
    grid.setCurrentCell(tableRow, column);
    grid.edit(grid.currentIndex());
    return qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
}

}  // namespace

TEST(EntryGridTest, CellsTypingAndTabNameTheGridsRowsWithAndWithoutAHeadRow) {
    for (int headRows : {0, 1}) {
        SCOPED_TRACE(headRows ? "a head row in the header" : "no head row");
        ProbeGrid grid(headRows);
        grid.show();
        ASSERT_EQ(grid.flagged.size(), 9u);
        EXPECT_EQ(grid.flagged.front(), (GridCell{0, headRows}));
        EXPECT_EQ(grid.flagged.back(), (GridCell{2, 2 + headRows}));

        grid.item(1, 2)->setText("kept");
        EXPECT_EQ(grid.CellText(2, 1 + headRows), "kept");

        // Typing reports the grid's cell; the text read back counts what the
        // open editor holds, and committing puts it in the cell.
        QLineEdit* editor = OpenEditorOn(grid, 2, 1);
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->font().bold());
        QTest::keyClicks(editor, "ab");
        ASSERT_FALSE(grid.typed.empty());
        EXPECT_EQ(grid.typed.back(), (GridCell{1, 2 + headRows}));
        const ProbeText text = grid.Text();
        EXPECT_EQ(text.cells.at({1, 2 + headRows}), "ab");
        EXPECT_EQ(text.cells.at({2, 1 + headRows}), "kept");
        EXPECT_EQ(text.cells.count({0, 3 + headRows}), 0u);
        grid.CommitEdit();
        EXPECT_EQ(grid.CellText(1, 2 + headRows), "ab");

        // Tab and Shift+Tab go to the grid cell the window names.
        std::vector<int> keys;
        grid.keyDown = [&keys, headRows](int key, Qt::KeyboardModifiers) -> std::optional<GridCell> {
            keys.push_back(key);
            return GridCell{0, key == Qt::Key_Tab ? headRows : 2 + headRows};
        };
        grid.setFocus();
        grid.setCurrentCell(1, 1);
        QTest::keyClick(&grid, Qt::Key_Tab);
        EXPECT_EQ(grid.currentRow(), 0);
        EXPECT_EQ(grid.currentColumn(), 0);
        QTest::keyClick(&grid, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(grid.currentRow(), 2);
        EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Tab, Qt::Key_Backtab}));
    }
}

TEST(EntryGridTest, OnlyAnAcceptedDragIsDropped) {
    ProbeGrid grid(1);
    grid.show();
    QMimeData data;
    data.setText("x");
    const QPoint at(10, 12);
    const struct {
        const char* what;
        bool hasTest;
        bool accepts;
    } cases[] = {
        {"no drag test", false, false},
        {"refused", true, false},
        {"accepted", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        grid.droppedAtY.clear();
        grid.dragOver = nullptr;
        if (c.hasTest)
            grid.dragOver = [&c, &data](QObject*, const QMimeData* carried) { return c.accepts && carried == &data; };
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepts);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &move);
        EXPECT_EQ(move.isAccepted(), c.accepts);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &drop);
        EXPECT_EQ(drop.isAccepted(), c.accepts);
        EXPECT_EQ(grid.droppedAtY, c.accepts ? std::vector<int>{12} : std::vector<int>{});
    }
}

// Left, Right, Home and End go from cell to cell while the editor's whole
// text is selected (as when the cursor arrives) or its text cursor cannot go
// further that way; else they move within the text. What was typed goes into
// the cell that is left.
TEST(EntryGridTest, ArrowHomeAndEndLeaveTheCellEditorOnlyWhereItsTextCursorCannotGo) {
    ProbeGrid grid(0);
    grid.show();
    constexpr int kStays = -1;
    const struct {
        const char* what;
        const char* text;
        int selectFrom;  // with selectLength: the selected text
        int selectLength;  // 0: no selection, the text cursor at selectFrom
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        GridCell to;  // the cell the cursor is on afterwards
        int caret;  // where the text cursor is when the editor stays; kStays when it left
    } cases[] = {
        {"whole text selected: Left", "64", 0, 2, Qt::Key_Left, Qt::NoModifier, {0, 1}, kStays},
        {"whole text selected: Right", "64", 0, 2, Qt::Key_Right, Qt::NoModifier, {2, 1}, kStays},
        {"whole text selected: Home", "64", 0, 2, Qt::Key_Home, Qt::NoModifier, {0, 1}, kStays},
        {"whole text selected: End", "64", 0, 2, Qt::Key_End, Qt::NoModifier, {2, 1}, kStays},
        {"empty cell: Right", "", 0, 0, Qt::Key_Right, Qt::NoModifier, {2, 1}, kStays},
        {"whole text selected: Ctrl+End to the last cell",
         "64",
         0,
         2,
         Qt::Key_End,
         Qt::ControlModifier,
         {2, 2},
         kStays},
        {"whole text selected: Ctrl+Home to the first cell",
         "64",
         0,
         2,
         Qt::Key_Home,
         Qt::ControlModifier,
         {0, 0},
         kStays},
        {"text cursor at the start: Left", "64", 0, 0, Qt::Key_Left, Qt::NoModifier, {0, 1}, kStays},
        {"text cursor at the end: Right", "64", 2, 0, Qt::Key_Right, Qt::NoModifier, {2, 1}, kStays},
        {"text cursor at the start: Home", "64", 0, 0, Qt::Key_Home, Qt::NoModifier, {0, 1}, kStays},
        {"text cursor inside: Left moves it", "64", 1, 0, Qt::Key_Left, Qt::NoModifier, {1, 1}, 0},
        {"text cursor inside: Right moves it", "64", 1, 0, Qt::Key_Right, Qt::NoModifier, {1, 1}, 2},
        {"text cursor inside: Home goes to the text start", "64", 1, 0, Qt::Key_Home, Qt::NoModifier, {1, 1}, 0},
        {"text cursor inside: End goes to the text end", "64", 1, 0, Qt::Key_End, Qt::NoModifier, {1, 1}, 2},
        {"text cursor at the end: Left moves it", "64", 2, 0, Qt::Key_Left, Qt::NoModifier, {1, 1}, 1},
        {"part of the text selected: Left ends the selection", "64", 1, 1, Qt::Key_Left, Qt::NoModifier, {1, 1}, 1},
        {"whole text selected: Shift+Right keeps to the text", "64", 0, 2, Qt::Key_Right, Qt::ShiftModifier, {1, 1}, 2},
        {"text cursor at the end: Ctrl+Right keeps to the text",
         "64",
         2,
         0,
         Qt::Key_Right,
         Qt::ControlModifier,
         {1, 1},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        grid.item(1, 1)->setText(c.text);
        QLineEdit* editor = OpenEditorOn(grid, 1, 1);
        ASSERT_NE(editor, nullptr);
        if (c.selectLength > 0)
            editor->setSelection(c.selectFrom, c.selectLength);
        else
            editor->setCursorPosition(c.selectFrom);
        QTest::keyClick(editor, c.key, c.mods);
        EXPECT_EQ((GridCell{grid.currentColumn(), grid.currentRow()}), c.to);
        if (c.caret != kStays) {
            ASSERT_EQ(grid.indexWidget(grid.currentIndex()), editor);
            EXPECT_EQ(editor->cursorPosition(), c.caret);
        }
        grid.closePersistentEditor(grid.currentItem());
        grid.setCurrentCell(0, 0);  // closes an editor still open
    }
    {
        SCOPED_TRACE("typed text goes into the cell left");
        QLineEdit* editor = OpenEditorOn(grid, 1, 1);
        QTest::keyClicks(editor, "7");
        QTest::keyClick(editor, Qt::Key_Right);
        EXPECT_EQ(grid.currentColumn(), 2);
        EXPECT_EQ(grid.item(1, 1)->text(), "7");
    }
}

// F2 puts the text cursor at the end of the text, not selecting it, in an
// open editor and in one it opens, so the arrow keys then edit the text.
TEST(EntryGridTest, F2EditsTheTextFromItsEnd) {
    ProbeGrid grid(0);
    grid.show();
    grid.item(1, 1)->setText("6 (4)");
    QLineEdit* editor = OpenEditorOn(grid, 1, 1);
    ASSERT_TRUE(editor->hasSelectedText());
    QTest::keyClick(editor, Qt::Key_F2);
    EXPECT_FALSE(editor->hasSelectedText());
    EXPECT_EQ(editor->cursorPosition(), 5);
    QTest::keyClick(editor, Qt::Key_Left);
    EXPECT_EQ(grid.currentColumn(), 1);
    EXPECT_EQ(editor->cursorPosition(), 4);

    grid.setCurrentCell(2, 2);  // ends the edit
    grid.setCurrentCell(1, 1);
    ASSERT_EQ(grid.indexWidget(grid.currentIndex()), nullptr);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_F2);
    editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->hasSelectedText());
    EXPECT_EQ(editor->cursorPosition(), 5);
}

// A grid's own menu opens by the Menu key, Shift+F10 and a right-click also
// over an open cell editor (whose own menu would offer only the clipboard),
// and its commands answer their keys in the editor. A grid without a menu
// leaves the editor its own.
TEST(EntryGridTest, TheGridsOwnMenuOpensOverItsCellEditorAndItsCommandsAnswerTheirKeys) {
    ProbeGrid plain(0);
    EXPECT_EQ(OpenEditorOn(plain, 1, 1)->contextMenuPolicy(), Qt::DefaultContextMenu);

    ProbeGrid grid(0);
    QMenu menu;
    QAction* insert = menu.addAction("Insert blank line");
    insert->setShortcut(QKeySequence(Qt::Key_Insert));
    int inserted = 0;
    QObject::connect(insert, &QAction::triggered, [&inserted] { ++inserted; });
    grid.SetMenu(&menu);
    grid.show();
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    QLineEdit* editor = OpenEditorOn(grid, 1, 1);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->hasFocus());
    const struct {
        const char* what;
        std::function<void()> open;
    } openings[] = {
        {"Menu key", [editor] { QTest::keyClick(editor, Qt::Key_Menu); }},
        {"Shift+F10", [editor] { QTest::keyClick(editor, Qt::Key_F10, Qt::ShiftModifier); }},
        {"right-click",
         [editor] {
             QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(3, 3), editor->mapToGlobal(QPoint(3, 3)));
             QApplication::sendEvent(editor, &click);
         }},
    };
    for (const auto& o : openings) {
        SCOPED_TRACE(o.what);
        o.open();
        EXPECT_EQ(QApplication::activePopupWidget(), &menu);
        menu.close();
    }
    QTest::keyClick(editor, Qt::Key_Insert);
    EXPECT_EQ(inserted, 1);
    EXPECT_TRUE(menu.actions().front()->isShortcutVisibleInContextMenu());
}
