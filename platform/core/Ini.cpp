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
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <unordered_set>

namespace platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool SameName(std::string_view a, std::string_view b) { return EqualsIgnoringAsciiCase(a, b); }

// What one line of an INI file is; the names and the value view the text
// the line was classified from.
struct Line {
    enum Kind { Other, Section, Key } kind = Other;
    std::string_view name;  // section or key name, trimmed
    std::string_view value;  // key value, trimmed, quotes not yet removed
};

Line Classify(std::string_view raw) {
    Line line;
    const std::string_view t = Trim(raw);
    if (t.empty() || t[0] == ';') return line;
    if (t[0] == '[') {
        const std::size_t close = t.find(']');
        if (close != std::string_view::npos) {
            line.kind = Line::Section;
            line.name = Trim(t.substr(1, close - 1));
            return line;
        }
    }
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return line;
    line.name = Trim(t.substr(0, eq));
    if (line.name.empty()) return line;
    line.kind = Line::Key;
    line.value = Trim(t.substr(eq + 1));
    return line;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) return v.substr(1, v.size() - 2);
    return v;
}

// The form of a settings file's bytes: the program's own (Windows-1252, or
// what FileText reads after a byte-order mark), UTF-8 after its mark, or
// UTF-16 in either byte order (after its mark, as Windows' own settings
// functions and Notepad's "Unicode" write it, or told without one).
enum class IniForm { kCodePage, kUtf8, kUtf16Le, kUtf16Be };

bool IsUtf16(IniForm form) { return form == IniForm::kUtf16Le || form == IniForm::kUtf16Be; }

// What the user can do about a settings file that no write may change as
// it stands (the message names the file): mend it, or delete it.
std::string KeptAsItIsText(const std::string& mend) {
    return "it is left as it is; to save settings in it again, " + mend + ", or delete it to have the defaults";
}

// The refusal of a write into such a file: why, and what the user can do.
std::string LeftAsItIs(const std::string& why, const std::string& mend) { return why + "; " + KeptAsItIsText(mend); }

// Why a file whose form cannot be told is never written.
std::string UntoldFormText() {
    return LeftAsItIs(
        "its form cannot be told: it holds zero bytes, but not as UTF-16 text does, so a write could mix two forms in "
        "it",
        "open it in a text editor and remove its zero bytes");
}

// What the user can do about a settings file larger than the reader takes.
constexpr const char* kRemoveLinesText = "open it in a text editor and remove the lines it does not need";

// What the user can do about a settings file that is there but that the
// reader refuses, st being what stands at its name: what is no settings
// file (a folder, a pipe, a device) is moved away, a file too large mended,
// one that cannot be read otherwise made readable.
std::string WayOutOfUnread(const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return "it is left as it is; to save settings there, move it elsewhere or delete it";
    const bool tooLarge = static_cast<std::uint64_t>(st.st_size) > kMaxIniFileBytes;
    return KeptAsItIsText(tooLarge ? kRemoveLinesText : "make it readable to you");
}

// A file as read: its form, its bytes (after the mark; in the code page for
// the program's own form) and where each line that is a section or a key
// begins in them. Nothing else is kept: a line's text is made from its bytes
// when it is looked at, so the file costs about its size in memory.
struct IniDocument {
    IniForm form = IniForm::kCodePage;
    bool marked = false;  // UTF-16 after its mark (UTF-8 always has one)
    std::string data;
    std::vector<std::uint32_t> entries;
    std::string refusal;  // why the file must not be written ("" when it may)
};

// One line of a document: where its content begins and ends in the data,
// without its line end (LF or CR LF), and where the next line begins.
struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
    bool ended() const { return next > end; }
};

bool IsUtf16Unit(const IniDocument& doc, std::size_t i, char c) {
    const bool be = doc.form == IniForm::kUtf16Be;
    return doc.data[be ? i + 1 : i] == c && doc.data[be ? i : i + 1] == '\0';
}

LineSpan LineAt(const IniDocument& doc, std::size_t begin) {
    const std::string& d = doc.data;
    LineSpan s;
    s.begin = begin;
    if (!IsUtf16(doc.form)) {
        const void* nl = std::memchr(d.data() + begin, '\n', d.size() - begin);
        if (nl == nullptr) {
            s.end = s.next = d.size();
            return s;
        }
        const auto at = static_cast<std::size_t>(static_cast<const char*>(nl) - d.data());
        s.end = at > begin && d[at - 1] == '\r' ? at - 1 : at;
        s.next = at + 1;
        return s;
    }
    std::size_t i = begin;
    while (i + 1 < d.size() && !IsUtf16Unit(doc, i, '\n')) i += 2;
    if (i + 1 >= d.size()) {
        s.end = s.next = d.size();  // an odd last byte belongs to the last line
        return s;
    }
    s.end = i >= begin + 2 && IsUtf16Unit(doc, i - 2, '\r') ? i - 2 : i;
    s.next = i + 2;
    return s;
}

std::string_view OwnBytes(const IniDocument& doc, const LineSpan& s) {
    return std::string_view(doc.data).substr(s.begin, s.end - s.begin);
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A line's text in the code page: its bytes, or what they hold turned into
// the buffer.
std::string_view LineText(const IniDocument& doc, const LineSpan& s, std::string& buffer) {
    const std::string_view own = OwnBytes(doc, s);
    switch (doc.form) {
        case IniForm::kCodePage: return own;
        case IniForm::kUtf8:
            if (IsAscii(own)) return own;
            buffer = Utf8ToCp1252(own);
            return buffer;
        case IniForm::kUtf16Le:
        case IniForm::kUtf16Be: buffer = Utf16ToCp1252(own, doc.form == IniForm::kUtf16Be); return buffer;
    }
    return own;
}

// A line as the file system spells the names it holds (UTF-8): the bytes
// of a line of the program's form or of UTF-8, the characters of UTF-16.
std::string_view LinePathText(const IniDocument& doc, const LineSpan& s, std::string& buffer) {
    const std::string_view own = OwnBytes(doc, s);
    if (!IsUtf16(doc.form)) return own;
    buffer = Utf16ToUtf8(own, doc.form == IniForm::kUtf16Be);
    return buffer;
}

// Whether a line holds nothing but blanks and tabs.
bool IsBlankLine(const IniDocument& doc, const LineSpan& s) {
    if (!IsUtf16(doc.form)) return Trim(OwnBytes(doc, s)).empty();
    for (std::size_t i = s.begin; i < s.end; i += 2)
        if (i + 1 >= s.end || !(IsUtf16Unit(doc, i, ' ') || IsUtf16Unit(doc, i, '\t'))) return false;
    return true;
}

// Notes where each section and key line begins.
void IndexLines(IniDocument& doc) {
    doc.entries.clear();
    std::string buffer;
    for (std::size_t at = 0; at < doc.data.size();) {
        const LineSpan s = LineAt(doc, at);
        if (!IsBlankLine(doc, s) && Classify(LineText(doc, s, buffer)).kind != Line::Other)
            doc.entries.push_back(static_cast<std::uint32_t>(at));
        at = s.next;
    }
    doc.entries.shrink_to_fit();
}

// A settings file's bytes as a document: UTF-16 after its mark, or told by
// its zero bytes without one, is kept in UTF-16; UTF-8 after its mark in
// UTF-8; anything else is the text FileText reads (the program's form).
IniDocument ReadDocument(std::string bytes) {
    IniDocument doc;
    if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) {
        doc.form = bytes.starts_with(kUtf16BeMark) ? IniForm::kUtf16Be : IniForm::kUtf16Le;
        doc.marked = true;
        bytes.erase(0, 2);
        doc.data = std::move(bytes);
    } else if (bytes.starts_with(kUtf8Mark)) {
        const std::size_t marks = bytes.size() - WithoutLeadingMarks(bytes).size();
        const std::string_view rest = std::string_view(bytes).substr(marks);
        // UTF-8 whose first characters are not those of the mark's bytes
        // (FileText would take them for a mark once turned, and read on).
        if (IsUtf8(rest) && !Utf8ToCp1252(rest.substr(0, 12)).starts_with(kUtf8Mark)) {
            doc.form = IniForm::kUtf8;
            bytes.erase(0, marks);
            doc.data = std::move(bytes);
        } else {
            std::string converted;
            const std::string_view text = FileText(bytes, converted);
            if (!text.empty()) {
                // The text is the end of the bytes (after the marks) or of
                // what they were turned into (FileText fills converted only
                // then).
                std::string& from = converted.empty() ? bytes : converted;
                from.erase(0, static_cast<std::size_t>(text.data() - from.data()));
                doc.data = std::move(from);
            }
            // Zero bytes after a mark of UTF-8 that is no UTF-8: no form.
            if (std::memchr(doc.data.data(), 0, doc.data.size()) != nullptr) doc.refusal = UntoldFormText();
        }
    } else {
        switch (TellUnmarkedForm(bytes)) {
            case UnmarkedForm::kUtf16Le: doc.form = IniForm::kUtf16Le; break;
            case UnmarkedForm::kUtf16Be: doc.form = IniForm::kUtf16Be; break;
            case UnmarkedForm::kUntold: doc.refusal = UntoldFormText(); break;
            case UnmarkedForm::kSingleByte: break;
        }
        doc.data = std::move(bytes);
    }
    IndexLines(doc);
    return doc;
}

// The files read so far, served from memory while they are unchanged: the
// program reads the same keys again and again (the directory INI at every
// match load), while the viewer and the user may edit the files at any time.
// They hold at most as much as one file may.
FileCache<IniDocument>& Documents() {
    static FileCache<IniDocument> cache(64, kMaxIniFileBytes, kMaxIniFileBytes);
    return cache;
}

std::shared_ptr<IniDocument> LoadDocument(const std::string& path, std::string* error = nullptr) {
    return Documents().Get(
        path, [](std::string bytes) { return ReadDocument(std::move(bytes)); }, error);
}

// The line of the first key named key in the first section named section.
std::optional<LineSpan> FindKey(const IniDocument& doc, std::string_view section, std::string_view key) {
    std::string buffer;
    bool inSection = false;
    for (const std::uint32_t at : doc.entries) {
        const LineSpan s = LineAt(doc, at);
        const Line line = Classify(LineText(doc, s, buffer));
        if (line.kind == Line::Section) {
            if (inSection) return std::nullopt;  // the end of the first matching section
            inSection = SameName(line.name, section);
        } else if (inSection && SameName(line.name, key)) {
            return s;
        }
    }
    return std::nullopt;
}

// The value of a key line, quotes removed: as a text of the code page, or as
// a path.
std::string ValueOf(const IniDocument& doc, const LineSpan& s, bool asPath) {
    std::string buffer;
    const std::string_view line = asPath ? LinePathText(doc, s, buffer) : LineText(doc, s, buffer);
    return std::string(Unquote(Classify(line).value));
}

// The value of [section] key; with spelled given, a text of a file of UTF-8
// or UTF-16 is also given there as the file spells it (UTF-8), every
// character kept.
std::optional<std::string> Lookup(const std::string& path, const std::string& section, const std::string& key,
                                  bool asPath, std::string* spelled = nullptr) {
    const auto doc = LoadDocument(path);
    if (!doc) return std::nullopt;
    const auto line = FindKey(*doc, section, key);
    if (!line) return std::nullopt;
    if (spelled && !asPath && doc->form != IniForm::kCodePage) *spelled = ValueOf(*doc, *line, true);
    return ValueOf(*doc, *line, asPath);
}

std::string Cut(std::string s, std::size_t maxLen) {
    if (s.size() > maxLen) s.resize(maxLen);
    return s;
}

}  // namespace

std::string IniReadString(const std::string& path, const std::string& section, const std::string& key,
                          const std::string& def, std::size_t maxLen) {
    std::string spelled;
    auto value = Lookup(path, section, key, false, &spelled);
    std::string text = Cut(value ? std::move(*value) : def, maxLen);
    // Characters the code page lacks read as "?": the text is noted with
    // them, so that a field showing it can say what a change would lose.
    // The code page holds one byte a character, so the text's length in
    // bytes is the number of characters it keeps of the value.
    if (!spelled.empty() && text.find('?') != std::string::npos)
        NoteLettersLost(text, LettersTheCodePageLacks(spelled, text.size()));
    return text;
}

std::string IniReadPath(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& def) {
    auto value = Lookup(path, section, key, true);
    return value ? std::move(*value) : def;
}

int IniReadInt(const std::string& path, const std::string& section, const std::string& key,
               const std::string& defText) {
    return IniToInt(IniReadString(path, section, key, defText));
}

int IniReadInt(const std::string& path, const std::string& section, const std::string& key, int def) {
    auto value = Lookup(path, section, key, false);
    if (!value) return def;
    return IniToInt(Cut(std::move(*value), kIniValueMax));
}

// ---------------------------------------------------------------- baseline

namespace {

std::string BaselineId(const std::string& path, const std::string& section, const std::string& key) {
    std::string id = path;
    id.append(1, '\0').append(AsciiLower(section)).append(1, '\0').append(AsciiLower(key));
    return id;
}

}  // namespace

void IniBaseline::Note(const std::string& path, const std::string& section, const std::string& key, std::string value) {
    values_[BaselineId(path, section, key)] = {std::move(value), false};
}

void IniBaseline::MarkSet(const std::string& path, const std::string& section, const std::string& key) {
    values_[BaselineId(path, section, key)].set = true;
}

bool IniBaseline::Holds(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value) const {
    const auto it = values_.find(BaselineId(path, section, key));
    return it != values_.end() && !it->second.set && it->second.value == value;
}

// ---------------------------------------------------------------- writing

namespace {

// A text of the code page in the file's form.
std::string Encoded(IniForm form, std::string_view text) {
    switch (form) {
        case IniForm::kUtf8: return Cp1252ToUtf8(text);
        case IniForm::kUtf16Le: return Cp1252ToUtf16(text, false);
        case IniForm::kUtf16Be: return Cp1252ToUtf16(text, true);
        case IniForm::kCodePage: break;
    }
    return std::string(text);
}

// A path (in the file system's bytes) in the file's form; false when that
// form cannot hold it (bytes that are no UTF-8 text, in a UTF-8 or UTF-16
// file).
bool EncodedPath(IniForm form, std::string_view path, std::string& out) {
    switch (form) {
        case IniForm::kCodePage: out = path; return true;
        case IniForm::kUtf8:
            if (!IsUtf8(path)) return false;
            out = path;
            return true;
        case IniForm::kUtf16Le:
        case IniForm::kUtf16Be: return Utf8ToUtf16(path, form == IniForm::kUtf16Be, out);
    }
    return false;
}

// A text written into one line of the file: a line break inside it would end
// the line early and let the rest be read as further keys or sections, and a
// zero byte would put into an 8-bit file what only UTF-16 holds; each of
// them becomes a blank.
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    return s;
}

// The name of a key line in the line's own bytes: those before its first
// "=", without the blanks and tabs around them (as Classify takes the name).
std::string OwnName(const IniDocument& doc, std::string_view own) {
    if (!IsUtf16(doc.form)) {
        const std::size_t eq = own.find('=');
        return std::string(Trim(own.substr(0, eq == std::string_view::npos ? own.size() : eq)));
    }
    const bool be = doc.form == IniForm::kUtf16Be;
    auto unit = [&](std::size_t i) { return own[be ? i : i + 1] == '\0' ? own[be ? i + 1 : i] : '\x01'; };
    std::size_t end = 0;
    while (end + 1 < own.size() && unit(end) != '=') end += 2;
    std::size_t begin = 0;
    while (begin < end && IsBlank(unit(begin))) begin += 2;
    while (end > begin && IsBlank(unit(end - 2))) end -= 2;
    return std::string(own.substr(begin, end - begin));
}

// Puts bytes in place of data [at, at + length) and moves the lines after
// it: entries from index `from` on begin `length` bytes later in the data,
// or earlier, as the bytes put there are longer or shorter.
void Splice(IniDocument& doc, std::size_t at, std::size_t length, std::string_view bytes, std::size_t from) {
    doc.data.replace(at, length, bytes);
    const auto grow = static_cast<std::int64_t>(bytes.size()) - static_cast<std::int64_t>(length);
    for (std::size_t i = from; i < doc.entries.size(); ++i)
        doc.entries[i] = static_cast<std::uint32_t>(static_cast<std::int64_t>(doc.entries[i]) + grow);
}

// Adds lines at byte `at`, in front of entry `index`: each begins at one
// of the offsets given (from `at`) and is a section or a key.
void InsertLines(IniDocument& doc, std::size_t at, std::string_view bytes, std::size_t index,
                 std::initializer_list<std::size_t> lineStarts) {
    Splice(doc, at, 0, bytes, index);
    std::vector<std::uint32_t> added;
    for (const std::size_t start : lineStarts) added.push_back(static_cast<std::uint32_t>(at + start));
    doc.entries.insert(doc.entries.begin() + static_cast<std::ptrdiff_t>(index), added.begin(), added.end());
}

// Whether the last line of the data ends with a line end (an empty
// document has no line to end).
bool LastLineEnded(const IniDocument& doc) {
    const std::string& d = doc.data;
    if (d.empty()) return true;
    if (!IsUtf16(doc.form)) return d.back() == '\n';
    return d.size() >= 2 && d.size() % 2 == 0 && IsUtf16Unit(doc, d.size() - 2, '\n');
}

struct KeyToSet {
    std::string section;
    std::string key;
    std::string value;
    bool isPath = false;
};

// Sets [section] key = value in a document: a missing section is appended
// at the end, a missing key after the last line of its section that is not
// empty, a present key keeps its own spelling (and bytes) and gets the value,
// unless it holds it already. changed tells whether the data changed; false
// (error says why) when the file's form cannot hold the value.
bool SetKey(IniDocument& doc, const KeyToSet& k, bool& changed, std::string& error) {
    const std::string section = OneLine(k.section);
    const std::string key = OneLine(k.key);
    const std::string value = OneLine(k.value);
    std::string valueBytes;
    if (!k.isPath) {
        valueBytes = Encoded(doc.form, value);
    } else if (!EncodedPath(doc.form, value, valueBytes)) {
        error = "the name " + PathInText(value) + " cannot be written into a file in " +
                (IsUtf16(doc.form) ? "UTF-16" : "UTF-8") +
                ": it is no UTF-8 text; to save it, rename that folder or file so that its name is UTF-8 text, or "
                "choose another";
        return false;
    }
    const std::string equals = Encoded(doc.form, "=");
    const std::string lineEnd = Encoded(doc.form, "\r\n");

    // The first matching section, the first matching key in it, and the
    // entry of the next section.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t sectionIndex = kNone;
    std::size_t keyIndex = kNone;
    std::size_t nextSection = doc.entries.size();
    std::string buffer;
    for (std::size_t i = 0; i < doc.entries.size(); ++i) {
        const Line line = Classify(LineText(doc, LineAt(doc, doc.entries[i]), buffer));
        if (sectionIndex == kNone) {
            if (line.kind == Line::Section && SameName(line.name, section)) sectionIndex = i;
            continue;
        }
        if (line.kind == Line::Section) {
            nextSection = i;
            break;
        }
        if (keyIndex == kNone && SameName(line.name, key)) keyIndex = i;
    }

    if (sectionIndex == kNone) {
        const std::string before = LastLineEnded(doc) ? std::string() : lineEnd;
        const std::string header = Encoded(doc.form, "[" + section + "]") + lineEnd;
        const std::string bytes = before + header + Encoded(doc.form, key) + equals + valueBytes + lineEnd;
        InsertLines(doc, doc.data.size(), bytes, doc.entries.size(), {before.size(), before.size() + header.size()});
        changed = true;
        return true;
    }
    if (keyIndex != kNone) {
        const LineSpan s = LineAt(doc, doc.entries[keyIndex]);
        if (ValueOf(doc, s, k.isPath) == value) return true;
        // Only the value changes: the key keeps its own spelling.
        const std::string line = OwnName(doc, OwnBytes(doc, s)) + equals + valueBytes;
        Splice(doc, s.begin, s.end - s.begin, line, keyIndex + 1);
        changed = true;
        return true;
    }
    // After the last line of the section that is not empty (a comment or a
    // line without "=" included).
    LineSpan last = LineAt(doc, doc.entries[sectionIndex]);
    const std::size_t sectionEnd = nextSection < doc.entries.size() ? doc.entries[nextSection] : doc.data.size();
    for (std::size_t at = last.next; at < sectionEnd;) {
        const LineSpan s = LineAt(doc, at);
        if (!IsBlankLine(doc, s)) last = s;
        at = s.next;
    }
    const std::string before = last.ended() ? std::string() : lineEnd;
    const std::string bytes = before + Encoded(doc.form, key) + equals + valueBytes + lineEnd;
    InsertLines(doc, last.next, bytes, nextSection, {before.size()});
    changed = true;
    return true;
}

// A UTF-16 file that ends in an odd byte: the byte becomes "?", so the
// lines a write adds after it stay UTF-16 (never one byte off).
void EndOddByte(IniDocument& doc) {
    if (!IsUtf16(doc.form) || doc.data.size() % 2 == 0) return;
    doc.data.pop_back();
    doc.data += Encoded(doc.form, "?");
}

// Whether the keys set changed the data of a document from what was read
// (keys set and set back change nothing): its odd last byte aside, which
// alone is no reason to write.
bool ChangedFrom(const IniDocument& doc, const std::string& read) {
    if (read.size() % 2 == 0 || !IsUtf16(doc.form)) return doc.data != read;
    const std::size_t even = read.size() - 1;
    return doc.data.size() != even + 2 || doc.data.compare(0, even, read, 0, even) != 0 ||
           doc.data.compare(even, 2, Encoded(doc.form, "?")) != 0;
}

// A text of the program's form whose bytes begin as a mark does (a file
// that held a UTF-16 mark's bytes after the UTF-8 mark) would be read back in
// another form: it is turned into UTF-16 with its mark, which holds every
// byte of it, before keys are set in it. True when it was.
bool ToUtf16IfMarkedOtherwise(IniDocument& doc) {
    const std::string_view start(doc.data.data(), std::min<std::size_t>(doc.data.size(), 3));
    if (doc.form != IniForm::kCodePage ||
        !(start.starts_with(kUtf8Mark) || start.starts_with(kUtf16LeMark) || start.starts_with(kUtf16BeMark)))
        return false;
    doc.data = Cp1252ToUtf16(doc.data, false);
    doc.form = IniForm::kUtf16Le;
    doc.marked = true;
    IndexLines(doc);
    return true;
}

// UTF-16 without a mark is told by its zero bytes alone: values whose
// characters have none (a folder's name in Cyrillic or Chinese, many "€")
// can leave too few for the rule to tell it, and the file would read back as
// 8-bit text whose form cannot be told. Such a file gains the mark of its
// byte order, so it stays UTF-16.
void KeepUnmarkedUtf16Told(IniDocument& doc) {
    if (!IsUtf16(doc.form) || doc.marked) return;
    const UnmarkedForm told = TellUnmarkedForm(doc.data);
    doc.marked = told != (doc.form == IniForm::kUtf16Be ? UnmarkedForm::kUtf16Be : UnmarkedForm::kUtf16Le);
}

// The bytes of a document as its file holds them.
std::string FileBytes(IniDocument&& doc) {
    std::string out = std::move(doc.data);
    if (doc.form == IniForm::kUtf8) out.insert(0, kUtf8Mark);
    if (doc.marked && IsUtf16(doc.form)) out.insert(0, doc.form == IniForm::kUtf16Be ? kUtf16BeMark : kUtf16LeMark);
    return out;
}

}  // namespace

void IniEdit::Set(const std::string& section, const std::string& key, const std::string& value, IniBaseline* baseline) {
    keys_.push_back({section, key, value, false, baseline});
}

void IniEdit::SetInt(const std::string& section, const std::string& key, int value, IniBaseline* baseline) {
    Set(section, key, std::to_string(value), baseline);
}

void IniEdit::SetPath(const std::string& section, const std::string& key, const std::string& value,
                      IniBaseline* baseline) {
    keys_.push_back({section, key, value, true, baseline});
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
    IniDocument doc;
    std::shared_ptr<IniDocument> loaded;
    struct stat st;
    if (::stat(path_.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return fail(std::string(S_ISDIR(st.st_mode) ? SaveErrorText(EISDIR) : kNotRegularFileText) + "; " +
                        WayOutOfUnread(st));
        std::string why;
        loaded = LoadDocument(path_, &why);
        if (!loaded)
            return fail("cannot be read" + (why.empty() ? std::string() : ": " + why) + "; " + WayOutOfUnread(st));
    } else if (errno != ENOENT) {
        return fail(SaveErrorText(errno));
    }
    // A key its holder's user did not set and whose value is the one the
    // holder took from the file stays as the file has it now (another
    // program's save of it stands); a key the user set is written whatever it
    // equals; a file made new gets every key.
    std::vector<const Key*> taken;
    for (const Key& k : keys)
        if (!loaded || !k.baseline || !k.baseline->Holds(path_, k.section, k.key, k.value)) taken.push_back(&k);
    if (taken.empty()) return true;
    if (loaded) {
        // Never written in a form it cannot be told to hold.
        if (!loaded->refusal.empty()) return fail(loaded->refusal);
        doc = *loaded;
    }
    const bool turned = ToUtf16IfMarkedOtherwise(doc);
    EndOddByte(doc);
    bool changed = false;
    for (const Key* k : taken) {
        std::string why;
        if (!SetKey(doc, {k->section, k->key, k->value, k->isPath}, changed, why)) return fail(why);
    }
    auto noteTaken = [&] {
        for (const Key* k : taken)
            if (k->baseline) k->baseline->Note(path_, k->section, k->key, k->value);
    };
    // Keys that hold their values already leave the file as it is: each
    // write is a synced replacement of the file.
    if (changed && loaded && !turned) changed = ChangedFrom(doc, loaded->data);
    loaded.reset();
    if (!changed) {
        noteTaken();
        return true;
    }
    KeepUnmarkedUtf16Told(doc);
    std::string out = FileBytes(std::move(doc));
    // A file larger than the reader takes would read as the defaults, and
    // every later write would be refused: such a write is refused before
    // anything is written.
    if (out.size() > kMaxIniFileBytes)
        return fail(LeftAsItIs("the write would make it larger than a file of its kind can be (" +
                                   std::to_string(out.size()) + " bytes; at most " + std::to_string(kMaxIniFileBytes) +
                                   "), and no program could read it",
                               kRemoveLinesText));
    FileStamp stamp;
    if (!AtomicWriteFileStamped(path_, out, stamp, error)) return false;
    Documents().Put(path_, std::make_shared<IniDocument>(ReadDocument(std::move(out))), stamp);
    noteTaken();
    return true;
}

bool IniWriteString(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value, std::string* error) {
    IniEdit edit(path);
    edit.Set(section, key, value);
    return edit.Commit(error);
}

bool IniWritePath(const std::string& path, const std::string& section, const std::string& key, const std::string& value,
                  std::string* error) {
    IniEdit edit(path);
    edit.SetPath(section, key, value);
    return edit.Commit(error);
}

bool IniWriteInt(const std::string& path, const std::string& section, const std::string& key, int value,
                 std::string* error) {
    return IniWriteString(path, section, key, std::to_string(value), error);
}

std::string SettingsNotSavedMessage(const std::string& path, const std::string& reason) {
    return "Settings not saved: " + PathInText(path) + ": " + (reason.empty() ? std::string("cannot write") : reason);
}

std::string IniReadRefusal(const std::string& path) { return ReadRefusal(path, kMaxIniFileBytes); }

std::string SettingsNotReadMessage(const std::string& path, const std::string& reason) {
    std::string message = "Settings not read: " + PathInText(path) + ": " + reason + "; the defaults are used";
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) message += "; " + WayOutOfUnread(st);
    return message;
}

namespace {

// Adds name unless the list holds it already in any case (seen holds the
// names added, lower-cased).
void AddNameOnce(std::vector<std::string>& names, std::unordered_set<std::string>& seen, std::string_view name) {
    if (seen.insert(AsciiLower(name)).second) names.emplace_back(name);
}

}  // namespace

std::vector<std::string> IniSectionNames(const std::string& path) {
    std::vector<std::string> names;
    const auto doc = LoadDocument(path);
    if (!doc) return names;
    std::unordered_set<std::string> seen;
    std::string buffer;
    for (const std::uint32_t at : doc->entries) {
        const Line line = Classify(LineText(*doc, LineAt(*doc, at), buffer));
        if (line.kind == Line::Section) AddNameOnce(names, seen, line.name);
    }
    return names;
}

std::vector<std::string> IniKeyNames(const std::string& path, const std::string& section) {
    std::vector<std::string> names;
    const auto doc = LoadDocument(path);
    if (!doc) return names;
    std::unordered_set<std::string> seen;
    std::string buffer;
    bool inSection = false;
    for (const std::uint32_t at : doc->entries) {
        const Line line = Classify(LineText(*doc, LineAt(*doc, at), buffer));
        if (line.kind == Line::Section) {
            if (inSection) break;
            inSection = SameName(line.name, section);
        } else if (inSection) {
            AddNameOnce(names, seen, line.name);
        }
    }
    return names;
}

void ForgetIniFiles() { Documents().Clear(); }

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
