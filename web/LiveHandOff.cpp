// The hand-off file, the uploader start and the browser fallback.
#include "web/LiveHandOff.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/StrUtils.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "season/OwnFiles.h"
#include "web/LivePages.h"

namespace {

// Other users may write: the group's or everyone's write bit.
constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;

// Plain char may be signed, so a byte such as 0xE9 could read as -23 and pass for a control
// character. As unsigned it is 233 and is accepted; tab (9), CR (13) and 127 are still caught.
bool HasControlChar(const std::string& text) {
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) return true;
    }
    return false;
}

LiveOutcome OpenPage(const std::string& path) {
    return OpenDocumentOrSay(path) ? LiveOutcome::BrowserOpened : LiveOutcome::BrowserNotOpened;
}

// Writes the live page; one that cannot be written is named in a message
// with the reason, and nothing is sent or opened.
[[nodiscard]] bool WritePageOrSay(MoxtnGame& match, const LivePageOptions& options) {
    std::string why;
    if (WriteLiveUpdatePage(match, options, &why)) return true;
    ShowMessage("Cannot write the live update page " + PathInText(LivePagePath()) + ": " + why + ".");
    return false;
}

}  // namespace

// The values are placed by position, so their order here must follow the members of FtpFields.
// Swapping two members there would still compile and put, say, the password in the userid.
FtpFields TrimFtpFields(const FtpFields& f) {
    return {std::string(StrTrimBlanks(f.host)), std::string(StrTrimBlanks(f.userid)),
            std::string(StrTrimBlanks(f.password)), std::string(StrTrimBlanks(f.directory))};
}

std::string CheckFtpFields(const FtpFields& f) {
    // Pairs each value with the words the message uses for it. Only the name goes into the
    // message, so a refused password is not shown on the screen.
    const std::pair<const char*, const std::string*> fields[] = {
        {"host name", &f.host}, {"userid", &f.userid}, {"password", &f.password}, {"directory", &f.directory}};
    for (const auto& [name, value] : fields)
        if (HasControlChar(*value))
            return Format("The FTP %s holds a line break or another control character.  The live update is not sent.",
                          name);
    return {};
}

std::string CheckHandOffFolder(const std::string& folder) {
    struct stat st;
    // The stat call comes first, so st is read only once it has been filled in. A folder of mode
    // 0755 passes the last test (0755 & 0022 is 0), while 0775 leaves 0020 and is refused.
    const bool ok = ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
                    (st.st_mode & kOthersWrite) == 0;
    if (ok) return {};
    return Format(
        "The uploader folder %s must be a folder of yours that other users cannot write to.  The live update is not "
        "sent.",
        PathInText(folder).c_str());
}

std::string CheckUploaderProgram(const std::string& program) {
    struct stat prog, dir;
    // The folder counts as much as the file, because whoever can write to a folder can put another
    // file at the program's name. Each stat result is read only after its own call succeeded. Who
    // owns the folder is tested by CheckHandOffFolder.
    const bool ok = ::stat(program.c_str(), &prog) == 0 && S_ISREG(prog.st_mode) &&
                    (prog.st_mode & kOthersWrite) == 0 && ::stat(platform::FolderOf(program).c_str(), &dir) == 0 &&
                    (dir.st_mode & kOthersWrite) == 0;
    if (ok) return {};
    return Format(
        "The uploader %s is not started: other users could change it or its folder.  The live update is not sent.",
        PathInText(program).c_str());
}

// Each value fills the rest of its line with no quoting, so a line break inside one would start a
// new setting. That is why SendLiveUpdate runs CheckFtpFields before it builds this text.
std::string HandOffText(const std::string& localDir, const FtpFields& f) {
    return Format("[Config]\r\nLocalDir=%s\r\nRemoteHost=%s\r\nRemoteUser=%s\r\nRemotePass=%s\r\nRemoteDir=%s\r\n",
                  localDir.c_str(), f.host.c_str(), f.userid.c_str(), f.password.c_str(), f.directory.c_str());
}

bool WriteHandOffFile(const std::string& folder, const std::string& text, std::string* error) {
    // A hand-off file left by a run that crashed holds the password: gone.
    platform::RemoveLeftoverTemporaryFiles(folder, HandOffFolderFiles(), true);
    // Readable by the user alone from its first byte, whatever stood at the
    // name before; a link there is replaced, never followed.
    platform::SafeFileWriter writer(platform::JoinPath(folder, kHandOffFileName),
                                    platform::SafeFileWriter::Mode::Binary, platform::SafeFileWriter::Naming::Unnamed,
                                    0600);
    // The commit is tried only after the whole text was written, so a failed write does not put a
    // partial file at the final name.
    if (writer.write(text) && writer.commit()) return true;
    if (error) *error = writer.error();
    return false;
}

// The checks, the program path and the hand-off path all start from this one folder, so the folder
// that is checked is also the one that is written to.
std::string UploaderFolder() { return platform::FtpHandOffDir(); }
std::string UploaderProgram() { return platform::JoinPath(UploaderFolder(), "moxftp"); }
std::string HandOffPath() { return platform::JoinPath(UploaderFolder(), kHandOffFileName); }

LiveOutcome SendLiveUpdate(MoxtnGame& match, const LivePageOptions& options, const FtpFields& typed) {
    // The page comes first because both ways on need it: the uploader sends its folder and the
    // browser opens it.
    if (!WritePageOrSay(match, options)) return LiveOutcome::PageNotWritten;
    const std::string program = UploaderProgram();
    const FtpFields fields = TrimFtpFields(typed);
    std::error_code ec;
    // With the error code passed in, exists does not throw, and a path that cannot be examined
    // counts as a missing program. The host is tested after trimming, so one made of blanks is
    // empty too. This way out writes no hand-off file and checks no fields.
    if (!std::filesystem::exists(program, ec) || fields.host.empty()) {
        ShowMessage(
            "Cannot transmit the live match update -- either MoxFtp is not installed, or the FTP host name is not "
            "entered.  Showing the live update page in a browser instead.");
        return OpenPage(LivePagePath());
    }
    // All three checks run while the list is built; the loop then shows only the first refusal, in
    // the order program, fields, folder. A second problem therefore appears on the next press,
    // once the first is cured.
    for (const std::string& refusal :
         {CheckUploaderProgram(program), CheckFtpFields(fields), CheckHandOffFolder(UploaderFolder())}) {
        if (!refusal.empty()) {
            ShowMessage(refusal);
            return LiveOutcome::Refused;
        }
    }
    std::string why;
    // This has to be finished before the program is started, since the uploader reads the file to
    // learn what to send and where.
    if (!WriteHandOffFile(UploaderFolder(), HandOffText(LiveFolder(), fields), &why)) {
        ShowMessage("Cannot write the hand-off file " + PathInText(HandOffPath()) + ": " + why +
                    ".  The live update is not sent.");
        return LiveOutcome::HandOffNotWritten;
    }
    // UploaderStarted means only that the program was launched. It runs detached, so the outcome
    // does not tell whether the files arrived.
    if (GetProcesses().StartDetached(program, {"-m", "-q"}, "")) return LiveOutcome::UploaderStarted;
    ShowMessage(ErrorRunningMessage(program));
    return LiveOutcome::UploaderNotStarted;
}

// Needs no FTP fields and touches neither the uploader nor its folder; the page is written afresh
// before it is opened.
LiveOutcome ViewLiveUpdate(MoxtnGame& match, const LivePageOptions& options) {
    if (!WritePageOrSay(match, options)) return LiveOutcome::PageNotWritten;
    return OpenPage(LivePagePath());
}
