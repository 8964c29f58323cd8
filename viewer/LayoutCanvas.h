// The report canvas the renderer draws on: a cursor, margins, a font, a line
// height, a pen and a list of tab stops, recording everything it prints into
// a PageModel. Text is measured through a TextMeasurer (one reference device).
//
// Canvas conventions (pinned by the renderer's golden tests):
// - Y is the baseline of the current line. A new page (and the start of the
//   layout) puts the cursor "home": X at the left margin, Y at the top margin
//   plus the ascent of the font in force when the page is first printed on or
//   positioned, so the top of the first line touches the top margin.
// - A new line adds the line height to Y, returns X to the left margin and
//   makes the first tab stop the next one. Clearing and setting the stops
//   again keeps the index, so a row re-ruled between cells goes on in place.
// - A cell spans from Y - ascent of the current font down by one line height.
// - Printing into a stop past the last one prints the text at the current X,
//   left aligned, without box lines or shading, and advances X.
// - Nothing starts a page by itself: lines below the bottom margin stay below it.
// - With dropOffPaper set, an item that would lie wholly below the paper's
//   bottom edge or wholly above its top edge is not recorded (no output
//   could show it); the cursor moves as if it had been.
// - The tab stops belong to the layout, not to a page: a new page keeps them.
#pragma once

#include "platform/core/PageModel.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// lhmFont: the line height comes from the font; lhmLinesPerInch: from LinesPerInch.
enum LineHeightMethod { lhmFont, lhmLinesPerInch };

// Justification of a tab stop: 0 centred, 1 left, 2 right.
enum TabJustify : int { TabCenter = 0, TabLeft = 1, TabRight = 2 };

// Box-line code of a stop: a sum of left 1, right 2, top 4, bottom 8.
enum BoxLine : int { BoxLeft = 1, BoxRight = 2, BoxTop = 4, BoxBottom = 8 };

struct CanvasTabStop {
    double left = 0;  // inches from the left edge of the paper
    double width = 0;  // inches
    double margin = 0;  // hundredths of an inch inside the cell
    int boxLines = 0;
    int shade = 0;  // percentage; 0 uses the canvas's TabShade
    int justify = TabRight;
};

// The position value of a stop that follows the previous one.
inline constexpr double kTabAfterPrevious = -32768.0;

// Stops set all at once by a ruler change, kept by the layout that set them:
// the canvas asks for each stop when it needs it instead of holding a copy
// of every stop for every change (a table of many stops changed many times
// would cost stops times changes).
class RuledTabs {
public:
    virtual ~RuledTabs() = default;
    // Stop i, below the count the stops were set with.
    virtual CanvasTabStop RuledTab(size_t i) const = 0;
};

// The most characters of one run of text (a text, or a part of it between
// tabs) that is laid out. A line of the widest paper (11 inches) holds some
// thousands of the narrowest characters at 1 point, so no page can show
// more; a longer run is cut to its first kMaxTextRun characters, which are
// measured, placed and kept. (Measuring a run of millions of characters
// takes the text engine gigabytes.)
inline constexpr size_t kMaxTextRun = 32768;

// Letter paper, in inches.
inline constexpr double kPaperWidth = 8.5;
inline constexpr double kPaperHeight = 11.0;

class LayoutCanvas {
public:
    LayoutCanvas(PageModel& model, const TextMeasurer& measurer);

    // Portrait or landscape paper; takes effect for the whole model.
    void SetLandscape(bool landscape);
    double PageWidth() const { return model_.pageWidth; }
    double PageHeight() const { return model_.pageHeight; }
    size_t PageCount() const { return model_.pages.size(); }
    // Whether nothing has been printed yet (no page, or one empty page).
    bool NothingPrinted() const {
        return model_.pages.empty() || (model_.pages.size() == 1 && model_.pages.front().items.empty());
    }

    double marginLeft = 0.5;
    double marginRight = 0.5;
    double marginTop = 0.5;
    double marginBottom = 0.5;

    // Cursor. Reading or setting it first puts a fresh page's cursor home.
    double XPos();
    double YPos();
    void SetXPos(double x);
    void SetYPos(double y);
    void GotoXY(double x, double y);

    // Font.
    PageFont& Font() { return font_; }
    const PageFont& Font() const { return font_; }
    // Name and size; every style off.
    void SetFont(const std::string& name, double size);
    // The width of the text as far as it is laid out (kMaxTextRun).
    double TextWidth(std::string_view text) const;

    // Line height.
    LineHeightMethod lineHeightMethod = lhmFont;
    // Ignores values of 0 and below.
    void SetLinesPerInch(int lpi);
    int LinesPerInch() const { return linesPerInch_; }
    double LineHeight() const;

    // Pen for box lines: width below 0 is that many hundredths of an inch, 0 or
    // more is device dots (counted at 300 per inch, at least one).
    std::uint32_t penColor = 0;
    int penWidth = -1;
    double PenWidthInches() const;

    // Printing. A tab character in the text moves on to the next stop. A
    // run longer than kMaxTextRun is cut to that length.
    void Print(const std::string& text);
    void PrintCenter(const std::string& text, double x);
    void NewLine();
    void NewPage();
    void DrawBitmap(double x, double y, double w, double h, std::shared_ptr<const PageBitmap> bitmap,
                    const std::string& source);
    // Set while something is laid out that a page need only show as far as
    // the paper goes (titles repeated on every page).
    bool dropOffPaper = false;

    // The runs printed that were cut to kMaxTextRun, and the length the
    // longest of them had.
    size_t CutRuns() const { return cutRuns_; }
    size_t LongestCutRun() const { return longestCutRun_; }

    // About the heap bytes of the model so far: the finished pages as they
    // hold them, the page in progress by the bytes of its records.
    size_t ModelBytes() const;
    // Forgets the page in progress: what it holds, and the page itself when
    // pages come before it.
    void DiscardPageInProgress();

    // Tab stops.
    void ClearTabs();
    // A position below 0 puts the stop right after the previous one, or at the
    // current X when it is the first.
    void SetTab(double position, int justify, double width, double margin, int boxLines, int shade);
    // The stop SetTab sets at `left` (a stop without width has no margin,
    // lines or shade).
    static CanvasTabStop MakeTab(double left, int justify, double width, double margin, int boxLines, int shade);
    // Clears the stops and makes the first `count` stops those of `ruled`.
    // The layout keeps each of them as it is until the stops are cleared
    // again, or until it has KeepRuledTabs copy the ones it is to change.
    void SetRuledTabs(const RuledTabs& ruled, size_t count);
    // Copies the ruled stops from index `from` on into the canvas's own.
    void KeepRuledTabs(size_t from);
    size_t TabCount() const { return ruledCount_ + tabs_.size(); }
    CanvasTabStop Tab(size_t i) const { return i < ruledCount_ ? ruled_->RuledTab(i) : tabs_[i - ruledCount_]; }
    // Prints text into the next stop: fills the cell when its shade (its own,
    // else TabShade) is above 0, aligns the text inside the margins, draws the
    // box lines with the pen, and moves X to the cell's right edge.
    void PrintTab(std::string_view text);
    // The room the canvas's own stops hold (not the ruled ones).
    size_t TabBytes() const { return tabs_.capacity() * sizeof(CanvasTabStop); }
    // How often the stops were cleared. While it stays the same, the stops
    // set in between are where they were set, at the same indices.
    size_t TabClears() const { return tabClears_; }
    // Takes out count stops from index first on; the ones after move up.
    // Ruled stops among them are copied first.
    void RemoveTabs(size_t first, size_t count);
    // Clears the stops and gives back the memory they held.
    void ReleaseTabs();

    int tabShade = 0;  // percentage
    std::uint32_t tabColor = 0;  // BGR

    // The colour of a cell shaded s percent: each of red, green and blue c
    // becomes c + (100 - s) * (255 - c) / 100, s limited to 100.
    static std::uint32_t ShadeColor(std::uint32_t bgr, int shade);

private:
    // Whether an item from top to bottom (Y grows downwards) is left out.
    bool Dropped(double top, double bottom) const { return dropOffPaper && (top >= model_.pageHeight || bottom <= 0); }
    void Home();
    Page& CurrentPage() { return model_.CurrentPage(); }
    void AddText(double x, std::string_view text, double width);
    // The part of a run that is printed: all of it, or its first
    // kMaxTextRun characters (counted in CutRuns).
    std::string_view PrintedRun(std::string_view text);
    void PrintOne(std::string_view text);

    PageModel& model_;
    const TextMeasurer& measurer_;
    PageFont font_;
    int linesPerInch_ = 6;
    double x_ = 0;
    double y_ = 0;
    bool homePending_ = true;
    size_t finishedBytes_ = 0;  // of the pages before the last
    // The stops: the first ruledCount_ asked of ruled_, then tabs_.
    const RuledTabs* ruled_ = nullptr;
    size_t ruledCount_ = 0;
    std::vector<CanvasTabStop> tabs_;
    size_t tabClears_ = 0;
    int tabIndex_ = 0;
    size_t cutRuns_ = 0;
    size_t longestCutRun_ = 0;
};
