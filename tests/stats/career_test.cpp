// The career folder and its season files, the career totals, the seasons
// text, the career summary and individual career reports and the career and
// season records with their settings, each report as golden files per form.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CareerFixture.h"
#include "SeasonDump.h"
#include "common/IncludeFiles.h"
#include "common/PersonNames.h"
#include "platform/core/CodePage.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "platform/core/PageModel.h"
#include "stats/CareerRecords.h"
#include "stats/CareerReports.h"
#include "viewer/ReportRenderer.h"
#include "viewer/ViewerSettings.h"

namespace {

using careertest::FillSeason;
using careertest::PlayerPlan;

// Works on a folder of three season files written anew for each test. Load reads them into seasons
// and merges them into career, and the reports are then written from these two. Options and
// directory settings are global, so they are set here and put back afterwards.
class CareerTest : public SeasonFixture {
protected:
    void SetUp() override {
        SeasonFixture::SetUp();
        // The same directory in which UseForm writes its ini file, and it needs the root made by
        // the base SetUp.
        SetBaseDir(root.c_str());
        // A report cannot be written into a folder that does not exist, so this one is made
        // beforehand.
        fs::create_directories(gConfig.reportsDir);
        // Must come before the reset on the next line, or TearDown would put back the defaults in
        // place of the earlier options.
        saved_ = GetMainOptions();
        GetMainOptions() = MainOptions{};
        gDirectory.Heading = "North State Tennis";
        gDirectory.AsOfDate = "Apr 1, 2004";
        careerDir = careertest::WriteThreeSeasonFolder(root);
    }

    // Undoes the globals before the base class ends its own work. Tab stops or options left behind
    // would change the form of reports in later tests.
    void TearDown() override {
        gDirectory.TabStops = 0;
        gDirectory.AsOfDate.clear();
        GetMainOptions() = saved_;
        ResetSeason(seasons);
        ResetSeason(career);
        SetBaseDir(".");
        SeasonFixture::TearDown();
    }

    // Two settings choose the form: tab stops in gDirectory and the viewer switch in the ini file.
    // Both are set on each call, so nothing of the form used before remains: tabbed means tab
    // stops 1 with the viewer off, markup has both off.
    void UseForm(ReportForm form) {
        gDirectory.TabStops = form == ReportForm::kTabbed ? 1 : 0;
        WriteAll(root + "/Vistrel.ini",
                 form == ReportForm::kXml ? "[Vistrel]\r\nEnabled=1\r\n" : "[Vistrel]\r\nEnabled=0\r\n");
    }

    // The texts are part of the golden file names, so changing one means renaming the files.
    static const char* FormName(ReportForm form) {
        return form == ReportForm::kXml ? "xml" : form == ReportForm::kTabbed ? "tabbed" : "markup";
    }

    // Sets both flags together, so that a flag from an earlier case cannot stay on.
    void Venue(bool squash, bool sandvb) {
        GetMainOptions().squash = squash;
        GetMainOptions().sandvb = sandvb;
    }

    // Lists the folder again on each call, so files added or changed since the last load are seen.
    // The two seasons are replaced, not added to: loading again gives the same dump.
    CareerLoadResult Load() { return LoadCareerSeasons(careerDir, ListCareerFiles(careerDir), seasons, career); }

    // Compares with CompareNames, so another spelling of a name finds the same player. Returns a
    // pointer into career, or null when the name is missing; unlike FindOrAddCareerTotals it never
    // adds a record, which lets a test ask whether one is there.
    const SeasonPlayerRecord* Total(const std::string& name) {
        for (int i = 0; i < career.PlayerCount(); ++i)
            if (CompareNames(std::string(FieldText(career.PlayerAt(i)->name)), name) == 0) return career.PlayerAt(i);
        return nullptr;
    }

    std::string ReportPath(const char* name) { return gConfig.ReportFilePath(name); }

    // Runs the report file through the viewer's layout and fails on any message it gives or when
    // no page comes out.
    static void ExpectLaidOutByTheViewer(const std::string& path) {
        FixedWidthMeasurer measurer;
        ViewerSettings settings;
        ReportRenderer renderer(settings, measurer);
        std::vector<std::string> messages;
        const PageModel model = renderer.LayoutFile(path, [&](const std::string& caption, const std::string& text) {
            messages.push_back(caption + ": " + text);
        });
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(messages.empty()) << messages.front();
        ASSERT_FALSE(model.pages.empty());
    }

    std::string careerDir;
    // One record for each player and season, the oldest season first.
    MoxtnSeason seasons;
    // One record per player, merged by name over the seasons.
    MoxtnSeason career;
    MainOptions saved_;
};

TEST_F(CareerTest, FolderNamesFilesAndLabels) {
    EXPECT_EQ(CareerFolder("/p", "MENS", false, false), "/p/career-m");
    EXPECT_EQ(CareerFolder("/p", "WOMENS", true, false), "/p/career-wq");
    // Only "MENS" in capitals gives the m folder; "mens" ends up under w. The letter q for squash
    // comes before v for beach volleyball when both are set.
    EXPECT_EQ(CareerFolder("/p", "mens", false, true), "/p/career-wv");
    EXPECT_EQ(CareerFolder("/p", "MENS", true, true), "/p/career-mqv");
    EXPECT_TRUE(fs::is_directory(careerDir + "/reports"));
    EXPECT_TRUE(fs::is_directory(careerDir + "/html"));
    EXPECT_TRUE(fs::is_directory(root + "/live"));

    WriteAll(careerDir + "/2003.sea", "");
    WriteAll(careerDir + "/a.b.sea", "");
    WriteAll(careerDir + "/notes.txt", "");
    // Files are listed by name without being read, so empty ones count too. The label ends at the
    // first dot, which makes a.b.sea "a", and notes.txt is left out. The order is that of the full
    // file names, descending: 2003.sea comes before 2003-04.sea because a dot sorts above a
    // hyphen.
    EXPECT_EQ(ListCareerFiles(careerDir), (std::vector<std::string>{"a", "2003", "2003-04", "2002-03", "2001-02"}));

    // A label becomes a file name, so path separators, blanks, control characters and a reserved
    // device name such as CON are refused. So is a dot, at which the listing above would cut the
    // label.
    struct Case {
        std::string label;
        bool ok;
    } const cases[] = {{"2004", true},  {"2004-05", true}, {"", false},      {"   ", false},
                       {"../x", false}, {"a/b", false},    {"a\\b", false},  {"20 04", false},
                       {"CON", false},  {"x\ty", false},   {"1999.5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string message;
        EXPECT_EQ(CheckSeasonLabel(c.label, &message), c.ok);
        // The message is filled exactly when the label is refused.
        EXPECT_EQ(message.empty(), c.ok) << message;
    }
}

TEST_F(CareerTest, LoadingAppendsOnlyCompleteFilesAndNamesTheDamagedOne) {
    const std::string whole = ReadAll(CareerSeasonFilePath(careerDir, "2003-04"));
    // Half of a good file: it starts as a season file should but breaks off before its end.
    WriteAll(careerDir + "/2004-05.sea", whole.substr(0, whole.size() / 2));
    const CareerLoadResult result = Load();
    EXPECT_EQ(result.seasonsRead, 3);
    EXPECT_EQ(result.damaged, (std::vector<std::string>{"2004-05"}));
    EXPECT_EQ(CareerLoadStatus(result), "Damaged season file skipped: " + PathInText("2004-05.sea"));
    // Two, three and three players from the whole files. Nothing from the cut file is added, not
    // even records that stand before the break.
    EXPECT_EQ(seasons.PlayerCount(), 2 + 3 + 3);
    // Oldest first: the list's last entry was read first.
    EXPECT_EQ(FieldText(seasons.PlayerAt(0)->label), "2001-02");
    EXPECT_EQ(FieldText(seasons.PlayerAt(7)->label), "2003-04");

    // Merged by normalised name: "ADAMS,AL" is Adams, Al.
    ASSERT_EQ(career.PlayerCount(), 4);
    const SeasonPlayerRecord* adams = Total("Adams, Al");
    ASSERT_NE(adams, nullptr);
    EXPECT_EQ(FieldText(adams->label), "Totals");
    // 28 wins overall and, below, 22 at position 1; a season left out or merged twice would change
    // these sums.
    EXPECT_EQ(adams->singles[0].won, 5 + 3 + 1 + 8 + 9 + 2);
    EXPECT_EQ(adams->singles[1].won, 5 + 8 + 9);
    EXPECT_EQ(adams->singlesTour.won, 1 + 2);
    EXPECT_EQ(adams->confSingles.won, 2 + 4 + 5);
    EXPECT_EQ(adams->doubles[2].won, 1);
    EXPECT_EQ(adams->confDoubles.won, 1 + 3);
    EXPECT_EQ(Total("Clark, Cy")->singles[6].won, 3);
    // With nothing damaged there is no text at all.
    EXPECT_EQ(CareerLoadStatus(CareerLoadResult{}), "");
}

// A run (a web site whose pages each reload the career) parses each season
// file once and gives what reading the files gives; a file changed during
// the run, one that was still being written (its time within the clock step
// of the read) and a damaged one are read again at each load.
TEST_F(CareerTest, ARunReadsEachSeasonFileOnceAndSeesAChangedFile) {
    // Adds what seasondump::Season leaves out, the season's label, venue type and team name and
    // each player's label, so that a difference in these shows up too.
    auto dump = [&] {
        std::string out =
            seasons.label + "|" + seasons.venueType + "|" + std::string(FieldText(seasons.team.name)) + "\n";
        for (int i = 0; i < seasons.PlayerCount(); ++i) out += std::string(seasons.PlayerAt(i)->label) + " ";
        return out + "\n" + seasondump::Season(seasons) + seasondump::Season(career);
    };
    // A file's time before the read: it stood still; after: it was still
    // being written.
    auto age = [&](const std::string& label, int minutes = -5) {
        // Sets the file's time relative to now. Negative minutes put it safely before the read;
        // positive ones put it in the future, which counts as still being written.
        fs::last_write_time(CareerSeasonFilePath(careerDir, label),
                            fs::file_time_type::clock::now() + std::chrono::minutes(minutes));
    };
    // Without this the files just written by SetUp would count as fresh and be parsed at each
    // load, and the count of 3 below would not hold.
    for (const char* label : {"2001-02", "2002-03", "2003-04"}) age(label);
    Load();
    // Read with no run open, as the text the loads inside the run are compared with.
    const std::string read = dump();
    std::string withChange;
    {
        // The parsed files are kept for as long as this object lives, hence the block around it.
        CareerLoadRun run;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Load().seasonsRead, 3);
            EXPECT_EQ(dump(), read);
            // Stays at 3 over all three passes: the first load parses the three files and the
            // others parse none.
            EXPECT_EQ(CareerLoadRun::ParseCount(), 3);
        }
        // Another program saves a season: the next load reads it.
        MoxtnSeason changed;
        FillSeason(changed, "2002-03", {PlayerPlan("Adams, Al", {{7, 0, 0}})});
        platform::FileAsRead theirs = platform::FileSeenAt(CareerSeasonFilePath(careerDir, "2002-03"));
        ASSERT_TRUE(WriteSeasonXml(changed, CareerSeasonFilePath(careerDir, "2002-03"), theirs));
        // The write has just given the file a new time, so it is moved back; otherwise the file
        // would be parsed again by the nested load too.
        age("2002-03");
        Load();
        // Three from before plus the one file that changed.
        EXPECT_EQ(CareerLoadRun::ParseCount(), 4);
        withChange = dump();
        EXPECT_NE(withChange, read);
        {
            CareerLoadRun nested;  // shares the open run's files
            Load();
            // Opening a nested run neither empties the kept files nor restarts the count.
            EXPECT_EQ(CareerLoadRun::ParseCount(), 4);
        }
        EXPECT_EQ(dump(), withChange);
        // A file still being written and a damaged one: read at every load.
        ASSERT_TRUE(WriteSeasonXml(changed, CareerSeasonFilePath(careerDir, "2002-03"), theirs));
        // Five minutes ahead, so the file is never taken as settled. Its content is the same as
        // before, which is why the dump must still equal withChange.
        age("2002-03", 5);
        const std::string whole = ReadAll(CareerSeasonFilePath(careerDir, "2003-04"));
        WriteAll(careerDir + "/2004-05.sea", whole.substr(0, whole.size() / 2));
        age("2004-05");
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Load().damaged, std::vector<std::string>{"2004-05"});
            EXPECT_EQ(dump(), withChange);
            // The count stood at 4. Each load parses two files again, the one with the future time
            // and the damaged one, giving 6 after the first pass and 8 after the second.
            EXPECT_EQ(CareerLoadRun::ParseCount(), 6 + 2 * i);
        }
    }
    // Closing the outer run resets the count; the loads after it read the files directly and must
    // give the same result.
    EXPECT_EQ(CareerLoadRun::ParseCount(), 0);
    EXPECT_EQ(Load().damaged, std::vector<std::string>{"2004-05"});
    EXPECT_EQ(dump(), withChange);
}

// Counts of a season file may be any int: two seasons at the top of the
// range give a career total held there, never one that wrapped round.
TEST_F(CareerTest, CareerTotalsStopAtTheEndsOfTheIntRange) {
    // Two seasons with the same extreme counts, written by hand as XML, so that adding the second
    // one would go past the range.
    for (const std::string label : {"2005-06", "2006-07"})
        WriteAll(careerDir + "/" + label + ".sea",
                 "<tnseas><team season=\"" + label +
                     "\"/><player name=\"Zed, Zoe\">"
                     "<singles won=\"2147483647\" lost=\"-2147483648\" confw=\"2147483647\"/>"
                     "<doubles won=\"2147483647\"><doubles_pair pair=\"2\" lost=\"-2147483648\"/></doubles>"
                     "</player></tnseas>");
    // The extreme counts are valid values, so neither file may be reported as damaged.
    EXPECT_EQ(Load().damaged, std::vector<std::string>{});
    const SeasonPlayerRecord* zed = Total("Zed, Zoe");
    ASSERT_NE(zed, nullptr);
    // 2147483647 twice would not fit into an int, so the sum is held at INT_MAX; the losses are
    // held at INT_MIN in the same way.
    EXPECT_EQ(zed->singles[0].won, INT_MAX);
    EXPECT_EQ(zed->singles[0].lost, INT_MIN);
    EXPECT_EQ(zed->confSingles.won, INT_MAX);
    EXPECT_EQ(zed->doubles[0].won, INT_MAX);
    EXPECT_EQ(zed->doubles[2].lost, INT_MIN);
    EXPECT_EQ(seasons.totals.singles[0].won, INT_MAX);  // the season totals likewise

    // Every count a season adds to a total, at the ends and in between.
    struct Case {
        // The sum is limited only where it leaves the range. INT_MAX and INT_MIN together fit and
        // give -1.
        int total, season, sum;
    } const cases[] = {
        {3, 4, 7}, {INT_MAX, 1, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, -1, INT_MIN}, {INT_MAX, INT_MIN, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " + " + std::to_string(c.season));
        SeasonPlayerRecord total{}, season{};
        // Collects pointers to the counters checked here, so that one loop can fill them and
        // another compare them. The results against ranked opponents and the streak are not among
        // them. A counter newly added to the career totals must be listed here to be covered.
        auto counts = [](SeasonPlayerRecord& r) {
            std::vector<std::int32_t*> all = {&r.mp, &r.singlesMatches, &r.doublesMatches};
            for (WltCount* group : {&r.singlesTour, &r.doublesTour, &r.confSingles, &r.confDoubles})
                all.insert(all.end(), {&group->won, &group->lost, &group->tied});
            for (WltCount& c : r.singles) all.insert(all.end(), {&c.won, &c.lost, &c.tied});
            for (WltCount& c : r.doubles) all.insert(all.end(), {&c.won, &c.lost, &c.tied});
            return all;
        };
        for (std::int32_t* n : counts(total)) *n = c.total;
        for (std::int32_t* n : counts(season)) *n = c.season;
        AddCareerTotals(total, season);
        for (std::int32_t* n : counts(total)) EXPECT_EQ(*n, c.sum);
    }
}

TEST_F(CareerTest, SeasonYearsText) {
    // Years in a row become one span whose end has two digits; 2005 stands alone because 2004 is
    // missing.
    EXPECT_EQ(FormatSeasonYears({2001, 2002, 2003, 2005}), "2001-03,2005");
    EXPECT_EQ(FormatSeasonYears({2002}), "2002");
    EXPECT_EQ(FormatSeasonYears({2015, 2016, 2019}), "2015-16,2019");
    // The end keeps just two digits across the century as well.
    EXPECT_EQ(FormatSeasonYears({1999, 2000, 2001}), "1999-01");
    // A zero ends the list: 2003 after it is not written.
    EXPECT_EQ(FormatSeasonYears({2001, 0, 2003}), "2001");
    EXPECT_EQ(FormatSeasonYears({}), "");

    struct Case {
        std::vector<std::string> labels;
        std::string text;
    } const cases[] = {
        {{"2001-02", "2002-03"}, "2001-03"}, {{"2002-03"}, "2002-03"}, {{"2021"}, "2021"},
        {{"1999-00", "2000-01"}, "1999-01"}, {{"Fall", "2003"}, ""},   {{"2001", "2003"}, "2001,2003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MoxtnSeason s;
        for (const std::string& label : c.labels) {
            SeasonPlayerRecord r{};
            SetField(r.name, "Adams, Al");
            SetField(r.label, label);
            GalListAddRecord(&s.players, r);
        }
        // Asks in capitals for a name stored in mixed case, so the names must be matched
        // normalised.
        EXPECT_EQ(SeasonYearsText(s, "ADAMS, AL"), c.text);
    }

    // A long career stays within the bound of the years list.
    MoxtnSeason many;
    // Eighty seasons in a row, more than the list may hold.
    for (int y = 0; y < 80; ++y) {
        SeasonPlayerRecord r{};
        SetField(r.name, "Adams, Al");
        SetField(r.label, std::to_string(1900 + y) + "-" + std::to_string(1901 + y));
        GalListAddRecord(&many.players, r);
    }
    const std::vector<int> years = CollectSeasonYears(many, "Adams, Al");
    EXPECT_EQ(years.size(), static_cast<std::size_t>(kMaxSeasonYears));
    // The first fifty years are kept, 1900 to 1949, and the later ones dropped.
    EXPECT_EQ(FormatSeasonYears(years), "1900-49");
}

// The career history the reports and the career page share: each player's
// season records in list order, the seasons text and the career total, by
// name as CompareNames compares names, with and without "NAMESOK".
TEST(CareerHistory, GathersEachPlayersSeasonsAndTotalByName) {
    // Returns the address of the stored record, so the checks below can ask for the very same
    // record and not merely an equal one. The addresses are kept while more records are added, so
    // the list must not move its records.
    auto add = [](MoxtnSeason& s, const std::string& name, const std::string& label) {
        SeasonPlayerRecord r{};
        SetField(r.teamId, "NSU");
        SetField(r.name, name);
        SetField(r.label, label);
        GalListAddRecord(&s.players, r);
        return s.PlayerAt(s.PlayerCount() - 1);
    };
    // An empty optional stands for the variable not being set, which is the case where names are
    // normalised.
    for (const std::optional<std::string>& namesOk : {std::optional<std::string>(), std::optional<std::string>("1")}) {
        SCOPED_TRACE(namesOk ? "NAMESOK set" : "names normalised");
        platform::ScopedEnv env("NAMESOK", namesOk);
        MoxtnSeason seasons;
        const SeasonPlayerRecord* a1 = add(seasons, "Adams, Al", "2001-02");
        const SeasonPlayerRecord* b1 = add(seasons, "Brown, Bo", "2001-02");
        const SeasonPlayerRecord* a2 = add(seasons, "ADAMS,AL", "2002-03");
        const SeasonPlayerRecord* a3 = add(seasons, "Adams, Al", "2004");
        MoxtnSeason career;
        BuildCareerTotals(seasons, career);
        const int built = career.PlayerCount();
        // When normalised, "ADAMS,AL" joins Adams, Al and leaves two players; with NAMESOK set it
        // is a player of its own, which makes three.
        EXPECT_EQ(built, namesOk ? 3 : 2);

        // Built after the totals, since its lookups go to the records already in career.
        CareerHistory history(seasons, career);
        using Records = std::vector<const SeasonPlayerRecord*>;
        EXPECT_EQ(history.Seasons("Adams, Al"), namesOk ? Records({a1, a3}) : Records({a1, a2, a3}));
        // First name first is matched too, but only when names are normalised.
        EXPECT_EQ(history.Seasons("al adams"), namesOk ? Records() : Records({a1, a2, a3}));
        EXPECT_EQ(history.Seasons("Brown, Bo"), Records({b1}));
        EXPECT_TRUE(history.Seasons("Zed, Zo").empty());
        // The last label is the single year 2004, yet the text runs to 2005: the year after the
        // last one is added here. The labels 2001-02 and 2004 thus give 2001, 2004 and 2005.
        EXPECT_EQ(history.YearsText("Adams, Al"), namesOk ? "2001,2004-05" : "2001-02,2004-05");
        EXPECT_EQ(history.YearsText("Adams, Al"), SeasonYearsText(seasons, "Adams, Al"));
        EXPECT_EQ(history.YearsText("Zed, Zo"), "");

        // The totals are gCareer's records found as a walk finds them; a name
        // it does not hold gets one zeroed total, once.
        EXPECT_EQ(&history.Total("ADAMS,AL"), FindOrAddCareerTotals(career, "", "ADAMS,AL"));
        EXPECT_EQ(history.Total("Brown, Bo").singles[0].won, 0);
        // Looking up names that are already there must not make the list longer.
        EXPECT_EQ(career.PlayerCount(), built);
        const SeasonPlayerRecord& zed = history.Total("Zed, Zo");
        EXPECT_EQ(career.PlayerCount(), built + 1);
        // The second request finds the record added by the first, so the address is the same and
        // the count stays.
        EXPECT_EQ(&history.Total("Zed, Zo"), &zed);
        EXPECT_EQ(career.PlayerCount(), built + 1);
        EXPECT_EQ(std::string(FieldText(zed.label)), "Totals");
        EXPECT_EQ(std::string(FieldText(zed.teamId)), "");
        EXPECT_EQ(zed.singles[0].won + zed.singles[0].lost + zed.doubles[0].won, 0);
        ResetSeason(seasons);
        ResetSeason(career);
    }
}

// Which entries of the career player list a report (every entry when none
// is selected) and the career page (the selected ones) show: positions in
// the list, "No player" in any spelling never.
TEST(CareerHistory, ShownPlayersOfTheCareerPlayerList) {
    const std::vector<std::string> names = {"Adams, Al", "No player", "Brown, Bo", "PLAYER, NO", "Clark, Cy"};
    struct Case {
        const char* what;
        // Flags in step with names. No flags at all means none selected, and entries past the end
        // of a shorter list count as not selected.
        std::vector<bool> selected;
        // Applies only when no flag is set. A selected "No player" still counts as a selection, so
        // choosing it alone shows nobody instead of everybody.
        bool everyWhenNoneSelected;
        std::vector<std::size_t> shown;
    } const cases[] = {
        {"report, none selected", {}, true, {0, 2, 4}},
        {"report, none selected of five", {false, false, false, false, false}, true, {0, 2, 4}},
        {"report, two selected", {false, true, true, false, true}, true, {2, 4}},
        {"report, only No player selected", {false, true, false, false, false}, true, {}},
        {"page, none selected", {}, false, {}},
        {"page, every one selected", {true, true, true, true, true}, false, {0, 2, 4}},
        {"page, fewer flags than names", {true, false, true}, false, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShownCareerPlayers(names, c.selected, c.everyWhenNoneSelected), c.shown);
    }
    // The way back from names to flags: the order of the chosen names does not matter, and
    // "Nobody", who is not in the list, is ignored.
    EXPECT_EQ(CareerPlayersSelected(names, {"Clark, Cy", "Adams, Al", "Nobody"}),
              std::vector<bool>({true, false, false, false, true}));
}

TEST_F(CareerTest, CareerSummaryGoldenPerVenueAndForm) {
    struct Case {
        const char* venue;
        bool squash, sandvb;
        ReportForm form;
    } const cases[] = {
        {"tennis", false, false, ReportForm::kXml},    {"tennis", false, false, ReportForm::kMarkup},
        {"tennis", false, false, ReportForm::kTabbed}, {"squash", true, false, ReportForm::kMarkup},
        {"squash", true, false, ReportForm::kTabbed},  {"squash", true, false, ReportForm::kXml},
        {"sandvb", false, true, ReportForm::kMarkup},  {"sandvb", false, true, ReportForm::kXml},
    };
    // Loaded once for all cases; only the venue and the form change between them.
    Load();
    for (const Case& c : cases) {
        const std::string name = std::string("career_summary/") + c.venue + "." + FormName(c.form);
        SCOPED_TRACE(name);
        Venue(c.squash, c.sandvb);
        UseForm(c.form);
        std::string error;
        ASSERT_TRUE(WriteCareerSummaryReport(GetMainOptions(), career, seasons, ReportPath("career.ind"), &error))
            << error;
        // Each case writes the same report file again, so it has to be read before the next one.
        const std::string bytes = ReadAll(ReportPath("career.ind"));
        ExpectGoldenFile(bytes, name);
        // Only report XML is given to the viewer's layout here; the other forms are checked by
        // their golden files alone.
        if (c.form == ReportForm::kXml) ExpectLaidOutByTheViewer(ReportPath("career.ind"));
    }
}

TEST_F(CareerTest, CareerSummaryBreaksThePageAfter55Lines) {
    MoxtnSeason many;
    std::vector<PlayerPlan> players;
    // 56 players, numbered 100 to 155: one more than a page of the table takes, so just the last
    // one moves over.
    for (int i = 0; i < 56; ++i) players.push_back({"Player " + std::to_string(100 + i), {{1, 0, 0}}});
    FillSeason(many, "2004", players);
    for (ReportForm form : {ReportForm::kMarkup, ReportForm::kXml}) {
        SCOPED_TRACE(FormName(form));
        UseForm(form);
        // The seasons argument is still empty here, as the test never calls Load.
        ASSERT_TRUE(WriteCareerSummaryReport(GetMainOptions(), many, seasons, ReportPath("career.ind"), nullptr));
        const std::string bytes = ReadAll(ReportPath("career.ind"));
        // One break inside the singles table, one before the doubles table;
        // each new page repeats the title and the table heading.
        const std::string pageMark = form == ReportForm::kXml ? "<page" : "<page>";
        std::size_t pages = 0;
        for (std::size_t at = bytes.find(pageMark); at != std::string::npos; at = bytes.find(pageMark, at + 1)) ++pages;
        // Searching on from at + 1 counts each mark once.
        EXPECT_EQ(pages, 2u);
        const std::string heading = form == ReportForm::kXml ? "Career Singles" : "Player               Overall";
        std::size_t headings = 0;
        for (std::size_t at = bytes.find(heading); at != std::string::npos; at = bytes.find(heading, at + 1))
            ++headings;
        EXPECT_EQ(headings, 2u);
        // The search runs from the start, so this is the first break, the one inside the singles
        // table. Player 155 must come after it and Player 154 must not, which puts exactly 55
        // players before the break.
        const std::size_t lastBreak = bytes.find(pageMark);
        EXPECT_NE(bytes.find("Player 155", lastBreak), std::string::npos);
        EXPECT_EQ(bytes.find("Player 154", lastBreak), std::string::npos);
    }
}

TEST_F(CareerTest, IndividualCareerReportGoldenAndChoiceOfPlayers) {
    Load();
    // Mixes players of the folder with "No player", which must not be printed, and with "Zed, Zo",
    // who has no season at all.
    const std::vector<std::string> names = {"Adams, Al", "Brown, Bo", "No player", "Clark, Cy", "Dunn, Di", "Zed, Zo"};
    struct Case {
        const char* name;
        bool squash, sandvb;
        ReportForm form;
        // In step with names; left empty it means all of them.
        std::vector<bool> selected;
    } const cases[] = {
        {"tennis_all.markup", false, false, ReportForm::kMarkup, {}},
        {"tennis_all.tabbed", false, false, ReportForm::kTabbed, {}},
        {"tennis_two.markup", false, false, ReportForm::kMarkup, {true, false, false, true, false, false}},
        {"squash_all.markup", true, false, ReportForm::kMarkup, {}},
        {"sandvb_all.tabbed", false, true, ReportForm::kTabbed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Venue(c.squash, c.sandvb);
        // Report XML is never written: with the viewer on it is markup.
        UseForm(c.form == ReportForm::kMarkup ? ReportForm::kXml : c.form);
        std::string error;
        // Career is passed to be changed: the report adds a zeroed total for a name it does not
        // find there, as the last check shows.
        ASSERT_TRUE(WriteIndividualCareerReport(GetMainOptions(), seasons, career, names, c.selected,
                                                ReportPath("career.ind"), &error))
            << error;
        const std::string bytes = ReadAll(ReportPath("career.ind"));
        ExpectGoldenFile(bytes, std::string("career_individual/") + c.name);
        EXPECT_EQ(bytes.find("No player"), std::string::npos);
    }
    // A name missing from the totals gets a zeroed total.
    EXPECT_NE(Total("Zed, Zo"), nullptr);
}

TEST_F(CareerTest, RecordsSettingsReadAndWritten) {
    // No settings file exists yet, so these are the built-in values, and reading them must not
    // create the file.
    const CareerRecordSettings defaults = ReadCareerRecordSettings(careerDir);
    EXPECT_EQ(defaults.career.numSinglesWins, 25);
    EXPECT_EQ(defaults.career.minSinglesPct, 30);
    EXPECT_EQ(defaults.season.minDoublesPct, 15);
    EXPECT_FALSE(defaults.career.includeHtml);
    EXPECT_FALSE(fs::exists(CareerRecordSettingsPath(careerDir)));

    CareerRecordSettings s = defaults;
    s.career.numDoublesPct = 7;
    // Zero is a real setting and has to come back as 0, not as the default.
    s.season.minSinglesPct = 0;
    s.season.includeHtml = true;
    ASSERT_TRUE(WriteCareerRecordSettings(careerDir, s));
    const std::string path = CareerRecordSettingsPath(careerDir);
    // One key for each setting of a group; a setting added to the group changes this number.
    EXPECT_EQ(platform::IniKeyNames(path, "Career").size(), 7u);
    EXPECT_EQ(platform::IniReadString(path, "Career", "NumDoublesPct", ""), "7");
    EXPECT_EQ(platform::IniReadString(path, "Season", "IncludeHtml", ""), "1");
    const CareerRecordSettings back = ReadCareerRecordSettings(careerDir);
    EXPECT_EQ(back.career.numDoublesPct, 7);
    EXPECT_EQ(back.season.minSinglesPct, 0);
    EXPECT_TRUE(back.season.includeHtml);
    EXPECT_FALSE(back.career.includeHtml);

    // Text that is no number reads as 0.
    ASSERT_TRUE(platform::IniWriteString(path, "Career", "NumSinglesWins", "abc"));
    // Zero and not the default of 25: a default stands in for a missing key, not for a bad value.
    EXPECT_EQ(ReadCareerRecordSettings(careerDir).career.numSinglesWins, 0);

    std::string error;
    // The folder is not created on the way; the call returns false and fills the error text.
    EXPECT_FALSE(WriteCareerRecordSettings(root + "/missing", s, &error));
    EXPECT_FALSE(error.empty());

    // Both groups are one write: a failed save leaves the old file whole.
    const auto before = platform::ReadFileBytes(path);
    // Changes both groups, so a save that got only one of them into the file would be noticed.
    s.career.numSinglesWins = 11;
    s.season.numDoublesWins = 12;
    platform::SimulateSaveFailures(1);
    EXPECT_FALSE(WriteCareerRecordSettings(careerDir, s, &error));
    // Switched off at once, so that no later save is made to fail.
    platform::SimulateSaveFailures(0);
    EXPECT_EQ(error, "disk full");
    EXPECT_EQ(platform::ReadFileBytes(path), before);
}

TEST_F(CareerTest, RecordsListsSelection) {
    MoxtnSeason source;
    std::vector<PlayerPlan> players;
    // 24 players with more wins, four tied at 40 around the cut of 25.
    for (int i = 0; i < 24; ++i) players.push_back({"Top " + std::to_string(10 + i), {{50 + i, 10, 0}}});
    for (int i = 0; i < 4; ++i) players.push_back({"Tied " + std::to_string(i), {{40, 5 + i, 0}}});
    players.push_back({"Low", {{3, 0, 0}}});
    FillSeason(source, "2004", players);
    RecordsGroupSettings s;
    s.minSinglesPct = 45;
    std::vector<RecordsList> lists = BuildRecordsLists(source, s, true, kTennis);
    ASSERT_EQ(lists.size(), 4u);
    EXPECT_EQ(lists[0].title, "Most Singles Wins, Career");
    // Place 25 falls on the first of four players tied at 40 wins. The tie is not split, so 24 and
    // 4 make 28 rows, and Low with 3 wins stays out.
    EXPECT_EQ(lists[0].rows.size(), 28u);
    EXPECT_EQ(FieldText(lists[0].rows[24].name), "Tied 0");  // fewer losses first
    EXPECT_EQ(lists[1].title, "Best Singles Record, Career (Min. 45 Wins)");
    // The minimum of 45 wins removes the four tied players and Low and leaves the 24 at the top.
    // Top 33 leads with 73-10.
    EXPECT_EQ(lists[1].rows.size(), 24u);
    EXPECT_EQ(FieldText(lists[1].rows[0].name), "Top 33");
    // Doubles lists: nobody has wins, so the wins list still lists 25 (room
    // for players without wins) and the percentage list nobody.
    EXPECT_EQ(lists[2].rows.size(), 29u);
    EXPECT_EQ(lists[3].rows.size(), 0u);

    s.numSinglesWins = 0;
    s.numSinglesPct = 5;
    s.minSinglesPct = 0;
    lists = BuildRecordsLists(source, s, false, kTennis);
    EXPECT_EQ(lists[0].title, "Most Singles Wins, Season");
    // A length of 0 gives an empty list: ties do not extend it.
    EXPECT_EQ(lists[0].rows.size(), 0u);
    // With no minimum Low's 3-0 may enter as well. No tie falls on place five, so there are
    // exactly five rows.
    EXPECT_EQ(lists[1].rows.size(), 5u);

    // Squash has the two singles lists only, and beach volleyball starts with doubles. With both
    // flags on neither kind is left.
    EXPECT_EQ(BuildRecordsLists(source, s, true, kSquash).size(), 2u);
    EXPECT_EQ(BuildRecordsLists(source, s, true, kBeachVolleyball)[0].kind, RecordsListKind::kDoublesWins);
    EXPECT_TRUE(BuildRecordsLists(source, s, true, Sport(true, true)).empty());
}

TEST_F(CareerTest, RecordsReportsGoldenPerForm) {
    Load();
    RecordsGroupSettings careerSettings;
    careerSettings.minSinglesPct = 10;
    careerSettings.minDoublesPct = 5;
    careerSettings.numDoublesWins = 3;
    // The values go by position, in the order the members are declared, so reordering the struct
    // would change their meaning without an error.
    RecordsGroupSettings seasonSettings{25, 25, 25, 25, 3, 3, false};
    for (ReportForm form : {ReportForm::kXml, ReportForm::kMarkup, ReportForm::kTabbed}) {
        SCOPED_TRACE(FormName(form));
        UseForm(form);
        std::string error;
        ASSERT_TRUE(WriteCareerRecordsReport(GetMainOptions(), career, seasons, ReportPath("career.rec"),
                                             careerSettings, &error))
            << error;
        ASSERT_TRUE(
            WriteSeasonRecordsReport(GetMainOptions(), seasons, ReportPath("season.rec"), seasonSettings, &error))
            << error;
        ExpectGoldenFile(ReadAll(ReportPath("career.rec")), std::string("career_records/career.") + FormName(form));
        ExpectGoldenFile(ReadAll(ReportPath("season.rec")), std::string("career_records/season.") + FormName(form));
        if (form == ReportForm::kXml) {
            // Report XML must also pass through the viewer's layout without a message, besides
            // matching its golden file.
            ExpectLaidOutByTheViewer(ReportPath("career.rec"));
            ExpectLaidOutByTheViewer(ReportPath("season.rec"));
        }
    }
    // A file that cannot be created: false, with the file and the reason.
    std::string error;
    // The folder is missing, so the file cannot be opened. The error must name the full path and
    // the reason.
    EXPECT_FALSE(WriteCareerRecordsReport(GetMainOptions(), career, seasons, root + "/missing/career.rec",
                                          careerSettings, &error));
    EXPECT_EQ(error, "The report " + PathInText(root + "/missing/career.rec") +
                         " could not be written: folder does not exist.");
}

TEST_F(CareerTest, RecordsReportStartsALongListOnANewPage) {
    MoxtnSeason many;
    std::vector<PlayerPlan> players;
    // Wins fall from 70 to 1, so the order by wins is the order of the numbers and no tie can
    // lengthen the list.
    for (int i = 0; i < 70; ++i) players.push_back({"Player " + std::to_string(100 + i), {{70 - i, 1, 0}}});
    FillSeason(many, "2004", players);
    UseForm(ReportForm::kMarkup);
    // The wins list is held at 60 rows, Player 100 to Player 159. After 56 rows on the first page,
    // four are left for the second, beginning with Player 156.
    RecordsGroupSettings s{60, 5, 0, 0, 0, 0, false};
    ASSERT_TRUE(WriteSeasonRecordsReport(GetMainOptions(), many, ReportPath("season.rec"), s, nullptr));
    const std::string bytes = ReadAll(ReportPath("season.rec"));
    // 3 title lines + heading + 56 rows fill the first page; the rest and
    // the percentage list (5 + 2 lines fit) follow on the second.
    const std::size_t page = bytes.find("<page>");
    ASSERT_NE(page, std::string::npos);
    // No second break: the percentage list still fits below the remaining rows.
    EXPECT_EQ(bytes.find("<page>", page + 1), std::string::npos);
    EXPECT_NE(bytes.find("Player 156", page), std::string::npos);
    // The percentage list also stands after the break, but it holds only the five best records,
    // Player 100 to 104, so it cannot bring 155 back.
    EXPECT_EQ(bytes.find("Player 155", page), std::string::npos);
    EXPECT_NE(bytes.find("Best Singles Record", page), std::string::npos);
}

}  // namespace

// A career report over a set built without a damaged season file names the
// file at its end; over a whole set it says nothing, as before.
TEST_F(CareerTest, CareerReportsNameTheSeasonFileTheyWereBuiltWithout) {
    std::vector<std::string> status;
    // The callback refers to the local list above. TearDown puts the saved options back, so the
    // callback does not stay in place for the next test.
    GetMainOptions().showStatus = [&](const std::string& text) { status.push_back(text); };
    const RecordsGroupSettings settings;
    struct Case {
        const char* name;
        // The writers refer to the fixture's seasons by reference, so each call reports on what
        // the latest Load has read, although the cases are built before the first one.
        std::function<bool()> write;
    };
    const Case cases[] = {
        {"career statistics",
         [&] {
             return WriteCareerSummaryReport(GetMainOptions(), career, seasons, ReportPath("career.ind"), nullptr);
         }},
        {"individual career statistics",
         [&] {
             return WriteIndividualCareerReport(GetMainOptions(), seasons, career, {"Adams, Al"}, {},
                                                ReportPath("career.ind"), nullptr);
         }},
        {"career records",
         [&] {
             return WriteCareerRecordsReport(GetMainOptions(), career, seasons, ReportPath("career.rec"), settings,
                                             nullptr);
         }},
        {"season records",
         [&] {
             return WriteSeasonRecordsReport(GetMainOptions(), seasons, ReportPath("season.rec"), settings, nullptr);
         }},
    };
    const std::string whole = ReadAll(CareerSeasonFilePath(careerDir, "2003-04"));
    // The pass with whole files has to come first, since the damaged file stays in the folder once
    // it is written.
    for (const bool damaged : {false, true}) {
        if (damaged) WriteAll(careerDir + "/2004-05.sea", whole.substr(0, whole.size() / 2));
        Load();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (damaged ? ", a damaged file" : ", whole files"));
            // Emptied before each report, so the one expected message must come from that report
            // and not from an earlier one.
            status.clear();
            // A damaged season file does not make the report fail: it is written from the whole
            // seasons, and the status line tells what was left out.
            ASSERT_TRUE(c.write());
            if (damaged)
                EXPECT_EQ(status, std::vector<std::string>{"Complete, " + PathInText("2004-05.sea") +
                                                           " could not be read to its end"});
            else
                EXPECT_TRUE(status.empty());
        }
    }
    // The three whole seasons are all there.
    EXPECT_EQ(seasons.PlayerCount(), 2 + 3 + 3);
}
