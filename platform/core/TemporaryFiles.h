// The hidden temporary files of saves: their names, making one, reading a
// name back, and removing those a crash left behind.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The hidden name a save gives its temporary file beside `name` in `folder`:
// "." + name + ".moxtn-tmp" + the id of the writing process + "_" + a number
// (a name too long to take that is replaced by "moxtn"). Every save of the
// programs names its temporary file so: the mark tells it from a user's
// file, the name from the files of other folders, and the process id tells a
// later run whether the file's writer is gone.
std::string HiddenTemporaryPath(const std::string& folder, const std::string& name);
// Creates the file at a new hidden name beside `name` in `folder`
// (HiddenTemporaryPath), exclusively: never an existing file, never through a
// link. Its permission bits are perms less the umask. Returns its descriptor
// (write only), and its path in tempPath; -1 with errno set when it cannot.
[[nodiscard]] int CreateHiddenTemporaryFile(const std::string& folder, const std::string& name, unsigned perms,
                                            std::string& tempPath);

// What a name of a temporary file says: the name of the file it was to
// become, and the writing process. Only names of the form
// HiddenTemporaryPath gives are read: a name without the mark is a user's,
// whatever it looks like.
struct TemporaryFileName {
    std::string target;
    long process = 0;
};
std::optional<TemporaryFileName> ParseTemporaryFileName(std::string_view name);
// The id of the writing process a temporary file's name carries; 0 for any
// other name.
long TemporaryFileProcess(std::string_view name);
// Removes from folder the temporary files of its saves that a crash (between
// naming the file and putting it in place) left behind: a plain file whose
// name is a temporary file's named after one of ownFiles, the files the
// program saves in that folder (patterns with "*" and "?" compared
// ignoring ASCII case, or exact names with exactNames), whose writing process
// is gone, or is this one and the file is older than the process. Every other
// entry stays: a look-alike name of a file the program does not write there,
// a file of a process that still runs, links and folders. Returns the number
// of files removed.
int RemoveLeftoverTemporaryFiles(const std::string& folder, const std::vector<std::string>& ownFiles,
                                 bool exactNames = false);

// Test hook: the time the cleanup of leftover temporary files takes for the
// start of this process; std::nullopt goes back to the real one.
void SimulateProcessStart(std::optional<struct timespec> at);

}  // namespace platform
