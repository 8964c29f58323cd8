/*
 * Edits rely on QLineEdit's own modified flag and boxes on a dynamic property set by their clicks;
 * taking either mark reads it and clears it.
 */
#include "platform/qt/UserSet.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QVariant>

namespace platform {

namespace {

// The property a watched box keeps its click in.
constexpr const char* kClicked = "moxtnUserClicked";

}  // namespace

void WatchClicks(QAbstractButton* box) {
    // Unlike toggled, clicked is not emitted by setChecked, so filling the form leaves no mark.
    QObject::connect(box, &QAbstractButton::clicked, box, [box] { box->setProperty(kClicked, true); });
}

bool TakeUserSet(QLineEdit* edit) {
    const bool typed = edit->isModified();
    edit->setModified(false);
    return typed;
}

bool TakeUserSet(QAbstractButton* box) {
    const bool clicked = box->property(kClicked).toBool();
    box->setProperty(kClicked, false);
    return clicked;
}

void MarkUserSet(QLineEdit* edit) { edit->setModified(true); }

void MarkUserSet(QAbstractButton* box) { box->setProperty(kClicked, true); }

}  // namespace platform
