// The layout of each sport: positions a side plays, the kinds of line shown,
// the lines that stand apart from the overall record, and how a match and
// the season folder's options tell their sport.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/MoxtnGame.h"
#include "match/Sport.h"
#include "season/MainOptions.h"

namespace {

TEST(Sport, LayoutOfEachSport) {
    struct Case {
        const char* name;
        Sport sport;
        int singles, doubles;  // positions
        bool showsSingles, showsDoubles, tennis;
        std::vector<int> exhibition;  // singles positions 1-10 that are the exhibition
        std::vector<int> extra;  // doubles positions 1-6 that are the extra line
    } const cases[] = {
        {"Tennis", kTennis, 6, 3, true, true, true, {}, {}},
        {"Squash", kSquash, 10, 3, true, false, false, {10}, {}},
        {"Beach Volleyball", kBeachVolleyball, 6, 6, false, true, false, {}, {6}},
        // A tournament held at both venues shows neither kind of line.
        {"Squash", Sport(true, true), 10, 6, false, false, false, {10}, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.sport.IsSquash() && c.sport.IsSandVb() ? " and beach" : ""));
        EXPECT_STREQ(c.sport.Name(), c.name);
        EXPECT_EQ(c.sport.SinglesPositions(), c.singles);
        EXPECT_EQ(c.sport.DoublesPositions(), c.doubles);
        EXPECT_EQ(c.sport.ShowsSingles(), c.showsSingles);
        EXPECT_EQ(c.sport.ShowsDoubles(), c.showsDoubles);
        EXPECT_EQ(c.sport.IsTennis(), c.tennis);
        std::vector<int> exhibition, extra;
        for (int p = 1; p <= kSinglesFlights; ++p)
            if (c.sport.IsExhibition(p)) exhibition.push_back(p);
        for (int p = 1; p <= kDoublesFlights; ++p)
            if (c.sport.IsExtraLine(p)) extra.push_back(p);
        EXPECT_EQ(exhibition, c.exhibition);
        EXPECT_EQ(extra, c.extra);
        // Every position a sport plays has a line record to hold it.
        EXPECT_LE(c.sport.SinglesPositions(), kSinglesFlights);
        EXPECT_LE(c.sport.DoublesPositions(), kDoublesFlights);
    }
}

// The labels go with the position whatever the sport; the last position of
// squash and of beach volleyball carries them.
TEST(Sport, ExhibitionAndExtraLabels) {
    for (int p = 1; p <= kSinglesFlights; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(IsExhibitionPosition(p), p == 10);
        EXPECT_EQ(IsExtraPairPosition(p), p == 6);
    }
    EXPECT_TRUE(IsExhibitionPosition(kSquash.SinglesPositions()));
    EXPECT_TRUE(IsExtraPairPosition(kBeachVolleyball.DoublesPositions()));
}

TEST(Sport, OfAMatchAndOfTheSeasonOptions) {
    struct Case {
        bool squash, sandvb;
        Sport sport;
    } const cases[] = {{false, false, kTennis},
                       {true, false, kSquash},
                       {false, true, kBeachVolleyball},
                       {true, true, Sport(true, true)}};
    const auto match = std::make_unique<MoxtnGame>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.squash) + std::to_string(c.sandvb));
        match->squash = c.squash ? 1 : 0;
        match->sandvb = c.sandvb ? 1 : 0;
        EXPECT_EQ(SportOf(*match), c.sport);
        MainOptions options;
        options.squash = c.squash;
        options.sandvb = c.sandvb;
        EXPECT_EQ(SportOf(options), c.sport);
    }
}

}  // namespace
