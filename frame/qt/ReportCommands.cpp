/*
 * Writes a match report to the path the configuration gives for its file name and, once the writer
 * succeeds, shows it through StartReportViewer or ShowReport, as UseReportViewer decides.
 */
#include "frame/qt/ReportCommands.h"

#include <QApplication>
#include <QCursor>

#include "frame/MoxConfiguration.h"
#include "frame/MoxUtilities.h"
#include "frame/qt/Launchers.h"
#include "platform/core/Dialogs.h"

namespace moxtn {

void ShowWrittenReport(QWidget* owner, const std::string& path, const std::string& caption) {
    if (UseReportViewer())
        StartReportViewer(path);
    else
        ShowReport(owner, path, caption, 0, false);
}

bool WriteAndShowMatchReport(QWidget* owner, MoxtnGame& match, MatchReportWriter writer, const char* fileName,
                             const char* caption, bool waitCursor) {
    const std::string path = gConfig.ReportFilePath(fileName);
    std::string error;
    if (waitCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = writer(match, path, &error);
    // Restored before a message or the report appears, so the wait cursor covers the writing
    // alone.
    if (waitCursor) QApplication::restoreOverrideCursor();
    if (!written) {
        // A failure without a text shows nothing; the false result alone reports it.
        if (!error.empty()) ShowMessage(error);
        return false;
    }
    ShowWrittenReport(owner, path, caption);
    return true;
}

}  // namespace moxtn
