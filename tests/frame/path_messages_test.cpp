// A season folder and a backup folder named with letters outside ASCII
// ("Łódź café 2026", "bk-Ωź"): every message, list, label and caption that
// names one of them shows it as the file system names it, whatever the code
// page of the text around it.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FrameQtFixture.h"
#include "frame/BackupForms.h"
#include "frame/CareerRecordsDialog.h"
#include "frame/EditFile.h"
#include "frame/FormShells.h"
#include "frame/GameEntry.h"
#include "frame/MainWindow.h"
#include "frame/ReportWindow.h"
#include "platform/core/CodePage.h"
#include "platform/qt/QtText.h"
#include "season/MainOptions.h"
#include "stats/Career.h"
#include "tests/stats/CareerFixture.h"
#include "tests/support/LettersOutsideAscii.h"

using namespace moxtn;

namespace fs = std::filesystem;

namespace {

const char* const kBackupName = "bk-\xCE\xA9\xC5\xBA";  // "bk-Ωź"

class PathMessagesTest : public FrameQtTest {
protected:
    void SetUp() override {
        FrameQtTest::SetUp();
        FrameHooks().showDirectoryOptions = [](MoxWindow*) {};
        GetMainOptions() = MainOptions{};
        gConfig.shortName = "Moxtn";
        gConfig.dataDir = start + "/" + testsupport::kNameOutsideAscii;
        gConfig.SetDataDirectory();
        UseDataFolderWithTwoTeams();
        season = gConfig.dataDir;
        backup = start + "/" + kBackupName;
        fs::create_directories(backup);
        WriteFile(backup + "/AB.xtr", "<tnroster>\r\n</tnroster>\r\n");
        formCareerRecords = new TformCareerRecords();
        careertest::WriteThreeSeasonFolder(start);
        WriteFile(gConfig.dirIniPath, "[Options]\r\nTeam=HU\r\nHeading=Tennis\r\nStartPrompt=0\r\n");
        WriteFile(start + "/Vistrel.ini", "[Vistrel]\r\nEnabled=0\r\n");
        main = std::make_unique<TformMain>();
        main->FormCreate();
    }

    void TearDown() override {
        main.reset();
        delete formCareerRecords;
        formCareerRecords = nullptr;
        ResetSeason(gSeason);
        gSeason.label.clear();
        ResetSeason(gCareerSeasons);
        ResetSeason(gCareer);
        gGame.Clear();
        GetMainOptions() = MainOptions{};
        FrameQtTest::TearDown();
    }

    // What the user reads in the message boxes shown so far.
    std::vector<QString> Said() const {
        std::vector<QString> said;
        for (const ScriptedMessageBoxes::Call& call : boxes.Calls()) said.push_back(ToQMessage(call.given));
        return said;
    }

    std::string season;
    std::string backup;
    std::unique_ptr<TformMain> main;
};

// A text as the user reads it shows the path in its own letters, never
// their bytes read as the code page ("Å\x81Ã³dÅº").
void ExpectShown(const QString& shown, const std::string& path) {
    EXPECT_TRUE(shown.contains(QString::fromUtf8(path))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QString::fromUtf8("\xC3\x85"))) << shown.toStdString();
}

TEST_F(PathMessagesTest, EveryMessageThatNamesTheFolderShowsItsLetters) {
    struct Case {
        const char* what;
        std::function<void()> run;  // shows at least one message box
        std::function<std::string()> path;  // what the last box names
    };
    const std::vector<Case> cases = {
        {"the season folder typed into the chooser, to be made",
         [this] {
             files.TypeFolder(season + "/2027");
             boxes.Answer(MsgNo);
             files.Answer(std::nullopt);
             main->Directory1Click();
         },
         [this] { return season + "/2027"; }},
        {"the team web site",
         [this] {
             boxes.Answer(MsgOk);
             Find<QPushButton>(*main, "btnTeamHtml")->click();
         },
         [this] { return season + "/html"; }},
        {"the career page of a season file",
         [this] {
             main->LoadCareer();
             auto* files = Find<QListWidget>(*main, "lbCareerFiles");
             files->setCurrentRow(0);
             files->item(0)->setSelected(true);
             boxes.Answer(MsgOk);
             Find<QPushButton>(*main, "btnCareerRptSeason")->click();
         },
         [this] { return season + "/html/2003-04.htm"; }},
        {"a match save refused: the file was changed by another program",
         [this] {
             MoxtnGame& g = gGame;
             StartMatchOfTwoTeams(g);
             AddOneSinglesLine(g);
             ASSERT_TRUE(g.Save("M1"));
             g.Load("M1");
             TformGameEntry entry;
             entry.BindGame(&gGame, true);
             WriteFile(season + "/M1.xtg", ReadFile(season + "/M1.xtg") + "\r\n");
             QLineEdit* location = Find<QLineEdit>(entry, "edSiteLocation");
             location->setText("Lakeside");
             emit location->textEdited(location->text());
             boxes.Answer(MsgOk);
             EXPECT_FALSE(entry.ApplyChanges());
         },
         [this] { return season + "/M1.xtg"; }},
        {"the restore question",
         [this] {
             TformMoxRestore dlg(nullptr);
             dlg.show();
             boxes.Answer(MsgOk);
             files.Answer(backup);
             boxes.Answer(MsgNo);
             dlg.btnRestoreClick();
             ExpectShown(Said().back(), season);
         },
         [this] { return backup; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        c.run();
        ASSERT_FALSE(boxes.Calls().empty());
        ExpectShown(Said().back(), c.path());
    }
}

// The backup's list of the files it copied, the status line, the season
// folder's label, and the captions of the text editor and the report
// window.
TEST_F(PathMessagesTest, ListsLabelsAndCaptionsShowTheFolderInItsLetters) {
    {
        TformMoxBackup dlg(nullptr);
        dlg.run.freeKB = [](const std::string&) { return 100LL; };
        dlg.show();
        ExpectShown(Find<QLabel>(dlg, "lblGamesDir")->text(), season);
        boxes.Answer(MsgOk);
        files.Answer(backup);
        dlg.btnBackupClick();
        ExpectShown(Find<QPlainTextEdit>(dlg, "memoLog")->toPlainText(), backup + "/");
    }
    ExpectShown(Find<QLabel>(*main, "lblDirectory")->text(), season);
    GetMainOptions().ShowStatus("Saved in " + PathInText(season));
    ExpectShown(Find<QLabel>(*main, "lblStatus")->text(), season);

    const std::string notes = season + "/notes.txt";
    WriteFile(notes, "A note\r\n");
    {
        TformMoxEditFile editor(nullptr, false, notes);
        ExpectShown(editor.windowTitle(), notes);
    }
    TformReport report(nullptr, "Notes", notes, nullptr);
    // The report window shows the name in small letters.
    EXPECT_TRUE(Find<QLabel>(report, "labelFilename")->text().contains(QString::fromUtf8(notes).toLower()));
}

}  // namespace
