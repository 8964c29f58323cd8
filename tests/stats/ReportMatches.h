// Matches built in code for the match report tests: a dual match with every
// kind of line outcome, its squash, beach-volleyball and individual-only
// forms, and tournaments of a chosen number of rows.
#pragma once

#include <memory>
#include <string>

#include "match/MoxtnGame.h"

namespace reporttest {

inline void Player(MoxtnGame& g, int side, int slot, const char* uni, const char* name) {
    SetField(g.players[side][slot].uni, uni);
    SetField(g.players[side][slot].name, name);
}

template <int Players>
void Sets(LineRecord<Players>& line, std::initializer_list<std::pair<int, int>> sets) {
    int k = 0;
    for (const auto& [v, h] : sets) {
        line.sets[0][k] = v;
        line.sets[1][k] = h;
        ++k;
    }
}

template <int Players>
void Ties(LineRecord<Players>& line, int set, int v, int h) {
    line.ties[0][set] = v;
    line.ties[1][set] = h;
}

inline void Unis(SinglesLineRecord& line, const char* v, const char* h) {
    SetField(line.uni[0], v);
    SetField(line.uni[1], h);
}

inline void Unis(DoublesLineRecord& line, const char* v1, const char* v2, const char* h1, const char* h2) {
    SetField(line.uni[0], v1);
    SetField(line.uni[1], v2);
    SetField(line.uni[2], h1);
    SetField(line.uni[3], h2);
}

// North State at Cafe College: every outcome a line can have.
inline std::unique_ptr<MoxtnGame> DualMatch() {
    auto p = std::make_unique<MoxtnGame>();
    MoxtnGame& g = *p;
    g.Clear();
    SetField(g.team[0].id, "NSU");
    SetField(g.team[0].name, "North State");
    SetField(g.team[1].id, "CAFE");
    SetField(g.team[1].name, "Caf\xE9 College");
    SetField(g.recordText[0], "(10-2)");
    SetField(g.recordText[1], "(8-4)");
    g.natRank[0] = 7;
    g.regRank[1] = 12;
    SetField(g.date, "March 7, 2026");
    SetField(g.location, "Springfield");
    SetField(g.arena, "Smith & Jones Courts");
    SetField(g.duration, "2:45");
    g.attendance = 250;
    g.league = 1;
    g.format = 1;
    SetField(g.officials[0], "Pat Ref");
    SetField(g.notes[0], "Wind gusts <strong>");
    SetField(g.notes[1], "<page> is not a command here");

    const char* visitors[] = {"Smith, John", "O'Neil, Pat", "Doe, Jane", "Ray, Al", "Cruz, Ed",
                              "Fox, Di",     "Lu, Mo",      "Ng, Bo",    "Orr, Cy", "Pyle, Ty"};
    const char* home[] = {
        "B\xE9la Kov\xE1"
        "cs",
        "Ann Lee",
        "Kim Park",
        "Tom Ode",
        "Uma Ree",
        "Vic Sol",
        "Wes Tam",
        "Xi Yu",
        "Yul Zee",
        "Zed Abe"};
    for (int i = 0; i < 10; ++i) {
        Player(g, 0, i, std::to_string(i + 1).c_str(), visitors[i]);
        Player(g, 1, i, std::to_string(i + 11).c_str(), home[i]);
    }
    SinglesLineRecord* s = g.singles;
    for (int i = 0; i < 10; ++i) Unis(s[i], std::to_string(i + 1).c_str(), std::to_string(i + 11).c_str());
    // 1: the home player wins in three sets with a tie-break, both ranked.
    Sets(s[0], {{4, 6}, {6, 3}, {6, 7}});
    Ties(s[0], 2, 5, 7);
    s[0].natRank[0] = 15;
    s[0].natRank[1] = 3;
    s[0].order = 2;
    // 2: a default, 3: a forfeit, 4: a walkover.
    Sets(s[1], {{99, 0}});
    SetField(s[1].info[0], "12-3");
    Sets(s[2], {{0, 98}});
    Sets(s[3], {{97, 0}, {6, 2}});
    // 5: the visitor won the first set, the home player the match by
    // retirement.
    Sets(s[4], {{6, 4}, {0, 96}});
    // 6: unfinished.
    Sets(s[5], {{6, 3}, {2, 95}});
    // 7: no scores; 8: one uni only.
    SetField(s[7].uni[1], "");
    // 9: a played set of 0-0 inside the played range, a tie-break won 10-8.
    Sets(s[8], {{7, 6}, {0, 0}, {1, 0}});
    Ties(s[8], 0, 10, 8);
    s[8].order = 1;
    // 10: the exhibition line.
    Sets(s[9], {{6, 1}, {6, 1}});

    const char* dv[6][4] = {{"1", "2", "11", "12"}, {"3", "4", "13", "14"},  {"5", "6", "15", "16"},
                            {"7", "8", "17", "18"}, {"9", "10", "19", "20"}, {"1", "3", "11", "13"}};
    DoublesLineRecord* d = g.doubles;
    for (int i = 0; i < 6; ++i) Unis(d[i], dv[i][0], dv[i][1], dv[i][2], dv[i][3]);
    Sets(d[0], {{8, 6}});
    d[0].natRank[0] = 4;
    d[0].regRank[1] = 9;
    d[0].order = 1;
    SetField(d[0].info[1], "9-9");
    Sets(d[1], {{4, 8}});
    Sets(d[2], {{0, 98}});
    // 4: no result; 5: a missing partner; 6: the extra line, no result.
    SetField(d[4].uni[3], "");
    g.ComputeStats();
    return p;
}

// The same lines as a squash match.
inline std::unique_ptr<MoxtnGame> SquashMatch() {
    auto p = DualMatch();
    p->squash = 1;
    p->ComputeStats();
    return p;
}

// The same lines as a beach-volleyball match.
inline std::unique_ptr<MoxtnGame> BeachMatch() {
    auto p = DualMatch();
    p->sandvb = 1;
    p->ComputeStats();
    return p;
}

// Individual results only, suspended, with a school named on some lines.
inline std::unique_ptr<MoxtnGame> IndividualMatch() {
    auto p = DualMatch();
    p->indivonly = 1;
    p->suspended = 1;
    SetField(p->singles[0].touropp, "Riverton Tech");
    SetField(p->doubles[1].touropp, "Lake College");
    SetField(p->arena, "");
    p->ComputeStats();
    return p;
}

// A tournament whose singles table holds `singles` rows and whose doubles
// table holds `doubles` rows. Every tenth row is a heading line (a
// subheading on every other one); the result lines cycle through the season
// team "NSU", other teams and the outcomes.
inline std::unique_ptr<MoxtnGame> Tournament(int singles, int doubles, int headingEvery = 10) {
    auto p = std::make_unique<MoxtnGame>();
    MoxtnGame& g = *p;
    g.Clear();
    g.tournament = 1;
    g.indivonly = 1;
    SetField(g.tourName, "Spring Invitational");
    SetField(g.date, "April 3, 2026");
    SetField(g.location, "Lakeside");
    SetField(g.arena, "Main Courts");
    SetField(g.notes[0], "Played indoors on day two");
    const char* ids[] = {"NSU", "CAFE", "RIV", "ZZZ"};
    const char* names[] = {"North State", "Cafe College", "Riverton"};
    for (int i = 0; i < 3; ++i) {
        TourTeamRecord t{};
        SetField(t.id, ids[i]);
        SetField(t.name, names[i]);
        g.AddTourTeam(t);
    }
    const char* labels[] = {"1", "QF", "sf2", "FINAL", "A12"};
    auto fill = [&](auto& line, int row, int players) {
        if (row % headingEvery == 0) {
            SetField(line.asflight, "-");
            SetField(line.name[0], "Flight " + std::to_string(row / headingEvery + 1));
            if (row % (2 * headingEvery) == 0) SetField(line.name[players / 2], "Main draw");
            return;
        }
        SetField(line.asflight, labels[row % 5]);
        SetField(line.teamId[0], ids[row % 4]);
        SetField(line.teamId[1], ids[(row + 1) % 4]);
        for (int k = 0; k < players; ++k) SetField(line.name[k], "P" + std::to_string(row) + char('a' + k));
        switch (row % 7) {
            case 0: Sets(line, {{6, 2}, {6, 3}}); break;
            case 1:
                Sets(line, {{3, 6}, {7, 6}, {4, 6}});
                Ties(line, 1, 7, 2);
                break;
            case 2: Sets(line, {{0, 97}}); break;
            case 3: Sets(line, {{99, 0}}); break;
            case 4: Sets(line, {{6, 4}, {95, 1}}); break;
            case 5: break;  // no result
            default: Sets(line, {{6, 4}, {0, 96}}); break;
        }
        if (row % 3 == 0) line.natRank[0] = row;
    };
    for (int i = 0; i < singles; ++i) fill(g.singles[i], i, 2);
    for (int i = 0; i < doubles; ++i) fill(g.doubles[i], i, 4);
    g.ComputeStats();
    return p;
}

}  // namespace reporttest
