#include "platform/core/CodePage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <list>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// Code points of bytes 0x80-0x9F; the undefined bytes keep their C1 value.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The code unit of UTF-16 at byte i, in the byte order given.
char32_t Utf16UnitAt(std::string_view units, std::size_t i, bool bigEndian) {
    const auto hi = static_cast<unsigned char>(units[bigEndian ? i : i + 1]);
    const auto lo = static_cast<unsigned char>(units[bigEndian ? i + 1 : i]);
    return static_cast<char32_t>(hi << 8 | lo);
}

void AppendUtf16(std::string& out, char32_t unit, bool bigEndian) {
    const char hi = static_cast<char>(unit >> 8);
    const char lo = static_cast<char>(unit & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
}

// One character read at a position: its code point when it is well-formed,
// and the bytes it takes. A malformed UTF-8 sequence takes at least its lead
// byte, and no byte that could start the next character; a UTF-16 surrogate
// without its partner takes its unit, an odd last byte itself.
struct CharStep {
    char32_t codePoint = 0;
    std::size_t length = 1;
    bool valid = false;
};

// The character of UTF-16 at byte i: one unit, or two for a pair of
// surrogates (a character past U+FFFF).
CharStep Utf16StepAt(std::string_view units, std::size_t i, bool bigEndian) {
    CharStep step;
    if (i + 1 >= units.size()) return step;
    const char32_t unit = Utf16UnitAt(units, i, bigEndian);
    step.length = 2;
    if (unit < 0xD800 || unit > 0xDFFF) {
        step.codePoint = unit;
        step.valid = true;
    } else if (unit <= 0xDBFF && i + 3 < units.size()) {
        const char32_t low = Utf16UnitAt(units, i + 2, bigEndian);
        if (low >= 0xDC00 && low <= 0xDFFF) {
            step.codePoint = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            step.valid = true;
            step.length = 4;
        }
    }
    return step;
}

CharStep Utf8StepAt(std::string_view text, std::size_t i) {
    CharStep step;
    const std::size_t n = text.size();
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int extra;
    char32_t cp;
    if (lead < 0x80) {
        step.codePoint = lead;
        step.valid = true;
        return step;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return step;  // stray continuation byte or invalid lead
    }
    std::size_t j = i + 1;
    for (int k = 0; k < extra; ++k, ++j) {
        if (j >= n || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
            step.length = j - i;  // cut short: the byte that broke it is read anew
            return step;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
    }
    step.length = j - i;
    // Overlong forms, surrogates and values past U+10FFFF are malformed.
    step.valid = !((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || (cp >= 0xD800 && cp <= 0xDFFF) ||
                   cp > 0x10FFFF);
    step.codePoint = cp;
    return step;
}

// Calls each(step, bytes) for the characters of UTF-8 text in turn (a
// malformed sequence is one step, not valid) while it returns true.
template <class Each>
void ForEachUtf8Step(std::string_view text, Each each) {
    for (std::size_t i = 0; i < text.size();) {
        const CharStep step = Utf8StepAt(text, i);
        if (!each(step, text.substr(i, step.length))) return;
        i += step.length;
    }
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
    return byte;
}

int UnicodeToCp1252(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<int>(codePoint);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == codePoint) return static_cast<int>(0x80 + i);
    return -1;
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char c : text) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    ForEachUtf8Step(text, [&out](const CharStep& step, std::string_view) {
        const int b = step.valid ? UnicodeToCp1252(step.codePoint) : -1;
        out += b < 0 ? '?' : static_cast<char>(b);
        return true;
    });
    return out;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // Plain ASCII, most of any text, a byte at a time.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const CharStep step = Utf8StepAt(text, i);
        if (!step.valid) return false;
        i += step.length;
    }
    return true;
}

std::string Utf16ToCp1252(std::string_view units, bool bigEndian) {
    std::string out;
    out.reserve(units.size() / 2 + 1);
    for (std::size_t i = 0; i < units.size();) {
        const CharStep step = Utf16StepAt(units, i, bigEndian);
        const int b = step.valid ? UnicodeToCp1252(step.codePoint) : -1;
        out += b < 0 ? '?' : static_cast<char>(b);
        i += step.length;
    }
    return out;
}

std::string Cp1252ToUtf16(std::string_view text, bool bigEndian) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) AppendUtf16(out, Cp1252ToUnicode(static_cast<unsigned char>(c)), bigEndian);
    return out;
}

std::string Utf16ToUtf8(std::string_view units, bool bigEndian) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size();) {
        const CharStep step = Utf16StepAt(units, i, bigEndian);
        AppendUtf8(out, step.valid ? step.codePoint : kReplacement);
        i += step.length;
    }
    return out;
}

bool Utf8ToUtf16(std::string_view utf8, bool bigEndian, std::string& out) {
    std::string units;
    units.reserve(utf8.size() * 2);
    for (std::size_t i = 0; i < utf8.size();) {
        const CharStep step = Utf8StepAt(utf8, i);
        if (!step.valid) return false;
        if (step.codePoint < 0x10000) {
            AppendUtf16(units, step.codePoint, bigEndian);
        } else {
            AppendUtf16(units, 0xD800 + ((step.codePoint - 0x10000) >> 10), bigEndian);
            AppendUtf16(units, 0xDC00 + ((step.codePoint - 0x10000) & 0x3FF), bigEndian);
        }
        i += step.length;
    }
    out = std::move(units);
    return true;
}

UnmarkedForm TellUnmarkedForm(std::string_view bytes) {
    if (std::memchr(bytes.data(), 0, bytes.size()) == nullptr) return UnmarkedForm::kSingleByte;
    const std::size_t units = bytes.size() / 2;
    std::size_t zeroFirst = 0;  // zero bytes first in their unit (the high byte of big-endian)
    std::size_t zeroSecond = 0;
    for (std::size_t i = 0; i < units; ++i) {
        if (bytes[2 * i] == 0) ++zeroFirst;
        if (bytes[2 * i + 1] == 0) ++zeroSecond;
    }
    auto looksLike = [units](std::size_t zeroHigh, std::size_t zeroLow) {
        return zeroHigh > 0 && zeroHigh * 2 >= units && zeroLow * 4 < zeroHigh;
    };
    if (looksLike(zeroSecond, zeroFirst)) return UnmarkedForm::kUtf16Le;
    if (looksLike(zeroFirst, zeroSecond)) return UnmarkedForm::kUtf16Be;
    return UnmarkedForm::kUntold;
}

std::string_view WithoutLeadingMarks(std::string_view text) {
    while (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
    return text;
}

namespace {

// Notes each line of UTF-8 text that the code page cannot hold whole, as the
// line it is read as (a line without its line end).
void NoteLinesThatLostLetters(std::string_view utf8) {
    while (!utf8.empty()) {
        const std::size_t end = std::min(utf8.find('\n'), utf8.size());
        std::string_view line = utf8.substr(0, end);
        utf8.remove_prefix(std::min(end + 1, utf8.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (std::string letters = LettersTheCodePageLacks(line); !letters.empty())
            NoteLettersLost(Utf8ToCp1252(line), std::move(letters));
    }
}

}  // namespace

std::string_view FileText(std::string_view bytes, std::string& converted) {
    std::string_view text = bytes;
    while (text.starts_with(kUtf8Mark)) {
        // A tool that marks whatever it saves may have marked the file again.
        const std::string_view rest = WithoutLeadingMarks(text);
        if (!IsUtf8(rest)) return rest;
        // Turned, the text may begin with the mark's bytes again (UTF-8 of
        // the characters the mark's bytes stand for): read as a mark too.
        converted = Utf8ToCp1252(rest);
        if (converted.find('?') != std::string::npos) NoteLinesThatLostLetters(rest);
        text = converted;
    }
    return text;
}

std::string PathInText(std::string_view path) {
    std::string out;
    out.reserve(path.size() + 2);
    out += kPathOpens;
    for (char c : path) out += c == kPathOpens || c == kPathCloses ? '?' : c;
    out += kPathCloses;
    return out;
}

std::string WithoutPathMarks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const TextPart& part : TextParts(text)) out += part.bytes;
    return out;
}

std::vector<TextPart> TextParts(std::string_view text) {
    std::vector<TextPart> parts;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t mark = text.find_first_of(kPathMarks, at);
        if (mark == std::string_view::npos) {
            parts.push_back({text.substr(at), false});
            break;
        }
        if (mark > at) parts.push_back({text.substr(at, mark - at), false});
        at = mark + 1;
        if (text[mark] == kPathCloses) continue;  // a closing mark alone
        // The path runs to the next mark: its closing one, or the opening one
        // of the next path when this one was cut short before it.
        std::size_t end = text.find_first_of(kPathMarks, at);
        if (end == std::string_view::npos) end = text.size();
        parts.push_back({text.substr(at, end - at), true});
        at = end < text.size() && text[end] == kPathOpens ? end : end + 1;
    }
    return parts;
}

std::string PathAsShown(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    ForEachUtf8Step(path, [&out](const CharStep& step, std::string_view bytes) {
        if (step.valid)
            out += bytes;
        else
            for (const char b : bytes) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(b)));
        return true;
    });
    return out;
}

std::string LettersTheCodePageLacks(std::string_view utf8, std::size_t maxChars) {
    std::string letters;
    std::unordered_set<char32_t> found;  // a search of letters would cost as much as letters holds
    std::size_t count = 0;
    ForEachUtf8Step(utf8, [&](const CharStep& step, std::string_view) {
        if (count++ == maxChars) return false;
        const char32_t cp = step.valid ? step.codePoint : 0xFFFD;
        if (UnicodeToCp1252(cp) < 0 && found.insert(cp).second) AppendUtf8(letters, cp);
        return true;
    });
    return letters;
}

namespace {

// The texts noted as read with characters lost, the one noted longest ago
// first, and the characters each lost at its latest note.
struct LostLetters {
    static constexpr std::size_t kKept = 256;
    struct Noted {
        std::string letters;
        std::list<std::string>::iterator place;  // in order
    };
    std::mutex mutex;
    std::list<std::string> order;
    std::unordered_map<std::string, Noted> noted;
};

LostLetters& Lost() {
    static LostLetters lost;
    return lost;
}

}  // namespace

void NoteLettersLost(std::string_view heldText, std::string letters) {
    if (letters.empty() || heldText.size() > kLongestTextNoted) return;
    LostLetters& lost = Lost();
    const std::lock_guard<std::mutex> lock(lost.mutex);
    auto [it, added] = lost.noted.try_emplace(std::string(heldText));
    // A text read again (from another file, or the same file changed) lost
    // what its latest reading lost, and is now the latest noted.
    it->second.letters = std::move(letters);
    if (!added) {
        lost.order.splice(lost.order.end(), lost.order, it->second.place);
        return;
    }
    it->second.place = lost.order.emplace(lost.order.end(), heldText);
    if (lost.order.size() > LostLetters::kKept) {
        lost.noted.erase(lost.order.front());
        lost.order.pop_front();
    }
}

std::string LettersLostFrom(std::string_view heldText) {
    LostLetters& lost = Lost();
    const std::lock_guard<std::mutex> lock(lost.mutex);
    const auto it = lost.noted.find(std::string(heldText));
    return it == lost.noted.end() ? std::string() : it->second.letters;
}

void ForgetLettersLost() {
    LostLetters& lost = Lost();
    const std::lock_guard<std::mutex> lock(lost.mutex);
    lost.noted.clear();
    lost.order.clear();
}
