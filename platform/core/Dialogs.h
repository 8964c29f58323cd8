// Abstract user-interaction services used by the core: message boxes, file
// dialogs and the folder chooser, starting programs and opening documents.
//
// The programs install the Qt versions at start; tests install the scripted
// ones (ScriptedDialogs.h). When nothing is installed, a silent fallback is
// used: message boxes print to stderr and give the default answer, dialogs are
// cancelled and processes do not start. Nothing here ever blocks in a test.
// Texts are Windows-1252 bytes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// ---------------------------------------------------------------- message boxes

// Button sets of a message box.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore };

// Icon of a message box.
enum class MsgIcon { None, Information, Warning, Error, Question };

// Answers, with the numbers the callers compare against.
enum MsgResult : int {
    MsgOk = 1,
    MsgCancel = 2,
    MsgAbort = 3,
    MsgRetry = 4,
    MsgIgnore = 5,
    MsgYes = 6,
    MsgNo = 7,
};

// The answer given when a box is closed without a choice, or when no answer is
// available: Ok -> 1, OkCancel -> 2, YesNo -> 7, YesNoCancel -> 2,
// AbortRetryIgnore -> 3.
int DefaultMsgAnswer(MsgButtons buttons);

// The button Enter presses in a box: defaultButton (a MsgResult value) when
// the box has that button, else its first one (Ok, Yes or Abort), as on
// Windows.
MsgResult DefaultButtonOf(MsgButtons buttons, int defaultButton);

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows text under caption with the given buttons and icon and returns the
    // answer (a MsgResult value). An empty caption means the application's
    // name. defaultButton is the button Enter presses (DefaultButtonOf; 0:
    // the first).
    virtual int Show(const std::string& text, const std::string& caption, MsgButtons buttons = MsgButtons::Ok,
                     MsgIcon icon = MsgIcon::None, int defaultButton = 0) = 0;
};

// The process-wide instance. Never null: the fallback when none is installed.
MessageBoxes& GetMessageBoxes();
// Installs boxes (not owned; nullptr restores the fallback). Returns the previous one
// (nullptr when it was the fallback).
MessageBoxes* SetMessageBoxes(MessageBoxes* boxes);

// Shorthands on the current instance.
int ShowMessageBox(const std::string& text, const std::string& caption, MsgButtons buttons = MsgButtons::Ok,
                   MsgIcon icon = MsgIcon::None, int defaultButton = 0);
// A question whose Yes (or OK) deletes, replaces or throws away data: the
// default button is No (or Cancel), the answer that keeps the data, so Enter
// destroys nothing. Returns the answer.
int AskBeforeDestroying(const std::string& text, const std::string& caption, MsgButtons buttons = MsgButtons::YesNo);
// A plain information text with an OK button under the application's name.
void ShowMessage(const std::string& text);

// ------------------------------------------------------ file dialogs and folders

// One entry of a file filter: "Match files (*.xtg)|*.xtg" gives the label
// "Match files (*.xtg)" and the patterns {"*.xtg"}.
struct FileFilterEntry {
    std::string label;
    std::vector<std::string> patterns;
};

// Splits a filter in the Windows form "label|pat;pat|label|pat..." into its
// entries. Patterns are separated by ";" (also "," or blanks); empty parts are
// dropped; a trailing label without patterns gets "*".
std::vector<FileFilterEntry> ParseFileFilter(const std::string& filter);

struct FileDialogRequest {
    std::string title;
    std::string initialDir;
    std::string fileName;  // preselected name
    std::string filter;  // Windows form, see ParseFileFilter
    int filterIndex = 1;  // entry preselected, from 1
    std::string defaultExt;  // added to a typed name without extension ("xtg")
    bool overwritePrompt = false;  // save: ask before replacing an existing file
    bool fileMustExist = false;  // open: only an existing file
    bool pathMustExist = false;  // the folder must exist
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen file's full path, or nothing when the user cancelled.
    virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;
    // The chosen folder, or nothing when cancelled. allowCreate lets the user
    // make a new folder from the chooser, also by typing the path of a folder
    // that does not exist: the chooser then asks (OfferToCreateFolder) and
    // gives that folder once it is made. An initialDir that does not exist is
    // offered so, typed in; nothing is made unless it is chosen.
    virtual std::optional<std::string> ChooseFolder(const std::string& title, const std::string& initialDir,
                                                    bool allowCreate = true) = 0;
};

// A folder typed in a chooser that does not exist: asks "The folder <path>
// does not exist. Create it?" under caption (Yes is the default) and makes
// it, with the folders above it that are missing. True when the folder
// exists now; a folder that cannot be made is said ("Cannot create the folder
// <path>: <reason>.") and gives false, as does No.
[[nodiscard]] bool OfferToCreateFolder(const std::string& path, const std::string& caption);

FileDialogs& GetFileDialogs();
FileDialogs* SetFileDialogs(FileDialogs* dialogs);

// ------------------------------------------------------ processes and documents

// Why the desktop did not open a document it was given.
enum class DocumentFailure {
    NoProgram,  // no program for the file's type (no web browser for a page)
    Failed,  // a program was found, and failed
};

class Processes {
public:
    virtual ~Processes() = default;
    // Starts program (a full path) with args in workingDir without a shell and
    // without waiting; true when it started.
    virtual bool StartDetached(const std::string& program, const std::vector<std::string>& args,
                               const std::string& workingDir) = 0;
    // Hands a file to the desktop's program for its type. False when it
    // cannot be handed over at all (no such file, no opener to start). The
    // desktop's opener may find out only later that no program takes the
    // file (no browser installed) or that the program failed: failed then
    // runs with the reason, on the main thread.
    virtual bool OpenDocument(const std::string& path, std::function<void(DocumentFailure)> failed) = 0;
    bool OpenDocument(const std::string& path) { return OpenDocument(path, nullptr); }
};

Processes& GetProcesses();
Processes* SetProcesses(Processes* processes);

// Opens path with the desktop's program for its type and says why when that
// fails, at once or once the desktop's opener has tried: that no program for
// the file's type was found (NoProgramMessage), or "Error running <path>".
// A file that is there but could not be handed over had no program to go
// to. False when it failed at once.
bool OpenDocumentOrSay(const std::string& path);

// The message for a file the desktop has no program for, naming the file and
// what to install: a web browser for a web page.
std::string NoProgramMessage(const std::string& path);
// The message for a program or document that could not be started or
// opened: "Error running <path>".
std::string ErrorRunningMessage(const std::string& path);
