// Every window of the program answers each access key with one control
// (two captions with the same underlined letter would make Alt+letter only
// move the focus between them), every button answers a key of its own, and
// every command of a context menu has a key of its own. No caption says a
// word twice in a row.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcutEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <map>
#include <memory>
#include <vector>

#include "tests/frame/EveryWindow.h"
#include "tests/support/AccessKeys.h"

using namespace moxtn;

class AccessKeysTest : public GameEntryTest {};

namespace {

// The control a context menu belongs to: the one its commands are added to
// (so their keys work there); nullptr when there is none.
QWidget* MenuOwner(const QWidget& window, const QMenu& menu) {
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        for (QObject* object : action->associatedObjects()) {
            auto* control = qobject_cast<QWidget*>(object);
            if (control && !qobject_cast<QMenu*>(control) && (control == &window || window.isAncestorOf(control)))
                return control;
        }
        return nullptr;
    }
    return nullptr;
}

// A menu of a menu bar (or the bar's overflow menu), not a context menu.
bool InMenuBar(const QMenu& menu) {
    for (QObject* object : menu.menuAction()->associatedObjects())
        if (qobject_cast<QMenuBar*>(object)) return true;
    for (QObject* up = menu.parent(); up; up = up->parent())
        if (qobject_cast<QMenuBar*>(up)) return true;
    return false;
}

// Shows the tab pages that hold control.
void ShowPagesOf(QWidget* control) {
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(w);
}

// Counts the shortcut events that reach an action and keeps them from it,
// so a key proves it reaches the command without running it.
class ShortcutProbe : public QObject {
public:
    explicit ShortcutProbe(QAction* action) : action_(action) { action->installEventFilter(this); }
    ~ShortcutProbe() override { action_->removeEventFilter(this); }
    int reached = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        if (!static_cast<QShortcutEvent*>(event)->isAmbiguous()) ++reached;
        return true;
    }

private:
    QAction* action_;
};

void Press(const QKeySequence& key, QWidget* fallback) {
    const QKeyCombination combination = key[0];
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : fallback, combination.key(), combination.keyboardModifiers());
}

}  // namespace

TEST_F(AccessKeysTest, EveryWindowGivesEachKeyToOneControl) {
    EveryWindowData data(gConfig.dataDir);
    for (const auto& c : everywindow::EveryWindow(data, entry.get())) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> window = c.make();
        EXPECT_EQ(testsupport::AccessKeyClashes(*window).join("\n").toStdString(), "");
    }
}

// A word said twice in a row ("for for") in any caption of any window.
TEST_F(AccessKeysTest, NoCaptionSaysAWordTwice) {
    EveryWindowData data(gConfig.dataDir);
    const QRegularExpression twice(R"(\b(\w+)\s+\1\b)", QRegularExpression::CaseInsensitiveOption);
    for (const auto& c : everywindow::EveryWindow(data, entry.get())) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> window = c.make();
        QStringList captions;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) captions << b->text();
        for (QLabel* l : window->findChildren<QLabel*>()) captions << l->text();
        for (QGroupBox* g : window->findChildren<QGroupBox*>()) captions << g->title();
        for (QAction* a : window->findChildren<QAction*>()) captions << a->text();
        for (const QString& caption : captions) {
            const QString plain = QString(caption).remove('&');
            EXPECT_FALSE(twice.match(plain).hasMatch()) << plain.toStdString();
        }
    }
}

// Every button of every window answers a key of its own: its caption's
// access key or, where the window has no letter of the caption left, a key
// given to it and named in its tooltip. The only buttons without are the
// line details buttons ">>>" (F4 in their grid opens the same dialog) and a
// button that is never shown.
TEST_F(AccessKeysTest, EveryButtonAnswersAKeyOfItsOwn) {
    EveryWindowData data(gConfig.dataDir);
    QStringList lineDetails;
    for (int n = 1; n <= 10; ++n) lineDetails << QString("btnS%1 \">>>\"").arg(n);
    for (int n = 1; n <= 6; ++n) lineDetails << QString("btnD%1 \">>>\"").arg(n);
    const std::map<std::string, QStringList> kWithout{
        {"main window", {"btnRearrange \"Arrange matches for a team\""}},
        {"results entry", lineDetails},
    };
    for (const auto& c : everywindow::EveryWindow(data, entry.get())) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> window = c.make();
        QStringList without = testsupport::ButtonsWithoutKey(*window);
        QStringList expected = kWithout.count(c.name) ? kWithout.at(c.name) : QStringList();
        without.sort();
        expected.sort();
        EXPECT_EQ(without.join(", ").toStdString(), expected.join(", ").toStdString());
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (b->shortcut().isEmpty() || !testsupport::AccessKeyOf(b->text()).isEmpty()) continue;
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_TRUE(b->toolTip().endsWith(" (" + b->shortcut().toString(QKeySequence::NativeText) + ")"))
                << b->toolTip().toStdString();
        }
    }
}

// Every command of every context menu has a key, shown beside it in the
// menu, that reaches the command while the menu's control has the focus
// (also from a cell editor it holds); the Menu key and Shift+F10 open the
// menu there.
TEST_F(AccessKeysTest, EveryContextMenuCommandAnswersItsKeyAndTheMenuKeysOpenTheMenu) {
    EveryWindowData data(gConfig.dataDir);
    QStringList menus;
    for (const auto& c : everywindow::EveryWindow(data, entry.get())) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> window = c.make();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        for (QMenu* menu : window->findChildren<QMenu*>()) {
            if (InMenuBar(*menu)) continue;
            SCOPED_TRACE(menu->objectName().toStdString());
            menus << QString(c.name) + ": " + menu->objectName();
            QWidget* owner = MenuOwner(*window, *menu);
            if (!owner) {
                ADD_FAILURE() << "the menu's commands belong to no control";
                continue;
            }
            ShowPagesOf(owner);
            owner->setFocus();
            for (QAction* action : menu->actions()) {
                if (action->isSeparator()) continue;
                SCOPED_TRACE(action->text().toStdString());
                EXPECT_FALSE(action->shortcut().isEmpty());
                EXPECT_TRUE(action->isShortcutVisibleInContextMenu());
                if (action->shortcut().isEmpty()) continue;
                ShortcutProbe probe(action);
                Press(action->shortcut(), owner);
                EXPECT_EQ(probe.reached, 1);
            }
            for (const QKeySequence& key : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
                SCOPED_TRACE(key.toString().toStdString());
                Press(key, owner);
                EXPECT_EQ(QApplication::activePopupWidget(), menu);
                menu->close();
            }
        }
        window->hide();
    }
    EXPECT_EQ(menus.join(", ").toStdString(),
              "main window: popCareerFiles, results entry: popHroster, results entry: popVroster, tournament entry: "
              "popDoubles, tournament entry: popSingles, report window: popMemo, report window while editing: popMemo");
}

// The checks themselves: a clash on one page or between a page and the
// window, none between two pages of one tab widget, none for "&&"; a key
// given to a button counts as its access key does; a button with neither is
// named.
TEST(AccessKeyCheck, FindsKeysSharedByControlsOnScreenTogether) {
    QWidget window;
    window.setObjectName("window");
    auto* done = new QPushButton("&Done", &window);
    done->setObjectName("btnDone");
    auto* tabs = new QTabWidget(&window);
    auto* first = new QWidget;
    auto* second = new QWidget;
    tabs->addTab(first, "&First");
    tabs->addTab(second, "&Second");
    new QPushButton("&Apply", first);
    new QPushButton("&Apply", second);
    new QPushButton("Fish && &Chips", first);
    new QPushButton("&&C&o", second);
    EXPECT_EQ(testsupport::AccessKeyClashes(window).join("\n").toStdString(), "");

    auto* open = new QPushButton("Open", first);
    open->setObjectName("btnOpen");
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(testsupport::AccessKeyClashes(window).join("\n").toStdString(), "");
    EXPECT_EQ(testsupport::ButtonsWithoutKey(window).join(", ").toStdString(), "");

    (new QPushButton("&Delete team", first))->setObjectName("btnDelete");
    (new QPushButton("Fir&st team", second))->setObjectName("btnFirst");
    auto* other = new QPushButton("Other", first);
    other->setObjectName("btnOther");
    other->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    (new QPushButton("Keyless", second))->setObjectName("btnKeyless");
    EXPECT_EQ(testsupport::AccessKeyClashes(window).join("\n").toStdString(),
              "window: Alt+D of btnDone \"&Done\" and btnDelete \"&Delete team\"\n"
              "window: Alt+S of btnFirst \"Fir&st team\" and qt_tabwidget_tabbar \"&Second\"\n"
              "window: Ctrl+O of btnOpen \"Open\" and btnOther \"Other\"");
    EXPECT_EQ(testsupport::ButtonsWithoutKey(window).join(", ").toStdString(), "btnKeyless \"Keyless\"");
}
