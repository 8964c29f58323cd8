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
// already set-up printer, the paper's top left edge at (0, 0). False when
// the pages could not be printed (error, when given, says why: for a printer
// that prints to a file, "disk full" ...).
bool PrintPageModel(QPrinter& printer, const PageModel& model, int fromPage = 0, int toPage = 0,
                    std::string* error = nullptr);

// Saves the pages as a PDF file; false when it could not be written (error,
// when given, says why).
bool SavePageModelPdf(const PageModel& model, const QString& path, const QString& title, std::string* error = nullptr);

// Saves as PDF or, for a name ending ".htm" or ".html" (any case), as HTML;
// false when the file could not be written (error, when given, says why).
bool SavePageModelAs(const PageModel& model, const std::string& path, const std::string& title,
                     std::string* error = nullptr);

}  // namespace vistrel
