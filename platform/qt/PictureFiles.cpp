#include "platform/qt/PictureFiles.h"

#include "platform/core/Files.h"
#include "platform/qt/PaintSafely.h"
#include "platform/qt/QtText.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <climits>
#include <optional>

PictureFileRead ReadPictureFile(const std::string& path) {
    PictureFileRead read;
    if (!platform::ReadRefusal(path, kMaxPictureFileBytes).empty()) return read;
    QImageReader::setAllocationLimit(kPictureAllocationMegabytes);
    // A JPEG is read whole, its scans counted, and decoded from the bytes
    // counted; any other picture from its file.
    std::optional<std::string> jpeg;
    QBuffer jpegDevice;
    QImageReader reader;
    if (FileStartsAsJpeg(path)) {
        jpeg = platform::ReadFileBytes(path, kMaxPictureFileBytes);
        if (!jpeg) return read;
        read.refusal = JpegRefusal(path, *jpeg);
        if (!read.refusal.empty()) return read;
        jpegDevice.setData(QByteArray::fromRawData(jpeg->data(), static_cast<qsizetype>(jpeg->size())));
        jpegDevice.open(QIODevice::ReadOnly);
        reader.setDevice(&jpegDevice);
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
    // A format whose size shows only once it is decoded.
    read.size = read.image.size();
    if (!PictureFitsPage(read.size.width(), read.size.height())) {
        read.refusal = PictureTooLargeText(path, read.size.width(), read.size.height());
        read.image = QImage();
    }
    return read;
}
