// Tables of the report renderer: rulers of tab stops, header rows and rows of
// cells, row shading and re-ruling of box lines.
#include "viewer/ReportRenderer.h"

#include "platform/core/AsciiCase.h"
#include "viewer/ReportAttrs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

using report_attrs::AttrName;
using report_attrs::AttrValue;
using report_attrs::kNarrowFont;

// A number that matches none of the listed modes comes back as kUnknown, so the switch in
// RenderCell has a case for whatever a report contains.
RowShading RowShadingOf(int shading) {
    const auto mode = static_cast<RowShading>(shading);
    switch (mode) {
        case RowShading::kNone:
        case RowShading::kEveryRow:
        case RowShading::kOddRows:
        case RowShading::kThreeRows: return mode;
        case RowShading::kUnknown: break;
    }
    return RowShading::kUnknown;
}

// RenderTable calls this before it reads attributes, so an attribute the table leaves out means no
// lines, no shading or no padding instead of the previous table's value.
void ReportRenderer::ResetTableState() {
    tableBold = false;
    rowCounter = 0;
    columnCounter = 0;
    boxLines = 0;
    shadingMode = RowShading::kNone;
    padding = 0;
    ClearSavedTabs();
}

void ReportRenderer::ClearSavedTabs() {
    // This has to come before the clear: RuledTab reads savedTabs, so the canvas must take its own
    // copies of the stops while the entries still exist.
    SavedTabsChangeFrom(0);
    savedTabs.clear();
    ++savedTabClears_;
}

// Matching is exact and case-sensitive; other text, an empty one included, means no lines.
int ReportRenderer::ParseBoxLines(const std::string& text) {
    if (text == "bottom") return BoxBottom;
    if (text == "all") return BoxLeft | BoxRight | BoxTop | BoxBottom;
    return 0;
}

int ReportRenderer::BoxLineFlags(bool top, bool bottom, bool left, bool right) {
    return (left ? BoxLeft : 0) | (right ? BoxRight : 0) | (top ? BoxTop : 0) | (bottom ? BoxBottom : 0);
}

// The values hold red in the low byte and blue in the high one: "red" is 0x0000FF. An unknown name
// gives 0, the same as "black", so a caller cannot tell the two apart.
std::uint32_t ReportRenderer::ParseColorName(const std::string& text) {
    const std::string n = platform::AsciiLower(text);
    static const struct {
        const char* name;
        std::uint32_t value;
    } kColors[] = {
        {"black", 0x000000},      {"maroon", 0x000080},  {"green", 0x008000}, {"olive", 0x008080},
        {"navy", 0x800000},       {"purple", 0x800080},  {"teal", 0x808000},  {"gray", 0x808080},
        {"silver", 0xC0C0C0},     {"red", 0x0000FF},     {"lime", 0x00FF00},  {"yellow", 0x00FFFF},
        {"blue", 0xFF0000},       {"fuchsia", 0xFF00FF}, {"aqua", 0xFFFF00},  {"white", 0xFFFFFF},
        {"moneygreen", 0xC0DCC0}, {"skyblue", 0xF0CAA6}, {"cream", 0xF0FBFF}, {"medgray", 0xA4A0A0},
    };
    for (const auto& c : kColors)
        if (n == c.name) return c.value;
    return 0;
}

double ReportRenderer::CharWidthForFontSize() const {
    // The added 0.1 lets a size just under a whole point count as that point: 9.95 becomes 10.05,
    // floors to 10 and picks entry 4, so the width is 1/12. Sizes outside the table get 1/10.
    const double size = canvas_->Font().size + 0.1;
    int cpi = 10;
    if (size >= 6 && size < 15) {
        static const int kCpi[] = {17, 16, 15, 14, 12, 11, 10, 9, 8};  // 6 to 14 points
        cpi = kCpi[static_cast<int>(std::floor(size)) - 6];
    }
    return 1.0 / cpi;
}

void ReportRenderer::RenderTable(const XMLNode& e) {
    LayoutCanvas& c = *canvas_;
    ResetTableState();
    // Taken before ApplyFontAttributes, so it records the weight in force around the table, not
    // one the table's own attributes set.
    tableBold = c.Font().bold;
    ApplyFontAttributes(e);
    for (int i = 0; i < e.AttrCount(); ++i) {
        const std::string name = AttrName(e, i);
        const std::string v = AttrValue(e, i);
        if (name == "border")
            boxLines = ParseBoxLines(v);
        else if (name == "shading")
            shadingMode = RowShadingOf(CToInt(v));
        else if (name == "padding")
            padding = CToInt(v);
        else if (name == "shadecolor")
            c.tabColor = ParseColorName(v);
    }
    // Cells in mode kUnknown do not set a shade, so without this they would take over one left on
    // the canvas from before the table.
    c.tabShade = 0;
}

// Starts a new set of stops. Without a "lines" attribute, boxLines keeps what the table's "border"
// or an earlier ruler set, and the stops that follow inherit it.
void ReportRenderer::RenderRuler(const XMLNode& e) {
    canvas_->ClearTabs();
    ClearSavedTabs();
    columnCounter = 0;
    for (int i = 0; i < e.AttrCount(); ++i)
        if (AttrName(e, i) == "lines") boxLines = ParseBoxLines(AttrValue(e, i));
}

// The stop starts from the table's padding and the ruler's lines, and its own attributes override
// the lines. It goes both to the canvas, for the rows that follow, and to savedTabs, from which
// RenderReRuler builds later rulers.
void ReportRenderer::RenderTab(const XMLNode& e) {
    SavedTabStop stop;  // after the previous stop, no width, no shade, right aligned
    stop.margin = padding;
    stop.boxLines = boxLines;
    for (int i = 0; i < e.AttrCount(); ++i) {
        const std::string name = AttrName(e, i);
        const std::string v = AttrValue(e, i);
        if (name == "align") {
            if (v == "left")
                stop.justification = TabLeft;
            else if (v == "center")
                stop.justification = TabCenter;
            else if (v == "right")
                stop.justification = TabRight;
        } else if (name == "width") {
            // The attribute counts characters of the font in force now: "12" at size 10 gives 12 *
            // 1/12, about 1.0. A later font change does not alter the stop.
            stop.width = CToDouble(v) * CharWidthForFontSize();
        } else if (name == "lines") {
            stop.boxLines = ParseBoxLines(v);
        }
    }
    if (columnCounter == 0) stop.position = indentX;
    canvas_->SetTab(stop.position, stop.justification, stop.width, stop.margin, stop.boxLines, stop.shade);
    // Appending leaves earlier entries untouched, so their cached lefts stay valid and
    // SavedTabsChangeFrom is not needed here.
    savedTabs.push_back(stop);
}

void ReportRenderer::RenderHeaderRow(const XMLNode& e) { ApplyFontAttributes(e); }

void ReportRenderer::RenderRow(const XMLNode& e) { ApplyFontAttributes(e); }

void ReportRenderer::PrintCellText(const std::string& text, double maxWidth) {
    LayoutCanvas& c = *canvas_;
    // A maxWidth of 0 means no limit. The text is measured once, in the cell's font; after the
    // switch to the narrow font it is printed whole, even if it is still too wide.
    if (maxWidth != 0 && c.TextWidth(text) > maxWidth)
        c.Font().name = kNarrowFont;  // the cell's end puts the kept font back
    c.PrintTab(text);
}

// Runs a cell's body between saving and restoring the font, tab colour and shade, so what one cell
// sets does not reach the next. The font is saved before the cell's attributes are applied,
// because those must be undone too.
void ReportRenderer::WithCellState(const XMLNode& e, const std::function<void(LayoutCanvas&)>& body) {
    LayoutCanvas& c = *canvas_;
    SaveFontState();
    ApplyFontAttributes(e);
    const std::uint32_t keptColor = c.tabColor;
    const int keptShade = c.tabShade;
    body(c);
    c.tabColor = keptColor;
    c.tabShade = keptShade;
    RestoreFontState();
}

// Uses shadeLevel1 whatever the shading mode chose, so a cell with its own colour is shaded even
// in a row that is not.
void ReportRenderer::ShadeCell(const std::string& color) {
    canvas_->tabShade = shadeLevel1;
    canvas_->tabColor = ParseColorName(color);
}

// The row's shade is set first and the attributes then act in the order they stand: "shadecolor"
// and "maxwidth" affect the text when they come before "text", which prints at once.
void ReportRenderer::RenderCell(const XMLNode& e) {
    WithCellState(e, [&](LayoutCanvas& c) {
        const long long r = rowCounter;
        switch (shadingMode) {
            case RowShading::kNone: c.tabShade = 0; break;
            case RowShading::kEveryRow: c.tabShade = shadeLevel1; break;
            case RowShading::kOddRows: c.tabShade = (r % 2 != 0) ? shadeLevel1 : 0; break;
            case RowShading::kThreeRows:
                // Repeats over three rows: rowCounter 1 gives shadeLevel1, 2 gives shadeLevel2, 3
                // gives none, and 4 starts again with shadeLevel1.
                c.tabShade = (r % 3 == 1) ? shadeLevel1 : (r % 3 == 2) ? shadeLevel2 : 0;
                break;
            case RowShading::kUnknown: break;
        }
        double maxWidth = 0;
        for (int i = 0; i < e.AttrCount(); ++i) {
            const std::string name = AttrName(e, i);
            const std::string v = AttrValue(e, i);
            if (name == "shadecolor")
                ShadeCell(v);
            else if (name == "maxwidth")
                maxWidth = CToDouble(v);
            else if (name == "text")
                PrintCellText(v, maxWidth);
        }
    });
}

// Unlike RenderCell, this collects the text and prints after the loop, so the place of
// "shadecolor" does not matter and a cell without text still prints an empty tab. The shading mode
// is not consulted.
void ReportRenderer::RenderHeaderCell(const XMLNode& e) {
    WithCellState(e, [&](LayoutCanvas& c) {
        std::string text;
        for (int i = 0; i < e.AttrCount(); ++i) {
            const std::string name = AttrName(e, i);
            const std::string v = AttrValue(e, i);
            if (name == "shadecolor")
                ShadeCell(v);
            else if (name == "text")
                text = v;
        }
        c.PrintTab(text);
    });
}

StopList::StopList(std::string_view list) {
    if (list == "none") return;
    if (list.empty() || list == "all") {
        all_ = true;
        return;
    }
    // Each number that stands between two dots names a stop, written as the
    // stop's number is written: no sign and no leading zero. The list is
    // read once, whatever the number of stops.
    for (size_t dot = list.find('.'); dot != std::string_view::npos;) {
        const char* digits = list.data() + dot + 1;
        size_t stop = 0;
        // Past the digits, also when they name a number too large for a stop
        // (which then names none).
        const auto [past, error] = std::from_chars(digits, list.data() + list.size(), stop);
        // The end is at least one past the dot even when no digit was read, so the next search
        // moves forward and the loop ends.
        const size_t end = static_cast<size_t>(past - list.data());
        // A number counts if it fits, is closed by a dot and has no leading zero: ".0." names 0,
        // while ".07." and the unclosed ".7" name nothing.
        if (error == std::errc() && end < list.size() && list[end] == '.' && (past - digits == 1 || *digits != '0'))
            stops_.push_back(stop);
        // A closing dot opens the next number (".0.3." names 0 and 3).
        dot = list.find('.', end);
    }
    // Selects does a binary search, which needs the numbers sorted; a stop named twice is kept
    // once.
    std::sort(stops_.begin(), stops_.end());
    stops_.erase(std::unique(stops_.begin(), stops_.end()), stops_.end());
    stops_.shrink_to_fit();
}

bool StopList::Selects(size_t stop) const { return all_ || std::binary_search(stops_.begin(), stops_.end(), stop); }

RulerChange::Scheme RulerChange::SchemeOf(const std::string& name) {
    if (name == "all") return Scheme::kAll;
    if (name == "boxtop") return Scheme::kBoxTop;
    if (name == "boxbottom") return Scheme::kBoxBottom;
    if (name == "boxedge") return Scheme::kBoxEdge;
    return Scheme::kNone;
}

RulerChange::RulerChange(const XMLNode& e, size_t stops) : stops_(stops) {
    static const struct {
        const char* name;
        // A pointer to member lets one loop fill whichever of the six lists an attribute names.
        StopList RulerChange::*list;
    } kLists[] = {{"top", &RulerChange::top_}, {"bot", &RulerChange::bot_},   {"ls", &RulerChange::ls_},
                  {"rs", &RulerChange::rs_},   {"vert", &RulerChange::vert_}, {"horiz", &RulerChange::horiz_}};
    for (int i = 0; i < e.AttrCount(); ++i) {
        const std::string name = AttrName(e, i);
        if (name == "scheme") scheme_ = SchemeOf(AttrValue(e, i));
        for (const auto& l : kLists)
            if (name == l.name) this->*l.list = StopList(AttrValue(e, i));
    }
}

// Example with three stops and "boxtop": stop 0 gets top and left, stop 1 top, stop 2 top and
// right.
int RulerChange::BoxLines(size_t i) const {
    // "all" boxes every stop; "boxtop", "boxbottom" and "boxedge" draw the
    // row's outer edges, with a line above or below every stop for the first
    // two. A single stop is the first only.
    const bool first = i == 0;
    const bool last = i + 1 == stops_ && !first;
    bool top = false, bottom = false, left = false, right = false;
    switch (scheme_) {
        case Scheme::kAll: top = bottom = left = right = true; break;
        case Scheme::kBoxTop:
        case Scheme::kBoxBottom:
        case Scheme::kBoxEdge:
            top = scheme_ == Scheme::kBoxTop;
            bottom = scheme_ == Scheme::kBoxBottom;
            left = first;
            right = last;
            break;
        case Scheme::kNone: break;
    }
    // The lists add to the scheme's lines and cannot take one away: "vert" naming stop 1 gives it
    // left and right as well.
    if (top_.Selects(i)) top = true;
    if (bot_.Selects(i)) bottom = true;
    if (ls_.Selects(i)) left = true;
    if (rs_.Selects(i)) right = true;
    if (vert_.Selects(i)) left = right = true;
    if (horiz_.Selects(i)) top = bottom = true;
    return ReportRenderer::BoxLineFlags(top, bottom, left, right);
}

size_t RulerChange::MemoryBytes() const {
    return top_.MemoryBytes() + bot_.MemoryBytes() + ls_.MemoryBytes() + rs_.MemoryBytes() + vert_.MemoryBytes() +
           horiz_.MemoryBytes();
}

void ReportRenderer::RenderReRuler(const XMLNode& e) {
    // The stops are set again at once: the canvas asks this renderer for
    // each (RuledTab), so a change costs its own attributes, not the stops.
    LayoutCanvas& c = *canvas_;
    const size_t n = savedTabs.size();
    // A first stop without a position of its own goes where the cursor is,
    // and the stops after it follow it.
    if (n > 0 && savedTabs[0].position < 0) {
        const double base = c.XPos();
        // Stops without a position build on this base, so when the cursor has moved the cached
        // lefts are worked out again from the first stop.
        if (!(base == tabLeftsBase_)) tabLeftsValid_ = 0;
        tabLeftsBase_ = base;
    }
    tabLefts_.resize(n);
    // Entries below tabLeftsValid_ are reused. With a base of 1.0 and widths 2.0 and 1.0, three
    // stops that follow each other start at 1.0, 3.0 and 4.0.
    for (size_t i = tabLeftsValid_; i < n; ++i) {
        const double position = savedTabs[i].position;
        if (position < 0)
            tabLefts_[i] = i == 0 ? tabLeftsBase_ : tabLefts_[i - 1] + savedTabs[i - 1].width;
        else
            tabLefts_[i] = position;
    }
    tabLeftsValid_ = n;
    rulerChange_ = RulerChange(e, n);
    // Comes last because RuledTab reads tabLefts_ and rulerChange_, which must both be ready when
    // the canvas asks for a stop.
    c.SetRuledTabs(*this, n);
}

// The box lines come from the ruler change alone; the saved stop's own boxLines are not used. The
// index must be below the count last given to SetRuledTabs.
CanvasTabStop ReportRenderer::RuledTab(size_t i) const {
    const SavedTabStop& s = savedTabs[i];
    return LayoutCanvas::MakeTab(tabLefts_[i], s.justification, s.width, s.margin, rulerChange_.BoxLines(i), s.shade);
}

// Call this before altering savedTabs at or after first. The minimum keeps an earlier, lower
// limit: with 5 valid lefts and first at 2, 2 stay valid.
void ReportRenderer::SavedTabsChangeFrom(size_t first) {
    // The canvas keeps its own copy of the stops it had from these.
    if (canvas_) canvas_->KeepRuledTabs(first);
    tabLeftsValid_ = std::min(tabLeftsValid_, first);
}
