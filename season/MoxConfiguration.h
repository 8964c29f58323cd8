// The configuration of the program: product constants, the start and season
// directories with their folders, the two INI files, the names of the season
// directory's data files, INI access, message boxes, the folder chooser, the
// report-file helpers and the diagnostics log.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/core/Ini.h"
#include "season/MainSettings.h"
#include "season/MoxHooks.h"

class MoxWindow;
struct GalList;

// Diagnostics log "moxdiag.log" in the start directory.
class MoxDiagnostics {
public:
    MoxDiagnostics() = default;
    ~MoxDiagnostics();
    MoxDiagnostics(const MoxDiagnostics&) = delete;
    MoxDiagnostics& operator=(const MoxDiagnostics&) = delete;

    // Writes "time: text" when the threshold is at least level. The first
    // line of a run replaces any old log; a log that cannot be created is
    // tried again at the next call.
    void Log(const std::string& text, int level);
    // Closes the log (the next Log starts a new file).
    void Close();

    int level = 0;  // threshold
    std::FILE* file = nullptr;  // the open log
    std::string message;  // text formatted before logging
};

class MoxConfiguration {
public:
    MoxConfiguration();
    virtual ~MoxConfiguration();
    MoxConfiguration(const MoxConfiguration&) = delete;
    MoxConfiguration& operator=(const MoxConfiguration&) = delete;

    // Program INI and directory INI names, program INI path, LoadConfig,
    // a first program INI when none exists, icon, caption, data directory.
    virtual void Initialize(MoxWindow* form, const std::string& programIniName, const std::string& directoryIniName);
    // [MoxConfig] DirGames and FixedFont, each with the value held as default.
    virtual void LoadConfig();
    // [MoxConfig] DirGames, FixedFont and [Report] Font (written from the
    // fixed font) through the program's settings (pref::kDirGames ...): the
    // season directory when the user chose it (ChooseDataDirectory), and
    // whatever changed since it was read or last written (all of them into a
    // file made new), so that another program's save of the others stands.
    virtual void SaveConfig();
    // The season directory the user chose: the next SaveConfig writes it
    // whatever the file holds.
    void ChooseDataDirectory(const std::string& dir);
    // Directory INI path, reports and html folders from the season directory.
    virtual void SetDataDirectory();
    // Progress text; the base does nothing.
    virtual void ShowStatus(const std::string& text);

    // ---- INI access (values cut to 132 characters)
    std::string IniReadString(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& def) const;
    int IniReadInt(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& defText) const;
    // There are no writes here: every key is written by its one holder
    // (MainSettings, the profile, a dialog's settings), which writes what
    // the user set and leaves what the user did not set as another program
    // saved it.

    std::string ProgramIniRead(const std::string& section, const std::string& key, const std::string& def) const;

    std::string DirIniRead(const std::string& section, const std::string& key, const std::string& def) const;
    int DirIniReadInt(const std::string& section, const std::string& key, const std::string& defText) const;

    // [Live] FtpPassword of the directory INI. Stored protected for the
    // user; an old plain value is returned and written back protected (a
    // failed write is reported as the settings report theirs). A protected
    // value that cannot be opened reads as "".
    std::string ReadFtpPassword() const;
    // Stores the password protected ("" clears it). False when it cannot be
    // protected (no key: nothing is written, never the password in the
    // clear) or the file could not be written; *error says which.
    [[nodiscard]] bool WriteFtpPassword(const std::string& password, std::string* error = nullptr) const;
    // WriteFtpPassword for a password the user typed, with a failure said
    // once: a password that cannot be protected is refused with a message
    // box (the stored one stays), a failed write is reported as the settings
    // report theirs ("Settings not saved: <file>: <reason>"). True when
    // stored.
    [[nodiscard]] bool SaveFtpPassword(const std::string& password) const;

    // ---- Message boxes (caption as given, no icon)
    int AskYesNo(const std::string& text, const std::string& caption) const;  // 6 / 7
    int AskAbortRetryIgnore(const std::string& text, const std::string& caption) const;  // 3 / 4 / 5

    // Folder chooser starting at dir; true and dir replaced when a folder
    // was chosen. The current directory is set back to the start directory.
    bool BrowseForDirectory(std::string& dir);

    // ---- Report files
    void ReportFilePath(std::string& out, const std::string& name) const;
    std::string ReportFilePath(const std::string& name) const;
    // Opens a file (kind is accepted for callers that pass it), logs "Open
    // <path>" at level 1, returns the file or nullptr. A file opened to
    // write ("w", "wb") is written as a new file beside the old one, which
    // CloseFile puts in its place: a link at the path is replaced, never
    // followed, and the old file stays whole until the new one is. Text
    // written through it gets CR LF line ends unless mode holds "b". Modes
    // that add to or change a file in place ("a", "+") are not offered
    // (nullptr). A file to write that cannot be made gives nullptr and
    // *error (when given) says why ("permission denied", "read-only file
    // system" ...).
    std::FILE* OpenFile(const std::string& path, const char* mode, int kind = 0, std::string* error = nullptr);
    // Closes a file of OpenFile; one opened to write is put in place now.
    // False when a write, the close or the save failed (*error, when given,
    // then says why: "disk full" ...); the old file is then kept.
    [[nodiscard]] bool CloseFile(std::FILE* file, std::string* error = nullptr);
    // Closes a file opened to write without putting it in place: the old
    // file stays as it was.
    void DiscardFile(std::FILE* file);
    // "<size=10>" and "<lpi=6>".
    void WriteDefaultReportFont(std::FILE* file);
    // "<size=%i>" and "<lpi=%i>"; size 0 is 9, lpi 0 is taken from the size.
    void WriteReportFont(std::FILE* file, int size, int lpi);

    // Lines per inch of a report font size (sizes 1 to 20; others 6).
    static int LinesPerInch(int size);

    // ---- Fields
    std::string title;  // full product title; "source" of data files
    std::string version;
    std::string buildDate;
    std::string notice;
    std::string iconFileName;  // "moxtn.ico"
    std::string shortName;  // application title
    std::string sportCode;  // "TN"
    std::string startDir;  // current directory at construction
    std::string programIniName;  // "moxtn.ini"
    std::string programIniPath;
    std::string dataDir;  // season directory
    std::string reportsDir;
    std::string htmlDir;
    std::string dirIniName;  // "tngames.ini"
    std::string dirIniPath;
    std::string teamsListName{"xxteams"};
    std::string gamesListName{"xxgames"};  // master games list
    std::string teamsExt;  // "xtt"
    std::string rosterExt;  // "xtr"
    std::string gamesExt;  // "xtd"
    std::string gameExt;  // "xtg"
    std::string playerFieldCaption[3]{"Pos", "Pos2", "Code"};
    std::uint8_t threeDigitUni = 0;
    std::uint8_t noUni = 0;
    std::string teamsRoot{"none"};
    std::string gamesRoot{"none"};
    std::string rosterRoot{"none"};
    std::string fixedFont{kDefaultFixedFont};
};

// The product's configuration: the status text goes to the main window's
// status line, through the one status hook of the program's options
// (MainOptions::ShowStatus).
class MoxtnConfiguration : public MoxConfiguration {
public:
    void ShowStatus(const std::string& text) override;
};

// ---- Program INI through the global path ("program.ini" until set)
extern std::string gProgramIniPath;
const std::string& ProgramIniPath();
void SetProgramIniPath(const std::string& path);
std::string ReadProgramIniString(const std::string& section, const std::string& key, const std::string& def);

// ---- Drives
// The folder (or its nearest existing parent) can be reached. A Windows path
// ("C:\...") is never ready.
bool IsDriveReady(const std::string& path);
// Free space of the path's file system in units of 1000 bytes; 0 when the
// query fails.
long long DiskFreeKB(const std::string& path);

// ---- Failed saves
// The message of a report file that was not written: "The report <path> could
// not be written: <reason>." (with completely, "... could not be written
// completely: <reason>." for one cut short).
std::string ReportNotWrittenText(const std::string& path, const std::string& reason, bool completely = false);

// ---- Report-markup lines
bool IsMarkupLine(const std::string& line);
// Each text of lines as "%*s%s\n" (no indent for a markup line).
void WriteIndentedLines(std::FILE* file, GalList* lines, int indent);
// One row of two columns: indent blanks, the left text padded with blanks to
// leftWidth (a longer text is not cut), then the right text.
std::string TwoColumnLine(const std::string& left, const std::string& right, int leftWidth, int indent);
// Rows of "%*s%-*s%s\n": indent, left text padded to leftWidth, right text.
void WriteTwoColumns(std::FILE* file, GalList* left, GalList* right, int leftWidth, int indent);

// About box.
void ShowAbout(MoxWindow* owner);

// ---- Global objects (built in one unit, in this order)
extern MoxDiagnostics gDiagnostics;
extern MoxtnConfiguration gConfig;

// The configuration's three data modules. The constructor of the
// configuration creates them when they do not exist yet and its destructor
// frees them. The first two carry nothing; the third holds the readers of
// the season directory's files (teams list, games lists, rosters).
class TdmodMoxConfig {};
class TdmodMoxDirectory {};
class TdmodMoxDirParse;
extern TdmodMoxConfig* dmodMoxConfig;
extern TdmodMoxDirectory* dmodMoxDirectory;
extern TdmodMoxDirParse* dmodMoxDirParse;
