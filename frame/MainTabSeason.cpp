/*
 * Lays out the season tab and carries out its commands: choosing the team, running the season
 * reports and keeping the report options. The settings flow into the controls through
 * LoadDirectorySettings and RefreshOptions, and a change by the user goes back through a TformMain
 * handler that stores it. A report command ends in RunSeasonReport, which sets the team on the
 * shared gSeason and calls FillMainOptions before the writer runs. The two venue boxes exclude
 * each other and refresh the career files.
 */
#include "frame/MainTabSeason.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/StrUtils.h"
#include "common/ToInt.h"
#include "frame/FormShells.h"
#include "frame/MainWindow.h"
#include "frame/MoxWidgets.h"
#include "frame/ReportCommands.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "platform/qt/FocusKeys.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserSet.h"
#include "season/MainOptions.h"
#include "season/MainSettings.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxUtilities.h"
#include "season/OwnFiles.h"
#include "season/TeamsList.h"
#include "stats/Season.h"

namespace moxtn {

// The tables of the tab's controls: a member of the tab, so they may name
// its private controls.
struct MainTabSeason::Bindings {
    // The switches of the tab with their stored settings, in the order they
    // are refreshed.
    struct SeasonSwitch {
        const YesNoPreference& pref;
        // A pointer to member names the control without needing a tab object, so one table serves
        // the class and is applied to a given tab with this->*(s.box).
        QCheckBox* MainTabSeason::*box;
    };
    // The venue boxes cbSquash and cbSandvb are not in this table, so RefreshOptions leaves them
    // alone. A switch added here is refreshed, but still needs its handler in ConnectSeasonTab to
    // be stored.
    static inline const SeasonSwitch kSwitches[] = {
        {pref::kIncludeCareer, &MainTabSeason::cbSeasonCareer},
        {pref::kPostSeason, &MainTabSeason::cbPostSeason},
        {pref::kVsRanked, &MainTabSeason::cbVsRanked},
        {pref::kMiscInfo, &MainTabSeason::cbMiscInfo},
    };

    // The four thresholds with their stored settings.
    struct Threshold {
        const TextPreference& pref;
        QLineEdit* MainTabSeason::*edit;
    };
    // LoadDirectorySettings walks this table to fill the edits. Storing goes the other way through
    // one exit handler per edit, which pairs the same edit and setting again. The two pairings
    // have to agree, or an edit would load one setting and store another.
    static inline const Threshold kThresholds[] = {
        {pref::kTmTopNat, &MainTabSeason::edTmTopNat},
        {pref::kTmTopReg, &MainTabSeason::edTmTopReg},
        {pref::kIndTopNat, &MainTabSeason::edIndTopNat},
        {pref::kIndTopReg, &MainTabSeason::edIndTopReg},
    };
};

MainTabSeason::MainTabSeason(QWidget* parent) : QWidget(parent) {
    setObjectName("tbSeason");
    auto* grid = new QGridLayout(this);
    btnSeasonTeam = MakeButton("Select &team", this, "btnSeasonTeam");
    lblSeasonTeam = new QLabel("No team selected", this);
    lblSeasonTeam->setObjectName("lblSeasonTeam");
    btnSeasonResults = MakeButton("Season r&esults", this, "btnSeasonResults");
    btnSeasonStats = MakeButton("Season stat&istics", this, "btnSeasonStats");
    btnSeasonTeamGbg = MakeButton("Team match-&by-match", this, "btnSeasonTeamGbg");
    btnSeasonIndGbg = MakeButton("Indi&vidual match-by-match", this, "btnSeasonIndGbg");
    btnSchedNotes = MakeButton("Schedule &notes", this, "btnSchedNotes");
    btnSchedNotes->setToolTip("Explanation of schedule note characters");
    btnSeasonXml = MakeButton("&Generate XML", this, "btnSeasonXml");
    // Hidden and never shown: the button carries no behaviour.
    btnSeasonXml->hide();
    btnSeasonXml->setEnabled(false);
    btnSeasonGeneral = MakeButton("General o&ptions", this, "btnSeasonGeneral");
    btnSeasonGeneral->setToolTip("Report headings, etc.");
    btnSeasonTeam->setToolTip("Choose the team of the season reports");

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

    auto* sort = new QGroupBox("Sort by", this);
    sort->setToolTip("Sort season stats by name or by flight #");
    auto* sl = new QHBoxLayout(sort);
    rbSeasonSortByName = new QRadioButton("Name", sort);
    rbSeasonSortByUni = new QRadioButton("##", sort);
    rbSeasonSortByFlt = new QRadioButton("Flt", sort);
    rbSeasonSortByName->setObjectName("rbSeasonSortByName");
    rbSeasonSortByUni->setObjectName("rbSeasonSortByUni");
    rbSeasonSortByFlt->setObjectName("rbSeasonSortByFlt");
    sl->addWidget(rbSeasonSortByName);
    sl->addWidget(rbSeasonSortByUni);
    sl->addWidget(rbSeasonSortByFlt);
    // The group makes the three buttons exclude one another, so checking one unchecks the one
    // before; RefreshOptions and SortByValue rely on this.
    auto* sortGroup = new QButtonGroup(sort);
    for (QRadioButton* rb : {rbSeasonSortByName, rbSeasonSortByUni, rbSeasonSortByFlt}) sortGroup->addButton(rb);
    KeepRadioGroupKeys(sortGroup);

    // The order of the captions matters: SetIncludeChoice uses an IncludeMode as the item index,
    // and rgSeasonIncludeClick turns the index back into a mode. Item 0 is "All matches" and item
    // 6 "Selected matches", so a caption put in between would shift the ones after it.
    rgSeasonInclude = new MoxRadioGroup("Include matches",
                                        {"All matches", "Conference-only", "Region-only", "Home matches only",
                                         "Away matches only", "Neutral site matches only", "Selected matches"},
                                        this);
    rgSeasonInclude->setObjectName("rgSeasonInclude");
    rgSeasonInclude->setToolTip("Select which matches to include");
    rgSeasonGbgFormat =
        new MoxRadioGroup("Indiv match-by-match", {"Short format", "Summary format", "Detailed format"}, this);
    rgSeasonGbgFormat->setObjectName("rgSeasonGbgFormat");
    rgSeasonGbgFormat->setToolTip("Format for individual match-by-match reports");
    // Hidden and in no layout, but still in use: it holds the stored format, and Fill copies its
    // index into gbgFormat.
    rgSeasonGbgFormat->hide();

    auto* middle = new QVBoxLayout();
    middle->addWidget(sort);
    middle->addWidget(rgSeasonInclude);
    middle->addStretch(1);
    grid->addLayout(middle, 0, 1, 3, 1);

    cbPostSeason = new QCheckBox("Include post season", this);
    cbPostSeason->setToolTip("Select whether to include post season info in season stats");
    cbVsRanked = new QCheckBox("Show rankings info", this);
    cbVsRanked->setToolTip("Select whether to include W-L vs ranked opponents in season stats");
    cbMiscInfo = new QCheckBox("Show misc statistics", this);
    cbMiscInfo->setToolTip("Select whether to include streak, last 10 info in season stats");
    cbSeasonCareer = new QCheckBox("Show career W-L", this);
    cbSquash = new QCheckBox("Squash venue", this);
    cbSandvb = new QCheckBox("Beach VB venue", this);
    cbPostSeason->setObjectName("cbPostSeason");
    cbVsRanked->setObjectName("cbVsRanked");
    cbMiscInfo->setObjectName("cbMiscInfo");
    cbSeasonCareer->setObjectName("cbSeasonCareer");
    cbSquash->setObjectName("cbSquash");
    cbSandvb->setObjectName("cbSandvb");

    auto* right = new QVBoxLayout();
    for (QCheckBox* cb : {cbPostSeason, cbVsRanked, cbMiscInfo, cbSeasonCareer}) right->addWidget(cb);
    // The edit members are still null here and are passed for the helper to set, so both groups
    // must be made before ChainTabOrder uses the edits.
    right->addWidget(MakeEditPairGroup(this, "Team vs ranked", {"National top", "edTmTopNat", edTmTopNat},
                                       {"Regional top", "edTmTopReg", edTmTopReg}));
    right->addWidget(MakeEditPairGroup(this, "Individual vs ranked", {"National top", "edIndTopNat", edIndTopNat},
                                       {"Regional top", "edIndTopReg", edIndTopReg}));
    right->addWidget(cbSquash);
    right->addWidget(cbSandvb);
    right->addStretch(1);
    grid->addLayout(right, 0, 2, 3, 1);
    // Tab goes down the right column as it reads: the switches, the two
    // ranked groups, the venue boxes.
    platform::ChainTabOrder({cbPostSeason, cbVsRanked, cbMiscInfo, cbSeasonCareer, edTmTopNat, edTmTopReg, edIndTopNat,
                             edIndTopReg, cbSquash, cbSandvb});

    // The include group shows its first item from the start.
    rgSeasonInclude->SetItemIndex(0);
    rgSeasonGbgFormat->SetItemIndex(pref::kGbgFormat.def);
}

void MainTabSeason::LoadDirectorySettings(const MainSettings& settings) {
    rgSeasonGbgFormat->SetItemIndex(settings.Read(pref::kGbgFormat));
    settings.NoteShown(pref::kGbgFormat, rgSeasonGbgFormat->ItemIndex());
    for (const Bindings::Threshold& t : Bindings::kThresholds) SetEditText(this->*(t.edit), settings.Read(t.pref));
}

// Shows the stored sort order and switches. With ConnectSeasonTab done, a switch that changes here
// emits toggled, and its handler stores back the value just read; one already in the right state
// emits nothing.
void MainTabSeason::RefreshOptions(const MainSettings& settings) {
    const std::string sortBy = settings.Read(pref::kSortBy);
    // Uni and Flt are matched exactly; any other text selects Name.
    if (sortBy == "Uni")
        rbSeasonSortByUni->setChecked(true);
    else if (sortBy == "Flt")
        rbSeasonSortByFlt->setChecked(true);
    else
        rbSeasonSortByName->setChecked(true);
    for (const Bindings::SeasonSwitch& s : Bindings::kSwitches) (this->*(s.box))->setChecked(settings.Read(s.pref));
}

// The inverse of the choice in RefreshOptions: the texts must stay the same in both, or a stored
// order would come back as Name. With neither Uni nor Flt checked the answer is Name.
const char* MainTabSeason::SortByValue() const {
    return rbSeasonSortByUni->isChecked() ? "Uni" : rbSeasonSortByFlt->isChecked() ? "Flt" : "Name";
}

// Copies the state of the controls, not the stored settings, so a threshold typed but not yet
// stored already counts. The include choice is not among them: rgSeasonIncludeClick keeps it in
// includeMode.
void MainTabSeason::Fill(MainOptions& o) const {
    o.squash = cbSquash->isChecked();
    o.sandvb = cbSandvb->isChecked();
    o.sortBy = rbSeasonSortByUni->isChecked() ? kSortByUni : rbSeasonSortByFlt->isChecked() ? kSortByFlt : kSortByName;
    o.postSeason = cbPostSeason->isChecked();
    o.tmTopNat = ToInt(EditText(edTmTopNat));
    o.tmTopReg = ToInt(EditText(edTmTopReg));
    o.indTopNat = ToInt(EditText(edIndTopNat));
    o.indTopReg = ToInt(EditText(edIndTopReg));
    o.vsRanked = cbVsRanked->isChecked();
    o.miscInfo = cbMiscInfo->isChecked();
    o.seasonCareer = cbSeasonCareer->isChecked();
    o.gbgFormat = rgSeasonGbgFormat->ItemIndex();
}

// ---------------------------------------------------------------- handlers

void TformMain::ConnectSeasonTab() {
    MainTabSeason* t = season_;
    Command(t->btnSeasonTeam, &TformMain::btnSeasonTeamClick);
    Command(t->btnSeasonResults, &TformMain::btnSeasonResultsClick);
    Command(t->btnSeasonStats, &TformMain::btnSeasonStatsClick);
    Command(t->btnSchedNotes, &TformMain::btnSchedNotesClick);
    Command(t->btnSeasonGeneral, &TformMain::btnSeasonGeneralClick);
    Command(t->btnSeasonTeamGbg, &TformMain::btnSeasonTeamGbgClick);
    Command(t->btnSeasonIndGbg, &TformMain::btnSeasonIndGbgClick);
    for (QRadioButton* rb : {t->rbSeasonSortByName, t->rbSeasonSortByUni, t->rbSeasonSortByFlt}) {
        // Changing the sort toggles two buttons, one off and one on. Going from Name to Flt, only
        // Flt passes the test, so the order is stored once, and SortByValue then finds Flt
        // checked.
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on) rbSeasonSortByNameClick();
        });
    }
    connect(t->rgSeasonInclude, &MoxRadioGroup::clicked, this, &TformMain::rgSeasonIncludeClick);
    connect(t->rgSeasonGbgFormat, &MoxRadioGroup::clicked, this, &TformMain::rgSeasonGbgFormatClick);
    const std::pair<QCheckBox*, void (TformMain::*)()> boxes[] = {
        {t->cbPostSeason, &TformMain::cbPostSeasonClick}, {t->cbVsRanked, &TformMain::cbVsRankedClick},
        {t->cbMiscInfo, &TformMain::cbMiscInfoClick},     {t->cbSeasonCareer, &TformMain::cbSeasonCareerClick},
        {t->cbSquash, &TformMain::cbSquashClick},         {t->cbSandvb, &TformMain::cbSandvbClick},
    };
    // toggled, unlike clicked, also fires when code changes the box, which is how the venue
    // handlers switch each other off and have the change stored.
    for (const auto& [box, handler] : boxes) connect(box, &QCheckBox::toggled, this, handler);

    const std::pair<QLineEdit*, void (TformMain::*)()> exits[] = {
        {t->edTmTopNat, &TformMain::edTmTopNatExit},
        {t->edTmTopReg, &TformMain::edTmTopRegExit},
        {t->edIndTopNat, &TformMain::edIndTopNatExit},
        {t->edIndTopReg, &TformMain::edIndTopRegExit},
    };
    // handler is captured by value because exits is gone when this method returns, while the
    // filter runs later, when the edit is left.
    for (const auto& [edit, handler] : exits) new ExitFilter(edit, [this, handler] { (this->*handler)(); });
}

void TformMain::btnSeasonTeamClick() {
    const std::optional<TeamRecord> team = MoxTeamsList::PickTeam(gDirectory.teams, this, true);
    if (!team) return;
    const std::string id(FieldText(team->id));
    Store(pref::kSeasonTeam, id);
    // For a team with id ABC and name Example College the label reads ABC - Example College.
    season_->lblSeasonTeam->setText(ToQString(id + " - " + std::string(FieldText(team->name))));
}

// The thresholds store their text as it stands when the edit is left; the
// writers read it as a number.
void TformMain::edTmTopNatExit() { ThresholdEditExit(season_->edTmTopNat, pref::kTmTopNat); }
void TformMain::edTmTopRegExit() { ThresholdEditExit(season_->edTmTopReg, pref::kTmTopReg); }
void TformMain::edIndTopNatExit() { ThresholdEditExit(season_->edIndTopNat, pref::kIndTopNat); }
void TformMain::edIndTopRegExit() { ThresholdEditExit(season_->edIndTopReg, pref::kIndTopReg); }

void TformMain::ThresholdEditExit(QLineEdit* edit, const TextPreference& pref) {
    StoreEdit(pref, EditText(edit), platform::TakeUserSet(edit));
}

void TformMain::RunSeasonReport(SeasonReportWriter writer, const char* fileName, const char* caption) {
    // Without a team there is nothing to compile: the user is told, and neither the label nor the
    // options are touched.
    if (!SetSeasonTeam(gSeason, "")) {
        ShowMessage("Select a team.");
        return;
    }
    // These reports compile the season from its match files, which gives it
    // no label: one left by a career file read before would title the report
    // as that file's season instead of as of its date.
    gSeason.label.clear();
    FillMainOptions();
    // A report that is not written says so in a message.
    (void)WriteAndShowSeasonReport(this, gSeason, writer, fileName, caption);
}

void TformMain::btnSeasonResultsClick() { RunSeasonReport(WriteSeasonResultsReport, "team.res", "Season Results"); }

void TformMain::btnSeasonStatsClick() {
    // WriteSeasonStatsReport takes one argument more than a SeasonReportWriter is given, so the
    // lambda fixes it at 0 and passes the rest through.
    RunSeasonReport([](const MainOptions& options, MoxtnSeason& season, const std::string& path,
                       std::string* error) { return WriteSeasonStatsReport(options, season, path, 0, error); },
                    "team.ind", "Season Statistics");
}

// With the item already checked nothing happens: includeMode is not set again and, for
// kIncludeSelected, the dialog is not opened a second time.
void TformMain::SetIncludeChoice(IncludeMode mode) {
    // Checking another item runs the click handler, as a user's click does.
    if (season_->rgSeasonInclude->ItemIndex() != mode) season_->rgSeasonInclude->SetItemIndex(mode);
}

void TformMain::btnSchedNotesClick() {
    gUtilities.ShowFileEditor(this, platform::JoinPath(gConfig.dataDir, kLegendFileName), false, false);
}

void TformMain::btnSeasonGeneralClick() { gDirectory.ShowDirectoryOptions(this); }

// Serves all three sort buttons, whatever its name says: SortByValue finds the checked one.
void TformMain::rbSeasonSortByNameClick() { Store(pref::kSortBy, std::string(season_->SortByValue())); }

void TformMain::rgSeasonIncludeClick() {
    // includeMode is set before FillMainOptions so that the options can follow the new choice, and
    // the dialog opens last, when both are done. Only kIncludeSelected opens it, since there the
    // user has to pick the matches.
    includeMode = IncludeModeOfItem(season_->rgSeasonInclude->ItemIndex());
    FillMainOptions();
    if (includeMode == kIncludeSelected) ShowSelectedMatchesDialog(formSelectedMatches);
}

void TformMain::rgSeasonGbgFormatClick() { Store(pref::kGbgFormat, season_->rgSeasonGbgFormat->ItemIndex()); }

void TformMain::btnSeasonTeamGbgClick() {
    RunSeasonReport(WriteTeamMatchByMatchReport, "team.gbg", "Team Match-by-Match");
}

void TformMain::btnSeasonIndGbgClick() {
    RunSeasonReport(WriteIndividualMatchByMatchReport, "indiv.gbg", "Individual Match-by-Match");
}

void TformMain::cbPostSeasonClick() { Store(pref::kPostSeason, season_->cbPostSeason->isChecked()); }

void TformMain::cbVsRankedClick() { Store(pref::kVsRanked, season_->cbVsRanked->isChecked()); }

void TformMain::cbMiscInfoClick() { Store(pref::kMiscInfo, season_->cbMiscInfo->isChecked()); }

void TformMain::cbSeasonCareerClick() { Store(pref::kIncludeCareer, season_->cbSeasonCareer->isChecked()); }

// Squash and beach cannot both stay on. Turning squash on while beach is on unchecks cbSandvb,
// whose toggled signal runs cbSandvbClick at once: that stores kSandvb as off and refreshes the
// career files. Control then comes back here to store kSquash as on and refresh again, so the last
// refresh comes after both settings are stored. The nested call finds its own box unchecked and so
// does not call back.
void TformMain::cbSquashClick() {
    if (season_->cbSquash->isChecked()) season_->cbSandvb->setChecked(false);
    Store(pref::kSquash, season_->cbSquash->isChecked());
    RefreshCareerFiles();
}

// Mirror image of cbSquashClick. Unchecking either box leaves the other as it is, so both may be
// off.
void TformMain::cbSandvbClick() {
    if (season_->cbSandvb->isChecked()) season_->cbSquash->setChecked(false);
    Store(pref::kSandvb, season_->cbSandvb->isChecked());
    RefreshCareerFiles();
}

bool TformMain::IsSquashVenue() const { return season_->cbSquash->isChecked(); }

bool TformMain::IsSandvbVenue() const { return season_->cbSandvb->isChecked(); }

}  // namespace moxtn
