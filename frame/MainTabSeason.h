// The main window's "&Season" tab: the team of the season reports, the
// season reports, and the options and filters they follow.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class MainSettings;
struct MainOptions;

namespace moxtn {

class MoxRadioGroup;

class MainTabSeason : public QWidget {
public:
    explicit MainTabSeason(QWidget* parent = nullptr);

    // The thresholds and the hidden format of the directory profile.
    void LoadDirectorySettings(const MainSettings& settings);
    // Sort order and the switches of the tab (their handlers store what
    // changes).
    void RefreshOptions(const MainSettings& settings);
    void Fill(MainOptions& options) const;
    // "Uni", "Flt" or "Name" as stored for the checked sort button.
    const char* SortByValue() const;

private:
    // The main window binds these controls to its commands and reads them.
    friend class TformMain;
    // The tables of the tab's controls with their settings.
    struct Bindings;

    QPushButton* btnSeasonTeam = nullptr;
    QLabel* lblSeasonTeam = nullptr;
    QPushButton* btnSeasonResults = nullptr;
    QPushButton* btnSeasonStats = nullptr;
    QPushButton* btnSeasonTeamGbg = nullptr;
    QPushButton* btnSeasonIndGbg = nullptr;
    QPushButton* btnSchedNotes = nullptr;
    QPushButton* btnSeasonXml = nullptr;
    QPushButton* btnSeasonGeneral = nullptr;
    QRadioButton* rbSeasonSortByName = nullptr;
    QRadioButton* rbSeasonSortByUni = nullptr;
    QRadioButton* rbSeasonSortByFlt = nullptr;
    MoxRadioGroup* rgSeasonInclude = nullptr;
    MoxRadioGroup* rgSeasonGbgFormat = nullptr;
    QCheckBox* cbPostSeason = nullptr;
    QCheckBox* cbVsRanked = nullptr;
    QCheckBox* cbMiscInfo = nullptr;
    QCheckBox* cbSeasonCareer = nullptr;
    QCheckBox* cbSquash = nullptr;
    QCheckBox* cbSandvb = nullptr;
    QLineEdit* edTmTopNat = nullptr;
    QLineEdit* edTmTopReg = nullptr;
    QLineEdit* edIndTopNat = nullptr;
    QLineEdit* edIndTopReg = nullptr;
};

}  // namespace moxtn
