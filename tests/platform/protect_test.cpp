#include "platform/core/Protect.h"
#include "tests/support/GoneProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ProtectTest : public ::testing::Test {
protected:
    void SetUp() override { SetProtectKeyFilePath(keyA_); }
    void TearDown() override { SetProtectKeyFilePath(""); }

    static mode_t Mode(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 0777;
    }

    testsupport::TempFolder folder_{"protect_test_"};
    const std::string dir_ = folder_.path();
    const std::string keyA_ = dir_ + "/a/moxtn/key";
    const std::string keyB_ = dir_ + "/b/moxtn/key";
};

TEST_F(ProtectTest, RoundTripCreatesAPrivateKey) {
    const std::string secret = "p\xe4ss w0rd;=\"x\"";
    const std::string stored = ProtectString(secret);
    ASSERT_EQ(stored.rfind("enc1:", 0), 0u) << stored;
    EXPECT_EQ(stored.find("w0rd"), std::string::npos);
    EXPECT_TRUE(IsProtectedString(stored));

    const UnprotectResult r = UnprotectStringEx(stored);
    EXPECT_EQ(r.plain, secret);
    EXPECT_FALSE(r.wasPlain);
    EXPECT_FALSE(r.failed);

    // A fresh nonce each time: the same secret never gives the same text.
    EXPECT_NE(ProtectString(secret), stored);

    EXPECT_EQ(Mode(keyA_), 0600u);
    EXPECT_EQ(Mode(fs::path(keyA_).parent_path().string()), 0700u);
    EXPECT_EQ(fs::file_size(keyA_), 32u);
    EXPECT_EQ(ProtectKeyFilePath(), keyA_);
}

// A key file half made by a process that crashed (the hidden temporary name
// every save gives, of the key file, its process gone) is removed when the
// key is next used; other files of the folder stay, among them the old
// release's temporary names, which carry no process and cannot be told from
// a user's file.
TEST_F(ProtectTest, AKeyHalfMadeByACrashIsRemoved) {
    const std::string gone = testsupport::GoneProcessId();
    const std::string folder = fs::path(keyA_).parent_path().string();
    fs::create_directories(folder);
    const std::string left = ".key.moxtn-tmp" + gone + "_0";
    const std::string other = ".notes.moxtn-tmp" + gone + "_0";
    for (const std::string& name : {left, other, std::string("key.Ab12Cd")})
        std::ofstream(folder + "/" + name) << std::string(32, 'k');
    const std::string stored = ProtectString("secret");
    EXPECT_EQ(UnprotectString(stored), "secret");
    EXPECT_EQ(testsupport::SortedNames(folder), (std::vector<std::string>{other, "key", "key.Ab12Cd"}));
}

TEST_F(ProtectTest, KeyStaysTheSameAcrossCalls) {
    const std::string first = ProtectString("one");
    std::ifstream in(keyA_, std::ios::binary);
    const std::string key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ProtectString("two");
    std::ifstream again(keyA_, std::ios::binary);
    const std::string key2((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_EQ(key, key2);
    EXPECT_EQ(UnprotectString(first), "one");
}

TEST_F(ProtectTest, LegacyPlainValueIsReadAndFlagged) {
    bool wasPlain = false;
    EXPECT_EQ(UnprotectString("hunter2", &wasPlain), "hunter2");
    EXPECT_TRUE(wasPlain);

    // Nothing stored: nothing to write back.
    EXPECT_EQ(UnprotectString("", &wasPlain), "");
    EXPECT_FALSE(wasPlain);
    EXPECT_EQ(ProtectString(""), "");
    // Reading never makes a key.
    EXPECT_FALSE(fs::exists(keyA_));
}

TEST_F(ProtectTest, ValueOfAnotherKeyReadsAsEmpty) {
    const std::string stored = ProtectString("secret");
    SetProtectKeyFilePath(keyB_);
    ASSERT_FALSE(ProtectString("other").empty());  // makes key B
    const UnprotectResult r = UnprotectStringEx(stored);
    EXPECT_EQ(r.plain, "");
    EXPECT_TRUE(r.failed);
    EXPECT_FALSE(r.wasPlain);
}

TEST_F(ProtectTest, DamagedValuesReadAsEmpty) {
    const std::string good = ProtectString("secret");
    std::string flipped = good;
    flipped[20] = flipped[20] == 'A' ? 'B' : 'A';
    const std::vector<std::string> damaged = {
        "enc1:",
        "enc1:!!!!not base64!!!!",
        "enc1:AAAA",  // shorter than a nonce and tag
        good.substr(0, good.size() - 8),  // cut short
        flipped,  // altered ciphertext
        good + "AAAA",  // extra bytes
    };
    for (const std::string& value : damaged) {
        SCOPED_TRACE(value);
        const UnprotectResult r = UnprotectStringEx(value);
        EXPECT_EQ(r.plain, "");
        EXPECT_TRUE(r.failed);
    }
}

TEST_F(ProtectTest, WithoutAKeyNothingIsOpenedOrProtected) {
    const std::string stored = ProtectString("secret");
    fs::remove(keyA_);
    EXPECT_TRUE(UnprotectStringEx(stored).failed);
    EXPECT_FALSE(fs::exists(keyA_));

    // A damaged key file is left alone (it may still open older values) and
    // nothing is protected with it.
    {
        std::ofstream out(keyA_, std::ios::binary);
        out << "short";
    }
    EXPECT_EQ(ProtectString("secret"), "");
    EXPECT_EQ(fs::file_size(keyA_), 5u);
}

// A key that cannot be read or made says why, so the message that refuses
// the password can name the reason; the thing at the key's name stays.
TEST_F(ProtectTest, AKeyThatCannotBeReadOrMadeSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(const std::string& key)> plant;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"a file where the key's folder would be",
         [](const std::string& key) { std::ofstream(fs::path(key).parent_path()) << "not a folder"; },
         "folder does not exist"},
        {"a pipe at the key's name", [](const std::string& key) { ASSERT_EQ(mkfifo(key.c_str(), 0600), 0); },
         "not a regular file"},
        {"a folder at the key's name", [](const std::string& key) { fs::create_directory(key); },
         "a folder has that name"},
        {"a key of the wrong size", [](const std::string& key) { std::ofstream(key, std::ios::binary) << "short"; },
         "damaged key file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = dir_ + "/" + std::to_string(&c - cases.data()) + "/moxtn/key";
        fs::create_directories(fs::path(key).parent_path().parent_path());
        if (std::string(c.name).find("folder would be") == std::string::npos)
            fs::create_directories(fs::path(key).parent_path());
        c.plant(key);
        SetProtectKeyFilePath(key);
        std::string why;
        EXPECT_EQ(ProtectString("secret", &why), "");
        EXPECT_EQ(why, c.why);
    }
}

TEST_F(ProtectTest, DefaultKeyFileFollowsTheConfigFolder) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = oldXdg ? oldXdg : "";
    SetProtectKeyFilePath("");

    setenv("XDG_CONFIG_HOME", (dir_ + "/cfg").c_str(), 1);
    EXPECT_EQ(ProtectKeyFilePath(), dir_ + "/cfg/moxtn/key");
    ASSERT_FALSE(ProtectString("x").empty());
    EXPECT_EQ(Mode(dir_ + "/cfg/moxtn/key"), 0600u);

    // A relative value is ignored, as the base directory rules ask.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(ProtectKeyFilePath().find("relative"), std::string::npos);
    EXPECT_NE(ProtectKeyFilePath().find("/.config/moxtn/key"), std::string::npos);

    if (oldXdg)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
