// The picture files that Moxtn's report window and the viewer both refuse
// for what their file holds, each with the message that names it: the two
// programs read pictures by one rule, and their tests take the cases from
// this one table. Each test writes a case under the names its program reads
// pictures by (the viewer: ".jpg" for its own JPEG decoder and ".bmp" for
// any format Qt reads; the report window: any name).
#pragma once

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Pictures.h"
#include "tests/support/JpegFiles.h"
#include "tests/support/PictureBytes.h"

namespace testsupport {

struct RefusedPicture {
    const char* name;  // what it is, and the file's name without its extension
    const char* extension;  // the one its format goes by (".jpg", ".png", ...)
    std::string bytes;
    std::uint64_t size = 0;  // of the file when not 0: its bytes then zeros (a sparse file)
    std::function<std::string(const std::string& path)> refusal;
};

// A JPEG of more scans than any picture has; a PNG, a GIF and an icon file
// holding the PNG, each a 100 x 100 picture whose compressed data unpack to
// far more than its pixels need; a valid JPEG in a file larger than any
// picture's.
inline std::vector<RefusedPicture> RefusedPictures() {
    const std::string jpeg = TwoColourJpeg(64, 32, JpegColours::kYCbCr, {255, 0, 0}, {0, 0, 255});
    const std::string png = PngUnpackingToMore(100, 100, 1024);
    const auto unpacked = [](const std::string& path) { return PictureDataText(path, 100, 100); };
    return {
        {"scans", ".jpg", WithScans(TwoColourJpeg(64, 32, JpegColours::kYCbCr, {255, 0, 0}, {0, 0, 255}, true), 10000),
         0, TooManyScansText},
        {"png-bomb", ".png", png, 0, unpacked},
        {"gif-bomb", ".gif", GifOfCodes(100, 100, 700000), 0, unpacked},
        {"icon-bomb", ".ico", IconHolding(png, 100, 100), 0, unpacked},
        {"huge", ".jpg", jpeg, kMaxPictureFileBytes + 1,
         [](const std::string& path) { return PictureFileTooLargeText(path, kMaxPictureFileBytes + 1); }},
    };
}

// Writes the case's file at path; false when it could not be written whole.
inline bool WriteRefusedPicture(const std::string& path, const RefusedPicture& picture) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(picture.bytes.data(), static_cast<std::streamsize>(picture.bytes.size()));
        if (!out.flush()) return false;
    }
    return picture.size == 0 || ::truncate(path.c_str(), static_cast<off_t>(picture.size)) == 0;
}

}  // namespace testsupport
