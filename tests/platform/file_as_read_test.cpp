#include "platform/core/FileAsRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FolderTest.h"

namespace {

namespace fs = std::filesystem;

// Gives the file the modification time of an hour ago (a read after it is
// settled) or of an hour ahead (as a file changed within the clock step of
// its read: its stamp cannot tell a later change).
void SetTime(const std::string& path, int hoursAhead) {
    struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 3600 * hoursAhead, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Rewrites the file in place (same inode) with bytes, and gives it back the
// modification time it had: only its bytes tell it changed.
void RewriteInPlaceKeepingTime(const std::string& path, const std::string& bytes) {
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
    struct timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class FileAsReadTest : public FolderTest {};

// A save goes ahead only over the file its writer read (or over nothing):
// a file another program saved meanwhile, whatever way it saved it, is
// told apart; so is one that appeared where nothing was read.
TEST_F(FileAsReadTest, TellsTheFileReadFromAnyOtherSavedSince) {
    struct Case {
        const char* what;
        bool settledRead;  // the file was an hour old when it was read
        std::function<void(const std::string& path)> meanwhile;
        bool mayWrite;
    };
    const std::vector<Case> cases = {
        {"unchanged, read long after its last change", true, [](const std::string&) {}, true},
        {"unchanged, read just after it changed", false, [](const std::string&) {}, true},
        {"saved by another program (a new file renamed over it)", true,
         [](const std::string& path) { ASSERT_TRUE(platform::AtomicWriteFile(path, "other bytes")); }, false},
        {"rewritten in place keeping its size and time", false,
         [](const std::string& path) { RewriteInPlaceKeepingTime(path, "teams B"); }, false},
        {"touched, its bytes the same", false, [](const std::string& path) { SetTime(path, -1); }, true},
        {"removed: nothing is written over", true, [](const std::string& path) { fs::remove(path); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Path("list.xtt");
        Put("list.xtt", "teams A");
        SetTime(path, c.settledRead ? -1 : 1);
        const auto snapshot = platform::ReadFileSnapshot(path);
        ASSERT_TRUE(snapshot);
        ASSERT_EQ(snapshot->settled, c.settledRead);
        const platform::FileAsRead read = platform::FileReadAs(path, *snapshot);
        c.meanwhile(path);
        EXPECT_EQ(platform::StillAsRead(read, path), c.mayWrite);
        // The check is for the file read: another path is not its business.
        EXPECT_TRUE(platform::StillAsRead(read, Path("other.xtt")));
    }
}

TEST_F(FileAsReadTest, AFileWrittenIsTheOneReadUntilAnotherSaveAndNothingReadStaysNothing) {
    const std::string path = Path("roster.xtr");
    platform::FileAsRead read = platform::NothingReadAt(path);
    EXPECT_TRUE(platform::StillAsRead(read, path));
    Put("roster.xtr", "made by another program");
    EXPECT_FALSE(platform::StillAsRead(read, path)) << "a file made where nothing was read";

    ASSERT_TRUE(platform::WriteFileAsRead(path, "players 1", read));
    EXPECT_EQ(Get("roster.xtr"), "players 1");
    EXPECT_TRUE(platform::StillAsRead(read, path));
    // Within the clock step of this save, another program's save of the
    // same size, in place, keeps the stamp: the bytes tell.
    RewriteInPlaceKeepingTime(path, "players 2");
    EXPECT_FALSE(platform::StillAsRead(read, path));

    // A file another program made under another case of the name, which the
    // season folder's lookup finds, is one made where nothing was read.
    const platform::FileAsRead none = platform::NothingReadAt(Path("teams.xtt"));
    Put("TEAMS.XTT", "made by another program");
    EXPECT_FALSE(platform::StillAsRead(none, Path("TEAMS.XTT")));
}

}  // namespace
