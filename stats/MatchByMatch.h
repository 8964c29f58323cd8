// The line rules of the match-by-match reports and pages: the status letter
// and the position cell of a team's line, which lines of a match a player
// gets in the individual tables, and the values of one such line. The values
// are built once, apart from any output form; each form (report markup,
// tab-separated lines, report XML, HTML) lays them out with the text helpers
// below.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "match/MatchRecords.h"
#include "stats/LineOutcome.h"

class MoxtnGame;
struct SetCode;
class MoxtnSeason;
class Sport;

// ---- Team lines

// A position of the team table: "W" when the side won the line, else "L"
// when it lost it, else "" when the status code leaves the line unfinished
// ("u") and "." otherwise; then the status code's letter ("" for none). The
// status code is the line's first code (FirstSetCode: visitor's sets 1 to 5,
// then the home side's), nullptr for none.
std::string TeamPositionCell(const WltCount& counts, const SetCode* status);
// The singles (doubles) position cell p (1-based) of side's team totals.
std::string TeamSinglesCell(const MoxtnGame& match, int side, int flight);
std::string TeamDoublesCell(const MoxtnGame& match, int side, int flight);

// ---- Values shared by the rows

// The schedule note, "%" for a region match, "*" for a conference match
// (trailing blanks removed after each).
std::string MatchMarks(const MoxtnGame& match);
// "vs" for a neutral site, "at" away, "" at home (a MatchSite).
const char* SiteWord(int site);
// The date made to fit width: longer than width it is cut at its first
// comma; still longer, its first three characters, a blank and what follows
// its first blank (a text without a blank stays). Cut at width, trailing
// blanks removed. ("September 18, 2021": "Sep 18" at 9, "September 18" at
// 12.) The tab-separated forms pass 12 whatever the column.
std::string ShortenMatchDate(const std::string& date, int width);
std::string ShortenMatchDate(const MoxtnGame& match, int width);

// ---- Individual lines

// True when the two names are one player of the season (SameSeasonPlayerName,
// common/PersonNames.h); blank names are nobody.
bool SamePlayerName(const std::string& a, const std::string& b);

// One line of a player's table.
struct IndivLineRef {
    int index = 0;  // into match.singles or match.doubles
    int ownSide = 0;
    char result = '-';  // 'W', 'L', 'T', or '-' without a decision
    std::string playerUni;  // dual: the player's uni in the line-up
};

// The lines of the match that player gets in the singles (doubles) table,
// in line order. flights: the positions of a dual match looked at (6 or 10
// singles, 3 or 6 doubles).
//  - Dual match (side 0 or 1): the line-up entries of side that are the
//    player (SamePlayerName) and played; each flight at which an entry has a
//    won, lost or tied count gives that flight's line.
//  - Tournament (whatever side): every line whose first set holds no code
//    that credits no player on either side (FirstSetCreditsPlayers, not the
//    tallies' every-cell rule), for each side whose team id is the season's
//    and whose typed name (doubles: either) is the player.
// A dual match on no side of the team gives nothing.
std::vector<IndivLineRef> FindIndividualLines(const MoxtnSeason& season, MoxtnGame& match, int side,
                                              const std::string& player, bool doubles, int flights);

// The same lines for every player of the team at once, for a walk over the
// season that fills every player's table: each line with the player it is
// found for (the name as the line or line-up holds it) and that player's
// key (IndivPlayerKey). The lines of a key come in the order
// FindIndividualLines gives them for any player of that key.
struct IndivPlayerLine {
    std::string player;
    std::string key;
    IndivLineRef ref;
};
std::vector<IndivPlayerLine> FindEveryPlayersLines(const MoxtnSeason& season, MoxtnGame& match, int side, bool doubles,
                                                   int flights);
// The key of a player's lines: the season player key of the name
// (SeasonPlayerKey); "" for a blank name, which is nobody.
std::string IndivPlayerKey(std::string_view name);

// How the position of a line reads.
enum class IndivPosition {
    kNone,  // a tournament line without round text
    kText,  // the round or position text, 3 characters or more
    kShort,  // a text shorter than 3 characters, written after "t-"
    kFlight,  // the flight number
    kExtra,  // beach-volleyball doubles flight 6
};

// The values of one line before a form lays them out.
struct IndivLineValues {
    bool tournament = false;
    bool doubles = false;
    bool played = true;  // a dual match not marked played shows its first columns only
    bool home = false;  // a dual home match: some forms write the school in capitals
    std::string marks;
    std::string date;  // the match's date text as stored
    std::string siteWord;  // dual "", "at", "vs"; tournament "vs"
    std::string school;  // opponent's rank prefix and name, or the tournament team
    std::string tourOpp;  // an individual-only dual match's school of the line, else ""
    IndivPosition position = IndivPosition::kNone;
    std::string positionText;
    int flight = 0;
    std::vector<std::string> opponents;  // the opposing player, or the pair
    int oppNat = 0, oppReg = 0;  // the opposing side's line ranks
    int ownNat = 0, ownReg = 0;
    char result = '-';
    int ownSets[kSetsPerLine]{}, otherSets[kSetsPerLine]{};
    int ownTies[kSetsPerLine]{}, otherTies[kSetsPerLine]{};
    std::string partner;  // doubles
};

// Builds the values of a line found by FindIndividualLines for player; the
// sport (the season's) tells the extra line.
IndivLineValues BuildIndividualLine(const MoxtnSeason& season, MoxtnGame& match, int side, const std::string& player,
                                    bool doubles, const IndivLineRef& ref, const Sport& sport);

// The school: the line's own school text of an individual-only match when
// it has one; else the school, in capitals for a home match when upperHome,
// with the site word and a blank in front for a dual doubles line when
// sitePrefix.
std::string IndivSchoolText(const IndivLineValues& v, bool upperHome, bool sitePrefix);
// The position: shortFormat (one %s, the first two characters) for a
// short text, flightFormat (one %i) for a flight number, extraText for
// beach-volleyball flight 6, the text itself, or "".
std::string IndivPositionText(const IndivLineValues& v, const char* shortFormat, const char* flightFormat,
                              const char* extraText);
// The opposing player or the pair joined by joiner; with ranks, " (n/r)"
// when either of the opposing side's line ranks is entered ("-" for one
// that is not).
std::string IndivOpponentText(const IndivLineValues& v, const char* joiner, bool withRanks);
// "Won  ", "Lost " or "-    ".
const char* IndivResultText(char result);
// Each set with a value on either side, ", " before every set after the
// first position, from the player's side as SetScoreText writes it (the
// set words in length).
std::string IndivScoreText(const IndivLineValues& v, SetWordLength length);
// A pair of ranks: natFormat (one %i) or natNone, then regFormat or
// regNone.
std::string RankPairText(int nat, int reg, const char* natFormat, const char* natNone, const char* regFormat,
                         const char* regNone);
