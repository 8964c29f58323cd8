// JPEG files made for the tests with libjpeg: RGB, or CMYK and YCCK in the
// inverted form libjpeg writes them in (with Adobe's segment), baseline or
// progressive.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace testsupport {

// How a test JPEG stores its colours: YCbCr (made from RGB), CMYK or YCCK
// (both made from CMYK).
enum class JpegColours { kYCbCr, kCmyk, kYcck };

// A width x height JPEG whose pixel (x, y) is what sample writes: three
// bytes of RGB, or four of CMYK (inverted: 255 is no ink) for kCmyk and
// kYcck.
inline std::string EncodeJpeg(int width, int height, JpegColours colours,
                              const std::function<void(int x, int y, unsigned char* sample)>& sample,
                              bool progressive = false, int quality = 95) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    const bool cmyk = colours != JpegColours::kYCbCr;
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = cmyk ? 4 : 3;
    info.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    if (cmyk) jpeg_set_colorspace(&info, colours == JpegColours::kCmyk ? JCS_CMYK : JCS_YCCK);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * info.input_components);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x)
            sample(x, static_cast<int>(info.next_scanline),
                   row.data() + static_cast<std::size_t>(x) * info.input_components);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    std::free(out);
    return bytes;
}

// A JPEG of two colours, the left half and the right, each given as the
// samples EncodeJpeg takes.
inline std::string TwoColourJpeg(int width, int height, JpegColours colours, std::vector<unsigned char> left,
                                 std::vector<unsigned char> right, bool progressive = false) {
    return EncodeJpeg(
        width, height, colours,
        [&](int x, int, unsigned char* s) {
            const std::vector<unsigned char>& c = x < width / 2 ? left : right;
            std::copy(c.begin(), c.end(), s);
        },
        progressive);
}

}  // namespace testsupport
