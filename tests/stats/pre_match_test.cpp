// The pre-match information: golden reports per venue and form, the
// columns of the markup form and the rank texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ReportMatches.h"
#include "ReportTestSupport.h"

namespace {

// Checks the pre-match report by building a match, writing it in one form and comparing the bytes
// that come back. One test compares whole reports with golden files. The others change a few
// fields, split the markup text into lines and check fixed column offsets. The helpers hold no
// state, so each test builds and alters its own match before writing it.
class PreMatchTest : public MatchReportTest {
protected:
    std::string Write(MoxtnGame& match, ReportForm form) { return Report(WritePreMatchReport, match, form); }

    static std::vector<std::string> Lines(const std::string& bytes) {
        std::vector<std::string> lines;
        std::istringstream in(bytes);
        for (std::string line; std::getline(in, line);) {
            // getline cuts at the line feed only, so the carriage return of a CRLF ending would
            // stay and break the exact comparisons.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    // Returns the first line with this prefix. As the prefixes used are not empty, an empty result
    // means that no line has it.
    static std::string LineStarting(const std::vector<std::string>& lines, const std::string& start) {
        for (const std::string& l : lines)
            if (l.rfind(start, 0) == 0) return l;
        return {};
    }
};

TEST_F(PreMatchTest, GoldenReportsPerVenueAndForm) {
    struct Case {
        const char* name;
        std::unique_ptr<MoxtnGame> (*build)();
    } const cases[] = {
        {"dual", reporttest::DualMatch},
        {"squash", reporttest::SquashMatch},
        {"beachvb", reporttest::BeachMatch},
    };
    for (const Case& c : cases) {
        auto match = c.build();
        for (ReportForm form : {ReportForm::kXml, ReportForm::kMarkup}) {
            SCOPED_TRACE(std::string(c.name) + " " + FormName(form));
            ExpectGoldenFile(Write(*match, form),
                             std::string("pre_match/") + c.name + (form == ReportForm::kXml ? ".xml" : ".txt"));
        }
        // The tabbed form must equal the markup form byte for byte, so it needs no golden file of
        // its own.
        EXPECT_EQ(Write(*match, ReportForm::kTabbed), Write(*match, ReportForm::kMarkup));
    }
}

TEST_F(PreMatchTest, EmptyLineUpStillListsEveryPosition) {
    MoxtnGame match;
    match.Clear();
    SetField(match.date, "May 1, 2026");
    SetField(match.location, "Home");
    const std::vector<std::string> lines = Lines(Write(match, ReportForm::kMarkup));
    // The left part of a row is 55 characters wide: 4 for "6.  " and 51 for the name, blank here.
    EXPECT_EQ(LineStarting(lines, "6.  "), "6.  " + std::string(51, ' '));
    EXPECT_EQ(LineStarting(lines, "7."), "");
    // Rows of different sections can share a number; this sees only the first row numbered 3.
    EXPECT_EQ(LineStarting(lines, "3.  "), "3.  " + std::string(51, ' '));
    EXPECT_EQ(lines.back(), "Match Notes:");
    // No arena: three title lines, then the blank line.
    EXPECT_EQ(lines[6], "");
}

TEST_F(PreMatchTest, MarkupColumnsAndRankTexts) {
    auto match = reporttest::DualMatch();
    SinglesLineRecord& one = match->singles[0];
    one.natRank[0] = 5;
    one.regRank[0] = 12;
    // A rank of 0 is left out with its separator, so the home side below reads only "Region rank
    // #30 ".
    one.natRank[1] = 0;
    one.regRank[1] = 30;
    SetField(one.info[0], "12-3");
    match->squash = 1;
    const std::vector<std::string> lines = Lines(Write(*match, ReportForm::kMarkup));
    const std::string row = LineStarting(lines, "1.  ");
    EXPECT_EQ(row.substr(0, 55), "1.  Smith, John (12-3)" + std::string(33, ' '));
    // The literal is split after \xE1 because the c of "cs" is a hex digit and would be read into
    // the escape.
    EXPECT_EQ(row.substr(55),
              "B\xE9la Kov\xE1"
              "cs ");  // a blank information text leaves one blank
    // The rank row below it; the home column again at character 56.
    const auto at = std::find(lines.begin(), lines.end(), row);
    ASSERT_NE(at, lines.end());
    const std::string& ranks = *(at + 1);
    EXPECT_EQ(ranks.substr(0, 55), "    Nation rank #5; Region rank #12 " + std::string(19, ' '));
    EXPECT_EQ(ranks.substr(55), "Region rank #30 ");
    // Position 10 of a squash match: the home column one character later.
    const std::string ten = LineStarting(lines, "10.  ");
    // "10.  " is one character longer than "1.  ", so 5 + 51 puts the home text at offset 56.
    EXPECT_EQ(ten.substr(56), "Zed Abe ");
    // The team header: the home text starts at 52, its name at 56.
    const std::string header = LineStarting(lines, "    North State (NSU)");
    EXPECT_EQ(header.substr(51), "    Caf\xE9 College (CAFE)");
    EXPECT_EQ(LineStarting(lines, "--- DOUBLES"), "");
}

TEST_F(PreMatchTest, DoublesSideWithOneUniHasRanksButNoNames) {
    auto match = reporttest::DualMatch();
    DoublesLineRecord& pair = match->doubles[0];
    SetField(pair.uni[1], "");
    const std::vector<std::string> lines = Lines(Write(*match, ReportForm::kMarkup));
    std::size_t heading = 0;
    while (heading < lines.size() && lines[heading].find("DOUBLES COMPETITION") == std::string::npos) ++heading;
    // Without a heading the loop stops at lines.size(), so this fails before the rows are indexed.
    ASSERT_LT(heading + 5, lines.size());
    const std::string& row = lines[heading + 4];
    ASSERT_EQ(row.rfind("1.  ", 0), 0u) << row;
    EXPECT_EQ(row.substr(0, 55), std::string("1.  ") + std::string(51, ' '));
    // Four blanks after "#4" show that no region rank follows.
    EXPECT_EQ(lines[heading + 5].substr(0, 22), "    Nation rank #4    ");
}

}  // namespace
