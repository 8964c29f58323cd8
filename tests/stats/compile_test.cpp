// Compiling a season from the match files of a small season directory: the
// team tallies, streaks, every player's and pair's record, the include
// modes, the per-match callback, and a run's memory of loaded matches.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <ctime>
#include <filesystem>
#include <memory>

#include "common/LineFiles.h"
#include "match/GameFile.h"
#include "match/Propagate.h"
#include "season/MoxHooks.h"
#include "season/TeamMaint.h"
#include "season/UserInputHold.h"
#include "stats/Compile.h"
#include "stats/MatchCache.h"
#include "tests/stats/SeasonDirFixture.h"
#include "tests/stats/SeasonDump.h"

namespace {

// The whole season of NSU with every option on.
const char* const kFullSeason =
    "tallies: 0.0.W=5 0.0.L=1 0.1.W=4 0.2.L=1 0.3.W=1 1.0.W=2 1.1.W=1 1.3.W=1 2.0.W=3 2.0.L=1 2.1.W=3 2.2.L=1 "
    "3.0.L=1 4.0.W=1 4.0.T=1 5.0.L=1\n"
    "streak 4 home 4\n"
    "Adams, Al [NSU] #1 1/S/Sr mp8 sm8 dm1 S=7-1-0 s1=5-1-0 ST=2-0-0 D=7-1-0 d1=5-1-0 DT=2-0-0 sN=2-0 sR=0-0 "
    "dN=0-0 dR=1-0 cS=2-0-0 cD=1-1-0 k6 ..WLWWWWWW\n"
    "Brown, Bo [NSU] #2 // mp8 sm8 dm1 S=4-4-0 s2=3-3-0 ST=1-1-0 D=6-1-0 d1=5-1-0 DT=1-0-0 sN=0-0 sR=0-0 "
    "dN=0-0 dR=1-0 cS=1-1-0 cD=1-1-0 k-2 ..LLWWWWLL\n"
    "Clark, Cy [NSU] #33 3//Fr mp1 sm1 dm2 S=0-1-0 ST=0-1-0 D=1-0-0 DT=1-0-0 sN=0-0 sR=0-0 dN=0-0 dR=0-0 "
    "cS=0-0-0 cD=0-0-0 k-1 .........L\n"
    "= Totals [] # // mp7 sm0 dm0 S=11-6-0 s1=5-1-0 s2=3-3-0 ST=3-2-0 D=7-1-0 d1=5-1-0 DT=2-0-0 sN=2-0 sR=0-0 "
    "dN=0-0 dR=1-0 cS=3-1-0 cD=1-1-0 k0 ..........\n"
    "Adams, Al / Brown, Bo [NSU] D=6-1-0 d1=5-1-0 DT=1-0-0 N=0-0 R=1-0 c=1-1-0 k4 ...WWLWWWW\n"
    "Adams, Al / Clark, Cy [NSU] D=1-0-0 DT=1-0-0 N=0-0 R=0-0 c=0-0-0 k1 .........W\n"
    "Brown, Bo / Clark, Cy [NSU] D=0-0-0 DT=0-0-0 N=0-0 R=0-0 c=0-0-0 k0 ........._\n";

class CompileTest : public SeasonDirFixture {
protected:
    void SetUp() override {
        SeasonDirFixture::SetUp();
        WriteSeason();
        // The roster gives a tournament-only player his uni, and others
        // their positions and class; a name in another form still matches.
        MoxRoster roster;
        PlayerRecord p = NewPlayerRecord();
        SetField(p.uni, "33");
        SetField(p.name, "CLARK,CY");
        SetField(p.pos, "3");
        SetField(p.cls, "Fr");
        roster.Add(p);
        SetField(p.uni, "1");
        SetField(p.name, "Adams, Al");
        SetField(p.pos, "1");
        SetField(p.pos2, "S");
        SetField(p.cls, "Sr");
        roster.Add(p);
        ASSERT_TRUE(roster.SaveRoster("NSU"));
        AgeFiles();
        ASSERT_TRUE(SetSeasonTeam(season_, "NSU"));
    }

    // Every file of the season an hour old, so a run may keep what it read.
    void AgeFiles() {
        const auto then = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        for (const auto& e : std::filesystem::directory_iterator(season))
            std::filesystem::last_write_time(e.path(), then);
    }

    // "id:side:result:won so far" for each callback.
    std::string Calls(const std::string& team = "NSU") {
        std::string out;
        CompileSeason(GetMainOptions(), season_, team, [&](MoxtnSeason& s, MoxtnGame& g, int side) {
            EXPECT_EQ(&g, &gGame);
            EXPECT_EQ(s.game, &gGame);
            int conference = 0, site = 0, result = kResultUnplayed;
            if (side >= 0) GetMatchOutcome(s, side, conference, site, result);
            out += g.fileName + ":" + std::to_string(side) + ":" + "WLTU"[result] + ":" +
                   std::to_string(s.tallies.At(kTallyAll, kSiteAll, kResultWon)) + " ";
        });
        return out;
    }

    MoxtnSeason season_;
};

TEST_F(CompileTest, WholeSeasonTalliesStreaksPlayersAndPairs) {
    CompileSeason(GetMainOptions(), season_, "NSU");
    EXPECT_EQ(seasondump::Season(season_), kFullSeason);
    // The compile leaves the last match of the list in gGame.
    EXPECT_EQ(gGame.fileName, "M10");
}

TEST_F(CompileTest, PostSeasonOffCountsForTheTeamOnly) {
    GetMainOptions().postSeason = false;
    CompileSeason(GetMainOptions(), season_, "NSU");
    EXPECT_EQ(season_.tallies.At(kTallyAll, kSiteAll, kResultWon), 5);
    EXPECT_EQ(season_.streak, 4);
    EXPECT_EQ(season_.totals.mp, 6);
    const SeasonPlayerRecord& adams = *season_.PlayerAt(0);
    EXPECT_EQ(adams.singles[1].won, 4);
    EXPECT_EQ(adams.mp, 7);
    EXPECT_EQ(season_.PairAt(0)->streak, 3);
}

// A doubles line decided by a code (won by default, by forfeit, by
// walkover) is no played decision: the pair's won-lost, streak and last ten
// are what they are without the line, whichever side the code credits.
TEST_F(CompileTest, ACodedDoublesLineLeavesThePairsRecordAsWithoutIt) {
    auto pairs = [&] {
        CompileSeason(GetMainOptions(), season_, "NSU");
        std::string out;
        for (int i = 0; i < season_.PairCount(); ++i) out += seasondump::Pair(*season_.PairAt(i));
        return out;
    };
    // M4, NSU the visitor: its doubles line (Adams and Brown) without scores.
    auto m4 = Dual(0, "OPP3", {'W', 'W', 'W'});
    m4->forceHome = 1;
    DoublesLineRecord& line = m4->doubles[0];
    line.sets[0][0] = line.sets[1][0] = 0;
    Save(*m4, "M4");
    const std::string without = pairs();
    ASSERT_NE(without.find("Adams, Al / Brown, Bo [NSU]"), std::string::npos) << without;

    const struct {
        int code;
        int side;  // the side the code stands for: 0 NSU, 1 the opponent
    } cases[] = {{kSetWonByDefault, 0}, {kSetWonByForfeit, 0}, {kSetWonByWalkover, 0},
                 {kSetWonByDefault, 1}, {kSetWonByForfeit, 1}, {kSetWonByWalkover, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " for side " + std::to_string(c.side));
        line.sets[c.side][0] = c.code;
        line.sets[c.side ^ 1][0] = 0;
        Save(*m4, "M4");
        EXPECT_EQ(pairs(), without);
    }
}

// A player renamed in all games, as the roster editor does it, is renamed in
// the tournament too (entered in the master list only): the season is the
// same with one name changed, one row for him and for each of his pairs.
// M9, a match of two other teams, keeps its own player of that name.
TEST_F(CompileTest, APlayerRenamedInAllGamesIsOneRowOfTheSeason) {
    MoxRoster roster;
    roster.LoadRoster("NSU");
    for (int i = 0; i < roster.Count(); ++i)
        if (std::string(roster.PlayerAt(i)->name) == "Adams, Al") SetField(roster.PlayerAt(i)->name, "Adams, Albert");
    ASSERT_TRUE(roster.SaveRoster("NSU"));
    boxes.Answer(MsgOk);
    const GamesPushResult pushed = RenamePlayerInGames(&gConfig, "NSU", "Adams, Al", "Adams, Albert");
    EXPECT_TRUE(pushed.skipped.empty());
    // M1 to M8 and T1 hold him; M10 too, not played yet.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"10 changes were made to game files."});

    for (const char* id : {"M1", "M2", "M3", "M4", "T1", "M5", "M6", "M7", "M8", "M9", "M10"}) {
        SCOPED_TRACE(id);
        const std::string file = ReadAll(season + "/" + id + ".xtg");
        const bool ours = std::string(id) != "M9";
        EXPECT_EQ(file.find("\"Adams, Al\"") == std::string::npos, ours);
        EXPECT_EQ(file.find("\"Adams, Albert\"") != std::string::npos, ours);
    }
    std::string renamed = kFullSeason;
    for (std::size_t at = renamed.find("Adams, Al "); at != std::string::npos; at = renamed.find("Adams, Al ", at))
        renamed.replace(at, 10, "Adams, Albert ");
    CompileSeason(GetMainOptions(), season_, "NSU");
    EXPECT_EQ(seasondump::Season(season_), renamed);
}

// A team id changed in the team maintenance: the tournament (entered in the
// master list only) takes the new id with the dual matches, so the season
// of the new id is the old one under the new id, and no match file names
// the old id. OPP1's season keeps the tournament.
TEST_F(CompileTest, ATeamIdChangedKeepsTheTournamentInTheSeason) {
    FrameHooks().changeTeamIdInGames = [](const std::string& oldId, const std::string& newId) {
        (void)ChangeTeamIdInGames(&gConfig, oldId, newId);
    };
    MoxTeamsList& teams = gDirectory.teams;
    ASSERT_TRUE(teams.SaveTeamsList());
    ASSERT_EQ(std::string(teams.TeamAt(0)->id), "NSU");
    TeamRecord edited = *teams.TeamAt(0);
    SetField(edited.id, "NEWU");
    boxes.Answer(MsgOk);
    EXPECT_TRUE(StoreEditedTeam(teams, 0, edited).stored);
    // M1 to M8 and M10 from NSU's games list, T1 from the master list.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"10 changes were made to game files."});

    // The roster moves as it was written, its team element naming NSU until
    // its next save; no other file of the season names NSU.
    for (const auto& e : std::filesystem::directory_iterator(season)) {
        if (e.path().extension() == ".xtr") continue;
        SCOPED_TRACE(e.path().filename().string());
        EXPECT_EQ(ReadAll(e.path().string()).find("\"NSU\""), std::string::npos);
    }
    EXPECT_FALSE(VisibleFileExists(season + "/NSU.xtr"));
    EXPECT_FALSE(VisibleFileExists(season + "/NSU.xtd"));
    std::string moved = kFullSeason;
    for (std::size_t at = moved.find("[NSU]"); at != std::string::npos; at = moved.find("[NSU]", at))
        moved.replace(at, 5, "[NEWU]");
    ASSERT_TRUE(SetSeasonTeam(season_, "NEWU"));
    CompileSeason(GetMainOptions(), season_, "NEWU");
    EXPECT_EQ(seasondump::Season(season_), moved);
    EXPECT_EQ(Calls("OPP1"), "M1:0:L:0 T1:-1:U:0 M5:0:L:0 M9:0:L:0 ");
}

TEST_F(CompileTest, CallbackFollowsTheMasterListAfterEachMatchWasCounted) {
    // M9 (two other teams) gives no call; M10 (not played) does, with result
    // "unplayed"; the tally already holds the match the call is about.
    EXPECT_EQ(Calls(), "M1:1:W:1 M2:0:L:1 M3:1:W:2 M4:0:W:3 T1:-1:U:3 M5:1:W:4 M6:1:T:4 M7:1:W:5 M8:0:W:5 M10:1:U:5 ");
    // Another team's season: the tournament lists OPP1.
    EXPECT_EQ(Calls("OPP1"), "M1:0:L:0 T1:-1:U:0 M5:0:L:0 M9:0:L:0 ");
}

TEST_F(CompileTest, IncludeModesChooseTheMatches) {
    // Selection lines as the dialog makes them: the id in 8 characters.
    const std::vector<std::string> picked{"M2       at Opp1", "T1       Spring open"};
    struct Case {
        IncludeMode mode;
        bool selection;
        const char* calls;
    } cases[] = {
        {kIncludeConference, true, "M1 M3 "}, {kIncludeRegion, true, "M2 "},  {kIncludeHome, true, "M1 M5 M6 M7 M10 "},
        {kIncludeAway, true, "M2 M4 M8 "},    {kIncludeNeutral, true, "M3 "}, {kIncludeSelected, true, "M2 T1 "},
        {kIncludeSelected, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        GetMainOptions().includeMode = c.mode;
        GetMainOptions().selectedMatches.lines = c.selection ? picked : std::vector<std::string>{};
        std::string ids;
        CompileSeason(GetMainOptions(), season_, "NSU",
                      [&](MoxtnSeason&, MoxtnGame& g, int) { ids += g.fileName + " "; });
        EXPECT_EQ(ids, c.calls);
    }
    // Away only: only M2 lost; the individual statistics follow the choice.
    GetMainOptions().includeMode = kIncludeAway;
    CompileSeason(GetMainOptions(), season_, "NSU");
    EXPECT_EQ(season_.tallies.At(kTallyAll, kSiteAll, kResultLost), 1);
    EXPECT_EQ(season_.tallies.At(kTallyAll, kSiteAll, kResultWon), 1);
    EXPECT_EQ(season_.PlayerAt(0)->singles[0].won, 2);
}

// A compile counts the rule of the options it is given, whatever the
// program's own options say.
TEST_F(CompileTest, CountsTheIncludeModeItIsGiven) {
    GetMainOptions().includeMode = kIncludeAway;
    MainOptions home = GetMainOptions();
    home.includeMode = kIncludeHome;
    std::string ids;
    CompileSeason(home, season_, "NSU", [&](MoxtnSeason&, MoxtnGame& g, int) { ids += g.fileName + " "; });
    EXPECT_EQ(ids, "M1 M5 M6 M7 M10 ");
    EXPECT_EQ(GetMainOptions().includeMode, kIncludeAway);
}

TEST_F(CompileTest, WalksItsOwnCopyOfTheMasterList) {
    // A callback (or a dialog opened from one) loads another list into the
    // shared work list; the compile still visits every match.
    std::string ids;
    CompileSeason(GetMainOptions(), season_, "NSU", [&](MoxtnSeason&, MoxtnGame& g, int) {
        ids += g.fileName + " ";
        gDirectory.games.LoadGamesList("OPP2");
    });
    EXPECT_EQ(ids, "M1 M2 M3 M4 T1 M5 M6 M7 M8 M10 ");
    EXPECT_EQ(seasondump::Season(season_), kFullSeason);
}

TEST_F(CompileTest, AMatchFileReadHalfwayIsLeftOutAndNamed) {
    gDiagnostics.level = 4;
    const std::string path = season + "/M3.xtg";
    const std::string bytes = ReadAll(path);
    WriteAll(path, bytes.substr(0, bytes.size() / 2));
    std::string ids;
    CompileSeason(GetMainOptions(), season_, "NSU", [&](MoxtnSeason&, MoxtnGame& g, int) { ids += g.fileName + " "; });
    EXPECT_EQ(ids, "M1 M2 M4 T1 M5 M6 M7 M8 M10 ");
    EXPECT_EQ(season_.tallies.At(kTallyAll, kSiteNeutral, kResultWon), 0);
    EXPECT_EQ(season_.tallies.At(kTallyAll, kSiteAll, kResultWon), 4);
    EXPECT_EQ(season_.PlayerAt(0)->singles[1].won, 4);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0], "1 match left out: M3 (could not be read to its end)");
    gDiagnostics.Close();
    EXPECT_NE(ReadAll(root + "/moxdiag.log").find(status[0]), std::string::npos);
}

// "gp" is read from a match file as it stands: two files claiming the top of
// the int range give matches played held there.
TEST_F(CompileTest, MatchesPlayedReadFromTheFilesStopAtTheTopOfTheIntRange) {
    for (const char* id : {"M1", "M2"}) {
        const std::string path = season + "/" + id + ".xtg";
        std::string bytes = ReadAll(path);
        for (std::size_t at = bytes.find("gp=\"1\""); at != std::string::npos; at = bytes.find("gp=\"1\"", at))
            bytes.replace(at, 6, "gp=\"2147483647\"");
        WriteAll(path, bytes);
    }
    CompileSeason(GetMainOptions(), season_, "NSU");
    EXPECT_EQ(season_.PlayerAt(0)->mp, INT_MAX);
}

TEST_F(CompileTest, UserInputIsHeldOffWhileTheCompileRuns) {
    std::vector<bool> holds;
    FrameHooks().holdUserInput = [&](bool on) { holds.push_back(on); };
    bool heldInCallback = true;
    CompileSeason(GetMainOptions(), season_, "NSU", [&](MoxtnSeason&, MoxtnGame&, int) {
        heldInCallback = heldInCallback && UserInputHold::Active();
        // A compile inside a run (one per player) does not release the hold.
        MoxtnSeason inner;
        SetSeasonTeam(inner, "OPP1");
    });
    EXPECT_TRUE(heldInCallback);
    EXPECT_EQ(holds, (std::vector<bool>{true, false}));
    EXPECT_FALSE(UserInputHold::Active());
}

// Players and pairs as a compile looks them up (by its index) against the
// same look-ups outside a compile (a walk over the list from its start):
// the same records, in the same order, for names met in other forms, names
// cut to their field, a team id too long for its field, blank names, after
// a sort of the list, after the list was compiled again inside the compile,
// and with "NAMESOK" switched on and off.
TEST_F(CompileTest, TheCompilesPlayerIndexFindsWhatAWalkFinds) {
    struct Ask {
        const char* team;
        const char* name;  // a player; with partner, a tournament doubles pair
        const char* partner;
    };
    const Ask asks[] = {
        {"NSU", "Adams, Al", nullptr},
        {"NSU", "AL ADAMS", nullptr},
        {"NSU", "adams,al.", nullptr},
        {"OPP1", "Adams, Al", nullptr},
        {"NSU", "Smith John Paul Jones Jr", nullptr},  // cut to its field, it normalises otherwise
        {"NSU", "Smith John Paul Jones Jr", nullptr},
        {"NSU", "Newman, Ned", nullptr},
        {"NSU", "NEWMAN, NED  ", nullptr},
        {"LONGTEAMID", "Newman, Ned", nullptr},  // cut to its field, the id is never found
        {"LONGTEAMID", "Newman, Ned", nullptr},
        {"NSU", "  ", nullptr},
        {"NSU", "", nullptr},
        {"NSU", "Adams, Al", "Brown, Bo"},
        {"NSU", "BO BROWN", "AL ADAMS"},
        {"NSU", "Newman, Ned", "Smith John Paul Jones Jr"},
        {"NSU", "Newman, Ned", "Smith John Paul Jones Jr"},
        {"NSU", "Zed, Zo", "Brown, Bo"},
    };
    auto tour = std::make_unique<MoxtnGame>();
    tour->tournament = 1;
    // Each ask on season, and what it found as "list:position".
    auto ask = [&](MoxtnSeason& season, const Ask& a) -> std::string {
        if (!a.partner) {
            const SeasonPlayerRecord* r = FindOrAddSeasonPlayer(season, a.team, a.name, "9");
            for (int i = 0; i < season.PlayerCount(); ++i)
                if (season.PlayerAt(i) == r) return "p" + std::to_string(i);
            return "p?";
        }
        DoublesLineRecord line{};
        SetField(line.teamId[1], a.team);
        SetField(line.name[2], a.name);
        SetField(line.name[3], a.partner);
        MoxtnGame* kept = season.game;
        season.game = tour.get();
        const DoublesPairRecord* r = FindOrAddDoublesPair(season, 1, line);
        season.game = kept;
        for (int i = 0; i < season.PairCount(); ++i)
            if (season.PairAt(i) == r) return "d" + std::to_string(i);
        return "d?";
    };
    auto lists = [](const MoxtnSeason& season) {
        std::string out;
        for (int i = 0; i < season.PlayerCount(); ++i)
            out += std::string(season.PlayerAt(i)->teamId) + "|" + season.PlayerAt(i)->name + ";";
        for (int i = 0; i < season.PairCount(); ++i)
            out += std::string(season.PairAt(i)->teamId) + "|" + season.PairAt(i)->nameA + "|" +
                   season.PairAt(i)->nameB + ";";
        return out;
    };
    auto copy = [](const MoxtnSeason& from, MoxtnSeason& to) {
        ResetSeason(to);
        for (int i = 0; i < from.PlayerCount(); ++i) GalListAddRecord(&to.players, *from.PlayerAt(i));
        for (int i = 0; i < from.PairCount(); ++i) GalListAddRecord(&to.pairs, *from.PairAt(i));
    };
    MoxtnSeason walked;
    walked.team = season_.team;
    int calls = 0;
    CompileSeason(GetMainOptions(), season_, "NSU", [&](MoxtnSeason& s, MoxtnGame&, int) {
        if (calls++ != 2) return;
        copy(s, walked);
        auto both = [&](const char* step) {
            SCOPED_TRACE(step);
            for (const Ask& a : asks) {
                SCOPED_TRACE(std::string(a.team) + "/" + a.name + "/" + (a.partner ? a.partner : ""));
                EXPECT_EQ(ask(s, a), ask(walked, a));
            }
            EXPECT_EQ(lists(s), lists(walked));
        };
        both("as compiled so far");
        SortPlayersByName(s);
        SortPlayersByName(walked);
        both("after a sort");
        setenv("NAMESOK", "", 1);
        both("names as typed");
        unsetenv("NAMESOK");
        both("normalised again");
        // The same season compiled again from inside its own compile.
        CompileSeason(GetMainOptions(), s, "NSU");
        copy(s, walked);
        both("compiled again");
    });
    EXPECT_GT(calls, 2);
    EXPECT_GT(season_.PlayerCount(), 10);
}

// A season holds the index of its own compile while the compile runs, also
// while another season is compiled inside its callback, and none after it:
// both seasons come out whole, and a look-up afterwards walks the list.
TEST_F(CompileTest, ACompileInsideAnotherSeasonsCompileLeavesEachItsOwnIndex) {
    MoxtnSeason inner;
    inner.team = season_.team;
    int calls = 0;
    CompileSeason(GetMainOptions(), season_, "NSU", [&](MoxtnSeason& s, MoxtnGame&, int) {
        ASSERT_NE(s.compileIndex, nullptr);
        if (calls++ != 1) return;
        SeasonCompileIndex* const own = s.compileIndex;
        CompileSeason(GetMainOptions(), inner, "NSU", [&](MoxtnSeason& i, MoxtnGame&, int) {
            EXPECT_NE(i.compileIndex, nullptr);
            EXPECT_NE(i.compileIndex, own);
            EXPECT_EQ(s.compileIndex, own);
        });
        EXPECT_EQ(inner.compileIndex, nullptr);
        EXPECT_EQ(s.compileIndex, own);
    });
    EXPECT_GT(calls, 1);
    EXPECT_EQ(season_.compileIndex, nullptr);
    EXPECT_EQ(seasondump::Season(season_), kFullSeason);
    EXPECT_EQ(seasondump::Season(inner), kFullSeason);
    EXPECT_EQ(FindOrAddSeasonPlayer(season_, "NSU", "ADAMS,AL", ""), season_.PlayerAt(0));
}

TEST_F(CompileTest, ARunParsesEachFileOnceAndSeesAChangedFile) {
    CompileSeason(GetMainOptions(), season_, "NSU");
    const std::string reloaded = seasondump::Season(season_);
    EXPECT_EQ(MatchLoadRun::ParseCount(), 0);
    {
        MatchLoadRun run;
        for (int i = 0; i < 3; ++i) {
            CompileSeason(GetMainOptions(), season_, "NSU");
            EXPECT_EQ(seasondump::Season(season_), reloaded);
            EXPECT_EQ(MatchLoadRun::ParseCount(), 11);  // every file of the list, M9 too
        }
        // A changed match: the next compile of the run reads it again.
        auto m1 = Dual(1, "OPP1", {'W', 'W', 'W'});
        m1->league = 1;
        Save(*m1, "M1");
        std::filesystem::last_write_time(season + "/M1.xtg",
                                         std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
        CompileSeason(GetMainOptions(), season_, "NSU");
        EXPECT_EQ(MatchLoadRun::ParseCount(), 12);
        EXPECT_EQ(season_.PlayerAt(1)->singles[2].won, 4);
        const std::string changed = seasondump::Season(season_);
        EXPECT_NE(changed, reloaded);
        // A match in gGame from memory is the match read from its file.
        const std::string fromRun = GameXmlText(gGame, "M10");
        MoxtnGame fresh;
        fresh.Load("M10");
        EXPECT_EQ(fromRun, GameXmlText(fresh, "M10"));
        // Outside the run the same result comes from the files.
        MoxtnSeason plain;
        SetSeasonTeam(plain, "NSU");
        {
            // (a nested run shares the open one)
            MatchLoadRun nested;
            CompileSeason(GetMainOptions(), plain, "NSU");
        }
        EXPECT_EQ(MatchLoadRun::ParseCount(), 12);
        EXPECT_EQ(seasondump::Season(plain), changed);
    }
    EXPECT_FALSE(MatchLoadRun::Active());
    CompileSeason(GetMainOptions(), season_, "NSU");
    EXPECT_EQ(season_.PlayerAt(1)->singles[2].won, 4);
}

// A run reads one state of each match file, kept by the file's stamp
// (device, inode, size, time to the nanosecond). Another program rewrites
// M1 in place at the same size, its time moved within the same second: the
// run goes on with the state it read, and looks at every file again once the
// program has saved into the season folder, when the nanoseconds alone tell
// that M1 changed.
TEST_F(CompileTest, ARunSeesAMatchChangedAtTheSameSizeWithinTheSameSecond) {
    const std::string path = season + "/M1.xtg";
    const std::string scratch = season + "/changed.tmp";
    // M1 with its first singles line going the other way.
    auto changed = std::make_unique<MoxtnGame>();
    ASSERT_TRUE(changed->Load("M1"));
    std::swap(changed->singles[0].sets[0][0], changed->singles[0].sets[1][0]);
    changed->ComputeStats();
    platform::FileAsRead made = platform::NothingReadAt(scratch);
    ASSERT_TRUE(WriteGameXml(*changed, scratch, "M1", made));
    const std::string bytes = ReadAll(scratch);
    std::filesystem::remove(scratch);
    ASSERT_EQ(bytes.size(), ReadAll(path).size());
    ASSERT_NE(bytes, ReadAll(path));
    // A time an hour back with nanoseconds of its own, so the state read is
    // kept and a change within the same second can show.
    const std::time_t then = std::time(nullptr) - 3600;
    auto setTime = [&](long nanoseconds) {
        const timespec times[2] = {{then, nanoseconds}, {then, nanoseconds}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    setTime(100000007);

    CompileSeason(GetMainOptions(), season_, "NSU");
    const std::string before = seasondump::Season(season_);
    {
        MatchLoadRun run;
        CompileSeason(GetMainOptions(), season_, "NSU");
        EXPECT_EQ(MatchLoadRun::ParseCount(), 11);
        struct stat was {};
        ASSERT_EQ(::stat(path.c_str(), &was), 0);
        WriteAll(path, bytes);  // in place: the same inode and size
        setTime(100000009);
        struct stat now {};
        ASSERT_EQ(::stat(path.c_str(), &now), 0);
        ASSERT_EQ(now.st_ino, was.st_ino);
        ASSERT_EQ(now.st_size, was.st_size);
        ASSERT_EQ(now.st_mtim.tv_sec, was.st_mtim.tv_sec);

        CompileSeason(GetMainOptions(), season_, "NSU");
        EXPECT_EQ(MatchLoadRun::ParseCount(), 11);
        EXPECT_EQ(seasondump::Season(season_), before);

        // The program saves a match of its own: every file is looked at again.
        auto m2 = Dual(0, "OPP2", {'L', 'L', 'W'});
        Save(*m2, "M2");
        CompileSeason(GetMainOptions(), season_, "NSU");
        EXPECT_EQ(MatchLoadRun::ParseCount(), 13);  // M1 and M2 once more
    }
    const std::string inRun = seasondump::Season(season_);
    EXPECT_NE(inRun, before);
    CompileSeason(GetMainOptions(), season_, "NSU");
    EXPECT_EQ(seasondump::Season(season_), inRun);
}

}  // namespace

namespace {

// What a load leaves in a match, the fields that are not written to the
// file included.
std::string LoadedState(const MoxtnGame& g) {
    auto copy = std::make_unique<MoxtnGame>(g);
    std::string out = GameXmlText(*copy, "X");
    out += "|" + g.fileName + "|" + g.loadedAs + "|" + g.source + "|" + g.version + "|" + g.generated;
    for (int v : {int(g.LastReadComplete()), g.periods, g.rdOfficials, g.rdPlayer, g.rdSide, g.rdNotes, g.rdLine,
                  g.rdTourTeams, g.rdTourPlayers})
        out += "|" + std::to_string(v);
    for (int s = 0; s < 2; ++s)
        for (const MatchPlayerRecord& p : g.players[s]) out += std::string("|") + p.name + "/" + p.uni + "/" + p.pos;
    return out;
}

}  // namespace

TEST_F(CompileTest, ARunGivesEveryTeamTheResultsAndTheLastMatchOfReloading) {
    // A run passes over the dual matches of other teams without loading
    // them; the seasons, the callbacks and the match left in gGame are
    // those of a compile that reads every file.
    for (const char* team : {"NSU", "OPP1", "OPP2", "OPP3"}) {
        SCOPED_TRACE(team);
        ASSERT_TRUE(SetSeasonTeam(season_, team));
        const std::string calls = Calls(team);
        const std::string compiled = seasondump::Season(season_);
        const std::string last = LoadedState(gGame);
        EXPECT_EQ(gGame.fileName, "M10");
        MatchLoadRun run;
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass);
            gGame.Clear();
            ASSERT_TRUE(SetSeasonTeam(season_, team));
            EXPECT_EQ(Calls(team), calls);
            EXPECT_EQ(seasondump::Season(season_), compiled);
            EXPECT_EQ(LoadedState(gGame), last);
            EXPECT_EQ(MatchLoadRun::ParseCount(), 11);
        }
    }
}

TEST_F(CompileTest, AMatchFromARunsMemoryIsTheMatchAsReadFromItsFile) {
    // M3 cut short: a file read halfway is read again at each load.
    const std::string path = season + "/M3.xtg";
    const std::string bytes = ReadAll(path);
    WriteAll(path, bytes.substr(0, bytes.size() / 2));
    AgeFiles();
    MoxGamesList list;
    list.LoadGamesList(gConfig.gamesListName);
    MatchLoadRun run;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < list.Count(); ++i) {
            const std::string id(FieldText(list.GameAt(i)->id));
            SCOPED_TRACE(id + " pass " + std::to_string(pass));
            auto fresh = std::make_unique<MoxtnGame>();
            fresh->Load(id);
            // The match loaded into holds another match, or a cleared one.
            auto held = std::make_unique<MoxtnGame>();
            if (i % 2) held->Load(std::string(FieldText(list.GameAt(list.Count() - 1 - i)->id)));
            LoadMatchOfRun(*held, id);
            EXPECT_EQ(LoadedState(*held), LoadedState(*fresh));
        }
        EXPECT_EQ(MatchLoadRun::ParseCount(), 11 + pass);  // M3 once more
    }
    // A missing match file and an id that names no file load as outside a
    // run: a cleared match.
    for (const char* id : {"NOFILE", "../M1"}) {
        auto fresh = std::make_unique<MoxtnGame>();
        fresh->Load("M1");
        fresh->Load(id);
        auto held = std::make_unique<MoxtnGame>();
        held->Load("M1");
        LoadMatchOfRun(*held, id);
        EXPECT_EQ(LoadedState(*held), LoadedState(*fresh)) << id;
    }
}

// The site and result of one match for each side. A tournament (side -1) is
// at home unless at a neutral site; the "Visitor as home team" flag turns
// the sides of a dual match round but never makes a tournament away.
TEST(MatchOutcomeTest, SiteAndResultForEachSide) {
    struct Case {
        const char* what;
        bool tournament;
        bool neutral;
        bool forceHome;
        int side;
        int site;
        int result;
    };
    const Case cases[] = {
        {"visitor", false, false, false, 0, kSiteAway, kResultLost},
        {"home team", false, false, false, 1, kSiteHome, kResultWon},
        {"visitor treated as home team", false, false, true, 0, kSiteHome, kResultLost},
        {"home team of a match whose visitor is treated as home", false, false, true, 1, kSiteAway, kResultWon},
        {"visitor at a neutral site", false, true, true, 0, kSiteNeutral, kResultLost},
        // A tournament's final scores are not the team's: its result is not looked at.
        {"tournament", true, false, false, -1, kSiteHome, -1},
        {"tournament with the visitor-as-home flag", true, false, true, -1, kSiteHome, -1},
        {"tournament at a neutral site", true, true, false, -1, kSiteNeutral, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = std::make_unique<MoxtnGame>();
        g->tournament = c.tournament ? 1 : 0;
        g->neutral = c.neutral ? 1 : 0;
        g->forceHome = c.forceHome ? 1 : 0;
        g->league = 1;
        g->played = 1;
        g->finalScore[0] = 2;
        g->finalScore[1] = 5;
        MoxtnSeason season;
        season.game = g.get();
        int conference = 0, site = 0, result = kResultUnplayed;
        GetMatchOutcome(season, c.side, conference, site, result);
        EXPECT_EQ(site, c.site);
        if (c.result >= 0) {
            EXPECT_EQ(result, c.result);
        }
        EXPECT_EQ(conference, kConferenceMatch);
        g->played = 0;
        GetMatchOutcome(season, c.side, conference, site, result);
        EXPECT_EQ(result, kResultUnplayed);
    }
}
