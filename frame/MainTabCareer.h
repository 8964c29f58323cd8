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

    QAction* popEdit;
    QAction* popNew;
    QAction* popDelete;

private:
    // The main window binds these controls to its commands and reads them.
    friend class TformMain;

    QGroupBox* gpSeasonFiles = nullptr;
    QListWidget* lbCareerFiles = nullptr;
    QMenu* popCareerFiles = nullptr;
    QPushButton* btnCareerNewSeason = nullptr;
    QPushButton* btnCareerEditSeason = nullptr;
    QPushButton* btnCareerDeleteSeason = nullptr;
    QPushButton* btnCareerRptSeason = nullptr;
    QPushButton* btnCareerCapture = nullptr;
    QPushButton* btnCareerMens = nullptr;
    QPushButton* btnCareerWomens = nullptr;
    QPushButton* btnCareerStats = nullptr;
    QPushButton* btnSeasonCareer = nullptr;
    QListWidget* lbCareerPlayers = nullptr;
    MoxRadioGroup* rgCareerFilter = nullptr;
    QPushButton* btnCareerSelectAll = nullptr;
    QPushButton* btnCareerClearAll = nullptr;
    QPushButton* btnCareerIndiv = nullptr;
    QLabel* lblCareerMW = nullptr;
    QCheckBox* cbCarInd = nullptr;
};

}  // namespace moxtn
