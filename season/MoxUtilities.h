// The utilities object of the program and the report output choice.
//
// The launch operations open the report window, the text editor and the
// input prompt. Those are windows of the Qt layer, which installs the
// launchers at start; without them (tests of the core) a launch does nothing
// and a prompt answers Cancel.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class MoxWindow;

class MoxTeamsList;
struct TeamRecord;

// The school-code part of the utilities object: the school lines read from
// "ncaacode.rpi" in the start directory, and the lookup that fills in the
// missing codes of the season directory's teams from them.
//
// A school line holds the code from its first column (read like ToInt) and
// the school's name from column 8, compared in upper case and right-trimmed.
class MoxRpiCodes {
public:
    MoxRpiCodes();
    virtual ~MoxRpiCodes();
    MoxRpiCodes(const MoxRpiCodes&) = delete;
    MoxRpiCodes& operator=(const MoxRpiCodes&) = delete;

    // Empties the list and reads the school file of the start directory. A
    // missing file leaves the list empty without a message (codesFound
    // says so).
    void LoadRpiCodes();
    // "Reporting codes": the school file in the text editor (modal,
    // writable), then reloaded so the edits take effect at once.
    void EditRpiCodes();
    // Fills the blank codes of the season directory's teams; true when every
    // team without a code got one. Teams not found are listed in "errlog" of
    // the start directory (written only when there are some). The caller
    // saves the teams list.
    bool LookupRpiCodes();
    bool LookupRpiCodes(MoxTeamsList& teams);
    // "errlog" in a modal report window captioned "RPI lookup errors".
    void ShowRpiErrors(MoxWindow* owner);
    // Finds the code of one team by its name and writes it into the team's
    // code field; false (field unchanged) when no school line matches.
    bool LookupRpiCode(TeamRecord& team) const;
    // The school code for a team name, or nothing.
    std::optional<long> FindRpiCode(const std::string& teamName) const;

    // A school name in the form the school file uses: upper case, "STATE"
    // and "SAINT" as "ST.", "COLLEGE" as "COL.", "EASTERN" as "EAST.", and
    // "UNIVERSITY", "OF", "THE" dropped (a "COLLEGE OF" name gets "COL. OF "
    // in front).
    static void NormalizeSchoolName(std::string& name);
    // The first state name of a fixed table found in name is replaced by its
    // abbreviation ("FLORIDA" by "FLA."); "COL." is removed.
    static void AbbreviateStateName(std::string& name);

    // Path of the school file and of the error list in the start directory.
    std::string RpiCodesPath() const;
    static std::string RpiErrorsPath();

    std::string fileName{"ncaacode.rpi"};
    std::vector<std::string> codes;  // the school lines, in file order
    bool codesFound = false;  // the school file was there at the last load
};

// The backup part of the utilities object; it holds no data. The dialogs
// are windows of the Qt layer, opened through the utilities' launchers.
class MoxBackup {
public:
    MoxBackup() = default;
    virtual ~MoxBackup() = default;
    MoxBackup(const MoxBackup&) = delete;
    MoxBackup& operator=(const MoxBackup&) = delete;

    // "Backup directory" and "Restore directory": each opens its modal
    // dialog for one showing.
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
        std::function<void()> showBackup;
        std::function<void()> showRestore;
    };
    Launchers launchers;
};

extern MoxUtilities gUtilities;

// ---- Report output choice

// The season directory's run-time option "reports with tab stops".
bool TabbedReports();
// The viewer switch of "Vistrel.ini" in the start directory
// (ReadViewerEnabled, common/ViewerIni.h), read at every call.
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
