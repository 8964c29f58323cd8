// The report layout engine of the viewer: walks a parsed report XML tree and
// lays it out, once, onto a PageModel through a LayoutCanvas. The Qt form
// TformRave owns one renderer per report and paints the resulting model to
// the preview, the printer and the saved files.
//
// Decisions about the canvas, pinned by the golden page-model tests:
// - Paper is Letter (8.5 x 11 inches), turned for landscape.
// - Y is the baseline of the current line. A page starts with the cursor at
//   the left margin and with Y at the top margin plus the ascent of the font
//   in force when the page is first printed on (so a report element's margins
//   and the first title's font decide where the first line sits).
// - A new line adds the line height (from the font, or 1/lines-per-inch) to Y,
//   returns X to the left margin and makes the first tab stop the next one.
// - A cell (shading and box lines) spans from Y minus the ascent of the
//   current font down by one line height, across the stop's width.
// - A cell printed past the last stop prints its text at the current X, left
//   aligned, without lines or shade.
// - Pen widths of 0 or more are device dots counted at 300 per inch.
// - Slot numbers of "coord" outside 0 to 9 are ignored; the "ymax" range is
//   cut to the slots that exist, and with no slot left Y does not move.
// - Batch mode ("reports" root): the reports run on one after the other on the
//   running pages; a report starts no new page by itself.
// - A "landscape" attribute of the (first) report turns the whole model before
//   the layout begins.
// - A "page titles" reached while the titles are being repeated (a page
//   element inside the titles) starts its page without repeating them again.
// - Titles repeated by a page element start in the font in force where the
//   report's titles began, so they look as on the first page whatever font
//   the body was in; after them the body goes on in its own font, changed by
//   the font attributes of the titles' title, font and text elements.
// - Titles repeated by a page element record only what lies on the paper:
//   their lines below its bottom edge or above its top edge are left out
//   (the first page keeps them all), while the cursor, bodytop and the fonts
//   move as before.
// - Tab stops that titles repeated by a page element add to the stops
//   already set last until the titles are repeated again, which takes them
//   out before setting them anew: a report's stops do not grow with its
//   pages. (The titles of the first page set their stops for good.)
#pragma once

#include "platform/core/PageModel.h"
#include "viewer/LayoutCanvas.h"
#include "viewer/RaveSystem.h"
#include "viewer/ViewerSettings.h"
#include "viewer/xmlParser.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Row shading of a table, its "shading" attribute: none, every row, every
// other row, or two shades over each three rows. A number the viewer does not
// know (kUnknown) leaves each cell's shade as it stands.
enum class RowShading : int { kNone = 0, kEveryRow = 1, kOddRows = 2, kThreeRows = 3, kUnknown = -1 };
RowShading RowShadingOf(int shading);

// One saved tab stop of the current ruler.
struct SavedTabStop {
    double position = kTabAfterPrevious;  // inches from the left edge; -32768 = after the previous stop
    double width = 0;  // inches
    double margin = 0;  // hundredths of an inch
    int boxLines = 0;
    int shade = 0;
    int justification = TabRight;
};

// A stop list of a ruler change ("top", "bot", "ls", "rs", "vert", "horiz"),
// read once: it names no stop ("none"), every stop (an empty list or "all"),
// or each stop whose number stands between two dots (".0.3." names stops 0
// and 3).
class StopList {
public:
    explicit StopList(std::string_view list = "none");
    bool Selects(size_t stop) const;
    size_t MemoryBytes() const { return stops_.capacity() * sizeof(size_t); }

private:
    bool all_ = false;
    std::vector<size_t> stops_;  // sorted, each once
};

// The lines a ruler change ("reruler") gives each of the `stops` stops it
// sets again: those of its scheme for the row ("all", "boxtop",
// "boxbottom", "boxedge"; none for any other) and those its stop lists add.
class RulerChange {
public:
    RulerChange() = default;
    RulerChange(const XMLNode& e, size_t stops);
    // The box-line code of stop i.
    int BoxLines(size_t i) const;
    size_t MemoryBytes() const;

private:
    enum class Scheme { kNone, kAll, kBoxTop, kBoxBottom, kBoxEdge };
    static Scheme SchemeOf(const std::string& name);
    size_t stops_ = 0;
    Scheme scheme_ = Scheme::kNone;
    StopList top_, bot_, ls_, rs_, vert_, horiz_;
};

// Loads a ".bmp" image file; null when it cannot. A picture refused for what
// its file holds sets *refusal (when given) to the message naming it
// (PictureFileTooLargeText, PictureTooLargeText, PictureDataRefusal).
// Installed by the Qt layer.
using BitmapLoader = std::function<std::shared_ptr<PageBitmap>(const std::string& path, std::string* refusal)>;

// The picture of an image file, chosen by the extension anywhere in the path
// (any case): ".jpg"/".jpeg" decoded here, ".bmp" through bmpLoader. Null for
// other files and for a missing, damaged or empty picture, and for one
// refused for what its file holds (larger than any picture's file, more
// pixels than a report page can show, more data than its pixels need:
// platform/core/Pictures.h), which is not decoded: *refusal (when given)
// then names the file and says why.
std::shared_ptr<const PageBitmap> LoadReportImage(const std::string& path, const BitmapLoader& bmpLoader,
                                                  std::string* refusal = nullptr);

// The root element of a report file: "reports" in batch mode, else "report".
inline const char* ReportRootTag(bool batch) { return batch ? "reports" : "report"; }

// The most memory the layout of one report may take for its pages and
// pictures: half of what this machine gives the program, its physical memory
// or, when that is less, the address space the program may use.
std::size_t ReportMemoryBound();

// The caption and the text of the message for a report whose layout stopped
// for want of memory, with the pages shown:
// "The report <file> is too large for this machine: laying it out needs more
// memory than it has. Only the first 12 pages are shown."
inline constexpr const char* kReportTooLargeCaption = "Report too large";
std::string ReportTooLargeText(const std::string& file, std::size_t pagesShown);

// The caption and the text of the message for a report that holds a run of
// text longer than a page can show (kMaxTextRun), told once per layout with
// the longest met so far: "The report <file> holds a text of 150000000
// characters, more than a page can show: it is cut to its first 32768
// characters, as is any other text that long."
inline constexpr const char* kTextCutCaption = "Text too long";
std::string TextCutText(const std::string& file, std::size_t length);

class ReportRenderer : private RuledTabs {
public:
    ReportRenderer(const ViewerSettings& settings, const TextMeasurer& measurer);

    // Render options, set before the layout.
    bool landscape = false;
    bool batch = false;
    BitmapLoader bmpLoader;

    // The report file rvOnPrint loads, and where its load errors and the
    // pictures refused for their size are told.
    std::string fileName;
    XmlErrorSink errorSink;
    // The report system whose OnPrint runs this renderer: a "caption" title
    // sets its TitlePreview. Null outside a run.
    TRvSystem* rvSystem = nullptr;
    // The bytes the pages and the decoded pictures of a layout may take. A
    // layout that needs more, or whose memory runs out before, stops: it
    // keeps the pages finished so far, gives back the rest and names the
    // file through errorSink (kReportTooLargeCaption).
    std::size_t memoryCap = ReportMemoryBound();

    // The OnPrint handler: the sender is the canvas. Sets the base font at 10
    // points, loads fileName ("report" root, or "reports" in batch mode) into
    // gReportRoot and lays it out; a failed load prints nothing.
    void rvOnPrint(LayoutCanvas& sender);

    // The same in parts: rvOnPrintFirstPage loads the file and lays out the
    // first page (up to where the second begins), and each LayoutNextPage
    // one page more; it returns false once the report is laid out. Taken
    // together they lay out exactly what rvOnPrint does.
    void rvOnPrintFirstPage(LayoutCanvas& sender);
    bool LayoutNextPage();

    // Loads the file and lays it out onto a new page model, without a preview.
    // Load errors go to showError; the model then holds one blank page.
    PageModel LayoutFile(const std::string& file, const XmlErrorSink& showError);
    // Lays out an already parsed root element.
    PageModel Layout(const XMLNode& root);

    // The preview caption set by a "caption" title (empty when none).
    const std::string& PreviewCaption() const { return previewCaption_; }

    // Element handlers.
    void RenderElement(const XMLNode& element);
    void EndElement(const XMLNode& element);
    void RenderReport(const XMLNode& e);
    void RenderTitle(const XMLNode& e);
    void RenderFont(const XMLNode& e);
    void RenderText(const XMLNode& e);
    void RenderIndent(const XMLNode& e);
    void RenderBodyTop(const XMLNode& e);
    void RenderGoto(const XMLNode& e);
    void RenderCoord(const XMLNode& e);
    void RenderPage(const XMLNode& e);
    void RenderLpi(const XMLNode& e);
    void RenderImage(const XMLNode& e);
    void RenderTable(const XMLNode& e);
    void RenderRuler(const XMLNode& e);
    void RenderTab(const XMLNode& e);
    void RenderHeaderRow(const XMLNode& e);
    void RenderRow(const XMLNode& e);
    void RenderHeaderCell(const XMLNode& e);
    void RenderCell(const XMLNode& e);
    void RenderReRuler(const XMLNode& e);

    double ParseXPosition(const std::string& text);
    double ParseYPosition(const std::string& text);
    void ApplyFontAttributes(const XMLNode& e);
    void SaveFontState();
    void RestoreFontState();
    // Runs body for a table cell: the cell's font attributes, and any tab
    // colour or shade body sets, last for the cell only.
    void WithCellState(const XMLNode& e, const std::function<void(LayoutCanvas&)>& body);
    // A cell's own shade colour: the first shade level in that colour.
    void ShadeCell(const std::string& color);
    void DrawImageFile(const std::string& file, const std::string& xKeyword, const std::string& yKeyword, double width,
                       double height, bool adjust);

    void ResetTableState();
    // Empties savedTabs.
    void ClearSavedTabs();
    static int ParseBoxLines(const std::string& text);
    static int BoxLineFlags(bool top, bool bottom, bool left, bool right);
    static std::uint32_t ParseColorName(const std::string& text);
    double CharWidthForFontSize() const;

    // Render state (inches unless said otherwise).
    double bodyTop = 0;
    double indentX = 0;
    int shadePct = 0;
    std::uint32_t defaultTabColor = 0;
    int penWidth = -1;
    int shadeLevel1 = 0;
    int shadeLevel2 = 7;
    int pageNumber = 1;
    int titleLinesPrinted = 0;
    double slotX[10] = {};
    double slotY[10] = {};

    // Table state.
    bool tableBold = false;
    // Rows and cells since the last heading row or row: titles repeated on
    // every page of a long report count on, so they are wide enough never
    // to run over.
    long long rowCounter = 0;
    long long columnCounter = 0;
    int boxLines = 0;
    RowShading shadingMode = RowShading::kNone;
    int padding = 0;
    std::vector<SavedTabStop> savedTabs;

    LayoutCanvas& Canvas() { return *canvas_; }

private:
    // Runs the handler of the element's name (ignoring case), if any.
    void Dispatch(const XMLNode& element);
    // One run of the print system with `onPrint` as its handler, in the
    // orientation asked for; the model comes back with the caption the run set.
    PageModel RunLayout(std::function<void(LayoutCanvas& sender)> onPrint);
    void BeginLayout(LayoutCanvas& sender);
    void LayoutRoot(const XMLNode& root);
    // The walk of the report's tree in document order, kept between the
    // parts of a layout made page by page.
    struct WalkFrame {
        XMLNode node;
        int next;
    };
    void StartRoot(const XMLNode& root);
    // Runs step; when it cannot get the memory it needs, the layout stops
    // (StopForMemory) and the result is false.
    bool WithinMemory(const std::function<void()>& step);
    void StopForMemory();
    // Tells through errorSink, once per layout, that a run of text was cut.
    void TellCutText();
    bool cutTold_ = false;
    void Enter(std::vector<WalkFrame>& stack, const XMLNode& node);
    void WalkStep(std::vector<WalkFrame>& stack);
    std::vector<WalkFrame> walk_;
    bool walking_ = false;
    void PrintCellText(const std::string& text, double maxWidth);
    // Where an image goes: its corner, its size in inches (0 = from the
    // other side and the picture's aspect) and whether x and y name its
    // right and bottom edges.
    struct ImagePlacement {
        double x = 0, y = 0, w = 0, h = 0;
        bool right = false, bottom = false;
    };
    // Draws the picture of `file` (nothing for a missing or damaged one) and,
    // with `adjust`, moves Y below where it stands.
    void PlaceImage(const std::string& file, ImagePlacement p, bool adjust);
    // The picture of `file`, decoded once per layout however often the
    // report and its titles place it (a title image is drawn on every page)
    // and whatever name leads to the file ("p.jpg", "./p.jpg", a link).
    // A picture refused for its size is named once, through errorSink.
    std::shared_ptr<const PageBitmap> Picture(const std::string& file);
    std::map<std::string, std::shared_ptr<const PageBitmap>> pictures_;
    // A picture file as a layout knows it: how its name has it read, and
    // the file it is.
    struct PictureFile {
        int kind;
        std::uint64_t device;
        std::uint64_t inode;
        auto operator<=>(const PictureFile&) const = default;
    };
    std::map<PictureFile, std::shared_ptr<const PageBitmap>> picturesByFile_;
    std::size_t pictureBytes_ = 0;  // of the pictures decoded

    ViewerSettings settings_;
    const TextMeasurer& measurer_;
    void DetachCanvas();
    LayoutCanvas* canvas_ = nullptr;  // the canvas of the run in progress
    std::unique_ptr<PageModel> spareModel_;
    std::unique_ptr<LayoutCanvas> spareCanvas_;
    // The font kept by SaveFontState; no name and size 0 until the first save.
    PageFont savedFont_{"", 0};
    std::string previewCaption_;
    bool repeatingTitles_ = false;  // RenderPage is laying the titles out again
    // The titles repeated on a new page, their tab stops of the page before
    // taken out first.
    void RepeatTitles(const XMLNode& titles);
    // The first "titles" child of gReportRoot, looked up once per root
    // however many pages repeat it (a search of the root's children for
    // every page would cost pages times elements).
    const XMLNode& ReportTitles();
    XMLNode titlesRoot_, titles_;
    // The stops the last ruler change set, as the canvas asks for them:
    // savedTabs at tabLefts_, with the lines of rulerChange_. The canvas
    // asks only while savedTabs up to the count of the change stay as they
    // are; SavedTabsChangeFrom has it copy them before they change.
    CanvasTabStop RuledTab(size_t i) const override;
    void SavedTabsChangeFrom(size_t first);
    RulerChange rulerChange_;
    // Where each saved stop stands when the stops are set again after being
    // cleared, worked out as far as tabLeftsValid_; a first stop without a
    // position of its own stands at tabLeftsBase_ (the cursor then).
    std::vector<double> tabLefts_;
    size_t tabLeftsValid_ = 0;
    double tabLeftsBase_ = 0;
    // Stops added at the end of a list of stops (the canvas's or savedTabs),
    // from index first to end, when the list had been emptied `clears` times:
    // still there as long as it is not emptied again.
    struct AddedStops {
        size_t first = 0, end = 0, clears = 0;
    };
    AddedStops titleCanvasStops_, titleSavedStops_;
    size_t savedTabClears_ = 0;  // times savedTabs was emptied
    // The bytes the layout holds that the memory bound counts: pages, tab
    // stops and pictures.
    size_t LayoutBytes() const;
    // The font in force where the report's titles began (none before them).
    std::optional<PageFont> titlesFont_;
};

// The root element of the report being laid out; page elements look their
// titles up in it.
extern XMLNode gReportRoot;

// Whether the root of a report (or the first report of a "reports" root)
// asks for landscape pages.
bool ReportWantsLandscape(const XMLNode& root);
