// The box score of a dual match, its compact result block, the outcome and
// score texts of a line, and reports that cannot be written whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ReportMatches.h"
#include "ReportTestSupport.h"
#include "stats/LineOutcome.h"
#include "viewer/xmlParser.h"

namespace {

using reporttest::Sets;
using reporttest::Ties;

// One line: its sets and tie-breaks, who is written first, the result word
// and the score texts of the box score and of the tournament results.
struct OutcomeCase {
    const char* what;
    // Each pair is one set, the visitor's games first and the home side's second.
    std::initializer_list<std::pair<int, int>> sets;
    // Counts sets from 0: in the first case 2 names the third set, whose 6-7 goes with the
    // tie-break 5-7.
    int tieSet;  // -1 none
    std::pair<int, int> tie;
    // When false the loop checks nothing further, so the fields below are only fillers in those
    // cases.
    bool decided;
    // The side written first: 0 the visitor, 1 the home team.
    int first;
    const char* word;
    // Both score texts bring their own separator, a blank before scores or a comma before words,
    // so they can follow the names directly.
    const char* boxScore;
    const char* tournament;
};

// The scores are turned to the side written first, so {4, 6} with the home team first reads 6-4. A
// default, forfeit or walkover code decides the line from the first set, and the sets after it are
// not written: {97, 0}, {6, 2} gives only the walkover. In a later set 99 is an ordinary number.
// The retired and unfinished codes also work in later sets. Retired puts the side holding the code
// first, while unfinished puts the home team first whichever side holds it, as {2, 95} and {95, 0}
// show.
TEST(LineOutcomeTable, WinnerWordAndScoreText) {
    const OutcomeCase cases[] = {
        {"home in three, tie-break",
         {{4, 6}, {6, 3}, {6, 7}},
         2,
         {5, 7},
         true,
         1,
         "def.",
         " 6-4, 3-6, 7-6 (7-5)",
         " 6-4, 3-6, 7-6 (7-5)"},
        {"visitor in two", {{6, 2}, {6, 3}}, -1, {0, 0}, true, 0, "def.", " 6-2, 6-3", " 6-2, 6-3"},
        {"default", {{99, 0}}, -1, {0, 0}, true, 0, "def.", ", by default", ", by default"},
        {"forfeit", {{0, 98}}, -1, {0, 0}, true, 1, "def.", ", by forfeit", ", by forfeit"},
        {"walkover", {{97, 0}, {6, 2}}, -1, {0, 0}, true, 0, "def.", ", by walkover", ", walkover"},
        {"retired after a lost set", {{6, 4}, {0, 96}}, -1, {0, 0}, true, 1, "def.", " 4-6, retired", " 4-6, retired"},
        {"retired wins although sets were equal",
         {{6, 4}, {4, 6}, {96, 0}},
         -1,
         {0, 0},
         true,
         0,
         "def.",
         " 6-4, 4-6, retired",
         " 6-4, 4-6, retired"},
        {"unfinished: home first, vs.",
         {{6, 3}, {2, 95}},
         -1,
         {0, 0},
         true,
         1,
         "vs.",
         " 3-6, unfinished",
         " 3-6, unfinished"},
        {"unfinished wins over a later set",
         {{95, 0}, {6, 0}},
         -1,
         {0, 0},
         true,
         1,
         "vs.",
         " unfinished, 0-6",
         " unfinished, 0-6"},
        {"0-0 inside the played range",
         {{7, 6}, {0, 0}, {1, 0}},
         0,
         {10, 8},
         true,
         0,
         "def.",
         " 7-6 (10-8), 0-0, 1-0",
         " 7-6 (10-8), 0-0, 1-0"},
        {"a code in a later set is a number",
         {{6, 0}, {99, 0}},
         -1,
         {0, 0},
         true,
         0,
         "def.",
         " 6-0, 99-0",
         " 6-0, 99-0"},
        {"no scores", {}, -1, {0, 0}, false, 0, "", "", ""},
        {"one set each", {{6, 4}, {4, 6}}, -1, {0, 0}, false, 0, "", "", ""},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Zeroed, so sets a case does not list count as not played; the case without scores
        // depends on this.
        SinglesLineRecord line{};
        Sets(line, c.sets);
        if (c.tieSet >= 0) Ties(line, c.tieSet, c.tie.first, c.tie.second);
        const LineOutcome out = DecideLine(line);
        ASSERT_EQ(out.Decided(), c.decided);
        if (!c.decided) continue;
        EXPECT_EQ(out.First(), c.first);
        EXPECT_STREQ(out.ResultWord(), c.word);
        EXPECT_EQ(LineScoreText(line, out, LineWordsOf::kBoxScore), c.boxScore);
        EXPECT_EQ(LineScoreText(line, out, LineWordsOf::kTournament), c.tournament);
    }
}

// Adds nothing to the base fixture; it gives these tests a group name of their own.
class BoxScoreTest : public MatchReportTest {};

// One match object serves all the reports of a case, so the test also relies on a report leaving
// the match fit to be written again.
TEST_F(BoxScoreTest, GoldenReportsPerVenueAndForm) {
    struct Case {
        const char* name;
        // A builder rather than a finished match, so that each case makes its own match inside the
        // loop, after the fixture is set up.
        std::unique_ptr<MoxtnGame> (*build)();
    } const cases[] = {
        {"dual", reporttest::DualMatch},
        {"squash", reporttest::SquashMatch},
        {"beachvb", reporttest::BeachMatch},
        {"indiv", reporttest::IndividualMatch},
    };
    for (const Case& c : cases) {
        auto match = c.build();
        for (ReportForm form : {ReportForm::kXml, ReportForm::kMarkup}) {
            SCOPED_TRACE(std::string(c.name) + " " + FormName(form));
            const std::string bytes = Report(WriteBoxScore, *match, form);
            // The form picks the extension of the expected file: .xml for report XML, .txt for
            // markup.
            ExpectGoldenFile(bytes, std::string("box_score/") + c.name + (form == ReportForm::kXml ? ".xml" : ".txt"));
        }
        // With tab stops on the box score is report markup.
        SCOPED_TRACE(c.name);
        const std::string markup = Report(WriteBoxScore, *match, ReportForm::kMarkup);
        EXPECT_EQ(Report(WriteBoxScore, *match, ReportForm::kTabbed), markup);
    }
}

// The higher score leads, and at 4-4 the home side does. A suspended match follows the same order,
// 3 before 2, with the mark added at the end.
TEST_F(BoxScoreTest, TitleLineLeadsWithTheWinnerOrTheHomeSide) {
    auto match = reporttest::DualMatch();
    struct Case {
        int visitor, home;
        bool suspended;
        // The blank after \xE9 is needed: a hex escape takes in every hex digit that follows it,
        // so a letter from a to f there would become part of the character.
        const char* line;
    } const cases[] = {
        {5, 4, false, "#7 North State 5, Caf\xE9 College 4"},
        {4, 5, false, "Caf\xE9 College 5, #7 North State 4"},
        {4, 4, false, "Caf\xE9 College 4, #7 North State 4"},
        {2, 3, true, "Caf\xE9 College 3, #7 North State 2 [Suspended]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        match->finalScore[0] = c.visitor;
        match->finalScore[1] = c.home;
        match->suspended = c.suspended ? 1 : 0;
        const std::string bytes = Report(WriteBoxScore, *match, ReportForm::kMarkup);
        // Looks for the line with blank lines around it and the bold heading next, because the
        // same names elsewhere in the report would otherwise satisfy the check.
        EXPECT_NE(bytes.find(std::string("\r\n\r\n") + c.line + "\r\n\r\n<bold>"), std::string::npos) << bytes;
    }
}

// What keeps such text from being a command is its place: it stands behind a blank, not at the
// start of a line. So the page text must be found after a line break and a blank, and never
// directly after the line break.
TEST_F(BoxScoreTest, UserTextThatReadsLikeMarkupIsWrittenAsText) {
    auto match = reporttest::DualMatch();
    SetField(match->team[0].name, "<bold>Raiders");
    const std::string bytes = Report(WriteBoxScore, *match, ReportForm::kMarkup);
    EXPECT_NE(bytes.find("\r\n <bold>Raiders vs Caf"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n <page> is not a command here\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("\r\n<page>"), std::string::npos);
    // Report XML escapes it instead.
    const std::string xml = Report(WriteBoxScore, *match, ReportForm::kXml);
    EXPECT_NE(xml.find("text=\"&lt;page&gt; is not a command here\""), std::string::npos);
}

// A note that only looks like a character reference reaches the viewer as
// typed: a reference the report keeps as it stands and the viewer would turn
// into a zero byte does not cut the note there.
TEST_F(BoxScoreTest, NotesThatLookLikeReferencesReachTheViewerAsTyped) {
    // In turn a zero character, a lone surrogate, a value too large for one byte, one beyond the
    // Unicode range and an entity XML does not define. Each note begins with "a ", by which the
    // walk below finds it.
    const char* notes[] = {"a &#0; b", "a &#xD800; b", "a &#256; b", "a &#99999999; b", "a &foo; b"};
    for (const char* note : notes) {
        SCOPED_TRACE(note);
        auto match = reporttest::DualMatch();
        SetField(match->notes[2], note);
        const std::string xml = Report(WriteBoxScore, *match, ReportForm::kXml);
        XMLParseResult result;
        const XMLNode report = BuildXmlTree(xml, "report", &result);
        ASSERT_EQ(result.error, XmlErrNone);
        std::vector<std::string> texts;
        // A std::function, because the lambda calls itself for the child nodes. It gathers the
        // attribute values that start with "a "; the null check comes first since a std::string
        // must not be built from a null pointer.
        const std::function<void(const XMLNode&)> walk = [&](const XMLNode& node) {
            for (int i = 0; i < node.AttrCount(); ++i)
                if (const char* v = node.AttrValueAt(i); v && std::string(v).rfind("a ", 0) == 0) texts.push_back(v);
            for (int i = 0; i < node.ChildElementCount(); ++i) walk(node.ChildAt(i));
        };
        walk(report);
        // Comparing the whole list asks for the note exactly once and uncut; one cut at the
        // reference would be just "a ".
        EXPECT_EQ(texts, std::vector<std::string>{note});
    }
}

TEST_F(BoxScoreTest, SectionsFollowTheMatchFlagsAndTheVenueBoxesOnlyHideTheXmlDoublesHeading) {
    auto match = reporttest::DualMatch();
    GetMainOptions().sandvb = true;
    const std::string xml = Report(WriteBoxScore, *match, ReportForm::kXml);
    EXPECT_NE(xml.find("Singles competition"), std::string::npos);
    EXPECT_EQ(xml.find("Doubles competition"), std::string::npos);
    // Only the heading is gone: the doubles lines themselves are still in the report.
    EXPECT_NE(xml.find("text=\"1. #4 Smith, John/O'Neil, Pat (NSU) def."), std::string::npos);
    EXPECT_NE(Report(WriteBoxScore, *match, ReportForm::kMarkup).find(" Doubles competition "), std::string::npos);
    // The match's own flags choose the sections, whatever the boxes say.
    GetMainOptions().sandvb = false;
    GetMainOptions().squash = true;
    auto beach = reporttest::BeachMatch();
    const std::string markup = Report(WriteBoxScore, *beach, ReportForm::kMarkup);
    EXPECT_EQ(markup.find("Singles competition"), std::string::npos);
    EXPECT_NE(markup.find("Doubles competition"), std::string::npos);
    EXPECT_NE(markup.find("Beach Volleyball Match Results"), std::string::npos);
}

// Lines written into an open file, as the season box scores embed them.
struct BlockRun {
    std::string bytes;
    // The number the writer returns: the lines written and, in report XML and HTML, the headings
    // as well.
    int count;
};

// The options are read at the time of the call, so tests set the venue flags first. The flush has
// to come before Text, as stdio may still hold part of the output.
BlockRun Block(MoxtnGame& match, bool html) {
    XmlTextBuffer buffer;
    const int count = WriteMatchResultsBlock(GetMainOptions(), match, buffer.file(), html);
    std::fflush(buffer.file());
    return {buffer.Text(), count};
}

TEST_F(BoxScoreTest, ResultBlockCountsHeadingsInXmlAndHtmlOnly) {
    auto match = reporttest::DualMatch();
    // Three singles and two doubles lines.
    for (int i = 3; i < 10; ++i) SetField(match->singles[i].uni[0], "");
    // Blanking the number of side 0 alone is enough to take a line out of the block.
    for (int i = 2; i < 6; ++i) SetField(match->doubles[i].uni[0], "");

    UseForm(ReportForm::kMarkup);
    BlockRun markup = Block(*match, false);
    // The heading is in the text but not in the count: three singles and two doubles lines make 5.
    EXPECT_EQ(markup.count, 5);
    EXPECT_EQ(markup.bytes.rfind("<bold>\n<rev>\n Singles competition \n</rev>\n</bold>\n1. ", 0), 0u) << markup.bytes;

    BlockRun html = Block(*match, true);
    // The same five lines plus two headings. The html argument decides here, although the form in
    // use is still markup.
    EXPECT_EQ(html.count, 7);
    // In HTML the names are page text: escaped, code page bytes as
    // character references.
    EXPECT_EQ(html.bytes,
              "<i>Singles competition</i><br>\n"
              "1. #3 B&#233;la Kov&#225;cs (CAFE) def. #15 Smith, John (NSU) 6-4, 3-6, 7-6 (7-5)<br>\n"
              "2. O&#39;Neil, Pat (NSU) def. Ann Lee (CAFE), by default<br>\n"
              "3. Kim Park (CAFE) def. Doe, Jane (NSU), by forfeit<br>\n"
              "<i>Doubles competition</i><br>\n"
              "1. #4 Smith, John/O&#39;Neil, Pat (NSU) def. B&#233;la Kov&#225;cs/Ann Lee (CAFE) 8-6<br>\n"
              "2. Kim Park/Tom Ode (CAFE) def. Doe, Jane/Ray, Al (NSU) 8-4<br>\n");
}

// Unlike the full box score, the block takes its sections from the venue flags in the options, not
// from those of the match: the same dual match gives only doubles, then only singles.
TEST_F(BoxScoreTest, ResultBlockSectionsFollowTheVenueBoxes) {
    auto match = reporttest::DualMatch();
    UseForm(ReportForm::kXml);
    GetMainOptions().sandvb = true;
    BlockRun beach = Block(*match, false);
    // No singles, and no doubles heading in report XML.
    EXPECT_EQ(beach.bytes.find("competition"), std::string::npos);
    EXPECT_EQ(beach.count, 5);
    GetMainOptions().sandvb = false;
    GetMainOptions().squash = true;
    BlockRun squash = Block(*match, true);
    EXPECT_EQ(squash.bytes.find("Doubles"), std::string::npos);
    // One heading and nine singles lines.
    EXPECT_EQ(squash.count, 1 + 9);
    UseForm(ReportForm::kMarkup);
    GetMainOptions().squash = false;
    GetMainOptions().sandvb = true;
    // Markup writes the doubles heading whatever the boxes say.
    EXPECT_NE(Block(*match, false).bytes.find(" Doubles competition "), std::string::npos);
}

}  // namespace
