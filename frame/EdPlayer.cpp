/*
 * A small modal dialog edits a player's uni and name, or the name alone, for two kinds of record.
 * Each edit function fills the controls, runs the dialog and copies the texts back when it was
 * confirmed, so a cancel leaves the record untouched. Run stores whether the uni is wanted, and
 * the OK handler reads that to decide what must not be blank.
 */
#include "frame/EdPlayer.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "frame/FormShells.h"
#include "frame/MoxWidgets.h"
#include "match/MatchRecords.h"
#include "platform/core/Dialogs.h"
#include "platform/qt/QtText.h"

namespace moxtn {

TformEdPlayer::TformEdPlayer(QWidget* owner) : QDialog(owner) {
    setObjectName("formEdPlayer");
    setWindowTitle("Player edit");
    lblUni = new QLabel("##:", this);
    lblUni->setObjectName("lblUni");
    edUni = new QLineEdit(this);
    edUni->setObjectName("edUni");
    edUni->setMaxLength(3);
    edUni->setMaximumWidth(60);
    lblName = new QLabel("Name:", this);
    lblName->setObjectName("lblName");
    edName = new QLineEdit(this);
    edName->setObjectName("edName");
    edName->setMaxLength(20);
    btnOk = new QPushButton("&OK", this);
    btnOk->setObjectName("btnOk");
    btnCancel = new QPushButton("&Cancel", this);
    btnCancel->setObjectName("btnCancel");
    auto* form = new QFormLayout();
    form->addRow(lblUni, edUni);
    form->addRow(lblName, edName);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(form);
    outer->addLayout(OkCancelRow(btnOk, btnCancel));
    // The height is asked for once both rows are in the layout, so it has room for the uni row as
    // well.
    resize(300, sizeHint().height());
    connect(btnOk, &QPushButton::clicked, this, &TformEdPlayer::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TformEdPlayer::btnCancelClick);
}

// withUni_ is set before exec because btnOkClick checks it while the dialog is open. Afterwards
// the uni row is shown again, so the shared dialog is left in its full form.
bool TformEdPlayer::Run(const std::string& caption, bool withUni) {
    withUni_ = withUni;
    setWindowTitle(ToQString(caption));
    lblUni->setVisible(withUni);
    edUni->setVisible(withUni);
    (withUni ? edUni : edName)->setFocus();
    const bool ok = exec() == QDialog::Accepted;
    lblUni->setVisible(true);
    edUni->setVisible(true);
    return ok;
}

// Trimming comes first, so a text of spaces counts as blank, and the callers read the trimmed
// texts. On a blank field the dialog stays open with the focus there; the uni is checked before
// the name.
void TformEdPlayer::btnOkClick() {
    edUni->setText(edUni->text().trimmed());
    edName->setText(edName->text().trimmed());
    if (withUni_ && edUni->text().isEmpty()) {
        ShowMessage("## cannot be blank");
        edUni->setFocus();
        return;
    }
    if (edName->text().isEmpty()) {
        ShowMessage("Name cannot be blank");
        edName->setFocus();
        return;
    }
    accept();
}

void TformEdPlayer::btnCancelClick() { reject(); }

namespace {

// The dialog made at start, or one for this showing when there is none.
template <typename Use>
bool WithPlayerDialog(Use use) {
    // A dialog made for this call lives only until use returns, so the texts must be read inside
    // the callback.
    if (formEdPlayer) return use(*formEdPlayer);
    TformEdPlayer own;
    return use(own);
}

}  // namespace

// The record is written after Run returns true, when btnOkClick has made sure that neither text is
// blank.
bool EditMatchPlayer(const std::string& caption, MatchPlayerRecord& entry) {
    return WithPlayerDialog([&](TformEdPlayer& dlg) {
        dlg.edUni->setText(ToQString(entry.uni));
        dlg.edName->setText(ToQString(entry.name));
        if (!dlg.Run(caption, true)) return false;
        SetField(entry.uni, FromQString(dlg.edUni->text()));
        SetField(entry.name, FromQString(dlg.edName->text()));
        return true;
    });
}

// The uni edit may still hold text from an earlier player; it is hidden, not checked and not read
// here.
bool EditTournamentPlayer(const std::string& caption, TourPlayerRecord& entry) {
    return WithPlayerDialog([&](TformEdPlayer& dlg) {
        dlg.edName->setText(ToQString(entry.name));
        if (!dlg.Run(caption, false)) return false;
        SetField(entry.name, FromQString(dlg.edName->text()));
        return true;
    });
}

}  // namespace moxtn
