// Every kind of save against what may stand at its target's name: a pipe, a
// socket or a link. A single save, a page of a site run, the backup's copy,
// the uploader's hand-off file and a settings file alike refuse a pipe or a
// socket (without waiting on it) and leave it there, and replace a link by a
// regular file of their own mode, never the mode of what the link points at.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "season/FolderCopy.h"
#include "tests/support/TempFolder.h"
#include "web/LiveHandOff.h"

namespace fs = std::filesystem;

namespace {

// A save of one kind: where it writes in folder, and the save itself (error
// says why it failed).
struct SaveKind {
    const char* name;
    const char* file;  // the target's name in the folder
    bool (*save)(const std::string& folder, std::string& error);
    // The mode the new file gets (-1: the usual default, 0666 less the umask).
    int mode;
};

constexpr unsigned kSourceMode = 0640;

bool SingleSave(const std::string& folder, std::string& error) {
    return platform::AtomicWriteTextFile(folder + "/G1.xtg", "<game/>\n", &error);
}

bool PageOfASiteRun(const std::string& folder, std::string& error) {
    platform::SafeFileBatch batch;
    platform::TextFileUpdate page(folder + "/m1.htm", true);
    if (page.file() == nullptr) return error = page.error(), false;
    std::fputs("<html>\n</html>\n", page.file());
    if (!page.commit(&batch)) return error = page.error(), false;
    const std::vector<platform::SafeFileBatch::Failure> failed = batch.Commit();
    if (!failed.empty()) return error = failed[0].error, false;
    return true;
}

bool BackupCopy(const std::string& folder, std::string& error) {
    const FileCopyResult copied = CopyFileReplacing(folder + "/source/b1.txt", folder + "/b1.txt");
    error = copied.reason;
    return copied.ok();
}

bool HandOff(const std::string& folder, std::string& error) {
    return WriteHandOffFile(folder, "[Config]\r\nRemotePass=secret\r\n", &error);
}

bool SettingsFile(const std::string& folder, std::string& error) {
    return platform::IniWriteString(folder + "/tngames.ini", "Options", "Heading", "North State", &error);
}

constexpr SaveKind kSaves[] = {
    {"a single save", "G1.xtg", SingleSave, -1},
    {"a page of a site run", "m1.htm", PageOfASiteRun, -1},
    {"the backup's copy", "b1.txt", BackupCopy, kSourceMode},
    {"the hand-off file", "wakeup", HandOff, 0600},
    {"a settings file", "tngames.ini", SettingsFile, -1},
};

// A socket bound at path (closed again: the name stays).
bool MakeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return ::close(fd), false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

unsigned UsualMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

TEST(SaveTargets, PipesAndSocketsAreRefusedAndLinksReplaced) {
    for (const SaveKind& kind : kSaves) {
        for (const char* there : {"pipe", "socket", "link"}) {
            SCOPED_TRACE(std::string(kind.name) + " over a " + there);
            testsupport::TempFolder scratch("moxtn_targets_");
            const std::string folder = scratch.path() + "/f";
            fs::create_directories(folder + "/source");
            testsupport::WriteBytes(folder + "/source/b1.txt", "backed up");
            ASSERT_EQ(::chmod((folder + "/source/b1.txt").c_str(), kSourceMode), 0);
            const std::string outside = scratch.File("outside");
            testsupport::WriteBytes(outside, "not yours");
            ASSERT_EQ(::chmod(outside.c_str(), 04777), 0);
            const std::string target = folder + "/" + kind.file;
            const std::string thing = there;
            if (thing == "pipe") {
                ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
            } else if (thing == "socket") {
                ASSERT_TRUE(MakeSocket(target));
            } else {
                fs::create_symlink(outside, target);
            }
            const std::string before = testsupport::Listing(folder);

            std::string error;
            const bool saved = kind.save(folder, error);

            struct stat st;
            ASSERT_EQ(::lstat(target.c_str(), &st), 0);
            if (thing != "link") {
                EXPECT_FALSE(saved);
                // A settings file's refusal says what the user can do as well.
                EXPECT_EQ(error, std::string(kind.file) == "tngames.ini"
                                     ? std::string(platform::kNotRegularFileText) +
                                           "; it is left as it is; to save settings there, move it elsewhere or "
                                           "delete it"
                                     : platform::kNotRegularFileText);
                EXPECT_TRUE(thing == "pipe" ? S_ISFIFO(st.st_mode) : S_ISSOCK(st.st_mode));
                EXPECT_EQ(testsupport::Listing(folder), before);  // no temporary file left
                continue;
            }
            ASSERT_TRUE(saved) << error;
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_mode & 07777, kind.mode < 0 ? UsualMode() : static_cast<unsigned>(kind.mode));
            EXPECT_NE(testsupport::ReadBytes(target), "");
            EXPECT_EQ(testsupport::Listing(folder), before);
            EXPECT_EQ(testsupport::ReadBytes(outside), "not yours");
            ASSERT_EQ(::stat(outside.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 04777u);
        }
    }
}

// The backup reads its source without waiting on it: a pipe or a socket
// named by a listing is refused like one at the target.
TEST(SaveTargets, TheBackupCopiesOnlyARegularFile) {
    testsupport::TempFolder scratch("moxtn_targets_");
    const std::string pipe = scratch.File("pipe.xtg");
    const std::string socket = scratch.File("socket.xtg");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_TRUE(MakeSocket(socket));
    fs::create_directory(scratch.File("to"));
    for (const std::string& from : {pipe, socket}) {
        SCOPED_TRACE(from);
        const FileCopyResult copied = CopyFileReplacing(from, scratch.File("to/copy.xtg"));
        EXPECT_FALSE(copied.ok());
        EXPECT_EQ(copied.reason, platform::kNotRegularFileText);
    }
    EXPECT_EQ(testsupport::Listing(scratch.File("to")), "");
}

}  // namespace
