// Event-driven reader for the program's XML data files (teams lists, rosters,
// games lists, matches, season files); the match file's reader is the member
// TdmodGame::xmlParser (match/GameFile.h). The report files the viewer shows
// are read by another reader, the viewer's xmlParser, which builds a tree
// (viewer/xmlParser.h).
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
//   - a reference to no character ("&#0;", "&#xD800;", "&#99999999;") and an
//     unknown entity ("&foo;") stay literal text, so a value written as typed
//     reads back the same and the file is still read to its end;
//   - an attribute given twice keeps its last value;
//   - a document type declaration is skipped: no DTD, no entity of its own and
//     no external entity is ever expanded.
// Element and attribute names are passed as written (callers compare them
// case-insensitively). Parsing ends when the root element closes; anything
// after it is ignored, but an element there (records pasted below the end,
// two files joined, a stray end tag) means the text was not read to its end,
// and so does a repair that took markup for text (a stray quote running a
// value over the next element): XmlParseResult::Whole() tells.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The attributes of one start tag, in document order, indexed from 1.
//
// The attributes a reader hands to OnBegin refer to the parser's own texts
// where those need no decoding, so their names and values are valid during
// that call only. A copy of the attributes keeps texts of its own.
class XmlAttributes {
public:
    XmlAttributes() = default;
    XmlAttributes(const XmlAttributes& other) { *this = other; }
    XmlAttributes& operator=(const XmlAttributes& other);
    XmlAttributes(XmlAttributes&&) noexcept = default;
    XmlAttributes& operator=(XmlAttributes&&) noexcept = default;

    int Count() const { return static_cast<int>(count_); }
    // Name and value of attribute i (1 .. Count()); empty when i is out of range.
    std::string_view Name(int i) const { return InRange(i) ? items_[Index(i)].name.Get() : std::string_view(); }
    std::string_view Value(int i) const { return InRange(i) ? items_[Index(i)].value.Get() : std::string_view(); }
    // Index (from 1) of the attribute with this name compared case-insensitively,
    // or 0 when there is none.
    int IndexOf(std::string_view name) const;
    bool Has(std::string_view name) const { return IndexOf(name) != 0; }
    // The value of the named attribute (case-insensitive), or def when missing.
    std::string Get(std::string_view name, std::string_view def = {}) const;

    // Adds an attribute with texts of its own.
    void Add(std::string_view name, std::string_view value);
    // Adds an attribute as the parser gives it: terminated UTF-8 texts. Plain
    // ASCII, nearly every text of a file, is referred to where it lies and
    // must stay there until Clear(); anything else is decoded back to bytes
    // into memory of the attribute's own, which is used again by the next
    // tag, so a reader handing out thousands of tags allocates only for the
    // first.
    void AddParsed(const char* name, const char* value);
    void Clear() { count_ = 0; }
    // Makes room for count more attributes at once.
    void Reserve(int count);
    // How many attributes the memory held has room for.
    std::size_t Capacity() const { return items_.size(); }

private:
    // One text: a view of where it lies, or the text kept in `own`.
    struct Text {
        std::string_view view;
        std::string own;
        bool owned = false;

        std::string_view Get() const { return owned ? std::string_view(own) : view; }
        void Refer(std::string_view text) {
            view = text;
            owned = false;
        }
        void Keep(std::string_view text) {
            own.assign(text);
            owned = true;
        }
    };
    struct Item {
        Text name, value;
    };
    bool InRange(int i) const { return i >= 1 && i <= Count(); }
    static std::size_t Index(int i) { return static_cast<std::size_t>(i - 1); }
    Item& NextItem() {
        if (count_ == items_.size()) items_.emplace_back();
        return items_[count_++];
    }

    std::vector<Item> items_;  // the first count_ are in use
    std::size_t count_ = 0;
};

struct XmlParseResult {
    bool rootClosed = false;  // the root element's end tag was read
    bool error = false;  // parsing stopped at a hard error
    std::string message;  // the parser's text for that error
    int line = 0;  // line of the error (from 1), 0 when none
    // A start or end tag stands after the root's end tag (it is not read).
    bool tagAfterRoot = false;
    // The tolerant pass took markup for text: a quoted value that runs over
    // the end of its tag into another tag ("1/>\r\n<player uni=", a stray
    // quote), or a "<" followed by what reads as a tag ("< player uni="6"/>").
    bool markupSwallowed = false;

    explicit operator bool() const { return rootClosed; }
    // Markup of the text was not read as such: a tag after the root, or
    // markup the tolerant pass took for text.
    bool MarkupLost() const { return tagAfterRoot || markupSwallowed; }
    // The text was read to its end: the root closed and no markup was lost.
    bool Whole() const { return rootClosed && !MarkupLost(); }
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

    // Parses the whole text of a file from a fresh state. A byte-order mark
    // at its start is read as every file's is (FileText in CodePage.h): a
    // marked UTF-8 text gives Windows-1252 bytes, anything else after the
    // mark its own bytes. Events fired before a hard error stay delivered.
    // An exception thrown by a handler stops the parse and is passed on to
    // the caller.
    XmlParseResult Parse(std::string_view bytes);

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
