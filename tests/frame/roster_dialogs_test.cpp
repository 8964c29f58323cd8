// The roster editor, its player dialog and the entry windows' player dialog,
// driven offscreen with scripted message boxes.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <tuple>

#include "FrameQtFixture.h"
#include "frame/EdPlayer.h"
#include "frame/FormShells.h"
#include "frame/PlayerEdit.h"
#include "frame/RosterEditor.h"
#include "match/MatchRecords.h"
#include "match/MoxtnGame.h"
#include "match/Propagate.h"
#include "platform/qt/TabbedListBox.h"
#include "season/MoxUtilities.h"
#include "season/Roster.h"
#include "season/TeamsList.h"
#include "tests/support/DamagedFiles.h"
#include "tests/support/ModalScript.h"
#include "tests/support/SmallDisk.h"

using namespace moxtn;

namespace {

PlayerRecord Player(const char* uni, const char* name, const char* cls = "", bool active = true) {
    PlayerRecord p = NewPlayerRecord();
    CopyField(p.uni, uni);
    CopyField(p.name, name);
    CopyField(p.cls, cls);
    p.active = active ? 1 : 0;
    return p;
}

class RosterDialogsTest : public FrameQtTest {
protected:
    void SetUp() override {
        FrameQtTest::SetUp();
        std::filesystem::create_directories(gConfig.dataDir + "/reports");
        gConfig.reportsDir = gConfig.dataDir + "/reports";
        gConfig.rosterExt = "xtr";
        gConfig.rosterRoot = "tnrost";
        gConfig.teamsExt = "xtt";
        gConfig.teamsRoot = "tnteams";
        gConfig.playerFieldCaption[0] = "Sgls";
        gConfig.playerFieldCaption[1] = "Dbls";
        gConfig.playerFieldCaption[2] = "Code";
        gConfig.noUni = 0;
        gConfig.threeDigitUni = 0;
        CopyField(team.id, "ABC");
        CopyField(team.name, "Abbot College");
        FrameHooks().renamePlayerInGames = [this](const std::string& t, const std::string& from, const std::string& to,
                                                  const std::vector<std::string>*) {
            renames.push_back(t + ":" + from + ">" + to);
            return std::vector<std::string>{};
        };
        MoxRoster roster(&team);
        roster.Add(Player("12", "Zimmer, Kurt", "SR"));
        roster.Add(Player("3", "Adams, Lee", "FR", false));
        roster.Add(Player("7", "Moss, Pat", "JR"));
        ASSERT_TRUE(roster.SaveRoster("ABC"));
    }
    void TearDown() override {
        FrameHooks().renamePlayerInGames = nullptr;
        gUtilities.launchers.showReport = nullptr;
        FrameQtTest::TearDown();
    }
    std::string RosterFile() { return ReadFile(gConfig.dataDir + "/ABC.xtr"); }
    // The editor on screen and active, as the user meets it.
    static void ShowActive(TformMoxRoster& form) {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // "New player", the player dialog answered with uni and name.
    static void NewPlayer(TformMoxRoster& form, const char* uni, const char* name) {
        WhenShown<TformMoxPlEdit>([uni, name](TformMoxPlEdit& f) {
            f.findChild<QLineEdit*>("edUni")->setText(uni);
            f.findChild<QLineEdit*>("edName")->setText(name);
            f.btnOkayClick();
        });
        form.findChild<QPushButton*>("btnNew")->click();
    }
    // "Edit" on the first player, the player dialog answered with a new home
    // town; not saved.
    static void EditFirstPlayersHome(TformMoxRoster& form, const char* home) {
        form.findChild<TRzTabbedListBox*>("lbRoster")->SetItemIndex(0);
        WhenShown<TformMoxPlEdit>([home](TformMoxPlEdit& f) {
            f.findChild<QLineEdit*>("edHome")->setText(home);
            f.btnOkayClick();
        });
        form.btnEditClick();
    }
    // The small disk's folder becomes the season folder.
    void SeasonFolderOn(const testsupport::SmallDisk& disk) {
        ApplyProductConstants(gConfig);
        gConfig.dataDir = disk.folder();
        gConfig.SetDataDirectory();
    }
    TeamRecord team{};
    std::vector<std::string> renames;
};

// ---------------------------------------------------------------- roster editor

// What the editor says when its save finds the roster saved elsewhere and
// nothing of its own is lost.
const std::string kReadAgainNothingLost =
    "The roster of team ABC is read again: ABC.xtr was changed since it was read (by another program or window); "
    "nothing changed here is lost.";

// A roster file that could not be read whole: the editor says so as it
// opens and shows the players read before the damage; every button that
// saves is refused with the reason, and the file stays as it is.
// What "Okay" asks when the roster could not be saved.
const std::string kUnsavedQuestion =
    "The roster of team ABC is not saved: the changes made here since it was last saved are lost when it closes."
    "\r\rClose the roster all the same?";

TEST_F(RosterDialogsTest, ADamagedRosterIsShownAsFarAsReadAndNoButtonWritesItOver) {
    const std::string path = gConfig.dataDir + "/ABC.xtr";
    const std::string whole = RosterFile();
    const std::size_t third = whole.rfind("<player", whole.find("Moss, Pat"));
    for (const testsupport::FileDamage& damage : testsupport::kFileDamages) {
        SCOPED_TRACE(damage.name);
        const bool placed = damage.KeepsRecordsBefore();
        testsupport::PlaceDamaged(path, damage, whole, third);
        const std::string before = testsupport::WhatLiesAt(path);
        const std::string why = std::string("ABC.xtr ") + damage.refusal +
                                ", so it is not written over (mend it with \"Edit data files\" on the Utilities tab).";
        const std::string refusal = "The roster of team ABC is not saved: " + why;

        boxes.Clear();
        boxes.Answer(MsgOk);
        MoxRoster roster(&team);
        TformMoxRoster form(nullptr, &roster);
        EXPECT_EQ(boxes.Texts(),
                  std::vector<std::string>{"The roster of team ABC is shown as far as it could be read: " + why});
        auto* list = form.findChild<TRzTabbedListBox*>("lbRoster");
        EXPECT_EQ(list->count(), placed ? 2 : 0);

        boxes.Clear();
        for (int i = 0; i < 7; ++i) boxes.Answer(i == 2 ? MsgYes : i == 6 ? MsgNo : MsgOk);
        form.show();
        form.btnApplyClick();
        WhenShown<TformMoxPlEdit>([](TformMoxPlEdit& f) {
            f.findChild<QLineEdit*>("edUni")->setText("8");
            f.findChild<QLineEdit*>("edName")->setText("NEW, NED");
            f.btnOkayClick();
        });
        form.btnNewClick();
        list->SetItemIndex(0);
        form.btnDeleteClick();
        form.hdrRosterSectionClick(1);
        form.btnDoneClick();
        EXPECT_EQ(boxes.Texts(),
                  (std::vector<std::string>{
                      refusal, refusal, std::string("Delete player '") + (placed ? "Adams, Lee" : "NEW, NED") + "'?",
                      refusal, refusal, refusal, kUnsavedQuestion}));
        EXPECT_TRUE(form.isVisible());  // "Okay" answered No: the changes stay on screen
        EXPECT_EQ(list->count(), placed ? 2 : 0);  // one added, one deleted, in memory
        EXPECT_EQ(testsupport::WhatLiesAt(path), before);
        boxes.Clear();
        boxes.Answer(MsgOk);
        boxes.Answer(MsgYes);
        form.btnDoneClick();
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{refusal, kUnsavedQuestion}));
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(testsupport::WhatLiesAt(path), before);
    }
}

TEST_F(RosterDialogsTest, EditorLoadsTheRosterInUniOrder) {
    MoxRoster roster(&team);
    TformMoxRoster form(nullptr, &roster);
    EXPECT_EQ(form.windowTitle(), "(ABC) Abbot College roster");
    ASSERT_EQ(form.findChild<TRzTabbedListBox*>("lbRoster")->count(), 3);
    EXPECT_EQ(form.findChild<TRzTabbedListBox*>("lbRoster")->Line(0), "3\tAdams, Lee\tFR\t\t\t\t\t\t\t");
    EXPECT_EQ(form.findChild<TRzTabbedListBox*>("lbRoster")->Line(2), "12\tZimmer, Kurt\tSR\tY\t\t\t\t\t\t");
    EXPECT_EQ(form.findChild<THeaderControl*>("hdrRoster")->SectionCount(), 9);
    EXPECT_EQ(form.findChild<THeaderControl*>("hdrRoster")->SectionText(7), "Home town/School");
}

TEST_F(RosterDialogsTest, RenameAnsweredYesIsPushedAndSavedAtOnce) {
    MoxRoster roster(&team);
    TformMoxRoster form(nullptr, &roster);
    form.findChild<TRzTabbedListBox*>("lbRoster")->SetItemIndex(1);
    WhenShown<TformMoxPlEdit>([](TformMoxPlEdit& f) {
        EXPECT_EQ(f.findChild<QLineEdit*>("edName")->text(), "Moss, Pat");
        f.findChild<QLineEdit*>("edName")->setText("Moss-Ray, Pat");
        f.btnOkayClick();
    });
    boxes.Answer(MsgYes);
    form.btnEditClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Change 'Moss, Pat' to 'Moss-Ray, Pat' in all games?"});
    EXPECT_EQ(renames, std::vector<std::string>{"ABC:Moss, Pat>Moss-Ray, Pat"});
    EXPECT_EQ(form.findChild<TRzTabbedListBox*>("lbRoster")->Line(1).substr(0, 16), "7\tMoss-Ray, Pat\t");
    // Closing with the close box saves nothing more, but the roster already
    // agrees with the match files.
    form.reject();
    EXPECT_NE(RosterFile().find("Moss-Ray, Pat"), std::string::npos);
}

// Another program (or window) saves the roster while the editor holds it:
// a rename is not pushed into the games, "Done" does not close, and
// neither writes; the editor shows the roster as the file holds it now,
// and its next save keeps what the other saved.
TEST_F(RosterDialogsTest, ARosterSavedElsewhereIsReadAgainNotWrittenOver) {
    MoxRoster roster(&team);
    TformMoxRoster form(nullptr, &roster);
    form.show();
    auto* list = form.findChild<TRzTabbedListBox*>("lbRoster");
    const auto savedElsewhere = [this](const PlayerRecord& added) {
        MoxRoster other(&team);
        other.LoadRoster("ABC");
        other.Add(added);
        ASSERT_TRUE(other.SaveRoster("ABC"));
    };
    const std::string refusal =
        "The roster of team ABC is not saved: ABC.xtr was changed since it was read (by another program or window), "
        "so it is not written over; it is read again as it is now; make the change again.";

    savedElsewhere(Player("9", "Other, Olga"));
    std::string theirs = RosterFile();
    list->SetItemIndex(1);
    WhenShown<TformMoxPlEdit>([](TformMoxPlEdit& f) {
        f.findChild<QLineEdit*>("edName")->setText("Moss-Ray, Pat");
        f.btnOkayClick();
    });
    boxes.Answer(MsgOk);
    form.btnEditClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{refusal});
    EXPECT_TRUE(renames.empty());
    EXPECT_EQ(RosterFile(), theirs);
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->Line(1).substr(0, 12), "7\tMoss, Pat\t");
    EXPECT_EQ(list->Line(2).substr(0, 14), "9\tOther, Olga\t");

    // The change made here is gone with the roster read again: "Okay" saves
    // nothing of this window's, and loses nothing, when another program
    // saves once more.
    savedElsewhere(Player("10", "Page, Pam"));
    theirs = RosterFile();
    boxes.Clear();
    boxes.Answer(MsgOk);
    form.btnDoneClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kReadAgainNothingLost});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(RosterFile(), theirs);
    EXPECT_EQ(list->count(), 5);
    form.btnDoneClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_NE(RosterFile().find("Page, Pam"), std::string::npos);
}

// Another program saves the roster, and the editor's "Apply" finds it
// changed: the roster is read again as the file holds it. The editor says
// that a change of its own not saved yet is lost and is to be made again;
// when all its changes were saved already, or it made none, it says only
// that the roster was read again: nothing of its own is lost.
TEST_F(RosterDialogsTest, ARosterReadAgainAsksForAChangeAgainOnlyWhenOneIsLost) {
    const std::string changeLost =
        "The roster of team ABC is not saved: ABC.xtr was changed since it was read (by another program or window), "
        "so it is not written over; it is read again as it is now; make the change again.";
    const struct {
        const char* what;
        std::function<void(TformMoxRoster&)> change;  // before the other program's save
        std::string told;
    } cases[] = {
        {"no change made", [](TformMoxRoster&) {}, kReadAgainNothingLost},
        {"a player added (saved as added)", [](TformMoxRoster& form) { NewPlayer(form, "21", "Quinn, Ann"); },
         kReadAgainNothingLost},
        {"a player deleted (saved as deleted)",
         [](TformMoxRoster& form) {
             form.findChild<TRzTabbedListBox*>("lbRoster")->SetItemIndex(0);
             form.findChild<QPushButton*>("btnDelete")->click();
         },
         kReadAgainNothingLost},
        {"a player edited, then applied",
         [](TformMoxRoster& form) {
             EditFirstPlayersHome(form, "Lyon");
             form.btnApplyClick();
         },
         kReadAgainNothingLost},
        {"a player edited, not saved", [](TformMoxRoster& form) { EditFirstPlayersHome(form, "Lyon"); }, changeLost},
        {"the names rewritten, not saved", [](TformMoxRoster& form) { form.btnUpperCaseClick(); }, changeLost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(gConfig.dataDir + "/ABC.xtr");
        MoxRoster saved(&team);
        saved.Add(Player("12", "Zimmer, Kurt", "SR"));
        saved.Add(Player("7", "Moss, Pat", "JR"));
        ASSERT_TRUE(saved.SaveRoster("ABC"));
        MoxRoster roster(&team);
        TformMoxRoster form(nullptr, &roster);
        form.show();
        boxes.Clear();
        boxes.Answer(MsgYes);  // a deletion asked about
        c.change(form);
        boxes.Clear();
        MoxRoster other(&team);
        other.LoadRoster("ABC");
        other.Add(Player("9", "Other, Olga"));
        ASSERT_TRUE(other.SaveRoster("ABC"));
        const std::string theirs = RosterFile();
        boxes.Answer(MsgOk);
        form.btnApplyClick();
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.told});
        EXPECT_EQ(RosterFile(), theirs);
        // The window shows the roster as the file holds it now.
        auto* list = form.findChild<TRzTabbedListBox*>("lbRoster");
        ASSERT_EQ(list->count(), other.Count());
        int shown = 0;
        for (int i = 0; i < list->count(); ++i) shown += list->Line(i).find("\tOther, Olga\t") != std::string::npos;
        EXPECT_EQ(shown, 1);
        form.reject();
    }
}

// The season folder full: "Okay" keeps the window and its changes unless
// the user agrees to drop them, and with room again it saves and closes.
TEST_F(RosterDialogsTest, OkayOnAFullDiskKeepsTheChangesUntilTheyAreSavedOrDropped) {
    testsupport::SmallDisk disk(start + "/small", 128 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << disk.why();
    SeasonFolderOn(disk);
    MoxRoster saved(&team);
    saved.Add(Player("7", "Moss, Pat", "JR"));
    ASSERT_TRUE(saved.SaveRoster("ABC"));
    const std::string rosterPath = disk.folder() + "/ABC.xtr";
    const std::string before = ReadFile(rosterPath);

    MoxRoster roster(&team);
    TformMoxRoster form(nullptr, &roster);
    form.show();
    EditFirstPlayersHome(form, "Lyon");
    disk.LeaveFree(0);
    const std::string notWritten = "The roster of team ABC could not be written: " + rosterPath + ": disk full.";
    boxes.Answer(MsgOk);
    boxes.Answer(MsgNo);
    form.btnDoneClick();
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{notWritten, kUnsavedQuestion}));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(ReadFile(rosterPath), before);

    disk.Empty();
    boxes.Clear();
    form.btnDoneClick();  // room again: saved and closed, nothing asked
    EXPECT_TRUE(boxes.Texts().empty()) << ::testing::PrintToString(boxes.Texts());
    EXPECT_FALSE(form.isVisible());
    EXPECT_NE(ReadFile(rosterPath).find("Lyon"), std::string::npos);
}

// The season folder full: a rename reaches neither the match nor the
// roster and the editor says which match still holds the old name; neither
// the close box nor "Okay" on the still full disk closes without asking,
// and "Okay" with room again renames the match and saves the roster.
TEST_F(RosterDialogsTest, ARenameOnAFullDiskIsFinishedWhenOkayFindsRoom) {
    testsupport::SmallDisk disk(start + "/small", 128 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << disk.why();
    SeasonFolderOn(disk);
    FrameHooks().renamePlayerInGames = [](const std::string& t, const std::string& from, const std::string& to,
                                          const std::vector<std::string>* matches) {
        return RenamePlayerInGames(&gConfig, t, from, to, matches).notSaved;
    };
    MoxRoster saved(&team);
    saved.Add(Player("7", "Moss, Pat", "JR"));
    saved.Add(Player("12", "Zimmer, Kurt", "SR"));
    ASSERT_TRUE(saved.SaveRoster("ABC"));
    auto match = std::make_unique<MoxtnGame>();
    match->Clear();
    SetField(match->team[0].id, "ABC");
    SetField(match->team[0].name, "Abbot College");
    SetField(match->team[1].id, "XYZ");
    SetField(match->team[1].name, "Xavier");
    SetField(match->players[0][0].uni, "7");
    SetField(match->players[0][0].name, "Moss, Pat");
    ASSERT_TRUE(match->Save("M1"));
    const auto nameInM1 = [&match] {
        match->Clear();
        match->Load("M1");
        return std::string(match->players[0][0].name);
    };
    const std::string m1 = disk.folder() + "/M1.xtg", rosterPath = disk.folder() + "/ABC.xtr";

    MoxRoster roster(&team);
    TformMoxRoster form(nullptr, &roster);
    form.show();
    disk.LeaveFree(0);
    form.findChild<TRzTabbedListBox*>("lbRoster")->SetItemIndex(0);
    WhenShown<TformMoxPlEdit>([](TformMoxPlEdit& f) {
        f.findChild<QLineEdit*>("edName")->setText("Moss-Ray, Pat");
        f.btnOkayClick();
    });
    boxes.Answer(MsgYes);
    for (int i = 0; i < 4; ++i) boxes.Answer(MsgOk);
    form.btnEditClick();
    const std::string left = "'Moss, Pat' is still the name in M1, which could not be saved with 'Moss-Ray, Pat'.";
    const std::vector<std::string> fullDisk = {
        "Cannot write the match file " + m1 + ": disk full.",
        "0 changes were made to game files.\r\rThese match files were missing, could not be read to their end or "
        "could not be saved, and were not changed: M1.",
        "The roster of team ABC could not be written: " + rosterPath + ": disk full."};
    std::vector<std::string> said = {"Change 'Moss, Pat' to 'Moss-Ray, Pat' in all games?"};
    said.insert(said.end(), fullDisk.begin(), fullDisk.end());
    said.push_back(left + "\r\rThe name is changed there at the next save of this roster.");
    EXPECT_EQ(boxes.Texts(), said);
    EXPECT_EQ(form.findChild<TRzTabbedListBox*>("lbRoster")->Line(0).substr(0, 16), "7\tMoss-Ray, Pat\t");
    EXPECT_EQ(nameInM1(), "Moss, Pat");
    EXPECT_EQ(ReadFile(rosterPath).find("Moss-Ray"), std::string::npos);

    const std::string question = left +
                                 " The roster is not saved with 'Moss-Ray, Pat' yet.\r\rClose the roster all "
                                 "the same? What is named here stays as it is.";
    boxes.Clear();
    boxes.Answer(MsgNo);
    form.close();  // the close box
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{question});
    EXPECT_TRUE(form.isVisible());

    boxes.Clear();
    for (int i = 0; i < 3; ++i) boxes.Answer(MsgOk);
    boxes.Answer(MsgNo);
    form.btnDoneClick();  // still full: tried again, then asked
    said = fullDisk;
    said.push_back(question);
    EXPECT_EQ(boxes.Texts(), said);
    EXPECT_TRUE(form.isVisible());

    disk.Empty();
    boxes.Clear();
    boxes.Answer(MsgOk);
    form.btnDoneClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"1 changes were made to game files."});
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(nameInM1(), "Moss-Ray, Pat");
    EXPECT_NE(ReadFile(rosterPath).find("name=\"Moss-Ray, Pat\""), std::string::npos);
}

TEST_F(RosterDialogsTest, RenameAnsweredNoIsKeptInMemoryOnly) {
    MoxRoster roster(&team);
    TformMoxRoster form(nullptr, &roster);
    form.findChild<TRzTabbedListBox*>("lbRoster")->SetItemIndex(1);
    WhenShown<TformMoxPlEdit>([](TformMoxPlEdit& f) {
        f.findChild<QLineEdit*>("edName")->setText("Moss-Ray, Pat");
        f.btnOkayClick();
    });
    boxes.Answer(MsgNo);
    form.btnEditClick();
    EXPECT_TRUE(renames.empty());
    EXPECT_EQ(RosterFile().find("Moss-Ray"), std::string::npos);
    form.reject();  // the close box drops the change
    EXPECT_EQ(RosterFile().find("Moss-Ray"), std::string::npos);
}

TEST_F(RosterDialogsTest, NewDeleteAndDuplicateWarning) {
    MoxRoster roster(&team);
    TformMoxRoster form(nullptr, &roster);
    boxes.Answer(MsgOk);
    boxes.Answer(MsgOk);
    form.btnEditClick();
    form.btnDeleteClick();
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Select a player to edit", "Select a player to edit"}));

    boxes.Clear();
    WhenShown<TformMoxPlEdit>([](TformMoxPlEdit& f) {
        EXPECT_TRUE(f.findChild<QCheckBox*>("cbActive")->isChecked());
        f.findChild<QLineEdit*>("edUni")->setText("7");
        f.findChild<QLineEdit*>("edName")->setText("PAT MOSS");
        f.btnOkayClick();
    });
    form.btnNewClick();  // saved without the duplicate check
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(form.findChild<TRzTabbedListBox*>("lbRoster")->count(), 4);
    EXPECT_NE(RosterFile().find("PAT MOSS"), std::string::npos);

    boxes.Answer(MsgOk);
    form.btnApplyClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Warning: duplicate uni # 7 in roster."});

    boxes.Clear();
    form.findChild<TRzTabbedListBox*>("lbRoster")->SetItemIndex(0);
    boxes.Answer(MsgYes);
    form.btnDeleteClick();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Delete player 'Adams, Lee'?");
    EXPECT_EQ(boxes.Calls()[0].caption, "Roster");
    EXPECT_EQ(RosterFile().find("Adams"), std::string::npos);

    boxes.Clear();
    boxes.Answer(MsgOk);
    QTest::keyClick(&form, Qt::Key_Escape);  // "Okay": apply with the check, close
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Warning: duplicate uni # 7 in roster."});
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// The row the list marks is the player the buttons act on: a player just
// added is the marked one, wherever its uni puts it, so "Edit player" edits
// it; a player deleted leaves the mark on the player at its place.
TEST_F(RosterDialogsTest, ANewPlayerIsMarkedAndTheButtonsActOnTheMarkedRow) {
    MoxRoster roster(&team);
    TformMoxRoster form(nullptr, &roster);
    ShowActive(form);
    auto* list = form.findChild<TRzTabbedListBox*>("lbRoster");
    const auto marked = [list] {
        return list->ItemIndex() < 0
                   ? std::string("(none)")
                   : QString::fromStdString(list->Line(list->ItemIndex())).section('\t', 1, 1).toStdString();
    };
    list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(marked(), "Adams, Lee");  // by uni: 3, 7, 12

    NewPlayer(form, "5", "NEW, NED");
    EXPECT_EQ(marked(), "NEW, NED");
    EXPECT_EQ(list->currentRow(), 1);

    std::string edited;
    WhenShown<TformMoxPlEdit>([&edited](TformMoxPlEdit& f) {
        edited = f.findChild<QLineEdit*>("edName")->text().toStdString();
        f.btnCancelClick();
    });
    form.findChild<QPushButton*>("btnEdit")->click();
    EXPECT_EQ(edited, "NEW, NED");

    boxes.Answer(MsgYes);
    form.findChild<QPushButton*>("btnDelete")->click();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Delete player 'NEW, NED'?"});
    EXPECT_EQ(marked(), "Moss, Pat");
    EXPECT_EQ(list->currentRow(), 1);
}

// A player chosen with the mouse, then New: the new player is the current
// row and the only selected one, so Delete asks about him and deletes him,
// not the player chosen before.
TEST_F(RosterDialogsTest, DeleteAfterNewAsksAboutTheNewPlayer) {
    MoxRoster roster(&team);
    TformMoxRoster form(nullptr, &roster);
    ShowActive(form);
    auto* list = form.findChild<TRzTabbedListBox*>("lbRoster");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    ASSERT_EQ(list->ItemIndex(), 2);  // Zimmer, Kurt (uni 12)

    NewPlayer(form, "5", "Baker, Bea");
    EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->item(1)});
    EXPECT_EQ(list->currentRow(), 1);

    boxes.Answer(MsgYes);
    form.findChild<QPushButton*>("btnDelete")->click();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Delete player 'Baker, Bea'?"});
    EXPECT_EQ(RosterFile().find("Baker, Bea"), std::string::npos);
    EXPECT_NE(RosterFile().find("Zimmer, Kurt"), std::string::npos);
}

// After New the new player is the current row and the only selected one,
// whatever was current before: the row the list marks is the one Edit and
// Delete act on, and a current row left unselected would be marked for
// none of them.
TEST_F(RosterDialogsTest, AfterNewTheNewPlayerIsTheCurrentAndTheOnlySelectedRow) {
    const struct {
        const char* what;
        std::function<void(TRzTabbedListBox&)> before;
    } cases[] = {
        {"the list focused, its first row current", [](TRzTabbedListBox& list) { list.setFocus(Qt::TabFocusReason); }},
        {"a player chosen with the mouse",
         [](TRzTabbedListBox& list) {
             QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(2)).center());
         }},
        {"no row current, the focus on a button",
         [](TRzTabbedListBox& list) {
             list.window()->findChild<QPushButton*>("btnNew")->setFocus(Qt::TabFocusReason);
             list.SetItemIndex(-1);
             ASSERT_EQ(list.currentRow(), -1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(gConfig.dataDir + "/ABC.xtr");
        MoxRoster saved(&team);
        saved.Add(Player("12", "Zimmer, Kurt", "SR"));
        saved.Add(Player("3", "Adams, Lee", "FR", false));
        saved.Add(Player("7", "Moss, Pat", "JR"));
        ASSERT_TRUE(saved.SaveRoster("ABC"));
        MoxRoster roster(&team);
        TformMoxRoster form(nullptr, &roster);
        ShowActive(form);
        auto* list = form.findChild<TRzTabbedListBox*>("lbRoster");
        c.before(*list);

        NewPlayer(form, "5", "Baker, Bea");  // by uni: 3, 5, 7, 12
        EXPECT_EQ(list->currentRow(), 1);
        ASSERT_NE(list->currentItem(), nullptr);
        EXPECT_TRUE(list->currentItem()->isSelected()) << "current but not selected";
        EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->item(1)});
        EXPECT_EQ(list->ItemIndex(), 1);
    }
}

TEST_F(RosterDialogsTest, NameButtonsReportAndHeaderSort) {
    MoxRoster roster(&team);
    TformMoxRoster form(nullptr, &roster);
    const std::string saved = RosterFile();
    form.btnUpperCaseClick();
    EXPECT_EQ(form.findChild<TRzTabbedListBox*>("lbRoster")->Line(1).substr(0, 11), "7\tMOSS,PAT\t");
    EXPECT_EQ(RosterFile(), saved);  // only a later apply saves

    std::vector<std::string> shown;
    gUtilities.launchers.showReport = [&](MoxWindow*, const std::string& file, const std::string& caption, int,
                                          bool modal) {
        shown.push_back(caption + (modal ? " modal" : " modeless"));
        const std::string text = ReadFile(file);
        EXPECT_NE(text.find("MOSS,PAT"), std::string::npos);
        EXPECT_EQ(text.find("ADAMS"), std::string::npos);  // inactive
    };
    form.btnReportClick();
    EXPECT_EQ(shown, std::vector<std::string>{"Team Roster modeless"});
    EXPECT_EQ(form.findChild<TRzTabbedListBox*>("lbRoster")->Line(0).substr(0, 2), "3\t");  // uni order again

    form.hdrRosterSectionClick(1);  // "Name": sorted, shown by uni, saved
    EXPECT_NE(RosterFile().find("MOSS,PAT"), std::string::npos);
}

// ---------------------------------------------------------------- player dialog

TEST_F(RosterDialogsTest, PlayerDialogFieldsAndClass) {
    PlayerRecord p = Player("7", "Moss, Pat", "jr");
    CopyField(p.pos, "2");
    TformMoxPlEdit dlg(nullptr, &p, &team);
    EXPECT_EQ(dlg.windowTitle(), "(ABC) Abbot College player");
    EXPECT_TRUE(dlg.findChild<QRadioButton*>("rbJR")->isChecked());
    EXPECT_FALSE(dlg.findChild<QLineEdit*>("edYear")->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.findChild<QLineEdit*>("edUni")->maxLength(), 2);
    EXPECT_EQ(dlg.findChild<QLabel*>("lblPos")->text(), "Sgls:");
    EXPECT_EQ(dlg.findChild<QLabel*>("lblPos2")->text(), "Dbls:");
    EXPECT_EQ(dlg.findChild<QLabel*>("lblCode")->text(), "Code:");
    dlg.findChild<QRadioButton*>("rbOther")->setChecked(true);
    EXPECT_TRUE(dlg.findChild<QLineEdit*>("edYear")->isVisibleTo(&dlg));
    dlg.findChild<QLineEdit*>("edYear")->setText("rs");
    dlg.findChild<QLineEdit*>("edHome")->setText("  Ames HS ");
    dlg.findChild<QCheckBox*>("cbActive")->setChecked(false);
    dlg.btnOkayClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_STREQ(p.cls, "RS");
    EXPECT_STREQ(p.hometown, "Ames HS");
    EXPECT_EQ(p.active, 0);

    PlayerRecord other = Player("8", "Day, Bo", "GR");
    TformMoxPlEdit second(nullptr, &other, &team);
    EXPECT_TRUE(second.findChild<QRadioButton*>("rbOther")->isChecked());
    EXPECT_EQ(second.findChild<QLineEdit*>("edYear")->text(), "GR");
    second.findChild<QRadioButton*>("rbJR")->setChecked(true);
    EXPECT_FALSE(second.findChild<QLineEdit*>("edYear")->isVisibleTo(&second));
    second.btnOkayClick();
    EXPECT_STREQ(other.cls, "JR");
}

TEST_F(RosterDialogsTest, PlayerDialogNeedsUniAndNameAndCancelChangesNothing) {
    PlayerRecord p = NewPlayerRecord();
    TformMoxPlEdit dlg(nullptr, &p, &team);
    boxes.Answer(MsgOk);
    boxes.Answer(MsgOk);
    dlg.btnOkayClick();
    dlg.findChild<QLineEdit*>("edUni")->setText(" 4 ");
    dlg.btnOkayClick();
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Enter a value for Uni", "Enter a value for Name"}));
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    dlg.findChild<QLineEdit*>("edName")->setText("Lee, Ann");
    dlg.btnCancelClick();
    EXPECT_STREQ(p.uni, "");
    EXPECT_STREQ(p.name, "");

    gConfig.noUni = 1;
    gConfig.threeDigitUni = 1;
    gConfig.playerFieldCaption[2] = "";
    TformMoxPlEdit noUni(nullptr, &p, &team);
    EXPECT_FALSE(noUni.findChild<QLineEdit*>("edUni")->isVisibleTo(&noUni));
    EXPECT_FALSE(noUni.findChild<QLabel*>("lblUni")->isVisibleTo(&noUni));
    EXPECT_FALSE(noUni.findChild<QLineEdit*>("edCode")->isVisibleTo(&noUni));
    EXPECT_EQ(noUni.findChild<QLineEdit*>("edUni")->maxLength(), 3);
    noUni.findChild<QLineEdit*>("edName")->setText("Lee, Ann");
    noUni.btnOkayClick();
    EXPECT_EQ(noUni.result(), QDialog::Accepted);
    EXPECT_STREQ(p.name, "Lee, Ann");
}

// ---------------------------------------------------------------- entry windows' player dialog

TEST_F(RosterDialogsTest, MatchPlayerNeedsUniThenName) {
    MatchPlayerRecord entry{};
    SetField(entry.uni, "4");
    SetField(entry.name, "Lee, Ann");
    WhenShown<TformEdPlayer>([this](TformEdPlayer& f) {
        EXPECT_EQ(f.windowTitle(), "Abbot College");
        EXPECT_TRUE(f.findChild<QLineEdit*>("edUni")->isVisible());
        f.findChild<QLineEdit*>("edUni")->setText("  ");
        boxes.Answer(MsgOk);
        f.btnOkClick();
        f.findChild<QLineEdit*>("edUni")->setText(" 12 ");
        f.findChild<QLineEdit*>("edName")->setText("");
        boxes.Answer(MsgOk);
        f.btnOkClick();
        f.findChild<QLineEdit*>("edName")->setText(" Lee-Ray, Ann  ");
        f.btnOkClick();
    });
    EXPECT_TRUE(EditMatchPlayer("Abbot College", entry));
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"## cannot be blank", "Name cannot be blank"}));
    EXPECT_STREQ(entry.uni, "12");
    EXPECT_STREQ(entry.name, "Lee-Ray, Ann");

    WhenShown<TformEdPlayer>([](TformEdPlayer& f) {
        f.findChild<QLineEdit*>("edName")->setText("Changed");
        f.btnCancelClick();
    });
    EXPECT_FALSE(EditMatchPlayer("Abbot College", entry));
    EXPECT_STREQ(entry.name, "Lee-Ray, Ann");
}

TEST_F(RosterDialogsTest, TournamentPlayerAfterACancelledMatchPlayerChecksOnlyTheName) {
    TformEdPlayer shared;
    formEdPlayer = &shared;
    MatchPlayerRecord blank{};
    WhenShown<TformEdPlayer>([](TformEdPlayer& f) { f.btnCancelClick(); });
    EXPECT_FALSE(EditMatchPlayer("Visitors", blank));

    TourPlayerRecord player{};
    WhenShown<TformEdPlayer>([](TformEdPlayer& f) {
        EXPECT_FALSE(f.findChild<QLineEdit*>("edUni")->isVisible());
        EXPECT_FALSE(f.findChild<QLabel*>("lblUni")->isVisible());
        EXPECT_TRUE(f.findChild<QLineEdit*>("edUni")->text().isEmpty());
        f.findChild<QLineEdit*>("edName")->setText(" Kim, Jo ");
        f.btnOkClick();
    });
    EXPECT_TRUE(EditTournamentPlayer("Tournament player", player));
    formEdPlayer = nullptr;
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_STREQ(player.name, "Kim, Jo");
    EXPECT_TRUE(shared.findChild<QLineEdit*>("edUni")->isVisibleTo(&shared));  // shown again afterwards
}

}  // namespace
