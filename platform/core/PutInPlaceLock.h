// The lock around the one step of a data file's save (or removal) that must
// not be split: the check that the file is still the one its writer read,
// and the rename that puts the new file in place (or the removal). Two
// programs on one season folder that both passed the check before either
// renamed would both be told "saved", and the second rename would throw the
// first save away unseen; with the lock, the second one checks only after
// the first has put its file in place, and finds it changed.
//
// The lock is an advisory lock (flock) on the file's folder itself: it makes
// no file anywhere, and the system lets go of it when its process ends, a
// kill included. Every program of this system takes it around such a step
// and only there; readers take none (the rename keeps what they read whole).
// How long a step holds it:
// - a data file's save: the check and the rename (the new file is written
//   and synced before, the folder synced after), milliseconds; a removal:
//   the check and the removal;
// - an update of one entry of a shared list (a games list's entry for a
//   match, a team added to the teams list by an import) and a settings
//   file's write: the read of the file, the change, the writing of the new
//   file with its sync, and the rename, as one step, so that nothing another
//   program saves meanwhile is lost and no such update has to give up; the
//   sync makes this the longest step, a few milliseconds on a local disk.
//
// Waiting steps are served in turn, in the order they began to wait (the
// line is kept by the system, see PutInPlaceLock.cpp): a step waits for the
// steps before it, however often another program takes the lock again. A
// step is refused (FolderBusyText), writing nothing, only when one step held
// the lock for kPutInPlaceWait while it waited: a program stopped in the
// middle of one (a debugger, a suspended machine). A program stopped while
// it waited its turn is passed by, once: it costs the steps after it nothing
// more, and waits anew when it goes on. Where the folder's file system takes no
// such lock (a network folder, say), or the folder cannot be opened to lock
// it, the step goes on without it, as saves did before there was a lock.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// How long a step waits for one other program's step in the same folder (a
// wait for several steps before it in line may be longer).
inline constexpr std::chrono::milliseconds kPutInPlaceWait{5000};

// Why a save (or removal) waited for that in vain: "another program is saving
// in this folder and has not finished; try again". Nothing was written.
std::string FolderBusyText();

// Held from its making to its end around a step on the file at path, whose
// folder it locks. Steps of this process follow one another (threads wait
// their turn). A step made inside another one (the save of an entry update,
// a save in a test hook's pause) holds the lock already: it never waits for
// itself, and the folder stays locked until the outermost step ends.
class PutInPlaceLock {
public:
    explicit PutInPlaceLock(const std::string& path);
    ~PutInPlaceLock();
    PutInPlaceLock(const PutInPlaceLock&) = delete;
    PutInPlaceLock& operator=(const PutInPlaceLock&) = delete;

    // "" when the step may go on: the lock is held, or cannot be had on this
    // folder at all. Else why not (FolderBusyText), and the step writes and
    // removes nothing.
    const std::string& refusal() const { return refusal_; }

    // Called by the step once its check has passed, just before the rename
    // or the removal: what the test hook below asks for happens here.
    void BeforePutInPlace() const;

private:
    std::unique_lock<std::recursive_mutex> turn_;
    std::string path_;
    std::string refusal_;
    bool locked_ = false;  // the folder is locked by this lock (or the step it is inside)
    dev_t device_ = 0;  // the folder locked, when locked_
    ino_t inode_ = 0;
};

// Test hook: while set, every checked save and every removal of a data file
// calls pause with the file's path once its check has passed, the lock held,
// just before the file is put in place or removed. nullptr turns it off.
void PauseBeforePutInPlace(std::function<void(const std::string& path)> pause);
// Test hook: how long a step waits for the lock; a wait of 0 or less goes
// back to kPutInPlaceWait.
void SimulatePutInPlaceWait(std::chrono::milliseconds wait);
// Test hook: how many steps (of any program, this one included) wait their
// turn in folder now.
int WaitingSteps(const std::string& folder);
// Test hook: every step of another program that the steps of this one
// passed by as stopped in line, in the order passed, each by its place in
// line (the time it began to wait, in nanoseconds of the monotonic clock).
std::vector<std::int64_t> StepsPassedBy();
// Test hook: the next `count` locks find that the folder's file system takes
// no such lock (the system error `err`, ENOLCK by default) and go on
// without it. 0 turns it off.
void SimulateFolderLockFailures(int count, int err = ENOLCK);

}  // namespace platform
