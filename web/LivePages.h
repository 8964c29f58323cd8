// The live update page "xlive.htm" in the start directory's "live" folder:
// the state of a dual match or a tournament while it is played, rewritten
// whole at each press of a live button and reloaded by the browser every 60
// seconds.
//
// The body writers pass the match being written and the page's options to
// the parts of the body (LivePageBody). Every data value (names, sites,
// notes, rounds, logo values) is escaped as on the team web site.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>

#include "season/MainOptions.h"

class MoxtnGame;

// "<start directory>/live" and "<start directory>/live/xlive.htm".
std::string LiveFolder();
std::string LivePagePath();

// What the window says about the page: whether "Final" is ticked, and the
// logos its edits show (a dual match's scoreboard; blank for none).
struct LivePageOptions {
    bool final = false;
    MainWebSettings web;  // the fonts, colours and table of the page
    std::string homeLogo;
    std::string visLogo;
};

// Writes the whole page (head with the 60-second refresh, the body of a
// dual match or of a tournament, foot) through a temporary file put in place
// whole. False when it could not be written (no live folder, disk full;
// error, when given, says why).
[[nodiscard]] bool WriteLiveUpdatePage(MoxtnGame& match, const LivePageOptions& options, std::string* error = nullptr);

// The match one body is written from and what the window says about the
// page; the body writers below make it and pass it to the parts.
struct LivePageBody {
    MoxtnGame& match;
    const LivePageOptions& options;
};

// ---- The body of a dual match's page

// Date and site, status, scoreboard, the singles and doubles line tables and
// the notes; always true.
[[nodiscard]] bool WriteLiveMatchUpdateBody(MoxtnGame& match, std::FILE* file, const LivePageOptions& options);
void WriteLiveScoreboard(const LivePageBody& body, std::FILE* file);
void WriteLiveSinglesTables(const LivePageBody& body, std::FILE* file);
void WriteLiveDoublesTables(const LivePageBody& body, std::FILE* file);
void WriteLiveMatchNotes(const LivePageBody& body, std::FILE* file);

// The live team score, index 0 the visitor, 1 the home team: a line counts
// once it is decided, by an order of finish or by a result code that ends it
// (won by default, forfeit, walkover or retirement), from its set cells
// alone (not the stored team score).
void ComputeLiveTeamScore(const MoxtnGame& match, int (&score)[2]);
// The score the scoreboard shows: the live team score while the match is
// played; once it is final, the match's own team score (the one saved with
// it, which the box score and the season reports show).
void LiveScoreboardScore(const MoxtnGame& match, bool final, int (&score)[2]);

// ---- The body of a tournament's page

// Date and site, status (with the local date and time while not final), the
// singles and doubles result lines under their headings and the notes;
// always true.
[[nodiscard]] bool WriteLiveTournamentUpdateBody(MoxtnGame& match, std::FILE* file, const LivePageOptions& options);
void WriteLiveTournamentSingles(const LivePageBody& body, std::FILE* file);
void WriteLiveTournamentDoubles(const LivePageBody& body, std::FILE* file);
void WriteLiveTournamentNotes(const LivePageBody& body, std::FILE* file);
// "Live Match Update<br>m/d/yyyy - h:mm a.m. local time" for the given local
// time.
std::string LiveTournamentStatus(const std::tm& now);
