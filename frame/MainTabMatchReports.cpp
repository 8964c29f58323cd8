#include "frame/MainTabMatchReports.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "frame/MoxWidgets.h"

namespace moxtn {

MainTabMatchReports::MainTabMatchReports(QWidget* parent) : QWidget(parent) {
    setObjectName("tbGame");
    auto* grid = new QGridLayout(this);
    btnEventSelectGame = MakeButton("Se&lect match", this, "btnEventSelectGame");
    lblEventGame = new QLabel("Select a match", this);
    lblEventGame->setObjectName("lblEventGame");
    btnEventBox1 = MakeButton("&Box score", this, "btnEventBox1");
    btnPre = MakeButton("&Pre-match info", this, "btnPre");
    btnEventSelectGame->setToolTip("Choose the match of the match reports");
    btnEventBox1->setToolTip("Show the box score of the chosen match");
    btnPre->setToolTip("Show the pre-match information of the chosen match");
    for (QPushButton* b : {btnEventSelectGame, btnEventBox1, btnPre}) b->setMinimumWidth(140);
    grid->addWidget(btnEventSelectGame, 0, 0);
    grid->addWidget(lblEventGame, 0, 1);
    grid->addWidget(btnEventBox1, 1, 0);
    grid->addWidget(btnPre, 2, 0);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
}

}  // namespace moxtn
