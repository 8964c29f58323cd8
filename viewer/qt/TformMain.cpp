/*
 * Carries out the viewer's command line and offers a small test window with a log and buttons.
 * FormShow either keeps the window open or runs the settings dialog or one report and then lets
 * the program end. Reports are displayed through a TformRave made for that one run, while the
 * settings use the shared formRave. The log and buttons are built on first use, by showing the
 * window or by writing to the log.
 */
#include "viewer/qt/TformMain.h"

#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "platform/qt/QtText.h"
#include "viewer/CommandLine.h"
#include "viewer/LayoutCanvas.h"
#include "viewer/RaveSystem.h"
#include "viewer/SamplePage.h"
#include "viewer/qt/ReportOutput.h"
#include "viewer/qt/ReportPreview.h"
#include "viewer/qt/TformRave.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace vistrel {

TformMain* formMain = nullptr;

TformMain::TformMain(QWidget* parent) : QWidget(parent) {
    setWindowTitle(kViewerTitle);
    resize(520, 360);
}

void TformMain::EnsureControls() {
    // Made when first needed: a report named on the command line is shown
    // without this window, which then never needs its log or buttons.
    if (log_) return;
    // log_ doubles as the sign that the controls exist, so it is set here once and a second call
    // returns early instead of adding a second set.
    auto* layout = new QVBoxLayout(this);
    log_ = new QPlainTextEdit(this);
    log_->setReadOnly(true);
    layout->addWidget(log_, 1);
    auto* buttons = new QHBoxLayout();
    const struct {
        const char* caption;
        void (TformMain::*handler)();
    } kButtons[] = {{"&Test", &TformMain::btnTestClick},
                    {"&Font", &TformMain::btnFontClick},
                    {"&Get file", &TformMain::btnFileClick},
                    {"&RPX", &TformMain::btnRpxClick},
                    {"&Settings", &TformMain::btnSettingsClick}};
    for (const auto& b : kButtons) {
        auto* button = new QPushButton(b.caption, this);
        // The member pointer is copied because the lambda outlives kButtons, which ends with this
        // function; capturing b by reference would dangle.
        auto handler = b.handler;
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
}

// Never returns null, even before the window is first shown, so Log can be called at any time.
QPlainTextEdit* TformMain::LogMemo() {
    EnsureControls();
    return log_;
}

void TformMain::showEvent(QShowEvent* event) {
    EnsureControls();
    QWidget::showEvent(event);
}

// Defined here, where QTemporaryDir is a complete type; the header just declares it, and
// unique_ptr needs the full type to delete it.
TformMain::~TformMain() = default;

bool TformMain::FormShow(const std::vector<std::string>& args) {
    const ViewerCommand cmd = ParseViewerCommandLine(args);
    switch (cmd.kind) {
        case ViewerCommand::TestWindow: return true;
        case ViewerCommand::Settings:
            // formRave is not created when a report was named on the command line, hence the test.
            if (formRave) formRave->ShowSettings();
            return false;
        case ViewerCommand::Report: {
            TformRave rave(this, TformRave::Controls::OnDemand);
            // The orientation must be set before DisplayFile, which runs the report.
            rave.landscape = cmd.landscape;
            rave.DisplayFile(kViewerTitle, cmd.path, true, cmd.batch);
            return false;
        }
    }
    return false;
}

void TformMain::Log(const QString& line) { LogMemo()->appendPlainText(line); }

// The order counts: the system is configured, given its OnPrint handler and the preview runner is
// installed, all before Execute starts the run. rv can be a local because that run returns after
// the preview is closed.
void TformMain::btnTestClick() {
    LogMemo()->clear();
    Log("Start test");
    TRvSystem rv;
    ConfigureReportSystem(rv, "Test Page", false, false, PreviewScreen());
    rv.OnPrint = [this](LayoutCanvas& sender) { SamplePagePrint(sender); };
    InstallReportPreviewRunner();
    rv.Execute(ReportMeasurer());
}

void TformMain::SamplePagePrint(LayoutCanvas& sender) {
    Log("OnPrint 2");
    DrawSamplePage(sender, LoadBmpWithQt);
}

void TformMain::btnFontClick() {
    bool ok = false;
    QFont font = QFontDialog::getFont(&ok, QFont(ToQString(gSampleFontName)), this, "Font");
    // Just the family is kept; a size or style picked in the dialog is dropped. After a cancel, ok
    // is false and the name stays.
    if (ok) gSampleFontName = FromQString(font.family());
}

void TformMain::btnFileClick() {
    TformRave rave(this, TformRave::Controls::OnDemand);
    FileDialogRequest req;
    req.title = "Open";
    req.filter = "Report files (*.*)|*.*";
    req.fileMustExist = true;
    auto file = GetFileDialogs().OpenFile(req);
    // A cancelled chooser gives no file, and nothing is displayed.
    if (file) rave.DisplayFile("Display File", *file, false, false);
}

std::string TformMain::SampleReportPath() {
    // QTemporaryDir makes a new folder of a random name with mode 0700, so
    // nobody else can plant a file or link where the report is written.
    if (!sampleDir_) sampleDir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/vistrel-XXXXXX");
    // sampleDir_ is kept between calls, so each click on RPX writes to the same path and replaces
    // the previous sample.
    if (!sampleDir_->isValid()) return std::string();
    return FromQPath(sampleDir_->filePath("report.rpx"));
}

// Touches titles, a ruled table, indents and a jump back to the body top. The ruler has three
// tabs, 24 + 8 + 8 = 40 wide in total, and each row has three cells to match, so change tabs and
// cells together. The indent goes to one third, to two thirds and back to the left before the
// jump.
std::string TformMain::SampleReportXml() {
    return "<report font=\"_default_\" size=\"10\">\n"
           "  <titles>\n"
           "    <title size=\"14\" bold center=\"1/2\" caption text=\"Sample Game Summary\"/>\n"
           "    <title size=\"10\" nobold center=\"1/2\" text=\"Visitors 3, Home 4\"/>\n"
           "  </titles>\n"
           "  <coord save x=\"0\" y=\"0\"/>\n"
           "  <table shading=\"2\" padding=\"4\" border=\"none\">\n"
           "    <ruler>\n"
           "      <tab align=\"left\" width=\"24\"/>\n"
           "      <tab align=\"center\" width=\"8\"/>\n"
           "      <tab align=\"center\" width=\"8\"/>\n"
           "    </ruler>\n"
           "    <trh bold>\n"
           "      <reruler scheme=\"boxtop\"/>\n"
           "      <th text=\"Singles\"/>\n"
           "      <th text=\"Set 1\"/>\n"
           "      <th text=\"Set 2\"/>\n"
           "    </trh>\n"
           "    <tr>\n"
           "      <reruler scheme=\"boxedge\"/>\n"
           "      <td text=\"1. Smith d. Jones\"/>\n"
           "      <td text=\"6-3\"/>\n"
           "      <td text=\"6-4\"/>\n"
           "    </tr>\n"
           "    <tr>\n"
           "      <reruler scheme=\"boxbottom\"/>\n"
           "      <td text=\"2. Brown d. White\"/>\n"
           "      <td text=\"7-5\"/>\n"
           "      <td text=\"6-2\"/>\n"
           "    </tr>\n"
           "  </table>\n"
           "  <indent x=\"1/3\"/>\n"
           "  <text text=\"Indented to one third\"/>\n"
           "  <indent x=\"2/3\"/>\n"
           "  <text text=\"Indented to two thirds\"/>\n"
           "  <indent x=\"left\"/>\n"
           "  <text text=\"Back at the left margin\"/>\n"
           "  <goto y=\"bodytop\"/>\n"
           "  <text center=\"3/4\" text=\"Beside the table, at the body top\"/>\n"
           "</report>\n";
}

void TformMain::btnRpxClick() {
    const std::string path = SampleReportPath();
    // Preset for the case of an empty path: the test below then stops before AtomicWriteFile,
    // which would otherwise supply the reason.
    std::string why = "no private folder can be made there";
    if (path.empty() || !platform::AtomicWriteFile(path, SampleReportXml(), &why)) {
        // With no path to name, the message names the temporary folder instead.
        ShowMessage("Cannot write the sample report " + PathInText(path.empty() ? FromQPath(QDir::tempPath()) : path) +
                    ": " + why + ".");
        return;
    }
    QApplication::setApplicationDisplayName(kViewerTitle);
    TformRave rave(this, TformRave::Controls::OnDemand);
    // Same call as for a report from the command line, but with the batch argument always false.
    rave.DisplayFile(kViewerTitle, path, true, false);
}

void TformMain::btnSettingsClick() {
    if (formRave) formRave->ShowSettings();
}

void TformMain::closeEvent(QCloseEvent* event) {
    // If the controls were never built, this line builds them first, through LogMemo.
    Log("Close");
    QWidget::closeEvent(event);
}

}  // namespace vistrel
