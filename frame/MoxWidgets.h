// Small widgets that behave like the controls the main window was laid out
// with: a radio group with an item index, and a focus-out ("Exit") filter.
#pragma once

#include <QButtonGroup>
#include <QFont>
#include <QGroupBox>
#include <QObject>
#include <QStringList>
#include <functional>
#include <string>

class QFontMetrics;
class QAbstractItemView;
class QHBoxLayout;
class QHeaderView;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace moxtn {

// A group of radio buttons with an item index (-1 for none). Setting the
// index from code checks the new button and, when that changes the choice,
// emits clicked() exactly as a user's click does.
class MoxRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    MoxRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const;
    // An index past the last item selects the last one; below 0 selects none.
    void SetItemIndex(int index);
    int Count() const;
    QRadioButton* Button(int index) const;

signals:
    void clicked();

private:
    QButtonGroup* group_;
};

// Makes the buttons of group one keyboard stop, as a radio group is on the
// desktop: Tab enters the group at its checked button (the first one when
// none is checked) and the next Tab leaves the group; the arrow keys move
// round the group, wrapping at its ends, and check the button they move to
// (Down and Right to the next button, Up and Left to the one before).
// The group becomes exclusive. A mouse click still focuses any button.
void KeepRadioGroupKeys(QButtonGroup* group);

// Runs a handler when the watched control loses the focus to another
// control of the same window (not to a popup, a menu or another window).
class ExitFilter : public QObject {
public:
    ExitFilter(QWidget* control, std::function<void()> handler);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Runs the handler of the filter on control, as leaving it would; false
    // when control has none.
    static bool RunFor(QWidget* control);

private:
    std::function<void()> handler_;
};

// The named font when it is installed, else the system's fixed-pitch font,
// so report and text columns stay aligned. pointSize <= 0 keeps the default.
QFont FixedPitchFont(const QString& family, int pointSize = 0);

// ---- Widths of cells and columns

// Sample texts for sizing columns: a long player name (the name field holds
// 20 characters) and a long team id (8 characters).
extern const char* const kLongPlayerName;
extern const char* const kLongTeamId;
// The texts of the set codes, for sizing a set column.
QStringList SetCodeTexts();

// The width of a column that shows each of texts whole in the metrics'
// font with room pixels beside the text; never less than least, the width
// the form was laid out with for its first platform's font.
int FitColumnWidth(const QFontMetrics& metrics, int least, const QStringList& texts, int room);
// The pixels a table's cells, drawn by the style, keep beside their text:
// the style's text margins and the grid line.
int StyledCellRoom(const QTableView* table);
// The pixels a header keeps beside a section's caption.
int HeaderCaptionRoom(const QHeaderView* header);
// Makes a list at least wide enough to show each of texts whole in its font
// beside its vertical scroll bar, whatever its layout offers; it never
// narrows a list.
void FitListWidth(QAbstractItemView* list, const QStringList& texts);

// ---- Building the controls of a form

// A push button with its object name.
QPushButton* MakeButton(const char* caption, QWidget* parent, const char* name);
// A line edit with its object name and a width limit.
QLineEdit* MakeEdit(QWidget* parent, const char* name, int width = 60);
// A titled group of two labelled edits, one per row; first and second get
// the new edits.
struct LabelledEdit {
    const char* label;
    const char* name;
    QLineEdit*& edit;
};
QGroupBox* MakeEditPairGroup(QWidget* parent, const char* caption, LabelledEdit first, LabelledEdit second);
// The text of an edit as program text (code page bytes).
std::string EditText(const QLineEdit* edit);
// Fills an edit from stored settings. A typing limit bounds only what the
// user types: a longer stored value is shown whole (and so written back whole
// when the edit is left) instead of being cut.
void SetEditText(QLineEdit* edit, const std::string& text);
// The same for an edit that holds a file or folder name: in the bytes the
// file system names it by, not in the code page, so the name shows as it is
// spelled and a typed name is the file's.
std::string PathEditText(const QLineEdit* edit);
void SetPathEditText(QLineEdit* edit, const std::string& path);

// The OK and Cancel buttons of a dialog, in a row at its right: Enter
// presses OK, and Cancel never becomes the default button.
QHBoxLayout* OkCancelRow(QPushButton* ok, QPushButton* cancel);

}  // namespace moxtn
