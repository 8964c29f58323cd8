/*
 * Builds the conference page of the main window, moves its nine edits to and from the stored
 * settings and the main options, and holds the window's handlers for the page. One table ties each
 * edit to its setting and its option field, and both Load and Fill walk that table. ConnectConfTab
 * needs the finished page, since it hangs its handlers on the page's controls; from then on an
 * edit is stored when the user leaves it. The report, divisions and generate commands all work on
 * the shared gConfSeason.
 */
#include "frame/MainTabConf.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/StrUtils.h"
#include "frame/FormShells.h"
#include "frame/Launchers.h"
#include "frame/MainTabSeason.h"
#include "frame/MainWindow.h"
#include "frame/MoxWidgets.h"
#include "frame/ReportCommands.h"
#include "frame/SeasonDialogs.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "platform/qt/UserSet.h"
#include "season/LeftOut.h"
#include "season/MainOptions.h"
#include "season/MainSettings.h"
#include "stats/Conference.h"
#include "stats/Season.h"
#include "web/WebServices.h"

namespace moxtn {

// The tables of the tab's controls: a member of the tab, so they may name
// its private controls.
struct MainTabConf::Bindings {
    // The edits with their stored settings and their fields of the options.
    struct ConfSetting {
        // The row refers to the preference object itself, so the table holds no second copy that
        // could drift from it.
        const TextPreference& pref;
        // A pointer to member, because the table is static and serves whichever tab object is at
        // hand; Load and Fill apply it with this->*.
        QLineEdit* MainTabConf::*edit;
        std::string MainOptions::*field;
    };
    // A row here makes an edit take part in Load and Fill, but not in storing. A new edit also
    // needs its own exit handler in the list of ConnectConfTab, or what the user types would reach
    // the options and never the settings.
    static inline const ConfSetting kConfSettings[] = {
        {pref::kConfName, &MainTabConf::edConfName, &MainOptions::confName},
        {pref::kConfAbb, &MainTabConf::edConfAbb, &MainOptions::confAbb},
        {pref::kConfVenue, &MainTabConf::edConfVenue, &MainOptions::confVenue},
        {pref::kConfDivision, &MainTabConf::edConfDivision, &MainOptions::confDivision},
        {pref::kConfSeason, &MainTabConf::edConfSeason, &MainOptions::confSeason},
        {pref::kConfSinglesEntries, &MainTabConf::edConfSinglesEntries, &MainOptions::confSinglesEntries},
        {pref::kConfSinglesMin, &MainTabConf::edConfSinglesMin, &MainOptions::confSinglesMin},
        {pref::kConfDoublesEntries, &MainTabConf::edConfDoublesEntries, &MainOptions::confDoublesEntries},
        {pref::kConfDoublesMin, &MainTabConf::edConfDoublesMin, &MainOptions::confDoublesMin},
    };
};

// Every edit must exist when the constructor ends, because Load and Fill use the table's edits
// without a null check. A QLineEdit cuts text set by code as well as typed text to its maximum
// length, so a stored season of 14 characters would show only its first 10. The normalised venue
// "WOMENS" has 6 characters and fits its limit of 10.
MainTabConf::MainTabConf(QWidget* parent) : QWidget(parent) {
    setObjectName("tbConf");
    auto* outer = new QVBoxLayout(this);
    auto* fl = new QFormLayout();
    edConfName = new QLineEdit(this);
    edConfName->setObjectName("edConfName");
    edConfName->setMaxLength(50);
    edConfAbb = MakeEdit(this, "edConfAbb", 100);
    edConfAbb->setMaxLength(10);
    edConfVenue = MakeEdit(this, "edConfVenue", 100);
    edConfVenue->setMaxLength(10);
    edConfDivision = MakeEdit(this, "edConfDivision", 100);
    edConfDivision->setMaxLength(10);
    edConfSeason = MakeEdit(this, "edConfSeason", 100);
    edConfSeason->setMaxLength(10);
    fl->addRow("Conference name:", edConfName);
    fl->addRow("Conference abbreviation:", edConfAbb);
    fl->addRow("Venue (Men/Women):", edConfVenue);
    fl->addRow("Division (I,II,III,...):", edConfDivision);
    fl->addRow("Season:", edConfSeason);
    outer->addLayout(fl);

    auto* groups = new QHBoxLayout();
    // The two edit members are still null when they are handed over; this call has to set them,
    // since nothing else in the constructor does.
    groups->addWidget(MakeEditPairGroup(this, "Singles leaders",
                                        {"# of entries:", "edConfSinglesEntries", edConfSinglesEntries},
                                        {"Min. # of decisions:", "edConfSinglesMin", edConfSinglesMin}));
    groups->addWidget(MakeEditPairGroup(this, "Doubles leaders",
                                        {"# of entries:", "edConfDoublesEntries", edConfDoublesEntries},
                                        {"Min. # of decisions:", "edConfDoublesMin", edConfDoublesMin}));
    groups->addStretch(1);
    outer->addLayout(groups);

    auto* reports = new QHBoxLayout();
    btnIndLeaders = MakeButton("Conference statistics (overa&ll)", this, "btnIndLeaders");
    btnIndLeadersConf = MakeButton("Conference statistics (conf-onl&y)", this, "btnIndLeadersConf");
    btnConfDivs = MakeButton("Standin&gs divisions", this, "btnConfDivs");
    for (QPushButton* b : {btnIndLeaders, btnIndLeadersConf, btnConfDivs}) reports->addWidget(b);
    reports->addStretch(1);
    outer->addLayout(reports);
    auto* web = new QHBoxLayout();
    btnConfHtml = MakeButton("G&enerate Conf HTML", this, "btnConfHtml");
    btnConfHtml->setToolTip("Build the HTML files");
    btnHtmlViewConf = MakeButton("&View Conf HTML", this, "btnHtmlViewConf");
    btnHtmlViewConf->setToolTip("View HTML files in browser");
    web->addWidget(btnConfHtml);
    web->addWidget(btnHtmlViewConf);
    web->addStretch(1);
    outer->addLayout(web);
    outer->addStretch(1);
}

// Shows the stored texts as they are read. The venue is not normalised here; that happens when the
// user leaves its edit.
void MainTabConf::Load(const MainSettings& settings) {
    for (const Bindings::ConfSetting& s : Bindings::kConfSettings) SetEditText(this->*(s.edit), settings.Read(s.pref));
}

// Takes what the edits show now, whether or not it has been stored yet. Blanks around a text come
// along: " ABC " reaches the options with both blanks, while ConfEditExit stores "ABC".
void MainTabConf::Fill(MainOptions& o) const {
    for (const Bindings::ConfSetting& s : Bindings::kConfSettings) o.*(s.field) = EditText(this->*(s.edit));
}

// ---------------------------------------------------------------- handlers

void TformMain::ConnectConfTab() {
    // The venue's handler is the odd one out: it rewrites the edit, while the other eight only
    // store.
    const std::pair<QLineEdit*, void (TformMain::*)()> exits[] = {
        {conf_->edConfName, &TformMain::edConfNameExit},
        {conf_->edConfAbb, &TformMain::edConfAbbExit},
        {conf_->edConfVenue, &TformMain::edConfVenueExit},
        {conf_->edConfDivision, &TformMain::edConfDivisionExit},
        {conf_->edConfSeason, &TformMain::edConfSeasonExit},
        {conf_->edConfSinglesEntries, &TformMain::edConfSinglesEntriesExit},
        {conf_->edConfSinglesMin, &TformMain::edConfSinglesMinExit},
        {conf_->edConfDoublesEntries, &TformMain::edConfDoublesEntriesExit},
        {conf_->edConfDoublesMin, &TformMain::edConfDoublesMinExit},
    };
    // The lambda copies the handler pointer, because the exits array is gone once this function
    // returns while the filter goes on calling it.
    for (const auto& [edit, handler] : exits) new ExitFilter(edit, [this, handler] { (this->*handler)(); });
    Command(conf_->btnIndLeaders, &TformMain::btnIndLeadersClick);
    Command(conf_->btnIndLeadersConf, &TformMain::btnIndLeadersConfClick);
    Command(conf_->btnConfDivs, &TformMain::btnConfDivsClick);
    Command(conf_->btnConfHtml, &TformMain::btnConfHtmlClick);
    Command(conf_->btnHtmlViewConf, &TformMain::btnHtmlViewConfClick);
}

// A conference edit stores its text without the blanks and control
// characters around it; the edit keeps its text as typed.
void TformMain::ConfEditExit(QLineEdit* edit, const TextPreference& pref) {
    // TakeUserSet tells whether the text was typed by the user, and StoreEdit gets that answer
    // along with the trimmed text.
    StoreEdit(pref, StrTrimControls(EditText(edit)), platform::TakeUserSet(edit));
}

void TformMain::edConfNameExit() { ConfEditExit(conf_->edConfName, pref::kConfName); }
void TformMain::edConfAbbExit() { ConfEditExit(conf_->edConfAbb, pref::kConfAbb); }
void TformMain::edConfDivisionExit() { ConfEditExit(conf_->edConfDivision, pref::kConfDivision); }
void TformMain::edConfSeasonExit() { ConfEditExit(conf_->edConfSeason, pref::kConfSeason); }
void TformMain::edConfSinglesEntriesExit() { ConfEditExit(conf_->edConfSinglesEntries, pref::kConfSinglesEntries); }
void TformMain::edConfSinglesMinExit() { ConfEditExit(conf_->edConfSinglesMin, pref::kConfSinglesMin); }
void TformMain::edConfDoublesEntriesExit() { ConfEditExit(conf_->edConfDoublesEntries, pref::kConfDoublesEntries); }
void TformMain::edConfDoublesMinExit() { ConfEditExit(conf_->edConfDoublesMin, pref::kConfDoublesMin); }

// The venue is normalised to "MENS" or "WOMENS" (other text upper-cased),
// shown and stored.
void TformMain::edConfVenueExit() {
    // Asked before SetEditText below writes to the edit, so that the answer is about the user's
    // typing and not about the rewrite.
    const bool typed = platform::TakeUserSet(conf_->edConfVenue);
    const std::string venue = NormalizeConfVenue(EditText(conf_->edConfVenue));
    // Shown and stored from the same variable, so the edit and the setting agree afterwards,
    // unlike the other edits, which may keep blanks that were not stored.
    SetEditText(conf_->edConfVenue, venue);
    StoreEdit(pref::kConfVenue, venue, typed);
}

void TformMain::btnIndLeadersClick() { RunConferenceReport(kIncludeAll, "Individual Leaders"); }

void TformMain::btnIndLeadersConfClick() {
    RunConferenceReport(kIncludeConference, "Individual Leaders - Conference-only");
}

// Shared by both leaders buttons, which differ only in the matches counted and the caption. Both
// pass the same report name, "conf.ind".
void TformMain::RunConferenceReport(IncludeMode mode, const char* caption) {
    WaitCursorScope cursor;
    // The leaders count the matches of their own button; the season's
    // include choice stays as the user left it.
    // A report that is not written says so in a message.
    (void)WriteAndShowSeasonReport(
        this, gConfSeason,
        [mode](const MainOptions& options, MoxtnSeason& season, const std::string& path, std::string* error) {
            // The options arrive as const, so the button's mode goes into the set that
            // WithIncludeMode returns, and only this report sees it.
            return WriteConferenceStatsReport(WithIncludeMode(options, mode), season, path, error);
        },
        "conf.ind", caption);
}

void TformMain::btnConfDivsClick() {
    {
        // The inner block ends the wait cursor and the left-out run before the dialog opens.
        // Without it the user would work in the dialog under a wait cursor.
        WaitCursorScope cursor;
        LeftOutRun leftOut("Conference divisions");
        // Has to come before the dialog, which is given the same gConfSeason and shows what this
        // call built.
        BuildConferenceSeason(GetMainOptions(), gConfSeason);
        ShowStatus("");
        leftOut.Finish("");
    }
    ShowConfDivsDialog(formConfDivs, gConfSeason);
}

// GetHtmlDir is called for its effects, and first: it sets htmlDir, creates the folder and
// refreshes the main options, which are then passed to the generator.
void TformMain::btnConfHtmlClick() {
    // The run decides which matches each part counts (the team pages count
    // the user's include choice) and leaves the choice and "Show career W-L"
    // as they are.
    GetHtmlDir();
    WaitCursorScope wait;
    const ConferenceSiteResult result = GenerateConferenceHtml(GetMainOptions(), gConfSeason);
    ShowStatus(result.status);
    // The two messages do not exclude each other. If the index is written but one other page
    // fails, the user sees the directory first and then the status naming the failed page.
    if (result.indexWritten) ShowMessage("Generated HTML in directory " + PathInText(htmlDir));
    // Pages that could not be written are named with the reason in a message
    // too, not only in the status line.
    if (!result.failed.empty()) ShowMessage(result.status);
}

// Only opens a page that an earlier run has written; it never generates one. Asking for the folder
// creates it, so viewing before the first run can leave an empty html folder behind.
void TformMain::btnHtmlViewConfClick() {
    const std::string page = platform::JoinPath(GetHtmlDir(), "confstat.htm");
    // Without a stamp there is no file to open, so the user gets a message naming the page and
    // nothing is launched.
    if (!platform::CurrentStamp(page)) {
        ShowMessage(ErrorRunningMessage(page));
        return;
    }
    OpenDocumentOrSay(page);
}

}  // namespace moxtn
