#include "platform/core/XmlReader.h"
#include "platform/core/CodePage.h"
#include "tests/support/HostileXml.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string ReadData(const std::string& name) {
    return testsupport::ReadBytes(std::string(MOXTN_TESTDATA_DIR) + "/platform/xml/" + name);
}

// Parses text and writes every event as "<name a=v b=w>" or "</name>".
struct Recorded {
    std::vector<std::string> events;
    XmlParseResult result;
};

Recorded Record(const std::string& text) {
    Recorded r;
    XmlEventReader reader;
    reader.OnBegin = [&](const std::string& name, const XmlAttributes& attrs) {
        std::string e = "<" + name;
        for (int i = 1; i <= attrs.Count(); ++i)
            e += " " + std::string(attrs.Name(i)) + "=" + std::string(attrs.Value(i));
        r.events.push_back(e + ">");
    };
    reader.OnEnd = [&](const std::string& name) { r.events.push_back("</" + name + ">"); };
    r.result = reader.Parse(text);
    return r;
}

using Events = std::vector<std::string>;

TEST(XmlReader, ReadsAnOldStyleMatchFileAsWritten) {
    const Recorded r = Record(ReadData("oldstyle.xtg"));
    EXPECT_TRUE(r.result.rootClosed);
    EXPECT_FALSE(r.result.error);
    const Events expected = {
        "<MOXGAME Version=3 Id=AB12>",
        "<Header Home=Smith & Jones College Visitor=St. Ren\xe9 <North> Note=a\x01"
        "b Date=03/14/2026>",
        "</Header>",
        "<Singles Winner=1 Line=2>",
        "<Player Name=O'Brien, J\xf6rg Side=H>",
        "</Player>",
        "</Singles>",
        "<singles line=3>",
        "</singles>",
        "</MOXGAME>",
    };
    EXPECT_EQ(r.events, expected);
}

TEST(XmlReader, UnclosedRootKeepsTheEventsReadSoFar) {
    const Recorded r = Record(ReadData("unclosed.xtt"));
    EXPECT_FALSE(r.result.rootClosed);
    EXPECT_FALSE(static_cast<bool>(r.result));
    EXPECT_TRUE(r.result.error);
    const Events expected = {"<MOXTEAMS>", "<Team Id=AB Name=Alpha>", "</Team>", "<Team Id=CD Name=Delta & Co\x96s>",
                             "</Team>"};
    EXPECT_EQ(r.events, expected);
}

TEST(XmlReader, ToleratesAndRefusesAsOldFilesNeed) {
    struct Case {
        const char* what;
        std::string text;
        Events events;
        bool rootClosed;
    };
    const std::vector<Case> cases = {
        {"element after the root is not read and not an error", "<a x=\"1\"/><b/>", {"<a x=1>", "</a>"}, true},
        {"text after the root", "<a></a>garbage & <<", {"<a>", "</a>"}, true},
        {"standard entities and references",
         "<a v=\"&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#X43;\"/>",
         {"<a v=<>&\"'ABC>", "</a>"},
         true},
        {"Latin-1 reference is the same byte", "<a v=\"&#233;\"/>", {"<a v=\xe9>", "</a>"}, true},
        {"code page reference beyond Latin-1", "<a v=\"&#8364;&#x2014;\"/>", {"<a v=\x80\x97>", "</a>"}, true},
        {"character outside the code page", "<a v=\"&#x4E2D;\"/>", {"<a v=?>", "</a>"}, true},
        {"unknown entity stays literal", "<a v=\"&nbsp;&x\"/>", {"<a v=&nbsp;&x>", "</a>"}, true},
        {"control references give their bytes", "<a v=\"&#1;&#x1F;&#9;\"/>", {"<a v=\x01\x1f\t>", "</a>"}, true},
        {"invalid reference stays literal", "<a v=\"&#xD800;&#;\"/>", {"<a v=&#xD800;&#;>", "</a>"}, true},
        {"reference to no character stays literal",
         "<a v=\"a &#0; b &#x0;&#000;&#99999999;&#x110000;&#xFFFE;\" w=\"&#0\"/>",
         {"<a v=a &#0; b &#x0;&#000;&#99999999;&#x110000;&#xFFFE; w=&#0>", "</a>"},
         true},
        {"markup characters in single quotes", "<a v='x<y>z' w='\"'/>", {"<a v=x<y>z w=\">", "</a>"}, true},
        {"duplicate keeps last value", "<a k=\"1\" j=\"2\" k=\"3\"/>", {"<a j=2 k=3>", "</a>"}, true},
        {"names differing in case are separate", "<a K=\"1\" k=\"2\"/>", {"<a K=1 k=2>", "</a>"}, true},
        {"underscore in names", "<_a b_c=\"1\"/>", {"<_a b_c=1>", "</_a>"}, true},
        {"comments and CDATA pass", "<a><!-- & < --><![CDATA[ & < ]]></a>", {"<a>", "</a>"}, true},
        {"bare < in text", "<a>1 < 2</a>", {"<a>", "</a>"}, true},
        {"internal entity is not expanded",
         "<!DOCTYPE a [<!ENTITY x \"boom\">]><a v=\"&x;\"/>",
         {"<a v=&x;>", "</a>"},
         true},
        {"external entity is not read",
         "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n<a>&e;</a>",
         {"<a>", "</a>"},
         true},
        {"declared encoding does not change the bytes",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a v=\"\xe9\x80\"/>",
         {"<a v=\xe9\x80>", "</a>"},
         true},
        {"unknown declared encoding", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a/>", {"<a>", "</a>"}, true},
        {"mismatched end tag stops", "<a><b></a>", {"<a>", "<b>"}, false},
        {"attributes without a blank between stop", "<a><b x=\"1\"y=\"2\"/><c/></a>", {"<a>"}, false},
        {"tags quoted inside a bad tag are not read", "<a><b x=\"<c d='1'>\" y></b><e/></a>", {"<a>"}, false},
        {"unclosed value runs to the end", "<a><b x=\"1><c/></a>", {"<a>"}, false},
        {"empty text", "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Recorded r = Record(c.text);
        EXPECT_EQ(r.events, c.events);
        EXPECT_EQ(r.result.rootClosed, c.rootClosed);
        EXPECT_EQ(r.result.error, !c.rootClosed);
    }
}

// What follows the root's end tag is not read, and what the tolerant pass
// takes for text is not read as markup: an element there means the text was
// not read to its end. Markup a value of an old file or a user holds stays
// a value of a text read whole.
TEST(XmlReader, TellsMarkupNotReadAsSuch) {
    struct Case {
        const char* what;
        std::string text;
        bool tagAfterRoot;
        bool swallowed;
    };
    const std::vector<Case> cases = {
        {"a file read whole", "<r>\r\n  <p a=\"1\"/>\r\n</r>\r\n", false, false},
        {"records below the root's end tag", "<r><p a=\"1\"/></r>\r\n<p a=\"2\"/>\r\n</r>", true, false},
        {"an end tag after the root", "<r><p/></r>\r\n</r>\r\n", true, false},
        {"two files joined", "<r><p/></r><?xml version=\"1.0\"?><r><p/></r>", true, false},
        {"an empty root and more", "<r/><p/>", true, false},
        {"comments, declarations and text after the root", "<r/>\r\n<!-- <p/> --><?pi <p/>?>text & << \x1a", false,
         false},
        {"a value whose quote was lost running over the next element",
         "<r>\r\n  <p a='x\"/>\r\n  <p a=\"2\" b=\"'/>\r\n</r>", false, true},
        {"the same in the other quotes", "<r><p a=\"x'/>\r\n<p a='2' b='\"/></r>", false, true},
        {"a tag whose \"<\" is followed by a blank", "<r><p a=\"1\"/>< p a=\"2\"/></r>", false, true},
        {"markup typed into a value", "<r><p a=\"</table><img src=x onerror=alert(1)>\" b='<i a=\"1\">'/></r>", false,
         false},
        {"an old file's \"<\" in text and values", "<r v=\"St. Ren\xe9 <North>\">1 < 2 > 0 <= 3</r>", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XmlEventReader reader;
        const XmlParseResult result = reader.Parse(c.text);
        EXPECT_TRUE(result.rootClosed);
        EXPECT_EQ(result.tagAfterRoot, c.tagAfterRoot);
        EXPECT_EQ(result.markupSwallowed, c.swallowed);
        EXPECT_EQ(result.Whole(), !c.tagAfterRoot && !c.swallowed);
    }
}

// A file that an editor saved with a byte-order mark: before Windows-1252
// bytes the mark is dropped and the file read whole as those bytes; before
// UTF-8 the text comes back in the code page. The reader's tolerant pass and
// the end of the root work on the text the same way as without the mark.
TEST(XmlReader, AFileWithAByteOrderMarkReadsAsTheTextItHolds) {
    struct Case {
        const char* what;
        std::string text;
        Events events;
        bool whole;
    };
    const std::string mark = "\xEF\xBB\xBF";
    const std::vector<Case> cases = {
        {"code-page bytes",
         mark + "<r>\r\n<p name=\"Jos\xE9\"/>\r\n<p name=\"Zo\xEB\"/>\r\n</r>\r\n",
         {"<r>", "<p name=Jos\xE9>", "</p>", "<p name=Zo\xEB>", "</p>", "</r>"},
         true},
        {"code-page bytes in a text to repair",
         mark + "<r><p name=\"Jos\xE9 & Co\"/><q/></r>",
         {"<r>", "<p name=Jos\xE9 & Co>", "</p>", "<q>", "</q>", "</r>"},
         true},
        {"code-page bytes in names", mark + "<Sch\xFCler v=\"\x96\"/>", {"<Sch\xFCler v=\x96>", "</Sch\xFCler>"}, true},
        {"UTF-8",
         mark + "<r><p name=\"Jos\xC3\xA9 \xE2\x80\x93 \xE4\xB8\xAD\"/></r>",
         {"<r>", "<p name=Jos\xE9 \x96 ?>", "</p>", "</r>"},
         true},
        {"UTF-8 in a text to repair",
         mark + "<r><p name=\"Jos\xC3\xA9 & Co\"/></r>",
         {"<r>", "<p name=Jos\xE9 & Co>", "</p>", "</r>"},
         true},
        {"UTF-8 with a declaration",
         mark + "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r v=\"\xC3\xA9\"/>",
         {"<r v=\xE9>", "</r>"},
         true},
        {"code-page bytes after the root's end", mark + "<r/>\r\n\xE9<p/>", {"<r>", "</r>"}, false},
        {"code-page bytes cut short", mark + "<r><p name=\"Jos\xE9\"/><p", {"<r>", "<p name=Jos\xE9>", "</p>"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Recorded r = Record(c.text);
        EXPECT_EQ(r.events, c.events);
        EXPECT_EQ(r.result.Whole(), c.whole);
        // Without the mark the same text gives the same calls.
        if (!IsUtf8(c.text.substr(mark.size()))) {
            EXPECT_EQ(Record(c.text.substr(mark.size())).events, c.events);
        }
    }
}

TEST(XmlReader, EveryNonMarkupByteComesBackUnchanged) {
    std::string value;
    for (int b = 1; b < 256; ++b)
        if (b != '"' && b != '&' && b != '<' && b != '\t' && b != '\n' && b != '\r') value += static_cast<char>(b);
    std::string got;
    std::string gotName;
    XmlEventReader reader;
    reader.OnBegin = [&](const std::string& name, const XmlAttributes& attrs) {
        gotName = name;
        got = attrs.Value(1);
    };
    const XmlParseResult result = reader.Parse("<Sch\xfcler v=\"" + value + "\"/>");
    EXPECT_TRUE(result.rootClosed);
    EXPECT_EQ(gotName, "Sch\xfcler");
    EXPECT_EQ(got, value);
}

TEST(XmlReader, ReportsTheLineOfAHardError) {
    const Recorded r = Record("<a>\r\n<b>\r\n</c>\r\n</a>\r\n");
    EXPECT_TRUE(r.result.error);
    EXPECT_EQ(r.result.line, 3);
    EXPECT_FALSE(r.result.message.empty());

    // A skipped document type declaration keeps the line count.
    const Recorded d = Record("<!DOCTYPE a [\n<!ENTITY x \"y\">\n]>\n<a>\n</b>");
    EXPECT_EQ(d.result.line, 5);
}

TEST(XmlReader, AttributesAreIndexedFromOneAndFoundIgnoringCase) {
    XmlAttributes seen;
    XmlEventReader reader;
    reader.OnBegin = [&](const std::string&, const XmlAttributes& attrs) { seen = attrs; };
    reader.Parse("<Team ID=\"AB\" Name=\"Alpha\"/>");
    ASSERT_EQ(seen.Count(), 2);
    EXPECT_EQ(seen.Name(1), "ID");
    EXPECT_EQ(seen.Value(2), "Alpha");
    EXPECT_EQ(seen.Name(0), "");
    EXPECT_EQ(seen.Value(3), "");
    EXPECT_EQ(seen.IndexOf("id"), 1);
    EXPECT_EQ(seen.IndexOf("Missing"), 0);
    EXPECT_EQ(seen.Get("NAME"), "Alpha");
    EXPECT_EQ(seen.Get("Coach", "none"), "none");
}

// The attributes handed to a handler may refer to the parser's memory; a
// copy taken there keeps its own texts after the parser has read on, and
// after it is gone.
TEST(XmlReader, AttributesCopiedInAHandlerOutliveTheParse) {
    XmlAttributes first, copied;
    {
        XmlEventReader reader;
        reader.OnBegin = [&](const std::string& name, const XmlAttributes& attrs) {
            if (name == "Team") first = attrs;
            if (name == "Player") copied = XmlAttributes(attrs);
        };
        reader.Parse("<Team ID=\"AB\" Name=\"Ren\xe9 &amp; Co\"><Player Uni=\"12\" Name=\"Smith\"/></Team>");
        // The same parser reads another text over the memory of the first.
        reader.Parse("<Other Aaaaaa=\"zzzzzzzzzzzz\" Bbbbbbbbb=\"yyyyyyyyyyyyyyyy\"/>");
    }
    ASSERT_EQ(first.Count(), 2);
    EXPECT_EQ(first.Name(1), "ID");
    EXPECT_EQ(first.Value(1), "AB");
    EXPECT_EQ(first.Value(2), "Ren\xe9 & Co");
    ASSERT_EQ(copied.Count(), 2);
    EXPECT_EQ(copied.Get("uni"), "12");
    EXPECT_EQ(copied.Get("name"), "Smith");
}

TEST(XmlReader, EachParseStartsAfresh) {
    XmlEventReader reader;
    int begins = 0;
    reader.OnBegin = [&](const std::string&, const XmlAttributes&) { ++begins; };
    EXPECT_FALSE(reader.Parse("<a><b>").rootClosed);
    EXPECT_TRUE(reader.Parse("<c/>").rootClosed);
    EXPECT_EQ(begins, 3);
}

// Every handler call, texts included, as one line each.
std::string CallLog(XmlEventReader& reader, const std::string& text) {
    std::string log;
    reader.OnBegin = [&](const std::string& name, const XmlAttributes& attrs) {
        log += "<" + name;
        for (int i = 1; i <= attrs.Count(); ++i)
            log += " " + std::string(attrs.Name(i)) + "=" + std::string(attrs.Value(i));
        log += ">\n";
    };
    reader.OnEnd = [&](const std::string& name) { log += "</" + name + ">\n"; };
    reader.OnText = [&](const std::string& t) { log += "text " + t + "\n"; };
    const XmlParseResult r = reader.Parse(text);
    return log + (r.rootClosed ? "closed" : "open") + " " + r.message + " " + std::to_string(r.line);
}

// A text that needs repair far into it gives each handler call once, the
// same calls as its repaired text, also on a reader that parsed before.
TEST(XmlReader, RepairInsideTheTextGivesEachCallOnce) {
    const std::string cases[] = {
        "<r>\r\n<a x=\"1\">one</a>\r\n<b y=\"2\" y=\"3\">two</b><c/></r>",
        "<r><a>one</a><b>Smith & Jones</b><c/></r>",
        "<r><a>one</a><b v=\"x<y\"/>\x01<c/></r>",
        "<r><a>one</a>&#X41;&#1;<b/></r>",
        "<r><a>one</a><b/></r>tail & \x02",
        "<r><a>one</a><b x=\"1\"y=\"2\"/><c v=\"&\"/></r>",
        "<r><a>one</a><b/>",
    };
    XmlEventReader reused;
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        XmlEventReader fresh;
        const std::string expected = CallLog(fresh, XmlEventReader::Repair(text));
        EXPECT_EQ(CallLog(reused, text), expected);
    }
}

TEST(XmlReader, HandlerExceptionStopsAndReachesTheCaller) {
    XmlEventReader reader;
    std::vector<std::string> names;
    reader.OnBegin = [&](const std::string& name, const XmlAttributes&) {
        names.push_back(name);
        if (name == "b") throw std::runtime_error("stop");
    };
    EXPECT_THROW(reader.Parse("<a><b/><c/></a>"), std::runtime_error);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

TEST(XmlReader, TextIsDeliveredTrimmedWhenAsked) {
    XmlEventReader reader;
    std::vector<std::string> texts;
    reader.OnText = [&](const std::string& t) { texts.push_back(t); };
    EXPECT_TRUE(reader.Parse("<a>\r\n  <b> Caf\xe9 &amp; bar </b>\r\n</a>").rootClosed);
    EXPECT_EQ(texts, (std::vector<std::string>{"Caf\xe9 & bar"}));
    // Text that only looks like a reference is delivered as it stands, and
    // the rest of the document is still read.
    texts.clear();
    EXPECT_TRUE(reader.Parse("<a><b>a &#0; b &foo; &#xD800;</b><c>&#65;</c></a>").rootClosed);
    EXPECT_EQ(texts, (std::vector<std::string>{"a &#0; b &foo; &#xD800;", "A"}));
}

// A damaged or hostile file must not freeze the program: one start tag with
// 100,000 attributes reads in about the time of ordinary tags of the same
// total size, and still keeps the last value of a name given twice, in the
// place of that last one.
TEST(XmlReader, ATagWithManyAttributesReadsInLinearTime) {
    const std::string many = "<r>\r\n<t k=\"first\"" + testsupport::ManyAttributes(100000) + " k=\"last\"/>\r\n</r>";
    const std::string ordinary =
        "<r>\r\n" + testsupport::OrdinaryElements("t", {{"id", "T"}, {"name", "Name "}, {"k", "v"}}, many.size()) +
        "</r>";
    int count = 0;
    std::string lastName, kValue;
    XmlEventReader reader;
    reader.OnBegin = [&](const std::string&, const XmlAttributes& attrs) {
        count = attrs.Count();
        lastName = attrs.Name(count);
        kValue = attrs.Get("k");
    };
    const double manySeconds = testsupport::BestSeconds([&] { EXPECT_TRUE(reader.Parse(many).rootClosed); });
    EXPECT_EQ(count, 100001);
    EXPECT_EQ(lastName, "k");
    EXPECT_EQ(kValue, "last");
    const double ordinarySeconds = testsupport::BestSeconds([&] { EXPECT_TRUE(reader.Parse(ordinary).rootClosed); });
    EXPECT_LT(manySeconds, testsupport::kManyAttributesMaxRatio * ordinarySeconds)
        << manySeconds << " s against " << ordinarySeconds << " s";
}

// A start tag the parser cannot read, whose quoted values hold further
// tags, is not scanned again from each of those tags.
TEST(XmlReader, ABadTagFullOfQuotedTagsReadsInLinearTime) {
    std::string bad = "<r>\r\n<t";
    for (int i = 0; i < 100000; ++i) bad += " x=\"<a\"";
    const std::string ordinary = "<r>\r\n" + testsupport::OrdinaryElements("t", {{"x", "a"}}, bad.size()) + "</r>";
    XmlEventReader reader;
    const double badSeconds = testsupport::BestSeconds([&] { EXPECT_TRUE(reader.Parse(bad).error); });
    const double ordinarySeconds = testsupport::BestSeconds([&] { EXPECT_TRUE(reader.Parse(ordinary).rootClosed); });
    EXPECT_LT(badSeconds, testsupport::kManyAttributesMaxRatio * ordinarySeconds)
        << badSeconds << " s against " << ordinarySeconds << " s";
}

}  // namespace
