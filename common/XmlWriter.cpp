// XML writing primitives over the one program-wide writer state.
#include "common/XmlWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/AsciiCase.h"
#include "platform/core/Blanks.h"
#include "platform/core/ByteWords.h"

XmlWriterState gXmlWriter;

namespace {

// True when text starts with a complete reference that an XML reader
// resolves: one of the five predefined entities, or a decimal ("&#233;") or
// hexadecimal ("&#xE9;") character reference naming a character (1 to 10FFFF).
bool StartsWithReference(std::string_view text) {
    static const char* const kNamed[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
    for (const char* n : kNamed)
        if (text.substr(0, std::strlen(n)) == n) return true;
    if (text.size() < 4 || text[1] != '#') return false;
    std::size_t i = 2;
    bool hex = text[i] == 'x';
    if (hex) ++i;
    std::size_t start = i;
    unsigned long value = 0;
    for (; i < text.size() && (hex ? platform::IsAsciiHexDigit(text[i]) : platform::IsAsciiDigit(text[i])); ++i) {
        value = value * (hex ? 16 : 10) + platform::AsciiHexDigitValue(text[i]);
        if (value > 0x10FFFF) return false;
    }
    return i > start && i < text.size() && text[i] == ';' && value > 0;
}

// Escaping classes of a byte, as bits: a markup character ("&", "<", ">",
// '"') is always replaced, a control or code page character (below 32 or
// above 127) only when character references are written, and "'" only
// inside single quotes.
enum : unsigned char { kMarkupChar = 1, kCodeChar = 2, kApostrophe = 4 };

constexpr std::array<unsigned char, 256> kEscapeClass = [] {
    std::array<unsigned char, 256> classes{};
    for (int u = 0; u < 256; ++u)
        if (u < 32 || u > 127) classes[u] = kCodeChar;
    classes['&'] = classes['<'] = classes['>'] = classes['"'] = kMarkupChar;
    classes['\''] = kApostrophe;
    return classes;
}();

// The most bytes one value byte becomes when escaped ("&quot;", "&#233;").
constexpr std::size_t kMostPerEscapedChar = 6;
// The most characters of an int.
constexpr std::size_t kIntChars = 11;

// The value as written: cut to its width first (so escaping never splits a
// reference), then right-trimmed of blanks.
inline std::string_view AttrValue(std::string_view value) {
    if (value.size() > static_cast<std::size_t>(kXmlAttrWidth)) value = value.substr(0, kXmlAttrWidth);
    return platform::TrimTrailingBlanks(value);
}

// The most bytes the quoted attribute text of a value (cut and trimmed)
// takes.
std::size_t MostAttrText(std::string_view value) { return 2 + kMostPerEscapedChar * value.size(); }

// Copies text to at. Names and most values are a few bytes long, for which a
// library call costs more than the copy: up to 16 bytes are moved as two
// words that may overlap, each read inside the text.
inline char* PutText(char* at, std::string_view text) {
    const char* from = text.data();
    const std::size_t n = text.size();
    if (n >= 8 && n <= 16) {
        std::memcpy(at, from, 8);
        std::memcpy(at + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(at, from, 4);
        std::memcpy(at + n - 4, from + n - 4, 4);
    } else if (n > 0 && n < 4) {
        at[0] = from[0];
        at[n / 2] = from[n / 2];
        at[n - 1] = from[n - 1];
    } else if (n > 16) {
        std::memcpy(at, from, n);
    }
    return at + n;
}

// True when text holds c. Attribute values are mostly a few bytes long: they
// are read 8 bytes at a time, the last word overlapping the one before, which
// costs less than a call or a test per byte.
inline bool Holds(std::string_view text, char c) {
    const std::size_t n = text.size();
    const unsigned char u = static_cast<unsigned char>(c);
    if (n < 8) {
        for (const char x : text)
            if (x == c) return true;
        return false;
    }
    std::uint64_t word;
    for (std::size_t i = 0; i + 8 < n; i += 8) {
        std::memcpy(&word, text.data() + i, 8);
        if (platform::WordHolds(word, u)) return true;
    }
    std::memcpy(&word, text.data() + n - 8, 8);
    return platform::WordHolds(word, u);
}

// The reference written for the character at the start of rest (one that
// needs one under the current state).
char* PutReference(char* at, std::string_view rest, bool numericRefs) {
    const char c = rest.front();
    switch (c) {
        case '&':
            // A reference already in the text is kept as it stands.
            return PutText(at, numericRefs && StartsWithReference(rest) ? "&" : "&amp;");
        case '<': return PutText(at, "&lt;");
        case '>': return PutText(at, "&gt;");
        case '"': return PutText(at, "&quot;");
        case '\'': return PutText(at, "&#39;");
        default:
            at = PutText(at, "&#");
            at = std::to_chars(at, at + kIntChars, static_cast<unsigned char>(c)).ptr;
            *at++ = ';';
            return at;
    }
}

// The quoted text of a value (cut and trimmed) with escaping on: markup
// characters, and code page and control characters unless the viewer's
// escaping is on, become references.
char* PutEscapedValue(char* at, std::string_view value) {
    // A value holding a double quote keeps the single quotes it always had;
    // a single quote inside them becomes a reference.
    const bool hasDouble = value.find('"') != std::string_view::npos;
    const char quote = hasDouble ? '\'' : '"';
    const bool numericRefs = !gXmlWriter.viewerEscaping;
    const unsigned char escaped = kMarkupChar | (numericRefs ? kCodeChar : 0) | (hasDouble ? kApostrophe : 0);
    *at++ = quote;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (kEscapeClass[static_cast<unsigned char>(c)] & escaped)
            at = PutReference(at, value.substr(i), numericRefs);
        else
            *at++ = c;
    }
    *at++ = quote;
    return at;
}

// The quoted text of a value (cut and trimmed) with escaping off: the value
// as it stands in double quotes, or in single quotes when it holds a double
// quote. A value with both quote characters is put in double quotes with
// the double quotes inside as references, so the file stays readable.
inline char* PutPlainValue(char* at, std::string_view value) {
    // The value is copied behind the opening quote, which is chosen once it
    // is known whether the value holds a double quote.
    char* end = PutText(at + 1, value);
    char quote = '"';
    if (Holds(value, '"')) {
        if (value.find('\'') != std::string_view::npos) {
            end = at + 1;
            for (const char c : value) {
                if (c == '"')
                    end = PutText(end, "&quot;");
                else
                    *end++ = c;
            }
        } else {
            quote = '\'';
        }
    }
    *at = quote;
    *end++ = quote;
    return end;
}

// Writes the quoted attribute text of value (cut and trimmed) under the
// current state at `at`, which has room for MostAttrText(value) bytes;
// returns its end.
inline char* PutQuotedValue(char* at, std::string_view value) {
    return gXmlWriter.escaping ? PutEscapedValue(at, value) : PutPlainValue(at, value);
}

}  // namespace

// The bytes of a text being built, with room kept ahead of them: `room` is
// as long as the text may grow before it must be enlarged, and its first
// `used` bytes are the text. A primitive asks once for the most it could
// write and then writes through a pointer, with no size check per part. The
// room is kept from one text to the next, so it is filled only once.
struct XmlTextSink {
    std::string room;
    std::size_t used = 0;

    // Where the next n bytes (at most) go.
    char* Reserve(std::size_t n) {
        if (room.size() - used < n) Grow(n);
        return room.data() + used;
    }
    // Out of line, so that Reserve stays small enough to be inlined.
    [[gnu::noinline]] void Grow(std::size_t n) {
        room.resize(std::max({room.size() * 2, used + n, std::size_t{4096}}));
    }
    void Commit(const char* end) { used = static_cast<std::size_t>(end - room.data()); }
    std::string_view Text() const { return std::string_view(room.data(), used); }
};

namespace {

// Where the current XmlTextBuffer's bytes go: its stream and its sink.
struct DirectTarget {
    FILE* file = nullptr;
    XmlTextSink* sink = nullptr;
};
thread_local DirectTarget tDirect;

// Where one primitive's output goes, with room for the most it writes. Into
// the stream of an XmlTextBuffer it is written straight into the buffer's
// sink (that stream is unbuffered, so whatever else is printed into it stays
// in order); into any other stream it is gathered and handed over in one
// write. The writers run over thousands of attributes per file: a call or a
// size check per character or per part is what would cost.
class Out {
public:
    Out(FILE* file, std::size_t most) : file_(file), sink_(tDirect.sink) {
        if (file == nullptr || file != tDirect.file)
            sink_ = &Scratch();
        else
            file_ = nullptr;
        at_ = sink_->Reserve(most);
    }
    ~Out() {
        sink_->Commit(at_);
        if (file_) Hand(file_, *sink_);
    }
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;

    void Put(char c) { *at_++ = c; }
    void Put(std::string_view text) { at_ = PutText(at_, text); }
    void PutBlanks(std::size_t n) {
        static constexpr std::string_view kBlanks = "                ";
        for (; n > kBlanks.size(); n -= kBlanks.size()) Put(kBlanks);
        Put(kBlanks.substr(0, n));
    }
    void PutInt(int value) { at_ = std::to_chars(at_, at_ + kIntChars, value).ptr; }
    void PutQuotedValue(std::string_view value) { at_ = ::PutQuotedValue(at_, value); }

private:
    // The sink of a primitive's output into another stream, emptied. This
    // and Hand are kept out of line: the common path is the buffer's.
    [[gnu::noinline]] static XmlTextSink& Scratch() {
        thread_local XmlTextSink scratch;
        scratch.used = 0;
        return scratch;
    }
    // Writes what was gathered into the stream.
    [[gnu::noinline]] static void Hand(FILE* file, const XmlTextSink& sink) {
        if (sink.used != 0) fwrite_unlocked(sink.room.data(), 1, sink.used, file);
    }

    FILE* file_;
    XmlTextSink* sink_;
    char* at_;
};

// The blanks of the current indentation.
std::size_t IndentWidth() {
    const int n = (gXmlWriter.level - 1) * gXmlWriter.indentWidth;
    return gXmlWriter.indenting && n > 0 ? static_cast<std::size_t>(n) : 0;
}

bool IsBlankName(std::string_view name) { return name.find_first_not_of(' ') == std::string_view::npos; }

// The most bytes PutCloseElement writes.
std::size_t MostCloseElement(XmlName name) { return name.text.size() + 5; }

void PutCloseElement(Out& out, XmlName name) {
    if (IsBlankName(name.text)) {
        out.Put("/>\r\n");
    } else {
        out.Put("</");
        out.Put(name.text);
        out.Put(">\r\n");
    }
}

}  // namespace

void XmlWriterReset() {
    gXmlWriter.level = 0;
    gXmlWriter.indentWidth = 2;
    gXmlWriter.indenting = true;
    gXmlWriter.quotedInts = true;
}

bool XmlSetEscaping(bool on) {
    bool previous = gXmlWriter.escaping;
    gXmlWriter.escaping = on;
    return previous;
}

void XmlIndent(FILE* file) {
    const std::size_t indent = IndentWidth();
    Out out(file, indent);
    out.PutBlanks(indent);
}

void XmlOpenElement(FILE* file, XmlName name) {
    ++gXmlWriter.level;
    const std::size_t indent = IndentWidth();
    Out out(file, indent + 1 + name.text.size());
    out.PutBlanks(indent);
    out.Put('<');
    out.Put(name.text);
}

void XmlCloseElement(FILE* file, XmlName name) {
    Out out(file, MostCloseElement(name));
    PutCloseElement(out, name);
    --gXmlWriter.level;
}

void XmlEndStartTag(FILE* file) {
    Out out(file, 3);
    out.Put(">\r\n");
}

void XmlCloseLeaf(FILE* file, XmlName name) {
    Out out(file, 1 + MostCloseElement(name));
    out.Put('>');
    PutCloseElement(out, name);
    --gXmlWriter.level;
}

void XmlCloseParent(FILE* file, XmlName name) {
    const std::size_t indent = IndentWidth();
    Out out(file, indent + MostCloseElement(name));
    out.PutBlanks(indent);
    PutCloseElement(out, name);
    --gXmlWriter.level;
}

void XmlFlagAttr(FILE* file, XmlName name) {
    Out out(file, 1 + name.text.size());
    out.Put(' ');
    out.Put(name.text);
}

void XmlIntAttr(FILE* file, XmlName name, int value) {
    Out out(file, name.text.size() + 4 + kIntChars);
    out.Put(' ');
    out.Put(name.text);
    out.Put('=');
    if (gXmlWriter.quotedInts) out.Put('"');
    out.PutInt(value);
    if (gXmlWriter.quotedInts) out.Put('"');
}

void XmlCharAttr(FILE* file, XmlName name, char c) {
    XmlStrAttr(file, name, c == '\0' ? std::string_view() : std::string_view(&c, 1));
}

std::string XmlAttrText(const char* value) {
    const std::string_view v = AttrValue(value ? std::string_view(value) : std::string_view());
    std::string text(MostAttrText(v), '\0');
    text.resize(static_cast<std::size_t>(PutQuotedValue(text.data(), v) - text.data()));
    return text;
}

void XmlStrAttr(FILE* file, XmlName name, std::string_view value) {
    const std::string_view v = AttrValue(value);
    Out out(file, name.text.size() + 2 + MostAttrText(v));
    out.Put(' ');
    out.Put(name.text);
    out.Put('=');
    out.PutQuotedValue(v);
}

void XmlContentIndent(FILE* file, int n) {
    const std::size_t indent = IndentWidth();
    const std::size_t blanks = n > 0 ? static_cast<std::size_t>(n) : 0;
    Out out(file, 2 + indent + blanks);
    out.Put("\r\n");
    out.PutBlanks(indent);
    out.PutBlanks(blanks);
}

std::size_t XmlBufferedSize(FILE* file) {
    return file != nullptr && file == tDirect.file ? tDirect.sink->used : std::string_view::npos;
}

std::string_view XmlBufferedText(FILE* file, std::size_t from) {
    if (file == nullptr || file != tDirect.file) return {};
    return tDirect.sink->Text().substr(std::min(from, tDirect.sink->used));
}

void XmlWriteRaw(FILE* file, std::string_view bytes) {
    Out out(file, bytes.size());
    out.Put(bytes);
}

namespace {

ssize_t AppendToSink(void* cookie, const char* buf, size_t size) {
    XmlTextSink& sink = *static_cast<XmlTextSink*>(cookie);
    sink.Commit(PutText(sink.Reserve(size), std::string_view(buf, size)));
    return static_cast<ssize_t>(size);
}

}  // namespace

struct XmlTextBuffer::Workspace {
    XmlTextSink sink;
    bool inUse = false;
};

XmlTextBuffer::XmlTextBuffer() {
    thread_local Workspace workspace;
    if (!workspace.inUse) {
        workspace.inUse = true;
        workspace.sink.used = 0;
        workspace_ = &workspace;
        sink_ = &workspace.sink;
    } else {
        own_ = std::make_unique<XmlTextSink>();
        sink_ = own_.get();
    }
    cookie_io_functions_t io{};
    io.write = AppendToSink;
    file_ = fopencookie(sink_, "w", io);
    if (file_ == nullptr) return;
    std::setvbuf(file_, nullptr, _IONBF, 0);
    previousFile_ = tDirect.file;
    previousSink_ = tDirect.sink;
    tDirect = {file_, sink_};
}

XmlTextBuffer::~XmlTextBuffer() {
    if (file_) {
        tDirect = {previousFile_, previousSink_};
        std::fclose(file_);
    }
    if (workspace_) workspace_->inUse = false;
}

std::string_view XmlTextBuffer::View() {
    if (file_) std::fflush(file_);
    return sink_->Text();
}
