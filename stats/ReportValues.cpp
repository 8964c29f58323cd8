/*
 * Turns counts, results, streaks, dates and match details into the short texts that report tables
 * print. The functions keep no state and write no file; each returns a new string for the caller
 * to place. The variants of one value differ only in padding and separators, to suit fixed-width,
 * tab-separated or web output.
 */
#include "stats/ReportValues.h"

#include <algorithm>

#include "common/Percent.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "platform/core/AsciiCase.h"

std::string RecordText(const WltCount& r) {
    return r.tied != 0 ? Format("%i-%i-%i", r.won, r.lost, r.tied) : Format("%i-%i", r.won, r.lost);
}

std::string WonLostText(int won, int lost) { return Format("%i-%i", won, lost); }

// Both forms are eight characters wide while counts have at most two digits, which keeps columns
// aligned: 5, 2, 0 gives "   5-2  " and 5, 2, 1 gives " 5- 2- 1".
std::string MarkupRecord(const TeamTallies& t, int category) {
    const int w = t.At(category, kSiteAll, kResultWon);
    const int l = t.At(category, kSiteAll, kResultLost);
    const int tie = t.At(category, kSiteAll, kResultTied);
    return tie != 0 ? Format("%2i-%2i-%2i", w, l, tie) : Format("%4i-%-3i", w, l);
}

std::string TabbedRecord(const TeamTallies& t, int category) {
    return Format("%i-%i-%i", t.At(category, kSiteAll, kResultWon), t.At(category, kSiteAll, kResultLost),
                  t.At(category, kSiteAll, kResultTied));
}

std::string ResultMark(MatchResult result, bool suspended) {
    // Tested first, so a suspended match shows "sus" even if a result is already stored.
    if (suspended) return "sus";
    switch (result) {
        case kResultWon: return "W";
        case kResultLost: return "L";
        case kResultTied: return "T";
        case kResultUnplayed: return "";
    }
    return "";
}

namespace {

// format: the letter, then the count.
std::string StreakInForm(int streak, const char* format) {
    // The sign is carried by the letter and the count is printed positive: -4 becomes L and 4.
    if (streak == 0) return "";
    return Format(format, streak > 0 ? 'W' : 'L', streak > 0 ? streak : -streak);
}

}  // namespace

std::string CompactStreakText(int streak) { return StreakInForm(streak, "%c%i"); }
std::string AlignedStreakText(int streak) { return StreakInForm(streak, "%c%2i"); }
std::string SpacedStreakText(int streak) { return StreakInForm(streak, "%c %i"); }

// Other characters count for neither side, so the two numbers can add up to less than the array's
// length.
std::string LastTenText(const char (&last10)[kLastResults]) {
    const auto won = std::count(last10, last10 + kLastResults, 'W');
    const auto lost = std::count(last10, last10 + kLastResults, 'L');
    return WonLostText(static_cast<int>(won), static_cast<int>(lost));
}

std::string DotFilled(const std::string& text, int width) {
    // Cutting comes before trimming, so a blank left at the cut also becomes a dot: "Ann Lee" at
    // width 4 gives "Ann.". Width must not be negative, as it is converted to an unsigned size.
    std::string out = StrTrimRight(text.substr(0, static_cast<std::size_t>(width)));
    out.resize(static_cast<std::size_t>(width), '.');
    return out;
}

std::string DottedDate(const std::string& date, int width) {
    std::string text = date;
    // "Sat, Mar 14" at width 8 becomes "Sat" and then "Sat.....". Without a comma find returns
    // npos, the whole text is kept, and DotFilled cuts it.
    if (static_cast<int>(text.size()) > width) text = text.substr(0, text.find(','));
    return DotFilled(text, width);
}

std::string OpponentText(const MoxtnGame& match, int side, bool homeMatch) {
    if (match.IsTournament()) return match.TournamentName();
    // Works only for sides numbered 0 and 1.
    const int other = 1 - side;
    const std::string text = match.TeamRankPrefix(other) + match.TeamName(other);
    return homeMatch ? platform::AsciiUpper(text) : text;
}

std::string TimeAndPlaceText(const std::string& time, const std::string& place, const char* joined) {
    if (StrIsBlank(place)) return time;
    // The format given in joined must take two strings, time first and place second.
    return Format(joined, time.c_str(), place.c_str());
}

std::string TimeAndPlaceText(const MoxtnGame& match, const char* joined) {
    return TimeAndPlaceText(match.GameTime(), match.Location(), joined);
}
