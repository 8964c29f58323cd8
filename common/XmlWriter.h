// XML writing primitives over one program-wide writer state. The writers
// print straight into an open C file, one element start per line, with no
// XML declaration; each primitive is one write to the stream. Line feeds are written as CR LF (see StrUtils.h); a start
// tag is ended with XmlEndStartTag, XmlCloseLeaf or XmlCloseElement.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

struct XmlWriterState {
    int level = 0;  // raised by XmlOpenElement, lowered by XmlCloseElement
    int indentWidth = 2;  // blanks per nesting level
    bool indenting = false;  // whether XmlIndent writes blanks
    bool quotedInts = false;  // integer attributes in double quotes
    bool escaping = false;  // whether XmlStrAttr replaces special characters
    // The report viewer's variant of escaping: every "&" becomes "&amp;" and
    // no character references are written.
    bool viewerEscaping = false;

    bool operator==(const XmlWriterState&) const = default;
};

// The one writer state of the program.
extern XmlWriterState gXmlWriter;

// An element or attribute name as the primitives take it: the text and its
// length, a null name being empty. It is made where the call is compiled, so
// a literal name is not counted again on every call.
struct XmlName {
    constexpr XmlName(const char* name) : text(name ? std::string_view(name) : std::string_view()) {}
    constexpr XmlName(std::string_view name) : text(name) {}
    std::string_view text;
};

// Longest attribute value written; a longer value is cut before escaping.
inline constexpr int kXmlAttrWidth = 511;

// Level 0, width 2, indenting and quoted integers on; escaping untouched.
void XmlWriterReset();
// Sets the escaping switch and returns its previous value.
bool XmlSetEscaping(bool on);

// Turns escaping on (or to the given value) for its lifetime and puts the
// previous value back when it ends, also on an early return.
class XmlEscapeScope {
public:
    explicit XmlEscapeScope(bool on = true) : previous_(XmlSetEscaping(on)) {}
    ~XmlEscapeScope() { XmlSetEscaping(previous_); }
    XmlEscapeScope(const XmlEscapeScope&) = delete;
    XmlEscapeScope& operator=(const XmlEscapeScope&) = delete;

private:
    bool previous_;
};

// (level - 1) * width blanks when indenting is on.
void XmlIndent(FILE* file);
// Raises the level, indents and writes "<" and the name.
void XmlOpenElement(FILE* file, XmlName name);
// Writes "</name>" and a line feed, or "/>" and a line feed for a blank
// name; lowers the level. Writes no indentation.
void XmlCloseElement(FILE* file, XmlName name);
// Ends the start tag of an element with children: ">" and a line feed.
void XmlEndStartTag(FILE* file);
// Ends the start tag of an element without children and closes the element
// on the same line: ">" and "</name>".
void XmlCloseLeaf(FILE* file, XmlName name);
// The end tag of an element with children, indented on a line of its own.
void XmlCloseParent(FILE* file, XmlName name);
// " name" (an attribute without a value).
void XmlFlagAttr(FILE* file, XmlName name);
// ` name="value"` with quoted integers on, else ` name=value`.
void XmlIntAttr(FILE* file, XmlName name, int value);
// XmlStrAttr with the one-character text of c (a blank gives "").
void XmlCharAttr(FILE* file, XmlName name, char c);
// ` name="text"` with the value right-trimmed, cut to kXmlAttrWidth and
// escaped when the switch is on; single quotes when the value holds a
// double quote.
void XmlStrAttr(FILE* file, XmlName name, std::string_view value);
inline void XmlStrAttr(FILE* file, XmlName name, const char* value) {
    XmlStrAttr(file, name, value ? std::string_view(value) : std::string_view());
}
// A string's value ends at its first terminator, as a C text's would.
inline void XmlStrAttr(FILE* file, XmlName name, const std::string& value) { XmlStrAttr(file, name, value.c_str()); }
// A line feed, the current indentation and n blanks.
void XmlContentIndent(FILE* file, int n);

// Where a text's bytes collect (defined with the primitives).
struct XmlTextSink;

// A C stream whose bytes collect in memory: a file's text built before it is
// saved in one write. The memory is kept per thread from one text to the
// next, so building a text touches no fresh pages.
class XmlTextBuffer {
public:
    XmlTextBuffer();
    ~XmlTextBuffer();
    XmlTextBuffer(const XmlTextBuffer&) = delete;
    XmlTextBuffer& operator=(const XmlTextBuffer&) = delete;

    // The stream to write into; nullptr when it could not be made.
    FILE* file() const { return file_; }
    // Every byte written so far; valid until the next write or the end of
    // the buffer.
    std::string_view View();
    // A copy of every byte written.
    std::string Text() { return std::string(View()); }

private:
    struct Workspace;
    Workspace* workspace_ = nullptr;  // the thread's, or null while another buffer holds it
    std::unique_ptr<XmlTextSink> own_;  // used instead when the thread's workspace is taken
    XmlTextSink* sink_ = nullptr;
    FILE* file_ = nullptr;
    FILE* previousFile_ = nullptr;  // the buffer that was current before this one
    XmlTextSink* previousSink_ = nullptr;
};

// For the stream of the current XmlTextBuffer (the latest one made on this
// thread): how many bytes it holds, and the bytes from offset `from` on.
// Lets a writer keep the text of a piece it wrote, to write it again as it
// stands with XmlWriteRaw. Any other stream gives npos and an empty text.
std::size_t XmlBufferedSize(FILE* file);
std::string_view XmlBufferedText(FILE* file, std::size_t from);
// Writes bytes as they stand; the writer state is not changed.
void XmlWriteRaw(FILE* file, std::string_view bytes);

// Writes a piece of a text built in the current XmlTextBuffer: as `text`
// when `unchanged` (the piece is the same as when text was written), else
// through `write`, keeping what that wrote in `text` for the next time.
// True when it was unchanged.
template <typename Write>
bool XmlWriteKeptText(FILE* file, std::string& text, bool unchanged, Write write) {
    if (unchanged) {
        XmlWriteRaw(file, text);
        return true;
    }
    const std::size_t start = XmlBufferedSize(file);
    write();
    text.assign(XmlBufferedText(file, start));
    return false;
}

// The quoted attribute text XmlStrAttr writes for value (quotes included),
// under the current state.
std::string XmlAttrText(const char* value);
