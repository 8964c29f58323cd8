#include "platform/qt/PictureFiles.h"

#include "platform/core/Files.h"
#include "platform/qt/PaintSafely.h"
#include "platform/qt/QtText.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <algorithm>
#include <climits>
#include <optional>

PictureFileRead ReadPictureFile(const std::string& path) {
    PictureFileRead read;
    read.refusal = PictureFileRefusal(path);
    if (!read.refusal.empty()) return read;
    if (!platform::ReadRefusal(path, kMaxPictureFileBytes).empty()) return read;
    QImageReader::setAllocationLimit(kPictureAllocationMegabytes);
    // A picture whose data its decoder unpacks (a JPEG, a PNG, a GIF, an
    // icon file) is read whole and what it holds looked at: a JPEG's scans,
    // what the compressed data of a PNG or a GIF unpack to, counted within
    // what its pixels need. It is decoded from those bytes, a PNG (an icon's
    // too) from the chunks that make its pixels. Any other picture is decoded
    // from its file.
    std::optional<std::string> bytes;
    QBuffer device;
    QImageReader reader;
    if (PictureDataLookedAt(platform::ReadFileStart(path, 8, kMaxPictureFileBytes))) {
        bytes = platform::ReadFileBytes(path, kMaxPictureFileBytes);
        if (!bytes) return read;
        read.refusal = PictureDataRefusal(path, *bytes);
        if (!read.refusal.empty()) return read;
        if (const std::string_view png = IconPng(*bytes); !png.empty()) *bytes = std::string(png);
        (void)KeepPngDecoderChunks(*bytes);
        device.setData(QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size())));
        device.open(QIODevice::ReadOnly);
        reader.setDevice(&device);
    } else {
        reader.setFileName(ToQPath(path));
    }
    // The size the file claims, from its header: the core reads a bitmap's,
    // Qt's readers those of the formats that tell it without decoding. The
    // one reader that tells the size then decodes the picture.
    std::optional<PictureSize> claimed = BmpFileSize(path);
    if (!claimed) {
        const QSize size = reader.size();
        if (size.isValid()) claimed = PictureSize{size.width(), size.height()};
    }
    if (claimed && !PictureFitsPage(claimed->width, claimed->height)) {
        read.size = QSize(static_cast<int>(std::min<long long>(claimed->width, INT_MAX)),
                          static_cast<int>(std::min<long long>(claimed->height, INT_MAX)));
        read.refusal = PictureTooLargeText(path, claimed->width, claimed->height);
        return read;
    }
    // Qt answers an allocation that fails with a null image and a warning.
    const ImageMemoryWatch watch;
    read.image = reader.read();
    read.noMemory = watch.Count() > 0;
    if (read.image.isNull()) return read;
    // The pixels as decoded, as every output shows them: a colour profile
    // the file carries would be copied into a PDF whole, and applied there
    // alone.
    read.image.setColorSpace(QColorSpace());
    // A format whose size shows only once it is decoded.
    read.size = read.image.size();
    if (!PictureFitsPage(read.size.width(), read.size.height())) {
        read.refusal = PictureTooLargeText(path, read.size.width(), read.size.height());
        read.image = QImage();
    }
    return read;
}
