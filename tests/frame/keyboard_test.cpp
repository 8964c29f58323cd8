// The windows used with the keyboard alone: the line grids' own keys (the
// line's details, the line-up, leaving the grid), Enter on a list's current
// row, every window's Tab chain walked as a user would, and the rules every
// window keeps: Enter presses the focused button, labels and tooltips show
// their text as written, a tab's key enters its page, a button that turns
// itself off hands the focus on, a header's sorts have keys and keep the
// current row, a grid that takes the focus has a current cell that takes the
// first key, and Tab passes over read-only boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/AboutAndOptions.h"
#include "frame/BackupForms.h"
#include "frame/CareerRecordsDialog.h"
#include "frame/ConfDivs.h"
#include "frame/DetailsForms.h"
#include "frame/EdPlayer.h"
#include "frame/EditFile.h"
#include "frame/EditTeam.h"
#include "frame/FormShells.h"
#include "frame/GameEntry.h"
#include "frame/ImportForms.h"
#include "frame/LineGrid.h"
#include "frame/MainWindow.h"
#include "frame/PlayerEdit.h"
#include "frame/RosterEditor.h"
#include "frame/RosterMaint.h"
#include "frame/SeasonEditors.h"
#include "frame/SelectedMatchesForm.h"
#include "frame/TeamPickers.h"
#include "frame/TourEntry.h"
#include "frame/TourHeadings.h"
#include "frame/TourTeamDialog.h"
#include "platform/qt/FocusKeys.h"
#include "platform/qt/TabbedListBox.h"
#include "season/GamesList.h"
#include "season/Roster.h"
#include "tests/frame/EveryWindow.h"
#include "tests/frame/GameEntryFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ShownText.h"
#include "tests/support/TabChain.h"

using namespace moxtn;

namespace {

void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
}

QString Focused() { return testsupport::ControlName(testsupport::FocusedControl()); }

void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Runs check with each page of window shown in turn: the window as it
// opens, then every tab of each of its tab widgets.
void OnEveryPage(QWidget& window, const std::function<void()>& check) {
    check();
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) continue;
            tabs->setCurrentIndex(i);
            check();
        }
    }
}

// Calls act once for each control of type Control in window (not in a
// window it opens) that is shown and a Tab stop, with its page shown.
template <class Control>
void OnEveryTabStop(QWidget& window, const std::function<void(Control*)>& act) {
    std::set<Control*> tried;
    OnEveryPage(window, [&] {
        for (Control* control : window.findChildren<Control*>()) {
            if (tried.count(control) || control->window() != &window || !control->isVisible() ||
                !(control->focusPolicy() & Qt::TabFocus))
                continue;
            tried.insert(control);
            SCOPED_TRACE(control->objectName().toStdString());
            act(control);
        }
    });
}

// Whether control shows the focus frame the window rules put round it.
bool Framed(const QWidget& control) {
    for (const QWidget* mark : control.findChildren<QWidget*>("focusMark", Qt::FindDirectChildrenOnly))
        if (mark->isVisible()) return true;
    return false;
}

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

// Each window's Tab chain, walked with Tab (and Ctrl+Tab out of a grid or
// text editor) from the control focused when the window opens, or from the
// tab bar of a page: it reaches every enabled control once and comes back.
// Where the order is given, it reads the window top to bottom and left to
// right, group by group (the general options and the line details keep
// their own fixed order).
TEST_F(KeyboardTest, EveryTabChainReachesEachControlOnceInReadingOrder) {
    EveryWindowData data(gConfig.dataDir);
    using Make = std::function<std::unique_ptr<QWidget>()>;
    const Make mainWindow = [] {
        auto main = std::make_unique<TformMain>();
        main->FormCreate();
        return std::unique_ptr<QWidget>(std::move(main));
    };
    const Make resultsEntry = [&] {
        OpenOn("tbIdent");
        return std::unique_ptr<QWidget>(entry.release());
    };
    const Make tournament = [&] { return std::unique_ptr<QWidget>(new TformTourEntry(nullptr, entry.get())); };
    const QStringList entryButtons{"btnSave", "btnDone", "btnCancel"};
    const struct {
        const char* window;
        Make make;
        const char* page;  // the tab page walked, or none: from the focus at open
        QStringList order;  // empty: only each control once
        std::function<void(QWidget&)> shown = nullptr;  // what the window is made to be once shown
    } kWindows[] = {
        {"main window, Utilities",
         mainWindow,
         "tbUtils",
         {"qt_tabwidget_tabbar", "btnSelectDir", "btnRmaint", "btnBackup", "btnRestore", "btnNcaaCodes", "btnEditData",
          "btnArrangeMaster", "btnDelete", "btnExport", "btnImport", "btnExpRoster", "btnImpRoster", "btnExit"}},
        {"main window, Season",
         mainWindow,
         "tbSeason",
         {"qt_tabwidget_tabbar",
          "btnSeasonTeam",
          "btnSeasonResults",
          "btnSeasonStats",
          "btnSeasonTeamGbg",
          "btnSeasonIndGbg",
          "btnSchedNotes",
          "btnSeasonGeneral",
          "rbSeasonSortByName",
          "QRadioButton in rgSeasonInclude",
          "cbPostSeason",
          "cbVsRanked",
          "cbMiscInfo",
          "cbSeasonCareer",
          "edTmTopNat",
          "edTmTopReg",
          "edIndTopNat",
          "edIndTopReg",
          "cbSquash",
          "cbSandvb",
          "btnExit"}},
        {"main window, Career",
         mainWindow,
         "tbCareer",
         {"qt_tabwidget_tabbar", "lbCareerFiles", "btnCareerNewSeason", "btnCareerEditSeason", "btnCareerDeleteSeason",
          "btnCareerRptSeason", "lbCareerPlayers", "QRadioButton in rgCareerFilter", "btnCareerSelectAll",
          "btnCareerClearAll", "btnCareerIndiv", "btnCareerCapture", "btnCareerStats", "btnSeasonCareer",
          "btnCareerMens", "btnCareerWomens", "btnExit"}},
        {"main window, Results entry", mainWindow, "tbManual", {}},
        {"main window, Match reports", mainWindow, "tbGame", {}},
        {"main window, HTML", mainWindow, "tbHtml", {}},
        {"main window, Conference", mainWindow, "tbConf", {}},
        {"results entry, singles", resultsEntry, "tbSinglesResults",
         QStringList{"qt_tabwidget_tabbar", "sgSingles1", "btnS1", "sgSingles2", "btnS2", "sgSingles3", "btnS3",
                     "sgSingles4", "btnS4", "sgSingles5", "btnS5", "sgSingles6", "btnS6", "lbSinglesHome",
                     "lbSinglesVis"} +
             entryButtons},
        {"results entry, doubles", resultsEntry, "tbDoublesResults",
         QStringList{"qt_tabwidget_tabbar", "sgDoubles1", "btnD1", "sgDoubles2", "btnD2", "sgDoubles3", "btnD3",
                     "lbDoublesHome", "lbDoublesVis"} +
             entryButtons},
        {"results entry, identification", resultsEntry, "tbIdent", {}},
        {"results entry, general info", resultsEntry, "tbInfo", {}},
        {"results entry, reports", resultsEntry, "tbReports", {}},
        {"tournament, identification", tournament, "tbIdent", {}},
        {"tournament, roster", tournament, "tbRoster", {}},
        {"tournament, singles",
         tournament,
         "tbSingles",
         {"qt_tabwidget_tabbar", "btnSortSinglesTeam", "btnSortSinglesName", "btnColSingles3", "btnColSingles4",
          "btnColSingles5", "btnColSingles6", "btnSinglesHeadings", "lbSinglesRoster", "sgSingles", "btnDone",
          "btnApply", "btnCancel", "btnHelp"}},
        {"tournament, doubles", tournament, "tbDoubles", {}},
        {"tournament, reports", tournament, "tbReports", {}},
        {"roster editor",
         [&] { return std::unique_ptr<QWidget>(new TformMoxRoster(nullptr, &data.roster)); },
         nullptr,
         {"lbRoster", "btnFirstLast", "btnLastFirst", "btnMixedCase", "btnUpperCase", "btnEdit", "btnNew", "btnDelete",
          "btnReport", "btnApply", "btnDone"}},
        {"roster maintenance",
         [] { return std::unique_ptr<QWidget>(new TformMoxRmaint(nullptr, &gDirectory.teams)); },
         nullptr,
         {"lbTeams", "btnRoster", "btnEdit", "btnNew", "btnDelete", "btnLookup", "btnDone"}},
        // The style button shows when the viewer program stands beside this
        // one: both ways, whatever stands beside the test program.
        {"general options, the viewer installed",
         [] { return std::unique_ptr<QWidget>(new TformMoxDirOptions(nullptr)); },
         nullptr,
         {"edHeading", "edAsOfPrefix", "edAsOfDate", "edSeason", "edVenue", "edDivision", "cbStartPrompt", "cbTabStops",
          "btnOkay", "btnCancel", "btnStyleOptions"},
         [](QWidget& options) { Find<QPushButton>(options, "btnStyleOptions")->setVisible(true); }},
        {"general options, no viewer",
         [] { return std::unique_ptr<QWidget>(new TformMoxDirOptions(nullptr)); },
         nullptr,
         {"edHeading", "edAsOfPrefix", "edAsOfDate", "edSeason", "edVenue", "edDivision", "cbStartPrompt", "cbTabStops",
          "btnOkay", "btnCancel"},
         [](QWidget& options) { Find<QPushButton>(options, "btnStyleOptions")->setVisible(false); }},
        {"singles details",
         [] { return std::unique_ptr<QWidget>(new TformSinglesDetails); },
         nullptr,
         {"edOrder",    "edFlight", "edHpre", "edVpre", "edHranking", "edVranking", "edHrankreg",
          "edVrankreg", "edH1",     "edV1",   "edH2",   "edV2",       "edH3",       "edV3",
          "edH4",       "edV4",     "edH5",   "edV5",   "edTourOpp",  "btnDone",    "btnCancel"}},
        {"tournament headings",
         [] { return std::unique_ptr<QWidget>(new TformTourHdg); },
         nullptr,
         {"edTitle", "edRepeats", "sgBreakdown", "btnOk", "btnCancel", "btnHelp"}},
        {"tennis season editor",
         [] { return std::unique_ptr<QWidget>(new TformEditSeason); },
         nullptr,
         {"edVenueType", "edVenueDivision", "edTeamCoach", "edTeamId", "edTeamName", "edTeamCode", "edTeamConf",
          "edTeamConfAbb", "edWltOverall", "edWltConf", "edWltRegion", "edWltHome", "edWltAway", "edWltNeutral",
          "sgPlayers", "btnDone"}},
        {"squash season editor", [] { return std::unique_ptr<QWidget>(new TformEditSqSeason); }, nullptr, {}},
        {"beach volleyball season editor", [] { return std::unique_ptr<QWidget>(new TformEditVbSeason); }, nullptr, {}},
        {"selected matches",
         [] { return std::unique_ptr<QWidget>(new TformSelectedMatches); },
         nullptr,
         {"lbMatches", "btnInclude", "btnRemove", "btnAll", "btnClear", "lbSelected", "edSelectedNote", "btnDone"}},
        {"text editor",
         [&] { return std::unique_ptr<QWidget>(new TformMoxEditFile(nullptr, false, data.textFile)); },
         nullptr,
         {"memoLines", "btnPrint", "btnSave", "btnUndo", "btnExit"}},
        {"team information",
         [&] { return std::unique_ptr<QWidget>(new TformMoxEditTeam(nullptr, &data.team)); },
         nullptr,
         {"edTeamId", "edTeamCode", "edTeamName", "edSite", "edConf", "edConfAbb", "edCoach", "cbConfTeam", "btnOkay",
          "btnCancel"}},
        {"roster player",
         [&] { return std::unique_ptr<QWidget>(new TformMoxPlEdit(nullptr, &data.player, &data.team)); },
         nullptr,
         {}},
        {"line-up player", [] { return std::unique_ptr<QWidget>(new TformEdPlayer); }, nullptr, {}},
        {"tournament team", [] { return std::unique_ptr<QWidget>(new TformEdTeam); }, nullptr, {}},
        {"team picker", [] { return std::unique_ptr<QWidget>(new TformSelectTeam(nullptr)); }, nullptr, {}},
        {"match picker", [] { return std::unique_ptr<QWidget>(new TformMoxSelGame(nullptr)); }, nullptr, {}},
        {"backup",
         [] { return std::unique_ptr<QWidget>(new TformMoxBackup(nullptr)); },
         nullptr,
         {"lbGamesDir", "btnBackup", "memoLog", "btnExit"}},
        {"restore", [] { return std::unique_ptr<QWidget>(new TformMoxRestore(nullptr)); }, nullptr, {}},
        {"match import", [] { return std::unique_ptr<QWidget>(new TformImportEdit); }, nullptr, {}},
        {"rearrange", [] { return std::unique_ptr<QWidget>(new TformRearrange); }, nullptr, {}},
        {"roster import", [] { return std::unique_ptr<QWidget>(new TformImportRoster); }, nullptr, {}},
        {"conference divisions", [] { return std::unique_ptr<QWidget>(new TformConfDivs); }, nullptr, {}},
        {"career records", [] { return std::unique_ptr<QWidget>(new TformCareerRecords); }, nullptr, {}},
    };
    for (const auto& w : kWindows) {
        SCOPED_TRACE(w.window);
        if (!entry) entry = std::make_unique<TformGameEntry>();
        const std::unique_ptr<QWidget> window = w.make();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        if (w.shown) w.shown(*window);
        if (w.page) {
            auto* tabs = window->findChild<QTabWidget*>();
            ASSERT_NE(tabs, nullptr);
            tabs->setCurrentWidget(Find<QWidget>(*window, w.page));
            tabs->tabBar()->setFocus(Qt::TabFocusReason);
        }
        const QStringList chain = testsupport::WalkTabChain();
        if (!w.order.isEmpty()) {
            EXPECT_EQ(chain.join(", ").toStdString(), w.order.join(", ").toStdString());
        }
        QStringList once = chain;
        once.removeDuplicates();
        EXPECT_EQ(once.size(), chain.size()) << chain.join(", ").toStdString();
        QStringList stops = testsupport::TabStops(*window);
        stops.sort();
        once.sort();
        EXPECT_EQ(once.join(", ").toStdString(), stops.join(", ").toStdString());
        window->hide();
    }
}

// A row the program makes current without selecting it (as Qt does for a
// list given the focus) is selected with it, and Enter acts on it.
TEST_F(KeyboardTest, EnterInAListActsOnTheRowMadeCurrent) {
    TformMoxRmaint maintenance(nullptr, &gDirectory.teams);
    maintenance.show();
    maintenance.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&maintenance));
    auto* list = Find<TRzTabbedListBox>(maintenance, "lbTeams");
    ASSERT_EQ(list->count(), 2);
    list->setFocus();
    list->selectionModel()->setCurrentIndex(list->model()->index(1, 0), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(list->ItemIndex(), 1);
    std::string opened;
    FrameHooks().showRosterForm = [&](MoxRoster& roster, MoxWindow*) { opened = roster.team->id; };
    Press(Qt::Key_Return);
    FrameHooks().showRosterForm = nullptr;
    EXPECT_EQ(opened, "HU");
    EXPECT_EQ(list->ItemIndex(), 1);
}

// A new or reopened match opens with the first field of its page focused
// (the focus shown is the window system's part).
TEST_F(KeyboardTest, TheEntryWindowOpensWithItsFirstFieldFocused) {
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "reopened match" : "new match");
        QString focused;
        WhenShown<TformGameEntry>([&](TformGameEntry& window) {
            focused = testsupport::ControlName(window.focusWidget());
            window.reject();
        });
        entry->EditGame(game.get(), reopened);
        EXPECT_EQ(focused, "edGameId");
    }
}

// Enter on a focused button presses that button, and only it, in every
// window and on every page: also a button that is not a dialog's default
// (the buttons' own commands are taken off, so the test counts the presses
// alone).
TEST_F(KeyboardTest, EnterPressesTheFocusedButtonInEveryWindow) {
    EveryWindowData data(gConfig.dataDir);
    for (const auto& w : everywindow::EveryWindow(data, entry.get())) {
        SCOPED_TRACE(w.name);
        const std::unique_ptr<QWidget> window = w.make();
        std::map<QString, int> presses;
        for (QPushButton* b : window->findChildren<QPushButton*>()) {
            QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::connect(b, &QAbstractButton::clicked, [&presses, b] { ++presses[testsupport::ControlName(b)]; });
        }
        ShowActive(*window);
        std::set<QPushButton*> tried;
        OnEveryPage(*window, [&] {
            for (QPushButton* b : window->findChildren<QPushButton*>()) {
                if (tried.count(b) || b->window() != window.get() || !b->isVisible() || !b->isEnabled() ||
                    !(b->focusPolicy() & Qt::TabFocus))
                    continue;
                tried.insert(b);
                presses.clear();
                b->setFocus(Qt::TabFocusReason);
                ASSERT_EQ(QApplication::focusWidget(), b) << testsupport::ControlName(b).toStdString();
                Press(Qt::Key_Return);
                EXPECT_EQ(presses, (std::map<QString, int>{{testsupport::ControlName(b), 1}}));
            }
        });
        window->hide();
    }
}

// Every grid of every window, entered by Tab or an access key without a
// current cell (never entered, or a match loaded since), starts at a cell it
// can edit; the first key typed goes into that cell, and while it is typed
// in, the cell and its grid stay framed.
TEST_F(KeyboardTest, EveryGridTakesTheFocusAtACellThatTakesTheFirstKey) {
    EveryWindowData data(gConfig.dataDir);
    QStringList grids;
    for (const auto& w : everywindow::EveryWindow(data, entry.get())) {
        SCOPED_TRACE(w.name);
        const std::unique_ptr<QWidget> window = w.make();
        ShowActive(*window);
        OnEveryTabStop<QTableView>(*window, [&](QTableView* grid) {
            grids << QString(w.name) + ": " + grid->objectName();
            for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::ShortcutFocusReason}) {
                window->setFocus();
                grid->setCurrentIndex(QModelIndex());
                grid->setFocus(reason);
                ASSERT_TRUE(grid->currentIndex().isValid());
                EXPECT_TRUE(grid->model()->flags(grid->currentIndex()) & Qt::ItemIsEditable);
            }
            Press(Qt::Key_7);
            auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(QApplication::focusWidget(), editor);
            EXPECT_EQ(editor->text().toStdString(), "7");
            EXPECT_TRUE(Framed(*grid));
            EXPECT_TRUE(Framed(*editor));
            window->setFocus();
        });
        window->hide();
    }
    EXPECT_EQ(grids.join(", ").toStdString(),
              "results entry: sgSingles1, results entry: sgSingles2, results entry: sgSingles3, results entry: "
              "sgSingles4, results entry: sgSingles5, results entry: sgSingles6, results entry: sgDoubles1, results "
              "entry: sgDoubles2, results entry: sgDoubles3, tournament entry: sgSingles, tournament entry: "
              "sgDoubles, tournament headings: sgBreakdown, tennis season editor: sgPlayers, squash season editor: "
              "sgPlayers, beach volleyball season editor: sgPlayers");
}

// Every list of every window marks the row it makes current: the row a list
// filled anew starts at when Tab brings the focus, and a row the program
// makes current only, so its buttons act on the row the user sees marked.
// (A list whose clicks toggle rows, the career players, is left to them.)
TEST_F(KeyboardTest, EveryListMarksTheRowItMakesCurrent) {
    EveryWindowData data(gConfig.dataDir);
    QStringList lists;
    for (const auto& w : everywindow::EveryWindow(data, entry.get())) {
        SCOPED_TRACE(w.name);
        const std::unique_ptr<QWidget> window = w.make();
        ShowActive(*window);
        OnEveryTabStop<QListView>(*window, [&](QListView* view) {
            lists << QString(w.name) + ": " + view->objectName();
            auto* list = qobject_cast<QListWidget*>(view);
            ASSERT_NE(list, nullptr);
            if (list->selectionMode() == QAbstractItemView::MultiSelection) return;
            // Filled anew, quietly: the window's own commands for a row
            // chosen stay out of it.
            const QSignalBlocker quiet(list);
            window->setFocus();
            list->clear();
            list->addItems({"first row", "second row", "third row"});
            list->setFocus(Qt::TabFocusReason);
            ASSERT_NE(list->currentItem(), nullptr);
            EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->currentItem()});
            list->selectionModel()->setCurrentIndex(list->model()->index(2, 0), QItemSelectionModel::NoUpdate);
            if (list->selectionMode() == QAbstractItemView::SingleSelection) {
                EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->item(2)});
            }
            window->setFocus();
        });
        window->hide();
    }
    EXPECT_EQ(lists.join(", ").toStdString(),
              "main window: lbCareerFiles, main window: lbCareerPlayers, results entry: lbSinglesHome, results "
              "entry: lbSinglesVis, results entry: lbDoublesHome, results entry: lbDoublesVis, tournament entry: "
              "lbTeams, tournament entry: lbTeamRoster, tournament entry: lbTourRoster, tournament entry: "
              "lbSinglesRoster, tournament entry: lbDoublesRoster, roster maintenance: lbTeams, roster editor: "
              "lbRoster, team picker: lbTeams, match picker: lbGames, backup: lbGamesDir, restore: lbGamesDir, "
              "rearrange: lbMatches, roster import: lbPlayers, selected matches: lbMatches, selected matches: "
              "lbSelected, conference divisions: lbDivs, conference divisions: lbDivTeams, conference divisions: "
              "lbTeams");
}

// A read-only box of any window only shows a value (the tournament's
// numbers of teams and players): Tab passes over it.
TEST_F(KeyboardTest, NoReadOnlyBoxIsATabStop) {
    EveryWindowData data(gConfig.dataDir);
    QStringList readOnly;
    for (const auto& w : everywindow::EveryWindow(data, entry.get())) {
        SCOPED_TRACE(w.name);
        const std::unique_ptr<QWidget> window = w.make();
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (!box->isReadOnly() || box->window() != window.get()) continue;
            readOnly << QString(w.name) + ": " + box->objectName();
            EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus) << box->objectName().toStdString();
        }
    }
    EXPECT_EQ(readOnly.join(", ").toStdString(), "tournament entry: edNumberTeams, tournament entry: edNumberPlayers");
}

// No label of any window takes its caption as markup, and every tooltip
// reads as it is written: "<body>", "stats <table>", "<Ins>" are shown.
TEST_F(KeyboardTest, NoLabelOrTooltipShowsMarkupByAccident) {
    EveryWindowData data(gConfig.dataDir);
    for (const auto& w : everywindow::EveryWindow(data, entry.get())) {
        SCOPED_TRACE(w.name);
        const std::unique_ptr<QWidget> window = w.make();
        ShowActive(*window);
        OnEveryPage(*window, [&] {
            for (QLabel* label : window->findChildren<QLabel*>()) {
                if (label->window() != window.get()) continue;
                EXPECT_FALSE(testsupport::ShowsRichText(*label))
                    << testsupport::ControlName(label).toStdString() << ": " << label->text().toStdString();
            }
            for (QWidget* control : window->findChildren<QWidget*>()) {
                const QString tip = control->toolTip();
                if (tip.isEmpty() || !control->isVisible() || !Qt::mightBeRichText(tip)) continue;
                QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), control->mapToGlobal(QPoint(1, 1)));
                QApplication::sendEvent(control, &help);
                EXPECT_EQ(testsupport::ShownToolTip().toStdString(), tip.toStdString())
                    << testsupport::ControlName(control).toStdString();
                QToolTip::hideText();
            }
        });
        window->hide();
    }
    // The captions of the web tailoring read as written.
    TformMain main;
    main.FormCreate();
    ShowActive(main);
    Find<QTabWidget>(main, "pgMain")->setCurrentWidget(Find<QWidget>(main, "tbHtml"));
    Find<QPushButton>(main, "btnHtmlSettings")->click();
    QStringList captions;
    for (const char* edit : {"edHtmlBody", "edHtmlFontFace", "edHtmlFontSmall", "edHtmlStatTable"}) {
        QWidget* field = Find<QWidget>(main, edit);
        for (QLabel* label : main.findChildren<QLabel*>())
            if (label->buddy() == field) captions << testsupport::ShownText(*label);
    }
    EXPECT_EQ(captions.join(" | ").toStdString(), "<body> | <font face> | <font size> small data: | stats <table>");
}

// The main window opens on the first command of its page, not on Exit.
// Every tab of the main window and of both entry windows has an access key,
// which shows the tab and puts the focus on its page's first control, so
// Space then never quits the program and the tournament's Reports are one
// key away from its grids.
TEST_F(KeyboardTest, EveryTabHasAKeyThatPutsTheFocusIntoItsPage) {
    {
        TformMain main;
        main.FormCreate();
        ShowActive(main);
        EXPECT_EQ(Focused(), "btnSelectDir");
    }
    const struct {
        const char* window;
        std::function<std::unique_ptr<QWidget>()> make;
        const char* tabs;
        const char* away;  // where the focus stands before the key
    } kWindows[] = {
        {"main window",
         [] {
             auto main = std::make_unique<TformMain>();
             main->FormCreate();
             return std::unique_ptr<QWidget>(std::move(main));
         },
         "pgMain", "btnExit"},
        {"results entry", [] { return std::unique_ptr<QWidget>(new TformGameEntry); }, "pgResults", "btnCancel"},
        {"tournament", [this] { return std::unique_ptr<QWidget>(new TformTourEntry(nullptr, entry.get())); },
         "pgResults", "btnCancel"},
    };
    for (const auto& w : kWindows) {
        SCOPED_TRACE(w.window);
        const std::unique_ptr<QWidget> window = w.make();
        ShowActive(*window);
        auto* tabs = Find<QTabWidget>(*window, w.tabs);
        QStringList keyed;
        for (int i = tabs->count() - 1; i >= 0; --i) {
            const QKeySequence key = QKeySequence::mnemonic(tabs->tabText(i));
            if (key.isEmpty()) continue;
            SCOPED_TRACE(tabs->tabText(i).toStdString());
            keyed << tabs->tabText(i);
            Find<QWidget>(*window, w.away)->setFocus(Qt::TabFocusReason);
            QTest::keySequence(window.get(), key);
            EXPECT_EQ(tabs->currentIndex(), i);
            QWidget* first = platform::FirstField(tabs->widget(i));
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(testsupport::FocusedControl(), first) << Focused().toStdString();
            // A results page's key goes to its grid, not to the buttons
            // above it; every other page's to its first control.
            const QString page = tabs->widget(i)->objectName();
            if (page.contains("Singles") || page.contains("Doubles"))
                EXPECT_NE(qobject_cast<QTableView*>(first), nullptr) << Focused().toStdString();
            else
                EXPECT_EQ(first, platform::FirstTabStop(tabs->widget(i))) << Focused().toStdString();
        }
        EXPECT_EQ(keyed.size(), tabs->count());  // every page has its key
    }
}

// Rearrange matches: Move up that reaches the top turns itself off and
// hands the focus to Move down (and Move down at the bottom to Move up),
// never to Done, so the next Space moves the match again instead of
// closing the window.
TEST_F(KeyboardTest, AMoveButtonThatTurnsItselfOffHandsTheFocusToTheOther) {
    MoxGamesList games;
    for (const char* id : {"A1", "B2", "C3"}) games.Add(id, std::string(id) + " match");
    ASSERT_TRUE(games.SaveGamesList("HU"));
    TformRearrange form;
    form.FillMatchList(Team("HU", "Home University"));
    ShowActive(form);
    auto* matches = Find<QListWidget>(form, "lbMatches");
    matches->setFocus(Qt::TabFocusReason);
    matches->setCurrentRow(1);
    Find<QPushButton>(form, "btnUp")->setFocus(Qt::TabFocusReason);
    const struct {
        int row;  // of the match moved, after Space
        const char* focused;
    } kSpaces[] = {{0, "btnDown"}, {1, "btnDown"}, {2, "btnUp"}, {1, "btnUp"}};
    for (const auto& s : kSpaces) {
        SCOPED_TRACE(s.row);
        Press(Qt::Key_Space);
        QApplication::processEvents();
        ASSERT_TRUE(form.isVisible());
        ASSERT_NE(matches->currentItem(), nullptr);
        EXPECT_EQ(matches->currentRow(), s.row);
        EXPECT_TRUE(matches->currentItem()->text().startsWith("B2"));
        EXPECT_EQ(Focused(), s.focused);
    }
}

// A list sorted by a click on a column's heading is sorted by a key too:
// Ctrl+2 in the teams list sorts by "Team ID", as the section's tooltip says.
// The sort keeps the team the cursor stood on current and selected (with
// none, the first row becomes so), so Enter opens the team the user sees
// marked and End goes to the last row.
TEST_F(KeyboardTest, AHeadersSortsHaveKeysInTheListAndKeepTheCurrentRow) {
    const struct {
        const char* what;
        int currentBefore;  // row, -1 none
        bool selected;
        const char* opened;  // by Enter after the sort
    } kCases[] = {
        {"a selected team", 0, true, "VC"},
        {"a team made current only", 0, false, "VC"},
        {"no current team", -1, false, "HU"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the list in its first order (the file the
        // last case saved is read first: the sort saves over it).
        gDirectory.teams.LoadTeamsList();
        GalListFree(&gDirectory.teams);
        gDirectory.teams.Add(Team("VC", "Visiting College"));
        gDirectory.teams.Add(Team("HU", "Home University"));
        TformMoxRmaint maintenance(nullptr, &gDirectory.teams);
        ShowActive(maintenance);
        auto* list = Find<TRzTabbedListBox>(maintenance, "lbTeams");
        auto* header = Find<THeaderControl>(maintenance, "hdrTeams");
        const auto id = [list](int row) { return QString::fromStdString(list->Line(row)).section('\t', 1, 1); };
        ASSERT_EQ(id(0), "VC");
        list->setFocus();
        list->setCurrentRow(c.currentBefore,
                            c.selected ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Clear);
        Press(Qt::Key_2, Qt::ControlModifier);
        EXPECT_EQ(id(0), "HU");
        EXPECT_EQ(id(1), "VC");
        EXPECT_EQ(header->SectionToolTip(1), "Team ID (click, or Ctrl+2 in the list)");
        ASSERT_NE(list->currentItem(), nullptr);
        EXPECT_EQ(id(list->currentRow()), c.opened);
        EXPECT_EQ(list->ItemIndex(), list->currentRow());
        std::string opened;
        FrameHooks().showRosterForm = [&](MoxRoster& roster, MoxWindow*) { opened = roster.team->id; };
        Press(Qt::Key_Return);
        FrameHooks().showRosterForm = nullptr;
        EXPECT_EQ(opened, c.opened);
        Press(Qt::Key_End);
        EXPECT_EQ(list->currentRow(), list->count() - 1);
    }
    // The roster editor shows its players by uni after a sort by name too;
    // the player the cursor stood on stays current.
    EveryWindowData data(gConfig.dataDir);
    TformMoxRoster editor(nullptr, &data.roster);
    ShowActive(editor);
    auto* players = Find<TRzTabbedListBox>(editor, "lbRoster");
    players->setFocus();
    players->setCurrentRow(3, QItemSelectionModel::Clear);
    const std::string line = players->Line(3);
    Press(Qt::Key_2, Qt::ControlModifier);
    ASSERT_NE(players->currentItem(), nullptr);
    EXPECT_EQ(players->Line(players->currentRow()), line);
}
