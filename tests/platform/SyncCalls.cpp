/*
 * Puts its own fsync, fdatasync, syncfs, rename and link in front of the system's, so that the
 * test program's calls to these names pass through here. Each wrapper notes the call and then
 * forwards it with its arguments unchanged. The notes go into one list behind one mutex, which a
 * Recording opens, copies out and closes. UnsyncedPlacement works on such a copy and pairs
 * placements with earlier syncs by device and inode, because a sync is given a descriptor and a
 * placement only names.
 */
#include "tests/platform/SyncCalls.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <mutex>

namespace synccalls {
namespace {

std::mutex gMutex;
bool gRecording = false;
std::vector<Call> gCalls;

void Note(Call call) {
    std::lock_guard lock(gMutex);
    if (gRecording) gCalls.push_back(std::move(call));
}

void NoteFile(Call::Kind kind, int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return;
    Note({kind, static_cast<std::uint64_t>(st.st_dev), kind == Call::Kind::SyncFile ? st.st_ino : 0, ""});
}

// Taken before the call: afterwards the name may be another file's.
void NotePlacement(const char* from, const char* to) {
    struct stat st;
    // lstat, not stat: rename moves a symbolic link itself, so the link's own inode is the one to
    // note.
    if (::lstat(from, &st) != 0) return;
    Note({Call::Kind::PutInPlace, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), to});
}

// The next definition of name after this program's: the system's.
template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

Recording::Recording() {
    // All recordings share one list and one flag, so only one may be open at a time: a second
    // would empty the first's notes, and its end would stop both.
    std::lock_guard lock(gMutex);
    gCalls.clear();
    gRecording = true;
}

Recording::~Recording() {
    std::lock_guard lock(gMutex);
    gRecording = false;
    gCalls.clear();
}

std::vector<Call> Recording::Calls() const {
    std::lock_guard lock(gMutex);
    return gCalls;
}

std::string UnsyncedPlacement(const std::vector<Call>& calls, const std::string& path) {
    int placements = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Call& put = calls[i];
        if (put.kind != Call::Kind::PutInPlace || put.path != path) continue;
        ++placements;
        bool synced = false;
        for (std::size_t j = 0; j < i && !synced; ++j) {
            const Call& sync = calls[j];
            // Inode numbers are unique only within one file system, so the device must match too.
            // A sync of device 1, inode 7 covers a later placement of that pair, but not inode 7
            // on device 2.
            synced = sync.device == put.device && (sync.kind == Call::Kind::SyncFileSystem ||
                                                   (sync.kind == Call::Kind::SyncFile && sync.inode == put.inode));
        }
        if (!synced)
            return "placement " + std::to_string(placements) + " of inode " + std::to_string(put.inode) +
                   " had no sync of the file or its file system before it";
    }
    return placements == 0 ? "never put in place" : "";
}

}  // namespace synccalls

// The interposed calls: noted, then made as the program made them.
extern "C" {

int fsync(int fd) {
    // RTLD_NEXT skips this definition, without which the call would come back here endlessly. The
    // static keeps the address, so the lookup is made once.
    static const auto next = synccalls::Next<int (*)(int)>("fsync");
    synccalls::NoteFile(synccalls::Call::Kind::SyncFile, fd);
    return next(fd);
}

int fdatasync(int fd) {
    static const auto next = synccalls::Next<int (*)(int)>("fdatasync");
    synccalls::NoteFile(synccalls::Call::Kind::SyncFile, fd);
    return next(fd);
}

int syncfs(int fd) noexcept {
    static const auto next = synccalls::Next<int (*)(int)>("syncfs");
    synccalls::NoteFile(synccalls::Call::Kind::SyncFileSystem, fd);
    return next(fd);
}

int rename(const char* from, const char* to) noexcept {
    static const auto next = synccalls::Next<int (*)(const char*, const char*)>("rename");
    synccalls::NotePlacement(from, to);
    return next(from, to);
}

int link(const char* from, const char* to) noexcept {
    static const auto next = synccalls::Next<int (*)(const char*, const char*)>("link");
    synccalls::NotePlacement(from, to);
    return next(from, to);
}

}  // extern "C"
