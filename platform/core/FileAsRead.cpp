#include "platform/core/FileAsRead.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>

#include "platform/core/AsciiCase.h"
#include "platform/core/CodePage.h"
#include "platform/core/PutInPlaceLock.h"

namespace platform {

namespace {

// What every text of a file that was not read (whole) says of it.
constexpr const char* kNotRead = "could not be read";

}  // namespace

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

FileAsRead AsReadAt(const FileAsRead& read, const std::string& path) {
    return read.Any() && EqualsIgnoringAsciiCase(read.path, path) ? read : NothingReadAt(path);
}

FileAsRead FileSeenAt(const std::string& path, std::uint64_t maxBytes) {
    std::string why;
    const std::optional<FileSnapshot> snapshot = ReadFileSnapshot(path, maxBytes, &why);
    if (snapshot) return FileReadAs(path, *snapshot);
    if (why.empty()) return NothingReadAt(path);
    // Something is there that cannot be read: with no stamp, a check reads
    // its bytes, and finds it changed while it cannot.
    return FileAsRead{path, true, FileStamp{}, false, 0};
}

bool SaveFileAsRead(const std::string& path, std::string_view bytes, FileAsRead& read, std::string* error,
                    bool* changed) {
    if (changed) *changed = false;
    if (!read.Any() || !EqualsIgnoringAsciiCase(read.path, path)) {
        if (error) *error = NotReadBeforeSaveText(NameOf(path));
        return false;
    }
    bool changedSince = false;
    SafeFileWriter writer(path);
    writer.checkBeforePutInPlace([&] {
        // A folder at the name is no file changed since: it is never replaced.
        struct stat there;
        if (::lstat(path.c_str(), &there) == 0 && S_ISDIR(there.st_mode)) return SaveErrorText(EISDIR);
        if (StillAsRead(read, path)) return std::string();
        changedSince = true;
        return ChangedSinceReadText(NameOf(path));
    });
    if (!writer.write(bytes) || !writer.commit()) {
        if (changed) *changed = changedSince;
        if (error) *error = writer.error();
        return false;
    }
    // A file saved in place may be changed again within the clock step of the
    // save with its stamp kept: the next check looks at its bytes.
    read = FileAsRead{path, true, writer.committedStamp(), false, FileBytesHash(bytes)};
    return true;
}

bool RemoveFileAsRead(const FileAsRead& read, std::string* error, bool* changed) {
    if (changed) *changed = false;
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!read.Any()) return fail("no file was read, so none is removed");
    // The check and the removal are one step for every program of this
    // system, as a save's check and rename are.
    const PutInPlaceLock lock(read.path);
    if (!lock.refusal().empty()) return fail(lock.refusal());
    if (!StillAsRead(read, read.path)) {
        if (changed) *changed = true;
        return fail(ChangedSinceReadNotRemovedText(NameOf(read.path)));
    }
    lock.BeforePutInPlace();
    if (::unlink(read.path.c_str()) == 0 || errno == ENOENT) return true;
    return fail(SaveErrorText(errno));
}

namespace {

std::string ChangedElsewhereText(const std::string& fileName) {
    return PathInText(fileName) + " was changed since it was read (by another program or window)";
}

}  // namespace

std::string ChangedSinceReadText(const std::string& fileName) {
    return ChangedElsewhereText(fileName) + ", so it is not written over; it is read again as it is now";
}

std::string ReadAgainNothingLostText(const std::string& fileName) {
    return "is read again: " + ChangedElsewhereText(fileName) + "; nothing changed here is lost";
}

std::string ChangedSinceReadNotRemovedText(const std::string& fileName) {
    return PathInText(fileName) + " was changed since it was read (by another program or window), so it is not removed";
}

std::string NotReadBeforeSaveText(const std::string& fileName) {
    return PathInText(fileName) + " is not written over: what it holds was not read first";
}

std::string NotReadToEndText(const std::string& fileName) {
    const std::string finding = std::string(kNotRead) + " to its end";
    return fileName.empty() ? finding : PathInText(fileName) + " " + finding;
}

std::string NotReadToTheirEndText() { return std::string(kNotRead) + " to their end"; }

std::string NotReadText(const std::string& refusal, RefusalAs as) {
    if (refusal.empty()) return kNotRead;
    return as == RefusalAs::kParenthesised ? std::string(kNotRead) + " (" + refusal + ")"
                                           : std::string(kNotRead) + ": " + refusal;
}

}  // namespace platform
