// Output of a laid-out report: printing, saving as PDF or HTML, and loading
// ".bmp" report images through Qt.
#pragma once

#include "platform/core/PageModel.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class QPrinter;

namespace vistrel {

// The print-job title of every report.
inline constexpr const char* kPrintJobTitle = "Rave Report";

// Loads a picture file named ".bmp", whatever format its bytes are in, as
// Moxtn's report window reads a picture (ReadPictureFile); null when it is
// missing or not a picture Qt reads. A picture that reading refuses for what
// its file holds (a file larger than any picture's, more pixels than a
// report page can show, more data than its pixels need) is not decoded:
// null, with *refusal (when given) set to the message naming the file.
// Throws std::bad_alloc when Qt had no memory for the picture (it says so and
// makes a null image), as the layout's other allocations do.
std::shared_ptr<PageBitmap> LoadBmpWithQt(const std::string& path, std::string* refusal = nullptr);

// Prints pages fromPage to toPage (counted from 1; 0 and 0 for all) on an
// already set-up printer, the paper's top left edge at (0, 0). False when
// the pages could not be printed (error, when given, says why: for a printer
// that prints to a file, "disk full" ...; "not enough memory" when the
// memory ran out, the print ended and nothing else). progress, when given,
// is told as each page begins.
[[nodiscard]] bool PrintPageModel(QPrinter& printer, const PageModel& model, int fromPage = 0, int toPage = 0,
                                  std::string* error = nullptr, const PageProgress& progress = {});

// Saves the pages as a PDF file at path (its bytes as they are); false when
// it could not be written (error, when given, says why). Each picture is
// stored in the file once, however many pages show it. The PDF is written
// into the safe writer's temporary file as Qt makes it, and put in place
// only when whole: a failed save leaves the old file as it was. Memory that
// runs out anywhere in the save ends it alone: "not enough memory", or "not
// enough memory for the picture <file>" for a picture Qt could not make an
// image of.
[[nodiscard]] bool SavePageModelPdf(const PageModel& model, const std::string& path, const QString& title,
                                    std::string* error = nullptr, const PageProgress& progress = {});

// Saves as PDF or, for a name ending ".htm" or ".html" (any case), as HTML;
// false when the file could not be written (error, when given, says why).
// The name's bytes are kept as they are, whether or not they are UTF-8.
[[nodiscard]] bool SavePageModelAs(const PageModel& model, const std::string& path, const std::string& title,
                                   std::string* error = nullptr, const PageProgress& progress = {});

// The message of a save or a print to the file at path that failed for why:
// "Cannot write the file <path>: <why>.", or for memory that ran out "The
// file <path> could not be written: not enough memory; the old file is
// kept." (the reason as given, naming a picture; without "the old file is
// kept" when there was none).
std::string SaveFailedText(const std::string& path, const std::string& why);

// Test hooks. The next save or print runs out of memory (std::bad_alloc, as
// an allocation that fails) as page `page` (from 1) begins, its pictures made
// for the painter (in an HTML save: as the page, or the pictures before the
// first, are told), or, for a PDF save, at the write that would bring its
// file to `bytes` bytes (the engine writes its last bytes as the painter
// ends); 0 for either: not there, and 0, 0 turns the hook off.
void SimulateOutputOutOfMemory(std::size_t page, std::uint64_t bytes = 0);
// While set, Qt says it had no memory for the image of the picture read
// from file, in every save and print, as it does when it makes a null image
// of a picture; "" turns it off.
void SimulateNullPicture(const std::string& file);

}  // namespace vistrel
