// Report markup: the line layout language of the report window, interpreted
// over a small canvas interface so the same pass draws on the screen, on a
// printer page and on a recording canvas in tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The drawing surface of one pass. Colours are Windows BGR values
// (0x0000FF is red).
class ReportCanvas {
public:
    virtual ~ReportCanvas() = default;
    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;
    virtual void SetFont(const std::string& name, int size, bool bold) = 0;
    virtual void SetFontColor(uint32_t bgr) = 0;
    virtual void SetBackColor(uint32_t bgr) = 0;
    // The spacing of the lines drawn from now on, in dots. A text drawn on a
    // background colour other than white has that colour under it from its
    // line's top down to the next line's: the band of consecutive lines is
    // unbroken and ends where the next line begins, whatever the font's height.
    virtual void SetLineHeight(int dots) { (void)dots; }
    // Draws text with the top of its line at y. A line the pass says of a
    // picture it does not show names the picture's file between the marks of
    // a path (PathInText).
    virtual void DrawText(int x, int y, const std::string& text) = 0;
    // The size in pixels of the picture at path, which DrawImage draws next;
    // false when it cannot be read as an image, or when the canvas refused
    // it for what its file holds (a JPEG of more scans than any picture has):
    // refusal then says so, naming it. The pass refuses a picture larger
    // than a report page can show (PictureFitsPage) without drawing it, so a
    // canvas reads such a picture's size from its header and decodes it only
    // when it is drawn.
    virtual bool LoadImage(const std::string& path, int& width, int& height, std::string& refusal) = 0;
    // Draws the picture loaded last, stretched into the rectangle.
    virtual void DrawImage(int x, int y, int width, int height) = 0;
};

enum ReportDrawMode { kDrawScreen = 0, kDrawPrinter = 1 };

// Everything of a report window that a drawing pass reads or changes.
struct ReportLayout {
    std::vector<std::string> lines;
    std::string fontName = "Lucida Sans Typewriter";
    bool boldSetting = false;  // every line bold; the bold tags do nothing
    double topMargin = 0;  // in lines, 0 to 20
    double leftMargin = 0;  // in characters, 0 to 20
    int screenLeft = 2;  // screen insets of the drawing area
    int screenTop = 2;
    int scrollLine = 0;  // first text line shown on the screen
    int scrollColumn = 0;  // first column shown on the screen
    bool landscape = false;

    // Set by CountReportPages.
    int pageCount = 1;
    int textLineCount = 0;

    // State of the last pass.
    int resolutionX = 96;
    int resolutionY = 96;
    int columnWidth = 9;
    int lineHeight = 16;
    int checkpoint = 0;
    int viewportShift = 0;
    bool centre = false;
};

constexpr uint32_t kMarkupBlack = 0x000000;
constexpr uint32_t kMarkupWhite = 0xFFFFFF;
constexpr uint32_t kMarkupRed = 0x0000FF;
constexpr uint32_t kMarkupGrey = 0xB0B0B0;
constexpr int kMarkupBaseFontSize = 10;
// No page is wider or longer than this: the positions and shifts a report's
// lines ask for are held within it (either way of the page's corner), and
// pictures within it.
constexpr double kMarkupMaxPageInches = 100;

// One drawing pass: mode kDrawScreen draws the whole report from the scroll
// position, kDrawPrinter draws only page `page` (counted from 1).
void DrawReportLines(ReportLayout& layout, ReportCanvas& canvas, int mode, int page);

// Recounts pages and text lines into the layout.
void CountReportPages(ReportLayout& layout);

// On the printer every line is visible; on the screen those at or after the
// scroll position.
bool IsLineVisible(const ReportLayout& layout, int mode, int index, int page);

// "120 lines 3 pages", "1 lines 1 page".
std::string ReportLinesLabel(int textLines, int pages);
// "Line 41 of 120" for the scroll position 40.
std::string ReportScrollLabel(int position, int textLines);

// The text put on the clipboard: every line that is not a markup line,
// each followed by CR LF.
std::string ReportCopyText(const std::vector<std::string>& lines);

// Appends "<size=N>", then the source lines with a "<page>" line after each
// line whose zero-based index is a positive multiple of n.
void PaginateLines(const std::vector<std::string>& source, std::vector<std::string>& target, int size, int n);

// True when the line begins with one of the tags the report window takes as
// a command (the ten markup tags and the four drawing commands).
bool BeginsLikeMarkupCommand(const std::string& line);

// A line of user data (names, notes) written into a markup report: a line
// that would be read as a command gets a leading blank so it shows as text.
std::string MarkupSafeLine(const std::string& line);

// Shared by every report window of the run: the line position remembered by
// the last "<viewport=" command.
int ReportViewportMark();
