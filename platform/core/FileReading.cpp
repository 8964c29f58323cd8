#include "platform/core/FileReading.h"

#include "platform/core/FileCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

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
    // The descriptor is closed on every way out, a buffer that cannot be
    // had (std::bad_alloc) included.
    std::string why;
    const FileDescriptor file(OpenFileForReading(path, maxBytes, &why));
    const int fd = file.get();
    if (fd < 0) return fail(why);
    struct stat st;
    if (::fstat(fd, &st) != 0) return fail(ReadErrorText(errno));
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
            if (n > 0 && done + static_cast<std::uint64_t>(n) > maxBytes)
                return fail(TooLargeText(done + static_cast<std::uint64_t>(n), maxBytes));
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
        if (n < 0) return fail(ReadErrorText(errno));
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
        if (done > maxBytes) return fail(TooLargeText(done, maxBytes));
    }
    bytes.resize(done);
    if (error) error->clear();
    if (stamp != nullptr) {
        // Taken after the read: a change made while the file was read shows
        // in the stamp, so the stamp never vouches for bytes it did not see.
        *stamp = ::fstat(fd, &st) == 0 ? StampOf(st) : FileStamp{};
    }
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
    if (std::string why = RefusalOf(st, maxBytes); !why.empty()) return why;
    // A regular file this program may not read (no read right for its user,
    // an access list): asked of the system for the rights the program runs
    // with, without opening the file.
    if (::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0) return ReadFailureText(errno);
    return {};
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

std::string ReadFileStart(const std::string& path, std::size_t count, std::uint64_t maxBytes) {
    const FileDescriptor file(OpenFileForReading(path, maxBytes));
    const int fd = file.get();
    if (fd < 0) return {};
    std::string head(count, '\0');
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd, head.data() + got, count - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    head.resize(got);
    return head;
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

}  // namespace platform
