// Backup and restore runs: the listing and space estimate, the copies, the
// questions and the answers Abort, Retry and Ignore, cancelling.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "SeasonFixture.h"
#include "platform/core/CodePage.h"
#include "platform/core/Env.h"
#include "platform/core/Ini.h"
#include "season/FolderCopy.h"
#include "tests/support/GoneProcess.h"

namespace {

// Scripted boxes that also let the test act while a box is up (the user
// clearing the cause of a failed copy before answering Retry).
class ActingBoxes : public ScriptedMessageBoxes {
public:
    // Called before the scripted answer is taken, so whatever it changes on disk is in place when
    // the code under test acts on that answer. It is empty unless a test sets it, hence the check
    // in Show.
    std::function<void(const std::string& text)> onShow;
    int Show(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon,
             int defaultButton) override {
        if (onShow) onShow(text);
        return ScriptedMessageBoxes::Show(text, caption, buttons, icon, defaultButton);
    }
};

// Drives a real backup between two folders under the fixture's root. The message boxes and the
// folder chooser are scripted, the free space is a stub, and each view callback appends to a
// vector that the tests compare afterwards.
class FolderCopyTest : public SeasonFixture {
protected:
    // The base SetUp has to come first, because root and season are used right after it and the
    // boxes installed here replace the ones used otherwise.
    void SetUp() override {
        SeasonFixture::SetUp();
        SetMessageBoxes(&acting);
        acting.SetStrict(true);
        backup = root + "/backup";
        fs::create_directory(backup);
        // Files of 0, 1, 512 and 513 bytes, one stored in capitals, and what
        // is never copied: a dotfile and a subfolder.
        WriteAll(season + "/XXTEAMS.XTT", std::string(3, 'T'));
        // The sizes add up to 3 + 0 + 1 + 512 + 513 = 1029 bytes. The last two sit on either side
        // of a 512-byte boundary, so one more byte costs one more cluster.
        WriteAll(season + "/a0.txt", "");
        WriteAll(season + "/b1.txt", "1");
        WriteAll(season + "/c512.xtg", std::string(512, 'c'));
        WriteAll(season + "/d513.xtg", std::string(513, 'd'));
        WriteAll(season + "/.hidden", "h");
        fs::create_directory(season + "/reports");
        WriteAll(season + "/reports/game.box", "box");
        // The callbacks capture this fixture, so any run given a copy of this view records into
        // the same vectors. Restore tests rely on that.
        run.view.status = [this](const std::string& s) { statuses.push_back(s); };
        run.view.log = [this](const std::string& s) { log.push_back(s); };
        run.view.progress = [this](std::int64_t p) { positions.push_back(p); };
        run.view.runStarted = [this](std::int64_t total) { started.push_back(total); };
        // A fixed, plentiful figure keeps the space question away whatever disk the tests run on.
        // Tests of that question put in their own value.
        run.freeKB = [](const std::string&) { return 1000000LL; };
    }

    // The acting boxes are a member of this fixture and die with it, so the base fixture's boxes
    // are put back before the base is torn down.
    void TearDown() override {
        SetMessageBoxes(&boxes);
        SeasonFixture::TearDown();
    }

    // Starts a backup of the season directory into folder; answers go to the
    // boxes after the first message.
    MoxFolderCopy::Outcome BackUpTo(const std::string& folder, const std::vector<int>& answers = {}) {
        // The season is listed afresh on each call, and both the names and the estimate come from
        // that one listing.
        const FolderFiles files = ListFolderFiles(season);
        // This OK answers the "Select the directory" message that opens a run. The caller's
        // answers follow in the order in which the later boxes appear.
        acting.Answer(MsgOk);
        for (int answer : answers) acting.Answer(answer);
        dialogs.Answer(folder);
        return run.Backup(season, files.Names(), BackupNeededKB(files.clusters));
    }

    // Returns "(none)" when no folder has been stored, which lets tests tell a run that never
    // saved its choice from one that did.
    std::string IniFolder() const {
        return platform::IniReadString(gConfig.programIniPath, "Backup", "Directory", "(none)", 1000);
    }

    ActingBoxes acting;
    std::string backup;
    MoxFolderCopy run{MoxFolderCopy::Kind::Backup};
    std::vector<std::string> statuses;
    std::vector<std::string> log;
    std::vector<std::int64_t> positions;
    std::vector<std::int64_t> started;
};

// The form Listing gives: sorted by byte value, so capitals precede small letters, with a
// semicolon after each name, the last included.
const char* const kSeasonFiles = "XXTEAMS.XTT;a0.txt;b1.txt;c512.xtg;d513.xtg;";

TEST_F(FolderCopyTest, ListingTotalsAndEstimate) {
    const FolderFiles files = ListFolderFiles(season);
    // The dotfile and the reports folder count neither as files nor towards the bytes.
    EXPECT_EQ(FolderFilesInfo(files), "5 files, 1029 bytes");
    EXPECT_EQ(files.clusters, 5u);  // 1 + 0 + 1 + 1 + 2
    const std::vector<std::string> names = {"XXTEAMS.XTT", "a0.txt", "b1.txt", "c512.xtg", "d513.xtg"};
    EXPECT_EQ(files.Names(), names);

    struct Case {
        std::uint64_t clusters;
        std::int64_t kb;
    };
    const Case cases[] = {
        {0, 0}, {1, 0}, {4, 2}, {40, 21}, {1000, 537}, {10'000'000'000ULL, 5'376'000'000LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clusters);
        // The table fits 0.5376 KB a cluster, rounded down: 1 gives 0, 4 gives 2.15 and so 2, 1000
        // gives 537.6 and so 537. The last row goes past 32 bits, so the calculation has to be
        // done in 64.
        EXPECT_EQ(BackupNeededKB(c.clusters), c.kb);
    }
}

TEST_F(FolderCopyTest, BackupCopiesTheFilesUnderTheirOwnNames) {
    ASSERT_TRUE(platform::IniWriteString(gConfig.programIniPath, "Backup", "Directory", root + "/old"));
    // The slash at the end is deliberate: the folder is stored without it, as the check of the ini
    // value below shows.
    EXPECT_EQ(BackUpTo(backup + "/"), MoxFolderCopy::Outcome::Complete);

    EXPECT_EQ(Listing(backup), kSeasonFiles);
    for (const std::string name : {"XXTEAMS.XTT", "a0.txt", "b1.txt", "c512.xtg", "d513.xtg"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadAll(backup + "/" + name), ReadAll(season + "/" + name));
    }
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].request.initialDir, root + "/old");
    EXPECT_EQ(IniFolder(), backup);
    EXPECT_EQ(acting.Texts(), std::vector<std::string>{"Select the directory to backup your files 'TO'"});
    // Braces make this a vector holding the single value 5, not five zeros: the run announced
    // itself once, with a total of five files.
    EXPECT_EQ(started, std::vector<std::int64_t>{5});
    EXPECT_EQ(positions, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], PathInText(backup + "/XXTEAMS.XTT"));
    EXPECT_EQ(statuses.front(), "Backup up 1 of 5 files ...");
    EXPECT_EQ(statuses.back(), "Backup complete");
    EXPECT_EQ(run.copied, 5);
}

TEST_F(FolderCopyTest, AnEmptySeasonNeedsNoSpaceAndCompletesWithoutACopy) {
    // The first backup of a user: the chooser is offered the per-user backup
    // folder, which is not made when another folder is chosen.
    platform::ScopedEnv home("HOME", root + "/home");
    // Nothing needed and nothing free must not raise the space question. Only a need greater than
    // the free space does, so the opening message stays the only box.
    run.freeKB = [](const std::string&) { return 0LL; };
    acting.Answer(MsgOk);
    dialogs.Answer(backup);
    EXPECT_EQ(run.Backup(season, {}, BackupNeededKB(0)), MoxFolderCopy::Outcome::Complete);
    EXPECT_EQ(dialogs.Calls()[0].request.initialDir, root + "/home/moxtn-backup");
    EXPECT_FALSE(fs::exists(root + "/home/moxtn-backup"));
    EXPECT_EQ(acting.Calls().size(), 1u);
    EXPECT_EQ(run.statusText, "Backup complete");
    EXPECT_EQ(Listing(backup), "");
}

TEST_F(FolderCopyTest, NotEnoughSpaceAsksAndNoChangesNothing) {
    // The five season files take 5 clusters, which is 5 x 0.5376 = 2.688 and so 2 KB, just over
    // the 1 KB offered here.
    run.freeKB = [](const std::string&) { return 1LL; };
    EXPECT_EQ(BackUpTo(backup, {MsgNo}), MoxFolderCopy::Outcome::NotStarted);
    ASSERT_EQ(acting.Calls().size(), 2u);
    EXPECT_EQ(acting.Calls()[1].text,
              "About 2kb required for the backup, only 1kb available on the drive ... Continue anyway?");
    EXPECT_EQ(acting.Calls()[1].caption, "Backup");
    EXPECT_EQ(Listing(backup), "");
    // Answering No comes before the choice is remembered, so the next run is not steered to a
    // folder that was never used.
    EXPECT_EQ(IniFolder(), "(none)");
    EXPECT_TRUE(started.empty());

    // The same run object is used again and the space is still short, so the question returns and
    // this time Yes lets the copy go ahead.
    EXPECT_EQ(BackUpTo(backup, {MsgYes}), MoxFolderCopy::Outcome::Complete);
    EXPECT_EQ(Listing(backup), kSeasonFiles);
}

TEST_F(FolderCopyTest, TheSeasonDirectoryItselfIsRefused) {
    fs::create_directory_symlink(season, root + "/link");
    // Four spellings of one directory: plain, with a slash at the end, through "..", and through a
    // symbolic link. Comparing the strings would catch only the first, so the paths have to be
    // resolved before they are compared.
    for (const std::string& folder : {season, season + "/", season + "/../season", root + "/link"}) {
        SCOPED_TRACE(folder);
        // Without this, the calls of earlier spellings would pile up and index 1 would no longer
        // be this round's refusal.
        acting.Clear();
        EXPECT_EQ(BackUpTo(folder, {MsgOk}), MoxFolderCopy::Outcome::NotStarted);
        ASSERT_EQ(acting.Calls().size(), 2u);
        EXPECT_EQ(acting.Calls()[1].text,
                  "The folder chosen is the games directory itself; choose another folder for the backup.");
    }
    EXPECT_EQ(IniFolder(), "(none)");
    // Listing shows dotfiles and folders too, so a stray temporary file in the season would be
    // noticed here.
    EXPECT_EQ(Listing(season), ".hidden;XXTEAMS.XTT;a0.txt;b1.txt;c512.xtg;d513.xtg;reports;");
}

TEST_F(FolderCopyTest, ACancelledFolderChoiceChangesNothing) {
    platform::ScopedEnv home("HOME", root + "/home");
    acting.Answer(MsgOk);
    dialogs.Answer(std::nullopt);
    EXPECT_EQ(run.Backup(season, ListFolderFiles(season).Names(), 2), MoxFolderCopy::Outcome::NotStarted);
    EXPECT_EQ(IniFolder(), "(none)");
    EXPECT_TRUE(started.empty());
    // Not even the per-user backup folder the chooser was offered.
    EXPECT_EQ(dialogs.Calls()[0].request.initialDir, root + "/home/moxtn-backup");
    EXPECT_FALSE(fs::exists(root + "/home/moxtn-backup"));
}

// A folder in the way of c512.xtg at the target makes that one copy fail.
TEST_F(FolderCopyTest, AbortRetryIgnoreOnAFailedCopy) {
    struct Case {
        const char* name;
        std::vector<int> answers;
        MoxFolderCopy::Outcome outcome;
        // The blocking folder is itself called c512.xtg, so that name is listed even where the
        // copy failed. After Abort, d513.xtg is missing because the run stopped before it.
        const char* listing;
        const char* status;
        // Only the end of the last log line is compared, since the root folder in front of it
        // differs between runs.
        const char* lastLog;
    };
    const Case cases[] = {
        {"abort",
         {MsgAbort},
         MoxFolderCopy::Outcome::Errors,
         "XXTEAMS.XTT;a0.txt;b1.txt;c512.xtg;",
         "Error(s) encountered",
         "Backup aborted"},
        {"ignore",
         {MsgIgnore},
         MoxFolderCopy::Outcome::Errors,
         "XXTEAMS.XTT;a0.txt;b1.txt;c512.xtg;d513.xtg;",
         "Error(s) encountered - 1 file(s) skipped",
         "/backup/d513.xtg"},
        {"retry twice, then it works",
         {MsgRetry, MsgRetry},
         MoxFolderCopy::Outcome::Complete,
         kSeasonFiles,
         "Backup complete",
         "/backup/d513.xtg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies made by the previous case would hide a file that this case failed to copy.
        fs::remove_all(backup);
        fs::create_directories(backup + "/c512.xtg/inside");
        acting.Clear();
        statuses.clear();
        log.clear();
        positions.clear();
        int failures = 0;
        // Set anew in each pass because it captures that pass's failure counter by reference.
        acting.onShow = [&](const std::string& text) {
            // A starts-with test. The opening message also passes through here and must not be
            // counted as a failure.
            if (text.rfind("Could not copy file: ", 0) != 0) return;
            // The second Retry finds the way clear.
            if (++failures == 2) fs::remove_all(backup + "/c512.xtg");
        };
        EXPECT_EQ(BackUpTo(backup, c.answers), c.outcome);
        EXPECT_EQ(Listing(backup), c.listing);
        EXPECT_EQ(statuses.back(), c.status);
        EXPECT_TRUE(WithoutPathMarks(log.back()).ends_with(c.lastLog)) << log.back();
        // No scripted answer is left over, so the run asked exactly as often as the case expects.
        EXPECT_EQ(acting.Pending(), 0);

        // Call 0 is the opening message, so the first failure is call 1.
        const auto& box = acting.Calls()[1];
        EXPECT_EQ(box.text, "Could not copy file: " + backup + "/c512.xtg");
        EXPECT_EQ(box.caption, "Is a directory");
        EXPECT_EQ(box.buttons, MsgButtons::AbortRetryIgnore);
        // Each attempt logs its target path before any error: three finished files fill entries 0
        // to 2, the path of c512.xtg is entry 3 and its error entry 4.
        EXPECT_EQ(log[4], "Error 21: Is a directory");
        // Retry repeats the same file with the same numbers.
        if (c.outcome == MoxFolderCopy::Outcome::Complete) {
            // File 4 is tried three times. The first failure is answered with Retry, the second
            // clears the folder before its Retry is taken, and the third attempt succeeds, so
            // position 4 appears three times.
            EXPECT_EQ(positions, (std::vector<std::int64_t>{1, 2, 3, 4, 4, 4, 5}));
            EXPECT_EQ(statuses[3], "Backup up 4 of 5 files ...");
            EXPECT_EQ(statuses[4], "Backup up 4 of 5 files ...");
        }
    }
}

TEST_F(FolderCopyTest, AnUnwritableTargetFailsEveryFileAndLeavesNoPartialCopies) {
    // A plain file chosen as the target folder: nothing can be made in it.
    WriteAll(root + "/notafolder", "x");
    // One Ignore for each of the five files, as every copy fails separately.
    EXPECT_EQ(BackUpTo(root + "/notafolder", std::vector<int>(5, MsgIgnore)), MoxFolderCopy::Outcome::Errors);
    EXPECT_EQ(statuses.back(), "Error(s) encountered - 5 file(s) skipped");
    EXPECT_EQ(log[1], "Error 20: Not a directory");
    EXPECT_EQ(run.copied, 0);
    EXPECT_EQ(run.skipped, 5);

    // A read-only folder where permissions apply (not for the superuser).
    if (::geteuid() != 0) {
        // The chooser starts in the folder last used, a plain file now, which
        // it would offer to replace with the home folder: start it in the
        // read-only folder instead.
        ASSERT_TRUE(platform::IniWriteString(gConfig.programIniPath, "Backup", "Directory", backup));
        ::chmod(backup.c_str(), 0555);
        // Cleared so that the status checked below can only come from the second run.
        statuses.clear();
        EXPECT_EQ(BackUpTo(backup, {MsgAbort}), MoxFolderCopy::Outcome::Errors);
        EXPECT_EQ(statuses.back(), "Error(s) encountered");
        ::chmod(backup.c_str(), 0755);
    }
    // Listing includes dotfiles, so an empty result also rules out temporary files left behind by
    // the failed copy.
    EXPECT_EQ(Listing(backup), "");
}

// A pipe at a copy's name is never written into nor waited on: the copy is
// refused with the reason, which has no system error number.
TEST_F(FolderCopyTest, APipeAtACopysNameIsRefusedWithItsReason) {
    // Opening a pipe for writing normally blocks until someone reads from it, and nobody does
    // here, so a copy that simply opened the name would hang the test.
    ASSERT_EQ(::mkfifo((backup + "/c512.xtg").c_str(), 0600), 0);
    EXPECT_EQ(BackUpTo(backup, {MsgIgnore}), MoxFolderCopy::Outcome::Errors);
    const auto& box = acting.Calls()[1];
    EXPECT_EQ(box.text, "Could not copy file: " + backup + "/c512.xtg");
    EXPECT_EQ(box.caption, "Not a regular file");
    EXPECT_EQ(log[4], "Error: Not a regular file");
    EXPECT_TRUE(fs::is_fifo(backup + "/c512.xtg"));
    EXPECT_EQ(statuses.back(), "Error(s) encountered - 1 file(s) skipped");
}

// Before it copies, a run removes what a run cut off by a crash left of the
// files it copies, and nothing else of the folder the user chose.
TEST_F(FolderCopyTest, ABackupClearsTheLeftoversOfItsOwnFilesOnly) {
    const std::string dead = testsupport::GoneProcessId();
    // Only this file has both the mark and the name of a file being copied. The others each lack
    // at least one of the two and must survive.
    WriteAll(backup + "/.c512.xtg.moxtn-tmp" + dead + "_0", "half a copy");
    WriteAll(backup + "/.b1.txt.tmp" + dead + "_3", "the user's: no mark");
    WriteAll(backup + "/.notes.txt.moxtn-tmp" + dead + "_0", "no file of the backup");
    WriteAll(backup + "/.notes.tmp2024_1", "the user's");
    WriteAll(backup + "/notes.txt", "the user's");
    EXPECT_EQ(BackUpTo(backup), MoxFolderCopy::Outcome::Complete);
    EXPECT_EQ(Listing(backup), ".b1.txt.tmp" + dead + "_3;.notes.tmp2024_1;.notes.txt.moxtn-tmp" + dead + "_0;" +
                                   kSeasonFiles + "notes.txt;");
}

TEST_F(FolderCopyTest, CancelAfterTheFirstFileFinishesThatFileOnly) {
    // This replaces the recording callback, so positions stays empty. Cancelling from inside the
    // callback while file 1 is being handled shows that the request takes effect between files,
    // not in the middle of one.
    run.view.progress = [this](std::int64_t position) {
        if (position == 1) run.Cancel();
    };
    EXPECT_EQ(BackUpTo(backup), MoxFolderCopy::Outcome::Cancelled);
    EXPECT_EQ(Listing(backup), "XXTEAMS.XTT;");
    EXPECT_EQ(ReadAll(backup + "/XXTEAMS.XTT"), "TTT");
    EXPECT_EQ(statuses.back(), "Backup cancelled");

    // The next run starts afresh.
    run.view.progress = nullptr;
    // Nothing cancels this run, so completing shows that the earlier request was not carried over.
    // The copy of XXTEAMS.XTT already there is simply replaced.
    EXPECT_EQ(BackUpTo(backup), MoxFolderCopy::Outcome::Complete);
    EXPECT_EQ(Listing(backup), kSeasonFiles);
}

TEST_F(FolderCopyTest, AFailedCopyLeavesTheOldFileAndNoPartOfTheNewOne) {
    WriteAll(backup + "/keep.txt", "old");
    ::chmod((season + "/b1.txt").c_str(), 0640);
    // Calls the copy function directly, without a run, so its error codes can be checked without
    // any boxes.
    EXPECT_TRUE(CopyFileReplacing(season + "/b1.txt", backup + "/b1.txt").ok());
    struct stat st {};
    ASSERT_EQ(::stat((backup + "/b1.txt").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions, which must follow the source,
    // as must the modification time.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(fs::last_write_time(backup + "/b1.txt"), fs::last_write_time(season + "/b1.txt"));

    // A folder or a missing file as the source: nothing is made.
    EXPECT_EQ(CopyFileReplacing(season + "/reports", backup + "/keep.txt").error, EISDIR);
    EXPECT_EQ(ReadAll(backup + "/keep.txt"), "old");
    EXPECT_EQ(CopyFileReplacing(season + "/missing", backup + "/keep.txt").error, ENOENT);
    // A temporary file from either failed copy would show up here, as dotfiles are listed too.
    EXPECT_EQ(Listing(backup), "b1.txt;keep.txt;");
}

// Adds a backup folder to restore from. ABC.xtr is new to the season and b1.txt exists there with
// other contents, so both adding and replacing are covered, while the dotfile and the subfolder
// must be left out.
class RestoreTest : public FolderCopyTest {
protected:
    void SetUp() override {
        FolderCopyTest::SetUp();
        WriteAll(backup + "/ABC.xtr", "restored roster");
        WriteAll(backup + "/b1.txt", "new");
        WriteAll(backup + "/.dot", "not restored");
        fs::create_directory(backup + "/sub");
    }

    // Restore is given only the season: the source is whatever folder the chooser returns, and its
    // files are found from there. As in a backup, the first OK answers the opening message.
    MoxFolderCopy::Outcome RestoreFrom(const std::string& folder, const std::vector<int>& answers = {}) {
        acting.Answer(MsgOk);
        for (int answer : answers) acting.Answer(answer);
        dialogs.Answer(folder);
        return restore.Restore(season);
    }

    // Its view is empty until a test copies the one from run, so a restore also has to work with
    // no callbacks set.
    MoxFolderCopy restore{MoxFolderCopy::Kind::Restore};
};

TEST_F(RestoreTest, RestoreAsksThenCopiesUnderTheSameNames) {
    restore.view = run.view;
    EXPECT_EQ(RestoreFrom(backup + "/", {MsgYes}), MoxFolderCopy::Outcome::Complete);
    ASSERT_EQ(acting.Calls().size(), 2u);
    EXPECT_EQ(acting.Calls()[0].text, "Select the directory to restore your files 'FROM'");
    EXPECT_EQ(acting.Calls()[1].text, "Restore 2 file(s) from " + backup + " into the games directory " + season +
                                          "?\n\nFiles of the same name in the games directory are replaced.");
    EXPECT_EQ(acting.Calls()[1].caption, "Restore");
    EXPECT_EQ(Listing(season), ".hidden;ABC.xtr;XXTEAMS.XTT;a0.txt;b1.txt;c512.xtg;d513.xtg;reports;");
    EXPECT_EQ(ReadAll(season + "/ABC.xtr"), "restored roster");
    EXPECT_EQ(ReadAll(season + "/b1.txt"), "new");
    // A restore remembers its folder under the same ini key as a backup, again without the slash
    // at the end.
    EXPECT_EQ(IniFolder(), backup);
    EXPECT_EQ(log, (std::vector<std::string>{PathInText(backup + "/ABC.xtr"), PathInText(backup + "/b1.txt")}));
    EXPECT_EQ(statuses.back(), "Restore complete");
}

TEST_F(RestoreTest, NoToTheQuestionOrTheSeasonItselfRestoresNothing) {
    EXPECT_EQ(RestoreFrom(backup, {MsgNo}), MoxFolderCopy::Outcome::NotStarted);
    // The OK dismisses the refusal box. No restore question comes up, because the folder is turned
    // down first.
    EXPECT_EQ(RestoreFrom(season, {MsgOk}), MoxFolderCopy::Outcome::NotStarted);
    EXPECT_EQ(acting.Texts().back(),
              "The folder chosen is the games directory itself; choose the folder that holds the backup.");
    EXPECT_EQ(ReadAll(season + "/b1.txt"), "1");
    EXPECT_FALSE(fs::exists(season + "/ABC.xtr"));
    EXPECT_EQ(IniFolder(), "(none)");
}

TEST_F(RestoreTest, AnIgnoredFailureIsReportedWithTheSkippedCount) {
    restore.view = run.view;
    // A folder of the same name in the season blocks ABC.xtr, the first of the two files, so the
    // run has to carry on past a failure to reach b1.txt.
    fs::create_directories(season + "/ABC.xtr/inside");
    EXPECT_EQ(RestoreFrom(backup, {MsgYes, MsgIgnore}), MoxFolderCopy::Outcome::Errors);
    // Calls 0 and 1 are the opening message and the restore question, so the failure is one place
    // later than in a backup.
    EXPECT_EQ(acting.Calls()[2].text, "Could not copy file: " + season + "/ABC.xtr");
    EXPECT_EQ(statuses.back(), "Error(s) encountered - 1 file(s) skipped");
    EXPECT_EQ(ReadAll(season + "/b1.txt"), "new");
    EXPECT_EQ(statuses[0], "Backup up 1 of 2 files ...");
}

}  // namespace
