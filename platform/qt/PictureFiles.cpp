#include "platform/qt/PictureFiles.h"

#include "platform/core/Files.h"
#include "platform/core/Pictures.h"
#include "platform/qt/QtText.h"

#include <QImageReader>
#include <algorithm>
#include <climits>
#include <optional>

PictureFileRead ReadPictureFile(const std::string& path) {
    PictureFileRead read;
    if (!platform::ReadRefusal(path, kMaxPictureFileBytes).empty()) return read;
    // The size the file claims, from its header: the core reads a bitmap's,
    // Qt's readers those of the formats that tell it without decoding. The
    // one reader that tells the size then decodes the picture, choosing the
    // format as QImage(path) does.
    std::optional<PictureSize> claimed = BmpFileSize(path);
    QImageReader reader(ToQPath(path));
    if (!claimed) {
        const QSize size = reader.size();
        if (size.isValid()) claimed = PictureSize{size.width(), size.height()};
    }
    if (claimed && !PictureFitsPage(claimed->width, claimed->height)) {
        read.size = QSize(static_cast<int>(std::min<long long>(claimed->width, INT_MAX)),
                          static_cast<int>(std::min<long long>(claimed->height, INT_MAX)));
    } else {
        read.image = reader.read();
        read.size = read.image.isNull() ? QSize() : read.image.size();
    }
    return read;
}
