// Line files, file-name checks, file lookup and directory listings.
#include "common/LineFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "common/GalList.h"
#include "common/StrUtils.h"
#include "platform/core/Clock.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"

namespace fs = std::filesystem;

namespace {

bool IsRegularFile(const std::string& path, struct stat* st) {
    return ::stat(path.c_str(), st) == 0 && S_ISREG(st->st_mode);
}

struct MatchingFile {
    std::string name;
    struct stat st;
};

// The regular, non-hidden files of dir whose names match pattern, sorted by
// the bytes of their names so every run lists them in the same order.
std::vector<MatchingFile> MatchingFiles(const std::string& dir, const std::string& pattern) {
    std::vector<MatchingFile> files;
    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? fs::path("/") : fs::path(dir), ec);
    if (ec) return files;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        MatchingFile file;
        file.name = it->path().filename().string();
        if (platform::IsHidden(file.name) || !platform::FileNameMatches(file.name, pattern)) continue;
        if (IsRegularFile(it->path().string(), &file.st)) files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(), [](const MatchingFile& a, const MatchingFile& b) { return a.name < b.name; });
    return files;
}

}  // namespace

bool VisibleFileExists(const char* path) {
    if (!path || !*path) return false;
    std::string dir = platform::FolderOf(path);
    if (dir.empty()) dir = ".";
    const std::string name = platform::NameOf(path);
    if (name.empty() || platform::IsHidden(name)) return false;
    bool wild = name.find_first_of("*?") != std::string::npos;
    struct stat st;
    if (!wild && IsRegularFile(path, &st)) return true;
    // Files copied from Windows keep their own case: look for the name
    // ignoring case (and for a wildcard name, for any match).
    return !MatchingFiles(dir, name).empty();
}

bool VisibleFileExists(const std::string& path) { return VisibleFileExists(path.c_str()); }

// -------------------------------------------------------------- TextFile

int TextFileOpen(TextFile* tf, const char* path, const char* mode) {
    return TextFileOpenEx(tf, path, mode, kTextFileTrim | kTextFileLines);
}

int TextFileOpenEx(TextFile* tf, const char* path, const char* mode, int flags) {
    tf->flags = flags;
    tf->file = nullptr;
    if (!path || !mode) return 1;
    // Reading only: a write here would change the file in place, past the
    // safe writer, so a file cut short by a failure would lose its old text.
    if (mode[0] != 'r' || std::strchr(mode, '+')) return 1;
    // Read only a regular file within the bound of a line file: a pipe or a
    // device at the name is refused at once. A file copied from Windows may
    // carry another case of its name (VisibleFileExists finds it the same
    // way).
    std::string why;
    int fd = platform::OpenFileForReading(path, kMaxLineFileBytes, &why);
    if (fd < 0 && why.empty()) {
        const std::string found = platform::ResolveExistingPath(path);
        if (found != path) fd = platform::OpenFileForReading(found, kMaxLineFileBytes);
    }
    if (fd >= 0 && (tf->file = ::fdopen(fd, "rb")) == nullptr) ::close(fd);
    return tf->file ? 0 : 1;
}

int TextFileReadLine(TextFile* tf, char* buf, int size) {
    if (!tf->file || !buf || size < 2) return 0;
    if (!std::fgets(buf, size, tf->file)) return 0;
    std::size_t n = std::strlen(buf);
    if (n >= 2 && buf[n - 2] == '\r' && buf[n - 1] == '\n') {
        buf[n - 2] = '\n';
        buf[n - 1] = '\0';
    } else if (n >= 1 && buf[n - 1] == '\r') {
        // The buffer filled up right after a CR: take its line feed along.
        int next = std::fgetc(tf->file);
        if (next == '\n')
            buf[n - 1] = '\n';
        else if (next != EOF)
            std::ungetc(next, tf->file);
    }
    if (tf->flags & kTextFileLines) StrStripNewline(buf);
    if (tf->flags & kTextFileTrim) StrTrimRight(buf);
    return 1;
}

int TextFileClose(TextFile* tf) {
    if (!tf->file) return 1;
    std::fclose(tf->file);
    tf->file = nullptr;
    return 0;
}

int ReadFileToList(const char* path, GalList* list) {
    if (!path) return 1;
    // The whole file first, under the rules of TextFileOpen (a regular file
    // within the bound, found whatever the case of its name): a file an
    // editor saved with a byte-order mark is read as the text it holds
    // (FileText, the rule of every reader), decided on the whole text. Taken
    // piece by piece, a long line cut inside a character would make the
    // whole file look like no UTF-8.
    std::string why;
    auto bytes = platform::ReadFileBytes(path, kMaxLineFileBytes, &why);
    if (!bytes && why.empty()) {
        const std::string found = platform::ResolveExistingPath(path);
        if (found != path) bytes = platform::ReadFileBytes(found, kMaxLineFileBytes);
    }
    if (!bytes) return 1;
    std::string converted;
    const std::string_view text = FileText(*bytes, converted);
    if (text.empty()) return 0;
    // Its lines are taken from that text as from a file: pieces of at most
    // 510 bytes, line ends and trailing blanks dropped (TextFileReadLine).
    TextFile tf;
    tf.flags = kTextFileTrim | kTextFileLines;
    tf.file = ::fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (!tf.file) return 1;
    char line[511];
    while (TextFileReadLine(&tf, line, sizeof line)) GalListAddStr(list, line);
    TextFileClose(&tf);
    return 0;
}

int WriteListToFile(const char* path, const GalList* list, std::string* error) {
    if (!path || !*path) {
        if (error) *error = "no file name";
        return 1;
    }
    // Written to a new hidden file beside the target and renamed over it, so a
    // failed write leaves the previous file as it was; the temporary name is
    // created exclusively, never through an existing file or link.
    platform::SafeFileWriter writer(path);
    for (int i = 0; i < GalListCount(list) && writer.ok(); ++i) {
        writer.write(GalListStr(list, i));
        writer.write(kCrLf);
    }
    if (writer.commit()) return 0;
    if (error) *error = writer.error();
    return 1;
}

// ------------------------------------------------------- file-name check

int ValidateFileName(const char* name) { return platform::CheckPathComponent(name ? name : "", true); }

int ValidateFileName(const std::string& name) { return ValidateFileName(name.c_str()); }

const char* FileNameErrorText(int code) {
    static const std::string kTexts[] = {
        platform::PathComponentErrorText(platform::kNameOk),
        platform::PathComponentErrorText(platform::kNameReserved),
        platform::PathComponentErrorText(platform::kNameBlank),
        platform::PathComponentErrorText(platform::kNameEmbeddedBlank),
        platform::PathComponentErrorText(platform::kNameBadChar),
    };
    if (code < platform::kNameOk || code > platform::kNameBadChar) return "";
    return kTexts[code].c_str();
}

// -------------------------------------------------------- ListDirectory

int ListDirectory(const char* dir, const char* pattern, GalList* list) {
    GalListFree(list);
    for (const MatchingFile& file : MatchingFiles(dir ? dir : "", pattern ? pattern : "*")) {
        const struct stat& st = file.st;
        DirListEntry e;
        std::memset(&e, 0, sizeof e);
        CopyField(e.name, file.name);
        const std::tm tm = platform::ToLocal(st.st_mtime);
        e.year = tm.tm_year;
        e.month = tm.tm_mon + 1;
        e.day = tm.tm_mday;
        e.hour = tm.tm_hour;
        e.minute = tm.tm_min;
        e.second = tm.tm_sec;
        e.size = st.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(st.st_size);
        e.attributes = (st.st_mode & S_IWUSR) ? 0u : 1u;  // 1 = read-only
        GalListAddRecord(list, e);
    }
    if (GalListCount(list) == 0) return 1;
    GalListSort(list);
    return 0;
}
