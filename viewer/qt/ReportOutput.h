// Output of a laid-out report: printing, saving as PDF or HTML, and loading
// ".bmp" report images through Qt.
#pragma once

#include "platform/core/PageModel.h"

#include <QString>
#include <memory>
#include <string>

class QPrinter;

namespace vistrel {

// The print-job title of every report.
inline constexpr const char* kPrintJobTitle = "Rave Report";

// Loads a bitmap file; null when it is missing or not an image.
std::shared_ptr<PageBitmap> LoadBmpWithQt(const std::string& path);

// Prints pages fromPage to toPage (counted from 1; 0 and 0 for all) on an
// already set-up printer, the paper's top left edge at (0, 0).
bool PrintPageModel(QPrinter& printer, const PageModel& model, int fromPage = 0, int toPage = 0);

// Saves the pages as a PDF file; false when it could not be written.
bool SavePageModelPdf(const PageModel& model, const QString& path, const QString& title);

// Saves as PDF or, for a name ending ".htm" or ".html" (any case), as HTML.
bool SavePageModelAs(const PageModel& model, const std::string& path, const std::string& title);

}  // namespace vistrel
