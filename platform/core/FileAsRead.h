// What a window or a list keeps of the file it read, so that its save can
// first tell whether the file is still the one it read. Another program on
// the same season folder, or another window of this one, may have saved the
// file meanwhile; writing over it would throw that save away unseen, so such
// a save writes nothing and the caller reads the file again. The check is
// part of the save itself: the writer of a data file (SaveFileAsRead) takes
// what was read of it and makes the check just before the safe writer puts
// the new file in place; a run that removes a data file does so through
// RemoveFileAsRead. The check and the rename (or the removal) are one step
// under the folder's lock (PutInPlaceLock.h), so no other program of this
// system puts a file there between them; reading takes no lock.
//
// A file is the one read when its stamp (device, inode, size, modification
// time to the nanosecond) is unchanged and the stamp was settled when the
// file was read (platform::StampSettled); otherwise when its bytes still
// hash to what was read or written.
#pragma once

#include <cstddef>
#include <cstdint>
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

// What read tells of the file at path: read itself when it is of that file
// (paths compared ignoring case), else that nothing was read there. A list or
// a match read from one file and saved as another makes the other anew.
FileAsRead AsReadAt(const FileAsRead& read, const std::string& path);

// What is at path now, for a caller that is about to replace or remove it
// without reading it otherwise (the user agreed to replace it, a run
// replaces whatever it finds): its snapshot, nothing there, or a file that
// cannot be read (no later check finds it unchanged).
FileAsRead FileSeenAt(const std::string& path, std::uint64_t maxBytes = kMaxReadBytes);

// Saves a data file: bytes to path through the safe writer, over the file
// the caller read as read: what it read there (FileReadAs, BytesReadAt, or
// what its last save wrote), or NothingReadAt(path) for a file it makes
// new. The file must still be the one read (StillAsRead); that is checked
// once the new bytes are on disk, just before they are put in place, the
// check and the rename under the folder's lock (PutInPlaceLock). On
// success read describes the new file, which is what the caller has read
// from then on. False, with *error (when given) saying why, when the write
// failed; when the file was changed since it was read (*changed set, when
// given; ChangedSinceReadText): nothing is written; when the lock could not
// be had in time (FolderBusyText): nothing is written, and the file is not
// read again; and when read is of no file or of another one
// (NotReadBeforeSaveText): a save that does not say what it replaces is
// refused.
[[nodiscard]] bool SaveFileAsRead(const std::string& path, std::string_view bytes, FileAsRead& read,
                                  std::string* error = nullptr, bool* changed = nullptr);

// Removes a data file the caller read as read, when it is still the one
// read, the check and the removal under the folder's lock: true when it is
// gone (also when it was gone already). False, the file left as it is, with
// *error (when given) saying why: it was changed, replaced or made since it
// was read (*changed set, when given; ChangedSinceReadNotRemovedText), the
// lock could not be had in time (FolderBusyText), read is of no file, or the
// system refused (its reason).
[[nodiscard]] bool RemoveFileAsRead(const FileAsRead& read, std::string* error = nullptr, bool* changed = nullptr);

// The texts below name a file as a path of a text (PathInText).
//
// Why a save did not write a file changed since it was read, which its
// reader then reads again: "<name> was changed since it was read (by another
// program or window), so it is not written over; it is read again as it is
// now".
std::string ChangedSinceReadText(const std::string& fileName);
// What a window that held no change of its own (its changes all saved, or
// none made) says when its save found the file changed and read it again,
// after the name of what it shows: "is read again: <name> was changed since
// it was read (by another program or window); nothing changed here is lost".
std::string ReadAgainNothingLostText(const std::string& fileName);
// Why a run did not remove a file changed since it was read: "<name> was
// changed since it was read (by another program or window), so it is not
// removed".
std::string ChangedSinceReadNotRemovedText(const std::string& fileName);
// Why a save that was not told what was read of its file is refused:
// "<name> is not written over: what it holds was not read first".
std::string NotReadBeforeSaveText(const std::string& fileName);
// What is said of a file whose reader stopped before its end (cut short, or
// damaged so that what followed could not be read): "<name> could not be
// read to its end"; without a name, "could not be read to its end", for a
// text that names the file before it.
std::string NotReadToEndText(const std::string& fileName = {});
// The same of many files: "could not be read to their end".
std::string NotReadToTheirEndText();
// Where a reader's refusal stands after "could not be read": in parentheses,
// or after ": " in a text that stands in parentheses itself (a run's "M3
// (could not be read: not a regular file)").
enum class RefusalAs { kParenthesised, kAfterColon };
// What is said, after its name, of a file a reader refused (a folder, a
// pipe, a file too large) or that could not be read whole: "could not be
// read", then the refusal when there is one ("could not be read (a
// folder)").
std::string NotReadText(const std::string& refusal = {}, RefusalAs as = RefusalAs::kParenthesised);

}  // namespace platform
