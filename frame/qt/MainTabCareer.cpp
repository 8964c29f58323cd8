/*
 * Builds the career tab and fills it from disk. RefreshCareerFiles derives careerDir from the
 * program directory, the gender and the venue, creates the folders, lists the season files and
 * ends with FillMainOptions. Fill copies the selected player names into the options. The check box
 * is saved through its toggled signal, so changes to it are stored only once ConnectCareerTab has
 * run.
 */
#include "frame/qt/MainTabCareer.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/StrUtils.h"
#include "frame/MainOptions.h"
#include "frame/MainSettings.h"
#include "frame/qt/MainWindow.h"
#include "frame/qt/MoxWidgets.h"
#include "platform/core/Files.h"
#include "platform/qt/QtText.h"
#include "stats/Season.h"

namespace moxtn {

MainTabCareer::MainTabCareer(QWidget* parent) : QWidget(parent) {
    setObjectName("tbCareer");
    auto* grid = new QGridLayout(this);
    gpSeasonFiles = new QGroupBox("Season files", this);
    gpSeasonFiles->setObjectName("gpSeasonFiles");
    auto* gl = new QVBoxLayout(gpSeasonFiles);
    lbCareerFiles = new QListWidget(gpSeasonFiles);
    lbCareerFiles->setObjectName("lbCareerFiles");
    gl->addWidget(lbCareerFiles);
    auto* players = new QGroupBox("Players", this);
    lbCareerPlayers = new QListWidget(players);
    lbCareerPlayers->setObjectName("lbCareerPlayers");
    lbCareerPlayers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblCareerMW = new QLabel(this);
    lblCareerMW->setObjectName("lblCareerMW");
    btnCareerMens = MakeButton("Men's career", this, "btnCareerMens");
    btnCareerWomens = MakeButton("Women's career", this, "btnCareerWomens");
    MarkNotBuilt(btnCareerMens, "Will switch to the men's career files.");
    MarkNotBuilt(btnCareerWomens, "Will switch to the women's career files.");
    cbCarInd = new QCheckBox("Include in Html", this);
    cbCarInd->setObjectName("cbCarInd");
    // Hidden but still live: RefreshCareerFiles sets it from the stored setting, and its toggles
    // are stored.
    cbCarInd->hide();
    gl->setContentsMargins(6, 6, 6, 6);
    auto* pl = new QVBoxLayout(players);
    pl->setContentsMargins(6, 6, 6, 6);
    pl->addWidget(lbCareerPlayers);
    auto* side = new QVBoxLayout();
    side->addWidget(btnCareerMens);
    side->addWidget(btnCareerWomens);
    side->addStretch(1);
    grid->addWidget(gpSeasonFiles, 0, 0);
    grid->addWidget(players, 0, 1);
    grid->addLayout(side, 0, 2);
    grid->addWidget(lblCareerMW, 1, 0, 1, 3);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

// Replaces the earlier choice; with nothing selected the options end up with an empty list.
void MainTabCareer::Fill(MainOptions& o) const {
    o.selectedCareerPlayers.clear();
    for (QListWidgetItem* item : lbCareerPlayers->selectedItems())
        o.selectedCareerPlayers.push_back(FromQString(item->text()));
}

// ---------------------------------------------------------------- handlers

void TformMain::ConnectCareerTab() { connect(career_->cbCarInd, &QCheckBox::toggled, this, &TformMain::cbCarIndClick); }

void TformMain::RefreshCareerFiles() {
    career_->cbCarInd->setChecked(GetMainSettings().Read(pref::kCareerIndivHtml));

    // Built afresh from progDir, so repeated calls do not pile up suffixes. A careerGender other
    // than exactly "MENS" takes the women's folder, so a women's squash venue gives "career-wq".
    careerDir = platform::JoinPath(progDir, careerGender == "MENS" ? "career-m" : "career-w");
    if (IsSquashVenue()) careerDir += "q";
    if (IsSandvbVenue()) careerDir += "v";

    // careerDir comes first because create_directory makes one level only and two of the others
    // lie inside it. An existing folder is no error, and a failure just lands in ec, so the
    // refresh goes on.
    for (const std::string& dir : {careerDir, platform::JoinPath(careerDir, "reports"),
                                   platform::JoinPath(careerDir, "html"), platform::JoinPath(progDir, "live")}) {
        std::error_code ec;
        std::filesystem::create_directory(dir, ec);
    }
    career_->gpSeasonFiles->setTitle(ToQString(careerDir + " season files"));
    career_->lblCareerMW->setText(ToQString(careerGender + " career files are selected"));

    GalList list{};
    GalListInit(&list);
    ListDirectory(careerDir.c_str(), "*.sea", &list);
    std::vector<std::string> names;
    // The names are copied into strings here, before GalListFree releases the list.
    for (int i = 0; i < list.count; ++i) names.push_back(static_cast<DirListEntry*>(list.items[i])->name);
    GalListFree(&list);
    // Newest first: names in descending byte order (std::string compares
    // its bytes as unsigned).
    std::stable_sort(names.begin(), names.end(), std::greater<>());
    // Each name is shown up to its first dot: "2012.sea" becomes "2012", and "a.b.sea" becomes
    // "a". Clearing the list also drops its selection.
    career_->lbCareerFiles->clear();
    for (const std::string& name : names) career_->lbCareerFiles->addItem(ToQString(name.substr(0, name.find('.'))));
    FillMainOptions();
}

void TformMain::LoadCareer() {
    // The career season files are read by the season statistics library;
    // until its reader is in place there is nothing to load.
}

void TformMain::cbCarIndClick() { Store(pref::kCareerIndivHtml, career_->cbCarInd->isChecked()); }

}  // namespace moxtn
