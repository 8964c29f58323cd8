// Files that an editor saved with a byte-order mark: each kind is read whole,
// as the Windows-1252 text it holds when the mark stands before Windows-1252
// bytes and as the UTF-8 text it holds when the mark stands before UTF-8, and
// a save afterwards writes the program's own form, which reads back the same.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SeasonDirFixture.h"
#include "common/GalList.h"
#include "common/LineFiles.h"
#include "common/TextLines.h"
#include "platform/core/CodePage.h"
#include "platform/core/Ini.h"
#include "season/GamesList.h"
#include "season/MoxUtilities.h"
#include "season/Roster.h"
#include "stats/Career.h"
#include "stats/Conference.h"
#include "stats/Season.h"

namespace {

// The literal is split because a hex escape takes in as many hex digits as follow: written in one
// piece, \xE9 would go on with the letter e of "Renée". The other two constants need no split,
// since a blank and a t end their escapes.
const std::string kRenee =
    "Ren\xE9"
    "e, Ann";
const std::string kLaval = "Universit\xE9 Laval";
const std::string kClassic = "Classique d'\xE9t\xE9";

class MarkedFilesTest : public SeasonDirFixture {
protected:
    // Gives each kind of data file at least one text with the byte \xE9, then saves it through the
    // program's own writers, so the tests start from files in the program's form. The order
    // counts: the teams list, roster and matches must be on disk before the season is compiled
    // from them.
    void SetUp() override {
        SeasonDirFixture::SetUp();
        SetField(gDirectory.teams.TeamAt(1)->name, kLaval);
        ASSERT_TRUE(gDirectory.teams.SaveTeamsList());

        MoxRoster roster;
        // The empty string is a placeholder: the loop puts kRenee in its place, so the accented
        // name is second of nine. The numbers come from the count before the add and run from 1 to
        // 9.
        for (const char* name : {"Adams, Al", "", "Clark, Cy", "Dunn, Di", "Ezra, Ed", "Fay, Flo", "Gill, Gus",
                                 "Hart, Hal", "Ives, Ida"}) {
            PlayerRecord p = NewPlayerRecord();
            SetField(p.uni, std::to_string(roster.Count() + 1));
            SetField(p.name, *name ? std::string(name) : kRenee);
            roster.Add(p);
        }
        ASSERT_TRUE(roster.SaveRoster("NSU"));

        auto dual = Dual(1, "OPP1", {'W', 'L', 'W'});
        SetField(dual->team[0].name, kLaval);
        // Index 1 is the home side, which is NSU's here, and slot 1 is its second player. The
        // match summary below reads this same slot back.
        SetField(dual->players[1][1].name, kRenee);
        Save(*dual, "M1");
        auto tour = Tournament();
        SetField(tour->tourName, kClassic);
        SetField(tour->doubles[0].name[1], kRenee);
        Save(*tour, "T1");

        fs::create_directory(careerDir);
        ASSERT_TRUE(SetSeasonTeam(gSeason, "NSU"));
        // The writer takes a record of what was read at the path before. No season file has been
        // read there yet, so it gets the record for nothing read.
        platform::FileAsRead made = platform::NothingReadAt(seasonFile);
        ASSERT_TRUE(CompileAndWriteSeasonXml(GetMainOptions(), gSeason, seasonFile, made));
        // The compiled season is dropped once its file is written. The tests read the file into a
        // MoxtnSeason of their own, so nothing they see can come from this one.
        ResetSeason(gSeason);
    }
    void TearDown() override {
        ResetSeason(gSeason);
        SeasonDirFixture::TearDown();
    }

    // Both paths are built when the fixture object is constructed, before SetUp runs, so root must
    // have its value by then. seasonFile uses careerDir and has to stay declared after it.
    const std::string careerDir = root + "/career";
    const std::string seasonFile = careerDir + "/2003-04.sea";
};

// What a read of a file gave: whether it was whole, and a summary of the
// records and texts read.
struct Read {
    bool whole = false;
    std::string seen;
};

const std::string kMark = "\xEF\xBB\xBF";

// The three forms of a file's Windows-1252 text that are read the same.
struct Form {
    const char* what;
    std::string bytes;
};
// Takes the text as Windows-1252 bytes and converts it for the last form only. The byte E9 stays
// one byte in the first two forms and becomes the two bytes C3 A9 in the third, so a reader has to
// look beyond the mark to tell the encodings apart.
std::vector<Form> Forms(const std::string& text) {
    return {{"no mark", text},
            {"a mark before Windows-1252 bytes", kMark + text},
            {"a mark before UTF-8", kMark + Cp1252ToUtf8(text)}};
}

// Puts the count before the names, so a lost or extra record shows even where the names agree. Two
// names A and B give "2|A|B", and no records give "0".
std::string Names(int count, const std::function<std::string(int)>& name) {
    std::string out = std::to_string(count);
    for (int i = 0; i < count; ++i) out += "|" + name(i);
    return out;
}

TEST_F(MarkedFilesTest, EveryKindReadsWholeAndSavesAfterAByteOrderMark) {
    struct Kind {
        const char* name;
        std::string path;
        std::function<Read()> read;
        std::function<bool(std::string&)> save;  // reads the file and saves it
        std::string seen;  // what the read gives
    };
    // Boils a match down to one string. A line counts as filled when its first uni or its first
    // name is not blank, because dual lines are entered by uni and tournament lines by name.
    // Fields that a kind of match leaves empty still get their separator, which is why the
    // tournament's expected text has "||".
    auto match = [](const char* id) {
        MoxtnGame g;
        g.Load(id);
        int singles = 0, doubles = 0;
        std::string names;
        for (const SinglesLineRecord& l : g.singles)
            if (!FieldBlank(l.uni[0]) || !FieldBlank(l.name[0])) ++singles;
        for (const DoublesLineRecord& l : g.doubles)
            if (!FieldBlank(l.uni[0]) || !FieldBlank(l.name[0])) ++doubles;
        for (int side = 0; side < 2; ++side) names += std::string("|") + g.team[side].name;
        const std::string text = std::to_string(singles) + " singles " + std::to_string(doubles) + " doubles" + names +
                                 "|" + g.players[1][1].name + "|" + g.doubles[0].name[1] + "|" + g.tourName;
        return Read{g.LastReadComplete(), text};
    };
    // Returns a function that holds the id. Save gives no reason here, so the id itself serves as
    // the failure text. A match that was not read to its end is not saved, because the && stops
    // before Save.
    auto saveMatch = [](const char* id) {
        return [id](std::string& why) {
            MoxtnGame g;
            g.Load(id);
            why = id;
            return g.LastReadComplete() && g.Save(id);
        };
    };
    auto gamesList = [](const char* name) {
        MoxGamesList list;
        const bool whole = list.LoadGamesList(name);
        return Read{whole, Names(list.Count(), [&](int i) { return list.GameAt(i)->desc; })};
    };
    auto saveGamesList = [](const char* name) {
        return [name](std::string& why) {
            MoxGamesList list;
            return list.LoadGamesList(name) && list.SaveGamesList(name, &why);
        };
    };
    const std::vector<Kind> kinds = {
        {"teams list", season + "/xxteams.xtt",
         [] {
             gDirectory.teams.LoadTeamsList();
             return Read{!gDirectory.teams.Damage().Any(),
                         Names(gDirectory.teams.Count(), [](int i) { return gDirectory.teams.TeamAt(i)->name; })};
         },
         [](std::string& why) {
             gDirectory.teams.LoadTeamsList();
             return gDirectory.teams.SaveTeamsList(&why);
         },
         "4|Team NSU|" + kLaval + "|Team OPP2|Team OPP3"},
        {"roster", season + "/NSU.xtr",
         [] {
             MoxRoster roster;
             const bool whole = roster.LoadRoster("NSU");
             // Shows the first three names, then the full count of nine. The leading 3 is the
             // number of names listed, not the size of the roster.
             return Read{whole, Names(std::min(roster.Count(), 3), [&](int i) { return roster.PlayerAt(i)->name; }) +
                                    "|" + std::to_string(roster.Count())};
         },
         [](std::string& why) {
             MoxRoster roster;
             return roster.LoadRoster("NSU") && roster.SaveRoster("NSU", &why);
         },
         "3|Adams, Al|" + kRenee + "|Clark, Cy|9"},
        {"games list", season + "/NSU.xtd", [&] { return gamesList("NSU"); }, saveGamesList("NSU"),
         "1|" + kLaval + " vs Team NSU (3/1/2004)"},
        {"master games list", season + "/xxgames.xtd", [&] { return gamesList("xxgames"); }, saveGamesList("xxgames"),
         "2|" + kLaval + " vs Team NSU (3/1/2004)|-- " + kClassic},
        {"season file", seasonFile,
         [this] {
             MoxtnSeason one;
             const bool whole = ReadSeasonXml(one, seasonFile, true);
             return Read{whole, Names(one.PlayerCount(), [&](int i) { return one.PlayerAt(i)->name; })};
         },
         [this](std::string& why) {
             MoxtnSeason one;
             platform::FileAsRead read;
             // The read fills the record of the file as it stood, and the write takes that record.
             // The two calls must therefore run in this order, which the && ensures.
             return ReadSeasonXml(one, seasonFile, true, &why, &read) && WriteSeasonXml(one, seasonFile, read, &why);
         },
         "4|Brown, Bo|Adams, Al|" + kRenee + "|Clark, Cy"},
        {"dual match", season + "/M1.xtg", [&] { return match("M1"); }, saveMatch("M1"),
         "2 singles 1 doubles|" + kLaval + "|Team NSU|" + kRenee + "|Young, Yo|"},
        {"tournament", season + "/T1.xtg", [&] { return match("T1"); }, saveMatch("T1"),
         "2 singles 2 doubles|Visitors|Home team||" + kRenee + "|" + kClassic},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string plain = ReadAll(kind.path);
        // Without such a byte the test would prove little: pure ASCII text is the same in
        // Windows-1252 and UTF-8, so the two marked forms would be identical.
        ASSERT_NE(plain.find('\xE9'), std::string::npos) << "no code-page byte in the file";
        for (const Form& form : Forms(plain)) {
            SCOPED_TRACE(form.what);
            WriteAll(kind.path, form.bytes);
            const Read read = kind.read();
            // Checked apart from the summary, since a file could give the expected records and
            // still be reported as damaged.
            EXPECT_TRUE(read.whole);
            EXPECT_EQ(read.seen, kind.seen);
            std::string why;
            EXPECT_TRUE(kind.save(why)) << why;
            const std::string saved = ReadAll(kind.path);
            EXPECT_FALSE(saved.starts_with(kMark));
            // WriteSeasonXml is expected to write the letter as a character reference, 233 being
            // E9 in decimal, while the other kinds keep the single raw byte. The name is compared
            // through a std::string so that contents are compared and not pointers.
            EXPECT_NE(saved.find(kind.name == std::string("season file") ? "&#233;" : "\xE9"), std::string::npos);
            const Read again = kind.read();
            EXPECT_TRUE(again.whole);
            EXPECT_EQ(again.seen, kind.seen);
        }
        // Puts back the bytes found at the start, so the kinds that follow work on the folder as
        // SetUp left it.
        WriteAll(kind.path, plain);
    }
}

// The text files the user edits beside the data files: the mark is no part
// of their first line (a section, a division, a school, a legend line). They
// are saved in the program's own form, but for a settings file in UTF-8,
// which keeps its form.
class MarkedTextFilesTest : public SeasonFixture {};

TEST_F(MarkedTextFilesTest, EveryTextFileReadsAsTheTextItHoldsAfterAByteOrderMark) {
    const std::string text = "[Career]\r\nName=Jos\xE9\r\n[Season]\r\nBest=Zo\xEB\r\n";
    // The same text as above, cut at its line ends. Writing these lines with \r\n after each must
    // give back the text byte for byte, which the comparison after the save relies on.
    const std::vector<std::string> lines = {"[Career]", "Name=Jos\xE9", "[Season]", "Best=Zo\xEB"};
    struct Kind {
        const char* name;
        std::string path;
        std::function<std::vector<std::string>()> read;
        std::function<bool(const std::vector<std::string>&)> save;  // writes what was read
        std::vector<std::string> seen;  // what the read gives
        bool keepsUtf8 = false;  // a file in UTF-8 after its mark stays so
    };
    // Uses EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns one.
    auto textLines = [](const std::string& path) {
        std::vector<std::string> out;
        EXPECT_TRUE(ReadTextLines(path, out));
        return out;
    };
    const std::string settings = root + "/tncar.ini";
    const std::vector<Kind> kinds = {
        {"settings",
         settings,
         [&] {
             // The "-" is the default for a value that is not found. If the mark were taken as
             // part of the first line, [Career] would not match and Name would come back as "-",
             // while Best in the second section could still be right.
             return std::vector<std::string>{platform::IniReadString(settings, "Career", "Name", "-"),
                                             platform::IniReadString(settings, "Season", "Best", "-")};
         },
         [&](const std::vector<std::string>&) {
             // A value the file holds already writes nothing: changed and
             // changed back.
             return platform::IniWriteString(settings, "Season", "Best", "x") &&
                    platform::IniWriteString(settings, "Season", "Best", "Zo\xEB");
         },
         {"Jos\xE9", "Zo\xEB"},
         true},
        {"divisions", season + "/divs.txt",
         [this] {
             std::vector<std::string> out;
             EXPECT_TRUE(ReadConferenceListFile(season + "/divs.txt", out));
             return out;
         },
         [this](const std::vector<std::string>& read) {
             // The file is read once more just to fill asRead, which the write needs. The lines of
             // this second read are ignored, and what gets written is what the test read before.
             platform::FileAsRead asRead;
             std::vector<std::string> again;
             return ReadConferenceListFile(season + "/divs.txt", again, nullptr, &asRead) &&
                    WriteConferenceListFile(season + "/divs.txt", read, nullptr, asRead);
         },
         lines},
        {"school codes", root + "/ncaacode.rpi",
         [] {
             gUtilities.LoadRpiCodes();
             return gUtilities.codes;
         },
         [this](const std::vector<std::string>& read) { return WriteTextLines(root + "/ncaacode.rpi", read); }, lines},
        {"legend", season + "/xxlegend",
         [this] {
             // The strings are copied into the vector before the list is freed, so the result does
             // not point into the list.
             GalList list;
             GalListInit(&list);
             ReadFileToList((season + "/xxlegend").c_str(), &list);
             std::vector<std::string> out;
             for (int i = 0; i < GalListCount(&list); ++i) out.emplace_back(GalListStr(&list, i));
             GalListFree(&list);
             return out;
         },
         [this](const std::vector<std::string>& read) { return WriteTextLines(season + "/xxlegend", read); }, lines},
        {"a file in the editor", season + "/notes.txt", [&] { return textLines(season + "/notes.txt"); },
         [&](const std::vector<std::string>& read) { return WriteTextLines(season + "/notes.txt", read); }, lines},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        for (const Form& form : Forms(text)) {
            SCOPED_TRACE(form.what);
            WriteAll(kind.path, form.bytes);
            const std::vector<std::string> read = kind.read();
            EXPECT_EQ(read, kind.seen);
            EXPECT_TRUE(kind.save(read));
            const bool utf8 = form.bytes == kMark + Cp1252ToUtf8(text);
            // Just one case keeps its mark: the settings file in UTF-8, which must come back byte
            // for byte after the value was changed and changed back. In the other cases the saved
            // file is the plain Windows-1252 text, also for a settings file whose mark stood
            // before Windows-1252 bytes.
            EXPECT_EQ(ReadAll(kind.path), kind.keepsUtf8 && utf8 ? form.bytes : text);
            EXPECT_EQ(kind.read(), kind.seen);
        }
    }
}
}  // namespace
