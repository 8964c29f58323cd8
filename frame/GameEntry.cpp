/*
 * Runs the results-entry window: builds its tabs, shows a match in them, and stores and saves what
 * the user changed. EditGame binds a match, which loads it into the widgets, and then runs the
 * dialog; edits raise changeCount, and Apply, closing, reports and the live page go through
 * ApplyChanges while that count is not 0. ApplyChanges moves the widgets into the match with
 * StoreFormToGame, asks before replacing another or a damaged file, and saves. In the match's
 * paired fields index 1 is the home team and index 0 the visitors. A tournament uses the same
 * window for its general fields but hands its results to tourGrids_.
 */
#include "frame/GameEntry.h"
#include "frame/EntryWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>

#include "common/StrUtils.h"
#include "common/ToInt.h"
#include "frame/DetailsForms.h"
#include "frame/FormShells.h"
#include "frame/LineGrid.h"
#include "frame/LiveUpdateGroup.h"
#include "frame/MoxWidgets.h"
#include "frame/ReportCommands.h"
#include "frame/UpperCaseEdit.h"
#include "match/EntryGrids.h"
#include "match/MoxtnGame.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/FileAsRead.h"
#include "platform/core/Files.h"
#include "platform/qt/CommandKeys.h"
#include "platform/qt/FocusKeys.h"
#include "platform/qt/LimitedEdit.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TabbedListBox.h"
#include "platform/qt/WindowRules.h"
#include "season/MoxConfiguration.h"
#include "season/SeasonFileNames.h"
#include "stats/Season.h"
#include "web/LiveHandOff.h"
#include "web/LivePages.h"

namespace moxtn {

TformGameEntry* formGameEntry = nullptr;

namespace {

// The line breaks and trailing blanks are part of the text, which is laid out by hand for the
// label that shows it.
const char* const kLiveNote =
    "Note: To update the Team Scores,  \nClick on the \">>>\" button for each\nmatch on the Singles/Doubles      "
    "\nresults entry and fill in the     \n\"Order of finish\" when complete.    ";

std::string Text(const QLineEdit* edit) { return FromQString(edit->text()); }
void SetText(QLineEdit* edit, std::string_view text) { edit->setText(ToQString(text)); }

// A rank below 1 means unranked and shows as an empty edit instead of "0"; 12 shows as "12".
std::string RankText(int rank) { return rank < 1 ? std::string() : std::to_string(rank); }

}  // namespace

// The dialog gets no Qt parent; the owner is kept only as the window to centre over.
// ConnectCounters, SetupGrids and the shortcuts use the widgets the Build calls create, so they
// come after them.
TformGameEntry::TformGameEntry(QWidget* owner) : MoxForm<QDialog>(nullptr), owner_(owner) {
    setObjectName("formGameEntry");
    setWindowTitle("MOX Tennis - Results entry");
    auto* layout = new QVBoxLayout(this);
    pgResults = new QTabWidget(this);
    pgResults->setObjectName("pgResults");
    layout->addWidget(pgResults);
    BuildIdentTab();
    BuildInfoTab();
    BuildResultsTab(false);
    BuildResultsTab(true);
    BuildReportsTab();
    BuildBottom();
    ConnectCounters();
    SetupGrids(false);
    gpLive->ReadSettings();
    connect(qApp, &QApplication::focusChanged, this, &TformGameEntry::FocusChanged);
    // Alt+1 to Alt+9 jump to a line grid of the results page in front. The key codes of the digits
    // follow each other, so Key_0 + 3 is the 3 key.
    for (int digit = 1; digit <= 9; ++digit) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | static_cast<Qt::Key>(Qt::Key_0 + digit)), this);
        connect(shortcut, &QShortcut::activated, this, [this, digit] {
            const int n = AltDigitGridNumber(pgResults->currentWidget() == tbSinglesResults,
                                             pgResults->currentWidget() == tbDoublesResults, digit);
            // The grid number counts from 1 and 0 means that the digit has no grid on this page,
            // so this test also keeps n - 1 from becoming -1.
            if (n == 0) return;
            TStringGrid* grid = pgResults->currentWidget() == tbSinglesResults ? sgSingles[n - 1] : sgDoubles[n - 1];
            // A grid that is hidden at the moment must not take the focus, or typing would go
            // where the user cannot see it.
            if (!grid->isVisible()) return;
            grid->setFocus(Qt::ShortcutFocusReason);
        });
    }
}

TformGameEntry::~TformGameEntry() = default;

// ---------------------------------------------------------------- building

void TformGameEntry::BuildIdentTab() {
    // Made without a parent because addTab gives the page to the tab widget, which then owns it.
    tbIdent = new QWidget;
    tbIdent->setObjectName("tbIdent");
    pgResults->addTab(tbIdent, "&Match identification");
    auto* grid = new QGridLayout(tbIdent);

    grid->addWidget(new QLabel("Match ID:"), 0, 0);
    edGameId = NewLimitedEdit(tbIdent, "edGameId", 8, 100);
    edGameId->setToolTip("Choose an identifier for this match (for example, '05MAR', '0503', etc.)");
    TypeInUpperCase(edGameId);
    grid->addWidget(edGameId, 0, 1, Qt::AlignLeft);
    rgDualTour = new MoxRadioGroup("Match type", {"Dual match", "Tournament"}, tbIdent);
    rgDualTour->setObjectName("rgDualTour");
    grid->addWidget(rgDualTour, 0, 2, 2, 1, Qt::AlignTop);

    gpMatchTeams = new QGroupBox("Teams", tbIdent);
    gpMatchTeams->setObjectName("gpMatchTeams");
    auto* teams = new QGridLayout(gpMatchTeams);
    btnHome = NewButton(gpMatchTeams, "Select &HOME team", "btnHome");
    btnHome->setToolTip("Select the home team for this match");
    btnVisitor = NewButton(gpMatchTeams, "Select &VISITOR team", "btnVisitor");
    btnVisitor->setToolTip("Select the visiting team for this match");
    lblHomeId = new QLabel(gpMatchTeams);
    lblHomeId->setObjectName("lblHomeId");
    lblVisId = new QLabel(gpMatchTeams);
    lblVisId->setObjectName("lblVisId");
    QFont bold = lblHomeId->font();
    bold.setBold(true);
    lblHomeId->setFont(bold);
    lblVisId->setFont(bold);
    // The width on the home label holds the column open for both ids, since the visitor's label
    // shares it; without it the column would shrink to nothing while no team is chosen.
    lblHomeId->setMinimumWidth(70);
    edHomeName = NewLimitedEdit(gpMatchTeams, "edHomeName", 30, 220);
    edVisName = NewLimitedEdit(gpMatchTeams, "edVisName", 30, 220);
    teams->addWidget(new QLabel("Team W-L records:"), 0, 3);
    teams->addWidget(new QLabel("Rankings"), 0, 4, 1, 2, Qt::AlignHCenter);
    teams->addWidget(new QLabel("Nation"), 1, 4);
    teams->addWidget(new QLabel("Region"), 1, 5);
    edHomeRecord = NewLimitedEdit(gpMatchTeams, "edHomeRecord", 20, 110);
    edVisRecord = NewLimitedEdit(gpMatchTeams, "edVisRecord", 20, 110);
    edHrank = NewLimitedEdit(gpMatchTeams, "edHrank", 4, 45);
    edVrank = NewLimitedEdit(gpMatchTeams, "edVrank", 4, 45);
    edHrankReg = NewLimitedEdit(gpMatchTeams, "edHrankReg", 4, 45);
    edVrankReg = NewLimitedEdit(gpMatchTeams, "edVrankReg", 4, 45);
    for (QLineEdit* e : {edHomeRecord, edVisRecord, edHrank, edVrank, edHrankReg, edVrankReg})
        e->setToolTip("Enter the team W-L records after this match");
    teams->addWidget(btnHome, 2, 0);
    teams->addWidget(lblHomeId, 2, 1);
    teams->addWidget(edHomeName, 2, 2);
    teams->addWidget(edHomeRecord, 2, 3);
    teams->addWidget(edHrank, 2, 4);
    teams->addWidget(edHrankReg, 2, 5);
    teams->addWidget(btnVisitor, 3, 0);
    teams->addWidget(lblVisId, 3, 1);
    teams->addWidget(edVisName, 3, 2);
    teams->addWidget(edVisRecord, 3, 3);
    teams->addWidget(edVrank, 3, 4);
    teams->addWidget(edVrankReg, 3, 5);
    grid->addWidget(gpMatchTeams, 2, 0, 1, 3);

    gpTourName = new QGroupBox("Tournament name:", tbIdent);
    gpTourName->setObjectName("gpTourName");
    auto* tour = new QHBoxLayout(gpTourName);
    edTourName = NewLimitedEdit(gpTourName, "edTourName", 40, 320);
    tour->addWidget(edTourName);
    grid->addWidget(gpTourName, 3, 0, 1, 3);

    auto* notes = new QGroupBox("Box score notes", tbIdent);
    auto* nl = new QVBoxLayout(notes);
    // Loading and storing run over kNotes entries of this array, so a change of that number needs
    // the same number of edits here.
    for (int i = 0; i < 4; ++i) {
        edGameNotes[i] = NewLimitedEdit(notes, ("edGameNotes" + std::to_string(i + 1)).c_str(), 80, 0);
        nl->addWidget(edGameNotes[i]);
    }
    grid->addWidget(notes, 4, 0, 1, 3);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(3, 1);
}

void TformGameEntry::BuildInfoTab() {
    tbInfo = new QWidget;
    tbInfo->setObjectName("tbInfo");
    pgResults->addTab(tbInfo, "&General info");
    auto* grid = new QGridLayout(tbInfo);

    int r = 0;
    auto* general = BuildDateSiteGroup(tbInfo, "Date and site",
                                       {edGameDate, edTimeStart, edSiteLocation, edSiteArena, edSchedNote}, r);
    // The cast is not checked: it relies on the date and site group having a QGridLayout. The two
    // venue boxes are added to that same layout, with r counting their rows on.
    auto* gl = static_cast<QGridLayout*>(general->layout());
    cbSquash = NewBox(general, "Squash venue", "cbSquash");
    cbSandvb = NewBox(general, "Beach VB venue", "cbSandvb");
    gl->addWidget(cbSquash, r++, 1);
    gl->addWidget(cbSandvb, r++, 1);
    grid->addWidget(general, 0, 0, 2, 1, Qt::AlignTop);

    gpOfficials = new QGroupBox("Officials", tbInfo);
    gpOfficials->setObjectName("gpOfficials");
    auto* ol = new QGridLayout(gpOfficials);
    edOfficial1 = NewLimitedEdit(gpOfficials, "edOfficial1", 20, 160);
    edOfficial1->setToolTip("Name of the primary official");
    edOfficial2 = NewLimitedEdit(gpOfficials, "edOfficial2", 20, 160);
    edOfficial3 = NewLimitedEdit(gpOfficials, "edOfficial3", 20, 160);
    auto* lbl2 = new QLabel("2nd:");
    auto* lbl3 = new QLabel("3rd:");
    ol->addWidget(new QLabel("1:"), 0, 0);
    ol->addWidget(edOfficial1, 0, 1);
    ol->addWidget(lbl2, 1, 0);
    ol->addWidget(edOfficial2, 1, 1);
    ol->addWidget(lbl3, 2, 0);
    ol->addWidget(edOfficial3, 2, 1);
    // The second and third officials are hidden but still loaded and stored like the first, so
    // names a match already holds come through a save.
    for (QWidget* w : std::initializer_list<QWidget*>{lbl2, lbl3, edOfficial2, edOfficial3}) w->hide();
    grid->addWidget(gpOfficials, 0, 1, Qt::AlignTop);

    gpIndicators = new QGroupBox("Match indicators", tbInfo);
    gpIndicators->setObjectName("gpIndicators");
    auto* il = new QVBoxLayout(gpIndicators);
    cbConfGame = NewBox(gpIndicators, "Conference/league", "cbConfGame", "Flag this as a conference match");
    cbNeutralSite = NewBox(gpIndicators, "Neutral site", "cbNeutralSite", "Flag this as a neutral site match");
    cbForceHome = NewBox(gpIndicators, "Visitor as home team", "cbForceHome",
                         "Force the visitors to be treated as the home team for W-L record purposes");
    // Hidden, yet still loaded and stored, so a match that carries this flag keeps it.
    cbForceHome->hide();
    cbPostSeason = NewBox(gpIndicators, "Post season", "cbPostSeason", "Flag this as a post-season match");
    cbRegionGame = NewBox(gpIndicators, "Regional", "cbRegionGame", "Flag this as a regional match");
    // This box and the next exclude each other; their click handlers clear the one when the other
    // is set.
    cbDoublesOne = NewBox(gpIndicators, "Doubles as one decision", "cbDoublesOne",
                          "Count doubles matches as a single W-L decision");
    cbDoublesTwo =
        NewBox(gpIndicators, "Doubles = 2 points", "cbDoublesTwo", "Count one doubles match as 2 team points");
    cbSuspended = NewBox(gpIndicators, "Suspended match (no team W-L)", "cbSuspended",
                         "Count individual W-L but no team W-L for match");
    for (QCheckBox* b :
         {cbConfGame, cbNeutralSite, cbForceHome, cbPostSeason, cbRegionGame, cbDoublesOne, cbDoublesTwo, cbSuspended})
        il->addWidget(b);
    grid->addWidget(gpIndicators, 1, 1, Qt::AlignTop);

    gpWrapup = new QGroupBox("Game wrapup", tbInfo);
    gpWrapup->setObjectName("gpWrapup");
    auto* wl = new QGridLayout(gpWrapup);
    edTimeDuration = NewLimitedEdit(gpWrapup, "edTimeDuration", 8, 70);
    edAttend = NewLimitedEdit(gpWrapup, "edAttend", 6, 70);
    wl->addWidget(new QLabel("Length of event:"), 0, 0);
    wl->addWidget(edTimeDuration, 0, 1);
    wl->addWidget(new QLabel("Attendance:"), 1, 0);
    wl->addWidget(edAttend, 1, 1);
    grid->addWidget(gpWrapup, 2, 0, Qt::AlignTop);

    gpForfeits = new QGroupBox("Forfeits", tbInfo);
    gpForfeits->setObjectName("gpForfeits");
    auto* fl = new QGridLayout(gpForfeits);
    cboForfeitBy = new QComboBox(gpForfeits);
    cboForfeitBy->setObjectName("cboForfeitBy");
    // The order is fixed by the match: loading maps 'V' to index 1 and 'H' to index 2, and storing
    // picks the letter by the index. A new entry must be added in both places.
    cboForfeitBy->addItems({"No forfeit", "Forfeit by visitors", "Forfeit by home team"});
    cbForfeitKeep = NewBox(gpForfeits, "Keep stats for this forfeited event", "cbForfeitKeep");
    lblForfeitScore = new QLabel("Official score:");
    lblForfeitVis = new QLabel("Visitor:");
    lblForfeitHome = new QLabel("Home:");
    edForfeitScore1 = NewLimitedEdit(gpForfeits, "edForfeitScore1", 0, 45);
    edForfeitScore2 = NewLimitedEdit(gpForfeits, "edForfeitScore2", 0, 45);
    fl->addWidget(cboForfeitBy, 0, 0, 1, 4);
    fl->addWidget(cbForfeitKeep, 1, 0, 1, 4);
    fl->addWidget(lblForfeitScore, 2, 0);
    fl->addWidget(lblForfeitVis, 2, 1);
    fl->addWidget(edForfeitScore1, 2, 2);
    fl->addWidget(lblForfeitHome, 3, 1);
    fl->addWidget(edForfeitScore2, 3, 2);
    grid->addWidget(gpForfeits, 2, 1, Qt::AlignTop);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
}

// Builds either results page with the same steps; doubles chooses the grids, the lists and the
// members that receive them. The roster lists are connected last, since the connecting methods use
// the headers and lists made just before.
void TformGameEntry::BuildResultsTab(bool doubles) {
    QWidget* page = AddResultsPage(pgResults, doubles ? "tbDoublesResults" : "tbSinglesResults", doubles);
    (doubles ? tbDoublesResults : tbSinglesResults) = page;
    auto* row = new QHBoxLayout(page);
    BuildLineGrids(page, row, doubles);
    auto* side = new QVBoxLayout;
    row->addLayout(side, 1);
    BuildRosterLists(page, side, doubles);
    if (doubles)
        ConnectDoublesRosterLists();
    else
        ConnectSinglesRosterLists();
}

// The line grids of a results page, each with its ">>>" details button.
void TformGameEntry::BuildLineGrids(QWidget* page, QBoxLayout* row, bool doubles) {
    // The grids stand at the places their layout gives them.
    auto* area = new QWidget(page);
    // The height set by the next call replaces the one given here, and the width of 420 stays: 6 *
    // 84 + 4 = 508 for doubles and 10 * 50 + 4 = 504 for singles. The grids are plain children of
    // this area without a layout, so the area needs a size of its own.
    area->setMinimumSize(420, doubles ? 3 * 120 + 10 : 6 * 64 + 10);
    area->setMinimumHeight(doubles ? 6 * 84 + 4 : 10 * 50 + 4);
    row->addWidget(area, 0, Qt::AlignTop);
    const int count = doubles ? kDoublesFlights : kSinglesFlights;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i + 1);
        auto* grid = new TStringGrid(doubles ? kDoublesGridRows : kSinglesGridRows, area);
        grid->setObjectName((doubles ? "sgDoubles" : "sgSingles") + QString::fromStdString(n));
        auto* details = NewButton(area, ">>>", ((doubles ? "btnD" : "btnS") + n).c_str());
        details->setToolTip("Details of this line: records, rankings, order of finish, tie-breaks (F4 in the grid)");
        // Reached by Tab after its grid, but a click leaves the focus where
        // it is.
        details->setFocusPolicy(Qt::TabFocus);
        grid->dragOver = [this](QObject* source, const QMimeData* data) { return sgSingles1DragOver(source, data); };
        WireLineGrid(doubles, i, grid, details);
        AddGridKeys(grid, details);
        // Mouse events of a scrolling view arrive at its viewport and not at the view itself, so
        // the filter has to sit there.
        grid->viewport()->installEventFilter(this);
    }
}

// Hands a line grid and its details button their handlers: the singles
// grids' or the doubles grids'.
void TformGameEntry::WireLineGrid(bool doubles, int index, TStringGrid* grid, QPushButton* details) {
    (doubles ? sgDoubles[index] : sgSingles[index]) = grid;
    (doubles ? btnD[index] : btnS[index]) = details;
    // A cell still being edited is committed first, so that the details dialog works on the line
    // as the user sees it. The dialogs count lines from 1. Their pointers are tested because
    // CreateApplicationForms makes this window before them and DestroyApplicationForms frees them
    // before it.
    connect(details, &QPushButton::clicked, this, [this, doubles, index] {
        if (doubles) {
            sgDoubles[index]->CommitEdit();
            if (formDoublesDetails) formDoublesDetails->EditDoublesDetails(index + 1);
        } else {
            sgSingles[index]->CommitEdit();
            if (formSinglesDetails) formSinglesDetails->EditSinglesDetails(index + 1);
        }
    });
    // The singles or doubles variant of each handler is picked once here as a member pointer. All
    // grids of a kind share the handler, so the lambdas below pass the grid along to tell it which
    // line it serves. The odd numbers in the handler names do not limit them to that grid.
    const auto draw = doubles ? &TformGameEntry::sgDoubles1DrawCell : &TformGameEntry::sgSingles1DrawCell;
    const auto typing = doubles ? &TformGameEntry::sgDoubles1SetEditText : &TformGameEntry::sgSingles7SetEditText;
    const auto select = doubles ? &TformGameEntry::sgDoubles1SelectCell : &TformGameEntry::sgSingles1SelectCell;
    const auto key = doubles ? &TformGameEntry::sgDoubles1KeyDown : &TformGameEntry::sgSingles1KeyDown;
    const auto drop = doubles ? &TformGameEntry::sgDoubles2DragDrop : &TformGameEntry::sgSingles1DragDrop;
    grid->drawCell = [this, grid, draw](QPainter* canvas, int column, int r, const QRect& rect) {
        (this->*draw)(grid, canvas, column, r, rect);
    };
    grid->typingResolver = [this, grid, typing](int column, int r, const std::string& typed) {
        return (this->*typing)(grid, column, r, typed);
    };
    grid->selectCell = [this, grid, select](GridCell cell) { return (this->*select)(grid, cell.column, cell.row); };
    // The text is read from the grid at the moment of leaving, and the result of LeaveSetCell is
    // handed back to the grid as its answer.
    grid->leaveCell = [this, grid](GridCell cell) {
        return LeaveSetCell(cell.column, grid->CellText(cell.column, cell.row));
    };
    grid->keyDown = [this, grid, key](int k, Qt::KeyboardModifiers shift) { return (this->*key)(grid, k, shift); };
    connect(grid, &TStringGrid::itemDropped, this,
            [this, grid, drop](QObject* source, const QString& text, int y) { (this->*drop)(grid, source, text, y); });
}

// The home and visitor roster lists of a results page, each under its
// header, and the set-codes prompt below them.
void TformGameEntry::BuildRosterLists(QWidget* page, QBoxLayout* side, bool doubles) {
    // Header and list come in as references to the member pointers, so the one lambda fills either
    // pair of members. The sections are added before UpdateFromHeader, because the list takes its
    // columns from them.
    auto makeList = [&](const char* headerName, const char* listName, THeaderControl*& header,
                        TRzTabbedListBox*& list) {
        header = new THeaderControl(page);
        header->setObjectName(headerName);
        header->AddSection("#", 36);
        header->AddSection("Player", 200);
        header->SetFlat(true);
        list = new TRzTabbedListBox(page);
        list->setObjectName(listName);
        list->SetDragSource(true);
        list->setToolTip("Drag players into results slots; or right-click for additional functions");
        list->UpdateFromHeader(header);
        side->addWidget(header);
        side->addWidget(list, 1);
    };
    if (doubles) {
        makeList("hdrDoublesHome", "lbDoublesHome", hdrDoublesHome, lbDoublesHome);
        makeList("hdrDoublesVis", "lbDoublesVis", hdrDoublesVis, lbDoublesVis);
    } else {
        makeList("hdrSinglesHome", "lbSinglesHome", hdrSinglesHome, lbSinglesHome);
        makeList("hdrSinglesVis", "lbSinglesVis", hdrSinglesVis, lbSinglesVis);
    }
    auto* prompt = new QLabel(ToQString(SetCodesPrompt()), page);
    prompt->setObjectName(doubles ? "lblDoublesPrompt" : "lblSinglesPrompt");
    side->addWidget(prompt);
    (doubles ? lblDoublesPrompt : lblSinglesPrompt) = prompt;
}

void TformGameEntry::ConnectDoublesRosterLists() {
    // Dragging a header section calls a handler for that side, so the list can follow the new
    // column width. Both a double click and Enter act on a player, but through separate handlers,
    // and Enter is passed on as Key_Return.
    connect(hdrDoublesHome, &QHeaderView::sectionResized, this, &TformGameEntry::hdrDoublesHomeSectionResize);
    connect(hdrDoublesVis, &QHeaderView::sectionResized, this, &TformGameEntry::hdrDoublesVisSectionResize);
    connect(lbDoublesHome, &QListWidget::itemDoubleClicked, this, &TformGameEntry::lbDoublesHomeDblClick);
    connect(lbDoublesVis, &QListWidget::itemDoubleClicked, this, &TformGameEntry::lbDoublesVisDblClick);
    connect(lbDoublesHome, &TRzTabbedListBox::enterPressed, this, [this] { lbDoublesHomeKeyDown(Qt::Key_Return); });
    connect(lbDoublesVis, &TRzTabbedListBox::enterPressed, this, [this] { lbDoublesVisKeyDown(Qt::Key_Return); });
    lbDoublesHome->installEventFilter(this);
    lbDoublesVis->installEventFilter(this);
}

void TformGameEntry::ConnectSinglesRosterLists() {
    connect(hdrSinglesHome, &QHeaderView::sectionResized, this, &TformGameEntry::hdrSinglesHomeSectionResize);
    connect(hdrSinglesVis, &QHeaderView::sectionResized, this, &TformGameEntry::hdrSinglesVisSectionResize);
    // Only the singles lists get a popup menu here, and a double click on them runs the menu's
    // Edit command; the doubles lists have double-click handlers of their own.
    popHroster = BuildRosterMenu(lbSinglesHome, true);
    popVroster = BuildRosterMenu(lbSinglesVis, false);
    connect(lbSinglesHome, &QListWidget::itemDoubleClicked, this, &TformGameEntry::pHeditClick);
    connect(lbSinglesVis, &QListWidget::itemDoubleClicked, this, &TformGameEntry::pVeditClick);
    connect(lbSinglesHome, &TRzTabbedListBox::enterPressed, this, [this] { lbSinglesHomeKeyDown(Qt::Key_Return); });
    connect(lbSinglesVis, &TRzTabbedListBox::enterPressed, this, [this] { lbSinglesVisKeyDown(Qt::Key_Return); });
    lbSinglesHome->installEventFilter(this);
    lbSinglesVis->installEventFilter(this);
}

// The popup commands of a singles roster list, with their keys while the
// list has the focus.
QMenu* TformGameEntry::BuildRosterMenu(TRzTabbedListBox* list, bool home) {
    auto* menu = new QMenu(list);
    menu->setObjectName(home ? "popHroster" : "popVroster");
    // One table serves both sides: home picks the object name and the handler of each entry, while
    // the keys are the same. The two menus can share keys because each belongs to its own list.
    const MenuCommand<TformGameEntry> commands[] = {
        {"&Edit", home ? "pHedit" : "pVedit", QKeySequence(Qt::CTRL | Qt::Key_E),
         home ? &TformGameEntry::pHeditClick : &TformGameEntry::pVeditClick},
        {"&Insert", home ? "pHinsert" : "pVinsert", QKeySequence(Qt::Key_Insert),
         home ? &TformGameEntry::pHinsertClick : &TformGameEntry::pVinsertClick},
        {home ? "&Delete" : "Delete", home ? "pHdelete" : "pVdelete", QKeySequence(Qt::Key_Delete),
         home ? &TformGameEntry::pHdeleteClick : &TformGameEntry::pVdeleteClick},
        {"Get &lineup", home ? "pHlineup" : "pVlineup", QKeySequence(Qt::CTRL | Qt::Key_L),
         home ? &TformGameEntry::pHlineupClick : &TformGameEntry::pVlineupClick},
    };
    AddMenuCommands(menu, this, commands);
    platform::AttachContextMenu(list, menu);
    return menu;
}

// The keys of a line grid, also while a cell is being edited: F4 opens the
// line's details (as its ">>>" button), Ctrl+L gets the line-up of the side
// of the current row, Ctrl+Tab and Ctrl+Shift+Tab leave the grid, whose
// Tab moves between its cells.
void TformGameEntry::AddGridKeys(TStringGrid* grid, QPushButton* details) {
    // Goes through the button's click, so F4 also commits the open cell before the dialog opens.
    platform::AddControlKey(grid, QKeySequence(Qt::Key_F4), [details] { details->click(); });
    platform::AddControlKey(grid, QKeySequence(Qt::CTRL | Qt::Key_L), [this, grid] {
        const int row = grid->currentRow();
        // The sides are numbered as in the match, 1 for home and 0 for visitors. Any other result
        // means the row belongs to neither team, and the key then does nothing.
        const int side = grid->IsDoubles() ? DoublesRowSide(row) : SinglesRowSide(row);
        if (side == 1) pHlineupClick();
        if (side == 0) pVlineupClick();
    });
    platform::LeaveWithCtrlTab(grid);
}

void TformGameEntry::BuildReportsTab() {
    tbReports = new QWidget;
    tbReports->setObjectName("tbReports");
    pgResults->addTab(tbReports, "&Reports");
    auto* grid = new QGridLayout(tbReports);
    btnBox1 = NewButton(tbReports, "&Box score", "btnBox1");
    btnPreMatch = NewButton(tbReports, "&Pre-match info", "btnPreMatch");
    btnBox1->setToolTip("Apply the match and show its box score");
    btnPreMatch->setToolTip("Apply the match and show its pre-match information");
    grid->addWidget(btnBox1, 0, 0);
    grid->addWidget(btnPreMatch, 1, 0);

    // The group builds its own widgets from this description; the window only takes its two
    // signals and later asks it for the page options and the FTP settings.
    gpLive = new LiveUpdateGroup(
        {"Live box score setup",
         "gpLive",
         {{"Home logo:", "edHlogo", &pref::kLiveHomeLogo}, {"Visitor logo:", "edVlogo", &pref::kLiveVisLogo}},
         "Indicate match is 'Final'",
         true,
         kLiveNote,
         "Send &live match update (FTP)",
         "&View match update Html"},
        tbReports);
    connect(gpLive, &LiveUpdateGroup::sendClicked, this, &TformGameEntry::btnLiveClick);
    connect(gpLive, &LiveUpdateGroup::viewClicked, this, &TformGameEntry::btnLiveViewClick);
    grid->addWidget(gpLive, 0, 1, 3, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
}

void TformGameEntry::BuildBottom() {
    auto* bottom = new QHBoxLayout;
    btnSave = NewButton(this, "&Apply", "btnSave");
    btnDone = NewButton(this, "D&one", "btnDone");
    btnCancel = NewButton(this, "&Cancel", "btnCancel");
    btnSave->setToolTip("Save the match now (Ctrl+S)");
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, &TformGameEntry::btnSaveClick);
    // The label stays hidden and merely mirrors changeCount as text; decisions are made from the
    // counter itself.
    lblChanges = new QLabel("0", this);
    lblChanges->setObjectName("lblChanges");
    lblChanges->hide();
    bottom->addStretch(1);
    bottom->addWidget(lblChanges);
    bottom->addWidget(btnSave);
    bottom->addWidget(btnDone);
    bottom->addWidget(btnCancel);
    // Relies on the constructor having given the dialog a QVBoxLayout; the buttons go under the
    // tabs because this runs after the tab widget was added.
    static_cast<QVBoxLayout*>(layout())->addLayout(bottom);
    connect(btnSave, &QPushButton::clicked, this, &TformGameEntry::btnSaveClick);
    connect(btnDone, &QPushButton::clicked, this, &TformGameEntry::btnDoneClick);
    connect(btnCancel, &QPushButton::clicked, this, &TformGameEntry::btnCancelClick);
}

void TformGameEntry::ConnectCounters() {
    // textEdited is sent for typing only and not for setText, so filling these edits from a match,
    // or writing back a trimmed text, counts as no change.
    for (QLineEdit* e :
         {edGameId,    edHomeName,  edVisName,   edHomeRecord,   edVisRecord,    edHrank,         edVrank,
          edHrankReg,  edVrankReg,  edGameDate,  edTimeStart,    edSiteLocation, edSiteArena,     edSchedNote,
          edOfficial1, edOfficial2, edOfficial3, edTimeDuration, edAttend,       edForfeitScore1, edForfeitScore2})
        connect(e, &QLineEdit::textEdited, this, &TformGameEntry::SomethingChanged);
    for (QLineEdit* e : edGameNotes) connect(e, &QLineEdit::textEdited, this, &TformGameEntry::SomethingChanged);
    // Unlike textEdited, toggled is also sent when the program sets a box. Loading a match can
    // therefore raise the count, which is why BindGame sets it after the load.
    for (QCheckBox* b :
         {cbConfGame, cbNeutralSite, cbForceHome, cbPostSeason, cbRegionGame, cbForfeitKeep, cbSuspended})
        connect(b, &QCheckBox::toggled, this, &TformGameEntry::SomethingChanged);
    connect(rgDualTour, &MoxRadioGroup::clicked, this, &TformGameEntry::rgDualTourClick);
    connect(cbDoublesOne, &QCheckBox::toggled, this, &TformGameEntry::cbDoublesOneClick);
    connect(cbDoublesTwo, &QCheckBox::toggled, this, &TformGameEntry::cbDoublesTwoClick);
    connect(cbSquash, &QCheckBox::toggled, this, &TformGameEntry::cbSquashClick);
    connect(cbSandvb, &QCheckBox::toggled, this, &TformGameEntry::cbSandvbClick);
    connect(cboForfeitBy, &QComboBox::currentIndexChanged, this, &TformGameEntry::cboForfeitByChange);
    connect(btnHome, &QPushButton::clicked, this, &TformGameEntry::btnHomeClick);
    connect(btnBox1, &QPushButton::clicked, this, &TformGameEntry::btnBox1Click);
    connect(btnPreMatch, &QPushButton::clicked, this, &TformGameEntry::btnPreMatchClick);
    connect(btnVisitor, &QPushButton::clicked, this, &TformGameEntry::btnVisitorClick);
    // These edits are tidied or checked when the focus leaves them, not while typing, so that a
    // half-typed id or rank is left alone.
    new ExitFilter(edGameId, [this] { edGameIdExit(); });
    new ExitFilter(edHrank, [this] { edHrankExit(); });
    new ExitFilter(edVrank, [this] { edVrankExit(); });
    new ExitFilter(edHrankReg, [this] { edHrankRegExit(); });
    new ExitFilter(edVrankReg, [this] { edVrankRegExit(); });
}

// ---------------------------------------------------------------- binding

void TformGameEntry::BindGame(MoxtnGame* match, bool existingMatch) {
    // The state kept for the last match is dropped first: an agreement to replace a file holds for
    // one match only, and no grid counts as just opened.
    game = match;
    agreedReplaceId_.clear();
    openedGrid_ = nullptr;
    // A file that did not read to its end gave the match what was read
    // before the damage and no id (a save gives it one); the window shows
    // the id it was loaded by.
    const bool unread = game && !game->loadedAs.empty() && game->fileName.empty() && !game->LastReadComplete();
    unreadId_ = unread ? game->loadedAs : std::string();
    gpLive->ReadSettings();
    SetupFormForGameType();
    LoadGameToForm();
    // Has to follow LoadGameToForm, which has just put the match's empty file name into this edit.
    if (unread) SetText(edGameId, unreadId_);
    // Set after the load, whose boxes may have raised the count. A new match starts at 1, so
    // closing the window tries to save it even if nothing was typed; an existing one starts at 0
    // and closes without a save.
    changeCount = existingMatch ? 0 : 1;
    ShowChangeCount();
    if (!unreadId_.empty()) {
        std::string path;
        game->GamePath(unreadId_, path);
        // Said over the window that shows the match, once it shows it.
        const std::string notice =
            "The match file " + platform::NotReadToEndText(path) + ": only what was read before the damage is shown.";
        QWidget* shown = game->IsTournament() && tourGrids_ ? tourGrids_->TournamentWindow() : this;
        // The text is captured by value because the message appears later, after this method has
        // returned. For a tournament it waits for the tournament's own window, if there is one.
        platform::RunWhenDrawn(shown, [notice] { ShowMessage(notice); });
    }
}

void TformGameEntry::EditGame(MoxtnGame* match, bool existingMatch) {
    BindGame(match, existingMatch);
    // The details dialogs are shared by the whole program, so they are pointed at this window each
    // time a match is opened, before the user can reach a details button.
    if (formSinglesDetails) formSinglesDetails->SetEntryWindow(this);
    if (formDoublesDetails) formDoublesDetails->SetEntryWindow(this);
    FocusOpeningField();
    exec();
}

// The window opens with the first field of its page focused; on a results
// page that is the first player of the first grid, whatever cell was current
// when a match was last open. The window's own choice is no change of the
// match, nor is leaving that grid before the user does something in it.
void TformGameEntry::FocusOpeningField() {
    QWidget* first = platform::FirstTabStop(pgResults->currentWidget());
    if (!first) return;
    first->setFocus(Qt::TabFocusReason);
    TStringGrid* grid = GridOf(first);
    if (!grid) return;
    // loading_ marks the move to the first cell as the program's own and is taken back at once, so
    // that later moves count as the user's. LoadGameToForm left the grids without a current cell,
    // which is why one is set here.
    loading_ = true;
    grid->setCurrentCell(1, kPlayerColumn);
    loading_ = false;
    openedGrid_ = grid;
}

// Opens the window's page by its object name; a name that is not found, or that belongs to a
// widget which is no tab, changes nothing. The tab is made visible before it is selected, since
// SetupFormForGameType may have hidden it.
void TformGameEntry::ShowPage(const char* tabName) {
    if (auto* page = findChild<QWidget*>(tabName)) {
        const int index = pgResults->indexOf(page);
        if (index >= 0) {
            ShowPageTab(pgResults, page, true);
            pgResults->setCurrentIndex(index);
        }
    }
}

void TformGameEntry::SetupFormForGameType() {
    if (!game) return;
    // A tournament keeps the identification and general pages, but loses the groups that concern
    // two teams and the results and reports pages. The type can be switched only while the match's
    // format is 0.
    const bool tournament = game->IsTournament();
    for (QWidget* w : std::initializer_list<QWidget*>{gpMatchTeams, gpForfeits, gpWrapup, gpOfficials, gpIndicators})
        w->setVisible(!tournament);
    for (QWidget* page : {tbReports, tbSinglesResults, tbDoublesResults}) ShowPageTab(pgResults, page, !tournament);
    gpTourName->setVisible(tournament);
    rgDualTour->setVisible(game->format == 0);
}

// Fills the widgets from the match. Setting a box or the forfeit choice can run its click handler,
// just as a user's click does, so the order of the lines below matters and the change count has to
// be set again by the caller.
void TformGameEntry::LoadGameToForm() {
    if (!game) return;
    loading_ = true;
    MoxtnGame& g = *game;
    SetText(edGameId, g.fileName);
    rgDualTour->SetItemIndex(g.indivonly ? 1 : 0);
    lblHomeId->setText(ToQString(FieldText(g.team[1].id)));
    lblVisId->setText(ToQString(FieldText(g.team[0].id)));
    SetText(edHomeName, FieldText(g.team[1].name));
    SetText(edVisName, FieldText(g.team[0].name));
    SetText(edHomeRecord, FieldText(g.recordText[1]));
    SetText(edVisRecord, FieldText(g.recordText[0]));
    SetText(edHrank, RankText(g.natRank[1]));
    SetText(edVrank, RankText(g.natRank[0]));
    SetText(edHrankReg, RankText(g.regRank[1]));
    SetText(edVrankReg, RankText(g.regRank[0]));
    SetText(edTourName, FieldText(g.tourName));
    for (int i = 0; i < kNotes; ++i) SetText(edGameNotes[i], FieldText(g.notes[i]));
    SetText(edGameDate, FieldText(g.date));
    SetText(edTimeStart, FieldText(g.time));
    SetText(edSiteLocation, FieldText(g.location));
    SetText(edSiteArena, FieldText(g.arena));
    SetText(edSchedNote, FieldText(g.schedNote));
    // A box that changes state runs its handler, which writes to the match. If a dual match has
    // both venues set and this box was clear, checking it clears g.sandvb before the next line
    // reads it, so the match opens as squash.
    cbSquash->setChecked(g.squash != 0);
    cbSandvb->setChecked(g.sandvb != 0);
    SetText(edOfficial1, FieldText(g.officials[0]));
    SetText(edOfficial2, FieldText(g.officials[1]));
    SetText(edOfficial3, FieldText(g.officials[2]));
    cbConfGame->setChecked(g.league != 0);
    cbNeutralSite->setChecked(g.neutral != 0);
    cbForceHome->setChecked(g.forceHome != 0);
    cbPostSeason->setChecked(g.postSeason != 0);
    cbRegionGame->setChecked(g.region != 0);
    cbDoublesOne->setChecked(g.doublesone != 0);
    // Set after its counterpart, so with both flags in the match this one wins: checking it makes
    // its handler clear cbDoublesOne.
    cbDoublesTwo->setChecked(g.doublestwo != 0);
    cbSuspended->setChecked(g.suspended != 0);
    SetText(edTimeDuration, FieldText(g.duration));
    SetText(edAttend, std::to_string(g.attendance));
    cboForfeitBy->setCurrentIndex(g.forfeitby == 'V' ? 1 : g.forfeitby == 'H' ? 2 : 0);
    cbForfeitKeep->setChecked(g.forfeitKeep != 0);
    SetText(edForfeitScore1, std::to_string(g.finalScore[0]));
    SetText(edForfeitScore2, std::to_string(g.finalScore[1]));
    // Called directly because the combo box sends no signal when the new match has the same
    // forfeit index as the last one.
    ShowForfeitFields();
    // A dual match fills its rosters and line grids here. A tournament passes itself to
    // tourGrids_, which must know the match before it can show it; without tourGrids_ only the
    // general fields are loaded.
    if (!g.IsTournament()) {
        FillRosterLists(0);
        FillRosterLists(1);
        ReloadAllGrids();
        SetupGrids(true);
        // No cell of the last match stays current.
        for (TStringGrid* grid : sgSingles) grid->setCurrentCell(-1, -1);
        for (TStringGrid* grid : sgDoubles) grid->setCurrentCell(-1, -1);
    } else if (tourGrids_) {
        tourGrids_->SetTournament(game);
        tourGrids_->TournamentToGrids();
    }
    loading_ = false;
}

// Moves the widgets into the match and returns false if something was refused. A wrong set score
// or id is refused before any field is written; a refusal by the tournament's grids comes after
// the general fields were stored. Either way ApplyChanges then saves nothing.
bool TformGameEntry::StoreFormToGame() {
    if (!game) return false;
    // Text in a cell that is still open for editing is not yet in the grid, so it is committed
    // before anything is checked or stored.
    for (TStringGrid* grid : sgSingles) grid->CommitEdit();
    for (TStringGrid* grid : sgDoubles) grid->CommitEdit();
    // A score typed in a form the grid does not take ("6(5)") is corrected
    // before anything is stored.
    if (!SetCellsTaken()) return false;
    // The id is trimmed as leaving its edit trims it.
    const std::string id = StrTrimControls(Text(edGameId));
    // A blank id passes here, so that the fields are still stored; ApplyChanges is the one that
    // refuses to save without an id.
    if (!id.empty() && !IsUsableId(id)) {
        ShowMessage("This file name is invalid.");
        return false;
    }
    MoxtnGame& g = *game;
    SetText(edGameId, id);
    for (QLineEdit* e : {edVisName, edHomeName, edTourName}) SetText(e, StrTrim(Text(e)));
    g.fileName = id;
    SetField(g.team[0].name, Text(edVisName));
    SetField(g.team[1].name, Text(edHomeName));
    SetField(g.tourName, Text(edTourName));
    SetField(g.date, Text(edGameDate));
    SetField(g.time, Text(edTimeStart));
    SetField(g.location, Text(edSiteLocation));
    SetField(g.arena, Text(edSiteArena));
    SetField(g.schedNote, Text(edSchedNote));
    SetField(g.recordText[0], Text(edVisRecord));
    SetField(g.recordText[1], Text(edHomeRecord));
    g.natRank[0] = ToInt(Text(edVrank));
    g.regRank[0] = ToInt(Text(edVrankReg));
    g.natRank[1] = ToInt(Text(edHrank));
    g.regRank[1] = ToInt(Text(edHrankReg));
    SetField(g.officials[0], Text(edOfficial1));
    SetField(g.officials[1], Text(edOfficial2));
    SetField(g.officials[2], Text(edOfficial3));
    g.league = cbConfGame->isChecked();
    g.region = cbRegionGame->isChecked();
    g.neutral = cbNeutralSite->isChecked();
    g.postSeason = cbPostSeason->isChecked();
    g.forceHome = cbForceHome->isChecked();
    g.doublesone = cbDoublesOne->isChecked();
    g.doublestwo = cbDoublesTwo->isChecked();
    g.suspended = cbSuspended->isChecked();
    // With no button chosen the index is -1, which counts as a dual match, as index 0 does.
    g.indivonly = rgDualTour->ItemIndex() > 0;
    SetField(g.duration, Text(edTimeDuration));
    g.attendance = ToInt(Text(edAttend));
    // A combo box without a selection has index -1, which would read in front of the string below;
    // it is treated as no forfeit. Index 0 then gives a blank, 1 gives 'V' and 2 gives 'H'.
    const int forfeit = std::max(cboForfeitBy->currentIndex(), 0);
    g.forfeitby = " VH"[forfeit];
    g.forfeitKeep = cbForfeitKeep->isChecked();
    g.finalScore[0] = ToInt(Text(edForfeitScore1));
    g.finalScore[1] = ToInt(Text(edForfeitScore2));
    for (int i = 0; i < kNotes; ++i) SetField(g.notes[i], Text(edGameNotes[i]));
    if (!g.IsTournament()) {
        // The statistics are computed from the stored lines, so both sets of grids go into the
        // match before ComputeStats.
        for (int i = 0; i < kSinglesFlights; ++i) StoreSinglesGrid(sgSingles[i], i);
        for (int i = 0; i < kDoublesFlights; ++i) StoreDoublesGrid(sgDoubles[i], i);
        g.ComputeStats();
        // Without a forfeit the score edits are refreshed from the match after ComputeStats. With
        // one they are left as typed, since they hold the official score the user entered.
        if (forfeit == 0) {
            SetText(edForfeitScore1, std::to_string(g.finalScore[0]));
            SetText(edForfeitScore2, std::to_string(g.finalScore[1]));
        }
        CheckDuplicateNames();
    } else if (tourGrids_) {
        tourGrids_->SetTournament(game);
        if (!tourGrids_->GridsToTournament()) return false;
    }
    return true;
}

// Stores the widgets and saves the match; true means the file was written. Each check that fails
// returns before Save, with changeCount unchanged, so the changes still count as unsaved.
// heldElsewhere tells it that a caller has unsaved changes this window's own count does not
// include.
bool TformGameEntry::ApplyChanges(bool heldElsewhere) {
    if (!game) return false;
    // A store refused (the id cannot be a file name) saves nothing: the old
    // content would otherwise be saved as if the edits were applied.
    if (!StoreFormToGame()) return false;
    if (game->fileName.empty()) {
        ShowMessage("Match ID is blank -- cannot apply");
        return false;
    }
    // The id may have been typed without leaving its edit (a close from the
    // title bar): another match's file is not overwritten unasked, nor asked
    // about again once the user agreed.
    if (!MayReplaceMatchFile(game, game->fileName, agreedReplaceId_) || !MayReplaceUnreadFile()) return false;
    if (!game->Save("0")) {
        // A failed save is followed by a new read only if the file changed on disk since it was
        // read. After other failures the match stays as the user left it, to be tried again.
        if (game->ChangedSinceRead()) ReadMatchAgain(changeCount != 0 || heldElsewhere);
        return false;
    }
    // The damaged file has now been replaced by a whole one, so later saves into it need no
    // question. Saving under another id leaves the mark, because that file is still damaged.
    if (SameMatchFile(game->fileName, unreadId_)) unreadId_.clear();
    changeCount = 0;
    ShowChangeCount();
    return true;
}

// The file of a match that did not read to its end is replaced only when the
// user says so: what could not be read would be lost with it. The question
// comes at every save into that file until one replaced it.
bool TformGameEntry::MayReplaceUnreadFile() {
    // Nothing to ask if the match was read whole, or if it is being saved under a different id and
    // the damaged file stays as it is.
    if (unreadId_.empty() || !SameMatchFile(game->fileName, unreadId_)) return true;
    std::string path;
    game->GamePath(unreadId_, path);
    return AskBeforeDestroying("The match file " + platform::NotReadToEndText(path) +
                                   ". Replace it with the match as shown here? What could not be read is lost.",
                               "Save") == MsgYes;
}

// Drops the match in memory and loads it again from its file. changesLost only picks the message;
// the reload happens either way.
void TformGameEntry::ReadMatchAgain(bool changesLost) {
    // A copy, taken before Clear(), because Load needs the id after the match has been emptied.
    const std::string id = game->fileName;
    std::string path;
    game->GamePath(id, path);
    // A window whose changes were all saved, or that made none, loses
    // nothing: the user is asked for nothing.
    if (!changesLost)
        ShowMessage("The match file " + PathInText(path) + " " +
                    platform::ReadAgainNothingLostText(platform::NameOf(path)) + ".");
    else
        ShowMessage("The match file " + PathInText(path) +
                    " is not saved: " + platform::ChangedSinceReadText(platform::NameOf(path)) +
                    ", without the changes made here; make them again.");
    game->Clear();
    game->Load(id);
    // A tournament is shown again by its own window, which binds the match
    // to this one as it does so: binding it here too would tell a file read
    // only in part twice.
    if (!(game->IsTournament() && tourGrids_)) BindGame(game, true);
}

// The count is never lowered step by step: what matters is whether it is 0, which means there is
// nothing to save.
void TformGameEntry::SomethingChanged() {
    ++changeCount;
    ShowChangeCount();
}

void TformGameEntry::ShowChangeCount() { lblChanges->setText(QString::number(changeCount)); }

// The official score and the keep-stats box make sense only with a forfeit, so they show for an
// index above 0, and the choice itself turns red as a reminder.
void TformGameEntry::ShowForfeitFields() {
    const bool forfeit = cboForfeitBy->currentIndex() > 0;
    QPalette palette = cboForfeitBy->palette();
    palette.setColor(QPalette::ButtonText, forfeit ? Qt::red : Qt::black);
    palette.setColor(QPalette::Text, forfeit ? Qt::red : Qt::black);
    cboForfeitBy->setPalette(palette);
    for (QWidget* w : std::initializer_list<QWidget*>{cbForfeitKeep, lblForfeitScore, lblForfeitVis, lblForfeitHome,
                                                      edForfeitScore1, edForfeitScore2})
        w->setVisible(forfeit);
}

// ---------------------------------------------------------------- closing

void TformGameEntry::btnSaveClick() {
    (void)ApplyChanges();  // a match not saved says why, and the change count stays
}

// Done has no save of its own: close() leads to closeEvent, which applies pending changes and may
// keep the window open.
void TformGameEntry::btnDoneClick() { close(); }

void TformGameEntry::btnCancelClick() {
    if (changeCount != 0 && AskBeforeDestroying("Cancel changes?", "Results entry") != MsgYes) return;
    // Must be cleared before close(), or closeEvent would save the very changes the user has just
    // given up. If the user declines the question, the count and the window stay as they are.
    changeCount = 0;
    ShowChangeCount();
    close();
}

void TformGameEntry::closeEvent(QCloseEvent* event) {
    // A match read again because its file was changed stays open, shown as
    // it is now.
    if (changeCount != 0 && !ApplyChanges() && game->ChangedSinceRead()) {
        // The count cannot be relied on for this case, since binding the match again sets it back
        // to 0 and the test below would let the window go.
        event->ignore();
        return;
    }
    // A count still above 0 means that ApplyChanges refused or failed. The window stays open so
    // that what was typed is not lost; the user can correct it or leave through Cancel.
    if (changeCount != 0) {
        event->ignore();
        return;
    }
    SaveWindowPosition(*this, "GameEntry");
    QDialog::closeEvent(event);
}

void TformGameEntry::keyPressEvent(QKeyEvent* event) {
    // Cancel is passed in as the action, so leaving by key asks the same question as the button.
    // Keys taken there do not reach QDialog, whose own Escape handling would reject the dialog.
    if (!HandleEntryWindowKey(event, [this] { btnCancelClick(); })) QDialog::keyPressEvent(event);
}

void TformGameEntry::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centring comes first as the default place; the remembered position is applied after it, so
    // that it has the last word.
    platform::CentreOver(this, owner_);
    RestoreWindowPosition(*this, "GameEntry");
}

// ---------------------------------------------------------------- fields

void TformGameEntry::edGameIdExit() { CheckMatchIdEdit(edGameId, game, agreedReplaceId_); }

// All four rank edits drop a leading "#" alike when they are left.
void TformGameEntry::edHrankExit() { SetText(edHrank, NormalizeRankText(Text(edHrank))); }
void TformGameEntry::edVrankExit() { SetText(edVrank, NormalizeRankText(Text(edVrank))); }
void TformGameEntry::edHrankRegExit() { SetText(edHrankReg, NormalizeRankText(Text(edHrankReg))); }
void TformGameEntry::edVrankRegExit() { SetText(edVrankReg, NormalizeRankText(Text(edVrankReg))); }

void TformGameEntry::cboForfeitByChange() {
    ShowForfeitFields();
    SomethingChanged();
}

void TformGameEntry::cbDoublesOneClick() {
    // Clearing the other box runs its handler in turn, which finds itself unchecked and stops
    // there. One click can therefore count as two changes, which does no harm because only 0 or
    // not 0 matters.
    if (cbDoublesOne->isChecked()) cbDoublesTwo->setChecked(false);
    SomethingChanged();
}

void TformGameEntry::cbDoublesTwoClick() {
    if (cbDoublesTwo->isChecked()) cbDoublesOne->setChecked(false);
    SomethingChanged();
}

void TformGameEntry::cbSquashClick() {
    // The venue goes into the match at once and not at Apply: StoreFormToGame does not carry the
    // two venue flags, and SetupGrids below runs after the match has the new value.
    if (game) game->squash = cbSquash->isChecked() ? 1 : 0;
    // A tournament may be held at a squash and a beach venue at once.
    if (cbSquash->isChecked() && !(game && game->IsTournament())) {
        // A dual match has one venue at most, so the other box and its flag are cleared. Clearing
        // the box runs cbSandvbClick, which ends without touching this box because its own is
        // unchecked.
        cbSandvb->setChecked(false);
        if (game) game->sandvb = 0;
    }
    SetupGrids(true);
    SomethingChanged();
}

void TformGameEntry::cbSandvbClick() {
    if (game) game->sandvb = cbSandvb->isChecked() ? 1 : 0;
    // The mirror image of cbSquashClick: for a dual match, checking beach volleyball takes squash
    // back, in the box and in the match.
    if (cbSandvb->isChecked() && !(game && game->IsTournament())) {
        cbSquash->setChecked(false);
        if (game) game->squash = 0;
    }
    SetupGrids(true);
    SomethingChanged();
}

void TformGameEntry::rgDualTourClick() { SomethingChanged(); }

// Reads the choice on screen, which reaches the match's indivonly only when the window is stored.
bool TformGameEntry::TournamentChosen() { return rgDualTour->ItemIndex() == 1; }

// ---------------------------------------------------------------- reports and live page

void TformGameEntry::btnBox1Click() { WriteMatchReport("game.box", true, "Results"); }

void TformGameEntry::btnPreMatchClick() { WriteMatchReport("game.pre", false, "Pre-match"); }

// Shared by both report buttons; box picks the function that writes the report. With no pending
// changes the match is reported without saving it first.
void TformGameEntry::WriteMatchReport(const char* fileName, bool box, const char* caption) {
    // The report would show the match without a set cell still to correct.
    if (!SetCellsTaken()) return;
    // A match not saved says why; the report shows the match as the window
    // holds it.
    if (changeCount != 0) (void)ApplyChanges();
    // A report that is not written says so in a message.
    (void)WriteAndShowMatchReport(this, *game, box ? WriteBoxScore : WritePreMatchReport, fileName, caption);
}

void TformGameEntry::btnLiveClick() {
    // A set score that cannot be taken stops the update before anything is stored or sent, so a
    // half-corrected line does not reach the live page.
    if (!game || !SetCellsTaken()) return;
    if (changeCount != 0) (void)ApplyChanges();  // as for a report: the page shows the match as held
    SendLiveUpdate(*game, gpLive->PageOptions(), gpLive->Ftp());
}

void TformGameEntry::btnLiveViewClick() {
    // The same checks as for sending, but the page is only shown, so no FTP settings are passed.
    if (!game || !SetCellsTaken()) return;
    if (changeCount != 0) (void)ApplyChanges();  // as for a report: the page shows the match as held
    ViewLiveUpdate(*game, gpLive->PageOptions());
}

// Leaving a live edit writes its text to the directory INI, changed or not;
// none of them is a change of the match.
}  // namespace moxtn
