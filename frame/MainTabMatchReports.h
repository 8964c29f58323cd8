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

private:
    // The main window binds these controls to its commands and reads them.
    friend class TformMain;

    QPushButton* btnEventSelectGame = nullptr;
    QLabel* lblEventGame = nullptr;
    QPushButton* btnEventBox1 = nullptr;
    QPushButton* btnPre = nullptr;
};

}  // namespace moxtn
