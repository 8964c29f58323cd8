// The help window of the tournament windows: a read-only rich-text view of
// a help file of the start directory, shown beside the window that asked
// for it. The help files themselves come with the program and are put into
// the start directory when they are missing there.
#pragma once

#include <QDialog>
#include <string>

class QTextEdit;

namespace moxtn {

class TformHelp : public QDialog {
    Q_OBJECT
public:
    explicit TformHelp(QWidget* owner = nullptr);

    // Loads the rich-text file (relative names from the current directory)
    // and shows the window without making it modal; while a modal window is
    // open it goes with that window, which would otherwise block it. When the file cannot be
    // read the reason is shown and the window stays as it was; false then.
    bool ShowHelpFile(const std::string& fileName);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* owner_ = nullptr;
    QTextEdit* memoHelp = nullptr;
    bool placed_ = false;
};

extern TformHelp* formHelp;

// Shows fileName in formHelp (a window of its own when there is none).
void ShowHelpFile(const std::string& fileName);

// Writes the program's help files ("htmain.rtf", "hthdgs.rtf": kHelpFileNames,
// season/OwnFiles.h, in the start folder's list of own files, so a write cut
// off by a crash leaves nothing after the next start) into folder when they
// are not there; a file already present is left as it is. Returns
// false when one could not be written; error (when given) then names each
// such file and says why ("Help file not written: <path>: disk full").
bool InstallHelpFiles(const std::string& folder, std::string* error = nullptr);

}  // namespace moxtn
