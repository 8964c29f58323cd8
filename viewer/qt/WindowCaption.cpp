#include "viewer/qt/WindowCaption.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace vistrel {

QString ShownCaption(const QWidget& window) {
    const QString title = window.windowTitle();
    const QString app = QGuiApplication::applicationDisplayName();
    if (app.isEmpty() || title.endsWith(app)) return title;
    return title.isEmpty() ? app : title + QString::fromUtf8(" \u2014 ") + app;
}

namespace {

void FitWidthNow(QWidget& window) {
    // Title bars draw their caption in a bold face of about the application's
    // size; room is kept for the icon and the three buttons of the frame.
    QFont font = QApplication::font(&window);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int needed = metrics.horizontalAdvance(ShownCaption(window)) + 8 * metrics.height();
    window.setMinimumWidth(std::max(window.minimumWidth(), needed));
}

// Fits its window as it is shown: a form made but never shown (the viewer
// makes one for each report it lays out) loads no bold font for it.
class FitOnShow : public QObject {
public:
    explicit FitOnShow(QWidget& window) : QObject(&window) { window.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) FitWidthNow(*static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

void FitWidthToCaption(QWidget& window) {
    if (window.isVisible())
        FitWidthNow(window);
    else
        new FitOnShow(window);
}

}  // namespace vistrel
