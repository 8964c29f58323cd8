// The commands that write a report and show it: the viewer when reports go
// to it, else a report window beside the window that asked. The roster
// editor's "Report" is the one report command that does not come here: the
// roster report is written by season/RosterEdit.cpp (WriteRosterReport, in
// report markup, below the report runs of stats/) and always opens in a
// report window captioned "Team Roster", whatever the viewer setting
// (ShowRosterReport).
#pragma once

#include <functional>
#include <string>

class MoxtnGame;
class MoxtnSeason;
class QWidget;
struct MainOptions;

namespace moxtn {

// Shows the wait cursor while it lives; the cursor comes back when the
// scope ends, also when an exception leaves it.
class WaitCursorScope {
public:
    explicit WaitCursorScope(bool show = true);
    ~WaitCursorScope();
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
    bool shown_;
};

// A writer of one match's report into a file, following the options; false
// when the file could not be created or not written whole (error names it
// and says why; empty when the writer wrote nothing for another reason).
using MatchReportWriter = bool (*)(const MainOptions& options, MoxtnGame& match, const std::string& path,
                                   std::string* error);

// Writes the report of match as fileName in the reports folder (with the
// wait cursor shown when waitCursor is set). Written: starts the viewer on it when reports go to the
// viewer, else opens a report window owned by owner with caption. Not
// created or not written whole: a message names the file and says why.
// True when written.
[[nodiscard]] bool WriteAndShowMatchReport(QWidget* owner, MoxtnGame& match, MatchReportWriter writer,
                                           const char* fileName, const char* caption, bool waitCursor = false);

// A writer of one season report; the same contract as MatchReportWriter.
using SeasonReportWriter =
    std::function<bool(const MainOptions& options, MoxtnSeason& season, const std::string& path, std::string* error)>;

// Writes a season report as fileName in the reports folder under the wait
// cursor and shows it like WriteAndShowMatchReport. A report not written
// (whole) is not shown: a message and the status line name the file.
[[nodiscard]] bool WriteAndShowSeasonReport(QWidget* owner, MoxtnSeason& season, SeasonReportWriter writer,
                                            const char* fileName, const char* caption);

// Shows a written report file: the viewer when reports go to it, else a
// report window owned by owner.
void ShowWrittenReport(QWidget* owner, const std::string& path, const std::string& caption);

// Writes a report into path; false when the file could not be created or not
// written whole (error names it and says why; empty when nothing was written
// for another reason).
using ReportFileWriter = std::function<bool(const std::string& path, std::string* error)>;

// How WriteAndShowReport runs a report.
struct ReportRunStyle {
    // The wait cursor while the report is written.
    bool waitCursor = true;
    // A failure is put on the main window's status line besides its message.
    bool failureOnStatusLine = false;
    // The report window always, also when reports go to the viewer (a
    // report without a report XML form).
    bool windowAlways = false;
};

// Writes a report as fileName in the reports folder and shows it
// (ShowWrittenReport, or the report window owned by owner with
// windowAlways). Not written: the writer's error, when it gave one, in a
// message. True when written. Every report command goes through it, but the
// roster report's (see the top of this file).
[[nodiscard]] bool WriteAndShowReport(QWidget* owner, const char* fileName, const char* caption,
                                      const ReportFileWriter& write, const ReportRunStyle& style = {});

}  // namespace moxtn
