// Saving a laid-out report as one HTML page: every page of the model becomes
// a box of the paper's size holding its texts, lines, shadings and images at
// their positions, so the page looks as in the preview.
#pragma once

#include "platform/core/PageModel.h"

#include <string>

// The HTML text of the whole model (UTF-8).
std::string PageModelToHtml(const PageModel& model, const std::string& title);
// Writes it to path; false when the file could not be written (an old file
// of that name is then left as it was; error, when given, says why).
bool WritePageModelHtml(const PageModel& model, const std::string& title, const std::string& path,
                        std::string* error = nullptr);
