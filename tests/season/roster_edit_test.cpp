// Roster editing without windows: list lines, the duplicate rule, saving,
// name forms, the pushed rename, the roster report and the player checks.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "SeasonFixture.h"
#include "common/StrUtils.h"
#include "platform/core/CodePage.h"
#include "season/MainOptions.h"
#include "season/MoxUtilities.h"
#include "season/RosterEdit.h"
#include "tests/support/DamagedFiles.h"

namespace {

// Tests roster editing on MoxRoster objects and the team file, with no window open. Tables of P
// are turned into player records by Player and put into a roster by Fill; the tests then call the
// editing functions and check the list order through Names and the saved bytes through RosterFile.
// Message boxes are answered and recorded by the fixture's boxes, and a rename over the games is
// caught by a hook that only notes its arguments. Saving and reporting reorder the roster in
// memory, so an index taken before such a call may name another player after it.
struct P {
    const char* uni;
    const char* name;
    const char* cls = "";
    bool active = true;
    const char* pos = "";
    const char* pos2 = "";
    const char* home = "";
    const char* misc = "";
};

// Starts from NewPlayerRecord, so fields that P does not have, such as height and weight, keep the
// values of a new record.
PlayerRecord Player(const P& p) {
    PlayerRecord r = NewPlayerRecord();
    CopyField(r.uni, p.uni);
    CopyField(r.name, p.name);
    CopyField(r.cls, p.cls);
    CopyField(r.pos, p.pos);
    CopyField(r.pos2, p.pos2);
    CopyField(r.hometown, p.home);
    CopyField(r.misc, p.misc);
    r.active = p.active ? 1 : 0;
    return r;
}

// Adds in table order, which matters: the duplicate rule and PlayerAt depend on the position in
// the list.
void Fill(MoxRoster& roster, const std::vector<P>& players) {
    roster.Clear();
    for (const P& p : players) roster.Add(Player(p));
}

std::vector<std::string> Names(const MoxRoster& roster) {
    std::vector<std::string> names;
    for (int i = 0; i < roster.Count(); ++i) names.push_back(roster.PlayerAt(i)->name);
    return names;
}

class RosterEditTest : public SeasonFixture {
protected:
    void SetUp() override {
        SeasonFixture::SetUp();
        // Notes the rename instead of changing games. The empty result means that nothing was left
        // undone, which is why the rename test can expect an empty pending list.
        FrameHooks().renamePlayerInGames = [this](const std::string& team, const std::string& from,
                                                  const std::string& to, const std::vector<std::string>*) {
            renames.emplace_back(team, from, to);
            return std::vector<std::string>{};
        };
        fs::create_directories(season + "/reports");
        gConfig.reportsDir = season + "/reports";
    }
    // Reads the file itself, so a check sees what was really saved and not the roster in memory.
    std::string RosterFile() { return ReadAll(season + "/ABC.xtr"); }
    std::vector<std::tuple<std::string, std::string, std::string>> renames;
};

TEST_F(RosterEditTest, ListLineShowsThePositionsJoinedAndTheActiveMark) {
    struct Case {
        P player;
        const char* line;
    };
    // Nine fields, each closed by a tab even when empty, so the columns stay in place: uni, name,
    // class, active, positions, height, weight, home town and misc. The slash appears only when
    // both positions are given; one alone is shown bare, whichever it is.
    const std::vector<Case> cases = {
        {{"7", "Lee, Ann", "JR", true, "1", "2", "Ames", "capt"}, "7\tLee, Ann\tJR\tY\t1/2\t\t\tAmes\tcapt\t"},
        {{"8", "Day, Bo", "FR", true, "3", ""}, "8\tDay, Bo\tFR\tY\t3\t\t\t\t\t"},
        {{"9", "Fox, Cy", "", false, "", "4"}, "9\tFox, Cy\t\t\t4\t\t\t\t\t"},
        {{"", "", "", false}, "\t\t\t\t\t\t\t\t\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(RosterListLine(Player(c.player)), c.line);
    }
    // P has no height or weight, so they are set on the record; they fill the sixth and seventh
    // columns.
    PlayerRecord sized = Player({"1", "A"});
    CopyField(sized.height, "6-2");
    CopyField(sized.weight, "180");
    EXPECT_EQ(RosterListLine(sized), "1\tA\t\tY\t\t6-2\t180\t\t\t");
}

TEST_F(RosterEditTest, DuplicateRuleReportsTheFirstPairUnisBeforeNames) {
    struct Case {
        const char* name;
        std::vector<P> players;
        std::string warning;
    };
    // Unis are compared through the whole list before names. The first pair is the one whose
    // earlier player comes first: in 9, 3, 3, 9 that is 9, although the two 3s are adjacent. Names
    // match across word order and case, and the warning shows the first player's spelling.
    const std::vector<Case> cases = {
        {"no duplicates", {{"1", "Lee, Ann"}, {"2", "Day, Bo"}}, ""},
        {"same uni, also same names: only the uni",
         {{"4", "Lee, Ann"}, {"4", "Day, Bo"}, {"5", "Lee, Ann"}},
         "Warning: duplicate uni # 4 in roster."},
        {"the first uni pair in list order",
         {{"9", "A"}, {"3", "B"}, {"3", "C"}, {"9", "D"}},
         "Warning: duplicate uni # 9 in roster."},
        {"a name written both ways",
         {{"1", "Smith, John"}, {"2", "JOHN SMITH"}},
         "Warning: duplicate name Smith, John in roster."},
        {"blank unis and names are not compared", {{"", ""}, {"", ""}, {"3", "X"}}, ""},
        {"unis compare as text", {{"07", "A"}, {"7", "B"}}, ""},
    };
    MoxRoster roster;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(roster, c.players);
        EXPECT_EQ(RosterDuplicateWarning(roster), c.warning);
    }
}

TEST_F(RosterEditTest, ApplySavesInUniOrderAndWarnsAfterwards) {
    MoxRoster roster;
    Fill(roster, {{"12", "Zed, Al"}, {"3", "Lee, Ann"}, {"3", "Day, Bo"}});
    // Prepares the answer for the one warning box that ApplyRoster is expected to open.
    boxes.Answer(MsgOk);
    EXPECT_TRUE(ApplyRoster(roster, "ABC", true));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Warning: duplicate uni # 3 in roster."});
    // Unis are ordered as numbers, since as text "12" would come before "3". The two players with
    // uni 3 keep their earlier order.
    EXPECT_EQ(Names(roster), (std::vector<std::string>{"Lee, Ann", "Day, Bo", "Zed, Al"}));
    const std::string file = RosterFile();
    EXPECT_LT(file.find("Lee, Ann"), file.find("Zed, Al"));  // written although duplicates were found

    boxes.Clear();
    // The duplicates are still there; the last argument alone decides whether they are warned
    // about.
    EXPECT_TRUE(ApplyRoster(roster, "ABC", false));
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(RosterEditTest, NameButtonsRewriteEveryName) {
    struct Case {
        PlayerNameForm form;
        std::vector<std::string> names;
    };
    // Without a comma the last word is taken as the last name. LastFirst writes the comma with no
    // blank, UpperCase turns the name round as well, and MixedCase leaves order and comma alone. A
    // single word such as "Cher" is never split.
    const std::vector<Case> cases = {
        {PlayerNameForm::FirstLast, {"John Smith", "Mary O'NEIL", "Cher"}},
        {PlayerNameForm::LastFirst, {"Smith,John", "O'NEIL,Mary", "Cher"}},
        {PlayerNameForm::MixedCase, {"Smith, John", "Mary O'Neil", "Cher"}},
        {PlayerNameForm::UpperCase, {"SMITH,JOHN", "O'NEIL,MARY", "CHER"}},
    };
    MoxRoster roster;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.form));
        // Names are rewritten in place, so each form needs the original spellings again.
        Fill(roster, {{"1", "Smith, John"}, {"2", "Mary O'NEIL"}, {"3", "Cher"}});
        RewritePlayerNames(roster, c.form);
        EXPECT_EQ(Names(roster), c.names);
    }
}

TEST_F(RosterEditTest, PushedRenameSavesTheRosterAtOnce) {
    MoxRoster roster;
    Fill(roster, {{"5", "Lee, Ann"}, {"2", "Day, Bo"}});
    ASSERT_TRUE(roster.SaveRoster("ABC"));
    // The new name is already in the roster when the offer is made; the file still holds the old
    // one, which lets the checks tell whether the offer saved.
    CopyField(roster.PlayerAt(0)->name, "Lee-Hart, Ann");

    PendingRenames pending;
    boxes.Answer(MsgNo);
    // Answering No does more than skip the games: the roster is not saved either.
    EXPECT_FALSE(OfferPlayerRename(roster, "ABC", "Lee, Ann", "Lee-Hart, Ann", pending));
    EXPECT_TRUE(renames.empty());
    EXPECT_EQ(RosterFile().find("Lee-Hart"), std::string::npos);

    boxes.Answer(MsgYes);
    EXPECT_TRUE(OfferPlayerRename(roster, "ABC", "Lee, Ann", "Lee-Hart, Ann", pending));
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[1].text, "Change 'Lee, Ann' to 'Lee-Hart, Ann' in all games?");
    EXPECT_EQ(boxes.Calls()[1].caption, "Player name change");
    ASSERT_EQ(renames.size(), 1u);
    EXPECT_EQ(renames[0], std::make_tuple(std::string("ABC"), std::string("Lee, Ann"), std::string("Lee-Hart, Ann")));
    EXPECT_NE(RosterFile().find("name=\"Lee-Hart, Ann\""), std::string::npos);
    // Saving moved uni 2 to the front, so the renamed player is no longer at index 0.
    EXPECT_EQ(Names(roster), (std::vector<std::string>{"Day, Bo", "Lee-Hart, Ann"}));  // saved in uni order

    // Nothing to push: a player who had no name, or a name left as it was.
    EXPECT_FALSE(OfferPlayerRename(roster, "ABC", "", "New Name", pending));
    EXPECT_FALSE(OfferPlayerRename(roster, "ABC", "Day, Bo", "Day, Bo", pending));
    // Still two boxes, so neither of these calls asked a question.
    EXPECT_EQ(boxes.Calls().size(), 2u);
    EXPECT_TRUE(pending.empty());  // reached every match and saved: nothing left to do
}

TEST_F(RosterEditTest, RosterReportMatchesTheGoldenFile) {
    MoxRoster roster;
    Fill(roster, {
                     {"12", "Zimmer, Kurt", "SR", true, "1", "", "Zurich, Switzerland", "Captain"},
                     {"3", "Adams, Lee", "FR", true, "", "", "Ames HS", ""},
                     {"7", "Moss, Pat", "JR", false, "", "", "Reno", "redshirt"},
                     {"1", "Baker, Jo", "OTH", true, "", "", "", "walk-on"},
                 });
    const std::string path = gConfig.ReportFilePath("roster.tem");
    ASSERT_TRUE(WriteRosterReport(roster, "Abbot College", path));
    EXPECT_EQ(ReadAll(path), ReadAll(std::string(MOXTN_TESTDATA_DIR) + "/frame/roster/roster.tem"));
    // Writing the report sorts the roster passed in by name, and it stays that way afterwards.
    EXPECT_EQ(Names(roster), (std::vector<std::string>{"Adams, Lee", "Baker, Jo", "Moss, Pat", "Zimmer, Kurt"}));

    // The folder does not exist, so the file cannot be created and the result is false.
    EXPECT_FALSE(WriteRosterReport(roster, "Abbot College", season + "/no/such/folder/roster.tem"));
}

TEST_F(RosterEditTest, RosterReportOpensInAReportWindow) {
    std::vector<std::string> shown;
    // Takes the place of the report window and notes its arguments. It refers to the local list,
    // so it is removed again after the call.
    gUtilities.launchers.showReport = [&](MoxWindow*, const std::string& file, const std::string& caption, int options,
                                          bool modal) {
        shown.push_back(file + "|" + caption + "|" + std::to_string(options) + "|" + (modal ? "modal" : "modeless"));
    };
    MoxRoster roster;
    Fill(roster, {{"1", "A"}});
    ShowRosterReport(roster, "Abbot College", nullptr);
    gUtilities.launchers.showReport = nullptr;
    EXPECT_EQ(shown, std::vector<std::string>{season + "/reports/roster.tem|Team Roster|0|modeless"});
}

TEST_F(RosterEditTest, PlayerDialogChecksAndClassChoice) {
    // Uni is checked before name, and blanks alone count as empty. The flag drops the uni check
    // but not the name check.
    const std::vector<std::tuple<std::string, std::string, bool, std::string>> entries = {
        {"4", "Lee, Ann", false, ""},
        {"  ", "Lee, Ann", false, "Enter a value for Uni"},
        {"", "", false, "Enter a value for Uni"},
        {"4", " ", false, "Enter a value for Name"},
        {"", "Lee, Ann", true, ""},
        {"", "", true, "Enter a value for Name"},
    };
    for (const auto& [uni, name, noUni, error] : entries) {
        SCOPED_TRACE(uni + "|" + name);
        EXPECT_EQ(PlayerEntryError(uni, name, noUni), error);
    }
    // FR, SO, JR and SR give 0 to 3 in capitals or small letters. Anything else gives 4, even "FR
    // " with a blank at its end, as the text is not trimmed.
    const std::vector<std::pair<std::string, int>> classes = {{"FR", 0}, {"so", 1}, {"Jr", 2}, {"SR", 3},
                                                              {"GR", 4}, {"", 4},   {"FR ", 4}};
    for (const auto& [cls, choice] : classes) {
        SCOPED_TRACE(cls);
        EXPECT_EQ(PlayerClassChoice(cls), choice);
    }
    // Choices 0 to 3 stand for fixed classes, so the typed text is ignored for 2; choice 4 returns
    // the typed text in capitals.
    EXPECT_EQ(PlayerClassText(2, "ignored"), "JR");
    EXPECT_EQ(PlayerClassText(4, "rs-so"), "RS-SO");
}

// A roster file that could not be read whole keeps the players read before
// the damage for display, is named where it is read, and no save of the
// editor, a pushed rename included, changes what lies at its name. The file
// mended by hand reads whole again and is saved as usual.
TEST_F(RosterEditTest, ADamagedRosterIsShownAsFarAsReadAndNeverWrittenOver) {
    MoxRoster whole;
    Fill(whole, {{"1", "Able, Al"}, {"2", "Baker, Bo"}, {"3", "Cole, Cy"}, {"4", "Dunn, Di"}});
    ASSERT_TRUE(whole.SaveRoster("ABC"));
    const std::string file = RosterFile();
    // The damage is placed where the third player begins, so the first two records before it are
    // intact.
    const std::size_t third = file.find("<player uni=\"3\"");
    ASSERT_NE(third, std::string::npos);
    std::vector<std::string> status;
    GetMainOptions().showStatus = [&](const std::string& text) { status.push_back(text); };
    for (const testsupport::FileDamage& damage : testsupport::kFileDamages) {
        SCOPED_TRACE(damage.name);
        // Some kinds of damage leave nothing readable; for those the roster must come up empty
        // instead of with two players.
        const bool placed = damage.KeepsRecordsBefore();
        testsupport::PlaceDamaged(season + "/ABC.xtr", damage, file, third);
        const std::string before = testsupport::WhatLiesAt(season + "/ABC.xtr");
        status.clear();
        boxes.Clear();
        renames.clear();

        MoxRoster roster;
        // False does not mean an empty roster: the players read before the damage stay in it, and
        // UnreadFile names the file.
        EXPECT_FALSE(roster.LoadRoster("ABC"));
        const std::vector<std::string> read =
            placed ? std::vector<std::string>{"Able, Al", "Baker, Bo"} : std::vector<std::string>{};
        EXPECT_EQ(Names(roster), read);
        EXPECT_EQ(roster.UnreadFile(), "ABC.xtr");
        EXPECT_EQ(status, std::vector<std::string>{PathInText("ABC.xtr") + " " + damage.finding});
        EXPECT_EQ(DamagedRosterText(roster, "ABC"), std::string("The roster of team ABC is shown as far as it could "
                                                                "be read: ") +
                                                        PathInText("ABC.xtr") + " " + damage.refusal + ".");

        // Every save the editor makes is refused with the reason.
        const std::string refusal = std::string("The roster of team ABC is not saved: ABC.xtr ") + damage.refusal +
                                    ", so it is not written over (mend it with \"Edit data files\" on the "
                                    "Utilities tab).";
        // Changing the roster in memory does not lift the block; it lasts as long as the file
        // counts as unread.
        roster.Add(Player({"5", "Eton, Ed"}));
        EXPECT_FALSE(roster.SaveRoster("ABC"));
        EXPECT_FALSE(ApplyRoster(roster, "ABC", true));
        CopyField(roster.PlayerAt(0)->name, "Able-Ray, Al");
        PendingRenames pending;
        EXPECT_FALSE(OfferPlayerRename(roster, "ABC", "Able, Al", "Able-Ray, Al", pending));
        // Three attempts open two boxes, both with the refusal text, and neither asks about
        // renaming.
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{refusal, refusal}));  // no question: nothing is pushed
        EXPECT_TRUE(renames.empty());
        EXPECT_EQ(testsupport::WhatLiesAt(season + "/ABC.xtr"), before);
    }
    // Mended by hand: read whole, and saved again.
    fs::remove_all(season + "/ABC.xtr");
    WriteAll(season + "/ABC.xtr", file);
    // A new roster object reads the mended file, so nothing of the earlier refusals can carry
    // over.
    MoxRoster mended;
    EXPECT_TRUE(mended.LoadRoster("ABC"));
    EXPECT_EQ(mended.Count(), 4);
    EXPECT_TRUE(mended.UnreadFile().empty());
    EXPECT_EQ(DamagedRosterText(mended, "ABC"), "");
    mended.Add(Player({"5", "Eton, Ed"}));
    EXPECT_TRUE(mended.SaveRoster("ABC"));
    // The callback refers to the local status list and must not stay set after the test.
    GetMainOptions().showStatus = nullptr;
}

}  // namespace
