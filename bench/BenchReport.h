// The report the viewer benchmarks lay out: titles, then pages of shaded,
// boxed tables (a player column and eight score columns), each page starting
// with the titles again.
#pragma once

#include <string>

namespace benchreport {

inline std::string BuildReport(int pages, int rowsPerPage) {
    std::string xml =
        "<report>\n  <titles>\n"
        "    <title size=\"14\" bold center=\"1/2\" caption text=\"Season Statistics\"/>\n"
        "    <title size=\"10\" nobold center=\"1/2\" text=\"Riverton University 2026\"/>\n"
        "  </titles>\n";
    for (int p = 0; p < pages; ++p) {
        if (p > 0) xml += "  <page titles/>\n";
        xml +=
            "  <table shading=\"2\" padding=\"4\">\n    <ruler>\n"
            "      <tab align=\"left\" width=\"30\"/>\n";
        for (int c = 0; c < 8; ++c) xml += "      <tab align=\"center\" width=\"6\"/>\n";
        xml += "    </ruler>\n    <trh bold>\n      <reruler scheme=\"boxtop\"/>\n      <th text=\"Player\"/>\n";
        for (int c = 0; c < 8; ++c) xml += "      <th text=\"#" + std::to_string(c + 1) + "\"/>\n";
        xml += "    </trh>\n";
        for (int r = 0; r < rowsPerPage; ++r) {
            xml += "    <tr>\n";
            if (r == 0) xml += "      <reruler scheme=\"boxedge\"/>\n";
            xml +=
                "      <td maxwidth=\"2.4\" text=\"Player Number " + std::to_string(p * 100 + r) + ", Lastname\"/>\n";
            for (int c = 0; c < 8; ++c)
                xml += "      <td text=\"" + std::to_string((r * 7 + c) % 13) + "-" + std::to_string(c) + "\"/>\n";
            xml += "    </tr>\n";
        }
        xml +=
            "  </table>\n  <text text=\" \"/>\n  <text bold text=\"Totals for page " + std::to_string(p + 1) + "\"/>\n";
    }
    xml += "</report>\n";
    return xml;
}

// The 200-page report of the benchmarks.
inline const std::string& Report200() {
    static const std::string xml = BuildReport(200, 45);
    return xml;
}

}  // namespace benchreport
