// Web output: the team and conference web sites and the live update pages.
// The writers take the main window's options, the seasons and the matches;
// they know no window: what they need of it comes through the hooks.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class MoxtnGame;
class MoxtnSeason;
struct MainOptions;

// What a site run asks of the main window. An unset hook does nothing (a
// question is answered No).
struct TeamSiteHooks {
    // A Yes/No question; 6 for Yes, 7 for No.
    std::function<int(const std::string& text, const std::string& caption)> askYesNo;
    // Switches the career set to "MENS" or "WOMENS" as the career buttons do.
    std::function<void(const std::string& gender)> switchCareer;
    // Reads the career files again, lists the career players and selects
    // every one of them, as the career tab's "Select all" does; the options'
    // career player lists follow.
    std::function<void()> reloadCareer;
};

// What a team site run did.
struct TeamSiteResult {
    bool indexWritten = false;  // false: nothing was written
    std::vector<std::string> written;  // page files, in the order written
    std::vector<std::string> failed;  // page files not written, with why
    // "Complete" when every page was written and nothing was left out, else
    // "Not written: ..." and what the run left out, renamed or could not
    // read (LeftOutList::EndText): "Complete, 1 match left out: ...".
    std::string status;
    bool Complete() const { return indexWritten && failed.empty(); }
};

// Team web site of the directory's current team (options.optionsTeam) in
// the web folder (options.htmlDir): the index "teamstat.htm", the schedule
// pages, the roster page when asked for and one page per qualifying match.
// Every page counts all matches but the conference-only statistics, which
// count conference matches, whatever options.includeMode says; the options
// are left as they are. Every page is written through a temporary file and
// put in place whole; a page that cannot be written is skipped and named in
// the result.
[[nodiscard]] TeamSiteResult GenerateTeamHtml(const MainOptions& options, MoxtnSeason& season,
                                              const TeamSiteHooks& hooks = {});

// What a site run did; the conference site reports as the team site does.
using ConferenceSiteResult = TeamSiteResult;

// Conference web site in the web folder (options.htmlDir) from the
// Conference tab's settings: the index "confstat.htm" with the standings and
// the overall and conference-only leaders, one page per match of the master
// games list and one per conference team. The standings and overall
// leaders count all matches, the conference-only leaders conference
// matches, the team pages and the conference season left built count
// options.includeMode; no page shows the career column. The options are left
// as they are. Pages are written through temporary files; one that cannot be
// written is skipped and named in the result.
[[nodiscard]] ConferenceSiteResult GenerateConferenceHtml(const MainOptions& options, MoxtnSeason& confSeason);
// Season statistics tables (mode 0, compiled from the match files) or a
// whole page of a career season file as read (mode 1); false when file is
// null.
[[nodiscard]] bool WriteSeasonStatsHtml(const MainOptions& options, MoxtnSeason& season, std::FILE* file,
                                        int withRecordLines, int mode);
