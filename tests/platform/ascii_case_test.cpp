/*
 * Checks that case changes, caseless comparison and the digit tests act on ASCII alone and leave
 * bytes from 0x80 up untouched. The tests share no state.
 */
#include "platform/core/AsciiCase.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

TEST(AsciiCase, OnlyPlainLettersChange) {
    EXPECT_EQ(AsciiLower(std::string("Team_01 ABZ az")), "team_01 abz az");
    // Windows-1252 letters and other high bytes stay as they are.
    EXPECT_EQ(AsciiLower(std::string("\xC9MILE \xD0\x8A")), "\xC9mile \xD0\x8A");
    EXPECT_EQ(AsciiUpper(std::string("Team_01 abz AZ \xE9mile")), "TEAM_01 ABZ AZ \xE9MILE");
    EXPECT_EQ(AsciiUpper('q'), 'Q');
    EXPECT_EQ(AsciiUpper('\xE9'), '\xE9');
    // '@' (0x40) and '[' (0x5B) stand right beside 'A' to 'Z' (0x41 to 0x5A), so a range one too
    // wide at either end shows here.
    EXPECT_EQ(AsciiLower('@'), '@');
    EXPECT_EQ(AsciiLower('['), '[');
}

TEST(AsciiCase, EqualityIgnoresOnlyAsciiCase) {
    EXPECT_TRUE(EqualsIgnoringAsciiCase("MoxConfig", "moxconfig"));
    EXPECT_TRUE(EqualsIgnoringAsciiCase("", ""));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("key", "keys"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("\xC9t\xE9", "\xE9t\xE9"));
    // '@' (0x40) and '`' (0x60) differ only in bit 0x20, just as 'A' and 'a' do; a comparison that
    // merely ignored that bit would find them equal.
    EXPECT_FALSE(EqualsIgnoringAsciiCase("a@", "A`"));
}

// Digits of decimal and hexadecimal numbers: the bytes next to each range
// and high bytes are no digits.
TEST(AsciiCase, DigitsAndHexDigitValues) {
    struct Case {
        char c;
        bool digit;
        bool hexDigit;
        unsigned value;  // when a hex digit
    } const cases[] = {
        {'0', true, true, 0},   {'9', true, true, 9},      {'a', false, true, 10},  {'f', false, true, 15},
        {'A', false, true, 10}, {'F', false, true, 15},    {'/', false, false, 0},  {':', false, false, 0},
        {'@', false, false, 0}, {'G', false, false, 0},    {'`', false, false, 0},  {'g', false, false, 0},
        {'x', false, false, 0}, {'\xB9', false, false, 0}, {'\0', false, false, 0},
    };
    for (const Case& c : cases) {
        // Through unsigned char, '\xB9' is named as 185 even where char is signed.
        SCOPED_TRACE(std::string("byte ") + std::to_string(static_cast<unsigned char>(c.c)));
        EXPECT_EQ(IsAsciiDigit(c.c), c.digit);
        EXPECT_EQ(IsAsciiHexDigit(c.c), c.hexDigit);
        if (c.hexDigit) {
            EXPECT_EQ(AsciiHexDigitValue(c.c), c.value);
        }
    }
}
