#include "platform/core/CodePage.h"
#include "tests/support/LettersOutsideAscii.h"
#include "tests/support/Utf16Text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(CodePage, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
    for (int b = 0; b < 256; ++b) EXPECT_EQ(UnicodeToCp1252(Cp1252ToUnicode(static_cast<unsigned char>(b))), b) << b;
}

// UTF-16 in either byte order: every byte of the code page survives a round
// trip; a character the code page lacks is one "?", a pair of surrogates
// included, and so are a lone surrogate and an odd byte at the end.
TEST(CodePage, Utf16InEitherByteOrder) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    struct Case {
        const char* what;
        std::string le;  // little-endian units
        std::string text;
    };
    const std::vector<Case> cases = {
        {"ASCII and Latin-1", std::string("A\0\xE9\0", 4), "A\xE9"},
        {"the euro sign", std::string("\xAC\x20", 2), "\x80"},
        {"a character the code page lacks", std::string("\x2D\x4E!\0", 4), "?!"},
        {"a pair of surrogates", std::string("\x34\xD8\x1E\xDD!\0", 6), "?!"},
        {"a pair of surrogates at the very end", std::string("!\0\x34\xD8\x1E\xDD", 6), "!?"},
        {"a pair of surrogates alone", std::string("\x34\xD8\x1E\xDD", 4), "?"},
        {"a lone high surrogate", std::string("\x34\xD8!\0", 4), "?!"},
        {"a lone low surrogate", std::string("\x1E\xDD!\0", 4), "?!"},
        {"an odd byte at the end", std::string("!\0\x41", 3), "!?"},
    };
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        EXPECT_EQ(Utf16ToCp1252(Cp1252ToUtf16(all, bigEndian), bigEndian), all);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            std::string units = c.le;
            if (bigEndian)
                for (std::size_t i = 0; i + 1 < units.size(); i += 2) std::swap(units[i], units[i + 1]);
            EXPECT_EQ(Utf16ToCp1252(units, bigEndian), c.text);
        }
    }
}

// Names of the file system go between UTF-8 and UTF-16 whole, every
// character kept (a pair of surrogates is one); what is no character there
// (a lone surrogate, an odd byte) becomes U+FFFD, and UTF-8 that is not
// well-formed is refused.
TEST(CodePage, Utf16AndUtf8KeepEveryCharacter) {
    const std::string texts[] = {"", "/home/u/caf\xC3\xA9", "\xE4\xB8\xAD\xE6\x96\x87", "end \xF0\x9F\x8E\xBE",
                                 "\xF0\x9F\x8E\xBE"};
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        for (const std::string& text : texts) {
            SCOPED_TRACE(text);
            std::string units;
            ASSERT_TRUE(Utf8ToUtf16(text, bigEndian, units));
            EXPECT_EQ(units, testsupport::Utf16Bytes(text, bigEndian));
            EXPECT_EQ(Utf16ToUtf8(units, bigEndian), text);
        }
        std::string untouched = "kept";
        EXPECT_FALSE(Utf8ToUtf16("caf\xE9", bigEndian, untouched));
        EXPECT_EQ(untouched, "kept");
    }
    EXPECT_EQ(Utf16ToUtf8(std::string("a\0\x34\xD8", 4), false), "a\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(std::string("\x1E\xDD"
                                      "b\0",
                                      4),
                          false),
              "\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(Utf16ToUtf8(std::string("a\0b", 3), false), "a\xEF\xBF\xBD");
}

// Bytes without a mark: single-byte text without a zero byte, UTF-16 in the
// byte order whose high bytes are mostly zero, and nothing for sure when the
// zero bytes show no such pattern.
TEST(CodePage, UnmarkedFormIsToldByItsZeroBytes) {
    using testsupport::Utf16Bytes;
    const struct {
        const char* what;
        std::string bytes;
        UnmarkedForm form;
    } cases[] = {
        {"empty", "", UnmarkedForm::kSingleByte},
        {"8-bit text", "[Options]\r\nHeading=Caf\xE9\r\n", UnmarkedForm::kSingleByte},
        {"UTF-16 LE",
         Utf16Bytes("[Options]\r\nHeading=\xC5\x81\xC3\xB3"
                    "d\xC5\xBA\r\n"),
         UnmarkedForm::kUtf16Le},
        {"UTF-16 BE",
         Utf16Bytes("[Options]\r\nHeading=\xC5\x81\xC3\xB3"
                    "d\xC5\xBA\r\n",
                    true),
         UnmarkedForm::kUtf16Be},
        {"UTF-16 LE with an odd byte at the end", Utf16Bytes("[A]\r\nk=v") + "!", UnmarkedForm::kUtf16Le},
        {"UTF-32", std::string("[\0\0\0A\0\0\0]\0\0\0", 12), UnmarkedForm::kUntold},
        {"UTF-16 of another script", Utf16Bytes("\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\r\n"),
         UnmarkedForm::kUntold},
        {"8-bit text with a zero byte", std::string("[A]\r\nk=v\0w\r\n", 12), UnmarkedForm::kUntold},
        {"a zero byte alone at an odd end", std::string("ab\0", 3), UnmarkedForm::kUntold},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TellUnmarkedForm(c.bytes), c.form);
    }
}

TEST(CodePage, TableMapsTheWindowsRange) {
    struct Case {
        unsigned char byte;
        char32_t codePoint;
        const char* utf8;
    };
    const std::vector<Case> cases = {
        {0x41, 0x0041, "A"},
        {0x80, 0x20AC, "\xE2\x82\xAC"},
        {0x85, 0x2026, "\xE2\x80\xA6"},
        {0x8A, 0x0160, "\xC5\xA0"},
        {0x92, 0x2019, "\xE2\x80\x99"},
        {0x96, 0x2013, "\xE2\x80\x93"},
        {0x99, 0x2122, "\xE2\x84\xA2"},
        {0x9F, 0x0178, "\xC5\xB8"},
        {0x81, 0x0081, "\xC2\x81"},  // undefined bytes keep their C1 value
        {0x9D, 0x009D, "\xC2\x9D"},
        {0xA0, 0x00A0, "\xC2\xA0"},
        {0xE9, 0x00E9, "\xC3\xA9"},
        {0xFF, 0x00FF, "\xC3\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(Cp1252ToUnicode(c.byte), c.codePoint);
        EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), std::string(1, static_cast<char>(c.byte)));
    }
}

TEST(CodePage, UnmappedAndMalformedBecomeQuestionMarks) {
    struct Case {
        const char* what;
        std::string utf8;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"CJK character",
         "a\xE4\xB8\xAD"
         "b",
         "a?b"},
        {"character beyond the basic plane", "\xF0\x9F\x8E\xBE!", "?!"},
        {"C1 code of a defined slot", "\xC2\x80", "?"},
        {"stray continuation byte", "\x80x", "?x"},
        {"sequence cut short keeps the next character",
         "\xE2\x82"
         "A",
         "?A"},
        {"sequence cut at the end", "ok\xE2\x82", "ok?"},
        {"overlong form", "\xE0\x80\xAF", "?"},
        {"invalid lead bytes", "\xC0\xAF", "??"},
        {"surrogate", "\xED\xA0\x80", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes);
    }
    EXPECT_EQ(UnicodeToCp1252(0x0100), -1);
    EXPECT_EQ(UnicodeToCp1252(0x0080), -1);
}

// A file's bytes as the text the program reads: a byte-order mark before
// UTF-8 gives that text in the code page; before anything else it is
// dropped and the bytes that follow are the text. What is read never begins
// with the mark, so it is saved and read back unchanged.
TEST(CodePage, AMarkedFileReadsAsTheTextItHolds) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"no mark: the bytes as they stand", "Jos\xE9 \xC3\xA9", "Jos\xE9 \xC3\xA9"},
        {"mark before code-page bytes", "\xEF\xBB\xBFJos\xE9", "Jos\xE9"},
        {"mark before UTF-8", "\xEF\xBB\xBFJos\xC3\xA9 \xE2\x80\x93", "Jos\xE9 \x96"},
        {"mark before UTF-8 the code page lacks", "\xEF\xBB\xBF\xE4\xB8\xAD!", "?!"},
        {"mark before plain ASCII", "\xEF\xBB\xBF<a/>", "<a/>"},
        {"mark alone", "\xEF\xBB\xBF", ""},
        {"mark before UTF-8 with one code-page byte at the end", "\xEF\xBB\xBF\xC3\xA9\xE9", "\xC3\xA9\xE9"},
        {"mark before a sequence cut at the end", "\xEF\xBB\xBFok\xE2\x82", "ok\xE2\x82"},
        {"mark before an overlong form", "\xEF\xBB\xBF\xC0\xAF", "\xC0\xAF"},
        {"mark before a surrogate", "\xEF\xBB\xBF\xED\xA0\x80", "\xED\xA0\x80"},
        {"mark given twice before code-page bytes", "\xEF\xBB\xBF\xEF\xBB\xBFJos\xE9", "Jos\xE9"},
        {"mark given twice before UTF-8", "\xEF\xBB\xBF\xEF\xBB\xBF\xC3\xA9", "\xE9"},
        {"mark before the UTF-8 of the mark's own characters", "\xEF\xBB\xBF\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA9", "\xE9"},
        {"a mark not at the start stays", "a\xEF\xBB\xBF\xE9", "a\xEF\xBB\xBF\xE9"},
        {"part of a mark is no mark", "\xEF\xBB!", "\xEF\xBB!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string converted, again;
        const std::string text(FileText(c.bytes, converted));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(FileText(text, again), text);
    }
}

// A path put into a text stands between its marks: the text's runs tell
// which bytes are the path, also when a text was cut inside it (before its
// end or before the next path) or holds a closing mark alone; without the
// marks the text holds the path's bytes as they stand, and no mark.
TEST(CodePage, APathInATextIsToldFromTheTextAroundIt) {
    const std::string folder = std::string("/home/u/") + testsupport::kNameOutsideAscii;
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::pair<std::string, bool>> parts;  // bytes, whether a path
    };
    const std::vector<Case> cases = {
        {"no path", "Caf\xE9 \x96 done", {{"Caf\xE9 \x96 done", false}}},
        {"a path in a question",
         "The folder " + PathInText(folder) + " does not exist.",
         {{"The folder ", false}, {folder, true}, {" does not exist.", false}}},
        {"two paths, one at the start",
         PathInText("/a") + " and " + PathInText("/b"),
         {{"/a", true}, {" and ", false}, {"/b", true}}},
        {"a text cut inside the path", "See " + PathInText(folder).substr(0, 6), {{"See ", false}, {"/home", true}}},
        {"a closing mark alone",
         "a\x0F"
         "b",
         {{"a", false}, {"b", false}}},
        {"a path opened inside a path cut short",
         "\x0E"
         "a\x0E"
         "b\x0F",
         {{"a", true}, {"b", true}}},
        {"a text cut inside a path, then another path",
         "See " + PathInText(folder).substr(0, 6) + " and " + PathInText("/b") + ".",
         {{"See ", false}, {"/home and ", true}, {"/b", true}, {".", false}}},
        {"a mark's byte in the path itself", PathInText("/x\x0Ey\x0Fz"), {{"/x?y?z", true}}},
        {"an empty text", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<std::string, bool>> parts;
        for (const TextPart& part : TextParts(c.text)) parts.emplace_back(std::string(part.bytes), part.isPath);
        EXPECT_EQ(parts, c.parts);
        std::string plain;
        for (const auto& [bytes, isPath] : c.parts) plain += bytes;
        EXPECT_EQ(WithoutPathMarks(c.text), plain);
    }
}

// A path shows as the file system names it: UTF-8 as it stands, and a byte
// that begins no UTF-8 character (a name made from an id of the code page)
// as the code page's character.
TEST(CodePage, APathShowsInItsOwnLetters) {
    EXPECT_EQ(PathAsShown("/d/\xC5\x81\xC3\xB3"
                          "d\xC5\xBA"),
              "/d/\xC5\x81\xC3\xB3"
              "d\xC5\xBA");
    EXPECT_EQ(PathAsShown("/d/Caf\xE9.xtg"), "/d/Caf\xC3\xA9.xtg");
    EXPECT_EQ(PathAsShown("/d/\xCE"), "/d/\xC3\x8E");  // a character cut short
}

// The characters a text holds that the code page has no byte for, each once
// in the order they come: what a field names when it refuses them or when
// it shows a text that lost them.
TEST(CodePage, TheLettersTheCodePageLacksAreNamedOnce) {
    struct Case {
        const char* what;
        std::string utf8;
        std::size_t maxChars;
        std::string letters;
    };
    const std::vector<Case> cases = {
        {"letters the code page has", "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x93 \xC5\x92", 99, ""},
        {"a heading",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA \xCE\xA9 Cup",
         99, "\xC5\x81\xC5\xBA\xCE\xA9"},
        {"each once",
         "\xCE\xA9\xCE\xA9"
         "a\xCE\xA9",
         99, "\xCE\xA9"},
        {"past the basic plane", "a\xF0\x9F\x8E\xBE", 99, "\xF0\x9F\x8E\xBE"},
        {"no UTF-8", "a\x80", 99, "\xEF\xBF\xBD"},
        {"only the first characters",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA \xCE\xA9",
         3, "\xC5\x81"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LettersTheCodePageLacks(c.utf8, c.maxChars), c.letters);
    }
}

// A marked UTF-8 file's lines that hold letters the code page lacks are
// noted as read ("?" for each), with those letters; other lines are not, nor
// is a line longer than any field shows, nor more than the latest 256.
TEST(CodePage, LinesReadWithLettersLostAreNoted) {
    ForgetLettersLost();
    std::string converted;
    const std::string text(
        FileText("\xEF\xBB\xBF\xC5\x81\xC3\xB3"
                 "d\xC5\xBA TECH\r\nLAKES ST.\r\n",
                 converted));
    EXPECT_EQ(text,
              "?\xF3"
              "d? TECH\r\nLAKES ST.\r\n");
    EXPECT_EQ(LettersLostFrom("?\xF3"
                              "d? TECH"),
              "\xC5\x81\xC5\xBA");
    EXPECT_EQ(LettersLostFrom("LAKES ST."), "");
    const std::string longLine = std::string(kLongestTextNoted, 'x') + "\xCE\xA9";
    (void)FileText("\xEF\xBB\xBF" + longLine + "\n", converted);
    EXPECT_EQ(LettersLostFrom(std::string(kLongestTextNoted, 'x') + "?"), "");
    for (int i = 0; i < 256; ++i) NoteLettersLost("?" + std::to_string(i), "\xCE\xA9");
    EXPECT_EQ(LettersLostFrom("?0"), "\xCE\xA9");
    EXPECT_EQ(LettersLostFrom("?\xF3"
                              "d? TECH"),
              "");
    ForgetLettersLost();
    EXPECT_EQ(LettersLostFrom("?0"), "");
    EXPECT_EQ(LettersLostFrom("?\xF3"
                              "d? TECH"),
              "");
}

// A held text may stand for different letters at each reading ("?" for
// "\xCE\xA9" in one file, for "\xC5\x81" in another, or the same file
// changed): a text noted again says what its latest reading lost, and it
// counts among the latest 256 from then on.
TEST(CodePage, ATextNotedAgainHoldsWhatItsLatestReadingLost) {
    ForgetLettersLost();
    NoteLettersLost("?ODZ", "\xCE\xA9");
    NoteLettersLost("?ODZ", "\xC5\x81");
    EXPECT_EQ(LettersLostFrom("?ODZ"), "\xC5\x81");

    std::string converted;
    (void)FileText("\xEF\xBB\xBF\xCE\xA9ODZ\n", converted);
    EXPECT_EQ(LettersLostFrom("?ODZ"), "\xCE\xA9") << "a file read again";

    for (int i = 0; i < 255; ++i) NoteLettersLost("?" + std::to_string(i), "\xCE\xA9");
    NoteLettersLost("?ODZ", "\xC5\x81");  // the oldest noted, noted again
    NoteLettersLost("?255", "\xCE\xA9");  // one more than are kept
    EXPECT_EQ(LettersLostFrom("?ODZ"), "\xC5\x81");
    EXPECT_EQ(LettersLostFrom("?0"), "") << "the one noted longest ago goes";
    EXPECT_EQ(LettersLostFrom("?1"), "\xCE\xA9");
    ForgetLettersLost();
}

}  // namespace
