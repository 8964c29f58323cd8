// Picture files as a hostile report names them: a small picture whose header
// claims another size (the picture data stays that of the small one), and a
// bitmap header alone. Shared by the viewer's tests and its fuzz target.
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

}  // namespace testsupport
