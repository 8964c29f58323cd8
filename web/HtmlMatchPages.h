// The bodies of the web page of one match: the box score of a dual match and
// the results of a tournament. The site writers open the page and write its
// head and foot around them.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

class MoxtnGame;
class HtmlSiteRun;
struct GamesListEntry;
struct MainWebSettings;

// The match one page body is written from and the web settings it is
// written with; the body writers below make it and pass it to its parts.
struct MatchPageBody {
    const MainWebSettings& web;
    MoxtnGame& match;
};

// Headline, date and site, the singles and doubles tables and the notes
// table of a dual match; always true.
[[nodiscard]] bool WriteDualBoxScoreHtml(const MainWebSettings& web, MoxtnGame& match, std::FILE* file);
void WriteBoxScoreHeadline(const MatchPageBody& body, std::FILE* file);
void WriteBoxScoreSinglesTable(const MatchPageBody& body, std::FILE* file);
void WriteBoxScoreDoublesTable(const MatchPageBody& body, std::FILE* file);
void WriteBoxScoreNotesTable(const MatchPageBody& body, std::FILE* file);

// Name, date and site, the singles and doubles tables (every heading and
// result line of every team) and the notes table of a tournament; always
// true.
[[nodiscard]] bool WriteTournamentResultsHtml(const MainWebSettings& web, MoxtnGame& match, std::FILE* file);
void WriteTournamentSinglesHtml(const MatchPageBody& body, std::FILE* file);
void WriteTournamentDoublesHtml(const MatchPageBody& body, std::FILE* file);
void WriteTournamentNotesHtml(const MatchPageBody& body, std::FILE* file);

// The page base.htm of one match in a site run: head with title, the box
// score of a dual match or the results of a tournament, foot. Each site
// passes its own head and foot writers. Nothing when the page cannot be
// opened (the run names it).
using MatchPageHead = std::function<void(std::FILE*, const std::string& title)>;
using MatchPageFoot = std::function<void(std::FILE*)>;
void WriteMatchPageHtml(const MainWebSettings& web, HtmlSiteRun& pages, const std::string& base, MoxtnGame& match,
                        const std::string& title, const MatchPageHead& head, const MatchPageFoot& foot);

// Calls each(entry, match) for the matches of the season's games list, newest
// first, each loaded for the run in progress. A match that does not read to
// its end (its file missing or damaged, or its id naming no file) gets no
// call and so no page: the run names it instead (LoadWholeMatchOfRun).
using SiteMatch = std::function<void(const GamesListEntry& entry, MoxtnGame& match)>;
void ForEachMatchOfSite(const SiteMatch& each);
