// Every window of the viewer opens inside the screen's available area (here
// 1024x768), wide enough for its title, and at the same place when it is
// shown again; the preview in the size the viewer gives it too.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/PageModel.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowPlacement.h"
#include "tests/viewer/qt/EveryViewerWindow.h"
#include "viewer/qt/ReportPreview.h"

using namespace vistrel;

TEST(ViewerWindowPlacement, EveryWindowOpensInsideTheScreenTheSameEachTime) {
    // The settings dialog reads "Vistrel.ini" of the current directory.
    testsupport::TempFolder folder{"vistrel-placement-"};
    const std::filesystem::path oldDir = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    // The preview's size as the viewer sets it: three quarters of the screen.
    const auto preview = [] {
        auto window = std::make_unique<ReportPreview>(PageModel{}, "Report");
        window->resize(QGuiApplication::primaryScreen()->availableSize() * 3 / 4);
        return std::unique_ptr<QWidget>(std::move(window));
    };
    for (const auto& w : everywindow::EveryViewerWindow(preview)) {
        SCOPED_TRACE(w.name);
        testsupport::ExpectOpensInsideTheScreen(w.make);
    }
    std::filesystem::current_path(oldDir);
}
