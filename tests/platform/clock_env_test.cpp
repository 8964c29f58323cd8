/*
 * Checks that the time and the environment can be replaced for a while and then come back. The
 * clock tests swap the current clock, by scope or with SetClock, and look at it through Now,
 * LocalNow and the formatting functions. The environment tests lay overrides over variables and
 * follow them into the per-user folders. Both kinds of replacement outlive a single call, so a
 * test has to end its own before the next one runs.
 */
#include "platform/core/Clock.h"
#include "platform/core/Env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using namespace platform;

namespace {

TEST(Clock, FixedClockDrivesNowUntilRemoved) {
    const std::time_t before = Now();
    FixedClock fixed(2003, 9, 1, 14, 5, 9);
    {
        ScopedClock use(fixed);
        std::tm tm = LocalNow();
        // tm_year counts from 1900 and tm_mon from 0, so September 2003 reads as 103 and 8.
        EXPECT_EQ(tm.tm_year, 103);
        EXPECT_EQ(tm.tm_mon, 8);
        EXPECT_EQ(tm.tm_mday, 1);
        EXPECT_EQ(tm.tm_hour, 14);
        EXPECT_EQ(tm.tm_min, 5);
        EXPECT_EQ(tm.tm_sec, 9);
        fixed.advance(24 * 3600);
        EXPECT_EQ(LocalNow().tm_mday, 2);
        EXPECT_EQ(&CurrentClock(), &fixed);
    }
    // Back on the system clock: not the 2003 date any more.
    EXPECT_GE(Now(), before);
    EXPECT_NE(&CurrentClock(), &fixed);

    // The clock is used by address, as the comparison with &fixed above shows, so
    // SetClock(nullptr) must come before fixed goes out of scope.
    SetClock(&fixed);
    EXPECT_EQ(Now(), fixed.now());
    SetClock(nullptr);
    EXPECT_GE(Now(), before);
}

TEST(Clock, NestedScopesRestoreInOrder) {
    FixedClock a(2001, 1, 1), b(2002, 2, 2);
    ScopedClock useA(a);
    {
        ScopedClock useB(b);
        EXPECT_EQ(LocalNow().tm_year, 102);
    }
    // The end of the inner scope brings back clock a, not the system clock: 2001 reads as 101.
    EXPECT_EQ(LocalNow().tm_year, 101);
}

TEST(Clock, FormatsInEnglish) {
    FixedClock fixed(2003, 9, 1, 14, 5, 9);
    ScopedClock use(fixed);
    EXPECT_EQ(FormatNow("%b %d, %Y"), "Sep 01, 2003");
    EXPECT_EQ(FormatNow("%B %A"), "September Monday");
    EXPECT_EQ(FormatNow("%H:%M:%S"), "14:05:09");
    EXPECT_EQ(FormatNow("%I:%M:%S %p"), "02:05:09 PM");
    // strftime returns 0 both for an empty result and for a buffer too small, so an empty format
    // must not be taken for a failed attempt.
    EXPECT_EQ(FormatNow(""), "");
    EXPECT_EQ(FormatNow(nullptr), "");
    EXPECT_EQ(FormatTime("%p", ToLocal(MakeLocalTime(2026, 12, 31, 23, 59, 59))), "PM");

    // A result longer than any first guess of the buffer is still complete.
    std::string longFormat(300, 'x');
    longFormat += "%Y";
    EXPECT_EQ(FormatNow(longFormat.c_str()), std::string(300, 'x') + "2003");
}

TEST(Clock, ShortDateHasNoLeadingZeros) {
    FixedClock fixed(2003, 9, 1, 14, 5, 9);
    ScopedClock use(fixed);
    EXPECT_EQ(ShortDateToday(), "9/1/2003");
    fixed.set(MakeLocalTime(2026, 12, 14));
    EXPECT_EQ(ShortDateToday(), "12/14/2026");
}

TEST(Env, OverridesStandInForTheEnvironment) {
    // An empty value counts as set.
    {
        ScopedEnv set("NAMESOK", std::string());
        EXPECT_TRUE(IsEnvSet("NAMESOK"));
        EXPECT_EQ(GetEnv("NAMESOK"), std::optional<std::string>(""));
        {
            // nullopt hides the variable, while the empty string above sets it to nothing.
            ScopedEnv unset("NAMESOK", std::nullopt);
            EXPECT_FALSE(IsEnvSet("NAMESOK"));
        }
        EXPECT_TRUE(IsEnvSet("NAMESOK"));  // the outer override is back
    }

    // A real variable is seen through, and can be hidden.
    const char* path = std::getenv("PATH");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(GetEnv("PATH"), std::optional<std::string>(path));
    SetEnvOverride("PATH", std::nullopt);
    EXPECT_FALSE(GetEnv("PATH").has_value());
    ClearEnvOverride("PATH");
    EXPECT_EQ(GetEnv("PATH"), std::optional<std::string>(path));

    SetEnvOverride("MOXTN_A", "1");
    SetEnvOverride("MOXTN_B", "2");
    ClearEnvOverrides();
    EXPECT_FALSE(IsEnvSet("MOXTN_A"));
    EXPECT_FALSE(IsEnvSet("MOXTN_B"));
}

TEST(Env, PerUserFolders) {
    // The slash at the end is dropped, so the folders built from it below have no double slash.
    ScopedEnv home("HOME", std::string("/home/coach/"));
    {
        // Hides a value from the tester's own session, which would otherwise replace the .config
        // folder under HOME.
        ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
        EXPECT_EQ(HomeDir(), "/home/coach");
        EXPECT_EQ(ImportDir(), "/home/coach");
        EXPECT_EQ(BackupDir(), "/home/coach/moxtn-backup");
        EXPECT_EQ(FtpHandOffDir(), "/home/coach/moxftp");
        EXPECT_EQ(ConfigHome(), "/home/coach/.config");
        EXPECT_EQ(MoxtnConfigDir(), "/home/coach/.config/moxtn");
    }
    const struct {
        std::optional<std::string> xdg;
        const char* expected;
    } cases[] = {
        {std::string("/etc/xdg-coach"), "/etc/xdg-coach"},
        {std::string("/etc/xdg-coach/"), "/etc/xdg-coach"},
        {std::string(""), "/home/coach/.config"},  // empty: not usable
        {std::string("relative/cfg"), "/home/coach/.config"},  // relative: ignored
    };
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(ConfigHome(), c.expected) << c.xdg.value_or("<unset>");
    }

    // No usable HOME: the password database still gives a folder.
    ScopedEnv noHome("HOME", std::nullopt);
    // The folder depends on the account that runs the tests, so only its being an absolute path is
    // checked.
    EXPECT_FALSE(HomeDir().empty());
    EXPECT_EQ(HomeDir()[0], '/');
}

}  // namespace
