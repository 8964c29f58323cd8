// Decoding ".jpg" and ".jpeg" report images with libjpeg.
#pragma once

#include "platform/core/PageModel.h"

#include <memory>
#include <string>

// Decodes a JPEG file into 8-bit RGB pixels; null when the file is missing or
// not a JPEG image it can read. A picture whose header claims more pixels than
// a report page can show (PictureFitsPage) is not decoded: null, with
// *refusal (when given) set to the message naming the file. Throws nothing
// but std::bad_alloc when there is no memory for the pixels (the file closed
// and the decoder's memory given back first), and never ends the program.
std::shared_ptr<PageBitmap> DecodeJpegFile(const std::string& path, std::string* refusal = nullptr);
