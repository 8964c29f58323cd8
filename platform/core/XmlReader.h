// Event-driven reader for the program's XML data files.
//
// Parse() takes a whole text at once and calls the begin and end handlers
// synchronously, element by element. Text is Windows-1252 bytes in and out:
// the parser reads each byte as one character and gives names and values back
// as the same bytes.
//
// Old files written by earlier versions are not always well-formed XML, so a
// tolerant pass runs first:
//   - a bare "&" that starts no entity reference is read as a literal "&";
//   - a "<" inside a quoted attribute value is read as a literal "<";
//   - control characters, raw or as references ("&#1;"), give that byte back;
//   - an attribute given twice keeps its last value;
//   - a document type declaration is skipped: no DTD, no entity of its own and
//     no external entity is ever expanded (an unknown "&name;" stays literal).
// Element and attribute names are passed as written (callers compare them
// case-insensitively). Parsing ends when the root element closes; anything
// after it is ignored.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The attributes of one start tag, in document order, indexed from 1.
class XmlAttributes {
public:
    int Count() const { return static_cast<int>(count_); }
    // Name and value of attribute i (1 .. Count()); empty when i is out of range.
    const std::string& Name(int i) const;
    const std::string& Value(int i) const;
    // Index (from 1) of the attribute with this name compared case-insensitively,
    // or 0 when there is none.
    int IndexOf(std::string_view name) const;
    bool Has(std::string_view name) const { return IndexOf(name) != 0; }
    // The value of the named attribute (case-insensitive), or def when missing.
    std::string Get(std::string_view name, std::string_view def = {}) const;

    void Add(std::string name, std::string value);
    // Adds an attribute with an empty name and value and returns them to be
    // filled in place: the memory of earlier attributes is used again, so a
    // reader handing out thousands of tags allocates only for the first.
    std::pair<std::string, std::string>& AddSlot();
    void Clear() { count_ = 0; }
    // Makes room for count more attributes at once.
    void Reserve(int count);
    // How many attributes the memory held has room for.
    std::size_t Capacity() const { return items_.size(); }

private:
    std::vector<std::pair<std::string, std::string>> items_;  // the first count_ are in use
    std::size_t count_ = 0;
};

struct XmlParseResult {
    bool rootClosed = false;  // the root element's end tag was read
    bool error = false;  // parsing stopped at a hard error
    std::string message;  // the parser's text for that error
    int line = 0;  // line of the error (from 1), 0 when none

    explicit operator bool() const { return rootClosed; }
};

struct XML_ParserStruct;

class XmlEventReader {
public:
    XmlEventReader() = default;
    // A copy takes the handlers only.
    XmlEventReader(const XmlEventReader& other);
    XmlEventReader& operator=(const XmlEventReader& other);
    ~XmlEventReader();

    using BeginHandler = std::function<void(const std::string& name, const XmlAttributes& attrs)>;
    using EndHandler = std::function<void(const std::string& name)>;
    using TextHandler = std::function<void(const std::string& text)>;

    // Called at each start tag (and for an empty-element tag, before OnEnd).
    BeginHandler OnBegin;
    // Called at each end tag.
    EndHandler OnEnd;
    // Optional: the character data of an element, trimmed, delivered before the
    // next tag; blank runs are not delivered.
    TextHandler OnText;

    // Parses the whole text from a fresh state. Events fired before a hard
    // error stay delivered. An exception thrown by a handler stops the parse
    // and is passed on to the caller.
    XmlParseResult Parse(std::string_view text);

    // The tolerant pass on its own: the text as it is handed to the parser.
    // Control bytes are carried as private-use character references.
    static std::string Repair(std::string_view text);

private:
    // The parser of the last parse, kept with its buffers and reset for the
    // next one: a reader that parses file after file allocates nothing.
    XML_ParserStruct* parser_ = nullptr;
    bool parsing_ = false;  // a parse with parser_ is under way
    XmlAttributes attrs_;  // handed to OnBegin by the parses with parser_
};
