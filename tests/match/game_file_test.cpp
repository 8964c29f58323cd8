// The match file: reference files byte for byte, write -> read -> write,
// and reading damaged, foreign, old and oversized files.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "MatchBuilders.h"
#include "common/XmlWriter.h"
#include "match/GameFile.h"
#include "match/MoxtnGame.h"
#include "platform/core/Clock.h"
#include "season/MoxConfiguration.h"
#include "tests/support/HostileXml.h"
#include "tests/support/TempFolder.h"

namespace {

std::string ReadData(const std::string& name) {
    return testsupport::ReadBytes(std::string(MOXTN_TESTDATA_DIR) + "/match/" + name);
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

class GameFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedTitle_ = gConfig.title;
        gConfig.title = "Moxtn Tennis Test";
    }
    void TearDown() override { gConfig.title = savedTitle_; }

    // Reads text into a fresh (cleared) match.
    static std::unique_ptr<MoxtnGame> Read(const std::string& text, bool expectOk = true,
                                           const std::string& id = "G1") {
        auto g = std::make_unique<MoxtnGame>();
        EXPECT_EQ(ReadGameXmlText(*g, text, id), expectOk);
        return g;
    }

    platform::FixedClock clock_{2026, 3, 7, 12};
    platform::ScopedClock scoped_{clock_};
    std::string savedTitle_;
};

struct GoldenCase {
    const char* file;
    const char* id;
    std::unique_ptr<MoxtnGame> (*build)();
};

const GoldenCase kGolden[] = {
    {"dual.xtg", "DUAL1", &matchtest::DualMatch},
    {"forfeit.xtg", "FF2", &matchtest::ForfeitMatch},
    {"tour.xtg", "TOUR3", &matchtest::Tournament},
};

TEST_F(GameFileTest, WriterProducesTheReferenceFiles) {
    for (const GoldenCase& c : kGolden) {
        SCOPED_TRACE(c.file);
        const std::string want = ReadData(c.file);
        ASSERT_FALSE(want.empty());
        auto g = c.build();
        EXPECT_EQ(GameXmlText(*g, c.id), want);
    }
}

TEST_F(GameFileTest, ReadThenWriteGivesTheSameBytes) {
    for (const GoldenCase& c : kGolden) {
        SCOPED_TRACE(c.file);
        const std::string text = ReadData(c.file);
        auto g = Read(text, true, c.id);
        EXPECT_EQ(g->fileName, c.id);
        const std::string again = GameXmlText(*g, c.id);
        EXPECT_EQ(again, text);
        // and once more through a second match object
        auto g2 = Read(again, true, c.id);
        EXPECT_EQ(GameXmlText(*g2, c.id), text);
    }
}

TEST_F(GameFileTest, DualMatchReadsBackItsFields) {
    auto g = Read(ReadData("dual.xtg"));
    EXPECT_STREQ(g->source.c_str(), "Moxtn Tennis Test");
    EXPECT_EQ(g->version, "1.2.0");
    EXPECT_EQ(g->generated, "3/7/2026");
    EXPECT_STREQ(g->team[0].name, "North \"State\"");
    EXPECT_STREQ(g->team[1].name, "Caf\xE9 College");
    EXPECT_STREQ(g->team[0].code, "NSU1");
    EXPECT_STREQ(g->recordText[0], "(10-2)");
    EXPECT_STREQ(g->arena, "Smith & Jones Courts");
    EXPECT_STREQ(g->schedNote, "CN*");  // three characters, and the date beside it intact
    EXPECT_STREQ(g->date, "Mar 07, 2026");
    EXPECT_EQ(g->attendance, 250);
    EXPECT_EQ(g->league, 1);
    EXPECT_EQ(g->nite, 1);
    EXPECT_EQ(g->region, 0);
    EXPECT_EQ(g->forfeitby, 0);
    // Blank officials and notes are not written, so the others move up.
    EXPECT_STREQ(g->officials[0], "Pat Ref");
    EXPECT_STREQ(g->officials[1], "Lee Line");
    EXPECT_STREQ(g->notes[1], "Rain delay 20 min");
    EXPECT_EQ(g->doublesone, 1);
    EXPECT_EQ(g->format, 1);
    EXPECT_EQ(g->natRank[0], 7);
    EXPECT_EQ(g->regRank[1], 12);
    EXPECT_STREQ(g->players[1][0].name,
                 "B\xE9la Kov\xE1"
                 "cs");
    EXPECT_EQ(g->players[0][3].gp, 0);
    EXPECT_EQ(g->singles[0].ties[1][1], 7);
    EXPECT_EQ(g->singles[0].natRank[0], 15);
    EXPECT_STREQ(g->singles[0].info[0], "(12-3)");
    EXPECT_STREQ(g->singles[2].name[0], "Walk On");
    EXPECT_EQ(g->singles[3].order, 1);
    EXPECT_EQ(g->doubles[2].sets[1][0], 98);
    // recomputed after the read: singles 2-0, doubles 1-2 worth one point to the home side
    EXPECT_EQ(g->finalScore[0], 2);
    EXPECT_EQ(g->finalScore[1], 1);
    EXPECT_EQ(g->played, 1);
    EXPECT_EQ(g->SinglesWinner(g->singles[1]), kLineCoded);
}

TEST_F(GameFileTest, ForfeitKeepsItsEnteredScores) {
    auto g = Read(ReadData("forfeit.xtg"));
    EXPECT_EQ(g->forfeitby, 'H');
    EXPECT_EQ(g->forfeitKeep, 1);
    EXPECT_EQ(g->finalScore[0], 6);
    EXPECT_EQ(g->finalScore[1], 0);
    EXPECT_EQ(g->played, 1);
    EXPECT_EQ(g->neutral, 1);
    EXPECT_EQ(g->forceHome, 1);
}

TEST_F(GameFileTest, TournamentReadsItsTables) {
    auto g = Read(ReadData("tour.xtg"));
    EXPECT_EQ(g->tournament, 1);
    EXPECT_STREQ(g->tourName, "Spring Invitational");
    EXPECT_STREQ(g->singles[0].asflight, "FLIGHT A");
    EXPECT_STREQ(g->singles[2].teamId[1], "STAN");
    EXPECT_STREQ(g->doubles[1].name[3], "Sam Bear");
    ASSERT_NE(g->FindTourTeam("STAN"), nullptr);
    EXPECT_STREQ(g->FindTourTeam("STAN")->name, "Stanford");
    EXPECT_NE(g->FindTourPlayer("UCLA", "Sam Bear"), nullptr);
    EXPECT_EQ(g->indwlt, 1);
}

TEST_F(GameFileTest, WriterDetails) {
    auto g = std::make_unique<MoxtnGame>();
    SetField(g->team[0].name, "A & B <C>");
    SetField(g->singles[0].uni[0], "1");
    SetField(g->singles[0].uni[1], "2");
    g->singles[0].sets[0][0] = 6;  // set 1: 6-0
    g->singles[0].ties[1][1] = 4;  // set 2: 0-0, tie-break entered for the home side only
    g->attendance = -5;  // never written negative
    // A player whose only line is a forfeit has no counts but has played:
    // "gp" is 1 and the (empty) statistics block is written.
    SetField(g->players[0][1].uni, "7");
    SetField(g->singles[1].uni[0], "7");
    SetField(g->singles[1].uni[1], "8");
    g->singles[1].sets[1][0] = 98;
    g->ComputeStats();
    const std::string text = GameXmlText(*g, "G1");
    EXPECT_NE(text.find("<player uni=\"7\" code=\"\" name=\"\" checkname=\"\" gp=\"1\">\r\n"
                        "      <singles won=\"0\" lost=\"0\" tied=\"0\">\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("visname=\"A & B <C>\""), std::string::npos);
    EXPECT_NE(text.find("attend=\"0\""), std::string::npos);
    EXPECT_EQ(text.find("forfeitby"), std::string::npos);
    EXPECT_EQ(text.find("vfinal"), std::string::npos);
    EXPECT_NE(text.find("vh=\"V\" uni=\"1\" name=\"\" set_1=\"6\" tie_2=\"0\"></singles_score>"), std::string::npos);
    EXPECT_NE(text.find("vh=\"H\" uni=\"2\" name=\"\" set_1=\"0\" tie_2=\"4\"></singles_score>"), std::string::npos);
    EXPECT_EQ(text.find("set_2"), std::string::npos);
    // The unknown unis gained line-up entries with empty names.
    EXPECT_STREQ(g->players[0][0].uni, "1");
    EXPECT_STREQ(g->players[1][0].uni, "2");
    // Only CR LF line ends.
    EXPECT_EQ(Replace(text, "\r\n", "").find('\n'), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 11), "</tngame>\r\n");
}

// Parents stay parents when nothing is listed in them: start and end tag on
// lines of their own, never closed on the start tag's line.
TEST_F(GameFileTest, EmptyParentsKeepTheirForm) {
    auto g = std::make_unique<MoxtnGame>();
    g->tournament = 1;
    const std::string text = GameXmlText(*g, "T1");
    const char* parents[] = {
        "    <officials>\r\n    </officials>\r\n",
        "    <notes>\r\n    </notes>\r\n",
        "      <singles won=\"0\" lost=\"0\" tied=\"0\">\r\n      </singles>\r\n",
        "      <doubles won=\"0\" lost=\"0\" tied=\"0\">\r\n      </doubles>\r\n",
        "  <singles_matches>\r\n  </singles_matches>\r\n",
        "  <doubles_matches>\r\n  </doubles_matches>\r\n",
        "  <tournament>\r\n  </tournament>\r\n</tngame>\r\n",
    };
    for (const char* p : parents) EXPECT_NE(text.find(p), std::string::npos) << p;
    EXPECT_EQ(text.find("></officials>"), std::string::npos);
    EXPECT_EQ(text.find("></singles>"), std::string::npos);
    // A dual match writes no tournament element at all.
    g->tournament = 0;
    EXPECT_EQ(GameXmlText(*g, "D1").find("<tournament>"), std::string::npos);
}

// "vh" and "match" select the side and the line only for the attributes
// that follow them.
TEST_F(GameFileTest, AttributesApplyInTheOrderTheyStand) {
    const std::string text =
        "<tngame>\r\n"
        "<team id=\"VV\" vh=\"H\" name=\"Home side\"/>\r\n"
        "<singles_match order=\"4\" match=\"3\" asflight=\"F3\">"
        "<singles_score name=\"Early\" vh=\"H\" uni=\"6\" set_1=\"2\"/></singles_match>\r\n"
        "<doubles_match match=\"2\"><doubles_score uni_1=\"1\" vh=\"H\" uni_2=\"9\"/></doubles_match>\r\n"
        "</tngame>\r\n";
    auto g = Read(text);
    EXPECT_STREQ(g->team[0].id, "VV");
    EXPECT_STREQ(g->team[1].name, "Home side");
    EXPECT_EQ(g->singles[0].order, 4);  // the line selected before "match"
    EXPECT_EQ(g->singles[2].order, 0);
    EXPECT_STREQ(g->singles[2].asflight, "F3");
    EXPECT_STREQ(g->singles[2].name[0], "Early");
    EXPECT_STREQ(g->singles[2].uni[1], "6");
    EXPECT_EQ(g->singles[2].sets[1][0], 2);
    EXPECT_STREQ(g->doubles[1].uni[0], "1");
    EXPECT_STREQ(g->doubles[1].uni[3], "9");
}

TEST_F(GameFileTest, AwkwardTextsSurviveAWriteAndARead) {
    // Values are written raw, so only texts that hold no entity reference of
    // their own and no tab can come back unchanged.
    const char* texts[] = {"A & B <C>", "North \"State\"", "Jo's \"B\" & Co",
                           "O'Neil",    "R&D; & x",        "Caf\xE9 \xFC\xDF\x80\x9F\xFF",
                           "a > b"};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        auto g = std::make_unique<MoxtnGame>();
        SetField(g->team[1].name, t);
        SetField(g->notes[0], t);
        SetField(g->singles[0].name[0], t);
        auto back = Read(GameXmlText(*g, "G1"));
        EXPECT_STREQ(back->team[1].name, g->team[1].name);
        EXPECT_STREQ(back->notes[0], g->notes[0]);
        EXPECT_STREQ(back->singles[0].name[0], g->singles[0].name[0]);
    }
}

// Puts text into every text field of the match but the unis, which key the
// lines to the line-ups. A field too narrow takes the start of the text.
void FillEveryText(MoxtnGame& g, const std::string& text) {
    for (int side = 0; side < 2; ++side) {
        SetField(g.team[side].id, text);
        SetField(g.team[side].name, text);
        SetField(g.team[side].code, text);
        SetField(g.recordText[side], text);
        for (MatchPlayerRecord& p : g.players[side]) {
            if (FieldBlank(p.uni)) continue;
            for (auto* field : {&p.pos, &p.pos2, &p.oldPos, &p.code}) SetField(*field, text);
            SetField(p.name, text);
            SetField(p.class_, text);
        }
    }
    SetField(g.schedNote, text);
    SetField(g.date, text);
    SetField(g.time, text);
    SetField(g.duration, text);
    SetField(g.location, text);
    SetField(g.arena, text);
    SetField(g.tourName, text);
    for (auto& official : g.officials) SetField(official, text);
    for (auto& note : g.notes) SetField(note, text);
    for (SinglesLineRecord& line : g.singles) {
        for (auto& field : line.teamId) SetField(field, text);
        for (auto& field : line.name) SetField(field, text);
        for (auto& field : line.info) SetField(field, text);
        SetField(line.asflight, text);
        SetField(line.touropp, text);
    }
    for (DoublesLineRecord& line : g.doubles) {
        for (auto& field : line.teamId) SetField(field, text);
        for (auto& field : line.name) SetField(field, text);
        for (auto& field : line.info) SetField(field, text);
        SetField(line.asflight, text);
        SetField(line.touropp, text);
    }
    for (TourTeamRecord& team : g.tourTeams)
        if (!FieldBlank(team.id)) {
            SetField(team.id, text);
            SetField(team.name, text);
        }
    for (TourPlayerRecord& player : g.tourPlayers)
        if (!FieldBlank(player.teamId)) {
            SetField(player.teamId, text);
            SetField(player.name, text);
        }
}

TEST_F(GameFileTest, ReferencesToNoCharacterAndUnknownEntitiesReadBackAsWritten) {
    // Values are written as typed; a text that only looks like a reference
    // must come back as typed, in every field, and the file must still be
    // read to its end.
    const char* texts[] = {"a &#0; b",   "a &#99999999; b", "a &#xD800; b", "a &foo; b",
                           "&#x110000;", "&#xFFFE;&#0000;", "&#;&#x;&",     "x &amp b &lt"};
    for (std::unique_ptr<MoxtnGame> (*build)() : {&matchtest::DualMatch, &matchtest::Tournament}) {
        for (const char* text : texts) {
            SCOPED_TRACE(text);
            auto g = build();
            FillEveryText(*g, text);
            const std::string written = GameXmlText(*g, "G1");
            auto back = Read(written);
            EXPECT_EQ(GameXmlText(*back, "G1"), written);
            EXPECT_EQ(FieldText(back->notes[3]), std::string_view(text));
            EXPECT_EQ(FieldText(back->location), std::string_view(text));
            EXPECT_EQ(FieldText(back->singles[1].info[1]), FieldText(g->singles[1].info[1]));
            EXPECT_EQ(FieldText(back->players[0][0].name), FieldText(g->players[0][0].name));
        }
    }
}

TEST_F(GameFileTest, IncompleteOrForeignFilesReportFailure) {
    const std::string dual = ReadData("dual.xtg");
    struct Case {
        const char* label;
        std::string text;
        bool venueRead;  // the venue's attributes were taken before the failure
    } cases[] = {
        {"truncated after the line-ups", dual.substr(0, dual.find("<singles_matches>")), true},
        {"truncated inside a tag", dual.substr(0, dual.find("set_1=\"99\"") + 4), true},
        {"root end tag missing", Replace(dual, "</tngame>", ""), true},
        {"another root", Replace(dual, "tngame", "tnteams"), false},
        {"empty file", "", false},
        {"not XML", "just some words\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto g = Read(c.text, false, "G1");
        EXPECT_EQ(g->fileName, "");
        EXPECT_EQ(std::string(g->team[0].id), c.venueRead ? "NSU" : "VIS");
        // tallies are not recomputed after a failed read
        EXPECT_FALSE(g->totals[0].stats.IsNonZero());
        EXPECT_EQ(g->finalScore[0], 0);
    }
}

TEST_F(GameFileTest, UpperCaseNamesAndOlderAttributes) {
    const std::string text =
        "<TNGAME SOURCE=\"Old\" VERSION=\"1.0.0\">\r\n"
        "<VENUE VISID=\"AA\" HOMEID=\"BB\" ATTEND=\"-40\" LEAGUEGAME=\"y\" NITEGAME=\"Yes\"/>\r\n"
        "<RULES PRDS=\"3\" SQUASH=\"1\"/>\r\n"
        "<TEAM VH=\"h\" ID=\"AX\"><PLAYER UNI=\"7\" NAME=\"Lee\" POS=\"1S\" GS=\"1\" ONCOURT=\"Y\" GP=\"1\">"
        "<singles won=\"9\" lost=\"9\" tied=\"9\"/></PLAYER></TEAM>\r\n"
        "<team vh=\"H\"><player uni=\"8\" name=\"Kim\"/></team>\r\n"
        "<team id=\"HX\"/>\r\n"
        "<SINGLES_MATCH MATCH=\"2\"><SINGLES_SCORE UNI=\"7\" SET_1=\" 6xyz\"/>"
        "<SINGLES_SCORE VH=\"H\" UNI=\"8\" SET_1=\"+2\"/></SINGLES_MATCH>\r\n"
        "</TNGAME>\r\n";
    auto g = Read(text);
    EXPECT_EQ(g->source, "Old");
    EXPECT_STREQ(g->team[0].id, "AX");  // "h" is not "H": the visitor's side
    EXPECT_STREQ(g->team[1].id, "HX");  // a team without "vh" keeps the previous side
    EXPECT_EQ(g->attendance, 0);  // never negative
    EXPECT_EQ(g->league, 0);  // only "Y" sets a flag
    EXPECT_EQ(g->nite, 1);
    EXPECT_EQ(g->periods, 3);
    EXPECT_EQ(g->squash, 1);
    const MatchPlayerRecord& lee = g->players[0][0];
    EXPECT_STREQ(lee.uni, "7");
    EXPECT_STREQ(lee.oldPos, "1S");
    EXPECT_EQ(lee.gs, 1);
    EXPECT_EQ(lee.oncourt, 1);
    EXPECT_STREQ(g->players[1][0].uni, "8");
    // statistics children are ignored: tallies come from the lines
    EXPECT_EQ(lee.stats.singles.won, 1);
    EXPECT_EQ(lee.stats.singlesByFlight[1].won, 1);
    EXPECT_EQ(g->singles[1].sets[0][0], 6);
    EXPECT_EQ(g->singles[1].sets[1][0], 2);
    // the older attributes are not written back
    const std::string out = GameXmlText(*g, "G1");
    for (const char* old : {" pos=", " gs=", " oncourt=", " prds="}) EXPECT_EQ(out.find(old), std::string::npos) << old;
}

TEST_F(GameFileTest, OutOfRangeEntriesAreSkipped) {
    std::string text = "<tngame>\r\n<venue visid=\"ABCDEFGHIJKL\" schednote=\"LONGNOTE\" date=\"D\"/>\r\n";
    for (int i = 1; i <= 6; ++i)
        text += "<official name=\"Official number " + std::to_string(i) + " with a long name\"/>";
    for (int i = 1; i <= 6; ++i) text += "<note text=\"note " + std::to_string(i) + "\"/>";
    text += "<team vh=\"V\">";
    for (int i = 1; i <= 70; ++i)
        text += "<player uni=\"" + std::to_string(i) + "\" name=\"P" + std::to_string(i) + "\"/>";
    text += "</team>\r\n<team vh=\"H\"><player uni=\"TOOLONG\" name=\"" + std::string(60, 'n') + "\"/></team>\r\n";
    const long long badLines[] = {0, -3, 201, 100000, 2147483647LL, -2147483648LL};
    for (long long n : badLines)
        text += "<singles_match match=\"" + std::to_string(n) +
                "\" order=\"5\" asflight=\"BAD\">"
                "<singles_score vh=\"H\" uni=\"1\" set_1=\"6\"/></singles_match>";
    text += "<singles_match match=\"200\" order=\"3\" asflight=\"" + std::string(30, 'f') + "\" touropp=\"" +
            std::string(40, 't') + "\"><singles_score info=\"" + std::string(30, 'i') + "\"/></singles_match>";
    text += "<doubles_match match=\"151\" order=\"9\"><doubles_score vh=\"H\" uni_1=\"1\"/></doubles_match>";
    text += "<doubles_match match=\"150\" order=\"8\"><doubles_score vh=\"H\" uni_2=\"99\"/></doubles_match>";
    text += "<tournament>";
    for (int i = 1; i <= 105; ++i)
        text += "<tourteam id=\"T" + std::to_string(i) + "\" name=\"" + std::string(40, 'x') + "\"/>";
    for (int i = 1; i <= 310; ++i) text += "<tourplayer id=\"T\" name=\"P" + std::to_string(i) + "\"/>";
    text += "</tournament>\r\n</tngame>\r\n";

    auto g = Read(text);
    EXPECT_STREQ(g->team[0].id, "ABCDEFGH");
    EXPECT_STREQ(g->schedNote, "LON");
    EXPECT_STREQ(g->date, "D");
    EXPECT_STREQ(g->officials[3], "Official number 4 wi");
    EXPECT_STREQ(g->notes[3], "note 4");
    EXPECT_STREQ(g->players[0][63].uni, "64");
    EXPECT_STREQ(g->players[0][kLineupSize].uni, "");  // the overflow entry is never filled from a file
    EXPECT_STREQ(g->players[1][0].uni, "TOO");
    EXPECT_EQ(std::string(g->players[1][0].name), std::string(20, 'n'));
    for (int i = 0; i < kSinglesLines - 1; ++i) ASSERT_EQ(g->singles[i].order, 0) << i;
    EXPECT_EQ(g->singles[199].order, 3);
    EXPECT_EQ(std::string(g->singles[199].asflight), std::string(8, 'f'));
    EXPECT_EQ(std::string(g->singles[199].touropp), std::string(22, 't'));
    EXPECT_EQ(std::string(g->singles[199].info[0]), std::string(20, 'i'));
    EXPECT_EQ(g->doubles[149].order, 8);
    EXPECT_STREQ(g->doubles[149].uni[3], "99");
    EXPECT_STREQ(g->tourTeams[99].id, "T100");
    EXPECT_EQ(std::string(g->tourTeams[99].name), std::string(30, 'x'));
    EXPECT_STREQ(g->tourPlayers[299].name, "P300");
    EXPECT_EQ(g->rdTourTeams, kTourTeams);
    EXPECT_EQ(g->rdTourPlayers, kTourPlayers);
}

// An entry without a uni is free: the writer skips it and a uni met on a
// line takes it over. A player element without a uni must leave its entry
// free and empty, or the uni of a line would take over the name it gave,
// which the file written after it no longer holds.
TEST_F(GameFileTest, APlayerWithoutAUniLeavesItsEntryEmpty) {
    const std::string text =
        "<tngame><team vh=\"V\">"
        "<player name=\"Ghost\" code=\"G1\" gs=\"4\"/>"
        "<player uni=\"  \" name=\"Blank\"/>"
        "<player uni=\"3\" name=\"Ann\"/>"
        "<player name=\"Late\"/>"
        "</team>"
        "<doubles_match match=\"1\"><doubles_score uni_1=\"3\" uni_2=\"2\"/></doubles_match>"
        "</tngame>";
    auto g = Read(text);
    EXPECT_STREQ(g->players[0][0].uni, "3");
    EXPECT_STREQ(g->players[0][0].name, "Ann");
    for (int i = 1; i < kLineupSize; ++i) {
        const MatchPlayerRecord& p = g->players[0][i];
        ASSERT_TRUE(FieldBlank(p.uni) && FieldBlank(p.name) && FieldBlank(p.code) && p.gs == 0) << i;
    }
    const std::string written = GameXmlText(*g, "G1");
    EXPECT_NE(written.find("uni_1=\"3\" name_1=\"Ann\" uni_2=\"2\" name_2=\"\""), std::string::npos) << written;
    for (const char* gone : {"Ghost", "Blank", "Late"}) EXPECT_EQ(written.find(gone), std::string::npos) << gone;
    auto again = Read(written);
    EXPECT_EQ(GameXmlText(*again, "G1"), written);
}

TEST_F(GameFileTest, ReaderStateStartsAfreshForEachRead) {
    auto g = std::make_unique<MoxtnGame>();
    const std::string dual = ReadData("dual.xtg");
    ASSERT_TRUE(ReadGameXmlText(*g, dual, "A"));
    g->Clear();
    ASSERT_TRUE(ReadGameXmlText(*g, dual, "B"));
    EXPECT_STREQ(g->officials[0], "Pat Ref");
    EXPECT_STREQ(g->players[0][0].uni, "1");
    EXPECT_EQ(g->fileName, "B");
}

// A damaged or hostile match file must not freeze the program: a player tag
// with 100,000 attributes reads in about the time of a file of ordinary
// player tags of the same size, and a name given twice keeps its last value.
TEST_F(GameFileTest, APlayerTagWithManyAttributesReadsInLinearTime) {
    const std::string head = "<tngame version=\"1.2.0\">\r\n<team vh=\"H\" id=\"HOME\">\r\n";
    const std::string tail = "</team>\r\n</tngame>\r\n";
    const std::string many = head + "<player uni=\"1\" name=\"First\"" + testsupport::ManyAttributes(100000) +
                             " name=\"Last\"></player>\r\n" + tail;
    const std::string ordinary =
        head +
        testsupport::OrdinaryElements(
            "player", {{"uni", ""}, {"name", "Player "}, {"code", "C"}, {"gp", ""}, {"oncourt", "Y"}}, many.size()) +
        tail;
    std::unique_ptr<MoxtnGame> g;
    const double manySeconds = testsupport::BestSeconds([&] { g = Read(many); });
    EXPECT_STREQ(g->players[1][0].name, "Last");
    EXPECT_STREQ(g->players[1][0].uni, "1");
    const double ordinarySeconds = testsupport::BestSeconds([&] { g = Read(ordinary); });
    EXPECT_LT(manySeconds, testsupport::kManyAttributesMaxRatio * ordinarySeconds)
        << manySeconds << " s against " << ordinarySeconds << " s";
}

}  // namespace

// Saving a match again writes anew only the parts that changed since the
// last save. Whatever changes between two saves, the file must be what a
// fresh write of the match gives: the edits below touch each thing a line's
// text depends on (the line, its side's line-up, a uni the line-up lacks,
// the tournament switch and tables), one after another on the same match,
// and last the escaping switch.
TEST_F(GameFileTest, SavingAgainWritesWhatAFreshWriteWrites) {
    using Edit = void (*)(MoxtnGame&);
    const Edit kEdits[] = {
        [](MoxtnGame&) {},  // saved again unchanged
        [](MoxtnGame& g) { g.singles[1].sets[0][0] = 7; },
        [](MoxtnGame& g) { SetField(g.players[0][0].name, "Smith, Johnny"); },
        [](MoxtnGame& g) { SetField(g.players[1][1].uni, "21"); },  // its lines now name nobody
        [](MoxtnGame& g) { SetField(g.doubles[1].uni[0], "77"); },  // a uni the line-up lacks
        [](MoxtnGame& g) { SetField(g.players[0][0].uni, "77"); },
        [](MoxtnGame& g) { std::memset(static_cast<void*>(&g.singles[2]), 0, sizeof g.singles[2]); },
        [](MoxtnGame& g) { SetField(g.singles[4].name[0], "New & Line"); },
        [](MoxtnGame& g) { g.tournament = !g.tournament; },
        [](MoxtnGame& g) { g.AddTourPlayer("UCLA", "Ty Late"); },
        [](MoxtnGame& g) { SetField(g.tourTeams[0].name, "Bruins <LA>"); },
        [](MoxtnGame& g) { g.tournament = !g.tournament; },
        [](MoxtnGame& g) { g.singles[5].order = 3; },
    };
    testsupport::TempFolder folder("moxtn-resave");
    const std::string path = folder.path() + "/G1.xtg";
    platform::FileAsRead read = platform::NothingReadAt(path);
    for (const GoldenCase& c : kGolden) {
        for (const bool escaping : {false, true}) {
            XmlEscapeScope scope(escaping);
            auto g = c.build();
            for (std::size_t step = 0; step < std::size(kEdits); ++step) {
                SCOPED_TRACE(std::string(c.file) + " edit " + std::to_string(step) + (escaping ? " escaping" : ""));
                kEdits[step](*g);
                auto fresh = std::make_unique<MoxtnGame>(*g);
                ASSERT_TRUE(WriteGameXml(*g, path, "G1", read));
                EXPECT_EQ(testsupport::ReadBytes(path), GameXmlText(*fresh, "G1"));
            }
            // The same texts written under the other escaping state.
            XmlEscapeScope other(!escaping);
            auto fresh = std::make_unique<MoxtnGame>(*g);
            ASSERT_TRUE(WriteGameXml(*g, path, "G1", read));
            EXPECT_EQ(testsupport::ReadBytes(path), GameXmlText(*fresh, "G1"));
        }
    }
}
