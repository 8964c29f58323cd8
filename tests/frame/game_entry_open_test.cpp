// The results-entry window as a match opens in it and is closed again: the
// tabs a dual match shows after a tournament, the field it opens on, the
// cell a results tab's key enters, what counts as a change before the user
// acts, the question before another match's file is replaced, and a match
// file that could not be read whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/GameEntry.h"
#include "frame/LineGrid.h"
#include "frame/MoxWidgets.h"
#include "frame/TourEntry.h"
#include "match/MoxtnGame.h"
#include "tests/frame/GameEntryFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TabChain.h"

using namespace moxtn;

namespace {

std::unique_ptr<MoxtnGame> NewTournament() {
    auto tournament = std::make_unique<MoxtnGame>();
    tournament->Clear();
    tournament->format = 1;
    tournament->tournament = 1;
    return tournament;
}

}  // namespace

class GameEntryOpenTest : public GameEntryTest {
protected:
    QLineEdit* IdEdit(QWidget& window) { return Find<QLineEdit>(window, "edGameId"); }

    // Types id into the window's id edit and leaves it.
    void LeaveId(QWidget& window, const char* id) {
        IdEdit(window)->setText(id);
        ASSERT_TRUE(ExitFilter::RunFor(IdEdit(window)));
    }

    // A saved match and the window that edits it: the results-entry window
    // for a dual match, a tournament window (which saves through it) for a
    // tournament.
    struct WindowCase {
        const char* what;
        const char* id;
        bool tournament;
    };
    static constexpr WindowCase kWindowCases[] = {{"dual match", "M1", false}, {"tournament", "T1", true}};
    struct MatchWindow {
        TformGameEntry& entry;
        bool tournament;
        std::unique_ptr<MoxtnGame> match;
        std::unique_ptr<TformTourEntry> tour;

        QWidget& Window() { return tournament ? static_cast<QWidget&>(*tour) : entry; }
        void Bind() {
            if (tournament)
                tour->BindTournament(match.get());
            else
                entry.BindGame(match.get(), true);
        }
        void Apply() { Find<QPushButton>(Window(), tournament ? "btnApply" : "btnSave")->click(); }
        // Types a location and counts the change, as typing does.
        void ChangeLocation(const char* location) {
            Find<QLineEdit>(Window(), "edSiteLocation")->setText(location);
            if (tournament)
                tour->SomethingChanged();
            else
                entry.SomethingChanged();
        }
    };
    // A new match of the case's kind, not bound yet.
    MatchWindow NewMatchWindow(const WindowCase& c) {
        MatchWindow w{*entry, c.tournament, c.tournament ? NewTournament() : std::make_unique<MoxtnGame>(), nullptr};
        // The program makes the tournament window beside the entry window at
        // its start, for dual matches too.
        w.tour = std::make_unique<TformTourEntry>(nullptr, entry.get());
        if (!c.tournament) {
            StartMatchOfTwoTeams(*w.match);
            w.match->format = 1;
        }
        return w;
    }

    // Saves the window's match as id (at "Court 1"), reads it back from its
    // file and shows it in the window, as a match opened from the list is.
    bool ShowSavedMatch(MatchWindow& w, const std::string& id) {
        SetField(w.match->location, "Court 1");
        if (!w.match->Save(id)) return false;
        w.match->Clear();
        w.match->Load(id);
        w.Bind();
        w.Window().show();
        return true;
    }
};

// Binding a tournament hides the result and report tabs while the window is
// hidden; the next dual match shows all five again, laid out as in a window
// that never showed a tournament, whichever page it opens on (a new match on
// its identification, a loaded one on its singles results).
TEST_F(GameEntryOpenTest, ADualMatchAfterATournamentShowsAllFiveTabs) {
    auto tabsOf = [](TformGameEntry& window) {
        QTabBar* bar = Find<QTabWidget>(window, "pgResults")->tabBar();
        std::vector<std::pair<bool, int>> tabs;  // shown, width
        int right = -1;
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            tabs.emplace_back(bar->isTabVisible(i), tab.width());
            EXPECT_GT(tab.left(), right) << bar->tabText(i).toStdString();
            right = tab.right();
        }
        return tabs;
    };
    TformGameEntry fresh;
    fresh.BindGame(game.get(), true);
    fresh.show();
    const auto expected = tabsOf(fresh);
    ASSERT_EQ(expected.size(), 5u);
    ASSERT_TRUE(fresh.close());
    for (const char* page : {"tbIdent", "tbSinglesResults"}) {
        SCOPED_TRACE(page);
        entry->ShowPage("tbSinglesResults");
        entry->BindGame(game.get(), true);
        entry->show();
        ASSERT_TRUE(entry->close());
        {
            std::unique_ptr<MoxtnGame> tournament = NewTournament();
            TformTourEntry tour(nullptr, entry.get());
            tour.BindTournament(tournament.get());
            tour.show();
            ASSERT_TRUE(tour.close());
        }
        game->Clear();
        game->format = 1;
        entry->ShowPage(page);
        entry->BindGame(game.get(), true);
        entry->show();
        EXPECT_EQ(tabsOf(*entry), expected);
        EXPECT_EQ(Find<QTabWidget>(*entry, "pgResults")->currentWidget()->objectName().toStdString(), page);
        ASSERT_TRUE(entry->close());
    }
}

// A loaded match opens on the first player of its first singles grid, not on
// the cell that was current when a match was last open. The window's own
// choice of that cell changes nothing: however the user closes the window
// first, nothing is asked and the file keeps its bytes and time. A click into
// a grid, even on the cell that is current, is the user's and counts.
TEST_F(GameEntryOpenTest, AnUntouchedLoadedMatchOpensOnItsFirstFieldAndClosesUnchanged) {
    OpenSavedMatch("M1");
    ASSERT_TRUE(entry->close());
    const std::string path = MatchPath("M1");
    const std::string bytes = ReadFile(path);
    const auto time = std::filesystem::last_write_time(path);
    auto button = [](const char* name) {
        return [name](TformGameEntry& w) { QTest::mouseClick(Find<QPushButton>(w, name), Qt::LeftButton); };
    };
    auto key = [](Qt::Key k, Qt::KeyboardModifiers mods) {
        return [k, mods](TformGameEntry&) { QTest::keyClick(QApplication::focusWidget(), k, mods); };
    };
    const struct {
        const char* how;
        std::function<void(TformGameEntry&)> act;
        std::vector<int> answers;
        bool changed;
    } cases[] = {
        {"Cancel clicked", button("btnCancel"), {}, false},
        {"Done clicked", button("btnDone"), {}, false},
        {"Escape", key(Qt::Key_Escape, Qt::NoModifier), {}, false},
        {"Alt+O", key(Qt::Key_O, Qt::AltModifier), {}, false},
        {"a click on the current cell, then Cancel",
         [&](TformGameEntry& w) {
             TStringGrid* grid = Find<TStringGrid>(w, "sgSingles1");
             const QPoint at(grid->columnViewportPosition(kPlayerColumn) + 5, grid->rowViewportPosition(1) + 3);
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
             button("btnCancel")(w);
         },
         {MsgYes},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        boxes.Clear();
        for (int answer : c.answers) boxes.Answer(answer);
        // The last match was left on a cell of a later grid.
        Grid("sgSingles3")->setCurrentCell(2, 4);
        game->Clear();
        game->Load("M1");
        entry->ShowPage("tbSinglesResults");
        QString focused;
        GridCell first{}, left{};
        int count = -1;
        WhenShown<TformGameEntry>([&](TformGameEntry& w) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            focused = testsupport::ControlName(testsupport::FocusedControl());
            TStringGrid* grid = Find<TStringGrid>(w, "sgSingles1");
            first = {grid->currentColumn(), grid->currentRow()};
            left = {Grid("sgSingles3")->currentColumn(), Grid("sgSingles3")->currentRow()};
            count = Counter();
            c.act(w);
        });
        entry->EditGame(game.get(), true);
        EXPECT_EQ(focused.toStdString(), "sgSingles1");
        EXPECT_EQ(first, (GridCell{kPlayerColumn, 1}));
        EXPECT_EQ(left, (GridCell{-1, -1}));
        EXPECT_EQ(count, 0);
        EXPECT_FALSE(entry->isVisible());
        EXPECT_EQ(boxes.Texts(), c.changed ? std::vector<std::string>{"Cancel changes?"} : std::vector<std::string>{});
        EXPECT_EQ(ReadFile(path), bytes);
        EXPECT_EQ(std::filesystem::last_write_time(path), time);
    }
}

// A results tab's key enters the first grid of its page at the first
// player, also after a match was loaded (which leaves no grid a current
// cell): the keys typed next go into that cell, and Tab goes on from it. The
// grid's own choice of the cell is no change: untouched, the window closes
// without a question.
TEST_F(GameEntryOpenTest, AResultsTabsKeyEntersItsFirstGridAtTheFirstPlayer) {
    OpenSavedMatch("M1");
    ASSERT_TRUE(entry->close());
    const struct {
        Qt::Key key;
        const char* grid;
        const char* typed;  // empty: the window is closed untouched
        const char* player;  // the home player the typed uni names
    } kCases[] = {
        {Qt::Key_S, "sgSingles1", "10", "ADAMS, AL"},
        {Qt::Key_D, "sgDoubles1", "11", "BAKER, BO"},
        {Qt::Key_S, "sgSingles1", "", ""},
    };
    for (const auto& c : kCases) {
        const bool typing = *c.typed != 0;
        SCOPED_TRACE(std::string(c.grid) + (typing ? " typed in" : " untouched"));
        boxes.Clear();
        if (typing) boxes.Answer(MsgYes);
        game->Clear();
        game->Load("M1");
        entry->ShowPage("tbIdent");
        GridCell entered{}, tabbed{};
        std::string player;
        int count = -1;
        WhenShown<TformGameEntry>([&](TformGameEntry& w) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
            TStringGrid* grid = Find<TStringGrid>(w, c.grid);
            EXPECT_EQ(testsupport::FocusedControl(), grid);
            entered = {grid->currentColumn(), grid->currentRow()};
            count = Counter();
            if (typing) {
                for (const char* k = c.typed; *k; ++k) QTest::keyClick(QApplication::focusWidget(), *k);
                player = grid->Text().Cell(kPlayerColumn, 1);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                tabbed = {grid->currentColumn(), grid->currentRow()};
            }
            // Tab opened the next cell for typing: the first Escape closes it.
            if (typing) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        entry->EditGame(game.get(), true);
        EXPECT_EQ(entered, (GridCell{kPlayerColumn, 1}));
        EXPECT_EQ(count, 0);
        EXPECT_EQ(player, c.player);
        if (typing) {
            EXPECT_EQ(tabbed, (GridCell{kPlayerColumn, 2}));
        }
        EXPECT_FALSE(entry->isVisible());
        EXPECT_EQ(boxes.Texts(), typing ? std::vector<std::string>{"Cancel changes?"} : std::vector<std::string>{});
    }
}

// Yes to "... already exists -- Continue?" holds for that id while it stays:
// leaving the edit again and the save ask nothing more. An id typed anew is
// asked about anew. The tournament window's agreement reaches the save, which
// the results-entry window makes.
TEST_F(GameEntryOpenTest, YesToReplacingAMatchHoldsForThatIdUntilAnotherIsTyped) {
    OpenSavedMatch("M1");
    ASSERT_TRUE(entry->close());
    WriteFile(MatchPath("M2"), "other match");
    const std::string asked = "M1 already exists -- Continue?";
    {
        SCOPED_TRACE("a new dual match given the id M1");
        game->Clear();
        game->format = 1;
        entry->BindGame(game.get(), true);
        entry->show();
        ChooseTeams();
        boxes.Answer(MsgYes);
        LeaveId(*entry, "M1");
        LeaveId(*entry, " M1");
        Find<QPushButton>(*entry, "btnSave")->click();
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{asked});
        EXPECT_EQ(Counter(), 0);
        EXPECT_EQ(game->loadedAs, "M1");
    }
    {
        SCOPED_TRACE("another id left between: the same id is asked about again");
        boxes.Clear();
        boxes.Answer(MsgYes);
        LeaveId(*entry, "M2");
        LeaveId(*entry, "M5");
        boxes.Answer(MsgNo);
        boxes.Answer(MsgOk);
        LeaveId(*entry, "M2");
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"M2 already exists -- Continue?",
                                                           "M2 already exists -- Continue?", "Re-enter game-id"}));
        EXPECT_EQ(IdEdit(*entry)->text().toStdString(), "M1");
        ASSERT_TRUE(entry->close());
    }
    {
        SCOPED_TRACE("the tournament window");
        boxes.Clear();
        std::unique_ptr<MoxtnGame> tournament = NewTournament();
        TformTourEntry tour(nullptr, entry.get());
        tour.BindTournament(tournament.get());
        tour.show();
        boxes.Answer(MsgYes);
        LeaveId(tour, "M2");
        Find<QPushButton>(tour, "btnApply")->click();
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"M2 already exists -- Continue?"});
        EXPECT_EQ(tournament->loadedAs, "M2");
        EXPECT_NE(ReadFile(MatchPath("M2")), "other match");
        ASSERT_TRUE(tour.close());
    }
}

// Another program leaves the match file cut short while the window holds
// the match: the refused save reads it again and tells once that only part
// of it could be read, in the tournament window as in the results-entry
// window.
TEST_F(GameEntryOpenTest, AMatchCutShortElsewhereIsToldOnceWhenReadAgain) {
    for (const WindowCase& c : kWindowCases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        MatchWindow w = NewMatchWindow(c);
        ASSERT_TRUE(ShowSavedMatch(w, c.id));
        QWidget& window = w.Window();

        const std::string path = MatchPath(c.id);
        const std::string whole = ReadFile(path);
        WriteFile(path, whole.substr(0, whole.size() / 2));
        w.ChangeLocation("Court 2");
        boxes.Answer(MsgOk);
        boxes.Answer(MsgOk);
        w.Apply();
        const std::vector<std::string> told = {
            "The match file " + path + " is not saved: " + c.id +
                ".xtg was changed since it was read (by another program or window), so it is not written over; it is "
                "read again as it is now, without the changes made here; make them again.",
            "The match file " + path + " could not be read to its end: only what was read before the damage is shown."};
        EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.Texts().size() >= 2; }));
        QTest::qWait(50);
        EXPECT_EQ(boxes.Texts(), told);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.close());
    }
}

// Another program saves the match while a window shows it, and the window's
// Apply finds the file changed: the match is read again as the file holds
// it, in the tournament window as in the results-entry window. A change of
// the window's own not saved yet is said to be lost, to be made again; when
// all its changes were saved, or it made none, the window says only that
// the match was read again, and asks for nothing.
TEST_F(GameEntryOpenTest, AMatchReadAgainAsksForChangesAgainOnlyWhenSomeAreLost) {
    const struct {
        const char* what;
        std::function<void(MatchWindow&)> change;  // before the other program's save
        bool lost;
    } changes[] = {
        {"no change made", [](MatchWindow&) {}, false},
        {"a change applied",
         [](MatchWindow& w) {
             w.ChangeLocation("Court 2");
             w.Apply();
         },
         false},
        {"a change not applied", [](MatchWindow& w) { w.ChangeLocation("Court 2"); }, true},
    };
    for (const WindowCase& c : kWindowCases) {
        for (const auto& change : changes) {
            SCOPED_TRACE(std::string(c.what) + ", " + change.what);
            boxes.Clear();
            std::filesystem::remove(MatchPath(c.id));
            MatchWindow w = NewMatchWindow(c);
            ASSERT_TRUE(ShowSavedMatch(w, c.id));
            change.change(w);
            ASSERT_TRUE(boxes.Texts().empty());
            MoxtnGame other;
            other.Load(c.id);
            SetField(other.location, "Court 7");
            ASSERT_TRUE(other.Save(c.id));
            boxes.Answer(MsgOk);
            w.Apply();
            const std::string path = MatchPath(c.id);
            const std::string changed =
                c.id + std::string(".xtg was changed since it was read (by another program or window)");
            EXPECT_EQ(boxes.Texts(),
                      std::vector<std::string>{
                          change.lost ? "The match file " + path + " is not saved: " + changed +
                                            ", so it is not written over; it is read again as it is now, without the "
                                            "changes made here; make them again."
                                      : "The match file " + path + " is read again: " + changed +
                                            "; nothing changed here is lost."});
            EXPECT_EQ(Find<QLineEdit>(w.Window(), "edSiteLocation")->text().toStdString(), "Court 7");
            EXPECT_TRUE(w.Window().isVisible());
            EXPECT_TRUE(w.Window().close());
        }
    }
}

// A match file that does not read to its end opens with what was read, under
// its id, and the window names the file. Closing it untouched writes nothing;
// a save into that file asks first, with No as the answer Enter gives, and
// only Yes replaces it. The tournament window is told the same and asks the
// same, since it saves through the results-entry window.
TEST_F(GameEntryOpenTest, AFileReadOnlyInPartIsNamedAndReplacedOnlyWhenTheUserSaysSo) {
    for (const WindowCase& c : kWindowCases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        MatchWindow w = NewMatchWindow(c);
        QWidget& window = w.Window();
        // The match saved whole, then cut in the middle.
        w.Bind();
        window.show();
        IdEdit(window)->setText(c.id);
        Find<QLineEdit>(window, "edSiteLocation")->setText("Court 1");
        w.ChangeLocation("Court 9");
        w.Apply();
        ASSERT_TRUE(window.close());
        const std::string path = MatchPath(c.id);
        const std::string whole = ReadFile(path);
        const std::string cut = whole.substr(0, whole.size() / 2);
        WriteFile(path, cut);
        w.match->Clear();
        w.match->Load(c.id);
        ASSERT_FALSE(w.match->LastReadComplete());

        const std::string told =
            "The match file " + path + " could not be read to its end: only what was read before the damage is shown.";
        const std::string question = "The match file " + path +
                                     " could not be read to its end. Replace it with the match as shown here? What "
                                     "could not be read is lost.";
        // Told over the window once it is drawn, not before it shows.
        auto toldOnceShown = [&] {
            boxes.Answer(MsgOk);
            w.Bind();
            QApplication::processEvents();
            EXPECT_TRUE(boxes.Texts().empty());
            window.show();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.Texts().empty(); }));
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{told});
        };
        toldOnceShown();
        EXPECT_EQ(IdEdit(window)->text().toStdString(), c.id);
        EXPECT_TRUE(window.close());
        EXPECT_EQ(ReadFile(path), cut);

        boxes.Clear();
        toldOnceShown();
        w.ChangeLocation("Court 9");
        boxes.PressEnter();
        w.Apply();
        ASSERT_EQ(boxes.Calls().size(), 2u);
        EXPECT_EQ(boxes.Calls()[1].text, question);
        EXPECT_EQ(boxes.Calls()[1].caption, "Save");
        EXPECT_EQ(boxes.Calls()[1].answer, MsgNo);
        EXPECT_EQ(ReadFile(path), cut);

        boxes.Answer(MsgYes);
        w.Apply();
        w.Apply();
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{told, question, question}));
        MoxtnGame reread;
        reread.Load(c.id);
        EXPECT_TRUE(reread.LastReadComplete());
        EXPECT_EQ(FieldText(reread.location), "Court 9");
        EXPECT_TRUE(window.close());
    }
}

// Another program saves the match while the window holds it: the window's
// save writes nothing, says so and shows the match as its file holds it
// now, and "Done" stays open on it; the next save keeps the other's change.
// The tournament window does the same through the results-entry window.
TEST_F(GameEntryOpenTest, AMatchSavedElsewhereIsReadAgainNotWrittenOver) {
    for (const WindowCase& c : kWindowCases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        MatchWindow w = NewMatchWindow(c);
        ASSERT_TRUE(ShowSavedMatch(w, c.id));
        QWidget& window = w.Window();

        {
            MoxtnGame theirs;
            theirs.Load(c.id);
            SetField(theirs.arena, "Their arena");
            ASSERT_TRUE(theirs.Save("0"));
        }
        const std::string path = MatchPath(c.id);
        const std::string saved = ReadFile(path);
        w.ChangeLocation("Court 2");
        boxes.Answer(MsgOk);
        // "Done" (for the results-entry window, any close) saves first.
        if (c.tournament)
            w.tour->btnDoneClick();
        else
            EXPECT_FALSE(window.close());
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                                     "The match file " + path + " is not saved: " + c.id +
                                     ".xtg was changed since it was read (by another program or window), so it is "
                                     "not written over; it is read again as it is now, without the changes made "
                                     "here; make them again."});
        EXPECT_EQ(ReadFile(path), saved);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(Find<QLineEdit>(window, "edSiteArena")->text(), "Their arena");
        EXPECT_EQ(Find<QLineEdit>(window, "edSiteLocation")->text(), "Court 1");

        w.ChangeLocation("Court 3");
        w.Apply();
        MoxtnGame back;
        back.Load(c.id);
        EXPECT_EQ(FieldText(back.location), "Court 3");
        EXPECT_EQ(FieldText(back.arena), "Their arena");
        EXPECT_TRUE(window.close());
    }
}
