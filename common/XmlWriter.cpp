// XML writing primitives over the one program-wide writer state.
#include "common/XmlWriter.h"

#include <cstring>
#include <string>
#include <string_view>

#include "common/StrUtils.h"

XmlWriterState gXmlWriter;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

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
    for (; i < text.size() && (hex ? IsHexDigit(text[i]) : IsDigit(text[i])); ++i) {
        char c = text[i];
        unsigned d = IsDigit(c) ? unsigned(c - '0') : unsigned((c | 0x20) - 'a' + 10);
        value = value * (hex ? 16 : 10) + d;
        if (value > 0x10FFFF) return false;
    }
    return i > start && i < text.size() && text[i] == ';' && value > 0;
}

void WriteString(FILE* file, std::string_view s) {
    if (!s.empty()) std::fwrite(s.data(), 1, s.size(), file);
}

void WriteBlanks(FILE* file, int n) {
    for (int i = 0; i < n; ++i) std::fputc(' ', file);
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
    if (gXmlWriter.indenting) WriteBlanks(file, (gXmlWriter.level - 1) * gXmlWriter.indentWidth);
}

void XmlOpenElement(FILE* file, const char* name) {
    ++gXmlWriter.level;
    XmlIndent(file);
    std::fputc('<', file);
    WriteString(file, name ? name : "");
}

void XmlCloseElement(FILE* file, const char* name) {
    if (StrIsBlank(name)) {
        WriteString(file, "/>\r\n");
    } else {
        WriteString(file, "</");
        WriteString(file, name);
        WriteString(file, ">\r\n");
    }
    --gXmlWriter.level;
}

void XmlEndStartTag(FILE* file) {
    WriteString(file, ">");
    WriteString(file, kCrLf);
}

void XmlCloseLeaf(FILE* file, const char* name) {
    WriteString(file, ">");
    XmlCloseElement(file, name);
}

void XmlCloseParent(FILE* file, const char* name) {
    XmlIndent(file);
    XmlCloseElement(file, name);
}

void XmlFlagAttr(FILE* file, const char* name) {
    std::fputc(' ', file);
    WriteString(file, name ? name : "");
}

void XmlIntAttr(FILE* file, const char* name, int value) {
    std::fputc(' ', file);
    WriteString(file, name ? name : "");
    std::fputc('=', file);
    std::string number = std::to_string(value);
    if (gXmlWriter.quotedInts) number = "\"" + number + "\"";
    WriteString(file, number);
}

void XmlCharAttr(FILE* file, const char* name, char c) {
    const char text[2] = {c, '\0'};
    XmlStrAttr(file, name, text);
}

std::string XmlAttrText(const char* value) {
    // The value is cut to its width first, so escaping never splits a reference.
    std::string copy(value ? value : "");
    if (copy.size() > static_cast<std::size_t>(kXmlAttrWidth)) copy.resize(kXmlAttrWidth);
    copy = StrTrimRight(copy);

    const bool hasDouble = copy.find('"') != std::string::npos;
    const bool hasSingle = copy.find('\'') != std::string::npos;
    std::string text;
    char quote = '"';

    if (gXmlWriter.escaping) {
        // A value holding a double quote keeps the single quotes it always
        // had; a single quote inside them becomes a reference.
        quote = hasDouble ? '\'' : '"';
        for (std::size_t i = 0; i < copy.size(); ++i) {
            const char c = copy[i];
            const unsigned char u = static_cast<unsigned char>(c);
            if (c == '&') {
                bool keep = !gXmlWriter.viewerEscaping && StartsWithReference(std::string_view(copy).substr(i));
                text += keep ? "&" : "&amp;";
            } else if (c == '<') {
                text += "&lt;";
            } else if (c == '>') {
                text += "&gt;";
            } else if (c == '"') {
                text += "&quot;";
            } else if (c == '\'' && quote == '\'') {
                text += "&#39;";
            } else if ((u < 32 || u > 127) && !gXmlWriter.viewerEscaping) {
                text += "&#" + std::to_string(u) + ";";
            } else {
                text += c;
            }
        }
    } else if (hasDouble && hasSingle) {
        // Both quote characters: double quotes outside, the double quotes
        // inside as references, so the file stays readable.
        for (char c : copy) {
            if (c == '"')
                text += "&quot;";
            else
                text += c;
        }
    } else {
        quote = hasDouble ? '\'' : '"';
        text = copy;
    }
    return quote + text + quote;
}

void XmlStrAttr(FILE* file, const char* name, const char* value) {
    std::fputc(' ', file);
    WriteString(file, name ? name : "");
    std::fputc('=', file);
    WriteString(file, XmlAttrText(value));
}

void XmlContentIndent(FILE* file, int n) {
    WriteString(file, "\r\n");
    XmlIndent(file);
    WriteBlanks(file, n);
}
