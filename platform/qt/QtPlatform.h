// Qt versions of the interaction services of platform/core/Dialogs.h.
#pragma once

#include "platform/core/Dialogs.h"

#include <QStringList>
#include <string>

class QWidget;

// Message boxes as QMessageBox, owned by the window DialogParent gives.
class QtMessageBoxes : public MessageBoxes {
public:
    int Show(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon,
             int defaultButton) override;
};

// File dialogs and the folder chooser as Qt's own (non-native) dialogs, with
// name filters that match case-insensitively.
class QtFileDialogs : public FileDialogs {
public:
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& initialDir,
                                            bool allowCreate) override;
};

// Programs through QProcess::startDetached; documents through the desktop's
// opener "xdg-open", whose exit status says whether a program took the file
// (QDesktopServices where there is no such opener). A failure the opener
// reports later (seconds after) is handed to the caller once the user works
// in the window the document was asked from (DialogParent then) again: its
// message then comes over that window, not over one the user went on to,
// whose next key or click it would take. A window closed meanwhile hands it
// on to the window it belonged to, one hidden for a while is waited for; with
// none of them left it is handed over at once.
class QtProcesses : public Processes {
public:
    bool StartDetached(const std::string& program, const std::vector<std::string>& args,
                       const std::string& workingDir) override;
    using Processes::OpenDocument;
    bool OpenDocument(const std::string& path, std::function<void(DocumentFailure)> failed) override;
};

// A Windows filter ("Match files (*.xtg)|*.xtg|All files|*.*") as Qt name
// filters ("Match files (*.xtg *.XTG)", "All files (*)"): each pattern is given
// in its written, lower and upper case forms and "*.*" becomes "*".
QStringList QtNameFilters(const std::string& filter);

// The window a message box, file dialog or folder chooser belongs to. While
// a modal dialog runs: the window the user works in when the dialog does not
// block it (the dialog itself, or a window opened from it directly or through
// other windows, such as a report window opened from the dialog), else the
// modal dialog. The window the user works in is the active window, or while
// none is active (the focus coming back after a dialog closed) the window
// activated last that is still shown. Without a modal dialog: the active
// window (null when none is).
QWidget* DialogParent();

// Installs the Qt versions as the process-wide services, and the record of
// activated windows DialogParent reads. Call once at start, after the
// QApplication exists.
void InstallQtPlatform();
