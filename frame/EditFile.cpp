/*
 * A text file editor window and a one-line input prompt. The editor shows a file in a memo,
 * remembers the file as it was read and counts changes; saving hands the memo lines and that
 * remembered state over together. After a save, lists held in memory that come from the same file
 * are loaded again. Done and Escape save unsaved changes and close, while closing the window in
 * another way asks first.
 */
#include "frame/EditFile.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "common/LineFiles.h"
#include "common/TextLines.h"
#include "frame/MoxWidgets.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "platform/qt/FocusKeys.h"
#include "platform/qt/QtText.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxUtilities.h"
#include "season/ReportMarkup.h"
#include "stats/Conference.h"

namespace moxtn {

namespace {

// The program reads again the list a file saved in the editor holds, so that
// what it shows and saves next is the file as it is now: the teams list, the
// work roster and games list, the division names and the school codes. A
// new kind of file the program keeps in memory gets its line here
// (season/OwnFiles.h).
void ReadSavedListAgain(const std::string& path) {
    // Compares the files themselves and not the spelling of their paths, so a relative and a full
    // path to one file match. With the error code, a list file that does not exist gives false and
    // no exception.
    const auto same = [&path](const std::string& other) {
        std::error_code ec;
        return !other.empty() && std::filesystem::equivalent(path, other, ec);
    };
    // The loaders are given the bare name: "lists/varsity.txt" becomes "varsity".
    const auto stem = [](const std::string& file) { return std::filesystem::path(file).stem().string(); };
    if (same(gDirectory.teams.TeamsListPath())) gDirectory.teams.LoadTeamsList();
    if (same(gDirectory.roster.FilePath())) gDirectory.roster.LoadRoster(stem(gDirectory.roster.FilePath()));
    if (same(gDirectory.games.FilePath())) gDirectory.games.LoadGamesList(stem(gDirectory.games.FilePath()));
    if (same(DivisionsFilePath())) ReadConferenceDivisions();
    if (same(gUtilities.RpiCodesPath())) gUtilities.LoadRpiCodes();
}

}  // namespace

TformMoxEditFile::TformMoxEditFile(QWidget* owner, bool readOnly, const std::string& path)
    : MoxForm<QDialog>(owner, Qt::Window) {
    setObjectName("formMoxEditFile");
    setWindowTitle(ToQMessage("Edit file: " + PathInText(path)));
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    auto* bar = new QHBoxLayout(Panel1);
    btnPrint = new QPushButton("&Print", Panel1);
    btnSave = new QPushButton("&Save", Panel1);
    btnUndo = new QPushButton("&Undo", Panel1);
    lblLines = new QLabel(Panel1);
    lblLines->setObjectName("lblLines");
    btnExit = new QPushButton("&Done", Panel1);
    for (const auto& [button, name] : {std::pair{btnPrint, "btnPrint"}, std::pair{btnSave, "btnSave"},
                                       std::pair{btnUndo, "btnUndo"}, std::pair{btnExit, "btnExit"}})
        button->setObjectName(name);
    btnExit->setDefault(true);
    bar->addWidget(btnPrint);
    bar->addWidget(btnSave);
    bar->addWidget(btnUndo);
    bar->addSpacing(12);
    bar->addWidget(lblLines);
    bar->addStretch(1);
    bar->addWidget(btnExit);
    memoLines = new QPlainTextEdit(this);
    memoLines->setObjectName("memoLines");
    // Tab is typed into the text; Ctrl+Tab leaves it for the buttons.
    platform::LeaveWithCtrlTab(memoLines);
    memoLines->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoLines->setFont(FixedPitchFont(ToQString(gConfig.fixedFont)));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel1);
    outer->addWidget(memoLines, 1);
    resize(640, 480);

    // Without typing or Undo the change count stays at 0, so a read-only window closes without
    // saving or asking.
    if (readOnly) {
        memoLines->setReadOnly(true);
        btnSave->setEnabled(false);
        btnUndo->setEnabled(false);
    }
    // The name must be set before ShowFileAsItIs, which reads the file by it.
    fileName = path;
    changeCount = 0;
    connect(memoLines, &QPlainTextEdit::textChanged, this, &TformMoxEditFile::memoLinesChange);
    connect(btnSave, &QPushButton::clicked, this, &TformMoxEditFile::btnSaveClick);
    connect(btnUndo, &QPushButton::clicked, this, &TformMoxEditFile::btnUndoClick);
    connect(btnPrint, &QPushButton::clicked, this, &TformMoxEditFile::btnPrintClick);
    connect(btnExit, &QPushButton::clicked, this, &TformMoxEditFile::btnExitClick);
    // The memo is already connected, so filling it counts as a change; ShowFileAsItIs sets the
    // count back to 0. A file that cannot be read throws out of the constructor.
    ShowFileAsItIs();
    // Typing goes into the text from the start, not into a button.
    setFocusProxy(memoLines);
    memoLines->setFocus();
}

// The file is read into a local list first, so when reading fails the exception leaves the memo's
// text as it was. asRead_ is renewed along with the text.
void TformMoxEditFile::LoadFile() {
    std::vector<std::string> lines;
    std::string why;
    if (!ReadTextLines(fileName, lines, &why, &asRead_)) throw std::runtime_error(CannotOpenFileText(fileName, why));
    QStringList all;
    for (const std::string& line : lines) all << ToQString(line);
    memoLines->setPlainText(all.join('\n'));
}

void TformMoxEditFile::ShowFileAsItIs() {
    if (VisibleFileExists(fileName)) {
        LoadFile();
    } else {
        memoLines->clear();
        // asRead_ has to describe the same state as the memo, here that there was no file, because
        // SaveFile passes it on with the lines.
        asRead_ = platform::NothingReadAt(fileName);
    }
    // Comes last, since filling the memo has just raised the count through memoLinesChange.
    changeCount = 0;
}

std::vector<std::string> TformMoxEditFile::MemoLines() const {
    std::vector<std::string> lines;
    // An empty document still has one block and would give one empty line, so it is returned as no
    // lines at all. Otherwise each block is a line: "a" followed by a line break gives two, the
    // second empty.
    if (memoLines->document()->isEmpty()) return lines;
    for (QTextBlock b = memoLines->document()->begin(); b.isValid(); b = b.next())
        lines.push_back(FromQString(b.text()));
    return lines;
}

// Ends in one of three ways: true when saved, false when the file had changed and was read again,
// or an exception for another failure. Callers must not close the window on false.
bool TformMoxEditFile::SaveFile() {
    std::string error;
    bool changed = false;
    if (!SaveTextLines(fileName, MemoLines(), asRead_, &error, &changed)) {
        // The memo and the change count are untouched here, so the user's text is still there for
        // another try.
        if (!changed) throw std::runtime_error("Cannot write file \"" + PathInText(fileName) + "\": " + error + ".");
        ShowMessage("Cannot write file \"" + PathInText(fileName) + "\": " + error +
                    ", without the changes made here; make them again.");
        // Replaces the text and asRead_ together, so the next save is compared with the file as it
        // is now.
        ShowFileAsItIs();
        return false;
    }
    changeCount = 0;
    // After the write, so that the lists in memory are loaded from the new contents.
    ReadSavedListAgain(fileName);
    return true;
}

bool TformMoxEditFile::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return MoxForm<QDialog>::event(e);
}

// Runs at each activation of the window, not just the first. The line count is worked out here and
// does not follow the typing.
void TformMoxEditFile::FormActivate() {
    lblLines->setText(QString::number(MemoLines().size()) + " lines");
    RestoreWindowPosition(*this, "EditFile");
}

void TformMoxEditFile::btnSaveClick() {
    (void)SaveFile();  // a file not saved is named in a message
}

// Goes back to the file on disk, dropping all edits since it was last read or saved and not just
// the latest one. Without a file there is nothing to go back to and the text stays.
void TformMoxEditFile::btnUndoClick() {
    if (VisibleFileExists(fileName)) LoadFile();
}

// Prints the memo's text, including changes not yet saved; the file itself is not read.
void TformMoxEditFile::btnPrintClick() {
    std::vector<std::string> pages;
    PaginateLines(MemoLines(), pages, 10, 58);
    gUtilities.PrintReport(nullptr, pages, fileName);
}

void TformMoxEditFile::btnExitClick() {
    // A file read again because it was changed stays open, as it is now.
    if (changeCount != 0 && !SaveFile()) return;
    close();
}

// Counts changes made by the program as well as by typing; what matters is whether the count is 0.
void TformMoxEditFile::memoLinesChange() { ++changeCount; }

void TformMoxEditFile::reject() {
    // "Done" is also the cancel button: Escape saves unsaved changes and
    // closes, as a click on it does.
    btnExitClick();
}

// The position is saved first, even if the close is then cancelled. With unsaved changes, Yes
// saves and closes, No closes without them and Cancel keeps the window open.
void TformMoxEditFile::closeEvent(QCloseEvent* e) {
    SaveWindowPosition(*this, "EditFile");
    if (changeCount != 0) {
        int answer = ShowMessageBox("Save changes?", "File editor", MsgButtons::YesNoCancel, MsgIcon::Question);
        if (answer == MsgCancel) {
            e->ignore();
            return;
        }
        if (answer == MsgYes) {
            try {
                // The memo now shows the file as read again, so the window stays open for the user
                // to make the changes once more.
                if (!SaveFile()) {
                    e->ignore();
                    return;
                }
            } catch (...) {
                // A close event starts out accepted, so it is refused before the error is passed
                // on.
                e->ignore();
                throw;
            }
        }
    }
    e->accept();
    // A modal run ends with the close.
    setResult(QDialog::Accepted);
    // Ends the run directly. QDialog's own close handling would call reject(), which here leads
    // back to btnExitClick.
    QDialog::done(QDialog::Accepted);
}

// ---- input prompt

TformMoxInputField::TformMoxInputField(QWidget* owner) : QDialog(owner) {
    setObjectName("formMoxInputField");
    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName("lblPrompt");
    edInput = new QLineEdit(this);
    edInput->setObjectName("edInput");
    btnOkay = new QPushButton("&Okay", this);
    btnOkay->setObjectName("btnOkay");
    btnCancel = new QPushButton("&Cancel", this);
    btnCancel->setObjectName("btnCancel");
    // Enter in the edit confirms the prompt.
    btnOkay->setDefault(true);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(btnOkay);
    buttons->addWidget(btnCancel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(lblPrompt);
    outer->addWidget(edInput);
    outer->addLayout(buttons);
    connect(btnOkay, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, 110);
}

// Returns 1 for Okay and 2 for Cancel or Escape; value is changed only with 1. A maxLength of 0 or
// less sets no limit.
int InputFieldDialog(const std::string& caption, const std::string& prompt, std::string& value, int maxLength) {
    TformMoxInputField dlg(nullptr);
    dlg.setWindowTitle(ToQString(caption));
    dlg.lblPrompt->setText(ToQString(prompt));
    // The limit bounds typing; a longer value passed in is shown and handed
    // back whole.
    if (maxLength > 0) dlg.edInput->setMaxLength(maxLength);
    // Filled after the limit is set, because setMaxLength cuts a text that is already in the edit.
    SetEditText(dlg.edInput, value);
    int result = dlg.exec() == QDialog::Accepted ? 1 : 2;
    if (result == 1) value = FromQString(dlg.edInput->text());
    return result;
}

}  // namespace moxtn
