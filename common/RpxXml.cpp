/*
 * Writes the elements of a report as XML through the XmlWriter functions, on a file the caller
 * passes in. An element with children is opened by one call and closed by another, so the calls
 * must nest as the elements do; the others are written whole in one call. Font settings placed in
 * the shared gRpxXml.font wait there until the next element that carries font attributes, which
 * writes them and clears them. The free functions at the end build larger pieces from these calls
 * on gRpxXml.
 */
#include "common/RpxXml.h"

#include "common/StartOrder.h"
#include "common/StrUtils.h"
#include "common/XmlWriter.h"

// Built in its place among the program's globals (common/StartOrder.h).
RpxXml gRpxXml MOX_START_ORDER(kStartRpxXml);

namespace {

// A blank value leaves the attribute out altogether, so an element carries just what its caller
// filled in.
void StrAttrIfSet(std::FILE* file, const char* name, const std::string& value) {
    if (!StrIsBlank(value)) XmlStrAttr(file, name, value);
}

// Takes the fixed character fields, such as a table's border or the sides of a ruler scheme,
// without building a string for them.
void StrAttrIfSet(std::FILE* file, const char* name, const char* value) {
    if (!StrIsBlank(value)) XmlStrAttr(file, name, value);
}

// A flag has three states: -1 writes nothing, 0 writes the off word and any other value the on
// word. Setting it back to -1 keeps it from being repeated on the next element.
void FlagPair(std::FILE* file, std::int32_t& value, const char* on, const char* off) {
    if (value == -1) return;
    XmlFlagAttr(file, value != 0 ? on : off);
    value = -1;
}

// The x and y slot attributes of a "coord" element.
void CoordSlots(std::FILE* file, int flags, int slot) {
    // Both flags may be set, and then x and y get the same slot number.
    if (flags & kRpxCoordX) XmlIntAttr(file, "x", slot);
    if (flags & kRpxCoordY) XmlIntAttr(file, "y", slot);
}

}  // namespace

// An empty name and -1 are the unset marks WriteFontAttributes tests for; 0 would not do, as it
// asks for "nobold" and the like.
void RpxFontSpecs::Clear() {
    name[0] = '\0';
    size = bold = italic = underline = -1;
}

void RpxFontSpecs::SetName(const std::string& font) { CopyField(name, font); }

// Empties the sides as well, so a side must be filled in after this call, as RpxReRuleRows does.
void RpxRulerScheme::Set(const std::string& value) {
    CopyField(scheme, value);
    top[0] = bot[0] = ls[0] = rs[0] = vert[0] = horiz[0] = '\0';
}

// Drops font settings still waiting, which would otherwise land on the first element of the next
// report.
void RpxXml::Reset() {
    font.Clear();
    XmlWriterReset();
}

// Must be called while a start tag is open, between XmlOpenElement and the call that ends the tag.
// What it writes it also unsets: with bold 1 and size 9 waiting, the next row gets both and the
// cell after it neither.
void RpxXml::WriteFontAttributes(std::FILE* file) {
    if (font.name[0] != '\0') {
        XmlStrAttr(file, "font", font.name);
        font.name[0] = '\0';
    }
    if (font.size != -1) {
        XmlIntAttr(file, "size", font.size);
        font.size = -1;
    }
    FlagPair(file, font.bold, "bold", "nobold");
    FlagPair(file, font.italic, "italic", "noitalic");
    FlagPair(file, font.underline, "underline", "nounderline");
}

void RpxXml::OpenReport(std::FILE* file, const RpxMargins* margins, const RpxPageSetup* page, const RpxPen* pen) {
    // The former setting is held in a single member until CloseReport puts it back, so a second
    // report opened before that would overwrite it.
    keptEscaping_ = XmlSetEscaping(true);
    XmlOpenElement(file, "report");
    WriteFontAttributes(file);
    if (margins) {
        // Margins are cut to their first eight bytes; an empty one stays empty and writes no
        // attribute.
        StrAttrIfSet(file, "margintop", margins->top.substr(0, 8));
        StrAttrIfSet(file, "marginleft", margins->left.substr(0, 8));
        StrAttrIfSet(file, "marginbottom", margins->bottom.substr(0, 8));
        StrAttrIfSet(file, "marginright", margins->right.substr(0, 8));
    }
    if (page) {
        if (page->landscape) XmlFlagAttr(file, "landscape");
        if (page->legal) XmlStrAttr(file, "paper", "legal");
    }
    if (pen) {
        if (pen->shadeval != 0) XmlIntAttr(file, "shadeval", pen->shadeval);
        if (pen->penwidth != 0) XmlIntAttr(file, "penwidth", pen->penwidth);
    }
    XmlEndStartTag(file);
}

void RpxXml::CloseReport(std::FILE* file) {
    XmlCloseParent(file, "report");
    XmlSetEscaping(keptEscaping_);
}

// Replaces whatever font settings were waiting, then writes them at once, so none are left for the
// element that follows. An empty name or a -1 leaves its attribute out.
void RpxXml::Font(std::FILE* file, const std::string& name, int size, int bold, int italic, int underline) {
    font.SetName(name);
    font.size = size;
    font.bold = bold;
    font.italic = italic;
    font.underline = underline;
    XmlOpenElement(file, "font");
    WriteFontAttributes(file);
    XmlCloseElement(file, "");
}

void RpxXml::OpenTitles(std::FILE* file) {
    XmlOpenElement(file, "titles");
    XmlEndStartTag(file);
}

void RpxXml::CloseTitles(std::FILE* file) { XmlCloseParent(file, "titles"); }

void RpxXml::Title(std::FILE* file, const std::string& text, const std::string& center, bool caption) {
    XmlOpenElement(file, "title");
    WriteFontAttributes(file);
    if (!StrIsBlank(center)) {
        // Two values are shorthand: "1" becomes "1/2" and "no" an empty value, which differs from
        // a blank center, where no attribute is written. Text passes its center on without this
        // translation.
        if (center == "1")
            XmlStrAttr(file, "center", "1/2");
        else if (center == "no")
            XmlStrAttr(file, "center", "");
        else
            XmlStrAttr(file, "center", center);
    }
    if (caption) XmlFlagAttr(file, "caption");
    XmlStrAttr(file, "text", text);
    XmlCloseElement(file, "");
}

void RpxXml::Text(std::FILE* file, const std::string& text, bool hover, const std::string& center) {
    XmlOpenElement(file, "text");
    WriteFontAttributes(file);
    StrAttrIfSet(file, "center", center);
    if (hover) XmlFlagAttr(file, "hover");
    XmlStrAttr(file, "text", text);
    XmlCloseElement(file, "");
}

void RpxXml::OpenTable(std::FILE* file, const RpxTable& table) {
    XmlOpenElement(file, "table");
    WriteFontAttributes(file);
    // Zero stands for not given in these four numbers, so a table cannot ask for an explicit 0.
    if (table.rows != 0) XmlIntAttr(file, "rows", table.rows);
    if (table.cols != 0) XmlIntAttr(file, "cols", table.cols);
    if (table.shading != 0) XmlIntAttr(file, "shading", table.shading);
    if (table.padding != 0) XmlIntAttr(file, "padding", table.padding);
    StrAttrIfSet(file, "border", table.border);
    StrAttrIfSet(file, "shadecolor", table.shadecolor);
    XmlEndStartTag(file);
}

void RpxXml::CloseTable(std::FILE* file) { XmlCloseParent(file, "table"); }

void RpxXml::OpenRuler(std::FILE* file, const std::string& lines) {
    XmlOpenElement(file, "ruler");
    StrAttrIfSet(file, "lines", lines);
    XmlEndStartTag(file);
}

void RpxXml::CloseRuler(std::FILE* file) { XmlCloseParent(file, "ruler"); }

void RpxXml::Tab(std::FILE* file, int width, int alignment) {
    XmlOpenElement(file, "tab");
    // Any alignment other than left or center comes out as "right".
    const char* align = alignment == kRpxAlignLeft ? "left" : alignment == kRpxAlignCenter ? "center" : "right";
    XmlStrAttr(file, "align", align);
    XmlIntAttr(file, "width", width);
    XmlCloseElement(file, "");
}

void RpxXml::OpenHeaderRow(std::FILE* file) {
    XmlOpenElement(file, "trh");
    WriteFontAttributes(file);
    XmlEndStartTag(file);
}

void RpxXml::CloseHeaderRow(std::FILE* file) { XmlCloseParent(file, "trh"); }

void RpxXml::HeaderCell(std::FILE* file, const std::string& text, const std::string& shadecolor) {
    XmlOpenElement(file, "th");
    WriteFontAttributes(file);
    StrAttrIfSet(file, "shadecolor", shadecolor);
    XmlStrAttr(file, "text", text);
    XmlCloseElement(file, "");
}

void RpxXml::HeaderCellInt(std::FILE* file, int number, const std::string& shadecolor) {
    HeaderCell(file, std::to_string(number), shadecolor);
}

void RpxXml::OpenRow(std::FILE* file) {
    XmlOpenElement(file, "tr");
    WriteFontAttributes(file);
    XmlEndStartTag(file);
}

void RpxXml::CloseRow(std::FILE* file) { XmlCloseParent(file, "tr"); }

void RpxXml::Cell(std::FILE* file, const std::string& text, const std::string& shadecolor,
                  const std::string& maxwidth) {
    XmlOpenElement(file, "td");
    WriteFontAttributes(file);
    StrAttrIfSet(file, "shadecolor", shadecolor);
    StrAttrIfSet(file, "maxwidth", maxwidth);
    XmlStrAttr(file, "text", text);
    XmlCloseElement(file, "");
}

void RpxXml::ReRuler(std::FILE* file, const RpxRulerScheme& scheme) {
    XmlOpenElement(file, "reruler");
    StrAttrIfSet(file, "scheme", scheme.scheme);
    StrAttrIfSet(file, "top", scheme.top);
    StrAttrIfSet(file, "bot", scheme.bot);
    StrAttrIfSet(file, "ls", scheme.ls);
    StrAttrIfSet(file, "rs", scheme.rs);
    StrAttrIfSet(file, "vert", scheme.vert);
    StrAttrIfSet(file, "horiz", scheme.horiz);
    XmlCloseElement(file, "");
}

// Of the flags, x and y count here; kRpxCoordYmax has an effect in RestoreCoord alone.
void RpxXml::SaveCoord(std::FILE* file, int flags, int slot) {
    XmlOpenElement(file, "coord");
    XmlFlagAttr(file, "save");
    CoordSlots(file, flags, slot);
    XmlCloseElement(file, "");
}

void RpxXml::RestoreCoord(std::FILE* file, int flags, int slot, int count) {
    XmlOpenElement(file, "coord");
    XmlFlagAttr(file, "restore");
    CoordSlots(file, flags, slot);
    // The slot number goes out as ymax, with count beside it as num. For example, kRpxCoordX and
    // kRpxCoordYmax with slot 2 and count 3 give x 2, num 3 and ymax 2. Without this flag count is
    // ignored.
    if (flags & kRpxCoordYmax) {
        XmlIntAttr(file, "num", count);
        XmlIntAttr(file, "ymax", slot);
    }
    XmlCloseElement(file, "");
}

void RpxXml::Indent(std::FILE* file, const std::string& x) {
    XmlOpenElement(file, "indent");
    XmlStrAttr(file, "x", x);
    XmlCloseElement(file, "");
}

void RpxXml::Page(std::FILE* file, bool titles) {
    XmlOpenElement(file, "page");
    if (titles) XmlFlagAttr(file, "titles");
    XmlCloseElement(file, "");
}

void RpxXml::Lpi(std::FILE* file, int lpi) {
    XmlOpenElement(file, "lpi");
    // Zero or less writes the element without a value.
    if (lpi > 0) XmlIntAttr(file, "lpi", lpi);
    XmlCloseElement(file, "");
}

// Starts from the scheme "none" with all sides empty, then turns on at most one side: the bottom
// for kBelow, the top for kAbove. Any other value leaves plain "none".
void RpxReRuleRows(std::FILE* file, RpxRowRules rules) {
    RpxRulerScheme scheme;
    scheme.Set("none");
    if (rules == RpxRowRules::kBelow) CopyField(scheme.bot, "all");
    if (rules == RpxRowRules::kAbove) CopyField(scheme.top, "all");
    gRpxXml.ReRuler(file, scheme);
}

// Writes a table of one column and one row holding text. Font settings already waiting in gRpxXml
// go to the table element, the first one opened here.
void RpxWriteTextTable(std::FILE* file, const std::string& text, int width, int bold, int alignment, int padding,
                       int shading) {
    RpxTable table;
    CopyField(table.border, "all");
    table.padding = padding;
    table.shading = shading;
    gRpxXml.OpenTable(file, table);
    gRpxXml.OpenRuler(file);
    gRpxXml.Tab(file, width, alignment);
    gRpxXml.CloseRuler(file);
    gRpxXml.OpenRow(file);
    // Set after OpenRow, which would otherwise take it for the row's own tag; here it reaches the
    // cell. A bold of -1 writes no attribute.
    gRpxXml.font.bold = bold;
    gRpxXml.Cell(file, text);
    gRpxXml.CloseRow(file);
    gRpxXml.CloseTable(file);
}
