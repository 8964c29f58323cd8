#include "platform/core/PutInPlaceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/core/Paths.h"

namespace platform {

namespace {

// The steps of this process take their turns: a flock is held by an open
// folder, so a second thread opening the same folder would wait for the
// first one's lock as for another program's. A step inside a step (the same
// thread) finds the folder held already.
std::recursive_mutex& Turns() {
    static auto* turns = new std::recursive_mutex;  // never destroyed: saves run until the end
    return *turns;
}

// A folder this process holds locked, by its identity, with the steps
// inside one another that hold it. Touched only by the thread whose turn it is.
struct HeldFolder {
    dev_t device;
    ino_t inode;
    int fd;
    int depth;
};

std::vector<HeldFolder>& HeldFolders() {
    static auto* held = new std::vector<HeldFolder>;
    return *held;
}

std::atomic<long long> gWaitMs{kPutInPlaceWait.count()};
std::atomic<int> gLockFailures{0};
std::atomic<int> gLockFailureError{ENOLCK};

std::function<void(const std::string&)>& PauseHook() {
    static auto* pause = new std::function<void(const std::string&)>;
    return *pause;
}

// One try at the lock: 0 when held, else the system error (EWOULDBLOCK while
// another process holds it).
int TryLock(int fd) {
    int n = gLockFailures.load();
    while (n > 0)
        if (gLockFailures.compare_exchange_weak(n, n - 1)) return gLockFailureError.load();
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

}  // namespace

std::string FolderBusyText() { return "another program is saving in this folder and has not finished; try again"; }

PutInPlaceLock::PutInPlaceLock(const std::string& path) : turn_(Turns()), path_(path) {
    const std::string folder = FolderOf(path);
    // A folder that cannot be opened (missing, not readable) is not locked:
    // the step's own calls then say what is wrong, as before.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return;
    }
    std::vector<HeldFolder>& held = HeldFolders();
    const auto same = [&](const HeldFolder& h) { return h.device == st.st_dev && h.inode == st.st_ino; };
    if (const auto it = std::find_if(held.begin(), held.end(), same); it != held.end()) {
        ++it->depth;
        ::close(fd);
        device_ = st.st_dev;
        inode_ = st.st_ino;
        locked_ = true;
        return;
    }
    // The other program's step lasts milliseconds: look again soon, then
    // less often, until the wait is over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(gWaitMs.load());
    std::chrono::milliseconds pause{1};
    for (;;) {
        const int err = TryLock(fd);
        if (err == 0) break;
        if (err == EINTR) continue;
        if (err != EWOULDBLOCK) {
            // The file system takes no such lock (ENOLCK, EOPNOTSUPP, a
            // network folder's EBADF): the step goes on without it.
            ::close(fd);
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            ::close(fd);
            refusal_ = FolderBusyText();
            return;
        }
        std::this_thread::sleep_for(std::min(
            pause,
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) + std::chrono::milliseconds(1)));
        pause = std::min(pause * 2, std::chrono::milliseconds(25));
    }
    held.push_back(HeldFolder{st.st_dev, st.st_ino, fd, 1});
    device_ = st.st_dev;
    inode_ = st.st_ino;
    locked_ = true;
}

PutInPlaceLock::~PutInPlaceLock() {
    if (!locked_) return;
    // The outermost step of those that hold the folder lets go of it.
    std::vector<HeldFolder>& held = HeldFolders();
    const auto it = std::find_if(held.begin(), held.end(),
                                 [&](const HeldFolder& h) { return h.device == device_ && h.inode == inode_; });
    if (it == held.end() || --it->depth > 0) return;
    ::flock(it->fd, LOCK_UN);
    ::close(it->fd);
    held.erase(it);
}

void PutInPlaceLock::BeforePutInPlace() const {
    if (!PauseHook()) return;
    // A copy: the pause may set the hook anew while it runs.
    const std::function<void(const std::string&)> pause = PauseHook();
    pause(path_);
}

void PauseBeforePutInPlace(std::function<void(const std::string& path)> pause) { PauseHook() = std::move(pause); }

void SimulatePutInPlaceWait(std::chrono::milliseconds wait) {
    gWaitMs.store(wait.count() > 0 ? wait.count() : kPutInPlaceWait.count());
}

void SimulateFolderLockFailures(int count, int err) {
    gLockFailureError.store(err);
    gLockFailures.store(count > 0 ? count : 0);
}

}  // namespace platform
