// A picture file as Moxtn's report window reads it: once, any format Qt
// reads, and never decoded when it claims more pixels than a report page
// can show.
#pragma once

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
};

// Reads the picture at path. Anything but a regular file within
// kMaxPictureFileBytes gives nothing (Qt's readers would wait on a pipe).
// The size the file claims, from a bitmap's header (read by the core) or from
// Qt's reader of its format, is checked against PictureFitsPage before the
// picture is decoded.
PictureFileRead ReadPictureFile(const std::string& path);
