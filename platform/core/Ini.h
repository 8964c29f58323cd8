// INI files with the Windows private-profile semantics.
//
// Section and key names compare case-insensitively (ASCII letters), blanks
// around names and values are trimmed, one pair of matching quotes around a
// whole value is removed. A missing file, section or key gives the default; a
// key present with an empty value gives "". The first of duplicate sections or
// keys wins. Lines starting with ";" and lines without "=" are kept in the file
// but are never keys. A file read once is served from memory while its stamp
// (inode, size, nanosecond modification time) is unchanged, so a change by
// another program is seen at the next call (see FileCache.h). What is kept
// costs about the file's size: its bytes and where each section and key line
// begins; the files kept together hold at most kMaxIniFileBytes.
//
// Writes create the file (never its folder), append a missing section at the
// end of the file and a missing key after the last line of its section that
// is not empty, replace a value in place and keep every other line byte for
// byte, its line end included. The lines a write adds end with CR LF; LF and
// CR LF are both accepted on reading. A key that already holds the value is
// left as it is, and a write that changes nothing leaves the file alone. The
// file is saved through a temporary file renamed over the old one; IniEdit
// saves several keys with one write. A write reads the file and puts it back
// under the lock of its folder that every program of the system takes around
// such a step (PutInPlaceLock), so keys two programs write at once are both
// kept.
//
// A write changes only what its holder set: given an IniBaseline (the
// values the holder took from the file or last wrote there, and the keys its
// user set since), a key the user set is written whatever it equals, and a
// key whose value is the one noted and that the user did not set is not
// written, so another program's save of that key stands.
//
// The file's form, which a write keeps: UTF-16 after its mark (little- or
// big-endian, as Windows' own settings functions and Notepad's "Unicode"
// write it), UTF-16 without a mark where its zero bytes tell it (a zero byte
// in every other place, TellUnmarkedForm: the report viewer's rule; a write
// whose values would leave too few to tell it adds the mark), UTF-8
// after its mark, or the program's own form, Windows-1252 (also what stands
// after a UTF-8 mark that is no UTF-8, FileText's rule). Texts are read in the
// code page (a character it lacks as "?") and written from it; the lines and
// values a write leaves keep their own bytes, so no character of the user's
// is lost. A file whose zero bytes tell no form (UTF-32, a zero byte in 8-bit
// text) is read as 8-bit text and never written: a write into it would mix
// forms. A UTF-16 file that ends in an odd byte has it written as "?".
//
// A write that would make a file larger than the reader takes
// (kMaxIniFileBytes) is refused before anything is written, as is one into a
// file that cannot be read: the file is kept as it is. Each refusal says why
// and what the user can do (mend the file in a text editor, or delete it to
// have the defaults).
//
// Paths (folders and files) are no texts of the code page: they are the
// bytes the file system names them by (UTF-8 here), in every form of the file:
// IniReadPath gives them so from a UTF-8 or UTF-16 file too, and a path
// written into such a file is written as the characters it names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// Longest value a normal read returns (a 133-byte buffer with its terminator).
inline constexpr std::size_t kIniValueMax = 132;
// maxLen that returns the whole value.
inline constexpr std::size_t kIniNoCut = static_cast<std::size_t>(-1);
// The most bytes a settings file may hold (the reader refuses a larger one
// unread, as it refuses anything but a regular file, and reads the defaults):
// the programs' largest settings file has a few hundred short lines.
inline constexpr std::uint64_t kMaxIniFileBytes = std::uint64_t{16} << 20;

// Value of [section] key in the file at path, or def when the file, section or
// key is missing. The result (value or default) is cut to maxLen bytes.
std::string IniReadString(const std::string& path, const std::string& section, const std::string& key,
                          const std::string& def, std::size_t maxLen = kIniValueMax);

// A folder or file path: the value whole, in the bytes of the file system's
// names whatever the file's form (never turned into the code page).
std::string IniReadPath(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& def);

// IniReadString with the default text, then IniToInt of the result.
int IniReadInt(const std::string& path, const std::string& section, const std::string& key, const std::string& defText);
// Integer default: the default is returned as it stands when the key is missing.
int IniReadInt(const std::string& path, const std::string& section, const std::string& key, int def);

// The values a holder of settings (the main window's settings, a season
// folder's profile, a dialog's settings) took from settings files or last
// wrote there, each as the text the holder writes for it, and the keys its
// user set since. A save through an IniEdit given the baseline writes a key
// the user set (a pick, a folder chosen, a field typed in or retyped and
// confirmed, a setter's call) whatever its value, even the one noted, since
// another program may have saved another meanwhile; a key the user did not
// set is written only when its value is not the one noted, so a key the
// holder left as it took it is not written back over another program's save
// of it. Of two programs that set one key, the later write wins. A file that
// is not there gets every key of its save. A key written is noted, and is no
// longer one the user set.
class IniBaseline {
public:
    // The value the holder took from the file or wrote there (no longer a
    // value the user set).
    void Note(const std::string& path, const std::string& section, const std::string& key, std::string value);
    // The user set the key: its next save writes it whatever it equals.
    void MarkSet(const std::string& path, const std::string& section, const std::string& key);
    // Whether a save may leave the key out: the value noted for it is value
    // and the user has not set it since (false when nothing is noted).
    bool Holds(const std::string& path, const std::string& section, const std::string& key,
               const std::string& value) const;
    void Clear() { values_.clear(); }

private:
    // A key's entry is made by Note or by MarkSet; one the user has not set
    // since is one Note made, so its value is the one noted.
    struct Taken {
        std::string value;
        bool set = false;
    };
    std::unordered_map<std::string, Taken> values_;
};

// Sets [section] key = value, whatever the file holds: the INI layer's own
// write of one key, for the tests and the tools, and for a key written only
// when its user sets it (the stored FTP password). The programs' other
// settings are written by their holders (MainSettings, the profile, the
// dialogs), each through an IniEdit with its baseline, so a key their user
// did not set is never written over another program's save of it. False
// when the file could not be written (for example when its folder does not
// exist); the old file is then unchanged and *error (when given) says why.
[[nodiscard]] bool IniWriteString(const std::string& path, const std::string& section, const std::string& key,
                                  const std::string& value, std::string* error = nullptr);
// Sets a folder or file path (see IniReadPath).
[[nodiscard]] bool IniWritePath(const std::string& path, const std::string& section, const std::string& key,
                                const std::string& value, std::string* error = nullptr);

// Writes the integer as "%i".
[[nodiscard]] bool IniWriteInt(const std::string& path, const std::string& section, const std::string& key, int value,
                               std::string* error = nullptr);

// A group of keys of one file, saved together: Set collects the keys,
// Commit writes the file once with all of them, each placed as IniWriteString
// places it (in the order they were set). A crash leaves the whole old file
// or the whole new one, never a file with some keys of each. A group whose
// keys all hold their values already leaves the file as it is. A key set
// with a baseline is left out while the baseline holds it (its value is the
// one noted and the user has not set it since).
class IniEdit {
public:
    explicit IniEdit(std::string path) : path_(std::move(path)) {}

    void Set(const std::string& section, const std::string& key, const std::string& value,
             IniBaseline* baseline = nullptr);
    void SetInt(const std::string& section, const std::string& key, int value, IniBaseline* baseline = nullptr);
    // A folder or file path (see IniReadPath).
    void SetPath(const std::string& section, const std::string& key, const std::string& value,
                 IniBaseline* baseline = nullptr);

    const std::string& path() const { return path_; }
    bool empty() const { return keys_.empty(); }

    // Writes the keys set so far and empties the group. False when the file
    // could not be written (or would grow past kMaxIniFileBytes); the old
    // file is then unchanged, nothing is noted in a baseline, and *error
    // (when given) says why.
    [[nodiscard]] bool Commit(std::string* error = nullptr);

private:
    struct Key {
        std::string section;
        std::string key;
        std::string value;
        bool isPath = false;
        IniBaseline* baseline = nullptr;
    };
    std::string path_;
    std::vector<Key> keys_;
};

// The message of a settings write that failed: "Settings not saved: <file>:
// <reason>" ("cannot write" when no reason is known).
std::string SettingsNotSavedMessage(const std::string& path, const std::string& reason);

// Why a settings file at path cannot be read: "" when it is readable or
// missing (a missing file gives the defaults, as it should), else the
// reason (not a regular file, larger than kMaxIniFileBytes, no access:
// "permission denied"). Asked without opening anything, so a pipe at the
// name never blocks.
std::string IniReadRefusal(const std::string& path);

// The message of a settings file that is there but cannot be read:
// "Settings not read: <file>: <reason>; the defaults are used; it is left as
// it is; to save settings in it again, <mend it>, or delete it to have the
// defaults" (a file too large: open it in a text editor and remove the lines
// it does not need; one that cannot be read otherwise: make it readable to
// you); for what is no file ("a folder", "not a regular file"): "...; it is
// left as it is; to save settings there, move it elsewhere or delete it".
// A save refused for the same reason says the same after its reason.
std::string SettingsNotReadMessage(const std::string& path, const std::string& reason);

// Names of the sections in file order, first spelling of each (duplicates
// once). With IniKeyNames, what the tests and the settings fuzz target list
// a file by.
std::vector<std::string> IniSectionNames(const std::string& path);

// Key names of the first section named section, in file order, duplicates once.
std::vector<std::string> IniKeyNames(const std::string& path, const std::string& section);

// Lets go of every settings file kept in memory (the next read reads the
// file): for a run that reads many files once, as the fuzz target does.
void ForgetIniFiles();

// Decimal integer of a text: leading white space skipped, optional sign,
// digits up to the first other character; 0 when there are none; values
// beyond the int range held at its limits. The program's ToInt is this rule.
int IniToInt(std::string_view text);

}  // namespace platform
