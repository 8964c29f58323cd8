// Tests of the viewer's XML reader: tree shape, outcome codes and positions,
// the lenient forms of report XML, entity decoding and input encodings.
#include "viewer/xmlParser.h"

#include "platform/core/CodePage.h"
#include "platform/core/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// One line per tree: name(entries...) (just the name without entries) with attributes as name=value (or the
// bare name), texts in single quotes, clear sections with their open and
// close strings, child elements nested. A declaration element is marked "?",
// the nameless top node is "#top" and the empty node "(null)".
std::string Dump(const XMLNode& node) {
    if (node.IsNullNode()) return "(null)";
    std::string out = node.ElementName() ? node.ElementName() : "#top";
    if (node.IsDeclarationNode()) out = "?" + out;
    if (node.NodeEntryCount() == 0) return out;
    out += "(";
    for (int i = 0; i < node.NodeEntryCount(); ++i) {
        if (i) out += " ";
        XMLEntry e = node.EntryAt(i);
        switch (e.kind) {
            case XmlEntryChild: out += Dump(node.ChildAt(e.index)); break;
            case XmlEntryAttr:
                out += node.AttrNameAt(e.index);
                if (node.AttrValueAt(e.index)) out += std::string("=") + node.AttrValueAt(e.index);
                break;
            case XmlEntryText: out += std::string("'") + node.TextAt(e.index) + "'"; break;
            case XmlEntryClear:
                out += std::string(node.ClearOpenAt(e.index)) + node.ClearTextAt(e.index) + node.ClearCloseAt(e.index);
                break;
        }
    }
    return out + ")";
}

struct ParseCase {
    const char* name;
    const char* text;
    const char* root;
    int code;
    int line;
    int column;
    const char* dump;
};

class XmlParserTest : public ::testing::Test {
protected:
    void SetUp() override { SetXmlCharMode(true, true); }
    void TearDown() override { SetXmlCharMode(true, true); }
};

TEST_F(XmlParserTest, DocumentsGiveCodePositionAndTree) {
    const ParseCase cases[] = {
        {"report as written",
         "<report font=\"Arial\" size=\"10\">\n  <text center=\"3.90\" text=\"Hello\"/>\n</report>\n", "report", 0, 0,
         0, "report(font=Arial size=10 text(center=3.90 text=Hello))"},
        {"bare flags",
         "<report>\n  <page titles/>\n  <coord restore y=\"4\" num=\"2\" ymax=\"4\"/>\n  <title caption "
         "text=\"T\"/>\n</report>",
         "report", 0, 0, 0, "report(page(titles) coord(restore y=4 num=2 ymax=4) title(caption text=T))"},
        {"flag before end of tag", "<a b c>", nullptr, 0, 0, 0, "a(b c)"},
        {"unquoted values", "<a x=abc y=1/>", "a", 0, 0, 0, "a(x=abc y=1)"},
        {"empty value", "<td text=\"\"/>", "td", 0, 0, 0, "td(text=)"},
        {"single quotes around a double quote", "<td text='say &quot;hi&quot;'/>", "td", 0, 0, 0,
         "td(text=say \"hi\")"},
        {"entities any case", "<t v=\"&AMP;&Lt;&gt;&quot;&apos;\"/>", "t", 0, 0, 0, "t(v=&<>\"')"},
        {"text content trimmed", "<a>  one  two\r\n  <b/>  three  \n</a>", "a", 0, 0, 0, "a('one  two' b 'three')"},
        {"stray markup characters in text", "<a>x > y = z 1/2 /></a>", "a", 0, 0, 0, "a('x > y = z 1/2 />')"},
        {"quoted text in content", "<a>He said \"no\" twice</a>", "a", 0, 0, 0, "a('He said \"no\" twice')"},
        {"names any case", "<Report><TEXT/></REPORT>", "report", 0, 0, 0, "Report(TEXT)"},
        {"end tag with blank", "<a><b></b ></a>", "a", 0, 0, 0, "a(b)"},
        {"unclosed quote read as text", "<a x=\"abc y=1/>", "a", 0, 0, 0, "a(x=\"abc y=1)"},
        {"clear sections", "<a><!-- c <b> --><![CDATA[x<y]]>text<pre> raw </PRE><!DOCTYPE a></a>", "a", 0, 0, 0,
         "a(<!-- c <b> --> <![CDATA[x<y]]> 'text' <PRE> raw </PRE> <!DOCTYPE a>)"},
        {"declaration holds the rest", "<?xml version=\"1.0\" encoding='UTF-8'?>\n<report><text/></report>", nullptr, 0,
         0, 0, "?xml(version=1.0 encoding=UTF-8 report(text))"},
        {"declaration then root searched", "<?xml version=\"1.0\"?>\n<report><text/></report>", "report", 0, 0, 0,
         "report(text)"},
        {"comment beside root keeps top", "<!-- head --><report/>", nullptr, 0, 0, 0, "#top(<!-- head --> report)"},
        {"comment beside root, root searched", "<!-- head --><report/>", "report", 0, 0, 0, "report"},
        {"batch root gives first report", "<reports><report a=\"1\"/><report a=\"2\"/></reports>", "report", 0, 0, 0,
         "report(a=1)"},
        {"empty text without root tag", "", nullptr, 0, 0, 0, "#top"},
        // End of input closes open elements silently.
        {"unclosed root", "<report>\n  <text text=\"\"/>\n", "report", 0, 0, 0, "report(text(text=))"},
        {"truncated inside a tag", "<report><text text=\"ab", "report", 0, 0, 0, "report(text(text=\"ab))"},
        {"truncated text dropped", "<report><a/>trailing", "report", 0, 0, 0, "report(a)"},
        // Warnings keep the tree; the position is just after the end tag.
        {"end tag of parent closes child", "<a><b></a>", "a", 1, 1, 11, "a(b)"},
        {"end tag of grandparent", "<r>\n<a><b><c></a>\n<d/></r>", "r", 1, 2, 14, "r(a(b(c)) d)"},
        {"end tag prefix is not a match", "<a><ab></a>", "a", 1, 1, 12, "a(ab)"},
        // Names, values and texts that end at a line break or an entity still
        // count every line and character before the position.
        {"line breaks after names and texts", "<r\n x=1\n>\n<a\ny\n>text\n<b\n></a\n>\n</r>", "r", 1, 9, 2,
         "r(x=1 a(y 'text' b))"},
        {"entities before a warning", "<r v=\"&lt;&#10;\">\n<a>x &amp;\n &#x41;<b></a>\n</r>", "r", 1, 3, 15,
         "r(v=<\n a('x &\n A' b))"},
        {"multi-byte characters before a warning", "<r>\n<a t=\"\xC3\xA9\xE2\x82\xAC\">\xC3\xA9 \xE2\x82\xAC<b></a>",
         "r", 1, 2, 21, "r(a(t=\xC3\xA9\xE2\x82\xAC '\xC3\xA9 \xE2\x82\xAC' b))"},
        // Errors give the empty node.
        {"end tag of no open element", "<a></x>", "a", 7, 1, 8, "(null)"},
        {"missing start tag name", "<report>\n<", "report", 4, 2, 2, "(null)"},
        {"missing start tag name before >", "<report>< >", "report", 4, 1, 12, "(null)"},
        {"missing end tag name", "<report></>", "report", 5, 1, 12, "(null)"},
        {"end tag without >", "<report></report", "report", 5, 1, 17, "(null)"},
        {"equals after value", "<a x=\"1\" = >", "a", 9, 1, 11, "(null)"},
        {"tag end after equals", "<a x=>", "a", 9, 1, 7, "(null)"},
        {"quoted name", "<a \"x\"/>", "a", 9, 1, 7, "(null)"},
        {"pre closed in lower case", "<a><pre>raw</pre></a>", "a", 8, 1, 9, "(null)"},
        {"unclosed comment", "<a>\n<!-- x", "a", 8, 2, 5, "(null)"},
        {"unknown entity after line breaks", "<r\n x=1>\n<a>t\n</a>\n<b v=\"&#10;&bad;\"/></r>", "r", 14, 5, 18,
         "(null)"},
        {"missing root", "<report/>", "reports", 13, 0, 0, "(null)"},
        {"no element at all", "just text", "report", 13, 0, 0, "(null)"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        XMLParseResult r;
        r.line = r.column = -1;
        XMLNode n = BuildXmlTree(c.text, c.root, &r);
        EXPECT_EQ(r.error, c.code);
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.column, c.column);
        EXPECT_EQ(Dump(n), c.dump);
    }
}

TEST_F(XmlParserTest, EntityDecoding) {
    struct Case {
        const char* value;  // written inside v="..."
        int code;
        std::string bytes;
    };
    const Case cases[] = {
        {"&#233;", 0, "\xE9"},
        {"&#xE9;&#Xe9;", 0, "\xE9\xE9"},
        {"&#8364;", 0, "\xAC"},  // the value modulo 256
        {"a&#65;b&amp;c", 0, "aAb&c"},
        // A zero byte would end the text: the reference stays as written.
        {"a &#0; b &#xD800; c &#256;", 0, "a &#0; b &#xD800; c &#256;"},
        {"&#;", 14, ""},  // a reference needs digits
        {"&#x;", 14, ""},
        {"&#12a;", 14, ""},
        {"&#12", 14, ""},
        {"&amp b", 14, ""},
        {"a & b", 14, ""},
        {"&nbsp;", 14, ""},
        {"&", 14, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::string doc = std::string("<t v=\"") + c.value + "\"/>";
        XMLParseResult r;
        XMLNode n = BuildXmlTree(doc, "t", &r);
        EXPECT_EQ(r.error, c.code);
        if (c.code == 0) {
            ASSERT_EQ(n.AttrCount(), 1);
            EXPECT_EQ(std::string(n.AttrValueAt(0)), c.bytes);
        } else {
            EXPECT_TRUE(n.IsNullNode());
            EXPECT_EQ(r.line, 1);
        }
    }

    // The same rules hold for element text.
    XMLParseResult r;
    EXPECT_EQ(Dump(BuildXmlTree("<a>x &lt; y &#x41;</a>", "a", &r)), "a('x < y A')");
    EXPECT_TRUE(BuildXmlTree("<a>x &y</a>", "a", &r).IsNullNode());
    EXPECT_EQ(r.error, XmlErrUnknownEntity);
}

TEST_F(XmlParserTest, EveryByteWrittenAsReferenceReadsBack) {
    // The report writer writes every byte outside 32..127 as "&#n;"; the
    // others here are written the same way to cover the whole range.
    std::string doc = "<report>\n  <td text=\"";
    std::string expected;
    for (int b = 1; b <= 255; ++b) {
        doc += "&#" + std::to_string(b) + ";";
        expected.push_back(static_cast<char>(b));
    }
    doc += "\"/>\n</report>\n";
    for (bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8);
        SetXmlCharMode(true, utf8);
        XMLParseResult r;
        XMLNode td = BuildXmlTree(doc, "report", &r).ChildAt(0);
        EXPECT_EQ(r.error, XmlErrNone);
        ASSERT_STREQ(td.AttrNameAt(0), "text");
        EXPECT_EQ(std::string(td.AttrValueAt(0)), expected);
    }
}

TEST_F(XmlParserTest, Utf8SteppingStopsAtInvalidContinuationAndEnd) {
    // A lead byte followed by ASCII must not swallow the quote or the tag end,
    // and a lead byte at the very end must not step past the terminator.
    SetXmlCharMode(true, true);
    XMLParseResult r;
    EXPECT_EQ(Dump(BuildXmlTree("<a v=\"caf\xE9\"/>", "a", &r)), "a(v=caf\xE9)");
    EXPECT_EQ(r.error, XmlErrNone);
    EXPECT_EQ(Dump(BuildXmlTree("<a v=x\xF0>t</a>", "a", &r)), "a(v=x\xF0 't')");
    EXPECT_EQ(Dump(BuildXmlTree("<a>\xE2\x82", "a", &r)), "a");
    EXPECT_EQ(Dump(BuildXmlTree("<a v=\xE2", "a", &r)), "a(v=\xE2)");

    // Columns count a whole UTF-8 character once in UTF-8 mode, each byte in
    // single-byte mode.
    const char* doc = "<r><a>\xC3\xA9\xC3\xA9</r>";
    BuildXmlTree(doc, "r", &r);
    EXPECT_EQ(r.error, XmlWarnUnmatchedEndTag);
    EXPECT_EQ(r.line, 1);
    EXPECT_EQ(r.column, 13);
    SetXmlCharMode(true, false);
    BuildXmlTree(doc, "r", &r);
    EXPECT_EQ(r.error, XmlWarnUnmatchedEndTag);
    EXPECT_EQ(r.column, 15);
}

TEST_F(XmlParserTest, NoTextGivesCode11) {
    XMLParseResult r;
    EXPECT_TRUE(BuildXmlTree(static_cast<const char*>(nullptr), "report", &r).IsNullNode());
    EXPECT_EQ(r.error, XmlErrNoElements);
    EXPECT_EQ(r.line, 0);
    EXPECT_EQ(r.column, 0);
}

TEST_F(XmlParserTest, NodeQueries) {
    XMLParseResult r;
    XMLNode root =
        BuildXmlTree("<reports><Report n=\"1\"/><x/><REPORT n=\"2\" flag/><report n=\"3\"/></reports>", nullptr, &r);
    ASSERT_STREQ(root.ElementName(), "reports");
    EXPECT_EQ(root.ChildElementCount(), 4);
    EXPECT_EQ(NodeEntryCount(root), 4);

    // ChildByName walks on from the index after the last match, ignoring case.
    int from = 0;
    std::vector<std::string> seen;
    for (XMLNode n = root.ChildByName("report", &from); !n.IsNullNode(); n = root.ChildByName("report", &from))
        seen.push_back(n.AttrValueAt(0));
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(from, 4);
    EXPECT_TRUE(root.ChildByName("report", &from).IsNullNode());
    EXPECT_STREQ(root.ChildByName("X").ElementName(), "x");

    XMLNode second = root.ChildAt(2);
    EXPECT_EQ(second.AttrCount(), 2);
    EXPECT_STREQ(second.AttrNameAt(1), "flag");
    EXPECT_EQ(second.AttrValueAt(1), nullptr);
    EXPECT_EQ(second.AttrNameAt(2), nullptr);
    EXPECT_EQ(second.AttrValueAt(-1), nullptr);
    EXPECT_TRUE(root.ChildAt(4).IsNullNode());
    EXPECT_TRUE(root.ChildAt(-1).IsNullNode());
    EXPECT_TRUE(root.ChildAt(0).SameNode(root.ChildByName("report")));

    // Every query is safe on the empty node.
    XMLNode empty;
    EXPECT_TRUE(empty.IsNullNode());
    EXPECT_EQ(empty.ElementName(), nullptr);
    EXPECT_FALSE(empty.IsDeclarationNode());
    EXPECT_EQ(empty.ChildElementCount(), 0);
    EXPECT_TRUE(empty.ChildAt(0).IsNullNode());
    EXPECT_TRUE(empty.ChildByName("a", &from).IsNullNode());
    EXPECT_EQ(empty.AttrCount(), 0);
    EXPECT_EQ(empty.AttrNameAt(0), nullptr);
    EXPECT_EQ(empty.AttrValueAt(0), nullptr);
    EXPECT_EQ(empty.TextAt(0), nullptr);
    EXPECT_EQ(empty.ClearTextAt(0), nullptr);
    EXPECT_EQ(NodeEntryCount(empty), 0);
}

TEST_F(XmlParserTest, HandleKeepsNodeAliveAfterRootIsGone) {
    XMLNode child;
    {
        XMLNode root = BuildXmlTree("<r><a x=\"1\"><b/></a></r>", "r", nullptr);
        child = root.ChildAt(0);
    }
    EXPECT_EQ(Dump(child), "a(x=1 b)");
    XMLNode copy = child;
    child = XMLNode();
    EXPECT_EQ(Dump(copy), "a(x=1 b)");
}

TEST_F(XmlParserTest, VeryDeepNestingParsesAndReleases) {
    const int depth = 200000;
    std::string doc;
    for (int i = 0; i < depth; ++i) doc += "<a>";
    doc += "<b/>";
    XMLParseResult r;
    XMLNode n = BuildXmlTree(doc, "a", &r);
    EXPECT_EQ(r.error, XmlErrNone);
    int levels = 0;
    for (XMLNode cur = n; !cur.IsNullNode(); cur = cur.ChildAt(0)) ++levels;
    EXPECT_EQ(levels, depth + 1);
    n = XMLNode();  // releasing must not recurse through every level
}

TEST_F(XmlParserTest, ErrorTexts) {
    EXPECT_STREQ(XmlErrorText(0), "No error");
    EXPECT_STREQ(XmlErrorText(1), "Warning: Unmatched end tag");
    EXPECT_STREQ(XmlErrorText(13), "Error: First Tag not found");
    EXPECT_STREQ(XmlErrorText(15), "Error: unable to convert between UNICODE and MultiByte chars");
    EXPECT_STREQ(XmlErrorText(21), "Error: Base64 decode output buffer is too small");
    EXPECT_STREQ(XmlErrorText(22), "Unknown");
    EXPECT_STREQ(XmlErrorText(-1), "Unknown");
}

TEST_F(XmlParserTest, DetectUtf8) {
    auto detect = [](const std::string& s, bool decl = true) {
        return DetectUtf8(reinterpret_cast<const unsigned char*>(s.data()), s.size(), decl);
    };
    const std::string pad = "<report><text text=\"abc\"/></report>";
    EXPECT_TRUE(detect(pad));  // plain ASCII
    EXPECT_FALSE(detect(pad.substr(0, 24)));  // too short
    EXPECT_TRUE(detect(pad.substr(0, 25)));
    EXPECT_TRUE(detect("\xEF\xBB\xBF" + pad));
    EXPECT_TRUE(detect("<r t=\"caf\xC3\xA9\"/>" + pad));
    EXPECT_FALSE(detect("<r t=\"caf\xE9x\"/>" + pad));  // E9 then a letter
    EXPECT_TRUE(detect(pad + "\xE9"));  // cut sequence at the end passes
    EXPECT_TRUE(detect(std::string("<r>\0\xE9x", 7) + pad));  // a zero byte ends the walk
    const std::string latin = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r t=\"caf\xC3\xA9\"/>";
    EXPECT_FALSE(detect(latin));
    EXPECT_TRUE(detect(latin, false));
    EXPECT_TRUE(detect("<?xml version=\"1.0\" encoding = ' UTF8'?><report/>"));
    EXPECT_TRUE(detect("<?xml version=\"1.0\" encoding=\"Utf-8\"?><report/>"));
    EXPECT_TRUE(detect("<?xml version=\"1.0\" Encoding=\"latin1\"?><report/>"));  // exact case only
    EXPECT_TRUE(detect("<?xml version=\"1.0\" encoding latin1?><report/>"));
    const std::string utf16("\xFF\xFE<\0r\0e\0p\0o\0r\0t\0/\0>\0 \0 \0 \0", 26);
    EXPECT_FALSE(detect(utf16));
}

// UTF-16 without a mark is told by its zero bytes: mostly zero high bytes,
// few zero low ones.
TEST_F(XmlParserTest, LooksLikeUtf16) {
    const struct {
        const char* what;
        std::string bytes;
        bool utf16, bigEndian;
    } kCases[] = {
        {"little-endian mark", std::string("\xFF\xFEx", 3), true, false},
        {"big-endian mark", std::string("\xFE\xFF\0x", 4), true, true},
        {"little-endian without a mark", std::string("<\0r\0/\0>\0", 8), true, false},
        {"plain text", "<report><text text=\"abc\"/></report>", false, false},
        {"one zero byte in long text", std::string("<r\0a>bcdefgh", 11), false, false},
        {"half the high bytes zero", std::string("<\0r\0abcd", 8), true, false},
        {"under half the high bytes zero", std::string("<\0r\0abcdef", 10), false, false},
        {"as many zero low bytes as high", std::string("\0<\0\0r\0\0\0", 8), false, false},
        {"zero only in the odd last byte", std::string("abcd\0", 5), false, false},
        {"too short", std::string("\0", 1), false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        bool bigEndian = true;
        EXPECT_EQ(LooksLikeUtf16(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), &bigEndian),
                  c.utf16);
        EXPECT_EQ(bigEndian, c.bigEndian);
    }
}

// ----------------------------------------------------------------- files

class XmlFileTest : public XmlParserTest {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = (dir_ / name).string();
        testsupport::WriteBytes(path, bytes);
        return path;
    }

    // Loads a file as the renderer does, collecting the messages shown.
    XMLNode Load(const std::string& path, const char* root, XMLParseResult* r) {
        messages_.clear();
        return LoadXmlDocument(
            path, root,
            [this](const std::string& caption, const std::string& text) {
                messages_.push_back(caption + "|" + WithoutPathMarks(text));
            },
            r);
    }

    testsupport::TempFolder folder_{"xmlparser_"};
    std::filesystem::path dir_ = folder_.path();
    std::vector<std::string> messages_;
};

std::string Utf16(const std::u16string& s, bool bigEndian, bool mark = true) {
    std::string out;
    if (mark) out += bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : s) {
        char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

TEST_F(XmlFileTest, EncodingsBecomeWindows1252) {
    // "café €5 中😀" in each encoding; the CJK character and the emoji (a
    // surrogate pair in UTF-16) have no byte in the code page.
    const std::string utf8Doc =
        "<report>\n  <text text=\"caf\xC3\xA9 \xE2\x82\xAC"
        "5 \xE4\xB8\xAD\xF0\x9F\x98\x80\"/>\n</report>\n";
    const std::u16string wideDoc = u"<report>\n  <text text=\"caf\u00E9 \u20AC5 \u4E2D\U0001F600\"/>\n</report>\n";
    const std::string ansi =
        "caf\xE9 \x80"
        "5 ??";
    struct Case {
        const char* name;
        std::string bytes;
        std::string value;
    };
    const Case cases[] = {
        {"utf-8 with mark", "\xEF\xBB\xBF" + utf8Doc, ansi},
        {"utf-8 without mark", utf8Doc, ansi},
        {"utf-16 little-endian with mark", Utf16(wideDoc, false), ansi},
        {"utf-16 big-endian with mark", Utf16(wideDoc, true), ansi},
        {"utf-16 little-endian without mark", Utf16(wideDoc, false, false), ansi},
        {"ansi",
         "<report>\n  <text text=\"caf\xE9 \x80"
         "5 ??\"/>\n</report>\n",
         ansi},
        {"ansi with mark",
         "\xEF\xBB\xBF<report>\n  <text text=\"caf\xE9 \x80"
         "5 ??\"/>\n</report>\n",
         ansi},
        {"utf-8 bytes declared latin", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + utf8Doc,
         "caf\xC3\xA9 \xE2\x82\xAC"
         "5 \xE4\xB8\xAD\xF0\x9F\x98\x80"},
        {"ansi reference", "<report>\n  <text text=\"caf&#233; &#128;5 ??\"/>\n</report>\n", ansi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XMLParseResult r;
        XMLNode n = Load(Write("game.box", c.bytes), "report", &r);
        EXPECT_EQ(r.error, XmlErrNone);
        EXPECT_TRUE(messages_.empty());
        XMLNode text = n.ChildByName("text");
        ASSERT_FALSE(text.IsNullNode());
        EXPECT_EQ(std::string(text.AttrValueAt(0)), c.value);
    }
}

TEST_F(XmlFileTest, Utf8CharactersAreTurnedWhereverTheyStandInAWord) {
    // ASCII is passed over eight bytes at a time: a character that starts at
    // any place in such a word, or spans two, or ends the file, is turned.
    for (size_t at = 0; at < 20; ++at) {
        SCOPED_TRACE(at);
        const std::string pad(at, 'x');
        const std::string doc =
            "<report t=\"" + pad + "\xC3\xA9" + pad + "\xE2\x82\xAC\"/>\n" + std::string(24, ' ') + pad + "\xC3\xA9";
        XMLParseResult r;
        XMLNode n = Load(Write("w.box", doc), "report", &r);
        EXPECT_EQ(r.error, XmlErrNone);
        ASSERT_FALSE(n.IsNullNode());
        EXPECT_EQ(std::string(n.AttrValueAt(0)), pad + "\xE9" + pad + "\x80");
    }
}

TEST_F(XmlFileTest, ShortFilesAreReadByteForByte) {
    // 24 bytes: never read as UTF-8, so the two bytes of "é" stay two bytes;
    // one byte more and the file is converted.
    std::string doc24 = "<r t=\"caf\xC3\xA9\"/>";
    doc24.resize(24, ' ');
    XMLParseResult r;
    EXPECT_EQ(Dump(Load(Write("a.box", doc24), "r", &r)), "r(t=caf\xC3\xA9)");
    EXPECT_EQ(r.error, XmlErrNone);
    EXPECT_EQ(Dump(Load(Write("b.box", doc24 + " "), "r", &r)), "r(t=caf\xE9)");

    // A short file with the mark still loses the mark.
    EXPECT_EQ(Dump(Load(Write("c.box", "\xEF\xBB\xBF<r t=\"x\"/>"), "r", &r)), "r(t=x)");
}

TEST_F(XmlFileTest, LoadFailuresAreShown) {
    struct Case {
        const char* name;
        std::string bytes;  // empty name: no file written
        int code;
        int line;
        int column;
        std::string message;
    };
    const std::string missing = (dir_ / "missing.box").string();
    const std::string path = (dir_ / "game.box").string();
    const Case cases[] = {
        {"missing file", "", 12, 0, 0, ""},
        {"empty file", "", 2, 0, 0, ""},
        {"utf-16 mark only", "\xFF\xFE", 15, 0, 0, ""},
        {"wrong root", "<report><text/></report>", 13, 0, 0,
         "XML Parsing error|XML Parsing error inside file '" + path +
             "'.\nError: First Tag not found\nAt line 0, column 0.\nFirst Tag should be 'reports'.\n"},
        {"bad entity", "<report>\n  <text text=\"a & b\"/>\n</report>\n", 14, 2, 21,
         "XML Parsing error|XML Parsing error inside file '" + path +
             "'.\nError: Unknown character entity\nAt line 2, column 21.\n"},
        {"warning", "<reports>\n<report><text></report>\n</reports>\n", 1, 2, 24,
         "XML Parsing error|XML Parsing error inside file '" + path +
             "'.\nWarning: Unmatched end tag\nAt line 2, column 24.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        std::string file = path;
        if (std::string(c.name) == "missing file")
            file = missing;
        else
            Write("game.box", c.bytes);
        XMLParseResult r;
        XMLNode n = Load(file, "reports", &r);
        EXPECT_EQ(r.error, c.code);
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.column, c.column);
        ASSERT_EQ(messages_.size(), 1u);
        if (!c.message.empty()) {
            EXPECT_EQ(messages_[0], c.message);
        }
        EXPECT_NE(messages_[0].find(XmlErrorText(c.code)), std::string::npos);
        // Only a warning hands back a tree.
        EXPECT_EQ(n.IsNullNode(), c.code != 1);
    }
}

// A report that is there but is no file to read (a folder, a pipe) is named
// with the reason, never as a missing file, and nothing waits on the pipe.
TEST_F(XmlFileTest, AReportThatIsThereButCannotBeReadSaysWhy) {
    const std::string path = (dir_ / "game.box").string();
    const struct {
        const char* name;
        std::function<void()> place;
        const char* why;
    } cases[] = {
        {"a folder", [&path] { std::filesystem::create_directory(path); }, "a folder"},
        {"a pipe", [&path] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(path);
        c.place();
        XMLParseResult r;
        EXPECT_TRUE(Load(path, "report", &r).IsNullNode());
        EXPECT_EQ(r.error, XmlErrFileNotFound);
        EXPECT_EQ(r.reason, c.why);
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0], "XML Parsing error|XML Parsing error inside file '" + path +
                                    "'.\nError: File cannot be read: " + c.why + "\nAt line 0, column 0.\n");
    }
}

TEST_F(XmlFileTest, MessageGoesToThePlatformBoxWithoutSink) {
    ScriptedMessageBoxes boxes;
    ScopedMessageBoxes scope(&boxes);
    XMLParseResult r;
    std::string path = Write("game.box", "<report><text></x></report>");
    EXPECT_TRUE(LoadXmlDocument(path, "report", {}, &r).IsNullNode());
    EXPECT_EQ(r.error, XmlErrUnmatchedEndTag);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].caption, "XML Parsing error");
    EXPECT_EQ(boxes.Calls()[0].icon, MsgIcon::Error);
    EXPECT_EQ(boxes.Calls()[0].text.rfind("XML Parsing error inside file '" + path + "'.\n", 0), 0u);

    boxes.Clear();
    LoadXmlDocument(Write("ok.box", "<report><text/></report>"), "report");
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(XmlFileTest, LongFileNameKeepsMessageWithinLimit) {
    XMLParseResult r;
    r.error = XmlErrFirstTagNotFound;
    std::string longName = "/" + std::string(3000, 'd') + "/game.box";
    std::string text = FormatXmlLoadError(longName, "report", r);
    EXPECT_LT(text.size(), 2000u);
    EXPECT_NE(WithoutPathMarks(text).find("game.box'.\nError: First Tag not found\nAt line 0, column 0.\n"
                                          "First Tag should be 'report'.\n"),
              std::string::npos);
}

// A load's message holds at most 1999 characters (a buffer of 2000). The
// file's name is shortened only when the whole message would be longer: a
// message of exactly 1999 characters shows it whole, one with a name one
// character longer shows "..." and the name's end, and is 1999 long again.
// Both kinds of message: a parse error and a zero byte.
TEST_F(XmlFileTest, NameShortenedOnlyPastTheMessageLimit) {
    constexpr size_t kLimit = 1999;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"parse error", "<report><text></x></report>"},
        {"zero byte", std::string("<report><text/>\0</report>", 26)},
    };
    // A path of `length` characters to a file holding bytes, in folders of
    // its own under the test's folder.
    int made = 0;
    auto fileOfLength = [&](size_t length, const std::string& bytes) {
        std::string path = (dir_ / std::to_string(made++)).string();
        std::filesystem::create_directory(path);
        while (length - path.size() > 256) {
            path += "/" + std::string(200, 'd');
            std::filesystem::create_directory(path);
        }
        path += "/" + std::string(length - path.size() - 5, 'g') + ".box";
        return Write(path.substr(dir_.string().size() + 1), bytes);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XMLParseResult r;
        const std::string shortPath = Write("short.box", c.bytes);
        Load(shortPath, "report", &r);
        ASSERT_EQ(messages_.size(), 1u);
        const std::string caption = "XML Parsing error|";
        // The message without the name (which it holds once, between the two
        // marks of a path, which count towards the limit but are not shown).
        constexpr size_t kMarks = 2;
        const size_t others = messages_[0].size() - caption.size() - shortPath.size() + kMarks;

        const std::string fits = fileOfLength(kLimit - others, c.bytes);
        Load(fits, "report", &r);
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0].size() + kMarks, caption.size() + kLimit);
        EXPECT_NE(messages_[0].find(fits), std::string::npos);
        EXPECT_EQ(messages_[0].find("..."), std::string::npos);

        const std::string over = fileOfLength(kLimit - others + 1, c.bytes);
        Load(over, "report", &r);
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0].size() + kMarks, caption.size() + kLimit);
        EXPECT_EQ(messages_[0].find(over), std::string::npos);
        // "..." takes the place of the name's first four characters.
        EXPECT_NE(messages_[0].find("..." + over.substr(4)), std::string::npos);
    }
}

TEST_F(XmlFileTest, SampleReportFromTheWriter) {
    XMLParseResult r;
    XMLNode report = Load(std::string(MOXTN_TESTDATA_DIR) + "/viewer/parser/game.box", "report", &r);
    ASSERT_EQ(r.error, XmlErrNone);
    EXPECT_STREQ(report.ElementName(), "report");
    XMLNode titles = report.ChildByName("titles");
    ASSERT_EQ(titles.ChildElementCount(), 2);
    XMLNode title = titles.ChildAt(0);
    EXPECT_EQ(Dump(title), "title(font=Arial size=14 bold center=3.90 caption text=Box score: St. \xC9tienne & Co)");

    XMLNode table = report.ChildByName("table");
    EXPECT_EQ(table.ChildElementCount(), 4);
    EXPECT_EQ(Dump(table.ChildByName("ruler")), "ruler(lines=all tab(align=left width=20) tab(align=right width=6))");
    XMLNode row = table.ChildAt(3);
    EXPECT_EQ(Dump(row), "tr(td(text=M\xFCller, J\xF6rg) td(maxwidth=0.50 text=6-4 6-\"3\"))");
    EXPECT_EQ(Dump(report.ChildByName("page")), "page(titles)");
}

}  // namespace

namespace {

// What a load hands back and shows, and the character mode it leaves.
struct LoadOutcome {
    std::string dump;
    int code, line, column;
    std::vector<std::string> messages;
    bool utf8;
    bool operator==(const LoadOutcome&) const = default;
};

}  // namespace

class XmlEarlyLoadTest : public XmlFileTest {
protected:
    void TearDown() override {
        EndXmlDocumentLoad();
        XmlFileTest::TearDown();
    }
    LoadOutcome Outcome(const std::string& path, const char* root) {
        XMLParseResult r;
        std::string dump = Dump(Load(path, root, &r));
        return {dump, r.error, r.line, r.column, messages_, XmlCharModeUtf8()};
    }
};

TEST_F(XmlEarlyLoadTest, ALoadBegunEarlyGivesWhatALoadGivesThen) {
    std::string doc24 = "<r t=\"caf\xC3\xA9\"/>";
    doc24.resize(24, ' ');
    const struct {
        const char* name;
        std::string bytes;
        const char* root;
    } kCases[] = {
        {"utf-8", "<report><text text=\"caf\xC3\xA9\"/><text/></report>", "report"},
        {"short file, single-byte mode", doc24, "r"},
        {"utf-16", Utf16(u"<r a=\"\u00E9\"/>", false), "r"},
        {"warning", "<reports>\n<report><text></report>\n</reports>\n", "reports"},
        {"error", "<report>\n  <text text=\"a & b\"/>\n</report>\n", "report"},
        {"wrong root", "<report><text/></report>", "reports"},
        {"empty file", "", "report"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write("game.box", c.bytes);
        // The character mode left before each load is the other one, so that
        // a load that does not set it shows.
        SetXmlCharMode(true, false);
        const LoadOutcome direct = Outcome(path, c.root);
        SetXmlCharMode(true, !direct.utf8);
        BeginXmlDocumentLoad(path, c.root);
        const LoadOutcome early = Outcome(path, c.root);
        EXPECT_EQ(early.dump, direct.dump);
        EXPECT_EQ(early.code, direct.code);
        EXPECT_EQ(early.messages, direct.messages);
        EXPECT_TRUE(early == direct);
    }
}

TEST_F(XmlEarlyLoadTest, ALoadBegunEarlyIsNotTakenForAnotherFileRootOrAChangedFile) {
    const std::string a = Write("a.box", "<report><text text=\"first\"/></report>");
    const std::string b = Write("b.box", "<report><text text=\"other\"/></report>");
    const std::string missing = (dir_ / "missing.box").string();

    BeginXmlDocumentLoad(a, "report");
    Write("a.box", "<report><text text=\"changed since\"/></report>");
    EXPECT_EQ(Outcome(a, "report").dump, "report(text(text=changed since))");

    BeginXmlDocumentLoad(a, "report");
    EXPECT_EQ(Outcome(b, "report").dump, "report(text(text=other))");
    // Dropped: a later load of a reads it again.
    Write("a.box", "<report><text text=\"again\"/></report>");
    EXPECT_EQ(Outcome(a, "report").dump, "report(text(text=again))");

    BeginXmlDocumentLoad(a, "report");
    const LoadOutcome wrongRoot = Outcome(a, "reports");
    EXPECT_EQ(wrongRoot.code, XmlErrFirstTagNotFound);
    ASSERT_EQ(wrongRoot.messages.size(), 1u);

    BeginXmlDocumentLoad(missing, "report");
    const LoadOutcome none = Outcome(missing, "report");
    EXPECT_EQ(none.code, XmlErrFileNotFound);
    EXPECT_EQ(none.messages.size(), 1u);
    // Taken once: the next load reads the file again.
    BeginXmlDocumentLoad(a, "report");
    EXPECT_EQ(Outcome(a, "report").dump, "report(text(text=again))");
    Write("a.box", "<report><text text=\"after\"/></report>");
    EXPECT_EQ(Outcome(a, "report").dump, "report(text(text=after))");
}
