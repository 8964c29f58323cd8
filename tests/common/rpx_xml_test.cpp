// The report XML writer: one document that uses every operation.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/RpxXml.h"
#include "common/XmlWriter.h"
#include "tests/support/MemoryFile.h"

namespace {

using testsupport::WrittenText;

// Compares one whole report byte for byte, so a change in attribute order, indentation or line
// ends shows up here. Nesting adds two spaces per level and lines end in CR LF.
TEST(RpxXmlTest, GoldenDocument) {
    // Starts with escaping off, yet the expected text holds entities: escaping is on while the
    // report is open, and the closing check sees it off again.
    XmlSetEscaping(false);
    const std::string doc = WrittenText([](std::FILE* f) {
        // The writer is a global shared by these tests, so Reset clears nesting and pending font
        // values left by an earlier one.
        RpxXml& x = gRpxXml;
        x.Reset();
        // Values set in x.font wait for the next element that takes a font, here the report tag,
        // and are then used up.
        x.font.SetName("Arial");
        x.font.size = 10;
        x.OpenReport(f);
        // For the style switches 1 writes the word, 0 writes its "no" form and -1 writes nothing,
        // giving "bold noitalic".
        x.Font(f, "_default_", 9, 1, 0, -1);
        x.OpenTitles(f);
        x.font.bold = 1;
        // The centre argument is translated: "1" becomes "1/2", "no" an empty value, "3.90" stays
        // as it is and a blank drops the attribute. A text holding a double quote is put in single
        // quotes, with the quote escaped as well.
        x.Title(f, "Season & \"Stats\"", "1", true);
        x.Title(f, "Left", "no");
        x.Title(f, "At", "3.90");
        x.Title(f, "Here", " ");
        x.CloseTitles(f);
        x.font.italic = 0;
        x.font.underline = 1;
        // Byte E9 is 14 * 16 + 9 = 233, hence the numeric entity &#233; in the output.
        x.Text(f, "Caf\xE9 <b>", true, "3.90");
        x.Indent(f, "0.15");
        // Padding and border are not set here, so the "2" and "none" in the output are the
        // defaults of RpxTable.
        RpxTable t;
        t.rows = 2;
        t.shading = 3;
        t.shadecolor = "silver";
        x.OpenTable(f, t);
        x.OpenRuler(f, "all");
        x.Tab(f, 20, kRpxAlignLeft);
        x.Tab(f, 5, kRpxAlignCenter);
        x.Tab(f, 6, kRpxAlignRight);
        x.CloseRuler(f);
        // Set before the row opens, so the size lands on the trh tag and not on its cells.
        x.font.size = 8;
        x.OpenHeaderRow(f);
        x.HeaderCell(f, "Name", "gray");
        x.HeaderCellInt(f, 42);
        x.CloseHeaderRow(f);
        x.OpenRow(f);
        RpxRulerScheme r;
        r.Set("boxedge");
        std::strcpy(r.top, ".0.3.");
        x.ReRuler(f, r);
        // Set after the row opened, so only the first cell carries it.
        x.font.size = 10;
        x.Cell(f, "O'Neil & Co", "", "1.50");
        x.Cell(f, "say \"hi\"", "cream");
        x.CloseRow(f);
        x.CloseTable(f);
        // The flags choose which attributes appear, and each chosen one gets the same value.
        x.SaveCoord(f, kRpxCoordX | kRpxCoordY, 3);
        x.RestoreCoord(f, kRpxCoordY | kRpxCoordYmax, 4, 2);
        x.Page(f, true);
        x.Page(f);
        // Zero leaves the attribute out and writes a bare tag.
        x.Lpi(f, 0);
        x.Lpi(f, 8);
        // One call writes a complete table with its ruler, one tab, one row and one bold cell.
        RpxWriteTextTable(f, "Box", 30, 1, kRpxAlignCenter, 5, 0);
        x.CloseReport(f);
    });
    const std::string expected =
        "<report font=\"Arial\" size=\"10\">\r\n"
        "  <font font=\"_default_\" size=\"9\" bold noitalic/>\r\n"
        "  <titles>\r\n"
        "    <title bold center=\"1/2\" caption text='Season &amp; &quot;Stats&quot;'/>\r\n"
        "    <title center=\"\" text=\"Left\"/>\r\n"
        "    <title center=\"3.90\" text=\"At\"/>\r\n"
        "    <title text=\"Here\"/>\r\n"
        "  </titles>\r\n"
        "  <text noitalic underline center=\"3.90\" hover text=\"Caf&#233; &lt;b&gt;\"/>\r\n"
        "  <indent x=\"0.15\"/>\r\n"
        "  <table rows=\"2\" shading=\"3\" padding=\"2\" border=\"none\" shadecolor=\"silver\">\r\n"
        "    <ruler lines=\"all\">\r\n"
        "      <tab align=\"left\" width=\"20\"/>\r\n"
        "      <tab align=\"center\" width=\"5\"/>\r\n"
        "      <tab align=\"right\" width=\"6\"/>\r\n"
        "    </ruler>\r\n"
        "    <trh size=\"8\">\r\n"
        "      <th shadecolor=\"gray\" text=\"Name\"/>\r\n"
        "      <th text=\"42\"/>\r\n"
        "    </trh>\r\n"
        "    <tr>\r\n"
        "      <reruler scheme=\"boxedge\" top=\".0.3.\"/>\r\n"
        "      <td size=\"10\" maxwidth=\"1.50\" text=\"O'Neil &amp; Co\"/>\r\n"
        "      <td shadecolor=\"cream\" text='say &quot;hi&quot;'/>\r\n"
        "    </tr>\r\n"
        "  </table>\r\n"
        "  <coord save x=\"3\" y=\"3\"/>\r\n"
        "  <coord restore y=\"4\" num=\"2\" ymax=\"4\"/>\r\n"
        "  <page titles/>\r\n"
        "  <page/>\r\n"
        "  <lpi/>\r\n"
        "  <lpi lpi=\"8\"/>\r\n"
        "  <table padding=\"5\" border=\"all\">\r\n"
        "    <ruler>\r\n"
        "      <tab align=\"center\" width=\"30\"/>\r\n"
        "    </ruler>\r\n"
        "    <tr>\r\n"
        "      <td bold text=\"Box\"/>\r\n"
        "    </tr>\r\n"
        "  </table>\r\n"
        "</report>\r\n";
    EXPECT_EQ(doc, expected);
    EXPECT_FALSE(gXmlWriter.escaping);  // put back as it was
}

// No report is opened here, so after Reset the cells start at the margin.
TEST(RpxXmlTest, PendingFontAppliesToOneElementOnly) {
    const std::string out = WrittenText([](std::FILE* f) {
        gRpxXml.Reset();
        gRpxXml.font.size = 10;
        gRpxXml.Cell(f, "a");
        gRpxXml.Cell(f, "b");
    });
    EXPECT_EQ(out, "<td size=\"10\" text=\"a\"/>\r\n<td text=\"b\"/>\r\n");
}

// A report writer that stopped half-way leaves the writer nested and a font
// pending; the next report starts at the margin without them.
TEST(RpxXmlTest, ResetStartsAFreshDocument) {
    const std::string out = WrittenText([](std::FILE* f) {
        gRpxXml.Reset();
        gRpxXml.OpenReport(f);
        gRpxXml.OpenTable(f, RpxTable{});
        gRpxXml.font.SetName("Arial");
        gRpxXml.font.bold = 0;
        gRpxXml.Reset();
        EXPECT_TRUE(gXmlWriter.escaping);  // Reset leaves the switch alone
        // Since Reset does not touch the escaping switch, this close is what puts it back before
        // the next report opens.
        gRpxXml.CloseReport(f);
        gRpxXml.Reset();
        gRpxXml.OpenReport(f);
        gRpxXml.Text(f, "x");
        gRpxXml.CloseReport(f);
    });
    // Finds the last opening tag, skipping the abandoned first report; closing tags cannot match
    // because of their slash.
    const std::size_t second = out.rfind("<report");
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(out.substr(second), "<report>\r\n  <text text=\"x\"/>\r\n</report>\r\n");
}

// Counterpart of the golden test: a CloseReport that simply switched escaping off would pass there
// and fail here.
TEST(RpxXmlTest, EscapingSwitchIsRestoredWhenItWasOn) {
    XmlSetEscaping(true);
    WrittenText([](std::FILE* f) {
        gRpxXml.Reset();
        gRpxXml.OpenReport(f);
        gRpxXml.CloseReport(f);
    });
    EXPECT_TRUE(gXmlWriter.escaping);
    // The switch is global too, so it is turned off again for later tests.
    XmlSetEscaping(false);
}

}  // namespace
