/*
 * Builds and splits "/"-separated path strings, finds files on disk whatever the ASCII case of
 * their names, and tests names and folders before use. The string functions touch no disk, and the
 * lookups rest on them: ResolveExistingPath splits with FolderOf and NameOf, searches the folder,
 * and puts the result together with JoinPath. FolderReady and FreeSpace turn away Windows paths
 * first, then both ask about the nearest existing parent, so a folder still to be created can be
 * queried. No state is kept between calls, and disk errors come back as false or an empty
 * optional.
 */
#include "platform/core/Paths.h"

#include "platform/core/AsciiCase.h"
#include "platform/core/Blanks.h"

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

// ---- Paths -------------------------------------------------------------------

std::string JoinPath(const std::string& folder, const std::string& name) {
    // An empty folder returns name untouched, leading "/" included; otherwise leading slashes are
    // dropped, so "a/" and "//b" give "a/b".
    if (folder.empty()) return name;
    std::string out = folder;
    if (out.back() != '/') out += '/';
    std::size_t skip = 0;
    while (skip < name.size() && name[skip] == '/') ++skip;
    out.append(name, skip, std::string::npos);
    return out;
}

std::string JoinPath(const std::string& folder, const std::string& base, const std::string& ext) {
    if (ext.empty()) return JoinPath(folder, base);
    // The extension may come with or without its dot: "txt" and ".txt" both give "base.txt".
    if (ext[0] == '.') return JoinPath(folder, base + ext);
    return JoinPath(folder, base + "." + ext);
}

bool IsFullPath(const std::string& name) {
    return (!name.empty() && name[0] == '/') || name.find(':') != std::string::npos;
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    // For "/a" the substr below would give "", which JoinPath takes as no folder, turning the path
    // into the relative "a".
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsHidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

bool FileNameMatches(const std::string& name, const std::string& pattern) {
    if (pattern == "*.*" || pattern == "*") return true;
    // Iterative match with one backtrack point for the last "*".
    std::size_t n = 0;
    std::size_t p = 0;
    // Where the last "*" stood, and how far into name it reaches so far. On a mismatch that "*"
    // takes one more character and matching resumes behind it. With "*ab" and "aab", "a" matches,
    // "b" fails against the second "a", starN becomes 1, and "ab" then matches the rest.
    std::size_t starP = std::string::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// ---- Lookup of existing files -----------------------------------------------

namespace {

bool PathExists(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a symbolic link whose target is gone still counts as
    // existing.
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::optional<std::string> FindFileCaseInsensitive(const std::string& folder, const std::string& name) {
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    std::string exact = JoinPath(folder, name);
    if (PathExists(exact)) return exact;
    // A directory entry's name holds no "/", so the scan could not match such a name; it gets the
    // exact try alone.
    if (name.find('/') != std::string::npos) return std::nullopt;

    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    if (ec) return std::nullopt;
    std::optional<std::string> best;
    // Stepped with an error code: a folder that cannot be read further ends
    // the search instead of throwing.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        // A match found before the error is still returned.
        if (ec) break;
        std::string entryName = it->path().filename().string();
        // Several spellings may exist side by side; the smallest in byte order
        // is taken so that every run picks the same file.
        if (EqualsIgnoringAsciiCase(entryName, name) && (!best || entryName < *best)) best = entryName;
    }
    if (!best) return std::nullopt;
    return JoinPath(folder, *best);
}

std::string ResolveExisting(const std::string& folder, const std::string& name) {
    if (auto found = FindFileCaseInsensitive(folder, name)) return *found;
    return JoinPath(folder, name);
}

std::string ResolveExistingPath(const std::string& path) {
    const std::string name = NameOf(path);
    // An empty path, or one ending in "/", has no name to look up and comes back unchanged.
    if (name.empty()) return path;
    return ResolveExisting(FolderOf(path), name);
}

// ---- Names that become part of a path ------------------------------------------

PathComponentCode CheckPathComponent(const std::string& name, bool allowControlChars) {
    // Trimming affects this copy alone, so "COM1 " is reported as reserved while the caller's text
    // keeps its blank.
    const std::string s(TrimTrailingBlanks(name));
    static const char* const kReserved[] = {"NUL",  "CON",  "USER", "AUX",  "COM1", "COM2",
                                            "COM3", "LPT1", "LPT2", "LPT3", "PRN"};
    for (const char* r : kReserved)
        if (s == r) return kNameReserved;
    if (s.empty()) return kNameBlank;
    for (char ch : s) {
        // Where char is signed, bytes from 0x80 up would be negative and fall under the c < 32
        // test as control characters.
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == ' ') return kNameEmbeddedBlank;
        if (c == '@' || c == ':' || c == '\\' || c == '.' || c == '/') return kNameBadChar;
        if (!allowControlChars && (c < 32 || c == 127)) return kNameControlChar;
    }
    return kNameOk;
}

bool IsSafePathComponent(const std::string& name) { return CheckPathComponent(name) == kNameOk; }

std::string PathComponentErrorText(PathComponentCode code) {
    switch (code) {
        case kNameOk: return "File name is valid";
        case kNameReserved: return "This name is a reserved DOS device name.";
        case kNameBlank: return "The file name cannot be blank.";
        case kNameEmbeddedBlank: return "You cannot have embedded spaces in the name.";
        case kNameBadChar: return "You cannot use these characters in the name: @:\\./";
        case kNameControlChar: return "You cannot use control characters in the name.";
    }
    return std::string();
}

// ---- Folders and drives ------------------------------------------------------------

bool IsWindowsPath(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') {
        unsigned char c = static_cast<unsigned char>(path[0]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    }
    return path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
}

namespace {

// The folder itself when it exists, else its nearest existing parent.
std::optional<fs::path> NearestExisting(const std::string& path) {
    std::error_code ec;
    fs::path p = path.empty() ? fs::current_path(ec) : fs::path(path);
    if (ec) return std::nullopt;
    // Made absolute so that climbing ends at the root, and normalized so that parent_path does not
    // step through "..".
    p = fs::absolute(p, ec).lexically_normal();
    if (ec) return std::nullopt;
    while (true) {
        // An error from exists counts as not found, and the climb goes on: with just "/data"
        // present, "/data/new/sub" gives "/data".
        if (fs::exists(p, ec)) return p;
        if (!p.has_relative_path()) return std::nullopt;
        fs::path parent = p.parent_path();
        if (parent == p) return std::nullopt;
        p = parent;
    }
}

}  // namespace

bool FolderReady(const std::string& path) {
    // Here "C:\x" would be an ordinary relative name, and its nearest existing parent would be the
    // current folder.
    if (IsWindowsPath(path)) return false;
    auto p = NearestExisting(path);
    if (!p) return false;
    std::error_code ec;
    // The nearest existing path can be a plain file, as for "/data/file/sub" when "file" is one.
    if (!fs::is_directory(*p, ec)) return false;
    // X_OK on a folder is the right to pass through it; the right to write there is not tested.
    return ::access(p->c_str(), X_OK) == 0;
}

std::optional<std::uint64_t> FreeSpace(const std::string& path) {
    if (IsWindowsPath(path)) return std::nullopt;
    auto p = NearestExisting(path);
    if (!p) return std::nullopt;
    std::error_code ec;
    fs::space_info info = fs::space(*p, ec);
    if (ec) return std::nullopt;
    // available counts what an unprivileged process may use, which can be less than the free
    // total.
    return static_cast<std::uint64_t>(info.available);
}

}  // namespace platform
