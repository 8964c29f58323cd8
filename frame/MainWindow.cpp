#include "frame/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <filesystem>

#include "common/GalList.h"
#include "common/IncludeFiles.h"
#include "common/LineFiles.h"
#include "common/StrUtils.h"
#include "frame/EditFile.h"
#include "frame/FormShells.h"
#include "frame/MainTabCareer.h"
#include "frame/MainTabConf.h"
#include "frame/MainTabHtml.h"
#include "frame/MainTabMatchReports.h"
#include "frame/MainTabResults.h"
#include "frame/MainTabSeason.h"
#include "frame/MainTabUtilities.h"
#include "frame/MoxWidgets.h"
#include "frame/SeasonDialogs.h"
#include "match/MoxtnGame.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/FileAsRead.h"
#include "platform/core/Files.h"
#include "platform/qt/ElidedLabel.h"
#include "platform/qt/FocusKeys.h"
#include "platform/qt/QtText.h"
#include "season/GamesList.h"
#include "season/MainOptions.h"
#include "season/MainSettings.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxHooks.h"
#include "season/MoxUtilities.h"
#include "season/ProductConstants.h"
#include "season/TeamsList.h"
#include "stats/Season.h"

namespace moxtn {

TformMain* formMain = nullptr;

// ---------------------------------------------------------------- construction

TformMain::TformMain(QWidget* owner) : MoxForm<QMainWindow>(owner) {
    setObjectName("formMain");
    QFont f("MS Sans Serif");
    f.setPointSize(8);
    f.setStyleHint(QFont::SansSerif);
    setFont(f);
    BuildMenus();
    BuildFrame();
    BuildTabs();
    TakeStartDirectory();
    // Centred by its client area, the kind of position a window keeps
    // (MoxWindow): a frame position given before the window exists would
    // make X11 leave the window where it is when the saved position is
    // restored to the same point.
    QRect area(0, 0, 640, 494);
    if (QScreen* screen = QGuiApplication::primaryScreen()) area.moveCenter(screen->availableGeometry().center());
    setGeometry(area);
    formMain = this;
    InstallHooks();
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TformMain::FocusWindowChanged);
}

TformMain::~TformMain() {
    MoxFrameHooks& hooks = FrameHooks();
    hooks.setApplicationIcon = nullptr;
    hooks.setApplicationTitle = nullptr;
    hooks.loadDirectorySettings = nullptr;
    hooks.saveDirectorySettings = nullptr;
    hooks.directoryActivated = nullptr;
    GetMainOptions().showStatus = nullptr;
    GetMainOptions().reloadCareer = nullptr;
    GetMainSettings().reportFailure = nullptr;
    if (formMain == this) formMain = nullptr;
}

void TformMain::BuildMenus() {
    // A menu command stores the focused edit first, as a button does.
    auto command = [this](void (TformMain::*handler)()) {
        return [this, handler] {
            CommitFocusedEdit();
            (this->*handler)();
        };
    };
    QMenu* file = menuBar()->addMenu("&File");
    About1 = file->addAction("About", this, command(&TformMain::About1Click));
    Exit1 = file->addAction("E&xit", this, command(&TformMain::Exit1Click));
    General1 = menuBar()->addAction("&Options", this, command(&TformMain::General1Click));
    Directory1 = menuBar()->addAction("&Directory", this, command(&TformMain::Directory1Click));
}

void TformMain::BuildFrame() {
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(4, 4, 4, 0);

    auto* topPanel = new QHBoxLayout();
    // A long folder path does not widen the window: the start of the path
    // gives way to an ellipsis, so the folder's own name stays in sight.
    lblDirectory = new ElidedLabel(Qt::ElideLeft, central);
    lblDirectory->setObjectName("lblDirectory");
    QFont bold = lblDirectory->font();
    bold.setBold(true);
    lblDirectory->setFont(bold);
    lblDirectory->setToolTip("Click to select create another season directory");
    lblDirectory->setCursor(Qt::PointingHandCursor);
    lblDirectory->installEventFilter(this);
    btnExit = MakeButton("E&xit", central, "btnExit");
    topPanel->addWidget(lblDirectory, 1);
    topPanel->addWidget(btnExit);
    outer->addLayout(topPanel);

    pgMain = new QTabWidget(central);
    pgMain->setObjectName("pgMain");
    outer->addWidget(pgMain, 1);
    setCentralWidget(central);

    // Bottom panel: the status line.
    lblStatus = new QLabel(this);
    lblStatus->setObjectName("lblStatus");
    statusBar()->addWidget(lblStatus, 1);
    statusBar()->setSizeGripEnabled(false);
    Command(btnExit, &TformMain::btnExitClick);
}

void TformMain::BuildTabs() {
    utils_ = new MainTabUtilities();
    results_ = new MainTabResults();
    matchReports_ = new MainTabMatchReports();
    season_ = new MainTabSeason();
    career_ = new MainTabCareer();
    html_ = new MainTabHtml();
    conf_ = new MainTabConf();
    pgMain->addTab(utils_, "&Utilities");
    pgMain->addTab(results_, "&Results entry");
    pgMain->addTab(matchReports_, "&Match reports");
    pgMain->addTab(season_, "&Season");
    pgMain->addTab(career_, "C&areer");
    // Every page has its key: Alt+H is free on every page.
    pgMain->addTab(html_, "&HTML");
    pgMain->addTab(conf_, "&Conference");
    pgMain->setCurrentWidget(utils_);
    // The window opens on the page's first command, not on Exit.
    platform::FocusFirstField(utils_);
    ConnectUtilitiesTab();
    ConnectResultsTab();
    ConnectMatchReportsTab();
    ConnectSeasonTab();
    ConnectCareerTab();
    ConnectHtmlTab();
    ConnectConfTab();
}

// The start directory: the program INI beside it, its icon, the helper
// library's start-directory buffer.
void TformMain::TakeStartDirectory() {
    std::error_code ec;
    progDir = std::filesystem::current_path(ec).string();
    SetProgramIniPath(platform::JoinPath(progDir, "moxtn.ini"));
    // The file's own case of the name, so the icon opens the file that
    // VisibleFileExists finds.
    const std::string icon = platform::ResolveExisting(progDir, "moxtn.ico");
    if (VisibleFileExists(icon)) QApplication::setWindowIcon(QIcon(ToQPath(icon)));
    // The application title: the caption of message boxes that name none.
    // (A display name would be appended to every window's caption.)
    QCoreApplication::setApplicationName("MOX Tennis");
    lblDirectory->clear();
    lblStatus->clear();
    SetBaseDir(progDir.c_str());
}

void TformMain::InstallHooks() {
    MoxFrameHooks& hooks = FrameHooks();
    hooks.setApplicationIcon = [](const std::string& path) { QApplication::setWindowIcon(QIcon(ToQPath(path))); };
    hooks.setApplicationTitle = [](const std::string& title) {
        QCoreApplication::setApplicationName(ToQString(title));
    };
    hooks.loadDirectorySettings = [this] { LoadDirectorySettings(); };
    hooks.saveDirectorySettings = [this](SettingsGroup& group) { SaveDirectorySettings(group); };
    hooks.directoryActivated = [this] { DirectoryActivated(); };
    GetMainOptions().showStatus = [this](const std::string& text) { ShowStatus(text); };
    GetMainOptions().reloadCareer = [this] { LoadCareer(); };
    GetMainSettings().reportFailure = [this](const std::string& message) { ReportSettingsFailure(message); };
}

void TformMain::Command(QPushButton* button, void (TformMain::*handler)()) {
    connect(button, &QPushButton::clicked, this, [this, handler] {
        CommitFocusedEdit();
        (this->*handler)();
    });
}

// ---------------------------------------------------------------- start-up and activation

void TformMain::FormCreate() {
    ApplyProductConstants(gConfig);
    gConfig.Initialize(this, "moxtn.ini", "tngames.ini");
    careerGender = GetMainSettings().Read(pref::kCareerMenWomen);
    if (careerGender != "MENS") careerGender = "WOMENS";
    gDirectory.OpenAtStartup(this);
    gDiagnostics.level = 4;
    includeMode = kIncludeAll;
    season_->rgSeasonInclude->SetItemIndex(0);
    RefreshCareerFiles();
    FillMainOptions();
}

void TformMain::FocusWindowChanged(QWindow* now) {
    const bool leavingMain = lastFocus_ == FocusKind::Main;
    if (!now) {
        // Another program's window took the focus.
        if (leavingMain) CommitFocusedEdit();
        lastFocus_ = FocusKind::None;
        return;
    }
    if (now->type() == Qt::Popup || now->type() == Qt::ToolTip) return;
    if (now == windowHandle()) {
        const FocusKind from = lastFocus_;
        lastFocus_ = FocusKind::Main;
        if (!activatedOnce_ || from == FocusKind::Modeless) {
            activatedOnce_ = true;
            FormActivate();
        } else if (from != FocusKind::Main) {
            // Back from another program or from a modal dialog of this one:
            // either may have saved settings meanwhile (a second copy of the
            // program picking another team while this one's general options
            // were open), and the window shows them as the files hold them.
            ReloadSettings();
        }
        return;
    }
    lastFocus_ = now->modality() != Qt::NonModal ? FocusKind::Modal : FocusKind::Modeless;
    // The main window reloads its settings when the user comes back, so the
    // text typed here is stored first.
    if (leavingMain) CommitFocusedEdit();
}

void TformMain::FormActivate() {
    activatedOnce_ = true;
    RestoreWindowPosition(*this, "Main");
    ReloadSettings();
    LoadCareer();
}

void TformMain::ReloadSettings() {
    // The season folder's settings the tabs show, as the file holds them now
    // (another program may have saved them meanwhile).
    LoadDirectorySettings();
    RefreshSeasonOptions();
    html_->LoadTailoring(GetMainSettings());
    LoadCareerRecordSettings(formCareerRecords);
    FillMainOptions();
}

void TformMain::closeEvent(QCloseEvent* e) {
    CommitFocusedEdit();
    // Text editors left open beside the main window close first, so their
    // unsaved changes are offered for saving instead of being dropped with
    // the program; one that the user keeps open keeps the program running.
    for (TformMoxEditFile* editor : findChildren<TformMoxEditFile*>()) {
        if (editor->isVisible() && !editor->close()) {
            e->ignore();
            return;
        }
    }
    GalListFree(&gConfTeams);
    SaveWindowPosition(*this, "Main");
    e->accept();
}

void TformMain::CommitFocusedEdit() {
    // The window's own focus field, also while another window has the focus:
    // when the focus has gone to another window, the application's focus
    // field is that window's (or none, for another program's).
    QWidget* focused = focusWidget();
    if (focused && isAncestorOf(focused)) ExitFilter::RunFor(focused);
}

bool TformMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblDirectory && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        CommitFocusedEdit();
        Directory1Click();
        return true;
    }
    if (event->type() == QEvent::KeyPress && IsCareerFileList(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            CommitFocusedEdit();
            if (lbCareerFilesKeyDown(key->key())) return true;
        }
    }
    return MoxForm<QMainWindow>::eventFilter(watched, event);
}

void TformMain::ShowStatus(const std::string& text) {
    lblStatus->setText(ToQMessage(text));
    // A long text (what a run left out) is cut at the window's edge; the
    // whole of it shows when the pointer rests on the line.
    lblStatus->setToolTip(lblStatus->text());
    // Let the text paint; the user's input waits so no second command
    // starts inside the running one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TformMain::ReportSettingsFailure(const std::string& message) {
    gDiagnostics.Log(message, 1);
    ShowStatus(message);
}

// ---------------------------------------------------------------- settings

template <class P, class V>
void TformMain::StoreSetting(const P& preference, const V& value, bool set) {
    MainSettings& settings = GetMainSettings();
    // A failure is reported by the settings.
    (void)(set ? settings.Write(preference, value) : settings.WriteIfChanged(preference, value));
    FillMainOptions();
}

// A handler that runs while the window shows its settings as read (a box
// set from the file runs its click handler) stores nothing: reading writes
// no key, not even in another spelling of the value read (a sort order
// "uni" shows as "Name"), nor one that the window's rules change (both
// venue boxes set in the file).
void TformMain::Store(const TextPreference& preference, const std::string& value) {
    if (showingSettings_)
        FillMainOptions();
    else
        StoreSetting(preference, value, true);
}

void TformMain::Store(const IntPreference& preference, int value) {
    if (showingSettings_)
        FillMainOptions();
    else
        StoreSetting(preference, value, true);
}

void TformMain::Store(const YesNoPreference& preference, bool on) {
    if (showingSettings_)
        FillMainOptions();
    else
        StoreSetting(preference, on, true);
}

void TformMain::StoreEdit(const TextPreference& preference, const std::string& value, bool typed) {
    StoreSetting(preference, value, typed);
}

void TformMain::LoadDirectorySettings() {
    // A new season directory already has its full default INI: the
    // directory writes it before it calls here, so the handlers that the
    // settings below run only change keys of a complete file.
    const QScopedValueRollback<bool> showing(showingSettings_, true);
    const MainSettings& settings = GetMainSettings();
    results_->Load(settings);
    season_->LoadDirectorySettings(settings);
    conf_->Load(settings);
    html_->LoadIncludeNames(settings);
    FillMainOptions();
}

void TformMain::SaveDirectorySettings(SettingsGroup& group) {
    // Stored when they were clicked: here they are no choice of the user's.
    group.SetIfChanged(pref::kDateFormat, results_->rgDateFormat->ItemIndex());
    group.SetIfChanged(pref::kGbgFormat, season_->rgSeasonGbgFormat->ItemIndex());
}

void TformMain::DirectoryActivated() {
    lblDirectory->setText(ToQPath(gConfig.dataDir));
    // Empty unless the teams list could not be read or lists a team id twice.
    ShowStatus(gDirectory.teams.LoadStatus());
    RefreshSeasonOptions();
}

void TformMain::RefreshSeasonOptions() {
    const QScopedValueRollback<bool> showing(showingSettings_, true);
    const MainSettings& settings = GetMainSettings();
    // The current team as the file holds it now: the label shows it and the
    // season reports and pages take it (SetSeasonTeam).
    gDirectory.ReadProfile();
    const std::string& team = gDirectory.Team;
    QLabel* label = season_->lblSeasonTeam;
    if (StrIsBlank(team)) {
        label->setText("No team selected");
    } else if (const TeamRecord* rec = gDirectory.teams.FindTeam(team)) {
        label->setText(ToQString(std::string(rec->id) + " - " + rec->name));
    } else {
        label->setText(ToQString(team));
    }
    season_->RefreshOptions(settings);
    html_->RefreshOptions(settings);
    season_->cbSquash->setChecked(settings.Read(pref::kSquash));
    season_->cbSandvb->setChecked(settings.Read(pref::kSandvb));
    html_->btnHtmlCopy->setEnabled(!html_->cbHtmlIndPages->isChecked());
    RefreshCareerFiles();
    FillMainOptions();
}

void TformMain::FillMainOptions() {
    MainOptions& o = GetMainOptions();
    o.includeMode = includeMode;
    results_->Fill(o);
    season_->Fill(o);
    career_->Fill(o);
    html_->Fill(o);
    // The web writers read the tailoring settings from here, never from the
    // window.
    o.web.body = GetHtmlBody();
    o.web.fontFace = GetHtmlFontFace();
    o.web.fontSmall = GetHtmlFontSmall();
    o.web.fontMedium = GetHtmlFontMedium();
    o.web.fontLarge = GetHtmlFontLarge();
    o.web.fontHdg = GetHtmlFontHdg();
    o.web.statBgColor = GetHtmlStatBgColor();
    o.web.statTextColor = GetHtmlStatTextColor();
    o.web.statTable = GetHtmlStatTable();
    conf_->Fill(o);
    o.careerDir = careerDir;
    o.careerGender = careerGender;
    o.htmlDir = htmlDir;
    o.optionsTeam = optionsTeam;
}

// ---------------------------------------------------------------- menus and frame

void TformMain::About1Click() { ShowAbout(this); }

void TformMain::Exit1Click() { close(); }

void TformMain::btnExitClick() { close(); }

void TformMain::General1Click() { gDirectory.ShowDirectoryOptions(this); }

void TformMain::Directory1Click() {
    if (!gDirectory.SelectDataDirectory()) return;
    gGame.Clear();
    // The team label keeps the new folder's current team, [Options] Team, as
    // its activation showed it: the team its season reports and pages take.
    ClearSelectedMatches(formSelectedMatches);
}

// ---------------------------------------------------------------- shared by the tabs

const GamesListEntry* TformMain::ChooseMatch() {
    const int index = MoxGamesList::SelectGameDialog(gDirectory.games, this, gConfig.gamesListName);
    return index < 0 ? nullptr : gDirectory.games.GameAt(index);
}

bool TformMain::LoadChosenMatch(const std::string& id) {
    gGame.Load(id);
    if (gGame.LastReadRefusal().empty()) return true;
    ShowMessage("The match file " + PathInText(id + "." + gConfig.gameExt) + " " +
                platform::NotReadText(gGame.LastReadRefusal()) + ".");
    gGame.Clear();
    return false;
}

}  // namespace moxtn
