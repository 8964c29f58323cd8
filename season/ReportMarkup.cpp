// Report markup interpreter: one pass over the report lines per screen paint
// or printed page, applying the state commands in file order.
#include "season/ReportMarkup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "common/Saturating.h"
#include "common/ToInt.h"
#include "platform/core/Pictures.h"
#include "season/MoxConfiguration.h"

namespace {

// Start does not reset this, so "</viewport" counts on a "<viewport=" earlier in the same pass.
int gViewportMark = 0;

bool StartsWith(const std::string& s, const char* tag) {
    return s.compare(0, std::char_traits<char>::length(tag), tag) == 0;
}

// Font sizes are kept within 1 to 20 points so a stray number cannot make
// the text vanish or cover the page.
int ClampFontSize(int size) { return std::clamp(size, 1, 20); }

void ApplyFont(ReportLayout& L, ReportCanvas& canvas, int size, bool bold) { canvas.SetFont(L.fontName, size, bold); }

// A position or shift in device dots, from numbers of a report line: held
// within kMarkupMaxPageInches of the page's corner either way (a number that
// is no number is 0), so any value of the file ends up as an int on or just
// beyond the page.
int PageDots(double dots, int resolution) {
    // Tested first because clamp lets a NaN through, and casting one to int is undefined.
    if (std::isnan(dots)) return 0;
    // At 96 dots per inch the limit is 9600 dots either way. The floor of 1 keeps the lower bound
    // below the upper one, as clamp requires.
    const double limit = kMarkupMaxPageInches * std::max(resolution, 1);
    return static_cast<int>(std::clamp(dots, -limit, limit));
}

// A margin setting as a whole count of lines or characters, 0 to 20.
int MarginCount(double margin) { return std::isnan(margin) ? 0 : static_cast<int>(std::clamp(margin, 0.0, 20.0)); }

// Reads up to three comma-separated numbers (missing ones are 0) of an
// "<at=" line and the text after the first ">".
void ParseAtLine(const std::string& line, double& x, double& y, double& l, std::string& text) {
    // Skips the four characters of "<at=" and keeps at most 99 after them, numbers and text
    // together. "<at=1.5,2,3>Total" gives 1.5, 2, 3 and "Total".
    std::string rest = line.substr(4, 99);
    size_t gt = rest.find('>');
    std::string nums = gt == std::string::npos ? rest : rest.substr(0, gt);
    text = gt == std::string::npos ? std::string() : rest.substr(gt + 1);
    double v[3] = {0, 0, 0};
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        size_t comma = nums.find(',', start);
        std::string part = nums.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        v[i] = std::atof(part.c_str());
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    x = v[0];
    y = v[1];
    l = v[2];
}

// The line must hold "src=", which the caller's test for "<img src=" ensures. A quoted path ends
// at the second quote, or at the line's end when there is none.
std::string ImagePath(const std::string& line) {
    size_t at = line.find("src=");
    std::string rest = line.substr(at + 4);
    if (!rest.empty() && rest[0] == '"') {
        size_t close = rest.find('"', 1);
        return close == std::string::npos ? rest.substr(1) : rest.substr(1, close - 1);
    }
    return rest;
}

bool RegularFileExists(const std::string& path) {
    // The error code keeps a failed lookup from throwing; it then counts as no file.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Must name every tag that FontTag and DrawingCommand act on: MarkupSafeLine protects user text
// from these alone. The entries without a closing ">" match whatever follows them.
const char* const kCommandTags[] = {
    "<size=",    "<lpi=", "<rev>",     "</rev>", "<bold>",      "</bold>",    "<center>",
    "</center>", "<at=",  "<img src=", "<page>", "<checkpoint", "<viewport=", "</viewport"};

}  // namespace

int ReportViewportMark() { return gViewportMark; }

bool IsLineVisible(const ReportLayout& layout, int mode, int index, int /*page*/) {
    if (mode == kDrawPrinter) return true;
    return layout.scrollLine <= index;
}

namespace {

// One drawing pass over the lines: the pen position, the font and the page
// the pass is on.
class DrawPass {
public:
    DrawPass(ReportLayout& layout, ReportCanvas& canvas, int mode, int page)
        : L(layout), canvas_(canvas), mode_(mode), page_(page), screen_(mode == kDrawScreen) {}

    void Run() {
        Start();
        const std::string margin(static_cast<size_t>(MarginCount(L.leftMargin)), ' ');
        for (const std::string& line : L.lines) {
            onPage_ = screen_ || currentPage_ == page_;
            // The order matters: both command handlers see every line, also those scrolled away or
            // on another page, so font, colours and page number are right when the first visible
            // line is drawn. Only the drawing itself asks Visible.
            if (!FontTag(line) && !DrawingCommand(line) && Visible()) TextLine(margin + line);
            // Hidden text lines are counted too but do not move the pen, so the first visible line
            // lands at the top of the drawing area.
            if (!IsMarkupLine(line)) ++textLine_;
        }
        if (screen_ && !L.lines.empty() && IsLineVisible(L, mode_, textLine_, page_)) {
            canvas_.SetFontColor(kMarkupRed);
            canvas_.DrawText(x_, y_, "========== End of report ==========");
            canvas_.SetFontColor(kMarkupBlack);
        }
    }

private:
    void Start() {
        L.resolutionX = canvas_.DpiX();
        L.resolutionY = canvas_.DpiY();
        // Whole division: 96 dots per inch over the base size of 10 gives columns 9 dots wide,
        // whatever font size a line sets later.
        L.columnWidth = L.resolutionX / kMarkupBaseFontSize;
        // Six lines to the inch until an "<lpi=" line changes it: 16 dots at 96 per inch.
        L.lineHeight = std::max(1, L.resolutionY / 6);
        canvas_.SetLineHeight(L.lineHeight);
        L.checkpoint = 0;
        L.viewportShift = 0;
        L.centre = false;
        if (screen_) {
            // Scrolling sideways moves the pen's start left: column 5 with 9-dot columns and an
            // inset of 2 starts at -43.
            x_ = L.screenLeft - L.scrollColumn * L.columnWidth;
            y_ = L.screenTop;
        }
        bold_ = L.boldSetting;
        ApplyFont(L, canvas_, fontSize_, bold_);
        canvas_.SetBackColor(kMarkupWhite);
        canvas_.SetFontColor(kMarkupBlack);
        for (int i = 0; i < MarginCount(L.topMargin); ++i) {
            // The margin moves the pen by whole lines. As a printed page is a pass of its own,
            // each page gets it again.
            canvas_.DrawText(x_, y_, "");
            y_ += L.lineHeight;
        }
    }

    bool Visible() const { return onPage_ && IsLineVisible(L, mode_, textLine_, page_); }

    void SetBold(bool bold) {
        if (L.boldSetting) return;
        bold_ = bold;
        ApplyFont(L, canvas_, fontSize_, bold_);
    }

    // The tags that change the font, colours or centring; false for any
    // other line.
    bool FontTag(const std::string& line) {
        if (StartsWith(line, "<size=")) {
            fontSize_ = ClampFontSize(ToInt(line.c_str() + 6));
            ApplyFont(L, canvas_, fontSize_, bold_);
        } else if (StartsWith(line, "<lpi=")) {
            // The inner floor prevents a division by zero, the outer one a height of 0 that would
            // draw all lines on top of each other. 8 lines per inch at 96 dots gives 12.
            L.lineHeight = std::max(1, L.resolutionY / std::max(1, ToInt(line.c_str() + 5)));
            canvas_.SetLineHeight(L.lineHeight);
        } else if (StartsWith(line, "<rev>")) {
            canvas_.SetBackColor(kMarkupGrey);
        } else if (StartsWith(line, "</rev>")) {
            canvas_.SetBackColor(kMarkupWhite);
            canvas_.SetFontColor(kMarkupBlack);
        } else if (StartsWith(line, "<bold>")) {
            SetBold(true);
        } else if (StartsWith(line, "</bold>")) {
            SetBold(false);
        } else if (StartsWith(line, "<center>")) {
            L.centre = true;
        } else if (StartsWith(line, "</center>")) {
            L.centre = false;
        } else {
            return false;
        }
        return true;
    }

    // The drawing commands: positioned texts, pictures, page breaks and the
    // printer's checkpoint and viewport; false for any other line.
    bool DrawingCommand(const std::string& line) {
        if (StartsWith(line, "<at=")) {
            if (Visible()) PositionedText(line);
        } else if (StartsWith(line, "<img src=")) {
            if (Visible()) Picture(line);
        } else if (StartsWith(line, "<page>")) {
            PageBreak();
        } else if (StartsWith(line, "<checkpoint")) {
            // The checkpoint is the top of blocks printed side by side. The screen skips these
            // three commands and shows the blocks one below the other.
            if (!screen_) L.checkpoint = y_;
        } else if (StartsWith(line, "<viewport=")) {
            if (!screen_) {
                // The mark must be taken before the pen goes back up. With the checkpoint at 200
                // and the first block ending at 500, the mark is 500 and the second block starts
                // at 200, shifted right.
                gViewportMark = y_;
                L.viewportShift = PageDots(
                    static_cast<double>(ToInt(line.c_str() + line.find('=') + 1)) * L.columnWidth, L.resolutionX);
                y_ = L.checkpoint;
            }
        } else if (StartsWith(line, "</viewport")) {
            if (!screen_) {
                L.viewportShift = 0;
                // The pen only moves down here, so the text that follows clears the longer block:
                // a second block ending at 400 continues at 500, one ending at 600 stays there.
                if (gViewportMark > y_) y_ = gViewportMark;
            }
        } else {
            return false;
        }
        return true;
    }

    // The first two numbers are inches, the third is lines. On the printer the place is counted
    // from the page's corner: "<at=1,2,3>" at 600 dots per inch and 100-dot lines is 600 across,
    // 300 + 1200 = 1500 down. On the screen the second number is unused and the lines count from
    // the pen. The pen itself stays where it is.
    void PositionedText(const std::string& line) {
        double ax, ay, al;
        std::string text;
        ParseAtLine(line, ax, ay, al, text);
        const int px = PageDots(ax * L.resolutionX, L.resolutionX);
        const int py = screen_ ? SaturatedSum(y_, PageDots(al * L.lineHeight, L.resolutionY))
                               : PageDots(al * L.lineHeight + ay * L.resolutionY, L.resolutionY);
        canvas_.DrawText(px, py, text);
    }

    void RedLine(const std::string& text) {
        canvas_.SetFontColor(kMarkupRed);
        canvas_.DrawText(x_, y_, text);
        canvas_.SetFontColor(kMarkupBlack);
        y_ = SaturatedSum(y_, L.lineHeight);
    }

    void Picture(const std::string& line) {
        const std::string path = ImagePath(line);
        int bw = 0, bh = 0;
        std::string refusal;
        // The canvas is asked only for a regular file. When no refusal text comes back, as for a
        // missing file, the report shows the markup line itself in red.
        if (!RegularFileExists(path) || !canvas_.LoadImage(path, bw, bh, refusal)) {
            RedLine(refusal.empty() ? line : refusal);
        } else if (!PictureFitsPage(bw, bh)) {
            RedLine(PictureTooLargeText(path, bw, bh));
        } else {
            // Pictures count as 96 pixels per inch, scaled by a whole factor: at 600 dots per inch
            // it is 6, so 200 pixels become 1200 dots.
            const int w = PageDots(static_cast<double>(bw) * (L.resolutionX / 96), L.resolutionX);
            const int h = PageDots(static_cast<double>(bh) * (L.resolutionY / 96), L.resolutionY);
            int left = x_;
            // Centres within a width of eight inches, but not left of the pen: at 96 dots per inch
            // a picture 200 wide starts at 384 - 100 = 284.
            if (L.centre) left = std::max(x_, (L.resolutionX * 8) / 2 - w / 2);
            canvas_.DrawImage(left, y_, w, h);
            y_ = SaturatedSum(y_, h);
        }
    }

    // Runs for hidden lines too, or the page number would be wrong. The pen is not sent back to
    // the top, since a printer pass draws one page only.
    void PageBreak() {
        L.checkpoint = 0;
        L.viewportShift = 0;
        ++currentPage_;
        if (screen_ && IsLineVisible(L, mode_, textLine_, page_))
            RedLine("========== Page " + std::to_string(currentPage_) + " ==========");
    }

    void TextLine(std::string text) {
        // Each tab becomes one visible "~". The text is a copy, so the layout's lines keep their
        // tabs.
        std::replace(text.begin(), text.end(), '\t', '~');
        // The viewport's shift applies to text lines alone; pictures and positioned texts ignore
        // it.
        canvas_.DrawText(SaturatedSum(x_, L.viewportShift), y_, text);
        y_ = SaturatedSum(y_, L.lineHeight);
    }

    ReportLayout& L;
    ReportCanvas& canvas_;
    const int mode_;
    const int page_;
    const bool screen_;
    int x_ = 0;
    int y_ = 0;
    int fontSize_ = kMarkupBaseFontSize;
    bool bold_ = false;
    // Counted from 1 like page_, with which Run compares it.
    int currentPage_ = 1;
    int textLine_ = 0;
    bool onPage_ = true;
};

}  // namespace

void DrawReportLines(ReportLayout& L, ReportCanvas& canvas, int mode, int page) {
    DrawPass(L, canvas, mode, page).Run();
}

// Starts at one page, since a "<page>" line separates two pages: two breaks make three pages.
void CountReportPages(ReportLayout& L) {
    L.pageCount = 1;
    L.textLineCount = 0;
    for (const std::string& line : L.lines) {
        if (StartsWith(line, "<page>")) ++L.pageCount;
        if (!IsMarkupLine(line)) ++L.textLineCount;
    }
}

std::string ReportLinesLabel(int textLines, int pages) {
    return std::to_string(textLines) + " lines " + std::to_string(pages) + " page" + (pages >= 2 ? "s" : "");
}

std::string ReportScrollLabel(int position, int textLines) {
    return "Line " + std::to_string(position + 1) + " of " + std::to_string(textLines);
}

std::string ReportCopyText(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        if (!IsMarkupLine(line)) {
            out += line;
            out += "\r\n";
        }
    }
    return out;
}

// Source and target must be different vectors, as the loop reads one while the other grows. With n
// = 3 a break follows the indexes 3, 6 and 9, so the first page holds four lines and the later
// ones three.
void PaginateLines(const std::vector<std::string>& source, std::vector<std::string>& target, int size, int n) {
    if (n < 1) n = 1;
    target.push_back("<size=" + std::to_string(size) + ">");
    for (size_t i = 0; i < source.size(); ++i) {
        target.push_back(source[i]);
        if (i > 0 && i % static_cast<size_t>(n) == 0) target.push_back("<page>");
    }
}

// Looks at the very start of the line only, which is why the one blank that MarkupSafeLine puts
// before "<page>" is enough to make it text.
bool BeginsLikeMarkupCommand(const std::string& line) {
    for (const char* tag : kCommandTags)
        if (StartsWith(line, tag)) return true;
    return false;
}

std::string MarkupSafeLine(const std::string& line) { return BeginsLikeMarkupCommand(line) ? " " + line : line; }
