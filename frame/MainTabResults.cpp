/*
 * Builds the controls for entering dual matches and tournaments and runs the commands behind them,
 * which are members of TformMain and reach the tab through results_. The new and load commands
 * first fill the shared gGame and then hide the main window while an entry form edits that same
 * object. The defaults on the tab travel three ways: Load puts the stored settings into the
 * controls, Fill copies the controls into a MainOptions, and the change handlers store a new
 * choice.
 */
#include "frame/MainTabResults.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/StrUtils.h"
#include "frame/GameEntry.h"
#include "frame/MainTabSeason.h"
#include "frame/MainWindow.h"
#include "frame/MoxWidgets.h"
#include "frame/TourEntry.h"
#include "match/MoxtnGame.h"
#include "season/GamesList.h"
#include "season/MainOptions.h"
#include "season/MainSettings.h"
#include "season/MoxDirectory.h"

namespace moxtn {

MainTabResults::MainTabResults(QWidget* parent) : QWidget(parent) {
    setObjectName("tbManual");
    auto* box = new QGridLayout(this);
    btnNewGame = MakeButton("&New dual match", this, "btnNewGame");
    btnNewTour = MakeButton("New &tournament", this, "btnNewTour");
    btnLoadGame = MakeButton("&Load match/tournament", this, "btnLoadGame");
    btnNewGame->setToolTip("Enter the results of a new dual match");
    btnNewTour->setToolTip("Enter the results of a new tournament");
    btnLoadGame->setToolTip("Open a stored match for editing");
    for (QPushButton* b : {btnNewGame, btnNewTour, btnLoadGame}) b->setMinimumWidth(170);
    box->addWidget(btnNewGame, 0, 0);
    box->addWidget(btnNewTour, 1, 0);
    box->addWidget(btnLoadGame, 2, 0);
    auto* defaults = new QGroupBox("Defaults for 'New match'", this);
    auto* dl = new QVBoxLayout(defaults);
    rgDateFormat = new MoxRadioGroup("Game date format", {"Sep 1, 2003", "9/1/2003"}, defaults);
    rgDateFormat->setObjectName("rgDateFormat");
    rgDateFormat->setToolTip("Date format for new matches");
    cbDoublesOneDefault = new QCheckBox("Doubles count as one decision", defaults);
    cbDoublesOneDefault->setObjectName("cbDoublesOneDefault");
    cbDoublesOneDefault->setToolTip("Count doubles matches as a single W-L decision");
    dl->addWidget(rgDateFormat);
    dl->addWidget(cbDoublesOneDefault);
    // The group keeps its natural height at the top, beside the buttons.
    box->addWidget(defaults, 0, 1, 4, 1, Qt::AlignTop);
    // Row 3 holds no button and column 2 nothing at all, so they take the spare height and width
    // and the buttons stay packed at the top left.
    box->setRowStretch(3, 1);
    box->setColumnStretch(2, 1);
    box->setHorizontalSpacing(16);
    rgDateFormat->SetItemIndex(pref::kDateFormat.def);
}

void MainTabResults::Load(const MainSettings& settings) {
    rgDateFormat->SetItemIndex(settings.Read(pref::kDateFormat));
    settings.NoteShown(pref::kDateFormat, rgDateFormat->ItemIndex());
    // Once the tab is connected, a box that changes here emits toggled and so runs
    // cbDoublesOneDefaultClick, which stores the value just read.
    cbDoublesOneDefault->setChecked(settings.Read(pref::kDoublesOne) != 0);
}

void MainTabResults::Fill(MainOptions& o) const {
    o.dateFormat = rgDateFormat->ItemIndex();
    o.doublesOne = cbDoublesOneDefault->isChecked();
}

// ---------------------------------------------------------------- handlers

void TformMain::ConnectResultsTab() {
    Command(results_->btnNewGame, &TformMain::btnNewGameClick);
    Command(results_->btnNewTour, &TformMain::btnNewTourClick);
    Command(results_->btnLoadGame, &TformMain::btnLoadGameClick);
    connect(results_->rgDateFormat, &MoxRadioGroup::clicked, this, &TformMain::rgDateFormatClick);
    connect(results_->cbDoublesOneDefault, &QCheckBox::toggled, this, &TformMain::cbDoublesOneDefaultClick);
}

// Edits gGame in the match form with the main window hidden, and brings the window back to the
// front once EditGame returns. The caller has to fill gGame first.
void TformMain::RunGameEntry(const char* page) {
    hide();
    formGameEntry->ShowPage(page);
    formGameEntry->EditGame(&gGame, true);
    show();
    raise();
    activateWindow();
}

void TformMain::btnNewGameClick() {
    // The last match edited may still be in gGame, so it is wiped before the flags, date and
    // defaults of the new one go in.
    gGame.Clear();
    if (season_->cbSquash->isChecked()) gGame.squash = 1;
    if (season_->cbSandvb->isChecked()) gGame.sandvb = 1;
    std::string today = FormatToday();
    // Only item 1, captioned 9/1/2003, passes the date through NormalizeDate; item 0 keeps what
    // FormatToday gives.
    if (results_->rgDateFormat->ItemIndex() == 1) today = NormalizeDate(today);
    SetField(gGame.date, today);
    gGame.format = 1;
    gGame.doublesone = results_->cbDoublesOneDefault->isChecked() ? 1 : 0;
    RunGameEntry("tbIdent");
}

void TformMain::RunTourEntry(const char* page) {
    hide();
    formTourEntry->ShowPage(page);
    formTourEntry->EditTournament(&gGame);
    show();
    raise();
    activateWindow();
}

void TformMain::btnNewTourClick() {
    gGame.Clear();
    if (season_->cbSquash->isChecked()) gGame.squash = 1;
    if (season_->cbSandvb->isChecked()) gGame.sandvb = 1;
    // indwlt follows the beach box alone: 1 with cbSandvb checked, 0 for squash or no venue.
    gGame.indwlt = season_->cbSandvb->isChecked() ? 1 : 0;
    std::string today = FormatToday();
    if (results_->rgDateFormat->ItemIndex() == 1) today = NormalizeDate(today);
    SetField(gGame.date, today);
    gGame.format = 1;
    gGame.tournament = 1;
    gGame.indivonly = 1;
    // A tournament does not take the doubles default of the tab: doublesone is 0 even with
    // cbDoublesOneDefault checked.
    gGame.doublesone = 0;
    gGame.suspended = 0;
    RunTourEntry("tbIdent");
}

void TformMain::btnLoadGameClick() {
    const GamesListEntry* entry = ChooseMatch();
    if (!entry) return;
    if (!LoadChosenMatch(std::string(FieldText(entry->id)))) return;
    // gGame now holds the stored match, and its own tournament state picks the form, which opens
    // on a singles page instead of tbIdent.
    if (gGame.IsTournament())
        RunTourEntry("tbSingles");
    else
        RunGameEntry("tbSinglesResults");
}

void TformMain::rgDateFormatClick() { Store(pref::kDateFormat, results_->rgDateFormat->ItemIndex()); }

void TformMain::cbDoublesOneDefaultClick() {
    Store(pref::kDoublesOne, results_->cbDoublesOneDefault->isChecked() ? 1 : 0);
}

}  // namespace moxtn
