#include "viewer/qt/WindowCaption.h"

#include <QApplication>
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

void FitWidthToCaption(QWidget& window) {
    // Title bars draw their caption in a bold face of about the application's
    // size; room is kept for the icon and the three buttons of the frame.
    QFont font = QApplication::font(&window);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int needed = metrics.horizontalAdvance(ShownCaption(window)) + 8 * metrics.height();
    window.setMinimumWidth(std::max(window.minimumWidth(), needed));
}

}  // namespace vistrel
