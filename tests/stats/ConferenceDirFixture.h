// A conference season directory written by the test: six conference teams
// in two divisions (East: Hawks, Falcons, Eagles; West: Swans, Ravens,
// Owls, listed in that order, so standings order differs from list order)
// and one team outside the conference. Each team has three players (unis
// 1-3); a dual match has singles lines 1-3 and doubles lines 1 (unis 1, 2)
// and 2 (unis 2, 3).
//
// Conference results: East Hawks 2-0, Eagles 1-1, Falcons 0-2; West every
// team 1-1. Outside the conference the Eagles beat the Nonconf team and the
// Falcons win at it, so overall records differ from conference records.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match/MoxtnGame.h"
#include "platform/core/CodePage.h"
#include "season/MainOptions.h"
#include "stats/Conference.h"
#include "tests/season/SeasonFixture.h"

class ConferenceDirFixture : public SeasonFixture {
protected:
    struct TeamPlan {
        const char* id;
        const char* name;
        const char* last;  // players' last name
        bool conference;
    };
    static constexpr TeamPlan kTeams[] = {
        {"HAW", "Hawks", "Hart", true}, {"FAL", "Falcons", "Fox", true},  {"EAG", "Eagles", "Eads", true},
        {"SWA", "Swans", "Swan", true}, {"NON", "Nonconf", "Nye", false}, {"RAV", "Ravens", "Reed", true},
        {"OWL", "Owls", "Olds", true},
    };

    void SetUp() override {
        SeasonFixture::SetUp();
        for (const TeamPlan& s : kTeams) {
            TeamRecord t{};
            SetField(t.id, s.id);
            SetField(t.name, s.name);
            SetField(t.confabb, "MVC");
            t.confteam = s.conference ? 1 : 0;
            gDirectory.teams.Add(t);
        }
        MainOptions& o = GetMainOptions();
        saved_ = o;
        o = MainOptions{};
        o.includeMode = kIncludeAll;
        o.postSeason = true;
        o.confName = "Midland Valley Conference";
        o.confAbb = "MVC";
        o.confSeason = "2004";
        o.confSinglesEntries = "3";
        o.confSinglesMin = "2";
        o.confDoublesEntries = "2";
        o.confDoublesMin = "2";
        // The status line as it reads: the names of files in it as they stand.
        o.showStatus = [this](const std::string& text) { status.push_back(WithoutPathMarks(text)); };
        GalListFree(&gConfDivisions);
    }

    void TearDown() override {
        GetMainOptions() = saved_;
        GalListFree(&gConfDivisions);
        GalListFree(&gConfTeams);
        SeasonFixture::TearDown();
    }

    static const TeamPlan& Plan(const std::string& id) {
        for (const TeamPlan& s : kTeams)
            if (id == s.id) return s;
        return kTeams[0];
    }

    // A dual match of visitor at home. results: three singles then two
    // doubles characters, 'V' visitor wins, 'H' home wins, 'T' one set each
    // (a tie), '-' no line.
    void Match(const std::string& id, const std::string& visitor, const std::string& home, bool league,
               const std::string& results) {
        MoxtnGame g;
        const std::string ids[2] = {visitor, home};
        for (int s = 0; s < 2; ++s) {
            const TeamPlan& t = Plan(ids[s]);
            SetField(g.team[s].id, t.id);
            SetField(g.team[s].name, t.name);
            const char* first[] = {"Al", "Bo", "Cy"};
            for (int i = 0; i < 3; ++i) {
                SetField(g.players[s][i].uni, std::to_string(i + 1));
                SetField(g.players[s][i].name, std::string(t.last) + ", " + first[i]);
            }
        }
        g.league = league ? 1 : 0;
        SetField(g.date, "3/" + std::to_string(matchCount_ + 1) + "/2004");
        auto score = [](int(&sets)[2][kSetsPerLine], char r) {
            if (r == 'T') {
                sets[0][0] = sets[1][1] = 6;
                sets[1][0] = sets[0][1] = 3;
                return;
            }
            sets[0][0] = r == 'V' ? 6 : 2;
            sets[1][0] = r == 'V' ? 2 : 6;
        };
        for (int n = 0; n < 3; ++n) {
            if (results[n] == '-') continue;
            SetField(g.singles[n].uni[0], std::to_string(n + 1));
            SetField(g.singles[n].uni[1], std::to_string(n + 1));
            score(g.singles[n].sets, results[n]);
        }
        for (int n = 0; n < 2; ++n) {
            if (results[3 + n] == '-') continue;
            DoublesLineRecord& d = g.doubles[n];
            for (int p = 0; p < 4; ++p) SetField(d.uni[p], std::to_string(n + 1 + p % 2));
            score(d.sets, results[3 + n]);
        }
        g.ComputeStats();
        g.AgreeToReplace(id);  // the fixture's match replaces whatever file of id is there
        ASSERT_TRUE(g.Save(id)) << id;
        ++matchCount_;
    }

    void WriteConference() {
        Match("M1", "FAL", "EAG", true, "HHTHH");
        Match("M2", "HAW", "FAL", true, "VVVVV");
        Match("M3", "EAG", "HAW", true, "VHHHH");
        Match("M4", "OWL", "RAV", true, "VVHVV");
        Match("M5", "SWA", "OWL", true, "VVVVT");
        Match("M6", "RAV", "SWA", true, "VVVVH");
        Match("M7", "NON", "EAG", false, "HHHHH");
        Match("M8", "FAL", "NON", false, "VVVVV");
    }

    void WriteDivisions() {
        WriteAll(season + "/divs.txt", "East\r\nWest\r\n");
        WriteAll(season + "/div1.txt", "EAG\r\nFAL\r\nHAW\r\n");
        WriteAll(season + "/div2.txt", "OWL\r\nRAV\r\nSWA\r\n");
    }

    MainOptions saved_;
    std::vector<std::string> status;
    int matchCount_ = 0;
};
