// Line edits whose letters appear in upper case as they are typed.
#pragma once

class QLineEdit;

void TypeInUpperCase(QLineEdit* edit);
