// The utilities object of the program and the report output choice.
//
// The launch operations open the report window, the text editor and the
// input prompt. Those are windows of the Qt layer, which installs the
// launchers at start; without them (tests of the core) a launch does nothing
// and a prompt answers Cancel.
#pragma once

#include <functional>
#include <string>
#include <vector>

class MoxWindow;

// The school-code part of the utilities object: the list of school codes
// read from "ncaacode.rpi" in the start directory and its editing command.
class MoxRpiCodes {
public:
    MoxRpiCodes() = default;
    virtual ~MoxRpiCodes() = default;
    MoxRpiCodes(const MoxRpiCodes&) = delete;
    MoxRpiCodes& operator=(const MoxRpiCodes&) = delete;

    // "Reporting codes": edits the school-code file. The school-code list
    // and its lookup are not in this program yet, so the command does
    // nothing until they are.
    void EditRpiCodes();
};

// The backup part of the utilities object; it holds no data.
class MoxBackup {
public:
    MoxBackup() = default;
    virtual ~MoxBackup() = default;
    MoxBackup(const MoxBackup&) = delete;
    MoxBackup& operator=(const MoxBackup&) = delete;

    // "Backup directory" and "Restore directory". The backup and restore
    // dialogs are not in this program yet; until they are, the commands do
    // nothing rather than pretend to have copied files.
    void ShowBackup();
    void ShowRestore();
};

// The utilities object: the school-code part first, then the backup part
// (destroyed in reverse order), with the launch operations of the report
// window, the text editor and the input prompt.
class MoxUtilities : public MoxRpiCodes, public MoxBackup {
public:
    MoxUtilities();
    ~MoxUtilities() override;
    MoxUtilities(const MoxUtilities&) = delete;
    MoxUtilities& operator=(const MoxUtilities&) = delete;

    // Options bit 1: the window prints in landscape. Modal windows are freed
    // when they close; modeless ones when they close or with their owner.
    void ShowReport(MoxWindow* owner, const std::string& file, const std::string& caption, int options, bool modal);
    // Prints a list of markup lines through a report window (print dialog
    // first; nothing prints when it is cancelled).
    void PrintReport(MoxWindow* owner, const std::vector<std::string>& lines, const std::string& caption);
    void ShowFileEditor(MoxWindow* owner, const std::string& file, bool readOnly, bool modal);
    // One-line prompt; on OK (1) value takes the typed text. Returns the
    // modal result (1 OK, 2 Cancel).
    int InputFieldDialog(const std::string& caption, const std::string& prompt, std::string& value, int maxLength);

    struct Launchers {
        std::function<void(MoxWindow*, const std::string&, const std::string&, int, bool)> showReport;
        std::function<void(MoxWindow*, const std::vector<std::string>&, const std::string&)> printReport;
        std::function<void(MoxWindow*, const std::string&, bool, bool)> showFileEditor;
        std::function<int(const std::string&, const std::string&, std::string&, int)> inputFieldDialog;
    };
    Launchers launchers;
};

extern MoxUtilities gUtilities;

// ---- Report output choice

// The season directory's run-time option "reports with tab stops".
bool TabbedReports();
// [Vistrel] Enabled of "Vistrel.ini" in the start directory (default "1"),
// read at every call; true when the number is greater than 0.
bool ReportViewerEnabled();
// Reports go to the viewer: tab stops off and the viewer enabled.
bool UseReportViewer();

// ---- Starting the report viewer

// The viewer program "vistrel", installed in the folder of the running program.
std::string ViewerProgramPath();
// Starts the viewer on a report file: the program by its absolute path with
// the report path as its one argument (no shell, so blanks and quotes in the
// path reach the viewer unchanged), in the start directory, whose
// "Vistrel.ini" the viewer reads. Does not wait. Returns whether it started.
bool StartReportViewer(const std::string& reportPath);
// Starts the viewer with "-settings": it shows its settings dialog and ends.
bool StartViewerSettings();
