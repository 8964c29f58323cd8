/*
 * Copies the files of one folder into another, as a backup or as a restore, with the user choosing
 * the folder and deciding what happens when a file fails. Backup and Restore settle their
 * questions first and then go through Begin, CopyFiles and End, so a refusal leaves the counters
 * of the last run untouched. CopyFiles hands one name at a time to CopyFileReplacing, which fills
 * a temporary file and renames it over the target. The flags and counters that Begin resets and
 * CopyFiles updates decide the outcome. Cancelling works through the cancelled flag, which the
 * loop reads between files.
 */
#include "frame/FolderCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/Files.h"
#include "common/GalList.h"
#include "frame/MainSettings.h"
#include "frame/MoxConfiguration.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"

namespace fs = std::filesystem;

namespace {

// The listing rounds sizes up to units of this many bytes and BackupNeededKB multiplies the units
// back, so both have to use the same constant.
constexpr std::uint64_t kClusterBytes = 512;

template <typename... Args>
std::string Format(const char* format, Args... args) {
    // The first pass writes nothing and returns the length needed; the second fills a string of
    // that length. Its size + 1 lets snprintf put its terminator on the string's own. An empty
    // result and a format error both come back as an empty string.
    const int n = std::snprintf(nullptr, 0, format, args...);
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    std::snprintf(out.data(), out.size() + 1, format, args...);
    return out;
}

int WriteAll(int fd, const char* data, std::size_t size) {
    // write() may take fewer bytes than offered, so the loop moves on by what was taken until
    // nothing is left. A call interrupted by a signal before it wrote anything is repeated, not
    // reported.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Copies the open source into the open target; 0 or the error number.
int CopyBytes(int in, int out) {
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (const int error = WriteAll(out, buffer.data(), static_cast<std::size_t>(n))) return error;
    }
}

// The saves' hidden temporary name, so that a copy cut off by a crash is
// cleared away as theirs are.
std::string TemporaryNameFor(const std::string& to) {
    return platform::HiddenTemporaryPath(platform::FolderOf(to), platform::NameOf(to));
}

}  // namespace

// ---------------------------------------------------------------- listings

std::vector<std::string> FolderFiles::Names() const {
    std::vector<std::string> names;
    names.reserve(files.size());
    for (const FolderFile& f : files) names.push_back(f.name);
    return names;
}

FolderFiles ListFolderFiles(const std::string& dir) {
    FolderFiles result;
    GalList list;
    GalListInit(&list);
    ListDirectory(dir.c_str(), "*.*", &list);
    for (int i = 0; i < GalListCount(&list); ++i) {
        const auto* entry = static_cast<const DirListEntry*>(GalListItem(&list, i));
        FolderFile file{entry->name, 0};
        // The listing's own size stops at 2 GB; the file system's does not.
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(platform::JoinPath(dir, file.name), ec);
        // If the file system gives no size, the size from the listing entry stands in, so the file
        // still counts towards the totals.
        file.size = ec ? static_cast<std::uint64_t>(entry->size) : static_cast<std::uint64_t>(size);
        result.bytes += file.size;
        // Rounds up per file, not over the sum: a file of 513 bytes takes (513 + 511) / 512 = 2
        // units, one of 512 takes 1 and an empty one takes 0.
        result.clusters += (file.size + kClusterBytes - 1) / kClusterBytes;
        result.files.push_back(std::move(file));
    }
    GalListFree(&list);
    return result;
}

std::string FolderFilesInfo(const FolderFiles& files) {
    return Format("%lld files, %llu bytes", static_cast<long long>(files.Count()),
                  static_cast<unsigned long long>(files.bytes));
}

std::int64_t BackupNeededKB(std::uint64_t clusters) {
    // Thousands of bytes plus 5 percent, in whole numbers: 1000 units are 512000 bytes, so 512,
    // and 512 * 5 / 100 = 25 on top gives 537.
    const auto kb = static_cast<std::int64_t>(clusters * kClusterBytes / 1000);
    return kb + kb * 5 / 100;
}

std::string DropTrailingSeparator(std::string dir) {
    // Takes off one separator at most. The root "/" becomes empty, which still works where "/" and
    // a name are appended to it.
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir;
}

bool IsSameFolder(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ea;
    std::error_code eb;
    // Canonical paths resolve links and "..", so two spellings of one folder compare equal. A
    // folder that does not exist gives an error, and the answer is then false.
    const fs::path ca = fs::canonical(a, ea);
    const fs::path cb = fs::canonical(b, eb);
    return !ea && !eb && ca == cb;
}

// ---------------------------------------------------------------- one file

int CopyFileReplacing(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    struct stat st {};
    if (::fstat(in, &st) != 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    const std::string temp = TemporaryNameFor(to);
    // O_EXCL makes the open fail if the temporary name is already there instead of writing into
    // that file. The mode 0600 keeps the unfinished copy private to the user until fchmod gives it
    // the source's permissions.
    const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        // The error number is kept before close(), which may overwrite errno.
        const int error = errno;
        ::close(in);
        return error;
    }
    int error = CopyBytes(in, out);
    ::close(in);
    if (!error && ::fchmod(out, st.st_mode & 07777) != 0) error = errno;
    if (!error) {
        // The times are set after the last write, since writing would move the modification time
        // on again.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        if (::futimens(out, times) != 0) error = errno;
    }
    // The data is forced to disk before the rename, so that the target's name does not come to
    // stand for contents a crash could still lose. The close below runs even after an earlier
    // error, but its own error counts only if there was none before.
    if (!error && ::fsync(out) != 0) error = errno;
    if (::close(out) != 0 && !error) error = errno;
    if (!error && ::rename(temp.c_str(), to.c_str()) != 0) error = errno;
    // Never leave a half-copied file behind.
    if (error) ::unlink(temp.c_str());
    return error;
}

std::string SystemErrorText(int error) { return std::strerror(error); }

// ---------------------------------------------------------------- INI

std::string LastBackupFolder() { return gConfig.ProgramIniReadPath("Backup", "Directory", platform::BackupDir()); }

bool SaveLastBackupFolder(const std::string& dir) {
    std::string error;
    if (gConfig.ProgramIniWrite("Backup", "Directory", dir, &error)) return true;
    ReportSettingsNotSaved(gConfig.programIniPath, error);
    return false;
}

// ---------------------------------------------------------------- runs

MoxFolderCopy::MoxFolderCopy(Kind kind) : freeKB(DiskFreeKB), kind(kind) {}

// Clears what the last run left, because CopyFiles adds to the counters and the outcome is read
// from them. A cancelled flag left standing would end the loop before its first file.
void MoxFolderCopy::Begin(std::int64_t total) {
    running = true;
    cancelled = false;
    failed = false;
    copied = 0;
    skipped = 0;
    if (view.runStarted) view.runStarted(total);
}

void MoxFolderCopy::End() {
    running = false;
    if (view.runEnded) view.runEnded();
    if (view.status) view.status(statusText);
}

MoxFolderCopy::Outcome MoxFolderCopy::Backup(const std::string& sourceDir, const std::vector<std::string>& names,
                                             std::int64_t neededKB) {
    std::string dest = LastBackupFolder();
    // The per-user backup folder is made the first time, so the chooser
    // opens in it.
    if (dest == platform::BackupDir()) {
        std::error_code ec;
        fs::create_directories(dest, ec);
    }
    ShowMessage("Select the directory to backup your files 'TO'");
    if (!gConfig.BrowseForDirectory(dest)) return Outcome::NotStarted;
    if (IsSameFolder(dest, sourceDir)) {
        ShowMessage("The folder chosen is the games directory itself; choose another folder for the backup.");
        return Outcome::NotStarted;
    }
    // Without a freeKB function the free space counts as 0, so a backup that needs any space asks
    // first.
    const long long free = freeKB ? freeKB(dest) : 0;
    if (neededKB > free) {
        const std::string question =
            Format("About %lldkb required for the backup, only %lldkb available on the drive ... Continue anyway?",
                   static_cast<long long>(neededKB), free);
        if (gConfig.AskYesNo(question, "Backup") != MsgYes) return Outcome::NotStarted;
    }
    Begin(static_cast<std::int64_t>(names.size()));
    dest = DropTrailingSeparator(dest);
    static_cast<void>(SaveLastBackupFolder(dest));  // a failure is reported; the copy goes on
    CopyFiles(sourceDir, dest, names);
    End();
    if (cancelled) return Outcome::Cancelled;
    return failed || skipped > 0 ? Outcome::Errors : Outcome::Complete;
}

MoxFolderCopy::Outcome MoxFolderCopy::Restore(const std::string& seasonDir) {
    std::string source = LastBackupFolder();
    ShowMessage("Select the directory to restore your files 'FROM'");
    if (!gConfig.BrowseForDirectory(source)) return Outcome::NotStarted;
    if (IsSameFolder(source, seasonDir)) {
        ShowMessage("The folder chosen is the games directory itself; choose the folder that holds the backup.");
        return Outcome::NotStarted;
    }
    // Listed as chosen: the root folder "/" loses its "/" only where a name
    // is joined to it.
    const std::vector<std::string> names = ListFolderFiles(source).Names();
    // Done after the listing, because the root would be an empty string here and could not be
    // listed.
    source = DropTrailingSeparator(source);
    if (view.sourceListed) view.sourceListed(names);
    if (!names.empty()) {
        const std::string question = Format(
            "Restore %lld file(s) from %s into the games directory %s?\n\nFiles of the same name in the "
            "games directory are replaced.",
            static_cast<long long>(names.size()), source.empty() ? "/" : source.c_str(), seasonDir.c_str());
        // An empty folder skips the question, since nothing would be replaced; the run then goes
        // through with no files and ends as complete.
        if (AskBeforeDestroying(question, "Restore") != MsgYes) return Outcome::NotStarted;
    }
    Begin(static_cast<std::int64_t>(names.size()));
    static_cast<void>(SaveLastBackupFolder(source));  // a failure is reported; the copy goes on
    CopyFiles(source, seasonDir, names);
    End();
    if (cancelled) return Outcome::Cancelled;
    return failed || skipped > 0 ? Outcome::Errors : Outcome::Complete;
}

std::string MoxFolderCopy::CopyFiles(const std::string& fromDir, const std::string& toDir,
                                     const std::vector<std::string>& names) {
    // Copies an earlier run left half made when it crashed.
    platform::RemoveLeftoverTemporaryFiles(toDir);
    const auto total = static_cast<long long>(names.size());
    // The header has no increment: i moves on only after a copy or an ignored failure, so a retry
    // takes the same name again. A cancel that arrives in processEvents still lets the current
    // file be tried.
    for (long long i = 0; i < total && !cancelled;) {
        const std::string from = fromDir + "/" + names[static_cast<std::size_t>(i)];
        const std::string to = toDir + "/" + names[static_cast<std::size_t>(i)];
        if (view.status) view.status(Format("Backup up %lld of %lld files ...", i + 1, total));
        if (view.log) view.log(kind == Kind::Backup ? to : from);
        if (view.processEvents) view.processEvents();
        if (view.progress) view.progress(i + 1);
        const int error = CopyFileReplacing(from, to);
        if (error == 0) {
            ++copied;
            ++i;
            continue;
        }
        const std::string text = SystemErrorText(error);
        if (view.log) view.log("Error " + std::to_string(error) + ": " + text);
        const int answer = gConfig.AskAbortRetryIgnore("Could not copy file: " + to, text);
        if (answer == MsgRetry) continue;
        if (answer == MsgIgnore) {
            ++skipped;
            ++i;
            continue;
        }
        // Abort, also when the box was closed without an answer.
        failed = true;
        if (view.log) view.log(std::string(Noun()) + " aborted");
        break;
    }
    if (cancelled)
        statusText = std::string(Noun()) + " cancelled";
    else if (failed || skipped > 0)
        statusText = "Error(s) encountered";
    else
        statusText = std::string(Noun()) + " complete";
    // The count is added to whichever text was chosen, so a cancelled run names its skipped files
    // too: two ignored failures without an abort give "Error(s) encountered - 2 file(s) skipped".
    if (skipped > 0) statusText += Format(" - %lld file(s) skipped", static_cast<long long>(skipped));
    return statusText;
}
