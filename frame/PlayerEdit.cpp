/*
 * Runs the modal dialog that edits one roster entry. The constructor fills the edits from the
 * record and hides the optional fields that the configuration leaves out. OK checks the entry
 * first and only then writes the edits back through the pointer kept in player_, so the record
 * must outlive the dialog. EditRosterPlayer wraps such a run in one call.
 */
#include "frame/PlayerEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <iterator>

#include "common/StrUtils.h"
#include "frame/MoxWidgets.h"
#include "frame/UpperCaseEdit.h"
#include "platform/core/Dialogs.h"
#include "platform/qt/QtText.h"
#include "season/MoxConfiguration.h"
#include "season/Roster.h"
#include "season/RosterEdit.h"
#include "season/TeamsList.h"

namespace moxtn {

namespace {

// The parent owns the new edit. The length limit also holds for the stored value: QLineEdit cuts a
// text longer than maxLength.
QLineEdit* Edit(QWidget* parent, const char* name, int maxLength, const char* value) {
    auto* ed = new QLineEdit(parent);
    ed->setObjectName(name);
    ed->setMaxLength(maxLength);
    SetEditText(ed, value);
    return ed;
}

QRadioButton* Radio(const char* caption, const char* name, QWidget* parent) {
    auto* rb = new QRadioButton(caption, parent);
    rb->setObjectName(name);
    return rb;
}

// Team "12" named "Hawks" with "player" gives "(12) Hawks player"; without a team the caption is
// just "player".
std::string TeamCaption(const TeamRecord* team, const char* what) {
    if (!team) return what;
    return std::string("(") + team->id + ") " + team->name + " " + what;
}

}  // namespace

TformMoxPlEdit::TformMoxPlEdit(QWidget* owner, PlayerRecord* player, const TeamRecord* team)
    : MoxPositionedDialog(owner, "EditPlayer"), player_(player) {
    setObjectName("formMoxPlEdit");
    setWindowTitle(ToQString(TeamCaption(team, "player")));
    const PlayerRecord& p = *player;
    edUni = Edit(this, "edUni", gConfig.threeDigitUni ? 3 : 2, p.uni);
    edName = Edit(this, "edName", 20, p.name);
    edCode = Edit(this, "edCode", 8, p.code);
    edPos = Edit(this, "edPos", 8, p.pos);
    edPos2 = Edit(this, "edPos2", 8, p.pos2);
    TypeInUpperCase(edPos);
    TypeInUpperCase(edPos2);
    // Starts empty: the year text is filled further down, and only when the class is none of the
    // four named ones.
    edYear = Edit(this, "edYear", 4, "");
    TypeInUpperCase(edYear);
    edHeight = Edit(this, "edHeight", 8, p.height);
    edWeight = Edit(this, "edWeight", 8, p.weight);
    edHome = Edit(this, "edHome", 40, p.hometown);
    edMisc = Edit(this, "edMisc", 40, p.misc);
    rbFR = Radio("Fr", "rbFR", this);
    rbSO = Radio("So", "rbSO", this);
    rbJR = Radio("Jr", "rbJR", this);
    rbSR = Radio("Sr", "rbSR", this);
    rbOther = Radio("Other:", "rbOther", this);
    cbActive = new QCheckBox("Active", this);
    cbActive->setObjectName("cbActive");
    cbActive->setChecked(p.active != 0);
    btnOkay = new QPushButton("&OK", this);
    btnOkay->setObjectName("btnOkay");
    btnCancel = new QPushButton("&Cancel", this);
    btnCancel->setObjectName("btnCancel");

    lblUni = new QLabel("Uni:", this);
    lblUni->setObjectName("lblUni");
    // The captions do not follow the order on the form: index 0 is for edPos, 1 for edPos2 and 2
    // for edCode. The table of optional fields below must use the same indexes.
    lblCode = new QLabel(ToQString(gConfig.playerFieldCaption[2] + ":"), this);
    lblCode->setObjectName("lblCode");
    lblPos = new QLabel(ToQString(gConfig.playerFieldCaption[0] + ":"), this);
    lblPos->setObjectName("lblPos");
    lblPos2 = new QLabel(ToQString(gConfig.playerFieldCaption[1] + ":"), this);
    lblPos2->setObjectName("lblPos2");

    auto* classes = new QHBoxLayout();
    for (QRadioButton* rb : {rbFR, rbSO, rbJR, rbSR, rbOther}) classes->addWidget(rb);
    classes->addWidget(edYear);
    classes->addStretch(1);
    edYear->setMaximumWidth(60);

    auto* grid = new QGridLayout();
    int row = 0;
    // Each call takes the next grid row through the shared row counter. Rows added without it,
    // such as the class row, must advance row themselves.
    auto add = [&](QWidget* label, QWidget* field) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };
    add(lblUni, edUni);
    add(new QLabel("Name:", this), edName);
    add(lblCode, edCode);
    add(lblPos, edPos);
    add(lblPos2, edPos2);
    grid->addWidget(new QLabel("Class/year:", this), row, 0);
    grid->addLayout(classes, row++, 1);
    add(new QLabel("Height:", this), edHeight);
    add(new QLabel("Weight:", this), edWeight);
    add(new QLabel("Home town/school:", this), edHome);
    add(new QLabel("Miscellaneous:", this), edMisc);
    grid->addWidget(cbActive, row++, 1);
    grid->setColumnStretch(1, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(OkCancelRow(btnOkay, btnCancel));

    // An empty caption leaves its field out; so does the configuration
    // without unis.
    const struct {
        QLabel* label;
        QLineEdit* edit;
        bool shown;
    } optional[] = {
        {lblUni, edUni, gConfig.noUni == 0},
        {lblCode, edCode, !gConfig.playerFieldCaption[2].empty()},
        {lblPos, edPos, !gConfig.playerFieldCaption[0].empty()},
        {lblPos2, edPos2, !gConfig.playerFieldCaption[1].empty()},
    };
    // Disabling matters besides hiding, as showEvent looks at isEnabled() to choose the first
    // field. A hidden edit still holds the record's value, so OK writes that back instead of
    // blanking it.
    for (const auto& o : optional) {
        o.label->setVisible(o.shown);
        o.edit->setVisible(o.shown);
        o.label->setEnabled(o.shown);
        o.edit->setEnabled(o.shown);
    }

    const std::string cls = p.cls;
    // The choice indexes classButtons, so it must lie in 0 to 4, and the array must keep the order
    // that ClassChoice uses. 4 is "Other:", the one choice that shows edYear.
    const int choice = PlayerClassChoice(cls);
    QRadioButton* classButtons[] = {rbFR, rbSO, rbJR, rbSR, rbOther};
    classButtons[choice]->setChecked(true);
    if (choice == 4) edYear->setText(ToQString(PlayerClassText(4, cls)));
    edYear->setVisible(choice == 4);
    // Connected after the first button is checked, which is why the visibility of edYear is set by
    // hand just above.
    for (QRadioButton* rb : classButtons) connect(rb, &QRadioButton::toggled, this, &TformMoxPlEdit::rbClassClick);
    // The class buttons are one group of their own, apart from any other
    // button of the dialog, and one stop for Tab.
    auto* classGroup = new QButtonGroup(this);
    for (QRadioButton* rb : classButtons) classGroup->addButton(rb);
    KeepRadioGroupKeys(classGroup);

    // Short fields look as short as they are.
    for (QLineEdit* ed : {edUni, edCode, edPos, edPos2, edHeight, edWeight}) ed->setMaximumWidth(110);
    // Tab goes down the form, through the class choice, to the buttons.
    QWidget* order[] = {edUni,   edName, edCode,   edPos,    edPos2, rbFR,   rbSO,     rbJR,    rbSR,
                        rbOther, edYear, edHeight, edWeight, edHome, edMisc, cbActive, btnOkay, btnCancel};
    // Each call puts one widget directly after its predecessor, so the pairs must be set from the
    // front for the chain to hold.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(btnOkay, &QPushButton::clicked, this, &TformMoxPlEdit::btnOkayClick);
    connect(btnCancel, &QPushButton::clicked, this, &TformMoxPlEdit::btnCancelClick);
    // This is only the starting size; a position stored for the dialog replaces it at the first
    // activation.
    resize(460, sizeHint().height());
}

// The cursor starts in the uni field, or in the name when the configuration has no unis and the
// uni edit is disabled.
void TformMoxPlEdit::showEvent(QShowEvent* e) {
    MoxPositionedDialog::showEvent(e);
    (edUni->isEnabled() ? edUni : edName)->setFocus();
}

// Returns the same numbers as PlayerClassChoice, ready for PlayerClassText. 4 stands for "Other:"
// and is also the answer when none of the four buttons is checked.
int TformMoxPlEdit::ClassChoice() const {
    const QRadioButton* buttons[] = {rbFR, rbSO, rbJR, rbSR};
    for (int i = 0; i < 4; ++i)
        if (buttons[i]->isChecked()) return i;
    return 4;
}

// A change of class calls this for the button going off and for the one going on, so it asks
// rbOther itself. The text stays in the hidden edit and is back when "Other:" is chosen again.
void TformMoxPlEdit::rbClassClick() { edYear->setVisible(rbOther->isChecked()); }

// Nothing is written to the record before the check has passed. On an error the dialog stays open
// with the entry as typed.
void TformMoxPlEdit::btnOkayClick() {
    const std::string uni = FromQString(edUni->text());
    const std::string name = FromQString(edName->text());
    const std::string error = PlayerEntryError(uni, name, gConfig.noUni != 0);
    if (!error.empty()) {
        // The wording of the message decides the focus: a text containing "Uni" leads to the uni
        // field, any other to the name. Keep this in mind when rewording PlayerEntryError.
        ShowMessage(error);
        (error.find("Uni") != std::string::npos ? edUni : edName)->setFocus();
        return;
    }
    PlayerRecord& p = *player_;
    CopyField(p.cls, PlayerClassText(ClassChoice(), FromQString(edYear->text())));
    CopyField(p.uni, uni);
    CopyField(p.name, name);
    CopyField(p.code, FromQString(edCode->text()));
    CopyField(p.pos, FromQString(edPos->text()));
    CopyField(p.pos2, FromQString(edPos2->text()));
    CopyField(p.height, FromQString(edHeight->text()));
    CopyField(p.weight, FromQString(edWeight->text()));
    CopyField(p.hometown, FromQString(edHome->text()));
    CopyField(p.misc, FromQString(edMisc->text()));
    // Trimming works on the record's own character buffers, so it has to follow the copies above.
    for (char* field : {p.uni, p.name, p.code, p.pos, p.pos2, p.cls, p.height, p.weight, p.hometown, p.misc})
        StrTrim(field);
    // Any nonzero value was shown as a tick, so an entry that stays ticked is stored as 1.
    p.active = cbActive->isChecked() ? 1 : 0;
    accept();
}

void TformMoxPlEdit::btnCancelClick() { reject(); }

// exec() returns only when the dialog is closed; on true the new values are already in player.
bool EditRosterPlayer(QWidget* owner, PlayerRecord& player, const TeamRecord* team) {
    TformMoxPlEdit form(owner, &player, team);
    return form.exec() == QDialog::Accepted;
}

}  // namespace moxtn
