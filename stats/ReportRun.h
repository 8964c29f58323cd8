// One run of a report writer: the report file it writes, the output form
// fixed for the whole run and the options the run follows, with the few
// writes every form shares.
//
// A run is complete only when every byte reached the file: Close says
// whether any write or the close itself failed, so a full disk never leaves
// a cut-off report that is shown as written.
//
// A writer that needs a second view of the season compiles again; while its
// run is open each match file is parsed once (MatchLoadRun), and a later
// compile of the run takes the match from memory as long as its file is
// unchanged.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/RpxXml.h"
#include "stats/MatchCache.h"

struct MainOptions;

// The forms a report is written in. Every decision by form is a switch over
// it that names each form and has no default label, so a new form fails the
// build (-Wswitch is an error in every build) at each place that must decide
// it, and only there:
// - ReportRun::ChooseOut, which gives the form its ReportOut (whose
//   report XML layout calls write nothing unless it overrides them), and the four
//   questions a writer asks of its run (Xml, Tabbed, Markup, Html below),
//   all in ReportRun.cpp: a form's answers send it down the branches of
//   every writer that asks;
// - the writers that lay out each form in a way of its own and so switch
//   over form(): the team record lines under a title (TitleBlocks.cpp), the
//   statistics tables' column set and header (SeasonTables.cpp), the
//   individual match-by-match tables' headers (IndivMatchByMatch.cpp), the
//   team match-by-match layout (TeamMatchByMatch.cpp), the career summary's
//   headings and lines (CareerReports.cpp), the records lists' title block,
//   headings and rows (CareerRecords.cpp), the season results' header and
//   lines (SeasonResults.cpp) and the tournament results' lines
//   (TournamentReport.cpp).
// No writer compares forms otherwise. The report writers choose their form
// by ChooseReportForm, or ChooseReportFormWithoutXml for the one report run
// without a report XML form (the individual career report), or HTML for a page's
// result blocks; the web pages ask for HTML; the tests name each form's golden
// files (tests/stats/ReportTestSupport.h). One report runs without a
// ReportRun: the roster report (WriteRosterReport, season/RosterEdit.h), in
// report markup only, written below this layer through
// MoxConfiguration::OpenFile and CloseFile (the safe writer) and always shown
// in the report window.
//
// Whether reports go to the viewer is decided once, by UseReportViewer
// (season/MoxUtilities.h: tab stops off and the viewer enabled), and two
// places follow it: ChooseReportForm chooses report XML exactly then, and
// Moxtn's windows show a written report in the viewer exactly then, else in
// the report window (ShowWrittenReport, frame/ReportCommands.cpp). A report
// without a report XML form (the individual career report, the roster
// report) is shown in the report window always.
enum class ReportForm {
    kMarkup,  // report markup for the report window
    kTabbed,  // tab-separated lines (title block still markup)
    kXml,  // report XML for the viewer
    kHtml,  // HTML (the result blocks embedded in web pages)
};

// The form of a report run: tab-separated when the report has that form and
// tab stops are on, else report XML when the viewer is used, else markup.
ReportForm ChooseReportForm(bool hasTabbedForm);
// The form of a run of a report that has a tab-separated form and no report
// XML form: tab-separated when tab stops are on, else markup (also when the
// viewer is used, which has no form of the report to show).
ReportForm ChooseReportFormWithoutXml();

class ReportRun;

// A report's title block. Markup: the lines between "<bold>" and "</bold>"
// (when bold), after the size and line-spacing commands, centred in
// markupWidth columns (0 = as given), then an empty line. Report XML: the
// titles element, whose lines are repeated on every page, at xmlSize.
struct ReportTitleLine {
    std::string text;
    bool markupCentred = true;  // centred in markup (report XML: the block's centre)
    bool markupOnly = false;  // written in markup only
};
struct ReportTitles {
    std::vector<ReportTitleLine> lines;
    int size = 10;  // markup point size and lines per inch
    int lpi = 6;
    int xmlSize = 10;  // report XML point size and lines per inch
    int xmlLpi = 6;
    bool bold = true;  // markup: the block is bold (report XML titles always are)
    int markupWidth = 90;
    std::string xmlCenter;  // the title elements' centre (see RpxXml::Title)
    bool xmlLpiFirst = false;  // report XML: the line spacing before the titles element, not inside it
    bool xmlBoldAfter = false;  // report XML: the next element stays bold
    bool xmlEmptyLineAfter = false;  // report XML: an empty text closes the block
};

// The writes a report says once, whatever its form: each form (report
// markup, tab-separated lines too; report XML; the HTML of a page's result
// blocks) has its own implementation, which holds the font the next element
// it writes is to carry.
//
// Tables, placed texts, fonts and positions are report XML's own layout: the
// text forms set such things out in the lines a writer gives them, so those
// calls write nothing there.
class ReportOut {
public:
    virtual ~ReportOut() = default;
    // One line of user data (names, notes, headings).
    virtual void Text(const std::string& text) = 0;
    // A line of user data in bold.
    virtual void BoldText(const std::string& text) = 0;
    // An empty line.
    virtual void EmptyLine() = 0;
    // The next line starts a new page (nothing in a web page).
    virtual void Page() = 0;
    // The title block.
    virtual void Titles(const ReportTitles& titles) = 0;
    // Point size and lines per inch of what follows (markup commands; in
    // report XML the next element's size and a line-spacing element).
    virtual void Size(int points) = 0;
    virtual void LinesPerInch(int lpi) = 0;

    // Report XML layout (nothing in the other forms).
    virtual void PlacedText(const std::string& /*text*/, bool /*hover*/ = false, const std::string& /*center*/ = "") {}
    virtual void Font(const std::string& /*name*/, int /*size*/ = -1, int /*bold*/ = -1, int /*italic*/ = -1,
                      int /*underline*/ = -1) {}
    // The titles element and its title lines (center as for RpxXml::Title).
    virtual void OpenTitles() {}
    virtual void Title(const std::string& /*text*/, const std::string& /*center*/ = "") {}
    virtual void CloseTitles() {}
    virtual void OpenTable(const RpxTable& /*table*/) {}
    virtual void CloseTable() {}
    virtual void OpenRuler(const std::string& /*lines*/ = "") {}
    virtual void Tab(int /*width*/, int /*alignment*/) {}
    virtual void CloseRuler() {}
    virtual void OpenHeaderRow() {}
    virtual void CloseHeaderRow() {}
    virtual void HeaderCell(const std::string& /*text*/, const std::string& /*shadecolor*/ = "") {}
    virtual void HeaderCellInt(int /*number*/, const std::string& /*shadecolor*/ = "") {}
    virtual void OpenRow() {}
    virtual void CloseRow() {}
    virtual void Cell(const std::string& /*text*/, const std::string& /*shadecolor*/ = "",
                      const std::string& /*maxwidth*/ = "") {}
    virtual void ReRuleRows(RpxRowRules /*rules*/) {}
    // A one-row, one-cell table with a border (see RpxWriteTextTable).
    virtual void TextTable(const std::string& /*text*/, int /*width*/, int /*bold*/, int /*alignment*/, int /*padding*/,
                           int /*shading*/) {}
    virtual void SaveCoord(int /*flags*/, int /*slot*/) {}
    virtual void RestoreCoord(int /*flags*/, int /*slot*/, int /*count*/ = 0) {}
    virtual void Indent(const std::string& /*x*/) {}

    // The font of the next element; written with it, then forgotten (report
    // XML; the text forms set their fonts with markup commands).
    RpxFontSpecs& font() { return font_; }

protected:
    RpxFontSpecs font_;
};

class ReportRun {
public:
    ReportRun() = default;
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // Creates the report file (CR LF line ends) beside the old one, and in
    // report XML starts the report element; false when the file cannot be
    // created (error, when given, names it and says why). The run follows
    // options until it ends.
    [[nodiscard]] bool Open(const MainOptions& options, const std::string& path, ReportForm form,
                            std::string* error = nullptr);
    // Writes into a file opened by someone else, who also starts, ends and
    // closes it.
    void Attach(const MainOptions& options, std::FILE* file, ReportForm form);
    // Ends the report element of a report XML run it opened, closes the file
    // and puts it in place of the old report; false (with error saying why)
    // when a write, the close or the save failed, and the old report is kept.
    // An attached file is only checked. A run ended without Close leaves the
    // old report as it was.
    [[nodiscard]] bool Close(std::string* error = nullptr);

    const MainOptions& options() const { return *options_; }
    std::FILE* file() const { return file_; }
    ReportForm form() const { return form_; }

    // The questions a writer asks of the run's form, each answered by every
    // form (see ReportForm).
    //
    // Report XML: the viewer lays the report out from the elements the
    // writer gives (the titles element, tables and their cells, placed texts,
    // fonts, line spacing). False: a text form, whose lines the writer sets
    // out itself, in report markup (HTML where a writer of result blocks asks
    // Html).
    bool Xml() const;
    // Tab-separated lines: each column's cell in full, a tab after it, for a
    // spreadsheet to read, under a plain line of the captions. False: the
    // columns stand at fixed widths (markup) or in tables (report XML).
    bool Tabbed() const;
    // The lines are report markup, whose commands ("<bold>", "<rev>",
    // "<size=N>") the report window reads: the markup form, and the
    // tab-separated lines, whose title block is markup too.
    bool Markup() const;
    // HTML: a result block within a web page; texts are escaped, a line ends
    // with "<br>" and there are no pages.
    bool Html() const;

    // The output of the run's form.
    ReportOut& Out() { return *out_; }

    // The bytes as given (markup commands, HTML).
    void Put(std::string_view text);
    // A markup line: the text and a line end.
    void Line(std::string_view text);
    // A markup line of user data (names, notes, titles): a text that would
    // read as a markup command is written so that it shows as text.
    void DataLine(const std::string& text);
    // A data line in bold on a reversed band (a markup section heading).
    void BannerLine(const std::string& text);

private:
    void ChooseOut();

    std::unique_ptr<ReportOut> out_;
    const MainOptions* options_ = nullptr;
    std::FILE* file_ = nullptr;
    ReportForm form_ = ReportForm::kMarkup;
    bool owned_ = false;
    std::string path_;
    MatchLoadRun matches_;
};

// The lines of the season directory's schedule legend "xxlegend" (none when
// it cannot be read).
std::vector<std::string> ReadScheduleLegend();
// An empty line, then the lines of the season directory's schedule legend
// "xxlegend" as data lines (report XML: texts).
void WriteScheduleLegend(ReportRun& run);
