/*
 * Holds the basic operations on a season: emptying it, choosing its team, adding up counts and
 * finding career totals records. Selecting a team also loads the games list, which lives in
 * gDirectory and is shared by all seasons, so the latest load decides what each of them sees.
 * Player records belong to the season's list, and the look-ups hand out pointers into it.
 */
#include "stats/Season.h"

#include <cstring>

#include "common/GalList.h"
#include "common/PersonNames.h"
#include "common/Saturating.h"
#include "common/StrUtils.h"
#include "match/MatchRecords.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"

// A win after losses restarts at 1 and a loss after wins at -1, so 3 followed by a loss gives -1,
// not 2. Ties and unplayed matches leave the streak as it was.
void AddStreakResult(std::int32_t& streak, MatchResult result) {
    if (result == kResultWon)
        streak = streak > 0 ? streak + 1 : 1;
    else if (result == kResultLost)
        streak = streak < 0 ? streak - 1 : -1;
}

void AddWltCount(WltCount& to, const WltCount& from) {
    // Saturating sums are used because counts read from a season file may be large enough to
    // overflow a plain int addition.
    to.won = SaturatedSum(to.won, from.won);
    to.lost = SaturatedSum(to.lost, from.lost);
    to.tied = SaturatedSum(to.tied, from.tied);
}

// Only won, lost and tied counts are added; the total keeps its own name, label and team id.
void AddWonLostCounts(SeasonPlayerRecord& total, const SeasonPlayerRecord& r) {
    for (int k = 0; k < kSeasonSinglesSlots; ++k) AddWltCount(total.singles[k], r.singles[k]);
    for (int k = 0; k < kSeasonDoublesSlots; ++k) AddWltCount(total.doubles[k], r.doubles[k]);
    AddWltCount(total.singlesTour, r.singlesTour);
    AddWltCount(total.doublesTour, r.doublesTour);
    AddWltCount(total.confSingles, r.confSingles);
    AddWltCount(total.confDoubles, r.confDoubles);
}

void PushLastResult(char (&last10)[kLastResults], MatchResult result) {
    // Drops the oldest result at the front and frees the last place for the newest. The ranges
    // overlap, which memmove allows and memcpy does not. A tie takes a place too, as a blank.
    std::memmove(last10, last10 + 1, kLastResults - 1);
    last10[kLastResults - 1] = result == kResultWon ? 'W' : result == kResultLost ? 'L' : ' ';
}

void ResetSeason(MoxtnSeason& season) {
    season.tallies = TeamTallies{};
    season.streak = 0;
    season.homeStreak = 0;
    season.totals = SeasonPlayerRecord{};
    // Has to follow the zeroing above, which clears the name as well.
    SetField(season.totals.name, "Totals");
    // Frees the records themselves, so pointers obtained earlier from PlayerAt or PairAt must not
    // be used after a reset.
    GalListFree(&season.players);
    GalListFree(&season.pairs);
}

bool SetSeasonTeam(MoxtnSeason& season, const std::string& teamId) {
    std::string id = teamId;
    // The current team as the main window shows it, the profile's.
    if (StrIsBlank(id)) id = gDirectory.Team;
    if (id.empty()) return false;
    const TeamRecord* found = gDirectory.teams.FindTeam(id);
    if (!found) {
        // Clears the previous team so that a failed look-up cannot leave its data under the new
        // choice.
        season.team = TeamRecord{};
        return false;
    }
    season.team = *found;
    // The count is not looked at: true means the team was found, even if the list has no games.
    LoadSeasonGamesList(season);
    return true;
}

// The season is not used, as the load replaces the shared list for every season.
int LoadSeasonGamesList(MoxtnSeason&) {
    MoxGamesList& list = DirectoryWorkGamesList();
    list.LoadGamesList(gConfig.gamesListName);
    return list.Count();
}

MoxGamesList& DirectoryWorkGamesList() { return gDirectory.games; }

int DirectoryWorkGamesCount() { return DirectoryWorkGamesList().Count(); }

SeasonPlayerRecord* FindOrAddCareerTotals(MoxtnSeason& season, const std::string& teamId, const std::string& name) {
    // Scans from the start, so the first of several matching records is returned, and the cost
    // grows with the number of players.
    for (int i = 0; i < season.PlayerCount(); ++i) {
        SeasonPlayerRecord* record = season.PlayerAt(i);
        if (CompareNames(std::string(FieldText(record->name)), name) == 0) return record;
    }
    return AppendCareerTotals(season, teamId, name);
}

SeasonPlayerRecord* AppendCareerTotals(MoxtnSeason& season, const std::string& teamId, const std::string& name) {
    SeasonPlayerRecord record{};
    SetField(record.label, "Totals");
    SetField(record.teamId, teamId);
    SetField(record.name, name);
    GalListAddRecord(&season.players, record);
    // The new record is the last in the list; the pointer returned is to the list's record, not to
    // the local one.
    return season.PlayerAt(season.PlayerCount() - 1);
}

bool IsSquashVenue(const MainOptions& options) { return options.squash; }

bool IsSandVbVenue(const MainOptions& options) { return options.sandvb; }
