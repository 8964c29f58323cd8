// main() for the Qt test programs: one QApplication for every test, offscreen
// on a 1024x768 screen, with the window rules the programs install at their
// start, and the guard that fails a test left waiting on a modal window no
// script answers.
#include <gtest/gtest.h>
#include <QApplication>

#include "platform/qt/WindowRules.h"
#include "tests/support/ModalGuard.h"

int main(int argc, char** argv) {
    // The offscreen screen is as small as the smallest the programs serve,
    // 1024x768, so that windows that do not fit it show in the tests.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + MOXTN_TEST_SCREEN);
    QApplication app(argc, argv);
    platform::InstallWindowRules();
    testsupport::InstallModalGuard();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
