/*
 * Builds the match reports page and holds the handlers that choose a match and write its box score
 * or pre-match report. The chosen match lives in the shared gGame, where an empty fileName means
 * that none is loaded. Both report buttons go through RunMatchReport, which starts the selection
 * itself if needed.
 */
#include "frame/MainTabMatchReports.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "common/StrUtils.h"
#include "frame/MainWindow.h"
#include "frame/MoxWidgets.h"
#include "match/MoxtnGame.h"
#include "platform/core/Dialogs.h"
#include "platform/qt/QtText.h"
#include "season/GamesList.h"
#include "season/MoxDirectory.h"
#include "stats/Season.h"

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
    // The empty row 3 takes the spare height and keeps the three buttons together at the top.
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
}

// ---------------------------------------------------------------- handlers

void TformMain::ConnectMatchReportsTab() {
    Command(matchReports_->btnEventSelectGame, &TformMain::btnEventSelectGameClick);
    Command(matchReports_->btnEventBox1, &TformMain::btnEventBox1Click);
    Command(matchReports_->btnPre, &TformMain::btnPreClick);
}

void TformMain::btnEventSelectGameClick() {
    const GamesListEntry* entry = ChooseMatch();
    // No entry means that nothing was chosen. gGame is cleared only after this test, so the match
    // loaded before stays usable.
    if (!entry) return;
    gGame.Clear();
    if (!LoadChosenMatch(std::string(FieldText(entry->id)))) return;
    // Starting with a std::string makes every + join text. The label gets two lines: the teams,
    // then date, location and file name.
    const std::string text = std::string(gGame.TeamName(0)) + " vs " + gGame.TeamName(1) + "\n(" + gGame.GameDate() +
                             " at " + gGame.Location() + ") [" + gGame.fileName + "]";
    matchReports_->lblEventGame->setText(ToQString(text));
}

void TformMain::RunMatchReport(MatchReportWriter writer, const char* fileName, const char* caption, bool waitCursor) {
    if (gGame.fileName.empty()) {
        btnEventSelectGameClick();
        // Tested again because the user may have chosen nothing or the load may have failed; the
        // report needs a loaded match.
        if (gGame.fileName.empty()) {
            ShowMessage("Select a match.");
            return;
        }
    }
    // A report that is not written says so in a message.
    (void)WriteAndShowMatchReport(this, gGame, writer, fileName, caption, waitCursor);
}

void TformMain::btnEventBox1Click() { RunMatchReport(WriteBoxScore, "game.box", "Match Results", true); }

void TformMain::btnPreClick() { RunMatchReport(WritePreMatchReport, "game.pre", "Pre-match information", false); }

}  // namespace moxtn
