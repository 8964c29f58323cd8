/*
 * Carries a report command from the writer to the screen. WriteAndShowReport holds the whole
 * sequence: build the path, run the writer, then report the error or show the file. The match and
 * season versions only bind their writer to the options and its subject, and choose the run style.
 */
#include "frame/ReportCommands.h"

#include <QApplication>
#include <QCursor>

#include "frame/Launchers.h"
#include "platform/core/Dialogs.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "season/MoxUtilities.h"

namespace moxtn {

// Qt stacks override cursors, so each one set needs exactly one restore; shown_ remembers whether
// this object owes it.
WaitCursorScope::WaitCursorScope(bool show) : shown_(show) {
    if (shown_) QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursorScope::~WaitCursorScope() {
    if (shown_) QApplication::restoreOverrideCursor();
}

void ShowWrittenReport(QWidget* owner, const std::string& path, const std::string& caption) {
    if (!UseReportViewer()) {
        ShowReport(owner, path, caption, 0, false);
        return;
    }
    // The viewer is started from moxtn's own folder; one that is not there
    // (the two programs parted) is named.
    if (!StartReportViewer(path)) ShowMessage(ErrorRunningMessage(ViewerProgramPath()));
}

bool WriteAndShowReport(QWidget* owner, const char* fileName, const char* caption, const ReportFileWriter& write,
                        const ReportRunStyle& style) {
    const std::string path = gConfig.ReportFilePath(fileName);
    std::string error;
    bool written = false;
    {
        // The block ends the wait cursor before a message or a report window opens.
        WaitCursorScope cursor(style.waitCursor);
        written = write(path, &error);
    }
    if (!written) {
        if (!error.empty()) {
            if (style.failureOnStatusLine) GetMainOptions().ShowStatus(error);
            ShowMessage(error);
        }
        return false;
    }
    if (style.windowAlways)
        ShowReport(owner, path, caption, 0, false);
    else
        ShowWrittenReport(owner, path, caption);
    return true;
}

bool WriteAndShowMatchReport(QWidget* owner, MoxtnGame& match, MatchReportWriter writer, const char* fileName,
                             const char* caption, bool waitCursor) {
    // The lambda may capture by reference because the writer is called before WriteAndShowReport
    // returns.
    return WriteAndShowReport(
        owner, fileName, caption,
        [&](const std::string& path, std::string* error) { return writer(GetMainOptions(), match, path, error); },
        {.waitCursor = waitCursor});
}

bool WriteAndShowSeasonReport(QWidget* owner, MoxtnSeason& season, SeasonReportWriter writer, const char* fileName,
                              const char* caption) {
    return WriteAndShowReport(
        owner, fileName, caption,
        [&](const std::string& path, std::string* error) { return writer(GetMainOptions(), season, path, error); },
        {.failureOnStatusLine = true});
}

}  // namespace moxtn
