// A picture file as both programs read it through Qt (Moxtn's report window,
// and the viewer for a ".bmp" name): once, any format Qt reads, and never
// decoded when its file is larger than any picture's, when it claims more
// pixels than a report page can show, or when it holds more than its pixels
// need (a JPEG of more scans than any picture has, a PNG or a GIF whose
// compressed data unpack to more than its pixels).
#pragma once

#include "platform/core/Pictures.h"

#include <QImage>
#include <QSize>
#include <string>

struct PictureFileRead {
    // The picture's size: the one the file claims for a picture too large
    // to decode, else the decoded image's; invalid when the file is no
    // picture Qt reads.
    QSize size;
    // The decoded picture, its pixels as decoded (no colour space: a
    // profile the file carries is not applied, nor copied into a PDF);
    // null when it was not decoded.
    QImage image;
    // Why the picture was not decoded, naming it, when it was refused for
    // what its file holds (PictureFileTooLargeText, PictureTooLargeText,
    // PictureDataRefusal); "" else.
    std::string refusal;
    // Qt said it had no memory for the picture (and made a null image).
    bool noMemory = false;
};

// The most memory Qt's readers may take for one picture, in megabytes: a
// picture of kMaxPicturePixels in the widest form they decode into (8 bytes
// a pixel: 16 bits for each of red, green, blue and alpha), so every picture
// a page can show is decoded. Qt's own limit (128 MB) refused a 5100 x 6600
// picture decoded at 4 bytes a pixel.
inline constexpr int kPictureAllocationMegabytes = static_cast<int>((kMaxPicturePixels * 8 + (1 << 20) - 1) >> 20);

// Reads the picture at path. A regular file larger than kMaxPictureFileBytes
// is refused unread (PictureFileRefusal); anything else but a regular file
// gives nothing (Qt's readers would wait on a pipe). A JPEG, PNG, GIF or
// icon file is read whole, what it holds looked at (PictureDataRefusal),
// and decoded from those bytes in the format they hold, a PNG from the
// chunks that make its pixels (KeepPngDecoderChunks); any other picture
// from its file, in the format the name says, else the one the bytes hold.
// The size the file claims, from a bitmap's header (read by the core) or
// from Qt's reader of its format, is checked against PictureFitsPage before
// the picture is decoded.
PictureFileRead ReadPictureFile(const std::string& path);
