// Every window of the program answers each access key with one control
// (two captions with the same underlined letter would make Alt+letter only
// move the focus between them), and every command of a context menu has a
// key of its own.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcutEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "GameEntryFixture.h"
#include "frame/MoxLists.h"
#include "frame/qt/BackupForms.h"
#include "frame/qt/CareerRecordsDialog.h"
#include "frame/qt/ConfDivs.h"
#include "frame/qt/Dialogs.h"
#include "frame/qt/EdPlayer.h"
#include "frame/qt/EditFile.h"
#include "frame/qt/EditTeam.h"
#include "frame/qt/HelpWindow.h"
#include "frame/qt/ImportForms.h"
#include "frame/qt/MainWindow.h"
#include "frame/qt/PlayerEdit.h"
#include "frame/qt/ReportWindow.h"
#include "frame/qt/RosterEditor.h"
#include "frame/qt/RosterMaint.h"
#include "frame/qt/SeasonEditors.h"
#include "frame/qt/SelectedMatchesForm.h"
#include "frame/qt/TeamPickers.h"
#include "frame/qt/TourEntry.h"
#include "frame/qt/TourHeadings.h"
#include "frame/qt/TourTeamDialog.h"
#include "match/qt/DetailsForms.h"
#include "tests/support/AccessKeys.h"

using namespace moxtn;

// Runs checks over a table of window factories, making, testing and destroying one window before
// the next. The first test compares captions only. The second shows and activates the window,
// finds the control each context menu belongs to, brings its tab page forward, gives it the focus
// and then sends key presses, with a probe catching each shortcut before its command can run. The
// factories refer to the fixture's entry and to the test's own data, so both must live until the
// loop ends. The last test needs no fixture: it tries the clash check on a small window built by
// hand.
class AccessKeysTest : public GameEntryTest {};

namespace {

using Make = std::function<std::unique_ptr<QWidget>()>;
// The name goes into the failure trace and into the list of menus that the second test compares,
// so renaming a window here changes that expected text.
struct WindowCase {
    const char* window;
    Make make;
};

// Every window of the program, opened on data; the tournament window stores
// through entry.
std::vector<WindowCase> EveryWindow(EveryWindowData& data, std::unique_ptr<TformGameEntry>& entry) {
    // The [&] factories reach the caller's data and entry through the reference parameters, so
    // they stay usable after the return. The call to entry.get() happens when the tournament
    // window is made, not when the table is built.
    return {
        {"main window",
         [] {
             auto main = std::make_unique<TformMain>();
             main->FormCreate();
             return std::unique_ptr<QWidget>(std::move(main));
         }},
        {"results entry", [&] { return std::unique_ptr<QWidget>(new TformGameEntry); }},
        {"tournament entry", [&] { return std::unique_ptr<QWidget>(new TformTourEntry(nullptr, entry.get())); }},
        {"singles details", [] { return std::unique_ptr<QWidget>(new TformSinglesDetails); }},
        {"doubles details", [] { return std::unique_ptr<QWidget>(new TformDoublesDetails); }},
        {"tournament team", [] { return std::unique_ptr<QWidget>(new TformEdTeam); }},
        {"tournament headings", [] { return std::unique_ptr<QWidget>(new TformTourHdg); }},
        {"help", [] { return std::unique_ptr<QWidget>(new TformHelp); }},
        {"roster maintenance", [] { return std::unique_ptr<QWidget>(new TformMoxRmaint(nullptr, &gDirectory.teams)); }},
        {"roster editor", [&] { return std::unique_ptr<QWidget>(new TformMoxRoster(nullptr, &data.roster)); }},
        {"roster player",
         [&] { return std::unique_ptr<QWidget>(new TformMoxPlEdit(nullptr, &data.player, &data.team)); }},
        {"line-up player", [] { return std::unique_ptr<QWidget>(new TformEdPlayer); }},
        {"team information", [&] { return std::unique_ptr<QWidget>(new TformMoxEditTeam(nullptr, &data.team)); }},
        {"team picker", [] { return std::unique_ptr<QWidget>(new TformSelectTeam(nullptr)); }},
        {"match picker", [] { return std::unique_ptr<QWidget>(new TformMoxSelGame(nullptr)); }},
        {"backup", [] { return std::unique_ptr<QWidget>(new TformMoxBackup(nullptr)); }},
        {"restore", [] { return std::unique_ptr<QWidget>(new TformMoxRestore(nullptr)); }},
        {"about", [] { return std::unique_ptr<QWidget>(new TformMoxAbout(nullptr)); }},
        {"general options", [] { return std::unique_ptr<QWidget>(new TformMoxDirOptions(nullptr)); }},
        {"text editor", [&] { return std::unique_ptr<QWidget>(new TformMoxEditFile(nullptr, false, data.textFile)); }},
        {"input prompt", [] { return std::unique_ptr<QWidget>(new TformMoxInputField(nullptr)); }},
        {"match import", [] { return std::unique_ptr<QWidget>(new TformImportEdit); }},
        {"rearrange", [] { return std::unique_ptr<QWidget>(new TformRearrange); }},
        {"roster import", [] { return std::unique_ptr<QWidget>(new TformImportRoster); }},
        {"report window",
         [&] { return std::unique_ptr<QWidget>(new TformReport(nullptr, "Report", "", &data.reportLines)); }},
        {"report window while editing",
         [&] {
             auto report = std::make_unique<TformReport>(nullptr, "Report", "", &data.reportLines);
             report->findChild<QPushButton*>("btnEdit")->click();
             return std::unique_ptr<QWidget>(std::move(report));
         }},
        {"tennis season editor", [] { return std::unique_ptr<QWidget>(new TformEditSeason); }},
        {"squash season editor", [] { return std::unique_ptr<QWidget>(new TformEditSqSeason); }},
        {"beach volleyball season editor", [] { return std::unique_ptr<QWidget>(new TformEditVbSeason); }},
        {"selected matches", [] { return std::unique_ptr<QWidget>(new TformSelectedMatches); }},
        {"conference divisions", [] { return std::unique_ptr<QWidget>(new TformConfDivs); }},
        {"career records", [] { return std::unique_ptr<QWidget>(new TformCareerRecords); }},
    };
}

// The control a context menu belongs to: the one its commands are added to
// (so their keys work there); nullptr when there is none.
QWidget* MenuOwner(const QWidget& window, const QMenu& menu) {
    for (QAction* action : menu.actions()) {
        // A separator is no command and says nothing about the owner, so the search moves on to
        // the first real one.
        if (action->isSeparator()) continue;
        // An action lists every object it was added to. The menu itself is among them, so menus
        // are passed over and what remains is the control that also holds the action.
        for (QObject* object : action->associatedObjects()) {
            auto* control = qobject_cast<QWidget*>(object);
            // The window is compared separately because isAncestorOf is false for a widget and
            // itself.
            if (control && !qobject_cast<QMenu*>(control) && (control == &window || window.isAncestorOf(control)))
                return control;
        }
        // The first command alone decides. If it was added to no control in this window the answer
        // is nullptr, even when a later command has one, so a menu's commands are expected to
        // share one owner.
        return nullptr;
    }
    return nullptr;
}

// A menu of a menu bar (or the bar's overflow menu), not a context menu.
bool InMenuBar(const QMenu& menu) {
    // A menu in the bar is known by its own title action, which the bar holds.
    for (QObject* object : menu.menuAction()->associatedObjects())
        if (qobject_cast<QMenuBar*>(object)) return true;
    // The overflow menu has no title in the bar, so it is recognised by having the bar among its
    // parents; the same walk covers a submenu whose chain of parents leads there.
    for (QObject* up = menu.parent(); up; up = up->parent())
        if (qobject_cast<QMenuBar*>(up)) return true;
    return false;
}

// Shows the tab pages that hold control.
void ShowPagesOf(QWidget* control) {
    // A QTabWidget keeps its pages in an inner QStackedWidget, so a page is a widget whose parent
    // is that stack and whose grandparent is the tab widget. The walk goes on up to the window, so
    // nested tab widgets are each turned to the right page; a stack outside a tab widget is left
    // as it is.
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(w);
}

// Counts the shortcut events that reach an action and keeps them from it,
// so a key proves it reaches the command without running it.
class ShortcutProbe : public QObject {
public:
    explicit ShortcutProbe(QAction* action) : action_(action) { action->installEventFilter(this); }
    // The action must outlive the probe, because it is used again here.
    ~ShortcutProbe() override { action_->removeEventFilter(this); }
    int reached = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        // Qt marks the event ambiguous when several shortcuts match the same key. Such a press is
        // not counted, so two commands sharing a key leave reached at 0 and the test's expected 1
        // fails.
        if (!static_cast<QShortcutEvent*>(event)->isAmbiguous()) ++reached;
        // Returning true stops the event here, ambiguous or not, so the command does not run and
        // open a dialog or change data.
        return true;
    }

private:
    QAction* action_;
};

void Press(const QKeySequence& key, QWidget* fallback) {
    // Only the first combination of the sequence is sent, so the shortcut has to be a single key
    // press and not empty; the caller skips empty ones.
    const QKeyCombination combination = key[0];
    // The key goes to whatever holds the focus, as a real press would, which may be a child of the
    // control, such as an open editor; fallback serves when nothing has it.
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : fallback, combination.key(), combination.keyboardModifiers());
}

}  // namespace

TEST_F(AccessKeysTest, EveryWindowGivesEachKeyToOneControl) {
    EveryWindowData data(gConfig.dataDir);
    // The loop keeps the returned table alive to its end, while data is declared before it because
    // the factories refer to it.
    for (const WindowCase& c : EveryWindow(data, entry)) {
        SCOPED_TRACE(c.window);
        const std::unique_ptr<QWidget> window = c.make();
        // Comparing the joined text with an empty string, rather than testing for emptiness, makes
        // a failure print the clashes themselves.
        EXPECT_EQ(testsupport::AccessKeyClashes(*window).join("\n").toStdString(), "");
    }
}

// Every command of every context menu has a key, shown beside it in the
// menu, that reaches the command while the menu's control has the focus
// (also from a cell editor it holds); the Menu key and Shift+F10 open the
// menu there.
TEST_F(AccessKeysTest, EveryContextMenuCommandAnswersItsKeyAndTheMenuKeysOpenTheMenu) {
    EveryWindowData data(gConfig.dataDir);
    QStringList menus;
    for (const WindowCase& c : EveryWindow(data, entry)) {
        SCOPED_TRACE(c.window);
        const std::unique_ptr<QWidget> window = c.make();
        window->show();
        window->activateWindow();
        // Focus and shortcuts depend on the active window, so the test stops here rather than
        // report every key as dead.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        for (QMenu* menu : window->findChildren<QMenu*>()) {
            if (InMenuBar(*menu)) continue;
            SCOPED_TRACE(menu->objectName().toStdString());
            // Noted before the owner is looked up, so a menu without an owner still appears in the
            // list compared at the end.
            menus << QString(c.window) + ": " + menu->objectName();
            QWidget* owner = MenuOwner(*window, *menu);
            if (!owner) {
                ADD_FAILURE() << "the menu's commands belong to no control";
                continue;
            }
            // A control on a hidden page cannot take the focus, so its page has to come forward
            // first.
            ShowPagesOf(owner);
            owner->setFocus();
            for (QAction* action : menu->actions()) {
                if (action->isSeparator()) continue;
                SCOPED_TRACE(action->text().toStdString());
                EXPECT_FALSE(action->shortcut().isEmpty());
                EXPECT_TRUE(action->isShortcutVisibleInContextMenu());
                if (action->shortcut().isEmpty()) continue;
                // Made anew for each command, so the count starts at 0 and the filter is gone
                // before the next key is sent.
                ShortcutProbe probe(action);
                Press(action->shortcut(), owner);
                EXPECT_EQ(probe.reached, 1);
            }
            for (const QKeySequence& key : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
                SCOPED_TRACE(key.toString().toStdString());
                Press(key, owner);
                EXPECT_EQ(QApplication::activePopupWidget(), menu);
                // Closed before the next key, or an open popup would take that press and also
                // satisfy the next check without being opened by it.
                menu->close();
            }
        }
        window->hide();
    }
    // Guards against a loop that passes because it found nothing to test. The entries follow the
    // order of the window table, then that of findChildren, so a context menu added to a window
    // must be added here too; popMemo stands twice because the report window is made in two
    // states.
    EXPECT_EQ(menus.join(", ").toStdString(),
              "main window: popCareerFiles, results entry: popHroster, results entry: popVroster, tournament entry: "
              "popDoubles, tournament entry: popSingles, report window: popMemo, report window while editing: popMemo");
}

// The check itself: a clash on one page or between a page and the window,
// none between two pages of one tab widget, none for "&&".
TEST(AccessKeyCheck, FindsKeysSharedByControlsOnScreenTogether) {
    QWidget window;
    window.setObjectName("window");
    auto* done = new QPushButton("&Done", &window);
    done->setObjectName("btnDone");
    auto* tabs = new QTabWidget(&window);
    auto* first = new QWidget;
    auto* second = new QWidget;
    // Adding the pages gives them to the tab widget, so the window on the stack destroys
    // everything below it.
    tabs->addTab(first, "&First");
    tabs->addTab(second, "&Second");
    new QPushButton("&Apply", first);
    new QPushButton("&Apply", second);
    // A doubled ampersand is a plain "&" in a caption, so this button's key is C from "Chips" and
    // the next button has none.
    new QPushButton("Fish && &Chips", first);
    new QPushButton("&&Co", second);
    EXPECT_EQ(testsupport::AccessKeyClashes(window).join("\n").toStdString(), "");

    (new QPushButton("&Delete team", first))->setObjectName("btnDelete");
    (new QPushButton("Fir&st team", second))->setObjectName("btnFirst");
    // D clashes because the window's own button is on screen with the first page, and S because
    // the tab bar stays visible beside the second page. The earlier "&Apply" pair is still absent,
    // since its two pages never show together. The name qt_tabwidget_tabbar is the one Qt gives
    // the inner tab bar.
    EXPECT_EQ(testsupport::AccessKeyClashes(window).join("\n").toStdString(),
              "window: Alt+D of btnDone \"&Done\" and btnDelete \"&Delete team\"\n"
              "window: Alt+S of btnFirst \"Fir&st team\" and qt_tabwidget_tabbar \"&Second\"");
}
