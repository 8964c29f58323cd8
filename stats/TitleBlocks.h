// The title blocks that open the season, records and conference reports, in
// report markup and in report XML, and the team record lines printed under
// a report's title.
#pragma once

#include <string>

#include "stats/Season.h"

struct MainOptions;
class ReportRun;
enum class ReportForm;

// The one centre position (inches) of every report's centred titles.
extern const char* const kTitleCenter;

// Appends to buffer "label: " when label is given, the record "%i-%i-%i"
// (ties not 0) or "%i-%i", and " trailer" when trailer is given; returns
// buffer.
std::string& FormatRecord(std::string& buffer, const char* label, const WltCount& cells, const char* trailer);
// The same for the won, lost and tied cells of the team tallies.
std::string& FormatRecord(std::string& buffer, const char* label, const std::int32_t* cells, const char* trailer);

// The line of the include mode (empty for all matches; the selected matches'
// note for mode 6).
std::string IncludeModeLine(const MainOptions& options);
// The directory's as-of date, or today as "%b %d, %Y" when it is blank.
std::string AsOfDateText();

// Title blocks, written to the run in its form. The report title's lines
// are the directory heading, the team and title with the as-of date or the
// season's label, and the include mode; report XML may have its own size and
// line spacing (0 = the markup ones).
void WriteReportTitle(ReportRun& run, MoxtnSeason& season, const std::string& title, int size, int lpi, int xmlSize = 0,
                      int xmlLpi = 0);
// The records reports' title: the heading and the title, not centred.
void WriteRecordsReportTitle(ReportRun& run, const std::string& title, int size, int lpi);
// The conference reports' title: conference name, season and title.
void WriteStandingsReportTitle(ReportRun& run, const std::string& title, int size, int lpi);

// Appends the team record lines of the season's tallies, in the given form,
// to lines (a GalList of texts).
void BuildTeamRecordLines(const MainOptions& options, MoxtnSeason& season, GalList* lines, ReportForm form);

// How a report sets out the team record lines under its title.
struct RecordLinesLayout {
    int xmlFontSize = 0;  // report XML font size set first; 0 keeps the current font
    int markupSize = 9;  // the "<size=N>" command before the markup lines
    int centerWidth = 100;  // markup lines are centred in this many columns (not when tab-separated)
    bool emptyLineAfter = false;  // an empty line closes the block
};

// Writes the team record lines of the season's tallies to the run in its
// form: centred report XML texts, else a size command and one markup (or
// tab-separated) line each.
void WriteTeamRecordLines(MoxtnSeason& season, ReportRun& run, const RecordLinesLayout& layout);
