// Which form a report takes: the tab-stop option of the season directory
// against the viewer switch in "Vistrel.ini" of the start directory, which
// the viewer's settings window must show as moxtn reads it.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/IncludeFiles.h"
#include "platform/core/ScriptedDialogs.h"
#include "season/MoxDirectory.h"
#include "season/MoxUtilities.h"
#include "tests/support/TempFolder.h"
#include "viewer/ViewerSettings.h"

namespace {

struct StartDir {
    StartDir() { SetBaseDir(dir.string().c_str()); }
    ~StartDir() {
        SetBaseDir(".");
        gDirectory.TabStops = 0;
    }
    void WriteViewerIni(const char* text) { testsupport::WriteBytes(folder.File("Vistrel.ini"), text); }
    testsupport::TempFolder folder{"output_choice_"};
    std::filesystem::path dir = folder.path();
};

}  // namespace

TEST(ReportOutputChoice, TabStopsAgainstViewerSwitch) {
    struct Case {
        const char* ini;  // nullptr: no file
        bool tabbed;
        bool enabled;
        bool viewer;
    } cases[] = {
        {nullptr, false, true, true},  // missing file: default "1"
        {nullptr, true, true, false},
        {"[Vistrel]\r\nEnabled=0\r\n", false, false, false},
        {"[Vistrel]\r\nEnabled=1\r\n", false, true, true},
        {"[Vistrel]\r\nEnabled=2\r\n", false, true, true},
        {"[Vistrel]\r\nEnabled=yes\r\n", false, false, false},
        {"[Vistrel]\r\nEnabled=-1\r\n", false, false, false},
        {"[vistrel]\nenabled = 1\n", true, true, false},
        {"[Other]\nEnabled=0\n", false, true, true},
        {"[Vistrel]\nEnabled=\n", false, false, false},
    };
    for (const Case& c : cases) {
        StartDir start;
        if (c.ini) start.WriteViewerIni(c.ini);
        gDirectory.TabStops = c.tabbed ? 1 : 0;
        SCOPED_TRACE(c.ini ? c.ini : "(no file)");
        EXPECT_EQ(TabbedReports(), c.tabbed);
        EXPECT_EQ(ReportViewerEnabled(), c.enabled);
        EXPECT_EQ(UseReportViewer(), c.viewer);
        EXPECT_EQ(LoadViewerSettings((start.dir / "Vistrel.ini").string()).enabled, c.enabled);
    }
}

TEST(ReportOutputChoice, SwitchIsReadAtEveryCall) {
    StartDir start;
    start.WriteViewerIni("[Vistrel]\nEnabled=1\n");
    EXPECT_TRUE(UseReportViewer());
    start.WriteViewerIni("[Vistrel]\nEnabled=0\n");
    EXPECT_FALSE(UseReportViewer());
}

TEST(ReportOutputChoice, LaunchersAbsentDoNothing) {
    // Without the window layer a prompt answers Cancel and keeps the value.
    MoxUtilities utilities;
    std::string value = "kept";
    EXPECT_EQ(utilities.InputFieldDialog("c", "p", value, 4), 2);
    EXPECT_EQ(value, "kept");
    utilities.ShowReport(nullptr, "/no/such/file", "x", 0, true);
}

TEST(ReportViewerStart, RunsTheProgramBesideUsWithTheReportAsOneArgument) {
    StartDir start;
    RecordingProcesses processes;
    ScopedProcesses scope(&processes);

    // A path with blanks and quotes stays one argument: no shell is involved.
    const std::string report = start.dir.string() + "/samples/reports/game \"x\".box";
    EXPECT_TRUE(StartReportViewer(report));
    EXPECT_TRUE(StartViewerSettings());

    ASSERT_EQ(processes.Starts().size(), 2u);
    const auto& first = processes.Starts()[0];
    EXPECT_EQ(first.program, std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/vistrel");
    EXPECT_EQ(first.args, std::vector<std::string>{report});
    EXPECT_FALSE(first.workingDir.empty());
    EXPECT_EQ(processes.Starts()[1].args, std::vector<std::string>{"-settings"});

    processes.SetResult(false);
    EXPECT_FALSE(StartReportViewer(report));
}
