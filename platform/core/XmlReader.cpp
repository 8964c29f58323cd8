#include "platform/core/XmlReader.h"

#include "platform/core/AsciiCase.h"
#include "platform/core/CodePage.h"

#include <expat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <unordered_set>

namespace {

// Texts up to this size leave the reader's parser kept for the next parse,
// and tags with up to this many attributes the memory of their texts.
constexpr std::size_t kKeptParserMaxText = std::size_t{4} << 20;
constexpr std::size_t kKeptAttributesMax = 1024;

// Control bytes cannot appear in XML 1.0, raw or as references. They travel
// through the parser as these private-use characters and come back as bytes.
constexpr char32_t kControlBase = 0xE000;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsNameStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
}

bool IsXmlChar(unsigned long v) {
    return v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) || (v >= 0xE000 && v <= 0xFFFD) ||
           (v >= 0x10000 && v <= 0x10FFFF);
}

// Bytes the tolerant pass has to look at; everything else is copied as it
// stands. Bit 1: outside markup ("&", "<", control bytes); bit 2: inside a
// quoted value ("&", "<", control bytes); bit 4: in comments and the like
// (control bytes only).
struct ByteClasses {
    unsigned char of[256] = {};
    constexpr ByteClasses() {
        for (int c = 0; c < 0x20; ++c)
            if (c != '\t' && c != '\n' && c != '\r') of[c] = 1 | 2 | 4;
        of[static_cast<unsigned char>('&')] = 1 | 2;
        of[static_cast<unsigned char>('<')] = 1 | 2;
    }
};
constexpr ByteClasses kBytes;
constexpr unsigned char kInText = 1, kInValue = 2, kInVerbatim = 4;

// The first index in [from, to) whose byte is of the class, else to.
std::size_t FindClass(std::string_view text, std::size_t from, std::size_t to, unsigned char cls) {
    while (from < to && !(kBytes.of[static_cast<unsigned char>(text[from])] & cls)) ++from;
    return from;
}

std::string ControlReference(char c) {
    static const char kHex[] = "0123456789ABCDEF";
    const auto u = static_cast<unsigned char>(c);
    return std::string{'&', '#', 'x', 'E', '0', kHex[u >> 4], kHex[u & 0xF], ';'};
}

std::string NewlinesOf(std::string_view raw) {
    return std::string(static_cast<std::size_t>(std::count(raw.begin(), raw.end(), '\n')), '\n');
}

// The mark that ends a section whose text is no markup (a comment, a CDATA
// section, a processing instruction) when rest starts one; "" otherwise.
std::string_view SectionEnd(std::string_view rest) {
    if (rest.starts_with("<!--")) return "-->";
    if (rest.starts_with("<![CDATA[")) return "]]>";
    if (rest.starts_with("<?")) return "?>";
    return {};
}

// The tolerant pass over one text. Most files need no repair at all, so the
// pass only notes where the text must change; the repaired text is built
// (from spans of the input and the replacements) only once a change is
// found, and a text that needs none is handed to the parser as it is.
class Repairer {
public:
    explicit Repairer(std::string_view text) : text_(text) {}

    // Runs the pass; true when the text had to change (then Take() gives it).
    bool Run();
    // Whether the pass took markup for text: a quoted value that runs over
    // the end of its tag into another tag (a stray or missing quote), or a
    // "<" that starts no name followed by what reads as a tag with
    // attributes ("< player uni="6"/>").
    bool MarkupSwallowed() const { return markupSwallowed_; }
    // The repaired text; valid once, after Run() returned true.
    std::string Take() {
        Flush(text_.size());
        return std::move(out_);
    }

private:
    struct Attr {
        std::size_t leadStart;  // blanks before the name
        std::size_t nameStart, nameEnd;
        std::size_t valueStart, valueEnd;  // raw value between the quotes
    };

    // Input [from, to) is given as replacement.
    void Replace(std::size_t from, std::size_t to, std::string_view replacement) {
        Flush(from);
        out_.append(replacement);
        kept_ = to;
        changed_ = true;
    }
    // Copies the input kept unchanged up to at.
    void Flush(std::size_t at) {
        if (!changed_) out_.reserve(text_.size() + text_.size() / 16);
        out_.append(text_.substr(kept_, at - kept_));
        kept_ = at;
    }

    bool StartsWith(std::size_t at, std::size_t end, std::string_view prefix, bool noCase = false) const {
        if (end - at < prefix.size()) return false;
        const std::string_view part = text_.substr(at, prefix.size());
        return noCase ? platform::EqualsIgnoringAsciiCase(part, prefix) : part == prefix;
    }

    std::size_t Ampersand(std::size_t i, std::size_t n);
    void Value(std::size_t from, std::size_t to);
    void Verbatim(std::size_t from, std::size_t to);
    std::size_t StartTag(std::size_t i);
    std::size_t ReadAttributes(std::size_t j);
    std::size_t ReadAttribute(std::size_t leadStart, std::size_t j);
    void MarkRepeatedAttributes();
    std::size_t SkipDoctype(std::size_t i) const;

    std::string_view text_;
    std::string out_;
    std::size_t kept_ = 0;  // input before this is in out_ (or unchanged)
    bool changed_ = false;
    std::vector<Attr> attrs_;  // of the tag being read, kept from tag to tag
    std::vector<bool> repeated_;
    bool markupSwallowed_ = false;
};

// Handles the "&" at text[i] within [.., n): a well-formed reference is kept,
// a reference to a control character is carried as a private-use character,
// anything else becomes a literal "&", so a reference to no character
// ("&#0;", "&#xD800;", "&#99999999;") or an unknown entity ("&foo;") reads
// back as the text it stands as. Returns the index after what was consumed.
std::size_t Repairer::Ampersand(std::size_t i, std::size_t n) {
    const std::string_view text = text_;
    std::size_t j = i + 1;
    if (j < n && text[j] == '#') {
        ++j;
        const bool hex = j < n && (text[j] == 'x' || text[j] == 'X');
        if (hex) ++j;
        const std::size_t digitsStart = j;
        unsigned long value = 0;
        while (j < n && (hex ? platform::IsAsciiHexDigit(text[j]) : platform::IsAsciiDigit(text[j]))) {
            if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + platform::AsciiHexDigitValue(text[j]);
            ++j;
        }
        if (j > digitsStart && j < n && text[j] == ';') {
            if (IsXmlChar(value)) {
                if (hex && text[i + 2] == 'X') Replace(i, digitsStart, "&#x");
                return j + 1;
            }
            // "&#0;" names no byte a text can hold: it stays as written.
            if (value >= 1 && value < 0x20) {
                Replace(i, j + 1, ControlReference(static_cast<char>(value)));
                return j + 1;
            }
        }
        Replace(i, i + 1, "&amp;");
        return i + 1;
    }
    static constexpr std::string_view kEntities[] = {"amp;", "lt;", "gt;", "quot;", "apos;"};
    for (std::string_view e : kEntities)
        if (StartsWith(j, n, e)) return j + e.size();
    Replace(i, i + 1, "&amp;");
    return i + 1;
}

// Whether the text of a tag after its "<" gives an attribute a quoted
// value: an "=" followed by a quote.
bool GivesQuotedValue(std::string_view tag) {
    for (std::size_t e = tag.find('='); e != std::string_view::npos; e = tag.find('=', e + 1)) {
        std::size_t q = e + 1;
        while (q < tag.size() && IsSpace(tag[q])) ++q;
        if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) return true;
    }
    return false;
}

// Whether a quoted value, as the file holds it, runs over the end of its
// tag into the start tag of another element: after a ">" it holds a "<" and
// a name whose attribute's value opens there (the value lost its closing
// quote, and ends at a quote of the other kind further on). Markup a user
// typed into a value ("</table><img src=x>", "St. Rene <North>") is not
// taken for that.
bool RunsIntoAnotherTag(std::string_view value) {
    const std::size_t tagEnd = value.find('>');
    if (tagEnd == std::string_view::npos) return false;
    for (std::size_t k = value.find('<', tagEnd); k != std::string_view::npos; k = value.find('<', k + 1)) {
        if (k + 1 >= value.size() || !IsNameStart(value[k + 1])) continue;
        const std::size_t stop = value.find_first_of("<>", k + 1);
        if (GivesQuotedValue(value.substr(k + 1, stop == std::string_view::npos ? stop : stop - k - 1))) return true;
    }
    return false;
}

// A quoted attribute value with "<", "&" and control bytes made safe.
void Repairer::Value(std::size_t from, std::size_t to) {
    std::size_t i = FindClass(text_, from, to, kInValue);
    if (i < to && RunsIntoAnotherTag(text_.substr(from, to - from))) markupSwallowed_ = true;
    while (i < to) {
        const char c = text_[i];
        if (c == '&') {
            i = Ampersand(i, to);
        } else {
            Replace(i, i + 1, c == '<' ? std::string("&lt;") : ControlReference(c));
            ++i;
        }
        i = FindClass(text_, i, to, kInValue);
    }
}

// Comments, CDATA, processing instructions and end tags: control bytes
// become blanks, references are not read there.
void Repairer::Verbatim(std::size_t from, std::size_t to) {
    for (std::size_t k = FindClass(text_, from, to, kInVerbatim); k < to; k = FindClass(text_, k + 1, to, kInVerbatim))
        Replace(k, k + 1, " ");
}

// Reads the start tag at text[i] ("<" followed by a name start). Returns the
// index after the tag, or 0 when the tag does not have the expected form.
std::size_t Repairer::StartTag(std::size_t i) {
    const std::string_view text = text_;
    std::size_t j = i + 1;
    while (j < text.size() && !IsSpace(text[j]) && text[j] != '/' && text[j] != '>') ++j;
    const std::size_t tailStart = ReadAttributes(j);
    if (tailStart == 0) return 0;
    const std::size_t close = text.find('>', tailStart);
    MarkRepeatedAttributes();
    for (std::size_t a = 0; a < attrs_.size(); ++a) {
        const Attr& attr = attrs_[a];
        if (repeated_[a]) {
            // Only its line breaks stay, so later lines keep their numbers.
            Replace(attr.leadStart, attr.valueEnd + 1,
                    NewlinesOf(text.substr(attr.leadStart, attr.valueEnd - attr.leadStart)));
            continue;
        }
        Value(attr.valueStart, attr.valueEnd);
    }
    return close + 1;
}

// Reads into attrs_ the attributes of a start tag whose name ends at j.
// Returns where the blanks before the tag's ">" or "/>" start, or 0 when the
// tag does not have the expected form.
std::size_t Repairer::ReadAttributes(std::size_t j) {
    const std::string_view text = text_;
    const std::size_t n = text.size();
    attrs_.clear();
    for (;;) {
        const std::size_t leadStart = j;
        while (j < n && IsSpace(text[j])) ++j;
        if (j >= n) return 0;
        if (text[j] == '>' || (text[j] == '/' && j + 1 < n && text[j + 1] == '>')) return leadStart;
        if (j == leadStart) return 0;  // attributes must be separated by blanks
        j = ReadAttribute(leadStart, j);
        if (j == 0) return 0;
    }
}

// Reads into attrs_ the attribute (name="value" or name='value') whose name
// starts at j, after the blanks from leadStart. Returns the index after its
// closing quote, or 0 when it does not have that form.
std::size_t Repairer::ReadAttribute(std::size_t leadStart, std::size_t j) {
    const std::string_view text = text_;
    const std::size_t n = text.size();
    const std::size_t nameStart = j;
    while (j < n && !IsSpace(text[j]) && text[j] != '=' && text[j] != '>' && text[j] != '/' && text[j] != '"' &&
           text[j] != '\'')
        ++j;
    const std::size_t nameEnd = j;
    if (nameEnd == nameStart) return 0;
    while (j < n && IsSpace(text[j])) ++j;
    if (j >= n || text[j] != '=') return 0;
    ++j;
    while (j < n && IsSpace(text[j])) ++j;
    if (j >= n || (text[j] != '"' && text[j] != '\'')) return 0;
    const char quote = text[j];
    const std::size_t valueStart = j + 1;
    const std::size_t valueEnd = text.find(quote, valueStart);
    if (valueEnd == std::string_view::npos) return 0;
    attrs_.push_back({leadStart, nameStart, nameEnd, valueStart, valueEnd});
    return valueEnd + 1;
}

// Marks in repeated_ the attributes of attrs_ given again later in the tag:
// such an attribute keeps only its last value. Walking the list from its
// end, the first sight of a name is the one that stays. A few attributes are
// compared pairwise; a set of the names seen keeps a tag with very many
// attributes linear.
void Repairer::MarkRepeatedAttributes() {
    constexpr std::size_t kPairwiseMax = 16;
    const auto nameOf = [&](const Attr& a) { return text_.substr(a.nameStart, a.nameEnd - a.nameStart); };
    repeated_.assign(attrs_.size(), false);
    if (attrs_.size() <= kPairwiseMax) {
        for (std::size_t a = 0; a < attrs_.size(); ++a)
            for (std::size_t b = a + 1; b < attrs_.size() && !repeated_[a]; ++b)
                repeated_[a] = nameOf(attrs_[b]) == nameOf(attrs_[a]);
    } else {
        std::unordered_set<std::string_view> seen;
        seen.reserve(attrs_.size());
        for (std::size_t a = attrs_.size(); a-- > 0;) repeated_[a] = !seen.insert(nameOf(attrs_[a])).second;
    }
}

// The end of a document type declaration starting at i, past its internal
// subset and quoted strings.
std::size_t Repairer::SkipDoctype(std::size_t i) const {
    int depth = 0;
    char quote = 0;
    for (std::size_t j = i + 2; j < text_.size(); ++j) {
        const char c = text_[j];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']') {
            if (depth > 0) --depth;
        } else if (c == '>' && depth == 0) {
            return j + 1;
        }
    }
    return text_.size();
}

// Whether the text may hold a document type declaration ("<!DOCTYPE"
// in any case): looked for by its "!", a byte rare in these files.
bool MayHoldDoctype(std::string_view text) {
    for (std::size_t k = text.find('!'); k != std::string_view::npos; k = text.find('!', k + 1))
        if (k > 0 && text[k - 1] == '<' && k + 1 < text.size() && (text[k + 1] == 'D' || text[k + 1] == 'd'))
            return true;
    return false;
}

// Whether the text is to be repaired before it is parsed rather than only
// when its parse stops early: when it may hold a document type declaration,
// and when its tags carry very many attributes on average, as a text built
// to be slow does (a tag of thousands of attributes with a name given
// twice would be parsed twice).
bool RepairFirst(std::string_view text) {
    if (MayHoldDoctype(text)) return true;
    // Counting costs a pass over the text; a small text is parsed twice in
    // little time anyway.
    constexpr std::size_t kCountedFrom = std::size_t{256} << 10;
    if (text.size() < kCountedFrom) return false;
    const auto tags = std::count(text.begin(), text.end(), '<');
    const auto values = std::count(text.begin(), text.end(), '=');
    return values > 64 * (tags + 1);
}

bool Repairer::Run() {
    const std::string_view text = text_;
    const std::size_t n = text.size();
    std::size_t i = FindClass(text, 0, n, kInText);
    bool badTag = false;
    while (i < n) {
        const char c = text[i];
        if (c == '&') {
            i = Ampersand(i, n);
        } else if (c == '<') {
            if (const std::string_view end = SectionEnd(text.substr(i)); !end.empty()) {
                std::size_t stop = text.find(end, i + 2);
                stop = stop == std::string_view::npos ? n : stop + end.size();
                Verbatim(i, stop);
                i = stop;
            } else if (StartsWith(i, n, "<!DOCTYPE", true)) {
                const std::size_t stop = SkipDoctype(i);
                Replace(i, stop, NewlinesOf(text.substr(i, stop - i)));
                i = stop;
            } else if (i + 1 < n && text[i + 1] == '/') {
                std::size_t stop = text.find('>', i);
                stop = stop == std::string_view::npos ? n : stop + 1;
                Verbatim(i, stop);
                i = stop;
            } else if (i + 1 < n && IsNameStart(text[i + 1])) {
                const std::size_t stop = badTag ? 0 : StartTag(i);
                if (stop) {
                    i = stop;
                } else {
                    // Not a tag of the expected form: the parser stops there
                    // with an error, so nothing after it is read. Later tags
                    // are not rewritten: each one starting inside the bad
                    // tag's quoted values would scan to the end of the text
                    // again, which takes quadratic time on a hostile file.
                    badTag = true;
                    ++i;
                }
            } else if (i + 1 < n && text[i + 1] == '!') {
                ++i;
            } else {
                // A "<" that starts no markup is text; what follows it up
                // to a ">" may be a tag whose "<" was damaged.
                const std::size_t stop = text.find_first_of("<>", i + 1);
                if (stop != std::string_view::npos && text[stop] == '>' &&
                    GivesQuotedValue(text.substr(i + 1, stop - i - 1)))
                    markupSwallowed_ = true;
                Replace(i, i + 1, "&lt;");
                ++i;
            }
        } else {
            Replace(i, i + 1, ControlReference(c));
            ++i;
        }
        i = FindClass(text, i, n, kInText);
    }
    return changed_;
}

// Appends the parser's UTF-8 decoded back to the bytes of the file. Runs of
// plain ASCII, nearly all of a file, are copied whole.
void AppendBytes(std::string& out, const XML_Char* s, std::size_t len) {
    std::size_t i = 0;
    while (i < len) {
        std::size_t run = i;
        while (run < len && static_cast<unsigned char>(s[run]) < 0x80) ++run;
        out.append(s + i, run - i);
        i = run;
        if (i >= len) break;
        const auto lead = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        if (lead < 0xE0) {
            cp = lead & 0x1F;
            extra = 1;
        } else if (lead < 0xF0) {
            cp = lead & 0x0F;
            extra = 2;
        } else {
            cp = lead & 0x07;
            extra = 3;
        }
        ++i;
        for (int k = 0; k < extra && i < len; ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        if (cp <= 0xFF) {
            out += static_cast<char>(cp);
        } else if (cp >= kControlBase && cp < kControlBase + 0x20) {
            out += static_cast<char>(cp - kControlBase);
        } else {
            const int b = UnicodeToCp1252(cp);
            out += b < 0 ? '?' : static_cast<char>(b);
        }
    }
}

// The same for a terminated text, into out (its memory kept).
void AssignBytes(std::string& out, const XML_Char* s) {
    out.clear();
    AppendBytes(out, s, std::strlen(s));
}

// Whether the n bytes at s are all plain ASCII, which the parser's UTF-8
// and the file's bytes write alike. Eight bytes are looked at a time.
bool IsPlainAscii(const char* s, std::size_t n) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    std::uint64_t seen = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s + i, 8);
        seen |= word;
    }
    for (; i < n; ++i) seen |= static_cast<unsigned char>(s[i]);
    return (seen & kHighBits) == 0;
}

struct ParseContext {
    XmlEventReader* reader = nullptr;
    XML_Parser parser = nullptr;
    int depth = 0;
    bool rootClosed = false;
    XML_Index rootEnd = 0;  // the offset just after the root's end tag, once read
    std::exception_ptr failure;
    std::string text;
    XmlAttributes* attrs = nullptr;  // the reader's own, or ownAttrs
    XmlAttributes ownAttrs;
    std::string name;
    // Handler calls made, and how many of the first ones are not passed on
    // (already delivered by an earlier parse of the same text).
    long calls = 0;
    long skip = 0;

    // Counts one handler call; whether it is passed on.
    bool Deliver() { return calls++ >= skip; }
    // Ready for a parse that passes on handler calls from the skip-th on.
    void Restart(long skipCalls) {
        depth = 0;
        rootClosed = false;
        text.clear();
        calls = 0;
        skip = skipCalls;
    }
};

void FlushText(ParseContext& ctx) {
    if (ctx.text.empty()) return;
    std::size_t b = 0, e = ctx.text.size();
    while (b < e && IsSpace(ctx.text[b])) ++b;
    while (e > b && IsSpace(ctx.text[e - 1])) --e;
    if (e > b && ctx.reader->OnText && ctx.Deliver()) ctx.reader->OnText(ctx.text.substr(b, e - b));
    ctx.text.clear();
}

void Fail(ParseContext& ctx) {
    ctx.failure = std::current_exception();
    XML_StopParser(ctx.parser, XML_FALSE);
}

void XMLCALL HandleStart(void* data, const XML_Char* name, const XML_Char** atts) {
    auto& ctx = *static_cast<ParseContext*>(data);
    if (ctx.failure) return;
    try {
        FlushText(ctx);
        ++ctx.depth;
        if (!ctx.reader->OnBegin || !ctx.Deliver()) return;
        AssignBytes(ctx.name, name);
        ctx.attrs->Clear();
        int count = 0;
        while (atts[2 * count] && atts[2 * count + 1]) ++count;
        ctx.attrs->Reserve(count);
        for (int k = 0; k < 2 * count; k += 2) ctx.attrs->AddParsed(atts[k], atts[k + 1]);
        ctx.reader->OnBegin(ctx.name, *ctx.attrs);
    } catch (...) {
        Fail(ctx);
    }
}

void XMLCALL HandleEnd(void* data, const XML_Char* name) {
    auto& ctx = *static_cast<ParseContext*>(data);
    if (ctx.failure) return;
    try {
        FlushText(ctx);
        --ctx.depth;
        if (ctx.reader->OnEnd && ctx.Deliver()) {
            AssignBytes(ctx.name, name);
            ctx.reader->OnEnd(ctx.name);
        }
        if (ctx.depth == 0) {
            // The document is complete; whatever follows the root is not read.
            ctx.rootClosed = true;
            ctx.rootEnd = XML_GetCurrentByteIndex(ctx.parser) + XML_GetCurrentByteCount(ctx.parser);
            XML_StopParser(ctx.parser, XML_FALSE);
        }
    } catch (...) {
        Fail(ctx);
    }
}

void XMLCALL HandleCharacters(void* data, const XML_Char* s, int len) {
    auto& ctx = *static_cast<ParseContext*>(data);
    if (ctx.failure || len <= 0) return;
    try {
        AppendBytes(ctx.text, s, static_cast<std::size_t>(len));
    } catch (...) {
        Fail(ctx);
    }
}

// No entity of a document type is ever defined: the pre-pass removes document
// type declarations, and this guards the parser should one still get through.
void XMLCALL HandleEntityDecl(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                              const XML_Char*, const XML_Char*) {
    auto& ctx = *static_cast<ParseContext*>(data);
    XML_StopParser(ctx.parser, XML_FALSE);
}

// Whether a start or an end tag stands in text from `from` on; comments,
// processing instructions and declarations there are passed over.
bool TagFrom(std::string_view text, std::size_t from) {
    const std::size_t n = text.size();
    for (std::size_t i = text.find('<', std::min(from, n)); i != std::string_view::npos; i = text.find('<', i)) {
        const std::string_view rest = text.substr(i);
        std::string_view close = SectionEnd(rest);
        if (close.empty() && rest.starts_with("<!"))
            close = ">";
        else if (close.empty() && i + 1 < n && (IsNameStart(text[i + 1]) || text[i + 1] == '/'))
            return true;
        if (close.empty()) {
            ++i;
            continue;
        }
        const std::size_t stop = text.find(close, i + 2);
        if (stop == std::string_view::npos) return false;
        i = stop + close.size();
    }
    return false;
}

// The parser of a parse: with kept set, the reader's kept parser reset, or
// a new one kept in its place when there is none or it cannot be reset;
// else one of the parse's own. nullptr when out of memory.
XML_Parser ParserFor(XML_Parser& keptParser, bool kept) {
    if (kept && keptParser && XML_ParserReset(keptParser, "ISO-8859-1")) return keptParser;
    if (kept && keptParser) {
        XML_ParserFree(keptParser);
        keptParser = nullptr;
    }
    XML_Parser parser = XML_ParserCreate("ISO-8859-1");
    if (kept) keptParser = parser;
    return parser;
}

// Runs the parser over the whole input, in chunks, with the handlers of
// ctx (character data only when withText is set).
XML_Status RunParser(XML_Parser parser, ParseContext& ctx, std::string_view input, bool withText) {
    XML_SetUserData(parser, &ctx);
    XML_SetElementHandler(parser, HandleStart, HandleEnd);
    if (withText) XML_SetCharacterDataHandler(parser, HandleCharacters);
    XML_SetEntityDeclHandler(parser, HandleEntityDecl);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    constexpr std::size_t kChunk = 1 << 20;
    std::size_t pos = 0;
    XML_Status status = XML_STATUS_OK;
    do {
        const std::size_t len = std::min(kChunk, input.size() - pos);
        const bool last = pos + len >= input.size();
        status = XML_Parse(parser, input.data() + pos, static_cast<int>(len), last ? 1 : 0);
        pos += len;
    } while (status == XML_STATUS_OK && pos < input.size());
    return status;
}

// Runs the tolerant pass over text; true, with the repaired text in
// repaired and whether it took markup for text in markupSwallowed, when the
// text had to change.
bool RepairInto(std::string_view text, std::string& repaired, bool& markupSwallowed) {
    Repairer repairer(text);
    if (!repairer.Run()) return false;
    repaired = repairer.Take();
    markupSwallowed = repairer.MarkupSwallowed();
    return true;
}

// What the parse that ended with status says: whether and where it read
// the root's end, and the error that stopped it before that.
void FillResult(XmlParseResult& result, const ParseContext& ctx, XML_Parser parser, XML_Status status,
                std::string_view parsed) {
    result.rootClosed = ctx.rootClosed;
    if (ctx.rootClosed) result.tagAfterRoot = TagFrom(parsed, static_cast<std::size_t>(ctx.rootEnd));
    if (ctx.rootClosed || ctx.failure) return;
    result.error = true;
    result.line = static_cast<int>(XML_GetCurrentLineNumber(parser));
    if (status == XML_STATUS_ERROR) {
        const XML_Error code = XML_GetErrorCode(parser);
        result.message = code == XML_ERROR_ABORTED ? "entity declarations are not read" : XML_ErrorString(code);
    } else {
        result.message = "no element found";
    }
}

}  // namespace

XmlAttributes& XmlAttributes::operator=(const XmlAttributes& other) {
    if (this == &other) return *this;
    Clear();
    Reserve(other.Count());
    for (int i = 1; i <= other.Count(); ++i) Add(other.Name(i), other.Value(i));
    return *this;
}

void XmlAttributes::Reserve(int count) {
    if (count > 0) items_.reserve(count_ + static_cast<std::size_t>(count));
}

int XmlAttributes::IndexOf(std::string_view name) const {
    // The last match wins, as a repeated attribute keeps its last value.
    for (int i = Count(); i >= 1; --i)
        if (platform::EqualsIgnoringAsciiCase(Name(i), name)) return i;
    return 0;
}

std::string XmlAttributes::Get(std::string_view name, std::string_view def) const {
    const int i = IndexOf(name);
    return std::string(i ? Value(i) : def);
}

void XmlAttributes::Add(std::string_view name, std::string_view value) {
    Item& item = NextItem();
    item.name.Keep(name);
    item.value.Keep(value);
}

void XmlAttributes::AddParsed(const char* name, const char* value) {
    Item& item = NextItem();
    for (auto [text, s] : {std::pair{&item.name, name}, std::pair{&item.value, value}}) {
        const std::size_t n = std::strlen(s);
        if (IsPlainAscii(s, n)) {
            text->Refer(std::string_view(s, n));
        } else {
            text->own.clear();
            AppendBytes(text->own, s, n);
            text->owned = true;
        }
    }
}

XmlEventReader::XmlEventReader(const XmlEventReader& other)
    : OnBegin(other.OnBegin), OnEnd(other.OnEnd), OnText(other.OnText) {}

XmlEventReader& XmlEventReader::operator=(const XmlEventReader& other) {
    OnBegin = other.OnBegin;
    OnEnd = other.OnEnd;
    OnText = other.OnText;
    return *this;
}

XmlEventReader::~XmlEventReader() {
    if (parser_) XML_ParserFree(parser_);
}

std::string XmlEventReader::Repair(std::string_view text) {
    Repairer repairer(text);
    return repairer.Run() ? repairer.Take() : std::string(text);
}

XmlParseResult XmlEventReader::Parse(std::string_view bytes) {
    XmlParseResult result;
    // A file that an editor saved with a byte-order mark is read as the text
    // it holds (FileText): the parser never sees the mark, which would make
    // it read the Windows-1252 bytes of a marked file as broken UTF-8.
    std::string converted;
    const std::string_view text = FileText(bytes, converted);

    // The parser of the last parse is reset and used again, with the memory
    // it holds; a parse started from a handler of this reader gets one of
    // its own.
    const bool kept = !parsing_;
    XML_Parser parser = ParserFor(parser_, kept);
    if (!parser) {
        result.error = true;
        result.message = "out of memory";
        return result;
    }
    // Ends the parse: a parser of its own is freed, as is the kept one
    // after a large text, so its buffers do not stay that large.
    struct Done {
        XmlEventReader& reader;
        XML_Parser parser;
        bool kept;
        std::size_t size;
        ~Done() {
            if (!kept) {
                XML_ParserFree(parser);
                return;
            }
            reader.parsing_ = false;
            if (reader.attrs_.Capacity() > kKeptAttributesMax) reader.attrs_ = XmlAttributes();
            if (size > kKeptParserMaxText) {
                XML_ParserFree(parser);
                reader.parser_ = nullptr;
            }
        }
    } done{*this, parser, kept, text.size()};
    if (kept) parsing_ = true;

    ParseContext ctx;
    ctx.reader = this;
    ctx.parser = parser;
    ctx.attrs = kept ? &attrs_ : &ctx.ownAttrs;
    const bool withText = static_cast<bool>(OnText);

    // Nearly every text needs no repair, and the parser itself finds every
    // place that would: such a text is parsed as it is, and the tolerant
    // pass runs only when that parse does not reach the end of the root.
    // Up to the first place the pass changes, both texts are the same, and
    // the parser stops at or before it; so the parse of the repaired text
    // gives the same handler calls up to there and passes on only the
    // calls after them. A document type declaration is the exception (the
    // parser reads it without error, its declarations could change what it
    // reports, and the pass removes it): a text that may hold one is
    // repaired first, as is one that looks built to be slow (RepairFirst).
    std::string repaired;
    std::string_view parsed = text;  // the text the last run read
    XML_Status status;
    if (RepairFirst(text)) {
        if (RepairInto(text, repaired, result.markupSwallowed)) parsed = repaired;
        status = RunParser(parser, ctx, parsed, withText);
    } else {
        status = RunParser(parser, ctx, text, withText);
        if (!ctx.rootClosed && !ctx.failure && RepairInto(text, repaired, result.markupSwallowed)) {
            parsed = repaired;
            done.size = std::max(done.size, repaired.size());
            XML_ParserReset(parser, "ISO-8859-1");
            ctx.Restart(ctx.calls);
            status = RunParser(parser, ctx, parsed, withText);
        }
    }

    FillResult(result, ctx, parser, status, parsed);
    if (ctx.failure) std::rethrow_exception(ctx.failure);
    return result;
}
