// A Qt window that the frame's window-position functions can use: geometry,
// state and the available screens.
#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/qt/QtText.h"
#include "platform/qt/WindowRules.h"
#include "season/MoxWindowPos.h"

namespace moxtn {

template <class Base>
class MoxForm : public Base, public MoxWindow {
public:
    using Base::Base;

    // The client area, read and set alike (see MoxWindow): geometry() and
    // setGeometry(), never pos() and move(), which speak of the frame once
    // it is known and of the client area before.
    int WindowTop() const override { return this->geometry().y(); }
    int WindowLeft() const override { return this->geometry().x(); }
    int WindowWidth() const override { return this->width(); }
    int WindowHeight() const override { return this->height(); }
    void SetWindowBounds(int top, int left, int width, int height) override {
        const bool sized = width > 0 && height > 0;
        this->setGeometry(left, top, sized ? width : this->width(), sized ? height : this->height());
    }
    bool IsNormalState() const override {
        return !(this->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    }
    std::vector<MoxScreenRect> AvailableScreens() const override {
        std::vector<MoxScreenRect> out;
        QList<QScreen*> screens = QGuiApplication::screens();
        QScreen* primary = QGuiApplication::primaryScreen();
        if (primary) screens.removeAll(primary), screens.prepend(primary);
        for (QScreen* s : screens) {
            QRect r = s->availableGeometry();
            out.push_back({r.x(), r.y(), r.width(), r.height()});
        }
        return out;
    }
    MoxFrameMargins FrameMargins() const override {
        const QMargins m = platform::KnownFrameMargins(this);
        return {m.left(), m.top(), m.right(), m.bottom()};
    }
    void SetWindowCaption(const std::string& caption) override { this->setWindowTitle(ToQString(caption)); }
};

// The Qt widget behind a frame window (nullptr for none).
inline QWidget* QtWidgetOf(MoxWindow* window) { return dynamic_cast<QWidget*>(window); }

}  // namespace moxtn
