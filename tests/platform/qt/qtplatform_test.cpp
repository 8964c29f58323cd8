#include "platform/qt/QtPlatform.h"
#include "platform/core/ScriptedDialogs.h"
#include "platform/qt/MoxApplication.h"
#include "platform/qt/QtText.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(QtText, EveryByteSurvivesTheQStringRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const QString q = ToQString(all);
    ASSERT_EQ(q.size(), 256);
    EXPECT_EQ(q.at(0x80), QChar(0x20AC));
    EXPECT_EQ(q.at(0x93), QChar(0x201C));
    EXPECT_EQ(q.at(0xE9), QChar(0x00E9));
    EXPECT_EQ(FromQString(q), all);
}

TEST(QtText, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(FromQString(QString::fromUtf8("Ren\xC3\xA9 \xE2\x80\x93 \xE4\xB8\xAD")), "Ren\xe9 \x96 ?");
    // A character beyond the basic plane is one "?", not two.
    EXPECT_EQ(FromQString(QString::fromUtf8("a\xF0\x9F\x8E\xBE"
                                            "b")),
              "a?b");
    EXPECT_EQ(FromQString(QString(QChar(0x0080))), "?");
}

TEST(QtText, PathsKeepTheirFileSystemBytes) {
    const std::string path = "/tmp/Ren\xC3\xA9/AB12.XTG";
    EXPECT_EQ(ToQPath(path), QString::fromUtf8(path.c_str()));
    EXPECT_EQ(FromQPath(ToQPath(path)), path);
}

TEST(QtNameFilters, WindowsFiltersBecomeCaseBlindQtFilters) {
    struct Case {
        const char* filter;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"MOX tennis match files (*.xtg)|*.xtg|All files (*.*)|*.*",
         {"MOX tennis match files (*.xtg *.XTG)", "All files (*)"}},
        {"MOX tennis rosters (*.xtr)|*.XTR", {"MOX tennis rosters (*.XTR *.xtr)"}},
        {"BMP or JPG files (*.bmp,*.jpg,*.jpeg)|*.bmp;*.jpg;*.jpeg",
         {"BMP or JPG files (*.bmp *.BMP *.jpg *.JPG *.jpeg *.JPEG)"}},
        {"Match files (*.xtg)|*.Xtg", {"Match files (*.Xtg *.xtg *.XTG)"}},
        {"|*.txt", {"Files (*.txt *.TXT)"}},
        // A label whose pattern list lacks its closing parenthesis shows one
        // list, not the written one inside the full one.
        {"Roster files (*.xtr|*.xtr|Teams list (*.xtt)|*.xtt",
         {"Roster files (*.xtr *.XTR)", "Teams list (*.xtt *.XTT)"}},
        // Words in parentheses are part of the label.
        {"Notes (plain text)|*.txt", {"Notes (plain text) (*.txt *.TXT)"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(QtNameFilters(c.filter), c.expected) << c.filter;
}

TEST(MoxApplication, EscapedExceptionIsShownAndTheLoopGoesOn) {
    ScriptedMessageBoxes boxes;
    ScopedMessageBoxes scope(&boxes);

    EXPECT_TRUE(MoxApplication::Guard([] { return true; }));
    EXPECT_FALSE(MoxApplication::Guard([]() -> bool { throw std::runtime_error("Disk not ready"); }));
    EXPECT_FALSE(MoxApplication::Guard([]() -> bool { throw 42; }));

    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[0].text, "Disk not ready");
    EXPECT_EQ(boxes.Calls()[0].icon, MsgIcon::Error);
    EXPECT_EQ(boxes.Calls()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(boxes.Calls()[1].text, "Unknown error");

    // A box that fails itself does not escape either.
    boxes.SetStrict(true);
    EXPECT_FALSE(MoxApplication::Guard([]() -> bool { throw std::runtime_error("again"); }));
}

TEST(QtPlatform, InstallsTheQtServicesAndStartsProgramsWithoutAShell) {
    InstallQtPlatform();
    EXPECT_NE(dynamic_cast<QtMessageBoxes*>(&GetMessageBoxes()), nullptr);
    EXPECT_NE(dynamic_cast<QtFileDialogs*>(&GetFileDialogs()), nullptr);
    EXPECT_NE(dynamic_cast<QtProcesses*>(&GetProcesses()), nullptr);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string work = FromQPath(dir.path());
    // The argument reaches the program as one word; no shell reads it.
    const std::string marker = work + "/made by touch; rm -rf x";
    EXPECT_TRUE(GetProcesses().StartDetached("/usr/bin/touch", {marker}, work));
    EXPECT_FALSE(GetProcesses().StartDetached(work + "/no such program", {}, work));

    SetMessageBoxes(nullptr);
    SetFileDialogs(nullptr);
    SetProcesses(nullptr);
}

// A page in a folder of its own and a stand-in for the desktop's opener,
// "xdg-open", alone on the PATH while the object lives.
class StandInOpener {
public:
    StandInOpener() : oldPath_(qgetenv("PATH")) {
        if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
        QDir().mkpath(ToQPath(bin()));
        std::ofstream(page()) << "<html></html>";
        qputenv("PATH", QByteArray::fromStdString(bin()));
    }
    ~StandInOpener() { qputenv("PATH", oldPath_); }
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    std::string Path(const char* name) const { return FromQPath(dir_.path()) + "/" + name; }
    std::string bin() const { return Path("bin"); }
    std::string page() const { return Path("teamstat.htm"); }
    // The opener runs script, a shell script's lines after "#!/bin/sh".
    void Write(const std::string& script) const {
        const std::string opener = bin() + "/xdg-open";
        std::ofstream(opener) << "#!/bin/sh\n" << script;
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }

private:
    QTemporaryDir dir_;
    QByteArray oldPath_;
};

// A document goes to the desktop's opener, found on the PATH; its exit status
// says later whether a program took the file, and a failure runs the
// caller's handler once with the reason (the opener's 3: no program for the
// file's type). A file that does not exist is not handed over.
TEST(QtProcesses, OpenDocumentReportsAnOpenerThatFindsNoProgram) {
    const StandInOpener stand;
    const std::string page = stand.page();
    QtProcesses processes;
    const struct {
        const char* what;
        int exitCode;  // of the opener
        bool exists;  // the document
        bool handedOver;
        std::optional<DocumentFailure> failed;
    } cases[] = {
        {"a program took the page", 0, true, true, std::nullopt},
        {"no browser is installed", 3, true, true, DocumentFailure::NoProgram},
        {"the opener's action failed", 4, true, true, DocumentFailure::Failed},
        {"no such page", 0, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string seen = stand.Path("seen");
        stand.Write("printf '%s' \"$1\" > '" + seen + "'\nexit " + std::to_string(c.exitCode) + "\n");
        std::filesystem::remove(seen);
        int failures = 0;
        std::optional<DocumentFailure> why;
        const std::string document = c.exists ? page : page + ".missing";
        EXPECT_EQ(processes.OpenDocument(document,
                                         [&failures, &why](DocumentFailure reason) {
                                             ++failures;
                                             why = reason;
                                         }),
                  c.handedOver);
        if (c.handedOver) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(seen); }, 5000));
            if (c.failed)
                EXPECT_TRUE(QTest::qWaitFor([&] { return failures > 0; }, 5000));
            else
                QTest::qWait(300);  // time for the opener's end to be reported
            std::ifstream in(seen);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), document);
        }
        EXPECT_EQ(failures, c.failed ? 1 : 0);
        EXPECT_EQ(why, c.failed);
    }
}

// A failure the opener finds out seconds after the page was asked for is
// handed over where it was asked for: at once while the user works in that
// window, else when the user comes back to it (a window closed meanwhile
// hands it to the window it belonged to, a window hidden for a while is
// waited for). Meanwhile the window the user went on to keeps its keys.
TEST(QtProcesses, ALateFailureWaitsForTheWindowThePageWasAskedFrom) {
    const StandInOpener stand;
    const std::string page = stand.page();
    const std::string go = stand.Path("go");
    const std::string ended = stand.Path("ended");
    // The opener finds no browser when the test lets it end.
    stand.Write("while [ ! -e '" + go + "' ]; do sleep 0.02; done\n: > '" + ended + "'\nexit 3\n");
    // Active as the program sees it: its activation handled.
    const auto activate = [](QWidget* w) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    };
    const struct {
        const char* what;
        bool askerCloses;  // before the opener ends
        bool userElsewhere;  // in another window when the opener ends
        bool ownerHidden;  // for a while, as the main window while a match is entered
        bool ofItsOwn;  // the window asked from has no parent: opened from the owner, the window active before
    } cases[] = {
        {"the user stays in the window", false, false, false, false},
        {"the user went on to another window", false, true, false, false},
        {"the window is closed, the user is in the one it belonged to", true, false, false, false},
        {"the window is closed, the user is in another window", true, true, false, false},
        {"the window and the one it belonged to are hidden for a while", true, true, true, false},
        {"a window of its own is closed, the user is in the one it was opened from", true, false, false, true},
        {"a window of its own is closed, the user is in another window", true, true, false, true},
    };
    // The record of the windows activated, which the platform keeps.
    InstallQtPlatform();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(go);
        std::filesystem::remove(ended);
        QWidget owner;
        owner.setWindowTitle("owner");
        owner.show();
        activate(&owner);
        QDialog lone;
        QDialog* asker = c.ofItsOwn ? &lone : new QDialog(&owner);
        asker->show();
        activate(asker);
        QtProcesses processes;
        int failures = 0;
        ASSERT_TRUE(processes.OpenDocument(page, [&failures](DocumentFailure) { ++failures; }));
        // The window the user may go on to, opened after the page was asked for.
        QWidget other;
        auto* typed = new QLineEdit(&other);
        other.show();
        activate(&other);
        if (c.askerCloses) asker->hide();
        if (c.ownerHidden) owner.hide();
        activate(c.userElsewhere ? &other : (c.askerCloses ? &owner : static_cast<QWidget*>(asker)));
        std::ofstream(go) << "";
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(ended); }, 5000));
        QTest::qWait(200);  // time for the opener's end to be reported
        if (c.userElsewhere) {
            EXPECT_EQ(failures, 0);
            typed->setFocus();
            QTest::keyClicks(typed, "kept");
            EXPECT_EQ(typed->text(), "kept");
            if (c.ownerHidden) owner.show();
            activate(c.askerCloses ? &owner : static_cast<QWidget*>(asker));
            EXPECT_TRUE(QTest::qWaitFor([&] { return failures > 0; }, 2000));
        }
        EXPECT_EQ(failures, 1);
    }
    SetMessageBoxes(nullptr);
    SetFileDialogs(nullptr);
    SetProcesses(nullptr);
}

// Runs action on the next modal dialog once it is shown (a dialog that does
// not appear within a second is left to the test's own checks).
void OnNextModal(std::function<void(QWidget*)> action, int triesLeft = 100) {
    QTimer::singleShot(10, [action, triesLeft] {
        if (QWidget* modal = QApplication::activeModalWidget())
            action(modal);
        else if (triesLeft > 0)
            OnNextModal(action, triesLeft - 1);
    });
}

// The Qt box: Enter presses the default button asked for (the first when
// none is), and Escape gives the answer that keeps.
TEST(QtMessageBoxes, EnterPressesTheDefaultButtonAndEscapeKeeps) {
    const struct {
        const char* what;
        MsgButtons buttons;
        int asked;
        int key;
        int answer;
    } cases[] = {
        {"Enter on a plain question", MsgButtons::YesNo, 0, Qt::Key_Return, MsgYes},
        {"Enter with No asked for", MsgButtons::YesNo, MsgNo, Qt::Key_Return, MsgNo},
        {"Enter with Cancel asked for", MsgButtons::OkCancel, MsgCancel, Qt::Key_Enter, MsgCancel},
        {"Enter, three buttons, Cancel asked for", MsgButtons::YesNoCancel, MsgCancel, Qt::Key_Return, MsgCancel},
        {"Escape", MsgButtons::YesNo, 0, Qt::Key_Escape, MsgNo},
    };
    QtMessageBoxes boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool shown = false;
        OnNextModal([&shown, key = c.key](QWidget* modal) {
            shown = qobject_cast<QMessageBox*>(modal) != nullptr;
            QTest::keyClick(modal, static_cast<Qt::Key>(key));
        });
        EXPECT_EQ(boxes.Show("Delete team X?", "Roster maintenance", c.buttons, MsgIcon::None, c.asked), c.answer);
        EXPECT_TRUE(shown);
    }
}

// A name typed without an extension in the save dialog takes the extension
// of the file type chosen, also when a file of the default type's name
// exists (no question about replacing that one).
TEST(QtFileDialogs, SaveTakesTheExtensionOfTheChosenType) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = FromQPath(dir.path());
    std::ofstream(folder + "/report.pdf") << "an older report";
    FileDialogRequest req;
    req.title = "Save report";
    req.initialDir = folder;
    req.filter = "Adobe Acrobat (PDF) (*.pdf)|*.pdf|Web Page (HTML) (*.html;*.htm)|*.html;*.htm|All files|*.*";
    req.defaultExt = "pdf";
    req.overwritePrompt = true;
    const struct {
        int type;  // index of the file type chosen
        const char* typed;
        const char* expected;
    } cases[] = {
        {1, "report", "report.html"},
        {0, "summary", "summary.pdf"},
        {1, "page.htm", "page.htm"},  // an extension typed stays
        {2, "notes", "notes.pdf"},  // a type without one: the default
    };
    QtFileDialogs dialogs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto questioned = std::make_shared<bool>(false);
        OnNextModal([&c, questioned](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // The type chosen in the dialog's list as a user does, then
            // the name typed.
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            ASSERT_NE(types, nullptr);
            for (int i = 0; i < c.type; ++i) QTest::keyClick(types, Qt::Key_Down);
            ASSERT_EQ(dialog->selectedNameFilter(), dialog->nameFilters().at(c.type));
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(c.typed);
            // A question about replacing a file would be the next modal
            // window: note it, and close it and the dialog.
            QPointer<QFileDialog> keep(dialog);
            QTimer::singleShot(10, [questioned, keep] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    *questioned = true;
                    box->reject();
                    if (keep) keep->reject();
                }
            });
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const auto path = dialogs.SaveFile(req);
        EXPECT_FALSE(*questioned);
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(*path, folder + "/" + c.expected);
    }
}

// The folder chooser takes the path of a folder that does not exist yet,
// typed into its name field: Choose stays on, and Enter asks before the
// folder is made; Yes makes and chooses it, No leaves the chooser open.
TEST(QtFileDialogs, AFolderTypedIntoTheChooserIsMadeWhenTheUserSaysYes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = FromQPath(dir.path());
    ScriptedMessageBoxes boxes;
    boxes.SetStrict(true);
    ScopedMessageBoxes scope(&boxes);
    QtFileDialogs dialogs;
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        const std::string typed = folder + (yes ? "/2025/season" : "/declined");
        boxes.Clear();
        boxes.SetStrict(true);
        boxes.Answer(yes ? MsgYes : MsgNo);
        auto chooseOn = std::make_shared<bool>(false);
        auto stayedOpen = std::make_shared<bool>(false);
        OnNextModal([typed, chooseOn, stayedOpen](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(ToQPath(typed));
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_NE(buttons, nullptr);
            *chooseOn = buttons->button(QDialogButtonBox::Open)->isEnabled();
            // The dialog's own "Directory not found" would be the next modal
            // window: it is closed, and the chooser stays open.
            QTimer::singleShot(50, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
            });
            QTest::keyClick(name, Qt::Key_Return);
            *stayedOpen = dialog->isVisible();
            if (*stayedOpen) dialog->reject();
        });
        const std::optional<std::string> chosen = dialogs.ChooseFolder("Select a folder", folder, true);
        EXPECT_TRUE(*chooseOn);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The folder " + typed + " does not exist.\nCreate it?"});
        EXPECT_EQ(chosen.value_or("(none)"), yes ? typed : "(none)");
        EXPECT_EQ(*stayedOpen, !yes);
        EXPECT_EQ(std::filesystem::is_directory(typed), yes);
    }
}

// A folder offered to the chooser that is not there yet (the per-user backup
// folder the first time) is typed in, in the nearest folder above it: it is
// made only when the user chooses it and says Yes, not when the chooser
// opens, nor after Cancel.
TEST(QtFileDialogs, AnOfferedFolderThatIsNotThereIsMadeOnlyWhenChosen) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string home = FromQPath(dir.path());
    const std::string offered = home + "/moxtn-backup/2025";
    ScriptedMessageBoxes boxes;
    ScopedMessageBoxes scope(&boxes);
    QtFileDialogs dialogs;
    for (const bool choose : {false, true}) {
        SCOPED_TRACE(choose ? "chosen" : "cancelled");
        boxes.Clear();
        boxes.SetStrict(true);
        if (choose) boxes.Answer(MsgYes);
        auto openedIn = std::make_shared<std::string>();
        auto typed = std::make_shared<std::string>();
        auto madeAtOpening = std::make_shared<bool>(true);
        OnNextModal([=](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            *madeAtOpening = std::filesystem::exists(home + "/moxtn-backup");
            *openedIn = FromQPath(dialog->directory().absolutePath());
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            *typed = FromQPath(name->text());
            if (choose)
                QTest::keyClick(name, Qt::Key_Return);
            else
                QTest::keyClick(name, Qt::Key_Escape);
        });
        const std::optional<std::string> chosen = dialogs.ChooseFolder("Select a folder", offered, true);
        EXPECT_FALSE(*madeAtOpening);
        EXPECT_EQ(*openedIn, home);
        EXPECT_EQ(*typed, "moxtn-backup/2025");
        EXPECT_EQ(chosen.value_or("(none)"), choose ? offered : "(none)");
        EXPECT_EQ(boxes.Texts(),
                  choose ? std::vector<std::string>{"The folder " + offered + " does not exist.\nCreate it?"}
                         : std::vector<std::string>{});
        EXPECT_EQ(std::filesystem::is_directory(offered), choose);
    }
}

// Makes window the active one, as the user's click into it does.
void Activate(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Leaves no window active, as for a moment after a dialog has closed, before
// the window manager gives the focus back.
void DeactivateAll() {
    QApplication::processEvents();  // the activations still on their way first
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
}

// After a folder made in the chooser (typed, and Yes to "Create it?") the
// window the chooser belongs to is made active again: the chooser closes
// right after its question, while the focus is still on its way back from
// the question, and the window manager then gave it to no window (after a
// folder that was there, it gives it back itself; the offscreen screen has
// no window manager, so that case is not shown here).
TEST(QtFileDialogs, TheWindowTheChooserBelongsToIsActiveAgainAfterANewFolder) {
    InstallQtPlatform();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string typed = FromQPath(dir.path()) + "/new";
    QWidget main;
    main.setWindowTitle("main window");
    Activate(main);
    OnNextModal([typed](QWidget* modal) {
        auto* name = modal->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(ToQPath(typed));
        // Yes (Enter) to the question, once it is the next window.
        OnNextModal([](QWidget* box) {
            ASSERT_NE(qobject_cast<QMessageBox*>(box), nullptr);
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::keyClick(name, Qt::Key_Return);
    });
    QtFileDialogs dialogs;
    EXPECT_EQ(dialogs.ChooseFolder("Select a folder", FromQPath(dir.path()), true).value_or("(none)"), typed);
    EXPECT_TRUE(QTest::qWaitFor([&main] { return QApplication::activeWindow() == &main; }, 1000));
    SetMessageBoxes(nullptr);
    SetFileDialogs(nullptr);
    SetProcesses(nullptr);
}

// A message or file dialog belongs to the window the user works in: a
// window opened from the running modal dialog (a report window opened from
// the roster editor, and a window opened from that one), which the dialog
// does not block, also while no window is active after a dialog of its own
// has closed; the modal dialog itself when that is the window, or when the
// window is one the dialog blocks (the main window, a closed report window).
TEST(DialogParent, IsTheWindowTheUserWorksInEvenWhenAModalDialogRuns) {
    InstallQtPlatform();
    QWidget main;
    main.setWindowTitle("main window");
    Activate(main);
    QDialog roster(&main);
    roster.setWindowTitle("roster editor");
    roster.setModal(true);
    Activate(roster);
    ASSERT_EQ(QApplication::activeModalWidget(), &roster);
    QWidget report(&roster, Qt::Window);
    report.setWindowTitle("report window");
    QWidget editor(&report, Qt::Window);
    editor.setWindowTitle("file editor");
    const struct {
        const char* what;
        std::function<void()> act;
        QWidget* expected;
    } steps[] = {
        {"the report window active", [&] { Activate(report); }, &report},
        {"no window active after the report window's own dialog closed",
         [&] {
             QDialog print(&report);
             Activate(print);
             print.hide();
             DeactivateAll();
         },
         &report},
        {"the roster editor active", [&] { Activate(roster); }, &roster},
        {"no window active after the roster editor was", [&] { DeactivateAll(); }, &roster},
        {"a window opened from the report window active", [&] { Activate(editor); }, &editor},
        {"no window active after that", [&] { DeactivateAll(); }, &editor},
        {"the main window, which the roster editor blocks, active",
         [&] {
             QApplication::setActiveWindow(&main);
             ASSERT_EQ(QApplication::activeWindow(), &main);
         },
         &roster},
        {"no window active after the report windows closed",
         [&] {
             Activate(report);
             editor.close();
             report.close();
             DeactivateAll();
         },
         &roster},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        ASSERT_EQ(QApplication::activeModalWidget(), &roster);
        const QWidget* parent = DialogParent();
        EXPECT_EQ(parent, step.expected) << (parent ? parent->windowTitle().toStdString() : "(none)");
    }
    SetMessageBoxes(nullptr);
    SetFileDialogs(nullptr);
    SetProcesses(nullptr);
}

}  // namespace
