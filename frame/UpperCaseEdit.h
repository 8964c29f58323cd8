// Line edits whose letters appear in upper case as they are typed.
#pragma once

class QLineEdit;

namespace moxtn {

void TypeInUpperCase(QLineEdit* edit);

}  // namespace moxtn
