// The team and match pickers, the team information dialog and the roster
// maintenance window, driven offscreen with scripted message boxes.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "FrameQtFixture.h"
#include "frame/EditFile.h"
#include "frame/EditTeam.h"
#include "frame/RosterMaint.h"
#include "frame/TeamPickers.h"
#include "platform/core/Ini.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TabbedListBox.h"
#include "season/GamesList.h"
#include "season/MoxUtilities.h"
#include "season/Roster.h"
#include "season/TeamsList.h"
#include "tests/support/ModalScript.h"

using namespace moxtn;

namespace {

// Value-initialising the record leaves the fields not set here, such as the coach, empty, which is
// why several columns in the expected rows below are blank.
TeamRecord Team(const char* id, const char* name, bool conf = false, const char* site = "") {
    TeamRecord t{};
    CopyField(t.id, id);
    CopyField(t.name, name);
    CopyField(t.site, site);
    t.confteam = conf ? 1 : 0;
    return t;
}

// An access key, pressed where the focus is in window; its button clicks
// itself a moment later, as it shows itself pressed first.
void AltKey(QWidget& window, Qt::Key key) {
    // The key goes to whichever widget has the focus, and Qt reports none while no window of the
    // program is active, so callers wait for the window to become active first.
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    // The wait runs the event loop, and the button's delayed click is delivered inside it. A
    // command that opens a dialog therefore runs within this call, so its answers must be queued
    // beforehand. If no button is down at the first look, the wait ends at once.
    EXPECT_TRUE(QTest::qWaitFor([&window] {
        for (const QPushButton* b : window.findChildren<QPushButton*>())
            if (b->isDown()) return false;
        return true;
    }));
}

// Collects the rows as plain strings, tabs included, so that one comparison checks their order,
// number and columns together.
std::vector<std::string> Lines(const TRzTabbedListBox* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->Line(i));
    return out;
}

// Each test starts with the same three teams in the global directory and in the teams file. They
// are deliberately out of order: NORTH is row 0, ABC row 1 and MID row 2, and the tests select
// rows by these numbers until a sort or a deletion moves them.
class TeamDialogsTest : public FrameQtTest {
protected:
    void SetUp() override {
        FrameQtTest::SetUp();
        std::filesystem::create_directories(gConfig.dataDir);
        gConfig.shortName = "Moxtn";
        // These settings show up again in the tests: the extension in the file name xxteams.xtt,
        // and the teams root as the closing tag before which the editor test inserts a team.
        gConfig.teamsExt = "xtt";
        gConfig.rosterExt = "xtr";
        gConfig.gamesExt = "xtd";
        gConfig.teamsRoot = "tnteams";
        gConfig.gamesRoot = "tngameslist";
        gConfig.rosterRoot = "tnrost";
        // The hook holds a pointer to this fixture, so it must not outlive the test; TearDown
        // clears it. A change from MID to MIDL is recorded as "MID>MIDL".
        FrameHooks().changeTeamIdInGames = [this](const std::string& from, const std::string& to) {
            idChanges.push_back(from + ">" + to);
        };
        // NORTH and MID share a site, with the later name added first, so sorting by site has a
        // tie that the order of adding would settle the wrong way.
        teams().Add(Team("NORTH", "Northern Tech", false, "Oak Hill"));
        teams().Add(Team("ABC", "Abbot College", true, "Abbot"));
        teams().Add(Team("MID", "Midland", false, "Oak Hill"));
        // The file has to exist before a test starts, since tests compare against it or load it
        // anew. A failed assertion here keeps the test body from running.
        ASSERT_TRUE(teams().SaveTeamsList());
    }
    void TearDown() override {
        FrameHooks().changeTeamIdInGames = nullptr;
        // Tests set this hook to lambdas that refer to their local variables, which are gone by
        // now.
        FrameHooks().showRosterForm = nullptr;
        // The directory is global, so matches loaded by one test would still be there in the next.
        gDirectory.games.Clear();
        FrameQtTest::TearDown();
    }
    MoxTeamsList& teams() { return gDirectory.teams; }
    // Reads the disk on each call, so it shows what was really saved and not what the list holds
    // in memory.
    std::string TeamsFile() { return ReadFile(gConfig.dataDir + "/xxteams.xtt"); }
    std::vector<std::string> idChanges;
};

// ---------------------------------------------------------------- pickers

TEST_F(TeamDialogsTest, TeamPickerListsSortsInMemoryAndReturnsTheChoice) {
    TformSelectTeam picker(nullptr);
    EXPECT_EQ(picker.windowTitle(), "Select team");
    // The script is set up before Execute, because Execute returns only when the dialog has
    // closed; the steps run while it is open.
    WhenShown<TformSelectTeam>([](TformSelectTeam& f) {
        EXPECT_EQ(Lines(f.findChild<TRzTabbedListBox*>("lbTeams")),
                  (std::vector<std::string>{" \tNORTH\tNorthern Tech", "c\tABC\tAbbot College", " \tMID\tMidland"}));
        // Sorting by ID gives ABC, MID, NORTH. Row 2, which was MID when the picker opened, is now
        // NORTH, so the index returned counts in the sorted order.
        f.hdrTeamsSectionClick(1);  // "Team ID"
        EXPECT_EQ(f.findChild<TRzTabbedListBox*>("lbTeams")->Line(0), "c\tABC\tAbbot College");
        f.findChild<TRzTabbedListBox*>("lbTeams")->SetItemIndex(2);
        QTest::mouseClick(f.findChild<QPushButton*>("btnOkay"), Qt::LeftButton);
    });
    // Taken before the picker runs, so that a save caused by the sort would show as a difference.
    const std::string before = TeamsFile();
    EXPECT_EQ(picker.Execute(teams()), 2);
    EXPECT_STREQ(teams().TeamAt(2)->id, "NORTH");  // the list itself was sorted
    EXPECT_EQ(TeamsFile(), before);  // but not saved
}

TEST_F(TeamDialogsTest, TeamPickerCancelAndEscapeChooseNothing) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        TformSelectTeam picker(nullptr);
        WhenShown<TformSelectTeam>([escape](TformSelectTeam& f) {
            // A row is marked first, so -1 shows that leaving the dialog discards the mark, not
            // merely that nothing had been chosen.
            f.findChild<TRzTabbedListBox*>("lbTeams")->SetItemIndex(1);
            if (escape)
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                f.btnCancelClick();
        });
        EXPECT_EQ(picker.Execute(teams()), -1);
    }
    // Through the directory's entry point: nothing chosen leaves the current team.
    gDirectory.Team = "MID";
    // The hook ignores the window it is given and opens the picker without an owner, as the test
    // has no main window.
    FrameHooks().selectTeam = [](MoxTeamsList& list, MoxWindow*) { return SelectTeamFromList(list, nullptr); };
    WhenShown<TformSelectTeam>([](TformSelectTeam& f) { f.btnCancelClick(); });
    // The directory's current team changes only with a choice: -1 leaves MID in place, while index
    // 1 below makes it ABC.
    EXPECT_EQ(MoxTeamsList::SelectTeamDialog(teams(), nullptr, true), -1);
    EXPECT_EQ(gDirectory.Team, "MID");
    WhenShown<TformSelectTeam>([](TformSelectTeam& f) {
        f.findChild<TRzTabbedListBox*>("lbTeams")->SetItemIndex(1);
        // The signal is emitted directly, so no mouse position has to be worked out. A double
        // click ends the dialog with that row chosen, without OK.
        emit f.findChild<TRzTabbedListBox*>("lbTeams")->itemDoubleClicked(
            f.findChild<TRzTabbedListBox*>("lbTeams")->item(1));
    });
    EXPECT_EQ(MoxTeamsList::SelectTeamDialog(teams(), nullptr, true), 1);
    EXPECT_EQ(gDirectory.Team, "ABC");
    // TearDown does not clear this hook, so the test does it itself.
    FrameHooks().selectTeam = nullptr;
}

TEST_F(TeamDialogsTest, MatchPickerLoadsTheNamedGamesList) {
    MoxGamesList list;
    list.Add("AB0301", "Mar 1 Abbot at Midland");
    list.Add("AB0308", "Mar 8 Northern at Abbot");
    // The matches are saved from a local list under ABC. The picker can only get them by loading
    // that file into the list passed to Execute.
    ASSERT_TRUE(list.SaveGamesList("ABC"));
    TformMoxSelGame picker(nullptr);
    EXPECT_EQ(picker.windowTitle(), "Select game/match");
    EXPECT_FALSE(picker.findChild<THeaderControl*>("hdrGames")->sectionsClickable());
    WhenShown<TformMoxSelGame>([](TformMoxSelGame& f) {
        EXPECT_EQ(Lines(f.findChild<TRzTabbedListBox*>("lbGames")),
                  (std::vector<std::string>{"AB0301\tMar 1 Abbot at Midland", "AB0308\tMar 8 Northern at Abbot"}));
        // The list opens with the focus, on its first match, marked.
        EXPECT_EQ(f.findChild<TRzTabbedListBox*>("lbGames")->ItemIndex(), 0);
        f.findChild<TRzTabbedListBox*>("lbGames")->SetItemIndex(1);
        // Return in the list confirms the marked row, just as OK does, and the second row gives
        // index 1.
        QTest::keyClick(f.findChild<TRzTabbedListBox*>("lbGames"), Qt::Key_Return);
    });
    EXPECT_EQ(picker.Execute(gDirectory.games, "ABC"), 1);
    // Execute has filled the directory's own list, which stays loaded after the picker has closed.
    EXPECT_EQ(gDirectory.games.Count(), 2);

    TformMoxSelGame again(nullptr);
    WhenShown<TformMoxSelGame>([](TformMoxSelGame& f) {
        f.findChild<TRzTabbedListBox*>("lbGames")->SetItemIndex(0);
        f.btnCancelClick();
    });
    EXPECT_EQ(again.Execute(gDirectory.games, "ABC"), -1);

    // An item made current (as a list given the focus makes one) is
    // selected with it; OK chooses the item the user sees marked.
    TformMoxSelGame focused(nullptr);
    WhenShown<TformMoxSelGame>([](TformMoxSelGame& f) {
        // NoUpdate moves only the current item and leaves the selection alone. Without the list
        // tying the two together, the focus would be on row 1 while ItemIndex still gave row 0,
        // and OK would return the wrong match.
        f.findChild<TRzTabbedListBox*>("lbGames")->selectionModel()->setCurrentIndex(
            f.findChild<TRzTabbedListBox*>("lbGames")->model()->index(1, 0), QItemSelectionModel::NoUpdate);
        EXPECT_EQ(f.findChild<TRzTabbedListBox*>("lbGames")->ItemIndex(), 1);
        QTest::mouseClick(f.findChild<QPushButton*>("btnOkay"), Qt::LeftButton);
    });
    EXPECT_EQ(focused.Execute(gDirectory.games, "ABC"), 1);
}

// ---------------------------------------------------------------- team information

TEST_F(TeamDialogsTest, TeamInformationFieldsAndConfirmedOk) {
    // A copy, so what the dialog writes through the pointer changes this record and not the one in
    // the teams list.
    TeamRecord team = *teams().TeamAt(1);
    TformMoxEditTeam dlg(nullptr, &team);
    EXPECT_EQ(dlg.windowTitle(), "Team information");
    EXPECT_FALSE(dlg.IsNewTeam());
    EXPECT_EQ(dlg.findChild<QLineEdit*>("edTeamId")->text(), "ABC");
    EXPECT_TRUE(dlg.findChild<QCheckBox*>("cbConfTeam")->isChecked());
    const std::vector<std::pair<QLineEdit*, int>> limits = {
        {dlg.findChild<QLineEdit*>("edTeamId"), 8},    {dlg.findChild<QLineEdit*>("edTeamCode"), 8},
        {dlg.findChild<QLineEdit*>("edTeamName"), 30}, {dlg.findChild<QLineEdit*>("edSite"), 40},
        {dlg.findChild<QLineEdit*>("edConf"), 40},     {dlg.findChild<QLineEdit*>("edConfAbb"), 8},
        {dlg.findChild<QLineEdit*>("edCoach"), 20}};
    for (const auto& [edit, limit] : limits) EXPECT_EQ(edit->maxLength(), limit) << edit->objectName().toStdString();

    // The field is emptied first, since it holds ABC. The new ID is then typed key by key, because
    // the change to upper case is expected of typing.
    dlg.findChild<QLineEdit*>("edTeamId")->clear();
    QTest::keyClicks(dlg.findChild<QLineEdit*>("edTeamId"), "ab1");
    EXPECT_EQ(dlg.findChild<QLineEdit*>("edTeamId")->text(), "AB1");  // typed in upper case
    dlg.findChild<QLineEdit*>("edCoach")->setText("Pat Lee");
    dlg.findChild<QCheckBox*>("cbConfTeam")->setChecked(false);
    // The handler is called without showing the dialog. AB1 belongs to no team in the list, so no
    // message box comes up and the fields go into the record.
    dlg.btnOkayClick();
    EXPECT_TRUE(dlg.Ok());
    EXPECT_STREQ(team.id, "AB1");
    EXPECT_STREQ(team.coach, "Pat Lee");
    EXPECT_EQ(team.confteam, 0);
    // Confirming the dialog also leaves an entry for its window in the program's ini file.
    EXPECT_FALSE(platform::IniReadString(gConfig.programIniPath, "Window", "EditTeam", "").empty());
}

TEST_F(TeamDialogsTest, TeamInformationRefusesBadAndDuplicateIds) {
    // A record of zeros has an empty ID, and the dialog takes it as a new team.
    TeamRecord team{};
    TformMoxEditTeam dlg(nullptr, &team);
    EXPECT_TRUE(dlg.IsNewTeam());
    // CON is a device name reserved by Windows, and A.B contains a dot; both are refused when the
    // field is left.
    for (const char* id : {"CON", "A.B"}) {
        SCOPED_TRACE(id);
        boxes.Clear();
        boxes.Answer(MsgOk);
        dlg.findChild<QLineEdit*>("edTeamId")->setText(id);
        // Called directly, as the dialog is not shown and no focus change would trigger it.
        dlg.edTeamIdExit();
        ASSERT_EQ(boxes.Texts().size(), 1u);
        // Searched for within the text, because the message has more in front of this part.
        EXPECT_NE(
            boxes.Texts()[0].find(std::string("\r\rTeam ID '") + id + "' is not allowed - re-enter a new team ID."),
            std::string::npos);
        EXPECT_TRUE(dlg.findChild<QLineEdit*>("edTeamId")->text().isEmpty());
    }
    boxes.Clear();
    // Leaving the field trims the blanks but accepts an ID already in use; the duplicate is found
    // only on OK. The single text expected below shows that leaving the field raised no box.
    dlg.findChild<QLineEdit*>("edTeamId")->setText("  MID ");
    dlg.edTeamIdExit();
    EXPECT_EQ(dlg.findChild<QLineEdit*>("edTeamId")->text(), "MID");
    dlg.findChild<QLineEdit*>("edTeamName")->setText("Another Midland");
    boxes.Answer(MsgOk);
    dlg.btnOkayClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Team ID 'MID' is already in the teams list."});
    EXPECT_FALSE(dlg.Ok());
    EXPECT_STREQ(team.id, "");  // unchanged until a confirmed OK
    dlg.btnCancelClick();
    EXPECT_FALSE(dlg.Ok());
    EXPECT_STREQ(team.name, "");
}

// ---------------------------------------------------------------- roster maintenance

TEST_F(TeamDialogsTest, MaintenanceListAndCommandsThatNeedALine) {
    TformMoxRmaint form(nullptr, &teams());
    EXPECT_EQ(form.windowTitle(), "Moxtn - roster maintenance");
    // The columns are the conference mark, ID, name, a blank one, the site and another blank one.
    // Counted from 0 the site is column 4, the number the sort test uses for its header.
    EXPECT_EQ(form.findChild<TRzTabbedListBox*>("lbTeams")->Line(1), "c\tABC\tAbbot College\t\tAbbot\t");
    // Nothing is marked when the window opens, so each of the three commands shows its own refusal
    // and uses up one answer.
    for (int i = 0; i < 3; ++i) boxes.Answer(MsgOk);
    form.btnRosterClick();
    form.btnEditClick();
    form.btnDeleteClick();
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Select a team roster to edit", "Select a team to edit",
                                                       "Select a team to delete"}));

    std::vector<std::string> opened;
    // The ID is copied into a string, so the record need not outlive the call.
    FrameHooks().showRosterForm = [&](MoxRoster& roster, MoxWindow*) { opened.push_back(roster.team->id); };
    form.findChild<TRzTabbedListBox*>("lbTeams")->SetItemIndex(2);
    // Enter in the list opens the roster of the marked row, as the button does.
    QTest::keyClick(form.findChild<TRzTabbedListBox*>("lbTeams"), Qt::Key_Enter);
    EXPECT_EQ(opened, std::vector<std::string>{"MID"});
}

// By keys alone: the row the list marks is the team the buttons act on,
// also after a command that fills the list anew (Team info, Lookup RPIs, a
// team deleted: the row at its place). "Team roster" (Alt+R) then opens the
// marked team's roster, never "Select a team roster to edit".
TEST_F(TeamDialogsTest, MaintenanceKeepsTheMarkedTeamThroughItsCommands) {
    // With no codes at hand the lookup fails to find some teams and asks about the error log,
    // which is the box its case answers.
    gUtilities.codes.clear();
    gUtilities.codesFound = false;
    gUtilities.launchers.showReport = [](MoxWindow*, const std::string&, const std::string&, int, bool) {};
    // The cases share one teams list, so deleting comes last: the others need MID to be there. In
    // each, the answer or dialog script is set up before the command that uses it.
    const struct {
        const char* command;
        std::function<void(TformMoxRmaint&)> run;
        const char* marked;  // the team marked and opened after it
    } kCases[] = {
        {"Team info",
         [](TformMoxRmaint& form) {
             WhenShown<TformMoxEditTeam>([](TformMoxEditTeam& f) {
                 f.findChild<QLineEdit*>("edTeamName")->setText("Midland State");
                 f.btnOkayClick();
             });
             form.findChild<QPushButton*>("btnEdit")->click();
         },
         "MID"},
        {"Lookup RPIs",
         [this](TformMoxRmaint& form) {
             boxes.Answer(MsgNo);  // no look at the error log
             AltKey(form, Qt::Key_L);
         },
         "MID"},
        {"Delete team",
         [this](TformMoxRmaint& form) {
             // MID is the last of three rows. Once it is deleted there is no row 2, so the mark
             // moves up to row 1, which is ABC.
             boxes.Answer(MsgYes);
             AltKey(form, Qt::Key_D);
         },
         "ABC"},
    };
    std::vector<std::string> opened;
    FrameHooks().showRosterForm = [&](MoxRoster& roster, MoxWindow*) { opened.push_back(roster.team->id); };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.command);
        TformMoxRmaint form(nullptr, &teams());
        form.show();
        form.activateWindow();
        // Needed for AltKey, which sends its keys to the widget with the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        auto* list = form.findChild<TRzTabbedListBox*>("lbTeams");
        list->setFocus(Qt::TabFocusReason);
        // End moves to the last row, MID, with the keyboard alone, so the current row and the
        // marked row have to move together.
        QTest::keyClick(list, Qt::Key_End);
        // The second tab-separated field is the ID: " \tMID\tMidland" gives "MID".
        ASSERT_EQ(QString::fromStdString(list->Line(list->ItemIndex())).section('\t', 1, 1), "MID");
        c.run(form);
        // The window is active again once a dialog has gone (the window
        // manager's part).
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // Fatal on purpose: with nothing marked, the index would be -1 and the reads below would
        // ask for a row that does not exist.
        ASSERT_GE(list->ItemIndex(), 0);
        // Compares the marked row with the one holding the keyboard focus; filling the list anew
        // could restore one and not the other.
        EXPECT_EQ(list->ItemIndex(), list->currentRow());
        EXPECT_EQ(QString::fromStdString(list->Line(list->ItemIndex())).section('\t', 1, 1), c.marked);
        opened.clear();
        // Opening the roster shows which team the button really acts on, which the look of the
        // list alone would not prove.
        AltKey(form, Qt::Key_R);
        EXPECT_EQ(opened, std::vector<std::string>{c.marked});
        boxes.Clear();
    }
    // TearDown clears the roster hook but not this one.
    gUtilities.launchers.showReport = nullptr;
}

TEST_F(TeamDialogsTest, MaintenanceEditWithAnIdChangePushesItIntoTheMatches) {
    TformMoxRmaint form(nullptr, &teams());
    form.findChild<TRzTabbedListBox*>("lbTeams")->SetItemIndex(2);
    WhenShown<TformMoxEditTeam>([](TformMoxEditTeam& f) {
        EXPECT_EQ(f.findChild<QLineEdit*>("edTeamId")->text(), "MID");
        f.findChild<QLineEdit*>("edTeamId")->setText("MIDL");
        f.findChild<QLineEdit*>("edSite")->setText("Midland Park");
        f.btnOkayClick();
    });
    form.btnEditClick();
    // The old and new IDs are passed on once, so that the matches can follow the change of ID.
    EXPECT_EQ(idChanges, std::vector<std::string>{"MID>MIDL"});
    EXPECT_EQ(form.findChild<TRzTabbedListBox*>("lbTeams")->Line(2), " \tMIDL\tMidland\t\tMidland Park\t");
    // The row is still marked after the edit, and the second edit below relies on it, since it
    // selects nothing itself.
    EXPECT_EQ(form.findChild<TRzTabbedListBox*>("lbTeams")->ItemIndex(), 2);
    EXPECT_NE(TeamsFile().find("id=\"MIDL\""), std::string::npos);

    // A cancelled dialog changes and pushes nothing.
    WhenShown<TformMoxEditTeam>([](TformMoxEditTeam& f) {
        f.findChild<QLineEdit*>("edTeamId")->setText("OTHER");
        f.btnCancelClick();
    });
    form.btnEditClick();
    // The count is still 1, from the first edit: the cancelled ID was not passed on.
    EXPECT_EQ(idChanges.size(), 1u);
    EXPECT_STREQ(teams().TeamAt(2)->id, "MIDL");
}

TEST_F(TeamDialogsTest, MaintenanceNewTeamAndDeleteGuard) {
    TformMoxRmaint form(nullptr, &teams());
    WhenShown<TformMoxEditTeam>([](TformMoxEditTeam& f) {
        f.findChild<QLineEdit*>("edTeamId")->setText("NEW");
        f.findChild<QLineEdit*>("edTeamName")->setText("New School");
        f.btnOkayClick();
    });
    form.btnNewClick();
    ASSERT_EQ(form.findChild<TRzTabbedListBox*>("lbTeams")->count(), 4);
    // The new team goes to the end, as row 3, and is already in the file when the command returns.
    EXPECT_EQ(form.findChild<TRzTabbedListBox*>("lbTeams")->Line(3), " \tNEW\tNew School\t\t\t");
    EXPECT_NE(TeamsFile().find("id=\"NEW\""), std::string::npos);

    // These matches are in a local list and in ABC's file, never in the directory's list, so the
    // count of 2 in the refusal must come from the saved file.
    MoxGamesList games;
    games.Add("G1", "one");
    games.Add("G2", "two");
    ASSERT_TRUE(games.SaveGamesList("ABC"));
    form.findChild<TRzTabbedListBox*>("lbTeams")->SetItemIndex(1);
    boxes.Answer(MsgOk);
    form.btnDeleteClick();
    EXPECT_EQ(boxes.Texts().back(), "Cannot delete team 'ABC' - 2 game(s) assigned.");
    EXPECT_EQ(form.findChild<TRzTabbedListBox*>("lbTeams")->count(), 4);

    // NEW has no matches, so this time the command gets as far as its question, and Yes removes
    // the team from both the list and the file.
    form.findChild<TRzTabbedListBox*>("lbTeams")->SetItemIndex(3);
    boxes.Answer(MsgYes);
    form.btnDeleteClick();
    EXPECT_EQ(boxes.Texts().back(), "Delete team NEW (New School)?");
    EXPECT_EQ(form.findChild<TRzTabbedListBox*>("lbTeams")->count(), 3);
    EXPECT_EQ(TeamsFile().find("NEW"), std::string::npos);
}

TEST_F(TeamDialogsTest, MaintenanceHeaderSortRewritesTheTeamsFile) {
    TformMoxRmaint form(nullptr, &teams());
    // Abbot comes first, then the two teams at Oak Hill, with Midland before Northern Tech. A sort
    // that merely kept ties in place would leave NORTH ahead of MID.
    form.hdrTeamsSectionClick(4);  // "Site": same site by name
    EXPECT_EQ(Lines(form.findChild<TRzTabbedListBox*>("lbTeams")),
              (std::vector<std::string>{"c\tABC\tAbbot College\t\tAbbot\t", " \tMID\tMidland\t\tOak Hill\t",
                                        " \tNORTH\tNorthern Tech\t\tOak Hill\t"}));
    const std::string file = TeamsFile();
    // The positions of the IDs in the file give the order saved. Should MID be missing, its
    // position would be npos and this check would pass, but the next one would fail.
    EXPECT_LT(file.find("id=\"ABC\""), file.find("id=\"MID\""));
    EXPECT_LT(file.find("id=\"MID\""), file.find("id=\"NORTH\""));

    form.hdrTeamsSectionClick(0);  // "c": conference teams first
    EXPECT_EQ(form.findChild<TRzTabbedListBox*>("lbTeams")->Line(0).substr(0, 5), "c\tABC");
}

// The teams list saved elsewhere (in "Edit data files", by another program)
// while the program holds it: a save there makes the program read it again
// at once, so team maintenance lists what it added and keeps it; a save in
// the window or the editor over a file saved since it was read writes
// nothing, says so and shows the file as it is now.
TEST_F(TeamDialogsTest, MaintenanceAndTheEditorNeverWriteOverATeamsListSavedElsewhere) {
    const std::string path = gConfig.dataDir + "/xxteams.xtt";
    TformMoxEditFile editor(nullptr, false, path);
    auto* memo = editor.findChild<QPlainTextEdit*>("memoLines");
    QString text = memo->toPlainText();
    // Inserted just before the closing root tag, so the new team is inside the list and comes
    // last, as row 3.
    text.insert(text.indexOf("</tnteams>"), "  <team id=\"EDT\" name=\"Edited In\"/>\n");
    memo->setPlainText(text);
    editor.btnSaveClick();
    // The test loads nothing itself, so finding the team in memory shows that the save in the
    // editor caused the list to be read again.
    ASSERT_TRUE(teams().FindTeam("EDT")) << "read again at the editor's save";

    TformMoxRmaint form(nullptr, &teams());
    auto* list = form.findChild<TRzTabbedListBox*>("lbTeams");
    EXPECT_EQ(list->Line(3), " \tEDT\tEdited In\t\t\t");
    list->SetItemIndex(0);
    WhenShown<TformMoxEditTeam>([](TformMoxEditTeam& f) {
        f.findChild<QLineEdit*>("edCoach")->setText("Coach North");
        f.btnOkayClick();
    });
    // This save goes through because the list was read again after the editor's save. The file
    // then holds both the new coach and the added team.
    form.btnEditClick();
    EXPECT_NE(TeamsFile().find("coach=\"Coach North\""), std::string::npos);
    EXPECT_NE(TeamsFile().find("id=\"EDT\""), std::string::npos);

    // Another program adds a team; the window's next save is refused, the
    // list is read again, and the user is told what to do to have what was
    // not saved.
    struct Refused {
        const char* what;
        std::function<void()> act;
        // The end of the message, which tells the user which step to repeat.
        const char* again;
        const char* then = nullptr;  // a box the command shows after the refusal
    };
    const std::vector<Refused> refused = {
        {"a new team",
         [&form] {
             WhenShown<TformMoxEditTeam>([](TformMoxEditTeam& f) {
                 f.findChild<QLineEdit*>("edTeamId")->setText("NEW");
                 f.findChild<QLineEdit*>("edTeamName")->setText("New School");
                 f.btnOkayClick();
             });
             form.btnNewClick();
         },
         "add the team again"},
        {"an edited team",
         [&form, list] {
             // Set anew, since the refusal before it filled the list again; row 0 is still NORTH.
             list->SetItemIndex(0);
             WhenShown<TformMoxEditTeam>([](TformMoxEditTeam& f) {
                 f.findChild<QLineEdit*>("edCoach")->setText("Coach South");
                 f.btnOkayClick();
             });
             form.btnEditClick();
         },
         "make the change again"},
        {"a deleted team",
         [&form, list] {
             list->SetItemIndex(3);
             // Row 3 is EDT, which has no matches. Only the refusal is expected, without the usual
             // "Delete team" question, so the stale file is noticed before the user is asked.
             form.btnDeleteClick();
         },
         "delete the team again"},
        {"the list sorted", [&form] { form.hdrTeamsSectionClick(2); }, "sort the list again"},
        {"the codes looked up",
         [this, &form] {
             gUtilities.codes.clear();
             gUtilities.codesFound = false;
             // Queued behind the MsgOk given before the command, so OK answers the refusal and No
             // the question about the error log.
             boxes.Answer(MsgNo);  // not the error list
             form.btnLookupClick();
         },
         "look the codes up again", "Some teams were not found - view the error log"},
    };
    int others = 0;
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        {
            // A separate list stands in for the other program. It loads the file first, so its
            // save keeps the teams already there, and it leaves the window's list older than the
            // file.
            MoxTeamsList other;
            other.LoadTeamsList();
            other.Add(Team(("OTH" + std::to_string(++others)).c_str(), "Other Program"));
            ASSERT_TRUE(other.SaveTeamsList());
        }
        // Read after the other save and before the command, so any write by the command would
        // show.
        const std::string theirs = TeamsFile();
        boxes.Clear();
        boxes.Answer(MsgOk);
        r.act();
        std::vector<std::string> expected{
            "The teams list is not saved: xxteams.xtt was changed since it was read "
            "(by another program or window), so it is not written over; it is read "
            "again as it is now; " +
            std::string(r.again) + "."};
        if (r.then != nullptr) expected.push_back(r.then);
        EXPECT_EQ(boxes.Texts(), expected);
        EXPECT_EQ(TeamsFile(), theirs);
        // Four teams were there before the loop, and each pass adds one: in the third pass the
        // list must have 7 rows, the last of them OTH3.
        EXPECT_EQ(list->count(), 4 + others) << "the list as the file holds it now";
        EXPECT_NE(Lines(list).back().find("OTH" + std::to_string(others)), std::string::npos);
    }
    const std::string theirs = TeamsFile();
    EXPECT_EQ(theirs.find("Coach South"), std::string::npos);

    // The editor still holds the file as it saved it: its save is refused
    // too, and it shows the file as it is now.
    memo->appendPlainText("<!-- typed -->");
    boxes.Answer(MsgOk);
    editor.btnSaveClick();
    EXPECT_EQ(boxes.Texts().back(), "Cannot write file \"" + path +
                                        "\": xxteams.xtt was changed since it was read (by another program or "
                                        "window), so it is not written over; it is read again as it is now, without "
                                        "the changes made here; make them again.");
    EXPECT_EQ(TeamsFile(), theirs);
    EXPECT_NE(memo->toPlainText().indexOf("Other Program"), -1);
    // After the file is read again, the text shown counts as unchanged.
    EXPECT_EQ(editor.changeCount, 0);
}

TEST_F(TeamDialogsTest, LookupSavesTheListAndOffersTheErrorList) {
    gUtilities.codes.clear();
    gUtilities.codesFound = false;
    std::vector<std::string> shown;
    gUtilities.launchers.showReport = [&](MoxWindow*, const std::string& file, const std::string& caption, int,
                                          bool modal) {
        shown.push_back(caption + (modal ? " modal" : " modeless"));
        // Checked inside the hook, while the report is being opened; the file must name a team
        // without a code.
        EXPECT_NE(ReadFile(file).find("No code found for MID"), std::string::npos);
    };
    TformMoxRmaint form(nullptr, &teams());
    // With the file gone, finding it later proves that the lookup saved the list. A missing file
    // is not treated as one changed elsewhere: the only box is the question about the log.
    std::filesystem::remove(gConfig.dataDir + "/xxteams.xtt");
    boxes.Answer(MsgNo);
    form.btnLookupClick();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Some teams were not found - view the error log");
    EXPECT_EQ(boxes.Calls()[0].caption, "Lookup RPIs");
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(std::filesystem::exists(gConfig.dataDir + "/xxteams.xtt"));  // saved in any case
    // The codes are still empty, so the second lookup asks again. Yes opens the report once, as a
    // modal window; the No before it opened nothing.
    boxes.Answer(MsgYes);
    form.btnLookupClick();
    gUtilities.launchers.showReport = nullptr;
    EXPECT_EQ(shown, std::vector<std::string>{"RPI lookup errors modal"});
}

}  // namespace
