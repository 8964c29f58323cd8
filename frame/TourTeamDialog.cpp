#include "frame/TourTeamDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/LineFiles.h"
#include "common/StrUtils.h"
#include "frame/MoxWidgets.h"
#include "frame/UpperCaseEdit.h"
#include "match/MatchRecords.h"
#include "platform/core/Dialogs.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowRules.h"
#include "season/SeasonFileNames.h"

namespace moxtn {

TformEdTeam* formEdTeam = nullptr;

TformEdTeam::TformEdTeam(QWidget* owner) : QDialog(nullptr), owner_(owner) {
    setObjectName("formEdTeam");
    setWindowTitle("Team identification");
    auto* grid = new QGridLayout(this);
    edTeamId = MakeEdit(this, "edTeamId", 100);
    edTeamId->setMaxLength(8);
    // A tournament team's id is upper case however it is put there: unlike
    // the edits that upper-case only what is typed (the match id, the
    // season's team ids), this one also shows an id it is given in lower
    // case upper-cased, and OK takes it so.
    KeepInUpperCase(edTeamId);
    edTeamName = MakeEdit(this, "edTeamName", 260);
    edTeamName->setMinimumWidth(260);
    edTeamName->setMaxLength(30);
    grid->addWidget(new QLabel("Team ID:"), 0, 0);
    grid->addWidget(edTeamId, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel("Team name:"), 1, 0);
    grid->addWidget(edTeamName, 1, 1);
    btnOk = MakeButton("&OK", this, "btnOk");
    btnOk->setDefault(true);
    btnCancel = MakeButton("&Cancel", this, "btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(btnOk, &QPushButton::clicked, this, &TformEdTeam::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TformEdTeam::btnCancelClick);
    new ExitFilter(edTeamId, [this] { edTeamIdExit(); });
}

void TformEdTeam::btnOkClick() {
    // An id typed and confirmed at once is checked as leaving its edit
    // would; a refused id keeps the dialog open for a new one.
    const bool typed = !edTeamId->text().trimmed().isEmpty();
    edTeamIdExit();
    if (typed && edTeamId->text().isEmpty()) return;
    accept();
}

void TformEdTeam::btnCancelClick() { reject(); }

void TformEdTeam::edTeamIdExit() {
    const std::string id = StrTrim(FromQString(edTeamId->text()));
    edTeamId->setText(ToQString(id));
    if (id.empty()) return;
    const int code = ValidateFileName(id);
    if (code == 0 && IsUsableId(id)) return;
    std::string why = FileNameErrorText(code);
    if (why.empty()) why = "The name cannot be a file name in the season directory.";
    ShowMessage(why + "\n\nTeam ID '" + id + "' is not allowed - re-enter a new team ID.");
    edTeamId->clear();
    edTeamId->setFocus();
}

void TformEdTeam::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    platform::CentreOver(this, owner_);
}

bool ShowTeamDialog(TformEdTeam* dialog, TourTeamRecord& entry) {
    TformEdTeam own;
    TformEdTeam& dlg = dialog ? *dialog : own;
    dlg.edTeamId->setText(ToQString(FieldText(entry.id)));
    dlg.edTeamName->setText(ToQString(FieldText(entry.name)));
    if (FieldBlank(entry.id))
        dlg.edTeamId->setFocus();
    else
        dlg.edTeamName->setFocus();
    if (dlg.exec() != QDialog::Accepted) return false;
    const std::string id = StrTrim(FromQString(dlg.edTeamId->text()));
    if (id.empty()) return false;
    SetField(entry.id, id);
    SetField(entry.name, StrTrim(FromQString(dlg.edTeamName->text())));
    return true;
}

}  // namespace moxtn
