// The conference season: every conference team's season compiled into one
// season of players and pairs, the table of team summaries and the division
// names; the divisions files of the season directory; and the selection
// rules of the standings and the individual leaders, which the conference
// report and the conference web site both follow.
#pragma once

#include <string>
#include <vector>

#include "match/Sport.h"
#include "platform/core/FileAsRead.h"
#include "season/ListFiles.h"
#include "season/TeamsList.h"
#include "stats/Season.h"

// Division names: the lines of "divs.txt", in file order. Division n
// (from 1) is line n; no lines means no divisions.
extern GalList gConfDivisions;

// Compiles the season of every conference team of the teams list (in list
// order, under the options' include mode) in gSeason, appends copies of its
// player and pair records to season, a summary of the team to gConfTeams,
// and reads the division names into gConfDivisions. Each team's name goes
// to the status line while it is compiled. A team id listed again counts
// once, as its first entry; it, a teams list and a "divs.txt" that could not
// be read whole are noted in the run in progress (LeftOutRun).
void BuildConferenceSeason(const MainOptions& options, MoxtnSeason& season);

// ---- Divisions files (in the season directory)

// "divs.txt" and "div" + n + ".txt".
std::string DivisionsFilePath();
std::string DivisionTeamsFilePath(int division);

// The entries of a divisions file as the reader takes them: one a line,
// line ends removed, right-trimmed, at most 510 bytes an entry; a missing
// file gives none. False when the file could not be read whole, with
// *damage (when given) naming it and why: a file cut short (its last line
// has no line end, which every writer of these files gives it), one holding
// a zero byte or a line longer than an entry, or one the reader refuses (not
// a regular file, larger than kMaxListFileBytes). The entries before the
// damage are kept. asRead (when given) tells what was read, for the save.
bool ReadConferenceListFile(const std::string& path, std::vector<std::string>& lines, ListDamage* damage = nullptr,
                            platform::FileAsRead* asRead = nullptr);
// Reads the division names of "divs.txt" into gConfDivisions again.
void ReadConferenceDivisions();
// Why the division names in gConfDivisions are not all of "divs.txt": the
// file could not be read whole when they were read (it is then never
// written over); nothing when it could.
const ListDamage& ConferenceDivisionsDamage();
// The team ids of a division as the standings take them: the lines of its
// file that can name a file (the id path check); the others are left out
// and logged. A missing file gives none; a file that could not be read
// whole gives the ids before the damage and is noted in the run in progress.
std::vector<std::string> DivisionMembers(int division);

// Writes the lines (each with a CR LF end, SaveTextLines) through a
// temporary file renamed over the old one: a failed write keeps the old file
// and says why. asRead is what was read of the file (NothingReadAt for a new
// one): nothing is written over a file changed since it was read (saved by
// another program or window): false, *changed (when given) set, and error
// says so and that the change is to be made again; after a write asRead
// describes the file written.
[[nodiscard]] bool WriteConferenceListFile(const std::string& path, const std::vector<std::string>& lines,
                                           std::string* error, platform::FileAsRead& asRead, bool* changed = nullptr);
// The edited division names: each line trimmed of blanks and control
// characters at both ends, empty ones dropped.
std::vector<std::string> CleanDivisionNames(const std::vector<std::string>& editedLines);
// The refusal of a save over a divisions file that could not be read whole:
// "Could not save <path>: <file> could not be read to its end, so it is not
// written over (...)."
std::string DivisionsNotWrittenText(const std::string& path, const ListDamage& damage);
// Replaces gConfDivisions with names and writes "divs.txt"; the list keeps
// the names also when the write fails. Names edited from a "divs.txt" that
// could not be read whole (ConferenceDivisionsDamage) are refused: false,
// with *error saying why, the list and the file as they were; so are names
// edited from a "divs.txt" changed since it was read, which is then read
// into the list again.
[[nodiscard]] bool SaveConferenceDivisions(const std::vector<std::string>& names, std::string* error);
// The team id of a line of the conference teams list ("%-8s %s"): its first
// 8 characters, right-trimmed.
std::string ConferenceTeamLineId(const std::string& line);
// "%-8s %s" with the team's id and name.
std::string ConferenceTeamLine(const TeamRecord& team);

// ---- Standings

// The divisions the standings are written for: 1 to the number of division
// names, or the single pseudo-division 0 (all teams) when there are none.
std::vector<int> StandingsDivisions();
// The name of a division: line d of gConfDivisions; empty for 0.
std::string DivisionName(int division);
// Sorts gConfTeams into standings order and returns the teams of division
// (all of them for 0), in that order.
std::vector<const ConferenceTeamSummary*> DivisionStandings(int division);
// The conference label of the standings: the abbreviation, or "Conference"
// when it is blank.
std::string ConferenceColumnLabel(const std::string& abbreviation);
// A team's won and lost in the standings: its conference matches
// (kTallyConference) or all its matches (kTallyAll); ties are not counted.
WltCount StandingsRecord(const ConferenceTeamSummary& entry, int category);

// ---- Individual leaders

// Rows and minimum decisions of the leaders tables (the main window's
// leader edits read as numbers).
struct LeaderLimits {
    int singlesEntries = 0;
    int singlesMin = 0;
    int doublesEntries = 0;
    int doublesMin = 0;
};
// The four leader limits of the options' conference settings.
LeaderLimits CurrentLeaderLimits(const MainOptions& options);

// The positions of the singles and doubles tables of a sport: 0 (all) and
// each position it plays; none for a kind of line it does not show.
std::vector<int> SinglesLeaderPositions(const Sport& sport);
std::vector<int> DoublesLeaderPositions(const Sport& sport);
// "ALL SINGLES LEADERS", "#1 SINGLES LEADERS", ... and the same for doubles.
std::string LeadersTitle(int position, bool doubles);

// The players (pairs) of season in leaders order at position (0 overall):
// sorted by winning percentage there, more wins first among equals; at most
// entries rows, each with at least minimum decisions (won plus lost; ties
// are none). Sorts the season's list in place.
std::vector<const SeasonPlayerRecord*> SelectSinglesLeaders(MoxtnSeason& season, int position, int entries,
                                                            int minimum);
std::vector<const DoublesPairRecord*> SelectDoublesLeaders(MoxtnSeason& season, int position, int entries, int minimum);
// "%s-%s" name and team id; "%s/%s-%s" for a pair.
std::string LeaderLabel(const SeasonPlayerRecord& player);
std::string LeaderLabel(const DoublesPairRecord& pair);
