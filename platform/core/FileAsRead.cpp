#include "platform/core/FileAsRead.h"

#include <functional>
#include <optional>

#include "platform/core/AsciiCase.h"

namespace platform {

std::size_t FileBytesHash(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

FileAsRead FileReadAs(const std::string& path, const FileSnapshot& snapshot) {
    return FileAsRead{path, true, snapshot.stamp, snapshot.settled, FileBytesHash(snapshot.bytes)};
}

FileAsRead NothingReadAt(const std::string& path) { return FileAsRead{path, false, FileStamp{}, false, 0}; }

FileAsRead BytesReadAt(const std::string& path, std::size_t bytesHash) {
    return FileAsRead{path, true, FileStamp{}, false, bytesHash};
}

bool StillAsRead(const FileAsRead& read, const std::string& path) {
    // Paths of the season folder are found ignoring case: a file made under
    // another case of the name since is the same file to the program.
    if (!read.Any() || !EqualsIgnoringAsciiCase(read.path, path)) return true;
    const std::optional<FileStamp> now = CurrentStamp(path);
    // A file removed since it was read is not written over: the save puts
    // the list back.
    if (!now || !read.present) return !now;
    if (read.settled && *now == read.stamp) return true;
    if (read.stamp.size >= 0 && now->size != read.stamp.size) return false;
    // The stamp cannot tell (a file changed within the clock step of its
    // read, or written by this program just now): the bytes do.
    const std::optional<std::string> bytes = ReadFileBytes(path);
    return bytes && FileBytesHash(*bytes) == read.hash;
}

bool WriteFileAsRead(const std::string& path, std::string_view bytes, FileAsRead& written, std::string* error) {
    FileStamp stamp;
    if (!AtomicWriteFileStamped(path, bytes, stamp, error)) return false;
    // A file saved in place may be changed again within the clock step of the
    // save with its stamp kept: the next check looks at its bytes.
    written = FileAsRead{path, true, stamp, false, FileBytesHash(bytes)};
    return true;
}

std::string ChangedSinceReadText(const std::string& fileName) {
    return fileName +
           " was changed since it was read (by another program or window), so it is not written over; it is read "
           "again as it is now";
}

}  // namespace platform
