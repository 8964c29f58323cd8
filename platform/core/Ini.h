// INI files with the Windows private-profile semantics.
//
// Section and key names compare case-insensitively (ASCII letters), blanks
// around names and values are trimmed, one pair of matching quotes around a
// whole value is removed. A missing file, section or key gives the default; a
// key present with an empty value gives "". The first of duplicate sections or
// keys wins. Lines starting with ";" and lines without "=" are kept in the file
// but are never keys. A file read once is served from memory while its stamp
// (inode, size, nanosecond modification time) is unchanged, so a change by
// another program is seen at the next call (see FileCache.h).
//
// Writes create the file (never its folder), append a missing section at the
// end of the file and a missing key at the end of its section, replace a value
// in place and keep every other line byte for byte. Lines are written with
// CR LF; LF and CR LF are both accepted on reading. The file is saved through
// a temporary file renamed over the old one; IniEdit saves several keys with
// one write. A write reads the file and puts it back under the lock of its
// folder that every program of the system takes around such a step
// (PutInPlaceLock), so keys two programs write at once are both kept.
//
// The file's form: a file in UTF-16 after its mark (little- or big-endian, as
// Windows' own settings functions and Notepad's "Unicode" write it) is read
// as the text it holds in the code page, a character the code page lacks as
// "?", and any other file by the rule of every reader (FileText: UTF-8 after
// its mark is turned into the code page). A write puts the whole file in one
// form: UTF-16 stays UTF-16, in its byte order and with its mark; UTF-8 after
// its mark becomes the program's own form (Windows-1252, no mark) unless a
// character of it has no byte in the code page, when it stays UTF-8 with its
// mark. Lines the write leaves as they are keep their own bytes in a file
// that keeps its form, so no character of the user's is lost, and a key
// given a value keeps its own spelling there too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Longest value a normal read returns (a 133-byte buffer with its terminator).
inline constexpr std::size_t kIniValueMax = 132;
// maxLen that returns the whole value (folder and file paths).
inline constexpr std::size_t kIniNoCut = static_cast<std::size_t>(-1);
// The most bytes a settings file may hold (the reader refuses a larger one
// unread, as it refuses anything but a regular file, and reads the defaults):
// the programs' largest settings file has a few hundred short lines.
inline constexpr std::uint64_t kMaxIniFileBytes = std::uint64_t{16} << 20;

// Value of [section] key in the file at path, or def when the file, section or
// key is missing. The result (value or default) is cut to maxLen bytes.
std::string IniReadString(const std::string& path, const std::string& section, const std::string& key,
                          const std::string& def, std::size_t maxLen = kIniValueMax);

// Same as IniReadString, never cut: for folder and file paths.
std::string IniReadPath(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& def);

// IniReadString with the default text, then IniToInt of the result.
int IniReadInt(const std::string& path, const std::string& section, const std::string& key, const std::string& defText);
// Integer default: the default is returned as it stands when the key is missing.
int IniReadInt(const std::string& path, const std::string& section, const std::string& key, int def);

// Sets [section] key = value. False when the file could not be written (for
// example when its folder does not exist); the old file is then unchanged
// and *error (when given) says why.
[[nodiscard]] bool IniWriteString(const std::string& path, const std::string& section, const std::string& key,
                                  const std::string& value, std::string* error = nullptr);

// Writes the integer as "%i".
[[nodiscard]] bool IniWriteInt(const std::string& path, const std::string& section, const std::string& key, int value,
                               std::string* error = nullptr);

// A group of keys of one file, saved together: Set collects the keys,
// Commit writes the file once with all of them, each placed as IniWriteString
// places it (in the order they were set). A crash leaves the whole old file
// or the whole new one, never a file with some keys of each. A group whose
// keys all hold their values already leaves the file as it is.
class IniEdit {
public:
    explicit IniEdit(std::string path) : path_(std::move(path)) {}

    void Set(const std::string& section, const std::string& key, const std::string& value);
    void SetInt(const std::string& section, const std::string& key, int value);

    const std::string& path() const { return path_; }
    bool empty() const { return keys_.empty(); }

    // Writes the keys set so far and empties the group. False when the file
    // could not be written; the old file is then unchanged and *error (when
    // given) says why.
    [[nodiscard]] bool Commit(std::string* error = nullptr);

private:
    struct Key {
        std::string section;
        std::string key;
        std::string value;
    };
    std::string path_;
    std::vector<Key> keys_;
};

// The message of a settings write that failed: "Settings not saved: <file>:
// <reason>" ("cannot write" when no reason is known).
std::string SettingsNotSavedMessage(const std::string& path, const std::string& reason);

// Why a settings file at path cannot be read: "" when it is readable or
// missing (a missing file gives the defaults, as it should), else the
// reason (not a regular file, larger than kMaxIniFileBytes, no access).
std::string IniReadRefusal(const std::string& path);

// The message of a settings file that is there but cannot be read:
// "Settings not read: <file>: <reason>; the defaults are used".
std::string SettingsNotReadMessage(const std::string& path, const std::string& reason);

// Names of the sections in file order, first spelling of each (duplicates once).
std::vector<std::string> IniSectionNames(const std::string& path);

// Key names of the first section named section, in file order, duplicates once.
std::vector<std::string> IniKeyNames(const std::string& path, const std::string& section);

// Decimal integer of a text: leading white space skipped, optional sign,
// digits up to the first other character; 0 when there are none; values
// beyond the int range held at its limits. The program's ToInt is this rule.
int IniToInt(std::string_view text);

}  // namespace platform
