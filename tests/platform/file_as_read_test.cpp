#include "platform/core/FileAsRead.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FolderTest.h"
#include "platform/core/CodePage.h"
#include "tests/support/OutsideChanges.h"

namespace {

namespace fs = std::filesystem;

using testsupport::RewriteInPlaceKeepingTime;

void SetTime(const std::string& path, int hoursAhead) { testsupport::SetFileHoursAhead(path, hoursAhead); }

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
    fs::remove(path);

    ASSERT_TRUE(platform::SaveFileAsRead(path, "players 1", read));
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

// The save of a data file writes only over the file its caller read, checked
// just before the new file goes in place; the removal of one removes only
// the file read. Each is tried against what another program may have done
// meanwhile.
TEST_F(FileAsReadTest, SavesAndRemovalsGoAheadOnlyOverTheFileRead) {
    for (const testsupport::OutsideChange& c : testsupport::OutsideChanges()) {
        SCOPED_TRACE(c.what);
        for (const bool removal : {false, true}) {
            SCOPED_TRACE(removal ? "removal" : "save");
            const std::string path = Path("AB12.xtd");
            fs::remove(path);
            if (c.fileWhenRead) Put("AB12.xtd", "games 2024");
            testsupport::AsJustChanged(path);
            const auto snapshot = platform::ReadFileSnapshot(path);
            platform::FileAsRead read =
                snapshot ? platform::FileReadAs(path, *snapshot) : platform::NothingReadAt(path);
            c.change(path, "their games 2025");
            const std::string before = Get("AB12.xtd");
            std::string error;
            bool changed = false;
            const bool done = removal ? platform::RemoveFileAsRead(read, &error, &changed)
                                      : platform::SaveFileAsRead(path, "my games 2024", read, &error, &changed);
            EXPECT_EQ(done, c.stillAsRead) << error;
            EXPECT_EQ(changed, !c.stillAsRead);
            EXPECT_EQ(testsupport::Listing(dir_), done && removal ? "" : "AB12.xtd;") << "no temporary file left";
            if (done) {
                EXPECT_EQ(Get("AB12.xtd"), removal ? "<missing>" : "my games 2024");
                // What was written is what the next save holds as read.
                if (!removal) {
                    EXPECT_TRUE(platform::StillAsRead(read, path));
                }
                continue;
            }
            EXPECT_EQ(Get("AB12.xtd"), before);
            EXPECT_EQ(error, removal ? PathInText("AB12.xtd") +
                                           " was changed since it was read (by another program or window), so it "
                                           "is not removed"
                                     : platform::ChangedSinceReadText("AB12.xtd"));
        }
    }
}

// A save or removal that does not say what it read of the file is refused,
// writing and removing nothing: a new save path cannot skip the check.
TEST_F(FileAsReadTest, ASaveThatReadNothingOfItsFileIsRefused) {
    const std::string path = Path("xxteams.xtt");
    Put("xxteams.xtt", "teams A");
    struct Case {
        const char* what;
        platform::FileAsRead read;
    };
    const std::vector<Case> cases = {
        {"no read at all", platform::FileAsRead{}},
        {"a read of another file", platform::NothingReadAt(Path("other.xtt"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::FileAsRead read = c.read;
        std::string error;
        bool changed = true;
        EXPECT_FALSE(platform::SaveFileAsRead(path, "teams B", read, &error, &changed));
        EXPECT_EQ(error, PathInText("xxteams.xtt") + " is not written over: what it holds was not read first");
        EXPECT_FALSE(changed);
        EXPECT_EQ(Get("xxteams.xtt"), "teams A");
    }
    std::string error;
    EXPECT_FALSE(platform::RemoveFileAsRead(platform::FileAsRead{}, &error));
    EXPECT_EQ(Get("xxteams.xtt"), "teams A");
}

// The check comes once the new bytes are on disk, just before they go in
// place: a change made while they were written is still seen, and a refusal
// leaves the old file and no temporary file.
TEST_F(FileAsReadTest, TheCheckIsMadeJustBeforeTheFileGoesInPlace) {
    const std::string path = Path("M1.xtg");
    Put("M1.xtg", "match 1");
    // Its time not yet past when it is looked at, as a file just saved: the
    // check then asks the bytes, and a busy machine cannot settle it.
    testsupport::AsJustChanged(path);
    const platform::FileAsRead read = platform::FileSeenAt(path);
    platform::SafeFileWriter writer(path);
    writer.checkBeforePutInPlace(
        [&] { return platform::StillAsRead(read, path) ? std::string() : platform::ChangedSinceReadText("M1.xtg"); });
    ASSERT_TRUE(writer.write("match 1, mine"));
    RewriteInPlaceKeepingTime(path, "match 2");  // while the new bytes were written
    EXPECT_FALSE(writer.commit());
    EXPECT_EQ(writer.error(), platform::ChangedSinceReadText("M1.xtg"));
    EXPECT_EQ(Get("M1.xtg"), "match 2");
    EXPECT_EQ(testsupport::Listing(dir_), "M1.xtg;");
}

// What is at a name now, for a save or removal the user agreed to: the file,
// nothing, or something that cannot be read, which no check finds unchanged.
TEST_F(FileAsReadTest, AFileSeenIsTheOneThereWhenItWasLookedAt) {
    const std::string path = Path("2024.sea");
    EXPECT_FALSE(platform::FileSeenAt(path).present);
    EXPECT_TRUE(platform::StillAsRead(platform::FileSeenAt(path), path));
    Put("2024.sea", "season");
    const platform::FileAsRead seen = platform::FileSeenAt(path);
    EXPECT_TRUE(seen.present);
    EXPECT_TRUE(platform::StillAsRead(seen, path));
    fs::remove(path);
    fs::create_directory(path);
    const platform::FileAsRead folder = platform::FileSeenAt(path);
    EXPECT_TRUE(folder.present);
    // A folder at the name is said as such, not as a file changed since.
    platform::FileAsRead read = folder;
    std::string error;
    bool changed = true;
    EXPECT_FALSE(platform::SaveFileAsRead(path, "season", read, &error, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(error, "a folder has that name");
}

}  // namespace
