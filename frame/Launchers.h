// The Qt side of the launch operations of the utilities object and of the
// frame's dialog hooks.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace moxtn {
class TformReport;
class TformMoxEditFile;

// Opens a report window over file. Modal: shown modally and freed after it
// closes (returns nullptr). Modeless: shown beside owner and freed when it
// closes (returns the window). A file that cannot be read throws.
TformReport* ShowReport(QWidget* owner, const std::string& file, const std::string& caption, int options, bool modal);
// Prints markup lines through a minimised report window.
void PrintReport(QWidget* owner, const std::vector<std::string>& lines, const std::string& caption);
// Opens the text editor on file; it stays with owner until owner is freed.
// Returns the editor.
TformMoxEditFile* ShowFileEditor(QWidget* owner, const std::string& file, bool readOnly, bool modal);

// Puts the functions above, the about box and the general options dialog
// into the utilities object and the frame hooks.
void InstallFrameLaunchers();

}  // namespace moxtn
