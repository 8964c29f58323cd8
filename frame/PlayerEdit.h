// The player dialog of the roster editor: edits one roster entry in place;
// the entry changes only on a confirmed OK.
#pragma once

#include "frame/PositionedDialog.h"

struct PlayerRecord;
struct TeamRecord;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace moxtn {

class TformMoxPlEdit : public MoxPositionedDialog {
    Q_OBJECT
public:
    TformMoxPlEdit(QWidget* owner, PlayerRecord* player, const TeamRecord* team);

public slots:
    void rbClassClick();
    void btnOkayClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    int ClassChoice() const;
    PlayerRecord* player_;

    QLabel* lblUni = nullptr;
    QLineEdit* edUni = nullptr;
    QLineEdit* edName = nullptr;
    QLabel* lblCode = nullptr;
    QLineEdit* edCode = nullptr;
    QLabel* lblPos = nullptr;
    QLineEdit* edPos = nullptr;
    QLabel* lblPos2 = nullptr;
    QLineEdit* edPos2 = nullptr;
    QRadioButton* rbFR = nullptr;
    QRadioButton* rbSO = nullptr;
    QRadioButton* rbJR = nullptr;
    QRadioButton* rbSR = nullptr;
    QRadioButton* rbOther = nullptr;
    QLineEdit* edYear = nullptr;
    QLineEdit* edHeight = nullptr;
    QLineEdit* edWeight = nullptr;
    QLineEdit* edHome = nullptr;
    QLineEdit* edMisc = nullptr;
    QCheckBox* cbActive = nullptr;
    QPushButton* btnOkay = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Shows the dialog on player; true when it was confirmed.
bool EditRosterPlayer(QWidget* owner, PlayerRecord& player, const TeamRecord* team);

}  // namespace moxtn
