/*
 * Loops and conversions over POSIX calls: the copy hands each block it reads to the write loop,
 * and both leave errno as the failing call set it, ready for SystemErrorText.
 */
#include "platform/core/FileCalls.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "platform/core/AsciiCase.h"

namespace platform {

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

bool WriteAll(int fd, const char* bytes, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        // A write may take only part: with 60 of 100 bytes taken, the next call starts at byte 60
        // and asks for 40.
        const ssize_t put = ::write(fd, bytes + done, size - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

bool CopyFileBytes(int from, int to, bool whole) {
    char buffer[65536];
    for (off_t at = 0;;) {
        // pread uses its own offset, so a descriptor standing at its end after writing is still
        // copied from byte 0.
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

FileStamp StampOf(const struct stat& st) {
    FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::int64_t>(st.st_size);
    stamp.mtimeSec = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    stamp.mtimeNsec = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    return stamp;
}

std::string SystemErrorText(int err) {
    std::string text = std::strerror(err);
    // Only the first letter is lowered; capitals further on stay.
    if (!text.empty()) text[0] = AsciiLower(text[0]);
    return text;
}

}  // namespace platform
