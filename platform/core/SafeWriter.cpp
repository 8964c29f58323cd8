#include "platform/core/SafeWriter.h"

#include "platform/core/CrLf.h"
#include "platform/core/FileCalls.h"
#include "platform/core/Paths.h"
#include "platform/core/PutInPlaceLock.h"
#include "platform/core/TemporaryFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Failures a test hook asks for: the next `pending` calls of a step fail
// with the system error `error` (`usual` unless the test named another).
struct SimulatedFailures {
    constexpr explicit SimulatedFailures(int usualError) : error(usualError), usual(usualError) {}

    void Set(int count, int err = 0) {
        error.store(err != 0 ? err : usual);
        pending.store(count > 0 ? count : 0);
    }

    // True, with errno set to the simulated error, when this call is one to fail.
    bool Take() {
        int n = pending.load();
        while (n > 0) {
            if (pending.compare_exchange_weak(n, n - 1)) {
                errno = error.load();
                return true;
            }
        }
        return false;
    }

    std::atomic<int> pending{0};
    std::atomic<int> error;
    const int usual;
};

constinit SimulatedFailures gSaveFailures(ENOSPC);  // the rename of a commit
constinit SimulatedFailures gSyncFailures(EIO);  // the sync of a saved file's bytes
constinit SimulatedFailures gNamingFailures(ENOENT);  // the naming of a file written without a name
constinit SimulatedFailures gThreadStartFailures(ENOMEM);  // the start of the folder-sync thread

void SyncFolderNow(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Folder syncs run on a thread of their own. A save returns once its file's
// bytes are on disk and the file has replaced the old one (so the folder
// always names either the whole old file or the whole new one); the sync that
// makes the new name itself last follows a moment later instead of holding up
// the user. The thread gathers the folders asked for during a short spell
// before it syncs them, and a folder asked for again while it waits is synced
// once: saves that follow each other closely (an import, a compile writing
// match after match) share one folder sync instead of each paying for its
// own, which would double what the disk is asked to flush. Waiting for the
// syncs, and the end of the program, cut the spell short.
//
// The thread also lets go of files a save has replaced: the save holds the
// old file open across its rename, so that giving back the old file's space
// (which on some disks waits for the device to discard each block) happens
// here rather than while the user waits. Only while nothing else waits to be
// let go of, though: saves that come faster than the thread frees their old
// files (back to back, with no pause between them) free them themselves, as
// the disk cannot do more work in the background than it has time for, and
// the frees piling up would only slow the saves that follow.
class FolderSyncer {
public:
    static FolderSyncer& Instance() {
        // Never destroyed: a save from another object's destructor at exit
        // still finds it (and, once it has stopped, syncs at once).
        static FolderSyncer* syncer = [] {
            auto* s = new FolderSyncer;
            std::atexit([] { Instance().Stop(); });
            return s;
        }();
        return *syncer;
    }

    // Syncs folder on the thread, soon; at once when the thread is stopped
    // or cannot be started, or the memory for the queue ran out (so a save
    // whose file is in place never fails after the rename).
    void Add(const std::string& folder) {
        try {
            if (Queue(folder)) return;
        } catch (const std::exception&) {
            // No memory for the path or the queue.
        }
        SyncFolderNow(folder.empty() ? "." : folder);
    }

    // Closes fd (a replaced file held open) on the thread, with the next
    // syncs; at once when the thread cannot take it.
    void Release(int fd) {
        try {
            if (QueueRelease(fd)) return;
        } catch (const std::exception&) {
            // No memory for the queue.
        }
        ::close(fd);
    }

    // True while replaced files wait to be let go of (or are being).
    bool Releasing() const { return releasing_.load(std::memory_order_relaxed) > 0; }

    void Wait() {
        std::unique_lock lock(mutex_);
        if (!Idle()) {
            hurry_ = true;
            wake_.notify_one();
        }
        idle_.wait(lock, [&] { return Idle() && !busy_; });
    }

private:
    // Nothing waits to be done: the thread sleeps until asked for something.
    bool Idle() const { return pending_.empty() && released_.empty(); }

    // Starts the thread unless it runs (under mutex_); false when no thread
    // can be started (the memory for its stack or its state, or the system's
    // threads, ran out: std::thread throws std::system_error for the one,
    // std::bad_alloc for the other), so that the caller undoes what it queued
    // and does the work itself.
    bool StartWorker() {
        if (worker_.joinable()) return true;
        try {
            if (gThreadStartFailures.Take()) throw std::bad_alloc();
            worker_ = std::thread([this] { Run(); });
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }

    bool Queue(const std::string& folder) {
        // Absolute, so that a later change of the current folder changes nothing.
        std::string path = folder.empty() ? "." : folder;
        if (path[0] != '/') {
            std::error_code ec;
            const fs::path cwd = fs::current_path(ec);
            if (!ec) path = JoinPath(cwd.string(), path);
        }
        std::lock_guard lock(mutex_);
        if (stopped_) return false;
        const bool idle = Idle();
        const bool added = std::find(pending_.begin(), pending_.end(), path) == pending_.end();
        if (added) pending_.push_back(std::move(path));
        if (!StartWorker()) {
            if (added) pending_.pop_back();
            return false;
        }
        if (idle) wake_.notify_one();  // else the thread is gathering already, or will look again
        return true;
    }

    bool QueueRelease(int fd) {
        std::lock_guard lock(mutex_);
        if (stopped_) return false;
        const bool idle = Idle();
        released_.push_back(fd);
        if (!StartWorker()) {
            released_.pop_back();
            return false;
        }
        ++releasing_;
        if (idle) wake_.notify_one();
        return true;
    }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        wake_.notify_one();
        if (worker_.joinable()) worker_.join();
    }

    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopped_ || !Idle(); });
            if (Idle()) return;  // stopped, nothing left
            wake_.wait_for(lock, kGatherFor, [&] { return stopped_ || hurry_; });
            hurry_ = false;
            std::vector<std::string> folders;
            folders.swap(pending_);
            std::vector<int> released;
            released.swap(released_);
            busy_ = true;
            lock.unlock();
            for (const std::string& folder : folders) SyncFolderNow(folder);
            for (int fd : released) ::close(fd);
            releasing_ -= static_cast<int>(released.size());
            lock.lock();
            busy_ = false;
            if (Idle()) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    // How long the thread gathers folders before it syncs them: short beside
    // anything a user does, long beside one save.
    static constexpr std::chrono::milliseconds kGatherFor{20};

    std::vector<std::string> pending_;
    std::vector<int> released_;  // replaced files to let go of
    std::atomic<int> releasing_{0};  // those, and those being closed now
    bool hurry_ = false;  // a Wait() wants the gathered folders synced now
    bool busy_ = false;
    bool stopped_ = false;
    std::thread worker_;
};

// The folders whose sync the thread's open batch holds back; null when no
// batch is open.
thread_local std::vector<std::string>* tPendingFolders = nullptr;

void SyncFolder(const std::string& folder) {
    if (tPendingFolders == nullptr) {
        FolderSyncer::Instance().Add(folder);
    } else if (std::find(tPendingFolders->begin(), tPendingFolders->end(), folder) == tPendingFolders->end()) {
        tPendingFolders->push_back(folder);
    }
}

// The saves into each folder (by device and inode) since the program started.
struct FolderSaves {
    std::mutex mutex;
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::uint64_t> count;
};

FolderSaves& SavesByFolder() {
    static FolderSaves* saves = new FolderSaves;  // never destroyed: saves run until the end
    return *saves;
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> FolderIdentity(const std::string& folder) {
    struct stat st;
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0) return std::nullopt;
    return std::make_pair(static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino));
}

void NoteSaveInto(const std::string& folder) {
    const auto id = FolderIdentity(folder);
    if (!id) return;
    FolderSaves& saves = SavesByFolder();
    std::lock_guard lock(saves.mutex);
    ++saves.count[*id];
}

// Gives the file without a name open on `fd` a hidden name (HiddenTemporaryPath);
// false with errno set when it cannot.
bool NameUnnamedFile(int fd, const std::string& folder, const std::string& name, std::string& tempPath) {
    if (gNamingFailures.Take()) return false;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = HiddenTemporaryPath(folder, name);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, tempPath.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != EEXIST) break;
    }
    tempPath.clear();
    return false;
}

// The sync of a saved file's bytes (fsync), which the test hook can fail.
int SyncFileData(int fd) { return gSyncFailures.Take() ? -1 : ::fsync(fd); }

// The sync of the file system of the folder open on dir (syncfs), which the
// test hook can fail.
int SyncFileSystem(int dir) { return gSyncFailures.Take() ? -1 : ::syncfs(dir); }

}  // namespace

std::uint64_t SavesInto(const std::string& folder) {
    const auto id = FolderIdentity(folder);
    if (!id) return 0;
    FolderSaves& saves = SavesByFolder();
    std::lock_guard lock(saves.mutex);
    const auto it = saves.count.find(*id);
    return it == saves.count.end() ? 0 : it->second;
}

FolderSyncBatch::FolderSyncBatch() {
    if (tPendingFolders != nullptr) return;
    tPendingFolders = new std::vector<std::string>;
    outermost_ = true;
}

FolderSyncBatch::~FolderSyncBatch() {
    if (!outermost_) return;
    std::vector<std::string>* folders = tPendingFolders;
    tPendingFolders = nullptr;
    for (const std::string& folder : *folders) FolderSyncer::Instance().Add(folder);
    delete folders;
}

void WaitForFolderSyncs() { FolderSyncer::Instance().Wait(); }

void SimulateSaveFailures(int count, int err) { gSaveFailures.Set(count, err); }

void SimulateSyncFailures(int count, int err) { gSyncFailures.Set(count, err); }

void SimulateNamingFailures(int count) { gNamingFailures.Set(count); }

void SimulateThreadStartFailures(int count) { gThreadStartFailures.Set(count); }

// The stream of a text-mode writer: what is written goes straight to its
// file with each "\n" made "\r\n"; the first failure's system error is kept
// for the writer's reason (a stream says only that it failed).
struct SafeFileWriter::Stream {
    int fd;
    bool lastWasCr = false;
    int error = 0;

    static ssize_t Write(void* cookie, const char* bytes, size_t size) {
        auto* s = static_cast<Stream*>(cookie);
        char out[16384];
        std::size_t used = 0;
        bool written = true;
        for (size_t i = 0; i < size && written; ++i) {
            if (used + 2 > sizeof out) {
                written = WriteAll(s->fd, out, used);
                used = 0;
            }
            if (bytes[i] == '\n' && !s->lastWasCr) out[used++] = '\r';
            out[used++] = bytes[i];
            s->lastWasCr = bytes[i] == '\r';
        }
        if (written) written = WriteAll(s->fd, out, used);
        if (written) return static_cast<ssize_t>(size);
        if (s->error == 0) s->error = errno;
        return -1;
    }

    // The file stays open: the writer syncs, names and closes it.
    static int Close(void* cookie) {
        delete static_cast<Stream*>(cookie);
        return 0;
    }
};

SafeFileWriter::SafeFileWriter(std::string path, Mode mode, Naming naming, int fileMode) : path_(std::move(path)) {
    const std::string folder = FolderOf(path_);
    const std::string name = NameOf(path_);
    text_ = mode == Mode::Text;
    if (name.empty()) {
        Fail("no file name");
        return;
    }
    // What stands at the name itself, never what a link there points at.
    struct stat there;
    const bool exists = ::lstat(path_.c_str(), &there) == 0;
    // A device, a pipe or a socket at the name is never replaced by a file
    // (a link is: the link itself, not what it points at).
    if (exists && !S_ISREG(there.st_mode) && !S_ISLNK(there.st_mode) && !S_ISDIR(there.st_mode)) {
        Fail(kNotRegularFileText);
        return;
    }
    // The mode asked for, else the one of the regular file being replaced (a
    // private file stays private), else the default. Only the permission
    // bits: a file of ours is never set-user-id, set-group-id or sticky,
    // whatever the file it replaces was (another user's page in a shared
    // folder, say).
    modeRequired_ = fileMode >= 0;
    if (modeRequired_)
        mode_ = fileMode & 0777;
    else if (exists && S_ISREG(there.st_mode))
        mode_ = static_cast<int>(there.st_mode & 0777);
    // A file that gets its mode at commit() is the user's alone until then.
    const unsigned perms = mode_ >= 0 ? 0600 : 0666;
    // First choice: a file without a name in the target's folder. It is named
    // only once its bytes are on disk, so syncing them does not also write the
    // folder (which the folder's own sync after the rename does anyway), and a
    // crash before then leaves nothing behind. Where the file system has no
    // such files, a hidden named file is written instead.
    if (naming == Naming::Unnamed)
        fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, perms);
    unnamed_ = fd_ >= 0;
    if (!unnamed_) fd_ = CreateHiddenTemporaryFile(folder, name, perms, tempPath_);
    if (fd_ < 0) Fail(errno);
}

std::FILE* SafeFileWriter::file() {
    // The stream is made at the first call: bytes handed to write() alone go
    // straight to the file, without a stream's copy and its extra calls.
    if (file_ == nullptr && fd_ >= 0 && !failed_) OpenStream();
    return file_;
}

void SafeFileWriter::OpenStream() {
    if (!text_) {
        // A plain stream on a handle of its own: one that a caller can take
        // the file's handle from (fileno) and that leaves the file open.
        const int own = ::dup(fd_);
        file_ = own >= 0 ? ::fdopen(own, "wb") : nullptr;
        if (file_ == nullptr) {
            Fail(errno);
            if (own >= 0) ::close(own);
        }
        return;
    }
    auto* stream = new (std::nothrow) Stream{fd_};
    cookie_io_functions_t io{};
    io.write = Stream::Write;
    io.close = Stream::Close;
    file_ = stream != nullptr ? fopencookie(stream, "w", io) : nullptr;
    if (file_ == nullptr) {
        delete stream;
        Fail(ENOMEM);
        return;
    }
    stream_ = stream;
    // A report of some megabytes goes out in few writes.
    std::setvbuf(file_, nullptr, _IOFBF, std::size_t{1} << 16);
}

SafeFileWriter::~SafeFileWriter() { abort(); }

bool SafeFileWriter::ok() const { return fd_ >= 0 && !failed_ && (file_ == nullptr || !std::ferror(file_)); }

bool SafeFileWriter::write(std::string_view bytes) {
    if (!ok()) return false;
    if (bytes.empty()) return true;
    if (file_ != nullptr || text_) {
        if (file() != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
            Fail(StreamError(errno));
        return !failed_;
    }
    if (!WriteAll(fd_, bytes.data(), bytes.size())) Fail(errno);
    return !failed_;
}

bool SafeFileWriter::copyFrom(int fd) {
    if (!ok()) return false;
    // What the stream holds goes first.
    if (file_ != nullptr && std::fflush(file_) != 0) {
        Fail(StreamError(errno));
        return false;
    }
    if (!CopyFileBytes(fd, fd_, false)) Fail(errno);
    return !failed_;
}

void SafeFileWriter::setFileTimes(const struct timespec& accessed, const struct timespec& modified) {
    times_[0] = accessed;
    times_[1] = modified;
    setTimes_ = true;
}

bool SafeFileWriter::Finish(bool sync) {
    if (fd_ < 0) {
        if (error_.empty()) Fail("the file is not open");
        return false;
    }
    // A step runs only while everything before it went well; the first
    // failing one names the reason.
    auto step = [&](auto&& fails) {
        if (!failed_ && fails()) Fail(errno);
    };
    if (file_ != nullptr) {
        // A write that failed, earlier or now, gives its own reason. A plain
        // stream that failed before keeps only its error flag: what it still
        // holds is written once more for the system's reason (the save fails
        // either way).
        const bool earlier = std::ferror(file_) != 0;
        std::clearerr(file_);
        const bool flushed = std::fflush(file_) == 0;
        if (earlier || !flushed) Fail(StreamError(flushed ? 0 : errno));
        std::fclose(file_);  // the stream alone: the file stays open
        file_ = nullptr;
        stream_ = nullptr;
    }
    // The mode and the times once every byte is written (a write would
    // change the time). Not getting the mode of the file replaced (a file
    // system without modes) does not fail the save; not getting the mode
    // asked for does.
    if (mode_ >= 0) step([&] { return ::fchmod(fd_, static_cast<mode_t>(mode_)) != 0 && modeRequired_; });
    if (setTimes_) step([&] { return ::futimens(fd_, times_) != 0; });
    if (sync) step([&] { return SyncFileData(fd_) != 0; });
    // The file written without a name gets its hidden name now. Where it cannot
    // be named (no /proc, say), its bytes go to a named file instead.
    int namedFd = -1;
    if (!failed_ && unnamed_ && !NameUnnamedFile(fd_, FolderOf(path_), NameOf(path_), tempPath_)) {
        struct stat mode;
        step([&] { return ::fstat(fd_, &mode) != 0; });
        step([&] {
            namedFd = CreateHiddenTemporaryFile(FolderOf(path_), NameOf(path_), 0600, tempPath_);
            return namedFd < 0;
        });
        step([&] { return !CopyFileBytes(fd_, namedFd, true); });
        step([&] { return ::fchmod(namedFd, mode.st_mode & 0777) != 0 && modeRequired_; });
        if (setTimes_) step([&] { return ::futimens(namedFd, times_) != 0; });
        if (sync) step([&] { return SyncFileData(namedFd) != 0; });
    }
    // The stamp of the finished file: the rename keeps inode, size and time.
    struct stat st;
    committed_ = !failed_ && ::fstat(namedFd >= 0 ? namedFd : fd_, &st) == 0 ? StampOf(st) : FileStamp{};
    if (namedFd >= 0) step([&] { return ::close(namedFd) != 0; });
    const bool closeFailed = ::close(fd_) != 0;
    fd_ = -1;
    step([&] { return closeFailed; });
    return !failed_;
}

bool SafeFileWriter::PutInPlace() {
    if (!failed_ && tempPath_.empty()) Fail("the file has no name");
    if (failed_) return false;
    if (gSaveFailures.Take()) {
        Fail(errno);
        return false;
    }
    // The file being replaced is held (by a path-only handle, which needs no
    // right to read it) until the background thread lets go of it, so that
    // the rename does not also wait for the old file's space to be given back
    // (unless the thread is still busy with earlier ones, see FolderSyncer).
    const int replaced =
        !FolderSyncer::Instance().Releasing() ? ::open(path_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC) : -1;
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) Fail(errno);
    if (replaced >= 0) FolderSyncer::Instance().Release(replaced);
    if (failed_) return false;
    tempPath_.clear();
    return true;
}

bool SafeFileWriter::CheckAndPutInPlace() {
    if (!check_) return PutInPlace();
    // The check and the rename are one step for every program of this
    // system: none saves or removes a data file of this folder between them.
    const PutInPlaceLock lock(path_);
    std::string refusal = lock.refusal();
    if (refusal.empty()) refusal = check_();
    if (!refusal.empty()) {
        Fail(refusal);
        return false;
    }
    lock.BeforePutInPlace();
    return PutInPlace();
}

bool SafeFileWriter::commit() {
    if (!Finish(true) || !CheckAndPutInPlace()) {
        abort();
        return false;
    }
    NoteSaveInto(FolderOf(path_));
    SyncFolder(FolderOf(path_));
    return true;
}

SafeFileBatch::~SafeFileBatch() = default;  // each writer drops its temporary file

bool SafeFileBatch::Add(const std::string& path, std::string_view bytes, std::string* error) {
    // Written under its hidden name at once and closed: a site's thousands
    // of pages hold no file open until the commit.
    auto writer = std::make_unique<SafeFileWriter>(path, SafeFileWriter::Mode::Binary, SafeFileWriter::Naming::Named);
    if (!writer->write(bytes) || !writer->Finish(false)) {
        if (error) *error = writer->error();
        return false;
    }
    paths_.insert(path);
    files_.push_back(std::move(writer));
    return true;
}

bool SafeFileBatch::Holds(const std::string& path) const { return paths_.count(path) > 0; }

std::vector<SafeFileBatch::Failure> SafeFileBatch::Commit() {
    std::vector<Failure> failed;
    std::vector<std::unique_ptr<SafeFileWriter>> files;
    files.swap(files_);
    paths_.clear();
    // One sync of each file system the files lie on writes all their bytes
    // (and whatever else waits to be written there); a file that failed to
    // reach the disk makes it fail.
    std::vector<std::string> folders;
    for (const auto& file : files) {
        const std::string folder = FolderOf(file->path());
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    std::map<std::string, int> syncError;  // by folder: 0 when its file system was synced
    std::map<std::uint64_t, int> synced;  // by device
    for (const std::string& folder : folders) {
        struct stat st;
        const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int err = fd < 0 ? errno : 0;
        if (err == 0 && ::fstat(fd, &st) != 0) err = errno;
        if (err == 0) {
            const auto device = static_cast<std::uint64_t>(st.st_dev);
            const auto done = synced.find(device);
            if (done != synced.end()) {
                err = done->second;
            } else {
                err = SyncFileSystem(fd) == 0 ? 0 : errno;
                synced.emplace(device, err);
            }
        }
        if (fd >= 0) ::close(fd);
        syncError[folder] = err;
    }
    for (const auto& file : files) {
        int err = syncError[FolderOf(file->path())];
        if (err == ENOSYS || err == EPERM || err == EINVAL || err == EOPNOTSUPP) {
            // No file system sync here (an old kernel, a sandbox that
            // refuses it): the file is synced alone.
            const int fd = ::open(file->tempPath().c_str(), O_RDONLY | O_CLOEXEC);
            err = fd < 0 ? errno : SyncFileData(fd) == 0 ? 0 : errno;
            if (fd >= 0) ::close(fd);
        }
        if (err != 0) file->Fail(err);
        if (!file->PutInPlace()) {
            failed.push_back({file->path(), file->error()});
            file->abort();
        }
    }
    for (const std::string& folder : folders) {
        NoteSaveInto(folder);
        SyncFolder(folder);
    }
    return failed;
}

void SafeFileWriter::abort() {
    if (file_ != nullptr) std::fclose(file_);
    if (fd_ >= 0) ::close(fd_);
    file_ = nullptr;
    stream_ = nullptr;
    fd_ = -1;
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    tempPath_.clear();
    failed_ = true;
}

void SafeFileWriter::Fail(int err) { Fail(SaveErrorText(err), err); }

int SafeFileWriter::StreamError(int seen) const {
    if (stream_ != nullptr && stream_->error != 0) return stream_->error;
    return seen != 0 ? seen : EIO;
}

void SafeFileWriter::Fail(const std::string& why, int err) {
    if (error_.empty()) {
        error_ = why;
        errorNumber_ = err;
    }
    failed_ = true;
}

std::string SaveErrorText(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT: return "disk full";
        case EACCES:
        case EPERM: return "permission denied";
        case EROFS: return "read-only file system";
        case ENOENT:
        case ENOTDIR: return "folder does not exist";
        case ENAMETOOLONG: return "name too long";
        case EISDIR: return "a folder has that name";
        case EIO: return "input/output error";
        case ENOMEM: return kNotEnoughMemoryText;
        case 0: return "unknown error";
        default: return SystemErrorText(err);
    }
}

std::string FolderTakesFiles(const std::string& folder) {
    const char* dir = folder.empty() ? "." : folder.c_str();
    struct stat st;
    if (::stat(dir, &st) != 0) return SaveErrorText(errno);
    if (!S_ISDIR(st.st_mode)) return SaveErrorText(ENOTDIR);
    if (::access(dir, W_OK | X_OK) != 0) return SaveErrorText(errno);
    return std::string();
}

bool AtomicWriteFile(const std::string& path, std::string_view bytes, std::string* error) {
    SafeFileWriter writer(path);
    const bool ok = writer.write(bytes) && writer.commit();
    if (!ok && error) *error = writer.error();
    return ok;
}

bool AtomicWriteFileStamped(const std::string& path, std::string_view bytes, FileStamp& stamp, std::string* error) {
    SafeFileWriter writer(path);
    if (!writer.write(bytes) || !writer.commit()) {
        if (error) *error = writer.error();
        return false;
    }
    stamp = writer.committedStamp();
    return true;
}

bool AtomicWriteTextFile(const std::string& path, std::string_view text, std::string* error) {
    return AtomicWriteFile(path, ToCrLf(text), error);
}

}  // namespace platform
