// The tournament result grids as text: set cells typed and shown, the
// round trip between grids and lines, Tab moves, the line operations, fills
// from the roster lists, the headings generator, and the roster tab's
// lists and carried changes.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/TourGrids.h"
#include "match/TourRoster.h"
#include "tests/match/MatchBuilders.h"

namespace {

std::unique_ptr<MoxtnGame> Tournament() {
    auto g = std::make_unique<MoxtnGame>();
    g->tournament = 1;
    return g;
}

// Singles line: round, teams, players, sets (visitor, home) with ties.
void SinglesLine(MoxtnGame& g, int line, const char* round, const char* team0, const char* name0, const char* team1,
                 const char* name1) {
    SinglesLineRecord& l = g.singles[line];
    SetField(l.asflight, round);
    SetField(l.teamId[0], team0);
    SetField(l.teamId[1], team1);
    SetField(l.name[0], name0);
    SetField(l.name[1], name1);
}

// Types the texts into one row of the grid, from column 0 on.
void TypeRow(TourGridText& grid, int row, const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c) grid.SetCell(static_cast<int>(c), row, cells[c]);
}

std::vector<std::string> RowText(const TourGridText& grid, int row) {
    std::vector<std::string> out;
    for (int c = 0; c < grid.Columns(); ++c) out.push_back(grid.Cell(c, row));
    return out;
}

}  // namespace

TEST(TourSetCell, TypedTextGivesGamesAndTieBreak) {
    struct Case {
        const char* typed;
        TourSetScore want;
        bool refused = false;
    };
    const std::optional<TourSetScore> kRefused;
    const Case cases[] = {
        {"6", {6, 0}},
        {"6-4", {6, 4}},
        {"6/4", {6, 4}},
        {"6,4", {6, 4}},
        {"6.4", {6, 4}},
        {"6 4", {6, 4}},
        {"7(10)", {7, 10}},
        {"7 (5)", {7, 5}},
        {"  7 (5)  ", {7, 5}},
        {"WD", {99, 0}},
        {"Wd", {99, 0}},
        {"wf", {98, 0}},
        {"ww", {97, 0}},
        {"wr", {96, 0}},
        {" UF ", {95, 0}},
        {"", {0, 0}},
        {"x", {0, 0}},
        {"6-", {6, 0}},
        {"6-4-2", {6, 4}},
        // "(" is preferred to "-" wherever it stands.
        {"6-4(3)", {6, 3}},
        // "/" is preferred to "-": the games are read from "6-4".
        {"6-4/2", {6, 2}},
        {"wdx", {0, 0}},
        {"\t6\t", {6, 0}},
        // A code keeps the tie-break after it, in every form a number does;
        // a code's value typed as a number is that code.
        {"wr (5)", {96, 5}},
        {"WR(5)", {96, 5}},
        {"wr-5", {96, 5}},
        {"wr/5", {96, 5}},
        {"wr 5", {96, 5}},
        {"uf,3", {95, 3}},
        {"wd.2", {99, 2}},
        {"99(5)", {99, 5}},
        {"96/5", {96, 5}},
        {"97 (10)", {97, 10}},
        {"wr x(5)", {0, 5}},
        // A "-" opening the text is the sign of the games: negative games
        // are refused, whatever follows them.
        {"-5(0)", {}, true},
        {"-5", {}, true},
        {"-4", {}, true},
        {" -1 (3)", {}, true},
        {"-5-3", {}, true},
        {"-99999999999", {}, true},
        {"-0", {0, 0}},
        {"--5", {0, 5}},
        {"- 5", {0, 5}},
        {"6(-3)", {6, -3}},
        {"+7(2)", {7, 2}},
        // Beyond the int range a number is held at its limit.
        {"99999999999", {INT_MAX, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ParseTourSetCell(c.typed), c.refused ? kRefused : std::optional<TourSetScore>(c.want));
    }
    // A cell of any length is parsed without harm.
    EXPECT_EQ(ParseTourSetCell(std::string(100000, '9') + "-" + std::string(5000, '1'))->games != 0, true);
    EXPECT_EQ(ParseTourSetCell(std::string(100000, ' ')), (TourSetScore{0, 0}));
    EXPECT_EQ(ParseTourSetCell("-" + std::string(100000, '9')), kRefused);
}

// What a set cell shows reads back as what it was shown from: every games
// value from 0 to 99 (each code among them) with and without a tie-break,
// beside the other side's games, one side's 0 included. A set both sides
// left at 0 is not played and shows nothing, its tie-break dropped.
TEST(TourSetCell, WhatACellShowsReadsBackAsWhatItWasShownFrom) {
    for (int games = 0; games <= 99; ++games)
        for (const int other : {0, 6, 96})
            for (const int ties : {0, 5, 10, -3}) {
                const std::string shown = TourSetCellText(games, other, ties);
                SCOPED_TRACE(std::to_string(games) + "-" + std::to_string(other) + " (" + std::to_string(ties) +
                             "): '" + shown + "'");
                const TourSetScore stored = games == 0 && other == 0 ? TourSetScore{0, 0} : TourSetScore{games, ties};
                EXPECT_EQ(ParseTourSetCell(shown), stored);
            }
    // Negative games, as a file may hold them, show as a text that is
    // refused rather than read as a tie-break.
    EXPECT_EQ(TourSetCellText(-5, 6, 0), "-5");
    EXPECT_EQ(ParseTourSetCell(TourSetCellText(-5, 6, 0)), std::nullopt);
    EXPECT_EQ(ParseTourSetCell(TourSetCellText(-5, 6, 3)), std::nullopt);
}

// A tournament's sets as a match file may hold them (each games value from 0
// to 99, each code, with and without a tie-break, on either side), shown in
// the grids and stored again, are unchanged, in singles and doubles alike.
TEST(TourGrid, StoredSetsShownAndStoredAgainAreUnchanged) {
    auto g = Tournament();
    for (int games = 0; games <= 99; ++games)
        for (int withTies = 0; withTies <= 1; ++withTies) {
            const int line = games + 100 * withTies;
            SinglesLineRecord& s = g->singles[line];
            // The code or games in set 1 on side 0 and in set 3 on side 1,
            // beside a score of the other side; set 2 beside a 0 (a set not
            // played when both are 0, which keeps no tie-break).
            s.sets[0][0] = games;
            s.sets[1][0] = 3;
            s.sets[0][1] = games;
            s.sets[1][2] = games;
            s.sets[0][2] = 6;
            s.sets[0][3] = 7;
            s.sets[1][3] = 6;
            if (withTies) {
                s.ties[0][0] = 5;
                s.ties[0][1] = games != 0 ? 9 : 0;
                s.ties[1][2] = 12;
                s.ties[1][3] = 4;
            }
            if (line < kDoublesLines) {
                DoublesLineRecord& d = g->doubles[line];
                matchtest::Sets(d.sets, {{games, 4}, {2, games}, {games, games}});
                if (withTies) d.ties[0][0] = d.ties[1][1] = d.ties[1][2] = games != 0 ? 7 : 0;
            }
        }
    TourGridText singles(false);
    TourGridText doubles(true);
    SinglesToTourGrid(*g, singles);
    DoublesToTourGrid(*g, doubles);
    EXPECT_EQ(RefusedTourSetCell(singles), std::nullopt);
    EXPECT_EQ(RefusedTourSetCell(doubles), std::nullopt);
    auto back = Tournament();
    TourGridToSingles(singles, *back);
    TourGridToDoubles(doubles, *back);
    for (int i = 0; i < kSinglesLines; ++i) {
        SCOPED_TRACE("singles line " + std::to_string(i) + ": " + singles.Cell(3, LineFirstRow(i)));
        EXPECT_EQ(std::memcmp(g->singles[i].sets, back->singles[i].sets, sizeof g->singles[i].sets), 0);
        EXPECT_EQ(std::memcmp(g->singles[i].ties, back->singles[i].ties, sizeof g->singles[i].ties), 0);
    }
    for (int i = 0; i < kDoublesLines; ++i) {
        SCOPED_TRACE("doubles line " + std::to_string(i));
        EXPECT_EQ(std::memcmp(g->doubles[i].sets, back->doubles[i].sets, sizeof g->doubles[i].sets), 0);
        EXPECT_EQ(std::memcmp(g->doubles[i].ties, back->doubles[i].ties, sizeof g->doubles[i].ties), 0);
    }
    // The retirement with a tie-break the report found lost: "wr (5)".
    EXPECT_EQ(singles.Cell(3, LineFirstRow(196)), "wr (5)");
    EXPECT_EQ(back->singles[196].sets[0][0], 96);
    EXPECT_EQ(back->singles[196].ties[0][0], 5);
}

// Typed forms of a code with a tie-break keep both; negative games are the
// first cell the grid refuses, and the message says what a cell takes.
TEST(TourGrid, TypedCodesKeepTheirTieBreakAndNegativeGamesAreRefused) {
    auto g = Tournament();
    TourGridText grid(false);
    TypeRow(grid, 1, {"1", "ABC", "Jane Doe", "99(5)", "96/5", "wr (3)", "6", ""});
    TypeRow(grid, 2, {"", "XYZ", "Ann Roe", "0", "2", "4", "-5(0)", "-2"});
    EXPECT_EQ(RefusedTourSetCell(grid), (GridCell{6, 2}));
    grid.SetCell(6, 2, "5(0)");
    EXPECT_EQ(RefusedTourSetCell(grid), (GridCell{7, 2}));
    grid.SetCell(7, 2, "");
    // A tie-break typed into a set neither side played is not kept: the
    // cell shows nothing after the store.
    grid.SetCell(7, 1, "0 (4)");
    ASSERT_EQ(RefusedTourSetCell(grid), std::nullopt);
    TourGridToSingles(grid, *g);
    EXPECT_EQ(g->singles[0].ties[0][4], 0);
    TourGridText shown(false);
    SinglesToTourGrid(*g, shown);
    EXPECT_EQ(RowText(shown, 1),
              (std::vector<std::string>{"1", "ABC", "Jane Doe", "wd (5)", "wr (5)", "wr (3)", "6", "", "", ""}));
    EXPECT_EQ(RowText(shown, 2), (std::vector<std::string>{"", "XYZ", "Ann Roe", "0", "2", "4", "5", "", "", ""}));
    TourGridText doubles(true);
    doubles.SetCell(6, 4, "-1");
    EXPECT_EQ(RefusedTourSetCell(doubles), (GridCell{6, 4}));
    EXPECT_EQ(SetCellRefusalText("-5(0)", SetCellGrid::kTournamentGrid),
              "A set cell takes the games of one side in that set (a whole number, 0 or more) or a code (wf, wd, ww, "
              "wr, uf), either followed by the tie-break points in parentheses if the set had one, as 7 (5) or wr "
              "(5); '-5(0)' is neither.");
}

TEST(TourSetCell, ShownText) {
    struct Case {
        int games, other, ties;
        const char* want;
    };
    const Case cases[] = {{0, 0, 0, ""},      {0, 0, 5, ""},    {6, 4, 0, "6"},    {0, 6, 0, "0"},
                          {7, 6, 5, "7 (5)"}, {99, 0, 0, "wd"}, {95, 95, 0, "uf"}, {96, 3, 0, "wr"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(TourSetCellText(c.games, c.other, c.ties), c.want);
    }
}

TEST(TourGrid, RowsLinesAndHalves) {
    const TourGridText singles(false);
    const TourGridText doubles(true);
    EXPECT_EQ(singles.Rows(), 401);
    EXPECT_EQ(singles.Columns(), 10);
    EXPECT_EQ(singles.Lines(), 200);
    EXPECT_EQ(doubles.Rows(), 301);
    EXPECT_EQ(doubles.Columns(), 9);
    EXPECT_EQ(doubles.Lines(), 150);
    EXPECT_EQ(singles.Cell(2, 0), "Singles Players");
    EXPECT_EQ(doubles.Cell(8, 0), "R.Rank");
    struct Case {
        int row, line, half;
    };
    for (const Case& c : {Case{0, 0, -1}, Case{1, 0, 0}, Case{2, 0, 1}, Case{3, 1, 0}, Case{400, 199, 1}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(GridRowToLine(c.row), c.line);
        EXPECT_EQ(GridRowHalf(c.row), c.half);
    }
}

TEST(TourGrid, TypedSinglesStoreAndShowInNormalForm) {
    auto g = Tournament();
    TourGridText grid(false);
    TypeRow(grid, 1, {"  quarterfinal  ", "abc", "Jane Doe", "6-4", "WD", "7(10)", "", "", "#5", "12"});
    TypeRow(grid, 2, {"", "xyz12345678", "A name longer than twenty chars", "3", "", "6 4", "", "", "0", ""});
    // Text in a second row's round cell is never stored.
    grid.SetCell(0, 4, "ignored");
    TourGridToSingles(grid, *g);

    const SinglesLineRecord& l = g->singles[0];
    // Cut to 8 characters first, then trimmed.
    EXPECT_EQ(FieldText(l.asflight), "quarte");
    EXPECT_EQ(FieldText(l.teamId[0]), "ABC");
    EXPECT_EQ(FieldText(l.teamId[1]), "XYZ12345");
    EXPECT_EQ(FieldText(l.name[0]), "Jane Doe");
    EXPECT_EQ(FieldText(l.name[1]), "A name longer than t");
    EXPECT_EQ(l.sets[0][0], 6);
    EXPECT_EQ(l.ties[0][0], 4);
    EXPECT_EQ(l.sets[0][1], 99);
    EXPECT_EQ(l.sets[0][2], 7);
    EXPECT_EQ(l.ties[0][2], 10);
    EXPECT_EQ(l.sets[1][0], 3);
    EXPECT_EQ(l.sets[1][2], 6);
    EXPECT_EQ(l.ties[1][2], 4);
    EXPECT_EQ(l.natRank[0], 0);
    EXPECT_EQ(l.regRank[0], 12);
    EXPECT_EQ(FieldText(g->singles[1].asflight), "");

    TourGridText shown(false);
    SinglesToTourGrid(*g, shown);
    EXPECT_EQ(RowText(shown, 1),
              (std::vector<std::string>{"quarte", "ABC", "Jane Doe", "6 (4)", "wd", "7 (10)", "", "", "", "12"}));
    // Side 1 typed nothing in set 2: it shows 0 beside the other side's code.
    EXPECT_EQ(RowText(shown, 2),
              (std::vector<std::string>{"", "XYZ12345", "A name longer than t", "3", "0", "6 (4)", "", "", "", ""}));
    EXPECT_EQ(shown.Cell(0, 4), "");
}

TEST(TourGrid, RoundTripKeepsWhatTheGridShowsAndDropsTheRest) {
    auto g = Tournament();
    SinglesLine(*g, 0, "-", "", "Flight A", "", "Main draw");
    SinglesLine(*g, 1, "R16", "ABC", "Jane Doe", "XYZ", "Ann Roe");
    matchtest::Sets(g->singles[1].sets, {{6, 4}, {3, 6}, {7, 6}});
    g->singles[1].ties[0][2] = 5;
    g->singles[1].natRank[1] = 40;
    SetField(g->singles[1].info[0], "hidden info");
    SetField(g->singles[1].touropp, "hidden");
    SetField(g->singles[1].uni[0], "12");
    g->singles[1].order = 3;
    SinglesLine(*g, 199, "FI", "ABC", "Last", "XYZ", "Line");
    DoublesLineRecord& d = g->doubles[149];
    SetField(d.asflight, "SF");
    SetField(d.teamId[0], "ABC");
    SetField(d.name[0], "One");
    SetField(d.name[1], "Two");
    SetField(d.teamId[1], "XYZ");
    SetField(d.name[2], "Three");
    SetField(d.name[3], "Four");
    matchtest::Sets(d.sets, {{8, 6}, {0, 0}, {1, 0}, {6, 3}, {6, 2}});
    d.regRank[0] = 9;

    TourGridText singles(false);
    TourGridText doubles(true);
    SinglesToTourGrid(*g, singles);
    DoublesToTourGrid(*g, doubles);
    EXPECT_EQ(doubles.Cell(3, 300), "Four");
    EXPECT_EQ(doubles.Cell(8, 299), "9");
    auto back = Tournament();
    TourGridToSingles(singles, *back);
    TourGridToDoubles(doubles, *back);

    // What the grids do not show is gone: info, touropp, unis, order and the
    // doubles sets 4 and 5.
    SetField(g->singles[1].info[0], "");
    SetField(g->singles[1].touropp, "");
    SetField(g->singles[1].uni[0], "");
    g->singles[1].order = 0;
    g->doubles[149].sets[0][3] = g->doubles[149].sets[1][3] = 0;
    g->doubles[149].sets[0][4] = g->doubles[149].sets[1][4] = 0;
    for (int i = 0; i < kSinglesLines; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::memcmp(&g->singles[i], &back->singles[i], sizeof(SinglesLineRecord)), 0);
    }
    for (int i = 0; i < kDoublesLines; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::memcmp(&g->doubles[i], &back->doubles[i], sizeof(DoublesLineRecord)), 0);
    }
    // A second pass changes nothing.
    TourGridText again(false);
    SinglesToTourGrid(*back, again);
    for (int row = 0; row < singles.Rows(); ++row) ASSERT_EQ(RowText(again, row), RowText(singles, row)) << row;
}

TEST(TourGrid, TabMoves) {
    struct Case {
        GridCell from;
        bool backward;
        GridCell to;
    };
    const int rows = 401;
    const int columns = 10;
    const Case cases[] = {
        {{0, 1}, false, {1, 1}},  // round -> team, same row
        {{1, 1}, false, {1, 2}},  // first row -> second row, same column
        {{5, 3}, false, {5, 4}},   {{1, 2}, false, {2, 1}},  // second row -> next column of the first row
        {{9, 2}, false, {0, 3}},  // last column -> round of the next line
        {{9, 400}, false, {0, 1}},  // end of the grid -> round of line 0
        {{1, 2}, true, {1, 1}},  // second row -> first row
        {{1, 1}, true, {0, 1}},  // team -> round
        {{4, 3}, true, {3, 4}},  // -> previous column of the second row
        {{0, 3}, true, {9, 2}},  // round -> last column of the row above
        {{0, 1}, true, {9, 400}},  // round of line 0 -> the grid's last cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.column) + "," + std::to_string(c.from.row) + (c.backward ? " back" : ""));
        EXPECT_EQ(TourTabMove(c.from, c.backward, rows, columns), c.to);
    }
    // Doubles: the last column is 8 and the last row 300.
    EXPECT_EQ(TourTabMove({8, 300}, false, 301, 9), (GridCell{0, 1}));
    EXPECT_EQ(TourTabMove({0, 1}, true, 301, 9), (GridCell{8, 300}));
    // Tab forward visits every cell of a line once, then the next line.
    GridCell at{0, 1};
    std::vector<GridCell> seen;
    for (int i = 0; i < 19; ++i) seen.push_back(at = TourTabMove(at, false, rows, columns));
    EXPECT_EQ(seen.back(), (GridCell{0, 3}));
    EXPECT_EQ(TourSelectCell({0, 2}), (GridCell{1, 2}));
    EXPECT_EQ(TourSelectCell({0, 3}), (GridCell{0, 3}));
    EXPECT_FALSE(TourCellEditable(0, 2));
    EXPECT_FALSE(TourCellEditable(3, 0));
    EXPECT_TRUE(TourCellEditable(0, 1));
}

TEST(TourLines, InsertAndDelete) {
    auto g = Tournament();
    for (int i = 0; i < kSinglesLines; ++i) SetField(g->singles[i].asflight, std::to_string(i));
    DeleteTourLine(*g, false, 0);
    EXPECT_EQ(FieldText(g->singles[0].asflight), "1");
    EXPECT_EQ(FieldText(g->singles[198].asflight), "199");
    EXPECT_FALSE(LineHasData(g->singles[199]));

    InsertTourLine(*g, false, 5, true);
    EXPECT_EQ(FieldText(g->singles[4].asflight), "5");
    EXPECT_EQ(FieldText(g->singles[5].asflight), "-");
    EXPECT_EQ(FieldText(g->singles[5].name[0]), "<heading>");
    EXPECT_EQ(FieldText(g->singles[6].asflight), "6");
    EXPECT_EQ(FieldText(g->singles[199].asflight), "199");  // 198 moved down; old 199 was empty

    SetField(g->singles[199].asflight, "keep?");
    InsertTourLine(*g, false, 199, false);  // the last line is only emptied
    EXPECT_FALSE(LineHasData(g->singles[199]));
    EXPECT_EQ(FieldText(g->singles[198].asflight), "198");

    SetField(g->doubles[0].asflight, "A");
    SetField(g->doubles[149].asflight, "Z");
    InsertTourLine(*g, true, 0, true);
    EXPECT_EQ(FieldText(g->doubles[0].name[0]), "<heading>");
    EXPECT_EQ(FieldText(g->doubles[1].asflight), "A");
    DeleteTourLine(*g, true, 149);
    EXPECT_FALSE(LineHasData(g->doubles[149]));
    // Out of range does nothing.
    InsertTourLine(*g, true, 150, true);
    DeleteTourLine(*g, false, -1);
}

TEST(TourRosterEntries, GridEntriesAndTheirParts) {
    EXPECT_EQ(GridRosterEntry("ABC", "Jane Doe"), "ABC......Jane Doe");
    EXPECT_EQ(GridRosterEntry("ABCDEFGH", "Jo"), "ABCDEFGH.Jo");
    struct Case {
        const char* entry;
        const char* id;
        const char* name;
    };
    const Case cases[] = {{"ABC......Jane Doe", "ABC", "Jane Doe"},
                          {"ABCDEFGH.Jo", "ABCDEFGH", "Jo"},
                          {"ABC......", "ABC", ""},
                          {"AB", "AB", ""},
                          {"", "", ""},
                          {"ABC......  Spaced  ", "ABC", "Spaced"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(RosterEntryTeamId(c.entry), c.id);
        EXPECT_EQ(RosterEntryName(c.entry), c.name);
    }
    EXPECT_EQ(RosterEntryName("ABC......" + std::string(200, 'x')).size(), 99u);
}

TEST(TourRosterEntries, DoubleClickFillsAndMovesTheCursor) {
    TourGridText singles(false);
    RosterFill fill = FillFromRoster(singles, {5, 1}, "ABC......Jane Doe");
    EXPECT_TRUE(fill.filled);
    EXPECT_EQ(singles.Cell(1, 1), "ABC");
    EXPECT_EQ(singles.Cell(2, 1), "Jane Doe");
    EXPECT_EQ(fill.cursor, (GridCell{5, 2}));
    EXPECT_EQ(FillFromRoster(singles, {2, 400}, "X........Y").cursor, (GridCell{2, 400}));
    EXPECT_FALSE(FillFromRoster(singles, {2, 0}, "X........Y").filled);

    // Doubles: two entries in turn fill both players of the side and leave
    // the cursor on player 1 of the next row.
    TourGridText doubles(true);
    fill = FillFromRoster(doubles, {1, 3}, "ABC......One");
    EXPECT_EQ(fill.cursor, (GridCell{3, 3}));
    fill = FillFromRoster(doubles, fill.cursor, "ABC......Two");
    EXPECT_EQ(doubles.Cell(2, 3), "One");
    EXPECT_EQ(doubles.Cell(3, 3), "Two");
    EXPECT_EQ(doubles.Cell(1, 3), "ABC");
    EXPECT_EQ(fill.cursor, (GridCell{2, 4}));

    EXPECT_TRUE(DropFromRoster(doubles, 6, true, "XYZ......Three"));
    EXPECT_EQ(doubles.Cell(3, 6), "Three");
    EXPECT_EQ(doubles.Cell(2, 6), "");
    EXPECT_TRUE(DropFromRoster(singles, 7, true, "XYZ......Three"));
    EXPECT_EQ(singles.Cell(2, 7), "Three");
    EXPECT_FALSE(DropFromRoster(singles, 0, false, "XYZ......Three"));
    EXPECT_FALSE(DropFromRoster(singles, 401, false, "XYZ......Three"));
}

// A fill never writes into a heading line, from either of its rows: the
// player goes to the first row of the next result line (past further
// headings), and with no result line below, nothing is filled and the
// message says why. Result lines fill as before.
TEST(TourRosterEntries, AFillPassesOverHeadingLines) {
    // Lines: 0 a heading, 1 a result line, 2 and 3 headings, 4 a result
    // line, the last line a heading.
    auto grid = [](bool doubles) {
        TourGridText g(doubles);
        for (int line : {0, 2, 3, g.Lines() - 1}) {
            g.SetCell(kTourRoundColumn, LineFirstRow(line), "-");
            g.SetCell(kTourPlayerColumn, LineFirstRow(line), "Flight " + std::to_string(line));
            g.SetCell(kTourPlayerColumn, LineFirstRow(line) + 1, "Section " + std::to_string(line));
        }
        g.SetCell(kTourRoundColumn, LineFirstRow(1), "R16");
        g.SetCell(kTourRoundColumn, LineFirstRow(4), "QF");
        return g;
    };
    const struct {
        const char* what;
        bool doubles;
        GridCell cursor;
        int filledRow;  // 0: nothing filled
        int nameColumn;
        GridCell after;
    } cases[] = {
        {"singles, the heading's title row", false, {2, 1}, 3, 2, {2, 4}},
        {"singles, the heading's section row", false, {1, 2}, 3, 2, {1, 4}},
        {"singles, two headings in a row", false, {0, 5}, 9, 2, {0, 10}},
        {"singles, a result line", false, {2, 4}, 4, 2, {2, 5}},
        {"singles, the last line a heading", false, {2, 399}, 0, 0, {2, 399}},
        {"doubles, player 2 of a heading", true, {3, 2}, 3, 2, {3, 3}},
        {"doubles, two headings in a row", true, {2, 7}, 9, 2, {3, 9}},
        {"doubles, player 2 of a result line", true, {3, 4}, 4, 3, {2, 5}},
        {"doubles, the last line a heading", true, {1, 300}, 0, 0, {1, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TourGridText g = grid(c.doubles);
        const TourGridText before = g;
        const RosterFill fill = FillFromRoster(g, c.cursor, "ABC......Jane Doe");
        EXPECT_EQ(fill.filled, c.filledRow != 0);
        EXPECT_EQ(fill.cursor, c.after);
        for (int line : {0, 2, 3, g.Lines() - 1}) {
            SCOPED_TRACE(line);
            for (int row : {LineFirstRow(line), LineFirstRow(line) + 1})
                for (int column = 0; column < g.Columns(); ++column)
                    EXPECT_EQ(g.Cell(column, row), before.Cell(column, row));
        }
        if (c.filledRow == 0) {
            EXPECT_NE(fill.error, "");
            continue;
        }
        EXPECT_EQ(fill.error, "");
        EXPECT_EQ(g.Cell(kTourTeamColumn, c.filledRow), "ABC");
        EXPECT_EQ(g.Cell(c.nameColumn, c.filledRow), "Jane Doe");
    }
}

TEST(TourHeadings, TitleTemplate) {
    struct Case {
        const char* tmpl;
        int pass;
        const char* want;
    };
    const Case cases[] = {{"Singles flight No. {}", 2, "Singles flight No. 2"},
                          {"Flight {x} of 3", 1, "Flight 1 of 3"},
                          {"No braces", 4, "No braces"},
                          {"{", 1, "{"},
                          {"} before {", 1, "} before {"},
                          {"a{b}c{d}", 3, "a3c{d}"},
                          {"", 1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpl);
        EXPECT_EQ(FlightTitle(c.tmpl, c.pass), c.want);
    }
}

TEST(TourHeadings, TwoPassesOfTwoSections) {
    TourGridText grid(false);
    grid.SetCell(5, 30, "old result");
    HeadingsLayout layout;
    layout.repeats = "2";
    layout.sections = {{"A", "3", "R16"}, {"", "9", "XX"}, {"B", "1", "QF"}};
    GenerateHeadings(layout, grid);
    // line: round, player cell of the first row, player cell of the second
    struct Want {
        const char* round;
        const char* title;
        const char* section;
    };
    const Want want[] = {{"-", "Singles flight No. 1", "A"},
                         {"R16", "", ""},
                         {"R16", "", ""},
                         {"R16", "", ""},
                         {"-", "Singles flight No. 1", "B"},
                         {"QF", "", ""},
                         {"-", "Singles flight No. 2", "A"},
                         {"R16", "", ""},
                         {"R16", "", ""},
                         {"R16", "", ""},
                         {"-", "Singles flight No. 2", "B"},
                         {"QF", "", ""}};
    for (int line = 0; line < 12; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(grid.Cell(0, LineFirstRow(line)), want[line].round);
        EXPECT_EQ(grid.Cell(2, LineFirstRow(line)), want[line].title);
        EXPECT_EQ(grid.Cell(2, LineFirstRow(line) + 1), want[line].section);
    }
    for (int row = LineFirstRow(12); row < grid.Rows(); ++row)
        for (int c = 0; c < grid.Columns(); ++c) ASSERT_EQ(grid.Cell(c, row), "") << row << "," << c;
    EXPECT_EQ(grid.Cell(2, 0), "Singles Players");
    EXPECT_TRUE(IsHeadingRow(grid, 2));
    EXPECT_FALSE(IsHeadingRow(grid, 3));
}

TEST(TourHeadings, OverflowStopsBeforeTheLastLine) {
    struct Case {
        bool doubles;
        const char* repeats;
        const char* matches;
        int lastFilled;
    };
    // 250 lines asked (one heading and 249 matches); bad numbers count as 1.
    // The abbreviation is cut to 4 characters, then trimmed.
    const Case cases[] = {
        {false, "1", "249", 198}, {true, "1", "249", 148}, {false, "x", "none", 1}, {false, "0", "-3", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.repeats) + "/" + c.matches);
        TourGridText grid(c.doubles);
        HeadingsLayout layout;
        layout.repeats = c.repeats;
        layout.sections = {{"Main", c.matches, "  Round64  "}};
        GenerateHeadings(layout, grid);
        EXPECT_EQ(grid.Cell(0, 1), "-");
        EXPECT_EQ(grid.Cell(0, LineFirstRow(c.lastFilled)), "Ro");
        EXPECT_EQ(grid.Cell(0, LineFirstRow(c.lastFilled + 1)), "");
        EXPECT_EQ(grid.Cell(0, LineFirstRow(grid.Lines() - 1)), "");
    }
}

TEST(TourRosterTab, ListsAndSelection) {
    auto g = Tournament();
    g->AddTourTeam({"ZED", "Zed College"});
    g->AddTourTeam({"ABC", "Abc State"});
    g->AddTourPlayer("ZED", "Zeller, Zoe");
    g->AddTourPlayer("ABC", "Adams, Amy");
    g->AddTourPlayer("ABC", "Baker, Bea");
    g->SortTourTeams();
    const std::vector<std::string> teams = TourTeamEntries(*g);
    EXPECT_EQ(teams, (std::vector<std::string>{"ABC      Abc State", "ZED      Zed College"}));
    EXPECT_EQ(TourListEntryId(teams[1]), "ZED");
    EXPECT_EQ(TourListEntryName(teams[1]), "Zed College");
    EXPECT_EQ(TourTeamSelection(teams, ""), 0);
    EXPECT_EQ(TourTeamSelection(teams, "ZED  "), 1);
    EXPECT_EQ(TourTeamSelection(teams, "NONE"), -1);
    EXPECT_EQ(TourTeamSelection({}, ""), -1);
    EXPECT_EQ(CountTourTeamPlayers(*g, "ABC"), 2);

    g->SortTourPlayersByName();
    EXPECT_EQ(TourPlayerEntries(*g),
              (std::vector<std::string>{"ABC      Adams, Amy", "ABC      Baker, Bea", "ZED      Zeller, Zoe"}));
    EXPECT_EQ(TourGridRosterEntries(*g)[2], "ZED......Zeller, Zoe");

    // The roster file's players not yet in the tournament, then those that are.
    const std::vector<std::string> fileNames{"Baker, Bea", "", "Cole, Cy", "ADAMS,AMY"};
    EXPECT_EQ(TourTeamRosterNames(*g, "ABC", fileNames),
              (std::vector<std::string>{"Cole, Cy", "Adams, Amy", "Baker, Bea"}));
}

TEST(TourRosterTab, TeamIdAndPlayerNameReachTheLines) {
    auto g = Tournament();
    g->AddTourTeam({"OLD", "Old name"});
    g->AddTourTeam({"KEEP", "Kept"});
    g->AddTourPlayer("OLD", "Doe, Jane");
    SinglesLine(*g, 0, "1", "OLD", "Doe, Jane", "KEEP", "Doe, Jane");
    SinglesLine(*g, 199, "1", "KEEP", "Roe", "OLD", "Doe, Jane ");
    SetField(g->doubles[3].teamId[1], "OLD");
    SetField(g->doubles[3].name[3], "Doe, Jane");
    SetField(g->doubles[3].teamId[0], "KEEP");
    SetField(g->doubles[3].name[0], "Doe, Jane");
    SetField(g->doubles[4].teamId[0], "OLD");
    SetField(g->doubles[4].name[1], "DOE,JANE");  // the same player, spelled otherwise

    RenameTourPlayerInLines(*g, "OLD", "Doe, Jane", "Doe, Janet");
    EXPECT_EQ(FieldText(g->singles[0].name[0]), "Doe, Janet");
    EXPECT_EQ(FieldText(g->singles[0].name[1]), "Doe, Jane");  // the other team's player
    EXPECT_EQ(FieldText(g->singles[199].name[1]), "Doe, Janet");
    EXPECT_EQ(FieldText(g->doubles[3].name[3]), "Doe, Janet");
    EXPECT_EQ(FieldText(g->doubles[3].name[0]), "Doe, Jane");
    EXPECT_EQ(FieldText(g->doubles[4].name[1]), "DOE,JANE");  // only the name as typed changes

    EXPECT_TRUE(ChangeTourTeam(*g, "OLD", "NEW", "New name"));
    EXPECT_EQ(g->FindTourTeam("OLD"), nullptr);
    ASSERT_NE(g->FindTourTeam("NEW"), nullptr);
    EXPECT_EQ(FieldText(g->FindTourTeam("NEW")->name), "New name");
    EXPECT_EQ(FieldText(g->tourPlayers[0].teamId), "NEW");
    EXPECT_EQ(FieldText(g->singles[0].teamId[0]), "NEW");
    EXPECT_EQ(FieldText(g->singles[199].teamId[1]), "NEW");
    EXPECT_EQ(FieldText(g->doubles[3].teamId[1]), "NEW");
    EXPECT_EQ(FieldText(g->doubles[3].teamId[0]), "KEEP");
    EXPECT_FALSE(ChangeTourTeam(*g, "", "X", "Y"));
    EXPECT_FALSE(ChangeTourTeam(*g, "NONE", "X", "Y"));
}
