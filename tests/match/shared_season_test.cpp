// Several programs saving matches in one season folder at once: each save
// writes its match file and enters the match in the games lists of both
// teams and in the master list, which the other programs are changing too.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MatchBuilders.h"
#include "match/MoxtnGame.h"
#include "platform/core/Paths.h"
#include "season/GamesList.h"
#include "season/MoxConfiguration.h"
#include "tests/season/SeasonFixture.h"
#include "tests/support/ChildProcess.h"

namespace {

using namespace std::chrono_literals;

class SharedSeasonTest : public SeasonFixture {
protected:
    // The match ids of a games list.
    static std::set<std::string> Ids(const std::string& list) {
        MoxGamesList games;
        games.LoadGamesList(list);
        std::set<std::string> ids;
        for (int i = 0; i < games.Count(); ++i) ids.insert(games.GameAt(i)->id);
        return ids;
    }
};

// The teams of the season; the n-th match of a program is played by the
// pair n % 3, so every list is changed by every program.
const char* const kTeams[] = {"NSU", "CAFE", "OWL"};

std::pair<std::string, std::string> TeamsOf(int n) { return {kTeams[n % 3], kTeams[(n + 1) % 3]}; }

// Three programs save new matches of their own ("A1", "A2", ... "B1", ...,
// "C1", ...) for a moment, all at once, and say each one they were told is
// saved. Every such match has its file and is in the master list and in
// the lists of both its teams: no update of a list gives up because others
// save it, and none is lost.
TEST_F(SharedSeasonTest, EveryMatchToldSavedByAnyOfThreeProgramsIsInEveryListItBelongsTo) {
    auto program = [](char mark) {
        return [mark](testsupport::ChildProcess& self) {
            auto match = matchtest::DualMatch();
            self.AwaitTest();
            const auto until = std::chrono::steady_clock::now() + 1000ms;
            for (int n = 1; std::chrono::steady_clock::now() < until; ++n) {
                const std::string id = mark + std::to_string(n);
                const auto [visitor, home] = TeamsOf(n);
                SetField(match->team[0].id, visitor);
                SetField(match->team[1].id, home);
                if (!match->Save(id)) return 3;
                self.TellTest(id + "\n");
            }
            return 0;
        };
    };
    testsupport::ChildProcess a(program('A'));
    testsupport::ChildProcess b(program('B'));
    testsupport::ChildProcess c(program('C'));
    for (testsupport::ChildProcess* p : {&a, &b, &c}) p->TellChild('g');
    std::vector<std::string> told;
    for (testsupport::ChildProcess* p : {&a, &b, &c}) {
        std::istringstream lines(p->HeardToTheEnd());
        for (std::string id; std::getline(lines, id);) told.push_back(id);
    }
    EXPECT_EQ(a.Wait(), 0);
    EXPECT_EQ(b.Wait(), 0);
    EXPECT_EQ(c.Wait(), 0);

    std::map<std::string, std::set<std::string>> expected;  // by list
    for (const std::string& id : told) {
        const auto [visitor, home] = TeamsOf(std::stoi(id.substr(1)));
        for (const std::string& list : {gConfig.gamesListName, visitor, home}) expected[list].insert(id);
        EXPECT_TRUE(std::filesystem::exists(platform::JoinPath(season, id, gConfig.gameExt))) << id;
    }
    int missing = 0;
    for (const auto& [list, ids] : expected) {
        const std::set<std::string> inList = Ids(list);
        for (const std::string& id : ids)
            if (!inList.count(id)) ++missing;
        EXPECT_EQ(inList.size(), ids.size()) << list << ": no entry but those of the saved matches";
    }
    EXPECT_EQ(missing, 0) << "entries missing, of " << told.size() << " matches told saved";
    for (const char mark : {'A', 'B', 'C'})
        EXPECT_TRUE(std::any_of(told.begin(), told.end(), [mark](const std::string& id) { return id[0] == mark; }))
            << mark << " saved: the programs' saves met";
}

}  // namespace
