// The main window's "C&areer" tab: the career season files, the players
// and the men's or women's career.
#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
struct MainOptions;

namespace moxtn {

class MainTabCareer : public QWidget {
public:
    explicit MainTabCareer(QWidget* parent = nullptr);

    void Fill(MainOptions& options) const;

    QGroupBox* gpSeasonFiles;
    QListWidget* lbCareerFiles;
    QListWidget* lbCareerPlayers;
    QLabel* lblCareerMW;
    QPushButton* btnCareerMens;
    QPushButton* btnCareerWomens;
    QCheckBox* cbCarInd;
};

}  // namespace moxtn
