// The player dialog of the roster editor: edits one roster entry in place;
// the entry changes only on a confirmed OK.
#pragma once

#include "frame/qt/PositionedDialog.h"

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

    QLabel* lblUni;
    QLineEdit* edUni;
    QLineEdit* edName;
    QLabel* lblCode;
    QLineEdit* edCode;
    QLabel* lblPos;
    QLineEdit* edPos;
    QLabel* lblPos2;
    QLineEdit* edPos2;
    QRadioButton* rbFR;
    QRadioButton* rbSO;
    QRadioButton* rbJR;
    QRadioButton* rbSR;
    QRadioButton* rbOther;
    QLineEdit* edYear;
    QLineEdit* edHeight;
    QLineEdit* edWeight;
    QLineEdit* edHome;
    QLineEdit* edMisc;
    QCheckBox* cbActive;
    QPushButton* btnOkay;
    QPushButton* btnCancel;

public slots:
    void rbClassClick();
    void btnOkayClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    int ClassChoice() const;
    PlayerRecord* player_;
};

// Shows the dialog on player; true when it was confirmed.
bool EditRosterPlayer(QWidget* owner, PlayerRecord& player, const TeamRecord* team);

}  // namespace moxtn
