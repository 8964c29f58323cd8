// Records of a compiled season: the team's tallies by category, site and
// result, one record per player and one per doubles pair.
//
// Every record is a flat fixed-size value (counters are 32-bit, texts are
// terminated byte arrays of Windows-1252 text), so the season's lists keep
// them as owned byte copies and the sorts reorder them in place.
#pragma once

#include <cstdint>

#include "match/MatchRecords.h"
#include "season/TeamsList.h"

// Result of one match for one side.
enum MatchResult : int { kResultWon = 0, kResultLost = 1, kResultTied = 2, kResultUnplayed = 3 };

// Site of a match for one side; kSiteAll is the tallies' "all sites" column.
enum MatchSite : int { kSiteAll = 0, kSiteHome = 1, kSiteAway = 2, kSiteNeutral = 3 };

// Categories of the team tallies. The last three keep site kSiteAll only.
enum TallyCategory : int {
    kTallyAll = 0,
    kTallyConference = 1,
    kTallyNonConference = 2,
    kTallyRegional = 3,
    kTallyVsNatRanked = 4,
    kTallyVsRegRanked = 5,
};

constexpr int kTallyCategories = 6;
constexpr int kTallySites = 4;
constexpr int kTallyResults = 4;
constexpr int kTallyCells = 96;  // 16 per category

// The team's record: cell (category k, site s, result r) at 16k + 4s + r.
// The layout is shared with the conference team table and the season file.
struct TeamTallies {
    std::int32_t cells[kTallyCells];

    static constexpr int Index(int category, int site, int result) { return 16 * category + 4 * site + result; }
    std::int32_t& At(int category, int site, int result) { return cells[Index(category, site, result)]; }
    std::int32_t At(int category, int site, int result) const { return cells[Index(category, site, result)]; }
};

// Won and lost counts (against ranked opponents).
struct WonLost {
    std::int32_t won;
    std::int32_t lost;
};

constexpr int kSeasonSinglesSlots = 11;  // 0 overall, 1-10 by position
constexpr int kSeasonDoublesSlots = 7;  // 0 overall, 1-6 by position
constexpr int kLastResults = 10;

// One player's season or career statistics; also the team's "Totals".
struct SeasonPlayerRecord {
    char label[11];  // season label; "Totals" in career totals
    char teamId[9];
    char name[21];  // as first met
    char uni[4];
    char pos[9];
    char pos2[9];
    char code[9];
    char year[7];  // class
    std::int32_t mp;  // matches played
    std::int32_t singlesMatches;
    std::int32_t doublesMatches;
    WltCount singles[kSeasonSinglesSlots];
    WltCount doubles[kSeasonDoublesSlots];
    WltCount singlesTour;  // tournaments and individual-only matches
    WltCount doublesTour;
    WonLost singlesVsNat;
    WonLost singlesVsReg;
    WonLost doublesVsNat;
    WonLost doublesVsReg;
    WltCount confSingles;
    WltCount confDoubles;
    std::int32_t streak;  // +n wins in a row, -n losses in a row
    char last10[kLastResults];  // oldest first: 'W', 'L' or ' '; zero bytes until filled
};

// Adds every won-lost-tied count of a player's record into a total: overall
// and by position, singles and doubles, tournaments and conference. Counts
// read from a file may be any int, so each sum stops at the ends of the int
// range. Matches played and the other counts are left to the caller.
void AddWonLostCounts(SeasonPlayerRecord& total, const SeasonPlayerRecord& r);
// Adds one won-lost-tied count into another, each sum stopping at the ends
// of the int range.
void AddWltCount(WltCount& to, const WltCount& from);

// One doubles pair's statistics.
struct DoublesPairRecord {
    char teamId[9];
    char nameA[21];  // the partner whose name sorts first
    char nameB[21];
    WltCount doubles[kSeasonDoublesSlots];
    WltCount doublesTour;
    WonLost doublesVsNat;
    WonLost doublesVsReg;
    WltCount confDoubles;
    std::int32_t streak;
    char last10[kLastResults];
};

// Adds one line result to a streak: a win extends a run of wins or starts
// one at +1, a loss likewise towards -1; anything else leaves it.
void AddStreakResult(std::int32_t& streak, MatchResult result);
// Shifts the last-ten results one cell towards the oldest and puts the
// newest in the last cell: 'W' for a win, 'L' for a loss, ' ' otherwise.
void PushLastResult(char (&last10)[kLastResults], MatchResult result);

// One team of the conference table: the team and a copy of its tallies.
struct ConferenceTeamSummary {
    TeamRecord team;
    TeamTallies tallies;
};
