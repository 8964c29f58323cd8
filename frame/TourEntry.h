// The tournament entry window: the identification of a tournament, its
// teams and players, its singles and doubles results in two large grids,
// and its report and live-update settings. The window stores and saves
// through the results-entry window, which keeps the identification fields
// of every match: it binds the same match there, copies its identification
// edits into that window when the grids are stored and applies through it.
// Created once at start and reused.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "frame/GameEntry.h"
#include "frame/MoxForm.h"
#include "match/TourGrids.h"

class MoxtnGame;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPainter;
class QPushButton;
class QRect;
class QSplitter;
class QTabWidget;

namespace moxtn {

class LiveUpdateGroup;
class TColumnsListBox;
class TTourGrid;
class TformEdTeam;
class TformTourHdg;

class TformTourEntry : public MoxForm<QDialog>, public TournamentGrids {
    Q_OBJECT
public:
    // owner: the window it is centred on; entry: the results-entry window it
    // stores and saves through.
    TformTourEntry(QWidget* owner, TformGameEntry* entry);
    ~TformTourEntry() override;
    TformTourEntry(const TformTourEntry&) = delete;
    TformTourEntry& operator=(const TformTourEntry&) = delete;

    // Binds match and shows the window modally until it closes.
    void EditTournament(MoxtnGame* match);
    // Binds match and fills the window without showing it (EditTournament
    // and the tests); the change counter is 0 afterwards.
    void BindTournament(MoxtnGame* match);
    void SetTournament(MoxtnGame* match) override { game = match; }
    // Stores the window into the match and saves it; true when saved.
    [[nodiscard]] bool ApplyTournament();
    void LoadLiveSettings();
    void TournamentToGrids() override;
    // Stores the grids into the match and shows them again from it; false,
    // with nothing stored, when a set cell is refused (SetCellsTaken).
    bool GridsToTournament() override;
    // Every set cell of the grids shown takes its text (ParseTourSetCell);
    // else the first that does not is refused with the message that says
    // what a set cell takes, and shown on its page with its editor open.
    bool SetCellsTaken() override;
    QWidget* TournamentWindow() override { return this; }
    void SomethingChanged();
    int ChangeCount() const { return changeCount; }
    MoxtnGame* Game() const { return game; }
    // Shows the tab with this object name ("tbIdent", "tbSingles"...).
    void ShowPage(const char* tabName);
    // The dialogs it uses; the program's own ones unless set.
    void SetDialogs(TformEdTeam* teamDialog, TformTourHdg* headingsDialog);

    // ---- teams and roster
    void FillTeamsList();
    void FillTeamRoster();
    void FillTourRoster();

    // ---- headings
    void GenerateTournamentHeadings(TTourGrid* grid);

public slots:
    void btnDoneClick();
    void btnApplyClick();
    void btnCancelClick();
    void btnHelpClick();
    void edGameIdExit();
    void cbSquashClick();
    void cbSandvbClick();
    void cbIndWltClick();
    void pgResultsExit();
    void btnBox1Click();
    void btnLiveClick();
    void btnLiveViewClick();

    void btnTeamsAddClick();
    void btnTeamsNewClick();
    void btnTeamsRemoveClick();
    void btnTeamsEditClick();
    void lbTeamsClick();
    void lbTeamsDblClick();
    void lbTeamRosterClick();
    void btnPlayerNewClick();
    void btnTourRemoveClick();
    void btnTourEditClick();
    void btnTourSortTeamClick();
    void btnTourSortNameClick();

    void lbSinglesRosterDblClick();
    void lbDoublesRosterDblClick();
    void SinglesInsertBlankClick();
    void SinglesInsertHeadingClick();
    void SinglesDeleteLineClick();
    void DoublesInsertBlankClick();
    void DoublesInsertHeadingClick();
    void DoublesDeleteLineClick();
    void SinglesGenHdgsClick();
    void DoublesGenHdgsClick();
    void btnSinglesHeadingsClick();
    void btnDoublesHeadingsClick();
    void SetRosterColumns(int columns);
    // The "Columns:" buttons of both results tabs.
    void btnColSingles3Click();
    void btnColSingles4Click();
    void btnColSingles5Click();
    void btnColSingles6Click();

    // Events of the result grids; rows counted with the head row as 0.
    void sgSinglesDrawCell(QPainter* canvas, int column, int row, const QRect& rect);
    void sgDoublesDrawCell(QPainter* canvas, int column, int row, const QRect& rect);
    // A cell chosen: shows its column's hint; the cell the selection ends on.
    GridCell sgSinglesSelectCell(int column, int row);
    GridCell sgDoublesSelectCell(int column, int row);
    // Tab and Shift+Tab: the cell the cursor goes to; other keys are left
    // to the grid.
    std::optional<GridCell> sgSinglesKeyDown(int key, Qt::KeyboardModifiers shift);
    std::optional<GridCell> sgDoublesKeyDown(int key, Qt::KeyboardModifiers shift);
    void sgSinglesSetEditText(int column, int row);
    void sgDoublesSetEditText(int column, int row);
    // The grid lost the focus: the hint goes, the grids are stored.
    void sgSinglesExit();
    void sgDoublesExit();
    // A grid accepts entries dragged from a plain list box.
    bool sgSinglesDragOver(QObject* source);
    bool sgDoublesDragOver(QObject* source);
    void sgSinglesDragDrop(int row, bool toPlayer2, const QString& entry);
    void sgDoublesDragDrop(int row, bool toPlayer2, const QString& entry);

protected:
    void closeEvent(QCloseEvent* event) override;  // FormClose
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildIdentTab();
    void BuildRosterTab();
    void BuildResultsTab(bool doubles);
    QWidget* BuildRosterPane(QSplitter* splitter, bool doubles);
    QHBoxLayout* BuildRosterButtons(QWidget* top, bool doubles);
    TTourGrid* BuildResultGrid(QSplitter* splitter, bool doubles);
    QMenu* BuildResultGridMenu(TTourGrid* grid, bool doubles);
    void BuildReportsTab();
    void BuildBottom();
    void ShowResultTabs();
    void CopyIdentFromEntry();
    void CopyIdentToEntry();
    void DrawResultCell(TTourGrid* grid, QPainter* canvas, int column, int row, const QRect& rect);
    GridCell SelectResultCell(TTourGrid* grid, int column, int row);
    std::optional<GridCell> ResultGridKey(TTourGrid* grid, int key, Qt::KeyboardModifiers shift);
    // A cell left: a set cell only with text it takes, else refused with a
    // message.
    bool LeaveResultCell(TTourGrid* grid, GridCell cell);
    void FocusChanged(QWidget* old, QWidget* now);
    void RosterDblClick(TTourGrid* grid, QListWidget* list);
    void DropRosterEntry(TTourGrid* grid, int row, bool toPlayer2, const QString& entry);
    void LineOperation(TTourGrid* grid, int operation);
    void RefillTourRosterKeeping(int top, int selected);
    QListWidget* NewList(QWidget* parent, const char* name, bool fixedPitch);
    TformTourHdg* HeadingsDialog();

    QWidget* owner_ = nullptr;
    TformGameEntry* entry_ = nullptr;
    TformEdTeam* teamDialog_ = nullptr;
    TformTourHdg* headingsDialog_ = nullptr;
    std::unique_ptr<TformTourHdg> ownHeadings_;
    bool filling_ = false;
    // A refused cell is being shown: the focus moves this makes store nothing.
    bool refusing_ = false;
    MoxtnGame* game = nullptr;
    int changeCount = 0;
    std::string currentTeamId;
    // The agreed replacement of another match's file when there is no
    // results-entry window to keep it (see TformGameEntry::AgreedReplacement).
    std::string agreedReplaceId_;
    // The team whose roster list was last filled from a file that could not
    // be read whole, said once until another team's roster is shown.
    std::string damagedRosterNamed_;

    QTabWidget* pgResults = nullptr;
    QWidget* tbIdent = nullptr;
    QWidget* tbRoster = nullptr;
    QWidget* tbSingles = nullptr;
    QWidget* tbDoubles = nullptr;
    QWidget* tbReports = nullptr;

    QLineEdit* edGameId = nullptr;
    QLineEdit* edTourName = nullptr;
    QLineEdit* edGameDate = nullptr;
    QLineEdit* edTimeStart = nullptr;
    QLineEdit* edSiteLocation = nullptr;
    QLineEdit* edSiteArena = nullptr;
    QLineEdit* edSchedNote = nullptr;
    std::array<QLineEdit*, 4> edGameNotes{};
    QCheckBox* cbSquash = nullptr;
    QCheckBox* cbSandvb = nullptr;
    QCheckBox* cbIndWlt = nullptr;

    QListWidget* lbTeams = nullptr;
    QLineEdit* edNumberTeams = nullptr;
    QLabel* lblTeamRoster = nullptr;
    QListWidget* lbTeamRoster = nullptr;
    QListWidget* lbTourRoster = nullptr;
    QLineEdit* edNumberPlayers = nullptr;

    TTourGrid* sgSingles = nullptr;
    TTourGrid* sgDoubles = nullptr;
    TColumnsListBox* lbSinglesRoster = nullptr;
    TColumnsListBox* lbDoublesRoster = nullptr;
    QMenu* popSingles = nullptr;
    QMenu* popDoubles = nullptr;

    QPushButton* btnBox1 = nullptr;
    LiveUpdateGroup* gpLive = nullptr;

    QLabel* lblColPrompt = nullptr;
    QPushButton* btnDone = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
};

extern TformTourEntry* formTourEntry;

}  // namespace moxtn
