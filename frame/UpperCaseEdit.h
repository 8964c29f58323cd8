// Line edits whose letters appear in upper case: as the user types them, or
// whatever puts them there.
#pragma once

class QLineEdit;

namespace moxtn {

// What the user types, pastes or drops into the edit appears in upper case,
// the cursor staying where it was; a text the program puts there stays as it
// is given.
void TypeInUpperCase(QLineEdit* edit);

// Every text of the edit appears in upper case, the one the program puts
// there too: for a value that is upper case whatever it comes from.
void KeepInUpperCase(QLineEdit* edit);

}  // namespace moxtn
