// Paths, lookup of existing files, CR LF text output, safe saving and the
// check of names that become part of a path.
#pragma once

#include "platform/core/LargeBlocks.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace platform {

// ---- Paths -----------------------------------------------------------------

// folder + "/" + name, with no doubled "/" (an empty folder gives name).
std::string JoinPath(const std::string& folder, const std::string& name);
// folder + "/" + base + "." + ext ("folder/base" when ext is empty).
std::string JoinPath(const std::string& folder, const std::string& base, const std::string& ext);
// True for a name taken as a full path: it starts with "/" or holds ":".
bool IsFullPath(const std::string& name);
// Folder part of a path (up to the last "/", without it); "" when none.
std::string FolderOf(const std::string& path);
// Name part of a path (after the last "/").
std::string NameOf(const std::string& path);
// Hidden file: the name starts with ".".
bool IsHidden(const std::string& name);
// Whether a file name matches a pattern ("*" and "?" wildcards), compared
// ignoring ASCII case; "*.*" matches every name, with or without a dot.
bool FileNameMatches(const std::string& name, const std::string& pattern);

// ---- Lookup of existing files -----------------------------------------------

// Path of the entry of folder called name: the exact name when it exists,
// else the first entry (in byte order of names) whose name equals name
// ignoring ASCII case. std::nullopt when there is none or the folder cannot be
// read. name must be a single path component.
std::optional<std::string> FindFileCaseInsensitive(const std::string& folder, const std::string& name);
// The existing entry's path when FindFileCaseInsensitive finds one, else
// JoinPath(folder, name): the path to read an old file or create a new one.
std::string ResolveExisting(const std::string& folder, const std::string& name);
// A full path split at its last "/" and resolved as above.
std::string ResolveExistingPath(const std::string& path);

// ---- Text files --------------------------------------------------------------

// Turns every line feed not already preceded by a carriage return into CR LF.
std::string ToCrLf(std::string_view text);
// Removes the carriage return of every CR LF pair (reading either form).
std::string FromCrLf(std::string_view text);

// A stdio stream that writes into inner and turns each "\n" written into
// "\r\n" (a "\r\n" written as such stays as it is). Closing the returned
// stream closes inner. nullptr (and inner closed) when it cannot be made.
std::FILE* WrapCrLf(std::FILE* inner);

// ---- Reading files -----------------------------------------------------------

// Every reader takes a regular file only, and only up to a size that no real
// file of its kind comes near: a device such as /dev/zero never ends, a pipe
// waits for a writer that may never come, and a sparse file may claim
// terabytes. Each kind of file has its bound (named where its reader is, and
// listed in docs/decisions.md); a reader that names none takes this one.
inline constexpr std::uint64_t kMaxReadBytes = std::uint64_t{1} << 30;

// Opens path for reading when it is a regular file of at most maxBytes;
// anything else is refused at once (a pipe is never waited on, a device never
// read). The descriptor, or -1 with *error (when given) saying why, for a
// message that names the file: "a folder", "not a regular file", "larger
// than a file of its kind can be (N bytes; at most M)" or the system's reason
// ("permission denied"). The reason is empty when there is nothing at path
// (no file, or a link to none): a missing file is each reader's own affair.
int OpenFileForReading(const std::string& path, std::uint64_t maxBytes = kMaxReadBytes, std::string* error = nullptr);
// The reason OpenFileForReading would give for path without opening it:
// "" when it is a regular file of at most maxBytes or there is nothing there.
std::string ReadRefusal(const std::string& path, std::uint64_t maxBytes = kMaxReadBytes);
// Short text for a system error number of a read ("permission denied",
// "input/output error", ...).
std::string ReadErrorText(int err);

// Whole file as bytes; std::nullopt (and *error, when given, saying why as
// above) when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path, std::uint64_t maxBytes = kMaxReadBytes,
                                         std::string* error = nullptr);
// The same into bytes, whose memory is used again: a reader that reads file
// after file into one buffer allocates only when a file is larger than any
// before. False (and bytes empty) when the file cannot be read.
bool ReadFileInto(const std::string& path, std::string& bytes, std::uint64_t maxBytes = kMaxReadBytes,
                  std::string* error = nullptr);
// The same into memory of large blocks (for a large file that is kept whole).
bool ReadFileInto(const std::string& path, LargeString& bytes, std::uint64_t maxBytes = kMaxReadBytes,
                  std::string* error = nullptr);

// ---- Telling whether a file changed ----------------------------------------------

// What the file system says about a file's content: device, inode, size and
// modification time to the nanosecond. A program that rewrites the file in
// place changes the time (and usually the size); one that saves through a
// temporary file renamed over it changes the inode as well.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t mtimeSec = 0;
    std::int64_t mtimeNsec = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path as it is now; std::nullopt when there is no
// regular file there.
std::optional<FileStamp> CurrentStamp(const std::string& path);

// Whether the stamp of a file, taken once a read that began at readStart was
// done, still describes what was read when it is found again later: the
// file's time lies a whole step of the file system's clock before the read
// began, so any later change gives the file another time. A file changed
// within the step of its read (when a second change could keep the same
// stamp) is not settled. The step is told from the time itself: a file
// system that keeps whole seconds (two on FAT) or hundredths leaves the
// digits below its step zero; one that keeps nanoseconds hardly ever does.
// The one rule of every reader that serves a file's content again on the
// strength of its stamp.
bool StampSettled(const FileStamp& stamp, const struct timespec& readStart);

// How many files this program has saved through the safe writer into the
// folder at path (the same folder by any name) since it started. A reader
// that keeps what it read from the folder's files can tell whether the
// program itself has saved into it since it last looked.
std::uint64_t SavesInto(const std::string& folder);

// Whole file as bytes, with the stamp of the file taken once the bytes were
// read. settled is true only when the file's time lies before the moment
// the read began: a file changed within the file system's clock step of the
// read (when a second change could leave the same stamp) or while it was
// read is not settled, and its bytes must not be served again on the strength
// of the stamp alone.
struct FileSnapshot {
    std::string bytes;
    FileStamp stamp;
    bool settled = false;
};
std::optional<FileSnapshot> ReadFileSnapshot(const std::string& path, std::uint64_t maxBytes = kMaxReadBytes,
                                             std::string* error = nullptr);
// The same into snapshot, whose memory is used again (as ReadFileInto).
bool ReadFileSnapshotInto(const std::string& path, FileSnapshot& snapshot, std::uint64_t maxBytes = kMaxReadBytes,
                          std::string* error = nullptr);

// ---- Safe saving ---------------------------------------------------------------

// Why a save refuses a name taken by a device, a pipe or a socket: it is
// never replaced by a file (a link is, and a folder cannot be).
inline constexpr const char* kNotRegularFileText = "not a regular file";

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
    bool Finish(bool sync);
    bool PutInPlace();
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

// A text file ("\n" written as "\r\n") made in memory and saved by commit()
// through SafeFileWriter, unless the file in place holds exactly the same
// bytes already: that one is left as it is, with no new file, sync or
// rename. Only a regular file at the name itself is compared, opened without
// waiting (a pipe there is never read, and is refused). Made again with the same content (a web page of an unchanged
// match), a file costs a read. The stream is null when the target's folder
// cannot take a new file; error() says why.
class TextFileUpdate {
public:
    // folderReady: the caller has found the folder ready for new files
    // (FolderTakesFiles) and it is not looked at again.
    explicit TextFileUpdate(std::string path, bool folderReady = false);
    ~TextFileUpdate();
    TextFileUpdate(const TextFileUpdate&) = delete;
    TextFileUpdate& operator=(const TextFileUpdate&) = delete;

    std::FILE* file() const { return file_; }
    // Puts the file in place (or leaves the same one there); true on
    // success. Called once. With a batch, a file that must be written is
    // handed to it (true: its temporary file was written) and goes in place
    // at the batch's Commit().
    [[nodiscard]] bool commit(SafeFileBatch* batch = nullptr);
    // After a successful commit(): true when the file in place was kept.
    bool unchanged() const { return unchanged_; }
    const std::string& error() const { return error_; }

private:
    std::string path_;
    // The text as written, in a buffer of the thread's own that goes back to
    // it once the file is done, for the next file's text.
    std::string* text_ = nullptr;
    std::FILE* file_ = nullptr;
    bool unchanged_ = false;
    std::string error_;
};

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

// The hidden name a save gives its temporary file beside `name` in `folder`:
// "." + name + ".moxtn-tmp" + the id of the writing process + "_" + a number
// (a name too long to take that is replaced by "moxtn"). Every save of the
// programs names its temporary file so: the mark tells it from a user's
// file, the name from the files of other folders, and the process id tells a
// later run whether the file's writer is gone.
std::string HiddenTemporaryPath(const std::string& folder, const std::string& name);
// Creates the file at a new hidden name beside `name` in `folder`
// (HiddenTemporaryPath), exclusively: never an existing file, never through a
// link. Its permission bits are perms less the umask. Returns its descriptor
// (write only), and its path in tempPath; -1 with errno set when it cannot.
int CreateHiddenTemporaryFile(const std::string& folder, const std::string& name, unsigned perms,
                              std::string& tempPath);

// What a name of a temporary file says: the name of the file it was to
// become, and the writing process. Only names of the form
// HiddenTemporaryPath gives are read: a name without the mark is a user's,
// whatever it looks like.
struct TemporaryFileName {
    std::string target;
    long process = 0;
};
std::optional<TemporaryFileName> ParseTemporaryFileName(std::string_view name);
// The id of the writing process a temporary file's name carries; 0 for any
// other name.
long TemporaryFileProcess(std::string_view name);
// Removes from folder the temporary files of its saves that a crash (between
// naming the file and putting it in place) left behind: a plain file whose
// name is a temporary file's named after one of ownFiles, the files the
// program saves in that folder (patterns with "*" and "?" compared
// ignoring ASCII case, or exact names with exactNames), whose writing process
// is gone, or is this one and the file is older than the process. Every other
// entry stays: a look-alike name of a file the program does not write there,
// a file of a process that still runs, links and folders. Returns the number
// of files removed.
int RemoveLeftoverTemporaryFiles(const std::string& folder, const std::vector<std::string>& ownFiles,
                                 bool exactNames = false);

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
// Test hook: the time the cleanup of leftover temporary files takes for the
// start of this process; std::nullopt goes back to the real one.
void SimulateProcessStart(std::optional<struct timespec> at);

// ---- Names that become part of a path ------------------------------------------

// Result of CheckPathComponent. 0-4 are the codes of the file-name check of
// match and team ids; 5 adds the path rules.
enum PathComponentCode : int {
    kNameOk = 0,
    kNameReserved = 1,  // "NUL", "CON", "USER", "AUX", "COM1".."COM3", "LPT1".."LPT3", "PRN" (exact case)
    kNameBlank = 2,  // empty after removing trailing blanks
    kNameEmbeddedBlank = 3,  // a blank inside
    kNameBadChar = 4,  // one of "@:\./" (so also "..", "/" and "\")
    kNameControlChar = 5,  // a control character (bytes below 32 and 127)
};

// Checks a text (id, label) before it becomes a file or folder name. The text
// is right-trimmed of blanks first; the first offending character decides.
// With allowControlChars, control characters pass: the plain file-name check
// with the codes 0-4 only.
int CheckPathComponent(const std::string& name, bool allowControlChars = false);
bool IsSafePathComponent(const std::string& name);
// Message for a code: the texts of the file-name check for 0-4, a text for 5,
// "" for other codes.
std::string PathComponentErrorText(int code);

// ---- Folders and drives ------------------------------------------------------------

// The folder, or its nearest existing parent, exists and can be reached. A
// Windows path ("C:\...", "C:", "\\server\...") is never ready.
bool FolderReady(const std::string& path);
// Free bytes for the folder (or its nearest existing parent); std::nullopt
// when the query fails or the path is a Windows path.
std::optional<std::uint64_t> FreeSpace(const std::string& path);
// True for a path written for Windows: a drive letter and ":" first, or a
// name starting with "\\".
bool IsWindowsPath(const std::string& path);

}  // namespace platform
