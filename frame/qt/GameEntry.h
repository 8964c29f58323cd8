// The results-entry window of a dual match: identification, general
// information, the singles and doubles line grids with the two teams' roster
// lists, and the report and live-update page settings. Created once at start
// and reused for every match; the tournament window stores and saves through
// it too. Every counted edit adds one to the change counter; closing saves
// while it is not 0 and stays open when the save was refused.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "frame/qt/MoxForm.h"
#include "match/LineDetails.h"

class MoxtnGame;
struct LivePageOptions;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;
class THeaderControl;
class TRzTabbedListBox;

namespace moxtn {

class MoxRadioGroup;
class TStringGrid;

// The tournament window as the results-entry window sees it: it shows and
// stores the lines of a tournament bound to both windows.
class TournamentGrids {
public:
    virtual ~TournamentGrids() = default;
    virtual void SetTournament(MoxtnGame* match) = 0;
    virtual void TournamentToGrids() = 0;
    virtual void GridsToTournament() = 0;
};

class TformGameEntry : public MoxForm<QDialog>, public LineDetailsHost {
    Q_OBJECT
public:
    explicit TformGameEntry(QWidget* owner = nullptr);
    ~TformGameEntry() override;
    TformGameEntry(const TformGameEntry&) = delete;
    TformGameEntry& operator=(const TformGameEntry&) = delete;

    // Binds match and shows the window modally until it closes. An existing
    // match starts with no pending change; an imported one (false) with one,
    // so closing at once saves it.
    void EditGame(MoxtnGame* match, bool existingMatch);
    // Binds match and fills the window without showing it (the tournament
    // window and the tests).
    void BindGame(MoxtnGame* match, bool existingMatch);
    void LoadGameToForm();
    // Copies every control back into the match; false (nothing stored) when
    // the match id cannot be a file name.
    bool StoreFormToGame();
    // Stores and saves; true when the match was saved.
    bool ApplyChanges();
    void SomethingChanged();
    void ShowChangeCount();
    void ShowForfeitFields();
    void SetupFormForGameType();
    int ChangeCount() const { return changeCount; }
    MoxtnGame* Game() const { return game; }
    // The window that shows and stores a tournament's lines.
    void SetTournamentGrids(TournamentGrids* grids) { tourGrids_ = grids; }
    // Shows the tab with this object name ("tbIdent", "tbSinglesResults"...).
    void ShowPage(const char* tabName);

    // ---- the line grids
    void SetupGrids(bool teamLabels);
    void SetupSinglesGrid(TStringGrid* grid, int n, bool teamLabels);
    void SetupDoublesGrid(TStringGrid* grid, int n, bool teamLabels);
    void LoadSinglesGrid(TStringGrid* grid, int line);
    void LoadDoublesGrid(TStringGrid* grid, int line);
    void StoreSinglesGrid(TStringGrid* grid, int line);
    void StoreDoublesGrid(TStringGrid* grid, int line);
    void ResolveSinglesPlayers(TStringGrid* grid);
    void ResolveDoublesPlayers(TStringGrid* grid);
    void DropRosterPlayer(TStringGrid* grid, QObject* source, const QString& itemText, int dropY);
    void CheckDuplicateNames();

    // ---- teams and roster lists
    void SelectTeam(int side);
    void ClearTeamSide(int side);
    void FillRosterFromTeam(int side, const std::string& teamId);
    void FillRosterLists(int side);
    void FillRosterList(int side, THeaderControl* header, TRzTabbedListBox* list);
    void EditRosterPlayer(int side, TRzTabbedListBox* list);
    void InsertRosterPlayer(int side);
    void DeleteRosterPlayer(int side, TRzTabbedListBox* list);
    void GetSinglesLineup(int side, const std::string& position, TStringGrid* grid);
    void GetDoublesLineup(int side, const std::string& position, TStringGrid* grid);

    // ---- what the details dialogs see
    MoxtnGame* DetailsGame() override { return game; }
    LineGridText SinglesGridText(int position) override;
    LineGridText DoublesGridText(int position) override;
    bool TournamentChosen() override;
    void DetailsChanged() override { SomethingChanged(); }

public slots:
    void btnSaveClick();
    void btnDoneClick();
    void btnCancelClick();
    void btnHomeClick();
    void btnVisitorClick();
    void edGameIdExit();
    void edHrankExit();
    void edVrankExit();
    void edHrankRegExit();
    void edVrankRegExit();
    void cboForfeitByChange();
    void cbDoublesOneClick();
    void cbDoublesTwoClick();
    void cbSquashClick();
    void cbSandvbClick();
    void rgDualTourClick();
    void btnBox1Click();
    void btnPreMatchClick();
    void btnLiveClick();
    void btnLiveViewClick();
    // Leaving a live edit stores it in the directory INI.
    void edHlogoExit();
    void edVlogoExit();
    void edFtpHostExit();
    void edFtpUseridExit();
    void edFtpPasswordExit();
    void edFtpDirectoryExit();
    void pHeditClick();
    void pHinsertClick();
    void pHdeleteClick();
    void pHlineupClick();
    void pVeditClick();
    void pVinsertClick();
    void pVdeleteClick();
    void pVlineupClick();
    void lbDoublesHomeDblClick();
    void lbDoublesVisDblClick();
    void lbSinglesHomeKeyDown(int key);
    void lbSinglesVisKeyDown(int key);

protected:
    void closeEvent(QCloseEvent* event) override;  // FormClose
    void keyPressEvent(QKeyEvent* event) override;  // FormKeyDown (Escape: Cancel)
    void showEvent(QShowEvent* event) override;  // FormActivate
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The page options the window shows (the Final box).
    LivePageOptions LiveOptions() const;
    void BuildIdentTab();
    void BuildInfoTab();
    void BuildResultsTab(bool doubles);
    void BuildReportsTab();
    void BuildBottom();
    void ConnectCounters();
    void ReadLiveSettings();
    void WriteLiveSetting(const char* key, QLineEdit* edit);
    bool MatchIdTaken(const std::string& id) const;
    void GridCellSelected(TStringGrid* grid, int column, int row);
    void GridExited(TStringGrid* grid);
    void FocusChanged(QWidget* old, QWidget* now);
    void ReloadAllGrids();
    void RosterKey(int side, TRzTabbedListBox* list, int key);
    void UseSinglesRosterBox();
    void WriteMatchReport(const char* fileName, bool box, const char* caption);
    TStringGrid* GridOf(QWidget* widget) const;
    bool IsHomeList(const QObject* source, bool doublesTab) const;

    // The window it is centred on; not its Qt parent, since that one hides
    // itself while this window is open.
    QWidget* owner_ = nullptr;
    MoxtnGame* game = nullptr;
    TournamentGrids* tourGrids_ = nullptr;
    int changeCount = 0;
    bool loading_ = false;

    QTabWidget* pgResults;
    QWidget* tbIdent;
    QWidget* tbInfo;
    QWidget* tbSinglesResults;
    QWidget* tbDoublesResults;
    QWidget* tbReports;

    QLineEdit* edGameId;
    MoxRadioGroup* rgDualTour;
    QGroupBox* gpMatchTeams;
    QPushButton* btnHome;
    QPushButton* btnVisitor;
    QLabel* lblHomeId;
    QLabel* lblVisId;
    QLineEdit* edHomeName;
    QLineEdit* edVisName;
    QLineEdit* edHomeRecord;
    QLineEdit* edVisRecord;
    QLineEdit* edHrank;
    QLineEdit* edVrank;
    QLineEdit* edHrankReg;
    QLineEdit* edVrankReg;
    QGroupBox* gpTourName;
    QLineEdit* edTourName;
    std::array<QLineEdit*, 4> edGameNotes{};

    QLineEdit* edGameDate;
    QLineEdit* edTimeStart;
    QLineEdit* edSiteLocation;
    QLineEdit* edSiteArena;
    QLineEdit* edSchedNote;
    QCheckBox* cbSquash;
    QCheckBox* cbSandvb;
    QGroupBox* gpOfficials;
    QLineEdit* edOfficial1;
    QLineEdit* edOfficial2;
    QLineEdit* edOfficial3;
    QGroupBox* gpIndicators;
    QCheckBox* cbConfGame;
    QCheckBox* cbNeutralSite;
    QCheckBox* cbForceHome;
    QCheckBox* cbPostSeason;
    QCheckBox* cbRegionGame;
    QCheckBox* cbDoublesOne;
    QCheckBox* cbDoublesTwo;
    QCheckBox* cbSuspended;
    QGroupBox* gpWrapup;
    QLineEdit* edTimeDuration;
    QLineEdit* edAttend;
    QGroupBox* gpForfeits;
    QComboBox* cboForfeitBy;
    QCheckBox* cbForfeitKeep;
    QLabel* lblForfeitScore;
    QLabel* lblForfeitVis;
    QLabel* lblForfeitHome;
    QLineEdit* edForfeitScore1;
    QLineEdit* edForfeitScore2;

    std::array<TStringGrid*, kSinglesFlights> sgSingles{};
    std::array<QPushButton*, kSinglesFlights> btnS{};
    std::array<TStringGrid*, kDoublesFlights> sgDoubles{};
    std::array<QPushButton*, kDoublesFlights> btnD{};
    QLabel* lblSinglesPrompt;
    QLabel* lblDoublesPrompt;
    THeaderControl* hdrSinglesHome;
    THeaderControl* hdrSinglesVis;
    THeaderControl* hdrDoublesHome;
    THeaderControl* hdrDoublesVis;
    TRzTabbedListBox* lbSinglesHome;
    TRzTabbedListBox* lbSinglesVis;
    TRzTabbedListBox* lbDoublesHome;
    TRzTabbedListBox* lbDoublesVis;
    QMenu* popHroster;
    QMenu* popVroster;

    QPushButton* btnBox1;
    QPushButton* btnPreMatch;
    QGroupBox* gpLive;
    QLineEdit* edHlogo;
    QLineEdit* edVlogo;
    QCheckBox* cbLiveFinal;
    QLineEdit* edFtpHost;
    QLineEdit* edFtpUserid;
    QLineEdit* edFtpPassword;
    QLineEdit* edFtpDirectory;
    QLabel* lblNote;
    QPushButton* btnLive;
    QPushButton* btnLiveView;

    QPushButton* btnSave;
    QPushButton* btnDone;
    QPushButton* btnCancel;
    QLabel* lblChanges;
};

extern TformGameEntry* formGameEntry;

}  // namespace moxtn
