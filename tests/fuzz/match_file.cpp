// The match reader, then the writer and a second read: a match read from any
// bytes is written, read again and written again, and both writes must give
// the same text.
//
// Values are written as they stand, without references (the match file's
// known limit), so a value holding a tab, a line break or text that reads as
// a reference ("&amp;") comes back changed from the second read. Matches
// whose first write shows such a value are read and written all the same,
// but their two texts are not compared.
#include <cctype>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "match/GameFile.h"
#include "match/MoxtnGame.h"
#include "platform/core/Clock.h"
#include "season/MoxConfiguration.h"

namespace {

// True when text[i] starts a reference the reader resolves: one of the five
// named entities, or "&#" digits ";" or "&#x" hex digits ";" naming a
// character (a reference to no character, such as "&#0;" or "&#xD800;",
// stays literal and reads back as written).
bool StartsReference(std::string_view text, std::size_t i) {
    const std::string_view rest = text.substr(i);
    for (std::string_view named : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
        if (rest.substr(0, named.size()) == named) return true;
    if (rest.size() < 3 || rest[1] != '#') return false;
    std::size_t j = 2;
    const bool hex = rest[j] == 'x' || rest[j] == 'X';
    if (hex) ++j;
    const std::size_t digits = j;
    unsigned long value = 0;
    while (j < rest.size() && (hex ? std::isxdigit(static_cast<unsigned char>(rest[j]))
                                   : std::isdigit(static_cast<unsigned char>(rest[j])))) {
        const int c = static_cast<unsigned char>(rest[j]);
        const unsigned long digit = std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10;
        if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + digit;
        ++j;
    }
    if (j == digits || j >= rest.size() || rest[j] != ';') return false;
    return (value >= 1 && value <= 0xD7FF) || (value >= 0xE000 && value <= 0xFFFD) ||
           (value >= 0x10000 && value <= 0x10FFFF);
}

// Whether a quoted value of the written text holds a tab, a line break or a
// reference.
bool HasValueOutsideTheRawForm(std::string_view text) {
    char quote = 0;
    bool inTag = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else if (c == '\t' || c == '\r' || c == '\n' || (c == '&' && StartsReference(text, i)))
                return true;
        } else if (inTag) {
            if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                inTag = false;
        } else if (c == '<') {
            inTag = true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const platform::FixedClock clock(2026, 3, 7, 12);
    static const bool setUp = [] {
        platform::SetClock(&clock);
        gConfig.title = "Moxtn Tennis";
        return true;
    }();
    (void)setUp;

    auto first = std::make_unique<MoxtnGame>();
    if (!ReadGameXmlText(*first, fuzz::Text(data, size), "FUZZ")) return 0;
    const std::string written = GameXmlText(*first, "FUZZ");
    fuzz::Check(!written.empty(), "a match read is written");

    auto second = std::make_unique<MoxtnGame>();
    fuzz::Check(ReadGameXmlText(*second, written, "FUZZ"), "a written match reads back");
    const std::string again = GameXmlText(*second, "FUZZ");
    if (!HasValueOutsideTheRawForm(written)) fuzz::Check(again == written, "the second read gives the same text");
    return 0;
}
