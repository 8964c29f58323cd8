/*
 * Turns print calls into positioned text, fill, line and image records on the current page of a
 * PageModel. The printing methods first call Home, which places a fresh page's cursor as late as
 * possible, then cut and measure the text, record it and move the cursor whether or not the record
 * was dropped. Tab stops form one index range over two stores, ruled stops borrowed from a
 * RuledTabs followed by the canvas's own vector, and PrintTab steps through it with tabIndex_. The
 * model and the measurer are held by reference, so both must outlive the canvas.
 */
#include "viewer/LayoutCanvas.h"

#include <algorithm>

LayoutCanvas::LayoutCanvas(PageModel& model, const TextMeasurer& measurer) : model_(model), measurer_(measurer) {
    model_.pageWidth = kPaperWidth;
    model_.pageHeight = kPaperHeight;
    model_.landscape = false;
}

// Records already placed are not moved, so turn the paper while nothing has been printed.
void LayoutCanvas::SetLandscape(bool landscape) {
    model_.landscape = landscape;
    model_.pageWidth = landscape ? kPaperHeight : kPaperWidth;
    model_.pageHeight = landscape ? kPaperWidth : kPaperHeight;
}

// Waiting until the first use lets a font or margin set after NewPage still shape the first line:
// a top margin of 0.5 and an ascent of 0.15 put the baseline at 0.65.
void LayoutCanvas::Home() {
    if (!homePending_) return;
    homePending_ = false;
    CurrentPage();
    x_ = marginLeft;
    y_ = marginTop + measurer_.Ascent(font_);
}

double LayoutCanvas::XPos() {
    Home();
    return x_;
}

double LayoutCanvas::YPos() {
    Home();
    return y_;
}

void LayoutCanvas::SetXPos(double x) {
    Home();
    x_ = x;
}

void LayoutCanvas::SetYPos(double y) {
    Home();
    y_ = y;
}

void LayoutCanvas::GotoXY(double x, double y) {
    Home();
    x_ = x;
    y_ = y;
}

void LayoutCanvas::SetFont(const std::string& name, double size) {
    font_.name = name;
    font_.size = size;
    font_.bold = font_.italic = font_.underline = false;
}

double LayoutCanvas::TextWidth(std::string_view text) const {
    return measurer_.TextWidth(font_, text.substr(0, kMaxTextRun));
}

std::string_view LayoutCanvas::PrintedRun(std::string_view text) {
    if (text.size() <= kMaxTextRun) return text;
    ++cutRuns_;
    longestCutRun_ = std::max(longestCutRun_, text.size());
    return text.substr(0, kMaxTextRun);
}

void LayoutCanvas::SetLinesPerInch(int lpi) {
    // Keeps linesPerInch_ positive, since LineHeight divides by it.
    if (lpi > 0) linesPerInch_ = lpi;
}

double LayoutCanvas::LineHeight() const {
    if (lineHeightMethod == lhmLinesPerInch) return 1.0 / linesPerInch_;
    return measurer_.LineHeight(font_);
}

// A width of -1 gives 0.01 inch, 0 and 1 both give one dot of 1/300 inch, and 3 gives 0.01 inch.
double LayoutCanvas::PenWidthInches() const {
    // Negated as a double: the most negative int has no int opposite.
    if (penWidth < 0) return std::max(-static_cast<double>(penWidth) / 100.0, 1.0 / 300.0);
    return std::max(penWidth, 1) / 300.0;
}

void LayoutCanvas::AddText(double x, std::string_view text, double width) {
    if (text.empty()) return;
    // The glyphs reach from the ascent above the baseline to less than a
    // line of the font below it.
    const double top = y_ - measurer_.Ascent(font_);
    if (Dropped(top, top + measurer_.LineHeight(font_))) return;
    CurrentPage().items.AddText(x, y_, width, font_, text);
}

void LayoutCanvas::PrintOne(std::string_view whole) {
    const std::string_view text = PrintedRun(whole);
    double w = TextWidth(text);
    AddText(x_, text, w);
    x_ += w;
}

void LayoutCanvas::Print(const std::string& text) {
    Home();
    // The part before the first tab goes at the cursor, each later part into
    // the next stop.
    const std::string_view all = text;
    size_t tab = all.find('\t');
    PrintOne(all.substr(0, tab));
    while (tab != std::string::npos) {
        const size_t start = tab + 1;
        tab = all.find('\t', start);
        // An empty part is passed on too, so it uses up a stop and still draws its cell: at the
        // start of a row, "a\t\tb" prints a at the cursor and b in the second stop.
        PrintTab(all.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    }
}

// Tabs are not split here. Text 2 inches wide centred at 4.25 starts at 3.25 and leaves X at 5.25.
void LayoutCanvas::PrintCenter(const std::string& whole, double x) {
    Home();
    const std::string_view text = PrintedRun(whole);
    double w = TextWidth(text);
    AddText(x - w / 2, text, w);
    x_ = x + w / 2;
}

void LayoutCanvas::NewLine() {
    Home();
    y_ += LineHeight();
    x_ = marginLeft;
    tabIndex_ = 0;
}

void LayoutCanvas::NewPage() {
    model_.AddPage();
    // The page before is final, and has given back the room it did not use.
    if (model_.pages.size() > 1) finishedBytes_ += model_.pages[model_.pages.size() - 2].items.MemoryBytes();
    homePending_ = true;
    tabIndex_ = 0;
}

// The running sum spares a pass over the finished pages, as the renderer asks for this after each
// step of its walk.
size_t LayoutCanvas::ModelBytes() const {
    const size_t current = model_.pages.empty() ? 0 : model_.pages.back().items.RecordBytes();
    return finishedBytes_ + model_.pages.capacity() * sizeof(Page) + current;
}

void LayoutCanvas::DiscardPageInProgress() {
    if (model_.pages.size() > 1)
        model_.pages.pop_back();
    else if (!model_.pages.empty())
        model_.pages.back().items = PageItems();
    homePending_ = true;
    tabIndex_ = 0;
}

void LayoutCanvas::DrawBitmap(double x, double y, double w, double h, std::shared_ptr<const PageBitmap> bitmap,
                              const std::string& source) {
    Home();
    if (Dropped(std::min(y, y + h), std::max(y, y + h))) return;
    PageImage img;
    img.x = x;
    img.y = y;
    img.w = w;
    img.h = h;
    img.bitmap = std::move(bitmap);
    img.source = source;
    CurrentPage().items.AddImage(std::move(img));
}

void LayoutCanvas::ClearTabs() {
    // The stop index stays: a ruler set again inside a row goes on with the
    // next cell.
    ruled_ = nullptr;
    ruledCount_ = 0;
    tabs_.clear();
    ++tabClears_;
}

void LayoutCanvas::SetRuledTabs(const RuledTabs& ruled, size_t count) {
    ClearTabs();
    ruled_ = &ruled;
    ruledCount_ = count;
}

// Moves the border between the two stores without changing TabCount or the index of a stop: with 5
// ruled and 3 own stops, a from of 2 copies three, leaving 2 ruled and 6 own.
void LayoutCanvas::KeepRuledTabs(size_t from) {
    if (from >= ruledCount_) return;
    // Built apart and moved in at the end, so running out of memory here leaves the stops as they
    // were.
    std::vector<CanvasTabStop> kept;
    kept.reserve(ruledCount_ - from + tabs_.size());
    for (size_t i = from; i < ruledCount_; ++i) kept.push_back(ruled_->RuledTab(i));
    kept.insert(kept.end(), tabs_.begin(), tabs_.end());
    tabs_ = std::move(kept);
    ruledCount_ = from;
    if (ruledCount_ == 0) ruled_ = nullptr;
}

void LayoutCanvas::RemoveTabs(size_t first, size_t count) {
    KeepRuledTabs(first);
    // KeepRuledTabs has brought ruledCount_ down to first or less, so the subtraction cannot wrap.
    first = std::min(first - ruledCount_, tabs_.size());
    count = std::min(count, tabs_.size() - first);
    tabs_.erase(tabs_.begin() + static_cast<std::ptrdiff_t>(first),
                tabs_.begin() + static_cast<std::ptrdiff_t>(first + count));
}

void LayoutCanvas::ReleaseTabs() {
    ClearTabs();
    tabs_.shrink_to_fit();
}

void LayoutCanvas::SetTab(double position, int justify, double width, double margin, int boxLines, int shade) {
    if (position < 0) {
        if (TabCount() == 0) {
            position = XPos();
        } else {
            const CanvasTabStop last = Tab(TabCount() - 1);
            position = last.left + last.width;
        }
    }
    tabs_.push_back(MakeTab(position, justify, width, margin, boxLines, shade));
}

CanvasTabStop LayoutCanvas::MakeTab(double left, int justify, double width, double margin, int boxLines, int shade) {
    CanvasTabStop stop;
    stop.left = left;
    stop.width = width;
    stop.justify = justify;
    // A stop without width has no margin, lines or shade.
    if (width > 0) {
        stop.margin = margin;
        stop.boxLines = boxLines;
        stop.shade = shade;
    }
    return stop;
}

// Mixes each 8-bit channel towards white by itself: at 20 percent a channel of 0 becomes 80 * 255
// / 100 = 204, while 255 stays 255. Shade 0 gives white and 100 the colour unchanged.
std::uint32_t LayoutCanvas::ShadeColor(std::uint32_t bgr, int shade) {
    int s = std::clamp(shade, 0, 100);
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int c = static_cast<int>((bgr >> shift) & 0xFF);
        int v = c + (100 - s) * (255 - c) / 100;
        out |= static_cast<std::uint32_t>(std::clamp(v, 0, 255)) << shift;
    }
    return out;
}

void LayoutCanvas::PrintTab(std::string_view whole) {
    Home();
    if (static_cast<size_t>(tabIndex_) >= TabCount()) {
        PrintOne(whole);
        return;
    }
    const std::string_view text = PrintedRun(whole);
    const CanvasTabStop stop = Tab(static_cast<size_t>(tabIndex_++));
    const double top = y_ - measurer_.Ascent(font_);
    const double height = LineHeight();
    if (stop.width > 0) {
        int shade = stop.shade > 0 ? stop.shade : tabShade;
        if (shade > 0 && !Dropped(top, top + height)) {
            PageFill fill;
            fill.x = stop.left;
            fill.y = top;
            fill.w = stop.width;
            fill.h = height;
            fill.color = ShadeColor(tabColor, shade);
            CurrentPage().items.AddFill(fill);
        }
    }
    const double w = TextWidth(text);
    // A cell at 1.0, 2.0 wide with margin 5, has its text between 1.05 and 2.95; text 0.5 wide
    // starts at 2.45 when right aligned and at 1.75 when centred. Wider text is not clipped and
    // may start left of the cell.
    const double innerLeft = stop.left + stop.margin / 100.0;
    const double innerRight = stop.left + stop.width - stop.margin / 100.0;
    double x = innerLeft;
    if (stop.justify == TabRight)
        x = innerRight - w;
    else if (stop.justify == TabCenter)
        x = (innerLeft + innerRight - w) / 2;
    AddText(x, text, w);
    if (stop.boxLines != 0) {
        const double pen = PenWidthInches();
        const double l = stop.left, r = stop.left + stop.width, b = top + height;
        auto line = [&](double x1, double y1, double x2, double y2) {
            // Half the pen lies on either side of the line, so one exactly on the paper's edge
            // still shows and is kept.
            if (Dropped(std::min(y1, y2) - pen / 2, std::max(y1, y2) + pen / 2)) return;
            PageLine ln;
            ln.x1 = x1;
            ln.y1 = y1;
            ln.x2 = x2;
            ln.y2 = y2;
            ln.width = pen;
            ln.color = penColor;
            CurrentPage().items.AddLine(ln);
        };
        if (stop.boxLines & BoxTop) line(l, top, r, top);
        if (stop.boxLines & BoxBottom) line(l, b, r, b);
        if (stop.boxLines & BoxLeft) line(l, top, l, b);
        if (stop.boxLines & BoxRight) line(r, top, r, b);
    }
    // X goes to the cell's edge whatever the text's width; after a stop without width it is the
    // stop's own position.
    x_ = stop.left + stop.width;
}
