// Every question of the program whose Yes (or OK) deletes, replaces or throws
// away data: its default button is the answer that keeps the data, and
// Enter pressed on it keeps the data.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>

#include "frame/GameEntry.h"
#include "frame/ImportForms.h"
#include "frame/MainWindow.h"
#include "frame/RosterEditor.h"
#include "frame/RosterMaint.h"
#include "frame/TourEntry.h"
#include "frame/TourGrid.h"
#include "frame/TourHeadings.h"
#include "frame/TourTeamDialog.h"
#include "platform/qt/TabbedListBox.h"
#include "season/FolderCopy.h"
#include "season/MoxUtilities.h"
#include "stats/Season.h"
#include "tests/frame/GameEntryFixture.h"
#include "tests/stats/CareerFixture.h"

using namespace moxtn;

namespace {

// Walks through the questions that guard deletes, overwrites and discarded edits, and checks that
// pressing Enter leaves the data alone. The fixture sets up two match files, a career folder, a
// spare team and the windows that ask. A table then pairs each question with a step that provokes
// it and a check that the data survived. Answers are queued in the scripted message boxes before
// the call that uses them. The cases run in table order on shared windows and files, so a later
// case may rely on what an earlier one left open.
class ConfirmationsTest : public GameEntryTest {
protected:
    void SetUp() override {
        GameEntryTest::SetUp();
        careerDir = careertest::WriteThreeSeasonFolder(start);
        // A saved match M1 (VC at HU), the window closed on it, and another
        // match's file M2.
        OpenSavedMatch("M1");
        entry->close();
        WriteFile(MatchPath("M2"), "other match");
        // A team without matches, which may be deleted.
        gDirectory.teams.Add(Team("ZZ", "Zed College"));
        // Saved to disk as well as added in memory, because the ZZ case later looks for the id in
        // xxteams.xtt too.
        ASSERT_TRUE(gDirectory.teams.SaveTeamsList());
        // Replaced by an empty function before the main window exists, so a call of this hook
        // during its start-up or career load opens nothing.
        FrameHooks().showDirectoryOptions = [](MoxWindow*) {};
        main = std::make_unique<TformMain>();
        main->FormCreate();
        main->LoadCareer();
    }

    void TearDown() override {
        // The hooks are global and hold lambdas set by the cases, so they are cleared here rather
        // than left for the next test.
        FrameHooks().selectGame = nullptr;
        gUtilities.launchers.inputFieldDialog = nullptr;
        // The tournament window was given pointers to the base fixture's entry window and to
        // teamDialog and headings. It has to go before the base TearDown, and before those two
        // members, which are declared after it and so would be destroyed first.
        tour.reset();
        main.reset();
        ResetSeason(gSeason);
        ResetSeason(gCareerSeasons);
        ResetSeason(gCareer);
        GameEntryTest::TearDown();
    }

    // A tournament with one team and one of its players, its window open.
    void OpenTournament() {
        tourGame = std::make_unique<MoxtnGame>();
        tourGame->format = 1;
        tourGame->tournament = 1;
        tour = std::make_unique<TformTourEntry>(nullptr, entry.get());
        tour->SetDialogs(&teamDialog, &headings);
        tour->BindTournament(tourGame.get());
        tour->show();
        // Picks which team the Add button brings in: 0 gives VC here, and a later case sets 1 to
        // get HU.
        nextTeam = 0;
        Find<QPushButton>(*tour, "btnTeamsAdd")->click();
        auto* roster = Find<QListWidget>(*tour, "lbTeamRoster");
        roster->setCurrentRow(0);
        // setCurrentRow does not emit itemClicked, so the signal is sent by hand to put the player
        // on the tournament roster.
        emit roster->itemClicked(roster->item(0));
    }
    int Rows(const char* list) { return Find<QListWidget>(*tour, list)->count(); }

    std::string careerDir;
    std::unique_ptr<TformMain> main;
    std::unique_ptr<MoxtnGame> tourGame;
    std::unique_ptr<TformTourEntry> tour;
    TformEdTeam teamDialog;
    TformTourHdg headings;
};

// New cases must respect the order of the table. For example, the tournament cases need the window
// opened by the first of them, and the import case closes it again.
TEST_F(ConfirmationsTest, EnterOnADestructiveQuestionKeepsTheData) {
    // Read before any case runs, so the delete and restore cases compare against the untouched
    // match file.
    const std::string m1 = ReadFile(MatchPath("M1"));
    const std::string season2003 = CareerSeasonFilePath(careerDir, "2003-04");
    struct Case {
        const char* question;  // the start of its text
        std::function<void()> ask;  // asks it, with Enter (and OK to what follows) queued
        std::function<bool()> kept;
    };
    const Case cases[] = {
        {"M2 already exists -- Continue?",
         [&] {
             // The entry window stays bound to M1 for the next cases. Keeping the data here means
             // two things: M2's file is unchanged and the id field has gone back from M2 to M1.
             game->Load("M1");
             entry->BindGame(game.get(), true);
             SetEdit("edGameId", "M2");
             boxes.PressEnter();
             boxes.Answer(MsgOk);  // "Re-enter game-id"
             entry->edGameIdExit();
         },
         [&] {
             return ReadFile(MatchPath("M2")) == "other match" && Find<QLineEdit>(*entry, "edGameId")->text() == "M1";
         }},
        {"M2 already exists -- Continue?",
         [&] {
             // The id field is never left, so the question has to come from ApplyChanges itself.
             // Its false result shows that nothing was applied, and no "Re-enter game-id" box is
             // queued for this path.
             SetEdit("edGameId", "M2");  // typed, the edit not left
             entry->SomethingChanged();
             boxes.PressEnter();
             EXPECT_FALSE(entry->ApplyChanges());
         },
         [&] { return ReadFile(MatchPath("M2")) == "other match"; }},
        {"Cancel changes?",
         [&] {
             // The id is put back to M1 first, so the M2 typed in the case before plays no part in
             // this one.
             SetEdit("edGameId", "M1");
             entry->show();
             entry->SomethingChanged();
             boxes.PressEnter();
             Find<QPushButton>(*entry, "btnCancel")->click();
         },
         [&] { return entry->isVisible() && Counter() > 0; }},
        {"Delete player ADAMS, AL?",
         [&] {
             // Row 0 of the home list is the first player of side 1, which is why the check reads
             // players[1][0].
             auto* home = Find<TRzTabbedListBox>(*entry, "lbSinglesHome");
             home->SetItemIndex(0);
             boxes.PressEnter();
             Find<QAction>(*entry, "pHdelete")->trigger();
         },
         [&] { return !FieldBlank(game->players[1][0].name); }},
        {"Delete match M1 - ",
         [&] {
             // This Yes is used up by btnCancelClick before Enter is queued. Queued the other way
             // round, Enter would go to "Cancel changes?" and Yes would delete the match.
             boxes.Answer(MsgYes);  // "Cancel changes?" of the entry window left open
             entry->btnCancelClick();
             // Stands in for the match picker: it loads the list it is handed and returns the
             // position of M1, so the delete goes straight to its question.
             FrameHooks().selectGame = [](MoxGamesList& list, MoxWindow*, const std::string& name) {
                 list.LoadGamesList(name);
                 return list.Find("M1");
             };
             boxes.PressEnter();
             Find<QPushButton>(*main, "btnDelete")->click();
         },
         [&] {
             // The list is loaded afresh from disk, so the check covers the saved games list as
             // well as the match file.
             MoxGamesList games;
             games.LoadGamesList("xxgames");
             return ReadFile(MatchPath("M1")) == m1 && games.Find("M1") >= 0;
         }},
        {"Delete team ZZ (Zed College)?",
         [&] {
             TformMoxRmaint form(nullptr, &gDirectory.teams);
             // The tabs around ZZ match the id column alone, not a name that happens to contain
             // those letters.
             for (int i = 0; i < form.findChild<TRzTabbedListBox*>("lbTeams")->count(); ++i)
                 if (form.findChild<TRzTabbedListBox*>("lbTeams")->Line(i).find("\tZZ\t") != std::string::npos)
                     form.findChild<TRzTabbedListBox*>("lbTeams")->SetItemIndex(i);
             boxes.PressEnter();
             form.btnDeleteClick();
         },
         [&] {
             return gDirectory.teams.FindTeam("ZZ") != nullptr &&
                    ReadFile(gConfig.dataDir + "/xxteams.xtt").find("ZZ") != std::string::npos;
         }},
        {"Delete team HU (Home Twin)?",
         [&] {
             gDirectory.teams.Add(Team("HU", "Home Twin"));  // a team id listed twice
             TformMoxRmaint form(nullptr, &gDirectory.teams);
             // Searched by name, because both entries carry the id HU and the id could not tell
             // them apart.
             for (int i = 0; i < form.findChild<TRzTabbedListBox*>("lbTeams")->count(); ++i)
                 if (form.findChild<TRzTabbedListBox*>("lbTeams")->Line(i).find("Home Twin") != std::string::npos)
                     form.findChild<TRzTabbedListBox*>("lbTeams")->SetItemIndex(i);
             boxes.PressEnter();
             form.btnDeleteClick();
         },
         [&] {
             // The fixture's two teams, ZZ and the twin make 4, so a count of 3 would mean one was
             // deleted. The twin at index 3 is then taken out, so that later cases find HU listed
             // once.
             const bool kept = gDirectory.teams.Count() == 4;
             GalListDelete(&gDirectory.teams, 3);
             return kept;
         }},
        {"Delete player 'ADAMS, AL'?",
         [&] {
             MoxRoster roster(gDirectory.teams.FindTeam("HU"));
             TformMoxRoster form(nullptr, &roster);
             form.findChild<TRzTabbedListBox*>("lbRoster")->SetItemIndex(0);
             boxes.PressEnter();
             form.btnDeleteClick();
         },
         [&] { return ReadFile(gConfig.dataDir + "/HU.xtr").find("ADAMS, AL") != std::string::npos; }},
        {"Cancel changes?",
         [&] {
             // Opened here and left open by the refused cancel, ready for the tournament cases
             // that follow.
             OpenTournament();
             boxes.PressEnter();
             tour->btnCancelClick();
         },
         [&] { return tour->isVisible(); }},
        {"Remove VC - MILLER, MO?",
         [&] {
             Find<QListWidget>(*tour, "lbTourRoster")->setCurrentRow(0);
             boxes.PressEnter();
             Find<QPushButton>(*tour, "btnTourRemove")->click();
         },
         [&] { return Rows("lbTourRoster") == 1; }},
        {"Remove HU - Home University?",
         [&] {
             // The roster still holds VC's player from the case before. HU is added without
             // players, so two teams are listed and both must remain.
             nextTeam = 1;
             Find<QPushButton>(*tour, "btnTeamsAdd")->click();  // a second team, without players
             auto* teams = Find<QListWidget>(*tour, "lbTeams");
             for (int i = 0; i < teams->count(); ++i)
                 if (teams->item(i)->text().startsWith("HU")) teams->setCurrentRow(i);
             boxes.PressEnter();
             Find<QPushButton>(*tour, "btnTeamsRemove")->click();
         },
         [&] { return Rows("lbTeams") == 2; }},
        {"Generating these headings will completly overwrite",
         [&] {
             auto* grid = Find<TTourGrid>(*tour, "sgSingles");
             // A marker in a cell the generated headings would replace; finding it afterwards
             // shows that the grid was not rewritten.
             grid->item(0, 2)->setText("KEEP ME");
             boxes.PressEnter();
             tour->GenerateTournamentHeadings(grid);
         },
         [&] { return Find<TTourGrid>(*tour, "sgSingles")->item(0, 2)->text() == "KEEP ME"; }},
        {"M2 already exists -- Continue?",
         [&] {
             // This tournament has no id yet, so refusing M2 returns the field to empty, not to an
             // earlier id as in the entry window.
             Find<QLineEdit>(*tour, "edGameId")->setText("M2");
             boxes.PressEnter();
             boxes.Answer(MsgOk);  // "Re-enter game-id"
             tour->edGameIdExit();
         },
         [&] { return Find<QLineEdit>(*tour, "edGameId")->text().isEmpty(); }},
        {"M2 already exists -- Continue?",
         [&] {
             // The tournament window is closed first with its own Yes; only then are the answers
             // for the import form queued.
             boxes.Answer(MsgYes);  // "Cancel changes?" of the tournament window
             tour->btnCancelClick();
             // Declared before the form that binds it, so the match outlives the form when the
             // lambda ends.
             auto imported = std::make_unique<MoxtnGame>();
             StartMatchOfTwoTeams(*imported);
             TformImportEdit form;
             form.BindMatch(imported.get());
             form.findChild<QLineEdit*>("edGameId")->setText("M2");
             boxes.PressEnter();
             boxes.Answer(MsgOk);  // "Re-enter game-id"
             form.edGameIdExit();
         },
         [&] { return ReadFile(MatchPath("M2")) == "other match"; }},
        {"The season file 2003-04 exists. Replace it with an empty season?",
         [&] {
             // Replaces the input dialog: it types the name of a season that already has a file
             // and returns 1, which lets the command go on to the replace question.
             gUtilities.launchers.inputFieldDialog = [](const std::string&, const std::string&, std::string& value,
                                                        int) {
                 value = "2003-04";
                 return 1;
             };
             boxes.PressEnter();
             main->NewCareerSeasonClick();
         },
         [&, before = ReadFile(season2003)] { return ReadFile(season2003) == before; }},
        {"Delete 2001-02?",
         [&] {
             auto* files = Find<QListWidget>(*main, "lbCareerFiles");
             for (int i = 0; i < files->count(); ++i)
                 if (files->item(i)->text() == "2001-02") files->setCurrentRow(i);
             boxes.PressEnter();
             main->DeleteCareerSeasonClick();
         },
         [&] { return std::filesystem::exists(CareerSeasonFilePath(careerDir, "2001-02")); }},
        {"Restore 1 file(s) from ",
         [&] {
             const std::string backup = start + "/backup";
             std::filesystem::create_directories(backup);
             // The backup holds one file, which gives the "1 file(s)" in the question. Its text
             // differs from the live M1, so a restore that went ahead would show in the check.
             WriteFile(backup + "/M1.xtg", "an old copy");
             boxes.Answer(MsgOk);  // "Select the directory to restore your files 'FROM'"
             files.Answer(backup);
             boxes.PressEnter();
             MoxFolderCopy restore{MoxFolderCopy::Kind::Restore};
             EXPECT_EQ(restore.Restore(gConfig.dataDir), MoxFolderCopy::Outcome::NotStarted);
         },
         [&] { return ReadFile(MatchPath("M1")) == m1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        // Drops the calls of the case before. "Cancel changes?" and the M2 question occur in
        // several cases, and an old call could otherwise pass for the new one.
        boxes.Clear();
        c.ask();
        const ScriptedMessageBoxes::Call* asked = nullptr;
        // Compares only the start of the text, since some questions go on with details such as a
        // path. If several calls match, the last one counts.
        for (const auto& call : boxes.Calls())
            if (call.text.rfind(c.question, 0) == 0) asked = &call;
        // Stops the whole test, because the checks below read through the pointer and later cases
        // build on this one.
        ASSERT_NE(asked, nullptr) << ::testing::PrintToString(boxes.Texts());
        EXPECT_TRUE(asked->defaultButton == MsgNo || asked->defaultButton == MsgCancel) << asked->defaultButton;
        // Shows that Enter took the default button, so the check on the default above also
        // describes what the program received.
        EXPECT_EQ(asked->answer, asked->defaultButton);
        EXPECT_TRUE(c.kept());
        // An answer left in the queue means that an expected box never appeared.
        EXPECT_EQ(boxes.Pending(), 0);
    }
}

}  // namespace
