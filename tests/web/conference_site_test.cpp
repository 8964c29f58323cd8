// The conference web site generated from the six-team conference directory:
// golden pages, the include choices of the run, links that all resolve,
// hostile names shown as text, the venues and divisions, and pages that
// cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/GalList.h"
#include "common/IncludeFiles.h"
#include "match/MoxtnGame.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "stats/Season.h"
#include "tests/stats/ConferenceDirFixture.h"
#include "tests/stats/GoldenFile.h"
#include "web/WebServices.h"

namespace {

class ConferenceSiteTest : public ConferenceDirFixture {
protected:
    void SetUp() override {
        ConferenceDirFixture::SetUp();
        fs::current_path(root);
        SetBaseDir(root.c_str());
        SetTopHtmlName("top.htm");
        SetBotHtmlName("bot.htm");
        WriteAll(root + "/top.htm", "<div class=\"top\"><b>Go Conference</b></div>\n");
        WriteAll(root + "/bot.htm", "<hr>\n");
        gDirectory.Heading = "Midland Valley Tennis";
        gDirectory.AsOfDate = "Apr 1, 2004";
        WriteConference();
        WriteDivisions();
        MainOptions& o = GetMainOptions();
        o.htmlDir = season + "/html";
        o.seasonCareer = true;
        fs::create_directory(o.htmlDir);
        htmlDir = o.htmlDir;
    }

    void TearDown() override {
        gDirectory.AsOfDate.clear();
        ResetSeason(gConfSeason);
        ResetSeason(gSeason);
        SetBaseDir(".");
        ConferenceDirFixture::TearDown();
    }

    // The run as the main window's button starts it: with the include
    // choice the user made.
    ConferenceSiteResult Generate() {
        GetMainOptions().includeMode = includeChoice;
        return GenerateConferenceHtml(GetMainOptions(), gConfSeason);
    }

    std::vector<std::string> Pages() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(htmlDir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A page's text with its line ends as "\n".
    std::string Page(const std::string& name) const {
        std::string text = ReadAll(htmlDir + "/" + name);
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text;
    }

    // The text between the first from and the next to after it.
    static std::string Between(const std::string& text, const std::string& from, const std::string& to) {
        const std::size_t a = text.find(from);
        if (a == std::string::npos) return {};
        const std::size_t b = text.find(to, a + from.size());
        return text.substr(a, b == std::string::npos ? std::string::npos : b - a);
    }

    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    // Every local href of a page, percent-decoded.
    static std::vector<std::string> LocalLinks(const std::string& page) {
        std::vector<std::string> links;
        const std::string open = "href=\"";
        for (std::size_t at = page.find(open); at != std::string::npos; at = page.find(open, at + 1)) {
            const std::size_t start = at + open.size();
            const std::size_t close = page.find('"', start);
            if (close == std::string::npos) break;
            std::string target = page.substr(start, close - start);
            if (target.empty() || target[0] == '#' || target.find("://") != std::string::npos) continue;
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

    // A second match whose id differs from id in case only, in a file of its
    // own (as copied from another folder), entered in the master list.
    void SecondFileInOtherCase(const std::string& id, const std::string& visitor, const std::string& home) {
        Match("TMP", visitor, home, true, "HHHHH");
        std::string lower = id;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        fs::rename(season + "/TMP.xtg", season + "/" + lower + ".xtg");
        const std::string list = season + "/xxgames.xtd";
        std::string text = ReadAll(list);
        text.replace(text.find("id=\"TMP\""), 8, "id=\"" + lower + "\"");
        WriteAll(list, text);
    }

    IncludeMode includeChoice = kIncludeAll;
    std::string htmlDir;
};

TEST_F(ConferenceSiteTest, GoldenPagesOfTheSite) {
    includeChoice = kIncludeHome;
    const ConferenceSiteResult result = Generate();
    EXPECT_TRUE(result.Complete()) << result.status;
    EXPECT_EQ(result.status, "Complete");
    // The index, a page per match of the master list (the match of the team
    // outside the conference too) and a page per conference team.
    const std::vector<std::string> expected = {"confstat.htm", "eag.htm", "fal.htm", "haw.htm", "m1.htm",
                                               "m2.htm",       "m3.htm",  "m4.htm",  "m5.htm",  "m6.htm",
                                               "m7.htm",       "m8.htm",  "owl.htm", "rav.htm", "swa.htm"};
    EXPECT_EQ(Pages(), expected);
    std::vector<std::string> written = result.written;
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, expected);
    for (const std::string& page : expected) {
        SCOPED_TRACE(page);
        ExpectGoldenFile(ReadAll(htmlDir + "/" + page), "web/conf/" + page);
    }
    // Overall leaders under all matches, conference-only leaders under
    // conference matches, the team pages under the user's choice and no
    // career column (the golden pages): the options the run was given are
    // left as they were.
    EXPECT_EQ(GetMainOptions().includeMode, kIncludeHome);
    EXPECT_TRUE(GetMainOptions().seasonCareer);
    for (const char* step : {"Loading statistics ...", "Box scores", "Standings", "Overall leaders",
                             "Conference-only leaders", "Teams", "Hawks", "Owls"})
        EXPECT_NE(std::find(status.begin(), status.end(), step), status.end()) << step;
    EXPECT_EQ(status.back(), "");
}

TEST_F(ConferenceSiteTest, LeadersStandingsAndTeamPagesCountTheirOwnMatches) {
    // The Eagles beat the team outside the conference, which is also a
    // region match: overall they are 2-1, in the conference 1-1, and their
    // page under "Region-only" holds that match alone.
    MoxtnGame m7;
    ASSERT_TRUE(m7.Load("M7"));
    m7.region = 1;
    ASSERT_TRUE(m7.Save("M7"));
    includeChoice = kIncludeRegion;
    ASSERT_TRUE(Generate().Complete());
    const std::string index = Page("confstat.htm");

    const std::string eagles = Between(index, "<a href=\"eag.htm\">Eagles</a>", "</tr>");
    EXPECT_NE(eagles.find("<td><center><font face=\"verdana\" size=\"2\">1</font></center></td>\n"
                          "<td><center><font face=\"verdana\" size=\"2\">1</font></center></td>\n"
                          "<td align=right><font face=\"verdana\" size=\"2\"> .500</font></td>\n"
                          "<td><font face=\"verdana\" size=\"2\"></font></td>\n"
                          "<td><center><font face=\"verdana\" size=\"2\">2</font></center></td>\n"
                          "<td><center><font face=\"verdana\" size=\"2\">1</font></center></td>\n"
                          "<td align=right><font face=\"verdana\" size=\"2\"> .667</font></td>\n"),
              std::string::npos)
        << eagles;

    // Eads, Al won singles 1 in both conference matches and against the
    // Nonconf team: 3-0 overall, 2-0 in the conference.
    const std::string overall = Between(index, "Overall Leaders", "Conference-Only Leaders");
    const std::string confOnly = Between(index, "Conference-Only Leaders", "</body>");
    const std::string eadsOverall = Between(Between(overall, "#1 SINGLES", "</table>"), "Eads, Al", "</tr>");
    const std::string eadsConf = Between(Between(confOnly, "#1 SINGLES", "</table>"), "Eads, Al", "</tr>");
    EXPECT_NE(eadsOverall.find("<center><font face=\"verdana\" size=\"2\">3</font></center>"), std::string::npos)
        << eadsOverall;
    EXPECT_NE(eadsConf.find("<center><font face=\"verdana\" size=\"2\">2</font></center>"), std::string::npos)
        << eadsConf;

    // The team pages: region matches only.
    const std::string page = Page("eag.htm");
    EXPECT_NE(page.find("NONCONF"), std::string::npos) << "the region match is on the page";
    EXPECT_EQ(page.find("Falcons"), std::string::npos) << "conference matches are not";
    EXPECT_EQ(page.find("FALCONS"), std::string::npos) << "conference matches are not";
    EXPECT_NE(page.find("<title>Eagles -- Season statistics</title>"), std::string::npos);
    EXPECT_NE(page.find("Schedule and Results"), std::string::npos);
    EXPECT_NE(page.find("Individual Statistics"), std::string::npos);
}

TEST_F(ConferenceSiteTest, TheConferenceSeasonEndsBuiltUnderTheUsersChoice) {
    // What the run leaves is what a build under the user's choice gives,
    // whether the run built it again or kept its first build.
    const auto dump = [](const MoxtnSeason& season) {
        std::string text;
        for (int i = 0; i < season.PlayerCount(); ++i) {
            const SeasonPlayerRecord& r = *season.PlayerAt(i);
            text += std::string(FieldText(r.teamId)) + " " + std::string(FieldText(r.name)) + " " +
                    std::to_string(r.singles[0].won) + "-" + std::to_string(r.singles[0].lost) + "\n";
        }
        for (int i = 0; i < season.PairCount(); ++i) {
            const DoublesPairRecord& r = *season.PairAt(i);
            text += std::string(FieldText(r.nameA)) + "/" + std::string(FieldText(r.nameB)) + " " +
                    std::to_string(r.doubles[0].won) + "-" + std::to_string(r.doubles[0].lost) + "\n";
        }
        for (int i = 0; i < GalListCount(&gConfTeams); ++i) {
            const auto* t = static_cast<const ConferenceTeamSummary*>(GalListItem(&gConfTeams, i));
            text += std::string(FieldText(t->team.id)) + " " +
                    std::to_string(t->tallies.At(kTallyAll, kSiteAll, kResultWon)) + "\n";
        }
        return text;
    };
    for (const IncludeMode choice : {kIncludeAll, kIncludeConference, kIncludeHome}) {
        SCOPED_TRACE(choice);
        includeChoice = choice;
        ASSERT_TRUE(Generate().Complete());
        const std::string left = dump(gConfSeason);
        GetMainOptions().includeMode = choice;
        MoxtnSeason fresh;
        BuildConferenceSeason(GetMainOptions(), fresh);
        EXPECT_EQ(left, dump(fresh));
        ResetSeason(fresh);
    }
}

TEST_F(ConferenceSiteTest, EveryLocalLinkResolvesAndEveryPageIsReached) {
    ASSERT_TRUE(Generate().Complete());
    std::set<std::string> linked;
    for (const std::string& page : Pages()) {
        for (const std::string& link : LocalLinks(Page(page))) {
            SCOPED_TRACE(page + " -> " + link);
            EXPECT_EQ(link.find('/'), std::string::npos);
            EXPECT_TRUE(fs::is_regular_file(htmlDir + "/" + link));
            linked.insert(link);
        }
    }
    // Every team page from the standings; every match page from the
    // schedule of a team that played it, except the page of the match
    // between two teams outside the conference, which no page links.
    for (const std::string& page : Pages()) {
        if (page == "confstat.htm") continue;
        EXPECT_TRUE(linked.count(page)) << page << " is linked from nowhere";
    }
}

TEST_F(ConferenceSiteTest, HostileNamesShowAsTextAndNameNoFileOutsideTheWebFolder) {
    const std::string hostile = "<script>alert(1)</script>&\xE9'\"";
    // A conference team whose id would lead out of the folder and whose name
    // and players are markup.
    TeamRecord bad{};
    SetField(bad.id, "../x");
    SetField(bad.name, hostile);
    bad.confteam = 1;
    gDirectory.teams.Add(bad);
    MoxtnGame g;
    ASSERT_TRUE(g.Load("M2"));
    SetField(g.team[0].id, "../x");
    SetField(g.team[0].name, hostile);
    SetField(g.players[0][0].name, "<img src=x onerror=alert(1)>");
    // A match file may not be saved under an id that leaves the folder, so
    // the hostile team plays under a safe match id.
    ASSERT_TRUE(g.Save("HOST"));
    MainOptions& o = GetMainOptions();
    o.confName = "<b>Conf</b> & \"Co\"";
    o.confAbb = "<i>MVC</i>";
    o.confSinglesMin = "1";
    o.confSinglesEntries = "20";
    WriteAll(season + "/divs.txt", "East<script>\r\nWest\r\n");

    const auto filesOutside = [this] {
        std::map<std::string, fs::file_time_type> files;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file() && e.path().string().rfind(htmlDir, 0) != 0)
                files[e.path().string()] = e.last_write_time();
        return files;
    };
    const auto before = filesOutside();
    const auto checkPages = [this] {
        for (const std::string& page : Pages()) {
            SCOPED_TRACE(page);
            ASSERT_GT(page.size(), 4u);
            EXPECT_EQ(page.substr(page.size() - 4), ".htm");
            EXPECT_TRUE(platform::IsSafePathComponent(page.substr(0, page.size() - 4)));
            const std::string text = Page(page);
            EXPECT_EQ(text.find("<script"), std::string::npos);
            EXPECT_EQ(text.find("<img"), std::string::npos);
            EXPECT_EQ(text.find("<b>Conf</b>"), std::string::npos);
            EXPECT_EQ(text.find("<i>MVC"), std::string::npos);
            EXPECT_EQ(text.find('\xE9'), std::string::npos) << "code page bytes go out as references";
        }
    };
    ConferenceSiteResult result = Generate();
    EXPECT_TRUE(result.Complete()) << result.status;
    EXPECT_EQ(filesOutside(), before) << "the run wrote outside the web folder";
    checkPages();
    std::string index = Page("confstat.htm");
    EXPECT_NE(index.find("<title>&lt;b&gt;Conf&lt;/b&gt; &amp; &quot;Co&quot;  -- 2004 Statistics</title>"),
              std::string::npos);
    EXPECT_NE(index.find("&lt;i&gt;MVC&lt;/i&gt;"), std::string::npos);
    EXPECT_NE(index.find("&nbsp;East&lt;script&gt;"), std::string::npos);
    // A leader (the name as the line-up field holds it), escaped.
    EXPECT_NE(index.find("size=\"2\">&lt;img src=x onerror=a&nbsp;</font>"), std::string::npos);
    // The team's page: named inside the folder, the title escaped.
    const std::string teamPage = Page("___x.htm");
    EXPECT_NE(teamPage.find("<title>&lt;script&gt;alert(1)&lt;/script&gt;&amp;&#233;&#39;&quot; -- Season "
                            "statistics</title>"),
              std::string::npos);
    EXPECT_NE(teamPage.find("Schedule and Results"), std::string::npos) << "the team's own season is on it";

    // Without divisions every conference team stands in the standings,
    // linked under its page's encoded name.
    fs::remove(season + "/divs.txt");
    result = Generate();
    EXPECT_TRUE(result.Complete()) << result.status;
    checkPages();
    index = Page("confstat.htm");
    EXPECT_NE(index.find("<a href=\"___x.htm\">&lt;script&gt;alert(1)&lt;/script&gt;&amp;&#233;&#39;&quot;</a>"),
              std::string::npos);
}

TEST_F(ConferenceSiteTest, VenueChoosesTheLeadersTables) {
    struct Case {
        const char* venue;
        bool squash, sandvb;
        int singlesTables, doublesTables;  // in each of the two leader sections
    } const cases[] = {{"tennis", false, false, 7, 4}, {"squash", true, false, 11, 0}, {"beach", false, true, 0, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.venue);
        GetMainOptions().squash = c.squash;
        GetMainOptions().sandvb = c.sandvb;
        ASSERT_TRUE(Generate().Complete());
        const std::string index = Page("confstat.htm");
        for (const char* section : {"Overall Leaders", "Conference-Only Leaders"}) {
            SCOPED_TRACE(section);
            const std::string part =
                Between(index, std::string("<b>") + section, section[0] == 'O' ? "Conference-Only" : "</body>");
            EXPECT_EQ(Count(part, "SINGLES&nbsp;"), c.singlesTables);
            EXPECT_EQ(Count(part, "DOUBLES&nbsp;"), c.doublesTables);
            EXPECT_EQ(Count(part, "Singles Leaders"), c.singlesTables ? 1 : 0);
            EXPECT_EQ(Count(part, "Doubles Leaders"), c.doublesTables ? 1 : 0);
            if (c.squash) {
                EXPECT_NE(part.find("#10 SINGLES"), std::string::npos);
            }
            if (c.sandvb) {
                EXPECT_NE(part.find("#6 DOUBLES"), std::string::npos);
            }
        }
        EXPECT_EQ(Count(index, "(Min 2 decisions)"), 2 * (c.singlesTables + c.doublesTables));
    }
}

TEST_F(ConferenceSiteTest, StandingsHoldABlockPerDivision) {
    const std::string gap = "<tr><td>&nbsp;</td></tr>";
    ASSERT_TRUE(Generate().Complete());
    std::string index = Page("confstat.htm");
    EXPECT_EQ(Count(index, gap), 2);
    EXPECT_EQ(Count(index, "<b>Overall</b>"), 2);
    EXPECT_LT(index.find("&nbsp;East</b>"), index.find("&nbsp;West</b>"));
    // East in standings order: the Hawks 2-0, the Eagles, the Falcons.
    const std::string east = Between(index, "&nbsp;East</b>", "&nbsp;West</b>");
    EXPECT_LT(east.find(">Hawks<"), east.find(">Eagles<"));
    EXPECT_LT(east.find(">Eagles<"), east.find(">Falcons<"));
    EXPECT_EQ(east.find(">Owls<"), std::string::npos);

    fs::remove(season + "/divs.txt");
    ASSERT_TRUE(Generate().Complete());
    index = Page("confstat.htm");
    EXPECT_EQ(Count(index, gap), 0);
    EXPECT_EQ(Count(index, "<b>Overall</b>"), 1);
    for (const char* team : {">Hawks<", ">Falcons<", ">Eagles<", ">Swans<", ">Ravens<", ">Owls<"})
        EXPECT_EQ(Count(index, team), 1) << team;
    EXPECT_EQ(index.find(">Nonconf<"), std::string::npos);
    // The team pages follow the teams list, not the standings.
    std::vector<std::string> teams;
    for (const std::string& s : status)
        if (s == "Hawks" || s == "Falcons" || s == "Eagles" || s == "Swans" || s == "Ravens" || s == "Owls")
            teams.push_back(s);
    ASSERT_GE(teams.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(teams.end() - 6, teams.end()),
              (std::vector<std::string>{"Hawks", "Falcons", "Eagles", "Swans", "Ravens", "Owls"}));
}

TEST_F(ConferenceSiteTest, TeamPageWhoseNameAMatchPageHasIsNamedAnew) {
    TeamRecord team{};
    SetField(team.id, "m3");
    SetField(team.name, "Mountaineers");
    team.confteam = 1;
    gDirectory.teams.Add(team);
    const ConferenceSiteResult result = Generate();
    ASSERT_TRUE(result.Complete());
    EXPECT_EQ(result.status, "Complete, 1 page renamed: team m3 as m3-2.htm (m3.htm was taken)");
    const std::vector<std::string> pages = Pages();
    EXPECT_EQ(std::count(pages.begin(), pages.end(), "m3.htm"), 1);
    EXPECT_EQ(Page("m3.htm").find("Mountaineers"), std::string::npos);
    EXPECT_NE(Page("m3-2.htm").find("<title>Mountaineers -- Season statistics</title>"), std::string::npos);
}

TEST_F(ConferenceSiteTest, PagesThatCannotBeWrittenAreSkippedAndNamed) {
    fs::create_directory(htmlDir + "/m2.htm");
    fs::create_directory(htmlDir + "/haw.htm");
    const ConferenceSiteResult result = Generate();
    EXPECT_TRUE(result.indexWritten);
    EXPECT_FALSE(result.Complete());
    EXPECT_EQ(result.status.rfind("Not written: ", 0), 0u) << result.status;
    EXPECT_NE(result.status.find("m2.htm"), std::string::npos) << result.status;
    EXPECT_NE(result.status.find("haw.htm"), std::string::npos) << result.status;
    EXPECT_TRUE(fs::is_regular_file(htmlDir + "/m1.htm"));
    EXPECT_TRUE(fs::is_regular_file(htmlDir + "/fal.htm"));

    // A pipe at a page's name is neither waited on nor replaced.
    fs::remove_all(htmlDir);
    fs::create_directory(htmlDir);
    ASSERT_EQ(::mkfifo((htmlDir + "/haw.htm").c_str(), 0600), 0);
    const ConferenceSiteResult piped = Generate();
    EXPECT_TRUE(piped.indexWritten);
    EXPECT_FALSE(piped.Complete());
    EXPECT_NE(WithoutPathMarks(piped.status).find("haw.htm (not a regular file)"), std::string::npos) << piped.status;
    EXPECT_TRUE(fs::is_fifo(htmlDir + "/haw.htm"));

    // An index that cannot be put in place: the run says so.
    fs::remove_all(htmlDir);
    fs::create_directory(htmlDir);
    fs::create_directory(htmlDir + "/confstat.htm");
    const ConferenceSiteResult blocked = Generate();
    EXPECT_FALSE(blocked.indexWritten);
    EXPECT_NE(blocked.status.find("confstat.htm"), std::string::npos) << blocked.status;

    // An index that cannot even be started: no page, the include choice
    // and "Show career W-L" untouched.
    GetMainOptions().htmlDir = root + "/no-such-folder";
    const ConferenceSiteResult none = Generate();
    EXPECT_FALSE(none.indexWritten);
    EXPECT_EQ(WithoutPathMarks(none.status).rfind("Not written: confstat.htm", 0), 0u) << none.status;
    EXPECT_FALSE(fs::exists(root + "/no-such-folder"));
    EXPECT_EQ(GetMainOptions().includeMode, kIncludeAll);
    EXPECT_TRUE(GetMainOptions().seasonCareer);
}

}  // namespace

namespace {

// Hostile and damaged season folders: a match that cannot be read or whose
// id cannot name a file gets no page, ids that come out as one file name
// get a page each, and the run names all of it at its end.
TEST_F(ConferenceSiteTest, DamagedAndCollidingIdsAreNamedAndNoPageIsLost) {
    const auto addEntry = [this](const std::string& id) {
        const std::string path = season + "/xxgames.xtd";
        std::string text = ReadAll(path);
        text.insert(text.rfind("</team>"), "  <game id=\"" + id + "\" desc=\"Added by hand\"/>\r\n");
        WriteAll(path, text);
    };
    const auto addTeam = [](const char* id, const char* name) {
        TeamRecord t{};
        SetField(t.id, id);
        SetField(t.name, name);
        t.confteam = 1;
        gDirectory.teams.Add(t);
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
        std::string status;
        std::vector<std::string> present;  // pages written, with what each shows
        std::vector<std::string> absent;
    };
    std::vector<TeamRecord> teams;
    for (int i = 0; i < gDirectory.teams.Count(); ++i) teams.push_back(*gDirectory.teams.TeamAt(i));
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
             for (const char* id : {"../evil", "..", "/abs", "M.1"}) addEntry(id);
             fs::remove(season + "/M5.xtg");
         },
         "Complete, 5 matches left out: M5 (its file is missing), ../evil (its id cannot name a file), .. (its id "
         "cannot name a file), /abs (its id cannot name a file), M.1 (its id cannot name a file)",
         {"m4.htm", "m6.htm"},
         {"___evil.htm", "__.htm", "_abs.htm", "m_1.htm", "m5.htm"}},
        {"a match listed again under another spelling of its id",
         [&] { addEntry("m3"); },
         "Complete, xxgames.xtd lists match M3 more than once",
         {"m3.htm"},
         {"m3-2.htm"}},
        {"ids that come out as one file name",
         [&] {
             Match("CONFSTAT", "HAW", "FAL", true, "VVVVV");
             SecondFileInOtherCase("M3", "SWA", "RAV");
             addTeam("Haw", "Lowercase Hawks");
         },
         "Complete, 3 pages renamed: match CONFSTAT as confstat-2.htm (confstat.htm was taken), match M3 as "
         "m3-2.htm (m3.htm was taken), team Haw as haw-2.htm (haw.htm was taken)",
         {"confstat-2.htm", "m3-2.htm", "m3.htm", "haw-2.htm"},
         {}},
        {"a team id listed twice",
         [&] { addTeam("HAW", "Hawks again"); },
         "Complete, 1 team id listed more than once: HAW (only its first entry counts)",
         {"haw.htm"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(htmlDir);
        fs::create_directory(htmlDir);
        c.damage();
        const ConferenceSiteResult result = Generate();
        EXPECT_TRUE(result.Complete());
        EXPECT_EQ(WithoutPathMarks(result.status), c.status);
        const std::vector<std::string> pages = Pages();
        for (const std::string& page : c.present)
            EXPECT_NE(std::find(pages.begin(), pages.end(), page), pages.end()) << page;
        for (const std::string& page : c.absent)
            EXPECT_EQ(std::find(pages.begin(), pages.end(), page), pages.end()) << page;
        // Every page written is on the disk once, and every link finds its page.
        std::vector<std::string> written = result.written;
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, pages);
        for (const std::string& page : pages)
            for (const std::string& link : LocalLinks(Page(page))) {
                SCOPED_TRACE(page + " -> " + link);
                EXPECT_TRUE(fs::is_regular_file(htmlDir + "/" + link));
            }
        EXPECT_NE(Page("confstat.htm").find("Midland Valley Conference"), std::string::npos);
        // The folder is made whole again for the next case.
        std::vector<fs::path> matches;
        for (const auto& e : fs::directory_iterator(season))
            if (e.path().extension() == ".xtg" || e.path().extension() == ".xtd") matches.push_back(e.path());
        for (const fs::path& p : matches) fs::remove(p);
        matchCount_ = 0;
        WriteConference();
        gDirectory.teams.Clear();
        for (const TeamRecord& t : teams) gDirectory.teams.Add(t);
    }
}

// The pages of colliding ids hold what their links promise: the index
// stays the index, and each match and team has its own page.
TEST_F(ConferenceSiteTest, LinksToARenamedPageReachThatPage) {
    Match("CONFSTAT", "HAW", "FAL", true, "VVVVV");
    SecondFileInOtherCase("M3", "SWA", "RAV");
    ASSERT_TRUE(Generate().Complete());
    EXPECT_NE(Page("confstat.htm").find("Standings"), std::string::npos);
    EXPECT_NE(Page("confstat-2.htm").find("Hawks vs Falcons"), std::string::npos);
    EXPECT_NE(Page("m3.htm").find("Swans vs Ravens"), std::string::npos);
    EXPECT_NE(Page("m3-2.htm").find("Eagles vs Hawks"), std::string::npos);
    // The Hawks' schedule links both of their matches under the names given.
    const std::string hawks = Page("haw.htm");
    EXPECT_NE(hawks.find("href=\"confstat-2.htm\""), std::string::npos);
    EXPECT_NE(hawks.find("href=\"m3-2.htm\""), std::string::npos);
    EXPECT_EQ(hawks.find("href=\"confstat.htm\""), std::string::npos);
}

}  // namespace
