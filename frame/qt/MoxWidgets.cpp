/*
 * Builds the radio groups, line edits, buttons and fonts for forms, and runs handlers when a
 * control loses the focus. Widgets belong to the Qt parent they are given. A radio group keeps its
 * choice in a QButtonGroup whose ids are the item positions, so a user's click and SetItemIndex
 * reach clicked() by the same path. An ExitFilter is a child of the control it watches, which is
 * how RunFor finds it again.
 */
#include "frame/qt/MoxWidgets.h"

#include <QFocusEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"

namespace moxtn {

MoxRadioGroup::MoxRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
    auto* box = new QVBoxLayout(this);
    box->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        group_->addButton(b, i);
        box->addWidget(b);
    }
    // A change of choice toggles two buttons, the old one off and the new one on; passing on just
    // the checked one gives a single clicked().
    connect(group_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) emit clicked();
    });
}

int MoxRadioGroup::ItemIndex() const { return group_->checkedId(); }

int MoxRadioGroup::Count() const { return static_cast<int>(group_->buttons().size()); }

QRadioButton* MoxRadioGroup::Button(int index) const { return qobject_cast<QRadioButton*>(group_->button(index)); }

void MoxRadioGroup::SetItemIndex(int index) {
    if (Count() == 0) return;
    // With three items, an index of 7 becomes 2.
    if (index >= Count()) index = Count() - 1;
    if (index < 0) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // that moment. Clearing emits no clicked(), as no button becomes checked.
        if (QAbstractButton* b = group_->checkedButton()) {
            group_->setExclusive(false);
            b->setChecked(false);
            group_->setExclusive(true);
        }
        return;
    }
    group_->button(index)->setChecked(true);
}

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
    // False lets the control handle the event too, after the handler has run.
    return false;
}

// Runs the handler at once, without a focus change; false means a null control or one without a
// filter. With several filters, the first child found runs alone.
bool ExitFilter::RunFor(QWidget* control) {
    if (!control) return false;
    // ExitFilter has no meta-object of its own, so findChild<ExitFilter*>
    // would take any child object of the control (a line edit keeps internal
    // ones) for the filter; look for the real type instead.
    for (QObject* child : control->children()) {
        if (auto* filter = dynamic_cast<ExitFilter*>(child)) {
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
        e->edit = MakeEdit(g, e->name);
        fl->addRow(e->label, e->edit);
    }
    return g;
}

std::string EditText(const QLineEdit* edit) { return FromQString(edit->text()); }

void SetEditText(QLineEdit* edit, const std::string& text) {
    QString value = ToQString(text);
    // setText cuts text at maxLength, so the limit grows first: 14 characters against a limit of
    // 10 raise it to 14, and it stays there.
    if (value.size() > edit->maxLength()) edit->setMaxLength(static_cast<int>(value.size()));
    edit->setText(value);
}

}  // namespace moxtn
