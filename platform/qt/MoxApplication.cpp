/*
 * Passes each event from notify into Guard, which catches what a handler throws before it can
 * unwind through Qt's event loop and hands its text to ReportException.
 */
#include "platform/qt/MoxApplication.h"

#include "platform/core/Dialogs.h"

#include <exception>
#include <string>

MoxApplication::MoxApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool MoxApplication::notify(QObject* receiver, QEvent* event) {
    return Guard([&] { return QApplication::notify(receiver, event); });
}

bool MoxApplication::Guard(const std::function<bool()>& deliver) {
    try {
        return deliver();
    } catch (const std::exception& e) {
        ReportException(e.what());
    } catch (...) {
        ReportException("Unknown error");
    }
    // Reached only after an exception, so notify reports the event as not handled.
    return false;
}

void MoxApplication::ReportException(const char* what) {
    // A failure inside the box itself must not escape the event loop either.
    try {
        GetMessageBoxes().Show(what ? std::string(what) : std::string(), std::string(), MsgButtons::Ok, MsgIcon::Error);
    } catch (...) {}
}
