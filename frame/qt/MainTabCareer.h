// The main window's "C&areer" tab: the career season files with their
// commands, the men's or women's career, the career reports, the records
// dialog and the list of career players.
#pragma once

#include <QWidget>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
struct MainOptions;

namespace moxtn {

class MoxRadioGroup;

class MainTabCareer : public QWidget {
public:
    explicit MainTabCareer(QWidget* parent = nullptr);

    void Fill(MainOptions& options) const;

    QGroupBox* gpSeasonFiles;
    QListWidget* lbCareerFiles;
    QMenu* popCareerFiles;
    QAction* popEdit;
    QAction* popNew;
    QAction* popDelete;
    QPushButton* btnCareerNewSeason;
    QPushButton* btnCareerEditSeason;
    QPushButton* btnCareerDeleteSeason;
    QPushButton* btnCareerRptSeason;
    QPushButton* btnCareerCapture;
    QPushButton* btnCareerMens;
    QPushButton* btnCareerWomens;
    QPushButton* btnCareerStats;
    QPushButton* btnSeasonCareer;
    QListWidget* lbCareerPlayers;
    MoxRadioGroup* rgCareerFilter;
    QPushButton* btnCareerSelectAll;
    QPushButton* btnCareerClearAll;
    QPushButton* btnCareerIndiv;
    QLabel* lblCareerMW;
    QCheckBox* cbCarInd;
};

}  // namespace moxtn
