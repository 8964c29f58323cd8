// A Qt window that the frame's window-position functions can use: geometry,
// state and the available screens.
#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <optional>

#include "frame/MoxWindowPos.h"
#include "platform/qt/QtText.h"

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
    // This window's frame once the window manager has put it on; before
    // that, the frame of another window of the program that is on screen,
    // which the same window manager draws alike.
    MoxFrameMargins FrameMargins() const override {
        if (const std::optional<MoxFrameMargins> own = MarginsOf(this)) return *own;
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isVisible())
                if (const std::optional<MoxFrameMargins> other = MarginsOf(w)) return *other;
        return {};
    }
    void SetWindowCaption(const std::string& caption) override { this->setWindowTitle(ToQString(caption)); }

private:
    static std::optional<MoxFrameMargins> MarginsOf(const QWidget* w) {
        const QRect outer = w->frameGeometry();
        const QRect inner = w->geometry();
        if (outer == inner) return std::nullopt;
        return MoxFrameMargins{inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                               outer.bottom() - inner.bottom()};
    }
};

// The Qt widget behind a frame window (nullptr for none).
inline QWidget* QtWidgetOf(MoxWindow* window) { return dynamic_cast<QWidget*>(window); }

}  // namespace moxtn
