// Every window of the viewer, each made fresh on demand, for the tests that
// check a rule over all of them (access keys, Enter, plain labels).
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "viewer/qt/TformImages.h"
#include "viewer/qt/TformMain.h"
#include "viewer/qt/TformRave.h"

namespace everywindow {

struct NamedViewerWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

// The windows; the preview is made by preview, since what it shows (how many
// pages, so which page buttons work) is the test's to choose.
inline std::vector<NamedViewerWindow> EveryViewerWindow(std::function<std::unique_ptr<QWidget>()> preview) {
    using namespace vistrel;
    return {
        {"test window", [] { return std::unique_ptr<QWidget>(new TformMain); }},
        {"settings", [] { return std::unique_ptr<QWidget>(new TformRave); }},
        {"images", [] { return std::unique_ptr<QWidget>(new TformImages); }},
        {"preview", std::move(preview)},
    };
}

}  // namespace everywindow
