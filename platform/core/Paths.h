// Paths: joining and splitting them, finding an existing file whatever the
// case of its name, the check of names that become part of a path, and
// whether a folder is there to take files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// ---- Paths -----------------------------------------------------------------

// folder + "/" + name, with no doubled "/" (an empty folder gives name).
std::string JoinPath(const std::string& folder, const std::string& name);
// folder + "/" + base + "." + ext ("folder/base" when ext is empty).
std::string JoinPath(const std::string& folder, const std::string& base, const std::string& ext);
// True for a name taken as a full path: it starts with "/" or holds ":".
bool IsFullPath(const std::string& name);
// Folder part of a path (up to the last "/", without it); "" when none.
std::string FolderOf(const std::string& path);
// Name part of a path (after the last "/").
std::string NameOf(const std::string& path);
// Hidden file: the name starts with ".".
bool IsHidden(const std::string& name);
// Whether a file name matches a pattern ("*" and "?" wildcards), compared
// ignoring ASCII case; "*.*" matches every name, with or without a dot.
bool FileNameMatches(const std::string& name, const std::string& pattern);

// ---- Lookup of existing files -----------------------------------------------

// Path of the entry of folder called name: the exact name when it exists,
// else the first entry (in byte order of names) whose name equals name
// ignoring ASCII case. std::nullopt when there is none or the folder cannot be
// read. name must be a single path component.
std::optional<std::string> FindFileCaseInsensitive(const std::string& folder, const std::string& name);
// The existing entry's path when FindFileCaseInsensitive finds one, else
// JoinPath(folder, name): the path to read an old file or create a new one.
std::string ResolveExisting(const std::string& folder, const std::string& name);
// A full path split at its last "/" and resolved as above.
std::string ResolveExistingPath(const std::string& path);

// ---- Names that become part of a path ------------------------------------------

// Result of CheckPathComponent. 0-4 are the codes of the file-name check of
// match and team ids; 5 adds the path rules.
enum PathComponentCode : int {
    kNameOk = 0,
    kNameReserved = 1,  // "NUL", "CON", "USER", "AUX", "COM1".."COM3", "LPT1".."LPT3", "PRN" (exact case)
    kNameBlank = 2,  // empty after removing trailing blanks
    kNameEmbeddedBlank = 3,  // a blank inside
    kNameBadChar = 4,  // one of "@:\./" (so also "..", "/" and "\")
    kNameControlChar = 5,  // a control character (bytes below 32 and 127)
};

// Checks a text (id, label) before it becomes a file or folder name. The text
// is right-trimmed of blanks first; the first offending character decides.
// With allowControlChars, control characters pass: the plain file-name check
// with the codes 0-4 only.
PathComponentCode CheckPathComponent(const std::string& name, bool allowControlChars = false);
bool IsSafePathComponent(const std::string& name);
// Message for a code: the texts of the file-name check for 0-4, a text for 5,
// "" for a number outside the codes.
std::string PathComponentErrorText(PathComponentCode code);

// ---- Folders and drives ------------------------------------------------------------

// The folder, or its nearest existing parent, exists and can be reached. A
// Windows path ("C:\...", "C:", "\\server\...") is never ready.
bool FolderReady(const std::string& path);
// Free bytes for the folder (or its nearest existing parent); std::nullopt
// when the query fails or the path is a Windows path.
std::optional<std::uint64_t> FreeSpace(const std::string& path);
// True for a path written for Windows: a drive letter and ":" first, or a
// name starting with "\\".
bool IsWindowsPath(const std::string& path);

}  // namespace platform
