// The rich-text reader of the help files on small documents: formats and
// paragraphs, escapes and special characters, skipped destinations, and
// broken files that still read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/RtfReader.h"

using platform::ParseRtf;
using platform::RtfRun;

namespace {

// Builds one expected run. The defaults are the plain format, 24 half-points being 12 points, so a
// case spells out only what differs from it.
RtfRun R(const char* text, bool bold = false, bool italic = false, bool underline = false, int halfPoints = 24) {
    RtfRun r;
    r.text = text;
    r.bold = bold;
    r.italic = italic;
    r.underline = underline;
    r.halfPoints = halfPoints;
    return r;
}

// The runs of every paragraph, a paragraph ending with a run "|".
std::vector<RtfRun> Flat(const platform::RtfDocument& doc) {
    std::vector<RtfRun> out;
    for (const auto& p : doc.paragraphs) {
        out.insert(out.end(), p.runs.begin(), p.runs.end());
        // The last paragraph gets the marker too, so one document of plain text gives two runs. An
        // empty paragraph shows as a lone marker: "two\par\par three" becomes two, |, |, three, |.
        out.push_back(R("|"));
    }
    return out;
}

}  // namespace

TEST(RtfReader, FormatsAndParagraphs) {
    struct Case {
        const char* name;
        const char* rtf;
        std::vector<RtfRun> want;
    };
    const Case cases[] = {
        {"plain", R"({\rtf1 Hello world})", {R("Hello world"), R("|")}},
        {"bold group", R"({\rtf1 a {\b bold} c})", {R("a "), R("bold", true), R(" c"), R("|")}},
        {"toggles",
         R"({\rtf1 \b B\b0 \i I\i0 \ul U\ulnone N})",
         {R("B", true), R("I", false, true), R("U", false, false, true), R("N"), R("|")}},
        {"ul0 ends underline", R"({\rtf1 \ul U\ul0 N})", {R("U", false, false, true), R("N"), R("|")}},
        {"font size and plain",
         R"({\rtf1 \fs32\b Big\plain small})",
         {R("Big", true, false, false, 32), R("small"), R("|")}},
        {"paragraphs",
         "{\\rtf1 one\\par\r\ntwo\\par\\par three}",
         {R("one"), R("|"), R("two"), R("|"), R("|"), R("three"), R("|")}},
        {"line and tab", R"({\rtf1 a\line b\tab c})", {R("a\nb\tc"), R("|")}},
        {"escapes", R"({\rtf1 \{x\} \\ \'e9\'E9 \~})", {R("{x} \\ \xE9\xE9 \xA0"), R("|")}},
        {"unicode with stand-in", R"({\rtf1 \u8212?x \uc2\u233 ab y \u-3 ??z})", {R("\x97x \xE9 y ?z"), R("|")}},
        {"quotes and dashes",
         R"({\rtf1 \lquote a\rquote  \ldblquote b\rdblquote  \emdash\endash\bullet})",
         {R("\x91"
            "a\x92 \x93"
            "b\x94 \x97\x96\x95"),
          R("|")}},
        {"skipped destinations",
         R"({\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red255;}{\*\generator Foo;}{\info{\title T}}Text})",
         {R("Text"), R("|")}},
        {"unknown words skipped",
         R"({\rtf1 \pard\qc\sa120\cf1\highlight3\f0 Body\fooBar12  text})",
         {R("Body text"), R("|")}},
        {"group restores format",
         R"({\rtf1 \b a{\i b{\b0 c}d}e})",
         {R("a", true), R("b", true, true), R("c", false, true), R("d", true, true), R("e", true), R("|")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::RtfReadResult r = ParseRtf(c.rtf);
        ASSERT_TRUE(r.ok) << r.error;
        // Compares format as well as text, and how the text is cut into runs: "Body" and " text"
        // must join into one run across the unknown word between them.
        EXPECT_EQ(Flat(r.document), c.want);
    }
}

TEST(RtfReader, BrokenFilesReadWhatTheyHold) {
    struct Case {
        const char* name;
        // A std::string, since one case holds a NUL byte; its explicit length of 12 keeps the text
        // from ending there.
        std::string rtf;
        bool ok;
        std::string text;
    };
    const Case cases[] = {
        {"not rich text", "Hello", false, ""},
        {"empty", "", false, ""},
        {"leading blanks", "  \r\n{\\rtf1 ok}", true, "ok"},
        {"never closed", "{\\rtf1 {\\b open {\\i deeper", true, "open deeper"},
        {"stray closing braces", "{\\rtf1 a}}} b}", true, "a b"},
        {"ends in a backslash", "{\\rtf1 a\\", true, "a"},
        {"broken hex escapes", "{\\rtf1 a\\'4\\'zzb\\'", true, "a4zzb"},
        {"huge numbers", "{\\rtf1 \\fs99999999999999999999 a\\fs-5 b\\u99999999999 c\\uc99999999999\\u65 dd}", true,
         "ab?A"},
        {"word too long", "{\\rtf1 \\" + std::string(5000, 'x') + " a}", true, "a"},
        {"deep nesting", "{\\rtf1 " + std::string(100000, '{') + "deep" + std::string(100000, '}') + " end}", true,
         "deep end"},
        {"binary bytes", std::string("{\\rtf1 a\0b\xff}", 12), true, std::string("a\0b\xff", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::RtfReadResult r = ParseRtf(c.rtf);
        EXPECT_EQ(r.ok, c.ok);
        if (!c.ok) {
            EXPECT_FALSE(r.error.empty());
            // A refused text has only its message checked, so the text column is unused in those
            // cases.
            continue;
        }
        EXPECT_EQ(r.document.PlainText(), c.text);
        // PlainText shows no formats, so the runs are checked here: none may be empty, and sizes
        // stay within 1 to 200 points even after \fs-5 or a number too big for an int.
        for (const auto& p : r.document.paragraphs)
            for (const auto& run : p.runs) {
                EXPECT_FALSE(run.text.empty());
                EXPECT_GE(run.halfPoints, 2);
                EXPECT_LE(run.halfPoints, 400);
            }
    }
}

TEST(RtfReader, FilesThatCannotBeRead) {
    // A file that can't be opened comes back as a failed result, with the path in the message so
    // the user can tell which file it was.
    const platform::RtfReadResult missing = platform::ReadRtfFile("/nonexistent/folder/help.rtf");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("/nonexistent/folder/help.rtf"), std::string::npos);
}
