/*
 * Builds the radio groups, edits and buttons of the forms and works out how wide lists and columns
 * must be. A radio group keeps its choice in a QButtonGroup, while an event filter on its buttons
 * handles the arrow keys and moves the Tab stop as the choice changes. Another filter turns a real
 * loss of focus into a handler call, which code can also trigger directly. The width functions add
 * style-dependent margins to measured text, so columns follow the font and style in use.
 */
#include "frame/MoxWidgets.h"

#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "match/SetCodes.h"
#include "platform/qt/LettersKept.h"
#include "platform/qt/QtText.h"

namespace moxtn {

MoxRadioGroup::MoxRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
    auto* box = new QVBoxLayout(this);
    box->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        // The item's position becomes the button id, which is why checkedId can serve as the item
        // index.
        group_->addButton(b, i);
        box->addWidget(b);
    }
    connect(group_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // A change of choice toggles two buttons, the old one off and the new one on. Only the
        // second is passed on, so one change gives one clicked().
        if (checked) emit clicked();
    });
    // Must follow the loop: the key filter is installed only on buttons already in the group.
    KeepRadioGroupKeys(group_);
}

int MoxRadioGroup::ItemIndex() const { return group_->checkedId(); }

int MoxRadioGroup::Count() const { return static_cast<int>(group_->buttons().size()); }

QRadioButton* MoxRadioGroup::Button(int index) const { return qobject_cast<QRadioButton*>(group_->button(index)); }

void MoxRadioGroup::SetItemIndex(int index) {
    if (Count() == 0) return;
    // With 3 items, index 7 becomes 2.
    if (index >= Count()) index = Count() - 1;
    if (index < 0) {
        if (QAbstractButton* b = group_->checkedButton()) {
            // An exclusive group does not let its checked button be unchecked, so exclusivity is
            // lifted for this one step. Clearing the choice emits no clicked(), since no button
            // turns on.
            group_->setExclusive(false);
            b->setChecked(false);
            group_->setExclusive(true);
        }
        return;
    }
    // Nothing is toggled or emitted when this button is already checked.
    group_->button(index)->setChecked(true);
}

namespace {

// The keyboard of one radio group (see KeepRadioGroupKeys); it lives as
// long as the group.
class RadioGroupKeys : public QObject {
public:
    explicit RadioGroupKeys(QButtonGroup* group) : QObject(group), group_(group) {
        group->setExclusive(true);
        for (QAbstractButton* b : group->buttons()) b->installEventFilter(this);
        connect(group, &QButtonGroup::buttonToggled, this, [this] { KeepOneStop(); });
        KeepOneStop();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button) return false;
        if (event->type() == QEvent::FocusOut) {
            // Focusing a button makes it the group's only stop; once the
            // focus is gone the checked one is again.
            KeepOneStop();
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrows with Ctrl, Shift or Alt are left to the button. The keypad modifier is ignored
        // because keypad arrows carry it.
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        int step = 0;
        switch (key->key()) {
            case Qt::Key_Down:
            case Qt::Key_Right: step = 1; break;
            case Qt::Key_Up:
            case Qt::Key_Left: step = -1; break;
            default: return false;
        }
        if (QAbstractButton* next = Neighbour(button, step)) {
            next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            // click() rather than setChecked(), so that the button's own clicked signal fires as
            // for a mouse click. The toggle then makes this button the Tab stop.
            if (!next->isChecked()) next->click();
        }
        // Consumed even when no other button is usable; otherwise the button's own arrow handling
        // could move the focus.
        return true;
    }

private:
    // isHidden() rather than !isVisible(): buttons of a window not yet shown are not visible but
    // still count as usable.
    static bool Usable(const QAbstractButton* b) { return b->isEnabled() && !b->isHidden(); }

    // The next usable button step places away from button, round the group.
    QAbstractButton* Neighbour(QAbstractButton* button, int step) const {
        const QList<QAbstractButton*> buttons = group_->buttons();
        const auto count = buttons.size();
        const auto at = buttons.indexOf(button);
        if (at < 0) return nullptr;
        for (qsizetype i = 1; i < count; ++i) {
            // In C++ the remainder of a negative number is not positive, hence the added count.
            // With 4 buttons, one step back from position 0 gives (-1 + 4) % 4 = 3. Since i stays
            // below count, the search never comes back to the starting button.
            QAbstractButton* b = buttons[((at + step * i) % count + count) % count];
            if (Usable(b)) return b;
        }
        return nullptr;
    }

    // Only the checked button (the first usable one when none is) takes
    // the focus by Tab.
    void KeepOneStop() {
        const QList<QAbstractButton*> buttons = group_->buttons();
        QAbstractButton* stop = group_->checkedButton();
        // A checked button that is disabled or hidden cannot hold the stop, or Tab would skip the
        // whole group. If no button is usable, stop stays null and all get ClickFocus.
        if (!stop || !Usable(stop)) {
            stop = nullptr;
            for (QAbstractButton* b : buttons)
                if (Usable(b)) {
                    stop = b;
                    break;
                }
        }
        for (QAbstractButton* b : buttons) b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }

    QButtonGroup* group_;
};

}  // namespace

void KeepRadioGroupKeys(QButtonGroup* group) { new RadioGroupKeys(group); }

ExitFilter::ExitFilter(QWidget* control, std::function<void()> handler)
    : QObject(control), handler_(std::move(handler)) {
    control->installEventFilter(this);
}

bool ExitFilter::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason)
            handler_();
    }
    // Never consumes the event, so the control still does its own focus-out work.
    return false;
}

bool ExitFilter::RunFor(QWidget* control) {
    if (!control) return false;
    // ExitFilter has no meta-object of its own, so findChild<ExitFilter*>
    // would take any child object of the control (a line edit keeps internal
    // ones) for the filter; look for the real type instead.
    for (QObject* child : control->children()) {
        if (auto* filter = dynamic_cast<ExitFilter*>(child)) {
            // Runs whether or not the control has the focus. With several filters on one control,
            // only the first found is run.
            filter->handler_();
            return true;
        }
    }
    return false;
}

QFont FixedPitchFont(const QString& family, int pointSize) {
    QFont font = QFontDatabase::hasFamily(family) ? QFont(family) : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (pointSize > 0) font.setPointSize(pointSize);
    return font;
}

const char* const kLongPlayerName = "Alexandra Richardson";
const char* const kLongTeamId = "NORTHFLD";

QStringList SetCodeTexts() {
    QStringList texts;
    for (const SetCode& code : kSetCodes) texts << ToQString(code.text);
    return texts;
}

int FitColumnWidth(const QFontMetrics& metrics, int least, const QStringList& texts, int room) {
    int width = least;
    // With least 60 and room 7, a text of 72 pixels gives 79, while one of 40 needs 47 and leaves
    // 60.
    for (const QString& text : texts) width = std::max(width, metrics.horizontalAdvance(text) + room);
    return width;
}

int StyledCellRoom(const QTableView* table) {
    // The extra pixel follows Qt's common style, which pads item text by the focus margin plus one
    // on each side. A margin of 2 makes 3 per side, so 6, or 7 with the grid line.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    return 2 * margin + (table->showGrid() ? 1 : 0);
}

int HeaderCaptionRoom(const QHeaderView* header) {
    return 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
}

void FitListWidth(QAbstractItemView* list, const QStringList& texts) {
    const int itemRoom = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    // Room for the scroll bar is reserved even while it is not showing, so its appearance does not
    // cover text.
    const int frameRoom = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    const int width = FitColumnWidth(list->fontMetrics(), 0, texts, itemRoom) + frameRoom;
    if (width > list->minimumWidth()) list->setMinimumWidth(width);
}

QPushButton* MakeButton(const char* caption, QWidget* parent, const char* name) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaximumWidth(width);
    return e;
}

QGroupBox* MakeEditPairGroup(QWidget* parent, const char* caption, LabelledEdit first, LabelledEdit second) {
    auto* g = new QGroupBox(caption, parent);
    auto* fl = new QFormLayout(g);
    for (LabelledEdit* e : {&first, &second}) {
        // first and second are copies, but their edit member is a reference, so this assignment
        // reaches the caller's pointer.
        e->edit = MakeEdit(g, e->name);
        fl->addRow(e->label, e->edit);
    }
    return g;
}

std::string EditText(const QLineEdit* edit) { return FromQString(edit->text()); }

namespace {

void SetWholeText(QLineEdit* edit, const QString& value) {
    // Must come before setText, which cuts text at the limit. A limit of 8 with an 11-character
    // value becomes 11 and stays there; a shorter value leaves the limit alone.
    if (value.size() > edit->maxLength()) edit->setMaxLength(static_cast<int>(value.size()));
    edit->setText(value);
}

}  // namespace

void SetEditText(QLineEdit* edit, const std::string& text) { SetWholeText(edit, ToQString(text)); }

std::string PathEditText(const QLineEdit* edit) { return FromQPath(edit->text()); }

void SetPathEditText(QLineEdit* edit, const std::string& path) {
    // A name of the file system may hold any character.
    platform::TakesEveryLetter(edit);
    SetWholeText(edit, ToQPath(path));
}

QHBoxLayout* OkCancelRow(QPushButton* ok, QPushButton* cancel) {
    ok->setDefault(true);
    cancel->setAutoDefault(false);
    // The row has no parent yet; the caller must add it to a layout, which then owns it.
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

}  // namespace moxtn
