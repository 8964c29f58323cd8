// Where a window shows on the screen, for the tests over every window: its
// frame inside the screen's available area, a width its title fits in, and
// the same place when it is shown again.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/WindowRules.h"

namespace testsupport {

inline QString RectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What is wrong with where window shows: its frame reaching out of the
// available area of its screen, or a width its title does not fit in; empty
// when nothing is.
inline QString PlacementFaults(const QWidget& window) {
    QStringList faults;
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    if (!area.contains(frame)) faults << "the frame " + RectText(frame) + " reaches out of " + RectText(area);
    const QMargins m = platform::KnownFrameMargins(&window);
    const int needed = std::min(platform::TitleBarWidth(&window), area.width() - m.left() - m.right());
    if (window.width() < needed)
        faults << QStringLiteral("%1 wide, %2 needed for the title \"%3\"")
                      .arg(window.width())
                      .arg(needed)
                      .arg(window.windowTitle());
    return faults.join("; ");
}

// A way a window is placed by the program before it is shown.
struct Placing {
    const char* what;
    std::function<void(QWidget&)> place;
};

// As it is made; reaching out of the screen at the bottom right (a position
// kept from a larger screen); larger than the screen.
inline std::vector<Placing> Placings() {
    const auto area = [] { return QGuiApplication::primaryScreen()->availableGeometry(); };
    return {
        {"as made", [](QWidget&) {}},
        {"reaching out at the bottom right",
         [area](QWidget& w) { w.setGeometry(QRect(area().bottomRight() - QPoint(100, 60), w.sizeHint())); }},
        {"larger than the screen", [area](QWidget& w) { w.setGeometry(area().adjusted(-50, -40, 300, 200)); }},
    };
}

// Opens a window from make for each placing, and shows it twice: it opens
// without a placement fault, and the second time where it opened the first.
inline void ExpectOpensInsideTheScreen(const std::function<std::unique_ptr<QWidget>()>& make) {
    for (const auto& placing : Placings()) {
        SCOPED_TRACE(placing.what);
        const std::unique_ptr<QWidget> window = make();
        placing.place(*window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_EQ(PlacementFaults(*window).toStdString(), "");
        const QRect first = window->geometry();
        window->hide();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_EQ(RectText(window->geometry()).toStdString(), RectText(first).toStdString());
        window->hide();
    }
}

}  // namespace testsupport
