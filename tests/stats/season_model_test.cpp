// The season object: choosing its team, resetting it, the career totals
// lookup by name, and the streak and last-ten records.
#include <gtest/gtest.h>

#include <string>

#include "common/StrUtils.h"
#include "match/MatchRecords.h"
#include "platform/core/Env.h"
#include "stats/Season.h"
#include "tests/season/SeasonFixture.h"

namespace {

// Drives the season object through its own functions and compares its fields afterwards. The
// fixture tests work against the global directory: SetUp adds two teams and saves a master games
// list, and SetSeasonTeam then fills the season's team from the directory and loads that list.
// Career players are entered by name, and ResetSeason empties them again. The SeasonRecords tests
// at the end need no directory; they feed results into plain records and check the last-ten
// buffer, the signed streak and the tally layout.
class SeasonModelTest : public SeasonFixture {
protected:
    void SetUp() override {
        SeasonFixture::SetUp();
        TeamRecord team{};
        SetField(team.id, "NSU");
        SetField(team.name, "North State");
        SetField(team.conf, "Big Ten");
        gDirectory.teams.Add(team);
        // Only id and name are overwritten in the reused record, so Cafe College also carries the
        // conference Big Ten.
        SetField(team.id, "CAFE");
        SetField(team.name, "Cafe College");
        gDirectory.teams.Add(team);
        // The master list holds two matches.
        gDirectory.games.Add("M1", "first");
        gDirectory.games.Add("M2", "second");
        ASSERT_TRUE(gDirectory.games.SaveGamesList(gConfig.gamesListName));
        // The list in memory is emptied after the save, so the two games counted later can only
        // come from the saved file.
        gDirectory.games.Clear();
        ResetSeason(season_);
    }

    MoxtnSeason season_;
};

TEST_F(SeasonModelTest, SetSeasonTeamTakesTheIdTheOptionsTeamOrFails) {
    // A blank id without [Options] Team fails and leaves the team as it was.
    SetField(season_.team.id, "OLD");
    EXPECT_FALSE(SetSeasonTeam(season_, "  "));
    EXPECT_EQ(FieldText(season_.team.id), "OLD");

    // An unknown id fails and zeroes the team.
    EXPECT_FALSE(SetSeasonTeam(season_, "NOPE"));
    // The whole record is compared byte by byte, so a leftover in a field other than the id would
    // show too.
    EXPECT_TRUE(BufIsZero(&season_.team, sizeof season_.team));

    // An id is compared exactly.
    EXPECT_FALSE(SetSeasonTeam(season_, "nsu"));

    // The directory's current team stands in for a blank id; the master
    // games list becomes the directory's work list.
    gDirectory.Team = "CAFE";
    EXPECT_TRUE(SetSeasonTeam(season_, ""));
    EXPECT_EQ(FieldText(season_.team.name), "Cafe College");
    EXPECT_EQ(DirectoryWorkGamesCount(), 2);
    // Addresses are compared: the work list is the directory's own list, not a copy of it.
    EXPECT_EQ(&DirectoryWorkGamesList(), &gDirectory.games);
    EXPECT_EQ(FieldText(DirectoryWorkGamesList().GameAt(1)->id), "M2");

    // A given id wins over the directory's current team, which is still CAFE here.
    EXPECT_TRUE(SetSeasonTeam(season_, "NSU"));
    EXPECT_EQ(FieldText(season_.team.conf), "Big Ten");
}

TEST_F(SeasonModelTest, ResetKeepsTeamAndLabelAndEmptiesTheStatistics) {
    ASSERT_TRUE(SetSeasonTeam(season_, "NSU"));
    season_.label = "2003-04";
    season_.venueType = "Indoor";
    season_.tallies.At(kTallyConference, kSiteHome, kResultWon) = 3;
    season_.streak = 4;
    season_.homeStreak = -2;
    season_.totals.mp = 9;
    FindOrAddCareerTotals(season_, "NSU", "Smith, John");
    GalListAddRecord(&season_.pairs, DoublesPairRecord{});

    ResetSeason(season_);

    EXPECT_EQ(FieldText(season_.team.name), "North State");
    EXPECT_EQ(season_.label, "2003-04");
    EXPECT_EQ(season_.venueType, "Indoor");
    EXPECT_TRUE(BufIsZero(&season_.tallies, sizeof season_.tallies));
    EXPECT_EQ(season_.streak, 0);
    EXPECT_EQ(season_.homeStreak, 0);
    EXPECT_EQ(season_.totals.mp, 0);
    // The totals record is not merely zeroed: the reset gives it back its name, which the report
    // rows rely on.
    EXPECT_EQ(FieldText(season_.totals.name), "Totals");
    EXPECT_EQ(season_.PlayerCount(), 0);
    EXPECT_EQ(season_.PairCount(), 0);
    // A new season starts reset.
    MoxtnSeason fresh;
    EXPECT_EQ(FieldText(fresh.totals.name), "Totals");
    EXPECT_EQ(fresh.PlayerCount(), 0);
}

TEST_F(SeasonModelTest, CareerTotalsAreFoundByNameInItsNormalForm) {
    platform::ScopedEnv env("NAMESOK", std::nullopt);
    SeasonPlayerRecord* first = FindOrAddCareerTotals(season_, "NSU", "Smith, John");
    // The count of 5 marks this record; reading it back through the second look-up shows that the
    // same record was returned.
    first->mp = 5;
    EXPECT_EQ(FieldText(first->label), "Totals");
    EXPECT_EQ(FieldText(first->teamId), "NSU");
    EXPECT_EQ(first->singles[0].won, 0);

    // Capitals without the blank, and another team id: the same player.
    SeasonPlayerRecord* again = FindOrAddCareerTotals(season_, "CAFE", "SMITH,JOHN");
    EXPECT_EQ(again->mp, 5);
    EXPECT_EQ(FieldText(again->teamId), "NSU");
    EXPECT_EQ(season_.PlayerCount(), 1);

    FindOrAddCareerTotals(season_, "NSU", "Doe, Jane");
    EXPECT_EQ(season_.PlayerCount(), 2);
    EXPECT_EQ(FieldText(season_.PlayerAt(1)->name), "Doe, Jane");
}

TEST_F(SeasonModelTest, CareerTotalsCompareNamesAsTheyStandUnderNamesOk) {
    platform::ScopedEnv env("NAMESOK", std::string());
    FindOrAddCareerTotals(season_, "NSU", "Smith, John");
    FindOrAddCareerTotals(season_, "NSU", "SMITH,JOHN");
    EXPECT_EQ(season_.PlayerCount(), 2);
}

}  // namespace

TEST(SeasonRecords, LastTenHoldsTheNewestTenOldestFirst) {
    SeasonPlayerRecord record{};
    const MatchResult results[] = {kResultWon, kResultLost, kResultWon,  kResultWon, kResultTied, kResultLost,
                                   kResultWon, kResultWon,  kResultLost, kResultWon, kResultLost, kResultUnplayed};
    PushLastResult(record.last10, results[0]);
    // The buffer is read by its fixed length, because slots not yet used hold zero bytes. One
    // result fills the last slot and leaves nine zeros before it.
    EXPECT_EQ(std::string(record.last10, kLastResults), std::string(9, '\0') + "W");
    for (int i = 1; i < 12; ++i) PushLastResult(record.last10, results[i]);
    // The first two results have left; the undecided ones are blanks.
    EXPECT_EQ(std::string(record.last10, kLastResults), "WW LWWLWL ");
}

TEST(SeasonRecords, StreakCountsRunsOfWinsAndLosses) {
    // Positive streaks count wins and negative ones losses. A result of the other kind starts a
    // new run instead of stepping through zero: -2 and a win gives 1, 2 and a loss gives -1. Ties
    // and unplayed matches leave the value alone.
    struct Case {
        int before;
        MatchResult result;
        int after;
    } const cases[] = {
        {0, kResultWon, 1},   {3, kResultWon, 4},    {-2, kResultWon, 1}, {0, kResultLost, -1},
        {2, kResultLost, -1}, {-3, kResultLost, -4}, {5, kResultTied, 5}, {-5, kResultUnplayed, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " then result " << c.result);
        std::int32_t streak = c.before;
        AddStreakResult(streak, c.result);
        EXPECT_EQ(streak, c.after);
    }
}

TEST(SeasonRecords, TallyCellsFollowTheSharedLayout) {
    TeamTallies t{};
    t.At(kTallyNonConference, kSiteNeutral, kResultTied) = 7;
    // A cell's index is 16 times the tally kind plus 4 times the site plus the result, here 32 +
    // 12 + 2 = 46.
    EXPECT_EQ(t.cells[16 * 2 + 4 * 3 + 2], 7);
    // By the same formula 83 is 16 * 5 + 4 * 0 + 3. Six kinds of 16 cells make the 96 checked
    // below.
    EXPECT_EQ(TeamTallies::Index(kTallyVsRegRanked, kSiteAll, kResultUnplayed), 83);
    EXPECT_EQ(sizeof(TeamTallies), 96 * sizeof(std::int32_t));
}
