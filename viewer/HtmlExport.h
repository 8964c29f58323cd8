// Saving a laid-out report as one HTML page: every page of the model becomes
// a box of the paper's size holding its texts, lines, shadings and images at
// their positions, so the page looks as in the preview.
//
// Each picture is stored once, however many pages show it: the page's style
// sheet holds it as a class whose background is the picture (a data URL),
// and every place that shows it is a box of that class. A picture read from
// a JPEG file is stored as that file's bytes, less what no decoder needs
// (KeepJpegDecoderSegments), when they decode to exactly the pixels shown
// (image/jpeg); any other as a lossless PNG (image/png).
#pragma once

#include "platform/core/PageModel.h"

#include <functional>
#include <string>
#include <string_view>

// Writes the HTML text of the whole model (UTF-8) in pieces through write,
// as it is made; stops at the first piece write refuses (false back), and
// at a picture that could not be made (false, with error, when given,
// saying why: "not enough memory"). progress, when given, is told as each
// picture is written and as each page begins.
[[nodiscard]] bool WritePageModelHtmlTo(const PageModel& model, const std::string& title,
                                        const std::function<bool(std::string_view)>& write,
                                        const PageProgress& progress = {}, std::string* error = nullptr);
// The HTML text of the whole model.
std::string PageModelToHtml(const PageModel& model, const std::string& title);
// Writes it to path as it is made, into a temporary file that is put in
// place only when whole; false when the file could not be written (an old
// file of that name is then left as it was; error, when given, says why:
// the file's reason, "disk full", or "not enough memory").
[[nodiscard]] bool WritePageModelHtml(const PageModel& model, const std::string& title, const std::string& path,
                                      std::string* error = nullptr, const PageProgress& progress = {});
