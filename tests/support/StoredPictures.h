// The pictures a saved HTML page stores: each data URL of its style sheet,
// its kind ("image/jpeg", "image/png") and its bytes, decoded from base64.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

struct StoredPicture {
    std::string kind;
    std::string bytes;
};

// The bytes of base64 text; stops at the first character that is none of
// its own (padding included).
inline std::string FromBase64(const std::string& text) {
    static const std::string kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned value = 0;
    int bits = 0;
    for (const char c : text) {
        const std::size_t digit = kChars.find(c);
        if (digit == std::string::npos) break;
        value = (value << 6) | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return bytes;
}

// Every "url(data:<kind>;base64,...)" of the page, in order.
inline std::vector<StoredPicture> StoredPictures(const std::string& html) {
    std::vector<StoredPicture> pictures;
    const std::string open = "url(data:";
    for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        const std::size_t kindStart = at + open.size();
        const std::size_t semicolon = html.find(";base64,", kindStart);
        const std::size_t close = html.find(')', kindStart);
        if (semicolon == std::string::npos || close == std::string::npos || semicolon > close) continue;
        const std::size_t data = semicolon + 8;
        pictures.push_back(
            {html.substr(kindStart, semicolon - kindStart), FromBase64(html.substr(data, close - data))});
    }
    return pictures;
}

}  // namespace testsupport
