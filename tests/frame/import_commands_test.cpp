// The main window's import and export commands offscreen, in the season of
// the results-entry tests (teams HU and VC with their rosters): a match
// exported and imported again, a damaged match file, the import dialog's id
// checks and its Edit button, a roster imported and exported, failures that
// are reported, and the master match list put in order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <utility>

#include "frame/FormShells.h"
#include "frame/ImportForms.h"
#include "frame/MainWindow.h"
#include "platform/qt/QtText.h"
#include "season/MainSettings.h"
#include "tests/frame/GameEntryFixture.h"
#include "tests/support/OutsideChanges.h"

using namespace moxtn;

namespace {

// Acts on a modal dialog of class Form once it is shown.
template <class Form>
void WhenShown(std::function<void(Form&)> act) {
    // A zero timer fires only when an event loop next runs, which is the dialog's own loop once it
    // is open. WhenShown must therefore be called before the click that opens the dialog. The
    // action is captured by value because this function has returned by then.
    QTimer::singleShot(0, [act] {
        auto* form = qobject_cast<Form*>(QApplication::activeModalWidget());
        if (!form) {
            ADD_FAILURE() << "expected dialog not shown";
            // An unexpected dialog is rejected so that its event loop ends; left open, the click
            // that opened it would not return and the test would hang.
            if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dlg->reject();
            return;
        }
        act(*form);
    });
}

}  // namespace

// Each test queues what the user would do (file dialog answers, message box answers, WhenShown
// actions) and then clicks a button of the main window. The queuing has to come first, because the
// click runs the whole command, dialogs included, before it returns.
class ImportCommandsTest : public GameEntryTest {
protected:
    void SetUp() override {
        // Goes first, as the start folder and the entry window used below are not set up in this
        // class.
        GameEntryTest::SetUp();
        outside = start + "/outside";
        std::filesystem::create_directories(outside);
        // An empty hook, put in before the main window is created, so that a request for the
        // directory options during FormCreate does not wait for input.
        FrameHooks().showDirectoryOptions = [](MoxWindow*) {};
        main = std::make_unique<TformMain>();
        main->FormCreate();
        // Only lent to the global pointer: entry goes on owning the window. The three dialogs
        // created next are owned through their global pointers and are deleted in TearDown.
        formGameEntry = entry.get();
        formImportEdit = new TformImportEdit();
        formRearrange = new TformRearrange();
        formImportRoster = new TformImportRoster();
        // The roster import offers the team confirmed last, so that team is reset here to keep one
        // test from influencing the next.
        ResetImportRosterTeam();
    }

    void TearDown() override {
        // The dialogs go before the main window and the base fixture, and the global pointers are
        // cleared so that none of them is left pointing at a deleted form.
        delete formImportEdit;
        delete formRearrange;
        delete formImportRoster;
        formImportEdit = nullptr;
        formRearrange = nullptr;
        formImportRoster = nullptr;
        // Cleared but not deleted, since the window belongs to entry.
        formGameEntry = nullptr;
        main.reset();
        GameEntryTest::TearDown();
    }

    // A saved dual match VC at HU under id.
    void SaveMatch(const std::string& id) {
        // The same game object serves every call, so it is emptied first; tests that save several
        // matches in a loop start each one from a blank match.
        game->Clear();
        game->format = 1;
        entry->BindGame(game.get(), true);
        ChooseTeams();
        SetEdit("edGameId", id.c_str());
        TStringGrid* s1 = Grid("sgSingles1");
        s1->SetCellText(kPlayerColumn, 1, "ADAMS, AL");
        s1->SetCellText(kPlayerColumn, 2, "MILLER, MO");
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_TRUE(entry->ApplyChanges());
    }

    // The match picker answers the entry of id in the master list.
    void PickMatch(const std::string& id) {
        // The id is captured by value because the hook is called after PickMatch has returned. The
        // list is loaded under the name the caller passes, so the position returned belongs to the
        // very list the caller goes on using.
        FrameHooks().selectGame = [id](MoxGamesList& list, MoxWindow*, const std::string& name) {
            list.LoadGamesList(name);
            return list.Find(id);
        };
    }

    // The clicked command runs to its end inside this call, so the lines after a Click can check
    // files, settings and messages at once.
    void Click(const char* name) { Find<QPushButton>(*main, name)->click(); }
    std::string ImportDir() { return GetMainSettings().Read(pref::kImportDir); }

    std::string outside;
    std::unique_ptr<TformMain> main;
};

TEST_F(ImportCommandsTest, MatchExportedAndImportedUnderANewId) {
    SaveMatch("M1");
    // Kept for comparison: the export has to match the stored match file byte for byte.
    const std::string stored = ReadFile(MatchPath("M1"));
    PickMatch("M1");
    // The chosen name differs in case from the suggested M1.xtg, which shows that the file is
    // written under the name chosen in the dialog.
    files.Answer(outside + "/m1.xtg");
    Click("btnExport");
    ASSERT_EQ(files.Calls().size(), 1u);
    EXPECT_EQ(files.Calls()[0].request.title, "Export match");
    EXPECT_EQ(files.Calls()[0].request.fileName, "M1.xtg");
    EXPECT_EQ(ReadFile(outside + "/m1.xtg"), stored);
    // Export and import share one folder setting, so an export already decides where the next
    // import dialog opens.
    EXPECT_EQ(ImportDir(), outside);

    // A cancelled import keeps the folder, and the next dialog opens there.
    files.Answer(std::nullopt);
    Click("btnImport");
    EXPECT_EQ(ImportDir(), outside);
    files.Answer(outside + "/m1.xtg");
    // Emptied so that what gGame holds at the end can only have come from the import.
    gGame.Clear();
    WhenShown<TformImportEdit>([this](TformImportEdit& f) {
        EXPECT_EQ(f.windowTitle().toStdString(),
                  "Visiting College vs Home University (" + std::string(FieldText(game->date)) + ")");
        // The id offered follows the name of the file in capitals: m1.xtg gives M1, and in the
        // Edit test e1.xtg gives E1 although it is a copy of match M1.
        EXPECT_EQ(f.findChild<QLineEdit*>("edGameId")->text(), "M1");
        EXPECT_EQ(f.findChild<QLineEdit*>("edVisId")->text(), "VC");
        // isVisibleTo asks whether the group would show along with the dialog, so it tells a group
        // hidden on purpose from one whose window is merely not up.
        EXPECT_FALSE(f.findChild<QGroupBox*>("gpTourInfo")->isVisibleTo(&f));
        {
            SCOPED_TRACE("the id of a stored match is confirmed; No puts back the empty id");
            // Answers are used in the order they are queued: No goes to the question whether to
            // continue, Ok to the request for another id that follows it.
            boxes.Answer(MsgNo);
            boxes.Answer(MsgOk);
            // Calling the exit handler directly spares the test a real change of keyboard focus.
            f.edGameIdExit();
            EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"M1 already exists -- Continue?", "Re-enter game-id"}));
            EXPECT_EQ(f.findChild<QLineEdit*>("edGameId")->text(), "");
        }
        {
            SCOPED_TRACE("team ids never ask about the match file");
            f.findChild<QLineEdit*>("edVisId")->setText(" VC ");
            f.edVisIdExit();
            EXPECT_EQ(f.findChild<QLineEdit*>("edVisId")->text(), "VC");
            // The recorded texts add up over the test, so a count still at two means that leaving
            // the team id raised no new box.
            EXPECT_EQ(boxes.Texts().size(), 2u);
        }
        // No match m2 is stored, so Save has nothing to confirm and no answer is queued. The id is
        // kept in small letters as typed.
        f.findChild<QLineEdit*>("edGameId")->setText("m2");
        f.btnSaveClick();
    });
    Click("btnImport");
    EXPECT_EQ(files.Calls().back().request.initialDir, outside);
    EXPECT_TRUE(main->isVisible());
    ASSERT_TRUE(std::filesystem::exists(MatchPath("m2")));
    MoxGamesList master;
    // Loaded into a fresh object, so the check sees what the import wrote to the master list and
    // not a copy in memory.
    master.LoadGamesList("xxgames");
    EXPECT_GE(master.Find("m2"), 0);
    EXPECT_EQ(gGame.fileName, "m2");
    EXPECT_EQ(std::string(FieldText(gGame.singles[0].uni[1])), "10");
}

TEST_F(ImportCommandsTest, DamagedMatchFileIsReportedAndLeavesNoMatch) {
    SaveMatch("M1");
    const std::string whole = ReadFile(MatchPath("M1"));
    // Cutting the file in the middle leaves a readable file whose content is incomplete.
    WriteFile(outside + "/half.xtg", whole.substr(0, whole.size() / 2));
    // A full match is loaded first, and the next line makes sure of it. Otherwise the blank name
    // checked after the import would prove nothing.
    gGame.Load("M1");
    ASSERT_FALSE(FieldBlank(gGame.players[1][0].name));
    files.Answer(outside + "/half.xtg");
    boxes.Answer(MsgOk);
    // No WhenShown is queued, because the import stops at the message and its dialog does not
    // open.
    Click("btnImport");
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{outside + "/half.xtg is not a tennis match file."}));
    EXPECT_TRUE(FieldBlank(gGame.players[1][0].name));
    // The file name is emptied as well, so gGame no longer stands for M1 after the failed import.
    EXPECT_EQ(gGame.fileName, "");
}

TEST_F(ImportCommandsTest, EditOpensTheImportedMatchInTheResultsEntryWindow) {
    SaveMatch("M1");
    std::filesystem::copy_file(MatchPath("M1"), outside + "/e1.xtg");
    files.Answer(outside + "/e1.xtg");
    // Set inside the nested action, so the test also fails if that action never runs.
    bool entryShown = false;
    WhenShown<TformImportEdit>([&entryShown](TformImportEdit& f) {
        // The inner action is queued before Edit is clicked. It runs in the next event loop, and
        // by then the results-entry window must be the active modal one.
        WhenShown<TformGameEntry>([&entryShown](TformGameEntry& e) {
            entryShown = true;
            // Counted as changed: closing saves it.
            EXPECT_EQ(e.ChangeCount(), 1);
            e.btnDoneClick();
        });
        f.btnEditClick();
    });
    Click("btnImport");
    EXPECT_TRUE(entryShown);
    EXPECT_TRUE(std::filesystem::exists(MatchPath("E1")));
    EXPECT_FALSE(formImportEdit->isVisible());

    // Storing over a match agreed to in the import dialog is not asked
    // again by the results-entry window.
    std::filesystem::copy_file(MatchPath("E1"), outside + "/m1.xtg");
    files.Answer(outside + "/m1.xtg");
    // Just one answer is queued and just one question is expected, although both the import dialog
    // and the results-entry window take part in the save.
    boxes.Answer(MsgYes);
    WhenShown<TformImportEdit>([](TformImportEdit& f) {
        WhenShown<TformGameEntry>([](TformGameEntry& e) { e.btnDoneClick(); });
        f.btnEditClick();
    });
    Click("btnImport");
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"M1 already exists -- Continue?"}));
}

// The import's Yes to "M1 already exists -- Continue?" covers M1's file as
// it was then: saved by another window or program before the import's
// Save, it is asked about again, and No keeps their file and the dialog.
TEST_F(ImportCommandsTest, AnImportAsksAgainAboutAMatchFileSavedSinceItsYes) {
    SaveMatch("M1");
    std::filesystem::copy_file(MatchPath("M1"), outside + "/m1.xtg");
    const std::string path = MatchPath("M1");
    // Differs from the stored file, so the comparison at the end tells whose version is on disk.
    const std::string theirs = testsupport::OtherDigit(ReadFile(path));
    const std::string question = "M1 already exists -- Continue?";
    files.Answer(outside + "/m1.xtg");
    WhenShown<TformImportEdit>([&](TformImportEdit& f) {
        boxes.Answer(MsgYes);
        // The Yes is given here, before the other program's save; the order of these two steps is
        // what the test is about.
        f.edGameIdExit();
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{question});
        testsupport::SavedByAnotherProgram(path, theirs);
        // Drops the first question from the record, so the next check covers only what Save asks.
        boxes.Clear();
        boxes.Answer(MsgNo);
        boxes.Answer(MsgOk);
        f.btnSaveClick();
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{question, "Re-enter game-id"}));
        EXPECT_TRUE(f.isVisible());
        // The refused Save leaves the dialog open, so it has to be cancelled for the click on
        // btnImport to return.
        f.btnCancelClick();
    });
    Click("btnImport");
    EXPECT_EQ(ReadFile(path), theirs);
}

// The match file saved by another program between the import's Yes and
// the writing of the match (here while the import asks about a new team):
// nothing is written over it, the import says so instead of closing as if
// it had saved, and its next Save asks about the file as it is now.
TEST_F(ImportCommandsTest, AMatchFileSavedBetweenTheImportsYesAndItsSaveIsSaidNotSaved) {
    SaveMatch("M1");
    std::filesystem::copy_file(MatchPath("M1"), outside + "/m1.xtg");
    const std::string path = MatchPath("M1");
    const std::string theirs = testsupport::OtherDigit(ReadFile(path));
    // Boxes answered by the script, and another program's save while the
    // question about the new team is up.
    struct SavingMeanwhile : ScriptedMessageBoxes {
        std::function<void(const std::string&)> meanwhile;
        int Show(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon,
                 int defaultButton) override {
            // Runs before the scripted answer is fetched, so the other program's save falls while
            // the question is still open.
            if (meanwhile) meanwhile(text);
            return ScriptedMessageBoxes::Show(text, caption, buttons, icon, defaultButton);
        }
    } asked;
    asked.meanwhile = [&](const std::string& text) {
        // Picking out this one text puts the save after the Yes about M1 and before the match is
        // written. Saving at the first question would test a different moment.
        if (text.find("not found - create a new team") != std::string::npos)
            testsupport::SavedByAnotherProgram(path, theirs);
    };
    // From here on the questions go to asked instead of the fixture's boxes. Being declared after
    // asked, it is destroyed first and does not outlive the object it points to.
    ScopedMessageBoxes scoped{&asked};
    files.Answer(outside + "/m1.xtg");
    WhenShown<TformImportEdit>([&](TformImportEdit& f) {
        // An id unknown to the season makes Save ask a second question after the one about M1, and
        // that gives the gap the test needs.
        f.findChild<QLineEdit*>("edVisId")->setText("NEWT");
        asked.Answer(MsgYes);  // M1 already exists -- Continue?
        asked.Answer(MsgYes);  // create the team NEWT
        // Closes the message that the match is not saved.
        asked.Answer(MsgOk);
        f.btnSaveClick();
        EXPECT_EQ(asked.Texts(),
                  (std::vector<std::string>{"M1 already exists -- Continue?",
                                            "Team ID NEWT not found - create a new team with this ID?",
                                            "The match file " + path +
                                                " is not saved: it was changed (by another program or window) after "
                                                "it was agreed to replace it, so it is not written over; save again "
                                                "to be asked about it as it is now."}));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(ReadFile(path), theirs);
        // Show skips an empty function, so the second Save runs without another change to the
        // file.
        asked.meanwhile = nullptr;
        asked.Clear();
        // The earlier Yes no longer counts: the file is asked about afresh, and No leads to the
        // request for another id.
        asked.Answer(MsgNo);
        asked.Answer(MsgOk);
        f.btnSaveClick();
        EXPECT_EQ(asked.Texts(), (std::vector<std::string>{"M1 already exists -- Continue?", "Re-enter game-id"}));
        f.btnCancelClick();
    });
    Click("btnImport");
    EXPECT_EQ(ReadFile(path), theirs);
}

TEST_F(ImportCommandsTest, RosterImportReadsTheChosenFileItself) {
    // A copy left in the season by an import of another program.
    WriteFile(gConfig.dataDir + "/-temp-.xtr",
              "<tnrost><team id=\"OLD\"><player uni=\"1\" name=\"Stale, Sam\"/>"
              "</team></tnrost>");
    // Compared again after the import, to show that the import does not write over this file
    // either.
    const std::string stale = ReadFile(gConfig.dataDir + "/-temp-.xtr");
    std::filesystem::copy_file(gConfig.dataDir + "/HU.xtr", outside + "/hu.xtr");
    files.Answer(outside + "/hu.xtr");
    WhenShown<TformImportRoster>([](TformImportRoster& f) {
        // Had the left-over file been read instead, the list would hold one player, Stale, Sam.
        ASSERT_EQ(f.findChild<QListWidget*>("lbPlayers")->count(), 7);  // six active players and the inactive one
        EXPECT_EQ(f.findChild<QListWidget*>("lbPlayers")->item(0)->text(), "ADAMS, AL");
        // A new id and name are typed over those offered, so the import has to create the team and
        // store the roster under NU, not HU.
        f.findChild<QLineEdit*>("edTeamId")->setText("NU");
        f.findChild<QLineEdit*>("edTeamName")->setText("New University");
        f.btnImportClick();
    });
    boxes.Answer(MsgOk);
    Click("btnImpRoster");
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Imported roster"}));
    EXPECT_EQ(ReadFile(gConfig.dataDir + "/-temp-.xtr"), stale);
    ASSERT_NE(gDirectory.teams.FindTeam("NU"), nullptr);
    // Read back from the season's files; all seven players are there, the inactive one included.
    MoxRoster roster;
    roster.LoadRoster("NU");
    EXPECT_EQ(roster.Count(), 7);

    // The next import offers the team confirmed last.
    boxes.Clear();
    // Well formed but without players, so the message takes the place of the dialog and no
    // WhenShown is queued.
    WriteFile(outside + "/empty.xtr", "<tnrost><team id=\"X\"></team></tnrost>");
    files.Answer(outside + "/empty.xtr");
    boxes.Answer(MsgOk);
    Click("btnImpRoster");
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"There are no players listed in this file."}));
    files.Answer(outside + "/hu.xtr");
    WhenShown<TformImportRoster>([](TformImportRoster& f) {
        // NU is offered although the file is a copy of HU's roster, and the refused import of team
        // X in between has not changed it.
        EXPECT_EQ(f.findChild<QLineEdit*>("edTeamId")->text(), "NU");
        EXPECT_EQ(f.findChild<QLineEdit*>("edTeamName")->text(), "New University");
        f.btnCancelClick();
    });
    Click("btnImpRoster");
    // Still only the message about the empty file: a cancelled import reports nothing.
    EXPECT_EQ(boxes.Texts().size(), 1u);
}

TEST_F(ImportCommandsTest, ExportAndImportFailuresAreReported) {
    {
        SCOPED_TRACE("roster export of a team without a roster file");
        std::filesystem::remove(gConfig.dataDir + "/VC.xtr");
        // Chooses the team the command works on: 0 is VC here, and 1 further down is HU.
        nextTeam = 0;
        files.Answer(outside + "/vc.xtr");
        boxes.Answer(MsgOk);
        Click("btnExpRoster");
        ASSERT_EQ(boxes.Texts().size(), 1u);
        // rfind with position 0 matches only at the very start, so this checks the fixed opening
        // of the message and leaves the reason after it open.
        EXPECT_EQ(boxes.Texts()[0].rfind("The roster was not exported: ", 0), 0u) << boxes.Texts()[0];
        // A failed export must not leave a file behind that looks like a roster.
        EXPECT_FALSE(std::filesystem::exists(outside + "/vc.xtr"));
    }
    {
        SCOPED_TRACE("roster export into a folder that is not there");
        boxes.Clear();
        nextTeam = 1;
        // The folder missing is never created, so here reading the roster can succeed but writing
        // it cannot.
        files.Answer(outside + "/missing/hu.xtr");
        boxes.Answer(MsgOk);
        Click("btnExpRoster");
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0].rfind("The roster was not exported: ", 0), 0u) << boxes.Texts()[0];
    }
    {
        SCOPED_TRACE("a roster file that cannot be read");
        boxes.Clear();
        files.Answer(outside + "/gone.xtr");
        boxes.Answer(MsgOk);
        Click("btnImpRoster");
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0].rfind("The roster was not imported: ", 0), 0u) << boxes.Texts()[0];
    }
    {
        SCOPED_TRACE("a roster exported whole");
        boxes.Clear();
        nextTeam = 1;
        files.Answer(outside + "/hu.xtr");
        Click("btnExpRoster");
        // A successful export shows no message, so no box answer is queued for it.
        EXPECT_TRUE(boxes.Texts().empty());
        EXPECT_EQ(ReadFile(outside + "/hu.xtr"), ReadFile(gConfig.dataDir + "/HU.xtr"));
    }
}

TEST_F(ImportCommandsTest, MasterMatchListPutInOrder) {
    for (const char* id : {"A1", "B2", "C3"}) SaveMatch(id);
    // Loads the list anew at each call, so it gives the stored order and not the one shown in the
    // dialog.
    auto order = [] {
        MoxGamesList list;
        list.LoadGamesList("xxgames");
        std::string s;
        for (int i = 0; i < list.Count(); ++i) s += std::string(list.GameAt(i)->id) + " ";
        return s;
    };
    ASSERT_EQ(order(), "A1 B2 C3 ");
    WhenShown<TformRearrange>([](TformRearrange& f) {
        EXPECT_EQ(f.windowTitle(), "Rearrange matches for Master match list (xxgames)");
        ASSERT_EQ(f.findChild<QListWidget*>("lbMatches")->count(), 3);
        EXPECT_TRUE(f.findChild<QListWidget*>("lbMatches")
                        ->item(0)
                        ->text()
                        .startsWith("A1       Visiting College vs Home University"));
        // The move buttons are on only where a selected match can move.
        auto buttons = [&f] {
            // First Up, then Down; the pairs expected below are in that order.
            return std::make_pair(f.findChild<QPushButton*>("btnUp")->isEnabled(),
                                  f.findChild<QPushButton*>("btnDown")->isEnabled());
        };
        // Nothing is selected when the dialog opens, so both buttons are off.
        EXPECT_EQ(buttons(), std::make_pair(false, false));
        f.findChild<QListWidget*>("lbMatches")->setCurrentRow(0);
        EXPECT_EQ(buttons(), std::make_pair(false, true));
        f.findChild<QListWidget*>("lbMatches")->setCurrentRow(1);
        EXPECT_EQ(buttons(), std::make_pair(true, true));
        f.findChild<QListWidget*>("lbMatches")->setCurrentRow(0);
        f.btnUpClick();  // the first line stays
        f.findChild<QListWidget*>("lbMatches")->setCurrentRow(2);
        EXPECT_EQ(buttons(), std::make_pair(true, false));
        // The selection moves along with the match, so two clicks carry C3 from the last line to
        // the first: A1 B2 C3, then A1 C3 B2, then C3 A1 B2.
        f.btnUpClick();
        f.btnUpClick();
        EXPECT_EQ(f.findChild<QListWidget*>("lbMatches")->currentRow(), 0);
        EXPECT_EQ(buttons(), std::make_pair(false, true));
        EXPECT_TRUE(f.findChild<QListWidget*>("lbMatches")->item(0)->text().startsWith("C3"));
        // One step back down gives A1 C3 B2, the order Done has to store.
        f.btnDownClick();
        f.btnDoneClick();
    });
    Click("btnArrangeMaster");
    EXPECT_EQ(order(), "A1 C3 B2 ");
    WhenShown<TformRearrange>([](TformRearrange& f) {
        f.findChild<QListWidget*>("lbMatches")->setCurrentRow(1);
        // In the dialog this makes A1 B2 C3, but Cancel drops it and the stored order stays.
        f.btnDownClick();
        f.btnCancelClick();
    });
    Click("btnArrangeMaster");
    EXPECT_EQ(order(), "A1 C3 B2 ");
}

// A match entered in the list by another program while the matches are
// arranged: "Done" writes nothing over it, shows the list as it is now and
// says that the order is to be made again.
TEST_F(ImportCommandsTest, AnOrderOfAListSavedElsewhereMeanwhileIsNotSavedAndToBeMadeAgain) {
    for (const char* id : {"A1", "B2"}) SaveMatch(id);
    const std::string path = gConfig.dataDir + "/xxgames.xtd";
    // Declared outside the action because it is filled while the dialog is open and compared after
    // it has closed.
    std::string theirs;
    WhenShown<TformRearrange>([&](TformRearrange& f) {
        auto* matches = f.findChild<QListWidget*>("lbMatches");
        matches->setCurrentRow(1);
        f.btnUpClick();
        // Changes the list's file after the dialog has read it, which is the state Done must
        // notice.
        ASSERT_TRUE(SetGamesListEntry("xxgames", "C3", "entered by another program"));
        // Read before Done is clicked, so it holds the other program's version alone.
        theirs = ReadFile(path);
        boxes.Answer(MsgOk);
        f.btnDoneClick();
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Cannot write the match list xxgames: xxgames.xtd was "
                                                          "changed since it was read (by another program or window), "
                                                          "so it is not written over; it is read again as it is now; "
                                                          "the order was not saved: arrange the matches again."});
        EXPECT_TRUE(f.isVisible());
        ASSERT_EQ(matches->count(), 3);
        // A1 is first again: the move of B2 was dropped when the list was read anew, and C3 now
        // stands last.
        EXPECT_TRUE(matches->item(0)->text().startsWith("A1"));
        EXPECT_TRUE(matches->item(2)->text().startsWith("C3"));
        f.btnCancelClick();
    });
    Click("btnArrangeMaster");
    EXPECT_EQ(ReadFile(path), theirs);
}
