/*
 * Checks the XML writer byte for byte: how attribute values are cut, quoted and escaped, how
 * elements are laid out, and how text gathers in memory. The writer keeps its settings and nesting
 * level in the global gXmlWriter, so the fixture copies that state before each test and puts it
 * back afterwards. Within a test, escaping is chosen first, by a scope object or directly. Some
 * written values are also decoded again, by a small decoder here and by the program's own reader,
 * so that a fault shared by writer and reader would still show.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/XmlWriter.h"
#include "platform/core/XmlReader.h"

namespace {

// Collects what the writer functions print.
class Sink {
public:
    // Opened in the body, after the field initializers have run. The stream keeps the addresses of
    // data_ and size_, so a Sink must not be copied or moved.
    Sink() { file_ = open_memstream(&data_, &size_); }
    // The stream is closed first because closing may still write to the buffer. The buffer of
    // open_memstream belongs to the caller, hence the free.
    ~Sink() {
        if (file_) std::fclose(file_);
        std::free(data_);
    }
    FILE* file() { return file_; }
    std::string text() {
        // data_ and size_ are up to date only after a flush. The stream stays open, so a test can
        // print more and ask again.
        std::fflush(file_);
        return std::string(data_, size_);
    }

private:
    FILE* file_ = nullptr;
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

// The whole state is copied, so a test may change any setting without undoing it.
class XmlWriterTest : public ::testing::Test {
protected:
    void SetUp() override { saved = gXmlWriter; }
    void TearDown() override { gXmlWriter = saved; }
    XmlWriterState saved;
};

// What an XML reader makes of a quoted attribute text.
std::string DecodeAttr(const std::string& quoted) {
    // Drops the quotes at both ends, whichever kind they are.
    std::string in = quoted.substr(1, quoted.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '&') {
            out += in[i];
            continue;
        }
        std::size_t semi = in.find(';', i);
        // The name between "&" and ";": "#233" for "&#233;", which becomes the single byte 0xE9.
        std::string ref = in.substr(i + 1, semi - i - 1);
        if (ref == "amp")
            out += '&';
        else if (ref == "lt")
            out += '<';
        else if (ref == "gt")
            out += '>';
        else if (ref == "quot")
            out += '"';
        else if (ref == "apos")
            out += '\'';
        else if (ref.size() > 1 && ref[0] == '#' && ref[1] == 'x')
            out += static_cast<char>(std::stoi(ref.substr(2), nullptr, 16));
        else if (ref.size() > 1 && ref[0] == '#')
            out += static_cast<char>(std::stoi(ref.substr(1)));
        else
            ADD_FAILURE() << "unknown reference &" << ref << ";";
        // Moves to the semicolon; the loop's step then goes past it.
        i = semi;
    }
    return out;
}

// The value of attribute "v" of the one element of a document, read back
// through the program's XML reader.
std::string ReadBack(const std::string& attrText) {
    std::string value;
    XmlEventReader reader;
    // The handler must be set before Parse, which calls it while reading.
    reader.OnBegin = [&](const std::string&, const XmlAttributes& attrs) { value = attrs.Get("v"); };
    XmlParseResult r = reader.Parse("<R v=" + attrText + "/>");
    EXPECT_TRUE(r.rootClosed) << r.message << " in " << attrText;
    return value;
}

struct AttrCase {
    const char* value;
    const char* written;  // quotes included
};

// A complete reference stays as it is, and any other "&" is escaped. To count as complete it needs
// one of XML's five names or a number that can be a character: 1114112 is one past the highest
// code point, 1114111. A value holding a double quote is written in single quotes, and blanks at
// the end are dropped.
TEST_F(XmlWriterTest, EscapingTable) {
    XmlEscapeScope escape;
    const AttrCase cases[] = {
        {"&\"<>", "'&amp;&quot;&lt;&gt;'"},
        {"a &amp; b", "\"a &amp; b\""},
        {"caf&#233; &#xE9; &lt;&gt;&quot;&apos;", "\"caf&#233; &#xE9; &lt;&gt;&quot;&apos;\""},
        {"AT&T", "\"AT&amp;T\""},
        {"&", "\"&amp;\""},
        {"&#", "\"&amp;#\""},
        {"&#;", "\"&amp;#;\""},
        {"&#12a;", "\"&amp;#12a;\""},
        {"&#x;", "\"&amp;#x;\""},
        {"&#0;", "\"&amp;#0;\""},
        {"&#1114112;", "\"&amp;#1114112;\""},
        {"&ampx", "\"&amp;ampx\""},
        {"&amp", "\"&amp;amp\""},
        {"&nbsp;", "\"&amp;nbsp;\""},
        {"caf\xe9", "\"caf&#233;\""},
        {"a\tb", "\"a&#9;b\""},
        {"\x7f~", "\"\x7f~\""},
        {"It's", "\"It's\""},
        {"say \"it's\"", "'say &quot;it&#39;s&quot;'"},
        {"   ", "\"\""},
        {"x  ", "\"x\""},
        {"", "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(XmlAttrText(c.value), c.written) << "'" << c.value << "'";
}

// Without escaping, the choice of quotes alone keeps the value readable: single ones around a
// value with double quotes, and "&quot;" only when it holds both kinds.
TEST_F(XmlWriterTest, RawValuesWithEscapingOff) {
    XmlEscapeScope plain(false);
    const AttrCase cases[] = {
        {"AT&T <x>", "\"AT&T <x>\""},
        {"&amp;", "\"&amp;\""},
        {"caf\xe9", "\"caf\xe9\""},
        {"say \"hi\"", "'say \"hi\"'"},
        {"it's \"x\"", "\"it's &quot;x&quot;\""},  // both quotes: stays readable
        {"It's", "\"It's\""},
        {"   ", "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(XmlAttrText(c.value), c.written) << "'" << c.value << "'";
    EXPECT_EQ(ReadBack(XmlAttrText("it's \"x\"")), "it's \"x\"");
}

TEST_F(XmlWriterTest, ValueIsCutBeforeEscaping) {
    XmlEscapeScope escape;
    // The reference would straddle the width: its "&" is escaped, nothing is split.
    std::string value = std::string(510, 'a') + "&amp;";
    // The first 511 bytes are kept: 510 letters and a lone "&", which is then escaped. The result
    // only looks as if the reference had been kept whole.
    EXPECT_EQ(XmlAttrText(value.c_str()), "\"" + std::string(510, 'a') + "&amp;\"");
    std::string longValue(600, '<');
    std::string written = XmlAttrText(longValue.c_str());
    // The limit counts bytes of the value, not of the output: 511 times "&lt;" is 2044 characters
    // between the quotes.
    EXPECT_EQ(DecodeAttr(written), std::string(511, '<'));
    // A blank at the cut is trimmed.
    std::string blanks = std::string(500, 'b') + std::string(20, ' ') + "tail";
    // The cut at 511 leaves 500 letters and 11 blanks, and the trim after it takes the blanks.
    EXPECT_EQ(XmlAttrText(blanks.c_str()), "\"" + std::string(500, 'b') + "\"");
}

TEST_F(XmlWriterTest, EveryByteReadsBackUnchanged) {
    XmlEscapeScope escape;
    std::string all;
    // Starts at 1 because a zero byte would end the C string.
    for (int b = 1; b <= 255; ++b) all += static_cast<char>(b);
    std::string written = XmlAttrText(all.c_str());
    EXPECT_EQ(written.front(), '\'');  // the value holds a double quote
    // Read as unsigned char, since a signed char would turn bytes above 127 negative. Control
    // characters and high bytes must have become references to pass.
    for (unsigned char c : written.substr(1, written.size() - 2)) {
        EXPECT_TRUE(c >= 32 && c <= 127) << int(c);
        EXPECT_NE(c, '<');
    }
    EXPECT_EQ(DecodeAttr(written), all);
    EXPECT_EQ(ReadBack(written), all);
    // Already escaped text stays as it is (and reads as what it stands for).
    EXPECT_EQ(ReadBack(XmlAttrText("R&amp;D &#233;")), "R&D \xe9");
}

TEST_F(XmlWriterTest, ViewerEscapingReplacesEveryAmpersand) {
    XmlEscapeScope escape;
    // Set directly in the global state; TearDown puts it back.
    gXmlWriter.viewerEscaping = true;
    EXPECT_EQ(XmlAttrText("a &amp; &#233; <\xe9>"), "\"a &amp;amp; &amp;#233; &lt;\xe9&gt;\"");
}

// In this mode even a complete reference has its "&" escaped, while control characters and high
// bytes go out raw. Quotes are chosen as in the normal mode.
TEST_F(XmlWriterTest, ViewerEscapingTable) {
    XmlEscapeScope escape;
    gXmlWriter.viewerEscaping = true;
    const AttrCase cases[] = {
        {"&#xE9; &lt;", "\"&amp;#xE9; &amp;lt;\""},
        {"a\tb\x01", "\"a\tb\x01\""},  // no character references at all
        {"caf\xe9 \xff", "\"caf\xe9 \xff\""},
        {"say \"it's\"", "'say &quot;it&#39;s&quot;'"},
        {"It's", "\"It's\""},
        {"<b> ", "\"&lt;b&gt;\""},
    };
    for (const auto& c : cases) EXPECT_EQ(XmlAttrText(c.value), c.written) << "'" << c.value << "'";
}

// Values of every length up to past two words, with a double quote at each
// place or none: the value is copied whole and the quotes follow it.
TEST_F(XmlWriterTest, PlainValuesOfEveryLengthAndQuotePlace) {
    XmlEscapeScope plain(false);
    for (std::size_t n = 1; n <= 40; ++n) {
        std::string value;
        for (std::size_t i = 0; i < n; ++i) value += static_cast<char>('a' + i % 26);
        SCOPED_TRACE("length " + std::to_string(n));
        EXPECT_EQ(XmlAttrText(value.c_str()), "\"" + value + "\"");
        for (std::size_t at = 0; at < n; ++at) {
            std::string quoted = value;
            // Replaces a letter instead of adding one, so the length stays n while the quote moves
            // through each place.
            quoted[at] = '"';
            ASSERT_EQ(XmlAttrText(quoted.c_str()), "'" + quoted + "'") << "quote at " << at;
        }
    }
}

// A buffer's text holds the primitives' bytes and whatever else is printed
// into its stream in the order they were written, also past the room it
// started with; a buffer made while another is open collects its own text.
TEST_F(XmlWriterTest, TextBufferKeepsEveryByteInOrder) {
    // Set separately, because XmlWriterReset does not touch escaping. The reset turns on the
    // quoted integers the expected text needs.
    XmlSetEscaping(false);
    XmlWriterReset();
    std::string expected;
    XmlTextBuffer outer;
    FILE* f = outer.file();
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 400; ++i) {
        XmlOpenElement(f, "item");
        XmlIntAttr(f, "n", i);
        // Printed straight into the stream between two primitives: neither side may hold back
        // bytes and change the order.
        std::fprintf(f, " p=\"%d\"", i);
        XmlStrAttr(f, "text", std::string(i % 60, 'x'));
        XmlCloseLeaf(f, "item");
        expected += "<item n=\"" + std::to_string(i) + "\" p=\"" + std::to_string(i) + "\" text=\"" +
                    std::string(i % 60, 'x') + "\"></item>\r\n";
        // The item above is closed, so the level is back at 0 and the inner element gets no
        // indent.
        if (i == 200) {
            XmlTextBuffer inner;
            XmlOpenElement(inner.file(), "inner");
            XmlCloseElement(inner.file(), "");
            EXPECT_EQ(inner.View(), "<inner/>\r\n");
        }
    }
    EXPECT_EQ(outer.View(), expected);
    EXPECT_EQ(outer.Text(), expected);
}

TEST_F(XmlWriterTest, EscapeScopeRestoresThePreviousValue) {
    XmlSetEscaping(false);
    {
        XmlEscapeScope outer;
        EXPECT_TRUE(gXmlWriter.escaping);
        {
            XmlEscapeScope inner;
            EXPECT_TRUE(gXmlWriter.escaping);
        }
        EXPECT_TRUE(gXmlWriter.escaping);  // still inside the outer scope
        // The return value is read before the scope ends, so the lambda gives false, and leaving
        // it then restores true.
        auto earlyReturn = [] {
            XmlEscapeScope scope(false);
            return gXmlWriter.escaping;
        };
        EXPECT_FALSE(earlyReturn());
        EXPECT_TRUE(gXmlWriter.escaping);
    }
    EXPECT_FALSE(gXmlWriter.escaping);
    // XmlSetEscaping returns the setting it replaces: false here, then the true just set.
    EXPECT_FALSE(XmlSetEscaping(true));
    EXPECT_TRUE(XmlSetEscaping(false));
}

TEST_F(XmlWriterTest, ResetLeavesEscapingAlone) {
    gXmlWriter = XmlWriterState{};
    gXmlWriter.level = 5;
    gXmlWriter.indentWidth = 4;
    gXmlWriter.escaping = true;
    XmlWriterReset();
    EXPECT_EQ(gXmlWriter.level, 0);
    EXPECT_EQ(gXmlWriter.indentWidth, 2);
    EXPECT_TRUE(gXmlWriter.indenting);
    EXPECT_TRUE(gXmlWriter.quotedInts);
    EXPECT_TRUE(gXmlWriter.escaping);
}

TEST_F(XmlWriterTest, DocumentLayout) {
    XmlSetEscaping(false);
    XmlWriterReset();
    Sink sink;
    FILE* f = sink.file();
    XmlOpenElement(f, "Teams");
    XmlIntAttr(f, "Count", 2);
    // The writer does not end a start tag by itself: the caller prints ">" before any content.
    std::fputs(">\r\n", f);
    XmlOpenElement(f, "Team");
    XmlStrAttr(f, "Id", "AB12  ");
    XmlCharAttr(f, "Sex", 'M');
    XmlCharAttr(f, "Div", ' ');
    XmlFlagAttr(f, "Home");
    XmlContentIndent(f, 8);
    XmlIntAttr(f, "Wins", -3);
    // An empty name closes the element as "/>"; a name writes the full end tag.
    XmlCloseElement(f, "");
    XmlOpenElement(f, "Team");
    XmlStrAttr(f, "Id", "CD");
    std::fputs(">", f);
    XmlCloseElement(f, "Team");
    EXPECT_EQ(gXmlWriter.level, 1);
    // The end tag's indent is the caller's task too. At level 1 it is (1 - 1) * 2 = 0 blanks.
    XmlIndent(f);
    XmlCloseElement(f, "Teams");
    EXPECT_EQ(gXmlWriter.level, 0);
    EXPECT_EQ(sink.text(),
              "<Teams Count=\"2\">\r\n"
              "  <Team Id=\"AB12\" Sex=\"M\" Div=\"\" Home\r\n"
              "           Wins=\"-3\"/>\r\n"  // indent, 8 blanks, the attribute's blank
              "  <Team Id=\"CD\"></Team>\r\n"
              "</Teams>\r\n");
}

// A fresh state differs from a reset one: integers have no quotes, and there is neither indent nor
// line break.
TEST_F(XmlWriterTest, StartStateIntegersBareAndNoIndent) {
    gXmlWriter = XmlWriterState{};
    Sink sink;
    XmlOpenElement(sink.file(), "A");
    XmlOpenElement(sink.file(), "B");
    XmlIntAttr(sink.file(), "n", 7);
    EXPECT_EQ(sink.text(), "<A<B n=7");
    // Indenting is turned on so that only the level can keep the next call silent.
    gXmlWriter.indenting = true;
    gXmlWriter.level = 0;
    XmlIndent(sink.file());  // level - 1 below 0 writes nothing
    EXPECT_EQ(sink.text(), "<A<B n=7");
}

}  // namespace
