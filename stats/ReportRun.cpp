#include "stats/ReportRun.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "common/RpxXml.h"
#include "common/StrUtils.h"
#include "frame/MoxConfiguration.h"
#include "frame/MoxUtilities.h"
#include "frame/ReportMarkup.h"
#include "platform/core/Files.h"

ReportForm ChooseReportForm(bool hasTabbedForm) {
    if (hasTabbedForm && TabbedReports()) return ReportForm::kTabbed;
    return UseReportViewer() ? ReportForm::kXml : ReportForm::kMarkup;
}

ReportRun::~ReportRun() {
    // A run left without Close never replaces the report in place; the XML
    // writer's escaping switch is put back all the same.
    if (!owned_ || !file_) return;
    if (Xml()) gRpxXml.CloseReport(file_);
    gConfig.DiscardFile(file_);
}

bool ReportRun::Open(const MainOptions& options, const std::string& path, ReportForm form, std::string* error) {
    if (error) error->clear();
    options_ = &options;
    form_ = form;
    path_ = path;
    file_ = gConfig.OpenFile(path, "w");
    owned_ = file_ != nullptr;
    if (!file_) return false;
    if (Xml()) {
        gRpxXml.Reset();
        gRpxXml.OpenReport(file_);
    }
    return true;
}

void ReportRun::Attach(const MainOptions& options, std::FILE* file, ReportForm form) {
    options_ = &options;
    file_ = file;
    form_ = form;
    owned_ = false;
}

bool ReportRun::Close(std::string* error) {
    if (!file_) return false;
    bool ok = true;
    std::string reason;
    if (owned_) {
        if (Xml()) gRpxXml.CloseReport(file_);
        // The report is put in place only now, and only when every write
        // reached it.
        ok = gConfig.CloseFile(file_, &reason);
    } else if (std::ferror(file_) != 0 || std::fflush(file_) != 0) {
        ok = false;
        if (errno != 0) reason = std::strerror(errno);
    }
    file_ = nullptr;
    owned_ = false;
    if (!ok && error) {
        *error = "The report " + path_ + " could not be written completely";
        if (!reason.empty()) *error += ": " + reason;
        *error += ".";
    }
    return ok;
}

void ReportRun::Put(std::string_view text) { std::fwrite(text.data(), 1, text.size(), file_); }

void ReportRun::Line(std::string_view text) {
    Put(text);
    std::fputc('\n', file_);
}

void ReportRun::DataLine(const std::string& text) { Line(MarkupSafeLine(text)); }

void ReportRun::Text(const std::string& text, bool hover) { gRpxXml.Text(file_, text, hover); }

void ReportRun::EmptyLine() {
    if (Xml())
        Text("");
    else
        Line("");
}

std::string Format(const char* format, ...) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < sizeof buf) return std::string(buf, static_cast<std::size_t>(n));
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    va_start(args, format);
    std::vsnprintf(out.data(), out.size(), format, args);
    va_end(args);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string LowerText(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

void WriteScheduleLegend(ReportRun& run) {
    GalList lines;
    GalListInit(&lines);
    ReadFileToList(platform::JoinPath(gConfig.dataDir, "xxlegend").c_str(), &lines);
    run.EmptyLine();
    for (int i = 0; i < GalListCount(&lines); ++i) {
        const std::string line(GalListStr(&lines, i));
        if (run.Xml())
            run.Text(line);
        else
            run.DataLine(line);
    }
    GalListFree(&lines);
}
