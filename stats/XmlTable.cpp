/*
 * Drives a table's ruler and its header cells from the same column list, in the same order, so the
 * nth heading belongs to the nth tab stop; data rows should follow that order too.
 */
#include "stats/XmlTable.h"

#include "common/RpxXml.h"
#include "stats/ReportRun.h"

void WriteXmlRuler(ReportOut& out, const std::vector<XmlColumn>& columns) {
    out.OpenRuler();
    for (const XmlColumn& c : columns) out.Tab(c.width, c.alignment);
    out.CloseRuler();
}

void OpenHeadedXmlTable(ReportOut& out, const std::vector<XmlColumn>& columns, int padding) {
    RpxTable table;
    table.shading = 2;
    table.padding = padding;
    out.OpenTable(table);
    WriteXmlRuler(out, columns);
    out.ReRuleRows(RpxRowRules::kBelow);
    out.font().bold = 1;
    out.OpenHeaderRow();
    for (const XmlColumn& c : columns) out.HeaderCell(c.heading);
    out.CloseHeaderRow();
}
