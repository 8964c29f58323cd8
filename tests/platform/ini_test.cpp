#include "platform/core/Ini.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "tests/platform/FolderTest.h"
#include "tests/support/HeapInUse.h"
#include "tests/support/Utf16Text.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using namespace platform;

namespace {

const std::string kSample = std::string(MOXTN_TESTDATA_DIR) + "/platform/ini/semantics.ini";

using IniTest = FolderTest;

struct ReadCase {
    const char* section;
    const char* key;
    const char* expected;  // with default "DEF"
};

TEST(IniRead, FollowsPrivateProfileRules) {
    const ReadCase cases[] = {
        {"Options", "Heading", "Spring 2026 Season"},  // blanks trimmed around the value
        {"OPTIONS", "team", "AB12"},  // names ignore case; first duplicate key wins
        {"Options", "Empty", ""},  // present but empty is not the default
        {"Options", "Quoted", "  padded  "},  // one pair of quotes removed, inner blanks kept
        {"Options", "Single", "x"},
        {"Options", "Mismatch", "\"abc'"},  // quotes that do not match stay
        {"Options", "HalfQuote", "\"abc"},
        {"Options", "NoEquals line", "DEF"},  // a line without "=" is no key
        {"Options", "Commented", "DEF"},  // nor is a ";" line
        {"Options", ";Commented", "DEF"},
        {"Options", "spaced key", "v"},  // blanks trimmed around the name
        {"Options", "Inner", "a = b"},  // only the first "=" splits
        {"Options", "Extra", "DEF"},  // the second [options] section is not looked at
        {"Numbers", "Team", "DEF"},  // keys belong to their own section
        {"Missing", "Team", "DEF"},
        {"Options", "Missing", "DEF"},
        {"Options", "", "DEF"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(IniReadString(kSample, c.section, c.key, "DEF"), c.expected);
    }
}

TEST(IniRead, MissingFileGivesDefault) {
    EXPECT_EQ(IniReadString("/nonexistent/moxtn.ini", "MoxConfig", "DirGames", "/home/x/samples"), "/home/x/samples");
    EXPECT_EQ(IniReadInt("/nonexistent/moxtn.ini", "Report", "TopMargin", "3"), 3);
    EXPECT_EQ(IniReadInt("/nonexistent/moxtn.ini", "Report", "TopMargin", 9), 9);
    EXPECT_TRUE(IniSectionNames("/nonexistent/moxtn.ini").empty());
}

TEST(IniRead, ValuesAreCutExceptPaths) {
    std::string text = IniReadString(kSample, "Long", "Text", "");
    ASSERT_EQ(text.size(), kIniValueMax);
    EXPECT_EQ(text.substr(0, 3), "abc");

    std::string path = IniReadPath(kSample, "Long", "Path", "");
    EXPECT_EQ(path.size(), 204u);
    EXPECT_EQ(path.substr(path.size() - 17), "/season-folder-11");

    // The default goes through the same buffer.
    std::string longDefault(150, 'd');
    EXPECT_EQ(IniReadString(kSample, "Long", "None", longDefault).size(), kIniValueMax);
    EXPECT_EQ(IniReadPath(kSample, "Long", "None", longDefault), longDefault);
    EXPECT_EQ(IniReadString(kSample, "Long", "Text", "", 5), "abcde");
}

TEST(IniRead, Integers) {
    EXPECT_EQ(IniReadInt(kSample, "Numbers", "Neg", "0"), -42);
    EXPECT_EQ(IniReadInt(kSample, "Numbers", "Plus", "0"), 7);
    EXPECT_EQ(IniReadInt(kSample, "Numbers", "Junk", "5"), 0);  // present: no fallback to the default
    EXPECT_EQ(IniReadInt(kSample, "Numbers", "Tab", "0"), 12);
    EXPECT_EQ(IniReadInt(kSample, "Numbers", "Missing", "20"), 20);
    EXPECT_EQ(IniReadInt(kSample, "Numbers", "Missing", "x"), 0);
    EXPECT_EQ(IniReadInt(kSample, "Numbers", "Neg", 1), -42);
    EXPECT_EQ(IniReadInt(kSample, "Numbers", "Missing", -1), -1);
}

TEST(IniRead, ToIntRules) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"  12", 12},
        {"\t\n 7", 7},
        {"-3", -3},
        {"+", 0},
        {"-", 0},
        {"12abc", 12},
        {"1 2", 1},
        {"- 5", 0},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(IniToInt(c.text), c.value) << "'" << c.text << "'";
}

TEST(IniRead, ListsSectionsAndKeysOnce) {
    EXPECT_EQ(IniSectionNames(kSample), (std::vector<std::string>{"Options", "Numbers", "Long"}));
    EXPECT_EQ(IniKeyNames(kSample, "numbers"), (std::vector<std::string>{"Neg", "Plus", "Junk", "Tab"}));
    EXPECT_EQ(IniKeyNames(kSample, "Options"),
              (std::vector<std::string>{"Heading", "Team", "Empty", "Quoted", "Single", "Mismatch", "HalfQuote",
                                        "Spaced Key", "Inner"}));
    EXPECT_TRUE(IniKeyNames(kSample, "Nowhere").empty());
}

TEST_F(IniTest, AcceptsLfAndCrLfAndBareFiles) {
    Put("lf.ini", "[A]\nk=lf\n");
    Put("crlf.ini", "[A]\r\nk=crlf\r\n");
    Put("noend.ini", "[A]\r\nk=last");
    Put("empty.ini", "");
    EXPECT_EQ(IniReadString(Path("lf.ini"), "a", "K", ""), "lf");
    EXPECT_EQ(IniReadString(Path("crlf.ini"), "a", "K", ""), "crlf");
    EXPECT_EQ(IniReadString(Path("noend.ini"), "a", "K", ""), "last");
    EXPECT_EQ(IniReadString(Path("empty.ini"), "a", "K", "d"), "d");
}

TEST_F(IniTest, WriteCreatesFileWithCrLf) {
    ASSERT_TRUE(IniWriteString(Path("moxtn.ini"), "MoxConfig", "DirGames", "/home/u/moxtn/samples"));
    ASSERT_TRUE(IniWriteString(Path("moxtn.ini"), "MoxConfig", "FixedFont", "Lucida Sans Typewriter"));
    ASSERT_TRUE(IniWriteString(Path("moxtn.ini"), "Report", "Font", "Lucida Sans Typewriter"));
    EXPECT_EQ(Get("moxtn.ini"),
              "[MoxConfig]\r\nDirGames=/home/u/moxtn/samples\r\nFixedFont=Lucida Sans Typewriter\r\n"
              "[Report]\r\nFont=Lucida Sans Typewriter\r\n");
}

TEST_F(IniTest, WriteReplacesInPlaceAndKeepsOtherLines) {
    Put("t.ini",
        "; keep me\n"
        "[Season]\n"
        "  GbgFormat = 1\n"
        "odd line without equals\n"
        "GbgFormat=9\n"
        "\n"
        "[season]\n"
        "GbgFormat=7\n"
        "[Other]\n"
        "K=v\n");
    ASSERT_TRUE(IniWriteInt(Path("t.ini"), "SEASON", "gbgformat", 2));
    // Every line keeps its bytes, its line end included.
    EXPECT_EQ(Get("t.ini"),
              "; keep me\n"
              "[Season]\n"
              "GbgFormat=2\n"  // the first key only, its own spelling kept
              "odd line without equals\n"
              "GbgFormat=9\n"
              "\n"
              "[season]\n"
              "GbgFormat=7\n"
              "[Other]\n"
              "K=v\n");
    EXPECT_EQ(IniReadInt(Path("t.ini"), "Season", "GbgFormat", "0"), 2);
}

TEST_F(IniTest, WriteAppendsKeyToEndOfItsSectionAndSectionToEndOfFile) {
    Put("t.ini",
        "[Options]\r\n"
        "Heading=H\r\n"
        "; trailing note\r\n"
        "\r\n"
        "[Venue]\r\n"
        "Type=Home\r\n"
        "[options]\r\n"
        "Other=1\r\n");
    ASSERT_TRUE(IniWriteString(Path("t.ini"), "options", "Team", "AB12"));
    ASSERT_TRUE(IniWriteString(Path("t.ini"), "Venue", "Season", "2026"));
    ASSERT_TRUE(IniWriteString(Path("t.ini"), "Live", "FtpHost", "ftp.example.org"));
    EXPECT_EQ(Get("t.ini"),
              "[Options]\r\n"
              "Heading=H\r\n"
              "; trailing note\r\n"
              "Team=AB12\r\n"
              "\r\n"
              "[Venue]\r\n"
              "Type=Home\r\n"
              "Season=2026\r\n"
              "[options]\r\n"
              "Other=1\r\n"
              "[Live]\r\n"
              "FtpHost=ftp.example.org\r\n");
}

TEST_F(IniTest, WrittenValuesReadBack) {
    const std::string file = Path("rt.ini");
    const std::string values[] = {"", "plain", "bgcolor=\"#ffffff\"", "a;b", "-12", std::string(140, 'x')};
    for (const std::string& v : values) {
        ASSERT_TRUE(IniWriteString(file, "Html", "Body", v));
        EXPECT_EQ(IniReadPath(file, "Html", "Body", "DEF"), v);
    }
    EXPECT_EQ(IniKeyNames(file, "Html").size(), 1u);
}

TEST_F(IniTest, LineBreaksInAWrittenValueAddNoKeysOrSections) {
    const std::string file = Path("break.ini");
    ASSERT_TRUE(IniWriteString(file, "Options", "Team", "AB12"));
    ASSERT_TRUE(
        IniWriteString(file, "Options", "Heading", std::string("Fall\r\n[Html]\nTop=/etc/passwd\nTeam=ZZ\0!", 38)));
    EXPECT_EQ(IniSectionNames(file), std::vector<std::string>{"Options"});
    EXPECT_EQ(IniKeyNames(file, "Options"), (std::vector<std::string>{"Team", "Heading"}));
    EXPECT_EQ(IniReadString(file, "Html", "Top", "top.htm"), "top.htm");
    // A zero byte, which only UTF-16 holds, is a blank too.
    EXPECT_EQ(IniReadString(file, "Options", "Heading", ""), "Fall  [Html] Top=/etc/passwd Team=ZZ !");
    EXPECT_EQ(Get("break.ini"), "[Options]\r\nTeam=AB12\r\nHeading=Fall  [Html] Top=/etc/passwd Team=ZZ !\r\n");
}

TEST_F(IniTest, WriteIntoMissingFolderFails) {
    const std::string file = Path("no-such-folder/tngames.ini");
    EXPECT_FALSE(IniWriteString(file, "Options", "Team", "AB12"));
    EXPECT_FALSE(IniWriteInt(file, "Game", "BoxFormat", 1));
    EXPECT_FALSE(fs::exists(Path("no-such-folder")));
}

TEST_F(IniTest, UnreadableTargetIsNotOverwritten) {
    fs::create_directory(Path("tngames.ini"));
    EXPECT_FALSE(IniWriteString(Path("tngames.ini"), "Options", "Team", "AB12"));
    EXPECT_TRUE(fs::is_directory(Path("tngames.ini")));
    EXPECT_EQ(IniReadString(Path("tngames.ini"), "Options", "Team", "d"), "d");
}

// A file in UTF-16 after its mark, in either byte order, is read as the
// text it holds (a character the code page lacks reads as "?") and written
// back in UTF-16, whole: each line the write leaves as it is keeps its own
// bytes (characters the code page lacks, a surrogate without its partner,
// its line end), a key given a value keeps its own spelling, and new lines
// are UTF-16 too, ended by CR LF.
TEST_F(IniTest, Utf16FileIsReadAndWrittenBackInUtf16) {
    using testsupport::Utf16Bytes;
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        auto u16 = [&](const std::string& utf8) { return Utf16Bytes(utf8, bigEndian); };
        const std::string mark = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        const std::string loneSurrogate = bigEndian ? std::string("\xD8\x00", 2) : std::string("\x00\xD8", 2);
        const std::string head = u16("; \xE2\x98\x83 snow\r\n[Options]\r\n");
        // A character beyond the basic plane (a pair of surrogates) ending a
        // line, and ending the file.
        const std::string racket = "\xF0\x9F\x8E\xBE";
        const std::string tail = u16("Heading=\xC3\x89t\xC3\xA9\n") + u16("Lone=a") + loneSurrogate + u16("b\r\n") +
                                 u16("[Other]\r\nK=v\r\nCup=Tennis " + racket + "\r\nLast=" + racket);
        Put("u.ini", mark + head +
                         u16("  Ville \xC5\x81\xC3\xB3"
                             "d\xC5\xBA = Krak\xC3\xB3w\r\n") +
                         tail);
        const std::string file = Path("u.ini");
        const std::string city =
            "Ville ?\xF3"
            "d?";
        EXPECT_EQ(IniSectionNames(file), (std::vector<std::string>{"Options", "Other"}));
        EXPECT_EQ(IniKeyNames(file, "Options"), (std::vector<std::string>{city, "Heading", "Lone"}));
        EXPECT_EQ(IniReadString(file, "Options", city, "-"), "Krak\xF3w");
        EXPECT_EQ(IniReadString(file, "Options", "Heading", "-"), "\xC9t\xE9");
        EXPECT_EQ(IniReadString(file, "Options", "Lone", "-"), "a?b");
        EXPECT_EQ(IniReadString(file, "Other", "K", "-"), "v");
        EXPECT_EQ(IniReadString(file, "Other", "Cup", "-"), "Tennis ?");
        EXPECT_EQ(IniReadString(file, "Other", "Last", "-"), "?");

        IniEdit edit(file);
        edit.Set("Options", city, "Gda\xF1sk");
        edit.Set("Options", "Team", "Z\xFCrich");
        edit.Set("Added", "Key", "\x80 5");
        ASSERT_TRUE(edit.Commit());
        const std::string written = mark + head +
                                    u16("Ville \xC5\x81\xC3\xB3"
                                        "d\xC5\xBA=Gda\xC3\xB1sk\r\n") +
                                    u16("Heading=\xC3\x89t\xC3\xA9\n") + u16("Lone=a") + loneSurrogate +
                                    u16("b\r\nTeam=Z\xC3\xBCrich\r\n[Other]\r\nK=v\r\nCup=Tennis " + racket +
                                        "\r\nLast=" + racket + "\r\n[Added]\r\nKey=\xE2\x82\xAC 5\r\n");
        EXPECT_EQ(Get("u.ini"), written);
        EXPECT_EQ(IniReadString(file, "Options", city, "-"), "Gda\xF1sk");
        EXPECT_EQ(IniReadString(file, "Added", "Key", "-"), "\x80 5");

        // Values stored again as they stand leave the file as it is.
        const FileStamp stamp = CurrentStamp(file).value_or(FileStamp{});
        ASSERT_TRUE(IniWriteString(file, "Options", "Team", "Z\xFCrich"));
        EXPECT_EQ(CurrentStamp(file).value_or(FileStamp{}), stamp);
    }
}

// A value read from a file of UTF-16 or UTF-8 with letters the code page
// lacks reads with "?" for each and is noted with the letters it lost, so a
// field that shows it can say what a change would lose; a value cut to its
// length is noted with the letters of what it keeps. A file of the code page
// loses nothing.
TEST_F(IniTest, AValueReadWithLettersTheCodePageLacksIsNotedWithThem) {
    using testsupport::Utf16Bytes;
    const std::string lines =
        "[Options]\r\nHeading=\xC5\x81\xC3\xB3"
        "d\xC5\xBA \xCE\xA9 Cup\r\nTeam=HU\r\n";
    const struct {
        const char* what;
        std::string bytes;
        bool lost;
    } cases[] = {
        {"UTF-16 with its mark", "\xFF\xFE" + Utf16Bytes(lines), true},
        {"UTF-16 big-endian without a mark", Utf16Bytes(lines, true), true},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + lines, true},
        {"the code page",
         "[Options]\r\nHeading=?\xF3"
         "d? ? Cup\r\nTeam=HU\r\n",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetLettersLost();
        Put("h.ini", c.bytes);
        const std::string file = Path("h.ini");
        EXPECT_EQ(IniReadString(file, "Options", "Heading", "-"),
                  "?\xF3"
                  "d? ? Cup");
        EXPECT_EQ(LettersLostFrom("?\xF3"
                                  "d? ? Cup"),
                  c.lost ? "\xC5\x81\xC5\xBA\xCE\xA9" : "");
        EXPECT_EQ(IniReadString(file, "Options", "Heading", "-", 3),
                  "?\xF3"
                  "d");
        EXPECT_EQ(LettersLostFrom("?\xF3"
                                  "d"),
                  c.lost ? "\xC5\x81" : "");
        EXPECT_EQ(IniReadString(file, "Options", "Team", "-"), "HU");
        EXPECT_EQ(LettersLostFrom("HU"), "");
    }
    ForgetLettersLost();
}

// A file in UTF-16 whose last byte has no partner: the line it ends is
// written from its text, and the file is UTF-16 throughout.
TEST_F(IniTest, Utf16FileCutInsideACharacterIsWrittenBackInUtf16) {
    Put("odd.ini", "\xFF\xFE" + testsupport::Utf16Bytes("[A]\r\nk=v") + "\x41");
    EXPECT_EQ(IniReadString(Path("odd.ini"), "A", "k", "-"), "v?");
    ASSERT_TRUE(IniWriteString(Path("odd.ini"), "A", "n", "1"));
    EXPECT_EQ(Get("odd.ini"), "\xFF\xFE" + testsupport::Utf16Bytes("[A]\r\nk=v?\r\nn=1\r\n"));
}

// A text whose bytes begin as a UTF-16 mark does (a file that held one after
// the UTF-8 mark, which is then dropped) would be read as UTF-16 if written
// in the program's own form: it is written in UTF-16, every byte kept.
TEST_F(IniTest, TextBeginningWithTheBytesOfAMarkIsWrittenInUtf16) {
    Put("m.ini", "\xEF\xBB\xBF\xFF\xFE\x81;\r\n[A]\r\nk=\xE9\r\n");
    ASSERT_TRUE(IniWriteString(Path("m.ini"), "A", "k", "v"));
    EXPECT_EQ(Get("m.ini"), "\xFF\xFE" + testsupport::Utf16Bytes("\xC3\xBF\xC3\xBE\xC2\x81;\r\n[A]\r\nk=v\r\n"));
    EXPECT_EQ(IniKeyNames(Path("m.ini"), "A"), std::vector<std::string>{"k"});
    EXPECT_EQ(IniReadString(Path("m.ini"), "A", "k", "-"), "v");
}

// UTF-16 without a mark, told by its zero bytes (the rule the viewer tells
// report files by): read as the text it holds and written back in its own
// form, without a mark and in its byte order; an odd byte at the end reads
// as "?" and becomes one, so the lines after it stay UTF-16.
TEST_F(IniTest, Utf16WithoutAMarkIsToldAndWrittenBackInItsOwnForm) {
    using testsupport::Utf16Bytes;
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        auto u16 = [&](const std::string& utf8) { return Utf16Bytes(utf8, bigEndian); };
        const std::string head =
            u16("; \xC5\x81\xC3\xB3"
                "d\xC5\xBA\r\n[Options]\r\nHeading=Coupe \xE2\x82\xAC\n");
        Put("u.ini", head + u16("Team=NSU"));
        const std::string file = Path("u.ini");
        EXPECT_EQ(IniReadString(file, "Options", "Heading", "-"), "Coupe \x80");
        EXPECT_EQ(IniReadString(file, "Options", "Team", "-"), "NSU");
        ASSERT_TRUE(IniWriteString(file, "Options", "Team", "Z\xFCrich"));
        ASSERT_TRUE(IniWriteString(file, "Venue", "Season", "2004-05"));
        EXPECT_EQ(Get("u.ini"), head + u16("Team=Z\xC3\xBCrich\r\n[Venue]\r\nSeason=2004-05\r\n"));

        Put("odd.ini", u16("[A]\r\nk=v") + "\x41");
        EXPECT_EQ(IniReadString(Path("odd.ini"), "A", "k", "-"), "v?");
        ASSERT_TRUE(IniWriteString(Path("odd.ini"), "A", "n", "1"));
        EXPECT_EQ(Get("odd.ini"), u16("[A]\r\nk=v?\r\nn=1\r\n"));
    }
}

// Values whose characters have no zero byte (a folder's name in Chinese, many
// "€") can leave an unmarked UTF-16 file with too few zero bytes to be told:
// it is written with the mark of its byte order, so every key reads back and
// later writes are taken.
TEST_F(IniTest, Utf16WithoutAMarkGainsItsMarkWhenItCouldNoLongerBeTold) {
    using testsupport::Utf16Bytes;
    std::string chinese = "/home/u/";
    for (int i = 0; i < 100; ++i) chinese += "\xE4\xB8\xAD";
    const struct {
        const char* name;
        bool isPath;
        std::string value;  // a path in UTF-8, a value in the code page
    } cases[] = {
        {"a folder in Chinese", true, chinese},
        {"many euro signs", false, std::string(100, '\x80')},
    };
    for (const bool bigEndian : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(bigEndian ? "big-endian, " : "little-endian, ") + c.name);
            const std::string file = Path("u.ini");
            Put("u.ini", Utf16Bytes("[MoxConfig]\r\nFixedFont=Courier\r\nDirGames=/a\r\n", bigEndian));
            IniEdit edit(file);
            if (c.isPath)
                edit.SetPath("MoxConfig", "DirGames", c.value);
            else
                edit.Set("MoxConfig", "DirGames", c.value);
            std::string error;
            ASSERT_TRUE(edit.Commit(&error)) << error;
            EXPECT_TRUE(Get("u.ini").starts_with(bigEndian ? "\xFE\xFF" : "\xFF\xFE"));
            ForgetIniFiles();
            EXPECT_EQ(c.isPath ? IniReadPath(file, "MoxConfig", "DirGames", "-")
                               : IniReadString(file, "MoxConfig", "DirGames", "-"),
                      c.value);
            EXPECT_EQ(IniReadString(file, "MoxConfig", "FixedFont", "-"), "Courier");
            ASSERT_TRUE(IniWriteString(file, "MoxConfig", "FixedFont", "Mono", &error)) << error;
            EXPECT_EQ(IniReadString(file, "MoxConfig", "FixedFont", "-"), "Mono");
        }
    }
}

// A file without a mark whose zero bytes tell no form (UTF-32, a zero byte in
// 8-bit text) is read as 8-bit text, as before, and never written into: a
// write would mix two forms. The refusal names why.
TEST_F(IniTest, FileWhoseFormCannotBeToldIsNotWritten) {
    const std::string utf32 = std::string("[\0\0\0A\0\0\0]\0\0\0\r\0\0\0\n\0\0\0", 20);
    const std::string cases[] = {utf32, std::string("[A]\r\nk=v\0w\r\n", 12)};
    for (const std::string& bytes : cases) {
        Put("t.ini", bytes);
        std::string error;
        EXPECT_FALSE(IniWriteString(Path("t.ini"), "A", "k", "x", &error));
        EXPECT_NE(error.find("its form cannot be told"), std::string::npos) << error;
        EXPECT_EQ(Get("t.ini"), bytes);
    }
    EXPECT_EQ(IniReadString(Path("t.ini"), "A", "k", "-"), std::string("v\0w", 3));
}

// A write that would make the file larger than the reader takes is refused
// before anything is written: the file stays as it was, and readable (it
// would read as the defaults, and refuse every later write). A write that
// leaves it at the bound is taken.
TEST_F(IniTest, AWriteThatWouldPassTheBoundIsRefusedAndTheFileKept) {
    const std::string file = Path("tngames.ini");
    const std::string head = "[Options]\r\nTeam=NSU\r\n";
    const std::string underTheBound = head + std::string(kMaxIniFileBytes - head.size() - 8, '\n');
    const struct {
        const char* what;
        const char* key;
        const char* value;
        bool taken;
    } cases[] = {
        {"a value 8 bytes longer, to the bound", "Team", "NSU-1234567", true},
        {"a value 9 bytes longer", "Team", "NSU-12345678", false},
        {"a new key", "Heading", "H", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put("tngames.ini", underTheBound);
        IniEdit edit(file);
        edit.Set("Options", c.key, c.value);
        std::string error;
        EXPECT_EQ(edit.Commit(&error), c.taken) << error;
        if (c.taken) {
            EXPECT_EQ(CurrentStamp(file).value_or(FileStamp{}).size, static_cast<off_t>(kMaxIniFileBytes));
            EXPECT_EQ(IniReadString(file, "Options", "Team", "none"), c.value);
        } else {
            EXPECT_TRUE(error.starts_with("the write would make it larger than a file of its kind can be")) << error;
            EXPECT_TRUE(Get("tngames.ini") == underTheBound) << "the file is unchanged";
            EXPECT_EQ(IniReadString(file, "Options", "Team", "none"), "NSU");
        }
        EXPECT_EQ(IniReadRefusal(file), "");
        EXPECT_EQ(testsupport::Listing(dir_), "tngames.ini;") << "no temporary file";
    }
}

// A write refused for what the file is says why and what the user can do:
// which file (the message names it) to mend in a text editor and how, or
// that deleting it gives the defaults. The file is left as it is.
TEST_F(IniTest, ARefusedWriteSaysWhyAndWhatTheUserCanDo) {
    const std::string orDelete = ", or delete it to have the defaults";
    const std::string removeLines =
        "; it is left as it is; to save settings in it again, open it in a text editor and "
        "remove the lines it does not need" +
        orDelete;
    const std::string untold =
        "its form cannot be told: it holds zero bytes, but not as UTF-16 text does, so a write could mix two forms in "
        "it; it is left as it is; to save settings in it again, open it in a text editor and remove its zero bytes" +
        orDelete;
    const std::string latin1 = "/home/u/caf\xE9";  // a folder's name that is no UTF-8
    const std::string noUtf8 = "the name " + PathInText(latin1) + " cannot be written into a file in ";
    const std::string rename =
        ": it is no UTF-8 text; to save it, rename that folder or file so that its name is UTF-8 text, or choose "
        "another";
    const std::string settings = "[MoxConfig]\r\nDirGames=/home/u/a\r\n";
    const std::string big = settings + std::string(kMaxIniFileBytes - settings.size() - 4, '\n');  // 4 bytes of room
    const std::string tooLarge = big + "\n\n\n\n\n";
    std::string utf32;
    for (const char c : settings) utf32 += std::string(1, c) + std::string(3, '\0');
    const struct {
        const char* what;
        std::string bytes;
        bool path;  // the write is of a path (latin1), else of a text
        std::string error;
    } cases[] = {
        {"a zero byte in 8-bit text", std::string("[MoxConfig]\r\nDirGames=/home/u/a\0\r\n", 35), false, untold},
        {"UTF-32", utf32, false, untold},
        {"a name that is no UTF-8, into UTF-16", "\xFF\xFE" + testsupport::Utf16Bytes(settings), true,
         noUtf8 + "UTF-16" + rename},
        {"a name that is no UTF-8, into UTF-8", "\xEF\xBB\xBF" + settings, true, noUtf8 + "UTF-8" + rename},
        {"a file larger than the reader takes", tooLarge, false,
         "cannot be read: larger than a file of its kind can be (" + std::to_string(tooLarge.size()) +
             " bytes; at most " + std::to_string(kMaxIniFileBytes) + ")" + removeLines},
        {"a write past the bound", big, false,
         "the write would make it larger than a file of its kind can be (" + std::to_string(kMaxIniFileBytes + 1) +
             " bytes; at most " + std::to_string(kMaxIniFileBytes) + "), and no program could read it" + removeLines},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put("moxtn.ini", c.bytes);
        std::string error;
        IniEdit edit(Path("moxtn.ini"));
        if (c.path)
            edit.SetPath("MoxConfig", "DirGames", latin1);
        else
            edit.Set("MoxConfig", "DirGames", "/home/u/abcdef");  // 5 bytes longer
        EXPECT_FALSE(edit.Commit(&error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(Get("moxtn.ini") == c.bytes) << "the file is left as it is";
    }
}

// A key is noted as written only once the file holds it: after a write that
// failed (a full disk) or was refused (a file that could not be told, or
// one the write would make too large, each mended by the user after), the
// same change saved again is written, not left out as written already.
TEST_F(IniTest, AKeyIsNotedAsWrittenOnlyOnceTheFileHoldsIt) {
    const std::string file = Path("tngames.ini");
    const std::string settings = "[Options]\r\nTeam=NSU\r\n";
    const struct {
        const char* what;
        std::string bytes;  // the file when the first write is made
        std::function<void()> fail;  // what fails it, besides the bytes
    } cases[] = {
        {"a full disk", settings, [] { SimulateSaveFailures(1); }},
        {"a zero byte in 8-bit text", settings + std::string("; \0\r\n", 5), [] {}},
        {"a write past the bound", settings + std::string(kMaxIniFileBytes - settings.size(), '\n'), [] {}},  // no room
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put("tngames.ini", c.bytes);
        IniBaseline taken;
        taken.Note(file, "Options", "Team", IniReadString(file, "Options", "Team", ""));
        IniEdit edit(file);
        edit.Set("Options", "Team", "GSU-2", &taken);
        c.fail();
        ASSERT_FALSE(edit.Commit());
        EXPECT_FALSE(taken.Holds(file, "Options", "Team", "GSU-2"));
        Put("tngames.ini", settings);  // mended
        edit.Set("Options", "Team", "GSU-2", &taken);
        std::string error;
        ASSERT_TRUE(edit.Commit(&error)) << error;
        EXPECT_EQ(Get("tngames.ini"), "[Options]\r\nTeam=GSU-2\r\n");
        EXPECT_TRUE(taken.Holds(file, "Options", "Team", "GSU-2"));
    }
}

// A key set to the value it holds, in a write of another key, keeps its
// line's bytes in every form of the file: characters the code page lacks
// ("Łódź" reads as "?ód?") are not written back through it.
TEST_F(IniTest, AnUnchangedKeysLineKeepsItsBytesWhenAnotherKeyIsWritten) {
    const std::string before =
        "[Options]\r\nHeading=\xC5\x81\xC3\xB3"
        "d\xC5\xBA \xE2\x82\xAC Cup\r\nTeam=NSU\r\n[MoxConfig]\r\nDirGames=/home/u/\xC5\x81\xC3\xB3"
        "d\xC5\xBA\r\n";
    std::string after = before;
    after.replace(after.find("NSU"), 3, "GSU");
    for (const auto& form : testsupport::SettingsFileForms()) {
        SCOPED_TRACE(form.name);
        const std::string file = Path("tngames.ini");
        Put("tngames.ini", form.bytes(before));
        IniEdit edit(file);
        edit.Set("Options", "Heading", IniReadString(file, "Options", "Heading", ""));
        edit.SetPath("MoxConfig", "DirGames", IniReadPath(file, "MoxConfig", "DirGames", ""));
        edit.Set("Options", "Team", "GSU");
        std::string error;
        ASSERT_TRUE(edit.Commit(&error)) << error;
        EXPECT_EQ(Get("tngames.ini"), form.bytes(after));
    }
}

// Folder and file paths keep the bytes the file system names them by (UTF-8)
// in every form of the file: read from UTF-8 after its mark and from UTF-16
// as the characters they are (never turned into the code page), written
// back into each form as those characters. A name that is no UTF-8 fits only
// an 8-bit file; a UTF-8 or UTF-16 file refuses it.
TEST_F(IniTest, PathsKeepTheFileSystemsBytesInEveryForm) {
    const std::string cafe = "/home/u/caf\xC3\xA9";
    const std::string tree = "/home/u/\xE4\xB8\xAD \xF0\x9F\x8E\xBE";  // beyond the code page
    const auto forms = testsupport::SettingsFileForms();
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        Put("p.ini", form.bytes("[MoxConfig]\r\nDirGames=" + cafe + "\r\nFixedFont=Courier\r\n"));
        const std::string file = Path("p.ini");
        EXPECT_EQ(IniReadPath(file, "MoxConfig", "DirGames", "-"), cafe);
        ASSERT_TRUE(IniWritePath(file, "MoxConfig", "DirGames", tree));
        ASSERT_TRUE(IniWritePath(file, "Backup", "Directory", cafe));
        EXPECT_EQ(IniReadPath(file, "MoxConfig", "DirGames", "-"), tree);
        EXPECT_EQ(IniReadPath(file, "Backup", "Directory", "-"), cafe);
        EXPECT_EQ(Get("p.ini"), form.bytes("[MoxConfig]\r\nDirGames=" + tree +
                                           "\r\nFixedFont=Courier\r\n[Backup]\r\n"
                                           "Directory=" +
                                           cafe + "\r\n"));

        const std::string latin1 = "/home/u/caf\xE9";  // no UTF-8
        std::string error;
        const bool eightBit = std::string(form.name) == "8-bit";
        EXPECT_EQ(IniWritePath(file, "MoxConfig", "DirGames", latin1, &error), eightBit) << error;
        EXPECT_EQ(IniReadPath(file, "MoxConfig", "DirGames", "-"), eightBit ? latin1 : tree);
    }
}

// A write given a baseline (the values its holder took or last wrote)
// leaves out every key whose value is the one noted: another program's save
// of it stands. A key the holder changed is written whatever the file holds
// now, and noted; a file that is not there gets every key.
TEST_F(IniTest, KeysTheHolderDidNotChangeAreNotWrittenBack) {
    const std::string file = Path("tngames.ini");
    Put("tngames.ini", "[Options]\r\nHeading=Old heading\r\nTeam=NSU\r\n");
    IniBaseline taken;
    taken.Note(file, "Options", "Heading", IniReadString(file, "Options", "Heading", ""));
    taken.Note(file, "OPTIONS", "team", IniReadString(file, "Options", "Team", ""));
    // Another program saves both keys meanwhile.
    Put("tngames.ini", "[Options]\r\nHeading=Typed in A\r\nTeam=VAL\r\n");
    IniEdit edit(file);
    edit.Set("Options", "Heading", "Old heading", &taken);  // left as read
    edit.Set("Options", "Team", "GSU", &taken);  // changed here: the later write wins
    ASSERT_TRUE(edit.Commit());
    EXPECT_EQ(Get("tngames.ini"), "[Options]\r\nHeading=Typed in A\r\nTeam=GSU\r\n");
    EXPECT_TRUE(taken.Holds(file, "options", "TEAM", "GSU"));

    // Set back to what it wrote: no change of this holder's.
    Put("tngames.ini", "[Options]\r\nHeading=Typed in A\r\nTeam=VAL\r\n");
    edit.Set("Options", "Team", "GSU", &taken);
    ASSERT_TRUE(edit.Commit());
    EXPECT_EQ(Get("tngames.ini"), "[Options]\r\nHeading=Typed in A\r\nTeam=VAL\r\n");

    // A file made new gets every key of the save.
    std::filesystem::remove(file);
    edit.Set("Options", "Heading", "Old heading", &taken);
    edit.Set("Options", "Team", "GSU", &taken);
    ASSERT_TRUE(edit.Commit());
    EXPECT_EQ(Get("tngames.ini"), "[Options]\r\nHeading=Old heading\r\nTeam=GSU\r\n");
}

// A key the holder's user set is written whatever it equals, even the
// value noted when the file was read: another program may have saved
// another since. The write notes it, and the next save leaves it out again
// while the user does not set it; a write that failed keeps it set.
TEST_F(IniTest, AKeyTheUserSetIsWrittenEvenWhenItIsTheValueRead) {
    const std::string file = Path("tngames.ini");
    const std::string theirs = "[Options]\r\nHeading=Beta\r\nTeam=VC\r\n";
    const std::string mine = "[Options]\r\nHeading=Beta\r\nTeam=HU\r\n";
    Put("tngames.ini", "[Options]\r\nHeading=Alpha\r\nTeam=HU\r\n");
    IniBaseline taken;
    taken.Note(file, "Options", "Heading", "Alpha");
    taken.Note(file, "Options", "Team", "HU");
    // The holder's save of both keys as it took them.
    const auto save = [&] {
        IniEdit edit(file);
        edit.Set("Options", "Heading", "Alpha", &taken);
        edit.Set("Options", "Team", "HU", &taken);
        return edit.Commit();
    };
    // Another program saves both keys; the user sets the team back to the
    // value read: it is written, the heading the user did not set is not.
    Put("tngames.ini", theirs);
    taken.MarkSet(file, "options", "TEAM");
    EXPECT_FALSE(taken.Holds(file, "Options", "Team", "HU"));
    ASSERT_TRUE(save());
    EXPECT_EQ(Get("tngames.ini"), mine);
    EXPECT_TRUE(taken.Holds(file, "Options", "Team", "HU"));

    // Written: no longer set until the user sets it again.
    Put("tngames.ini", theirs);
    ASSERT_TRUE(save());
    EXPECT_EQ(Get("tngames.ini"), theirs);

    // A write that failed leaves it set for the next one.
    taken.MarkSet(file, "Options", "Team");
    SimulateSaveFailures(1);
    EXPECT_FALSE(save());
    SimulateSaveFailures(0);
    ASSERT_TRUE(save());
    EXPECT_EQ(Get("tngames.ini"), mine);

    // A value read again is what the holder holds: the mark goes with it.
    taken.MarkSet(file, "Options", "Heading");
    taken.Note(file, "Options", "Heading", "Beta");
    EXPECT_TRUE(taken.Holds(file, "Options", "Heading", "Beta"));
}

// Storing a value the file already holds leaves the file alone (the
// program stores its settings at every start); anything else is written.
TEST_F(IniTest, StoringTheSameValueAgainLeavesTheFileAlone) {
    const std::string file = Path("tngames.ini");
    const auto stampNow = [&] { return CurrentStamp(file).value_or(FileStamp{}); };
    Put("tngames.ini", "[Game]\r\nBoxFormat=1\r\n");
    const FileStamp before = stampNow();
    ASSERT_TRUE(IniWriteString(file, "Game", "BoxFormat", "1"));
    EXPECT_EQ(stampNow(), before);
    EXPECT_EQ(Get("tngames.ini"), "[Game]\r\nBoxFormat=1\r\n");

    ASSERT_TRUE(IniWriteString(file, "Game", "BoxFormat", "2"));
    EXPECT_NE(stampNow().inode, before.inode);
    EXPECT_EQ(Get("tngames.ini"), "[Game]\r\nBoxFormat=2\r\n");

    // Another spelling of the same value, and lines ended otherwise: the
    // value is held, the file left as it is.
    Put("tngames.ini", "[Game]\n  boxformat = \"1\"\n");
    const FileStamp other = stampNow();
    ASSERT_TRUE(IniWriteString(file, "Game", "BoxFormat", "1"));
    EXPECT_EQ(stampNow(), other);
    // A new key or a missing file is written as before.
    ASSERT_TRUE(IniWriteString(file, "Game", "Periods", "5"));
    EXPECT_EQ(Get("tngames.ini"), "[Game]\n  boxformat = \"1\"\nPeriods=5\r\n");
    ASSERT_TRUE(IniWriteString(Path("new.ini"), "Game", "BoxFormat", "1"));
    EXPECT_EQ(Get("new.ini"), "[Game]\r\nBoxFormat=1\r\n");
}

TEST_F(IniTest, FailedSaveKeepsOldFile) {
    Put("t.ini", "[A]\r\nk=old\r\n");
    SimulateSaveFailures(1);
    EXPECT_FALSE(IniWriteString(Path("t.ini"), "A", "k", "new"));
    EXPECT_EQ(Get("t.ini"), "[A]\r\nk=old\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temp file left
    EXPECT_TRUE(IniWriteString(Path("t.ini"), "A", "k", "new"));
    EXPECT_EQ(IniReadString(Path("t.ini"), "A", "k", ""), "new");
}

// A group of keys is one write: one failed save leaves the whole old file
// (key by key it would have left the first key old and the rest new), and a
// good one gives the bytes the same keys written one by one give.
TEST_F(IniTest, GroupOfKeysIsWrittenOnceWholeOrNotAtAll) {
    const std::string old = "; kept\r\n[Options]\r\nTeam=AB12\r\n\r\n[Venue]\r\nType=Indoor\r\n";
    auto setAll = [](auto&& set) {
        set("Options", "Team", "CD34");
        set("Options", "Heading", "Spring");
        set("Venue", "Type", "Outdoor");
        set("Venue", "Season", "2026");
        set("Game", "BoxFormat", "1");
        set("Options", "Team", "EF56");  // set twice: the later value stands
    };
    Put("one.ini", old);
    setAll([&](const char* s, const char* k, const char* v) { ASSERT_TRUE(IniWriteString(Path("one.ini"), s, k, v)); });
    const std::string whole = Get("one.ini");

    Put("group.ini", old);
    IniEdit edit(Path("group.ini"));
    setAll([&](const char* s, const char* k, const char* v) { edit.Set(s, k, v); });
    std::string error;
    SimulateSaveFailures(1);
    EXPECT_FALSE(edit.Commit(&error));
    SimulateSaveFailures(0);
    EXPECT_EQ(error, "disk full");
    EXPECT_EQ(Get("group.ini"), old);
    EXPECT_TRUE(edit.empty());  // a commit empties the group, good or not

    setAll([&](const char* s, const char* k, const char* v) { edit.Set(s, k, v); });
    const auto before = CurrentStamp(Path("group.ini"));
    ASSERT_TRUE(edit.Commit(&error));
    EXPECT_EQ(Get("group.ini"), whole);
    EXPECT_EQ(IniReadString(Path("group.ini"), "Options", "Team", ""), "EF56");

    // The same values again, or no key at all: the file is left as it is.
    const auto after = CurrentStamp(Path("group.ini"));
    ASSERT_TRUE(after && before);
    EXPECT_NE(after->inode, before->inode);
    setAll([&](const char* s, const char* k, const char* v) { edit.Set(s, k, v); });
    ASSERT_TRUE(edit.Commit());
    EXPECT_TRUE(IniEdit(Path("none.ini")).Commit());
    EXPECT_EQ(CurrentStamp(Path("group.ini")), after);
    EXPECT_FALSE(fs::exists(Path("none.ini")));
    EXPECT_EQ(testsupport::SortedNames(dir_), (std::vector<std::string>{"group.ini", "one.ini"}));
}

TEST_F(IniTest, EveryReadSeesTheFileAsItIsNow) {
    Put("Vistrel.ini", "[Vistrel]\r\nEnabled=1\r\n");
    EXPECT_EQ(IniReadInt(Path("Vistrel.ini"), "Vistrel", "Enabled", "1"), 1);
    Put("Vistrel.ini", "[Vistrel]\r\nEnabled=0\r\n");
    EXPECT_EQ(IniReadInt(Path("Vistrel.ini"), "Vistrel", "Enabled", "1"), 0);
    fs::remove(Path("Vistrel.ini"));
    EXPECT_EQ(IniReadInt(Path("Vistrel.ini"), "Vistrel", "Enabled", "1"), 1);
}

// The settings files kept in memory while they are unchanged hold at most
// one file's bound together: many files read in turn do not all stay held.
TEST_F(IniTest, FilesReadInTurnAreKeptInMemoryUpToOneFilesBound) {
    constexpr int kFiles = 6;
    constexpr std::size_t kFileBytes = 6 << 20;
    for (int n = 0; n < kFiles; ++n) {
        const std::string key = "[Game]\r\nBoxFormat=" + std::to_string(n) + "\r\n";
        Put("f" + std::to_string(n) + ".ini", key + std::string(kFileBytes - key.size(), '\n'));
    }
    ForgetIniFiles();
    const std::size_t before = testsupport::HeapInUse();
    for (int n = 0; n < kFiles; ++n)
        EXPECT_EQ(IniReadInt(Path("f" + std::to_string(n) + ".ini"), "Game", "BoxFormat", -1), n);
    const std::size_t held = testsupport::HeapInUse() - before;
    EXPECT_LE(held, kMaxIniFileBytes + (1 << 20)) << "bytes held after " << kFiles << " files of " << kFileBytes;
    EXPECT_GE(held, kFileBytes) << "the last file read is kept";
    ForgetIniFiles();
}

// Another program's ways of changing the file between two reads; each must
// be seen by the second read, also when it keeps the size and comes within
// the same second (the same clock step) as the first read.
TEST_F(IniTest, ChangeByAnotherProgramIsSeenAtTheNextRead) {
    const std::string file = Path("tngames.ini");
    struct Change {
        const char* what;
        std::function<void()> apply;
        const char* expected;
    };
    const Change changes[] = {
        {"rewritten in place, same size", [&] { Put("tngames.ini", "[Game]\r\nBoxFormat=2\r\n"); }, "2"},
        {"saved through a renamed temporary file, same size",
         [&] {
             Put("other.tmp", "[Game]\r\nBoxFormat=3\r\n");
             fs::rename(Path("other.tmp"), file);
         },
         "3"},
        {"grown", [&] { Put("tngames.ini", "[Game]\r\nBoxFormat=45\r\n"); }, "45"},
        {"removed", [&] { fs::remove(file); }, "default"},
    };
    for (int round = 0; round < 20; ++round) {
        for (const Change& c : changes) {
            SCOPED_TRACE(c.what);
            Put("tngames.ini", "[Game]\r\nBoxFormat=1\r\n");
            ASSERT_EQ(IniReadString(file, "Game", "BoxFormat", "default"), "1");
            c.apply();
            EXPECT_EQ(IniReadString(file, "Game", "BoxFormat", "default"), c.expected);
        }
        // The program's own save, then another program's same-size change.
        Put("tngames.ini", "[Game]\r\nBoxFormat=1\r\n");
        ASSERT_TRUE(IniWriteString(file, "Game", "BoxFormat", "7"));
        EXPECT_EQ(IniReadString(file, "Game", "BoxFormat", "default"), "7");
        Put("tngames.ini", "[Game]\r\nBoxFormat=8\r\n");
        EXPECT_EQ(IniReadString(file, "Game", "BoxFormat", "default"), "8");
    }
}

// While the file is untouched its keys come from memory: bytes swapped in
// behind the program's back with the stamp put back as it was (same inode,
// size and time) are not read.
TEST_F(IniTest, UnchangedFileIsServedFromMemory) {
    const std::string file = Path("tngames.ini");
    Put("tngames.ini", "[Game]\r\nBoxFormat=1\r\n");
    const struct timespec old[2] = {{1700000000, 123456789}, {1700000000, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), old, 0), 0);
    EXPECT_EQ(IniReadString(file, "Game", "BoxFormat", "default"), "1");
    Put("tngames.ini", "[Game]\r\nBoxFormat=5\r\n");
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), old, 0), 0);
    EXPECT_EQ(IniReadString(file, "Game", "BoxFormat", "default"), "1");
    EXPECT_EQ(IniKeyNames(file, "Game"), std::vector<std::string>{"BoxFormat"});
}

}  // namespace
