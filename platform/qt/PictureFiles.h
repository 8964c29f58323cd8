// A picture file as both programs read it through Qt (Moxtn's report window,
// and the viewer for a ".bmp" name): once, any format Qt reads, and never
// decoded when it claims more pixels than a report page can show or, for a
// JPEG, holds more scans than any picture has.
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
    // The decoded picture; null when it was not decoded.
    QImage image;
    // Why the picture was not decoded, naming it, when it was refused for
    // what its file holds (PictureTooLargeText, TooManyScansText); "" else.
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

// Reads the picture at path. Anything but a regular file within
// kMaxPictureFileBytes gives nothing (Qt's readers would wait on a pipe).
// The size the file claims, from a bitmap's header (read by the core) or from
// Qt's reader of its format, is checked against PictureFitsPage, and a JPEG's
// scans against kMaxJpegScans (its bytes read whole, then decoded from
// those bytes), before the picture is decoded. The format is the one the
// name says, else the one the bytes hold.
PictureFileRead ReadPictureFile(const std::string& path);
