/*
 * Edits the divisions of a conference and the teams that belong to each. Division names come from
 * gConfDivisions and the teams on offer from gConfTeams, while each division's own teams are read
 * from a file chosen by its row. Selecting a division loads that file into divTeams_ and
 * lbDivTeams; inserting or removing a team changes both and writes the file at once. What the read
 * found out is kept in divTeamsDamage_ and divTeamsRead_, which later decide whether a change is
 * allowed and whether the file has changed since. The names are edited in a second mode of the
 * same window, with the lists disabled.
 */
#include "frame/ConfDivs.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/GalList.h"
#include "common/StrUtils.h"
#include "frame/MoxWidgets.h"
#include "frame/SeasonDialogs.h"
#include "platform/core/Dialogs.h"
#include "platform/qt/CommandKeys.h"
#include "platform/qt/FocusKeys.h"
#include "platform/qt/QtText.h"
#include "stats/Conference.h"

namespace moxtn {

namespace {

QLabel* NoteLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont italic = label->font();
    italic.setItalic(true);
    label->setFont(italic);
    return label;
}

QListWidget* MakeList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Sorted lists show their texts in unsigned byte order, the order in which
// the team files are written.
void SortTexts(std::vector<std::string>& texts) {
    // Where char is signed, byte 0xE9 would count as -23 and come before "A" (65). As unsigned it
    // is 233 and comes after "z" (122), on every platform alike.
    std::stable_sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
    });
}

}  // namespace

TformConfDivs::TformConfDivs(QWidget* owner) : QDialog(owner) {
    setObjectName("formConfDivs");
    setWindowTitle("Conference standings divisions");
    setModal(true);

    Label1 = new QLabel("Select division:", this);
    Label1->setObjectName("Label1");
    lbDivs = MakeList(this, "lbDivs");
    btnEditDivs = MakeButton("&Edit divisions", this, "btnEditDivs");
    lblEditDivs = new QLabel("Edit divisions list:", this);
    lblEditDivs->setObjectName("lblEditDivs");
    memoDivs = new QPlainTextEdit(this);
    memoDivs->setObjectName("memoDivs");
    memoDivs->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A division name holds no tab: Tab and Ctrl+Tab move the focus on.
    memoDivs->setTabChangesFocus(true);
    platform::LeaveWithCtrlTab(memoDivs);
    btnDoneDivs = MakeButton("&Apply edit", this, "btnDoneDivs");
    lblSelectedDiv = new QLabel(this);
    lblSelectedDiv->setObjectName("lblSelectedDiv");
    lbDivTeams = MakeList(this, "lbDivTeams");
    lblDivTeamsNote =
        NoteLabel(this, "lblDivTeamsNote", "Double-click a division\rteam to remove it from\rthe division teams list.");
    Label2 = new QLabel("Conference teams:", this);
    Label2->setObjectName("Label2");
    lbTeams = MakeList(this, "lbTeams");
    lbTeams->setFont(FixedPitchFont("Lucida Sans Typewriter"));
    lbDivTeams->setToolTip("Double-click a team, or press Enter, Delete or D, to remove it from the division");
    lbTeams->setToolTip("Double-click a team, or press Enter, Insert or I, to insert it into the division");
    lblTeamsNote = NoteLabel(this, "lblTeamsNote",
                             "Double-click a conference team to insert\rthe team into the division teams list.\r");
    btnDone = MakeButton("&Done", this, "btnDone");
    // The notes were written with carriage returns between their lines.
    for (QLabel* note : {lblDivTeamsNote, lblTeamsNote}) note->setText(note->text().replace('\r', '\n').trimmed());

    auto* grid = new QGridLayout(this);
    auto* divsColumn = new QVBoxLayout();
    divsColumn->addWidget(Label1);
    divsColumn->addWidget(lbDivs, 1);
    divsColumn->addWidget(btnEditDivs);
    divsColumn->addWidget(lblEditDivs);
    divsColumn->addWidget(memoDivs, 1);
    divsColumn->addWidget(btnDoneDivs);
    auto* teamsColumn = new QVBoxLayout();
    teamsColumn->addWidget(lblSelectedDiv);
    teamsColumn->addWidget(lbDivTeams, 1);
    teamsColumn->addWidget(lblDivTeamsNote);
    auto* confColumn = new QVBoxLayout();
    confColumn->addWidget(Label2);
    confColumn->addWidget(lbTeams, 1);
    confColumn->addWidget(lblTeamsNote);
    grid->addLayout(divsColumn, 0, 0);
    grid->addLayout(teamsColumn, 0, 1);
    grid->addLayout(confColumn, 0, 2);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(btnDone);
    grid->addLayout(buttons, 1, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    resize(640, 360);

    // The dialog is laid out with the controls of both modes and begins in list mode;
    // ShowDivisionLists and ShowDivisionEditor switch between them.
    lblEditDivs->hide();
    memoDivs->hide();
    btnDoneDivs->hide();
    // Every list keeps a width that shows its lines whole in both modes: the
    // memo that shares the first column with the division list while names
    // are edited takes that column's width instead of widening it.
    memoDivs->setSizePolicy(QSizePolicy::Ignored, memoDivs->sizePolicy().verticalPolicy());
    // The width is set from a long sample id, so it does not depend on which division happens to
    // be selected.
    FitListWidth(lbDivTeams, {kLongTeamId});
    // The sample line is built by the same function as the real ones, so this width follows if the
    // line format changes.
    TeamRecord sample{};
    CopyField(sample.id, kLongTeamId);
    CopyField(sample.name, "Northfield State University");
    FitListWidth(lbTeams, {ToQString(ConferenceTeamLine(sample))});

    // Connected to the change of row and not to a click, so moving with the arrow keys loads the
    // teams too. Changes made by code also fire it, which FillDivisionList has to hold back.
    connect(lbDivs, &QListWidget::currentRowChanged, this, &TformConfDivs::lbDivsClick);
    connect(btnEditDivs, &QPushButton::clicked, this, &TformConfDivs::btnEditDivsClick);
    connect(btnDoneDivs, &QPushButton::clicked, this, &TformConfDivs::btnDoneDivsClick);
    // The slots ignore the item the signal carries and work from the current row, which lets the
    // key handlers call them as well.
    connect(lbDivTeams, &QListWidget::itemDoubleClicked, this, &TformConfDivs::lbDivTeamsDblClick);
    connect(lbTeams, &QListWidget::itemDoubleClicked, this, &TformConfDivs::lbTeamsDblClick);
    connect(btnDone, &QPushButton::clicked, this, &TformConfDivs::btnDoneClick);
    lbDivTeams->installEventFilter(this);
    lbTeams->installEventFilter(this);
}

// The same dialog object can be shown again, so the mode and all lists are set anew each time.
// Damage in the divisions list is reported before FillDivisionList, which may bring up a message
// of its own about the first division's teams.
void TformConfDivs::ShowModalDivisions() {
    ShowDivisionLists();
    FillConferenceTeams();
    if (const ListDamage& damage = ConferenceDivisionsDamage(); damage.Any())
        ShowMessage("The divisions are shown as far as they could be read: " + damage.Text() + ".");
    FillDivisionList();
    exec();
}

void TformConfDivs::ShowDivisionLists() {
    // The lists are enabled before lbDivs is given the focus below, because a disabled widget
    // cannot take it.
    for (QWidget* w : {static_cast<QWidget*>(lbDivs), static_cast<QWidget*>(lbDivTeams), static_cast<QWidget*>(lbTeams),
                       static_cast<QWidget*>(btnEditDivs)})
        w->setEnabled(true);
    lblDivTeamsNote->show();
    lblTeamsNote->show();
    lblEditDivs->hide();
    memoDivs->hide();
    btnDoneDivs->hide();
    lbDivs->setFocus();
}

void TformConfDivs::ShowDivisionEditor() {
    // While names are edited the selected division must stay put, so the lists and the Edit button
    // are disabled until the edit is applied.
    for (QWidget* w : {static_cast<QWidget*>(lbDivs), static_cast<QWidget*>(lbDivTeams), static_cast<QWidget*>(lbTeams),
                       static_cast<QWidget*>(btnEditDivs)})
        w->setEnabled(false);
    lblDivTeamsNote->hide();
    lblTeamsNote->hide();
    lblEditDivs->show();
    memoDivs->show();
    btnDoneDivs->show();
    memoDivs->setFocus();
}

void TformConfDivs::FillDivisionList() {
    // Clearing, filling and selecting would each fire currentRowChanged, and with it a read of a
    // team file and perhaps a message. With the signals blocked, the single call at the end does
    // the loading once.
    const QSignalBlocker block(lbDivs);
    lbDivs->clear();
    QStringList names;
    for (int i = 0; i < GalListCount(&gConfDivisions); ++i) names << ToQString(GalListStr(&gConfDivisions, i));
    lbDivs->addItems(names);
    FitListWidth(lbDivs, names);
    // Without divisions the current row stays -1, and ShowDivisionTeams takes its branch for no
    // selection.
    if (lbDivs->count() > 0) lbDivs->setCurrentRow(0);
    ShowDivisionTeams();
}

void TformConfDivs::FillConferenceTeams() {
    std::vector<std::string> lines;
    for (int i = 0; i < GalListCount(&gConfTeams); ++i)
        lines.push_back(
            ConferenceTeamLine(static_cast<const ConferenceTeamSummary*>(GalListItem(&gConfTeams, i))->team));
    // After sorting, a row no longer matches an index in gConfTeams; that is why lbTeamsDblClick
    // takes the id from the text of the line.
    SortTexts(lines);
    lbTeams->clear();
    QStringList texts;
    for (const std::string& line : lines) texts << ToQString(line);
    lbTeams->addItems(texts);
    FitListWidth(lbTeams, texts);
}

void TformConfDivs::ShowDivisionTeams() {
    const int row = lbDivs->currentRow();
    if (row < 0) {
        lblSelectedDiv->clear();
        divTeamsDamage_ = {};
        divTeamsRead_ = {};
        return;
    }
    lblSelectedDiv->setText(lbDivs->item(row)->text() + ":");
    std::vector<std::string> ids;
    // Team files are numbered from 1 and rows from 0, so the first division (row 0) uses file 1.
    // The file goes by position and not by name. Damage and read state are stored here for
    // DivisionTeamsRefused and SaveDivisionTeams.
    const bool whole = ReadConferenceListFile(DivisionTeamsFilePath(row + 1), ids, &divTeamsDamage_, &divTeamsRead_);
    SetDivisionTeams(std::move(ids));
    // Said over the list as it was read.
    if (!whole)
        ShowMessage("The teams of division " + FromQString(lbDivs->item(row)->text()) +
                    " are shown as far as they could be read: " + divTeamsDamage_.Text() + ".");
}

// True means the change must not go ahead. A file read only in part would lose its unread teams if
// the shown list were written over it. Callers check first that a division is selected, since the
// path is built from the current row.
bool TformConfDivs::DivisionTeamsRefused() {
    if (!divTeamsDamage_.Any()) return false;
    ShowMessage(DivisionsNotWrittenText(DivisionTeamsFilePath(lbDivs->currentRow() + 1), divTeamsDamage_));
    return true;
}

// Keeps divTeams_ and lbDivTeams in the same order, so a row of the list is also the index into
// the vector. Change the teams through here only. The rebuild drops the current row, which a
// caller has to set again if it wants one.
void TformConfDivs::SetDivisionTeams(std::vector<std::string> ids) {
    SortTexts(ids);
    divTeams_ = std::move(ids);
    lbDivTeams->clear();
    for (const std::string& id : divTeams_) lbDivTeams->addItem(ToQString(id));
}

void TformConfDivs::SaveDivisionTeams() {
    const int row = lbDivs->currentRow();
    if (row < 0) return;
    std::string error;
    bool changed = false;
    // divTeamsRead_ tells the writer which state of the file the edit was based on. If the write
    // fails because the file has changed since, the list is read again and the edit just made is
    // given up; after other failures the edited list stays on screen.
    if (WriteConferenceListFile(DivisionTeamsFilePath(row + 1), divTeams_, &error, divTeamsRead_, &changed)) return;
    ShowMessage(error);
    // A file saved by another program or window since it was read is shown
    // as it is now.
    if (changed) ShowDivisionTeams();
}

// ---------------------------------------------------------------- handlers

void TformConfDivs::lbDivsClick() { ShowDivisionTeams(); }

void TformConfDivs::btnEditDivsClick() {
    // The lines are taken from gConfDivisions, one name to a line, so text left in the memo from
    // an earlier edit is replaced.
    QStringList lines;
    for (int i = 0; i < GalListCount(&gConfDivisions); ++i) lines << ToQString(GalListStr(&gConfDivisions, i));
    memoDivs->setPlainText(lines.join('\n'));
    ShowDivisionEditor();
}

void TformConfDivs::btnDoneDivsClick() {
    std::vector<std::string> edited;
    for (const QString& line : memoDivs->toPlainText().split('\n')) edited.push_back(FromQString(line));
    std::string error;
    // Apply returns to the lists even when the save fails. They are then filled from
    // gConfDivisions, so what shows is what the program holds and not what was typed.
    if (!SaveConferenceDivisions(CleanDivisionNames(edited), &error)) ShowMessage(error);
    ShowDivisionLists();
    FillDivisionList();
}

void TformConfDivs::lbDivTeamsDblClick() {
    // Only while a division is selected: there is no team file of "no
    // division" to change.
    const int row = lbDivTeams->currentRow();
    // A row can be current without being selected, and then it is not acted on. The test for row
    // comes first because currentItem() is null when there is no current row.
    if (row < 0 || lbDivs->currentRow() < 0 || !lbDivTeams->currentItem()->isSelected()) return;
    if (DivisionTeamsRefused()) return;
    std::vector<std::string> ids = divTeams_;
    // Valid because SetDivisionTeams keeps rows and vector in step. Removing row 1 of four leaves
    // row 1 current, now the next team; removing row 3 makes min(3, 2) = 2 current, the new last
    // one.
    ids.erase(ids.begin() + row);
    SetDivisionTeams(std::move(ids));
    // The team after the removed one is current, so the next key goes on
    // from where the list was.
    if (lbDivTeams->count() > 0) lbDivTeams->setCurrentRow(std::min(row, lbDivTeams->count() - 1));
    // Saving comes after the list is rebuilt, because a failed save may load the file again and
    // must have the last word on what is shown.
    SaveDivisionTeams();
}

void TformConfDivs::lbTeamsDblClick() {
    QListWidgetItem* item = lbTeams->currentItem();
    if (!item || !item->isSelected() || lbDivs->currentRow() < 0) return;
    // Asked before anything is changed, so a refused insertion leaves both the vector and the list
    // as they were.
    if (DivisionTeamsRefused()) return;
    const std::string id = ConferenceTeamLineId(FromQString(item->text()));
    std::vector<std::string> ids = divTeams_;
    // A team already in the division is not added twice; the unchanged list is still written.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    SetDivisionTeams(std::move(ids));
    SaveDivisionTeams();
}

// Team changes are written as they are made, so nothing is left to save here.
void TformConfDivs::btnDoneClick() { accept(); }

namespace {

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

// Enter, D or Delete takes the team of the current row out of the division;
// Enter, I or Insert puts the conference team of the current row into it,
// as a double-click on the row does. True when the key was used.
bool TformConfDivs::lbDivTeamsKeyDown(int key) {
    if (key != Qt::Key_D && key != Qt::Key_Delete && !IsEnter(key)) return false;
    // The double-click slot acts on selected rows only, so the current row is selected first.
    platform::SelectCurrentRow(lbDivTeams);
    lbDivTeamsDblClick();
    // The key counts as used even when no team was removed, so Enter does not travel on to the
    // dialog and press a button.
    return true;
}

bool TformConfDivs::lbTeamsKeyDown(int key) {
    if (key != Qt::Key_I && key != Qt::Key_Insert && !IsEnter(key)) return false;
    platform::SelectCurrentRow(lbTeams);
    lbTeamsDblClick();
    return true;
}

bool TformConfDivs::eventFilter(QObject* watched, QEvent* event) {
    // The event type is checked before the cast, which is valid for key events only. Returning
    // true stops the key here; other keys go on to the list, so the arrows still move the row.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == lbDivTeams && lbDivTeamsKeyDown(key)) return true;
        if (watched == lbTeams && lbTeamsKeyDown(key)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- entry point

void ShowConfDivsDialog(TformConfDivs* dialog, MoxtnSeason&) {
    // The lists are read from gConfDivisions and gConfTeams during this call, so both must be up
    // to date before it. A null dialog is ignored.
    if (dialog) dialog->ShowModalDivisions();
}

}  // namespace moxtn
