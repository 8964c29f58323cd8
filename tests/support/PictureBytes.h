// Picture files as a hostile report names them: a small picture whose header
// claims another size (the picture data stays that of the small one), a
// bitmap header alone, a JPEG with segments added or its last scan
// repeated, a PNG or a GIF whose compressed data unpack to far more than its
// pixels, an icon file holding a PNG. Shared by the programs' tests, their
// benchmarks and the fuzz targets.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// A JPEG's bytes with a colour profile (ICC) right after the start of the
// image, in as many segments (APP2, "ICC_PROFILE") as it takes: the profile
// grown with zeros to `size` bytes, its header made to claim that size, as
// a profile of many colours is.
inline std::string WithIccProfile(const std::string& jpeg, std::string profile, std::size_t size) {
    profile.resize(std::max(profile.size(), size), '\0');
    picturebytes::Put(profile, 0, static_cast<std::uint32_t>(profile.size()), 4, true);
    constexpr std::size_t kPart = 65533 - 14;  // a segment's data less its name, number and count
    const std::size_t parts = (profile.size() + kPart - 1) / kPart;
    std::string segments;
    for (std::size_t i = 0; i < parts; ++i) {
        const std::string part = profile.substr(i * kPart, kPart);
        const std::size_t length = part.size() + 16;
        segments += {'\xFF', '\xE2', static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)};
        segments += std::string("ICC_PROFILE\0", 12) + static_cast<char>(i + 1) + static_cast<char>(parts) + part;
    }
    return jpeg.substr(0, 2) + segments + jpeg.substr(2);
}

// The segments of a JPEG's bytes with the given marker (each from its 0xFF
// to the end of its data), one after the other; the bytes must hold no
// scan before them.
inline std::string JpegSegmentsOf(const std::string& jpeg, unsigned marker) {
    std::string found;
    for (std::size_t at = 2; at + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[at + 1]) != 0xDA;) {
        const std::size_t length =
            static_cast<unsigned char>(jpeg[at + 2]) << 8 | static_cast<unsigned char>(jpeg[at + 3]);
        if (static_cast<unsigned char>(jpeg[at + 1]) == marker) found += jpeg.substr(at, length + 2);
        at += length + 2;
    }
    return found;
}

// A JPEG's bytes with `segments` repeated to `size` bytes put before the
// first segment with the given marker, as a hostile file defines its tables
// again and again before the ones its scan uses.
inline std::string WithRepeatedBefore(const std::string& jpeg, unsigned marker, const std::string& segments,
                                      std::size_t size) {
    std::string repeated;
    while (repeated.size() < size) repeated += segments;
    const std::size_t at = jpeg.find(std::string{'\xFF', static_cast<char>(marker)}, 2);
    return jpeg.substr(0, at) + repeated + jpeg.substr(at);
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

// ---- PNG, GIF and icon files

// A PNG chunk: the length of its data, its type, the data and its check sum.
inline std::string PngChunk(std::string_view type, std::string_view data) {
    std::string chunk(4, '\0');
    picturebytes::Put(chunk, 0, static_cast<std::uint32_t>(data.size()), 4, true);
    chunk.append(type);
    chunk.append(data);
    const std::uint32_t crc = picturebytes::PngCrc(std::string_view(chunk).substr(4));
    chunk.append(4, '\0');
    picturebytes::Put(chunk, chunk.size() - 4, crc, 4, true);
    return chunk;
}

// A PNG's header chunk: width x height, bits a sample and colour type (2 is
// RGB, 6 RGB with alpha, 3 a palette), interlaced or not.
inline std::string PngHeader(int width, int height, int bitDepth = 8, int colourType = 2, bool interlaced = false) {
    std::string data(13, '\0');
    picturebytes::Put(data, 0, static_cast<std::uint32_t>(width), 4, true);
    picturebytes::Put(data, 4, static_cast<std::uint32_t>(height), 4, true);
    data[8] = static_cast<char>(bitDepth);
    data[9] = static_cast<char>(colourType);
    data[12] = interlaced ? '\1' : '\0';
    return PngChunk("IHDR", data);
}

// A PNG file of its header chunk, other chunks, the image data `zlib` (in
// chunks of at most a megabyte) and the end chunk.
inline std::string PngFile(const std::string& header, std::string_view zlib, const std::string& others = "") {
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + header + others;
    for (std::size_t at = 0; at < zlib.size(); at += std::size_t{1} << 20)
        png += PngChunk("IDAT", zlib.substr(at, std::size_t{1} << 20));
    return png + PngChunk("IEND", "");
}

// The zlib stream of bytes.
inline std::string Zlib(std::string_view bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), 9) != Z_OK)
        throw std::runtime_error("zlib refused the bytes");
    out.resize(size);
    return out;
}

// The zlib stream of bytes followed by `megabytes` MB of zero bytes: some
// 1,000 times smaller than what it unpacks to. Each megabyte of zeros is
// compressed alone (the stream's dictionary emptied between them), so it
// compresses to the same bytes, made once and repeated: a stream that
// unpacks to gigabytes is made in no time.
inline std::string ZlibWithZeros(std::string_view bytes, std::uint64_t megabytes) {
    z_stream z{};
    if (deflateInit(&z, 9) != Z_OK) throw std::runtime_error("no deflate");
    std::vector<unsigned char> buffer(std::size_t{4} << 20);
    const auto deflateSome = [&](std::string_view in, int flush) {
        std::string out;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = static_cast<uInt>(in.size());
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            deflate(&z, flush);
            out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
        return out;
    };
    const std::string megabyte(std::size_t{1} << 20, '\0');
    std::string stream = deflateSome(bytes, Z_FULL_FLUSH);
    const std::string zeros = deflateSome(megabyte, Z_FULL_FLUSH);
    if (deflateSome(megabyte, Z_FULL_FLUSH) != zeros) throw std::runtime_error("zeros compress otherwise");
    for (std::uint64_t i = 0; i < megabytes; ++i) stream += zeros;
    std::string end = deflateSome("", Z_FINISH);
    deflateEnd(&z);
    // The check sum of what the stream unpacks to: zeros leave Adler-32's
    // first sum as it is and add it to the second once a byte.
    const uLong sum =
        adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    const std::uint64_t count = megabytes << 20;
    const std::uint64_t first = sum & 0xFFFF;
    const std::uint64_t second = ((sum >> 16) + (count % 65521) * first) % 65521;
    end.resize(end.size() - 4);
    end.append(4, '\0');
    picturebytes::Put(end, end.size() - 4, static_cast<std::uint32_t>(second << 16 | first), 4, true);
    return stream + end;
}

// The image data of a width x height RGB picture of one colour, as rows of
// a filter byte and the pixels.
inline std::string PngRows(int width, int height, std::uint8_t red = 20, std::uint8_t green = 140,
                           std::uint8_t blue = 60) {
    std::string rows;
    for (int y = 0; y < height; ++y) {
        rows += '\0';
        for (int x = 0; x < width; ++x)
            rows += {static_cast<char>(red), static_cast<char>(green), static_cast<char>(blue)};
    }
    return rows;
}

// A PNG of width x height pixels of one colour whose image data unpack to
// `megabytes` MB more than its rows, as a compressed-data bomb does: the
// rows come first, so the picture shows as any other once its decoder has
// unpacked the rest.
inline std::string PngUnpackingToMore(int width, int height, std::uint64_t megabytes) {
    return PngFile(PngHeader(width, height), ZlibWithZeros(PngRows(width, height), megabytes));
}

// A PNG of width x height pixels of one colour with `megabytes` MB of
// compressed text (zTXt chunks of 8 MB each, which its decoder unpacks to
// read) before its image data.
inline std::string PngWithCompressedText(int width, int height, std::uint64_t megabytes) {
    const std::string text = PngChunk("zTXt", std::string("Comment\0\0", 9) + ZlibWithZeros("", 8));
    std::string texts;
    while (texts.size() < (megabytes << 20)) texts += text;
    return PngFile(PngHeader(width, height), Zlib(PngRows(width, height)), texts);
}

// A GIF of two colours (black and white) of width x height whose first
// picture holds `codes` codes of compressed data (LZW) after its first
// 4,090: each of those unpacks to one string of 4,091 black pixels, so a
// megabyte of data unpacks to some 2,800 million pixels. With codes 0 the
// picture is its width x height black pixels, each a code of its own.
// Without leadingClear the data do not begin with a clear code (as a GIF
// made by a program does).
inline std::string GifOfCodes(int width, int height, std::uint64_t codes, bool leadingClear = true) {
    std::string data;
    std::uint32_t held = 0;
    unsigned count = 0;
    const auto put = [&](unsigned value, unsigned bits) {
        held |= value << count;
        count += bits;
        for (; count >= 8; count -= 8, held >>= 8) data += static_cast<char>(held & 0xFF);
    };
    if (codes == 0) {
        // A clear code before every other pixel: the codes stay 3 bits.
        for (long long i = 0; i < static_cast<long long>(width) * height; ++i) {
            if (i % 2 == 0) put(4, 3);
            put(0, 3);
        }
        put(5, 3);
    } else {
        // Each code the one made last: the strings grow by a pixel each,
        // until the table is full; then the longest string again and again.
        unsigned bits = 3, next = 6;
        if (leadingClear) put(4, bits);
        put(0, bits);
        while (next < 4096) {
            put(next, bits);
            ++next;
            if (next == (1u << bits) && bits < 12) ++bits;
        }
        for (std::uint64_t i = 0; i < codes; ++i) put(4095, 12);
        put(5, 12);
    }
    if (count > 0) data += static_cast<char>(held & 0xFF);
    std::string gif = "GIF89a";
    gif.append(7, '\0');
    picturebytes::Put(gif, 6, static_cast<std::uint32_t>(width), 2, false);
    picturebytes::Put(gif, 8, static_cast<std::uint32_t>(height), 2, false);
    gif[10] = '\x80';  // a colour table of two colours
    gif += std::string("\0\0\0\xFF\xFF\xFF", 6);
    std::string image = "\x2C" + std::string(9, '\0');
    picturebytes::Put(image, 5, static_cast<std::uint32_t>(width), 2, false);
    picturebytes::Put(image, 7, static_cast<std::uint32_t>(height), 2, false);
    gif += image + '\x02';  // codes of 2 bits a pixel to begin with
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string_view block = std::string_view(data).substr(at, 255);
        gif += static_cast<char>(block.size());
        gif.append(block);
    }
    return gif + '\0' + '\x3B';
}

// An icon file (".ico") of one picture, whose bytes are `picture` (a PNG).
inline std::string IconHolding(const std::string& picture, int width, int height) {
    std::string icon(22, '\0');
    picturebytes::Put(icon, 2, 1, 2, false);  // an icon
    picturebytes::Put(icon, 4, 1, 2, false);  // of one picture
    icon[6] = static_cast<char>(width & 0xFF);
    icon[7] = static_cast<char>(height & 0xFF);
    picturebytes::Put(icon, 10, 1, 2, false);  // planes
    picturebytes::Put(icon, 12, 32, 2, false);  // bits a pixel
    picturebytes::Put(icon, 14, static_cast<std::uint32_t>(picture.size()), 4, false);
    picturebytes::Put(icon, 18, 22, 4, false);  // its bytes follow
    return icon + picture;
}

}  // namespace testsupport
