// The viewer's main form, TformMain in namespace vistrel (Moxtn's main
// window, also named TformMain, is moxtn::TformMain in frame/MainWindow.h):
// reads the command line when the program starts and, started without
// arguments, is the developers' test window (a log and the buttons "Test",
// "Font", "Get file", "RPX" and "Settings").
#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class QPlainTextEdit;
class QTemporaryDir;
class LayoutCanvas;

namespace vistrel {

// The application title and the main form's caption.
inline constexpr const char* kViewerTitle = "Velmora report";

class TformMain : public QWidget {
    Q_OBJECT
public:
    explicit TformMain(QWidget* parent = nullptr);
    ~TformMain() override;

    // Runs the command line (the arguments after the program name). Returns
    // true when the test window is to stay open, false when the program is
    // to end (the settings dialog or a report preview has been closed).
    bool FormShow(const std::vector<std::string>& args);

    void btnTestClick();
    void btnFontClick();
    void btnFileClick();
    void btnRpxClick();
    void btnSettingsClick();
    // OnPrint of the report system that "Test" runs: logs and draws the
    // two sample pages.
    void SamplePagePrint(LayoutCanvas& sender);

    void Log(const QString& line);
    QPlainTextEdit* LogMemo();

    // Where "RPX" writes its sample report: in a private folder made fresh
    // for this window (readable by this user alone) and removed with it.
    // Empty when no such folder can be made.
    std::string SampleReportPath();
    // The built-in sample report XML.
    static std::string SampleReportXml();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Makes the log and the buttons the first time they are needed.
    void EnsureControls();
    QPlainTextEdit* log_ = nullptr;
    std::unique_ptr<QTemporaryDir> sampleDir_;
};

// The main form, created first at start.
extern TformMain* formMain;

// Initialises the application, creates formMain, formRave and formImages in
// this order (the last two not for a report named on the command line, whose
// preview cannot reach them), runs the command line and, when the test window
// stays open, the message loop. Returns the program's exit code.
int WinMain(int argc, char** argv);

}  // namespace vistrel
