#include "platform/qt/WindowRules.h"

#include "platform/qt/LettersKept.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <utility>

#include "platform/core/ScreenArea.h"
#include "platform/qt/FocusKeys.h"
#include "platform/qt/ListRows.h"

namespace platform {

namespace {

constexpr const char* kFrameFocusProperty = "moxFrameFocus";
constexpr const char* kOwnCurrentCellProperty = "moxOwnCurrentCell";
constexpr const char* kTabPolicyProperty = "moxTabPolicy";

// QObject::isSignalConnected is protected; a pointer to it, formed in a
// class derived from QObject, may be called on any object.
struct SignalPeek : QObject {
    static bool Connected(const QObject* object, const QMetaMethod& signal) {
        return (object->*(&SignalPeek::isSignalConnected))(signal);
    }
};

bool IsEnter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsCommandButton(const QObject* object) {
    return qobject_cast<const QPushButton*>(object) || qobject_cast<const QToolButton*>(object);
}

bool TakesFocus(const QWidget* w) {
    return w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

// Qt's own windows (the file, message and print dialogs, the tooltip
// itself) lay their labels out as they mean them; only the programs' windows
// follow the plain text rule. The programs' windows are classes of their own
// or plain Qt windows.
bool InQtWindow(const QWidget* w) {
    const QWidget* window = w->window();
    if (window->windowType() == Qt::ToolTip) return true;
    const char* name = window->metaObject()->className();
    if (name[0] != 'Q') return false;
    for (const char* plain : {"QWidget", "QDialog", "QMainWindow", "QFrame"})
        if (qstrcmp(name, plain) == 0) return false;
    return true;
}

// ---- Enter

// The command a double-click on a row of list runs, when it has one.
bool HasRowCommand(const QListView* list) {
    if (auto* widget = qobject_cast<const QListWidget*>(list))
        return SignalPeek::Connected(widget, QMetaMethod::fromSignal(&QListWidget::itemDoubleClicked));
    return SignalPeek::Connected(list, QMetaMethod::fromSignal(&QAbstractItemView::doubleClicked));
}

// Enter that a list passed on to its parent: its current row's command runs,
// as a double-click on the row would run it. False when the list has no
// such command (the key goes on to the window: a dialog's default button).
bool RunRowCommand(QListView* list) {
    const QModelIndex current = list->currentIndex();
    if (!current.isValid() || !HasRowCommand(list)) return false;
    // The row the cursor is on, also when it is only current (after Home or
    // a refill); a selection of several rows is left as it is.
    QItemSelectionModel* selection = list->selectionModel();
    if (list->selectionMode() == QAbstractItemView::SingleSelection && !selection->isSelected(current))
        selection->select(current, QItemSelectionModel::ClearAndSelect);
    emit list->doubleClicked(current);
    return true;
}

bool EnterKey(QObject* watched, QKeyEvent* key) {
    if (!IsEnter(key)) return false;
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    if (watched == focus) {
        auto* button = qobject_cast<QAbstractButton*>(focus);
        if (!button || !IsCommandButton(button) || !button->isEnabled()) return false;
        if (!key->isAutoRepeat()) button->click();
        return true;
    }
    auto* list = qobject_cast<QListView*>(focus);
    if (list && watched == focus->parentWidget() && focus->window()->windowType() != Qt::Popup)
        return RunRowCommand(list);
    return false;
}

// ---- Tab access keys

bool TabAccessKey(QObject* watched, QShortcutEvent* shortcut) {
    auto* bar = qobject_cast<QTabBar*>(watched);
    if (!bar || shortcut->isAmbiguous()) return false;
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabEnabled(i) || !bar->isTabVisible(i)) continue;
        if (QKeySequence::mnemonic(bar->tabText(i)) != shortcut->key()) continue;
        bar->setCurrentIndex(i);
        auto* tabs = qobject_cast<QTabWidget*>(bar->parentWidget());
        QWidget* page = tabs && tabs->tabBar() == bar ? tabs->widget(i) : nullptr;
        QWidget* first = page ? FirstField(page) : nullptr;
        (first ? first : bar)->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return false;
}

// ---- Plain text

void PlainLabel(QObject* watched) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && label->textFormat() == Qt::AutoText && !InQtWindow(label)) label->setTextFormat(Qt::PlainText);
}

bool PlainToolTip(QObject* watched, QHelpEvent* help) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    const QString tip = w->toolTip();
    if (tip.isEmpty() || !Qt::mightBeRichText(tip) || InQtWindow(w)) return false;
    // The tooltip shows rich text only: the text is given as such, each
    // character standing for itself.
    QToolTip::showText(help->globalPos(), PlainToolTipText(tip), w, QRect(), w->toolTipDuration());
    return true;
}

// ---- The focus frame

bool NeedsFocusFrame(const QWidget* w) {
    if (w->window()->windowType() == Qt::Popup) return false;
    if (FramesFocus(w)) return true;
    // A list's current row shows the focus faintly, and not at all while
    // the list is empty; a text of several lines shows it by its caret
    // alone, which blinks, and not at all while it is read-only.
    return qobject_cast<const QAbstractScrollArea*>(w) != nullptr;
}

// The grid or list whose open cell editor w is, or nullptr: an editor stands
// in the view's viewport.
QAbstractItemView* ViewOfCellEditor(const QWidget* w) {
    QWidget* port = w->parentWidget();
    auto* view = port ? qobject_cast<QAbstractItemView*>(port->parentWidget()) : nullptr;
    return view && view->viewport() == port && view->indexWidget(view->currentIndex()) == w ? view : nullptr;
}

// A ring in the colour of the selection along the inner edge of the focused
// control, over whatever the control paints there (its frame): a child of
// the control that takes no mouse input and covers only the ring.
class FocusMark : public QWidget {
public:
    static constexpr int kWidth = 2;

    explicit FocusMark(QWidget* control) : QWidget(control) {
        setObjectName(QStringLiteral("focusMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        control->installEventFilter(this);
        Fit();
        show();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) Fit();
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Highlight));
    }

private:
    void Fit() {
        const QRect all = parentWidget()->rect();
        setGeometry(all);
        setMask(QRegion(all) - QRegion(all.adjusted(kWidth, kWidth, -kWidth, -kWidth)));
        raise();  // above the control's own parts (a viewport, scroll bars)
    }
};

// ---- A grid's current cell

void PlaceCurrentCell(QAbstractItemView* grid) {
    if (grid->currentIndex().isValid() || !grid->selectionModel()) return;
    const QModelIndex first = FirstEntryCell(grid);
    if (first.isValid()) grid->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
}

void GiveCurrentCell(QObject* watched, const QFocusEvent* focus) {
    auto* grid = qobject_cast<QTableView*>(watched);
    if (!grid || grid->property(kOwnCurrentCellProperty).toBool() || grid->currentIndex().isValid()) return;
    if (focus->reason() != Qt::MouseFocusReason) return PlaceCurrentCell(grid);
    // A click chooses its cell as it is handled, after the focus came; one
    // beside every cell leaves none.
    QTimer::singleShot(0, grid, [grid] {
        if (grid->hasFocus()) PlaceCurrentCell(grid);
    });
}

// ---- A list's current row

// The lists of the programs' windows keep their current row selected; a
// list in a popup (a combo box's) or in one of Qt's own windows is left to
// Qt.
void ListRows(QObject* watched) {
    auto* list = qobject_cast<QListView*>(watched);
    if (list && list->window()->windowType() != Qt::Popup && !InQtWindow(list)) KeepCurrentRowSelected(list);
}

// ---- Read-only boxes

// A read-only one-line box only shows a value; a box that is part of a
// spin box or a combo box follows its owner.
void ReadOnlyBox(QObject* watched) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    QWidget* owner = box ? box->parentWidget() : nullptr;
    if (!box || qobject_cast<QAbstractSpinBox*>(owner) || qobject_cast<QComboBox*>(owner)) return;
    const QVariant kept = box->property(kTabPolicyProperty);
    if (box->isReadOnly() && !kept.isValid() && (box->focusPolicy() & Qt::TabFocus)) {
        box->setProperty(kTabPolicyProperty, static_cast<int>(box->focusPolicy()));
        box->setFocusPolicy(Qt::ClickFocus);
    } else if (!box->isReadOnly() && kept.isValid()) {
        box->setFocusPolicy(static_cast<Qt::FocusPolicy>(kept.toInt()));
        box->setProperty(kTabPolicyProperty, QVariant());
    }
}

// ---- Windows inside the screen

constexpr const char* kRefitProperty = "moxRefitWhenExposed";

// The windows the program opens itself; not menus, tooltips and the like.
bool IsPlacedWindow(const QWidget* w) {
    if (!w || !w->isWindow() || w->testAttribute(Qt::WA_DontShowOnScreen)) return false;
    if (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog) return false;
    return !(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

QWidget* WidgetOf(const QWindow* window) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) return w;
    return nullptr;
}

QMargins MarginsOf(const QWidget* w) {
    const QRect outer = w->frameGeometry();
    const QRect inner = w->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The available area of the screen that holds most of rect: the one holding
// its centre, else the window's own, else the primary one.
QRect AvailableArea(const QWidget* w, const QRect& rect) {
    QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (!screen) screen = w->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The shown title: Qt adds the application's display name, when one is set.
QString ShownTitle(const QWidget* w) {
    QString title = w->windowTitle();
    const QString display = QGuiApplication::applicationDisplayName();
    if (display != QCoreApplication::applicationName() && !title.endsWith(display))
        title += (title.isEmpty() ? QString() : QStringLiteral(" \u2014 ")) + display;
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

// The window's client area centred on centre.
void PlaceCentred(QWidget* w, QPoint centre) {
    QRect centred(QPoint(), w->size());
    centred.moveCenter(centre);
    w->setGeometry(centred);
}

// A dialog, or a window no one placed: its client area centred over the
// window it belongs to, else the active window, else the screen. A dialog
// is placed so again at its next showing, as Qt places it.
void Centre(QWidget* w) {
    QWidget* over = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (!over || !over->isVisible()) over = QApplication::activeWindow();
    PlaceCentred(w, over && over != w ? over->geometry().center() : AvailableArea(w, w->geometry()).center());
    if (qobject_cast<QDialog*>(w)) w->setAttribute(Qt::WA_Moved, false);
}

void KeepOnScreen(QWidget* w) {
    const QRect client = w->geometry();
    if (client.isEmpty()) return;
    const QMargins m = KnownFrameMargins(w);
    const QRect area = AvailableArea(w, client.marginsAdded(m));
    const ScreenRect inside =
        KeepInside({client.x(), client.y(), client.width(), client.height()},
                   {m.left(), m.top(), m.right(), m.bottom()}, {area.x(), area.y(), area.width(), area.height()});
    // A size the window fixed itself (a message box fits itself to its text)
    // gives way down to what its content needs. A window that cannot be made
    // as small keeps its top left corner, and so its title bar, on the
    // screen.
    const bool fixed = w->minimumSize() == w->maximumSize();
    const QSize smallest = fixed && w->layout() ? w->layout()->totalMinimumSize() : w->minimumSize();
    const QRect fitted(QPoint(inside.left, inside.top), QSize(inside.width, inside.height).expandedTo(smallest));
    if (fitted == client) return;
    const bool placed = w->testAttribute(Qt::WA_Moved);
    if (fixed) w->setFixedSize(fitted.size());
    w->setGeometry(fitted);
    w->setAttribute(Qt::WA_Moved, placed);
}

void WidenToTitle(QWidget* w) {
    const QMargins m = KnownFrameMargins(w);
    const int room = AvailableArea(w, w->geometry()).width() - m.left() - m.right();
    const int needed = std::min(TitleBarWidth(w), room);
    if (w->width() >= needed) return;
    // A message box fits itself to its text at every change of its layout:
    // its row of buttons, as wide as the whole box, is made as wide as the
    // title needs, and the box fits itself again.
    auto* box = qobject_cast<QMessageBox*>(w);
    auto* buttons = box ? box->findChild<QDialogButtonBox*>() : nullptr;
    if (buttons && box->layout()) {
        const QMargins inner = box->layout()->contentsMargins();
        buttons->setMinimumWidth(needed - inner.left() - inner.right());
        QEvent relayout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(box, &relayout);
        return;
    }
    if (w->minimumWidth() == w->maximumWidth())
        w->setFixedWidth(needed);
    else
        w->resize(std::min(needed, w->maximumWidth()), w->height());
}

void WindowShowing(QWindow* handle) {
    QWidget* w = WidgetOf(handle);
    if (!IsPlacedWindow(w)) return;
    WidenToTitle(w);
    if (!w->testAttribute(Qt::WA_Moved)) Centre(w);
    KeepOnScreen(w);
    handle->setProperty(kRefitProperty, true);
}

// The first exposure of a showing: the window manager has framed the window
// by now, and the real frame is kept inside the screen too.
void WindowExposed(QWindow* handle) {
    if (!handle->isExposed() || !handle->property(kRefitProperty).toBool()) return;
    handle->setProperty(kRefitProperty, false);
    QWidget* w = WidgetOf(handle);
    if (IsPlacedWindow(w)) KeepOnScreen(w);
}

// ---- The rules

class WindowRules : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress: return EnterKey(watched, static_cast<QKeyEvent*>(event));
            case QEvent::Shortcut: return TabAccessKey(watched, static_cast<QShortcutEvent*>(event));
            case QEvent::Polish:
                PlainLabel(watched);
                ListRows(watched);
                return false;
            case QEvent::ToolTip: return PlainToolTip(watched, static_cast<QHelpEvent*>(event));
            case QEvent::FocusIn:
                FocusGained(watched);
                GiveCurrentCell(watched, static_cast<QFocusEvent*>(event));
                return false;
            case QEvent::FocusOut: FocusLost(watched); return false;
            case QEvent::EnabledChange:
            case QEvent::Hide: ButtonTurnedOff(watched); return false;
            case QEvent::ReadOnlyChange: ReadOnlyBox(watched); return false;
            case QEvent::Show:
                if (auto* window = qobject_cast<QWindow*>(watched)) WindowShowing(window);
                return false;
            case QEvent::Expose:
                if (auto* window = qobject_cast<QWindow*>(watched)) WindowExposed(window);
                return false;
            default: return false;
        }
    }

private:
    void FocusGained(QObject* watched) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w != QApplication::focusWidget()) return;
        DropMarks();
        if (QAbstractItemView* grid = ViewOfCellEditor(w)) {
            // The cell being typed in and its grid stay marked.
            if (NeedsFocusFrame(grid)) marks_ << new FocusMark(grid);
            marks_ << new FocusMark(w);
        } else if (NeedsFocusFrame(w) && !w->isWindow()) {
            marks_ << new FocusMark(w);
        }
    }

    void DropMarks() {
        for (const QPointer<FocusMark>& mark : std::as_const(marks_)) {
            if (!mark) continue;
            mark->hide();
            mark->deleteLater();
        }
        marks_.clear();
    }

    void FocusLost(QObject* watched) {
        for (const QPointer<FocusMark>& mark : std::as_const(marks_))
            if (mark && mark->parent() == watched) {
                DropMarks();
                break;
            }
        // A focused button turned off or hidden: Qt has handed the focus to
        // the next control of the Tab order. Where it goes in the end is
        // settled once the command that turned the button off is done, as it
        // may turn other buttons off and on meanwhile.
        auto* button = qobject_cast<QWidget*>(watched);
        if (!button || !IsCommandButton(button) || (button->isEnabled() && !button->isHidden())) return;
        if (!offButton_) {
            offButton_ = button;
            movedTo_ = QApplication::focusWidget();
        }
        if (!settling_) {
            settling_ = true;
            QTimer::singleShot(0, this, [this] { SettleFocus(); });
        }
    }

    void ButtonTurnedOff(QObject* watched) {
        // The focus Qt gave away with a button turned off; a focus given
        // anywhere else after it was given on purpose.
        if (offButton_ && IsCommandButton(watched)) movedTo_ = QApplication::focusWidget();
    }

    void SettleFocus() {
        settling_ = false;
        QWidget* off = offButton_;
        offButton_ = nullptr;
        if (!off || !off->window()->isVisible() || QApplication::focusWidget() != movedTo_) return;
        if (movedTo_ && movedTo_->window() != off->window()) return;
        QWidget* heir = TakesFocus(off) ? off : FocusHeirOf(off);
        if (heir && heir != movedTo_) heir->setFocus(Qt::TabFocusReason);
    }

    QList<QPointer<FocusMark>> marks_;
    QPointer<QWidget> offButton_;
    QPointer<QWidget> movedTo_;
    bool settling_ = false;
};

// Waits for the first paint of a window: the action is posted then, to run
// once the painted window has gone to the screen.
class DrawnWatch : public QObject {
public:
    DrawnWatch(QWidget* window, std::function<void()> action) : QObject(window), action_(std::move(action)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, parent(), std::move(action_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> action_;
};

// The layout that holds w as one of its own items, searched from layout.
QLayout* LayoutHolding(QLayout* layout, const QWidget* w) {
    if (!layout) return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) return layout;
        if (QLayout* inner = LayoutHolding(item->layout(), w)) return inner;
    }
    return nullptr;
}

// The controls of w's group: the run of controls it stands in within its
// layout, up to a stretch, a spacing or a nested layout either side.
QList<QWidget*> GroupOf(QWidget* w) {
    QLayout* layout = w->parentWidget() ? LayoutHolding(w->parentWidget()->layout(), w) : nullptr;
    if (!layout) return {w};
    QList<QWidget*> run;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* item = layout->itemAt(i)->widget();
        if (!item) {
            if (run.contains(w)) break;
            run.clear();
            continue;
        }
        run << item;
    }
    return run;
}

}  // namespace

QWidget* FocusHeirOf(QWidget* button) {
    const QList<QWidget*> group = GroupOf(button);
    const qsizetype at = group.indexOf(button);
    for (qsizetype i = at + 1; i < group.size(); ++i)
        if (TakesFocus(group[i])) return group[i];
    for (qsizetype i = at - 1; i >= 0; --i)
        if (TakesFocus(group[i])) return group[i];
    // None in the group: the control before it.
    QWidget* before = group.isEmpty() ? button : group.front();
    for (int steps = 0; steps < 1000; ++steps) {
        before = NextTabStop(before, false);
        if (!before || !group.contains(before)) return before;
    }
    return nullptr;
}

QString PlainToolTipText(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

QMargins KnownFrameMargins(const QWidget* window) {
    const QMargins own = MarginsOf(window);
    if (!own.isNull()) return own;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && IsPlacedWindow(w))
            if (const QMargins other = MarginsOf(w); !other.isNull()) return other;
    return {};
}

void CentreOver(QWidget* window, const QWidget* owner) {
    if (owner) PlaceCentred(window, owner->geometry().center());
}

int TitleBarWidth(const QWidget* window) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The window menu on one side, minimise, maximise and close on the
    // other, each about a line high: room for four on either side keeps a
    // centred title clear of them.
    constexpr int kButtons = 4;
    return metrics.horizontalAdvance(ShownTitle(window)) + 2 * kButtons * metrics.height();
}

void FrameFocus(QWidget* control) { control->setProperty(kFrameFocusProperty, true); }

bool FramesFocus(const QWidget* control) { return control->property(kFrameFocusProperty).toBool(); }

void PlacesOwnCurrentCell(QWidget* grid) { grid->setProperty(kOwnCurrentCellProperty, true); }

QModelIndex FirstEntryCell(const QAbstractItemView* grid) {
    const QAbstractItemModel* model = grid->model();
    if (!model) return {};
    const auto* table = qobject_cast<const QTableView*>(grid);
    const QModelIndex root = grid->rootIndex();
    QModelIndex enabled;
    for (int row = 0; row < model->rowCount(root); ++row) {
        if (table && table->isRowHidden(row)) continue;
        for (int column = 0; column < model->columnCount(root); ++column) {
            if (table && table->isColumnHidden(column)) continue;
            const QModelIndex cell = model->index(row, column, root);
            const Qt::ItemFlags flags = model->flags(cell);
            if (!(flags & Qt::ItemIsEnabled)) continue;
            if (flags & Qt::ItemIsEditable) return cell;
            if (!enabled.isValid()) enabled = cell;
        }
    }
    return enabled;
}

void RunWhenDrawn(QWidget* window, std::function<void()> action) {
    QWindow* shown = window->windowHandle();
    if (window->isVisible() && shown && shown->isExposed()) {
        QTimer::singleShot(0, window, std::move(action));
        return;
    }
    new DrawnWatch(window, std::move(action));
}

void InstallWindowRules() {
    static QPointer<WindowRules> rules;
    if (rules || !qApp) return;
    ShowFocusOnActivation();
    rules = new WindowRules(qApp);
    qApp->installEventFilter(rules);
    InstallLettersKept();
}

}  // namespace platform
