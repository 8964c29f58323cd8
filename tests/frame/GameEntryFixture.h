// The results-entry window offscreen in a season with two teams, "HU"
// (home) and "VC" (visitor), each with a roster of six active players
// (home unis 10-15, visitor 20-25; positions 1-6, doubles positions 1, 1, 2,
// 2, 3, 3) and one inactive player; the team picker answers nextTeam.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/GameEntry.h"
#include "frame/LineGrid.h"
#include "match/MoxtnGame.h"
#include "season/ProductConstants.h"
#include "season/Roster.h"
#include "season/TeamsList.h"
#include "tests/frame/FrameQtFixture.h"

namespace gameentrytest {

inline TeamRecord Team(const char* id, const char* name) {
    TeamRecord t{};
    std::strcpy(t.id, id);
    std::strcpy(t.name, name);
    return t;
}

inline PlayerRecord RosterPlayer(const char* uni, const char* name, const char* pos, const char* pos2,
                                 bool active = true) {
    PlayerRecord p = NewPlayerRecord();
    std::strcpy(p.uni, uni);
    std::strcpy(p.name, name);
    std::strcpy(p.pos, pos);
    std::strcpy(p.pos2, pos2);
    p.active = active ? 1 : 0;
    return p;
}

// What the tests that open every window give the windows that need data: a
// text file, a team with its roster, a player and the lines of a report.
struct EveryWindowData {
    explicit EveryWindowData(const std::string& dataDir) : textFile(dataDir + "/notes.txt") {
        testsupport::WriteBytes(textFile, "notes\r\n");
    }
    std::string textFile;
    TeamRecord team = Team("HU", "Home University");
    MoxRoster roster{&team};
    PlayerRecord player = NewPlayerRecord();
    std::vector<std::string> reportLines{"a report line"};
};

}  // namespace gameentrytest

using gameentrytest::EveryWindowData;
using gameentrytest::RosterPlayer;
using gameentrytest::Team;
using moxtn::TformGameEntry;
using moxtn::TStringGrid;

class GameEntryTest : public FrameQtTest {
protected:
    void SetUp() override {
        FrameQtTest::SetUp();
        ApplyProductConstants(gConfig);
        gConfig.SetDataDirectory();
        std::filesystem::create_directories(gConfig.dataDir);
        gDirectory.teams.Clear();
        gDirectory.teams.Add(Team("VC", "Visiting College"));
        gDirectory.teams.Add(Team("HU", "Home University"));
        ASSERT_TRUE(gDirectory.teams.SaveTeamsList());
        const char* homeNames[] = {"ADAMS, AL", "BAKER, BO", "CLARK, CY", "DAVIS, DI", "EVANS, ED", "FOX, FAY"};
        const char* visNames[] = {"MILLER, MO", "NASH, NED", "OWEN, OLA", "PRICE, PAT", "QUINN, QI", "REED, RAY"};
        for (int side = 0; side <= 1; ++side) {
            MoxRoster roster;
            for (int i = 0; i < 6; ++i) {
                const std::string uni = std::to_string(side == 1 ? 10 + i : 20 + i);
                const std::string pos = std::to_string(i + 1);
                const std::string pos2 = std::to_string(i / 2 + 1);
                roster.Add(
                    RosterPlayer(uni.c_str(), side == 1 ? homeNames[i] : visNames[i], pos.c_str(), pos2.c_str()));
            }
            roster.Add(RosterPlayer("99", "INACTIVE, IZ", "", "", false));
            ASSERT_TRUE(roster.SaveRoster(side == 1 ? "HU" : "VC"));
        }
        FrameHooks().selectTeam = [this](MoxTeamsList&, MoxWindow*) { return nextTeam; };
        game = std::make_unique<MoxtnGame>();
        game->Clear();
        game->format = 1;
        entry = std::make_unique<TformGameEntry>();
    }

    void TearDown() override {
        entry.reset();
        FrameHooks().selectTeam = nullptr;
        FrameHooks().selectGame = nullptr;
        FrameQtTest::TearDown();
    }

    std::string MatchPath(const std::string& id) { return gConfig.dataDir + "/" + id + ".xtg"; }

    // Chooses both teams through the window's team buttons.
    void ChooseTeams() {
        nextTeam = 1;
        Find<QPushButton>(*entry, "btnHome")->click();
        nextTeam = 0;
        Find<QPushButton>(*entry, "btnVisitor")->click();
    }

    void SetEdit(const char* name, const char* text) { Find<QLineEdit>(*entry, name)->setText(text); }
    int Counter() { return Find<QLabel>(*entry, "lblChanges")->text().toInt(); }
    TStringGrid* Grid(const char* name) { return Find<TStringGrid>(*entry, name); }

    // A match with both teams and an id, saved once, the window open on it.
    void OpenSavedMatch(const std::string& id) {
        entry->BindGame(game.get(), true);
        ChooseTeams();
        SetEdit("edGameId", id.c_str());
        ASSERT_TRUE(entry->ApplyChanges());
        entry->show();
    }

    int nextTeam = -1;
    std::unique_ptr<MoxtnGame> game;
    std::unique_ptr<TformGameEntry> entry;
};
