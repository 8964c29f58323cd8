// What a long run left out: the end text of a run from what it noted, and
// runs that nest, end early or are not open at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CodePage.h"
#include "season/LeftOut.h"
#include "season/MainOptions.h"
#include "tests/season/SeasonFixture.h"

namespace {

// Checks how the matches, files, teams and pages that a long run skipped are reported. A
// LeftOutList collects items and EndText turns them into one line. A LeftOutRun gathers the notes
// made while it is open, gives that line from Finish, and still logs what it holds when its scope
// ends without Finish. The first test drives the list alone from a table; the others catch the
// status texts through the showStatus hook and read the diagnostics log. Runs nest and only the
// outermost one shows and logs, so the braces in those tests, which set when a run closes, are
// part of what is tested.
TEST(LeftOutListTest, EndTextNamesEverythingLeftOutByKind) {
    struct Case {
        const char* name;
        std::vector<LeftOutItem> items;
        // The text the run ends with when nothing was left out; empty for a run that then stays
        // silent.
        const char* done;
        std::string text;  // the names of files marked as paths of a text
    };
    // The groups come in a fixed order whatever the order of adding: files first, then matches or
    // teams, then pages, parted by semicolons. In the case with "every kind" a page is added first
    // and still comes last. The count chooses singular or plural, and it counts a repeated item
    // once. After "Complete" the list follows a comma, after an error text a semicolon.
    const Case cases[] = {
        {"nothing left out", {}, "Complete", "Complete"},
        {"nothing left out, a run that ends silent", {}, "", ""},
        {"one match",
         {{LeftOutKind::kMatch, "M0002", "could not be read to its end"}},
         "Complete",
         "Complete, 1 match left out: M0002 (could not be read to its end)"},
        {"a silent run says Complete too",
         {{LeftOutKind::kMatch, "M0002", "its file is missing"}},
         "",
         "Complete, 1 match left out: M0002 (its file is missing)"},
        {"the same match met by every compile of a run is named once",
         {{LeftOutKind::kMatch, "M2", "could not be read to its end"},
          {LeftOutKind::kMatch, "M2", "could not be read to its end"},
          {LeftOutKind::kMatch, "M7", "its id cannot name a file"}},
         "Complete",
         "Complete, 2 matches left out: M2 (could not be read to its end), M7 (its id cannot name a file)"},
        {"a list first, whatever the order met",
         {{LeftOutKind::kMatch, "M2", "its file is missing"}, {LeftOutKind::kFile, "xxgames.xtd", ""}},
         "Complete",
         "Complete, " + PathInText("xxgames.xtd") + " could not be read; 1 match left out: M2 (its file is missing)"},
        {"every kind",
         {{LeftOutKind::kPage, "match M_1 as m_1-2.htm", "m_1.htm was taken"},
          {LeftOutKind::kTeam, "ALD", "only its first entry counts"},
          {LeftOutKind::kFile, "2002-03.sea", "could not be read to its end"},
          {LeftOutKind::kPage, "team Ald as ald-2.htm", "ald.htm was taken"}},
         "Complete",
         "Complete, " + PathInText("2002-03.sea") +
             " could not be read to its end; 1 team id listed more than once: ALD (only its first "
             "entry counts); 2 pages renamed: match M_1 as m_1-2.htm (m_1.htm was taken), team Ald as ald-2.htm "
             "(ald.htm was taken)"},
        {"a blank id is shown as one",
         {{LeftOutKind::kMatch, "", "its id cannot name a file"}},
         "Complete",
         "Complete, 1 match left out: \"\" (its id cannot name a file)"},
        {"after what else went wrong",
         {{LeftOutKind::kMatch, "M2", "its file is missing"}},
         "Not written: m1.htm (disk full)",
         "Not written: m1.htm (disk full); 1 match left out: M2 (its file is missing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeftOutList list;
        // Repeats are added as they come, so dropping them is left to the list.
        for (const LeftOutItem& item : c.items) list.Add(item.kind, item.name, item.why);
        EXPECT_EQ(list.EndText(c.done), c.text);
        EXPECT_EQ(list.Empty(), c.items.empty());
    }
}

class LeftOutRunTest : public SeasonFixture {
protected:
    void SetUp() override {
        SeasonFixture::SetUp();
        // The options are global. TearDown puts this copy back, as the hook set below captures the
        // fixture and must not outlive it.
        saved_ = GetMainOptions();
        GetMainOptions().showStatus = [this](const std::string& text) { status.push_back(text); };
        gDiagnostics.level = 4;
    }
    void TearDown() override {
        GetMainOptions() = saved_;
        SeasonFixture::TearDown();
    }
    std::string Log() {
        // Closed before it is read, so that no line is still waiting to be written to the file.
        gDiagnostics.Close();
        return ReadAll(root + "/moxdiag.log");
    }

    MainOptions saved_;
    std::vector<std::string> status;
};

TEST_F(LeftOutRunTest, NestedRunsNameWhatTheyLeftOutOnceAtTheEndOfTheOutermost) {
    {
        LeftOutRun outer("Team web site");
        {
            LeftOutRun inner("Season box scores");
            // The outer run is still open, which makes this one an inner run whatever its title.
            EXPECT_FALSE(inner.Outermost());
            LeftOutRun::Note(LeftOutKind::kMatch, "M2", "could not be read to its end");
            // An inner run gives its text but shows and logs nothing.
            EXPECT_EQ(inner.Finish("Complete"), "Complete, 1 match left out: M2 (could not be read to its end)");
        }
        EXPECT_TRUE(status.empty());
        status.push_back("Box scores");  // a later progress text
        // The same match with the same reason, noted once inside the inner run and once here, must
        // still count as one in the outer end text.
        LeftOutRun::Note(LeftOutKind::kMatch, "M2", "could not be read to its end");
        EXPECT_EQ(outer.Finish("Complete"), "Complete, 1 match left out: M2 (could not be read to its end)");
    }
    EXPECT_EQ(status.back(), "Complete, 1 match left out: M2 (could not be read to its end)");
    const std::string log = Log();
    EXPECT_NE(log.find("Team web site: 1 match left out: M2 (could not be read to its end)"), std::string::npos) << log;
    // The log carries the title of the outermost run only.
    EXPECT_EQ(log.find("Season box scores"), std::string::npos) << log;

    // The next run starts empty.
    status.clear();
    {
        LeftOutRun next("Season results");
        EXPECT_TRUE(next.Items().Empty());
        EXPECT_EQ(next.Finish("Complete"), "Complete");
    }
    EXPECT_EQ(status, std::vector<std::string>{"Complete"});
}

TEST_F(LeftOutRunTest, ARunThatSaysNothingWhenCleanOnlySpeaksOfWhatItLeftOut) {
    {
        LeftOutRun run("Team match-by-match");
        EXPECT_EQ(run.Finish(""), "");
    }
    EXPECT_TRUE(status.empty());
    {
        LeftOutRun run("Team match-by-match");
        LeftOutRun::Note(LeftOutKind::kMatch, "M4", "its file is missing");
        run.Finish("");
    }
    EXPECT_EQ(status, std::vector<std::string>{"Complete, 1 match left out: M4 (its file is missing)"});
}

TEST_F(LeftOutRunTest, OutsideARunANoteIsNamedAtOnceAndARunEndedEarlyStillLogs) {
    // With no run open there is no end text to wait for, so the note goes to the status at once.
    LeftOutRun::Note(LeftOutKind::kFile, "ALD.xtd", "could not be read");
    EXPECT_EQ(status, std::vector<std::string>{PathInText("ALD.xtd") + " could not be read"});
    {
        LeftOutRun run("Season statistics");
        LeftOutRun::Note(LeftOutKind::kMatch, "M3", "could not be read to its end");
        // The report could not be written: the run ends without its end text.
    }
    // Still only the text from before the run: a run left without Finish shows nothing, and its
    // items reach the log instead.
    EXPECT_EQ(status.size(), 1u);
    // Leaving the scope also closes the run; otherwise later notes would be gathered for an end
    // text that does not come.
    EXPECT_FALSE(LeftOutRun::Active());
    const std::string log = Log();
    // The log is searched for the bare file name, whereas the status text has it passed through
    // PathInText.
    EXPECT_NE(log.find("ALD.xtd could not be read"), std::string::npos) << log;
    EXPECT_NE(log.find("Season statistics: 1 match left out: M3 (could not be read to its end)"), std::string::npos)
        << log;
}

}  // namespace
