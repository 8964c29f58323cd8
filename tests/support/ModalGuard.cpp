#include "tests/support/ModalGuard.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// The event loop level when a modal window was last shown: an exec of the
// window runs one level deeper.
constexpr char kShownAtLevel[] = "moxtnTestShownAtLoopLevel";

int LoopLevel() { return QThread::currentThread()->loopLevel(); }

class ModalGuard : public QObject {
public:
    explicit ModalGuard(QApplication* app) : QObject(app) {
        app->installEventFilter(this);
        tick_.setInterval(50);
        connect(&tick_, &QTimer::timeout, this, [this] { Check(); });
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(app->thread());
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (Blocking(watched_)) waitingSince_ = Clock::now();
        });
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] {
            if (!waitingSince_) return;
            waited_ += std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *waitingSince_);
            waitingSince_.reset();
        });
    }

    std::chrono::milliseconds limit{1000};

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && object->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(object);
            if (widget->isWindow() && widget->isModal()) {
                widget->setProperty(kShownAtLevel, LoopLevel());
                if (!tick_.isActive()) tick_.start();
            }
        }
        return false;
    }

private:
    // Whether window is modal and an exec entered after it was shown runs.
    static bool Blocking(const QWidget* window) {
        if (!window || !window->isVisible() || !window->isModal()) return false;
        const QVariant level = window->property(kShownAtLevel);
        return level.isValid() && LoopLevel() > level.toInt();
    }

    void Check() {
        QWidget* top = QApplication::activeModalWidget();
        if (!top) {
            tick_.stop();
            watched_ = nullptr;
            return;
        }
        // Each window has its own time: one opened over another, or the one
        // below once that closes, starts from nothing.
        if (top != watched_) {
            watched_ = top;
            waited_ = {};
            waitingSince_.reset();
            return;
        }
        if (waited_ < limit || !Blocking(top)) return;
        watched_ = nullptr;
        waited_ = {};
        waitingSince_.reset();
        ADD_FAILURE() << "A modal window that no script expects was shown and left waiting: \""
                      << top->windowTitle().toStdString() << "\" (" << top->metaObject()->className() << " \""
                      << top->objectName().toStdString() << "\"). It is closed so that the test goes on.";
        // Closed as it is, without its own close handling (which may ask
        // questions of its own).
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->QDialog::done(QDialog::Rejected);
        else
            top->hide();
    }

    QTimer tick_;
    QPointer<QWidget> watched_;
    std::chrono::milliseconds waited_{0};
    std::optional<Clock::time_point> waitingSince_;
};

ModalGuard* gGuard = nullptr;

}  // namespace

void InstallModalGuard() {
    if (!gGuard) gGuard = new ModalGuard(qApp);
}

std::chrono::milliseconds SetModalGuardLimit(std::chrono::milliseconds limit) {
    InstallModalGuard();
    const std::chrono::milliseconds previous = gGuard->limit;
    gGuard->limit = limit;
    return previous;
}

}  // namespace testsupport
