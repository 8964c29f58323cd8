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

// The kept normalised forms must give what normalising each time gives, for
// a name met before as for a new one, and after the kept forms were emptied.
TEST(SameNormalizedName, AgreesWithTheNormalisedFormsWhateverWasMetBefore) {
    platform::ScopedEnv env("NAMESOK", std::string("1"));  // not looked at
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
    for (int round = 0; round < 3; ++round) {
        for (const auto& [a, b] : cases) {
            SCOPED_TRACE(std::string(a) + " / " + b + ", round " + std::to_string(round));
            const bool same = NormalizeName(std::string(a)) == NormalizeName(std::string(b));
            EXPECT_EQ(SameNormalizedName(a, b), same);
            EXPECT_EQ(SameNormalizedName(b, a), same);
            EXPECT_TRUE(SameNormalizedName(a, a));
        }
        // Many other names in between, enough to empty the kept forms.
        for (int i = 0; i < 5000; ++i) SameNormalizedName("Player " + std::to_string(i), "Smith, John");
    }
    EXPECT_TRUE(SameNormalizedName("Player 4999", "4999, PLAYER"));
    EXPECT_FALSE(SameNormalizedName("Player 4999", "Player 4998"));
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
