// A text file made in memory and saved only when its bytes differ from the
// file in place.
#pragma once

#include "platform/core/SafeWriter.h"

#include <cstdio>
#include <string>

namespace platform {

// A text file ("\n" written as "\r\n") made in memory and saved by commit()
// through SafeFileWriter, unless the file in place holds exactly the same
// bytes already: that one is left as it is, with no new file, sync or
// rename. Only a regular file at the name itself is compared, opened without
// waiting (a pipe there is never read, and is refused). Made again with the same content (a web page of an unchanged
// match), a file costs a read. The stream is null when the target's folder
// cannot take a new file; error() says why.
class TextFileUpdate {
public:
    // folderReady: the caller has found the folder ready for new files
    // (FolderTakesFiles) and it is not looked at again.
    explicit TextFileUpdate(std::string path, bool folderReady = false);
    ~TextFileUpdate();
    TextFileUpdate(const TextFileUpdate&) = delete;
    TextFileUpdate& operator=(const TextFileUpdate&) = delete;

    std::FILE* file() const { return file_; }
    // Puts the file in place (or leaves the same one there); true on
    // success. Called once. With a batch, a file that must be written is
    // handed to it (true: its temporary file was written) and goes in place
    // at the batch's Commit().
    [[nodiscard]] bool commit(SafeFileBatch* batch = nullptr);
    // After a successful commit(): true when the file in place was kept.
    bool unchanged() const { return unchanged_; }
    const std::string& error() const { return error_; }

private:
    std::string path_;
    // The text as written, in a buffer of the thread's own that goes back to
    // it once the file is done, for the next file's text.
    std::string* text_ = nullptr;
    std::FILE* file_ = nullptr;
    bool unchanged_ = false;
    std::string error_;
};

}  // namespace platform
