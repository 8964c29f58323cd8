// The roster lists of the results-entry window: the popup commands and keys
// that edit, add and remove line-up players, "Get lineup", players dragged
// from the lists into the line grids, and the doubles-tab lists that send the
// user to the singles tab.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "frame/EdPlayer.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TabbedListBox.h"
#include "tests/frame/GameEntryFixture.h"
#include "tests/support/DamagedFiles.h"

using namespace moxtn;

namespace {

// Acts on the player dialog once it is shown modally.
void WhenPlayerDialogShown(std::function<void(TformEdPlayer&)> act) {
    // The dialog runs its own event loop and blocks the code that opens it, so this must be called
    // before the trigger or key press. The zero timer then fires inside that loop, and act has to
    // end the dialog itself by OK or Cancel.
    QTimer::singleShot(0, [act] {
        auto* form = qobject_cast<TformEdPlayer*>(QApplication::activeModalWidget());
        if (!form) {
            ADD_FAILURE() << "the player dialog was not shown";
            // Another modal dialog showing in its place is rejected, as its loop would otherwise
            // keep the test waiting.
            if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dlg->reject();
            return;
        }
        act(*form);
    });
}

// Copies the shown lines, each "uni, tab, name", so that a test can compare a whole list, order
// included, in one check.
std::vector<std::string> Lines(const TRzTabbedListBox& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.count(); ++i) lines.push_back(list.Line(i));
    return lines;
}

// A double-click as the user makes it: press, release, then the second
// press that arrives as a double-click.
void DoubleClickItem(TRzTabbedListBox* list, int index) {
    // The index must be that of an existing item. Its rectangle is in viewport coordinates, which
    // is why the mouse events go to the viewport and not to the list itself.
    const QPoint at = list->visualItemRect(list->item(index)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

int IndexOfUni(const TRzTabbedListBox& list, const std::string& uni) {
    // The tab belongs to the prefix: searching for "1" must not stop at "10\tADAMS, AL". rfind
    // with position 0 matches at the start of the line only.
    for (int i = 0; i < list.count(); ++i)
        if (list.Line(i).rfind(uni + '\t', 0) == 0) return i;
    // Given to SetItemIndex, -1 leaves nothing selected, which Pick then reports.
    return -1;
}

}  // namespace

// Adds to the window fixture what the roster tests share: an opened window with two teams, lookups
// by object name and the picking of a list item by its uni.
class GameEntryRosterTest : public GameEntryTest {
protected:
    // The window shown and active on a new match with both teams chosen.
    void OpenWithTeams() {
        entry->BindGame(game.get(), true);
        entry->show();
        entry->activateWindow();
        // The key presses and focus changes in the tests need an active window. A failed ASSERT
        // leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(entry.get()));
        ChooseTeams();
        entry->ShowPage("tbSinglesResults");
    }

    TRzTabbedListBox* List(const char* name) { return Find<TRzTabbedListBox>(*entry, name); }
    QAction* Action(const char* name) { return Find<QAction>(*entry, name); }

    // Selects the item of uni in the list and gives the list the focus.
    void Pick(TRzTabbedListBox* list, const std::string& uni) {
        // The focus matters for tests that go on with a key; a triggered action works from the
        // selected item.
        list->setFocus();
        list->SetItemIndex(IndexOfUni(*list, uni));
        ASSERT_GE(list->ItemIndex(), 0) << uni;
    }

    // Makes a std::string of a character field, since EXPECT_EQ on two char pointers would compare
    // addresses and not text.
    std::string Uni(const char* field) { return std::string(field); }
};

// In the game's arrays side 0 is the visitor and side 1 the home team. A singles line holds one
// uni for each side; a doubles line holds the visitor pair in uni[0] and uni[1], the home pair in
// uni[2] and uni[3]. The grids run the other way: home rows come first, below the head row.
TEST_F(GameEntryRosterTest, EditingAPlayersUniMovesEveryLineOfThatSide) {
    OpenWithTeams();
    TRzTabbedListBox* home = List("lbSinglesHome");
    EXPECT_EQ(Lines(*home),
              (std::vector<std::string>{"10\tADAMS, AL", "11\tBAKER, BO", "12\tCLARK, CY", "13\tDAVIS, DI",
                                        "14\tEVANS, ED", "15\tFOX, FAY", "TM\tNo player"}));
    // CLARK stands on the squash line 8 and the beach line doubles 5, both
    // still only typed into the grids; the visitor side has a 12 too.
    Grid("sgSingles8")->SetCellText(kPlayerColumn, 1, "CLARK, CY");
    Grid("sgDoubles5")->SetCellText(kPlayerColumn, 2, "CLARK, CY");
    // MILLER, entry 0 of the visitors, gets the uni that CLARK has at home. A change that looked
    // at the uni alone and not at the side would then show up on singles 8.
    SetField(game->players[0][0].uni, "12");
    Grid("sgSingles8")->SetCellText(kPlayerColumn, 2, "MILLER, MO");

    {
        SCOPED_TRACE("nothing selected");
        home->SetItemIndex(-1);
        // The answer is queued before the trigger, because the message box is asked for and
        // answered while trigger() runs.
        boxes.Answer(MsgOk);
        Action("pHedit")->trigger();
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Select an item to edit."}));
    }
    {
        SCOPED_TRACE("cancelled: the line-up and the lines stay");
        boxes.Clear();
        Pick(home, "12");
        // Read after Pick, so that the comparison covers the edit alone and not the selection
        // before it.
        const int before = Counter();
        WhenPlayerDialogShown([](TformEdPlayer& f) {
            f.findChild<QLineEdit*>("edUni")->setText("32");
            f.btnCancelClick();
        });
        QTest::keyClick(home, Qt::Key_Return);
        EXPECT_EQ(Uni(game->players[1][2].uni), "12");
        EXPECT_EQ(IndexOfUni(*home, "12"), 2);
        EXPECT_EQ(Counter(), before);
    }
    {
        SCOPED_TRACE("uni 12 becomes 32 on every home line, the visitor's 12 stays");
        Pick(home, "12");
        const int before = Counter();
        WhenPlayerDialogShown([](TformEdPlayer& f) {
            EXPECT_EQ(f.windowTitle(), "Home University");
            EXPECT_EQ(f.findChild<QLineEdit*>("edUni")->text(), "12");
            EXPECT_EQ(f.findChild<QLineEdit*>("edName")->text(), "CLARK, CY");
            f.findChild<QLineEdit*>("edUni")->setText("32");
            f.findChild<QLineEdit*>("edName")->setText("CLARKE, CY");
            f.btnOkClick();
        });
        Action("pHedit")->trigger();
        EXPECT_GT(Counter(), before);
        // Singles 8 is index 7 and doubles 5 is index 4. CLARK was in row 2 of the doubles grid,
        // the home pair's second player, hence uni[3]. Both names had only been typed, so the edit
        // must store the grids before it can change the lines.
        EXPECT_EQ(Uni(game->singles[7].uni[1]), "32");
        EXPECT_EQ(Uni(game->doubles[4].uni[3]), "32");
        EXPECT_EQ(Uni(game->singles[7].uni[0]), "12");
        EXPECT_EQ(Uni(game->players[0][0].uni), "12");
        // The grids are reloaded from the lines and show the new name.
        EXPECT_EQ(Grid("sgSingles8")->CellText(kPlayerColumn, 2), "MILLER, MO");
        EXPECT_EQ(Grid("sgSingles8")->CellText(kPlayerColumn, 1), "CLARKE, CY");
        EXPECT_EQ(Grid("sgDoubles5")->CellText(kPlayerColumn, 2), "CLARKE, CY");
        // The edited player keeps entry 2 although 32 is now the highest number: the list follows
        // the line-up's entries and is not sorted by uni.
        EXPECT_EQ(home->Line(2), "32\tCLARKE, CY");
        EXPECT_EQ(List("lbDoublesHome")->Line(2), "32\tCLARKE, CY");
        // The boxes were last cleared in the cancelled case, so this covers that edit as well as
        // the confirmed one.
        EXPECT_TRUE(boxes.Texts().empty()) << ::testing::PrintToString(boxes.Texts());
    }
    {
        SCOPED_TRACE("the visitor list edits the visitor side, also by double-click");
        TRzTabbedListBox* vis = List("lbSinglesVis");
        Pick(vis, "21");
        WhenPlayerDialogShown([](TformEdPlayer& f) {
            EXPECT_EQ(f.windowTitle(), "Visiting College");
            f.findChild<QLineEdit*>("edName")->setText("NASH, NEDDY");
            f.btnOkClick();
        });
        DoubleClickItem(vis, vis->ItemIndex());
        // Uni 21 is entry 1 of side 0; the double-click must reach the visitors' line-up, not the
        // home one.
        EXPECT_EQ(std::string(game->players[0][1].name), "NASH, NEDDY");
        EXPECT_EQ(vis->Line(1), "21\tNASH, NEDDY");
    }
}

TEST_F(GameEntryRosterTest, InsertAndDeleteChangeOnlyTheLineup) {
    OpenWithTeams();
    TRzTabbedListBox* home = List("lbSinglesHome");
    {
        SCOPED_TRACE("Ins adds a player in the first free entry");
        const int before = Counter();
        home->setFocus();
        WhenPlayerDialogShown([](TformEdPlayer& f) {
            EXPECT_TRUE(f.findChild<QLineEdit*>("edUni")->text().isEmpty());
            f.findChild<QLineEdit*>("edUni")->setText("7");
            f.findChild<QLineEdit*>("edName")->setText("GREEN, GUS");
            f.btnOkClick();
        });
        QTest::keyClick(home, Qt::Key_Insert);
        EXPECT_EQ(Counter(), before + 1);
        // The seven players chosen with the team take entries 0 to 6, with "TM" in the last of
        // them, so the first free one is 7. The new player comes after "TM" and is not sorted in
        // by uni 7.
        EXPECT_EQ(Uni(game->players[1][7].uni), "7");
        EXPECT_EQ(home->Line(7), "7\tGREEN, GUS");
        EXPECT_EQ(List("lbDoublesHome")->count(), 8);
    }
    {
        SCOPED_TRACE("a cancelled insert leaves no half-made entry");
        WhenPlayerDialogShown([](TformEdPlayer& f) {
            f.findChild<QLineEdit*>("edUni")->setText("8");
            f.btnCancelClick();
        });
        Action("pHinsert")->trigger();
        EXPECT_EQ(home->count(), 8);
        // Entry 8 is the next free one. What was typed before Cancel must not reach it, or the
        // next fill would list a nameless player 8.
        EXPECT_TRUE(FieldBlank(game->players[1][8].uni));
        EXPECT_TRUE(FieldBlank(game->players[1][8].name));
    }
    {
        SCOPED_TRACE("delete asks first; Cancel keeps the player");
        Grid("sgSingles2")->SetCellText(kPlayerColumn, 1, "BAKER, BO");
        // Storing turns the typed name into uni 11 on singles 2, so that the next case can tell a
        // line left alone from one never filled.
        ASSERT_TRUE(entry->StoreFormToGame());
        Pick(home, "11");
        boxes.Answer(MsgCancel);
        QTest::keyClick(home, Qt::Key_Delete);
        // Nothing clears the boxes earlier in this test, so a count of one also shows that the two
        // inserts raised no message.
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, "Delete player BAKER, BO?");
        EXPECT_EQ(boxes.Calls()[0].caption, "Roster");
        EXPECT_EQ(IndexOfUni(*home, "11"), 1);
    }
    {
        SCOPED_TRACE("OK empties the entry; the grid keeps the name until it is resolved");
        boxes.Clear();
        Pick(home, "11");
        boxes.Answer(MsgOk);
        Action("pHdelete")->trigger();
        EXPECT_EQ(IndexOfUni(*home, "11"), -1);
        EXPECT_TRUE(FieldBlank(game->players[1][1].name));
        // Deleting touches the line-up only: the line still holds 11, a uni that no home player
        // has any more.
        EXPECT_EQ(Uni(game->singles[1].uni[1]), "11");
        TStringGrid* g = Grid("sgSingles2");
        EXPECT_EQ(g->CellText(kPlayerColumn, 1), "BAKER, BO");
        // Resolving looks the name up in the line-up again. BAKER is gone, so the cell gets the
        // question marks of an unresolved player, and storing such a cell leaves the line's uni
        // blank.
        entry->ResolveSinglesPlayers(g);
        EXPECT_EQ(g->CellText(kPlayerColumn, 1), "? BAKER, BO ?");
        ASSERT_TRUE(entry->StoreFormToGame());
        EXPECT_TRUE(FieldBlank(game->singles[1].uni[1]));
    }
    {
        SCOPED_TRACE("nothing selected");
        boxes.Clear();
        home->SetItemIndex(-1);
        boxes.Answer(MsgOk);
        Action("pHdelete")->trigger();
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Select an item to delete."}));
    }
    // A line-up whose 64 entries all have unis takes no one more, whether
    // its last entry is the "TM" entry or an ordinary player.
    for (const bool withTeamEntry : {true, false}) {
        SCOPED_TRACE(withTeamEntry ? "full, with the TM entry" : "full, without a TM entry");
        boxes.Clear();
        // Fills the visitor side with unis 100 to 163 and names P0 to P63. The second round writes
        // the last uni again, which removes the "TM" of the first.
        for (int i = 0; i < kLineupSize; ++i) {
            SetField(game->players[0][i].uni, std::to_string(100 + i));
            SetField(game->players[0][i].name, "P" + std::to_string(i));
        }
        if (withTeamEntry) SetField(game->players[0][kLineupSize - 1].uni, "TM");
        // The fields were written straight into the game, so the lists have to be filled again
        // before they show the 64 entries.
        entry->FillRosterLists(0);
        EXPECT_EQ(List("lbSinglesVis")->count(), kLineupSize);
        boxes.Answer(MsgOk);
        // No dialog handler is queued here: the refusal has to come before a player dialog opens,
        // as nothing would close that dialog.
        Action("pVinsert")->trigger();
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Unable to add to this roster."}));
        EXPECT_EQ(List("lbSinglesVis")->count(), kLineupSize);
        EXPECT_EQ(std::string(game->players[0][kLineupSize - 1].name), "P63");
    }
}

TEST_F(GameEntryRosterTest, GetLineupFillsOnlyEmptyCellsOfTheFirstLines) {
    OpenWithTeams();
    // A seventh home player at position 7 and doubles position 4, which the
    // command never uses.
    SetField(game->players[1][7].uni, "17");
    SetField(game->players[1][7].name, "GRAY, GIL");
    SetField(game->players[1][7].pos, "7");
    SetField(game->players[1][7].pos2, "4");
    // GRAY stands where the command would put BAKER on singles 2 and CLARK on doubles 2. The name
    // still being there afterwards shows that filled cells are kept.
    Grid("sgSingles2")->SetCellText(kPlayerColumn, 1, "GRAY, GIL");
    Grid("sgDoubles2")->SetCellText(kPlayerColumn, 1, "GRAY, GIL");
    const int before = Counter();

    TRzTabbedListBox* home = List("lbSinglesHome");
    home->setFocus();
    QTest::keyClick(home, Qt::Key_L, Qt::ControlModifier);
    // The whole command counts as one change, however many cells it fills.
    EXPECT_EQ(Counter(), before + 1);
    const char* singlesHome[] = {"ADAMS, AL", "GRAY, GIL", "CLARK, CY", "DAVIS, DI", "EVANS, ED", "FOX, FAY"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("singles " + std::to_string(i + 1));
        TStringGrid* g = Grid(("sgSingles" + std::to_string(i + 1)).c_str());
        EXPECT_EQ(g->CellText(kPlayerColumn, 1), singlesHome[i]);
        // Row 2 is the visitor's, which the home command must leave empty; in the doubles grids
        // below, row 3 is the visitor pair's first.
        EXPECT_EQ(g->CellText(kPlayerColumn, 2), "");
    }
    // GRAY has position 7, yet only singles 1 to 6 and doubles 1 to 3 are filled.
    EXPECT_EQ(Grid("sgSingles7")->CellText(kPlayerColumn, 1), "");
    const char* doublesHome[3][2] = {{"ADAMS, AL", "BAKER, BO"}, {"GRAY, GIL", "DAVIS, DI"}, {"EVANS, ED", "FOX, FAY"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("doubles " + std::to_string(i + 1));
        TStringGrid* g = Grid(("sgDoubles" + std::to_string(i + 1)).c_str());
        EXPECT_EQ(g->CellText(kPlayerColumn, 1), doublesHome[i][0]);
        EXPECT_EQ(g->CellText(kPlayerColumn, 2), doublesHome[i][1]);
        EXPECT_EQ(g->CellText(kPlayerColumn, 3), "");
    }
    EXPECT_EQ(Grid("sgDoubles4")->CellText(kPlayerColumn, 1), "");

    Action("pVlineup")->trigger();
    EXPECT_EQ(Grid("sgSingles4")->CellText(kPlayerColumn, 2), "PRICE, PAT");
    EXPECT_EQ(Grid("sgDoubles3")->CellText(kPlayerColumn, 4), "REED, RAY");
    // The visitor command fills its own rows and leaves the home names from the first command in
    // place.
    EXPECT_EQ(Grid("sgSingles4")->CellText(kPlayerColumn, 1), "DAVIS, DI");

    // The filled grids store the players' unis.
    SetEdit("edGameId", "LINEUP");
    ASSERT_TRUE(entry->ApplyChanges()) << ::testing::PrintToString(boxes.Texts());
    EXPECT_EQ(Uni(game->singles[0].uni[1]), "10");
    EXPECT_EQ(Uni(game->singles[0].uni[0]), "20");
    EXPECT_EQ(Uni(game->singles[1].uni[1]), "17");
    // Doubles 2 is index 1. GRAY, typed in grid row 1, is stored in uni[2], and DAVIS, filled into
    // row 2, in uni[3].
    EXPECT_EQ(Uni(game->doubles[1].uni[2]), "17");
    EXPECT_EQ(Uni(game->doubles[1].uni[3]), "13");
}

TEST_F(GameEntryRosterTest, DroppedRosterItemsGoToTheRowOfTheirSide) {
    OpenWithTeams();
    // The list decides the side and the drop height only the row within it. Singles have one row a
    // side, so CLARK let go on row 2 still lands in row 1. In doubles the home pair has rows 1 and
    // 2 and the visitors 3 and 4: a home item let go on row 4 goes to 2, a visitor item on row 1
    // goes to 3.
    const struct {
        const char* list;
        const char* uni;
        const char* grid;
        int dropRow;  // where on the grid the item is let go
        int row;  // the player row that takes it
        const char* name;
    } cases[] = {
        {"lbSinglesHome", "12", "sgSingles4", 2, 1, "CLARK, CY"},
        {"lbSinglesVis", "23", "sgSingles4", 1, 2, "PRICE, PAT"},
        {"lbDoublesHome", "10", "sgDoubles1", 4, 2, "ADAMS, AL"},
        {"lbDoublesHome", "11", "sgDoubles1", 0, 1, "BAKER, BO"},
        {"lbDoublesVis", "24", "sgDoubles2", 4, 4, "QUINN, QI"},
        {"lbDoublesVis", "25", "sgDoubles2", 1, 3, "REED, RAY"},
        {"lbSinglesHome", "TM", "sgSingles6", 1, 1, "No player"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.uni + " on " + c.grid);
        TRzTabbedListBox* list = List(c.list);
        TStringGrid* grid = Grid(c.grid);
        list->SetItemIndex(IndexOfUni(*list, c.uni));
        const int before = Counter();
        // The middle of the drop row, measured from the top of the grid with its head row: with
        // rows 20 pixels high, row 2 gives 2 * 20 + 10 = 50.
        const int y = c.dropRow * grid->RowHeight() + grid->RowHeight() / 2;
        const QString item = ToQString(list->Line(list->ItemIndex()));
        if (grid->IsDoubles())
            entry->sgDoubles2DragDrop(grid, list, item, y);
        else
            entry->sgSingles1DragDrop(grid, list, item, y);
        EXPECT_EQ(grid->CellText(kPlayerColumn, c.row), c.name);
        EXPECT_EQ(Counter(), before + 1);
    }
    {
        SCOPED_TRACE("a list without a selected item drops nothing");
        for (const char* name : {"sgSingles2", "sgDoubles3"}) {
            TStringGrid* grid = Grid(name);
            TRzTabbedListBox* list = List(grid->IsDoubles() ? "lbDoublesVis" : "lbSinglesVis");
            list->SetItemIndex(-1);
            const int before = Counter();
            if (grid->IsDoubles())
                entry->sgDoubles2DragDrop(grid, list, QString(), 4 * grid->RowHeight());
            else
                entry->sgSingles1DragDrop(grid, list, QString(), grid->RowHeight());
            // Starts at 1 because row 0 is the head row, which has text of its own.
            for (int row = 1; row < grid->rowCount(); ++row) EXPECT_EQ(grid->CellText(kPlayerColumn, row), "");
            EXPECT_EQ(Counter(), before);
        }
    }
    {
        SCOPED_TRACE("an item dragged from another window lands in the player row under it");
        TRzTabbedListBox* vis = List("lbSinglesVis");
        TStringGrid* grid = Grid("sgSingles5");
        // The model makes a new object that belongs to the caller. The drag events only point to
        // it, so it is deleted after the last of them.
        QMimeData* data = vis->model()->mimeData({vis->model()->index(IndexOfUni(*vis, "24"), 0)});
        // A point in a set column of row 2. The name must still go to the player column, with the
        // row alone taken from the mouse, as no source list tells the side.
        const QPoint at(grid->columnViewportPosition(3) + 5, grid->rowViewportPosition(2) + 3);
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &drop);
        EXPECT_EQ(grid->CellText(kPlayerColumn, 2), "QUINN, QI");
        EXPECT_EQ(grid->CellText(kPlayerColumn, 1), "");
        delete data;
    }
    {
        SCOPED_TRACE("plain text from elsewhere is refused");
        TStringGrid* grid = Grid("sgSingles5");
        QMimeData data;
        // This is worded just like a roster line, so the refusal has to rest on the kind of data
        // and not on its text.
        data.setText("10\tADAMS, AL");
        QDragEnterEvent enter(QPoint(90, 25), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &enter);
        EXPECT_FALSE(enter.isAccepted());
    }
    // A dropped name is stored as its player's uni.
    SetEdit("edGameId", "DROPS");
    ASSERT_TRUE(entry->ApplyChanges()) << ::testing::PrintToString(boxes.Texts());
    // Both drops on singles 4 are stored, each on its own side, so the second did not displace the
    // first.
    EXPECT_EQ(Uni(game->singles[3].uni[1]), "12");
    EXPECT_EQ(Uni(game->singles[3].uni[0]), "23");
    EXPECT_EQ(Uni(game->doubles[1].uni[1]), "24");
    EXPECT_EQ(Uni(game->singles[4].uni[0]), "24");
    EXPECT_EQ(Uni(game->singles[5].uni[1]), "TM");
}

TEST_F(GameEntryRosterTest, ResizingAHeaderSectionMovesOnlyItsOwnListsColumns) {
    OpenWithTeams();
    const struct {
        const char* header;
        const char* list;
    } pairs[] = {{"hdrSinglesHome", "lbSinglesHome"},
                 {"hdrSinglesVis", "lbSinglesVis"},
                 {"hdrDoublesHome", "lbDoublesHome"},
                 {"hdrDoublesVis", "lbDoublesVis"}};
    // The expected first tab stop of each list, kept up to date as the headers are resized.
    std::vector<int> firstStop;
    for (const auto& p : pairs) {
        ASSERT_FALSE(List(p.list)->TabStops().empty()) << p.list;
        firstStop.push_back(List(p.list)->TabStops()[0]);
    }
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
        SCOPED_TRACE(pairs[i].header);
        // Each header gets its own width, 50, 60, 70 and 80, so a stop that moved in the wrong
        // list cannot pass by having the same value.
        const int width = 50 + 10 * static_cast<int>(i);
        Find<THeaderControl>(*entry, pairs[i].header)->resizeSection(0, width);
        // The new width stays expected in later rounds, so each round also checks that earlier
        // lists were not moved back.
        firstStop[i] = width;
        // The name column of this list moves; the other lists keep theirs.
        for (std::size_t j = 0; j < std::size(pairs); ++j)
            EXPECT_EQ(List(pairs[j].list)->TabStops()[0], firstStop[j]) << pairs[j].list;
    }
    // A refill of the lists keeps the resized stops.
    ChooseTeams();
    for (std::size_t j = 0; j < std::size(pairs); ++j)
        EXPECT_EQ(List(pairs[j].list)->TabStops()[0], firstStop[j]) << pairs[j].list;
}

TEST_F(GameEntryRosterTest, DoublesListsSendTheUserToTheSinglesTab) {
    OpenWithTeams();
    // The beach-volleyball layout hides the singles tab.
    Find<QCheckBox>(*entry, "cbSandvb")->setChecked(true);
    auto* pages = Find<QTabWidget>(*entry, "pgResults");
    QWidget* singles = Find<QWidget>(*entry, "tbSinglesResults");
    // Taken before the keys are sent; Ins and Del on the doubles tab must leave this line-up as it
    // is.
    const std::vector<std::string> lineup = Lines(*List("lbSinglesHome"));
    const struct {
        const char* list;
        const char* what;
        std::function<void(TRzTabbedListBox*)> act;
    } cases[] = {
        {"lbDoublesHome", "double-click", [](TRzTabbedListBox* l) { DoubleClickItem(l, 1); }},
        {"lbDoublesVis", "Enter", [](TRzTabbedListBox* l) { QTest::keyClick(l, Qt::Key_Return); }},
        {"lbDoublesHome", "Ins", [](TRzTabbedListBox* l) { QTest::keyClick(l, Qt::Key_Insert); }},
        {"lbDoublesHome", "Del", [](TRzTabbedListBox* l) { QTest::keyClick(l, Qt::Key_Delete); }},
        {"lbDoublesVis", "Del", [](TRzTabbedListBox* l) { QTest::keyClick(l, Qt::Key_Delete); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.what);
        boxes.Clear();
        entry->ShowPage("tbDoublesResults");
        // Hidden again in each round, because the round before ended with the singles tab made
        // visible.
        pages->setTabVisible(pages->indexOf(singles), false);
        TRzTabbedListBox* list = List(c.list);
        list->setFocus();
        // With an item selected, the message cannot come from the "Select an item" check.
        list->SetItemIndex(1);
        boxes.Answer(MsgOk);
        c.act(list);
        // Exactly one message: a delete question or a second notice would make the list longer.
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Use roster box on 'Singles results' page"}));
        EXPECT_EQ(pages->currentWidget(), singles);
        EXPECT_TRUE(pages->isTabVisible(pages->indexOf(singles)));
    }
    EXPECT_EQ(Lines(*List("lbSinglesHome")), lineup);
}

// A team's roster that could not be read whole: choosing the team says so,
// and the line-up holds the players read before the damage.
TEST_F(GameEntryRosterTest, ADamagedRosterIsNamedWhenItsTeamIsChosen) {
    const std::string path = gConfig.dataDir + "/HU.xtr";
    const std::string whole = ReadFile(path);
    // Finds the player's name and searches back from it to the "<player" that opens the same
    // record, so the damage is placed at the start of the third player.
    const std::size_t third = whole.rfind("<player", whole.find("CLARK, CY"));
    entry->BindGame(game.get(), true);
    for (const testsupport::FileDamage& damage : testsupport::kFileDamages) {
        SCOPED_TRACE(damage.name);
        // Tells whether this kind of damage leaves the records before it readable; it decides
        // below if ADAMS and BAKER are expected or nobody.
        const bool placed = damage.KeepsRecordsBefore();
        testsupport::PlaceDamaged(path, damage, whole, third);
        // Taken after the damage is placed, to show at the end of the round that choosing the team
        // only reads the roster and does not write it.
        const std::string before = testsupport::WhatLiesAt(path);
        boxes.Clear();
        boxes.Answer(MsgOk);
        // The team picker takes its choice from here, so it is set before the click; 1 picks HU.
        nextTeam = 1;
        Find<QPushButton>(*entry, "btnHome")->click();
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string("The roster of team HU is shown as far as it "
                                                                      "could be read: HU.xtr ") +
                                                          damage.refusal + "."});
        std::vector<std::string> names;
        // Keeps what follows the tab. In a line without one, find gives npos, and npos + 1 wraps
        // to 0, so the whole line is kept.
        for (const std::string& line : Lines(*List("lbSinglesHome"))) names.push_back(line.substr(line.find('\t') + 1));
        const std::vector<std::string> read =
            placed ? std::vector<std::string>{"ADAMS, AL", "BAKER, BO"} : std::vector<std::string>{};
        // Comparing counts catches a player listed twice as well as one missing. CLARK is in
        // neither expected list and so must not appear, while other lines, such as "No player",
        // are not checked.
        for (const char* name : {"ADAMS, AL", "BAKER, BO", "CLARK, CY"})
            EXPECT_EQ(std::count(names.begin(), names.end(), name),
                      std::count(read.begin(), read.end(), std::string(name)))
                << name;
        EXPECT_EQ(testsupport::WhatLiesAt(path), before);
    }
}
