// Matches built in code for the match-file tests and the benchmark: the
// same contents as the reference files in tests/data/match.
#pragma once

#include <memory>
#include <string>

#include "match/MoxtnGame.h"
#include "match/SetCodes.h"

namespace matchtest {

// Fills match records field by field, as a reader would, and hands each finished match to the
// caller as its owner. Player and Sets write the line-up entries and set scores; the three
// builders put all entered values in first and call ComputeStats near the end, because the tallies
// are made from the lines. Side 0 is the visitor and side 1 the home team, and slots and lines
// count from 0.
inline void Player(MoxtnGame& g, int side, int slot, const char* uni, const char* name, const char* code = "") {
    SetField(g.players[side][slot].uni, uni);
    SetField(g.players[side][slot].name, name);
    SetField(g.players[side][slot].code, code);
}

// A value of the code band that no set code has (the band is wider than the
// table), so a new code never meets a test that took its value for none.
constexpr int BandValueWithoutCode() {
    // Steps up from the start of the band and stops at the first value FindSetCode does not know.
    // The loop has no upper bound, so it relies on the table leaving such a gap.
    int value = kCodeBandFrom;
    while (FindSetCode(value) != nullptr) ++value;
    return value;
}

// Turns visitor-home pairs into the record's side-first layout: {{6, 4}, {6, 7}} gives sets[0] =
// 6, 6 and sets[1] = 4, 7. Sets not listed keep their values, and the list must hold no more than
// kSetsPerLine pairs, as k is not checked.
inline void Sets(int (&sets)[2][kSetsPerLine], std::initializer_list<std::pair<int, int>> list) {
    int k = 0;
    for (const auto& [v, h] : list) {
        sets[0][k] = v;
        sets[1][k] = h;
        ++k;
    }
}

// A dual match with ranks, tie-breaks, the codes 99, 98 and 96, officials,
// notes, a name holding a double quote and names holding accented bytes.
inline std::unique_ptr<MoxtnGame> DualMatch() {
    auto p = std::make_unique<MoxtnGame>();
    MoxtnGame& g = *p;
    SetField(g.team[0].id, "NSU");
    SetField(g.team[0].name, "North \"State\"");
    SetField(g.team[0].code, "NSU1");
    SetField(g.team[1].id, "CAFE");
    SetField(g.team[1].name, "Caf\xE9 College");
    SetField(g.recordText[0], "(10-2)");
    g.natRank[0] = 7;
    g.regRank[0] = 2;
    g.regRank[1] = 12;
    SetField(g.date, "Mar 07, 2026");
    SetField(g.location, "Springfield");
    SetField(g.arena, "Smith & Jones Courts");
    SetField(g.time, "1:00 PM");
    SetField(g.duration, "2:45");
    SetField(g.schedNote, "CN*");
    g.attendance = 250;
    g.league = 1;
    g.nite = 1;
    SetField(g.officials[0], "Pat Ref");
    SetField(g.officials[2], "Lee Line");
    SetField(g.notes[0], "Wind gusts");
    SetField(g.notes[3], "Rain delay 20 min");
    g.doublesone = 1;
    g.format = 1;

    Player(g, 0, 0, "1", "Smith, John", "A");
    Player(g, 0, 1, "2", "O'Neil, Pat");
    Player(g, 0, 2, "3", "Doe, Jane");
    Player(g, 0, 3, "4", "Reserve, Rita");
    // The name is split into two literals because a hex escape takes every hex digit that follows:
    // in one literal the "c" after \xE1 would become part of the escape.
    Player(g, 1, 0, "11",
           "B\xE9la Kov\xE1"
           "cs");
    Player(g, 1, 1, "12", "Ann Lee");
    Player(g, 1, 2, "13", "Kim Park");

    SinglesLineRecord* s = g.singles;
    SetField(s[0].uni[0], "1");
    SetField(s[0].uni[1], "11");
    SetField(s[0].info[0], "(12-3)");
    s[0].natRank[0] = 15;
    Sets(s[0].sets, {{6, 4}, {6, 7}, {6, 3}});
    // The tie-break of the second set, index 1: the visitor lost that set 6-7 with 5 points to 7.
    s[0].ties[0][1] = 5;
    s[0].ties[1][1] = 7;
    s[0].order = 2;
    SetField(s[1].uni[0], "2");
    SetField(s[1].uni[1], "12");
    Sets(s[1].sets, {{99, 0}});
    // This visitor is given by name alone. With one uni blank the line is stored but adds nothing
    // to the tallies.
    SetField(s[2].name[0], "Walk On");
    SetField(s[2].uni[1], "13");
    s[2].regRank[1] = 30;
    Sets(s[2].sets, {{3, 6}, {96, 0}});
    s[3].order = 1;

    DoublesLineRecord* d = g.doubles;
    // Each row is one doubles line: the first two unis are the visitor's pair, the last two the
    // home pair.
    const char* unis[3][4] = {{"1", "2", "11", "12"}, {"3", "1", "13", "11"}, {"2", "3", "12", "13"}};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k) SetField(d[i].uni[k], unis[i][k]);
    Sets(d[0].sets, {{8, 6}});
    d[0].order = 1;
    Sets(d[1].sets, {{4, 8}});
    d[1].order = 2;
    Sets(d[2].sets, {{0, 98}});
    // Has to come after all the lines are filled, since the tallies and the team score are
    // computed from them.
    g.ComputeStats();
    return p;
}

// A match forfeited by the home side with entered final scores.
inline std::unique_ptr<MoxtnGame> ForfeitMatch() {
    auto p = std::make_unique<MoxtnGame>();
    MoxtnGame& g = *p;
    SetField(g.team[0].id, "VIS1");
    SetField(g.team[0].name, "Visitor U");
    SetField(g.team[1].id, "HOME1");
    SetField(g.team[1].name, "Home U");
    SetField(g.date, "Apr 1, 2026");
    g.neutral = 1;
    g.postSeason = 1;
    g.forceHome = 1;
    // The forfeiting side must be set before ComputeStats, which then keeps the entered 6-0
    // instead of counting points from the lines.
    g.forfeitby = 'H';
    g.forfeitKeep = 1;
    g.finalScore[0] = 6;
    g.format = 1;
    g.ComputeStats();
    return p;
}

// A tournament with heading lines, result lines, teams and players.
inline std::unique_ptr<MoxtnGame> Tournament() {
    auto p = std::make_unique<MoxtnGame>();
    MoxtnGame& g = *p;
    SetField(g.team[0].id, "NSU");
    SetField(g.team[0].name, "North State");
    SetField(g.team[1].id, "TOUR");
    SetField(g.team[1].name, "Tournament");
    SetField(g.date, "Apr 10-12, 2026");
    SetField(g.location, "Palo Alto");
    SetField(g.tourName, "Spring Invitational");
    g.tournament = 1;
    g.indivonly = 1;
    g.format = 1;
    g.indwlt = 1;
    Player(g, 0, 0, "1", "Smith, John");
    Player(g, 0, 1, "2", "O'Neil, Pat");

    SinglesLineRecord* s = g.singles;
    // A heading line has only its flight text; the results under it start at index 1.
    SetField(s[0].asflight, "FLIGHT A");
    SetField(s[1].asflight, "R1");
    SetField(s[1].touropp, "UCLA");
    SetField(s[1].teamId[0], "NSU");
    SetField(s[1].uni[0], "1");
    SetField(s[1].teamId[1], "UCLA");
    SetField(s[1].name[1], "Joe Bruin");
    Sets(s[1].sets, {{6, 3}, {6, 4}});
    SetField(s[2].asflight, "R1");
    SetField(s[2].touropp, "STAN");
    SetField(s[2].teamId[0], "NSU");
    SetField(s[2].uni[0], "2");
    s[2].natRank[0] = 22;
    SetField(s[2].teamId[1], "STAN");
    SetField(s[2].name[1], "Al Tree");
    Sets(s[2].sets, {{4, 6}, {7, 6}});
    s[2].ties[0][1] = 7;
    s[2].ties[1][1] = 3;

    DoublesLineRecord* d = g.doubles;
    SetField(d[0].asflight, "DBL A");
    SetField(d[1].asflight, "R1");
    SetField(d[1].touropp, "UCLA");
    SetField(d[1].teamId[0], "NSU");
    SetField(d[1].uni[0], "1");
    SetField(d[1].uni[1], "2");
    // The opponents have no unis, so they are known by team id and name. Names 2 and 3 are the
    // second pair, matching the uni slots.
    SetField(d[1].teamId[1], "UCLA");
    SetField(d[1].name[2], "Joe Bruin");
    SetField(d[1].name[3], "Sam Bear");
    Sets(d[1].sets, {{8, 4}});

    // One record serves for both teams; id and name are both set again before the second add, so
    // nothing of the first team is carried over.
    TourTeamRecord t{};
    SetField(t.id, "UCLA");
    SetField(t.name, "California, Los Angeles");
    g.AddTourTeam(t);
    SetField(t.id, "STAN");
    SetField(t.name, "Stanford");
    g.AddTourTeam(t);
    g.AddTourPlayer("UCLA", "Joe Bruin");
    g.AddTourPlayer("UCLA", "Sam Bear");
    g.AddTourPlayer("STAN", "Al Tree");
    g.ComputeStats();
    // Set after ComputeStats, which writes this flag itself, so the match counts as played
    // whatever the tallies gave.
    g.played = 1;
    return p;
}

}  // namespace matchtest
