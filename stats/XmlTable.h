// The report XML tables whose bold header row names their columns: the
// season results and season statistics results tables, a player's tables in
// the individual match-by-match report and the career summary's tables.
#pragma once

#include <string>
#include <vector>

class ReportOut;

// One tab stop of a table's ruler, with the column's heading (may be empty).
struct XmlColumn {
    int width = 0;
    int alignment = 0;  // kRpxAlign…
    std::string heading;
};

// A ruler of the columns' tab stops.
void WriteXmlRuler(ReportOut& out, const std::vector<XmlColumn>& columns);
// Opens a shaded table with the cells' padding ruled by columns, and writes
// its bold header row of the columns' headings with a rule below it. Bold is
// not turned off again and the rows' rules are left as they are: the caller
// sets both for its rows.
void OpenHeadedXmlTable(ReportOut& out, const std::vector<XmlColumn>& columns, int padding = 2);
