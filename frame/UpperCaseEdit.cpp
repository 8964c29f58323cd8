/*
 * Rewrites a line edit's text in upper case from a signal handler. The two public functions differ
 * only in the signal: textEdited comes from user edits alone, textChanged from setText as well.
 */
#include "frame/UpperCaseEdit.h"

#include <QLineEdit>

namespace moxtn {

namespace {

// Shows text in upper case, the cursor where it was.
void ShowInUpperCase(QLineEdit* edit, const QString& text) {
    const QString upper = text.toUpper();
    // Ends the recursion under textChanged, where the setText below calls this again with text
    // already in upper case.
    if (upper == text) return;
    // Saved because setText moves the cursor to the end.
    const int cursor = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(cursor);
}

}  // namespace

void TypeInUpperCase(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) { ShowInUpperCase(edit, text); });
}

void KeepInUpperCase(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) { ShowInUpperCase(edit, text); });
}

}  // namespace moxtn
