// What another program (a second Moxtn on the same folder, a text editor)
// may do to a data file between its read by this program and the save or
// removal that follows: the table every save and removal of a data file is
// tried against. Header-only, for the test programs of every layer.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Dialogs.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

// Gives the file the modification time of hoursAhead hours from now: -1 (an
// hour ago) makes a read after it settled, 1 (an hour ahead) stands for a
// file changed within the clock step of its read, whose stamp cannot tell a
// later change.
inline void SetFileHoursAhead(const std::string& path, int hoursAhead) {
    struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 3600 * hoursAhead, 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) throw std::runtime_error("cannot set the time of " + path);
}

// Rewrites the file in place (same inode) with bytes, and gives it back the
// modification time it had: only its bytes tell it changed.
inline void RewriteInPlaceKeepingTime(const std::string& path, const std::string& bytes) {
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) throw std::runtime_error("cannot stat " + path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    struct timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
    if (!written || ::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        throw std::runtime_error("cannot rewrite " + path);
}

// The file's bytes with their first digit changed (a date in the head of
// every data file): the same size, still a file its reader reads whole.
inline std::string OtherDigit(std::string bytes) {
    for (char& c : bytes)
        if (std::isdigit(static_cast<unsigned char>(c))) {
            c = c == '9' ? '0' : static_cast<char>(c + 1);
            return bytes;
        }
    return bytes + "\r\n";
}

// Gives the file the time of a change within the clock step of the read
// that follows (see SetFileHoursAhead), as a file saved just before it is
// read: its stamp alone cannot tell a rewrite in place that keeps its size
// and time, so the check looks at its bytes. (A file read long after its
// last change and then rewritten so is told by nothing: that is the one
// change the check misses.)
inline void AsJustChanged(const std::string& path) {
    if (std::filesystem::exists(path)) SetFileHoursAhead(path, 1);
}

// Another program's save of the file: theirs written as a new file and
// renamed over the old one, as the programs' safe writers save.
inline void SavedByAnotherProgram(const std::string& path, const std::string& theirs) {
    WriteBytes(path + ".theirs", theirs);
    std::filesystem::rename(path + ".theirs", path);
}

struct OutsideChange {
    const char* what;
    bool fileWhenRead;  // a file is there when it is read (else nothing is)
    // Done by another program meanwhile; theirs is a whole file of the kind
    // (other than the one read) that it saves.
    std::function<void(const std::string& path, const std::string& theirs)> change;
    // The file is still the one read after it: a save goes ahead (a file
    // removed meanwhile is put back) and so does a removal.
    bool stillAsRead;
};

// Another program's save as a new file renamed over the old one, a rewrite
// in place keeping the size and the time (of a file read just after it
// changed: AsJustChanged), a removal, a file made where none was; and
// nothing at all, as the control.
inline const std::vector<OutsideChange>& OutsideChanges() {
    static const std::vector<OutsideChange> changes = {
        {"nothing changed", true, [](const std::string&, const std::string&) {}, true},
        {"renamed over (another program's save)", true, SavedByAnotherProgram, false},
        {"rewritten in place keeping its size and time", true,
         [](const std::string& path, const std::string&) {
             RewriteInPlaceKeepingTime(path, OtherDigit(ReadBytes(path)));
         },
         false},
        {"removed", true, [](const std::string& path, const std::string&) { std::filesystem::remove(path); }, true},
        {"made where none was", false,
         [](const std::string& path, const std::string& theirs) { WriteBytes(path, theirs); }, false},
    };
    return changes;
}

// The message boxes of a command or a run that another program acts beside:
// while the next box waits for the user (a question before a file is
// replaced or removed, a message in the middle of a run), meanwhile runs,
// once; every box is then answered by the boxes given (the test's scripted
// ones). Installed for its lifetime.
class BoxesWhileAnotherProgramActs : public MessageBoxes {
public:
    explicit BoxesWhileAnotherProgramActs(MessageBoxes& answers)
        : answers_(answers), previous_(SetMessageBoxes(this)) {}
    ~BoxesWhileAnotherProgramActs() override { SetMessageBoxes(previous_); }
    BoxesWhileAnotherProgramActs(const BoxesWhileAnotherProgramActs&) = delete;
    BoxesWhileAnotherProgramActs& operator=(const BoxesWhileAnotherProgramActs&) = delete;

    int Show(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon,
             int defaultButton) override {
        if (meanwhile) std::exchange(meanwhile, nullptr)();
        return answers_.Show(text, caption, buttons, icon, defaultButton);
    }
    std::function<void()> meanwhile;

private:
    MessageBoxes& answers_;
    MessageBoxes* previous_;
};

}  // namespace testsupport
