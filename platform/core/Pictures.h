// The pictures a report may show: how large one may be, the message for one
// that is larger, and the size of a ".bmp" file read from its header.
//
// A picture is decoded whole into memory (three or four bytes a pixel), and a
// small file can claim a huge size. No report page shows more pixels than a
// Letter page (8.5 x 11 inches) printed at 600 dots per inch, so a larger
// picture is refused before it is decoded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr long long kMaxPicturePixels = 5100LL * 6600;  // 33,660,000
// The most bytes a picture file may hold: a bitmap of kMaxPicturePixels at 24
// bits a pixel is 101 MB, and no picture a page can show needs more. A larger
// file, or anything but a regular file, is not read at all.
inline constexpr std::uint64_t kMaxPictureFileBytes = std::uint64_t{128} << 20;

struct PictureSize {
    long long width = 0;
    long long height = 0;
};

// Whether a picture of that many pixels across and down may be decoded:
// at most kMaxPicturePixels (a size of 0 or below says nothing about memory
// and is left to the decoder).
bool PictureFitsPage(long long width, long long height);

// "The picture <path> is not shown: it is 20000 x 20000 pixels, more than a
// report page can show (33,660,000 pixels)."
std::string PictureTooLargeText(const std::string& path, long long width, long long height);

// The size a ".bmp" file's header claims: nothing when the bytes do not begin
// like a Windows bitmap. A height below 0 (rows stored top down) counts by its
// size.
std::optional<PictureSize> BmpHeaderSize(std::string_view bytes);
// The same for the first bytes of a file.
std::optional<PictureSize> BmpFileSize(const std::string& path);
