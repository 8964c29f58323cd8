// Decoding ".jpg" and ".jpeg" report images with libjpeg.
#pragma once

#include "platform/core/PageModel.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Decodes a JPEG file into 8-bit RGB pixels (a CMYK or YCCK picture turned
// into RGB); null when the file is missing or not a JPEG image it can read.
// A file cut short shows what it holds, the rest filled in grey. A file
// larger than any picture's (PictureFileRefusal), a picture whose header
// claims more pixels than a report page can show (PictureFitsPage), or one
// of more scans than any picture has (JpegRefusal), is not decoded: null,
// with *refusal (when given) set to the message naming the file. Throws nothing but std::bad_alloc when there is
// no memory for the pixels (the decoder's memory given back first), and
// never ends the program.
std::shared_ptr<PageBitmap> DecodeJpegFile(const std::string& path, std::string* refusal = nullptr);

// Whether bytes are a JPEG image that decodes, as DecodeJpegFile decodes,
// to exactly the pixels of bitmap, as any decoder would: damaged bytes
// (cut short, corrupt data), which decoders fill in each its own way, and
// CMYK, which they turn into RGB each its own way, give false. Decoded a row
// at a time and compared as it goes (one row of memory); rowDone, when
// given, is told after each row. Damaged or hostile bytes give false, never
// more than a row's memory.
bool JpegDecodesTo(std::string_view bytes, const PageBitmap& bitmap, const std::function<void()>& rowDone = {});

// Keeps of a JPEG file's bytes only what a decoder needs to show the
// picture: of the application segments and comments only the first header
// of JFIF's and of Adobe's (whose colour spaces decide how its colours are
// read); of the tables (Huffman, quantisation, arithmetic conditions, the
// restart interval) only those a scan is decoded with, not one that another
// of its kind and number replaces before a scan uses it, nor one after the
// last scan; no marker a decoder passes over (a restart between segments,
// the number of lines); nothing after the end of the image. Gone so are a
// camera's Exif (its turn, which a browser applies while the report's other
// outputs draw the picture as decoded), a colour profile (which a browser
// applies, and they do not), thumbnails and whatever else only adds bytes,
// however often it is repeated. False, and the bytes cleared, for bytes that
// are not a whole JPEG (not one, or cut short).
bool KeepJpegDecoderSegments(std::string& bytes);
