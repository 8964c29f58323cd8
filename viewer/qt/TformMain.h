// The viewer's main form: reads the command line when the program starts
// and, started without arguments, is the developers' test window (a log and
// the buttons "Test", "Font", "Get file", "RPX" and "Settings").
#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class QPlainTextEdit;
class TformRave;
class ReportPreview;

// The application title and the main form's caption.
inline constexpr const char* kViewerTitle = "Velmora report";

class TformMain : public QWidget {
    Q_OBJECT
public:
    explicit TformMain(TformRave& settingsForm, QWidget* parent = nullptr);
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

    void Log(const QString& line);
    QPlainTextEdit* LogMemo() const { return log_; }

    // Where "RPX" writes its sample report.
    static std::string SampleReportPath();
    // The built-in sample report XML.
    static std::string SampleReportXml();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TformRave& formRave_;
    QPlainTextEdit* log_ = nullptr;
    std::unique_ptr<ReportPreview> samplePreview_;
};

// The font of the test window's sample pages.
extern std::string gSampleFontName;
