// Backup and restore of the season directory: flat copies of the normal files
// that lie directly in one folder into another, with the space estimate, the
// progress and log texts and the Abort/Retry/Ignore question on a failed copy.
//
// The dialogs show what a run reports through FolderCopyView; everything
// else, the questions included (through the message-box and folder-chooser
// services), happens here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One file of a folder listing.
struct FolderFile {
    std::string name;  // as stored: a restore must find "ABC.xtr" for team "ABC"
    std::uint64_t size = 0;
};

// The normal files directly in a folder (no folders, no hidden files), sorted
// by name, with their totals.
struct FolderFiles {
    std::vector<FolderFile> files;
    std::uint64_t bytes = 0;
    std::uint64_t clusters = 0;  // 512-byte clusters the files need

    std::int64_t Count() const { return static_cast<std::int64_t>(files.size()); }
    std::vector<std::string> Names() const;
};

FolderFiles ListFolderFiles(const std::string& dir);
// "%lld files, %llu bytes".
std::string FolderFilesInfo(const FolderFiles& files);
// Space a backup needs, in thousands of bytes: the clusters' bytes / 1000,
// plus 5 percent, truncated (4 clusters: 2048 / 1000 = 2, + 5% = 2).
std::int64_t BackupNeededKB(std::uint64_t clusters);
// The folder without one trailing "/" ("/" itself becomes "").
std::string DropTrailingSeparator(std::string dir);
// True when both name the same existing folder (compared as canonical paths,
// so links and "." or ".." parts do not hide it).
bool IsSameFolder(const std::string& a, const std::string& b);

// What became of a copy: error is the system's error number (0 when the
// failure is none of the system's), reason says why ("" on success).
struct FileCopyResult {
    int error = 0;
    std::string reason;
    bool ok() const { return error == 0 && reason.empty(); }
};
// Copies from to to, replacing a file of that name, through the safe writer
// (platform::SafeFileWriter): a copy that fails half-way leaves no partial
// file and the old file intact, and a device, a pipe or a socket at either
// name is refused. Keeps the source's permission bits and modification
// time.
[[nodiscard]] FileCopyResult CopyFileReplacing(const std::string& from, const std::string& to);
// The system's text of an error number.
std::string SystemErrorText(int error);

// Program INI [Backup] Directory: the folder last chosen for a backup or a
// restore (the per-user backup folder when none was chosen yet).
std::string LastBackupFolder();
// Stores the folder of the last backup or restore; a failed write is
// reported as every failed settings write is.
[[nodiscard]] bool SaveLastBackupFolder(const std::string& dir);

// What a dialog shows while a run goes on. Unset members are skipped.
struct FolderCopyView {
    // A run begins (total files) or ends: the start button, the cancel button
    // and the progress bar change; begin also empties the log.
    std::function<void(std::int64_t total)> runStarted;
    std::function<void()> runEnded;
    // A restore listed the folder it copies from.
    std::function<void(const std::vector<std::string>& names)> sourceListed;
    std::function<void(const std::string& text)> status;
    std::function<void(const std::string& line)> log;
    std::function<void(std::int64_t position)> progress;
    // Lets pending window events run (repainting, the cancel button).
    std::function<void()> processEvents;
};

// The runs of the backup and restore dialogs. One object serves one dialog;
// the fields describe the last run.
class MoxFolderCopy {
public:
    enum class Kind { Backup, Restore };
    // What became of a run.
    enum class Outcome { NotStarted, Complete, Cancelled, Errors };

    explicit MoxFolderCopy(Kind kind);

    // "Backup files ...": asks for the folder to back up to (refusing the
    // season directory itself), checks the space, then copies names from
    // sourceDir. neededKB is the estimate of the listed files.
    [[nodiscard]] Outcome Backup(const std::string& sourceDir, const std::vector<std::string>& names,
                                 std::int64_t neededKB);
    // "Restore files ...": asks for the folder to restore from (refusing the
    // season directory itself), asks before replacing the season directory's
    // files, then copies every file of that folder into seasonDir. The caller
    // relists and re-activates the season directory afterwards, whatever the
    // outcome.
    [[nodiscard]] Outcome Restore(const std::string& seasonDir);

    // The copy loop of both runs: every name from fromDir to toDir, in order,
    // while the run is not cancelled. Returns the final status text.
    std::string CopyFiles(const std::string& fromDir, const std::string& toDir, const std::vector<std::string>& names);

    // The cancel button: the run stops before the next file.
    void Cancel() { cancelled = true; }

    FolderCopyView view;
    // Free space of a folder in thousands of bytes (DiskFreeKB; tests replace it).
    std::function<long long(const std::string& dir)> freeKB;

    Kind kind;
    bool running = false;
    bool cancelled = false;  // set by Cancel; cleared when a run starts
    bool failed = false;  // the user answered Abort
    std::int64_t copied = 0;
    std::int64_t skipped = 0;  // failed copies answered with Ignore
    std::string statusText;  // the last run's final status

private:
    void Begin(std::int64_t total);
    void End();
    const char* Noun() const { return kind == Kind::Backup ? "Backup" : "Restore"; }
};
