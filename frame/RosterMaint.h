// The roster maintenance window: every team of the teams list, with the
// commands to open a team's roster, edit, add and delete teams and look up
// their school codes. Created for one modal showing.
#pragma once

#include "frame/PositionedDialog.h"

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

public slots:
    void btnRosterClick();
    void btnEditClick();
    void btnNewClick();
    void btnDeleteClick();
    void btnLookupClick();
    void btnDoneClick();
    void hdrTeamsSectionClick(int section);

private:
    // Fills the list again when the last save found the teams list file
    // changed since it was read and read it again.
    void ShowListReadAgain();

    MoxTeamsList* teams_;

    THeaderControl* hdrTeams = nullptr;
    TRzTabbedListBox* lbTeams = nullptr;
    QPushButton* btnRoster = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnLookup = nullptr;
    QPushButton* btnDone = nullptr;
};

// The window over the directory's teams list (the frame hook showRosterMaintenance).
void ShowRosterMaintenanceWindow(QWidget* owner);

}  // namespace moxtn
