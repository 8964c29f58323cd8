// The programs' application object: an exception that escapes an event
// handler is shown in a message box and the program goes on.
#pragma once

#include <QApplication>

#include <functional>

class MoxApplication : public QApplication {
    Q_OBJECT
public:
    MoxApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs deliver; an exception it throws is shown in an error box and the
    // result is false. notify delivers every event through this.
    static bool Guard(const std::function<bool()>& deliver);

    // Shows an exception's text in an error box.
    static void ReportException(const char* what);
};
