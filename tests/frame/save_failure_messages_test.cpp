// What the windows say when a save fails on a full disk, a read-only folder
// or a folder the user may not write to: the message box names the file and
// the reason the system gave, and the file in place stays as it was.
#include <QLineEdit>
#include <QPushButton>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FrameQtFixture.h"
#include "frame/FormShells.h"
#include "frame/GameEntry.h"
#include "frame/ImportForms.h"
#include "frame/MainWindow.h"
#include "frame/ReportWindow.h"
#include "frame/RosterEditor.h"
#include "frame/RosterMaint.h"
#include "platform/core/Env.h"
#include "platform/qt/QtText.h"
#include "season/MainOptions.h"
#include "tests/support/HeldFolder.h"
#include "tests/support/LettersOutsideAscii.h"
#include "tests/support/ModalScript.h"

using namespace moxtn;

namespace {

// A command of a window whose save runs into the failure: the file it must
// name and the message boxes it shows.
struct Command {
    const char* what;
    std::function<std::string()> file;
    int boxes;
    std::function<void()> run;
};

class SaveFailureMessagesTest : public FrameQtTest {
protected:
    void SetUp() override {
        FrameQtTest::SetUp();
        // A season folder named with letters outside ASCII, which every
        // message names as the file system does.
        gConfig.dataDir = start + "/" + testsupport::kNameOutsideAscii;
        gConfig.SetDataDirectory();
        UseDataFolderWithTwoTeams();
        std::filesystem::create_directories(start + "/live");
        MoxtnGame& g = gGame;
        StartMatchOfTwoTeams(g);
        AddOneSinglesLine(g);
        ASSERT_TRUE(g.Save("M1"));
        g.Load("M1");
        roster.Add(NewPlayerRecord());
        std::strcpy(roster.PlayerAt(0)->uni, "10");
        std::strcpy(roster.PlayerAt(0)->name, "ADAMS, AL");
        ASSERT_TRUE(roster.SaveRoster("HU"));
        WriteFile(gConfig.dirIniPath, "[Options]\r\nTeam=HU\r\nHeading=Tennis\r\nStartPrompt=0\r\n");
        // Reports go to the viewer (a recorded process), not to a window.
        WriteFile(start + "/Vistrel.ini", "[Vistrel]\r\nEnabled=1\r\n");
        main = std::make_unique<TformMain>();
        main->FormCreate();
    }

    void TearDown() override {
        platform::SimulateSaveFailures(0);
        main.reset();
        gGame.Clear();
        FrameQtTest::TearDown();
    }

    static std::optional<std::string> Bytes(const std::string& path) {
        if (!std::filesystem::exists(path)) return std::nullopt;
        return ReadFile(path);
    }

    // The saves of a roster, the teams list and the master match list, each
    // through the window that makes it.
    std::vector<Command> ListSaves() {
        return {
            {"roster applied in the roster editor", [] { return gConfig.dataDir + "/HU.xtr"; }, 1,
             [this] {
                 TformMoxRoster form(nullptr, &roster);
                 form.btnApplyClick();
             }},
            {"teams list sorted in team maintenance", [] { return gDirectory.teams.TeamsListPath(); }, 1,
             [] {
                 TformMoxRmaint form(nullptr, &gDirectory.teams);
                 form.hdrTeamsSectionClick(1);
             }},
            {"master match list rearranged", [] { return gConfig.dataDir + "/xxgames.xtd"; }, 1,
             [this] {
                 formRearrange = new TformRearrange();
                 WhenShown<TformRearrange>([](TformRearrange& f) {
                     f.btnDoneClick();
                     f.btnCancelClick();
                 });
                 Find<QPushButton>(*main, "btnArrangeMaster")->click();
                 delete formRearrange;
                 formRearrange = nullptr;
             }},
        };
    }

    TeamRecord team = [] {
        TeamRecord t{};
        std::strcpy(t.id, "HU");
        std::strcpy(t.name, "Home University");
        return t;
    }();
    MoxRoster roster{&team};
    std::unique_ptr<TformMain> main;
};

TEST_F(SaveFailureMessagesTest, EveryWindowSaveNamesTheFileAndTheReason) {
    const auto report = [](const char* name) { return [name] { return gConfig.ReportFilePath(name); }; };
    std::vector<Command> commands = {
        {"match saved in the results-entry window", [] { return gConfig.dataDir + "/M1.xtg"; }, 1,
         [] {
             TformGameEntry entry;
             entry.BindGame(&gGame, true);
             QLineEdit* location = Find<QLineEdit>(entry, "edSiteLocation");
             location->setText("Lakeside");
             emit location->textEdited(location->text());
             EXPECT_FALSE(entry.ApplyChanges());
         }},
        {"live page viewed from the results-entry window", [this] { return start + "/live/xlive.htm"; }, 1,
         [] {
             TformGameEntry entry;
             entry.BindGame(&gGame, true);
             Find<QPushButton>(entry, "btnLiveView")->click();
         }},
        {"season statistics", report("team.ind"), 1, [this] { Find<QPushButton>(*main, "btnSeasonStats")->click(); }},
        {"box score of the loaded match", report("game.box"), 1,
         [this] { Find<QPushButton>(*main, "btnEventBox1")->click(); }},
        {"roster report of the roster editor", report("roster.tem"), 1,
         [this] {
             TformMoxRoster form(nullptr, &roster);
             form.btnReportClick();
         }},
    };
    for (Command& c : ListSaves()) commands.push_back(std::move(c));
    for (const int err : {ENOSPC, EROFS, EACCES}) {
        const std::string reason = platform::SaveErrorText(err);
        for (const Command& c : commands) {
            SCOPED_TRACE(std::string(c.what) + ", " + reason);
            const std::string file = c.file();
            const std::optional<std::string> before = Bytes(file);
            boxes.Clear();
            for (int i = 0; i < c.boxes; ++i) boxes.Answer(MsgOk);
            platform::SimulateSaveFailures(1, err);
            c.run();
            platform::SimulateSaveFailures(0);
            ASSERT_EQ(boxes.Texts().size(), static_cast<std::size_t>(c.boxes));
            const std::string said = boxes.Texts().back();
            EXPECT_NE(said.find(file), std::string::npos) << said;
            EXPECT_TRUE(ToQMessage(boxes.Calls().back().given).contains(ToQPath(file))) << said;
            EXPECT_NE(said.find(": " + reason), std::string::npos) << said;
            EXPECT_EQ(Bytes(file), before) << "the file in place is kept";
        }
    }
    EXPECT_TRUE(processes.Starts().empty()) << "no report was shown";
}

// A data file saved while another program is in the middle of a save in the
// season folder (and stays there longer than a save waits): the message
// names the file and says so, the file is kept, and the window keeps what
// was typed for the next try, which saves it.
TEST_F(SaveFailureMessagesTest, ASaveWhileAnotherProgramSavesInTheFolderSaysSoAndLosesNothing) {
    const std::string busy = ": " + platform::FolderBusyText() + ".";
    for (const Command& c : ListSaves()) {
        SCOPED_TRACE(c.what);
        const std::string file = c.file();
        const std::optional<std::string> before = Bytes(file);
        boxes.Clear();
        boxes.Answer(MsgOk);
        {
            testsupport::FolderHeldByAnotherProgram other(gConfig.dataDir);
            c.run();
        }
        ASSERT_EQ(boxes.Texts().size(), 1u);
        const std::string said = boxes.Texts()[0];
        EXPECT_NE(said.find(file), std::string::npos) << said;
        EXPECT_NE(said.find(": " + platform::FolderBusyText()), std::string::npos) << said;
        EXPECT_EQ(Bytes(file), before) << "the file in place is kept";
    }

    // The results-entry window stays on the match as typed; once the other
    // program is done, the next save writes it.
    const std::string path = gConfig.dataDir + "/M1.xtg";
    const std::string before = ReadFile(path);
    TformGameEntry entry;
    entry.BindGame(&gGame, true);
    QLineEdit* location = Find<QLineEdit>(entry, "edSiteLocation");
    location->setText("Lakeside");
    emit location->textEdited(location->text());
    testsupport::FolderHeldByAnotherProgram other(gConfig.dataDir);
    boxes.Clear();
    boxes.Answer(MsgOk);
    EXPECT_FALSE(entry.ApplyChanges());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Cannot write the match file " + path + busy});
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(location->text().toStdString(), "Lakeside");
    other.LetGo();
    boxes.Clear();
    EXPECT_TRUE(entry.ApplyChanges());
    EXPECT_TRUE(boxes.Texts().empty());
    MoxtnGame back;
    back.Load("M1");
    EXPECT_EQ(FieldText(back.location), "Lakeside");
}

// A report whose folder is gone says so with the reason, where it used to
// show nothing at all.
TEST_F(SaveFailureMessagesTest, AReportThatCannotBeCreatedSaysWhy) {
    std::filesystem::remove_all(gConfig.reportsDir);
    boxes.Answer(MsgOk);
    Find<QPushButton>(*main, "btnSeasonStats")->click();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The report " + gConfig.ReportFilePath("team.ind") +
                                                      " could not be written: folder does not exist."});
    EXPECT_TRUE(processes.Starts().empty());
}

// The team web site with pages that cannot be written names them with the
// reason in a message as well as in the status line; so does the copy of
// the web folder.
TEST_F(SaveFailureMessagesTest, WebPagesThatCannotBeWrittenAreNamedInAMessage) {
    boxes.Answer(MsgOk);
    platform::SimulateSaveFailures(1000, EROFS);
    Find<QPushButton>(*main, "btnTeamHtml")->click();
    platform::SimulateSaveFailures(0);
    ASSERT_EQ(boxes.Texts().size(), 1u) << "no index page: no \"Generated HTML\"";
    const std::string said = boxes.Texts()[0];
    EXPECT_EQ(said.rfind("Not written: ", 0), 0u) << said;
    EXPECT_NE(said.find("teamstat.htm (read-only file system)"), std::string::npos) << said;

    // A copy whose target holds a folder where a page goes.
    boxes.Clear();
    WriteFile(main->GetHtmlDir() + "/teamstat.htm", "<p>index</p>\n");
    const std::string target = start + "/copy";
    std::filesystem::create_directories(target + "/teamstat.htm");
    files.Answer(target);
    boxes.Answer(MsgOk);
    Find<QPushButton>(*main, "btnHtmlCopy")->click();
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0].rfind("Not copied to " + target + ": teamstat.htm (", 0), 0u) << boxes.Texts()[0];
}

}  // namespace
