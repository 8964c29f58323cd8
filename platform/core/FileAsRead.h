// What a window or a list keeps of the file it read, so that its save can
// first tell whether the file is still the one it read. Another program on
// the same season folder, or another window of this one, may have saved the
// file meanwhile; writing over it would throw that save away unseen, so such
// a save writes nothing and the caller reads the file again. No lock is
// taken: the check is made just before the safe writer puts the new file in
// place.
//
// A file is the one read when its stamp (device, inode, size, modification
// time to the nanosecond) is unchanged and the stamp was settled when the
// file was read (platform::StampSettled); otherwise when its bytes still
// hash to what was read or written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Files.h"

namespace platform {

struct FileAsRead {
    std::string path;  // the file read or written; "" when none was
    bool present = false;  // a file was there (else there was nothing at path)
    FileStamp stamp;  // its stamp, when known (size -1: not known)
    bool settled = false;  // the stamp alone tells the file
    std::size_t hash = 0;  // of its bytes, when present

    bool Any() const { return !path.empty(); }
};

// The hash FileAsRead keeps of a file's bytes.
std::size_t FileBytesHash(std::string_view bytes);

// What a reader of the file at path saw: the snapshot read; nothing there;
// or bytes of that hash (FileBytesHash) whose stamp is not known.
FileAsRead FileReadAs(const std::string& path, const FileSnapshot& snapshot);
FileAsRead NothingReadAt(const std::string& path);
FileAsRead BytesReadAt(const std::string& path, std::size_t bytesHash);

// Whether the file at path may be saved over by the reader that kept read:
// true when read is of another file (or of none: the caller read nothing
// from path), when the file is still the one read, and when there is no
// file there now (nothing is written over). False when it was changed,
// replaced, or created since (for a file that was missing), or cannot be
// read to tell.
bool StillAsRead(const FileAsRead& read, const std::string& path);

// Saves bytes to path through the safe writer (AtomicWriteFileStamped); on
// success written describes the new file, which is what the caller has read
// from then on. False, with *error (when given) saying why, when it failed.
[[nodiscard]] bool WriteFileAsRead(const std::string& path, std::string_view bytes, FileAsRead& written,
                                   std::string* error = nullptr);

// Why a save did not write a file changed since it was read, which its
// reader then reads again: "<name> was changed since it was read (by another
// program or window), so it is not written over; it is read again as it is
// now".
std::string ChangedSinceReadText(const std::string& fileName);

}  // namespace platform
