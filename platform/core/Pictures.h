// The pictures a report may show: how large one may be, the message for one
// that is larger, the size of a ".bmp" file read from its header, the
// segments of a JPEG file, walked without decoding it, and what the
// compressed data of a PNG or a GIF unpack to, counted without keeping it.
//
// A picture is decoded whole into memory (three to eight bytes a pixel), and
// a small file can claim a huge size. No report page shows more pixels than
// a Letter page (8.5 x 11 inches) printed at 600 dots per inch, so a larger
// picture is refused before it is decoded; every picture up to that bound is
// decoded and shown, in both programs (Qt's readers are allowed the memory
// of such a picture in their widest pixel form). A JPEG of more scans than
// any picture has (kMaxJpegScans) is refused before it is decoded too: its
// decoder reads every scan before the first row, and a small file may hold
// thousands. So is a PNG or a GIF whose compressed data unpack to more than
// its pixels need: the decoders unpack all of it, and a megabyte of file can
// unpack to gigabytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

inline constexpr long long kMaxPicturePixels = 5100LL * 6600;  // 33,660,000
// The most bytes a picture file may hold: a bitmap of kMaxPicturePixels at 24
// bits a pixel is 101 MB, and no picture a page can show needs more. A larger
// file, or anything but a regular file, is not read at all.
inline constexpr std::uint64_t kMaxPictureFileBytes = std::uint64_t{128} << 20;

// "The picture <path> is not shown: its file is 150,000,000 bytes, more than
// any picture a report page can show needs (134,217,728 bytes)."
std::string PictureFileTooLargeText(const std::string& path, std::uint64_t bytes);
// The text that refuses the picture file at path for its size: a regular
// file of more than kMaxPictureFileBytes, which is not read at all; "" else
// (anything else at path is each reader's own affair).
std::string PictureFileRefusal(const std::string& path);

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

// ---- JPEG files

// The most scans a JPEG picture may have: a progressive picture has about
// ten, and the tools of the JPEG library's own makers stop at 500.
inline constexpr int kMaxJpegScans = 500;

// Whether bytes begin as a JPEG file's do (a start-of-image marker and the
// first byte of the next marker).
bool StartsAsJpeg(std::string_view bytes);
// The same for the first bytes of a file.
bool FileStartsAsJpeg(const std::string& path);

// A segment of a JPEG file: the code of its marker (the byte after 0xFF) and
// where its bytes lie (from that 0xFF, with its length and data; a start of
// scan with the coded data of the scan that follows it).
struct JpegSegment {
    unsigned marker = 0;
    std::size_t at = 0;
    std::size_t size = 0;
};

// How a walk through a JPEG's segments ended.
enum class JpegWalkEnd {
    kEnded,  // at the end-of-image marker
    kStopped,  // visit said no
    kCutShort,  // the bytes end before the end-of-image marker
    kNotJpeg,  // no start-of-image marker, or a length no segment can have
};

// Walks the segments of a JPEG's bytes as its decoder meets them, from the
// one after the start-of-image marker to the end-of-image marker (visited
// too); bytes after that marker are not looked at, bytes between segments
// that begin none (which the decoder passes over) are in none. visit gives
// false to stop there. Reads each byte once, whatever the bytes hold.
JpegWalkEnd WalkJpegSegments(std::string_view bytes, const std::function<bool(const JpegSegment&)>& visit);

// The scans of a JPEG's bytes (its start-of-scan segments), counted up to
// kMaxJpegScans + 1 and no further.
int JpegScans(std::string_view bytes);

// "The picture <path> is not shown: it is a JPEG of more than 500 scans,
// more than any picture has."
std::string TooManyScansText(const std::string& path);

// The text that refuses the JPEG picture of those bytes, read from path,
// before it is decoded: TooManyScansText for more than kMaxJpegScans scans,
// else "" (bytes that are no JPEG too).
std::string JpegRefusal(const std::string& path, std::string_view bytes);

// ---- PNG, GIF and icon files

// What a decoder may unpack beyond what a picture's pixels need before the
// picture is refused, in bytes of a PNG's image data or pixels of a GIF: no
// file a program made comes near it.
inline constexpr std::uint64_t kPictureDataMargin = std::uint64_t{64} << 10;

// "The picture <path> is not shown: its compressed data unpack to more than
// its 100 x 100 pixels need."
std::string PictureDataText(const std::string& path, long long width, long long height);

// Whether bytes begin with a PNG file's signature.
bool StartsAsPng(std::string_view bytes);

// The bytes of a PNG's image data (its filtered rows, interlaced passes
// apart) for a picture of that size and pixel form (bits a sample and the
// colour type of its header); 0 for a form no PNG has.
std::uint64_t PngImageDataBytes(long long width, long long height, unsigned bitDepth, unsigned colourType,
                                bool interlaced);

// The PNG picture an icon file (".ico" or ".cur") shows first, which is
// what a reader of icons decodes: the bytes from its start to the end of
// the file when they begin as a PNG; empty when the bytes are no icon file
// or its first picture no PNG.
std::string_view IconPng(std::string_view bytes);

// Keeps of a PNG's bytes the chunks a decoder needs for the pixels: the
// critical ones (header, palette, image data, end) and the transparency,
// and nothing after the end. Gone are text (whose compressed forms its
// decoder unpacks, however much they unpack to), colour profiles and every
// other chunk that only says something about the picture. False, and the
// bytes as they were, for bytes that are no PNG.
bool KeepPngDecoderChunks(std::string& bytes);

// Whether PictureDataRefusal looks at the data of a file that begins with
// head (its first 8 bytes, or all of a shorter one): a JPEG, a PNG, a GIF or
// an icon file.
bool PictureDataLookedAt(std::string_view head);

// The text that refuses the picture of those bytes, read from path, for the
// data it holds, before it is decoded; "" when nothing in the bytes refuses
// it (also for bytes that are not one of these pictures, or damaged):
// - a JPEG of more than kMaxJpegScans scans: TooManyScansText;
// - a PNG, or an icon file whose first picture is one (IconPng), whose image
//   data unpack to more than kPictureDataMargin beyond what its pixels need
//   (PngImageDataBytes): PictureDataText; nothing of one that claims more
//   pixels than a report page can show is unpacked (its size refuses it);
// - a GIF whose first picture's data unpack to more than kPictureDataMargin
//   pixels beyond those it has (within the GIF's own size): PictureDataText.
// What is unpacked is counted, not kept, and no further than the bound.
std::string PictureDataRefusal(const std::string& path, std::string_view bytes);
