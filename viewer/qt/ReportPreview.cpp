#include "viewer/qt/ReportPreview.h"

#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "platform/qt/FocusKeys.h"
#include "platform/qt/PagePainter.h"
#include "platform/qt/QtText.h"
#include "viewer/CachedMeasurer.h"
#include "viewer/qt/PageView.h"
#include "viewer/qt/ReportOutput.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <functional>
#include <new>

namespace vistrel {

ReportPreview::ReportPreview(PageModel model, const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(std::move(model)), caption_(caption), statusCaption_(caption + "status") {
    Build();
    ShowFirstPage();
}

ReportPreview::ReportPreview(TRvSystem& rv, const TextMeasurer& measurer, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    // The controls are made before the first page is laid out: a report
    // named on the command line may still be being read meanwhile.
    caption_ = ToQString(rv.TitlePreview);
    statusCaption_ = ToQString(rv.TitleStatus);
    Build();
    run_ = std::make_unique<RvGeneration>(rv, measurer, model_);
    TakeCaption(ToQString(rv.TitlePreview));
    if (!run_->Done()) {
        layoutTimer_ = new QTimer(this);
        layoutTimer_->setInterval(0);
        connect(layoutTimer_, &QTimer::timeout, this, [this] { StepLayout(false); });
        layoutTimer_->start();
    }
    ShowFirstPage();
    if (run_->Done()) LayoutEnded();
}

ReportPreview::~ReportPreview() = default;

bool ReportPreview::LayoutDone() const { return !run_ || run_->Done(); }

int ReportPreview::ReadyPages() const {
    const int ready = static_cast<int>(LayoutDone() ? model_.pages.size() : run_->ReadyPages());
    return std::max(ready, 1);
}

bool ReportPreview::StepLayout(bool toEnd) {
    if (LayoutDone() || stepping_) return false;
    // The step ends (and the timer waits) even when a message the step shows
    // throws.
    const QScopedValueRollback<bool> stepping(stepping_, true);
    layoutTimer_->stop();
    if (toEnd)
        run_->Finish();
    else
        run_->Step();
    if (run_->Done())
        LayoutEnded();
    else
        layoutTimer_->start();
    return true;
}

bool ReportPreview::FinishLayout() {
    if (LayoutDone()) return true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    StepLayout(true);
    QGuiApplication::restoreOverrideCursor();
    return LayoutDone();
}

void ReportPreview::LayoutEnded() {
    if (layoutTimer_) layoutTimer_->stop();
    if (model_.pages.empty()) model_.AddPage();
    TakeCaption(ToQString(model_.caption));
    UpdateNavigation();
}

void ReportPreview::TakeCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    setWindowTitle(caption_);
}

const PageModel& ReportPreview::Model() {
    FinishLayout();
    return model_;
}

namespace {

// The preview's keys, wherever the focus is in the window: PgUp and PgDn
// turn the page, Home and End (also with Ctrl) go to the first and the last
// page, Ctrl+P prints, Ctrl+S saves, Ctrl+W closes. A focused zoom box keeps
// only its arrow keys for the zoom.
void AddPreviewKeys(ReportPreview* preview) {
    const auto last = [preview] {
        preview->FinishLayout();
        preview->ShowPage(static_cast<int>(preview->ModelSoFar().pages.size()) - 1);
    };
    const auto first = [preview] { preview->ShowPage(0); };
    const struct {
        QKeySequence key;
        std::function<void()> run;
    } keys[] = {
        {QKeySequence(Qt::Key_PageDown), [preview] { preview->ShowPage(preview->CurrentPage() + 1); }},
        {QKeySequence(Qt::Key_PageUp), [preview] { preview->ShowPage(preview->CurrentPage() - 1); }},
        {QKeySequence(Qt::Key_Home), first},
        {QKeySequence(Qt::CTRL | Qt::Key_Home), first},
        {QKeySequence(Qt::Key_End), last},
        {QKeySequence(Qt::CTRL | Qt::Key_End), last},
        {QKeySequence(Qt::CTRL | Qt::Key_P), [preview] { preview->PrintReport(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_S), [preview] { preview->SaveReport(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_W), [preview] { preview->close(); }},
    };
    for (const auto& k : keys) platform::AddControlKey(preview, k.key, k.run);
}

}  // namespace

void ReportPreview::Build() {
    setWindowTitle(caption_);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout();
    first_ = new QPushButton("|<", this);
    prev_ = new QPushButton("<", this);
    next_ = new QPushButton(">", this);
    last_ = new QPushButton(">|", this);
    for (QPushButton* b : {first_, prev_, next_, last_}) b->setMaximumWidth(40);
    pageLabel_ = new QLabel(this);
    // Wide enough for any count, so that the bar keeps its size while the
    // count grows during the layout.
    pageLabel_->setMinimumWidth(pageLabel_->fontMetrics().horizontalAdvance("Page 8888 of 8888+"));
    pageLabel_->setAlignment(Qt::AlignCenter);
    zoomBox_ = new QComboBox(this);
    for (int z : {50, 75, 100, 125, 150, 200}) zoomBox_->addItem(QString("%1%").arg(z), z);
    zoomBox_->setCurrentIndex(2);
    auto* print = new QPushButton("&Print...", this);
    auto* save = new QPushButton("&Save...", this);
    auto* close = new QPushButton("&Close", this);
    print->setObjectName("btnPrint");
    save->setObjectName("btnSave");
    close->setObjectName("btnClose");
    first_->setToolTip("First page (Home)");
    prev_->setToolTip("Previous page (PgUp)");
    next_->setToolTip("Next page (PgDn)");
    last_->setToolTip("Last page (End)");
    print->setToolTip("Print the report (Ctrl+P)");
    save->setToolTip("Save the report as PDF or HTML (Ctrl+S)");
    close->setToolTip("Close the preview (Ctrl+W, Esc)");
    zoomBox_->setObjectName("cboZoom");
    bar->addWidget(first_);
    bar->addWidget(prev_);
    bar->addWidget(pageLabel_);
    bar->addWidget(next_);
    bar->addWidget(last_);
    bar->addSpacing(12);
    auto* zoomLabel = new QLabel("&Zoom:", this);
    zoomLabel->setBuddy(zoomBox_);
    bar->addWidget(zoomLabel);
    bar->addWidget(zoomBox_);
    bar->addStretch(1);
    bar->addWidget(print);
    bar->addWidget(save);
    bar->addWidget(close);
    layout->addLayout(bar);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("scrollPage");
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    pageView_ = new PageView(model_);
    pageView_->setObjectName("pageView");
    scroll_->setWidget(pageView_);
    layout->addWidget(scroll_, 1);

    connect(first_, &QPushButton::clicked, this, [this] { ShowPage(0); });
    connect(prev_, &QPushButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] {
        FinishLayout();
        ShowPage(static_cast<int>(model_.pages.size()) - 1);
    });
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this](int) { SetZoom(zoomBox_->currentData().toInt()); });
    connect(print, &QPushButton::clicked, this, &ReportPreview::PrintReport);
    connect(save, &QPushButton::clicked, this, &ReportPreview::SaveReport);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    AddPreviewKeys(this);
    // The page has the focus, so the keys read the report from the start;
    // the zoom box changes the zoom only once it is chosen.
    scroll_->setFocus(Qt::OtherFocusReason);
}

void ReportPreview::ShowFirstPage() {
    if (LayoutDone() && model_.pages.empty()) model_.AddPage();
    Refresh();
}

void ReportPreview::ShowPage(int index) {
    // A page not laid out yet is laid out first.
    while (index >= ReadyPages() && StepLayout(false)) {}
    page_ = std::max(0, std::min(index, ReadyPages() - 1));
    Refresh();
}

void ReportPreview::SetZoom(int percent) {
    const int zoom = std::max(10, std::min(percent, 400));
    const bool changed = zoom != zoom_;
    zoom_ = zoom;
    const int index = zoomBox_->findData(zoom_);
    if (index >= 0 && index != zoomBox_->currentIndex()) {
        const QSignalBlocker block(zoomBox_);
        zoomBox_->setCurrentIndex(index);
    }
    if (changed) Refresh();  // the page shown is already at this zoom
}

void ReportPreview::UpdateNavigation() {
    const int count = ReadyPages();
    // While the layout goes on, the count is that of the pages so far.
    const bool more = !LayoutDone();
    pageLabel_->setText(QString("Page %1 of %2%3").arg(page_ + 1).arg(count).arg(more ? "+" : ""));
    first_->setEnabled(page_ > 0);
    prev_->setEnabled(page_ > 0);
    next_->setEnabled(more || page_ + 1 < count);
    last_->setEnabled(more || page_ + 1 < count);
}

void ReportPreview::Refresh() {
    UpdateNavigation();
    pageView_->ShowPage(page_, zoom_);  // painted from the model when it is exposed
}

void ReportPreview::SaveReport() {
    FileDialogRequest req;
    req.title = "Save report";
    req.filter = "Adobe Acrobat (PDF) (*.pdf)|*.pdf|Web Page (HTML) (*.html;*.htm)|*.html;*.htm";
    req.defaultExt = "pdf";
    req.overwritePrompt = true;
    auto path = GetFileDialogs().SaveFile(req);
    if (path) (void)SaveReportTo(*path);  // a failed save shows its own message
}

QString PrintingPageText(std::size_t page) { return QString("Printing page %1").arg(page); }

namespace {

// Runs work (a save or a print), its progress shown over the window once
// it has taken a moment; the window takes no input meanwhile. The progress
// window has a title and no button to close it: it goes when the work is
// done.
bool WithProgress(QWidget* over, const QString& caption, const std::function<bool(const PageProgress&)>& work) {
    QProgressDialog dialog(over);
    dialog.setObjectName("progress");
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setCancelButton(nullptr);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(kProgressAfterMs);
    return work([&dialog](const PageProgressStep& step) {
        dialog.setMaximum(static_cast<int>(std::min<std::size_t>(step.steps, INT_MAX)));
        dialog.setLabelText(PrintingPageText(step.page));
        dialog.setValue(static_cast<int>(std::min<std::size_t>(step.done, INT_MAX)));
    });
}

}  // namespace

bool ReportPreview::SaveReportTo(const std::string& path) {
    // Asked for inside a step of the layout (by a program: the step's message
    // holds the user's keys and clicks off), the save would hold only part of
    // the report: nothing is saved.
    if (!FinishLayout()) return false;
    std::string why;
    bool saved = false;
    // The save catches its own want of memory; the progress window's may
    // end the save too, and nothing more.
    try {
        saved = WithProgress(this, statusCaption_, [&](const PageProgress& progress) {
            return SavePageModelAs(model_, path, FromQString(caption_), &why, progress);
        });
    } catch (const std::bad_alloc&) {
        why = platform::kNotEnoughMemoryText;
    }
    if (saved) return true;
    ShowMessageBox(SaveFailedText(path, why), FromQString(caption_), MsgButtons::Ok, MsgIcon::Error);
    return false;
}

void ReportPreview::PrintReport() {
    if (!FinishLayout()) return;  // as a save
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(kPrintJobTitle);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(kPrintDialogTitle);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, static_cast<int>(model_.pages.size()));
    if (dialog.exec() != QDialog::Accepted) return;
    int from = 0, to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = page_ + 1;
    }
    const QString file = printer.outputFileName();
    std::string why;
    bool printed = false;
    try {
        printed = WithProgress(this, statusCaption_, [&](const PageProgress& progress) {
            return PrintPageModel(printer, model_, from, to, &why, progress);
        });
    } catch (const std::bad_alloc&) {
        why = platform::kNotEnoughMemoryText;
    }
    if (printed) return;
    std::string text = SaveFailedText(FromQPath(file), why);
    if (file.isEmpty())
        text = why.starts_with(platform::kNotEnoughMemoryText) ? "The report could not be printed: " + why + "."
                                                               : std::string("The report could not be printed.");
    ShowMessageBox(text, FromQString(caption_), MsgButtons::Ok, MsgIcon::Error);
}

void ReportPreview::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

void ReportPreview::keyPressEvent(QKeyEvent* event) {
    // Escape reaches the window from any control that does not use it.
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

const TextMeasurer& ReportMeasurer() {
    // Each font and text is measured on the device once.
    static QtTextMeasurer device;
    static CachedMeasurer measurer(device);
    return measurer;
}

namespace {

ReportPreview* gActivePreview = nullptr;

void RunPreview(TRvSystem& rv, const TextMeasurer& measurer) {
    ReportPreview preview(rv, measurer);
    if (rv.SystemPreview.FormWidth > 0 && rv.SystemPreview.FormHeight > 0)
        preview.resize(rv.SystemPreview.FormWidth, rv.SystemPreview.FormHeight);
    else
        preview.resize(900, 700);
    preview.SetZoom(rv.SystemPreview.ZoomFactor);
    if (rv.SystemOptions & soPreviewModal) preview.setWindowModality(Qt::ApplicationModal);
    ReportPreview* outer = gActivePreview;
    gActivePreview = &preview;
    QEventLoop loop;
    QObject::connect(&preview, &ReportPreview::closed, &loop, &QEventLoop::quit);
    preview.show();
    preview.raise();
    preview.activateWindow();
    loop.exec();
    gActivePreview = outer;
}

}  // namespace

void InstallReportPreviewRunner() {
    static bool installed = false;
    if (!installed) {
        SetRvPreviewRunner(RunPreview);
        installed = true;
    }
}

ReportPreview* ActiveReportPreview() { return gActivePreview; }

}  // namespace vistrel
