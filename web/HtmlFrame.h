// The frame every page of the web sites shares: font tags from the web
// settings, the head with the page title, the top and bottom include files
// and the "Generated on" line, the grey section bar; and how a page file is
// named, linked and written.
//
// Text rules: data values (names, sites, notes, descriptions, labels) go
// through HtmlEscape (common/HtmlText.h); the tailoring settings and the
// include files are the user's own HTML and are written as they stand.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "match/Sport.h"
#include "platform/core/Files.h"

struct MainOptions;
struct MainWebSettings;

// Size classes of the font tags.
enum HtmlFontClass : int { kFontSmall = 1, kFontMedium = 2, kFontLarge = 3, kFontHeading = 4 };

// "<font face=\"F\" size=\"S\">", or with colour "... color=\"C\">" with the
// statistics text colour; a number outside the classes takes size "3".
std::string HtmlFontOpen(const MainWebSettings& web, HtmlFontClass sizeClass, bool withColor = false);
inline const char* HtmlFontClose() { return "</font>"; }

// Head of a page: "<html>", the title (its first "<br>" shown as " -- "),
// the refresh lines when asked for, the body tag, the top include file and
// the centred heading. title is HTML: its parts escaped, joined by "<br>".
void WriteHtmlHead(const MainWebSettings& web, std::FILE* file, const std::string& title, bool refresh = false);
// The same head without the centred heading: the head of a player's own
// page.
void WritePlayerPageHead(const MainWebSettings& web, std::FILE* file, const std::string& title, bool refresh = false);
// Bottom include file, "Generated on" with today's short date, end of page.
void WriteHtmlFoot(std::FILE* file);
// A grey full-width heading bar; title is data (escaped here).
void WriteHtmlSectionBar(std::FILE* file, const std::string& title, bool centred);
// The singles and doubles sections of a match's page, those the sport shows,
// each written by its writer between "<p>" and "<br>".
void WriteLineSections(const Sport& sport, std::FILE* file, const std::function<void()>& singles,
                       const std::function<void()>& doubles);
// Page title: the directory heading, "<br>" and the page's own title, each
// escaped; the heading alone when pageTitle is empty.
std::string HtmlPageTitle(const std::string& pageTitle);

// ---- Page names

// The file base name of a page whose name comes from data (a match id, a
// player): trailing blanks removed, ASCII letters in lower case; "/", "\\",
// ":", ".", "@", blanks, control characters (bytes below 32) and DEL (127)
// become "_", so the name passes the path check and cannot leave the web
// folder; a name still refused (empty, a reserved name) gets a leading "_".
std::string SafePageName(const std::string& name);
// The href of a page of the web folder: base + ".htm", percent-encoded
// except for letters, digits and "-_.~".
std::string PageHref(const std::string& base);
// "href=\"...\"" for the page.
std::string PageLinkAttr(const std::string& base);

// ---- Writing pages

// The pages of one site run: which were written and which could not be, and
// the file name of each. Within a run no two pages share a file name: a
// page of data (a match, a team, a player) whose name another page of the
// run has taken already (a fixed page such as the index, another match or
// team) gets the first free name with "-2", "-3", ... added, its links
// follow it, and the run notes the new name (LeftOutRun) to name it at its
// end. The page-name functions below take the run that names the page.
class HtmlSiteRun {
public:
    explicit HtmlSiteRun(std::string htmlDir);
    ~HtmlSiteRun();
    HtmlSiteRun(const HtmlSiteRun&) = delete;
    HtmlSiteRun& operator=(const HtmlSiteRun&) = delete;
    const std::string& dir() const { return dir_; }
    // Keeps base for a fixed page of the run: no page of data gets it.
    void Reserve(const std::string& base);
    // The base name of the page of owner ("match M.1", "team ALD"), wanted
    // under base: base when no other page of the run has it, else the first
    // free name with a suffix. An owner keeps the name it got first.
    std::string PageName(const std::string& owner, const std::string& base);
    void Written(const std::string& file) { written_.push_back(file); }
    void Failed(const std::string& file, const std::string& why);
    const std::vector<std::string>& written() const { return written_; }
    const std::vector<std::string>& failed() const { return failed_; }
    bool Complete() const { return failed_.empty(); }
    // "Complete", or "Not written: a.htm (why), b.htm (why)".
    std::string StatusText() const;

    // From now on the pages of the run that must be written go in place
    // together, at PutInPlace(): each page's bytes go into its temporary
    // file at once, and one sync of the file system makes all of them last
    // before they are renamed, instead of a sync per page. A page counts as
    // written until PutInPlace() says otherwise.
    void WriteTogether();
    platform::SafeFileBatch* batch() const { return batch_.get(); }
    // Puts the pages waiting in the run in place; one that could not be put
    // in place moves from the written pages to the failed ones (its old
    // page stays). Pages still waiting when the run ends are dropped.
    void PutInPlace();
    bool IsWritten(const std::string& file) const;
    // True when the run found its folder ready for new pages once, for all
    // of them (pages written together).
    bool FolderReady() const { return folderReady_; }

private:
    std::string dir_;
    std::vector<std::string> written_;
    std::vector<std::string> failed_;
    std::map<std::string, std::string> byName_;  // page base -> its owner
    std::map<std::string, std::string> byOwner_;  // owner -> its page base
    std::unique_ptr<platform::SafeFileBatch> batch_;
    bool folderReady_ = false;
};

// The page base of match id's box score, and of conference team id's page:
// SafePageName of the id, as run names it.
std::string MatchPageName(HtmlSiteRun& run, const std::string& id);
std::string TeamPageName(HtmlSiteRun& run, const std::string& id);

// One page of a run, made in memory and put in place by Finish through a
// temporary file beside its name, so a browser never sees half a page and a
// failed write leaves the old page as it was. A page whose bytes are those
// of the page in place leaves that one as it is.
class HtmlPage {
public:
    // base: the page's safe base name (".htm" is added).
    HtmlPage(HtmlSiteRun& run, const std::string& base);
    ~HtmlPage();
    HtmlPage(const HtmlPage&) = delete;
    HtmlPage& operator=(const HtmlPage&) = delete;

    // The stream to write into; nullptr when the page could not be created.
    std::FILE* file() const { return update_.file(); }
    explicit operator bool() const { return file() != nullptr; }
    // Puts the page in place and records it in the run as written or not;
    // true when written whole. Called at most once (the destructor calls it).
    bool Finish();

private:
    HtmlSiteRun& run_;
    std::string name_;
    platform::TextFileUpdate update_;
    bool finished_ = false;
};

// While one is alive, the top and bottom include files are read once, at
// their first page, and every later page of the run takes the same text: a
// site run writes them into each of its pages. Nested runs share the
// outermost one's texts.
class HtmlIncludeFilesRun {
public:
    HtmlIncludeFilesRun();
    ~HtmlIncludeFilesRun();
    HtmlIncludeFilesRun(const HtmlIncludeFilesRun&) = delete;
    HtmlIncludeFilesRun& operator=(const HtmlIncludeFilesRun&) = delete;

private:
    std::map<std::string, std::string> texts_;  // by path; only the outermost run's is used
    bool outermost_ = false;
};

// The top and bottom include files into a page: the texts the include files
// run keeps while one is alive, else the files as they are now.
void WriteTopIncludeFile(std::FILE* file);
void WriteBotIncludeFile(std::FILE* file);

// The status line the options name (pending events run after the text).
void ShowHtmlProgress(const MainOptions& options, const std::string& text);
