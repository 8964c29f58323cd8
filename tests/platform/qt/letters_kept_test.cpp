// Every text field keeps only the letters the code page holds: a character it
// lacks is refused as it is typed, pasted or dropped, with a note that names
// it, and a field that shows a text read with such letters says which a
// change would lose. Paths in message texts show as the file system names
// them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/CodePage.h"
#include "platform/qt/LettersKept.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowRules.h"
#include "tests/support/LettersOutsideAscii.h"

namespace {

using platform::ShownLettersNote;

const QString kPolish = QString::fromUtf8(testsupport::kTextOutsideTheCodePage);

void Type(QWidget* field, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

void PressPaste(QWidget* field) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(field, &press);
}

// The field's own menu, opened as a right-click opens it, and its Paste.
void PasteFromMenu(QWidget* field, QWidget* menuOf) {
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(2, 2), menuOf->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(menuOf, &open);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QLatin1String("&Paste"))) paste = a;
    ASSERT_NE(paste, nullptr);
    menu->close();
    paste->trigger();
    (void)field;
}

// A drag of text entering target and dropped there.
void Drop(QWidget* target, const QString& text) {
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

QString TextOf(QWidget* field) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) return plain->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->currentText();
    return QString();
}

class LettersKeptTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::InstallWindowRules();
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(line), static_cast<QWidget*>(editor), static_cast<QWidget*>(combo),
                           static_cast<QWidget*>(grid)})
            layout->addWidget(w);
        combo->setEditable(true);
        grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Cup")));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ForgetLettersLost();
    }

    void TearDown() override { QApplication::clipboard()->clear(); }

    QWidget window;
    QLineEdit* line = new QLineEdit(&window);
    QPlainTextEdit* editor = new QPlainTextEdit(&window);
    QComboBox* combo = new QComboBox(&window);
    QTableWidget* grid = new QTableWidget(1, 1, &window);
};

// Each kind of text input, given "Łódź Ω" where the field holds "Cup": the
// note names the three characters the code page lacks; typed, the others go
// in, pasted or dropped nothing does. "é", which the code page has, goes in.
TEST_F(LettersKeptTest, ACharacterTheCodePageLacksIsRefusedAndNamed) {
    struct Case {
        const char* what;
        std::function<QWidget*()> field;  // the field, its text set to "Cup"
        std::function<void(QWidget* field, const QString& text)> give;
        const char* says;
        bool byKey = false;  // given key by key: the characters the code page has go in
    };
    const auto setLine = [this] {
        line->setText(QStringLiteral("Cup"));
        line->setFocus();
        return static_cast<QWidget*>(line);
    };
    const auto setEditor = [this] {
        editor->setPlainText(QStringLiteral("Cup"));
        editor->moveCursor(QTextCursor::End);
        editor->setFocus();
        return static_cast<QWidget*>(editor);
    };
    const auto paste = [](QWidget* field, const QString& text) {
        QApplication::clipboard()->setText(text);
        PressPaste(field);
    };
    const std::vector<Case> cases = {
        {"typed into a line edit", setLine, Type, "cannot be typed here", true},
        {"pasted into a line edit", setLine, paste, "Not pasted"},
        {"pasted by Shift+Insert", setLine,
         [](QWidget* field, const QString& text) {
             QApplication::clipboard()->setText(text);
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier);
             QApplication::sendEvent(field, &press);
         },
         "Not pasted"},
        {"pasted from a line edit's menu", setLine,
         [](QWidget* field, const QString& text) {
             QApplication::clipboard()->setText(text);
             PasteFromMenu(field, field);
         },
         "Not pasted"},
        {"dropped on a line edit", setLine, Drop, "Not dropped"},
        {"committed by an input method", setLine,
         [](QWidget* field, const QString& text) {
             QInputMethodEvent commit;
             commit.setCommitString(text);
             QApplication::sendEvent(field, &commit);
         },
         "cannot be typed here"},
        {"typed into the text editor", setEditor, Type, "cannot be typed here", true},
        {"pasted into the text editor", setEditor, paste, "Not pasted"},
        {"pasted from the text editor's menu", setEditor,
         [this](QWidget* field, const QString& text) {
             QApplication::clipboard()->setText(text);
             PasteFromMenu(field, editor->viewport());
         },
         "Not pasted"},
        {"dropped on the text editor", setEditor,
         [this](QWidget*, const QString& text) { Drop(editor->viewport(), text); }, "Not dropped"},
        {"typed into an editable list box",
         [this] {
             combo->setEditText(QStringLiteral("Cup"));
             combo->setFocus();
             return static_cast<QWidget*>(combo);
         },
         Type, "cannot be typed here", true},
        {"typed into a grid cell",
         [this] {
             grid->setFocus();
             grid->setCurrentCell(0, 0);
             grid->editItem(grid->item(0, 0));
             auto* cell = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
             cell->deselect();
             cell->end(false);
             return static_cast<QWidget*>(cell);
         },
         Type, "cannot be typed here", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* field = c.field();
        ASSERT_NE(field, nullptr);
        c.give(field, kPolish);
        const QString note = ShownLettersNote();
        EXPECT_TRUE(note.contains(QLatin1String(c.says))) << note.toStdString();
        for (const char* letter : {"\"\xC5\x81\" (U+0141)", "\"\xC5\xBA\" (U+017A)", "\"\xCE\xA9\" (U+03A9)"})
            EXPECT_TRUE(note.contains(QString::fromUtf8(letter))) << letter;
        EXPECT_FALSE(note.contains(QString::fromUtf8("\xC3\xB3"))) << "a letter the code page has is not named";
        EXPECT_TRUE(note.contains(QLatin1String("Windows-1252")));
        const QString kept = QStringLiteral("Cup") + (c.byKey ? QString::fromUtf8("\xC3\xB3"
                                                                                  "d ")
                                                              : QString());
        EXPECT_EQ(TextOf(field), kept);
        c.give(field, QString::fromUtf8("\xC3\xA9"));
        const QString taken = TextOf(field);  // a drop puts it where it falls, before the text
        EXPECT_TRUE(taken == kept + QString::fromUtf8("\xC3\xA9") || taken == QString::fromUtf8("\xC3\xA9") + kept)
            << taken.toStdString();
        EXPECT_EQ(FromQString(TextOf(field)).find('?'), std::string::npos);
        field->clearFocus();
        EXPECT_TRUE(ShownLettersNote().isEmpty()) << "the note goes with the focus";
    }
}

// A password field refuses such a character too, and its note does not show
// what was typed.
TEST_F(LettersKeptTest, APasswordFieldDoesNotShowTheCharacterItRefuses) {
    line->setEchoMode(QLineEdit::Password);
    line->setFocus();
    Type(line, QString::fromUtf8("a\xCE\xA9"));
    EXPECT_EQ(line->text(), QStringLiteral("a"));
    EXPECT_EQ(ShownLettersNote(), QStringLiteral("This character cannot be typed here: texts are kept in the "
                                                 "Windows-1252 code page, which has no such character."));
}

// A field for the name of a file or folder takes every character, as the
// file system does; so does the name field of a file dialog.
TEST_F(LettersKeptTest, AFieldForANameTakesEveryCharacter) {
    platform::TakesEveryLetter(line);
    line->setFocus();
    Type(line, kPolish);
    EXPECT_EQ(line->text(), kPolish);
    EXPECT_TRUE(ShownLettersNote().isEmpty());
}

// Characters typed one after another while the note shows are named
// together, each once; a click on the note takes it away, and the next
// refusal names its own.
TEST_F(LettersKeptTest, LettersRefusedOneAfterAnotherAreNamedTogether) {
    line->setFocus();
    Type(line, kPolish + kPolish);
    EXPECT_EQ(line->text(), QString::fromUtf8("\xC3\xB3"
                                              "d \xC3\xB3"
                                              "d "));
    EXPECT_EQ(ShownLettersNote(),
              QString::fromUtf8("\"\xC5\x81\" (U+0141), \"\xC5\xBA\" (U+017A) and \"\xCE\xA9\" (U+03A9) cannot be "
                                "typed here: texts are kept in the Windows-1252 code page, which has no such "
                                "characters."));
    QWidget* note = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("lettersNote")) note = w;
    ASSERT_NE(note, nullptr);
    QTest::mouseClick(note, Qt::LeftButton);
    EXPECT_TRUE(ShownLettersNote().isEmpty());
    Type(line, QString::fromUtf8("\xCE\xA9"));
    EXPECT_EQ(ShownLettersNote(),
              platform::RefusedLettersNote(QString::fromUtf8("\xCE\xA9"), platform::LettersCame::Typed));
}

// A field that shows a text read with letters the code page lacks (held as
// "?") names them as it takes the focus: a line edit by its text, the text
// editor by any of its lines.
TEST_F(LettersKeptTest, AFieldShowingATextReadWithLettersLostNamesThem) {
    NoteLettersLost(
        "?\xF3"
        "d? ? Cup",
        "\xC5\x81\xC5\xBA\xCE\xA9");
    const QString says = QString::fromUtf8(
        "This text was read with \"\xC5\x81\" (U+0141), \"\xC5\xBA\" (U+017A) and \"\xCE\xA9\" (U+03A9), and texts "
        "are kept in the Windows-1252 code page, which has no such characters: they show as \"?\", and a change to "
        "the text saves them as \"?\".");
    editor->setFocus();
    line->setText(
        ToQString("?\xF3"
                  "d? ? Cup"));
    line->setFocus();
    EXPECT_EQ(ShownLettersNote(), says);
    editor->setFocus();
    EXPECT_TRUE(ShownLettersNote().isEmpty());
    editor->setPlainText(
        ToQString("first\n?\xF3"
                  "d? ? Cup\nlast"));
    line->setFocus();
    editor->setFocus();
    EXPECT_EQ(ShownLettersNote(), says);
    // A field given such a text while it has the focus says so at the first
    // key, which goes in.
    line->setText(QStringLiteral("Cup"));
    line->clearFocus();
    line->setFocus();
    line->setText(
        ToQString("?\xF3"
                  "d? ? Cup"));
    EXPECT_TRUE(ShownLettersNote().isEmpty());
    Type(line, QStringLiteral("!"));
    EXPECT_EQ(ShownLettersNote(), says);
    EXPECT_EQ(line->text(), ToQString("?\xF3"
                                      "d? ? Cup!"));
    // A text read whole shows no note.
    line->setText(QStringLiteral("Cup"));
    editor->setFocus();
    line->setFocus();
    EXPECT_TRUE(ShownLettersNote().isEmpty());
}

// A path put into a message text shows as the file system names it, the
// text around it in the code page, whatever the path holds.
TEST(PathsInTexts, APathShowsAsTheFileSystemNamesIt) {
    const std::string folder = std::string("/home/u/") + testsupport::kNameOutsideAscii;
    const QString shownFolder = QString::fromUtf8(folder);
    const struct {
        const char* what;
        std::string text;
        QString shown;
    } cases[] = {
        {"a folder in a question", "The folder " + PathInText(folder) + " does not exist.\nCreate it?",
         "The folder " + shownFolder + " does not exist.\nCreate it?"},
        {"code-page text around the path", "Jos\xE9: " + PathInText(folder + "/x.htm") + " \x96 done",
         QString::fromUtf8("Jos\xC3\xA9: ") + shownFolder + QString::fromUtf8("/x.htm \xE2\x80\x93 done")},
        {"two paths", PathInText("/a/\xCE\xA9") + " and " + PathInText("/b/\xC3\xA9"),
         QString::fromUtf8("/a/\xCE\xA9 and /b/\xC3\xA9")},
        {"a name made from a code-page text", "Cannot write " + PathInText("/d/Caf\xE9.xtg"),
         QString::fromUtf8("Cannot write /d/Caf\xC3\xA9.xtg")},
        {"a text cut inside the path", "See " + PathInText("/a/\xCE\xA9").substr(0, 5),
         QString::fromUtf8("See /a/\xC3\x8E")},  // the byte left of "\xCE\xA9", as the code page shows it
        {"a path cut short before the next one", "See \x0E/a/\xCE\xA9 and " + PathInText("/b/\xC3\xA9"),
         QString::fromUtf8("See /a/\xCE\xA9 and /b/\xC3\xA9")},
        {"no path", "Caf\xE9", QString::fromUtf8("Caf\xC3\xA9")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ToQMessage(c.text), c.shown);
    }
}

}  // namespace
