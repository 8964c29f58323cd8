// The report window: shows a report-markup file on the screen, prints it,
// copies it, saves it and lets the user edit it in place.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPainter>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frame/MoxForm.h"
#include "platform/core/Dialogs.h"
#include "platform/qt/PictureFiles.h"
#include "season/MainSettings.h"
#include "season/ReportMarkup.h"

class ElidedLabel;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QScrollBar;
class QWidget;

namespace moxtn {

// The pictures of one report window, each file read once however often the
// screen is painted or the report printed. A picture larger than a report
// page can show keeps its size only: it is never decoded.
class ReportPictures {
public:
    // The size of the picture at path; false when it cannot be read as an
    // image.
    bool Size(const std::string& path, int& width, int& height);
    // Why the picture was not decoded, naming it, when its file was refused
    // for what it holds; "" else (PictureFileRead::refusal).
    const std::string& Refusal(const std::string& path) { return Read(path).refusal; }
    // Its pixels (none for a picture that was not decoded).
    const QImage& Image(const std::string& path);
    void Clear() { entries_.clear(); }

private:
    using Entry = PictureFileRead;
    const Entry& Read(const std::string& path);
    std::map<std::string, Entry> entries_;
};

// Draws the markup through a QPainter; the device gives the resolution.
class QtReportCanvas : public ReportCanvas {
public:
    QtReportCanvas(QPainter& painter, ReportPictures& pictures);
    int DpiX() const override;
    int DpiY() const override;
    void SetFont(const std::string& name, int size, bool bold) override;
    void SetFontColor(uint32_t bgr) override;
    void SetBackColor(uint32_t bgr) override;
    void SetLineHeight(int dots) override;
    void DrawText(int x, int y, const std::string& text) override;
    bool LoadImage(const std::string& path, int& width, int& height, std::string& refusal) override;
    void DrawImage(int x, int y, int width, int height) override;

private:
    QPainter& painter_;
    ReportPictures& pictures_;
    QColor back_{Qt::white};
    int lineHeight_ = 16;
    std::string picture_;  // the path LoadImage was given last
};

class TformReport;

// The drawing area below the button panel.
class ReportArea : public QWidget {
public:
    explicit ReportArea(TformReport* form);

protected:
    void paintEvent(QPaintEvent*) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TformReport* form_ = nullptr;
};

class TformReport : public MoxForm<QDialog> {
    Q_OBJECT
public:
    // Opens file (when not blank) or takes lines. A file that cannot be read
    // throws std::runtime_error.
    TformReport(QWidget* owner, const std::string& caption, const std::string& file,
                const std::vector<std::string>* lines);
    ~TformReport() override;

    ReportLayout layout;
    std::string fileName;

    // Print dialog stand-in for tests: gets the page range offered, returns
    // false to cancel or sets the chosen range.
    static std::function<bool(QPrinter& printer, int minPage, int maxPage, int& from, int& to)> printDialogOverride;

    void CountReportPages();
    // Paints the report on the drawing area (screen pass).
    void FormPaint(QPainter& painter);
    bool editing() const { return editing_; }

    // The target of "Save": title, first folder and proposed name.
    FileDialogRequest SaveDlg;

public slots:
    void FormActivate();
    void btnPrintClick();
    void btnCopyClick();
    void btnSaveClick();
    void btnEditClick();
    void btnCloseClick();
    void scrollVertChange(int value);
    void scrollHorizChange(int value);
    void LeftMarginPlusClick();
    void LeftMarginMinusClick();
    void TopMarginPlusClick();
    void TopMarginMinusClick();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    // The drawing area scrolls the report with the wheel and the keys.
    friend class ReportArea;
    void SetMargin(double& margin, double delta, const TextPreference& setting);
    // Scrolls the report for a key pressed on the drawing area; false for a
    // key that does not scroll.
    bool ScrollWithKey(int key, Qt::KeyboardModifiers modifiers);
    // The text lines the drawing area shows at once.
    int LinesShown() const;

    bool editing_ = false;
    bool activatedOnce_ = false;
    ReportPictures pictures_;

    QWidget* panelTop = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnClose = nullptr;
    QLabel* labelLines = nullptr;
    ElidedLabel* labelFilename = nullptr;
    QScrollBar* scrollVert = nullptr;
    QScrollBar* scrollHoriz = nullptr;
    QPlainTextEdit* memoEdit = nullptr;
    QMenu* popMemo = nullptr;
    ReportArea* area = nullptr;
};

}  // namespace moxtn
