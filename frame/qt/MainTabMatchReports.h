// The main window's "&Match reports" tab: the match of the match reports,
// its box score and pre-match information.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace moxtn {

class MainTabMatchReports : public QWidget {
public:
    explicit MainTabMatchReports(QWidget* parent = nullptr);

    QPushButton* btnEventSelectGame;
    QLabel* lblEventGame;
    QPushButton* btnEventBox1;
    QPushButton* btnPre;
};

}  // namespace moxtn
