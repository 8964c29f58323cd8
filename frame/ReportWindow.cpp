/*
 * Shows a text report in a window where it can be read, printed, copied, saved and edited.
 * TformReport keeps the lines and margins in layout, and QtReportCanvas turns the drawing of
 * DrawReportLines into QPainter calls, for the screen and the printer alike. ReportArea paints
 * through FormPaint and hands the wheel and the keys to the scroll bars. Editing swaps the drawn
 * area for memoEdit; "Done" rebuilds the lines from it, after which the pages must be counted
 * again. Painting and printing share one cache of pictures.
 */
#include "frame/ReportWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "common/StrUtils.h"
#include "common/TextLines.h"
#include "frame/MoxWidgets.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/qt/CommandKeys.h"
#include "platform/qt/ElidedLabel.h"
#include "platform/qt/PagePainter.h"
#include "platform/qt/PictureFiles.h"
#include "platform/qt/PrintToFile.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowRules.h"
#include "season/MainSettings.h"
#include "season/MoxWindowPos.h"

namespace moxtn {

namespace {

// Red is in the lowest byte: 0x0000FF is red and 0xFF0000 is blue.
QColor FromBgr(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

// ---- canvas

const ReportPictures::Entry& ReportPictures::Read(const std::string& path) {
    // A picture is read once per path. The result of a failed read is kept as well, so a missing
    // file is not tried again at each repaint, only after Clear().
    const auto known = entries_.find(path);
    if (known != entries_.end()) return known->second;
    return entries_.emplace(path, ReadPictureFile(path)).first->second;
}

// When the picture has no valid size, width and height are left as they were.
bool ReportPictures::Size(const std::string& path, int& width, int& height) {
    const Entry& entry = Read(path);
    if (!entry.size.isValid()) return false;
    width = entry.size.width();
    height = entry.size.height();
    return true;
}

const QImage& ReportPictures::Image(const std::string& path) { return Read(path).image; }

QtReportCanvas::QtReportCanvas(QPainter& painter, ReportPictures& pictures) : painter_(painter), pictures_(pictures) {}

// The resolution is that of the device being painted, so the canvas answers correctly for the
// window and for a printer.
int QtReportCanvas::DpiX() const { return painter_.device()->logicalDpiX(); }

int QtReportCanvas::DpiY() const { return painter_.device()->logicalDpiY(); }

void QtReportCanvas::SetFont(const std::string& name, int size, bool bold) {
    QFont font = FixedPitchFont(ToQString(name), size);
    font.setBold(bold);
    painter_.setFont(font);
}

void QtReportCanvas::SetFontColor(uint32_t bgr) { painter_.setPen(FromBgr(bgr)); }

// White means no band: DrawText then paints only the letters.
void QtReportCanvas::SetBackColor(uint32_t bgr) { back_ = FromBgr(bgr); }

// At least one dot, so a band drawn by DrawText never has an empty or negative height.
void QtReportCanvas::SetLineHeight(int dots) { lineHeight_ = std::max(1, dots); }

void QtReportCanvas::DrawText(int x, int y, const std::string& text) {
    // What the window says on the page of a picture it cannot show names the
    // picture's file as a path of the text.
    QString s = ToQMessage(text);
    // Measured for the painter's device: on a printer the screen's metrics would give a wrong band
    // width and baseline.
    QFontMetrics fm(painter_.font(), painter_.device());
    // The band covers the line's own spacing, not the font's height, which
    // may reach into the next line.
    if (back_ != QColor(Qt::white) && !s.isEmpty())
        painter_.fillRect(QRect(x, y, fm.horizontalAdvance(s), lineHeight_), back_);
    // y is the top of the line, while QPainter places text by its baseline. With y = 100 and an
    // ascent of 12 the baseline lies at 112.
    painter_.drawText(x, y + fm.ascent(), s);
}

// Remembers the path for DrawImage, which takes none, so this call must come before the drawing of
// the same picture. refusal is set whether or not the size is known.
bool QtReportCanvas::LoadImage(const std::string& path, int& width, int& height, std::string& refusal) {
    picture_ = path;
    refusal = pictures_.Refusal(path);
    return pictures_.Size(path, width, height);
}

void QtReportCanvas::DrawImage(int x, int y, int width, int height) {
    const QImage& image = pictures_.Image(picture_);
    if (image.isNull()) return;
    const QRect box(x, y, width, height);
    // A picture within the limit on both sides is drawn whole and QPainter does the scaling.
    if (image.width() <= kPdfLongestPictureSide && image.height() <= kPdfLongestPictureSide) {
        painter_.drawImage(box, image);
        return;
    }
    // A picture longer than a printer takes (its pages are made by Qt's PDF
    // engine): the part of it the device shows, at the device's resolution.
    const QPaintDevice* device = painter_.device();
    // The device's area is mapped back into the painter's own coordinates, in which box is given.
    // With the painter shifted down by 500, the part shown starts at y = -500.
    const QRectF shown = painter_.worldTransform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
    // When there is no part to show, nothing is drawn. The part is cut out before it is scaled, so
    // the whole picture is never resampled.
    if (const std::optional<PicturePart> part = PartShown(image.size(), box, shown, kPdfLongestPictureSide))
        painter_.drawImage(
            part->target, image.copy(part->source).scaled(part->size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// ---- drawing area

ReportArea::ReportArea(TformReport* form) : QWidget(form), form_(form) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The report is read from the keyboard too: the area takes the focus,
    // and shows it.
    setFocusPolicy(Qt::StrongFocus);
    platform::FrameFocus(this);
    setToolTip("Scroll with the arrow keys, PgUp, PgDn, Ctrl+Home and Ctrl+End; margins: Menu key or Shift+F10");
}

void ReportArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    form_->FormPaint(painter);
}

void ReportArea::wheelEvent(QWheelEvent* event) {
    // A usual wheel notch reports 120, which makes 120 / 40 = 3 lines. Turning the wheel away from
    // the user is positive and must lower the line number, hence the minus.
    int steps = event->angleDelta().y() / 40;
    form_->scrollVert->setValue(form_->scrollVert->value() - steps);
}

void ReportArea::keyPressEvent(QKeyEvent* event) {
    // Keys of the number pad carry a modifier of their own; without it they count as the plain
    // arrow and paging keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        // A key press has no mouse position, so the menu opens a quarter into the area: at (100,
        // 50) when it is 400 by 200.
        form_->popMemo->popup(mapToGlobal(QPoint(width() / 4, height() / 4)));
        return;
    }
    // A key not used for scrolling goes on to the base class and from there to the window, so
    // Escape still closes it.
    if (!form_->ScrollWithKey(event->key(), mods)) QWidget::keyPressEvent(event);
}

// ---- window

std::function<bool(QPrinter&, int, int, int&, int&)> TformReport::printDialogOverride;

// Builds the widgets, takes the settings and then loads the report. Throws std::runtime_error when
// a named file cannot be read.
TformReport::TformReport(QWidget* owner, const std::string& caption, const std::string& file,
                         const std::vector<std::string>* lines)
    : MoxForm<QDialog>(owner, Qt::Window) {
    setWindowTitle(ToQString(caption));
    setObjectName("formReport");
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    panelTop = new QWidget(this);
    panelTop->setObjectName("panelTop");
    auto* top = new QHBoxLayout(panelTop);
    btnPrint = new QPushButton("&Print", panelTop);
    btnPrint->setObjectName("btnPrint");
    btnCopy = new QPushButton("&Copy", panelTop);
    btnCopy->setObjectName("btnCopy");
    btnSave = new QPushButton("&Save", panelTop);
    btnSave->setObjectName("btnSave");
    btnEdit = new QPushButton("&Edit", panelTop);
    btnEdit->setObjectName("btnEdit");
    btnClose = new QPushButton("E&xit", panelTop);
    btnClose->setObjectName("btnClose");
    btnClose->setDefault(true);
    labelLines = new QLabel(panelTop);
    labelLines->setObjectName("labelLines");
    // A long path does not widen the window: the label gives way and shows
    // the end of the path, where the file's own name stands, after an
    // ellipsis; the whole path is its tooltip then.
    labelFilename = new ElidedLabel(Qt::ElideLeft, panelTop);
    labelFilename->setObjectName("labelFilename");
    labelFilename->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QWidget* w : {static_cast<QWidget*>(btnPrint), static_cast<QWidget*>(btnCopy), static_cast<QWidget*>(btnSave),
                       static_cast<QWidget*>(btnEdit), static_cast<QWidget*>(btnClose)})
        top->addWidget(w);
    top->addSpacing(12);
    top->addWidget(labelLines);
    top->addSpacing(16);
    top->addWidget(labelFilename, 1);

    area = new ReportArea(this);
    area->setObjectName("area");
    scrollVert = new QScrollBar(Qt::Vertical, this);
    scrollVert->setObjectName("scrollVert");
    scrollHoriz = new QScrollBar(Qt::Horizontal, this);
    scrollHoriz->setObjectName("scrollHoriz");
    memoEdit = new QPlainTextEdit(this);
    memoEdit->setObjectName("memoEdit");
    memoEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab types a tab character into the text instead of leaving the editor.
    memoEdit->setTabChangesFocus(false);
    QPalette mp = memoEdit->palette();
    mp.setColor(QPalette::Base, QColor(255, 255, 0));
    memoEdit->setPalette(mp);
    // A fixed-pitch face stands in when the named one is not installed, so
    // columns stay aligned while editing.
    memoEdit->setFont(FixedPitchFont("Lucida Sans Typewriter"));
    memoEdit->hide();

    auto* grid = new QGridLayout();
    grid->setSpacing(0);
    // The area and the editor share one cell; btnEditClick keeps just one of them visible.
    grid->addWidget(area, 0, 0);
    grid->addWidget(memoEdit, 0, 0);
    grid->addWidget(scrollVert, 0, 1);
    grid->addWidget(scrollHoriz, 1, 0);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(panelTop);
    outer->addLayout(grid, 1);

    popMemo = new QMenu(this);
    popMemo->setObjectName("popMemo");
    // The margin keys move the text the way the arrow points.
    popMemo->addAction("Increase left margin", QKeySequence(Qt::CTRL | Qt::Key_Right), this,
                       &TformReport::LeftMarginPlusClick);
    popMemo->addAction("Decrease left margin", QKeySequence(Qt::CTRL | Qt::Key_Left), this,
                       &TformReport::LeftMarginMinusClick);
    popMemo->addSeparator();
    popMemo->addAction("Increase top margin", QKeySequence(Qt::CTRL | Qt::Key_Down), this,
                       &TformReport::TopMarginPlusClick);
    popMemo->addAction("Decrease top margin", QKeySequence(Qt::CTRL | Qt::Key_Up), this,
                       &TformReport::TopMarginMinusClick);
    platform::AttachContextMenu(this, popMemo);

    connect(btnPrint, &QPushButton::clicked, this, &TformReport::btnPrintClick);
    connect(btnCopy, &QPushButton::clicked, this, &TformReport::btnCopyClick);
    connect(btnSave, &QPushButton::clicked, this, &TformReport::btnSaveClick);
    connect(btnEdit, &QPushButton::clicked, this, &TformReport::btnEditClick);
    connect(btnClose, &QPushButton::clicked, this, &TformReport::btnCloseClick);
    connect(scrollVert, &QScrollBar::valueChanged, this, &TformReport::scrollVertChange);
    connect(scrollHoriz, &QScrollBar::valueChanged, this, &TformReport::scrollHorizChange);

    // Settings of section "Report".
    const MainSettings& settings = GetMainSettings();
    layout.fontName = settings.Read(pref::kReportFont);
    layout.boldSetting = settings.Read(pref::kReportBold) != 0;
    // atof gives 0 for a text that is no number, and the clamp holds the margin within 0 to 20:
    // "35" becomes 20.
    layout.topMargin = std::clamp(std::atof(settings.Read(pref::kReportTopMargin).c_str()), 0.0, 20.0);
    layout.leftMargin = std::clamp(std::atof(settings.Read(pref::kReportLeftMargin).c_str()), 0.0, 20.0);
    const std::string size = settings.Read(pref::kReportWindowSize);
    int h = 0, w = 0;
    // The height comes first: "560,720" opens a window 720 wide and 560 high. Nine digits at most
    // keep each number within an int. With fewer than two numbers w becomes 0, which selects the
    // default size below.
    if (std::sscanf(size.c_str(), "%9d,%9d", &h, &w) < 2) w = 0;
    if (h >= 1 && w >= 1)
        resize(w, h);
    else
        resize(720, 560);

    // A named file wins over lines; with neither the report stays empty.
    if (!StrIsBlank(file)) {
        fileName = file;
        // Only the label is in lower case; fileName keeps the spelling that btnSaveClick proposes.
        labelFilename->setText(ToQPath(file).toLower());
        std::string why;
        if (!ReadTextLines(file, layout.lines, &why)) throw std::runtime_error(CannotOpenFileText(file, why));
    } else if (lines) {
        layout.lines = *lines;
    }
    // Needs the lines in place. It sets the page count that printing relies on and the range of
    // the scroll bars.
    CountReportPages();
    // The window opens to be read: the keys scroll the report at once.
    area->setFocus(Qt::OtherFocusReason);
}

TformReport::~TformReport() = default;

// Brings the counts, the label and the scroll ranges in line with layout.lines, so it must run
// after every change of the lines.
void TformReport::CountReportPages() {
    ::CountReportPages(layout);
    labelLines->setText(ToQString(ReportLinesLabel(layout.textLineCount, layout.pageCount)));
    // The range of columns is fixed and does not depend on the longest line.
    scrollHoriz->setRange(0, 132);
    scrollHoriz->setPageStep(20);
    // The last line can be scrolled up to the top: 50 lines give a maximum of 49. An empty report
    // gives 0, not -1.
    int max = std::max(0, layout.textLineCount - 1);
    scrollVert->setRange(0, max);
    if (max > 20) scrollVert->setPageStep(20);
}

void TformReport::FormPaint(QPainter& painter) {
    // The scroll bars hold the position; it is copied into layout at each paint, so scrolling only
    // needs to ask for a repaint.
    layout.scrollLine = scrollVert->value();
    layout.scrollColumn = scrollHoriz->value();
    layout.screenLeft = 2;
    layout.screenTop = 2;  // the area starts below panelTop
    QtReportCanvas canvas(painter, pictures_);
    DrawReportLines(layout, canvas, kDrawScreen, 0);
}

bool TformReport::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return MoxForm<QDialog>::event(e);
}

// The stored position is taken once in the window's life. A message box closing over the window
// activates it again and must not move it back.
void TformReport::FormActivate() {
    if (activatedOnce_) return;
    activatedOnce_ = true;
    RestoreWindowPosition(*this, "Report");
}

void TformReport::closeEvent(QCloseEvent* e) {
    // Saved first, while the window still has its geometry and state on the screen.
    SaveWindowPosition(*this, "Report");
    layout.lines.clear();
    e->accept();
    // Ends a modal run; a modeless window is hidden (and freed when it was
    // opened to be freed on close).
    QDialog::done(QDialog::Rejected);
}

// close() leads to closeEvent, which saves the position. QDialog's own reject() would hide the
// window without that event.
void TformReport::reject() {
    // Escape closes the window as "Exit" and the close box do.
    close();
}

void TformReport::btnPrintClick() {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the print dialog opens, so that it starts with the orientation of the report.
    printer.setPageOrientation(layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The whole report, unless a page range is chosen below.
    int from = 1, to = layout.pageCount;
    // A function set here takes the place of the dialog: it gets the first and last page, may
    // change from and to, and cancels the printing by returning false.
    if (printDialogOverride) {
        if (!printDialogOverride(printer, 1, layout.pageCount, from, to)) return;
    } else {
        QPrintDialog dlgPrint(&printer, this);
        dlgPrint.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dlgPrint.setMinMax(1, layout.pageCount);
        dlgPrint.setFromTo(1, layout.pageCount);
        if (dlgPrint.exec() != QDialog::Accepted) return;
        if (printer.printRange() == QPrinter::PageRange) {
            from = printer.fromPage();
            to = printer.toPage();
        }
    }
    // Keeps the range within the report: with 5 pages, 0 to 9 becomes 1 to 5. If from ends up
    // above to, the loop below draws no page.
    from = std::max(1, from);
    to = std::min(layout.pageCount, to);
    printer.setDocName(windowTitle());
    const PrintOutcome printed = PrintPages(printer, [&](QPainter& painter) {
        QtReportCanvas canvas(painter, pictures_);
        for (int p = from; p <= to; ++p) {
            // The printer already starts on a fresh page, so a new one is asked for only between
            // pages: printing 2 to 4 calls newPage() before 3 and before 4. A refusal ends the job
            // as failed.
            if (p > from && !printer.newPage()) return false;
            DrawReportLines(layout, canvas, kDrawPrinter, p);
        }
        return true;
    });
    if (printed.printed) return;
    // Without a path there is no file to name, so the message stays general.
    if (printed.path.empty())
        ShowMessage("The report could not be printed.");
    else
        ShowMessage("Cannot write the file " + PathInText(printed.path) + ": " + printed.error + ".");
}

void TformReport::btnCopyClick() {
    QApplication::clipboard()->setText(ToQString(ReportCopyText(layout.lines)));
    ShowMessage("Text copied to clipboard.");
}

void TformReport::btnSaveClick() {
    // A reference to the window's own request, not a copy: what is set here stays in SaveDlg after
    // the call.
    FileDialogRequest& req = SaveDlg;
    req.title = "Save text to file";
    std::string name = fileName;
    // Both kinds of slash end the folder part, so "reports/a.txt" proposes "a.txt".
    size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    req.fileName = name;
    std::string home = platform::HomeDir();
    req.initialDir = GetMainSettings().Read(pref::kReportSaveDir);
    // The folder of the last save is used only when it is a full path; otherwise the dialog starts
    // in the home folder.
    if (!platform::IsFullPath(req.initialDir)) req.initialDir = home;
    std::optional<std::string> chosen = GetFileDialogs().SaveFile(req);
    // Cancelled: no file is written and the remembered folder stays.
    if (!chosen) return;
    std::string error;
    if (!WriteTextLines(*chosen, layout.lines, &error))
        throw std::runtime_error("Cannot write file \"" + PathInText(*chosen) + "\": " + error + ".");
    // Reached only after a successful write, so a failed save does not change the folder.
    // "/reports/a.txt" stores "/reports"; a choice without a slash is stored whole.
    size_t last = chosen->find_last_of('/');
    // A failure is reported by the settings.
    (void)GetMainSettings().Write(pref::kReportSaveDir, last == std::string::npos ? *chosen : chosen->substr(0, last));
}

// One button both starts and ends editing, and editing_ tells which half runs. The two halves
// mirror each other: what one hides or disables the other must bring back.
void TformReport::btnEditClick() {
    if (!editing_) {
        editing_ = true;
        btnEdit->setText("&Done");
        scrollVert->hide();
        scrollHoriz->hide();
        // These three work from layout.lines, which does not have the typed changes until "Done".
        btnPrint->setEnabled(false);
        btnCopy->setEnabled(false);
        btnSave->setEnabled(false);
        memoEdit->clear();
        QStringList all;
        for (const std::string& line : layout.lines) all << ToQString(line);
        // Joined with line feeds, each report line becomes one text block, which is how the lines
        // are told apart again on "Done".
        memoEdit->setPlainText(all.join('\n'));
        memoEdit->moveCursor(QTextCursor::Start);
        area->hide();
        memoEdit->show();
        memoEdit->setFocus();
    } else {
        editing_ = false;
        memoEdit->hide();
        btnEdit->setText("&Edit");
        area->show();
        scrollVert->show();
        scrollHoriz->show();
        btnPrint->setEnabled(true);
        btnCopy->setEnabled(true);
        btnSave->setEnabled(true);
        layout.lines.clear();
        for (QTextBlock b = memoEdit->document()->begin(); b.isValid(); b = b.next())
            layout.lines.push_back(FromQString(b.text()));
        // An emptied editor still has one empty block. Without this test an empty report would
        // come back as a report of one blank line.
        if (layout.lines.size() == 1 && layout.lines[0].empty()) layout.lines.clear();
        pictures_.Clear();  // the edited report reads its pictures afresh
        // The new lines may be more or fewer, so the counts and scroll ranges are set before the
        // area is painted again.
        CountReportPages();
        memoEdit->clear();
        area->update();
        area->setFocus(Qt::OtherFocusReason);
    }
}

// Leaving during editing drops the typed text, because only "Done" carries it into layout.lines.
void TformReport::btnCloseClick() {
    memoEdit->clear();
    close();
}

// The label changes from the totals to the place in the report. The repaint picks up the new value
// in FormPaint.
void TformReport::scrollVertChange(int value) {
    labelLines->setText(ToQString(ReportScrollLabel(value, layout.textLineCount)));
    area->update();
}

void TformReport::scrollHorizChange(int) { area->update(); }

// margin is a field of layout and is changed in place. At the limits a further step has no effect:
// 20 + 1 stays 20 and 0 - 1 stays 0.
void TformReport::SetMargin(double& margin, double delta, const TextPreference& setting) {
    margin = std::clamp(margin + delta, 0.0, 20.0);
    // A failure is reported by the settings.
    (void)GetMainSettings().Write(setting, std::to_string(static_cast<int>(margin)));
    area->update();
}

// Counts whole lines only: a height of 402 less a top gap of 2, with lines of 16, gives 400 / 16 =
// 25. The inner max prevents a division by zero, the outer one makes a very low window count as
// one line.
int TformReport::LinesShown() const {
    return std::max(1, (area->height() - layout.screenTop) / std::max(1, layout.lineHeight));
}

// True means the key was used, even when the report was already at its end; on false the caller
// passes the key on.
bool TformReport::ScrollWithKey(int key, Qt::KeyboardModifiers modifiers) {
    // Ctrl goes only with Home and End (the report's start and end); the
    // other keys scroll without it.
    const bool ctrl = modifiers == Qt::ControlModifier;
    // Turns down the other combinations, among them Ctrl with an arrow, which belongs to the
    // margin commands of popMemo.
    if (modifiers != Qt::NoModifier && !(ctrl && (key == Qt::Key_Home || key == Qt::Key_End))) return false;
    QScrollBar* lines = scrollVert;
    QScrollBar* columns = scrollHoriz;
    // A page down keeps the last line shown in sight at the top.
    const int page = std::max(1, LinesShown() - 1);
    // No limits are checked here because QScrollBar keeps each value within its range. With 25
    // lines shown, a page moves by 24.
    switch (key) {
        case Qt::Key_Down: lines->setValue(lines->value() + 1); return true;
        case Qt::Key_Up: lines->setValue(lines->value() - 1); return true;
        case Qt::Key_PageDown: lines->setValue(lines->value() + page); return true;
        case Qt::Key_PageUp: lines->setValue(lines->value() - page); return true;
        case Qt::Key_Right: columns->setValue(columns->value() + 1); return true;
        case Qt::Key_Left: columns->setValue(columns->value() - 1); return true;
        // Home also returns to the first column, with or without Ctrl, while End keeps the column.
        case Qt::Key_Home:
            lines->setValue(lines->minimum());
            columns->setValue(columns->minimum());
            return true;
        case Qt::Key_End: lines->setValue(lines->maximum()); return true;
        default: return false;
    }
}

// In these four commands the layout field and the setting must belong together, or a margin would
// be stored under the other one's name.
void TformReport::LeftMarginPlusClick() { SetMargin(layout.leftMargin, 1, pref::kReportLeftMargin); }

void TformReport::LeftMarginMinusClick() { SetMargin(layout.leftMargin, -1, pref::kReportLeftMargin); }

void TformReport::TopMarginPlusClick() { SetMargin(layout.topMargin, 1, pref::kReportTopMargin); }

void TformReport::TopMarginMinusClick() { SetMargin(layout.topMargin, -1, pref::kReportTopMargin); }

}  // namespace moxtn
