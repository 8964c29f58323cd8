// Printing to a file (the print dialog's "Print to file") through the safe
// writer. The print engine opens the file by its name and does not tell when
// a write fails: on a full disk it leaves a PDF cut off at the last byte that
// fitted, and its painter still ends without error. So the engine writes
// into a file in memory instead, where a write does not run out of disk, and
// once every page is drawn its bytes are copied through a safe writer, which
// checks every write and the sync and only then puts the file in place over
// the chosen one. A link at the chosen name is replaced, never followed; an
// old file stays whole unless the new one is.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Files.h"

class QPainter;
class QPrinter;

// Why nothing was printed when the pages themselves could not be drawn.
inline constexpr const char* kPagesNotDrawn = "the pages could not be drawn";

class PrintToFile {
public:
    // Points a printer that prints to a file at the file in memory, until
    // this is gone; a printer that prints to a printer is left as it is.
    explicit PrintToFile(QPrinter& printer);
    ~PrintToFile();
    PrintToFile(const PrintToFile&) = delete;
    PrintToFile& operator=(const PrintToFile&) = delete;

    // False when the file could not be prepared (error() says why): nothing
    // is to be printed then.
    bool ok() const;
    // After the painter has ended; drawn: the painter began, every page was
    // drawn and the painter ended without error. Puts the printed file in
    // place when the pages were drawn and every byte reached the disk;
    // otherwise the old file stays and error() says why. Printing to a
    // printer: whether the pages were drawn.
    [[nodiscard]] bool Commit(bool drawn);
    // The file chosen in the dialog ("" when printing to a printer).
    const std::string& path() const { return path_; }
    // Why the file was not written ("disk full", kPagesNotDrawn ...).
    const std::string& error() const;

private:
    QPrinter& printer_;
    QString chosen_;  // the printer's own file name
    std::string path_;
    std::optional<platform::SafeFileWriter> writer_;
    int memory_ = -1;  // the file in memory the print engine writes
    std::string error_;
};

// What a print came to: printed (to a file: the file is in place), or not,
// with the file chosen in the dialog ("" when printing to a printer) and why.
struct PrintOutcome {
    bool printed = false;
    std::string path;
    std::string error;
};

// Prints through printer, to a file through PrintToFile: drawPages is given
// the begun painter and says whether every page was drawn. The pages count
// as printed only when the painter began, every page was drawn and the
// painter ended without error. A print to a printer whose pages were not all
// drawn is aborted (QPrinter::abort) before its painter ends, so that the
// printer does not print the pages drawn so far. Memory that runs out on the
// way ends the print alone (PaintOnDevice): not printed, for
// platform::kNotEnoughMemoryText.
PrintOutcome PrintPages(QPrinter& printer, const std::function<bool(QPainter&)>& drawPages);
