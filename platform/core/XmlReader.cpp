#include "platform/core/XmlReader.h"

#include "platform/core/AsciiCase.h"
#include "platform/core/CodePage.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <unordered_set>

namespace {

const std::string kEmpty;

// Control bytes cannot appear in XML 1.0, raw or as references. They travel
// through the parser as these private-use characters and come back as bytes.
constexpr char32_t kControlBase = 0xE000;

bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix, bool noCase = false) {
    if (text.size() - at < prefix.size()) return false;
    const std::string_view part = text.substr(at, prefix.size());
    return noCase ? platform::EqualsIgnoringAsciiCase(part, prefix) : part == prefix;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 && u != '\t' && u != '\n' && u != '\r';
}

bool IsNameStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (platform::AsciiLower(c) >= 'a' && platform::AsciiLower(c) <= 'f'); }

bool IsXmlChar(unsigned long v) {
    return v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) || (v >= 0xE000 && v <= 0xFFFD) ||
           (v >= 0x10000 && v <= 0x10FFFF);
}

void AppendControl(std::string& out, char c) {
    static const char kHex[] = "0123456789ABCDEF";
    const auto u = static_cast<unsigned char>(c);
    out += "&#xE0";
    out += kHex[u >> 4];
    out += kHex[u & 0xF];
    out += ';';
}

void AppendNewlines(std::string& out, std::string_view raw) {
    for (char c : raw)
        if (c == '\n') out += '\n';
}

// Handles the "&" at text[i]: a well-formed reference is kept, a reference to
// a control character is carried as a private-use character, anything else
// becomes a literal "&". Returns the index after what was consumed.
std::size_t AppendAmpersand(std::string& out, std::string_view text, std::size_t i) {
    const std::size_t n = text.size();
    std::size_t j = i + 1;
    if (j < n && text[j] == '#') {
        ++j;
        const bool hex = j < n && (text[j] == 'x' || text[j] == 'X');
        if (hex) ++j;
        const std::size_t digitsStart = j;
        unsigned long value = 0;
        while (j < n && (hex ? IsHexDigit(text[j]) : IsDigit(text[j]))) {
            if (value <= 0x10FFFF) {
                const char d = text[j];
                const unsigned long digit = IsDigit(d) ? static_cast<unsigned long>(d - '0')
                                                       : static_cast<unsigned long>(platform::AsciiLower(d) - 'a' + 10);
                value = value * (hex ? 16 : 10) + digit;
            }
            ++j;
        }
        if (j > digitsStart && j < n && text[j] == ';') {
            if (IsXmlChar(value)) {
                out += hex ? "&#x" : "&#";
                out.append(text.substr(digitsStart, j + 1 - digitsStart));
                return j + 1;
            }
            if (value < 0x20) {
                AppendControl(out, static_cast<char>(value));
                return j + 1;
            }
        }
        out += "&amp;";
        return i + 1;
    }
    static constexpr std::string_view kEntities[] = {"amp;", "lt;", "gt;", "quot;", "apos;"};
    for (std::string_view e : kEntities) {
        if (StartsWith(text, j, e)) {
            out += '&';
            out.append(e);
            return j + e.size();
        }
    }
    out += "&amp;";
    return i + 1;
}

// Copies a quoted attribute value with "<", "&" and control bytes made safe.
void AppendValue(std::string& out, std::string_view value) {
    std::size_t i = 0;
    while (i < value.size()) {
        const char c = value[i];
        if (c == '&') {
            i = AppendAmpersand(out, value, i);
            continue;
        }
        if (c == '<')
            out += "&lt;";
        else if (IsControl(c))
            AppendControl(out, c);
        else
            out += c;
        ++i;
    }
}

// Copies text[from, to) with control bytes turned to blanks (comments, CDATA,
// processing instructions: references are not read there).
void AppendVerbatim(std::string& out, std::string_view text, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) out += IsControl(text[k]) ? ' ' : text[k];
}

// Rewrites the start tag at text[i] ("<" followed by a name start). Returns the
// index after the tag, or 0 when the tag does not have the expected form.
std::size_t AppendStartTag(std::string& out, std::string_view text, std::size_t i) {
    struct Attr {
        std::string_view lead;  // blanks before the name
        std::string_view head;  // name, "=", blanks and the opening quote
        std::string_view value;  // raw value between the quotes
        char quote;
        std::string_view name;
    };
    const std::size_t n = text.size();
    std::size_t j = i + 1;
    while (j < n && !IsSpace(text[j]) && text[j] != '/' && text[j] != '>') ++j;
    const std::string_view name = text.substr(i + 1, j - i - 1);
    std::vector<Attr> attrs;
    std::size_t tailStart;
    for (;;) {
        const std::size_t leadStart = j;
        while (j < n && IsSpace(text[j])) ++j;
        if (j >= n) return 0;
        if (text[j] == '>' || (text[j] == '/' && j + 1 < n && text[j + 1] == '>')) {
            tailStart = leadStart;
            break;
        }
        if (j == leadStart) return 0;  // attributes must be separated by blanks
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
        attrs.push_back({text.substr(leadStart, nameStart - leadStart), text.substr(nameStart, valueStart - nameStart),
                         text.substr(valueStart, valueEnd - valueStart), quote,
                         text.substr(nameStart, nameEnd - nameStart)});
        j = valueEnd + 1;
    }
    const std::size_t close = text.find('>', tailStart);
    // An attribute given again later keeps only its last value: walking the
    // list from its end, the first sight of a name is the one that stays.
    // A few attributes are compared pairwise; a set of the names seen keeps a
    // tag with very many attributes linear.
    constexpr std::size_t kPairwiseMax = 16;
    std::vector<bool> repeated(attrs.size(), false);
    if (attrs.size() <= kPairwiseMax) {
        for (std::size_t a = 0; a < attrs.size(); ++a)
            for (std::size_t b = a + 1; b < attrs.size() && !repeated[a]; ++b)
                repeated[a] = attrs[b].name == attrs[a].name;
    } else {
        std::unordered_set<std::string_view> seen;
        seen.reserve(attrs.size());
        for (std::size_t a = attrs.size(); a-- > 0;) repeated[a] = !seen.insert(attrs[a].name).second;
    }
    out += '<';
    out.append(name);
    for (std::size_t a = 0; a < attrs.size(); ++a) {
        if (repeated[a]) {
            // Only its line breaks stay, so later lines keep their numbers.
            AppendNewlines(out, attrs[a].lead);
            AppendNewlines(out, attrs[a].head);
            AppendNewlines(out, attrs[a].value);
            continue;
        }
        out.append(attrs[a].lead);
        out.append(attrs[a].head);
        AppendValue(out, attrs[a].value);
        out += attrs[a].quote;
    }
    out.append(text.substr(tailStart, close + 1 - tailStart));
    return close + 1;
}

// The end of a document type declaration starting at i, past its internal
// subset and quoted strings.
std::size_t SkipDoctype(std::string_view text, std::size_t i) {
    int depth = 0;
    char quote = 0;
    for (std::size_t j = i + 2; j < text.size(); ++j) {
        const char c = text[j];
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
    return text.size();
}

// Decodes the parser's UTF-8 back to the bytes of the file.
std::string ToBytes(const XML_Char* s, std::size_t len) {
    std::string out;
    out.reserve(len);
    std::size_t i = 0;
    while (i < len) {
        const auto lead = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        } else if (lead < 0xE0) {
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
    return out;
}

std::string ToBytes(const XML_Char* s) { return ToBytes(s, std::strlen(s)); }

struct ParseContext {
    XmlEventReader* reader = nullptr;
    XML_Parser parser = nullptr;
    int depth = 0;
    bool rootClosed = false;
    std::exception_ptr failure;
    std::string text;
    XmlAttributes attrs;
    std::string name;
};

void FlushText(ParseContext& ctx) {
    if (ctx.text.empty()) return;
    std::size_t b = 0, e = ctx.text.size();
    while (b < e && IsSpace(ctx.text[b])) ++b;
    while (e > b && IsSpace(ctx.text[e - 1])) --e;
    if (e > b && ctx.reader->OnText) ctx.reader->OnText(ctx.text.substr(b, e - b));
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
        ctx.name = ToBytes(name);
        ctx.attrs.Clear();
        for (int k = 0; atts[k] && atts[k + 1]; k += 2) ctx.attrs.Add(ToBytes(atts[k]), ToBytes(atts[k + 1]));
        if (ctx.reader->OnBegin) ctx.reader->OnBegin(ctx.name, ctx.attrs);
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
        ctx.name = ToBytes(name);
        if (ctx.reader->OnEnd) ctx.reader->OnEnd(ctx.name);
        if (ctx.depth == 0) {
            // The document is complete; whatever follows the root is not read.
            ctx.rootClosed = true;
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
        ctx.text += ToBytes(s, static_cast<std::size_t>(len));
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

}  // namespace

const std::string& XmlAttributes::Name(int i) const {
    return i >= 1 && i <= Count() ? items_[static_cast<std::size_t>(i - 1)].first : kEmpty;
}

const std::string& XmlAttributes::Value(int i) const {
    return i >= 1 && i <= Count() ? items_[static_cast<std::size_t>(i - 1)].second : kEmpty;
}

int XmlAttributes::IndexOf(std::string_view name) const {
    // The last match wins, as a repeated attribute keeps its last value.
    for (int i = Count(); i >= 1; --i)
        if (platform::EqualsIgnoringAsciiCase(items_[static_cast<std::size_t>(i - 1)].first, name)) return i;
    return 0;
}

std::string XmlAttributes::Get(std::string_view name, std::string_view def) const {
    const int i = IndexOf(name);
    return i ? Value(i) : std::string(def);
}

void XmlAttributes::Add(std::string name, std::string value) { items_.emplace_back(std::move(name), std::move(value)); }

std::string XmlEventReader::Repair(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    const std::size_t n = text.size();
    std::size_t i = 0;
    bool badTag = false;
    while (i < n) {
        const char c = text[i];
        if (c == '&') {
            i = AppendAmpersand(out, text, i);
        } else if (c == '<') {
            if (StartsWith(text, i, "<!--") || StartsWith(text, i, "<![CDATA[") || StartsWith(text, i, "<?")) {
                const std::string_view end = text[i + 1] == '?' ? "?>" : text[i + 2] == '-' ? "-->" : "]]>";
                std::size_t stop = text.find(end, i + 2);
                stop = stop == std::string_view::npos ? n : stop + end.size();
                AppendVerbatim(out, text, i, stop);
                i = stop;
            } else if (StartsWith(text, i, "<!DOCTYPE", true)) {
                const std::size_t stop = SkipDoctype(text, i);
                AppendNewlines(out, text.substr(i, stop - i));
                i = stop;
            } else if (i + 1 < n && text[i + 1] == '/') {
                std::size_t stop = text.find('>', i);
                stop = stop == std::string_view::npos ? n : stop + 1;
                AppendVerbatim(out, text, i, stop);
                i = stop;
            } else if (i + 1 < n && IsNameStart(text[i + 1])) {
                const std::size_t stop = badTag ? 0 : AppendStartTag(out, text, i);
                if (stop) {
                    i = stop;
                } else {
                    // Not a tag of the expected form: the parser stops there
                    // with an error, so nothing after it is read. Later tags
                    // are not rewritten: each one starting inside the bad
                    // tag's quoted values would scan to the end of the text
                    // again, which takes quadratic time on a hostile file.
                    badTag = true;
                    out += '<';
                    ++i;
                }
            } else if (i + 1 < n && text[i + 1] == '!') {
                out += '<';
                ++i;
            } else {
                out += "&lt;";  // a "<" that starts no markup is text
                ++i;
            }
        } else if (IsControl(c)) {
            AppendControl(out, c);
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

XmlParseResult XmlEventReader::Parse(std::string_view text) {
    const std::string input = Repair(text);
    XmlParseResult result;

    XML_Parser parser = XML_ParserCreate("ISO-8859-1");
    if (!parser) {
        result.error = true;
        result.message = "out of memory";
        return result;
    }
    ParseContext ctx;
    ctx.reader = this;
    ctx.parser = parser;
    XML_SetUserData(parser, &ctx);
    XML_SetElementHandler(parser, HandleStart, HandleEnd);
    if (OnText) XML_SetCharacterDataHandler(parser, HandleCharacters);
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

    result.rootClosed = ctx.rootClosed;
    if (status == XML_STATUS_ERROR && !ctx.failure && !ctx.rootClosed) {
        result.error = true;
        const XML_Error code = XML_GetErrorCode(parser);
        result.message = code == XML_ERROR_ABORTED ? "entity declarations are not read" : XML_ErrorString(code);
        result.line = static_cast<int>(XML_GetCurrentLineNumber(parser));
    } else if (!ctx.rootClosed && !ctx.failure) {
        result.error = true;
        result.message = "no element found";
        result.line = static_cast<int>(XML_GetCurrentLineNumber(parser));
    }
    XML_ParserFree(parser);
    if (ctx.failure) std::rethrow_exception(ctx.failure);
    return result;
}
