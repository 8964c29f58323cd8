#include "stats/Compile.h"

#include <array>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/GalList.h"
#include "common/PersonNames.h"
#include "common/Saturating.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "platform/core/FileAsRead.h"
#include "season/LeftOut.h"
#include "season/MainOptions.h"
#include "season/MoxDirectory.h"
#include "season/SeasonFileNames.h"
#include "season/UserInputHold.h"
#include "stats/MatchCache.h"

namespace {

// Result of one line for the side: won, lost, tied or nothing.
struct LineResult {
    int won = 0;
    int lost = 0;
    int tied = 0;
    MatchResult result = kResultUnplayed;
};

// A dual line: W when the winner is the side, L when it is the other side,
// neither otherwise.
LineResult DualResult(int winner, int side) {
    LineResult r;
    if (winner == side) {
        r.won = 1;
        r.result = kResultWon;
    } else if (winner == (side ^ 1)) {
        r.lost = 1;
        r.result = kResultLost;
    }
    return r;
}

// A tournament line: as a dual line, and a line without a decision is a tie.
LineResult TourResult(int winner, int side) {
    LineResult r = DualResult(winner, side);
    if (winner == kLineNoDecision) {
        r.tied = 1;
        r.result = kResultTied;
    }
    return r;
}

void Add(WltCount& cell, const LineResult& r) {
    cell.won += r.won;
    cell.lost += r.lost;
    cell.tied += r.tied;
}

void Add(WonLost& cell, const LineResult& r) {
    cell.won += r.won;
    cell.lost += r.lost;
}

void Add(WltCount& cell, const WltCount& block) {
    cell.won += block.won;
    cell.lost += block.lost;
    cell.tied += block.tied;
}

// Whether an individual line counts against a ranked opponent.
bool Ranked(int threshold, int rank) { return threshold != 0 && rank != 0 && rank <= threshold; }

std::string SideName(const DoublesLineRecord& line, int side, int partner) {
    return std::string(FieldText(line.name[2 * side + partner]));
}

// Name of the line-up entry of side holding the line's uni of partner.
std::string LineupName(MoxtnGame& game, int side, const DoublesLineRecord& line, int partner) {
    const std::string uni(FieldText(line.uni[2 * side + partner]));
    return std::string(FieldText(game.FindPlayerByUni(side, uni, true)->name));
}

// The season records of one side's line-up entries, each found once per
// match: the lines name their players by the entries' unis, and a record
// stays where it is while the season's list grows.
class LineupRecords {
public:
    LineupRecords(MoxtnSeason& season, MoxtnGame& game, int side)
        : season_(season), game_(game), side_(side), teamId_(FieldText(season.team.id)) {}

    SeasonPlayerRecord& Of(const MatchPlayerRecord& entry) {
        const std::ptrdiff_t slot = &entry - game_.players[side_];
        if (slot < 0 || slot > kLineupSize) return *FindOrAddSeasonPlayer(season_, teamId_, entry);
        SeasonPlayerRecord*& record = records_[static_cast<std::size_t>(slot)];
        if (!record) record = FindOrAddSeasonPlayer(season_, teamId_, entry);
        return *record;
    }
    // The record of the entry holding uni (made when no entry does).
    SeasonPlayerRecord& OfUni(std::string_view uni) {
        return Of(*game_.FindPlayerByUni(side_, std::string(uni).c_str(), true));
    }

private:
    MoxtnSeason& season_;
    MoxtnGame& game_;
    int side_;
    std::string teamId_;
    std::array<SeasonPlayerRecord*, kLineupSize + 1> records_{};
};

void AddRankedSingles(const MainOptions& o, MoxtnSeason& season, SeasonPlayerRecord& record,
                      const SinglesLineRecord& line, int other, const LineResult& r) {
    if (Ranked(o.indTopNat, line.natRank[other])) {
        Add(record.singlesVsNat, r);
        Add(season.totals.singlesVsNat, r);
    }
    if (Ranked(o.indTopReg, line.regRank[other])) {
        Add(record.singlesVsReg, r);
        Add(season.totals.singlesVsReg, r);
    }
}

void AddRankedDoubles(const MainOptions& o, MoxtnSeason& season, DoublesPairRecord& pair, SeasonPlayerRecord& a,
                      SeasonPlayerRecord& b, const DoublesLineRecord& line, int other, const LineResult& r) {
    if (Ranked(o.indTopNat, line.natRank[other])) {
        Add(pair.doublesVsNat, r);
        Add(season.totals.doublesVsNat, r);
        Add(a.doublesVsNat, r);
        Add(b.doublesVsNat, r);
    }
    if (Ranked(o.indTopReg, line.regRank[other])) {
        Add(pair.doublesVsReg, r);
        Add(season.totals.doublesVsReg, r);
        Add(a.doublesVsReg, r);
        Add(b.doublesVsReg, r);
    }
}

void AddRunResult(std::int32_t& streak, char (&last10)[kLastResults], const LineResult& r) {
    AddStreakResult(streak, r.result);
    PushLastResult(last10, r.result);
}

// The side of a dual match on which teamId stands: 0 visitor, 1 home, -1
// neither.
int SideOfTeam(const MoxGame& match, const std::string& teamId) {
    if (teamId == FieldText(match.team[0].id)) return 0;
    if (teamId == FieldText(match.team[1].id)) return 1;
    return -1;
}

// A key of the index: the parts joined by a byte no field holds.
std::string JoinKey(std::string_view a, std::string_view b, std::string_view c = {}, bool three = false) {
    std::string key;
    key.reserve(a.size() + b.size() + c.size() + 2);
    key.append(a).append(1, '\0').append(b);
    if (three) key.append(1, '\0').append(c);
    return key;
}

// The same key in the compile's buffer key, used again for every look-up: a
// compile looks players up many times per match.
std::string_view AskedKey(std::string& key, std::string_view a, std::string_view b, std::string_view c = {},
                          bool three = false) {
    key.assign(a).append(1, '\0').append(b);
    if (three) key.append(1, '\0').append(c);
    return key;
}

// Keys looked up as views (a look-up builds no string of its own).
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using KeyMap = std::unordered_map<std::string, int, KeyHash, std::equal_to<>>;

// Whether key is the parts joined as JoinKey joins them.
bool IsJoinOf(std::string_view key, std::initializer_list<std::string_view> parts) {
    std::size_t at = 0;
    bool first = true;
    for (std::string_view part : parts) {
        if (!first) {
            if (at >= key.size() || key[at] != '\0') return false;
            ++at;
        }
        first = false;
        if (key.substr(at, part.size()) != part) return false;
        at += part.size();
    }
    return at == key.size();
}

// What identifies a player record: the team id and the season player key
// of the name (common/PersonNames.h). KeyOf is the one key both the index of
// the records and a look-up build.
struct PlayerIdentity {
    using Record = SeasonPlayerRecord;
    static std::string Fields(const Record& r) { return JoinKey(FieldText(r.teamId), FieldText(r.name)); }
    static bool HasFields(const Record& r, std::string_view fields) {
        return IsJoinOf(fields, {FieldText(r.teamId), FieldText(r.name)});
    }
    static std::string KeyOf(std::string_view teamId, std::string_view name) {
        return JoinKey(teamId, SeasonPlayerKey(name));
    }
    static std::string Key(const Record& r, bool) { return KeyOf(FieldText(r.teamId), FieldText(r.name)); }
};

// A doubles pair: the team id and both names as CompareNames compares them.
struct PairIdentity {
    using Record = DoublesPairRecord;
    static std::string Fields(const Record& r) {
        return JoinKey(FieldText(r.teamId), FieldText(r.nameA), FieldText(r.nameB), true);
    }
    static bool HasFields(const Record& r, std::string_view fields) {
        return IsJoinOf(fields, {FieldText(r.teamId), FieldText(r.nameA), FieldText(r.nameB)});
    }
    static std::string KeyOf(std::string_view teamId, std::string_view a, std::string_view b, bool asTyped) {
        return JoinKey(teamId, PlayerNameKey(a, asTyped), PlayerNameKey(b, asTyped), true);
    }
    static std::string Key(const Record& r, bool asTyped) {
        return KeyOf(FieldText(r.teamId), FieldText(r.nameA), FieldText(r.nameB), asTyped);
    }
};

// One list of the season by identity, giving what a walk from its start
// would: the first record whose stored fields compare equal to what is asked
// for. Keys are built from the stored fields, so a name cut to its field
// compares as the walk compares it. The index holds positions; a position
// found is checked against the fields it was indexed with, and a list that
// changed behind the index (grown, emptied, sorted, filled again) is
// indexed again before it is used.
template <typename Identity>
class ListIndex {
public:
    using Record = typename Identity::Record;

    void Stale() { known_ = -1; }

    // asked: what is looked for, joined as Fields joins a record's fields;
    // key: its key (built only when asked was not met before); add: appends
    // a record for it. mode: NamesComparedAsTyped() for the pairs.
    template <typename KeyOf, typename Add>
    Record* FindOrAdd(GalList& list, std::string_view asked, bool mode, KeyOf keyOf, Add add) {
        for (;;) {
            if (known_ != list.count || items_ != list.items || mode_ != mode) Rebuild(list, mode);
            if (auto it = asked_.find(asked); it != asked_.end()) {
                if (Holds(list, it->second)) return At(list, it->second);
                Stale();
                continue;
            }
            const std::string key = keyOf();
            if (auto it = keys_.find(key); it != keys_.end()) {
                if (!Holds(list, it->second)) {
                    Stale();
                    continue;
                }
                asked_.emplace(asked, it->second);
                return At(list, it->second);
            }
            add();
            const int at = list.count - 1;
            const Record& added = *At(list, at);
            fields_.push_back(Identity::Fields(added));
            const std::string own = Identity::Key(added, mode);
            keys_.emplace(own, at);
            // A name cut to its field may compare unequal to what was asked
            // for: the next look-up of it then adds again, as the walk does.
            if (own == key) asked_.emplace(asked, at);
            known_ = list.count;
            items_ = list.items;
            return At(list, at);
        }
    }

private:
    static Record* At(const GalList& list, int i) { return static_cast<Record*>(GalListItem(&list, i)); }

    bool Holds(const GalList& list, int at) const {
        return at < list.count && Identity::HasFields(*At(list, at), fields_[static_cast<std::size_t>(at)]);
    }

    void Rebuild(const GalList& list, bool mode) {
        keys_.clear();
        asked_.clear();
        fields_.clear();
        for (int i = 0; i < list.count; ++i) {
            const Record& r = *At(list, i);
            fields_.push_back(Identity::Fields(r));
            keys_.emplace(Identity::Key(r, mode), i);  // the first record of a key stays
        }
        known_ = list.count;
        items_ = list.items;
        mode_ = mode;
    }

    KeyMap keys_;  // a record's key -> its position
    KeyMap asked_;  // what was asked for -> the position found
    std::vector<std::string> fields_;  // the fields each position was indexed with
    int known_ = -1;  // the list's count when indexed; -1: to be indexed
    void** items_ = nullptr;
    bool mode_ = false;
};

}  // namespace

// The indexes of a season while a compile runs on it (the season's
// compileIndex), and the buffer of the keys it is asked for.
struct SeasonCompileIndex {
    ListIndex<PlayerIdentity> players;
    ListIndex<PairIdentity> pairs;
    std::string askedKey;
};

namespace {

// Gives season the index of a compile while the compile runs. A compile of
// the same season inside a compile's callback has its own; the outer one
// finds its lists rebuilt and is used again afterwards.
class CompileIndexScope {
public:
    explicit CompileIndexScope(MoxtnSeason& season) : season_(season), outer_(season.compileIndex) {
        if (outer_) {
            outer_->players.Stale();
            outer_->pairs.Stale();
        }
        season_.compileIndex = &index_;
    }
    ~CompileIndexScope() { season_.compileIndex = outer_; }
    CompileIndexScope(const CompileIndexScope&) = delete;
    CompileIndexScope& operator=(const CompileIndexScope&) = delete;

private:
    MoxtnSeason& season_;
    SeasonCompileIndex* outer_;
    SeasonCompileIndex index_;
};

}  // namespace

void NoteMatchNotRead(const MoxtnGame& game, const std::string& id) {
    const std::string why = !IsUsableId(id)         ? "its id cannot name a file"
                            : game.loadedAs.empty() ? "its file is missing"
                            : !game.LastReadRefusal().empty()
                                ? platform::NotReadText(game.LastReadRefusal(), platform::RefusalAs::kAfterColon)
                                : platform::NotReadToEndText();
    LeftOutRun::Note(LeftOutKind::kMatch, StrTrimRight(id), why);
}

bool LoadWholeMatchOfRun(MoxtnGame& game, const std::string& id) {
    if (!LoadMatchOfRun(game, id)) return false;
    if (game.LastReadComplete()) return true;
    NoteMatchNotRead(game, id);
    return false;
}

void CompileSeason(const MainOptions& options, MoxtnSeason& season, const std::string& teamId,
                   const SeasonMatchCallback& callback) {
    UserInputHold hold;
    MatchLoadRun::NewPass();
    ResetSeason(season);
    CompileIndexScope index(season);
    // The walk keeps its own copy of the ids: the work list is shared.
    std::vector<std::string> ids;
    const MoxGamesList& list = DirectoryWorkGamesList();
    list.NoteFindings();
    ids.reserve(static_cast<std::size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) ids.emplace_back(FieldText(list.GameAt(i)->id));

    const bool postSeason = options.postSeason;
    std::string passedLast;  // the last entry, when it was passed over unloaded
    for (const std::string& id : ids) {
        season.game = &gGame;
        // A dual match of other teams that the run holds is not loaded:
        // it would be skipped.
        if (const MoxGame* head = MatchHeaderOfRun(id);
            head && !head->IsTournament() && SideOfTeam(*head, teamId) < 0) {
            passedLast = id;
            continue;
        }
        passedLast.clear();
        // A match that did not read to its end is left out whole and named.
        if (!LoadWholeMatchOfRun(gGame, id)) continue;
        const bool individuals = !gGame.IsPostSeason() || postSeason;
        if (gGame.IsTournament()) {
            if (!gGame.IncludeGameForTeam(teamId, options)) continue;
            if (gGame.IsPlayed() && individuals) AddTournamentIndividuals(options, season, teamId);
            if (callback) callback(season, gGame, -1);
            continue;
        }
        const int side = SideOfTeam(gGame, teamId);
        if (!gGame.IncludeGameForSide(side, options)) continue;
        if (gGame.IsPlayed()) {
            AddTeamResult(options, season, side);
            if (individuals) AddDualIndividuals(options, season, side);
        }
        if (callback) callback(season, gGame, side);
    }
    // The compile leaves the last match of the list in gGame.
    if (!passedLast.empty()) LoadMatchOfRun(gGame, passedLast);
    MergeRosterInfo(season, teamId);
}

void GetMatchOutcome(const MoxtnSeason& season, int side, int& conference, int& site, int& result) {
    const MoxtnGame& g = *season.game;
    // A tournament (side -1) has no side of the team's: it is the team's own
    // event, at home unless it is played at a neutral site, whatever its
    // "Visitor as home team" flag says. Its final scores are not the team's
    // either; they are read as the home side's against the visitor's, and no
    // caller shows the result of a tournament.
    const bool tournament = side < 0;
    const int ownSide = tournament ? 1 : side;
    const int own = g.FinalScore(ownSide);
    const int opp = g.FinalScore(ownSide ^ 1);
    if (!g.IsPlayed())
        result = kResultUnplayed;
    else
        result = own > opp ? kResultWon : own < opp ? kResultLost : kResultTied;
    conference = g.IsLeagueGame() ? kConferenceMatch : kNonConferenceMatch;
    if (g.IsNeutralGame()) {
        site = kSiteNeutral;
    } else {
        const bool home = tournament || ((side == 1) != g.IsForceHome());
        site = home ? kSiteHome : kSiteAway;
    }
}

void AddTeamResult(const MainOptions& o, MoxtnSeason& season, int side) {
    const MoxtnGame& g = *season.game;
    if (g.indivonly) return;
    int conference = 0;
    int site = 0;
    int result = 0;
    GetMatchOutcome(season, side, conference, site, result);
    if (!g.suspended) AddTeamTally(season, conference, site, result);
    AddStreakResult(season.streak, static_cast<MatchResult>(result));
    if (site == kSiteHome) AddStreakResult(season.homeStreak, static_cast<MatchResult>(result));
    const int natRank = g.natRank[side ^ 1];
    const int regRank = g.regRank[side ^ 1];
    if (o.tmTopNat >= 1 && natRank >= 1 && natRank <= o.tmTopNat)
        ++season.tallies.At(kTallyVsNatRanked, kSiteAll, result);
    if (o.tmTopReg >= 1 && regRank >= 1 && regRank <= o.tmTopReg)
        ++season.tallies.At(kTallyVsRegRanked, kSiteAll, result);
}

void AddTeamTally(MoxtnSeason& season, int conference, int site, int result) {
    TeamTallies& t = season.tallies;
    ++t.At(kTallyAll, kSiteAll, result);
    ++t.At(kTallyAll, site, result);
    ++t.At(conference, kSiteAll, result);
    ++t.At(conference, site, result);
    if (season.game && season.game->IsRegionGame()) ++t.At(kTallyRegional, kSiteAll, result);
}

void AddMatchPlayerBlock(MoxtnSeason& season, SeasonPlayerRecord& record, const MatchPlayerRecord& entry, bool isTotals,
                         bool individualOnly) {
    const MatchPlayerStats& s = entry.stats;
    if (!isTotals) {
        record.mp = SaturatedSum(record.mp, entry.gp);  // "gp" is read from the match file as it stands
        record.singlesMatches += s.played;
        record.doublesMatches += s.doublesPlayed;
    } else if (!individualOnly) {
        record.mp += 1;
    }
    if (!individualOnly) {
        Add(record.singles[0], s.singles);
        for (int f = 1; f <= kSinglesFlights; ++f) Add(record.singles[f], s.singlesByFlight[f - 1]);
        Add(record.doubles[0], s.doubles);
        for (int f = 1; f <= kDoublesFlights; ++f) Add(record.doubles[f], s.doublesByFlight[f - 1]);
    } else {
        Add(record.singles[0], s.singles);
        Add(record.singlesTour, s.singles);
        Add(record.doubles[0], s.doubles);
        Add(record.doublesTour, s.doubles);
    }
    if (season.game && season.game->IsLeagueGame()) {
        Add(record.confSingles, s.singles);
        Add(record.confDoubles, s.doubles);
    }
}

void AddDualIndividuals(const MainOptions& options, MoxtnSeason& season, int side) {
    MoxtnGame& g = *season.game;
    const int other = side ^ 1;
    const bool individualOnly = g.indivonly != 0;

    LineupRecords records(season, g, side);
    for (int i = 0; i < kLineupSize; ++i) {
        const MatchPlayerRecord& entry = g.players[side][i];
        if (FieldBlank(entry.name) || entry.gp == 0) continue;
        // An individual-only match reaches the overall and the tournament
        // cells of its players, no position cell.
        AddMatchPlayerBlock(season, records.Of(entry), entry, false, individualOnly);
    }

    for (int n = 1; n <= kSinglesFlights; ++n) {
        const SinglesLineRecord& line = g.singles[n - 1];
        if (FieldBlank(line.uni[0]) || FieldBlank(line.uni[1])) continue;
        SeasonPlayerRecord& record = records.OfUni(FieldText(line.uni[side]));
        const LineResult r = DualResult(g.SinglesWinner(line), side);
        AddRunResult(record.streak, record.last10, r);
        AddRankedSingles(options, season, record, line, other, r);
    }

    for (int n = 1; n <= kDoublesFlights; ++n) {
        const DoublesLineRecord& line = g.doubles[n - 1];
        if (FieldBlank(line.uni[0]) || FieldBlank(line.uni[1]) || FieldBlank(line.uni[2]) || FieldBlank(line.uni[3]))
            continue;
        const int winner = g.DoublesWinner(line);
        if (winner != kLineVisitor && winner != kLineHome) continue;
        DoublesPairRecord& pair = *FindOrAddDoublesPair(season, side, line);
        const LineResult r = DualResult(winner, side);
        if (!SportOf(options).IsExtraLine(n)) Add(pair.doubles[0], r);
        AddRunResult(pair.streak, pair.last10, r);
        SeasonPlayerRecord& a = records.OfUni(FieldText(line.uni[2 * side]));
        SeasonPlayerRecord& b = records.OfUni(FieldText(line.uni[2 * side + 1]));
        AddRankedDoubles(options, season, pair, a, b, line, other, r);
        Add(individualOnly ? pair.doublesTour : pair.doubles[n], r);
        if (g.IsLeagueGame()) Add(pair.confDoubles, r);
    }

    AddMatchPlayerBlock(season, season.totals, g.totals[side], true, individualOnly);
}

void AddTournamentIndividuals(const MainOptions& options, MoxtnSeason& season, const std::string& teamIdIn) {
    MoxtnGame& g = *season.game;
    const std::string teamId = StrTrimRight(teamIdIn);
    if (teamId.empty()) return;
    SeasonPlayerRecord& totals = season.totals;
    const bool exclude = g.indwlt != 0;

    for (const SinglesLineRecord& line : g.singles) {
        for (int j = 0; j < 2; ++j) {
            if (FieldText(line.teamId[j]) != teamId) continue;
            SeasonPlayerRecord& record =
                *FindOrAddSeasonPlayer(season, teamId, std::string(FieldText(line.name[j])), "");
            record.mp = SaturatedSum(record.mp, 1);
            record.singlesMatches += 1;
            const LineResult r = TourResult(g.SinglesWinner(line), j);
            Add(record.singles[0], r);
            Add(record.singlesTour, r);
            Add(totals.singles[0], r);
            Add(totals.singlesTour, r);
            AddRunResult(record.streak, record.last10, r);
            AddRankedSingles(options, season, record, line, j ^ 1, r);
        }
    }

    for (const DoublesLineRecord& line : g.doubles) {
        for (int j = 0; j < 2; ++j) {
            if (FieldText(line.teamId[j]) != teamId) continue;
            DoublesPairRecord& pair = *FindOrAddDoublesPair(season, j, line);
            const LineResult r = TourResult(g.DoublesWinner(line), j);
            if (!exclude) {
                Add(pair.doubles[0], r);
                Add(totals.doubles[0], r);
            }
            Add(pair.doublesTour, r);
            Add(totals.doublesTour, r);
            // Records stay where they are when the list grows.
            SeasonPlayerRecord* partners[2];
            for (int p = 0; p < 2; ++p) {
                partners[p] = FindOrAddSeasonPlayer(season, teamId, SideName(line, j, p), "");
                partners[p]->doublesMatches += 1;
                if (!exclude) Add(partners[p]->doubles[0], r);
                Add(partners[p]->doublesTour, r);
            }
            AddRunResult(pair.streak, pair.last10, r);
            AddRankedDoubles(options, season, pair, *partners[0], *partners[1], line, j ^ 1, r);
        }
    }
}

SeasonPlayerRecord* FindOrAddSeasonPlayer(MoxtnSeason& season, const std::string& teamId, const std::string& name,
                                          const std::string& uni) {
    auto add = [&] {
        SeasonPlayerRecord record{};
        SetField(record.teamId, teamId);
        SetField(record.name, name);
        SetField(record.uni, uni);
        GalListAddRecord(&season.players, record);
    };
    if (SeasonCompileIndex* index = season.compileIndex)
        return index->players.FindOrAdd(
            season.players, AskedKey(index->askedKey, teamId, name), false,
            [&] { return PlayerIdentity::KeyOf(teamId, name); }, add);
    for (int i = 0; i < season.PlayerCount(); ++i) {
        SeasonPlayerRecord* record = season.PlayerAt(i);
        if (FieldText(record->teamId) != teamId) continue;
        if (SameSeasonPlayerName(FieldText(record->name), name)) return record;
    }
    add();
    return season.PlayerAt(season.PlayerCount() - 1);
}

SeasonPlayerRecord* FindOrAddSeasonPlayer(MoxtnSeason& season, const std::string& teamId,
                                          const MatchPlayerRecord& entry) {
    return FindOrAddSeasonPlayer(season, teamId, std::string(FieldText(entry.name)), std::string(FieldText(entry.uni)));
}

DoublesPairRecord* FindOrAddDoublesPair(MoxtnSeason& season, int side, const DoublesLineRecord& line) {
    MoxtnGame& g = *season.game;
    std::string first;
    std::string second;
    if (g.IsTournament()) {
        first = SideName(line, side, 0);
        second = SideName(line, side, 1);
    } else {
        first = LineupName(g, side, line, 0);
        second = LineupName(g, side, line, 1);
    }
    const std::string teamId(FieldText(season.team.id));
    // A partner without a typed name is no player of the season.
    const std::string playerTeam = g.IsTournament() ? StrTrimRight(std::string(FieldText(line.teamId[side]))) : teamId;
    for (int p = 0; p < 2; ++p) {
        const std::string typed = SideName(line, side, p);
        if (!StrIsBlank(typed)) FindOrAddSeasonPlayer(season, playerTeam, typed, "");
    }
    const bool firstSortsFirst = CompareNames(first, second) < 0;
    const std::string& a = firstSortsFirst ? first : second;
    const std::string& b = firstSortsFirst ? second : first;
    auto add = [&] {
        DoublesPairRecord pair{};
        SetField(pair.teamId, teamId);
        SetField(pair.nameA, a);
        SetField(pair.nameB, b);
        GalListAddRecord(&season.pairs, pair);
    };
    if (SeasonCompileIndex* index = season.compileIndex) {
        const bool asTyped = NamesComparedAsTyped();
        return index->pairs.FindOrAdd(
            season.pairs, AskedKey(index->askedKey, teamId, a, b, true), asTyped,
            [&] { return PairIdentity::KeyOf(teamId, a, b, asTyped); }, add);
    }
    for (int i = 0; i < season.PairCount(); ++i) {
        DoublesPairRecord* pair = season.PairAt(i);
        if (FieldText(pair->teamId) != teamId) continue;
        if (CompareNames(std::string(FieldText(pair->nameA)), a) == 0 &&
            CompareNames(std::string(FieldText(pair->nameB)), b) == 0)
            return pair;
    }
    add();
    return season.PairAt(season.PairCount() - 1);
}

void MergeRosterInfo(MoxtnSeason& season, const std::string& teamId) {
    MoxRoster& roster = gDirectory.roster;
    roster.LoadRoster(teamId);
    // The season's records by name as CompareNames compares them, in list
    // order: each roster entry reaches every record of its name.
    const bool asTyped = NamesComparedAsTyped();
    std::unordered_map<std::string, std::vector<SeasonPlayerRecord*>> byName;
    for (int i = 0; i < season.PlayerCount(); ++i) {
        SeasonPlayerRecord* record = season.PlayerAt(i);
        byName[PlayerNameKey(FieldText(record->name), asTyped)].push_back(record);
    }
    for (int r = 0; r < roster.Count(); ++r) {
        const PlayerRecord* player = roster.PlayerAt(r);
        if (FieldBlank(player->name)) continue;
        const auto it = byName.find(PlayerNameKey(FieldText(player->name), asTyped));
        if (it == byName.end()) continue;
        for (SeasonPlayerRecord* record : it->second) {
            SetField(record->uni, FieldText(player->uni));
            SetField(record->pos, FieldText(player->pos));
            SetField(record->pos2, FieldText(player->pos2));
            SetField(record->year, FieldText(player->cls));
        }
    }
}
