// The report system the viewer lays its pages out through: its options, the
// titles of its preview, set-up and status windows, the printer orientation,
// the preview window's size and zoom, and the OnPrint handler that lays the
// pages out on a canvas. Generating runs the handler once onto a page model;
// executing also shows that model in the preview (the runner is installed by
// the Qt layer, so the core and its tests run without a display).
#pragma once

#include "platform/core/PageModel.h"
#include "viewer/LayoutCanvas.h"

#include <functional>
#include <memory>
#include <string>

// SystemOptions: the preview is shown modally.
inline constexpr unsigned soPreviewModal = 0x01;
// SystemSetups: the output set-up dialog is offered before the layout.
inline constexpr unsigned ssAllowSetup = 0x01;

enum TPrinterOrientation { poPortrait, poLandScape };

struct TRvSystem {
    unsigned SystemOptions = soPreviewModal;
    unsigned SystemSetups = ssAllowSetup;
    std::string TitlePreview;  // caption of the preview window
    std::string TitleSetup;  // caption of the output set-up (print) dialog
    std::string TitleStatus;  // caption of the status shown while pages are generated

    struct Printer {
        TPrinterOrientation Orientation = poPortrait;
    } SystemPrinter;

    // The preview window: its size in pixels (0 = the runner's default) and
    // its zoom in percent.
    struct Preview {
        int FormWidth = 0;
        int FormHeight = 0;
        int ZoomFactor = 100;
    } SystemPreview;

    // Lays the pages out on the canvas it is handed.
    std::function<void(LayoutCanvas& sender)> OnPrint;
    // Optional: goes on with the layout OnPrint began, on the same canvas,
    // one page at a time; returns false once the report is complete. With
    // it, OnPrint need lay out no more than the first page, so that the
    // preview can show it while the rest is laid out.
    std::function<bool(LayoutCanvas& sender)> OnPrintMore;

    // Runs OnPrint once onto a new page model (portrait or landscape by the
    // printer's orientation; a run that prints nothing still has one blank
    // page). The model's caption is TitlePreview as it stands after the run.
    PageModel Generate(const TextMeasurer& measurer);

    // Generates the pages and shows them in the preview until it is closed.
    // Without an installed runner only the pages are generated.
    void Execute(const TextMeasurer& measurer);
};

// A run of the report system's handlers onto a page model, made page by
// page: the constructor runs OnPrint (and OnPrintMore until the first page is
// final), each Step one call of OnPrintMore.
// Pages before the last one are final as soon as a later page has begun;
// Finish runs the rest, after which the model is what Generate gives.
class RvGeneration {
public:
    // model is filled in place and must outlive the run (and rv with it).
    RvGeneration(TRvSystem& rv, const TextMeasurer& measurer, PageModel& model);
    ~RvGeneration();
    RvGeneration(const RvGeneration&) = delete;
    RvGeneration& operator=(const RvGeneration&) = delete;

    bool Done() const { return canvas_ == nullptr; }
    // Lays out one more part; returns true while more is to come.
    bool Step();
    void Finish();
    // Pages that no later step changes: all of them once the run is done.
    size_t ReadyPages() const;

private:
    void Close();

    TRvSystem& rv_;
    PageModel& model_;
    std::unique_ptr<LayoutCanvas> canvas_;
};

// Shows a generated report (set up as the system says) and returns when its
// preview has been closed.
using RvPreviewRunner = std::function<void(TRvSystem& system, const TextMeasurer& measurer)>;
void SetRvPreviewRunner(RvPreviewRunner runner);

// The screen the preview is sized for: the desktop in pixels and the
// screen's pixels per inch.
struct PreviewScreen {
    int desktopWidth = 0;
    int desktopHeight = 0;
    double pixelsPerInch = 96;
};

// Prepares the system for showing one report: no modal preview and no set-up
// dialog; the preview, set-up and status titles from the caption; landscape
// pages when asked; and, with sizePreview, a preview three quarters of the
// desktop high and as wide as the smaller of three quarters of the desktop
// and 8.8 inches, at zoom 100.
void ConfigureReportSystem(TRvSystem& rv, const std::string& caption, bool landscape, bool sizePreview,
                           const PreviewScreen& screen);
