// The season editors of a career season file: tennis, squash and beach
// volleyball. Each shows one season (venue, team fields, the team's won-lost
// records and a grid of the players' records) and, when it closes by any
// way, stores the form back into the season and rewrites the season file of
// its label in the career folder.
#pragma once

#include <QDialog>
#include <string>

#include "platform/core/FileAsRead.h"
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
    // read is what was read of the season file of the label (or what was
    // last written to it): the close writes only while it is still that
    // file.
    int EditSeason(MoxtnSeason& season, const std::string& label, const platform::FileAsRead& read);
    void LoadSeasonToForm();
    void StoreFormToSeason();
    // Stores the form and writes the season file. A file changed since it was
    // read is not written over: the message says so, and ChangedSinceRead()
    // tells the caller, which reads it again. A file that cannot be written
    // keeps the old one and is named in a question whether to close all the
    // same; false when the user answers No and the editor stays open.
    bool FormClose();
    void btnDoneClick();
    // The close found the season file changed since it was read and wrote
    // nothing.
    bool ChangedSinceRead() const { return changedSinceRead_; }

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
    platform::FileAsRead read_;
    bool changedSinceRead_ = false;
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
