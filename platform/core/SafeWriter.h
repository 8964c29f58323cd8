// Saving a file safely: through a temporary file beside it, renamed over it
// only when every byte was written and synced, with the folder synced after;
// many files as one step, and what a save that failed says.
#pragma once

#include "platform/core/FileReading.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace platform {

// Why a save refuses a name taken by a device, a pipe or a socket: it is
// never replaced by a file (a link is, and a folder cannot be).
inline constexpr const char* kNotRegularFileText = "not a regular file";
// Why a save failed when the memory for its work ran out (also the text of
// the system's ENOMEM).
inline constexpr const char* kNotEnoughMemoryText = "not enough memory";

// Writes a file through a temporary file in the target's folder. commit()
// flushes, syncs and renames it over the target; when anything failed, or the
// writer is destroyed without commit(), the temporary file is removed and the
// target is left as it was. A device, a pipe or a socket at the target's name
// is refused (kNotRegularFileText); a link there is replaced, never followed.
class SafeFileWriter {
public:
    enum class Mode { Binary, Text };  // Text: "\n" written as "\r\n"
    // Named: the temporary file has its hidden name from the start, for a
    // writer that opens the file by name itself (tempPath()); the bytes it
    // writes there are synced and put in place by commit().
    enum class Naming { Unnamed, Named };
    // The permission bits of a new file when none are given: those of the
    // regular file it replaces (a private file stays private), else the
    // default (0666 less the umask). Never a link's target's, and never the
    // set-user-id, set-group-id or sticky bit.
    static constexpr int kUsualFileMode = -1;

    // fileMode: the permission bits (0777; any others are dropped) the new
    // file gets whatever it replaces; the file is private to the user until
    // commit() gives them.
    explicit SafeFileWriter(std::string path, Mode mode = Mode::Binary, Naming naming = Naming::Unnamed,
                            int fileMode = kUsualFileMode);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // True while the temporary file is open and no write has failed.
    bool ok() const;
    // The stream to write into (fprintf etc.); nullptr when the open failed.
    std::FILE* file();
    bool write(std::string_view bytes);
    // Copies the rest of the file open on fd into the new file, as it is
    // (no line ends changed); false when a read or a write failed.
    bool copyFrom(int fd);
    // The access and modification times commit() gives the new file (by
    // default it has the time of the save).
    void setFileTimes(const struct timespec& accessed, const struct timespec& modified);
    // A check commit() makes once the new file's bytes are on disk, just
    // before it puts the file in place: a text back refuses the save with
    // that text as its reason (the target is left as it was), nothing back
    // lets it go on. The check and the rename are made as one step, under
    // the lock of the folder (PutInPlaceLock); a lock not had in time
    // refuses the save as well (FolderBusyText).
    void checkBeforePutInPlace(std::function<std::string()> check) { check_ = std::move(check); }
    // Finishes the file and puts it in place; true on success.
    [[nodiscard]] bool commit();
    // Drops the temporary file; the target is untouched.
    void abort();

    const std::string& path() const { return path_; }
    // The hidden temporary file of a Named writer ("" for an Unnamed one,
    // whose file has no name until commit()).
    const std::string& tempPath() const { return tempPath_; }
    // After a successful commit(): the stamp of the file now in place.
    const FileStamp& committedStamp() const { return committed_; }
    // Why the save failed ("disk full", "permission denied", ...): the reason
    // of the first step that failed; "" while nothing has failed.
    const std::string& error() const { return error_; }
    // The system's error number of that step; 0 while nothing has failed,
    // and for a failure that is no system error (kNotRegularFileText).
    int errorNumber() const { return errorNumber_; }

private:
    friend class SafeFileBatch;
    struct Stream;

    std::string path_;
    std::string tempPath_;
    // The stream is made by the first file() call (or text-mode write()).
    std::FILE* file_ = nullptr;
    Stream* stream_ = nullptr;  // what a text file_ writes through (freed when file_ is closed)
    int fd_ = -1;
    int mode_ = kUsualFileMode;  // the bits commit() gives the file; kUsualFileMode: the default
    bool modeRequired_ = false;  // the bits were asked for: not giving them fails the save
    bool text_ = false;
    bool unnamed_ = false;  // fd_ is a file without a name until commit()
    bool failed_ = false;
    bool setTimes_ = false;
    struct timespec times_[2] = {};
    FileStamp committed_;
    std::function<std::string()> check_;
    std::string error_;
    int errorNumber_ = 0;

    void Fail(int err);
    void Fail(const std::string& why, int err = 0);
    // The system error of the stream's failed write: the one its file gave
    // (a text stream keeps it), else seen (errno just after the failure),
    // else EIO.
    int StreamError(int seen) const;
    void OpenStream();
    // commit() in two steps, which a batch of files takes apart: Finish
    // writes out what the stream holds, gives the file its mode and times,
    // syncs it (when sync is set), names it and closes it; PutInPlace
    // renames it over the target. Each is false once anything failed.
    [[nodiscard]] bool Finish(bool sync);
    [[nodiscard]] bool PutInPlace();
    // PutInPlace after the check, both under the folder's lock, when there
    // is a check.
    [[nodiscard]] bool CheckAndPutInPlace();
};

// Many files saved as one step without a sync per file (the pages of a web
// site): Add() writes each file's bytes into a hidden temporary file beside
// its target (named with the process id), nothing synced, through a
// SafeFileWriter each (the same refusal of what is not a regular file, the
// same mode of the new file, the same reasons); Commit() syncs the
// file system of the files once (every file's bytes reach the disk
// together), then renames each over its target and has each folder synced
// once. A crash before the renames leaves every target as it was; after, each
// target is its whole old or its whole new file. A batch destroyed without
// Commit() removes its temporary files.
class SafeFileBatch {
public:
    SafeFileBatch() = default;
    ~SafeFileBatch();
    SafeFileBatch(const SafeFileBatch&) = delete;
    SafeFileBatch& operator=(const SafeFileBatch&) = delete;

    // Writes bytes as the next content of path; false (error says why) when
    // the temporary file could not be written, and nothing of it is left.
    [[nodiscard]] bool Add(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    // True when a file for path waits in the batch.
    bool Holds(const std::string& path) const;
    std::size_t size() const { return files_.size(); }

    struct Failure {
        std::string path;
        std::string error;
    };
    // Syncs and puts in place every file added; the files that could not be
    // put in place, with why (their targets are as they were). The batch is
    // empty afterwards.
    [[nodiscard]] std::vector<Failure> Commit();

private:
    // Each file's writer, its temporary file written and closed.
    std::vector<std::unique_ptr<SafeFileWriter>> files_;
    std::unordered_set<std::string> paths_;
};

// Files saved together: while one lives on a thread, each SafeFileWriter
// commit on that thread still syncs its file before the rename, but leaves the
// sync of the folder (which makes the rename itself durable) to the end of the
// batch, once per folder. Several files saved as one step (a match and its
// games lists) then cost one folder sync instead of one each. An inner batch
// joins the outermost one.
//
// Folder syncs run on a background thread: a commit returns once the file's
// bytes are synced and the rename is done; the folder's sync follows (a
// folder waiting already is synced once) and every waiting sync is done
// before the program ends.
class FolderSyncBatch {
public:
    FolderSyncBatch();
    ~FolderSyncBatch();
    FolderSyncBatch(const FolderSyncBatch&) = delete;
    FolderSyncBatch& operator=(const FolderSyncBatch&) = delete;

private:
    bool outermost_ = false;
};

// Waits until every folder sync asked for so far is done.
void WaitForFolderSyncs();

// The check a new file in folder needs before it is written: "" when the
// folder exists and takes new files, else why not ("folder does not exist",
// "permission denied", ...).
std::string FolderTakesFiles(const std::string& folder);

// Saves bytes to path through SafeFileWriter; true on success. On failure
// *error (when given) says why.
[[nodiscard]] bool AtomicWriteFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
// AtomicWriteFile that also gives the stamp of the saved file (for a cache
// of its content).
[[nodiscard]] bool AtomicWriteFileStamped(const std::string& path, std::string_view bytes, FileStamp& stamp,
                                          std::string* error = nullptr);
// Saves text with CR LF line ends through SafeFileWriter; true on success.
[[nodiscard]] bool AtomicWriteTextFile(const std::string& path, std::string_view text, std::string* error = nullptr);

// Short text for a system error number of a save: "disk full", "permission
// denied", "read-only file system", "folder does not exist", ...
std::string SaveErrorText(int err);

// How many files this program has saved through the safe writer into the
// folder at path (the same folder by any name) since it started. A reader
// that keeps what it read from the folder's files can tell whether the
// program itself has saved into it since it last looked.
std::uint64_t SavesInto(const std::string& folder);

// Test hook: while set, the next SafeFileWriter::commit() calls (and files of
// a SafeFileBatch) fail with the system error `err` (count = number of commits
// to fail; ENOSPC, the disk full, by default). 0 turns it off.
void SimulateSaveFailures(int count, int err = ENOSPC);
// Test hook: the next `count` syncs of a saved file's bytes (the sync of a
// SafeFileWriter's file, the sync of the file system of a SafeFileBatch) fail
// with the system error `err` (EIO by default). 0 turns it off.
void SimulateSyncFailures(int count, int err = EIO);
// Test hook: the next `count` commits find that the file written without a
// name cannot be named (as without /proc), so its bytes go to a named file.
void SimulateNamingFailures(int count);
// Test hook: the next `count` starts of the thread that syncs folders in the
// background fail as when no memory was left for the thread's state (the
// thread's constructor throws std::bad_alloc). 0 turns it off.
void SimulateThreadStartFailures(int count);

}  // namespace platform
