// Printing to a file (the print dialog's "Print to file") through the safe
// writer: the printer writes into a hidden temporary file beside the chosen
// one, which is put in place once every page is there. A link at the chosen
// name is replaced, never followed, and an old file stays whole until the new
// one is.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Files.h"

class QPrinter;

class PrintToFile {
public:
    // Points a printer that prints to a file at the temporary file; a printer
    // that prints to a printer is left as it is.
    explicit PrintToFile(QPrinter& printer);
    PrintToFile(const PrintToFile&) = delete;
    PrintToFile& operator=(const PrintToFile&) = delete;

    // False when the temporary file could not be made (error() says why):
    // nothing is to be printed then.
    bool ok() const { return !writer_ || writer_->ok(); }
    // After the painter has ended: puts the printed file in place. True when
    // printing to a printer.
    [[nodiscard]] bool Commit();
    // The file chosen in the dialog ("" when printing to a printer).
    const std::string& path() const { return path_; }
    // Why the file could not be written ("disk full" ...).
    const std::string& error() const;

private:
    std::string path_;
    std::optional<platform::SafeFileWriter> writer_;
};
