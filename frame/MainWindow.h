// Moxtn's main window, TformMain in namespace moxtn (Vistrel's main form,
// also named TformMain, is vistrel::TformMain in viewer/qt/TformMain.h): the
// window's frame (menus, directory label, status line), the seven tabs,
// start-up and activation, the change of season directory and the options
// that the writers read. Each tab is built, loaded and handled in its
// own file (MainTab*.cpp): a control's handler is defined in the file of the
// tab that shows the control. The handlers stay methods of the window; those
// of the menus and the Exit button, and what several tabs share (choosing
// and loading a match), are in MainWindow.cpp.
#pragma once

#include <QMainWindow>
#include <string>
#include <vector>

#include "frame/MoxForm.h"
#include "frame/ReportCommands.h"
#include "platform/core/Dialogs.h"
#include "platform/core/FileAsRead.h"
#include "season/MainOptions.h"
#include "season/MainSettings.h"
#include "stats/Career.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWindow;

namespace moxtn {

class MainTabUtilities;
class MainTabResults;
class MainTabMatchReports;
class MainTabSeason;
class MainTabCareer;
class MainTabHtml;
class MainTabConf;

class TformMain;

class TformMain : public MoxForm<QMainWindow> {
    Q_OBJECT
public:
    explicit TformMain(QWidget* owner = nullptr);
    ~TformMain() override;

    // The window's own state: the include choice, the start folder (the
    // program's current folder at its start), the career folder and gender,
    // the html folder and the options team. FillMainOptions copies all but the
    // start folder into MainOptions, which the report and web code read
    // (stats/ and web/ never reach the window).
    IncludeMode includeMode = kIncludeAll;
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

    // Sets "Include matches" to mode as a click would (the include mode
    // follows); nothing when it already shows mode.
    void SetIncludeChoice(IncludeMode mode);

    // The "html" folder of the season directory, created when missing.
    std::string GetHtmlDir();
    // The current team, the season folder profile's [Options] Team as the
    // Season tab shows it.
    std::string GetOptionsTeam();
    // The web tailoring settings as the HTML tab's edits hold them.
    std::string GetHtmlBody() const;
    std::string GetHtmlFontFace() const;
    std::string GetHtmlFontSmall() const;
    std::string GetHtmlFontMedium() const;
    std::string GetHtmlFontLarge() const;
    std::string GetHtmlFontHdg() const;
    std::string GetHtmlStatBgColor() const;
    std::string GetHtmlStatTextColor() const;
    std::string GetHtmlStatTable() const;

    // Start-up after construction: product constants, configuration, career
    // choice, season directory (with the general options when asked for),
    // diagnostics level, include mode, career files.
    void FormCreate();
    // Position, the settings (ReloadSettings) and the career files: what the
    // window shows as the files hold it now.
    void FormActivate();
    // The season folder's settings of the tabs, season options (with the
    // profile's current team), web settings, records settings, read again as
    // their files hold them now; also alone, when the window becomes active
    // again after another program or a modal dialog. Reading writes nothing.
    void ReloadSettings();
    // Follows the focus from window to window of the program: FormActivate
    // at the first showing and back from a modeless window of the program,
    // ReloadSettings back from another program (now is null while another
    // program has the focus) or from a modal dialog, so the window shows the
    // settings as the files hold them whenever it becomes active. The text
    // typed into its focused edit is stored when the focus leaves it.
    void FocusWindowChanged(QWindow* now);
    // The profile read again, and the Season and HTML tabs' options: the
    // current team's label and what the season reports take.
    void RefreshSeasonOptions();
    void RefreshCareerFiles();
    // Makes the season file of label the marked one in the career list.
    void ShowCareerFile(const std::string& label);
    // Reads every listed season file into the career objects (a damaged file
    // is skipped and named in the status line), then FillCareerPlayers.
    void LoadCareer();
    // Reads the career file of label into gSeason (reset first); false when
    // it is missing or cannot be read (the reason in the status line). read
    // (when given) tells what was read of it, for the editor's save.
    bool ReadCareerFile(const std::string& label, platform::FileAsRead* read = nullptr);
    // The career player list: the newest file's players ("Active players")
    // or every career player ("All players"), by name.
    void FillCareerPlayers();
    // Enter edits, Insert makes a new season, Delete deletes; true when the
    // key was one of them.
    bool lbCareerFilesKeyDown(int key);
    // The main-window parts of the directory profile.
    void LoadDirectorySettings();
    void SaveDirectorySettings(SettingsGroup& group);
    void DirectoryActivated();
    // Copies the controls and fields into the options group of the writers.
    void FillMainOptions();
    void ShowStatus(const std::string& text);
    // A settings write that failed is shown on the status line and logged.
    void ReportSettingsFailure(const std::string& message);
    // Stores the text of the focused edit as leaving it would, so a command,
    // closing the window or a change to another window never loses it.
    void CommitFocusedEdit();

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
    void btnSeasonResultsClick();
    void btnSeasonStatsClick();
    void btnEditDataClick();
    void btnSeasonGeneralClick();
    void rbSeasonSortByNameClick();
    void rgSeasonIncludeClick();
    void rgDateFormatClick();
    void rgSeasonGbgFormatClick();
    void btnSeasonTeamGbgClick();
    void btnSeasonIndGbgClick();
    void cbDoublesOneDefaultClick();
    void cbPostSeasonClick();
    void cbVsRankedClick();
    void cbMiscInfoClick();
    void cbSeasonCareerClick();
    void cbSquashClick();
    void cbSandvbClick();
    void cbCarIndClick();
    void btnTeamHtmlClick();
    void btnHtmlViewClick();
    void btnHtmlCopyClick();
    void btnHtmlSettingsClick();
    void btnHtmlTopClick();
    void btnHtmlBotClick();
    void cbHtmlConfOnlyClick();
    void cbHtmlTeamRosterClick();
    void cbHtmlIndPagesClick();
    void cbHtmlIndCareerClick();
    void edConfVenueExit();
    void btnIndLeadersClick();
    void btnIndLeadersConfClick();
    void btnConfDivsClick();
    void btnConfHtmlClick();
    void btnHtmlViewConfClick();
    void btnSeasonTeamClick();
    void btnNewGameClick();
    void btnNewTourClick();
    void btnLoadGameClick();
    void btnEventSelectGameClick();
    void btnEventBox1Click();
    void btnPreClick();
    void btnDeleteClick();
    void btnExportClick();
    void btnImportClick();
    void btnExpRosterClick();
    void btnImpRosterClick();
    void btnArrangeMasterClick();
    void btnCareerCaptureClick();
    void NewCareerSeasonClick();
    void EditCareerSeasonClick();
    void DeleteCareerSeasonClick();
    void lbCareerFilesDblClick();
    void btnCareerRptSeasonClick();
    void btnCareerMensClick();
    void btnCareerWomensClick();
    void btnCareerStatsClick();
    void btnCareerIndivClick();
    void rgCareerFilterClick();
    void btnCareerSelectAllClick();
    void btnCareerClearAllClick();
    void btnSeasonCareerClick();

protected:
    void closeEvent(QCloseEvent* e) override;  // FormClose
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction, one step each.
    void BuildMenus();
    void BuildFrame();
    void BuildTabs();
    void ConnectUtilitiesTab();
    void ConnectResultsTab();
    void ConnectMatchReportsTab();
    void ConnectSeasonTab();
    // Leaving a threshold edit of the Season tab stores its text as it stands.
    void edTmTopNatExit();
    void edTmTopRegExit();
    void edIndTopNatExit();
    void edIndTopRegExit();
    void ThresholdEditExit(QLineEdit* edit, const TextPreference& pref);
    void ConnectCareerTab();
    void ConnectHtmlTab();
    // Leaving an edit of the HTML tab stores it; an emptied tailoring edit
    // gets its default back first.
    void edHtmlTopExit();
    void edHtmlBotExit();
    void edHtmlBodyExit();
    void edHtmlFontFaceExit();
    void edHtmlFontSmallExit();
    void edHtmlFontMediumExit();
    void edHtmlFontLargeExit();
    void edHtmlFontHdgExit();
    void edHtmlStatBgColorExit();
    void edHtmlStatTextColorExit();
    void edHtmlStatTableExit();
    void TailoringEditExit(QLineEdit* edit, const TextPreference& pref);
    void ConnectConfTab();
    // Leaving an edit of the Conference tab stores its trimmed text.
    void edConfNameExit();
    void edConfAbbExit();
    void edConfDivisionExit();
    void edConfSeasonExit();
    void edConfSinglesEntriesExit();
    void edConfSinglesMinExit();
    void edConfDoublesEntriesExit();
    void edConfDoublesMinExit();
    void ConfEditExit(QLineEdit* edit, const TextPreference& pref);
    // Hides the window while the results-entry window edits gGame from page.
    void RunGameEntry(const char* page);
    void RunTourEntry(const char* page);
    // The match picker over every match; the chosen entry of the directory's
    // games list, null when cancelled or there is none.
    const GamesListEntry* ChooseMatch();
    // Loads match id into gGame; false, with a message naming its file, when
    // the reader refused the file (not a regular file, larger than any match
    // file): there is nothing of it to show or to save back.
    bool LoadChosenMatch(const std::string& id);
    // A report of gSeason for the options' team ("Select a team." when it is
    // blank or not in the teams list), written as fileName in the reports
    // folder and shown.
    void RunSeasonReport(SeasonReportWriter writer, const char* fileName, const char* caption);
    // The conference statistics report over the include choice mode.
    void RunConferenceReport(IncludeMode mode, const char* caption);
    // A report of gGame, a match chosen first when none is loaded.
    void RunMatchReport(MatchReportWriter writer, const char* fileName, const char* caption, bool waitCursor);
    void TakeStartDirectory();
    // The career tab's season labels in list order, and the selected one ("" when none).
    std::vector<std::string> CareerFileLabels() const;
    std::string SelectedCareerFile() const;
    bool IsCareerFileList(QObject* watched) const;
    // Opens the season editor of the venue on gSeason, read from the season
    // file of label as read, then reloads the career (and the career list,
    // when the editor found the file changed since it was read).
    void RunSeasonEditor(const std::string& label, const platform::FileAsRead& read);
    void SelectCareerSet(const char* gender);
    void InstallHooks();
    bool IsSquashVenue() const;
    bool IsSandvbVenue() const;
    // Connects a command button: the focused edit is stored first.
    void Command(QPushButton* button, void (TformMain::*handler)());
    // Store a setting and refresh the writers' options. A failed write is
    // reported by the settings' failure hook (ReportSettingsFailure). What
    // the user set (a click, a pick, a folder chosen) is written whatever it
    // equals; what a handler stores while the window shows the settings as
    // read (a box set from the file runs its handler) is not written.
    void Store(const TextPreference& preference, const std::string& value);
    void Store(const IntPreference& preference, int value);
    void Store(const YesNoPreference& preference, bool on);
    // The text of an edit that was left: typed (the user typed into it since
    // it was filled or last stored, platform::TakeUserSet, retyping the text
    // it held too) writes it whatever it equals; an edit only passed through
    // only when its text is not the value read or last written.
    void StoreEdit(const TextPreference& preference, const std::string& value, bool typed);
    template <class P, class V>
    void StoreSetting(const P& preference, const V& value, bool set);

    QLabel* lblDirectory = nullptr;
    QPushButton* btnExit = nullptr;
    QLabel* lblStatus = nullptr;
    QTabWidget* pgMain = nullptr;
    QAction* About1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* General1 = nullptr;
    QAction* Directory1 = nullptr;

    MainTabUtilities* utils_ = nullptr;
    MainTabResults* results_ = nullptr;
    MainTabMatchReports* matchReports_ = nullptr;
    MainTabSeason* season_ = nullptr;
    MainTabCareer* career_ = nullptr;
    MainTabHtml* html_ = nullptr;
    MainTabConf* conf_ = nullptr;

    // The career is loaded again before every career report and page; a
    // season file unchanged since it was read is taken from memory for as
    // long as the window lives.
    CareerLoadRun careerLoads_;

    enum class FocusKind { None, Main, Modal, Modeless };
    FocusKind lastFocus_ = FocusKind::None;
    bool activatedOnce_ = false;
    // Set while the window fills its controls from the settings files.
    bool showingSettings_ = false;
};

extern TformMain* formMain;

}  // namespace moxtn
