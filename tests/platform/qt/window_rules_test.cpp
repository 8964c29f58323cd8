// The rules every window keeps (platform/qt/WindowRules.h), on small windows
// built the way the programs build theirs: Enter on a button and in a list,
// a tab's access key, a button that turns itself off, plain text in labels
// and tooltips, the focus frame (also round a cell being typed in), a grid's
// current cell, the read-only boxes Tab passes over, where windows open and
// how wide, and an action that waits for a window to be drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/QtPlatform.h"
#include "platform/qt/TabbedListBox.h"
#include "platform/qt/WindowRules.h"
#include "tests/support/ShownText.h"
#include "tests/support/WindowPlacement.h"

namespace {

// Counts the clicks of every button of a window, by object name.
struct ClickCounts {
    std::map<QString, int> counts;
    void Watch(QWidget& window) {
        for (QPushButton* b : window.findChildren<QPushButton*>())
            QObject::connect(b, &QPushButton::clicked, [this, b] { ++counts[b->objectName()]; });
    }
};

QPushButton* Button(const char* caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// A dialog with an edit, a list and the buttons OK (default) and Cancel
// (never the default), as the programs' dialogs are made.
struct ListDialog {
    QDialog dialog;
    QLineEdit* edit = new QLineEdit(&dialog);
    QListWidget* list = new QListWidget(&dialog);
    QPushButton* ok = Button("OK", "ok", &dialog);
    QPushButton* cancel = Button("Cancel", "cancel", &dialog);
    ListDialog() {
        edit->setObjectName("edit");
        list->setObjectName("list");
        list->addItems({"first", "second", "third"});
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(list), static_cast<QWidget*>(ok),
                           static_cast<QWidget*>(cancel)})
            layout->addWidget(w);
        ok->setDefault(true);
        cancel->setAutoDefault(false);
    }
};

// Enter presses the focused button in a plain window as in a dialog, also a
// button that is not the dialog's default; from any other control a dialog's
// default button still takes it.
TEST(WindowRules, EnterPressesTheFocusedButton) {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(Button("Start", "start", &window));
    layout->addWidget(Button("Stop", "stop", &window));
    ShowActive(window);
    ClickCounts clicks;
    clicks.Watch(window);
    window.findChild<QPushButton*>("stop")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks.counts, (std::map<QString, int>{{"stop", 2}}));

    const struct {
        const char* focused;
        const char* pressed;
    } kDialogCases[] = {{"cancel", "cancel"}, {"ok", "ok"}, {"edit", "ok"}};
    for (const auto& c : kDialogCases) {
        SCOPED_TRACE(c.focused);
        ListDialog d;
        ShowActive(d.dialog);
        ClickCounts dialogClicks;
        dialogClicks.Watch(d.dialog);
        d.dialog.findChild<QWidget*>(c.focused)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(dialogClicks.counts, (std::map<QString, int>{{c.pressed, 1}}));
    }
}

// Enter in a list runs the command a double-click on its current row runs,
// on that row (selected first when it was only current), and nothing else;
// a list without such a command leaves Enter to the dialog's default
// button; a list's own Enter command comes first.
TEST(WindowRules, EnterInAListActsOnItsCurrentRow) {
    const struct {
        const char* what;
        bool rowCommand;
        bool ownEnter;  // a tabbed list box with an Enter command of its own
        int rowCommands, enterCommands, okClicks;
    } kCases[] = {
        {"a list with a row command", true, false, 1, 0, 0},
        {"a list without one", false, false, 0, 0, 1},
        {"a tabbed list with its own Enter", true, true, 0, 1, 0},
        {"a tabbed list with a row command only", true, false, 1, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        ListDialog d;
        QListWidget* list = d.list;
        if (std::string(c.what).find("tabbed") != std::string::npos) {
            auto* tabbed = new TRzTabbedListBox(&d.dialog);
            for (const char* line : {"first", "second", "third"}) tabbed->AddLine(line);
            d.dialog.layout()->replaceWidget(d.list, tabbed);
            delete d.list;
            list = tabbed;
        }
        int rowCommands = 0, enterCommands = 0, okClicks = 0;
        QString row;
        if (c.rowCommand)
            QObject::connect(list, &QListWidget::itemDoubleClicked, [&](QListWidgetItem* item) {
                ++rowCommands;
                row = item->text();
            });
        if (c.ownEnter)
            QObject::connect(static_cast<TRzTabbedListBox*>(list), &TRzTabbedListBox::enterPressed,
                             [&] { ++enterCommands; });
        QObject::connect(d.ok, &QPushButton::clicked, [&] { ++okClicks; });
        ShowActive(d.dialog);
        list->setFocus();
        list->selectionModel()->setCurrentIndex(list->model()->index(1, 0), QItemSelectionModel::NoUpdate);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(rowCommands, c.rowCommands);
        EXPECT_EQ(enterCommands, c.enterCommands);
        EXPECT_EQ(okClicks, c.okClicks);
        if (c.rowCommands) {
            EXPECT_EQ(row, "second");
            EXPECT_TRUE(list->item(1)->isSelected());
        }
    }
}

// A tab's access key shows its page and puts the focus on the page's first
// control; a page without one keeps the focus on the tab bar.
TEST(WindowRules, ATabsAccessKeyMovesTheFocusIntoItsPage) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QPushButton* exit = Button("E&xit", "exit", &window);
    layout->addWidget(exit);
    auto* tabs = new QTabWidget(&window);
    layout->addWidget(tabs);
    auto* first = new QWidget;
    auto* second = new QWidget;
    auto* empty = new QWidget;
    (new QVBoxLayout(first))->addWidget(Button("Run", "run", first));
    auto* secondLayout = new QVBoxLayout(second);
    secondLayout->addWidget(new QLabel("Name:", second));
    auto* name = new QLineEdit(second);
    name->setObjectName("name");
    secondLayout->addWidget(name);
    tabs->addTab(first, "&First");
    tabs->addTab(second, "&Second");
    tabs->addTab(empty, "&Notes");
    ShowActive(window);
    const struct {
        Qt::Key key;
        QWidget* page;
        const char* focused;
    } kCases[] = {
        {Qt::Key_S, second, "name"},
        {Qt::Key_F, first, "run"},
        {Qt::Key_N, empty, "qt_tabwidget_tabbar"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.focused);
        exit->setFocus();
        QTest::keyClick(&window, c.key, Qt::AltModifier);
        EXPECT_EQ(tabs->currentWidget(), c.page);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focused);
    }
}

// A window laid out as the rearrange window: a list, and beside it a group
// "Move up", "Move down", then a stretch and "Done", "Cancel".
struct MoveWindow {
    QWidget window;
    QListWidget* list = new QListWidget(&window);
    QPushButton* up = Button("Move up", "up", &window);
    QPushButton* down = Button("Move down", "down", &window);
    QPushButton* done = Button("Done", "done", &window);
    QPushButton* cancel = Button("Cancel", "cancel", &window);
    MoveWindow() {
        list->setObjectName("list");
        auto* row = new QHBoxLayout(&window);
        row->addWidget(list);
        auto* side = new QVBoxLayout;
        side->addWidget(up);
        side->addWidget(down);
        side->addStretch(1);
        side->addWidget(done);
        side->addWidget(cancel);
        row->addLayout(side);
    }
};

// A focused button that a command turns off (or hides) hands the focus to
// its neighbour in its group, never on to the buttons that close the window;
// with the whole group off, to the control before it. A command that turns
// buttons off and on again on its way is judged by where it ends.
TEST(WindowRules, AButtonTurnedOffHandsTheFocusToItsNeighbour) {
    const struct {
        const char* what;
        const char* pressed;
        bool upOn, downOn;  // after the command
        const char* focused;
    } kCases[] = {
        {"move up reaches the top", "up", false, true, "down"},
        {"move down reaches the bottom", "down", true, false, "up"},
        {"the only row", "up", false, false, "list"},
        {"a button that comes back on keeps the focus", "down", true, true, "down"},
        {"a button hidden", "down", true, false, "up"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        MoveWindow w;
        ShowActive(w.window);
        for (QPushButton* b : {w.up, w.down}) {
            QObject::connect(b, &QPushButton::clicked, [&w, &c] {
                // Both off while the list is refilled, then as they end.
                w.up->setEnabled(false);
                w.down->setEnabled(false);
                w.up->setEnabled(c.upOn);
                w.down->setEnabled(c.downOn);
                if (std::string(c.what) == "a button hidden") {
                    w.down->setEnabled(true);
                    w.down->hide();
                }
            });
        }
        QPushButton* pressed = w.window.findChild<QPushButton*>(c.pressed);
        pressed->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pressed, Qt::Key_Space);
        QApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focused);
    }
}

// Labels and tooltips show their text as it is: "<body>" and "stats
// <table>" are read as written. A label made for rich text stays so.
TEST(WindowRules, LabelsAndTooltipsShowTheirTextAsItIs) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    const QStringList texts{"<body>", "stats <table>", "<font size> small data:", "Smith & Jones", "<b>plain</b>"};
    for (const QString& text : texts) layout->addWidget(new QLabel(text, &window));
    auto* rich = new QLabel("<b>bold</b>", &window);
    rich->setTextFormat(Qt::RichText);
    layout->addWidget(rich);
    auto* edit = new QLineEdit(&window);
    edit->setToolTip("Settings for <body> tag to control page appearance");
    layout->addWidget(edit);
    ShowActive(window);
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    for (int i = 0; i < texts.size(); ++i) EXPECT_EQ(testsupport::ShownText(*labels[i]), texts[i]);
    EXPECT_EQ(testsupport::ShownText(*rich), "bold");

    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &help);
    EXPECT_EQ(testsupport::ShownToolTip(), edit->toolTip());
    QToolTip::hideText();
}

// The focus frame: on a list (empty or not), a scrolled area, a text of
// several lines (read-only or not: a caret alone blinks) and a control
// marked for it while they have the focus; not on a one-line edit or a
// button, which show their own.
TEST(WindowRules, ControlsThatShowNoFocusOfTheirOwnAreFramed) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* empty = new QListWidget(&window);
    auto* full = new QListWidget(&window);
    full->addItems({"one", "two"});
    auto* scroll = new QScrollArea(&window);
    auto* log = new QPlainTextEdit(&window);
    log->setReadOnly(true);
    auto* memo = new QPlainTextEdit(&window);
    auto* area = new QWidget(&window);
    area->setFocusPolicy(Qt::StrongFocus);
    platform::FrameFocus(area);
    auto* edit = new QLineEdit(&window);
    auto* button = new QPushButton("Go", &window);
    const struct {
        const char* what;
        QWidget* control;
        bool framed;
    } kCases[] = {
        {"empty list", empty, true},   {"list", full, true},          {"scroll area", scroll, true},
        {"read-only text", log, true}, {"text typed in", memo, true}, {"marked area", area, true},
        {"edit", edit, false},         {"button", button, false},
    };
    for (const auto& c : kCases) layout->addWidget(c.control);
    ShowActive(window);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        c.control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QWidget* mark = nullptr;
        for (QWidget* w : window.findChildren<QWidget*>("focusMark"))
            if (w->isVisible()) mark = w;
        EXPECT_EQ(mark != nullptr, c.framed);
        if (mark) {
            EXPECT_EQ(mark->parentWidget(), c.control);
            EXPECT_EQ(mark->geometry(), c.control->rect());
            EXPECT_FALSE(mark->mask().contains(c.control->rect().center()));  // a ring, the inside left free
        }
    }
}

// The marks shown now: the controls that carry a visible focus frame.
std::vector<QWidget*> MarkedControls(QWidget& window) {
    std::vector<QWidget*> marked;
    for (QWidget* w : window.findChildren<QWidget*>("focusMark"))
        if (w->isVisible()) marked.push_back(w->parentWidget());
    return marked;
}

// Typing into a cell opens its editor, which takes the focus from the grid:
// the editor and the grid stay framed while the cell is typed in, and the
// grid alone once the cell is done.
TEST(WindowRules, ACellBeingTypedInAndItsGridStayFramed) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new QTableWidget(3, 2, &window);
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    auto* edit = new QLineEdit(&window);
    layout->addWidget(grid);
    layout->addWidget(edit);
    ShowActive(window);
    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentCell(1, 1);
    EXPECT_EQ(MarkedControls(window), std::vector<QWidget*>{grid});
    QTest::keyClick(grid, Qt::Key_A);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), editor);
    std::vector<QWidget*> marked = MarkedControls(window);
    std::sort(marked.begin(), marked.end());
    std::vector<QWidget*> both{grid, editor};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(marked, both);
    QWidget* ring = editor->findChild<QWidget*>("focusMark");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->geometry(), editor->rect());

    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->item(1, 1)->text(), "ab");
    EXPECT_EQ(MarkedControls(window), std::vector<QWidget*>{grid});
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(MarkedControls(window).empty());
}

// A grid that takes the focus without a current cell (never entered, or
// its cell taken away) starts at its first editable cell, by a key as after
// a click beside its cells, so the first key typed reaches a cell; a grid
// keeps the cell it was left at, and one that places its own cursor is left
// to do so.
TEST(WindowRules, AGridTakesTheFocusWithACurrentCell) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* grid = new QTableWidget(3, 3, &window);
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            auto* cell = new QTableWidgetItem;
            // The first row and column are fixed, as in the line grids.
            if (row == 0 || column == 0) cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grid->setItem(row, column, cell);
        }
    grid->setMinimumWidth(500);  // room right of the cells, to click beside them
    layout->addWidget(before);
    layout->addWidget(grid);
    ShowActive(window);
    const auto current = [grid] { return std::pair(grid->currentRow(), grid->currentColumn()); };
    const struct {
        const char* how;
        std::function<void()> enter;
        std::pair<int, int> cell;
    } kCases[] = {
        {"Tab", [&] { QTest::keyClick(before, Qt::Key_Tab); }, {1, 1}},
        {"an access key", [&] { grid->setFocus(Qt::ShortcutFocusReason); }, {1, 1}},
        {"a click beside the cells",
         [&] {
             const QPoint beside(grid->columnViewportPosition(2) + grid->columnWidth(2) + 5, 5);
             ASSERT_LT(beside.x(), grid->viewport()->width());
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, beside);
             QApplication::processEvents();
         },
         {1, 1}},
        {"a click on a cell",
         [&] {
             const QPoint at(grid->columnViewportPosition(2) + 3, grid->rowViewportPosition(2) + 3);
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
             QApplication::processEvents();
         },
         {2, 2}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.how);
        before->setFocus(Qt::TabFocusReason);
        grid->setCurrentIndex(QModelIndex());
        c.enter();
        ASSERT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(current(), c.cell);
    }
    {
        SCOPED_TRACE("the first key typed goes into the cell; the cell left is kept");
        before->setFocus(Qt::TabFocusReason);
        grid->setCurrentIndex(QModelIndex());
        QTest::keyClick(before, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "7");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();  // the editor's text is committed queued
        EXPECT_EQ(grid->item(1, 1)->text(), "7");
        grid->setCurrentCell(2, 2);
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_EQ(current(), std::pair(2, 2));
    }
    {
        SCOPED_TRACE("a grid that places its own cursor");
        platform::PlacesOwnCurrentCell(grid);
        before->setFocus(Qt::TabFocusReason);
        grid->setCurrentIndex(QModelIndex());
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_FALSE(grid->currentIndex().isValid());
    }
}

// A read-only one-line box is passed over by Tab but still focused by a
// click (to select its text); made editable again it is a Tab stop.
TEST(WindowRules, TabPassesOverReadOnlyBoxes) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* count = new QLineEdit("3", &window);
    count->setReadOnly(true);
    auto* last = new QPushButton("Last", &window);
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(count), static_cast<QWidget*>(last)})
        layout->addWidget(w);
    ShowActive(window);
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), last);
    QTest::mouseClick(count, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), count);

    count->setReadOnly(false);
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), count);
}

QRect ScreenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// A dialog opens with its client area centred over its parent's, at every
// showing alike; a window no one placed opens centred on the screen. A
// window placed reaching out of the screen is moved in, one larger than the
// screen shrunk to it, and one that cannot be made as small keeps its top
// left corner, with its title bar, on the screen.
TEST(WindowRules, WindowsOpenCentredAndInsideTheScreen) {
    const QRect area = ScreenArea();
    QWidget owner;
    owner.setGeometry(200, 150, 500, 400);
    ShowActive(owner);
    QDialog dialog(&owner);
    dialog.setWindowTitle("Dialog");
    dialog.resize(240, 120);
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.geometry(), QRect(QPoint(330, 290), QSize(240, 120)));
        dialog.hide();
    }
    owner.hide();

    const struct {
        const char* what;
        QRect placed;  // none: not placed
        QSize minimum;
        QRect expected;  // of the frame
    } cases[] = {
        {"not placed", QRect(), QSize(), QRect(QPoint(), QSize(304, 204)).translated(area.center() - QPoint(151, 101))},
        {"reaching out at the bottom right", QRect(area.right() - 100, area.bottom() - 50, 300, 200), QSize(),
         QRect(area.right() - 303, area.bottom() - 203, 304, 204)},
        {"larger than the screen", area.adjusted(-40, -30, 60, 50), QSize(), area},
        {"cannot be made as small", QRect(area.left() + 300, area.top() + 200, 300, 200), area.size() + QSize(100, 80),
         QRect(area.topLeft(), area.size() + QSize(104, 84))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.setWindowTitle("Window");
        window.resize(300, 200);
        if (!c.minimum.isEmpty()) window.setMinimumSize(c.minimum);
        if (!c.placed.isNull()) window.setGeometry(c.placed);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(testsupport::RectText(window.frameGeometry()).toStdString(),
                  testsupport::RectText(c.expected).toStdString());
    }
}

// A message box is at least as wide as its title needs, so a short question
// under a longer caption shows the caption whole, also once it has fitted
// itself to its text again.
TEST(WindowRules, AMessageBoxIsAsWideAsItsTitle) {
    const char* const captions[] = {"Results entry", "Roster maintenance - Home University Women's Tennis"};
    QtMessageBoxes boxes;
    for (const char* caption : captions) {
        SCOPED_TRACE(caption);
        int width = 0;
        int needed = 0;
        QString faults;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
            // The box fits itself to its text again at every change of its
            // layout, as it does when the window manager takes it on.
            QEvent relayout(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(box, &relayout);
            width = box->width();
            needed = platform::TitleBarWidth(box);
            faults = testsupport::PlacementFaults(*box);
            box->reject();
        });
        boxes.Show("Cancel changes?", caption, MsgButtons::YesNo, MsgIcon::Question, 0);
        EXPECT_EQ(faults.toStdString(), "");
        EXPECT_EQ(width, needed);
    }
}

// An action waits for its window to be drawn: not before the window shows,
// soon once it is on the screen, and never for a window that went first.
TEST(WindowRules, AnActionWaitsForItsWindowToBeDrawn) {
    QWidget window;
    window.resize(200, 100);
    bool ran = false;
    bool shownWhenRun = false;
    platform::RunWhenDrawn(&window, [&] {
        ran = true;
        shownWhenRun = window.isVisible() && window.windowHandle()->isExposed();
    });
    QApplication::processEvents();
    EXPECT_FALSE(ran);
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }));
    EXPECT_TRUE(shownWhenRun);

    ran = false;
    platform::RunWhenDrawn(&window, [&] { ran = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }));

    bool ranForGone = false;
    {
        QWidget gone;
        platform::RunWhenDrawn(&gone, [&] { ranForGone = true; });
        gone.show();
    }
    QTest::qWait(50);
    EXPECT_FALSE(ranForGone);
}

}  // namespace
