#include "platform/qt/PrintToFile.h"

#include <QPrinter>

#include "platform/qt/QtText.h"

PrintToFile::PrintToFile(QPrinter& printer) {
    if (printer.outputFileName().isEmpty()) return;
    path_ = FromQPath(printer.outputFileName());
    // The print engine opens the file by its name: the temporary file is
    // named from the start.
    writer_.emplace(path_, platform::SafeFileWriter::Mode::Binary, platform::SafeFileWriter::Naming::Named);
    if (writer_->ok()) printer.setOutputFileName(ToQPath(writer_->tempPath()));
}

bool PrintToFile::Commit() { return !writer_ || writer_->commit(); }

const std::string& PrintToFile::error() const {
    static const std::string none;
    return writer_ ? writer_->error() : none;
}
