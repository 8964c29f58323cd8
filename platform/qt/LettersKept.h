// The letters a text field keeps. Texts are held in the Windows-1252 code
// page, so a character that page lacks would be saved as "?": every text
// field of the programs refuses such a character as it is typed, pasted
// (Ctrl+V, Shift+Insert, the field's menu, the middle button) or dropped,
// keeps what it held, and says which characters it refused in a note beside
// the field. A field that shows a text read with characters the code page
// lacks (a heading of a settings file in UTF-16: they show as "?") says,
// as it takes the focus, which characters a change of that text would lose.
// A note goes after some seconds, at a click on it, or with the focus.
// The rule is installed once for the application and covers every line
// edit, cell editor and text editor of both programs; fields that take names
// of files and folders (TakesEveryLetter, and those of the file dialogs)
// take every character, as the file system does.
#pragma once

#include <QString>

class QWidget;

namespace platform {

// The characters of text the code page has no byte for, each once, in the
// order they first come (a character past U+FFFF is one).
QString LettersNotKept(const QString& text);

// How refused characters came.
enum class LettersCame { Typed, Pasted, Dropped };

// The note of a field that refused letters (LettersNotKept), as they came;
// without letters, of a password field, whose characters are not shown.
QString RefusedLettersNote(const QString& letters, LettersCame how);
// The note of a field showing a text that was read with letters the code
// page lacks.
QString LostLettersNote(const QString& letters);

// Installs the rule for the application; once is enough (InstallWindowRules
// does it).
void InstallLettersKept();

// Marks a field that takes a name of a file or folder, which may hold any
// character.
void TakesEveryLetter(QWidget* field);

// The note shown beside a field now; empty when none is.
QString ShownLettersNote();

}  // namespace platform
