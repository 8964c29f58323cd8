/*
 * Forwards requests for windows, dialogs and prompts to installable launchers, and decides whether
 * reports go to a separate viewer process. Each launcher is tested before the call, because
 * calling an empty std::function throws. Both ways of starting the viewer share one helper and
 * differ only in the arguments they pass.
 */
#include "season/MoxUtilities.h"

#include <filesystem>
#include <system_error>

#include "common/IncludeFiles.h"
#include "common/ViewerIni.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/OwnFiles.h"

void MoxBackup::ShowBackup() {
    // MoxBackup has no launchers of its own, so this reads the global object's, whichever instance
    // it is called on.
    if (gUtilities.launchers.showBackup) gUtilities.launchers.showBackup();
}

void MoxBackup::ShowRestore() {
    if (gUtilities.launchers.showRestore) gUtilities.launchers.showRestore();
}

MoxUtilities::MoxUtilities() = default;
MoxUtilities::~MoxUtilities() = default;

void MoxUtilities::ShowReport(MoxWindow* owner, const std::string& file, const std::string& caption, int options,
                              bool modal) {
    if (launchers.showReport) launchers.showReport(owner, file, caption, options, modal);
}

void MoxUtilities::PrintReport(MoxWindow* owner, const std::vector<std::string>& lines, const std::string& caption) {
    if (launchers.printReport) launchers.printReport(owner, lines, caption);
}

void MoxUtilities::ShowFileEditor(MoxWindow* owner, const std::string& file, bool readOnly, bool modal) {
    if (launchers.showFileEditor) launchers.showFileEditor(owner, file, readOnly, modal);
}

int MoxUtilities::InputFieldDialog(const std::string& caption, const std::string& prompt, std::string& value,
                                   int maxLength) {
    if (launchers.inputFieldDialog) return launchers.inputFieldDialog(caption, prompt, value, maxLength);
    // 2 is the Cancel result; value stays as the caller passed it.
    return 2;
}

bool TabbedReports() { return gDirectory.TabStops != 0; }

bool ReportViewerEnabled() { return ReadViewerEnabled(platform::JoinPath(BaseDirBuffer, kViewerIniName)); }

// With tab stops on, the && ends here and the viewer INI is not read.
bool UseReportViewer() { return !TabbedReports() && ReportViewerEnabled(); }

std::string ViewerProgramPath() {
    std::error_code ec;
    // The link names the running executable. A failed read sets ec instead of throwing, and the
    // folder then becomes ".".
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string folder = ec ? std::string(".") : self.parent_path().string();
    return platform::JoinPath(folder, "vistrel");
}

namespace {

bool StartViewer(const std::vector<std::string>& args) {
    const std::string& workingDir = gConfig.startDir.empty() ? std::string(BaseDirBuffer) : gConfig.startDir;
    return GetProcesses().StartDetached(ViewerProgramPath(), args, workingDir);
}

}  // namespace

bool StartReportViewer(const std::string& reportPath) { return StartViewer({reportPath}); }

bool StartViewerSettings() { return StartViewer({"-settings"}); }
