// The results-entry window of a dual match: identification, general
// information, the singles and doubles line grids with the two teams' roster
// lists, and the report and live-update page settings. Created once at start
// and reused for every match; the tournament window stores and saves through
// it too. Every counted edit adds one to the change counter; closing saves
// while it is not 0 and stays open when the save was refused.
#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <string>

#include "frame/MoxForm.h"
#include "match/LineDetails.h"

class MoxtnGame;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPainter;
class QPushButton;
class QRect;
class QTabWidget;
class QWidget;
class THeaderControl;
class TRzTabbedListBox;

namespace moxtn {

class LiveUpdateGroup;
class MoxRadioGroup;
class TStringGrid;

// The tournament window as the results-entry window sees it: it shows and
// stores the lines of a tournament bound to both windows.
class TournamentGrids {
public:
    virtual ~TournamentGrids() = default;
    virtual void SetTournament(MoxtnGame* match) = 0;
    virtual void TournamentToGrids() = 0;
    // Stores the grids into the tournament; false, with nothing stored,
    // when a cell is refused (SetCellsTaken).
    virtual bool GridsToTournament() = 0;
    // Every set cell of the grids takes its text; else the first that does
    // not is refused with a message and shown with its editor open.
    virtual bool SetCellsTaken() = 0;
    // The window the tournament is shown in.
    virtual QWidget* TournamentWindow() = 0;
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
    // Stores and saves; true when the match was saved. heldElsewhere: the
    // window that applies through this one (the tournament window) holds
    // changes of its own not saved yet, which a save refused because the
    // file was changed since it was read loses with this window's.
    [[nodiscard]] bool ApplyChanges(bool heldElsewhere = false);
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
    // The id of another match's file whose replacement the user agreed to
    // when leaving the id edit of this window or of the tournament window;
    // the save does not ask about it again.
    std::string& AgreedReplacement() { return agreedReplaceId_; }

    // ---- the line grids
    void SetupGrids(bool teamLabels);
    void SetupSinglesGrid(TStringGrid* grid, int n, bool teamLabels);
    void SetupDoublesGrid(TStringGrid* grid, int n, bool teamLabels);
    // Puts the heading row and column of heads into the grid and places it
    // at top with its line button beside it; small for the squash and beach
    // layouts.
    void PlaceLineGrid(TStringGrid* grid, const LineGridText& heads, QPushButton* button, int top, bool small);
    void LoadSinglesGrid(TStringGrid* grid, int line);
    void LoadDoublesGrid(TStringGrid* grid, int line);
    void StoreSinglesGrid(TStringGrid* grid, int line);
    void StoreDoublesGrid(TStringGrid* grid, int line);
    void ResolveSinglesPlayers(TStringGrid* grid);
    void ResolveDoublesPlayers(TStringGrid* grid);
    // The cell painters: background by the cell's kind, then the text.
    void PaintSinglesCell(TStringGrid* grid, QPainter* canvas, int column, int row, const QRect& rect);
    void PaintDoublesCell(TStringGrid* grid, QPainter* canvas, int column, int row, const QRect& rect);
    // The selected item of one of the window's roster lists dropped on a
    // singles grid (anywhere: the list's side picks the row) or on a doubles
    // grid (the drop height picks the upper or lower player of the side).
    void DropRosterPlayer(TStringGrid* grid, TRzTabbedListBox* source);
    void DropDoublesPlayer(TStringGrid* grid, TRzTabbedListBox* source, int dropY);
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
    // Enter edits, Ins inserts, Del deletes; true when the key was taken.
    bool lbSinglesHomeKeyDown(int key);
    bool lbSinglesVisKeyDown(int key);
    // Enter, Ins and Del in a doubles-tab list send the user to the singles
    // tab; true when the key was taken.
    bool lbDoublesHomeKeyDown(int key);
    bool lbDoublesVisKeyDown(int key);
    // A resized header section moves the tab stops of the list below it.
    void hdrSinglesHomeSectionResize();
    void hdrSinglesVisSectionResize();
    void hdrDoublesHomeSectionResize();
    void hdrDoublesVisSectionResize();

    // Events of the line grids. One handler per event serves every grid of
    // a kind, the grid coming as sender; each keeps the name of the grid it
    // was first made for.
    void sgSingles1DrawCell(TStringGrid* sender, QPainter* canvas, int column, int row, const QRect& rect);
    void sgDoubles1DrawCell(TStringGrid* sender, QPainter* canvas, int column, int row, const QRect& rect);
    // Typing in a player cell: the text the cell takes at once, if any.
    std::optional<std::string> sgSingles7SetEditText(TStringGrid* sender, int column, int row,
                                                     const std::string& typed);
    std::optional<std::string> sgDoubles1SetEditText(TStringGrid* sender, int column, int row,
                                                     const std::string& typed);
    // A cell chosen: the grid's players are resolved and a change counted;
    // a doubles grid refuses its greyed cells.
    CellChoice sgSingles1SelectCell(TStringGrid* sender, int column, int row);
    CellChoice sgDoubles1SelectCell(TStringGrid* sender, int column, int row);
    // A cell left: a set cell only with text it takes whole (ReadSetCell);
    // other text is refused with a message that says what the cell takes.
    bool LeaveSetCell(int column, const std::string& text);
    // Every set cell of the line grids of a dual match (of the tournament
    // window's grids for a tournament) takes its text; else the first that
    // does not is refused as above, and shown with its editor open.
    bool SetCellsTaken();
    // The grid lost the focus: its players are resolved, a change counted.
    void sgSingles1Exit(TStringGrid* sender);
    void sgDoubles1Exit(TStringGrid* sender);
    // Tab and Shift+Tab: the cell the cursor goes to; other keys are left
    // to the grid.
    std::optional<GridCell> sgSingles1KeyDown(TStringGrid* sender, int key, Qt::KeyboardModifiers shift);
    std::optional<GridCell> sgDoubles1KeyDown(TStringGrid* sender, int key, Qt::KeyboardModifiers shift);
    // Every grid accepts the items of a roster list.
    bool sgSingles1DragOver(QObject* source, const QMimeData* data);
    void sgSingles1DragDrop(TStringGrid* sender, QObject* source, const QString& itemText, int dropY);
    void sgDoubles2DragDrop(TStringGrid* sender, QObject* source, const QString& itemText, int dropY);

protected:
    void closeEvent(QCloseEvent* event) override;  // FormClose
    void keyPressEvent(QKeyEvent* event) override;  // FormKeyDown (Escape: Cancel)
    void showEvent(QShowEvent* event) override;  // FormActivate
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildIdentTab();
    void BuildInfoTab();
    void BuildResultsTab(bool doubles);
    void BuildLineGrids(QWidget* page, QBoxLayout* row, bool doubles);
    void WireLineGrid(bool doubles, int index, TStringGrid* grid, QPushButton* details);
    void BuildRosterLists(QWidget* page, QBoxLayout* side, bool doubles);
    void ConnectSinglesRosterLists();
    void ConnectDoublesRosterLists();
    QMenu* BuildRosterMenu(TRzTabbedListBox* list, bool home);
    void BuildReportsTab();
    void BuildBottom();
    void ConnectCounters();
    bool MayReplaceUnreadFile();
    // After a save refused because the match's file was changed since it was
    // read: says so, reads the file again and shows the match as it is now.
    // changesLost: the windows held changes not saved yet, which the user
    // makes again; without, nothing is lost and nothing is asked.
    void ReadMatchAgain(bool changesLost);
    void FocusOpeningField();
    std::optional<GridCell> LineGridTab(TStringGrid* grid, int key, Qt::KeyboardModifiers shift);
    void AddGridKeys(TStringGrid* grid, QPushButton* details);
    bool RosterListKeyDown(int key, void (TformGameEntry::*edit)(), void (TformGameEntry::*insert)(),
                           void (TformGameEntry::*remove)());
    void FocusChanged(QWidget* old, QWidget* now);
    void ReloadAllGrids();
    void UseSinglesRosterBox();
    void WriteMatchReport(const char* fileName, bool box, const char* caption);
    TStringGrid* GridOf(QWidget* widget) const;
    bool IsHomeList(const QObject* source, bool doublesTab) const;
    TRzTabbedListBox* OwnRosterList(QObject* source) const;
    void DropForeignPlayer(TStringGrid* grid, const QString& itemText, int dropY);
    void DropPlayerName(TStringGrid* grid, int row, const std::string& itemText);
    std::optional<std::string> TypedPlayer(TStringGrid* grid, int column, int row, int side, const std::string& typed);

    // The window it is centred on; not its Qt parent, since that one hides
    // itself while this window is open.
    QWidget* owner_ = nullptr;
    MoxtnGame* game = nullptr;
    TournamentGrids* tourGrids_ = nullptr;
    int changeCount = 0;
    bool loading_ = false;
    // See AgreedReplacement().
    std::string agreedReplaceId_;
    // The id of the bound match when its file could not be read to its end;
    // empty once a save has replaced that file, and for any other match.
    std::string unreadId_;
    // The grid the window put the focus in as it opened, until the user
    // clicks, selects or types in it: leaving it then is no change.
    TStringGrid* openedGrid_ = nullptr;

    QTabWidget* pgResults = nullptr;
    QWidget* tbIdent = nullptr;
    QWidget* tbInfo = nullptr;
    QWidget* tbSinglesResults = nullptr;
    QWidget* tbDoublesResults = nullptr;
    QWidget* tbReports = nullptr;

    QLineEdit* edGameId = nullptr;
    MoxRadioGroup* rgDualTour = nullptr;
    QGroupBox* gpMatchTeams = nullptr;
    QPushButton* btnHome = nullptr;
    QPushButton* btnVisitor = nullptr;
    QLabel* lblHomeId = nullptr;
    QLabel* lblVisId = nullptr;
    QLineEdit* edHomeName = nullptr;
    QLineEdit* edVisName = nullptr;
    QLineEdit* edHomeRecord = nullptr;
    QLineEdit* edVisRecord = nullptr;
    QLineEdit* edHrank = nullptr;
    QLineEdit* edVrank = nullptr;
    QLineEdit* edHrankReg = nullptr;
    QLineEdit* edVrankReg = nullptr;
    QGroupBox* gpTourName = nullptr;
    QLineEdit* edTourName = nullptr;
    std::array<QLineEdit*, 4> edGameNotes{};

    QLineEdit* edGameDate = nullptr;
    QLineEdit* edTimeStart = nullptr;
    QLineEdit* edSiteLocation = nullptr;
    QLineEdit* edSiteArena = nullptr;
    QLineEdit* edSchedNote = nullptr;
    QCheckBox* cbSquash = nullptr;
    QCheckBox* cbSandvb = nullptr;
    QGroupBox* gpOfficials = nullptr;
    QLineEdit* edOfficial1 = nullptr;
    QLineEdit* edOfficial2 = nullptr;
    QLineEdit* edOfficial3 = nullptr;
    QGroupBox* gpIndicators = nullptr;
    QCheckBox* cbConfGame = nullptr;
    QCheckBox* cbNeutralSite = nullptr;
    QCheckBox* cbForceHome = nullptr;
    QCheckBox* cbPostSeason = nullptr;
    QCheckBox* cbRegionGame = nullptr;
    QCheckBox* cbDoublesOne = nullptr;
    QCheckBox* cbDoublesTwo = nullptr;
    QCheckBox* cbSuspended = nullptr;
    QGroupBox* gpWrapup = nullptr;
    QLineEdit* edTimeDuration = nullptr;
    QLineEdit* edAttend = nullptr;
    QGroupBox* gpForfeits = nullptr;
    QComboBox* cboForfeitBy = nullptr;
    QCheckBox* cbForfeitKeep = nullptr;
    QLabel* lblForfeitScore = nullptr;
    QLabel* lblForfeitVis = nullptr;
    QLabel* lblForfeitHome = nullptr;
    QLineEdit* edForfeitScore1 = nullptr;
    QLineEdit* edForfeitScore2 = nullptr;

    std::array<TStringGrid*, kSinglesFlights> sgSingles{};
    std::array<QPushButton*, kSinglesFlights> btnS{};
    std::array<TStringGrid*, kDoublesFlights> sgDoubles{};
    std::array<QPushButton*, kDoublesFlights> btnD{};
    QLabel* lblSinglesPrompt = nullptr;
    QLabel* lblDoublesPrompt = nullptr;
    THeaderControl* hdrSinglesHome = nullptr;
    THeaderControl* hdrSinglesVis = nullptr;
    THeaderControl* hdrDoublesHome = nullptr;
    THeaderControl* hdrDoublesVis = nullptr;
    TRzTabbedListBox* lbSinglesHome = nullptr;
    TRzTabbedListBox* lbSinglesVis = nullptr;
    TRzTabbedListBox* lbDoublesHome = nullptr;
    TRzTabbedListBox* lbDoublesVis = nullptr;
    QMenu* popHroster = nullptr;
    QMenu* popVroster = nullptr;

    QPushButton* btnBox1 = nullptr;
    QPushButton* btnPreMatch = nullptr;
    LiveUpdateGroup* gpLive = nullptr;

    QPushButton* btnSave = nullptr;
    QPushButton* btnDone = nullptr;
    QPushButton* btnCancel = nullptr;
    QLabel* lblChanges = nullptr;
};

extern TformGameEntry* formGameEntry;

}  // namespace moxtn
