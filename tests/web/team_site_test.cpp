// The team web site generated from a small season directory: golden pages,
// links that all resolve, hostile data shown as text, pages that cannot be
// written, and the pages rendered by a real browser.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/IncludeFiles.h"
#include "match/MoxtnGame.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "season/MainOptions.h"
#include "season/MainSettings.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "stats/Career.h"
#include "stats/CareerRecords.h"
#include "stats/Season.h"
#include "tests/stats/CareerFixture.h"
#include "tests/stats/GoldenFile.h"
#include "tests/stats/ReportMatches.h"
#include "tests/stats/SeasonDirFixture.h"
#include "tests/support/DamagedFiles.h"
#include "tests/support/MemoryFile.h"
#include "web/HtmlCareer.h"
#include "web/HtmlFrame.h"
#include "web/HtmlMatchByMatch.h"
#include "web/HtmlRecords.h"
#include "web/HtmlSchedule.h"
#include "web/WebServices.h"

namespace {

class TeamSiteTest : public SeasonDirFixture {
protected:
    void SetUp() override {
        SeasonDirFixture::SetUp();
        fs::current_path(root);
        SetBaseDir(root.c_str());
        SetTopHtmlName("top.htm");
        SetBotHtmlName("bot.htm");
        gDirectory.Heading = "Test Conference Tennis";
        gDirectory.AsOfDate = "Apr 1, 2004";
        TeamRecord cafe{};
        SetField(cafe.id, "CAFE");
        SetField(cafe.name, "Caf\xE9 College");
        gDirectory.teams.Add(cafe);
        gDirectory.Team = "NSU";
        WriteSeason();
        // Every line outcome of a dual match, and a tournament of several
        // teams with heading lines and every outcome.
        auto outcomes = reporttest::DualMatch();
        Save(*outcomes, "OUTC");
        auto tour = reporttest::Tournament(16, 11);
        Save(*tour, "TOUR2");
        WriteAll(gConfig.dataDir + "/xxlegend", "% region match\r\n* conference match\r\n");
        WriteAll(root + "/top.htm", "<div class=\"top\"><b>Go Team</b></div>\n");
        WriteAll(root + "/bot.htm", "<hr>\n");
        MoxRoster roster;
        const char* players[][5] = {{"1", "Adams, Al", "Jr", "Springfield", "Captain"},
                                    {"2", "Brown, Bo", "So", "Lakeside", ""},
                                    {"3", "Clark, Cy", "Fr", "Riverton", "inactive"}};
        for (const auto& p : players) {
            PlayerRecord r = NewPlayerRecord();
            SetField(r.uni, p[0]);
            SetField(r.name, p[1]);
            SetField(r.cls, p[2]);
            SetField(r.hometown, p[3]);
            SetField(r.misc, p[4]);
            r.active = std::string(p[4]) == "inactive" ? 0 : 1;
            roster.Add(r);
        }
        ASSERT_TRUE(roster.SaveRoster("NSU"));

        MainOptions& o = GetMainOptions();
        o.optionsTeam = "NSU";
        o.htmlDir = gConfig.dataDir + "/html";
        o.htmlTeamRoster = true;
        o.htmlConfOnly = true;
        o.htmlIndPages = true;
        o.htmlIndCareer = true;
        o.web = MainWebSettings{};
        fs::create_directory(o.htmlDir);
        htmlDir = o.htmlDir;
        WriteCareerFolder({});
        // As the main window does: the career files read again, the player
        // list of every career player by name, all selected.
        hooks.reloadCareer = [this] {
            ++careerReloads;
            MainOptions& opt = GetMainOptions();
            LoadCareerSeasons(opt.careerDir, ListCareerFiles(opt.careerDir), gCareerSeasons, gCareer);
            SortPlayersByName(gCareer);
            opt.careerPlayers.clear();
            for (int i = 0; i < gCareer.PlayerCount(); ++i)
                opt.careerPlayers.emplace_back(FieldText(gCareer.PlayerAt(i)->name));
            opt.selectedCareerPlayers = opt.careerPlayers;
        };
    }

    void TearDown() override {
        gDirectory.AsOfDate.clear();
        ResetSeason(gSeason);
        ResetSeason(gCareerSeasons);
        ResetSeason(gCareer);
        SetBaseDir(".");
        SeasonDirFixture::TearDown();
    }

    // The run as the main window's button starts it: with the include
    // choice the user made.
    TeamSiteResult Generate() {
        GetMainOptions().includeMode = includeChoice;
        return GenerateTeamHtml(GetMainOptions(), gSeason, hooks);
    }

    // A career folder of two seasons (a player spelled two ways, a "No
    // player" entry with a player after it in the list, a tie at the end of
    // the season singles wins list) with both records groups on the web
    // site; extra players join the second season.
    void WriteCareerFolder(const std::vector<careertest::PlayerPlan>& extra) {
        MainOptions& o = GetMainOptions();
        o.careerGender = "WOMENS";
        o.careerDir = CareerFolder(root, "WOMENS", false, false);
        MakeCareerFolders(o.careerDir, root);
        const std::vector<std::pair<std::string, std::vector<careertest::PlayerPlan>>> seasons = {
            {"2001-02",
             {{"Adams, Al", {{5, 2, 0}, {3, 1, 0}}, {{4, 4, 0}}, {1, 0, 0}, {0, 1, 0}, {2, 1, 0}, {1, 1, 0}, "1"},
              {"Brown, Bo", {{0, 0, 0}, {2, 2, 0}}, {{4, 4, 0}}, {}, {}, {}, {}, "2"}}},
            {"2002-03",
             {{"ADAMS,AL", {{8, 1, 0}}, {{6, 2, 0}, {1, 0, 0}}, {}, {}, {4, 0, 0}, {3, 1, 0}, "1"},
              {"Brown, Bo", {}, {{6, 2, 0}}, {}, {}, {}, {}, "2"},
              {"No player", {{1, 0, 0}}, {}, {}, {}, {}, {}, ""},
              {"Young, Yo", {{0, 0, 0}, {2, 1, 0}}, {}, {}, {}, {}, {}, "5"},
              {"Clark, Cy",
               {{0, 0, 0}, {0, 0, 0}, {1, 6, 0}},
               {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}},
               {},
               {0, 2, 0},
               {},
               {},
               "3"}}},
        };
        MoxtnSeason season;
        for (auto [label, players] : seasons) {
            if (label == "2002-03") players.insert(players.end(), extra.begin(), extra.end());
            careertest::FillSeason(season, label, players);
            std::string error;
            platform::FileAsRead replaced = platform::FileSeenAt(CareerSeasonFilePath(o.careerDir, label));
            ASSERT_TRUE(WriteSeasonXml(season, CareerSeasonFilePath(o.careerDir, label), replaced, &error)) << error;
        }
        CareerRecordSettings records;
        records.career = {3, 3, 2, 2, 5, 5, true};
        records.season = {3, 3, 2, 3, 3, 2, true};
        ASSERT_TRUE(WriteCareerRecordSettings(o.careerDir, records));
    }

    void SetRecordsOnWeb(bool career, bool season) {
        CareerRecordSettings records = ReadCareerRecordSettings(GetMainOptions().careerDir);
        records.career.includeHtml = career;
        records.season.includeHtml = season;
        ASSERT_TRUE(WriteCareerRecordSettings(GetMainOptions().careerDir, records));
    }

    std::vector<std::string> Pages() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(htmlDir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The double-quoted values of every href and src attribute of a page.
    static std::vector<std::string> QuotedAttributeValues(const std::string& page) {
        std::string lower = page;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::vector<std::string> values;
        for (const char* name : {"href", "src"}) {
            const std::size_t length = std::strlen(name);
            for (std::size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
                if (at > 0 && std::isalnum(static_cast<unsigned char>(lower[at - 1]))) continue;
                std::size_t i = at + length;
                while (i < page.size() && std::isspace(static_cast<unsigned char>(page[i]))) ++i;
                if (i >= page.size() || page[i] != '=') continue;
                ++i;
                while (i < page.size() && std::isspace(static_cast<unsigned char>(page[i]))) ++i;
                if (i >= page.size() || page[i] != '"') continue;
                const std::size_t close = page.find('"', i + 1);
                if (close == std::string::npos) continue;
                values.push_back(page.substr(i + 1, close - i - 1));
            }
        }
        return values;
    }

    // Every local href and src of a page, decoded.
    static std::vector<std::string> LocalLinks(const std::string& page) {
        std::vector<std::string> links;
        for (const std::string& value : QuotedAttributeValues(page)) {
            std::string target = value;
            if (target.empty() || target[0] == '#' || target.find("://") != std::string::npos ||
                target.rfind("mailto:", 0) == 0)
                continue;
            target = target.substr(0, target.find('#'));
            std::string decoded;
            for (std::size_t i = 0; i < target.size(); ++i) {
                if (target[i] == '%' && i + 2 < target.size()) {
                    decoded += static_cast<char>(std::stoi(target.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                } else {
                    decoded += target[i];
                }
            }
            links.push_back(decoded);
        }
        return links;
    }

    // Every regular file below root, with its time, outside the web folder.
    std::map<std::string, fs::file_time_type> FilesOutsideHtml() const {
        std::map<std::string, fs::file_time_type> files;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            const std::string p = e.path().string();
            if (p.rfind(htmlDir, 0) == 0 || !e.is_regular_file()) continue;
            files[p] = e.last_write_time();
        }
        return files;
    }

    // A second match of NSU whose id differs from id in case only, in a
    // file of its own (as copied from another folder), entered in the
    // master list.
    void SecondFileInOtherCase(const std::string& id) {
        auto m = Dual(0, "OPP1", {'L', 'L', 'W'});
        Save(*m, "TMP");
        std::string lower = id;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        fs::rename(season + "/TMP.xtg", season + "/" + lower + ".xtg");
        const std::string list = season + "/xxgames.xtd";
        std::string text = ReadAll(list);
        text.replace(text.find("id=\"TMP\""), 8, "id=\"" + lower + "\"");
        WriteAll(list, text);
    }

    TeamSiteHooks hooks;
    IncludeMode includeChoice = kIncludeRegion;
    int careerReloads = 0;
    std::string htmlDir;
};

// Without the season's team (none chosen, or one not in the teams list) the
// schedule, statistics and match-by-match pages have no rows: the run says
// so instead of a bare "Complete".
TEST_F(TeamSiteTest, ARunWithoutTheSeasonsTeamSaysSo) {
    const struct {
        const char* team;
        std::string status;
    } cases[] = {
        {"", "Complete, no team is selected: the schedule, statistics and match-by-match pages have no rows"},
        {"GONE",
         "Complete, team GONE is not in the teams list: the schedule, statistics and match-by-match pages "
         "have no rows"},
        {"NSU", "Complete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.team);
        gDirectory.Team = c.team;
        GetMainOptions().optionsTeam = c.team;
        const TeamSiteResult result = Generate();
        EXPECT_EQ(WithoutPathMarks(result.status), c.status);
    }
}

TEST_F(TeamSiteTest, GoldenPagesOfTheSite) {
    const TeamSiteResult result = Generate();
    EXPECT_TRUE(result.Complete()) << result.status;
    EXPECT_EQ(result.status, "Complete");
    const std::vector<std::string> pages = Pages();
    // One page per player of the season's player list (the team's and the
    // tournament players it holds).
    const std::vector<std::string> expected = {"i-adams,-al.htm",
                                               "i-brown,-bo.htm",
                                               "i-clark,-cy.htm",
                                               "i-cruz,-ed.htm",
                                               "i-doe,-jane.htm",
                                               "i-fox,-di.htm",
                                               "i-lu,-mo.htm",
                                               "i-ng,-bo.htm",
                                               "i-o'neil,-pat.htm",
                                               "i-orr,-cy.htm",
                                               "i-p11b.htm",
                                               "i-p12a.htm",
                                               "i-p15b.htm",
                                               "i-p3b.htm",
                                               "i-p3c.htm",
                                               "i-p3d.htm",
                                               "i-p4a.htm",
                                               "i-p4b.htm",
                                               "i-p7b.htm",
                                               "i-p7c.htm",
                                               "i-p7d.htm",
                                               "i-p8a.htm",
                                               "i-p8b.htm",
                                               "i-pyle,-ty.htm",
                                               "i-ray,-al.htm",
                                               "i-smith,-john.htm",
                                               "m1.htm",
                                               "m2.htm",
                                               "m3.htm",
                                               "m4.htm",
                                               "m5.htm",
                                               "m6.htm",
                                               "m7.htm",
                                               "m8.htm",
                                               "outc.htm",
                                               "t1.htm",
                                               "teamcar.htm",
                                               "teamconf.htm",
                                               "teamcume.htm",
                                               "teamigbg.htm",
                                               "teamres.htm",
                                               "teamrost.htm",
                                               "teamstat.htm",
                                               "teamtgbg.htm",
                                               "teamtour.htm",
                                               "tour2.htm"};
    EXPECT_EQ(pages, expected);
    std::vector<std::string> written = result.written;
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, expected);
    for (const std::string& page : pages) {
        // Of the players' own pages: dual singles and doubles, a retired
        // line, a tournament's rounds.
        static const std::set<std::string> players = {"i-adams,-al.htm", "i-doe,-jane.htm", "i-cruz,-ed.htm",
                                                      "i-p11b.htm"};
        if (page.rfind("i-", 0) == 0 && !players.count(page)) continue;
        SCOPED_TRACE(page);
        ExpectGoldenFile(ReadAll(htmlDir + "/" + page), "web/" + page);
    }
    // Every page counts all matches but the conference-only page, whatever
    // the user chose (the golden pages); the choice is left as it was.
    EXPECT_EQ(GetMainOptions().includeMode, 2);
    // The status line showed each step.
    for (const char* step : {"Results", "Season", "Conf-only", "Team match-by-match", "Individual match-by-match",
                             "Adams, Al", "Career", "Roster", "Box scores"})
        EXPECT_NE(std::find(status.begin(), status.end(), step), status.end()) << step;
}

// A tournament is the team's own event: its row in both schedule pages has
// no site word unless it is played at a neutral site. The "Visitor as home
// team" flag, which turns a dual match's sides round, does not make it away.
TEST_F(TeamSiteTest, TournamentRowsShowTheirSite) {
    struct Case {
        const char* id;
        const char* name;
        bool neutral;
        bool forceHome;
        const char* site;
    };
    const Case cases[] = {
        {"TH", "Home Open", false, false, ""},
        {"TF", "Flagged Open", false, true, ""},
        {"TN", "Neutral Open", true, false, "vs"},
    };
    for (const Case& c : cases) {
        auto t = reporttest::Tournament(4, 3);
        SetField(t->tourName, c.name);
        t->neutral = c.neutral ? 1 : 0;
        t->forceHome = c.forceHome ? 1 : 0;
        Save(*t, c.id);
    }
    ASSERT_TRUE(Generate().Complete());
    for (const char* page : {"teamres.htm", "teamtour.htm"}) {
        const std::string text = ReadAll(htmlDir + "/" + page);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(page) + " " + c.name);
            std::string id = c.id;
            for (char& ch : id) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            const std::string row = std::string("<tr>\r\n") +
                                    "<td><font face=\"verdana\" size=\"2\"></font></td>\r\n"
                                    "<td><font face=\"verdana\" size=\"2\">April 3, 2026</font></td>\r\n"
                                    "<td><font face=\"verdana\" size=\"2\">" +
                                    c.site +
                                    "</font></td>\r\n"
                                    "<td><font face=\"verdana\" size=\"2\"></font></td>\r\n"
                                    "<td colspan=4><font face=\"verdana\" size=\"2\"><a href=\"" +
                                    id + ".htm\">" + c.name + "</a> -- Lakeside -- </font></td></tr>\r\n";
            EXPECT_NE(text.find(row), std::string::npos) << text;
        }
    }
}

TEST_F(TeamSiteTest, EveryLocalLinkResolvesAndEveryPageIsLinked) {
    ASSERT_TRUE(Generate().Complete());
    std::set<std::string> linked;
    for (const std::string& page : Pages()) {
        const std::string text = ReadAll(htmlDir + "/" + page);
        // A link within the page finds its anchor there.
        for (const std::string& value : QuotedAttributeValues(text)) {
            if (value.empty() || value[0] != '#') continue;
            SCOPED_TRACE(page + " -> " + value);
            EXPECT_NE(text.find("<a name=\"" + value.substr(1) + "\">"), std::string::npos);
        }
        for (const std::string& link : LocalLinks(text)) {
            SCOPED_TRACE(page + " -> " + link);
            EXPECT_EQ(link.find('/'), std::string::npos);
            EXPECT_TRUE(fs::is_regular_file(htmlDir + "/" + link));
            linked.insert(link);
        }
    }
    // Only the index itself and the tournament schedule (reached from the
    // schedule's rows) need no link from the index... every other page is
    // linked from some page.
    for (const std::string& page : Pages()) {
        if (page == "teamstat.htm") continue;
        EXPECT_TRUE(linked.count(page)) << page << " is linked from nowhere";
    }
}

// A run reads the top and bottom include files once: a file changed while
// the run goes on changes none of its pages, so every page of one run has
// the same top and bottom.
TEST_F(TeamSiteTest, EveryPageOfARunHasTheSameIncludeFiles) {
    // The files change while the run writes the career page, before the
    // roster and the match pages.
    hooks.reloadCareer = [this, reload = hooks.reloadCareer] {
        reload();
        WriteAll(root + "/top.htm", "<p>changed top</p>\n");
        WriteAll(root + "/bot.htm", "<p>changed bottom</p>\n");
    };
    ASSERT_TRUE(Generate().Complete());
    ASSERT_FALSE(Pages().empty());
    for (const std::string& page : Pages()) {
        SCOPED_TRACE(page);
        const std::string text = ReadAll(htmlDir + "/" + page);
        EXPECT_NE(text.find("<b>Go Team</b>"), std::string::npos);
        EXPECT_NE(text.find("<!File source:bot.htm>\r\n<hr>\r\n"), std::string::npos);
        EXPECT_EQ(text.find("changed"), std::string::npos);
    }
    // The next run reads them again.
    ASSERT_TRUE(Generate().Complete());
    EXPECT_NE(ReadAll(htmlDir + "/teamstat.htm").find("<p>changed top</p>"), std::string::npos);
}

TEST_F(TeamSiteTest, OptionsChooseThePagesAndTheRosterListsActivePlayers) {
    GetMainOptions().htmlTeamRoster = false;
    GetMainOptions().htmlConfOnly = false;
    ASSERT_TRUE(Generate().Complete());
    EXPECT_FALSE(fs::exists(htmlDir + "/teamrost.htm"));
    EXPECT_EQ(ReadAll(htmlDir + "/teamstat.htm").find("teamrost"), std::string::npos);
    EXPECT_FALSE(fs::exists(htmlDir + "/teamconf.htm"));
    EXPECT_EQ(ReadAll(htmlDir + "/teamstat.htm").find("teamconf"), std::string::npos);
    GetMainOptions().htmlTeamRoster = true;
    ASSERT_TRUE(Generate().Complete());
    const std::string roster = ReadAll(htmlDir + "/teamrost.htm");
    EXPECT_NE(roster.find("Adams, Al"), std::string::npos);
    EXPECT_LT(roster.find("Adams, Al"), roster.find("Brown, Bo"));
    EXPECT_EQ(roster.find("Clark, Cy"), std::string::npos) << "inactive players are left out";
}

// A roster that could not be read whole is named at the end of the site run
// (read by the roster page and by the compile's roster fields); its page
// shows the players read before the damage, and the file stays as it is.
TEST_F(TeamSiteTest, ARosterReadOnlyInPartIsNamedAtTheEndOfTheRun) {
    const std::string path = season + "/NSU.xtr";
    const std::string whole = ReadAll(path);
    const std::size_t second = whole.rfind("<player", whole.find("Brown, Bo"));
    for (const testsupport::FileDamage& damage : testsupport::kFileDamages) {
        SCOPED_TRACE(damage.name);
        const bool placed = damage.KeepsRecordsBefore();
        testsupport::PlaceDamaged(path, damage, whole, second);
        const std::string before = testsupport::WhatLiesAt(path);
        const TeamSiteResult result = Generate();
        EXPECT_TRUE(result.Complete());
        EXPECT_EQ(WithoutPathMarks(result.status), std::string("Complete, NSU.xtr ") + damage.finding);
        const std::string page = ReadAll(htmlDir + "/teamrost.htm");
        EXPECT_EQ(page.find("Adams, Al") != std::string::npos, placed);
        EXPECT_EQ(page.find("Brown, Bo"), std::string::npos);
        EXPECT_EQ(testsupport::WhatLiesAt(path), before);
    }
}

TEST_F(TeamSiteTest, HostileDataShowsAsTextAndNamesNoFileOutsideTheWebFolder) {
    const std::string hostile = "<script>alert(1)</script>&\xE9'\"";
    auto m = Dual(1, "OPP1", {'W', 'L', 'W'});
    SetField(m->team[0].name, hostile);
    SetField(m->players[0][0].name, "<script>x</script>");
    SetField(m->players[1][1].name, "O'Neil \"Bo\" & Co");
    const std::string hostilePlayer = "../x<script>";
    SetField(m->players[1][0].name, hostilePlayer);
    SetField(m->location, "../x <b>bold</b>");
    SetField(m->notes[0], "</table><img src=x onerror=alert(1)>");
    Save(*m, "HOST");
    MoxGamesList master;
    master.LoadGamesList(gConfig.gamesListName);
    const int at = master.Find("HOST");
    ASSERT_GE(at, 0);
    SetField(master.GameAt(at)->desc, "<script>desc</script> & \"q\"");
    // A games-list entry whose id would lead out of the folders, with a
    // match file where that id points.
    master.Add("../x", "outside");
    ASSERT_TRUE(master.SaveGamesList(gConfig.gamesListName));
    fs::copy_file(gConfig.dataDir + "/HOST.xtg", root + "/x.xtg");
    // A career player's name and a season label as hostile as a file name
    // allows.
    const std::string hostileCareer = "<script>x&\xE9'\"";
    WriteCareerFolder({{hostileCareer, {{4, 0, 0}}, {{3, 0, 0}}}});
    {
        // A season file whose label (written inside it) is markup; its
        // player leads the season lists.
        MoxtnSeason season;
        careertest::FillSeason(season, "<i>3</i>&", {{hostileCareer, {{20, 0, 0}}, {{20, 0, 0}}}});
        const std::string path = CareerSeasonFilePath(GetMainOptions().careerDir, "2003-04");
        platform::FileAsRead replaced = platform::FileSeenAt(path);
        ASSERT_TRUE(WriteSeasonXml(season, path, replaced));
    }
    // A roster player whose every field the roster page shows is markup, as
    // a roster file written by another program can hold it.
    const std::string rosterPath = gConfig.dataDir + "/NSU.xtr";
    std::string rosterText = ReadAll(rosterPath);
    rosterText.insert(rosterText.find("</team>"),
                      "<player uni=\"9\" name=\"&lt;b&gt;Ro &amp; &quot;Q&quot;\" class=\"&lt;i&gt;\" "
                      "hometown=\"&lt;script&gt;town&lt;/script&gt; &amp; &quot;h&quot;\" "
                      "misc=\"&lt;/td&gt;&lt;img src=x&gt;&#39;\" active=\"1\"/>\r\n");
    WriteAll(rosterPath, rosterText);

    const auto before = FilesOutsideHtml();
    const TeamSiteResult result = Generate();
    EXPECT_TRUE(result.Complete()) << result.status;
    EXPECT_EQ(FilesOutsideHtml(), before) << "the run wrote outside the web folder";
    for (const std::string& page : Pages()) {
        SCOPED_TRACE(page);
        ASSERT_GT(page.size(), 4u);
        EXPECT_EQ(page.substr(page.size() - 4), ".htm");
        EXPECT_TRUE(platform::IsSafePathComponent(page.substr(0, page.size() - 4)));
        const std::string text = ReadAll(htmlDir + "/" + page);
        EXPECT_EQ(text.find("<script"), std::string::npos);
        EXPECT_EQ(text.find("<img"), std::string::npos);
        EXPECT_EQ(text.find("<b>bold"), std::string::npos);
        EXPECT_EQ(text.find('\xE9'), std::string::npos) << "code page bytes go out as references";
    }
    const std::string page = ReadAll(htmlDir + "/host.htm");
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;&amp;&#233;&#39;&quot;"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;desc&lt;/script&gt; &amp; &quot;q&quot;"), std::string::npos);
    EXPECT_NE(page.find("O&#39;Neil &quot;Bo&quot; &amp; Co"), std::string::npos);
    EXPECT_NE(page.find("&lt;/table&gt;&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    // A player's own page: named inside the folder, linked by its encoded
    // name, the name shown as text.
    const std::string playerPage = PlayerPageName(hostilePlayer) + ".htm";
    EXPECT_EQ(playerPage.find('/'), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(htmlDir + "/" + playerPage));
    const std::string individual = ReadAll(htmlDir + "/teamigbg.htm");
    EXPECT_NE(individual.find("href=\"i-___x%3Cscript%3E.htm\">../x&lt;script&gt;</a>"), std::string::npos);
    EXPECT_NE(ReadAll(htmlDir + "/" + playerPage).find("<title>../x&lt;script&gt;</title>"), std::string::npos);
    EXPECT_NE(ReadAll(htmlDir + "/teamtgbg.htm").find("&lt;SCRIPT&gt;ALERT(1)&lt;/SCRIPT&gt;"), std::string::npos)
        << "a home opponent in capitals, escaped";
    const std::string career = ReadAll(htmlDir + "/teamcar.htm");
    EXPECT_NE(career.find("\">&lt;script&gt;x&amp;&#233;&#39;&quot;</a>"), std::string::npos) << "in the index";
    EXPECT_NE(career.find("<b>&lt;script&gt;x&amp;&#233;&#39;&quot;</b>"), std::string::npos) << "as a heading";
    EXPECT_NE(career.find("&lt;i&gt;3&lt;/i&gt;&amp;"), std::string::npos) << "a season label";
    EXPECT_EQ(career.find("<i>"), std::string::npos);
    const std::string schedule = ReadAll(htmlDir + "/teamres.htm");
    EXPECT_NE(schedule.find("&lt;SCRIPT&gt;"), std::string::npos) << "a home opponent in capitals, escaped";
    const std::string roster = ReadAll(htmlDir + "/teamrost.htm");
    EXPECT_NE(roster.find("&nbsp;&lt;b&gt;Ro &amp; &quot;Q&quot;</font>"), std::string::npos) << "the name";
    EXPECT_NE(roster.find("&lt;i&gt;</font>"), std::string::npos) << "the class";
    EXPECT_NE(roster.find("&nbsp;&lt;script&gt;town&lt;/script&gt; &amp; &quot;h&quot;</font>"), std::string::npos)
        << "the home town";
    EXPECT_NE(roster.find("&nbsp;&lt;/td&gt;&lt;img src=x&gt;&#39;</font>"), std::string::npos) << "the notes";
}

TEST_F(TeamSiteTest, MatchByMatchPagesFollowTheVenueAndThePageOptions) {
    struct Case {
        const char* venue;
        bool squash, sandvb;
        int positionHeads;  // singles and doubles position columns
        bool groupRow, singlesTables, doublesTables;
    } const cases[] = {{"tennis", false, false, 9, true, true, true},
                       {"squash", true, false, 10, false, true, false},
                       {"beach volleyball", false, true, 6, false, false, true}};
    // Position column heads: "<b>&nbsp;" + a number or "Ext" + "&nbsp;</b>".
    const auto positionHeads = [](const std::string& page) {
        const std::string open = "<b>&nbsp;", close = "&nbsp;</b>";
        int count = 0;
        for (std::size_t at = page.find(open); at != std::string::npos; at = page.find(open, at + 1)) {
            const std::size_t end = page.find(close, at + open.size());
            if (end == std::string::npos) break;
            const std::string head = page.substr(at + open.size(), end - at - open.size());
            if (head == "Ext" || (!head.empty() && std::all_of(head.begin(), head.end(), [](char c) {
                    return std::isdigit(static_cast<unsigned char>(c));
                })))
                ++count;
        }
        return count;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.venue);
        GetMainOptions().squash = c.squash;
        GetMainOptions().sandvb = c.sandvb;
        ASSERT_TRUE(Generate().Complete());
        const std::string team = ReadAll(htmlDir + "/teamtgbg.htm");
        EXPECT_EQ(positionHeads(team), c.positionHeads);
        EXPECT_EQ(team.find("<td colspan=6 ") != std::string::npos, c.groupRow);
        EXPECT_EQ(team.find("<b>&nbsp;Ext&nbsp;</b>") != std::string::npos, c.sandvb);
        EXPECT_NE(team.find("<b>Nation</b>"), std::string::npos);
        const std::string player = ReadAll(htmlDir + "/i-adams,-al.htm");
        EXPECT_EQ(player.find("<b>SINGLES</b>") != std::string::npos, c.singlesTables);
        EXPECT_EQ(player.find("<b>DOUBLES</b>") != std::string::npos, c.doublesTables);
    }
    GetMainOptions().squash = GetMainOptions().sandvb = false;

    // One page per player: the index links each player's page, which ends
    // with the legend and the foot.
    ASSERT_TRUE(Generate().Complete());
    std::string index = ReadAll(htmlDir + "/teamigbg.htm");
    EXPECT_NE(index.find("<a href=\"i-adams%2C-al.htm\">Adams, Al</a>"), std::string::npos);
    EXPECT_EQ(index.find("Schedule legend"), std::string::npos);
    EXPECT_NE(index.find("</table></center>\r\n<p>&nbsp;\r\n"), std::string::npos);
    const std::string own = ReadAll(htmlDir + "/i-adams,-al.htm");
    EXPECT_EQ(own.find("<h3>"), std::string::npos) << "a player's page has no centred heading";
    EXPECT_LT(own.find("Schedule legend"), own.find("Generated on"));

    // All players on the one page: anchors in name order, the legend once.
    GetMainOptions().htmlIndPages = false;
    fs::remove_all(htmlDir);
    fs::create_directory(htmlDir);
    ASSERT_TRUE(Generate().Complete());
    for (const std::string& page : Pages()) EXPECT_NE(page.rfind("i-", 0), 0u) << page;
    index = ReadAll(htmlDir + "/teamigbg.htm");
    const std::size_t first = index.find("<a href=\"#plyr0000\">Adams, Al</a>");
    const std::size_t second = index.find("<a href=\"#plyr0001\">Brown, Bo</a>");
    EXPECT_NE(first, std::string::npos);
    EXPECT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_NE(index.find("<a name=\"plyr0001\">&nbsp;</a>"), std::string::npos);
    EXPECT_EQ(index.find("Schedule legend"), index.rfind("Schedule legend"));
    EXPECT_NE(index.find("Schedule legend"), std::string::npos);
}

// The schedule pages of a site run come from one compile: their bodies are
// those of one compile per page, at every venue, with either page alone.
TEST_F(TeamSiteTest, BothSchedulePagesFromOneCompileAreThoseOfACompileEach) {
    using testsupport::WrittenText;
    for (const auto& [venue, squash, sandvb] : {std::tuple{"tennis", false, false}, std::tuple{"squash", true, false},
                                                std::tuple{"beach volleyball", false, true}}) {
        SCOPED_TRACE(venue);
        GetMainOptions().squash = squash;
        GetMainOptions().sandvb = sandvb;
        ASSERT_TRUE(SetSeasonTeam(gSeason, "NSU"));
        HtmlSiteRun pages(GetMainOptions().htmlDir);
        const auto schedule = [&](bool tournamentsOnly) {
            return [&, tournamentsOnly](std::FILE* f) {
                EXPECT_TRUE(WriteScheduleHtml(GetMainOptions(), pages, gSeason, f, tournamentsOnly));
            };
        };
        const std::string all = WrittenText(schedule(false));
        const std::string tournaments = WrittenText(schedule(true));
        EXPECT_NE(all.find("<td colspan=4>"), std::string::npos);
        EXPECT_EQ(all.find("Detailed Results") != std::string::npos, sandvb);
        EXPECT_NE(all, tournaments);
        std::string pair[2];
        pair[1] = WrittenText([&](std::FILE* t) {
            pair[0] =
                WrittenText([&](std::FILE* a) { WriteScheduleHtmlPages(GetMainOptions(), pages, gSeason, a, t); });
        });
        EXPECT_EQ(pair[0], all);
        EXPECT_EQ(pair[1], tournaments);
        EXPECT_EQ(
            WrittenText([&](std::FILE* a) { WriteScheduleHtmlPages(GetMainOptions(), pages, gSeason, a, nullptr); }),
            all);
        EXPECT_EQ(
            WrittenText([&](std::FILE* t) { WriteScheduleHtmlPages(GetMainOptions(), pages, gSeason, nullptr, t); }),
            tournaments);
    }
    GetMainOptions().squash = GetMainOptions().sandvb = false;
    gSeason.reportFile = nullptr;
}

TEST_F(TeamSiteTest, PagesThatCannotBeWrittenAreSkippedAndNamed) {
    fs::create_directory(htmlDir + "/m2.htm");
    fs::create_directory(htmlDir + "/teamrost.htm");
    fs::create_directory(htmlDir + "/i-adams,-al.htm");
    fs::create_directory(htmlDir + "/teamcar.htm");
    const TeamSiteResult result = Generate();
    EXPECT_TRUE(result.indexWritten);
    EXPECT_FALSE(result.Complete());
    EXPECT_NE(result.status.find("m2.htm"), std::string::npos) << result.status;
    EXPECT_NE(result.status.find("teamrost.htm"), std::string::npos) << result.status;
    EXPECT_NE(result.status.find("i-adams,-al.htm"), std::string::npos) << result.status;
    EXPECT_NE(result.status.find("teamcar.htm"), std::string::npos) << result.status;
    EXPECT_TRUE(fs::is_regular_file(htmlDir + "/i-brown,-bo.htm")) << "the other players' pages are written";
    EXPECT_EQ(result.status.rfind("Not written: ", 0), 0u) << result.status;
    EXPECT_TRUE(fs::is_regular_file(htmlDir + "/m1.htm"));

    // An index that cannot be put in place: the run says so.
    fs::remove_all(htmlDir);
    fs::create_directory(htmlDir);
    fs::create_directory(htmlDir + "/teamstat.htm");
    const TeamSiteResult blocked = Generate();
    EXPECT_FALSE(blocked.indexWritten);
    EXPECT_NE(blocked.status.find("teamstat.htm"), std::string::npos) << blocked.status;

    // An index that cannot even be started: nothing is written or changed.
    GetMainOptions().htmlDir = root + "/no-such-folder";
    const TeamSiteResult none = Generate();
    EXPECT_FALSE(none.indexWritten);
    EXPECT_EQ(WithoutPathMarks(none.status).rfind("Not written: teamstat.htm", 0), 0u) << none.status;
    EXPECT_FALSE(fs::exists(root + "/no-such-folder"));
    EXPECT_EQ(GetMainOptions().includeMode, includeChoice);
}

// A pipe at a page's name is neither waited on (when the page is compared
// with the one in place) nor replaced: the run names the page with the
// reason and does not say "Complete".
TEST_F(TeamSiteTest, APipeAtAPagesNameIsNamedAndNeverWaitedOn) {
    ASSERT_EQ(::mkfifo((htmlDir + "/m2.htm").c_str(), 0600), 0);
    const TeamSiteResult result = Generate();
    EXPECT_TRUE(result.indexWritten);
    EXPECT_FALSE(result.Complete());
    EXPECT_EQ(result.status.rfind("Not written: ", 0), 0u) << result.status;
    EXPECT_NE(WithoutPathMarks(result.status).find("m2.htm (not a regular file)"), std::string::npos) << result.status;
    EXPECT_TRUE(fs::is_fifo(htmlDir + "/m2.htm"));
    EXPECT_TRUE(fs::is_regular_file(htmlDir + "/m1.htm"));
}

TEST_F(TeamSiteTest, CareerQuestionSwitchesTheCareerSetOnYes) {
    gDirectory.Type = "Women";
    GetMainOptions().careerGender = "MENS";
    GetMainOptions().seasonCareer = true;
    std::vector<std::string> asked, switched;
    hooks.askYesNo = [&](const std::string& text, const std::string& caption) {
        asked.push_back(caption + ": " + text);
        return 6;
    };
    hooks.switchCareer = [&](const std::string& g) { switched.push_back(g); };
    Generate();
    EXPECT_EQ(asked, std::vector<std::string>{"Generate HTML: Use career stats for Women venue?"});
    EXPECT_EQ(switched, std::vector<std::string>{"WOMENS"});
    asked.clear();
    GetMainOptions().seasonCareer = false;
    Generate();
    EXPECT_TRUE(asked.empty());
}

TEST_F(TeamSiteTest, CareerPageFollowsItsBoxesAndTheVenue) {
    struct Case {
        const char* what;
        bool history, careerRecords, seasonRecords, squash, sandvb;
        bool page;  // teamcar.htm written and linked
        const char* bar;  // the link bar, "" for none
        std::vector<const char*> shows, hides;
    } const cases[] = {
        {"nothing on", false, false, false, false, false, false, "", {}, {}},
        {"career records only",
         false,
         true,
         false,
         false,
         false,
         true,
         "<center><font size=2>\r\n &#149; <a href=\"#carrecs\">Career records</a>\r\n &#149; </font></center>",
         {"<a name=\"carrecs\">", "Most Singles Wins, Career", "2001-03"},
         {"searecs", "plyr"}},
        {"history only",
         true,
         false,
         false,
         false,
         false,
         true,
         "",
         {"plyr0000", "<b>&nbsp;DOUBLES&nbsp;</b>"},
         {"carrecs", "searecs", "&#149;"}},
        {"squash",
         true,
         true,
         true,
         true,
         false,
         true,
         "&#149; <a href=\"#searecs\">",
         {"<center>&nbsp;&nbsp;Exh&nbsp;&nbsp;</center>", "Best Singles Record, Season (Min. 3 Wins)"},
         {"DOUBLES", "Most Doubles Wins"}},
        {"beach volleyball",
         true,
         true,
         true,
         false,
         true,
         true,
         "&#149; <a href=\"#searecs\">",
         {"<center>&nbsp;&nbsp;Ext&nbsp;&nbsp;</center>", "Most Doubles Wins, Career"},
         {"SINGLES", "Most Singles Wins"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(htmlDir);
        fs::create_directory(htmlDir);
        status.clear();
        careerReloads = 0;
        MainOptions& o = GetMainOptions();
        o.htmlIndCareer = c.history;
        o.squash = c.squash;
        o.sandvb = c.sandvb;
        SetRecordsOnWeb(c.careerRecords, c.seasonRecords);
        ASSERT_TRUE(Generate().Complete());
        EXPECT_NE(std::find(status.begin(), status.end(), "Career"), status.end()) << "shown in any case";
        EXPECT_EQ(fs::exists(htmlDir + "/teamcar.htm"), c.page);
        EXPECT_EQ(ReadAll(htmlDir + "/teamstat.htm").find("teamcar.htm") != std::string::npos, c.page);
        EXPECT_EQ(careerReloads, c.page ? 1 : 0);
        if (!c.page) continue;
        const std::string page = ReadAll(htmlDir + "/teamcar.htm");
        if (*c.bar)
            EXPECT_NE(page.find(c.bar), std::string::npos);
        else
            EXPECT_EQ(page.find("<font size=2>"), std::string::npos);
        for (const char* text : c.shows) EXPECT_NE(page.find(text), std::string::npos) << text;
        for (const char* text : c.hides) EXPECT_EQ(page.find(text), std::string::npos) << text;
    }
}

TEST_F(TeamSiteTest, CareerHistoriesAnchorByListPositionAndWriteNothingWithoutAPage) {
    ASSERT_TRUE(Generate().Complete());
    const std::string page = ReadAll(htmlDir + "/teamcar.htm");
    // "No player" (fourth in the list) has neither link nor block, and the
    // player after it keeps the anchor of its own position.
    EXPECT_EQ(page.find("No player</a>"), std::string::npos);
    EXPECT_EQ(page.find("plyr0003"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"#plyr0004\">Young, Yo</a>"), std::string::npos);
    EXPECT_NE(page.find("<a name=\"plyr0004\">&nbsp;</a><hr size=10>"), std::string::npos);
    // One career total for a name spelled two ways.
    EXPECT_NE(page.find("<td>" + HtmlFontOpen(GetMainOptions().web, kFontMedium) + "Totals</font></td>\r\n<td>" +
                        HtmlFontOpen(GetMainOptions().web, kFontMedium) + "<center>17-4</center>"),
              std::string::npos);

    // A name of the list without season records: heading, tables and a
    // zeroed total, which joins the career totals.
    MoxtnSeason seasons, career;
    const std::string scratch = root + "/career-body.htm";
    std::FILE* f = std::fopen(scratch.c_str(), "w");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(
        WriteIndividualCareerHtml(GetMainOptions(), seasons, career, {"Nobody, Ned", "Other, Ann"}, {true, false}, f));
    std::fclose(f);
    const std::string body = ReadAll(scratch);
    EXPECT_NE(body.find("<a href=\"#plyr0000\">Nobody, Ned</a>"), std::string::npos);
    EXPECT_EQ(body.find("Other, Ann"), std::string::npos) << "not selected";
    EXPECT_NE(body.find("<center>0-0</center>"), std::string::npos);
    ASSERT_EQ(career.PlayerCount(), 1);
    EXPECT_EQ(FieldText(career.PlayerAt(0)->label), "Totals");

    // An empty list: the index table alone.
    f = std::fopen(scratch.c_str(), "w");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(WriteIndividualCareerHtml(GetMainOptions(), seasons, career, {}, {}, f));
    std::fclose(f);
    EXPECT_EQ(ReadAll(scratch), "<center><table>\n</table></center>\n");

    // No page: nothing, and false.
    const RecordsGroupSettings settings;
    EXPECT_FALSE(WriteIndividualCareerHtml(GetMainOptions(), seasons, career, {"Nobody, Ned"}, {true}, nullptr));
    EXPECT_FALSE(WriteCareerRecordsHtml(GetMainOptions(), career, seasons, settings, nullptr));
    EXPECT_FALSE(WriteSeasonRecordsHtml(GetMainOptions(), seasons, settings, nullptr));
}

// ---- A real browser

std::string HeadlessShell() {
    for (const char* p : {"/usr/bin/chromium-headless-shell", "/usr/lib/chromium/headless_shell"})
        if (fs::exists(p)) return p;
    return {};
}

// Runs the browser on a page; its standard error and the DOM it built.
std::pair<std::string, std::string> LoadInBrowser(const std::string& shell, const std::string& page,
                                                  const std::string& scratch) {
    const std::string err = scratch + "/stderr.txt";
    const std::string cmd = "'" + shell + "' --no-sandbox --disable-gpu --enable-logging=stderr --v=0 " +
                            "--user-data-dir='" + scratch + "/profile' --virtual-time-budget=3000 --dump-dom 'file://" +
                            page + "' 2>'" + err + "'";
    std::string dom;
    if (std::FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        std::size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) dom.append(buf.data(), n);
        ::pclose(p);
    }
    return {SeasonFixture::ReadAll(err), dom};
}

TEST_F(TeamSiteTest, PagesRenderInAHeadlessBrowserWithoutConsoleErrors) {
    const std::string shell = HeadlessShell();
    if (shell.empty())
        GTEST_SKIP() << "chromium-headless-shell is not installed (Debian package chromium-headless-shell; "
                        "scripts/setup.sh installs it): the pages are not loaded in a browser";
    ASSERT_TRUE(Generate().Complete());
    struct Case {
        const char* page;
        const char* shows;
    } const cases[] = {
        {"teamstat.htm", "Schedule and results"},     {"teamres.htm", "Schedule legend"},
        {"outc.htm", "Singles competition"},          {"teamtgbg.htm", "SINGLES"},
        {"i-adams,-al.htm", "Doubles score/Partner"}, {"teamcar.htm", "Best Doubles Record, Season (Min. 2 Wins)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const auto [log, dom] = LoadInBrowser(shell, htmlDir + "/" + c.page, root);
        EXPECT_NE(dom.find(c.shows), std::string::npos) << dom.substr(0, 400);
        if (std::string(c.page).rfind("i-", 0) != 0) {  // a player's page has no site heading
            EXPECT_NE(dom.find("Test Conference Tennis"), std::string::npos);
        }
        EXPECT_EQ(log.find("CONSOLE"), std::string::npos) << log;
        EXPECT_EQ(log.find("Uncaught"), std::string::npos) << log;
        EXPECT_EQ(log.find("ERR_FILE_NOT_FOUND"), std::string::npos) << log;
    }
}

}  // namespace

namespace {

// Hostile and damaged season folders: a match that cannot be read gets no
// page and no row, ids whose pages would share a file name get a page each
// with the links following, and the run names all of it at its end.
TEST_F(TeamSiteTest, DamagedAndCollidingIdsAreNamedAndNoPageIsLost) {
    const auto addEntry = [this](const std::string& id) {
        const std::string path = season + "/xxgames.xtd";
        std::string text = ReadAll(path);
        text.insert(text.rfind("</team>"), "  <game id=\"" + id + "\" desc=\"Added by hand\"/>\r\n");
        WriteAll(path, text);
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
        std::string status;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"a match cut in half",
         [this] {
             const std::string bytes = ReadAll(season + "/M3.xtg");
             WriteAll(season + "/M3.xtg", bytes.substr(0, bytes.size() / 2));
         },
         "Complete, 1 match left out: M3 (could not be read to its end)",
         {"m2.htm", "m4.htm"},
         {"m3.htm"}},
        {"ids that cannot name a file, a missing match",
         [&] {
             addEntry("../evil");
             addEntry("M.1");
             fs::remove(season + "/M4.xtg");
         },
         "Complete, 3 matches left out: M4 (its file is missing), ../evil (its id cannot name a file), M.1 (its id "
         "cannot name a file)",
         {"m3.htm", "m5.htm"},
         {"m4.htm", "___evil.htm", "m_1.htm"}},
        {"a match listed again under another spelling of its id",
         [&] { addEntry("m3"); },
         "Complete, xxgames.xtd lists match M3 more than once",
         {"m3.htm"},
         {"m3-2.htm"}},
        {"ids that come out as one file name",
         [this] {
             auto m = Dual(1, "OPP1", {'W', 'W', 'W'});
             Save(*m, "TEAMSTAT");
             m = Dual(0, "OPP2", {'W', 'L', 'W'});
             Save(*m, "I-P3B");
             SecondFileInOtherCase("M3");
         },
         "Complete, 3 pages renamed: match TEAMSTAT as teamstat-2.htm (teamstat.htm was taken), match m3 as "
         "m3-2.htm (m3.htm was taken), player P3b as i-p3b-2.htm (i-p3b.htm was taken)",
         {"teamstat-2.htm", "i-p3b.htm", "i-p3b-2.htm", "m3.htm", "m3-2.htm"},
         {}},
    };
    // Each case starts from the folder as the fixture wrote it.
    const std::string clean = root + "/clean";
    fs::copy(season, clean, fs::copy_options::recursive);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(season);
        fs::copy(clean, season, fs::copy_options::recursive);
        fs::remove_all(htmlDir);
        fs::create_directory(htmlDir);
        c.damage();
        const TeamSiteResult result = Generate();
        EXPECT_TRUE(result.Complete());
        EXPECT_EQ(WithoutPathMarks(result.status), c.status);
        const std::vector<std::string> pages = Pages();
        for (const std::string& page : c.present)
            EXPECT_NE(std::find(pages.begin(), pages.end(), page), pages.end()) << page;
        for (const std::string& page : c.absent)
            EXPECT_EQ(std::find(pages.begin(), pages.end(), page), pages.end()) << page;
        std::vector<std::string> written = result.written;
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, pages) << "every page written is a file of its own";
        for (const std::string& page : pages)
            for (const std::string& link : LocalLinks(ReadAll(htmlDir + "/" + page))) {
                SCOPED_TRACE(page + " -> " + link);
                EXPECT_TRUE(fs::is_regular_file(htmlDir + "/" + link));
            }
    }
}

// The index stays the index: the row of a match whose id names it links to
// that match's own page, and a player's page keeps apart from a match's.
TEST_F(TeamSiteTest, LinksToARenamedPageReachThatPage) {
    auto m = Dual(1, "OPP1", {'W', 'W', 'W'});
    Save(*m, "TEAMSTAT");
    m = Dual(0, "OPP2", {'W', 'L', 'W'});
    Save(*m, "I-P3B");
    SecondFileInOtherCase("M3");
    ASSERT_TRUE(Generate().Complete());
    const std::string index = ReadAll(htmlDir + "/teamstat.htm");
    EXPECT_NE(index.find("href=\"teamstat-2.htm\""), std::string::npos);
    EXPECT_NE(index.find("href=\"m3-2.htm\""), std::string::npos);
    EXPECT_NE(ReadAll(htmlDir + "/teamstat-2.htm").find("Team OPP1 vs Team NSU"), std::string::npos);
    EXPECT_NE(ReadAll(htmlDir + "/i-p3b.htm").find("Team NSU vs Team OPP2"), std::string::npos);
    EXPECT_NE(ReadAll(htmlDir + "/i-p3b-2.htm").find("<title>P3b</title>"), std::string::npos);
    EXPECT_NE(ReadAll(htmlDir + "/teamigbg.htm").find("href=\"i-p3b-2.htm\">P3b</a>"), std::string::npos);
    // The two matches whose ids differ in case only: each its own page.
    EXPECT_NE(ReadAll(htmlDir + "/m3.htm").find("Team OPP3 vs Team NSU"), std::string::npos);
    EXPECT_NE(ReadAll(htmlDir + "/m3-2.htm").find("Team NSU vs Team OPP1"), std::string::npos);
}

}  // namespace
