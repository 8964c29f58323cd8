// The preview window of a laid-out report: pages shown one at a time with
// page buttons and zoom, and the commands to print the report (with a page
// range) or save it as PDF or HTML. A preview may show a report whose layout
// is still going on: it shows the first page as soon as that is laid out and
// lays out the rest a page at a time while the event loop runs; whatever
// needs every page (printing, saving, the last page) finishes it first.
#pragma once

#include "platform/core/PageModel.h"
#include "viewer/RaveSystem.h"

#include <QWidget>
#include <memory>

class QLabel;
class QScrollArea;
class QComboBox;
class QPushButton;
class QTimer;

namespace vistrel {

class PageView;

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    ReportPreview(PageModel model, const QString& caption, QWidget* parent = nullptr);
    // Runs the report system's layout (which rv and measurer must outlive)
    // and shows the first page; the rest is laid out afterwards. The caption
    // is rv's preview title.
    ReportPreview(TRvSystem& rv, const TextMeasurer& measurer, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // The whole report: finishes the layout first.
    const PageModel& Model();
    // The pages laid out so far (all of them once LayoutDone).
    const PageModel& ModelSoFar() const { return model_; }
    bool LayoutDone() const;
    // Lays out the rest of the report now; false when it cannot, asked
    // while a step of the layout runs (from a message that step shows).
    bool FinishLayout();
    int CurrentPage() const { return page_; }  // from 0
    void ShowPage(int index);
    void SetZoom(int percent);
    int Zoom() const { return zoom_; }

    // Asks for a file name and saves the report as PDF or HTML.
    void SaveReport();
    // Print dialog with a page range, then prints.
    void PrintReport();
    // Saves to path (PDF, or HTML for ".htm"/".html"); shows a message and
    // returns false when the file could not be written. A save or a print
    // that takes more than a moment shows how far it has come, "Printing
    // page 12", in a window captioned as the report system's status window.
    [[nodiscard]] bool SaveReportTo(const std::string& path);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build();  // the controls
    void ShowFirstPage();
    // The report may name its own caption while it is laid out.
    void TakeCaption(const QString& caption);
    void Refresh();
    void UpdateNavigation();
    // Lays out one more page, or with toEnd the rest of the report; false
    // when the layout is done or a step of it runs already. A step may show
    // a message ("Picture not shown", "Report too large"), whose event loop
    // runs the preview's timers: the layout timer waits meanwhile, so that
    // no step of a layout runs inside another.
    bool StepLayout(bool toEnd);
    void LayoutEnded();
    // Pages that can be shown.
    int ReadyPages() const;

    PageModel model_;
    std::unique_ptr<RvGeneration> run_;
    QTimer* layoutTimer_ = nullptr;  // lays out a page more while the event loop runs
    bool stepping_ = false;  // a step of the layout runs
    QString caption_;
    QString statusCaption_;  // of the window that shows a save's or a print's progress
    int page_ = 0;
    int zoom_ = 100;
    PageView* pageView_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QPushButton* first_ = nullptr;
    QPushButton* prev_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
};

// What the progress window of a save or a print says: "Printing page %p".
QString PrintingPageText(std::size_t page);
// How long a save or a print runs before its progress is shown.
inline constexpr int kProgressAfterMs = 1000;

// The caption of the preview's print dialog. The window system adds the
// application's name after it, so it reads "Print — Velmora report".
inline constexpr const char* kPrintDialogTitle = "Print";

// The reference device every report is measured on.
const TextMeasurer& ReportMeasurer();

// Installs the preview runner of the report system: the pages are generated,
// then shown in a preview titled TitlePreview, sized by FormWidth and
// FormHeight (900 by 700 when not set), at ZoomFactor, modal with
// soPreviewModal; the run returns when the preview is closed. While it is
// open, ActiveReportPreview() is that preview.
void InstallReportPreviewRunner();
ReportPreview* ActiveReportPreview();

}  // namespace vistrel
