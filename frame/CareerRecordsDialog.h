// The career and season records dialog: the size of each leader list and
// the minimum wins of the percentage lists, kept in "tncar.ini" of the
// career folder, and the buttons that write and show the two records
// reports.
#pragma once

#include <QDialog>
#include <string>

#include "frame/MoxForm.h"
#include "stats/CareerRecords.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class MoxtnSeason;

namespace moxtn {

class TformCareerRecords : public MoxForm<QDialog> {
    Q_OBJECT
public:
    explicit TformCareerRecords(QWidget* owner = nullptr);

    // The settings the edits and boxes hold now (text that is no number
    // counts as 0), and the other way round.
    CareerRecordSettings Settings() const;
    void SetSettings(const CareerRecordSettings& settings);
    // Notes in settingsTaken the fields the user set since they were filled
    // (typed into, even the text they showed; a box clicked): the next save
    // writes them whatever they equal.
    void TakeUserSet();

    void btnOkClick();
    void btnCareerRecordsClick();
    void btnSeasonRecordsClick();

    MoxtnSeason* seasons = nullptr;  // gCareerSeasons
    MoxtnSeason* career = nullptr;  // gCareer
    std::string settingsDir;  // the career folder whose "tncar.ini" the dialog mirrors
    // The settings as the dialog last read or saved them, and the fields the
    // user set since: a save writes only those and what was changed here.
    platform::IniBaseline settingsTaken;

private:
    // The edits of each group of the dialog.
    struct Bindings;

    QLineEdit* edCarSinglesWins = nullptr;
    QLineEdit* edCarSinglesPct = nullptr;
    QLineEdit* edCarDoublesWins = nullptr;
    QLineEdit* edCarDoublesPct = nullptr;
    QLineEdit* edCarSinglesMin = nullptr;
    QLineEdit* edCarDoublesMin = nullptr;
    QCheckBox* cbCarHtml = nullptr;
    QLineEdit* edSeaSinglesWins = nullptr;
    QLineEdit* edSeaSinglesPct = nullptr;
    QLineEdit* edSeaDoublesWins = nullptr;
    QLineEdit* edSeaDoublesPct = nullptr;
    QLineEdit* edSeaSinglesMin = nullptr;
    QLineEdit* edSeaDoublesMin = nullptr;
    QCheckBox* cbSeaHtml = nullptr;
    QPushButton* btnCareerRecords = nullptr;
    QPushButton* btnSeasonRecords = nullptr;
    QPushButton* btnOk = nullptr;
};

// Binds the career objects, restores the window position "CareerSeason",
// loads the settings, shows the dialog modally, then saves the settings (a
// failed save is said) and the window position.
void ShowCareerRecordsDialog(TformCareerRecords* dialog, MoxtnSeason& careerSeasons, MoxtnSeason& careerTotals);
// Fills the dialog from "tncar.ini" of the current career folder (defaults
// when the file or a key is missing).
void LoadCareerRecordSettings(TformCareerRecords* dialog);
// Writes all fourteen keys; false (and a message) when the file could not be
// written.
[[nodiscard]] bool SaveCareerRecordSettings(TformCareerRecords* dialog);

}  // namespace moxtn
