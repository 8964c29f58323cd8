#include "platform/core/Files.h"

#include "platform/core/AsciiCase.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

// ---- Paths -------------------------------------------------------------------

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    std::string out = folder;
    if (out.back() != '/') out += '/';
    std::size_t skip = 0;
    while (skip < name.size() && name[skip] == '/') ++skip;
    out.append(name, skip, std::string::npos);
    return out;
}

std::string JoinPath(const std::string& folder, const std::string& base, const std::string& ext) {
    if (ext.empty()) return JoinPath(folder, base);
    if (ext[0] == '.') return JoinPath(folder, base + ext);
    return JoinPath(folder, base + "." + ext);
}

bool IsFullPath(const std::string& name) {
    return (!name.empty() && name[0] == '/') || name.find(':') != std::string::npos;
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsHidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

bool FileNameMatches(const std::string& name, const std::string& pattern) {
    if (pattern == "*.*" || pattern == "*") return true;
    // Iterative match with one backtrack point for the last "*".
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starP = std::string::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// ---- Lookup of existing files -----------------------------------------------

namespace {

bool PathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::optional<std::string> FindFileCaseInsensitive(const std::string& folder, const std::string& name) {
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    std::string exact = JoinPath(folder, name);
    if (PathExists(exact)) return exact;
    if (name.find('/') != std::string::npos) return std::nullopt;

    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    if (ec) return std::nullopt;
    std::optional<std::string> best;
    // Stepped with an error code: a folder that cannot be read further ends
    // the search instead of throwing.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string entryName = it->path().filename().string();
        // Several spellings may exist side by side; the smallest in byte order
        // is taken so that every run picks the same file.
        if (EqualsIgnoringAsciiCase(entryName, name) && (!best || entryName < *best)) best = entryName;
    }
    if (!best) return std::nullopt;
    return JoinPath(folder, *best);
}

std::string ResolveExisting(const std::string& folder, const std::string& name) {
    if (auto found = FindFileCaseInsensitive(folder, name)) return *found;
    return JoinPath(folder, name);
}

std::string ResolveExistingPath(const std::string& path) {
    const std::string name = NameOf(path);
    if (name.empty()) return path;
    return ResolveExisting(FolderOf(path), name);
}

// ---- Text files --------------------------------------------------------------

namespace {

// Calls piece(text) for each run of text up to a "\n" that has no "\r"
// before it (without the "\n") and lineEnd() after each such run; the text
// after the last one goes to piece() alone. Runs are found with memchr: a
// page of several megabytes is cut in a few thousand pieces.
template <typename Piece, typename LineEnd>
void ForEachBareLine(std::string_view text, Piece piece, LineEnd lineEnd) {
    std::size_t from = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const void* found = std::memchr(text.data() + at, '\n', text.size() - at);
        if (!found) break;
        const std::size_t nl = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        at = nl + 1;
        if (nl > 0 && text[nl - 1] == '\r') continue;
        if (!piece(text.substr(from, nl - from)) || !lineEnd()) return;
        from = nl + 1;
    }
    piece(text.substr(from));
}

}  // namespace

namespace {

// Appends text to out with every bare line feed made CR LF.
void AppendCrLf(std::string& out, std::string_view text) {
    std::size_t bare = 0;
    ForEachBareLine(
        text, [](std::string_view) { return true; }, [&] { return ++bare, true; });
    out.reserve(out.size() + text.size() + bare);
    ForEachBareLine(
        text, [&](std::string_view piece) { return out.append(piece), true; },
        [&] { return out.append("\r\n"), true; });
}

}  // namespace

std::string ToCrLf(std::string_view text) {
    std::string out;
    AppendCrLf(out, text);
    return out;
}

std::string FromCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

namespace {

struct CrLfCookie {
    std::FILE* inner;
    bool lastWasCr;
};

ssize_t CrLfWrite(void* cookie, const char* buf, size_t size) {
    auto* c = static_cast<CrLfCookie*>(cookie);
    std::string out;
    out.reserve(size + 16);
    for (size_t i = 0; i < size; ++i) {
        char ch = buf[i];
        if (ch == '\n' && !c->lastWasCr) out += '\r';
        out += ch;
        c->lastWasCr = ch == '\r';
    }
    // A failure keeps the system's error (errno) for the caller: a stream
    // says only that it failed.
    if (std::fwrite(out.data(), 1, out.size(), c->inner) != out.size()) return -1;
    return static_cast<ssize_t>(size);
}

int CrLfClose(void* cookie) {
    auto* c = static_cast<CrLfCookie*>(cookie);
    int rc = std::fclose(c->inner);
    delete c;
    return rc == 0 ? 0 : EOF;
}

}  // namespace

std::FILE* WrapCrLf(std::FILE* inner) {
    if (inner == nullptr) return nullptr;
    auto* cookie = new CrLfCookie{inner, false};
    cookie_io_functions_t io{};
    io.write = CrLfWrite;
    io.close = CrLfClose;
    std::FILE* f = fopencookie(cookie, "w", io);
    if (f == nullptr) {
        std::fclose(inner);
        delete cookie;
    }
    return f;
}

namespace {

FileStamp StampOf(const struct stat& st) {
    FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::int64_t>(st.st_size);
    stamp.mtimeSec = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    stamp.mtimeNsec = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    return stamp;
}

// The system's own words for err, starting in lower case (for a reason put
// after a file's name).
std::string SystemErrorText(int err) {
    std::string text = std::strerror(err);
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// The reason a look at or an open of a file to read failed with err: "" when
// there is nothing at the name (no file, or a link to none).
std::string ReadFailureText(int err) { return err == ENOENT || err == ENOTDIR ? "" : ReadErrorText(err); }

std::string TooLargeText(std::uint64_t size, std::uint64_t maxBytes) {
    return "larger than a file of its kind can be (" + std::to_string(size) + " bytes; at most " +
           std::to_string(maxBytes) + ")";
}

// The refusal of a file found at path as st describes it; "" when a reader
// may take it.
std::string RefusalOf(const struct stat& st, std::uint64_t maxBytes) {
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > maxBytes) return TooLargeText(size, maxBytes);
    return {};
}

template <typename Bytes>
bool ReadBytes(const std::string& path, Bytes& bytes, FileStamp* stamp, std::uint64_t maxBytes, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        bytes.clear();
        return false;
    };
    // One open and reads straight into a buffer of the file's size; a file
    // that grows or shrinks while it is read is read to its actual end.
    std::string why;
    const int fd = OpenFileForReading(path, maxBytes, &why);
    if (fd < 0) return fail(why);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return fail(ReadErrorText(err));
    }
    std::size_t done = 0;
    // One byte more than the file's size: a regular file of a known size
    // answers a read with less than was asked for only at its end, so the
    // first read tells that the whole file is in, without a further read to
    // find the end. (Files of size 0 may be generated ones that answer in
    // parts, and are read until a read gives nothing.)
    const bool sized = st.st_size > 0;
    bytes.resize(sized ? static_cast<std::size_t>(st.st_size) + 1 : 4096);
    for (;;) {
        ssize_t n;
        if (done == bytes.size()) {
            // The buffer is full: the file has grown while it was read, or
            // its size was unknown. A small read tells whether it goes on,
            // so the buffer grows only for a file that really does, and
            // never past the bound of its kind.
            char probe[4096];
            n = ::read(fd, probe, sizeof probe);
            if (n > 0 && done + static_cast<std::uint64_t>(n) > maxBytes) {
                ::close(fd);
                return fail(TooLargeText(done + static_cast<std::uint64_t>(n), maxBytes));
            }
            if (n > 0) {
                bytes.resize(std::max(done + static_cast<std::size_t>(n), bytes.size() * 2));
                std::memcpy(bytes.data() + done, probe, static_cast<std::size_t>(n));
            }
        } else {
            n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (sized && n > 0 && static_cast<std::size_t>(n) < bytes.size() - done) {
                done += static_cast<std::size_t>(n);
                break;
            }
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return fail(ReadErrorText(err));
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
        if (done > maxBytes) {
            ::close(fd);
            return fail(TooLargeText(done, maxBytes));
        }
    }
    bytes.resize(done);
    if (error) error->clear();
    if (stamp != nullptr) {
        // Taken after the read: a change made while the file was read shows
        // in the stamp, so the stamp never vouches for bytes it did not see.
        *stamp = ::fstat(fd, &st) == 0 ? StampOf(st) : FileStamp{};
    }
    ::close(fd);
    return true;
}

}  // namespace

std::string ReadErrorText(int err) {
    switch (err) {
        case EACCES:
        case EPERM: return "permission denied";
        case EIO: return "input/output error";
        case ENOENT:
        case ENOTDIR: return "no such file";
        case ELOOP: return "a link that leads nowhere";
        case 0: return "unknown error";
        default: return SystemErrorText(err);
    }
}

std::string ReadRefusal(const std::string& path, std::uint64_t maxBytes) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return ReadFailureText(errno);
    return RefusalOf(st, maxBytes);
}

int OpenFileForReading(const std::string& path, std::uint64_t maxBytes, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return -1;
    };
    // Looked at before it is opened, so a device is never opened at all;
    // and opened without waiting, so a pipe put there meanwhile does not
    // block the open. What was opened is looked at again.
    if (std::string why = ReadRefusal(path, maxBytes); !why.empty()) return fail(why);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(ReadFailureText(errno));
    struct stat st;
    std::string why;
    if (::fstat(fd, &st) != 0)
        why = ReadErrorText(errno);
    else
        why = RefusalOf(st, maxBytes);
    if (why.empty()) {
        // A regular file: reads of it wait for the disk as usual.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) why = ReadErrorText(errno);
    }
    if (!why.empty()) {
        ::close(fd);
        return fail(why);
    }
    if (error) error->clear();
    return fd;
}

std::optional<std::string> ReadFileBytes(const std::string& path, std::uint64_t maxBytes, std::string* error) {
    std::string bytes;
    if (!ReadBytes(path, bytes, nullptr, maxBytes, error)) return std::nullopt;
    return bytes;
}

bool ReadFileInto(const std::string& path, std::string& bytes, std::uint64_t maxBytes, std::string* error) {
    return ReadBytes(path, bytes, nullptr, maxBytes, error);
}

bool ReadFileInto(const std::string& path, LargeString& bytes, std::uint64_t maxBytes, std::string* error) {
    return ReadBytes(path, bytes, nullptr, maxBytes, error);
}

std::optional<FileStamp> CurrentStamp(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return StampOf(st);
}

bool StampSettled(const FileStamp& stamp, const struct timespec& readStart) {
    if (stamp.size < 0) return false;
    // The file system's step: the file's time is a whole number of steps.
    // Linux stamps a change with its coarse clock (a step of a few
    // milliseconds, its nanoseconds kept), so on most file systems the step
    // found is a nanosecond and the time must simply lie before the read.
    constexpr std::int64_t kBillion = 1000000000;
    std::int64_t step = 1;
    if (stamp.mtimeNsec == 0) {
        step = 2 * kBillion;  // whole seconds, perhaps two at a time
    } else {
        for (std::int64_t ns = stamp.mtimeNsec; ns % 10 == 0; ns /= 10) step *= 10;
    }
    const std::int64_t after = stamp.mtimeNsec + step;  // the end of the file's step
    const std::int64_t endSec = stamp.mtimeSec + after / kBillion;
    const std::int64_t endNsec = after % kBillion;
    return endSec < readStart.tv_sec || (endSec == readStart.tv_sec && endNsec <= readStart.tv_nsec);
}

namespace {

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

}  // namespace

std::uint64_t SavesInto(const std::string& folder) {
    const auto id = FolderIdentity(folder);
    if (!id) return 0;
    FolderSaves& saves = SavesByFolder();
    std::lock_guard lock(saves.mutex);
    const auto it = saves.count.find(*id);
    return it == saves.count.end() ? 0 : it->second;
}

std::optional<FileSnapshot> ReadFileSnapshot(const std::string& path, std::uint64_t maxBytes, std::string* error) {
    FileSnapshot snapshot;
    if (!ReadFileSnapshotInto(path, snapshot, maxBytes, error)) return std::nullopt;
    return snapshot;
}

bool ReadFileSnapshotInto(const std::string& path, FileSnapshot& snapshot, std::uint64_t maxBytes, std::string* error) {
    // The file system stamps changes with its coarse clock: a file changed
    // within a step of the read could change again keeping its stamp.
    struct timespec start {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &start);
    snapshot.stamp = FileStamp{};
    snapshot.settled = false;
    if (!ReadBytes(path, snapshot.bytes, &snapshot.stamp, maxBytes, error)) return false;
    snapshot.settled = StampSettled(snapshot.stamp, start);
    return true;
}

// ---- Safe saving ---------------------------------------------------------------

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

// The mark of the programs' temporary files, between the name of the file
// and the process id.
constexpr const char* kTemporaryMark = ".moxtn-tmp";

// When this process started (taken as the program is loaded, on the clock
// that stamps the files' changes), or the time a test set.
const struct timespec kProcessStart = [] {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}();

std::mutex gSimulatedStartMutex;
std::optional<struct timespec> gSimulatedStart;

struct timespec ProcessStart() {
    std::lock_guard lock(gSimulatedStartMutex);
    return gSimulatedStart.value_or(kProcessStart);
}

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

    void Add(const std::string& folder) {
        // Absolute, so that a later change of the current folder changes nothing.
        std::string path = folder.empty() ? "." : folder;
        if (path[0] != '/') {
            std::error_code ec;
            const fs::path cwd = fs::current_path(ec);
            if (!ec) path = JoinPath(cwd.string(), path);
        }
        std::unique_lock lock(mutex_);
        if (stopped_) {
            lock.unlock();
            SyncFolderNow(path);
            return;
        }
        const bool idle = Idle();
        if (std::find(pending_.begin(), pending_.end(), path) == pending_.end()) pending_.push_back(std::move(path));
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
        if (idle) wake_.notify_one();  // else the thread is gathering already, or will look again
    }

    // Closes fd (a replaced file held open) on the thread, with the next syncs.
    void Release(int fd) {
        std::unique_lock lock(mutex_);
        if (stopped_) {
            lock.unlock();
            ::close(fd);
            return;
        }
        const bool idle = Idle();
        released_.push_back(fd);
        ++releasing_;
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
        if (idle) wake_.notify_one();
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

}  // namespace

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

void SimulateProcessStart(std::optional<struct timespec> at) {
    std::lock_guard lock(gSimulatedStartMutex);
    gSimulatedStart = at;
}

// A hidden name beside `name` in `folder`: same file system, so the rename
// is atomic, and folder listings skip it.
std::string HiddenTemporaryPath(const std::string& folder, const std::string& name) {
    static std::atomic<unsigned> counter{0};
    // Long names get a short temporary name so that it stays within the file
    // system's limit on name length.
    const std::string stem = name.size() > 180 ? std::string("moxtn") : name;
    return JoinPath(folder, "." + stem + kTemporaryMark + std::to_string(::getpid()) + "_" + std::to_string(counter++));
}

std::optional<TemporaryFileName> ParseTemporaryFileName(std::string_view name) {
    // "." target mark digits "_" digits, with a target of one character at
    // least. Only the mark tells a save's file from a user's: a name of the
    // same shape without it (".notes.txt.tmp31999_1") is never one of ours.
    if (name.size() < 2 || name[0] != '.') return std::nullopt;
    auto digits = [&](std::size_t from) {
        std::size_t end = from;
        while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
        return end;
    };
    const std::string_view mark = kTemporaryMark;
    const std::size_t at = name.rfind(mark);
    if (at == std::string_view::npos || at < 2) return std::nullopt;
    const std::size_t pidStart = at + mark.size();
    const std::size_t pidEnd = digits(pidStart);
    if (pidEnd == pidStart || pidEnd - pidStart > 9 || pidEnd >= name.size() || name[pidEnd] != '_')
        return std::nullopt;
    const std::size_t countEnd = digits(pidEnd + 1);
    if (countEnd == pidEnd + 1 || countEnd != name.size()) return std::nullopt;
    TemporaryFileName parsed;
    parsed.target = std::string(name.substr(1, at - 1));
    for (std::size_t i = pidStart; i < pidEnd; ++i) parsed.process = parsed.process * 10 + (name[i] - '0');
    return parsed;
}

long TemporaryFileProcess(std::string_view name) {
    const std::optional<TemporaryFileName> parsed = ParseTemporaryFileName(name);
    return parsed ? parsed->process : 0;
}

int RemoveLeftoverTemporaryFiles(const std::string& folder, const std::vector<std::string>& ownFiles, bool exactNames) {
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return 0;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
         !ec && it != fs::directory_iterator(); it.increment(ec))
        names.push_back(it->path().filename().string());
    const long self = static_cast<long>(::getpid());
    const struct timespec started = ProcessStart();
    auto ours = [&](const std::string& target) {
        for (const std::string& own : ownFiles)
            if (exactNames ? target == own : FileNameMatches(target, own)) return true;
        return false;
    };
    int removed = 0;
    for (const std::string& name : names) {
        const std::optional<TemporaryFileName> parsed = ParseTemporaryFileName(name);
        // Only a save of a file the program writes here: the same name in
        // another folder, or any other name, may be a user's file.
        if (!parsed || parsed->process <= 0 || !ours(parsed->target)) continue;
        // Only a writer that is gone: a running process (another instance of
        // the program, or whichever now has the id) may be in the middle of
        // its save.
        const bool own = parsed->process == self;
        if (!own && (::kill(static_cast<pid_t>(parsed->process), 0) == 0 || errno != ESRCH)) continue;
        // Only plain files, as saves make: a folder or a link of that name stays.
        struct stat st;
        if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        // A file of this process's id is left by an earlier process that had
        // the same id (a program that always runs as the same id in its
        // container) only when it was last changed before this one started;
        // a newer one is a save of this process, perhaps under way.
        if (own && !(st.st_ctim.tv_sec < started.tv_sec ||
                     (st.st_ctim.tv_sec == started.tv_sec && st.st_ctim.tv_nsec < started.tv_nsec)))
            continue;
        if (::unlinkat(dir, name.c_str(), 0) == 0) ++removed;
    }
    ::close(dir);
    return removed;
}

int CreateHiddenTemporaryFile(const std::string& folder, const std::string& name, unsigned perms,
                              std::string& tempPath) {
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempPath = HiddenTemporaryPath(folder, name);
        // Exclusively: a file or a link planted at the name is never written
        // through; the next name is tried.
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, perms);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) tempPath.clear();
    return fd;
}

namespace {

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

// Writes all of bytes to fd; false with errno set.
bool WriteAll(int fd, const char* bytes, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t put = ::write(fd, bytes + done, size - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Copies the file open on `from` into `to`: the whole file from its start
// (whole), or the rest from where it is read; false with errno set.
bool CopyFileBytes(int from, int to, bool whole) {
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t got = whole ? ::pread(from, buffer, sizeof buffer, at) : ::read(from, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return true;
        if (!WriteAll(to, buffer, static_cast<std::size_t>(got))) return false;
        at += got;
    }
}

// The sync of a saved file's bytes (fsync), which the test hook can fail.
int SyncFileData(int fd) { return gSyncFailures.Take() ? -1 : ::fsync(fd); }

// The sync of the file system of the folder open on dir (syncfs), which the
// test hook can fail.
int SyncFileSystem(int dir) { return gSyncFailures.Take() ? -1 : ::syncfs(dir); }

}  // namespace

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

bool SafeFileWriter::commit() {
    if (!Finish(true) || !PutInPlace()) {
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

namespace {

// Buffers for texts made in memory, kept on their thread for the next text.
// A site run makes page after page: memory handed back to the system after
// one page would be asked for and filled in again at the next, each page
// paying for its memory anew. A few buffers of up to a few megabytes stay.
constexpr std::size_t kKeptTextBuffers = 4;
constexpr std::size_t kKeptTextBufferBytes = std::size_t{4} << 20;

std::vector<std::unique_ptr<std::string>>& TextBuffers() {
    thread_local std::vector<std::unique_ptr<std::string>> kept;
    return kept;
}

// An empty buffer, one kept on the thread when there is one.
std::string* TakeTextBuffer() {
    std::vector<std::unique_ptr<std::string>>& kept = TextBuffers();
    if (kept.empty()) return new (std::nothrow) std::string();
    std::string* text = kept.back().release();
    kept.pop_back();
    return text;
}

void GiveBackTextBuffer(std::string* text) {
    if (text == nullptr) return;
    std::unique_ptr<std::string> owned(text);
    std::vector<std::unique_ptr<std::string>>& kept = TextBuffers();
    if (kept.size() >= kKeptTextBuffers || owned->capacity() > kKeptTextBufferBytes) return;
    owned->clear();
    kept.push_back(std::move(owned));
}

// A buffer of the thread's for the time of one step.
class BorrowedText {
public:
    BorrowedText() : text_(TakeTextBuffer()) {}
    ~BorrowedText() { GiveBackTextBuffer(text_); }
    BorrowedText(const BorrowedText&) = delete;
    BorrowedText& operator=(const BorrowedText&) = delete;
    std::string* get() const { return text_; }

private:
    std::string* text_;
};

// The stream of a TextFileUpdate: what is written goes to the end of its
// text (0 bytes taken, an error of the stream, when memory runs out).
ssize_t AppendToText(void* cookie, const char* bytes, size_t size) {
    try {
        static_cast<std::string*>(cookie)->append(bytes, size);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return static_cast<ssize_t>(size);
}

}  // namespace

TextFileUpdate::TextFileUpdate(std::string path, bool folderReady) : path_(std::move(path)) {
    if (NameOf(path_).empty()) {
        error_ = "no file name";
        return;
    }
    // The check SafeFileWriter's temporary file would make: a folder that
    // exists and takes new files.
    if (!folderReady) error_ = FolderTakesFiles(FolderOf(path_));
    if (!error_.empty()) return;
    text_ = TakeTextBuffer();
    cookie_io_functions_t io{};
    io.write = AppendToText;
    file_ = text_ != nullptr ? fopencookie(text_, "w", io) : nullptr;
    if (file_ == nullptr) error_ = SaveErrorText(ENOMEM);
}

TextFileUpdate::~TextFileUpdate() {
    if (file_ != nullptr) std::fclose(file_);
    GiveBackTextBuffer(text_);
}

namespace {

// The regular file at path itself open for reading, or -1. Never a pipe or a
// device, whose open or read could wait for ever or do something of its own
// (only the name is looked at, and the file is opened without waiting), nor
// a link: a file of the same bytes elsewhere does not make the page in place.
int OpenRegularFileToCompare(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
}

// The bytes of the regular file open on fd into bytes when it holds exactly
// size of them; false (bytes left as they are) for a file of another size.
bool ReadOfSize(int fd, std::size_t size, std::string& bytes) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) != size) return false;
    // One byte more than the size: a file that grew since is not the same.
    bytes.resize(size + 1);
    std::size_t done = 0;
    for (;;) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
        if (done == bytes.size()) return false;
    }
    bytes.resize(done);
    return done == size;
}

}  // namespace

bool TextFileUpdate::commit(SafeFileBatch* batch) {
    if (file_ == nullptr) {
        if (error_.empty()) error_ = "the file is not open";
        return false;
    }
    const bool written = !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    // The text goes back to the thread's buffers when this step ends.
    const std::unique_ptr<std::string, void (*)(std::string*)> done(std::exchange(text_, nullptr), GiveBackTextBuffer);
    if (!written || !closed) {
        error_ = SaveErrorText(ENOMEM);
        return false;
    }
    // The file in place is compared with the text as it would be written,
    // without making that copy first: most pages of a site made again are
    // the same.
    const std::string_view lines(*done);
    std::size_t bare = 0;
    ForEachBareLine(
        lines, [](std::string_view) { return true; }, [&] { return ++bare, true; });
    // (A file the batch holds already is written again: the file in place
    // is not what it will be.)
    const int fd = !batch || !batch->Holds(path_) ? OpenRegularFileToCompare(path_) : -1;
    if (fd >= 0) {
        // One buffer for the files compared on this thread: a site run
        // compares page after page.
        thread_local std::string old;
        const bool read = ReadOfSize(fd, lines.size() + bare, old);
        ::close(fd);
        if (read) {
            std::string_view rest = old;
            bool same = true;
            auto expect = [&](std::string_view piece) {
                same = same && rest.substr(0, piece.size()) == piece;
                if (same) rest.remove_prefix(piece.size());
                return same;
            };
            ForEachBareLine(lines, expect, [&] { return expect("\r\n"); });
            const bool whole = old.size() <= (std::size_t{1} << 20);
            if (!whole) std::string().swap(old);  // a large page's copy is not kept
            if (same && rest.empty()) {
                unchanged_ = true;
                return true;
            }
        }
    }
    const BorrowedText crLf;
    if (crLf.get() == nullptr) {
        error_ = SaveErrorText(ENOMEM);
        return false;
    }
    std::string& text = *crLf.get();
    AppendCrLf(text, lines);
    if (batch) return batch->Add(path_, text, &error_);
    SafeFileWriter writer(path_);
    if (writer.write(text) && writer.commit()) return true;
    error_ = writer.error();
    return false;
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

// ---- Names that become part of a path ------------------------------------------

int CheckPathComponent(const std::string& name, bool allowControlChars) {
    std::string s = name;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    static const char* const kReserved[] = {"NUL",  "CON",  "USER", "AUX",  "COM1", "COM2",
                                            "COM3", "LPT1", "LPT2", "LPT3", "PRN"};
    for (const char* r : kReserved)
        if (s == r) return kNameReserved;
    if (s.empty()) return kNameBlank;
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == ' ') return kNameEmbeddedBlank;
        if (c == '@' || c == ':' || c == '\\' || c == '.' || c == '/') return kNameBadChar;
        if (!allowControlChars && (c < 32 || c == 127)) return kNameControlChar;
    }
    return kNameOk;
}

bool IsSafePathComponent(const std::string& name) { return CheckPathComponent(name) == kNameOk; }

std::string PathComponentErrorText(int code) {
    switch (code) {
        case kNameOk: return "File name is valid";
        case kNameReserved: return "This name is a reserved DOS device name.";
        case kNameBlank: return "The file name cannot be blank.";
        case kNameEmbeddedBlank: return "You cannot have embedded spaces in the name.";
        case kNameBadChar: return "You cannot use these characters in the name: @:\\./";
        case kNameControlChar: return "You cannot use control characters in the name.";
        default: return std::string();
    }
}

// ---- Folders and drives ------------------------------------------------------------

bool IsWindowsPath(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') {
        unsigned char c = static_cast<unsigned char>(path[0]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    }
    return path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
}

namespace {

// The folder itself when it exists, else its nearest existing parent.
std::optional<fs::path> NearestExisting(const std::string& path) {
    std::error_code ec;
    fs::path p = path.empty() ? fs::current_path(ec) : fs::path(path);
    if (ec) return std::nullopt;
    p = fs::absolute(p, ec).lexically_normal();
    if (ec) return std::nullopt;
    while (true) {
        if (fs::exists(p, ec)) return p;
        if (!p.has_relative_path()) return std::nullopt;
        fs::path parent = p.parent_path();
        if (parent == p) return std::nullopt;
        p = parent;
    }
}

}  // namespace

bool FolderReady(const std::string& path) {
    if (IsWindowsPath(path)) return false;
    auto p = NearestExisting(path);
    if (!p) return false;
    std::error_code ec;
    if (!fs::is_directory(*p, ec)) return false;
    return ::access(p->c_str(), X_OK) == 0;
}

std::optional<std::uint64_t> FreeSpace(const std::string& path) {
    if (IsWindowsPath(path)) return std::nullopt;
    auto p = NearestExisting(path);
    if (!p) return std::nullopt;
    std::error_code ec;
    fs::space_info info = fs::space(*p, ec);
    if (ec) return std::nullopt;
    return static_cast<std::uint64_t>(info.available);
}

}  // namespace platform
