// The backup and restore dialogs: the season directory's files, the run's
// status, progress and log. The runs themselves are MoxFolderCopy's.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/MoxForm.h"
#include "season/FolderCopy.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QShowEvent;

namespace moxtn {

// What the two dialogs share: the season directory's list and totals, the
// status line, the progress bar, the log and the buttons. A close asked for
// during a run stops the run after the file being copied and then closes.
class TformMoxCopyBase : public MoxForm<QDialog> {
    Q_OBJECT
public:
    TformMoxCopyBase(QWidget* owner, MoxFolderCopy::Kind kind, const char* startCaption, const char* cancelCaption);

    MoxFolderCopy run;

public slots:
    void btnCancelClick();
    void btnExitClick();

protected:
    // The controls the backup and restore dialogs name and fill in.
    QLabel* lblGamesDir = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* btnStart = nullptr;
    QProgressBar* progressBar = nullptr;

    // The start of each showing: the season directory (returned) in its label
    // and in the title ("<program> - <what>"), the status line cleared, and
    // the window where it was last.
    std::string ShowSeasonDirectory(const char* what);
    // The season directory's files into lbGamesDir and lblGamesInfo.
    FolderFiles ListGamesDirectory(const std::string& dir);
    void showEvent(QShowEvent* e) override;
    // Closes, unless a run is going on (see above).
    void done(int r) override;
    // The window position is stored when the dialog closes.
    void FormClose();
    // Closes the dialog when a close was asked for during the run just ended.
    void CloseIfAsked();
    virtual void FormActivate() = 0;
    virtual const char* PositionName() const = 0;

private:
    void BindView();
    std::int64_t barTotal_ = 0;
    bool activated_ = false;
    bool closeAsked_ = false;

    QLabel* Label1 = nullptr;
    QLabel* lblGamesInfo = nullptr;
    QListWidget* lbGamesDir = nullptr;
    QPushButton* btnCancel = nullptr;
    QPlainTextEdit* memoLog = nullptr;
    QPushButton* btnExit = nullptr;
};

class TformMoxBackup : public TformMoxCopyBase {
    Q_OBJECT
public:
    explicit TformMoxBackup(QWidget* owner);

    std::string sourceDir;
    std::int64_t neededKB = 0;
    // The files lbGamesDir shows, by their bytes: the run copies exactly these.
    std::vector<std::string> listedNames;

    void FormActivate() override;

public slots:
    void btnBackupClick();

protected:
    const char* PositionName() const override { return "Backup"; }

private:
    QPushButton* btnBackup = nullptr;
    QProgressBar* pbBackup = nullptr;
};

class TformMoxRestore : public TformMoxCopyBase {
    Q_OBJECT
public:
    explicit TformMoxRestore(QWidget* owner);

    std::string seasonDir;

    void FormActivate() override;
    void ListSeasonDirectory();

public slots:
    void btnRestoreClick();

protected:
    const char* PositionName() const override { return "Restore"; }

private:
    QPushButton* btnRestore = nullptr;
    QProgressBar* pbRestore = nullptr;
    QListWidget* lbRestoreDir = nullptr;  // the files of the folder restored from; never shown
};

// Modal dialogs, created for one showing (the utilities' launchers).
void ShowBackupDialog(QWidget* owner);
void ShowRestoreDialog(QWidget* owner);

}  // namespace moxtn
