// Title blocks of the season, records and conference reports in report
// markup and report XML, and the team record lines, as golden text.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/RpxXml.h"
#include "common/XmlWriter.h"
#include "season/MainOptions.h"
#include "season/MoxUtilities.h"
#include "stats/ReportRun.h"
#include "stats/TitleBlocks.h"
#include "tests/season/SeasonFixture.h"

namespace {

// Pins the exact text of report titles and team record lines, so a change of one blank, tag or
// line end fails a test. SetUp fills the global options, the global directory and a season with
// fixed tallies; each test then alters the few settings it is about. Titles go through Written,
// which captures what a report run sends to a stream, and record lines go through Lines, which
// flattens a list into one string. Options and directory are shared global state, so the options
// are saved before the first change and put back in TearDown.
class TitleBlocksTest : public SeasonFixture {
protected:
    void SetUp() override {
        SeasonFixture::SetUp();
        // A copy, not a reference: o below refers to the same global object, so the save has to
        // come before the first assignment through it.
        saved_ = GetMainOptions();
        MainOptions& o = GetMainOptions();
        o.includeMode = kIncludeAll;
        o.squash = o.sandvb = false;
        o.vsRanked = true;
        o.tmTopNat = 20;
        o.tmTopReg = 20;
        o.confName = "Big South Conference";
        o.confSeason = "2004";
        gDirectory.Heading = "North State Tennis";
        gDirectory.AsOfDate = "Apr 10, 2004";
        gDirectory.TabStops = 0;
        SetField(season_.team.name, "North State");
        SetField(season_.team.confabb, "BSC");
        // The sites add up to the overall record: wins 8+3+1 = 12, losses 0+5+0 = 5, ties 1+0+0 =
        // 1. Cells not set here are expected to read as 0, which is why the region record prints
        // as 2-0.
        TeamTallies& t = season_.tallies;
        t.At(kTallyAll, kSiteAll, kResultWon) = 12;
        t.At(kTallyAll, kSiteAll, kResultLost) = 5;
        t.At(kTallyAll, kSiteAll, kResultTied) = 1;
        t.At(kTallyConference, kSiteAll, kResultWon) = 6;
        t.At(kTallyConference, kSiteAll, kResultLost) = 1;
        t.At(kTallyRegional, kSiteAll, kResultWon) = 2;
        t.At(kTallyAll, kSiteHome, kResultWon) = 8;
        t.At(kTallyAll, kSiteHome, kResultTied) = 1;
        t.At(kTallyAll, kSiteAway, kResultWon) = 3;
        t.At(kTallyAll, kSiteAway, kResultLost) = 5;
        t.At(kTallyAll, kSiteNeutral, kResultWon) = 1;
        t.At(kTallyVsNatRanked, kSiteAll, kResultWon) = 2;
        t.At(kTallyVsNatRanked, kSiteAll, kResultLost) = 4;
        t.At(kTallyVsRegRanked, kSiteAll, kResultLost) = 1;
        gRpxXml.Reset();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: this class's changes first, the base fixture last.
        GetMainOptions() = saved_;
        gDirectory.TabStops = 0;
        gDirectory.AsOfDate.clear();
        SeasonFixture::TearDown();
    }

    // What write(run) puts into a report run of the given form.
    template <typename Write>
    std::string Written(ReportForm form, Write write) {
        char* buf = nullptr;
        std::size_t size = 0;
        // open_memstream allocates the buffer itself and sets buf and size only on a flush or
        // close, so neither may be read before the fclose below. The caller then owns the buffer
        // and has to free it.
        season_.reportFile = open_memstream(&buf, &size);
        ReportRun run;
        run.Attach(GetMainOptions(), season_.reportFile, form);
        write(run);
        // The run is closed while its stream is still open, so whatever closing writes is part of
        // the captured text.
        EXPECT_TRUE(run.Close());
        std::fclose(season_.reportFile);
        season_.reportFile = nullptr;
        // Built from the size rather than up to the first zero byte, so a stray zero in the output
        // would show up in the comparison.
        std::string out(buf, size);
        std::free(buf);
        return out;
    }

    // Html wins if both flags are set. With neither, TabbedReports() picks the form, which the
    // cases steer through gDirectory.TabStops.
    std::string Lines(bool html, bool xml) {
        GalList lines;
        GalListInit(&lines);
        const ReportForm form = html  ? ReportForm::kHtml
                                : xml ? ReportForm::kXml
                                      : (TabbedReports() ? ReportForm::kTabbed : ReportForm::kMarkup);
        BuildTeamRecordLines(GetMainOptions(), season_, &lines, form);
        std::string out;
        // The brackets mark where each list entry starts and ends, so trailing blanks and empty
        // entries can be seen in the expected text.
        for (int i = 0; i < GalListCount(&lines); ++i) out += std::string("[") + GalListStr(&lines, i) + "]\n";
        GalListFree(&lines);
        return out;
    }

    MainOptions saved_;
    MoxtnSeason season_;
};

TEST_F(TitleBlocksTest, FormatRecordLeavesOutANilTieAndAddsTheTrailer) {
    // Starts non-empty to show that FormatRecord appends to the string instead of replacing it.
    std::string s = "x ";
    EXPECT_EQ(FormatRecord(s, "Home", WltCount{3, 2, 0}, nullptr), "x Home: 3-2");
    s.clear();
    // A trailer is set off by a blank of its own, so the trailer " " leaves two blanks after
    // 3-2-1. A null trailer, as above, adds neither.
    EXPECT_EQ(FormatRecord(s, "Home", WltCount{3, 2, 1}, " "), "Home: 3-2-1  ");
    s.clear();
    // A null label drops the colon as well, and a record of all zeros still prints as 0-0.
    EXPECT_EQ(FormatRecord(s, nullptr, WltCount{0, 0, 0}, "<br>"), "0-0 <br>");
}

TEST_F(TitleBlocksTest, TeamReportTitleInMarkupAndXml) {
    // The first pair of numbers is the size and lines per inch for markup, the second pair those
    // for XML. Markup lines are centred with blanks on 90 columns, rounded down: the heading has
    // 18 characters and gets (90-18)/2 = 36 blanks, the 61-character line gets 14.
    EXPECT_EQ(Written(ReportForm::kMarkup,
                      [&](ReportRun& run) { WriteReportTitle(run, season_, "Season Statistics", 10, 6, 9, 7); }),
              "<bold>\n<size=10>\n<lpi=6>\n"
              "                                    North State Tennis\n"
              "              North State Season Statistics (Through games of Apr 10, 2004)\n"
              "</bold>\n\n");
    // A career season names its label; the include mode adds a line; a
    // blank as-of date is today.
    season_.label = "2002-03";
    // With a label set, the "Through games of" part disappears from the title even though the
    // as-of date is still filled in.
    GetMainOptions().includeMode = kIncludeAway;
    EXPECT_EQ(Written(ReportForm::kMarkup,
                      [&](ReportRun& run) { WriteReportTitle(run, season_, "Season Statistics", 10, 6, 9, 7); }),
              "<bold>\n<size=10>\n<lpi=6>\n"
              "                                    North State Tennis\n"
              "                          North State 2002-03 Season Statistics\n"
              "                                    Away matches only\n"
              "</bold>\n\n");
    season_.label.clear();
    // The expected Sep 01, 2003 holds only while the current date is fixed for the tests.
    gDirectory.AsOfDate.clear();
    GetMainOptions().includeMode = kIncludeSelected;
    // In the selected mode the line under the title is this note, not a fixed phrase.
    GetMainOptions().selectedMatches.note = "Spring break trip";
    EXPECT_EQ(Written(ReportForm::kXml,
                      [&](ReportRun& run) {
                          WriteReportTitle(run, season_, "Season Results", 10, 6, 9, 7);
                          // Written only to make the end of bold visible: it arrives as an
                          // attribute of the next text element, not inside the titles.
                          run.Out().Text("After");
                      }),
              "<titles>\r\n"
              "  <lpi lpi=\"7\"/>\r\n"
              "  <title size=\"9\" bold center=\"3.90\" text=\"North State Tennis\"/>\r\n"
              "  <title center=\"3.90\" text=\"North State Season Results (Through games of Sep 01, 2003)\"/>\r\n"
              "  <title center=\"3.90\" text=\"Spring break trip\"/>\r\n"
              "</titles>\r\n"
              // The title's bold ends with it.
              "<text nobold text=\"After\"/>\r\n");
}

TEST_F(TitleBlocksTest, RecordsAndStandingsTitles) {
    // The records title is not centred, but its include-mode line is, and
    // only the markup form shows that line.
    GetMainOptions().includeMode = kIncludeConference;
    EXPECT_EQ(
        Written(ReportForm::kMarkup, [&](ReportRun& run) { WriteRecordsReportTitle(run, "Career Records", 10, 6); }),
        "<bold>\n<size=10>\n<lpi=6>\nNorth State Tennis\nCareer Records\n"
        "                            Conference-only matches\n"
        "</bold>\n\n");
    // Here the lpi element stands before the titles element; in the team and standings titles it
    // stands inside.
    EXPECT_EQ(Written(ReportForm::kXml, [&](ReportRun& run) { WriteRecordsReportTitle(run, "Career Records", 12, 5); }),
              "<lpi lpi=\"5\"/>\r\n<titles>\r\n"
              "  <title size=\"12\" bold center=\"\" text=\"North State Tennis\"/>\r\n"
              "  <title center=\"\" text=\"Career Records\"/>\r\n"
              "</titles>\r\n<text nobold text=\"\"/>\r\n");
    // A heading that reads like a markup command stays a line of the title.
    gDirectory.Heading = "<page>North State";
    // The title puts a blank in front of "<page>", so the line no longer begins with the command.
    EXPECT_EQ(
        Written(ReportForm::kMarkup, [&](ReportRun& run) { WriteRecordsReportTitle(run, "Career Records", 10, 6); }),
        "<bold>\n<size=10>\n<lpi=6>\n <page>North State\nCareer Records\n"
        "                            Conference-only matches\n"
        "</bold>\n\n");
    gDirectory.Heading = "North State Tennis";
    GetMainOptions().includeMode = kIncludeRegion;
    // The first line comes from confName and the year from confSeason; the directory heading is
    // not used. Unlike the records title, the include-mode line appears in XML too.
    EXPECT_EQ(Written(ReportForm::kMarkup, [&](ReportRun& run) { WriteStandingsReportTitle(run, "Standings", 11, 6); }),
              "<size=11>\n<lpi=6>\n"
              "                           Big South Conference\n"
              "              2004 Standings (Through games of Apr 10, 2004)\n"
              "                            Region-only matches\n\n");
    EXPECT_EQ(Written(ReportForm::kXml, [&](ReportRun& run) { WriteStandingsReportTitle(run, "Standings", 9, 8); }),
              "<titles>\r\n  <lpi lpi=\"8\"/>\r\n"
              "  <title size=\"9\" bold center=\"1/2\" text=\"Big South Conference\"/>\r\n"
              "  <title center=\"1/2\" text=\"2004 Standings (Through games of Apr 10, 2004)\"/>\r\n"
              "  <title center=\"1/2\" text=\"Region-only matches\"/>\r\n"
              "</titles>\r\n<text bold text=\"\"/>\r\n");
}

TEST_F(TitleBlocksTest, TeamRecordLinesInEachForm) {
    struct Case {
        const char* name;
        // confteam matters only together with sandvb: the markup row has it false and still shows
        // BSC, while the beach rows show BSC only when it is true. Neither the squash row nor the
        // beach rows show a region record.
        bool tabs, squash, sandvb, confteam, vsRanked, html, xml;
        const char* lines;
    } cases[] = {
        {"markup", false, false, false, false, true, false, false,
         "[Overall record: 12-5-1  BSC: 6-1  Region: 2-0  Home: 8-0-1  Away: 3-5  Neutral: 1-0  ]\n"
         "[vs National ranked: 2-4  vs Regional ranked: 0-1]\n"},
        {"tabs", true, false, false, false, true, false, false,
         "[Overall record: 12-5-1]\n[BSC: 6-1]\n[Region: 2-0]\n[Home: 8-0-1]\n[Away: 3-5]\n[Neutral: 1-0]\n"
         "[vs National ranked: 2-4]\n[vs Regional ranked: 0-1]\n"},
        {"squash", false, true, false, false, false, false, false,
         "[Overall record: 12-5-1  Home: 8-0-1  Away: 3-5  Neutral: 1-0  ]\n"},
        {"beach, not a conference team", false, false, true, false, false, false, false,
         "[Overall record: 12-5-1  Home: 8-0-1  Away: 3-5  Neutral: 1-0  ]\n"},
        {"beach, conference team", false, false, true, true, false, false, false,
         "[Overall record: 12-5-1  BSC: 6-1  Home: 8-0-1  Away: 3-5  Neutral: 1-0  ]\n"},
        {"html", false, false, false, false, true, true, false,
         "[Overall record: 12-5-1 &nbsp;&#149;&nbsp;BSC: 6-1 &nbsp;&#149;&nbsp;Region: 2-0 &nbsp;&#149;&nbsp;"
         "Home: 8-0-1 &nbsp;&#149;&nbsp;Away: 3-5 &nbsp;&#149;&nbsp;Neutral: 1-0 <br>]\n"
         "[vs National ranked: 2-4 &nbsp;&#149;&nbsp;vs Regional ranked: 0-1]\n"},
        {"xml without rankings", false, false, false, false, false, false, true,
         "[Overall record: 12-5-1  &#149; BSC: 6-1  &#149; Region: 2-0  &#149; Home: 8-0-1  &#149; "
         "Away: 3-5  &#149; Neutral: 1-0]\n[]\n"},
    };
    // Every row sets all five switches, so no case inherits a value from the one before. The XML
    // row, with rankings off, still yields a second, empty entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainOptions& o = GetMainOptions();
        gDirectory.TabStops = c.tabs;
        o.squash = c.squash;
        o.sandvb = c.sandvb;
        season_.team.confteam = c.confteam;
        o.vsRanked = c.vsRanked;
        EXPECT_EQ(Lines(c.html, c.xml), c.lines);
    }
    // Without a conference abbreviation the label is "Conference"; a
    // threshold of 0 leaves its ranked record out.
    SetField(season_.team.confabb, "");
    // The last row left this off; without it the threshold below would have no ranked record to
    // remove.
    GetMainOptions().vsRanked = true;
    GetMainOptions().tmTopNat = 0;
    EXPECT_EQ(Lines(false, false),
              "[Overall record: 12-5-1  Conference: 6-1  Region: 2-0  Home: 8-0-1  Away: 3-5  Neutral: 1-0  ]\n"
              "[vs Regional ranked: 0-1]\n");
}

}  // namespace
