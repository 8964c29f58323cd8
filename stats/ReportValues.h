// Values the statistics reports print in several places: records, won-lost
// texts, percentages, result and streak marks, shortened dates and the
// opponent of a match.
#pragma once

#include <string>

#include "common/Percent.h"
#include "match/MatchRecords.h"
#include "stats/SeasonRecords.h"

class MoxtnGame;

// "%i-%i-%i" when there are ties, else "%i-%i".
std::string RecordText(const WltCount& record);
// "%i-%i".
std::string WonLostText(int won, int lost);
// A team's record over all sites in a tally category, for the fixed-width
// report: "%2i-%2i-%2i" with ties, else "%4i-%-3i".
std::string MarkupRecord(const TeamTallies& t, int category);
// The same for a tab-separated report: always "%i-%i-%i".
std::string TabbedRecord(const TeamTallies& t, int category);
// "W", "L" or "T" for a played result, "sus" for a suspended match, "" when
// unplayed.
std::string ResultMark(MatchResult result, bool suspended);
// A streak (above 0 won, below 0 lost) in the three forms the statistics
// tables print, "" for no streak: compact "W3", "L12" (report XML, the
// singles' tab-separated cells); aligned "W 3", "W12", the count right-aligned
// in two places (report markup, the pairs' tab-separated cells); spaced
// "W 3", "W 12" (web pages).
std::string CompactStreakText(int streak);
std::string AlignedStreakText(int streak);
std::string SpacedStreakText(int streak);
// The wins and losses among the last ten results, "%i-%i".
std::string LastTenText(const char (&last10)[kLastResults]);
// The text cut to width, trailing blanks removed and filled with "." to
// exactly width.
std::string DotFilled(const std::string& text, int width);
// A date text that is longer than width is cut at its first comma; then
// trailing blanks go and it is filled with "." to width (cut at width).
std::string DottedDate(const std::string& date, int width);
// The opponent of side in a match: a tournament's name; else the other
// side's team rank prefix and name, in capitals for a home match.
std::string OpponentText(const MoxtnGame& match, int side, bool homeMatch);
// An unplayed match's time and place: "time (place)" (joined gives the form,
// "%s\t%s" in tab-separated lines), or the time alone when the place is
// blank.
std::string TimeAndPlaceText(const std::string& time, const std::string& place, const char* joined = "%s (%s)");
std::string TimeAndPlaceText(const MoxtnGame& match, const char* joined = "%s (%s)");
