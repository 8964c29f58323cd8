/*
 * Builds the career page of the main window and runs its commands. The page lists the season files
 * of one career folder, chosen by gender and venue; a single file is read into gSeason to be
 * edited or reported, and all listed files are loaded into gCareerSeasons and gCareer for the
 * career reports. LoadCareer takes its labels from the list on screen, so after a change in the
 * folder RefreshCareerFiles has to run before it. Commands that replace or delete a file first
 * record how it looked, so that a version saved meanwhile by another program can be noticed.
 */
#include "frame/MainTabCareer.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>

#include "common/StrUtils.h"
#include "frame/CareerRecordsDialog.h"
#include "frame/FormShells.h"
#include "frame/Launchers.h"
#include "frame/MainWindow.h"
#include "frame/MoxWidgets.h"
#include "frame/ReportCommands.h"
#include "frame/SeasonEditors.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "platform/qt/CommandKeys.h"
#include "platform/qt/FocusKeys.h"
#include "platform/qt/ListRows.h"
#include "platform/qt/QtText.h"
#include "season/MainOptions.h"
#include "season/MainSettings.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxUtilities.h"
#include "stats/Career.h"
#include "stats/CareerReports.h"
#include "stats/ReportSorts.h"
#include "stats/Season.h"
#include "stats/SeasonFile.h"
#include "web/HtmlFrame.h"
#include "web/WebServices.h"

namespace moxtn {

// Only builds and arranges the widgets; ConnectCareerTab joins them to the handlers of the main
// window. The file list keeps the single selection that Qt gives by default, which
// SelectedCareerFile counts on, while the player list takes several marks at once.
MainTabCareer::MainTabCareer(QWidget* parent) : QWidget(parent) {
    setObjectName("tbCareer");
    auto* grid = new QGridLayout(this);

    gpSeasonFiles = new QGroupBox("Season files", this);
    gpSeasonFiles->setObjectName("gpSeasonFiles");
    auto* files = new QGridLayout(gpSeasonFiles);
    lbCareerFiles = new QListWidget(gpSeasonFiles);
    lbCareerFiles->setObjectName("lbCareerFiles");
    lbCareerFiles->setToolTip("Press <Ins> for new season, <Enter> to edit, <Del> to delete");
    popCareerFiles = new QMenu(lbCareerFiles);
    popCareerFiles->setObjectName("popCareerFiles");
    popEdit = popCareerFiles->addAction("Edit");
    popEdit->setShortcut(QKeySequence("Ctrl+E"));
    popNew = popCareerFiles->addAction("New");
    popNew->setShortcut(QKeySequence(Qt::Key_Insert));
    popDelete = popCareerFiles->addAction("Delete");
    popDelete->setShortcut(QKeySequence(Qt::Key_Delete));
    platform::AttachContextMenu(lbCareerFiles, popCareerFiles);
    btnCareerNewSeason = MakeButton("New season", gpSeasonFiles, "btnCareerNewSeason");
    btnCareerEditSeason = MakeButton("Ed&it season", gpSeasonFiles, "btnCareerEditSeason");
    btnCareerDeleteSeason = MakeButton("De&lete season", gpSeasonFiles, "btnCareerDeleteSeason");
    btnCareerRptSeason = MakeButton("Season report", gpSeasonFiles, "btnCareerRptSeason");
    files->addWidget(lbCareerFiles, 0, 0, 1, 2);
    files->addWidget(btnCareerNewSeason, 1, 0);
    files->addWidget(btnCareerEditSeason, 1, 1);
    files->addWidget(btnCareerDeleteSeason, 2, 0);
    files->addWidget(btnCareerRptSeason, 2, 1);
    files->setRowStretch(0, 1);

    btnCareerCapture = MakeButton("Ca&pture current season", this, "btnCareerCapture");
    btnCareerCapture->setToolTip("Import current season stats into career history");
    btnCareerMens = MakeButton("Selec&t MENS", this, "btnCareerMens");
    btnCareerWomens = MakeButton("Select &WOMENS", this, "btnCareerWomens");
    btnCareerMens->setToolTip("Switch between Mens and Womens career databases");
    btnCareerWomens->setToolTip("Switch between Mens and Womens career databases");
    btnCareerStats = MakeButton("Career stats summar&y", this, "btnCareerStats");
    btnCareerStats->setToolTip("Summary of career/historical stats");
    btnSeasonCareer = MakeButton("Career/seaso&n records", this, "btnSeasonCareer");

    auto* players = new QGroupBox("Individual career summaries", this);
    auto* pl = new QGridLayout(players);
    lbCareerPlayers = new QListWidget(players);
    lbCareerPlayers->setObjectName("lbCareerPlayers");
    lbCareerPlayers->setSelectionMode(QAbstractItemView::MultiSelection);
    rgCareerFilter = new MoxRadioGroup("List", {"Active players", "All players"}, players);
    rgCareerFilter->setObjectName("rgCareerFilter");
    rgCareerFilter->setToolTip("Determine what to display in Players list");
    // Index 0 is "Active players", the value that FillCareerPlayers tests to list the players of
    // the first season file only.
    rgCareerFilter->SetItemIndex(0);
    btnCareerSelectAll = MakeButton("Select all", players, "btnCareerSelectAll");
    btnCareerClearAll = MakeButton("Cl&ear all", players, "btnCareerClearAll");
    btnCareerIndiv = MakeButton("Indi&vidual report", players, "btnCareerIndiv");
    // The letters of these captions are the other commands' access keys.
    platform::SetButtonKey(btnCareerNewSeason, QKeySequence(Qt::CTRL | Qt::Key_N));
    platform::SetButtonKey(btnCareerRptSeason, QKeySequence(Qt::CTRL | Qt::Key_R));
    platform::SetButtonKey(btnCareerSelectAll, QKeySequence(Qt::CTRL | Qt::Key_A));
    // The list spans rows 0 to 4 beside four controls in rows 0 to 3; the empty row 4 takes the
    // spare height, so the controls stay together at the top.
    pl->addWidget(lbCareerPlayers, 0, 0, 5, 1);
    lbCareerPlayers->setMinimumWidth(120);
    lbCareerFiles->setMinimumWidth(100);
    pl->addWidget(rgCareerFilter, 0, 1);
    pl->addWidget(btnCareerSelectAll, 1, 1);
    pl->addWidget(btnCareerClearAll, 2, 1);
    pl->addWidget(btnCareerIndiv, 3, 1);
    pl->setRowStretch(4, 1);

    lblCareerMW = new QLabel(this);
    lblCareerMW->setObjectName("lblCareerMW");
    cbCarInd = new QCheckBox("Include in Html", this);
    cbCarInd->setObjectName("cbCarInd");
    cbCarInd->hide();

    auto* commands = new QGridLayout();
    commands->addWidget(btnCareerCapture, 0, 0);
    commands->addWidget(btnCareerStats, 0, 1);
    commands->addWidget(btnSeasonCareer, 0, 2);
    commands->addWidget(btnCareerMens, 1, 0);
    commands->addWidget(btnCareerWomens, 1, 1);
    grid->addWidget(lblCareerMW, 0, 0, 1, 2);
    grid->addWidget(gpSeasonFiles, 1, 0);
    grid->addWidget(players, 1, 1);
    grid->addLayout(commands, 2, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Tab reads group by group: the season files, the individual summaries
    // beside them, then the rows of commands below.
    platform::ChainTabOrder({lbCareerFiles, btnCareerNewSeason, btnCareerEditSeason, btnCareerDeleteSeason,
                             btnCareerRptSeason, lbCareerPlayers, rgCareerFilter->Button(0), rgCareerFilter->Button(1),
                             btnCareerSelectAll, btnCareerClearAll, btnCareerIndiv, btnCareerCapture, btnCareerStats,
                             btnSeasonCareer, btnCareerMens, btnCareerWomens});
}

// Rebuilds both name lists from the rows on screen. careerPlayers keeps the order of the rows, and
// btnCareerIndivClick depends on that when it pairs the names with its selection flags.
void MainTabCareer::Fill(MainOptions& o) const {
    o.careerPlayers.clear();
    o.selectedCareerPlayers.clear();
    for (int i = 0; i < lbCareerPlayers->count(); ++i) {
        const std::string name = FromQString(lbCareerPlayers->item(i)->text());
        o.careerPlayers.push_back(name);
        if (lbCareerPlayers->item(i)->isSelected()) o.selectedCareerPlayers.push_back(name);
    }
}

// ---------------------------------------------------------------- handlers

namespace {

// The season editor of the venue, owned by the main window for one use.
std::unique_ptr<SeasonEditorForm> NewSeasonEditor(QWidget* owner) {
    // Squash is asked first, then sand volleyball; a venue that is neither gets TformEditSeason.
    if (IsSquashVenue(GetMainOptions())) return std::make_unique<TformEditSqSeason>(owner);
    if (IsSandVbVenue(GetMainOptions())) return std::make_unique<TformEditVbSeason>(owner);
    return std::make_unique<TformEditSeason>(owner);
}

// The current season's reports are titled "as of" a date unless the season
// holds a label. The capture gives it the label of the file it writes only
// for that file, and puts the label back as it was when it ends, so the
// season reports that follow keep their titles.
class KeepSeasonLabel {
public:
    KeepSeasonLabel() : label_(gSeason.label) {}
    ~KeepSeasonLabel() { gSeason.label = label_; }
    // A copy would put the label back a second time when it ended, so copying is ruled out.
    KeepSeasonLabel(const KeepSeasonLabel&) = delete;
    KeepSeasonLabel& operator=(const KeepSeasonLabel&) = delete;

private:
    std::string label_;
};

}  // namespace

// Needs career_ to be built already. The entries of the popup menu and a double click lead to the
// same handlers as the buttons, so a change in a handler reaches every way of giving the command.
void TformMain::ConnectCareerTab() {
    MainTabCareer* c = career_;
    connect(c->cbCarInd, &QCheckBox::toggled, this, &TformMain::cbCarIndClick);
    Command(c->btnCareerCapture, &TformMain::btnCareerCaptureClick);
    Command(c->btnCareerNewSeason, &TformMain::NewCareerSeasonClick);
    Command(c->btnCareerEditSeason, &TformMain::EditCareerSeasonClick);
    Command(c->btnCareerDeleteSeason, &TformMain::DeleteCareerSeasonClick);
    Command(c->btnCareerMens, &TformMain::btnCareerMensClick);
    Command(c->btnCareerWomens, &TformMain::btnCareerWomensClick);
    Command(c->btnCareerRptSeason, &TformMain::btnCareerRptSeasonClick);
    Command(c->btnCareerStats, &TformMain::btnCareerStatsClick);
    Command(c->btnSeasonCareer, &TformMain::btnSeasonCareerClick);
    Command(c->btnCareerSelectAll, &TformMain::btnCareerSelectAllClick);
    Command(c->btnCareerClearAll, &TformMain::btnCareerClearAllClick);
    Command(c->btnCareerIndiv, &TformMain::btnCareerIndivClick);
    connect(c->rgCareerFilter, &MoxRadioGroup::clicked, this, &TformMain::rgCareerFilterClick);
    connect(c->lbCareerFiles, &QListWidget::itemDoubleClicked, this, &TformMain::lbCareerFilesDblClick);
    connect(c->lbCareerPlayers, &QListWidget::itemDoubleClicked, this, &TformMain::btnCareerIndivClick);
    connect(c->popEdit, &QAction::triggered, this, &TformMain::EditCareerSeasonClick);
    connect(c->popNew, &QAction::triggered, this, &TformMain::NewCareerSeasonClick);
    connect(c->popDelete, &QAction::triggered, this, &TformMain::DeleteCareerSeasonClick);
    // The main window now sees the events of the list before the list does; IsCareerFileList tells
    // them apart from those of other widgets, and lbCareerFilesKeyDown acts on the keys.
    c->lbCareerFiles->installEventFilter(this);
}

// True means that the key was used up here. Return and the keypad's Enter first mark the current
// row, because SelectedCareerFile gives no label for a row that is current but not selected, and
// the edit would end in a message instead.
bool TformMain::lbCareerFilesKeyDown(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The file under the cursor, selected or only current.
            if (QListWidgetItem* item = career_->lbCareerFiles->currentItem()) item->setSelected(true);
            EditCareerSeasonClick();
            return true;
        case Qt::Key_Insert: NewCareerSeasonClick(); return true;
        case Qt::Key_Delete: DeleteCareerSeasonClick(); return true;
        default: return false;
    }
}

// Works out the career folder again from the gender and venue and refills the file list from it.
// It does not load any season data, so callers that need gCareer or the player list brought up to
// date call LoadCareer afterwards.
void TformMain::RefreshCareerFiles() {
    {
        // setChecked emits toggled when the state changes, and that runs cbCarIndClick. The flag
        // marks the change as one made by the program and returns to its former value at the
        // closing brace.
        const QScopedValueRollback<bool> showing(showingSettings_, true);
        career_->cbCarInd->setChecked(GetMainSettings().Read(pref::kCareerIndivHtml));
    }
    // The old folder has to be copied before careerDir is overwritten; the comparison below
    // decides by it whether the cursor keeps its row.
    const std::string shown = careerDir;
    careerDir = CareerFolder(progDir, careerGender, IsSquashVenue(), IsSandvbVenue());
    MakeCareerFolders(careerDir, progDir);
    career_->gpSeasonFiles->setTitle(ToQPath(careerDir + " season files"));
    career_->lblCareerMW->setText(ToQString(careerGender + " career files are selected"));
    QListWidget* files = career_->lbCareerFiles;
    const auto fill = [this, files] {
        files->clear();
        for (const std::string& label : ListCareerFiles(careerDir)) files->addItem(ToQString(label));
    };
    // The files of the same folder read again keep the cursor on its file;
    // another folder's list starts with none marked (the first, when the
    // list has the focus).
    if (careerDir == shown)
        platform::KeepCurrentRow(files, fill);
    else
        platform::FillAnew(files, fill);
    FillMainOptions();
}

// Moves the cursor to the row with this label. The list must already hold the file, so new files
// need RefreshCareerFiles first; a label that is not found leaves the cursor where it was.
void TformMain::ShowCareerFile(const std::string& label) {
    const QList<QListWidgetItem*> found = career_->lbCareerFiles->findItems(ToQString(label), Qt::MatchExactly);
    if (!found.isEmpty()) platform::SetCurrentRow(career_->lbCareerFiles, career_->lbCareerFiles->row(found.front()));
}

std::vector<std::string> TformMain::CareerFileLabels() const {
    std::vector<std::string> labels;
    for (int i = 0; i < career_->lbCareerFiles->count(); ++i)
        labels.push_back(FromQString(career_->lbCareerFiles->item(i)->text()));
    return labels;
}

// Reloads gCareerSeasons and gCareer from the files named in the list, not from a fresh look at
// the folder. An empty status text leaves the status line as it is. The player list is filled anew
// at the end, which drops the marks the user had set in it.
void TformMain::LoadCareer() {
    const CareerLoadResult result = LoadCareerSeasons(careerDir, CareerFileLabels(), gCareerSeasons, gCareer);
    const std::string status = CareerLoadStatus(result);
    if (!status.empty()) ShowStatus(status);
    FillCareerPlayers();
}

// Under "Active players" the names come from a season read on the spot from the first listed file;
// otherwise they come from gCareer, which must have been loaded before. With no season files, or
// with the first one gone, the active list is empty.
void TformMain::FillCareerPlayers() {
    career_->lbCareerPlayers->clear();
    // Declared outside the branch because source may point to it until the last name has been
    // added.
    MoxtnSeason active;
    MoxtnSeason* source = &gCareer;
    if (career_->rgCareerFilter->ItemIndex() == 0) {
        source = &active;
        const std::vector<std::string> labels = CareerFileLabels();
        if (!labels.empty()) {
            const std::string path = CareerSeasonFilePath(careerDir, labels.front());
            // With an error code the check answers false when the file system fails, instead of
            // throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec)) ReadSeasonXml(active, path, true);
        }
    }
    // Sorts the season itself, so under "All players" the order of the players in gCareer changes
    // too.
    SortPlayersByName(*source);
    for (int i = 0; i < source->PlayerCount(); ++i)
        career_->lbCareerPlayers->addItem(ToQString(FieldText(source->PlayerAt(i)->name)));
    FillMainOptions();
}

// Gives the label only if the current row is also selected. An empty string means that there is no
// choice, and the callers answer it with a message.
std::string TformMain::SelectedCareerFile() const {
    QListWidgetItem* item = career_->lbCareerFiles->currentItem();
    return item && item->isSelected() ? FromQString(item->text()) : std::string();
}

// Expects gSeason to hold the season of this label already, and read to describe the file it came
// from. The career data is loaded again whatever the editor did, so the totals and player list
// follow the files as they stand once it has closed.
void TformMain::RunSeasonEditor(const std::string& label, const platform::FileAsRead& read) {
    std::unique_ptr<SeasonEditorForm> editor = NewSeasonEditor(this);
    editor->careerDir = careerDir;
    editor->EditSeason(gSeason, label, read);
    // Has to be asked before the reset below, which destroys the editor.
    const bool changed = editor->ChangedSinceRead();
    editor.reset();
    // A message shown as the editor closed leaves no window of the program
    // active: the keyboard comes back here.
    if (!isActiveWindow()) activateWindow();
    if (changed) {
        // The file as it is now, and the list as it is now.
        ReadCareerFile(label);
        RefreshCareerFiles();
    }
    LoadCareer();
}

// Compiles the current season into a career file named after the season field. A team, a filled
// season field and a valid label are required before gSeason is touched beyond its team. The venue
// type and division set here stay in gSeason afterwards; only the label is put back.
void TformMain::btnCareerCaptureClick() {
    if (!SetSeasonTeam(gSeason, "")) {
        ShowMessage("Select a team.");
        return;
    }
    if (StrIsBlank(gDirectory.Season)) {
        ShowMessage("Fill in the season field in general options.");
        gDirectory.ShowDirectoryOptions(this);
        // The options dialog is offered once; if the field is still blank when it closes, the
        // capture is given up.
        if (StrIsBlank(gDirectory.Season)) {
            ShowMessage("The season field in general options is blank.");
            return;
        }
    }
    std::string message;
    // The label becomes part of the file path below, so it is checked before the path is built.
    if (!CheckSeasonLabel(gDirectory.Season, &message)) {
        ShowMessage(message);
        return;
    }
    // Must stand before the new label is set, and lives to the end of the function. Each return
    // below therefore restores the old label, while ShowCareerFile further down can still use the
    // one of the capture.
    const KeepSeasonLabel keep;
    gSeason.label = gDirectory.Season;
    gSeason.venueType = gDirectory.Type;
    gSeason.division = gDirectory.Division;
    const std::string path = CareerSeasonFilePath(careerDir, gSeason.label);
    // Brings the options up to date with the window before CompileAndWriteSeasonXml reads them.
    FillMainOptions();
    std::string error;
    bool written = false;
    bool changed = false;
    {
        // The wait cursor ends with this block, before a message box can open.
        WaitCursorScope cursor;
        // The capture replaces the file as it is when it starts; one saved
        // by another program while the matches are compiled stays.
        platform::FileAsRead replaced = platform::FileSeenAt(path, kMaxSeasonFileBytes);
        written = CompileAndWriteSeasonXml(GetMainOptions(), gSeason, path, replaced, &error, &changed);
    }
    if (!written) {
        if (!error.empty()) {
            ShowStatus(error);
            ShowMessage(error);
        }
        // The file on disk is no longer the one seen at the start, so the list and the career data
        // are read again although nothing was captured.
        if (changed) {
            RefreshCareerFiles();
            LoadCareer();
        }
        return;
    }
    // The career data and its player lists take in the new file at once.
    RefreshCareerFiles();
    ShowCareerFile(gSeason.label);
    LoadCareer();
    ShowMessage("Captured season data in " + PathInText(path));
}

// Writes an empty season under the label the user enters and opens it in the editor. Declining to
// replace an existing file in the first round leaves gSeason untouched, because it is reset only
// after that question.
void TformMain::NewCareerSeasonClick() {
    std::string label;
    if (gUtilities.InputFieldDialog("New career file", "Enter year (e.g. '2002' or '2002-03'):", label, 8) != 1) return;
    label = StrTrim(label);
    std::string message;
    if (!CheckSeasonLabel(label, &message)) {
        ShowMessage(message);
        return;
    }
    platform::FileAsRead written;
    constexpr int kAsks = 3;  // a file that cannot be told unchanged is not asked about for ever
    // Each round looks at the file afresh, asks if one is there, and tries to write. If the file
    // changed in between, rounds 1 and 2 go back to the question; a change in round 3, or a
    // failure of another kind in any round, shows the error and ends the command.
    for (int round = 1;; ++round) {
        // What is there is what the new season replaces, once the user
        // agreed; a file made or saved since is asked about in its turn.
        const std::string path = CareerSeasonFilePath(careerDir, label);
        written = platform::FileSeenAt(path, kMaxSeasonFileBytes);
        if (written.present &&
            AskBeforeDestroying("The season file " + label + " exists. Replace it with an empty season?",
                                "New career file") != MsgYes)
            return;
        // The reset comes before the fields are set, since it would otherwise wipe out the label,
        // venue type and division given below.
        ResetSeason(gSeason);
        SetSeasonTeam(gSeason, "");
        gSeason.label = label;
        gSeason.venueType = gDirectory.Type;
        gSeason.division = gDirectory.Division;
        std::string error;
        bool changed = false;
        if (WriteSeasonXml(gSeason, path, written, &error, &changed)) break;
        if (!changed || round == kAsks) {
            ShowMessage(error);
            return;
        }
    }
    // The refresh puts the new label into the list, and only then can ShowCareerFile find it. The
    // record used for the write goes on to the editor as the state of the file it starts from.
    RefreshCareerFiles();
    ShowCareerFile(label);
    RunSeasonEditor(label, written);
}

// Reads a career file into gSeason, replacing the season held there. A missing file gives false
// without a word, while one that cannot be read also puts its error on the status line. Callers
// that will save the file again pass read to learn the state it was read in.
bool TformMain::ReadCareerFile(const std::string& label, platform::FileAsRead* read) {
    const std::string path = CareerSeasonFilePath(careerDir, label);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::string error;
    if (!ReadSeasonXml(gSeason, path, true, &error, read)) {
        ShowStatus(error);
        return false;
    }
    return true;
}

void TformMain::EditCareerSeasonClick() {
    const std::string label = SelectedCareerFile();
    if (label.empty()) {
        ShowMessage("Select a career file to edit.");
        return;
    }
    // Carries the state of the file from the reading to the editor, so both speak of the same
    // version.
    platform::FileAsRead read;
    if (!ReadCareerFile(label, &read)) return;
    RunSeasonEditor(label, read);
}

void TformMain::DeleteCareerSeasonClick() {
    const std::string label = SelectedCareerFile();
    if (label.empty()) {
        ShowMessage("Select a career file to delete.");
        return;
    }
    // The file goes as it was when the question was asked.
    const std::string path = CareerSeasonFilePath(careerDir, label);
    const platform::FileAsRead seen = platform::FileSeenAt(path, kMaxSeasonFileBytes);
    if (AskBeforeDestroying("Delete " + label + "?", "Delete career season file") != MsgYes) return;
    if (std::string why; !platform::RemoveFileAsRead(seen, &why))
        ShowMessage("Cannot delete the season file " + PathInText(path) + ": " + why + ".");
    // Runs after a failed deletion as well, so the list shows what is really in the folder.
    RefreshCareerFiles();
    LoadCareer();
}

void TformMain::lbCareerFilesDblClick() { EditCareerSeasonClick(); }

bool TformMain::IsCareerFileList(QObject* watched) const { return watched == career_->lbCareerFiles; }

// The season statistics of the selected season file as it was read (not
// compiled): the report, then its web page named after the file's label in
// the web folder.
void TformMain::btnCareerRptSeasonClick() {
    const std::string label = SelectedCareerFile();
    if (label.empty()) {
        ShowMessage("Select a career file to edit.");
        return;
    }
    // From here on gSeason holds the chosen file instead of the season that was there before.
    if (!ReadCareerFile(label)) return;
    FillMainOptions();
    // A report that is not written says so in a message.
    (void)WriteAndShowSeasonReport(
        this, gSeason,
        [](const MainOptions& options, MoxtnSeason& season, const std::string& reportPath, std::string* reportError) {
            return WriteSeasonStatsReport(options, season, reportPath, 1, reportError);
        },
        "team.ind", "Season Statistics");
    // The page is named after the list entry, which already passed the
    // label check when its file was made; a file put there by hand may not.
    std::string message;
    if (!CheckSeasonLabel(label, &message)) {
        ShowMessage(message);
        return;
    }
    // Declared outside the block below because its folder and its result are still needed after
    // the page has been finished and closed.
    HtmlSiteRun run(GetHtmlDir());
    {
        WaitCursorScope wait;
        HtmlPage page(run, label);
        // True for an open page, which says whether its bytes were written.
        if (page) (void)WriteSeasonStatsHtml(GetMainOptions(), gSeason, page.file(), 0, 1);
        page.Finish();
    }
    LoadCareer();
    // For the entry "2002-03" this is the file "2002-03.htm" in the web folder. The path is shown
    // only if the run is complete; otherwise the user gets the status text of the run.
    const std::string pagePath = platform::JoinPath(run.dir(), label + ".htm");
    ShowMessage(run.Complete() ? "Html file generated at: " + PathInText(pagePath) : run.StatusText());
}

// The order matters: the gender decides the folder, RefreshCareerFiles lists that folder, and
// LoadCareer reads the files in the list. Loading before the refresh would bring back the seasons
// of the other gender.
void TformMain::SelectCareerSet(const char* gender) {
    careerGender = gender;
    Store(pref::kCareerMenWomen, careerGender);
    RefreshCareerFiles();
    LoadCareer();
}

void TformMain::btnCareerMensClick() { SelectCareerSet("MENS"); }

void TformMain::btnCareerWomensClick() { SelectCareerSet("WOMENS"); }

void TformMain::btnCareerStatsClick() {
    // Loads the files again first, so the summary covers what is on disk now. The options follow
    // after it because the load refills the player list and clears its marks.
    LoadCareer();
    FillMainOptions();
    // A report that is not written says so in a message.
    (void)WriteAndShowSeasonReport(
        this, gCareer,
        [](const MainOptions& options, MoxtnSeason& career, const std::string& path, std::string* error) {
            return WriteCareerSummaryReport(options, career, gCareerSeasons, path, error);
        },
        "career.ind", "Career Statistics");
}

// Works on the career data already loaded. Calling LoadCareer here would refill the player list
// and lose the very marks that choose whom to report.
void TformMain::btnCareerIndivClick() {
    FillMainOptions();
    const MainOptions& o = GetMainOptions();
    // Holds one flag for each row, in the order of o.careerPlayers: three rows with the second
    // marked give false, true, false. The names go along with the flags because under "Active
    // players" the row numbers need not match the players in gCareer.
    std::vector<bool> selected;
    for (int i = 0; i < career_->lbCareerPlayers->count(); ++i)
        selected.push_back(career_->lbCareerPlayers->item(i)->isSelected());
    // The report has no report XML form (ChooseReportFormWithoutXml): the
    // report window shows it also when reports go to the viewer.
    // A report that is not written says so in a message.
    (void)WriteAndShowReport(this, "career.ind", "Individual Career Statistics",
                             [&](const std::string& path, std::string* error) {
                                 return WriteIndividualCareerReport(GetMainOptions(), gCareerSeasons, gCareer,
                                                                    o.careerPlayers, selected, path, error);
                             },
                             {.windowAlways = true});
}

// Needs no LoadCareer, since one filter reads the first file itself and the other uses gCareer as
// it was loaded.
void TformMain::rgCareerFilterClick() { FillCareerPlayers(); }

void TformMain::btnCareerSelectAllClick() {
    for (int i = 0; i < career_->lbCareerPlayers->count(); ++i) career_->lbCareerPlayers->item(i)->setSelected(true);
    // Called once after the loop, so the options see the finished selection.
    FillMainOptions();
}

void TformMain::btnCareerClearAllClick() {
    for (int i = 0; i < career_->lbCareerPlayers->count(); ++i) career_->lbCareerPlayers->item(i)->setSelected(false);
    FillMainOptions();
}

// Shows the records from the seasons in memory, without reading the files again.
void TformMain::btnSeasonCareerClick() {
    FillMainOptions();
    ShowCareerRecordsDialog(formCareerRecords, gCareerSeasons, gCareer);
}

// Also runs when RefreshCareerFiles changes the box to match the stored setting; showingSettings_
// is true during that call.
void TformMain::cbCarIndClick() { Store(pref::kCareerIndivHtml, career_->cbCarInd->isChecked()); }

}  // namespace moxtn
