// Reading whole files (a regular file within the bound of its kind, and
// nothing else) and telling whether a file changed since it was read.
#pragma once

#include "platform/core/LargeBlocks.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace platform {

// ---- Reading files -----------------------------------------------------------

// Every reader takes a regular file only, and only up to a size that no real
// file of its kind comes near: a device such as /dev/zero never ends, a pipe
// waits for a writer that may never come, and a sparse file may claim
// terabytes. Each kind of file has its bound (named where its reader is, and
// listed in docs/decisions/reading-files.md); a reader that names none takes
// this one.
inline constexpr std::uint64_t kMaxReadBytes = std::uint64_t{1} << 30;

// Opens path for reading when it is a regular file of at most maxBytes;
// anything else is refused at once (a pipe is never waited on, a device never
// read). The descriptor, or -1 with *error (when given) saying why, for a
// message that names the file: "a folder", "not a regular file", "larger
// than a file of its kind can be (N bytes; at most M)" or the system's reason
// ("permission denied"). The reason is empty when there is nothing at path
// (no file, or a link to none): a missing file is each reader's own affair.
int OpenFileForReading(const std::string& path, std::uint64_t maxBytes = kMaxReadBytes, std::string* error = nullptr);
// The reason OpenFileForReading would give for path without opening it
// (nothing that is not a regular file is ever opened, so a pipe never
// blocks): "" when it is a regular file of at most maxBytes that the program
// may read, or there is nothing there; "permission denied" for a file the
// program's user may not read.
std::string ReadRefusal(const std::string& path, std::uint64_t maxBytes = kMaxReadBytes);
// Short text for a system error number of a read ("permission denied",
// "input/output error", ...).
std::string ReadErrorText(int err);

// Whole file as bytes; std::nullopt (and *error, when given, saying why as
// above) when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path, std::uint64_t maxBytes = kMaxReadBytes,
                                         std::string* error = nullptr);
// The same into bytes, whose memory is used again: a reader that reads file
// after file into one buffer allocates only when a file is larger than any
// before. False (and bytes empty) when the file cannot be read.
bool ReadFileInto(const std::string& path, std::string& bytes, std::uint64_t maxBytes = kMaxReadBytes,
                  std::string* error = nullptr);
// The same into memory of large blocks (for a large file that is kept whole).
bool ReadFileInto(const std::string& path, LargeString& bytes, std::uint64_t maxBytes = kMaxReadBytes,
                  std::string* error = nullptr);
// The first count bytes of a file (fewer when it is shorter): for telling a
// file's kind or size from its head. Empty when it cannot be read.
std::string ReadFileStart(const std::string& path, std::size_t count, std::uint64_t maxBytes = kMaxReadBytes);

// ---- Telling whether a file changed ----------------------------------------------

// What the file system says about a file's content: device, inode, size and
// modification time to the nanosecond. A program that rewrites the file in
// place changes the time (and usually the size); one that saves through a
// temporary file renamed over it changes the inode as well.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t mtimeSec = 0;
    std::int64_t mtimeNsec = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path as it is now; std::nullopt when there is no
// regular file there.
std::optional<FileStamp> CurrentStamp(const std::string& path);

// Whether the stamp of a file, taken once a read that began at readStart was
// done, still describes what was read when it is found again later: the
// file's time lies a whole step of the file system's clock before the read
// began, so any later change gives the file another time. A file changed
// within the step of its read (when a second change could keep the same
// stamp) is not settled. The step is told from the time itself: a file
// system that keeps whole seconds (two on FAT) or hundredths leaves the
// digits below its step zero; one that keeps nanoseconds hardly ever does.
// The one rule of every reader that serves a file's content again on the
// strength of its stamp.
bool StampSettled(const FileStamp& stamp, const struct timespec& readStart);

// Whole file as bytes, with the stamp of the file taken once the bytes were
// read. settled is true only when the file's time lies before the moment
// the read began: a file changed within the file system's clock step of the
// read (when a second change could leave the same stamp) or while it was
// read is not settled, and its bytes must not be served again on the strength
// of the stamp alone.
struct FileSnapshot {
    std::string bytes;
    FileStamp stamp;
    bool settled = false;
};
std::optional<FileSnapshot> ReadFileSnapshot(const std::string& path, std::uint64_t maxBytes = kMaxReadBytes,
                                             std::string* error = nullptr);
// The same into snapshot, whose memory is used again (as ReadFileInto).
bool ReadFileSnapshotInto(const std::string& path, FileSnapshot& snapshot, std::uint64_t maxBytes = kMaxReadBytes,
                          std::string* error = nullptr);

}  // namespace platform
