// Line edits that limit what the user types.
#pragma once

class QLineEdit;
class QWidget;

// A line edit named name that lets the user type at most limit characters
// (no limit when limit <= 0) while a longer text set by the program is
// shown whole and may still be shortened; a width > 0 fixes its width.
QLineEdit* NewLimitedEdit(QWidget* parent, const char* name, int limit, int width);
