// The viewer's own reader of XML files, the report files it shows: reads a
// whole file, works out its encoding (UTF-16, UTF-8 or single-byte ANSI),
// turns it into Windows-1252 bytes and builds a tree of nodes held in one
// compact document. The reader is lenient: an end tag naming an ancestor
// closes every element in between (a warning), the end of the input closes
// every open element silently, and an attribute may stand without a value.
//
// Moxtn's data files (teams lists, rosters, games lists, matches, season
// files) are read by another reader, which builds no tree: the event reader
// XmlEventReader of platform/core/XmlReader.h (the match file's is named
// xmlParser too, TdmodGame::xmlParser in match/GameFile.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Outcome codes of a parse; XmlErrorText gives their texts. Codes 1, 18 and 20
// are warnings, the others (except 0) errors.
enum XMLParseError : unsigned char {
    XmlErrNone = 0,
    XmlWarnUnmatchedEndTag = 1,  // an end tag closed an ancestor; tree kept
    XmlErrNoData = 2,  // empty file
    XmlErrFirstNotStartTag = 3,
    XmlErrMissingTagName = 4,  // "<" or "<?" without a name
    XmlErrMissingEndTagName = 5,  // "</" without a name and ">"
    XmlErrUnmatchedQuote = 6,
    XmlErrUnmatchedEndTag = 7,  // an end tag naming no open element
    XmlErrUnmatchedClearTag = 8,  // comment, CDATA etc. without its close string
    XmlErrUnexpectedToken = 9,  // a token an attribute list cannot hold
    XmlErrInvalidTag = 10,
    XmlErrNoElements = 11,  // no text given
    XmlErrFileNotFound = 12,
    XmlErrFirstTagNotFound = 13,  // no element with the root tag
    XmlErrUnknownEntity = 14,
    XmlErrCharConversion = 15,  // UTF-16 conversion gave no text
    XmlErrFileWrite = 16,
    XmlErrCannotWrite = 17,
    XmlWarnBase64Length = 18,
    XmlErrBase64Char = 19,
    XmlWarnBase64Truncated = 20,
    XmlErrBase64Buffer = 21,
};

// Code and position of a parse. Line and column count from 1; both are 0
// where the code has no position.
struct XMLParseResult {
    XMLParseError error = XmlErrNone;
    int line = 0;
    int column = 0;
    // With XmlErrFileNotFound: why a file that is there could not be read
    // (not a regular file, too large, no access); "" when it is missing.
    std::string reason;
    // Where a file read held a zero byte (line and column, from 1): its text
    // ends there, so nothing after it is read. Both 0 when it has none.
    int zeroLine = 0;
    int zeroColumn = 0;
};

// Kind of an entry of a node, in document order.
enum XMLEntryKind : int {
    XmlEntryChild = 0,
    XmlEntryAttr = 1,
    XmlEntryText = 2,
    XmlEntryClear = 3,
};

struct XMLEntry {
    XMLEntryKind kind = XmlEntryChild;
    int index = 0;  // index into the node's children, attributes, texts or clears
};

struct XMLDocumentData;
struct XMLNodeRecord;

// Handle to a node of a parsed document. Copies share the node; a handle
// keeps its node and the node's subtree alive (the whole document's storage
// in fact: all nodes of a document live in a few arrays freed together). The
// default handle is the empty node: every query is safe on it and answers
// "nothing".
class XMLNode {
public:
    XMLNode() = default;
    XMLNode(std::shared_ptr<const XMLDocumentData> doc, unsigned index) : doc_(std::move(doc)), index_(index) {}

    bool IsNullNode() const { return !doc_; }

    // Element name as written (case kept); null for the empty node and for
    // the nameless top node of a document.
    const char* ElementName() const;
    // 1 for an element opened by "<?" (such as an XML declaration).
    bool IsDeclarationNode() const;

    int ChildElementCount() const;
    // The child element at index i (from 0); the empty node when out of range.
    XMLNode ChildAt(int i) const;
    // Starting at index *from (0 when from is null), the first child element
    // whose name equals name ignoring case; stores the index after it into
    // *from. The empty node when there is none.
    XMLNode ChildByName(const char* name, int* from = nullptr) const;

    int AttrCount() const;
    // Attribute name at index i; null when i is out of range.
    const char* AttrNameAt(int i) const;
    // Attribute value (entities decoded) at index i; null when i is out of
    // range and for an attribute written without "=".
    const char* AttrValueAt(int i) const;

    // Texts of the element, entities decoded, trailing white space trimmed.
    int TextCount() const;
    const char* TextAt(int i) const;  // null when out of range

    // Raw sections (comments, CDATA, <PRE>, <Script>, DOCTYPE): the bytes
    // between the open and close strings, and those strings themselves.
    const char* ClearTextAt(int i) const;  // null when out of range
    const char* ClearOpenAt(int i) const;  // e.g. "<!--"; null when out of range
    const char* ClearCloseAt(int i) const;  // e.g. "-->"; null when out of range

    // Children plus attributes plus texts plus clear entries; 0 for the empty node.
    int NodeEntryCount() const;
    // The i-th entry of the node in document order (i below NodeEntryCount).
    XMLEntry EntryAt(int i) const;

    // True when both handles refer to the same node (or both are empty).
    bool SameNode(const XMLNode& other) const { return doc_ == other.doc_ && (!doc_ || index_ == other.index_); }

private:
    const XMLNodeRecord* Record() const;

    std::shared_ptr<const XMLDocumentData> doc_;
    unsigned index_ = 0;
};

int NodeEntryCount(const XMLNode& node);

// The text of an outcome code; codes outside 0 to 21 give "Unknown".
const char* XmlErrorText(int code);

// Chooses how the next parses read bytes: guessUnicode turns the UTF-16
// detection of files on or off; utf8 steps multi-byte UTF-8 characters as one
// (and, for files, turns UTF-8 into Windows-1252 bytes) instead of reading
// single bytes. The module starts with both on.
void SetXmlCharMode(bool guessUnicode, bool utf8);
bool XmlCharModeUtf8();

// Whether a buffer (normally the first 200 bytes of a file) is to be read as
// UTF-8: never below 25 bytes or for UTF-16 text; always after the mark
// EF BB BF; otherwise when every multi-byte sequence is valid and, with
// useDeclaration, an encoding declaration (if any) names "utf-8" or "utf8".
bool DetectUtf8(const unsigned char* buffer, size_t length, bool useDeclaration);

// Whether a buffer holds UTF-16 text: either byte-order mark, or (without a
// mark) the zero high bytes of text mostly below 256 in either byte order
// (TellUnmarkedForm, platform/core/CodePage.h). bigEndian (may be null)
// receives the byte order found.
bool LooksLikeUtf16(const unsigned char* buffer, size_t length, bool* bigEndian);

// Parses a zero-terminated text in the current character mode and selects the
// element named rootTag (ignoring case; null or empty takes the top as it
// is). On an error the empty node is returned; after a warning the tree.
XMLNode BuildXmlTree(const char* text, const char* rootTag, XMLParseResult* result);
XMLNode BuildXmlTree(const std::string& text, const char* rootTag, XMLParseResult* result);

// The most bytes a report file may hold (the reader refuses a larger one
// unread, as it refuses anything but a regular file): a report of a whole
// season's box scores is some tens of MB.
inline constexpr std::uint64_t kMaxReportFileBytes = std::uint64_t{256} << 20;

// Reads the whole file, turns UTF-16 and (in UTF-8 mode) UTF-8 into
// Windows-1252 bytes, skips a UTF-8 mark and parses it with BuildXmlTree.
XMLNode LoadXmlFile(const std::string& file, const char* rootTag, XMLParseResult* result);

// The message shown for a failed or warned load:
// "XML Parsing error inside file '<file>'.\n<error text>\nAt line L, column C.\n"
// followed, for code 13, by "First Tag should be '<rootTag>'.\n".
// Kept below 2000 characters by shortening a very long file name.
std::string FormatXmlLoadError(const std::string& file, const char* rootTag, const XMLParseResult& result);

// The message for a file read that held a zero byte:
// "The report <file> could not be read to its end: it holds a zero byte at
// line L, column C, and nothing after it is read." Empty when it held none.
std::string FormatZeroByteText(const std::string& file, const XMLParseResult& result);

// Shows one error message to the user: caption "XML Parsing error", the text,
// with the error icon, on top of all windows, without owner window.
using XmlErrorSink = std::function<void(const std::string& caption, const std::string& text)>;

// The whole load used by the renderer: guesses the encoding from the file's
// first 200 bytes, loads it, and shows any code other than 0 to the user:
// through showError when given, else in the platform message box (error
// icon). A zero byte in the file ends its text there and is told as well,
// in the same message. Returns the tree (also after a warning) or the empty
// node. result (may be null) receives the code and position.
XMLNode LoadXmlDocument(const std::string& file, const char* rootTag, const XmlErrorSink& showError = {},
                        XMLParseResult* result = nullptr);

// Begins reading and parsing a file on a thread of its own, for a program
// that knows at its start which report it will show: the first
// LoadXmlDocument of the same file and root tag then takes the result (its
// message and character mode are those of a load made then), unless the file
// has changed meanwhile; any other load drops it.
void BeginXmlDocumentLoad(const std::string& file, const char* rootTag);
// Waits for a load begun and not taken, and drops it.
void EndXmlDocumentLoad();
