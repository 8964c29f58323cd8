// The season file: its exact layout, byte-for-byte round trips with and
// without escaping, what the reader takes from hand-made files, the Totals
// record it rebuilds, and saves that fail.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "CareerFixture.h"
#include "SeasonDirFixture.h"
#include "common/PersonNames.h"
#include "platform/core/CodePage.h"
#include "tests/support/OutsideChanges.h"

namespace {

using careertest::FillSeason;
using careertest::PlayerPlan;

// The fixture gives the tests a season whose names are hard to write as XML and a path for files
// below the test's root folder. Most tests write a season to text, read it into another season and
// compare either the fields or the bytes of a second writing.
class SeasonFileTest : public SeasonFixture {
protected:
    // Names that need escaping: "&", both quotes, a byte above 127.
    void FillAwkward(MoxtnSeason& season) {
        // The uni, the last value of each plan, decides the order in the file: Smith with 3 comes
        // first although added third. The name with \xE9 is split into two literals because the
        // "e" after it is a hex digit and would otherwise be taken into the escape.
        FillSeason(season, "2003-04",
                   {{"O\"Neil, Dee", {{3, 1, 1}}, {{2, 0, 0}}, {}, {}, {1, 0, 0}, {}, "7"},
                    {"Ren\xE9"
                     "e, Jo",
                     {{0, 0, 0}, {4, 2, 0}},
                     {},
                     {1, 1, 0},
                     {},
                     {},
                     {},
                     "12"},
                    {"Smith & Co, Al", {}, {{0, 0, 0}, {0, 0, 1}}, {}, {2, 1, 0}, {}, {}, "3"},
                    {"D'Arcy \"Bo\"", {{1, 0, 0}}, {}, {}, {}, {}, {}, "4"}});
        SetField(season.team.name, "Tom & Jerry's <U>");
        SetField(season.team.coach, "Andr\xE9 Coach");
    }

    std::string Path(const std::string& name) { return root + "/" + name; }
};

TEST_F(SeasonFileTest, WrittenLayoutIsTheGoldenFile) {
    // One season is written both ways, so the two golden files differ just by the escaping.
    MoxtnSeason season;
    FillAwkward(season);
    ExpectGoldenFile(SeasonXmlText(season, true), "season_file/escaped.sea");
    ExpectGoldenFile(SeasonXmlText(season, false), "season_file/raw.sea");
}

TEST_F(SeasonFileTest, ReadingAWrittenFileAndWritingItAgainGivesTheSameBytes) {
    for (bool escaping : {true, false}) {
        SCOPED_TRACE(escaping ? "escaped" : "raw");
        MoxtnSeason season;
        FillAwkward(season);
        const std::string first = SeasonXmlText(season, escaping);
        ASSERT_FALSE(first.empty());
        WriteAll(Path("a.sea"), first);

        MoxtnSeason back;
        // The last argument asks for a reset: the season is emptied before the file is read into
        // it.
        ASSERT_TRUE(ReadSeasonXml(back, Path("a.sea"), true));
        // The reader keeps what the file has; the writer's other fields
        // (uni, mp, positions) are not read, so put the unis back to get
        // the same order and values.
        ASSERT_EQ(back.PlayerCount(), 4);
        // The unis are copied by index, which works because both seasons hold their players in the
        // same order here. Without them the second writing would have no uni to sort by.
        for (int i = 0; i < back.PlayerCount(); ++i)
            SetField(back.PlayerAt(i)->uni, FieldText(season.PlayerAt(i)->uni));
        // The reader rebuilds the totals from the players by its own rules, so they need not equal
        // those the first text was written from. They are copied over to let the bytes be
        // compared.
        back.totals = season.totals;
        EXPECT_EQ(SeasonXmlText(back, escaping), first);
        EXPECT_EQ(FieldText(back.team.name), "Tom & Jerry's <U>");
        EXPECT_EQ(FieldText(back.team.coach), "Andr\xE9 Coach");
        EXPECT_EQ(FieldText(back.PlayerAt(0)->name), "Smith & Co, Al");
        EXPECT_EQ(back.label, "2003-04");
        EXPECT_EQ(FieldText(back.PlayerAt(0)->label), "2003-04");
        EXPECT_EQ(back.venueType, "WOMENS");
        EXPECT_EQ(back.source, "Mox For Tennis");
    }
    MoxtnSeason season;
    FillAwkward(season);
    const std::string escaped = SeasonXmlText(season, true);
    const std::string raw = SeasonXmlText(season, false);
    // An apostrophe stays as it is in both forms, since the value stands between double quotes.
    EXPECT_NE(escaped.find("name=\"Tom &amp; Jerry's &lt;U&gt;\""), std::string::npos);
    EXPECT_NE(raw.find("name=\"Tom & Jerry's <U>\""), std::string::npos);
    // Byte E9 is 14 * 16 + 9 = 233, written as a decimal reference when escaping and as the bare
    // byte when not.
    EXPECT_NE(escaped.find("Andr&#233; Coach"), std::string::npos);
    EXPECT_NE(raw.find("Andr\xE9 Coach"), std::string::npos);
    // A name holding a double quote is put between single quotes, with or without escaping. In the
    // raw form this is what keeps the quote from ending the value early.
    EXPECT_NE(escaped.find("name='O&quot;Neil, Dee'"), std::string::npos);
    EXPECT_NE(raw.find("name='O\"Neil, Dee'"), std::string::npos);
}

// A text that only looks like a reference comes back as typed, written raw
// (as the capture writes) or escaped (as the season editors write), and the
// players after it are still read.
TEST_F(SeasonFileTest, ReferencesToNoCharacterAndUnknownEntitiesReadBackAsTyped) {
    // In order: character zero, a number above the last Unicode character, half of a surrogate
    // pair, an entity that is not defined, and a mix that ends with a reference without digits and
    // a lone "&".
    const char* texts[] = {"a &#0; b", "a &#99999999; b", "a &#xD800; b", "x&foo; b", "&#x0;&#xFFFE;&#;&"};
    for (bool escaping : {true, false}) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(escaping ? "escaped: " : "raw: ") + text);
            MoxtnSeason season;
            FillSeason(season, "2003-04",
                       {{text, {{3, 1, 1}}, {}, {}, {}, {}, {}, "1"}, {"Zed, Al", {}, {}, {}, {}, {}, {}, "2"}});
            // Every text the reader takes: the team's and the players' names.
            SetField(season.team.name, text);
            SetField(season.team.conf, text);
            SetField(season.team.confabb, text);
            SetField(season.team.coach, text);
            SetField(season.team.code, text);
            const std::string first = SeasonXmlText(season, escaping);
            WriteAll(Path("a.sea"), first);

            MoxtnSeason back;
            ASSERT_TRUE(ReadSeasonXml(back, Path("a.sea"), true));
            ASSERT_EQ(back.PlayerCount(), 2);
            for (int i = 0; i < back.PlayerCount(); ++i)
                SetField(back.PlayerAt(i)->uni, FieldText(season.PlayerAt(i)->uni));
            back.totals = season.totals;
            // Comparing the whole text also covers conf, confabb and code, which have no check of
            // their own below.
            EXPECT_EQ(SeasonXmlText(back, escaping), first);
            // The names are compared with what the first season stored, not with the text itself,
            // so the test does not depend on the length of a field.
            EXPECT_EQ(FieldText(back.team.name), FieldText(season.team.name));
            EXPECT_EQ(FieldText(back.team.coach), FieldText(season.team.coach));
            EXPECT_EQ(FieldText(back.PlayerAt(0)->name), FieldText(season.PlayerAt(0)->name));
            EXPECT_EQ(FieldText(back.PlayerAt(1)->name), "Zed, Al");
        }
    }
}

TEST_F(SeasonFileTest, WriteSeasonXmlSavesSafelyAndSaysWhyItFailed) {
    MoxtnSeason season;
    FillAwkward(season);
    const std::string path = Path("2003.sea");
    std::string error;
    // Nothing is at the path yet, and the first save has to be told so. The same record then goes
    // into the second save, so a successful write must leave it describing the file just written;
    // otherwise the next save would be refused as changed and never reach the simulated failure.
    platform::FileAsRead read = platform::NothingReadAt(path);
    ASSERT_TRUE(WriteSeasonXml(season, path, read, &error)) << error;
    const std::string before = ReadAll(path);
    EXPECT_EQ(before, SeasonXmlText(season, true));

    // The changed name makes new bytes, so an old file that was overwritten after all would show
    // in the comparison with the text saved before.
    SetField(season.team.name, "Changed");
    platform::SimulateSaveFailures(1);
    EXPECT_FALSE(WriteSeasonXml(season, path, read, &error));
    platform::SimulateSaveFailures(0);
    EXPECT_NE(error.find("the old file is kept"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(path), before);
    // A failed save must also clean up its temporary file, which would otherwise stay in the
    // season folder.
    EXPECT_EQ(Listing(root).find(".moxtn-tmp"), std::string::npos) << Listing(root);

    platform::FileAsRead missing = platform::NothingReadAt(root + "/missing/2003.sea");
    EXPECT_FALSE(WriteSeasonXml(season, root + "/missing/2003.sea", missing, &error));
    // The capture's way of saving reports a missing folder as well; the error looked at below is
    // the one from this call.
    EXPECT_FALSE(CompileAndWriteSeasonXml(GetMainOptions(), season, root + "/missing/2003.sea", missing, &error));
    EXPECT_NE(error.find("folder does not exist"), std::string::npos) << error;
}

// A season file is written only over the file as it was read: one another
// program saved, rewrote or made since is left as it is, and the save says
// so; one removed since is put back.
TEST_F(SeasonFileTest, WriteSeasonXmlWritesOnlyOverTheFileAsRead) {
    MoxtnSeason theirs;
    FillSeason(theirs, "2003-04", {PlayerPlan("Theirs, Tom", {{1, 0, 0}})});
    const std::string theirBytes = SeasonXmlText(theirs, true);
    const std::string path = Path("2003-04.sea");
    for (const testsupport::OutsideChange& c : testsupport::OutsideChanges()) {
        SCOPED_TRACE(c.what);
        // Each change starts without a file, so what the round before left behind cannot count as
        // the file that was read.
        std::filesystem::remove(path);
        MoxtnSeason season;
        FillAwkward(season);
        if (c.fileWhenRead) WriteAll(path, SeasonXmlText(season, true));
        testsupport::AsJustChanged(path);
        platform::FileAsRead read;
        // The read fills in the record that the save compares with later. Where there was no file
        // it fails, and the record says that nothing was present, which is a state the save can be
        // held to as well.
        EXPECT_EQ(ReadSeasonXml(season, path, true, nullptr, &read), c.fileWhenRead);
        EXPECT_EQ(read.present, c.fileWhenRead);
        c.change(path, theirBytes);
        // Taken after the outside change, as it is the other program's file that a refused save
        // must leave alone.
        const std::string before = std::filesystem::exists(path) ? ReadAll(path) : "";
        SetField(season.team.name, "Mine");
        std::string error;
        bool changed = false;
        // The flag tells the two kinds of failure apart: it is set when the file is no longer as
        // read, so a caller can read it again instead of reporting a failed save.
        EXPECT_EQ(WriteSeasonXml(season, path, read, &error, &changed), c.stillAsRead) << error;
        EXPECT_EQ(changed, !c.stillAsRead);
        if (c.stillAsRead) {
            EXPECT_NE(ReadAll(path).find("name=\"Mine\""), std::string::npos);
            continue;
        }
        EXPECT_EQ(ReadAll(path), before);
        // The message names the file twice, first with its full path and then by its bare name.
        EXPECT_EQ(error, "The season file " + PathInText(path) + " is not saved: " + PathInText("2003-04.sea") +
                             " was changed since it was read (by another program or "
                             "window), so it is not written over; it is read again as it is now.");
        EXPECT_EQ(Listing(root).find(".moxtn-tmp"), std::string::npos) << Listing(root);
    }
}

TEST_F(SeasonFileTest, ReaderTakesHandMadeFiles) {
    // The opening tag of the root, put before most of the cases; those that test the root itself
    // bring their own text.
    const std::string head = "<tnseas source=\"x\" version=\"9\" generated=\"g\">\r\n";
    // The expected player count also holds for a text that is refused: the file cut before its end
    // tag returns false, yet the player read up to there is in the list. A case without a check
    // has an empty function.
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        int players;
        std::function<void(const MoxtnSeason&)> check;
    } const cases[] = {
        {"upper-case names of elements and attributes",
         "<TNSEAS><Team ID=\"ab\" Overall=\"3-2-1\" HOME=\"2-0\"></Team>"
         "<PLAYER NAME=\"Xu, Xi\"><SINGLES WON=\"4\" Lost=\"1\"><Singles_Pair PAIR=\"2\" won=\"4\" lost=\"1\"/>"
         "</SINGLES></PLAYER></TNSEAS>",
         true, 1,
         [](const MoxtnSeason& s) {
             EXPECT_EQ(FieldText(s.team.id), "ab");
             // "3-2-1" is won, lost and tied, so the tie is the third number. Below, index 0 of a
             // player's singles is the overall record and index 2 is position 2.
             EXPECT_EQ(s.tallies.At(kTallyAll, kSiteAll, kResultTied), 1);
             EXPECT_EQ(s.tallies.At(kTallyAll, kSiteHome, kResultWon), 2);
             EXPECT_EQ(s.PlayerAt(0)->singles[0].won, 4);
             EXPECT_EQ(s.PlayerAt(0)->singles[2].lost, 1);
         }},
        {"a pair without its position stores the overall counts",
         head +
             "<player name=\"A\"><singles won=\"1\"><singles_pair won=\"9\" lost=\"8\"/></singles></player></tnseas>",
         true, 1,
         [](const MoxtnSeason& s) {
             // A missing position counts as 0, the index of the overall record, so the pair's 9
             // replaces the 1 read from the singles element before it.
             EXPECT_EQ(s.PlayerAt(0)->singles[0].won, 9);
             EXPECT_EQ(s.PlayerAt(0)->singles[0].lost, 8);
         }},
        {"a position outside the format is dropped",
         head + "<player name=\"A\"><singles_pair pair=\"11\" won=\"9\"/><doubles_pair pair=\"-1\" won=\"9\"/>"
                "<doubles_pair pair=\"7\" won=\"5\"/><doubles_pair pair=\"6\" won=\"2\"/></player></tnseas>",
         true, 1,
         [](const MoxtnSeason& s) {
             const SeasonPlayerRecord& r = *s.PlayerAt(0);
             // The dropped positions, 11 in singles and -1 and 7 in doubles, must not end up in
             // the overall record either. Doubles position 6 is the last one kept.
             EXPECT_EQ(r.singles[0].won, 0);
             EXPECT_EQ(r.doubles[0].won, 0);
             EXPECT_EQ(r.doubles[6].won, 2);
         }},
        {"an over-long name is cut to its field",
         head + "<team name=\"" + std::string(60, 'N') + "\"/><player name=\"" + std::string(40, 'P') + "\"/></tnseas>",
         true, 1,
         [](const MoxtnSeason& s) {
             // A team name holds 30 characters and a player's name 20, so 60 and 40 are both cut.
             EXPECT_EQ(FieldText(s.team.name).size(), 30u);
             EXPECT_EQ(FieldText(s.PlayerAt(0)->name).size(), 20u);
         }},
        {"a file cut before its end tag", head + "<player name=\"A\"></player>", false, 1, nullptr},
        {"no root at all", "<other/>", false, 0, nullptr},
        {"counts at the ends of the int range give totals that stop there",
         head + "<player name=\"A\"><singles won=\"2147483647\" lost=\"-2147483648\" tied=\"5\"/>"
                "<doubles won=\"2147483647\"/></player>"
                "<player name=\"B\"><singles won=\"9\" lost=\"-9\" tied=\"-7\"/><doubles won=\"3\"/></player>"
                "</tnseas>",
         true, 2,
         [](const MoxtnSeason& s) {
             EXPECT_EQ(s.PlayerAt(0)->singles[0].won, INT_MAX);  // each player keeps what was read
             // Won would be INT_MAX + 9 and lost INT_MIN - 9, so each stops at its end of the
             // range; tied is 5 - 7 = -2, as negative counts are summed like others.
             EXPECT_EQ(s.totals.singles[0].won, INT_MAX);
             EXPECT_EQ(s.totals.singles[0].lost, INT_MIN);
             EXPECT_EQ(s.totals.singles[0].tied, -2);
             // The sum stops at INT_MAX before it is halved, which gives 1073741823; halving the
             // full sum of INT_MAX + 3 would give 1073741825.
             EXPECT_EQ(s.totals.doubles[0].won, INT_MAX / 2);  // carried by both partners: halved
         }},
        {"no players: the totals stay as they were", head + "<totals mp=\"3\"><singles won=\"7\"/></totals></tnseas>",
         true, 0, [](const MoxtnSeason& s) { EXPECT_EQ(s.totals.singles[0].won, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new season for each case, so in the last one the totals are still 0 and a 7 could come
        // just from the file's own totals element.
        MoxtnSeason season;
        EXPECT_EQ(ParseSeasonXml(season, c.text, true), c.ok);
        EXPECT_EQ(season.PlayerCount(), c.players);
        if (c.check) c.check(season);
    }
}

// Two players with a value in every count of the file, and a "totals"
// element of its own, which the reader does not take.
std::string EveryCountSeasonFile() {
    // The counts of 99 in the totals element are larger than any sum the players give, so one that
    // was taken by mistake would stand out.
    std::string text =
        "<tnseas source=\"x\" version=\"1.0.0\">\n"
        "<team id=\"NSU\" season=\"2004\" overall=\"3-2\"></team>\n"
        "<totals mp=\"9\"><singles won=\"99\" confw=\"99\"><singles_pair pair=\"8\" won=\"99\"/></singles>"
        "<doubles won=\"99\"/></totals>\n";
    // Player A: singles position k k-1-0, doubles position k k-1-1.
    text +=
        "<player name=\"A\"><singles won=\"21\" lost=\"9\" tied=\"3\" tourw=\"4\" tourl=\"2\" tourt=\"1\" "
        "confw=\"6\" confl=\"3\" conft=\"1\">";
    // The counts grow with the position in one player's wins and the other's losses, so each
    // position has its own sum and a count stored one place off is noticed.
    for (int k = 1; k <= 10; ++k)
        text += "<singles_pair pair=\"" + std::to_string(k) + "\" won=\"" + std::to_string(k) +
                "\" lost=\"1\" tied=\"0\"/>";
    text +=
        "</singles><doubles won=\"11\" lost=\"5\" tied=\"3\" tourw=\"3\" tourl=\"1\" tourt=\"1\" confw=\"4\" "
        "confl=\"2\" conft=\"1\">";
    for (int k = 1; k <= 6; ++k)
        text += "<doubles_pair pair=\"" + std::to_string(k) + "\" won=\"" + std::to_string(k) +
                "\" lost=\"1\" tied=\"1\"/>";
    text += "</doubles></player>\n";
    // Player B: singles position k 2-k-1, doubles position k 1-k-0.
    text +=
        "<player name=\"B\"><singles won=\"10\" lost=\"6\" tied=\"1\" tourw=\"2\" tourl=\"1\" tourt=\"1\" "
        "confw=\"3\" confl=\"2\" conft=\"0\">";
    // With player A's k-1-0 this makes k+2 won, k+1 lost and 1 tied at position k, for example
    // 5-4-1 at position 3.
    for (int k = 1; k <= 10; ++k)
        text += "<singles_pair pair=\"" + std::to_string(k) + "\" won=\"2\" lost=\"" + std::to_string(k) +
                "\" tied=\"1\"/>";
    text +=
        "</singles><doubles won=\"7\" lost=\"4\" tied=\"2\" tourw=\"1\" tourl=\"2\" tourt=\"0\" confw=\"2\" "
        "confl=\"1\" conft=\"1\">";
    for (int k = 1; k <= 6; ++k)
        text += "<doubles_pair pair=\"" + std::to_string(k) + "\" won=\"1\" lost=\"" + std::to_string(k) +
                "\" tied=\"0\"/>";
    text += "</doubles></player>\n</tnseas>\n";
    return text;
}

// The reader's "Totals": rebuilt from zero out of the players' singles
// overall, positions 1 to 6 and tournament counts and their doubles overall
// and tournament counts, the doubles halved as both partners carry them.
// Positions 7 to 10, the doubles positions and the conference counts are
// not summed.
TEST_F(SeasonFileTest, TotalsAreRebuiltFromTheOverallFirstSixAndTournamentCounts) {
    MoxtnSeason season;
    // One count that is summed and one that is not are set beforehand. The file is read without a
    // reset, so it is the rebuilding itself that has to clear both.
    season.totals.singles[0].won = 99;  // whatever the season held before
    season.totals.confSingles.won = 99;
    ASSERT_TRUE(ParseSeasonXml(season, EveryCountSeasonFile(), false));
    ASSERT_EQ(season.PlayerCount(), 2);
    // The players keep every count read, the ones left out of the totals too.
    EXPECT_EQ(season.PlayerAt(0)->singles[8].won, 8);
    EXPECT_EQ(season.PlayerAt(1)->confDoubles.tied, 1);

    const SeasonPlayerRecord& t = season.totals;
    EXPECT_EQ(FieldText(t.name), "Totals");
    struct Row {
        std::string what;
        WltCount got;
        WltCount want;
    };
    // The expected values are player A plus player B, such as 21 + 10 = 31 singles won. Halving
    // the doubles drops the remainder: 5 + 4 = 9 lost gives 4, and 1 + 0 tied in tournaments gives
    // 0.
    std::vector<Row> rows = {
        {"singles overall", t.singles[0], {31, 15, 4}},
        {"singles tournaments", t.singlesTour, {6, 3, 2}},
        {"singles conference", t.confSingles, {0, 0, 0}},
        {"doubles overall", t.doubles[0], {(11 + 7) / 2, (5 + 4) / 2, (3 + 2) / 2}},
        {"doubles tournaments", t.doublesTour, {(3 + 1) / 2, (1 + 2) / 2, (1 + 0) / 2}},
        {"doubles conference", t.confDoubles, {0, 0, 0}},
    };
    // Positions 7 to 10 are checked for zero although both players have counts there.
    for (int k = 1; k <= 10; ++k)
        rows.push_back({"singles position " + std::to_string(k), t.singles[k],
                        k <= 6 ? WltCount{k + 2, k + 1, 1} : WltCount{0, 0, 0}});
    for (int k = 1; k <= 6; ++k) rows.push_back({"doubles position " + std::to_string(k), t.doubles[k], {0, 0, 0}});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.got.won, r.want.won);
        EXPECT_EQ(r.got.lost, r.want.lost);
        EXPECT_EQ(r.got.tied, r.want.tied);
    }

    // A second file read without reset: the totals are those of every player
    // now in the list, not added onto the first file's.
    ASSERT_TRUE(ParseSeasonXml(season, EveryCountSeasonFile(), false));
    EXPECT_EQ(season.PlayerCount(), 4);
    EXPECT_EQ(season.totals.singles[0].won, 2 * 31);
    EXPECT_EQ(season.totals.singles[6].lost, 2 * 7);
    EXPECT_EQ(season.totals.doubles[0].won, 18);  // (11 + 7 + 11 + 7) / 2
    // The 9 shows that all players are summed before the halving; halving each file's 9 and adding
    // the results would give 4 + 4 = 8.
    EXPECT_EQ(season.totals.doubles[0].lost, 9);  // (5 + 4 + 5 + 4) / 2
    EXPECT_EQ(season.totals.singles[7].won, 0);
    EXPECT_EQ(season.totals.confSingles.won, 0);
}

TEST_F(SeasonFileTest, TwoFilesReadWithoutResetKeepTheirOwnLabels) {
    MoxtnSeason a, b, both;
    // Both files hold a player of the same name. The reader does not merge them: each stays a
    // record of its own, told apart by the label of the file it came from, while the season's
    // label is that of the file read last.
    FillSeason(a, "2001", {{"Adams, Al", {{1, 0, 0}}}});
    FillSeason(b, "2002-03", {{"Adams, Al", {{2, 0, 0}}}});
    ASSERT_TRUE(ParseSeasonXml(both, SeasonXmlText(a, true), true));
    ASSERT_TRUE(ParseSeasonXml(both, SeasonXmlText(b, true), false));
    ASSERT_EQ(both.PlayerCount(), 2);
    EXPECT_EQ(FieldText(both.PlayerAt(0)->label), "2001");
    EXPECT_EQ(FieldText(both.PlayerAt(1)->label), "2002-03");
    EXPECT_EQ(both.label, "2002-03");
}

class SeasonCaptureTest : public SeasonDirFixture {};

TEST_F(SeasonCaptureTest, CaptureCompilesTheTeamAndWritesValuesAsTheyStand) {
    auto g = Dual(1, "OPP1", {'W', 'L', 'W'});
    // The "&" shows whether the capture escapes, and the match has to be saved after the name is
    // set, because the compile works from the saved matches.
    SetField(g->players[1][0].name, "Smith & Co, Al");
    Save(*g, "M1");
    MoxtnSeason season;
    // The season gets just its team and label here; the players and the record come from the
    // compile.
    ASSERT_TRUE(SetSeasonTeam(season, "NSU"));
    season.label = "2004";
    std::string error;
    platform::FileAsRead made = platform::NothingReadAt(root + "/2004.sea");
    ASSERT_TRUE(CompileAndWriteSeasonXml(GetMainOptions(), season, root + "/2004.sea", made, &error)) << error;
    const std::string text = ReadAll(root + "/2004.sea");
    // The capture writes the bare "&", unlike WriteSeasonXml, which escapes.
    EXPECT_NE(text.find("name=\"Smith & Co, Al\""), std::string::npos) << text;
    EXPECT_NE(text.find("overall=\"1-0\""), std::string::npos) << text;
    MoxtnSeason back;
    // A bare "&" is not well-formed XML, so reading the file back shows that the reader takes what
    // the capture writes.
    ASSERT_TRUE(ReadSeasonXml(back, root + "/2004.sea", true));
    EXPECT_GE(back.PlayerCount(), 2);
}

}  // namespace
