#include "platform/core/PutInPlaceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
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

// A folder by its identity.
struct FolderId {
    dev_t device;
    ino_t inode;
    bool Is(dev_t d, ino_t i) const { return device == d && inode == i; }
    bool Is(const struct stat& st) const { return Is(st.st_dev, st.st_ino); }
};

// What this process keeps of the folders its steps lock: never destroyed
// (saves run until the end), touched only by the thread whose turn it is.
template <typename Item>
std::vector<Item>& Kept() {
    static auto* items = new std::vector<Item>;
    return *items;
}

// A folder this process holds locked, with the steps inside one another
// that hold it.
struct HeldFolder {
    FolderId folder;
    int fd;
    int depth;
};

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

// ---- the line of the steps that wait
//
// Every step takes its place in line, and the programs' steps are served
// in the order they began to wait: a program that takes the lock back as
// soon as it let go of it (settings saved in a loop) never keeps another
// one waiting for more than the steps before it. The line is
// kept by the system, in shared locks of single bytes of the folder (open
// file description locks, which the system lets go of with the open folder,
// a killed program's included): a waiting step holds the byte at its ticket,
// the time it began to wait; the step that holds the lock holds the byte at
// kHolderBase plus the time it took it. Shared locks keep nobody out: they
// only say where each step stands, to every program that asks.
//
// Times are nanoseconds of the system's monotonic clock, which every program
// of the machine reads alike.
constexpr off_t kHolderBase = off_t{1} << 62;  // tickets lie below, from 1
constexpr off_t kHolderEnd = kHolderBase + (off_t{1} << 61);

// How often a waiting step looks whether its turn has come.
constexpr std::chrono::milliseconds kLookAgain{1};
// A step first in line takes the lock within a look of its being let go of.
// One that has not, while no step held the lock for this long, is a program
// stopped while it waited (a debugger, a suspended terminal, a laptop put to
// sleep): it is passed by, once, and takes its turn when it goes on.
constexpr std::int64_t kPassBy = 100'000'000;
// A step that did not look for as long was itself stopped, long enough for
// the others to pass it, and begins to wait anew when it goes on.
constexpr std::int64_t kStoppedItself = kPassBy;

// The ticket of a step (of another program) that a step of this process
// found stopped in line and passed, with the folder it waits in: the steps
// of this process pass it at once from then on, so a stopped program costs
// the others one pass-by, not one at each step. A ticket stays passed while
// it is held: its program, going on, waits anew under a new ticket (see
// kStoppedItself), or ends.
struct PassedTicket {
    FolderId folder;
    off_t ticket;
};

// Every pass-by of this process, by the ticket passed, for StepsPassedBy:
// under a lock of its own, as a step holds its turn while it waits.
struct Passes {
    std::mutex mutex;
    std::vector<std::int64_t> tickets;
};
Passes& PassesMade() {
    static auto* passes = new Passes;  // never destroyed: saves run until the end
    return *passes;
}

std::int64_t MonotonicNs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

// Holds (F_RDLCK) or lets go of (F_UNLCK) the byte at of the folder open on
// fd; false when the folder's file system keeps no such locks.
bool MarkByte(int fd, off_t at, short type) {
    struct flock mark {};
    mark.l_type = type;
    mark.l_whence = SEEK_SET;
    mark.l_start = at;
    mark.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &mark) == 0;
}

// The first byte of [from, to) that another open of the folder holds; -1
// when there is none (or it cannot be told).
off_t FirstMarked(int fd, off_t from, off_t to) {
    off_t found = -1;
    while (from < to) {
        struct flock probe {};  // a lock that every shared one would keep out
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = from;
        probe.l_len = to - from;
        if (::fcntl(fd, F_OFD_GETLK, &probe) != 0 || probe.l_type == F_UNLCK) break;
        if (probe.l_start <= from) return from;
        found = probe.l_start;
        to = probe.l_start;  // one before it?
    }
    return found;
}

// Whether ticket is one this process passed in the folder st describes.
bool IsPassed(const struct stat& st, off_t ticket) {
    const std::vector<PassedTicket>& passed = Kept<PassedTicket>();
    return std::any_of(passed.begin(), passed.end(),
                       [&](const PassedTicket& p) { return p.ticket == ticket && p.folder.Is(st); });
}

// Forgets the passed tickets of the folder open on fd that no step holds any
// longer.
void ForgetTicketsLetGoOf(int fd, const struct stat& st) {
    std::erase_if(Kept<PassedTicket>(), [&](const PassedTicket& p) {
        return p.folder.Is(st) && FirstMarked(fd, p.ticket, p.ticket + 1) < 0;
    });
}

// The first step in line before ticket that is not passed; -1 when there is none.
off_t FirstAhead(int fd, const struct stat& st, off_t ticket) {
    for (off_t from = 1;;) {
        const off_t at = FirstMarked(fd, from, ticket);
        if (at < 0 || !IsPassed(st, at)) return at;
        from = at + 1;
    }
}

// Waits for the turn of a step on the folder open on fd (st says which) and
// takes the lock: 0 when taken, EWOULDBLOCK when one step held it for the
// whole wait (counted from when the wait began, or from when that step took
// the lock, whichever is later), or the system's error when the folder takes
// no such lock.
int TakeInTurn(int fd, const struct stat& st, std::chrono::milliseconds wait) {
    std::int64_t began = MonotonicNs();
    const std::int64_t waitNs = std::chrono::nanoseconds(wait).count();
    off_t ticket = static_cast<off_t>(began);
    ForgetTicketsLetGoOf(fd, st);
    // Where the file system keeps no such locks, the step looks again and
    // again for a moment the lock is free, without a line.
    bool inLine = ticket > 0 && ticket < kHolderBase && MarkByte(fd, ticket, F_RDLCK);
    std::int64_t since = began;  // when the step that keeps this one waiting took the lock, as far as is known
    off_t first = -1;  // the first step in line before this one
    std::int64_t firstSince = began, holderSeen = began, looked = began;
    for (;;) {
        const std::int64_t now = MonotonicNs();
        if (now - looked >= kStoppedItself) {
            // This program was stopped while it waited: the others may have
            // passed its ticket, and the time it stood still is no wait for
            // another step. It waits anew, from now, behind the steps that
            // wait now.
            if (inLine && MarkByte(fd, static_cast<off_t>(now), F_RDLCK)) {
                (void)MarkByte(fd, ticket, F_UNLCK);
                ticket = static_cast<off_t>(now);
            }
            began = since = firstSince = holderSeen = now;
            first = -1;
        }
        looked = now;
        const off_t ahead = inLine ? FirstAhead(fd, st, ticket) : -1;
        if (const off_t holder = FirstMarked(fd, kHolderBase, kHolderEnd); holder >= 0) {
            since = std::max(began, static_cast<std::int64_t>(holder - kHolderBase));
            holderSeen = now;
        }
        if (ahead != first) {
            first = ahead;
            firstSince = now;
        }
        if (ahead >= 0 && now - firstSince >= kPassBy && now - holderSeen >= kPassBy) {
            // Stopped in line: passed, by this step and every later one of
            // this process; the next in line is looked for at once.
            Kept<PassedTicket>().push_back(PassedTicket{{st.st_dev, st.st_ino}, ahead});
            {
                const std::lock_guard<std::mutex> passes(PassesMade().mutex);
                PassesMade().tickets.push_back(static_cast<std::int64_t>(ahead));
            }
            continue;
        }
        if (ahead < 0) {
            int err = TryLock(fd);
            if (err == EWOULDBLOCK && inLine && holderSeen != now) {
                // Held, but by no step that says so: by a program of an
                // older kind, or, on a file system that makes the folder's
                // lock of byte locks, by this step's own ticket. Once more
                // without it.
                (void)MarkByte(fd, ticket, F_UNLCK);
                err = TryLock(fd);
                if (err != 0) inLine = MarkByte(fd, ticket, F_RDLCK);
            }
            if (err == 0) {
                // Held: the steps in line see who holds it since when, and
                // the next one moves up.
                if (inLine) {
                    (void)MarkByte(fd, kHolderBase + static_cast<off_t>(MonotonicNs()), F_RDLCK);
                    (void)MarkByte(fd, ticket, F_UNLCK);
                }
                return 0;
            }
            if (err == EINTR) continue;
            if (err != EWOULDBLOCK) return err;
        }
        if (now - since >= waitNs) return EWOULDBLOCK;
        std::this_thread::sleep_for(kLookAgain);
    }
}

// Test hook of WaitingSteps: the tickets held in the folder open on fd.
int CountMarked(int fd, off_t from, off_t to) {
    int n = 0;
    for (off_t at = FirstMarked(fd, from, to); at >= 0; at = FirstMarked(fd, at + 1, to)) ++n;
    return n;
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
    std::vector<HeldFolder>& held = Kept<HeldFolder>();
    const auto same = [&](const HeldFolder& h) { return h.folder.Is(st); };
    if (const auto it = std::find_if(held.begin(), held.end(), same); it != held.end()) {
        ++it->depth;
        ::close(fd);
        device_ = st.st_dev;
        inode_ = st.st_ino;
        locked_ = true;
        return;
    }
    const int err = TakeInTurn(fd, st, std::chrono::milliseconds(gWaitMs.load()));
    if (err != 0) {
        // Closed, the folder lets go of this step's place in line.
        ::close(fd);
        // The file system takes no such lock (ENOLCK, EOPNOTSUPP, a
        // network folder's EBADF): the step goes on without it.
        if (err == EWOULDBLOCK) refusal_ = FolderBusyText();
        return;
    }
    held.push_back(HeldFolder{{st.st_dev, st.st_ino}, fd, 1});
    device_ = st.st_dev;
    inode_ = st.st_ino;
    locked_ = true;
}

PutInPlaceLock::~PutInPlaceLock() {
    if (!locked_) return;
    // The outermost step of those that hold the folder lets go of it.
    std::vector<HeldFolder>& held = Kept<HeldFolder>();
    const auto it =
        std::find_if(held.begin(), held.end(), [&](const HeldFolder& h) { return h.folder.Is(device_, inode_); });
    if (it == held.end() || --it->depth > 0) return;
    // The holder's mark goes with the folder's closing, just after: a step
    // first in line that sees no mark finds the folder free.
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

int WaitingSteps(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    const int n = CountMarked(fd, 1, kHolderBase);
    ::close(fd);
    return n;
}

std::vector<std::int64_t> StepsPassedBy() {
    const std::lock_guard<std::mutex> passes(PassesMade().mutex);
    return PassesMade().tickets;
}

void SimulateFolderLockFailures(int count, int err) {
    gLockFailureError.store(err);
    gLockFailures.store(count > 0 ? count : 0);
}

}  // namespace platform
