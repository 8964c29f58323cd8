// The Qt application the targets that paint or read pictures through Qt
// need: made offscreen at the first input and kept for the run.
#pragma once

#include <QGuiApplication>
#include <cstdlib>

namespace fuzz {

inline void StartQt() {
    static QGuiApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

}  // namespace fuzz
