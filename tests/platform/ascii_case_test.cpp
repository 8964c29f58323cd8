#include "platform/core/AsciiCase.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(AsciiCase, OnlyPlainLettersChange) {
    EXPECT_EQ(AsciiLower(std::string("Team_01 ABZ az")), "team_01 abz az");
    // Windows-1252 letters and other high bytes stay as they are.
    EXPECT_EQ(AsciiLower(std::string("\xC9MILE \xD0\x8A")), "\xC9mile \xD0\x8A");
    EXPECT_EQ(AsciiUpper('q'), 'Q');
    EXPECT_EQ(AsciiUpper('\xE9'), '\xE9');
    EXPECT_EQ(AsciiLower('@'), '@');
    EXPECT_EQ(AsciiLower('['), '[');
}

TEST(AsciiCase, EqualityIgnoresOnlyAsciiCase) {
    EXPECT_TRUE(EqualsIgnoringAsciiCase("MoxConfig", "moxconfig"));
    EXPECT_TRUE(EqualsIgnoringAsciiCase("", ""));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("key", "keys"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("\xC9t\xE9", "\xE9t\xE9"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("a@", "A`"));
}
