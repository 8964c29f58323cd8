// XML writing primitives over one program-wide writer state. The writers
// print straight into an open C file, one element start per line, with no
// XML declaration; each primitive is one write to the stream. Line feeds are written as CR LF (see StrUtils.h); a start
// tag is ended with XmlEndStartTag, XmlCloseLeaf or XmlCloseElement.
#pragma once

#include <cstdio>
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
};

// The one writer state of the program.
extern XmlWriterState gXmlWriter;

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
void XmlOpenElement(FILE* file, const char* name);
// Writes "</name>" and a line feed, or "/>" and a line feed for a blank
// name; lowers the level. Writes no indentation.
void XmlCloseElement(FILE* file, const char* name);
// Ends the start tag of an element with children: ">" and a line feed.
void XmlEndStartTag(FILE* file);
// Ends the start tag of an element without children and closes the element
// on the same line: ">" and "</name>".
void XmlCloseLeaf(FILE* file, const char* name);
// The end tag of an element with children, indented on a line of its own.
void XmlCloseParent(FILE* file, const char* name);
// " name" (an attribute without a value).
void XmlFlagAttr(FILE* file, const char* name);
// ` name="value"` with quoted integers on, else ` name=value`.
void XmlIntAttr(FILE* file, const char* name, int value);
// XmlStrAttr with the one-character text of c (a blank gives "").
void XmlCharAttr(FILE* file, const char* name, char c);
// ` name="text"` with the value right-trimmed, cut to kXmlAttrWidth and
// escaped when the switch is on; single quotes when the value holds a
// double quote.
void XmlStrAttr(FILE* file, const char* name, const char* value);
// The same for a text that may lack a terminator (a fixed-size field).
void XmlStrAttr(FILE* file, const char* name, std::string_view value);
inline void XmlStrAttr(FILE* file, const char* name, const std::string& value) {
    XmlStrAttr(file, name, value.c_str());
}
// A line feed, the current indentation and n blanks.
void XmlContentIndent(FILE* file, int n);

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
    std::string own_;  // used instead when the thread's workspace is taken
    std::string* text_ = nullptr;
    FILE* file_ = nullptr;
    FILE* previousFile_ = nullptr;  // the buffer that was current before this one
    std::string* previousText_ = nullptr;
};

// The quoted attribute text XmlStrAttr writes for value (quotes included),
// under the current state.
std::string XmlAttrText(const char* value);
