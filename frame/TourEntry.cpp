#include "frame/TourEntry.h"
#include "frame/EntryWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include "frame/HelpWindow.h"
#include "frame/LiveUpdateGroup.h"
#include "frame/MoxWidgets.h"
#include "frame/ReportCommands.h"
#include "frame/TourGrid.h"
#include "frame/TourHeadings.h"
#include "frame/TourTeamDialog.h"
#include "frame/UpperCaseEdit.h"
#include "match/MoxtnGame.h"
#include "match/Sport.h"
#include "platform/core/Dialogs.h"
#include "platform/qt/CommandKeys.h"
#include "platform/qt/FocusKeys.h"
#include "platform/qt/LimitedEdit.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TabbedListBox.h"
#include "platform/qt/WindowRules.h"
#include "season/MoxConfiguration.h"
#include "season/OwnFiles.h"
#include "stats/Season.h"
#include "web/LiveHandOff.h"
#include "web/LivePages.h"

namespace moxtn {

TformTourEntry* formTourEntry = nullptr;

namespace {

// The identification edits the tournament window shares by name with the
// results-entry window.
const char* const kIdentEdits[] = {"edGameId",       "edTourName",   "edGameDate",  "edTimeStart",
                                   "edSiteLocation", "edSiteArena",  "edSchedNote", "edGameNotes1",
                                   "edGameNotes2",   "edGameNotes3", "edGameNotes4"};

bool Within(const QWidget* widget, const QWidget* area) {
    return widget && area && (widget == area || area->isAncestorOf(widget));
}

// The two lines of the hint shown while a cell of column is selected.
QString ColumnHint(bool doubles, int column) {
    const TourGridText layout(doubles);
    if (column == kTourRoundColumn) return "Enter the round as '32', '16', '1'\r'qf', 'sf', 'fi', 'C', etc.";
    if (column <= layout.LastPlayerColumn())
        return "Use the tournament roster list above to\rdrag-and-drop, or double-click a player";
    if (column < layout.NatRankColumn())
        return "The score for the set; add tie-breaker if\rneeded in parentheses, such as \"7 (15)\"";
    if (column == layout.NatRankColumn()) return "Enter the national ranking for the\rplayer if applicable";
    return "Enter the regional ranking for the\rplayer if applicable";
}

}  // namespace

TformTourEntry::TformTourEntry(QWidget* owner, TformGameEntry* entry)
    : MoxForm<QDialog>(nullptr), owner_(owner), entry_(entry) {
    setObjectName("formTourEntry");
    setWindowTitle("Tournament entry");
    auto* layout = new QVBoxLayout(this);
    pgResults = new QTabWidget(this);
    pgResults->setObjectName("pgResults");
    layout->addWidget(pgResults);
    BuildIdentTab();
    BuildRosterTab();
    BuildResultsTab(false);
    BuildResultsTab(true);
    BuildReportsTab();
    BuildBottom();
    resize(900, 640);
    if (entry_) entry_->SetTournamentGrids(this);
    connect(qApp, &QApplication::focusChanged, this, &TformTourEntry::FocusChanged);
}

TformTourEntry::~TformTourEntry() {
    if (entry_) entry_->SetTournamentGrids(nullptr);
}

void TformTourEntry::SetDialogs(TformEdTeam* teamDialog, TformTourHdg* headingsDialog) {
    teamDialog_ = teamDialog;
    headingsDialog_ = headingsDialog;
}

// ---------------------------------------------------------------- building

void TformTourEntry::BuildIdentTab() {
    tbIdent = new QWidget;
    tbIdent->setObjectName("tbIdent");
    pgResults->addTab(tbIdent, "Tournament &identification");
    auto* grid = new QGridLayout(tbIdent);

    edGameId = NewLimitedEdit(tbIdent, "edGameId", 8, 100);
    edGameId->setToolTip("Choose an identifier for this match (for example, '05MAR', '0503', etc.)");
    TypeInUpperCase(edGameId);
    edTourName = NewLimitedEdit(tbIdent, "edTourName", 40, 320);
    grid->addWidget(new QLabel("Tournament ID:"), 0, 0);
    grid->addWidget(edGameId, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel("Tournament name:"), 1, 0);
    grid->addWidget(edTourName, 1, 1, Qt::AlignLeft);

    int unusedRow = 0;
    auto* general = BuildDateSiteGroup(tbIdent, "General",
                                       {edGameDate, edTimeStart, edSiteLocation, edSiteArena, edSchedNote}, unusedRow);
    grid->addWidget(general, 2, 0, 1, 2, Qt::AlignTop | Qt::AlignLeft);

    auto* flags = new QVBoxLayout;
    cbSquash = new QCheckBox("Squash venue", tbIdent);
    cbSquash->setObjectName("cbSquash");
    cbSandvb = new QCheckBox("Beach VB venue", tbIdent);
    cbSandvb->setObjectName("cbSandvb");
    cbIndWlt = new QCheckBox("Exclude individual W-L from season overall stats", tbIdent);
    cbIndWlt->setObjectName("cbIndWlt");
    flags->addWidget(cbSquash);
    flags->addWidget(cbSandvb);
    flags->addWidget(cbIndWlt);
    flags->addStretch(1);
    grid->addLayout(flags, 2, 2);

    auto* notes = new QGroupBox("Box score notes", tbIdent);
    auto* nl = new QVBoxLayout(notes);
    for (int i = 0; i < 4; ++i) {
        edGameNotes[i] = NewLimitedEdit(notes, ("edGameNotes" + std::to_string(i + 1)).c_str(), 80, 0);
        nl->addWidget(edGameNotes[i]);
    }
    grid->addWidget(notes, 3, 0, 1, 3);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(3, 1);

    for (QLineEdit* e : {edGameId, edTourName, edGameDate, edTimeStart, edSiteLocation, edSiteArena, edSchedNote})
        connect(e, &QLineEdit::textEdited, this, &TformTourEntry::SomethingChanged);
    for (QLineEdit* e : edGameNotes) connect(e, &QLineEdit::textEdited, this, &TformTourEntry::SomethingChanged);
    connect(cbSquash, &QCheckBox::toggled, this, &TformTourEntry::cbSquashClick);
    connect(cbSandvb, &QCheckBox::toggled, this, &TformTourEntry::cbSandvbClick);
    connect(cbIndWlt, &QCheckBox::toggled, this, &TformTourEntry::cbIndWltClick);
    new ExitFilter(edGameId, [this] { edGameIdExit(); });
}

void TformTourEntry::BuildResultsTab(bool doubles) {
    QWidget* page = AddResultsPage(pgResults, doubles ? "tbDoubles" : "tbSingles", doubles);
    (doubles ? tbDoubles : tbSingles) = page;
    auto* layout = new QVBoxLayout(page);
    auto* splitter = new QSplitter(Qt::Vertical, page);
    layout->addWidget(splitter);
    QWidget* top = BuildRosterPane(splitter, doubles);
    TTourGrid* grid = BuildResultGrid(splitter, doubles);
    splitter->addWidget(top);
    splitter->addWidget(grid);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    // Tab from the roster list goes to the grid it fills.
    platform::ChainTabOrder({doubles ? lbDoublesRoster : lbSinglesRoster, grid});
    // The page's key goes to the grid, as on the results-entry window, not
    // to the roster's buttons above it.
    platform::SetFirstField(page, grid);
}

// The tournament roster above a results grid, under its row of buttons.
QWidget* TformTourEntry::BuildRosterPane(QSplitter* splitter, bool doubles) {
    auto* top = new QWidget(splitter);
    auto* tl = new QVBoxLayout(top);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addLayout(BuildRosterButtons(top, doubles));
    auto* list = new TColumnsListBox(top);
    list->setObjectName(doubles ? "lbDoublesRoster" : "lbSinglesRoster");
    list->setFont(FixedPitchFont("Courier New"));
    tl->addWidget(list);
    (doubles ? lbDoublesRoster : lbSinglesRoster) = list;
    connect(list, &QListWidget::itemDoubleClicked, this,
            doubles ? &TformTourEntry::lbDoublesRosterDblClick : &TformTourEntry::lbSinglesRosterDblClick);
    list->setToolTip(
        "Drag a player into the grid, or double-click it or press Enter to fill the grid's current row; Tab goes back "
        "to the grid");
    // The list is taken by its label's key, and stands just before the grid
    // in the Tab order; Ctrl+Tab leaves it for the grid too, as it leaves
    // the grid, instead of turning to the next page.
    if (auto* label = top->findChild<QLabel*>(doubles ? "lblDoublesRoster" : "lblSinglesRoster")) label->setBuddy(list);
    platform::LeaveWithCtrlTab(list);
    // By key the focus stays in the list (the grid's cell editor takes it as
    // the cursor moves), so Enter, Down, Enter fills row after row.
    platform::AddRowKeys(list, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, [this, doubles, list] {
        doubles ? lbDoublesRosterDblClick() : lbSinglesRosterDblClick();
        list->setFocus(Qt::OtherFocusReason);
    });
    return top;
}

// The roster's sort buttons, the buttons that choose how many set columns
// the grid shows, and the headings button.
QHBoxLayout* TformTourEntry::BuildRosterButtons(QWidget* top, bool doubles) {
    auto* bar = new QHBoxLayout;
    auto* label = new QLabel("&Tournament roster:", top);
    label->setObjectName(doubles ? "lblDoublesRoster" : "lblSinglesRoster");
    bar->addWidget(label);
    auto* sortTeam = NewButton(top, "Sort &by team", doubles ? "btnSortDoublesTeam" : "btnSortSinglesTeam");
    auto* sortName =
        NewButton(top, doubles ? "Sort by &name" : "Sort &name", doubles ? "btnSortDoublesName" : "btnSortSinglesName");
    bar->addWidget(sortTeam);
    bar->addWidget(sortName);
    bar->addSpacing(20);
    bar->addWidget(new QLabel("Columns:"));
    // The doubles tab's buttons share the singles tab's handlers.
    void (TformTourEntry::*const columnClicks[])() = {
        &TformTourEntry::btnColSingles3Click, &TformTourEntry::btnColSingles4Click,
        &TformTourEntry::btnColSingles5Click, &TformTourEntry::btnColSingles6Click};
    for (int n = 3; n <= 6; ++n) {
        const std::string name = (doubles ? "btnColDoubles" : "btnColSingles") + std::to_string(n);
        auto* button = NewButton(top, ("&" + std::to_string(n)).c_str(), name.c_str());
        button->setFixedWidth(28);
        bar->addWidget(button);
        connect(button, &QPushButton::clicked, this, columnClicks[n - 3]);
    }
    bar->addSpacing(20);
    auto* headings =
        NewButton(top, "Hd&gs", doubles ? "btnDoublesHeadings" : "btnSinglesHeadings", "Generate headings");
    bar->addWidget(headings);
    bar->addStretch(1);
    connect(sortTeam, &QPushButton::clicked, this, &TformTourEntry::btnTourSortTeamClick);
    connect(sortName, &QPushButton::clicked, this, &TformTourEntry::btnTourSortNameClick);
    connect(headings, &QPushButton::clicked, this,
            doubles ? &TformTourEntry::btnDoublesHeadingsClick : &TformTourEntry::btnSinglesHeadingsClick);
    return bar;
}

// The results grid of a page, with its cell handlers and popup commands.
TTourGrid* TformTourEntry::BuildResultGrid(QSplitter* splitter, bool doubles) {
    auto* grid = new TTourGrid(doubles, splitter);
    grid->setObjectName(doubles ? "sgDoubles" : "sgSingles");
    (doubles ? sgDoubles : sgSingles) = grid;
    // Tab moves between the grid's cells; Ctrl+Tab leaves the grid.
    platform::LeaveWithCtrlTab(grid);
    if (doubles) {
        grid->drawCell = [this](QPainter* canvas, int column, int row, const QRect& rect) {
            sgDoublesDrawCell(canvas, column, row, rect);
        };
        grid->selectCell = [this](int column, int row) { return sgDoublesSelectCell(column, row); };
        grid->leaveCell = [this](GridCell cell) { return LeaveResultCell(sgDoubles, cell); };
        grid->keyDown = [this](int key, Qt::KeyboardModifiers shift) { return sgDoublesKeyDown(key, shift); };
        grid->dragOver = [this](QObject* source, const QMimeData*) { return sgDoublesDragOver(source); };
        connect(grid, &TTourGrid::cellTyped, this, &TformTourEntry::sgDoublesSetEditText);
        connect(grid, &TTourGrid::entryDropped, this, &TformTourEntry::sgDoublesDragDrop);
    } else {
        grid->drawCell = [this](QPainter* canvas, int column, int row, const QRect& rect) {
            sgSinglesDrawCell(canvas, column, row, rect);
        };
        grid->selectCell = [this](int column, int row) { return sgSinglesSelectCell(column, row); };
        grid->leaveCell = [this](GridCell cell) { return LeaveResultCell(sgSingles, cell); };
        grid->keyDown = [this](int key, Qt::KeyboardModifiers shift) { return sgSinglesKeyDown(key, shift); };
        grid->dragOver = [this](QObject* source, const QMimeData*) { return sgSinglesDragOver(source); };
        connect(grid, &TTourGrid::cellTyped, this, &TformTourEntry::sgSinglesSetEditText);
        connect(grid, &TTourGrid::entryDropped, this, &TformTourEntry::sgSinglesDragDrop);
    }
    QMenu* menu = BuildResultGridMenu(grid, doubles);
    grid->SetMenu(menu);
    (doubles ? popDoubles : popSingles) = menu;
    return grid;
}

// The popup commands of a results grid. Each has a key: Ins and Ctrl+Del
// as for lines elsewhere, and keys that a cell editor does not use for
// itself.
QMenu* TformTourEntry::BuildResultGridMenu(TTourGrid* grid, bool doubles) {
    auto* menu = new QMenu(grid);
    menu->setObjectName(doubles ? "popDoubles" : "popSingles");
    const MenuCommand<TformTourEntry> commands[] = {
        {"Insert blank line", doubles ? "DoublesInsertBlank" : "SinglesInsertBlank", QKeySequence(Qt::Key_Insert),
         doubles ? &TformTourEntry::DoublesInsertBlankClick : &TformTourEntry::SinglesInsertBlankClick},
        {doubles ? "Insert heading" : "Insert heading line", doubles ? "DoublesInsertHeading" : "SinglesInsertHeading",
         QKeySequence(Qt::CTRL | Qt::Key_H),
         doubles ? &TformTourEntry::DoublesInsertHeadingClick : &TformTourEntry::SinglesInsertHeadingClick},
        {"Delete this line", doubles ? "DoublesDeleteLine" : "SinglesDeleteLine",
         QKeySequence(Qt::CTRL | Qt::Key_Delete),
         doubles ? &TformTourEntry::DoublesDeleteLineClick : &TformTourEntry::SinglesDeleteLineClick},
        {nullptr, nullptr, {}, nullptr},
        {"Generate headings", doubles ? "DoublesGenHdgs" : "SinglesGenHdgs", QKeySequence(Qt::CTRL | Qt::Key_G),
         doubles ? &TformTourEntry::DoublesGenHdgsClick : &TformTourEntry::SinglesGenHdgsClick},
    };
    AddMenuCommands(menu, this, commands);
    return menu;
}

void TformTourEntry::BuildReportsTab() {
    tbReports = new QWidget;
    tbReports->setObjectName("tbReports");
    pgResults->addTab(tbReports, "&Reports");
    auto* grid = new QGridLayout(tbReports);
    btnBox1 = NewButton(tbReports, "Tournament &box score", "btnBox1");
    connect(btnBox1, &QPushButton::clicked, this, &TformTourEntry::btnBox1Click);
    grid->addWidget(btnBox1, 0, 0, Qt::AlignTop);

    gpLive = new LiveUpdateGroup({"Live update setup",
                                  nullptr,
                                  {{"Tournament logo:", "edLogo", &pref::kLiveTourLogo}},
                                  "Indicate tournament is 'Final'",
                                  false,
                                  nullptr,
                                  "Send &live tournament update (FTP)",
                                  "&View tournament update Html"},
                                 tbReports);
    connect(gpLive, &LiveUpdateGroup::sendClicked, this, &TformTourEntry::btnLiveClick);
    connect(gpLive, &LiveUpdateGroup::viewClicked, this, &TformTourEntry::btnLiveViewClick);
    grid->addWidget(gpLive, 0, 1, 2, 1, Qt::AlignTop);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(2, 1);
}

void TformTourEntry::BuildBottom() {
    auto* bottom = new QHBoxLayout;
    lblColPrompt = new QLabel(this);
    lblColPrompt->setObjectName("lblColPrompt");
    lblColPrompt->setMinimumWidth(300);
    // Room for the two lines of a hint, so the buttons do not move.
    lblColPrompt->setFixedHeight(2 * lblColPrompt->fontMetrics().lineSpacing() + 4);
    btnDone = NewButton(this, "D&one", "btnDone");
    btnApply = NewButton(this, "&Apply", "btnApply");
    btnCancel = NewButton(this, "&Cancel", "btnCancel");
    btnHelp = NewButton(this, "&Help", "btnHelp");
    bottom->addWidget(lblColPrompt, 1);
    bottom->addWidget(btnDone);
    bottom->addWidget(btnApply);
    bottom->addWidget(btnCancel);
    bottom->addWidget(btnHelp);
    static_cast<QVBoxLayout*>(layout())->addLayout(bottom);
    connect(btnDone, &QPushButton::clicked, this, &TformTourEntry::btnDoneClick);
    connect(btnApply, &QPushButton::clicked, this, &TformTourEntry::btnApplyClick);
    connect(btnCancel, &QPushButton::clicked, this, &TformTourEntry::btnCancelClick);
    connect(btnHelp, &QPushButton::clicked, this, &TformTourEntry::btnHelpClick);
}

// ---------------------------------------------------------------- binding

void TformTourEntry::BindTournament(MoxtnGame* match) {
    game = match;
    currentTeamId.clear();
    if (!game) return;
    game->SortTourTeams();
    game->SortTourPlayersByCode();
    if (entry_) {
        entry_->SetTournamentGrids(this);
        // Fills that window and, through it, this window's flags and grids.
        entry_->BindGame(game, true);
    } else {
        TournamentToGrids();
    }
    CopyIdentFromEntry();
    ShowResultTabs();
    FillTeamsList();
    // Another tournament's players: no row of the last one stays marked.
    for (QListWidget* list :
         {lbTourRoster, static_cast<QListWidget*>(lbSinglesRoster), static_cast<QListWidget*>(lbDoublesRoster)})
        list->clear();
    FillTourRoster();
    LoadLiveSettings();
    lblColPrompt->clear();
    changeCount = 0;
}

void TformTourEntry::EditTournament(MoxtnGame* match) {
    BindTournament(match);
    // The window opens with the first field of its page focused.
    platform::FocusFirstField(pgResults->currentWidget());
    exec();
}

void TformTourEntry::ShowPage(const char* tabName) {
    if (auto* page = findChild<QWidget*>(tabName)) {
        const int index = pgResults->indexOf(page);
        if (index >= 0) pgResults->setCurrentIndex(index);
    }
}

void TformTourEntry::ShowResultTabs() {
    const Sport sport(cbSquash->isChecked(), cbSandvb->isChecked());
    ShowPageTab(pgResults, tbDoubles, sport.ShowsDoubles());
    ShowPageTab(pgResults, tbSingles, sport.ShowsSingles());
}

void TformTourEntry::CopyIdentFromEntry() {
    if (!entry_) return;
    for (const char* name : kIdentEdits)
        if (auto* from = entry_->findChild<QLineEdit*>(name)) findChild<QLineEdit*>(name)->setText(from->text());
}

void TformTourEntry::CopyIdentToEntry() {
    if (!entry_) return;
    for (const char* name : kIdentEdits)
        if (auto* to = entry_->findChild<QLineEdit*>(name)) to->setText(findChild<QLineEdit*>(name)->text());
}

// Leaving a live edit writes its text, as typed, to the directory INI; the
// settings count no change of the tournament.
void TformTourEntry::LoadLiveSettings() { gpLive->ReadSettings(); }

// ---------------------------------------------------------------- grids <-> match

void TformTourEntry::TournamentToGrids() {
    if (!game) return;
    cbSquash->setChecked(game->squash != 0);
    cbSandvb->setChecked(game->sandvb != 0);
    cbIndWlt->setChecked(game->indwlt != 0);
    TourGridText singles(false);
    TourGridText doubles(true);
    SinglesToTourGrid(*game, singles);
    DoublesToTourGrid(*game, doubles);
    sgSingles->SetText(singles);
    sgDoubles->SetText(doubles);
}

bool TformTourEntry::SetCellsTaken() {
    if (refusing_) return false;
    for (TTourGrid* grid : {sgSingles, sgDoubles}) {
        // The lines of a kind the sport does not play are not shown to be
        // corrected (a refused cell there stores 0 games).
        QWidget* page = grid->IsDoubles() ? tbDoubles : tbSingles;
        if (!pgResults->isTabVisible(pgResults->indexOf(page))) continue;
        const TourGridText text = grid->Text();
        const std::optional<GridCell> refused = RefusedTourSetCell(text);
        if (!refused) continue;
        refusing_ = true;
        ShowMessage(SetCellRefusalText(text.Cell(refused->column, refused->row), SetCellGrid::kTournamentGrid));
        pgResults->setCurrentWidget(page);
        grid->setFocus(Qt::OtherFocusReason);
        grid->EditCell(refused->column, refused->row);
        refusing_ = false;
        return false;
    }
    return true;
}

bool TformTourEntry::GridsToTournament() {
    if (!game) return true;
    // A score the grid would store as something else is corrected first.
    if (!SetCellsTaken()) return false;
    TourGridToSingles(sgSingles->Text(), *game);
    TourGridToDoubles(sgDoubles->Text(), *game);
    if (entry_) {
        // Shows the stored lines in their normal form again (through the
        // results-entry window, which refills this window's grids).
        entry_->LoadGameToForm();
        CopyIdentToEntry();
    } else {
        TournamentToGrids();
    }
    return true;
}

// ---------------------------------------------------------------- changes, apply, close

void TformTourEntry::SomethingChanged() { ++changeCount; }

bool TformTourEntry::ApplyTournament() {
    if (!game || !entry_) return false;
    // The grids and the identification reach the results-entry window even
    // when no focus change stored them (a key or a call from code).
    if (!GridsToTournament()) return false;
    const bool saved = entry_->ApplyChanges(changeCount != 0);
    if (saved) changeCount = 0;
    // A tournament read again because its file was changed is shown as it
    // is now.
    if (!saved && game->ChangedSinceRead()) BindTournament(game);
    return saved;
}

void TformTourEntry::btnApplyClick() {
    (void)ApplyTournament();  // a tournament not saved says why, and the change count stays
}

void TformTourEntry::btnDoneClick() {
    // A refused set cell stays open for correction.
    if (!SetCellsTaken()) return;
    if (!ApplyTournament() && game->ChangedSinceRead()) return;
    close();
}

void TformTourEntry::btnCancelClick() {
    if (changeCount != 0 && AskBeforeDestroying("Cancel changes?", "Results entry") != MsgYes) return;
    changeCount = 0;
    close();
}

void TformTourEntry::closeEvent(QCloseEvent* event) {
    if (changeCount != 0) {
        if (AskBeforeDestroying("Cancel changes?", "Results entry") != MsgYes) {
            event->ignore();
            return;
        }
        changeCount = 0;
    }
    QDialog::closeEvent(event);
}

void TformTourEntry::keyPressEvent(QKeyEvent* event) {
    if (!HandleEntryWindowKey(event, [this] { btnCancelClick(); })) QDialog::keyPressEvent(event);
}

void TformTourEntry::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    platform::CentreOver(this, owner_);
}

void TformTourEntry::btnHelpClick() { ShowHelpFile(kTournamentHelpFileName); }

// ---------------------------------------------------------------- identification

void TformTourEntry::edGameIdExit() {
    // The agreement reaches the save, which the results-entry window makes.
    CheckMatchIdEdit(edGameId, game, entry_ ? entry_->AgreedReplacement() : agreedReplaceId_);
}

void TformTourEntry::cbSquashClick() {
    if (game) game->squash = cbSquash->isChecked() ? 1 : 0;
    SomethingChanged();
    ShowResultTabs();
}

void TformTourEntry::cbSandvbClick() {
    if (game) game->sandvb = cbSandvb->isChecked() ? 1 : 0;
    SomethingChanged();
    ShowResultTabs();
}

void TformTourEntry::cbIndWltClick() {
    if (game) game->indwlt = cbIndWlt->isChecked() ? 1 : 0;
    SomethingChanged();
}

void TformTourEntry::pgResultsExit() {
    lblColPrompt->clear();
    (void)GridsToTournament();  // a refused cell is shown with its message
}

void TformTourEntry::FocusChanged(QWidget* old, QWidget* now) {
    // Only moves between controls of this window count: not to a message
    // box, a popup menu or another window.
    if (!isVisible() || !Within(old, this) || !Within(now, this)) return;
    if (Within(old, sgSingles) && !Within(now, sgSingles)) return sgSinglesExit();
    if (Within(old, sgDoubles) && !Within(now, sgDoubles)) return sgDoublesExit();
    if (Within(old, pgResults) && !Within(now, pgResults)) pgResultsExit();
}

// ---------------------------------------------------------------- reports and live page

void TformTourEntry::btnBox1Click() {
    // The report would show the tournament without a set cell still to
    // correct.
    if (!game || !GridsToTournament()) return;
    // A tournament not saved says why; the report shows it as the window
    // holds it.
    if (changeCount != 0) (void)ApplyTournament();
    // A report that is not written says so in a message.
    (void)WriteAndShowMatchReport(this, *game, WriteBoxScore, "game.box", "Results");
}

void TformTourEntry::btnLiveClick() {
    if (!game || !GridsToTournament()) return;
    if (changeCount != 0) (void)ApplyTournament();  // as for a report: the page shows it as held
    SendLiveUpdate(*game, gpLive->PageOptions(), gpLive->Ftp());
}

void TformTourEntry::btnLiveViewClick() {
    if (!game || !GridsToTournament()) return;
    if (changeCount != 0) (void)ApplyTournament();  // as for a report: the page shows it as held
    ViewLiveUpdate(*game, gpLive->PageOptions());
}

// ---------------------------------------------------------------- result grids

namespace {

const QColor kHeadingLineColour(192, 192, 192);
const QColor kOddLineColour(203, 217, 254);

// The system's tooltip background, which even lines take.
QColor clInfoBk() { return QToolTip::palette().color(QPalette::ToolTipBase); }

bool LeftAligned(bool doubles, int column) {
    return column == kTourTeamColumn || column == kTourPlayerColumn || (doubles && column == kTourPlayerColumn + 1);
}

}  // namespace

// A line's two rows share its colour: silver for a heading line, else even
// and odd lines alternate. Text in the round cell of a line's second row
// belongs nowhere: it is removed (a heading line keeps it).
void TformTourEntry::DrawResultCell(TTourGrid* grid, QPainter* canvas, int column, int row, const QRect& rect) {
    const int line = GridRowToLine(row);
    const bool heading = grid->CellText(kTourRoundColumn, LineFirstRow(line)) == kHeadingRound;
    std::string text = grid->CellText(column, row);
    if (column == kTourRoundColumn && GridRowHalf(row) == 1 && !heading && !text.empty()) {
        grid->SetCellText(column, row, "");
        text.clear();
    }
    canvas->fillRect(rect, heading ? kHeadingLineColour : (line % 2 == 0 ? clInfoBk() : kOddLineColour));
    QFont bold = grid->font();
    bold.setBold(true);
    canvas->setFont(bold);
    canvas->setPen(grid->palette().color(QPalette::ToolTipText));
    const Qt::Alignment align =
        (LeftAligned(grid->IsDoubles(), column) ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
    canvas->drawText(rect.adjusted(2, 2, -4, 0), align, ToQString(text));
}

void TformTourEntry::sgSinglesDrawCell(QPainter* canvas, int column, int row, const QRect& rect) {
    DrawResultCell(sgSingles, canvas, column, row, rect);
}

void TformTourEntry::sgDoublesDrawCell(QPainter* canvas, int column, int row, const QRect& rect) {
    DrawResultCell(sgDoubles, canvas, column, row, rect);
}

// The round cell of a line's second row is refused for the team cell.
GridCell TformTourEntry::SelectResultCell(TTourGrid* grid, int column, int row) {
    const GridCell to = TourSelectCell({column, row});
    lblColPrompt->setText(ColumnHint(grid->IsDoubles(), to.column).replace('\r', '\n'));
    return to;
}

GridCell TformTourEntry::sgSinglesSelectCell(int column, int row) { return SelectResultCell(sgSingles, column, row); }

GridCell TformTourEntry::sgDoublesSelectCell(int column, int row) { return SelectResultCell(sgDoubles, column, row); }

std::optional<GridCell> TformTourEntry::ResultGridKey(TTourGrid* grid, int key, Qt::KeyboardModifiers shift) {
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab) return std::nullopt;
    const GridCell from = grid->Current();
    // A grid without a current cell starts at the round cell of line 0.
    if (from.row < kTourHeadRows) return GridCell{kTourRoundColumn, kTourHeadRows};
    const bool backward = key == Qt::Key_Backtab || (shift & Qt::ShiftModifier);
    return TourTabMove(from, backward, grid->rowCount() + kTourHeadRows, grid->columnCount());
}

bool TformTourEntry::LeaveResultCell(TTourGrid* grid, GridCell cell) {
    const TourGridText layout(grid->IsDoubles());
    if (refusing_ || cell.column < layout.FirstSetColumn() || cell.column >= layout.NatRankColumn()) return true;
    const std::string text = grid->CellText(cell.column, cell.row);
    if (ParseTourSetCell(text)) return true;
    ShowMessage(SetCellRefusalText(text, SetCellGrid::kTournamentGrid));
    return false;
}

std::optional<GridCell> TformTourEntry::sgSinglesKeyDown(int key, Qt::KeyboardModifiers shift) {
    return ResultGridKey(sgSingles, key, shift);
}

std::optional<GridCell> TformTourEntry::sgDoublesKeyDown(int key, Qt::KeyboardModifiers shift) {
    return ResultGridKey(sgDoubles, key, shift);
}

// Typing is a change; nothing is stored until the grids are.
void TformTourEntry::sgSinglesSetEditText(int, int) { SomethingChanged(); }

void TformTourEntry::sgDoublesSetEditText(int, int) { SomethingChanged(); }

void TformTourEntry::sgSinglesExit() {
    lblColPrompt->clear();
    (void)GridsToTournament();  // a refused cell is shown with its message
}

void TformTourEntry::sgDoublesExit() {
    lblColPrompt->clear();
    (void)GridsToTournament();  // a refused cell is shown with its message
}

// The roster lists of this window are plain list boxes; the tabbed lists of
// the results-entry window carry line-up items, not roster entries.
bool TformTourEntry::sgSinglesDragOver(QObject* source) {
    return qobject_cast<QListWidget*>(source) != nullptr && !qobject_cast<TRzTabbedListBox*>(source);
}

bool TformTourEntry::sgDoublesDragOver(QObject* source) { return sgSinglesDragOver(source); }

void TformTourEntry::RosterDblClick(TTourGrid* grid, QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    if (!item || !item->isSelected()) return;
    const GridCell cell = grid->Current();
    if (cell.row < kTourHeadRows) return;
    TourGridText text = grid->Text();
    const RosterFill fill = FillFromRoster(text, cell, FromQString(item->text()));
    if (!fill.filled) {
        if (!fill.error.empty()) ShowMessage(fill.error);
        return;
    }
    grid->SetText(text);
    grid->SetCurrent(fill.cursor);
    // A fill changes the lines as typing does: Cancel asks, Apply saves.
    SomethingChanged();
}

void TformTourEntry::lbSinglesRosterDblClick() { RosterDblClick(sgSingles, lbSinglesRoster); }

void TformTourEntry::lbDoublesRosterDblClick() { RosterDblClick(sgDoubles, lbDoublesRoster); }

void TformTourEntry::DropRosterEntry(TTourGrid* grid, int row, bool toPlayer2, const QString& entry) {
    TourGridText text = grid->Text();
    if (!DropFromRoster(text, row, toPlayer2, FromQString(entry))) return;
    grid->SetText(text);
    SomethingChanged();
}

void TformTourEntry::sgSinglesDragDrop(int row, bool toPlayer2, const QString& entry) {
    DropRosterEntry(sgSingles, row, toPlayer2, entry);
}

void TformTourEntry::sgDoublesDragDrop(int row, bool toPlayer2, const QString& entry) {
    DropRosterEntry(sgDoubles, row, toPlayer2, entry);
}

namespace {
enum LineOp { kInsertBlank, kInsertHeading, kDeleteLine };
}

void TformTourEntry::LineOperation(TTourGrid* grid, int operation) {
    if (!game) return;
    const GridCell cell = grid->Current();
    if (cell.row < kTourHeadRows) return;
    const int line = GridRowToLine(cell.row);
    // The lines are filled again from the match: a refused cell would be lost.
    if (!GridsToTournament()) return;
    if (operation == kDeleteLine)
        DeleteTourLine(*game, grid->IsDoubles(), line);
    else
        InsertTourLine(*game, grid->IsDoubles(), line, operation == kInsertHeading);
    TournamentToGrids();
    if (operation == kInsertHeading) grid->SetCurrent({kTourPlayerColumn, cell.row});
}

void TformTourEntry::SinglesInsertBlankClick() { LineOperation(sgSingles, kInsertBlank); }
void TformTourEntry::SinglesInsertHeadingClick() { LineOperation(sgSingles, kInsertHeading); }
void TformTourEntry::SinglesDeleteLineClick() { LineOperation(sgSingles, kDeleteLine); }
void TformTourEntry::DoublesInsertBlankClick() { LineOperation(sgDoubles, kInsertBlank); }
void TformTourEntry::DoublesInsertHeadingClick() { LineOperation(sgDoubles, kInsertHeading); }
void TformTourEntry::DoublesDeleteLineClick() { LineOperation(sgDoubles, kDeleteLine); }

void TformTourEntry::SetRosterColumns(int columns) {
    lbSinglesRoster->SetColumns(columns);
    lbDoublesRoster->SetColumns(columns);
}

void TformTourEntry::btnColSingles3Click() { SetRosterColumns(3); }
void TformTourEntry::btnColSingles4Click() { SetRosterColumns(4); }
void TformTourEntry::btnColSingles5Click() { SetRosterColumns(5); }
void TformTourEntry::btnColSingles6Click() { SetRosterColumns(6); }

// ---------------------------------------------------------------- headings

void TformTourEntry::GenerateTournamentHeadings(TTourGrid* grid) {
    if (AskBeforeDestroying(
            "Generating these headings will completly overwrite all of the results lines on this page.  Continue?",
            "Generate headings") != MsgYes)
        return;
    TourGridText text = grid->Text();
    GenerateHeadings(HeadingsDialog()->Layout(), text);
    grid->SetText(text);
}

TformTourHdg* TformTourEntry::HeadingsDialog() {
    if (headingsDialog_) return headingsDialog_;
    if (formTourHdg) return formTourHdg;
    // Without the program's dialog (the tests) the window keeps one of its
    // own, so what was typed stays for the next use as well.
    if (!ownHeadings_) ownHeadings_ = std::make_unique<TformTourHdg>(this);
    return ownHeadings_.get();
}

void TformTourEntry::SinglesGenHdgsClick() {
    if (RunHeadingsDialog(HeadingsDialog())) GenerateTournamentHeadings(sgSingles);
}

void TformTourEntry::DoublesGenHdgsClick() {
    if (RunHeadingsDialog(HeadingsDialog())) GenerateTournamentHeadings(sgDoubles);
}

// The "Hdgs" buttons do what the popup menus' "Generate headings" does.
void TformTourEntry::btnSinglesHeadingsClick() { SinglesGenHdgsClick(); }

void TformTourEntry::btnDoublesHeadingsClick() { DoublesGenHdgsClick(); }

}  // namespace moxtn
