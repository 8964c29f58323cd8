// The main window's "&Utilities" tab: season directory, rosters and teams,
// backup and restore, school codes, data files and match files.
#pragma once

#include <QWidget>

class QPushButton;

namespace moxtn {

class MainTabUtilities : public QWidget {
public:
    explicit MainTabUtilities(QWidget* parent = nullptr);

    QPushButton* btnSelectDir;
    QPushButton* btnRmaint;
    QPushButton* btnBackup;
    QPushButton* btnRestore;
    QPushButton* btnNcaaCodes;
    QPushButton* btnDelete;
    QPushButton* btnExport;
    QPushButton* btnImport;
    QPushButton* btnExpRoster;
    QPushButton* btnImpRoster;
    QPushButton* btnEditData;
    QPushButton* btnArrangeMaster;
    QPushButton* btnRearrange;
};

}  // namespace moxtn
