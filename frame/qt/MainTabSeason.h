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

    QPushButton* btnSeasonTeam;
    QLabel* lblSeasonTeam;
    QPushButton* btnSeasonResults;
    QPushButton* btnSeasonStats;
    QPushButton* btnSeasonTeamGbg;
    QPushButton* btnSeasonIndGbg;
    QPushButton* btnSchedNotes;
    QPushButton* btnSeasonXml;
    QPushButton* btnSeasonGeneral;
    QRadioButton* rbSeasonSortByName;
    QRadioButton* rbSeasonSortByUni;
    QRadioButton* rbSeasonSortByFlt;
    MoxRadioGroup* rgSeasonInclude;
    MoxRadioGroup* rgSeasonGbgFormat;
    QCheckBox* cbPostSeason;
    QCheckBox* cbVsRanked;
    QCheckBox* cbMiscInfo;
    QCheckBox* cbSeasonCareer;
    QCheckBox* cbSquash;
    QCheckBox* cbSandvb;
    QLineEdit* edTmTopNat;
    QLineEdit* edTmTopReg;
    QLineEdit* edIndTopNat;
    QLineEdit* edIndTopReg;
};

}  // namespace moxtn
