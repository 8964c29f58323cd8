// The steps of system calls that the file readers and the safe writer share:
// a descriptor that closes itself, writing and copying whole runs of bytes,
// the stamp of what stat says, the system's words for an error.
#pragma once

#include "platform/core/FileReading.h"

#include <cstddef>
#include <string>

struct stat;

namespace platform {

// Owns an open descriptor (or -1) and closes it when it goes, on every path
// out of a function, an exception's included.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }

private:
    int fd_;
};

// Writes all of bytes to fd; false with errno set.
[[nodiscard]] bool WriteAll(int fd, const char* bytes, std::size_t size);
// Copies the file open on `from` into `to`: the whole file from its start
// (whole), or the rest from where it is read; false with errno set.
[[nodiscard]] bool CopyFileBytes(int from, int to, bool whole);

// The stamp of the file stat described.
FileStamp StampOf(const struct stat& st);
// The system's own words for err, starting in lower case (for a reason put
// after a file's name).
std::string SystemErrorText(int err);

}  // namespace platform
