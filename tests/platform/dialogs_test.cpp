/*
 * Drives the dialog, file-filter and process services through scripted implementations, so no
 * window opens and no program is started. A test creates a scripted object, installs it with its
 * matching Scoped object, queues the answers, and then calls the free functions or the Get
 * accessors just as application code would. These reach whichever object is installed at that
 * moment, and the test afterwards reads back what was recorded. Answers have to be queued before
 * the call that uses them, because a call finding none does not wait but falls back to a default,
 * a cancel or, in strict mode, an exception.
 */
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "platform/core/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(ScriptedMessageBoxes, AnswersInOrderAndRecordsEachBox) {
    ScriptedMessageBoxes boxes;
    // Declared after the boxes on purpose: locals are destroyed in reverse order, so the
    // installation ends while the object it points to still exists.
    ScopedMessageBoxes scope(&boxes);
    boxes.Answer(MsgRetry);
    boxes.Answer(MsgIgnore);

    EXPECT_EQ(ShowMessageBox("Could not copy file: /x", "Disk full", MsgButtons::AbortRetryIgnore), MsgRetry);
    EXPECT_EQ(ShowMessageBox("Could not copy file: /x", "Disk full", MsgButtons::AbortRetryIgnore), MsgIgnore);
    // The two queued answers are used up by now, so this box gets the default of a lone OK button.
    ShowMessage("Done.");

    ASSERT_EQ(boxes.Calls().size(), 3u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Disk full");
    EXPECT_EQ(boxes.Calls()[0].buttons, MsgButtons::AbortRetryIgnore);
    EXPECT_EQ(boxes.Calls()[2].caption, "");
    EXPECT_EQ(boxes.Calls()[2].buttons, MsgButtons::Ok);
    EXPECT_EQ(boxes.Calls()[2].answer, MsgOk);
    EXPECT_EQ(boxes.Texts().back(), "Done.");
    // Unanswered counts boxes shown with the queue empty, here 3 boxes less 2 answers; Pending
    // counts answers still queued.
    EXPECT_EQ(boxes.Unanswered(), 1);
    EXPECT_EQ(boxes.Pending(), 0);
}

TEST(ScriptedMessageBoxes, WithoutAnAnswerGivesTheDefaultOrThrowsWhenStrict) {
    struct Case {
        MsgButtons buttons;
        int answer;
    };
    // The answers are written as plain numbers, so a renumbered Msg constant fails here, where
    // comparisons by name would still pass.
    const std::vector<Case> cases = {
        {MsgButtons::Ok, 1},          {MsgButtons::OkCancel, 2},         {MsgButtons::YesNo, 7},
        {MsgButtons::YesNoCancel, 2}, {MsgButtons::AbortRetryIgnore, 3},
    };
    ScriptedMessageBoxes boxes;
    for (const Case& c : cases) EXPECT_EQ(boxes.Show("?", "c", c.buttons, MsgIcon::Question), c.answer);
    EXPECT_EQ(boxes.Unanswered(), 5);

    // Clear drops the five boxes recorded above, which is why the list of texts below holds a
    // single entry.
    boxes.Clear();
    boxes.SetStrict(true);
    EXPECT_THROW(boxes.Show("Cancel changes?", "c", MsgButtons::YesNo, MsgIcon::Question), std::logic_error);
    // The box is recorded before the exception leaves Show, so a failing test can still tell which
    // question had no answer.
    ASSERT_EQ(boxes.Texts(), std::vector<std::string>{"Cancel changes?"});
}

// Enter presses the default button: the first unless the caller names
// another of the box's buttons; a question that would destroy data names the
// answer that keeps it. The scripted boxes record it and answer it on Enter.
TEST(ScriptedMessageBoxes, EnterPressesTheDefaultButtonAskedFor) {
    // An asked value of 0 names no button and gives the first one. So does a button the box lacks:
    // Cancel asked of a Yes/No box ends as Yes.
    const struct {
        const char* what;
        MsgButtons buttons;
        int asked;  // -1: through AskBeforeDestroying
        int enter;
    } cases[] = {
        {"plain question", MsgButtons::YesNo, 0, MsgYes},
        {"No asked for", MsgButtons::YesNo, MsgNo, MsgNo},
        {"a button the box does not have", MsgButtons::YesNo, MsgCancel, MsgYes},
        {"OK box", MsgButtons::Ok, MsgCancel, MsgOk},
        {"Cancel asked for", MsgButtons::OkCancel, MsgCancel, MsgCancel},
        {"three buttons, No asked for", MsgButtons::YesNoCancel, MsgNo, MsgNo},
        {"Retry asked for", MsgButtons::AbortRetryIgnore, MsgRetry, MsgRetry},
        {"destroying, Yes or No", MsgButtons::YesNo, -1, MsgNo},
        {"destroying, OK or Cancel", MsgButtons::OkCancel, -1, MsgCancel},
        {"destroying, three buttons", MsgButtons::YesNoCancel, -1, MsgCancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Checks the rule by itself before the box is shown. For a destroying question the button
        // asked for is DefaultMsgAnswer, for example Cancel for Yes/No/Cancel, and the box below
        // must arrive at the same one.
        EXPECT_EQ(DefaultButtonOf(c.buttons, c.asked < 0 ? DefaultMsgAnswer(c.buttons) : c.asked), c.enter);
        ScriptedMessageBoxes boxes;
        ScopedMessageBoxes scope(&boxes);
        // Strict mode makes the queued Enter the only possible source of the answer; without it, a
        // lost key press could pass unnoticed wherever the box's fallback answer happens to be the
        // expected one.
        boxes.SetStrict(true);
        // Queued before the box exists, so which button it means is settled only when the box is
        // shown.
        boxes.PressEnter();
        const int answer = c.asked < 0 ? AskBeforeDestroying("Delete?", "c", c.buttons)
                                       : ShowMessageBox("?", "c", c.buttons, MsgIcon::None, c.asked);
        EXPECT_EQ(answer, c.enter);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].defaultButton, c.enter);
        EXPECT_EQ(boxes.Calls()[0].answer, c.enter);
    }
}

TEST(ServiceRegistry, ScopesInstallAndRestore) {
    // Nothing installed: the fallbacks answer without waiting.
    EXPECT_EQ(ShowMessageBox("t", "c", MsgButtons::YesNo), MsgNo);
    EXPECT_FALSE(GetFileDialogs().OpenFile({}).has_value());
    EXPECT_FALSE(GetProcesses().StartDetached("/bin/true", {}, "/"));

    ScriptedMessageBoxes outer, inner;
    {
        ScopedMessageBoxes a(&outer);
        {
            // Installing over another object must remember that one: when b ends, outer has to be
            // back, not the fallback.
            ScopedMessageBoxes b(&inner);
            EXPECT_EQ(&GetMessageBoxes(), &inner);
        }
        EXPECT_EQ(&GetMessageBoxes(), &outer);
    }
    EXPECT_NE(&GetMessageBoxes(), &outer);
}

TEST(FileFilter, WindowsFormIsSplitIntoEntries) {
    // Labels and patterns alternate between the bars, so four pieces make two entries.
    const auto e = ParseFileFilter("MOX tennis match files (*.xtg)|*.xtg|All files (*.*)|*.*");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].label, "MOX tennis match files (*.xtg)");
    EXPECT_EQ(e[0].patterns, std::vector<std::string>{"*.xtg"});
    EXPECT_EQ(e[1].patterns, std::vector<std::string>{"*.*"});

    // Only the pattern half is split, at semicolons and with blanks trimmed; the commas in the
    // label separate nothing.
    const auto pics = ParseFileFilter("BMP or JPG files (*.bmp,*.jpg,*.jpeg)|*.bmp;*.jpg; *.jpeg");
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(pics[0].patterns, (std::vector<std::string>{"*.bmp", "*.jpg", "*.jpeg"}));

    // A last label with no pattern after it is kept and matches everything.
    const auto dangling = ParseFileFilter("Rosters|*.XTR|Everything");
    ASSERT_EQ(dangling.size(), 2u);
    EXPECT_EQ(dangling[1].patterns, std::vector<std::string>{"*"});

    EXPECT_TRUE(ParseFileFilter("").empty());
    // A closing bar does not begin another entry, unlike the unpaired label above, which has text.
    EXPECT_EQ(ParseFileFilter("A|*.a|").size(), 1u);
}

TEST(FileFilter, NamesMatchIgnoringCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // The pattern *.* takes even a name without a dot, as Windows does. In te*m*.x?r against
    // team.xtr, the first star takes "a", the second takes nothing and ? takes "t". A star may
    // match nothing, but ? needs exactly one character, hence the two empty names.
    const std::vector<Case> cases = {
        {"AB12.XTG", "*.xtg", true},
        {"ab12.xtg", "*.XTG", true},
        {"Ab12.XtG", "*.xtg", true},
        {"ab12.xtgx", "*.xtg", false},
        {"ab12.xt", "*.xtg", false},
        {"a.b.xtg", "*.xtg", true},
        {"noext", "*.*", true},
        {"x.xtg", "?.xtg", true},
        {"xy.xtg", "?.xtg", false},
        {"team.xtr", "te*m*.x?r", true},
        {"", "*", true},
        {"", "?", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::FileNameMatches(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(ScriptedFileDialogs, AnswersAndRecordsRequests) {
    ScriptedFileDialogs dialogs;
    ScopedFileDialogs scope(&dialogs);
    // One queue serves the open, save and folder choosers alike, so the answers must be in the
    // order of the calls below.
    dialogs.Answer(std::string("/home/u/AB12.XTG"));
    dialogs.Answer(std::nullopt);
    dialogs.Answer(std::string("/data/season"));

    FileDialogRequest request;
    request.title = "Import match";
    request.filter = "MOX tennis match files (*.xtg)|*.xtg|All files (*.*)|*.*";
    request.fileMustExist = true;
    EXPECT_EQ(GetFileDialogs().OpenFile(request), "/home/u/AB12.XTG");
    request.title = "Export match";
    EXPECT_FALSE(GetFileDialogs().SaveFile(request).has_value());
    EXPECT_EQ(GetFileDialogs().ChooseFolder("Season", "/data", true), "/data/season");
    EXPECT_FALSE(GetFileDialogs().OpenFile(request).has_value());  // nothing queued: cancelled

    ASSERT_EQ(dialogs.Calls().size(), 4u);
    EXPECT_EQ(dialogs.Calls()[0].kind, ScriptedFileDialogs::Kind::Open);
    EXPECT_TRUE(dialogs.Calls()[0].request.fileMustExist);
    EXPECT_EQ(dialogs.Calls()[1].kind, ScriptedFileDialogs::Kind::Save);
    EXPECT_EQ(dialogs.Calls()[1].request.title, "Export match");
    EXPECT_EQ(dialogs.Calls()[2].kind, ScriptedFileDialogs::Kind::Folder);
    EXPECT_EQ(dialogs.Calls()[2].request.initialDir, "/data");
    // The queued nullopt counts as an answer, a deliberate cancel; only the fourth call found the
    // queue empty.
    EXPECT_EQ(dialogs.Unanswered(), 1);
}

// A folder typed into the chooser that does not exist is offered for
// creation: Yes makes it (with the folders above it) and chooses it; No, or
// a folder that cannot be made, leaves the chooser open for the next answer.
TEST(ScriptedFileDialogs, ATypedNewFolderIsMadeOnlyAfterTheUserSaysYes) {
    testsupport::TempFolder folder{"moxtn_choose_"};
    const std::string season = folder.File("2025/season");
    const std::string declined = folder.File("declined");
    // A plain file, so that notes/2025 cannot be made beneath it.
    testsupport::WriteBytes(folder.File("notes"), "a file, not a folder");
    // The cases share one folder and depend on their order: the first creates 2025/season, which
    // the second then finds existing. In the case of the file in the way, Yes leads to a failed
    // creation, OK dismisses the error box, and the next typed path, which exists, is chosen
    // without a question.
    const struct {
        const char* what;
        std::vector<std::string> typed;  // in order; "" cancels
        std::vector<int> answers;  // to the questions asked
        bool allowCreate;
        std::string chosen;  // "" for none
        std::vector<std::string> texts;  // of the boxes shown
    } cases[] = {
        {"yes makes it", {season}, {MsgYes}, true, season, {"The folder " + season + " does not exist.\nCreate it?"}},
        {"an existing folder is not asked about", {season}, {}, true, season, {}},
        {"no keeps the chooser open",
         {declined, ""},
         {MsgNo},
         true,
         "",
         {"The folder " + declined + " does not exist.\nCreate it?"}},
        {"a file in the way",
         {folder.File("notes/2025"), folder.path()},
         {MsgYes, MsgOk},
         true,
         folder.path(),
         {"The folder " + folder.File("notes/2025") + " does not exist.\nCreate it?",
          "Cannot create the folder " + folder.File("notes/2025") + ": a file has that name."}},
        {"a chooser that makes no folders", {declined, ""}, {}, false, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessageBoxes boxes;
        // A box without a queued answer throws, so an unexpected question cannot slip by on a
        // default.
        boxes.SetStrict(true);
        ScopedMessageBoxes boxScope(&boxes);
        for (int answer : c.answers) boxes.Answer(answer);
        ScriptedFileDialogs dialogs;
        ScopedFileDialogs dialogScope(&dialogs);
        // TypeFolder sends the path through the existence check and the question, while nullopt
        // closes the chooser with nothing chosen.
        for (const std::string& path : c.typed) {
            if (path.empty())
                dialogs.Answer(std::nullopt);
            else
                dialogs.TypeFolder(path);
        }
        EXPECT_EQ(GetFileDialogs().ChooseFolder("Select a folder", folder.path(), c.allowCreate).value_or(""),
                  c.chosen);
        EXPECT_EQ(boxes.Texts(), c.texts);
        // The error box carries the chooser's title too, not just the question.
        for (const auto& call : boxes.Calls()) EXPECT_EQ(call.caption, "Select a folder");
        if (!c.texts.empty()) {
            // Only the first box is the question; a second one reports the failure.
            EXPECT_EQ(boxes.Calls()[0].defaultButton, MsgYes);
        }
        // A leftover answer would mean that an expected box never appeared.
        EXPECT_EQ(boxes.Pending(), 0);
    }
    // Looks at the disk once the loop is over: the declined path was typed in two cases, and
    // neither may have created it.
    EXPECT_TRUE(std::filesystem::is_directory(season));
    EXPECT_FALSE(std::filesystem::exists(declined));
}

TEST(RecordingProcesses, RecordsStartsAndDocuments) {
    RecordingProcesses processes;
    ScopedProcesses scope(&processes);
    EXPECT_TRUE(GetProcesses().StartDetached("/opt/moxtn/vistrel", {"/data/reports/game.box"}, "/data"));
    // Changes what later calls report; the start above succeeded without it.
    processes.SetResult(false);
    EXPECT_FALSE(GetProcesses().OpenDocument("/data/html/index.htm"));

    ASSERT_EQ(processes.Starts().size(), 1u);
    EXPECT_EQ(processes.Starts()[0].program, "/opt/moxtn/vistrel");
    EXPECT_EQ(processes.Starts()[0].args, std::vector<std::string>{"/data/reports/game.box"});
    EXPECT_EQ(processes.Starts()[0].workingDir, "/data");
    // The request is recorded even though it was reported as failed, and in a list apart from the
    // started programs.
    EXPECT_EQ(processes.Documents(), std::vector<std::string>{"/data/html/index.htm"});
}

}  // namespace
