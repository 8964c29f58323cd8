/*
 * Carries a report from the opening of its file to its saving, in markup, tab-separated lines,
 * report XML or HTML. Open or Attach fixes the form and makes the matching output object, so one
 * of them must come before any write. Writers then send lines straight to the file through Put and
 * the calls built on it, or go through Out, which turns the same call into the form's own text.
 * All XML runs share the one writer gRpxXml and its pending font, so an XML run that was opened
 * has to end before another is opened. Close settles the result, and the destructor throws away a
 * file that was opened but never closed.
 */
#include "stats/ReportRun.h"

#include <cerrno>
#include <cstring>

#include "common/GalList.h"
#include "common/HtmlText.h"
#include "common/LineFiles.h"
#include "common/RpxXml.h"
#include "common/StrUtils.h"
#include "platform/core/Files.h"
#include "season/MoxConfiguration.h"
#include "season/MoxUtilities.h"
#include "season/OwnFiles.h"
#include "season/ReportMarkup.h"

namespace {

// Serves the tab-separated form as well as markup. It never reads the font set through font(), so
// sizes reach the file only as the commands that Size and Titles write.
class MarkupOut : public ReportOut {
public:
    explicit MarkupOut(ReportRun& run) : run_(run) {}
    void Text(const std::string& text) override { run_.DataLine(text); }
    void BoldText(const std::string& text) override { run_.DataLine(text); }
    void EmptyLine() override { run_.Line(""); }
    void Page() override { run_.Put("<page>\n"); }
    void Size(int points) override { run_.Put(Format("<size=%i>\n", points)); }
    void LinesPerInch(int lpi) override { run_.Put(Format("<lpi=%i>\n", lpi)); }
    void Titles(const ReportTitles& t) override {
        if (t.bold) run_.Line("<bold>");
        Size(t.size);
        LinesPerInch(t.lpi);
        // Lines marked markupOnly need no test here, as this is the form they are meant for;
        // XmlOut skips them.
        for (const ReportTitleLine& line : t.lines)
            run_.DataLine(line.markupCentred && t.markupWidth > 0 ? StrCenter(line.text, t.markupWidth) : line.text);
        if (t.bold) run_.Line("</bold>");
        run_.Line("");
    }

private:
    ReportRun& run_;
};

// Every element goes through the one report XML writer; the font given here
// is handed to it just before, so it goes out with the next element that
// carries a font, as the writer's own pending font does.
class XmlOut : public ReportOut {
public:
    explicit XmlOut(ReportRun& run) : run_(run) {}
    void Text(const std::string& text) override { PlacedText(text, false, ""); }
    void BoldText(const std::string& text) override {
        font_.bold = 1;
        Text(text);
        // The element after the heading turns bold off again.
        font_.bold = 0;
        // Handing over at once puts the change into the writer's pending font now, so it also
        // holds for an element written through gRpxXml directly.
        Hand();
    }
    void EmptyLine() override { Text(""); }
    void Page() override { W().Page(F()); }
    void Size(int points) override { font_.size = points; }
    void LinesPerInch(int lpi) override { W().Lpi(F(), lpi); }
    void Titles(const ReportTitles& t) override {
        font_.size = t.xmlSize;
        font_.bold = 1;
        if (t.xmlLpiFirst) W().Lpi(F(), t.xmlLpi);
        W().OpenTitles(F());
        if (!t.xmlLpiFirst) W().Lpi(F(), t.xmlLpi);
        for (const ReportTitleLine& line : t.lines)
            if (!line.markupOnly) W().Title(F(), line.text, t.xmlCenter);
        W().CloseTitles(F());
        // An explicit 0 is needed to end the bold of the titles: a value left at -1 would not
        // touch what the writer already holds.
        font_.bold = t.xmlBoldAfter ? 1 : 0;
        Hand();
        if (t.xmlEmptyLineAfter) EmptyLine();
    }

    void PlacedText(const std::string& text, bool hover, const std::string& center) override {
        W().Text(F(), text, hover, center);
    }
    void Font(const std::string& name, int size, int bold, int italic, int underline) override {
        W().Font(F(), name, size, bold, italic, underline);
    }
    void OpenTitles() override { W().OpenTitles(F()); }
    void Title(const std::string& text, const std::string& center) override { W().Title(F(), text, center); }
    void CloseTitles() override { W().CloseTitles(F()); }
    void OpenTable(const RpxTable& table) override { W().OpenTable(F(), table); }
    void CloseTable() override { W().CloseTable(F()); }
    void OpenRuler(const std::string& lines) override { W().OpenRuler(F(), lines); }
    void Tab(int width, int alignment) override { W().Tab(F(), width, alignment); }
    void CloseRuler() override { W().CloseRuler(F()); }
    void OpenHeaderRow() override { W().OpenHeaderRow(F()); }
    void CloseHeaderRow() override { W().CloseHeaderRow(F()); }
    void HeaderCell(const std::string& text, const std::string& shadecolor) override {
        W().HeaderCell(F(), text, shadecolor);
    }
    void HeaderCellInt(int number, const std::string& shadecolor) override {
        W().HeaderCellInt(F(), number, shadecolor);
    }
    void OpenRow() override { W().OpenRow(F()); }
    void CloseRow() override { W().CloseRow(F()); }
    void Cell(const std::string& text, const std::string& shadecolor, const std::string& maxwidth) override {
        W().Cell(F(), text, shadecolor, maxwidth);
    }
    void ReRuleRows(RpxRowRules rules) override {
        // RpxReRuleRows is a free function that does not pass through W(), so the font has to be
        // handed over here; TextTable does the same.
        Hand();
        RpxReRuleRows(F(), rules);
    }
    void TextTable(const std::string& text, int width, int bold, int alignment, int padding, int shading) override {
        Hand();
        RpxWriteTextTable(F(), text, width, bold, alignment, padding, shading);
    }
    void SaveCoord(int flags, int slot) override { W().SaveCoord(F(), flags, slot); }
    void RestoreCoord(int flags, int slot, int count) override { W().RestoreCoord(F(), flags, slot, count); }
    void Indent(const std::string& x) override { W().Indent(F(), x); }

private:
    // The writer, with the font set here handed over first.
    RpxXml& W() {
        Hand();
        return gRpxXml;
    }
    // Asked of the run at each call, not kept, because Open makes this object before it has opened
    // the file.
    std::FILE* F() const { return run_.file(); }
    // Merges the font set here into the writer's pending one. An empty name or -1 means "not set"
    // and leaves the writer's value: with bold 1 pending there and only size 9 set here, the next
    // font is size 9 and bold. Clearing afterwards makes each value go over once.
    void Hand() {
        RpxFontSpecs& next = gRpxXml.font;
        if (font_.name[0] != '\0') next.SetName(font_.name);
        if (font_.size != -1) next.size = font_.size;
        if (font_.bold != -1) next.bold = font_.bold;
        if (font_.italic != -1) next.italic = font_.italic;
        if (font_.underline != -1) next.underline = font_.underline;
        font_.Clear();
    }

    ReportRun& run_;
};

class HtmlOut : public ReportOut {
public:
    explicit HtmlOut(ReportRun& run) : run_(run) {}
    void Text(const std::string& text) override { run_.Put(HtmlEscape(text) + "<br>\n"); }
    void BoldText(const std::string& text) override { run_.Put("<b>" + HtmlEscape(text) + "</b><br>\n"); }
    // Only a line end in the page source, without "<br>", so a browser shows no gap for it in
    // normal text.
    void EmptyLine() override { run_.Line(""); }
    void Page() override {}
    void Titles(const ReportTitles& /*titles*/) override {}
    void Size(int /*points*/) override {}
    void LinesPerInch(int /*lpi*/) override {}

private:
    ReportRun& run_;
};

}  // namespace

ReportForm ChooseReportForm(bool hasTabbedForm) {
    if (hasTabbedForm && TabbedReports()) return ReportForm::kTabbed;
    return UseReportViewer() ? ReportForm::kXml : ReportForm::kMarkup;
}

ReportForm ChooseReportFormWithoutXml() { return TabbedReports() ? ReportForm::kTabbed : ReportForm::kMarkup; }

// Does nothing for an attached file, after Close or after a failed Open.
ReportRun::~ReportRun() {
    // A run left without Close never replaces the report in place; the XML
    // writer's escaping switch is put back all the same.
    if (!owned_ || !file_) return;
    if (Xml()) gRpxXml.CloseReport(file_);
    gConfig.DiscardFile(file_);
}

bool ReportRun::Open(const MainOptions& options, const std::string& path, ReportForm form, std::string* error) {
    // Cleared first, so a text left from an earlier call is not taken for a failure of this one.
    if (error) error->clear();
    options_ = &options;
    form_ = form;
    ChooseOut();
    path_ = path;
    std::string reason;
    file_ = gConfig.OpenFile(path, "w", 0, &reason);
    owned_ = file_ != nullptr;
    if (!file_) {
        // The report cannot even be begun (a read-only or missing folder):
        // the caller shows this instead of the report.
        if (error) *error = ReportNotWrittenText(path, reason);
        return false;
    }
    if (Xml()) {
        // The writer is shared between runs, so what the last report left in it is dropped before
        // the new report element starts.
        gRpxXml.Reset();
        gRpxXml.OpenReport(file_);
    }
    return true;
}

// Unlike Open, leaves the XML writer as it is, since the report element around these writes
// belongs to the caller. The file must stay open as long as the run writes to it.
void ReportRun::Attach(const MainOptions& options, std::FILE* file, ReportForm form) {
    options_ = &options;
    file_ = file;
    form_ = form;
    owned_ = false;
    ChooseOut();
}

bool ReportRun::Xml() const {
    switch (form_) {
        case ReportForm::kXml: return true;
        case ReportForm::kMarkup:
        case ReportForm::kTabbed:
        case ReportForm::kHtml: break;
    }
    return false;
}

bool ReportRun::Tabbed() const {
    switch (form_) {
        case ReportForm::kTabbed: return true;
        case ReportForm::kMarkup:
        case ReportForm::kXml:
        case ReportForm::kHtml: break;
    }
    return false;
}

// True for tab-separated runs too, so a writer that treats those apart has to ask Tabbed as well.
bool ReportRun::Markup() const {
    switch (form_) {
        case ReportForm::kMarkup:
        case ReportForm::kTabbed: return true;
        case ReportForm::kXml:
        case ReportForm::kHtml: break;
    }
    return false;
}

bool ReportRun::Html() const {
    switch (form_) {
        case ReportForm::kHtml: return true;
        case ReportForm::kMarkup:
        case ReportForm::kTabbed:
        case ReportForm::kXml: break;
    }
    return false;
}

// Reads form_, which must be set before the call. It replaces the output object, so a reference
// got from Out does not outlive the next Open or Attach.
void ReportRun::ChooseOut() {
    switch (form_) {
        case ReportForm::kXml: out_ = std::make_unique<XmlOut>(*this); break;
        case ReportForm::kHtml: out_ = std::make_unique<HtmlOut>(*this); break;
        case ReportForm::kMarkup:
        case ReportForm::kTabbed: out_ = std::make_unique<MarkupOut>(*this); break;
    }
}

bool ReportRun::Close(std::string* error) {
    // A second Close, or one after a failed Open, gives false and leaves the error text alone.
    if (!file_) return false;
    bool ok = true;
    std::string reason;
    if (owned_) {
        if (Xml()) gRpxXml.CloseReport(file_);
        // The report is put in place only now, and only when every write
        // reached it.
        ok = gConfig.CloseFile(file_, &reason);
    } else if (std::ferror(file_) != 0 || std::fflush(file_) != 0) {
        // For an attached file, ferror tells of a write that failed earlier and fflush finds a
        // failure among bytes still in the buffer. The file stays open for its owner.
        ok = false;
        if (errno != 0) reason = std::strerror(errno);
    }
    // Cleared on failure too, so the destructor does not discard a file that CloseFile has already
    // dealt with.
    file_ = nullptr;
    owned_ = false;
    if (!ok && error) *error = ReportNotWrittenText(path_, reason, true);
    return ok;
}

// The result of the write is not looked at here: a failed one marks the stream, and Close answers
// for it. The length comes from the view, so the text needs no terminator.
void ReportRun::Put(std::string_view text) { std::fwrite(text.data(), 1, text.size(), file_); }

void ReportRun::Line(std::string_view text) {
    Put(text);
    std::fputc('\n', file_);
}

void ReportRun::DataLine(const std::string& text) { Line(MarkupSafeLine(text)); }

// The commands stand on lines of their own and go out as given; only the text passes through
// DataLine, so it cannot be read as a command.
void ReportRun::BannerLine(const std::string& text) {
    Put("<bold>\n<rev>\n");
    DataLine(text);
    Put("</rev>\n</bold>\n");
}

std::vector<std::string> ReadScheduleLegend() {
    GalList list;
    GalListInit(&list);
    ReadFileToList(platform::JoinPath(gConfig.dataDir, kLegendFileName).c_str(), &list);
    std::vector<std::string> lines;
    // Each string is copied here, before GalListFree releases the list.
    for (int i = 0; i < GalListCount(&list); ++i) lines.emplace_back(GalListStr(&list, i));
    GalListFree(&list);
    return lines;
}

// The legend file is read again at each call. Without a legend the empty line is still written.
void WriteScheduleLegend(ReportRun& run) {
    run.Out().EmptyLine();
    for (const std::string& line : ReadScheduleLegend()) run.Out().Text(line);
}
