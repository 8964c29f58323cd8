// The programs' application object: an exception that escapes an event
// handler is shown in a message box and the program goes on.
#pragma once

#include <QApplication>

class MoxApplication : public QApplication {
    Q_OBJECT
public:
    MoxApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows an exception's text in an error box (used by notify).
    static void ReportException(const char* what);
};
