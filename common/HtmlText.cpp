/*
 * Data text is turned into page text in one pass over its bytes, each appended to a new string as
 * itself or as a replacement. StartsWithCharacterReference is the look-ahead HtmlEscape uses at an
 * "&", which keeps text that already holds references from being escaped twice. HtmlAttr adds only
 * the enclosing quotes.
 */
#include "common/HtmlText.h"

#include <cstdio>

#include "platform/core/AsciiCase.h"
#include "platform/core/CodePage.h"

namespace {

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool StartsWithCharacterReference(std::string_view text) {
    if (text.size() < 3 || text[0] != '&') return false;
    std::size_t i = 1;
    if (text[i] == '#') {
        ++i;
        const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
        if (hex) ++i;
        const std::size_t start = i;
        // The digit limit ends the scan early: in "&#123456789;" it stops at the 9, which is not
        // ";", so the answer is false.
        while (i < text.size() && (hex ? platform::IsAsciiHexDigit(text[i]) : platform::IsAsciiDigit(text[i])) &&
               i - start < 8)
            ++i;
        return i > start && i < text.size() && text[i] == ';';
    }
    const std::size_t start = i;
    while (i < text.size() && IsAsciiAlnum(text[i]) && i - start < 32) ++i;
    return i > start && i < text.size() && text[i] == ';';
}

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where plain char is signed, a byte such as 0xE9 would be negative and pass for a control
        // character below 32.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            // Only the "&" is added here; the rest of a reference holds just "#", letters, digits
            // and ";", which later turns of the loop copy unchanged.
            case '&': out += StartsWithCharacterReference(text.substr(i)) ? "&" : "&amp;"; break;
            default:
                if (c < 32 || c == 127) {
                    out += ' ';
                } else if (c > 127) {
                    // The five bytes the code page leaves undefined are C1
                    // controls: a blank like the other controls.
                    const char32_t cp = Cp1252ToUnicode(c);
                    if (cp >= 0x80 && cp <= 0x9F) {
                        out += ' ';
                        // Leaves the switch, not the loop, so the next byte follows.
                        break;
                    }
                    char ref[16];
                    std::snprintf(ref, sizeof ref, "&#%u;", static_cast<unsigned>(cp));
                    out += ref;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

std::string HtmlAttr(std::string_view text) { return "\"" + HtmlEscape(text) + "\""; }
