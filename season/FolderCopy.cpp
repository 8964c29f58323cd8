#include "season/FolderCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/GalList.h"
#include "common/LineFiles.h"
#include "common/StrUtils.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "season/MainSettings.h"
#include "season/MoxConfiguration.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kClusterBytes = 512;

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
        file.size = ec ? static_cast<std::uint64_t>(entry->size) : static_cast<std::uint64_t>(size);
        result.bytes += file.size;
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
    const auto kb = static_cast<std::int64_t>(clusters * kClusterBytes / 1000);
    return kb + kb * 5 / 100;
}

std::string DropTrailingSeparator(std::string dir) {
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir;
}

bool IsSameFolder(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ea;
    std::error_code eb;
    const fs::path ca = fs::canonical(a, ea);
    const fs::path cb = fs::canonical(b, eb);
    return !ea && !eb && ca == cb;
}

// ---------------------------------------------------------------- one file

FileCopyResult CopyFileReplacing(const std::string& from, const std::string& to) {
    // Only a regular file is read, and it is opened without waiting (a pipe
    // put at the name meanwhile would wait for a writer).
    auto refusal = [](const struct stat& st) -> FileCopyResult {
        if (S_ISDIR(st.st_mode)) return {EISDIR, platform::SaveErrorText(EISDIR)};
        if (!S_ISREG(st.st_mode)) return {0, platform::kNotRegularFileText};
        return {};
    };
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0) return {errno, platform::SaveErrorText(errno)};
    if (FileCopyResult refused = refusal(st); !refused.ok()) return refused;
    const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return {errno, platform::SaveErrorText(errno)};
    FileCopyResult result;
    if (::fstat(in, &st) != 0)
        result = {errno, platform::SaveErrorText(errno)};
    else
        result = refusal(st);
    if (!result.ok()) {
        ::close(in);
        return result;
    }
    // The safe writer's file: a copy that fails half-way leaves nothing, and
    // the target's old file stays whole.
    platform::SafeFileWriter out(to, platform::SafeFileWriter::Mode::Binary, platform::SafeFileWriter::Naming::Unnamed,
                                 static_cast<int>(st.st_mode & 0777));
    out.setFileTimes(st.st_atim, st.st_mtim);
    const bool copied = out.copyFrom(in) && out.commit();
    ::close(in);
    if (!copied) result = {out.errorNumber(), out.error()};
    return result;
}

std::string SystemErrorText(int error) { return std::strerror(error); }

// ---------------------------------------------------------------- INI

std::string LastBackupFolder() {
    const std::string def = platform::BackupDir();
    TextPreference folder = pref::kBackupDirectory;
    folder.def = def.c_str();
    return GetMainSettings().Read(folder);
}

bool SaveLastBackupFolder(const std::string& dir) { return GetMainSettings().Write(pref::kBackupDirectory, dir); }

// ---------------------------------------------------------------- runs

MoxFolderCopy::MoxFolderCopy(Kind kind) : freeKB(DiskFreeKB), kind(kind) {}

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
    // The first time, the per-user backup folder is offered; like any
    // folder typed into the chooser, it is made only once the user chooses
    // it and agrees.
    std::string dest = LastBackupFolder();
    ShowMessage("Select the directory to backup your files 'TO'");
    if (!gConfig.BrowseForDirectory(dest)) return Outcome::NotStarted;
    if (IsSameFolder(dest, sourceDir)) {
        ShowMessage("The folder chosen is the games directory itself; choose another folder for the backup.");
        return Outcome::NotStarted;
    }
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
    source = DropTrailingSeparator(source);
    if (view.sourceListed) view.sourceListed(names);
    if (!names.empty()) {
        const std::string question = Format(
            "Restore %lld file(s) from %s into the games directory %s?\n\nFiles of the same name in the "
            "games directory are replaced.",
            static_cast<long long>(names.size()), PathInText(source.empty() ? "/" : source).c_str(),
            PathInText(seasonDir).c_str());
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
    // Copies of these files an earlier run left half made when it crashed
    // (any other file of the folder is not this run's to remove).
    platform::RemoveLeftoverTemporaryFiles(toDir, names, true);
    const auto total = static_cast<long long>(names.size());
    for (long long i = 0; i < total && !cancelled;) {
        const std::string from = fromDir + "/" + names[static_cast<std::size_t>(i)];
        const std::string to = toDir + "/" + names[static_cast<std::size_t>(i)];
        if (view.status) view.status(Format("Backup up %lld of %lld files ...", i + 1, total));
        if (view.log) view.log(PathInText(kind == Kind::Backup ? to : from));
        if (view.processEvents) view.processEvents();
        if (view.progress) view.progress(i + 1);
        const FileCopyResult result = CopyFileReplacing(from, to);
        if (result.ok()) {
            ++copied;
            ++i;
            continue;
        }
        // The system's text of its error; a refusal that is no system error
        // (a pipe at the name) gives its reason alone, written as the
        // system's texts are ("Not a regular file").
        std::string text = result.error != 0 ? SystemErrorText(result.error) : result.reason;
        if (result.error == 0 && !text.empty()) text[0] = platform::AsciiUpper(text[0]);
        if (view.log)
            view.log(result.error != 0 ? "Error " + std::to_string(result.error) + ": " + text : "Error: " + text);
        const int answer = gConfig.AskAbortRetryIgnore("Could not copy file: " + PathInText(to), text);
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
    if (skipped > 0) statusText += Format(" - %lld file(s) skipped", static_cast<long long>(skipped));
    return statusText;
}
