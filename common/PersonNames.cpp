// Person names: the normalised "LAST,FIRST" form and its conversions.
#include "common/PersonNames.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "common/StrUtils.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Blanks.h"
#include "platform/core/Env.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void CopyInto(char* dst, const std::string& s) { std::memcpy(dst, s.c_str(), s.size() + 1); }

// The normalised forms of the names met so far on this thread, by name.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
using NormalForms = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

// The kept forms; emptied when it has grown large, and only here, so the
// forms looked up after this call stay in place while one comparison uses
// them.
NormalForms& KeptForms() {
    thread_local NormalForms forms;
    if (forms.size() > 4096) forms.clear();
    return forms;
}

// A name as far as it is compared: up to a NUL byte.
std::string_view UpToNul(std::string_view name) { return name.substr(0, name.find('\0')); }

const std::string& NormalForm(NormalForms& forms, std::string_view name) {
    if (auto it = forms.find(name); it != forms.end()) return it->second;
    std::string key(name);
    std::string form = NormalizeName(key, false);
    return forms.emplace(std::move(key), std::move(form)).first->second;
}

}  // namespace

std::string NormalizeName(std::string_view name, bool keepCase) {
    // Built in place from views of the name, with one allocation for the
    // result: a name is normalised for every line-up entry a match file is
    // written with. Upper-casing leaves the separators alone, so the name is
    // split as it stands and its letters are raised as they are copied.
    const std::string_view whole = platform::TrimTrailingBlanks(name);

    std::string_view last;
    std::string_view first;
    std::size_t comma = whole.find(',');
    if (comma != std::string_view::npos) {
        last = whole.substr(0, comma);
        first = whole.substr(comma + 1);
    } else {
        // The rightmost "." or blank after the first character splits
        // "John Smith" and "J.Smith"; a single word is the last name.
        std::size_t split = std::string_view::npos;
        for (std::size_t i = whole.size(); i-- > 1;) {
            if (whole[i] == '.' || whole[i] == ' ') {
                split = i;
                break;
            }
        }
        if (split == std::string_view::npos) {
            last = whole;
        } else {
            last = whole.substr(split + 1);
            first = whole.substr(0, split);
        }
    }
    last = StrTrimBlanks(last);
    first = StrTrimBlanks(first);

    // Cut or padded with blanks to the normalised width.
    char form[kNormalNameLength];
    std::size_t n = 0;
    auto add = [&](char c) {
        if (n < sizeof form) form[n++] = keepCase ? c : platform::AsciiUpper(c);
    };
    for (char c : last) add(c);
    // The first name without its dots, after a comma, when anything is left.
    if (first.find_first_not_of('.') != std::string_view::npos) {
        add(',');
        for (char c : first)
            if (c != '.') add(c);
    }
    std::fill(form + n, form + sizeof form, ' ');
    return std::string(form, sizeof form);
}

char* NormalizeName(char* name, bool keepCase) {
    if (!name) return name;
    CopyInto(name, NormalizeName(std::string_view(name), keepCase));
    return name;
}

bool NamesComparedAsTyped() { return platform::IsEnvSet("NAMESOK"); }

std::string PlayerNameKey(std::string_view name, bool asTyped) {
    const std::string_view compared = UpToNul(name);
    return asTyped ? std::string(compared) : NormalizeName(compared, false);
}

std::string PlayerNameKey(std::string_view name) { return PlayerNameKey(name, NamesComparedAsTyped()); }

int CompareNames(const std::string& a, const std::string& b) {
    // The keys of PlayerNameKey, the normalised ones kept from earlier
    // comparisons: a sort compares the same few names many times.
    if (NamesComparedAsTyped()) return UpToNul(a).compare(UpToNul(b));
    NormalForms& forms = KeptForms();
    return NormalForm(forms, UpToNul(a)).compare(NormalForm(forms, UpToNul(b)));
}

std::string SeasonPlayerKey(std::string_view name) { return NormalizeName(name, false); }

bool SameSeasonPlayerName(std::string_view a, std::string_view b) {
    NormalForms& forms = KeptForms();
    return NormalForm(forms, a) == NormalForm(forms, b);
}

bool SameNameText(std::string_view a, std::string_view b) { return a == b; }

int CompareNamesEmptyLast(std::string_view a, std::string_view b) {
    constexpr std::string_view kEmptyAs = "zzzzzzz";
    return CompareNames(std::string(a.empty() ? kEmptyAs : a), std::string(b.empty() ? kEmptyAs : b));
}

bool IsNoPlayer(std::string_view name) { return CompareNames(std::string(name), kNoPlayerName) == 0; }

bool IsTeamEntryUni(std::string_view uni) { return uni == kTeamEntryUni; }

int CompareNames(const char* a, const char* b) {
    return CompareNames(std::string(a ? a : ""), std::string(b ? b : ""));
}

char* ToLastFirst(char* name) { return NormalizeName(name, true); }
std::string ToLastFirst(const std::string& name) { return NormalizeName(name, true); }

std::string ToFirstLast(const std::string& name) {
    std::size_t comma = name.find(',');
    if (comma == std::string::npos) return name;
    std::string first(StrTrimBlanks(std::string_view(name).substr(comma + 1)));
    if (first.empty()) return std::string();
    return first + " " + StrTrimRight(name.substr(0, comma));
}

char* ToFirstLast(char* name) {
    // The result is never longer than the text it comes from.
    if (name) CopyInto(name, ToFirstLast(std::string(name)));
    return name;
}

std::string ToMixedCase(const std::string& name) {
    std::string s = name;
    bool afterLetter = false;
    for (char& c : s) {
        c = afterLetter ? platform::AsciiLower(c) : platform::AsciiUpper(c);
        afterLetter = IsAsciiLetter(c);
    }
    return s;
}

char* ToMixedCase(char* name) {
    if (name) CopyInto(name, ToMixedCase(std::string(name)));
    return name;
}
