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

// Loads a picture file named ".bmp", whatever format its bytes are in; null
// when it is missing or not a picture Qt reads. A picture of more pixels
// than a report page can show (PictureFitsPage) is not decoded: null, with
// *refusal (when given) set to the message naming the file and its size.
std::shared_ptr<PageBitmap> LoadBmpWithQt(const std::string& path, std::string* refusal = nullptr);

// Prints pages fromPage to toPage (counted from 1; 0 and 0 for all) on an
// already set-up printer, the paper's top left edge at (0, 0). False when
// the pages could not be printed (error, when given, says why: for a printer
// that prints to a file, "disk full" ...). progress, when given, is told as
// each page begins.
bool PrintPageModel(QPrinter& printer, const PageModel& model, int fromPage = 0, int toPage = 0,
                    std::string* error = nullptr, const PageProgress& progress = {});

// Saves the pages as a PDF file at path (its bytes as they are); false when
// it could not be written (error, when given, says why). Each picture is
// stored in the file once, however many pages show it.
bool SavePageModelPdf(const PageModel& model, const std::string& path, const QString& title,
                      std::string* error = nullptr, const PageProgress& progress = {});

// Saves as PDF or, for a name ending ".htm" or ".html" (any case), as HTML;
// false when the file could not be written (error, when given, says why).
// The name's bytes are kept as they are, whether or not they are UTF-8.
bool SavePageModelAs(const PageModel& model, const std::string& path, const std::string& title,
                     std::string* error = nullptr, const PageProgress& progress = {});

}  // namespace vistrel
