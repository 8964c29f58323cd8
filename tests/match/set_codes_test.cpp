// The set-code table: what each code means to the grids, the reports, the
// tallies and the line winner, and the rules every row must keep so that a
// new code works everywhere the table is asked.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "MatchBuilders.h"
#include "match/EntryGrids.h"
#include "match/SetCodes.h"

namespace {

// Each code as the reports, pages and tallies know it, checked through the
// lookups and the line rules with the code in a set of one side.
TEST(SetCodes, EachCodeThroughTheLineRules) {
    struct Case {
        int value;
        const char* text;
        const char* letter;
        const char* meaning;
        bool credits;  // LineCreditsPlayers
        bool ends;  // IsLineEndedByCode
        bool coded;  // IsCodedLine
        SetCodeCount count;
    } const cases[] = {
        {99, "wd", "d", "won by default", false, true, true, SetCodeCount::kAsGames},
        {98, "wf", "f", "won by forfeit", false, true, true, SetCodeCount::kAsGames},
        {97, "ww", "w", "won by walkover", false, true, true, SetCodeCount::kAsGames},
        {96, "wr", "r", "won by retirement", true, true, false, SetCodeCount::kWinsLine},
        {95, "uf", "u", "unfinished", true, false, true, SetCodeCount::kLeavesUnfinished},
    };
    EXPECT_EQ(std::size(kSetCodes), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SetCode* code = FindSetCode(c.value);
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(FindSetCodeText(c.text), code);
        EXPECT_STREQ(code->meaning, c.meaning);
        EXPECT_EQ(CountOfSet(c.value), c.count);
        EXPECT_EQ(CreditsPlayers(c.value), c.credits);
        // The home side's third set, after two played sets.
        int sets[2][kSetsPerLine] = {};
        matchtest::Sets(sets, {{6, 4}, {3, 6}, {0, c.value}});
        EXPECT_EQ(LineCreditsPlayers(sets), c.credits);
        EXPECT_EQ(IsLineEndedByCode(sets), c.ends);
        EXPECT_EQ(IsCodedLine(sets), c.coded);
        ASSERT_NE(FirstSetCode(sets), nullptr);
        EXPECT_STREQ(FirstSetCode(sets)->letter, c.letter);
        // The grids: shown as its text, read back in any case.
        EXPECT_EQ(SetCellText(c.value, 0), c.text);
        std::string upper = c.text;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(SetCellValue(upper), c.value);
    }
}

// What a new row must keep: a value no game count reaches (the live page
// writes no games from 90 up), a text the grids can read back (they compare
// it lower-cased) and that differs from every number, a letter and meaning
// of its own; a row that credits no player says how the line is written.
TEST(SetCodes, EveryRowIsUsable) {
    std::set<int> values;
    std::set<std::string> texts, letters;
    for (const SetCode& code : kSetCodes) {
        SCOPED_TRACE(std::string(code.text));
        EXPECT_GE(code.value, 90);
        EXPECT_TRUE(values.insert(code.value).second);
        EXPECT_TRUE(texts.insert(std::string(code.text)).second);
        EXPECT_TRUE(letters.insert(code.letter).second);
        ASSERT_FALSE(code.text.empty());
        for (const char ch : code.text) EXPECT_TRUE(std::islower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(SetCodeValue(code.text), code.value);
        EXPECT_EQ(std::string(code.letter).size(), 1u);
        EXPECT_NE(std::string(code.meaning), "");
        if (!code.creditsPlayers) {
            EXPECT_NE(code.lineWords, nullptr);
        }
        // Each form of a word is there where the other is.
        EXPECT_EQ(code.lineWords == nullptr, code.tourLineWords == nullptr);
        EXPECT_EQ(code.setWord == nullptr, code.shortSetWord == nullptr);
    }
    EXPECT_EQ(FindSetCode(matchtest::BandValueWithoutCode()), nullptr);
    EXPECT_EQ(FindSetCode(0), nullptr);
    EXPECT_EQ(FindSetCodeText("w"), nullptr);
    EXPECT_TRUE(CreditsPlayers(6));
    EXPECT_EQ(CountOfSet(100), SetCodeCount::kAsGames);
}

// Lines with several codes or none: the first code in reading order (the
// visitor's five sets before the home side's), the two rules of which lines
// credit their players (every cell for the tallies, set 1 for a tournament's
// match-by-match lines: they part where a code stands in a later set only),
// and the word a score writes for a set that holds two codes.
TEST(SetCodes, LinesWithSeveralCodesOrNone) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, int>> sets;  // visitor-home per set
        const char* first;  // text of FirstSetCode, "" for none
        bool credits;  // LineCreditsPlayers
        bool firstCredits;  // FirstSetCreditsPlayers
        bool ends, coded;
    } const cases[] = {
        {"no codes", {{6, 4}, {7, 6}}, "", true, true, false, false},
        {"no scores", {}, "", true, true, false, false},
        {"visitor's later set before home's first", {{0, 99}, {96, 0}}, "wr", false, false, true, true},
        {"retirement then unfinished", {{96, 0}, {0, 95}}, "wr", true, true, true, true},
        {"walkover in the fifth set", {{6, 4}, {4, 6}, {1, 1}, {2, 2}, {97, 0}}, "ww", false, true, true, true},
        {"forfeit in the visitor's first set", {{98, 0}}, "wf", false, false, true, true},
        {"default in the home side's second set", {{6, 4}, {0, 99}}, "wd", false, true, true, true},
        {"unfinished in the first set", {{95, 2}}, "uf", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int sets[2][kSetsPerLine] = {};
        matchtest::Sets(sets, c.sets);
        const SetCode* first = FirstSetCode(sets);
        EXPECT_EQ(first ? std::string(first->text) : std::string(), c.first);
        EXPECT_EQ(LineCreditsPlayers(sets), c.credits);
        EXPECT_EQ(FirstSetCreditsPlayers(sets), c.firstCredits);
        EXPECT_EQ(IsLineEndedByCode(sets), c.ends);
        EXPECT_EQ(IsCodedLine(sets), c.coded);
    }

    struct Word {
        int a, b;
        const char* word;  // nullptr: the games are written
    } const words[] = {
        {96, 0, "retired"},  {0, 96, "retired"},     {95, 3, "unfinished"}, {96, 95, "retired"},
        {95, 96, "retired"}, {99, 95, "unfinished"}, {99, 0, nullptr},      {6, 4, nullptr},
    };
    for (const Word& w : words) {
        SCOPED_TRACE(std::to_string(w.a) + "-" + std::to_string(w.b));
        const SetCode* code = SetWordCode(w.a, w.b);
        if (w.word == nullptr)
            EXPECT_EQ(code, nullptr);
        else
            EXPECT_STREQ(code ? code->setWord : "", w.word);
    }
}

TEST(SetCodes, ThePromptListsEveryCode) {
    EXPECT_EQ(SetCodesPrompt(),
              "Notes: In score-by-set use\n wf = won by forfeit\n wd = won by default\n ww = won by walkover\n"
              " wr = won by retirement\n uf = unfinished");
}

}  // namespace
