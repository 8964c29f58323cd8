// "Conference standings divisions": the names of the divisions and, for the
// selected division, the ids of its teams. Names are edited in a memo and
// saved to "divs.txt" with "Apply edit"; a double click (or Enter, D or
// Delete) removes a team from the division, a double click on a conference
// team (or Enter, I or Insert) adds it, and the division's team file is
// saved at once.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "platform/core/FileAsRead.h"
#include "season/ListFiles.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace moxtn {

class TformConfDivs : public QDialog {
    Q_OBJECT
public:
    explicit TformConfDivs(QWidget* owner = nullptr);

    // List mode, the conference teams and the divisions filled from
    // gConfTeams and gConfDivisions, then shown modally.
    void ShowModalDivisions();

    void ShowDivisionLists();
    void ShowDivisionEditor();
    void FillDivisionList();
    void FillConferenceTeams();
    void ShowDivisionTeams();

public slots:
    void lbDivsClick();
    void btnEditDivsClick();
    void btnDoneDivsClick();
    void lbDivTeamsDblClick();
    void lbTeamsDblClick();
    bool lbDivTeamsKeyDown(int key);
    bool lbTeamsKeyDown(int key);
    void btnDoneClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The team file of the selected division rewritten from the list; a
    // failed save is reported and the old file kept.
    void SaveDivisionTeams();
    // True (and the refusal shown) when the selected division's team file
    // could not be read whole.
    bool DivisionTeamsRefused();
    void SetDivisionTeams(std::vector<std::string> ids);

    QLabel* Label1 = nullptr;
    QListWidget* lbDivs = nullptr;
    QPushButton* btnEditDivs = nullptr;
    QLabel* lblEditDivs = nullptr;
    QPlainTextEdit* memoDivs = nullptr;
    QPushButton* btnDoneDivs = nullptr;
    QLabel* lblSelectedDiv = nullptr;
    QListWidget* lbDivTeams = nullptr;
    QLabel* lblDivTeamsNote = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* lbTeams = nullptr;
    QLabel* lblTeamsNote = nullptr;
    QPushButton* btnDone = nullptr;

    std::vector<std::string> divTeams_;  // lbDivTeams, sorted
    // The selected division's team file when it could not be read whole:
    // lbDivTeams shows what was read, and nothing writes it over.
    ListDamage divTeamsDamage_;
    // That file as it was read: a save checks it is still the same.
    platform::FileAsRead divTeamsRead_;
};

}  // namespace moxtn
