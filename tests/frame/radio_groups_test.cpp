// The radio groups of the forms from the keyboard, as on the desktop: Tab
// enters a group at its checked button and the next Tab leaves the group;
// the arrow keys move round the group and check the button they reach.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <vector>

#include "GameEntryFixture.h"
#include "frame/MainWindow.h"
#include "frame/MoxWidgets.h"
#include "frame/PlayerEdit.h"
#include "season/Roster.h"

using namespace moxtn;

namespace {

// Drives radio groups with simulated key presses and checks where the focus and the check mark
// land. Keys go to the widget that holds the focus, so a window must be shown and active before
// the first press, and each step starts from the focus the step before left. The first test runs
// one key sequence over a table of groups and reads the results as indexes into a button list. The
// second types a player record into its dialog and compares the fields of the record. Both skip
// where the platform does not activate windows.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The target is looked up at each press, so a key that moves the focus also decides where the
    // next one goes.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
}

bool Activate(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    // Waits with events running, since activation arrives from the platform; false on timeout,
    // which the callers turn into a skip.
    return QTest::qWaitForWindowActive(window);
}

// The buttons of a radio group in their order.
std::vector<QAbstractButton*> GroupButtons(const QWidget& group) {
    std::vector<QAbstractButton*> buttons;
    // findChildren follows the order of the child lists, and the arrow checks rely on that being
    // the order the arrows move in.
    for (QRadioButton* b : group.findChildren<QRadioButton*>()) buttons.push_back(b);
    return buttons;
}

// Index of the focused control among buttons, -1 when it is none of them.
int FocusedIndex(const std::vector<QAbstractButton*>& buttons) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == QApplication::focusWidget()) return static_cast<int>(i);
    return -1;
}

// Index of the first checked button, -1 when none is checked.
int CheckedIndex(const std::vector<QAbstractButton*>& buttons) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

PlayerRecord NewPlayer() {
    PlayerRecord p = NewPlayerRecord();
    p.active = 1;
    return p;
}

}  // namespace

class RadioGroupsTest : public GameEntryTest {};

TEST_F(RadioGroupsTest, TabEntersAtTheCheckedButtonAndArrowsChoose) {
    TformMain main;
    main.FormCreate();
    PlayerRecord player = NewPlayer();
    // The dialog keeps working with the record behind this pointer, so player is declared first
    // and outlives it.
    TformMoxPlEdit playerDialog(nullptr, &player, nullptr);
    // A match stored without a format shows the match-type choice.
    game->format = 0;
    entry->BindGame(game.get(), true);

    auto onMainTab = [&main](const char* tab) {
        // The inner lambda copies the pointer tab and runs only when its case is reached; building
        // the table switches no page.
        return [&main, tab] {
            Find<QTabWidget>(main, "pgMain")->setCurrentWidget(Find<QWidget>(main, tab));
            return static_cast<QWidget*>(&main);
        };
    };
    const struct {
        const char* group;
        std::function<QWidget*()> open;  // shows the group's page; gives the window
        // Called after open, once the window is active.
        std::function<std::vector<QAbstractButton*>()> buttons;
        int start;  // the button checked from code (not the first)
    } cases[] = {
        {"player class", [&] { return static_cast<QWidget*>(&playerDialog); },
         [&] {
             // Listed in the order the arrows must follow, so index 4 is rbOther, the last one.
             return std::vector<QAbstractButton*>{
                 playerDialog.findChild<QRadioButton*>("rbFR"), playerDialog.findChild<QRadioButton*>("rbSO"),
                 playerDialog.findChild<QRadioButton*>("rbJR"), playerDialog.findChild<QRadioButton*>("rbSR"),
                 playerDialog.findChild<QRadioButton*>("rbOther")};
         },
         4},
        {"season sort by", onMainTab("tbSeason"),
         [&] {
             return std::vector<QAbstractButton*>{Find<QAbstractButton>(main, "rbSeasonSortByName"),
                                                  Find<QAbstractButton>(main, "rbSeasonSortByUni"),
                                                  Find<QAbstractButton>(main, "rbSeasonSortByFlt")};
         },
         2},
        {"season include matches", onMainTab("tbSeason"),
         [&] { return GroupButtons(*Find<QWidget>(main, "rgSeasonInclude")); }, 1},
        {"new match date format", onMainTab("tbManual"),
         [&] { return GroupButtons(*Find<QWidget>(main, "rgDateFormat")); }, 1},
        {"career players list", onMainTab("tbCareer"),
         [&] { return GroupButtons(*Find<QWidget>(main, "rgCareerFilter")); }, 1},
        {"match type",
         [&] {
             entry->ShowPage("tbIdent");
             return static_cast<QWidget*>(entry.get());
         },
         [&] { return GroupButtons(*Find<QWidget>(*entry, "rgDualTour")); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        QWidget* window = c.open();
        // The skip returns from the whole test, so the remaining cases are not run either.
        if (!Activate(window)) GTEST_SKIP() << "the platform does not activate windows";
        const std::vector<QAbstractButton*> buttons = c.buttons();
        const int n = static_cast<int>(buttons.size());
        ASSERT_GE(n, 2);
        // With a start of 0 the test could not tell entering at the checked button from entering
        // at the first one.
        ASSERT_NE(c.start, 0);

        // The control before the group, reached backwards from its first
        // button; then the choice is set from code, as a form does when it
        // is filled.
        buttons[0]->setChecked(true);
        buttons[0]->setFocus(Qt::OtherFocusReason);
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are sent.
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* before = QApplication::focusWidget();
        ASSERT_NE(before, nullptr);
        EXPECT_EQ(FocusedIndex(buttons), -1) << "Shift+Tab stayed in the group";
        // Checking from code leaves the focus on the control before the group, where the Tab below
        // starts.
        buttons[c.start]->setChecked(true);

        Press(Qt::Key_Tab);
        EXPECT_EQ(FocusedIndex(buttons), c.start) << "Tab enters at the checked button";

        // Wraps at the end: of the five class buttons with start 4, next is 5 % 5 = 0, so Right
        // goes from Other to Fr and Left has to come back round.
        const int next = (c.start + 1) % n;
        Press(Qt::Key_Right);
        EXPECT_EQ(FocusedIndex(buttons), next);
        EXPECT_EQ(CheckedIndex(buttons), next);
        Press(Qt::Key_Left);
        EXPECT_EQ(FocusedIndex(buttons), c.start);
        EXPECT_EQ(CheckedIndex(buttons), c.start);
        Press(Qt::Key_Down);
        EXPECT_EQ(CheckedIndex(buttons), next);
        Press(Qt::Key_Up);
        EXPECT_EQ(CheckedIndex(buttons), c.start);

        // Each arrow pair has returned to c.start, so the group is left, and entered again below,
        // with that button checked.
        Press(Qt::Key_Tab);
        EXPECT_EQ(FocusedIndex(buttons), -1) << "the next Tab leaves the group";
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(FocusedIndex(buttons), c.start) << "Shift+Tab comes back to the checked button";
        // From the checked button this must pass over its unchecked neighbours: with start 4,
        // buttons 0 to 3 are not stops on the way back.
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), before);
        // Several cases share the main window; the next Activate shows it again.
        window->hide();
    }
}

// A new player typed as the form goes, with one arrow key for the class:
// every value lands in its own field.
TEST_F(RadioGroupsTest, PlayerTypedWithTabsAndAnArrowKeepsEachValueInItsField) {
    const struct {
        const char* what;
        const char* cls;  // the stored class the dialog opens on
        int arrow;
        // Empty stands for Other: the year box is then filled too, and GR is expected as the
        // class.
        const char* storedClass;
    } cases[] = {
        {"new player, Other checked: Right goes round to Fr", "", Qt::Key_Right, "FR"},
        {"a sophomore: Right makes a junior", "SO", Qt::Key_Right, "JR"},
        {"a freshman: Left goes round to Other, whose year box comes next", "FR", Qt::Key_Left, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerRecord player = NewPlayer();
        // Set before the dialog is built, because the dialog opens on the class found in the
        // record.
        CopyField(player.cls, c.cls);
        TformMoxPlEdit dialog(nullptr, &player, nullptr);
        if (!Activate(&dialog)) GTEST_SKIP() << "the platform does not activate windows";
        // The values below are typed blindly in tab order, so a different first field would shift
        // them all.
        ASSERT_EQ(QApplication::focusWidget(), dialog.findChild<QLineEdit*>("edUni"));
        // The fifth Tab, after the second position, enters the class group at its checked button.
        for (const char* text : {"7", "SMITH, SAM", "SS", "2", "1"}) {
            QTest::keyClicks(QApplication::focusWidget(), text);
            Press(Qt::Key_Tab);
        }
        Press(c.arrow);
        // Leaves the group for the height, or for the year box when the arrow reached Other.
        Press(Qt::Key_Tab);
        if (std::string(c.storedClass).empty()) {
            EXPECT_EQ(QApplication::focusWidget(), dialog.findChild<QLineEdit*>("edYear"));
            // Typed in lower case, expected in the record as GR.
            QTest::keyClicks(dialog.findChild<QLineEdit*>("edYear"), "gr");
            Press(Qt::Key_Tab);
        }
        for (const char* text : {"5-9", "140"}) {
            QTest::keyClicks(QApplication::focusWidget(), text);
            Press(Qt::Key_Tab);
        }
        QTest::keyClicks(QApplication::focusWidget(), "Springfield");
        // Return in the last field must accept the dialog; a QDialog's result is Rejected until
        // then.
        Press(Qt::Key_Return);

        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_STREQ(player.uni, "7");
        EXPECT_STREQ(player.name, "SMITH, SAM");
        EXPECT_STREQ(player.code, "SS");
        EXPECT_STREQ(player.pos, "2");
        EXPECT_STREQ(player.pos2, "1");
        EXPECT_STREQ(player.cls, std::string(c.storedClass).empty() ? "GR" : c.storedClass);
        EXPECT_STREQ(player.height, "5-9");
        EXPECT_STREQ(player.weight, "140");
        EXPECT_STREQ(player.hometown, "Springfield");
    }
}
