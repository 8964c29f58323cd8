#include "frame/MainTabUtilities.h"

#include <QGridLayout>
#include <QPushButton>

#include "frame/MainWindow.h"
#include "frame/MoxWidgets.h"
#include "platform/core/Dialogs.h"
#include "platform/qt/CommandKeys.h"
#include "platform/qt/FocusKeys.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxUtilities.h"

namespace moxtn {

MainTabUtilities::MainTabUtilities(QWidget* parent) : QWidget(parent) {
    setObjectName("tbUtils");
    auto* grid = new QGridLayout(this);
    btnSelectDir = MakeButton("Select or create directory", this, "btnSelectDir");
    btnRmaint = MakeButton("Roster a&nd team maintenance", this, "btnRmaint");
    btnBackup = MakeButton("&Backup directory", this, "btnBackup");
    btnRestore = MakeButton("Restore director&y", this, "btnRestore");
    btnNcaaCodes = MakeButton("Reportin&g codes", this, "btnNcaaCodes");
    btnDelete = MakeButton("De&lete match", this, "btnDelete");
    btnExport = MakeButton("&Export match", this, "btnExport");
    btnImport = MakeButton("&Import match", this, "btnImport");
    btnExpRoster = MakeButton("Ex&port roster", this, "btnExpRoster");
    btnImpRoster = MakeButton("Impor&t roster", this, "btnImpRoster");
    btnEditData = MakeButton("Edit data files", this, "btnEditData");
    btnArrangeMaster = MakeButton("Arrange master match list", this, "btnArrangeMaster");
    btnRearrange = MakeButton("Arrange matches for a team", this, "btnRearrange");
    // Hidden and never shown: the button carries no behaviour.
    btnRearrange->hide();
    btnRearrange->setEnabled(false);

    btnDelete->setToolTip("Delete a match file and take it out of the match lists");
    btnExport->setToolTip("Copy a match file to a folder you choose");
    btnImport->setToolTip("Read a match file from another folder into the season directory");
    btnExpRoster->setToolTip("Copy a team's roster file to a folder you choose");
    btnImpRoster->setToolTip("Read a roster file from another folder and store it under a team");
    btnArrangeMaster->setToolTip("Put the master match list in order");
    // The letters of these captions are the other commands' access keys.
    platform::SetButtonKey(btnSelectDir, QKeySequence(Qt::CTRL | Qt::Key_D));
    platform::SetButtonKey(btnEditData, QKeySequence(Qt::CTRL | Qt::Key_E));
    platform::SetButtonKey(btnArrangeMaster, QKeySequence(Qt::CTRL | Qt::Key_M));

    QPushButton* left[] = {btnSelectDir, btnRmaint, btnBackup, btnRestore, btnNcaaCodes, btnEditData, btnArrangeMaster};
    QPushButton* right[] = {btnDelete, btnExport, btnImport, btnExpRoster, btnImpRoster};
    // Both columns of buttons share one width.
    for (QPushButton* b : left) b->setMinimumWidth(200);
    for (QPushButton* b : right) b->setMinimumWidth(200);
    for (int i = 0; i < 7; ++i) grid->addWidget(left[i], i, 0);
    for (int i = 0; i < 5; ++i) grid->addWidget(right[i], i, 1);
    // Tab goes down the left column, then down the right one.
    platform::ChainTabOrder({btnSelectDir, btnRmaint, btnBackup, btnRestore, btnNcaaCodes, btnEditData,
                             btnArrangeMaster, btnDelete, btnExport, btnImport, btnExpRoster, btnImpRoster});
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(2, 1);
}

// ---------------------------------------------------------------- handlers

void TformMain::ConnectUtilitiesTab() {
    Command(utils_->btnSelectDir, &TformMain::btnSelectDirClick);
    Command(utils_->btnRmaint, &TformMain::btnRmaintClick);
    Command(utils_->btnBackup, &TformMain::btnBackupClick);
    Command(utils_->btnRestore, &TformMain::btnRestoreClick);
    Command(utils_->btnNcaaCodes, &TformMain::btnNcaaCodesClick);
    Command(utils_->btnEditData, &TformMain::btnEditDataClick);
}

void TformMain::btnSelectDirClick() { Directory1Click(); }

void TformMain::btnRmaintClick() { gDirectory.ShowRosterMaintenance(this); }

void TformMain::btnBackupClick() { gUtilities.ShowBackup(); }

void TformMain::btnRestoreClick() { gUtilities.ShowRestore(); }

void TformMain::btnNcaaCodesClick() { gUtilities.EditRpiCodes(); }

void TformMain::btnEditDataClick() {
    dlgOpenData.title = "Edit data files";
    dlgOpenData.initialDir = gDirectory.DataDirPath();
    dlgOpenData.fileName.clear();
    dlgOpenData.filter =
        "Match files (*.xtg)|*.xtg|Directory files (*.xtd)|*.xtd|Roster files (*.xtr|*.xtr|"
        "Teams list (*.xtt)|*.xtt|All files (*.*)|*.*";
    dlgOpenData.fileMustExist = true;
    std::optional<std::string> chosen = GetFileDialogs().OpenFile(dlgOpenData);
    if (chosen) gUtilities.ShowFileEditor(this, *chosen, false, false);
}

}  // namespace moxtn
