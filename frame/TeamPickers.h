// The team picker and the match picker: a list under a header, OK and
// Cancel. Each is created for one modal showing.
#pragma once

#include <string>

#include "frame/PositionedDialog.h"

class MoxGamesList;
class MoxTeamsList;
class QPushButton;
class THeaderControl;
class TRzTabbedListBox;

namespace moxtn {

class TformSelectTeam : public MoxPositionedDialog {
    Q_OBJECT
public:
    explicit TformSelectTeam(QWidget* owner);

    // Fills the list from teams, shows the dialog and returns the index of
    // the chosen team in teams, or -1. A header click sorts teams itself
    // (in memory only).
    int Execute(MoxTeamsList& teams);
    void FillList();

public slots:
    void btnOkayClick();
    void btnCancelClick();
    void lbTeamsDblClick();
    void hdrTeamsSectionClick(int section);

protected:
    void reject() override;  // Escape and the close box: Cancel

private:
    MoxTeamsList* teams_ = nullptr;

    THeaderControl* hdrTeams = nullptr;
    TRzTabbedListBox* lbTeams = nullptr;
    QPushButton* btnOkay = nullptr;
    QPushButton* btnCancel = nullptr;
};

class TformMoxSelGame : public MoxPositionedDialog {
    Q_OBJECT
public:
    explicit TformMoxSelGame(QWidget* owner);

    // Loads the games list called name into games, fills the list, shows
    // the dialog and returns the chosen index in games, or -1.
    int Execute(MoxGamesList& games, const std::string& name);

public slots:
    void btnOkayClick();
    void btnCancelClick();
    void lbGamesDblClick();

protected:
    void reject() override;

private:
    THeaderControl* hdrGames = nullptr;
    TRzTabbedListBox* lbGames = nullptr;
    QPushButton* btnOkay = nullptr;
    QPushButton* btnCancel = nullptr;
};

// The pickers for one showing each (the frame hooks' selectTeam and selectGame).
int SelectTeamFromList(MoxTeamsList& teams, QWidget* owner);
int SelectGameFromList(MoxGamesList& games, QWidget* owner, const std::string& name);

}  // namespace moxtn
