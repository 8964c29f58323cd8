#include "stats/ReportSorts.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/Percent.h"
#include "common/PersonNames.h"
#include "common/ToInt.h"

namespace {

// Reorders the items of a list of Record with cmp, stably.
template <typename Record>
void SortList(GalList& list, int (*cmp)(const Record&, const Record&)) {
    if (list.count < 2) return;
    std::stable_sort(list.items, list.items + list.count, [cmp](void* a, void* b) {
        return cmp(*static_cast<const Record*>(a), *static_cast<const Record*>(b)) < 0;
    });
}

// The same with a comparator that looks at one position, the flight it is
// given with the sort.
template <typename Record>
void SortListAt(GalList& list, int (*cmp)(const Record&, const Record&, int), int flight) {
    if (list.count < 2) return;
    std::stable_sort(list.items, list.items + list.count, [cmp, flight](void* a, void* b) {
        return cmp(*static_cast<const Record*>(a), *static_cast<const Record*>(b), flight) < 0;
    });
}

// -1, 0 or 1 as a is below, equal to or above b. Counts are compared this
// way, never subtracted: those of a season file may be any int.
template <typename T>
int Sign(T a, T b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// Higher percentage first; equal: more wins first.
int ByPct(const WltCount& a, const WltCount& b) {
    const int r = Sign(WinPct(b.won, b.lost), WinPct(a.won, a.lost));
    return r != 0 ? r : Sign(b.won, a.won);
}

// More wins first; equal: fewer losses first.
int ByWins(const WltCount& a, const WltCount& b) { return a.won != b.won ? Sign(b.won, a.won) : Sign(a.lost, b.lost); }

// Most-played position of cells[1..last]: the first position whose key is
// above every earlier one; none above 0 gives the flight `none`.
struct Flight {
    int flight;
    long long key;
};

template <std::size_t N>
Flight MostPlayed(const WltCount (&cells)[N], int last, bool withLosses, int none) {
    Flight f{none, 0};
    for (int p = 1; p <= last; ++p) {
        const long long key = cells[p].won * (withLosses ? 100LL : 1LL) + (withLosses ? cells[p].lost : 0);
        if (key > f.key) f = {p, key};
    }
    return f;
}

int ByFlight(Flight a, Flight b) {
    if (a.flight != b.flight) return a.flight < b.flight ? -1 : 1;
    return Sign(b.key, a.key);
}

std::string Name(const char* field, std::size_t size) { return std::string(FieldText(field, size)); }

int Pos(const SeasonPlayerRecord& r) { return FieldBlank(r.pos) ? 99 : ToInt(FieldText(r.pos)); }

}  // namespace

int ComparePlayersByUni(const SeasonPlayerRecord& a, const SeasonPlayerRecord& b) {
    const int ua = ToInt(FieldText(a.uni));
    const int ub = ToInt(FieldText(b.uni));
    return ua < ub ? -1 : ua > ub ? 1 : 0;
}

int ComparePlayersByPos(const SeasonPlayerRecord& a, const SeasonPlayerRecord& b) {
    const int pa = Pos(a);
    const int pb = Pos(b);
    return pa < pb ? -1 : pa > pb ? 1 : 0;
}

int ComparePlayersBySinglesPct(const SeasonPlayerRecord& a, const SeasonPlayerRecord& b, int flight) {
    return ByPct(a.singles[flight], b.singles[flight]);
}

int ComparePlayersByDoublesPct(const SeasonPlayerRecord& a, const SeasonPlayerRecord& b, int flight) {
    return ByPct(a.doubles[flight], b.doubles[flight]);
}

int ComparePairsByPct(const DoublesPairRecord& a, const DoublesPairRecord& b, int flight) {
    return ByPct(a.doubles[flight], b.doubles[flight]);
}

int ComparePlayersBySinglesWins(const SeasonPlayerRecord& a, const SeasonPlayerRecord& b, int flight) {
    return ByWins(a.singles[flight], b.singles[flight]);
}

int ComparePlayersByDoublesWins(const SeasonPlayerRecord& a, const SeasonPlayerRecord& b, int flight) {
    return ByWins(a.doubles[flight], b.doubles[flight]);
}

int ComparePlayersBySinglesFlight(const SeasonPlayerRecord& a, const SeasonPlayerRecord& b) {
    return ByFlight(MostPlayed(a.singles, 6, true, 0), MostPlayed(b.singles, 6, true, 0));
}

int ComparePairsByFlight(const DoublesPairRecord& a, const DoublesPairRecord& b) {
    return ByFlight(MostPlayed(a.doubles, 3, true, 7), MostPlayed(b.doubles, 3, true, 7));
}

int ComparePlayersByDoublesFlight(const SeasonPlayerRecord& a, const SeasonPlayerRecord& b) {
    return ByFlight(MostPlayed(a.doubles, 3, false, 4), MostPlayed(b.doubles, 3, false, 4));
}

float SummaryWinPct(const ConferenceTeamSummary& entry, int k) {
    return WinPct(entry.tallies.At(k, kSiteAll, kResultWon), entry.tallies.At(k, kSiteAll, kResultLost));
}

int CompareTeamsByConfPct(const ConferenceTeamSummary& a, const ConferenceTeamSummary& b) {
    int r = Sign(SummaryWinPct(b, kTallyConference), SummaryWinPct(a, kTallyConference));
    if (r == 0) r = Sign(SummaryWinPct(b, kTallyAll), SummaryWinPct(a, kTallyAll));
    if (r == 0) r = FieldText(a.team.name).compare(FieldText(b.team.name));
    return r;
}

namespace {

// The form in which CompareNames compares a name: the records of a list sort
// on it computed once each, rather than normalising both names at every one
// of the sort's comparisons.
std::string NameSortKey(const SeasonPlayerRecord& r) { return PlayerNameKey(Name(r.name, sizeof r.name)); }

// Reorders the players stably by a key taken once per record; the order is
// that of comparing the keys with "<".
template <typename Key>
void SortPlayersByKey(GalList& list, Key (*key)(const SeasonPlayerRecord&)) {
    if (list.count < 2) return;
    std::vector<std::pair<Key, void*>> keyed;
    keyed.reserve(static_cast<std::size_t>(list.count));
    for (int i = 0; i < list.count; ++i)
        keyed.emplace_back(key(*static_cast<const SeasonPlayerRecord*>(list.items[i])), list.items[i]);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < list.count; ++i) list.items[i] = keyed[static_cast<std::size_t>(i)].second;
}

std::pair<std::string, std::string> NameAndSeasonSortKey(const SeasonPlayerRecord& r) {
    return {NameSortKey(r), std::string(FieldText(r.label))};
}

}  // namespace

void SortPlayersByName(MoxtnSeason& season) { SortPlayersByKey(season.players, &NameSortKey); }
void SortPlayersByUni(MoxtnSeason& season) { SortList(season.players, &ComparePlayersByUni); }
void SortPlayersByNameAndSeason(MoxtnSeason& season) { SortPlayersByKey(season.players, &NameAndSeasonSortKey); }
void SortPlayersByPos(MoxtnSeason& season) { SortList(season.players, &ComparePlayersByPos); }

void SortPlayersBySinglesPct(MoxtnSeason& season, int flight) {
    SortListAt(season.players, &ComparePlayersBySinglesPct, flight);
}

void SortPlayersByDoublesPct(MoxtnSeason& season, int flight) {
    SortListAt(season.players, &ComparePlayersByDoublesPct, flight);
}

void SortPairsByPct(MoxtnSeason& season, int flight) { SortListAt(season.pairs, &ComparePairsByPct, flight); }

void SortPlayersBySinglesWins(MoxtnSeason& season, int flight) {
    SortListAt(season.players, &ComparePlayersBySinglesWins, flight);
}

void SortPlayersByDoublesWins(MoxtnSeason& season, int flight) {
    SortListAt(season.players, &ComparePlayersByDoublesWins, flight);
}

void SortPlayersBySinglesFlight(MoxtnSeason& season) { SortList(season.players, &ComparePlayersBySinglesFlight); }
void SortPairsByFlight(MoxtnSeason& season) { SortList(season.pairs, &ComparePairsByFlight); }
void SortPlayersByDoublesFlight(MoxtnSeason& season) { SortList(season.players, &ComparePlayersByDoublesFlight); }
void SortConferenceTable() { SortList(gConfTeams, &CompareTeamsByConfPct); }
