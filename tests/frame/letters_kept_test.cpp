// The fields of the windows keep only the letters the code page holds: a
// letter it lacks, typed or pasted into a line edit, a cell of either entry
// grid or the text editor, is refused with a note that names it, and nothing
// is saved as "?". A heading read from a settings file in UTF-16 with such
// letters says, in its field, which letters a change of it would lose.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/AboutAndOptions.h"
#include "frame/EditFile.h"
#include "frame/TourEntry.h"
#include "frame/TourGrid.h"
#include "platform/core/CodePage.h"
#include "platform/core/Ini.h"
#include "platform/qt/LettersKept.h"
#include "platform/qt/QtText.h"
#include "tests/frame/GameEntryFixture.h"
#include "tests/support/LettersOutsideAscii.h"
#include "tests/support/Utf16Text.h"

using namespace moxtn;

namespace {

const QString kPolish = QString::fromUtf8(testsupport::kTextOutsideTheCodePage);

// Types text key by key into whatever has the focus, as a user would.
void Type(const QString& text) {
    for (const QChar ch : text) {
        const auto key = ch.unicode() < 0x80 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }
}

// Pastes text with Ctrl+V into whatever has the focus.
void Paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
}

void Activate(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

}  // namespace

TEST_F(GameEntryTest, EveryKindOfFieldRefusesALetterTheCodePageLacksAndSavesNoQuestionMark) {
    std::unique_ptr<TformMoxDirOptions> options;
    std::unique_ptr<TformMoxEditFile> editor;
    MoxtnGame tournament;
    std::unique_ptr<TformTourEntry> tour;
    const std::string codes = gConfig.dataDir + "/codes.txt";
    const auto heading = [&] {
        options = std::make_unique<TformMoxDirOptions>(nullptr);
        Activate(*options);
        Find<QLineEdit>(*options, "edHeading")->setFocus();
    };
    const auto savedHeading = [&] {
        options->btnOkayClick();
        return platform::IniReadString(gConfig.dirIniPath, "Options", "Heading", "-");
    };
    int matches = 0;
    const auto dualGridCell = [&] {
        // A new match each time.
        entry = std::make_unique<TformGameEntry>();
        game->Clear();
        game->format = 1;
        OpenSavedMatch("M" + std::to_string(++matches));
        Activate(*entry);
        entry->ShowPage("tbSinglesResults");
        TStringGrid* grid = Grid("sgSingles1");
        grid->setFocus();
        grid->setCurrentCell(1, kPlayerColumn);
    };
    const auto savedDualPlayer = [&] {
        EXPECT_TRUE(entry->ApplyChanges());
        MoxtnGame back;
        back.Load("M" + std::to_string(matches));
        return std::string(FieldText(back.players[1][0].name)) + "/" + std::string(FieldText(back.singles[0].uni[1]));
    };
    const auto tourGridCell = [&] {
        tournament.Clear();
        tournament.format = 1;
        tournament.tournament = 1;
        tour = std::make_unique<TformTourEntry>(nullptr, entry.get());
        tour->BindTournament(&tournament);
        Activate(*tour);
        TTourGrid* grid = Find<TTourGrid>(*tour, "sgSingles");
        grid->setFocus();
        grid->SetCurrent({1, 1});
    };
    const auto savedTourTeam = [&] {
        Find<QPushButton>(*tour, "btnApply")->setFocus();  // leaving the grid stores the cell
        tour->GridsToTournament();
        return std::string(FieldText(tournament.singles[0].teamId[0]));
    };
    const auto textEditor = [&] {
        std::filesystem::remove(codes);
        editor = std::make_unique<TformMoxEditFile>(nullptr, false, codes);
        Activate(*editor);
    };
    const auto savedText = [&] {
        editor->btnSaveClick();
        return ReadFile(codes);
    };
    struct Case {
        const char* what;
        std::function<void()> open;  // puts the focus into the field
        std::function<void()> give;  // a text with letters the code page lacks, then one without
        const char* says;
        std::function<std::string()> saved;  // what the window saved of the field
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"typed into the heading, a line edit", heading, [] { Type(kPolish + " Cup"); }, "cannot be typed here",
         savedHeading,
         "\xF3"
         "d  Cup"},
        {"pasted into the heading", heading,
         [] {
             Paste(kPolish);
             Type("Cup");
         },
         "Not pasted", savedHeading, "Cup"},
        {"typed into a player cell of the results-entry grid", dualGridCell,
         [] {
             Type(kPolish);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
             Type("10");
         },
         "cannot be typed here", savedDualPlayer, "ADAMS, AL/10"},
        {"pasted into a player cell of the results-entry grid", dualGridCell,
         [] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
             Paste(QString::fromUtf8("1\xCE\xA9"));
             Type("10");
         },
         "Not pasted", savedDualPlayer, "ADAMS, AL/10"},
        {"typed into a team cell of the tournament grid", tourGridCell,
         [] {
             Type(QString::fromUtf8("\xCE\xA9"));
             Type("abc");
         },
         "cannot be typed here", savedTourTeam, "ABC"},
        {"typed into the text editor", textEditor,
         [] {
             Type(
                 QString::fromUtf8("\xC5\x81\xC3\x93"
                                   "D\xC5\xB9 TECH"));
         },  // "ŁÓDŹ TECH"
         "cannot be typed here", savedText,
         "\xD3"
         "D TECH\r\n"},
        {"pasted into the text editor", textEditor,
         [] {
             Paste(kPolish);
             Type("LAKES");
         },
         "Not pasted", savedText, "LAKES\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        c.open();
        c.give();
        // The note names what was refused, and nothing else.
        const QString note = platform::ShownLettersNote();
        EXPECT_TRUE(note.contains(QLatin1String(c.says))) << note.toStdString();
        EXPECT_TRUE(note.contains(QString::fromUtf8("\xCE\xA9")) || note.contains(QString::fromUtf8("\xC5\x81")))
            << note.toStdString();
        const std::string saved = c.saved();
        EXPECT_EQ(saved, c.expected);
        EXPECT_EQ(saved.find('?'), std::string::npos);
        EXPECT_TRUE(boxes.Calls().empty()) << boxes.Texts().front();
        options.reset();
        editor.reset();
        tour.reset();
    }
    QApplication::clipboard()->clear();
}

// A heading stored in a season folder's settings file of UTF-16 as
// "Łódź Ω Cup" reads as "?ód? ? Cup": its field says, as the general
// options open on it, which letters a change of it saves as "?". Left as it
// is, the file keeps them.
TEST_F(GameEntryTest, AHeadingReadWithLettersTheCodePageLacksSaysWhichAChangeLoses) {
    const std::string stored = "\xFF\xFE" + testsupport::Utf16Bytes(
                                                "[Options]\r\nHeading=\xC5\x81\xC3\xB3"
                                                "d\xC5\xBA \xCE\xA9 Cup\r\nStartPrompt=0\r\n");
    WriteFile(gConfig.dirIniPath, stored);
    gDirectory.LoadProfile();
    EXPECT_EQ(gDirectory.Heading,
              "?\xF3"
              "d? ? Cup");
    {
        TformMoxDirOptions options(nullptr);
        Activate(options);
        const QString note = platform::ShownLettersNote();
        EXPECT_EQ(note, platform::LostLettersNote(QString::fromUtf8("\xC5\x81\xC5\xBA\xCE\xA9"))) << note.toStdString();
        EXPECT_TRUE(note.contains(QString::fromUtf8("\"\xC5\x81\" (U+0141)"))) << note.toStdString();
        options.btnOkayClick();
    }
    EXPECT_EQ(ReadFile(gConfig.dirIniPath), stored);
    EXPECT_TRUE(platform::ShownLettersNote().isEmpty()) << "the note goes with its window";
}
