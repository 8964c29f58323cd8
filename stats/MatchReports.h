// The reports of one match: its box score (a tournament's results for a
// tournament), the compact result block of a match that the season box
// scores embed, and the pre-match information.
//
// The report writers themselves (WriteBoxScore, WriteTournamentBoxScore,
// WritePreMatchReport) are declared with the other report writers in
// stats/Season.h.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "match/MatchRecords.h"

class MoxtnGame;
class ReportOut;
struct MainOptions;

// The compact singles and doubles lines of a match written into an open
// file: HTML when html is set, else report XML when the viewer is used,
// else report markup. The venue boxes of the main window choose the
// sections. Returns the number of lines counted (result lines, and in
// report XML and HTML also the section headings). A tournament gives the
// season team's lines (WriteTournamentResultsFragment).
[[nodiscard]] int WriteMatchResultsBlock(const MainOptions& options, MoxtnGame& match, std::FILE* file, bool html);
// The season team's lines of a tournament, under their headings.
[[nodiscard]] int WriteTournamentResultsFragment(const MainOptions& options, MoxtnGame& match, std::FILE* file,
                                                 bool html);

// Heading lines plus result lines of a tournament's singles and doubles
// tables (all teams).
int CountTournamentSinglesRows(const MoxtnGame& match);
int CountTournamentDoublesRows(const MoxtnGame& match);

// Lines per inch the tournament results carry from one run to the next:
// 6 at program start. Tests put it back with the reset.
int TournamentLinesPerInch();
void ResetTournamentReportState();

// The one-line team result of a dual match: the leading team and score
// first ("[Suspended]" added), or "home vs visitor" for individual play only.
std::string BoxTitleText(const MoxtnGame& match);
// The title lines of a match's report: "<sport> Match <what>", the teams,
// date and place, and the arena in brackets when there is one.
std::vector<std::string> MatchTitleLines(const MoxtnGame& match, const std::string& what);
// "Match Notes:", then each note of the box score's notes, as lines of data.
void WriteMatchNotes(ReportOut& out, const MoxtnGame& match);

// The text of dual line n (singles 1 to 10, doubles 1 to 6) as the box score
// writes it: "n. winner def. loser" and the score, or "n. visitor vs. home"
// when undecided (decided tells which). Empty for a line with a blank uni.
std::string DualSinglesLineText(MoxtnGame& match, int n, bool& decided);
std::string DualDoublesLineText(MoxtnGame& match, int n, bool& decided);

// A tournament line's result without its label: "winner (team) def. loser
// (team)" and the score part, or "visitor (team) vs. home (team)" when
// undecided (decided tells which).
std::string TournamentLineText(MoxtnGame& match, const SinglesLineRecord& line, bool& decided);
std::string TournamentLineText(MoxtnGame& match, const DoublesLineRecord& line, bool& decided);
// A heading line (label "-"); a result line (every name filled, not a
// heading).
bool IsTournamentHeadingLine(const SinglesLineRecord& line);
bool IsTournamentHeadingLine(const DoublesLineRecord& line);
bool IsTournamentResultLine(const SinglesLineRecord& line);
bool IsTournamentResultLine(const DoublesLineRecord& line);
