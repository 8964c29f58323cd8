// What the season editors take of a typed won-lost text: the scan of a cell
// or record edit, which texts are refused and how the refusal names the
// record, and the first refused text of a whole form.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "stats/SeasonEditing.h"

namespace {

struct Counts {
    int won, lost, tied;
};

}  // namespace

// A text is scanned as "%d-%d-%d", each count 0 when missing and the scan
// ending at the first text it cannot take; a count read that is negative or
// beyond the range of an int refuses the whole text, so nothing wraps and
// no text gives fewer than 0 matches.
TEST(SeasonEditorCounts, TypedTextsGiveTheirCountsOrAreRefused) {
    struct Case {
        const char* typed;
        std::optional<Counts> want;  // nothing: refused
    };
    const std::optional<Counts> kRefused;
    const Case cases[] = {
        {"5-2", Counts{5, 2, 0}},
        {"5-2-1", Counts{5, 2, 1}},
        {"7", Counts{7, 0, 0}},
        {"", Counts{0, 0, 0}},
        {"x", Counts{0, 0, 0}},
        {"5-2x", Counts{5, 2, 0}},
        {"12-10-1 and more", Counts{12, 10, 1}},
        {"\t5-2", Counts{5, 2, 0}},
        {" 3 - 2", Counts{3, 0, 0}},  // a blank before "-" ends the scan
        {"3- 2", Counts{3, 2, 0}},  // a count may start with blanks
        {"3-+2", Counts{3, 2, 0}},
        {"-0-1", Counts{0, 1, 0}},
        {"2147483647-0-2147483647", Counts{INT_MAX, 0, INT_MAX}},
        {"0005-02", Counts{5, 2, 0}},
        {"5-2-1-9", Counts{5, 2, 1}},
        {"-3-2", kRefused},
        {"5--2", kRefused},
        {"5-2--1", kRefused},
        {"99999999999-1", kRefused},
        {"2147483648-0-0", kRefused},
        {"0-2147483648", kRefused},
        {"4-2-99999999999999999999999", kRefused},
        {"-2147483648-0", kRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.typed + "'");
        const std::optional<WltCount> read = ScanEditorWlt(c.typed);
        ASSERT_EQ(read.has_value(), c.want.has_value());
        if (!read) continue;
        EXPECT_EQ(read->won, c.want->won);
        EXPECT_EQ(read->lost, c.want->lost);
        EXPECT_EQ(read->tied, c.want->tied);
        // What a cell and a record edit show of them reads back the same.
        for (const std::string& shown : {EditorCellText(*read), EditorRecordText(*read)}) {
            const std::optional<WltCount> back = ScanEditorWlt(shown);
            ASSERT_TRUE(back.has_value()) << shown;
            EXPECT_EQ(back->won, read->won);
            EXPECT_EQ(back->lost, read->lost);
            EXPECT_EQ(back->tied, read->tied);
        }
    }
    // A text of any length is scanned without harm.
    EXPECT_FALSE(ScanEditorWlt(std::string(100000, '9')).has_value());
    EXPECT_TRUE(ScanEditorWlt(std::string(100000, ' ')).has_value());
}

// Every record of each editor is named in a refusal as the window shows it:
// the player and what the column counts, the team's records by what they
// count.
TEST(SeasonEditorCounts, ARefusalNamesTheRecord) {
    struct Case {
        EditorVenue venue;
        const char* heading;  // the column's heading, the first with it
        int nth;  // which column with that heading (the singles one first)
        const char* name;
    };
    const Case cases[] = {
        {EditorVenue::kTennis, "Singles", 0, "Jo Lee's singles record"},
        {EditorVenue::kTennis, "3", 0, "Jo Lee's singles record at position 3"},
        {EditorVenue::kTennis, "Tour", 0, "Jo Lee's singles record in tournaments"},
        {EditorVenue::kTennis, "Conf", 0, "Jo Lee's singles record in conference matches"},
        {EditorVenue::kTennis, "Doubles", 0, "Jo Lee's doubles record"},
        {EditorVenue::kTennis, "3", 1, "Jo Lee's doubles record at position 3"},
        {EditorVenue::kTennis, "Tour", 1, "Jo Lee's doubles record in tournaments"},
        {EditorVenue::kTennis, "Conf", 1, "Jo Lee's doubles record in conference matches"},
        {EditorVenue::kSquash, "Overall", 0, "Jo Lee's singles record"},
        {EditorVenue::kSquash, "9", 0, "Jo Lee's singles record at position 9"},
        {EditorVenue::kSquash, "Exh", 0, "Jo Lee's singles record at the exhibition position (Exh)"},
        {EditorVenue::kSandVb, "Ext", 0, "Jo Lee's doubles record at the extra position (Ext)"},
        {EditorVenue::kSandVb, "Conf", 0, "Jo Lee's doubles record in conference matches"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int seen = 0;
        bool found = false;
        for (const EditorColumn& column : SeasonEditorColumns(c.venue))
            if (column.heading == c.heading && seen++ == c.nth) {
                EXPECT_EQ(EditorCellName(column, "Jo Lee"), c.name);
                found = true;
            }
        EXPECT_TRUE(found);
    }
    std::vector<std::string> names;
    for (const EditorTeamRecord& r : kEditorTeamRecords) names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::string>{"The team's overall record", "The team's conference record",
                                               "The team's regional record", "The team's record at home",
                                               "The team's record away", "The team's record at neutral sites"}));
    EXPECT_EQ(EditorWltRefusalText("The team's record away", "-3-2"),
              "The team's record away is a won-lost record: the matches won, lost and tied, each a whole number "
              "from 0 to 2147483647, as 12-10 or 12-10-1; '-3-2' is not one.");
}

// The first refused text of a form: the team record edits in order, then
// the rows with a name, left to right; a row without a name is stored as
// nothing and never refused.
TEST(SeasonEditorCounts, TheFirstRefusedTextOfAForm) {
    const std::vector<EditorColumn> columns = SeasonEditorColumns(EditorVenue::kTennis);
    const std::size_t width = columns.size();
    std::vector<std::string> records(6, "1-0");
    std::vector<EditorRow> rows(4, EditorRow(width));
    rows[0][2] = "-1";  // no name: not refused
    rows[1][0] = "  ";
    rows[1][3] = "99999999999";
    rows[2][0] = "Jo Lee";
    rows[2][1] = "-9";  // a separator column: not refused
    rows[2][4] = "5-2";
    rows[2][14] = "2147483648-0";
    rows[2][16] = "-3-2";
    const auto refused = [&] { return RefusedEditorCount(EditorVenue::kTennis, records, rows); };

    ASSERT_TRUE(refused().has_value());
    EXPECT_EQ(refused()->record, -1);
    EXPECT_EQ(refused()->row, 2);
    EXPECT_EQ(refused()->column, 14);
    EXPECT_EQ(refused()->message, EditorWltRefusalText("Jo Lee's doubles record at position 2", "2147483648-0"));
    rows[2][14] = "2-0";
    EXPECT_EQ(refused()->column, 16);
    records[4] = "-1-5";
    EXPECT_EQ(refused()->record, 4);
    EXPECT_EQ(refused()->message, EditorWltRefusalText("The team's record away", "-1-5"));
    records[4] = "1-5";
    rows[2][16] = "";
    EXPECT_EQ(refused(), std::nullopt);
}
