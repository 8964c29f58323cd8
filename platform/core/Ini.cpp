#include "platform/core/Ini.h"

#include "platform/core/AsciiCase.h"
#include "platform/core/CodePage.h"
#include "platform/core/FileCache.h"
#include "platform/core/Files.h"

#include <sys/stat.h>
#include <cerrno>
#include <climits>
#include <memory>
#include <optional>

namespace platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool SameName(const std::string& a, const std::string& b) { return EqualsIgnoringAsciiCase(a, b); }

// The file split into lines without their line ends (LF or CR LF).
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::size_t contentEnd = end;
        if (contentEnd > start && text[contentEnd - 1] == '\r') --contentEnd;
        lines.emplace_back(text.substr(start, contentEnd - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

// What one line of an INI file is.
struct Line {
    enum Kind { Other, Section, Key } kind = Other;
    std::string name;  // section or key name, trimmed
    std::string value;  // key value, trimmed, quotes not yet removed
};

Line Classify(const std::string& raw) {
    Line line;
    std::string t = Trim(raw);
    if (t.empty() || t[0] == ';') return line;
    if (t[0] == '[') {
        std::size_t close = t.find(']');
        if (close != std::string::npos) {
            line.kind = Line::Section;
            line.name = Trim(t.substr(1, close - 1));
            return line;
        }
    }
    std::size_t eq = t.find('=');
    if (eq == std::string::npos) return line;
    line.name = Trim(t.substr(0, eq));
    if (line.name.empty()) return line;
    line.kind = Line::Key;
    line.value = Trim(t.substr(eq + 1));
    return line;
}

std::string Unquote(const std::string& v) {
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) return v.substr(1, v.size() - 2);
    return v;
}

// A file as read: its lines and what each one is.
struct IniDocument {
    std::vector<std::string> lines;
    std::vector<Line> parsed;
    // The file's bytes are exactly the lines, each ended by CR LF (as this
    // program writes them): a write that leaves every line as it is would
    // write the same bytes again.
    bool asWritten = false;
};

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

IniDocument MakeDocument(std::vector<std::string> lines) {
    IniDocument doc;
    doc.lines = std::move(lines);
    doc.parsed.reserve(doc.lines.size());
    for (const std::string& raw : doc.lines) doc.parsed.push_back(Classify(raw));
    return doc;
}

// The files read so far, served from memory while they are unchanged: the
// program reads the same keys again and again (the directory INI at every
// match load), while the viewer and the user may edit the files at any time.
FileCache<IniDocument>& Documents() {
    static FileCache<IniDocument> cache(64, kMaxIniFileBytes);
    return cache;
}

std::shared_ptr<IniDocument> LoadDocument(const std::string& path) {
    return Documents().Get(path, [](const std::string& bytes) {
        // A file an editor saved with a byte-order mark is read as the text
        // it holds (FileText); the mark would hide the first section.
        std::string converted;
        IniDocument doc = MakeDocument(SplitLines(FileText(bytes, converted)));
        doc.asWritten = JoinLines(doc.lines) == bytes;
        return doc;
    });
}

// Value of the first key of the first matching section, quotes removed.
std::optional<std::string> Lookup(const std::string& path, const std::string& section, const std::string& key) {
    const auto doc = LoadDocument(path);
    if (!doc) return std::nullopt;
    bool seenSection = false;
    bool inSection = false;
    for (const Line& line : doc->parsed) {
        if (line.kind == Line::Section) {
            if (inSection) return std::nullopt;  // end of the first matching section
            if (!seenSection && SameName(line.name, section)) {
                seenSection = true;
                inSection = true;
            }
        } else if (line.kind == Line::Key && inSection && SameName(line.name, key)) {
            return Unquote(line.value);
        }
    }
    return std::nullopt;
}

// A text written into one line of the file: a line break inside it would end
// the line early and let the rest be read as further keys or sections, so
// each CR and LF becomes a blank.
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

std::string Cut(std::string s, std::size_t maxLen) {
    if (s.size() > maxLen) s.resize(maxLen);
    return s;
}

}  // namespace

std::string IniReadString(const std::string& path, const std::string& section, const std::string& key,
                          const std::string& def, std::size_t maxLen) {
    auto value = Lookup(path, section, key);
    return Cut(value ? *value : def, maxLen);
}

std::string IniReadPath(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& def) {
    return IniReadString(path, section, key, def, kIniNoCut);
}

int IniReadInt(const std::string& path, const std::string& section, const std::string& key,
               const std::string& defText) {
    return IniToInt(IniReadString(path, section, key, defText));
}

int IniReadInt(const std::string& path, const std::string& section, const std::string& key, int def) {
    auto value = Lookup(path, section, key);
    if (!value) return def;
    return IniToInt(Cut(*value, kIniValueMax));
}

namespace {

// Sets [section] key = value in the lines of a file: a missing section is
// appended at the end, a missing key after the last line of its section
// that is not empty, a present key keeps its own spelling and gets the value.
void SetKey(std::vector<std::string>& lines, const std::string& sectionName, const std::string& keyName,
            const std::string& valueText) {
    const std::string section = OneLine(sectionName);
    const std::string key = OneLine(keyName);
    const std::string value = OneLine(valueText);
    // Find the first matching section and, inside it, the first matching key.
    std::size_t sectionLine = lines.size();
    std::size_t sectionEnd = lines.size();  // first line after the section
    std::size_t lastContent = lines.size();  // last non-empty line of the section
    std::size_t keyLine = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line line = Classify(lines[i]);
        if (sectionLine == lines.size()) {
            if (line.kind == Line::Section && SameName(line.name, section)) {
                sectionLine = i;
                lastContent = i;
            }
            continue;
        }
        if (line.kind == Line::Section) {
            sectionEnd = i;
            break;
        }
        if (!Trim(lines[i]).empty()) lastContent = i;
        if (line.kind == Line::Key && keyLine == lines.size() && SameName(line.name, key)) keyLine = i;
    }

    if (sectionLine == lines.size()) {
        lines.push_back("[" + section + "]");
        lines.push_back(key + "=" + value);
    } else if (keyLine != lines.size()) {
        // Keep the key's own spelling; only the value changes.
        lines[keyLine] = Classify(lines[keyLine]).name + "=" + value;
    } else {
        std::size_t at = lastContent + 1;
        if (at > sectionEnd) at = sectionEnd;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), key + "=" + value);
    }
}

}  // namespace

void IniEdit::Set(const std::string& section, const std::string& key, const std::string& value) {
    keys_.push_back({section, key, value});
}

void IniEdit::SetInt(const std::string& section, const std::string& key, int value) {
    Set(section, key, std::to_string(value));
}

bool IniEdit::Commit(std::string* error) {
    std::vector<Key> keys;
    keys.swap(keys_);
    if (keys.empty()) return true;
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // A file that exists but cannot be read must not be replaced by one that
    // holds only the new keys.
    std::vector<std::string> lines;
    std::shared_ptr<IniDocument> loaded;
    struct stat st;
    if (::stat(path_.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return fail(S_ISDIR(st.st_mode) ? SaveErrorText(EISDIR) : kNotRegularFileText);
        loaded = LoadDocument(path_);
        if (!loaded) return fail("cannot be read");
        lines = loaded->lines;
    } else if (errno != ENOENT) {
        return fail(SaveErrorText(errno));
    }
    for (const Key& k : keys) SetKey(lines, k.section, k.key, k.value);

    // Values stored again as they stand leave the file as it is: the
    // program stores its settings at every start, mostly unchanged, and
    // each write is a synced replacement of the file.
    if (loaded && loaded->asWritten && lines == loaded->lines) return true;
    const std::string out = JoinLines(lines);
    FileStamp stamp;
    if (!AtomicWriteFileStamped(path_, out, stamp, error)) return false;
    auto saved = std::make_shared<IniDocument>(MakeDocument(std::move(lines)));
    saved->asWritten = true;  // the bytes are the lines, as just written
    Documents().Put(path_, std::move(saved), stamp);
    return true;
}

bool IniWriteString(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value, std::string* error) {
    IniEdit edit(path);
    edit.Set(section, key, value);
    return edit.Commit(error);
}

bool IniWriteInt(const std::string& path, const std::string& section, const std::string& key, int value,
                 std::string* error) {
    return IniWriteString(path, section, key, std::to_string(value), error);
}

std::string SettingsNotSavedMessage(const std::string& path, const std::string& reason) {
    return "Settings not saved: " + path + ": " + (reason.empty() ? std::string("cannot write") : reason);
}

std::string IniReadRefusal(const std::string& path) { return ReadRefusal(path, kMaxIniFileBytes); }

std::string SettingsNotReadMessage(const std::string& path, const std::string& reason) {
    return "Settings not read: " + path + ": " + reason + "; the defaults are used";
}

namespace {

// Adds name unless the list holds it already in any case.
void AddNameOnce(std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (SameName(n, name)) return;
    names.push_back(name);
}

}  // namespace

std::vector<std::string> IniSectionNames(const std::string& path) {
    std::vector<std::string> names;
    const auto doc = LoadDocument(path);
    if (!doc) return names;
    for (const Line& line : doc->parsed) {
        if (line.kind != Line::Section) continue;
        AddNameOnce(names, line.name);
    }
    return names;
}

std::vector<std::string> IniKeyNames(const std::string& path, const std::string& section) {
    std::vector<std::string> names;
    const auto doc = LoadDocument(path);
    if (!doc) return names;
    bool inSection = false;
    for (const Line& line : doc->parsed) {
        if (line.kind == Line::Section) {
            if (inSection) break;
            inSection = SameName(line.name, section);
        } else if (line.kind == Line::Key && inSection) {
            AddNameOnce(names, line.name);
        }
    }
    return names;
}

int IniToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;  // saturate
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return static_cast<int>(v);
}

}  // namespace platform
