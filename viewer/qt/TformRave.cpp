/*
 * Edits the viewer's stored settings in a dialog and lays reports out in pages for a preview.
 * Settings go from the ini file into loaded_, the inherited image fields and, once built, the
 * controls; CurrentSettings gathers them again for both saving and layout, so a report uses what
 * the controls hold, saved or not. For a preview, DisplayFile hooks two handlers into rvMain:
 * rvOnPrint creates renderer_, and rvOnPrintMore advances it page by page. LayoutReport uses a
 * renderer of its own. A null edFontName means that the controls are not built.
 */
#include "viewer/qt/TformRave.h"

#include "platform/core/Dialogs.h"
#include "platform/core/Ini.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserSet.h"
#include "viewer/ReportRenderer.h"
#include "viewer/qt/ReportOutput.h"
#include "viewer/qt/ReportPreview.h"
#include "viewer/qt/TformImages.h"
#include "viewer/qt/WindowCaption.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vistrel {

// Null when a report is named on the command line. WinMain owns the form and clears this pointer
// before destroying it.
TformRave* formRave = nullptr;

// LoadSettings runs while the controls are still null, so it just stores the values;
// EnsureControls then fills the new controls from loaded_.
TformRave::TformRave(QWidget* parent, Controls controls) : QDialog(parent) {
    setWindowTitle("Report viewer settings");
    LoadSettings();
    if (controls == Controls::Built) EnsureControls();
}

// Other methods test edFontName alone before using the rest, so every control they touch has to be
// created here in the same call.
void TformRave::EnsureControls() {
    if (edFontName != nullptr) return;
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    auto* fontRow = new QHBoxLayout();
    edFontName = new QLineEdit(this);
    edFontName->setObjectName("edFontName");
    edFontName->setReadOnly(true);
    auto* btnFont = new QPushButton("Change &font", this);
    btnFont->setObjectName("btnFont");
    fontRow->addWidget(edFontName, 1);
    fontRow->addWidget(btnFont);
    form->addRow("Font name:", fontRow);
    layout->addLayout(form);

    auto* margins = new QGroupBox("Margins (inches)", this);
    auto* mform = new QFormLayout(margins);
    edMarginLeft = new QLineEdit(margins);
    edMarginLeft->setObjectName("edMarginLeft");
    edMarginRight = new QLineEdit(margins);
    edMarginRight->setObjectName("edMarginRight");
    edMarginTop = new QLineEdit(margins);
    edMarginTop->setObjectName("edMarginTop");
    edMarginBottom = new QLineEdit(margins);
    edMarginBottom->setObjectName("edMarginBottom");
    mform->addRow("Left:", edMarginLeft);
    mform->addRow("Right:", edMarginRight);
    mform->addRow("Top:", edMarginTop);
    mform->addRow("Bottom:", edMarginBottom);
    layout->addWidget(margins);

    auto* other = new QFormLayout();
    cbRvShading = new QCheckBox("Shading enabled", this);
    cbRvShading->setObjectName("cbRvShading");
    edShadePct = new QLineEdit(this);
    edShadePct->setObjectName("edShadePct");
    edPenWidth = new QLineEdit(this);
    edPenWidth->setObjectName("edPenWidth");
    cbEnabled = new QCheckBox("Enabled", this);
    cbEnabled->setObjectName("cbEnabled");
    platform::WatchClicks(cbRvShading);
    platform::WatchClicks(cbEnabled);
    other->addRow(cbRvShading);
    other->addRow("Shading pct:", edShadePct);
    other->addRow("Pen line width:", edPenWidth);
    other->addRow(cbEnabled);
    layout->addLayout(other);

    auto* buttons = new QHBoxLayout();
    btnImages = new QPushButton("&Images ...", this);
    btnImages->setObjectName("btnImages");
    btnApply = new QPushButton("&Apply", this);
    btnApply->setObjectName("btnApply");
    btnOk = new QPushButton("&OK", this);
    btnOk->setObjectName("btnOk");
    btnCancel = new QPushButton("&Cancel", this);
    btnCancel->setObjectName("btnCancel");
    btnOk->setDefault(true);
    buttons->addWidget(btnImages);
    buttons->addStretch(1);
    buttons->addWidget(btnApply);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(btnFont, &QPushButton::clicked, this, [this] { btnFontClick(); });
    connect(cbRvShading, &QCheckBox::toggled, this, [this] { cbRvShadingClick(); });
    connect(btnApply, &QPushButton::clicked, this, [this] { btnApplyClick(); });
    connect(btnImages, &QPushButton::clicked, this, [this] { btnImagesClick(); });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The check at the top keeps this to one call per form; on a hidden window each further call
    // would install another event filter.
    FitWidthToCaption(*this);
    FillControls(loaded_);
}

std::string TformRave::IniPath() const { return ViewerIniPath(); }

// Also refreshes taken_, the baseline that the next save works against, so values and baseline
// come from the same read.
void TformRave::LoadSettings() {
    const ViewerSettings s = LoadViewerSettings(IniPath(), &taken_);
    loaded_ = s;
    // Assigns just the ViewerImages part of s to the form's own base, where the images dialog
    // edits it.
    static_cast<ViewerImages&>(*this) = s;
    if (edFontName != nullptr) FillControls(s);
}

// Needs the controls to exist: it uses them unchecked, and its callers see to that.
void TformRave::FillControls(const ViewerSettings& s) {
    edFontName->setText(ToQString(s.fontName));
    edMarginLeft->setText(ToQString(s.marginLeft.Text()));
    edMarginRight->setText(ToQString(s.marginRight.Text()));
    edMarginTop->setText(ToQString(s.marginTop.Text()));
    edMarginBottom->setText(ToQString(s.marginBottom.Text()));
    edShadePct->setText(ToQString(s.shadePct.Text()));
    edPenWidth->setText(ToQString(s.penWidth.Text()));
    cbEnabled->setChecked(s.enabled);
    cbRvShading->setChecked(s.shadeEnabled);
    // setChecked emits toggled just when the state changes. A new box starts unchecked, so loading
    // shadeEnabled as false emits nothing, and without this call edShadePct would stay enabled.
    cbRvShadingClick();
    // Filled: what the user set before is forgotten.
    TakeUserSet(false);
}

void TformRave::TakeUserSet(bool mark) {
    if (edFontName == nullptr) return;
    using namespace viewerpref;
    auto take = [this, mark](auto* control, const auto& pref) {
        // The control's mark is taken first, whatever the value of mark. With the operands
        // swapped, a call with false would leave old marks in place, and the next save would
        // record them as the user's choices.
        if (platform::TakeUserSet(control) && mark) MarkSet(pref);
    };
    take(edFontName, kFontName);
    take(edMarginLeft, kMarginLeft);
    take(edMarginRight, kMarginRight);
    take(edMarginTop, kMarginTop);
    take(edMarginBottom, kMarginBottom);
    take(edShadePct, kShadePct);
    take(edPenWidth, kPenWidth);
    take(cbEnabled, kEnabled);
    take(cbRvShading, kShadeEnabled);
}

ViewerSettings TformRave::CurrentSettings() const {
    // Without controls, the settings as loaded; the image fields as they are now.
    ViewerSettings s = loaded_;
    // The images dialog changes the form's base and not loaded_, so the base has to overwrite the
    // copy taken from loaded_.
    static_cast<ViewerImages&>(s) = *this;
    if (edFontName == nullptr) return s;
    s.fontName = FromQString(edFontName->text());
    s.marginLeft = FromQString(edMarginLeft->text());
    s.marginRight = FromQString(edMarginRight->text());
    s.marginTop = FromQString(edMarginTop->text());
    s.marginBottom = FromQString(edMarginBottom->text());
    s.shadePct = FromQString(edShadePct->text());
    s.penWidth = FromQString(edPenWidth->text());
    s.enabled = cbEnabled->isChecked();
    s.shadeEnabled = cbRvShading->isChecked();
    return s;
}

void TformRave::SaveSettings() {
    // Has to come before the save, which receives these marks through taken_.
    TakeUserSet(true);
    std::string error;
    if (!SaveViewerSettings(IniPath(), CurrentSettings(), &error, &taken_))
        ShowMessage(platform::SettingsNotSavedMessage(IniPath(), error));
}

void TformRave::SaveImageDir(const std::string& folder) {
    std::string error;
    if (!SaveViewerImageDir(IniPath(), folder, &error, &taken_))
        ShowMessage(platform::SettingsNotSavedMessage(IniPath(), error));
    // Kept even when the write failed, so the form goes on with the chosen folder.
    imageDir = folder;
}

void TformRave::ShowSettings() {
    // Reading the file again on each opening also replaces edits left in the controls by a
    // cancelled dialog.
    LoadSettings();  // fills the controls, or the ones made now
    EnsureControls();
    // The window opens on the first margin, where Enter presses the default
    // button OK (on "Change font" it would press that).
    edMarginLeft->setFocus(Qt::OtherFocusReason);
    if (exec() == QDialog::Accepted) SaveSettings();
}

void TformRave::btnFontClick() {
    bool ok = false;
    QFont initial(edFontName->text());
    QFont font = QFontDialog::getFont(&ok, initial, this, "Font");
    if (!ok) return;
    // The family alone is kept; a size or style picked in the font dialog is dropped.
    edFontName->setText(font.family());
    // The field is read-only and filled by code, so no typing marks it; choosing the same family
    // again still counts as set.
    platform::MarkUserSet(edFontName);
}

void TformRave::cbRvShadingClick() { edShadePct->setEnabled(cbRvShading->isChecked()); }

void TformRave::btnApplyClick() { SaveSettings(); }

void TformRave::btnImagesClick() {
    // Uses the shared images form if there is one, else a temporary one. Either way it is handed
    // this form, whose image fields it edits.
    if (formImages) {
        formImages->ShowImagesDialog(*this);
        return;
    }
    TformImages images(this);
    images.ShowImagesDialog(*this);
}

namespace {

// The sink gets the caption first, while ShowMessageBox takes the text first.
void ShowXmlError(const std::string& caption, const std::string& text) {
    ShowMessageBox(text, caption, MsgButtons::Ok, MsgIcon::Error);
}

}  // namespace

// Reads batch and fileName_, so both must be set before rvMain runs. The renderer is a member
// because later rvOnPrintMore calls continue its layout; a leftover one is replaced.
void TformRave::rvOnPrint(LayoutCanvas& sender) {
    renderer_ = std::make_unique<ReportRenderer>(CurrentSettings(), ReportMeasurer());
    renderer_->batch = batch;
    renderer_->bmpLoader = LoadBmpWithQt;
    renderer_->fileName = fileName_;
    renderer_->errorSink = ShowXmlError;
    renderer_->rvSystem = &rvMain;
    renderer_->rvOnPrintFirstPage(sender);
    previewCaption_ = renderer_->PreviewCaption();
}

bool TformRave::rvOnPrintMore(LayoutCanvas&) {
    // Once the last page is done the renderer is gone, so a further call just answers false again.
    if (!renderer_) return false;
    const bool more = renderer_->LayoutNextPage();
    // Copied out before the reset below, since PreviewCaption() is still answered after the
    // renderer is gone.
    previewCaption_ = renderer_->PreviewCaption();
    if (!more) renderer_.reset();
    return more;
}

// Leaves renderer_ alone, so a preview layout in progress is not disturbed, though previewCaption_
// is overwritten.
PageModel TformRave::LayoutReport(const std::string& file) {
    ReportRenderer renderer(CurrentSettings(), ReportMeasurer());
    renderer.landscape = landscape;
    renderer.batch = batch;
    renderer.bmpLoader = LoadBmpWithQt;
    PageModel model = renderer.LayoutFile(file, ShowXmlError);
    previewCaption_ = renderer.PreviewCaption();
    return model;
}

// ActiveReportPreview() is not tied to a form, so the flag limits the answer to the time this
// form's DisplayFile runs.
ReportPreview* TformRave::Preview() const { return inDisplay_ ? ActiveReportPreview() : nullptr; }

void TformRave::DisplayFile(const std::string& caption, const std::string& file, bool sizePreview, bool batchMode) {
    fileName_ = file;
    PreviewScreen screen;
    // Without a primary screen, the PreviewScreen defaults stand.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect desk = s->availableGeometry();
        screen.desktopWidth = desk.width();
        screen.desktopHeight = desk.height();
        screen.pixelsPerInch = s->logicalDotsPerInchX();
    }
    ConfigureReportSystem(rvMain, caption, landscape, sizePreview, screen);
    // Capturing this is sound because rvMain is a member and its handlers go with the form.
    rvMain.OnPrint = [this](LayoutCanvas& sender) { rvOnPrint(sender); };
    rvMain.OnPrintMore = [this](LayoutCanvas& sender) { return rvOnPrintMore(sender); };
    // Must precede Execute, whose OnPrint handler passes batch to the renderer.
    batch = batchMode;
    InstallReportPreviewRunner();
    inDisplay_ = true;
    rvMain.Execute(ReportMeasurer());
    renderer_.reset();  // a preview closed before the end leaves its layout unfinished
    inDisplay_ = false;
}

}  // namespace vistrel
