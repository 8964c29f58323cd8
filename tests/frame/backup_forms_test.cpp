// The backup and restore dialogs: what they show, a run through them, the
// cancel button and closing the dialog while files are being copied.
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "FrameQtFixture.h"
#include "frame/BackupForms.h"

using namespace moxtn;

namespace fs = std::filesystem;

namespace {

// Runs the backup and restore dialogs on real files in a season folder and a backup folder, then
// compares lists, labels and log with what is on disk. Message boxes and folder choices are
// answered from queues, so the answers must be queued before the run starts and in the order the
// dialog asks. A run takes place entirely inside the button's click or handler. The tests reach
// into the middle of it through the progress bar's valueChanged signal, from which they look at
// the buttons or press Cancel or Exit.
std::vector<std::string> Items(const QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
}

class BackupFormsTest : public FrameQtTest {
protected:
    void SetUp() override {
        FrameQtTest::SetUp();
        gConfig.shortName = "Moxtn";
        season = gConfig.dataDir;
        backup = start + "/backup";
        fs::create_directories(season);
        fs::create_directories(backup);
        WriteFile(season + "/AB.xtr", "1");
        // The sizes add up to 1 + 512 + 513 = 1026 bytes, just over 1024.
        WriteFile(season + "/b.xtg", std::string(512, 'b'));
        WriteFile(season + "/c.xtg", std::string(513, 'c'));
        // The dot file and the subfolder must stay out of the list and the totals; counting this
        // one byte would give 1027.
        WriteFile(season + "/.dot", "x");
        fs::create_directories(season + "/reports");
    }
    void TearDown() override {
        // The restore test's hook holds a reference to a local counter, which is gone once the
        // test body ends.
        FrameHooks().directoryActivated = nullptr;
        FrameQtTest::TearDown();
    }

    std::string season;
    std::string backup;
};

TEST_F(BackupFormsTest, BackupShowsTheSeasonFilesAndRunsToCompletion) {
    TformMoxBackup dlg(nullptr);
    // A fixed amount of free space keeps the result independent of the disk the tests run on.
    dlg.run.freeKB = [](const std::string&) { return 100LL; };
    dlg.show();
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Moxtn - backup");
    EXPECT_EQ(dlg.findChild<QLabel*>("lblGamesDir")->text().toStdString(), season);
    EXPECT_EQ(Items(dlg.findChild<QListWidget*>("lbGamesDir")), (std::vector<std::string>{"AB.xtr", "b.xtg", "c.xtg"}));
    EXPECT_EQ(dlg.findChild<QLabel*>("lblGamesInfo")->text().toStdString(), "3 files, 1026 bytes");
    // 1026 bytes do not fit in 1 KB. Dropping the fraction would give 1, and counting each file as
    // at least 1 KB would give 3.
    EXPECT_EQ(dlg.neededKB, 2);
    EXPECT_TRUE(dlg.findChild<QPushButton*>("btnCancel")->isHidden());
    EXPECT_TRUE(dlg.findChild<QProgressBar*>("pbBackup")->isHidden());

    boxes.Answer(MsgOk);
    files.Answer(backup);
    int barMax = 0;
    // The bar and the Cancel button are hidden again after the run, so their state during it has
    // to be checked from here.
    QObject::connect(dlg.findChild<QProgressBar*>("pbBackup"), &QProgressBar::valueChanged, [&](int) {
        barMax = dlg.findChild<QProgressBar*>("pbBackup")->maximum();
        EXPECT_FALSE(dlg.findChild<QPushButton*>("btnCancel")->isHidden());
        EXPECT_FALSE(dlg.findChild<QPushButton*>("btnBackup")->isEnabled());
    });
    dlg.findChild<QPushButton*>("btnBackup")->click();
    // One step per file. The 3 also proves that the handler ran, since barMax would otherwise
    // still be 0.
    EXPECT_EQ(barMax, 3);
    EXPECT_EQ(testsupport::Listing(backup), "AB.xtr;b.xtg;c.xtg;");
    EXPECT_EQ(dlg.findChild<QLabel*>("lblStatus")->text().toStdString(), "Backup complete");
    EXPECT_EQ(dlg.findChild<QPlainTextEdit*>("memoLog")->toPlainText().toStdString(),
              backup + "/AB.xtr\n" + backup + "/b.xtg\n" + backup + "/c.xtg");
    EXPECT_TRUE(dlg.findChild<QPushButton*>("btnCancel")->isHidden());
    EXPECT_TRUE(dlg.findChild<QPushButton*>("btnBackup")->isEnabled());
    EXPECT_TRUE(dlg.findChild<QProgressBar*>("pbBackup")->isHidden());
}

TEST_F(BackupFormsTest, TheCancelButtonStopsAfterTheFileBeingCopied) {
    TformMoxBackup dlg(nullptr);
    dlg.run.freeKB = [](const std::string&) { return 100LL; };
    dlg.show();
    boxes.Answer(MsgOk);
    files.Answer(backup);
    QObject::connect(dlg.findChild<QProgressBar*>("pbBackup"), &QProgressBar::valueChanged, [&](int value) {
        // The click arrives while the run is still going on, after the first of three files; the
        // other two must not be copied.
        if (value == 1) dlg.findChild<QPushButton*>("btnCancel")->click();
    });
    dlg.btnBackupClick();
    EXPECT_EQ(testsupport::Listing(backup), "AB.xtr;");
    EXPECT_EQ(dlg.findChild<QLabel*>("lblStatus")->text().toStdString(), "Backup cancelled");
    // Cancel ends the run but leaves the dialog open, unlike Exit in the next test.
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(BackupFormsTest, ClosingDuringARunFinishesTheCurrentFileThenCloses) {
    TformMoxBackup dlg(nullptr);
    dlg.run.freeKB = [](const std::string&) { return 100LL; };
    dlg.show();
    boxes.Answer(MsgOk);
    files.Answer(backup);
    QObject::connect(dlg.findChild<QProgressBar*>("pbBackup"), &QProgressBar::valueChanged, [&](int value) {
        // Exit is pressed at the first file's step alone; other changes of the bar's value are
        // ignored.
        if (value != 1) return;
        dlg.findChild<QPushButton*>("btnExit")->click();
        // The dialog stays until the run has ended.
        EXPECT_TRUE(dlg.isVisible());
    });
    dlg.btnBackupClick();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // The file being copied was finished; nothing partial, nothing more.
    EXPECT_EQ(testsupport::Listing(backup), "AB.xtr;");
    EXPECT_EQ(ReadFile(backup + "/AB.xtr"), "1");
}

TEST_F(BackupFormsTest, RestoreRelistsAndReactivatesTheSeasonDirectory) {
    WriteFile(backup + "/NEW.xtt", "teams");
    // This name is already in the season folder with 512 bytes, so the restore has to replace it,
    // while NEW.xtt is an addition.
    WriteFile(backup + "/b.xtg", "restored");
    int activations = 0;
    FrameHooks().directoryActivated = [&] { ++activations; };

    TformMoxRestore dlg(nullptr);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Moxtn - restore");
    EXPECT_EQ(dlg.findChild<QLabel*>("lblGamesInfo")->text().toStdString(), "3 files, 1026 bytes");
    EXPECT_TRUE(dlg.findChild<QListWidget*>("lbRestoreDir")->isHidden());

    // A cancelled folder choice copies nothing but still re-activates.
    boxes.Answer(MsgOk);
    files.Answer(std::nullopt);
    dlg.btnRestoreClick();
    EXPECT_EQ(activations, 1);

    boxes.Answer(MsgOk);
    files.Answer(backup);
    // This answers a further question, which the cancelled run above did not reach because no
    // folder was chosen.
    boxes.Answer(MsgYes);
    int barMax = 0;
    QObject::connect(dlg.findChild<QProgressBar*>("pbRestore"), &QProgressBar::valueChanged,
                     [&](int) { barMax = dlg.findChild<QProgressBar*>("pbRestore")->maximum(); });
    dlg.findChild<QPushButton*>("btnRestore")->click();
    EXPECT_EQ(activations, 2);
    EXPECT_EQ(barMax, 2);
    EXPECT_EQ(Items(dlg.findChild<QListWidget*>("lbRestoreDir")), (std::vector<std::string>{"NEW.xtt", "b.xtg"}));
    // The first activation wrote the directory's INI.
    EXPECT_EQ(Items(dlg.findChild<QListWidget*>("lbGamesDir")),
              (std::vector<std::string>{"AB.xtr", "NEW.xtt", "b.xtg", "c.xtg", "tngames.ini"}));
    const auto iniBytes = fs::file_size(season + "/tngames.ini");
    // Without the INI the files hold 1 (AB.xtr) + 5 (NEW.xtt) + 8 (the restored b.xtg) + 513
    // (c.xtg) = 527 bytes. The INI's size is taken from the disk, so the test does not depend on
    // its content.
    EXPECT_EQ(dlg.findChild<QLabel*>("lblGamesInfo")->text().toStdString(),
              "5 files, " + std::to_string(527 + iniBytes) + " bytes");
    EXPECT_EQ(dlg.findChild<QLabel*>("lblStatus")->text().toStdString(), "Restore complete");
    EXPECT_EQ(ReadFile(season + "/b.xtg"), "restored");
    // No answer is left over, so both runs together asked exactly the three questions queued.
    EXPECT_EQ(boxes.Pending(), 0);
}

}  // namespace
