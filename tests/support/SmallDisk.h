// A folder on a small file system of its own, for saves that find the disk
// full as a user's would: a tmpfs mounted over an empty folder for the life
// of the object, filled up to a given number of free bytes. Mounting needs
// the right to (root, as the tests run in the build container); without it
// the object says why and the test is skipped with that reason.
// Header-only; the program's platform layer is linked beside it.
#pragma once

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/SafeWriter.h"

namespace testsupport {

class SmallDisk {
public:
    // Mounts a file system of `bytes` bytes over folder (made when missing).
    explicit SmallDisk(const std::string& folder, std::size_t bytes = 64 * 1024) : folder_(folder) {
        std::filesystem::create_directories(folder_);
        const std::string size = "size=" + std::to_string(bytes);
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, size.c_str()) != 0)
            why_ = "cannot mount a small file system: " + std::string(std::strerror(errno));
        else
            mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    // Why it could not be mounted.
    const std::string& why() const { return why_; }
    const std::string& folder() const { return folder_; }

    // Fills the disk with a file "filler" so that about `left` bytes stay
    // free; Empty() removes it again. The files the saves so far replaced are
    // given back first (the safe writer lets go of them in the background),
    // so no room comes free after the count.
    void LeaveFree(std::size_t left) {
        platform::WaitForFolderSyncs();
        struct statvfs st {};
        if (::statvfs(folder_.c_str(), &st) != 0) return;
        const std::size_t free = static_cast<std::size_t>(st.f_bavail) * st.f_frsize;
        if (free <= left) return;
        std::ofstream(folder_ + "/filler", std::ios::binary | std::ios::app) << std::string(free - left, 'f');
    }
    void Empty() { std::filesystem::remove(folder_ + "/filler"); }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace testsupport
