// The tournament results: lines per inch and page breaks by the number of
// rows, the choice carried from one run to the next, and the fragment of the
// season team's lines.
#include <gtest/gtest.h>

#include <string>

#include "ReportMatches.h"
#include "ReportTestSupport.h"
#include "common/StrUtils.h"

namespace {

class TournamentReportTest : public MatchReportTest {
protected:
    std::string Write(MoxtnGame& match, ReportForm form) { return Report(WriteBoxScore, match, form); }

    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
};

TEST_F(TournamentReportTest, GoldenReportsByRowCount) {
    struct Case {
        const char* name;
        int singles, doubles;
        const char* location;  // blank: the date stands without "at"
        const char* arena;
    } const cases[] = {{"t60", 60, 0, "Lakeside", "Main Courts"},
                       {"t70", 70, 0, "Lakeside", "Main Courts"},
                       {"t30_25", 30, 25, "Lakeside", "Main Courts"},
                       {"t8_4_no_site", 8, 4, "", "Main Courts"},
                       {"t8_4_no_place", 8, 4, " ", ""}};
    for (const Case& c : cases) {
        auto match = reporttest::Tournament(c.singles, c.doubles);
        CopyField(match->location, c.location);  // blanks held as written, not trimmed
        SetField(match->arena, c.arena);
        EXPECT_EQ(CountTournamentSinglesRows(*match), c.singles);
        EXPECT_EQ(CountTournamentDoublesRows(*match), c.doubles);
        for (ReportForm form : {ReportForm::kXml, ReportForm::kMarkup}) {
            SCOPED_TRACE(std::string(c.name) + " " + FormName(form));
            ResetTournamentReportState();
            ExpectGoldenFile(Write(*match, form), std::string("tournament_results/") + c.name +
                                                      (form == ReportForm::kXml ? ".xml" : ".txt"));
        }
        ResetTournamentReportState();
        EXPECT_EQ(Write(*match, ReportForm::kTabbed), Write(*match, ReportForm::kMarkup));
    }
}

TEST_F(TournamentReportTest, LinesPerInchAndPagingFollowEachSection) {
    struct Case {
        int singles, doubles;
        const char* singlesLpi;
        const char* doublesLpi;
        int pages;
    } const cases[] = {
        {60, 0, "<lpi lpi=\"7\"/>", "<lpi lpi=\"6\"/>", 1},  // dense, no paging; break between sections
        {70, 0, "<lpi lpi=\"6\"/>", "<lpi lpi=\"6\"/>", 2},  // paging: a break before the 56th row
        {30, 25, "<lpi lpi=\"6\"/>", "<lpi lpi=\"6\"/>", 1},  // 55 rows: a break between the sections
        {40, 70, "<lpi lpi=\"6\"/>", "<lpi lpi=\"6\"/>", 2},  // the doubles section pages alone
        {20, 20, "<lpi lpi=\"6\"/>", "<lpi lpi=\"6\"/>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.singles << "+" << c.doubles);
        ResetTournamentReportState();
        auto match = reporttest::Tournament(c.singles, c.doubles);
        const std::string xml = Write(*match, ReportForm::kXml);
        const std::size_t doublesAt = xml.find("Doubles competition");
        ASSERT_NE(doublesAt, std::string::npos);
        const std::size_t singlesLpi = xml.find(c.singlesLpi, xml.find("Singles competition"));
        EXPECT_LT(singlesLpi, doublesAt);
        EXPECT_NE(xml.find(c.doublesLpi, doublesAt), std::string::npos);
        EXPECT_EQ(Count(xml, "<page/>"), c.pages);
        // Each break repeats the title block.
        EXPECT_EQ(Count(xml, "Tennis Tournament Results"), 1 + c.pages);
    }
}

TEST_F(TournamentReportTest, PagingBreaksBeforeTheFiftySixthRowAndBeforeALateHeading) {
    // One heading and 69 result lines: the break stands before the 56th row.
    auto rows = reporttest::Tournament(70, 0, 1000);
    std::string markup = Write(*rows, ReportForm::kMarkup);
    std::size_t page = markup.find("<page>");
    ASSERT_NE(page, std::string::npos);
    EXPECT_LT(markup.find("P54a"), page);
    EXPECT_GT(markup.find("P55a"), page);
    EXPECT_EQ(Count(markup, "<page>"), 2);  // and the one between the sections

    // A heading line once 54 rows stand on the page moves to the next page.
    auto heading = reporttest::Tournament(70, 0, 54);
    markup = Write(*heading, ReportForm::kMarkup);
    page = markup.find("<page>");
    EXPECT_LT(markup.find("P53a"), page);
    EXPECT_GT(markup.find("Flight 2"), page);
}

TEST_F(TournamentReportTest, SquashBreakStandsWithoutDoublesAndTheChoiceCarriesToTheNextRun) {
    auto squash = reporttest::Tournament(60, 0);
    squash->squash = 1;
    const std::string first = Write(*squash, ReportForm::kXml);
    EXPECT_EQ(first.find("Doubles competition"), std::string::npos);
    // The break after the singles, its title block, then the notes.
    const std::size_t page = first.find("<page/>");
    ASSERT_NE(page, std::string::npos);
    EXPECT_LT(page, first.find("Tournament notes:"));
    EXPECT_EQ(TournamentLinesPerInch(), 7);

    // The next report's title block starts at 7 lines per inch.
    auto next = reporttest::Tournament(30, 25);
    const std::string second = Write(*next, ReportForm::kXml);
    const std::size_t titles = second.find("</titles>");
    EXPECT_EQ(second.find("<lpi lpi=\"7\"/>"), second.find("<lpi ", titles));
    EXPECT_EQ(TournamentLinesPerInch(), 6);
}

TEST_F(TournamentReportTest, LabelsStandAtTheMarginInSmallLetters) {
    auto match = reporttest::Tournament(12, 0);
    const std::string xml = Write(*match, ReportForm::kXml);
    // Row 3: "FINAL" is cut after four characters; row 1: "QF".
    EXPECT_NE(xml.find("<indent x=\"0.30\"/>\r\n  <text hover text=\"L #3 P3a (ZZZ) def. P3b (North State), "
                       "by default\"/>\r\n  <indent x=\"left\"/>\r\n  <text text=\"fina\"/>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<text text=\"qf\"/>"), std::string::npos);
    // A team without a tournament entry is written as its id.
    EXPECT_EQ(xml.find("ZZZ ("), std::string::npos);
}

// The season team's lines of a tournament, written into an open file.
struct FragmentRun {
    std::string bytes;
    int count;
};

FragmentRun Fragment(MoxtnGame& match, bool html) {
    XmlTextBuffer buffer;
    const int count = WriteTournamentResultsFragment(GetMainOptions(), match, buffer.file(), html);
    return {buffer.Text(), count};
}

TEST_F(TournamentReportTest, FragmentKeepsTheSeasonTeamsLinesUnderTheirHeadings) {
    auto match = reporttest::Tournament(0, 0);
    auto heading = [&](int i, const char* text) {
        SetField(match->singles[i].asflight, "-");
        SetField(match->singles[i].name[0], text);
    };
    auto result = [&](int i, const char* label, const char* v, const char* h, int vs, int hs) {
        SinglesLineRecord& l = match->singles[i];
        SetField(l.asflight, label);
        SetField(l.teamId[0], v);
        SetField(l.teamId[1], h);
        SetField(l.name[0], std::string("A") + char('0' + i));
        SetField(l.name[1], std::string("B") + char('0' + i));
        l.sets[0][0] = vs;
        l.sets[1][0] = hs;
    };
    heading(0, "Flight A");
    result(1, "1", "RIV", "CAFE", 8, 2);  // another team's line only
    heading(2, "Flight B");
    result(3, "QF", "NSU", "RIV", 8, 5);
    result(4, "SF", "CAFE", "NSU", 3, 8);
    match->squash = 1;
    SetField(gSeason.team.id, "NSU");

    UseForm(ReportForm::kMarkup);
    FragmentRun markup = Fragment(*match, false);
    EXPECT_EQ(markup.count, 1 + 2);
    EXPECT_EQ(markup.bytes,
              "Singles competition\n"
              "<bold>\nFlight A\n</bold>\n"
              "<bold>\nFlight B\n</bold>\n"
              "QF   A3 (North State) def. B3 (Riverton) 8-5\n"
              "SF   B4 (North State) def. A4 (Cafe College) 8-3\n");

    FragmentRun html = Fragment(*match, true);
    EXPECT_EQ(html.count, 3);
    EXPECT_EQ(html.bytes,
              "Singles competition<br>\n"
              "<i>Flight B</i><br>\n"
              "qf - A3 (North State) def. B3 (Riverton) 8-5<br>\n"
              "<i>Flight B</i><br>\n"
              "sf - B4 (North State) def. A4 (Cafe College) 8-3<br>\n");

    // The result block of a match hands a tournament to the fragment.
    XmlTextBuffer block;
    EXPECT_EQ(WriteMatchResultsBlock(GetMainOptions(), *match, block.file(), true), 3);
    EXPECT_EQ(block.Text(), html.bytes);

    UseForm(ReportForm::kXml);
    FragmentRun xml = Fragment(*match, false);
    EXPECT_EQ(xml.count, 3);
    EXPECT_EQ(xml.bytes.find("Flight A"), std::string::npos);
    EXPECT_EQ(Count(xml.bytes, "Flight B"), 1);
    EXPECT_NE(xml.bytes.find("<text italic text=\"Flight B\"/>"), std::string::npos) << xml.bytes;
    SetField(gSeason.team.id, "");
}

}  // namespace
