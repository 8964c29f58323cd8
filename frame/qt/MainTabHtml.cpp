/*
 * Builds the web page tab and moves its values between the controls, the stored settings and the
 * options. Tables of member pointers drive the tailoring edits and page switches, with
 * kTailoringEdits matched to kWebTailoring by position. Loading goes from settings to controls,
 * Fill from controls to options, and the handlers store changes on a toggle or when an edit is
 * left. The include names are also handed to SetTopHtmlName and SetBotHtmlName, both on loading
 * and on leaving their edits.
 */
#include "frame/qt/MainTabHtml.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "common/StrUtils.h"
#include "frame/MainOptions.h"
#include "frame/MainSettings.h"
#include "frame/MoxDirectory.h"
#include "frame/qt/MainWindow.h"
#include "frame/qt/MoxWidgets.h"
#include "platform/core/Files.h"

namespace moxtn {

namespace {

// The tailoring edits, in the order of the settings table.
QLineEdit* MainTabHtml::*const kTailoringEdits[] = {
    &MainTabHtml::edHtmlBody,        &MainTabHtml::edHtmlFontFace,      &MainTabHtml::edHtmlFontSmall,
    &MainTabHtml::edHtmlFontMedium,  &MainTabHtml::edHtmlFontLarge,     &MainTabHtml::edHtmlFontHdg,
    &MainTabHtml::edHtmlStatBgColor, &MainTabHtml::edHtmlStatTextColor, &MainTabHtml::edHtmlStatTable,
};
// Only the lengths are checked; a swapped pair would still compile and load one setting into
// another's edit.
static_assert(std::size(kTailoringEdits) == std::size(kWebTailoring));

// Labels and object names follow the order of kTailoringEdits: index 3 is edHtmlFontMedium,
// labelled "Medium" and named "edHtmlFontMedium". A new edit needs an entry in each table.
const char* const kTailoringLabels[] = {"Body",    "Font face",       "Small",     "Medium",    "Large",
                                        "Heading", "Stat background", "Stat text", "Stat table"};
const char* const kTailoringNames[] = {"edHtmlBody",        "edHtmlFontFace",      "edHtmlFontSmall",
                                       "edHtmlFontMedium",  "edHtmlFontLarge",     "edHtmlFontHdg",
                                       "edHtmlStatBgColor", "edHtmlStatTextColor", "edHtmlStatTable"};

// The page switches with their stored settings, in the order they are
// refreshed.
struct PageSwitch {
    const YesNoPreference& pref;
    QCheckBox* MainTabHtml::*box;
};
const PageSwitch kPageSwitches[] = {
    {pref::kConfOnlyPage, &MainTabHtml::cbHtmlConfOnly},
    {pref::kTeamRosterPage, &MainTabHtml::cbHtmlTeamRoster},
    {pref::kIndPages, &MainTabHtml::cbHtmlIndPages},
    {pref::kCareerIndPages, &MainTabHtml::cbHtmlIndCareer},
};

}  // namespace

MainTabHtml::MainTabHtml(QWidget* parent) : QWidget(parent) {
    setObjectName("tbHtml");
    auto* grid = new QGridLayout(this);
    auto* tailor = new QGroupBox("Web page tailoring", this);
    auto* fl = new QFormLayout(tailor);
    for (std::size_t i = 0; i < std::size(kTailoringEdits); ++i) {
        auto* ed = new QLineEdit(tailor);
        ed->setObjectName(kTailoringNames[i]);
        this->*kTailoringEdits[i] = ed;
        fl->addRow(kTailoringLabels[i], ed);
    }
    edHtmlTop = new QLineEdit(tailor);
    edHtmlBot = new QLineEdit(tailor);
    edHtmlTop->setObjectName("edHtmlTop");
    edHtmlBot->setObjectName("edHtmlBot");
    fl->addRow("Top include", edHtmlTop);
    fl->addRow("Bottom include", edHtmlBot);
    // Spans six rows to stand beside the right column: five widgets in rows 0 to 4, then the
    // stretch in row 5, the value row has after the loop.
    grid->addWidget(tailor, 0, 0, 6, 1, Qt::AlignTop);
    cbHtmlConfOnly = new QCheckBox("Conf-only stats page", this);
    cbHtmlTeamRoster = new QCheckBox("Team roster page", this);
    cbHtmlIndPages = new QCheckBox("Individual MBM pages", this);
    cbHtmlIndCareer = new QCheckBox("Individual career history", this);
    cbHtmlConfOnly->setObjectName("cbHtmlConfOnly");
    cbHtmlTeamRoster->setObjectName("cbHtmlTeamRoster");
    cbHtmlIndPages->setObjectName("cbHtmlIndPages");
    cbHtmlIndCareer->setObjectName("cbHtmlIndCareer");
    btnHtmlCopy = MakeButton("Copy HTML to disk", this, "btnHtmlCopy");
    MarkNotBuilt(btnHtmlCopy, "Will copy the season's web pages to a folder you choose.");
    int row = 0;
    // The casts give the braced list a single element type; with check boxes and a button mixed,
    // the loop could not deduce one.
    for (QWidget* w : {static_cast<QWidget*>(cbHtmlConfOnly), static_cast<QWidget*>(cbHtmlTeamRoster),
                       static_cast<QWidget*>(cbHtmlIndPages), static_cast<QWidget*>(cbHtmlIndCareer),
                       static_cast<QWidget*>(btnHtmlCopy)})
        grid->addWidget(w, row++, 1);
    grid->setRowStretch(row, 1);
}

void MainTabHtml::LoadIncludeNames(const MainSettings& settings) {
    const std::string top = settings.Read(pref::kHtmlTop);
    const std::string bot = settings.Read(pref::kHtmlBot);
    SetEditText(edHtmlTop, top);
    SetEditText(edHtmlBot, bot);
    SetTopHtmlName(top.c_str());
    SetBotHtmlName(bot.c_str());
}

void MainTabHtml::LoadTailoring(const MainSettings& settings) {
    for (std::size_t i = 0; i < std::size(kWebTailoring); ++i)
        SetEditText(this->*kTailoringEdits[i], settings.Read(kWebTailoring[i].pref));
}

// setChecked emits toggled only when the state changes, and once ConnectHtmlTab has run the
// handler then stores the value just read. For the individual pages such a change also updates
// btnHtmlCopy.
void MainTabHtml::RefreshOptions(const MainSettings& settings) {
    for (const PageSwitch& s : kPageSwitches) (this->*(s.box))->setChecked(settings.Read(s.pref));
}

// Reads the controls, not the settings, so text still being typed counts before its exit handler
// has stored it.
void MainTabHtml::Fill(MainOptions& o) const {
    o.htmlConfOnly = cbHtmlConfOnly->isChecked();
    o.htmlTeamRoster = cbHtmlTeamRoster->isChecked();
    o.htmlIndPages = cbHtmlIndPages->isChecked();
    o.htmlIndCareer = cbHtmlIndCareer->isChecked();
    for (std::size_t i = 0; i < std::size(kWebTailoring); ++i)
        o.web.*(kWebTailoring[i].field) = EditText(this->*kTailoringEdits[i]);
    o.web.htmlTop = EditText(edHtmlTop);
    o.web.htmlBot = EditText(edHtmlBot);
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
    for (const auto& [box, handler] : boxes) connect(box, &QCheckBox::toggled, this, handler);

    // An emptied tailoring edit gets its default back; the text is stored
    // as it stands.
    for (std::size_t i = 0; i < std::size(kWebTailoring); ++i) {
        QLineEdit* ed = t->*kTailoringEdits[i];
        const TextPreference* p = &kWebTailoring[i].pref;
        // The default goes into the edit first, so the Store after it saves that default. Trimming
        // serves the test only: " Arial " is stored with its blanks, while a text of blanks alone
        // brings the default back.
        new ExitFilter(ed, [this, ed, p] {
            if (TrimBlanksAndControls(EditText(ed)).empty()) SetEditText(ed, p->def);
            Store(*p, EditText(ed));
        });
    }
    // FillMainOptions runs last, so the options are refreshed after the new name has been stored
    // and passed on.
    new ExitFilter(t->edHtmlTop, [this, t] {
        Store(pref::kHtmlTop, EditText(t->edHtmlTop));
        SetTopHtmlName(EditText(t->edHtmlTop).c_str());
        FillMainOptions();
    });
    new ExitFilter(t->edHtmlBot, [this, t] {
        Store(pref::kHtmlBot, EditText(t->edHtmlBot));
        SetBotHtmlName(EditText(t->edHtmlBot).c_str());
        FillMainOptions();
    });
}

// Worked out from the current data directory on each call. create_directory makes just the last
// level, and ec takes a failure without a throw, so the returned path need not exist. htmlDir is
// set before FillMainOptions runs.
std::string TformMain::GetHtmlDir() {
    htmlDir = platform::JoinPath(gDirectory.DataDirPath(), "html");
    std::error_code ec;
    std::filesystem::create_directory(htmlDir, ec);
    FillMainOptions();
    return htmlDir;
}

// Reads the setting again instead of trusting the member's old value, and refreshes the options
// before the caller gets the team.
std::string TformMain::GetOptionsTeam() {
    optionsTeam = GetMainSettings().Read(pref::kOptionsTeam);
    FillMainOptions();
    return optionsTeam;
}

void TformMain::cbHtmlConfOnlyClick() { Store(pref::kConfOnlyPage, html_->cbHtmlConfOnly->isChecked()); }

void TformMain::cbHtmlTeamRosterClick() { Store(pref::kTeamRosterPage, html_->cbHtmlTeamRoster->isChecked()); }

void TformMain::cbHtmlIndPagesClick() {
    Store(pref::kIndPages, html_->cbHtmlIndPages->isChecked());
    // Copying is offered only while the individual pages are off: ticking the box passes false
    // here, clearing it passes true.
    SetCommandEnabled(html_->btnHtmlCopy, !html_->cbHtmlIndPages->isChecked());
}

void TformMain::cbHtmlIndCareerClick() { Store(pref::kCareerIndPages, html_->cbHtmlIndCareer->isChecked()); }

}  // namespace moxtn
