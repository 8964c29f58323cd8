// The results-entry window offscreen, in a season with two teams and their
// rosters: the change counter on close, cancel and apply, the refused stores
// and saves that keep the edits, a whole dual match typed, saved and
// reloaded to the same file, and the main window's match deletion.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/GameEntry.h"
#include "frame/LineGrid.h"
#include "frame/MainWindow.h"
#include "frame/MoxWidgets.h"
#include "frame/TourEntry.h"
#include "match/MoxtnGame.h"
#include "match/SetCodes.h"
#include "platform/core/Clock.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/Protect.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TabbedListBox.h"
#include "season/GamesList.h"
#include "season/ProductConstants.h"
#include "tests/frame/GameEntryFixture.h"
#include "tests/support/OutsideChanges.h"

using namespace moxtn;

namespace {

// The main window as at start, its match picker picking match id from the
// list it is given ("": the list's one entry, if it has one).
std::unique_ptr<TformMain> MainPickingMatch(const std::string& id) {
    FrameHooks().showDirectoryOptions = [](MoxWindow*) {};
    auto main = std::make_unique<TformMain>();
    main->FormCreate();
    FrameHooks().selectGame = [id](MoxGamesList& games, MoxWindow*, const std::string& name) {
        games.LoadGamesList(name);
        return id.empty() ? (games.Count() == 1 ? 0 : -1) : games.Find(id);
    };
    return main;
}

}  // namespace

TEST_F(GameEntryTest, ChangeCounterOnCloseCancelAndApply) {
    {
        SCOPED_TRACE("an existing match closed at once saves nothing");
        entry->BindGame(game.get(), true);
        entry->show();
        EXPECT_EQ(Counter(), 0);
        EXPECT_TRUE(entry->close());
        EXPECT_TRUE(boxes.Calls().empty());
    }
    {
        SCOPED_TRACE("an imported match starts at 1 and is saved by closing");
        entry->BindGame(game.get(), true);
        ChooseTeams();
        SetEdit("edGameId", "IMP1");
        ASSERT_TRUE(entry->StoreFormToGame());
        entry->BindGame(game.get(), false);
        EXPECT_EQ(Counter(), 1);
        entry->show();
        EXPECT_TRUE(entry->close());
        EXPECT_TRUE(std::filesystem::exists(MatchPath("IMP1")));
        EXPECT_EQ(Counter(), 0);
    }
    {
        SCOPED_TRACE("cancel asks only with changes; No keeps the window and the count");
        entry->BindGame(game.get(), true);
        entry->show();
        Find<QLineEdit>(*entry, "edSiteLocation")->setFocus();
        QTest::keyClicks(Find<QLineEdit>(*entry, "edSiteLocation"), "Court 3");
        EXPECT_EQ(Counter(), 7);
        boxes.Answer(MsgNo);
        Find<QPushButton>(*entry, "btnCancel")->click();
        EXPECT_TRUE(entry->isVisible());
        EXPECT_EQ(Counter(), 7);
        boxes.Answer(MsgYes);
        Find<QPushButton>(*entry, "btnCancel")->click();
        EXPECT_FALSE(entry->isVisible());
        EXPECT_EQ(Counter(), 0);
        ASSERT_EQ(boxes.Calls().size(), 2u);
        EXPECT_EQ(boxes.Calls()[0].text, "Cancel changes?");
        EXPECT_EQ(boxes.Calls()[0].caption, "Results entry");
        // The file keeps the saved location.
        EXPECT_EQ(ReadFile(MatchPath("IMP1")).find("Court 3"), std::string::npos);
    }
    {
        SCOPED_TRACE("apply with a blank id or without teams keeps the count");
        boxes.Clear();
        game->Clear();
        SetField(game->team[0].id, "");
        SetField(game->team[1].id, "");
        entry->BindGame(game.get(), true);
        entry->SomethingChanged();
        boxes.Answer(MsgOk);
        Find<QPushButton>(*entry, "btnSave")->click();
        EXPECT_EQ(Counter(), 1);
        SetEdit("edGameId", "NOTEAMS");
        boxes.Answer(MsgOk);
        entry->show();
        EXPECT_FALSE(entry->close());
        EXPECT_TRUE(entry->isVisible());
        EXPECT_EQ(Counter(), 1);
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Match ID is blank -- cannot apply",
                                                           "Select the visitor and home teams before saving a game."}));
        EXPECT_FALSE(std::filesystem::exists(MatchPath("NOTEAMS")));
        boxes.Answer(MsgYes);
        entry->btnCancelClick();
    }
}

// A new dual match (its sides as a cleared match holds them) with an id but
// no team chosen: Apply and Done say so, write nothing and keep the window
// open; once both teams are chosen the match saves.
TEST_F(GameEntryTest, ANewMatchWithoutItsTeamsIsNotSaved) {
    const std::string before = testsupport::Listing(gConfig.dataDir);
    const std::string message = "Select the visitor and home teams before saving a game.";
    entry->BindGame(game.get(), false);
    entry->show();
    SetEdit("edGameId", "NEW1");
    for (int i = 0; i < 3; ++i) boxes.Answer(MsgOk);
    Find<QPushButton>(*entry, "btnSave")->click();
    Find<QPushButton>(*entry, "btnDone")->click();
    EXPECT_TRUE(entry->isVisible());
    nextTeam = 1;
    Find<QPushButton>(*entry, "btnHome")->click();
    Find<QPushButton>(*entry, "btnSave")->click();
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{message, message, message}));
    EXPECT_TRUE(entry->isVisible());
    EXPECT_GT(Counter(), 0);
    EXPECT_EQ(testsupport::Listing(gConfig.dataDir), before);

    boxes.Clear();
    nextTeam = 0;
    Find<QPushButton>(*entry, "btnVisitor")->click();
    Find<QPushButton>(*entry, "btnDone")->click();
    EXPECT_FALSE(entry->isVisible());
    EXPECT_TRUE(boxes.Calls().empty()) << ::testing::PrintToString(boxes.Texts());
    EXPECT_TRUE(std::filesystem::exists(MatchPath("NEW1")));
    EXPECT_TRUE(std::filesystem::exists(gConfig.dataDir + "/HU.xtd"));
    EXPECT_FALSE(std::filesystem::exists(gConfig.dataDir + "/HOME.xtd"));
}

TEST_F(GameEntryTest, RefusedStoresAndSavesKeepTheEdits) {
    OpenSavedMatch("M1");
    const std::string saved = ReadFile(MatchPath("M1"));
    {
        SCOPED_TRACE("an id that cannot be a file name, closed from the title bar");
        SetEdit("edSiteArena", "Centre Court");
        entry->SomethingChanged();
        SetEdit("edGameId", "CON");
        boxes.Answer(MsgOk);
        EXPECT_FALSE(entry->ApplyChanges());
        boxes.Answer(MsgOk);
        EXPECT_FALSE(entry->close());
        EXPECT_EQ(boxes.Texts(),
                  (std::vector<std::string>{"This file name is invalid.", "This file name is invalid."}));
        EXPECT_TRUE(entry->isVisible());
        EXPECT_EQ(Find<QLineEdit>(*entry, "edSiteArena")->text(), "Centre Court");
        EXPECT_EQ(ReadFile(MatchPath("M1")), saved);
        EXPECT_GT(Counter(), 0);
    }
    {
        SCOPED_TRACE("another match's id typed without leaving the edit");
        boxes.Clear();
        WriteFile(MatchPath("M2"), "other match");
        SetEdit("edGameId", "M2");
        boxes.Answer(MsgNo);
        EXPECT_FALSE(entry->close());
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, "M2 already exists -- Continue?");
        EXPECT_EQ(boxes.Calls()[0].caption, "Save");
        EXPECT_EQ(ReadFile(MatchPath("M2")), "other match");
        EXPECT_TRUE(entry->isVisible());
    }
    {
        SCOPED_TRACE("a save that cannot write says why and keeps the count");
        boxes.Clear();
        std::filesystem::create_directory(MatchPath("M3"));
        SetEdit("edGameId", "M3");
        const int before = Counter();
        boxes.Answer(MsgYes);
        boxes.Answer(MsgOk);
        EXPECT_FALSE(entry->ApplyChanges());
        ASSERT_EQ(boxes.Calls().size(), 2u);
        EXPECT_EQ(boxes.Calls()[1].text.rfind("Cannot write the match file ", 0), 0u) << boxes.Calls()[1].text;
        EXPECT_EQ(Counter(), before);
    }
    boxes.Clear();
    SetEdit("edGameId", "M1");
    EXPECT_TRUE(entry->close());
    EXPECT_NE(ReadFile(MatchPath("M1")).find("Centre Court"), std::string::npos);
}

// Both entry windows give the same answer for the same id typed into their
// id edit and left: trimmed of blanks and control characters at its ends,
// refused with the reason when it cannot name a file, asked about when it is
// another match's file.
TEST_F(GameEntryTest, BothEntryWindowsCheckALeftMatchIdAlike) {
    OpenSavedMatch("M1");
    WriteFile(MatchPath("M2"), "other match");
    auto tournament = std::make_unique<MoxtnGame>();
    tournament->Clear();
    tournament->format = 1;
    tournament->tournament = 1;
    // As read whole from the file M1.
    tournament->fileName = "M1";
    tournament->loadedAs = "M1";
    TformTourEntry tour(nullptr, entry.get());
    tour.BindTournament(tournament.get());
    tour.show();
    const std::string notAllowed = "' is not allowed - re-enter a new game ID.";
    const struct {
        const char* typed;
        std::vector<int> answers;
        const char* shown;  // the edit's text afterwards
        std::vector<std::string> texts;
    } cases[] = {
        {" M5  ", {}, "M5", {}},
        {"\tM5\r", {}, "M5", {}},
        {"   ", {}, "", {}},
        {"M1", {}, "M1", {}},
        {"CON", {MsgOk}, "", {"This name is a reserved DOS device name.\n\nGame ID 'CON" + notAllowed}},
        {"A.B", {MsgOk}, "", {"You cannot use these characters in the name: @:\\./\n\nGame ID 'A.B" + notAllowed}},
        {"M\x01"
         "5",
         {MsgOk},
         "",
         {"You cannot use control characters in the name.\n\nGame ID 'M\x01"
          "5" +
          notAllowed}},
        {"M2", {MsgNo, MsgOk}, "M1", {"M2 already exists -- Continue?", "Re-enter game-id"}},
        {"\tM2 ", {MsgYes}, "M2", {"M2 already exists -- Continue?"}},
    };
    for (QWidget* window : std::initializer_list<QWidget*>{entry.get(), &tour}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(window->objectName().toStdString() + " <" + c.typed + ">");
            boxes.Clear();
            for (int answer : c.answers) boxes.Answer(answer);
            QLineEdit* id = Find<QLineEdit>(*window, "edGameId");
            id->setText(c.typed);
            ASSERT_TRUE(ExitFilter::RunFor(id));
            EXPECT_EQ(id->text().toStdString(), c.shown);
            EXPECT_EQ(boxes.Texts(), c.texts);
        }
    }
    tour.close();
}

// Yes to "M2 already exists -- Continue?" covers M2's file as it was when
// the user answered. Another program (or window) that saves M2 afterwards
// gets the question asked again, when the id edit is left again and when
// the window saves; No then keeps their file. A file still as it was, or
// removed since, is not asked about again and the save goes ahead.
TEST_F(GameEntryTest, AnAgreementToReplaceCoversTheFileAsItWasWhenAnswered) {
    const std::string path = MatchPath("M2");
    const std::string question = "M2 already exists -- Continue?";
    for (const testsupport::OutsideChange& c : testsupport::OutsideChanges()) {
        for (const bool save : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (save ? ", then saved" : ", then the id edit left again"));
            // The window on M1, their M2 as another window saved it, and
            // the id M2 typed and left.
            for (const char* file : {"M1", "M2"}) std::filesystem::remove(MatchPath(file));
            game->Clear();
            OpenSavedMatch("M1");
            WriteFile(path, "another window's M2, as first saved");
            const std::string theirs = testsupport::OtherDigit(ReadFile(path));
            if (!c.fileWhenRead) std::filesystem::remove(path);
            testsupport::AsJustChanged(path);
            QLineEdit* id = Find<QLineEdit>(*entry, "edGameId");
            boxes.Clear();
            if (c.fileWhenRead) boxes.Answer(MsgYes);
            id->setText("M2");
            ASSERT_TRUE(ExitFilter::RunFor(id));
            EXPECT_EQ(boxes.Texts().size(), c.fileWhenRead ? 1u : 0u);

            c.change(path, theirs);
            entry->SomethingChanged();
            boxes.Clear();
            boxes.Answer(MsgNo);
            boxes.Answer(MsgOk);
            const bool asked = !c.stillAsRead;
            if (save) {
                EXPECT_EQ(entry->ApplyChanges(), !asked);
                EXPECT_EQ(boxes.Texts(), asked ? std::vector<std::string>{question} : std::vector<std::string>{});
                if (asked)
                    EXPECT_EQ(ReadFile(path), theirs);
                else
                    EXPECT_NE(ReadFile(path).find("<tngame"), std::string::npos);
                continue;
            }
            ASSERT_TRUE(ExitFilter::RunFor(id));
            EXPECT_EQ(boxes.Texts(),
                      asked ? (std::vector<std::string>{question, "Re-enter game-id"}) : std::vector<std::string>{});
            EXPECT_EQ(id->text().toStdString(), asked ? "M1" : "M2");
            if (asked) {
                // Their file stays: the next save asks before it replaces it.
                id->setText("M2");
                boxes.Clear();
                boxes.Answer(MsgNo);
                EXPECT_FALSE(entry->ApplyChanges());
                EXPECT_EQ(boxes.Texts(), std::vector<std::string>{question});
                EXPECT_EQ(ReadFile(path), theirs);
            }
        }
    }
    boxes.Clear();
    SetEdit("edGameId", "M1");
    EXPECT_TRUE(entry->close());
}

// A games list that another program saves again and again while a match is
// saved (here at every date a writer takes, so between each read of the
// list and its save): the update gives up after its tries, the match is
// not entered in that list, and the message says what to do. Saved again,
// the match is entered.
TEST_F(GameEntryTest, AGamesListThatKeepsChangingAsksToSaveTheMatchAgain) {
    OpenSavedMatch("M1");
    const std::string master = gConfig.dataDir + "/xxgames.xtd";
    struct BusyClock : platform::Clock {
        std::function<void()> meanwhile;
        std::time_t now() const override {
            if (meanwhile) meanwhile();
            return std::time(nullptr);
        }
    } busy;
    platform::ScopedClock scoped(busy);
    busy.meanwhile = [&master] {
        testsupport::SavedByAnotherProgram(master, testsupport::OtherDigit(ReadFile(master)));
    };
    SetEdit("edGameId", "M2");
    entry->SomethingChanged();
    boxes.Answer(MsgOk);
    EXPECT_FALSE(entry->ApplyChanges());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                                 "Cannot write the match list xxgames: xxgames.xtd was changed since it was read (by "
                                 "another program or window), so it is not written over; it is read again as it is "
                                 "now; match M2 is not entered in it; save the match again to enter it."});
    EXPECT_GT(Counter(), 0);
    MoxGamesList games;
    games.LoadGamesList("xxgames");
    EXPECT_LT(games.Find("M2"), 0);

    busy.meanwhile = nullptr;
    boxes.Clear();
    EXPECT_TRUE(entry->ApplyChanges());
    EXPECT_TRUE(boxes.Texts().empty());
    games.LoadGamesList("xxgames");
    EXPECT_GE(games.Find("M2"), 0);
    EXPECT_GE(games.Find("M1"), 0);
}

TEST_F(GameEntryTest, RankEditsDropALeadingHashAlike) {
    entry->BindGame(game.get(), true);
    const struct {
        const char* edit;
        const char* typed;
        const char* shown;
    } cases[] = {{"edHrank", "#12", "12"},   {"edVrank", "#12", "12"}, {"edHrankReg", "#7", "7"},
                 {"edVrankReg", "# 5", "5"}, {"edVrank", "0", ""},     {"edHrankReg", "-3", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
        SetEdit(c.edit, c.typed);
        const std::string name = c.edit;
        if (name == "edHrank") entry->edHrankExit();
        if (name == "edVrank") entry->edVrankExit();
        if (name == "edHrankReg") entry->edHrankRegExit();
        if (name == "edVrankReg") entry->edVrankRegExit();
        EXPECT_EQ(Find<QLineEdit>(*entry, c.edit)->text(), c.shown);
    }
}

TEST_F(GameEntryTest, GridCellsArePaintedByTheirKindAndState) {
    entry->BindGame(game.get(), true);
    ChooseTeams();
    TStringGrid* singles = Grid("sgSingles2");
    TStringGrid* doubles = Grid("sgDoubles1");
    singles->SetCellText(kPlayerColumn, 1, "? 77 ?");
    singles->SetCellText(kPlayerColumn, 2, "MILLER, MO");
    singles->SetCellText(3, 2, "6");
    doubles->SetCellText(kPlayerColumn, 2, "BAKER, BO");
    doubles->SetCellText(kPlayerColumn, 4, "? smi ?");
    const QPalette& pal = singles->palette();
    const QColor fixed = pal.color(QPalette::Button);
    const QColor ink = pal.color(QPalette::WindowText);
    const QColor base = pal.color(QPalette::Base);
    const QColor yellow(255, 255, 0);
    ASSERT_NE(fixed, base);
    const struct {
        TStringGrid* grid;
        int column;
        int row;
        QColor back;
        const char* what;
    } cases[] = {
        {singles, 0, 0, ink, "the corner cell, inverted"},
        {singles, 4, 0, fixed, "a set number of the head row"},
        {singles, 0, 2, fixed, "a row label"},
        {singles, kPlayerColumn, 1, yellow, "an unresolved player"},
        {singles, kPlayerColumn, 2, base, "a resolved player"},
        {singles, 3, 2, base, "a set score"},
        {singles, 5, 1, base, "an empty set"},
        {doubles, 3, 2, fixed, "a greyed set cell of the home pair's second row"},
        {doubles, 6, 4, fixed, "a greyed set cell of the visitor pair's second row"},
        {doubles, kPlayerColumn, 2, base, "the home pair's second player"},
        {doubles, kPlayerColumn, 4, yellow, "an unresolved visitor player"},
        {doubles, 3, 3, base, "a visitor set"},
    };
    const QImage singlesImage = singles->grab().toImage();
    const QImage doublesImage = doubles->grab().toImage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage& image = c.grid == singles ? singlesImage : doublesImage;
        const QRect cell = c.grid->visualRect(c.grid->model()->index(c.row, c.column));
        // The lower right corner shows the background, clear of the text.
        EXPECT_EQ(image.pixelColor(cell.right() - 2, cell.bottom() - 2), c.back);
        // Text is drawn in the cell's upper left part; an empty cell has none.
        bool inked = false;
        for (int x = cell.left() + 2; x < cell.left() + 12; ++x)
            for (int y = cell.top() + 2; y < cell.bottom(); ++y) inked |= image.pixelColor(x, y) != c.back;
        EXPECT_EQ(inked, !c.grid->CellText(c.column, c.row).empty());
    }
}

TEST_F(GameEntryTest, LineGridsSelectTabAndResolveWhenLeft) {
    entry->BindGame(game.get(), true);
    entry->show();
    entry->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(entry.get()));
    ChooseTeams();
    entry->ShowPage("tbDoublesResults");
    TStringGrid* doubles = Grid("sgDoubles2");
    doubles->setFocus();
    doubles->setCurrentCell(3, 2);
    {
        SCOPED_TRACE("selecting a cell resolves the players and counts; greyed cells are refused");
        doubles->SetCellText(kPlayerColumn, 1, "11");
        doubles->SetCellText(kPlayerColumn, 3, "zz");
        const struct {
            GridCell chosen;
            GridCell ends;
        } picks[] = {
            {{4, 1}, {4, 1}}, {{3, 2}, {1, 3}},  // a greyed home cell hands over to the visitor's first player
            {{6, 2}, {1, 2}},  // from the last set column to the home pair's second player
            {{5, 3}, {5, 3}}, {{4, 4}, {5, 3}},  // a greyed visitor cell keeps the selection where it was
        };
        for (const auto& p : picks) {
            SCOPED_TRACE(std::to_string(p.chosen.column) + "," + std::to_string(p.chosen.row));
            const int before = Counter();
            doubles->setCurrentCell(p.chosen.row, p.chosen.column);
            EXPECT_EQ((GridCell{doubles->currentColumn(), doubles->currentRow()}), p.ends);
            EXPECT_EQ(Counter(), before + 1);
        }
        EXPECT_EQ(doubles->CellText(kPlayerColumn, 1), "BAKER, BO");
        EXPECT_EQ(doubles->CellText(kPlayerColumn, 3), "? zz ?");
    }
    {
        SCOPED_TRACE("Tab and Shift+Tab pass no greyed cell");
        const struct {
            GridCell from;
            bool back;
            GridCell to;
        } moves[] = {
            {{1, 1}, true, {6, 3}},  {{1, 4}, false, {2, 1}}, {{2, 1}, false, {2, 3}}, {{2, 3}, false, {3, 1}},
            {{6, 3}, false, {1, 1}}, {{2, 1}, true, {1, 4}},  {{3, 1}, true, {2, 3}},
        };
        for (const auto& m : moves) {
            SCOPED_TRACE(std::to_string(m.from.column) + "," + std::to_string(m.from.row) + (m.back ? " back" : ""));
            doubles->setCurrentCell(m.from.row, m.from.column);
            QTest::keyClick(QApplication::focusWidget(), m.back ? Qt::Key_Backtab : Qt::Key_Tab,
                            m.back ? Qt::ShiftModifier : Qt::NoModifier);
            EXPECT_EQ((GridCell{doubles->currentColumn(), doubles->currentRow()}), m.to);
        }
    }
    {
        SCOPED_TRACE("leaving the grid resolves and counts once");
        doubles->SetCellText(kPlayerColumn, 4, "reed");
        const int before = Counter();
        Find<TRzTabbedListBox>(*entry, "lbDoublesVis")->setFocus();
        EXPECT_EQ(doubles->CellText(kPlayerColumn, 4), "REED, RAY");
        EXPECT_EQ(Counter(), before + 1);
    }
    {
        SCOPED_TRACE("a singles grid: Shift+Tab from the first player wraps to the last set");
        entry->ShowPage("tbSinglesResults");
        TStringGrid* singles = Grid("sgSingles3");
        singles->setFocus();
        singles->setCurrentCell(1, kPlayerColumn);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ((GridCell{singles->currentColumn(), singles->currentRow()}), (GridCell{6, 2}));
    }
}

TEST_F(GameEntryTest, LeavingALiveEditWritesItsKeyAndThePasswordOnlyProtected) {
    entry->BindGame(game.get(), true);
    entry->show();
    EXPECT_EQ(Find<QLineEdit>(*entry, "edFtpPassword")->echoMode(), QLineEdit::Password);
    const struct {
        const char* edit;
        const char* key;
        const char* typed;
    } cases[] = {{"edHlogo", "HomeLogo", "img/home.gif"},       {"edVlogo", "VisLogo", "img/visitor.gif"},
                 {"edFtpHost", "FtpHost", "ftp.example.edu"},   {"edFtpUserid", "FtpUserid", "coach"},
                 {"edFtpPassword", "FtpPassword", "s3cret pw"}, {"edFtpDirectory", "FtpDirectory", "/live"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        const bool password = std::string(c.key) == "FtpPassword";
        auto stored = [&] { return password ? gConfig.ReadFtpPassword() : gConfig.DirIniRead("Live", c.key, ""); };
        QLineEdit* edit = Find<QLineEdit>(*entry, c.edit);
        edit->setText(c.typed);
        FocusOut(edit);
        // Reading a plain password stores it protected, so look at the file
        // before anything reads it.
        EXPECT_EQ(ReadFile(gConfig.dirIniPath).find("s3cret"), std::string::npos);
        EXPECT_EQ(stored(), c.typed);
        // Left again unchanged, the edit leaves what another program saved
        // meanwhile.
        ASSERT_TRUE(password ? gConfig.WriteFtpPassword("other")
                             : platform::IniWriteString(gConfig.dirIniPath, "Live", c.key, "other"));
        FocusOut(edit);
        EXPECT_EQ(stored(), "other");
        EXPECT_EQ(Counter(), 0);
    }
    // A window made afterwards reads them all back.
    TformGameEntry fresh;
    for (const auto& c : cases) EXPECT_EQ(Find<QLineEdit>(fresh, c.edit)->text(), "other") << c.edit;
}

// Leaving the password edit when no key can be had refuses the password
// with a message; leaving a live edit on a full disk reports the failure.
TEST_F(GameEntryTest, LiveEditsSayWhenTheirKeyIsNotStored) {
    entry->BindGame(game.get(), true);
    entry->show();
    std::vector<std::string> reports;
    GetMainSettings().reportFailure = [&](const std::string& message) { reports.push_back(message); };

    WriteFile(start + "/nokey", "a file where the key's folder would be");
    SetProtectKeyFilePath(start + "/nokey/key");
    QLineEdit* password = Find<QLineEdit>(*entry, "edFtpPassword");
    password->setText("s3cret pw");
    boxes.Answer(MsgOk);
    FocusOut(password);
    SetProtectKeyFilePath("");
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"The FTP password was not saved: it cannot be protected, as the "
                                       "key file " +
                                       start + "/nokey/key cannot be read or created: folder does not exist."});
    EXPECT_EQ(gConfig.DirIniRead("Live", "FtpPassword", "none"), "none");

    QLineEdit* host = Find<QLineEdit>(*entry, "edFtpHost");
    host->setText("ftp.example.edu");
    platform::SimulateSaveFailures(1);
    FocusOut(host);
    platform::SimulateSaveFailures(0);
    EXPECT_EQ(reports,
              std::vector<std::string>{"Settings not saved: " + PathInText(gConfig.dirIniPath) + ": disk full"});
    GetMainSettings().reportFailure = nullptr;
    EXPECT_EQ(Counter(), 0);
}

// Types text key by key into whatever has the focus, as a user would.
static void Type(const QString& text) {
    for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
}
static void Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

TEST_F(GameEntryTest, WholeDualMatchSavedAndReloadedToTheSameFile) {
    entry->BindGame(game.get(), true);
    entry->show();
    entry->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(entry.get()));
    ChooseTeams();
    SetEdit("edGameId", "DUAL1");
    SetEdit("edGameDate", "Mar 05, 2025");
    SetEdit("edSiteLocation", "Springfield");
    SetEdit("edAttend", "1234.9");

    // Singles 1 by keyboard: unis resolve as they are typed, Tab walks the
    // players then the sets.
    entry->ShowPage("tbSinglesResults");
    TStringGrid* s1 = Grid("sgSingles1");
    s1->setFocus();
    s1->setCurrentCell(1, kPlayerColumn);
    Type("10");
    Tab();
    Type("20");
    Tab();
    for (const char* set : {"6", "3", "7", "6"}) {
        Type(set);
        Tab();
    }
    EXPECT_EQ(s1->CellText(kPlayerColumn, 1), "ADAMS, AL");
    EXPECT_EQ(s1->CellText(kPlayerColumn, 2), "MILLER, MO");
    EXPECT_EQ(s1->CellText(3, 2), "6");

    // Singles 2-6 and doubles 1-3: a retirement, a default and a third set.
    const struct {
        int line;
        const char* home;
        const char* vis;
        std::vector<std::pair<const char*, const char*>> sets;
    } singles[] = {{2, "BAKER, BO", "NASH, NED", {{"6", "2"}, {"2", "6"}, {"7", "5"}}},
                   {3, "CLARK, CY", "OWEN, OLA", {{"3", "6"}, {"wr", ""}}},
                   {4, "DAVIS, DI", "PRICE, PAT", {{"wd", ""}}},
                   {5, "evans", "QUINN, QI", {{"4", "6"}, {"4", "6"}}},
                   {6, "FOX, FAY", "REED, RAY", {{"6", "0"}, {"6", "0"}}}};
    for (const auto& s : singles) {
        TStringGrid* g = Grid(("sgSingles" + std::to_string(s.line)).c_str());
        g->SetCellText(kPlayerColumn, 1, s.home);
        g->SetCellText(kPlayerColumn, 2, s.vis);
        for (size_t k = 0; k < s.sets.size(); ++k) {
            g->SetCellText(kFirstSetColumn + static_cast<int>(k), 1, s.sets[k].first);
            g->SetCellText(kFirstSetColumn + static_cast<int>(k), 2, s.sets[k].second);
        }
        entry->ResolveSinglesPlayers(g);
    }
    EXPECT_EQ(Grid("sgSingles5")->CellText(kPlayerColumn, 1), "EVANS, ED");
    const char* pairs[3][4] = {{"ADAMS, AL", "BAKER, BO", "MILLER, MO", "NASH, NED"},
                               {"CLARK, CY", "DAVIS, DI", "OWEN, OLA", "PRICE, PAT"},
                               {"EVANS, ED", "FOX, FAY", "QUINN, QI", "REED, RAY"}};
    const char* doublesSets[3][2] = {{"8", "6"}, {"5", "8"}, {"uf", ""}};
    for (int d = 0; d < 3; ++d) {
        TStringGrid* g = Grid(("sgDoubles" + std::to_string(d + 1)).c_str());
        for (int row = 1; row <= 4; ++row) g->SetCellText(kPlayerColumn, row, pairs[d][row - 1]);
        g->SetCellText(kFirstSetColumn, 1, doublesSets[d][0]);
        g->SetCellText(kFirstSetColumn, 3, doublesSets[d][1]);
    }
    // The tie-break of singles 1's second set, as its details dialog stores it.
    game->singles[0].ties[1][1] = 7;
    game->singles[0].ties[0][1] = 4;

    ASSERT_TRUE(entry->ApplyChanges()) << ::testing::PrintToString(boxes.Texts());
    EXPECT_EQ(Counter(), 0);
    EXPECT_EQ(game->attendance, 1234);
    const std::string first = ReadFile(MatchPath("DUAL1"));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(std::string(FieldText(game->singles[3].uni[1])), "13");
    EXPECT_EQ(game->singles[3].sets[1][0], kSetWonByDefault);
    EXPECT_EQ(game->singles[2].sets[1][1], kSetWonByRetirement);
    entry->close();

    // Reloaded into a fresh match and applied again: the same bytes.
    auto reloaded = std::make_unique<MoxtnGame>();
    reloaded->Load("DUAL1");
    entry->BindGame(reloaded.get(), true);
    EXPECT_EQ(Grid("sgSingles3")->CellText(3, 1), "wr");
    EXPECT_EQ(Grid("sgSingles3")->CellText(3, 2), "0");
    EXPECT_EQ(Grid("sgSingles4")->CellText(kPlayerColumn, 1), "DAVIS, DI");
    EXPECT_EQ(Grid("sgDoubles2")->CellText(kPlayerColumn, 4), "PRICE, PAT");
    std::filesystem::remove(MatchPath("DUAL1"));
    ASSERT_TRUE(entry->ApplyChanges());
    EXPECT_EQ(ReadFile(MatchPath("DUAL1")), first);
    EXPECT_TRUE(boxes.Calls().empty()) << ::testing::PrintToString(boxes.Texts());
}

// A set cell never keeps part of what was typed without a word: a score
// with a tie-break, both sides' games or letters are refused as the cell is
// left, with the message that says what the cell takes, and the cursor stays
// on the cell with the text open for correction. Such a text left in a cell
// (also put there by other means) refuses the save, the line-up edit that
// would fill the grids again and the report that would leave it out:
// nothing is written, the cell is shown.
TEST_F(GameEntryTest, ASetCellRefusesTextItWouldCutShort) {
    OpenSavedMatch("M1");
    entry->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(entry.get()));
    const std::string saved = ReadFile(MatchPath("M1"));
    entry->ShowPage("tbSinglesResults");
    TStringGrid* s2 = Grid("sgSingles2");
    s2->setFocus();
    s2->setCurrentCell(1, kFirstSetColumn);
    const auto cursor = [](const TStringGrid* grid) { return GridCell{grid->currentColumn(), grid->currentRow()}; };
    for (const char* typed : {"6(5)", "8 (7)", "6-4", "6 4", "abc"}) {
        SCOPED_TRACE(typed);
        boxes.Clear();
        s2->SetCellText(kFirstSetColumn, 1, "");
        Type(typed);
        boxes.Answer(MsgOk);
        Tab();
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{SetCellRefusalText(typed)});
        EXPECT_EQ(cursor(s2), (GridCell{kFirstSetColumn, 1}));
        const auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text().toStdString(), typed);
        EXPECT_EQ(editor->cursorPosition(), editor->text().size());
    }
    s2->SetCellText(kFirstSetColumn, 1, "");
    {
        SCOPED_TRACE("a number and a code are taken");
        for (const char* typed : {"7", " wd "}) {
            boxes.Clear();
            s2->setCurrentCell(2, kFirstSetColumn);
            s2->SetCellText(kFirstSetColumn, 2, "");
            Type(typed);
            Tab();
            EXPECT_TRUE(boxes.Texts().empty()) << ::testing::PrintToString(boxes.Texts());
            EXPECT_EQ(cursor(s2), (GridCell{kFirstSetColumn + 1, 1}));
        }
    }
    {
        SCOPED_TRACE("Save, closing, a line-up edit and a report refuse a cell left so; the cell is shown");
        boxes.Clear();
        s2->SetCellText(kFirstSetColumn + 1, 1, "6(5)");
        Grid("sgDoubles1")->SetCellText(kLastSetColumn, 3, "6-4");
        entry->SomethingChanged();
        boxes.Answer(MsgOk);
        Find<QPushButton>(*entry, "btnSave")->click();
        EXPECT_EQ(cursor(s2), (GridCell{kFirstSetColumn + 1, 1}));
        ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
        s2->SetCellText(kFirstSetColumn + 1, 1, "6");
        boxes.Answer(MsgOk);
        EXPECT_FALSE(entry->close());
        EXPECT_TRUE(entry->isVisible());
        EXPECT_TRUE(Grid("sgDoubles1")->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(cursor(Grid("sgDoubles1")), (GridCell{kLastSetColumn, 3}));
        auto* homeList = Find<TRzTabbedListBox>(*entry, "lbSinglesHome");
        homeList->SetItemIndex(0);
        boxes.Answer(MsgOk);
        entry->pHeditClick();  // no player dialog opens
        EXPECT_EQ(Grid("sgDoubles1")->CellText(kLastSetColumn, 3), "6-4");
        boxes.Answer(MsgOk);
        Find<QPushButton>(*entry, "btnBox1")->click();  // no report of the match without it
        EXPECT_FALSE(std::filesystem::exists(gConfig.reportsDir + "/game.box"));
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{SetCellRefusalText("6(5)"), SetCellRefusalText("6-4"),
                                                           SetCellRefusalText("6-4"), SetCellRefusalText("6-4")}));
        EXPECT_EQ(ReadFile(MatchPath("M1")), saved);
    }
    Grid("sgDoubles1")->SetCellText(kLastSetColumn, 3, "6");
    ASSERT_TRUE(entry->ApplyChanges()) << ::testing::PrintToString(boxes.Texts());
    EXPECT_EQ(game->singles[1].sets[0][0], kSetWonByDefault);
    EXPECT_EQ(game->singles[1].sets[1][1], 6);
    EXPECT_EQ(game->doubles[0].sets[0][4], 6);
}

TEST_F(GameEntryTest, DeleteMatchLeavesAllThreeGamesLists) {
    OpenSavedMatch("DEL1");
    entry->close();
    game->Clear();
    entry->BindGame(game.get(), true);
    ChooseTeams();
    SetEdit("edGameId", "KEEP");
    ASSERT_TRUE(entry->ApplyChanges());
    for (const char* list : {"xxgames", "VC", "HU"}) {
        MoxGamesList games;
        games.LoadGamesList(list);
        ASSERT_GE(games.Find("DEL1"), 0) << list;
    }

    auto main = MainPickingMatch("DEL1");
    boxes.Answer(MsgYes);
    Find<QPushButton>(*main, "btnDelete")->click();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Delete match");
    EXPECT_EQ(boxes.Calls()[0].text.rfind("Delete match DEL1 - ", 0), 0u);
    for (const char* list : {"xxgames", "VC", "HU"}) {
        MoxGamesList games;
        games.LoadGamesList(list);
        EXPECT_LT(games.Find("DEL1"), 0) << list;
        EXPECT_GE(games.Find("KEEP"), 0) << list;
    }
    EXPECT_FALSE(std::filesystem::exists(MatchPath("DEL1")));
    EXPECT_TRUE(std::filesystem::exists(MatchPath("KEEP")));
}

// A match saved again under another spelling of its id is the same match:
// nothing is asked, each list holds one entry of it under the new spelling
// and its one file stays. Deleting it finds its entry in every list, also
// where a list holds it under the old spelling or twice.
TEST_F(GameEntryTest, AMatchSavedUnderAnotherSpellingOfItsIdStaysOneMatch) {
    OpenSavedMatch("m0002");
    SetEdit("edGameId", "M0002");
    ASSERT_TRUE(entry->ApplyChanges());
    EXPECT_TRUE(boxes.Calls().empty()) << ::testing::PrintToString(boxes.Texts());
    entry->close();
    const auto listed = [](const char* list) {
        MoxGamesList games;
        games.LoadGamesList(list);
        std::string ids;
        for (int i = 0; i < games.Count(); ++i) ids += std::string(games.GameAt(i)->id) + " ";
        return ids;
    };
    for (const char* list : {"xxgames", "VC", "HU"}) EXPECT_EQ(listed(list), "M0002 ") << list;
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(gConfig.dataDir))
        if (e.path().extension() == ".xtg") files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"m0002.xtg"});

    // The lists as an older save left them: the master list naming the match
    // under both spellings, the visitor's under the old one.
    const std::string master = gConfig.dataDir + "/xxgames.xtd";
    std::string text = ReadFile(master);
    const std::size_t at = text.find("<game ");
    const std::size_t end = text.find('\n', at) + 1;
    std::string again = text.substr(at, end - at);
    again.replace(again.find("M0002"), 5, "m0002");
    text.insert(end, again);
    WriteFile(master, text);
    const std::string visitor = gConfig.dataDir + "/VC.xtd";
    text = ReadFile(visitor);
    text.replace(text.find("id=\"M0002\""), 10, "id=\"m0002\"");
    WriteFile(visitor, text);
    EXPECT_EQ(listed("xxgames"), "M0002 ");
    EXPECT_EQ(listed("VC"), "m0002 ");

    auto main = MainPickingMatch("");
    boxes.Answer(MsgYes);
    Find<QPushButton>(*main, "btnDelete")->click();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text.rfind("Delete match M0002 - ", 0), 0u);
    for (const char* list : {"xxgames", "VC", "HU"}) {
        EXPECT_EQ(listed(list), "") << list;
        EXPECT_EQ(ReadFile(gConfig.dataDir + "/" + list + ".xtd").find("0002"), std::string::npos) << list;
    }
    EXPECT_FALSE(std::filesystem::exists(MatchPath("m0002")));
}

// A match goes as it was read when the question was asked: one another
// program saved, replaced or made while it was open stays, with its games
// list entries, and the user is told.
TEST_F(GameEntryTest, DeleteMatchRemovesTheFileOnlyAsItWasWhenAsked) {
    OpenSavedMatch("DEL1");
    entry->close();
    const std::string path = MatchPath("DEL1");
    const std::string saved = ReadFile(path);
    const std::string listNames[] = {"xxgames", "VC", "HU"};
    std::vector<std::string> lists;
    for (const std::string& list : listNames) lists.push_back(ReadFile(gConfig.dataDir + "/" + list + ".xtd"));
    auto main = MainPickingMatch("DEL1");
    testsupport::BoxesWhileAnotherProgramActs outside(boxes);
    for (const testsupport::OutsideChange& c : testsupport::OutsideChanges()) {
        SCOPED_TRACE(c.what);
        testsupport::WriteBytes(path, saved);
        for (std::size_t i = 0; i < lists.size(); ++i)
            testsupport::WriteBytes(gConfig.dataDir + "/" + listNames[i] + ".xtd", lists[i]);
        const std::string theirs = testsupport::OtherDigit(saved);
        if (!c.fileWhenRead) std::filesystem::remove(path);
        testsupport::AsJustChanged(path);
        outside.meanwhile = [&] { c.change(path, theirs); };
        boxes.Clear();
        boxes.Answer(MsgYes);
        boxes.Answer(MsgOk);
        Find<QPushButton>(*main, "btnDelete")->click();
        const std::vector<std::string> texts = boxes.Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].rfind("Delete match DEL1 - ", 0), 0u) << texts[0];
        if (c.stillAsRead) {
            EXPECT_EQ(texts.size(), 1u);
            EXPECT_FALSE(std::filesystem::exists(path));
            for (const std::string& list : listNames) {
                MoxGamesList games;
                games.LoadGamesList(list);
                EXPECT_LT(games.Find("DEL1"), 0) << list;
            }
            continue;
        }
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[1],
                  "Match DEL1 is not deleted: DEL1.xtg was changed since it was read (by another program or window), "
                  "so it is not removed.");
        EXPECT_EQ(ReadFile(path), theirs);
        for (std::size_t i = 0; i < lists.size(); ++i)
            EXPECT_EQ(ReadFile(gConfig.dataDir + "/" + listNames[i] + ".xtd"), lists[i]) << listNames[i];
    }
}

// A list that keeps its entry (it cannot be read to its end, so it is not
// written over) keeps the match file too, and the user is told which list.
TEST_F(GameEntryTest, DeleteMatchKeepsTheFileWhileAListKeepsItsEntry) {
    OpenSavedMatch("DEL1");
    entry->close();
    const std::string list = gConfig.dataDir + "/HU.xtd";
    std::string bytes = ReadFile(list);
    bytes.resize(bytes.size() - 20);
    testsupport::WriteBytes(list, bytes);
    auto main = MainPickingMatch("DEL1");
    boxes.Answer(MsgYes);
    boxes.Answer(MsgOk);
    Find<QPushButton>(*main, "btnDelete")->click();
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[1].text,
              "Match DEL1 is still in the match list HU: HU.xtd could not be read to its end, so it is not written "
              "over (mend it with \"Edit data files\" on the Utilities tab).");
    EXPECT_EQ(ReadFile(list), bytes);
    EXPECT_TRUE(std::filesystem::exists(MatchPath("DEL1")));
}
