/*
 * Lets the user pick matches from the games list and type a note for them. The picks live in the
 * main options, not in the dialog: each button changes Selection() and then has lbSelected rebuilt
 * from it, so a row there and a line of the selection share one index. Changes count at once, and
 * Done only closes the window. The free functions at the end work on the same selection and can do
 * so without a dialog.
 */
#include "frame/SelectedMatchesForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/StrUtils.h"
#include "frame/MoxWidgets.h"
#include "platform/qt/FocusKeys.h"
#include "platform/qt/ListRows.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowRules.h"
#include "season/GamesList.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/SelectedMatches.h"

namespace moxtn {

namespace {

// The program's selection, which the season compile and the report titles
// read from the options.
SelectedMatchList& Selection() { return GetMainOptions().selectedMatches; }

// A multi-select list of match lines in a fixed-pitch font, so the ids of
// the "%-8s %s" lines stand in one column.
QListWidget* MatchList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setFont(FixedPitchFont("Courier New"));
    return list;
}

// The label has no parent here; it gets one when the box joins the layout of the dialog.
QVBoxLayout* Captioned(const char* caption, QWidget* control) {
    auto* box = new QVBoxLayout;
    auto* label = new QLabel(caption);
    label->setBuddy(control);
    box->addWidget(label);
    box->addWidget(control, 1);
    return box;
}

}  // namespace

// The base class gets no owner; owner_ is kept only to centre the window in showEvent.
TformSelectedMatches::TformSelectedMatches(QWidget* owner) : MoxForm<QDialog>(nullptr), owner_(owner) {
    setObjectName("formSelectedMatches");
    setWindowTitle("Specify 'Selected matches'");
    lbMatches = MatchList(this, "lbMatches");
    lbSelected = MatchList(this, "lbSelected");
    edSelectedNote = MakeEdit(this, "edSelectedNote", 400);
    btnInclude = MakeButton("&Include", this, "btnInclude");
    btnRemove = MakeButton("&Remove", this, "btnRemove");
    btnAll = MakeButton("&All", this, "btnAll");
    btnClear = MakeButton("&Clear", this, "btnClear");
    btnDone = MakeButton("&Done", this, "btnDone");
    // In a dialog, Enter presses an auto-default button. With that off, Enter in the note does not
    // include, clear or close anything.
    for (QPushButton* b : {btnInclude, btnRemove, btnAll, btnClear, btnDone}) b->setAutoDefault(false);

    // The lists stand one above the other, so each takes the dialog's whole
    // width and shows a match's description whole: two teams' names and
    // the date, as a match saved by the program describes itself.
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnInclude, btnRemove, btnAll, btnClear}) buttons->addWidget(b);
    buttons->addStretch(1);
    // A made-up entry that serves only to measure the list width; it never enters a list.
    GamesListEntry sample{};
    CopyField(sample.id, kLongTeamId);
    CopyField(sample.desc, "Northfield State University vs Kestrel University (September 18, 2021)");
    for (QListWidget* list : {lbMatches, lbSelected}) FitListWidth(list, {ToQString(SelectedMatchLine(sample))});

    auto* bottom = new QHBoxLayout;
    auto* noteLabel = new QLabel("Report title note:");
    noteLabel->setBuddy(edSelectedNote);
    bottom->addWidget(noteLabel);
    bottom->addWidget(edSelectedNote, 4);
    bottom->addStretch(1);
    bottom->addSpacing(16);
    bottom->addWidget(btnDone);
    // Tab goes down the window: the matches, the buttons under them, the
    // selected matches, the note and Done.
    platform::ChainTabOrder({lbMatches, btnInclude, btnRemove, btnAll, btnClear, lbSelected, edSelectedNote, btnDone});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(Captioned("Inventory of available matches:", lbMatches), 1);
    layout->addLayout(buttons);
    layout->addLayout(Captioned("Selected matches:", lbSelected), 1);
    layout->addLayout(bottom);
    resize(900, 560);

    connect(btnInclude, &QPushButton::clicked, this, &TformSelectedMatches::btnIncludeClick);
    connect(btnRemove, &QPushButton::clicked, this, &TformSelectedMatches::btnRemoveClick);
    connect(btnAll, &QPushButton::clicked, this, &TformSelectedMatches::btnAllClick);
    connect(btnClear, &QPushButton::clicked, this, &TformSelectedMatches::btnClearClick);
    connect(btnDone, &QPushButton::clicked, this, &TformSelectedMatches::btnDoneClick);
    // textEdited comes only from the user's typing, so the text set in FillFromList is not written
    // back. The note is stored at each change, without waiting for Done.
    connect(edSelectedNote, &QLineEdit::textEdited, this,
            [](const QString& text) { Selection().note = FromQString(text); });
}

// The texts and the list rows are added in one loop, so row i shows inventory_[i]; btnIncludeClick
// depends on that.
void TformSelectedMatches::FillFromList(const MoxGamesList& list) {
    inventory_.clear();
    lbMatches->clear();
    for (int i = 0; i < list.Count(); ++i) {
        inventory_.push_back(SelectedMatchLine(*list.GameAt(i)));
        lbMatches->addItem(ToQString(inventory_.back()));
    }
    SetEditText(edSelectedNote, Selection().note);
    RefreshSelected();
}

// Has to follow every change of the selected lines, because btnRemoveClick takes a row number as
// the index of the line to erase.
void TformSelectedMatches::RefreshSelected() {
    // After an include or a removal the cursor stays on its match, or at
    // the place of the one removed.
    platform::KeepCurrentRow(lbSelected, [this] {
        lbSelected->clear();
        for (const std::string& line : Selection().lines) lbSelected->addItem(ToQString(line));
    });
}

// Adds the highlighted matches at the end of the selection, in inventory order; those already in
// it are skipped. The line comes from inventory_, so it need not be turned back from the widget's
// text.
void TformSelectedMatches::btnIncludeClick() {
    for (int i = 0; i < lbMatches->count() && i < static_cast<int>(inventory_.size()); ++i)
        if (lbMatches->item(i)->isSelected()) AddSelectedMatch(Selection(), inventory_[static_cast<size_t>(i)]);
    RefreshSelected();
}

void TformSelectedMatches::btnRemoveClick() {
    std::vector<std::string>& lines = Selection().lines;
    for (int i = lbSelected->count() - 1; i >= 0; --i)
        if (lbSelected->item(i)->isSelected() && i < static_cast<int>(lines.size())) lines.erase(lines.begin() + i);
    RefreshSelected();
}

// Clearing first puts the selection in inventory order and drops picks that are no longer in the
// inventory. Entries with the same match id end up as one line.
void TformSelectedMatches::btnAllClick() {
    ClearSelectedMatches(Selection());
    for (const std::string& line : inventory_) AddSelectedMatch(Selection(), line);
    RefreshSelected();
}

void TformSelectedMatches::btnClearClick() { ClearSelectedMatches(this); }

void TformSelectedMatches::btnDoneClick() { accept(); }

// Runs at each showing, so a dialog kept for the whole run is centred again on the owner's present
// place.
void TformSelectedMatches::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    platform::CentreOver(this, owner_);
}

void ShowSelectedMatchesDialog(TformSelectedMatches* form) {
    if (!form) return;
    gDirectory.games.LoadGamesList(gConfig.gamesListName);
    form->FillFromList(gDirectory.games);
    form->exec();
}

// The dialog is not consulted, so the answer is the same with a null pointer.
bool IsMatchSelected(TformSelectedMatches*, const std::string& id) { return IsMatchSelected(Selection(), id); }

// The selection changes even when form is null; a dialog only has its list brought up to date.
void AddSelectedMatch(TformSelectedMatches* form, const std::string& line) {
    AddSelectedMatch(Selection(), line);
    if (form) form->RefreshSelected();
}

void ClearSelectedMatches(TformSelectedMatches* form) {
    ClearSelectedMatches(Selection());
    if (form) form->RefreshSelected();
}

}  // namespace moxtn
