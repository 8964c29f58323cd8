// Every window of the viewer answers each access key with one control, and
// every button answers a key of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/PageModel.h"
#include "tests/support/AccessKeys.h"
#include "tests/support/TempFolder.h"
#include "tests/viewer/qt/EveryViewerWindow.h"
#include "viewer/qt/ReportPreview.h"

using namespace vistrel;

TEST(ViewerAccessKeys, EveryWindowGivesEachKeyToOneControl) {
    // The settings dialog reads "Vistrel.ini" of the current directory.
    testsupport::TempFolder folder{"vistrel-keys-"};
    const std::filesystem::path oldDir = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const auto emptyPreview = [] { return std::unique_ptr<QWidget>(new ReportPreview(PageModel{}, "Report")); };
    for (const auto& c : everywindow::EveryViewerWindow(emptyPreview)) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> window = c.make();
        EXPECT_EQ(testsupport::AccessKeyClashes(*window).join("\n").toStdString(), "");
        // The preview's page buttons have the page keys, which turn the
        // pages wherever the focus is; their tooltips name them.
        const char* without = std::string(c.name) == "preview"
                                  ? "QPushButton \"<\", QPushButton \">\", QPushButton \">|\", QPushButton \"|<\""
                                  : "";
        QStringList keyless = testsupport::ButtonsWithoutKey(*window);
        keyless.sort();
        EXPECT_EQ(keyless.join(", ").toStdString(), without);
    }
    std::filesystem::current_path(oldDir);
}
