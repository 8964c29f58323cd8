/*
 * Runs a report's print handlers over a LayoutCanvas to fill a PageModel, at once or page by page.
 * The RvGeneration constructor calls OnPrint, then OnPrintMore until a second page exists or the
 * run ends, and Step and Finish carry on from there. The canvas pointer doubles as the run's
 * state: Close frees it, and Done tests for its absence. Execute goes through the installed
 * preview runner, or merely generates the pages when there is none.
 */
#include "viewer/RaveSystem.h"

#include <algorithm>
#include <utility>

namespace {

RvPreviewRunner& PreviewRunner() {
    static RvPreviewRunner runner;
    return runner;
}

}  // namespace

void SetRvPreviewRunner(RvPreviewRunner runner) { PreviewRunner() = std::move(runner); }

RvGeneration::RvGeneration(TRvSystem& rv, const TextMeasurer& measurer, PageModel& model)
    : rv_(rv), model_(model), canvas_(std::make_unique<LayoutCanvas>(model, measurer)) {
    canvas_->SetLandscape(rv_.SystemPrinter.Orientation == poLandScape);
    if (rv_.OnPrint) rv_.OnPrint(*canvas_);
    if (!rv_.OnPrintMore) Close();
    // The first page is final once a second has begun or the run has ended.
    while (!Done() && model_.pages.size() < 2) Step();
}

RvGeneration::~RvGeneration() = default;

bool RvGeneration::Step() {
    if (Done()) return false;
    if (!rv_.OnPrintMore(*canvas_)) Close();
    return !Done();
}

void RvGeneration::Finish() {
    while (Step()) {}
}

// While the run goes on the last page may still change, so 3 pages count as 2.
size_t RvGeneration::ReadyPages() const {
    const size_t pages = model_.pages.size();
    return Done() ? pages : (pages > 0 ? pages - 1 : 0);
}

// Freeing the canvas is what makes Done true. The title is read here and not at the start because
// handlers may set it while they run.
void RvGeneration::Close() {
    canvas_.reset();
    model_.CurrentPage().items.Shrink();  // an empty report still shows one blank page
    model_.pages.shrink_to_fit();
    model_.caption = rv_.TitlePreview;
}

PageModel TRvSystem::Generate(const TextMeasurer& measurer) {
    PageModel model;
    RvGeneration(*this, measurer, model).Finish();
    return model;
}

void TRvSystem::Execute(const TextMeasurer& measurer) {
    if (PreviewRunner())
        PreviewRunner()(*this, measurer);
    else
        Generate(measurer);
}

void ConfigureReportSystem(TRvSystem& rv, const std::string& caption, bool landscape, bool sizePreview,
                           const PreviewScreen& screen) {
    rv.SystemOptions &= ~soPreviewModal;
    rv.SystemSetups &= ~ssAllowSetup;
    rv.TitlePreview = caption;
    rv.TitleSetup = caption + "setup";
    rv.TitleStatus = caption + "status";
    if (landscape) rv.SystemPrinter.Orientation = poLandScape;
    if (sizePreview) {
        // On a desktop 1920 wide at 96 pixels per inch this is the smaller of 1440 and 844.8, cut
        // to 844.
        rv.SystemPreview.FormWidth = static_cast<int>(std::min(0.75 * screen.desktopWidth, 8.8 * screen.pixelsPerInch));
        rv.SystemPreview.FormHeight = static_cast<int>(0.75 * screen.desktopHeight);
        rv.SystemPreview.ZoomFactor = 100;
    }
}
