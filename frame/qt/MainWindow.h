// The main window: start-up, the seven tabs, the menus, the status line, the
// change of season directory and the options that the writers read.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <string>

#include "frame/qt/MoxForm.h"
#include "platform/core/Dialogs.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWindow;
class MoxRadioGroup;

class TformMain : public MoxForm<QMainWindow> {
    Q_OBJECT
public:
    explicit TformMain(QWidget* owner = nullptr);
    ~TformMain() override;

    // ---- top and bottom panels, menus
    QLabel* lblDirectory;
    QPushButton* btnExit;
    QLabel* lblStatus;
    QTabWidget* pgMain;
    QAction* About1;
    QAction* Exit1;
    QAction* General1;
    QAction* Directory1;

    // ---- Utilities
    QWidget* tbUtils;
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

    // ---- Results entry
    QWidget* tbManual;
    QPushButton* btnNewGame;
    QPushButton* btnNewTour;
    QPushButton* btnLoadGame;
    MoxRadioGroup* rgDateFormat;
    QCheckBox* cbDoublesOneDefault;

    // ---- Match reports
    QWidget* tbGame;
    QPushButton* btnEventSelectGame;
    QLabel* lblEventGame;
    QPushButton* btnEventBox1;
    QPushButton* btnPre;

    // ---- Season
    QWidget* tbSeason;
    QPushButton* btnSeasonTeam;
    QLabel* lblSeasonTeam;
    QPushButton* btnSeasonResults;
    QPushButton* btnSeasonStats;
    QPushButton* btnSeasonTeamGbg;
    QPushButton* btnSeasonIndGbg;
    QPushButton* btnSchedNotes;
    QPushButton* btnSeasonXml;
    QPushButton* btnSeasonGeneral;
    QRadioButton* rbSeasonSortByName;
    QRadioButton* rbSeasonSortByUni;
    QRadioButton* rbSeasonSortByFlt;
    MoxRadioGroup* rgSeasonInclude;
    MoxRadioGroup* rgSeasonGbgFormat;
    QCheckBox* cbPostSeason;
    QCheckBox* cbVsRanked;
    QCheckBox* cbMiscInfo;
    QCheckBox* cbSeasonCareer;
    QCheckBox* cbSquash;
    QCheckBox* cbSandvb;
    QLineEdit* edTmTopNat;
    QLineEdit* edTmTopReg;
    QLineEdit* edIndTopNat;
    QLineEdit* edIndTopReg;

    // ---- Career
    QWidget* tbCareer;
    QGroupBox* gpSeasonFiles;
    QListWidget* lbCareerFiles;
    QListWidget* lbCareerPlayers;
    QLabel* lblCareerMW;
    QPushButton* btnCareerMens;
    QPushButton* btnCareerWomens;
    QCheckBox* cbCarInd;

    // ---- HTML
    QWidget* tbHtml;
    QLineEdit* edHtmlBody;
    QLineEdit* edHtmlFontFace;
    QLineEdit* edHtmlFontSmall;
    QLineEdit* edHtmlFontMedium;
    QLineEdit* edHtmlFontLarge;
    QLineEdit* edHtmlFontHdg;
    QLineEdit* edHtmlStatBgColor;
    QLineEdit* edHtmlStatTextColor;
    QLineEdit* edHtmlStatTable;
    QLineEdit* edHtmlTop;
    QLineEdit* edHtmlBot;
    QCheckBox* cbHtmlConfOnly;
    QCheckBox* cbHtmlTeamRoster;
    QCheckBox* cbHtmlIndPages;
    QCheckBox* cbHtmlIndCareer;
    QPushButton* btnHtmlCopy;

    // ---- Conference
    QWidget* tbConf;
    QLineEdit* edConfName;
    QLineEdit* edConfAbb;
    QLineEdit* edConfVenue;
    QLineEdit* edConfDivision;
    QLineEdit* edConfSeason;
    QLineEdit* edConfSinglesEntries;
    QLineEdit* edConfSinglesMin;
    QLineEdit* edConfDoublesEntries;
    QLineEdit* edConfDoublesMin;

    // Fields read by the report and web code.
    int includeMode = 0;
    std::string progDir;
    std::string careerDir;
    std::string htmlDir;
    std::string optionsTeam;
    std::string careerGender;

    // The form's file dialogs: export (save) and import (open) of matches
    // and rosters, and the open dialog of "Edit data files". Each command
    // sets its title, folder, name and filter before showing it.
    FileDialogRequest dlgSaveMatch;
    FileDialogRequest dlgOpenMatch;
    FileDialogRequest dlgOpenData;

    // The "html" folder of the season directory, created when missing.
    std::string GetHtmlDir();
    // [Options] Team of the directory INI.
    std::string GetOptionsTeam();

    // Start-up after construction: product constants, configuration, career
    // choice, season directory (with the general options when asked for),
    // diagnostics level, include mode, career files.
    void FormCreate();
    // Position, season options, career files, web settings, records settings.
    void FormActivate();
    void RefreshSeasonOptions();
    void RefreshCareerFiles();
    void LoadCareer();
    // The main-window parts of the directory profile.
    void LoadDirectorySettings();
    void SaveDirectorySettings();
    void DirectoryActivated();
    // Copies the controls and fields into the options group of the writers.
    void FillMainOptions();
    void ShowStatus(const std::string& text);

public slots:
    void About1Click();
    void Exit1Click();
    void General1Click();
    void Directory1Click();
    void btnSelectDirClick();
    void btnRmaintClick();
    void btnBackupClick();
    void btnRestoreClick();
    void btnNcaaCodesClick();
    void btnExitClick();
    void btnSchedNotesClick();
    void btnEditDataClick();
    void btnSeasonGeneralClick();
    void rbSeasonSortByNameClick();
    void rgSeasonIncludeClick();
    void rgDateFormatClick();
    void rgSeasonGbgFormatClick();
    void cbDoublesOneDefaultClick();
    void cbPostSeasonClick();
    void cbVsRankedClick();
    void cbMiscInfoClick();
    void cbSeasonCareerClick();
    void cbSquashClick();
    void cbSandvbClick();
    void cbCarIndClick();
    void cbHtmlConfOnlyClick();
    void cbHtmlTeamRosterClick();
    void cbHtmlIndPagesClick();
    void cbHtmlIndCareerClick();

protected:
    void closeEvent(QCloseEvent* e) override;  // FormClose
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildUtilitiesTab();
    void BuildResultsTab();
    void BuildMatchReportsTab();
    void BuildSeasonTab();
    void BuildCareerTab();
    void BuildHtmlTab();
    void BuildConfTab();
    void InstallHooks();
    void FocusWindowChanged(QWindow* now);
    void WriteYesNo(const char* section, const char* key, bool checked);

    enum class FocusKind { None, Main, Modal, Modeless };
    FocusKind lastFocus_ = FocusKind::None;
    bool activatedOnce_ = false;
};

extern TformMain* formMain;
