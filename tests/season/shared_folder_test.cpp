// Two programs on one season folder saving the same list, or the same
// settings file, at once: every entry either of them was told is saved is in
// the file at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SeasonFixture.h"
#include "common/StrUtils.h"
#include "platform/core/Ini.h"
#include "season/GamesList.h"
#include "season/Roster.h"
#include "season/TeamsList.h"
#include "tests/support/ChildProcess.h"

namespace {

using namespace std::chrono_literals;

class SharedFolderTest : public SeasonFixture {};

// One program's way of adding its own entries to a list, as its windows do:
// a list kept in memory gets the entry and is saved; a save refused because
// the other program saved the list meanwhile has read the list again, and
// the entry is added to it once more.
struct ListKind {
    const char* what;
    // Makes the list both programs find.
    std::function<void()> make;
    // The entries make puts in the list, beside those the programs add.
    std::size_t made;
    // A program's adder: the entry added and saved, true once told saved.
    std::function<std::function<bool(const std::string& entry)>()> adder;
    // The entries the list's file holds.
    std::function<std::set<std::string>()> saved;
};

TeamRecord Team(const std::string& id) {
    TeamRecord t{};
    CopyField(t.id, id);
    CopyField(t.name, "Team " + id);
    return t;
}

PlayerRecord Player(const std::string& name) {
    PlayerRecord p = NewPlayerRecord();
    CopyField(p.uni, "1");
    CopyField(p.name, name);
    return p;
}

// The team ids the teams list file holds.
std::set<std::string> TeamIdsInFile() {
    MoxTeamsList teams;
    teams.LoadTeamsList();
    std::set<std::string> ids;
    for (int i = 0; i < teams.Count(); ++i) ids.insert(teams.TeamAt(i)->id);
    return ids;
}

// Tries a save until told saved or refused for another reason than the other
// program's save.
bool SavedAgainWhileReadAgain(const std::function<bool()>& save, const std::function<bool()>& readAgain,
                              const std::function<void()>& addOnceMore) {
    for (int tries = 0; tries < 1000; ++tries) {
        if (save()) return true;
        if (!readAgain()) return false;
        addOnceMore();
    }
    return false;
}

std::vector<ListKind> ListKinds() {
    return {
        {"teams list",
         [] {
             MoxTeamsList teams;
             ASSERT_TRUE(teams.SaveTeamsList());
         },
         0,
         [] {
             auto teams = std::make_shared<MoxTeamsList>();
             teams->LoadTeamsList();
             return [teams](const std::string& id) {
                 teams->Add(Team(id));
                 return SavedAgainWhileReadAgain([&] { return teams->SaveTeamsList(); },
                                                 [&] { return teams->ReadAgain(); }, [&] { teams->Add(Team(id)); });
             };
         },
         TeamIdsInFile},
        {"roster",
         [] {
             MoxRoster roster;
             ASSERT_TRUE(roster.SaveRoster("NSU"));
         },
         0,
         [] {
             auto roster = std::make_shared<MoxRoster>();
             roster->LoadRoster("NSU");
             return [roster](const std::string& name) {
                 roster->Add(Player(name));
                 return SavedAgainWhileReadAgain([&] { return roster->SaveRoster("NSU"); },
                                                 [&] { return roster->ReadAgain(); },
                                                 [&] { roster->Add(Player(name)); });
             };
         },
         [] {
             MoxRoster roster;
             roster.LoadRoster("NSU");
             std::set<std::string> names;
             for (int i = 0; i < roster.Count(); ++i) names.insert(roster.PlayerAt(i)->name);
             return names;
         }},
        {"teams added by a command (an import)",
         [] {
             // Empty again after the teams list's own race.
             MoxTeamsList teams;
             std::remove(teams.TeamsListPath().c_str());
             ASSERT_TRUE(teams.SaveTeamsList());
         },
         0,
         [] {
             // The list in memory is read once; each addition reads the file
             // again when another program saved it meanwhile, as one step
             // with its save: it never has to be tried again.
             auto teams = std::make_shared<MoxTeamsList>();
             teams->LoadTeamsList();
             return [teams](const std::string& id) { return teams->AddTeamAndSave(Team(id)); };
         },
         TeamIdsInFile},
        {"games list entries",
         [] { ASSERT_TRUE(SetGamesListEntry(gConfig.gamesListName, "FIRST", "the first match")); }, 1,
         [] {
             // Each update reads the list, changes only its entry and saves
             // it as one step: it never gives up because the other program
             // saves the list.
             return [](const std::string& id) { return SetGamesListEntry(gConfig.gamesListName, id, "match " + id); };
         },
         [] {
             MoxGamesList games;
             games.LoadGamesList(gConfig.gamesListName);
             std::set<std::string> ids;
             for (int i = 0; i < games.Count(); ++i) ids.insert(games.GameAt(i)->id);
             return ids;
         }},
        {"settings file keys",
         // A settings write reads the file and puts it back with its key
         // set; the other program's key written meanwhile must stay.
         [] {}, 0,
         [] {
             return [](const std::string& key) {
                 return platform::IniWriteString(gConfig.dirIniPath, "Shared", key, "1");
             };
         },
         [] {
             const std::vector<std::string> keys = platform::IniKeyNames(gConfig.dirIniPath, "Shared");
             return std::set<std::string>(keys.begin(), keys.end());
         }},
    };
}

// Each program adds entries of its own ("A1", "A2", ... and "B1", ...) for
// a moment, both at once, and says each one it was told is saved.
TEST_F(SharedFolderTest, EveryEntryToldSavedByEitherOfTwoProgramsIsInTheList) {
    for (const ListKind& kind : ListKinds()) {
        SCOPED_TRACE(kind.what);
        kind.make();
        auto program = [&](char mark) {
            return [&kind, mark, this](testsupport::ChildProcess& self) {
                const auto add = kind.adder();
                self.AwaitTest();
                const auto until = std::chrono::steady_clock::now() + 700ms;
                for (int n = 1; std::chrono::steady_clock::now() < until; ++n) {
                    const std::string entry = mark + std::to_string(n);
                    if (!add(entry)) return 3;
                    self.TellTest(entry + "\n");
                }
                return boxes.Calls().empty() ? 0 : 2;  // nothing to say to the user
            };
        };
        testsupport::ChildProcess a(program('A'));
        testsupport::ChildProcess b(program('B'));
        a.TellChild('g');
        b.TellChild('g');
        std::vector<std::string> told;
        for (const std::string& said : {a.HeardToTheEnd(), b.HeardToTheEnd()}) {
            std::istringstream lines(said);
            for (std::string entry; std::getline(lines, entry);) told.push_back(entry);
        }
        EXPECT_EQ(a.Wait(), 0);
        EXPECT_EQ(b.Wait(), 0);
        const std::set<std::string> inFile = kind.saved();
        int missing = 0;
        for (const std::string& entry : told)
            if (!inFile.count(entry)) ++missing;
        EXPECT_EQ(missing, 0) << "of " << told.size() << " entries told saved";
        EXPECT_EQ(inFile.size(), told.size() + kind.made);
        // Both programs saved, so their saves met.
        EXPECT_GT(std::count_if(told.begin(), told.end(), [](const std::string& e) { return e[0] == 'A'; }), 0);
        EXPECT_GT(std::count_if(told.begin(), told.end(), [](const std::string& e) { return e[0] == 'B'; }), 0);
    }
}

}  // namespace
