#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "platform/core/Protect.h"
#include "tests/platform/FolderTest.h"
#include "tests/platform/SyncCalls.h"
#include "tests/support/GoneProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace platform;

namespace {

class FilesTest : public FolderTest {
protected:
    std::vector<std::string> Entries() const { return testsupport::SortedNames(dir_); }
};

TEST(Paths, JoinAndSplit) {
    EXPECT_EQ(JoinPath("/data/season", "xxteams.xtt"), "/data/season/xxteams.xtt");
    EXPECT_EQ(JoinPath("/data/season/", "/reports"), "/data/season/reports");
    EXPECT_EQ(JoinPath("", "moxtn.ini"), "moxtn.ini");
    EXPECT_EQ(JoinPath("/", "home"), "/home");
    EXPECT_EQ(JoinPath("/s", "AB12", "xtg"), "/s/AB12.xtg");
    EXPECT_EQ(JoinPath("/s", "AB12", ".xtg"), "/s/AB12.xtg");
    EXPECT_EQ(JoinPath("/s", "AB12", ""), "/s/AB12");

    EXPECT_EQ(FolderOf("/s/html/index.htm"), "/s/html");
    EXPECT_EQ(FolderOf("/top.htm"), "/");
    EXPECT_EQ(FolderOf("top.htm"), "");
    EXPECT_EQ(NameOf("/s/html/index.htm"), "index.htm");
    EXPECT_EQ(NameOf("index.htm"), "index.htm");

    EXPECT_TRUE(IsFullPath("/home/u/top.htm"));
    EXPECT_TRUE(IsFullPath("c:\\web\\top.htm"));
    EXPECT_FALSE(IsFullPath("top.htm"));
    EXPECT_FALSE(IsFullPath("html/top.htm"));

    EXPECT_TRUE(IsHidden(".moxtn"));
    EXPECT_FALSE(IsHidden("moxtn.ini"));
    EXPECT_FALSE(IsHidden(""));
}

TEST_F(FilesTest, FindsFilesWhateverTheirCase) {
    Put("AB12.XTG", "match");
    Put("XXTEAMS.XTT", "teams");
    auto found = FindFileCaseInsensitive(dir_, "ab12.xtg");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, Path("AB12.XTG"));
    EXPECT_EQ(ResolveExisting(dir_, "xxteams.xtt"), Path("XXTEAMS.XTT"));
    EXPECT_EQ(ResolveExistingPath(Path("XxTeams.Xtt")), Path("XXTEAMS.XTT"));

    // Not there: nothing found, and the new file gets the name asked for.
    EXPECT_FALSE(FindFileCaseInsensitive(dir_, "cd34.xtg").has_value());
    EXPECT_EQ(ResolveExisting(dir_, "cd34.xtg"), Path("cd34.xtg"));
    EXPECT_FALSE(FindFileCaseInsensitive(Path("missing"), "ab12.xtg").has_value());
    EXPECT_EQ(ResolveExisting(Path("missing"), "ab12.xtg"), Path("missing/ab12.xtg"));
}

TEST_F(FilesTest, ExactNameWinsOverOtherSpellings) {
    Put("Team.xtr", "1");
    Put("TEAM.XTR", "2");
    Put("team.xtr", "3");
    EXPECT_EQ(ResolveExisting(dir_, "team.xtr"), Path("team.xtr"));
    EXPECT_EQ(ResolveExisting(dir_, "TEAM.XTR"), Path("TEAM.XTR"));
    // No exact match: the same choice on every run (smallest in byte order).
    EXPECT_EQ(ResolveExisting(dir_, "tEaM.xTr"), Path("TEAM.XTR"));
}

TEST(TextFiles, LineEndConversion) {
    const struct {
        const char* in;
        const char* crlf;
    } cases[] = {
        {"", ""},
        {"a", "a"},
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\r\nb\n", "a\r\nb\r\n"},  // existing CR LF kept, not doubled
        {"\n\n", "\r\n\r\n"},
        {"a\rb", "a\rb"},  // a lone CR is data
        {"\na", "\r\na"},
        {"a\r", "a\r"},
        {"\r\n\n", "\r\n\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToCrLf(c.in), c.crlf) << c.in;
        EXPECT_EQ(FromCrLf(c.crlf), FromCrLf(c.in)) << c.in;
    }
    EXPECT_EQ(FromCrLf("a\r\nb\nc\r"), "a\nb\nc\r");
}

// A text file update leaves the file in place alone only when it holds the
// text as it would be written, CR LF line ends included; any other file is
// replaced by the text.
TEST_F(FilesTest, TextFileUpdateKeepsOnlyAFileOfTheSameBytes) {
    const struct {
        const char* inPlace;  // nullptr: no file
        const char* text;
        bool kept;
    } cases[] = {
        {nullptr, "a\nb\n", false},       {"a\r\nb\r\n", "a\nb\n", true},
        {"a\r\nb\r\n", "a\r\nb\n", true}, {"", "", true},
        {"a\nb\n\r\n", "a\nb\n", false},  // the same size, LF where CR LF belongs
        {"a\r\nc\r\n", "a\nb\n", false},  // the same size, another letter
        {"a\r\nb\r\nx", "a\nb\n", false},  // longer
        {"a\r\nb\r", "a\nb\n", false},  // shorter
        {"\r\nx\r\ny", "\nx\ny", true},   {"\r\nx\r\nz", "\nx\ny", false},  // after the last line end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = Path("page.htm");
        std::filesystem::remove(path);
        if (c.inPlace) testsupport::WriteBytes(path, c.inPlace);
        TextFileUpdate update(path);
        ASSERT_NE(update.file(), nullptr);
        std::fputs(c.text, update.file());
        ASSERT_TRUE(update.commit()) << update.error();
        EXPECT_EQ(update.unchanged(), c.kept);
        EXPECT_EQ(testsupport::ReadBytes(path), ToCrLf(c.text));
    }
}

// Updates made together (a site's index page stays open while its other
// pages are written) each keep their own text, and an update made after
// others, larger or smaller, writes its own text alone: the memory one
// update's text used serves a later one.
TEST_F(FilesTest, TextFileUpdatesKeepTheirOwnTexts) {
    const std::string large(5 << 20, 'x');  // more than a buffer kept for later texts
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::vector<std::string> texts = {round == 1 ? large : "index\n", "a\n", round == 2 ? "" : "b\nc\n"};
        std::vector<std::unique_ptr<TextFileUpdate>> updates;
        for (std::size_t k = 0; k < texts.size(); ++k) {
            updates.push_back(std::make_unique<TextFileUpdate>(Path("p" + std::to_string(k) + ".htm")));
            ASSERT_NE(updates.back()->file(), nullptr);
        }
        // Written in turns, put in place last one first.
        for (std::size_t at = 0; at < large.size(); at += 1 << 16)
            for (std::size_t k = 0; k < texts.size(); ++k)
                if (at < texts[k].size()) std::fputs(texts[k].substr(at, 1 << 16).c_str(), updates[k]->file());
        for (std::size_t k = texts.size(); k-- > 0;) {
            ASSERT_TRUE(updates[k]->commit()) << updates[k]->error();
            EXPECT_EQ(testsupport::ReadBytes(Path("p" + std::to_string(k) + ".htm")), ToCrLf(texts[k]));
        }
    }
    // One dropped without commit() leaves no file and nothing of its text.
    {
        TextFileUpdate dropped(Path("dropped.htm"));
        std::fputs("never\n", dropped.file());
    }
    TextFileUpdate next(Path("next.htm"));
    std::fputs("next\n", next.file());
    ASSERT_TRUE(next.commit());
    EXPECT_FALSE(fs::exists(Path("dropped.htm")));
    EXPECT_EQ(testsupport::ReadBytes(Path("next.htm")), "next\r\n");
}

// A stamp is settled once the read began a whole step of the file system's
// clock after the file's time; the step shows in the digits the time keeps.
TEST(FileStamps, SettledOnlyAStepAfterTheFilesTime) {
    const struct {
        std::int64_t sec, nsec;  // the file's time
        long startSec, startNsec;  // when the read began
        bool settled;
    } cases[] = {
        {100, 123456789, 100, 123456790, true},  // nanoseconds kept: any time after it
        {100, 123456789, 100, 123456789, false},  // changed as the read began
        {100, 123456789, 99, 999999999, false},
        {100, 120000000, 100, 125000000, false},  // hundredths: within the file's step
        {100, 120000000, 100, 130000000, true},
        {100, 0, 101, 500000000, false},  // whole seconds, two at a time on FAT
        {100, 0, 101, 999999999, false},
        {100, 0, 102, 0, true},
        {100, 999999999, 101, 0, true},  // the step ends in the next second
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sec) + "." + std::to_string(c.nsec) + " read at " + std::to_string(c.startSec) +
                     "." + std::to_string(c.startNsec));
        FileStamp stamp;
        stamp.size = 10;
        stamp.mtimeSec = c.sec;
        stamp.mtimeNsec = c.nsec;
        const timespec start{c.startSec, c.startNsec};
        EXPECT_EQ(StampSettled(stamp, start), c.settled);
        stamp.size = -1;  // no file
        EXPECT_FALSE(StampSettled(stamp, start));
    }
}

TEST_F(FilesTest, CrLfStreamConvertsAcrossWrites) {
    std::FILE* f = WrapCrLf(std::fopen(Path("r.txt").c_str(), "wb"));
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "<size=%i>\n<lpi=%i>\n", 10, 6);
    std::fputs("x\r", f);
    std::fflush(f);
    std::fputs("\ny\n", f);  // the CR of the previous write pairs with this LF
    ASSERT_EQ(std::fclose(f), 0);
    EXPECT_EQ(Get("r.txt"), "<size=10>\r\n<lpi=6>\r\nx\r\ny\r\n");
    EXPECT_EQ(WrapCrLf(nullptr), nullptr);
}

TEST_F(FilesTest, SafeWriterReplacesFileOnCommit) {
    Put("xxteams.xtt", "old");
    {
        SafeFileWriter w(Path("xxteams.xtt"));
        ASSERT_TRUE(w.ok());
        EXPECT_TRUE(w.write("new "));
        std::fprintf(w.file(), "%s", "content");
        EXPECT_EQ(Get("xxteams.xtt"), "old");  // untouched until commit
        EXPECT_TRUE(w.commit());
        EXPECT_FALSE(w.commit());  // once only
    }
    EXPECT_EQ(Get("xxteams.xtt"), "new content");
    EXPECT_EQ(Entries(), std::vector<std::string>{"xxteams.xtt"});
}

TEST_F(FilesTest, SafeWriterWithoutCommitLeavesOldFile) {
    Put("a.xtg", "old");
    {
        SafeFileWriter w(Path("a.xtg"));
        w.write("half written");
    }
    {
        SafeFileWriter w(Path("a.xtg"));
        w.write("dropped");
        w.abort();
        EXPECT_FALSE(w.write("more"));
        EXPECT_FALSE(w.commit());
    }
    EXPECT_EQ(Get("a.xtg"), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.xtg"});
}

// Folder syncs run behind the saves: saves from several threads, in batches
// and alone, into folders that stay and one that is gone before its sync,
// all end with every file in place and the queue drained.
TEST_F(FilesTest, FolderSyncsFollowSavesFromManyThreads) {
    fs::create_directory(Path("gone"));
    ASSERT_TRUE(AtomicWriteFile(Path("gone/a.xtg"), "short-lived"));
    fs::remove_all(Path("gone"));
    std::vector<std::thread> savers;
    for (int t = 0; t < 4; ++t) {
        savers.emplace_back([this, t] {
            for (int i = 0; i < 20; ++i) {
                const std::string name = "t" + std::to_string(t) + "_" + std::to_string(i % 3) + ".xtg";
                if (i % 2 == 0) {
                    FolderSyncBatch batch;
                    EXPECT_TRUE(AtomicWriteFile(Path(name), std::to_string(i)));
                    EXPECT_TRUE(AtomicWriteFile(Path("shared.xtd"), "list"));
                } else {
                    EXPECT_TRUE(AtomicWriteFile(Path(name), std::to_string(i)));
                }
            }
        });
    }
    for (std::thread& saver : savers) saver.join();
    WaitForFolderSyncs();
    EXPECT_EQ(Entries().size(), 13u);  // 4 threads x 3 names + the shared list
    EXPECT_EQ(Get("t2_1.xtg"), "19");
    WaitForFolderSyncs();  // nothing waiting: returns at once
}

// A save may hold the file it replaces until the background thread lets go
// of it: the new bytes are in place at once, and once the syncs are done no
// handle is left behind, whether the old file could be read or not.
TEST_F(FilesTest, ReplacedFilesAreLetGoOfWithoutLeakingHandles) {
    auto openHandles = [] { return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}); };
    Put("a.xtg", "version 0");
    WaitForFolderSyncs();
    const auto before = openHandles();
    for (int i = 1; i <= 50; ++i) ASSERT_TRUE(AtomicWriteFile(Path("a.xtg"), "version " + std::to_string(i)));
    EXPECT_EQ(Get("a.xtg"), "version 50");
    WaitForFolderSyncs();
    EXPECT_EQ(openHandles(), before);
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.xtg"});
    // A private file replaced through a handle that cannot read it.
    Put("private.xtg", "secret");
    ASSERT_EQ(::chmod(Path("private.xtg").c_str(), 0200), 0);
    EXPECT_TRUE(AtomicWriteFile(Path("private.xtg"), "still secret"));
    WaitForFolderSyncs();
    EXPECT_EQ(openHandles(), before);
    EXPECT_EQ(fs::status(Path("private.xtg")).permissions(), fs::perms::owner_write);
}

// A save never fails once its file is in place: when no thread can be
// started for the folder's sync (the address space left is too small for its
// stack), the folder is synced and the replaced file let go of at once.
// A save whose folder sync finds no thread to run on (none can be started)
// does the thread's work itself: the file is whole, nothing is left queued
// for a thread that never comes (a wait for the syncs returns), and the
// replaced file the save held is let go of once (a file opened after takes
// its number, which a thread started later must not close again).
TEST_F(FilesTest, ASaveIsWholeWhenNoThreadCanBeStartedForItsFolderSync) {
    struct Way {
        const char* name;
        bool addressLimit;  // else the thread's state finds no memory (std::bad_alloc)
    };
    const Way ways[] = {
        {"no address space left for the thread's stack", true},
        {"no memory left for the thread's state", false},
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer maps memory of its own beyond any bound of the address space.
        if (way.addressLimit) continue;
#endif
        Put("a.xtg", "version 0");
        // In a fresh process, whose syncs have no thread yet.
        EXPECT_EXIT(
            {
                ::alarm(30);  // a wait that never ends fails the row
                bool limited = true;
                if (way.addressLimit) {
                    std::ifstream status("/proc/self/status");
                    std::string line;
                    rlim_t size = 0;
                    while (std::getline(status, line))
                        if (line.rfind("VmSize:", 0) == 0) size = std::stoull(line.substr(7)) * 1024;
                    rlimit limit = {};
                    limit.rlim_cur = limit.rlim_max = size + (1u << 20);
                    limited = size > 0 && ::setrlimit(RLIMIT_AS, &limit) == 0;
                } else {
                    SimulateThreadStartFailures(2);  // for the old file's release and the folder sync
                }
                const bool first = AtomicWriteFile(Path("a.xtg"), "version 1");
                const int other = ::open(Path("a.xtg").c_str(), O_RDONLY | O_CLOEXEC);
                WaitForFolderSyncs();
                const bool second = AtomicWriteFile(Path("a.xtg"), "version 2");  // a thread can start now
                WaitForFolderSyncs();
                const bool otherOpen = other >= 0 && ::fcntl(other, F_GETFD) != -1;
                std::_Exit(limited && first && second && otherOpen && Get("a.xtg") == "version 2" ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(FilesTest, FailedSaveReportsFailureAndKeepsOldFile) {
    Put("a.xtg", "old");
    std::string error;
    SimulateSaveFailures(1);
    EXPECT_FALSE(AtomicWriteFile(Path("a.xtg"), "new", &error));
    EXPECT_EQ(error, "disk full");
    EXPECT_EQ(Get("a.xtg"), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.xtg"});

    // The target name is taken by a folder that cannot be replaced.
    fs::create_directory(Path("games"));
    Put("games/inside", "x");
    error.clear();
    EXPECT_FALSE(AtomicWriteFile(Path("games"), "new", &error));
    EXPECT_EQ(error, "a folder has that name");
    EXPECT_TRUE(fs::is_directory(Path("games")));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a.xtg", "games"}));

    // A pipe (or a device) at the name is not replaced by a file.
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    error.clear();
    EXPECT_FALSE(AtomicWriteFile(Path("pipe"), "new", &error));
    EXPECT_EQ(error, "not a regular file");
    EXPECT_TRUE(fs::is_fifo(Path("pipe")));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a.xtg", "games", "pipe"}));

    // No folder to write into.
    SafeFileWriter w(Path("nofolder/a.xtg"));
    EXPECT_FALSE(w.ok());
    EXPECT_EQ(w.file(), nullptr);
    EXPECT_FALSE(w.write("x"));
    EXPECT_FALSE(w.commit());
    EXPECT_EQ(w.error(), "folder does not exist");
    error.clear();
    EXPECT_FALSE(AtomicWriteTextFile(Path("nofolder/a.xtg"), "x\n", &error));
    EXPECT_EQ(error, "folder does not exist");
}

// Files saved as one batch: nothing changes until the commit, which puts
// every file in place (a replaced file keeps its permissions); a file that
// cannot be put in place is named with why and keeps its old content; a
// batch dropped without a commit leaves the folder as it was. No temporary
// file is left either way.
TEST_F(FilesTest, ABatchPutsItsFilesInPlaceTogether) {
    Put("old.htm", "old");
    ASSERT_EQ(::chmod(Path("old.htm").c_str(), 0600), 0);
    fs::create_directory(Path("dir.htm"));  // cannot be replaced by a file
    {
        SafeFileBatch batch;
        for (int i = 0; i < 40; ++i)
            ASSERT_TRUE(batch.Add(Path("p" + std::to_string(i) + ".htm"), "page " + std::to_string(i)));
        ASSERT_TRUE(batch.Add(Path("old.htm"), "new"));
        ASSERT_TRUE(batch.Add(Path("dir.htm"), "x"));
        EXPECT_TRUE(batch.Holds(Path("old.htm")));
        EXPECT_FALSE(batch.Holds(Path("other.htm")));
        std::string error;
        EXPECT_FALSE(batch.Add(Path("nofolder/a.htm"), "x", &error));
        EXPECT_EQ(error, "folder does not exist");
        EXPECT_EQ(batch.size(), 42u);
        EXPECT_EQ(Get("old.htm"), "old");  // untouched until the commit
        EXPECT_FALSE(fs::exists(Path("p0.htm")));
        const std::vector<SafeFileBatch::Failure> failed = batch.Commit();
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].path, Path("dir.htm"));
        EXPECT_EQ(failed[0].error, "a folder has that name");
        EXPECT_EQ(batch.size(), 0u);
    }
    for (int i = 0; i < 40; ++i) EXPECT_EQ(Get("p" + std::to_string(i) + ".htm"), "page " + std::to_string(i));
    EXPECT_EQ(Get("old.htm"), "new");
    EXPECT_EQ(fs::status(Path("old.htm")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(fs::is_directory(Path("dir.htm")));
    EXPECT_EQ(Entries().size(), 42u);  // the pages, old.htm and dir.htm: no temporary file

    // A failed commit of one file (a full disk) keeps its old content.
    SimulateSaveFailures(1);
    {
        SafeFileBatch batch;
        ASSERT_TRUE(batch.Add(Path("old.htm"), "newer"));
        ASSERT_TRUE(batch.Add(Path("p1.htm"), "page one"));
        const std::vector<SafeFileBatch::Failure> failed = batch.Commit();
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].path, Path("old.htm"));
        EXPECT_EQ(failed[0].error, "disk full");
    }
    EXPECT_EQ(Get("old.htm"), "new");
    EXPECT_EQ(Get("p1.htm"), "page one");

    // Dropped without a commit.
    {
        SafeFileBatch batch;
        ASSERT_TRUE(batch.Add(Path("old.htm"), "dropped"));
        ASSERT_TRUE(batch.Add(Path("fresh.htm"), "dropped"));
    }
    EXPECT_EQ(Get("old.htm"), "new");
    EXPECT_FALSE(fs::exists(Path("fresh.htm")));
    EXPECT_EQ(Entries().size(), 42u);
}

// Each way a save writes its file, for the tests that go through all of them.
struct SaveWay {
    const char* name;
    // Saves bytes to path; error says why not.
    bool (*save)(const std::string& path, const std::string& bytes, std::string& error);
};

bool SaveUnnamed(const std::string& path, const std::string& bytes, std::string& error) {
    return AtomicWriteFile(path, bytes, &error);
}

bool SaveNamed(const std::string& path, const std::string& bytes, std::string& error) {
    SafeFileWriter w(path, SafeFileWriter::Mode::Binary, SafeFileWriter::Naming::Named);
    const bool ok = w.write(bytes) && w.commit();
    error = w.error();
    return ok;
}

bool SaveCopiedToANamedFile(const std::string& path, const std::string& bytes, std::string& error) {
    SimulateNamingFailures(1);
    const bool ok = AtomicWriteFile(path, bytes, &error);
    SimulateNamingFailures(0);
    return ok;
}

bool SaveInABatch(const std::string& path, const std::string& bytes, std::string& error) {
    SafeFileBatch batch;
    if (!batch.Add(path, bytes, &error)) return false;
    const std::vector<SafeFileBatch::Failure> failed = batch.Commit();
    if (failed.empty()) return true;
    error = failed[0].error;
    return false;
}

constexpr SaveWay kSaveWays[] = {
    {"without a name until it is complete", SaveUnnamed},
    {"under its hidden name from the start", SaveNamed},
    {"copied to a named file", SaveCopiedToANamedFile},
    {"in a batch", SaveInABatch},
};

// The file's bytes reach the disk before it replaces the old file: when
// their sync fails, the save fails with the system's reason and the old
// file stays, whichever way the file is written.
TEST_F(FilesTest, SavesSyncTheBytesBeforeTheRename) {
    for (const SaveWay& way : kSaveWays) {
        SCOPED_TRACE(way.name);
        Put("a.xtg", "old");
        SimulateSyncFailures(1);
        std::string error;
        EXPECT_FALSE(way.save(Path("a.xtg"), "new", error));
        SimulateSyncFailures(0);
        EXPECT_EQ(error, "input/output error");
        EXPECT_EQ(Get("a.xtg"), "old");
        EXPECT_EQ(Entries(), std::vector<std::string>{"a.xtg"});
        // The hook is used up: the next save is made.
        EXPECT_TRUE(way.save(Path("a.xtg"), "new", error)) << error;
        EXPECT_EQ(Get("a.xtg"), "new");
    }
}

// Whatever way a file is saved, the system is asked to sync its bytes (or
// the whole file system they lie on) before the file is put in place: the
// program's own calls are watched, so a sync left out behind a test hook that
// still answers, which no kill of a saving process could show (what is in the
// page cache survives it), fails here.
TEST_F(FilesTest, EachWayOfSavingSyncsTheFileBeforeItIsPutInPlace) {
    struct Way {
        std::string name;
        std::function<bool(const std::string& path, std::string& error)> save;
    };
    std::vector<Way> ways;
    for (const SaveWay& way : kSaveWays)
        ways.push_back(
            {way.name, [&way](const std::string& path, std::string& error) { return way.save(path, "new", error); }});
    ways.push_back({"through its text stream", [](const std::string& path, std::string& error) {
                        SafeFileWriter w(path, SafeFileWriter::Mode::Text);
                        const bool ok = std::fputs("new\n", w.file()) >= 0 && w.commit();
                        error = w.error();
                        return ok;
                    }});
    ways.push_back({"copied from another file", [this](const std::string& path, std::string& error) {
                        Put("source", "new");
                        const int fd = ::open(Path("source").c_str(), O_RDONLY | O_CLOEXEC);
                        SafeFileWriter w(path);
                        const bool ok = w.copyFrom(fd) && w.commit();
                        ::close(fd);
                        error = w.error();
                        return ok;
                    }});
    ways.push_back({"as a text made in memory", [](const std::string& path, std::string& error) {
                        TextFileUpdate update(path);
                        std::fputs("new\n", update.file());
                        const bool ok = update.commit();
                        error = update.error();
                        return ok;
                    }});
    ways.push_back({"as a text of a batch", [](const std::string& path, std::string& error) {
                        SafeFileBatch batch;
                        TextFileUpdate update(path);
                        std::fputs("new\n", update.file());
                        if (!update.commit(&batch)) {
                            error = update.error();
                            return false;
                        }
                        return batch.Commit().empty();
                    }});
    ways.push_back({"in a batch whose file system cannot be synced", [](const std::string& path, std::string& error) {
                        SimulateSyncFailures(1, EPERM);  // the file system's sync is refused
                        const bool ok = SaveInABatch(path, "new", error);
                        SimulateSyncFailures(0);
                        return ok;
                    }});
    ways.push_back({"as a setting", [](const std::string& path, std::string& error) {
                        return IniWriteString(path, "Game", "BoxFormat", "3", &error);
                    }});
    ways.push_back({"as the protection key", [](const std::string& path, std::string& error) {
                        SetProtectKeyFilePath(path);
                        const bool ok = !ProtectString("secret", &error).empty();
                        SetProtectKeyFilePath("");
                        return ok;
                    }});
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const std::string target = Path(way.name == "as the protection key" ? "key" : "a.xtg");
        fs::remove(target);
        if (way.name != "as the protection key") Put("a.xtg", "old");
        const synccalls::Recording recording;
        std::string error;
        ASSERT_TRUE(way.save(target, error)) << error;
        EXPECT_EQ(synccalls::UnsyncedPlacement(recording.Calls(), target), "");
        EXPECT_NE(Get(NameOf(target)), "old");
    }
}

// A temporary file is always a new file: links planted at the next hidden
// names are passed over, never written through, and the save is made.
TEST_F(FilesTest, TemporaryFilesAreNewFilesNeverWrittenThroughALink) {
    Put("victim", "keep");
    for (const SaveWay& way : kSaveWays) {
        SCOPED_TRACE(way.name);
        // The counter of the hidden names goes up by one per name: the next
        // names of a.htm are known.
        const std::string taken = NameOf(HiddenTemporaryPath(dir_, "a.htm"));
        const std::string prefix = taken.substr(0, taken.rfind('_') + 1);
        const unsigned next = static_cast<unsigned>(std::stoul(taken.substr(prefix.size()))) + 1;
        std::vector<std::string> planted;
        for (unsigned n = next; n < next + 3; ++n) {
            planted.push_back(prefix + std::to_string(n));
            fs::create_symlink(Path("victim"), Path(planted.back()));
        }
        std::string error;
        EXPECT_TRUE(way.save(Path("a.htm"), "page", error)) << error;
        EXPECT_EQ(Get("a.htm"), "page");
        EXPECT_EQ(Get("victim"), "keep");
        for (const std::string& link : planted) {
            EXPECT_TRUE(fs::is_symlink(Path(link)));
            fs::remove(Path(link));
        }
        EXPECT_EQ(Entries(), (std::vector<std::string>{"a.htm", "victim"}));
        fs::remove(Path("a.htm"));
    }
}

// The new file's permissions: those asked for, else those of the regular
// file it replaces, else the default; never those of what a link at the
// name points at (a set-user-id file that anyone may write, say), and never
// the set-user-id, set-group-id or sticky bit of a file it replaces (another
// user's page in a shared folder) or of the mode asked for (a backup's copy).
TEST_F(FilesTest, ANewFileNeverTakesTheModeOfALinksTarget) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const unsigned usual = 0666 & ~mask;
    const struct {
        const char* there;  // "file", "link" or "" (nothing)
        unsigned oldMode;  // of the file there, or of the link's target
        int asked;  // the mode the writer is given
        unsigned expected;
    } cases[] = {
        {"", 0, SafeFileWriter::kUsualFileMode, usual},
        {"file", 0640, SafeFileWriter::kUsualFileMode, 0640},
        {"file", 04755, SafeFileWriter::kUsualFileMode, 0755},
        {"file", 04777, SafeFileWriter::kUsualFileMode, 0777},
        {"file", 02770, SafeFileWriter::kUsualFileMode, 0770},
        {"file", 01666, SafeFileWriter::kUsualFileMode, 0666},
        {"file", 07000, SafeFileWriter::kUsualFileMode, 0},
        {"link", 04777, SafeFileWriter::kUsualFileMode, usual},
        {"link", 0600, SafeFileWriter::kUsualFileMode, usual},
        {"file", 0644, 0600, 0600},
        {"link", 04777, 0600, 0600},
        {"", 0, 0640, 0640},
        {"", 0, 06755, 0755},
        {"file", 0644, 04777, 0777},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.there) + " " + std::to_string(c.oldMode) + " asked " + std::to_string(c.asked));
        fs::remove(Path("a.rpt"));
        fs::remove(Path("target"));
        const std::string there = c.there;
        if (there == "file") {
            Put("a.rpt", "old");
            ASSERT_EQ(::chmod(Path("a.rpt").c_str(), c.oldMode), 0);
        } else if (there == "link") {
            Put("target", "outside");
            ASSERT_EQ(::chmod(Path("target").c_str(), c.oldMode), 0);
            fs::create_symlink(Path("target"), Path("a.rpt"));
        }
        SafeFileWriter w(Path("a.rpt"), SafeFileWriter::Mode::Text, SafeFileWriter::Naming::Unnamed, c.asked);
        std::fputs("report\n", w.file());
        ASSERT_TRUE(w.commit()) << w.error();
        struct stat st;
        ASSERT_EQ(::lstat(Path("a.rpt").c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, c.expected);
        // A mode without the owner's read bit hides the bytes from anyone
        // but the superuser: let the test read them.
        ASSERT_EQ(::chmod(Path("a.rpt").c_str(), 0600), 0);
        EXPECT_EQ(Get("a.rpt"), "report\r\n");
        if (there == "link") {
            EXPECT_EQ(Get("target"), "outside");
            ASSERT_EQ(::stat(Path("target").c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, c.oldMode);
        }
    }
    // A page of a batch is given the mode as a single save is.
    fs::remove(Path("a.rpt"));
    Put("a.rpt", "another user's page");
    ASSERT_EQ(::chmod(Path("a.rpt").c_str(), 04777), 0);
    {
        std::string error;
        ASSERT_TRUE(SaveInABatch(Path("a.rpt"), "page", error)) << error;
        struct stat st;
        ASSERT_EQ(::lstat(Path("a.rpt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0777u);
    }
    fs::remove(Path("a.rpt"));
    Put("target", "outside");
    ASSERT_EQ(::chmod(Path("target").c_str(), 04777), 0);
    fs::create_symlink(Path("target"), Path("a.rpt"));
    std::string error;
    ASSERT_TRUE(SaveInABatch(Path("a.rpt"), "page", error)) << error;
    struct stat st;
    ASSERT_EQ(::lstat(Path("a.rpt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, usual);
}

// A write that fails while a report is written through its text stream
// names the system's reason, as a write of the bytes alone does, instead of
// a stream's "input/output error". (A size limit on files stands in for a
// full disk: the write fails the same way with its own error.)
TEST_F(FilesTest, AStreamThatFailsToWriteGivesTheSystemsReason) {
    struct rlimit before;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string line(99, 'x');
    std::vector<std::string> errors;
    for (const SafeFileWriter::Mode mode : {SafeFileWriter::Mode::Text, SafeFileWriter::Mode::Binary}) {
        SafeFileWriter streamed(Path("big.txt"), mode);
        for (int i = 0; i < 2000; ++i) std::fprintf(streamed.file(), "%s\n", line.c_str());
        EXPECT_FALSE(streamed.commit());
        errors.push_back(streamed.error());
    }
    SafeFileWriter written(Path("big.txt"), SafeFileWriter::Mode::Text);
    for (int i = 0; i < 2000 && written.ok(); ++i) written.write(line + "\n");
    EXPECT_FALSE(written.commit());
    errors.push_back(written.error());
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, signalBefore);
    EXPECT_EQ(errors, (std::vector<std::string>(3, SaveErrorText(EFBIG))));
    EXPECT_EQ(Entries(), std::vector<std::string>{});

    // The CR LF wrapper of another stream keeps the system's error too.
    std::FILE* full = WrapCrLf(std::fopen("/dev/full", "wb"));
    ASSERT_NE(full, nullptr);
    errno = 0;
    const bool failed = std::fputs((line + "\n").c_str(), full) == EOF ||
                        std::fputs(std::string(20000, 'x').c_str(), full) == EOF || std::fflush(full) != 0;
    EXPECT_TRUE(failed);
    EXPECT_EQ(errno, ENOSPC);
    std::fclose(full);
}

TEST_F(FilesTest, SavesFilesWithLongestNames) {
    const std::string name(255, 'n');
    ASSERT_TRUE(AtomicWriteFile(Path(name), "first"));
    ASSERT_TRUE(AtomicWriteFile(Path(name), "second"));
    EXPECT_EQ(Get(name), "second");
    EXPECT_EQ(Entries(), std::vector<std::string>{name});
}

TEST_F(FilesTest, TextModeWritesCrLfAndKeepsPermissions) {
    ASSERT_TRUE(AtomicWriteTextFile(Path("key"), "a\nb\n"));
    EXPECT_EQ(Get("key"), "a\r\nb\r\n");
    ::chmod(Path("key").c_str(), 0600);

    SafeFileWriter w(Path("key"), SafeFileWriter::Mode::Text);
    std::fprintf(w.file(), "line %d\n", 1);
    w.write("line 2\r\n");
    ASSERT_TRUE(w.commit());
    EXPECT_EQ(Get("key"), "line 1\r\nline 2\r\n");
    struct stat st;
    ASSERT_EQ(::stat(Path("key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Where the file written without a name cannot be named, its bytes are
    // copied to a named file: same text, same permissions, nothing left over.
    SimulateNamingFailures(1);
    std::string big;
    for (int i = 0; big.size() < 200000; ++i) big += "line " + std::to_string(i) + "\n";
    ASSERT_TRUE(AtomicWriteTextFile(Path("key"), big));
    EXPECT_EQ(Get("key"), ToCrLf(big));
    ASSERT_EQ(::stat(Path("key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"key"});
    ASSERT_TRUE(AtomicWriteTextFile(Path("key"), "after\n"));  // the hook is used up
    EXPECT_EQ(Get("key"), "after\r\n");
}

TEST(TemporaryNames, CarryTheTargetAndTheWritingProcess) {
    const struct {
        const char* name;
        const char* target;  // nullptr: not a temporary file's name
        long pid;
    } cases[] = {
        {".a.xtg.moxtn-tmp123_0", "a.xtg", 123},
        {".xxgames.xtd.moxtn-tmp4194304_17", "xxgames.xtd", 4194304},
        {".a.moxtn-tmp.moxtn-tmp5_1", "a.moxtn-tmp", 5},  // the last mark counts
        {".a.xtg.tmp.moxtn-tmp5_1", "a.xtg.tmp", 5},
        // The shape of a save's name without the program's mark: a user's
        // file, whatever name it carries.
        {".a.xtg.tmp123_0", nullptr, 0},
        {".notes.txt.tmp31999_1", nullptr, 0},
        {".index.htm.tmp31999_4", nullptr, 0},
        {".moxtn.ini.tmp31999_5", nullptr, 0},
        {".moxtn.tmp9_9", nullptr, 0},
        // Not a temporary file's name.
        {".a.xtg.moxtn-tmp123_", nullptr, 0},
        {".a.xtg.moxtn-tmp_1", nullptr, 0},
        {".a.xtg.moxtn-tmp12x_1", nullptr, 0},
        {".a.xtg.moxtn-tmp12_1x", nullptr, 0},
        {".moxtn-tmp12_1", nullptr, 0},  // no name before it
        {"a.xtg.moxtn-tmp12_1", nullptr, 0},  // not hidden
        {".a.xtg.moxtn-tmp1234567890_1", nullptr, 0},  // no process id is that long
        {".a.xtg.part12_1", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TemporaryFileName> parsed = ParseTemporaryFileName(c.name);
        ASSERT_EQ(parsed.has_value(), c.target != nullptr);
        EXPECT_EQ(TemporaryFileProcess(c.name), c.pid);
        if (!parsed) continue;
        EXPECT_EQ(parsed->target, c.target);
        EXPECT_EQ(parsed->process, c.pid);
    }
    const std::string made = NameOf(HiddenTemporaryPath("/s", "xxgames.xtd"));
    const std::optional<TemporaryFileName> parsed = ParseTemporaryFileName(made);
    ASSERT_TRUE(parsed) << made;
    EXPECT_EQ(parsed->target, "xxgames.xtd");
    EXPECT_EQ(parsed->process, static_cast<long>(::getpid()));
    EXPECT_EQ(TemporaryFileProcess(NameOf(HiddenTemporaryPath("/s", std::string(200, 'n')))),
              static_cast<long>(::getpid()));
}

// What a save cut off by a crash leaves (its hidden file, named after the
// file it was to become and its process) is removed once that process is
// gone, when it is named after a file the program writes in that folder.
// A user's look-alike names, files of live processes, links and folders
// stay; so do the files of this process, unless they are older than it (an
// earlier process that had the same id).
TEST_F(FilesTest, LeftoverTemporaryFilesOfGoneProcessesAreRemoved) {
    const std::string dead = testsupport::GoneProcessId();
    const std::string self = std::to_string(::getpid());
    const std::string parent = std::to_string(::getppid());
    const std::vector<std::string> own = {"*.xtg", "xxgames.xtd"};
    Put("a.xtg", "whole");
    Put(".a.xtg.moxtn-tmp" + dead + "_0", "half");
    Put(".AB12.XTG.moxtn-tmp" + dead + "_4", "half, of a match copied from Windows");
    Put(".xxgames.xtd.moxtn-tmp" + dead + "_12", "half");
    Put(".a.xtg.tmp" + dead + "_1", "the user's: the shape of a save's name, without the mark");
    Put(".a.xtg.moxtn-tmp" + parent + "_1", "being written elsewhere");
    Put(".a.xtg.moxtn-tmp" + dead + "_", "not a save's name");
    Put(".notes.tmp2024_1", "the user's");
    Put(".notes.txt.moxtn-tmp" + dead + "_1", "the mark, but no file the program writes here");
    Put(".xxteams.xtt.moxtn-tmp" + dead + "_1", "of a file written elsewhere");
    Put(".hidden", "the user's");
    fs::create_directory(Path(".dir.xtg.moxtn-tmp" + dead + "_1"));
    Put("victim", "keep");
    fs::create_symlink(Path("victim"), Path(".link.xtg.moxtn-tmp" + dead + "_2"));
    // This process's own: one of a save under way, one of an earlier
    // process of the same id (made before this one started).
    Put(".a.xtg.moxtn-tmp" + self + "_3", "being written");

    std::vector<std::string> kept = {".a.xtg.moxtn-tmp" + dead + "_",
                                     ".a.xtg.tmp" + dead + "_1",
                                     ".a.xtg.moxtn-tmp" + parent + "_1",
                                     ".a.xtg.moxtn-tmp" + self + "_3",
                                     ".notes.tmp2024_1",
                                     ".notes.txt.moxtn-tmp" + dead + "_1",
                                     ".xxteams.xtt.moxtn-tmp" + dead + "_1",
                                     ".dir.xtg.moxtn-tmp" + dead + "_1",
                                     ".link.xtg.moxtn-tmp" + dead + "_2",  // saves make no links: not one of theirs
                                     ".hidden",
                                     "a.xtg",
                                     "victim"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(dir_, own), 3);
    EXPECT_EQ(Entries(), kept);
    EXPECT_EQ(Get("victim"), "keep");

    // Once this process counts as started after the file was made, its file
    // is an earlier process's leftover.
    struct timespec later {};
    ::clock_gettime(CLOCK_REALTIME, &later);
    later.tv_sec += 1;
    SimulateProcessStart(later);
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(dir_, own), 1);
    SimulateProcessStart(std::nullopt);
    kept.erase(std::find(kept.begin(), kept.end(), ".a.xtg.moxtn-tmp" + self + "_3"));
    EXPECT_EQ(Entries(), kept);
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(dir_, own), 0);
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(Path("missing"), own), 0);

    // Exact names (a backup's files) are compared as they are written.
    Put(".Notes.txt.moxtn-tmp" + dead + "_1", "another name");
    Put(".*.txt.moxtn-tmp" + dead + "_1", "a name that is not a pattern");
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(dir_, {"notes.txt"}, true), 1);
    EXPECT_TRUE(fs::exists(Path(".Notes.txt.moxtn-tmp" + dead + "_1")));
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(dir_, {"*.txt"}, true), 1);
    EXPECT_TRUE(fs::exists(Path(".Notes.txt.moxtn-tmp" + dead + "_1")));
}

// A writer that opens the file by name (another library's) writes into the
// named temporary file; commit puts those bytes in place over a planted link.
TEST_F(FilesTest, NamedTemporaryFileIsPutInPlaceByCommit) {
    Put("victim", "keep");
    fs::create_symlink(Path("victim"), Path("out.pdf"));
    SafeFileWriter w(Path("out.pdf"), SafeFileWriter::Mode::Binary, SafeFileWriter::Naming::Named);
    ASSERT_TRUE(w.ok());
    EXPECT_EQ(FolderOf(w.tempPath()), dir_);
    EXPECT_EQ(TemporaryFileProcess(NameOf(w.tempPath())), static_cast<long>(::getpid()));
    testsupport::WriteBytes(w.tempPath(), "%PDF by name");
    ASSERT_TRUE(w.commit());
    EXPECT_FALSE(fs::is_symlink(Path("out.pdf")));
    EXPECT_EQ(Get("out.pdf"), "%PDF by name");
    EXPECT_EQ(Get("victim"), "keep");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"out.pdf", "victim"}));

    SafeFileWriter dropped(Path("out.pdf"), SafeFileWriter::Mode::Binary, SafeFileWriter::Naming::Named);
    testsupport::WriteBytes(dropped.tempPath(), "never in place");
    dropped.abort();
    EXPECT_EQ(Get("out.pdf"), "%PDF by name");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"out.pdf", "victim"}));
}

TEST(PathComponent, CheckTable) {
    const struct {
        const char* name;
        int code;
    } cases[] = {
        {"GAME1", kNameOk},
        {"GAME1   ", kNameOk},  // trailing blanks are trimmed first
        {"AB12-2026_x", kNameOk},
        {"Caf\xe9", kNameOk},  // Windows-1252 letters are fine
        {"PRN", kNameReserved},
        {"CON", kNameReserved},
        {"USER", kNameReserved},
        {"COM3 ", kNameReserved},
        {"prn", kNameOk},  // exact case only
        {"COM4", kNameOk},
        {"", kNameBlank},
        {"  ", kNameBlank},
        {"A B", kNameEmbeddedBlank},
        {" A", kNameEmbeddedBlank},
        {"A.B", kNameBadChar},
        {"..", kNameBadChar},
        {"../x", kNameBadChar},
        {"a/b", kNameBadChar},
        {"/etc", kNameBadChar},
        {"a\\b", kNameBadChar},
        {"c:x", kNameBadChar},
        {"me@home", kNameBadChar},
        {"A B.C", kNameEmbeddedBlank},  // the first offending character decides
        {"A.B C", kNameBadChar},
        {"a\tb", kNameControlChar},
        {"a\nb", kNameControlChar},
        {"\x1b", kNameControlChar},
        {"a\x7f", kNameControlChar},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckPathComponent(c.name), c.code) << "'" << c.name << "'";
        EXPECT_EQ(IsSafePathComponent(c.name), c.code == kNameOk) << "'" << c.name << "'";
    }
    std::string withNul("AB\0x", 4);
    EXPECT_EQ(CheckPathComponent(withNul), kNameControlChar);
}

TEST(PathComponent, Messages) {
    EXPECT_EQ(PathComponentErrorText(kNameOk), "File name is valid");
    EXPECT_EQ(PathComponentErrorText(kNameReserved), "This name is a reserved DOS device name.");
    EXPECT_EQ(PathComponentErrorText(kNameBlank), "The file name cannot be blank.");
    EXPECT_EQ(PathComponentErrorText(kNameEmbeddedBlank), "You cannot have embedded spaces in the name.");
    EXPECT_EQ(PathComponentErrorText(kNameBadChar), "You cannot use these characters in the name: @:\\./");
    EXPECT_FALSE(PathComponentErrorText(kNameControlChar).empty());
    EXPECT_EQ(PathComponentErrorText(static_cast<PathComponentCode>(6)), "");
    EXPECT_EQ(PathComponentErrorText(static_cast<PathComponentCode>(-1)), "");
}

TEST_F(FilesTest, FolderReadiness) {
    Put("file", "x");
    EXPECT_TRUE(FolderReady(dir_));
    EXPECT_TRUE(FolderReady(Path("new/season")));  // nearest existing parent counts
    EXPECT_TRUE(FolderReady(""));  // current folder
    EXPECT_FALSE(FolderReady(Path("file/sub")));  // below a plain file
    EXPECT_FALSE(FolderReady("C:\\temp"));
    EXPECT_FALSE(FolderReady("c:"));
    EXPECT_FALSE(FolderReady("\\\\server\\share"));

    EXPECT_TRUE(FreeSpace(dir_).has_value());
    EXPECT_TRUE(FreeSpace(Path("new/season")).has_value());
    EXPECT_FALSE(FreeSpace("C:\\temp").has_value());

    EXPECT_TRUE(IsWindowsPath("a:\\"));
    EXPECT_FALSE(IsWindowsPath("/home/u"));
    EXPECT_FALSE(IsWindowsPath("1:"));
}

}  // namespace

namespace {

TEST_F(FilesTest, WholeFilesReadIntoLargeBlocksAsIntoStrings) {
    // Sizes around the threshold of mapped blocks, and one over two blocks.
    const size_t kSizes[] = {0, 1, kLargeArrayBytes - 1, kLargeArrayBytes, (size_t{3} << 20) + 5};
    for (size_t size : kSizes) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 4096);
        Put("file.bin", bytes);
        LargeString read = "left over";
        ASSERT_TRUE(ReadFileInto(Path("file.bin"), read));
        EXPECT_EQ(read.size(), size);
        EXPECT_TRUE(std::equal(read.begin(), read.end(), bytes.begin(), bytes.end()));
    }
    LargeString read = "left over";
    EXPECT_FALSE(ReadFileInto(Path("missing.bin"), read));
    EXPECT_TRUE(read.empty());
    read = "left over";
    EXPECT_FALSE(ReadFileInto(dir_, read));
    EXPECT_TRUE(read.empty());
}

TEST(LargeBlocks, ArraysKeepTheirElementsAsTheyGrowIntoBlocks) {
    // Grows from heap memory into mapped blocks and across several of them.
    LargeVector<unsigned> v;
    const unsigned kCount = 1'500'000;
    for (unsigned i = 0; i < kCount; ++i) v.push_back(i * 3);
    ASSERT_EQ(v.size(), kCount);
    unsigned wrong = 0;
    for (unsigned i = 0; i < kCount; ++i) wrong += v[i] != i * 3;
    EXPECT_EQ(wrong, 0u);
    LargeVector<unsigned> copy = v;
    v.clear();
    v.shrink_to_fit();
    EXPECT_EQ(copy.back(), (kCount - 1) * 3);
}

// Whether the mapping holding address is advised as huge pages.
bool AdvisedHuge(std::uintptr_t address) {
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(maps, line)) {
        std::uintptr_t from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " ", &from, &to) == 2 && line.find('-') < 16)
            inside = from <= address && address < to;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line.find(" hg") != std::string::npos;
    }
    return false;
}

TEST(LargeBlocks, HeapServesItsNextBlocksFromHugePageRoom) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator serves the blocks";
#endif
    // In a fresh process, as at a program's start: the heap's settings are
    // the whole process's, and the heap of a process that ran other tests
    // has free blocks of its own to serve first.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const HeapSpan span = ReserveHugePageHeap(std::size_t{8} << 20);
            // Large blocks, a backing store's among them, come from the span.
            std::vector<void*> blocks;
            bool inside = span.end - span.begin >= (std::size_t{8} << 20) && span.begin % (2u << 20) == 0;
            for (std::size_t size : {std::size_t{3} << 20, std::size_t{1} << 20}) {
                blocks.push_back(std::malloc(size));
                const auto at = reinterpret_cast<std::uintptr_t>(blocks.back());
                inside = inside && span.begin <= at && at + size <= span.end;
            }
            const bool huge = AdvisedHuge(span.begin) && AdvisedHuge(span.end - 1);
            for (void* b : blocks) std::free(b);
            std::exit(inside && huge ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
