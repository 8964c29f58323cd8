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

PageModel TRvSystem::Generate(const TextMeasurer& measurer) {
    PageModel model;
    {
        LayoutCanvas canvas(model, measurer);
        canvas.SetLandscape(SystemPrinter.Orientation == poLandScape);
        if (OnPrint) OnPrint(canvas);
    }
    model.CurrentPage().items.Shrink();  // an empty report still shows one blank page
    model.pages.shrink_to_fit();
    model.caption = TitlePreview;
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
        rv.SystemPreview.FormWidth = static_cast<int>(std::min(0.75 * screen.desktopWidth, 8.8 * screen.pixelsPerInch));
        rv.SystemPreview.FormHeight = static_cast<int>(0.75 * screen.desktopHeight);
        rv.SystemPreview.ZoomFactor = 100;
    }
}
