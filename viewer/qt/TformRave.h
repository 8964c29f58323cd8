// The viewer's settings dialog "Report viewer settings" and, one instance per
// report, the renderer form: it loads "Vistrel.ini", lays the report out on
// pages (ReportRenderer) and shows the preview until the user closes it.
#pragma once

#include "platform/core/PageModel.h"
#include "viewer/RaveSystem.h"
#include "viewer/ReportRenderer.h"
#include "viewer/ViewerSettings.h"

#include <QDialog>
#include <memory>
#include <string>

class QLineEdit;
class QCheckBox;
class QPushButton;

namespace vistrel {
class ReportPreview;

// The image fields (ViewerImages) are edited by the images dialog.
class TformRave : public QDialog, public ViewerImages {
    Q_OBJECT
public:
    // A form that only shows reports never needs the settings controls:
    // OnDemand builds them at the first ShowSettings().
    enum class Controls { Built, OnDemand };
    explicit TformRave(QWidget* parent = nullptr, Controls controls = Controls::Built);

    // Render options of the next DisplayFile.
    bool landscape = false;
    bool batch = false;

    // The report system of this form: DisplayFile sets it up and runs it.
    TRvSystem rvMain;

    // Lays the file out and shows the preview; returns when it was closed.
    void DisplayFile(const std::string& caption, const std::string& file, bool sizePreview, bool batchMode);
    // The OnPrint handler of rvMain: loads the report file and lays out its
    // first page on the canvas with the settings the form holds;
    // rvOnPrintMore (its OnPrintMore) lays out the next page, false at the end.
    void rvOnPrint(LayoutCanvas& sender);
    bool rvOnPrintMore(LayoutCanvas& sender);
    // The layout alone: the page model of the file (load errors go to a
    // message box, giving an empty page).
    PageModel LayoutReport(const std::string& file);
    // The preview caption of the last layout.
    const std::string& PreviewCaption() const { return previewCaption_; }
    // The preview window while DisplayFile runs (else null).
    ReportPreview* Preview() const;

    // Settings: the dialog modally, saved when closed with OK. A save writes
    // the keys the user set since they were loaded or last saved here (a
    // field typed into, even with the text it showed; a box clicked; a font
    // or an image chosen) whatever they equal, and the keys changed, so
    // another program's save of the others stands.
    void ShowSettings();
    void LoadSettings();
    void SaveSettings();
    // The user set a setting the images dialog edits: the next save writes
    // it whatever it equals.
    template <class T>
    void MarkSet(const ViewerPreference<T>& pref) {
        MarkViewerSettingSet(taken_, IniPath(), pref);
    }
    // Writes the image folder at once (when an image file is selected) and
    // keeps it; a failure is said in a message.
    void SaveImageDir(const std::string& folder);
    // The settings as the dialog holds them now (edits, or the settings
    // loaded while there are none, and image fields).
    ViewerSettings CurrentSettings() const;

    void btnFontClick();
    void cbRvShadingClick();
    void btnApplyClick();
    void btnImagesClick();

private:
    // The settings controls (null until built); each carries its member's
    // name as its object name, by which tests find it.
    QLineEdit* edFontName = nullptr;
    QLineEdit* edMarginLeft = nullptr;
    QLineEdit* edMarginRight = nullptr;
    QLineEdit* edMarginTop = nullptr;
    QLineEdit* edMarginBottom = nullptr;
    QLineEdit* edShadePct = nullptr;
    QLineEdit* edPenWidth = nullptr;
    QCheckBox* cbEnabled = nullptr;
    QCheckBox* cbRvShading = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* btnImages = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    std::string IniPath() const;
    // Builds the settings controls if they are not there yet, filled with
    // the settings last loaded.
    void EnsureControls();
    void FillControls(const ViewerSettings& s);
    // Takes what the user set in the controls since they were filled: with
    // mark, noted for the next save (else forgotten).
    void TakeUserSet(bool mark);
    ViewerSettings loaded_;  // the settings last loaded, for a form without controls
    platform::IniBaseline taken_;  // the keys as loaded or last saved
    std::string fileName_;
    std::unique_ptr<ReportRenderer> renderer_;  // of the layout in progress
    std::string previewCaption_;
    bool inDisplay_ = false;
};

// The settings dialog, created once at start.
extern TformRave* formRave;

}  // namespace vistrel
