// main() for the Qt test programs: one QApplication for every test, offscreen,
// with the window rules the programs install at their start.
#include <gtest/gtest.h>
#include <QApplication>

#include "platform/qt/WindowRules.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::InstallWindowRules();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
