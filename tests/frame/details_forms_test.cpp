// The singles and doubles details dialogs, driven offscreen over a stand-in
// results-entry window: what they show, what Done stores and counts, that
// Cancel and Escape leave everything alone, and where they open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "frame/DetailsForms.h"
#include "platform/core/ScriptedDialogs.h"
#include "platform/qt/QtText.h"
#include "tests/match/MatchBuilders.h"

using namespace moxtn;

namespace {

// The results-entry window as the dialogs see it: a match, its grids filled
// from the match, the match type and a change counter.
class EntryWindowStandIn : public LineDetailsHost {
public:
    EntryWindowStandIn() : game(matchtest::DualMatch()) {}
    MoxtnGame* DetailsGame() override { return game.get(); }
    LineGridText SinglesGridText(int position) override {
        LineGridText grid(kSinglesGridRows);
        LoadSinglesGrid(*game, position - 1, grid);
        return grid;
    }
    LineGridText DoublesGridText(int position) override {
        LineGridText grid(kDoublesGridRows);
        LoadDoublesGrid(*game, position - 1, grid);
        return grid;
    }
    bool TournamentChosen() override { return tournament; }
    void DetailsChanged() override { ++changes; }

    std::unique_ptr<MoxtnGame> game;
    bool tournament = false;
    int changes = 0;
};

// GoogleTest builds a new fixture for each test, so the match, the change counter and the
// tournament flag start afresh there. Loops inside one test share them.
class DetailsFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        boxes.SetStrict(true);  // the dialogs ask nothing
        singles.SetEntryWindow(&entry);
        doubles.SetEntryWindow(&entry);
    }

    // Runs script on the dialog once it is shown modally; script must close
    // it. A dialog that does not open leaves opened false.
    void WhenShown(std::function<void(QDialog*)> script) {
        // Call this before opening the dialog: the opening call blocks in the dialog's own event
        // loop, and the queued zero timer fires inside that loop. The reset keeps an earlier
        // showing from counting as this one.
        opened = false;
        QTimer::singleShot(0, [this, script] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dlg) return;
            opened = true;
            // Focus moves and typed keys work as for a user only in the active window, so the
            // script waits for that first.
            dlg->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dlg));
            script(dlg);
        });
    }

    static QLineEdit* Edit(QDialog* dlg, const char* name) {
        auto* e = dlg->findChild<QLineEdit*>(name);
        EXPECT_NE(e, nullptr) << name;
        return e;
    }
    static std::string Text(QDialog* dlg, const char* name) {
        // The same name lookup serves edits and labels, edits first. The text comes back in the
        // program's own bytes, not as a QString, so expected strings are written in those bytes.
        if (auto* e = dlg->findChild<QLineEdit*>(name)) return FromQString(e->text());
        auto* l = dlg->findChild<QLabel*>(name);
        EXPECT_NE(l, nullptr) << name;
        return l ? FromQString(l->text()) : std::string();
    }
    static void Click(QDialog* dlg, const char* name) { dlg->findChild<QPushButton*>(name)->click(); }
    // Types into an edit and leaves it for the next one, as Tab would.
    static void TypeAndLeave(QDialog* dlg, const char* name, const char* text, const char* next) {
        // Selecting all makes the typed keys replace the old text. The result of leaving shows
        // only after the focus has moved on, so callers check the edit after this returns.
        QLineEdit* e = Edit(dlg, name);
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        QTest::keyClicks(e, text);
        Edit(dlg, next)->setFocus(Qt::TabFocusReason);
    }

    ScriptedMessageBoxes boxes;
    // Declared after boxes because it points at it: members are destroyed in reverse order, so
    // this goes first.
    ScopedMessageBoxes scopedBoxes{&boxes};
    // Declared before the two forms, which are given its address in SetUp, so that it outlives
    // them.
    EntryWindowStandIn entry;
    TformSinglesDetails singles;
    TformDoublesDetails doubles;
    bool opened = false;
};

// Done with nothing edited still counts one change, while the stored line must come out the same.
// The expected texts are those of the first singles line of the built match.
TEST_F(DetailsFormsTest, SinglesShowsTheLineAndDoneCountsOneChange) {
    SinglesLineRecord& line = entry.game->singles[0];
    const SinglesLineRecord before = line;
    WhenShown([](QDialog* dlg) {
        EXPECT_EQ(FromQString(dlg->windowTitle()), "Singles Flight 1 details");
        // The name is split in two literals because a hex escape takes in all hex digits that
        // follow: \xE1 directly before "cs" would swallow the c. \xE9 needs no split, as l is not
        // a hex digit.
        EXPECT_EQ(Text(dlg, "lblHname"),
                  "B\xE9la Kov\xE1"
                  "cs");
        EXPECT_EQ(Text(dlg, "lblVname"), "Smith, John");
        EXPECT_EQ(Text(dlg, "edVpre"), "(12-3)");
        EXPECT_EQ(Text(dlg, "edVranking"), "15");
        EXPECT_EQ(Text(dlg, "edHranking"), "");
        EXPECT_EQ(Text(dlg, "edOrder"), "2");
        // The labels give the games of set 2, 7-6, and the edits under the same number its
        // tie-break, 7-5. For set 1 the stored tie-break value is 0, which the edit shows as
        // blank.
        EXPECT_EQ(Text(dlg, "lblH2"), "7");
        EXPECT_EQ(Text(dlg, "lblV2"), "6");
        EXPECT_EQ(Text(dlg, "edH2"), "7");
        EXPECT_EQ(Text(dlg, "edV2"), "5");
        EXPECT_EQ(Text(dlg, "edH1"), "");
        // Edits that do not apply are hidden but still exist, so findChild finds them and their
        // hidden state is what gets checked.
        EXPECT_FALSE(Edit(dlg, "edH3")->isHidden());
        EXPECT_TRUE(Edit(dlg, "edH4")->isHidden());
        EXPECT_TRUE(Edit(dlg, "edV4")->isHidden());
        // A dual match hides the tournament fields.
        EXPECT_TRUE(Edit(dlg, "edFlight")->isHidden());
        EXPECT_TRUE(Edit(dlg, "edTourOpp")->isHidden());
        Click(dlg, "btnDone");
    });
    singles.EditSinglesDetails(1);
    EXPECT_TRUE(opened);
    EXPECT_EQ(entry.changes, 1);
    // Comparing the whole arrays covers both sides and all sets, including those whose edits are
    // hidden.
    EXPECT_EQ(std::memcmp(line.ties, before.ties, sizeof line.ties), 0);
    EXPECT_EQ(std::memcmp(line.natRank, before.natRank, sizeof line.natRank), 0);
    EXPECT_EQ(std::memcmp(line.info, before.info, sizeof line.info), 0);
    EXPECT_EQ(line.order, 2);
}

TEST_F(DetailsFormsTest, CancelEscapeAndCloseStoreNothing) {
    SinglesLineRecord& line = entry.game->singles[0];
    struct Way {
        const char* label;
        std::function<void(QDialog*)> close;
    } ways[] = {
        {"Cancel", [](QDialog* dlg) { Click(dlg, "btnCancel"); }},
        {"Escape", [](QDialog* dlg) { QTest::keyClick(dlg, Qt::Key_Escape); }},
        {"close box", [](QDialog* dlg) { dlg->close(); }},
    };
    // All three ways run on the same match, so a value stored by one would also be noticed in the
    // next round.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.label);
        WhenShown([&way](QDialog* dlg) {
            // These values differ from what the line holds (order 2, blank remark, tie-break 0),
            // so any store would show in the checks below.
            Edit(dlg, "edOrder")->setText("9");
            Edit(dlg, "edHpre")->setText("(0-9)");
            Edit(dlg, "edH1")->setText("4");
            way.close(dlg);
        });
        singles.EditSinglesDetails(1);
        EXPECT_TRUE(opened);
        EXPECT_EQ(entry.changes, 0);
        EXPECT_EQ(line.order, 2);
        EXPECT_TRUE(FieldBlank(line.info[1]));
        EXPECT_EQ(line.ties[1][0], 0);
    }
}

TEST_F(DetailsFormsTest, TypedValuesAreLimitedNormalisedAndStored) {
    entry.tournament = true;
    SinglesLineRecord& line = entry.game->singles[1];
    SetField(line.asflight, "FLIGHT A");  // longer than can be typed
    line.ties[0][3] = 4;  // a tie-break of a set without games
    WhenShown([](QDialog* dlg) {
        EXPECT_FALSE(Edit(dlg, "edFlight")->isHidden());
        EXPECT_FALSE(Edit(dlg, "edTourOpp")->isHidden());
        EXPECT_EQ(Text(dlg, "edFlight"), "FLIGHT A");
        // A rank is cleaned up when its edit is left: "#12" becomes 12 and "007" becomes 7, while
        // "-3" and a lone "#" leave no usable number and turn blank.
        TypeAndLeave(dlg, "edHranking", "#12", "edVranking");
        EXPECT_EQ(Text(dlg, "edHranking"), "12");
        TypeAndLeave(dlg, "edVranking", "-3", "edHrankreg");
        EXPECT_EQ(Text(dlg, "edVranking"), "");
        TypeAndLeave(dlg, "edHrankreg", "007", "edVrankreg");
        EXPECT_EQ(Text(dlg, "edHrankreg"), "7");
        TypeAndLeave(dlg, "edVrankreg", "#", "edOrder");
        EXPECT_EQ(Text(dlg, "edVrankreg"), "");
        // The order takes three characters, so the last two keys of 12345 have no effect.
        TypeAndLeave(dlg, "edOrder", "12345", "edHpre");
        EXPECT_EQ(Text(dlg, "edOrder"), "123");
        // The remark stops at 20 characters, and the two leading blanks count towards them. The
        // edit keeps those blanks, but the stored text read back below has the remaining 18
        // characters.
        TypeAndLeave(dlg, "edHpre", "  (4-1) and a long remark", "edVpre");
        EXPECT_EQ(Text(dlg, "edHpre"), "  (4-1) and a long r");
        TypeAndLeave(dlg, "edTourOpp", "Stanford", "edOrder");
        Edit(dlg, "edH1")->setText("7");
        // Text that is no number is accepted in the edit and ends up as 0 in the record.
        Edit(dlg, "edV1")->setText("x");
        QTest::keyClick(dlg, Qt::Key_Return);  // Done is the default button
    });
    singles.EditSinglesDetails(2);
    EXPECT_TRUE(opened);
    EXPECT_EQ(entry.changes, 1);
    // Index 1 is the home side and index 0 the visitors, in the ranks as in the ties and remarks.
    // So 12 from edHranking lands in natRank[1], and the blanked edVranking gives 0 in natRank[0].
    EXPECT_EQ(line.natRank[1], 12);
    EXPECT_EQ(line.natRank[0], 0);
    EXPECT_EQ(line.regRank[1], 7);
    EXPECT_EQ(line.regRank[0], 0);
    EXPECT_EQ(line.order, 123);
    EXPECT_EQ(std::string(FieldText(line.info[1])), "(4-1) and a long r");
    EXPECT_EQ(std::string(FieldText(line.asflight)), "FLIGHT A");
    EXPECT_EQ(std::string(FieldText(line.touropp)), "Stanford");
    EXPECT_EQ(line.ties[1][0], 7);
    EXPECT_EQ(line.ties[0][0], 0);
    // Set 4 has no games, so Done must leave its stored visitor tie-break of 4 as it was.
    EXPECT_EQ(line.ties[0][3], 4);
}

TEST_F(DetailsFormsTest, DoublesShowsPairsAndStoresItsLine) {
    DoublesLineRecord& line = entry.game->doubles[0];
    WhenShown([](QDialog* dlg) {
        EXPECT_EQ(FromQString(dlg->windowTitle()), "Doubles Flight 1 details");
        // A pair shares one label, one player to a line. The literal is split for the same reason
        // as in the singles test.
        EXPECT_EQ(Text(dlg, "lblHname"),
                  "B\xE9la Kov\xE1"
                  "cs\nAnn Lee");
        EXPECT_EQ(Text(dlg, "lblVname"), "Smith, John\nO'Neil, Pat");
        EXPECT_EQ(Text(dlg, "lblH1"), "6");
        EXPECT_EQ(Text(dlg, "lblV1"), "8");
        EXPECT_TRUE(Edit(dlg, "edH2")->isHidden());
        EXPECT_EQ(Text(dlg, "edOrder"), "1");
        // Home 3 and visitors 7 must land in ties[1][0] and ties[0][0]; two different values show
        // up swapped sides. The blank order below replaces a 1 and is stored as 0.
        Edit(dlg, "edH1")->setText("3");
        Edit(dlg, "edV1")->setText("7");
        Edit(dlg, "edOrder")->setText("");
        Click(dlg, "btnDone");
    });
    doubles.EditDoublesDetails(1);
    EXPECT_TRUE(opened);
    EXPECT_EQ(entry.changes, 1);
    EXPECT_EQ(line.ties[1][0], 3);
    EXPECT_EQ(line.ties[0][0], 7);
    EXPECT_EQ(line.order, 0);
    EXPECT_EQ(entry.game->singles[0].order, 2);  // no other line touched
}

TEST_F(DetailsFormsTest, NoDialogWithoutAWindowOrForAPositionOutsideTheMatch) {
    struct Case {
        const char* label;
        std::function<void()> open;
    } cases[] = {
        {"singles 0", [this] { singles.EditSinglesDetails(0); }},
        {"singles 11", [this] { singles.EditSinglesDetails(11); }},
        {"doubles 7", [this] { doubles.EditDoublesDetails(7); }},
        {"no window",
         [this] {
             // This case comes last because it takes the window away from the doubles form for the
             // rest of the test.
             doubles.SetEntryWindow(nullptr);
             doubles.EditDoublesDetails(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Rejecting keeps the test from hanging should a dialog open after all.
        WhenShown([](QDialog* dlg) { dlg->reject(); });
        c.open();
        // With no dialog there was no event loop to fire the queued timer. It has to run here,
        // find no modal widget and leave opened false, or it would fire during the next case.
        QApplication::processEvents();
        EXPECT_FALSE(opened);
        EXPECT_EQ(entry.changes, 0);
    }
}

// Each showing of a details dialog opens it with its client area centred
// over the window that opens it (the results-entry window), not one frame
// off it.
TEST_F(DetailsFormsTest, EachShowingOpensCentredOverTheOpeningWindow) {
    QWidget over;
    // Geometry leaves out the window frame. QRect rounds down, so the centre is (511, 383):
    // halfway between 162 and 861 across, and 124 and 643 down.
    over.setGeometry(162, 124, 700, 520);
    over.show();
    over.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&over));
    // The same form object is shown three times, so an offset that builds up from one showing to
    // the next is caught too.
    for (int showing = 1; showing <= 3; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing));
        QPoint centre;
        WhenShown([&centre](QDialog* dlg) {
            centre = dlg->geometry().center();
            Click(dlg, "btnCancel");
        });
        singles.EditSinglesDetails(1);
        // Stops here if nothing opened, as centre would still be the point (0, 0).
        ASSERT_TRUE(opened);
        EXPECT_EQ(centre, over.geometry().center());
    }
}

}  // namespace
