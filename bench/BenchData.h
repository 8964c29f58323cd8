// Data the benchmarks generate alike: conference dual matches of a round
// robin and the players of a captured season file.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "match/MoxtnGame.h"
#include "stats/Season.h"

namespace benchdata {

constexpr int kConfPlayers = 9;

inline std::string ConfTeamId(int t) { return "C" + std::to_string(t); }

inline std::string ConfPlayerName(int team, int i) {
    return "Last" + std::to_string(team) + "x" + std::to_string(i) + ", First" + std::to_string(i);
}

// Round r of a round robin of `teams` teams (the circle method): the pairs
// of that round, every team once.
inline std::vector<std::pair<int, int>> RoundPairs(int teams, int r) {
    std::vector<std::pair<int, int>> pairs;
    const int n = teams - 1;
    pairs.emplace_back(n, r % n);
    for (int k = 1; k < teams / 2; ++k) pairs.emplace_back((r + k) % n, (r - k + n) % n);
    return pairs;
}

// The 6 singles and 3 doubles lines of dual match n, between players with
// unis 1 to `players`: who plays which line and which lines go to a third set
// vary with n; the second doubles set goes to the visitor where k + n is odd
// (rotateDoubles) or on doubles line 2 only.
inline void FillDualLines(MoxtnGame& g, int n, int players, bool rotateDoubles) {
    for (int k = 0; k < 6; ++k) {
        SetField(g.singles[k].uni[0], std::to_string((k + n) % players + 1));
        SetField(g.singles[k].uni[1], std::to_string(k + 1));
        g.singles[k].sets[0][0] = 6;
        g.singles[k].sets[1][0] = (k + n) % 3 ? 3 : 7;
        g.singles[k].sets[0][1] = 6;
        g.singles[k].sets[1][1] = 4;
    }
    for (int k = 0; k < 3; ++k) {
        DoublesLineRecord& d = g.doubles[k];
        for (int p = 0; p < 4; ++p) SetField(d.uni[p], std::to_string((2 * k + p % 2 + n) % players + 1));
        d.sets[0][0] = 8;
        d.sets[1][0] = (rotateDoubles ? (k + n) % 2 != 0 : k == 1) ? 9 : 5;
    }
}

// Conference match n between teams visitor and home: 6 singles and 3
// doubles lines, results varying with n.
inline std::unique_ptr<MoxtnGame> ConfMatch(int n, int visitor, int home) {
    auto g = std::make_unique<MoxtnGame>();
    const int ids[2] = {visitor, home};
    for (int s = 0; s < 2; ++s) {
        SetField(g->team[s].id, ConfTeamId(ids[s]));
        SetField(g->team[s].name, "Team " + ConfTeamId(ids[s]));
        for (int i = 0; i < kConfPlayers; ++i) {
            SetField(g->players[s][i].uni, std::to_string(i + 1));
            SetField(g->players[s][i].name, ConfPlayerName(ids[s], i));
        }
    }
    SetField(g->date, "Mar " + std::to_string(n % 28 + 1) + ", 2026");
    SetField(g->location, "Site " + std::to_string(home));
    g->league = n % 4 != 3;
    FillDualLines(*g, n, kConfPlayers, true);
    g->ComputeStats();
    return g;
}

// A player of a captured season file: counts by position varying with id,
// the overall counts their sums, and conference singles counts.
inline SeasonPlayerRecord CareerSeasonPlayer(int id, int uni, const std::string& name) {
    SeasonPlayerRecord r{};
    SetField(r.name, name);
    SetField(r.uni, std::to_string(uni));
    for (int p = 1; p <= 6; ++p) r.singles[p] = WltCount{(id + p) % 7, (id * p) % 5, 0};
    for (int p = 1; p <= 3; ++p) r.doubles[p] = WltCount{(id + 2 * p) % 6, (id + p) % 4, 0};
    for (int p = 1; p <= 6; ++p) {
        r.singles[0].won += r.singles[p].won;
        r.singles[0].lost += r.singles[p].lost;
    }
    for (int p = 1; p <= 3; ++p) {
        r.doubles[0].won += r.doubles[p].won;
        r.doubles[0].lost += r.doubles[p].lost;
    }
    r.confSingles = WltCount{id % 4, id % 3, 0};
    return r;
}

}  // namespace benchdata
