// The tournament window offscreen, in a season with two teams and their
// rosters: a whole tournament entered (teams, players, results), saved and
// reloaded to the same file; the change counter on cancel and close; the
// flag boxes and the result tabs; team and player changes reaching the
// lines; line operations and generated headings; the help window; and the
// main window's commands that open the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "frame/EdPlayer.h"
#include "frame/GameEntry.h"
#include "frame/HelpWindow.h"
#include "frame/MainWindow.h"
#include "frame/MoxWidgets.h"
#include "frame/TourEntry.h"
#include "frame/TourGrid.h"
#include "frame/TourHeadings.h"
#include "frame/TourTeamDialog.h"
#include "match/MoxtnGame.h"
#include "match/SetCodes.h"
#include "platform/core/CodePage.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TabbedListBox.h"
#include "season/GamesList.h"
#include "season/ProductConstants.h"
#include "season/Roster.h"
#include "season/TeamsList.h"
#include "tests/frame/FrameQtFixture.h"
#include "tests/support/AccessKeys.h"
#include "tests/support/DamagedFiles.h"
#include "tests/support/ModalScript.h"

using namespace moxtn;

namespace {

// Builds a season team from its id and name. The record starts zeroed, so fields not set here read
// as empty. strcpy does no length check: both texts must fit the record's arrays together with
// their closing zero.
TeamRecord Team(const char* id, const char* name) {
    TeamRecord t{};
    std::strcpy(t.id, id);
    std::strcpy(t.name, name);
    return t;
}

}  // namespace

// Gives each test a season on disk (a teams list and one roster for each of two teams), an empty
// tournament and a window to edit it in. Tests work the window through its named controls and the
// short helpers below. The window edits the bound match itself, so a match that a test creates and
// binds has to stay alive while the window uses it. Questions and messages are answered from a
// script: a test queues its answers with boxes.Answer before the step that asks.
class TourEntryTest : public FrameQtTest {
protected:
    // The order matters: the data folder has to be known and present before the teams list and
    // rosters are saved, and the results-entry window has to exist before the tournament window,
    // which is given a pointer to it.
    void SetUp() override {
        FrameQtTest::SetUp();
        ApplyProductConstants(gConfig);
        gConfig.SetDataDirectory();
        std::filesystem::create_directories(gConfig.dataDir);
        // The directory is global and outlives a test, so it is emptied first. IncludeTeam relies
        // on the resulting positions: index 0 is ABC and index 1 is XYZ.
        gDirectory.teams.Clear();
        gDirectory.teams.Add(Team("ABC", "Abbot College"));
        gDirectory.teams.Add(Team("XYZ", "Xavier State"));
        ASSERT_TRUE(gDirectory.teams.SaveTeamsList());
        // The first index is the team, the second the player. The names stand in alphabetical
        // order, so row 0 of ABC's roster list is Adams and row 2 of XYZ's is Zeller, which the
        // tests count on.
        const char* names[2][3] = {{"ADAMS, AMY", "BAKER, BEA", "COLE, CY"}, {"XENA, XO", "YATES, YU", "ZELLER, ZOE"}};
        for (int t = 0; t < 2; ++t) {
            MoxRoster roster;
            for (int i = 0; i < 3; ++i) {
                PlayerRecord p = NewPlayerRecord();
                // The players are numbered from 1, so the three of a roster get "1", "2" and "3".
                std::strcpy(p.uni, std::to_string(i + 1).c_str());
                std::strcpy(p.name, names[t][i]);
                roster.Add(p);
            }
            ASSERT_TRUE(roster.SaveRoster(t == 0 ? "ABC" : "XYZ"));
        }
        // Stands in for the team picker. The lambda reads nextTeam when it is called, not now, so
        // a test names its team just before the click. It holds a pointer to the fixture and
        // therefore has to be taken out again in TearDown.
        FrameHooks().selectTeam = [this](MoxTeamsList&, MoxWindow*) { return nextTeam; };
        game = std::make_unique<MoxtnGame>();
        NewTournament(*game);
        entry = std::make_unique<TformGameEntry>();
        tour = std::make_unique<TformTourEntry>(nullptr, entry.get());
        // The window is handed the fixture's own dialogs and uses them at every opening. What is
        // typed into the headings dialog is thus still there the next time it opens within the
        // same test.
        tour->SetDialogs(&teamDialog, &headings);
    }

    // The tournament window goes first because it was given a pointer to the results-entry window.
    // The hooks are global: left in place, the team picker's lambda would point to a fixture that
    // no longer exists.
    void TearDown() override {
        tour.reset();
        entry.reset();
        FrameHooks().selectTeam = nullptr;
        FrameHooks().selectGame = nullptr;
        FrameQtTest::TearDown();
    }

    // Sets the fields that make an empty match a tournament. Clear comes first because it would
    // wipe flags set before it. The main window's New Tournament command is expected to set the
    // same tournament and indivonly values.
    static void NewTournament(MoxtnGame& g) {
        g.Clear();
        g.format = 1;
        g.tournament = 1;
        g.indivonly = 1;
    }

    // Path of the file a match is saved under: id "T1" gives T1.xtg in the data folder. Tests use
    // it both to compare bytes and to see whether a save took place.
    std::string MatchPath(const std::string& id) { return gConfig.dataDir + "/" + id + ".xtg"; }
    // Looks a control of the tournament window up by its object name and type, so the object names
    // given in the window are part of what these tests depend on.
    template <class T>
    T* Control(const char* name) {
        return Find<T>(*tour, name);
    }
    void Click(const char* name) { Control<QPushButton>(name)->click(); }
    // Sends real key events, one for each character, after moving the focus to the edit. That is
    // what the change counter sees as typing: "Court 1" counts seven changes. Tests that want a
    // value without that use setText on the edit.
    void Type(const char* edit, const char* text) {
        QLineEdit* e = Control<QLineEdit>(edit);
        e->setFocus();
        QTest::keyClicks(e, text);
    }
    QStringList Items(const char* list) {
        QStringList out;
        QListWidget* l = Control<QListWidget>(list);
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
    void Select(const char* list, int row) { Control<QListWidget>(list)->setCurrentRow(row); }
    TTourGrid* Grid(const char* name) { return Control<TTourGrid>(name); }
    // Rows are counted here as the grid's cursor counts them, with the heading rows included,
    // while the table's items start below the headings; hence the subtraction. The cell must
    // already have an item. Writing to the item goes round the cell editor, so neither the change
    // counter nor the check on leaving a cell sees it; tests that need a pending change call
    // SomethingChanged afterwards.
    void SetCell(TTourGrid* grid, int column, int row, const char* text) {
        grid->item(row - kTourHeadRows, column)->setText(text);
    }
    std::string Cell(TTourGrid* grid, int column, int row) { return grid->CellText(column, row); }
    // Includes a season team through the team picker.
    void IncludeTeam(int index) {
        // The index is a position in the season's teams list, not in the tournament's own list. It
        // has to be set before the click, because the picker hook reads it while the click is
        // being handled. The included team becomes the current one, so its roster is what
        // IncludePlayer picks from next.
        nextTeam = index;
        Click("btnTeamsAdd");
    }
    // Adds the player of the team roster list at row.
    void IncludePlayer(int row) {
        QListWidget* list = Control<QListWidget>("lbTeamRoster");
        list->setCurrentRow(row);
        // Making a row current from code sends no click signal, and the window adds the player on
        // the click, so the signal is sent by hand.
        emit list->itemClicked(list->item(row));
    }

    int nextTeam = -1;
    // The dialogs are declared before the window that holds pointers to them, so they are
    // destroyed after it.
    TformEdTeam teamDialog;
    TformTourHdg headings;
    std::unique_ptr<MoxtnGame> game;
    std::unique_ptr<TformGameEntry> entry;
    std::unique_ptr<TformTourEntry> tour;
};

// Enters a tournament through the controls, saves it, loads the file into a second match and saves
// that one unchanged. Equal bytes at the end show that nothing typed was lost, reordered or
// rewritten on the way through the file and the window.
TEST_F(TourEntryTest, WholeTournamentSavedAndReloadedToTheSameFile) {
    tour->BindTournament(game.get());
    tour->show();
    EXPECT_EQ(tour->ChangeCount(), 0);
    Type("edGameId", "t1");
    // The id is turned to capitals as it is typed, so the file is T1.xtg although "t1" was
    // entered.
    EXPECT_EQ(Control<QLineEdit>("edGameId")->text(), "T1");
    Type("edTourName", "Spring Invitational");
    Type("edSiteLocation", "Springfield");
    Type("edGameNotes2", "Played indoors");

    // Teams and players: ABC and XYZ from the season, a new team of our own.
    IncludeTeam(0);
    EXPECT_EQ(Control<QLabel>("lblTeamRoster")->text(), "Abbot College");
    EXPECT_EQ(Items("lbTeamRoster"), (QStringList{"ADAMS, AMY", "BAKER, BEA", "COLE, CY"}));
    IncludePlayer(0);
    IncludePlayer(0);  // twice adds once
    IncludePlayer(1);
    IncludeTeam(1);
    IncludePlayer(2);
    // The script has to be set before the click: the click opens a modal dialog and does not
    // return until the dialog closes. The loose input tests the clean-up as well: "new" comes back
    // as NEW, and the blanks round the name are dropped.
    WhenShown<TformEdTeam>([](TformEdTeam& d) {
        d.findChild<QLineEdit*>("edTeamId")->setText("new");
        d.findChild<QLineEdit*>("edTeamName")->setText("  New Team  ");
        d.btnOkClick();
    });
    Click("btnTeamsNew");
    WhenShown<TformEdPlayer>([](TformEdPlayer& d) {
        d.findChild<QLineEdit*>("edName")->setText("NOVA, NIA");
        d.btnOkClick();
    });
    Click("btnPlayerNew");
    // The teams list is kept in order of id, so NEW lands between ABC and XYZ although it was
    // added last.
    EXPECT_EQ(Items("lbTeams"), (QStringList{"ABC      Abbot College", "NEW      New Team", "XYZ      Xavier State"}));
    EXPECT_EQ(Control<QLineEdit>("edNumberTeams")->text(), "3");
    // The tournament roster, unlike the teams list, keeps the order of entry until it is sorted,
    // so the player of NEW stands after the one of XYZ.
    EXPECT_EQ(Items("lbTourRoster"), (QStringList{"ABC      ADAMS, AMY", "ABC      BAKER, BEA", "XYZ      ZELLER, ZOE",
                                                  "NEW      NOVA, NIA"}));
    // The lists above the grids pad the team id with dots where the roster page uses blanks; the
    // width of nine characters is the same.
    EXPECT_EQ(Items("lbSinglesRoster").at(2), "XYZ......ZELLER, ZOE");

    // Results: players by double-click, scores typed in their loose forms.
    tour->ShowPage("tbSingles");
    TTourGrid* singles = Grid("sgSingles");
    singles->SetCurrent({0, 1});
    SetCell(singles, 0, 1, "sf");
    Control<QListWidget>("lbSinglesRoster")->setCurrentRow(0);
    tour->lbSinglesRosterDblClick();
    // Row 2 is Zeller only while the roster stands in order of entry. After the sort further down,
    // that row belongs to team NEW, so the results have to be filled in before it.
    Control<QListWidget>("lbSinglesRoster")->setCurrentRow(2);
    tour->lbSinglesRosterDblClick();
    // From the round cell the cursor went down to the opponent's row, whose
    // round cell is skipped for its team cell, then on to the next line.
    EXPECT_EQ(singles->Current(), (GridCell{1, 3}));
    // In the singles grid the sets begin at column 3, and a line takes two rows, the player's and
    // the opponent's. "6-4" in row 1 is therefore the first player's first set: 6 games with a
    // tie-break of 4, shown as "6 (4)" after Apply and found as ties[0][0] equal to 4 after the
    // reload.
    SetCell(singles, 3, 1, "6-4");
    SetCell(singles, 3, 2, "7");
    SetCell(singles, 4, 1, "WD");
    // Column 9 holds the regional ranking. Row 2 is the opponent's, so the value comes back as
    // regRank[1].
    SetCell(singles, 9, 2, "12");
    TTourGrid* doubles = Grid("sgDoubles");
    // A doubles row holds both partners, in columns 2 and 3. The first fill goes to column 2 and
    // moves the cursor to column 3, the second fills that and moves it down to column 2 of the
    // opposing pair, cell {2, 2}.
    doubles->SetCurrent({2, 1});
    Control<QListWidget>("lbDoublesRoster")->setCurrentRow(0);
    tour->lbDoublesRosterDblClick();
    Control<QListWidget>("lbDoublesRoster")->setCurrentRow(1);
    tour->lbDoublesRosterDblClick();
    EXPECT_EQ(doubles->Current(), (GridCell{2, 2}));
    SetCell(doubles, 4, 1, "8");
    SetCell(doubles, 4, 2, "6");

    // Opening a tournament sorts its roster by team: sorted now, the file
    // stays the same over the next opening.
    Click("btnTourSortTeam");
    EXPECT_EQ(Items("lbTourRoster").at(2), "NEW      NOVA, NIA");
    Click("btnApply");
    EXPECT_EQ(tour->ChangeCount(), 0);
    EXPECT_TRUE(boxes.Calls().empty());
    // The grids show what the match holds now.
    EXPECT_EQ(Cell(singles, 3, 1), "6 (4)");
    EXPECT_EQ(Cell(singles, 4, 1), "wd");
    // Nothing was typed into the opponent's cell of this set. Once the match is stored and shown
    // again, it reads 0 beside the other side's code.
    EXPECT_EQ(Cell(singles, 4, 2), "0");
    EXPECT_EQ(Cell(singles, 2, 2), "ZELLER, ZOE");
    EXPECT_EQ(Cell(doubles, 3, 1), "BAKER, BEA");
    const std::string saved = ReadFile(MatchPath("T1"));
    // The test stops here if nothing was saved, since the comparison at the end would mean nothing
    // with an empty text.
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(saved.find("Spring Invitational"), std::string::npos);
    EXPECT_NE(saved.find("Played indoors"), std::string::npos);
    // Saving a match also has to enter it in the master list of games. Find gives the position in
    // the list, negative when the id is not there.
    MoxGamesList master;
    master.LoadGamesList("xxgames");
    EXPECT_GE(master.Find("T1"), 0);

    // Reloaded and applied without a change: the same bytes.
    tour->close();
    auto reloaded = std::make_unique<MoxtnGame>();
    reloaded->Clear();
    reloaded->Load("T1");
    ASSERT_TRUE(reloaded->LastReadComplete());
    // Index 1 is the opponent's side of a singles line. In a doubles line the names run player by
    // player, so name[1] below is the partner of name[0], not an opponent.
    EXPECT_EQ(FieldText(reloaded->singles[0].teamId[1]), "XYZ");
    EXPECT_EQ(reloaded->singles[0].ties[0][0], 4);
    EXPECT_EQ(reloaded->singles[0].regRank[1], 12);
    EXPECT_EQ(FieldText(reloaded->doubles[0].name[1]), "BAKER, BEA");
    // The team comes second because the teams are held in order of id: ABC, NEW, XYZ.
    EXPECT_EQ(FieldText(reloaded->tourTeams[1].name), "New Team");
    tour->BindTournament(reloaded.get());
    EXPECT_EQ(Control<QLineEdit>("edGameId")->text(), "T1");
    EXPECT_EQ(Control<QLineEdit>("edTourName")->text(), "Spring Invitational");
    EXPECT_EQ(Cell(Grid("sgSingles"), 3, 1), "6 (4)");
    ASSERT_TRUE(tour->ApplyTournament());
    EXPECT_EQ(ReadFile(MatchPath("T1")), saved);
}

// The blocks build on each other: the text typed in the second one is still pending when the third
// presses Done.
TEST_F(TourEntryTest, ChangeCounterOnCancelCloseAndDone) {
    {
        SCOPED_TRACE("a new tournament closes at once without a question");
        tour->BindTournament(game.get());
        tour->show();
        Click("btnCancel");
        EXPECT_FALSE(tour->isVisible());
        EXPECT_TRUE(boxes.Calls().empty());
    }
    {
        SCOPED_TRACE("typing, then Cancel asks; No keeps the window and the text");
        tour->BindTournament(game.get());
        tour->show();
        Type("edSiteArena", "Court 1");
        // One change for each key: "Court 1" has seven characters, the blank included.
        EXPECT_EQ(tour->ChangeCount(), 7);
        boxes.Answer(MsgNo);
        Click("btnCancel");
        EXPECT_TRUE(tour->isVisible());
        EXPECT_EQ(Control<QLineEdit>("edSiteArena")->text(), "Court 1");
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, "Cancel changes?");
        EXPECT_EQ(boxes.Calls()[0].caption, "Results entry");
    }
    {
        SCOPED_TRACE("Done with a blank id refuses, then asks; Yes closes without saving");
        boxes.Clear();
        // The answers are used in the order they are queued: the first acknowledges the refusal of
        // the blank id, the second agrees to drop the pending changes. Done falls back to the same
        // question as Cancel when it cannot apply.
        boxes.Answer(MsgOk);
        boxes.Answer(MsgYes);
        Click("btnDone");
        EXPECT_FALSE(tour->isVisible());
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Match ID is blank -- cannot apply", "Cancel changes?"}));
        // A match saved with a blank id would be named just ".xtg", as the id makes up the whole
        // name before the extension. That is the file looked for.
        EXPECT_TRUE(std::filesystem::is_empty(gConfig.dataDir) || !std::filesystem::exists(gConfig.dataDir + "/.xtg"));
    }
    {
        SCOPED_TRACE("Apply without a change still saves");
        tour->BindTournament(game.get());
        Control<QLineEdit>("edGameId")->setText("T2");
        EXPECT_TRUE(tour->ApplyTournament());
        EXPECT_TRUE(std::filesystem::exists(MatchPath("T2")));
    }
}

// Ticking a flag writes to the bound match straight away, without Apply. Squash takes away the
// doubles page and the sandvb flag the singles page; the two flags do not exclude each other, so
// both pages can be hidden together.
TEST_F(TourEntryTest, FlagsHideResultTabsAndReachTheMatchAtOnce) {
    tour->BindTournament(game.get());
    QTabWidget* pages = Control<QTabWidget>("pgResults");
    // The page is found through its widget, not by a fixed position. A hidden tab keeps its index
    // in QTabWidget, so the lookup also works once the page is hidden.
    auto visible = [&](const char* tab) { return pages->isTabVisible(pages->indexOf(Control<QWidget>(tab))); };
    EXPECT_TRUE(visible("tbSingles"));
    EXPECT_TRUE(visible("tbDoubles"));
    Control<QCheckBox>("cbSquash")->setChecked(true);
    EXPECT_EQ(game->squash, 1);
    EXPECT_FALSE(visible("tbDoubles"));
    Control<QCheckBox>("cbSandvb")->setChecked(true);
    EXPECT_EQ(game->sandvb, 1);
    EXPECT_EQ(game->squash, 1);  // both at once
    EXPECT_FALSE(visible("tbSingles"));
    Control<QCheckBox>("cbIndWlt")->setChecked(true);
    EXPECT_EQ(game->indwlt, 1);
    EXPECT_EQ(tour->ChangeCount(), 3);
    // Kept over a store and the next opening.
    tour->GridsToTournament();
    tour->BindTournament(game.get());
    EXPECT_FALSE(visible("tbDoubles"));
    EXPECT_FALSE(visible("tbSingles"));
    EXPECT_EQ(tour->ChangeCount(), 0);
}

TEST_F(TourEntryTest, TournamentIdIsTrimmedAndChecked) {
    NewTournament(*game);
    tour->BindTournament(game.get());
    tour->show();
    QLineEdit* id = Control<QLineEdit>("edGameId");
    id->setText(" T3  ");
    // Runs what the window does when the edit is left, without moving the focus. The id is trimmed
    // at that moment, not while the text is set.
    ExitFilter::RunFor(id);
    EXPECT_EQ(id->text(), "T3");
    boxes.Answer(MsgOk);
    // The id becomes a file name, and CON is a reserved device name on Windows. The refused id is
    // cleared, so no unusable text stays behind in the edit.
    id->setText("CON");
    ExitFilter::RunFor(id);
    EXPECT_EQ(id->text(), "");
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.Calls()[0].text.find("Game ID 'CON' is not allowed - re-enter a new game ID."), std::string::npos);

    // Another match's id: No puts the loaded id back.
    id->setText("T3");
    // T3 has to be on disk for the question about an existing id to come up later. The test stops
    // if the save fails, since the rest would then prove nothing.
    ASSERT_TRUE(tour->ApplyTournament());
    // A second match is needed because the question concerns an id that belongs to some other
    // match than the loaded one. The window is closed at the end of the test, before this match is
    // destroyed with the test's local variables.
    auto other = std::make_unique<MoxtnGame>();
    NewTournament(*other);
    tour->BindTournament(other.get());
    Control<QLineEdit>("edGameId")->setText("T4");
    ASSERT_TRUE(tour->ApplyTournament());
    boxes.Clear();
    // The No answers "Continue?", the OK closes the request to enter the id again. The edit then
    // goes back to T4, the id under which the bound match was last saved, and not to a blank.
    boxes.Answer(MsgNo);
    boxes.Answer(MsgOk);
    id->setText("T3");
    ExitFilter::RunFor(id);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"T3 already exists -- Continue?", "Re-enter game-id"}));
    EXPECT_EQ(id->text(), "T4");
    tour->close();
}

// The blocks run in sequence on one tournament: the player renamed in the second belongs to the
// team whose id changes in the third, and both are removed in the fourth.
TEST_F(TourEntryTest, TeamAndPlayerChangesReachTheLines) {
    tour->BindTournament(game.get());
    tour->show();
    // Editing a player applies pending changes first, which needs an id.
    Control<QLineEdit>("edGameId")->setText("T5");
    IncludeTeam(0);
    IncludePlayer(0);
    IncludeTeam(1);
    IncludePlayer(0);
    TTourGrid* singles = Grid("sgSingles");
    SetCell(singles, 1, 1, "ABC");
    SetCell(singles, 2, 1, "ADAMS, AMY");
    SetCell(singles, 1, 2, "XYZ");
    SetCell(singles, 2, 2, "XENA, XO");
    TTourGrid* doubles = Grid("sgDoubles");
    // Row 5 is the first row of the third doubles line (rows 1 and 2 are the first line, 3 and 4
    // the second). A rename therefore has to search further than the first line, and in the second
    // partner's column too.
    SetCell(doubles, 1, 5, "ABC");
    SetCell(doubles, 3, 5, "ADAMS, AMY");
    tour->GridsToTournament();

    {
        SCOPED_TRACE("a team with players cannot be deleted");
        Select("lbTeams", 0);
        // One answer is queued, for the refusal. The team stays in the list as long as a player of
        // the tournament roster carries its id, and the message gives the number of such players.
        boxes.Answer(MsgOk);
        Click("btnTeamsRemove");
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"ABC - has 1 player(s) assigned -- cannot remove"});
        EXPECT_EQ(Items("lbTeams").size(), 2);
    }
    {
        SCOPED_TRACE("renaming a player changes the lines of that team");
        boxes.Clear();
        Select("lbTeams", 0);
        Select("lbTourRoster", 0);
        WhenShown<TformEdPlayer>([](TformEdPlayer& d) {
            d.findChild<QLineEdit*>("edName")->setText("ADAMS-LEE, AMY");
            d.btnOkClick();
        });
        Click("btnTourEdit");
        EXPECT_EQ(Cell(singles, 2, 1), "ADAMS-LEE, AMY");
        EXPECT_EQ(Cell(doubles, 3, 5), "ADAMS-LEE, AMY");
        EXPECT_EQ(Items("lbTourRoster").at(0), "ABC      ADAMS-LEE, AMY");
        // The list is filled again after the edit, and the edited player has to be the current row
        // once more, so that the next command acts on the same player.
        EXPECT_EQ(Control<QListWidget>("lbTourRoster")->currentRow(), 0);
    }
    {
        SCOPED_TRACE("a new team id reaches its players and lines");
        Select("lbTeams", 0);
        // The first check makes sure the dialog opened with the selected team and not with an
        // empty record. A new id has to be carried to three places: the team itself, its players
        // in the roster and the lines of both grids.
        WhenShown<TformEdTeam>([](TformEdTeam& d) {
            EXPECT_EQ(d.findChild<QLineEdit*>("edTeamId")->text(), "ABC");
            d.findChild<QLineEdit*>("edTeamId")->setText("ABD");
            d.btnOkClick();
        });
        Click("btnTeamsEdit");
        EXPECT_EQ(Cell(singles, 1, 1), "ABD");
        EXPECT_EQ(Cell(doubles, 1, 5), "ABD");
        EXPECT_EQ(Items("lbTourRoster").at(0), "ABD      ADAMS-LEE, AMY");
        EXPECT_EQ(Items("lbTeams").at(0), "ABD      Abbot College");
    }
    {
        SCOPED_TRACE("after its players are removed a team is deleted");
        boxes.Clear();
        // The player has to go first; with him still assigned, removing the team would be refused
        // as in the first block. Each removal asks a question of its own, naming what goes.
        Select("lbTourRoster", 0);
        boxes.Answer(MsgYes);
        Click("btnTourRemove");
        Select("lbTeams", 0);
        boxes.Answer(MsgYes);
        Click("btnTeamsRemove");
        EXPECT_EQ(boxes.Texts(),
                  (std::vector<std::string>{"Remove ABD - ADAMS-LEE, AMY?", "Remove ABD - Abbot College?"}));
        EXPECT_EQ(Items("lbTeams"), QStringList{"XYZ      Xavier State"});
        EXPECT_EQ(Control<QListWidget>("lbTeams")->currentRow(), 0);
        EXPECT_EQ(Cell(singles, 1, 1), "ABD");  // lines keep the id
    }
    {
        SCOPED_TRACE("nothing selected");
        boxes.Clear();
        // clearSelection takes away the selection but leaves the list's current row alone.
        // Removing a player is expected to go by the selection and to ask for one here.
        Control<QListWidget>("lbTourRoster")->clearSelection();
        boxes.Answer(MsgOk);
        Click("btnTourRemove");
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Select a player to remove."});
    }
    boxes.Answer(MsgYes);
    tour->btnCancelClick();
}

TEST_F(TourEntryTest, LineOperationsAndGeneratedHeadings) {
    tour->BindTournament(game.get());
    tour->show();
    TTourGrid* singles = Grid("sgSingles");
    SetCell(singles, 0, 1, "R1");
    SetCell(singles, 0, 3, "R2");
    // The cursor stands in row 2, the second row of the first line. A line command works on the
    // whole line whichever of its rows is current: the heading takes rows 1 and 2, R1 moves down
    // to row 3, and the cursor goes to the heading's text in column 2.
    singles->SetCurrent({3, 2});
    tour->SinglesInsertHeadingClick();
    EXPECT_EQ(Cell(singles, 0, 1), "-");
    EXPECT_EQ(Cell(singles, 2, 1), "<heading>");
    EXPECT_EQ(Cell(singles, 0, 3), "R1");
    EXPECT_EQ(singles->Current(), (GridCell{2, 2}));
    // Row 3 is now the first row of R1's line. Deleting the line takes out both its rows, and R2
    // moves up from row 5 to row 3.
    singles->SetCurrent({5, 3});
    tour->SinglesDeleteLineClick();
    EXPECT_EQ(Cell(singles, 0, 3), "R2");
    EXPECT_EQ(tour->ChangeCount(), 0);

    // The round cell of a line's second row never takes a selection.
    singles->SetCurrent({0, 4});
    EXPECT_EQ(singles->Current(), (GridCell{1, 4}));
    EXPECT_FALSE(singles->item(4 - kTourHeadRows, 0)->flags() & Qt::ItemIsEditable);

    {
        SCOPED_TRACE("the dialog's layout fills the grid after the question");
        WhenShown<TformTourHdg>([](TformTourHdg& d) {
            d.findChild<QLineEdit*>("edRepeats")->setText("2");
            auto* breakdown = d.findChild<QTableWidget*>("sgBreakdown");
            breakdown->item(0, 0)->setText("A");
            breakdown->item(0, 1)->setText("3");
            breakdown->item(0, 2)->setText("R16");
            breakdown->item(1, 0)->setText("B");
            breakdown->item(1, 1)->setText("1");
            breakdown->item(1, 2)->setText("QF");
            d.btnOkClick();
        });
        boxes.Answer(MsgYes);
        Click("btnSinglesHeadings");
        EXPECT_EQ(boxes.Texts(),
                  std::vector<std::string>{"Generating these headings will completly overwrite all of the "
                                           "results lines on this page.  Continue?"});
        EXPECT_EQ(Cell(singles, 2, 1), "Singles flight No. 1");
        // A heading line uses the name column of both its rows: the flight's title in the first,
        // the section's name in the second.
        EXPECT_EQ(Cell(singles, 2, 2), "A");
        EXPECT_EQ(Cell(singles, 0, LineFirstRow(3)), "R16");
        EXPECT_EQ(Cell(singles, 2, LineFirstRow(10)), "Singles flight No. 2");
        EXPECT_EQ(Cell(singles, 0, LineFirstRow(11)), "QF");
        EXPECT_EQ(Cell(singles, 0, LineFirstRow(12)), "");
        EXPECT_EQ(tour->ChangeCount(), 0);
    }
    {
        SCOPED_TRACE("No to the question and Cancel in the dialog leave the grid");
        TTourGrid* doubles = Grid("sgDoubles");
        SetCell(doubles, 0, 1, "keep");
        // Here the dialog is accepted and the question after it refused; in the next opening the
        // dialog itself is cancelled. No second answer is queued, because a cancelled dialog leads
        // to no question.
        WhenShown<TformTourHdg>([](TformTourHdg& d) { d.btnOkClick(); });
        boxes.Answer(MsgNo);
        Click("btnDoublesHeadings");
        WhenShown<TformTourHdg>([](TformTourHdg& d) { d.btnCancelClick(); });
        Click("btnDoublesHeadings");
        EXPECT_EQ(Cell(doubles, 0, 1), "keep");
        // The dialog kept what was typed.
        EXPECT_EQ(headings.Layout().sections[1].abbrev, "QF");
    }
    // The generated lines reach the match with the next store.
    tour->GridsToTournament();
    // The match counts its lines from 0 like LineFirstRow does, so singles[11] is the last
    // generated line, the QF match of flight 2.
    EXPECT_EQ(FieldText(game->singles[11].asflight), "QF");
    EXPECT_EQ(FieldText(game->singles[0].name[0]), "Singles flight No. 1");
    tour->btnCancelClick();
}

TEST_F(TourEntryTest, HelpFilesAreInstalledAndShownReadOnly) {
    // A file that cannot be written is named with the reason.
    std::string error;
    // Makes one save fail with the error for a read-only file system; the call with 0 below ends
    // the simulation, so that the later installs can write. The message has to carry the system's
    // reason after the file's path.
    platform::SimulateSaveFailures(1, EROFS);
    EXPECT_FALSE(InstallHelpFiles(start, &error));
    platform::SimulateSaveFailures(0);
    EXPECT_EQ(error, "Help file not written: " + PathInText(start + "/htmain.rtf") + ": read-only file system");
    // remove does not object to an absent file, so the next install starts without hthdgs.rtf
    // whether or not the failed run wrote it.
    std::filesystem::remove(start + "/hthdgs.rtf");

    ASSERT_TRUE(InstallHelpFiles(start));
    // Plays a user who has changed a help file. Installing again must leave such a file as it is,
    // byte for byte, instead of putting the standard text back.
    WriteFile(start + "/hthdgs.rtf", "{\\rtf1 My own {\\b notes}}");
    ASSERT_TRUE(InstallHelpFiles(start));  // a present file is kept
    EXPECT_EQ(ReadFile(start + "/hthdgs.rtf"), "{\\rtf1 My own {\\b notes}}");

    TformHelp help;
    ASSERT_TRUE(help.ShowHelpFile("htmain.rtf"));
    EXPECT_TRUE(help.isVisible());
    EXPECT_FALSE(help.isModal());
    QTextEdit* memo = Find<QTextEdit>(help, "memoHelp");
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(memo->toPlainText().startsWith("Entering a tournament"));
    // "fonttbl" is an RTF control word. Finding it in the shown text would mean that the file's
    // markup was displayed instead of being read.
    EXPECT_EQ(memo->toPlainText().indexOf("fonttbl"), -1);
    // The help names every set code the grids take, each with what it means
    // ("wd (won by default)"): the table does not write this text.
    for (const SetCode& code : kSetCodes) {
        SCOPED_TRACE(std::string(code.text));
        // The word boundary keeps a code from being found inside a longer word, and the open
        // bracket asks for its explanation. The code goes into the pattern as it stands, so a code
        // containing a special character of regular expressions would need escaping here.
        const QRegularExpression named("\\b" + ToQString(code.text) + " \\(");
        EXPECT_TRUE(memo->toPlainText().contains(named));
    }
    ASSERT_TRUE(help.ShowHelpFile("hthdgs.rtf"));
    EXPECT_EQ(memo->toPlainText(), "My own notes");

    boxes.Answer(MsgOk);
    // Hidden first, so that a window still hidden after the call shows that a failed load does not
    // bring it up. The text of the last file that could be read stays in place.
    help.hide();
    EXPECT_FALSE(help.ShowHelpFile("missing.rtf"));
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(memo->toPlainText(), "My own notes");
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.Calls()[0].text.find("missing.rtf"), std::string::npos);
}

TEST_F(TourEntryTest, MainWindowOpensNewAndLoadedTournaments) {
    // Replaces the directory options dialog with one that does nothing, so creating the main
    // window cannot stop to wait for input.
    FrameHooks().showDirectoryOptions = [](MoxWindow*) {};
    TformMain main;
    main.FormCreate();
    // The main window's commands reach the tournament window through this global pointer. It is
    // set to the fixture's window for the test and put back at the end, since that window is
    // destroyed in TearDown.
    TformTourEntry* before = formTourEntry;
    formTourEntry = tour.get();
    EXPECT_TRUE(Find<QPushButton>(main, "btnNewTour")->isEnabled());

    QString page;
    // Queues a step that runs once the event loop turns, which happens inside the modal window
    // opened by the next click. It has to be called before the click, as the click returns only
    // after the window has closed. The variables captured by reference are then still alive.
    auto closeWhenShown = [&] {
        QTimer::singleShot(0, [&] {
            // Without a modal tournament window the step records a failure and ends, rather than
            // working controls of a window that was not opened.
            auto* shown = qobject_cast<TformTourEntry*>(QApplication::activeModalWidget());
            if (!shown) {
                ADD_FAILURE() << "tournament window not shown";
                return;
            }
            // The page is noted before anything is changed: a new tournament opens on the
            // identification page, a loaded one on the singles results. Done then saves under the
            // id and closes the window, which lets the click return.
            page = Control<QTabWidget>("pgResults")->currentWidget()->objectName();
            Control<QLineEdit>("edGameId")->setText("TNEW");
            Click("btnDone");
        });
    };
    closeWhenShown();
    Find<QPushButton>(main, "btnNewTour")->click();
    EXPECT_EQ(page, "tbIdent");
    EXPECT_TRUE(std::filesystem::exists(MatchPath("TNEW")));
    // The main window works on the global match, not on the fixture's, so the flags are looked for
    // there.
    EXPECT_EQ(gGame.tournament, 1);
    EXPECT_EQ(gGame.indivonly, 1);

    // Stands in for the game picker: it loads the list it is asked to show and returns the
    // position of the match saved a moment ago, as if the user had chosen it.
    FrameHooks().selectGame = [](MoxGamesList& list, MoxWindow*, const std::string& name) {
        list.LoadGamesList(name);
        return list.Find("TNEW");
    };
    closeWhenShown();
    Find<QPushButton>(main, "btnLoadGame")->click();
    EXPECT_EQ(page, "tbSingles");
    formTourEntry = before;
    // The global match outlives the test, so the loaded tournament is cleared out of it for the
    // tests that follow.
    gGame.Clear();
}

TEST_F(TourEntryTest, LiveSettingsAreWrittenWhenLeftAndReadAtOpening) {
    tour->BindTournament(game.get());
    tour->show();
    QLineEdit* logo = Control<QLineEdit>("edLogo");
    QLineEdit* host = Control<QLineEdit>("edFtpHost");
    logo->setText("tour.gif");
    ExitFilter::RunFor(logo);
    host->setText("ftp.example.edu");
    ExitFilter::RunFor(host);
    // Written at once, even when the window is then cancelled.
    boxes.Answer(MsgYes);
    tour->btnCancelClick();
    EXPECT_EQ(gConfig.DirIniRead("Live", "TourLogo", ""), "tour.gif");
    EXPECT_EQ(gConfig.DirIniRead("Live", "FtpHost", ""), "ftp.example.edu");
    // The tournament's logo has a key of its own. The home logo's key must stay unwritten, which
    // the default coming back shows.
    EXPECT_EQ(gConfig.DirIniRead("Live", "HomeLogo", "none"), "none");
    // The settings count no change, and the next opening reads them back.
    logo->clear();
    // The edit was emptied without being left, so the blank was not written. Binding again
    // therefore brings back the stored name.
    tour->BindTournament(game.get());
    EXPECT_EQ(logo->text(), "tour.gif");
    EXPECT_EQ(tour->ChangeCount(), 0);
    EXPECT_TRUE(Control<QPushButton>("btnLive")->isEnabled());
}

TEST_F(TourEntryTest, EachLiveEditWritesItsKeyWhenLeftAndThePasswordOnlyProtected) {
    tour->BindTournament(game.get());
    tour->show();
    EXPECT_EQ(Control<QLineEdit>("edFtpPassword")->echoMode(), QLineEdit::Password);
    // One row for each edit: its object name, its key in the Live section and the text to enter. A
    // new live setting of this window needs a row here to be covered.
    const struct {
        const char* edit;
        const char* key;
        const char* typed;
    } cases[] = {{"edLogo", "TourLogo", "img/tour.gif"},
                 {"edFtpHost", "FtpHost", "ftp.example.edu"},
                 {"edFtpUserid", "FtpUserid", "coach"},
                 {"edFtpPassword", "FtpPassword", "s3cret pw"},
                 {"edFtpDirectory", "FtpDirectory", "/live"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        QLineEdit* edit = Control<QLineEdit>(c.edit);
        edit->setText(c.typed);
        FocusOut(edit);
        // Reading a plain password stores it protected, so look at the file
        // before anything reads it.
        EXPECT_EQ(ReadFile(gConfig.dirIniPath).find("s3cret"), std::string::npos);
        // The password is stored in another form than it was typed, so it has to be read through
        // its own function. The other keys hold the typed text as it is.
        if (std::string(c.key) == "FtpPassword")
            EXPECT_EQ(gConfig.ReadFtpPassword(), c.typed);
        else
            EXPECT_EQ(gConfig.DirIniRead("Live", c.key, ""), c.typed);
    }
    EXPECT_EQ(tour->ChangeCount(), 0);
    // The results-entry window shares the FTP keys and reads them back.
    TformGameEntry other;
    for (const char* name : {"edFtpHost", "edFtpUserid", "edFtpPassword", "edFtpDirectory"})
        EXPECT_EQ(Find<QLineEdit>(other, name)->text(), Control<QLineEdit>(name)->text()) << name;
    tour->btnCancelClick();
    // The settings were written as their edits were left and count no change, so cancelling closes
    // the window without a question.
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(TourEntryTest, ResultCellsTakeTheirLinesColourAndLoseStrayRoundText) {
    tour->BindTournament(game.get());
    TTourGrid* singles = Grid("sgSingles");
    SetCell(singles, 0, LineFirstRow(0), "qf");
    SetCell(singles, 3, LineFirstRow(1), "6 (4)");
    SetCell(singles, 0, LineFirstRow(2), "-");
    SetCell(singles, 2, LineFirstRow(2), "Flight A");
    // Round text in a line's second row: a heading line keeps it, any other
    // line loses it when the cell is drawn.
    SetCell(singles, 0, LineFirstRow(0) + 1, "stray");
    SetCell(singles, 0, LineFirstRow(2) + 1, "kept");
    const QColor infoBk = QToolTip::palette().color(QPalette::ToolTipBase);
    const QColor lightBlue(203, 217, 254);
    const QColor silver(192, 192, 192);
    const struct {
        int column;
        int row;
        QColor back;
        const char* text;  // what the cell holds after drawing
    } cases[] = {
        {0, LineFirstRow(0), infoBk, "qf"},       {0, LineFirstRow(0) + 1, infoBk, ""},
        {3, LineFirstRow(1), lightBlue, "6 (4)"}, {9, LineFirstRow(1) + 1, lightBlue, ""},
        {2, LineFirstRow(2), silver, "Flight A"}, {0, LineFirstRow(2) + 1, silver, "kept"},
        {5, LineFirstRow(3), lightBlue, ""},      {1, LineFirstRow(4) + 1, infoBk, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
        QImage image(60, 18, QImage::Format_RGB32);
        // Black is none of the expected colours, so a cell that was not painted at all fails the
        // check.
        image.fill(Qt::black);
        {
            // The inner block ends the painter before the image is read; a QPainter must be
            // finished with its image by then.
            QPainter canvas(&image);
            tour->sgSinglesDrawCell(&canvas, c.column, c.row, image.rect());
        }
        // The right edge is clear of the text, which keeps 4 pixels in.
        EXPECT_EQ(image.pixelColor(57, 16), c.back);
        // Checked after the drawing, because drawing a cell is what removes stray round text from
        // a second row.
        EXPECT_EQ(Cell(singles, c.column, c.row), c.text);
    }
    // The grid paints through the handler: stray text typed into the second
    // row of a line is gone once the grid is drawn, and is never stored.
    SetCell(singles, 0, LineFirstRow(1) + 1, "R9");
    (void)singles->grab();
    EXPECT_EQ(Cell(singles, 0, LineFirstRow(1) + 1), "");
    tour->GridsToTournament();
    EXPECT_EQ(FieldText(game->singles[1].asflight), "");
}

TEST_F(TourEntryTest, ResultGridsHintTabAndStoreWhenLeft) {
    tour->BindTournament(game.get());
    tour->show();
    tour->activateWindow();
    // Focus moves and focus-out events need an active window; without the wait the key presses
    // below could go nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(tour.get()));
    auto* hint = Control<QLabel>("lblColPrompt");
    for (const char* name : {"sgSingles", "sgDoubles"}) {
        SCOPED_TRACE(name);
        TTourGrid* grid = Grid(name);
        const bool doubles = grid->IsDoubles();
        tour->ShowPage(doubles ? "tbDoubles" : "tbSingles");
        grid->setFocus();
        // Selecting a cell shows its column's hint; the round cell of a
        // second row hands the selection to the team cell.
        grid->SetCurrent({0, 2});
        EXPECT_EQ(grid->Current(), (GridCell{1, 2}));
        EXPECT_TRUE(hint->text().startsWith("Use the tournament roster list above to")) << hint->text().toStdString();
        // The doubles grid has one column more before the sets, for the partner, so the same kind
        // of column has different numbers in the two grids. Column 5 in doubles and 6 in singles
        // are both set columns.
        grid->SetCurrent({doubles ? 5 : 6, 3});
        EXPECT_TRUE(hint->text().startsWith("The score for the set")) << hint->text().toStdString();
        grid->SetCurrent({doubles ? 8 : 9, 1});
        EXPECT_TRUE(hint->text().startsWith("Enter the regional ranking")) << hint->text().toStdString();

        // Tab walks a line's two rows column by column and wraps at the end.
        const int last = grid->columnCount() - 1;
        // Cursor rows include the heading rows but rowCount does not, so the last row is the count
        // plus the headings less one.
        const int lastRow = grid->rowCount() + kTourHeadRows - 1;
        // In a column both rows are visited before the next column: {3, 1} goes to {3, 2}, then to
        // {4, 1}. The round column has one stop for a line, so {0, 1} goes straight to {1, 1}.
        // After the last column's second row comes the next line, {last, 4} to {0, 5}, and after
        // the last line the first. Shift+Tab takes the same path backwards: {2, 3} goes to the
        // second row of the column before, {1, 4}.
        const struct {
            GridCell from;
            bool shift;
            GridCell to;
        } moves[] = {
            {{0, 1}, false, {1, 1}},    {{3, 1}, false, {3, 2}},          {{3, 2}, false, {4, 1}},
            {{last, 4}, false, {0, 5}}, {{last, lastRow}, false, {0, 1}}, {{2, 2}, true, {2, 1}},
            {{2, 3}, true, {1, 4}},     {{0, 3}, true, {last, 2}},        {{0, 1}, true, {last, lastRow}},
        };
        for (const auto& m : moves) {
            SCOPED_TRACE(std::to_string(m.from.column) + "," + std::to_string(m.from.row) + (m.shift ? " back" : ""));
            grid->SetCurrent(m.from);
            // The key goes to whatever has the focus, which may be the editor open in the cell and
            // not the grid itself. Qt reports Shift+Tab as a key of its own, Backtab, with the
            // Shift modifier.
            QTest::keyClick(QApplication::focusWidget(), m.shift ? Qt::Key_Backtab : Qt::Key_Tab,
                            m.shift ? Qt::ShiftModifier : Qt::NoModifier);
            EXPECT_EQ(grid->Current(), m.to);
        }

        // Typing counts; leaving the grid clears the hint and stores it.
        grid->SetCurrent({1, 1});
        const int before = tour->ChangeCount();
        QTest::keyClicks(QApplication::focusWidget(), "abc");
        // Three keys, three changes. The text is stored as the focus moves to the button, without
        // Apply being pressed, and the team id arrives in capitals: "abc" is stored as "ABC".
        EXPECT_EQ(tour->ChangeCount(), before + 3);
        Control<QPushButton>("btnApply")->setFocus();
        EXPECT_TRUE(hint->text().isEmpty());
        EXPECT_EQ(FieldText(doubles ? game->doubles[0].teamId[0] : game->singles[0].teamId[0]), "ABC");
    }
}

// A set cell keeps a result code with the tie-break typed after it ("99(5)",
// "96/5", "wr (5)"), shown as "wd (5)" and "wr (5)" once stored, and shown
// and stored again unchanged. Negative games are refused as the cell is
// left, when the grid is left and at every store (Apply, Done, a report, a
// line operation), with the message a set cell gives: the cell is shown on
// its page with its text open for correction, and nothing is stored.
TEST_F(TourEntryTest, ASetCellKeepsACodeWithItsTieBreakAndRefusesNegativeGames) {
    tour->BindTournament(game.get());
    tour->show();
    tour->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tour.get()));
    Control<QLineEdit>("edGameId")->setText("T7");
    tour->ShowPage("tbSingles");
    TTourGrid* singles = Grid("sgSingles");
    singles->setFocus();
    singles->SetCurrent({3, 1});
    const auto type = [](const char* text) { QTest::keyClicks(QApplication::focusWidget(), text); };
    const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    const auto openEditor = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
    // The expected message comes from the same function the set cells use, so a change of its
    // wording needs no change here.
    const std::string refusal = SetCellRefusalText("-5(0)", SetCellGrid::kTournamentGrid);
    // Tab goes down a line's two rows, column by column.
    for (const char* typed : {"99(5)", "3", "96/5", "2", "wr (5)"}) {
        type(typed);
        tab();
    }
    ASSERT_EQ(singles->Current(), (GridCell{5, 2}));
    type("-5(0)");
    boxes.Answer(MsgOk);
    tab();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{refusal});
    EXPECT_EQ(singles->Current(), (GridCell{5, 2}));
    ASSERT_NE(openEditor(), nullptr);
    EXPECT_EQ(openEditor()->text(), "-5(0)");
    // The text stays as typed with the cursor behind it and nothing selected, so the next key
    // corrects the entry instead of replacing it.
    EXPECT_EQ(openEditor()->cursorPosition(), openEditor()->text().size());
    EXPECT_FALSE(openEditor()->hasSelectedText());
    {
        SCOPED_TRACE("leaving the grid with the cell still open refuses it too");
        boxes.Clear();
        boxes.Answer(MsgOk);
        Control<QListWidget>("lbSinglesRoster")->setFocus();
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{refusal});
        EXPECT_TRUE(singles->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(singles->Current(), (GridCell{5, 2}));
        // The first set's cell holds a valid "99(5)", yet it is not stored either: one refused
        // cell keeps the whole grid out of the match.
        EXPECT_EQ(game->singles[0].sets[0][0], 0);  // nothing stored
    }
    openEditor()->setText("5(0)");
    boxes.Clear();
    tab();
    EXPECT_TRUE(boxes.Texts().empty()) << ::testing::PrintToString(boxes.Texts());
    ASSERT_TRUE(tour->ApplyTournament()) << ::testing::PrintToString(boxes.Texts());
    const SinglesLineRecord& line = game->singles[0];
    // The first index of sets and ties is the side, the second the set. "99(5)" was typed for side
    // 0 in set 0 and is shown as "wd (5)"; "96/5" and "wr (5)" in the next two sets both give 96
    // with a tie-break of 5 and are shown alike. "5(0)" has no tie-break to show, so its cell
    // reads "5".
    EXPECT_EQ(line.sets[0][0], 99);
    EXPECT_EQ(line.ties[0][0], 5);
    EXPECT_EQ(line.sets[1][0], 3);
    EXPECT_EQ(line.sets[0][1], 96);
    EXPECT_EQ(line.ties[0][1], 5);
    EXPECT_EQ(line.sets[0][2], 96);
    EXPECT_EQ(line.ties[0][2], 5);
    EXPECT_EQ(line.sets[1][2], 5);
    EXPECT_EQ(line.ties[1][2], 0);
    EXPECT_EQ(Cell(singles, 3, 1), "wd (5)");
    EXPECT_EQ(Cell(singles, 4, 1), "wr (5)");
    EXPECT_EQ(Cell(singles, 5, 1), "wr (5)");
    EXPECT_EQ(Cell(singles, 5, 2), "5");
    // Shown and stored again, the file stays as it is.
    const std::string saved = ReadFile(MatchPath("T7"));
    tour->BindTournament(game.get());
    ASSERT_TRUE(tour->ApplyTournament());
    EXPECT_EQ(ReadFile(MatchPath("T7")), saved);

    {
        SCOPED_TRACE("a store refuses a cell left so; the cell is shown on its page");
        boxes.Clear();
        TTourGrid* doubles = Grid("sgDoubles");
        // The focus leaves the singles grid first, so that the refusals below come from the store
        // and not from a cell being left.
        Control<QPushButton>("btnApply")->setFocus();
        // Written straight into the item, the negative number gets past the check made when a cell
        // is left. It now stands in the grid and has to be caught by whatever stores the grid. The
        // change is counted by hand, so that the report button has something to save first.
        SetCell(doubles, 5, 2, "-2");
        tour->SomethingChanged();
        for (const char* button : {"btnApply", "btnDone", "btnBox1"}) {
            SCOPED_TRACE(button);
            boxes.Answer(MsgOk);
            Click(button);
            EXPECT_TRUE(tour->isVisible());
            EXPECT_EQ(Control<QTabWidget>("pgResults")->currentWidget(), Control<QWidget>("tbDoubles"));
            EXPECT_TRUE(doubles->isAncestorOf(QApplication::focusWidget()));
            EXPECT_EQ(doubles->Current(), (GridCell{5, 2}));
            ASSERT_NE(openEditor(), nullptr);
            EXPECT_EQ(openEditor()->text(), "-2");
            EXPECT_FALSE(openEditor()->hasSelectedText());
        }
        boxes.Answer(MsgOk);
        // A line command also stores the grids before it moves lines. As the store is refused, no
        // line is inserted, and the text to be corrected stays where it was.
        tour->DoublesInsertBlankClick();  // the grids are not filled again
        EXPECT_EQ(Cell(doubles, 5, 2), "-2");
        const std::string negative = SetCellRefusalText("-2", SetCellGrid::kTournamentGrid);
        // Four refusals: one for each of the three buttons and one for the line command. None of
        // them may touch the saved file or write a report.
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{negative, negative, negative, negative}));
        EXPECT_EQ(ReadFile(MatchPath("T7")), saved);
        EXPECT_FALSE(std::filesystem::exists(gConfig.reportsDir + "/game.box"));
        EXPECT_EQ(game->doubles[0].sets[1][1], 0);
    }
    SetCell(Grid("sgDoubles"), 5, 2, "2");
    boxes.Clear();
    ASSERT_TRUE(tour->ApplyTournament()) << ::testing::PrintToString(boxes.Texts());
    // Doubles sets begin at column 4, so column 5 is the second set, and row 2 is the second side:
    // sets[1][1].
    EXPECT_EQ(game->doubles[0].sets[1][1], 2);
    tour->close();
}

TEST_F(TourEntryTest, RosterEntriesDropOnlyFromPlainListsAndColumnButtonsSetBothLists) {
    tour->BindTournament(game.get());
    IncludeTeam(0);
    IncludePlayer(0);
    {
        SCOPED_TRACE("which sources a grid accepts");
        // The tabbed list box and the edit belong to no window here; they serve just as drag
        // sources. A drag from another program has no source widget, which Qt gives as a null
        // pointer, and the handler has to refuse that without using it.
        TRzTabbedListBox tabbed;
        QLineEdit edit;
        const struct {
            QObject* source;
            bool accepted;
            const char* what;
        } sources[] = {
            {Control<QListWidget>("lbSinglesRoster"), true, "the singles roster list"},
            {Control<QListWidget>("lbDoublesRoster"), true, "the doubles roster list"},
            {Control<QListWidget>("lbTeamRoster"), true, "another plain list"},
            {&tabbed, false, "a line-up list of the results-entry window"},
            {&edit, false, "an edit"},
            {nullptr, false, "another program"},
        };
        for (const auto& c : sources) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(tour->sgSinglesDragOver(c.source), c.accepted);
            EXPECT_EQ(tour->sgDoublesDragOver(c.source), c.accepted);
        }
    }
    {
        SCOPED_TRACE("a drop fills the row's team and player and counts one change");
        const QString entry = Control<QListWidget>("lbDoublesRoster")->item(0)->text();
        const int before = tour->ChangeCount();
        // The second argument chooses the partner in the doubles grid: with true the name goes to
        // column 3 and column 2 stays blank. The dropped text is the list's whole entry, from
        // which both the team id and the name are taken. Row 4 is the second row of a line, so the
        // team is entered beside that side's players.
        tour->sgDoublesDragDrop(4, true, entry);
        EXPECT_EQ(Cell(Grid("sgDoubles"), 1, 4), "ABC");
        EXPECT_EQ(Cell(Grid("sgDoubles"), 3, 4), "ADAMS, AMY");
        EXPECT_EQ(Cell(Grid("sgDoubles"), 2, 4), "");
        tour->sgSinglesDragDrop(1, false, entry);
        EXPECT_EQ(Cell(Grid("sgSingles"), 2, 1), "ADAMS, AMY");
        EXPECT_EQ(tour->ChangeCount(), before + 2);
    }
    {
        SCOPED_TRACE("every column button sets both roster lists");
        auto* singles = Control<TColumnsListBox>("lbSinglesRoster");
        auto* doubles = Control<TColumnsListBox>("lbDoublesRoster");
        // The buttons stand above both grids, and either set has to act on both lists. No count
        // follows itself in the order 5, 3, 6, 4, also not from the singles buttons to the doubles
        // ones, so a later button that does nothing is noticed.
        for (const char* tab : {"Singles", "Doubles"})
            for (int n : {5, 3, 6, 4}) {
                const std::string button = std::string("btnCol") + tab + std::to_string(n);
                SCOPED_TRACE(button);
                Click(button.c_str());
                EXPECT_EQ(singles->Columns(), n);
                EXPECT_EQ(doubles->Columns(), n);
            }
    }
}

TEST_F(TourEntryTest, BoxScoreSavesPendingChangesFirst) {
    tour->BindTournament(game.get());
    tour->show();
    Control<QLineEdit>("edGameId")->setText("TBOX");
    SetCell(Grid("sgSingles"), 0, 1, "fi");
    SetCell(Grid("sgSingles"), 2, 1, "ADAMS, AMY");
    // SetCell counts no change, so one is reported by hand; without it the report would be written
    // without a save.
    tour->SomethingChanged();
    const std::string report = gConfig.ReportFilePath("game.box");
    std::filesystem::create_directories(std::filesystem::path(report).parent_path());
    Click("btnBox1");
    EXPECT_EQ(tour->ChangeCount(), 0);
    ASSERT_TRUE(std::filesystem::exists(MatchPath("TBOX")));
    EXPECT_NE(ReadFile(MatchPath("TBOX")).find("ADAMS, AMY"), std::string::npos);
    EXPECT_NE(ReadFile(report).find("Tournament Results"), std::string::npos);
    // Without a change the report is written again without a save.
    std::filesystem::remove(report);
    // With both files gone, the second click shows what it writes by itself: the report comes back
    // and the match file does not, since no change is pending.
    std::filesystem::remove(MatchPath("TBOX"));
    Click("btnBox1");
    EXPECT_TRUE(std::filesystem::exists(report));
    EXPECT_FALSE(std::filesystem::exists(MatchPath("TBOX")));
    tour->close();
}

namespace {

// Sends the key to the widget that has the focus at this moment, so a key that moves the focus has
// its effect on the next call. With no focus a failure is recorded and no key is sent.
void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused) return ADD_FAILURE() << "nothing has the focus";
    QTest::keyClick(focused, key, mods);
}

// Gives list the focus with row current but not selected, as after Tab.
void FocusRow(QListWidget* list, int row) {
    list->setFocus();
    // With nothing selected, a key handler has to go by the current row to find its entry.
    // NoUpdate moves that row without selecting it again.
    list->clearSelection();
    list->selectionModel()->setCurrentIndex(list->model()->index(row, 0), QItemSelectionModel::NoUpdate);
}

}  // namespace

// Enter and Space on a team roster name include the player as a click does;
// Enter on a team adds a new player to it as a double-click does; Enter on a
// roster list above a grid fills the grid's current row as a double-click
// does, and the focus stays in the list for the next player.
TEST_F(TourEntryTest, RosterRowsAnswerEnterAsAClickOrDoubleClickDoes) {
    tour->BindTournament(game.get());
    tour->show();
    tour->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tour.get()));
    tour->ShowPage("tbRoster");
    IncludeTeam(0);
    auto* teamRoster = Control<QListWidget>("lbTeamRoster");
    EXPECT_TRUE(teamRoster->toolTip().contains("Enter or Space"));
    {
        SCOPED_TRACE("Enter, Space and the keypad's Enter include the current player");
        FocusRow(teamRoster, 0);
        Press(Qt::Key_Return);
        Press(Qt::Key_Down);
        Press(Qt::Key_Space);
        Press(Qt::Key_Down);
        Press(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(Items("lbTourRoster"),
                  (QStringList{"ABC      ADAMS, AMY", "ABC      BAKER, BEA", "ABC      COLE, CY"}));
        EXPECT_EQ(tour->ChangeCount(), 4);  // the team and three players
    }
    {
        SCOPED_TRACE("Enter on a team opens the new player dialog for it");
        QString caption;
        WhenShown<TformEdPlayer>([&caption](TformEdPlayer& d) {
            caption = d.windowTitle();
            // The dialog is dismissed, so no player is added, and the change count checked at the
            // end stays at the team, the three players and the fills.
            d.reject();
        });
        FocusRow(Control<QListWidget>("lbTeams"), 0);
        Press(Qt::Key_Return);
        EXPECT_TRUE(caption.contains("ABC")) << caption.toStdString();
        tour->activateWindow();  // back from the dialog
        ASSERT_TRUE(QTest::qWaitForWindowActive(tour.get()));
    }
    // In singles the cursor keeps its column and moves down a row with each fill: started in the
    // team column at {1, 1}, it ends at {1, 3}, while the names go to column 2 all the same. In
    // doubles it moves from the first partner to the second in the same row and then to the next
    // row, from {2, 3} to {2, 4}.
    const struct {
        const char* page;
        const char* list;
        const char* grid;
        GridCell start;
        GridCell filled[2];  // where the first and the second player went
        GridCell cursor;  // the grid's cursor afterwards
    } fills[] = {
        {"tbSingles", "lbSinglesRoster", "sgSingles", {1, 1}, {{2, 1}, {2, 2}}, {1, 3}},
        {"tbDoubles", "lbDoublesRoster", "sgDoubles", {2, 3}, {{2, 3}, {3, 3}}, {2, 4}},
    };
    for (const auto& f : fills) {
        SCOPED_TRACE(f.list);
        tour->ShowPage(f.page);
        TTourGrid* grid = Grid(f.grid);
        grid->setFocus();
        grid->SetCurrent(f.start);
        auto* list = Control<QListWidget>(f.list);
        EXPECT_TRUE(list->toolTip().contains("press Enter"));
        FocusRow(list, 0);
        Press(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), list);
        Press(Qt::Key_Down);
        Press(Qt::Key_Return);
        EXPECT_EQ(Cell(grid, f.filled[0].column, f.filled[0].row), "ADAMS, AMY");
        EXPECT_EQ(Cell(grid, f.filled[1].column, f.filled[1].row), "BAKER, BEA");
        EXPECT_EQ(Cell(grid, kTourTeamColumn, f.filled[0].row), "ABC");
        EXPECT_EQ(grid->Current(), f.cursor);
    }
    // Four changes from the roster page (one team, three players) and two fills in each of the two
    // grids make eight.
    EXPECT_EQ(tour->ChangeCount(), 8);  // the team, three players, and each fill
    boxes.Answer(MsgYes);
    tour->btnCancelClick();
}

// A roster name double-clicked (or Enter pressed on it) while the grid's
// cursor stands on a heading line goes to the next result line: the
// heading's texts stay, the fill counts as a change, and Apply saves both.
// With no result line below the heading nothing is filled and a message
// says why.
TEST_F(TourEntryTest, ARosterFillPassesOverAHeadingAndCountsAsAChange) {
    // A "-" as round text marks a heading line. The lines are written into the match before it is
    // bound, so the window shows them as loaded ones and counts no change for them.
    for (auto* lines : {&game->singles[0].asflight, &game->doubles[0].asflight}) SetField(*lines, "-");
    SetField(game->singles[0].name[0], "Flight 1");
    SetField(game->singles[0].name[1], "Section A");
    SetField(game->doubles[0].name[0], "Flight 1");
    SetField(game->singles[1].asflight, "R16");
    tour->BindTournament(game.get());
    tour->show();
    tour->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tour.get()));
    IncludeTeam(0);
    IncludePlayer(0);
    IncludePlayer(1);
    int changes = tour->ChangeCount();
    {
        SCOPED_TRACE("a double-click with the mouse, the cursor on the flight's title");
        tour->ShowPage("tbSingles");
        TTourGrid* singles = Grid("sgSingles");
        singles->SetCurrent({2, 1});
        auto* list = Control<QListWidget>("lbSinglesRoster");
        const QPoint at = list->visualItemRect(list->item(0)).center();
        // Sends press, release and double-click to the list's viewport, which is the widget that
        // receives the mouse in a Qt item view. The place is taken from the row's own rectangle,
        // so it does not depend on the font or the row height.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(Cell(singles, 2, 1), "Flight 1");
        EXPECT_EQ(Cell(singles, 2, 2), "Section A");
        EXPECT_EQ(Cell(singles, kTourTeamColumn, 1), "");
        EXPECT_EQ(Cell(singles, kTourTeamColumn, 3), "ABC");
        EXPECT_EQ(Cell(singles, 2, 3), "ADAMS, AMY");
        // The fill went to row 3, the first row of the line below the heading, and the cursor
        // moved down from there to the opponent, not from the heading where it stood.
        EXPECT_EQ(singles->Current(), (GridCell{2, 4}));
        EXPECT_EQ(tour->ChangeCount(), ++changes);
    }
    {
        SCOPED_TRACE("Enter, the cursor on player 2 of a doubles heading");
        tour->ShowPage("tbDoubles");
        TTourGrid* doubles = Grid("sgDoubles");
        doubles->setFocus();
        doubles->SetCurrent({3, 1});
        FocusRow(Control<QListWidget>("lbDoublesRoster"), 1);
        Press(Qt::Key_Return);
        EXPECT_EQ(Cell(doubles, 2, 1), "Flight 1");
        EXPECT_EQ(Cell(doubles, 3, 1), "");
        // Although the cursor stood on the second partner, the player becomes the first partner of
        // the result line, and the cursor goes on to the second one.
        EXPECT_EQ(Cell(doubles, 2, 3), "BAKER, BEA");
        EXPECT_EQ(doubles->Current(), (GridCell{3, 3}));
        EXPECT_EQ(tour->ChangeCount(), ++changes);
    }
    {
        SCOPED_TRACE("a heading on the last line: nothing filled, a message");
        tour->ShowPage("tbSingles");
        TTourGrid* singles = Grid("sgSingles");
        SetCell(singles, 0, LineFirstRow(kSinglesLines - 1), "-");
        SetCell(singles, 2, LineFirstRow(kSinglesLines - 1), "Final");
        // The cursor stands in the second row of the last line, whose "-" is in the first. Both
        // rows have to be taken as the heading, and there is no further line to pass on to.
        singles->SetCurrent({2, LineFirstRow(kSinglesLines - 1) + 1});
        boxes.Clear();
        boxes.Answer(MsgOk);
        auto* list = Control<QListWidget>("lbSinglesRoster");
        list->setCurrentRow(1);
        tour->lbSinglesRosterDblClick();
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"No result line follows this heading line: choose a "
                                                          "result line for the player."});
        EXPECT_EQ(Cell(singles, 2, LineFirstRow(kSinglesLines - 1)), "Final");
        EXPECT_EQ(Cell(singles, 2, LineFirstRow(kSinglesLines - 1) + 1), "");
        EXPECT_EQ(tour->ChangeCount(), changes);
    }
    Control<QLineEdit>("edGameId")->setText("THDG");
    Click("btnApply");
    EXPECT_EQ(tour->ChangeCount(), 0);
    EXPECT_EQ(FieldText(game->singles[0].name[0]), "Flight 1");
    EXPECT_EQ(FieldText(game->singles[1].name[0]), "ADAMS, AMY");
    EXPECT_EQ(FieldText(game->doubles[0].name[0]), "Flight 1");
    EXPECT_EQ(FieldText(game->doubles[1].name[0]), "BAKER, BEA");
    const std::string saved = ReadFile(MatchPath("THDG"));
    EXPECT_NE(saved.find("Flight 1"), std::string::npos);
    EXPECT_NE(saved.find("ADAMS, AMY"), std::string::npos);
    tour->close();
}

// The line commands of the grids' menus answer their keys while a cell is
// being edited; none counts a change.
TEST_F(TourEntryTest, GridMenuCommandsAnswerTheirKeysFromTheCellEditor) {
    tour->BindTournament(game.get());
    tour->show();
    tour->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tour.get()));
    tour->ShowPage("tbSingles");
    TTourGrid* singles = Grid("sgSingles");
    SetCell(singles, 0, LineFirstRow(0), "R1");
    SetCell(singles, 0, LineFirstRow(1), "R2");
    singles->setFocus();
    singles->SetCurrent({3, LineFirstRow(1)});
    // The keys below have to reach the window's commands although a text editor has the focus.
    // QLineEdit has a use of its own for some of them: Ctrl+Del, for one, deletes to the end of
    // the word.
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* line1;  // the round texts of lines 1 and 2 afterwards
        const char* line2;
    } steps[] = {
        {"Ctrl+H: Insert heading line", Qt::Key_H, Qt::ControlModifier, "-", "R2"},
        {"Ctrl+Del: Delete this line", Qt::Key_Delete, Qt::ControlModifier, "R2", ""},
        {"Ins: Insert blank line", Qt::Key_Insert, Qt::NoModifier, "", "R2"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        Press(s.key, s.mods);
        EXPECT_EQ(Cell(singles, 0, LineFirstRow(1)), s.line1);
        EXPECT_EQ(Cell(singles, 0, LineFirstRow(2)), s.line2);
        EXPECT_EQ(Cell(singles, 0, LineFirstRow(0)), "R1");
    }
    EXPECT_EQ(tour->ChangeCount(), 0);

    tour->ShowPage("tbDoubles");
    TTourGrid* doubles = Grid("sgDoubles");
    doubles->setFocus();
    doubles->SetCurrent({2, 1});
    bool asked = false;
    WhenShown<TformTourHdg>([&asked](TformTourHdg& d) {
        asked = true;
        d.btnCancelClick();
    });
    Press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(asked) << "Ctrl+G: Generate headings";
    tour->btnCancelClick();
}

// A team's roster that could not be read whole: choosing the team in the
// tournament says so, and its roster list holds the players read before the
// damage; the list filled again for the same team says nothing more.
TEST_F(TourEntryTest, ADamagedRosterIsNamedWhenItsTeamIsChosen) {
    const std::string path = gConfig.dataDir + "/ABC.xtr";
    const std::string whole = testsupport::ReadBytes(path);
    // Finds where the third player's record starts: the search goes back from the name to the
    // nearest "<player" before it. Damage placed there leaves the records of Adams and Baker
    // whole.
    const std::size_t third = whole.rfind("<player", whole.find("COLE, CY"));
    tour->BindTournament(game.get());
    IncludeTeam(0);
    IncludeTeam(1);
    ASSERT_EQ(Items("lbTeams"), (QStringList{"ABC      Abbot College", "XYZ      Xavier State"}));
    for (const testsupport::FileDamage& damage : testsupport::kFileDamages) {
        SCOPED_TRACE(damage.name);
        // Some kinds of damage leave the records before them readable, others spoil the whole
        // file. In the first case the first two players are expected, in the second an empty list.
        const bool placed = damage.KeepsRecordsBefore();
        testsupport::PlaceDamaged(path, damage, whole, third);
        // Notes what lies at the path before the team is chosen. Reading a damaged roster must
        // leave it as it was found, neither repaired nor overwritten.
        const std::string before = testsupport::WhatLiesAt(path);
        // Goes to the other team first, so that choosing ABC is a change of team in every round
        // and its roster is read again from the file just damaged.
        Select("lbTeams", 1);
        boxes.Clear();
        boxes.Answer(MsgOk);
        Select("lbTeams", 0);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string("The roster of team ABC is shown as far as it "
                                                                      "could be read: ABC.xtr ") +
                                                          damage.refusal + "."});
        EXPECT_EQ(Items("lbTeamRoster"), placed ? (QStringList{"ADAMS, AMY", "BAKER, BEA"}) : QStringList{});
        tour->lbTeamsClick();
        EXPECT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(testsupport::WhatLiesAt(path), before);
    }
}

// The roster list above each results grid answers its label's key
// (Alt+T, shown underlined), and Tab or Ctrl+Tab in it goes back to the
// grid below; Ctrl+Tab no longer turns to the other results page.
// Ctrl+Shift+Tab leaves it for the buttons above, as Shift+Tab does.
TEST_F(TourEntryTest, TheRosterListAboveAGridAnswersItsKeyAndGoesBackToTheGrid) {
    tour->BindTournament(game.get());
    IncludeTeam(0);
    IncludePlayer(0);
    tour->show();
    tour->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tour.get()));
    auto* pages = Control<QTabWidget>("pgResults");
    for (const bool doubles : {false, true}) {
        SCOPED_TRACE(doubles ? "doubles" : "singles");
        TTourGrid* grid = Grid(doubles ? "sgDoubles" : "sgSingles");
        auto* list = Control<QListWidget>(doubles ? "lbDoublesRoster" : "lbSinglesRoster");
        QWidget* page = Control<QWidget>(doubles ? "tbDoubles" : "tbSingles");
        EXPECT_EQ(Control<QLabel>(doubles ? "lblDoublesRoster" : "lblSinglesRoster")->text(), "&Tournament roster:");
        const struct {
            const char* what;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            QWidget* to;
        } leaves[] = {
            {"Tab", Qt::Key_Tab, Qt::NoModifier, grid},
            {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, grid},
            {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier,
             Control<QPushButton>(doubles ? "btnDoublesHeadings" : "btnSinglesHeadings")},
        };
        for (const auto& leave : leaves) {
            SCOPED_TRACE(leave.what);
            // Alt+S and Alt+D turn to the singles and doubles pages and put the focus in the grid
            // there. Every round starts from the grid this way, so one round does not depend on
            // where the last one left the focus.
            QTest::keyClick(tour.get(), doubles ? Qt::Key_D : Qt::Key_S, Qt::AltModifier);
            ASSERT_EQ(pages->currentWidget(), page);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus == grid || grid->isAncestorOf(focus));
            // Both pages use T for their roster label. The key must reach the list of the page
            // that is showing.
            QTest::keyClick(focus, Qt::Key_T, Qt::AltModifier);
            ASSERT_EQ(QApplication::focusWidget(), list);
            QTest::keyClick(list, leave.key, leave.modifiers);
            focus = QApplication::focusWidget();
            EXPECT_TRUE(focus == leave.to || leave.to->isAncestorOf(focus))
                << (focus ? focus->objectName().toStdString() : "no focus");
            EXPECT_EQ(pages->currentWidget(), page);
        }
    }
    EXPECT_TRUE(testsupport::AccessKeyClashes(*tour).isEmpty())
        << testsupport::AccessKeyClashes(*tour).join("\n").toStdString();
    boxes.Answer(MsgYes);
    tour->btnCancelClick();
}

// A command chosen from a results grid's context menu by key leaves the
// focus in the grid, framed, also one that opened a dialog while the menu
// held the focus (the grid's cell editor, which had it, is closed by then).
TEST_F(TourEntryTest, AChoiceFromAGridsMenuLeavesTheGridFocused) {
    tour->BindTournament(game.get());
    tour->show();
    tour->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tour.get()));
    TTourGrid* singles = Grid("sgSingles");
    // The menu opens with no entry chosen, so one Down reaches the first. The counts depend on the
    // order of the menu's entries; the check of the active entry's text notices a change of that
    // order before a wrong command is run.
    const struct {
        const char* command;
        int downs;  // from the menu's top, to the command
        bool dialog;
    } kCases[] = {
        {"Insert blank line", 1, false},
        {"Insert heading line", 2, false},
        {"Delete this line", 3, false},
        {"Generate headings", 4, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.command);
        QTest::keyClick(tour.get(), Qt::Key_S, Qt::AltModifier);
        singles->SetCurrent({2, 3});
        ASSERT_TRUE(singles->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == singles);
        // Shift+F10 is the usual key for a context menu. It goes to the focused widget, which can
        // be the cell's editor, and has to bring up the grid's menu rather than the editor's own.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < c.downs; ++i) QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction()->text(), c.command);
        // Set before Return is pressed, because the key opens the dialog and waits for it. The
        // commands without a dialog must not leave such a script behind.
        if (c.dialog) WhenShown<TformTourHdg>([](TformTourHdg& d) { d.reject(); });
        QTest::keyClick(menu, Qt::Key_Return);
        // The window is active again once a dialog has gone (the window
        // manager's part).
        tour->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tour.get()));
        // Focus changes that were put off until the event loop runs take effect here, before the
        // focus is looked at.
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == singles || singles->isAncestorOf(focus))
            << (focus ? focus->metaObject()->className() : "no focus");
        bool framed = false;
        // The frame is made of widgets named focusMark directly under the grid. Marks that belong
        // to deeper children are left out, and one visible mark is enough.
        for (QWidget* mark : singles->findChildren<QWidget*>("focusMark", Qt::FindDirectChildrenOnly))
            framed = framed || mark->isVisible();
        EXPECT_TRUE(framed);
    }
    boxes.Answer(MsgYes);
    tour->btnCancelClick();
}
