// "Specify 'Selected matches'": the user picks, from the master match list,
// the matches that count under the include choice "Selected matches", and
// types the note the report titles print for that choice. The picks and the
// note are the program's selection (MainOptions::selectedMatches, kept for
// the run only); the dialog shows and edits it. Created once at start and
// shown again each time the choice is made: the inventory is rebuilt at each
// showing, the selection and the note stay.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "frame/MoxForm.h"

class QListWidget;
class QLineEdit;
class QPushButton;
class MoxGamesList;

namespace moxtn {

class TformSelectedMatches : public MoxForm<QDialog> {
    Q_OBJECT
public:
    // owner: the window the dialog is centred on when it shows.
    explicit TformSelectedMatches(QWidget* owner = nullptr);

    // The inventory from a games list, one "%-8s %s" line per entry in list
    // order; the note and the selected lines from the selection.
    void FillFromList(const MoxGamesList& list);
    // lbSelected again from the selection.
    void RefreshSelected();

    void btnIncludeClick();
    void btnRemoveClick();
    void btnAllClick();
    void btnClearClick();
    void btnDoneClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* owner_ = nullptr;
    std::vector<std::string> inventory_;  // the lines of lbMatches as program text
    QListWidget* lbMatches = nullptr;
    QListWidget* lbSelected = nullptr;
    QLineEdit* edSelectedNote = nullptr;
    QPushButton* btnInclude = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnAll = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnDone = nullptr;
};

// Loads the master games list into the season directory's work games list,
// fills the inventory from it and shows the dialog modally (the result is
// not used). Nothing happens without a dialog.
void ShowSelectedMatchesDialog(TformSelectedMatches* form);
// Whether the match id is among the selected matches: the id, cut to 8
// characters, names the match file of a line's first 8 characters
// (SameMatchFile, season/SeasonFileNames.h: trailing blanks and the case of ASCII
// letters aside; IsMatchSelected of season/SelectedMatches.h).
bool IsMatchSelected(TformSelectedMatches* form, const std::string& id);
// Appends line to the selection unless its match is there already.
void AddSelectedMatch(TformSelectedMatches* form, const std::string& line);
// Empties the selection (after a change of season directory).
void ClearSelectedMatches(TformSelectedMatches* form);

}  // namespace moxtn
