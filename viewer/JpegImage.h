// Decoding ".jpg" and ".jpeg" report images with libjpeg.
#pragma once

#include "platform/core/PageModel.h"

#include <memory>
#include <string>

// Decodes a JPEG file into 8-bit RGB pixels; null when the file is missing or
// not a JPEG image it can read. Never throws and never ends the program.
std::shared_ptr<PageBitmap> DecodeJpegFile(const std::string& path);
