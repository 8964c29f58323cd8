/*
 * Finds the lines a player took part in within one match and turns each into the values and text
 * pieces a report writes. One shared walk yields the refs: a tournament is searched by team id and
 * player name, a dual match by lineup entry and per-flight counts, so those counts must be filled
 * in first. BuildIndividualLine then reads the referenced record into IndivLineValues, turned to
 * the player's own side, and the text functions for school, position, opponent and score work from
 * those values without going back to the match. The position cells of a team are made separately,
 * straight from the flight counts and the first set's code.
 */
#include "stats/MatchByMatch.h"

#include "common/PersonNames.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "match/SetCodes.h"
#include "platform/core/AsciiCase.h"
#include "season/MainOptions.h"
#include "stats/Compile.h"
#include "stats/ReportValues.h"
#include "stats/Season.h"

namespace {

// If several counts are set, a win goes before a loss and a loss before a tie. 0 means the flight
// has no counted result, which makes the walk pass over it.
char CountedResult(const WltCount& c) {
    if (c.won != 0) return 'W';
    if (c.lost != 0) return 'L';
    if (c.tied != 0) return 'T';
    return 0;
}

// side must be 0 or 1, so that side ^ 1 is the opposite one. A winner that is neither, such as -1,
// gives '-'.
char WinnerResult(int winner, int side) {
    if (winner == side) return 'W';
    if (winner == (side ^ 1)) return 'L';
    return '-';
}

// Looks at both sides, because two players of the same team can meet in a tournament. Names are
// stored side by side: with four players perSide is 2, so side 1 owns names 2 and 3. A player
// named twice on one side still gives one ref. playerUni stays empty here, as tournament lines are
// matched by name.
template <int Players>
void AddTournamentLine(std::vector<IndivLineRef>& out, const std::string& teamId, const std::string& player,
                       const LineRecord<Players>& line, int index, int winner) {
    if (!FirstSetCreditsPlayers(line.sets)) return;
    constexpr int perSide = Players / 2;
    for (int s = 0; s < 2; ++s) {
        if (FieldText(line.teamId[s]) != teamId) continue;
        bool named = false;
        for (int p = 0; p < perSide; ++p)
            if (SamePlayerName(std::string(FieldText(line.name[perSide * s + p])), player)) named = true;
        if (!named) continue;
        IndivLineRef ref;
        ref.index = index;
        ref.ownSide = s;
        ref.result = WinnerResult(winner, s);
        out.push_back(ref);
    }
}

// The refs of a tournament line for every player of the team on it: one
// per side of the team and distinct player on that side.
template <int Players>
void AddTournamentLineForEveryone(std::vector<IndivPlayerLine>& out, const std::string& teamId,
                                  const LineRecord<Players>& line, int index, int winner) {
    // The same test as in AddTournamentLine, so that both finders accept the same lines.
    if (!FirstSetCreditsPlayers(line.sets)) return;
    constexpr int perSide = Players / 2;
    for (int s = 0; s < 2; ++s) {
        if (FieldText(line.teamId[s]) != teamId) continue;
        std::string keys[perSide];
        for (int p = 0; p < perSide; ++p) {
            const std::string name(FieldText(line.name[perSide * s + p]));
            keys[p] = IndivPlayerKey(name);
            // A blank name has an empty key and is passed over just like a key already seen on
            // this side. The key is stored before the test, so later players are compared with it
            // either way.
            bool metBefore = keys[p].empty();
            for (int q = 0; q < p; ++q) metBefore = metBefore || keys[q] == keys[p];
            if (metBefore) continue;
            IndivPlayerLine found;
            found.player = name;
            found.key = keys[p];
            found.ref.index = index;
            found.ref.ownSide = s;
            found.ref.result = WinnerResult(winner, s);
            out.push_back(std::move(found));
        }
    }
}

std::string TeamIdOf(const MoxtnSeason& season) { return std::string(FieldText(season.team.id)); }

std::string LineupName(MoxtnGame& match, int side, const char* uni) {
    return std::string(FieldText(match.FindPlayerByUni(side, uni, true)->name));
}

template <int Players>
void CopySets(IndivLineValues& v, const LineRecord<Players>& line, int own) {
    // From here on the scores are seen from the player's side. With own = 1, a set stored as 4 for
    // side 0 and 6 for side 1 becomes ownSets 6 and otherSets 4; ties and ranks are turned the
    // same way.
    for (int k = 0; k < kSetsPerLine; ++k) {
        v.ownSets[k] = line.sets[own][k];
        v.otherSets[k] = line.sets[own ^ 1][k];
        v.ownTies[k] = line.ties[own][k];
        v.otherTies[k] = line.ties[own ^ 1][k];
    }
    v.oppNat = line.natRank[own ^ 1];
    v.oppReg = line.regRank[own ^ 1];
    v.ownNat = line.natRank[own];
    v.ownReg = line.regRank[own];
}

// Position of a line from its round text: blank gives none for a
// tournament and the flight for a dual match.
void SetPosition(IndivLineValues& v, const std::string& asflight, bool useText, int flight, bool extra) {
    v.flight = flight;
    if (useText && !asflight.empty()) {
        v.positionText = asflight;
        // The length picks the form: "QF" is kShort and goes through the caller's short format,
        // while "R16" has three characters and is written whole.
        v.position = asflight.size() >= 3 ? IndivPosition::kText : IndivPosition::kShort;
    } else if (v.tournament) {
        v.position = IndivPosition::kNone;
    } else {
        v.position = extra ? IndivPosition::kExtra : IndivPosition::kFlight;
    }
}

}  // namespace

// status may be null and then adds no letter. With a code whose letter is "x", a won line gives
// "Wx" and a lost one "Lx". Ties are not looked at, so a tied line without a code gives ".".
std::string TeamPositionCell(const WltCount& counts, const SetCode* status) {
    const std::string letter = status != nullptr ? status->letter : "";
    if (counts.won != 0) return "W" + letter;
    if (counts.lost != 0) return "L" + letter;
    // Neither side won or lost the line by its code: the letter stands alone.
    if (status != nullptr && status->count == SetCodeCount::kLeavesUnfinished) return letter;
    return "." + letter;
}

// flight counts from 1: flight 3 reads index 2 of both the side's counts and the match's lines. A
// flight of 0 would read before the arrays.
std::string TeamSinglesCell(const MoxtnGame& match, int side, int flight) {
    return TeamPositionCell(match.totals[side & 1].stats.singlesByFlight[flight - 1],
                            FirstSetCode(match.singles[flight - 1].sets));
}

std::string TeamDoublesCell(const MoxtnGame& match, int side, int flight) {
    return TeamPositionCell(match.totals[side & 1].stats.doublesByFlight[flight - 1],
                            FirstSetCode(match.doubles[flight - 1].sets));
}

// The order is note, "%", "*": a note "a" on a match that is both a region and a league game gives
// "a%*". The trim before the "*" keeps a blank note from leaving a gap in front of it.
std::string MatchMarks(const MoxtnGame& match) {
    std::string marks = StrTrimRight(std::string(match.SchedNote()) + (match.IsRegionGame() ? "%" : ""));
    return StrTrimRight(marks + (match.IsLeagueGame() ? "*" : ""));
}

// The empty word for the remaining sites also tells IndivSchoolText to write no prefix.
const char* SiteWord(int site) {
    if (site == kSiteNeutral) return "vs";
    if (site == kSiteAway) return "at";
    return "";
}

// Shortens in steps, each taken only while the text is still too long. "September 12, 2003" at
// width 12 loses the year and fits as "September 12"; at width 9 the month is cut as well, giving
// "Sep 12". The last cut holds the result to the width even when neither step was enough, and a
// negative width counts as 0.
std::string ShortenMatchDate(const std::string& date, int width) {
    const auto w = static_cast<std::size_t>(width < 0 ? 0 : width);
    std::string text = date;
    if (text.size() > w) text = text.substr(0, text.find(','));
    if (text.size() > w) {
        const std::size_t blank = text.find(' ');
        if (blank != std::string::npos) text = text.substr(0, 3) + " " + text.substr(blank + 1);
    }
    return StrTrimRight(text.substr(0, w));
}

std::string ShortenMatchDate(const MoxtnGame& match, int width) {
    return ShortenMatchDate(std::string(match.GameDate()), width);
}

// A blank name matches nothing, not even another blank, so an unfilled name on a line is never
// credited to a player.
bool SamePlayerName(const std::string& a, const std::string& b) {
    if (StrIsBlank(a) || StrIsBlank(b)) return false;
    return SameSeasonPlayerName(a, b);
}

// The walk both line finders share. In a tournament, onLine(teamId, line,
// index, winner) is called for each singles or doubles line (nothing when the
// season has no team id). Else, for each played entry of side that wanted
// accepts, found(entry, ref) is called for each of its first flights (at most
// flights) with a counted result; found returns false to leave the entry.
template <typename OnLine, typename Wanted, typename Found>
void WalkIndividualLines(const MoxtnSeason& season, MoxtnGame& match, int side, bool doubles, int flights,
                         OnLine onLine, Wanted wanted, Found found) {
    // side, flights and wanted play no part in a tournament: all its lines are offered, and the
    // team id on each line decides which side is the player's.
    if (match.IsTournament()) {
        const std::string teamId = TeamIdOf(season);
        if (teamId.empty()) return;
        if (doubles) {
            for (int i = 0; i < kDoublesLines; ++i)
                onLine(teamId, match.doubles[i], i, match.DoublesWinner(match.doubles[i]));
        } else {
            for (int i = 0; i < kSinglesLines; ++i)
                onLine(teamId, match.singles[i], i, match.SinglesWinner(match.singles[i]));
        }
        return;
    }
    // side indexes match.players below, so any other value yields no lines.
    if (side != 0 && side != 1) return;
    const int maxFlights = doubles ? kDoublesFlights : kSinglesFlights;
    // The caller's number of flights is capped at the size of the count arrays indexed below.
    const int n = flights < maxFlights ? flights : maxFlights;
    for (int e = 0; e < kLineupSize; ++e) {
        const MatchPlayerRecord& entry = match.players[side][e];
        if (entry.gp == 0 || !wanted(entry)) continue;
        for (int p = 1; p <= n; ++p) {
            const WltCount& c = doubles ? entry.stats.doublesByFlight[p - 1] : entry.stats.singlesByFlight[p - 1];
            const char result = CountedResult(c);
            if (!result) continue;
            IndivLineRef ref;
            ref.index = p - 1;
            ref.ownSide = side;
            ref.result = result;
            // Dual-match lines name their players by uni, so BuildIndividualLine needs this one to
            // tell the player from the partner.
            ref.playerUni = std::string(FieldText(entry.uni));
            if (!found(entry, std::move(ref))) break;
        }
    }
}

// In a dual match the refs come in lineup order and, within an entry, by rising flight. The last
// callback returns true each time, so a player counted in several flights gets a ref for each.
std::vector<IndivLineRef> FindIndividualLines(const MoxtnSeason& season, MoxtnGame& match, int side,
                                              const std::string& player, bool doubles, int flights) {
    std::vector<IndivLineRef> out;
    WalkIndividualLines(
        season, match, side, doubles, flights,
        [&](const std::string& teamId, const auto& line, int index, int winner) {
            AddTournamentLine(out, teamId, player, line, index, winner);
        },
        [&](const MatchPlayerRecord& entry) { return SamePlayerName(std::string(FieldText(entry.name)), player); },
        [&](const MatchPlayerRecord&, IndivLineRef ref) {
            out.push_back(std::move(ref));
            return true;
        });
    return out;
}

// The empty key stands for nobody: the code that gathers lines for every player drops names that
// have it, so blank names cannot collect under a shared key.
std::string IndivPlayerKey(std::string_view name) {
    if (StrIsBlank(std::string(name))) return std::string();
    return SeasonPlayerKey(name);
}

// Does in one walk what FindIndividualLines would need a walk per player for. Each result carries
// the key under which the caller can file it, and the name as the match spells it.
std::vector<IndivPlayerLine> FindEveryPlayersLines(const MoxtnSeason& season, MoxtnGame& match, int side, bool doubles,
                                                   int flights) {
    std::vector<IndivPlayerLine> out;
    // The walk hands over an entry's flights one after another, so name and key are made at its
    // first flight and reused for the rest. Comparing addresses is enough because the entries stay
    // in place in match.players during the walk.
    const MatchPlayerRecord* keyed = nullptr;  // the entry whose name and key are below
    std::string name;
    std::string key;
    WalkIndividualLines(
        season, match, side, doubles, flights,
        [&](const std::string& teamId, const auto& line, int index, int winner) {
            AddTournamentLineForEveryone(out, teamId, line, index, winner);
        },
        [](const MatchPlayerRecord&) { return true; },
        [&](const MatchPlayerRecord& entry, IndivLineRef ref) {
            if (keyed != &entry) {
                keyed = &entry;
                name = std::string(FieldText(entry.name));
                key = IndivPlayerKey(name);
            }
            if (key.empty()) return false;  // a blank name is nobody
            IndivPlayerLine found;
            found.player = name;
            found.key = key;
            found.ref = std::move(ref);
            out.push_back(std::move(found));
            return true;
        });
    return out;
}

// ref must come from the same match and the same doubles setting, since ref.index goes unchecked
// into match.singles or match.doubles. player serves only to find the partner in tournament
// doubles; a dual match uses ref.playerUni for that.
IndivLineValues BuildIndividualLine(const MoxtnSeason& season, MoxtnGame& match, int side, const std::string& player,
                                    bool doubles, const IndivLineRef& ref, const Sport& sport) {
    IndivLineValues v;
    v.tournament = match.IsTournament();
    v.doubles = doubles;
    v.result = ref.result;
    v.marks = MatchMarks(match);
    v.date = match.GameDate();
    const int own = ref.ownSide & 1;
    const int other = own ^ 1;
    if (v.tournament) {
        v.played = true;
        v.siteWord = "vs";
        const std::string otherTeam = doubles ? std::string(FieldText(match.doubles[ref.index].teamId[other]))
                                              : std::string(FieldText(match.singles[ref.index].teamId[other]));
        // A team entered without a name is shown by its id.
        const TourTeamRecord* team = match.FindTourTeam(otherTeam);
        v.school = team && !FieldBlank(team->name) ? std::string(FieldText(team->name)) : otherTeam;
    } else {
        v.played = match.IsPlayed();
        int conference = 0, site = 0, result = 0;
        // This call gets the season but not the match, so it answers from what the season holds at
        // that moment. The individual report therefore builds its lines inside the compile's
        // callback for the match.
        GetMatchOutcome(season, side, conference, site, result);
        v.home = site == kSiteHome;
        v.siteWord = SiteWord(site);
        v.school = OpponentText(match, side, false);
    }

    if (!doubles) {
        const SinglesLineRecord& line = match.singles[ref.index];
        CopySets(v, line, own);
        if (v.tournament) {
            v.opponents.emplace_back(FieldText(line.name[other]));
            SetPosition(v, std::string(FieldText(line.asflight)), true, 0, false);
        } else {
            v.opponents.push_back(LineupName(match, other, line.uni[other]));
            if (match.indivonly) v.tourOpp = std::string(FieldText(line.touropp));
            // The round text is used only when indivonly is set; otherwise the flight number is
            // shown, one more than the index.
            SetPosition(v, std::string(FieldText(line.asflight)), match.indivonly != 0, ref.index + 1, false);
        }
        return v;
    }

    const DoublesLineRecord& line = match.doubles[ref.index];
    CopySets(v, line, own);
    if (v.tournament) {
        // Each side has two neighbouring slots starting at twice its number. For own = 1 the
        // opponents are names 0 and 1, and the partner is name 2 or 3.
        v.opponents.emplace_back(FieldText(line.name[2 * other]));
        v.opponents.emplace_back(FieldText(line.name[2 * other + 1]));
        SetPosition(v, std::string(FieldText(line.asflight)), true, 0, false);
        const bool first = SamePlayerName(std::string(FieldText(line.name[2 * own])), player);
        v.partner = std::string(FieldText(line.name[2 * own + (first ? 1 : 0)]));
    } else {
        v.opponents.push_back(LineupName(match, other, line.uni[2 * other]));
        v.opponents.push_back(LineupName(match, other, line.uni[2 * other + 1]));
        if (match.indivonly) v.tourOpp = std::string(FieldText(line.touropp));
        SetPosition(v, std::string(FieldText(line.asflight)), match.indivonly != 0, ref.index + 1,
                    sport.IsExtraLine(ref.index + 1));
        // When the player's uni is in the side's first slot the partner is in the second,
        // otherwise in the first.
        const bool first = CompareNames(ref.playerUni, std::string(FieldText(line.uni[2 * own]))) == 0;
        v.partner = LineupName(match, own, line.uni[2 * own + (first ? 1 : 0)]);
    }
    return v;
}

// A filled tourOpp replaces everything else, prefix and capitals included. Otherwise an away
// doubles line with sitePrefix gives "at State", and a home line with upperHome gives "STATE";
// tournament schools are never put in capitals.
std::string IndivSchoolText(const IndivLineValues& v, bool upperHome, bool sitePrefix) {
    if (!StrIsBlank(v.tourOpp)) return v.tourOpp;
    std::string text = v.school;
    if (v.tournament) return v.doubles && sitePrefix ? "vs " + text : text;
    if (v.doubles && sitePrefix && !v.siteWord.empty()) text = v.siteWord + " " + text;
    return upperHome && v.home ? platform::AsciiUpper(text) : text;
}

// shortFormat must take one string and flightFormat one int. With "t-%-2.2s" the short text "QF"
// gives "t-QF", and with "%i" flight 3 gives "3".
std::string IndivPositionText(const IndivLineValues& v, const char* shortFormat, const char* flightFormat,
                              const char* extraText) {
    switch (v.position) {
        case IndivPosition::kText: return v.positionText;
        case IndivPosition::kShort: return Format(shortFormat, v.positionText.substr(0, 2).c_str());
        case IndivPosition::kFlight: return Format(flightFormat, v.flight);
        case IndivPosition::kExtra: return extraText;
        case IndivPosition::kNone: return "";
    }
    return "";
}

std::string IndivOpponentText(const IndivLineValues& v, const char* joiner, bool withRanks) {
    std::string text;
    for (std::size_t i = 0; i < v.opponents.size(); ++i) text += (i ? joiner : "") + v.opponents[i];
    // A rank of 0 means none, and the brackets appear if at least one rank is set: national 12
    // without a regional rank adds " (12/-)".
    if (withRanks && (v.oppNat != 0 || v.oppReg != 0))
        text += " (" + RankPairText(v.oppNat, v.oppReg, "%i/", "-/", "%i", "-") + ")";
    return text;
}

// The three texts are all five characters wide, so that scores written straight after them line
// up; forms without fixed columns trim the blanks.
const char* IndivResultText(char result) {
    if (result == 'W') return "Won  ";
    if (result == 'L') return "Lost ";
    return "-    ";
}

// Writes the sets from the player's side, won or lost, where LineScoreText starts from the winner.
// Codes are replaced set by set, in the wording length asked for.
std::string IndivScoreText(const IndivLineValues& v, SetWordLength length) {
    std::string text;
    for (int k = 0; k < kSetsPerLine; ++k) {
        const int a = v.ownSets[k];
        const int b = v.otherSets[k];
        // A 0-0 set counts as not played and is left out along with its ties, so 6-4, 3-6 and
        // zeros after them give "6-4, 3-6".
        if (a == 0 && b == 0) continue;
        if (k > 0) text += ", ";
        text += SetScoreText(a, b, v.ownTies[k], v.otherTies[k], length);
    }
    return text;
}

// The none texts are written as they are, so they must be as wide as their formats where columns
// have to line up: national 5 and no regional rank with "%3i/" and "-  " give "  5/-  ".
std::string RankPairText(int nat, int reg, const char* natFormat, const char* natNone, const char* regFormat,
                         const char* regNone) {
    const std::string n = nat != 0 ? Format(natFormat, nat) : std::string(natNone);
    const std::string r = reg != 0 ? Format(regFormat, reg) : std::string(regNone);
    return n + r;
}
