// JPEG report pictures: any bytes, as a ".jpg" file, decoded as the viewer
// decodes a picture. A picture comes out whole (three bytes a pixel) and
// never larger than a report page shows; one whose header claims more, or
// one of more scans than any picture has, is refused before it is decoded,
// with a message naming the file. The HTML save keeps of a JPEG's bytes what
// a decoder needs: never more bytes than the file's, and when the file's
// bytes show its picture as any decoder would, so do the bytes kept.
#include <string>

#include "FuzzScratch.h"
#include "platform/core/Files.h"
#include "platform/core/Pictures.h"
#include "viewer/JpegImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::ScratchDir("jpeg") + "/picture.jpg";
    std::string bytes = fuzz::Text(data, size);
    fuzz::Check(platform::AtomicWriteFile(path, bytes), "picture written");
    std::string refusal;
    const auto bitmap = DecodeJpegFile(path, &refusal);
    if (!refusal.empty()) {
        fuzz::Check(bitmap == nullptr, "a refused picture is not decoded");
        fuzz::Check(refusal.find(path) != std::string::npos, "the refusal names the file");
    }
    if (JpegScans(bytes) > kMaxJpegScans) fuzz::Check(refusal == TooManyScansText(path), "too many scans are refused");
    if (!bitmap) return 0;
    fuzz::Check(bitmap->width > 0 && bitmap->height > 0, "a picture has pixels");
    fuzz::Check(PictureFitsPage(bitmap->width, bitmap->height), "a picture fits a page");
    fuzz::Check(bitmap->rgb.size() == static_cast<std::size_t>(bitmap->width) * bitmap->height * 3,
                "three bytes a pixel");
    const bool shown = JpegDecodesTo(bytes, *bitmap);
    if (!KeepJpegDecoderSegments(bytes)) {
        fuzz::Check(bytes.empty(), "bytes that are no whole JPEG are given up");
        return 0;
    }
    fuzz::Check(bytes.size() <= size, "what a decoder needs is never more than the file");
    if (shown) fuzz::Check(JpegDecodesTo(bytes, *bitmap), "what a decoder needs shows the same picture");
    return 0;
}
