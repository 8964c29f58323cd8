// The main window's career tab over a career folder of three seasons: the
// file and player lists, a damaged file, new, edit and delete of a season
// file through the season editors, the men's and women's career, the career
// reports and the records dialog.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "FrameQtFixture.h"
#include "frame/CareerRecordsDialog.h"
#include "frame/FormShells.h"
#include "frame/MainWindow.h"
#include "frame/MoxWidgets.h"
#include "frame/ReportWindow.h"
#include "frame/SeasonEditors.h"
#include "match/MoxtnGame.h"
#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "season/MainOptions.h"
#include "season/MoxUtilities.h"
#include "stats/Career.h"
#include "stats/SeasonFile.h"
#include "tests/stats/CareerFixture.h"
#include "tests/support/HeldFolder.h"
#include "tests/support/ModalScript.h"
#include "tests/support/OutsideChanges.h"

using namespace moxtn;

namespace {

std::vector<std::string> Items(const QListWidget* list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
    return items;
}

class CareerTabTest : public FrameQtTest {
protected:
    void SetUp() override {
        FrameQtTest::SetUp();
        FrameHooks().showDirectoryOptions = [](MoxWindow*) {};
        GetMainOptions() = MainOptions{};
        formCareerRecords = new TformCareerRecords();
        careerDir = careertest::WriteThreeSeasonFolder(start);
        WriteFile(start + "/Vistrel.ini", "[Vistrel]\r\nEnabled=0\r\n");
        main = std::make_unique<TformMain>();
        main->FormCreate();
        main->LoadCareer();
        files = Find<QListWidget>(*main, "lbCareerFiles");
        players = Find<QListWidget>(*main, "lbCareerPlayers");
    }

    void TearDown() override {
        gUtilities.launchers.inputFieldDialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TformReport*>(w)) w->close();
        main.reset();
        delete formCareerRecords;
        formCareerRecords = nullptr;
        GetMainOptions() = MainOptions{};
        // The season objects outlive the test: leave them empty.
        ResetSeason(gSeason);
        gSeason.label.clear();
        gSeason.team = TeamRecord{};
        ResetSeason(gCareerSeasons);
        ResetSeason(gCareer);
        platform::SimulateSaveFailures(0);
        FrameQtTest::TearDown();
    }

    void Select(const std::string& label) {
        for (int i = 0; i < files->count(); ++i)
            if (files->item(i)->text().toStdString() == label) {
                files->setCurrentRow(i);
                files->item(i)->setSelected(true);
            }
    }

    void TypeLabel(const std::string& label) {
        gUtilities.launchers.inputFieldDialog = [label](const std::string& caption, const std::string& prompt,
                                                        std::string& value, int maxLength) {
            EXPECT_EQ(caption, "New career file");
            EXPECT_EQ(prompt, "Enter year (e.g. '2002' or '2002-03'):");
            EXPECT_EQ(maxLength, 8);
            value = label;
            return 1;
        };
    }

    std::string Status() { return Find<QLabel>(*main, "lblStatus")->text().toStdString(); }

    std::string careerDir;
    std::unique_ptr<TformMain> main;
    QListWidget* files = nullptr;
    QListWidget* players = nullptr;
};

TEST_F(CareerTabTest, ListsTheFilesNewestFirstAndThePlayers) {
    EXPECT_EQ(main->careerDir, start + "/career-w");
    EXPECT_EQ(Items(files), (std::vector<std::string>{"2003-04", "2002-03", "2001-02"}));
    EXPECT_EQ(Find<QLabel>(*main, "lblCareerMW")->text().toStdString(), "WOMENS career files are selected");
    // Active players: those of the newest file, by name.
    EXPECT_EQ(Items(players), (std::vector<std::string>{"Adams, Al", "Clark, Cy", "Dunn, Di"}));
    Find<MoxRadioGroup>(*main, "rgCareerFilter")->Button(1)->click();
    EXPECT_EQ(Items(players), (std::vector<std::string>{"Adams, Al", "Brown, Bo", "Clark, Cy", "Dunn, Di"}));
    EXPECT_EQ(gCareerSeasons.PlayerCount(), 8);

    Find<QPushButton>(*main, "btnCareerSelectAll")->click();
    EXPECT_EQ(players->selectedItems().size(), 4);
    EXPECT_EQ(GetMainOptions().selectedCareerPlayers.size(), 4u);
    Find<QPushButton>(*main, "btnCareerClearAll")->click();
    EXPECT_TRUE(players->selectedItems().isEmpty());
}

TEST_F(CareerTabTest, ADamagedFileIsSkippedAndNamedInTheStatusLine) {
    const std::string whole = ReadFile(CareerSeasonFilePath(careerDir, "2002-03"));
    WriteFile(careerDir + "/2004-05.sea", whole.substr(0, 200));
    main->RefreshCareerFiles();
    main->LoadCareer();
    EXPECT_EQ(Status(), "Damaged season file skipped: 2004-05.sea");
    EXPECT_EQ(gCareerSeasons.PlayerCount(), 8);
    // The newest file is damaged: no active players.
    EXPECT_TRUE(Items(players).empty());
}

TEST_F(CareerTabTest, NewSeasonRefusesBadLabelsAsksBeforeReplacingAndOpensTheEditor) {
    for (const char* bad : {"", "  ", "../x", "20 05"}) {
        SCOPED_TRACE(bad);
        TypeLabel(bad);
        boxes.Answer(MsgOk);
        main->NewCareerSeasonClick();
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_NE(boxes.Texts()[0].find("season label"), std::string::npos) << boxes.Texts()[0];
        boxes.Clear();
    }
    EXPECT_EQ(Items(files).size(), 3u);

    // An existing label: No keeps the file as it was.
    const std::string before = ReadFile(CareerSeasonFilePath(careerDir, "2003-04"));
    TypeLabel("2003-04");
    boxes.Answer(MsgNo);
    main->NewCareerSeasonClick();
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"The season file 2003-04 exists. Replace it with an empty season?"});
    EXPECT_EQ(ReadFile(CareerSeasonFilePath(careerDir, "2003-04")), before);
    boxes.Clear();

    // A new label: the empty season is written, the tennis editor opens on
    // it, a typed row becomes a player and Done writes the file.
    TypeLabel("2004-05");
    WhenShown<TformEditSeason>([](TformEditSeason& editor) {
        EXPECT_EQ(editor.windowTitle().toStdString(), "Tennis season editor - 2004-05");
        QTableWidget* grid = editor.findChild<QTableWidget*>("sgPlayers");
        grid->setItem(0, 0, new QTableWidgetItem("  Evans, Ed "));
        grid->setItem(0, 2, new QTableWidgetItem("5-2"));
        grid->setItem(0, 3, new QTableWidgetItem("3-1-1"));
        grid->setItem(0, 12, new QTableWidgetItem("7"));
        grid->setItem(1, 2, new QTableWidgetItem("9-9"));  // no name: dropped
        editor.edWlt[0]->setText("10-4");
        editor.findChild<QPushButton*>("btnDone")->click();
    });
    main->NewCareerSeasonClick();
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(Items(files).front(), "2004-05");
    MoxtnSeason back;
    ASSERT_TRUE(ReadSeasonXml(back, CareerSeasonFilePath(careerDir, "2004-05"), true));
    ASSERT_EQ(back.PlayerCount(), 1);
    const SeasonPlayerRecord& r = *back.PlayerAt(0);
    EXPECT_EQ(FieldText(r.name), "Evans, Ed");
    EXPECT_EQ(r.singles[0].won, 5);
    EXPECT_EQ(r.singles[1].tied, 1);
    EXPECT_EQ(r.doubles[0].won, 7);
    EXPECT_EQ(back.tallies.At(kTallyAll, kSiteAll, kResultWon), 10);
    // The career was loaded again with the new season.
    EXPECT_EQ(gCareerSeasons.PlayerCount(), 9);
}

TEST_F(CareerTabTest, EditSeasonShowsTheFileAndEveryWayOfClosingWritesIt) {
    boxes.Answer(MsgOk);
    main->EditCareerSeasonClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Select a career file to edit."});
    boxes.Clear();

    Select("2002-03");
    WhenShown<TformEditSeason>([](TformEditSeason& editor) {
        QTableWidget* grid = editor.findChild<QTableWidget*>("sgPlayers");
        EXPECT_EQ(grid->item(0, 0)->text().toStdString(), "ADAMS,AL");
        EXPECT_EQ(grid->item(0, 2)->text().toStdString(), "8-1");
        EXPECT_EQ(grid->item(1, 0)->text().toStdString(), "Brown, Bo");
        EXPECT_EQ(editor.findChild<QLineEdit*>("edTeamName")->text().toStdString(), "North State");
        EXPECT_EQ(editor.edWlt[3]->text().toStdString(), "7-0");
        grid->item(1, 0)->setText("");  // Brown leaves the file
        QTest::keyClick(&editor, Qt::Key_Escape);
    });
    main->EditCareerSeasonClick();
    MoxtnSeason back;
    ASSERT_TRUE(ReadSeasonXml(back, CareerSeasonFilePath(careerDir, "2002-03"), true));
    EXPECT_EQ(back.PlayerCount(), 2);
    EXPECT_EQ(back.label, "2002-03");

    // A save that fails keeps the old file and asks before the changes go:
    // No keeps the editor open and a later close writes them; Yes drops them.
    const std::string path = CareerSeasonFilePath(careerDir, "2002-03");
    const std::string before = ReadFile(path);
    const std::string question = "The season file " + path +
                                 " could not be written: disk full; the old file is kept.\r\rClose the season "
                                 "editor all the same? The changes made here are lost.";
    for (const int answer : {MsgNo, MsgYes}) {
        SCOPED_TRACE(answer == MsgNo ? "kept" : "dropped");
        WriteFile(path, before);
        main->RefreshCareerFiles();
        Select("2002-03");
        bool openAfterNo = false;
        WhenShown<TformEditSeason>([&](TformEditSeason& editor) {
            editor.findChild<QLineEdit*>("edTeamName")->setText("Changed");
            platform::SimulateSaveFailures(1, ENOSPC);
            editor.close();
            if (answer == MsgYes) return;
            openAfterNo = editor.isVisible();
            EXPECT_EQ(ReadFile(path), before);
            editor.close();  // written now
        });
        boxes.Clear();
        boxes.Answer(answer);
        main->EditCareerSeasonClick();
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{question});
        MoxtnSeason back;
        ASSERT_TRUE(ReadSeasonXml(back, path, true));
        if (answer == MsgNo) {
            EXPECT_TRUE(openAfterNo);
            EXPECT_EQ(FieldText(back.team.name), "Changed");
        } else {
            EXPECT_EQ(ReadFile(path), before);
        }
    }
}

// A won-lost text the editor does not take (a count that would wrap or is
// negative) is refused when the editor closes, by any way: the message names
// the record, the editor stays open with the text open for correction, the
// cursor at its end, and nothing is stored or written. Corrected, the close
// writes the file.
TEST_F(CareerTabTest, TheSeasonEditorRefusesCountsThatWouldWrapOrAreNegative) {
    const std::string path = CareerSeasonFilePath(careerDir, "2002-03");
    const std::string before = ReadFile(path);
    Select("2002-03");
    WhenShown<TformEditSeason>([&](TformEditSeason& editor) {
        QTableWidget* grid = editor.findChild<QTableWidget*>("sgPlayers");
        ASSERT_EQ(grid->item(0, 0)->text().toStdString(), "ADAMS,AL");
        editor.edWlt[4]->setText("2147483648-0-0");  // away
        grid->item(0, 3)->setText("-3-2");  // singles position 1
        boxes.Answer(MsgOk);
        editor.findChild<QPushButton*>("btnDone")->click();
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.focusWidget(), editor.edWlt[4]);
        EXPECT_EQ(editor.edWlt[4]->cursorPosition(), editor.edWlt[4]->text().size());
        EXPECT_EQ(ReadFile(path), before);

        editor.edWlt[4]->setText("2-1");
        boxes.Answer(MsgOk);
        QTest::keyClick(&editor, Qt::Key_Escape);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(ReadFile(path), before);
        EXPECT_EQ(grid->currentRow(), 0);
        EXPECT_EQ(grid->currentColumn(), 3);
        auto* cell = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text().toStdString(), "-3-2");
        EXPECT_EQ(cell->cursorPosition(), cell->text().size());
        cell->setText("3-2");
        editor.close();
        EXPECT_FALSE(editor.isVisible());
    });
    main->EditCareerSeasonClick();
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{EditorWltRefusalText("The team's record away", "2147483648-0-0"),
                                        EditorWltRefusalText("ADAMS,AL's singles record at position 1", "-3-2")}));
    MoxtnSeason back;
    ASSERT_TRUE(ReadSeasonXml(back, path, true));
    EXPECT_EQ(back.tallies.At(kTallyAll, kSiteAway, kResultWon), 2);
    EXPECT_EQ(back.tallies.At(kTallyAll, kSiteAway, kResultLost), 1);
    const SeasonPlayerRecord* adams = nullptr;
    for (int i = 0; i < back.PlayerCount(); ++i)
        if (FieldText(back.PlayerAt(i)->name) == "ADAMS,AL") adams = back.PlayerAt(i);
    ASSERT_NE(adams, nullptr);
    EXPECT_EQ(adams->singles[1].won, 3);
    EXPECT_EQ(adams->singles[1].lost, 2);
}

// The editor's close writes the season file only while it is the one read:
// one another program saved or rewrote while the editor was open is left as
// it is, the message says so, and the file, the career list and the career
// data are read again; one removed meanwhile is put back.
TEST_F(CareerTabTest, EditSeasonWritesNothingOverAFileChangedWhileTheEditorWasOpen) {
    const std::string path = CareerSeasonFilePath(careerDir, "2002-03");
    const std::string original = ReadFile(path);
    MoxtnSeason theirs;
    careertest::FillSeason(theirs, "2002-03", {careertest::PlayerPlan("Theirs, Tom", {{1, 0, 0}})});
    const std::string theirBytes = SeasonXmlText(theirs, true);
    for (const testsupport::OutsideChange& c : testsupport::OutsideChanges()) {
        if (!c.fileWhenRead) continue;  // only a file there is edited (a new one: below)
        SCOPED_TRACE(c.what);
        WriteFile(path, original);
        main->RefreshCareerFiles();
        main->LoadCareer();
        testsupport::AsJustChanged(path);
        Select("2002-03");
        std::string afterChange;
        WhenShown<TformEditSeason>([&](TformEditSeason& editor) {
            editor.findChild<QLineEdit*>("edTeamName")->setText("Mine");
            c.change(path, theirBytes);
            afterChange = ReadFile(path);
            editor.findChild<QPushButton*>("btnDone")->click();
        });
        boxes.Clear();
        boxes.Answer(MsgOk);
        main->EditCareerSeasonClick();
        MoxtnSeason back;
        if (c.stillAsRead) {
            EXPECT_TRUE(boxes.Texts().empty());
            ASSERT_TRUE(ReadSeasonXml(back, path, true));
            EXPECT_EQ(FieldText(back.team.name), "Mine");
            continue;
        }
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], "The season file " + path +
                                        " is not saved: 2002-03.sea was changed since it was read (by another "
                                        "program or window), so it is not written over; it is read again as it is "
                                        "now, without the changes made here; edit the season again to make them.");
        // The file stays as the other program left it, and is what the
        // program now holds: the season and the career data.
        EXPECT_EQ(ReadFile(path), afterChange);
        ASSERT_TRUE(ReadSeasonXml(back, path, true));
        EXPECT_EQ(FieldText(gSeason.team.name), FieldText(back.team.name));
        EXPECT_EQ(gSeason.PlayerCount(), back.PlayerCount());
        bool tomInTheCareer = false;
        for (int i = 0; i < gCareerSeasons.PlayerCount(); ++i)
            tomInTheCareer = tomInTheCareer || FieldText(gCareerSeasons.PlayerAt(i)->name) == "Theirs, Tom";
        EXPECT_EQ(tomInTheCareer, afterChange == theirBytes);
        EXPECT_EQ(Items(files), (std::vector<std::string>{"2003-04", "2002-03", "2001-02"}));
    }
}

// "New season" writes its empty season only over the file it asked about:
// one another program saved while the question was open is asked about again.
TEST_F(CareerTabTest, NewSeasonAsksAgainAboutAFileChangedWhileItAsked) {
    testsupport::BoxesWhileAnotherProgramActs outside(boxes);
    const std::string path = CareerSeasonFilePath(careerDir, "2003-04");
    const std::string theirs = testsupport::OtherDigit(ReadFile(path));
    const std::string question = "The season file 2003-04 exists. Replace it with an empty season?";
    outside.meanwhile = [&] { testsupport::WriteBytes(path, theirs); };
    TypeLabel("2003-04");
    boxes.Answer(MsgYes);
    boxes.Answer(MsgNo);
    main->NewCareerSeasonClick();
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{question, question}));
    EXPECT_EQ(ReadFile(path), theirs);

    // Agreed to as it is now, it is replaced and edited.
    boxes.Clear();
    boxes.Answer(MsgYes);
    WhenShown<TformEditSeason>([](TformEditSeason& editor) { editor.accept(); });
    main->NewCareerSeasonClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{question});
    MoxtnSeason back;
    ASSERT_TRUE(ReadSeasonXml(back, path, true));
    EXPECT_EQ(back.PlayerCount(), 0);
}

TEST_F(CareerTabTest, TheVenueChoosesTheEditorAndTheFolder) {
    GetMainOptions().sandvb = true;
    WriteFile(gConfig.dirIniPath, "[Season]\r\nSandvb=Y\r\n");
    main->RefreshSeasonOptions();
    EXPECT_EQ(main->careerDir, start + "/career-wv");
    EXPECT_TRUE(std::filesystem::is_directory(start + "/career-wv/reports"));
    TypeLabel("2005");
    WhenShown<TformEditVbSeason>([](TformEditVbSeason& editor) {
        EXPECT_EQ(editor.windowTitle().toStdString(), "Sand Volleyball season editor - 2005");
        EXPECT_EQ(editor.findChild<QTableWidget*>("sgPlayers")->columnCount(), 11);
        EXPECT_EQ(editor.findChild<QTableWidget*>("sgPlayers")->horizontalHeaderItem(8)->text().toStdString(), "Ext");
        editor.accept();
    });
    main->NewCareerSeasonClick();
    EXPECT_TRUE(std::filesystem::exists(start + "/career-wv/2005.sea"));
}

TEST_F(CareerTabTest, DeleteAsksThenRemovesTheFile) {
    boxes.Answer(MsgOk);
    main->DeleteCareerSeasonClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Select a career file to delete."});
    boxes.Clear();
    Select("2001-02");
    boxes.Answer(MsgNo);
    main->DeleteCareerSeasonClick();
    EXPECT_TRUE(std::filesystem::exists(CareerSeasonFilePath(careerDir, "2001-02")));
    EXPECT_EQ(boxes.Calls().back().caption, "Delete career season file");
    Select("2001-02");
    boxes.Answer(MsgYes);
    QTest::keyClick(files, Qt::Key_Delete);
    EXPECT_EQ(boxes.Texts().back(), "Delete 2001-02?");
    EXPECT_FALSE(std::filesystem::exists(CareerSeasonFilePath(careerDir, "2001-02")));
    EXPECT_EQ(Items(files), (std::vector<std::string>{"2003-04", "2002-03"}));
    EXPECT_EQ(gCareerSeasons.PlayerCount(), 6);

    // A file another program saved while the question was open stays.
    testsupport::BoxesWhileAnotherProgramActs outside(boxes);
    const std::string path = CareerSeasonFilePath(careerDir, "2002-03");
    const std::string theirs = testsupport::OtherDigit(ReadFile(path));
    outside.meanwhile = [&] { testsupport::RewriteInPlaceKeepingTime(path, theirs); };
    testsupport::AsJustChanged(path);
    Select("2002-03");
    boxes.Clear();
    boxes.Answer(MsgYes);
    boxes.Answer(MsgOk);
    main->DeleteCareerSeasonClick();
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Delete 2002-03?",
                                                       "Cannot delete the season file " + path +
                                                           ": 2002-03.sea was changed since it was read (by another "
                                                           "program or window), so it is not removed."}));
    EXPECT_EQ(ReadFile(path), theirs);
    EXPECT_EQ(Items(files), (std::vector<std::string>{"2003-04", "2002-03"}));
}

// While another program is in the middle of a save in the career folder
// (longer than a save waits), the season editor's close writes nothing and
// asks, No keeping the editor open with its changes for a later close; the
// Delete removes nothing. Each says why.
TEST_F(CareerTabTest, EditAndDeleteWhileAnotherProgramSavesInTheFolderLoseNothing) {
    const std::string path = CareerSeasonFilePath(careerDir, "2002-03");
    const std::string before = ReadFile(path);
    const std::string busy = platform::FolderBusyText();
    Select("2002-03");
    bool openAfterNo = false;
    WhenShown<TformEditSeason>([&](TformEditSeason& editor) {
        editor.findChild<QLineEdit*>("edTeamName")->setText("Changed");
        testsupport::FolderHeldByAnotherProgram other(careerDir);
        editor.close();
        openAfterNo = editor.isVisible();
        EXPECT_EQ(editor.findChild<QLineEdit*>("edTeamName")->text().toStdString(), "Changed");
        EXPECT_EQ(ReadFile(path), before);
        other.LetGo();
        editor.close();  // written now
    });
    boxes.Answer(MsgNo);
    main->EditCareerSeasonClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The season file " + path + " could not be written: " + busy +
                                                      "; the old file is kept.\r\rClose the season editor all the "
                                                      "same? The changes made here are lost."});
    EXPECT_TRUE(openAfterNo);
    MoxtnSeason back;
    ASSERT_TRUE(ReadSeasonXml(back, path, true));
    EXPECT_EQ(FieldText(back.team.name), "Changed");

    const std::string saved = ReadFile(path);
    Select("2002-03");
    boxes.Clear();
    boxes.Answer(MsgYes);
    boxes.Answer(MsgOk);
    {
        testsupport::FolderHeldByAnotherProgram other(careerDir);
        main->DeleteCareerSeasonClick();
    }
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Delete 2002-03?",
                                                       "Cannot delete the season file " + path + ": " + busy + "."}));
    EXPECT_EQ(ReadFile(path), saved);
    EXPECT_EQ(Items(files), (std::vector<std::string>{"2003-04", "2002-03", "2001-02"}));
}

// By keys alone the file the list marks is the one its buttons act on: the
// list taken by its tab's key marks its first file; a file reached by the
// arrows stays marked when the list is read again; a deleted file leaves the
// mark at its place; a new season file is the marked one.
TEST_F(CareerTabTest, TheFileTheListMarksIsTheOneItsButtonsActOn) {
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    const auto marked = [this] {
        const QListWidgetItem* item = files->currentItem();
        return item && item->isSelected() ? item->text().toStdString() : std::string("(none)");
    };
    QTest::keyClick(main.get(), Qt::Key_A, Qt::AltModifier);  // "Career"
    ASSERT_EQ(QApplication::focusWidget(), files);
    EXPECT_EQ(marked(), "2003-04");
    boxes.Answer(MsgNo);
    Find<QPushButton>(*main, "btnCareerDeleteSeason")->click();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Delete 2003-04?"});

    QTest::keyClick(files, Qt::Key_Down);
    main->RefreshCareerFiles();  // as after a change of the season settings
    EXPECT_EQ(marked(), "2002-03");
    boxes.Clear();
    boxes.Answer(MsgYes);
    Find<QPushButton>(*main, "btnCareerDeleteSeason")->click();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Delete 2002-03?"});
    EXPECT_EQ(Items(files), (std::vector<std::string>{"2003-04", "2001-02"}));
    EXPECT_EQ(marked(), "2001-02");

    TypeLabel("2004-05");
    WhenShown<TformEditSeason>([](TformEditSeason& editor) { editor.accept(); });
    main->NewCareerSeasonClick();
    EXPECT_EQ(marked(), "2004-05");
}

TEST_F(CareerTabTest, MensAndWomensCareersAreSeparateFolders) {
    Find<QPushButton>(*main, "btnCareerMens")->click();
    EXPECT_EQ(main->careerDir, start + "/career-m");
    EXPECT_EQ(platform::IniReadString(start + "/moxtn.ini", "Career", "MenWomen", ""), "MENS");
    EXPECT_TRUE(Items(files).empty());
    EXPECT_EQ(gCareer.PlayerCount(), 0);
    Find<QPushButton>(*main, "btnCareerWomens")->click();
    EXPECT_EQ(Items(files).size(), 3u);
    EXPECT_EQ(gCareer.PlayerCount(), 4);
}

TEST_F(CareerTabTest, CareerReportsAreWrittenAndShown) {
    Find<QPushButton>(*main, "btnCareerStats")->click();
    std::string text = ReadFile(gConfig.ReportFilePath("career.ind"));
    EXPECT_NE(text.find("Career Summary"), std::string::npos);
    EXPECT_NE(text.find("Adams, Al..........."), std::string::npos) << text;

    players->item(1)->setSelected(true);
    Find<QPushButton>(*main, "btnCareerIndiv")->click();
    text = ReadFile(gConfig.ReportFilePath("career.ind"));
    EXPECT_NE(text.find("Individual Career Statistics"), std::string::npos);
    EXPECT_NE(text.find("Clark, Cy"), std::string::npos);
    EXPECT_EQ(text.find("Adams, Al"), std::string::npos);
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* report = qobject_cast<TformReport*>(w); report && report->isVisible()) ++windows;
    EXPECT_EQ(windows, 2);
    EXPECT_TRUE(processes.Starts().empty());

    // With the viewer on, the summary goes to it; the individual report
    // never does.
    WriteFile(start + "/Vistrel.ini", "[Vistrel]\r\nEnabled=1\r\n");
    Find<QPushButton>(*main, "btnCareerStats")->click();
    ASSERT_EQ(processes.Starts().size(), 1u);
    EXPECT_EQ(processes.Starts()[0].args, std::vector<std::string>{gConfig.ReportFilePath("career.ind")});
}

TEST_F(CareerTabTest, ReportsReadOnlyTheSeasonFilesThatChangedSinceTheWindowReadThem) {
    // Files that stood still are read once for the window's life.
    for (const char* label : {"2001-02", "2002-03", "2003-04"})
        std::filesystem::last_write_time(CareerSeasonFilePath(careerDir, label),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
    main->LoadCareer();
    const int parsed = CareerLoadRun::ParseCount();
    Find<QPushButton>(*main, "btnCareerStats")->click();
    Find<QPushButton>(*main, "btnCareerStats")->click();
    EXPECT_EQ(CareerLoadRun::ParseCount(), parsed);
    const std::string before = ReadFile(gConfig.ReportFilePath("career.ind"));

    // A season saved through the editor is read again by the next report.
    Select("2002-03");
    WhenShown<TformEditSeason>([](TformEditSeason& editor) {
        editor.findChild<QTableWidget*>("sgPlayers")->item(1, 0)->setText("");  // Brown leaves the file
        editor.close();
    });
    main->EditCareerSeasonClick();
    Find<QPushButton>(*main, "btnCareerStats")->click();
    EXPECT_EQ(CareerLoadRun::ParseCount(), parsed + 1);
    EXPECT_NE(ReadFile(gConfig.ReportFilePath("career.ind")), before);
}

TEST_F(CareerTabTest, SeasonReportShowsTheFileAsReadAndWritesItsPage) {
    boxes.Answer(MsgOk);
    Find<QPushButton>(*main, "btnCareerRptSeason")->click();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Select a career file to edit."});

    boxes.Clear();
    boxes.Answer(MsgOk);
    Select("2002-03");
    Find<QPushButton>(*main, "btnCareerRptSeason")->click();
    const std::string report = ReadFile(gConfig.ReportFilePath("team.ind"));
    EXPECT_NE(report.find("Brown, Bo"), std::string::npos) << report;
    const std::string page = platform::JoinPath(main->GetHtmlDir(), "2002-03.htm");
    const std::string html = ReadFile(page);
    EXPECT_NE(html.find("2002-03 Season Statistics"), std::string::npos) << html;
    EXPECT_NE(html.find("Brown, Bo"), std::string::npos);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Html file generated at: " + page});
    // The career is rebuilt and the season read stays in gSeason.
    EXPECT_EQ(gSeason.label, "2002-03");
    EXPECT_EQ(gCareerSeasons.PlayerCount(), 8);

    // A page that cannot be written is named, never reported as generated.
    std::filesystem::remove(page);
    std::filesystem::create_directory(page);
    boxes.Clear();
    boxes.Answer(MsgOk);
    Find<QPushButton>(*main, "btnCareerRptSeason")->click();
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0].rfind("Not written: 2002-03.htm", 0), 0u) << boxes.Texts()[0];
}

TEST_F(CareerTabTest, RecordsDialogKeepsItsSettingsInTheCareerFolder) {
    WhenShown<TformCareerRecords>([](TformCareerRecords& dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit*>("edCarSinglesMin")->text().toStdString(), "30");
        EXPECT_EQ(dialog.findChild<QLineEdit*>("edSeaSinglesMin")->text().toStdString(), "15");
        dialog.findChild<QLineEdit*>("edSeaSinglesMin")->setText("2");
        dialog.findChild<QCheckBox*>("cbCarHtml")->setChecked(true);
        dialog.findChild<QPushButton*>("btnSeasonRecords")->click();
        dialog.findChild<QPushButton*>("btnOk")->click();
    });
    Find<QPushButton>(*main, "btnSeasonCareer")->click();
    const std::string ini = careerDir + "/tncar.ini";
    EXPECT_EQ(platform::IniReadString(ini, "Season", "MinSinglesPct", ""), "2");
    EXPECT_EQ(platform::IniReadString(ini, "Career", "IncludeHtml", ""), "1");
    EXPECT_EQ(platform::IniReadString(ini, "Career", "NumSinglesWins", ""), "25");
    const std::string report = ReadFile(gConfig.ReportFilePath("season.rec"));
    EXPECT_NE(report.find("Best Singles Record, Season (Min. 2 Wins)"), std::string::npos) << report;
}

TEST_F(CareerTabTest, GenerateHtmlPutsTheCareerOnTheSiteWithEveryListedPlayer) {
    // The season's team is chosen, so the site leaves nothing out.
    TeamRecord team{};
    SetField(team.id, "NSU");
    SetField(team.name, "North State");
    gDirectory.teams.Add(team);
    ASSERT_TRUE(platform::IniWriteString(gConfig.dirIniPath, "Options", "Team", "NSU"));
    main->ReloadSettings();  // the window comes to the front again
    // Both records groups on the web site, ticked in the records dialog.
    WhenShown<TformCareerRecords>([](TformCareerRecords& dialog) {
        dialog.findChild<QCheckBox*>("cbCarHtml")->setChecked(true);
        dialog.findChild<QCheckBox*>("cbSeaHtml")->setChecked(true);
        dialog.findChild<QPushButton*>("btnOk")->click();
    });
    Find<QPushButton>(*main, "btnSeasonCareer")->click();
    Find<QCheckBox>(*main, "cbHtmlIndCareer")->setChecked(true);
    players->item(0)->setSelected(true);
    boxes.Answer(MsgOk);
    Find<QPushButton>(*main, "btnTeamHtml")->click();
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0].rfind("Generated HTML in directory ", 0), 0u) << boxes.Texts()[0];
    EXPECT_EQ(Status(), "Complete");
    // The career was read again and every listed player selected for the
    // page: the active players of the newest season.
    EXPECT_EQ(players->selectedItems().size(), players->count());
    const std::string page = ReadFile(platform::JoinPath(main->GetHtmlDir(), "teamcar.htm"));
    for (const char* text : {"<a href=\"#plyr0000\">Adams, Al</a>", "<a href=\"#plyr0002\">Dunn, Di</a>",
                             "<a name=\"carrecs\">", "<a name=\"searecs\">", "Most Singles Wins, Season"})
        EXPECT_NE(page.find(text), std::string::npos) << text;
    EXPECT_NE(ReadFile(platform::JoinPath(main->GetHtmlDir(), "teamstat.htm")).find("href=\"teamcar.htm\""),
              std::string::npos);
}

TEST_F(CareerTabTest, CaptureWritesTheCurrentSeasonUnderItsLabel) {
    boxes.Answer(MsgOk);
    main->btnCareerCaptureClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Select a team."});
    boxes.Clear();

    TeamRecord team{};
    SetField(team.id, "NSU");
    SetField(team.name, "North State");
    gDirectory.teams.Add(team);
    WriteFile(gConfig.dirIniPath, "[Options]\r\nTeam=NSU\r\n");
    main->ReloadSettings();  // the window comes to the front again
    gDirectory.Season = "2005/06";
    boxes.Answer(MsgOk);
    main->btnCareerCaptureClick();
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("cannot name a file"), std::string::npos) << boxes.Texts()[0];
    boxes.Clear();

    gDirectory.Season = "2005-06";
    boxes.Answer(MsgOk);
    main->btnCareerCaptureClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Captured season data in " + careerDir + "/2005-06.sea"});
    EXPECT_EQ(Items(files).front(), "2005-06");
}

// A capture takes the new file into the career lists at once, and the
// season reports that follow still title the compiled season "as of" a date.
TEST_F(CareerTabTest, CaptureRefreshesThePlayerListsAndLeavesLaterSeasonTitlesAsOfADate) {
    for (const auto& [id, name] : {std::pair{"NSU", "North State"}, std::pair{"OSU", "Other State"}}) {
        TeamRecord team{};
        SetField(team.id, id);
        SetField(team.name, name);
        gDirectory.teams.Add(team);
    }
    WriteFile(gConfig.dirIniPath, "[Options]\r\nTeam=NSU\r\n");
    main->ReloadSettings();  // the window comes to the front again
    gDirectory.Season = "2005-06";
    gDirectory.AsOfDate = "Apr 30, 2006";
    MoxtnGame g;
    g.Clear();
    SetField(g.team[0].id, "OSU");
    SetField(g.team[0].name, "Other State");
    SetField(g.team[1].id, "NSU");
    SetField(g.team[1].name, "North State");
    for (int side = 0; side < 2; ++side) {
        SetField(g.players[side][0].uni, "1");
        SetField(g.players[side][0].name, side == 1 ? "Zeller, Zoe" : "Other, Olga");
    }
    SetField(g.singles[0].uni[0], "1");
    SetField(g.singles[0].uni[1], "1");
    g.singles[0].sets[0][0] = 2;
    g.singles[0].sets[1][0] = 6;
    g.ComputeStats();
    ASSERT_TRUE(g.Save("G1"));

    auto* filter = Find<MoxRadioGroup>(*main, "rgCareerFilter");
    for (int choice : {1, 0}) {
        SCOPED_TRACE(choice == 1 ? "All players" : "Active players");
        filter->Button(choice)->click();
        ASSERT_EQ(Items(players).size(), choice == 1 ? 4u : 3u);
        boxes.Answer(MsgOk);
        main->btnCareerCaptureClick();
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], "Captured season data in " + careerDir + "/2005-06.sea");
        boxes.Clear();
        const std::vector<std::string> listed = Items(players);
        EXPECT_NE(std::find(listed.begin(), listed.end(), "Zeller, Zoe"), listed.end());
        EXPECT_EQ(listed.size(), choice == 1 ? 5u : 1u);
        std::filesystem::remove(careerDir + "/2005-06.sea");
        main->RefreshCareerFiles();
        main->LoadCareer();
    }

    boxes.Answer(MsgOk);
    main->btnCareerCaptureClick();
    boxes.Clear();
    Find<QPushButton>(*main, "btnSeasonStats")->click();
    const std::string report = ReadFile(gConfig.ReportFilePath("team.ind"));
    EXPECT_NE(report.find("North State Season Statistics (Through games of Apr 30, 2006)"), std::string::npos)
        << report;
    EXPECT_EQ(report.find("2005-06"), std::string::npos) << report;
    // The captured file keeps its label.
    MoxtnSeason captured;
    ASSERT_TRUE(ReadSeasonXml(captured, careerDir + "/2005-06.sea", true));
    EXPECT_EQ(captured.label, "2005-06");

    // A career file's own report is titled with its label; the season's
    // reports that follow are not.
    files->setCurrentRow(0);
    ASSERT_EQ(files->currentItem()->text().toStdString(), "2005-06");
    boxes.Answer(MsgOk);  // the season page of the file
    Find<QPushButton>(*main, "btnCareerRptSeason")->click();
    EXPECT_NE(ReadFile(gConfig.ReportFilePath("team.ind")).find("North State 2005-06 Season Statistics"),
              std::string::npos);
    Find<QPushButton>(*main, "btnSeasonStats")->click();
    EXPECT_NE(ReadFile(gConfig.ReportFilePath("team.ind"))
                  .find("North State Season Statistics (Through games of Apr 30, 2006)"),
              std::string::npos);
}

}  // namespace
