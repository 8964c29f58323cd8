// Picture files as a hostile report names them: a small picture whose header
// claims another size (the picture data stays that of the small one), a
// bitmap header alone, a JPEG with segments added or its last scan
// repeated. Shared by the viewer's tests and its fuzz target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace testsupport {

namespace picturebytes {

inline void Put(std::string& bytes, std::size_t at, std::uint32_t v, int size, bool bigEndian) {
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * (bigEndian ? size - 1 - i : i))) & 0xFF);
}

// The CRC-32 of a PNG chunk (its type and data).
inline std::uint32_t PngCrc(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace picturebytes

// Makes a JPEG's frame header claim width x height. False when the bytes
// hold no frame header.
inline bool ClaimJpegSize(std::string& bytes, int width, int height) {
    const std::size_t sof = bytes.find("\xFF\xC0");
    if (sof == std::string::npos || sof + 9 > bytes.size()) return false;
    picturebytes::Put(bytes, sof + 5, static_cast<std::uint32_t>(height), 2, true);
    picturebytes::Put(bytes, sof + 7, static_cast<std::uint32_t>(width), 2, true);
    return true;
}

// Makes a PNG's header chunk claim width x height, its CRC made to match.
inline void ClaimPngSize(std::string& bytes, int width, int height) {
    picturebytes::Put(bytes, 16, static_cast<std::uint32_t>(width), 4,
                      true);  // IHDR, after the signature and its length
    picturebytes::Put(bytes, 20, static_cast<std::uint32_t>(height), 4, true);
    picturebytes::Put(bytes, 29, picturebytes::PngCrc(std::string_view(bytes).substr(12, 17)), 4, true);
}

// Makes a bitmap's info header claim width x height.
inline void ClaimBmpSize(std::string& bytes, int width, int height) {
    picturebytes::Put(bytes, 18, static_cast<std::uint32_t>(width), 4, false);
    picturebytes::Put(bytes, 22, static_cast<std::uint32_t>(height), 4, false);
}

// A ".bmp" file of a header only (file header and a 40-byte info header),
// claiming width x height.
inline std::string BmpHeaderClaiming(int width, int height) {
    std::string b = "BM" + std::string(12, '\0');
    for (std::uint32_t v : {40u, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)})
        for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    b.resize(54, '\0');
    return b;
}

// A JPEG's bytes with a segment (marker, then its length and data) put
// right after the start of the image, where a camera or an editor puts its
// own.
inline std::string WithJpegSegment(const std::string& jpeg, unsigned marker, const std::string& data) {
    const std::size_t length = data.size() + 2;
    std::string segment = {'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8),
                           static_cast<char>(length & 0xFF)};
    return jpeg.substr(0, 2) + segment + data + jpeg.substr(2);
}

// A JPEG's bytes with its last scan repeated until it has `scans` scans in
// all, as a hostile file repeats one; the bytes as they are when they have
// that many already or no scan. A scan begins with 0xFF 0xDA, which no coded
// data holds.
inline std::string WithScans(const std::string& jpeg, int scans) {
    int has = 0;
    for (std::size_t at = jpeg.find("\xFF\xDA"); at != std::string::npos; at = jpeg.find("\xFF\xDA", at + 2)) ++has;
    const std::size_t last = jpeg.rfind("\xFF\xDA");
    if (has == 0 || has >= scans || jpeg.size() < last + 2) return jpeg;
    const std::string scan = jpeg.substr(last, jpeg.size() - 2 - last);  // to the end-of-image marker
    std::string bytes = jpeg.substr(0, jpeg.size() - 2);
    for (int i = has; i < scans; ++i) bytes += scan;
    return bytes + jpeg.substr(jpeg.size() - 2);
}

}  // namespace testsupport
