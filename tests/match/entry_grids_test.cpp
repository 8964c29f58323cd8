// The line grids of the results entry as text: set cells, player cells,
// grid <-> line in both directions, Tab moves, selection, drops and the
// duplicate warnings.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "match/EntryGrids.h"
#include "platform/core/ScriptedDialogs.h"
#include "tests/match/MatchBuilders.h"

namespace {

using matchtest::Player;
using matchtest::Sets;

// Visitor line-up: 1 Smith, John; 2 Smart, Al; 3 Doe, Jane; 0 Zero Hero.
// Home line-up: 11 Ann Lee; 12 Kim Park; 13 Bo Brown; TM Team.
std::unique_ptr<MoxtnGame> LineupMatch() {
    // Entries 0 to 3 of each side are filled and those from 4 up stay free. Tests lean on that: a
    // uni new to the visitors lands in entry 4, and the home side counts four used entries.
    auto g = std::make_unique<MoxtnGame>();
    Player(*g, 0, 0, "1", "Smith, John");
    Player(*g, 0, 1, "2", "Smart, Al");
    Player(*g, 0, 2, "3", "Doe, Jane");
    Player(*g, 0, 3, "0", "Zero Hero");
    Player(*g, 1, 0, "11", "Ann Lee");
    Player(*g, 1, 1, "12", "Kim Park");
    Player(*g, 1, 2, "13", "Bo Brown");
    Player(*g, 1, 3, "TM", "Team");
    return g;
}

// The line-up of both sides as "uni|name" texts.
std::vector<std::string> Lineups(const MoxtnGame& g) {
    std::vector<std::string> out;
    // Side 0 is the visitor and side 1 is home. The inner loop runs up to and including
    // kLineupSize, so the entry behind the regular ones is compared too and a stray write there
    // would show up.
    for (int side = 0; side <= 1; ++side)
        for (int i = 0; i <= kLineupSize; ++i)
            out.push_back(std::string(FieldText(g.players[side][i].uni)) + "|" +
                          std::string(FieldText(g.players[side][i].name)));
    return out;
}

// The byte comparison covers the whole uni and sets arrays, so one helper serves singles (two
// unis) and doubles (four). Ties, info and order are left out, as a grid does not carry them.
template <int Players>
bool SameUnisAndSets(const LineRecord<Players>& a, const LineRecord<Players>& b) {
    return std::memcmp(a.uni, b.uni, sizeof a.uni) == 0 && std::memcmp(a.sets, b.sets, sizeof a.sets) == 0;
}

// An entry counts as used by its uni alone. One with uni "9" and no name still counts, which the
// test with the deleted name relies on.
int LineupUsed(const MoxtnGame& g, int side) {
    int n = 0;
    for (int i = 0; i < kLineupSize; ++i) n += FieldBlank(g.players[side][i].uni) ? 0 : 1;
    return n;
}

TEST(SetCells, TextOfStoredValues) {
    // The second number is the other side's value in the same set, and in this table it decides
    // the text only when the value is 0. Beside another 0 the set counts as not played and the
    // cell is empty; beside a 6 it is a lost set and shows "0".
    struct Case {
        int value, other;
        const char* text;
    } cases[] = {{99, 0, "wd"}, {98, 0, "wf"}, {97, 3, "ww"}, {96, 0, "wr"}, {95, 95, "uf"},
                 {0, 0, ""},    {0, 6, "0"},   {6, 0, "6"},   {7, 6, "7"},   {-1, 0, "-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " beside " + std::to_string(c.other));
        EXPECT_EQ(SetCellText(c.value, c.other), c.text);
    }
    // A value of the code band that is no code shows as its number.
    constexpr int noCode = matchtest::BandValueWithoutCode();
    EXPECT_EQ(SetCellText(noCode, 0), std::to_string(noCode));
}

// A set cell takes a number or a code whole, blanks around it aside; text
// of which a part would be lost (a tie-break, the other side's games, an
// exponent, letters) is refused and stores nothing of its own.
TEST(SetCells, ValueOfTypedText) {
    // The marker has to differ from every expected value in the table, or a refusal could pass for
    // a number that was read. It cannot be 0, because an empty or blank cell is accepted and reads
    // as 0.
    constexpr int kRefused = INT_MIN + 1;  // no value: the cell does not take the text
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"wd", 99},
                 {"WD", 99},
                 {"Wf", 98},
                 {"ww", 97},
                 {"wR", 96},
                 {"UF", 95},
                 {"wd ", 99},
                 {" uf", 95},
                 {"6", 6},
                 {" 7", 7},
                 {"7 ", 7},
                 {"-2", -2},
                 {"+4", 4},
                 {"06", 6},
                 {"99", 99},
                 {"", 0},
                 {"   ", 0},
                 {"2147483647", INT_MAX},
                 {"2147483648", kRefused},
                 {"99999999999", kRefused},
                 {"6(5)", kRefused},
                 {"8 (7)", kRefused},
                 {"7 (5)", kRefused},
                 {"6-4", kRefused},
                 {"7-5", kRefused},
                 {"6 4", kRefused},
                 {"6/4", kRefused},
                 {"6,4", kRefused},
                 {"6.", kRefused},
                 {"1e3", kRefused},
                 {"abc", kRefused},
                 {"wdx", kRefused},
                 {"w", kRefused},
                 {"-", kRefused},
                 {"+", kRefused},
                 {"- 6", kRefused}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // The optional keeps a refusal apart from a real 0: "" reads as 0, while "6(5)" reads as
        // nothing. Codes and numbers share one range, so "99" gives the same value as "wd". The
        // upper limit is that of int: 2147483647 is read and 2147483648 is refused.
        const std::optional<int> read = ReadSetCell(c.text);
        EXPECT_EQ(read.value_or(kRefused), c.value);
        // SetCellValue folds a refusal into 0, so its result alone cannot tell "abc" from an empty
        // cell. Whoever needs to know has to ask ReadSetCell or RefusedSetCell before storing.
        EXPECT_EQ(SetCellValue(c.text), read.value_or(0));
        LineGridText grid(kSinglesGridRows);
        // This is the one filled cell of a fresh grid, so the refusal found below can come from
        // nowhere else. It also shows that the empty set cells around it are accepted.
        grid.SetCell(kFirstSetColumn + 2, 2, c.text);
        EXPECT_EQ(RefusedSetCell(grid),
                  read ? std::nullopt : std::optional<GridCell>(GridCell{kFirstSetColumn + 2, 2}));
    }
}

// The first refused cell, row by row, of the rows a grid stores its sets
// from: a doubles pair's sets stand in its first row, the greyed second row
// is never looked at. The message says what the cell takes.
TEST(SetCells, TheFirstRefusedCellOfAGridAndWhatTheMessageSays) {
    LineGridText singles(kSinglesGridRows);
    singles.SetCell(0, 1, "HOME");  // the row label and the player are no set cells
    singles.SetCell(kPlayerColumn, 1, "? 6(5) ?");
    singles.SetCell(kFirstSetColumn + 1, 2, "6(5)");
    // This cell is further right than the refused one in row 2 but stands in row 1, so it must be
    // reported first. A search going column by column would return the other cell.
    singles.SetCell(kFirstSetColumn + 3, 1, "6-4");
    EXPECT_EQ(RefusedSetCell(singles), (GridCell{kFirstSetColumn + 3, 1}));

    LineGridText doubles(kDoublesGridRows);
    // Both texts would be refused in a row that is read. As rows 2 and 4 are skipped, the grid
    // counts as acceptable until row 3 gets "8 (7)" below.
    doubles.SetCell(kFirstSetColumn, 2, "x");
    doubles.SetCell(kFirstSetColumn, 4, "x");
    EXPECT_EQ(RefusedSetCell(doubles), std::nullopt);
    doubles.SetCell(kLastSetColumn, 3, "8 (7)");
    EXPECT_EQ(RefusedSetCell(doubles), (GridCell{kLastSetColumn, 3}));

    EXPECT_EQ(SetCellRefusalText("6(5)"),
              "A set cell takes the games of one side in that set (a whole number) or a code (wf, wd, ww, wr, uf); "
              "'6(5)' is neither.\r\rA tie-break is entered in the line's details (its \">>>\" button).");
}

// Cells are addressed as column, then row. The last argument of the setup blanks the "Players"
// heading. In the doubles layout a team name stands only beside the first row of its pair, in rows
// 1 and 3, and rows 2 and 4 have an empty label.
TEST(GridHeadings, SinglesAndDoublesLayouts) {
    LineGridText s(kSinglesGridRows);
    SetupSinglesGridText(s, 4, "HOME", "VIS", false);
    EXPECT_EQ(s.Cell(0, 0), "SINGLES 4");
    EXPECT_EQ(s.Cell(1, 0), "Players");
    EXPECT_EQ(s.Cell(2, 0), "1");
    EXPECT_EQ(s.Cell(6, 0), "5");
    EXPECT_EQ(s.Cell(0, 1), "HOME");
    EXPECT_EQ(s.Cell(0, 2), "VIS");
    // The same grid is set up a second time, so the setup has to overwrite "Players" with an empty
    // text. Skipping the cell would leave the old heading standing.
    SetupSinglesGridText(s, 4, "Home", "Visitor", true);
    EXPECT_EQ(s.Cell(1, 0), "");
    EXPECT_EQ(s.Cell(0, 1), "Home");

    LineGridText d(kDoublesGridRows);
    SetupDoublesGridText(d, 2, "Home", "Visitor", false);
    EXPECT_EQ(d.Cell(0, 0), "DOUBLES 2");
    EXPECT_EQ(d.Cell(1, 0), "Players");
    EXPECT_EQ(d.Cell(0, 1), "Home");
    EXPECT_EQ(d.Cell(0, 2), "");
    EXPECT_EQ(d.Cell(0, 3), "Visitor");
    EXPECT_EQ(d.Cell(0, 4), "");
    SetupDoublesGridText(d, 2, "Home", "Visitor", true);
    EXPECT_EQ(d.Cell(1, 0), "");
}

// A singles grid has columns 0 to 6 and rows 0 to 2, so row 3, column 7 and column -1 lie just
// outside. Writing there is dropped and reading there gives an empty text. Whether a grid is
// doubles follows from its row count.
TEST(GridText, CellsOutsideTheGridAreIgnored) {
    LineGridText s(kSinglesGridRows);
    s.SetCell(1, 3, "x");
    s.SetCell(7, 1, "x");
    s.SetCell(-1, 1, "x");
    EXPECT_EQ(s.Cell(1, 3), "");
    EXPECT_EQ(s.Cell(7, 1), "");
    EXPECT_FALSE(s.IsDoubles());
    EXPECT_TRUE(LineGridText(kDoublesGridRows).IsDoubles());
}

// ---- grid <-> line

TEST(SinglesGrid, LoadShowsNamesAndSetTexts) {
    auto g = LineupMatch();
    SinglesLineRecord& line = g->singles[3];
    // The record and the grid order the sides differently: index 0 is the visitor and is shown in
    // row 2, index 1 is home and is shown in row 1. Mixing them up would swap the players.
    SetField(line.uni[0], "2");
    SetField(line.uni[1], "12");
    // Each pair is visitor, then home. {6, 4} puts "6" in row 2 and "4" in row 1; {96, 0} shows
    // "wr" for the visitor and "0" for home, as a 0 beside a code is not blank; {0, 0} leaves both
    // cells empty.
    Sets(line.sets, {{6, 4}, {0, 6}, {96, 0}, {0, 0}, {95, 95}});
    LineGridText grid(kSinglesGridRows);
    LoadSinglesGrid(*g, 3, grid);
    const char* home[] = {"Kim Park", "4", "6", "0", "", "uf"};
    const char* visitor[] = {"Smart, Al", "6", "0", "wr", "", "uf"};
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE("column " + std::to_string(c + 1));
        EXPECT_EQ(grid.Cell(c + 1, 1), home[c]);
        EXPECT_EQ(grid.Cell(c + 1, 2), visitor[c]);
    }
}

TEST(SinglesGrid, StoreResolvesNamesAndCodes) {
    auto g = LineupMatch();
    LineGridText grid(kSinglesGridRows);
    // The first text is the player, the other five are the sets. "ann lee" must match in spite of
    // its case, "WD" is stored as 99, and the "x" in set 4 becomes 0 beside the visitor's 3,
    // because the store does not stop at text the set cells refuse.
    const char* home[] = {"ann lee", "WD", "6", "", "x", "uf"};
    const char* visitor[] = {"Smith, John", "0", "", "", "3", "95"};
    for (int c = 0; c < 6; ++c) {
        grid.SetCell(c + 1, 1, home[c]);
        grid.SetCell(c + 1, 2, visitor[c]);
    }
    SinglesLineRecord& line = g->singles[0];
    SetField(line.info[0], "(3-1)");
    line.ties[1][0] = 7;
    line.order = 2;
    StoreSinglesGrid(grid, *g, 0);
    EXPECT_EQ(std::string(FieldText(line.uni[1])), "11");
    EXPECT_EQ(std::string(FieldText(line.uni[0])), "1");
    const int wantHome[] = {99, 6, 0, 0, 95};
    const int wantVisitor[] = {0, 0, 0, 3, 95};
    for (int k = 0; k < kSetsPerLine; ++k) {
        SCOPED_TRACE("set " + std::to_string(k + 1));
        EXPECT_EQ(line.sets[1][k], wantHome[k]);
        EXPECT_EQ(line.sets[0][k], wantVisitor[k]);
    }
    // Only unis and sets are written.
    EXPECT_EQ(std::string(FieldText(line.info[0])), "(3-1)");
    EXPECT_EQ(line.ties[1][0], 7);
    EXPECT_EQ(line.order, 2);
}

// Grid texts typed by a user come back after a store and a load in their
// shown form: codes in lower case, a lone score beside a 0, blanks empty.
TEST(SinglesGrid, TypedGridSurvivesStoreAndLoad) {
    // What is shown can differ from what was typed, since it is rebuilt from the stored numbers.
    // "WD" beside a blank is stored as 99 and 0 and comes back as "wd" and "0"; "abc" beside a
    // blank is stored as 0 and 0 and comes back as two empty cells. A name that matches nobody
    // leaves the uni blank, so the player cell returns empty while its scores stay.
    struct Case {
        const char* label;
        const char* homeCells[6];
        const char* visitorCells[6];
        const char* homeShown[6];
        const char* visitorShown[6];
    } cases[] = {
        {"codes and scores",
         {"Ann Lee", "WD", "6", "7", "", ""},
         {"Doe, Jane", "", "", "6", "", ""},
         {"Ann Lee", "wd", "6", "7", "", ""},
         {"Doe, Jane", "0", "0", "6", "", ""}},
        {"retirement and unfinished",
         {"Bo Brown", "4", "", "uf", "", ""},
         {"Smart, Al", "6", "wr", "Uf", "", ""},
         {"Bo Brown", "4", "0", "uf", "", ""},
         {"Smart, Al", "6", "wr", "uf", "", ""}},
        {"unresolved players store nothing",
         {"? Nobody ?", "6", "6", "", "", ""},
         {"Nobody at all", "1", "2", "", "", ""},
         {"", "6", "6", "", "", ""},
         {"", "1", "2", "", "", ""}},
        {"text in a set cell is 0",
         {"", "abc", "", "", "", ""},
         {"", "", "", "", "", ""},
         {"", "", "", "", "", ""},
         {"", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto g = LineupMatch();
        LineGridText typed(kSinglesGridRows);
        for (int col = 0; col < 6; ++col) {
            typed.SetCell(col + 1, 1, c.homeCells[col]);
            typed.SetCell(col + 1, 2, c.visitorCells[col]);
        }
        StoreSinglesGrid(typed, *g, 5);
        // Loading into a second, empty grid makes sure that each text compared comes from the
        // record and is not left over from typing.
        LineGridText shown(kSinglesGridRows);
        LoadSinglesGrid(*g, 5, shown);
        for (int col = 0; col < 6; ++col) {
            SCOPED_TRACE("column " + std::to_string(col + 1));
            EXPECT_EQ(shown.Cell(col + 1, 1), c.homeShown[col]);
            EXPECT_EQ(shown.Cell(col + 1, 2), c.visitorShown[col]);
        }
    }
}

// Every line of a whole dual match goes to the grids and back unchanged.
TEST(LineGrids, WholeMatchRoundTrip) {
    auto g = matchtest::DualMatch();
    // The copy is taken before the first load because loading can itself change the game: a uni
    // missing from the line-up is given a free entry there.
    const auto before = std::make_unique<MoxtnGame>(*g);
    for (int i = 0; i < kSinglesFlights; ++i) {
        SCOPED_TRACE("singles " + std::to_string(i + 1));
        LineGridText grid(kSinglesGridRows);
        LoadSinglesGrid(*g, i, grid);
        // The stored values are wiped between load and store, so the line can only match again if
        // the grid carried everything. Without this a store that did nothing would pass.
        std::memset(g->singles[i].uni, 0, sizeof g->singles[i].uni);
        std::memset(g->singles[i].sets, 0, sizeof g->singles[i].sets);
        StoreSinglesGrid(grid, *g, i);
        EXPECT_TRUE(SameUnisAndSets(g->singles[i], before->singles[i]));
    }
    for (int i = 0; i < kDoublesFlights; ++i) {
        SCOPED_TRACE("doubles " + std::to_string(i + 1));
        LineGridText grid(kDoublesGridRows);
        LoadDoublesGrid(*g, i, grid);
        std::memset(g->doubles[i].uni, 0, sizeof g->doubles[i].uni);
        std::memset(g->doubles[i].sets, 0, sizeof g->doubles[i].sets);
        StoreDoublesGrid(grid, *g, i);
        EXPECT_TRUE(SameUnisAndSets(g->doubles[i], before->doubles[i]));
    }
    // The lines could match while players were added to the line-up on the way, so the line-up is
    // compared on its own.
    EXPECT_EQ(Lineups(*g), Lineups(*before));
}

TEST(DoublesGrid, RowsOfPlayersAndPairSets) {
    auto g = LineupMatch();
    DoublesLineRecord& line = g->doubles[1];
    // Unis 0 and 1 are the visiting pair and 2 and 3 the home pair, while the grid shows home on
    // top: rows 1 and 2 come from unis 2 and 3, rows 3 and 4 from unis 0 and 1. So "13" appears in
    // row 1 and "3" in row 3.
    const char* unis[4] = {"3", "1", "13", "11"};
    for (int p = 0; p < 4; ++p) SetField(line.uni[p], unis[p]);
    // The first number of each pair belongs to the visitors and goes to row 3, the second to the
    // home pair and goes to row 1. {0, 97} therefore gives "ww" in row 1 and "0" in row 3.
    Sets(line.sets, {{8, 6}, {0, 97}});
    LineGridText grid(kDoublesGridRows);
    LoadDoublesGrid(*g, 1, grid);
    EXPECT_EQ(grid.Cell(1, 1), "Bo Brown");
    EXPECT_EQ(grid.Cell(1, 2), "Ann Lee");
    EXPECT_EQ(grid.Cell(1, 3), "Doe, Jane");
    EXPECT_EQ(grid.Cell(1, 4), "Smith, John");
    EXPECT_EQ(grid.Cell(2, 1), "6");
    EXPECT_EQ(grid.Cell(3, 1), "ww");
    EXPECT_EQ(grid.Cell(2, 3), "8");
    EXPECT_EQ(grid.Cell(3, 3), "0");
    for (int c = 2; c <= 6; ++c) {
        EXPECT_EQ(grid.Cell(c, 2), "");
        EXPECT_EQ(grid.Cell(c, 4), "");
    }

    // Swapping the home pair and typing into the greyed rows: the rows 2 and
    // 4 set cells are never read.
    grid.SetCell(1, 1, "Ann Lee");
    // A beginning that fits one home player is enough for the store: "bo" leads to Bo Brown and
    // uni 13, without the cell having been resolved first.
    grid.SetCell(1, 2, "bo");
    grid.SetCell(2, 2, "9");
    grid.SetCell(2, 4, "9");
    StoreDoublesGrid(grid, *g, 1);
    EXPECT_EQ(std::string(FieldText(line.uni[2])), "11");
    EXPECT_EQ(std::string(FieldText(line.uni[3])), "13");
    EXPECT_EQ(line.sets[1][0], 6);
    EXPECT_EQ(line.sets[0][0], 8);
}

// A line without a uni on a side shows an empty cell and looks nothing up;
// an empty cell stores no player.
TEST(LineGrids, EmptyUniAndEmptyCellMeanNoPlayer) {
    {
        SCOPED_TRACE("full line-up with a team entry");
        auto g = std::make_unique<MoxtnGame>();
        // Every regular entry is taken, so there is no free one to hand out for the blank visitor
        // uni. The temporary strings behind c_str() live until the Player call ends, which is long
        // enough as long as Player does not keep the pointers.
        for (int side = 0; side <= 1; ++side)
            for (int i = 0; i < kLineupSize; ++i)
                Player(*g, side, i, i == 10 ? "TM" : std::to_string(i + 20).c_str(),
                       i == 10 ? "Team" : ("P" + std::to_string(i)).c_str());
        // Unis start at 20, so "21" is entry 1, named P1. Only the home side gets a player; the
        // visitor uni stays blank on purpose.
        SetField(g->singles[0].uni[1], "21");
        Sets(g->singles[0].sets, {{6, 3}});
        const auto before = std::make_unique<MoxtnGame>(*g);
        LineGridText grid(kSinglesGridRows);
        LoadSinglesGrid(*g, 0, grid);
        EXPECT_EQ(grid.Cell(1, 2), "");
        EXPECT_EQ(grid.Cell(1, 1), "P1");
        StoreSinglesGrid(grid, *g, 0);
        EXPECT_TRUE(FieldBlank(g->singles[0].uni[0]));
        EXPECT_EQ(Lineups(*g), Lineups(*before));
        // The sets hold 6-3 and home has a player, yet the two final scores must add up to 0: a
        // line without a visitor brings no point.
        g->ComputeStats();
        EXPECT_EQ(g->finalScore[0] + g->finalScore[1], 0);
    }
    {
        SCOPED_TRACE("an unnamed line-up entry and a free entry");
        auto g = LineupMatch();
        // The name of this entry is as empty as an empty cell. A lookup by name that did not sort
        // out blank cells first would find it and store uni 9 for a line without a player.
        Player(*g, 0, 4, "9", "");  // a player whose name was deleted
        LineGridText grid(kSinglesGridRows);
        LoadSinglesGrid(*g, 0, grid);
        EXPECT_EQ(grid.Cell(1, 1), "");
        EXPECT_EQ(grid.Cell(1, 2), "");
        grid.SetCell(1, 2, "   ");
        StoreSinglesGrid(grid, *g, 0);
        EXPECT_TRUE(FieldBlank(g->singles[0].uni[0]));
        EXPECT_TRUE(FieldBlank(g->singles[0].uni[1]));
        // The visitors have the four entries of the line-up plus uni 9, the home side has its
        // four. A higher count would mean that an empty cell had taken a free entry.
        EXPECT_EQ(LineupUsed(*g, 0), 5);
        EXPECT_EQ(LineupUsed(*g, 1), 4);
    }
    {
        SCOPED_TRACE("doubles");
        auto g = LineupMatch();
        SetField(g->doubles[0].uni[2], "11");
        LineGridText grid(kDoublesGridRows);
        LoadDoublesGrid(*g, 0, grid);
        EXPECT_EQ(grid.Cell(1, 1), "Ann Lee");
        for (int row = 2; row <= 4; ++row) EXPECT_EQ(grid.Cell(1, row), "");
        StoreDoublesGrid(grid, *g, 0);
        EXPECT_EQ(std::string(FieldText(g->doubles[0].uni[2])), "11");
        // Uni 2 is the first home player and is shown in row 1. The three others must come back
        // blank and not take over that player or any other.
        for (int p : {0, 1, 3}) EXPECT_TRUE(FieldBlank(g->doubles[0].uni[p]));
    }
}

// A uni that is not in the line-up takes a free entry, with no name.
TEST(LineGrids, UnknownUniTakesAFreeEntry) {
    auto g = LineupMatch();
    SetField(g->singles[0].uni[0], "77");
    LineGridText grid(kSinglesGridRows);
    LoadSinglesGrid(*g, 0, grid);
    // The visitor line-up holds entries 0 to 3, so "77" goes to entry 4. The cell stays empty
    // because that entry has no name to show. Loading a grid thus writes to the game, unlike
    // resolving a typed cell.
    EXPECT_EQ(grid.Cell(1, 2), "");
    EXPECT_EQ(std::string(FieldText(g->players[0][4].uni)), "77");
}

// ---- player cells

TEST(PlayerCells, ResolveWhileTypingAndOnLeaving) {
    // While typing, text is replaced only once it is decided: two digits are looked up at once,
    // one or three digits wait, and letters wait until a single name of that side begins with them
    // ("smi", but not "sm"). On leaving the cell there is no more waiting, and what finds no
    // single player is put between question marks. Blank cells and texts already marked stay as
    // they are, so marks do not pile up.
    struct Case {
        const char* label;
        int side;
        const char* cell;  // the cell's text (while typing: the typed text)
        // A typed lone "0" cannot be told from the request to resolve on leaving, so it is looked
        // up at once, where any other single digit would wait for a second one.
        const char* typed;  // "0" resolves the cell's own text
        const char* result;
    } cases[] = {
        {"two-digit uni while typing", 1, "12", "12", "Kim Park"},
        {"one digit while typing waits", 1, "1", "1", "1"},
        {"three digits while typing wait", 1, "123", "123", "123"},
        {"unknown two-digit uni while typing", 1, "99", "99", "? 99 ?"},
        {"uni of the other side", 0, "12", "12", "? 12 ?"},
        {"one-digit uni on leaving", 0, "3", "0", "Doe, Jane"},
        {"unknown uni on leaving", 0, "7", "0", "? 7 ?"},
        {"uni with trailing blanks on leaving", 1, "13  ", "0", "Bo Brown"},
        {"lone 0 typed resolves at once", 0, "0", "0", "Zero Hero"},
        {"lone 0 without such a uni", 1, "0", "0", "? 0 ?"},
        {"unique beginning while typing", 0, "smi", "smi", "Smith, John"},
        {"shared beginning while typing waits", 0, "sm", "sm", "sm"},
        {"shared beginning on leaving", 0, "sm", "0", "? sm ?"},
        {"exact name in other case", 1, "ANN LEE ", "0", "Ann Lee"},
        {"unknown name while typing waits", 1, "zed", "zed", "zed"},
        {"already unresolved stays", 0, "? sm ?", "0", "? sm ?"},
        {"blank cell stays", 0, "   ", "0", "   "},
        {"empty cell stays", 0, "", "0", ""},
        {"text longer than any name", 1, "Ann Lee of the longest family name", "0",
         "? Ann Lee of the longest family name ?"},
        {"uni longer than any uni", 1, "1234", "0", "? 1234 ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto g = LineupMatch();
        const auto before = std::make_unique<MoxtnGame>(*g);
        LineGridText grid(kSinglesGridRows);
        const int row = c.side == 1 ? 1 : 2;
        grid.SetCell(1, row, c.cell);
        const bool changed = ResolvePlayerCell(*g, grid, 1, row, c.side, c.typed);
        EXPECT_EQ(grid.Cell(1, row), c.result);
        // The return value must be true exactly when the cell text differs afterwards. Waiting,
        // blank and already marked cells report no change.
        EXPECT_EQ(changed, std::string(c.cell) != c.result);
        // Resolving never adds to the line-up.
        EXPECT_EQ(Lineups(*g), Lineups(*before));
    }
}

TEST(PlayerCells, ResolveAllPlayersOfAGridBySide) {
    auto g = LineupMatch();
    LineGridText s(kSinglesGridRows);
    s.SetCell(1, 1, "kim");
    s.SetCell(1, 2, "2");
    // No visitor or home player has uni 6, so treating this set cell as a player would turn it
    // into "? 6 ?". It has to stay "6".
    s.SetCell(2, 1, "6");
    ResolveSinglesPlayers(*g, s);
    EXPECT_EQ(s.Cell(1, 1), "Kim Park");
    EXPECT_EQ(s.Cell(1, 2), "Smart, Al");
    EXPECT_EQ(s.Cell(2, 1), "6");

    LineGridText d(kDoublesGridRows);
    // Row 0 is the heading, so the first text is a filler that lets the index equal the row. Rows
    // 1 and 2 are looked up among the home players and rows 3 and 4 among the visitors, and so "1"
    // becomes Smith, John.
    const char* typed[] = {"", "11", "bo", "doe", "1"};
    const char* shown[] = {"", "Ann Lee", "Bo Brown", "Doe, Jane", "Smith, John"};
    for (int row = 1; row <= 4; ++row) d.SetCell(1, row, typed[row]);
    ResolveDoublesPlayers(*g, d);
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(d.Cell(1, row), shown[row]);
    }
    const int sides[] = {-1, 1, 1, 0, 0};
    for (int row = 0; row <= 4; ++row) EXPECT_EQ(DoublesRowSide(row), sides[row]);
    EXPECT_EQ(SinglesRowSide(0), -1);
    EXPECT_EQ(SinglesRowSide(1), 1);
    EXPECT_EQ(SinglesRowSide(2), 0);
}

// ---- moves

TEST(TabMoves, SinglesSteps) {
    // Tab goes down a column from home to visitor and then on to the top of the next column. From
    // the last cell (6, 2) it wraps to (1, 1), and going backward from (1, 1) wraps to (6, 2).
    struct Case {
        GridCell from;
        bool backward;
        GridCell to;
    } cases[] = {
        {{1, 1}, false, {1, 2}}, {{1, 2}, false, {2, 1}}, {{6, 1}, false, {6, 2}}, {{6, 2}, false, {1, 1}},
        {{1, 2}, true, {1, 1}},  {{2, 1}, true, {1, 2}},  {{1, 1}, true, {6, 2}},  {{4, 2}, true, {4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.column) + "," + std::to_string(c.from.row) + (c.backward ? " back" : ""));
        EXPECT_EQ(SinglesTabMove(c.from, c.backward), c.to);
    }
}

TEST(TabMoves, DoublesSteps) {
    // The player column is walked through all four rows, but a set column only has rows 1 and 3.
    // So (1, 4) leads to (2, 1), (2, 1) skips to (2, 3), and (6, 3) is the last cell before the
    // wrap.
    struct Case {
        GridCell from;
        bool backward;
        GridCell to;
    } cases[] = {
        {{1, 1}, false, {1, 2}}, {{1, 3}, false, {1, 4}}, {{1, 4}, false, {2, 1}}, {{2, 1}, false, {2, 3}},
        {{2, 3}, false, {3, 1}}, {{6, 3}, false, {1, 1}}, {{1, 1}, true, {6, 3}},  {{1, 3}, true, {1, 2}},
        {{2, 1}, true, {1, 4}},  {{3, 1}, true, {2, 3}},  {{5, 3}, true, {5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.column) + "," + std::to_string(c.from.row) + (c.backward ? " back" : ""));
        EXPECT_EQ(DoublesTabMove(c.from, c.backward), c.to);
    }
}

// Tab visits every editable cell once before it comes back, never a greyed
// or label cell, and Shift+Tab retraces it.
TEST(TabMoves, FullRoundsVisitEveryEditableCellOnce) {
    // The cell counts follow from the layouts: singles have 6 columns of 2 rows, which is 12, and
    // doubles have 4 player cells and 5 set columns of 2 rows, which is 14.
    struct Grid {
        const char* label;
        GridCell (*move)(GridCell, bool);
        int cells;
        bool doubles;
    } grids[] = {{"singles", SinglesTabMove, 12, false}, {"doubles", DoublesTabMove, 14, true}};
    for (const Grid& grid : grids) {
        SCOPED_TRACE(grid.label);
        GridCell cell{1, 1};
        std::set<std::pair<int, int>> seen;
        for (int i = 0; i < grid.cells; ++i) {
            // The insert reports false for a cell seen before, so a round that closes too early
            // fails here. One that is too long fails at the check after the loop, which expects
            // the start cell again.
            EXPECT_TRUE(seen.insert({cell.column, cell.row}).second);
            EXPECT_GE(cell.column, 1);
            if (grid.doubles) {
                EXPECT_TRUE(DoublesSelectCell(cell).allowed);
            }
            const GridCell next = grid.move(cell, false);
            EXPECT_EQ(grid.move(next, true), cell);
            cell = next;
        }
        EXPECT_EQ(cell, (GridCell{1, 1}));
    }
}

// Set cells in rows 2 and 4 cannot be selected, but the refusal differs. Row 2 sends the selection
// elsewhere: from (2, 2) and (5, 2) to the player cell (1, 3), from (6, 2) to (1, 2). Row 4
// refuses without a move. Player cells are allowed in these rows too.
TEST(Selection, GreyedDoublesCellsAreRefused) {
    struct Case {
        GridCell cell;
        bool allowed, moves;
        GridCell target;
    } cases[] = {
        {{1, 2}, true, false, {1, 2}},  {{3, 1}, true, false, {3, 1}}, {{3, 3}, true, false, {3, 3}},
        {{2, 2}, false, true, {1, 3}},  {{5, 2}, false, true, {1, 3}}, {{6, 2}, false, true, {1, 2}},
        {{2, 4}, false, false, {2, 4}}, {{1, 4}, true, false, {1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cell.column) + "," + std::to_string(c.cell.row));
        const CellChoice choice = DoublesSelectCell(c.cell);
        EXPECT_EQ(choice.allowed, c.allowed);
        EXPECT_EQ(choice.moves, c.moves);
        // The target has a meaning only together with a move, so the one listed for the other
        // cases is a filler and is not compared.
        if (c.moves) {
            EXPECT_EQ(choice.target, c.target);
        }
    }
}

// The name is what follows the first tab, or the whole text if there is none; a second tab stays
// part of it. It is cut at 20 characters, so "Alexandrina Montgomery-Smythe" ends after
// "Montgome".
TEST(Drops, NameAndRowOfADroppedPlayer) {
    EXPECT_EQ(DroppedPlayerName("12\tKim Park"), "Kim Park");
    EXPECT_EQ(DroppedPlayerName("12\tKim Park\tSO"), "Kim Park\tSO");
    EXPECT_EQ(DroppedPlayerName("5\tAlexandrina Montgomery-Smythe"), "Alexandrina Montgome");
    EXPECT_EQ(DroppedPlayerName("No tab"), "No tab");
    EXPECT_EQ(SinglesDropRow(true), 1);
    EXPECT_EQ(SinglesDropRow(false), 2);
    // With rows 18 high, row 2 starts at 36 and row 4 at 72, so 35 and 71 still belong to the row
    // above. The side is kept whatever the height: a home player dropped at 89 goes to row 2, a
    // visitor dropped at 0 or above the grid to row 3.
    struct Case {
        bool home;
        int y;
        int to;
    } cases[] = {{true, 0, 1},   {true, 35, 1},  {true, 36, 2},  {true, 89, 2}, {false, 0, 3},
                 {false, 71, 3}, {false, 72, 4}, {false, 89, 4}, {false, -5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.home ? "home" : "visitor") + " at " + std::to_string(c.y));
        EXPECT_EQ(DoublesDropRow(c.home, c.y, 18), c.to);
    }
    // A row height of 0 must not be divided by or lead to a wrong side; the drop falls back to the
    // first row of the visitors.
    EXPECT_EQ(DoublesDropRow(false, 50, 0), 3);
}

// The result 0 means that the digit picks no grid. With the first flag set 6 is still accepted and
// 7 is not; with the second flag 3 is the last one. Without either flag, or for the digit 0,
// nothing is picked.
TEST(Shortcuts, AltDigitsPickGridsOfTheShownTab) {
    EXPECT_EQ(AltDigitGridNumber(true, false, 6), 6);
    EXPECT_EQ(AltDigitGridNumber(true, false, 7), 0);
    EXPECT_EQ(AltDigitGridNumber(false, true, 3), 3);
    EXPECT_EQ(AltDigitGridNumber(false, true, 4), 0);
    EXPECT_EQ(AltDigitGridNumber(false, false, 1), 0);
    EXPECT_EQ(AltDigitGridNumber(true, false, 0), 0);
}

// ---- duplicates

TEST(Duplicates, WarningsOfADualMatch) {
    // Singles and doubles are checked apart, so uni 1 in a singles line and in a pair is no
    // duplicate. In doubles the same uni counts within one pair as well as across pairs. "TM" may
    // repeat, and so may blank unis, or the untouched lines would set off a warning. If both
    // checks find something, the singles message comes first.
    struct Case {
        const char* label;
        std::vector<std::pair<int, const char*>> singles;  // line (1-10), visitor uni
        std::vector<std::vector<const char*>> doubles;  // four unis per line
        bool dual;
        std::vector<std::string> messages;
    } cases[] = {
        {"no duplicates", {{1, "1"}, {2, "2"}}, {{"1", "2", "11", "12"}}, true, {}},
        {"same uni on singles 7 and 9",
         {{7, "3"}, {9, "3"}},
         {},
         true,
         {"Warning: There are duplicate names in the singles results."}},
        {"team entry on several lines", {{1, "TM"}, {2, "TM"}}, {{"TM", "TM", "", ""}}, true, {}},
        {"same uni past line 10 is not looked at", {{1, "3"}, {11, "3"}}, {}, true, {}},
        {"tournament shows nothing", {{1, "3"}, {2, "3"}}, {{"1", "1", "", ""}}, false, {}},
        {"both players of one pair",
         {},
         {{"", "", "11", "11"}},
         true,
         {"Warning: There are duplicate names in the doubles results."}},
        {"a player on two pairs",
         {{1, "1"}},
         {{"1", "2", "", ""}, {"3", "1", "", ""}},
         true,
         {"Warning: There are duplicate names in the doubles results."}},
        {"both kinds",
         {{1, "1"}, {2, "1"}},
         {{"1", "1", "", ""}},
         true,
         {"Warning: There are duplicate names in the singles results.",
          "Warning: There are duplicate names in the doubles results."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto g = std::make_unique<MoxtnGame>();
        for (const auto& [line, uni] : c.singles) SetField(g->singles[line - 1].uni[0], uni);
        for (std::size_t i = 0; i < c.doubles.size(); ++i)
            for (int p = 0; p < 4; ++p) SetField(g->doubles[i].uni[p], c.doubles[i][p]);
        // The same unis on the home side of other lines are no duplicates.
        SetField(g->singles[4].uni[1], "1");
        SetField(g->singles[5].uni[1], "2");
        ScriptedMessageBoxes boxes;
        // From here to the end of the pass the message boxes go to the scripted object, which
        // collects their texts. It is declared before the scope object and so outlives it, and
        // each case starts with an empty list.
        ScopedMessageBoxes scoped(&boxes);
        const auto before = std::make_unique<MoxtnGame>(*g);
        CheckDuplicateNames(*g, c.dual);
        EXPECT_EQ(boxes.Texts(), c.messages);
        // The check may only warn: a duplicate has to stay in the singles lines as it was entered.
        for (int i = 0; i < kSinglesFlights; ++i) EXPECT_TRUE(SameUnisAndSets(g->singles[i], before->singles[i]));
    }
}

}  // namespace
