// Texts written in UTF-8 in a test's source, as the bytes of a file in
// UTF-16 (what Windows' settings functions and Notepad's "Unicode" save).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace testsupport {

// The UTF-16 code units of well-formed UTF-8, two bytes each in the byte
// order given, without a mark.
inline std::string Utf16Bytes(std::string_view utf8, bool bigEndian = false) {
    std::string out;
    auto unit = [&](char32_t u) {
        const char hi = static_cast<char>(u >> 8);
        const char lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += static_cast<std::size_t>(extra) + 1;
        if (cp < 0x10000) {
            unit(cp);
        } else {
            unit(0xD800 + ((cp - 0x10000) >> 10));
            unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

// The forms a settings file is found in: each turns a text written in UTF-8
// into the file's bytes. The 8-bit form comes first, the Unicode ones after.
struct SettingsFileForm {
    const char* name;
    std::string (*bytes)(const std::string& utf8);
};

inline std::span<const SettingsFileForm> SettingsFileForms() {
    static const SettingsFileForm forms[] = {
        {"8-bit", [](const std::string& t) { return t; }},
        {"UTF-8 with mark", [](const std::string& t) { return "\xEF\xBB\xBF" + t; }},
        {"UTF-16 LE with mark", [](const std::string& t) { return "\xFF\xFE" + Utf16Bytes(t); }},
        {"UTF-16 BE with mark", [](const std::string& t) { return "\xFE\xFF" + Utf16Bytes(t, true); }},
        {"UTF-16 LE without a mark", [](const std::string& t) { return Utf16Bytes(t); }},
        {"UTF-16 BE without a mark", [](const std::string& t) { return Utf16Bytes(t, true); }},
    };
    return forms;
}

// The Unicode forms alone.
inline std::span<const SettingsFileForm> UnicodeSettingsFileForms() { return SettingsFileForms().subspan(1); }

}  // namespace testsupport
