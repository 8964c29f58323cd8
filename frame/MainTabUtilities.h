// The main window's "&Utilities" tab: season directory, rosters and teams,
// backup and restore, school codes, data files and match files.
#pragma once

#include <QWidget>

class QPushButton;

namespace moxtn {

class MainTabUtilities : public QWidget {
public:
    explicit MainTabUtilities(QWidget* parent = nullptr);

private:
    // The main window binds these controls to its commands and reads them.
    friend class TformMain;

    QPushButton* btnSelectDir = nullptr;
    QPushButton* btnRmaint = nullptr;
    QPushButton* btnBackup = nullptr;
    QPushButton* btnRestore = nullptr;
    QPushButton* btnNcaaCodes = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnExpRoster = nullptr;
    QPushButton* btnImpRoster = nullptr;
    QPushButton* btnEditData = nullptr;
    QPushButton* btnArrangeMaster = nullptr;
    QPushButton* btnRearrange = nullptr;
};

}  // namespace moxtn
