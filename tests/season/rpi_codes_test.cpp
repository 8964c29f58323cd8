// School names in the school file's form, the code lookup over a school file
// and the error list of the teams not found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SeasonFixture.h"
#include "common/StrUtils.h"
#include "season/MoxUtilities.h"
#include "season/TeamsList.h"

namespace {

// Checks how a school name is rewritten, matched against a school file and, when no code turns up,
// written to the error list. The first test needs no files: it passes names through
// NormalizeSchoolName and then AbbreviateStateName. The fixture tests build a MoxRpiCodes, which
// takes in the school file under root as it is constructed, so a test that needs codes from the
// start writes the file first. LookupRpiCodes then works on the shared gDirectory.teams, filling
// blank codes and putting the teams without a match in errlog.
TeamRecord MakeTeam(const std::string& id, const std::string& name, const std::string& code = "") {
    TeamRecord t{};
    CopyField(t.id, id);
    CopyField(t.name, name);
    CopyField(t.code, code);
    return t;
}

TEST(SchoolNames, BothFormsOfATeamName) {
    struct Case {
        const char* name;
        const char* normalized;
        const char* abbreviated;
    };
    // Both results are compared exactly, blanks included: "COL. OF COL. WESTFIELD" loses its first
    // "COL." in the second form but keeps the blank that followed it.
    const Case cases[] = {
        {"LAKES STATE UNIVERSITY", "LAKES ST.", "LAKES ST."},
        {"COLLEGE OF WESTFIELD", "COL. OF COL. WESTFIELD", " OF COL. WESTFIELD"},
        {"SAINT ANNE COLLEGE", "ST. ANNE COL.", "ST. ANNE"},
        {"NORTH CAROLINA TECH", "NORTH CAROLINA TECH", "NORTH CARO. TECH"},
        {"UNIVERSITY OF FLORIDA", "FLORIDA", "FLA."},
        {"EASTERN GEORGIA", "EAST. GEORGIA", "EAST. GA."},
        // Lower case, runs of blanks and the dropped words.
        {"  the Univ.   of  texas  ", "TEXAS", "TEX."},
        {"Col. of the Ozarks", "COL. OF COL. OZARKS", " OF COL. OZARKS"},
        {"U. Kentucky Univ", "KENTUCKY", "KY."},
        // Only the first table word found is replaced, once.
        {"Texas Alabama Alabama", "TEXAS ALABAMA ALABAMA", "TEXAS ALA. ALABAMA"},
        // Words are compared whole: "STATES" is not "STATE".
        {"United States Academy", "UNITED STATES ACADEMY", "UNITED STATES ACADEMY"},
        {"The University", "", ""},
        // Letters beyond ASCII keep their case.
        {"\xe9quipe State", "\xe9QUIPE ST.", "\xe9QUIPE ST."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string first = c.name;
        MoxRpiCodes::NormalizeSchoolName(first);
        EXPECT_EQ(first, c.normalized);
        // The second form is made from the first, not from the typed name: "SAINT ANNE COLLEGE"
        // gives "ST. ANNE COL.", and that gives "ST. ANNE".
        std::string second = first;
        MoxRpiCodes::AbbreviateStateName(second);
        EXPECT_EQ(second, c.abbreviated);
    }
}

class RpiCodesTest : public SeasonFixture {
protected:
    std::string CodesPath() const { return root + "/ncaacode.rpi"; }
    std::string ErrlogPath() const { return root + "/errlog"; }

    // A school file with CR LF lines, lower case, trailing blanks, duplicate
    // names, lines too short to hold a name and a last line without its end.
    void WriteSchoolFile() {
        // The code column is 7 characters wide, so 7 + 503 puts the tail at offset 510, where it
        // looks like an entry of its own with code 9. A reader that cut lines at that length would
        // find Tail School; the lookup test expects it to stay without a code.
        const std::string longLine = "555    " + std::string(503, 'W') + "9      TAIL SCHOOL";
        WriteAll(CodesPath(),
                 "123    LAKES ST.\r\n"
                 "45     FLA.   \r\n"
                 "7\r\n"
                 "12345\r\n"
                 "1234567\r\n"
                 "\r\n"
                 "88     st. anne\r\n"
                 "99     ST. ANNE\r\n"
                 "  501  NORTH CARO. TECH\r\n"
                 "602    EAST. GEORGIA\r\n"
                 "777    LAKES ST.\r\n" +
                     longLine +
                     "\r\n"
                     "-13    COL. OF COL. WESTFIELD");
    }
};

TEST_F(RpiCodesTest, LookupFillsBlankCodesAndListsTheTeamsNotFound) {
    WriteSchoolFile();
    MoxRpiCodes codes;
    EXPECT_TRUE(codes.codesFound);
    // Thirteen lines make thirteen entries: the empty and the short ones are kept, the overlong
    // one counts once, and the last needs no line end.
    ASSERT_EQ(codes.codes.size(), 13u);
    EXPECT_EQ(codes.codes[1], "45     FLA.");

    MoxTeamsList& teams = gDirectory.teams;
    // "LAKES ST." stands in the file with 123 and further down with 777; the earlier line wins.
    teams.Add(MakeTeam("LAKES", "Lakes State University"));
    teams.Add(MakeTeam("UF", "University of Florida"));
    // The line with 88 is in lower case and still matches ahead of the upper-case 99, so case in
    // the file does not count.
    teams.Add(MakeTeam("SA", "Saint Anne College"));
    teams.Add(MakeTeam("NCT", "North Carolina Tech"));
    // This name matches in its first form, "EAST. GEORGIA", while Florida above matches in its
    // second, "FLA.": the lookup has to try both.
    teams.Add(MakeTeam("EG", "Eastern Georgia"));
    teams.Add(MakeTeam("CW", "College of Westfield"));
    // A code already there is kept, though the name would give 123. The next team's three blanks
    // count as no code, so it does get 123.
    teams.Add(MakeTeam("KEEP", "Lakes State University", "31"));
    teams.Add(MakeTeam("BLANK", "Lakes State University", "   "));
    teams.Add(MakeTeam("NOWHERE", "Nowhere Tech"));
    // This name normalizes to an empty string, which must not match the file's lines that hold a
    // code and no name, such as "1234567".
    teams.Add(MakeTeam("THEU", "The University"));
    teams.Add(MakeTeam("TAIL", "Tail School"));

    EXPECT_FALSE(codes.LookupRpiCodes());

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"LAKES", "123"}, {"UF", "45"},     {"SA", "88"},    {"NCT", "501"}, {"EG", "602"}, {"CW", "-13"},
        {"KEEP", "31"},   {"BLANK", "123"}, {"NOWHERE", ""}, {"THEU", ""},   {"TAIL", ""},
    };
    ASSERT_EQ(teams.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < teams.Count(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_STREQ(teams.TeamAt(i)->id, expected[i].first.c_str());
        EXPECT_STREQ(teams.TeamAt(i)->code, expected[i].second.c_str());
    }
    // The id is padded to nine columns so that the names line up. KEEP is not listed, as a team
    // with a code is not looked up.
    EXPECT_EQ(ReadAll(ErrlogPath()),
              "No code found for NOWHERE  Nowhere Tech\r\n"
              "No code found for THEU     The University\r\n"
              "No code found for TAIL     Tail School\r\n");
}

TEST_F(RpiCodesTest, ARunThatFindsEveryTeamLeavesTheOldErrorList) {
    WriteSchoolFile();
    WriteAll(ErrlogPath(), "from an earlier run\r\n");
    MoxRpiCodes codes;
    gDirectory.teams.Add(MakeTeam("UF", "University of Florida"));
    // "Nowhere Tech" is not in the school file, but the code 9 spares it the lookup, so the run
    // still counts as complete.
    gDirectory.teams.Add(MakeTeam("KEEP", "Nowhere Tech", "9"));
    EXPECT_TRUE(codes.LookupRpiCodes());
    EXPECT_STREQ(gDirectory.teams.TeamAt(0)->code, "45");
    EXPECT_EQ(ReadAll(ErrlogPath()), "from an earlier run\r\n");

    // An empty list has no team left without a code, so the result is true.
    MoxTeamsList none;
    EXPECT_TRUE(codes.LookupRpiCodes(none));
}

TEST_F(RpiCodesTest, MissingSchoolFileGivesAnEmptyListAndTheErrorListSaysSo) {
    MoxRpiCodes codes;
    EXPECT_FALSE(codes.codesFound);
    EXPECT_TRUE(codes.codes.empty());
    // Constructing the object without a school file is silent; the user learns of it from the
    // error list.
    EXPECT_TRUE(boxes.Calls().empty());

    gDirectory.teams.Add(MakeTeam("UF", "University of Florida"));
    gDirectory.teams.Add(MakeTeam("HAS", "Has A Code", "7"));
    EXPECT_FALSE(codes.LookupRpiCodes());
    EXPECT_STREQ(gDirectory.teams.TeamAt(0)->code, "");
    EXPECT_EQ(ReadAll(ErrlogPath()), "No school code file: " + CodesPath() +
                                         " was not found, so no code could be looked up.\r\n"
                                         "No code found for UF       University of Florida\r\n");
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(RpiCodesTest, TheFileIsFoundWhateverTheCaseOfItsName) {
    // The name is in upper case while CodesPath() is in lower case. The line ends in a bare LF,
    // which has to be read as well as CR LF.
    WriteAll(root + "/NCAACODE.RPI", "45     FLA.\n");
    MoxRpiCodes codes;
    EXPECT_TRUE(codes.codesFound);
    EXPECT_EQ(codes.FindRpiCode("University of Florida"), 45);
}

TEST_F(RpiCodesTest, EditingTheFileTakesEffectAtOnceAndErrorsShowInAModalWindow) {
    struct Shown {
        std::string file;
        std::string caption;
        bool readOnly = true;
        bool modal = false;
    };
    std::vector<Shown> shown;
    MoxUtilities::Launchers saved = gUtilities.launchers;
    gUtilities.launchers.showFileEditor = [&](MoxWindow*, const std::string& file, bool readOnly, bool modal) {
        shown.push_back({file, "", readOnly, modal});
        WriteAll(file, "45     FLA.\r\n");  // what the user typed and saved
    };
    gUtilities.launchers.showReport = [&](MoxWindow*, const std::string& file, const std::string& caption, int,
                                          bool modal) {
        shown.push_back({file, caption, false, modal});
    };

    MoxRpiCodes codes;
    EXPECT_FALSE(codes.FindRpiCode("University of Florida"));
    codes.EditRpiCodes();
    // The same object now finds the code it missed two lines earlier, so EditRpiCodes has to
    // refresh the entries in memory.
    EXPECT_EQ(codes.FindRpiCode("University of Florida"), 45);
    // Without a school file the editor is preceded by a word on what to type.
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.Calls()[0].text.find("There is no school code file yet: " + CodesPath() + " was not found"),
              std::string::npos);
    // The file exists by now, so the editor opens without the hint and the number of boxes stays
    // at one.
    codes.EditRpiCodes();
    EXPECT_EQ(boxes.Calls().size(), 1u);
    codes.ShowRpiErrors(nullptr);
    gUtilities.launchers = saved;

    // Two editor calls and one report, in that order, which puts the report at index 2.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].file, CodesPath());
    EXPECT_FALSE(shown[0].readOnly);
    EXPECT_TRUE(shown[0].modal);
    EXPECT_EQ(shown[2].file, ErrlogPath());
    EXPECT_EQ(shown[2].caption, "RPI lookup errors");
    EXPECT_TRUE(shown[2].modal);
}

}  // namespace
