/*
 * Ties a dialog's stored position to its life: the first activation of a showing restores it, and
 * closing saves it and readies the restore for the next showing.
 */
#include "frame/PositionedDialog.h"

#include <QEvent>
#include <QVBoxLayout>

#include "platform/qt/TabbedListBox.h"

namespace moxtn {

MoxPositionedDialog::MoxPositionedDialog(QWidget* owner, std::string positionKey)
    : MoxForm<QDialog>(owner), positionKey_(std::move(positionKey)) {}

void MoxPositionedDialog::FormActivate() {
    if (positioned_) return;
    positioned_ = true;
    RestoreWindowPosition(*this, positionKey_);
}

bool MoxPositionedDialog::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return MoxForm<QDialog>::event(e);
}

// accept() and reject() both end here, so OK and Cancel alike save the position, before the base
// class hides the window.
void MoxPositionedDialog::done(int r) {
    SaveWindowPosition(*this, positionKey_);
    positioned_ = false;
    MoxForm<QDialog>::done(r);
}

QVBoxLayout* HeaderedList(THeaderControl* header, TRzTabbedListBox* list) {
    auto* box = new QVBoxLayout();
    box->setSpacing(0);
    box->addWidget(header);
    box->addWidget(list, 1);
    list->AttachHeader(header);
    return box;
}

}  // namespace moxtn
