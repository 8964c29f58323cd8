// The roster maintenance window: every team of the teams list, with the
// commands to open a team's roster, edit, add and delete teams and look up
// their school codes. Created for one modal showing.
#pragma once

#include "frame/qt/PositionedDialog.h"

class MoxTeamsList;
class QPushButton;
class THeaderControl;
class TRzTabbedListBox;

namespace moxtn {

class TformMoxRmaint : public MoxPositionedDialog {
    Q_OBJECT
public:
    TformMoxRmaint(QWidget* owner, MoxTeamsList* teams);

    void FillList();

    THeaderControl* hdrTeams;
    TRzTabbedListBox* lbTeams;
    QPushButton* btnRoster;
    QPushButton* btnEdit;
    QPushButton* btnNew;
    QPushButton* btnDelete;
    QPushButton* btnLookup;
    QPushButton* btnDone;

public slots:
    void btnRosterClick();
    void btnEditClick();
    void btnNewClick();
    void btnDeleteClick();
    void btnLookupClick();
    void btnDoneClick();
    void hdrTeamsSectionClick(int section);

private:
    MoxTeamsList* teams_;
};

// The window over the directory's teams list (the frame hook showRosterMaintenance).
void ShowRosterMaintenanceWindow(QWidget* owner);

}  // namespace moxtn
