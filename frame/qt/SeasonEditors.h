// The season editors of a career season file: tennis, squash and beach
// volleyball. Each shows one season (venue, team fields, the team's won-lost
// records and a grid of the players' records) and, when it closes by any
// way, stores the form back into the season and rewrites the season file of
// its label in the career folder.
#pragma once

#include <QDialog>
#include <string>

#include "stats/SeasonEditing.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class MoxtnSeason;

namespace moxtn {

class SeasonEditorForm : public QDialog {
    Q_OBJECT
public:
    SeasonEditorForm(QWidget* owner, EditorVenue venue);

    // Binds the season and the label, sorts the players by name, loads the
    // form and shows it modally; returns once the file has been written.
    int EditSeason(MoxtnSeason& season, const std::string& label);
    void LoadSeasonToForm();
    void StoreFormToSeason();
    // Stores the form and writes the season file; a file that cannot be
    // written is named in a message and the old one is kept.
    void FormClose();
    void btnDoneClick();

    // The folder the file is written to (the main window's career folder).
    std::string careerDir;

    QLineEdit* edWlt[6];  // edWltOverall ... edWltNeutral

protected:
    // Every way of closing (Done, Enter, Escape, the close box) ends here.
    void done(int result) override;

private:
    EditorVenue venue_;
    MoxtnSeason* season_ = nullptr;
    std::string label_;
    bool closing_ = false;

    QLineEdit* edVenueType = nullptr;
    QLineEdit* edVenueDivision = nullptr;
    QLineEdit* edTeamCoach = nullptr;
    QLineEdit* edTeamId = nullptr;
    QLineEdit* edTeamName = nullptr;
    QLineEdit* edTeamCode = nullptr;
    QLineEdit* edTeamConf = nullptr;
    QLineEdit* edTeamConfAbb = nullptr;
    QTableWidget* sgPlayers = nullptr;
    QPushButton* btnDone = nullptr;
};

class TformEditSeason : public SeasonEditorForm {
    Q_OBJECT
public:
    explicit TformEditSeason(QWidget* owner = nullptr) : SeasonEditorForm(owner, EditorVenue::kTennis) {}
};

class TformEditSqSeason : public SeasonEditorForm {
    Q_OBJECT
public:
    explicit TformEditSqSeason(QWidget* owner = nullptr) : SeasonEditorForm(owner, EditorVenue::kSquash) {}
};

class TformEditVbSeason : public SeasonEditorForm {
    Q_OBJECT
public:
    explicit TformEditVbSeason(QWidget* owner = nullptr) : SeasonEditorForm(owner, EditorVenue::kSandVb) {}
};

}  // namespace moxtn
