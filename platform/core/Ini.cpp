#include "platform/core/Ini.h"

#include "platform/core/AsciiCase.h"
#include "platform/core/CodePage.h"
#include "platform/core/FileCache.h"
#include "platform/core/Files.h"
#include "platform/core/PutInPlaceLock.h"

#include <sys/stat.h>
#include <algorithm>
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

// The form of a settings file's bytes: the program's own (Windows-1252, or
// what FileText reads after a byte-order mark), UTF-8 after its mark, or
// UTF-16 after its mark in either byte order (Windows' own settings functions
// and Notepad's "Unicode" write it so).
enum class IniForm { kCodePage, kUtf8, kUtf16Le, kUtf16Be };

bool IsUtf16(IniForm form) { return form == IniForm::kUtf16Le || form == IniForm::kUtf16Be; }

// One line of a file: its text in the code page, which the program reads and
// writes, and in a file of a Unicode form the bytes the file holds for it
// (without its line end), which may hold characters the code page lacks.
// A line the program made or changed has no bytes of its own until written.
struct IniLine {
    std::string text;
    std::optional<std::string> own;
    bool operator==(const IniLine&) const = default;
};

// A file as read: its form, its lines and what each one is.
struct IniDocument {
    IniForm form = IniForm::kCodePage;
    std::vector<IniLine> lines;
    std::vector<Line> parsed;
    // The file's bytes are exactly what a write of these lines gives (each
    // line ended by CR LF, in the file's form): a write that leaves every
    // line as it is would write the same bytes again.
    bool asWritten = false;
};

// A text of the code page in the file's Unicode form.
std::string Encoded(IniForm form, std::string_view text) {
    switch (form) {
        case IniForm::kUtf8: return Cp1252ToUtf8(text);
        case IniForm::kUtf16Le: return Cp1252ToUtf16(text, false);
        case IniForm::kUtf16Be: return Cp1252ToUtf16(text, true);
        case IniForm::kCodePage: break;
    }
    return std::string(text);
}

// Whether every character of a UTF-8 line has its byte in the code page.
bool FitsTheCodePage(const std::string& utf8) { return Cp1252ToUtf8(Utf8ToCp1252(utf8)) == utf8; }

// The lines in a Unicode form after its mark, each ended by CR LF; a line's
// own bytes where it has them.
std::string MarkedBytes(IniForm form, const std::vector<IniLine>& lines, bool withOwn) {
    const std::string lineEnd = Encoded(form, "\r\n");
    std::string out(form == IniForm::kUtf8 ? kUtf8Mark : form == IniForm::kUtf16Le ? kUtf16LeMark : kUtf16BeMark);
    for (const IniLine& l : lines) out.append(withOwn && l.own ? *l.own : Encoded(form, l.text)).append(lineEnd);
    return out;
}

// The bytes of a file of these lines, each ended by CR LF. A file in UTF-16
// stays in UTF-16, whole: each line the program did not change keeps its own
// bytes (so characters the code page lacks stay), the others are written in
// UTF-16 too. A file in UTF-8 is written in the program's own form while
// every character fits the code page (as a file in UTF-8 always was); one
// with a character the code page lacks stays UTF-8, whole, the same way.
// A text in the program's own form whose bytes begin as a mark does (a file
// that held a UTF-16 mark's bytes after the UTF-8 mark) would be read back in
// another form: it is written in UTF-16, which holds every byte of it.
std::string FileBytes(IniForm form, const std::vector<IniLine>& lines) {
    bool own = IsUtf16(form);
    if (form == IniForm::kUtf8)
        for (const IniLine& l : lines) own = own || (l.own && !FitsTheCodePage(*l.own));
    if (own) return MarkedBytes(form, lines, true);
    std::string out;
    for (const IniLine& l : lines) out.append(l.text).append("\r\n");
    const std::string_view start(out.data(), std::min<std::size_t>(out.size(), 3));
    if (start.starts_with(kUtf8Mark) || start.starts_with(kUtf16LeMark) || start.starts_with(kUtf16BeMark))
        return MarkedBytes(IniForm::kUtf16Le, lines, false);
    return out;
}

// The lines of UTF-16 code units as their bytes, without their line ends
// (LF or CR LF), split as SplitLines splits a text.
std::vector<std::string> SplitUtf16Lines(std::string_view units, bool bigEndian) {
    auto is = [&](std::size_t i, char c) {
        return units[bigEndian ? i + 1 : i] == c && units[bigEndian ? i : i + 1] == '\0';
    };
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < units.size()) {
        std::size_t end = start;
        while (end + 1 < units.size() && !is(end, '\n')) end += 2;
        const bool ended = end + 1 < units.size();
        if (!ended) end = units.size();
        std::size_t contentEnd = end;
        if (ended && contentEnd >= start + 2 && is(contentEnd - 2, '\r')) contentEnd -= 2;
        lines.emplace_back(units.substr(start, contentEnd - start));
        if (!ended) break;
        start = end + 2;
    }
    return lines;
}

IniDocument MakeDocument(IniForm form, std::vector<IniLine> lines) {
    IniDocument doc;
    doc.form = form;
    doc.lines = std::move(lines);
    doc.parsed.reserve(doc.lines.size());
    for (const IniLine& l : doc.lines) doc.parsed.push_back(Classify(l.text));
    return doc;
}

// A settings file's bytes as its lines. UTF-16 after its mark is read as the
// text it holds in the code page; anything else as every reader reads it
// (FileText), and in UTF-8 after its mark each line keeps its own bytes too.
IniDocument ReadDocument(std::string_view bytes) {
    IniForm form = IniForm::kCodePage;
    std::vector<IniLine> lines;
    if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) {
        const bool bigEndian = bytes.starts_with(kUtf16BeMark);
        form = bigEndian ? IniForm::kUtf16Be : IniForm::kUtf16Le;
        for (std::string& own : SplitUtf16Lines(bytes.substr(2), bigEndian)) {
            std::string text = Utf16ToCp1252(own, bigEndian);
            // An odd byte at the end is no character: that line is written
            // from its text, so the file stays UTF-16 throughout.
            if (own.size() % 2 != 0)
                lines.push_back({std::move(text), std::nullopt});
            else
                lines.push_back({std::move(text), std::move(own)});
        }
    } else {
        std::string converted;
        const std::string_view text = FileText(bytes, converted);
        for (std::string& l : SplitLines(text)) lines.push_back({std::move(l), std::nullopt});
        const std::string_view rest = WithoutLeadingMarks(bytes);
        if (rest.size() < bytes.size() && IsUtf8(rest)) {
            // Turned from UTF-8 (FileText's rule). Each line keeps its own
            // bytes, unless a mark found only once turned took a whole line
            // along.
            std::vector<std::string> own = SplitLines(rest);
            if (own.size() == lines.size()) {
                form = IniForm::kUtf8;
                for (std::size_t i = 0; i < own.size(); ++i) lines[i].own = std::move(own[i]);
            }
        }
    }
    IniDocument doc = MakeDocument(form, std::move(lines));
    doc.asWritten = FileBytes(doc.form, doc.lines) == bytes;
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
    // A file saved with a byte-order mark is read as the text it holds; the
    // mark would hide the first section.
    return Documents().Get(path, [](const std::string& bytes) { return ReadDocument(bytes); });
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

// The name of a key line in the line's own bytes: those before its first
// "=", without the blanks and tabs around them (as Classify takes the name).
std::string OwnName(IniForm form, const std::string& own) {
    if (!IsUtf16(form)) {
        const std::size_t eq = own.find('=');
        return Trim(own.substr(0, eq == std::string::npos ? own.size() : eq));
    }
    const bool bigEndian = form == IniForm::kUtf16Be;
    auto unit = [&](std::size_t i) { return own[bigEndian ? i : i + 1] == '\0' ? own[bigEndian ? i + 1 : i] : '\x01'; };
    std::size_t end = 0;
    while (end + 1 < own.size() && unit(end) != '=') end += 2;
    std::size_t begin = 0;
    while (begin < end && IsBlank(unit(begin))) begin += 2;
    while (end > begin && IsBlank(unit(end - 2))) end -= 2;
    return own.substr(begin, end - begin);
}

// Sets [section] key = value in the lines of a file in the given form: a
// missing section is appended at the end, a missing key after the last line
// of its section that is not empty, a present key keeps its own spelling
// (its own bytes in a file of a Unicode form) and gets the value.
void SetKey(std::vector<IniLine>& lines, IniForm form, const std::string& sectionName, const std::string& keyName,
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
        Line line = Classify(lines[i].text);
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
        if (!Trim(lines[i].text).empty()) lastContent = i;
        if (line.kind == Line::Key && keyLine == lines.size() && SameName(line.name, key)) keyLine = i;
    }

    if (sectionLine == lines.size()) {
        lines.push_back({"[" + section + "]", std::nullopt});
        lines.push_back({key + "=" + value, std::nullopt});
    } else if (keyLine != lines.size()) {
        // Keep the key's own spelling; only the value changes.
        IniLine& line = lines[keyLine];
        line.text = Classify(line.text).name + "=" + value;
        if (line.own) line.own = OwnName(form, *line.own) + Encoded(form, "=" + value);
    } else {
        std::size_t at = lastContent + 1;
        if (at > sectionEnd) at = sectionEnd;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), IniLine{key + "=" + value, std::nullopt});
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
    // The file is read, given its keys and put back as one step that every
    // program of the system takes in turn (the lock of its folder, as a data
    // file's check and rename): keys another program wrote between this read
    // and this rename would otherwise be thrown away unseen.
    PutInPlaceLock step(path_);
    if (!step.refusal().empty()) return fail(step.refusal());
    // A file that exists but cannot be read must not be replaced by one that
    // holds only the new keys.
    IniForm form = IniForm::kCodePage;
    std::vector<IniLine> lines;
    std::shared_ptr<IniDocument> loaded;
    struct stat st;
    if (::stat(path_.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return fail(S_ISDIR(st.st_mode) ? SaveErrorText(EISDIR) : kNotRegularFileText);
        loaded = LoadDocument(path_);
        if (!loaded) return fail("cannot be read");
        form = loaded->form;
        lines = loaded->lines;
    } else if (errno != ENOENT) {
        return fail(SaveErrorText(errno));
    }
    for (const Key& k : keys) SetKey(lines, form, k.section, k.key, k.value);

    // Values stored again as they stand leave the file as it is: the
    // program stores its settings at every start, mostly unchanged, and
    // each write is a synced replacement of the file.
    if (loaded && loaded->asWritten && lines == loaded->lines) return true;
    // The whole file in one form: never lines of the program's form added
    // to a file in UTF-16.
    const std::string out = FileBytes(form, lines);
    FileStamp stamp;
    if (!AtomicWriteFileStamped(path_, out, stamp, error)) return false;
    Documents().Put(path_, std::make_shared<IniDocument>(ReadDocument(out)), stamp);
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
