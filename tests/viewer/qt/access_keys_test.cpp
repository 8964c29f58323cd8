// Every window of the viewer answers each access key with one control.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/core/PageModel.h"
#include "tests/support/AccessKeys.h"
#include "tests/support/TempFolder.h"
#include "viewer/qt/ReportPreview.h"
#include "viewer/qt/TformImages.h"
#include "viewer/qt/TformMain.h"
#include "viewer/qt/TformRave.h"

using namespace vistrel;

TEST(ViewerAccessKeys, EveryWindowGivesEachKeyToOneControl) {
    // The settings dialog reads "Vistrel.ini" of the current directory.
    testsupport::TempFolder folder{"vistrel-keys-"};
    const std::filesystem::path oldDir = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const struct {
        const char* window;
        std::function<std::unique_ptr<QWidget>()> make;
    } cases[] = {
        {"test window", [] { return std::unique_ptr<QWidget>(new TformMain); }},
        {"settings", [] { return std::unique_ptr<QWidget>(new TformRave); }},
        {"images", [] { return std::unique_ptr<QWidget>(new TformImages); }},
        {"preview", [] { return std::unique_ptr<QWidget>(new ReportPreview(PageModel{}, "Report")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const std::unique_ptr<QWidget> window = c.make();
        EXPECT_EQ(testsupport::AccessKeyClashes(*window).join("\n").toStdString(), "");
    }
    std::filesystem::current_path(oldDir);
}
