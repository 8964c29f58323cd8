// The row a list marks is the row its buttons act on. A list's current row
// (the one its focus frame stands on) and its selected row (the highlighted
// one) are one row: a row the program makes current is selected with it, and
// a list filled anew keeps the row the user stood on.
#pragma once

#include <functional>

class QAbstractItemView;
class QListWidget;

namespace platform {

// From now on, a row made current in list (by a fill, a sort, a row taken
// away, the focus coming to a list without a current row, the program) is
// selected with it. In a list of one selected row the current row stays
// selected: a click beside the rows or Ctrl+click does not leave it current
// but unmarked, as in a Windows list box. In a list of several selected rows
// a row made current where none was is selected when nothing else is; the
// rows the user chose stand. A list whose clicks toggle rows
// (MultiSelection) is left alone. The window rules keep this for every list
// of the programs' windows.
void KeepCurrentRowSelected(QAbstractItemView* list);

// Makes row of list current and selected, scrolled into view; with -1 or a
// row past the end no row is current or selected.
void SetCurrentRow(QListWidget* list, int row);

// What a refill makes current when no row was current before it.
enum class WithoutCurrentRow { NoRow, FirstRow };

// Runs refill, which fills list anew (clears it and adds the rows again, in
// the same or another order), then makes current and selected again the row
// the cursor stood on: the row with the same text (of several, the one
// nearest its old place), else the row at its old place (the last row when
// the list got shorter), so a row edited or removed leaves the cursor where
// it was. With no row current before, none is after, or the first one; a
// list that has the focus always gets a current row.
void KeepCurrentRow(QListWidget* list, const std::function<void()>& refill,
                    WithoutCurrentRow without = WithoutCurrentRow::NoRow);

// Runs refill, which fills list with other rows (another folder's files):
// no row is current after it, but in a list that has the focus, where the
// first row is current and selected.
void FillAnew(QListWidget* list, const std::function<void()>& refill);

}  // namespace platform
