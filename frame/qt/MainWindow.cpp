/*
 * Builds the main window's seven tab pages and keeps three things in step: the widgets, the INI
 * files behind them and the shared MainOptions group. The constructor creates the widgets,
 * connects their handlers and installs the frame hooks; FormCreate then fills gConfig and opens a
 * season directory. Directory code calls back through the hooks into LoadDirectorySettings and
 * DirectoryActivated, which read the INI into the widgets. When the user changes an option, its
 * handler usually writes one INI key and calls FillMainOptions, which copies the whole window
 * state into MainOptions. FormActivate reloads the season options and web tailoring when focus
 * comes back from a modeless window.
 */
#include "frame/qt/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/StrUtils.h"
#include "common/ToInt.h"
#include "frame/MainOptions.h"
#include "frame/MoxConfiguration.h"
#include "frame/MoxDirectory.h"
#include "frame/MoxHooks.h"
#include "frame/MoxUtilities.h"
#include "frame/qt/EditFile.h"
#include "frame/qt/FormShells.h"
#include "frame/qt/MoxWidgets.h"
#include "match/MoxtnGame.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "platform/qt/QtText.h"
#include "stats/Season.h"
#include "stats/SeasonDialogs.h"

// Set near the end of the constructor, once the widgets exist, and reset by the destructor. It is
// null before and after the window's life.
TformMain* formMain = nullptr;

namespace {

// The edits of the web tailoring, with their program INI keys and defaults.
struct HtmlSetting {
    // Key in the "Html" section of the program INI, so these values are shared by all season
    // directories.
    const char* key;
    // Used when the key is absent, and also put back when the user leaves the edit blank.
    const char* def;
    // A pointer to member rather than to a widget, so the table can be constant and exist before
    // any window does. It is resolved with this->*edit once BuildHtmlTab has created the edits.
    QLineEdit* TformMain::*edit;
};

// Drives both directions: the constructor attaches a saving filter for each row, and FormActivate
// loads each row. A new tailoring edit needs a row here, its creation in BuildHtmlTab and its copy
// in FillMainOptions.
const HtmlSetting kHtmlSettings[] = {
    {"Body", "bgcolor=\"#ffffff\"", &TformMain::edHtmlBody},
    {"FontFace", "verdana", &TformMain::edHtmlFontFace},
    {"FontSmall", "1", &TformMain::edHtmlFontSmall},
    {"FontMedium", "2", &TformMain::edHtmlFontMedium},
    {"FontLarge", "3", &TformMain::edHtmlFontLarge},
    {"FontHdg", "+1", &TformMain::edHtmlFontHdg},
    {"StatBgColor", "#00008b", &TformMain::edHtmlStatBgColor},
    {"StatTextColor", "#ffffff", &TformMain::edHtmlStatTextColor},
    {"StatTable", "border=0 cellspacing=5", &TformMain::edHtmlStatTable},
};

// Gives the edit's text exactly as typed, blanks included; callers that need it trimmed use
// TrimControls.
std::string Text(const QLineEdit* ed) { return FromQString(ed->text()); }

// Fills an edit from stored settings. A typing limit bounds only what the
// user types: a longer stored value is shown whole (and so written back
// whole when the edit is left) instead of being cut.
void SetText(QLineEdit* ed, const std::string& text) {
    // The limit has to be raised before setText, which would otherwise cut the value. For example,
    // a stored abbreviation of 14 characters in an edit limited to 10 raises its limit to 14. The
    // limit is not lowered again when a shorter value is loaded later.
    QString value = ToQString(text);
    if (value.size() > ed->maxLength()) ed->setMaxLength(static_cast<int>(value.size()));
    ed->setText(value);
}

// Leading and trailing blanks and control characters removed.
std::string TrimControls(const std::string& s) {
    // The kept text is the half-open range from b to e. The cast to unsigned char matters: with a
    // signed char, bytes of 0x80 and above, as in UTF-8 letters, would be negative and be stripped
    // as if they were control characters.
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    // For text made only of blanks, b reaches e and the result is empty, which the web tailoring
    // filter tests for. Example: " ab " gives b = 1 and e = 3, so two characters are kept.
    return s.substr(b, e - b);
}

// The parent owns the button, so nothing here deletes it. Placing it in a layout is left to the
// caller; a button that is in no layout must be hidden, or it would sit at the page's top left
// corner.
QPushButton* Button(const char* caption, QWidget* parent, const char* name) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// The width is a maximum in pixels, not a character limit; edits that need a limit on typing set a
// maximum length themselves.
QLineEdit* Edit(QWidget* parent, const char* name, int width = 60) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaximumWidth(width);
    return e;
}

}  // namespace

// ---------------------------------------------------------------- construction

TformMain::TformMain(QWidget* owner) : MoxForm<QMainWindow>(owner) {
    // The widgets below are built in dependency order: the tab control before its pages, the pages
    // before the connections, and all of them before the hooks that use them.
    setObjectName("formMain");
    // Set on the window before children are created, so they inherit it. The style hint lets Qt
    // choose another sans serif face where this one is not installed.
    QFont f("MS Sans Serif");
    f.setPointSize(8);
    f.setStyleHint(QFont::SansSerif);
    setFont(f);

    // Menus.
    QMenu* file = menuBar()->addMenu("&File");
    // The File menu holds two actions, while Options and Directory sit directly on the menu bar
    // and run on one click.
    About1 = file->addAction("About", this, &TformMain::About1Click);
    Exit1 = file->addAction("E&xit", this, &TformMain::Exit1Click);
    General1 = menuBar()->addAction("&Options", this, &TformMain::General1Click);
    Directory1 = menuBar()->addAction("&Directory", this, &TformMain::Directory1Click);

    // A main window takes a single central widget, so the top panel and the tabs are stacked
    // inside this one.
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(4, 4, 4, 0);

    // Top panel.
    auto* topPanel = new QHBoxLayout();
    lblDirectory = new QLabel(central);
    QFont bold = lblDirectory->font();
    bold.setBold(true);
    lblDirectory->setFont(bold);
    lblDirectory->setToolTip("Click to select create another season directory");
    lblDirectory->setCursor(Qt::PointingHandCursor);
    // A label has no click signal. Its mouse events are routed to eventFilter, which treats a left
    // click as the Directory command.
    lblDirectory->installEventFilter(this);
    // A long folder path does not widen the window beyond its size.
    lblDirectory->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    btnExit = Button("E&xit", central, "btnExit");
    topPanel->addWidget(lblDirectory, 1);
    topPanel->addWidget(btnExit);
    outer->addLayout(topPanel);

    // Must exist before the Build calls below, since each of them ends by adding its page here.
    // Their order is the order of the tabs.
    pgMain = new QTabWidget(central);
    outer->addWidget(pgMain, 1);
    BuildUtilitiesTab();
    BuildResultsTab();
    BuildMatchReportsTab();
    BuildSeasonTab();
    BuildCareerTab();
    BuildHtmlTab();
    BuildConfTab();
    // Shows the Utilities page at start whatever order the tabs were added in.
    pgMain->setCurrentWidget(tbUtils);
    setCentralWidget(central);

    // Bottom panel: the status line.
    lblStatus = new QLabel(this);
    statusBar()->addWidget(lblStatus, 1);
    statusBar()->setSizeGripEnabled(false);

    // These connections dereference members that the Build methods assign, so they must stay after
    // those calls.
    connect(btnExit, &QPushButton::clicked, this, &TformMain::btnExitClick);
    connect(btnSelectDir, &QPushButton::clicked, this, &TformMain::btnSelectDirClick);
    connect(btnRmaint, &QPushButton::clicked, this, &TformMain::btnRmaintClick);
    connect(btnBackup, &QPushButton::clicked, this, &TformMain::btnBackupClick);
    connect(btnRestore, &QPushButton::clicked, this, &TformMain::btnRestoreClick);
    connect(btnNcaaCodes, &QPushButton::clicked, this, &TformMain::btnNcaaCodesClick);
    connect(btnEditData, &QPushButton::clicked, this, &TformMain::btnEditDataClick);
    connect(btnSchedNotes, &QPushButton::clicked, this, &TformMain::btnSchedNotesClick);
    connect(btnSeasonGeneral, &QPushButton::clicked, this, &TformMain::btnSeasonGeneralClick);
    // Changing the sort order toggles two radio buttons, the one switched off and the one switched
    // on. Testing the flag lets the shared handler run once for each change instead of twice.
    connect(rbSeasonSortByName, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbSeasonSortByNameClick();
    });
    connect(rbSeasonSortByUni, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbSeasonSortByNameClick();
    });
    connect(rbSeasonSortByFlt, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbSeasonSortByNameClick();
    });
    connect(rgSeasonInclude, &MoxRadioGroup::clicked, this, &TformMain::rgSeasonIncludeClick);
    connect(rgDateFormat, &MoxRadioGroup::clicked, this, &TformMain::rgDateFormatClick);
    connect(rgSeasonGbgFormat, &MoxRadioGroup::clicked, this, &TformMain::rgSeasonGbgFormatClick);
    // Pairs each box with its handler. The handlers take no argument and read the state from the
    // box itself; Qt drops the signal's bool.
    const std::pair<QCheckBox*, void (TformMain::*)()> boxes[] = {
        {cbDoublesOneDefault, &TformMain::cbDoublesOneDefaultClick},
        {cbPostSeason, &TformMain::cbPostSeasonClick},
        {cbVsRanked, &TformMain::cbVsRankedClick},
        {cbMiscInfo, &TformMain::cbMiscInfoClick},
        {cbSeasonCareer, &TformMain::cbSeasonCareerClick},
        {cbSquash, &TformMain::cbSquashClick},
        {cbSandvb, &TformMain::cbSandvbClick},
        {cbCarInd, &TformMain::cbCarIndClick},
        {cbHtmlConfOnly, &TformMain::cbHtmlConfOnlyClick},
        {cbHtmlTeamRoster, &TformMain::cbHtmlTeamRosterClick},
        {cbHtmlIndPages, &TformMain::cbHtmlIndPagesClick},
        {cbHtmlIndCareer, &TformMain::cbHtmlIndCareerClick},
    };
    // The toggled signal also fires when code calls setChecked, but only if the state really
    // changes. Loading settings can therefore run these handlers, and code that depends on a
    // handler's side effect must not count on it when the value stays the same.
    for (const auto& [box, handler] : boxes) connect(box, &QCheckBox::toggled, this, handler);

    // Edits that store their text when the focus leaves them.
    const std::pair<QLineEdit*, const char*> seasonEdits[] = {
        {edTmTopNat, "TmTopNat"}, {edTmTopReg, "TmTopReg"}, {edIndTopNat, "IndTopNat"}, {edIndTopReg, "IndTopReg"}};
    // The copies made in the capture list give the lambda its own values, since the names come
    // from a structured binding. The key pointer stays valid after the local array is gone because
    // it points to a string literal.
    for (const auto& [ed, key] : seasonEdits) {
        new ExitFilter(ed, [this, ed = ed, key = key] {
            // Stored as typed. FillMainOptions follows so that the numeric limits in MainOptions
            // change together with the INI.
            gConfig.DirIniWrite("Season", key, Text(ed));
            FillMainOptions();
        });
    }
    const std::pair<QLineEdit*, const char*> confEdits[] = {{edConfName, "Name"},
                                                            {edConfAbb, "Abb"},
                                                            {edConfDivision, "Division"},
                                                            {edConfSeason, "Season"},
                                                            {edConfSinglesEntries, "SinglesEntries"},
                                                            {edConfSinglesMin, "SinglesMin"},
                                                            {edConfDoublesEntries, "DoublesEntries"},
                                                            {edConfDoublesMin, "DoublesMin"}};
    // Works like the season edits above, but on the "Conf" section and with surrounding blanks and
    // control characters removed from the stored value.
    for (const auto& [ed, key] : confEdits) {
        new ExitFilter(ed, [this, ed = ed, key = key] {
            gConfig.DirIniWrite("Conf", key, TrimControls(Text(ed)));
            FillMainOptions();
        });
    }
    // The setting is captured by value, so the filter keeps its own copy of the three pointers.
    for (const HtmlSetting& s : kHtmlSettings) {
        QLineEdit* ed = this->*(s.edit);
        new ExitFilter(ed, [this, ed, s] {
            // A blank entry means "back to the default". The edit is refilled first, so the write
            // below and the options group both get the default; clearing the font face, for
            // example, stores "verdana".
            if (TrimControls(Text(ed)).empty()) SetText(ed, s.def);
            // Goes to the program INI, unlike the top and bottom includes below, which belong to
            // the season directory.
            gConfig.ProgramIniWrite("Html", s.key, Text(ed));
            FillMainOptions();
        });
    }
    // The include name has three holders that must agree: the directory INI, the name given to
    // SetTopHtmlName and MainOptions. LoadDirectorySettings updates the same places when a
    // directory is opened.
    new ExitFilter(edHtmlTop, [this] {
        gConfig.DirIniWrite("Html", "Top", Text(edHtmlTop));
        SetTopHtmlName(Text(edHtmlTop).c_str());
        FillMainOptions();
    });
    new ExitFilter(edHtmlBot, [this] {
        gConfig.DirIniWrite("Html", "Bot", Text(edHtmlBot));
        SetBotHtmlName(Text(edHtmlBot).c_str());
        FillMainOptions();
    });

    // The include group shows its first item from the start.
    rgSeasonInclude->SetItemIndex(0);
    // Index 2 is "Detailed format", the same default that LoadDirectorySettings uses for a
    // directory without the key. Likewise 0 is the default date format.
    rgSeasonGbgFormat->SetItemIndex(2);
    rgDateFormat->SetItemIndex(0);

    // The program directory is the working directory at start, so it must be read before anything
    // changes that. With the error code no exception is thrown; on failure the path is empty. The
    // program INI, the icon and the career folders are all located from it.
    std::error_code ec;
    progDir = std::filesystem::current_path(ec).string();
    SetProgramIniPath(platform::JoinPath(progDir, "moxtn.ini"));
    // The file's own case of the name, so the icon opens the file that
    // FileExists finds.
    const std::string icon = platform::ResolveExisting(progDir, "moxtn.ico");
    // Without an icon file the application simply keeps its present icon.
    if (FileExists(icon)) QApplication::setWindowIcon(QIcon(ToQPath(icon)));
    // The application title: the caption of message boxes that name none.
    // (A display name would be appended to every window's caption.)
    QCoreApplication::setApplicationName("MOX Tennis");
    // The directory label stays empty until DirectoryActivated puts the path of an opened
    // directory in it.
    lblDirectory->clear();
    lblStatus->clear();
    SetBaseDir(progDir.c_str());

    // The size comes first because the centring below subtracts half of it. For a free screen area
    // of 1920 by 1040 at the origin, the centre (959, 519) less (319, 246) puts the window at
    // (640, 273).
    resize(640, 494);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // From here on other code can reach the window, so everything its methods touch has to be
    // built by now.
    formMain = this;
    InstallHooks();
    // Drives FormActivate. The signal comes from the application and covers all its windows, which
    // FocusWindowChanged needs in order to know where the focus came from.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TformMain::FocusWindowChanged);
}

// Most of the hooks hold a captured pointer to this window, and they live in shared objects that
// outlast it. They are emptied here so that a later call cannot reach a destroyed window.
TformMain::~TformMain() {
    MoxFrameHooks& hooks = FrameHooks();
    hooks.showStatus = nullptr;
    hooks.setApplicationIcon = nullptr;
    hooks.setApplicationTitle = nullptr;
    hooks.loadDirectorySettings = nullptr;
    hooks.saveDirectorySettings = nullptr;
    hooks.directoryActivated = nullptr;
    GetMainOptions().showStatus = nullptr;
    // The test keeps the pointer intact if another main window has been created since and has
    // taken it over.
    if (formMain == this) formMain = nullptr;
}

// Connects shared code to this window without that code knowing its class. Installing replaces
// earlier hooks, so the newest window receives the calls. A hook added here that captures this
// also needs a reset in the destructor.
void TformMain::InstallHooks() {
    MoxFrameHooks& hooks = FrameHooks();
    hooks.showStatus = [this](const std::string& text) { ShowStatus(text); };
    hooks.setApplicationIcon = [](const std::string& path) { QApplication::setWindowIcon(QIcon(ToQPath(path))); };
    hooks.setApplicationTitle = [](const std::string& title) {
        QCoreApplication::setApplicationName(ToQString(title));
    };
    hooks.loadDirectorySettings = [this] { LoadDirectorySettings(); };
    hooks.saveDirectorySettings = [this] { SaveDirectorySettings(); };
    hooks.directoryActivated = [this] { DirectoryActivated(); };
    // The same status line is offered a second time through MainOptions, for code that works with
    // the options group rather than the frame hooks.
    GetMainOptions().showStatus = [this](const std::string& text) { ShowStatus(text); };
}

// Lays out two button columns: directory, roster and data file commands on the left, match and
// roster transfer on the right.
void TformMain::BuildUtilitiesTab() {
    tbUtils = new QWidget();
    tbUtils->setObjectName("tbUtils");
    auto* grid = new QGridLayout(tbUtils);
    btnSelectDir = Button("Select or create directory", tbUtils, "btnSelectDir");
    btnRmaint = Button("Roster and team maintenance", tbUtils, "btnRmaint");
    btnBackup = Button("Backup directory", tbUtils, "btnBackup");
    btnRestore = Button("Restore directory", tbUtils, "btnRestore");
    btnNcaaCodes = Button("Reporting codes", tbUtils, "btnNcaaCodes");
    btnDelete = Button("Delete match", tbUtils, "btnDelete");
    btnExport = Button("Export match", tbUtils, "btnExport");
    btnImport = Button("Import match", tbUtils, "btnImport");
    btnExpRoster = Button("Export roster", tbUtils, "btnExpRoster");
    btnImpRoster = Button("Import roster", tbUtils, "btnImpRoster");
    btnEditData = Button("Edit data files", tbUtils, "btnEditData");
    btnArrangeMaster = Button("Arrange master match list", tbUtils, "btnArrangeMaster");
    btnRearrange = Button("Arrange matches for a team", tbUtils, "btnRearrange");
    // Created but neither shown nor placed in the grid, so the member is valid while the page has
    // no gap for it.
    btnRearrange->hide();
    QPushButton* left[] = {btnSelectDir, btnRmaint, btnBackup, btnRestore, btnNcaaCodes, btnEditData, btnArrangeMaster};
    QPushButton* right[] = {btnDelete, btnExport, btnImport, btnExpRoster, btnImpRoster};
    // Both columns of buttons share one width.
    for (QPushButton* b : left) b->setMinimumWidth(200);
    for (QPushButton* b : right) b->setMinimumWidth(200);
    // The loop bounds repeat the array lengths, 7 and 5. Adding a button means changing the bound
    // as well, and the stretch row below if the left column grows.
    for (int i = 0; i < 7; ++i) grid->addWidget(left[i], i, 0);
    for (int i = 0; i < 5; ++i) grid->addWidget(right[i], i, 1);
    // The empty row 7 and column 2 take all spare space, which keeps the buttons packed in the top
    // left corner.
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(2, 1);
    pgMain->addTab(tbUtils, "&Utilities");
}

// Puts the commands for entering matches beside the defaults that new matches start from.
void TformMain::BuildResultsTab() {
    tbManual = new QWidget();
    tbManual->setObjectName("tbManual");
    auto* box = new QGridLayout(tbManual);
    btnNewGame = Button("New dual match", tbManual, "btnNewGame");
    btnNewTour = Button("New tournament", tbManual, "btnNewTour");
    btnLoadGame = Button("Load match/tournament", tbManual, "btnLoadGame");
    for (QPushButton* b : {btnNewGame, btnNewTour, btnLoadGame}) b->setMinimumWidth(170);
    box->addWidget(btnNewGame, 0, 0);
    box->addWidget(btnNewTour, 1, 0);
    box->addWidget(btnLoadGame, 2, 0);
    auto* defaults = new QGroupBox("Defaults for 'New match'", tbManual);
    auto* dl = new QVBoxLayout(defaults);
    // The item's position is what gets stored: 0 for "Sep 1, 2003" and 1 for "9/1/2003".
    // Reordering the captions would change the meaning of DateFormat in existing directories.
    rgDateFormat = new MoxRadioGroup("Game date format", {"Sep 1, 2003", "9/1/2003"}, defaults);
    rgDateFormat->setObjectName("rgDateFormat");
    rgDateFormat->setToolTip("Date format for new matches");
    cbDoublesOneDefault = new QCheckBox("Doubles count as one decision", defaults);
    cbDoublesOneDefault->setObjectName("cbDoublesOneDefault");
    cbDoublesOneDefault->setToolTip("Count doubles matches as a single W-L decision");
    dl->addWidget(rgDateFormat);
    dl->addWidget(cbDoublesOneDefault);
    // The group keeps its natural height at the top, beside the buttons.
    box->addWidget(defaults, 0, 1, 4, 1, Qt::AlignTop);
    // The defaults group spans rows 0 to 3, and row 3 is the stretch row. The extra height of the
    // group falls into it instead of pushing the three buttons apart.
    box->setRowStretch(3, 1);
    box->setColumnStretch(2, 1);
    box->setHorizontalSpacing(16);
    pgMain->addTab(tbManual, "&Results entry");
}

// Places the match selection and its caption in the first row and the two report buttons below.
// The spare width goes to the caption column, so a long match name has room.
void TformMain::BuildMatchReportsTab() {
    tbGame = new QWidget();
    tbGame->setObjectName("tbGame");
    auto* grid = new QGridLayout(tbGame);
    btnEventSelectGame = Button("Select match", tbGame, "btnEventSelectGame");
    lblEventGame = new QLabel("Select a match", tbGame);
    lblEventGame->setObjectName("lblEventGame");
    btnEventBox1 = Button("Box score", tbGame, "btnEventBox1");
    btnPre = Button("Pre-match info", tbGame, "btnPre");
    for (QPushButton* b : {btnEventSelectGame, btnEventBox1, btnPre}) b->setMinimumWidth(140);
    grid->addWidget(btnEventSelectGame, 0, 0);
    grid->addWidget(lblEventGame, 0, 1);
    grid->addWidget(btnEventBox1, 1, 0);
    grid->addWidget(btnPre, 2, 0);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    pgMain->addTab(tbGame, "&Match reports");
}

// Arranges three independent columns: commands, sort order with match selection, and report
// contents. Each one is its own layout spanning three grid rows, so the heights in one do not
// affect the others.
void TformMain::BuildSeasonTab() {
    tbSeason = new QWidget();
    tbSeason->setObjectName("tbSeason");
    auto* grid = new QGridLayout(tbSeason);
    btnSeasonTeam = Button("Select team", tbSeason, "btnSeasonTeam");
    lblSeasonTeam = new QLabel("No team selected", tbSeason);
    lblSeasonTeam->setObjectName("lblSeasonTeam");
    btnSeasonResults = Button("Season results", tbSeason, "btnSeasonResults");
    btnSeasonStats = Button("Season statistics", tbSeason, "btnSeasonStats");
    btnSeasonTeamGbg = Button("Team match-by-match", tbSeason, "btnSeasonTeamGbg");
    btnSeasonIndGbg = Button("Individual match-by-match", tbSeason, "btnSeasonIndGbg");
    btnSchedNotes = Button("Schedule notes", tbSeason, "btnSchedNotes");
    btnSchedNotes->setToolTip("Explanation of schedule note characters");
    btnSeasonXml = Button("Generate XML", tbSeason, "btnSeasonXml");
    // Hidden and left out of the button list below, so it takes no room in the column.
    btnSeasonXml->hide();
    btnSeasonGeneral = Button("General options", tbSeason, "btnSeasonGeneral");
    btnSeasonGeneral->setToolTip("Report headings, etc.");

    auto* buttons = new QVBoxLayout();
    auto* teamRow = new QHBoxLayout();
    teamRow->addWidget(btnSeasonTeam);
    teamRow->addWidget(lblSeasonTeam, 1);
    buttons->addLayout(teamRow);
    for (QPushButton* b :
         {btnSeasonResults, btnSeasonStats, btnSeasonTeamGbg, btnSeasonIndGbg, btnSchedNotes, btnSeasonGeneral})
        buttons->addWidget(b);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 0, 3, 1);

    auto* sort = new QGroupBox("Sort by", tbSeason);
    sort->setToolTip("Sort season stats by name or by flight #");
    auto* sl = new QHBoxLayout(sort);
    // The three buttons share the group box as parent, and Qt makes radio buttons of one parent
    // exclude each other. Moving one to another parent would break that.
    rbSeasonSortByName = new QRadioButton("Name", sort);
    rbSeasonSortByUni = new QRadioButton("##", sort);
    rbSeasonSortByFlt = new QRadioButton("Flt", sort);
    rbSeasonSortByName->setObjectName("rbSeasonSortByName");
    rbSeasonSortByUni->setObjectName("rbSeasonSortByUni");
    rbSeasonSortByFlt->setObjectName("rbSeasonSortByFlt");
    sl->addWidget(rbSeasonSortByName);
    sl->addWidget(rbSeasonSortByUni);
    sl->addWidget(rbSeasonSortByFlt);

    // The index of the chosen item becomes includeMode, from 0 for all matches to 6 for selected
    // matches. The order of the captions is therefore part of the meaning of that number.
    rgSeasonInclude = new MoxRadioGroup("Include matches",
                                        {"All matches", "Conference-only", "Region-only", "Home matches only",
                                         "Away matches only", "Neutral site matches only", "Selected matches"},
                                        tbSeason);
    rgSeasonInclude->setObjectName("rgSeasonInclude");
    rgSeasonInclude->setToolTip("Select which matches to include");
    // Never shown, yet it is the holder of the GbgFormat setting: LoadDirectorySettings fills it,
    // and FillMainOptions and SaveDirectorySettings read it.
    rgSeasonGbgFormat =
        new MoxRadioGroup("Indiv match-by-match", {"Short format", "Summary format", "Detailed format"}, tbSeason);
    rgSeasonGbgFormat->setObjectName("rgSeasonGbgFormat");
    rgSeasonGbgFormat->setToolTip("Format for individual match-by-match reports");
    rgSeasonGbgFormat->hide();

    auto* middle = new QVBoxLayout();
    middle->addWidget(sort);
    middle->addWidget(rgSeasonInclude);
    middle->addStretch(1);
    grid->addLayout(middle, 0, 1, 3, 1);

    cbPostSeason = new QCheckBox("Include post season", tbSeason);
    cbPostSeason->setToolTip("Select whether to include post season info in season stats");
    cbVsRanked = new QCheckBox("Show rankings info", tbSeason);
    cbVsRanked->setToolTip("Select whether to include W-L vs ranked opponents in season stats");
    cbMiscInfo = new QCheckBox("Show misc statistics", tbSeason);
    cbMiscInfo->setToolTip("Select whether to include streak, last 10 info in season stats");
    cbSeasonCareer = new QCheckBox("Show career W-L", tbSeason);
    cbSquash = new QCheckBox("Squash venue", tbSeason);
    cbSandvb = new QCheckBox("Beach VB venue", tbSeason);
    cbPostSeason->setObjectName("cbPostSeason");
    cbVsRanked->setObjectName("cbVsRanked");
    cbMiscInfo->setObjectName("cbMiscInfo");
    cbSeasonCareer->setObjectName("cbSeasonCareer");
    cbSquash->setObjectName("cbSquash");
    cbSandvb->setObjectName("cbSandvb");

    // Builds one group with a national and a regional limit. The edits are passed as references to
    // the member pointers, so the lambda assigns the members while it creates the widgets.
    auto ranked = [this](const char* caption, QLineEdit*& nat, QLineEdit*& reg, const char* n1, const char* n2) {
        auto* g = new QGroupBox(caption, tbSeason);
        auto* fl = new QFormLayout(g);
        nat = Edit(g, n1);
        reg = Edit(g, n2);
        fl->addRow("National top", nat);
        fl->addRow("Regional top", reg);
        return g;
    };
    auto* right = new QVBoxLayout();
    for (QCheckBox* cb : {cbPostSeason, cbVsRanked, cbMiscInfo, cbSeasonCareer}) right->addWidget(cb);
    right->addWidget(ranked("Team vs ranked", edTmTopNat, edTmTopReg, "edTmTopNat", "edTmTopReg"));
    right->addWidget(ranked("Individual vs ranked", edIndTopNat, edIndTopReg, "edIndTopNat", "edIndTopReg"));
    right->addWidget(cbSquash);
    right->addWidget(cbSandvb);
    right->addStretch(1);
    grid->addLayout(right, 0, 2, 3, 1);
    pgMain->addTab(tbSeason, "&Season");
}

// Shows season files, players and the two career buttons side by side. The lists share the spare
// width equally, and the caption naming the selected career files runs below all three columns.
void TformMain::BuildCareerTab() {
    tbCareer = new QWidget();
    tbCareer->setObjectName("tbCareer");
    auto* grid = new QGridLayout(tbCareer);
    gpSeasonFiles = new QGroupBox("Season files", tbCareer);
    auto* gl = new QVBoxLayout(gpSeasonFiles);
    lbCareerFiles = new QListWidget(gpSeasonFiles);
    lbCareerFiles->setObjectName("lbCareerFiles");
    gl->addWidget(lbCareerFiles);
    lbCareerPlayers = new QListWidget(tbCareer);
    lbCareerPlayers->setObjectName("lbCareerPlayers");
    // Allows several players at once; FillMainOptions copies every selected name into MainOptions.
    lbCareerPlayers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblCareerMW = new QLabel(tbCareer);
    btnCareerMens = Button("Men's career", tbCareer, "btnCareerMens");
    btnCareerWomens = Button("Women's career", tbCareer, "btnCareerWomens");
    cbCarInd = new QCheckBox("Include in Html", tbCareer);
    cbCarInd->setObjectName("cbCarInd");
    // Hidden and in no layout, but still live: RefreshCareerFiles loads its state and its handler
    // stores changes.
    cbCarInd->hide();
    gl->setContentsMargins(6, 6, 6, 6);
    auto* players = new QGroupBox("Players", tbCareer);
    auto* pl = new QVBoxLayout(players);
    pl->setContentsMargins(6, 6, 6, 6);
    lbCareerPlayers->setParent(players);
    pl->addWidget(lbCareerPlayers);
    auto* side = new QVBoxLayout();
    side->addWidget(btnCareerMens);
    side->addWidget(btnCareerWomens);
    side->addStretch(1);
    grid->addWidget(gpSeasonFiles, 0, 0);
    grid->addWidget(players, 0, 1);
    grid->addLayout(side, 0, 2);
    grid->addWidget(lblCareerMW, 1, 0, 1, 3);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    pgMain->addTab(tbCareer, "C&areer");
}

// Builds the edits for the look of web pages on the left and the choice of pages on the right. The
// object names are set after the loop because the edits do not exist before it.
void TformMain::BuildHtmlTab() {
    tbHtml = new QWidget();
    tbHtml->setObjectName("tbHtml");
    auto* grid = new QGridLayout(tbHtml);
    auto* tailor = new QGroupBox("Web page tailoring", tbHtml);
    auto* fl = new QFormLayout(tailor);
    // Holds the addresses of the member pointers, so the loop below can create each edit and store
    // it in its member. Copies of the pointers would leave the members unassigned.
    const std::pair<QLineEdit**, const char*> edits[] = {{&edHtmlBody, "Body"},
                                                         {&edHtmlFontFace, "Font face"},
                                                         {&edHtmlFontSmall, "Small"},
                                                         {&edHtmlFontMedium, "Medium"},
                                                         {&edHtmlFontLarge, "Large"},
                                                         {&edHtmlFontHdg, "Heading"},
                                                         {&edHtmlStatBgColor, "Stat background"},
                                                         {&edHtmlStatTextColor, "Stat text"},
                                                         {&edHtmlStatTable, "Stat table"}};
    for (const auto& [ed, label] : edits) {
        *ed = new QLineEdit(tailor);
        fl->addRow(label, *ed);
    }
    edHtmlBody->setObjectName("edHtmlBody");
    edHtmlFontFace->setObjectName("edHtmlFontFace");
    edHtmlFontSmall->setObjectName("edHtmlFontSmall");
    edHtmlFontMedium->setObjectName("edHtmlFontMedium");
    edHtmlFontLarge->setObjectName("edHtmlFontLarge");
    edHtmlFontHdg->setObjectName("edHtmlFontHdg");
    edHtmlStatBgColor->setObjectName("edHtmlStatBgColor");
    edHtmlStatTextColor->setObjectName("edHtmlStatTextColor");
    edHtmlStatTable->setObjectName("edHtmlStatTable");
    edHtmlTop = new QLineEdit(tailor);
    edHtmlBot = new QLineEdit(tailor);
    edHtmlTop->setObjectName("edHtmlTop");
    edHtmlBot->setObjectName("edHtmlBot");
    fl->addRow("Top include", edHtmlTop);
    fl->addRow("Bottom include", edHtmlBot);
    grid->addWidget(tailor, 0, 0, 6, 1, Qt::AlignTop);
    cbHtmlConfOnly = new QCheckBox("Conf-only stats page", tbHtml);
    cbHtmlTeamRoster = new QCheckBox("Team roster page", tbHtml);
    cbHtmlIndPages = new QCheckBox("Individual MBM pages", tbHtml);
    cbHtmlIndCareer = new QCheckBox("Individual career history", tbHtml);
    cbHtmlConfOnly->setObjectName("cbHtmlConfOnly");
    cbHtmlTeamRoster->setObjectName("cbHtmlTeamRoster");
    cbHtmlIndPages->setObjectName("cbHtmlIndPages");
    cbHtmlIndCareer->setObjectName("cbHtmlIndCareer");
    btnHtmlCopy = Button("Copy HTML to disk", tbHtml, "btnHtmlCopy");
    int row = 0;
    // The casts give all elements one type, which a braced list in a range loop needs when check
    // boxes and a button are mixed.
    for (QWidget* w : {static_cast<QWidget*>(cbHtmlConfOnly), static_cast<QWidget*>(cbHtmlTeamRoster),
                       static_cast<QWidget*>(cbHtmlIndPages), static_cast<QWidget*>(cbHtmlIndCareer),
                       static_cast<QWidget*>(btnHtmlCopy)})
        grid->addWidget(w, row++, 1);
    // After five widgets row is 5, so the stretch goes to the first empty row, the last of the six
    // that the tailoring group spans.
    grid->setRowStretch(row, 1);
    pgMain->addTab(tbHtml, "HTML");
}

// Builds the conference form. The length limits set here apply to typing; SetText raises them when
// a longer stored value is loaded.
void TformMain::BuildConfTab() {
    tbConf = new QWidget();
    tbConf->setObjectName("tbConf");
    auto* fl = new QFormLayout(tbConf);
    edConfName = new QLineEdit(tbConf);
    edConfName->setObjectName("edConfName");
    edConfName->setMaxLength(50);
    edConfAbb = Edit(tbConf, "edConfAbb", 100);
    edConfAbb->setMaxLength(10);
    edConfVenue = Edit(tbConf, "edConfVenue", 100);
    edConfDivision = Edit(tbConf, "edConfDivision", 100);
    edConfSeason = Edit(tbConf, "edConfSeason", 100);
    edConfSeason->setMaxLength(10);
    edConfSinglesEntries = Edit(tbConf, "edConfSinglesEntries");
    edConfSinglesMin = Edit(tbConf, "edConfSinglesMin");
    edConfDoublesEntries = Edit(tbConf, "edConfDoublesEntries");
    edConfDoublesMin = Edit(tbConf, "edConfDoublesMin");
    fl->addRow("Conference name", edConfName);
    fl->addRow("Abbreviation", edConfAbb);
    fl->addRow("Venue", edConfVenue);
    fl->addRow("Division", edConfDivision);
    fl->addRow("Season", edConfSeason);
    fl->addRow("Singles leader entries", edConfSinglesEntries);
    fl->addRow("Singles minimum decisions", edConfSinglesMin);
    fl->addRow("Doubles leader entries", edConfDoublesEntries);
    fl->addRow("Doubles minimum decisions", edConfDoublesMin);
    pgMain->addTab(tbConf, "&Conference");
}

// ---------------------------------------------------------------- start-up

void TformMain::FormCreate() {
    // The identity and file naming fields are filled before Initialize and before any directory is
    // opened, so code that runs from those calls already finds them set.
    gConfig.title = "The Tallivar For Tennis";
    gConfig.version = "Version 1.23.00";
    gConfig.buildDate = "May 26 2021";
    gConfig.notice = "All rights reserved.";
    gConfig.iconFileName = "moxtn.ico";
    gConfig.shortName = "MOX For Tennis";
    gConfig.sportCode = "TN";
    // These extensions appear again as literals in the filter of btnEditDataClick; the two places
    // have to be changed together.
    gConfig.teamsExt = "xtt";
    gConfig.rosterExt = "xtr";
    gConfig.gamesExt = "xtd";
    gConfig.gameExt = "xtg";
    gConfig.teamsRoot = "tnteams";
    gConfig.gamesRoot = "tngameslist";
    gConfig.rosterRoot = "tnrost";
    gConfig.playerFieldCaption[0] = "Sgls";
    gConfig.playerFieldCaption[1] = "Dbls";
    gConfig.playerFieldCaption[2] = "Code";

    // From here on the program INI can be read; the career choice below is the first use of it.
    gConfig.Initialize(this, "moxtn.ini", "tngames.ini");
    careerGender = gConfig.ProgramIniRead("Career", "MenWomen", "WOMENS");
    // Leaves exactly two possible values, which the choice of folder in RefreshCareerFiles relies
    // on. The comparison is exact, so a stored "mens" also becomes "WOMENS". It is settled before
    // a directory opens, because activating one leads to RefreshCareerFiles.
    if (careerGender != "MENS") careerGender = "WOMENS";
    gDirectory.OpenAtStartup(this);
    gDiagnostics.level = 4;
    // The match selection is not kept in an INI file. Each run starts with all matches, and the
    // radio group is set to agree.
    includeMode = 0;
    rgSeasonInclude->SetItemIndex(0);
    // Called here as well, so the career folders, lists and captions are filled even if no
    // directory was activated during the start.
    RefreshCareerFiles();
    FillMainOptions();
}

// Decides when regaining the focus counts as an activation. FormActivate runs the first time the
// main window gets the focus and after a modeless window of the program had it, but not after a
// modal dialog or after another program. Example: main window (runs), text editor, main window
// (runs), message box, main window (does not run).
void TformMain::FocusWindowChanged(QWindow* now) {
    if (!now) {
        // No window of the program has the focus. Forgetting the last kind means that coming back
        // from another program does not reload the settings, even if a modeless window was active
        // before.
        lastFocus_ = FocusKind::None;
        return;
    }
    // Menus, drop-down lists and tool tips are windows to Qt. They are ignored without touching
    // lastFocus_, so opening a menu is not mistaken for a visit to a modeless window.
    if (now->type() == Qt::Popup || now->type() == Qt::ToolTip) return;
    if (now == windowHandle()) {
        // Evaluated before lastFocus_ is overwritten on the next line, as it depends on the old
        // value.
        bool run = !activatedOnce_ || lastFocus_ == FocusKind::Modeless;
        lastFocus_ = FocusKind::Main;
        if (run) {
            activatedOnce_ = true;
            FormActivate();
        }
        return;
    }
    // Remembers only the kind of window, which is enough for the decision at the next return to
    // the main window.
    lastFocus_ = now->modality() != Qt::NonModal ? FocusKind::Modal : FocusKind::Modeless;
}

// Rereads what another window may have changed in the meantime. Web tailoring comes from the
// program INI and the season options from the directory INI. The edits are filled without running
// a handler, so FillMainOptions has to follow.
void TformMain::FormActivate() {
    activatedOnce_ = true;
    RestoreWindowPosition(*this, "Main");
    RefreshSeasonOptions();
    LoadCareer();
    for (const HtmlSetting& s : kHtmlSettings) SetText(this->*(s.edit), gConfig.ProgramIniRead("Html", s.key, s.def));
    LoadCareerRecordSettings(formCareerRecords);
    FillMainOptions();
}

// Both exit commands end here through close(). Ignoring the event keeps the window open, and then
// neither the freeing of the conference teams nor the saving of the position takes place.
void TformMain::closeEvent(QCloseEvent* e) {
    // Text editors left open beside the main window close first, so their
    // unsaved changes are offered for saving instead of being dropped with
    // the program; one that the user keeps open keeps the program running.
    for (TformMoxEditFile* editor : findChildren<TformMoxEditFile*>()) {
        // An editor's close() returns false when it refuses to close. The loop stops there;
        // editors already closed stay closed.
        if (editor->isVisible() && !editor->close()) {
            e->ignore();
            return;
        }
    }
    // Reached only when closing is certain, since the list is not rebuilt here.
    GalListFree(&gConfTeams);
    // Stored under the same name that FormActivate uses to restore it.
    SaveWindowPosition(*this, "Main");
    e->accept();
}

// Turns the release of the left button on the directory label into the Directory command.
// Returning true ends the handling of that event; everything else goes on to the base class, so
// other filtered objects keep their behaviour.
bool TformMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblDirectory && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Directory1Click();
        return true;
    }
    return MoxForm<QMainWindow>::eventFilter(watched, event);
}

// Shows progress from code that does not return to the event loop for a while. Held back input is
// delivered later rather than lost, but timers and other events can still run inside this call, so
// callers must be in a consistent state.
void TformMain::ShowStatus(const std::string& text) {
    lblStatus->setText(ToQString(text));
    // Let the text paint; the user's input waits so no second command
    // starts inside the running one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// ---------------------------------------------------------------- directory settings

void TformMain::LoadDirectorySettings() {
    // A new season directory already has its full default INI: the
    // directory writes it before it calls here, so the handlers that the
    // settings below run only change keys of a complete file.
    rgDateFormat->SetItemIndex(gConfig.DirIniReadInt("Game", "DateFormat", "0"));
    // Runs the handler if the state changes, which writes the value just read and calls
    // FillMainOptions. At that moment the edits below still hold the former directory's values;
    // the call at the end of this method puts MainOptions right.
    cbDoublesOneDefault->setChecked(gConfig.DirIniReadInt("Game", "DoublesOne", "0") != 0);
    rgSeasonGbgFormat->SetItemIndex(gConfig.DirIniReadInt("Season", "GbgFormat", "2"));
    // The rank limits start at 20 for teams and 100 for individuals. They are loaded as text and
    // converted to numbers only in FillMainOptions.
    SetText(edTmTopNat, gConfig.DirIniRead("Season", "TmTopNat", "20"));
    SetText(edTmTopReg, gConfig.DirIniRead("Season", "TmTopReg", "20"));
    SetText(edIndTopNat, gConfig.DirIniRead("Season", "IndTopNat", "100"));
    SetText(edIndTopReg, gConfig.DirIniRead("Season", "IndTopReg", "100"));
    SetText(edConfName, gConfig.DirIniRead("Conf", "Name", ""));
    SetText(edConfAbb, gConfig.DirIniRead("Conf", "Abb", ""));
    SetText(edConfVenue, gConfig.DirIniRead("Conf", "Venue", ""));
    SetText(edConfDivision, gConfig.DirIniRead("Conf", "Division", ""));
    SetText(edConfSeason, gConfig.DirIniRead("Conf", "Season", ""));
    SetText(edConfSinglesEntries, gConfig.DirIniRead("Conf", "SinglesEntries", "10"));
    SetText(edConfSinglesMin, gConfig.DirIniRead("Conf", "SinglesMin", "1"));
    SetText(edConfDoublesEntries, gConfig.DirIniRead("Conf", "DoublesEntries", "10"));
    SetText(edConfDoublesMin, gConfig.DirIniRead("Conf", "DoublesMin", "1"));
    // The names are kept in locals because each goes both to its edit and to the page writer's
    // include name.
    std::string top = gConfig.DirIniRead("Html", "Top", "top.htm");
    std::string bot = gConfig.DirIniRead("Html", "Bot", "bot.htm");
    SetText(edHtmlTop, top);
    SetText(edHtmlBot, bot);
    SetTopHtmlName(top.c_str());
    SetBotHtmlName(bot.c_str());
    // Needed even if handlers ran above: filling an edit from code does not run its saving filter,
    // so without this call the options would keep the previous directory's texts.
    FillMainOptions();
}

// Writes the two radio groups from their present state. The check boxes need nothing here, as
// their handlers store each change at once.
void TformMain::SaveDirectorySettings() {
    gConfig.DirIniWriteInt("Game", "DateFormat", rgDateFormat->ItemIndex());
    gConfig.DirIniWriteInt("Season", "GbgFormat", rgSeasonGbgFormat->ItemIndex());
}

// Updates what the window shows of the active directory. The status line is cleared because its
// text belonged to the work before the switch.
void TformMain::DirectoryActivated() {
    lblDirectory->setText(ToQString(gConfig.dataDir));
    lblStatus->clear();
    RefreshSeasonOptions();
}

// Brings the team caption, the sort order and the yes/no options in line with the directory INI,
// then refreshes the career lists that depend on them.
void TformMain::RefreshSeasonOptions() {
    std::string team = gConfig.DirIniRead("Options", "Team", "");
    if (StrIsBlank(team)) {
        lblSeasonTeam->setText("No team selected");
    } else if (const TeamRecord* rec = gDirectory.teams.FindTeam(team)) {
        // A known team is shown as its id, a dash and its name. The fallback below shows the
        // stored code itself when the teams list has no such entry, so the user still sees what is
        // selected.
        lblSeasonTeam->setText(ToQString(std::string(rec->id) + " - " + rec->name));
    } else {
        lblSeasonTeam->setText(ToQString(team));
    }

    // Any value other than "Uni" or "Flt" selects sorting by name, so a missing or unknown entry
    // still leaves one button checked.
    std::string sortBy = gConfig.DirIniRead("Season", "SortBy", "Name");
    if (sortBy == "Uni")
        rbSeasonSortByUni->setChecked(true);
    else if (sortBy == "Flt")
        rbSeasonSortByFlt->setChecked(true);
    else
        rbSeasonSortByName->setChecked(true);

    // One row per check box with the default for a directory that lacks the key. The key
    // "IndPages" occurs in two sections and feeds two different boxes: "Season" the match-by-match
    // pages, "Career" the career history.
    const struct {
        const char* section;
        const char* key;
        const char* def;
        QCheckBox* box;
    } boxes[] = {
        {"Season", "IncludeCareer", "N", cbSeasonCareer},
        {"Season", "PostSeason", "Y", cbPostSeason},
        {"Season", "VsRanked", "Y", cbVsRanked},
        {"Season", "MiscInfo", "Y", cbMiscInfo},
        {"Season", "ConfOnlyPage", "N", cbHtmlConfOnly},
        {"Season", "TeamRosterPage", "N", cbHtmlTeamRoster},
        {"Season", "IndPages", "N", cbHtmlIndPages},
        {"Career", "IndPages", "N", cbHtmlIndCareer},
        {"Season", "Squash", "N", cbSquash},
        {"Season", "Sandvb", "N", cbSandvb},
    };
    // Only an exact "Y" checks a box. Each value is read just before its box is set, which matters
    // for Squash and Sandvb: checking the first can run a handler that unchecks the second and
    // stores "N", and the later row then reads that result.
    for (const auto& b : boxes) b.box->setChecked(gConfig.DirIniRead(b.section, b.key, b.def) == "Y");

    // Set directly because the handler that normally does this runs only when the box changes its
    // state. The same holds for the career refresh below and the two venue boxes.
    btnHtmlCopy->setEnabled(!cbHtmlIndPages->isChecked());
    RefreshCareerFiles();
    FillMainOptions();
}

// ---------------------------------------------------------------- career files

void TformMain::RefreshCareerFiles() {
    // The option is reloaded with the lists because it also belongs to the current directory.
    cbCarInd->setChecked(gConfig.DirIniRead("Career", "IndivHtml", "Y") == "Y");

    // The folder name is built from the gender and the venue: "career-m" or "career-w", then "q"
    // for squash or "v" for beach volleyball. Men's squash gives "career-mq". The venue handlers
    // keep the two boxes from being checked together, so a name normally gets one suffix at most.
    careerDir = platform::JoinPath(progDir, careerGender == "MENS" ? "career-m" : "career-w");
    if (cbSquash->isChecked()) careerDir += "q";
    if (cbSandvb->isChecked()) careerDir += "v";

    for (const std::string& dir : {careerDir, platform::JoinPath(careerDir, "reports"),
                                   platform::JoinPath(careerDir, "html"), platform::JoinPath(progDir, "live")}) {
        std::error_code ec;
        // Creates one level only, so the career folder must come before its "reports" and "html"
        // subfolders in the list above. An existing folder is not an error, and other failures are
        // ignored; the file list is then just empty.
        std::filesystem::create_directory(dir, ec);
    }
    gpSeasonFiles->setTitle(ToQString(careerDir + " season files"));
    lblCareerMW->setText(ToQString(careerGender + " career files are selected"));

    // The names are copied into strings while the list is alive, because its entries are not used
    // after GalListFree. It has to be initialised before ListDirectory fills it.
    GalList list{};
    GalListInit(&list);
    ListDirectory(careerDir.c_str(), "*.sea", &list);
    std::vector<std::string> names;
    for (int i = 0; i < list.count; ++i) names.push_back(static_cast<DirListEntry*>(list.items[i])->name);
    GalListFree(&list);
    // Newest first: names in descending byte order (std::string compares
    // its bytes as unsigned).
    std::stable_sort(names.begin(), names.end(), std::greater<>());
    // Emptied first, since this method runs many times and would otherwise repeat the entries.
    lbCareerFiles->clear();
    // Shows the name up to its first dot: "2003.sea" appears as "2003". A name without a dot would
    // be shown whole.
    for (const std::string& name : names) lbCareerFiles->addItem(ToQString(name.substr(0, name.find('.'))));
    // Passes the new careerDir on to MainOptions.
    FillMainOptions();
}

void TformMain::LoadCareer() {
    // The career season files are read by the season statistics library;
    // until its reader is in place there is nothing to load.
}

// ---------------------------------------------------------------- options group

void TformMain::FillMainOptions() {
    // Copies in one direction only, from the window to the shared group, and rewrites every field
    // it covers on each call. Any code that changes a widget or a field used here has to call it
    // afterwards, or readers of MainOptions see the old value. It needs all tabs to be built.
    MainOptions& o = GetMainOptions();
    o.includeMode = includeMode;
    o.squash = cbSquash->isChecked();
    o.sandvb = cbSandvb->isChecked();
    // Name is the fallback when neither of the other buttons is checked, matching the rule in
    // RefreshSeasonOptions.
    o.sortBy = rbSeasonSortByUni->isChecked() ? kSortByUni : rbSeasonSortByFlt->isChecked() ? kSortByFlt : kSortByName;
    o.postSeason = cbPostSeason->isChecked();
    // The four rank limits become numbers here, while the conference entries and minimums further
    // down are passed on as text.
    o.tmTopNat = ToInt(Text(edTmTopNat));
    o.tmTopReg = ToInt(Text(edTmTopReg));
    o.indTopNat = ToInt(Text(edIndTopNat));
    o.indTopReg = ToInt(Text(edIndTopReg));
    o.vsRanked = cbVsRanked->isChecked();
    o.miscInfo = cbMiscInfo->isChecked();
    o.seasonCareer = cbSeasonCareer->isChecked();
    o.gbgFormat = rgSeasonGbgFormat->ItemIndex();
    o.dateFormat = rgDateFormat->ItemIndex();
    o.doublesOne = cbDoublesOneDefault->isChecked();
    o.confName = Text(edConfName);
    o.confAbb = Text(edConfAbb);
    o.confVenue = Text(edConfVenue);
    o.confDivision = Text(edConfDivision);
    o.confSeason = Text(edConfSeason);
    o.confSinglesEntries = Text(edConfSinglesEntries);
    o.confSinglesMin = Text(edConfSinglesMin);
    o.confDoublesEntries = Text(edConfDoublesEntries);
    o.confDoublesMin = Text(edConfDoublesMin);
    // The list is rebuilt from the present selection; without clearing it, players would pile up
    // over repeated calls. A new selection reaches it at the next call of this method.
    o.selectedCareerPlayers.clear();
    for (QListWidgetItem* item : lbCareerPlayers->selectedItems())
        o.selectedCareerPlayers.push_back(FromQString(item->text()));
    o.careerDir = careerDir;
    o.careerGender = careerGender;
    o.htmlConfOnly = cbHtmlConfOnly->isChecked();
    o.htmlTeamRoster = cbHtmlTeamRoster->isChecked();
    o.htmlIndPages = cbHtmlIndPages->isChecked();
    o.htmlIndCareer = cbHtmlIndCareer->isChecked();
    o.web.body = Text(edHtmlBody);
    o.web.fontFace = Text(edHtmlFontFace);
    o.web.fontSmall = Text(edHtmlFontSmall);
    o.web.fontMedium = Text(edHtmlFontMedium);
    o.web.fontLarge = Text(edHtmlFontLarge);
    o.web.fontHdg = Text(edHtmlFontHdg);
    o.web.statBgColor = Text(edHtmlStatBgColor);
    o.web.statTextColor = Text(edHtmlStatTextColor);
    o.web.statTable = Text(edHtmlStatTable);
    o.web.htmlTop = Text(edHtmlTop);
    o.web.htmlBot = Text(edHtmlBot);
    // These two have no widget behind them. They carry whatever GetHtmlDir and GetOptionsTeam last
    // stored, so code that needs a current value calls those methods.
    o.htmlDir = htmlDir;
    o.optionsTeam = optionsTeam;
}

// ---------------------------------------------------------------- menus and frame buttons

void TformMain::About1Click() { ShowAbout(this); }

// Asks the window to close rather than ending the program directly, so closeEvent can still offer
// unsaved editors and refuse.
void TformMain::Exit1Click() { close(); }

void TformMain::btnExitClick() { close(); }

void TformMain::General1Click() { gDirectory.ShowDirectoryOptions(this); }

void TformMain::btnSeasonGeneralClick() { gDirectory.ShowDirectoryOptions(this); }

// Switches the season directory, and also serves the button on the Utilities tab and a click on
// the directory label. If no directory is chosen, it returns before anything is cleared.
void TformMain::Directory1Click() {
    if (!gDirectory.SelectDataDirectory()) return;
    // The loaded match and, further down, the list of selected matches refer to the former
    // directory, so both are dropped after the switch.
    gGame.Clear();
    lblSeasonTeam->setText(ToQString(gConfig.DirIniRead("Season", "Team", "")));
    ClearSelectedMatches(formSelectedMatches);
}

void TformMain::btnSelectDirClick() { Directory1Click(); }

void TformMain::btnRmaintClick() { gDirectory.ShowRosterMaintenance(this); }

void TformMain::btnBackupClick() { gUtilities.ShowBackup(); }

void TformMain::btnRestoreClick() { gUtilities.ShowRestore(); }

void TformMain::btnNcaaCodesClick() { gUtilities.EditRpiCodes(); }

// Works out the page folder inside the present data directory and creates it if needed. Calling it
// each time, instead of keeping the path, makes it follow a change of directory.
std::string TformMain::GetHtmlDir() {
    htmlDir = platform::JoinPath(gDirectory.DataDirPath(), "html");
    std::error_code ec;
    // A failure is not reported here: the path is returned either way, and a caller that writes
    // files there has to handle its own errors.
    std::filesystem::create_directory(htmlDir, ec);
    FillMainOptions();
    return htmlDir;
}

// Reads the team from the INI on each call, so a choice stored by another part of the program is
// picked up. The field is updated first because FillMainOptions copies it into MainOptions.
std::string TformMain::GetOptionsTeam() {
    optionsTeam = gConfig.DirIniRead("Options", "Team", "");
    FillMainOptions();
    return optionsTeam;
}

// Opens the legend from the active data directory, so each season directory has its own schedule
// notes.
void TformMain::btnSchedNotesClick() {
    gUtilities.ShowFileEditor(this, platform::JoinPath(gConfig.dataDir, "xxlegend"), false, false);
}

void TformMain::btnEditDataClick() {
    // The dialog settings are a member that lasts between calls. The folder and file name are set
    // afresh each time, so the dialog starts in the present directory and does not offer the
    // previous choice.
    dlgOpenData.title = "Edit data files";
    dlgOpenData.initialDir = gDirectory.DataDirPath();
    dlgOpenData.fileName.clear();
    dlgOpenData.filter =
        "Match files (*.xtg)|*.xtg|Directory files (*.xtd)|*.xtd|Roster files (*.xtr|*.xtr|"
        "Teams list (*.xtt)|*.xtt|All files (*.*)|*.*";
    dlgOpenData.fileMustExist = true;
    // Holds no value when the user cancels, and then no editor is opened.
    std::optional<std::string> chosen = GetFileDialogs().OpenFile(dlgOpenData);
    if (chosen) gUtilities.ShowFileEditor(this, *chosen, false, false);
}

// ---------------------------------------------------------------- option handlers

void TformMain::WriteYesNo(const char* section, const char* key, bool checked) {
    // Writes the form that RefreshSeasonOptions and RefreshCareerFiles compare with "Y"; another
    // spelling would read back as unchecked.
    gConfig.DirIniWrite(section, key, checked ? "Y" : "N");
    FillMainOptions();
}

// Serves all three sort buttons in spite of its name. It looks at which button is checked instead
// of being told, and stores the words that RefreshSeasonOptions recognises.
void TformMain::rbSeasonSortByNameClick() {
    const char* value = rbSeasonSortByUni->isChecked() ? "Uni" : rbSeasonSortByFlt->isChecked() ? "Flt" : "Name";
    gConfig.DirIniWrite("Season", "SortBy", value);
    FillMainOptions();
}

// Changes only the memory copy and MainOptions; the choice lasts for this run.
void TformMain::rgSeasonIncludeClick() {
    includeMode = rgSeasonInclude->ItemIndex();
    FillMainOptions();
}

void TformMain::rgDateFormatClick() {
    gConfig.DirIniWriteInt("Game", "DateFormat", rgDateFormat->ItemIndex());
    FillMainOptions();
}

void TformMain::rgSeasonGbgFormatClick() {
    gConfig.DirIniWriteInt("Season", "GbgFormat", rgSeasonGbgFormat->ItemIndex());
    FillMainOptions();
}

void TformMain::cbDoublesOneDefaultClick() {
    // Stored as 1 or 0, not as Y or N, because LoadDirectorySettings reads this key as a number.
    gConfig.DirIniWriteInt("Game", "DoublesOne", cbDoublesOneDefault->isChecked() ? 1 : 0);
    FillMainOptions();
}

void TformMain::cbPostSeasonClick() { WriteYesNo("Season", "PostSeason", cbPostSeason->isChecked()); }

void TformMain::cbVsRankedClick() { WriteYesNo("Season", "VsRanked", cbVsRanked->isChecked()); }

void TformMain::cbMiscInfoClick() { WriteYesNo("Season", "MiscInfo", cbMiscInfo->isChecked()); }

void TformMain::cbSeasonCareerClick() { WriteYesNo("Season", "IncludeCareer", cbSeasonCareer->isChecked()); }

// Keeps the two venue options exclusive. With beach volleyball on, checking squash first unchecks
// that box, whose handler stores Sandvb as "N"; then Squash is stored as "Y".
void TformMain::cbSquashClick() {
    if (cbSquash->isChecked()) cbSandvb->setChecked(false);
    WriteYesNo("Season", "Squash", cbSquash->isChecked());
    // The venue is part of the career folder's name, so the folder, its file list and the captions
    // must follow the change.
    RefreshCareerFiles();
}

// Mirror image of cbSquashClick. The two cannot call each other endlessly, because each unchecks
// the other box only when its own is checked, and the nested handler finds its box unchecked.
void TformMain::cbSandvbClick() {
    if (cbSandvb->isChecked()) cbSquash->setChecked(false);
    WriteYesNo("Season", "Sandvb", cbSandvb->isChecked());
    RefreshCareerFiles();
}

void TformMain::cbCarIndClick() { WriteYesNo("Career", "IndivHtml", cbCarInd->isChecked()); }

void TformMain::cbHtmlConfOnlyClick() { WriteYesNo("Season", "ConfOnlyPage", cbHtmlConfOnly->isChecked()); }

void TformMain::cbHtmlTeamRosterClick() { WriteYesNo("Season", "TeamRosterPage", cbHtmlTeamRoster->isChecked()); }

// The HTML copy button is available only while individual pages are off. RefreshSeasonOptions
// applies the same rule after loading, so both places must change together.
void TformMain::cbHtmlIndPagesClick() {
    WriteYesNo("Season", "IndPages", cbHtmlIndPages->isChecked());
    btnHtmlCopy->setEnabled(!cbHtmlIndPages->isChecked());
}

// Uses the "Career" section; the same key under "Season" belongs to the match-by-match pages
// above.
void TformMain::cbHtmlIndCareerClick() { WriteYesNo("Career", "IndPages", cbHtmlIndCareer->isChecked()); }
