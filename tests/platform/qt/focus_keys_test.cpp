// Keyboard reach helpers: the next Tab stop outside a control, the first
// field of a page, and the focus frame kept on when a window is shown or
// active again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/qt/FocusKeys.h"

namespace {

// A window of: edit "first"; a box holding "inner1" and "inner2"; a hidden
// button; a disabled button; button "last".
struct Window {
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QWidget* box = new QWidget(&window);
    QLineEdit* inner1 = new QLineEdit(box);
    QLineEdit* inner2 = new QLineEdit(box);
    QPushButton* hidden = new QPushButton("hidden", &window);
    QPushButton* disabled = new QPushButton("disabled", &window);
    QPushButton* last = new QPushButton("last", &window);
    Window() {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(first), box, static_cast<QWidget*>(hidden),
                           static_cast<QWidget*>(disabled), static_cast<QWidget*>(last)})
            layout->addWidget(w);
        box->setFocusPolicy(Qt::StrongFocus);  // a grid-like control with children
        hidden->hide();
        disabled->setEnabled(false);
    }
};

TEST(FocusKeys, TabStopsPassOverChildrenAndControlsThatCannotTakeTheFocus) {
    Window w;
    w.window.show();
    EXPECT_EQ(platform::NextTabStop(w.box, true), w.last);
    EXPECT_EQ(platform::NextTabStop(w.box, false), w.first);
    EXPECT_EQ(platform::NextTabStop(w.last, true), w.first);
    EXPECT_EQ(platform::FirstTabStop(&w.window), w.first);
    EXPECT_EQ(platform::FirstTabStop(w.box), w.inner1);
    // Also before the window is shown, as when a dialog is prepared.
    Window unshown;
    EXPECT_EQ(platform::FirstTabStop(&unshown.window), unshown.first);
    unshown.first->setEnabled(false);
    EXPECT_EQ(platform::FirstTabStop(&unshown.window), unshown.box);
}

TEST(FocusKeys, TheFocusFrameIsShownWhenAWindowIsShownOrActiveAgain) {
    platform::ShowFocusOnActivation();
    Window w;
    w.window.show();
    EXPECT_TRUE(w.window.testAttribute(Qt::WA_KeyboardFocusChange));
    // A click clears it; coming back from a modal window shows it again.
    w.window.setAttribute(Qt::WA_KeyboardFocusChange, false);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w.window, &activate);
    EXPECT_TRUE(w.window.testAttribute(Qt::WA_KeyboardFocusChange));
}

}  // namespace
