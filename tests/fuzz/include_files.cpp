// The season's schedule legend "xxlegend" and the top and bottom HTML include
// files: any bytes, cut at form-feed bytes, are the legend, the top file and
// the bottom file. The legend goes into a report in markup and in report XML
// and into the legend table of a web page; the include files into a page.
//
// A legend line is always text: no line of it becomes a markup command or a
// tag of the page, and the report XML reads back with a text element per
// line. An include file is the user's own HTML and is written as the text it
// holds, read as every reader reads a file (FileText): a byte-order mark at
// its start is no part of its text, and UTF-8 after it is turned into the
// code page the pages are written in.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSeason.h"
#include "common/GalList.h"
#include "common/IncludeFiles.h"
#include "common/LineFiles.h"
#include "common/RpxXml.h"
#include "common/StrUtils.h"
#include "common/TextLines.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "season/MainOptions.h"
#include "season/ReportMarkup.h"
#include "stats/ReportRun.h"
#include "viewer/xmlParser.h"
#include "web/HtmlSchedule.h"

namespace {

std::vector<std::string> ListOf(const std::string& path) {
    GalList list;
    GalListInit(&list);
    ReadFileToList(path.c_str(), &list);
    std::vector<std::string> lines;
    for (int i = 0; i < GalListCount(&list); ++i) lines.emplace_back(GalListStr(&list, i));
    GalListFree(&list);
    return lines;
}

std::string LegendTable() {
    char* page = nullptr;
    std::size_t size = 0;
    std::FILE* f = ::open_memstream(&page, &size);
    fuzz::Check(f != nullptr, "page opened");
    WriteScheduleLegendTable(GetMainOptions().web, f);
    std::fclose(f);
    std::string text(page, size);
    std::free(page);
    return text;
}

long Tags(const std::string& text) { return std::count(text.begin(), text.end(), '<'); }

void CheckLegend(const std::vector<std::string>& lines, long emptyTags) {
    // The page: one "<br>" a line, nothing else of the legend's a tag.
    const std::string table = LegendTable();
    fuzz::Check(Tags(table) == emptyTags + static_cast<long>(lines.size()), "a legend line is text on a page");

    // Report markup: an empty line, then each line as a data line.
    const std::string reportPath = gConfig.dataDir + "/legend.rpt";
    ReportRun markup;
    fuzz::Check(markup.Open(GetMainOptions(), reportPath, ReportForm::kMarkup), "report opened");
    WriteScheduleLegend(markup);
    fuzz::Check(markup.Close(), "report written");
    std::vector<std::string> written;
    fuzz::Check(ReadTextLines(reportPath, written), "report read");
    for (const std::string& line : written)
        fuzz::Check(!BeginsLikeMarkupCommand(line), "a legend line is never a markup command");

    // Report XML, read back as the viewer reads it.
    ReportRun xml;
    fuzz::Check(xml.Open(GetMainOptions(), reportPath, ReportForm::kXml), "report opened");
    WriteScheduleLegend(xml);
    fuzz::Check(xml.Close(), "report written");
    XMLParseResult result;
    const XMLNode root = LoadXmlFile(reportPath, "report", &result);
    fuzz::Check(result.error == XmlErrNone, "the report XML reads back");
    fuzz::Check(root.ChildElementCount() == static_cast<int>(lines.size()) + 1, "a text element per legend line");
}

void CheckInclude(const std::string& path, const std::string& fileBytes) {
    std::string converted;
    const std::string bytes(FileText(fileBytes, converted));
    const std::string text = IncludeFileHtmlText(path.c_str());
    const std::vector<std::string> lines = ListOf(path);
    if (lines.empty()) {
        fuzz::Check(text.empty(), "an empty include file adds nothing");
        return;
    }
    const std::string head = "<!File source:" + platform::NameOf(path) + ">\r\n";
    fuzz::Check(text.compare(0, head.size(), head) == 0, "the include text names its file");
    // Lines of plain text, not too long and not ending in blanks, come as
    // they stand, each ended by CR LF.
    bool plain = bytes.find_first_of(std::string("\r\0", 2)) == std::string::npos;
    std::size_t start = 0;
    while (plain && start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        plain = end - start < 500 && (end == start || bytes[end - 1] != ' ');
        start = end + 1;
    }
    if (!plain) return;
    std::string body;
    for (std::size_t i = 0; i < bytes.size(); ++i) body += bytes[i] == '\n' ? std::string("\r\n") : bytes.substr(i, 1);
    if (!body.empty() && bytes.back() != '\n') body += "\r\n";
    fuzz::Check(text.substr(head.size()) == body, "an include file is written as it stands");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& start = fuzz::SeasonStart("include-files");
    static const bool named = [&start] {
        SetBaseDir(start.c_str());
        SetTopHtmlName("top.htm");
        SetBotHtmlName("bot.htm");
        return true;
    }();
    (void)named;
    const std::vector<std::string> parts = fuzz::Parts(fuzz::Text(data, size), 3);

    const std::string legend = gConfig.dataDir + "/xxlegend";
    static const long emptyTags = [&legend] {
        fuzz::Check(platform::AtomicWriteFile(legend, ""), "legend emptied");
        return Tags(LegendTable());
    }();
    fuzz::Check(platform::AtomicWriteFile(legend, parts[0]), "legend written");
    CheckLegend(ListOf(legend), emptyTags);

    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string path = i == 1 ? TopHtmlPath() : BotHtmlPath();
        fuzz::Check(platform::AtomicWriteFile(path, parts[i]), "include file written");
        CheckInclude(path, parts[i]);
    }
    return 0;
}
