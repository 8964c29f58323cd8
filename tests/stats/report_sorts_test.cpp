// The orders of players, pairs and conference teams.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "stats/ReportSorts.h"
#include "tests/season/SeasonFixture.h"

namespace {

class ReportSortsTest : public SeasonFixture {
protected:
    SeasonPlayerRecord& Player(const std::string& name) {
        SeasonPlayerRecord r{};
        SetField(r.name, name);
        GalListAddRecord(&season_.players, r);
        return *season_.PlayerAt(season_.PlayerCount() - 1);
    }
    DoublesPairRecord& Pair(const std::string& a) {
        DoublesPairRecord r{};
        SetField(r.nameA, a);
        GalListAddRecord(&season_.pairs, r);
        return *season_.PairAt(season_.PairCount() - 1);
    }
    std::string Players() {
        std::string out;
        for (int i = 0; i < season_.PlayerCount(); ++i) out += std::string(season_.PlayerAt(i)->name) + " ";
        return out;
    }
    std::string Pairs() {
        std::string out;
        for (int i = 0; i < season_.PairCount(); ++i) out += std::string(season_.PairAt(i)->nameA) + " ";
        return out;
    }
    MoxtnSeason season_;
};

TEST_F(ReportSortsTest, NameUniPositionAndSeason) {
    SetField(Player("Young, Yo").uni, "12");
    SetField(Player("adams, al").uni, "3");
    SeasonPlayerRecord& b = Player("Brown, Bo");
    SetField(b.uni, "x");
    SetField(b.label, "2004");
    SeasonPlayerRecord& b2 = Player("BROWN,BO");
    SetField(b2.label, "2003");
    SetField(b2.uni, "7");
    SortPlayersByName(season_);
    EXPECT_EQ(Players(), "adams, al Brown, Bo BROWN,BO Young, Yo ");
    SortPlayersByNameAndSeason(season_);
    EXPECT_EQ(Players(), "adams, al BROWN,BO Brown, Bo Young, Yo ");
    SortPlayersByUni(season_);  // "x" counts 0
    EXPECT_EQ(Players(), "Brown, Bo adams, al BROWN,BO Young, Yo ");

    // "##": a blank position after 98.
    SetField(season_.PlayerAt(0)->pos, "");
    SetField(season_.PlayerAt(1)->pos, "98");
    SetField(season_.PlayerAt(2)->pos, "2");
    SetField(season_.PlayerAt(3)->pos, "99");
    SortPlayersByPos(season_);
    EXPECT_EQ(Players(), "BROWN,BO adams, al Brown, Bo Young, Yo ");
}

TEST_F(ReportSortsTest, PercentageAndWinsAtAFlight) {
    Player("A").singles[2] = {3, 1, 0};  // .750
    Player("B").singles[2] = {6, 2, 0};  // .750, more wins
    Player("C").singles[2] = {1, 0, 0};  // 1.000
    Player("D").singles[0] = {9, 0, 0};  // nothing at 2
    SortPlayersBySinglesPct(season_, 2);
    EXPECT_EQ(Players(), "C B A D ");
    // A comparator looks at the position it is given, whatever an earlier
    // sort looked at: D after C at position 2, before C overall.
    EXPECT_GT(ComparePlayersBySinglesPct(*season_.PlayerAt(3), *season_.PlayerAt(0), 2), 0);
    EXPECT_LT(ComparePlayersBySinglesPct(*season_.PlayerAt(3), *season_.PlayerAt(0), 0), 0);
    SortPlayersBySinglesWins(season_, 0);
    EXPECT_EQ(Players(), "D C B A ");
    season_.PlayerAt(2)->doubles[1] = {4, 3, 0};  // B
    season_.PlayerAt(3)->doubles[1] = {4, 1, 0};  // A
    SortPlayersByDoublesWins(season_, 1);
    EXPECT_EQ(Players(), "A B D C ");
    SortPlayersByDoublesPct(season_, 1);
    EXPECT_EQ(Players(), "A B D C ");
    Pair("P").doubles[3] = {1, 1, 0};
    Pair("Q").doubles[3] = {2, 0, 0};
    SortPairsByPct(season_, 3);
    EXPECT_EQ(Pairs(), "Q P ");
    EXPECT_LT(ComparePairsByPct(*season_.PairAt(0), *season_.PairAt(1), 3), 0);
    EXPECT_EQ(ComparePairsByPct(*season_.PairAt(0), *season_.PairAt(1), 0), 0);  // nothing overall
}

TEST_F(ReportSortsTest, MostPlayedPositionOrders) {
    Player("One").singles[1] = {5, 1, 0};
    SeasonPlayerRecord& two = Player("TwoFour");
    two.singles[2] = {3, 0, 0};
    two.singles[4] = {3, 0, 0};  // equal key: the lower position
    Player("None").singles[7] = {9, 0, 0};  // above 6 is not looked at
    Player("Two").singles[2] = {4, 0, 0};
    SeasonPlayerRecord& five = Player("FiveSix");
    five.singles[5] = {2, 1, 0};  // 201: more than 200 at 6
    five.singles[6] = {2, 0, 0};
    Player("Six").singles[6] = {1, 0, 0};  // the last position looked at
    SortPlayersBySinglesFlight(season_);
    EXPECT_EQ(Players(), "None One Two TwoFour FiveSix Six ");

    Pair("Low").doubles[4] = {5, 0, 0};  // no decision at 1 to 3: last
    Pair("Three").doubles[3] = {1, 0, 0};
    Pair("OneA").doubles[1] = {0, 2, 0};
    SortPairsByFlight(season_);
    EXPECT_EQ(Pairs(), "OneA Three Low ");

    season_.PlayerAt(0)->doubles[2] = {0, 5, 0};  // losses do not count: last
    season_.PlayerAt(1)->doubles[2] = {1, 0, 0};
    season_.PlayerAt(2)->doubles[1] = {1, 9, 0};
    season_.PlayerAt(3)->doubles[2] = {2, 0, 0};
    SortPlayersByDoublesFlight(season_);
    EXPECT_EQ(Players(), "Two TwoFour One None FiveSix Six ");
}

// Counts read from a season file may lie at the ends of the int range: they
// are compared, never subtracted or summed into an int, so the orders hold.
TEST_F(ReportSortsTest, CountsAtTheEndsOfTheIntRangeKeepTheirOrder) {
    Player("Low").singles[0] = {-2, 0, 0};
    Player("Top").singles[0] = {INT_MAX, 0, 0};
    Player("Bottom").singles[0] = {INT_MIN, 0, 0};
    Player("Mid").singles[0] = {5, 0, 0};
    SortPlayersBySinglesWins(season_, 0);
    EXPECT_EQ(Players(), "Top Mid Low Bottom ");

    season_.PlayerAt(0)->doubles[1] = {1, INT_MAX, 0};  // Top
    season_.PlayerAt(1)->doubles[1] = {1, INT_MIN, 0};  // Mid: equal wins, fewer losses
    SortPlayersByDoublesWins(season_, 1);
    EXPECT_EQ(Players(), "Mid Top Low Bottom ");

    season_.PlayerAt(2)->singles[3] = {INT_MAX, 1, 0};  // Low: nearly 1.000
    season_.PlayerAt(3)->singles[3] = {1, 1, 0};  // Bottom: .500
    SortPlayersBySinglesPct(season_, 3);
    EXPECT_EQ(Players(), "Low Bottom Mid Top ");

    // The most-played key (wins times 100 plus losses) of a pair with 30
    // million wins at position 1.
    Pair("Small").doubles[2] = {1, 0, 0};
    Pair("Big").doubles[1] = {30000000, 0, 0};
    SortPairsByFlight(season_);
    EXPECT_EQ(Pairs(), "Big Small ");
}

TEST_F(ReportSortsTest, ConferenceStandings) {
    auto team = [](const char* name, int cw, int cl, int w, int l) {
        ConferenceTeamSummary s{};
        SetField(s.team.name, name);
        s.tallies.At(kTallyConference, kSiteAll, kResultWon) = cw;
        s.tallies.At(kTallyConference, kSiteAll, kResultLost) = cl;
        s.tallies.At(kTallyAll, kSiteAll, kResultWon) = w;
        s.tallies.At(kTallyAll, kSiteAll, kResultLost) = l;
        GalListAddRecord(&gConfTeams, s);
    };
    team("Cedar", 3, 1, 10, 5);
    team("Birch", 3, 1, 10, 5);
    team("Aspen", 3, 1, 12, 3);
    team("Dogwood", 4, 0, 4, 9);
    team("Elm", 0, 0, 0, 0);
    SortConferenceTable();
    std::string order;
    for (int i = 0; i < GalListCount(&gConfTeams); ++i)
        order += std::string(static_cast<ConferenceTeamSummary*>(GalListItem(&gConfTeams, i))->team.name) + " ";
    GalListFree(&gConfTeams);
    EXPECT_EQ(order, "Dogwood Aspen Birch Cedar Elm ");
    ConferenceTeamSummary s{};
    s.tallies.At(kTallyAll, kSiteAll, kResultWon) = 3;
    s.tallies.At(kTallyAll, kSiteAll, kResultLost) = 1;
    EXPECT_FLOAT_EQ(SummaryWinPct(s, 0), 0.75f);
    EXPECT_FLOAT_EQ(SummaryWinPct(s, 1), 0.0f);
}

}  // namespace
