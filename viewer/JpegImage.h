// Decoding ".jpg" and ".jpeg" report images with libjpeg.
#pragma once

#include "platform/core/PageModel.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Decodes a JPEG file into 8-bit RGB pixels; null when the file is missing or
// not a JPEG image it can read. A picture whose header claims more pixels than
// a report page can show (PictureFitsPage) is not decoded: null, with
// *refusal (when given) set to the message naming the file. Throws nothing
// but std::bad_alloc when there is no memory for the pixels (the file closed
// and the decoder's memory given back first), and never ends the program.
std::shared_ptr<PageBitmap> DecodeJpegFile(const std::string& path, std::string* refusal = nullptr);

// Whether bytes are a JPEG image that decodes, as DecodeJpegFile decodes,
// to exactly the pixels of bitmap. Decoded a row at a time and compared as
// it goes (one row of memory); rowDone, when given, is told after each row.
// Damaged or hostile bytes give false, never more than a row's memory.
bool JpegDecodesTo(std::string_view bytes, const PageBitmap& bitmap, const std::function<void()>& rowDone = {});

// Takes out of a JPEG file's bytes the Exif segments (camera data, and the
// turn the camera asks for, which a browser applies to the picture while the
// report's other outputs draw it as decoded); the picture itself is left as
// it is. Bytes that are not a JPEG are left alone.
void DropJpegExif(std::string& bytes);
