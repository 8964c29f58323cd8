// The viewer's lenient XML reader: encoding guess, conversion to
// Windows-1252, tokenizer, tree builder and node queries.
#include "viewer/xmlParser.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/ByteWords.h"

#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/FileAsRead.h"
#include "platform/core/Files.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <future>
#include <optional>
#include <string_view>
#include <utility>

// ------------------------------------------------------------------ records

// A parsed document keeps the text it was read from and every node in one
// array. Names, attribute values, texts and raw sections are not copied: each
// is a run of the text itself, ended by a zero written over the character
// after it once the parser has passed that character (a value or text with
// entities is decoded in place, into no more bytes than it had). Nodes refer
// to their children and attributes as runs of shared arrays; the few nodes
// that hold texts or raw sections have a second record for those and for the
// order of their content. Children that are leaves follow their parent in the
// node array and need no list of their own. A large report thus costs its
// text, 16 bytes a node and 8 an attribute, in a handful of allocations.

namespace {
constexpr unsigned kNoString = 0xFFFFFFFFu;
// Texts are read up to this length, so that offsets fit 32 bits and no element
// can have more children than a node record counts (every child takes at
// least four characters, as in "<a/>").
constexpr size_t kMaxTextLength = 0x7FFFFFFFu;
}  // namespace

struct XMLNodeAttr {
    unsigned name = 0;  // offsets into the document's text
    unsigned value = kNoString;  // kNoString for an attribute written without "="
};

struct XMLClearEntry {
    unsigned text = 0;  // raw bytes between the open and close strings
    unsigned tag = 0;  // row of the clear-tag table
};

// Texts and raw sections of a node, and the order of all its content: every
// entry after its attributes, as index * 4 + kind.
struct XMLNodeContent {
    unsigned node = 0;
    unsigned textBegin = 0, textCount = 0;
    unsigned clearBegin = 0, clearCount = 0;
    unsigned orderBegin = 0;
};

// Nodes are stored in document order, so a node's attributes run up to the
// next node's first one.
struct XMLNodeRecord {
    unsigned name = kNoString;  // kNoString for the nameless top node of a document
    unsigned attrBegin = 0;
    unsigned childBegin = 0;  // into the children array, or the first child's node with inlineChildren
    unsigned childCount : 29 = 0;
    unsigned inlineChildren : 1 = 0;  // the children are the nodes right after this one
    unsigned declaration : 1 = 0;
    unsigned hasContent : 1 = 0;  // the node has texts or raw sections
};

// The text and the three arrays that grow with it are kept in large blocks.
struct XMLDocumentData {
    platform::LargeString text;
    platform::LargeVector<XMLNodeRecord> nodes;
    platform::LargeVector<unsigned> children;  // node indices
    platform::LargeVector<XMLNodeAttr> attrs;
    std::vector<XMLNodeContent> contents;  // by node
    std::vector<unsigned> texts;  // offsets into the text
    std::vector<XMLClearEntry> clears;
    std::vector<unsigned> order;

    const char* Str(unsigned offset) const { return text.data() + offset; }

    unsigned Child(const XMLNodeRecord& r, unsigned i) const {
        return r.inlineChildren ? r.childBegin + i : children[r.childBegin + i];
    }
    unsigned AttrCount(unsigned node) const {
        const size_t end = node + 1 < nodes.size() ? nodes[node + 1].attrBegin : attrs.size();
        return static_cast<unsigned>(end - nodes[node].attrBegin);
    }
    // The texts and raw sections of a node; null when it has none.
    const XMLNodeContent* Content(unsigned node) const {
        if (!nodes[node].hasContent) return nullptr;
        auto it = std::lower_bound(contents.begin(), contents.end(), node,
                                   [](const XMLNodeContent& c, unsigned n) { return c.node < n; });
        return &*it;
    }
};

namespace {

// ------------------------------------------------------------ module state

bool gGuessUnicode = true;
bool gUtf8Mode = true;

enum class CharTable { Utf8, SingleByte };

// A table of the bytes listed (in a view, so that the zero byte can be one).
constexpr std::array<bool, 256> ByteSet(std::string_view bytes) {
    std::array<bool, 256> set{};
    for (const char c : bytes) set[static_cast<unsigned char>(c)] = true;
    return set;
}

// The white space between tokens.
constexpr std::array<bool, 256> kXmlSpace = ByteSet("\t\n\r ");

bool IsXmlSpace(unsigned char c) { return kXmlSpace[c]; }

bool IsContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// Length of a UTF-8 sequence by its lead byte: 0 for the terminating zero,
// 2/3/4 for lead bytes, 1 for everything else.
int Utf8LeadLength(unsigned char c) {
    if (c == 0) return 0;
    if (c >= 194 && c <= 223) return 2;
    if (c >= 224 && c <= 239) return 3;
    if (c >= 240 && c <= 244) return 4;
    return 1;
}

// Length of the character at p. In UTF-8 mode a multi-byte character is
// stepped over only when all its continuation bytes are there; otherwise the
// lead byte counts alone. The zero terminator has length 0, so stepping never
// passes the end of the text.
size_t CharLength(const unsigned char* p, CharTable table) {
    if (*p == 0) return 0;
    if (table == CharTable::SingleByte) return 1;
    int n = Utf8LeadLength(*p);
    for (int k = 1; k < n; ++k)
        if (!IsContinuation(p[k])) return 1;
    return static_cast<size_t>(n);
}

bool EqualNoCase(const char* a, const char* b) { return a && b && platform::EqualsIgnoringAsciiCase(a, b); }

// Whether text begins with prefix (n bytes) ignoring case; stops at a zero in text.
bool StartsNoCase(const unsigned char* text, const char* prefix, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == 0) return false;
        if (platform::AsciiLower(static_cast<char>(text[i])) != platform::AsciiLower(prefix[i])) return false;
    }
    return true;
}

// ------------------------------------------------------------ tables

struct ClearTag {
    const char* open;
    const char* close;
};

const ClearTag kClearTags[] = {
    {"<![CDATA[", "]]>"}, {"<PRE>", "</PRE>"}, {"<Script>", "</Script>"}, {"<!--", "-->"}, {"<!DOCTYPE", ">"},
};

struct Entity {
    const char* text;
    char byte;
};

const Entity kEntities[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
};

const char* const kErrorTexts[] = {
    "No error",
    "Warning: Unmatched end tag",
    "Error: No XML data",
    "Error: First token not start tag",
    "Error: Missing start tag name",
    "Error: Missing end tag name",
    "Error: Unmatched quote",
    "Error: Unmatched end tag",
    "Error: Unmatched clear tag end",
    "Error: Unexpected token found",
    "Error: Invalid tag found",
    "Error: No elements found",
    "Error: File not found",
    "Error: First Tag not found",
    "Error: Unknown character entity",
    "Error: unable to convert between UNICODE and MultiByte chars",
    "Error: unable to open file for writing",
    "Error: cannot write into file",
    "Warning: Base64-string length is not a multiple of 4",
    "Error: Base64-string contains an illegal character",
    "Warning: Base64-string is truncated",
    "Error: Base64 decode output buffer is too small",
};

// ------------------------------------------------------------ building

// Content entries of one open element, gathered while its content is read
// and moved into the document's arrays when it closes (children close first,
// so each node's entries end up contiguous). One scratch per nesting depth,
// reused. Attributes need none: an element's attributes are all read before
// anything inside it, so they go straight into the document's array.
struct NodeScratch {
    std::vector<unsigned> children;
    std::vector<unsigned> texts;
    std::vector<XMLClearEntry> clears;
    std::vector<unsigned> order;
};

template <typename From, typename To>
unsigned MoveRun(From& from, To& to) {
    auto begin = static_cast<unsigned>(to.size());
    to.insert(to.end(), from.begin(), from.end());
    from.clear();
    return begin;
}

class TreeBuilder {
public:
    // Takes the text (zero-terminated at length) and sizes the arrays for it
    // up front, so that they are filled without being moved: every element
    // opens with "<" and every valued attribute has its "=" (attributes
    // without a value get room of a quarter of the elements). The guess is
    // capped (a raw section full of "<" would otherwise reserve far more than
    // the tree needs); past it, arrays grow.
    TreeBuilder(platform::LargeString text, size_t length) : doc_(std::make_shared<XMLDocumentData>()) {
        XMLDocumentData& d = *doc_;
        d.text = std::move(text);
        const unsigned char* p = reinterpret_cast<const unsigned char*>(d.text.data());
        const unsigned char* end = p + length;
        size_t opens = 0, equals = 0;
        // Eight bytes at a time: the bytes equal to "<" (or "=") are counted
        // by the high bits of a word that has them, and only them, set.
        for (; end - p >= 8; p += 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            opens += platform::CountMarkedBytes(platform::BytesEqual(word, '<'));
            equals += platform::CountMarkedBytes(platform::BytesEqual(word, '='));
        }
        for (; p != end; ++p) {
            opens += *p == '<';
            equals += *p == '=';
        }
        const size_t cap = length / 8 + 1;
        d.nodes.reserve(std::min(opens, cap) + 1);
        d.children.reserve(std::min(opens, cap));
        d.attrs.reserve(std::min(equals + opens / 4, cap));
    }

    XMLDocumentData& Doc() { return *doc_; }
    unsigned char* Text() { return reinterpret_cast<unsigned char*>(doc_->text.data()); }
    std::shared_ptr<XMLDocumentData> Release() { return std::move(doc_); }

    // A new node (not yet anybody's child) named by the len bytes at offset
    // name (kNoString for none).
    unsigned NewNode(size_t name, size_t len, bool declaration) {
        XMLNodeRecord rec;
        if (name != kNoString) {
            rec.name = static_cast<unsigned>(name);
            EndString(name + len);
        }
        rec.declaration = declaration ? 1 : 0;
        rec.attrBegin = static_cast<unsigned>(doc_->attrs.size());
        doc_->nodes.push_back(rec);
        return static_cast<unsigned>(doc_->nodes.size() - 1);
    }

    NodeScratch& At(size_t depth) {
        while (scratch_.size() <= depth) scratch_.emplace_back();
        return scratch_[depth];
    }

    void AddChild(size_t depth, unsigned child) {
        NodeScratch& s = At(depth);
        s.order.push_back(static_cast<unsigned>(s.children.size()) * 4 + XmlEntryChild);
        s.children.push_back(child);
    }

    // An attribute of the innermost open element, the last node made.
    void AddAttr(unsigned name, unsigned value) { doc_->attrs.push_back(XMLNodeAttr{name, value}); }

    void AddText(size_t depth, unsigned text) {
        NodeScratch& s = At(depth);
        s.order.push_back(static_cast<unsigned>(s.texts.size()) * 4 + XmlEntryText);
        s.texts.push_back(text);
    }

    void AddClear(size_t depth, unsigned text, unsigned tag) {
        NodeScratch& s = At(depth);
        s.order.push_back(static_cast<unsigned>(s.clears.size()) * 4 + XmlEntryClear);
        s.clears.push_back(XMLClearEntry{text, tag});
    }

    // Moves the entries gathered at depth into the document as the node's.
    void Close(size_t depth, unsigned node) {
        NodeScratch& s = At(depth);
        XMLDocumentData& d = *doc_;
        XMLNodeRecord& rec = d.nodes[node];
        rec.childCount = static_cast<unsigned>(s.children.size());
        // Children that are all leaves are the nodes right after their parent.
        bool leaves = true;
        for (size_t k = 0; leaves && k < s.children.size(); ++k) leaves = s.children[k] == node + 1 + k;
        if (leaves) {
            rec.inlineChildren = 1;
            rec.childBegin = node + 1;
            s.children.clear();
        } else {
            rec.childBegin = MoveRun(s.children, d.children);
        }
        if (s.texts.empty() && s.clears.empty()) {
            s.order.clear();  // children alone: their order is their own
            return;
        }
        XMLNodeContent c;
        c.node = node;
        c.textCount = static_cast<unsigned>(s.texts.size());
        c.textBegin = MoveRun(s.texts, d.texts);
        c.clearCount = static_cast<unsigned>(s.clears.size());
        c.clearBegin = MoveRun(s.clears, d.clears);
        c.orderBegin = MoveRun(s.order, d.order);
        rec.hasContent = 1;
        d.contents.push_back(c);
    }

    // A string of the text ends before position end: a zero goes there once
    // the parser has read past it (WriteEnds).
    void EndString(size_t end) { pendingEnds_.push_back(static_cast<unsigned>(end)); }

    // Writes the zeros of strings ending before position `before`; with
    // `before` past the end, all of them. A line break written over is kept
    // in mind, so that positions still count its line.
    void WriteEnds(size_t before) {
        // Called for every token; most find nothing to write.
        if (pendingEnds_.empty()) return;
        WriteEndsNow(before);
    }

    [[gnu::noinline]] void WriteEndsNow(size_t before) {
        unsigned char* t = Text();
        size_t kept = 0;
        for (unsigned end : pendingEnds_) {
            if (end >= before) {
                pendingEnds_[kept++] = end;
                continue;
            }
            if (t[end] == '\n') brokenLines_.push_back(end);
            t[end] = 0;
        }
        pendingEnds_.resize(kept);
    }

    // The len bytes at offset hold entities, to be decoded in place once the
    // whole text is read (so that positions count the text as written).
    void DecodeLater(size_t offset, size_t len) {
        decodes_.push_back({static_cast<unsigned>(offset), static_cast<unsigned>(len)});
    }

    // Content records are made as nodes close; queries find them by node.
    void SortContents() {
        std::sort(doc_->contents.begin(), doc_->contents.end(),
                  [](const XMLNodeContent& a, const XMLNodeContent& b) { return a.node < b.node; });
    }

    const std::vector<unsigned>& BrokenLines() {
        std::sort(brokenLines_.begin(), brokenLines_.end());
        return brokenLines_;
    }

    struct Span {
        unsigned offset, length;
    };
    const std::vector<Span>& Decodes() const { return decodes_; }

private:
    std::shared_ptr<XMLDocumentData> doc_;
    std::vector<NodeScratch> scratch_;
    std::vector<unsigned> pendingEnds_;
    std::vector<unsigned> brokenLines_;  // positions of line breaks a zero was written over
    std::vector<Span> decodes_;
};

// ------------------------------------------------------------ parser state

enum XmlTokenKind {
    TokText = 0,
    TokQuoted = 1,
    TokTagStart = 2,
    TokEndTagStart = 3,
    TokTagEnd = 4,
    TokEquals = 5,
    TokDeclStart = 6,
    TokEmptyTagEnd = 7,
    TokClear = 8,
    TokEnd = 9,
};

struct XmlToken {
    size_t start = 0;
    size_t length = 0;
    XmlTokenKind kind = TokEnd;
    const ClearTag* clear = nullptr;
};

struct XmlParserState {
    const unsigned char* text = nullptr;
    size_t pos = 0;
    size_t mark = 0;  // just after the last end tag that did not match its element
    XMLParseError error = XmlErrNone;
    size_t pendingEndStart = 0;
    size_t pendingEndLength = 0;
    bool pendingEnd = false;
    CharTable table = CharTable::Utf8;
};

inline unsigned char NextXmlChar(XmlParserState& st) {
    unsigned char c = st.text[st.pos];
    st.pos += st.table == CharTable::SingleByte ? (c != 0) : CharLength(st.text + st.pos, st.table);
    return c;
}

// The bytes that follow "<" in the opening of a clear tag, in either case: a
// "<" before any other byte opens none.
const std::array<bool, 256> kClearSecond = [] {
    std::array<bool, 256> second{};
    for (const ClearTag& row : kClearTags)
        for (char ch : {platform::AsciiLower(row.open[1]), platform::AsciiUpper(row.open[1])})
            second[static_cast<unsigned char>(ch)] = true;
    return second;
}();

// The bytes that can end a text token: the terminator, white space, "<",
// ">", "=" and "/" (which does when ">" follows it).
constexpr std::array<bool, 256> kEndsText = ByteSet(std::string_view("\0\t\n\r <>=/", 9));

// Inlined into the parse loop: it runs once per token.
[[gnu::always_inline]] inline XmlToken NextXmlToken(XmlParserState& st) {
    const unsigned char* t = st.text;
    while (kXmlSpace[t[st.pos]]) ++st.pos;

    XmlToken tok;
    tok.start = st.pos;
    unsigned char c = t[st.pos];
    if (c == 0) {
        tok.kind = TokEnd;
        return tok;
    }

    if (c == '<' && kClearSecond[t[st.pos + 1]]) {
        for (const ClearTag& row : kClearTags) {
            size_t n = std::strlen(row.open);
            if (StartsNoCase(t + st.pos, row.open, n)) {
                st.pos += n;
                tok.length = n;
                tok.kind = TokClear;
                tok.clear = &row;
                return tok;
            }
        }
    }

    unsigned char next = t[st.pos + 1];
    switch (c) {
        case '<':
            if (next == '/' || next == '?') {
                st.pos += 2;
                tok.length = 2;
                tok.kind = next == '/' ? TokEndTagStart : TokDeclStart;
            } else {
                st.pos += 1;
                tok.length = 1;
                tok.kind = TokTagStart;
            }
            return tok;
        case '>':
            st.pos += 1;
            tok.length = 1;
            tok.kind = TokTagEnd;
            return tok;
        case '=':
            st.pos += 1;
            tok.length = 1;
            tok.kind = TokEquals;
            return tok;
        case '/':
            if (next == '>') {
                st.pos += 2;
                tok.length = 2;
                tok.kind = TokEmptyTagEnd;
                return tok;
            }
            break;
        case '"':
        case '\'': {
            // Byte by byte: a character's continuation bytes are never ASCII,
            // so this stops where stepping by characters would.
            ++st.pos;  // the opening quote
            while (t[st.pos] != 0 && t[st.pos] != '<' && t[st.pos] != c) ++st.pos;
            if (t[st.pos] == c) {
                NextXmlChar(st);
                tok.length = st.pos - tok.start;
                tok.kind = TokQuoted;
                return tok;
            }
            // No closing quote: read as text that begins with the quote.
            st.pos = tok.start + 1;
            break;
        }
        default: break;
    }

    // Text up to white space (consumed, not counted), "<", ">", "=", "/>" or the end.
    tok.kind = TokText;
    if (st.pos == tok.start) NextXmlChar(st);
    for (;;) {
        // Byte by byte past anything that cannot end the text (as above).
        while (!kEndsText[t[st.pos]]) ++st.pos;
        unsigned char d = t[st.pos];
        if (d == '/' && t[st.pos + 1] != '>') {
            ++st.pos;
            continue;
        }
        tok.length = st.pos - tok.start;
        if (IsXmlSpace(d)) ++st.pos;
        break;
    }
    return tok;
}

// Shortens length past trailing tabs, line feeds, carriage returns and blanks.
size_t TrimTextEnd(const unsigned char* text, size_t length) {
    while (length > 0 && IsXmlSpace(text[length - 1])) --length;
    return length;
}

// Reads the character reference ("&#" and decimal digits, or "&#x" and hex
// digits, then ";") whose "&" is at text[i], within the first length bytes
// (stopping at a zero byte): its value modulo 256 and the index of its ";".
// False for a digit of the wrong kind, no digits or no ";".
bool ReadCharReference(const unsigned char* text, size_t length, size_t i, unsigned& value, size_t& semicolon) {
    size_t j = i + 2;
    const bool hex = text[j] == 'x' || text[j] == 'X';
    if (hex) ++j;
    const size_t digits = j;
    value = 0;
    while (j < length && text[j] != 0 && text[j] != ';') {
        const char digit = static_cast<char>(text[j]);
        if (hex ? !platform::IsAsciiHexDigit(digit) : !platform::IsAsciiDigit(digit)) return false;
        value = (value * (hex ? 16u : 10u) + platform::AsciiHexDigitValue(digit)) % 256u;
        ++j;
    }
    semicolon = j;
    return j < length && text[j] == ';' && j != digits;
}

// The length of the named entity (of kEntities, any case) that starts text
// within left bytes, and its byte; 0 when none does.
size_t ReadNamedEntity(const unsigned char* text, size_t left, unsigned char& byte) {
    for (const Entity& e : kEntities) {
        const size_t n = std::strlen(e.text);
        if (n <= left && StartsNoCase(text, e.text, n)) {
            byte = static_cast<unsigned char>(e.byte);
            return n;
        }
    }
    return 0;
}

// Decodes the five entities and character references in the first length
// bytes of text (stopping at a zero byte). A reference gives one byte, its
// value modulo 256. The result goes to out, which may be text itself (the
// result is never longer), followed by a zero; with out null the text is only
// checked. Returns false with code 14 for anything unknown, including a
// reference without digits.
bool DecodeXmlEntities(const unsigned char* text, size_t length, XmlParserState& st, unsigned char* out) {
    size_t i = 0;
    size_t o = 0;
    auto put = [&](unsigned char c) {
        if (out) out[o] = c;
        ++o;
    };
    while (i < length && text[i] != 0) {
        const unsigned char c = text[i];
        if (c != '&') {
            put(c);
            ++i;
            continue;
        }
        const size_t left = length - i;
        if (text[i + 1] == '#' && left >= 3) {
            unsigned value = 0;
            size_t semicolon = 0;
            if (!ReadCharReference(text, length, i, value, semicolon)) {
                st.error = XmlErrUnknownEntity;
                return false;
            }
            if (value == 0) {
                // A zero byte would end the text there: a reference that
                // gives one ("&#xD800;", "&#256;", typed into a note and
                // written as it stands) is kept as the text it is written as.
                while (i <= semicolon) put(text[i++]);
                continue;
            }
            put(static_cast<unsigned char>(value));
            i = semicolon + 1;
            continue;
        }
        unsigned char byte = 0;
        const size_t n = ReadNamedEntity(text + i, left, byte);
        if (n == 0) {
            st.error = XmlErrUnknownEntity;
            return false;
        }
        put(byte);
        i += n;
    }
    put(0);
    return true;
}

// Line and column of a position of the text. Zeros written over the text
// before the position end strings: they count as one character, and as a
// line break where they replaced one (brokenLines, sorted).
void CountLineColumn(const unsigned char* text, size_t position, CharTable table,
                     const std::vector<unsigned>& brokenLines, XMLParseResult& result) {
    result.line = 1;
    result.column = 1;
    size_t i = 0;
    size_t broken = 0;
    while (i < position) {
        const unsigned char c = text[i];
        bool lineBreak = c == '\n';
        if (c == 0) {
            while (broken < brokenLines.size() && brokenLines[broken] < i) ++broken;
            lineBreak = broken < brokenLines.size() && brokenLines[broken] == i;
        }
        if (lineBreak) {
            ++result.line;
            result.column = 1;
        } else {
            ++result.column;
        }
        i += c == 0 ? 1 : CharLength(text + i, table);
    }
}

// ------------------------------------------------------------ element reader

enum class AttrState { ExpectName, AfterName, AfterEquals };

struct Frame {
    unsigned node = 0;
    bool top = false;
    bool content = false;
    AttrState attrState = AttrState::ExpectName;
    size_t elementNameStart = 0;  // the element's own name
    size_t elementNameLength = 0;
    size_t nameStart = 0;  // the attribute name being read
    size_t nameLength = 0;
    bool hasPending = false;
    size_t pendingStart = 0;
};

// True when the element has no name; false only when the end name begins with
// the element name (ignoring case) and the character after that prefix ends a name.
bool TagNameDiffers(const Frame& f, const XmlParserState& st) {
    if (f.top) return true;
    size_t n = f.elementNameLength;
    if (n > st.pendingEndLength) return true;
    const unsigned char* end = st.text + st.pendingEndStart;
    if (!StartsNoCase(end, reinterpret_cast<const char*>(st.text + f.elementNameStart), n)) return true;
    unsigned char next = end[n];
    return !(IsXmlSpace(next) || next == '/' || next == '<' || next == '=' || next == '>');
}

// A string of len bytes at start: its offset, its end marked, entities
// (when decode is set and it has any) checked now and decoded later. Returns
// kNoString after a decoding error.
unsigned AddString(TreeBuilder& b, XmlParserState& st, size_t start, size_t len, bool decode) {
    b.EndString(start + len);
    if (decode && std::memchr(st.text + start, '&', len)) {
        if (!DecodeXmlEntities(st.text + start, len, st, nullptr)) return kNoString;
        b.DecodeLater(start, len);
    }
    return static_cast<unsigned>(start);
}

// Adds the pending text of a frame (from its start up to end), trimmed and,
// when decode is set, with entities decoded. False on a decoding error.
bool FlushPendingText(TreeBuilder& b, size_t depth, Frame& f, XmlParserState& st, size_t end, bool decode) {
    if (!f.hasPending) return true;
    f.hasPending = false;
    size_t len = TrimTextEnd(st.text + f.pendingStart, end - f.pendingStart);
    unsigned text = AddString(b, st, f.pendingStart, len, decode);
    if (text == kNoString) return false;
    b.AddText(depth, text);
    return true;
}

// Finishes the innermost element ("returns 1" to its parent) and lets each
// parent react to a pending end tag. False when the parse is to stop.
[[gnu::always_inline]] inline bool FinishElement(TreeBuilder& b, std::vector<Frame>& stack, XmlParserState& st) {
    for (;;) {
        b.Close(stack.size() - 1, stack.back().node);
        stack.pop_back();
        if (stack.empty()) return false;
        Frame& parent = stack.back();
        if (!st.pendingEnd) return true;
        if (parent.top) {
            st.error = XmlErrUnmatchedEndTag;
            return false;
        }
        if (!TagNameDiffers(parent, st)) st.pendingEnd = false;
        // The parent is closed as well: by its own end tag, or because the
        // end tag names one of its ancestors.
    }
}

// The length of a text of len bytes at start in the tag of f, without the
// "?" that ends a declaration ("<?xml version="1.0"?>").
size_t WithoutDeclarationEnd(TreeBuilder& b, const Frame& f, const XmlParserState& st, size_t start, size_t len) {
    if (b.Doc().nodes[f.node].declaration && len > 0 && st.text[start + len - 1] == '?') --len;
    return len;
}

// The tag's end (">" or "/>") after its name or attributes: an empty
// element is finished, any other one goes on to its content. False when the
// parse is to stop.
bool EndStartTag(TreeBuilder& b, std::vector<Frame>& stack, XmlParserState& st, XmlTokenKind kind) {
    Frame& f = stack.back();
    f.attrState = AttrState::ExpectName;
    if (kind == TokEmptyTagEnd) return FinishElement(b, stack, st);
    f.content = true;
    return true;
}

// A token inside a start tag where an attribute name may come.
bool ReadTagTokenExpectingName(TreeBuilder& b, std::vector<Frame>& stack, XmlParserState& st, const XmlToken& tok) {
    Frame& f = stack.back();
    if (tok.kind == TokText) {
        f.nameStart = tok.start;
        f.nameLength = tok.length;
        f.attrState = AttrState::AfterName;
        return true;
    }
    if (tok.kind == TokTagEnd || tok.kind == TokEmptyTagEnd) return EndStartTag(b, stack, st, tok.kind);
    st.error = XmlErrUnexpectedToken;
    return false;
}

// A token after an attribute name: another name (the first one is a flag
// without a value), the tag's end, or "=".
bool ReadTagTokenAfterName(TreeBuilder& b, std::vector<Frame>& stack, XmlParserState& st, const XmlToken& tok) {
    Frame& f = stack.back();
    if (tok.kind == TokText) {
        b.AddAttr(AddString(b, st, f.nameStart, f.nameLength, false), kNoString);
        f.nameStart = tok.start;
        f.nameLength = tok.length;
        return true;
    }
    if (tok.kind == TokTagEnd || tok.kind == TokEmptyTagEnd) {
        const size_t len = WithoutDeclarationEnd(b, f, st, f.nameStart, f.nameLength);
        if (len > 0) b.AddAttr(AddString(b, st, f.nameStart, len, false), kNoString);
        return EndStartTag(b, stack, st, tok.kind);
    }
    if (tok.kind == TokEquals) {
        f.attrState = AttrState::AfterEquals;
        return true;
    }
    st.error = XmlErrUnexpectedToken;
    return false;
}

// The token after "=": the attribute's value, bare or quoted.
bool ReadTagTokenAfterEquals(TreeBuilder& b, Frame& f, XmlParserState& st, const XmlToken& tok) {
    if (tok.kind != TokText && tok.kind != TokQuoted) {
        st.error = XmlErrUnexpectedToken;
        return false;
    }
    size_t start = tok.start;
    size_t len = WithoutDeclarationEnd(b, f, st, tok.start, tok.length);
    if (tok.kind == TokQuoted && len >= 2) {
        ++start;
        len -= 2;
    }
    const unsigned name = AddString(b, st, f.nameStart, f.nameLength, false);
    const unsigned value = AddString(b, st, start, len, true);
    if (value == kNoString) return false;
    b.AddAttr(name, value);
    f.attrState = AttrState::ExpectName;
    return true;
}

// A token of the start tag of the innermost element. False when the parse
// is to stop.
bool ReadTagToken(TreeBuilder& b, std::vector<Frame>& stack, XmlParserState& st, const XmlToken& tok) {
    switch (stack.back().attrState) {
        case AttrState::ExpectName: return ReadTagTokenExpectingName(b, stack, st, tok);
        case AttrState::AfterName: return ReadTagTokenAfterName(b, stack, st, tok);
        case AttrState::AfterEquals: return ReadTagTokenAfterEquals(b, stack.back(), st, tok);
    }
    return false;
}

// A start tag ("<" or "<?") in the content of the innermost element: the
// text before it is added, and its element is opened below.
bool OpenChildElement(TreeBuilder& b, std::vector<Frame>& stack, XmlParserState& st, const XmlToken& tok) {
    const size_t depth = stack.size() - 1;
    if (!FlushPendingText(b, depth, stack.back(), st, tok.start, true)) return false;
    const XmlToken name = NextXmlToken(st);
    if (name.kind != TokText) {
        st.error = XmlErrMissingTagName;
        return false;
    }
    const unsigned child = b.NewNode(name.start, name.length, tok.kind == TokDeclStart);
    b.AddChild(depth, child);
    // Made in place: a frame built aside and copied in is read back
    // wider than it was written, which stalls the copy.
    Frame& cf = stack.emplace_back();
    cf.node = child;
    cf.elementNameStart = name.start;
    cf.elementNameLength = name.length;
    return true;
}

// An end tag ("</name>") in the content of the innermost element: the text
// before it is added, and the element is finished (with its parents, when
// the tag names one of them).
bool ReadEndTag(TreeBuilder& b, std::vector<Frame>& stack, XmlParserState& st, const XmlToken& tok) {
    Frame& f = stack.back();
    if (!FlushPendingText(b, stack.size() - 1, f, st, tok.start, true)) return false;
    const XmlToken name = NextXmlToken(st);
    if (name.kind != TokText) {
        st.error = XmlErrMissingEndTagName;
        return false;
    }
    const XmlToken close = NextXmlToken(st);
    if (close.kind != TokTagEnd) {
        st.error = XmlErrMissingEndTagName;
        return false;
    }
    st.pendingEndStart = name.start;
    st.pendingEndLength = name.length;
    st.pendingEnd = true;
    if (TagNameDiffers(f, st)) {
        st.error = XmlWarnUnmatchedEndTag;
        st.mark = st.pos;
    } else {
        st.pendingEnd = false;
    }
    return FinishElement(b, stack, st);
}

// A section whose text is taken as it stands (a comment, CDATA, ...), up to
// its closing mark.
bool ReadClearSection(TreeBuilder& b, std::vector<Frame>& stack, XmlParserState& st, const XmlToken& tok) {
    const size_t depth = stack.size() - 1;
    if (!FlushPendingText(b, depth, stack.back(), st, tok.start, false)) return false;
    const char* from = reinterpret_cast<const char*>(st.text + st.pos);
    const char* found = std::strstr(from, tok.clear->close);
    if (!found) {
        st.error = XmlErrUnmatchedClearTag;
        return false;
    }
    const size_t length = static_cast<size_t>(found - from);
    b.AddClear(depth, AddString(b, st, st.pos, length, false), static_cast<unsigned>(tok.clear - kClearTags));
    st.pos += length + std::strlen(tok.clear->close);
    return true;
}

// A token in the content of the innermost element. False when the parse is
// to stop.
bool ReadContentToken(TreeBuilder& b, std::vector<Frame>& stack, XmlParserState& st, const XmlToken& tok) {
    switch (tok.kind) {
        case TokText:
        case TokQuoted:
        case TokTagEnd:
        case TokEquals:
        case TokEmptyTagEnd: {
            Frame& f = stack.back();
            if (!f.hasPending) {
                f.hasPending = true;
                f.pendingStart = tok.start;
            }
            return true;
        }
        case TokTagStart:
        case TokDeclStart: return OpenChildElement(b, stack, st, tok);
        case TokEndTagStart: return ReadEndTag(b, stack, st, tok);
        case TokClear: return ReadClearSection(b, stack, st, tok);
        case TokEnd: return false;
    }
    return false;
}

// Reads the content of the top node and, element by element, everything
// below it. Works on an explicit stack of open elements rather than by
// recursion so nesting depth is bounded by memory, not by the call stack.
// Returns when the input ends or an error stops the parse; elements still open
// at the end of the input stay in the tree as read.
void ReadXmlContent(TreeBuilder& b, std::vector<Frame>& stack, XmlParserState& st) {
    for (;;) {
        const XmlToken tok = NextXmlToken(st);
        if (tok.kind == TokEnd) return;
        // Nothing before the token is read again: strings that end there can
        // have their zeros.
        b.WriteEnds(tok.start);
        const bool goOn = stack.back().content ? ReadContentToken(b, stack, st, tok) : ReadTagToken(b, stack, st, tok);
        if (!goOn) return;
    }
}

// Reads the whole text into a document whose node 0 is the nameless top;
// elements still open when the parse stops keep what was read of them.
void ReadXmlElement(TreeBuilder& b, XmlParserState& st) {
    std::vector<Frame> stack;
    Frame first;
    first.node = b.NewNode(kNoString, 0, false);
    first.top = true;
    first.content = true;
    stack.push_back(first);
    ReadXmlContent(b, stack, st);
    while (!stack.empty()) {
        b.Close(stack.size() - 1, stack.back().node);
        stack.pop_back();
    }
}

// Parses text, which the document keeps (up to its first zero byte).
XMLNode BuildTree(platform::LargeString text, const char* rootTag, XMLParseResult* result, CharTable table) {
    if (result) *result = XMLParseResult{};
    const size_t length = std::strlen(text.c_str());
    if (length > kMaxTextLength) {
        if (result) result->error = XmlErrNoData;
        return XMLNode();
    }

    TreeBuilder builder(std::move(text), length);
    XmlParserState st;
    st.text = builder.Text();
    st.table = table;
    ReadXmlElement(builder, st);
    if (st.error != XmlErrNone && st.error != XmlWarnUnmatchedEndTag) {
        if (result) {
            result->error = st.error;
            CountLineColumn(st.text, st.pos, table, builder.BrokenLines(), *result);
        }
        return XMLNode();
    }
    builder.WriteEnds(length + 1);
    builder.SortContents();

    const XMLDocumentData& doc = builder.Doc();
    unsigned top = 0;
    const XMLNodeRecord& topRec = doc.nodes[0];
    if (!topRec.hasContent && topRec.childCount == 1) top = doc.Child(topRec, 0);

    auto named = [&](unsigned node) {
        return doc.nodes[node].name != kNoString && EqualNoCase(doc.Str(doc.nodes[node].name), rootTag);
    };
    if (rootTag && *rootTag && !named(top)) {
        bool found = false;
        unsigned walk = top;
        unsigned i = 0;
        while (i < doc.nodes[walk].childCount) {
            unsigned child = doc.Child(doc.nodes[walk], i);
            if (named(child)) {
                top = child;
                found = true;
                break;
            }
            if (doc.nodes[child].declaration) {
                // Elements after an XML declaration are its children.
                walk = child;
                i = 0;
                continue;
            }
            ++i;
        }
        if (!found) {
            if (result) result->error = XmlErrFirstTagNotFound;
            return XMLNode();
        }
    }

    if (result) {
        result->error = st.error;
        if (st.error != XmlErrNone)
            CountLineColumn(st.text, st.error == XmlWarnUnmatchedEndTag ? st.mark : st.pos, table,
                            builder.BrokenLines(), *result);
    }
    // Positions are counted: the texts and values with entities can now be
    // decoded where they stand.
    unsigned char* t = builder.Text();
    for (const TreeBuilder::Span& s : builder.Decodes()) DecodeXmlEntities(t + s.offset, s.length, st, t + s.offset);
    return XMLNode(builder.Release(), top);
}

// ------------------------------------------------------------ encodings

// UTF-16 code units to Windows-1252 bytes; characters the code page lacks
// (and surrogate pairs, and lone surrogates) become "?".
std::string WideToAnsi(const unsigned char* bytes, size_t count, bool bigEndian) {
    std::string out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        unsigned lo = bytes[2 * i], hi = bytes[2 * i + 1];
        char32_t unit = bigEndian ? ((lo << 8) | hi) : ((hi << 8) | lo);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count) {
            unsigned lo2 = bytes[2 * i + 2], hi2 = bytes[2 * i + 3];
            char32_t next = bigEndian ? ((lo2 << 8) | hi2) : ((hi2 << 8) | lo2);
            if (next >= 0xDC00 && next <= 0xDFFF) ++i;
            out.push_back('?');
            continue;
        }
        int b = UnicodeToCp1252(unit);
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

// UTF-8 to Windows-1252 bytes, in place: the bytes of s from skip on are
// turned and moved to its start. A complete sequence becomes its code-page
// byte ("?" when the code page lacks it); a byte that starts no complete
// sequence is kept as it stands, as a single-byte file would read it. Every
// character takes no more bytes than it had, so the result never overtakes
// what is still to be read.
void Utf8TextToAnsiInPlace(platform::LargeString& s, size_t skip) {
    auto* p = reinterpret_cast<unsigned char*>(s.data());
    const size_t len = s.size();
    size_t i = skip;
    size_t o = 0;
    while (i < len) {
        size_t plain = i;  // a run of ASCII is kept as it stands; found a word at a time
        for (std::uint64_t word; plain + 8 <= len; plain += 8) {
            std::memcpy(&word, p + plain, sizeof word);
            if (word & 0x8080808080808080ULL) break;
        }
        while (plain < len && p[plain] < 0x80) ++plain;
        if (plain > i) {
            if (o != i) std::memmove(p + o, p + i, plain - i);
            o += plain - i;
            i = plain;
            if (i == len) break;
        }
        unsigned char c = p[i];
        int n = Utf8LeadLength(c);
        bool complete = n >= 2 && i + static_cast<size_t>(n) <= len;
        for (int k = 1; complete && k < n; ++k)
            if (!IsContinuation(p[i + static_cast<size_t>(k)])) complete = false;
        if (!complete) {
            p[o++] = c;
            ++i;
            continue;
        }
        char32_t cp = c & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (p[i + static_cast<size_t>(k)] & 0x3F);
        bool valid =
            !(n == 3 && cp < 0x800) && !(n == 4 && cp < 0x10000) && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        int b = valid ? UnicodeToCp1252(cp) : -1;
        p[o++] = b < 0 ? '?' : static_cast<unsigned char>(b);
        i += static_cast<size_t>(n);
    }
    s.resize(o);
}

// The bytes of a whole file turned into Windows-1252 text and parsed (see
// LoadXmlFile) in the given character mode; result is set. The text is turned
// where it stands and kept by the document.
XMLNode ParseXmlFileData(platform::LargeString data, const char* rootTag, XMLParseResult* result, bool guessUnicode,
                         bool utf8) {
    if (data.empty()) {
        if (result) result->error = XmlErrNoData;
        return XMLNode();
    }

    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    size_t size = data.size();
    bool bigEndian = false;
    if (guessUnicode && LooksLikeUtf16(bytes, size, &bigEndian)) {
        size_t skip = 0;
        if ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)) skip = 2;
        std::string text = WideToAnsi(bytes + skip, (size - skip) / 2, bigEndian);
        if (text.empty()) {
            if (result) result->error = XmlErrCharConversion;
            return XMLNode();
        }
        data.assign(text.data(), text.size());
    } else {
        size_t skip = (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) ? 3 : 0;
        if (utf8)
            Utf8TextToAnsiInPlace(data, skip);
        else
            data.erase(0, skip);
    }
    // The text is now Windows-1252: one byte per character. A zero byte
    // ends it (the reader stops there), which the load tells.
    XMLParseResult zero;
    if (const void* at = std::memchr(data.data(), 0, data.size()))
        CountLineColumn(reinterpret_cast<const unsigned char*>(data.data()),
                        static_cast<size_t>(static_cast<const char*>(at) - data.data()), CharTable::SingleByte, {},
                        zero);
    XMLNode node = BuildTree(std::move(data), rootTag, result, CharTable::SingleByte);
    if (result) {
        result->zeroLine = zero.line;
        result->zeroColumn = zero.column;
    }
    return node;
}

}  // namespace

// ------------------------------------------------------------ node queries

const XMLNodeRecord* XMLNode::Record() const { return doc_ ? &doc_->nodes[index_] : nullptr; }

const char* XMLNode::ElementName() const {
    const XMLNodeRecord* r = Record();
    return r && r->name != kNoString ? doc_->Str(r->name) : nullptr;
}

bool XMLNode::IsDeclarationNode() const { return doc_ && Record()->declaration; }

int XMLNode::ChildElementCount() const { return doc_ ? static_cast<int>(Record()->childCount) : 0; }

XMLNode XMLNode::ChildAt(int i) const {
    if (i < 0 || i >= ChildElementCount()) return XMLNode();
    return XMLNode(doc_, doc_->Child(*Record(), static_cast<unsigned>(i)));
}

XMLNode XMLNode::ChildByName(const char* name, int* from) const {
    if (!doc_ || !name) return XMLNode();
    const XMLNodeRecord* r = Record();
    int start = from && *from > 0 ? *from : 0;
    for (int i = start; i < ChildElementCount(); ++i) {
        unsigned child = doc_->Child(*r, static_cast<unsigned>(i));
        const XMLNodeRecord& c = doc_->nodes[child];
        if (c.name != kNoString && EqualNoCase(doc_->Str(c.name), name)) {
            if (from) *from = i + 1;
            return XMLNode(doc_, child);
        }
    }
    return XMLNode();
}

int XMLNode::AttrCount() const { return doc_ ? static_cast<int>(doc_->AttrCount(index_)) : 0; }

const char* XMLNode::AttrNameAt(int i) const {
    if (i < 0 || i >= AttrCount()) return nullptr;
    return doc_->Str(doc_->attrs[Record()->attrBegin + static_cast<unsigned>(i)].name);
}

const char* XMLNode::AttrValueAt(int i) const {
    if (i < 0 || i >= AttrCount()) return nullptr;
    const XMLNodeAttr& a = doc_->attrs[Record()->attrBegin + static_cast<unsigned>(i)];
    return a.value != kNoString ? doc_->Str(a.value) : nullptr;
}

namespace {

const XMLClearEntry* ClearEntry(const XMLDocumentData* doc, unsigned node, int i) {
    const XMLNodeContent* c = doc ? doc->Content(node) : nullptr;
    if (!c || i < 0 || i >= static_cast<int>(c->clearCount)) return nullptr;
    return &doc->clears[c->clearBegin + static_cast<unsigned>(i)];
}

}  // namespace

int XMLNode::TextCount() const {
    const XMLNodeContent* c = doc_ ? doc_->Content(index_) : nullptr;
    return c ? static_cast<int>(c->textCount) : 0;
}

const char* XMLNode::TextAt(int i) const {
    if (i < 0 || i >= TextCount()) return nullptr;
    return doc_->Str(doc_->texts[doc_->Content(index_)->textBegin + static_cast<unsigned>(i)]);
}

const char* XMLNode::ClearTextAt(int i) const {
    const XMLClearEntry* e = ClearEntry(doc_.get(), index_, i);
    return e ? doc_->Str(e->text) : nullptr;
}

const char* XMLNode::ClearOpenAt(int i) const {
    const XMLClearEntry* e = ClearEntry(doc_.get(), index_, i);
    return e ? kClearTags[e->tag].open : nullptr;
}

const char* XMLNode::ClearCloseAt(int i) const {
    const XMLClearEntry* e = ClearEntry(doc_.get(), index_, i);
    return e ? kClearTags[e->tag].close : nullptr;
}

int XMLNode::NodeEntryCount() const {
    if (!doc_) return 0;
    const XMLNodeContent* c = doc_->Content(index_);
    return static_cast<int>(doc_->AttrCount(index_) + Record()->childCount + (c ? c->textCount + c->clearCount : 0));
}

XMLEntry XMLNode::EntryAt(int i) const {
    // The attributes come first, then the content in document order.
    XMLEntry e;
    if (i < 0 || i >= NodeEntryCount()) return e;
    const int attrs = static_cast<int>(doc_->AttrCount(index_));
    if (i < attrs) {
        e.kind = XmlEntryAttr;
        e.index = i;
        return e;
    }
    const unsigned k = static_cast<unsigned>(i - attrs);
    const XMLNodeContent* c = doc_->Content(index_);
    if (!c) {
        e.kind = XmlEntryChild;  // children alone
        e.index = static_cast<int>(k);
        return e;
    }
    const unsigned v = doc_->order[c->orderBegin + k];
    e.kind = static_cast<XMLEntryKind>(v % 4);
    e.index = static_cast<int>(v / 4);
    return e;
}

int NodeEntryCount(const XMLNode& node) { return node.NodeEntryCount(); }

// ------------------------------------------------------------ module entries

const char* XmlErrorText(int code) {
    if (code < 0 || code >= static_cast<int>(sizeof kErrorTexts / sizeof kErrorTexts[0])) return "Unknown";
    return kErrorTexts[code];
}

void SetXmlCharMode(bool guessUnicode, bool utf8) {
    gGuessUnicode = guessUnicode;
    gUtf8Mode = utf8;
}

bool XmlCharModeUtf8() { return gUtf8Mode; }

bool LooksLikeUtf16(const unsigned char* buffer, size_t length, bool* bigEndian) {
    if (bigEndian) *bigEndian = false;
    if (!buffer || length < 2) return false;
    if (buffer[0] == 0xFF && buffer[1] == 0xFE) return true;
    if (buffer[0] == 0xFE && buffer[1] == 0xFF) {
        if (bigEndian) *bigEndian = true;
        return true;
    }
    // Without a mark: text whose characters are mostly below 256, so that
    // most high bytes are zero and low bytes are not (the rule the settings
    // files are told by too). Text without a zero byte (nearly every file)
    // is settled by one fast search.
    const UnmarkedForm form = TellUnmarkedForm(std::string_view(reinterpret_cast<const char*>(buffer), length));
    if (bigEndian) *bigEndian = form == UnmarkedForm::kUtf16Be;
    return form == UnmarkedForm::kUtf16Le || form == UnmarkedForm::kUtf16Be;
}

bool DetectUtf8(const unsigned char* buffer, size_t length, bool useDeclaration) {
    if (!buffer || length < 25 || LooksLikeUtf16(buffer, length, nullptr)) return false;
    if (buffer[0] == 0xEF && buffer[1] == 0xBB && buffer[2] == 0xBF) return true;

    for (size_t i = 0; i < length;) {
        int n = Utf8LeadLength(buffer[i]);
        if (n == 0) break;
        for (int k = 1; k < n && i + static_cast<size_t>(k) < length; ++k)
            if (!IsContinuation(buffer[i + static_cast<size_t>(k)])) return false;
        i += static_cast<size_t>(n);
    }
    if (!useDeclaration) return true;

    std::string head(reinterpret_cast<const char*>(buffer), length < 200 ? length : 200);
    head = head.c_str();  // up to the first zero byte
    size_t at = head.find("encoding");
    if (at == std::string::npos) return true;
    size_t i = at + 8;
    auto skipSpace = [&]() {
        while (i < head.size() && IsXmlSpace(static_cast<unsigned char>(head[i]))) ++i;
    };
    skipSpace();
    if (i >= head.size() || head[i] != '=') return true;
    ++i;
    skipSpace();
    if (i >= head.size() || (head[i] != '"' && head[i] != '\'')) return true;
    ++i;
    skipSpace();
    const unsigned char* v = reinterpret_cast<const unsigned char*>(head.c_str()) + i;
    return StartsNoCase(v, "utf-8", 5) || StartsNoCase(v, "utf8", 4);
}

XMLNode BuildXmlTree(const char* text, const char* rootTag, XMLParseResult* result) {
    if (!text) {
        if (result) {
            *result = XMLParseResult{};
            result->error = XmlErrNoElements;
        }
        return XMLNode();
    }
    // The document keeps a copy of the text, its strings in place.
    return BuildTree(platform::LargeString(text), rootTag, result, gUtf8Mode ? CharTable::Utf8 : CharTable::SingleByte);
}

XMLNode BuildXmlTree(const std::string& text, const char* rootTag, XMLParseResult* result) {
    return BuildXmlTree(text.c_str(), rootTag, result);
}

XMLNode LoadXmlFile(const std::string& file, const char* rootTag, XMLParseResult* result) {
    if (result) *result = XMLParseResult{};
    platform::LargeString data;
    std::string why;
    if (!platform::ReadFileInto(file, data, kMaxReportFileBytes, &why)) {
        if (result) {
            result->error = XmlErrFileNotFound;
            result->reason = why;
        }
        return XMLNode();
    }
    return ParseXmlFileData(std::move(data), rootTag, result, gGuessUnicode, gUtf8Mode);
}

namespace {

// The most characters of a load's message: it fits a buffer of 2000.
constexpr size_t kMessageLimit = 1999;

// The file's name as it stands in a message with `others` characters
// besides: whole, or when the whole would not fit, "..." and as much of its
// end as fits.
std::string NameThatFits(const std::string& file, size_t others) {
    if (others + file.size() <= kMessageLimit) return file;
    const size_t room = others + 3 < kMessageLimit ? kMessageLimit - others - 3 : 0;
    return "..." + file.substr(file.size() - std::min(room, file.size()));
}

}  // namespace

std::string FormatXmlLoadError(const std::string& file, const char* rootTag, const XMLParseResult& result) {
    bool firstTag = result.error == XmlErrFirstTagNotFound;
    std::string rest = "'.\n";
    if (result.error == XmlErrFileNotFound && !result.reason.empty())
        rest += "Error: File cannot be read: " + result.reason;  // it is there, but no file to read
    else
        rest += XmlErrorText(result.error);
    rest += "\nAt line " + std::to_string(result.line) + ", column " + std::to_string(result.column) + ".\n";
    if (firstTag) {
        rest += "First Tag should be '";
        rest += rootTag ? rootTag : "";
        rest += "'.\n";
    }
    const std::string head = "XML Parsing error inside file '";
    // The name stands between the marks of a path (two characters more).
    std::string text = head + PathInText(NameThatFits(file, head.size() + rest.size() + 2)) + rest;
    if (text.size() > kMessageLimit) text.resize(kMessageLimit);
    return text;
}

std::string FormatZeroByteText(const std::string& file, const XMLParseResult& result) {
    if (result.zeroLine == 0) return {};
    return "The report " + platform::NotReadToEndText(file) + ": it holds a zero byte at line " +
           std::to_string(result.zeroLine) + ", column " + std::to_string(result.zeroColumn) +
           ", and nothing after it is read.";
}

namespace {

// A document as LoadXmlDocument reads it, before anything is shown: made
// without touching the module's state, so that it can be made on any thread.
struct XmlDocumentLoad {
    XMLNode node;
    XMLParseResult result;
    bool read = false;  // the file was read, and utf8 is the character mode it chose
    bool utf8 = true;
};

XmlDocumentLoad ReadXmlDocument(const std::string& file, const char* rootTag) {
    // The file is read once: its first 200 bytes choose the character mode,
    // then the whole of it is parsed.
    XmlDocumentLoad load;
    if (platform::LargeString data; platform::ReadFileInto(file, data, kMaxReportFileBytes, &load.result.reason)) {
        const size_t head = std::min<size_t>(data.size(), 200);
        load.read = true;
        load.utf8 = DetectUtf8(reinterpret_cast<const unsigned char*>(data.data()), head, true);
        load.node = ParseXmlFileData(std::move(data), rootTag, &load.result, true, load.utf8);
    } else {
        load.result.error = XmlErrFileNotFound;
    }
    return load;
}

// The load begun by BeginXmlDocumentLoad, with the file's stamp from before
// it was read.
struct EarlyXmlLoad {
    std::string file;
    std::string rootTag;
    std::optional<platform::FileStamp> stamp;
    std::future<XmlDocumentLoad> load;
};

std::optional<EarlyXmlLoad>& EarlyLoad() {
    static std::optional<EarlyXmlLoad> early;
    return early;
}

}  // namespace

void BeginXmlDocumentLoad(const std::string& file, const char* rootTag) {
    EndXmlDocumentLoad();
    EarlyXmlLoad early;
    early.file = file;
    early.rootTag = rootTag ? rootTag : "";
    early.stamp = platform::CurrentStamp(file);
    if (!early.stamp) return;  // no file to read: the load says so when it is asked for
    early.load =
        std::async(std::launch::async, [file, tag = early.rootTag] { return ReadXmlDocument(file, tag.c_str()); });
    EarlyLoad() = std::move(early);
}

void EndXmlDocumentLoad() {
    if (EarlyLoad() && EarlyLoad()->load.valid()) EarlyLoad()->load.wait();
    EarlyLoad().reset();
}

namespace {

// The zero byte's sentence after the parse's message (if any), the file name
// shortened so that the whole fits the message's 2000 characters.
void AppendZeroByteText(std::string& text, const std::string& file, const XMLParseResult& result) {
    if (result.zeroLine == 0) return;
    if (!text.empty()) text += "\n";
    // The sentence holds the name once; what stands beside it is counted from
    // the sentence with the whole name (without a name, it would lack the
    // blank after it, and a message one character too long kept it whole).
    const size_t others = text.size() + FormatZeroByteText(file, result).size() - file.size();
    text += FormatZeroByteText(NameThatFits(file, others), result);
    if (text.size() > kMessageLimit) text.resize(kMessageLimit);
}

}  // namespace

XMLNode LoadXmlDocument(const std::string& file, const char* rootTag, const XmlErrorSink& showError,
                        XMLParseResult* result) {
    XmlDocumentLoad load;
    std::optional<EarlyXmlLoad>& early = EarlyLoad();
    // A load begun early is taken by the first load of the same file and root
    // tag, unless the file has changed since; any other load drops it.
    if (early && early->file == file && early->rootTag == (rootTag ? rootTag : "") &&
        platform::CurrentStamp(file) == early->stamp) {
        load = early->load.get();
        early.reset();
    } else {
        EndXmlDocumentLoad();
        load = ReadXmlDocument(file, rootTag);
    }
    if (load.read) SetXmlCharMode(true, load.utf8);
    const XMLParseResult& res = load.result;
    XMLNode& node = load.node;
    if (res.error != XmlErrNone || res.zeroLine != 0) {
        std::string text = res.error != XmlErrNone ? FormatXmlLoadError(file, rootTag, res) : std::string();
        AppendZeroByteText(text, file, res);
        if (showError)
            showError("XML Parsing error", text);
        else
            ShowMessageBox(text, "XML Parsing error", MsgButtons::Ok, MsgIcon::Error);
    }
    if (result) *result = res;
    return node;
}
