// Another program in the middle of a save in a folder, for the tests of
// what a save of this one does meanwhile: it holds the folder's lock
// (platform::PutInPlaceLock) for as long as it lives, and the saves of the
// test wait for it only a moment before they are refused. Header-only.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "platform/core/PutInPlaceLock.h"

namespace testsupport {

class FolderHeldByAnotherProgram {
public:
    explicit FolderHeldByAnotherProgram(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // Its own open of the folder: a lock this program's saves do not hold.
        if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (fd_ >= 0) ::close(fd_);
            throw std::runtime_error("cannot hold the folder " + folder);
        }
        platform::SimulatePutInPlaceWait(std::chrono::milliseconds(50));
    }
    ~FolderHeldByAnotherProgram() { LetGo(); }
    FolderHeldByAnotherProgram(const FolderHeldByAnotherProgram&) = delete;
    FolderHeldByAnotherProgram& operator=(const FolderHeldByAnotherProgram&) = delete;

    // The other program's save is over.
    void LetGo() {
        if (fd_ < 0) return;
        ::close(fd_);
        fd_ = -1;
        platform::SimulatePutInPlaceWait(std::chrono::milliseconds(0));
    }

private:
    int fd_;
};

}  // namespace testsupport
