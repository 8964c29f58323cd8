#include "platform/qt/PrintToFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QPainter>
#include <QPrinter>

#include "platform/qt/PaintSafely.h"
#include "platform/qt/QtText.h"

PrintToFile::PrintToFile(QPrinter& printer) : printer_(printer), chosen_(printer.outputFileName()) {
    if (chosen_.isEmpty()) return;
    path_ = FromQPath(chosen_);
    writer_.emplace(path_);
    if (!writer_->ok()) return;
    // The engine opens its file by name: the file in memory is named through
    // this process's descriptors, and the name is tried once here so that a
    // system without them says so before anything is drawn.
    memory_ = ::memfd_create("printed pages", MFD_CLOEXEC);
    const std::string name = "/proc/self/fd/" + std::to_string(memory_);
    const int tried = memory_ >= 0 ? ::open(name.c_str(), O_WRONLY | O_CLOEXEC) : -1;
    if (tried < 0) {
        error_ = "the printed pages cannot be kept in memory";
        writer_->abort();
        return;
    }
    ::close(tried);
    printer.setOutputFileName(ToQPath(name));
}

PrintToFile::~PrintToFile() {
    // The printer prints to the chosen file again, should it print once more.
    if (!chosen_.isEmpty()) printer_.setOutputFileName(chosen_);
    if (memory_ >= 0) ::close(memory_);
}

bool PrintToFile::ok() const { return error_.empty() && (!writer_ || writer_->ok()); }

bool PrintToFile::Commit(bool drawn) {
    if (!ok()) return false;  // error() says why already
    if (!drawn) {
        error_ = kPagesNotDrawn;
        if (writer_) writer_->abort();
        return false;
    }
    if (!writer_) return true;
    // The engine wrote through a descriptor of its own: this one still
    // reads from the start.
    return writer_->copyFrom(memory_) && writer_->commit();
}

const std::string& PrintToFile::error() const {
    static const std::string none;
    if (!error_.empty()) return error_;
    return writer_ ? writer_->error() : none;
}

PrintOutcome PrintPages(QPrinter& printer, const std::function<bool(QPainter&)>& drawPages) {
    PrintToFile toFile(printer);
    const bool toPrinter = toFile.path().empty();
    const auto drawOrAbort = [&](QPainter& painter) {
        const bool drawn = drawPages(painter);
        // A printer would print the pages drawn so far as its painter ends:
        // the job is aborted first. A file is kept from its place by the
        // safe writer instead.
        if (!drawn && toPrinter) (void)printer.abort();
        return drawn;
    };
    const PaintEnd painted = toFile.ok() ? PaintOnDevice(printer, drawOrAbort) : PaintEnd::kNotPainted;
    PrintOutcome outcome;
    outcome.printed = toFile.Commit(painted == PaintEnd::kPainted);
    outcome.path = toFile.path();
    if (!outcome.printed)
        outcome.error = painted == PaintEnd::kOutOfMemory ? platform::kNotEnoughMemoryText : toFile.error();
    return outcome;
}
