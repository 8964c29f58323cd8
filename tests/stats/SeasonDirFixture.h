// A small season directory written by the test: our team "NSU" with three
// players against three opponents, dual matches home, away, neutral and with
// the visitor playing as home team, a tournament, a post-season match, a
// suspended one, a forfeit, an individual-only one, a match of two other
// teams and one not played yet. Matches are saved through the program, so
// the master games list holds them in this order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match/MoxtnGame.h"
#include "match/SetCodes.h"
#include "platform/core/CodePage.h"
#include "season/MainOptions.h"
#include "stats/Compile.h"
#include "tests/season/SeasonFixture.h"

class SeasonDirFixture : public SeasonFixture {
protected:
    // One dual line: 'W' our side wins, 'L' it loses, '-' not entered.
    struct Lines {
        char s1;
        char s2;
        char d1;
    };

    void SetUp() override {
        SeasonFixture::SetUp();
        for (const char* id : {"NSU", "OPP1", "OPP2", "OPP3"}) {
            TeamRecord t{};
            SetField(t.id, id);
            SetField(t.name, std::string("Team ") + id);
            SetField(t.confabb, "BSC");
            gDirectory.teams.Add(t);
        }
        MainOptions& o = GetMainOptions();
        saved_ = o;
        o.includeMode = kIncludeAll;
        o.postSeason = true;
        o.tmTopNat = 20;
        o.tmTopReg = 20;
        o.indTopNat = 100;
        o.indTopReg = 100;
        o.squash = o.sandvb = false;
        o.vsRanked = true;
        // The status line as it reads: the names of files in it as they stand.
        o.showStatus = [this](const std::string& text) { status.push_back(WithoutPathMarks(text)); };
    }

    void TearDown() override {
        GetMainOptions() = saved_;
        SeasonFixture::TearDown();
    }

    // A dual match; ourSide 0 when NSU is the visitor, 1 when home; -1 for
    // a match of OPP1 at OPP2.
    std::unique_ptr<MoxtnGame> Dual(int ourSide, const std::string& opp, Lines lines) {
        auto g = std::make_unique<MoxtnGame>();
        const int us = ourSide < 0 ? 1 : ourSide;
        SetField(g->team[us].id, ourSide < 0 ? "OPP2" : "NSU");
        SetField(g->team[us ^ 1].id, opp);
        SetField(g->team[us].name, ourSide < 0 ? "Team OPP2" : "Team NSU");
        SetField(g->team[us ^ 1].name, "Team " + opp);
        SetField(g->date, "3/1/2004");
        const char* ours[] = {"Adams, Al", "Brown, Bo", "Clark, Cy"};
        const char* theirs[] = {"Xu, Xi", "Young, Yo", "Zane, Zo"};
        for (int i = 0; i < 3; ++i) {
            SetField(g->players[us][i].uni, std::to_string(i + 1));
            SetField(g->players[us][i].name, ours[i]);
            SetField(g->players[us ^ 1][i].uni, std::to_string(i + 1));
            SetField(g->players[us ^ 1][i].name, theirs[i]);
        }
        auto score = [&](int(&sets)[2][kSetsPerLine], char r) {
            sets[us][0] = r == 'W' ? 6 : 2;
            sets[us ^ 1][0] = r == 'W' ? 2 : 6;
        };
        if (lines.s1 != '-') {
            SetField(g->singles[0].uni[0], "1");
            SetField(g->singles[0].uni[1], "1");
            score(g->singles[0].sets, lines.s1);
        }
        if (lines.s2 != '-') {
            SetField(g->singles[1].uni[0], "2");
            SetField(g->singles[1].uni[1], "2");
            score(g->singles[1].sets, lines.s2);
        }
        if (lines.d1 != '-') {
            DoublesLineRecord& d = g->doubles[0];
            for (int p = 0; p < 4; ++p) SetField(d.uni[p], std::to_string(p % 2 + 1));
            score(d.sets, lines.d1);
        }
        g->ComputeStats();
        return g;
    }

    void Save(MoxtnGame& g, const std::string& id) {
        g.ComputeStats();
        g.AgreeToReplace(id);  // the fixture's match replaces whatever file of id is there
        ASSERT_TRUE(g.Save(id)) << id;
    }

    // The tournament: NSU and OPP1 listed; a heading line, A beats X, B
    // beats C of the same team, A and C win a doubles line, B and C have a
    // walkover line.
    std::unique_ptr<MoxtnGame> Tournament() {
        auto g = std::make_unique<MoxtnGame>();
        g->tournament = 1;
        g->indivonly = 1;
        SetField(g->team[0].id, "NSU");
        SetField(g->team[1].id, "OPP1");
        SetField(g->tourName, "Fall Classic");
        TourTeamRecord t{};
        SetField(t.id, "NSU");
        g->AddTourTeam(t);
        SetField(t.id, "OPP1");
        g->AddTourTeam(t);
        SetField(g->singles[0].asflight, "Flight A");
        auto line = [](auto& l, const char* v, const char* h, int vg, int hg) {
            SetField(l.teamId[0], v);
            SetField(l.teamId[1], h);
            l.sets[0][0] = vg;
            l.sets[1][0] = hg;
        };
        line(g->singles[1], "NSU", "OPP1", 6, 3);
        SetField(g->singles[1].name[0], "Adams, Al");
        SetField(g->singles[1].name[1], "Xu, Xi");
        g->singles[1].natRank[1] = 100;
        line(g->singles[2], "NSU", "NSU", 3, 6);
        SetField(g->singles[2].name[0], "Clark, Cy");
        SetField(g->singles[2].name[1], "Brown, Bo");
        line(g->doubles[0], "NSU", "OPP1", 6, 4);
        SetField(g->doubles[0].name[0], "Clark, Cy");
        SetField(g->doubles[0].name[1], "Adams, Al");
        SetField(g->doubles[0].name[2], "Xu, Xi");
        SetField(g->doubles[0].name[3], "Young, Yo");
        line(g->doubles[1], "OPP1", "NSU", 0, kSetWonByWalkover);
        SetField(g->doubles[1].name[0], "Xu, Xi");
        SetField(g->doubles[1].name[1], "Zane, Zo");
        SetField(g->doubles[1].name[2], "Brown, Bo");
        SetField(g->doubles[1].name[3], "Clark, Cy");
        g->played = 1;
        return g;
    }

    // Writes the whole season directory.
    void WriteSeason() {
        auto m1 = Dual(1, "OPP1", {'W', 'L', 'W'});
        m1->league = 1;
        m1->natRank[0] = 20;
        m1->regRank[0] = 21;
        m1->singles[0].natRank[0] = 100;
        m1->singles[1].natRank[0] = 101;
        Save(*m1, "M1");
        auto m2 = Dual(0, "OPP2", {'L', 'L', 'W'});
        m2->region = 1;
        m2->regRank[1] = 5;
        m2->doubles[0].regRank[1] = 7;
        Save(*m2, "M2");
        auto m3 = Dual(1, "OPP3", {'W', 'W', 'L'});
        m3->neutral = 1;
        m3->league = 1;
        Save(*m3, "M3");
        auto m4 = Dual(0, "OPP3", {'W', 'W', 'W'});
        m4->forceHome = 1;
        Save(*m4, "M4");
        auto t1 = Tournament();
        Save(*t1, "T1");
        auto m5 = Dual(1, "OPP1", {'W', 'W', 'W'});
        m5->postSeason = 1;
        Save(*m5, "M5");
        auto m6 = Dual(1, "OPP3", {'W', 'L', 'W'});
        m6->suspended = 1;
        m6->natRank[0] = 1;
        Save(*m6, "M6");
        auto m7 = Dual(1, "OPP2", {'-', '-', '-'});
        m7->forfeitby = 'V';
        m7->finalScore[1] = 1;
        m7->AgreeToReplace("M7");
        ASSERT_TRUE(m7->Save("M7"));
        auto m8 = Dual(0, "OPP3", {'W', 'L', 'W'});
        m8->indivonly = 1;
        Save(*m8, "M8");
        auto m9 = Dual(-1, "OPP1", {'W', 'L', 'W'});
        Save(*m9, "M9");
        auto m10 = Dual(1, "OPP2", {'-', '-', '-'});
        Save(*m10, "M10");
    }

    MainOptions saved_;
    std::vector<std::string> status;
};
