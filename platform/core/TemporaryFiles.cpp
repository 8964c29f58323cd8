#include "platform/core/TemporaryFiles.h"

#include "platform/core/Paths.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {

// The mark of the programs' temporary files, between the name of the file
// and the process id.
constexpr const char* kTemporaryMark = ".moxtn-tmp";

// When this process started (taken as the program is loaded, on the clock
// that stamps the files' changes), or the time a test set.
const struct timespec kProcessStart = [] {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}();

std::mutex gSimulatedStartMutex;
std::optional<struct timespec> gSimulatedStart;

struct timespec ProcessStart() {
    std::lock_guard lock(gSimulatedStartMutex);
    return gSimulatedStart.value_or(kProcessStart);
}

}  // namespace

void SimulateProcessStart(std::optional<struct timespec> at) {
    std::lock_guard lock(gSimulatedStartMutex);
    gSimulatedStart = at;
}

// A hidden name beside `name` in `folder`: same file system, so the rename
// is atomic, and folder listings skip it.
std::string HiddenTemporaryPath(const std::string& folder, const std::string& name) {
    static std::atomic<unsigned> counter{0};
    // Long names get a short temporary name so that it stays within the file
    // system's limit on name length.
    const std::string stem = name.size() > 180 ? std::string("moxtn") : name;
    return JoinPath(folder, "." + stem + kTemporaryMark + std::to_string(::getpid()) + "_" + std::to_string(counter++));
}

std::optional<TemporaryFileName> ParseTemporaryFileName(std::string_view name) {
    // "." target mark digits "_" digits, with a target of one character at
    // least. Only the mark tells a save's file from a user's: a name of the
    // same shape without it (".notes.txt.tmp31999_1") is never one of ours.
    if (name.size() < 2 || name[0] != '.') return std::nullopt;
    auto digits = [&](std::size_t from) {
        std::size_t end = from;
        while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
        return end;
    };
    const std::string_view mark = kTemporaryMark;
    const std::size_t at = name.rfind(mark);
    if (at == std::string_view::npos || at < 2) return std::nullopt;
    const std::size_t pidStart = at + mark.size();
    const std::size_t pidEnd = digits(pidStart);
    if (pidEnd == pidStart || pidEnd - pidStart > 9 || pidEnd >= name.size() || name[pidEnd] != '_')
        return std::nullopt;
    const std::size_t countEnd = digits(pidEnd + 1);
    if (countEnd == pidEnd + 1 || countEnd != name.size()) return std::nullopt;
    TemporaryFileName parsed;
    parsed.target = std::string(name.substr(1, at - 1));
    for (std::size_t i = pidStart; i < pidEnd; ++i) parsed.process = parsed.process * 10 + (name[i] - '0');
    return parsed;
}

long TemporaryFileProcess(std::string_view name) {
    const std::optional<TemporaryFileName> parsed = ParseTemporaryFileName(name);
    return parsed ? parsed->process : 0;
}

int RemoveLeftoverTemporaryFiles(const std::string& folder, const std::vector<std::string>& ownFiles, bool exactNames) {
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return 0;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
         !ec && it != fs::directory_iterator(); it.increment(ec))
        names.push_back(it->path().filename().string());
    const long self = static_cast<long>(::getpid());
    const struct timespec started = ProcessStart();
    auto ours = [&](const std::string& target) {
        for (const std::string& own : ownFiles)
            if (exactNames ? target == own : FileNameMatches(target, own)) return true;
        return false;
    };
    int removed = 0;
    for (const std::string& name : names) {
        const std::optional<TemporaryFileName> parsed = ParseTemporaryFileName(name);
        // Only a save of a file the program writes here: the same name in
        // another folder, or any other name, may be a user's file.
        if (!parsed || parsed->process <= 0 || !ours(parsed->target)) continue;
        // Only a writer that is gone: a running process (another instance of
        // the program, or whichever now has the id) may be in the middle of
        // its save.
        const bool own = parsed->process == self;
        if (!own && (::kill(static_cast<pid_t>(parsed->process), 0) == 0 || errno != ESRCH)) continue;
        // Only plain files, as saves make: a folder or a link of that name stays.
        struct stat st;
        if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        // A file of this process's id is left by an earlier process that had
        // the same id (a program that always runs as the same id in its
        // container) only when it was last changed before this one started;
        // a newer one is a save of this process, perhaps under way.
        if (own && !(st.st_ctim.tv_sec < started.tv_sec ||
                     (st.st_ctim.tv_sec == started.tv_sec && st.st_ctim.tv_nsec < started.tv_nsec)))
            continue;
        if (::unlinkat(dir, name.c_str(), 0) == 0) ++removed;
    }
    ::close(dir);
    return removed;
}

int CreateHiddenTemporaryFile(const std::string& folder, const std::string& name, unsigned perms,
                              std::string& tempPath) {
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempPath = HiddenTemporaryPath(folder, name);
        // Exclusively: a file or a link planted at the name is never written
        // through; the next name is tried.
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, perms);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) tempPath.clear();
    return fd;
}

}  // namespace platform
