// The viewer's lenient XML reader: encoding guess, conversion to
// Windows-1252, tokenizer, tree builder and node queries.
#include "viewer/xmlParser.h"
#include "platform/core/AsciiCase.h"

#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

// ------------------------------------------------------------------ records

// A parsed document keeps every node in one array and every string (names,
// attribute values, texts, raw sections; each zero-terminated) in one
// character buffer; nodes refer to their children, attributes, texts and raw
// sections as runs of shared arrays. A large report thus costs a handful of
// big allocations instead of several small ones per element.

namespace {
constexpr size_t kNoString = static_cast<size_t>(-1);
}

struct XMLNodeAttr {
    size_t name = 0;  // offsets into the document's characters
    size_t value = kNoString;  // kNoString for an attribute written without "="
};

struct XMLClearEntry {
    size_t text = 0;  // raw bytes between the open and close strings
    const char* open = nullptr;  // into the clear-tag table
    const char* close = nullptr;
};

struct XMLNodeRecord {
    size_t name = kNoString;  // kNoString for the nameless top node of a document
    size_t nameLength = 0;
    bool declaration = false;
    unsigned childBegin = 0, childCount = 0;
    unsigned attrBegin = 0, attrCount = 0;
    unsigned textBegin = 0, textCount = 0;
    unsigned clearBegin = 0, clearCount = 0;
    unsigned orderBegin = 0, orderCount = 0;
};

struct XMLDocumentData {
    std::string chars;
    std::vector<XMLNodeRecord> nodes;
    std::vector<unsigned> children;  // node indices
    std::vector<XMLNodeAttr> attrs;
    std::vector<size_t> texts;  // offsets into chars
    std::vector<XMLClearEntry> clears;
    std::vector<int> order;  // index * 4 + kind, in document order

    const char* Str(size_t offset) const { return chars.data() + offset; }
};

namespace {

// ------------------------------------------------------------ module state

bool gGuessUnicode = true;
bool gUtf8Mode = true;

enum class CharTable { Utf8, SingleByte };

bool IsXmlSpace(unsigned char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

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

// Entries of one open element, gathered while its content is read and moved
// into the document's arrays when it closes (children close first, so each
// node's entries end up contiguous). One scratch per nesting depth, reused.
struct NodeScratch {
    std::vector<unsigned> children;
    std::vector<XMLNodeAttr> attrs;
    std::vector<size_t> texts;
    std::vector<XMLClearEntry> clears;
    std::vector<int> order;
};

template <typename T>
unsigned MoveRun(std::vector<T>& from, std::vector<T>& to) {
    auto begin = static_cast<unsigned>(to.size());
    to.insert(to.end(), from.begin(), from.end());
    from.clear();
    return begin;
}

class TreeBuilder {
public:
    // Sizes the arrays for the text up front, so that they are filled
    // without being moved: names, values and texts never take more bytes
    // than the text, every element opens with "<" and every valued attribute
    // has its "=". The guess is capped (a raw section full of "<" would
    // otherwise reserve far more than the tree needs); past it, arrays grow.
    TreeBuilder(const char* text, size_t length) : doc_(std::make_shared<XMLDocumentData>()) {
        const char* end = text + length;
        size_t cap = length / 8 + 1;
        size_t opens = std::min(static_cast<size_t>(std::count(text, end, '<')), cap);
        size_t equals = std::min(static_cast<size_t>(std::count(text, end, '=')), cap);
        XMLDocumentData& d = *doc_;
        d.chars.reserve(length + 16);
        d.nodes.reserve(opens + 1);
        d.children.reserve(opens);
        d.attrs.reserve(equals);
        d.order.reserve(opens + equals);
    }

    XMLDocumentData& Doc() { return *doc_; }
    std::shared_ptr<XMLDocumentData> Release() { return std::move(doc_); }

    // A new node (not yet anybody's child); name may be null.
    unsigned NewNode(const char* name, size_t len, bool declaration) {
        XMLNodeRecord rec;
        if (name) {
            rec.name = AddString(name, len);
            rec.nameLength = len;
        }
        rec.declaration = declaration;
        doc_->nodes.push_back(rec);
        return static_cast<unsigned>(doc_->nodes.size() - 1);
    }

    NodeScratch& At(size_t depth) {
        while (scratch_.size() <= depth) scratch_.emplace_back();
        return scratch_[depth];
    }

    void AddChild(size_t depth, unsigned child) {
        NodeScratch& s = At(depth);
        s.order.push_back(static_cast<int>(s.children.size()) * 4 + XmlEntryChild);
        s.children.push_back(child);
    }

    void AddAttr(size_t depth, size_t name, size_t value) {
        NodeScratch& s = At(depth);
        s.order.push_back(static_cast<int>(s.attrs.size()) * 4 + XmlEntryAttr);
        s.attrs.push_back(XMLNodeAttr{name, value});
    }

    void AddText(size_t depth, size_t text) {
        NodeScratch& s = At(depth);
        s.order.push_back(static_cast<int>(s.texts.size()) * 4 + XmlEntryText);
        s.texts.push_back(text);
    }

    void AddClear(size_t depth, size_t text, const char* open, const char* close) {
        NodeScratch& s = At(depth);
        s.order.push_back(static_cast<int>(s.clears.size()) * 4 + XmlEntryClear);
        s.clears.push_back(XMLClearEntry{text, open, close});
    }

    // Moves the entries gathered at depth into the document as the node's.
    void Close(size_t depth, unsigned node) {
        NodeScratch& s = At(depth);
        XMLDocumentData& d = *doc_;
        XMLNodeRecord& rec = d.nodes[node];
        rec.childCount = static_cast<unsigned>(s.children.size());
        rec.childBegin = MoveRun(s.children, d.children);
        rec.attrCount = static_cast<unsigned>(s.attrs.size());
        rec.attrBegin = MoveRun(s.attrs, d.attrs);
        rec.textCount = static_cast<unsigned>(s.texts.size());
        rec.textBegin = MoveRun(s.texts, d.texts);
        rec.clearCount = static_cast<unsigned>(s.clears.size());
        rec.clearBegin = MoveRun(s.clears, d.clears);
        rec.orderCount = static_cast<unsigned>(s.order.size());
        rec.orderBegin = MoveRun(s.order, d.order);
    }

    // Appends len bytes and a zero; returns their offset.
    size_t AddString(const char* p, size_t len) {
        size_t at = doc_->chars.size();
        doc_->chars.append(p, len);
        doc_->chars.push_back('\0');
        return at;
    }

private:
    std::shared_ptr<XMLDocumentData> doc_;
    std::vector<NodeScratch> scratch_;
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

unsigned char NextXmlChar(XmlParserState& st) {
    unsigned char c = st.text[st.pos];
    st.pos += CharLength(st.text + st.pos, st.table);
    return c;
}

XmlToken NextXmlToken(XmlParserState& st) {
    const unsigned char* t = st.text;
    while (IsXmlSpace(t[st.pos])) ++st.pos;

    XmlToken tok;
    tok.start = st.pos;
    unsigned char c = t[st.pos];
    if (c == 0) {
        tok.kind = TokEnd;
        return tok;
    }

    if (c == '<') {  // every clear tag opens with "<"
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
            NextXmlChar(st);  // the opening quote
            while (t[st.pos] != 0 && t[st.pos] != '<' && t[st.pos] != c) NextXmlChar(st);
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
        unsigned char d = t[st.pos];
        if (d == 0 || d == '<' || d == '>' || d == '=' || (d == '/' && t[st.pos + 1] == '>')) {
            tok.length = st.pos - tok.start;
            break;
        }
        if (IsXmlSpace(d)) {
            tok.length = st.pos - tok.start;
            ++st.pos;
            break;
        }
        NextXmlChar(st);
    }
    return tok;
}

// Shortens length past trailing tabs, line feeds, carriage returns and blanks.
size_t TrimTextEnd(const unsigned char* text, size_t length) {
    while (length > 0 && IsXmlSpace(text[length - 1])) --length;
    return length;
}

// True when the element has no name; false only when the end name begins with
// the element name (ignoring case) and the character after that prefix ends a name.
bool TagNameDiffers(const XMLDocumentData& doc, unsigned node, const XmlParserState& st) {
    const XMLNodeRecord& rec = doc.nodes[node];
    if (rec.name == kNoString) return true;
    size_t n = rec.nameLength;
    if (n > st.pendingEndLength) return true;
    const unsigned char* end = st.text + st.pendingEndStart;
    if (!StartsNoCase(end, doc.Str(rec.name), n)) return true;
    unsigned char next = end[n];
    return !(IsXmlSpace(next) || next == '/' || next == '<' || next == '=' || next == '>');
}

int HexDigit(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes the five entities and character references in the first length
// bytes of text (stopping at a zero byte). A reference gives one byte, its
// value modulo 256. The result is appended to out. Returns false with code
// 14 for anything unknown, including a reference without digits.
bool DecodeXmlEntities(const unsigned char* text, size_t length, XmlParserState& st, std::string& out) {
    size_t i = 0;
    while (i < length && text[i] != 0) {
        unsigned char c = text[i];
        if (c != '&') {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        size_t left = length - i;
        if (text[i + 1] == '#' && left >= 3) {
            size_t j = i + 2;
            bool hex = text[j] == 'x' || text[j] == 'X';
            if (hex) ++j;
            size_t digits = j;
            unsigned value = 0;
            while (j < length && text[j] != 0 && text[j] != ';') {
                int d = hex ? HexDigit(text[j]) : ((text[j] >= '0' && text[j] <= '9') ? text[j] - '0' : -1);
                if (d < 0) {
                    st.error = XmlErrUnknownEntity;
                    return false;
                }
                value = (value * (hex ? 16u : 10u) + static_cast<unsigned>(d)) % 256u;
                ++j;
            }
            if (j >= length || text[j] != ';' || j == digits) {
                st.error = XmlErrUnknownEntity;
                return false;
            }
            out.push_back(static_cast<char>(value));
            i = j + 1;
            continue;
        }
        bool found = false;
        for (const Entity& e : kEntities) {
            size_t n = std::strlen(e.text);
            if (n <= left && StartsNoCase(text + i, e.text, n)) {
                out.push_back(e.byte);
                i += n;
                found = true;
                break;
            }
        }
        if (!found) {
            st.error = XmlErrUnknownEntity;
            return false;
        }
    }
    return true;
}

void CountLineColumn(const unsigned char* text, size_t position, CharTable table, XMLParseResult& result) {
    result.line = 1;
    result.column = 1;
    size_t i = 0;
    while (i < position && text[i] != 0) {
        if (text[i] == '\n') {
            ++result.line;
            result.column = 1;
        } else {
            ++result.column;
        }
        i += CharLength(text + i, table);
    }
}

// ------------------------------------------------------------ element reader

enum class AttrState { ExpectName, AfterName, AfterEquals };

struct Frame {
    unsigned node = 0;
    bool top = false;
    bool content = false;
    AttrState attrState = AttrState::ExpectName;
    size_t nameStart = 0;
    size_t nameLength = 0;
    bool hasPending = false;
    size_t pendingStart = 0;
};

// Adds the pending text of a frame (from its start up to end), trimmed and,
// when decode is set, with entities decoded. False on a decoding error.
bool FlushPendingText(TreeBuilder& b, size_t depth, Frame& f, XmlParserState& st, size_t end, bool decode) {
    if (!f.hasPending) return true;
    f.hasPending = false;
    const unsigned char* start = st.text + f.pendingStart;
    size_t len = TrimTextEnd(start, end - f.pendingStart);
    if (!decode) {
        b.AddText(depth, b.AddString(reinterpret_cast<const char*>(start), len));
        return true;
    }
    std::string& chars = b.Doc().chars;
    size_t at = chars.size();
    if (!DecodeXmlEntities(start, len, st, chars)) return false;
    chars.push_back('\0');
    b.AddText(depth, at);
    return true;
}

size_t TokenString(TreeBuilder& b, const XmlParserState& st, size_t start, size_t len) {
    return b.AddString(reinterpret_cast<const char*>(st.text + start), len);
}

// Reads the content of the top node and, element by element, everything
// below it. Works on an explicit stack of open elements rather than by
// recursion so nesting depth is bounded by memory, not by the call stack.
// Returns when the input ends or an error stops the parse; elements still open
// at the end of the input stay in the tree as read.
void ReadXmlContent(TreeBuilder& b, std::vector<Frame>& stack, XmlParserState& st) {
    // Finishes the innermost element ("returns 1" to its parent) and lets each
    // parent react to a pending end tag. False when the parse is to stop.
    auto finishElement = [&]() -> bool {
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
            if (!TagNameDiffers(b.Doc(), parent.node, st)) st.pendingEnd = false;
            // The parent is closed as well: by its own end tag, or because the
            // end tag names one of its ancestors.
        }
    };

    for (;;) {
        Frame& f = stack.back();
        const size_t depth = stack.size() - 1;
        XmlToken tok = NextXmlToken(st);
        if (tok.kind == TokEnd) return;

        if (!f.content) {
            switch (f.attrState) {
                case AttrState::ExpectName:
                    if (tok.kind == TokText) {
                        f.nameStart = tok.start;
                        f.nameLength = tok.length;
                        f.attrState = AttrState::AfterName;
                    } else if (tok.kind == TokTagEnd) {
                        f.content = true;
                    } else if (tok.kind == TokEmptyTagEnd) {
                        if (!finishElement()) return;
                    } else {
                        st.error = XmlErrUnexpectedToken;
                        return;
                    }
                    break;
                case AttrState::AfterName:
                    if (tok.kind == TokText) {
                        b.AddAttr(depth, TokenString(b, st, f.nameStart, f.nameLength), kNoString);
                        f.nameStart = tok.start;
                        f.nameLength = tok.length;
                    } else if (tok.kind == TokTagEnd || tok.kind == TokEmptyTagEnd) {
                        size_t len = f.nameLength;
                        if (b.Doc().nodes[f.node].declaration && len > 0 && st.text[f.nameStart + len - 1] == '?')
                            --len;
                        if (len > 0) b.AddAttr(depth, TokenString(b, st, f.nameStart, len), kNoString);
                        f.attrState = AttrState::ExpectName;
                        if (tok.kind == TokEmptyTagEnd) {
                            if (!finishElement()) return;
                        } else {
                            f.content = true;
                        }
                    } else if (tok.kind == TokEquals) {
                        f.attrState = AttrState::AfterEquals;
                    } else {
                        st.error = XmlErrUnexpectedToken;
                        return;
                    }
                    break;
                case AttrState::AfterEquals:
                    if (tok.kind == TokText || tok.kind == TokQuoted) {
                        size_t start = tok.start;
                        size_t len = tok.length;
                        if (b.Doc().nodes[f.node].declaration && len > 0 && st.text[start + len - 1] == '?') --len;
                        if (tok.kind == TokQuoted && len >= 2) {
                            ++start;
                            len -= 2;
                        }
                        size_t name = TokenString(b, st, f.nameStart, f.nameLength);
                        std::string& chars = b.Doc().chars;
                        size_t value = chars.size();
                        if (!DecodeXmlEntities(st.text + start, len, st, chars)) return;
                        chars.push_back('\0');
                        b.AddAttr(depth, name, value);
                        f.attrState = AttrState::ExpectName;
                    } else {
                        st.error = XmlErrUnexpectedToken;
                        return;
                    }
                    break;
            }
            continue;
        }

        // Content mode.
        switch (tok.kind) {
            case TokText:
            case TokQuoted:
            case TokTagEnd:
            case TokEquals:
            case TokEmptyTagEnd:
                if (!f.hasPending) {
                    f.hasPending = true;
                    f.pendingStart = tok.start;
                }
                break;
            case TokTagStart:
            case TokDeclStart: {
                if (!FlushPendingText(b, depth, f, st, tok.start, true)) return;
                XmlToken name = NextXmlToken(st);
                if (name.kind != TokText) {
                    st.error = XmlErrMissingTagName;
                    return;
                }
                unsigned child = b.NewNode(reinterpret_cast<const char*>(st.text + name.start), name.length,
                                           tok.kind == TokDeclStart);
                b.AddChild(depth, child);
                Frame cf;
                cf.node = child;
                stack.push_back(cf);
                break;
            }
            case TokEndTagStart: {
                if (!FlushPendingText(b, depth, f, st, tok.start, true)) return;
                XmlToken name = NextXmlToken(st);
                if (name.kind != TokText) {
                    st.error = XmlErrMissingEndTagName;
                    return;
                }
                XmlToken close = NextXmlToken(st);
                if (close.kind != TokTagEnd) {
                    st.error = XmlErrMissingEndTagName;
                    return;
                }
                st.pendingEndStart = name.start;
                st.pendingEndLength = name.length;
                st.pendingEnd = true;
                if (TagNameDiffers(b.Doc(), f.node, st)) {
                    st.error = XmlWarnUnmatchedEndTag;
                    st.mark = st.pos;
                } else {
                    st.pendingEnd = false;
                }
                if (!finishElement()) return;
                break;
            }
            case TokClear: {
                if (!FlushPendingText(b, depth, f, st, tok.start, false)) return;
                const char* from = reinterpret_cast<const char*>(st.text + st.pos);
                const char* found = std::strstr(from, tok.clear->close);
                if (!found) {
                    st.error = XmlErrUnmatchedClearTag;
                    return;
                }
                b.AddClear(depth, b.AddString(from, static_cast<size_t>(found - from)), tok.clear->open,
                           tok.clear->close);
                st.pos += static_cast<size_t>(found - from) + std::strlen(tok.clear->close);
                break;
            }
            case TokEnd: return;
        }
    }
}

// Reads the whole text into a document whose node 0 is the nameless top;
// elements still open when the parse stops keep what was read of them.
void ReadXmlElement(TreeBuilder& b, XmlParserState& st) {
    std::vector<Frame> stack;
    Frame first;
    first.node = b.NewNode(nullptr, 0, false);
    first.top = true;
    first.content = true;
    stack.push_back(first);
    ReadXmlContent(b, stack, st);
    while (!stack.empty()) {
        b.Close(stack.size() - 1, stack.back().node);
        stack.pop_back();
    }
}

XMLNode BuildTree(const char* text, const char* rootTag, XMLParseResult* result, CharTable table) {
    if (result) *result = XMLParseResult{};
    if (!text) {
        if (result) result->error = XmlErrNoElements;
        return XMLNode();
    }

    TreeBuilder builder(text, std::strlen(text));
    XmlParserState st;
    st.text = reinterpret_cast<const unsigned char*>(text);
    st.table = table;
    ReadXmlElement(builder, st);
    if (st.error != XmlErrNone && st.error != XmlWarnUnmatchedEndTag) {
        if (result) {
            result->error = st.error;
            CountLineColumn(st.text, st.pos, table, *result);
        }
        return XMLNode();
    }

    const XMLDocumentData& doc = builder.Doc();
    unsigned top = 0;
    const XMLNodeRecord& topRec = doc.nodes[0];
    if (topRec.orderCount == 1 && topRec.childCount == 1) top = doc.children[topRec.childBegin];

    auto named = [&](unsigned node) {
        return doc.nodes[node].name != kNoString && EqualNoCase(doc.Str(doc.nodes[node].name), rootTag);
    };
    if (rootTag && *rootTag && !named(top)) {
        bool found = false;
        unsigned walk = top;
        unsigned i = 0;
        while (i < doc.nodes[walk].childCount) {
            unsigned child = doc.children[doc.nodes[walk].childBegin + i];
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
            CountLineColumn(st.text, st.error == XmlWarnUnmatchedEndTag ? st.mark : st.pos, table, *result);
    }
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

// UTF-8 to Windows-1252 bytes. A complete sequence becomes its code-page byte
// ("?" when the code page lacks it); a byte that starts no complete sequence
// is kept as it stands, as a single-byte file would read it.
std::string Utf8TextToAnsi(const unsigned char* p, size_t len) {
    std::string out;
    out.reserve(len);
    size_t i = 0;
    while (i < len) {
        size_t plain = i;  // a run of ASCII is copied as it stands
        while (plain < len && p[plain] < 0x80) ++plain;
        if (plain > i) {
            out.append(reinterpret_cast<const char*>(p + i), plain - i);
            i = plain;
            if (i == len) break;
        }
        unsigned char c = p[i];
        int n = Utf8LeadLength(c);
        bool complete = n >= 2 && i + static_cast<size_t>(n) <= len;
        for (int k = 1; complete && k < n; ++k)
            if (!IsContinuation(p[i + static_cast<size_t>(k)])) complete = false;
        if (!complete) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        char32_t cp = c & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (p[i + static_cast<size_t>(k)] & 0x3F);
        bool valid =
            !(n == 3 && cp < 0x800) && !(n == 4 && cp < 0x10000) && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        int b = valid ? UnicodeToCp1252(cp) : -1;
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
        i += static_cast<size_t>(n);
    }
    return out;
}

// The bytes of a whole file turned into Windows-1252 text and parsed (see
// LoadXmlFile); result is set.
XMLNode ParseXmlFileData(const std::string& data, const char* rootTag, XMLParseResult* result) {
    if (data.empty()) {
        if (result) result->error = XmlErrNoData;
        return XMLNode();
    }

    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    size_t size = data.size();
    bool bigEndian = false;
    std::string text;
    if (gGuessUnicode && LooksLikeUtf16(bytes, size, &bigEndian)) {
        size_t skip = 0;
        if ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)) skip = 2;
        text = WideToAnsi(bytes + skip, (size - skip) / 2, bigEndian);
        if (text.empty()) {
            if (result) result->error = XmlErrCharConversion;
            return XMLNode();
        }
    } else {
        size_t skip = (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) ? 3 : 0;
        if (gUtf8Mode)
            text = Utf8TextToAnsi(bytes + skip, size - skip);
        else
            text.assign(data, skip, std::string::npos);
    }
    // The text is now Windows-1252: one byte per character.
    return BuildTree(text.c_str(), rootTag, result, CharTable::SingleByte);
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
    return XMLNode(doc_, doc_->children[Record()->childBegin + static_cast<unsigned>(i)]);
}

XMLNode XMLNode::ChildByName(const char* name, int* from) const {
    if (!doc_ || !name) return XMLNode();
    const XMLNodeRecord* r = Record();
    int start = from && *from > 0 ? *from : 0;
    for (int i = start; i < ChildElementCount(); ++i) {
        unsigned child = doc_->children[r->childBegin + static_cast<unsigned>(i)];
        const XMLNodeRecord& c = doc_->nodes[child];
        if (c.name != kNoString && EqualNoCase(doc_->Str(c.name), name)) {
            if (from) *from = i + 1;
            return XMLNode(doc_, child);
        }
    }
    return XMLNode();
}

int XMLNode::AttrCount() const { return doc_ ? static_cast<int>(Record()->attrCount) : 0; }

const char* XMLNode::AttrNameAt(int i) const {
    if (i < 0 || i >= AttrCount()) return nullptr;
    return doc_->Str(doc_->attrs[Record()->attrBegin + static_cast<unsigned>(i)].name);
}

const char* XMLNode::AttrValueAt(int i) const {
    if (i < 0 || i >= AttrCount()) return nullptr;
    const XMLNodeAttr& a = doc_->attrs[Record()->attrBegin + static_cast<unsigned>(i)];
    return a.value != kNoString ? doc_->Str(a.value) : nullptr;
}

int XMLNode::TextCount() const { return doc_ ? static_cast<int>(Record()->textCount) : 0; }

const char* XMLNode::TextAt(int i) const {
    if (i < 0 || i >= TextCount()) return nullptr;
    return doc_->Str(doc_->texts[Record()->textBegin + static_cast<unsigned>(i)]);
}

int XMLNode::ClearCount() const { return doc_ ? static_cast<int>(Record()->clearCount) : 0; }

const char* XMLNode::ClearTextAt(int i) const {
    if (i < 0 || i >= ClearCount()) return nullptr;
    return doc_->Str(doc_->clears[Record()->clearBegin + static_cast<unsigned>(i)].text);
}

const char* XMLNode::ClearOpenAt(int i) const {
    if (i < 0 || i >= ClearCount()) return nullptr;
    return doc_->clears[Record()->clearBegin + static_cast<unsigned>(i)].open;
}

const char* XMLNode::ClearCloseAt(int i) const {
    if (i < 0 || i >= ClearCount()) return nullptr;
    return doc_->clears[Record()->clearBegin + static_cast<unsigned>(i)].close;
}

int XMLNode::NodeEntryCount() const { return doc_ ? static_cast<int>(Record()->orderCount) : 0; }

XMLEntry XMLNode::EntryAt(int i) const {
    XMLEntry e;
    if (i < 0 || i >= NodeEntryCount()) return e;
    int v = doc_->order[Record()->orderBegin + static_cast<unsigned>(i)];
    e.kind = static_cast<XMLEntryKind>(v % 4);
    e.index = v / 4;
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
    // Without a mark: little-endian text whose characters are mostly below
    // 256, so that most high bytes are zero and low bytes are not.
    size_t chars = length / 2;
    size_t zeroHigh = 0, zeroLow = 0;
    for (size_t i = 0; i < chars; ++i) {
        if (buffer[2 * i] == 0) ++zeroLow;
        if (buffer[2 * i + 1] == 0) ++zeroHigh;
    }
    return zeroHigh > 0 && zeroHigh * 2 >= chars && zeroLow * 4 < zeroHigh;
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
    return BuildTree(text, rootTag, result, gUtf8Mode ? CharTable::Utf8 : CharTable::SingleByte);
}

XMLNode BuildXmlTree(const std::string& text, const char* rootTag, XMLParseResult* result) {
    return BuildXmlTree(text.c_str(), rootTag, result);
}

XMLNode LoadXmlFile(const std::string& file, const char* rootTag, XMLParseResult* result) {
    if (result) *result = XMLParseResult{};
    const std::optional<std::string> data = platform::ReadFileBytes(file);
    if (!data) {
        if (result) result->error = XmlErrFileNotFound;
        return XMLNode();
    }
    return ParseXmlFileData(*data, rootTag, result);
}

std::string FormatXmlLoadError(const std::string& file, const char* rootTag, const XMLParseResult& result) {
    const size_t kLimit = 1999;  // the message fits a buffer of 2000 characters
    bool firstTag = result.error == XmlErrFirstTagNotFound;
    std::string rest = "'.\n";
    rest += XmlErrorText(result.error);
    rest += "\nAt line " + std::to_string(result.line) + ", column " + std::to_string(result.column) + ".\n";
    if (firstTag) {
        rest += "First Tag should be '";
        rest += rootTag ? rootTag : "";
        rest += "'.\n";
    }
    const std::string head = "XML Parsing error inside file '";
    std::string name = file;
    size_t fixed = head.size() + rest.size();
    if (fixed + name.size() > kLimit) {
        size_t room = fixed + 3 < kLimit ? kLimit - fixed - 3 : 0;
        name = "..." + name.substr(name.size() - room);
    }
    std::string text = head + name + rest;
    if (text.size() > kLimit) text.resize(kLimit);
    return text;
}

XMLNode LoadXmlDocument(const std::string& file, const char* rootTag, const XmlErrorSink& showError,
                        XMLParseResult* result) {
    // The file is read once: its first 200 bytes choose the character mode,
    // then the whole of it is parsed.
    XMLParseResult res;
    XMLNode node;
    if (const std::optional<std::string> data = platform::ReadFileBytes(file)) {
        const size_t head = std::min<size_t>(data->size(), 200);
        SetXmlCharMode(true, DetectUtf8(reinterpret_cast<const unsigned char*>(data->data()), head, true));
        node = ParseXmlFileData(*data, rootTag, &res);
    } else {
        res.error = XmlErrFileNotFound;
    }
    if (res.error != XmlErrNone) {
        std::string text = FormatXmlLoadError(file, rootTag, res);
        if (showError)
            showError("XML Parsing error", text);
        else
            ShowMessageBox(text, "XML Parsing error", MsgButtons::Ok, MsgIcon::Error);
    }
    if (result) *result = res;
    return node;
}
