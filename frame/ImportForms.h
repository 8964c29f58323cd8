// The dialogs of the imports and of rearranging a games list: the import
// edit dialog for a match just read from another folder, the rearrange
// dialog of a games list and the roster import dialog. Each is created once
// at start and shown modally; the work is done by the import core.
#pragma once

#include <QDialog>
#include <string>

#include "match/Import.h"

class MoxRoster;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct TeamRecord;

namespace moxtn {

class TformImportEdit : public QDialog {
    Q_OBJECT
public:
    explicit TformImportEdit(QWidget* owner = nullptr);

    // Shows the dialog modally for a match just read; returns when it closes.
    void ShowImportedMatch(MoxtnGame* match);
    // Binds the match and fills the dialog without showing it.
    void BindMatch(MoxtnGame* match);

public slots:
    void edGameIdExit();
    void edVisIdExit();
    void edHomeIdExit();
    void btnSaveClick();
    void btnEditClick();
    void btnCancelClick();

private:
    // Trims the edit's id and checks it; false (the edit emptied or put
    // back, with the focus) when it is refused.
    bool ValidateImportId(QLineEdit* edit);
    bool ApplyImportEdits();

    MoxtnGame* match_ = nullptr;
    ImportReconciler reconciler_;
    // The match id the user already agreed to store over an existing file.
    std::string confirmedId_;

    QLineEdit* edGameId = nullptr;
    QGroupBox* gpDualInfo = nullptr;
    QLineEdit* edVisId = nullptr;
    QLineEdit* edHomeId = nullptr;
    QLabel* lblVisName = nullptr;
    QLabel* lblHomeName = nullptr;
    QGroupBox* gpTourInfo = nullptr;
    QLineEdit* edTourName = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnCancel = nullptr;
};

class TformRearrange : public QDialog {
    Q_OBJECT
public:
    explicit TformRearrange(QWidget* owner = nullptr);

    // Shows the dialog for the games list named by the team's id.
    void RearrangeMatches(const TeamRecord& team);
    // Fills the list from the games list named by the team's id without
    // showing the dialog.
    void FillMatchList(const TeamRecord& team);

public slots:
    void btnUpClick();
    void btnDownClick();
    void btnDoneClick();
    void btnCancelClick();

private:
    void Move(bool up);
    void UpdateMoveButtons();
    // Fills the list from the directory's work games list.
    void ShowMatches();

    std::string listId_;

    QListWidget* lbMatches = nullptr;
    QPushButton* btnUp = nullptr;
    QPushButton* btnDown = nullptr;
    QPushButton* btnDone = nullptr;
    QPushButton* btnCancel = nullptr;
    QLabel* lblNote = nullptr;
};

class TformImportRoster : public QDialog {
    Q_OBJECT
public:
    explicit TformImportRoster(QWidget* owner = nullptr);

    // Shows the dialog for a roster read from a file and stores it under the
    // team the user names.
    void ShowImportRosterDialog(MoxRoster& roster);
    // Fills the dialog without showing it.
    void FillFrom(const MoxRoster& roster);
    // Stores the roster after the dialog was confirmed.
    void StoreConfirmed(MoxRoster& roster);

public slots:
    void edTeamIdExit();
    void btnImportClick();
    void btnCancelClick();

private:
    QLineEdit* edTeamId = nullptr;
    QLineEdit* edTeamName = nullptr;
    QListWidget* lbPlayers = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Forgets the team last confirmed in the roster import (tests).
void ResetImportRosterTeam();

}  // namespace moxtn
