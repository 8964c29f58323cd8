/*
 * Builds the HTML page of the main window, keeps its edits and switches in step with the stored
 * settings, and holds the window's handlers that generate, view and copy the web pages. The
 * tailoring edits are handled by index through several parallel tables, so one position must mean
 * the same setting in each. Edits are stored when the user leaves them, switches as soon as they
 * change. Commands that work in the output folder call GetHtmlDir first, which creates it,
 * remembers it in htmlDir and refreshes the main options. Generating the team site can reach back
 * into the career commands through hooks.
 */
#include "frame/MainTabHtml.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "common/IncludeFiles.h"
#include "common/StrUtils.h"
#include "frame/Launchers.h"
#include "frame/MainTabSeason.h"
#include "frame/MainWindow.h"
#include "frame/MoxWidgets.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/qt/UserSet.h"
#include "season/FolderCopy.h"
#include "season/MainOptions.h"
#include "season/MainSettings.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "stats/Season.h"
#include "web/WebServices.h"

namespace moxtn {

namespace {

// Labels, hints, object names and edits are parallel tables of nine entries. Index 6, for example,
// is the "bgcolor" label, the background color hint and edHtmlStatBgColor. The constructor reads
// all four with one index, so an entry added or moved in one must be added or moved in the others.
const char* const kTailoringLabels[] = {"<body>",       "<font face>", "<font size> small data:", "medium data:",
                                        "large data:",  "headings:",   "<stat headings> bgcolor", "textcolor",
                                        "stats <table>"};
const char* const kTailoringHints[] = {"Settings for <body> tag to control page appearance",
                                       "Font to use for HTML files",
                                       "Font sizes for HTML outputs",
                                       "Font sizes for HTML outputs",
                                       "Font sizes for HTML outputs",
                                       "Font sizes for HTML outputs",
                                       "Background color for stats table headings",
                                       "Foreground color for stats table headings",
                                       "General format of <table> tabs for statistics tables"};
// These repeat the member names of the edits, as for the tab's other controls, so that a control
// can be found by its object name.
const char* const kTailoringNames[] = {"edHtmlBody",        "edHtmlFontFace",      "edHtmlFontSmall",
                                       "edHtmlFontMedium",  "edHtmlFontLarge",     "edHtmlFontHdg",
                                       "edHtmlStatBgColor", "edHtmlStatTextColor", "edHtmlStatTable"};

}  // namespace

// The tables of the tab's controls: a member of the tab, so they may name
// its private controls.
struct MainTabHtml::Bindings {
    // The tailoring edits, in the order of the settings table.
    static inline QLineEdit* MainTabHtml::*const kTailoringEdits[] = {
        &MainTabHtml::edHtmlBody,        &MainTabHtml::edHtmlFontFace,      &MainTabHtml::edHtmlFontSmall,
        &MainTabHtml::edHtmlFontMedium,  &MainTabHtml::edHtmlFontLarge,     &MainTabHtml::edHtmlFontHdg,
        &MainTabHtml::edHtmlStatBgColor, &MainTabHtml::edHtmlStatTextColor, &MainTabHtml::edHtmlStatTable,
    };
    // LoadTailoring counts by kWebTailoring and indexes kTailoringEdits, so a shorter edit table
    // would be read past its end. The check covers the length only. The order has to be kept by
    // hand: two swapped entries would show each setting in the other's edit.
    static_assert(std::size(kTailoringEdits) == std::size(kWebTailoring));

    // The page switches with their stored settings, in the order they are
    // refreshed.
    struct PageSwitch {
        const YesNoPreference& pref;
        QCheckBox* MainTabHtml::*box;
    };
    // RefreshOptions walks this table, but Fill and ConnectHtmlTab name the boxes one by one. A
    // new switch therefore needs a row here, a line in Fill and a handler in the connect list.
    static inline const PageSwitch kPageSwitches[] = {
        {pref::kConfOnlyPage, &MainTabHtml::cbHtmlConfOnly},
        {pref::kTeamRosterPage, &MainTabHtml::cbHtmlTeamRoster},
        {pref::kIndPages, &MainTabHtml::cbHtmlIndPages},
        {pref::kCareerIndPages, &MainTabHtml::cbHtmlIndCareer},
    };
};

// Lays out two columns: commands and switches on the left, the include files and the tailoring
// group on the right. All nine tailoring edits are created here, in the loop over the table, so
// the load functions may use them unchecked.
MainTabHtml::MainTabHtml(QWidget* parent) : QWidget(parent) {
    setObjectName("tbHtml");
    auto* grid = new QGridLayout(this);

    // Commands and page options.
    btnTeamHtml = MakeButton("&Generate HTML", this, "btnTeamHtml");
    btnTeamHtml->setToolTip("Build the HTML files");
    btnHtmlView = MakeButton("&View HTML", this, "btnHtmlView");
    btnHtmlView->setToolTip("View HTML files in browser");
    btnHtmlCopy = MakeButton("Copy HTML to dis&k", this, "btnHtmlCopy");
    btnHtmlCopy->setToolTip("Copy the HTML files to another folder");
    btnHtmlSettings = MakeButton("HTML setti&ngs", this, "btnHtmlSettings");
    btnHtmlSettings->setToolTip("Show or hide the HTML tailoring settings");
    cbHtmlConfOnly = new QCheckBox("Conf-only stats page", this);
    cbHtmlTeamRoster = new QCheckBox("Team roster page", this);
    cbHtmlIndPages = new QCheckBox("Individual MBM pages", this);
    cbHtmlIndCareer = new QCheckBox("Individual career history", this);
    cbHtmlConfOnly->setObjectName("cbHtmlConfOnly");
    cbHtmlTeamRoster->setObjectName("cbHtmlTeamRoster");
    cbHtmlIndPages->setObjectName("cbHtmlIndPages");
    cbHtmlIndCareer->setObjectName("cbHtmlIndCareer");
    int row = 0;
    // The casts give the braced list one element type, without which the loop would not compile
    // for a mix of buttons and check boxes. Eight widgets take rows 0 to 7, so row is 8
    // afterwards.
    for (QWidget* w : {static_cast<QWidget*>(btnTeamHtml), static_cast<QWidget*>(btnHtmlView),
                       static_cast<QWidget*>(btnHtmlCopy), static_cast<QWidget*>(btnHtmlSettings),
                       static_cast<QWidget*>(cbHtmlConfOnly), static_cast<QWidget*>(cbHtmlTeamRoster),
                       static_cast<QWidget*>(cbHtmlIndPages), static_cast<QWidget*>(cbHtmlIndCareer)})
        grid->addWidget(w, row++, 0);

    // Include files of the season directory.
    auto* includes = new QGroupBox("Page top and bottom", this);
    auto* il = new QGridLayout(includes);
    edHtmlTop = new QLineEdit(includes);
    edHtmlBot = new QLineEdit(includes);
    edHtmlTop->setObjectName("edHtmlTop");
    edHtmlBot->setObjectName("edHtmlBot");
    btnHtmlTop = MakeButton("Edit HTML to&p", includes, "btnHtmlTop");
    btnHtmlTop->setToolTip("Specify the HTML code to apply to the top of each page (after the <body> tag)");
    btnHtmlBot = MakeButton("Edit HTML &bottom", includes, "btnHtmlBot");
    btnHtmlBot->setToolTip("Specify the HTML code to apply to the bottom of each page (before the </body> tag)");
    il->addWidget(edHtmlTop, 0, 0);
    il->addWidget(btnHtmlTop, 0, 1);
    il->addWidget(edHtmlBot, 1, 0);
    il->addWidget(btnHtmlBot, 1, 1);
    grid->addWidget(includes, 0, 1, 3, 1, Qt::AlignTop);

    // The tailoring settings, hidden until "HTML settings" shows them.
    gpHtmlSettings = new QGroupBox("HTML tailoring", this);
    gpHtmlSettings->setObjectName("gpHtmlSettings");
    auto* fl = new QFormLayout(gpHtmlSettings);
    // Each edit is a child of the group box, so hiding the group hides it, and is put into its
    // member through the pointer at the same index.
    for (std::size_t i = 0; i < std::size(Bindings::kTailoringEdits); ++i) {
        auto* ed = new QLineEdit(gpHtmlSettings);
        ed->setObjectName(kTailoringNames[i]);
        ed->setToolTip(kTailoringHints[i]);
        this->*Bindings::kTailoringEdits[i] = ed;
        fl->addRow(kTailoringLabels[i], ed);
    }
    grid->addWidget(gpHtmlSettings, 3, 1, 6, 1, Qt::AlignTop);
    // An explicit hide, which is what the isHidden test in btnHtmlSettingsClick looks for.
    gpHtmlSettings->hide();
    // Row 8, just below the last switch, takes the spare height and keeps the left column packed
    // at the top. The tailoring group starts at row 3 and spans 6 rows, so it reaches into this
    // row and can use that height.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
}

// Each name goes to two places: the edit the user sees and the name held by the include file code.
// The exit handlers of the two edits update the same pair, so neither place should be changed
// alone.
void MainTabHtml::LoadIncludeNames(const MainSettings& settings) {
    const std::string top = settings.Read(pref::kHtmlTop);
    const std::string bot = settings.Read(pref::kHtmlBot);
    SetPathEditText(edHtmlTop, top);
    SetPathEditText(edHtmlBot, bot);
    SetTopHtmlName(top.c_str());
    SetBotHtmlName(bot.c_str());
}

// Shows each text as read. Putting back a default for an emptied edit is left to
// TailoringEditExit.
void MainTabHtml::LoadTailoring(const MainSettings& settings) {
    for (std::size_t i = 0; i < std::size(kWebTailoring); ++i)
        SetEditText(this->*Bindings::kTailoringEdits[i], settings.Read(kWebTailoring[i].pref));
}

// setChecked signals only a real change, so a box that already agrees with its setting does not
// run its handler. The tab must be connected before this is first called: a stored "yes" for the
// individual pages then turns the box on, and its handler disables the copy button. Connected
// later, the button would stay enabled.
void MainTabHtml::RefreshOptions(const MainSettings& settings) {
    for (const Bindings::PageSwitch& s : Bindings::kPageSwitches) (this->*(s.box))->setChecked(settings.Read(s.pref));
}

// Covers the four switches and the two include names. The tailoring texts are not copied here; the
// window hands them out through its getters.
void MainTabHtml::Fill(MainOptions& o) const {
    o.htmlConfOnly = cbHtmlConfOnly->isChecked();
    o.htmlTeamRoster = cbHtmlTeamRoster->isChecked();
    o.htmlIndPages = cbHtmlIndPages->isChecked();
    o.htmlIndCareer = cbHtmlIndCareer->isChecked();
    o.web.htmlTop = PathEditText(edHtmlTop);
    o.web.htmlBot = PathEditText(edHtmlBot);
}

// ---------------------------------------------------------------- handlers

void TformMain::ConnectHtmlTab() {
    MainTabHtml* t = html_;
    const std::pair<QCheckBox*, void (TformMain::*)()> boxes[] = {
        {t->cbHtmlConfOnly, &TformMain::cbHtmlConfOnlyClick},
        {t->cbHtmlTeamRoster, &TformMain::cbHtmlTeamRosterClick},
        {t->cbHtmlIndPages, &TformMain::cbHtmlIndPagesClick},
        {t->cbHtmlIndCareer, &TformMain::cbHtmlIndCareerClick},
    };
    // Uses toggled and not clicked, so that a change made by RefreshOptions runs the handler as
    // well. The signal's bool is dropped, and the handlers read the box itself.
    for (const auto& [box, handler] : boxes) connect(box, &QCheckBox::toggled, this, handler);
    Command(t->btnTeamHtml, &TformMain::btnTeamHtmlClick);
    Command(t->btnHtmlView, &TformMain::btnHtmlViewClick);
    Command(t->btnHtmlCopy, &TformMain::btnHtmlCopyClick);
    Command(t->btnHtmlSettings, &TformMain::btnHtmlSettingsClick);
    Command(t->btnHtmlTop, &TformMain::btnHtmlTopClick);
    Command(t->btnHtmlBot, &TformMain::btnHtmlBotClick);

    const std::pair<QLineEdit*, void (TformMain::*)()> exits[] = {
        {t->edHtmlTop, &TformMain::edHtmlTopExit},
        {t->edHtmlBot, &TformMain::edHtmlBotExit},
        {t->edHtmlBody, &TformMain::edHtmlBodyExit},
        {t->edHtmlFontFace, &TformMain::edHtmlFontFaceExit},
        {t->edHtmlFontSmall, &TformMain::edHtmlFontSmallExit},
        {t->edHtmlFontMedium, &TformMain::edHtmlFontMediumExit},
        {t->edHtmlFontLarge, &TformMain::edHtmlFontLargeExit},
        {t->edHtmlFontHdg, &TformMain::edHtmlFontHdgExit},
        {t->edHtmlStatBgColor, &TformMain::edHtmlStatBgColorExit},
        {t->edHtmlStatTextColor, &TformMain::edHtmlStatTextColorExit},
        {t->edHtmlStatTable, &TformMain::edHtmlStatTableExit},
    };
    // The handler is captured by value because the exits array does not outlive this function.
    for (const auto& [edit, handler] : exits) new ExitFilter(edit, [this, handler] { (this->*handler)(); });
}

// The options are refreshed last, once the setting and the include name are up to date. Without
// that step they would keep the former name until something else refilled them.
void TformMain::edHtmlTopExit() {
    StoreEdit(pref::kHtmlTop, PathEditText(html_->edHtmlTop), platform::TakeUserSet(html_->edHtmlTop));
    SetTopHtmlName(PathEditText(html_->edHtmlTop).c_str());
    FillMainOptions();
}

// Keeps the same order as edHtmlTopExit, for the same reason.
void TformMain::edHtmlBotExit() {
    StoreEdit(pref::kHtmlBot, PathEditText(html_->edHtmlBot), platform::TakeUserSet(html_->edHtmlBot));
    SetBotHtmlName(PathEditText(html_->edHtmlBot).c_str());
    FillMainOptions();
}

// An emptied tailoring edit gets its default back; the text is stored as it
// stands, blanks and all.
void TformMain::TailoringEditExit(QLineEdit* edit, const TextPreference& pref) {
    // Taken before the default may be written into the edit, so that it tells about the user's
    // typing only.
    const bool typed = platform::TakeUserSet(edit);
    // Trimming serves this test alone. Three blanks count as emptied and bring the default back,
    // while " 2 " passes and is stored with both blanks.
    if (StrTrimControls(EditText(edit)).empty()) SetEditText(edit, pref.def);
    StoreEdit(pref, EditText(edit), typed);
}

void TformMain::edHtmlBodyExit() { TailoringEditExit(html_->edHtmlBody, pref::kHtmlBody); }
void TformMain::edHtmlFontFaceExit() { TailoringEditExit(html_->edHtmlFontFace, pref::kHtmlFontFace); }
void TformMain::edHtmlFontSmallExit() { TailoringEditExit(html_->edHtmlFontSmall, pref::kHtmlFontSmall); }
void TformMain::edHtmlFontMediumExit() { TailoringEditExit(html_->edHtmlFontMedium, pref::kHtmlFontMedium); }
void TformMain::edHtmlFontLargeExit() { TailoringEditExit(html_->edHtmlFontLarge, pref::kHtmlFontLarge); }
void TformMain::edHtmlFontHdgExit() { TailoringEditExit(html_->edHtmlFontHdg, pref::kHtmlFontHdg); }
void TformMain::edHtmlStatBgColorExit() { TailoringEditExit(html_->edHtmlStatBgColor, pref::kHtmlStatBgColor); }
void TformMain::edHtmlStatTextColorExit() { TailoringEditExit(html_->edHtmlStatTextColor, pref::kHtmlStatTextColor); }
void TformMain::edHtmlStatTableExit() { TailoringEditExit(html_->edHtmlStatTable, pref::kHtmlStatTable); }

// These getters read the edits and not the settings, so they return what is on screen even if it
// has not been stored yet.
std::string TformMain::GetHtmlBody() const { return EditText(html_->edHtmlBody); }
std::string TformMain::GetHtmlFontFace() const { return EditText(html_->edHtmlFontFace); }
std::string TformMain::GetHtmlFontSmall() const { return EditText(html_->edHtmlFontSmall); }
std::string TformMain::GetHtmlFontMedium() const { return EditText(html_->edHtmlFontMedium); }
std::string TformMain::GetHtmlFontLarge() const { return EditText(html_->edHtmlFontLarge); }
std::string TformMain::GetHtmlFontHdg() const { return EditText(html_->edHtmlFontHdg); }
std::string TformMain::GetHtmlStatBgColor() const { return EditText(html_->edHtmlStatBgColor); }
std::string TformMain::GetHtmlStatTextColor() const { return EditText(html_->edHtmlStatTextColor); }
std::string TformMain::GetHtmlStatTable() const { return EditText(html_->edHtmlStatTable); }

// Call this before GetMainOptions in any command that writes pages: it sets htmlDir and then
// refreshes the options, in that order, so that they are filled with the current folder.
std::string TformMain::GetHtmlDir() {
    htmlDir = platform::JoinPath(gDirectory.DataDirPath(), "html");
    std::error_code ec;
    // A folder that already exists is no error, and with the error code a failure throws nothing;
    // it shows up later, when a page cannot be written or found. Only the last level is created,
    // so the data folder itself must exist.
    std::filesystem::create_directory(htmlDir, ec);
    FillMainOptions();
    return htmlDir;
}

// Takes the team anew from the directory on each call, so a change of directory reaches the
// options before a run.
std::string TformMain::GetOptionsTeam() {
    optionsTeam = gDirectory.Team;
    FillMainOptions();
    return optionsTeam;
}

void TformMain::btnTeamHtmlClick() {
    // The site decides which matches each page counts; the include choice
    // the user made stays as it is.
    GetHtmlDir();
    // Must come before GetMainOptions is read below, like GetHtmlDir, because both refresh the
    // options that the run receives.
    GetOptionsTeam();
    WaitCursorScope wait;
    // The hooks let the site generator ask the user and switch careers without knowing the window.
    // They are local and one of them calls this window's commands, so they are meant for the
    // length of the GenerateTeamHtml call.
    TeamSiteHooks hooks;
    hooks.askYesNo = [](const std::string& text, const std::string& caption) {
        return gConfig.AskYesNo(text, caption);
    };
    hooks.switchCareer = [this](const std::string& gender) {
        // Only the exact text "MENS" picks the men's career; every other value takes the women's
        // branch.
        if (gender == "MENS")
            btnCareerMensClick();
        else
            btnCareerWomensClick();
    };
    hooks.reloadCareer = [this] {
        // Loading comes first, because the selection has to cover the players just loaded and not
        // those listed before.
        LoadCareer();
        btnCareerSelectAllClick();
    };
    const TeamSiteResult result = GenerateTeamHtml(GetMainOptions(), gSeason, hooks);
    ShowStatus(result.status);
    if (result.indexWritten) ShowMessage("Generated HTML in directory " + PathInText(htmlDir));
    // Pages that could not be written are named with the reason in a message
    // too, not only in the status line.
    if (!result.failed.empty()) ShowMessage(result.status);
}

// Opens the start page of an earlier run and generates nothing; without the file the user gets a
// message.
void TformMain::btnHtmlViewClick() {
    const std::string page = platform::JoinPath(GetHtmlDir(), "teamstat.htm");
    if (!platform::CurrentStamp(page)) {
        ShowMessage(ErrorRunningMessage(page));
        return;
    }
    OpenDocumentOrSay(page);
}

// Copies the files of the html folder one by one into a folder the user picks. The source folder
// is created if need be, so an early call finds an empty list and ends with "Complete".
void TformMain::btnHtmlCopyClick() {
    const std::string source = GetHtmlDir();
    std::string target = GetMainSettings().Read(pref::kHtmlCopyToDisk);
    // The Windows program's drive stands for the home folder.
    if (platform::IsWindowsPath(target)) target = platform::HomeDir();
    // The remembered folder is passed in and the same variable is used as the destination
    // afterwards. If the user backs out, nothing is copied and the remembered folder stays as it
    // was.
    if (!gConfig.BrowseForDirectory(target)) return;
    // Failures are gathered so that one file that cannot be copied does not keep the rest from
    // being tried.
    std::vector<std::string> failed;
    for (const FolderFile& file : ListFolderFiles(source).files) {
        const std::string to = platform::JoinPath(target, file.name);
        ShowStatus(PathInText(to));
        const FileCopyResult copied = CopyFileReplacing(platform::JoinPath(source, file.name), to);
        if (!copied.ok()) failed.push_back(PathInText(file.name) + " (" + copied.reason + ")");
    }
    // Stored even if some files failed, so the next copy starts from the folder chosen now.
    Store(pref::kHtmlCopyToDisk, target);
    // As a site run names its pages: "Not copied to <folder>: a.htm (disk
    // full), ...".
    if (failed.empty()) {
        ShowStatus("Complete");
        return;
    }
    std::string status = "Not copied to " + PathInText(target) + ": ";
    // The separator goes before every entry but the first, so two failures read "a.htm (reason),
    // b.htm (reason)" with no comma left over.
    for (std::size_t i = 0; i < failed.size(); ++i) status += (i ? ", " : "") + failed[i];
    ShowStatus(status);
    ShowMessage(status);
}

// isHidden tells only whether the group itself was hidden. isVisible would also be false while the
// window or tab is not showing. The group starts hidden, so the first click shows it.
void TformMain::btnHtmlSettingsClick() { html_->gpHtmlSettings->setVisible(html_->gpHtmlSettings->isHidden()); }

void TformMain::btnHtmlTopClick() { ShowFileEditor(this, TopHtmlPath(), false, false); }

void TformMain::btnHtmlBotClick() { ShowFileEditor(this, BotHtmlPath(), false, false); }

// Like the other switch handlers, this also runs when RefreshOptions changes the box, and then
// stores the value that was just read.
void TformMain::cbHtmlConfOnlyClick() { Store(pref::kConfOnlyPage, html_->cbHtmlConfOnly->isChecked()); }

void TformMain::cbHtmlTeamRosterClick() { Store(pref::kTeamRosterPage, html_->cbHtmlTeamRoster->isChecked()); }

void TformMain::cbHtmlIndPagesClick() {
    Store(pref::kIndPages, html_->cbHtmlIndPages->isChecked());
    // Copying is available only while the individual pages are off. A new tab has the box off and
    // the button on, which agrees with this rule before the handler has ever run.
    html_->btnHtmlCopy->setEnabled(!html_->cbHtmlIndPages->isChecked());
}

void TformMain::cbHtmlIndCareerClick() { Store(pref::kCareerIndPages, html_->cbHtmlIndCareer->isChecked()); }

}  // namespace moxtn
