#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "common/PersonNames.h"
#include "platform/core/Env.h"

namespace {

std::string Pad20(const std::string& s) { return s + std::string(20 - s.size(), ' '); }

TEST(NormalizeName, SplitsAndPadsToTwenty) {
    const std::pair<const char*, const char*> cases[] = {
        {"John Smith", "SMITH,JOHN"},
        {"Smith, John Q.", "SMITH,JOHN Q"},
        {"J.Smith", "SMITH,J"},
        {"Mary Ann Van Dyke", "DYKE,MARY ANN VAN"},
        {"Smith Jr.", ",SMITH JR"},  // the final "." splits
        {"Madonna", "MADONNA"},
        {"  van der Berg , anne-marie  ", "VAN DER BERG,ANNE-MA"},
        {"St.John, A.B.", "ST.JOHN,AB"},  // the last name keeps its dots
        {".Smith", ".SMITH"},  // the first character never splits
        {"Smith,", "SMITH"},
        {"", ""},
        {"o'neil, \xe9mile", "O'NEIL,\xe9MILE"},  // only a-z change case
        {"Bartholomew-Fitzgerald, Alexander", "BARTHOLOMEW-FITZGERA"},
    };
    for (const auto& [in, out] : cases) {
        char buf[64];
        std::strcpy(buf, in);
        EXPECT_EQ(std::string(NormalizeName(buf, false)), Pad20(out)) << "'" << in << "'";
        EXPECT_EQ(NormalizeName(std::string(in)), Pad20(out));
    }
}

TEST(NormalizeName, KeepCaseAndToLastFirst) {
    char buf[32] = "John  McDonald";
    EXPECT_EQ(std::string(NormalizeName(buf, true)), Pad20("McDonald,John"));
    EXPECT_EQ(ToLastFirst(std::string("mary o'hara")), Pad20("o'hara,mary"));
}

int Sign(int v) { return (v > 0) - (v < 0); }

// The one rule for comparing player names, without "NAMESOK" (normalised)
// and with it, set or set empty (as they stand): what CompareNames says, and
// that the key an index or a sort takes orders and matches names the same.
TEST(CompareNames, NormalisedUnlessNamesOkAndTheKeyAgrees) {
    struct Case {
        std::string a;
        std::string b;
        int normalised;  // sign of CompareNames without "NAMESOK"
        int asTyped;  // with it
    } const cases[] = {
        {"John Smith", "SMITH, JOHN", 0, -1},
        {"smith,john  ", "John.Smith", 0, 1},
        {"SMITH,JOHN", "SMITH,JOHN", 0, 0},
        {"Adam Smith", "Bob Smith", -1, -1},
        {"Al Young", "Bo Adams", 1, -1},  // by last name first, or as the texts stand
        {"Smith, Al", "Smith, Al ", 0, -1},  // a trailing blank counts as typed
        {"Ann Lee", std::string("Ann Lee\0x", 9), 0, 0},  // up to a NUL byte
        {"\xe9mile Dupont", "Emile Dupont", 1, 1},  // bytes compare unsigned
        {"", "   ", 0, -1},
    };
    for (const std::optional<std::string>& value :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("1")}) {
        platform::ScopedEnv env("NAMESOK", value);
        const bool asTyped = value.has_value();
        EXPECT_EQ(NamesComparedAsTyped(), asTyped);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.a + " / " + c.b + (asTyped ? ", NAMESOK='" + *value + "'" : ""));
            const int want = asTyped ? c.asTyped : c.normalised;
            EXPECT_EQ(Sign(CompareNames(c.a, c.b)), want);
            EXPECT_EQ(Sign(CompareNames(c.b, c.a)), -want);
            const std::string keyA = PlayerNameKey(c.a);
            const std::string keyB = PlayerNameKey(c.b);
            EXPECT_EQ(Sign(keyA.compare(keyB)), want);
            EXPECT_EQ(keyA, PlayerNameKey(c.a, asTyped));
            EXPECT_EQ(keyA, asTyped ? c.a : NormalizeName(c.a));
        }
    }
}

// Within a compiled season a player is the normalised name whatever
// "NAMESOK" says: the key and the comparison agree with the normalised forms,
// and the kept forms give what normalising each time gives, for a name met
// before as for a new one, and after the kept forms were emptied.
TEST(SeasonPlayerKey, NormalisedWhateverNamesOkAndTheComparisonAgrees) {
    const std::pair<const char*, const char*> cases[] = {
        {"John Smith", "SMITH, JOHN"},
        {"smith,john  ", "John.Smith"},
        {"Adam Smith", "Bob Smith"},
        {"Bartholomew-Fitzgerald, Al", "Bartholomew-Fitzgerald, Bo"},
        {"", "   "},
        {"o'neil, \xe9mile", "O'NEIL,\xe9MILE"},
        {"Smith Jr.", "Jr. Smith"},
        {"St.John, A.B.", "st.john,ab"},
    };
    for (const std::optional<std::string>& value : {std::optional<std::string>(), std::optional<std::string>("1")}) {
        platform::ScopedEnv env("NAMESOK", value);
        for (int round = 0; round < 3; ++round) {
            for (const auto& [a, b] : cases) {
                SCOPED_TRACE(std::string(a) + " / " + b + ", round " + std::to_string(round) +
                             (value ? ", NAMESOK set" : ""));
                const bool same = NormalizeName(std::string(a)) == NormalizeName(std::string(b));
                EXPECT_EQ(SeasonPlayerKey(a), NormalizeName(std::string(a)));
                EXPECT_EQ(SeasonPlayerKey(a) == SeasonPlayerKey(b), same);
                EXPECT_EQ(SameSeasonPlayerName(a, b), same);
                EXPECT_EQ(SameSeasonPlayerName(b, a), same);
                EXPECT_TRUE(SameSeasonPlayerName(a, a));
            }
            // Many other names in between, enough to empty the kept forms.
            for (int i = 0; i < 5000; ++i) SameSeasonPlayerName("Player " + std::to_string(i), "Smith, John");
        }
        EXPECT_TRUE(SameSeasonPlayerName("Player 4999", "4999, PLAYER"));
        EXPECT_FALSE(SameSeasonPlayerName("Player 4999", "Player 4998"));
    }
}

// "No player" is told as CompareNames tells names: in any normalised
// spelling without "NAMESOK", only as typed with it.
TEST(IsNoPlayer, FollowsCompareNames) {
    struct Case {
        std::string name;
        bool normalised;  // without "NAMESOK"
        bool asTyped;  // with it
    } const cases[] = {
        {kNoPlayerName, true, true},
        {"No player", true, true},
        {"NO PLAYER", true, false},
        {"Player, No", true, false},
        {"No.Player", true, false},
        {"No player   ", true, false},
        {std::string("No player\0x", 11), true, true},  // up to a NUL byte
        {"No players", false, false},
        {"No", false, false},
        {"Player", false, false},
        {"", false, false},
    };
    for (const std::optional<std::string>& value : {std::optional<std::string>(), std::optional<std::string>("")}) {
        platform::ScopedEnv env("NAMESOK", value);
        for (const Case& c : cases) {
            SCOPED_TRACE("'" + c.name + "'" + (value ? ", NAMESOK set" : ""));
            EXPECT_EQ(IsNoPlayer(c.name), value ? c.asTyped : c.normalised);
        }
    }
}

// The comparisons that are no player rule: the same text byte for byte,
// whatever "NAMESOK" says, and the tournament roster's order, which follows
// CompareNames but puts an empty name where "zzzzzzz" goes.
TEST(NameComparisons, TextAndOrderWithEmptyNamesLast) {
    struct Case {
        std::string a;
        std::string b;
        bool sameText;
        int normalised;  // sign of CompareNamesEmptyLast without "NAMESOK"
        int asTyped;  // with it
    } const cases[] = {
        {"John Smith", "John Smith", true, 0, 0},
        {"John Smith", "SMITH, JOHN", false, 0, -1},  // one player, two texts
        {"Smith, John", "Smith, John ", false, 0, -1},
        {"Smith, John", "smith, john", false, 0, -1},
        {"", "", true, 0, 0},
        {"", "Zoe Young", false, 1, 1},  // an empty name after the names in use
        {"", "zz", false, 1, 1},
        {"", "\xe9mile", false, -1, -1},  // a byte above "z" comes after it
        {"", "zzzzzzz", false, 0, 0},
        {"", "ZZZZZZZ", false, 0, 1},
        {"Adam Smith", "Bob Smith", false, -1, -1},
    };
    for (const std::optional<std::string>& value : {std::optional<std::string>(), std::optional<std::string>("")}) {
        platform::ScopedEnv env("NAMESOK", value);
        for (const Case& c : cases) {
            SCOPED_TRACE("'" + c.a + "' / '" + c.b + "'" + (value ? ", NAMESOK set" : ""));
            EXPECT_EQ(SameNameText(c.a, c.b), c.sameText);
            EXPECT_EQ(SameNameText(c.b, c.a), c.sameText);
            const int want = value ? c.asTyped : c.normalised;
            EXPECT_EQ(Sign(CompareNamesEmptyLast(c.a, c.b)), want);
            EXPECT_EQ(Sign(CompareNamesEmptyLast(c.b, c.a)), -want);
        }
    }
}

// The team entry of a line-up is its uni exactly, whatever its name.
TEST(IsTeamEntryUni, ExactUni) {
    const std::pair<std::string, bool> cases[] = {
        {kTeamEntryUni, true}, {"TM", true}, {"tm", false},        {"TM ", false},
        {"T", false},          {"", false},  {"No player", false},
    };
    for (const auto& [uni, want] : cases) {
        SCOPED_TRACE("'" + uni + "'");
        EXPECT_EQ(IsTeamEntryUni(uni), want);
    }
}

TEST(ToFirstLast, TurnsLastFirstAround) {
    const std::pair<const char*, const char*> cases[] = {
        {"Smith, John", "John Smith"},
        {"SMITH,JOHN          ", "JOHN SMITH"},
        {"Van Dyke  ,  Mary Ann  ", "Mary Ann Van Dyke"},
        {"Smith,", ""},
        {"Smith,   ", ""},
        {"John Smith", "John Smith"},  // no comma: unchanged
        {",Smith Jr", "Smith Jr "},
    };
    for (const auto& [in, out] : cases) {
        char buf[64];
        std::strcpy(buf, in);
        EXPECT_STREQ(ToFirstLast(buf), out) << "'" << in << "'";
        EXPECT_EQ(ToFirstLast(std::string(in)), out);
    }
}

TEST(ToMixedCase, CapitalisesAfterNonLetters) {
    const std::pair<const char*, const char*> cases[] = {
        {"O'NEIL", "O'Neil"},
        {"MCDONALD", "Mcdonald"},
        {"mary-ann smith", "Mary-Ann Smith"},
        {"SMITH,JOHN", "Smith,John"},
        {"2ND TEAM", "2Nd Team"},
        {"\xc9MILE", "\xc9Mile"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        char buf[32];
        std::strcpy(buf, in);
        EXPECT_STREQ(ToMixedCase(buf), out);
        EXPECT_EQ(ToMixedCase(std::string(in)), out);
    }
}

}  // namespace
