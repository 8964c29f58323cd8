// JPEG report pictures: any bytes, as a ".jpg" file, decoded as the viewer
// decodes a picture. A picture comes out whole (three bytes a pixel) and
// never larger than a report page shows; one whose header claims more is
// refused before it is decoded, with a message naming the file. The HTML
// save's check of a JPEG file against the picture shown takes the same
// bytes, as they are and without their Exif segments, for that picture.
#include <string>

#include "FuzzScratch.h"
#include "platform/core/Files.h"
#include "platform/core/Pictures.h"
#include "viewer/JpegImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::ScratchDir("jpeg") + "/picture.jpg";
    fuzz::Check(platform::AtomicWriteFile(path, fuzz::Text(data, size)), "picture written");
    std::string refusal;
    const auto bitmap = DecodeJpegFile(path, &refusal);
    if (!refusal.empty()) {
        fuzz::Check(bitmap == nullptr, "a refused picture is not decoded");
        fuzz::Check(refusal.find(path) != std::string::npos, "the refusal names the file");
    }
    if (!bitmap) return 0;
    fuzz::Check(bitmap->width > 0 && bitmap->height > 0, "a picture has pixels");
    fuzz::Check(PictureFitsPage(bitmap->width, bitmap->height), "a picture fits a page");
    fuzz::Check(bitmap->rgb.size() == static_cast<std::size_t>(bitmap->width) * bitmap->height * 3,
                "three bytes a pixel");
    std::string bytes = fuzz::Text(data, size);
    fuzz::Check(JpegDecodesTo(bytes, *bitmap), "a file's bytes decode to its picture");
    DropJpegExif(bytes);
    fuzz::Check(bytes.size() <= size, "dropping the Exif segments adds nothing");
    fuzz::Check(JpegDecodesTo(bytes, *bitmap), "without its Exif segments, to the same picture");
    return 0;
}
