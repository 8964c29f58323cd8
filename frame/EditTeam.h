// The team information dialog: edits one team record in place; the record
// changes only on a confirmed OK.
#pragma once

#include "frame/PositionedDialog.h"

struct TeamRecord;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace moxtn {

class TformMoxEditTeam : public MoxPositionedDialog {
    Q_OBJECT
public:
    // A record with a blank id is a new team.
    TformMoxEditTeam(QWidget* owner, TeamRecord* team);

    bool Ok() const { return ok_; }
    bool IsNewTeam() const { return newTeam_; }

public slots:
    void edTeamIdExit();
    void btnOkayClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    TeamRecord* team_;
    bool ok_ = false;
    bool newTeam_ = false;

    QLineEdit* edTeamId = nullptr;
    QLineEdit* edTeamCode = nullptr;
    QLineEdit* edTeamName = nullptr;
    QLineEdit* edSite = nullptr;
    QLineEdit* edConf = nullptr;
    QLineEdit* edConfAbb = nullptr;
    QLineEdit* edCoach = nullptr;
    QCheckBox* cbConfTeam = nullptr;
    QPushButton* btnOkay = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Shows the dialog on team; true when it was confirmed.
bool EditTeamInfo(QWidget* owner, TeamRecord& team);

}  // namespace moxtn
