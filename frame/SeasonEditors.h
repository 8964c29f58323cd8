// The season editors of a career season file: tennis, squash and beach
// volleyball. Each shows one season (venue, team fields, the team's won-lost
// records and a grid of the players' records) and, when it closes by any
// way, stores the form back into the season and rewrites the season file of
// its label in the career folder.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "platform/core/FileAsRead.h"
#include "stats/SeasonEditing.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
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
    // Every won-lost text of the form is one the editor takes
    // (ScanEditorWlt); else the first that is not is refused with a message
    // naming its record, and shown with its text open for correction.
    bool CountsTaken();
    // Stores the form and writes the season file. A won-lost text the editor
    // does not take is refused first (CountsTaken): nothing is stored or
    // written, and the editor stays open (false). A file changed since it was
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
    // The grid's rows as typed, every column's text.
    std::vector<EditorRow> GridRows() const;
    // Sets every column to the width it was laid out with, widened where the
    // fonts need more for its heading, for a long name or a won-lost record
    // as typed (a tie included), and for each text it holds; the grid, and
    // with it the window, widens to show them all.
    void FitColumns();
    // Widens the column of a changed cell where its new text needs more.
    void FitColumnTo(const QTableWidgetItem* item);
    void FitGridWidth();

    EditorVenue venue_;
    MoxtnSeason* season_ = nullptr;
    std::string label_;
    platform::FileAsRead read_;
    bool changedSinceRead_ = false;
    bool closing_ = false;
    bool loading_ = false;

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
