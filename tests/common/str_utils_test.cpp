/*
 * Holds the text helpers to exact results: trimming, padding, centring, formatting, dates, clock
 * text, percentages and reading integers. Most tests walk a table of inputs and expected texts.
 * Where a helper takes both a char buffer and a std::string, the same row usually goes through
 * both, so the two forms cannot drift apart. The buffer forms get a fresh copy of the row in a
 * local array, which must have room for the longest row and its terminator. The clock test
 * installs a fixed clock first, so its texts do not depend on the day it runs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "common/Percent.h"
#include "common/StrUtils.h"
#include "common/ToInt.h"
#include "platform/core/Clock.h"

namespace {

// One input and what each of the three trims makes of it. trim and trimBlanks differ only in the
// all-blank rows.
struct TrimCase {
    const char* in;
    const char* trimRight;
    const char* trim;
    const char* trimBlanks;
};

TEST(StrTrim, TrimsBlanksOnly) {
    const TrimCase cases[] = {
        {"", "", "", ""},
        {"   ", "", "   ", ""},  // StrTrim leaves an all-blank text as it is, StrTrimBlanks empties it
        {" ", "", " ", ""},
        {"  a b  ", "  a b", "a b", "a b"},
        {"abc", "abc", "abc", "abc"},
        {"a\t ", "a\t", "a\t", "a\t"},  // a tab is not a blank
        {" \tx", " \tx", "\tx", "\tx"},
        {"a \xA0", "a \xA0", "a \xA0", "a \xA0"},  // nor is a no-break space
        {" x", " x", "x", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.in + "'");
        EXPECT_EQ(StrTrimBlanks(c.in), c.trimBlanks);
        // strcpy checks no length: a new row must stay within 31 characters.
        char buf[32];
        std::strcpy(buf, c.in);
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare
        // addresses.
        EXPECT_STREQ(StrTrimRight(buf), c.trimRight) << "'" << c.in << "'";
        // Copied again because the call before may have shortened the buffer: "  a b  " would
        // reach StrTrim with its right end already trimmed.
        std::strcpy(buf, c.in);
        EXPECT_STREQ(StrTrim(buf), c.trim) << "'" << c.in << "'";
        EXPECT_EQ(StrTrimRight(std::string(c.in)), c.trimRight);
        EXPECT_EQ(StrTrim(std::string(c.in)), c.trim);
    }
    // The cast names the buffer form. Null comes back as null.
    EXPECT_EQ(StrTrimRight(static_cast<char*>(nullptr)), nullptr);
    EXPECT_EQ(StrTrim(static_cast<char*>(nullptr)), nullptr);
}

TEST(StrIsBlank, NullEmptyAndBlanks) {
    EXPECT_TRUE(StrIsBlank(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(StrIsBlank(""));
    EXPECT_TRUE(StrIsBlank("    "));
    // A tab counts as text here too, as in the trims.
    EXPECT_FALSE(StrIsBlank(" \t "));
    EXPECT_FALSE(StrIsBlank("  x"));
}

// At most one line end goes: "abc\n\n" keeps its first newline, while "\r\n" goes as a pair.
TEST(StrStripNewline, RemovesOneLineEnd) {
    const std::pair<const char*, const char*> cases[] = {
        {"abc\n", "abc"}, {"abc\n\n", "abc\n"}, {"abc\r\n", "abc"}, {"abc", "abc"}, {"", ""}, {"\n", ""},
    };
    for (const auto& [in, out] : cases) {
        char buf[16];
        std::strcpy(buf, in);
        EXPECT_STREQ(StrStripNewline(buf), out);
    }
}

// The width is the exact length of the result: "abcdef" at 3 is cut to "abc", "ab" at 5 gets three
// fill characters.
TEST(StrPad, PadsCutsAndFills) {
    char buf[32];
    std::strcpy(buf, "abcdef");
    EXPECT_STREQ(StrPadRightWith(buf, 3, 'x'), "abc");
    std::strcpy(buf, "ab");
    EXPECT_STREQ(StrPadRightWith(buf, 5, 'x'), "abxxx");
    std::strcpy(buf, "ab");
    EXPECT_STREQ(StrPadRight(buf, 4), "ab  ");
    std::strcpy(buf, "abc");
    EXPECT_STREQ(StrPadRight(buf, 0), "");
    // Filling does not depend on the old text: the buffer is empty after the call above, yet four
    // dashes come out.
    EXPECT_STREQ(StrFillWith(buf, 4, '-'), "----");
    EXPECT_STREQ(StrFill(buf, 2), "  ");
    EXPECT_STREQ(StrFill(buf, 0), "");
    EXPECT_EQ(StrPadRightWith(nullptr, 3, 'x'), nullptr);
    EXPECT_EQ(StrPadRightWith(std::string("abcdef"), 3), "abc");
    EXPECT_EQ(StrPadRightWith(std::string("ab"), 5, 'x'), "abxxx");
}

// Blanks go on the left only, so a centred text ends up shorter than the width: "" in 4 gets (4 -
// 0) / 2 = 2 blanks and nothing after them.
TEST(StrCenter, CentresShortTextOnly) {
    const struct {
        const char* in;
        int width;
        const char* out;
    } cases[] = {
        {"ab", 7, "  ab"},  // (7 - 2) / 2 = 2 blanks, none after
        {"ab   ", 6, "  ab"},  // trimmed copy is centred
        {"abcdefgh", 5, "abcdefgh"},  // too long: unchanged
        {"abcde  ", 5, "abcde  "},  // trimmed length equals width: unchanged, not trimmed
        {"", 4, "  "},
    };
    for (const auto& c : cases) {
        char buf[64];
        std::strcpy(buf, c.in);
        EXPECT_STREQ(StrCenter(buf, c.width), c.out) << "'" << c.in << "' " << c.width;
        EXPECT_EQ(StrCenter(std::string(c.in), c.width), c.out);
    }
}

// A text of any length comes out whole: 1023 characters fill the first
// buffer with their terminator, a longer text takes the second pass.
TEST(Format, PrintsTextsOfAnyLength) {
    // Three blanks stand before 2.5: one from the format and two that pad it to width 5.
    EXPECT_EQ(Format("%s-%03d %5.1f", "M1", 7, 2.5), "M1-007   2.5");
    EXPECT_EQ(Format("%s", ""), "");
    // With the two angle brackets the results are 1023, 1024 and 5002 characters long: the last
    // that fits the first buffer, the first that does not, and one far beyond.
    for (const std::size_t length : {std::size_t{1021}, std::size_t{1022}, std::size_t{5000}}) {
        SCOPED_TRACE(length);
        const std::string longText(length, 'x');
        EXPECT_EQ(Format("<%s>", longText.c_str()), "<" + longText + ">");
    }
}

TEST(BufIsZero, ChecksEveryByte) {
    unsigned char buf[8] = {};
    EXPECT_TRUE(BufIsZero(buf, 8));
    EXPECT_FALSE(BufIsNonZero(buf, 8));
    // With no bytes to look at, or a negative count, no byte differs from zero, so the answer is
    // true.
    EXPECT_TRUE(BufIsZero(buf, 0));
    EXPECT_TRUE(BufIsZero(buf, -1));
    // Only the last byte is set, so a check that stops one short would miss it. Over 7 bytes the
    // buffer still counts as zero.
    buf[7] = 1;
    EXPECT_FALSE(BufIsZero(buf, 8));
    EXPECT_TRUE(BufIsNonZero(buf, 8));
    EXPECT_TRUE(BufIsZero(buf, 7));
}

// Short years split between 25 and 26: 25 becomes 2025, 26 becomes 1926. Zeros in front of day and
// month are dropped, and a text that cannot be read comes back as it was.
TEST(NormalizeDate, ReadsTheThreeForms) {
    const std::pair<const char*, const char*> cases[] = {
        {"Sep 01, 2003", "9/1/2003"},
        {"9-1-03", "9/1/2003"},
        {"Sept 5,99", "9/5/1999"},
        {"12/25/07", "12/25/2007"},
        {"13-40-2003", "13/40/2003"},  // month and day are not checked
        {"december 3, 1998", "12/3/1998"},
        {"1/2/26", "1/2/1926"},
        {"1/2/25", "1/2/2025"},
        {"1/2/1899", "1/2/3799"},  // below 1900 gets 1900 added
        {"20030901", "20030901"},  // no separator: unchanged
        {"Foo 1, 2003", "Foo 1, 2003"},  // unknown month: unchanged
        {"0/1/2003", "0/1/2003"},  // month 0: unchanged
        {"9/1", "9/1"},  // missing year: unchanged
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        char buf[32];
        std::strcpy(buf, in);
        EXPECT_STREQ(NormalizeDate(buf), out) << "'" << in << "'";
        EXPECT_EQ(NormalizeDate(std::string(in)), out);
    }
}

TEST(NormalizeDate, ResultIsCutToTheBuffer) {
    // The input fills the array to its terminator, and the normalized date would need 8
    // characters. The call passes no size, so the limit comes from the array's type; a plain char
    // pointer could not carry it.
    char buf[6] = "1-1-1";
    EXPECT_STREQ(NormalizeDate(buf), "1/1/2");  // "1/1/2001" cut to 5
}

TEST(FormatNow, UsesTheInstalledClockAndEnglishMonths) {
    platform::FixedClock clock(2003, 9, 1, 14, 5, 9);
    // Declared after the clock, so it is destroyed before the clock it refers to.
    platform::ScopedClock scope(clock);
    char buf[kFormatNowSize];
    EXPECT_STREQ(FormatToday(buf), "Sep 01, 2003");
    EXPECT_STREQ(FormatNow(buf, "%H:%M:%S %B"), "14:05:09 September");
    EXPECT_EQ(FormatToday(), "Sep 01, 2003");
    EXPECT_EQ(FormatNow(static_cast<char*>(nullptr), "%Y"), nullptr);
    // At most 79 characters.
    std::string longFormat(100, 'x');
    EXPECT_EQ(std::strlen(FormatNow(buf, longFormat.c_str())), 79u);
}

TEST(Percent, RatioWinPctAndFormat) {
    EXPECT_FLOAT_EQ(Ratio(1, 4), 0.25f);
    // A zero divisor gives 0 instead of a division; WinPct(0, 0) below relies on the same rule.
    EXPECT_FLOAT_EQ(Ratio(3, 0), 0.0f);
    EXPECT_FLOAT_EQ(WinPct(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(WinPct(3, 1), 0.75f);
    EXPECT_FLOAT_EQ(WinPct(2, 0), 1.0f);
    const std::pair<float, const char*> cases[] = {
        {0.5f, " .500"}, {0.0f, " .000"}, {0.75f, " .750"}, {1.0f, "1.000"}, {2.0f / 3.0f, " .667"}, {0.9996f, "1.000"},
    };
    // 0.9996 rounds up to 1.000 and keeps its first digit, so the blank must depend on the rounded
    // text, not on the value being below 1.
    for (const auto& [pct, text] : cases) {
        char buf[kPctSize];
        EXPECT_STREQ(FormatPct(buf, pct), text) << pct;
        EXPECT_EQ(FormatPct(pct), text);
    }
}

// The one rounding every report and page shows a winning percentage with:
// single precision, three places, rounded as printf rounds the float's exact
// value (half to even), the leading "0" a blank.
TEST(Percent, WinningPercentageRoundsAtTheThirdPlace) {
    struct Case {
        int won, lost;
        const char* text;
        const char* why;
    } const cases[] = {
        {0, 0, " .000", "no decisions"},
        {0, 4, " .000", "all lost"},
        {4, 0, "1.000", "all won: no blank for the leading 1"},
        {3, 1, " .750", "exact"},
        {2, 1, " .667", "rounded up"},
        {1, 2, " .333", "rounded down"},
        {1, 1999, " .001", ".0005: its float lies just above, so up"},
        {1, 2000, " .000", "just below .0005"},
        {1999, 1, " .999", ".9995: its float lies just below, so it stays"},
        {2000, 1, "1.000", "just above .9995"},
        {1, 15, " .062", ".0625 exactly: half to even"},
        {3, 13, " .188", ".1875 exactly: half to even"},
        {INT_MAX, 1, "1.000", "decisions summed past the int range"},
        {-1, 3, "-0.500", "counts from a damaged file: the sign stays, the 0 too"},
        {5, -6, "-5.000", "more than one whole"},
    };
    // Ties need a value that binary holds exactly: 1-15 is 1/16 = .0625 and goes to the even .062,
    // 3-13 is 3/16 = .1875 and goes to .188. For the damaged counts, -1 and 3 give -1 / 2 = -0.5,
    // and 5 and -6 give 5 / -1 = -5.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.won) + "-" + std::to_string(c.lost) + ": " + c.why);
        // The direct call and the two steps below must give the same text.
        EXPECT_EQ(PctText(c.won, c.lost), c.text);
        // The longest texts, such as "-0.500", need 7 bytes with the terminator.
        char buf[kPctSize];
        EXPECT_STREQ(FormatPct(buf, WinPct(c.won, c.lost)), c.text);
    }
}

// Reading skips leading white space, takes at most one sign, then digits up to the first other
// character, so "1e5" is 1. Without digits the result is 0, and a number out of range stops at the
// nearest int limit.
TEST(ToInt, ReadsLeadingDecimal) {
    // The lowest int is spelt -2147483647 - 1 because 2147483648 does not fit an int.
    const std::pair<const char*, int> cases[] = {
        {"42", 42},
        {"  -17x", -17},
        {"+8", 8},
        {"\t\n 5", 5},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"+-3", 0},
        {"- 3", 0},
        {"007", 7},
        {"12 34", 12},
        {"3.9", 3},
        {"1e5", 1},
        {"2147483647", 2147483647},
        {"99999999999999999999", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(ToInt(text), value) << "'" << text << "'";
        EXPECT_EQ(ToInt(std::string(text)), value);
    }
    EXPECT_EQ(ToInt(static_cast<const char*>(nullptr)), 0);
}

}  // namespace
