/*
 * Runs a modal form over one team record. The constructor fills the edits from the record, the id
 * is checked when its edit is left and again at OK, and OK builds a changed copy that must pass
 * validation and the duplicate check before it replaces the caller's record. A refusal at any of
 * these steps leaves the dialog open and the record untouched. ok_ carries the outcome to
 * EditTeamInfo.
 */
#include "frame/EditTeam.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/StrUtils.h"
#include "frame/MoxWidgets.h"
#include "frame/UpperCaseEdit.h"
#include "platform/core/Dialogs.h"
#include "platform/qt/QtText.h"
#include "season/MoxDirectory.h"
#include "season/TeamMaint.h"
#include "season/TeamsList.h"

namespace moxtn {

namespace {

QLineEdit* Edit(QWidget* parent, const char* name, int maxLength) {
    auto* ed = new QLineEdit(parent);
    ed->setObjectName(name);
    // Qt applies this limit to text set by code as well as to typing.
    ed->setMaxLength(maxLength);
    return ed;
}

}  // namespace

// team must not be null and must outlive the dialog, which keeps the pointer. Whether the team is
// new is settled here from the stored id, so an id typed later does not change it.
TformMoxEditTeam::TformMoxEditTeam(QWidget* owner, TeamRecord* team)
    : MoxPositionedDialog(owner, "EditTeam"), team_(team), newTeam_(StrIsBlank(team->id)) {
    setObjectName("formMoxEditTeam");
    setWindowTitle("Team information");
    edTeamId = Edit(this, "edTeamId", 8);
    TypeInUpperCase(edTeamId);
    edTeamCode = Edit(this, "edTeamCode", 8);
    edTeamName = Edit(this, "edTeamName", 30);
    edSite = Edit(this, "edSite", 40);
    edConf = Edit(this, "edConf", 40);
    edConfAbb = Edit(this, "edConfAbb", 8);
    edCoach = Edit(this, "edCoach", 20);
    cbConfTeam = new QCheckBox("Conference team", this);
    cbConfTeam->setObjectName("cbConfTeam");
    btnOkay = new QPushButton("&OK", this);
    btnOkay->setObjectName("btnOkay");
    btnCancel = new QPushButton("&Cancel", this);
    btnCancel->setObjectName("btnCancel");

    auto* form = new QFormLayout();
    form->addRow("Team ID:", edTeamId);
    form->addRow("Team code:", edTeamCode);
    form->addRow("Team name:", edTeamName);
    form->addRow("Home site:", edSite);
    form->addRow("Conference:", edConf);
    form->addRow("Conf abbrev:", edConfAbb);
    form->addRow("Head coach:", edCoach);
    form->addRow("", cbConfTeam);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(form);
    outer->addLayout(OkCancelRow(btnOkay, btnCancel));
    resize(420, sizeHint().height());

    SetEditText(edTeamId, team->id);
    SetEditText(edTeamCode, team->code);
    SetEditText(edTeamName, team->name);
    SetEditText(edSite, team->site);
    SetEditText(edConf, team->conf);
    SetEditText(edConfAbb, team->confabb);
    SetEditText(edCoach, team->coach);
    // Any nonzero value shows as checked, but OK stores only 0 or 1: a 2 in the record comes back
    // as 1.
    cbConfTeam->setChecked(team->confteam != 0);

    new ExitFilter(edTeamId, [this] { edTeamIdExit(); });
    connect(btnOkay, &QPushButton::clicked, this, &TformMoxEditTeam::btnOkayClick);
    connect(btnCancel, &QPushButton::clicked, this, &TformMoxEditTeam::btnCancelClick);
}

void TformMoxEditTeam::showEvent(QShowEvent* e) {
    MoxPositionedDialog::showEvent(e);
    edTeamId->setFocus();
}

void TformMoxEditTeam::edTeamIdExit() {
    const std::string id = StrTrimControls(FromQString(edTeamId->text()));
    edTeamId->setText(ToQString(id));
    const std::string error = TeamIdInputError(id);
    if (error.empty()) return;
    // An empty error string means the id is accepted. A refused one is cleared and the cursor put
    // back, so the user must type it afresh.
    ShowMessage(error);
    edTeamId->clear();
    edTeamId->setFocus();
}

void TformMoxEditTeam::btnOkayClick() {
    // An id typed and confirmed with Enter has not left its edit yet.
    if (!TeamIdInputError(StrTrimControls(FromQString(edTeamId->text()))).empty()) {
        edTeamIdExit();
        return;
    }
    // Starts from the whole record so that fields without a control here keep their values.
    // Validation gets a pointer to this copy, so nothing it might change reaches the caller's
    // record unless every check passes.
    TeamRecord edited = *team_;
    CopyField(edited.id, FromQString(edTeamId->text()));
    CopyField(edited.code, FromQString(edTeamCode->text()));
    CopyField(edited.name, FromQString(edTeamName->text()));
    CopyField(edited.site, FromQString(edSite->text()));
    CopyField(edited.conf, FromQString(edConf->text()));
    CopyField(edited.confabb, FromQString(edConfAbb->text()));
    CopyField(edited.coach, FromQString(edCoach->text()));
    edited.confteam = cbConfTeam->isChecked() ? 1 : 0;
    if (!MoxTeamsList::ValidateTeam(&edited)) return;
    const std::string duplicate = DuplicateNewTeamError(gDirectory.teams, edited, newTeam_);
    if (!duplicate.empty()) {
        ShowMessage(duplicate);
        return;
    }
    *team_ = edited;
    // Set before accept() ends the modal loop, because EditTeamInfo reads it right after.
    ok_ = true;
    accept();
}

void TformMoxEditTeam::btnCancelClick() { reject(); }

void TformMoxEditTeam::reject() {
    // Escape and closing the window also arrive here through QDialog, so they count as Cancel.
    ok_ = false;
    MoxPositionedDialog::reject();
}

bool EditTeamInfo(QWidget* owner, TeamRecord& team) {
    TformMoxEditTeam form(owner, &team);
    form.exec();
    return form.Ok();
}

}  // namespace moxtn
