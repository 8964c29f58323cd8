/*
 * Passes launch requests on to the callbacks in launchers and decides whether reports go to the
 * viewer. Each callback is tested first, because calling an empty std::function throws. The viewer
 * choice combines a directory option with an INI value and caches neither, so a change counts at
 * the next call.
 */
#include "frame/MoxUtilities.h"

#include "common/StrUtils.h"
#include "common/ToInt.h"
#include "frame/MoxDirectory.h"
#include "platform/core/Ini.h"

MoxUtilities::MoxUtilities() = default;
MoxUtilities::~MoxUtilities() = default;

void MoxUtilities::ShowReport(MoxWindow* owner, const std::string& file,
                              const std::string& caption, int options, bool modal)
{
    if (launchers.showReport)
        launchers.showReport(owner, file, caption, options, modal);
}

void MoxUtilities::PrintReport(MoxWindow* owner, const std::vector<std::string>& lines,
                               const std::string& caption)
{
    if (launchers.printReport)
        launchers.printReport(owner, lines, caption);
}

void MoxUtilities::ShowFileEditor(MoxWindow* owner, const std::string& file, bool readOnly,
                                  bool modal)
{
    if (launchers.showFileEditor)
        launchers.showFileEditor(owner, file, readOnly, modal);
}

int MoxUtilities::InputFieldDialog(const std::string& caption, const std::string& prompt,
                                   std::string& value, int maxLength)
{
    if (launchers.inputFieldDialog)
        return launchers.inputFieldDialog(caption, prompt, value, maxLength);
    // Without a launcher, value is left untouched, as the caller passed it.
    return 2;
}

bool TabbedReports()
{
    return gDirectory.TabStops != 0;
}

bool ReportViewerEnabledIn(const std::string& folder)
{
    std::string value = platform::IniReadString(folder + "/Vistrel.ini", "Vistrel", "Enabled", "1", 132);
    // "1" and "2" both enable the viewer; "0" and "-1" do not.
    return ToInt(value) > 0;
}

bool ReportViewerEnabled()
{
    return ReportViewerEnabledIn(BaseDirBuffer);
}

bool UseReportViewer()
{
    // With tab stops on, the && ends here and the INI file is not read.
    return !TabbedReports() && ReportViewerEnabled();
}
