// Every data file of a season folder that the event reader reads: one whose
// root's end tag stands before some of its records, or whose records ran
// into one another through a stray quote, is read as far as it goes, named
// as not read to its end, and never written over.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SeasonDirFixture.h"
#include "match/Propagate.h"
#include "season/GamesList.h"
#include "season/Roster.h"
#include "stats/Career.h"
#include "stats/Season.h"

namespace {

// The record that starts at the n-th (from 0) occurrence of tag in text.
std::size_t NthTag(const std::string& text, const std::string& tag, int n) {
    std::size_t at = text.find(tag);
    while (n-- > 0 && at != std::string::npos) at = text.find(tag, at + 1);
    if (at == std::string::npos) throw std::runtime_error("no " + tag + " in the file");
    return at;
}

// The root's end tag (with the end tags of the elements open around the
// records) put before the record at `at`, as players pasted below the end
// of a file, or two files joined, leave it.
std::string EndBefore(std::string text, std::size_t at, const std::string& endTags) { return text.insert(at, endTags); }

// A stray quote: the first value of the record at `first` opens with a
// single quote, and the first value of the record at `second` closes with
// one, so the first record's value runs over the end of its tag into the
// next record's tag, which disappears into it.
std::string RunInto(std::string text, std::size_t first, std::size_t second) {
    text[text.find("=\"", first) + 1] = '\'';
    text[text.find('"', text.find("=\"", second) + 2)] = '\'';
    return text;
}

class ReadToEndTest : public SeasonDirFixture {
protected:
    void SetUp() override {
        SeasonDirFixture::SetUp();
        WriteSeason();
        ASSERT_TRUE(gDirectory.teams.SaveTeamsList());
        MoxRoster roster;
        for (const char* name : {"Adams, Al", "Brown, Bo", "Clark, Cy", "Dunn, Di"}) {
            PlayerRecord p = NewPlayerRecord();
            SetField(p.uni, std::to_string(roster.Count() + 1));
            SetField(p.name, name);
            roster.Add(p);
        }
        ASSERT_TRUE(roster.SaveRoster("NSU"));
        fs::create_directory(careerDir);
        ASSERT_TRUE(SetSeasonTeam(gSeason, "NSU"));
        platform::FileAsRead made = platform::NothingReadAt(CareerSeasonFilePath(careerDir, "2003-04"));
        ASSERT_TRUE(
            CompileAndWriteSeasonXml(GetMainOptions(), gSeason, CareerSeasonFilePath(careerDir, "2003-04"), made));
    }
    void TearDown() override {
        ResetSeason(gSeason);
        SeasonDirFixture::TearDown();
    }

    const std::string careerDir = root + "/career";
};

TEST_F(ReadToEndTest, AFileNotReadToItsEndIsShownAsReadAndNeverWrittenOver) {
    struct Read {
        bool whole;
        int records;  // the records read (singles lines of a match); -1: not counted
    };
    struct Kind {
        const char* name;
        std::string path;
        const char* record;  // the start of a record's tag
        const char* endTags;  // what closes the file after its last record
        std::function<Read()> read;
        // Tries what would write the file; what the program said.
        std::function<std::string()> save;
    };
    const std::vector<Kind> kinds = {
        {"xxteams.xtt", season + "/xxteams.xtt", "<team ", "</tnteams>\r\n",
         [] {
             gDirectory.teams.LoadTeamsList();
             return Read{!gDirectory.teams.Damage().Any(), gDirectory.teams.Count()};
         },
         [] {
             SetField(gDirectory.teams.TeamAt(0)->coach, "New Coach");
             std::string why;
             EXPECT_FALSE(gDirectory.teams.SaveTeamsList(&why));
             return why;
         }},
        {"NSU.xtr", season + "/NSU.xtr", "<player ", "  </team>\r\n</tnrost>\r\n",
         [] {
             MoxRoster roster;
             const bool whole = roster.LoadRoster("NSU");
             return Read{whole, roster.Count()};
         },
         [] {
             MoxRoster roster;
             roster.LoadRoster("NSU");
             std::string why;
             EXPECT_FALSE(roster.SaveRoster("NSU", &why));
             return why;
         }},
        {"xxgames.xtd", season + "/xxgames.xtd", "<game ", "  </team>\r\n</tngameslist>\r\n",
         [] {
             MoxGamesList list;
             const bool whole = list.LoadGamesList("xxgames");
             return Read{whole, list.Count()};
         },
         [] {
             MoxGamesList list;
             list.LoadGamesList("xxgames");
             std::string why, entry;
             EXPECT_FALSE(list.SaveGamesList("xxgames", &why));
             EXPECT_FALSE(SetGamesListEntry("xxgames", "M1", "changed", &entry));
             EXPECT_EQ(entry, why);
             return why;
         }},
        {"M1.xtg", season + "/M1.xtg", "<singles_match ", "</singles_matches>\r\n</tngame>\r\n",
         [] {
             MoxtnGame match;
             match.Load("M1");
             int lines = 0;
             for (const SinglesLineRecord& line : match.singles) lines += FieldBlank(line.uni[0]) ? 0 : 1;
             return Read{match.LastReadComplete(), lines};
         },
         [] {
             // Renaming a player in all games leaves the match out and names it.
             const GamesPushResult pushed = RenamePlayerInGames(&gConfig, "NSU", "Clark, Cy", "Clark, Cyrus");
             std::string skipped;
             for (const std::string& id : pushed.skipped) skipped += id + ".xtg ";
             return skipped;
         }},
        {"2003-04.sea", careerDir + "/2003-04.sea", "<player ", "</tnseas>\r\n",
         [this] {
             MoxtnSeason one;
             const bool whole = ReadSeasonXml(one, careerDir + "/2003-04.sea", true);
             return Read{whole, -1};
         },
         [this] {
             MoxtnSeason seasons, career;
             return CareerLoadStatus(LoadCareerSeasons(careerDir, {"2003-04"}, seasons, career));
         }},
    };
    for (const Kind& kind : kinds) {
        const std::string whole = ReadAll(kind.path);
        SCOPED_TRACE(kind.name);
        const Read wholeRead = kind.read();
        ASSERT_TRUE(wholeRead.whole);
        const std::size_t first = NthTag(whole, kind.record, 0);
        const std::size_t second = NthTag(whole, kind.record, 1);
        const struct {
            const char* what;
            std::string text;
            int records;  // read of it
        } damages[] = {
            {"the end tag after the first record", EndBefore(whole, second, kind.endTags), 1},
            {"a stray quote running the first record into the second", RunInto(whole, first, second),
             wholeRead.records - 1},
        };
        for (const auto& damage : damages) {
            SCOPED_TRACE(damage.what);
            WriteAll(kind.path, damage.text);
            const Read read = kind.read();
            EXPECT_FALSE(read.whole);
            // What was read before the damage is kept for the windows.
            if (read.records >= 0) {
                EXPECT_EQ(read.records, damage.records);
            }
            const std::string said = kind.save();
            EXPECT_NE(said.find(kind.name), std::string::npos) << said;
            EXPECT_EQ(ReadAll(kind.path), damage.text) << "written over";
        }
        WriteAll(kind.path, whole);
    }
}

}  // namespace
