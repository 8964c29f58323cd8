#include "viewer/ReportRenderer.h"

#include "platform/core/AsciiCase.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/Pictures.h"
#include "viewer/JpegImage.h"
#include "viewer/ReportAttrs.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

using report_attrs::AttrName;
using report_attrs::AttrValue;
using report_attrs::kNarrowFont;

namespace {

// The element's name in lower case, for comparing with the (ASCII) names
// the renderer knows; the empty text for a nameless node.
std::string LowerName(const XMLNode& e) {
    const char* n = e.ElementName();
    return n ? platform::AsciiLower(n) : std::string();
}

bool HasAttr(const XMLNode& e, const char* name) {
    for (int i = 0; i < e.AttrCount(); ++i)
        if (AttrName(e, i) == name) return true;
    return false;
}

// "bold" and friends: on for a bare flag, else on when the integer is not 0.
bool FlagValue(const std::string& v) { return v.empty() || CToInt(v) != 0; }

// The darker of the two shades of striped tables: seven points above the
// first. A fill shows at most 100 percent, so a larger first level counts
// as 100 here, which keeps any shade value the report or the settings give
// from overflowing.
int SecondShadeLevel(int shadePct) { return std::min(shadePct, 100) + 7; }

// How a picture file is read, chosen by its name: ".jpg" or ".jpeg"
// anywhere in it (any case) is a JPEG picture, else ".bmp" a bitmap.
enum PictureKind : int { kNoPicture, kJpegPicture, kBmpPicture };

PictureKind KindOfPicture(const std::string& path) {
    const std::string lower = platform::AsciiLower(path);
    if (lower.find(".jpg") != std::string::npos || lower.find(".jpeg") != std::string::npos) return kJpegPicture;
    if (lower.find(".bmp") != std::string::npos) return kBmpPicture;
    return kNoPicture;
}

}  // namespace

std::size_t ReportMemoryBound() {
    constexpr std::size_t kNoBound = std::numeric_limits<std::size_t>::max();
    std::size_t machine = kNoBound;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) machine = static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize);
    rlimit space{};
    if (::getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY)
        machine = std::min<std::size_t>(machine, space.rlim_cur);
    return machine == kNoBound ? kNoBound : machine / 2;
}

namespace {

// How a layout's message begins: "The report <file> ", or "The report " for
// a report laid out from no file.
std::string TheReport(const std::string& file) {
    return "The report " + (file.empty() ? file : PathInText(file) + " ");
}

}  // namespace

std::string ReportTooLargeText(const std::string& file, std::size_t pagesShown) {
    std::string text = TheReport(file) + "is too large for this machine: laying it out needs more memory than it has. ";
    if (pagesShown == 0) return text + "None of its pages can be shown.";
    if (pagesShown == 1) return text + "Only the first page is shown.";
    return text + "Only the first " + std::to_string(pagesShown) + " pages are shown.";
}

std::string TextCutText(const std::string& file, std::size_t length) {
    return TheReport(file) + "holds a text of " + std::to_string(length) +
           " characters, more than a page can show: it is cut to its first " + std::to_string(kMaxTextRun) +
           " characters, as is any other text that long.";
}

bool ReportWantsLandscape(const XMLNode& root) {
    XMLNode report = root;
    if (LowerName(root) == "reports") report = root.ChildByName("report");
    if (report.IsNullNode() || LowerName(report) != "report") return false;
    return HasAttr(report, "landscape");
}

ReportRenderer::ReportRenderer(const ViewerSettings& settings, const TextMeasurer& measurer)
    : settings_(settings), measurer_(measurer) {
    shadePct = settings_.RenderShadePct();
    penWidth = settings_.RenderPenWidth();
    shadeLevel1 = shadePct;
    shadeLevel2 = SecondShadeLevel(shadePct);
}

XMLNode gReportRoot;

PageModel ReportRenderer::RunLayout(std::function<void(LayoutCanvas& sender)> onPrint) {
    TRvSystem rv;
    rv.SystemPrinter.Orientation = landscape ? poLandScape : poPortrait;
    rv.OnPrint = std::move(onPrint);
    rvSystem = &rv;  // a "caption" title sets rv's preview title, which Generate gives the model
    PageModel model = rv.Generate(measurer_);
    rvSystem = nullptr;
    ClearSavedTabs();
    return model;
}

PageModel ReportRenderer::LayoutFile(const std::string& file, const XmlErrorSink& showError) {
    fileName = file;
    errorSink = showError;
    return RunLayout([this](LayoutCanvas& sender) { rvOnPrint(sender); });
}

PageModel ReportRenderer::Layout(const XMLNode& root) {
    return RunLayout([this, &root](LayoutCanvas& sender) {
        BeginLayout(sender);
        LayoutRoot(root);
    });
}

void ReportRenderer::rvOnPrint(LayoutCanvas& sender) {
    rvOnPrintFirstPage(sender);
    while (LayoutNextPage()) {}
}

void ReportRenderer::rvOnPrintFirstPage(LayoutCanvas& sender) {
    BeginLayout(sender);
    if (!WithinMemory([this] { gReportRoot = LoadXmlDocument(fileName, ReportRootTag(batch), errorSink); })) return;
    StartRoot(gReportRoot);
    LayoutNextPage();
}

void ReportRenderer::BeginLayout(LayoutCanvas& sender) {
    canvas_ = &sender;
    LayoutCanvas& c = sender;
    c.marginLeft = settings_.marginLeft.Value();
    c.marginRight = settings_.marginRight.Value();
    c.marginTop = settings_.marginTop.Value();
    c.marginBottom = settings_.marginBottom.Value();
    c.SetFont(settings_.fontName, 10);
    c.tabColor = defaultTabColor;
    c.penWidth = penWidth;
    previewCaption_.clear();
    repeatingTitles_ = false;
    titleCanvasStops_ = titleSavedStops_ = AddedStops();
    pictures_.clear();
    picturesByFile_.clear();
    pictureBytes_ = 0;
    cutTold_ = false;
}

void ReportRenderer::DetachCanvas() {
    // The run's canvas ends with its run; queries after the layout go to a
    // spare canvas on an empty model of the same paper, margins and font.
    const LayoutCanvas& run = *canvas_;
    auto model = std::make_unique<PageModel>();
    auto spare = std::make_unique<LayoutCanvas>(*model, measurer_);
    spare->SetLandscape(run.PageWidth() > run.PageHeight());
    spare->marginLeft = run.marginLeft;
    spare->marginRight = run.marginRight;
    spare->marginTop = run.marginTop;
    spare->marginBottom = run.marginBottom;
    spare->Font() = run.Font();
    spareCanvas_ = std::move(spare);
    spareModel_ = std::move(model);
    canvas_ = spareCanvas_.get();
}

void ReportRenderer::LayoutRoot(const XMLNode& root) {
    StartRoot(root);
    while (LayoutNextPage()) {}
}

void ReportRenderer::StartRoot(const XMLNode& root) {
    LayoutCanvas& c = *canvas_;
    // The orientation of a report that asks for landscape is put in force
    // before anything is laid out.
    if (ReportWantsLandscape(root) && c.NothingPrinted()) c.SetLandscape(true);
    gReportRoot = root;
    walk_.clear();
    walking_ = true;
    WithinMemory([this] { Enter(walk_, gReportRoot); });
}

bool ReportRenderer::WithinMemory(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::bad_alloc&) {
        StopForMemory();
        return false;
    }
}

void ReportRenderer::StopForMemory() {
    // The page in progress, the walk, the tree and the pictures no page
    // shows are given back first, so that the message and the preview of
    // the pages kept find the memory they need.
    std::vector<WalkFrame>().swap(walk_);
    walking_ = false;
    gReportRoot = XMLNode();
    titlesRoot_ = titles_ = XMLNode();
    pictures_.clear();
    picturesByFile_.clear();
    canvas_->DiscardPageInProgress();
    canvas_->ReleaseTabs();
    ClearSavedTabs();
    savedTabs.shrink_to_fit();
    TellCutText();
    const std::size_t shown = canvas_->NothingPrinted() ? 0 : canvas_->PageCount();
    DetachCanvas();
    if (errorSink) errorSink(kReportTooLargeCaption, ReportTooLargeText(fileName, shown));
}

bool ReportRenderer::LayoutNextPage() {
    if (!walking_) return false;
    // Only a page element starts a page, and the canvas prints on the last
    // page alone: once another page has begun, the ones before it are final.
    // The first page exists once anything is printed, so counting starts at one.
    const size_t pages = std::max<size_t>(canvas_->PageCount(), 1);
    bool pageDone = false, overCap = false;
    if (!WithinMemory([&] {
            while (!walk_.empty() && !pageDone && !overCap) {
                WalkStep(walk_);
                pageDone = canvas_->PageCount() > pages;
                overCap = LayoutBytes() > memoryCap;
            }
        }))
        return false;
    TellCutText();
    if (overCap) {
        StopForMemory();
        return false;
    }
    if (pageDone) return true;
    walking_ = false;
    DetachCanvas();
    return false;
}

void ReportRenderer::TellCutText() {
    if (cutTold_ || canvas_->CutRuns() == 0) return;
    cutTold_ = true;
    if (errorSink) errorSink(kTextCutCaption, TextCutText(fileName, canvas_->LongestCutRun()));
}

size_t ReportRenderer::LayoutBytes() const {
    return canvas_->ModelBytes() + canvas_->TabBytes() + savedTabs.capacity() * sizeof(SavedTabStop) +
           tabLefts_.capacity() * sizeof(double) + rulerChange_.MemoryBytes() + pictureBytes_;
}

void ReportRenderer::Enter(std::vector<WalkFrame>& stack, const XMLNode& node) {
    if (node.IsNullNode()) return;
    Dispatch(node);
    stack.push_back({node, 0});
}

void ReportRenderer::WalkStep(std::vector<WalkFrame>& stack) {
    WalkFrame& top = stack.back();
    if (top.next < top.node.ChildElementCount()) {
        XMLNode child = top.node.ChildAt(top.next++);
        Enter(stack, child);
    } else {
        XMLNode done = top.node;
        stack.pop_back();
        EndElement(done);
    }
}

void ReportRenderer::RenderElement(const XMLNode& element) {
    // Depth first, with a stack of our own instead of recursion, so that a
    // deeply nested file cannot exhaust the program's stack.
    std::vector<WalkFrame> stack;
    Enter(stack, element);
    while (!stack.empty()) WalkStep(stack);
}

void ReportRenderer::Dispatch(const XMLNode& element) {
    const std::string name = LowerName(element);
    // The report's titles start in the font then in force; a page repeats
    // them in that font, so that they look as they did on the first page.
    if (!repeatingTitles_ && !titlesFont_ && element.ElementName() && std::string(element.ElementName()) == "titles")
        titlesFont_ = canvas_->Font();
    using Handler = void (ReportRenderer::*)(const XMLNode&);
    static const struct {
        const char* name;
        Handler handler;
    } kHandlers[] = {
        {"report", &ReportRenderer::RenderReport}, {"title", &ReportRenderer::RenderTitle},
        {"font", &ReportRenderer::RenderFont},     {"text", &ReportRenderer::RenderText},
        {"indent", &ReportRenderer::RenderIndent}, {"bodytop", &ReportRenderer::RenderBodyTop},
        {"goto", &ReportRenderer::RenderGoto},     {"table", &ReportRenderer::RenderTable},
        {"ruler", &ReportRenderer::RenderRuler},   {"tab", &ReportRenderer::RenderTab},
        {"trh", &ReportRenderer::RenderHeaderRow}, {"th", &ReportRenderer::RenderHeaderCell},
        {"tr", &ReportRenderer::RenderRow},        {"td", &ReportRenderer::RenderCell},
        {"coord", &ReportRenderer::RenderCoord},   {"reruler", &ReportRenderer::RenderReRuler},
        {"page", &ReportRenderer::RenderPage},     {"lpi", &ReportRenderer::RenderLpi},
        {"image", &ReportRenderer::RenderImage},
    };
    for (const auto& h : kHandlers) {
        if (name == h.name) {
            (this->*h.handler)(element);
            return;
        }
    }
}

void ReportRenderer::EndElement(const XMLNode& element) {
    const char* raw = element.ElementName();
    if (!raw) return;
    const std::string name = raw;
    LayoutCanvas& c = *canvas_;
    if (name == "titles") {
        if (pageNumber == 1 || titleLinesPrinted != 0) {
            if (!settings_.image1.empty() && settings_.image1Enabled)
                DrawImageFile(settings_.image1, "right", "top", 0, settings_.image1Height.Value(), true);
            if (!settings_.image2.empty() && settings_.image2Enabled)
                DrawImageFile(settings_.image2, "left", "top", 0, settings_.image2Height.Value(), true);
        }
        bodyTop = c.YPos();
        titleLinesPrinted = 0;
    } else if (name == "table") {
        c.Font().bold = tableBold;
        c.ClearTabs();
        c.tabColor = defaultTabColor;
        RestoreFontState();
    } else if (name == "ruler") {
        columnCounter = 0;
    } else if (name == "tab" || name == "td" || name == "th") {
        ++columnCounter;
    } else if (name == "trh" || name == "tr") {
        c.NewLine();
        columnCounter = 0;
        if (name == "trh")
            rowCounter = 0;
        else
            ++rowCounter;
        c.Font().bold = tableBold;
        c.Font().underline = false;
        c.Font().italic = false;
    }
}

void ReportRenderer::ApplyFontAttributes(const XMLNode& e) {
    PageFont& f = canvas_->Font();
    for (int i = 0; i < e.AttrCount(); ++i) {
        const std::string name = AttrName(e, i);
        const std::string v = AttrValue(e, i);
        if (name == "font")
            f.name = v == "_default_" ? settings_.fontName : v;
        else if (name == "size")
            f.size = CToDouble(v);
        else if (name == "normal")
            f.bold = f.underline = f.italic = false;
        else if (name == "bold")
            f.bold = FlagValue(v);
        else if (name == "underline")
            f.underline = FlagValue(v);
        else if (name == "italic")
            f.italic = FlagValue(v);
        else if (name == "nobold")
            f.bold = false;
        else if (name == "noitalic")
            f.italic = false;
        else if (name == "nounderline")
            f.underline = false;
    }
}

void ReportRenderer::SaveFontState() { savedFont_ = canvas_->Font(); }

void ReportRenderer::RestoreFontState() { canvas_->Font() = savedFont_; }

void ReportRenderer::RenderReport(const XMLNode& e) {
    LayoutCanvas& c = *canvas_;
    double left = settings_.marginLeft.Value();
    double right = settings_.marginRight.Value();
    double top = settings_.marginTop.Value();
    double bottom = settings_.marginBottom.Value();
    c.Font().size = 10;
    c.lineHeightMethod = lhmFont;
    pageNumber = 1;
    titlesFont_.reset();
    for (int i = 0; i < e.AttrCount(); ++i) {
        const std::string name = AttrName(e, i);
        const std::string v = AttrValue(e, i);
        if (name == "landscape") {
            // The orientation is read before the layout starts; a report that
            // asks for it later (in a batch) can only turn a still empty model.
            if (c.NothingPrinted()) c.SetLandscape(true);
        } else if (name == "font") {
            // "_default_" stands for the base font of the settings here too.
            c.Font().name = v == "_default_" ? settings_.fontName : v;
        } else if (name == "size") {
            c.Font().size = CToInt(v);
        } else if (name == "marginleft") {
            left = CToDouble(v);
        } else if (name == "marginright") {
            right = CToDouble(v);
        } else if (name == "margintop") {
            top = CToDouble(v);
        } else if (name == "marginbottom") {
            bottom = CToDouble(v);
        } else if (name == "shadeval") {
            shadePct = CToInt(v);
        } else if (name == "penwidth") {
            penWidth = CToInt(v);
        }
    }
    c.penColor = 0;
    c.penWidth = penWidth;
    c.marginLeft = left;
    c.marginRight = right;
    c.marginTop = top;
    c.marginBottom = bottom;
    indentX = left;
    shadeLevel1 = shadePct;
    shadeLevel2 = SecondShadeLevel(shadePct);
}

void ReportRenderer::RenderTitle(const XMLNode& e) {
    LayoutCanvas& c = *canvas_;
    std::string keyword = "center";
    bool caption = false;
    ApplyFontAttributes(e);
    for (int i = 0; i < e.AttrCount(); ++i) {
        const std::string name = AttrName(e, i);
        const std::string v = AttrValue(e, i);
        if (name == "center") {
            keyword = v;
            if (keyword == "1/2" || keyword == "3.80" || keyword == "4.80")
                keyword = "center";
            else if (keyword.empty() && !settings_.image2.empty() && settings_.image2Enabled)
                keyword = "center";
        } else if (name == "caption") {
            caption = true;
        } else if (name == "text") {
            std::string keptName;
            bool narrow = false;
            if ((settings_.image1Enabled || settings_.image2Enabled) && c.TextWidth(v) > 4.5) {
                keptName = c.Font().name;
                c.Font().name = kNarrowFont;
                narrow = true;
            }
            if (caption) {
                // The caption is the line as far as it is laid out: a window
                // title of millions of characters breaks the window system.
                previewCaption_ = v.substr(0, kMaxTextRun);
                if (rvSystem) rvSystem->TitlePreview = previewCaption_;
            }
            if (keyword.empty())
                c.Print(v);
            else
                c.PrintCenter(v, ParseXPosition(keyword));
            if (narrow) c.Font().name = keptName;
            c.NewLine();
            ++titleLinesPrinted;
        }
    }
}

void ReportRenderer::RenderFont(const XMLNode& e) {
    ApplyFontAttributes(e);
    SaveFontState();
}

void ReportRenderer::RenderText(const XMLNode& e) {
    LayoutCanvas& c = *canvas_;
    std::string position = "1/2";
    bool centred = false;
    bool newLine = true;
    ApplyFontAttributes(e);
    for (int i = 0; i < e.AttrCount(); ++i) {
        const std::string name = AttrName(e, i);
        const std::string v = AttrValue(e, i);
        if (name == "center") {
            centred = true;
            if (!v.empty()) position = v;
        } else if (name == "text") {
            if (centred)
                c.PrintCenter(v, ParseXPosition(position));
            else
                c.Print(v);
        } else if (name == "hover") {
            newLine = false;
        }
    }
    if (newLine) {
        c.NewLine();
        c.SetXPos(indentX);
    }
}

void ReportRenderer::RenderIndent(const XMLNode& e) {
    for (int i = 0; i < e.AttrCount(); ++i) {
        const std::string name = AttrName(e, i);
        const std::string v = AttrValue(e, i);
        if (name == "inch")
            indentX = CToDouble(v);
        else if (name == "clear")
            indentX = 0;
        else if (name == "x")
            indentX = ParseXPosition(v);
    }
    canvas_->SetXPos(indentX);
}

void ReportRenderer::RenderBodyTop(const XMLNode& e) {
    LayoutCanvas& c = *canvas_;
    if (HasAttr(e, "reset")) bodyTop = c.YPos();
    c.SetYPos(bodyTop);
}

void ReportRenderer::RenderGoto(const XMLNode& e) {
    LayoutCanvas& c = *canvas_;
    double x = c.XPos();
    double y = c.YPos();
    for (int i = 0; i < e.AttrCount(); ++i) {
        const std::string name = AttrName(e, i);
        const std::string v = AttrValue(e, i);
        if (name == "x")
            x = ParseXPosition(v);
        else if (name == "y")
            y = ParseYPosition(v);
    }
    c.GotoXY(x, y);
}

void ReportRenderer::RenderCoord(const XMLNode& e) {
    LayoutCanvas& c = *canvas_;
    bool save = true;
    int count = 2;
    for (int i = 0; i < e.AttrCount(); ++i) {
        const std::string name = AttrName(e, i);
        const std::string v = AttrValue(e, i);
        if (name == "save") {
            save = true;
        } else if (name == "restore") {
            save = false;
        } else if (name == "x" || name == "y") {
            const int n = CToInt(v);
            if (n < 0 || n > 9) continue;  // no such slot
            double* slots = name == "x" ? slotX : slotY;
            if (save)
                slots[n] = name == "x" ? c.XPos() : c.YPos();
            else if (name == "x")
                c.SetXPos(slots[n]);
            else
                c.SetYPos(slots[n]);
        } else if (name == "num") {
            count = CToInt(v);
        } else if (name == "ymax") {
            const int n = CToInt(v);
            // Only the slots that exist take part.
            const long long first = std::max<long long>(n, 0);
            const long long last = std::min<long long>(static_cast<long long>(n) + count - 1, 9);
            if (first > last) continue;
            double y = 0;
            for (long long s = first; s <= last; ++s) y = std::max(y, slotY[s]);
            c.SetYPos(y);
        }
    }
}

void ReportRenderer::RenderPage(const XMLNode& e) {
    canvas_->NewPage();
    ++pageNumber;
    // A "page titles" met while the titles are being repeated (one inside
    // the titles themselves) only starts its page: repeating them again
    // would never end.
    if (HasAttr(e, "titles") && !repeatingTitles_) {
        indentX = ParseXPosition("left");
        RepeatTitles(ReportTitles());
    }
}

const XMLNode& ReportRenderer::ReportTitles() {
    if (!titlesRoot_.SameNode(gReportRoot)) {
        titlesRoot_ = gReportRoot;
        titles_ = gReportRoot.ChildByName("titles");
    }
    return titles_;
}

void ReportRenderer::RepeatTitles(const XMLNode& titles) {
    LayoutCanvas& c = *canvas_;
    // The stops these titles added on the page before go, unless their list
    // was emptied since: the titles set them again, and a report of many
    // stops in its titles and many pages would otherwise hold them all once
    // for every page.
    const auto stillThere = [](const AddedStops& a, size_t size, size_t clears) {
        return a.end > a.first && clears == a.clears && size >= a.end;
    };
    if (stillThere(titleCanvasStops_, c.TabCount(), c.TabClears()))
        c.RemoveTabs(titleCanvasStops_.first, titleCanvasStops_.end - titleCanvasStops_.first);
    if (stillThere(titleSavedStops_, savedTabs.size(), savedTabClears_)) {
        SavedTabsChangeFrom(titleSavedStops_.first);
        savedTabs.erase(savedTabs.begin() + static_cast<std::ptrdiff_t>(titleSavedStops_.first),
                        savedTabs.begin() + static_cast<std::ptrdiff_t>(titleSavedStops_.end));
    }
    const AddedStops canvasBefore{c.TabCount(), 0, c.TabClears()};
    const AddedStops savedBefore{savedTabs.size(), 0, savedTabClears_};

    // The titles print in the font they had on the first page. The body
    // then goes on in its own font, changed by the titles' font
    // attributes as any element's change what follows them.
    const PageFont bodyFont = c.Font();
    if (titlesFont_) c.Font() = *titlesFont_;
    // Only what lies on the paper is kept: a report of thousands of title
    // lines and pages would otherwise hold every line on every page, its
    // model growing with titles times pages.
    repeatingTitles_ = true;
    c.dropOffPaper = true;
    RenderElement(titles);
    c.dropOffPaper = false;
    repeatingTitles_ = false;
    if (titlesFont_) {
        c.Font() = bodyFont;
        for (int i = 0; i < titles.ChildElementCount(); ++i) {
            const XMLNode child = titles.ChildAt(i);
            const std::string kind = LowerName(child);
            if (kind == "title" || kind == "font" || kind == "text") ApplyFontAttributes(child);
        }
    }

    // Titles that emptied a list set no stops of their own after those of
    // the page before: the list does not grow.
    const auto added = [](const AddedStops& before, size_t size, size_t clears) {
        return clears == before.clears ? AddedStops{before.first, size, clears} : AddedStops();
    };
    titleCanvasStops_ = added(canvasBefore, c.TabCount(), c.TabClears());
    titleSavedStops_ = added(savedBefore, savedTabs.size(), savedTabClears_);
}

void ReportRenderer::RenderLpi(const XMLNode& e) {
    std::optional<std::string> value;
    for (int i = 0; i < e.AttrCount(); ++i)
        if (AttrName(e, i) == "lpi") value = AttrValue(e, i);
    LayoutCanvas& c = *canvas_;
    if (!value || value->empty()) {
        c.lineHeightMethod = lhmFont;
    } else {
        c.lineHeightMethod = lhmLinesPerInch;
        c.SetLinesPerInch(CToInt(*value));
    }
}

std::shared_ptr<const PageBitmap> LoadReportImage(const std::string& path, const BitmapLoader& bmpLoader,
                                                  std::string* refusal) {
    const PictureKind kind = KindOfPicture(path);
    try {
        std::shared_ptr<PageBitmap> bmp;
        if (kind == kJpegPicture) {
            bmp = DecodeJpegFile(path, refusal);
        } else if (kind == kBmpPicture && bmpLoader) {
            // The header's size is checked before the loader decodes the file.
            const std::optional<PictureSize> size = BmpFileSize(path);
            if (size && !PictureFitsPage(size->width, size->height)) {
                if (refusal) *refusal = PictureTooLargeText(path, size->width, size->height);
                return nullptr;
            }
            bmp = bmpLoader(path, refusal);
        }
        if (bmp && bmp->width > 0 && bmp->height > 0) return bmp;
    } catch (const std::bad_alloc&) {
        throw;  // the layout is out of memory, not the picture damaged
    } catch (...) {
        // A damaged image draws nothing.
    }
    return nullptr;
}

std::shared_ptr<const PageBitmap> ReportRenderer::Picture(const std::string& file) {
    const auto known = pictures_.find(file);
    if (known != pictures_.end()) return known->second;
    // Another name of a file already read gives its picture.
    std::optional<PictureFile> id;
    if (const std::optional<platform::FileStamp> stamp = platform::CurrentStamp(file))
        id = PictureFile{KindOfPicture(file), stamp->device, stamp->inode};
    if (id) {
        if (const auto same = picturesByFile_.find(*id); same != picturesByFile_.end()) {
            pictures_.emplace(file, same->second);
            return same->second;
        }
    }
    std::string refusal;
    auto bmp = LoadReportImage(file, bmpLoader, &refusal);
    if (bmp) pictureBytes_ += bmp->rgb.capacity();
    pictures_.emplace(file, bmp);
    if (id) picturesByFile_.emplace(*id, bmp);
    if (!refusal.empty() && errorSink) errorSink("Picture not shown", refusal);
    return bmp;
}

void ReportRenderer::RenderImage(const XMLNode& e) {
    std::string src;
    ImagePlacement p;
    bool adjust = false;
    for (int i = 0; i < e.AttrCount(); ++i) {
        const std::string name = AttrName(e, i);
        const std::string v = AttrValue(e, i);
        if (name == "src") {
            src = v;
        } else if (name == "x") {
            p.x = ParseXPosition(v);
            p.right = v == "right";
        } else if (name == "y") {
            p.y = ParseYPosition(v);
            p.bottom = v == "bot";
            if (v == "top") p.y = std::max(0.0, p.y - 0.25);
        } else if (name == "w") {
            p.w = CToDouble(v);
        } else if (name == "h") {
            p.h = CToDouble(v);
        } else if (name == "adjusty") {
            adjust = true;
        }
    }
    if (src.empty()) return;
    PlaceImage(src, p, adjust);
}

void ReportRenderer::DrawImageFile(const std::string& file, const std::string& xKeyword, const std::string& yKeyword,
                                   double width, double height, bool adjust) {
    ImagePlacement p;
    p.x = ParseXPosition(xKeyword);
    p.y = ParseYPosition(yKeyword);
    if (yKeyword == "top") p.y = std::max(0.0, p.y - 0.25);
    p.w = width;
    p.h = height;
    p.right = xKeyword == "right";
    p.bottom = yKeyword == "bot";
    PlaceImage(file, p, adjust);
}

void ReportRenderer::PlaceImage(const std::string& file, ImagePlacement p, bool adjust) {
    LayoutCanvas& c = *canvas_;
    if (!file.empty()) {
        auto bmp = Picture(file);
        if (bmp) {
            if (p.w == 0) p.w = p.h * bmp->width / bmp->height;
            if (p.h == 0) p.h = p.w * bmp->height / bmp->width;
            if (p.right) p.x -= p.w;
            if (p.bottom) p.y -= p.h;
            c.DrawBitmap(p.x, p.y, p.w, p.h, bmp, file);
        }
    }
    if (adjust && c.YPos() < p.y + p.h + 0.17) c.SetYPos(p.y + p.h + 0.17);
}

double ReportRenderer::ParseXPosition(const std::string& text) {
    const LayoutCanvas& c = *canvas_;
    const double W = c.PageWidth(), L = c.marginLeft, R = c.marginRight;
    if (text == "left") return L;
    if (text == "right") return W - R;
    if (text == "center") return W / 2;
    if (text == "0/2" || text == "0/3" || text == "0/4" || text == "0/8") return L;
    static const struct {
        const char* text;
        double fraction;
    } kFractions[] = {{"1/2", 1.0 / 2}, {"1/3", 1.0 / 3}, {"2/3", 2.0 / 3}, {"1/4", 1.0 / 4}, {"2/4", 2.0 / 4},
                      {"3/4", 3.0 / 4}, {"1/8", 1.0 / 8}, {"2/8", 2.0 / 8}, {"3/8", 3.0 / 8}, {"4/8", 4.0 / 8},
                      {"5/8", 5.0 / 8}, {"6/8", 6.0 / 8}, {"7/8", 7.0 / 8}};
    for (const auto& f : kFractions)
        if (text == f.text) return L + (W - L - R) * f.fraction;
    return L + CToDouble(text);
}

double ReportRenderer::ParseYPosition(const std::string& text) {
    const LayoutCanvas& c = *canvas_;
    const double H = c.PageHeight(), T = c.marginTop, B = c.marginBottom;
    if (text == "bodytop") return bodyTop;
    if (text == "top") return T;
    if (text == "bot") return H - B;
    static const struct {
        const char* text;
        double fraction;
    } kFractions[] = {{"1/2", 1.0 / 2}, {"1/3", 1.0 / 3}, {"2/3", 2.0 / 3},
                      {"1/4", 1.0 / 4}, {"2/4", 2.0 / 4}, {"3/4", 3.0 / 4}};
    for (const auto& f : kFractions)
        if (text == f.text) return T + (H - T - B) * f.fraction;
    return CToDouble(text);
}
