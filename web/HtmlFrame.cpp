/*
 * Supplies what the site's pages share: font tags, heads and feet, include files, links, page
 * names and the record of which pages were written. A page name comes from HtmlSiteRun::PageName,
 * which gives each owner one name, and HtmlPage then writes that file and reports to the run as
 * written or failed when it finishes. After WriteTogether, finished pages gather in a batch, and
 * PutInPlace commits it and moves the pages that could not be placed to the failed ones.
 * StatusText therefore gives the final result only after PutInPlace. HtmlIncludeFilesRun lets many
 * pages share one reading of the include files.
 */
#include "web/HtmlFrame.h"

#include <algorithm>
#include <map>
#include <set>

#include "common/HtmlText.h"
#include "common/IncludeFiles.h"
#include "common/StrUtils.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Blanks.h"
#include "platform/core/Clock.h"
#include "platform/core/CodePage.h"
#include "season/LeftOut.h"
#include "season/MainOptions.h"
#include "season/MoxDirectory.h"

// Face, size and colour go into the tag as the settings hold them. The size "3" serves a class
// outside the four cases. The caller writes the end tag with HtmlFontClose.
std::string HtmlFontOpen(const MainWebSettings& web, HtmlFontClass sizeClass, bool withColor) {
    const std::string* size = nullptr;
    switch (sizeClass) {
        case kFontSmall: size = &web.fontSmall; break;
        case kFontMedium: size = &web.fontMedium; break;
        case kFontLarge: size = &web.fontLarge; break;
        case kFontHeading: size = &web.fontHdg; break;
    }
    const std::string s = size ? *size : std::string("3");
    std::string tag = "<font face=\"" + web.fontFace + "\" size=\"" + s + "\"";
    if (withColor) tag += " color=\"" + web.statTextColor + "\"";
    return tag + ">";
}

namespace {

// The include files' texts by path, held by the outermost include files run
// alive; null while none is.
std::map<std::string, std::string>* gIncludeTexts = nullptr;

// With no include files run alive the file is converted again on each call. During a run its text
// is kept by path, so a change to the file shows only after the run ends.
void WriteIncludeFile(std::FILE* f, const std::string& path) {
    if (!gIncludeTexts) {
        IncludeFileAsHtml(f, path.c_str());
        return;
    }
    auto it = gIncludeTexts->find(path);
    if (it == gIncludeTexts->end()) it = gIncludeTexts->emplace(path, IncludeFileHtmlText(path.c_str())).first;
    std::fputs(it->second.c_str(), f);
}

}  // namespace

// A run made inside another leaves the outer one's texts in use. The global points into this
// object, so the outermost run has to stay where it is and outlive the pages that use it.
HtmlIncludeFilesRun::HtmlIncludeFilesRun() {
    if (gIncludeTexts) return;
    gIncludeTexts = &texts_;
    outermost_ = true;
}

HtmlIncludeFilesRun::~HtmlIncludeFilesRun() {
    if (outermost_) gIncludeTexts = nullptr;
}

void WriteTopIncludeFile(std::FILE* f) { WriteIncludeFile(f, TopHtmlPath()); }

void WriteBotIncludeFile(std::FILE* f) { WriteIncludeFile(f, BotHtmlPath()); }

void WritePlayerPageHead(const MainWebSettings& web, std::FILE* f, const std::string& title, bool refresh) {
    std::fputs("<html>\n<head>\n", f);
    std::string shown = title;
    // title is HTML already and is not escaped here. A title bar shows no line breaks, so "A<br>B"
    // becomes "A -- B"; only the first "<br>" is replaced.
    const std::size_t br = shown.find("<br>");
    if (br != std::string::npos) shown.replace(br, 4, " -- ");
    std::fprintf(f, "<title>%s</title>\n", shown.c_str());
    if (refresh) {
        std::fputs("<meta http-equiv=\"refresh\" content=\"60\">\n", f);
        std::fputs("<meta http-equiv=\"expires\" content=\"Mon, 23 Jul 2001 14:49:25 GMT\">\n", f);
    }
    std::fprintf(f, "</head>\n<body %s>\n", web.body.c_str());
    std::fputs("\n", f);
    WriteTopIncludeFile(f);
    std::fputs("\n", f);
}

void WriteHtmlHead(const MainWebSettings& web, std::FILE* f, const std::string& title, bool refresh) {
    WritePlayerPageHead(web, f, title, refresh);
    std::fprintf(f, "<center>\n<h3>%s%s%s</h3>\n</center>\n", HtmlFontOpen(web, kFontHeading).c_str(), title.c_str(),
                 HtmlFontClose());
}

void WriteHtmlFoot(std::FILE* f) {
    WriteBotIncludeFile(f);
    std::fputs("<font face=verdana size=1>\n", f);
    std::fprintf(f, "Generated on %s\n", platform::ShortDateToday().c_str());
    std::fputs("</font>\n\n</body>\n</html>\n", f);
}

// Takes plain text and escapes it, unlike the page heads, whose title is HTML.
void WriteHtmlSectionBar(std::FILE* f, const std::string& title, bool centred) {
    std::fputs("<p>\n<table border=0 width=100%>\n", f);
    std::fprintf(f, "<tr bgcolor=\"cacaca\"><td align=%s><font face=verdana>\n", centred ? "center" : "left");
    std::fprintf(f, "<br>&nbsp;<b>%s<br>&nbsp;</b>\n", HtmlEscape(title).c_str());
    std::fputs("</font></td></tr>\n</table>\n", f);
}

void WriteLineSections(const Sport& sport, std::FILE* f, const std::function<void()>& singles,
                       const std::function<void()>& doubles) {
    auto section = [f](const std::function<void()>& write) {
        std::fputs("<p>\n", f);
        write();
        std::fputs("<br>\n", f);
    };
    if (sport.ShowsSingles()) section(singles);
    if (sport.ShowsDoubles()) section(doubles);
}

std::string HtmlPageTitle(const std::string& pageTitle) {
    std::string title = HtmlEscape(gDirectory.Heading);
    // Each part is escaped before the join; escaping the joined title would turn the "<br>" into
    // visible text.
    if (!pageTitle.empty()) title += "<br>" + HtmlEscape(pageTitle);
    return title;
}

// Turns an id into a file name: "Team A.1 " loses its end blank, is lowered and becomes
// "team_a_1". Different ids can give the same result, which PageName sorts out. A name still
// refused as a path component gets a leading underscore.
std::string SafePageName(const std::string& name) {
    std::string out = platform::AsciiLower(platform::TrimTrailingBlanks(name));
    for (char& c : out) {
        // Where char is signed, bytes from 128 up would be negative and count as control
        // characters without this cast.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127 || c == '/' || c == '\\' || c == ':' || c == '.' || c == ' ' || c == '@') c = '_';
    }
    if (!platform::IsSafePathComponent(out)) out = "_" + out;
    return out;
}

// base comes without ".htm". Bytes outside the listed characters are written as a percent sign and
// two hex digits: "a b" gives "a%20b.htm", the space being 0x20.
std::string PageHref(const std::string& base) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : base + ".htm") {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

std::string PageLinkAttr(const std::string& base) { return "href=\"" + PageHref(base) + "\""; }

HtmlSiteRun::HtmlSiteRun(std::string htmlDir) : dir_(std::move(htmlDir)) {}

HtmlSiteRun::~HtmlSiteRun() = default;

// Has to come before PageName hands out the same base; a name already taken keeps its owner.
void HtmlSiteRun::Reserve(const std::string& base) { byName_.emplace(base, "page " + base); }

// An owner seen before gets its first name back, so links and pages agree in whatever order they
// ask. If "match x" holds "x", then "team x" becomes "x-2" and a third owner "x-3".
std::string HtmlSiteRun::PageName(const std::string& owner, const std::string& base) {
    if (const auto kept = byOwner_.find(owner); kept != byOwner_.end()) return kept->second;
    std::string name = base;
    for (int n = 2; byName_.count(name); ++n) name = base + "-" + std::to_string(n);
    byName_.emplace(name, owner);
    byOwner_.emplace(owner, name);
    if (name != base) LeftOutRun::Note(LeftOutKind::kPage, owner + " as " + name + ".htm", base + ".htm was taken");
    return name;
}

// The "match " prefix keeps a match and a team with the same id apart as owners, and the trim
// makes a padded id the same owner as a bare one.
std::string MatchPageName(HtmlSiteRun& run, const std::string& id) {
    const std::string own = StrTrimRight(id);
    return run.PageName("match " + own, SafePageName(own));
}

std::string TeamPageName(HtmlSiteRun& run, const std::string& id) {
    const std::string own = StrTrimRight(id);
    return run.PageName("team " + own, SafePageName(own));
}

void HtmlSiteRun::Failed(const std::string& file, const std::string& why) {
    failed_.push_back(why.empty() ? PathInText(file) : PathInText(file) + " (" + why + ")");
}

std::string HtmlSiteRun::StatusText() const {
    if (failed_.empty()) return "Complete";
    std::string text = "Not written: ";
    for (std::size_t i = 0; i < failed_.size(); ++i) text += (i ? ", " : "") + failed_[i];
    return text;
}

void HtmlSiteRun::WriteTogether() {
    batch_ = std::make_unique<platform::SafeFileBatch>();
    // The folder is looked at once for the run's pages; a page that still
    // cannot be written there is named when it is put in place.
    folderReady_ = platform::FolderTakesFiles(dir_).empty();
}

void HtmlSiteRun::PutInPlace() {
    if (!batch_) return;
    std::set<std::string> notPlaced;
    for (const platform::SafeFileBatch::Failure& f : batch_->Commit()) {
        const std::string file = platform::NameOf(f.path);
        notPlaced.insert(file);
        Failed(file, f.error);
    }
    if (notPlaced.empty()) return;
    // Finish lists a page as written once the batch has accepted it, so pages that failed at the
    // commit must be taken out again here.
    written_.erase(std::remove_if(written_.begin(), written_.end(),
                                  [&](const std::string& file) { return notPlaced.count(file) > 0; }),
                   written_.end());
}

// file is the name with its ".htm", as HtmlPage reports it.
bool HtmlSiteRun::IsWritten(const std::string& file) const {
    return std::find(written_.begin(), written_.end(), file) != written_.end();
}

// update_ is built from name_, so name_ must be declared ahead of it in the class.
HtmlPage::HtmlPage(HtmlSiteRun& run, const std::string& base)
    : run_(run), name_(base + ".htm"), update_(platform::JoinPath(run.dir(), name_), run.FolderReady()) {}

HtmlPage::~HtmlPage() { Finish(); }

// Only the first call does the work. A later one returns false even if the page was written, and
// the destructor's call then changes nothing.
bool HtmlPage::Finish() {
    if (finished_) return false;
    finished_ = true;
    if (update_.file() && update_.commit(run_.batch())) {
        run_.Written(name_);
        return true;
    }
    // A page whose file never opened also ends here, so a writer that returns early still has its
    // page listed as failed.
    run_.Failed(name_, update_.error());
    return false;
}

void ShowHtmlProgress(const MainOptions& options, const std::string& text) { options.ShowStatus(text); }
