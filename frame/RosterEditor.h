// The roster editor: one team's players in uni order, with the commands to
// edit, add and delete players, rewrite every name in one form, print the
// roster report and save. Created for one modal showing over a roster whose
// team is set.
#pragma once

#include <string>

#include "frame/PositionedDialog.h"
#include "season/RosterEdit.h"

class MoxRoster;
class QPushButton;
class THeaderControl;
class TRzTabbedListBox;

namespace moxtn {

class TformMoxRoster : public MoxPositionedDialog {
    Q_OBJECT
public:
    // Loads the roster of its team from the team's roster file.
    TformMoxRoster(QWidget* owner, MoxRoster* roster);

    // The players sorted by uni, one line each.
    void FillList();

public slots:
    void btnDoneClick();
    void btnApplyClick();
    void btnEditClick();
    void btnNewClick();
    void btnDeleteClick();
    void btnReportClick();
    void btnFirstLastClick();
    void btnLastFirstClick();
    void btnMixedCaseClick();
    void btnUpperCaseClick();
    void hdrRosterSectionClick(int section);

    // The close box: with a player rename not finished, asks first.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;  // Escape: "Okay"

private:
    // Tries the unfinished renames again, sorts and saves the roster
    // (ApplyRosterWithRenames); false when its file was changed since it was
    // read and the window shows it read again. closing: the renames left are
    // named by the question before closing instead. saved (when given) tells
    // whether the roster file was written.
    [[nodiscard]] bool Apply(bool check, bool closing = false, bool* saved = nullptr);
    std::string TeamId() const;
    std::string TeamName() const;
    MoxRoster* roster_;
    // Player renames that did not reach every match file, or whose roster is
    // not saved yet.
    PendingRenames renames_;

    THeaderControl* hdrRoster = nullptr;
    TRzTabbedListBox* lbRoster = nullptr;
    QPushButton* btnDone = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnReport = nullptr;
    QPushButton* btnFirstLast = nullptr;
    QPushButton* btnLastFirst = nullptr;
    QPushButton* btnMixedCase = nullptr;
    QPushButton* btnUpperCase = nullptr;
};

// The editor over roster (the frame hook showRosterForm).
void ShowRosterEditor(MoxRoster& roster, QWidget* owner);

}  // namespace moxtn
