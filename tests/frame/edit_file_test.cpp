// The text file editor's change counter, undo, save and close prompts, and
// the one-line input prompt.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "FrameQtFixture.h"
#include "frame/EditFile.h"
#include "season/MoxUtilities.h"

using namespace moxtn;

class EditFileTest : public FrameQtTest {
protected:
    // Closes through the window frame, as the close box does.
    static bool CloseBox(TformMoxEditFile& ed) {
        ed.show();
        // close() returns false when the window refuses to close, so the result tells a test
        // whether the editor let itself be closed.
        return ed.close();
    }
};

TEST_F(EditFileTest, LoadDoesNotCountAndEditsDo) {
    std::string path = start + "/xxlegend";
    WriteFile(path, "* home\r\n# neutral\r\n");
    TformMoxEditFile ed(nullptr, false, path);
    EXPECT_EQ(ed.windowTitle().toStdString(), "Edit file: " + path);
    // Filling the editor from the file also sets its text, yet a freshly loaded file must count as
    // unchanged, or closing it would raise the save question.
    EXPECT_EQ(ed.changeCount, 0);
    ed.FormActivate();
    // The line end after the last line does not make a third, empty line.
    EXPECT_EQ(ed.findChild<QLabel*>("lblLines")->text().toStdString(), "2 lines");
    ed.findChild<QPlainTextEdit*>("memoLines")->appendPlainText("+ tournament");
    // Checked as more than zero because what matters is that the counter is not 0; how many steps
    // one edit adds is left open.
    EXPECT_GT(ed.changeCount, 0);
    ed.btnSaveClick();
    EXPECT_EQ(ed.changeCount, 0);
    // Saving ends every line with CR LF, the appended last one included.
    EXPECT_EQ(ReadFile(path), "* home\r\n# neutral\r\n+ tournament\r\n");
}

TEST_F(EditFileTest, MissingFileOpensEmptyAndSaveCreatesIt) {
    std::string path = start + "/samples-notes";
    TformMoxEditFile ed(nullptr, false, path);
    ed.FormActivate();
    EXPECT_EQ(ed.findChild<QLabel*>("lblLines")->text().toStdString(), "0 lines");
    // With no file to reload, undo leaves the counter at 0, unlike undo on an existing file in the
    // next test.
    ed.btnUndoClick();
    EXPECT_EQ(ed.changeCount, 0);
    // Save writes even though nothing was changed; that is how the file comes into being.
    ed.btnSaveClick();
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(EditFileTest, UndoReloadsButStillCountsAsAChange) {
    std::string path = start + "/ncaacode.rpi";
    WriteFile(path, "ABC Alpha\r\n");
    TformMoxEditFile ed(nullptr, false, path);
    ed.findChild<QPlainTextEdit*>("memoLines")->setPlainText("changed");
    ed.btnUndoClick();
    EXPECT_EQ(ed.findChild<QPlainTextEdit*>("memoLines")->toPlainText().toStdString(), "ABC Alpha");
    // Reloading replaces the text, and that counts as a change like typing does. The counter
    // therefore says that something happened, not that text and file differ.
    EXPECT_NE(ed.changeCount, 0);

    // The close box asks although the text equals the file; No closes.
    boxes.Answer(MsgNo);
    EXPECT_TRUE(CloseBox(ed));
    // Asserted, not just expected, because the lines below index the first call.
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Save changes?");
    EXPECT_EQ(boxes.Calls()[0].caption, "File editor");
    EXPECT_EQ(boxes.Calls()[0].buttons, MsgButtons::YesNoCancel);
}

TEST_F(EditFileTest, ClosePromptAnswers) {
    struct Case {
        int answer;
        bool closes;
        const char* fileAfter;
    } cases[] = {
        {MsgYes, true, "new text\r\n"},
        {MsgNo, true, "old\r\n"},
        {MsgCancel, false, "old\r\n"},
    };
    for (const Case& c : cases) {
        std::string path = start + "/data.xtd";
        // Each case starts from the old content again, since the Yes case before has overwritten
        // the file.
        WriteFile(path, "old\r\n");
        TformMoxEditFile ed(nullptr, false, path);
        ed.findChild<QPlainTextEdit*>("memoLines")->setPlainText("new text");
        boxes.Answer(c.answer);
        EXPECT_EQ(CloseBox(ed), c.closes) << c.answer;
        EXPECT_EQ(ReadFile(path), c.fileAfter) << c.answer;
        if (!c.closes) {
            EXPECT_TRUE(ed.isVisible());
            // Cancel must leave the changes pending, so that a later close asks again.
            EXPECT_NE(ed.changeCount, 0);
            // The position was stored before the question.
            EXPECT_NE(ReadFile(gConfig.programIniPath).find("EditFile="), std::string::npos);
            // With the counter at 0 the editor closes without asking, which matters because no
            // further answer is queued.
            ed.changeCount = 0;
            ed.close();
        }
    }
}

TEST_F(EditFileTest, DoneAndEscapeSaveWithoutAsking) {
    // "Done" is the default and the cancel button: a click and Escape both
    // save unsaved changes and close without a question.
    const std::pair<const char*, std::function<void(TformMoxEditFile&)>> ways[] = {
        {"Done", [](TformMoxEditFile& ed) { ed.btnExitClick(); }},
        {"Escape", [](TformMoxEditFile& ed) { QTest::keyClick(&ed, Qt::Key_Escape); }},
    };
    for (const auto& [name, finish] : ways) {
        std::string path = start + "/top.htm";
        WriteFile(path, "<p>\r\n");
        TformMoxEditFile ed(nullptr, false, path);
        ed.show();
        ed.findChild<QPlainTextEdit*>("memoLines")->setPlainText("<p>top</p>");
        finish(ed);
        EXPECT_FALSE(ed.isVisible()) << name;
        // No answer is queued in this test: both ways must get by without a question.
        EXPECT_TRUE(boxes.Calls().empty()) << name;
        EXPECT_EQ(ReadFile(path), "<p>top</p>\r\n") << name;
    }
}

TEST_F(EditFileTest, ReadOnlyEditorCannotChangeButPrints) {
    std::string path = start + "/errlog";
    std::string text;
    for (int i = 1; i <= 120; ++i) text += "line " + std::to_string(i) + "\r\n";
    WriteFile(path, text);
    TformMoxEditFile ed(nullptr, true, path);
    EXPECT_TRUE(ed.findChild<QPlainTextEdit*>("memoLines")->isReadOnly());
    EXPECT_FALSE(ed.findChild<QPushButton*>("btnSave")->isEnabled());
    EXPECT_FALSE(ed.findChild<QPushButton*>("btnUndo")->isEnabled());
    EXPECT_TRUE(ed.findChild<QPushButton*>("btnPrint")->isEnabled());

    std::vector<std::string> printed;
    std::string caption;
    // The hook receives the report in place of a printer. It captures this test's locals by
    // reference and the utilities object is global, so it must be reset before the test ends.
    gUtilities.launchers.printReport = [&](MoxWindow*, const std::vector<std::string>& lines, const std::string& cap) {
        printed = lines;
        caption = cap;
    };
    ed.btnPrintClick();
    gUtilities.launchers.printReport = nullptr;
    // 120 lines of text, one size mark at the head and two page marks.
    ASSERT_EQ(printed.size(), 123u);
    EXPECT_EQ(printed[0], "<size=10>");
    EXPECT_EQ(printed[59], "line 59");
    EXPECT_EQ(printed[60], "<page>");
    EXPECT_EQ(printed[119], "<page>");
    EXPECT_EQ(printed.back(), "line 120");
    EXPECT_EQ(caption, path);

    ed.show();
    EXPECT_TRUE(ed.close());  // nothing changed: no question
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(EditFileTest, InputPromptReturnsTypedTextOnlyOnOk) {
    std::string value = "2026";
    // Queued before the prompt opens, because InputFieldDialog returns only once the prompt is
    // closed; the timer fires while it is up.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<TformMoxInputField*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->findChild<QLineEdit*>("edInput")->text().toStdString(), "2026");
        EXPECT_EQ(dlg->findChild<QLineEdit*>("edInput")->maxLength(), 10);
        // The blanks around the year must come back untouched, so a caller that wants them gone
        // has to trim the value.
        dlg->findChild<QLineEdit*>("edInput")->setText(" 2027 ");
        dlg->findChild<QPushButton*>("btnOkay")->click();
    });
    // The value goes in as the proposed text and comes out as the typed one. The result is 1 for
    // OK and 2 for Cancel, which leaves the value as it was.
    EXPECT_EQ(InputFieldDialog("New season", "Season year:", value, 10), 1);
    EXPECT_EQ(value, " 2027 ");

    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<TformMoxInputField*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->findChild<QLineEdit*>("edInput")->setText("other");
        dlg->findChild<QPushButton*>("btnCancel")->click();
    });
    EXPECT_EQ(InputFieldDialog("New season", "Season year:", value, 10), 2);
    EXPECT_EQ(value, " 2027 ");

    // A value longer than the typing limit is not cut.
    value = "2026-2027";
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<TformMoxInputField*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->findChild<QLineEdit*>("edInput")->text().toStdString(), "2026-2027");
        dlg->findChild<QPushButton*>("btnOkay")->click();
    });
    // The limit of 4 applies to typing: the nine characters passed in are shown whole and returned
    // whole when OK is clicked without an edit.
    EXPECT_EQ(InputFieldDialog("New season", "Season year:", value, 4), 1);
    EXPECT_EQ(value, "2026-2027");
}
