/*
 * Builds and drives the two modal dialogs that back up and restore the season directory. The
 * shared base creates the controls and hooks them to the callbacks of run.view, so a copy run
 * reports its start, status, log lines, progress and end straight into the widgets. The first show
 * event calls FormActivate, which takes the directory from gConfig and lists its files. The start
 * button then calls the run, which returns only when the copy is over. Events are processed
 * meanwhile, so Cancel and close requests arrive in the middle of a run; a close is remembered and
 * carried out afterwards.
 */
#include "frame/BackupForms.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <limits>

#include "platform/qt/QtText.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxWindowPos.h"

namespace moxtn {

namespace {

// A progress bar counts in int; a longer run is shown in proportion.
int BarValue(std::int64_t value, std::int64_t total) {
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    if (total <= kMax) return static_cast<int>(value);
    // The divisor is rounded up so that the total itself fits an int. For a total of
    // 5,000,000,000, total / kMax is 2 and the divisor 3, which makes the full bar 1,666,666,666;
    // dividing by 2 would give 2,500,000,000 and overflow.
    return static_cast<int>(value / (total / kMax + 1));
}

}  // namespace

// ---------------------------------------------------------------- shared part

TformMoxCopyBase::TformMoxCopyBase(QWidget* owner, MoxFolderCopy::Kind kind, const char* startCaption,
                                   const char* cancelCaption)
    : MoxForm<QDialog>(owner), run(kind) {
    Label1 = new QLabel("Games directory:", this);
    Label1->setObjectName("Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    lblGamesDir = new QLabel(this);
    lblGamesDir->setObjectName("lblGamesDir");
    lblGamesDir->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblGamesInfo = new QLabel(this);
    lblGamesInfo->setObjectName("lblGamesInfo");
    lbGamesDir = new QListWidget(this);
    lbGamesDir->setObjectName("lbGamesDir");
    btnStart = new QPushButton(startCaption, this);
    btnStart->setFont(bold);
    // With auto-default off on the other two buttons, Enter stays with the start button and does
    // not cancel or leave by accident.
    btnStart->setDefault(true);
    btnCancel = new QPushButton(cancelCaption, this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setAutoDefault(false);
    btnCancel->hide();
    lblStatus = new QLabel(this);
    lblStatus->setObjectName("lblStatus");
    progressBar = new QProgressBar(this);
    progressBar->hide();
    memoLog = new QPlainTextEdit(this);
    memoLog->setObjectName("memoLog");
    memoLog->setReadOnly(true);
    memoLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btnExit = new QPushButton("E&xit", this);
    btnExit->setObjectName("btnExit");
    btnExit->setAutoDefault(false);

    auto* buttons = new QVBoxLayout();
    buttons->addWidget(btnStart);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    buttons->addWidget(btnExit);
    auto* listRow = new QHBoxLayout();
    listRow->addWidget(lbGamesDir, 1);
    listRow->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Label1);
    outer->addWidget(lblGamesDir);
    outer->addLayout(listRow, 2);
    outer->addWidget(lblGamesInfo);
    outer->addWidget(lblStatus);
    outer->addWidget(progressBar);
    outer->addWidget(memoLog, 1);
    resize(520, 480);

    connect(btnCancel, &QPushButton::clicked, this, &TformMoxCopyBase::btnCancelClick);
    connect(btnExit, &QPushButton::clicked, this, &TformMoxCopyBase::btnExitClick);
    BindView();
}

void TformMoxCopyBase::BindView() {
    // The total is kept because progress reports carry a position only, and BarValue needs both to
    // choose the same divisor for the range and for each position.
    run.view.runStarted = [this](std::int64_t total) {
        barTotal_ = total;
        btnCancel->show();
        btnStart->setEnabled(false);
        progressBar->setRange(0, BarValue(total, total));
        progressBar->setValue(0);
        progressBar->show();
        memoLog->clear();
    };
    run.view.runEnded = [this]() {
        btnCancel->hide();
        btnStart->setEnabled(true);
        progressBar->hide();
    };
    run.view.status = [this](const std::string& text) { lblStatus->setText(ToQMessage(text)); };
    run.view.log = [this](const std::string& line) { memoLog->appendPlainText(ToQMessage(line)); };
    run.view.progress = [this](std::int64_t position) {
        // QProgressBar ignores a value above its maximum, so a position past the total is cut to
        // the maximum and shows a full bar.
        progressBar->setValue(std::min(BarValue(position, barTotal_), progressBar->maximum()));
    };
    // The run occupies the GUI thread; without this call neither the Cancel button nor a close
    // would be noticed until it ended.
    run.view.processEvents = []() { QCoreApplication::processEvents(); };
}

// PositionName is pure virtual in this class, so this may be called once the derived dialog is
// constructed, not from the base constructor.
std::string TformMoxCopyBase::ShowSeasonDirectory(const char* what) {
    const std::string dir = gConfig.dataDir;
    setWindowTitle(ToQString(gConfig.shortName + " - " + what));
    lblGamesDir->setText(ToQPath(dir));
    lblStatus->clear();
    RestoreWindowPosition(*this, PositionName());
    return dir;
}

// One reading of the folder feeds the list, the totals and the returned value, so what the caller
// goes on to use agrees with what is shown.
FolderFiles TformMoxCopyBase::ListGamesDirectory(const std::string& dir) {
    const FolderFiles files = ListFolderFiles(dir);
    lbGamesDir->clear();
    for (const FolderFile& f : files.files) lbGamesDir->addItem(ToQPath(f.name));
    lblGamesInfo->setText(ToQString(FolderFilesInfo(files)));
    return files;
}

void TformMoxCopyBase::showEvent(QShowEvent* e) {
    MoxForm<QDialog>::showEvent(e);
    // Once per showing: message boxes and the folder chooser during a run
    // hand the activation back, which must not refill the lists.
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TformMoxCopyBase::btnCancelClick() { run.Cancel(); }

void TformMoxCopyBase::btnExitClick() { close(); }

// QDialog sends the Exit button's close(), the window's close box and Escape through here.
// Returning without the base call keeps the dialog open while the run is still on the call stack.
void TformMoxCopyBase::done(int r) {
    if (run.running) {
        // The file being copied is finished, no other is started, and the
        // dialog closes when the run has ended.
        closeAsked_ = true;
        run.Cancel();
        return;
    }
    // The position is stored while the window is still shown; the base call hides it.
    FormClose();
    MoxForm<QDialog>::done(r);
}

void TformMoxCopyBase::FormClose() { SaveWindowPosition(*this, PositionName()); }

// Call this only after the run has returned. While run.running is set, done() would merely note
// the request again and leave the dialog open.
void TformMoxCopyBase::CloseIfAsked() {
    if (!closeAsked_) return;
    closeAsked_ = false;
    done(QDialog::Rejected);
}

// ---------------------------------------------------------------- backup

TformMoxBackup::TformMoxBackup(QWidget* owner)
    : TformMoxCopyBase(owner, MoxFolderCopy::Kind::Backup, "&Backup files ...", "&Cancel backup!") {
    setObjectName("formMoxBackup");
    // The second name points to the same widget, so the base class still disables it during a run
    // and enables it afterwards.
    btnBackup = btnStart;
    btnBackup->setObjectName("btnBackup");
    pbBackup = progressBar;
    pbBackup->setObjectName("pbBackup");
    connect(btnBackup, &QPushButton::clicked, this, &TformMoxBackup::btnBackupClick);
}

void TformMoxBackup::FormActivate() {
    sourceDir = ShowSeasonDirectory("backup");
    const FolderFiles files = ListGamesDirectory(sourceDir);
    // Names and needed size are kept from this one listing and handed to the run on each click;
    // the folder is not listed again in between.
    listedNames = files.Names();
    neededKB = BackupNeededKB(files.clusters);
}

void TformMoxBackup::btnBackupClick() {
    (void)run.Backup(sourceDir, listedNames, neededKB);  // the dialog's status line and log say how it went
    CloseIfAsked();
}

// ---------------------------------------------------------------- restore

TformMoxRestore::TformMoxRestore(QWidget* owner)
    : TformMoxCopyBase(owner, MoxFolderCopy::Kind::Restore, "&Restore files ...", "&Cancel restore!") {
    setObjectName("formMoxRestore");
    btnRestore = btnStart;
    btnRestore->setObjectName("btnRestore");
    pbRestore = progressBar;
    pbRestore->setObjectName("pbRestore");
    lbRestoreDir = new QListWidget(this);
    lbRestoreDir->setObjectName("lbRestoreDir");
    lbRestoreDir->hide();
    // Added to the callbacks BindView has already set; the base constructor runs first, so this
    // assignment replaces none of them.
    run.view.sourceListed = [this](const std::vector<std::string>& names) {
        lbRestoreDir->clear();
        for (const std::string& name : names) lbRestoreDir->addItem(ToQPath(name));
    };
    connect(btnRestore, &QPushButton::clicked, this, &TformMoxRestore::btnRestoreClick);
}

void TformMoxRestore::FormActivate() {
    seasonDir = ShowSeasonDirectory("restore");
    ListSeasonDirectory();
}

void TformMoxRestore::ListSeasonDirectory() { ListGamesDirectory(seasonDir); }

void TformMoxRestore::btnRestoreClick() {
    (void)run.Restore(seasonDir);  // the dialog's status line and log say how it went
    // Whatever happened, the season directory is shown and taken up again
    // as it now is: its profile, teams list and the main window's settings.
    ListSeasonDirectory();
    gDirectory.ActivateDirectory();
    // Last on purpose: a close asked for during the run still lets the season be taken up again
    // before the dialog goes.
    CloseIfAsked();
}

// ---------------------------------------------------------------- launchers

void ShowBackupDialog(QWidget* owner) {
    // The dialog lives on the stack and exec() blocks, so a new one with a cleared activated_ flag
    // is made each time and its lists are filled afresh.
    TformMoxBackup dlg(owner);
    dlg.exec();
}

void ShowRestoreDialog(QWidget* owner) {
    TformMoxRestore dlg(owner);
    dlg.exec();
}

}  // namespace moxtn
