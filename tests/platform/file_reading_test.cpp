// What the readers take: a regular file within the bound of its kind, and
// nothing else; whatever they refuse they refuse at once, with the reason.
#include "platform/core/FileCache.h"
#include "platform/core/Files.h"
#include "tests/platform/FolderTest.h"
#include "tests/support/WithoutRights.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace platform;

namespace {

class FileReadingTest : public FolderTest {
protected:
    void SetUp() override {
        // A reader that waits on a pipe would wait for ever: the alarm ends
        // the test program instead, naming the signal.
        ::alarm(120);
    }
    void TearDown() override {
        ::alarm(0);
        for (int fd : sockets_) ::close(fd);
        FolderTest::TearDown();
    }

    // A socket bound at the path (it stays while the test runs).
    void MakeSocket(const std::string& path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        sockets_.push_back(fd);
    }

    std::vector<int> sockets_;
};

// Every reading entry point over every kind of thing that is not a file to
// read: each returns at once with the reason, a missing file with none.
TEST_F(FileReadingTest, OnlyARegularFileWithinItsBoundIsRead) {
    constexpr std::uint64_t kBound = 1000;
    Put("whole.txt", "abc");
    Put("at_bound.txt", std::string(kBound, 'x'));
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    fs::create_directory(Path("folder"));
    MakeSocket(Path("socket"));
    fs::create_symlink("/dev/zero", Path("zero"));
    fs::create_symlink(Path("fifo"), Path("to_fifo"));
    fs::create_symlink(Path("nothing"), Path("dangling"));
    {
        // Sparse: claims far more than it holds, as a damaged disk may.
        const int fd = ::open(Path("sparse").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{1} << 40), 0);
        ::close(fd);
    }
    const std::string tooLarge = "larger than a file of its kind can be (" + std::to_string(std::uint64_t{1} << 40) +
                                 " bytes; at most " + std::to_string(kBound) + ")";
    struct Case {
        const char* name;
        std::string contents;  // what is read; "" with a reason
        std::string why;  // the reason; "" for a file read or a missing one
        bool read;
    };
    const Case cases[] = {
        {"whole.txt", "abc", "", true},
        {"at_bound.txt", std::string(kBound, 'x'), "", true},
        {"missing.txt", "", "", false},
        {"dangling", "", "", false},
        {"fifo", "", "not a regular file", false},
        {"to_fifo", "", "not a regular file", false},
        {"socket", "", "not a regular file", false},
        {"zero", "", "not a regular file", false},
        {"folder", "", "a folder", false},
        {"sparse", "", tooLarge, false},
    };
    using Reader = std::function<bool(const std::string&, std::string&, std::string*)>;
    const std::pair<const char*, Reader> readers[] = {
        {"ReadFileBytes",
         [&](const std::string& p, std::string& out, std::string* why) {
             auto bytes = ReadFileBytes(p, kBound, why);
             out = bytes.value_or("");
             return bytes.has_value();
         }},
        {"ReadFileInto",
         [&](const std::string& p, std::string& out, std::string* why) {
             out = "left over";
             return ReadFileInto(p, out, kBound, why);
         }},
        {"ReadFileInto large blocks",
         [&](const std::string& p, std::string& out, std::string* why) {
             LargeString large = "left over";
             const bool ok = ReadFileInto(p, large, kBound, why);
             out.assign(large.begin(), large.end());
             return ok;
         }},
        {"ReadFileSnapshot",
         [&](const std::string& p, std::string& out, std::string* why) {
             auto snapshot = ReadFileSnapshot(p, kBound, why);
             out = snapshot ? snapshot->bytes : "";
             return snapshot.has_value();
         }},
        {"FileCache",
         [&](const std::string& p, std::string& out, std::string* why) {
             FileCache<std::string> cache(4, kBound);
             auto value = cache.Get(
                 p, [](const std::string& bytes) { return bytes; }, why);
             out = value ? *value : "";
             return value != nullptr;
         }},
        {"OpenFileForReading",
         [&](const std::string& p, std::string& out, std::string* why) {
             const int fd = OpenFileForReading(p, kBound, why);
             out.clear();
             if (fd < 0) return false;
             char buf[2048];
             for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
             ::close(fd);
             return true;
         }},
    };
    for (const auto& [readerName, reader] : readers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(readerName) + " of " + c.name);
            std::string out, why = "left over";
            EXPECT_EQ(reader(Path(c.name), out, &why), c.read);
            EXPECT_EQ(out, c.contents);
            EXPECT_EQ(why, c.why);
            EXPECT_EQ(ReadRefusal(Path(c.name), kBound), c.why);
        }
    }
}

// A regular file its user may not read is refused with the system's reason
// before it is opened, by ReadRefusal (which opens nothing, so the settings
// files' check at start never waits on a pipe) as by the readers; a file
// the user may read beside it is read. CI runs as root, which reads what
// any mode says: the readers run as another user.
TEST_F(FileReadingTest, AFileItsUserMayNotReadIsRefusedWithTheReason) {
    Put("locked.txt", "abc");
    Put("open.txt", "def");
    ASSERT_EQ(::chmod(Path("locked.txt").c_str(), 0), 0);
    ASSERT_EQ(::chmod(Path("open.txt").c_str(), 0644), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), 0711), 0);
    const std::string said = testsupport::SaidWithoutRights([&] {
        std::string out;
        for (const char* name : {"locked.txt", "open.txt"}) {
            std::string why = "left over";
            const auto bytes = ReadFileBytes(Path(name), 1000, &why);
            out += std::string(name) + ": refusal \"" + ReadRefusal(Path(name), 1000) + "\", " +
                   (bytes ? "read \"" + *bytes + "\"" : "not read: " + why) + "\n";
        }
        return out;
    });
    EXPECT_EQ(said,
              "locked.txt: refusal \"permission denied\", not read: permission denied\n"
              "open.txt: refusal \"\", read \"def\"\n");
}

// A file that grows past its bound while it is read is refused, not read
// on until memory runs out (a file of size 0 is one the system makes up as
// it is read, such as those of /proc).
TEST_F(FileReadingTest, AGeneratedFileIsReadOnlyUpToItsBound) {
    std::string why;
    const auto small = ReadFileBytes("/proc/self/status", 1 << 20, &why);
    ASSERT_TRUE(small.has_value()) << why;
    EXPECT_NE(small->find("Name:"), std::string::npos);
    EXPECT_FALSE(ReadFileBytes("/proc/self/status", 16, &why).has_value());
    EXPECT_EQ(why.rfind("larger than a file of its kind can be (", 0), 0u) << why;
}

// The reasons of the system come through in words.
TEST_F(FileReadingTest, AnUnreadableFileSaysWhy) {
    EXPECT_EQ(ReadErrorText(EACCES), "permission denied");
    EXPECT_EQ(ReadErrorText(EIO), "input/output error");
    fs::create_symlink("loop", Path("loop"));
    std::string why;
    EXPECT_FALSE(ReadFileBytes(Path("loop"), kMaxReadBytes, &why).has_value());
    EXPECT_EQ(why, "a link that leads nowhere");
}

}  // namespace
