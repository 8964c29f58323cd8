// What the test program's syncs and renames act on. The platform tests
// interpose fsync, fdatasync, syncfs, rename and link (SyncCalls.cpp): each
// call goes on to the system as it would, and while a recording is open it
// is noted with the file it acts on, so a test can tell whether a saved
// file's bytes were really synced before the file was put in place (a test
// hook that stands in for the sync cannot show that).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synccalls {

struct Call {
    enum class Kind {
        SyncFile,  // fsync or fdatasync of the file
        SyncFileSystem,  // syncfs of the file system the device names
        PutInPlace,  // rename or link of the file to path
    };
    Kind kind;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;  // 0 for SyncFileSystem
    std::string path;  // PutInPlace: where the file was put
};

// Notes the calls of every thread from its making until Calls() or its end.
class Recording {
public:
    Recording();
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
    // The calls noted so far, in order; the recording goes on.
    std::vector<Call> Calls() const;
};

// What is wrong with how a file came to be at path: "" when it was put
// there at least once and each time its bytes (or its file system) had been
// synced before, else which placement was not.
std::string UnsyncedPlacement(const std::vector<Call>& calls, const std::string& path);

}  // namespace synccalls
