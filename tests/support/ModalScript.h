// Answers a modal Qt dialog from a test: the script runs once the dialog is
// shown, so the test goes on through exec() as a user would.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// Runs act on the modal dialog of type Form as soon as it is shown; a
// different dialog is cancelled so that the test cannot hang.
template <class Form>
void WhenShown(std::function<void(Form&)> act) {
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* form = qobject_cast<Form*>(modal);
        if (!form) {
            ADD_FAILURE() << "expected dialog not shown";
            if (auto* dlg = qobject_cast<QDialog*>(modal)) dlg->reject();
            return;
        }
        act(*form);
    });
}
