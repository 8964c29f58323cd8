/*
 * Lays out leader lists as HTML, with a heading table and a table of rows for each list. Both
 * public writers go through WriteRecordsSection, which points the source season's reportFile at
 * the page, builds the lists, writes them and puts the former file back. For career lists the rows
 * come from the career totals and the years from a second season object; for season lists one
 * object serves as both.
 */
#include "web/HtmlRecords.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/HtmlText.h"
#include "common/StrUtils.h"
#include "season/MainOptions.h"
#include "stats/Career.h"
#include "stats/CareerRecords.h"
#include "stats/ReportSorts.h"
#include "stats/ReportValues.h"
#include "stats/Season.h"
#include "web/HtmlFrame.h"

namespace {

const char* const kSpacer = "<td>&nbsp;&nbsp;&nbsp;</td>\n";

// The heading table of one list, then the start of its rows' table.
void WriteListHeading(std::FILE* f, const MainWebSettings& web, const std::string& title) {
    std::fprintf(f, "<p>\n<table>\n<tr bgcolor=\"%s\">\n", web.statBgColor.c_str());
    std::fprintf(f, "<td>%s<b>&nbsp;%s&nbsp;</b>%s</td>\n", HtmlFontOpen(web, kFontMedium, true).c_str(),
                 HtmlEscape(title).c_str(), HtmlFontClose());
    // This second table stays open: the rows follow it, and WriteRecordsSection closes it after
    // the last one, even when the list has no rows.
    std::fprintf(f, "</tr>\n</table>\n<table %s>\n", web.statTable.c_str());
}

// One row; what is the years text of a career list or the season label of a
// season list.
void WriteListRow(std::FILE* f, const MainWebSettings& web, const RecordsList& list, const SeasonPlayerRecord& row,
                  const std::string& what) {
    const std::string font = HtmlFontOpen(web, kFontMedium);
    const WltCount c = RecordsRowCounts(list, row);
    const std::string name = HtmlEscape(FieldText(row.name));
    const std::string pct = PctText(c.won, c.lost);
    // The value goes into the page as it stands, so text such as the name must be escaped before
    // it gets here.
    const auto cell = [&](const char* align, const std::string& value) {
        std::fprintf(f, "<td align=%s>%s%s%s</td>\n", align, font.c_str(), value.c_str(), HtmlFontClose());
    };
    // A wins list leads with the wins and ends with the percentage; a
    // percentage list leads with it and has no wins column.
    std::vector<std::pair<const char*, std::string>> cells = {
        {"left", name}, {"left", HtmlEscape(what)}, {"center", Format("%i-%i", c.won, c.lost)}};
    // With 30 won and 10 lost, a wins list gives 30, name, what, 30-10 and the percentage; a
    // percentage list gives the percentage, name, what and 30-10.
    if (list.Wins()) {
        cells.insert(cells.begin(), {"right", Format("%i", c.won)});
        cells.push_back({"right", pct});
    } else {
        cells.insert(cells.begin(), {"right", pct});
    }
    std::fputs("<tr>\n", f);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) std::fputs(kSpacer, f);
        cell(cells[i].first, cells[i].second);
    }
    std::fputs("</tr>\n\n", f);
}

[[nodiscard]] bool WriteRecordsSection(const MainOptions& o, MoxtnSeason& source, MoxtnSeason& seasons,
                                       const RecordsGroupSettings& settings, bool careerLists, std::FILE* page) {
    if (!page) return false;
    std::FILE* kept = source.reportFile;
    source.reportFile = page;
    std::fprintf(page, "<a name=\"%s\">&nbsp;</a>\n", careerLists ? "carrecs" : "searecs");
    std::fputs("<p>\n", page);
    WriteHtmlSectionBar(page, careerLists ? "Career Records" : "Season Records", true);
    std::optional<CareerHistory> history;  // the career lists' years
    if (careerLists) {
        // The sort reorders the caller's seasons object in place. It runs first so that the
        // history is built from the sorted records.
        SortPlayersByNameAndSeason(seasons);
        history.emplace(seasons, source);
    }
    for (const RecordsList& list : BuildRecordsLists(source, settings, careerLists, SportOf(o))) {
        WriteListHeading(page, o.web, list.title);
        for (const SeasonPlayerRecord& row : list.rows) {
            const std::string name(FieldText(row.name));
            // The history exists only when careerLists is set, and the same flag guards its use
            // here.
            WriteListRow(page, o.web, list, row,
                         careerLists ? history->YearsText(name) : std::string(FieldText(row.label)));
        }
        std::fputs("</table>\n\n", page);
    }
    source.reportFile = kept;
    return true;
}

}  // namespace

bool WriteCareerRecordsHtml(const MainOptions& options, MoxtnSeason& career, MoxtnSeason& seasons,
                            const RecordsGroupSettings& settings, std::FILE* page) {
    return WriteRecordsSection(options, career, seasons, settings, true, page);
}

bool WriteSeasonRecordsHtml(const MainOptions& options, MoxtnSeason& seasons, const RecordsGroupSettings& settings,
                            std::FILE* page) {
    return WriteRecordsSection(options, seasons, seasons, settings, false, page);
}
