// The title block that opens a team report and the team record summary
// lines under it.
#pragma once

#include <string>
#include <vector>

#include "stats/SeasonRecords.h"

class MoxtnSeason;

// The centre position (inches) of every centred title and text.
inline constexpr const char* kReportCenter = "3.90";

// Appends "label: " when label is given, the record of the W-L-T triple of
// cells ("%i-%i-%i" with ties, else "%i-%i") and " trailer" when a trailer is
// given; returns buffer.
std::string& FormatRecord(std::string& buffer, const char* label, const std::int32_t* cells,
                          const char* trailer = nullptr);

// The line of the include mode under a report title ("" for all matches).
std::string IncludeModeLine(int mode);

// The title block of a team report in report markup (also above the
// tab-separated form) and in report XML, into season.reportFile.
void WriteReportTitle(MoxtnSeason& season, const std::string& title, int size, int lpi);
void WriteReportTitleXml(MoxtnSeason& season, const std::string& title, int size, int lpi);

// Appends the team record summary lines: markup or tab-separated when
// neither flag is set, HTML or report XML otherwise.
void BuildTeamRecordLines(const MoxtnSeason& season, std::vector<std::string>& lines, bool html, bool xml);
