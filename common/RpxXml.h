// Writer of report XML, the page-layout format the report viewer reads: one
// element per call, written through the XML writing primitives with the
// escaping switch on between OpenReport and CloseReport.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Pending font settings: written by the next element that carries font
// attributes, then cleared.
struct RpxFontSpecs {
    char name[84]{};  // empty = not set
    std::int32_t size = -1;  // -1 = not set
    std::int32_t bold = -1;  // -1 not set, 0 off, other on
    std::int32_t italic = -1;
    std::int32_t underline = -1;

    void Clear();
    void SetName(const std::string& font);  // cut to 83 characters
};

struct RpxTable {
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    std::int32_t shading = 0;
    std::int32_t padding = 2;
    char border[21] = "none";
    std::string shadecolor;
};

struct RpxRulerScheme {
    char scheme[21]{};
    char top[81]{};
    char bot[81]{};
    char ls[81]{};
    char rs[81]{};
    char vert[81]{};
    char horiz[81]{};

    // Sets the scheme and empties the six stop lists.
    void Set(const std::string& value);
};

// Optional settings of the report element.
struct RpxMargins {
    std::string top, left, bottom, right;  // inches, up to 8 characters each
};
struct RpxPageSetup {
    bool landscape = false;
    bool legal = false;
};
struct RpxPen {
    std::int32_t shadeval = 0;
    std::int32_t penwidth = 0;
};

// Alignment codes of RpxXml::Tab.
inline constexpr int kRpxAlignLeft = 256;
inline constexpr int kRpxAlignRight = 512;
inline constexpr int kRpxAlignCenter = 1024;

// Bits of SaveCoord / RestoreCoord.
inline constexpr int kRpxCoordX = 1;
inline constexpr int kRpxCoordY = 2;
inline constexpr int kRpxCoordYmax = 8;

class RpxXml {
public:
    // Clears the pending font settings and resets the writer state.
    void Reset();
    // Keeps the escaping switch and turns it on; writes the "report" start.
    void OpenReport(std::FILE* file, const RpxMargins* margins = nullptr, const RpxPageSetup* page = nullptr,
                    const RpxPen* pen = nullptr);
    // "report" end tag; the kept escaping switch is put back.
    void CloseReport(std::FILE* file);
    // Sets the pending font (-1 = not given) and writes a "font" element.
    void Font(std::FILE* file, const std::string& name, int size = -1, int bold = -1, int italic = -1,
              int underline = -1);
    void OpenTitles(std::FILE* file);
    void CloseTitles(std::FILE* file);
    // center: blank = none, "1" = "1/2", "no" = empty value, else as given.
    void Title(std::FILE* file, const std::string& text, const std::string& center = "", bool caption = false);
    void Text(std::FILE* file, const std::string& text, bool hover = false, const std::string& center = "");
    void OpenTable(std::FILE* file, const RpxTable& table);
    void CloseTable(std::FILE* file);
    void OpenRuler(std::FILE* file, const std::string& lines = "");
    void CloseRuler(std::FILE* file);
    void Tab(std::FILE* file, int width, int alignment);
    void OpenHeaderRow(std::FILE* file);
    void CloseHeaderRow(std::FILE* file);
    void HeaderCell(std::FILE* file, const std::string& text, const std::string& shadecolor = "");
    void HeaderCellInt(std::FILE* file, int number, const std::string& shadecolor = "");
    void OpenRow(std::FILE* file);
    void CloseRow(std::FILE* file);
    void Cell(std::FILE* file, const std::string& text, const std::string& shadecolor = "",
              const std::string& maxwidth = "");
    void ReRuler(std::FILE* file, const RpxRulerScheme& scheme);
    void SaveCoord(std::FILE* file, int flags, int slot);
    void RestoreCoord(std::FILE* file, int flags, int slot, int count = 0);
    void Indent(std::FILE* file, const std::string& x);
    void Page(std::FILE* file, bool titles = false);
    void Lpi(std::FILE* file, int lpi = 0);

    // Writes the pending font attributes and clears them.
    void WriteFontAttributes(std::FILE* file);

    RpxFontSpecs font;

private:
    bool keptEscaping_ = false;
};

// The rule lines a table's rows get from here on: none, a line under every
// row (header rows of the statistics tables) or a line over every row (a
// totals row set apart from the rows above it).
enum class RpxRowRules { kNone, kBelow, kAbove };
void RpxReRuleRows(std::FILE* file, RpxRowRules rules);

// A one-row, one-cell table with a border on every side: the text in a cell
// of width characters, alignment as for Tab, bold (1) or not (0).
void RpxWriteTextTable(std::FILE* file, const std::string& text, int width, int bold, int alignment, int padding,
                       int shading);

// The one writer of the program.
extern RpxXml gRpxXml;
