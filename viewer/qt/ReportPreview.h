// The preview window of a laid-out report: pages shown one at a time with
// page buttons and zoom, and the commands to print the report (with a page
// range) or save it as PDF or HTML.
#pragma once

#include "platform/core/PageModel.h"
#include "viewer/RaveSystem.h"

#include <QWidget>

class QLabel;
class QScrollArea;
class QComboBox;
class QPushButton;

namespace vistrel {

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    ReportPreview(PageModel model, const QString& caption, QWidget* parent = nullptr);

    const PageModel& Model() const { return model_; }
    int CurrentPage() const { return page_; }  // from 0
    void ShowPage(int index);
    void SetZoom(int percent);
    int Zoom() const { return zoom_; }

    // Asks for a file name and saves the report as PDF or HTML.
    void SaveReport();
    // Print dialog with a page range, then prints.
    void PrintReport();
    // Saves to path (PDF, or HTML for ".htm"/".html"); shows a message and
    // returns false when the file could not be written.
    bool SaveReportTo(const std::string& path);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Refresh();

    PageModel model_;
    QString caption_;
    int page_ = 0;
    int zoom_ = 100;
    QLabel* pageView_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QPushButton* first_ = nullptr;
    QPushButton* prev_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
};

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
