// Whether the user set a control of a form since the form filled it: text
// typed into an edit (retyping the text it held counts, as does a text the
// form puts there from a picker the user answered, MarkUserSet) or a box
// clicked by the mouse or the keyboard. A form's save writes the settings the
// user set whatever they equal, and leaves a setting the user did not set as
// another program may have saved it since the form read it.
#pragma once

class QAbstractButton;
class QLineEdit;

namespace platform {

// Follows the clicks of a box from now on.
void WatchClicks(QAbstractButton* box);

// Whether the user set the control since it was filled or taken; taking it
// forgets it, so the next call says false until the user sets it again.
// Filling an edit (setText) forgets its typing as well.
bool TakeUserSet(QLineEdit* edit);
bool TakeUserSet(QAbstractButton* box);

// A value the form put into a control for the user (a file or a font the
// user chose in a dialog, a box ticked with it): taken as the user's.
void MarkUserSet(QLineEdit* edit);
void MarkUserSet(QAbstractButton* box);

}  // namespace platform
